#ifndef RIBBONTOOLBARCONTROL_P_H
#define RIBBONTOOLBARCONTROL_P_H

// Not part of the public API; may change.

#include "ribbontoolbarcontrol.h"
#include "ribboncontrols_p.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include "popupmenu.h"
#include "ribbonmenucommand_p.h"

class RibbonToolBarOverflowMenu;

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonToolBarControlPrivate : public RibbonControlPrivate
{
public:
    struct Item
    {
        QRect rect;
        QPointer<QAction> action;
        QPointer<QWidget> widget;
    };
    struct ToolBarGroup
    {
        int row = 0;
        QRect rect;
        QSize sizeHint;
        QList<Item> items;
    };
    enum { TallRow = 1000 };
    ~RibbonToolBarControlPrivate() override;

    static RibbonToolBarControlPrivate *get(RibbonToolBarControl *control)
    {
        return static_cast<RibbonToolBarControlPrivate *>(RibbonControlPrivate::get(control));
    }
    RibbonToolBarControl *q() const { return static_cast<RibbonToolBarControl *>(orv_q_ptr); }

    void appendItem(QAction *action, QWidget *widget);
    void removeItem(QAction *action);
    void markGroups();
    void computeGroupHints(int rowHeight);
    // Lays out in rect; places the widgets when applying. Answers false
    // when it ran out of room.
    bool layout(const QRect &rect, bool apply);
    void placeWidgets(int rowHeight);
    void calculateWidths(int contentHeight);
    int rowItemHeight() const;
    int candidateIndex() const;
    // The available width the width calculation found a candidate at.
    int wrapLimitFor(int candidate) const;

    RibbonToolBarOverflowMenu *m_overflowMenu = nullptr;
    QList<ToolBarGroup> m_groups;
    int m_margin = 0;
    int m_rowsCount = 2;
    QSize m_sizeHint;
    QList<int> m_widths;
    // Keyed by candidate width (no margin), looked up the same way.
    QMap<int, int> m_widthMap;
    bool m_dirty = true;
    int m_rowCount = -1;
    int m_widthIndex = 0;
    int m_layoutWidth = 0;
    int m_separatorWidth = 0;
};

// Offers the tool-bar groups that did not fit.
class RibbonToolBarOverflowMenu : public PopupMenu
{
public:
    explicit RibbonToolBarOverflowMenu(RibbonToolBarControl *control);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    RibbonToolBarControl *m_control;
    RibbonMenuCommand m_commands;
};

#endif // RIBBONTOOLBARCONTROL_P_H
