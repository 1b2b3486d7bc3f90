#include "navigationframe.h"

#include "navigationedgeframe.h"
#include "navigationhelpers_p.h"
#include "navigationpane.h"
#include "navigationview.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

#include <utility>

// While one lives, an edge frame's strip keeps the change of its current tab
// to itself; the outermost tells it once the frame shows the tab's page.
class NavigationStripChange
{
public:
    explicit NavigationStripChange(NavigationFrame *frame, bool queued = false)
        : m_edge(qobject_cast<NavigationEdgeFrame *>(frame))
        , m_queued(queued)
    {
        if (m_edge)
            m_edge->beginStripChange();
    }
    ~NavigationStripChange()
    {
        if (m_edge)
            m_edge->endStripChange(m_queued);
    }

private:
    // A receiver may delete the frame meanwhile.
    QPointer<NavigationEdgeFrame> m_edge;
    bool m_queued;
    Q_DISABLE_COPY(NavigationStripChange)
};

const char *getNavigationUIVersion()
{
    return "5.0.1";
}

class NavigationFramePrivate
{
public:
    QList<NavigationHistoryEntry> history;
    int currentIndex = -1;
    int historySize = 5;
    QVariantAnimation *moveAnimation = nullptr;
    QVariantAnimation *opacityAnimation = nullptr;
    NavigationOpacityWidget *overlay = nullptr;
    bool backward = false;
    // The entry that back() or forward() is moving to, kept in step with
    // removals made by receivers of the navigation signals; -1 otherwise.
    int targetIndex = -1;
    // Counts the navigations that showed their page, so that a navigation
    // can tell that a receiver of its signals navigated elsewhere meanwhile.
    int navigations = 0;
    // Counts every change of the page shown, so that an announcement made
    // later is dropped once another change followed.
    int shownSerial = 0;
    // Nonzero while navigateTo(), back() or forward() runs: a removal then
    // leaves the showing to the navigation.
    int navigating = 0;
    bool destroying = false;
    // The page the frame has made visible; the address stays for comparison
    // once the page is gone.
    QPointer<QWidget> shown;
    const void *shownAddress = nullptr;

    void setShown(QWidget *page)
    {
        shown = page;
        shownAddress = page;
    }

    // An entry has gone: the indexes at or after it move down by one.
    void entryRemoved(int index)
    {
        if (currentIndex >= index)
            --currentIndex;
        if (targetIndex >= index)
            --targetIndex;
    }

    const NavigationHistoryEntry *current() const
    {
        return currentIndex >= 0 && currentIndex < history.size() ? &history.at(currentIndex) : nullptr;
    }
};

NavigationFrame::NavigationFrame(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new NavigationFramePrivate)
{
    NavigationFramePrivate &d = orv_d();
    setAttribute(Qt::WA_NoSystemBackground);
    d.moveAnimation = new QVariantAnimation(this);
    connect(d.moveAnimation, &QAbstractAnimation::finished, this, &NavigationFrame::moveFinished);
    connect(d.moveAnimation, &QVariantAnimation::valueChanged, this, &NavigationFrame::moveValueChanged);
    d.opacityAnimation = new QVariantAnimation(this);
    connect(d.opacityAnimation, &QAbstractAnimation::finished, this, &NavigationFrame::opacityFinished);
    connect(d.opacityAnimation, &QVariantAnimation::valueChanged, this, &NavigationFrame::opacityValueChanged);
    d.overlay = new NavigationOpacityWidget(this);
    d.overlay->hide();
}

