#ifndef DOCKTOOLBARLAYOUT_P_H
#define DOCKTOOLBARLAYOUT_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanedocking_global.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetItem>

class DockToolBar;

class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarItem : public QWidgetItem
{
public:
    DockToolBarItem(QAction *action, QWidget *widget, bool customWidget);
    ~DockToolBarItem() override;

    bool isEmpty() const override;

    QPointer<QAction> action;
    // Null once the widget is being destroyed (by the application, or with
    // its action): the layout then lets go of the item without touching it.
    QPointer<QWidget> alive;
    QAction *customizeAction = nullptr;
    bool checked = true;
    bool customWidget = false;
};

// A tool button of a toolbar; its size follows the text and icon it shows.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DockToolBarButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Bars ask their buttons' sizes on every relayout; the text is measured
    // again only when something the size depends on changed.
    struct HintKey
    {
        QString text;
        QSize iconSize;
        int toolButtonStyle = -1;
        bool iconless = false;
        int popupMode = -1;
        QFont font;
        const QStyle *style = nullptr;
        bool operator==(const HintKey &o) const
        {
            return text == o.text && iconSize == o.iconSize && toolButtonStyle == o.toolButtonStyle
                && iconless == o.iconless && popupMode == o.popupMode && style == o.style && font == o.font;
        }
    };
    mutable HintKey m_hintKey;
    mutable QSize m_hint;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarExtentButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DockToolBarExtentButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

public Q_SLOTS:
    void setOrientation(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarCustomizeButton : public QToolButton
{
    Q_OBJECT

public:
    explicit DockToolBarCustomizeButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarSeparator : public QWidget
{
    Q_OBJECT

public:
    explicit DockToolBarSeparator(DockToolBar *parent);
    QSize sizeHint() const override;
    Qt::Orientation orientation() const { return m_orientation; }

public Q_SLOTS:
    void setOrientation(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation;
};

// A menu that stays open while its check entries are toggled.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarCustomizeMenu : public QMenu
{
public:
    explicit DockToolBarCustomizeMenu(QWidget *parent = nullptr);
    bool keepOpen = false;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// Lays out a toolbar's items in one line; what does not fit is offered by the
// extension button, as a popup menu or an expanded multi-row bar. The
// customize button always closes the line.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarLayout : public QLayout
{
    Q_OBJECT

public:
    explicit DockToolBarLayout(QWidget *parent = nullptr);
    ~DockToolBarLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    using QLayout::indexOf;
    int indexOf(QAction *action) const;
    void insertAction(int index, QAction *action);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool isEmpty() const override;
    void invalidate() override;
    void setGeometry(const QRect &rect) override;

    bool movable() const;
    bool isExpanded() const { return m_expanded; }
    bool usesPopupMenu() const { return m_popupMenu != nullptr; }
    void checkUsePopupMenu();
    void setUsePopupMenu(bool use);
    void updateMarginAndSpacing();
    QSize expandedSize(const QSize &size) const;
    bool layoutActions(const QSize &size);
    QSize standardItemSize() const { return m_standardSize; }

    DockToolBarExtentButton *extensionButton() const { return m_extension; }
    DockToolBarCustomizeButton *customizeButton() const { return m_customizeButton; }
    QMenu *popupMenu() const { return m_popupMenu; }
    DockToolBarCustomizeMenu *customizeMenu() const { return m_customizeMenu; }

    // The actions whose buttons the user took off the bar with the customize
    // menu, in bar order; setting them puts exactly those off, the rest back.
    QList<QAction *> hiddenActions() const;
    void setHiddenActions(const QList<QAction *> &hidden);

public Q_SLOTS:
    void setExpanded(bool expanded);
    void customizeChanged(bool checked);

private:
    struct Entry
    {
        int stretch = 0;
        int sizeHint = 0;
        int maximumSize = 0;
        int minimumSize = 0;
        bool expansive = false;
        bool empty = true;
        int pos = 0;
        int size = 0;
    };

    DockToolBar *toolBar() const;
    void customizeApplied();
    int margin() const;
    int handleExtent() const;
    int extensionExtent() const;
    void updateGeomArray() const;
    DockToolBarItem *createItem(QAction *action);

    QList<DockToolBarItem *> m_items;
    mutable QSize m_hint;
    mutable QSize m_minimumSize;
    mutable bool m_dirty = true;
    mutable bool m_expanding = false;
    mutable bool m_empty = true;
    bool m_expanded = false;
    mutable QList<Entry> m_geomArray;
    DockToolBarExtentButton *m_extension = nullptr;
    DockToolBarCustomizeButton *m_customizeButton = nullptr;
    QMenu *m_popupMenu = nullptr;
    DockToolBarCustomizeMenu *m_customizeMenu = nullptr;
    QSize m_standardSize;
    // Set while the layout places its items: showing and hiding them does
    // not change what the layout computed.
    bool m_laying = false;
    // The switch to a popup menu waits for the event loop.
    bool m_popupPending = false;
    Q_DISABLE_COPY(DockToolBarLayout)
};

#endif // DOCKTOOLBARLAYOUT_P_H
