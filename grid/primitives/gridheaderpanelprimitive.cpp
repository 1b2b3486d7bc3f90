/*
 * Lays out and paints the column headers of a grid view and turns mouse input on them into menus,
 * filters, sorting, resizing and column drags. The panel takes item rectangles from the view's
 * column header layout, shifts them past the quick button and the row indent, and hands each to
 * the header primitive stored in its column. It also computes row, summary and record extents from
 * the zoom metrics. A header builds one style option from its column and its own mouse state, and
 * painting, hit tests and caption geometry share it. Button sizes must be set before a layout pass
 * reads them.
 */
#include "gridheaderpanelprimitive.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnbuttons.h"
#include "gridcolumneditorprimitive.h"
#include "gridcolumnsquickcustomization.h"
#include "gridcolumndragobject.h"
#include "gridcolumnsizingobjects.h"
#include "gridcolumnheaderlayout.h"
#include "grideventargs.h"
#include "gridheaderstyleoption.h"
#include "gridmodelcontroller.h"
#include "gridprimitivehelpers.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QSet>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace {

// One executor serves every header in the process. It is created on first use, and while it is
// empty the column menu runs through QMenu::exec.
GridColumnPrimitive::MenuExecutor &menuExecutor()
{
    static GridColumnPrimitive::MenuExecutor executor;
    return executor;
}


// A header's hit names its column; a header that stands for none answers 0.
void resolveHeaderHit(GraphicPrimitive *primitive, int *row, int *column)
{
    // The unchecked cast relies on hits with the ColumnHeader id coming from GridColumnPrimitive
    // objects; GridTableColumnPrimitive sets that id in its constructor. A negative column index
    // is reported as 0, and the row is -1 because a header belongs to no row.
    GridColumnBase *c = static_cast<GridColumnPrimitive *>(primitive)->column();
    *row = -1;
    *column = c ? qMax(0, c->index()) : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// GridTableHeaderPanelPrimitive

GridTableHeaderPanelPrimitive::GridTableHeaderPanelPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : ScrollableGraphicPrimitive(parent), m_view(view)
{
    // A null view is accepted: the button then keeps its own drop-down count, and the layout
    // methods below return empty sizes or do nothing.
    m_quickButton = new GridColumnQuickButtonPrimitive(this, view, false);
    if (GridTableViewOptions *options = view ? GridTableViewOptions::get(view) : nullptr)
        m_quickButton->setMaxDropDownCount(options->columnsQuickCustomizationMaxDropDownCount());
    setOverflow(OverflowHidden);
}

GridTableHeaderPanelPrimitive::~GridTableHeaderPanelPrimitive() = default;

// Only the scroll offset along the layout's orientation reaches the headers. With a horizontal
// layout scrollY() is 0, so headers don't move when the rows scroll vertically; scrollY() mirrors
// this for a vertical layout.
int GridTableHeaderPanelPrimitive::scrollX() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout && layout->orientation() == Qt::Horizontal ? layout->scrollX() : 0;
}

int GridTableHeaderPanelPrimitive::scrollY() const
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    return layout && layout->orientation() == Qt::Vertical ? layout->scrollY() : 0;
}

// A drag object of another type is left unhandled, which differs from a rejected column drag.
GraphicPrimitive::DropResult GridTableHeaderPanelPrimitive::checkDragDropEvent(const QPoint &,
                                                                               GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    if (!drag)
        return DropUnhandled;
    // The empty area past the headers stands for the end of the last one.
    GridColumnBase *last = drag->lastColumn();
    GraphicPrimitive *primitive = last ? last->columnPrimitive() : nullptr;
    // The point lies on the last column of pixels, halfway down: a header 100 wide and 24 high
    // gives (99, 12). Without a last header, a null primitive and a null point go to
    // checkColumnTarget, which decides alone.
    const QPoint point = primitive ? QPoint(primitive->width() - 1, primitive->height() / 2) : QPoint();
    return drag->checkColumnTarget(point, primitive) ? DropAccepted : DropRejected;
}