NavigationFrame::~NavigationFrame()
{
    orv_d().destroying = true;
    clear();
    NavigationFramePrivate &d = orv_d();
    d.currentIndex = -1;
    delete d.moveAnimation;
    delete d.opacityAnimation;
    d.moveAnimation = nullptr;
    d.opacityAnimation = nullptr;
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QVariantAnimation *NavigationFrame::moveAnimation() const
{
    return orv_d().moveAnimation;
}

QVariantAnimation *NavigationFrame::opacityAnimation() const
{
    return orv_d().opacityAnimation;
}

QWidget *NavigationFrame::overlay() const
{
    return orv_d().overlay;
}

void NavigationFrame::navigateTo(QWidget *page, const QString &title, const QIcon &icon,
                                 Orvane::TransitionMode transition)
{
    const NavigationStripChange strip(this);
    const QPointer<NavigationFrame> self(this);
    ++orv_d().navigating;
    const bool moved = navigateInternal(page, title, icon, transition);
    // A receiver may have deleted the frame, its view or its window.
    if (!self)
        return;
    NavigationFramePrivate &d = orv_d();
    --d.navigating;
    if (moved) {
        addToHistory(page, title, icon, transition);
        d.backward = false;
        startAnimation(transition);
    }
    // Pages removed meanwhile may have taken the one shown.
    syncShown(false);
}

namespace {

NavigationViewPageItem *viewItemOf(const NavigationFrame *frame, QWidget *page)
{
    auto *view = qobject_cast<NavigationView *>(frame->parent());
    return view ? view->findItemByPage(page) : nullptr;
}

// Whether the keyboard of the frame's window is in the page: the window's
// focus widget, also while another window is active.
bool holdsKeyboard(const NavigationFrame *frame, const QWidget *page)
{
    const QWidget *focus = frame->window()->focusWidget();
    return page && focus && (focus == page || page->isAncestorOf(focus));
}

// The page that had the keyboard went: as in a tab widget, the keyboard goes
// to the widget that last had it in the page shown in its place, else to
// that page's first Tab stop. A receiver of the change that put it in that
// page already has the last word.
void passKeyboard(const NavigationFrame *frame)
{
    QWidget *shown = frame->page();
    if (!shown || !shown->isVisible() || holdsKeyboard(frame, shown))
        return;
    QWidget *target = shown->focusWidget();
    const bool takes = target && (target == shown || shown->isAncestorOf(target)) && target->isVisible()
        && target->isEnabled() && target->focusPolicy() != Qt::NoFocus;
    if (!takes)
        target = orv_navigationFirstTabStop(shown);
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

} // namespace

void NavigationFrame::navigateTo(QWidget *page, Orvane::TransitionMode transition)
{
    const NavigationHistoryEntry entry = entryFor(page, transition);
    navigateTo(page, entry.title, entry.icon, entry.transition);
}

NavigationHistoryEntry NavigationFrame::entryFor(QWidget *page, Orvane::TransitionMode transition) const
{
    NavigationHistoryEntry entry { page, QString(), QIcon(), transition };
    const int index = getHistoryIndex(page);
    if (index >= 0) {
        const NavigationHistoryEntry &known = orv_d().history.at(index);
        entry.title = known.title;
        entry.icon = known.icon;
        entry.transition = known.transition;
    } else if (NavigationViewPageItem *item = viewItemOf(this, page)) {
        entry.title = item->text();
        entry.icon = item->icon();
        entry.transition = item->transition();
    } else if (auto *edge = qobject_cast<const NavigationEdgeFrame *>(this)) {
        // The history has let the page go, but its tab still knows what it
        // was shown with.
        if (NavigationTab *tab = edge->tabBar() ? edge->tabBar()->navigationTabAt(edge->tabIndexOf(page)) : nullptr) {
            entry.title = tab->pageTitle();
            entry.icon = tab->icon();
        }
    }
    return entry;
}

bool NavigationFrame::navigateInternal(QWidget *page, const QString &, const QIcon &, Orvane::TransitionMode transition)
{
    if (!page || page == this->page())
        return false;
    // A receiver may delete either page, e.g. to close the one it leaves.
    QPointer<QWidget> current = this->page();
    QPointer<QWidget> target = page;
    const QPointer<NavigationFrame> self(this);
    const int before = orv_d().navigations;
    bool cancel = false;
    Q_EMIT aboutToBeNavigated(page, cancel);
    if (!self || cancel || !target)
        return false;
    // A receiver that navigated elsewhere has the last word: its page is
    // shown and in the history already.
    if (orv_d().navigations != before)
        return false;
    const int mine = ++orv_d().navigations;
    // What is on screen now: a receiver may have removed the page left.
    current = orv_d().shown.data();
    if (current && current != page) {
        if (transition == Orvane::DrillIn) {
            NavigationOpacityWidget *overlay = orv_d().overlay;
            overlay->setPixmap(current->grab());
            overlay->setOpacity(1.0);
            overlay->setGeometry(current->geometry());
            overlay->show();
            overlay->raise();
        }
        current->hide();
    }
    // The page keeps its system background: Qt takes a widget without one
    // for opaque and paints nothing below it, so a page that does not fill
    // every pixel itself would show garbage instead of the frame's fill.
    const QPointer<QWidget> formerParent = page->parentWidget();
    if (page->parentWidget() != this)
        page->setParent(this);
    page->show();
    page->raise();
    page->ensurePolished();
    orv_d().setShown(page);
    ++orv_d().shownSerial;
    Q_EMIT navigated(page);
    // The receiver may have deleted the frame, its window or the page.
    if (!self)
        return false;
    if (orv_d().navigations != mine) {
        // Redirected: the receiver's page stands. This one is not shown, and
        // unless the frame knows it from elsewhere it stays its caller's.
        if (target && target != orv_d().shown) {
            target->hide();
            if (indexOfObject(target) < 0 && !isPageHeld(target) && formerParent != this)
                target->setParent(formerParent);
        }
        return false;
    }
    // A page deleted in its own signal leaves the showing to the history.
    if (!target)
        return false;
    update();
    return true;
}

void NavigationFrame::back()
{
    NavigationFramePrivate &d = orv_d();
    if (d.currentIndex < 1)
        return;
    moveInHistory(d.currentIndex - 1, true);
}

void NavigationFrame::forward()
{
    NavigationFramePrivate &d = orv_d();
    if (d.currentIndex >= d.history.size() - 1)
        return;
    moveInHistory(d.currentIndex + 1, false);
}

void NavigationFrame::moveInHistory(int index, bool backward)
{
    const NavigationStripChange strip(this);
    const QPointer<NavigationFrame> self(this);
    const NavigationHistoryEntry entry = orv_d().history.at(index);
    // Receivers of the signals may remove entries, which moves the target.
    const int outerTarget = std::exchange(orv_d().targetIndex, index);
    ++orv_d().navigating;
    const bool moved = navigateInternal(entry.page, entry.title, entry.icon, entry.transition);
    // A receiver may have deleted the frame, its view or its window.
    if (!self)
        return;
    NavigationFramePrivate &d = orv_d();
    --d.navigating;
    const int target = std::exchange(d.targetIndex, outerTarget);
    if (moved) {
        d.currentIndex = qBound(-1, target, int(d.history.size()) - 1);
        d.backward = backward;
        startAnimation(entry.transition);
    }
    syncShown(false);
}

bool NavigationFrame::canBack() const
{
    return orv_d().currentIndex > 0;
}

bool NavigationFrame::canForward() const
{
    return orv_d().currentIndex < orv_d().history.size() - 1;
}

QWidget *NavigationFrame::page() const
{
    const NavigationHistoryEntry *entry = orv_d_ptr ? orv_d().current() : nullptr;
    return entry ? entry->page : nullptr;
}

QString NavigationFrame::title() const
{
    const NavigationHistoryEntry *entry = orv_d().current();
    return entry ? entry->title : QString();
}

QIcon NavigationFrame::icon() const
{
    const NavigationHistoryEntry *entry = orv_d().current();
    return entry ? entry->icon : QIcon();
}

int NavigationFrame::historySize() const
{
    return orv_d().historySize;
}

void NavigationFrame::setHistorySize(int size)
{
    // Trimming to fewer than one entry could never end: the newest entry
    // always stays.
    orv_d().historySize = qMax(1, size);
}

const QList<NavigationHistoryEntry> &NavigationFrame::history() const
{
    return orv_d().history;
}

int NavigationFrame::currentIndex() const
{
    return orv_d().currentIndex;
}

void NavigationFrame::addToHistory(QWidget *page, const QString &title, const QIcon &icon,
                                   Orvane::TransitionMode transition)
{
    NavigationFramePrivate &d = orv_d();
    // A page whose last entry is dropped leaves the frame; the page being
    // shown is never among them.
    auto drop = [&](int index) {
        QWidget *dropped = d.history.at(index).page;
        removeFromHistory(index);
        if (dropped && dropped != page && indexOfObject(dropped) < 0)
            releasePage(dropped);
    };
    while (d.currentIndex < d.history.size() - 1)
        drop(d.history.size() - 1);
    // Already the current entry (a receiver removed the page left): one
    // entry is enough.
    if (!d.history.isEmpty() && d.history.last().page == page) {
        d.currentIndex = int(d.history.size()) - 1;
        return;
    }
    while (!d.history.isEmpty() && d.history.size() >= d.historySize)
        drop(0);
    d.history.append(NavigationHistoryEntry { page, title, icon, transition });
    d.currentIndex = d.history.size() - 1;
    watchPage(page);
}

void NavigationFrame::removeFromHistory(int index)
{
    NavigationFramePrivate &d = orv_d();
    if (index < 0 || index >= d.history.size())
        return;
    QWidget *page = d.history.at(index).page;
    d.history.removeAt(index);
    d.entryRemoved(index);
    if (page)
        watchPage(page);
}

void NavigationFrame::watchPage(QObject *page)
{
    // A page the history let go may still have an edge tab: its end must
    // take the tab along.
    disconnect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed);
    const auto *edge = qobject_cast<const NavigationEdgeFrame *>(this);
    if (indexOfObject(page) >= 0 || (edge && edge->tabIndexOf(page) >= 0))
        connect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed);
}

