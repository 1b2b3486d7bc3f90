#ifndef NAVIGATIONFRAME_H
#define NAVIGATIONFRAME_H

#include "navigationnamespace.h"
#include "orvanenavigation_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

class QVariantAnimation;
class NavigationFramePrivate;

// One page shown by a frame, as its history remembers it.
struct NavigationHistoryEntry
{
    QWidget *page = nullptr; // not owned
    QString title;
    QIcon icon;
    // Used whenever the entry is entered again (back, forward, navigateTo).
    Orvane::TransitionMode transition = Orvane::DrillIn;
};

// Hosts one page at a time with a bounded history, back and forward, a veto
// before each change, and an animated transition.
//
// Ownership: the frame never deletes a page. The page it shows is its child;
// a page it drops from its history (forward entries cut off by a new
// navigation, the oldest entries beyond historySize(), clear(), removePage(),
// a closed tab of an edge frame) is hidden and detached, the caller's again,
// unless an item of the frame's NavigationView or a tab of the edge frame
// still holds it: that one stays a hidden child until the frame goes. The
// frame's destructor detaches every page it holds. A page that navigateTo()
// refuses (null, the page already shown, vetoed, or replaced by a receiver
// navigating elsewhere from aboutToBeNavigated() or navigated()) stays where
// it was.
//
// The history never holds the same page twice side by side, so back() and
// forward() always change the page while canBack() and canForward() say so.
// When the shown page is removed or destroyed, the frame shows the page the
// history gives in its place (the entry before it, else the one after it),
// or nothing, and emits navigated() with that page or with nullptr; for a
// destroyed page the signal comes from the event loop. An edge frame shows
// the page of the tab its strip makes current instead, and enters it in the
// history as a navigation would. A page removed (or its edge tab closed)
// with the keyboard in it hands the keyboard to the page shown in its
// place: to the widget that last had it there, else to that page's first
// Tab stop.
class ORVANE_NAVIGATION_EXPORT NavigationFrame : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationFrame(QWidget *parent = nullptr);
    ~NavigationFrame() override;

    void navigateTo(QWidget *page, const QString &title, const QIcon &icon = QIcon(),
                    Orvane::TransitionMode transition = Orvane::DrillIn);
    // Title, icon and transition come from the history, else from the view
    // item of the page when the frame belongs to a NavigationView.
    void navigateTo(QWidget *page, Orvane::TransitionMode transition = Orvane::DrillIn);
    void back();
    void forward();
    bool canBack() const;
    bool canForward() const;

    QWidget *page() const;
    QString title() const;
    QIcon icon() const;
    // The largest number of entries kept; values below 1 count as 1.
    int historySize() const;
    void setHistorySize(int size);
    // Read-only view of the history, oldest first.
    const QList<NavigationHistoryEntry> &history() const;
    int currentIndex() const;

    void clear();
    void removePage(QWidget *page);

    // The animations and the snapshot overlay; exposed so that tests and
    // owners can drive the animations to their end.
    QVariantAnimation *moveAnimation() const;
    QVariantAnimation *opacityAnimation() const;
    QWidget *overlay() const;

Q_SIGNALS:
    void aboutToBeNavigated(QWidget *page, bool &cancel);
    // page is nullptr when the frame has no page left to show. A receiver
    // may navigate elsewhere: its navigation replaces this one. Emitted
    // before the frame records the step: inside a receiver the argument is
    // the new page, while page(), title(), icon(), canBack(), canForward()
    // and history() still answer for the previous one.
    void navigated(QWidget *page);

protected:
    void addToHistory(QWidget *page, const QString &title, const QIcon &icon, Orvane::TransitionMode transition);
    void removeFromHistory(int index);
    void removePageInternal(QWidget *page, bool destroyed);
    // Removes the page from the history like removePage(), then lets it go
    // as a page the frame drops.
    void dropPage(QWidget *page);
    int getHistoryIndex(QWidget *page) const;
    Orvane::TransitionMode pageTransition() const;
    void startAnimation(Orvane::TransitionMode transition);

    // Added virtual operations; subclasses rely on this order.
    virtual void updateLayout();
protected Q_SLOTS:
    virtual void pageDestroyed(QObject *object);
protected:
    virtual bool navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                  Orvane::TransitionMode transition);
    virtual QRect getPageRect() const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void moveFinished();
    void opacityFinished();
    void moveValueChanged(const QVariant &value);
    void opacityValueChanged(const QVariant &value);

private:
    int indexOfObject(const QObject *object) const;
    // Hears of the page's destruction exactly while the history or an edge
    // tab holds it.
    void watchPage(QObject *page);
    // Title, icon and transition for the page: from the history, else its
    // view item, else its edge tab, else none and the given transition.
    NavigationHistoryEntry entryFor(QWidget *page, Orvane::TransitionMode transition) const;
    void moveInHistory(int index, bool backward);
    // Whether a view item or an edge frame's tab still holds the page.
    bool isPageHeld(QWidget *page) const;
    void releasePage(QWidget *page);
    void mergeNeighbours();
    void pagesRemoved(QObject *removed, bool queued);
    // Shows the page the history names, if another is shown, and announces it.
    void syncShown(bool queued);
    NavigationFramePrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationFrame)
    Q_DISABLE_COPY(NavigationFrame)
};

// The version of the navigation library's interface.
ORVANE_NAVIGATION_EXPORT const char *getNavigationUIVersion();

#endif // NAVIGATIONFRAME_H
