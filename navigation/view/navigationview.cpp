#include "navigationview.h"

#include "dpihelpers.h"
#include "navigationhelpers_p.h"

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtWidgets/QApplication>

namespace {

constexpr int CompactWidth = 48;

} // namespace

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
    bool animateNextLayout = false;
    NavigationViewItem *currentItem = nullptr;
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
    if (frame)
        frame->setParent(this);
    else
        frame = new NavigationFrame(this);
    d.frame = frame;
    connect(frame, &NavigationFrame::navigated, this, &NavigationView::pageNavigated);
    d.menuAnimation = new QPropertyAnimation(d.menuItems, "geometry");
    connect(d.menuAnimation, &QAbstractAnimation::finished, this, &NavigationView::menuAnimationFinished);
}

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
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

bool NavigationView::hasSettingsItem() const
{
    return orv_d_ptr && orv_d().settingsItem;
}

NavigationViewPageItem *NavigationView::settingsItem() const
{
    NavigationViewPrivate &d = const_cast<NavigationViewPrivate &>(orv_d());
    if (!d.settingsItem) {
        auto *self = const_cast<NavigationView *>(this);
        // Created before it is stored: its constructor must not find it in
        // the column's layout yet.
        auto *item = new NavigationViewPageItem(self, SegoeMDL2Font::IconSymbol(980), QStringLiteral("Settings"));
        item->show();
        d.settingsItem = item;
        if (d.frame)
            setTabOrder(item, d.frame);
        d.menuItems->updateLayout();
    }
    return d.settingsItem;
}

void NavigationView::clear()
{
    while (!orv_d().items.isEmpty())
        delete orv_d().items.last();
}

const QList<NavigationViewItem *> &NavigationView::items() const
{
    return orv_d().items;
}

NavigationViewItem *NavigationView::itemByAction(QAction *action) const
{
    if (!action)
        return nullptr;
    for (NavigationViewItem *item : orv_d().items) {
        if (item->defaultAction() == action)
            return item;
    }
    return nullptr;
}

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
    const QPoint menuPos = d.mode == Orvane::ExpandingMinimal ? QPoint(back.width() + 3, 0)
                                                              : QPoint(0, back.height() + 3);
    d.menuButton->setGeometry(QRect(menuPos, menu));

    QRect P, R, F;
    switch (d.mode) {
    case Orvane::ExpandingFull:
        P = QRect(0, 0, d.paneOpen ? L : C, H);
        R = QRect(P.width(), 0, W - P.width(), T);
        F = QRect(P.width(), T, W - P.width(), H - T);
        break;
    case Orvane::ExpandingCompact:
        P = QRect(0, 0, d.paneOpen ? L : C, H);
        R = QRect(C, 0, W - C, T);
        F = QRect(C, T, W - C, H - T);
        break;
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

    if (d.animateNextLayout) {
        d.menuAnimation->stop();
        d.animateNextLayout = false;
        d.menuAnimation->setDuration(250);
        d.menuAnimation->setEasingCurve(QEasingCurve::OutExpo);
        d.menuAnimation->setStartValue(d.menuItems->geometry());
        d.menuAnimation->setEndValue(P);
        d.menuAnimation->start();
    } else {
        d.menuAnimation->stop();
        d.menuItems->setGeometry(P);
    }
    d.menuItems->setBlendType(d.mode == Orvane::ExpandingFull ? MaterialWidget::BackgroundBlend
                                                               : MaterialWidget::InAppBlend);
    // The items' widths follow the pane.
    ScrollWidgetBar *bar = d.menuItems->itemBar();
    bar->beginUpdate();
    bar->endUpdate();
    d.header->setGeometry(R);
    if (d.frame)
        d.frame->setGeometry(F);
    d.menuItems->raise();
    d.backButton->raise();
    d.menuButton->raise();
}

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
    if (event->type() == QEvent::LayoutDirectionChange && orv_d_ptr) {
        updateLayout();
        orv_d().menuItems->updateLayout();
    }
    return result;
}

bool NavigationView::focusNextPrevChild(bool next)
{
    if (orv_d_ptr && tabOn(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

bool NavigationView::tabOn(bool next)
{
    NavigationViewPrivate &d = orv_d();
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus) || !d.menuItems)
        return false;
    const auto takesKeyboard = [this](QWidget *w) {
        return w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
    };
    auto *bar = static_cast<NavigationViewMenuItemBar *>(d.menuItems->itemBar());
    // The column is entered while it is in sight (a narrow view's closed
    // pane lies beside the view); the focus left in it walks on from there.
    const bool column = d.menuItems->isVisible() && (d.mode != Orvane::ExpandingMinimal || d.paneOpen);
    QWidget *settings = column && d.settingsItem && takesKeyboard(d.settingsItem) ? d.settingsItem : nullptr;
    QWidget *page = d.frame ? d.frame->page() : nullptr;
    QWidget *pageStop = page && page->isVisible() ? orv_navigationFirstTabStop(page) : nullptr;

    // The parts in Tab order; the page only as a whole, whose own walk
    // stays Qt's: it is entered at its first stop and left from there.
    enum Part { Back, Menu, Column, Settings, Page, Parts };
    int from = -1;
    if (focus == d.backButton)
        from = Back;
    else if (focus == d.menuButton)
        from = Menu;
    else if (bar->isAncestorOf(focus))
        from = bar->neighbourStop(next) ? -1 : Column;
    else if (d.settingsItem && focus == d.settingsItem)
        from = Settings;
    else if (!next && focus == pageStop)
        from = Page;
    if (from < 0)
        return false;
    const auto entry = [&](int part) -> QWidget * {
        switch (part) {
        case Back: return takesKeyboard(d.backButton) ? d.backButton : nullptr;
        case Menu: return takesKeyboard(d.menuButton) ? d.menuButton : nullptr;
        case Column:
            // The strip itself is a stop before its items.
            if (!column)
                return nullptr;
            return next && takesKeyboard(bar) ? bar : bar->edgeStop(!next);
        case Settings: return settings;
        default: return next ? pageStop : nullptr;
        }
    };
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    for (int part = from + (next ? 1 : -1); part >= 0 && part < Parts; part += next ? 1 : -1) {
        QWidget *to = entry(part);
        if (!to)
            continue;
        if (part == Column && to != bar)
            bar->focusStop(to, reason);
        else
            to->setFocus(reason);
        return true;
    }
    return false;
}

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

void NavigationView::pageNavigated(QWidget *page)
{
    setCurrentItem(findItemByPage(page));
    orv_d().menuButton->update();
    orv_d().header->update();
}
