/*
 * Runs a grid widget over models that hold back or restrict their rows, and checks what the grid
 * shows, what reaches the database and which errors it reports. A test builds its data first, as a
 * batch model, an in-memory SQLite table or a standard item model, then wraps the model in a
 * window fixture that shows the grid and collects its error signals. The test then acts as a user
 * or an application would, by keys, scroll bar, actions, clipboard or controller calls, and reads
 * the outcome back through the grid, the model or plain SQL. Model and database must outlive the
 * window using them, so the order of the local declarations matters.
 */
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridsqlsupport.h"
#include "gridsummary.h"

#include <QtCore/QBuffer>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>
#include <QtWidgets/QScrollBar>
#include <QtTest/QTest>

#include <memory>

namespace {

// Hands out its rows in batches, as a model over a slow source would.
class BatchModel : public QAbstractTableModel
{
public:
    // The first batch is there from the start, cut to the total: 1000 rows in batches of 100 begin
    // with 100, while 10 in batches of 10 begin complete and have nothing left to fetch.
    BatchModel(int total, int batch) : m_total(total), m_batch(batch), m_fetched(qMin(batch, total)) {}
    // Counts only the rows handed out so far, so a view learns of the others through fetchMore()
    // alone. A valid parent has no rows, which keeps the model a flat table.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_fetched; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 3; }
    // Computes each cell from the row number, with no storage: row 0 is id 1, group g1, quantity
    // 1, and row 11 is id 12, group g0, quantity 2. Id and quantity are integers, so they sort and
    // compare as numbers.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        const int id = index.row() + 1;
        switch (index.column()) {
        case 0:
            return id;
        case 1:
            return QStringLiteral("g%1").arg(id % 4);
        default:
            return id % 10;
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The section is checked against the three names before it indexes the array; any other
        // section, role or orientation falls back to the base class.
        static const char *const names[] = {"id", "grp", "qty"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
            return QString::fromLatin1(names[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid() && m_fetched < m_total; }
    void fetchMore(const QModelIndex &parent) override
    {
        // With everything fetched the count below would be 0, and beginInsertRows() would be given
        // a last row before its first.
        if (!canFetchMore(parent))
            return;
        // The last batch may be short: 250 rows in batches of 100 grow from 100 to 200 and then by
        // 50.
        const int count = qMin(m_batch, m_total - m_fetched);
        beginInsertRows(QModelIndex(), m_fetched, m_fetched + count - 1);
        // The count has to change between the begin and end calls, since views compare the row
        // count before and after an insertion with the announced range.
        m_fetched += count;
        endInsertRows();
    }

private:
    int m_total;
    int m_batch;
    int m_fetched;
};

// The same, counting what is read of its qty column.
class CountingBatchModel : public BatchModel
{
public:
    using BatchModel::BatchModel;
    // Counts a read whatever the role, even one the base class answers with an empty value, so the
    // total is an upper bound on the quantities really delivered.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.column() == 2)
            ++qtyReads;
        return BatchModel::data(index, role);
    }
    // Mutable because data() is const. A test sets it to 0 just before the step it measures.
    mutable qint64 qtyReads = 0;
};

// An SQLite database in memory with the table items(id, grp, qty) of the given rows; qty is NULL
// on every seventh row and below 100 on the others. The grid numbers no row: the key is the database's.
struct SqlTable
{
    // A fresh name for each table: addDatabase() replaces a connection that already has the name,
    // and a test may run while another connection exists.
    QString connection = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db;

    // Fills items with ids 1 to rows. Id 8 gets group g0 and quantity 8, id 13 gets g1 and 3, and
    // id 14 gets g2 and NULL.
    explicit SqlTable(int rows)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Such a database belongs to its one connection and vanishes when that closes, so models
        // and queries have to use db itself to see these tables.
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // A NULL quantity passes the check, since SQLite refuses a row only when the expression is
        // false. An INTEGER PRIMARY KEY left out or NULL on insert is assigned by SQLite, normally
        // one above the highest id.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, grp TEXT, qty INTEGER CHECK (qty < 100))")));
        // Same columns but no check, so this table can hold a quantity such as 500 that items
        // refuses when the row is pasted there.
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE other(id INTEGER PRIMARY KEY, grp TEXT, qty INTEGER)")));
        // One transaction around all inserts spares SQLite a commit for each row.
        db.transaction();
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO items VALUES(?, ?, ?)")));
        for (int id = 1; id <= rows; ++id) {
            q.addBindValue(id);
            q.addBindValue(QStringLiteral("g%1").arg(id % 4));
            q.addBindValue(id % 7 == 0 ? QVariant() : QVariant(id % 10));
            QVERIFY(q.exec());
        }
        db.commit();
    }
    ~SqlTable()
    {
        db.close();
        // The member handle must be let go before removeDatabase(), which otherwise warns that the
        // connection is still in use. Models and queries on this connection hold it too, so they
        // are declared after the table and destroyed before it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    // Returns the first column of the first row. A failed query or an empty result gives a text,
    // not a null value, so a test for NULL cannot pass merely because the row is absent.
    QVariant scalar(const QString &sql) const
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return QVariant(QStringLiteral("query failed: ") + q.lastError().text());
        return q.value(0);
    }
};

// Owns a shown grid over a model it does not own. The error handler captures this, so the object
// has to stay where it was built; a window needed only in some cases is held by pointer.
struct GridWindow
{
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    QStringList errors;

