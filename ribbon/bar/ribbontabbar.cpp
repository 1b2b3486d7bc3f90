/*
 * Runs the ribbon's row of page tabs, the captions over runs of contextual tabs, and the buttons
 * at the row's end. RibbonTabBar makes a RibbonTab for a page and links the two both ways. A click
 * on a tab goes through the base class, closes an open backstage and, on a minimized ribbon, opens
 * or closes the page popup. A ContextualTab joins a run of tabs under one caption; the run's last
 * tab widens to fit it, so linking a run can lay the ribbon out again. Tabs and runs point at each
 * other without ownership, and either side clears the other's pointer as it is destroyed.
 */
#include "ribbontabbar_p.h"

#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonbutton.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonsystembutton.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "ribboncontextualtaboption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "styleoptiontab.h"
#include "windowtitlebar.h"

#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QMenu>

#include <utility>

class RibbonTabPrivate : public QObject
{
public:
    RibbonTab *m_tab = nullptr;
    Qt::Alignment m_textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    ContextualTab *m_contextualTab = nullptr;
    QWidgetAction *m_defaultAction = nullptr;
    // Bit 0 lets applyTextChange() act; setText() and createTab() set it.
    int m_flags = 0;

    // Where the tab was found in its bar last.
    int m_place = -1;
    // What the tab's base sizes were measured for; a change of font, style
    // or screen drops them.
    struct Measured
    {
        bool valid = false;
        QString text;
        const QStyle *style = nullptr;
        QSize hint;
        QSize minimum;
    };
    Measured m_measured;
    // The size the tab asked for last: what the strip was laid out with.
    mutable QSize m_hintGiven;

    void applyTextChange()
    {
        if ((m_flags & 1) == 0)
            return;
        QSizePolicy policy = m_tab->sizePolicy();
        const bool wrap = m_textAlignment & Qt::TextWordWrap;
        // Height depends on width just when the text may wrap. The policy is set on a difference
        // alone, since setting it makes the layout run again.
        if (policy.hasHeightForWidth() != wrap) {
            policy.setHeightForWidth(wrap);
            m_tab->setSizePolicy(policy);
        }
        m_tab->update(m_tab->contentsRect());
    }
};

// ---------------------------------------------------------------------------
// ContextualTab

ContextualTab::ContextualTab(RibbonBar *bar, RibbonTab *tab)
    : ribbonBar(bar)
    , firstTab(tab)
    , lastTab(tab)
{
}

ContextualTab::~ContextualTab()
{
    // A tab linked to a newer run since then keeps its pointer, which now belongs to that run.
    // Tabs already deleted read as null.
    for (const QPointer<RibbonTab> &tab : std::as_const(m_linked)) {
        if (!tab.isNull() && tab->contextualTab() == this)
            tab->setContextualTab(nullptr);
    }
}

void ContextualTab::link(RibbonTab *tab)
{
    // Comes before the sizeHint() call below, which looks at the tab's run to decide on the extra
    // width.
    tab->setContextualTab(this);
    m_linked.append(tab);
    // The last tab of a run is as wide as the run's caption. Runs are made
    // again after the strip is laid out (pages shown on a shown window):
    // a tab that now asks for another size lays the ribbon out again.
    const QSize given = tab->m_d->m_hintGiven;
    auto *bar = qobject_cast<RibbonTabBar *>(tab->tabBar());
    // The earlier size was copied above because sizeHint() overwrites m_hintGiven. If the strip
    // was laid out with the tab 90 wide and the caption now needs 141, the sizes differ and a new
    // layout is asked for. A hidden tab takes no room, so it is passed over.
    if (bar != nullptr && bar->ribbonBar() != nullptr && !tab->isHidden() && tab->sizeHint() != given) {
        bar->invalidateLayout();
        RibbonBarPrivate::get(bar->ribbonBar())->deferLayout();
    }
}

QString ContextualTab::tabContextTitle(const RibbonTab *tab)
{
    const RibbonPage *page = tab != nullptr ? tab->page() : nullptr;
    return page != nullptr ? page->contextTitle() : QString();
}

