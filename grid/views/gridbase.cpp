/*
 * Implements the scroll-area widget that shows one root view at a time, with Grid, CardGrid and
 * TreeGrid as thin subclasses that each choose which view classes to create. The viewport control
 * holds the root view pointer, and the grid asks it each time. Keys and focus events go to the
 * viewport first and then, for unaccepted keys, to the view's commands; palette, font and style
 * changes become updateOptions() calls on the view. Changing the view type destroys the old view
 * before the new one is made. A hidden table used for styling and a count of live grids are shared
 * by all grids.
 */
#include "gridbase.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "graphicprimitive.h"
#include "gridrowcheckbox.h"
#include "gridrowradiobutton.h"
#include "gridmodelcontroller.h"
#include "gridbandedtableview.h"
#include "gridcardview.h"
#include "gridtableview.h"
#include "gridtreeview.h"
#include "gridtexts.h"
#include "gridthememanager.h"
#include "gridviews_p.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScroller>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QTableView>

namespace {

// Handed to the theme manager as its callback for repainting a grid. A view that is being
// destroyed gets no new icons, but the widgets are still updated; frame and viewport are separate
// widgets, so each gets its own update().
void refreshGrid(GridBase *grid)
{
    if (!grid)
        return;
    GridViewBase *view = grid->rootView();
    if (view && !view->isDestroying())
        view->setActionIcons();
    grid->update();
    if (grid->viewport())
        grid->viewport()->update();
}

// Filled on demand by styleOptionWidget() and deleted by the destructor of the last grid. The
// QPointer then turns null, so a grid made later simply creates a new table.
QPointer<QTableView> &sharedStyleTable()
{
    static QPointer<QTableView> table;
    return table;
}

// The grids alive: the shared table lives while there is one.
int &liveGrids()
{
    static int count = 0;
    return count;
}

} // namespace

const char *getGridVersion()
{
    return "10.0.1";
}

int orv_borderStyleKeywordNumber(const char *keyword);

// A number that matches none of the four keywords gives a solid line, so the result is never
// Qt::NoPen.
Qt::PenStyle borderStyleToPenStyle(int style)
{
    // By keyword: the numbers differ between Qt versions.
    if (style == orv_borderStyleKeywordNumber("dotted"))
        return Qt::DotLine;
    if (style == orv_borderStyleKeywordNumber("dashed"))
        return Qt::DashLine;
    if (style == orv_borderStyleKeywordNumber("dot-dash"))
        return Qt::DashDotLine;
    if (style == orv_borderStyleKeywordNumber("dot-dot-dash"))
        return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

GridStyleSheetInfo::GridStyleSheetInfo()
{
    clear();
}

GridStyleSheetInfo::~GridStyleSheetInfo()
{
    // These widgets are children of the grid, but this member is destroyed before the QWidget base
    // deletes its children. Deleting them here takes them off the child list, so they are not
    // deleted twice; a widget already gone reads as null.
    delete rowCheckBox.data();
    delete rowRadioButton.data();
}

void GridStyleSheetInfo::clear()
{
    // Fills the list with 49 invalid variants, so every slot below SlotCount can be indexed at
    // once. The indicator widgets are left alone.
    values = QList<QVariant>(SlotCount);
}

GridBase::GridBase(QWidget *parent) : AbstractScrollArea(parent), m_viewport(nullptr), m_viewType(0)
{
    m_viewport = orv_createGridViewport(this);
    setViewport(m_viewport);
    CommonStyle::ensureStyle();
    setFocusPolicy(Qt::StrongFocus);
    // With auto fill off on both widgets, Qt does not lay the Base brush under the contents by
    // itself; the background is left to the painting code.
    m_viewport->setAutoFillBackground(false);
    m_viewport->setBackgroundRole(QPalette::Base);
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Base);
    GridThemeManager::setGridRefresher(&refreshGrid);
    GridThemeManager::registerGrid(this);
    // Matched by the decrement in the destructor, which decides when the shared table goes.
    ++liveGrids();
}

