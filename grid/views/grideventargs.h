/*
 * Declares the argument types that the grid hands to the receivers of its signals. Getters
 * describe what happened; where a class has setters, they are the way a receiver answers, and the
 * emitter finds the answer in the same object. Receivers share that object, so a later one sees
 * and can overwrite what an earlier one set. None of them may keep a pointer to it past the call.
 * Derived types add a detail to a base event, so code written for the base works with them too.
 */
#ifndef GRIDEVENTARGS_H
#define GRIDEVENTARGS_H

#include "orvanegrid_global.h"
#include "baseeventargs.h"
#include "gridcell.h"
#include "grideditor.h"
#include "gridhitinfo.h"
#include "gridrow.h"
#include "gridsummary.h"

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOption>

// The types held by pointer only are declared here without their headers; a receiver that calls
// into one has to include its header itself. Cells, rows and hit infos are stored by value and
// need the full includes above.
QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QMenu;
class QMimeData;
class QPainter;
QT_END_NAMESPACE

class GridColumn;
class GridColumnBase;
class GridModelDataBinding;
class GridTableColumn;
class GridViewBase;

// The argument objects of the view's and the columns' signals. The emitter
// builds one on its stack and reads it back after the emit; pointer fields
// are borrowed, value fields are copies.

class ORVANE_GRID_EXPORT ColumnClickEventArgs : public BaseEventArgs
{
public:
    explicit ColumnClickEventArgs(GridColumnBase *column);
    ~ColumnClickEventArgs() override;
    GridColumnBase *column() const { return m_column; }

private:
    GridColumnBase *m_column;
};

// Adds the anchor to a column click, so a receiver that needs just the column can take it as a
// ColumnClickEventArgs.
class ORVANE_GRID_EXPORT ColumnLinkEventArgs : public ColumnClickEventArgs
{
public:
    ColumnLinkEventArgs(GridColumnBase *column, const QString &anchor);
    ~ColumnLinkEventArgs() override;
    const QString &anchor() const { return m_anchor; }

private:
    QString m_anchor;
};

class ORVANE_GRID_EXPORT RowClickEventArgs : public BaseEventArgs
{
public:
    explicit RowClickEventArgs(const GridRow &gridRow);
    ~RowClickEventArgs() override;
    const GridRow &row() const { return m_row; }

private:
    GridRow m_row;
};

class ORVANE_GRID_EXPORT PreviewRowLinkEventArgs : public RowClickEventArgs
{
public:
    PreviewRowLinkEventArgs(const GridRow &gridRow, const QString &anchor);
    ~PreviewRowLinkEventArgs() override;
    const QString &anchor() const { return m_anchor; }

private:
    QString m_anchor;
};

class ORVANE_GRID_EXPORT CellClickEventArgs : public BaseEventArgs
{
public:
    explicit CellClickEventArgs(const GridCell &cell);
    ~CellClickEventArgs() override;
    const GridCell &cell() const { return m_cell; }

private:
    GridCell m_cell;
};

// Has no setters: a receiver acts on the menu itself through the pointer, for instance by adding
// actions, and the emitter's menu then has them.
class ORVANE_GRID_EXPORT ContextMenuEventArgs : public BaseEventArgs
{
public:
    ContextMenuEventArgs(GridViewBase *view, QMenu *contextMenu, const GridHitInfo &hitInfo);
    ~ContextMenuEventArgs() override;
    GridViewBase *view() const { return m_view; }
    QMenu *contextMenu() const { return m_contextMenu; }
    const GridHitInfo &hitInfo() const { return m_hitInfo; }

private:
    GridViewBase *m_view;
    QMenu *m_contextMenu;
    GridHitInfo m_hitInfo;
};

