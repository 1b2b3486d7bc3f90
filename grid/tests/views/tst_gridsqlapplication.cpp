// A small order-entry application over SQLite, written as an application
// developer would write it: one grid over a 1,000-row table, a second grid
// that rows are dragged to, edits by keyboard, deletion and paste of several
// rows, a filter and grouping with summaries, and a layout kept across a
// change of the table; copy and paste with the key column hidden, an edit
// left open while Save is clicked, and a search of a 5,000-row log. What
// counts is what the database holds at the end.

#include "keyboardwalk.h"
#include "pixelratioscreens.h"
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcardrowprimitives.h"
#include "gridcardviewprimitive.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridhitinfo.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridnumericeditor.h"
#include "gridrowslayoutengine.h"
#include "gridsortcolumnrules.h"
#include "gridsqlsupport.h"
#include "gridsummary.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlTableModel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

namespace {

// Indexed by id % 4 and id % 3, so each order's texts follow from its id: order 12 is North and
// Apple, order 2 is East and Plum. The tests count on these values.
const char *const Regions[] = {"North", "South", "East", "West"};
const char *const Products[] = {"Apple", "Pear", "Plum"};

// The application: its database, its two grids and what they report.
struct OrderApp
{
    // Removes itself and the database file when it is destroyed, which is after the destructor's
    // body has closed the connection.
    QTemporaryDir dir;
    // A named connection leaves the default one alone. The destructor removes it by the same name,
    // so that the next test can add it again.
    QString connection = QStringLiteral("orders-app");
    QSqlDatabase db;
    std::unique_ptr<QSqlTableModel> orders;
    std::unique_ptr<QSqlTableModel> picked;
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    std::unique_ptr<Grid> pickedGrid = std::make_unique<Grid>();
    // Descriptions of the errors either grid reported, in order. Tests compare the whole list,
    // then clear it where an error was expected.
    QStringList errors;

    // Creates the tables, fills the orders, and binds and shows both grids. It has to succeed
    // before the other methods are used; false means that the database, an insert or a model
    // failed.
    bool open()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("orders.db")));
        if (!db.open())
            return false;
        exec("CREATE TABLE orders(id INTEGER PRIMARY KEY, region TEXT, product TEXT, qty INTEGER, price REAL)");
        // The picking list has the columns the orders will have after the upgrade below.
        exec("CREATE TABLE picked(code TEXT, id INTEGER PRIMARY KEY, region TEXT, product TEXT, qty INTEGER, "
             "price REAL)");
        // One transaction for all the inserts; otherwise SQLite would commit each of the thousand
        // rows by itself.
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO orders VALUES(?, ?, ?, ?, ?)"));
        // The quantities run from 1 to 9 and the prices through 0, 1.5, 3, 4.5 and 6. Order 1 is
        // South, Pear, 2 and 1.5; orders 11, 22 and so on have a NULL quantity, 90 in all.
        for (int id = 1; id <= 1000; ++id) {
            q.addBindValue(id);
            q.addBindValue(QString::fromLatin1(Regions[id % 4]));
            q.addBindValue(QString::fromLatin1(Products[id % 3]));
            // Every eleventh order has no quantity yet.
            q.addBindValue(id % 11 == 0 ? QVariant() : QVariant(id % 9 + 1));
            q.addBindValue(1.5 * (id % 5));
            if (!q.exec())
                return false;
        }
        db.commit();
        // Created without a parent, so the unique_ptr alone owns the model.
        orders.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("orders"), nullptr));
        picked.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("picked"), nullptr));
        if (!orders || !picked)
            return false;
        for (Grid *g : {grid.get(), pickedGrid.get()}) {
            g->resize(600, 400);
            g->setViewType(Grid::TableView);
            g->rootView()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            g->rootView()->options().setDragDropMode(QAbstractItemView::DragDrop);
            // Collects the error and marks it as handled, so a test judges errors by the list.
            QObject::connect(g->rootView(), &GridViewBase::error, [this](ErrorEventArgs *args) {
                errors.append(args->description());
                args->setHandled(true);
            });
        }
        // Only the orders go through bind(), which also marks the key column; the picking list
        // just gets its model.
        bind(orders.get());
        pickedGrid->rootView()->setModel(picked.get());
        grid->show();
        pickedGrid->show();
        return true;
    }
    // Grids go before the models they show, and the models before the connection they query. The
    // handle is emptied before removeDatabase(), because Qt warns about a connection that is still
    // in use.
    ~OrderApp()
    {
        grid.reset();
        pickedGrid.reset();
        orders.reset();
        picked.reset();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    // Called again whenever the orders get a new model. The columns are walked after setModel(),
    // since it is the new model's columns that have to be marked.
    void bind(QSqlTableModel *model)
    {
        view()->setModel(model);
        // The key is the database's to number.
        for (int i = 0; i < view()->getColumnCount(); ++i)
            GridSQLSupport::setPrimaryKey(model, view()->getColumn(i));
    }
    bool exec(const char *sql) const
    {
        QSqlQuery q(db);
        return q.exec(QString::fromLatin1(sql));
    }
    // The first value of the first row. A failed query or an empty result gives a text that starts
    // with "query failed", so a comparison of texts shows the reason.
    QVariant scalar(const QString &sql) const
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("query failed: ") + q.lastError().text();
        return q.value(0);
    }
    GridViewBase *view() const { return grid->rootView(); }
    GridModelController *controller() const { return view()->modelController(); }
    // Goes from the field's name to its number in the orders model and from there to the view's
    // column. It fits only while the grid shows the orders, and gives null for a name the table
    // does not have.
    GridColumn *column(const QString &name) const
    {
        const int c = orders->fieldIndex(name);
        return c < 0 ? nullptr : qobject_cast<GridColumn *>(view()->getColumnByModelColumn(c));
    }
    // The row index is the view's, so sorting and filtering decide which order it means.
    QVariant value(int rowIndex, const QString &name) const
    {
        return view()->getRow(rowIndex).modelIndex(orders->fieldIndex(name)).data();
    }
    // Sends the press straight to the widget and returns when it has been handled; neither the
    // focus nor an active window is needed for it.
    void key(QWidget *to, int key) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
    }
    // Looks through the view's rows for the id and gives the row it has now, or -1. The result
    // goes stale with the next sort, insertion or deletion, so callers ask again each time.
    int rowOfId(int id) const
    {
        for (int i = 0; i < view()->getRowCount(); ++i) {
            if (value(i, QStringLiteral("id")).toInt() == id)
                return i;
        }
        return -1;
    }
    // The name has to be one of the table's fields, since the column is used without a check.
    int columnIndex(const QString &name) const { return column(name)->index(); }
    // Reads the row from the database and not from the model: order 12 gives "North|Apple|4|3" at
    // the start.
    QString order(int id) const { return line(QStringLiteral("orders"), QStringLiteral("id = %1").arg(id)); }
    // NULL is spelled out, so it cannot be taken for an empty text. The id is left out, which lets
    // a copied order be compared with its source.
    QString line(const QString &table, const QString &where) const
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT region, product, qty, price FROM %1 WHERE %2").arg(table, where)) || !q.next())
            return QStringLiteral("no line ") + where;
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values.append(q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return values.join(QLatin1Char('|'));
    }
    int lastId() const { return scalar(QStringLiteral("SELECT MAX(id) FROM orders")).toInt(); }
    // Fires the view's own action, so copying, pasting and deleting run as they do for a user's
    // command.
    void trigger(GridViewBase *v, GridViewBase::ActionType type) const { v->actions().value(type)->trigger(); }
};

// An enumeration of the application, whose values a model may hand out raw.
enum Shelf
{
    ShelfThree = 3
};

// A value of the application's own type, which no layout can hold.
struct ShelfTag
{
    int shelf = 0;
    // Lets two tags, and variants that hold them, be compared.
    bool operator==(const ShelfTag &other) const { return shelf == other.shelf; }
};

