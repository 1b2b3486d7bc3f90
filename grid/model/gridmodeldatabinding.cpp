/*
 * Reads and writes the values of one model column, either straight in the grid's model or through
 * a lookup model. Each access first moves to the cell in the bound column. When the mode is
 * Relation and the role has a mapping, that cell only supplies a key: findRelationModelIndex turns
 * the key into a lookup row and swaps in the mapped column and role. Changing the lookup model or
 * the foreign key hands the new source to the key index that these lookups share. Foreign columns
 * given by name are resolved at the time of the call, so the lookup model has to be set before
 * them.
 */
#include "gridmodeldatabinding.h"

#include "gridmodelcontroller.h"
#include "gridrelationkeyindex_p.h"
#include "gridrow.h"
#include "gridviewinterface.h"
#include "relationeventargs.h"

#include <QtCore/QPointer>

namespace {
// What getRoleMapping answers for a role without a mapping. Qt::UserRole is 256, so this is 1256
// and cannot be mistaken for a built-in role such as Qt::DisplayRole, which is 0.
const int UnmappedRole = Qt::UserRole + 1000;
} // namespace

// There is no QObject parent, so the binding's lifetime is managed by whoever holds it. A foreign
// key column of -1 means that the key is itself a row number of the lookup model. The key index
// exists from the start, which lets the other methods use it without a null check.
GridModelDataBinding::GridModelDataBinding(GridModelController *controller, int column)
    : QObject(nullptr)
    , m_controller(controller)
    , m_column(column)
    , m_displayRole(Qt::DisplayRole)
    , m_editRole(Qt::EditRole)
    , m_sortRole(Qt::DisplayRole)
    , m_summaryRole(Qt::DisplayRole)
    , m_relationMode(NoRelation)
    , m_relationModel(nullptr)
    , m_foreignKeyColumn(-1)
    , m_foreignKeyMasterRole(Qt::EditRole)
    , m_foreignKeyRole(Qt::DisplayRole)
    , m_autoValue(false)
    , m_keyIndex(new GridRelationKeyIndex)
{
}

// Defined here because the unique_ptr member needs the complete GridRelationKeyIndex type, which
// the header only declares.
GridModelDataBinding::~GridModelDataBinding() = default;

GridModelController *GridModelDataBinding::controller() const
{
    return m_controller;
}

int GridModelDataBinding::column() const
{
    return m_column;
}

// Changes only the number kept here. GridModelDataBindingList also files bindings under their
// column, so a caller that moves a binding has to keep both in step. With -1 the binding has no
// column: columnName() comes back empty and columnIndexOfRow gives an invalid index.
void GridModelDataBinding::setColumn(int column)
{
    m_column = column;
}

Qt::ItemDataRole GridModelDataBinding::displayRole() const
{
    return m_displayRole;
}

void GridModelDataBinding::setDisplayRole(Qt::ItemDataRole role)
{
    m_displayRole = role;
}

Qt::ItemDataRole GridModelDataBinding::editRole() const
{
    return m_editRole;
}

void GridModelDataBinding::setEditRole(Qt::ItemDataRole role)
{
    m_editRole = role;
}

Qt::ItemDataRole GridModelDataBinding::sortRole() const
{
    return m_sortRole;
}

void GridModelDataBinding::setSortRole(Qt::ItemDataRole role)
{
    m_sortRole = role;
}

Qt::ItemDataRole GridModelDataBinding::summaryRole() const
{
    return m_summaryRole;
}

void GridModelDataBinding::setSummaryRole(Qt::ItemDataRole role)
{
    m_summaryRole = role;
}

GridSummary::SummaryTypes GridModelDataBinding::supportedSummaryTypes() const
{
    return m_supportedSummaryTypes;
}

void GridModelDataBinding::setSupportedSummaryTypes(GridSummary::SummaryTypes types)
{
    m_supportedSummaryTypes = types;
}

GridModelDataBinding::RelationMode GridModelDataBinding::relationMode() const
{
    return m_relationMode;
}

