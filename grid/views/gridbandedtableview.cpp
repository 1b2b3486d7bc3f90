/*
 * Implements a table view whose column headers hang in a tree of bands, together with the bands,
 * columns, options and field chooser list that go with it. The view keeps a flat list of bands,
 * which gives a band its index, while the header layout keeps the tree: parents, children and rows
 * are looked up there on demand. A move therefore runs from a band or column through its view into
 * the header layout, inside an update lock. Questions such as font, pen or height are answered
 * here for bands and passed to the plain table view for other columns. The view must be
 * initialized before its options are used.
 */
#include "gridbandedtableview.h"

#include "gridbandedtableviewprimitive.h"
#include "gridbase.h"
#include "gridcolumnbase_p.h"
#include "gridcolumnheaderlayout.h"
#include "gridheaderstyleoption.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

#include <QtCore/QMap>
#include <QtCore/QMetaObject>

namespace {

// Gives null for a null column. The code below takes a null header as having no place in the tree
// and falls back to null, -1 or an empty list.
GridColumnHeaderLayout *headerOf(const GridColumnBase *column)
{
    return column ? orv_headerLayout(column->viewBase()) : nullptr;
}

GridColumnHeaderItem *itemOf(const GridColumnBase *column)
{
    // Without a header there is no item either, so callers must test the result before asking it
    // about groups or descent.
    GridColumnHeaderLayout *header = headerOf(column);
    return header ? header->findItem(column) : nullptr;
}

// The cast is checked because a column may belong to a view without bands; moveUnderBand then does
// nothing.
GridBandedTableView *bandedViewOf(const GridColumnBase *column)
{
    return column ? qobject_cast<GridBandedTableView *>(column->viewBase()) : nullptr;
}

// Moves a band or banded column under the band at index, or to the root when there is none.
void moveUnderBand(GridColumnBase *column, int index)
{
    GridBandedTableView *view = bandedViewOf(column);
    GridColumnHeaderLayout *header = headerOf(column);
    if (!view || !header)
        return;
    GridViewUpdateLocker lock(view);
    // An index outside the list, such as -1, makes getBand return null, and that null parent is
    // what puts the column at the root.
    header->setParentColumn(column, view->getBand(index));
}

} // namespace

// Bands.

GridTableBand::GridTableBand(GridBandedTableView *view, const QString &caption) : GridColumnBase(view, caption) {}

GridTableBand::~GridTableBand() = default;

GridBandedTableView *GridTableBand::view() const
{
    // The constructor accepts only a banded view, so the unchecked cast holds, and a null view
    // stays null.
    return static_cast<GridBandedTableView *>(viewBase());
}

// Gives the parent's index, not the band's own: with A at 0, B at 1 and B inside A, B answers 0. A
// band without a parent answers -1.
int GridTableBand::bandIndex() const
{
    GridTableBand *parent = parentBand();
    return parent && view() ? view()->getBandIndex(parent) : -1;
}

void GridTableBand::setBandIndex(int index)
{
    moveUnderBand(this, index);
}

GridTableBand *GridTableBand::parentBand() const
{
    return getParentBand(this);
}

// A null answer can mean another kind of column, no header or no parent. Callers that need to tell
// these apart test the type themselves, as hasVisibleParent does.
GridTableBand *GridTableBand::getParentBand(const GridColumnBase *columnBase)
{
    if (!qobject_cast<const GridTableBand *>(columnBase) && !qobject_cast<const GridBandedTableColumn *>(columnBase))
        return nullptr;
    GridColumnHeaderLayout *header = headerOf(columnBase);
    if (!header)
        return nullptr;
    return qobject_cast<GridTableBand *>(header->parentColumn(const_cast<GridColumnBase *>(columnBase)));
}

// Lists direct children, and only for a group that stands above other bands; a bottom band gives
// an empty list. The result is a copy, so createBandRow can move bands while walking it.
QList<GridTableBand *> GridTableBand::bands() const
{
    QList<GridTableBand *> result;
    GridColumnHeaderItem *item = itemOf(this);
    if (!item || !item->isGroup() || item->isBottom())
        return result;
    for (GridColumnHeaderItem *child : static_cast<GridGroupColumnHeaderItem *>(item)->children()) {
        if (auto *band = qobject_cast<GridTableBand *>(child->column()))
            result.append(band);
    }
    return result;
}

