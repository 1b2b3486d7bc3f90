/*
 * Builds the argument objects that the grid's signals carry and resolves the few values that are
 * worked out on request. The constructors store what they are handed; a derived class passes the
 * shared part to its base and keeps its own extra. The drag and summary constructors also preset
 * the answers, so an emitter that reads the object back finds defined values even if no receiver
 * touched them. The lookups ask the view, row or column when they are called, not when the object
 * is built.
 */
#include "grideventargs.h"

#include "gridcolumn.h"
#include "gridmodelcontroller.h"
#include "gridviewbase.h"

#include <QtCore/QAbstractItemModel>

ColumnClickEventArgs::ColumnClickEventArgs(GridColumnBase *column) : m_column(column) {}
ColumnClickEventArgs::~ColumnClickEventArgs() = default;

ColumnLinkEventArgs::ColumnLinkEventArgs(GridColumnBase *column, const QString &anchor)
    : ColumnClickEventArgs(column), m_anchor(anchor)
{
}
ColumnLinkEventArgs::~ColumnLinkEventArgs() = default;

RowClickEventArgs::RowClickEventArgs(const GridRow &gridRow) : m_row(gridRow) {}
RowClickEventArgs::~RowClickEventArgs() = default;

PreviewRowLinkEventArgs::PreviewRowLinkEventArgs(const GridRow &gridRow, const QString &anchor)
    : RowClickEventArgs(gridRow), m_anchor(anchor)
{
}
PreviewRowLinkEventArgs::~PreviewRowLinkEventArgs() = default;

CellClickEventArgs::CellClickEventArgs(const GridCell &cell) : m_cell(cell) {}
CellClickEventArgs::~CellClickEventArgs() = default;

ContextMenuEventArgs::ContextMenuEventArgs(GridViewBase *view, QMenu *contextMenu, const GridHitInfo &hitInfo)
    : m_view(view), m_contextMenu(contextMenu), m_hitInfo(hitInfo)
{
}
ContextMenuEventArgs::~ContextMenuEventArgs() = default;

ErrorEventArgs::ErrorEventArgs(GridViewBase *view, const QString &error, const QString &description)
    : m_view(view), m_error(error), m_description(description)
{
}
ErrorEventArgs::~ErrorEventArgs() = default;

RowRemovingEventArgs::RowRemovingEventArgs(GridViewBase *view, const QList<int> &modelRows)
    : m_view(view), m_modelRows(modelRows)
{
}
RowRemovingEventArgs::~RowRemovingEventArgs() = default;

// Turns entry i of the removal list into a model index. With model rows {4, 7}, index(1) asks for
// row 7 and index(2) is out of range. A bad position or a missing view, controller or model gives
// an invalid index, so callers check isValid().
QModelIndex RowRemovingEventArgs::index(int i) const
{
    if (!m_view || i < 0 || i >= count())
        return QModelIndex();
    GridModelController *controller = m_view->modelController();
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    if (!model)
        return QModelIndex();
    // The stored numbers are rows under the controller's parent index, so that parent has to go
    // along; under another parent the same row would name another item.
    return model->index(m_modelRows.at(i), 0, controller->parentIndex());
}

ColumnFilterMenuArgs::ColumnFilterMenuArgs(GridViewBase *view, GridColumn *column, QAbstractItemModel *model)
    : m_view(view), m_column(column), m_model(model)
{
}
ColumnFilterMenuArgs::~ColumnFilterMenuArgs() = default;

ColumnGroupArgs::ColumnGroupArgs(GridColumnBase *column, int groupIndex) : m_column(column), m_groupIndex(groupIndex)
{
}
ColumnGroupArgs::~ColumnGroupArgs() = default;

// Starts out accepted, with copy and move on offer and copy as the default, so a receiver has to
// act only to refuse or change that.
DragDropArgs::DragDropArgs(QMimeData *mimeData, int row, int column, const QModelIndex &parentIndex)
    : m_mimeData(mimeData),
      m_supportedDropActions(Qt::CopyAction | Qt::MoveAction),
      m_defaultDropAction(Qt::CopyAction),
      m_row(row),
      m_column(column),
      m_parentIndex(parentIndex),
      m_accepted(true)
{
}
DragDropArgs::~DragDropArgs() = default;

