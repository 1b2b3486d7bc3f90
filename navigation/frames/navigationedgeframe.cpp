#include "navigationedgeframe.h"
#include "navigationtabbar_p.h"
#include "segoemdl2font.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>

#include <utility>

// NavigationEdgeFrame

class NavigationEdgeFramePrivate
{
public:
    bool destroyed = false;
    // Guarded: the application may delete the strip it was handed.
    QPointer<NavigationTabBar> tabBar;
    // The strip's current tab as its currentChanged() last told it.
    int toldIndex = -1;
    QPointer<AbstractTab> toldTab;
    // Depth of the frame's changes under way: the strip, changed quietly
    // inside them, tells its new current tab once the last one ends.
    int stripChanges = 0;
    // Nonzero while the frame follows a currentChanged() of the strip.
    int followingStrip = 0;
    // Set while the frame tells the strip's change itself: the frame shows
    // that tab's page already.
    bool announcing = false;
};

NavigationEdgeFrame::NavigationEdgeFrame(QWidget *parent)
    : NavigationFrame(parent)
    , orv_d_ptr(new NavigationEdgeFramePrivate)
{
    auto *bar = new NavigationTabBar(this);
    orv_d().tabBar = bar;
    bar->setMovable(true);
    bar->setTabsClosable(true);
    bar->setElideMode(Qt::ElideRight);
    bar->setAddPageButtonVisible(true);
    connect(bar, &NavigationTabBar::pageRequested, this, &NavigationEdgeFrame::pageRequested);
    connect(bar, &NavigationTabBar::expanded, this, &NavigationEdgeFrame::setExpanded);
    connect(bar, &AbstractTabBar::tabCloseRequested, this, &NavigationEdgeFrame::closePage);
    connect(bar, &AbstractTabBar::currentChanged, this, [this](int index) {
        NavigationEdgeFramePrivate &d = orv_d();
        d.toldIndex = index;
        d.toldTab = d.tabBar ? d.tabBar->tabAt(index) : nullptr;
        if (std::exchange(d.announcing, false))
            return;
        const QPointer<NavigationEdgeFrame> self(this);
        ++d.followingStrip;
        setCurrentPage(index);
        if (self)
            --orv_d().followingStrip;
    });
}

NavigationEdgeFrame::~NavigationEdgeFrame()
{
    orv_d().destroyed = true;
    // The strip outlives this part of the frame; its signals must not
    // reach the slots of a frame being torn down.
    if (NavigationTabBar *bar = orv_d().tabBar) {
        bar->disconnect(this);
        // The frame never deletes a page: one only a tab still holds is let
        // go here, as the frame's own destruction lets the history's go.
        for (QWidget *page : takeTabPages()) {
            if (getHistoryIndex(page) >= 0)
                continue;
            disconnect(page, &QObject::destroyed, this, nullptr);
            page->hide();
            if (page->parentWidget() == this)
                page->setParent(nullptr);
        }
    }
    delete orv_d_ptr;
}

NavigationTabBar *NavigationEdgeFrame::tabBar() const
{
    return orv_d().tabBar;
}

bool NavigationEdgeFrame::isAddPageButtonVisible() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar && bar->addPageButton() && !bar->addPageButton()->isHidden();
}

void NavigationEdgeFrame::setAddPageButtonVisible(bool visible)
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setAddPageButtonVisible(visible);
}

bool NavigationEdgeFrame::isExpandButtonVisible() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar && bar->expandButton() && !bar->expandButton()->isHidden();
}

void NavigationEdgeFrame::setExpandButtonVisible(bool visible)
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setExpandButtonVisible(visible);
}

bool NavigationEdgeFrame::isExpanded() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar && bar->isExpanded();
}

QSize NavigationEdgeFrame::sizeHint() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar ? bar->sizeHint() : NavigationFrame::sizeHint();
}

QSize NavigationEdgeFrame::minimumSizeHint() const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    return bar ? bar->minimumSizeHint() : NavigationFrame::minimumSizeHint();
}

void NavigationEdgeFrame::setExpanded(bool expanded)
{
    const QPointer<NavigationEdgeFrame> self(this);
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setExpanded(expanded);
    if (self)
        updateLayout();
}

