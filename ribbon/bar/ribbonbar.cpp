/*
 * Coordinates a menu bar replacement: a tab strip holds one tab per page, the tab's object is the
 * page, and a child view paints what the bar itself does not. Changes to pages or settings run
 * inside a counted batch; when the outermost batch ends, the layout is either run at once or
 * postponed to a posted event. The private object keeps the shared state, including the flags that
 * merge layout requests and stop them during destruction. Page lookups go through the tab strip,
 * so the order of tabs is the order of pages.
 */
#include "ribbonbar.h"
#include "ribbonbar_p.h"

#include "ribbonbackstageview.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbontooltipmanager_p.h"
#include "ribbongroup.h"
#include "ribboncustomizemanager.h"
#include "ribboncustomizemanager_p.h"
#include "ribboncustomizeengine_p.h"
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"
#include "ribbonfontfollow_p.h"
#include "ribbonbarcustomizepage.h"
#include "ribbonquickaccessbarcustomizepage.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbonprogressbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "ribbonstyleoption.h"
#include "toggleswitch.h"
#include "windowtitlebar.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QTranslator>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves the source string in place. It
// has to be translated when shown, with the same context, as tr_compatible() does.
const char *OrvRibbonCustomizeQuickAccessToolBarDotString = QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Customize Quick Access Toolbar...");
const char *OrvRibbonCustomizeQuickAccessToolBarString = QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Customize Quick Access Toolbar");
const char *OrvRibbonShowQuickAccessToolBarBelowString = QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Show Quick Access Toolbar Below the Ribbon");
const char *OrvRibbonShowQuickAccessToolBarAboveString = QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Show Quick Access Toolbar Above the Ribbon");
const char *OrvRibbonCustomizeActionString = QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Customize the Ribbon...");
const char *OrvRibbonMinimizeActionString = QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Minimize the Ribbon");

namespace {

// The remaining texts of the ribbon's table, listed for the translation tools.
[[maybe_unused]] const char *const ribbonTexts[] = {
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Options"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Simplified Ribbon"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Turn on/off Ribbon Simplified Mode"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Recent Documents"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Untitled"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "<Separator>"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "New Page"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "New Group"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "One should add commands to custom groups. To create a group, choose page in list and press button 'Create group'."),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Search..."),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Get help with"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Help"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Actions"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Suggested Actions"),
    QT_TRANSLATE_NOOP("Orvane::RibbonBar", "Item %1"),
};

} // namespace

const char *getRibbonVersion()
{
    return "8.0.1";
}

// ---------------------------------------------------------------------------
// Helper widgets

RibbonBarView::RibbonBarView(RibbonBar *bar)
    : MaterialWidget(bar, Qt::WindowFlags())
    , m_bar(bar)
{
}

// The content is painted in three layers: the material background, the bar's own areas, then the
// title picture over them at half opacity in the top right corner. paintContent() restores the
// painter, so its clip and opacity do not affect the picture.
void RibbonBarView::paintEvent(QPaintEvent *event)
{
    MaterialWidget::paintEvent(event);
    QPainter painter(this);
    m_bar->paintContent(&painter);
    const QPixmap &background = m_bar->titleBackground();
    if (!background.isNull()) {
        painter.setOpacity(0.5);
        painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignTop, background.size(), rect()),
                           background);
    }
}

RibbonBarBanner::RibbonBarBanner(QWidget *parent)
    : QLabel(parent)
{
}

void RibbonBarBanner::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
}

// ---------------------------------------------------------------------------
// RibbonBarPrivate

RibbonBarPrivate::RibbonBarPrivate()
{
    // Created without a parent, hence deleted by the destructor. The string-based connections need
    // the slot names and signatures to stay exactly as written, since a mismatch shows up only at
    // run time.
    m_pageAnimation = new QPropertyAnimation();
    connect(m_pageAnimation, SIGNAL(finished()), this, SLOT(activePageAnimationFinished()));
    connect(m_pageAnimation, SIGNAL(valueChanged(QVariant)), this, SLOT(activePageAnimationValueChanged(QVariant)));
}

// Must run while the bar is still a full widget, because findTitleBar() asks it for its parent.
// The key tip controller and tooltip manager go first, ahead of the widgets taken down below.
RibbonBarPrivate::~RibbonBarPrivate()
{
    delete m_keyTipController;
    m_keyTipController = nullptr;
    delete m_toolTipManager;
    m_toolTipManager = nullptr;
    if (m_titleBarWidget != nullptr) {
        if (WindowTitleBar *titleBar = findTitleBar()) {
            // The title bar is dismantled just when it still holds this ribbon's widget; one that
            // shows something else is left alone.
            if (titleBar->widget() == m_titleBarWidget) {
                titleBar->setWidget(nullptr, WindowTitleBar::WidgetAlignLeft);
                titleBar->removeAndDelete();
            }
        }
        // Taken off its parent before deletion, after the title bar has let go of it, so that no
        // one else deletes it as a child.
        m_titleBarWidget->setParent(nullptr);
        delete m_titleBarWidget;
        m_titleBarWidget = nullptr;
    }
    delete m_ribbonBarView;
    delete m_pageAnimation;
}