int NavigationFrame::indexOfObject(const QObject *object) const
{
    // Compared as addresses only: a destroyed page is no longer a widget.
    const void *address = object;
    const QList<NavigationHistoryEntry> &history = orv_d().history;
    for (int i = 0; i < history.size(); ++i) {
        if (static_cast<const void *>(history.at(i).page) == address)
            return i;
    }
    return -1;
}

bool NavigationFrame::isPageHeld(QWidget *page) const
{
    if (!page)
        return false;
    if (auto *view = qobject_cast<NavigationView *>(parent())) {
        if (view->findItemByPage(page))
            return true;
    }
    if (auto *edge = qobject_cast<const NavigationEdgeFrame *>(this))
        return edge->tabIndexOf(page) >= 0;
    return false;
}

void NavigationFrame::releasePage(QWidget *page)
{
    NavigationFramePrivate &d = orv_d();
    if (!page)
        return;
    page->hide();
    // The frame never deletes a page: the application gave it and may hold
    // it. One a view item or a tab still holds stays a hidden child until
    // the frame goes; any other is detached and its caller's again.
    if (isPageHeld(page) && !d.destroying)
        return;
    if (page->parentWidget() == this)
        page->setParent(nullptr);
}

void NavigationFrame::mergeNeighbours()
{
    NavigationFramePrivate &d = orv_d();
    // Two entries of one page side by side would make a step of back() or
    // forward() that shows nothing new.
    for (int i = int(d.history.size()) - 1; i > 0; --i) {
        if (d.history.at(i).page == d.history.at(i - 1).page) {
            d.history.removeAt(i);
            d.entryRemoved(i);
        }
    }
}