QString ContextualTab::tabContextGroupName(const RibbonTab *tab)
{
    const RibbonPage *page = tab != nullptr ? tab->page() : nullptr;
    return page != nullptr ? page->contextGroupName() : QString();
}

// The first tab speaks for the whole run; once that tab is destroyed, the title is empty.
QString ContextualTab::contextTitle() const
{
    return tabContextTitle(firstTab);
}

QString ContextualTab::contextGroupName() const
{
    return tabContextGroupName(firstTab);
}

// Spans the run's width and the title bar's height, starting from ribbon coordinates. In a
// mirrored run with the first tab at 200, 80 wide, and the last at 100, 90 wide, left is 100 and
// right is max(280, 190) - 1 = 279. If either end tab is gone, the result is an empty rectangle.
QRect ContextualTab::rect() const
{
    if (firstTab == nullptr || lastTab == nullptr || ribbonBar == nullptr)
        return QRect();
    RibbonTitleBarWidget *title = RibbonBarPrivate::get(ribbonBar)->titleBarWidget();
    // Mirrored, the first tab of the run stands at its right end.
    const int firstLeft = firstTab->mapTo(ribbonBar, QPoint(0, 0)).x();
    const int lastLeft = lastTab->mapTo(ribbonBar, QPoint(0, 0)).x();
    const int left = qMin(firstLeft, lastLeft);
    const int right = qMax(firstLeft + firstTab->width(), lastLeft + lastTab->width()) - 1;
    QRect r(QPoint(left, 0), QPoint(right, (title != nullptr ? title->height() : 0) - 1));
    if (title != nullptr) {
        // Shifts the span by the host's border less the title widget's own x: a border of 8 and an
        // x of 50 move it by -42.
        if (WindowTitleBar *host = title->hostTitleBar())
            r.translate(host->borderThickness() - title->x(), 0);
    }
    return r;
}

void ContextualTab::initStyleOption(RibbonContextualTabOption *option) const
{
    if (firstTab != nullptr)
        option->initFrom(firstTab);
    option->rect = rect();
    option->text = contextTitle();
    if (ribbonBar != nullptr) {
        // RibbonTab::sizeHint() measures the caption with this same font; if the two differed, the
        // caption might not fit its tabs.
        if (RibbonTitleBarWidget *title = RibbonBarPrivate::get(ribbonBar)->titleBarWidget())
            option->font = title->font();
    }
    const RibbonPage *page = firstTab != nullptr ? firstTab->page() : nullptr;
    option->color = page != nullptr ? page->contextColor() : QColor();
    option->textColor = page != nullptr ? page->contextTextColor() : QColor();
}

// ---------------------------------------------------------------------------
// RibbonTab

RibbonTab::RibbonTab(AbstractTabBar *bar, const QString &text)
    : AbstractTab(bar, QIcon(), text)
    , m_d(new RibbonTabPrivate)
{
    m_d->m_tab = this;
    m_d->m_defaultAction = new QWidgetAction(this);
    // A click on a tab leaves the keyboard where the user was typing; the
    // Tab key still reaches it.
    setFocusPolicy(Qt::TabFocus);
}

RibbonTab::~RibbonTab()
{
    // The run can outlive its end tabs. Setting its ends to null here is what lets rect() and the
    // title lookups notice the loss.
    if (ContextualTab *run = m_d->m_contextualTab) {
        if (run->firstTab == this)
            run->firstTab = nullptr;
        if (run->lastTab == this)
            run->lastTab = nullptr;
    }
    delete m_d;
}

RibbonPage *RibbonTab::page() const
{
    return qobject_cast<RibbonPage *>(object());
}

QWidgetAction *RibbonTab::defaultAction() const
{
    return m_d->m_defaultAction;
}

ContextualTab *RibbonTab::contextualTab() const
{
    return m_d->m_contextualTab;
}

// Sets the tab's side of the link alone. ContextualTab::link() also records the tab in the run's
// list, which the run's destructor needs to clear this pointer.
void RibbonTab::setContextualTab(ContextualTab *tab)
{
    m_d->m_contextualTab = tab;
}