GridBase::~GridBase()
{
    // Done first, while the viewport still exists.
    QScroller::ungrabGesture(m_viewport);
    if (GridViewBase *view = rootView()) {
        // The state is set before finalize(), so code that runs during the teardown can tell that
        // the view is going. finalize() itself runs while the view is still a complete object.
        view->m_states = GridViewBase::ViewDestroying;
        view->finalize();
        delete view;
    }
    orv_viewportSetRootView(m_viewport, nullptr);
    // Views made for this grid but never shown by it are finalised while the grid is still whole.
    const QList<GridViewBase *> others = findChildren<GridViewBase *>(QString(), Qt::FindDirectChildrenOnly);
    // findChildren() returned a separate list, so deleting a child does not disturb the loop.
    for (GridViewBase *other : others) {
        other->m_states = GridViewBase::ViewDestroying;
        other->finalize();
        delete other;
    }
    // Comes after the views are gone, so the grid stays registered with the theme manager while
    // they are finalised.
    GridThemeManager::releaseGrid(this);
    if (--liveGrids() == 0)
        delete sharedStyleTable().data();
}

GridViewBase *GridBase::rootView() const
{
    return orv_viewportRootView(m_viewport);
}

// Takes over the view: the one it replaces is finalised and deleted here. Passing the current view
// changes nothing, and passing null leaves the grid without a view.
void GridBase::setRootView(GridViewBase *view)
{
    if (GridViewBase *old = rootView()) {
        if (old == view)
            return;
        old->m_states = GridViewBase::ViewDestroying;
        old->finalize();
        // Detached before the delete, so that the viewport does not point at a dead view while its
        // destructor runs.
        orv_viewportSetRootView(m_viewport, nullptr);
        delete old;
    }
    orv_viewportSetRootView(m_viewport, view);
    if (!view)
        return;
    view->options().m_scrollBars = Orvane::ScrollBarsAuto;
    // A grid that is already polished received its style-sheet values before this view was in
    // place, so it is polished again. A grid not yet polished is left to Qt's first polish.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
    }
    // Runs after the polish, so the view takes in the style-sheet values just set.
    view->updateOptions(GridViewOptionsAbstract::All);
}

// Asking for the current type keeps the view and all its settings. On a new Grid, where m_viewType
// is 0, TableView (1) differs, so the type is stored and createViewForType(1) supplies a
// GridTableView. A type the subclass does not know is still stored, but leaves the grid with no
// view.
void GridBase::changeViewType(int type)
{
    if (type == m_viewType)
        return;
    setRootView(nullptr);
    // Stored before the view is created, so viewType() already answers with the new type during
    // the creation.
    m_viewType = type;
    setRootView(createViewForType(type));
    if (m_viewport)
        m_viewport->update();
}

// A virtual hook: a subclass overrides it to supply its own controller class.
GridModelController *GridBase::createController(GridViewInterface *view) const
{
    return new GridModelController(view);
}

GridThemeManager *GridBase::themeManager()
{
    return GridThemeManager::instance();
}

bool GridBase::loadTranslation(const QString &country)
{
    return GridTexts::loadTranslation(country);
}

QString GridBase::tr_compatible(const char *s, const char *c)
{
    return GridTexts::translate(s, c);
}

// Slots outside the list, such as -1 or SlotCount (49), give an invalid variant, the same answer
// as an unset slot.
QVariant GridBase::styleSheetProperty(int slot) const
{
    if (slot < 0 || slot >= m_styleSheetInfo.values.size())
        return QVariant();
    return m_styleSheetInfo.values.at(slot);
}

// Only stores the value and does not tell the view; a slot out of range is ignored.
void GridBase::setStyleSheetProperty(int slot, const QVariant &value)
{
    if (slot < 0 || slot >= m_styleSheetInfo.values.size())
        return;
    m_styleSheetInfo.values[slot] = value;
}