// The error is fixed once the object is built, while the description can be rewritten, which lets
// a receiver reword the details.
class ORVANE_GRID_EXPORT ErrorEventArgs : public BaseEventArgs
{
public:
    ErrorEventArgs(GridViewBase *view, const QString &error, const QString &description);
    ~ErrorEventArgs() override;
    GridViewBase *view() const { return m_view; }
    const QString &error() const { return m_error; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

private:
    GridViewBase *m_view;
    QString m_error;
    QString m_description;
};

class ORVANE_GRID_EXPORT RowRemovingEventArgs : public BaseEventArgs
{
public:
    RowRemovingEventArgs(GridViewBase *view, const QList<int> &modelRows);
    ~RowRemovingEventArgs() override;
    GridViewBase *view() const { return m_view; }
    int count() const { return int(m_modelRows.size()); }
    // Column 0 of the model row under the controller's parent index.
    QModelIndex index(int i) const;

private:
    GridViewBase *m_view;
    // A reference to the emitter's list, not a copy: the list must live as long as this object, so
    // a temporary must not be passed. A change to the list shows at once in count() and index().
    const QList<int> &m_modelRows;
};

// The model comes as a non-const pointer without a setter: a receiver can change what the model
// holds but cannot put another model in its place.
class ORVANE_GRID_EXPORT ColumnFilterMenuArgs : public BaseEventArgs
{
public:
    ColumnFilterMenuArgs(GridViewBase *view, GridColumn *column, QAbstractItemModel *model);
    ~ColumnFilterMenuArgs() override;
    GridViewBase *view() const { return m_view; }
    GridColumn *column() const { return m_column; }
    QAbstractItemModel *model() const { return m_model; }

private:
    GridViewBase *m_view;
    GridColumn *m_column;
    QAbstractItemModel *m_model;
};

class ORVANE_GRID_EXPORT ColumnGroupArgs : public BaseEventArgs
{
public:
    ColumnGroupArgs(GridColumnBase *column, int groupIndex);
    ~ColumnGroupArgs() override;
    GridColumnBase *column() const { return m_column; }
    int groupIndex() const { return m_groupIndex; }

private:
    GridColumnBase *m_column;
    int m_groupIndex;
};

// The target row, column and parent are fixed at construction, while the mime data, the actions
// and the acceptance are open to receivers. Row and column can be -1, as DragArgs passes them.
class ORVANE_GRID_EXPORT DragDropArgs : public BaseEventArgs
{
public:
    DragDropArgs(QMimeData *mimeData, int row, int column, const QModelIndex &parentIndex);
    ~DragDropArgs() override;
    QMimeData *mimeData() const { return m_mimeData; }
    // Swaps the pointer and nothing else: the earlier mime data is not deleted here, so whoever
    // owns it still has to free it.
    void setMimeData(QMimeData *mimeData) { m_mimeData = mimeData; }
    int row() const { return m_row; }
    int column() const { return m_column; }
    const QModelIndex &parentIndex() const { return m_parentIndex; }
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    Qt::DropAction defaultDropAction() const { return m_defaultDropAction; }
    // Nothing ties the default to the supported actions: a receiver that narrows those to move has
    // to set this too, or it stays at copy.
    void setDefaultDropAction(Qt::DropAction action) { m_defaultDropAction = action; }
    bool isAccepted() const { return m_accepted; }
    void setAccepted(bool accepted) { m_accepted = accepted; }

private:
    QMimeData *m_mimeData;
    Qt::DropActions m_supportedDropActions;
    Qt::DropAction m_defaultDropAction;
    int m_row;
    int m_column;
    // A plain QModelIndex is good only until the model changes its structure; code that needs the
    // place later has to make a QPersistentModelIndex of it.
    QModelIndex m_parentIndex;
    bool m_accepted;
};

// Reuses the drop's mime data, actions and acceptance for a drag, and adds the dragged indexes and
// a pixmap. Both of these start empty and are filled through the setters.
class ORVANE_GRID_EXPORT DragArgs : public DragDropArgs
{
public:
    explicit DragArgs(QMimeData *mimeData);
    ~DragArgs() override;
    const QList<QModelIndex> &indexes() const { return m_indexes; }
    void setIndexes(const QList<QModelIndex> &indexes) { m_indexes = indexes; }
    const QPixmap &pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }

private:
    QList<QModelIndex> m_indexes;
    QPixmap m_pixmap;
};

// Has no setters, so a receiver learns from it which editor is concerned but cannot answer through
// it.
class ORVANE_GRID_EXPORT EditorEventArgs : public BaseEventArgs
{
public:
    EditorEventArgs(const GridColumnBase *column, const GridRow &row,
                    GridEditor::ActivationPolicyFlag activationPolicy);
    ~EditorEventArgs() override;
    const GridColumnBase *column() const { return m_column; }
    const GridRow &row() const { return m_row; }
    GridEditor::ActivationPolicyFlag activationPolicy() const { return m_activationPolicy; }
    // Null unless the column is a data column.
    GridModelDataBinding *dataBinding() const;

private:
    // Const here, unlike in the click events, so the column cannot be changed through this object.
    const GridColumnBase *m_column;
    GridRow m_row;
    GridEditor::ActivationPolicyFlag m_activationPolicy;
};

class ORVANE_GRID_EXPORT EditorLinkEventArgs : public EditorEventArgs
{
public:
    EditorLinkEventArgs(const GridColumnBase *column, const GridRow &row, const QString &anchor);
    ~EditorLinkEventArgs() override;
    const QString &anchor() const { return m_anchor; }

private:
    QString m_anchor;
};