// Caches the base sizes, without the width of a run's caption. A changed text or style is noticed
// by the comparison here; changes of font, screen, language and direction arrive in event(), which
// drops the cache.
void RibbonTab::measure() const
{
    RibbonTabPrivate::Measured &m = m_d->m_measured;
    const QString current = text();
    const QStyle *currentStyle = style();
    if (m.valid && m.text == current && m.style == currentStyle)
        return;
    m.hint = AbstractTab::sizeHint();
    m.minimum = AbstractTab::minimumSizeHint();
    m.text = current;
    m.style = currentStyle;
    // A tab outside its bar (being shown on its way in) is measured without
    // the bar's options: that is not kept.
    m.valid = isInBar();
}

bool RibbonTab::isInBar() const
{
    // The place found last is checked first: finding it again walks the bar.
    const AbstractTabBar *bar = tabBar();
    if (bar == nullptr)
        return false;
    // The stored place is a hint, checked before use. If the tab moved from 3 to 1, tabAt(3) gives
    // something else, so index() searches and 1 is stored. A negative place means the tab is not
    // in the bar.
    int &place = m_d->m_place;
    if (bar->tabAt(place) != this)
        place = index();
    return place >= 0;
}

bool RibbonTab::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        // Dropped before the base class sees the event, as its handling may ask for the size
        // again.
        m_d->m_measured.valid = false;
        break;
    default:
        break;
    }
    return AbstractTab::event(event);
}

// Returns the cached base size, widened on the last tab of a run. The widening is worked out at
// each call, because the caption can change while the tab's own text stays the same.
QSize RibbonTab::sizeHint() const
{
    measure();
    QSize size = m_d->m_measured.hint;
    ContextualTab *run = m_d->m_contextualTab;
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    if (run != nullptr && run->lastTab == this && bar != nullptr && bar->ribbonBar() != nullptr) {
        if (RibbonTitleBarWidget *title = RibbonBarPrivate::get(bar->ribbonBar())->titleBarWidget()) {
            // As wide as the caption the style draws, in capitals where it
            // writes the ribbon's names so.
            QString caption = run->contextTitle();
            if (style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonItemUpperCase), nullptr, this)
                != 0)
                caption = caption.toUpper();
            // Text width, the style's metric at both sides and one pixel more. A caption of 120
            // with a metric of 10 needs 141, so a base width of 90 grows to 141 and one of 160
            // stays.
            const int width = orv_horizontalAdvanceFont(QFontMetrics(title->font()), caption)
                              + 2 * style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, bar) + 1;
            size.setWidth(qMax(size.width(), width));
        }
    }
    // Kept for ContextualTab::link(), which compares it with a fresh hint to see whether the
    // layout is out of date.
    m_d->m_hintGiven = size;
    return size;
}

// Leaves the caption out, so a run's last tab can still be squeezed below the caption's width.
QSize RibbonTab::minimumSizeHint() const
{
    measure();
    return m_d->m_measured.minimum;
}

void RibbonTab::setText(const QString &text)
{
    m_d->m_flags |= 1;
    AbstractTab::setText(text);
    m_d->applyTextChange();
}

// Capitals go into the option alone; text() keeps its spelling, which measure() compares with its
// cache.
void RibbonTab::initStyleOption(StyleOptionTab *option) const
{
    AbstractTab::initStyleOption(option);
    if (style()->styleHint(static_cast<QStyle::StyleHint>(CommonStyle::SH_RibbonItemUpperCase), option, this) != 0)
        option->text = option->text.toUpper();
}

void RibbonTab::clicked()
{
    // Read before the base call, which may make this tab current. Read later, a first click on
    // another tab would pass for a second click on the same one.
    const bool wasCurrent = isCurrent();
    // Receivers of the change of page, and of the backstage closing, may
    // delete the ribbon with this tab.
    const QPointer<RibbonTab> guard(this);
    AbstractTab::clicked();
    if (guard == nullptr)
        return;
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    RibbonBar *ribbon = bar != nullptr ? bar->ribbonBar() : nullptr;
    if (ribbon == nullptr)
        return;
    if (RibbonSystemButton *button = ribbon->systemButton()) {
        if (RibbonBackstageView *backstage = button->backstage()) {
            if (backstage->isVisible())
                RibbonBackstageViewPrivate::get(backstage)->close();
            if (guard == nullptr)
                return;
        }
    }
    if (ribbon->isMinimized()) {
        RibbonBarPrivate *d = RibbonBarPrivate::get(ribbon);
        // A click on the tab that was already current closes its open popup; otherwise this tab's
        // page is shown. RibbonPagePopup stays open on such a click so that this test can work.
        if (wasCurrent && d->isPagePopupVisible())
            d->hidePagePopup();
        else
            d->showPagePopup(page());
    }
}

