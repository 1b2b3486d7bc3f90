#ifndef GRIDMODELDATABINDING_H
#define GRIDMODELDATABINDING_H

#include "orvanegrid_global.h"
#include "gridsummary.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QVariant>

#include <memory>

class GridModelController;
class GridRelationKeyIndex;
class GridRow;

// Ties one model column to the grid: the roles under which the column is shown,
// edited, sorted and summarised, the default values of a new row, and an
// optional relation (lookup) model whose rows supply what is shown and edited.
class ORVANE_GRID_EXPORT GridModelDataBinding : public QObject
{
    Q_OBJECT
public:
    enum RelationMode
    {
        NoRelation = 0,
        Relation = 1,
        MasterDetailsRelation = 2
    };

    // The horizontal header role under which a model gives a column a stable
    // id, which layouts write and read instead of the header text. The
    // delegate adapter's GridDelegateRealIndexRole has the same number as an
    // item role, which is another thing.
    static constexpr int ColumnIdRole = Qt::UserRole + 101;

    GridModelDataBinding(GridModelController *controller, int column);
    ~GridModelDataBinding() override;

    GridModelController *controller() const;
    int column() const;
    void setColumn(int column);

    Qt::ItemDataRole displayRole() const;
    void setDisplayRole(Qt::ItemDataRole role = Qt::DisplayRole);
    Qt::ItemDataRole editRole() const;
    void setEditRole(Qt::ItemDataRole role = Qt::EditRole);
    Qt::ItemDataRole sortRole() const;
    void setSortRole(Qt::ItemDataRole role = Qt::DisplayRole);
    Qt::ItemDataRole summaryRole() const;
    void setSummaryRole(Qt::ItemDataRole role = Qt::DisplayRole);
    GridSummary::SummaryTypes supportedSummaryTypes() const;
    void setSupportedSummaryTypes(GridSummary::SummaryTypes types);

    RelationMode relationMode() const;
    void setRelationMode(RelationMode mode);
    QModelIndex relationParentIndex() const;
    int foreignKeyColumn() const;
    Qt::ItemDataRole foreignKeyMasterRole() const;
    Qt::ItemDataRole foreignKeyRole() const;
    bool isAutoValue() const;
    void setAutoValue(bool autoValue);

    QVariant defaultValue(Qt::ItemDataRole role) const;
    void setDefaultValue(const QVariant &value, Qt::ItemDataRole role);
    void removeDefaultValue(Qt::ItemDataRole role);
    void removeDefaultValues();
    const QHash<Qt::ItemDataRole, QVariant> &defaultValues() const;

    QString columnName() const;
    QVariant id() const;

    // The relation model stays the caller's. A relation model that fetches on
    // demand (canFetchMore(), as SQL query models do) is not read here: the
    // first lookup through it fetches all its rows, and the lookups follow the
    // rows it adds later. Keys are found among all the rows, where
    // QAbstractItemModel::match would search only those fetched so far.
    void setRelationModel(QAbstractItemModel *model, QModelIndex parentIndex = QModelIndex());
    // Asks the view for a relation model when none is set.
    QAbstractItemModel *relationModel();
    void setForeignKey(int foreignColumn, Qt::ItemDataRole foreignRole = Qt::DisplayRole,
                       Qt::ItemDataRole masterRole = Qt::EditRole);
    void setForeignKey(const QString &foreignColumnName, Qt::ItemDataRole foreignRole = Qt::DisplayRole,
                       Qt::ItemDataRole masterRole = Qt::EditRole);
    void setRoleMapping(Qt::ItemDataRole masterRole, int foreignColumn,
                        Qt::ItemDataRole foreignRole = Qt::DisplayRole);
    void setRoleMapping(Qt::ItemDataRole masterRole, const QString &foreignColumnName,
                        Qt::ItemDataRole foreignRole = Qt::DisplayRole);
    int getColumnMapping(Qt::ItemDataRole masterRole) const;
    Qt::ItemDataRole getRoleMapping(Qt::ItemDataRole masterRole) const;
    QString getColumnNameMapping(Qt::ItemDataRole masterRole) const;
    QString foreignKeyColumnName() const;

    // Values of a row at this binding's column. Failures return false (or an
    // invalid index) and leave the output untouched.
    bool getValue(const QModelIndex &index, Qt::ItemDataRole role, QVariant &retval) const;
    bool getValue(const GridRow &row, Qt::ItemDataRole role, QVariant &retval) const;
    bool setValue(const QModelIndex &index, Qt::ItemDataRole role, const QVariant &value);
    bool setValue(const GridRow &row, Qt::ItemDataRole role, const QVariant &value);
    bool getMultiValue(const GridRow &row, QModelRoleDataSpan &roleValues) const;
    Qt::ItemFlags getFlags(const GridRow &row) const;
    QModelIndex findRelationModelIndex(const QVariant &value, Qt::ItemDataRole role,
                                       Qt::ItemDataRole &foreignRole) const;
    // The key of the lookup row whose shown (display-role) value reads
    // shownText: the first such row, as QAbstractItemModel::match finds it.
    // False, with key untouched, when no row shows it or the column has no lookup.
    bool findRelationKey(const QString &shownText, QVariant &key) const;

private:
    QModelIndex columnIndexOf(const QModelIndex &index) const;
    QModelIndex columnIndexOfRow(const QAbstractItemModel *model, int row,
                                 const QModelIndex &parent) const;
    bool readColumnIndex(const QModelIndex &columnIndex, int role, QVariant &retval) const;
    // The value of a row given by its parent and row number; the record list
    // reads sort keys this way without building the row's column-0 index.
    bool valueOfRow(int row, const QModelIndex &parent, int role, QVariant &retval) const;
    QModelIndex getRelationModelIndex(const QModelIndex &index, Qt::ItemDataRole role,
                                      Qt::ItemDataRole &foreignRole) const;
    int columnByColumnName(const QString &name) const;
    bool isRelationModelColumnRoleSupported(Qt::ItemDataRole role) const;
    void resetKeyIndex();
    bool fetchesRelationModel() const;

    GridModelController *m_controller;
    int m_column;
    Qt::ItemDataRole m_displayRole;
    Qt::ItemDataRole m_editRole;
    Qt::ItemDataRole m_sortRole;
    Qt::ItemDataRole m_summaryRole;
    GridSummary::SummaryTypes m_supportedSummaryTypes;
    RelationMode m_relationMode;
    QAbstractItemModel *m_relationModel;
    QModelIndex m_relationParentIndex;
    int m_foreignKeyColumn;
    Qt::ItemDataRole m_foreignKeyMasterRole;
    Qt::ItemDataRole m_foreignKeyRole;
    QHash<Qt::ItemDataRole, QPair<int, Qt::ItemDataRole>> m_roleMapping;
    bool m_autoValue;
    QHash<Qt::ItemDataRole, QVariant> m_defaultValues;
    // Rows of the relation model by key, over all its rows; its answers are match()'s.
    std::unique_ptr<GridRelationKeyIndex> m_keyIndex;

    friend class GridFilterEvaluator;
    friend class GridModelController;
    friend class GridModelRecords;
};

#endif // GRIDMODELDATABINDING_H
