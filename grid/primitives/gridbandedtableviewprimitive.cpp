/*
 * Gives a banded view its header. The view primitive creates the banded panel, and the panel makes
 * a band header for each GridTableBand while passing other columns to the table panel. The corner
 * holds two quick buttons, and the panel's layout, size and fixing overrides run the base version
 * first and then adjust the bands button. Hits on band headers go through one resolver that turns
 * the header into a band index.
 */
#include "gridbandedtableviewprimitive.h"

#include "gridbandedtableview.h"
#include "gridcolumnbase.h"
#include "gridcolumnbuttons.h"
#include "gridcolumndragobject.h"
#include "gridcolumnsquickcustomization.h"
#include "gridcolumnheaderlayout.h"
#include "gridhitinfo.h"
#include "gridviewprimitivebase.h"

// Band headers.

namespace {

// A band header's hit names its band by the band's index in the view; a
// header that stands for none answers 0.
void resolveBandHit(GraphicPrimitive *primitive, int *row, int *column)
{
    // The static_cast is unchecked, so only primitives derived from GridColumnPrimitive may carry
    // the BandHeader id. A band missing from the view's list gives indexOf() -1, which qMax()
    // raises to 0, so column 0 means either the first band or no band.
    auto *band = qobject_cast<GridTableBand *>(static_cast<GridColumnPrimitive *>(primitive)->column());
    auto *view = band ? qobject_cast<GridBandedTableView *>(band->viewBase()) : nullptr;
    *row = -1;
    *column = view ? qMax(0, int(view->bands().indexOf(band))) : 0;
}

} // namespace

GridTableBandPrimitive::GridTableBandPrimitive(GraphicPrimitive *parent, GridColumnBase *band)
    : GridTableColumnPrimitive(parent, band)
{
    // This id must be the one the resolver is registered under below. The static's initialiser
    // runs once, with the first band header constructed, however many follow.
    setId(GridHitInfo::BandHeader);
    static const bool registered = [] {
        orv_setHitCellResolver(GridHitInfo::BandHeader, resolveBandHit);
        return true;
    }();
    Q_UNUSED(registered);
}

bool GridTableBandPrimitive::hasMenuButton() const
{
    return m_column && m_column->isMenuButtonVisible();
}

// The banded header panel.

GridBandedTableHeaderPanelPrimitive::GridBandedTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridTableHeaderPanelPrimitive(view, parent)
{
    m_bandsQuickButton = new GridColumnQuickButtonPrimitive(this, view, true);
    // The limit is read once here; later changes arrive through
    // GridBandedTableViewPrimitive::setBandsQuickButtonMaxDropDownCount().
    if (GridBandedTableViewOptions *options = view ? GridBandedTableViewOptions::get(view) : nullptr)
        m_bandsQuickButton->setMaxDropDownCount(options->bandsQuickCustomizationMaxDropDownCount());
}

GridBandedTableHeaderPanelPrimitive::~GridBandedTableHeaderPanelPrimitive() = default;

void GridBandedTableHeaderPanelPrimitive::createColumnPrimitive(GridColumnBase *column)
{
    if (!qobject_cast<GridTableBand *>(column)) {
        GridTableHeaderPanelPrimitive::createColumnPrimitive(column);
        return;
    }
    // The popup may not exist; when it does, the new band has to be added to its check boxes by
    // hand.
    if (GridColumnsQuickCustomization *popup = m_bandsQuickButton->popup())
        popup->addCheckBox(column);
    auto *primitive = new GridTableBandPrimitive(this, column);
    primitive->createEditorPrimitive();
    column->setColumnPrimitive(primitive);
}

QList<GridColumnQuickButtonPrimitive *> GridBandedTableHeaderPanelPrimitive::quickButtons() const
{
    return {quickButton(), m_bandsQuickButton};
}