// Only Relation sends reads and writes through the lookup model; the other modes use the master
// cell directly. The lookup model, the key and the role mappings are kept whatever the mode.
void GridModelDataBinding::setRelationMode(RelationMode mode)
{
    m_relationMode = mode;
}

QModelIndex GridModelDataBinding::relationParentIndex() const
{
    return m_relationParentIndex;
}

int GridModelDataBinding::foreignKeyColumn() const
{
    return m_foreignKeyColumn;
}

Qt::ItemDataRole GridModelDataBinding::foreignKeyMasterRole() const
{
    return m_foreignKeyMasterRole;
}

Qt::ItemDataRole GridModelDataBinding::foreignKeyRole() const
{
    return m_foreignKeyRole;
}

bool GridModelDataBinding::isAutoValue() const
{
    return m_autoValue;
}

void GridModelDataBinding::setAutoValue(bool autoValue)
{
    m_autoValue = autoValue;
}

// A role without a default gives an invalid QVariant.
QVariant GridModelDataBinding::defaultValue(Qt::ItemDataRole role) const
{
    return m_defaultValues.value(role);
}

void GridModelDataBinding::setDefaultValue(const QVariant &value, Qt::ItemDataRole role)
{
    m_defaultValues.insert(role, value);
}

void GridModelDataBinding::removeDefaultValue(Qt::ItemDataRole role)
{
    m_defaultValues.remove(role);
}

void GridModelDataBinding::removeDefaultValues()
{
    m_defaultValues.clear();
}

const QHash<Qt::ItemDataRole, QVariant> &GridModelDataBinding::defaultValues() const
{
    return m_defaultValues;
}

