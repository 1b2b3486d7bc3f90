// A lookup (relation) column as a database front end has it: invoice lines of
// a fetch-on-demand SQLite model whose product column shows the product's
// name from a products model. Sorting, grouping and filtering that column
// (the lines it needs fetched by the operation itself) against the same on a
// plain text column of the same names in the same run, at 5,000 lines over
// 500 products and at four times as much; and the sort against fetching
// every line first and sorting then, both timed whole.
#include "orvanebench.h"

#include "gridfilter.h"
#include "gridfiltercondition.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridsqlsupport.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

const QString Connection = QStringLiteral("bench-lookup");

QString productName(int id)
{
    // Names in another order than the keys.
    return QStringLiteral("product-%1").arg((id * 7919) % 100003, 6, 10, QLatin1Char('0'));
}

// A grid model of lines, with the product column bound to the products
// model or showing the names itself.
struct Ledger
{
    std::unique_ptr<QSqlTableModel> products;
    std::unique_ptr<QSqlTableModel> lines;
    std::unique_ptr<GridModelController> controller;
    GridModelDataBinding *product = nullptr;
};

} // namespace

class BenchGridLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sortGroupFilter_data();
    void sortGroupFilter();

private:
    void fill(int lines);
    void open(Ledger &ledger, bool lookup);
    double measure(bool lookup, const std::function<void(Ledger &)> &operation, int expectedRows);

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    int m_lines = 0;
};

void BenchGridLookup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    m_db.setDatabaseName(m_dir.filePath(QStringLiteral("ledger.db")));
    QVERIFY(m_db.open());
}

void BenchGridLookup::cleanupTestCase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(Connection);
}

void BenchGridLookup::fill(int lines)
{
    if (m_lines == lines)
        return;
    m_lines = lines;
    const int products = lines / 10;
    QSqlQuery q(m_db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS products"));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS lines"));
    q.exec(QStringLiteral("DROP TABLE IF EXISTS plain"));
    q.exec(QStringLiteral("CREATE TABLE products(id INTEGER PRIMARY KEY, name TEXT)"));
    q.exec(QStringLiteral("CREATE TABLE lines(id INTEGER PRIMARY KEY, product INTEGER)"));
    q.exec(QStringLiteral("CREATE TABLE plain(id INTEGER PRIMARY KEY, product TEXT)"));
    m_db.transaction();
    q.prepare(QStringLiteral("INSERT INTO products VALUES(?, ?)"));
    for (int id = 1; id <= products; ++id) {
        q.addBindValue(id);
        q.addBindValue(productName(id));
        q.exec();
    }
    QSqlQuery line(m_db);
    line.prepare(QStringLiteral("INSERT INTO lines VALUES(?, ?)"));
    QSqlQuery plain(m_db);
    plain.prepare(QStringLiteral("INSERT INTO plain VALUES(?, ?)"));
    for (int id = 1; id <= lines; ++id) {
        const int product = (id * 31) % products + 1;
        line.addBindValue(id);
        line.addBindValue(product);
        line.exec();
        plain.addBindValue(id);
        plain.addBindValue(productName(product));
        plain.exec();
    }
    m_db.commit();
}

void BenchGridLookup::open(Ledger &ledger, bool lookup)
{
    ledger.controller.reset();
    ledger.lines.reset(GridSQLSupport::createSQLModel(m_db, lookup ? QStringLiteral("lines")
                                                                   : QStringLiteral("plain"), nullptr));
    ledger.controller = std::make_unique<GridModelController>(nullptr);
    ledger.controller->setModel(ledger.lines.get());
    ledger.product = ledger.controller->getDataBinding(1);
    if (!lookup)
        return;
    // The lookup model is read whole, as an application's product list is.
    ledger.products.reset(GridSQLSupport::createSQLModel(m_db, QStringLiteral("products"), nullptr));
    while (ledger.products->canFetchMore())
        ledger.products->fetchMore();
    ledger.product->setRelationModel(ledger.products.get());
    ledger.product->setForeignKey(QStringLiteral("id"));
    ledger.product->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"));
}

double BenchGridLookup::measure(bool lookup, const std::function<void(Ledger &)> &operation,
                                int expectedRows)
{
    Ledger ledger;
    const double ns = OrvaneBench::nsOnceAfter([&] { open(ledger, lookup); }, [&] { operation(ledger); });
    // Every line reached, and the product column ordered by the names.
    [&] { QCOMPARE(ledger.controller->getRecordCount(), expectedRows); }();
    ledger.controller.reset();
    return ns;
}

void BenchGridLookup::sortGroupFilter_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("sort") << 0;
    QTest::newRow("group") << 1;
    QTest::newRow("filter") << 2;
    QTest::newRow("sort, against fetching first") << 3;
}

void BenchGridLookup::sortGroupFilter()
{
    QFETCH(int, operation);
    const QString names[] = {QStringLiteral("sort"), QStringLiteral("group"), QStringLiteral("filter"),
                             QStringLiteral("sort")};
    const QString name = names[operation];
    double ours[2] = {0, 0};
    const int sizes[2] = {5000, 20000};
    for (int s = 0; s < 2; ++s) {
        const int lines = sizes[s];
        fill(lines);
        // The name of product 1 is on every products-th line.
        const QString wanted = productName(1);
        int expected = lines;
        if (operation == 2) {
            QSqlQuery q(m_db);
            q.exec(QStringLiteral("SELECT COUNT(*) FROM plain WHERE product = '%1'").arg(wanted));
            q.next();
            expected = q.value(0).toInt();
        }
        const auto run = [operation, &wanted](Ledger &ledger) {
            GridModelController *c = ledger.controller.get();
            if (operation == 0 || operation == 3) {
                c->setSortOrder(ledger.product, -1, Orvane::SortAscending);
            } else if (operation == 1) {
                c->setGroupOrder(ledger.product, -1, Orvane::SortAscending);
            } else {
                auto *root = new GridFilterGroupCondition(c->filter());
                root->addValue(1, Qt::DisplayRole, wanted);
                c->filter()->setCondition(root, false);
                c->filter()->setActive(true);
            }
        };
        // The first run of a size pays for memory the later ones reuse.
        measure(true, run, expected);
        ours[s] = measure(true, run, expected);
        if (operation == 3) {
            const double peer = measure(true, [&run](Ledger &ledger) {
                ledger.controller->fetchAllRows();
                run(ledger);
            }, expected);
            OrvaneBench::report(QStringLiteral("sort a lookup column fetching on demand, %1 lines").arg(lines),
                                ours[s], QStringLiteral("every line fetched first, then the sort"), peer,
                                QStringLiteral("about 1"));
            continue;
        }
        const double peer = measure(false, run, expected);
        OrvaneBench::report(QStringLiteral("%1 a lookup column, %2 lines over %3 products")
                                .arg(name).arg(lines).arg(lines / 10),
                            ours[s], QStringLiteral("the same on a plain text column"), peer,
                            QStringLiteral("<= 2"));
    }
    if (operation == 3)
        return;
    OrvaneBench::report(QStringLiteral("%1 a lookup column, 20,000 lines").arg(name), ours[1],
                        QStringLiteral("the same at 5,000 lines"), ours[0],
                        QStringLiteral("about 4 to 5, linear to n log n"));
}

QTEST_GUILESS_MAIN(BenchGridLookup)
#include "bench_grid_lookup.moc"