// The counterpart of bands(), filled only for a bottom band. At most one of the two lists has
// entries, so a band is known to be empty only when both are checked.
QList<GridBandedTableColumn *> GridTableBand::columns() const
{
    QList<GridBandedTableColumn *> result;
    GridColumnHeaderItem *item = itemOf(this);
    if (!item || !item->isGroup() || !item->isBottom())
        return result;
    for (GridColumnHeaderItem *child : static_cast<GridGroupColumnHeaderItem *>(item)->children()) {
        if (auto *column = qobject_cast<GridBandedTableColumn *>(child->column()))
            result.append(column);
    }
    return result;
}

// Counts the steps up to the root: 0 for a root band, 2 for a band inside a band inside a root
// band.
int GridTableBand::depth() const
{
    int result = 0;
    for (GridTableBand *parent = parentBand(); parent; parent = parent->parentBand())
        ++result;
    return result;
}

bool GridTableBand::isRootBand() const
{
    return parentBand() == nullptr;
}

// Also false when the header has no item for the band, so false alone does not prove that it holds
// other bands.
bool GridTableBand::isBottomBand() const
{
    GridColumnHeaderItem *item = itemOf(this);
    return item && item->isGroup() && item->isBottom();
}

// A null band, or a header without an item for either side, gives false.
bool GridTableBand::isDescendant(GridTableBand *band) const
{
    GridColumnHeaderItem *item = itemOf(this);
    GridColumnHeaderItem *bandItem = itemOf(band);
    return item && bandItem && item->isDescendantOf(bandItem);
}

void GridTableBand::initStyleOption(GridHeaderStyleOption *option) const
{
    if (!option)
        return;
    // The base fills the option first; the fields set after it are those where a band differs, so
    // the order matters.
    GridColumnBase::initStyleOption(option);
    option->subControls = isMenuButtonVisible() ? QStyle::SubControls(1) : QStyle::SubControls(0);
    // Band sections are numbered apart from column sections.
    const GridBandedTableView *v = view();
    // Band 2 becomes section 100002. Index -1, which also stands in for a missing view, becomes
    // 99999.
    option->section = (v ? v->getBandIndex(this) : -1) + 100000;
    option->sortIndicator = 0;
}

// With bandHeaderHints off the text is empty even if the band has a tool tip of its own.
QString GridTableBand::getToolTipText() const
{
    GridBandedTableView *v = view();
    if (v && v->bandedOptions().bandHeaderHints())
        return toolTip();
    return QString();
}

// Replaces the base handler with an empty body, so a click that arrives here changes nothing.
void GridTableBand::click(QMouseEvent *) {}

// The header does the fitting. The layout request is separate and is sent even without a header,
// as long as the band has a view.
void GridTableBand::bestFit(Orvane::BestFitModeFlag mode)
{
    if (GridColumnHeaderLayout *header = headerOf(this))
        header->bestFitWidth(this, int(mode));
    if (GridViewBase *v = viewBase())
        v->requestUpdateLayout();
}

void GridTableBand::bestFit()
{
    bestFit(Orvane::FitToHeader);
}

// Banded columns.

GridBandedTableColumn::GridBandedTableColumn(GridBandedTableView *view, int modelColumn, const QString &caption)
    : GridTableColumn(view, modelColumn, caption), m_verSizingEnabled(true)
{
}

GridBandedTableColumn::~GridBandedTableColumn() = default;

GridBandedTableView *GridBandedTableColumn::view() const
{
    return static_cast<GridBandedTableView *>(viewBase());
}

// The index of the band that holds the column, or -1 when none does. setBandIndex takes the same
// numbers, so -1 can be handed back to it as well.
int GridBandedTableColumn::bandIndex() const
{
    GridTableBand *parent = parentBand();
    return parent && view() ? view()->getBandIndex(parent) : -1;
}

void GridBandedTableColumn::setBandIndex(int index)
{
    moveUnderBand(this, index);
}

