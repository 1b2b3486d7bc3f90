#include "navigationframe.h"

#include "navigationpane.h"
#include "navigationview.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPainter>

#include <utility>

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
    if (!navigateInternal(page, title, icon, transition))
        return;
    addToHistory(page, title, icon, transition);
    orv_d().backward = false;
    startAnimation(transition);
}

void NavigationFrame::navigateTo(QWidget *page, Orvane::TransitionMode transition)
{
    QString title;
    QIcon icon;
    const int index = getHistoryIndex(page);
    if (index >= 0) {
        const NavigationHistoryEntry &entry = orv_d().history.at(index);
        title = entry.title;
        icon = entry.icon;
        transition = entry.transition;
    } else if (auto *view = qobject_cast<NavigationView *>(parent())) {
        if (NavigationViewPageItem *item = view->findItemByPage(page)) {
            title = item->text();
            icon = item->icon();
            transition = item->transition();
        }
    }
    navigateTo(page, title, icon, transition);
}

bool NavigationFrame::navigateInternal(QWidget *page, const QString &, const QIcon &, Orvane::TransitionMode transition)
{
    if (!page || page == this->page())
        return false;
    // A receiver may delete either page, e.g. to close the one it leaves.
    QPointer<QWidget> current = this->page();
    QPointer<QWidget> target = page;
    const QPointer<NavigationFrame> self(this);
    bool cancel = false;
    Q_EMIT aboutToBeNavigated(page, cancel);
    if (!self || cancel || !target)
        return false;
    if (current) {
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
    if (page->parentWidget() != this)
        page->setParent(this);
    page->show();
    page->raise();
    page->ensurePolished();
    Q_EMIT navigated(page);
    // The receiver may have deleted the frame, its window or the page.
    if (!self || !target)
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
    NavigationFramePrivate &d = orv_d();
    const NavigationHistoryEntry entry = d.history.at(index);
    // Receivers of the signals may remove entries, which moves the target.
    const int outerTarget = std::exchange(d.targetIndex, index);
    const bool moved = navigateInternal(entry.page, entry.title, entry.icon, entry.transition);
    const int target = std::exchange(d.targetIndex, outerTarget);
    if (!moved)
        return;
    d.currentIndex = qBound(-1, target, int(d.history.size()) - 1);
    d.backward = backward;
    startAnimation(entry.transition);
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
    // A page whose last entry is dropped is detached, so that the frame's
    // own end never deletes it with its children.
    auto drop = [&](int index) {
        QWidget *dropped = d.history.at(index).page;
        removeFromHistory(index);
        if (dropped && dropped != page && indexOfObject(dropped) < 0 && dropped->parentWidget() == this) {
            dropped->hide();
            dropped->setParent(nullptr);
        }
    };
    while (d.currentIndex < d.history.size() - 1)
        drop(d.history.size() - 1);
    while (!d.history.isEmpty() && d.history.size() >= d.historySize)
        drop(0);
    if (getHistoryIndex(page) < 0)
        connect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed);
    d.history.append(NavigationHistoryEntry { page, title, icon, transition });
    d.currentIndex = d.history.size() - 1;
}

void NavigationFrame::removeFromHistory(int index)
{
    NavigationFramePrivate &d = orv_d();
    if (index < 0 || index >= d.history.size())
        return;
    QWidget *page = d.history.at(index).page;
    d.history.removeAt(index);
    d.entryRemoved(index);
    if (page && indexOfObject(page) < 0)
        disconnect(page, &QObject::destroyed, this, &NavigationFrame::pageDestroyed);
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

void NavigationFrame::removePageInternal(QWidget *page, bool destroyed)
{
    if (!page)
        return;
    if (!destroyed)
        page->setParent(nullptr);
    for (int index = indexOfObject(page); index >= 0; index = indexOfObject(page))
        removeFromHistory(index);
}

void NavigationFrame::removePage(QWidget *page)
{
    removePageInternal(page, false);
}

void NavigationFrame::pageDestroyed(QObject *object)
{
    if (!orv_d_ptr)
        return;
    for (int index = indexOfObject(object); index >= 0; index = indexOfObject(object)) {
        // The entry's page is not touched: it is being destroyed.
        NavigationFramePrivate &d = orv_d();
        d.history[index].page = nullptr;
        d.history.removeAt(index);
        d.entryRemoved(index);
    }
}

void NavigationFrame::clear()
{
    NavigationFramePrivate &d = orv_d();
    while (!d.history.isEmpty()) {
        QWidget *page = d.history.first().page;
        if (!page) {
            removeFromHistory(0);
            continue;
        }
        page->setParent(nullptr);
        for (int index = indexOfObject(page); index >= 0; index = indexOfObject(page))
            removeFromHistory(index);
    }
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
        const QRect s(QPoint(d.backward ? r.left() + r.width() : r.left() - r.width(), r.top()), r.size());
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
        d.overlay->move(d.backward ? QPoint(rect.left() - rect.width(), rect.top()) : rect.topRight());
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
