/*
 * Lays out a navigation column beside a page frame, keeps the column's items and steers Tab
 * through both. Items arrive through the add functions or as QActions turned into items by
 * actionEvent(), and addItem() hands them to the column's item bar. resizeEvent() chooses the mode
 * from the width, and updateLayout() turns mode, open state and lengths into geometries; it does
 * nothing while the item bar reports an open update, so changes bracketed by beginUpdate() and
 * endUpdate() share one layout. Tab inside a view goes through tabOn(), Tab outside is corrected
 * by an application-wide event filter, and both find their target with stopBeside() and
 * tabStops().
 */
#include "navigationview.h"

#include "dpihelpers.h"
#include "navigationhelpers_p.h"

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <utility>

namespace {

// Unscaled, like the lengths kept in NavigationViewPrivate; updateLayout() applies the DPI scale.
constexpr int CompactWidth = 48;

// Visibility is asked relative to an ancestor, so a widget can count even while that ancestor
// itself is not shown. A widget with a focus proxy is left out, because focus given to it goes on
// to the proxy, which is judged on its own.
bool takesTab(const QWidget *widget, const QWidget *within)
{
    return widget->isEnabled() && widget->isVisibleTo(within) && (widget->focusPolicy() & Qt::TabFocus)
        && widget->focusProxy() == nullptr;
}

// The view whose stops the widget is among: the outermost view that holds
// it, other than the one the walk starts in.
NavigationView *holdingView(QWidget *widget, const QWidget *except)
{
    // The climb goes on after a match, so the last one found, the outermost, is returned. Views
    // around the excepted one are skipped as well: with view B inside a page of view A, a button
    // beside B gives A normally, but null when B is the exception.
    NavigationView *found = nullptr;
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto *view = qobject_cast<NavigationView *>(w);
        if (view && view != except && !(except && view->isAncestorOf(except)))
            found = view;
    }
    return found;
}

} // namespace

// Tab pressed outside every view walks Qt's focus chain, which holds a
// view's parts in the order they were made and moved in; where that walk
// would enter a view, or pass over one, the focus goes to the view's first
// (or last) stop instead.
class NavigationViewTabWatcher : public QObject
{
public:
    // The filter is a child of the application and dies with it. The guarded pointer then turns
    // null, so a view made under a later application object installs a fresh filter.
    static void ensure()
    {
        static QPointer<NavigationViewTabWatcher> watcher;
        if (!watcher && qApp) {
            watcher = new NavigationViewTabWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
    }

protected:
    // An application filter sees the events of every object, hence the test that the watched
    // object really is the focus widget. Returning false leaves key and focus handling to Qt; this
    // class only moves the focus again afterwards.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            armFor(static_cast<QKeyEvent *>(event));
            break;
        case QEvent::FocusIn:
            if (m_from && !m_redirecting && watched == QApplication::focusWidget())
                redirect(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event)->reason());
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    void armFor(const QKeyEvent *key)
    {
        // As QWidget reads the keys that move the focus.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return;
        // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier, and both mean
        // backwards.
        const bool back = key->key() == Qt::Key_Backtab
            || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (!back && key->key() != Qt::Key_Tab)
            return;
        QWidget *focus = QApplication::focusWidget();
        // Inside a view tabOn() already picks the right stop, so the filter stays out of the way.
        if (!focus || holdingView(focus, nullptr) || qobject_cast<NavigationView *>(focus))
            return;
        // One key press can pass the filter several times, on its way to the window, the widget
        // and its parents. Only the first pass queues the reset; later ones just refresh the
        // origin and direction.
        const bool armed = m_from;
        m_from = focus;
        m_next = !back;
        // Only the focus this key moves, within its own delivery.
        if (!armed)
            QMetaObject::invokeMethod(this, [this] { m_from = nullptr; }, Qt::QueuedConnection);
    }