// Carries nothing in, only an answer out: the flag starts false, and a receiver reports a change
// by setting it to true.
class ORVANE_GRID_EXPORT NewRowEventArgs : public BaseEventArgs
{
public:
    NewRowEventArgs();
    ~NewRowEventArgs() override;
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

private:
    bool m_modified;
};

// The widget given at construction is a starting value that a receiver may exchange or set to
// null; the row cannot be changed.
class ORVANE_GRID_EXPORT PreviewRowArgs : public BaseEventArgs
{
public:
    PreviewRowArgs(const GridRow &gridRow, QWidget *widget);
    ~PreviewRowArgs() override;
    const GridRow &row() const { return m_row; }
    QWidget *widget() const { return m_widget; }
    // Swaps the pointer alone: the widget it replaces is neither hidden nor deleted here.
    void setWidget(QWidget *widget) { m_widget = widget; }
    // Column 0 of a valid row, else invalid.
    QModelIndex index() const;

private:
    GridRow m_row;
    QWidget *m_widget;
};

// Binding, type and value say what was summed up and stay fixed; text, colors and alignment are
// open to receivers. A new text leaves value() as it was, so a receiver can format afresh from the
// value instead of parsing the text.
class ORVANE_GRID_EXPORT SummaryTextEventArgs : public BaseEventArgs
{
public:
    SummaryTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type, const QVariant &value,
                         const QString &text);
    ~SummaryTextEventArgs() override;
    GridModelDataBinding *dataBinding() const { return m_dataBinding; }
    GridSummary::SummaryType type() const { return m_type; }
    const QVariant &value() const { return m_value; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    const QColor &textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    Qt::Alignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(Qt::Alignment alignment) { m_textAlignment = alignment; }

private:
    GridModelDataBinding *m_dataBinding;
    QString m_text;
    GridSummary::SummaryType m_type;
    QVariant m_value;
    QColor m_textColor;
    QColor m_backgroundColor;
    Qt::Alignment m_textAlignment;
};

class ORVANE_GRID_EXPORT SummaryGroupTextEventArgs : public SummaryTextEventArgs
{
public:
    SummaryGroupTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type, const QVariant &value,
                              int modelGroupColumn, const QString &text);
    ~SummaryGroupTextEventArgs() override;
    int modelGroupColumn() const { return m_modelGroupColumn; }

private:
    int m_modelGroupColumn;
};

// Reports a click and takes no answer; CellButtonEventArgs is the class through which a button's
// enabled state can be set.
class ORVANE_GRID_EXPORT CellButtonClickEventArgs : public BaseEventArgs
{
public:
    CellButtonClickEventArgs(int index, GridTableColumn *column, const GridRow &gridRow);
    ~CellButtonClickEventArgs() override;
    int buttonIndex() const { return m_buttonIndex; }
    GridTableColumn *column() const { return m_column; }
    const GridRow &row() const { return m_row; }

private:
    int m_buttonIndex;
    GridTableColumn *m_column;
    GridRow m_row;
};

// Row, column index and model index are all answered by the one stored cell, so they cannot
// disagree. Only the enabled flag can be changed by a receiver.
class ORVANE_GRID_EXPORT CellButtonEventArgs : public BaseEventArgs
{
public:
    CellButtonEventArgs(const GridRow &gridRow, int columnIndex, int buttonIndex);
    ~CellButtonEventArgs() override;
    int buttonIndex() const { return m_buttonIndex; }
    int columnIndex() const { return m_cell.columnIndex(); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    QModelIndex modelIndex() const { return m_cell.modelIndex(); }
    // Returned by value, unlike the const references that the row events give, so keep it in a
    // local before taking references into it.
    GridRow row() const { return m_cell.row(); }

private:
    GridCell m_cell;
    int m_buttonIndex;
    bool m_enabled;
};

// For applications that draw cell buttons themselves; the grid makes none.
class ORVANE_GRID_EXPORT GridCellButtonStyleOption : public QStyleOption
{
public:
    // Version and type go to QStyleOption as given. qstyleoption_cast judges an option by these
    // two numbers, so a subclass has to pass numbers of its own to be told apart.
    explicit GridCellButtonStyleOption(int version = 1, int type = 0);
};

// The receiver draws with the emitter's own painter, so a pen, clip or transform that it sets
// stays set unless it saves and restores the painter's state.
class ORVANE_GRID_EXPORT GridCustomDrawEventArgs : public BaseEventArgs
{
public:
    GridCustomDrawEventArgs(QPainter *painter, GridCellButtonStyleOption *option);
    ~GridCustomDrawEventArgs() override;
    QPainter *painter() const { return m_painter; }
    GridCellButtonStyleOption *option() const { return m_option; }

private:
    QPainter *m_painter;
    GridCellButtonStyleOption *m_option;
};

#endif // GRIDEVENTARGS_H
