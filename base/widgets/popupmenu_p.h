#ifndef POPUPMENU_P_H
#define POPUPMENU_P_H

//
// Not part of the public API; may change from one version to the next.
// Exported: the ribbon library derives its menus' private parts from it.
//

#include "abstractscrollwidgetbar.h"
#include "popupmenu.h"

#include <QtCore/QList>
#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>

#include <functional>

class ORVANE_BASE_EXPORT PopupMenuPrivate : public QObject
{
public:
    PopupMenuPrivate();
    ~PopupMenuPrivate() override;

    static PopupMenuPrivate *_get(PopupMenu *menu);
    static const PopupMenuPrivate *_get(const PopupMenu *menu);

    PopupMenu &orv_p() { return *m_public; }
    const PopupMenu &orv_p() const { return *m_public; }
    void setPublic(PopupMenu *menu) { m_public = menu; }

    const QMargins &frameMargins() const { return m_frameMargins; }
    // Stores the margins; lays nothing out.
    void setFrameMargins(const QMargins &margins);
    PopupMenuBar *scrollMenuBar() const { return m_scrollMenuBar; }
    void styleChanged();
    // The strip column that shows the action: its index among the actions in
    // one column, the column it was laid out in with several; -1 for none.
    int columnOfAction(const QAction *action) const;
    // Makes the item in the neighbouring column (step -1 or +1) beside the
    // active one active; false when there is no such column or item.
    bool moveToNeighbourColumn(int step);
    // Gives default widgets of widget actions back to the menu before the
    // view that shows them dies with the strip.
    void releaseDefaultWidgets();
    // Runs one of QMenu's input handlers with the menu's signals held back,
    // then emits the hidden menu's aboutToHide and the hovered and triggered
    // signals of its actions once QMenu's code has returned: a receiver may
    // delete the menu, which QMenu's handlers do not survive. False when the
    // menu is gone; the caller must then touch neither the menu nor its
    // children.
    static bool deliverInput(PopupMenu *menu, const std::function<void()> &handler);

protected:
    // Panel width plus the style's menu margins.
    QMargins styleFrameMargins() const;
    virtual void updateMargins();
    virtual void updateActionRects();

public:
    PopupMenu *m_public = nullptr;
    QMargins m_frameMargins;
    // Guarded: the caller may delete the preview widget while the menu lives.
    QPointer<QWidget> m_previewWidget;
    PopupMenuBar *m_scrollMenuBar = nullptr;
    // Multi-column mode: one entry per column, its width and summed height.
    QList<QSize> m_columnSizes;
    // Multi-column mode: the index among the menu's actions of each column's
    // first action.
    QList<int> m_columnFirstActions;
    bool m_updatingRects = false;
    QMargins m_appliedMargins;
    bool m_marginsApplied = false;

    friend class PopupMenu;
    friend class PopupMenuBar;
};

// The menu's item strip; its view paints the items.
class ORVANE_BASE_EXPORT PopupMenuBar : public AbstractScrollWidgetBar
{
    Q_OBJECT

public:
    explicit PopupMenuBar(PopupMenu *menu);

    int getColumnCount() const override;
    QSize getColumnSize(int column) const override;
    void updateLayout() override;
    // Gives the scroll arrows room of their own once a column holds more
    // items than a page shows.
    void syncPageIndent();
    // The view offset along the scrolling axis after the last layout: the
    // page indent less the items scrolled past.
    int scrollOffset() const { return m_scrollOffset; }
    void keyPressEvent(QKeyEvent *event) override;
    // Scrolls the active action into view after a key moved it.
    void showActiveAction();

protected:
    void paintEvent(QPaintEvent *event) override;
    QWidget *createViewWidget() override;
    void updateItemsLayout() override;

private:
    PopupMenu *m_menu;
    int m_scrollOffset = 0;
    friend class PopupMenuView;
};

class ORVANE_BASE_EXPORT PopupMenuView : public QWidget
{
    Q_OBJECT

public:
    PopupMenuView(PopupMenu *menu, QWidget *parent);

    // What turns a rectangle in menu coordinates (where QMenu lays the items
    // out, scrolled) into the view's unscrolled coordinates.
    QPoint menuToView() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void forwardMouse(QMouseEvent *event);
    PopupMenu *m_menu;
};

#endif // POPUPMENU_P_H