// Under a style sheet the grid itself is the answer, so that its own rules apply. Otherwise it is
// the hidden table shared by all grids.
QWidget *GridBase::styleOptionWidget(bool rowWise) const
{
    if (qobject_cast<QStyle *>(style()) && style()->inherits("QStyleSheetStyle"))
        return const_cast<GridBase *>(this);
    QPointer<QTableView> &table = sharedStyleTable();
    if (!table) {
        table = new QTableView;
        table->setAttribute(Qt::WA_DontShowOnScreen);
    }
    // The table is set up anew on each call for this grid and this row mode. Use the result at
    // once: the next call, even from another grid, may change it.
    table->setSelectionBehavior(rowWise ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    GridViewBase *view = rootView();
    table->setAlternatingRowColors(view ? view->options().alternatingRowColors() : false);
    return table;
}

namespace {

// A stand-in measures and draws as the grid does: with the style the grid
// was given, unless style sheets apply, which reach the stand-in themselves.
template <typename Widget>
Widget *indicatorStandIn(const GridBase *grid, Widget *widget)
{
    // WA_SetStyle is set only when a style was given to the grid explicitly. The comparison of
    // styles avoids a needless setStyle(), and the style change it causes, on each request for the
    // indicator.
    if (grid->testAttribute(Qt::WA_SetStyle) && !grid->testAttribute(Qt::WA_StyleSheet)
        && qApp->styleSheet().isEmpty() && widget->style() != grid->style())
        widget->setStyle(grid->style());
    return widget;
}

} // namespace

GridRowCheckBox *GridBase::rowCheckBox() const
{
    auto *self = const_cast<GridBase *>(this);
    GridStyleSheetInfo &info = self->m_styleSheetInfo;
    // Made on first use, and again if the widget has been deleted meanwhile, since the QPointer is
    // then null.
    if (!info.rowCheckBox) {
        // A child of the grid, so that the grid's style sheet reaches it.
        info.rowCheckBox = new GridRowCheckBox(self, self);
        info.rowCheckBox->setAttribute(Qt::WA_DontShowOnScreen);
        info.rowCheckBox->hide();
    }
    return indicatorStandIn(this, info.rowCheckBox.data());
}

GridRowRadioButton *GridBase::rowRadioButton() const
{
    auto *self = const_cast<GridBase *>(this);
    GridStyleSheetInfo &info = self->m_styleSheetInfo;
    if (!info.rowRadioButton) {
        info.rowRadioButton = new GridRowRadioButton(self);
        info.rowRadioButton->setAttribute(Qt::WA_DontShowOnScreen);
        info.rowRadioButton->hide();
    }
    return indicatorStandIn(this, info.rowRadioButton.data());
}

// The view's layout decides when it gives a valid size; otherwise the hint is 200 by 200, scaled
// for the screen's DPI.
QSize GridBase::sizeHint() const
{
    if (rootView()) {
        const QSize hint = orv_layoutSizeHint(rootView());
        if (hint.isValid())
            return hint;
    }
    return orv_DPIScaled(QSize(200, 200), this);
}

GridHitInfo GridBase::hitInfo(const QPoint &pos)
{
    GridViewBase *view = rootView();
    GraphicPrimitive *primitive = m_viewport ? m_viewport->hitTest(pos) : nullptr;
    return orv_primitiveHitInfo(view, primitive);
}

// Walks the tree of primitives with an explicit stack and collects those that have a known hit
// info. A hidden child is skipped with everything below it; the root's own visibility is not
// checked.
QList<GridHitInfo> GridBase::hitInfoAll() const
{
    QList<GridHitInfo> result;
    GridViewBase *view = rootView();
    // Runs any pending layout first, so the tree walked below matches the current rows.
    orv_ensureRowsLayout(view);
    GraphicPrimitive *root = m_viewport ? m_viewport->rootPrimitive() : nullptr;
    if (!root)
        return result;
    QList<GraphicPrimitive *> stack{root};
    // Depth first, parents before their children, children in order.
    while (!stack.isEmpty()) {
        GraphicPrimitive *primitive = stack.takeLast();
        const GridHitInfo info = orv_primitiveHitInfo(view, primitive);
        if (info.info() != GridHitInfo::Unknown)
            result.append(info);
        const QList<GraphicPrimitive *> &children = primitive->childrenGP();
        // Pushed in reverse because takeLast() pops the newest: children A, B, C go in as C, B, A,
        // so A and its descendants come out before B.
        for (int i = int(children.size()) - 1; i >= 0; --i) {
            if (children.at(i)->visibility())
                stack.append(children.at(i));
        }
    }
    return result;
}

// Each case either ends here with its own answer or breaks out to the base class. Palette and font
// changes are consumed, while a style change is also passed on to the base.
bool GridBase::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Paint:
        // A layout owed to the model's changes runs before anything paints: it may show or hide the scroll
        // bars, which this frame paints after the frame.
        orv_ensureRowsLayout(rootView());
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // Taken by nothing inside the grid: the key of one of the view's commands is the grid's while it
        // has the focus, or an application action on the same key would make it ambiguous.
        const QPointer<GridBase> self(this);
        // Handling a key may delete the grid. The QPointer detects this, and the method then
        // returns true without touching any member.
        const bool result = m_viewport ? m_viewport->event(e) : AbstractScrollArea::event(e);
        if (!self || e->isAccepted())
            return result || !self;
        auto *key = static_cast<QKeyEvent *>(e);
        if (e->type() == QEvent::ShortcutOverride) {
            if (!orv_commandForKey(rootView(), key))
                return result;
            // Accepting the override claims the key, so Qt delivers it as a KeyPress instead of
            // firing a shortcut; the command then runs from the KeyPress branch below.
            e->accept();
            return true;
        }
        return orv_runCommandForKey(rootView(), key) || result;
    }
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
        return m_viewport ? m_viewport->event(e) : AbstractScrollArea::event(e);
    case QEvent::PaletteChange:
        paletteChanged();
        e->accept();
        return true;
    case QEvent::FontChange:
        fontChanged();
        e->accept();
        return true;
    case QEvent::StyleChange:
        styleChanged();
        return AbstractScrollArea::event(e);
    default:
        break;
    }
    return AbstractScrollArea::event(e);
}