QString GridModelDataBinding::columnName() const
{
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (m_column == -1 || !model)
        return QString();
    return model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// An unbound column or a missing model gives a variant holding an empty string rather than an
// invalid one. The binding list treats neither as an id.
QVariant GridModelDataBinding::id() const
{
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (m_column == -1 || !model)
        return QVariant(QString());
    return model->headerData(m_column, Qt::Horizontal, ColumnIdRole);
}

void GridModelDataBinding::setRelationModel(QAbstractItemModel *model, QModelIndex parentIndex)
{
    m_relationModel = model;
    m_relationParentIndex = parentIndex;
    // A mapping the caller made earlier is kept; otherwise the shown text comes from column 0 of
    // the lookup model.
    if (!m_roleMapping.contains(Qt::DisplayRole))
        m_roleMapping.insert(Qt::DisplayRole, qMakePair(0, Qt::DisplayRole));
    // Only the unset mode is raised to Relation, so a MasterDetailsRelation chosen beforehand
    // survives.
    if (m_relationMode == NoRelation)
        m_relationMode = Relation;
    resetKeyIndex();
}

// Has to run after each change of the lookup model, its parent, or the foreign key column or role.
// The master role is not passed on, since it only decides how the key is read from the master
// cell.
void GridModelDataBinding::resetKeyIndex()
{
    m_keyIndex->setSource(this, m_relationModel, m_relationParentIndex, m_foreignKeyColumn,
                          m_foreignKeyRole);
}

// The grid fetches its own model as its results need; a lookup into that
// same model must not insert rows in the middle of the grid's pass.
bool GridModelDataBinding::fetchesRelationModel() const
{
    return m_relationModel && !(m_controller && m_controller->model() == m_relationModel);
}

QAbstractItemModel *GridModelDataBinding::relationModel()
{
    // The view is asked only while no lookup model is set, and asked again on each call until one
    // is supplied.
    if (!m_relationModel && m_controller && m_controller->m_viewInterface) {
        RelationEventArgs args(m_controller, this);
        // Receivers may delete the grid, this binding with its column.
        const QPointer<GridModelDataBinding> self(this);
        m_controller->m_viewInterface->relationConnecting(&args);
        // Nothing of this object may be touched between the signal and this check; self is a local
        // and stays usable even if the binding is gone.
        if (!self)
            return nullptr;
        // Goes through the setter so that the mode, the default display mapping and the key index
        // are set up as for a model given by the caller.
        if (args.model())
            setRelationModel(args.model(), QModelIndex());
    }
    return m_relationModel;
}

void GridModelDataBinding::setForeignKey(int foreignColumn, Qt::ItemDataRole foreignRole,
                                         Qt::ItemDataRole masterRole)
{
    m_foreignKeyColumn = foreignColumn;
    m_foreignKeyRole = foreignRole;
    m_foreignKeyMasterRole = masterRole;
    // Comes last, because the reset passes on the members assigned above.
    resetKeyIndex();
}

// The name is looked up at once. An unknown name, or a lookup model not set yet, resolves to -1,
// which findRelationModelIndex reads as "the key is a row number".
void GridModelDataBinding::setForeignKey(const QString &foreignColumnName,
                                         Qt::ItemDataRole foreignRole, Qt::ItemDataRole masterRole)
{
    setForeignKey(columnByColumnName(foreignColumnName), foreignRole, masterRole);
}

void GridModelDataBinding::setRoleMapping(Qt::ItemDataRole masterRole, int foreignColumn,
                                          Qt::ItemDataRole foreignRole)
{
    // Replaces an earlier mapping of the same role. The key index needs no reset, as it depends on
    // the key column and not on the columns shown.
    m_roleMapping.insert(masterRole, qMakePair(foreignColumn, foreignRole));
}

void GridModelDataBinding::setRoleMapping(Qt::ItemDataRole masterRole,
                                          const QString &foreignColumnName,
                                          Qt::ItemDataRole foreignRole)
{
    // A name that is not found is stored as column -1. The role still counts as mapped, so in
    // Relation mode reading it fails instead of falling back to the master cell.
    setRoleMapping(masterRole, columnByColumnName(foreignColumnName), foreignRole);
}

// -1 stands both for a role without a mapping and for one mapped by a name that was not found.
int GridModelDataBinding::getColumnMapping(Qt::ItemDataRole masterRole) const
{
    const auto it = m_roleMapping.constFind(masterRole);
    return it == m_roleMapping.constEnd() ? -1 : it->first;
}

Qt::ItemDataRole GridModelDataBinding::getRoleMapping(Qt::ItemDataRole masterRole) const
{
    const auto it = m_roleMapping.constFind(masterRole);
    return it == m_roleMapping.constEnd() ? Qt::ItemDataRole(UnmappedRole) : it->second;
}

QString GridModelDataBinding::getColumnNameMapping(Qt::ItemDataRole masterRole) const
{
    const auto it = m_roleMapping.constFind(masterRole);
    if (it == m_roleMapping.constEnd() || !m_relationModel)
        return QString();
    return m_relationModel->headerData(it->first, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString GridModelDataBinding::foreignKeyColumnName() const
{
    if (!m_relationModel)
        return QString();
    return m_relationModel->headerData(m_foreignKeyColumn, Qt::Horizontal, Qt::DisplayRole)
        .toString();
}

// Compares the header text exactly, case included; among columns with the same text the first
// wins.
int GridModelDataBinding::columnByColumnName(const QString &name) const
{
    if (!m_relationModel)
        return -1;
    for (int i = 0; i < m_relationModel->columnCount(QModelIndex()); ++i) {
        if (m_relationModel->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString() == name)
            return i;
    }
    return -1;
}

bool GridModelDataBinding::isRelationModelColumnRoleSupported(Qt::ItemDataRole role) const
{
    return m_roleMapping.contains(role);
}

QModelIndex GridModelDataBinding::columnIndexOfRow(const QAbstractItemModel *model, int row,
                                                   const QModelIndex &parent) const
{
    // Other columns are reached through the model's public index(), with a
    // range check: models are not obliged to validate the column themselves.
    if (!model || row < 0 || m_column < 0 || m_column >= model->columnCount(parent))
        return QModelIndex();
    return model->index(row, m_column, parent);
}

QModelIndex GridModelDataBinding::columnIndexOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    if (index.column() == m_column)
        return index;
    // The sibling cell in the same row, under the same parent and in the index's own model, which
    // need not be the controller's current model.
    return columnIndexOfRow(index.model(), index.row(), index.parent());
}

bool GridModelDataBinding::readColumnIndex(const QModelIndex &columnIndex, int role,
                                           QVariant &retval) const
{
    const Qt::ItemDataRole itemRole = Qt::ItemDataRole(role);
    // A mapped role is answered by the lookup model or not at all. With only the default mapping,
    // a master cell whose edit value is 7 gives the lookup row's text for DisplayRole, while
    // EditRole has no mapping and still gives 7.
    if (m_relationMode == Relation && isRelationModelColumnRoleSupported(itemRole)) {
        if (!m_relationModel || !columnIndex.isValid())
            return false;
        Qt::ItemDataRole foreignRole = itemRole;
        // The key is read with the master role, whatever role was asked for; the call replaces
        // foreignRole with the role to read in the lookup model.
        const QModelIndex relationIndex = findRelationModelIndex(
            columnIndex.data(m_foreignKeyMasterRole), itemRole, foreignRole);
        if (!relationIndex.isValid())
            return false;
        retval = m_relationModel->data(relationIndex, foreignRole);
        return true;
    }
    if (!columnIndex.isValid())
        return false;
    retval = columnIndex.data(role);
    return true;
}

bool GridModelDataBinding::valueOfRow(int row, const QModelIndex &parent, int role,
                                      QVariant &retval) const
{
    const QAbstractItemModel *model = m_controller ? m_controller->model() : nullptr;
    if (!model)
        return false;
    return readColumnIndex(columnIndexOfRow(model, row, parent), role, retval);
}

bool GridModelDataBinding::getValue(const QModelIndex &index, Qt::ItemDataRole role,
                                    QVariant &retval) const
{
    if (!index.model())
        return false;
    return readColumnIndex(columnIndexOf(index), role, retval);
}

bool GridModelDataBinding::getValue(const GridRow &row, Qt::ItemDataRole role,
                                    QVariant &retval) const
{
    return readColumnIndex(row.modelIndex(m_column), role, retval);
}

bool GridModelDataBinding::setValue(const QModelIndex &index, Qt::ItemDataRole role,
                                    const QVariant &value)
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return false;
    const QModelIndex columnIndex = columnIndexOf(index);
    // Writing a mapped role changes the lookup row's own cell, so every master row with that key
    // shows the new value. The key in the master cell stays as it is, and the controller's
    // modified flag is not set.
    if (m_relationMode == Relation && isRelationModelColumnRoleSupported(role)) {
        if (!m_relationModel || !columnIndex.isValid())
            return false;
        Qt::ItemDataRole foreignRole = role;
        const QModelIndex relationIndex = findRelationModelIndex(
            columnIndex.data(m_foreignKeyMasterRole), role, foreignRole);
        if (!relationIndex.isValid())
            return false;
        return m_relationModel->setData(relationIndex, value, foreignRole);
    }
    if (!columnIndex.isValid())
        return false;
    // QModelIndex hands out its model as const, while setData is not a const method.
    QAbstractItemModel *model = const_cast<QAbstractItemModel *>(columnIndex.model());
    const bool ok = model->setData(columnIndex, value, role);
    // Marks the grid's data as modified only after the model has accepted the value.
    if (ok && m_controller)
        m_controller->m_dataModified = true;
    return ok;
}

bool GridModelDataBinding::setValue(const GridRow &row, Qt::ItemDataRole role,
                                    const QVariant &value)
{
    return setValue(row.modelIndex(m_column), role, value);
}

bool GridModelDataBinding::getMultiValue(const GridRow &row, QModelRoleDataSpan &roleValues) const
{
    const QModelIndex columnIndex = row.modelIndex(m_column);
    if (!columnIndex.isValid())
        return false;
    // Roles are resolved one at a time, since some may be mapped to the lookup model while others
    // belong to the master cell.
    if (m_relationMode == Relation && roleValues.size() > 0) {
        for (QModelRoleData &element : roleValues) {
            if (!getValue(columnIndex, Qt::ItemDataRole(element.role()), element.data()))
                return false;
        }
        return true;
    }
    // Outside a relation a single call fills all the roles from the same cell.
    columnIndex.model()->multiData(columnIndex, roleValues);
    return true;
}

Qt::ItemFlags GridModelDataBinding::getFlags(const GridRow &row) const
{
    const QModelIndex columnIndex = row.modelIndex(m_column);
    if (!columnIndex.isValid())
        return Qt::NoItemFlags;
    // The flags are those of the master cell, also when the shown value comes from a lookup model.
    return columnIndex.model()->flags(columnIndex);
}

QModelIndex GridModelDataBinding::findRelationModelIndex(const QVariant &value,
                                                         Qt::ItemDataRole role,
                                                         Qt::ItemDataRole &foreignRole) const
{
    if (!m_relationModel)
        return QModelIndex();
    // An unmapped role falls back to column 0 of the lookup row under the same role.
    foreignRole = role;
    int foreignColumn = 0;
    const auto it = m_roleMapping.constFind(role);
    if (it != m_roleMapping.constEnd()) {
        foreignColumn = it->first;
        foreignRole = it->second;
    }
    const bool fetch = fetchesRelationModel();
    // Without a key column the value is the row number: a key of 3 means row 3 below the relation
    // parent.
    if (m_foreignKeyColumn == -1) {
        const int row = value.toInt();
        // Rows are fetched only when the wanted one is not loaded yet. The check is then repeated,
        // because the row may lie beyond the end even after fetching.
        if (fetch && !m_relationModel->hasIndex(row, foreignColumn, m_relationParentIndex))
            m_keyIndex->fetchAll();
        if (!m_relationModel->hasIndex(row, foreignColumn, m_relationParentIndex))
            return QModelIndex();
        return m_relationModel->index(row, foreignColumn, m_relationParentIndex);
    }

    const int row = m_keyIndex->findRow(value, fetch);
    // hasIndex also rejects a mapped column that the lookup model does not have, such as -1 from
    // an unknown name.
    if (row < 0 || !m_relationModel->hasIndex(row, foreignColumn, m_relationParentIndex))
        return QModelIndex();
    return m_relationModel->index(row, foreignColumn, m_relationParentIndex);
}

// The reverse of findRelationModelIndex: goes from the text shown to the key that a master cell
// would hold.
bool GridModelDataBinding::findRelationKey(const QString &shownText, QVariant &key) const
{
    const auto mapped = m_roleMapping.constFind(m_displayRole);
    if (m_relationMode != Relation || !m_relationModel || mapped == m_roleMapping.constEnd())
        return false;
    if (fetchesRelationModel())
        m_keyIndex->fetchAll();
    // match() needs a valid cell to start from; a lookup without rows, or without the mapped
    // column, has none.
    const QModelIndex start = m_relationModel->index(0, mapped->first, m_relationParentIndex);
    if (!start.isValid())
        return false;
    // Compared as text, so that a name the lookup model keeps as another kind still matches.
    const QModelIndexList hits = m_relationModel->match(start, mapped->second, shownText, 1,
                                                        Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (hits.isEmpty())
        return false;
    const int row = hits.constFirst().row();
    // Mirrors the row-number case of findRelationModelIndex: text found in row 2 gives the key 2.
    if (m_foreignKeyColumn == -1) {
        key = row;
        return true;
    }
    // The key is taken from the matching row under the foreign key role. If "Oslo" is shown in a
    // row whose key cell holds 47, the key is 47.
    const QVariant found = m_relationModel->index(row, m_foreignKeyColumn, m_relationParentIndex).data(m_foreignKeyRole);
    if (!found.isValid())
        return false;
    key = found;
    return true;
}

// Reads the key from the given index itself without moving to the bound column, so the caller has
// to pass a cell that holds the key.
QModelIndex GridModelDataBinding::getRelationModelIndex(const QModelIndex &index,
                                                        Qt::ItemDataRole role,
                                                        Qt::ItemDataRole &foreignRole) const
{
    if (!index.isValid())
        return QModelIndex();
    return findRelationModelIndex(index.data(m_foreignKeyMasterRole), role, foreignRole);
}
