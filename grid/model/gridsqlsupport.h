#ifndef GRIDSQLSUPPORT_H
#define GRIDSQLSUPPORT_H

#include "orvanegrid_global.h"

#include <QtCore/QString>

class GridColumnBase;
class GridModelDataBinding;
class QAbstractItemModel;
class QObject;
class QSqlDatabase;
class QSqlTableModel;

// Helpers for showing a database table in a grid through Qt Sql.
class ORVANE_GRID_EXPORT GridSQLSupport
{
public:
    // A selected table model of the table, or nullptr. The table name must be
    // one of the database's own tables or views; a name in another letter case
    // stands for the one table so listed, as the database itself would take
    // it (none when several differ only in case). A closed database is opened
    // for the model and closed again when the model cannot be made; an open
    // one is left open. The model belongs to parent when one is given.
    static QSqlTableModel *createSQLModel(QSqlDatabase &database, const QString &tableName,
                                          QObject *parent);
    // Marks the binding as an auto-value column when its column is an
    // auto-value field of the table's primary key.
    static void setPrimaryKey(QAbstractItemModel *model, GridModelDataBinding *dataBinding);
    // The same for the binding of a data column; other columns are left alone.
    static void setPrimaryKey(QAbstractItemModel *model, GridColumnBase *column);

private:
    GridSQLSupport() = delete;
};

#endif // GRIDSQLSUPPORT_H