void RibbonTab::dblClicked()
{
    AbstractTab::dblClicked();
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    if (bar != nullptr && bar->ribbonBar() != nullptr)
        RibbonBarPrivate::get(bar->ribbonBar())->toggledMinimized();
}

void RibbonTab::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    StyleOptionTab option;
    initStyleOption(&option);
    paint(&painter, &option);
}

void RibbonTab::paint(QPainter *painter, const StyleOptionTab *tabOption)
{
    RibbonOptionHeaderStyleOption option(*tabOption);
    if (ContextualTab *run = m_d->m_contextualTab) {
        // In a run of one tab, that tab is both first and last. The rectangles below are in their
        // tabs' own coordinates, so they carry sizes and not positions in the strip.
        option.firstContextTab = run->firstTab == this;
        option.lastContextTab = run->lastTab == this;
        if (run->firstTab != nullptr)
            option.firstContextTabRect = run->firstTab->rect();
        if (run->lastTab != nullptr)
            option.lastContextTabRect = run->lastTab->rect();
    }
    option.textAlignment = int(m_d->m_textAlignment);
    RibbonPage *p = page();
    option.contextColor = p != nullptr ? p->contextColor() : QColor();
    auto *bar = qobject_cast<RibbonTabBar *>(tabBar());
    RibbonBar *ribbon = bar != nullptr ? bar->ribbonBar() : nullptr;
    const bool minimized = ribbon != nullptr && ribbon->isMinimized();
    option.minimized = minimized;
    if (option.rect.width() < cachedSizeHint().width())
        option.state |= QStyle::State_Small;
    else
        option.state &= ~QStyle::State_Small;
    const bool backstage = ribbon != nullptr && ribbon->isBackstageVisible();
    // Selected needs the current tab, a visible page and a closed backstage. On a minimized ribbon
    // the tab is also sunken, and it loses Selected again while the page popup is not visible.
    if (!backstage && isCurrent() && p != nullptr && p->isVisible()) {
        option.state |= QStyle::State_Selected;
        if (minimized) {
            option.state |= QStyle::State_Sunken;
            if (!RibbonBarPrivate::get(ribbon)->isPagePopupVisible())
                option.state &= ~QStyle::State_Selected;
        }
    } else {
        option.state &= ~QStyle::State_Selected;
        if (minimized || backstage)
            option.state &= ~QStyle::State_Sunken;
    }
    if (dragOffset() != 0)
        option.rect.translate(dragOffset(), 0);
    if (bar == nullptr || !bar->isDragging()) {
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTab), &option, painter, this);
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTabShapeLabel), &option, painter,
                             this);
    }
}

// ---------------------------------------------------------------------------
// RibbonTabBar

RibbonTabBar::RibbonTabBar(RibbonBar *ribbonBar)
    : AbstractTabBar(RibbonBarPrivate::get(ribbonBar)->ribbonBarView())
    , m_ribbonBar(ribbonBar)
{
    setScrollable(true);
    setElideMode(Qt::ElideRight);
}

RibbonTabBar::~RibbonTabBar() = default;

RibbonTab *RibbonTabBar::ribbonTabAt(int index)
{
    return qobject_cast<RibbonTab *>(tabAt(index));
}

// The icon argument is not used: the tab is made from its text alone.
AbstractTab *RibbonTabBar::createTab(const QIcon &, const QString &text, QObject *object)
{
    auto *tab = new RibbonTab(this, text);
    tab->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::Label));
    tab->m_d->m_flags |= 1;
    tab->m_d->applyTextChange();
    const Qt::Alignment before = tab->m_d->m_textAlignment;
    // Replaces the alignment bits and keeps others, such as word wrap. The default, left and
    // vertically centered, becomes centered both ways.
    tab->m_d->m_textAlignment = (before & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignCenter;
    if (tab->m_d->m_textAlignment != before)
        tab->m_d->applyTextChange();
    // Set before the page learns of its tab, so tab->page() already answers when setTab() runs.
    tab->setObject(object);
    if (auto *page = qobject_cast<RibbonPage *>(object))
        RibbonPagePrivate::get(page)->setTab(tab);
    return tab;
}