// Finds the column by its number in the model, so moving or hiding columns in the view does not
// change the answer.
GridColumn *columnOf(GridBase *grid, int modelColumn)
{
    return qobject_cast<GridColumn *>(grid->rootView()->getColumnByModelColumn(modelColumn));
}

// The layout as bytes in memory. Empty means that the buffer could not be opened or the save
// failed, so callers check for it before they load.
QByteArray layoutOf(GridBase *grid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !grid->saveLayoutToDevice(&buffer))
        return QByteArray();
    return bytes;
}

bool loadLayout(GridBase *grid, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) && grid->loadLayoutFromDevice(&buffer);
}

// Group rows among the rows the view has at this moment, top to bottom. They are read once and not
// kept up to date.
QList<GridRow> groupRows(GridBase *grid)
{
    QList<GridRow> groups;
    for (int i = 0; i < grid->rootView()->getRowCount(); ++i) {
        const GridRow row = grid->rootView()->getRow(i);
        if (row.type() == GridRow::GroupRow)
            groups.append(row);
    }
    return groups;
}

// A missing file gives a text of its own, so it is not mistaken for an empty one.
QByteArray contentsOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

// Makes the type known to QVariant, which the data rows use to carry it. It has to stand outside
// any namespace and before the first use.
Q_DECLARE_METATYPE(ShelfTag)

