/*
 * Implements the card views, where a record is drawn as a card with its fields one below the
 * other. A view is made through create(), which constructs it and then runs initialize(), so the
 * options object exists only from that second step on. Option setters store a value and then ask
 * for a new layout, which the primitive from createLayout() draws. Columns come from
 * createColumn() as GridCardColumn, and the casts in addColumn() and view() rest on that. The
 * vertical variant differs only in the orientation that its create() sets.
 */
#include "gridcardview.h"

#include "gridbase.h"
#include "gridcardviewprimitive.h"
#include "gridcolumnheaderlayout.h"
#include "gridviews_p.h"

// Card options.

GridCardViewOptions::GridCardViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view),
      m_minimumItemCount(1),
      m_maximumItemCount(10),
      m_itemAlignment(Qt::AlignLeft),
      m_itemMargin(10),
      m_itemPadding(5),
      m_itemWidth(250),
      m_itemTitleHeight(30),
      m_itemTitleText(GridBase::tr_compatible("Record"))
{
}

GridCardViewOptions::~GridCardViewOptions() = default;

GridCardViewOptions *GridCardViewOptions::get(GridViewBase *view)
{
    // The cast also succeeds for GridCardViewVertical, a subclass. cardOptions() dereferences the
    // options pointer, so the view must have been through initialize() before this is called.
    auto *cards = qobject_cast<GridCardView *>(view);
    return cards ? &cards->cardOptions() : nullptr;
}

void GridCardViewOptions::setMinimumItemCount(int count)
{
    // The comparison uses the argument as given, before it is clamped.
    if (count == m_minimumItemCount)
        return;
    // With 1 stored, a call with 0 passes the test above, stores 1 again and still asks for a new
    // layout.
    m_minimumItemCount = count <= 0 ? 1 : count;
    relayout();
}

void GridCardViewOptions::setMaximumItemCount(int count)
{
    if (count == m_maximumItemCount)
        return;
    // 0 is kept as 0 here, while -5 becomes -1.
    m_maximumItemCount = count < 0 ? -1 : count;
    relayout();
}

void GridCardViewOptions::setItemAlignment(Qt::Alignment alignment)
{
    if (alignment == m_itemAlignment)
        return;
    // Stored before relayout(), so a layout that reads the getter meets the new alignment. The
    // setters below keep the same order.
    m_itemAlignment = alignment;
    relayout();
}

void GridCardViewOptions::setItemMargin(int margin)
{
    if (margin == m_itemMargin)
        return;
    m_itemMargin = margin;
    relayout();
}

void GridCardViewOptions::setItemPadding(int padding)
{
    if (padding == m_itemPadding)
        return;
    m_itemPadding = padding;
    relayout();
}

void GridCardViewOptions::setItemWidth(int width)
{
    if (width == m_itemWidth)
        return;
    m_itemWidth = width;
    relayout();
}

void GridCardViewOptions::setItemTitleHeight(int height)
{
    if (height == m_itemTitleHeight)
        return;
    m_itemTitleHeight = height;
    relayout();
}

void GridCardViewOptions::setItemTitleText(const QString &text)
{
    m_itemTitleText = text;
}

// Nothing to do for the view's general changes: the card settings ask for their layout in their
// own setters.
void GridCardViewOptions::updateOptions(GridViewOptionsAbstract::Changes) {}

// Card columns.

GridCardColumn::GridCardColumn(GridCardView *view, int modelColumn, const QString &caption)
    : GridColumn(view, modelColumn, caption)
{
}

GridCardColumn::~GridCardColumn() = default;

GridCardView *GridCardColumn::view() const
{
    // The cast is unchecked. It holds because the constructor accepts nothing but a GridCardView.
    return static_cast<GridCardView *>(viewBase());
}

void GridCardColumn::initStyleOption(GridHeaderStyleOption *option) const
{
    GridColumn::initStyleOption(option);
}

QString GridCardColumn::getToolTipText() const
{
    return toolTip();
}

void GridCardColumn::updateActions() {}

void GridCardColumn::bestFit(Orvane::BestFitModeFlags mode)
{
    // The width is fitted only when there is a header layout, but the view is asked for a new
    // layout in either case.
    if (GridColumnHeaderLayout *header = orv_headerLayout(viewBase()))
        header->bestFitWidth(this, int(mode));
    if (GridViewBase *v = viewBase())
        v->requestUpdateLayout(false);
}