// Builds the parts in order of dependence. It needs orv_q_ptr, so the bar's constructor sets that
// pointer before calling it.
void RibbonBarPrivate::init()
{
    RibbonBar *q = orv_q_ptr;
    q->setBackgroundRole(QPalette::Window);
    m_pagePopup = new RibbonPagePopup(q);
    m_ribbonBarView = new RibbonBarView(q);
    m_ribbonBarView->setBlendType(MaterialWidget::DisabledBlend);
    m_tabBar = new RibbonTabBar(q);
    connect(m_tabBar, SIGNAL(currentChanged(int)), this, SLOT(currentChanged(int)));
    connect(m_tabBar, SIGNAL(currentAboutToBeChanged(int,bool&)), this, SLOT(currentAboutToBeChanged(int,bool&)));
    // pageParent() returns the popup or the view, so both have to exist before the banner and the
    // overflow button are created.
    m_banner = new RibbonBarBanner(pageParent());
    m_banner->hide();
    m_overflowMenuButton = new RibbonOverflowMenuButton(pageParent());
    m_overflowMenuButton->setPopupMode(QToolButton::InstantPopup);
    m_overflowMenuButton->hide();
    initTitleBarWidget();
    m_keyTipController = new RibbonKeyTipController(q);
    m_toolTipManager = new RibbonToolTipManager(q);
    q->setNativeMenuBar(false);
    q->setAttribute(Qt::WA_Hover);
    q->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
}

void RibbonBarPrivate::initTitleBarWidget()
{
    // A second call is harmless: the widget's existence marks the work as done.
    if (m_titleBarWidget != nullptr)
        return;
    RibbonBar *q = orv_q_ptr;
    m_titleBarWidget = new RibbonTitleBarWidget(q);
    m_quickAccessBar = new RibbonQuickAccessBar(nullptr);
    m_quickAccessBar->setObjectName(QStringLiteral("orv_Ribbon_Quick_Access_Bar"));
    m_titleBarWidget->insertLeftWidget(m_quickAccessBar, 0);
    m_quickAccessBar->hide();
    m_simplifiedAction = new QAction(q);
    // Called after the action is created, as retranslate() returns without effect when there is
    // none.
    retranslate();
    m_simplifiedAction->setCheckable(true);
    auto *toggle = new ToggleSwitch(nullptr);
    toggle->setTextAlignment(Qt::AlignRight);
    // Worked by a click, the switch leaves the keyboard in the document;
    // Tab still reaches it.
    toggle->setFocusPolicy(Qt::TabFocus);
    m_titleBarWidget->addRightWidget(toggle, 0);
    // The switch and the action share one state, so a click on the switch reaches
    // toggledSimplifiedMode() through the action's toggled signal.
    toggle->setDefaultAction(m_simplifiedAction);
    connect(m_simplifiedAction, SIGNAL(toggled(bool)), this, SLOT(toggledSimplifiedMode(bool)));
}

// Creates the button and stores it in m_systemButton without looking for an earlier one;
// addSystemButton() makes that check. The returned action is owned by the bar.
QAction *RibbonBarPrivate::createSystemButton(const QIcon &icon, const QString &text)
{
    RibbonBar *q = orv_q_ptr;
    auto *action = new QAction(q);
    action->setText(text);
    QIcon buttonIcon = icon;
    // Without an icon from the caller, two built-in pictures of different sizes are added, so that
    // QIcon can choose the better fit for the size requested.
    if (icon.isNull()) {
        buttonIcon.addPixmap(QIcon(QStringLiteral(":/res/orvane.png")).pixmap(QSize(64, 56), QIcon::Active, QIcon::On),
                             QIcon::Normal, QIcon::On);
        buttonIcon.addPixmap(QIcon(QStringLiteral(":/res/orvanelogo32x32.png")).pixmap(QSize(32, 32), QIcon::Active, QIcon::On),
                             QIcon::Normal, QIcon::On);
    }
    action->setIcon(buttonIcon);
    m_systemButton = new RibbonSystemButton(q);
    m_systemButton->setAutoRaise(true);
    m_systemButton->setFocusPolicy(Qt::NoFocus);
    m_systemButton->setDefaultAction(action);
    m_systemButton->setPopupMode(QToolButton::InstantPopup);
    action->setIconText(action->text());
    m_tabBar->addWidgetToLeftSide(m_systemButton, 0, Qt::Alignment());
    return action;
}

QWidget *RibbonBarPrivate::ribbonBarView() const
{
    return m_ribbonBarView;
}

// The parent depends on the minimised state: pages and their companions live in the popup while
// minimised and in the view otherwise. Ask again after that state changes instead of keeping the
// result.
QWidget *RibbonBarPrivate::pageParent() const
{
    if (m_minimized)
        return m_pagePopup;
    return m_ribbonBarView;
}

// Returns a copy enlarged by a fifth in simplified mode, for example 10 pt to 12 pt or 15 px to 18
// px. The bar's own font is untouched, so repeated calls do not accumulate.
QFont RibbonBarPrivate::ribbonFont() const
{
    QFont font = orv_q_ptr->font();
    if (m_simplifiedMode) {
        // A font given in pixels has no point size (-1); scaling that would warn and leave it unchanged.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 1.2);
        else if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * 1.2));
    }
    return font;
}

