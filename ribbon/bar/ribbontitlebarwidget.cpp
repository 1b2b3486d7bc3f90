/*
 * Lays out and paints the ribbon's title row: widgets at both ends, a search bar, the window's
 * caption and the headers of contextual tab runs. updateLayout() is the central pass; it rebuilds
 * the runs from the tab strip, activates the row's layout and then hides end widgets that would
 * cover the headers. Runs are thrown away and made anew on each rebuild, so pointers to them must
 * not be kept across a layout. The caption is cached behind a dirty flag, which window and parent
 * changes set and the next paint clears. Drawing is left to the style, which receives filled-in
 * options.
 */
#include "ribbontitlebarwidget_p.h"

#include "toggleswitch.h"

#include "ribbonbar_p.h"
#include "ribbonclickfocus_p.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"

#include "commonstyle.h"
#include "ribboncontextualtaboption.h"
#include "titlebarstyleoption.h"
#include "windowtitlebar.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <climits>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyleOptionTitleBar>

// ---------------------------------------------------------------------------
// RibbonTitleBarButton

RibbonTitleBarButton::RibbonTitleBarButton(RibbonTitleBarWidget *title)
    : QToolButton(nullptr)
    , m_title(title)
{
}

RibbonTitleBarButton::~RibbonTitleBarButton() = default;

// An icon-only button is a square of the title height. Text adds its own width plus a quarter of
// the height: at height 32, text 40 wide gives 40 + 32 + 8 = 80. When no title bar hosts the row,
// the button's current height stands in.
QSize RibbonTitleBarButton::sizeHint() const
{
    WindowTitleBar *host = m_title != nullptr ? m_title->hostTitleBar() : nullptr;
    const int h = host != nullptr ? host->titleHeight() : height();
    QAction *action = defaultAction();
    if (action == nullptr || action->text().isEmpty())
        return QSize(h, h);
    return QSize(fontMetrics().boundingRect(action->text()).width() + h + h / 4, h);
}

QSize RibbonTitleBarButton::minimumSizeHint() const
{
    // With the minimum equal to the hint, the layout is given no smaller size to shrink the button
    // to.
    return sizeHint();
}

void RibbonTitleBarButton::mousePressEvent(QMouseEvent *event)
{
    QToolButton::mousePressEvent(event);
}

void RibbonTitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTitleBar option;
    option.initFrom(this);
    // The style sees the button as a title bar whose one sub-control is the shade button. Icon and
    // text stay empty when there is no default action.
    option.subControls = QStyle::SC_TitleBarShadeButton;
    option.activeSubControls = QStyle::SC_TitleBarShadeButton;
    option.titleBarFlags = Qt::WindowShadeButtonHint;
    if (QAction *action = defaultAction()) {
        option.icon = action->icon();
        option.text = action->text();
    }
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTitleBarButton), &option, &painter,
                         this);
}

// ---------------------------------------------------------------------------
// RibbonTitleBarWidget

RibbonTitleBarWidget::RibbonTitleBarWidget(RibbonBar *ribbonBar)
    : QWidget(RibbonBarPrivate::get(ribbonBar)->ribbonBarView())
    , m_ribbonBar(ribbonBar)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MouseTracking);
    // Qt does not erase the row before painting, so what lies behind it shows wherever
    // paintEvent() draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    watchWindow();
    if (RibbonTabBar *tabBar = RibbonBarPrivate::get(ribbonBar)->tabBar()) {
        m_watchedScrollView = tabBar->scrollView();
        if (m_watchedScrollView != nullptr)
            m_watchedScrollView->installEventFilter(this);
    }
    m_searchBar = new RibbonSearchBar(ribbonBar);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(1);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_firstSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_captionSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_searchSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The order of the items matters: insertLeftWidget() places widgets before the first spacer,
    // addRightWidget() appends them after the search spacer. The first spacer is kept as wide as
    // the contextual headers need, and the caption spacer takes up free width next to it.
    m_layout->addItem(m_firstSpacer);
    m_layout->addItem(m_captionSpacer);
    m_layout->addWidget(m_searchBar, 0);
    m_layout->addItem(m_searchSpacer);
    setSearchBarAppearance(RibbonBar::SearchBarHidden);
}