void GridTableHeaderPanelPrimitive::createColumnPrimitive(GridColumnBase *column)
{
    if (!column)
        return;
    // The popup exists only at times, so a column added while it is there needs its check box
    // added by hand.
    if (GridColumnsQuickCustomization *popup = m_quickButton->popup())
        popup->addCheckBox(column);
    auto *primitive = new GridTableColumnPrimitive(this, column);
    // The caption editor is made before the column gets its header, so whoever reads
    // columnPrimitive() finds it with the editor in place.
    primitive->createEditorPrimitive();
    column->setColumnPrimitive(primitive);
}

void GridTableHeaderPanelPrimitive::removeColumnPrimitive(GridColumnBase *column)
{
    if (!column)
        return;
    for (GridColumnQuickButtonPrimitive *button : quickButtons()) {
        if (GridColumnsQuickCustomization *popup = button->popup())
            popup->removeCheckBox(column);
    }
    // The check boxes go first, then the column lets go of its header; from here
    // updateColumnPrimitives() skips the column because its primitive is null.
    column->setColumnPrimitive(nullptr);
}

QList<GridColumnQuickButtonPrimitive *> GridTableHeaderPanelPrimitive::quickButtons() const
{
    return {m_quickButton};
}

QSize GridTableHeaderPanelPrimitive::sizeHint() const
{
    return m_layoutSize;
}

// The full size goes to setViewSize() as the scrollable extent, while the size kept for sizeHint()
// has its scroll direction zeroed. A horizontal header of 428 by 24 thus scrolls over 428 but
// hints 0 by 24, so wide columns don't force the panel wider.
void GridTableHeaderPanelPrimitive::updateLayout()
{
    m_layoutSize = calculateLayout();
    setViewSize(m_layoutSize);
    ScrollableGraphicPrimitive::updateLayout();
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout || layout->orientation() == Qt::Horizontal)
        m_layoutSize.setWidth(0);
    else
        m_layoutSize.setHeight(0);
}

// Places the headers first, then the quick button, and returns the extent of both. With columns of
// 400 by 24, a button 18 wide and an indent of 10, the result is 428 by 24 and the button gets the
// rectangle 18 by 24.
QSize GridTableHeaderPanelPrimitive::calculateLayout()
{
    updateColumnPrimitives();
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout || !layout->columnHeaderLayout())
        return QSize(0, 0);
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const QSize quick = m_quickButton->size();
    const int indent = layout->rowIndent(GridRow());
    QSize size = layout->columnHeaderLayout()->size();
    if (horizontal) {
        // With no columns showing, the header layout has no height; the button's height keeps the
        // band visible unless the header itself is turned off.
        if (size.height() == 0 && layout->columnHeaderLayout()->columnsHeaderVisible())
            size.setHeight(quick.height());
        size.rwidth() += quick.width() + indent;
        // The button is stretched to the header's height but keeps its width, so the width that
        // updateColumnPrimitives() reads is the same in the next pass.
        m_quickButton->setRect(QRect(0, 0, quick.width(), size.height()));
    } else {
        if (size.width() == 0 && layout->columnHeaderLayout()->columnsHeaderVisible())
            size.setWidth(quick.width());
        size.rheight() += quick.height() + indent;
        m_quickButton->setRect(QRect(0, 0, size.width(), quick.height()));
    }
    m_quickButton->updateLayout();
    return size;
}

