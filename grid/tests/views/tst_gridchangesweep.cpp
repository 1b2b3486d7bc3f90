// What an application's data does to a grid while the user works in it: an
// edit posted and the row left in every view kind, grouped or not, with and
// without summaries, over SQL tables in each edit strategy and over models
// that change themselves when the grid submits; a live table refreshed under
// an open filter popup and under a filter; and a layout saved through every
// writer while one of its sections cannot be written.

#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrowslayoutengine.h"
#include "gridsqlsupport.h"
#include "gridsummary.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstreamreader.h>
#include <xmlstreamwriter.h>

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const char *const Statuses[] = {"closed", "open", "shipped"};

enum ViewKind
{
    TableKind,
    BandedKind,
    TableVerticalKind,
    BandedVerticalKind,
    CardKind,
    CardVerticalKind,
    TreeKind,
    BandedTreeKind,
    ViewKindCount
};

const char *viewKindName(int kind)
{
    static const char *const names[] = {"table", "banded", "table vertical", "banded vertical",
                                        "cards", "cards vertical", "tree", "banded tree"};
    return names[kind];
}

std::unique_ptr<GridBase> makeGrid(int kind)
{
    switch (kind) {
    case TableKind:
    case BandedKind:
    case TableVerticalKind:
    case BandedVerticalKind: {
        auto grid = std::make_unique<Grid>();
        static const Grid::GridViewType types[] = {Grid::TableView, Grid::BandedTableView, Grid::TableViewVertical,
                                                   Grid::BandedTableViewVertical};
        grid->setViewType(types[kind]);
        return grid;
    }
    case CardKind:
    case CardVerticalKind: {
        auto grid = std::make_unique<CardGrid>();
        grid->setViewType(kind == CardKind ? CardGrid::CardView : CardGrid::CardViewVertical);
        return grid;
    }
    default: {
        auto grid = std::make_unique<TreeGrid>();
        grid->setViewType(kind == TreeKind ? TreeGrid::TreeView : TreeGrid::BandedTreeView);
        return grid;
    }
    }
}

// How the model the grid edits takes a submitted row.
enum ModelKind
{
    SqlOnFieldChange,
    SqlOnRowChange,
    SqlOnManualSubmit,
    SqlFileOnRowChange,
    // Item models that change themselves when the grid submits.
    InsertsOnSubmit,
    RemovesOnSubmit,
    ResetsOnSubmit,
    RewritesOnSubmit,
    SortsOnSubmit,
    ModelKindCount
};

const char *modelKindName(int kind)
{
    static const char *const names[] = {"sql field",     "sql row",        "sql manual",
                                        "sql file row",  "inserts on submit", "removes on submit",
                                        "resets on submit", "rewrites on submit", "sorts on submit"};
    return names[kind];
}

bool isSql(int kind)
{
    return kind <= SqlFileOnRowChange;
}

// A value of the application's own type, which documents cannot carry.
struct Money
{
    qint64 cents = 0;
    bool operator==(const Money &other) const { return cents == other.cents; }
};

} // namespace

Q_DECLARE_METATYPE(Money)

namespace {

// An item model an application re-reads whole, telling its views so.
class ReloadingModel : public QStandardItemModel
{
public:
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
};

// The hosts of a monitoring screen: a name and a state per host, in a
// database refreshed by the program that polls them.
struct Hosts
{
    QString connection;
    QSqlDatabase db;
    std::unique_ptr<QSqlQueryModel> query;
    std::unique_ptr<QSqlTableModel> table;
    std::unique_ptr<ReloadingModel> items;
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();

    ~Hosts()
    {
        grid.reset();
        query.reset();
        table.reset();
        items.reset();
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
        }
    }

