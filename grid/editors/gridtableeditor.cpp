/*
 * Shows lookup and master-details cells and edits them through a grid in a drop-down over the
 * binding's relation model. The relation mode picks the branch at each stage:
 * createEditModeContext() sets up the columns, setValueToWidget() turns the cell value into a
 * focused row or a filter, and resolveValue() turns a row back into a value. A change in the box
 * reaches focusChanged(), which sends the resolved value to editingValueUpdated(). Values loaded
 * from the grid move the focus too, so they are written under an update guard that focusChanged()
 * checks.
 */
#include "gridtableeditor.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorkinds_p.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrow.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "tablecombobox.h"

#include <utility>

GridTableEditorRepository::GridTableEditorRepository()
{
    setIcon(orv_maskedResourceIcon(QStringLiteral(":/res/Grid/combobox_table_icon.png")));
}

GridTableEditorRepository::~GridTableEditorRepository() = default;

GridEditor *GridTableEditorRepository::createEditor() { return new GridTableEditor; }

namespace {

// A missing binding reads as NoRelation. Any other mode therefore proves that the binding exists,
// and the branches on the mode use it without a further null check.
GridModelDataBinding::RelationMode relationModeOf(GridModelDataBinding *binding)
{
    return binding ? binding->relationMode() : GridModelDataBinding::NoRelation;
}

GridViewBase *embeddedView(TableComboBox *box)
{
    return box && box->grid() ? box->grid()->rootView() : nullptr;
}

} // namespace

GridTableEditor::GridTableEditor() = default;

GridTableEditor::~GridTableEditor()
{
    // A virtual call in a destructor runs this class's own version, so the box is released while
    // the members of this class are still alive.
    destroyEditModeContext();
}

QWidget *GridTableEditor::getCellWidget() { return m_comboBox; }

void GridTableEditor::createEditModeContext()
{
    m_comboBox = new TableComboBox(site() ? site()->parent() : nullptr);
    connect(m_comboBox, &CustomComboBox::dataChanged, this, &GridTableEditor::focusChanged);
    GridModelDataBinding *binding = site() ? site()->dataBinding() : nullptr;
    QAbstractItemModel *relation = binding ? binding->relationModel() : nullptr;
    const GridModelDataBinding::RelationMode mode = relationModeOf(binding);
    if (relation && mode == GridModelDataBinding::Relation) {
        m_comboBox->setModel(relation);
        m_comboBox->setModelColumn(binding->getColumnMapping(Qt::DisplayRole));
        GridViewBase *view = embeddedView(m_comboBox);
        if (view) {
            // The focused row is the candidate that focusChanged() reads, so pointing at a row is
            // enough to propose it.
            view->options().setFocusFollowsMouse(true);
            m_comboBox->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
            // Held to the end of the block, so it spans the whole run of addColumn() calls.
            GridViewUpdateLocker lock(view);
            const QString foreignKeyName = binding->foreignKeyColumnName();
            const int decorationColumn = binding->getColumnMapping(Qt::DecorationRole);
            // The index i is the relation model's own column number and is passed on unchanged.
            // With the key in column 0 of three, the view gets columns for 1 and 2, not 0 and 1.
            for (int i = 0; i < relation->columnCount(binding->relationParentIndex()); ++i) {
                const QString caption = relation->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                // The key column is recognised by its header text, so a column that shares the
                // caption is left out as well.
                if (caption == foreignKeyName)
                    continue;
                auto *column = qobject_cast<GridColumn *>(view->addColumn(i, caption));
                if (!column)
                    continue;
                if (i == decorationColumn)
                    column->setEditorType(GridEditor::Picture);
                // Fetched after setEditorType(), so the setting lands on the repository the column
                // has by then. A lookup picks rows and must not change the relation's data.
                if (GridEditorRepository *repository = column->editorRepository())
                    repository->setEditable(false);
            }
        }
    } else if (relation && mode == GridModelDataBinding::MasterDetailsRelation) {
        m_comboBox->setModel(relation);
        GridViewBase *view = embeddedView(m_comboBox);
        if (view) {
            view->options().setNewRowPlace(Orvane::ItemPosition(1));
            // Detail rows are browsed and edited rather than chosen, so there is nothing to
            // confirm or cancel, and the columns below are not made read-only.
            m_comboBox->setPopupButtons(EditorPopup::CrossButton);
            GridViewUpdateLocker lock(view);
            const QString foreignKeyName = binding->foreignKeyColumnName();
            for (int i = 0; i < relation->columnCount(binding->relationParentIndex()); ++i) {
                const QString caption = relation->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                if (caption != foreignKeyName)
                    view->addColumn(i, caption);
            }
        }
    }
    // A fresh box knows nothing of the column's icon and alignment; any earlier
    // repositoryUpdated() call returned early for lack of a box.
    repositoryUpdated();
}

void GridTableEditor::destroyEditModeContext()
{
    // The box may be the sender of the signal that ended editing, inside its
    // popup's event handling: it goes when that handling is over.
    orv_retireEditWidget(std::exchange(m_comboBox, nullptr), this);
}

void GridTableEditor::updateContext(const QVariant &value)
{
    GridEditorUpdateContextGuard guard(this);
    if (isEditMode())
        setValueToWidget(value);
    GridEditorBase::updateContext(value);
}