// Item rectangles are relative to the column area, so each is moved by the button's extent plus
// the row indent along the layout's orientation. Hidden items only have their visibility set and
// keep their old rectangle. Columns without a header primitive are skipped.
void GridTableHeaderPanelPrimitive::updateColumnPrimitives()
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridColumnHeaderLayout *header = layout ? layout->columnHeaderLayout() : nullptr;
    if (!header)
        return;
    const bool horizontal = layout->orientation() == Qt::Horizontal;
    const int extent = horizontal ? m_quickButton->width() : m_quickButton->height();
    const int indent = layout->rowIndent(GridRow());
    for (GridColumnHeaderItem *item : header->items()) {
        GraphicPrimitive *primitive = item->column() ? item->column()->columnPrimitive() : nullptr;
        if (!primitive)
            continue;
        const bool visible = item->isVisible();
        primitive->setVisibility(visible);
        if (!visible)
            continue;
        QRect r = item->rect();
        if (horizontal) {
            r.translate(extent + indent, 0);
            // The first header also covers the indent, so no gap is left beside the button. With a
            // button of 18, an indent of 10 and a first item 100 wide at 0, the header moves to 28
            // and is then pulled back to 18, which makes it 110 wide.
            if (item->isFirst())
                r.setLeft(extent);
        } else {
            r.translate(0, extent + indent);
            if (item->isFirst())
                r.setTop(extent);
        }
        primitive->setRect(r);
        const bool frozen = int(item->column()->fixedPosition()) != 0;
        // Across the scroll direction every header is fixed; along it only those with a nonzero
        // fixed position are, and the others are masked.
        setFixedGPX(primitive, frozen || !horizontal);
        setFixedGPY(primitive, horizontal || frozen);
        primitive->setMasked(!frozen);
        // Must follow setRect(), because the header derives its editor's rectangle from its own
        // size.
        primitive->updateLayout();
    }
    // The button scrolls along with the headers only for row style 1 with no left fixed columns;
    // in all other cases it stays put.
    const bool office = m_view && int(m_view->options().rowStyle()) == 1;
    setQuickButtonFixed(horizontal, !(office && header->leftFixedWidth() < 1));
}

// The layout reads the button's actual size and not its hint, so call this before a layout pass
// whenever the hint may have changed.
void GridTableHeaderPanelPrimitive::updateQuickButtonSize()
{
    const QSize hint = m_quickButton->sizeHint();
    m_quickButton->setWidth(hint.width());
    m_quickButton->setHeight(hint.height());
}

// The flag counts only along the scroll direction; across it the button is always fixed. A
// horizontal panel with fixed false therefore lets the button move in x but not in y.
void GridTableHeaderPanelPrimitive::setQuickButtonFixed(bool horizontal, bool fixed)
{
    setFixedGPX(m_quickButton, horizontal ? fixed : true);
    setFixedGPY(m_quickButton, horizontal ? true : fixed);
    m_quickButton->setMasked(!fixed);
}

// Height of a row in a horizontal layout. An invalid row stands for a plain data row: it is
// measured from the metrics alone, with no preview. Without a layout the result is 0.
int GridTableHeaderPanelPrimitive::rowExtent(const GridRow &row, bool useCache)
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return 0;
    const GridZoomMetrics &m = layout->metrics();
    GridViewOptions &options = m_view->options();
    const int H = m.horizontalLineWidth;
    const int P = int(options.groupSummaryPlace());
    // For group rows the summary place decides: 1 gives the summary extent alone, 2 adds the
    // summary to the group row height and one line, and other values give the group row height and
    // one line.
    if (row.isValid() && row.type() != GridRow::DataRow) {
        int g = 0;
        if (P != 1) {
            g = orv_groupRowHeight(row.depth(), m_view->grid(), &options);
            if (int(options.rowStyle()) == 1)
                g += 13;
        }
        if (P == 1)
            return summaryExtent(row);
        if (P == 2)
            return g + summaryExtent(row) + H;
        return g + H;
    }
    int e;
    // The cached path sums the real cell heights of this row; the other assumes the default cell
    // height for each cell row. With a height of 20, a zoom of 1.5, a line of 1 and two cell rows,
    // the latter gives (30 + 1) * 2 = 62.
    if (row.isValid() && useCache)
        e = layout->rowCellHeightSum(row) + H * layout->cellRowCount();
    else
        e = (int(m.cellSize.height() * m.zoomFactor) + H) * layout->columnHeaderLayout()->cellRowCount();
    if (row.isValid() && options.isPreviewRowEnabled())
        e += orv_previewExtent(m_view, row, H);
    // The separator must be thick enough for the sizing grip: a line of 1 gives 2, but a grip of 5
    // raises it to 5.
    if (m.lines2D)
        e += qMax(H + 1, layout->rowSizingGripExtent());
    return e;
}

