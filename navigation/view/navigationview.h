#ifndef NAVIGATIONVIEW_H
#define NAVIGATIONVIEW_H

#include "navigationframe.h"
#include "navigationviewitems.h"

class QPropertyAnimation;
class NavigationViewPrivate;

// A column of items beside a page frame. The column docks beside the pages
// in wide views, stays a strip of icons in medium ones and slides in over
// the pages in narrow ones (see Orvane::ExpandingMode); page items show
// their pages in the frame, which the view owns.
//
// Tab runs the view in the order it reads: the back button, the menu
// button, the column's items (and what they hold), the settings item at the
// column's foot, then the page shown; Shift+Tab the same way back. A column
// slid out of sight (narrow view, pane closed) is passed over. In its
// window the view is one stop at its own place in the focus chain, entered
// at its first stop by Tab and at its last by Shift+Tab, whatever order its
// parts and pages were made or added in.
class ORVANE_NAVIGATION_EXPORT NavigationView : public QWidget
{
    Q_OBJECT
public:
    // Takes ownership of a given frame.
    explicit NavigationView(QWidget *parent = nullptr, NavigationFrame *frame = nullptr);
    ~NavigationView() override;

    NavigationFrame *frame() const;
    NavigationViewHeader *header() const;
    NavigationViewMenuItems *viewMenuItems() const;
    NavigationViewBackButton *backButton() const;
    NavigationViewMenuButton *menuButton() const;

    // The view's item takes ownership of the page or widget.
    NavigationViewPageItem *addPageItem(const QIcon &icon, const QString &text, QWidget *page);
    NavigationViewPageItem *addPageItem(SegoeMDL2Font::IconSymbol symbol, const QString &text, QWidget *page);
    NavigationViewWidgetItem *addWidgetItem(const QIcon &icon, QWidget *widget);
    NavigationViewWidgetItem *addWidgetItem(SegoeMDL2Font::IconSymbol symbol, QWidget *widget);
    NavigationViewItemHeader *addHeader(const QString &text);
    // Only QWidget's own form is kept beside the overloads below.
    void addAction(QAction *action) { QWidget::addAction(action); }
    QAction *addAction(const QIcon &icon, const QString &text = QString(), QWidget *menu = nullptr);
    QAction *addSeparator();
    NavigationViewPageItem *settingsItem() const;
    bool hasSettingsItem() const;
    void clear();

    const QList<NavigationViewItem *> &items() const;
    NavigationViewItem *itemByAction(QAction *action) const;
    NavigationViewPageItem *findItemByPage(QWidget *page) const;
    NavigationViewItem *currentItem() const;
    // Only marks the item as current; it does not show the item's page
    // (frame()->navigateTo(page) does, and marks the item itself).
    void setCurrentItem(NavigationViewItem *item);

    bool isPaneOpen() const;
    void setPaneOpen(bool open);
    Orvane::ExpandingMode expandingMode() const;
    void setExpandingMode(Orvane::ExpandingMode mode);
    int compactModeThresholdWidth() const;
    void setCompactModeThresholdWidth(int width);
    int expandedModeThresholdWidth() const;
    void setExpandedModeThresholdWidth(int width);
    int headerLength() const;
    void setHeaderLength(int length);
    int panelOpenLength() const;
    void setPanelOpenLength(int length);
    QPropertyAnimation *menuAnimation() const;

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;

protected:
    void updateLayout();
    // Added virtual operations.
    virtual void addItem(NavigationViewItem *item);
    virtual void removeItem(NavigationViewItem *item);

    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

protected Q_SLOTS:
    void backButtonClicked();
    void openButtonClicked();
    void menuAnimationFinished();
    void itemDestroyed(QObject *object);
    void pageNavigated(QWidget *page);

private:
    // Moves the focus from where it stands in the view to the next stop in
    // Tab order, past the view's ends to what comes after (or before) it.
    bool tabOn(bool next);
    // The view's stops in Tab order.
    QList<QWidget *> tabStops() const;
    // The stop Tab (next) or Shift+Tab goes to from the widget along the
    // window's focus chain, each view one stop at its own place in it; the
    // parts of the view being left are passed over.
    static QWidget *stopBeside(QWidget *from, bool next, const NavigationView *leaving);
    // Gives one of the view's stops the focus, scrolled into sight.
    void focusStop(QWidget *stop, Qt::FocusReason reason);

    friend class NavigationViewTabWatcher;
    friend class NavigationViewItem;
    friend class NavigationViewPageItem;
    friend class NavigationViewMenuItemBar;
    NavigationViewPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationView)
    Q_DISABLE_COPY(NavigationView)
};

#endif // NAVIGATIONVIEW_H