// A drag has no target, so row and column are -1 and the parent index is invalid; they must not be
// used as a position.
DragArgs::DragArgs(QMimeData *mimeData) : DragDropArgs(mimeData, -1, -1, QModelIndex()) {}
DragArgs::~DragArgs() = default;

EditorEventArgs::EditorEventArgs(const GridColumnBase *column, const GridRow &row,
                                 GridEditor::ActivationPolicyFlag activationPolicy)
    : m_column(column), m_row(row), m_activationPolicy(activationPolicy)
{
}
EditorEventArgs::~EditorEventArgs() = default;

GridModelDataBinding *EditorEventArgs::dataBinding() const
{
    // The cast also gives null for a null column, so that case needs no check of its own.
    const GridColumn *column = qobject_cast<const GridColumn *>(m_column);
    return column ? column->dataBinding() : nullptr;
}

// The base gets NotActivate as a fixed policy, so activationPolicy() is the same for each link
// event.
EditorLinkEventArgs::EditorLinkEventArgs(const GridColumnBase *column, const GridRow &row, const QString &anchor)
    : EditorEventArgs(column, row, GridEditor::NotActivate), m_anchor(anchor)
{
}
EditorLinkEventArgs::~EditorLinkEventArgs() = default;

NewRowEventArgs::NewRowEventArgs() : m_modified(false) {}
NewRowEventArgs::~NewRowEventArgs() = default;

PreviewRowArgs::PreviewRowArgs(const GridRow &gridRow, QWidget *widget) : m_row(gridRow), m_widget(widget) {}
PreviewRowArgs::~PreviewRowArgs() = default;

QModelIndex PreviewRowArgs::index() const
{
    return m_row.isValid() ? m_row.modelIndex(0) : QModelIndex();
}

// Both colors start as Qt::transparent, which is a valid QColor: an untouched color is told by its
// zero alpha, not by isValid().
SummaryTextEventArgs::SummaryTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type,
                                           const QVariant &value, const QString &text)
    : m_dataBinding(binding),
      m_text(text),
      m_type(type),
      m_value(value),
      m_textColor(Qt::transparent),
      m_backgroundColor(Qt::transparent),
      m_textAlignment(Qt::AlignRight | Qt::AlignVCenter)
{
}
SummaryTextEventArgs::~SummaryTextEventArgs() = default;

SummaryGroupTextEventArgs::SummaryGroupTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type,
                                                     const QVariant &value, int modelGroupColumn,
                                                     const QString &text)
    : SummaryTextEventArgs(binding, type, value, text), m_modelGroupColumn(modelGroupColumn)
{
}
SummaryGroupTextEventArgs::~SummaryGroupTextEventArgs() = default;

CellButtonClickEventArgs::CellButtonClickEventArgs(int index, GridTableColumn *column, const GridRow &gridRow)
    : m_buttonIndex(index), m_column(column), m_row(gridRow)
{
}
CellButtonClickEventArgs::~CellButtonClickEventArgs() = default;

// The cell built here is the one place where row and column index are kept. The button counts as
// enabled until a receiver says otherwise.
CellButtonEventArgs::CellButtonEventArgs(const GridRow &gridRow, int columnIndex, int buttonIndex)
    : m_cell(gridRow, columnIndex), m_buttonIndex(buttonIndex), m_enabled(true)
{
}
CellButtonEventArgs::~CellButtonEventArgs() = default;

GridCellButtonStyleOption::GridCellButtonStyleOption(int version, int type) : QStyleOption(version, type) {}

GridCustomDrawEventArgs::GridCustomDrawEventArgs(QPainter *painter, GridCellButtonStyleOption *option)
    : m_painter(painter), m_option(option)
{
}
GridCustomDrawEventArgs::~GridCustomDrawEventArgs() = default;