// The counterpart of rowExtent() for a vertical layout, where a row is a strip and its extent is a
// width. There is no cached path, since the cell widths come from the header layout or the
// metrics.
int GridTableHeaderPanelPrimitive::rowExtentVertical(const GridRow &row)
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return 0;
    const GridZoomMetrics &m = layout->metrics();
    GridViewOptions &options = m_view->options();
    const int V = m.verticalLineWidth;
    const int P = int(options.groupSummaryPlace());
    if (row.isValid() && row.type() != GridRow::DataRow) {
        int g = 0;
        if (P != 1) {
            g = orv_groupRowHeight(row.depth(), m_view->grid(), &options);
            if (int(options.rowStyle()) == 1)
                g += 13;
        }
        if (P == 1 || P == 2)
            g += summaryExtent(row);
        if (P == 2)
            g += V;
        // A group strip is never narrower than the quick button's hint for that row.
        return qMax(m_quickButton->sizeHintForRow(row).width(), g + V);
    }
    GridColumnHeaderLayout *header = layout->columnHeaderLayout();
    int w = int(m.cellSize.width() * m.zoomFactor);
    int e;
    // A scaled width of -1 means that there is no common cell width, so the width of the column
    // area is taken as it is; otherwise each cell column counts with the same width.
    if (w == -1)
        e = header->columnAreaSize().width();
    else
        e = w * header->cellColumnCount();
    e += V * header->cellColumnCount();
    if (row.isValid() && options.isPreviewRowEnabled())
        e += orv_previewExtent(m_view, row, V);
    if (m.lines2D)
        e += qMax(V + 1, layout->rowSizingGripExtent());
    return e;
}

// Extent of a summary area across the rows: a valid row asks for its group summary, an invalid one
// for the footer.
int GridTableHeaderPanelPrimitive::summaryExtent(const GridRow &row)
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return 0;
    const GridZoomMetrics &m = layout->metrics();
    GridColumnHeaderLayout *header = layout->columnHeaderLayout();
    const QSize s = row.isValid() ? m.groupSummaryItemSize : m.footerSummaryItemSize;
    // Summary place 1 aligns group summaries with the cells, so they take only grid lines and no
    // padding; the footer never uses this form.
    const bool single = row.isValid() && int(m_view->options().groupSummaryPlace()) == 1;
    if (layout->orientation() == Qt::Horizontal) {
        const int rows = header->cellRowCount();
        // With items 16 high, a line of 1 and two cell rows, the single form gives 17 * 2 = 34 and
        // the padded one 2 * 20 + 4 + 1 = 45. The extra 4 closes the last item, so n items have n
        // + 1 gaps.
        return single ? (s.height() + m.horizontalLineWidth) * rows : rows * (s.height() + 4) + 4 + m.horizontalLineWidth;
    }
    const int columns = header->cellColumnCount();
    if (single)
        return header->columnAreaSize().width() + m.verticalLineWidth * columns;
    if (s.width() != -1)
        return columns * (s.width() + 4) + 4 + m.verticalLineWidth;
    return header->columnAreaSize().width() + 4 * (columns + 1);
}

// The extent of one record from the default cell size alone. No row is involved, so preview and
// cached heights don't count.
int GridTableHeaderPanelPrimitive::recordExtent()
{
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    if (!layout)
        return 0;
    const GridZoomMetrics &m = layout->metrics();
    GridColumnHeaderLayout *header = layout->columnHeaderLayout();
    if (layout->orientation() == Qt::Horizontal) {
        int e = header->cellRowCount() * (int(m.cellSize.height() * m.zoomFactor) + m.horizontalLineWidth);
        if (m.lines2D)
            e += m.horizontalLineWidth + 1;
        return e;
    }
    const int w = int(m.cellSize.width() * m.zoomFactor);
    if (w == -1)
        return header->columnAreaSize().width() + header->cellColumnCount() * m.verticalLineWidth;
    return header->cellColumnCount() * (w + m.verticalLineWidth);
}

// An expanded preview uses the configured height, limited to 0 to 10000; a collapsed one takes 16
// with expand style 1 and nothing otherwise. A height of 0 yields 0 without even the line. For a
// height of 30, a zoom of 1.5 and a line of 1 the result is 46.
int orv_previewExtent(GridViewBase *view, const GridRow &row, int lineWidth)
{
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (!layout)
        return 0;
    GridViewOptions &options = view->options();
    int c = 0;
    if (layout->isPreviewExpanded(row))
        c = qBound(0, options.previewRowHeight(), 10000);
    else if (int(options.previewRowExpandStyle()) == 1)
        c = 16;
    if (c == 0)
        return 0;
    return lineWidth + orv_roundAway(options.zoomFactor() * c);
}