QSize GridBandedTableHeaderPanelPrimitive::calculateLayout()
{
    // Must run first: the split below takes quickButton()'s rect for the whole corner. If that
    // rect still held the last pass's share, the columns button would shrink with each layout.
    const QSize size = GridTableHeaderPanelPrimitive::calculateLayout();
    GridViewPrimitiveBase *layout = view() ? view()->layout() : nullptr;
    GridColumnHeaderLayout *header = layout ? layout->columnHeaderLayout() : nullptr;
    if (!header)
        return size;
    // The corner is split: the bands button over the band rows, the columns button below.
    const QRect corner = quickButton()->rect();
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    if (horizontal) {
        // The bound keeps both heights from going negative. With a corner 60 high and bands of 20,
        // the buttons get 20 and 40; with bands of 80, they get 60 and 0.
        const int bands = qBound(0, header->bandAreaSize().height(), corner.height());
        m_bandsQuickButton->setRect(QRect(corner.left(), corner.top(), corner.width(), bands));
        quickButton()->setRect(QRect(corner.left(), corner.top() + bands, corner.width(), corner.height() - bands));
    } else {
        // Here the bands run beside the columns, so the corner is split by width instead of
        // height.
        const int bands = qBound(0, header->bandAreaSize().width(), corner.width());
        m_bandsQuickButton->setRect(QRect(corner.left(), corner.top(), bands, corner.height()));
        quickButton()->setRect(QRect(corner.left() + bands, corner.top(), corner.width() - bands, corner.height()));
    }
    // With no band area the share is 0 and the rect empty, which hides the bands button and leaves
    // the columns button the whole corner.
    m_bandsQuickButton->setVisibility(!m_bandsQuickButton->rect().isEmpty());
    m_bandsQuickButton->updateLayout();
    quickButton()->updateLayout();
    return size;
}

void GridBandedTableHeaderPanelPrimitive::updateQuickButtonSize()
{
    GridTableHeaderPanelPrimitive::updateQuickButtonSize();
    const QSize hint = m_bandsQuickButton->sizeHint();
    m_bandsQuickButton->setWidth(hint.width());
    m_bandsQuickButton->setHeight(hint.height());
}

void GridBandedTableHeaderPanelPrimitive::setQuickButtonFixed(bool horizontal, bool fixed)
{
    GridTableHeaderPanelPrimitive::setQuickButtonFixed(horizontal, fixed);
    // Only the axis named by horizontal follows the flag; the other is always passed true. For
    // horizontal true and fixed false, X gets false, Y gets true and the button is masked.
    setFixedGPX(m_bandsQuickButton, horizontal ? fixed : true);
    setFixedGPY(m_bandsQuickButton, horizontal ? true : fixed);
    m_bandsQuickButton->setMasked(!fixed);
}

// The banded view primitive.

GridBandedTableViewPrimitive::GridBandedTableViewPrimitive(GraphicControl *control)
    : GridTableViewPrimitive(control)
{
}

GridBandedTableViewPrimitive::~GridBandedTableViewPrimitive() = default;

GridTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::createHeaderPanel(GraphicPrimitive *parent)
{
    return new GridBandedTableHeaderPanelPrimitive(view(), parent);
}

GridBandedTableHeaderPanelPrimitive *GridBandedTableViewPrimitive::bandedHeaderPanel() const
{
    // Valid only while createHeaderPanel() returns a banded panel, so an override in a subclass
    // must return one too.
    return static_cast<GridBandedTableHeaderPanelPrimitive *>(headerPanel());
}

void GridBandedTableViewPrimitive::setBandsQuickButtonMaxDropDownCount(int count)
{
    // Without a panel the count is dropped here; a panel made later reads its limit from the
    // view's options.
    if (GridBandedTableHeaderPanelPrimitive *panel = bandedHeaderPanel())
        panel->bandsQuickButton()->setMaxDropDownCount(count);
}

GridDragDropObject *GridBandedTableViewPrimitive::createColumnDragObject(GridColumnBase *column, const QPoint &point,
                                                                        GraphicPrimitive *header)
{
    return new GridBandedTableDragColumnObject(point, column, header);
}