GridTableBand *GridBandedTableColumn::parentBand() const
{
    return GridTableBand::getParentBand(this);
}

bool GridBandedTableColumn::isDescendant(GridTableBand *band) const
{
    GridColumnHeaderItem *item = itemOf(this);
    GridColumnHeaderItem *bandItem = itemOf(band);
    return item && bandItem && item->isDescendantOf(bandItem);
}

// The row is kept by the header layout, not by the column, so it can change without a call on this
// column, for example when the layout compacts empty rows.
int GridBandedTableColumn::rowIndex() const
{
    GridBandedTableView *v = view();
    return v ? v->getColumnRowIndex(this) : -1;
}

void GridBandedTableColumn::setRowIndex(int index)
{
    if (GridBandedTableView *v = view())
        v->setColumnRowIndex(this, index);
}

// Banded options.

GridBandedTableViewOptions::GridBandedTableViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view),
      m_bandsHeader(true),
      m_bandsQuickMenuVisible(true),
      m_bandsQuickCustomization(true),
      m_bandHeaderHints(true),
      m_bandsQuickCustomizationMaxDropDownCount(10),
      m_bandHidingEnabled(true),
      m_bandMovingEnabled(true),
      m_changeNestedBandOnMoving(true),
      m_changeColumnRowOnMoving(true),
      m_columnVerSizingEnabled(true),
      m_bandHorSizingEnabled(true),
      m_bandHeight(-1),
      m_ignoreRowSpanForCells(false)
{
}

GridBandedTableViewOptions::~GridBandedTableViewOptions() = default;

// Expects an initialized view, since bandedOptions() dereferences a pointer that is null until
// then.
GridBandedTableViewOptions *GridBandedTableViewOptions::get(GridViewBase *view)
{
    auto *banded = qobject_cast<GridBandedTableView *>(view);
    return banded ? &banded->bandedOptions() : nullptr;
}

// Acts only on a full change or a font change, as the band font is the one value here derived from
// other options. It becomes the column font in bold and replaces the font stored before, including
// one given to setBandFont.
void GridBandedTableViewOptions::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    if (changes != All && changes != FontChanged)
        return;
    if (!view())
        return;
    QFont font = view()->options().columnFont();
    font.setWeight(QFont::Bold);
    m_bandFont = font;
}

void GridBandedTableViewOptions::setBandsHeader(bool visible)
{
    m_bandsHeader = visible;
    relayout();
}

void GridBandedTableViewOptions::setBandsQuickCustomization(bool enabled)
{
    m_bandsQuickCustomization = enabled;
    relayout();
}

void GridBandedTableViewOptions::setBandsQuickCustomizationMaxDropDownCount(int count)
{
    m_bandsQuickCustomizationMaxDropDownCount = count;
    // The count goes straight to the layout object instead of through relayout(). With no layout,
    // or one of another type, only the stored value changes.
    if (auto *layout = view() ? qobject_cast<GridBandedTableViewPrimitive *>(view()->layout()) : nullptr)
        layout->setBandsQuickButtonMaxDropDownCount(count);
}

QPen GridBandedTableViewOptions::bandPen() const
{
    // A default-constructed pen counts as not set, and the column pen stands in. Setting a pen
    // equal to QPen() therefore also gives the column pen.
    if (m_bandPen == QPen() && view())
        return view()->options().columnPen();
    return m_bandPen;
}

void GridBandedTableViewOptions::setBandFont(const QFont &font)
{
    QWidget *grid = view() ? view()->grid() : nullptr;
    // Binding the font to the grid widget makes it use that device's resolution; without a view or
    // grid it is stored as it came.
    m_bandFont = grid ? QFont(font, grid) : font;
    relayout();
}

void GridBandedTableViewOptions::setBandHeight(int height)
{
    m_bandHeight = height;
    relayout();
}

void GridBandedTableViewOptions::setIgnoreRowSpanForCells(bool ignore)
{
    m_ignoreRowSpanForCells = ignore;
    relayout();
}

// The banded view.

GridBandedTableView::GridBandedTableView(GridBase *grid) : GridTableView(grid), m_bandedOptions(nullptr) {}