void NavigationEdgeFrame::setCurrentPage(int index)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (index < 0 || orv_d().destroyed || !bar)
        return;
    AbstractTab *tab = bar->tabAt(index);
    auto *page = tab ? qobject_cast<QWidget *>(tab->object()) : nullptr;
    if (!page)
        return;
    const QPointer<NavigationEdgeFrame> self(this);
    beginStripChange();
    navigateTo(page, Orvane::DrillIn);
    // A refused change leaves the tab of the page shown current.
    if (self) {
        selectShownTab();
        endStripChange(false);
    }
}

void NavigationEdgeFrame::beginStripChange()
{
    ++orv_d().stripChanges;
}

void NavigationEdgeFrame::endStripChange(bool queued)
{
    NavigationEdgeFramePrivate &d = orv_d();
    if (--d.stripChanges > 0 || d.destroyed || !d.tabBar)
        return;
    if (d.tabBar->currentIndex() == d.toldIndex && d.tabBar->currentTab() == d.toldTab)
        return;
    // Inside a page's destruction, or while the strip's own currentChanged()
    // is still on its way to the application, the correction comes after.
    if (queued || d.followingStrip > 0)
        QMetaObject::invokeMethod(this, [this] { announceCurrentTab(); }, Qt::QueuedConnection);
    else
        announceCurrentTab();
}

void NavigationEdgeFrame::announceCurrentTab()
{
    NavigationEdgeFramePrivate &d = orv_d();
    NavigationTabBar *bar = d.tabBar;
    if (d.destroyed || !bar || d.stripChanges > 0)
        return;
    const int index = bar->currentIndex();
    if (index == d.toldIndex && bar->currentTab() == d.toldTab)
        return;
    const QPointer<NavigationEdgeFrame> self(this);
    d.announcing = true;
    Q_EMIT bar->currentChanged(index);
    if (self)
        orv_d().announcing = false;
}

QWidget *NavigationEdgeFrame::currentTabPage() const
{
    // Tabs torn down with the frame or its view choose nothing.
    if (orv_d().destroyed)
        return nullptr;
    const NavigationTabBar *bar = orv_d().tabBar;
    const AbstractTab *tab = bar ? bar->currentTab() : nullptr;
    return tab ? qobject_cast<QWidget *>(tab->object()) : nullptr;
}

void NavigationEdgeFrame::selectShownTab()
{
    NavigationTabBar *bar = orv_d().tabBar;
    QWidget *shown = page();
    if (!bar || !shown)
        return;
    const int current = tabIndexOf(shown);
    if (current >= 0 && current != bar->currentIndex()) {
        const QSignalBlocker blocker(bar);
        bar->setCurrentIndex(current);
    }
}

int NavigationEdgeFrame::tabIndexOf(const QObject *page) const
{
    const NavigationTabBar *bar = orv_d().tabBar;
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabAt(i)->object() == page)
            return i;
    }
    return -1;
}

void NavigationEdgeFrame::updateExpandButton()
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->setExpandButtonVisible(bar->count() > 0);
}

void NavigationEdgeFrame::closePage(int index)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (index < 0 || !bar)
        return;
    AbstractTab *tab = bar->tabAt(index);
    QWidget *page = tab ? qobject_cast<QWidget *>(tab->object()) : nullptr;
    if (!page)
        return;
    // The tab goes with the page; the tab made current gives the page shown
    // next.
    const QPointer<QWidget> guard(page);
    const QPointer<NavigationEdgeFrame> self(this);
    dropPage(page);
    if (!self || !guard)
        return;
    for (const NavigationHistoryEntry &entry : history()) {
        if (entry.page == guard)
            return;
    }
    // Told once the page is let go, so that the receiver may delete it.
    Q_EMIT pageClosed(guard);
}

void NavigationEdgeFrame::pageAdded(QWidget *page, const QString &title, const QIcon &icon)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (!bar)
        return;
    const QSignalBlocker blocker(bar);
    QString text = title.isEmpty() ? tr("Untitled Page") : title;
    QIcon tabIcon = icon;
    if (auto *view = qobject_cast<NavigationView *>(parent())) {
        if (NavigationViewPageItem *item = view->findItemByPage(page)) {
            text = item->text();
            tabIcon = item->icon();
        }
    }
    // The strip's own stand-in is drawn black whatever the theme; this one
    // takes the tab's text colour.
    if (tabIcon.isNull())
        tabIcon = SegoeMDL2Font::icon(SegoeMDL2Font::PreviewLink);
    // A document's title is no mnemonic: "R&D plan" reads as written and
    // leaves Alt+D to the window.
    text = orv_literalTabText(text);
    const int existing = tabIndexOf(page);
    if (existing >= 0) {
        // Shown again under a new title (renamed, saved as): the tab reads
        // what the frame shows.
        if (NavigationTab *tab = bar->navigationTabAt(existing)) {
            tab->setText(text);
            tab->setPageTitle(title);
        }
        bar->setCurrentIndex(existing);
        return;
    }
    const int index = bar->addTab(tabIcon, text, page);
    if (auto *tab = qobject_cast<NavigationTab *>(bar->tabAt(index)))
        tab->setPageTitle(title);
    bar->setCurrentIndex(index);
    updateExpandButton();
}