// Returns null when the bar has no parent or sits inside a widget that is not a window, so callers
// have to test the result.
WindowTitleBar *RibbonBarPrivate::findTitleBar() const
{
    QWidget *parent = orv_q_ptr->parentWidget();
    if (parent == nullptr || !parent->isWindow())
        return nullptr;
    return WindowTitleBar::find(parent);
}

// Opens a batch of its own, so the layout runs when the guard closes it, or later when the
// caller's outer batch ends. With resetSizes, cached measurements are thrown away first; without
// it, they are reused.
void RibbonBarPrivate::relayout(bool resetSizes)
{
    RibbonBar *q = orv_q_ptr;
    q->beginUpdate();
    RibbonUpdateGuard guard(q);
    if (resetSizes) {
        m_metricsDirty = true;
        m_sizeHint = QSize();
        for (int i = 0; i < m_tabBar->count(); ++i) {
            RibbonPage *page = q->page(i);
            if (page == nullptr)
                continue;
            // Each control caches its size as well, so clearing the bar's cache alone would lay
            // out the groups with old widths.
            for (RibbonGroup *group : page->groups()) {
                for (int c = 0; c < group->controlCount(); ++c)
                    group->controlByIndex(c)->setDirty();
            }
        }
    }
    q->updateGeometry();
}

void RibbonBarPrivate::retranslate()
{
    if (m_simplifiedAction == nullptr)
        return;
    m_simplifiedAction->setText(QCoreApplication::translate("Orvane::RibbonBar", "Simplified Ribbon"));
    m_simplifiedAction->setToolTip(QCoreApplication::translate("Orvane::RibbonBar", "Turn on/off Ribbon Simplified Mode"));
}

// Merges any number of requests made before control returns to the event loop into one relayout.
// The flag is cleared inside the queued call, before the relayout, so a request arising from that
// pass is queued again and not lost.
void RibbonBarPrivate::scheduleLayout()
{
    if (m_layoutScheduled || m_destroying)
        return;
    m_layoutScheduled = true;
    // This object is the context of the queued call, so Qt drops the call if the object is deleted
    // first; the test inside covers the time in which the bar is being torn down.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_layoutScheduled = false;
            if (!m_destroying)
                relayout(false);
        },
        Qt::QueuedConnection);
}

// Posts a layout request to the bar in place of a pass now. While m_layoutPending is set, further
// calls post nothing, and ensureLaidOut() can run the pass early for code that needs current
// geometry.
void RibbonBarPrivate::deferLayout()
{
    if (m_layoutPending || m_destroying)
        return;
    m_layoutPending = true;
    QCoreApplication::postEvent(orv_q_ptr, new QEvent(QEvent::LayoutRequest));
}

void RibbonBarPrivate::ensureLaidOut()
{
    // Inside a batch the batch's end lays out.
    if (m_layoutPending && !isUpdating() && !m_destroying)
        layoutRibbon();
}

int RibbonBarPrivate::indexOfPage(RibbonPage *page) const
{
    if (page == nullptr)
        return -1;
    // The page's own tab knows its place; the walk is for a page whose tab
    // is not (or no longer) this bar's.
    if (RibbonTab *tab = RibbonPagePrivate::get(page)->tab()) {
        const int index = m_tabBar->tabIndex(tab);
        // The index alone is not proof: the tab must also still refer to this page.
        if (index != -1 && m_tabBar->tabAt(index)->object() == page)
            return index;
    }
    for (int i = 0; i < m_tabBar->count(); ++i) {
        if (m_tabBar->tabAt(i)->object() == page)
            return i;
    }
    return -1;
}

// Shared by detaching and deleting; an invalid index does nothing. The links between page and tab
// are cut in both directions before either is destroyed, so neither can be reached through the
// other while removal is under way. Callers wrap it in a batch.
void RibbonBarPrivate::removePageAt(int index, bool deletePage)
{
    if (!m_tabBar->isIndexValid(index))
        return;
    RibbonPage *page = orv_q_ptr->page(index);
    if (page != nullptr) {
        RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
        pd->setTab(nullptr);
        // A page that is deleted is not made a window first: taking it out of
        // the window walks the window's whole focus chain.
        if (deletePage)
            pd->m_ribbonBar = nullptr;
        else
            pd->setRibbonBar(nullptr);
        // Cleared before the page is deleted, so that page() returns null for this tab rather than
        // a dangling pointer.
        m_tabBar->tabAt(index)->setObject(nullptr);
        if (deletePage)
            delete page;
    }
    // The tab goes last, because its index is still needed to clear its object above.
    m_tabBar->removeTab(index);
}

void RibbonBarPrivate::toggledQuickAccessBarPos()
{
    orv_q_ptr->setQuickAccessBarPosition(m_quickAccessBarPosition == RibbonBar::TopPosition
                                             ? RibbonBar::BottomPosition
                                             : RibbonBar::TopPosition);
}

void RibbonBarPrivate::toggledSimplifiedMode(bool on)
{
    orv_q_ptr->setSimplifiedMode(on);
}

// ---------------------------------------------------------------------------
// RibbonBar

RibbonBar::RibbonBar(QWidget *parent)
    : QMenuBar(parent)
    , orv_d_ptr(new RibbonBarPrivate)
{
    // init() and the widgets it creates reach the bar through this pointer.
    orv_d_ptr->orv_q_ptr = this;
    orv_d_ptr->init();
    CommonStyle::ensureStyle();
    RibbonFontFollow::followApplication(this);
}