// Deletes only the options; the bands are removed in finalize.
GridBandedTableView::~GridBandedTableView()
{
    delete m_bandedOptions;
    m_bandedOptions = nullptr;
}

// Creation takes two steps because virtual calls made in a constructor do not reach the overrides
// of a derived class. initialize runs once the object has its final type.
GridBandedTableView *GridBandedTableView::create(GridBase *grid)
{
    auto *view = new GridBandedTableView(grid);
    view->initialize();
    return view;
}

void GridBandedTableView::initialize()
{
    providers().prepend(new GridFieldChooserBandColumnProvider(this));
    // The options must exist before the table view's own initialize runs, because overrides such
    // as checkMove dereference them without a test.
    m_bandedOptions = new GridBandedTableViewOptions(this);
    GridTableView::initialize();
}

void GridBandedTableView::finalize()
{
    // Bands go first, while the table view's part is still intact: removeBand takes an update lock
    // and marks the columns changed on this view.
    removeBands();
    GridTableView::finalize();
}

void GridBandedTableView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    // The base goes first because the band font is derived from the column font. The null test
    // below covers a call made before initialize has created the options.
    GridTableView::updateOptions(changes);
    if (m_bandedOptions)
        m_bandedOptions->updateOptions(changes);
}

GridViewPrimitiveBase *GridBandedTableView::createLayout()
{
    return grid() ? new GridBandedTableViewPrimitive(grid()->gridViewport()) : nullptr;
}

// The static casts in both addColumn overloads rely on columns being made here, so an override
// must keep returning a GridBandedTableColumn.
GridColumnBase *GridBandedTableView::createColumn(int modelColumn, const QString &caption)
{
    return new GridBandedTableColumn(this, modelColumn, caption);
}

GridBandedTableColumn *GridBandedTableView::addColumn(int modelColumn, const QString &caption)
{
    return static_cast<GridBandedTableColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridBandedTableColumn *GridBandedTableView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return static_cast<GridBandedTableColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

GridTableBand *GridBandedTableView::addBand(const QString &caption)
{
    GridTableBand *band = appendBand(caption);
    // The application's own bands replace the one made for the model: at
    // once when it is empty, else once the application has moved the columns
    // out of it (band indexes stay as they are until control is back in the
    // event loop).
    if (m_automaticBand) {
        // If the automatic band at index 0 is empty it goes now, and a new band appended at index
        // 1 moves to 0. If it still holds something, it stays for the posted check.
        dropEmptyAutomaticBand();
        if (m_automaticBand && !m_automaticBandCheckPosted) {
            // The flag limits several addBand calls in a row to one posted check, and the lambda
            // clears it first so that a later call can post again. With the view as context, Qt
            // drops the call if the view is destroyed before it runs.
            m_automaticBandCheckPosted = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_automaticBandCheckPosted = false;
                    dropEmptyAutomaticBand();
                },
                Qt::QueuedConnection);
        }
    }
    return band;
}

// Adds a band without touching the automatic one, which is why addColumns uses it instead of
// addBand. The band joins the list before it is initialized, so its index can already be found
// during that step.
GridTableBand *GridBandedTableView::appendBand(const QString &caption)
{
    GridViewUpdateLocker lock(this);
    auto *band = new GridTableBand(this, caption);
    m_bands.append(band);
    band->initialize();
    return band;
}

void GridBandedTableView::dropEmptyAutomaticBand()
{
    GridTableBand *band = m_automaticBand;
    // With fewer than two bands the automatic one stays, so that columns still have a band to
    // join.
    if (!band || m_bands.size() < 2 || !band->columns().isEmpty() || !band->bands().isEmpty())
        return;
    // Cleared before the removal, so that nothing reached from removeBand takes this band for the
    // automatic one.
    m_automaticBand = nullptr;
    removeBand(getBandIndex(band));
}