    // name, state: h1 up, h2 down, h3 unknown, h4 up; a note column after them.
    bool open(const QString &kind)
    {
        const QList<QStringList> hosts = {{"h1", "up"}, {"h2", "down"}, {"h3", "unknown"}, {"h4", "up"}};
        if (kind == QLatin1String("setQuery") || kind == QLatin1String("select")
            || kind == QLatin1String("setQuery without the column")) {
            static int serial = 0;
            connection = QStringLiteral("hosts-%1").arg(++serial);
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (!db.open()
                || !exec(QStringLiteral("CREATE TABLE hosts(name TEXT PRIMARY KEY, state TEXT, note TEXT, country TEXT)")))
                return false;
            for (const QStringList &host : hosts) {
                if (!exec(QStringLiteral("INSERT INTO hosts VALUES('%1', '%2', 'n', 'c')").arg(host.at(0), host.at(1))))
                    return false;
            }
            if (kind == QLatin1String("select")) {
                table.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("hosts"), nullptr));
                if (!table)
                    return false;
            } else {
                query = std::make_unique<QSqlQueryModel>();
                query->setQuery(QStringLiteral("SELECT name, state, note FROM hosts ORDER BY name"), db);
            }
        } else {
            items = std::make_unique<ReloadingModel>();
            items->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("state"), QStringLiteral("note")});
            for (const QStringList &host : hosts)
                items->appendRow({new QStandardItem(host.at(0)), new QStandardItem(host.at(1)),
                                  new QStandardItem(QStringLiteral("n"))});
        }
        grid->resize(700, 500);
        grid->setViewType(Grid::TableView);
        view()->setModel(model());
        grid->show();
        return view()->getColumnCount() == (table ? 4 : 3);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }
    QAbstractItemModel *model() const
    {
        if (query)
            return query.get();
        if (table)
            return table.get();
        return items.get();
    }
    GridViewBase *view() const { return grid->rootView(); }
    GridColumn *column(const QString &name) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumnName(name));
    }
    // The poll: h3 comes up, h5 appears in maintenance; then the refresh of that kind.
    void poll(const QString &kind)
    {
        if (db.isValid()) {
            exec(QStringLiteral("UPDATE hosts SET state = 'up' WHERE name = 'h3'"));
            exec(QStringLiteral("INSERT INTO hosts VALUES('h5', 'maintenance', 'n', 'c')"));
        } else {
            items->setData(items->index(2, 1), QStringLiteral("up"));
            items->appendRow({new QStandardItem(QStringLiteral("h5")), new QStandardItem(QStringLiteral("maintenance")),
                              new QStandardItem(QStringLiteral("n"))});
        }
        refresh(kind);
    }
    void refresh(const QString &kind)
    {
        if (kind == QLatin1String("setQuery")) {
            query->setQuery(QStringLiteral("SELECT name, state, note FROM hosts ORDER BY name"), db);
        } else if (kind == QLatin1String("setQuery with a column before it")) {
            query->setQuery(QStringLiteral("SELECT name, country, state, note FROM hosts ORDER BY name"), db);
        } else if (kind == QLatin1String("setQuery without the column")) {
            query->setQuery(QStringLiteral("SELECT name, note FROM hosts ORDER BY name"), db);
        } else if (kind == QLatin1String("select")) {
            table->select();
        } else if (kind == QLatin1String("reset")) {
            items->reload();
        } else if (kind == QLatin1String("columns inserted")) {
            items->insertColumn(0, {new QStandardItem(QStringLiteral("s1"))});
            items->setHeaderData(0, Qt::Horizontal, QStringLiteral("site"));
        } else if (kind == QLatin1String("columns removed")) {
            items->removeColumn(2);
        } else if (kind == QLatin1String("column removed before it")) {
            items->removeColumn(0);
        } else if (kind == QLatin1String("its column removed")) {
            items->removeColumn(1);
        }
    }
    QStringList shownNames() const
    {
        QStringList names;
        const int column = this->column(QStringLiteral("name"))->dataBinding()->column();
        for (int i = 0; i < view()->getRowCount(); ++i)
            names.append(view()->getRow(i).modelIndex(column).data().toString());
        names.sort();
        return names;
    }
};

QStringList texts(const QList<QVariant> &values)
{
    QStringList list;
    for (const QVariant &value : values)
        list.append(value.toString());
    return list;
}

// An order book as an item model that changes itself on submit, as models that
// stamp, renumber or re-read their rows there do.
class SelfChangingModel : public QStandardItemModel
{
public:
    explicit SelfChangingModel(int kind) : m_kind(kind) {}