RibbonTitleBarWidget::~RibbonTitleBarWidget()
{
    // The filters come off before the row goes, as the watched objects may live on.
    if (m_watchedWindow != nullptr)
        m_watchedWindow->removeEventFilter(this);
    if (m_watchedScrollView != nullptr)
        m_watchedScrollView->removeEventFilter(this);
    // Runs are not QObjects and have no parent to delete them, so the row must do it.
    clearContextualTabs();
}

void RibbonTitleBarWidget::watchWindow()
{
    // The bar may be built before its window, or parentless and installed
    // later: the caption follows whichever window holds it now, and is read
    // afresh since no title change will tell of a title set before.
    QWidget *window = watchedWindow();
    // The filter moves only when the window is a different one, so repeated calls are harmless.
    // The caption is marked for reading in either case.
    if (m_watchedWindow != window) {
        if (m_watchedWindow != nullptr)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window;
        window->installEventFilter(this);
    }
    m_captionDirty = true;
    update();
}

// Looks no further than the bar's direct parent. A bar placed in a plain child widget, or one
// without a parent, is watched itself, so the result is not null.
QWidget *RibbonTitleBarWidget::watchedWindow() const
{
    QWidget *parent = m_ribbonBar->parentWidget();
    if (parent != nullptr && parent->isWindow())
        return parent;
    return m_ribbonBar;
}

void RibbonTitleBarWidget::insertLeftWidget(QWidget *widget, int stretch)
{
    if (widget == nullptr)
        return;
    // Inserting right in front of the spacer keeps the order of the calls: adding A and then B
    // gives A, B, spacer.
    m_layout->insertWidget(m_layout->indexOf(m_firstSpacer), widget, stretch);
    updateLayout();
}

void RibbonTitleBarWidget::addRightWidget(QWidget *widget, int stretch)
{
    if (widget == nullptr)
        return;
    m_layout->addWidget(widget, stretch);
    updateLayout();
}

void RibbonTitleBarWidget::removeWidget(QWidget *widget)
{
    if (widget == nullptr)
        return;
    // The layout merely lets go of the widget. It is neither deleted nor hidden and stays a child
    // of the row until the caller moves it.
    m_layout->removeWidget(widget);
    updateLayout();
}

QAction *RibbonTitleBarWidget::addTitleButton(const QIcon &icon, const QString &text)
{
    // The text goes to the tooltip while the action's own text stays empty, so sizeHint() makes
    // the button square. The action has no parent, and removeTitleButton() does not delete it: its
    // lifetime rests with the caller.
    auto *action = new QAction(icon, QString(), nullptr);
    action->setToolTip(text);
    auto *button = new RibbonTitleBarButton(this);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The button can be reached with the Tab key, but a click on it does not take the focus away
    // from where the user was working.
    button->setFocusPolicy(Qt::TabFocus);
    button->setDefaultAction(action);
    m_layout->addWidget(button);
    updateLayout();
    return action;
}

void RibbonTitleBarWidget::removeTitleButton(QAction *action)
{
    for (int i = 0; i < m_layout->count(); ++i) {
        auto *button = qobject_cast<QToolButton *>(m_layout->itemAt(i)->widget());
        if (button != nullptr && button->defaultAction() == action) {
            // takeAt() hands over the layout item, which does not own its widget, so both are
            // deleted. The indices have shifted after that, hence the immediate return.
            delete m_layout->takeAt(i);
            delete button;
            return;
        }
    }
}

void RibbonTitleBarWidget::setSearchBarAppearance(RibbonBar::SearchBarAppearance appearance)
{
    if (m_appearance == appearance)
        return;
    m_appearance = appearance;
    switch (appearance) {
    case RibbonBar::SearchBarCentral:
        // An expanding spacer behind the search bar shares the spare width with the caption spacer
        // in front of it, which keeps the bar away from the end. In the other modes this spacer
        // gives up its claim and the caption spacer takes the room.
        m_searchSpacer->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
        if (m_searchBar != nullptr) {
            m_searchBar->setCompact(false);
            m_searchBar->setVisible(true);
        }
        break;
    case RibbonBar::SearchBarCompact:
        m_searchSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        if (m_searchBar != nullptr) {
            m_searchBar->setCompact(true);
            m_searchBar->setVisible(true);
        }
        break;
    case RibbonBar::SearchBarHidden:
        m_searchSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        if (m_searchBar != nullptr)
            m_searchBar->setVisible(false);
        break;
    }
    // A layout does not notice changeSize() on a spacer by itself; without this it would go on
    // using its cached sizes.
    m_layout->invalidate();
}