void GridBandedTableView::fitBandToColumns(GridTableBand *band)
{
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    if (!band || !header)
        return;
    // The widest of the band's rows of columns, each column as wide as the view made it.
    QMap<int, int> rows;
    for (GridBandedTableColumn *column : band->columns()) {
        // A row not yet in the map starts at 0, and hidden columns add nothing.
        if (isColumnVisible(column))
            rows[column->rowIndex()] += header->columnWidth(column);
    }
    int width = 0;
    // With visible columns of 100 and 80 in row 0 and one of 150 in row 1, the sums are 180 and
    // 150, and the band becomes 180 wide.
    for (const int row : std::as_const(rows))
        width = qMax(width, row);
    // A band without visible columns sums to 0 and keeps the width it had.
    if (width > 0)
        band->setWidth(width);
}

void GridBandedTableView::removeBand(int index)
{
    if (index < 0 || index >= m_bands.size())
        return;
    GridViewUpdateLocker lock(this);
    // Leaves the list before it is finalized and deleted, so getBand and bands() no longer hand
    // out the dying band.
    GridTableBand *band = m_bands.takeAt(index);
    // Removing index 1 of four bands moves those at 2 and 3 down to 1 and 2. Their cached indexes
    // are reset so that getBandIndex searches again; bands before the gap keep theirs.
    for (int i = index; i < m_bands.size(); ++i)
        m_bands.at(i)->orv_d().cachedIndex = -1;
    band->finalize();
    delete band;
    markColumnsChanged();
}

void GridBandedTableView::removeBands()
{
    // Working from the end leaves no later band whose cached index must be reset.
    while (!m_bands.isEmpty())
        removeBand(int(m_bands.size()) - 1);
}

GridTableBand *GridBandedTableView::getBand(int index) const
{
    return index >= 0 && index < m_bands.size() ? m_bands.at(index) : nullptr;
}

int GridBandedTableView::getBandIndex(const GridTableBand *band) const
{
    if (!band)
        return -1;
    // The index is searched once and then answered from the band's cache, where -1 means unknown;
    // a band outside the list is searched for on each call. Code that changes the order of m_bands
    // must reset the caches of the bands it moves, as removeBand does.
    int &cached = band->orv_d().cachedIndex;
    if (cached != -1)
        return cached;
    cached = int(m_bands.indexOf(const_cast<GridTableBand *>(band)));
    return cached;
}

// The order is that of the header's root items and need not match m_bands. Root items that are not
// bands are skipped.
QList<GridTableBand *> GridBandedTableView::rootBands() const
{
    QList<GridTableBand *> result;
    if (GridColumnHeaderLayout *header = orv_headerLayout(this)) {
        for (GridColumnHeaderItem *item : header->rootItems()) {
            if (auto *band = qobject_cast<GridTableBand *>(item->column()))
                result.append(band);
        }
    }
    return result;
}

GridTableBand *GridBandedTableView::getRootBand(const GridColumnBase *column) const
{
    GridTableBand *parent = GridTableBand::getParentBand(column);
    // A band without a parent is its own root. A column outside every band gives null, because the
    // cast to a band fails.
    if (!parent)
        return qobject_cast<GridTableBand *>(const_cast<GridColumnBase *>(column));
    while (GridTableBand *above = parent->parentBand())
        parent = above;
    return parent;
}

// Lets the table view create its columns, then gives a band to each one that lacks it. Without
// bands, the first such column creates the automatic band and the rest join it, since the list is
// then no longer empty.
void GridBandedTableView::addColumns()
{
    GridViewUpdateLocker lock(this);
    GridTableView::addColumns();
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    bool placed = false;
    for (GridColumnBase *column : columns()) {
        GridTableBand *parent = GridTableBand::getParentBand(column);
        // Columns already in one of this view's bands stay where they are, so a repeated call does
        // not disturb their placement.
        if (parent && m_bands.contains(parent))
            continue;
        if (m_bands.isEmpty())
            m_automaticBand = appendBand(QStringLiteral("Band 1"));
        if (header) {
            GridViewUpdateLocker inner(this);
            header->setParentColumn(column, m_bands.first());
            placed = true;
        }
    }
    // The columns keep the widths the table view gives them; the band holds them side by side.
    if (placed)
        fitBandToColumns(m_bands.first());
}

