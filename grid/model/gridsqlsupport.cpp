#include "gridsqlsupport.h"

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
    // itself lists may be named.
    if (!database.tables(QSql::AllTables).contains(tableName))
        return fail();
    auto *model = new QSqlTableModel(parent, database);
    model->setTable(tableName);
    model->select();
    if (model->lastError().type() != QSqlError::NoError) {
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
    for (int i = 0; i < key.count(); ++i) {
        const QSqlField field = key.field(i);
        if (field.name() == name && field.isAutoValue())
            dataBinding->setAutoValue(true);
    }
}
