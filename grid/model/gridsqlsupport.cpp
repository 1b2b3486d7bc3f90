/*
 * Makes Qt SQL table models for named tables and carries the auto-value mark of a table's primary
 * key over to a grid's column binding. A model is made first; the setPrimaryKey() overloads then
 * read the key from it, the column overload merely finding the binding and passing it on.
 */
#include "gridsqlsupport.h"

#include "gridcolumn.h"
#include "gridmodeldatabinding.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlIndex>
#include <QtSql/QSqlTableModel>

QSqlTableModel *GridSQLSupport::createSQLModel(QSqlDatabase &database, const QString &tableName,
                                               QObject *parent)
{
    if (tableName.isEmpty() || !database.isValid())
        return nullptr;
    const bool wasOpen = database.isOpen();
    if (!wasOpen && !database.open())
        return nullptr;
    const auto fail = [&database, wasOpen]() -> QSqlTableModel * {
        if (!wasOpen)
            database.close();
        return nullptr;
    };
    // The name goes into the model's statements: only a table the database
    // itself lists may be named, and it is named as listed.
    const QStringList tables = database.tables(QSql::AllTables);
    // Stays a null string until a match is found. With "Orders" and "ORDERS" listed, "orders"
    // matches both and fails, while "ORDERS" is taken exactly.
    QString listed;
    if (tables.contains(tableName)) {
        listed = tableName;
    } else {
        for (const QString &table : tables) {
            if (table.compare(tableName, Qt::CaseInsensitive) != 0)
                continue;
            if (!listed.isNull())
                return fail(); // which one is meant depends on the database's rules
            listed = table;
        }
        if (listed.isNull())
            return fail();
    }
    auto *model = new QSqlTableModel(parent, database);
    model->setTable(listed);
    model->select();
    if (model->lastError().type() != QSqlError::NoError) {
        // The model goes before fail() may close the database it works on.
        delete model;
        return fail();
    }
    return model;
}

void GridSQLSupport::setPrimaryKey(QAbstractItemModel *model, GridModelDataBinding *dataBinding)
{
    auto *table = qobject_cast<QSqlTableModel *>(model);
    if (!table || !dataBinding)
        return;
    const QString name = dataBinding->columnName();
    const QSqlIndex key = table->primaryKey();
    // A key may span several fields, so each is compared. The name must match in letter case too,
    // and the mark is set but not taken back here.
    for (int i = 0; i < key.count(); ++i) {
        const QSqlField field = key.field(i);
        if (field.name() == name && field.isAutoValue())
            dataBinding->setAutoValue(true);
    }
}

void GridSQLSupport::setPrimaryKey(QAbstractItemModel *model, GridColumnBase *column)
{
    if (auto *data = qobject_cast<GridColumn *>(column))
        setPrimaryKey(model, data->dataBinding());
}