    explicit GridWindow(QAbstractItemModel *model)
    {
        grid->resize(500, 400);
        grid->setViewType(Grid::TableView);
        view()->setModel(model);
        QObject::connect(view(), &GridViewBase::error, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        grid->show();
        // Delivers the events pending after show() before the test starts to act on the grid.
        QCoreApplication::processEvents();
    }
    GridViewBase *view() const { return grid->rootView(); }
    GridModelController *controller() const { return view()->modelController(); }
    GridColumn *column(int modelColumn) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(modelColumn));
    }
    // Takes the row by its place in the grid and the column by its number in the model. After a
    // descending sort, row 0 is thus the largest value, not the model's first row.
    QVariant value(int rowIndex, int modelColumn) const
    {
        return view()->getRow(rowIndex).modelIndex(modelColumn).data();
    }
    // Sends the key press straight to the viewport. sendEvent() returns after the event was
    // handled and does not take ownership, so the event can live on the stack and the result can
    // be checked at once.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(grid->gridViewport(), &press);
    }
};

// Passed through the test table as an int, which needs no metatype registration, and cast back in
// the test.
enum class Source { Sql, Batches };

} // namespace

// Fetch-on-demand models, SQL table models that take one row per change, and
// layouts read back after the model's columns changed.
class tst_GridData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the function with the _data suffix first and then runs the test of the same
    // name once for each row added; each way of reaching the rows is paired with both sources.
    void everyRowIsReached_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("how");
        const char *const hows[] = {"End", "Ctrl+End", "scroll", "sort", "filter", "group", "summary", "select all"};
        for (const char *how : hows) {
            QTest::addRow("sql, %s", how) << int(Source::Sql) << QString::fromLatin1(how);
            QTest::addRow("batches, %s", how) << int(Source::Batches) << QString::fromLatin1(how);
        }
    }

    void everyRowIsReached()
    {
        QFETCH(int, source);
        QFETCH(QString, how);
        const int total = 1000;
        // Declared before the model so that it is destroyed after it: the SQL model has to release
        // its connection before the table removes it.
        std::unique_ptr<SqlTable> table;
        std::unique_ptr<QAbstractItemModel> model;
        if (Source(source) == Source::Sql) {
            table = std::make_unique<SqlTable>(total);
            model.reset(GridSQLSupport::createSQLModel(table->db, QStringLiteral("items"), nullptr));
        } else {
            model = std::make_unique<BatchModel>(total, 100);
        }
        QVERIFY(model);
        // Rows must still be waiting here, or each branch below would pass without any fetch.
        QVERIFY(model->canFetchMore(QModelIndex()));
        GridWindow w(model.get());
        GridViewBase *view = w.view();
        if (how == QLatin1String("End") || how == QLatin1String("Ctrl+End")) {
            QVERIFY(view->setFocusedRowIndex(0));
            // Both keys have to land on the last row of the whole model: row index 999, which
            // holds id 1000, not the end of the first batch.
            w.key(Qt::Key_End, how == QLatin1String("End") ? Qt::NoModifier : Qt::ControlModifier);
            QCOMPARE(view->getRowCount(), total);
            QCOMPARE(view->focusedRowIndex(), total - 1);
            QCOMPARE(w.value(view->focusedRowIndex(), 0).toInt(), total);
        } else if (how == QLatin1String("scroll")) {
            QScrollBar *bar = w.grid->verticalScrollBar();
            QVERIFY(bar);
            // Each scroll to the end brings the next batch, as in Qt's own views.
            for (int i = 0; i < 40 && view->getRowCount() < total; ++i) {
                // Comparing with the count before the scroll makes a scroll that brings nothing
                // fail in that round. The bound of 40 keeps the loop finite; the batch model needs
                // 9 more batches to go from 100 to 1000. The check retries because the rows may
                // arrive through the event loop.
                const int before = view->getRowCount();
                bar->setValue(bar->maximum());
                QTRY_VERIFY(view->getRowCount() > before);
            }
            QCOMPARE(view->getRowCount(), total);
        } else if (how == QLatin1String("sort")) {
            // A descending sort puts id 1000 on top only if the last row was fetched; sorting just
            // the first batch of 100 would show 100 there.
            w.column(0)->setSortOrder(Orvane::SortDescending);
            QCOMPARE(view->getRowCount(), total);
            QCOMPARE(w.value(0, 0).toInt(), total);
        } else if (how == QLatin1String("filter")) {
            auto *condition = new GridFilterGroupCondition(view->filter());
            // Matches ids 901 to 1000, which all lie beyond the first batch, hence the 100 rows
            // expected.
            condition->addValue(0, Qt::DisplayRole, 900, GridFilterCondition::FilterGreater);
            view->filter()->setCondition(condition, false);
            view->filter()->setActive(true);
            QCOMPARE(view->getRowCount(), 100);
        } else if (how == QLatin1String("group")) {
            // Checked by record count, since the view's row count also takes in group rows.
            w.column(1)->setGroupIndex(0);
            QCOMPARE(w.controller()->getRecordCount(), total);
        } else if (how == QLatin1String("summary")) {
            // The ids 1 to 1000 add up to 500500; a footer that saw only the first 100 rows would
            // give 5050.
            w.column(0)->setFooterSummary(GridSummary::Sum);
            const GridSummary::SummaryValue &sum =
                w.controller()->summary()->getFooterSummaryValue(w.column(0)->dataBinding());
            QCOMPARE(GridSummary::displayValue(sum).toDouble(), double(total) * (total + 1) / 2);
        } else {
            view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            view->selectAll();
            view->copy();
            // One line for each row and no header line, so the number of lines equals the number
            // of rows. The last line must begin with id 1000 as the locale writes it, for instance
            // "1,000" with a group separator, followed by the tab.
            const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), total);
            QVERIFY2(lines.constLast().startsWith(QLocale().toString(total) + QLatin1Char('\t')), qPrintable(lines.constLast()));
        }
        QVERIFY(w.errors.isEmpty());
    }

    void fetchedRowsArePlacedOnce_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"sort", "sort descending", "group", "filter", "sort and filter"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    // The rows a sort, a grouping or a filter fetches are placed once they
    // have all come: each row's value is read a few times, not once for each
    // comparison of a search for its place among the rows placed before it.
    void fetchedRowsArePlacedOnce()
    {
        QFETCH(QString, how);
        const int total = 4000;
        CountingBatchModel model(total, 100);
        GridWindow w(&model);
        GridViewBase *view = w.view();
        const bool filtered = how.contains(QLatin1String("filter"));
        const bool sorted = how.startsWith(QLatin1String("sort"));
        // Reads made while the window was built and shown are not part of the measurement.
        model.qtyReads = 0;
        // Filter and sort are set inside one update, so the combined case is measured as a single
        // rebuild that ends with endUpdate().
        w.controller()->beginUpdate();
        if (filtered) {
            auto *condition = new GridFilterGroupCondition(view->filter());
            condition->addValue(2, Qt::DisplayRole, 5, GridFilterCondition::FilterGreaterEqual);
            view->filter()->setCondition(condition, false);
            view->filter()->setActive(true);
        }
        if (sorted)
            w.column(2)->setSortOrder(how.contains(QLatin1String("descending")) ? Orvane::SortDescending
                                                                               : Orvane::SortAscending);
        else if (how == QLatin1String("group"))
            w.column(2)->setGroupIndex(0);
        w.controller()->endUpdate();
        // Taken before the checks below, whose calls to value() read the quantity column as well.
        const qint64 reads = model.qtyReads;
        // Quantities run from 0 to 9 evenly, so the condition of at least 5 keeps 2000 of the 4000
        // rows.
        QCOMPARE(w.controller()->getRecordCount(), filtered ? total / 2 : total);
        // Allows 16000 reads, four a row. A binary search for the place of each row among
        // thousands would need around 12 comparisons a row, well over that limit.
        QVERIFY2(reads <= 4 * total, qPrintable(QStringLiteral("%1 reads of %2 rows").arg(reads).arg(total)));
        if (!sorted)
            return;
        // Ordered by qty, rows of one qty in the model's order.
        const bool descending = how.contains(QLatin1String("descending"));
        // For equal quantities the id must rise in both directions, which is the model's order.
        // Otherwise the pair must follow the direction: 3 before 5 gives true != false when
        // ascending, 5 before 3 gives false != true when descending.
        for (int i = 1; i < view->getRowCount(); ++i) {
            const int a = w.value(i - 1, 2).toInt();
            const int b = w.value(i, 2).toInt();
            QVERIFY2(a == b ? w.value(i - 1, 0).toInt() < w.value(i, 0).toInt() : (a < b) != descending,
                     qPrintable(QString::number(i)));
        }
    }

    // A model reset by the application (a new select) after a sort: the sort counts every row again.
    void sortCountsEveryRowAfterTheModelIsSelectedAgain()
    {
        SqlTable table(1000);
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(table.db, QStringLiteral("items"), nullptr));
        GridWindow w(model.get());
        w.column(0)->setSortOrder(Orvane::SortDescending);
        QCOMPARE(w.value(0, 0).toInt(), 1000);
        QSqlQuery q(table.db);
        // Inserted past the model on the same connection, so the model knows nothing of the row
        // until select() runs again.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO items VALUES(1001, 'g1', 1)")));
        model->select();
        // Retries while events run, as the grid may follow the reset later. The sort is not set
        // again: id 1001 on top shows that it still holds and covers the rows beyond the first
        // batch.
        QTRY_COMPARE(w.view()->getRowCount(), 1001);
        QCOMPARE(w.value(0, 0).toInt(), 1001);
    }

    // A model that claims more rows but never delivers them does not hold the grid.
    void aModelThatNeverDeliversEndsTheFetch()
    {
        struct Liar : BatchModel
        {
            using BatchModel::BatchModel;
            bool canFetchMore(const QModelIndex &) const override { return true; }
            void fetchMore(const QModelIndex &) override {}
        };
        // The base model has all 10 rows from the start, so each further fetch adds nothing.
        // Sorting and the End key both ask for the remaining rows and must return although
        // canFetchMore() stays true.
        Liar model(10, 10);
        GridWindow w(&model);
        w.column(0)->setSortOrder(Orvane::SortDescending);
        w.key(Qt::Key_End);
        QCOMPARE(w.view()->getRowCount(), 10);
        QCOMPARE(w.value(0, 0).toInt(), 10);
    }

    void multiRowRemovalOnAnSqlModel_data()
    {
        // Selected rows are grid positions from 0 and the removed ones are ids from 1, so row 1 is
        // id 2. In the first case, removing rows one after another moves the later ones up, and
        // row 4 must still mean id 5.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("gone");
        QTest::newRow("a run and a single") << QList<int>{1, 2, 4} << QList<int>{2, 3, 5};
        QTest::newRow("one run") << QList<int>{5, 6, 7} << QList<int>{6, 7, 8};
    }

    void multiRowRemovalOnAnSqlModel()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, gone);
        SqlTable table(20);
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(table.db, QStringLiteral("items"), nullptr));
        // The test depends on this strategy: under it QSqlTableModel refuses to insert or remove
        // more than one row in a call, so the grid has to split the selection.
        QCOMPARE(model->editStrategy(), QSqlTableModel::OnRowChange);
        GridWindow w(model.get());
        w.view()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        // Clears whatever the window selected by itself, so that only the listed rows are deleted.
        w.view()->deselectAll();
        for (int r : rows)
            w.view()->selectRow(r, Orvane::Select);
        // Delete, as the user removes the selected rows.
        w.view()->actions().value(GridViewBase::DeleteRowAction)->trigger();
        QCOMPARE(w.errors, QStringList());
        QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items")).toInt(), 20 - int(gone.size()));
        for (int id : gone)
            QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items WHERE id = %1").arg(id)).toInt(), 0);
    }

    // Lines of text and rows copied from another grid go in one row per change; values keep their types.
    void pasteIntoAnSqlModel_data()
    {
        QTest::addColumn<bool>("fromGrid");
        QTest::newRow("text lines") << false;
        QTest::newRow("rows of another grid") << true;
    }

    void pasteIntoAnSqlModel()
    {
        QFETCH(bool, fromGrid);
        SqlTable table(20);
        QSqlQuery q(table.db);
        // Ids 1 and 2 are taken in items as well, so rows copied from here cannot keep their keys.
        // The NULL serves the check at the end of the test.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO other VALUES(1, 'x', 5), (2, 'y', NULL)")));
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(table.db, QStringLiteral("items"), nullptr));
        GridWindow w(model.get());
        std::unique_ptr<QSqlTableModel> otherModel;
        std::unique_ptr<GridWindow> other;
        if (fromGrid) {
            otherModel.reset(GridSQLSupport::createSQLModel(table.db, QStringLiteral("other"), nullptr));
            // Built after its model and so destroyed before it.
            other = std::make_unique<GridWindow>(otherModel.get());
            other->view()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            other->view()->selectAll();
            other->view()->copy();
        } else {
            // Each line starts with a tab, which leaves the id cell empty; group and quantity
            // follow.
            QGuiApplication::clipboard()->setText(QStringLiteral("\tx\t5\n\ty\t7"));
        }
        QVERIFY(w.view()->setFocusedRowIndex(3));
        w.view()->paste();
        QCOMPARE(w.errors, QStringList());
        // The 20 rows became 22, so the paste added rows and did not write over those from the
        // focused one on.
        QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items")).toInt(), 22);
        QCOMPARE(table.scalar(QStringLiteral("SELECT qty FROM items WHERE grp = 'x'")).toInt(), 5);
        QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items WHERE grp = 'y'")).toInt(), 1);
        // The new rows were given keys after the existing 20, also when the copied rows carried
        // ids 1 and 2.
        QCOMPARE(table.scalar(QStringLiteral("SELECT MIN(id) FROM items WHERE grp IN ('x', 'y')")).toInt(), 21);
        // A NULL copied from a grid stays NULL.
        if (fromGrid)
            QVERIFY(table.scalar(QStringLiteral("SELECT qty FROM items WHERE grp = 'y'")).isNull());
        // No change is left waiting in the model: both rows were submitted, the last one included.
        QVERIFY(!model->isDirty());
    }

    // A single row copied from a grid goes in with its values, not as an empty row.
    void pasteOneRowIntoAnSqlModel()
    {
        SqlTable table(5);
        QSqlQuery q(table.db);
        QVERIFY(q.exec(QStringLiteral("INSERT INTO other VALUES(1, 'x', 5)")));
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(table.db, QStringLiteral("items"), nullptr));
        std::unique_ptr<QSqlTableModel> otherModel(GridSQLSupport::createSQLModel(table.db, QStringLiteral("other"), nullptr));
        GridWindow w(model.get());
        GridWindow other(otherModel.get());
        other.view()->selectAll();
        other.view()->copy();
        // The copied id 1 already exists in items, so the row can go in only under a new key. The
        // count of 6 and the quantity of 5 show that it did, with its values.
        w.view()->paste();
        QCOMPARE(w.errors, QStringList());
        QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items")).toInt(), 6);
        QCOMPARE(table.scalar(QStringLiteral("SELECT qty FROM items WHERE grp = 'x'")).toInt(), 5);
    }

    // A row the database refuses is reported and leaves nothing half-written in the model.
    void refusedPasteIsReported_data()
    {
        QTest::addColumn<bool>("fromGrid");
        QTest::newRow("text lines") << false;
        QTest::newRow("rows of another grid") << true;
    }

    void refusedPasteIsReported()
    {
        QFETCH(bool, fromGrid);
        SqlTable table(20);
        QSqlQuery q(table.db);
        // The second row breaks the check on the quantity.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO other VALUES(1, 'x', 5), (2, 'bad', 500)")));
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(table.db, QStringLiteral("items"), nullptr));
        std::unique_ptr<QSqlTableModel> otherModel(GridSQLSupport::createSQLModel(table.db, QStringLiteral("other"), nullptr));
        GridWindow w(model.get());
        GridWindow other(otherModel.get());
        if (fromGrid) {
            other.view()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            other.view()->selectAll();
            other.view()->copy();
        } else {
            // The same two rows as in the other table: 5 passes the check on items, 500 breaks it.
            QGuiApplication::clipboard()->setText(QStringLiteral("\tx\t5\n\tbad\t500"));
        }
        QVERIFY(w.view()->setFocusedRowIndex(0));
        w.view()->paste();
        // Exactly one report for the whole paste, in both ways of copying.
        QCOMPARE(w.errors.size(), 1);
        QVERIFY(!model->isDirty());
        QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items WHERE grp = 'bad'")).toInt(), 0);
        // The row before the refused one went in, and the error says the paste did not finish.
        QCOMPARE(table.scalar(QStringLiteral("SELECT COUNT(*) FROM items")).toInt(), 21);
    }

    // A layout names the columns of its filter conditions and open groups: read back after the model's
    // columns changed, they stay on the same columns; one whose column is gone is dropped and reported.
    void layoutFindsItsColumnsByName_data()
    {
        // Columns of the table: the change made to the model, then the records shown, the
        // conditions left and the errors reported after loading. Without the quantity condition
        // all four Apple rows show; with it only those of quantity 8, 9 and 6.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("conditions");
        QTest::addColumn<int>("errors");
        QTest::newRow("column inserted before") << QStringLiteral("insert") << 3 << 2 << 0;
        QTest::newRow("filtered column removed") << QStringLiteral("remove") << 4 << 1 << 1;
        QTest::newRow("document without names") << QStringLiteral("unnamed") << 3 << 2 << 0;
    }

    void layoutFindsItsColumnsByName()
    {
        QFETCH(QString, change);
        QFETCH(int, shown);
        QFETCH(int, conditions);
        QFETCH(int, errors);
        struct Row
        {
            const char *region;
            const char *product;
            int qty;
        };
        const Row rows[] = {{"North", "Apple", 3}, {"North", "Apple", 8}, {"South", "Apple", 9},
                            {"South", "Pear", 7},  {"North", "Pear", 2},  {"South", "Apple", 6}};
        QStandardItemModel model(0, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("Region"), QStringLiteral("Product"), QStringLiteral("Qty")});
        for (const Row &row : rows) {
            QList<QStandardItem *> items{new QStandardItem(QString::fromLatin1(row.region)),
                                         new QStandardItem(QString::fromLatin1(row.product)), new QStandardItem};
            // Set as an int and not as a text, so that the condition on the quantity compares
            // numbers.
            items[2]->setData(row.qty, Qt::DisplayRole);
            model.appendRow(items);
        }
        GridWindow w(&model);
        auto *condition = new GridFilterGroupCondition(w.view()->filter());
        condition->addValue(1, Qt::DisplayRole, QStringLiteral("Apple"), GridFilterCondition::FilterEqual);
        condition->addValue(2, Qt::DisplayRole, 5, GridFilterCondition::FilterGreater);
        w.view()->filter()->setCondition(condition, false);
        w.view()->filter()->setActive(true);
        QCOMPARE(w.controller()->getRecordCount(), 3);
        // Grouped by region with only the North group open.
        w.column(0)->setGroupIndex(0);
        w.controller()->collapseAllGroup();
        // Groups are found by their value, not by position. Opening one adds rows to the view
        // while the loop runs, so the count is read anew each round and the type check passes over
        // the records.
        for (int i = 0; i < w.view()->getRowCount(); ++i) {
            GridRow row = w.view()->getRow(i);
            if (row.type() == GridRow::GroupRow && row.groupValue() == QVariant(QStringLiteral("North")))
                QVERIFY(row.setGroupExpanded(true));
        }
        QByteArray document;
        {
            QBuffer buffer(&document);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(w.grid->saveLayoutToDevice(&buffer));
        }
        // Makes sure that the names were written at all; the case without names strips them from
        // this same document.
        QVERIFY(document.contains("name=\"Qty\""));
        QVERIFY(document.contains("columnName=\"Region\""));
        // Filter and grouping are taken off before the model changes, so what is found after
        // loading comes from the document and not from state left in the grid.
        w.view()->filter()->setActive(false);
        w.column(0)->setGroupIndex(-1);

        if (change == QLatin1String("insert")) {
            // Moves Region, Product and Qty from columns 0, 1, 2 to 1, 2, 3, so the column numbers
            // in the document now point one column too far left.
            model.insertColumn(0);
            model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Id"));
            for (int r = 0; r < model.rowCount(); ++r)
                model.setData(model.index(r, 0), r + 1);
        } else if (change == QLatin1String("remove")) {
            model.removeColumn(2);
        } else {
            // As written before the names were: the conditions and groups carry only the column numbers.
            document.replace(" name=\"Qty\" role=", " role=")
                .replace(" name=\"Product\" role=", " role=")
                .replace(" columnName=\"Region\"", "");
            // Confirms that the replacements took effect. The patterns include the role attribute
            // that follows, so only names standing directly before a role are removed.
            QVERIFY(!document.contains("columnName") && !document.contains("name=\"Qty\" role="));
        }
        {
            QBuffer buffer(&document);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            QVERIFY(w.grid->loadLayoutFromDevice(&buffer));
        }
        QCOMPARE(w.errors.size(), errors);
        if (errors)
            QVERIFY2(w.errors.constFirst().contains(QStringLiteral("'Qty'")), qPrintable(w.errors.constFirst()));
        GridFilterGroupCondition *root = w.view()->filter()->condition();
        QCOMPARE(root->count(), conditions);
        QCOMPARE(w.controller()->getRecordCount(), shown);
        // Product is column 2 when Id was inserted before it and column 1 otherwise. The
        // conditions keep the order in which they were added, so the quantity condition comes
        // second, one column further right.
        const int product = model.headerData(0, Qt::Horizontal).toString() == QLatin1String("Id") ? 2 : 1;
        QCOMPARE(static_cast<GridFilterValueCondition *>(root->getCondition(0))->modelColumn(), product);
        if (conditions > 1)
            QCOMPARE(static_cast<GridFilterValueCondition *>(root->getCondition(1))->modelColumn(), product + 1);
        // The open group is the North group of the region column.
        QStringList open;
        // Collects each open group, so the comparison fails both when North is closed and when
        // another group is open.
        for (int i = 0; i < w.view()->getRowCount(); ++i) {
            const GridRow row = w.view()->getRow(i);
            if (row.type() == GridRow::GroupRow && row.isGroupExpanded())
                open.append(row.groupValue().toString());
        }
        QCOMPARE(open, QStringList{QStringLiteral("North")});
    }
};

// The class is declared in a source file with Q_OBJECT, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(tst_GridData)
#include "tst_griddata.moc"