RibbonBar::~RibbonBar()
{
    // Set before anything is taken down, so that scheduleLayout() and deferLayout() refuse
    // requests raised by the removals below.
    orv_d().m_destroying = true;
    // The dialog lives beside the bar, under its window; it edits this bar
    // only. A dialog that is showing or finishing (a receiver of its
    // accepted() or rejected() may be deleting this bar) is still inside
    // Qt's code: it is hidden and goes once that has returned.
    if (RibbonCustomizeDialog *dialog = orv_d().m_customizeDialog) {
        if (dialog->isVisible() || RibbonCustomizeDialogPrivate::get(dialog)->m_finishing > 0) {
            dialog->hide();
            dialog->deleteLater();
        } else {
            delete dialog;
        }
    }
    // Pages go while the private object and its tab strip still exist, since removal works through
    // both.
    clearPages();
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonPage *RibbonBar::addPage(const QString &title)
{
    return insertPage(-1, title);
}

void RibbonBar::addPage(RibbonPage *page)
{
    insertPage(-1, page);
}

RibbonPage *RibbonBar::insertPage(int index, const QString &title)
{
    auto *page = new RibbonPage(nullptr);
    page->setTitle(title);
    // A page made here has no parent until the other overload hands it to the bar.
    insertPage(index, page);
    return page;
}

// Takes the page onto this bar; a null page or one already here changes nothing. addPage() passes
// -1 as the index.
void RibbonBar::insertPage(int index, RibbonPage *page)
{
    RibbonBarPrivate &d = orv_d();
    if (page == nullptr)
        return;
    // Asked of the page, not found among the tabs: adding many pages stays
    // linear.
    if (RibbonPagePrivate::get(page)->m_ribbonBar == this) {
        qWarning("RibbonBar::insertPage: Can't add page twice.");
        return;
    }
    // A page still on another bar leaves it first, so that no bar keeps a
    // tab for, or later deletes, a page it no longer holds.
    if (RibbonBar *other = page->ribbonBar(); other != nullptr && other != this)
        other->detachPage(page);
    // A page that does not become the current one changes only the tab
    // strip: its layout pass waits until it is needed.
    const bool defer = !d.isUpdating() && isVisible() && d.m_tabBar->count() > 0;
    // The deferral is decided above, before this call, because from here on the bar counts as
    // updating and the test would fail.
    beginUpdate();
    RibbonUpdateGuard guard(this);
    // Read by endUpdate() when the outermost batch closes. An insertion inside a caller's batch
    // stores false, so that batch ends with an immediate layout.
    d.m_deferEndOfUpdate = defer;
    // The page learns its bar before its tab exists, so code reacting to the insertion can already
    // ask the page for it.
    RibbonPagePrivate::get(page)->setRibbonBar(this);
    d.m_tabBar->insertTab(index, page->title(), page);
    // Read straight from the member: going through customizeManager() would create a manager just
    // to notify it.
    if (RibbonCustomizeManager *manager = d.m_customizeManager)
        RibbonCustomizeManagerPrivate::get(manager)->m_engine->pageInserted(page);
}

// The page survives and is no longer held by the bar, so the caller has to keep or delete it. Its
// tab is removed.
void RibbonBar::detachPage(int index)
{
    RibbonBarPrivate &d = orv_d();
    beginUpdate();
    RibbonUpdateGuard guard(this);
    d.removePageAt(index, false);
}

void RibbonBar::detachPage(RibbonPage *page)
{
    const int index = orv_d().indexOfPage(page);
    if (index != -1)
        detachPage(index);
}

void RibbonBar::removePage(int index)
{
    beginUpdate();
    RibbonUpdateGuard guard(this);
    orv_d().removePageAt(index, true);
}

// Deletes the page, so the pointer is dead afterwards. A page that is not on this bar is left
// untouched.
void RibbonBar::removePage(RibbonPage *page)
{
    const int index = orv_d().indexOfPage(page);
    if (index == -1)
        return;
    beginUpdate();
    RibbonUpdateGuard guard(this);
    orv_d().removePageAt(index, true);
}

void RibbonBar::clearPages()
{
    // The outer batch keeps the count above zero while the inner ones open and close, so ten pages
    // cause one layout pass and not ten.
    beginUpdate();
    RibbonUpdateGuard guard(this);
    // Removes from the front until the strip is empty; the count is read anew each time because
    // every removal shifts the indexes.
    while (orv_d().m_tabBar->count() > 0) {
        beginUpdate();
        RibbonUpdateGuard inner(this);
        orv_d().removePageAt(0, true);
    }
}

// Both positions must exist, so a target equal to the page count is refused and not taken as the
// end.
void RibbonBar::movePage(int from, int to)
{
    RibbonBarPrivate &d = orv_d();
    if (!d.m_tabBar->isIndexValid(from) || !d.m_tabBar->isIndexValid(to))
        return;
    beginUpdate();
    RibbonUpdateGuard guard(this);
    d.m_tabBar->moveTab(from, to);
}

void RibbonBar::movePage(RibbonPage *page, int to)
{
    // A page that is not found gives -1, which the index check in the other overload rejects.
    movePage(orv_d().indexOfPage(page), to);
}

// Returns null for an index out of range, and for a tab whose object is cleared or is not a page.
// Callers that loop over tabs have to allow for that.
RibbonPage *RibbonBar::page(int index) const
{
    RibbonTabBar *tabBar = orv_d().m_tabBar;
    const AbstractTab *tab = tabBar->isIndexValid(index) ? static_cast<const AbstractTabBar *>(tabBar)->tabAt(index) : nullptr;
    return tab != nullptr ? qobject_cast<RibbonPage *>(tab->object()) : nullptr;
}

int RibbonBar::pageCount() const
{
    return orv_d().m_tabBar->count();
}

// Trusts the page's own tab and does not search the strip as indexOfPage() does, so a page without
// a tab gives -1.
int RibbonBar::pageIndex(RibbonPage *page) const
{
    if (page == nullptr)
        return -1;
    RibbonTab *tab = RibbonPagePrivate::get(page)->tab();
    return tab != nullptr ? orv_d().m_tabBar->tabIndex(tab) : -1;
}

// Tabs without a page are skipped, so a position in this list need not equal the tab index while a
// page is being removed.
QList<RibbonPage *> RibbonBar::pages() const
{
    QList<RibbonPage *> result;
    for (int i = 0; i < pageCount(); ++i) {
        if (RibbonPage *p = page(i))
            result.append(p);
    }
    return result;
}

RibbonPage *RibbonBar::currentPage() const
{
    // With no current tab the index is not valid and page() turns it into null.
    return page(currentPageIndex());
}

int RibbonBar::currentPageIndex() const
{
    return orv_d().m_tabBar->currentIndex();
}

void RibbonBar::setCurrentPageIndex(int index)
{
    orv_d().m_tabBar->setCurrentIndex(index);
}

// Batches nest by count: only the step from 0 to 1 holds the tab strip. Each call needs one
// endUpdate(), which the methods here leave to a guard. The tab strip can still be missing while
// the bar is being built.
void RibbonBar::beginUpdate()
{
    RibbonBarPrivate &d = orv_d();
    // The tab strip too is laid out once, when the batch ends, however many
    // pages it gained or lost.
    if (d.m_updateCount++ == 0 && d.m_tabBar != nullptr)
        d.m_tabBar->holdLayout(true);
}

void RibbonBar::endUpdate()
{
    RibbonBarPrivate &d = orv_d();
    // An unmatched call leaves the count at zero: a negative count would
    // swallow the next batch's layout pass.
    d.m_updateCount = qMax(0, d.m_updateCount - 1);
    if (d.m_updateCount == 0) {
        // The strip is released before the bar is laid out, so that the bar's pass works with
        // up-to-date tabs.
        if (d.m_tabBar != nullptr)
            d.m_tabBar->holdLayout(false);
        const bool defer = d.m_deferEndOfUpdate;
        // Reset before any layout runs, so one deferred insertion does not postpone the end of a
        // later batch.
        d.m_deferEndOfUpdate = false;
        // A hidden bar is laid out at once; waiting pays off just when the bar is on screen.
        if (defer && d.m_tabBar != nullptr && isVisible())
            d.deferLayout();
        else
            d.layoutRibbon();
    }
}

// Inside a batch this does nothing, since the end of the batch brings the layout anyway.
void RibbonBar::updateLayout()
{
    if (!orv_d().isUpdating())
        orv_d().layoutRibbon();
}

RibbonQuickAccessBar *RibbonBar::quickAccessBar() const
{
    return orv_d().m_quickAccessBar;
}

RibbonBar::BarPosition RibbonBar::quickAccessBarPosition() const
{
    return orv_d().m_quickAccessBarPosition;
}

// An unchanged position returns before the batch opens and so costs no layout. Otherwise the new
// value is stored inside the batch and takes effect when that closes.
void RibbonBar::setQuickAccessBarPosition(BarPosition position)
{
    if (orv_d().m_quickAccessBarPosition == position)
        return;
    beginUpdate();
    RibbonUpdateGuard guard(this);
    orv_d().m_quickAccessBarPosition = position;
    updateGeometry();
}

RibbonSystemButton *RibbonBar::systemButton() const
{
    return orv_d().m_systemButton;
}

// The button is created on the first call. Later calls give it a new menu and return the action it
// already has, leaving the first icon and text in place.
QAction *RibbonBar::addSystemButton(const QIcon &icon, const QString &text)
{
    RibbonBarPrivate &d = orv_d();
    if (d.m_systemButton == nullptr)
        d.createSystemButton(icon, text);
    d.m_systemButton->setSystemMenu(new RibbonSystemMenu(this));
    beginUpdate();
    RibbonUpdateGuard guard(this);
    updateGeometry();
    return d.m_systemButton->defaultAction();
}

QAction *RibbonBar::addSystemButton(const QString &text)
{
    return addSystemButton(QIcon(), text);
}

QAction *RibbonBar::addTitleButton(const QIcon &icon, const QString &text)
{
    return orv_d().m_titleBarWidget->addTitleButton(icon, text);
}

void RibbonBar::removeTitleButton(QAction *action)
{
    orv_d().m_titleBarWidget->removeTitleButton(action);
}

QAction *RibbonBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu)
{
    QAction *action = orv_d().m_tabBar->addAction(icon, text, style, menu);
    // The tab strip shows the action; registering it with the bar as well lets its shortcut work
    // through this widget. The class name is spelled out because the overloads here hide the
    // inherited one.
    QWidget::addAction(action);
    return action;
}