    // Acts on a focus change only if its reason matches the armed direction. For a chain of
    // button, view, button, Tab on the first button may land on whichever part of the view the
    // chain holds first; this moves the focus on to the first entry of the view's tabStops().
    void redirect(QWidget *now, Qt::FocusReason reason)
    {
        if (reason != (m_next ? Qt::TabFocusReason : Qt::BacktabFocusReason) || now == m_from)
            return;
        // Cleared before any focus is moved, so one key press redirects at most once.
        const QPointer<QWidget> from = std::exchange(m_from, nullptr);
        // Only where a view is concerned: the walk lands in one or passes one.
        QWidget *to = NavigationView::stopBeside(from, m_next, nullptr);
        if (!to || to == now)
            return;
        NavigationView *view = holdingView(to, nullptr);
        // Neither the landing place nor the computed target lies in a view, so Qt's own choice
        // stands.
        if (!view && !holdingView(now, nullptr))
            return;
        // Setting the focus sends another FocusIn through this same filter, which must not start a
        // second redirect.
        m_redirecting = true;
        if (view)
            view->focusStop(to, reason);
        else
            to->setFocus(reason);
        m_redirecting = false;
    }

    // Guarded because the widget may be deleted by its key handler before the queued reset runs.
    QPointer<QWidget> m_from;
    bool m_next = true;
    bool m_redirecting = false;
};

// State shared by the view's methods. Thresholds and lengths are unscaled and pass through
// orv_DPIScaled() where they are used.
class NavigationViewPrivate
{
public:
    QList<NavigationViewItem *> items;
    Orvane::ExpandingMode mode = Orvane::ExpandingFull;
    bool paneOpen = true;
    NavigationViewHeader *header = nullptr;
    NavigationViewMenuItems *menuItems = nullptr;
    // Guarded: the application may delete the frame it was handed.
    QPointer<NavigationFrame> frame;
    NavigationViewBackButton *backButton = nullptr;
    NavigationViewMenuButton *menuButton = nullptr;
    int compactThreshold = 640;
    int expandedThreshold = 1080;
    int openLength = 320;
    int headerLength = 52;
    QPropertyAnimation *menuAnimation = nullptr;
    // Set by setPaneOpen() and used up by the next updateLayout() that gets past its update check.
    bool animateNextLayout = false;
    // Not owned; removeItem() resets it when the item leaves.
    NavigationViewItem *currentItem = nullptr;
    // Made on first request and kept outside the items list, so clear() does not touch it and
    // lookups have to check it separately.
    NavigationViewPageItem *settingsItem = nullptr;
};

NavigationView::NavigationView(QWidget *parent, NavigationFrame *frame)
    : QWidget(parent)
    , orv_d_ptr(new NavigationViewPrivate)
{
    NavigationViewPrivate &d = orv_d();
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    d.header = new NavigationViewHeader(this);
    // Made in the order Tab runs them (the focus chain is the order children
    // are made in): the buttons, the column, then the frame.
    d.backButton = new NavigationViewBackButton(this);
    connect(d.backButton, &QAbstractButton::clicked, this, &NavigationView::backButtonClicked);
    d.menuButton = new NavigationViewMenuButton(this);
    connect(d.menuButton, &QAbstractButton::clicked, this, &NavigationView::openButtonClicked);
    d.menuItems = new NavigationViewMenuItems(this);
    // Either way the frame becomes a child of the view and is deleted with it.
    if (frame)
        frame->setParent(this);
    else
        frame = new NavigationFrame(this);
    d.frame = frame;
    connect(frame, &NavigationFrame::navigated, this, &NavigationView::pageNavigated);
    // Has no parent object, so the destructor deletes it explicitly.
    d.menuAnimation = new QPropertyAnimation(d.menuItems, "geometry");
    connect(d.menuAnimation, &QAbstractAnimation::finished, this, &NavigationView::menuAnimationFinished);
    NavigationViewTabWatcher::ensure();
}