// ---------------------------------------------------------------------------
// GridColumnPrimitive

GridColumnPrimitive::GridColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitiveBase(parent), m_column(column)
{
    updateHtmlCaption();
}

GridColumnPrimitive::~GridColumnPrimitive()
{
    endLife();
    // The document is created without a parent, so the header must delete it.
    delete m_captionDocument;
}

void GridColumnPrimitive::setMenuExecutor(const MenuExecutor &executor)
{
    menuExecutor() = executor;
}

GridViewBase *GridColumnPrimitive::view() const
{
    return m_column ? m_column->viewBase() : nullptr;
}

// The document exists exactly while the column shows a nonempty HTML caption, and other methods
// test the pointer for that. It holds a parsed copy, so this must run again after the caption or
// its visibility changes.
void GridColumnPrimitive::updateHtmlCaption()
{
    if (m_column && m_column->isCaptionVisible() && !m_column->htmlCaption().isEmpty()) {
        if (!m_captionDocument) {
            m_captionDocument = new QTextDocument();
            // QTextDocument has a margin by default, which would shift the text inside the caption
            // rectangle and put the anchor hit test off.
            m_captionDocument->setDocumentMargin(0);
        }
        m_captionDocument->setHtml(m_column->htmlCaption());
    } else {
        delete m_captionDocument;
        m_captionDocument = nullptr;
    }
}

// Shared by painting, hit tests and geometry, so what is drawn and what reacts to the mouse agree.
// Without a column the option is left untouched.
void GridColumnPrimitive::initStyleOption(GridHeaderStyleOption *option) const
{
    if (!m_column)
        return;
    m_column->initStyleOption(option);
    // The caption document draws the caption, or the editor's widget covers it.
    if (m_captionDocument || m_editorPrimitive)
        option->text.clear();
    // The option only borrows the document; the header still owns it.
    option->document = m_captionDocument;
    GraphicControl *ctrl = control();
    // Flags set by the column are cleared first, because the state comes from the header alone: a
    // drag-drop state of 2 shows it raised, a pressed left button sunken, and only otherwise can
    // it look hovered.
    option->state &= ~(QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_MouseOver);
    if (ctrl && int(ctrl->dragDropState()) == 2) {
        option->state |= QStyle::State_Raised;
    } else if (isLeftButtonPressed()) {
        option->state |= QStyle::State_Sunken;
    } else {
        option->state |= QStyle::State_Raised;
        // The mouse being over the embedded editor counts as being over the header, so the
        // highlight doesn't drop out there.
        if (isMouseOver() || (m_editorPrimitive && m_editorPrimitive->isMouseOver()))
            option->state |= QStyle::State_MouseOver;
    }
    option->activeSubControls = QStyle::SubControls(m_hoverSubControls);
    option->rect = QRect(0, 0, width(), height());
}

void GridColumnPrimitive::drawHeaderSection(QPainter *painter, const GridHeaderStyleOption &option)
{
    GridViewBase *v = view();
    QWidget *grid = v ? v->grid() : nullptr;
    if (!grid)
        return;
    orv_setNoAnimation(grid, false);
    if (qobject_cast<CommonStyle *>(grid->style())) {
        grid->style()->drawComplexControl(GridHeaderSectionControl, &option, painter, grid);
        return;
    }
    // A style without the grid header control draws a plain header section.
    QStyleOptionHeaderV2 header = option.toHeaderOption();
    grid->style()->drawControl(QStyle::CE_Header, &header, painter, grid);
}

void GridColumnPrimitive::paintEvent(QPainter &painter)
{
    GridHeaderStyleOption option;
    initStyleOption(&option);
    drawHeaderSection(&painter, option);
}

// The area left for the caption once the style has placed the buttons. Other styles know no such
// part, so the whole header is returned.
QRect GridColumnPrimitive::captionRect() const
{
    GridHeaderStyleOption option;
    initStyleOption(&option);
    GraphicControl *ctrl = control();
    if (!ctrl || !qobject_cast<CommonStyle *>(ctrl->style()))
        return option.rect;
    return ctrl->style()->subControlRect(GridHeaderSectionControl, &option, QStyle::SubControl(8), ctrl);
}