QAction *RibbonBar::addAction(QAction *action, Qt::ToolButtonStyle style)
{
    QWidget::addAction(action);
    return orv_d().m_tabBar->addAction(action, style);
}

QMenu *RibbonBar::addMenu(const QString &text)
{
    return orv_d().m_tabBar->addMenu(text);
}

RibbonSearchBar *RibbonBar::searchBar() const
{
    return orv_d().m_titleBarWidget->searchBar();
}

RibbonBar::SearchBarAppearance RibbonBar::searchBarAppearance() const
{
    return orv_d().m_titleBarWidget->searchBarAppearance();
}

void RibbonBar::setSearchBarAppearance(SearchBarAppearance appearance)
{
    orv_d().m_titleBarWidget->setSearchBarAppearance(appearance);
}

// Created on first use as a child of the view, which deletes it. Asking for it is therefore enough
// to make it appear.
RibbonProgressBar *RibbonBar::progressBar()
{
    RibbonBarPrivate &d = orv_d();
    if (d.m_progressBar == nullptr) {
        d.m_progressBar = new RibbonProgressBar(d.m_ribbonBarView);
        d.m_progressBar->setVisible(true);
    }
    return d.m_progressBar;
}

// Created on first use, so merely asking has an effect; code that only wants to know whether one
// exists must read the member, as insertPage() does.
RibbonCustomizeManager *RibbonBar::customizeManager()
{
    RibbonBarPrivate &d = orv_d();
    if (d.m_customizeManager == nullptr)
        d.m_customizeManager = new RibbonCustomizeManager(this);
    return d.m_customizeManager;
}