    bool submit() override
    {
        ++submits;
        switch (m_kind) {
        case InsertsOnSubmit: {
            QList<QStandardItem *> items;
            items << new QStandardItem(QString::number(1000 + submits)) << new QStandardItem(QStringLiteral("new"))
                  << new QStandardItem(QStringLiteral("Stamped")) << new QStandardItem(QString::number(1.5));
            items.at(0)->setData(1000 + submits, Qt::EditRole);
            items.at(3)->setData(1.5, Qt::EditRole);
            insertRow(0, items);
            break;
        }
        case RemovesOnSubmit:
            // The row the grid shows last goes, never the one just edited.
            removeRow(rowCount() - 1);
            break;
        case ResetsOnSubmit:
            beginResetModel();
            endResetModel();
            break;
        case RewritesOnSubmit:
            // Closed and shipped orders swap their status, the rows the grid
            // shows move to other groups.
            for (int r = 0; r < rowCount(); ++r) {
                const QString status = index(r, 1).data().toString();
                if (status == QLatin1String("closed"))
                    setData(index(r, 1), QStringLiteral("shipped"));
                else if (status == QLatin1String("shipped"))
                    setData(index(r, 1), QStringLiteral("closed"));
            }
            break;
        case SortsOnSubmit:
            sort(3, Qt::DescendingOrder);
            break;
        default:
            break;
        }
        return true;
    }
    int submits = 0;

private:
    int m_kind;
};

// The order book: its model, the grid over it and what the grid reported.
struct Orders
{
    QTemporaryDir dir;
    QString connection;
    QSqlDatabase db;
    std::unique_ptr<QSqlTableModel> table;
    std::unique_ptr<SelfChangingModel> items;
    std::unique_ptr<GridBase> grid;
    QStringList errors;