// The steps build on each other: squeezed-out widgets return first so that they are measured
// again, the runs set the first spacer's width, activation applies it, and only then can overlaps
// be judged from real geometry.
void RibbonTitleBarWidget::updateLayout()
{
    // An icon-only system button reserves its width plus 6 at the start of the row, so a button 40
    // wide gives a margin of 46. Otherwise the margin is 6.
    int left = 6;
    RibbonSystemButton *button = m_ribbonBar->systemButton();
    if (button != nullptr && button->toolButtonStyle() == Qt::ToolButtonIconOnly)
        left = button->width() + 6;
    m_layout->setContentsMargins(left, 0, 0, 0);
    for (int i = 0; i < m_layout->count(); ++i) {
        // Size hints may depend on the title bar's height, as those of the title buttons do, so
        // the layout must drop the ones it has cached.
        if (QWidget *widget = m_layout->itemAt(i)->widget())
            widget->updateGeometry();
    }
    // Right-hand widgets squeezed out before get another chance.
    for (const QPointer<QWidget> &widget : std::as_const(m_squeezedOut)) {
        // The widget may have been deleted since it was hidden; the QPointer is null then.
        if (widget == nullptr)
            continue;
        auto *toggle = qobject_cast<ToggleSwitch *>(widget);
        // A toggle switch whose action has been made invisible in the meantime must stay hidden.
        if (toggle == nullptr || toggle->defaultAction() == nullptr || toggle->defaultAction()->isVisible())
            widget->setVisible(true);
    }
    m_squeezedOut.clear();
    updateContextualTabs();
    m_layout->activate();
    squeezeOutCoveringWidgets();
    update();
}

void RibbonTitleBarWidget::squeezeOutCoveringWidgets()
{
    // On a narrow window the widgets at the end of the row would lie over the
    // contextual titles; the titles name pages and win.
    if (m_contextualTabs.isEmpty())
        return;
    // The extremes make the first run set both edges. The span then runs from the first header to
    // the last, including any gap between them.
    int left = INT_MAX;
    int right = INT_MIN;
    for (ContextualTab *run : std::as_const(m_contextualTabs)) {
        const QRect r = run->rect();
        left = qMin(left, r.left());
        right = qMax(right, r.right());
    }
    // Widgets in front of the caption spacer are not candidates and stay visible.
    const int start = m_layout->indexOf(m_captionSpacer);
    bool hidden = false;
    for (int i = start + 1; i < m_layout->count(); ++i) {
        QWidget *widget = m_layout->itemAt(i)->widget();
        if (widget == nullptr || widget->isHidden() || widget == m_searchBar)
            continue;
        const QRect g = widget->geometry();
        // Both edges count as overlap: with headers spanning 200 to 400, a widget from 390 to 450
        // is hidden and one starting at 401 stays.
        if (g.right() >= left && g.left() <= right) {
            widget->setVisible(false);
            // Remembered so that the next updateLayout() can show it again if there is room.
            m_squeezedOut.append(widget);
            hidden = true;
        }
    }
    // The widgets that remain move into the space just freed.
    if (hidden)
        m_layout->activate();
}

void RibbonTitleBarWidget::clearContextualTabs()
{
    // Every tab forgets its run first, also the tabs a rebuild skips.
    if (m_ribbonBar != nullptr) {
        if (RibbonTabBar *tabBar = RibbonBarPrivate::get(m_ribbonBar)->tabBar()) {
            for (int i = 0; i < tabBar->count(); ++i) {
                if (RibbonTab *tab = tabBar->ribbonTabAt(i))
                    tab->setContextualTab(nullptr);
            }
        }
    }
    qDeleteAll(m_contextualTabs);
    m_contextualTabs.clear();
}