// Creates the dialog and its two standard pages once and keeps it for later calls, so pages added
// by the application stay.
RibbonCustomizeDialog *RibbonBar::customizeDialog()
{
    RibbonBarPrivate &d = orv_d();
    if (d.m_customizeDialog == nullptr) {
        d.m_customizeDialog = new RibbonCustomizeDialog(this);
        d.m_customizeDialog->addPage(new RibbonQuickAccessBarCustomizePage(this));
        d.m_customizeDialog->addPage(new RibbonBarCustomizePage(this));
    }
    return d.m_customizeDialog;
}

// Works as a slot and as a plain call. An action with one of the two known object names selects
// the matching page; otherwise the dialog opens on the page it had. Renaming either action breaks
// the selection silently.
void RibbonBar::showCustomizeDialog()
{
    RibbonCustomizeDialog *dialog = customizeDialog();
    if (auto *action = qobject_cast<QAction *>(sender())) {
        const bool quickAccess = action->objectName() == QLatin1String("customizeQAToolBar");
        const bool ribbon = action->objectName() == QLatin1String("customizeRibbonBar");
        // With neither name matched the condition fails at once and no page is examined.
        for (int i = 0; i < dialog->pageCount() && (quickAccess || ribbon); ++i) {
            QWidget *page = dialog->pageByIndex(i);
            if ((quickAccess && qobject_cast<RibbonQuickAccessBarCustomizePage *>(page) != nullptr)
                || (ribbon && qobject_cast<RibbonBarCustomizePage *>(page) != nullptr)) {
                dialog->setCurrentPage(page);
                break;
            }
        }
    }
    // Blocks in a nested event loop until the dialog closes, so the bar may change, or even be
    // deleted, before this returns.
    dialog->exec();
}

bool RibbonBar::isContextualTabsVisible() const
{
    return orv_d().m_contextualTabsVisible;
}

void RibbonBar::setContextualTabsVisible(bool visible)
{
    if (orv_d().m_contextualTabsVisible == visible)
        return;
    beginUpdate();
    RibbonUpdateGuard guard(this);
    orv_d().m_contextualTabsVisible = visible;
    updateGeometry();
}

bool RibbonBar::isTitleGroupsVisible() const
{
    // The effective state, not the stored one: simplified mode hides the titles but keeps the
    // setting, which returns with the full ribbon.
    return !orv_d().m_simplifiedMode && orv_d().m_titleGroupsVisible;
}

void RibbonBar::setTitleGroupsVisible(bool visible)
{
    if (orv_d().m_titleGroupsVisible == visible)
        return;
    orv_d().m_titleGroupsVisible = visible;
    // Titles take up height, so cached sizes are discarded too. In simplified mode the stored
    // value changes while isTitleGroupsVisible() stays false.
    orv_d().relayout(true);
}

Qt::LayoutDirection RibbonBar::expandDirection() const
{
    return orv_d().m_expandDirection;
}

void RibbonBar::setExpandDirection(Qt::LayoutDirection direction)
{
    if (orv_d().m_expandDirection == direction)
        return;
    orv_d().m_expandDirection = direction;
    orv_d().relayout(true);
}

bool RibbonBar::isMovableTabs() const { return orv_d().m_tabBar->isMovable(); }
void RibbonBar::setMovableTabs(bool movable) { orv_d().m_tabBar->setMovable(movable); }
Qt::TextElideMode RibbonBar::tabsElideMode() const { return orv_d().m_tabBar->elideMode(); }
void RibbonBar::setTabsElideMode(Qt::TextElideMode mode) { orv_d().m_tabBar->setElideMode(mode); }
const QPixmap &RibbonBar::titleBackground() const { return orv_d().m_titleBackground; }