    ~Orders()
    {
        grid.reset();
        table.reset();
        items.reset();
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection);
        }
    }

    QAbstractItemModel *model() const
    {
        return table ? static_cast<QAbstractItemModel *>(table.get()) : items.get();
    }
    GridViewBase *view() const { return grid->rootView(); }

    bool open(int modelKind, int viewKind, int rows = 30)
    {
        if (isSql(modelKind)) {
            static int serial = 0;
            connection = QStringLiteral("changesweep-%1").arg(++serial);
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(modelKind == SqlFileOnRowChange ? dir.filePath(QStringLiteral("orders.db"))
                                                               : QStringLiteral(":memory:"));
            if (!db.open())
                return false;
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, status TEXT, customer TEXT, "
                                       "amount REAL)")))
                return false;
            db.transaction();
            q.prepare(QStringLiteral("INSERT INTO orders VALUES(?, ?, ?, ?)"));
            for (int id = 1; id <= rows; ++id) {
                q.addBindValue(id);
                q.addBindValue(QString::fromLatin1(Statuses[id % 3]));
                q.addBindValue(QStringLiteral("Customer %1").arg(id));
                q.addBindValue(2.5 * id);
                if (!q.exec())
                    return false;
            }
            db.commit();
            table.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("orders"), nullptr));
            if (!table)
                return false;
            static const QSqlTableModel::EditStrategy strategies[] = {
                QSqlTableModel::OnFieldChange, QSqlTableModel::OnRowChange, QSqlTableModel::OnManualSubmit,
                QSqlTableModel::OnRowChange};
            table->setEditStrategy(strategies[modelKind]);
        } else {
            items = std::make_unique<SelfChangingModel>(modelKind);
            items->setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("status"),
                                              QStringLiteral("customer"), QStringLiteral("amount")});
            for (int id = 1; id <= rows; ++id) {
                QList<QStandardItem *> line;
                for (int c = 0; c < 4; ++c)
                    line << new QStandardItem;
                line[0]->setData(id, Qt::EditRole);
                line[1]->setData(QString::fromLatin1(Statuses[id % 3]), Qt::EditRole);
                line[2]->setData(QStringLiteral("Customer %1").arg(id), Qt::EditRole);
                line[3]->setData(2.5 * id, Qt::EditRole);
                items->appendRow(line);
            }
        }
        grid = makeGrid(viewKind);
        grid->resize(900, 700);
        QObject::connect(view(), &GridViewBase::error, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        view()->setModel(model());
        if (modelKind == SqlOnFieldChange)
            view()->modelController()->setEditStrategy(Orvane::OnFieldChange);
        else if (modelKind == SqlOnManualSubmit)
            view()->modelController()->setEditStrategy(Orvane::OnManualSubmit);
        return view()->getColumnCount() == 4;
    }

    GridColumn *column(const char *name) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumnName(QString::fromLatin1(name)));
    }

    void groupAndSum(bool grouped, bool summaries)
    {
        if (grouped) {
            column("status")->setGroupIndex(0);
            view()->expandAll();
        }
        if (summaries) {
            GridSummary *summary = view()->modelController()->summary();
            GridModelDataBinding *amount = column("amount")->dataBinding();
            view()->options().setFooterSummaryVisible(true);
            summary->setFooterSetting(amount, amount->summaryRole(), GridSummary::Sum);
            summary->setDefaultGroupSetting(amount, amount->summaryRole(), GridSummary::Sum);
            if (grouped)
                summary->setGroupSetting(column("status")->dataBinding(), amount, amount->summaryRole(),
                                         GridSummary::Sum);
        }
    }

    // The first shown data row at or after from, and its record's id.
    int dataRowFrom(int from) const
    {
        for (int i = qMax(0, from); i < view()->getRowCount(); ++i) {
            const GridRow row = view()->getRow(i);
            if (row.type() == GridRow::DataRow && row.modelIndex(0).isValid()
                && !shownCellRect(grid.get(), i, column("customer")->index()).isEmpty())
                return i;
        }
        return -1;
    }

    // What the grid shows in one row of one column.
    QVariant shown(int rowIndex, const char *name) const
    {
        const QModelIndex index = view()->getRow(rowIndex).modelIndex(column(name)->dataBinding()->column());
        return index.data(Qt::EditRole);
    }

    // Every row item laid out reads its row as the controller has it now; the
    // grid paints, every group row with its caption.
    QString checkWhole() const
    {
        // Painted now, into the window it is shown in: every group row draws its caption.
        grid->repaint();
        GridViewBase *v = view();
        GridRowsLayoutEngine *engine = v->layout() ? v->layout()->rowsLayoutEngine() : nullptr;
        for (int i = 0; engine && i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->item(i);
            if (item->kind() == GridRowLayoutItem::NoneKind)
                continue;
            const GridRow now = v->getRow(item->rowIndex());
            if (item->row().isValid() && item->row().depth() != now.depth())
                return QStringLiteral("row item %1 reads depth %2, the grid has %3")
                    .arg(item->rowIndex())
                    .arg(item->row().depth())
                    .arg(now.depth());
        }
        for (int i = 0; i < v->getRowCount(); ++i) {
            const GridRow row = v->getRow(i);
            if (!row.isValid())
                return QStringLiteral("row %1 of %2 is not valid").arg(i).arg(v->getRowCount());
            if (row.type() == GridRow::DataRow && !row.modelIndex(0).isValid())
                return QStringLiteral("data row %1 has no record").arg(i);
        }
        return QString();
    }
};

} // namespace