void GridTableEditor::setValueToWidget(const QVariant &value)
{
    if (!m_comboBox)
        return;
    GridEditorUpdateContextGuard guard(this);
    OrvUpdatesDisabler updates(m_comboBox);
    GridModelDataBinding *binding = site() ? site()->dataBinding() : nullptr;
    QAbstractItemModel *relation = binding ? binding->relationModel() : nullptr;
    GridViewBase *view = embeddedView(m_comboBox);
    if (!view || !binding)
        return;
    const GridModelDataBinding::RelationMode mode = relationModeOf(binding);
    if (mode == GridModelDataBinding::Relation && relation) {
        Qt::ItemDataRole role = binding->displayRole();
        const QModelIndex index = binding->findRelationModelIndex(value, binding->displayRole(), role);
        GridModelController *controller = view->modelController();
        // The model index is translated by the controller because a row's place in the view, for
        // instance when sorted, need not equal its row in the model.
        const GridRow row = index.isValid() && controller ? controller->getGridRowByModelIndex(index) : GridRow();
        if (row.isValid()) {
            view->setFocusedRowIndex(row.rowIndex(), Qt::NoModifier, GridEditor::NotActivate);
        } else {
            // A value without a matching relation row clears focus and selection, or the drop-down
            // would still show the choice of the cell loaded before.
            view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::NotActivate);
            view->deselectAll();
        }
        // Has to follow the focus move: CustomComboBox::setModified(false) saves the current state
        // as the one to return to and disables Ok.
        m_comboBox->setModified(false);
    } else if (mode == GridModelDataBinding::MasterDetailsRelation) {
        GridModelController *controller = view->modelController();
        if (!controller)
            return;
        // With a cell key of 7, a new detail row starts with 7 and so passes the filter set below;
        // with another key it would drop out of the list.
        if (GridModelDataBinding *detail = controller->getDataBinding(binding->foreignKeyColumn()))
            detail->setDefaultValue(value, Qt::EditRole);
        if (GridFilter *filter = controller->relationFilter()) {
            // The filter is rebuilt for each value, since the condition of the previous key would
            // otherwise remain. It is switched on only after its condition holds the new key.
            filter->clear();
            auto *condition = new GridFilterGroupCondition(filter);
            filter->setCondition(condition, false);
            condition->addValue(binding->foreignKeyColumn(), binding->foreignKeyRole(), value,
                                GridFilterCondition::FilterEqual);
            filter->setActive(true);
        }
        controller->refresh();
        // Kept for resolveValue(), which returns it whatever detail row has the focus.
        m_masterValue = value;
    }
}

void GridTableEditor::repositoryUpdated()
{
    GridEditorRepository *repository = editorRepository();
    if (!m_comboBox || !repository)
        return;
    GridEditorUpdateContextGuard guard(this);
    m_comboBox->setIcon(repository->icon());
    m_comboBox->setAlignment(repository->alignment());
    m_comboBox->setIconAlignment(repository->iconAlignment());
    m_comboBox->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
}

void GridTableEditor::focusChanged()
{
    // setValueToWidget() moves the focus as well; without this check, loading a cell would be
    // reported as an edit by the user.
    if (isContextUpdating() || !m_comboBox)
        return;
    GridViewBase *view = embeddedView(m_comboBox);
    int row = -1;
    if (view) {
        const GridRow focused = view->getRow(view->focusedRowIndex());
        // Goes back from the view's row to the model's row, the numbering resolveValue() expects.
        const QModelIndex index = focused.isValid() ? focused.modelIndex(0) : QModelIndex();
        row = index.isValid() ? index.row() : -1;
    }
    // Without a chosen row there is nothing to store: an invalid value
    // would wipe the cell.
    if (row < 0)
        return;
    QVariant value;
    resolveValue(row, value);
    editingValueUpdated(value);
}

void GridTableEditor::resolveValue(int row, QVariant &value)
{
    if (!m_comboBox || row < 0)
        return;
    GridModelDataBinding *binding = site() ? site()->dataBinding() : nullptr;
    QAbstractItemModel *relation = binding ? binding->relationModel() : nullptr;
    const GridModelDataBinding::RelationMode mode = relationModeOf(binding);
    if (mode == GridModelDataBinding::Relation && relation) {
        // With no key column (-1) the row number itself is the key: row 3 stores 3. Otherwise the
        // key is read from that row, so row 3 with key 42 stores 42.
        if (binding->foreignKeyColumn() == -1)
            value = QVariant(int(row));
        else
            value = relation->index(row, binding->foreignKeyColumn(), binding->relationParentIndex())
                        .data(binding->foreignKeyRole());
    } else if (mode == GridModelDataBinding::MasterDetailsRelation) {
        // Working in the detail rows does not change the master's key, so the cell gets back the
        // value it was loaded with.
        value = m_masterValue;
    }
}

void GridTableEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    GridEditorRepository *repository = editorRepository();
    if (!repository)
        return;
    // An editor without a site falls back on the repository's binding to learn the mode.
    GridModelDataBinding *binding = site() ? site()->dataBinding() : repository->dataBinding();
    // Many detail rows have no single display text, so the cell is drawn with an empty one.
    if (relationModeOf(binding) == GridModelDataBinding::MasterDetailsRelation)
        paintSimpleText(painter, option, QString());
    else
        paintSimpleText(painter, option, repository->valueToText(getContextValue()));
}