void GridBandedTableView::columnCreated(GridColumnBase *column)
{
    GridTableView::columnCreated(column);
    // A column the model inserts later joins the first band, as a bound column
    // does: a banded column outside every band would never be shown.
    auto *banded = qobject_cast<GridBandedTableColumn *>(column);
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    // A column that already has a band is not moved. While the view has no bands the column is
    // left alone, and addColumns can place it.
    if (banded && header && !m_bands.isEmpty() && !banded->parentBand()) {
        GridViewUpdateLocker lock(this);
        header->setParentColumn(banded, m_bands.first());
        fitBandToColumns(m_bands.first());
    }
}

int GridBandedTableView::getColumnRowIndex(const GridColumn *column) const
{
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    return header ? header->rowIndex(const_cast<GridColumn *>(column)) : -1;
}

void GridBandedTableView::setColumnRowIndex(GridBandedTableColumn *column, int rowIndex)
{
    GridColumnHeaderLayout *header = orv_headerLayout(this);
    if (!column || !header)
        return;
    GridViewUpdateLocker lock(this);
    header->setRowIndex(column, rowIndex);
}

// Opens a new row for the column by pushing down the band's rows from that index on. With A, B and
// C in rows 0, 1 and 2, a column sent to row 1 leaves A at 0 and moves B to 2 and C to 3.
void GridBandedTableView::createColumnRow(int row, GridBandedTableColumn *column)
{
    GridTableBand *band = column ? column->parentBand() : nullptr;
    if (!band)
        return;
    // One outer bracket: the layout compacts empty rows when a bracket closes,
    // which would renumber the rows between the single moves.
    GridViewUpdateLocker lock(this);
    column->setGroupIndex(-1);
    const QList<GridBandedTableColumn *> siblings = band->columns();
    for (GridBandedTableColumn *other : siblings) {
        if (other != column && other->rowIndex() >= row)
            setColumnRowIndex(other, other->rowIndex() + 1);
    }
    setColumnRowIndex(column, row);
}

// Inserts a band as a level of its own next to the target. For NextRowPosition, a target T over A
// and B becomes T over the band over A and B. For PreviousRowPosition, the band takes T's place
// and T moves below it. Other positions change nothing.
void GridBandedTableView::createBandRow(GridTableBand *band, int bandIndex, ColumnMovePosition position)
{
    GridTableBand *target = getBand(bandIndex);
    if (!band || !target || band == target)
        return;
    GridViewUpdateLocker lock(this);
    if (position == NextRowPosition) {
        const int index = getBandIndex(band);
        const QList<GridTableBand *> children = target->bands();
        for (GridTableBand *child : children) {
            // A band that is already a child of the target is skipped, since it would otherwise be
            // made its own parent.
            if (child != band)
                child->setBandIndex(index);
        }
        band->setBandIndex(bandIndex);
    } else if (position == PreviousRowPosition) {
        // Read before the move, because adding the band to the same parent can shift the target. A
        // root target has band index -1, which sends the band to the root as well.
        const int visual = target->visualIndex();
        band->setBandIndex(target->bandIndex());
        setVisualIndex(band, visual);
        target->setBandIndex(getBandIndex(band));
        setVisualIndex(target, 0);
    }
}

bool GridBandedTableView::checkMove(const GridColumnBase *column) const
{
    const auto *band = qobject_cast<const GridTableBand *>(column);
    if (!band)
        return GridTableView::checkMove(column);
    // With last-column moving disabled, the only visible root band must stay. Nested and hidden
    // bands skip this test.
    if (!options().isLastColumnMovingEnabled() && band->isRootBand() && isColumnVisible(band)) {
        bool otherVisible = false;
        for (GridTableBand *root : rootBands()) {
            if (root != band && isColumnVisible(root)) {
                otherVisible = true;
                break;
            }
        }
        if (!otherVisible)
            return false;
    }
    // The view-wide option and the band's own flag must both allow it; checkRemove and
    // checkHorSizing follow the same rule.
    return m_bandedOptions->isBandMovingEnabled() && band->isMovingEnabled();
}

bool GridBandedTableView::checkRemove(const GridColumnBase *column) const
{
    const auto *band = qobject_cast<const GridTableBand *>(column);
    if (!band)
        return GridTableView::checkRemove(column);
    return m_bandedOptions->isBandHidingEnabled() && band->isHidingEnabled();
}

