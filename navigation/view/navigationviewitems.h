#ifndef NAVIGATIONVIEWITEMS_H
#define NAVIGATIONVIEWITEMS_H

#include "navigationbutton.h"
#include "navigationnamespace.h"
#include "navigationpane.h"

#include <QtCore/QPointer>

class NavigationView;

// The scrolling bar that holds a navigation view's items.
class ORVANE_NAVIGATION_EXPORT NavigationViewMenuItemBar : public ScrollWidgetBar
{
public:
    explicit NavigationViewMenuItemBar(QWidget *parent);

    // Moves the focus to the next (or previous) item that takes it, as an
    // arrow key does in a list: past either end it stays where it is.
    // Returns whether it moved.
    bool focusNeighbour(bool next);
    // The stop Tab (next) or Shift+Tab moves to within the bar from the
    // current focus; null at the bar's ends.
    QWidget *neighbourStop(bool next) const { return nextFocusWidget(next); }
    // The bar's stops in Tab order: its items and what they hold.
    QList<QWidget *> stops() const;
    // The first (or last) stop of the bar: an item, or what an item holds.
    QWidget *edgeStop(bool last) const;
    // Gives a stop of the bar the focus and scrolls its item into sight.
    void focusStop(QWidget *stop, Qt::FocusReason reason);

protected:
    // Tab walks the view's order (see NavigationView).
    bool focusNextPrevChild(bool next) override;
};

class NavigationViewMenuItemsPrivate;
// The item column of a navigation view: a vertical strip of items over a
// material background, with the settings item at its bottom.
class ORVANE_NAVIGATION_EXPORT NavigationViewMenuItems : public NavigationMaterialWidget
{
    Q_OBJECT
public:
    explicit NavigationViewMenuItems(NavigationView *view);
    ~NavigationViewMenuItems() override;

    ScrollWidgetBar *itemBar() const;
    void updateLayout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    NavigationViewMenuItemsPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationViewMenuItems)
};

class NavigationViewHeaderPrivate;
// The title strip above the pages.
class ORVANE_NAVIGATION_EXPORT NavigationViewHeader : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationViewHeader(NavigationView *view);
    ~NavigationViewHeader() override;

    const QString &title() const;
    // Stores only; the next repaint shows it. Empty shows the page's title.
    void setTitle(const QString &title);
    // What the header shows: its title, else the current page's.
    QString displayedTitle() const;
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationViewHeaderPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationViewHeader)
};

// The view's back button, drawn by the suite's style.
class ORVANE_NAVIGATION_EXPORT NavigationViewBackButton : public NavigationButton
{
public:
    explicit NavigationViewBackButton(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class NavigationViewMenuButtonPrivate;
// The button that opens and closes the view's item column.
class ORVANE_NAVIGATION_EXPORT NavigationViewMenuButton : public NavigationButton
{
public:
    explicit NavigationViewMenuButton(QWidget *parent);
    ~NavigationViewMenuButton() override;
    const QIcon &icon() const;
    void setIcon(const QIcon &icon);
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationViewMenuButtonPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationViewMenuButton)
};

class NavigationViewItemPrivate;
// An item of the view's column; the base of every item kind.
class ORVANE_NAVIGATION_EXPORT NavigationViewItem : public NavigationItem
{
    Q_OBJECT
public:
    NavigationViewItem(NavigationView *view, const QIcon &icon = QIcon(), const QString &text = QString());
    ~NavigationViewItem() override;

    QWidget *menu() const;
    // Stored only; the item does not own the menu.
    void setMenu(QWidget *menu);
    bool isDestroying() const;

    QSize sizeHint() const override;
    void actionChanged() override;
    // Runs the item's action; an item chosen in the minimal mode closes the
    // pane that slid in over the page.
    void acceptClick() override;

protected:
    NavigationView *view() const;
    void paintEvent(QPaintEvent *event) override;
    // The items are a list: Up and Down move through it, Return and Space
    // choose the current item.
    void keyPressEvent(QKeyEvent *event) override;
    // Closes the pane of a view in the minimal mode: an item was chosen.
    void closeMinimalPane();

private:
    // An item taken out of its view may outlive it.
    NavigationViewItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationViewItem)
};

class ORVANE_NAVIGATION_EXPORT NavigationViewItemHeader : public NavigationViewItem
{
public:
    explicit NavigationViewItemHeader(NavigationView *view);
};

// A 1-px line across the pane's column, in the palette's Mid colour, the
// one the style draws separators with.
class ORVANE_NAVIGATION_EXPORT NavigationViewItemSeparator : public NavigationViewItem
{
public:
    explicit NavigationViewItemSeparator(NavigationView *view);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_NAVIGATION_EXPORT NavigationViewItemGroup : public NavigationViewItem
{
    Q_OBJECT
public:
    NavigationViewItemGroup(NavigationView *view, const QIcon &icon, const QString &text);
    NavigationViewItemGroup(NavigationView *view, SegoeMDL2Font::IconSymbol symbol, const QString &text);
};

class NavigationViewPageItemPrivate;
// An item that shows a page in the view's frame when clicked; owns the page.
class ORVANE_NAVIGATION_EXPORT NavigationViewPageItem : public NavigationViewItem
{
    Q_OBJECT
public:
    NavigationViewPageItem(NavigationView *view, const QIcon &icon, const QString &text, QWidget *page = nullptr);
    NavigationViewPageItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol, const QString &text,
                           QWidget *page = nullptr);
    ~NavigationViewPageItem() override;

    QWidget *page() const;
    // Stores only: the page is neither hidden nor re-parented.
    void setPage(QWidget *page);
    Orvane::TransitionMode transition() const;
    void setTransition(Orvane::TransitionMode transition);

    void acceptClick() override;

private:
    NavigationViewPageItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationViewPageItem)
};

class NavigationViewWidgetItemPrivate;
// An item hosting a widget right of its icon; owns the widget.
class ORVANE_NAVIGATION_EXPORT NavigationViewWidgetItem : public NavigationViewItem
{
    Q_OBJECT
public:
    NavigationViewWidgetItem(NavigationView *view, const QIcon &icon, QWidget *widget);
    NavigationViewWidgetItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol, QWidget *widget);
    ~NavigationViewWidgetItem() override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeWidget();
    NavigationViewWidgetItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationViewWidgetItem)
};

#endif // NAVIGATIONVIEWITEMS_H