void RibbonBar::setTitleBackground(const QPixmap &pixmap)
{
    orv_d().m_titleBackground = pixmap;
    update();
    // The picture is painted by the view, whose repaint is therefore needed besides the bar's own.
    orv_d().m_ribbonBarView->update();
}

QPixmap RibbonBar::logoPixmap() const
{
    return orv_d().m_banner->pixmap();
}

void RibbonBar::setLogoPixmap(const QPixmap &pixmap, Qt::AlignmentFlag alignment)
{
    RibbonBarPrivate &d = orv_d();
    // A null pixmap hides the banner, which is how a logo is taken away again. The batch
    // afterwards lets the layout react to the space gained or lost.
    d.m_banner->setVisible(!pixmap.isNull());
    d.m_banner->setPixmap(pixmap);
    d.m_banner->m_alignment = alignment;
    beginUpdate();
    RibbonUpdateGuard guard(this);
    updateGeometry();
}

int RibbonBar::rowItemCount() const
{
    // Simplified mode always has one row; the stored count is kept for the return to the full
    // ribbon.
    return orv_d().m_simplifiedMode ? 1 : orv_d().m_rowItemCount;
}

int RibbonBar::rowItemHeight() const
{
    return orv_d().m_rowItemHeight;
}

// False at each missing link: no system button, no backstage set on it, or one that is not
// showing.
bool RibbonBar::isBackstageVisible() const
{
    const RibbonSystemButton *button = orv_d().m_systemButton;
    if (button == nullptr)
        return false;
    const RibbonBackstageView *backstage = button->backstage();
    return backstage != nullptr && backstage->isVisible();
}

bool RibbonBar::isFrameThemeEnabled() const
{
    return orv_d().m_frameThemeEnabled;
}

// Enabling works only when the bar is installed as the menu bar of its parent's layout, so it has
// to be placed there first. A request that fails this test takes the disabling branch and leaves
// the flag false.
void RibbonBar::setFrameThemeEnabled(bool enabled)
{
    RibbonBarPrivate &d = orv_d();
    if (enabled == d.m_frameThemeEnabled)
        return;
    QWidget *parent = parentWidget();
    if (enabled && parent != nullptr && parent->layout() != nullptr && parent->layout()->menuBar() == this) {
        // Set ahead of updateWindowTitleBar(), so that the update sees the new state.
        d.m_frameThemeEnabled = true;
        WindowTitleBar::get(parent);
        d.updateWindowTitleBar();
    } else {
        d.m_frameThemeEnabled = false;
        if (WindowTitleBar *titleBar = d.findTitleBar()) {
            // The ribbon's widget is taken out before the title bar is removed, so that it can be
            // used again if the theme is enabled later.
            titleBar->setWidget(nullptr, WindowTitleBar::WidgetAlignLeft);
            titleBar->removeAndDelete();
        }
    }
    {
        beginUpdate();
        RibbonUpdateGuard guard(this);
        updateGeometry();
    }
    // Carries the resulting state, which can differ from the one requested, and is sent after the
    // batch above has closed so that receivers find it applied.
    Q_EMIT frameThemeChanged(d.m_frameThemeEnabled);
}

bool RibbonBar::isAcrylicEnabled() const
{
    // The view's blend type is the only record of this setting; init() starts it as disabled.
    return orv_d().m_ribbonBarView->blendType() != MaterialWidget::DisabledBlend;
}

void RibbonBar::setAcrylicEnabled(bool enabled)
{
    RibbonBarPrivate &d = orv_d();
    d.m_ribbonBarView->setBlendType(enabled ? MaterialWidget::BackgroundBlend : MaterialWidget::DisabledBlend);
    QWidget *parent = parentWidget();
    if (enabled) {
        // The backdrop belongs to the window, so a bar nested deeper changes its own blending
        // only. Disabling looks for an existing title bar and has nothing to reset when there is
        // none.
        if (parent != nullptr && parent->isWindow()) {
            WindowTitleBar::get(parent)->setBackdropWindowEffect(Orvane::AcrylicEffect);
            d.updateWindowTitleBar();
        }
    } else if (WindowTitleBar *titleBar = d.findTitleBar()) {
        titleBar->setBackdropWindowEffect(Orvane::NoBackdropEffect);
    }
    beginUpdate();
    RibbonUpdateGuard guard(this);
    updateGeometry();
}

bool RibbonBar::simplifiedMode() const
{
    return orv_d().m_simplifiedMode;
}

// The setter, the action and the switch can each start the change and stay in step through the
// early return: setting the action's check mark calls back here with a value that is already
// stored.
void RibbonBar::setSimplifiedMode(bool simplified)
{
    RibbonBarPrivate &d = orv_d();
    if (d.m_simplifiedMode == simplified)
        return;
    // Stored before the action is checked. In the other order the callback would run the whole
    // change a second time.
    d.m_simplifiedMode = simplified;
    if (d.m_simplifiedAction != nullptr && d.m_simplifiedAction->isChecked() != simplified)
        d.m_simplifiedAction->setChecked(simplified);
    // A minimised ribbon comes back, and says so first.
    if (d.m_minimized)
        setMinimizedFlag(false);
    else
        d.relayout(true);
    // Sent after the layout was requested, so a receiver reads the new mode from the bar.
    Q_EMIT simplifiedModeChanged(simplified);
}