bool GridBandedTableView::checkHorSizing(const GridColumnBase *column) const
{
    const auto *band = qobject_cast<const GridTableBand *>(column);
    if (!band)
        return GridTableView::checkHorSizing(column);
    return m_bandedOptions->isBandHorSizingEnabled() && band->isHorSizingEnabled();
}

// Bands are refused, and so are columns that are not banded.
bool GridBandedTableView::checkVerSizing(const GridColumnBase *column) const
{
    if (qobject_cast<const GridTableBand *>(column))
        return false;
    const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
    return banded && m_bandedOptions->isColumnVerSizingEnabled() && banded->isVerSizingEnabled();
}

bool GridBandedTableView::isVerticalResizable(const GridColumnBase *column) const
{
    return checkVerSizing(column);
}

bool GridBandedTableView::isHorizontalResizable(const GridColumnBase *column) const
{
    if (!checkHorSizing(column))
        return false;
    // A column with automatic width that the table view refuses can still be resized if a band
    // above it can. The call climbs through the parents and gives false once there is none left.
    if (!column->autoWidth() || GridTableView::isHorizontalResizable(column))
        return true;
    GridTableBand *parent = GridTableBand::getParentBand(column);
    return parent ? isHorizontalResizable(parent) : false;
}

QFont GridBandedTableView::getColumnFont(const GridColumnBase *column)
{
    if (!qobject_cast<const GridTableBand *>(column))
        return GridTableView::getColumnFont(column);
    // QFont::resolve hands back a copy with the receiver's empty mask when the
    // receiver sets nothing, which would let the grid font undo the band font.
    const QFont bandFont = m_bandedOptions->bandFont();
    // The column's own settings win over the band font, and the grid font fills in only what
    // neither of them sets.
    QFont font = column->font().resolve(bandFont);
    font.setResolveMask(column->font().resolveMask() | bandFont.resolveMask());
    if (grid())
        font = font.resolve(grid()->font());
    return font;
}

QPen GridBandedTableView::getColumnPen(const GridColumnBase *column)
{
    if (!qobject_cast<const GridTableBand *>(column))
        return GridTableView::getColumnPen(column);
    return m_bandedOptions->bandPen();
}

int GridBandedTableView::getColumnHeight(const GridColumnBase *column) const
{
    if (!qobject_cast<const GridTableBand *>(column))
        return GridTableView::getColumnHeight(column);
    return m_bandedOptions ? m_bandedOptions->bandHeight() : -1;
}

int GridBandedTableView::getColumnIndex(const GridColumnBase *column) const
{
    if (const auto *band = qobject_cast<const GridTableBand *>(column))
        return getBandIndex(band);
    return GridTableView::getColumnIndex(column);
}

// Nested bands and columns report the position of their root band, so a root band is fixed as a
// whole. A column outside every band has NoPosition.
Orvane::ItemPosition GridBandedTableView::getColumnFixedPosition(const GridColumnBase *column)
{
    GridTableBand *root = getRootBand(column);
    return root ? GridTableView::getColumnFixedPosition(root) : Orvane::NoPosition;
}

void GridBandedTableView::setColumnFixedPosition(GridColumnBase *column, Orvane::ItemPosition position)
{
    // Only root bands are frozen; their columns follow them.
    if (GridTableBand *root = getRootBand(column))
        GridTableView::setColumnFixedPosition(root, position);
}

// Looks only at the bands above, not at the column's own flag. A root band passes, a banded column
// outside every band fails, and one hidden band up the chain is enough for false.
bool GridBandedTableView::hasVisibleParent(const GridColumnBase *column) const
{
    if (!column)
        return false;
    GridTableBand *parent = GridTableBand::getParentBand(column);
    if (!parent)
        return !qobject_cast<const GridBandedTableColumn *>(column);
    for (; parent; parent = parent->parentBand()) {
        if (!parent->isVisible())
            return false;
    }
    return true;
}