void NavigationFrame::pagesRemoved(QObject *removed, bool queued)
{
    NavigationFramePrivate &d = orv_d();
    mergeNeighbours();
    if (d.currentIndex < 0 && !d.history.isEmpty())
        d.currentIndex = 0;
    if (d.destroying)
        return;
    const QPointer<NavigationFrame> self(this);
    if (auto *edge = qobject_cast<NavigationEdgeFrame *>(this)) {
        edge->removeTabsOf(removed);
        if (!self)
            return;
    }
    syncShown(queued);
}

void NavigationFrame::syncShown(bool queued)
{
    NavigationFramePrivate &d = orv_d();
    // A navigation under way shows its own page.
    if (d.destroying || d.navigating > 0)
        return;
    if (auto *edge = qobject_cast<NavigationEdgeFrame *>(this)) {
        // The page shown lost its tab: as in a tab widget, the page of the
        // tab the strip made current takes its place, whatever the history
        // holds (it may have dropped every page still open).
        if (edge->tabIndexOf(static_cast<const QObject *>(d.shownAddress)) < 0) {
            QWidget *next = edge->currentTabPage();
            if (next && next != page()) {
                const NavigationHistoryEntry entry = entryFor(next, Orvane::DrillIn);
                addToHistory(next, entry.title, entry.icon, entry.transition);
            }
        }
        edge->selectShownTab();
    }
    QWidget *now = page();
    if (static_cast<const void *>(now) == d.shownAddress)
        return;
    // The page shown has gone: the neighbour the history gives takes its
    // place at once, or nothing does.
    if (d.shown)
        d.shown->hide();
    d.setShown(now);
    d.moveAnimation->stop();
    d.opacityAnimation->stop();
    d.overlay->hide();
    const int mine = ++d.shownSerial;
    updateLayout();
    update();
    if (auto *edge = qobject_cast<NavigationEdgeFrame *>(this)) {
        if (now)
            edge->pageAdded(now, title(), icon());
    }
    if (!queued) {
        Q_EMIT navigated(now);
        return;
    }
    // Inside the destruction of a page, receivers must not run yet.
    QMetaObject::invokeMethod(
        this,
        [this, mine] {
            if (orv_d().shownSerial == mine)
                Q_EMIT navigated(page());
        },
        Qt::QueuedConnection);
}