void GridCardColumn::bestFit()
{
    bestFit(Orvane::FitToHeader);
}

// The card view.

GridCardView::GridCardView(GridBase *grid) : GridViewBase(grid), m_cardOptions(nullptr) {}

GridCardView::~GridCardView()
{
    // The view owns the options. If initialize() never ran the pointer is still null, which delete
    // accepts.
    delete m_cardOptions;
    m_cardOptions = nullptr;
}

GridCardView *GridCardView::create(GridBase *grid)
{
    // Construction takes two steps because a virtual call made inside a base constructor does not
    // reach the overrides of a derived class.
    auto *view = new GridCardView(grid);
    view->initialize();
    return view;
}

void GridCardView::initialize()
{
    // Prepending puts the card provider ahead of the providers already in the list.
    providers().prepend(new GridFieldChooserCardColumnProvider(this));
    // Must come before the base initialize(): from then on cardOptions() has an object to return.
    m_cardOptions = new GridCardViewOptions(this);
    GridViewBase::initialize();
}

GridCardColumn *GridCardView::addColumn(int modelColumn, const QString &caption)
{
    // The cast relies on the column coming from createColumn(), so a subclass that overrides it
    // must go on returning a GridCardColumn.
    return static_cast<GridCardColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridCardColumn *GridCardView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return static_cast<GridCardColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

GridColumnBase *GridCardView::createColumn(int modelColumn, const QString &caption)
{
    return new GridCardColumn(this, modelColumn, caption);
}

GridViewPrimitiveBase *GridCardView::createLayout()
{
    return grid() ? new GridCardViewPrimitive(grid()->gridViewport()) : nullptr;
}

Qt::Orientation GridCardView::orientation() const
{
    return orv_layoutOrientation(this);
}

void GridCardView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridViewBase::updateOptions(changes);
    // The pointer is null until initialize() has made the options, so an earlier update must skip
    // them.
    if (m_cardOptions)
        m_cardOptions->updateOptions(changes);
    if (changes == GridViewOptionsAbstract::All || changes == GridViewOptionsAbstract::PaletteChanged) {
        // Pixmaps cached under the old palette would show the old colours. The cast gives null for
        // a missing layout or one of another kind, and then there is no cache to clear.
        if (auto *cards = qobject_cast<GridCardViewPrimitive *>(layout()))
            cards->clearPixmapCache();
    }
}

// A card shows its fields top to bottom and the cards follow each other along
// a line: Up and Down walk the fields, Left and Right the cards.
void GridCardView::navigateUp(Qt::KeyboardModifiers modifiers)
{
    // The field above is the previous column of the same record. GridCardViewVertical does not
    // override these four methods, so its keys work the same way.
    doNavigatePrevColumn(modifiers);
}

void GridCardView::navigateDown(Qt::KeyboardModifiers modifiers)
{
    doNavigateNextColumn(modifiers);
}

void GridCardView::navigateLeft(Qt::KeyboardModifiers modifiers)
{
    doNavigatePrevRow(modifiers);
}

void GridCardView::navigateRight(Qt::KeyboardModifiers modifiers)
{
    doNavigateNextRow(modifiers);
}

void GridCardView::showColumnOnScreen(int, int)
{
    // A card shows all of its fields.
}

// The vertical card view.

GridCardViewVertical::GridCardViewVertical(GridBase *grid) : GridCardView(grid) {}

GridCardViewVertical *GridCardViewVertical::create(GridBase *grid)
{
    auto *view = new GridCardViewVertical(grid);
    view->initialize();
    // Set once initialize() is done, and the only thing here that sets this view apart from
    // GridCardView.
    orv_setLayoutOrientation(view, Qt::Vertical);
    return view;
}

// The field chooser's list of the card fields.

GridFieldChooserCardColumnProvider::GridFieldChooserCardColumnProvider(GridViewBase *view)
    : GridFieldChooserColumnProvider(view)
{
}

QList<GridColumnBase *> GridFieldChooserCardColumnProvider::items() const
{
    QList<GridColumnBase *> result;
    GridColumnHeaderLayout *header = orv_headerLayout(view());
    if (!header)
        return result;
    // Only the root items are visited, in the header's order. An item without a column is left
    // out, and without a header layout the list is empty.
    for (GridColumnHeaderItem *item : header->rootItems()) {
        if (item && item->column())
            result.append(item->column());
    }
    return result;
}