// The order matters: items and the settings item go first, because removing them still uses the
// column and its bar, and the animation goes before the column it animates. The private pointer is
// nulled last, which is what the checks in frame(), removeItem() and itemDestroyed() look for.
NavigationView::~NavigationView()
{
    clear();
    NavigationViewPrivate &d = orv_d();
    delete d.settingsItem;
    d.settingsItem = nullptr;
    delete d.menuAnimation;
    delete d.header;
    delete d.menuItems;
    d.menuItems = nullptr;
    delete d.frame;
    d.frame = nullptr;
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

// Null once the application has deleted the frame or the view's private data is gone.
NavigationFrame *NavigationView::frame() const
{
    return orv_d_ptr ? orv_d().frame : nullptr;
}

NavigationViewHeader *NavigationView::header() const
{
    return orv_d().header;
}

NavigationViewMenuItems *NavigationView::viewMenuItems() const
{
    return orv_d().menuItems;
}

NavigationViewBackButton *NavigationView::backButton() const
{
    return orv_d().backButton;
}

NavigationViewMenuButton *NavigationView::menuButton() const
{
    return orv_d().menuButton;
}

QPropertyAnimation *NavigationView::menuAnimation() const
{
    return orv_d().menuAnimation;
}

NavigationViewPageItem *NavigationView::addPageItem(const QIcon &icon, const QString &text, QWidget *page)
{
    auto *item = new NavigationViewPageItem(this, icon, text, page);
    addItem(item);
    return item;
}

NavigationViewPageItem *NavigationView::addPageItem(SegoeMDL2Font::IconSymbol symbol, const QString &text,
                                                    QWidget *page)
{
    auto *item = new NavigationViewPageItem(this, symbol, text, page);
    addItem(item);
    return item;
}

NavigationViewWidgetItem *NavigationView::addWidgetItem(const QIcon &icon, QWidget *widget)
{
    auto *item = new NavigationViewWidgetItem(this, icon, widget);
    addItem(item);
    return item;
}

NavigationViewWidgetItem *NavigationView::addWidgetItem(SegoeMDL2Font::IconSymbol symbol, QWidget *widget)
{
    auto *item = new NavigationViewWidgetItem(this, symbol, widget);
    addItem(item);
    return item;
}

NavigationViewItemHeader *NavigationView::addHeader(const QString &text)
{
    auto *item = new NavigationViewItemHeader(this);
    item->setText(text);
    addItem(item);
    return item;
}

QAction *NavigationView::addAction(const QIcon &icon, const QString &text, QWidget *menu)
{
    auto *action = new QAction(icon, text, this);
    // QWidget::addAction() delivers ActionAdded before it returns, and actionEvent() makes the
    // item there. That is why itemByAction() can find it on the next line.
    QWidget::addAction(action);
    if (menu) {
        if (NavigationViewItem *item = itemByAction(action))
            item->setMenu(menu);
    }
    return action;
}

QAction *NavigationView::addSeparator()
{
    auto *action = new QAction(this);
    // Must come before the action is added, since actionEvent() picks the item's class from this
    // flag.
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

bool NavigationView::hasSettingsItem() const
{
    return orv_d_ptr && orv_d().settingsItem;
}

// Creates the item on the first call although the method is const; hasSettingsItem() asks without
// creating.
NavigationViewPageItem *NavigationView::settingsItem() const
{
    NavigationViewPrivate &d = const_cast<NavigationViewPrivate &>(orv_d());
    if (!d.settingsItem) {
        auto *self = const_cast<NavigationView *>(this);
        // Created before it is stored: its constructor must not find it in
        // the column's layout yet.
        auto *item = new NavigationViewPageItem(self, SegoeMDL2Font::IconSymbol(980), QStringLiteral("Settings"));
        // A child made after its parent was shown stays hidden until it is shown itself.
        item->show();
        d.settingsItem = item;
        // The new item joins the focus chain at its end; this moves the frame behind it, so the
        // column still comes before the page.
        if (d.frame)
            setTabOrder(item, d.frame);
        d.menuItems->updateLayout();
    }
    return d.settingsItem;
}

void NavigationView::clear()
{
    // The loop ends because deleting an item takes it off the list, by itemDestroyed() at the
    // latest. Reading the last entry afresh each time keeps this valid if a deletion removes
    // further items.
    while (!orv_d().items.isEmpty())
        delete orv_d().items.last();
}

const QList<NavigationViewItem *> &NavigationView::items() const
{
    return orv_d().items;
}

NavigationViewItem *NavigationView::itemByAction(QAction *action) const
{
    // Without this check, null would match the first item that has no default action.
    if (!action)
        return nullptr;
    for (NavigationViewItem *item : orv_d().items) {
        if (item->defaultAction() == action)
            return item;
    }
    return nullptr;
}

// Searches the listed items first, then the settings item. A null page finds nothing, so
// pageNavigated() with null leaves no item current.
NavigationViewPageItem *NavigationView::findItemByPage(QWidget *page) const
{
    if (!orv_d_ptr || !page)
        return nullptr;
    for (NavigationViewItem *item : orv_d().items) {
        auto *pageItem = qobject_cast<NavigationViewPageItem *>(item);
        if (pageItem && pageItem->page() == page)
            return pageItem;
    }
    if (orv_d().settingsItem && orv_d().settingsItem->page() == page)
        return orv_d().settingsItem;
    return nullptr;
}

NavigationViewItem *NavigationView::currentItem() const
{
    return orv_d_ptr ? orv_d().currentItem : nullptr;
}

// Only marks and repaints the two items concerned; it does not make the frame navigate. Null means
// no current item.
void NavigationView::setCurrentItem(NavigationViewItem *item)
{
    NavigationViewItem *old = orv_d().currentItem;
    if (old == item)
        return;
    orv_d().currentItem = item;
    if (old)
        old->update();
    if (item)
        item->update();
}

bool NavigationView::isPaneOpen() const
{
    return orv_d().paneOpen;
}

void NavigationView::setPaneOpen(bool open)
{
    NavigationViewPrivate &d = orv_d();
    if (d.paneOpen == open)
        return;
    // Read before this method opens its own update. Inside a caller's update the pane jumps
    // instead of sliding, which is what resizeEvent() gets when it changes the mode.
    const bool wasUpdating = isUpdating();
    beginUpdate();
    d.paneOpen = open;
    // A docked column is resized at once; only the floating ones slide.
    if (!wasUpdating && d.mode != Orvane::ExpandingFull)
        d.animateNextLayout = true;
    endUpdate();
}

Orvane::ExpandingMode NavigationView::expandingMode() const
{
    return orv_d().mode;
}

// Holds until the next resize, which chooses the mode from the width again. The pane's open state
// is left as it is.
void NavigationView::setExpandingMode(Orvane::ExpandingMode mode)
{
    if (orv_d().mode == mode)
        return;
    orv_d().mode = mode;
    updateLayout();
}

int NavigationView::compactModeThresholdWidth() const
{
    return orv_d().compactThreshold;
}

// Only stored; resizeEvent() reads it the next time the width changes.
void NavigationView::setCompactModeThresholdWidth(int width)
{
    orv_d().compactThreshold = width;
}

int NavigationView::expandedModeThresholdWidth() const
{
    return orv_d().expandedThreshold;
}

void NavigationView::setExpandedModeThresholdWidth(int width)
{
    orv_d().expandedThreshold = width;
}

int NavigationView::headerLength() const
{
    return orv_d().headerLength;
}

// Takes effect with the next updateLayout().
void NavigationView::setHeaderLength(int length)
{
    orv_d().headerLength = length;
}

int NavigationView::panelOpenLength() const
{
    return orv_d().openLength;
}

void NavigationView::setPanelOpenLength(int length)
{
    if (orv_d().openLength == length)
        return;
    beginUpdate();
    orv_d().openLength = length;
    endUpdate();
}

void NavigationView::beginUpdate()
{
    orv_d().menuItems->itemBar()->beginUpdate();
}

void NavigationView::endUpdate()
{
    orv_d().menuItems->itemBar()->endUpdate();
    if (!isUpdating())
        updateLayout();
}

bool NavigationView::isUpdating() const
{
    return orv_d().menuItems->itemBar()->isUpdating();
}

void NavigationView::updateLayout()
{
    if (isUpdating())
        return;
    NavigationViewPrivate &d = orv_d();
    const int W = width();
    const int H = height();
    const int C = orv_DPIScaled(CompactWidth, this);
    const int L = orv_DPIScaled(d.openLength, this);
    const int T = orv_DPIScaled(d.headerLength, this);

    const QSize back = d.backButton->sizeHint();
    d.backButton->setGeometry(QRect(QPoint(0, 0), back));
    const QSize menu = d.menuButton->sizeHint();
    // In minimal mode the two buttons sit side by side, otherwise one above the other, 3 pixels
    // apart.
    const QPoint menuPos = d.mode == Orvane::ExpandingMinimal ? QPoint(back.width() + 3, 0)
                                                              : QPoint(0, back.height() + 3);
    d.menuButton->setGeometry(QRect(menuPos, menu));

    // P becomes the column's rectangle, R the header's and F the frame's. In full mode with the
    // default lengths at scale 1, an open pane in a 1200 by 800 view gives P 320 wide, R at (320,
    // 0) sized 880 by 52, and F at (320, 52) sized 880 by 748.
    QRect P, R, F;
    switch (d.mode) {
    case Orvane::ExpandingFull:
        P = QRect(0, 0, d.paneOpen ? L : C, H);
        R = QRect(P.width(), 0, W - P.width(), T);
        F = QRect(P.width(), T, W - P.width(), H - T);
        break;
    // Header and frame start at the closed width even while the pane is open, so opening it covers
    // part of them instead of reflowing the page. At the defaults the open column reaches from 0
    // to 320 while the frame still starts at 48.
    case Orvane::ExpandingCompact:
        P = QRect(0, 0, d.paneOpen ? L : C, H);
        R = QRect(C, 0, W - C, T);
        F = QRect(C, T, W - C, H - T);
        break;
    // A closed pane keeps its full width and is parked just outside the view, at -320 by default,
    // so sliding changes its position and not its size.
    default:
        P = QRect(d.paneOpen ? 0 : -L, 0, L, H);
        R = QRect(0, 0, W, T);
        F = QRect(0, T, W, H - T);
        break;
    }

    // Laid out from the left; a right-to-left view mirrors every part, the
    // column then lying at the right and sliding in from there.
    d.backButton->setGeometry(orv_navigationVisualRect(this, d.backButton->geometry()));
    d.menuButton->setGeometry(orv_navigationVisualRect(this, d.menuButton->geometry()));
    P = orv_navigationVisualRect(this, P);
    R = orv_navigationVisualRect(this, R);
    F = orv_navigationVisualRect(this, F);

    // The slide starts from the column's present geometry, so reversing it halfway continues from
    // where the column stands.
    if (d.animateNextLayout) {
        d.menuAnimation->stop();
        d.animateNextLayout = false;
        d.menuAnimation->setDuration(250);
        d.menuAnimation->setEasingCurve(QEasingCurve::OutExpo);
        d.menuAnimation->setStartValue(d.menuItems->geometry());
        d.menuAnimation->setEndValue(P);
        d.menuAnimation->start();
    } else {
        // A layout that is not animated ends a running slide; otherwise its next step would
        // overwrite the geometry set here.
        d.menuAnimation->stop();
        d.menuItems->setGeometry(P);
    }
    d.menuItems->setBlendType(d.mode == Orvane::ExpandingFull ? MaterialWidget::BackgroundBlend
                                                               : MaterialWidget::InAppBlend);
    // The items' widths follow the pane.
    ScrollWidgetBar *bar = d.menuItems->itemBar();
    // This is the bar's own bracket. The view's endUpdate() would call updateLayout() again and
    // recurse.
    bar->beginUpdate();
    bar->endUpdate();
    d.header->setGeometry(R);
    if (d.frame)
        d.frame->setGeometry(F);
    // Stacking order: the column must lie above the header and frame it can overlap, and the
    // buttons above the column.
    d.menuItems->raise();
    d.backButton->raise();
    d.menuButton->raise();
}

// Null and items already listed are ignored. A page item's page is hidden and made a child of the
// frame.
void NavigationView::addItem(NavigationViewItem *item)
{
    NavigationViewPrivate &d = orv_d();
    if (!item || d.items.contains(item))
        return;
    d.items.append(item);
    connect(item, &QObject::destroyed, this, &NavigationView::itemDestroyed);
    d.menuItems->itemBar()->addWidget(item);
    if (auto *pageItem = qobject_cast<NavigationViewPageItem *>(item)) {
        if (QWidget *page = pageItem->page()) {
            page->hide();
            page->setParent(d.frame);
        }
    }
}

// Serves both an item being destroyed and one that lives on. A surviving item ends up without a
// parent, so the caller owns it, as actionEvent() does when it deletes the item afterwards. A
// repeated call for the same item stops at the list check.
void NavigationView::removeItem(NavigationViewItem *item)
{
    if (!orv_d_ptr)
        return;
    NavigationViewPrivate &d = orv_d();
    if (item == d.currentItem)
        d.currentItem = nullptr;
    // The settings item is not in the list but may be deleted all the same.
    if (item == d.settingsItem) {
        d.settingsItem = nullptr;
        if (d.menuItems)
            d.menuItems->updateLayout();
        return;
    }
    if (d.items.removeAll(item) == 0)
        return;
    d.menuItems->itemBar()->removeWidget(item);
    // The item is partly taken apart here, so its page and parent are left alone.
    if (item->isDestroying())
        return;
    if (auto *pageItem = qobject_cast<NavigationViewPageItem *>(item)) {
        const QPointer<QWidget> page = pageItem->page();
        if (page) {
            // The frame announces the page it shows instead; its receivers
            // may delete the item, this view or its window.
            const QPointer<NavigationView> self(this);
            const QPointer<NavigationViewItem> guard(item);
            if (d.frame)
                d.frame->removePage(page);
            if (!self || !guard)
                return;
            // If the page survived the frame's removal, it is detached too and the view will no
            // longer delete it.
            if (page)
                page->setParent(nullptr);
        }
    }
    item->setParent(nullptr);
    disconnect(item, &QObject::destroyed, this, &NavigationView::itemDestroyed);
}

bool NavigationView::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // A direction change alters no size, so no resize event would bring the mirrored layout.
    if (event->type() == QEvent::LayoutDirectionChange && orv_d_ptr) {
        updateLayout();
        orv_d().menuItems->updateLayout();
    }
    return result;
}

// QWidget passes this call up through the parents, so with nested views the innermost one holding
// the focus answers first. Returning true tells Qt the focus has been dealt with.
bool NavigationView::focusNextPrevChild(bool next)
{
    if (orv_d_ptr && tabOn(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

// Builds the list afresh on each call, in visiting order: back button, menu button, column items,
// settings item, then the frame's contents. Hidden or disabled parts therefore drop out without
// bookkeeping.
QList<QWidget *> NavigationView::tabStops() const
{
    const NavigationViewPrivate &d = orv_d();
    QList<QWidget *> stops;
    const auto add = [&](QWidget *w) {
        if (w && takesTab(w, this))
            stops.append(w);
    };
    add(d.backButton);
    add(d.menuButton);
    // The column counts while it is in sight: a narrow view's closed pane
    // lies beside the view.
    if (d.menuItems && d.menuItems->isVisibleTo(this) && (d.mode != Orvane::ExpandingMinimal || d.paneOpen)) {
        stops += static_cast<NavigationViewMenuItemBar *>(d.menuItems->itemBar())->stops();
        add(d.settingsItem);
    }
    // The frame and the page it shows, in their own focus-chain order.
    if (QWidget *frame = d.frame; frame && frame->isVisibleTo(this)) {
        QWidget *top = window();
        QWidget *w = frame;
        // The focus chain is a ring through the whole window, so the walk filters for widgets
        // inside the frame and ends on coming back to it. The frame itself is not counted, as it
        // is not its own ancestor.
        do {
            if (frame->isAncestorOf(w) && w->window() == top && takesTab(w, this))
                stops.append(w);
            w = w->nextInFocusChain();
        } while (w && w != frame);
    }
    return stops;
}

// Finds the stop after or before a widget, or null when one full round of the chain gives none.
// The filter passes no view to leave; tabOn() passes itself, which skips its own parts and lets
// widgets beside it inside an outer view count singly.
QWidget *NavigationView::stopBeside(QWidget *from, bool next, const NavigationView *leaving)
{
    // The window's focus chain from where the walk stands, each view in it
    // one stop at its own place: entered at its first (or last) stop, its
    // parts wherever the chain holds them passed over.
    if (!from)
        return nullptr;
    QWidget *top = from->window();
    const auto step = [next](QWidget *w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
    for (QWidget *w = step(from); w && w != from; w = step(w)) {
        if (w->window() != top || (leaving && leaving->isAncestorOf(w)))
            continue;
        // Parts of another view are passed over here, since the view is entered through its own
        // place in the chain.
        if (holdingView(w, leaving))
            continue;
        if (auto *view = qobject_cast<NavigationView *>(w); view && view != leaving && view->orv_d_ptr) {
            if (!view->isVisible())
                continue;
            // A visible view without stops is passed over as a whole.
            const QList<QWidget *> stops = view->tabStops();
            if (!stops.isEmpty())
                return next ? stops.first() : stops.last();
            continue;
        }
        if (w->isVisible() && takesTab(w, top))
            return w;
    }
    return nullptr;
}

// A stop inside the item bar is handed to the bar; both tabOn() and the event filter come through
// here.
void NavigationView::focusStop(QWidget *stop, Qt::FocusReason reason)
{
    auto *bar = static_cast<NavigationViewMenuItemBar *>(orv_d().menuItems->itemBar());
    if (bar->isAncestorOf(stop))
        bar->focusStop(stop, reason);
    else
        stop->setFocus(reason);
}

// Returns false, leaving the move to QWidget, if the focus is outside this view or no target
// exists anywhere.
bool NavigationView::tabOn(bool next)
{
    NavigationViewPrivate &d = orv_d();
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus) || !d.menuItems)
        return false;
    const QList<QWidget *> stops = tabStops();
    QWidget *to = nullptr;
    const int at = int(stops.indexOf(focus));
    if (at >= 0) {
        // Stepping past either end leaves the target null. With five stops and the focus on index
        // 4, Tab gives 5, which is out of range, so the search goes on outside the view.
        const int k = at + (next ? 1 : -1);
        if (k >= 0 && k < stops.size())
            to = stops.at(k);
    } else {
        // The focus is on something Tab does not stop at (a part clicked,
        // one just hidden): on to the view's next stop along the chain, up
        // to the view's own place in it.
        const auto step = [next](QWidget *w) { return next ? w->nextInFocusChain() : w->previousInFocusChain(); };
        for (QWidget *w = step(focus); !to && w && w != focus && w != this; w = step(w)) {
            if (isAncestorOf(w) && stops.contains(w))
                to = w;
        }
    }
    // Past the view's ends, on to what comes after (or before) the view as
    // a whole; a view alone in its window runs round.
    if (!to)
        to = stopBeside(this, next, this);
    if (!to && !stops.isEmpty())
        to = next ? stops.first() : stops.last();
    if (!to)
        return false;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    if (isAncestorOf(to))
        focusStop(to, reason);
    else if (auto *view = holdingView(to, nullptr))
        view->focusStop(to, reason);
    else
        to->setFocus(reason);
    return true;
}

// At the default thresholds and scale 1, 1080 and wider is full, 640 to 1079 compact, and below
// 640 minimal.
void NavigationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    NavigationViewPrivate &d = orv_d();
    const int width = event->size().width();
    Orvane::ExpandingMode mode = Orvane::ExpandingCompact;
    if (width >= orv_DPIScaled(d.expandedThreshold, this))
        mode = Orvane::ExpandingFull;
    else if (width < orv_DPIScaled(d.compactThreshold, this))
        mode = Orvane::ExpandingMinimal;
    if (mode != d.mode) {
        // The bracket holds the layout back until both open state and mode are set, and keeps
        // setPaneOpen() from animating. Going from 1200 to 800 closes an open pane, going back
        // opens it, and a change between compact and minimal keeps its state.
        beginUpdate();
        if (d.mode == Orvane::ExpandingFull && d.paneOpen)
            setPaneOpen(false);
        else if (mode == Orvane::ExpandingFull)
            setPaneOpen(true);
        d.mode = mode;
        endUpdate();
    } else {
        updateLayout();
    }
}

void NavigationView::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        // An action that already has an item gets no second one.
        if (itemByAction(action))
            return;
        NavigationViewItem *item = action->isSeparator() ? new NavigationViewItemSeparator(this)
                                                         : new NavigationViewItem(this);
        item->setDefaultAction(action);
        addItem(item);
        break;
    }
    case QEvent::ActionRemoved:
        if (NavigationViewItem *item = itemByAction(action)) {
            // Taken out first, so that the deletion finds the item already off the list.
            removeItem(item);
            delete item;
        }
        break;
    case QEvent::ActionChanged:
        if (NavigationViewItem *item = itemByAction(action))
            item->actionChanged();
        break;
    default:
        break;
    }
}