bool GridBase::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || (focus != this && !isAncestorOf(focus)))
        return AbstractScrollArea::focusNextPrevChild(next);
    // Qt asks for the next widget when the focused one is disabled or hidden: an editor whose record a
    // sort or a scroll took out of view, as its edit ends. That is no Tab of the user's: the keyboard
    // stays with the grid.
    if (focus != this && (!focus->isEnabled() || focus->isHidden())) {
        // setFocus() follows the focus proxy, so a proxy tied to the vanished editor would send
        // the focus straight back to it. It is cleared first.
        QWidget *proxy = focusProxy();
        if (proxy && (proxy == focus || proxy->isAncestorOf(focus) || focus->isAncestorOf(proxy)))
            setFocusProxy(nullptr);
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Qt's own walk would stop at what the grid embeds (an editor or a panel
    // hands the grid's focus on to a widget that takes none), or come back
    // into the grid through its focus proxy: walk the chain past it instead.
    QWidget *from = this;
    if (next) {
        // Going forward, moves past the grid's own descendants that follow it. With the chain
        // grid, viewport, editor, button, from ends on the editor and the first candidate is the
        // button. Going backward, the loop below starts at the widget before the grid.
        for (QWidget *w = nextInFocusChain(); w != this && isAncestorOf(w); w = w->nextInFocusChain())
            from = w;
    }
    QWidget *top = window();
    // The focus chain is a ring, so reaching from or the grid again means that no candidate was
    // left, and the method returns false.
    for (QWidget *w = next ? from->nextInFocusChain() : previousInFocusChain(); w != from && w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->isWindow() || w->window() != top || isAncestorOf(w) || !w->isVisibleTo(top) || !w->isEnabled())
            continue;
        // A part that hands its focus to the widget it belongs to is walked as that widget.
        QWidget *proxy = w->focusProxy();
        if (proxy && proxy->isAncestorOf(w))
            continue;
        QWidget *target = proxy ? proxy : w;
        // Follows the proxies to the widget that will really get the focus, since that one must be
        // enabled too.
        while (target->focusProxy())
            target = target->focusProxy();
        if (!(w->focusPolicy() & Qt::TabFocus) || !target->isEnabled())
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool GridBase::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::Wheel && m_viewport) {
        // Ignored beforehand, so that an accepted flag afterwards can only come from the
        // viewport's handling. A wheel event it does not take goes on to the scroll area.
        e->ignore();
        if (m_viewport->event(e) && e->isAccepted())
            return true;
    }
    e->ignore();
    const bool result = AbstractScrollArea::viewportEvent(e);
    if (e->isAccepted())
        return result;
    // Qt calls this from an event filter on the viewport, where false lets the event go on to the
    // viewport itself. Unaccepted mouse, paint, resize, drag and touch events therefore reach it
    // whatever the base returned.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return false;
    default:
        return result;
    }
}

// The deltas only tell which axis moved; the layout is given the absolute offset, cut to a whole
// number. A view without a scrollable layout does nothing here, and a grid without a view falls
// back to Qt's handling.
void GridBase::scrollContentsBy(int dx, int dy)
{
    ScrollableGraphicPrimitive *layout = orv_scrollableLayout(rootView());
    if (!rootView() || !layout) {
        if (!rootView())
            QAbstractScrollArea::scrollContentsBy(dx, dy);
        return;
    }
    if (dx != 0)
        layout->scrollHorChanged(int(horizontalOffset()));
    if (dy != 0)
        layout->scrollVerChanged(int(verticalOffset()));
}

double GridBase::scaleFactor() const
{
    GridViewBase *view = rootView();
    return view ? view->options().zoomFactor() : AbstractScrollArea::scaleFactor();
}