QPoint GridColumnPrimitive::mapToCaption(const QPoint &point) const
{
    const QRect caption = captionRect();
    QPoint p = point - caption.topLeft();
    // Vertical text is laid out as if horizontal and then turned, so the point is turned back. In
    // a caption 20 wide and 100 high, a point 5 right and 30 down becomes (70, 5) in the document.
    if (m_column && m_column->textOrientation() == Qt::Vertical)
        p = QPoint(caption.height() - p.y(), p.x());
    return p;
}

// Returns the style's sub-control bits at the point; the handlers below use 1 for the menu button,
// 2 for the filter button and 4 for the check box. With a style that isn't a CommonStyle it
// returns 0, so a click there is a plain header click or a link.
int GridColumnPrimitive::hitTestSubControls(const QPoint &point) const
{
    GraphicControl *ctrl = control();
    if (!ctrl || !qobject_cast<CommonStyle *>(ctrl->style()))
        return 0;
    GridHeaderStyleOption option;
    initStyleOption(&option);
    return int(ctrl->style()->hitTestComplexControl(GridHeaderSectionControl, &option, point, ctrl));
}

QString GridColumnPrimitive::anchorAt(const QPoint &point) const
{
    if (!m_captionDocument)
        return QString();
    return m_captionDocument->documentLayout()->anchorAt(mapToCaption(point));
}

void GridColumnPrimitive::updateLayout()
{
    if (m_editorPrimitive)
        m_editorPrimitive->setRect(captionRect());
}

// Does nothing if the column has no editor or the header already has one; to replace an editor,
// call deleteEditorPrimitive() first.
void GridColumnPrimitive::createCaptionEditorPrimitive()
{
    GridColumnEditor *editor = m_column ? m_column->columnEditor() : nullptr;
    if (!editor || m_editorPrimitive)
        return;
    m_editorPrimitive = new GridColumnEditorPrimitive(this, m_column);
    m_editorPrimitive->setBorder(editor->borderThickness());
    if (QWidget *widget = editor->createEditorWidget(m_column)) {
        // Qt then doesn't erase the widget's background before it paints.
        widget->setAttribute(Qt::WA_NoSystemBackground);
        m_editorPrimitive->setWidget(widget);
    }
    // A header not laid out yet has no useful caption rectangle; updateLayout() places the editor
    // later.
    if (width() > 0 && height() > 0)
        m_editorPrimitive->setRect(captionRect());
    update();
}

void GridColumnPrimitive::deleteEditorPrimitive()
{
    // The member is cleared before the delete, so code that runs during the deletion doesn't find
    // a half-destroyed editor.
    GridColumnEditorPrimitive *editor = m_editorPrimitive;
    m_editorPrimitive = nullptr;
    delete editor;
    update();
}

QSize GridColumnPrimitive::sizeHint() const
{
    // An invalid size, as a header has no wish of its own; the panel sets its rectangle from the
    // header layout.
    return QSize(-1, -1);
}

void GridColumnPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *)
{
    m_hoverSubControls = hitTestSubControls(point);
    if (m_hoverSubControls & (1 | 2))
        setCursor(Qt::PointingHandCursor);
    else if (m_captionDocument && !anchorAt(point).isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(QCursor());
    update();
}

void GridColumnPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    // Release acts on the part that was pressed, even if the pointer has moved to another part of
    // the header by then.
    m_pressedSubControls = hitTestSubControls(point);
    e->accept();
    update();
}