void NavigationFrame::removePageInternal(QWidget *page, bool destroyed)
{
    if (!page)
        return;
    const NavigationStripChange strip(this, destroyed);
    // Before the page leaves, which moves the keyboard on as Tab would.
    const bool keyboard = !destroyed && holdsKeyboard(this, page);
    if (!destroyed)
        page->setParent(nullptr);
    for (int index = indexOfObject(page); index >= 0; index = indexOfObject(page))
        removeFromHistory(index);
    const QPointer<NavigationFrame> self(this);
    const QPointer<QWidget> guard(destroyed ? nullptr : page);
    pagesRemoved(page, destroyed);
    if (self && guard)
        watchPage(guard);
    if (self && keyboard)
        passKeyboard(this);
}

void NavigationFrame::removePage(QWidget *page)
{
    removePageInternal(page, false);
}

void NavigationFrame::dropPage(QWidget *page)
{
    if (!page)
        return;
    const NavigationStripChange strip(this);
    const bool keyboard = holdsKeyboard(this, page);
    for (int index = indexOfObject(page); index >= 0; index = indexOfObject(page))
        removeFromHistory(index);
    const QPointer<QWidget> guard(page);
    const QPointer<NavigationFrame> self(this);
    pagesRemoved(page, false);
    if (self && guard) {
        watchPage(guard);
        if (indexOfObject(guard) < 0)
            releasePage(guard);
    }
    if (self && keyboard)
        passKeyboard(this);
}

void NavigationFrame::pageDestroyed(QObject *object)
{
    if (!orv_d_ptr)
        return;
    const NavigationStripChange strip(this, true);
    for (int index = indexOfObject(object); index >= 0; index = indexOfObject(object)) {
        // The entry's page is not touched: it is being destroyed.
        NavigationFramePrivate &d = orv_d();
        d.history[index].page = nullptr;
        d.history.removeAt(index);
        d.entryRemoved(index);
    }
    pagesRemoved(object, true);
}

void NavigationFrame::clear()
{
    const NavigationStripChange strip(this);
    NavigationFramePrivate &d = orv_d();
    QList<QWidget *> dropped;
    while (!d.history.isEmpty()) {
        QWidget *page = d.history.first().page;
        if (!page) {
            removeFromHistory(0);
            continue;
        }
        for (int index = indexOfObject(page); index >= 0; index = indexOfObject(page))
            removeFromHistory(index);
        dropped.append(page);
    }
    d.currentIndex = -1;
    // The tabs of an edge frame go with the pages, also those of pages the
    // history no longer held.
    if (auto *edge = qobject_cast<NavigationEdgeFrame *>(this)) {
        for (QWidget *page : edge->takeTabPages()) {
            if (!dropped.contains(page))
                dropped.append(page);
        }
    }
    for (QWidget *page : std::as_const(dropped)) {
        disconnect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed);
        releasePage(page);
    }
    syncShown(false);
}