// Reads the zoom back after setting it, so the answer tells whether it really changed: asking for
// 1.5 when it is already 1.5 returns false.
bool GridBase::setScaleFactor(double factor)
{
    GridViewBase *view = rootView();
    if (!view)
        return AbstractScrollArea::setScaleFactor(factor);
    const double before = view->options().zoomFactor();
    view->options().setZoomFactor(factor);
    return view->options().zoomFactor() != before;
}

void GridBase::initStyleOption(QStyleOptionFrame *option) const
{
    QFrame::initStyleOption(option);
    GridViewBase *view = rootView();
    if (view && view->options().isTransparentBackground()) {
        // Changes only the option's copy of the palette, for all colour groups; the widget's own
        // palette stays as it is.
        option->palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent));
        option->palette.setBrush(QPalette::All, QPalette::Button, QBrush(Qt::transparent));
    }
}

void GridBase::paletteChanged()
{
    if (GridViewBase *view = rootView()) {
        // The viewport gets the new palette before the view is told, so the update finds both in
        // step.
        if (m_viewport)
            m_viewport->setPalette(palette());
        view->updateOptions(GridViewOptionsAbstract::PaletteChanged);
    }
}

void GridBase::fontChanged()
{
    if (GridViewBase *view = rootView())
        view->updateOptions(GridViewOptionsAbstract::FontChanged);
}

void GridBase::styleChanged()
{
    CommonStyle::ensureStyle();
    // Without a style sheet on the grid the stored values are leftovers and are dropped. With one
    // they are kept.
    if (!testAttribute(Qt::WA_StyleSheet))
        m_styleSheetInfo.clear();
    // The theme manager hears of the new style before the view updates its options.
    themeManager()->styleChanged();
    if (GridViewBase *view = rootView())
        view->updateOptions(GridViewOptionsAbstract::StyleChanged);
}

// Grid.

Grid::Grid() : GridBase(nullptr) {}
Grid::Grid(QWidget *parent) : GridBase(parent) {}

void Grid::setViewType(GridViewType type)
{
    changeViewType(int(type));
}

Grid::GridViewType Grid::viewType() const
{
    return GridViewType(m_viewType);
}

// A subclass can override this to supply its own views. UndefinedView and unknown types give null,
// which setRootView() accepts as no view.
GridViewBase *Grid::createView(GridViewType viewType)
{
    switch (viewType) {
    case TableView:
        return GridTableView::create(this);
    case TableViewVertical:
        return GridTableViewVertical::create(this);
    case BandedTableView:
        return GridBandedTableView::create(this);
    case BandedTableViewVertical:
        return GridBandedTableViewVertical::create(this);
    default:
        return nullptr;
    }
}

// Turns the base class's plain number back into this class's enum. The numbers overlap between the
// widgets: 1 is a table view here, a card view in CardGrid and a tree view in TreeGrid.
GridViewBase *Grid::createViewForType(int type)
{
    return createView(GridViewType(type));
}

// Card grid.

CardGrid::CardGrid() : GridBase(nullptr) {}
CardGrid::CardGrid(QWidget *parent) : GridBase(parent) {}

void CardGrid::setViewType(GridViewType type)
{
    changeViewType(int(type));
}

CardGrid::GridViewType CardGrid::viewType() const
{
    return GridViewType(m_viewType);
}

// Works as in Grid, with card views only: any other value gives null and so an empty grid.
GridViewBase *CardGrid::createView(GridViewType viewType)
{
    switch (viewType) {
    case CardView:
        return GridCardView::create(this);
    case CardViewVertical:
        return GridCardViewVertical::create(this);
    default:
        return nullptr;
    }
}

GridViewBase *CardGrid::createViewForType(int type)
{
    return createView(GridViewType(type));
}

// Tree grid.

TreeGrid::TreeGrid() : GridBase(nullptr) {}
TreeGrid::TreeGrid(QWidget *parent) : GridBase(parent) {}

void TreeGrid::setViewType(GridViewType type)
{
    changeViewType(int(type));
}

TreeGrid::GridViewType TreeGrid::viewType() const
{
    return GridViewType(m_viewType);
}

// Only the plain and the banded tree exist here; any other value leaves the grid without a view.
GridViewBase *TreeGrid::createView(GridViewType viewType)
{
    switch (viewType) {
    case TreeView:
        return GridTreeView::create(this);
    case BandedTreeView:
        return GridBandedTreeView::create(this);
    default:
        return nullptr;
    }
}

// Called by changeViewType() after the old view is gone, so createView() runs while rootView() is
// null.
GridViewBase *TreeGrid::createViewForType(int type)
{
    return createView(GridViewType(type));
}