// Walks the tabs in order and joins neighbours with the same non-empty group name into one run.
// For tabs A and B in group g, a plain tab, then C in g, the runs are A to B and C alone.
void RibbonTitleBarWidget::updateContextualTabs()
{
    clearContextualTabs();
    RibbonTabBar *tabBar = RibbonBarPrivate::get(m_ribbonBar)->tabBar();
    if (m_ribbonBar->isContextualTabsVisible() && tabBar != nullptr) {
        ContextualTab *current = nullptr;
        for (int i = 0; i < tabBar->count(); ++i) {
            RibbonTab *tab = tabBar->ribbonTabAt(i);
            // A hidden tab is passed over without ending the run, so the visible tabs on either
            // side of it can still join.
            if (tab == nullptr || !tabBar->isTabVisible(i))
                continue;
            const QString title = ContextualTab::tabContextTitle(tab);
            if (title.isEmpty()) {
                // A visible tab without a context title separates runs, even when the same group
                // goes on behind it.
                current = nullptr;
                continue;
            }
            const QString group = ContextualTab::tabContextGroupName(tab);
            // Tabs with an empty group name are not merged, not even with each other; each starts
            // a run of its own.
            if (current != nullptr && !current->contextGroupName().isEmpty() && group == current->contextGroupName()) {
                current->lastTab = tab;
            } else {
                current = new ContextualTab(m_ribbonBar, tab);
                m_contextualTabs.append(current);
            }
            current->link(tab);
        }
    }
    QRect united;
    for (ContextualTab *run : std::as_const(m_contextualTabs))
        united = united.united(run->rect());
    // The spacer reaches from the widgets at the start of the row past the
    // captions, whose far end lies on the left in a mirrored row.
    const QRect spacer = m_firstSpacer->geometry();
    int width = 0;
    // Measured from the spacer's near edge to the far edge of the headers: a spacer starting at
    // 100 and headers ending at 399 give 400 - 100 = 300. Headers that end before the spacer give
    // 0 rather than a negative width.
    if (!m_contextualTabs.isEmpty())
        width = qMax(0, isRightToLeft() ? spacer.right() + 1 - united.left() : united.right() + 1 - spacer.left());
    // Preferred instead of Expanding, so that surplus width goes to the caption spacer and not to
    // this one.
    m_firstSpacer->changeSize(width, 0, QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// Returns a title bar only while it actually holds this row; callers must expect null, for
// instance when the row sits inside the ribbon bar.
WindowTitleBar *RibbonTitleBarWidget::hostTitleBar() const
{
    WindowTitleBar *titleBar = RibbonBarPrivate::get(m_ribbonBar)->findTitleBar();
    return titleBar != nullptr && titleBar->widget() == this ? titleBar : nullptr;
}

// The least height at which nothing visible in the row is cut off. Title buttons are measured by
// icon and font, not by sizeHint(): that hint repeats the title height, and the row could then
// never become lower again.
int RibbonTitleBarWidget::contentHeight() const
{
    // The window's title and the contextual captions: a line each.
    int height = qMax(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"), this).height(),
                      fontMetrics().height());
    const QWidget *quickAccessBar = m_ribbonBar != nullptr ? m_ribbonBar->quickAccessBar() : nullptr;
    for (int i = 0; i < m_layout->count(); ++i) {
        const QWidget *widget = m_layout->itemAt(i)->widget();
        if (widget == nullptr || widget->isHidden())
            continue;
        if (widget == quickAccessBar) {
            // The bar's own margins give way in a low row, its buttons and
            // widgets do not.
            const QList<QWidget *> items = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (const QWidget *item : items) {
                // Children that are windows, such as popups, take no room in the row.
                if (!item->isHidden() && !item->isWindow())
                    height = qMax(height, item->sizeHint().height());
            }
        } else if (const auto *button = dynamic_cast<const RibbonTitleBarButton *>(widget)) {
            // A title button takes the row's height; it needs room for its
            // icon and its text.
            height = qMax(height, button->iconSize().height());
            if (button->defaultAction() != nullptr && !button->defaultAction()->text().isEmpty())
                height = qMax(height, button->fontMetrics().height());
        } else {
            height = qMax(height, widget->minimumSizeHint().height());
        }
    }
    return height;
}

QSize RibbonTitleBarWidget::minimumSizeHint() const
{
    // The width comes from the layout, while the height is replaced by what the contents need.
    return QSize(QWidget::minimumSizeHint().width(), contentHeight());
}

// Spans the headers horizontally but the whole row vertically. Painting is clipped to it and
// clicks are tested against it; without runs it is a null rectangle.
QRect RibbonTitleBarWidget::contextualTabsRect() const
{
    QRect r;
    for (ContextualTab *run : m_contextualTabs)
        r |= run->rect();
    return r.isNull() ? QRect() : QRect(r.left(), 0, r.width(), height());
}

void RibbonTitleBarWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

void RibbonTitleBarWidget::refreshCaption()
{
    m_captionDirty = false;
    m_caption.clear();
    // Inside the ribbon bar itself the row shows no caption, so it stays empty.
    if (parentWidget() == m_ribbonBar)
        return;
    QWidget *w = m_ribbonBar->parentWidget();
    if (w == nullptr)
        return;
    // The host is the bar's parent or, failing that, its grandparent, if that is a window or a
    // QMainWindow. With neither, the caption stays empty.
    QWidget *host = nullptr;
    if (w->isWindow() || qobject_cast<QMainWindow *>(w) != nullptr)
        host = w;
    else if (QWidget *p = w->parentWidget(); p != nullptr && (p->isWindow() || qobject_cast<QMainWindow *>(p) != nullptr))
        host = p;
    if (host == nullptr)
        return;
    if (host->windowHandle() != nullptr) {
        m_caption = host->windowHandle()->title();
    } else {
        // Not created yet: the title as the window will show it.
        m_caption = host->windowTitle();
        // Qt's placeholder for the modified mark is resolved by hand: "Report[*]" becomes
        // "Report*" when modified and "Report" otherwise.
        m_caption.replace(QStringLiteral("[*]"), host->isWindowModified() ? QStringLiteral("*") : QString());
    }
}

void RibbonTitleBarWidget::initTitleBarOption(TitleBarStyleOption *option) const
{
    option->initFrom(this);
    option->text = m_caption;
    // The title takes the widest stretch between the widgets at both ends
    // of the row that no contextual caption stands in, on whichever side of
    // the captions it lies (the right in a mirrored row).
    const QRect free = m_firstSpacer->geometry() | m_captionSpacer->geometry();
    // Each pair holds the first and last free pixel, both inclusive. The list starts with the
    // whole room of the two spacers, clamped to the row, and every run cuts its piece out.
    QList<QPair<int, int>> stretches = { { qMax(free.left(), 0), qMin(free.right(), width() - 1) } };
    // With the row's spacing of 1, the title keeps 6 pixels away from a header.
    const int gap = m_layout->spacing() + 5;
    for (ContextualTab *run : m_contextualTabs) {
        const QRect r = run->rect();
        QList<QPair<int, int>> left;
        for (const auto &stretch : std::as_const(stretches)) {
            if (r.right() + gap < stretch.first || r.left() - gap > stretch.second) {
                left.append(stretch);
                continue;
            }
            // A run inside a stretch splits it in two. From 100 to 899 with a header at 300 to 499
            // and a gap of 6, there remain 100 to 293 and 506 to 899; the second, 394 wide, then
            // gets the title.
            if (r.left() - gap > stretch.first)
                left.append({ stretch.first, r.left() - gap - 1 });
            if (r.right() + gap < stretch.second)
                left.append({ r.right() + gap + 1, stretch.second });
        }
        stretches = left;
    }
    QRect caption(0, 0, 0, height());
    for (const auto &stretch : std::as_const(stretches)) {
        // On equal widths the earlier stretch wins. If no room is left, the caption keeps zero
        // width.
        if (stretch.second + 1 - stretch.first > caption.width())
            caption = QRect(stretch.first, 0, stretch.second + 1 - stretch.first, height());
    }
    option->captionRect = caption;
    option->backstageVisible = m_ribbonBar->isBackstageVisible();
    option->captionAlignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    option->titleBarRect = contextualTabsRect();
    option->captionFont = QApplication::font("QMdiSubWindowTitleBar");
}

bool RibbonTitleBarWidget::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && m_ribbonBar != nullptr) {
        // A widget of the row changed its size, or the caption holding the
        // row its height: the bar lays the row out again at its new height.
        RibbonBarPrivate *bar = RibbonBarPrivate::get(m_ribbonBar);
        // Comparing heights first keeps layout requests that leave the row's height as it was from
        // scheduling another pass of the bar.
        if (bar->m_titleRowHeight != -1 && bar->titleRowHeight() != bar->m_titleRowHeight)
            bar->scheduleLayout();
    }
    if (event->type() == QEvent::Resize)
        updateLayout();
    else if (event->type() == QEvent::ParentChange)
        m_captionDirty = true;
    else if (event->type() == QEvent::ChildPolished)
        RibbonClickFocus::keepKeyboard(static_cast<QChildEvent *>(event)->child());
    // A style sheet's polish puts back the palette a widget had before it,
    // dropping the tab row's colours this row and its widgets follow.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ChildPolished) && m_ribbonBar != nullptr
        && !m_syncingPalette) {
        // Changing this row's palette sends a PaletteChange back into this method; the flag stops
        // that from recursing.
        m_syncingPalette = true;
        RibbonBarPrivate::get(m_ribbonBar)->syncTitleBarPalette();
        m_syncingPalette = false;
    }
    return QWidget::event(event);
}