// The pressed part picks one action in a fixed order: menu, filter, check box, and last a caption
// link or the column's own click. The first three need a GridColumn; with another column type even
// their bits end in the last branch. After each step that may run application code the guard is
// checked, and no member is touched once the header is gone.
void GridColumnPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    if (!checkClickEvent(e, false, Qt::LeftButton)) {
        update();
        return;
    }
    // Taken over and cleared at once, so a nested event loop or a deleted header never meets a
    // stale pressed state.
    const int pressed = m_pressedSubControls;
    m_pressedSubControls = 0;
    e->accept();
    // The signals of a click run application code that may remove the column and this header.
    const GraphicPrimitivePointer<GridColumnPrimitive> self(this);
    auto *column = qobject_cast<GridColumn *>(m_column);
    GridViewBase *v = view();
    if ((pressed & 1) && column) {
        // The actions are refreshed before the menu collects them, so it shows the column's
        // current state.
        column->updateActions();
        QMenu menu(control());
        menu.setTitle(GridBase::tr_compatible("Column Menu"));
        menu.addActions(column->actionGroup());
        const QPoint global = mapToGlobal(point);
        if (menuExecutor())
            menuExecutor()(&menu, global);
        else
            menu.exec(global);
        if (!self)
            return;
    } else if ((pressed & 2) && column) {
        // The popup opens below the filter button if the style can locate it, otherwise below the
        // whole header.
        QRect r = QRect(0, 0, width(), height());
        if (GraphicControl *ctrl = control()) {
            if (qobject_cast<CommonStyle *>(ctrl->style())) {
                GridHeaderStyleOption option;
                initStyleOption(&option);
                r = ctrl->style()->subControlRect(GridHeaderSectionControl, &option, QStyle::SubControl(2), ctrl);
            }
        }
        column->showFilterPopup(mapToGlobal(r.bottomLeft()));
        if (!self)
            return;
    } else if ((pressed & 4) && column) {
        column->setChecked(!column->isChecked());
        if (!self)
            return;
    } else {
        const QString anchor = anchorAt(point);
        if (!anchor.isEmpty() && v) {
            ColumnLinkEventArgs args(m_column, anchor);
            // A link counts as handled by default. A slot that wants the click to go on to the
            // column, as if no link were there, must set handled to false.
            args.setHandled(true);
            Q_EMIT v->columnLinkActivated(&args);
            if (!self)
                return;
            if (args.isHandled()) {
                e->accept();
                update();
                return;
            }
        }
        clickEvent(e);
        if (!self)
            return;
    }
    update();
}

void GridColumnPrimitive::mouseDoubleClickEvent(const QPoint &, QMouseEvent *)
{
    update();
}

void GridColumnPrimitive::mouseOverEvent(const QPoint &)
{
    update();
}

void GridColumnPrimitive::mouseOutEvent()
{
    update();
    // Otherwise the next style option would still mark the button hovered last as active.
    m_hoverSubControls = 0;
}

void GridColumnPrimitive::toolTipEvent(const QPoint &point, QHelpEvent *e)
{
    GridViewBase *v = view();
    if (!v || !v->options().columnHeaderHints() || !m_column)
        return;
    const int hit = hitTestSubControls(point);
    QString text;
    auto *column = qobject_cast<GridColumn *>(m_column);
    if (hit & 1)
        text = GridBase::tr_compatible("Column Menu");
    else if (hit & 2)
        text = column && !column->filterButtonToolTip().isEmpty() ? column->filterButtonToolTip()
                                                                 : GridBase::tr_compatible("Filter Menu");
    else
        text = m_column->getToolTipText();
    // An empty text hides a tip left over from another spot and leaves the event unaccepted.
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(e->globalPos(), text, control(), QRect(), -1);
    e->accept();
}

// Returning null means that no drag starts; checkMove() lets the view refuse to move this column.
GridDragDropObject *GridColumnPrimitive::createDragDropObject(const QPoint &point)
{
    update();
    GridViewBase *v = view();
    if (!v || !m_column || !v->layout() || !v->checkMove(m_column))
        return nullptr;
    return v->layout()->createColumnDragObject(m_column, point, this);
}

GraphicPrimitive::DropResult GridColumnPrimitive::checkDragDropEvent(const QPoint &point, GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridTableDragColumnObject *>(object);
    if (!drag)
        return DropUnhandled;
    return drag->checkColumnTarget(point, this) ? DropAccepted : DropRejected;
}

int GridColumnPrimitive::dropPosition(const QPoint &point, bool rowsAllowed) const
{
    GridViewBase *v = view();
    const Qt::Orientation orientation = v && v->layout() ? v->layout()->orientation() : Qt::Horizontal;
    return orv_dropPosition(this, point, orientation, rowsAllowed);
}