int NavigationFrame::getHistoryIndex(QWidget *page) const
{
    return page ? indexOfObject(page) : -1;
}

Orvane::TransitionMode NavigationFrame::pageTransition() const
{
    const NavigationHistoryEntry *entry = orv_d().current();
    return entry ? entry->transition : Orvane::NoTransition;
}

void NavigationFrame::startAnimation(Orvane::TransitionMode transition)
{
    NavigationFramePrivate &d = orv_d();
    d.moveAnimation->stop();
    d.opacityAnimation->stop();
    QWidget *page = this->page();
    if (!page)
        return;
    const QRect r = getPageRect();
    switch (transition) {
    case Orvane::SlideUp: {
        const QRect s = r.translated(0, r.height());
        page->setGeometry(s);
        d.overlay->setPixmap(page->grab());
        d.overlay->show();
        d.overlay->raise();
        d.moveAnimation->setDuration(250);
        d.moveAnimation->setEasingCurve(QEasingCurve::OutCubic);
        d.moveAnimation->setStartValue(s);
        d.moveAnimation->setEndValue(r);
        d.moveAnimation->start();
        d.opacityAnimation->setDuration(250);
        d.opacityAnimation->setEasingCurve(QEasingCurve::InCubic);
        d.opacityAnimation->setStartValue(0.0);
        d.opacityAnimation->setEndValue(1.0);
        d.opacityAnimation->start();
        break;
    }
    case Orvane::DrillIn: {
        // The way back comes from the other side; a right-to-left frame
        // mirrors both.
        const bool fromRight = d.backward != isRightToLeft();
        const QRect s(QPoint(fromRight ? r.left() + r.width() : r.left() - r.width(), r.top()), r.size());
        page->setGeometry(s);
        d.moveAnimation->setDuration(350);
        d.moveAnimation->setEasingCurve(QEasingCurve::OutCubic);
        d.moveAnimation->setStartValue(s);
        d.moveAnimation->setEndValue(r);
        d.moveAnimation->start();
        break;
    }
    default:
        updateLayout();
        break;
    }
}

void NavigationFrame::moveValueChanged(const QVariant &value)
{
    if (!orv_d_ptr)
        return;
    NavigationFramePrivate &d = orv_d();
    const NavigationHistoryEntry *entry = d.current();
    if (!entry || !entry->page)
        return;
    const QRect rect = value.toRect();
    switch (entry->transition) {
    case Orvane::SlideUp:
        d.overlay->setGeometry(rect);
        break;
    case Orvane::DrillIn:
        entry->page->setGeometry(rect);
        // The page going out leaves on the side away from the one coming in.
        d.overlay->move(d.backward != isRightToLeft() ? QPoint(rect.left() - rect.width(), rect.top()) : rect.topRight());
        break;
    default:
        break;
    }
}

void NavigationFrame::moveFinished()
{
    orv_d().overlay->hide();
    updateLayout();
}

void NavigationFrame::opacityFinished()
{
}

void NavigationFrame::opacityValueChanged(const QVariant &value)
{
    if (orv_d_ptr)
        orv_d().overlay->setOpacity(value.toDouble());
}

void NavigationFrame::updateLayout()
{
    QWidget *page = this->page();
    if (!page)
        return;
    if (page->parentWidget() != this)
        page->setParent(this);
    page->show();
    page->setGeometry(getPageRect());
}

QRect NavigationFrame::getPageRect() const
{
    return rect();
}

void NavigationFrame::paintEvent(QPaintEvent *)
{
    QWidget *page = this->page();
    if (!page)
        return;
    QRect region = page->geometry();
    if (orv_d().overlay->isVisible())
        region = region.united(orv_d().overlay->geometry());
    QPainter painter(this);
    painter.fillRect(region, palette().color(backgroundRole()));
}

void NavigationFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}