bool RibbonTitleBarWidget::eventFilter(QObject *object, QEvent *event)
{
    // When the tab strip scrolls, a repaint is enough: the runs stay the same and paintEvent()
    // asks them for their style options afresh.
    if (object == m_watchedScrollView && event->type() == QEvent::Move) {
        update();
    } else if (object == m_watchedWindow
               && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange
                   || event->type() == QEvent::ModifiedChange)) {
        // The layout pass ends in update(), and the paint that follows reads the new title.
        m_captionDirty = true;
        if (m_searchBar != nullptr)
            m_searchBar->setFont(QApplication::font("QMdiSubWindowTitleBar"));
        updateLayout();
    }
    // The events are observed, not consumed; the watched objects still receive them.
    return QWidget::eventFilter(object, event);
}

// A left click on a run's header opens the page of the run's first tab. Other presses, and those
// whose tab is no longer in the strip, are ignored so that they pass on to the parent widget.
void RibbonTitleBarWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QRect area = contextualTabsRect();
        for (ContextualTab *run : std::as_const(m_contextualTabs)) {
            if (!run->rect().intersected(area).contains(event->position().toPoint()))
                continue;
            RibbonTabBar *tabBar = RibbonBarPrivate::get(m_ribbonBar)->tabBar();
            const int index = run->firstTab != nullptr && tabBar != nullptr ? tabBar->tabIndex(run->firstTab) : -1;
            if (index != -1) {
                m_ribbonBar->setCurrentPageIndex(index);
                event->accept();
                return;
            }
            break;
        }
    }
    event->ignore();
}

void RibbonTitleBarWidget::paintEvent(QPaintEvent *)
{
    // Reading the title this late means that several changes between two paints cost one read. It
    // must precede initTitleBarOption(), which copies the cached text.
    if (m_captionDirty)
        refreshCaption();
    QPainter painter(this);
    TitleBarStyleOption option;
    initTitleBarOption(&option);
    if (!m_contextualTabs.isEmpty()) {
        // The clip to the headers must be undone before the title bar control is drawn, or the
        // caption beside them would be cut away.
        painter.save();
        painter.setClipRect(contextualTabsRect());
        for (ContextualTab *run : std::as_const(m_contextualTabs)) {
            RibbonContextualTabOption tabOption;
            run->initStyleOption(&tabOption);
            style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonContextualTab), &tabOption,
                                 &painter, this);
        }
        painter.restore();
    }
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonTitleBarWidget), &option,
                                &painter, this);
}