QAction *RibbonBar::simplifiedAction() const
{
    return orv_d().m_simplifiedAction;
}

void RibbonBar::setKeyTip(QAction *action, const QString &keyTip)
{
    // Kept as a dynamic property on the action itself, so it follows the action wherever it is
    // shown. A null action is ignored.
    if (action != nullptr)
        action->setProperty("Orvane::KeyTip", keyTip);
}

bool RibbonBar::keyTipsEnabled() const { return orv_d().m_keyTipController->isEnabled(); }
void RibbonBar::setKeyTipsEnable(bool enabled) { orv_d().m_keyTipController->setEnabled(enabled); }
bool RibbonBar::isKeyTipsComplement() const { return orv_d().m_keyTipController->isComplement(); }
void RibbonBar::setKeyTipsComplement(bool complement) { orv_d().m_keyTipController->setComplement(complement); }
bool RibbonBar::isKeyTipsShowing() const { return orv_d().m_keyTipController->isShowing(); }

// Loads the new language completely before touching the installed one, so a failed call returns
// false and leaves the current texts. An empty name tries the user's interface languages; another
// name is looked up as given.
bool RibbonBar::loadTranslation(const QString &name)
{
    // One translator of the ribbon's at a time: a later language replaces
    // the earlier one, and the installation retranslates the shown texts.
    static QPointer<QTranslator> installed;
    // Parented to the application, which deletes it at exit; the QPointer above then becomes null
    // by itself.
    auto *translator = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    if (name.isEmpty()) {
        const QStringList languages = QLocale().uiLanguages(
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
            QLocale::TagSeparator::Dash
#endif
        );
        for (const QString &entry : languages) {
            // Languages come in the user's order of preference, so the first one with a
            // translation wins and the rest are not tried.
            if (translator->load(QLocale(entry), QString(), QString(), QStringLiteral(":/translations/ribbon"), QString())) {
                loaded = true;
                break;
            }
        }
    } else {
        loaded = translator->load(name, QStringLiteral(":/translations/ribbon"), QString(), QString());
    }
    if (!loaded) {
        delete translator;
        return false;
    }
    if (installed != nullptr) {
        // Removed before deletion, so the application does not consult a dead translator.
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    // Installing sends LanguageChange events, to which changeEvent() responds by setting the
    // action's texts again.
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

QString RibbonBar::tr_compatible(const char *sourceText, const char *disambiguation)
{
    // The fixed context has to match the one used in the QT_TRANSLATE_NOOP lists, or the source
    // text comes back untranslated. The -1 means that no plural form is involved.
    return QCoreApplication::translate("Orvane::RibbonBar", sourceText, disambiguation, -1);
}

void RibbonBar::setVisible(bool visible)
{
    QMenuBar::setVisible(visible);
}

void RibbonBar::mousePressEvent(QMouseEvent *event)
{
    // Goes past QMenuBar to QWidget, so the menu bar's own handling of presses, which looks for
    // menu actions under the mouse, does not interfere with the ribbon.
    QWidget::mousePressEvent(event);
}

void RibbonBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

// Empty on purpose of display: the view paints the content through paintContent(), and QMenuBar's
// painting would otherwise appear as well.
void RibbonBar::paintEvent(QPaintEvent *) {}

void RibbonBar::changeEvent(QEvent *event)
{
    // The ribbon's texts are set before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        orv_d().retranslate();
    QMenuBar::changeEvent(event);
}

// Paints for the view but in the bar's coordinates and with the bar as the style's widget. The
// rectangles come from the last layout, so that must be current. The save and restore pair keeps
// the clip and opacity from reaching the caller.
void RibbonBar::paintContent(QPainter *painter)
{
    RibbonBarPrivate &d = orv_d();
    painter->save();
    RibbonStyleOption option;
    option.initFrom(this);
    option.rect = rect();
    option.tabBarRect = d.m_tabBarRect;
    // The tab is nested in other widgets, so its corner is mapped to the bar; with no current tab
    // the rectangle stays empty.
    if (AbstractTab *tab = d.m_tabBar->currentTab())
        option.currentTabRect = QRect(tab->mapTo(this, QPoint(0, 0)), tab->size());
    option.titleBarHeight = d.m_titleBarRect.height();
    option.minimized = d.m_minimized;
    option.backstageVisible = isBackstageVisible();
    option.quickAccessBarPosition = d.m_quickAccessBarPosition;
    if (RibbonPage *current = currentPage())
        option.contextColor = current->contextColor();
    // With acrylic on, the area fill is left out so that the blended background stays visible, and
    // the page frame is drawn partly transparent.
    const bool acrylic = isAcrylicEnabled();
    if (!acrylic)
        style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarArea), &option, painter, this);
    if (!d.m_minimized) {
        QRect clip = d.m_pageAreaRect;
        // The clip reaches below the page by the progress bar's height: 92 and 4 give 96. The
        // frame itself still gets the 92 high rectangle.
        clip.setHeight(clip.height() + d.m_progressBarRect.height());
        painter->setClipRect(clip, Qt::IntersectClip);
        if (acrylic)
            painter->setOpacity(0.7);
        // The option is reused, so its rectangle changes from the whole bar to the page area only
        // after the first primitive is drawn.
        option.rect = d.m_pageAreaRect;
        style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, painter, this);
    }
    painter->restore();
}
