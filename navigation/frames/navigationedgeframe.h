#ifndef NAVIGATIONEDGEFRAME_H
#define NAVIGATIONEDGEFRAME_H

#include "navigationframe.h"
#include "navigationtabbar.h"
#include "navigationview.h"

class NavigationEdgeFramePrivate;

// A page frame with a strip of tabs along its top, one per page it has
// shown: selecting a tab shows its page, closing one drops the page (hidden
// and detached, never deleted; a view item's page stays the item's hidden
// child, see NavigationFrame) and emits pageClosed(), and the strip can show
// snapshots of the pages. The tabs follow the pages: removePage(), clear()
// and a destroyed page take their tabs along. When the page shown goes, the
// page of the tab the strip makes current takes its place (a neighbour, as
// in a tab widget), whatever the history holds; the current tab always
// names the page shown. A tab reads its page's title as written: an "&" in
// it is no mnemonic and takes no shortcut. Ctrl+F4 closes the page shown
// while the keyboard is anywhere in the frame (in the strip, the tab the
// keyboard is on); it is a key of the frame's, not a shortcut, so that an
// application's own Ctrl+F4 action wins without an ambiguous shortcut.
class ORVANE_NAVIGATION_EXPORT NavigationEdgeFrame : public NavigationFrame
{
    Q_OBJECT
    Q_PROPERTY(bool addPageButtonVisible READ isAddPageButtonVisible WRITE setAddPageButtonVisible)
    Q_PROPERTY(bool expandButtonVisible READ isExpandButtonVisible WRITE setExpandButtonVisible)
public:
    explicit NavigationEdgeFrame(QWidget *parent = nullptr);
    ~NavigationEdgeFrame() override;

    bool isAddPageButtonVisible() const;
    void setAddPageButtonVisible(bool visible);
    bool isExpandButtonVisible() const;
    void setExpandButtonVisible(bool visible);
    bool isExpanded() const;
    // The strip of tabs; the frame owns it.
    NavigationTabBar *tabBar() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void pageRequested();
    // The user closed the tab of page: emitted once per closed tab, after the
    // frame let the page go (out of history(), hidden, detached unless a view
    // item holds it). A receiver may delete a page it made for navigateTo.
    void pageClosed(QWidget *page);

protected Q_SLOTS:
    void setExpanded(bool expanded);
    void setCurrentPage(int index);
    void closePage(int index);

protected:
    void pageAdded(QWidget *page, const QString &title, const QIcon &icon);
    void pageRemoved(QWidget *page);
    void setDestroyed();

    void updateLayout() override;
    void pageDestroyed(QObject *object) override;
    bool navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                          Orvane::TransitionMode transition) override;
    QRect getPageRect() const override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class NavigationEdgeView;
    friend class NavigationFrame;
    friend class NavigationTab;
    friend class NavigationStripChange;
    int tabIndexOf(const QObject *page) const;
    // The page of the strip's current tab, if it has one.
    QWidget *currentTabPage() const;
    // Makes the tab of the page shown the current one, quietly.
    void selectShownTab();
    // Removes every tab, returning the pages they showed.
    QList<QWidget *> takeTabPages();
    // Removes the tabs of the page (compared by address: it may be dying)
    // and those whose page is gone.
    void removeTabsOf(const QObject *page);
    void updateExpandButton();
    // Changes of the frame nest; the strip's currentChanged() follows the
    // outermost once, when the frame shows the current tab's page (queued
    // when asked, for changes inside a page's destruction).
    void beginStripChange();
    void endStripChange(bool queued);
    void announceCurrentTab();
    NavigationEdgeFramePrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationEdgeFrame)
};

// A navigation view over its own edge frame.
class ORVANE_NAVIGATION_EXPORT NavigationEdgeView : public NavigationView
{
    Q_OBJECT
public:
    explicit NavigationEdgeView(QWidget *parent = nullptr);
    ~NavigationEdgeView() override;

    NavigationEdgeFrame *frame() const;

Q_SIGNALS:
    // For applications; the library never emits it.
    void newTab();
};

#endif // NAVIGATIONEDGEFRAME_H