// The frame's history comes first; the pane is closed only when there is nothing to go back to.
void NavigationView::backButtonClicked()
{
    NavigationFrame *frame = orv_d().frame;
    if (frame && frame->canBack())
        frame->back();
    else if (isPaneOpen())
        setPaneOpen(false);
}

void NavigationView::openButtonClicked()
{
    setPaneOpen(!isPaneOpen());
}

void NavigationView::menuAnimationFinished()
{
    // The items were laid out for the column's width as the slide began; a
    // right-to-left column aligns them to its right edge, which moved.
    ScrollWidgetBar *bar = orv_d().menuItems->itemBar();
    bar->beginUpdate();
    bar->endUpdate();
}

void NavigationView::itemDestroyed(QObject *object)
{
    if (!orv_d_ptr)
        return;
    // Items leave in their own destructor; this catches nothing else but
    // is compared by address only, as the object is no longer an item.
    const void *address = object;
    orv_d().items.removeIf([address](NavigationViewItem *item) { return static_cast<const void *>(item) == address; });
}

// A page that belongs to no item clears the current item. The menu button and header are repainted
// even when the current item stays the same and setCurrentItem() returns early.
void NavigationView::pageNavigated(QWidget *page)
{
    setCurrentItem(findItemByPage(page));
    orv_d().menuButton->update();
    orv_d().header->update();
}