void GridColumnPrimitive::clickEvent(QMouseEvent *e)
{
    if (m_column)
        m_column->click(e);
}

// ---------------------------------------------------------------------------
// GridTableColumnPrimitive

GridTableColumnPrimitive::GridTableColumnPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridColumnPrimitive(parent, column)
{
    setId(GridHitInfo::ColumnHeader);
    // The initializer of a local static runs once, so the resolver is registered with the first
    // header and not again for later ones.
    static const bool registered = [] {
        orv_setHitCellResolver(GridHitInfo::ColumnHeader, resolveHeaderHit);
        return true;
    }();
    Q_UNUSED(registered);
}

// Finds the column that a drag from this point would resize, with kind 1 for width and 2 for
// height, or null and 0. With a grip of 4 on a header 100 by 24, y from 21 to 24 is the bottom
// edge, x from 0 to 3 the left and 96 to 99 the right. The bottom is tested first, so it wins in
// the corners.
GridColumnBase *GridTableColumnPrimitive::sizingEdgeAt(const QPoint &point, int *kind) const
{
    *kind = 0;
    GridViewBase *v = view();
    if (!v || !m_column)
        return nullptr;
    const int e = orv_DPIScaled(4, control());
    const int x = point.x();
    const int y = point.y();
    if (height() - e < y && y <= height() && v->isVerticalResizable(m_column)) {
        *kind = 2;
        return m_column;
    }
    // The left edge belongs to the column before this one, so the returned column is often not the
    // header's own.
    if (x >= 0 && x < e) {
        GridColumnBase *previous = v->getPreviousResizeColumn(m_column);
        if (previous && v->isHorizontalResizable(previous)) {
            *kind = 1;
            return previous;
        }
    } else if (width() - e <= x && x < width()) {
        GridColumnBase *next = v->getNextResizeColumn(m_column);
        if (next && v->isHorizontalResizable(next)) {
            *kind = 1;
            return next;
        }
    }
    return nullptr;
}

void GridTableColumnPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *e)
{
    int kind = 0;
    if (sizingEdgeAt(point, &kind)) {
        setCursor(kind == 2 ? Qt::SplitVCursor : Qt::SplitHCursor);
        // The base handler would replace the sizing cursor with its own.
        return;
    }
    GridColumnPrimitive::mouseMoveEvent(point, e);
}

void GridTableColumnPrimitive::showContextMenuEvent(const QPoint &point, QContextMenuEvent *e)
{
    GridViewBase *v = view();
    GridTableViewOptions *options = v ? GridTableViewOptions::get(v) : nullptr;
    // The quick menu replaces the usual context menu only if it is enabled and quick customization
    // is off; otherwise the base handles the event.
    if (!options || options->columnsQuickCustomization() || !options->columnsQuickMenuVisible()) {
        GridColumnPrimitiveBase::showContextMenuEvent(point, e);
        return;
    }
    if (auto *table = qobject_cast<GridTableView *>(v)) {
        table->showQuickColumnsCustomization(orv_cursor(control()));
        e->accept();
    }
}

GridDragDropObject *GridTableColumnPrimitive::createDragDropObject(const QPoint &point)
{
    int kind = 0;
    // Sizing takes precedence over moving. The sizing object gets the header of the column being
    // resized, which may be a neighbour, along with this header, where the drag began.
    if (GridColumnBase *sized = sizingEdgeAt(point, &kind)) {
        update();
        return new GridTableColumnSizingObject(this, sized->columnPrimitive(), kind, point);
    }
    return GridColumnPrimitive::createDragDropObject(point);
}

// Like the two queries below, this answers false for a column that isn't a GridColumn, since only
// that type has these controls.
bool GridTableColumnPrimitive::hasCheckBox() const
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    return column && column->isCheckable();
}

bool GridTableColumnPrimitive::hasMenuButton() const
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    return column && column->isMenuButtonVisible();
}

bool GridTableColumnPrimitive::hasFilterButton() const
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    return column && column->isFilterButtonVisible();
}

void GridTableColumnPrimitive::createEditorPrimitive()
{
    createCaptionEditorPrimitive();
}