class tst_GridChangeSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The offscreen platform's notes on what popups ask of it are not the grid's.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support).*"))); }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            m_orders.reset();
    }

    void cleanupTestCase() { m_orders.reset(); }

    // A value typed into a cell, Enter, then Down or a click on another row:
    // the model holds the value and the grid stays whole, whatever the model
    // does with the row when the grid submits it.
    void editAndMove_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("modelKind");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("summaries");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<bool>("byClick");
        for (int view = 0; view < ViewKindCount; ++view) {
            for (int model = 0; model < ModelKindCount; ++model) {
                for (int grouping = 0; grouping < 2; ++grouping) {
                    for (int summaries = 0; summaries < 2; ++summaries) {
                        for (const char *edited : {"status", "amount"}) {
                            // Down in a card moves among its fields: a click takes another card.
                            const bool cards = view == CardKind || view == CardVerticalKind;
                            for (int click = cards ? 1 : 0; click < 2; ++click) {
                                QTest::addRow("%s, %s, %s, %s, %s, %s", viewKindName(view), modelKindName(model),
                                              grouping ? "grouped" : "flat", summaries ? "summaries" : "plain",
                                              edited, click ? "click" : "down")
                                    << view << model << bool(grouping) << bool(summaries)
                                    << QString::fromLatin1(edited) << bool(click);
                            }
                        }
                    }
                }
            }
        }
    }

    void editAndMove()
    {
        QFETCH(int, viewKind);
        QFETCH(int, modelKind);
        QFETCH(bool, grouped);
        QFETCH(bool, summaries);
        QFETCH(QString, edited);
        QFETCH(bool, byClick);
        // The rows of one order book (view, model, grouping and summaries)
        // run one after the other in the same grid, as a user edits one row
        // after another; a row that fails leaves the next a fresh one.
        const QByteArray key = QByteArray::number(viewKind) + ' ' + QByteArray::number(modelKind) + ' '
                               + QByteArray::number(grouped) + ' ' + QByteArray::number(summaries);
        if (!m_orders || m_ordersKey != key) {
            m_orders.reset();
            m_ordersKey = key;
            m_orders = std::make_unique<Orders>();
            QVERIFY(m_orders->dir.isValid());
            QVERIFY(m_orders->open(modelKind, viewKind));
            m_orders->groupAndSum(grouped, summaries);
            m_orders->grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_orders->grid.get()));
        }
        Orders &orders = *m_orders;
        GridViewBase *view = orders.view();
        QWidget *viewport = orders.grid->gridViewport();
        const QByteArray name = edited.toLatin1();
        GridColumn *column = orders.column(name.constData());

        // The first data row shown that is not the focused one.
        int first = orders.dataRowFrom(0);
        if (first >= 0 && first == view->focusedRowIndex())
            first = orders.dataRowFrom(first + 1);
        QVERIFY(first >= 0);
        const int id = orders.shown(first, "id").toInt();
        const QRect cell = shownCellRect(orders.grid.get(), first, column->index());
        QVERIFY(!cell.isEmpty());
        clickAt(viewport, cell.center());
        QTRY_COMPARE(view->focusedRowIndex(), first);
        QCOMPARE(view->focusedColumnIndex(), column->index());
        viewport->setFocus();
        QTest::keyClick(viewport, Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        const bool status = edited == QLatin1String("status");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, status ? QStringLiteral("hold") : QStringLiteral("12.75"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QCOMPARE(orders.checkWhole(), QString());

        // Another row: the row edited is submitted as it is left.
        if (byClick) {
            // The last record whose cell is in sight, nothing over it.
            QPoint target;
            int clicked = -1;
            const int customer = orders.column("customer")->index();
            for (int i = view->getRowCount() - 1; i >= 0 && target.isNull(); --i) {
                const GridRow row = view->getRow(i);
                const QRect rect = shownCellRect(orders.grid.get(), i, customer);
                if (row.type() != GridRow::DataRow || row.modelIndex(0) == view->focusedRow().modelIndex(0)
                    || !viewport->rect().contains(rect))
                    continue;
                const GridHitInfo hit = orders.grid->hitInfo(rect.center());
                if (hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == i && hit.columnIndex() == customer) {
                    target = rect.center();
                    clicked = orders.shown(i, "id").toInt();
                }
            }
            QVERIFY(!target.isNull());
            clickAt(viewport, target);
            // The order clicked takes the focus, or, where the model let it go
            // as it took the submitted row, the row that took its place.
            int shownAt = -1;
            for (int i = 0; i < view->getRowCount() && shownAt < 0; ++i) {
                if (view->getRow(i).type() == GridRow::DataRow && orders.shown(i, "id").toInt() == clicked)
                    shownAt = i;
            }
            if (shownAt >= 0)
                QCOMPARE(view->focusedRowIndex(), shownAt);
            else
                QVERIFY(view->getRow(view->focusedRowIndex()).isValid());
        } else {
            // The next record: below in a table, to the right where records stand side by side.
            const bool vertical = viewKind == TableVerticalKind || viewKind == BandedVerticalKind;
            QTest::keyClick(viewport, vertical ? Qt::Key_Right : Qt::Key_Down);
        }
        QCOMPARE(orders.checkWhole(), QString());
        QVERIFY(view->getRow(view->focusedRowIndex()).isValid());
        if (!byClick)
            QVERIFY2(orders.shown(view->focusedRowIndex(), "id").toInt() != id,
                     qPrintable(QStringLiteral("focus stays on order %1 at row %2").arg(id).arg(view->focusedRowIndex())));
        QCOMPARE(orders.errors, QStringList());
        QVERIFY(!view->isEditing());
        if (modelKind == SqlOnManualSubmit)
            QVERIFY(orders.table->submitAll());

        // The value reached the model's row of that id, and the grid shows it there.
        const QVariant typed = status ? QVariant(QStringLiteral("hold")) : QVariant(12.75);
        if (isSql(modelKind)) {
            QSqlQuery q(orders.db);
            QVERIFY(q.exec(QStringLiteral("SELECT %1 FROM orders WHERE id = %2").arg(edited).arg(id)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), typed.toString());
        }
        int shownAt = -1;
        for (int i = 0; i < view->getRowCount() && shownAt < 0; ++i) {
            if (view->getRow(i).type() == GridRow::DataRow && orders.shown(i, "id").toInt() == id)
                shownAt = i;
        }
        QVERIFY(shownAt >= 0);
        QCOMPARE(orders.shown(shownAt, name.constData()).toString(), typed.toString());
        QCOMPARE(orders.checkWhole(), QString());
    }

    // A popup open on the state column, "down" and "unknown" ticked, while the
    // table is refreshed (h3 came up, h5 appeared): the popup stays open, lists
    // the values as they are now, keeps the ticks on those still there, and OK
    // filters by what the user ticked. Where its column went with the refresh
    // it closes and applies nothing.
    void refreshUnderOpenPopup_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("columnGoes");
        for (const char *kind : {"setQuery", "select", "reset", "columns inserted", "columns removed"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
        for (const char *kind : {"setQuery without the column", "its column removed"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << true;
    }

    void refreshUnderOpenPopup()
    {
        QFETCH(QString, kind);
        QFETCH(bool, columnGoes);
        Hosts hosts;
        QVERIFY(hosts.open(kind));
        QVERIFY(QTest::qWaitForWindowExposed(hosts.grid.get()));
        GridColumn *state = hosts.column(QStringLiteral("state"));
        state->showFilterPopup(hosts.grid->mapToGlobal(QPoint(100, 40)));
        QPointer<GridColumnFilterPopup> popup = qobject_cast<GridColumnFilterPopup *>(state->filterPopup());
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(texts(popup->visibleValues()), QStringList({"down", "unknown", "up"}));
        QVERIFY(popup->setValueChecked(QStringLiteral("down"), true));
        QVERIFY(popup->setValueChecked(QStringLiteral("unknown"), true));

        hosts.poll(kind);
        if (columnGoes) {
            QTRY_VERIFY(!popup || !popup->isVisible());
            GridFilter *filter = hosts.view()->filter();
            QVERIFY(!filter->isActive());
            QVERIFY(!filter->condition() || filter->condition()->count() == 0);
            QCOMPARE(hosts.shownNames(), QStringList({"h1", "h2", "h3", "h4", "h5"}));
            return;
        }
        QTRY_COMPARE(texts(popup->visibleValues()), QStringList({"down", "maintenance", "up"}));
        QVERIFY(popup->isVisible());
        QVERIFY(popup->isValueChecked(QStringLiteral("down")));
        QVERIFY(!popup->isValueChecked(QStringLiteral("maintenance")));
        QVERIFY(!popup->isValueChecked(QStringLiteral("up")));
        // A second refresh before the user goes on changes nothing of the ticks.
        hosts.refresh(kind == QLatin1String("columns inserted") || kind == QLatin1String("columns removed")
                          ? QStringLiteral("reset")
                          : kind);
        QTRY_COMPARE(texts(popup->visibleValues()), QStringList({"down", "maintenance", "up"}));
        QVERIFY(popup->isValueChecked(QStringLiteral("down")));
        QVERIFY(popup->setValueChecked(QStringLiteral("maintenance"), true));
        popup->okClick();
        QTRY_COMPARE(hosts.shownNames(), QStringList({"h2", "h5"}));
    }

    // A filter on state (down or up) and on name (h1 to h3), then the model's
    // columns change: the conditions test the columns they were set on, and a
    // condition whose column is gone is dropped, never moved to another one.
    void filterFollowsItsColumn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("shown");
        const QStringList both = {"h1", "h2"};
        const QStringList nameOnly = {"h1", "h2", "h3"};
        QTest::newRow("query with a column before it")
            << "setQuery" << QStringList({"setQuery with a column before it"}) << both;
        QTest::newRow("that query, then the first again")
            << "setQuery" << QStringList({"setQuery with a column before it", "setQuery"}) << both;
        QTest::newRow("the first query again") << "setQuery" << QStringList({"setQuery"}) << both;
        QTest::newRow("select") << "select" << QStringList({"select"}) << both;
        QTest::newRow("reset") << "reset" << QStringList({"reset"}) << both;
        QTest::newRow("column inserted before it") << "reset" << QStringList({"columns inserted"}) << both;
        QTest::newRow("column inserted, then removed before it")
            << "reset" << QStringList({"columns inserted", "column removed before it"}) << both;
        QTest::newRow("column after it removed") << "reset" << QStringList({"columns removed"}) << both;
        QTest::newRow("its column removed") << "reset" << QStringList({"its column removed"}) << nameOnly;
        QTest::newRow("query without its column")
            << "setQuery" << QStringList({"setQuery without the column"}) << nameOnly;
        QTest::newRow("query without its column, then with it")
            << "setQuery" << QStringList({"setQuery without the column", "setQuery"}) << nameOnly;
    }

    void filterFollowsItsColumn()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, shown);
        Hosts hosts;
        QVERIFY(hosts.open(kind));
        QVERIFY(QTest::qWaitForWindowExposed(hosts.grid.get()));
        QVERIFY(pickFilterValues(hosts.column(QStringLiteral("name")), hosts.grid.get(), {"h1", "h2", "h3"}));
        QVERIFY(pickFilterValues(hosts.column(QStringLiteral("state")), hosts.grid.get(), {"down", "up"}));
        QCOMPARE(hosts.shownNames(), QStringList({"h1", "h2"}));
        for (const QString &change : std::as_const(changes))
            hosts.refresh(change);
        QTRY_COMPARE(hosts.shownNames(), shown);
        // Every condition left tests name or state, where they are now, and the
        // filter bar names them.
        GridFilter *filter = hosts.view()->filter();
        QVERIFY(filter->isActive());
        QList<int> columns;
        std::function<void(const GridFilterCondition *)> walk = [&](const GridFilterCondition *c) {
            if (const auto *value = dynamic_cast<const GridFilterValueCondition *>(c))
                columns.append(value->modelColumn());
            else if (const auto *group = dynamic_cast<const GridFilterGroupCondition *>(c))
                for (int i = 0; i < group->count(); ++i)
                    walk(group->getCondition(i));
        };
        walk(filter->condition());
        QList<int> expected;
        for (const char *name : {"name", "state"}) {
            GridColumn *column = hosts.column(QString::fromLatin1(name));
            if (column && (shown.size() == 2 || qstrcmp(name, "name") == 0))
                expected.append(column->dataBinding()->column());
        }
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        QCOMPARE(columns, expected);
        const QString text = filter->getPresentation(filter->condition());
        QVERIFY2(text.contains(QLatin1String("name")), qPrintable(text));
        QCOMPARE(text.contains(QLatin1String("state")), shown.size() == 2);
        for (const char *other : {"country", "site", "note"})
            QVERIFY2(!text.contains(QLatin1String(other)), qPrintable(text));
        // The user goes on with the popup of a column: the other conditions stay where they are.
        QVERIFY(pickFilterValues(hosts.column(QStringLiteral("name")), hosts.grid.get(), {}, {"h1"}));
        QStringList less = shown;
        less.removeAll(QStringLiteral("h1"));
        QTRY_COMPARE(hosts.shownNames(), less);
    }

    // A layout saved through each writer the grid is saved with, while one
    // section cannot be written (a filter value, or a value in the filter's
    // history, of the application's own type): the save says so, a file the
    // writer owns keeps the layout saved before, and a document left
    // unfinished on the application's own device is refused when loaded.
    void failedSectionSave_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("section");
        for (const char *writer : {"layout file", "xml on the application's device", "xml writer on its device",
                                   "fast infoset file name", "fast infoset on its device"}) {
            for (const char *section : {"filter", "filter history"})
                QTest::addRow("%s, %s", writer, section) << QString::fromLatin1(writer) << QString::fromLatin1(section);
        }
    }

    void failedSectionSave()
    {
        QFETCH(QString, writer);
        QFETCH(QString, section);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("layout"));
        const bool fastInfoset = writer.startsWith(QLatin1String("fast infoset"));
        const bool ownsFile = writer == QLatin1String("layout file") || writer == QLatin1String("fast infoset file name");

        // An account book: a text column and one of the application's money type.
        QStandardItemModel model(4, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("account"), QStringLiteral("balance")});
        for (int r = 0; r < 4; ++r) {
            model.setData(model.index(r, 0), QStringLiteral("a%1").arg(r));
            model.setData(model.index(r, 1), QVariant::fromValue(Money{100 * r}));
        }
        const auto save = [&](Grid *grid) {
            if (writer == QLatin1String("layout file"))
                return grid->saveLayoutToFile(path);
            if (fastInfoset && writer.endsWith(QLatin1String("file name"))) {
                FastInfosetStreamWriter out(path);
                return grid->saveLayoutToXML(&out);
            }
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            if (writer == QLatin1String("xml on the application's device"))
                return grid->saveLayoutToDevice(&file);
            if (fastInfoset) {
                FastInfosetStreamWriter out(&file);
                return grid->saveLayoutToXML(&out);
            }
            XmlStreamWriter out(&file);
            return grid->saveLayoutToXML(&out);
        };
        const auto load = [&](Grid *grid) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            if (fastInfoset) {
                FastInfosetStreamReader in(&file);
                return grid->loadLayoutFromXML(&in);
            }
            XmlStreamReader in(&file);
            return grid->loadLayoutFromXML(&in);
        };
        const auto readAll = [&path]() {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };

        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(&model);
        grid.rootView()->filter()->setHistoryEnabled(true);
        auto *balance = qobject_cast<GridColumn *>(grid.rootView()->getColumn(1));
        balance->setWidth(180);
        QVERIFY(save(&grid));
        const QByteArray first = readAll();
        QVERIFY(!first.isEmpty());

        // Then the condition the document cannot carry.
        GridFilter *filter = grid.rootView()->filter();
        auto *root = new GridFilterGroupCondition(filter);
        auto *money = new GridFilterValueCondition(filter);
        money->setModelColumn(1);
        money->setModelRole(Qt::DisplayRole);
        money->setValueOperator(GridFilterCondition::FilterEqual);
        money->addValue(QVariant::fromValue(Money{200}));
        root->addCondition(money);
        QVERIFY(filter->setCondition(root, true));
        if (section == QLatin1String("filter history")) {
            // The filter in force is one the document carries; the history keeps the other.
            auto *plain = new GridFilterGroupCondition(filter);
            auto *account = new GridFilterValueCondition(filter);
            account->setModelColumn(0);
            account->setModelRole(Qt::DisplayRole);
            account->setValueOperator(GridFilterCondition::FilterEqual);
            account->addValue(QStringLiteral("a2"));
            plain->addCondition(account);
            QVERIFY(filter->setCondition(plain, false));
        }
        filter->setActive(true);
        balance->setWidth(60);
        QVERIFY(!save(&grid));
        if (ownsFile)
            QCOMPARE(readAll(), first);

        // The next start reads the layout saved before, or refuses what was left half written.
        Grid next;
        next.setViewType(Grid::TableView);
        next.rootView()->setModel(&model);
        next.rootView()->filter()->setHistoryEnabled(true);
        const bool loaded = load(&next);
        QCOMPARE(loaded, ownsFile);
        QVERIFY(!next.rootView()->filter()->isActive());
        QCOMPARE(next.rootView()->getRowCount(), 4);
    }

private:
    // The order book the rows of one kind share.
    std::unique_ptr<Orders> m_orders;
    QByteArray m_ordersKey;
};

QTEST_MAIN(tst_GridChangeSweep)

#include "tst_gridchangesweep.moc"