bool GridBandedTableView::hasGroupingIndent(const GridColumnBase *column) const
{
    if (!qobject_cast<const GridTableBand *>(column) && !qobject_cast<const GridBandedTableColumn *>(column))
        return false;
    if (qobject_cast<const GridBandedTableColumn *>(column) && !GridTableBand::getParentBand(column))
        return false;
    // Each level from the column up to its root band must pass the table view's test; the first
    // that fails ends the walk.
    for (const GridColumnBase *current = column; current; current = GridTableBand::getParentBand(current)) {
        if (!GridTableView::hasGroupingIndent(current))
            return false;
    }
    return true;
}

GridColumnBase *GridBandedTableView::getPreviousResizeColumn(const GridColumnBase *column) const
{
    if (!column)
        return nullptr;
    // In vertical orientation the element to resize is the band above. Columns outside row 0 get
    // null, and so does a root band.
    if (orientation() == Qt::Vertical) {
        const auto *banded = qobject_cast<const GridBandedTableColumn *>(column);
        if (banded && banded->rowIndex() != 0)
            return nullptr;
        return GridTableBand::getParentBand(column);
    }
    GridColumnBase *previous = nullptr;
    // A column shown first has no neighbour to offer by itself, so the search climbs until a band
    // with a previous neighbour turns up.
    if (column->isShowingFirst()) {
        for (GridTableBand *band = GridTableBand::getParentBand(column); band && !previous; band = band->parentBand())
            previous = getPrevious(band);
    } else {
        previous = getPrevious(column);
    }
    if (!previous)
        return nullptr;
    GridTableBand *root = getRootBand(column);
    GridTableBand *previousRoot = getRootBand(previous);
    GridBandedTableView *self = const_cast<GridBandedTableView *>(this);
    // Columns fixed at the end are not paired with one outside that area, so a resize does not
    // reach across the border. The const_cast is needed because getColumnFixedPosition is not
    // const.
    if (root && self->getColumnFixedPosition(root) == Orvane::AtEnd && previousRoot
        && self->getColumnFixedPosition(previousRoot) != Orvane::AtEnd)
        return nullptr;
    return previous;
}

void GridBandedTableView::setColumnVisible(GridColumnBase *column, bool visible)
{
    // A differing flag is handed to the column itself and the method returns. The steps below are
    // for a call that finds the flag already in place.
    if (column && column->isVisible() != visible) {
        column->setVisible(visible);
        return;
    }
    if (!qobject_cast<GridTableBand *>(column)) {
        GridTableView::setColumnVisible(column, visible);
        return;
    }
    // The band has stored its flag; the header must be laid out anew. Unlike a
    // column, a band owns no focus or editor to move.
    GridViewUpdateLocker lock(this);
    markColumnsChanged();
    requestUpdateLayout();
}

void GridBandedTableView::showQuickBandsCustomization(const QPoint &pos)
{
    orv_showQuickBandsButtonPopup(this, pos);
}

// The vertical banded view.

GridBandedTableViewVertical::GridBandedTableViewVertical(GridBase *grid) : GridBandedTableView(grid) {}

GridBandedTableViewVertical *GridBandedTableViewVertical::create(GridBase *grid)
{
    auto *view = new GridBandedTableViewVertical(grid);
    view->initialize();
    // The orientation is applied last, to a view that initialize has already set up.
    orv_setLayoutOrientation(view, Qt::Vertical);
    return view;
}

// The field chooser's band list.

GridFieldChooserBandColumnProvider::GridFieldChooserBandColumnProvider(GridViewBase *view)
    : GridFieldChooserProvider(view)
{
}

QString GridFieldChooserBandColumnProvider::caption() const
{
    return GridBase::tr_compatible("Bands");
}

QString GridFieldChooserBandColumnProvider::emptyText() const
{
    return GridBase::tr_compatible("Drag and drop bands here to customize layout");
}

QList<GridColumnBase *> GridFieldChooserBandColumnProvider::items() const
{
    QList<GridColumnBase *> result;
    // Hidden bands are listed too, in index order. A view of another kind gives an empty list.
    if (auto *banded = qobject_cast<GridBandedTableView *>(view())) {
        for (GridTableBand *band : banded->bands())
            result.append(band);
    }
    return result;
}