void NavigationEdgeFrame::pageRemoved(QWidget *page)
{
    removeTabsOf(page);
}

void NavigationEdgeFrame::removeTabsOf(const QObject *page)
{
    NavigationTabBar *bar = orv_d().tabBar;
    if (!bar)
        return;
    {
        // Quietly: when the page shown goes, the frame shows the page of the
        // tab made current here at once, without a navigation to refuse.
        const QSignalBlocker blocker(bar);
        const void *address = page;
        for (int i = bar->count() - 1; i >= 0; --i) {
            const QObject *tabObject = bar->tabAt(i)->object();
            if (!tabObject || static_cast<const void *>(tabObject) == address)
                bar->removeTab(i);
        }
    }
    updateExpandButton();
}

QList<QWidget *> NavigationEdgeFrame::takeTabPages()
{
    QList<QWidget *> pages;
    NavigationTabBar *bar = orv_d().tabBar;
    if (!bar)
        return pages;
    {
        const QSignalBlocker blocker(bar);
        while (bar->count() > 0) {
            if (auto *page = qobject_cast<QWidget *>(bar->tabAt(0)->object()))
                pages.append(page);
            bar->removeTab(0);
        }
    }
    updateExpandButton();
    return pages;
}

void NavigationEdgeFrame::setDestroyed()
{
    orv_d().destroyed = true;
}

bool NavigationEdgeFrame::navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                           Orvane::TransitionMode transition)
{
    if (!NavigationFrame::navigateInternal(page, title, icon, transition))
        return false;
    pageAdded(page, title, icon);
    return true;
}

void NavigationEdgeFrame::pageDestroyed(QObject *object)
{
    // The frame's handling takes the page's tabs along.
    NavigationFrame::pageDestroyed(object);
}

QRect NavigationEdgeFrame::getPageRect() const
{
    QRect r = rect();
    if (const NavigationTabBar *bar = orv_d().tabBar)
        r.setTop(bar->height());
    return r;
}

void NavigationEdgeFrame::updateLayout()
{
    if (NavigationTabBar *bar = orv_d().tabBar)
        bar->resize(width(), bar->sizeHint().height());
    NavigationFrame::updateLayout();
}

void NavigationEdgeFrame::resizeEvent(QResizeEvent *event)
{
    NavigationFrame::resizeEvent(event);
    if (NavigationTabBar *bar = orv_d().tabBar) {
        bar->resize(width(), bar->sizeHint().height());
        bar->move(0, 0);
    }
}

void NavigationEdgeFrame::keyPressEvent(QKeyEvent *event)
{
    // A key the page left over reaches its frame: Ctrl+F4 closes the page
    // shown, as the strip closes the tab the keyboard is on.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    NavigationTabBar *bar = orv_d().tabBar;
    if (event->key() == Qt::Key_F4 && modifiers == Qt::ControlModifier && bar && bar->tabsClosable()) {
        const int index = bar->currentIndex();
        if (index >= 0) {
            event->accept();
            closePage(index);
            return;
        }
    }
    NavigationFrame::keyPressEvent(event);
}

// NavigationEdgeView

NavigationEdgeView::NavigationEdgeView(QWidget *parent)
    : NavigationView(parent, new NavigationEdgeFrame)
{
}

NavigationEdgeView::~NavigationEdgeView()
{
    // The application may have deleted the frame already.
    if (NavigationEdgeFrame *edgeFrame = frame())
        edgeFrame->setDestroyed();
}

NavigationEdgeFrame *NavigationEdgeView::frame() const
{
    return static_cast<NavigationEdgeFrame *>(NavigationView::frame());
}