int RibbonTabBar::overlapping() const
{
    return style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonTabPageOverlap), nullptr, this);
}

QSize RibbonTabBar::sizeHint() const
{
    return AbstractTabBar::sizeHint();
}

void RibbonTabBar::paintTabBarBase(QPainter *, const QStyleOptionTabBarBase *) {}

void RibbonTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonTabBar), &option, &painter, this);
}

bool RibbonTabBar::event(QEvent *event)
{
    // On a minimized ribbon the wheel is kept from the base class. Returning true ends the
    // handling here, while the ignored event can still go on to a parent.
    if (event->type() == QEvent::Wheel && m_ribbonBar != nullptr && m_ribbonBar->isMinimized()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::PaletteChange && m_ribbonBar != nullptr)
        RibbonBarPrivate::get(m_ribbonBar)->syncTitleBarPalette();
    if (event->type() == QEvent::ActionRemoved) {
        // An action the bar no longer has loses its button at the strip's end.
        // Deferred: when the action is being deleted, Qt goes on to visit the
        // button from its own list of the action's widgets.
        QAction *action = static_cast<QActionEvent *>(event)->action();
        const QList<RibbonButton *> buttons = findChildren<RibbonButton *>();
        for (RibbonButton *button : buttons) {
            // The button is found by the default action makeButton() gave it. It leaves the
            // strip's layout and is hidden at once, so nothing of it shows until the deferred
            // deletion runs.
            if (button->defaultAction() == action) {
                removeWidget(button);
                button->hide();
                button->deleteLater();
            }
        }
    }
    return AbstractTabBar::event(event);
}

// Passes over AbstractTabBar's handler; QWidget's default treats the double click as another
// press.
void RibbonTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->ignore();
    QWidget::mouseDoubleClickEvent(event);
}

QWidget *RibbonTabBar::makeButton(QAction *action, Qt::ToolButtonStyle style)
{
    auto *button = new RibbonButton(this);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(style == Qt::ToolButtonTextUnderIcon ? Qt::ToolButtonTextBesideIcon : style);
    // A tool button shows the action's icon text, which QAction otherwise derives from the text
    // with mnemonics stripped. Set before setDefaultAction(), which copies it to the button.
    action->setIconText(action->text());
    button->setDefaultAction(action);
    button->show();
    addWidgetToRightSide(button, 0, Qt::Alignment());
    if (m_ribbonBar != nullptr)
        RibbonBarPrivate::get(m_ribbonBar)->syncRowButtonText();
    return button;
}

QAction *RibbonTabBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu)
{
    auto *action = new QAction(icon, text, this);
    if (menu != nullptr)
        action->setMenu(menu);
    // Adding the action to the bar itself is what later brings ActionRemoved to event(), where the
    // action's button is taken away. The qualified call is needed because this class's addAction()
    // overloads hide QWidget's.
    QWidget::addAction(action);
    makeButton(action, style);
    return action;
}

QAction *RibbonTabBar::addAction(QAction *action, Qt::ToolButtonStyle style)
{
    QWidget::addAction(action);
    makeButton(action, style);
    return action;
}

// The menu is a child of the bar and is deleted with it. Its action is given to the button and is
// not added to the bar's own actions, unlike in addAction().
QMenu *RibbonTabBar::addMenu(const QString &title)
{
    auto *menu = new QMenu(title, this);
    // The cast holds because makeButton() creates a RibbonButton whatever the style.
    auto *button = static_cast<RibbonButton *>(makeButton(menu->menuAction(), Qt::ToolButtonTextOnly));
    // The menu comes with the button's action; set once more as the
    // button's menu, the action would be taken off and put back, and the
    // button would lose both.
    button->setPopupMode(QToolButton::InstantPopup);
    return menu;
}