class tst_GridSqlApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tab and Shift+Tab through the order window, as a user without a mouse
    // walks it, whatever the grid shows at the time.
    void keyboardWalk_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("cells") << QStringLiteral("cells");
        QTest::newRow("open editor") << QStringLiteral("editor");
        QTest::newRow("find panel") << QStringLiteral("find");
    }

    void keyboardWalk()
    {
        QFETCH(QString, shown);
        OrderApp app;
        QVERIFY(app.dir.isValid());
        QVERIFY(app.open());
        app.grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.grid.get()));
        app.grid->gridViewport()->setFocus();
        // The walk starts from a focused cell, so the first Tab leaves from a known place.
        QVERIFY(app.view()->setCellFocus(0, app.columnIndex(QStringLiteral("product"))));
        // Brings the grid into the state named by the row; "cells" needs nothing more.
        if (shown == QLatin1String("editor")) {
            QTest::keyClick(app.grid->gridViewport(), Qt::Key_Return);
            QVERIFY(app.view()->isEditing());
        } else if (shown == QLatin1String("find")) {
            app.view()->showFindPanel();
            QVERIFY(app.view()->isFindPanelVisible());
        }
        // The walk returns what went wrong as text, so an empty text is the pass and anything else
        // becomes the failure message.
        const QString faults = KeyboardWalk::walkRounds(app.grid.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }

    // The steps build on each other and have to stay in this order. The table goes from 1000
    // orders to 997 by deletion and to 999 by the paste, and the two pasted Fig orders are the
    // ones dragged at the end.
    void orderEntry()
    {
        OrderApp app;
        QVERIFY(app.dir.isValid());
        QVERIFY(app.open());
        QVERIFY(QTest::qWaitForWindowExposed(app.grid.get()));
        GridViewBase *view = app.view();

        // End and a sort reach the whole table, not the first rows the model fetched.
        app.grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.grid.get()));
        app.grid->gridViewport()->setFocus();
        QVERIFY(view->setFocusedRowIndex(0));
        app.key(app.grid->gridViewport(), Qt::Key_End);
        // Order 1000 lies far beyond the first batch of rows that the model fetches, so reaching
        // it shows that the rest was fetched.
        QCOMPARE(app.value(view->focusedRowIndex(), QStringLiteral("id")).toInt(), 1000);
        app.column(QStringLiteral("id"))->setSortOrder(Orvane::SortDescending);
        QCOMPARE(app.value(0, QStringLiteral("id")).toInt(), 1000);
        QCOMPARE(view->getRowCount(), 1000);
        // Back to ascending, so that row 0 is order 1 again for the edit below.
        app.column(QStringLiteral("id"))->setSortOrder(Orvane::SortAscending);

        // A product typed into the first order, taken by the database when the row is left.
        const int productColumn = view->getColumnByModelColumn(app.orders->fieldIndex(QStringLiteral("product")))->index();
        QVERIFY(view->setCellFocus(0, productColumn));
        app.grid->gridViewport()->setFocus();
        app.key(app.grid->gridViewport(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        auto *edit = qobject_cast<QLineEdit *>(view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        // The typed text has to replace "Pear", not add to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Quince"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!view->isEditing());
        // Return closed the editor; moving down leaves the row, which is what has to send the edit
        // to the database. The check then waits for it to arrive there.
        app.key(app.grid->gridViewport(), Qt::Key_Down);
        QTRY_COMPARE(app.scalar(QStringLiteral("SELECT product FROM orders WHERE id = 1")).toString(),
                     QStringLiteral("Quince"));

        // Orders 2, 3 and 5 deleted together.
        view->deselectAll();
        // The row is looked up for each id, so the test does not depend on where the orders stand
        // in the view.
        for (int id : {2, 3, 5})
            view->selectRow(app.rowOfId(id), Orvane::Select);
        view->actions().value(GridViewBase::DeleteRowAction)->trigger();
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE id IN (2, 3, 5)")).toInt(), 0);
        // An SQL table model keeps deleted rows as blank ones until it is selected again.
        app.orders->select();

        // Two orders pasted from the text of a spreadsheet; the database numbers them.
        QGuiApplication::clipboard()->setText(QStringLiteral("\tNorth\tFig\t4\t2.5\n\tNorth\tFig\t6\t2.5\n"));
        // The lines start with the key, which the database numbers: pasted from the key column on.
        QVERIFY(view->setCellFocus(0, app.column(QStringLiteral("id"))->index()));
        // Each line starts with a tab, so its first field is empty and falls on the key column.
        // The four that follow go to region, product, quantity and price.
        view->paste();
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE product = 'Fig'")).toInt(), 2);
        app.orders->select();

        // The North orders grouped by product, with the sum and count of the quantities.
        const int northBefore = app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE region = 'North'")).toInt();
        // The filter's condition is a group that holds one comparison, region equal to North.
        // Every fourth order is North, 250 in all, none of them was deleted, and the two pasted
        // ones make it 252.
        auto *north = new GridFilterGroupCondition(view->filter());
        north->addValue(app.orders->fieldIndex(QStringLiteral("region")), Qt::DisplayRole, QStringLiteral("North"));
        view->filter()->setCondition(north, false);
        view->filter()->setActive(true);
        app.column(QStringLiteral("product"))->setGroupIndex(0);
        app.column(QStringLiteral("qty"))->setFooterSummary(GridSummary::Sum);
        app.column(QStringLiteral("price"))->setFooterSummary(GridSummary::Count);
        // Waits, because the filter and the grouping may be applied after the calls have returned.
        QTRY_COMPARE(app.controller()->getRecordCount(), northBefore);
        GridSummary *summary = app.controller()->summary();
        // Looks the column up by name at each call, so it still works after the table and its
        // model have been replaced below.
        const auto footer = [&](const QString &name) {
            return GridSummary::displayValue(summary->getFooterSummaryValue(app.column(name)->dataBinding())).toDouble();
        };
        QCOMPARE(footer(QStringLiteral("qty")),
                 app.scalar(QStringLiteral("SELECT SUM(qty) FROM orders WHERE region = 'North'")).toDouble());
        // Count counts rows, NULL quantities included: SQL's COUNT(*), not COUNT(qty).
        QCOMPARE(footer(QStringLiteral("price")), double(northBefore));

        // The layout kept; then the table gains a leading column, as a schema upgrade would do it.
        QByteArray layout;
        {
            // The block ends the buffer after writing; the bytes stay in the layout variable for
            // the second buffer to read.
            QBuffer buffer(&layout);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(app.grid->saveLayoutToDevice(&buffer));
        }
        // The view lets go of the model before it is deleted. The model goes before the table is
        // dropped, since SQLite refuses to drop a table that an open query still reads.
        view->setModel(nullptr);
        app.orders.reset();
        // With the code in front every other field moves by one: the quantity goes from column 3
        // to column 4. A layout restored by position would filter and group the wrong columns.
        QVERIFY(app.exec("CREATE TABLE upgraded(code TEXT, id INTEGER PRIMARY KEY, region TEXT, product TEXT, "
                         "qty INTEGER, price REAL)"));
        QVERIFY(app.exec("INSERT INTO upgraded SELECT 'C' || id, id, region, product, qty, price FROM orders"));
        QVERIFY(app.exec("DROP TABLE orders"));
        QVERIFY(app.exec("ALTER TABLE upgraded RENAME TO orders"));
        app.orders.reset(GridSQLSupport::createSQLModel(app.db, QStringLiteral("orders"), nullptr));
        QVERIFY(app.orders);
        // The new model has new columns, so the key has to be marked again before the layout is
        // loaded over them.
        app.bind(app.orders.get());
        {
            QBuffer buffer(&layout);
            QVERIFY(buffer.open(QIODevice::ReadOnly));
            QVERIFY(app.grid->loadLayoutFromDevice(&buffer));
        }
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        // Still the North orders, still grouped by product, every row counted.
        QTRY_COMPARE(app.controller()->getRecordCount(), northBefore);
        QCOMPARE(app.controller()->sortRules()->groupRulesCount(), 1);
        QCOMPARE(app.controller()->sortRules()->groupRule(0)->dataBinding->columnName(), QStringLiteral("product"));
        // The summaries come back with the layout too; they were not set again after the change of
        // the model.
        QCOMPARE(footer(QStringLiteral("qty")),
                 app.scalar(QStringLiteral("SELECT SUM(qty) FROM orders WHERE region = 'North'")).toDouble());

        // Two Fig orders dragged to the picking grid.
        app.column(QStringLiteral("product"))->setGroupIndex(-1);
        view->deselectAll();
        QList<QModelIndex> dragged;
        // Whole rows of six cells are added. After the first Fig order the list holds 6, which is
        // under 10, and after the second 12, so the search stops there.
        for (int i = 0; i < view->getRowCount() && dragged.size() < 10; ++i) {
            if (app.value(i, QStringLiteral("product")).toString() == QLatin1String("Fig")) {
                for (int c = 0; c < app.orders->columnCount(); ++c)
                    dragged.append(view->getRow(i).modelIndex(c));
            }
        }
        QCOMPARE(dragged.size(), 2 * app.orders->columnCount());
        std::unique_ptr<QMimeData> data(app.controller()->createMimeData(dragged));
        QVERIFY(data);
        GraphicControl *target = app.pickedGrid->gridViewport();
        const QPoint pos(target->width() / 2, target->height() / 2);
        // Dropped in the middle of the picking grid, which is still empty. Its table has the same
        // six columns as the upgraded orders, so each cell has a place to go.
        QVERIFY(dropCopyAt(target, pos, data.get()));
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());

        // What the database holds.
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInt(), 999);
        QCOMPARE(app.scalar(QStringLiteral("SELECT product FROM orders WHERE id = 1")).toString(), QStringLiteral("Quince"));
        QCOMPARE(app.scalar(QStringLiteral("SELECT code FROM orders WHERE id = 1000")).toString(), QStringLiteral("C1000"));
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM picked")).toInt(), 2);
        // The pasted quantities, 4 and 6. It shows that the dragged rows arrived with their fields
        // in the right columns.
        QCOMPARE(app.scalar(QStringLiteral("SELECT SUM(qty) FROM picked WHERE product = 'Fig' AND region = 'North'")).toInt(),
                 10);
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM picked WHERE id IS NULL")).toInt(), 0);
    }

    // Copy and paste with the key column hidden: the grid's own cells go back
    // into their columns, in the same grid and in another over the same
    // table; text and the cells pasted into other columns fill the visible
    // columns from the focused one on.
    void copyAndPasteWithTheKeyHidden()
    {
        OrderApp app;
        QVERIFY(app.dir.isValid());
        QVERIFY(app.open());
        GridViewBase *view = app.view();
        // Makes region the first visible column, so a paste that counted from the key would land
        // one column off.
        app.column(QStringLiteral("id"))->setVisible(false);
        QVERIFY(!view->isColumnVisible(app.column(QStringLiteral("id"))));

        // The whole of order 10, pasted back in the same grid.
        view->deselectAll();
        view->selectRow(app.rowOfId(10));
        QVERIFY(view->setCellFocus(app.rowOfId(10), app.columnIndex(QStringLiteral("region"))));
        app.trigger(view, GridViewBase::CopyAction);
        // Four visible columns give three tabs: the hidden key is not part of the copy.
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\t')), 3);
        app.trigger(view, GridViewBase::PasteAction);
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        // The paste added an order and did not write over order 10, although the focus is on that
        // row.
        QCOMPARE(app.lastId(), 1001);
        // Order 10 is "East|Pear|2|0", and the copy has to be the same apart from its id.
        QCOMPARE(app.order(1001), app.order(10));
        // Reads the table again, so the view's rows match the database before the next lookup by
        // id.
        app.orders->select();

        // Qty and Price of order 4, pasted with the focus in Region: they stay Qty and Price.
        view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        view->deselectAll();
        int row4 = app.rowOfId(4);
        // One row and two columns. Order 4 ends in 5 and 6, so the pasted order should read
        // "NULL|NULL|5|6"; filled from the focused column it would have those values in region and
        // product.
        view->selectRange(row4, row4, app.columnIndex(QStringLiteral("qty")), app.columnIndex(QStringLiteral("price")));
        app.trigger(view, GridViewBase::CopyAction);
        QVERIFY(view->setCellFocus(0, app.columnIndex(QStringLiteral("region"))));
        app.trigger(view, GridViewBase::PasteAction);
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        QCOMPARE(app.order(1002), QStringLiteral("NULL|NULL|") + app.order(4).section(QLatin1Char('|'), 2));
        app.orders->select();

        // Into a second window over the same table.
        std::unique_ptr<QSqlTableModel> again(GridSQLSupport::createSQLModel(app.db, QStringLiteral("orders"), nullptr));
        Grid second;
        second.setViewType(Grid::TableView);
        second.rootView()->setModel(again.get());
        second.resize(600, 300);
        second.show();
        view->deselectAll();
        row4 = app.rowOfId(4);
        view->selectRange(row4, row4, app.columnIndex(QStringLiteral("region")), app.columnIndex(QStringLiteral("price")));
        app.trigger(view, GridViewBase::CopyAction);
        // Here the key column is visible and has the focus, yet the cells have to go back to the
        // columns they came from.
        QVERIFY(second.rootView()->setCellFocus(0, 0));
        app.trigger(second.rootView(), GridViewBase::PasteAction);
        QCOMPARE(app.order(1003), app.order(4));

        // Into the picking list, whose columns are others: where the user puts the focus.
        QVERIFY(app.exec("INSERT INTO picked VALUES('P1', 1, 'North', 'Apple', 1, 1.5)"));
        // The list needs a row before a cell in it can take the focus, and the model has to read
        // that row in.
        app.picked->select();
        GridViewBase *picking = app.pickedGrid->rootView();
        const int pickedRegion = picking->getColumnByModelColumn(app.picked->fieldIndex(QStringLiteral("region")))->index();
        QVERIFY(picking->setCellFocus(0, pickedRegion));
        app.trigger(picking, GridViewBase::PasteAction);
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        // The row put in by hand has the code P1, so a missing code finds the pasted one. It also
        // shows that the cells began at region and left the code empty.
        QCOMPARE(app.line(QStringLiteral("picked"), QStringLiteral("code IS NULL")), app.order(4));

        // A line of a spreadsheet pasted in Qty: numbers as numbers; the field beyond Price has no
        // column to go to and is reported.
        QGuiApplication::clipboard()->setText(QStringLiteral("42\t3.5\t2026-12-24\n"));
        QVERIFY(view->setCellFocus(0, app.columnIndex(QStringLiteral("qty"))));
        app.trigger(view, GridViewBase::PasteAction);
        // One error for the whole line; the two fields that do have a column are written all the
        // same.
        QCOMPARE(app.errors, QStringList{QStringLiteral("Can't set value to model.")});
        app.errors.clear();
        QCOMPARE(app.order(1004), QStringLiteral("NULL|NULL|42|3.5"));
        // Asks SQLite how the two values are stored: a whole number in the quantity and a real one
        // in the price.
        QCOMPARE(app.scalar(QStringLiteral("SELECT typeof(qty) || typeof(price) FROM orders WHERE id = 1004")).toString(),
                 QStringLiteral("integerreal"));
        app.orders->select();

        // A word in Qty is left out, not written as 0, and reported.
        QGuiApplication::clipboard()->setText(QStringLiteral("abc\t2.5"));
        QVERIFY(view->setCellFocus(0, app.columnIndex(QStringLiteral("qty"))));
        app.trigger(view, GridViewBase::PasteAction);
        QCOMPARE(app.errors, QStringList{QStringLiteral("Can't set value to model.")});
        // The quantity stays NULL while the price beside it is still written, so one bad field
        // does not cost the row.
        QCOMPARE(app.order(1005), QStringLiteral("NULL|NULL|NULL|2.5"));
        // The second grid gives up its model before either of them is destroyed.
        second.rootView()->setModel(nullptr);
    }

    // An order's product typed in and the window's Save button clicked while
    // the edit is still open: the database gets what the user typed.
    void editLeftOpenWhileSaving()
    {
        // The window outlives the application's grids that it holds.
        QWidget window;
        OrderApp app;
        QVERIFY(app.dir.isValid());
        QVERIFY(app.open());
        auto *layout = new QVBoxLayout(&window);
        auto *save = new QPushButton(QStringLiteral("Save"), &window);
        // The layout makes the window the grid's parent, while the application still owns it. The
        // application is destroyed first and deletes the grid, which then leaves the window's
        // children; the other way round it would be deleted twice.
        layout->addWidget(app.grid.get());
        layout->addWidget(save);
        QSqlTableModel *orders = app.orders.get();
        bool saved = false;
        // The model is the context of the connection, so the connection ends with the model.
        QObject::connect(save, &QPushButton::clicked, orders, [orders, &saved] { saved = orders->submitAll(); });
        window.resize(640, 480);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        GridViewBase *view = app.view();
        QVERIFY(view->setCellFocus(app.rowOfId(7), app.columnIndex(QStringLiteral("product"))));
        app.grid->gridViewport()->setFocus();
        QTest::keyClick(app.grid->gridViewport(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        auto *edit = qobject_cast<QLineEdit *>(view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Edited"));
        // No Return comes before the click. The typed text has to reach the model because of the
        // click itself, and before submitAll() runs in the button's handler.
        QTest::mouseClick(save, Qt::LeftButton);
        // True only when the handler ran and the database accepted the changes.
        QVERIFY(saved);
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        QCOMPARE(app.scalar(QStringLiteral("SELECT product FROM orders WHERE id = 7")).toString(), QStringLiteral("Edited"));
    }

    // The find panel searches a 5,000-row log that the model hands out in batches.
    void findInRowsNotYetFetched()
    {
        OrderApp app;
        QVERIFY(app.dir.isValid());
        QVERIFY(app.open());
        QVERIFY(app.exec("CREATE TABLE log(id INTEGER PRIMARY KEY, message TEXT)"));
        // Again one transaction for all the inserts, which keeps 5000 rows quick to write.
        app.db.transaction();
        QSqlQuery q(app.db);
        q.prepare(QStringLiteral("INSERT INTO log VALUES(?, ?)"));
        for (int id = 1; id <= 5000; ++id) {
            q.addBindValue(id);
            q.addBindValue(QStringLiteral("needle-%1").arg(id));
            QVERIFY(q.exec());
        }
        app.db.commit();
        std::unique_ptr<QSqlTableModel> log(GridSQLSupport::createSQLModel(app.db, QStringLiteral("log"), nullptr));
        QVERIFY(log);
        app.view()->setModel(log.get());
        // Proves the starting point: the model still has rows to hand out. Otherwise the search
        // could succeed without fetching anything.
        QVERIFY(log->canFetchMore());
        app.view()->find(QStringLiteral("needle-4321"));
        // A hit moves the focus, so the focused row is the search's result.
        const GridRow found = app.view()->focusedRow();
        QCOMPARE(found.modelIndex(log->fieldIndex(QStringLiteral("message"))).data().toString(),
                 QStringLiteral("needle-4321"));
        // The log model is declared after the application and so destroyed before it; the view
        // must not hold it by then.
        app.view()->setModel(nullptr);
    }

    // The region popup, shown again after orders were edited and added,
    // lists the regions the table holds then.
    void filterPopupReopenedAfterEdits()
    {
        OrderApp app;
        QVERIFY(app.open());
        GridColumn *region = app.column(QStringLiteral("region"));
        // Opens the popup, reads its values and closes it, so each call sees a popup shown anew.
        // If none appears the list is empty, which matches no expected list.
        const auto popupValues = [&] {
            region->showFilterPopup(app.grid->mapToGlobal(QPoint(100, 40)));
            auto *popup = qobject_cast<GridColumnFilterPopup *>(region->filterPopup());
            const QList<QVariant> values = popup ? popup->visibleValues() : QList<QVariant>();
            if (popup)
                popup->close();
            return values;
        };
        QCOMPARE(popupValues(), QList<QVariant>({QStringLiteral("East"), QStringLiteral("North"),
                                                 QStringLiteral("South"), QStringLiteral("West")}));
        // Every West order moves to Central, through the model as the grid's editors write.
        app.orders->setEditStrategy(QSqlTableModel::OnManualSubmit);
        const int regionColumn = app.orders->fieldIndex(QStringLiteral("region"));
        for (int row = 0; row < app.orders->rowCount(); ++row) {
            const QModelIndex index = app.orders->index(row, regionColumn);
            if (index.data().toString() == QLatin1String("West"))
                QVERIFY(app.orders->setData(index, QStringLiteral("Central")));
        }
        QCOMPARE(popupValues(), QList<QVariant>({QStringLiteral("Central"), QStringLiteral("East"),
                                                 QStringLiteral("North"), QStringLiteral("South")}));
        // A new order in a new region.
        const int row = app.orders->rowCount();
        // Added behind the last row and not yet in the database, so Arctic too can only come from
        // the model.
        QVERIFY(app.orders->insertRow(row));
        QVERIFY(app.orders->setData(app.orders->index(row, regionColumn), QStringLiteral("Arctic")));
        QCOMPARE(popupValues(), QList<QVariant>({QStringLiteral("Arctic"), QStringLiteral("Central"),
                                                 QStringLiteral("East"), QStringLiteral("North"),
                                                 QStringLiteral("South")}));
        // Now the edits reach the table. The list must be the same before and after, and no West
        // order may be left.
        QVERIFY(app.orders->submitAll());
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE region = 'West'")).toInt(), 0);
        QCOMPARE(popupValues(), QList<QVariant>({QStringLiteral("Arctic"), QStringLiteral("Central"),
                                                 QStringLiteral("East"), QStringLiteral("North"),
                                                 QStringLiteral("South")}));
        QCOMPARE(app.errors, QStringList());
    }

    // Prices shown as progress bars against several maximum prices: each bar
    // is filled by its own price's share of the maximum.
    void progressCellsOverSeveralRanges_data()
    {
        // The highest price is 6, so the fullest bar takes all of the first range, six tenths of
        // the second and eight tenths of the third.
        QTest::addColumn<double>("maximum");
        QTest::newRow("0..6") << 6.0;
        QTest::newRow("0..10") << 10.0;
        QTest::newRow("0..7.5") << 7.5;
    }

    void progressCellsOverSeveralRanges()
    {
        QFETCH(double, maximum);
        OrderApp app;
        QVERIFY(app.open());
        QVERIFY(QTest::qWaitForWindowExposed(app.grid.get()));
        GridColumn *price = app.column(QStringLiteral("price"));
        price->setEditorType(GridEditor::ProgressBar);
        // The range belongs to the column's editor repository. The cast is checked, since it gives
        // null if the column did not take the progress bar.
        auto *repository = qobject_cast<GridProgressEditorRepository *>(price->editorRepository());
        QVERIFY(repository);
        repository->setRange(0.0, maximum);
        // A wide column makes one percent about two pixels, so wrong shares stand out from
        // rounding.
        price->setWidth(220);
        GridViewBase *view = app.view();
        const QImage picture = app.grid->gridViewport()->grab().toImage();
        const QColor highlight = app.grid->palette().color(QPalette::Highlight);
        const int priceColumn = view->getColumnIndex(price);
        // Each bar's filled length, read along a line clear of the centred text.
        QList<QPair<double, int>> bars;
        // Walks over everything the grid shows and keeps the visible cells of the price column;
        // headers, other columns and empty rectangles are skipped.
        for (const GridHitInfo &hit : app.grid->hitInfoAll()) {
            if (hit.info() != GridHitInfo::Cell || hit.columnIndex() != priceColumn || hit.rect().isEmpty())
                continue;
            const double value = app.value(hit.cell().rowIndex(), QStringLiteral("price")).toDouble();
            // The picture holds device pixels: the line is scanned in them and its length given in logical ones.
            const qreal ratio = picture.devicePixelRatio();
            // One pixel on each side is left out, so the cell's border is not counted.
            const QRect bar = hit.rect().adjusted(1, 1, -1, -1);
            // The line is one device pixel high and starts three logical pixels below the bar's
            // top: with the top at 10 and a ratio of 2 it is row 26 of the picture.
            const QRect line = QRectF(bar.left() * ratio, (bar.top() + 3) * ratio, bar.width() * ratio, 1).toRect();
            int filled = 0;
            for (int x = line.left(); x <= line.right(); ++x) {
                const QColor c = picture.pixelColor(x, line.top());
                // A pixel counts as filled when its hue is near the highlight colour's. The
                // saturation limit leaves out grays and pale tones, whose hue says little.
                if (qAbs(c.hue() - highlight.hue()) < 20 && c.saturation() > 60)
                    ++filled;
            }
            // The share comes first in the pair, so the search for the largest pair finds the
            // fullest bar. The length is turned back into logical pixels.
            bars.append(qMakePair(qBound(0.0, value / maximum, 1.0), qRound(filled / ratio)));
        }
        // The prices repeat every five orders, so five bars show all of them, the empty one and
        // the fullest included.
        QVERIFY(bars.size() >= 5);
        // The fullest bar gives the length of a whole one; the others are their share of it.
        const auto fullest = *std::max_element(bars.cbegin(), bars.cend());
        QVERIFY(fullest.first > 0.5);
        // Scales the fullest bar up to a whole one: 120 pixels filled at a share of 0.6 give 200.
        // A larger share makes the error of this step smaller.
        const double whole = fullest.second / fullest.first;
        for (const auto &bar : std::as_const(bars)) {
            // Four pixels take up borders, rounding and a blurred end of the bar.
            QVERIFY2(qAbs(bar.second - bar.first * whole) <= 4,
                     qPrintable(QStringLiteral("%1 of 0..%2: %3 pixels filled, %4 expected")
                                    .arg(bar.first * maximum).arg(maximum).arg(bar.second).arg(bar.first * whole)));
        }
    }

    // Hosts and their processes read from the database into a tree: a state
    // picked in the filter popup shows the processes in it under their hosts.
    void treeFilteredByAChildValue()
    {
        OrderApp app;
        QVERIFY(app.open());
        QVERIFY(app.exec("CREATE TABLE hosts(id INTEGER PRIMARY KEY, name TEXT)"));
        QVERIFY(app.exec("CREATE TABLE processes(host INTEGER, name TEXT, state TEXT)"));
        QVERIFY(app.exec("INSERT INTO hosts VALUES (1, 'alpha'), (2, 'beta'), (3, 'gamma')"));
        QVERIFY(app.exec("INSERT INTO processes VALUES (1, 'httpd', 'running'), (1, 'cron', 'stopped'), "
                         "(2, 'sshd', 'stopped'), (3, 'ntpd', 'running'), (3, 'named', 'running')"));
        QStandardItemModel tree;
        tree.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("State")});
        QSqlQuery hosts(app.db);
        QVERIFY(hosts.exec(QStringLiteral("SELECT id, name FROM hosts ORDER BY id")));
        while (hosts.next()) {
            auto *host = new QStandardItem(hosts.value(1).toString());
            // The host's own state stays empty, so a host can only be shown because of a process
            // below it.
            tree.appendRow({host, new QStandardItem});
            // A second query object, because the outer one is still stepping through the hosts.
            QSqlQuery processes(app.db);
            processes.prepare(QStringLiteral("SELECT name, state FROM processes WHERE host = ? ORDER BY rowid"));
            processes.addBindValue(hosts.value(0));
            QVERIFY(processes.exec());
            while (processes.next())
                host->appendRow({new QStandardItem(processes.value(0).toString()),
                                 new QStandardItem(processes.value(1).toString())});
        }
        // Declared after the tree model, so the grid is destroyed before the model it shows.
        TreeGrid grid;
        grid.resize(600, 400);
        grid.setViewType(TreeGrid::TreeView);
        GridViewBase *view = grid.rootView();
        view->setModel(&tree);
        grid.show();
        auto *state = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(state);
        QVERIFY(pickFilterValues(state, &grid, {QStringLiteral("running")}));
        // Level 10 is deeper than the two levels of the tree, so every process that passes the
        // filter becomes a visible row.
        view->modelController()->expandToLevel(10, QModelIndex());
        // Beta has only a stopped process and disappears with it. Alpha stays for httpd alone,
        // without cron.
        QCOMPARE(shownTexts(view), QStringList({QStringLiteral("alpha"), QStringLiteral("httpd"), QStringLiteral("gamma"),
                                     QStringLiteral("ntpd"), QStringLiteral("named")}));
    }

    // Invoice lines with a product lookup over fetch-on-demand models: a sort
    // on the product column orders every line by the product's name, as the
    // database's join does.
    void lookupColumnSortedByTheLookedUpName()
    {
        OrderApp app;
        QVERIFY(app.open());
        QVERIFY(app.exec("CREATE TABLE products(id INTEGER PRIMARY KEY, name TEXT)"));
        QVERIFY(app.exec("CREATE TABLE lines(id INTEGER PRIMARY KEY, product INTEGER, qty INTEGER)"));
        app.db.transaction();
        QSqlQuery q(app.db);
        q.prepare(QStringLiteral("INSERT INTO products VALUES(?, ?)"));
        for (int id = 1; id <= 200; ++id) {
            q.addBindValue(id);
            // The remainder is taken before the subtraction: product 1 is item-997 and product 8
            // is item-976. The 200 names all differ and do not follow the order of the ids, so a
            // sort by key would be noticed.
            q.addBindValue(QStringLiteral("item-%1").arg(1000 - id * 3 % 200));
            QVERIFY(q.exec());
        }
        q.prepare(QStringLiteral("INSERT INTO lines VALUES(?, ?, ?)"));
        for (int id = 1; id <= 1500; ++id) {
            q.addBindValue(id);
            // Some lines have no product yet, some one that is not listed.
            q.addBindValue(id % 97 == 0 ? QVariant() : QVariant(id % 13 == 0 ? 9999 : id * 7 % 200 + 1));
            q.addBindValue(id % 5);
            QVERIFY(q.exec());
        }
        app.db.commit();
        std::unique_ptr<QSqlTableModel> products(GridSQLSupport::createSQLModel(app.db, QStringLiteral("products"), nullptr));
        std::unique_ptr<QSqlTableModel> lines(GridSQLSupport::createSQLModel(app.db, QStringLiteral("lines"), nullptr));
        QVERIFY(products && lines);
        app.view()->setModel(lines.get());
        // The lines are not all fetched yet, so the sort has to bring in the rest before it can
        // order them.
        QVERIFY(lines->canFetchMore());
        GridColumn *product = columnOf(app.grid.get(), lines->fieldIndex(QStringLiteral("product")));
        QVERIFY(product);
        GridModelDataBinding *binding = product->dataBinding();
        // The line's product number is looked up in the "id" field of the products, and the "name"
        // of the row found is shown in its place.
        binding->setRelationModel(products.get());
        binding->setForeignKey(QStringLiteral("id"));
        binding->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"));
        product->setSortOrder(Orvane::SortAscending);
        QTRY_COMPARE(app.view()->getRowCount(), 1500);
        QStringList shown;
        for (int i = 0; i < app.view()->getRowCount(); ++i) {
            QVariant name;
            // Asks the binding and not the model, because the model's own cell holds the number. A
            // line without a listed product gives an empty text.
            binding->getValue(app.view()->getRow(i), Qt::DisplayRole, name);
            shown.append(name.toString());
        }
        QStringList joined;
        QSqlQuery join(app.db);
        // The left join keeps lines without a product, and COALESCE turns their missing name into
        // the empty text that the grid shows.
        QVERIFY(join.exec(QStringLiteral("SELECT COALESCE(p.name, '') AS n FROM lines l LEFT JOIN products p "
                                         "ON p.id = l.product ORDER BY n, l.id")));
        while (join.next())
            joined.append(join.value(0).toString());
        QCOMPARE(shown, joined);

        // Copy gives the product's name; a name pasted writes its key, one that no product has is refused.
        int first = -1;
        for (int i = 0; i < app.view()->getRowCount() && first < 0; ++i) {
            if (app.view()->getRow(i).modelIndex(0).data().toInt() == 1)
                first = i;
        }
        QVERIFY(first >= 0);
        app.view()->deselectAll();
        app.view()->selectRowRange(first, first);
        app.trigger(app.view(), GridViewBase::CopyAction);
        // Id, looked-up name and quantity: product 8 is copied as "item-976", not as 8.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\titem-976\t1"));
        const int last = app.view()->getRowCount() - 1;
        QGuiApplication::clipboard()->setText(QStringLiteral("item-997\t4\nitem-0\t5"));
        // The focus in the product column makes the pasted fields start there, and the new lines
        // get their ids, 1501 and 1502, from the database.
        QVERIFY(app.view()->setCellFocus(last, product->index()));
        app.trigger(app.view(), GridViewBase::PasteAction);
        // Only the second line is refused its product: item-997 is the name of product 1, while no
        // product is called item-0. That line is still added, with NULL and its quantity.
        QCOMPARE(app.errors, QStringList{QStringLiteral("Can't set value to model.")});
        QCOMPARE(app.scalar(QStringLiteral("SELECT product || '|' || qty FROM lines WHERE id = 1501")).toString(),
                 QStringLiteral("1|4"));
        QCOMPARE(app.scalar(QStringLiteral("SELECT COALESCE(product, 'NULL') || '|' || qty FROM lines WHERE id = 1502"))
                     .toString(),
                 QStringLiteral("NULL|5"));
        app.view()->setModel(nullptr);
    }

    void summariesOfNullQuantities_data()
    {
        // Each row pairs the grid's summary with the SQL expression that has to give the same
        // number.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("sql");
        QTest::newRow("min") << int(GridSummary::Min) << "MIN(qty)";
        QTest::newRow("max") << int(GridSummary::Max) << "MAX(qty)";
        QTest::newRow("sum") << int(GridSummary::Sum) << "SUM(qty)";
        QTest::newRow("avg") << int(GridSummary::Avg) << "AVG(qty)";
        QTest::newRow("count, every row") << int(GridSummary::Count) << "COUNT(*)";
    }

    // The footer over a column with NULLs answers what SQL answers.
    void summariesOfNullQuantities()
    {
        QFETCH(int, type);
        QFETCH(QString, sql);
        OrderApp app;
        QVERIFY(app.open());
        // The lowest quantities NULL too, so that an empty value would be the extreme.
        QVERIFY(app.exec("UPDATE orders SET qty = NULL WHERE qty = 1 AND id % 2 = 0"));
        // Brings the rows changed directly in the database into the model.
        QVERIFY(app.orders->select());
        GridColumn *qty = app.column(QStringLiteral("qty"));
        qty->setFooterSummary(GridSummary::SummaryType(type));
        const GridSummary::SummaryValue &value =
            app.controller()->summary()->getFooterSummaryValue(qty->dataBinding());
        QTRY_VERIFY(app.controller()->getRecordCount() == 1000);
        // The same rows summed up by the database, so the expected number follows the data and is
        // not written down here.
        const double expected = app.scalar(QStringLiteral("SELECT %1 FROM orders").arg(sql)).toDouble();
        // Checked by itself, because an invalid value would turn into 0 in the comparison and hide
        // that nothing is shown.
        QVERIFY2(GridSummary::displayValue(value).isValid(), "the footer shows nothing");
        QCOMPARE(GridSummary::displayValue(value).toDouble(), expected);
    }

    void comparisonsLeaveNullsOut_data()
    {
        // The operator and the SQL text of a row say the same thing, once for the grid and once
        // for the database.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("where");
        QTest::newRow("less") << int(GridFilterCondition::FilterLess) << "qty < 5";
        QTest::newRow("less or equal") << int(GridFilterCondition::FilterLessEqual) << "qty <= 5";
        QTest::newRow("greater") << int(GridFilterCondition::FilterGreater) << "qty > 5";
        QTest::newRow("greater or equal") << int(GridFilterCondition::FilterGreaterEqual) << "qty >= 5";
    }

    // "Quantity < 5" keeps the rows SQL's WHERE keeps: no NULL quantities.
    void comparisonsLeaveNullsOut()
    {
        QFETCH(int, op);
        QFETCH(QString, where);
        OrderApp app;
        QVERIFY(app.open());
        // 90 orders have no quantity. Taken as 0 they would all pass "less than 5" and the count
        // would be too high.
        auto *root = new GridFilterGroupCondition(app.view()->filter());
        root->addValue(app.orders->fieldIndex(QStringLiteral("qty")), Qt::DisplayRole, 5,
                       GridFilterCondition::ValueOperator(op));
        app.view()->filter()->setCondition(root, false);
        app.view()->filter()->setActive(true);
        const int expected = app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE %1").arg(where)).toInt();
        // Waits for the filter to be applied; until then the count is that of the unfiltered rows.
        QTRY_COMPARE(app.controller()->getRecordCount(), expected);
    }

    // A join with two "name" columns: the layout puts the sort and the hidden
    // column back on the columns they were set on.
    void layoutOfAJoinWithTwoNameColumns()
    {
        OrderApp app;
        QVERIFY(app.open());
        QVERIFY(app.exec("CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT)"));
        QVERIFY(app.exec("CREATE TABLE goods(id INTEGER PRIMARY KEY, name TEXT)"));
        QVERIFY(app.exec("INSERT INTO customers VALUES(1, 'Ann'), (2, 'Bob'), (3, 'Cid')"));
        QVERIFY(app.exec("INSERT INTO goods VALUES(1, 'Pear'), (2, 'Apple'), (3, 'Fig')"));
        // Every order up to 30 is joined with a customer and with Pear or Apple; Fig is never
        // reached, since id % 2 + 1 is at most 2.
        const QString query = QStringLiteral("SELECT o.id, c.name, p.name FROM orders o "
                                             "JOIN customers c ON c.id = o.id % 3 + 1 "
                                             "JOIN goods p ON p.id = o.id % 2 + 1 WHERE o.id <= 30");
        QSqlQueryModel first;
        first.setQuery(query, app.db);
        // The test needs this clash: with two different headers the names alone would tell the
        // columns apart.
        QCOMPARE(first.headerData(1, Qt::Horizontal).toString(), first.headerData(2, Qt::Horizontal).toString());
        Grid saved;
        saved.setViewType(Grid::TableView);
        saved.rootView()->setModel(&first);
        // Two different settings on the two columns of the same name, so a mix-up or a setting
        // applied to both is seen below.
        columnOf(&saved, 2)->setSortOrder(Orvane::SortDescending);
        columnOf(&saved, 1)->setVisible(false);
        const QByteArray layout = layoutOf(&saved);
        QVERIFY(!layout.isEmpty());

        // A new model and a new grid over the same query, so nothing but the saved bytes can carry
        // the settings over.
        QSqlQueryModel second;
        second.setQuery(query, app.db);
        Grid loaded;
        loaded.setViewType(Grid::TableView);
        loaded.rootView()->setModel(&second);
        QVERIFY(loadLayout(&loaded, layout));
        QVERIFY(!columnOf(&loaded, 1)->isVisible());
        QVERIFY(columnOf(&loaded, 2)->isVisible());
        QCOMPARE(columnOf(&loaded, 1)->sortOrder(), Orvane::SortNone);
        QCOMPARE(columnOf(&loaded, 2)->sortOrder(), Orvane::SortDescending);
        // The sort is at work and not only marked on the column: in descending order Pear comes
        // before Apple.
        QCOMPARE(loaded.rootView()->getRow(0).modelIndex(2).data().toString(), QStringLiteral("Pear"));
        // Where no name repeats, the columns are written as before, by name alone.
        QVERIFY(!layoutOf(app.grid.get()).contains(" id=\""));
    }

    void layoutSaveWithAFilterValue_data()
    {
        // The second column tells whether the save is expected to succeed. The writable rows all
        // hold 3 in different types, so one count serves them all when the filter is loaded back.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("writable");
        QTest::newRow("short, as the filter popup adds it") << QVariant::fromValue<short>(3) << true;
        QTest::newRow("long") << QVariant::fromValue<long>(3) << true;
        QTest::newRow("char") << QVariant::fromValue<signed char>(3) << true;
        QTest::newRow("enum") << QVariant::fromValue(ShelfThree) << true;
        QTest::newRow("a type of the application") << QVariant::fromValue(ShelfTag{3}) << false;
    }

    // A layout whose filter holds a value it cannot write fails the save and
    // keeps the file saved before; one it can write loads back whole.
    void layoutSaveWithAFilterValue()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, writable);
        OrderApp app;
        QVERIFY(app.open());
        const QString fileName = app.dir.filePath(QStringLiteral("orders-layout.xml"));
        // The first save hides only the price and leaves a good file behind, which the second save
        // either replaces or must not touch.
        app.column(QStringLiteral("price"))->setVisible(false);
        QVERIFY(app.grid->saveLayoutToFile(fileName));
        const QByteArray before = contentsOf(fileName);

        auto *root = new GridFilterGroupCondition(app.view()->filter());
        root->addValue(app.orders->fieldIndex(QStringLiteral("qty")), Qt::DisplayRole, value);
        app.view()->filter()->setCondition(root, false);
        app.view()->filter()->setActive(true);
        // Hidden before the second save only, so the region's visibility after loading tells which
        // of the two layouts the file holds.
        app.column(QStringLiteral("region"))->setVisible(false);
        QCOMPARE(app.grid->saveLayoutToFile(fileName), writable);
        // Compared byte for byte, so a save that failed halfway would be noticed.
        if (!writable)
            QCOMPARE(contentsOf(fileName), before);

        Grid fresh;
        fresh.setViewType(Grid::TableView);
        fresh.rootView()->setModel(app.orders.get());
        QVERIFY(fresh.loadLayoutFromFile(fileName));
        const GridColumn *price = columnOf(&fresh, app.orders->fieldIndex(QStringLiteral("price")));
        const GridColumn *region = columnOf(&fresh, app.orders->fieldIndex(QStringLiteral("region")));
        QVERIFY(!price->isVisible());
        // A refused save leaves the first layout, in which the region was still visible.
        QCOMPARE(region->isVisible(), !writable);
        // The value has to come back as something that still equals 3, whatever type it was saved
        // from. The first layout has no filter, so there is nothing to count for it.
        if (writable) {
            const int expected = app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE qty = 3")).toInt();
            QTRY_COMPARE(fresh.rootView()->modelController()->getRecordCount(), expected);
        }
        fresh.rootView()->setModel(nullptr);
    }

    // A layout applies to a grid that has its columns; anything else answers
    // false and changes nothing.
    void layoutLoadsThatFindNoColumns()
    {
        OrderApp app;
        QVERIFY(app.open());
        // Something the layout has to bring along, so that a successful load can be seen at the
        // end.
        app.column(QStringLiteral("qty"))->setVisible(false);
        const QByteArray layout = layoutOf(app.grid.get());
        QVERIFY(!layout.isEmpty());
        Grid early;
        early.setViewType(Grid::TableView);
        // Without a model this grid has no columns the layout could apply to.
        QVERIFY(!loadLayout(&early, layout));
        QVERIFY(app.exec("CREATE TABLE notes(note TEXT)"));
        std::unique_ptr<QSqlTableModel> notes(GridSQLSupport::createSQLModel(app.db, QStringLiteral("notes"), nullptr));
        early.rootView()->setModel(notes.get());
        // Now there is a column, but its name is not one the layout knows.
        QVERIFY(!loadLayout(&early, layout));
        early.rootView()->setModel(app.orders.get());
        // The same grid takes the layout once it shows the orders, so the two refusals did not
        // spoil it.
        QVERIFY(loadLayout(&early, layout));
        QVERIFY(!columnOf(&early, app.orders->fieldIndex(QStringLiteral("qty")))->isVisible());
        early.rootView()->setModel(nullptr);
    }

    void filterAndOpenGroupFollowTheColumns_data()
    {
        // An empty list of ids means that the columns have none and can be recognised by their
        // header texts only.
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("savedHeaders");
        QTest::addColumn<QStringList>("loadedHeaders");
        QTest::newRow("headers in another language, by column id")
            << QStringList{"id", "region", "qty"} << QStringList{"Number", "Region", "Amount"}
            << QStringList{"Nummer", "Gebiet", "Betrag"};
        // XML 1.0 has no way to write the character U+0007, so a name that contains it cannot be
        // written as it stands.
        QTest::newRow("a control character in a name")
            << QStringList{} << QStringList{"Number", QStringLiteral("Re\u0007gion"), QStringLiteral("Bell\u0007")}
            << QStringList{"Number", QStringLiteral("Re\u0007gion"), QStringLiteral("Bell\u0007")};
    }

    // A filter on the quantity and an open region group, saved and loaded
    // into a grid whose columns have other header texts or hard names.
    void filterAndOpenGroupFollowTheColumns()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, savedHeaders);
        QFETCH(QStringList, loadedHeaders);
        OrderApp app;
        QVERIFY(app.open());
        const QString query = QStringLiteral("SELECT id, region, qty FROM orders");
        // The query is set first and the headers after it, as they belong to the query's columns.
        // The id is stored under a role of its own and does not change the text shown.
        const auto label = [&](QSqlQueryModel &model, const QStringList &headers) {
            model.setQuery(query, app.db);
            for (int c = 0; c < 3; ++c) {
                model.setHeaderData(c, Qt::Horizontal, headers.at(c));
                if (!ids.isEmpty())
                    model.setHeaderData(c, Qt::Horizontal, ids.at(c), GridModelDataBinding::ColumnIdRole);
            }
        };
        QSqlQueryModel english;
        label(english, savedHeaders);
        Grid saved;
        saved.setViewType(Grid::TableView);
        saved.rootView()->setModel(&english);
        auto *root = new GridFilterGroupCondition(saved.rootView()->filter());
        // Column 2 is the quantity, so the filter keeps the orders with more than 5.
        root->addValue(2, Qt::DisplayRole, 5, GridFilterCondition::FilterGreater);
        saved.rootView()->filter()->setCondition(root, false);
        saved.rootView()->filter()->setActive(true);
        columnOf(&saved, 1)->setGroupIndex(0);
        // One group for each region. The wait covers the filter and the grouping, both of which
        // may be applied later.
        QTRY_COMPARE(groupRows(&saved).size(), 4);
        // Rows read before the expansion are stale after it: one expansion.
        for (GridRow &group : groupRows(&saved)) {
            if (group.groupValue().toString() == QLatin1String("North")) {
                QVERIFY(group.setGroupExpanded(true));
                break;
            }
        }
        // The open groups by their value, top to bottom, so two grids can be compared whatever
        // their headers say.
        const auto openGroups = [](GridBase *grid) {
            QStringList open;
            for (const GridRow &group : groupRows(grid)) {
                if (group.isGroupExpanded())
                    open.append(group.groupValue().toString());
            }
            return open;
        };
        // The focused row's group is open too.
        const QStringList savedOpen = openGroups(&saved);
        QVERIFY(savedOpen.contains(QStringLiteral("North")));
        // At least one group has to be closed; with all of them open the comparison after loading
        // could not show that the state was restored.
        QVERIFY(savedOpen.size() < 4);
        const QByteArray layout = layoutOf(&saved);
        QVERIFY(!layout.isEmpty());

        QSqlQueryModel german;
        label(german, loadedHeaders);
        Grid loaded;
        loaded.setViewType(Grid::TableView);
        loaded.rootView()->setModel(&german);
        QStringList errors;
        QObject::connect(loaded.rootView(), &GridViewBase::error, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        // The headers differ in the first row, so the filter and the group must find their columns
        // by id. In the second they must find them by the name with the control character.
        QVERIFY(loadLayout(&loaded, layout));
        QCOMPARE(errors.join(QLatin1Char(',')), QString());
        QVERIFY(loaded.rootView()->filter()->isActive());
        QTRY_COMPARE(groupRows(&loaded).size(), 4);
        QCOMPARE(openGroups(&loaded), savedOpen);
        // The filter works on the quantity again: the database counts the same orders.
        QCOMPARE(loaded.rootView()->modelController()->getRecordCount(),
                 app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE qty > 5")).toInt());
    }

    // The orders as cards on a screen of pixel ratio 2: each card, with its
    // shadow, covers what it covers at ratio 1, twice as many pixels across.
    void cardsAtPixelRatio2()
    {
        QScreen *screen = orv_screenOfRatio(2);
        QScreen *plain = orv_screenOfRatio(1);
        if (!screen || !plain)
            QSKIP("needs screens of pixel ratio 1 and 2 (offscreen runs have them)");
        OrderApp app;
        QVERIFY(app.open());
        // Shows the orders as cards on the given screen and tells whether the window appeared. The
        // grid is moved before it is shown, as its ratio comes from the screen.
        const auto showCards = [&app](CardGrid &cards, QScreen *on) {
            cards.resize(700, 500);
            cards.setViewType(CardGrid::CardView);
            cards.rootView()->setModel(app.orders.get());
            orv_moveToScreen(&cards, on);
            cards.show();
            return QTest::qWaitForWindowExposed(&cards);
        };
        // Both grids show the same model and have the same size, so a card lies at the same
        // logical place in each.
        CardGrid one;
        CardGrid two;
        QVERIFY(showCards(one, plain));
        QVERIFY(showCards(two, screen));
        const QImage reference = one.gridViewport()->grab().toImage();
        const QImage picture = two.gridViewport()->grab().toImage();
        // Without this a grid that stayed at ratio 1 could not be told from a wrong picture.
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        orv_keepPicture(picture, QStringLiteral("orders-cards-2"));
        auto *layout = qobject_cast<GridCardViewPrimitive *>(two.rootView()->layout());
        QVERIFY(layout);
        int checked = 0;
        // A row without a card is passed over here, and the count after the loop turns it into a
        // failure.
        for (int row = 0; row < 3; ++row) {
            GridRowLayoutItem *item = layout->rowsLayoutEngine()->findItem(row, false);
            auto *card = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
            if (!card)
                continue;
            const QRect content = card->contentRect(true);
            // The card's rectangle in the viewport with 12 logical pixels around it, to take in
            // the shadow.
            const QRect around = QRect(card->mapToSite(content.topLeft()), content.size()).adjusted(-12, -12, 12, 12);
            const QRect expected = orv_scaledRect(orv_drawnBox(reference, around, 1), 2);
            const QRect drawn = orv_drawnBox(picture, around, 2);
            // Four device pixels are two logical ones at this ratio.
            QVERIFY2(orv_boxesAgree(drawn, expected, 4),
                     qPrintable(QStringLiteral("card %1: drawn %2,%3 %4x%5, expected %6,%7 %8x%9")
                                    .arg(row)
                                    .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                    .arg(expected.x()).arg(expected.y()).arg(expected.width())
                                    .arg(expected.height())));
            ++checked;
        }
        QCOMPARE(checked, 3);
    }

    // A clerk's morning at the ledger with the grid's default settings: a
    // credit typed over a price, a quantity retyped from a double click,
    // Delete pressed where rows may not be removed, and an order pasted from
    // a spreadsheet whose product cell holds two lines.
    void ledgerAsTyped()
    {
        OrderApp app;
        QVERIFY(app.dir.isValid());
        QVERIFY(app.open());
        app.grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.grid.get()));
        GridViewBase *view = app.view();
        QWidget *viewport = app.grid->gridViewport();

        // Enter opens the price with its value selected; the minus sign is kept.
        QVERIFY(view->setCellFocus(app.rowOfId(12), app.columnIndex(QStringLiteral("price"))));
        viewport->setFocus();
        QTest::keyClick(viewport, Qt::Key_Return);
        QVERIFY(view->isEditing());
        // The keys go to whatever has the focus, as from a real keyboard. No text is selected by
        // the test, so replacing the old price is up to the editor.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-135.6"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!view->isEditing());

        // A double click on a quantity and the new one typed replace it.
        const QRect qty = shownCellRect(app.grid.get(), app.rowOfId(2), app.columnIndex(QStringLiteral("qty")));
        QVERIFY(!qty.isEmpty());
        doubleClickAt(viewport, qty.center());
        // Waits, because the editor may open some time after the double click.
        QTRY_VERIFY(view->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        // Tab ends the edit in this case, where the price above was ended with Return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Sends whatever the model still holds back, so the next two checks can read the database.
        QVERIFY(app.orders->submitAll());
        // Order 12 had a price of 3 and order 2 a quantity of 3; the other fields must be as they
        // were.
        QCOMPARE(app.order(12), QStringLiteral("North|Apple|4|-135.6"));
        QCOMPARE(app.order(2), QStringLiteral("East|Plum|7|3"));

        // Rows may not be removed here: Delete leaves them.
        view->options().setRowRemoveEnabled(false);
        QVERIFY(view->setCellFocus(app.rowOfId(3), app.columnIndex(QStringLiteral("region"))));
        viewport->setFocus();
        QTest::keyClick(viewport, Qt::Key_Delete);
        // Still the full thousand, read from the database and not from the view.
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInt(), 1000);

        // A spreadsheet quotes a cell that holds a line end.
        QGuiApplication::clipboard()->setText(QStringLiteral("East\t\"Bolt\nM8\"\t12\t1234.50\r\n"));
        QVERIFY(view->setCellFocus(0, app.columnIndex(QStringLiteral("region"))));
        app.trigger(view, GridViewBase::PasteAction);
        QCOMPARE(app.errors.join(QLatin1Char(',')), QString());
        // One order more, not two: the line end inside the quotes belongs to the product and does
        // not start a new row.
        QCOMPARE(app.scalar(QStringLiteral("SELECT COUNT(*) FROM orders")).toInt(), 1001);
        // The quotes are gone, the line end is kept, and 1234.50 was taken as a number, which
        // reads back as 1234.5.
        QCOMPARE(app.order(1001), QStringLiteral("East|Bolt\nM8|12|1234.5"));
    }
};

int main(int argc, char **argv)
{
    // The reason for a main() of its own: the screens have to be arranged before the QApplication
    // creates them, and QTEST_MAIN leaves no place for that.
    orv_useScreensOfThreeRatios();
    QApplication app(argc, argv);
    tst_GridSqlApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridsqlapplication.moc"
