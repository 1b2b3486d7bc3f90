// A configured grid whose model changes under it the way live programs change
// theirs: queries run again, lookups that fetch in batches, layouts of an
// earlier version of a query, filters built from a layout and a column's
// popup. What the grid shows is compared with a grid of the same settings
// over the same query run afresh.
#include "viewstestsupport.h"

#include "gridbandedtableview.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "gridcolumnheaderlayout.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridsqlsupport.h"
#include "gridsummary.h"
#include "gridtreeview.h"
#include "gridviews_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QUuid>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtWidgets/QAbstractButton>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

// --- The database ------------------------------------------------------------------

const char *const Statuses[] = {"Open", "Waiting", "Closed"};
// A ticket takes its status from id % 3 and its region from (id / 3) % 3, so nine ids in a row
// cover each pairing once: ticket 6 is Open and North, 7 Waiting and North, 8 Closed and North.
// The expected row counts and the WHERE clauses below rest on this order.
const char *const Regions[] = {"East", "West", "North"};

// A help desk in memory: 900 customers, 12 agents, 300 tickets, and a CRM's
// deals with their company and owner.
struct HelpDesk
{
    // A connection name of its own keeps one desk's database apart from the next one's, because Qt
    // looks connections up by name.
    QString connection = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db;

    // When the database does not open, the constructor leaves without tables. init() asks isOpen()
    // and fails there, before a test runs on a desk without data.
    HelpDesk()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // An in-memory SQLite database belongs to its connection: it starts empty and is gone when
        // the connection closes.
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return;
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT, country TEXT)"));
        q.exec(QStringLiteral("CREATE TABLE agents(id INTEGER PRIMARY KEY, name TEXT)"));
        q.exec(QStringLiteral("CREATE TABLE tickets(id INTEGER PRIMARY KEY, customer INTEGER, agent INTEGER, "
                              "status TEXT, region TEXT, amount INTEGER)"));
        // One transaction around the 1212 inserts spares SQLite a commit after each row.
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO customers VALUES(?, ?, ?)"));
        for (int id = 1; id <= 900; ++id) {
            // Names out of key order, so that a sort by name is not one by key.
            q.addBindValue(id);
            // 37 and 900 share no factor, so id * 37 % 900 gives each customer a different number
            // from 0 to 899. Customer 1 becomes "Customer 037" and customer 900 "Customer 000".
            // The padding to three digits makes text order the same as number order.
            q.addBindValue(QStringLiteral("Customer %1").arg((id * 37) % 900, 3, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("C%1").arg(id % 5));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO agents VALUES(?, ?)"));
        for (int id = 1; id <= 12; ++id) {
            q.addBindValue(id);
            // The agents run from "Agent A" for id 1 to "Agent L" for id 12.
            q.addBindValue(QStringLiteral("Agent %1").arg(QChar(QLatin1Char('A' + id - 1))));
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO tickets VALUES(?, ?, ?, ?, ?, ?)"));
        for (int id = 1; id <= 300; ++id) {
            q.addBindValue(id);
            // The customer ids stay within 1 to 900. As 7 and 900 share no factor, the 300 tickets
            // have 300 different customers, so a sort by customer name has no ties.
            q.addBindValue(1 + (id * 7) % 900);
            // 5 and 12 share no factor, so the twelve agents take turns and get 25 tickets each.
            // Agent B (id 2) has tickets 5, 17, 29 and so on.
            q.addBindValue(1 + (id * 5) % 12);
            q.addBindValue(QString::fromLatin1(Statuses[id % 3]));
            q.addBindValue(QString::fromLatin1(Regions[(id / 3) % 3]));
            // Amounts lie between 0 and 249 and repeat after 250 tickets: tickets 1 and 251 both
            // have 13.
            q.addBindValue((id * 13) % 250);
            q.exec();
        }
        db.commit();
    }
    ~HelpDesk()
    {
        // Qt wants no QSqlDatabase copy or query left on a connection when it is removed. So the
        // member is closed and replaced by an empty handle before removeDatabase(). Models made by
        // query() have to be gone by then too, which holds for the tests because they keep them in
        // local variables.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
    }
    bool isOpen() const { return db.isOpen(); }
    // Changes the data behind the models' backs. A model made by query() shows the change after
    // its query has run again.
    bool exec(const QString &sql) const
    {
        QSqlQuery q(db);
        return q.exec(sql);
    }
    // A failing statement still yields a model; the reason is in its lastError(). SQLite does not
    // report the size of a result, so QSqlQueryModel holds a first batch of rows and
    // canFetchMore() stays true while others wait. The 300 tickets and the 900 customers are both
    // more than one batch.
    std::unique_ptr<QSqlQueryModel> query(const QString &sql) const
    {
        auto model = std::make_unique<QSqlQueryModel>();
        model->setQuery(sql, db);
        return model;
    }
};

// The queries the scenarios run.
const char JoinQuery[] = "SELECT t.id, c.name, a.name, t.status, t.amount FROM tickets t "
                         "JOIN customers c ON c.id = t.customer JOIN agents a ON a.id = t.agent ORDER BY t.id";
// The star brings two columns headed "id": the ticket's at column 0 and the customer's at column
// 6, after the six ticket columns.
const char StarQuery[] = "SELECT * FROM tickets t JOIN customers c ON c.id = t.customer ORDER BY t.id";
// The four headers differ here, so rank 0 addresses each of these columns.
const char TicketsQuery[] = "SELECT t.id, t.status, t.region, t.amount FROM tickets t ORDER BY t.id";
// The two "name" columns are the company at 1 and the owner at 2. Version 2 puts country in front
// of them and moves them to 2 and 3, so column 2 means the owner in one version and the company in
// the other.
const char DealsV1[] = "SELECT t.id, c.name, a.name, t.amount FROM tickets t "
                       "JOIN customers c ON c.id = t.customer JOIN agents a ON a.id = t.agent ORDER BY t.id";
// Country is inserted at column 1, which shifts the columns after it by one. A layout that went by
// column numbers would give the owner's settings to the company.
const char DealsV2[] = "SELECT t.id, c.country, c.name, a.name, t.amount FROM tickets t "
                       "JOIN customers c ON c.id = t.customer JOIN agents a ON a.id = t.agent ORDER BY t.id";

// --- The grids ------------------------------------------------------------------------

enum class Kind { Table, Banded, TableVertical, BandedVertical, Card, Tree, BandedTree };

// The data functions and loops walk this list, so a kind left out of it is not swept by them.
const Kind AllKinds[] = {Kind::Table, Kind::Banded, Kind::TableVertical, Kind::BandedVertical,
                         Kind::Card, Kind::Tree, Kind::BandedTree};

// Gives the data rows and failure messages their text. The return after the switch serves a value
// outside the enumeration.
const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Table: return "table";
    case Kind::Banded: return "banded";
    case Kind::TableVertical: return "vertical table";
    case Kind::BandedVertical: return "vertical banded";
    case Kind::Card: return "card";
    case Kind::Tree: return "tree";
    case Kind::BandedTree: return "banded tree";
    }
    return "";
}

// Builds the grid and picks its view type before a model is set; Host takes the root view from the
// finished grid. The default branch serves the four table kinds, with or without bands, in both
// directions.
std::unique_ptr<GridBase> makeGrid(Kind kind)
{
    std::unique_ptr<GridBase> grid;
    switch (kind) {
    case Kind::Card: {
        auto card = std::make_unique<CardGrid>();
        card->setViewType(CardGrid::CardView);
        grid = std::move(card);
        break;
    }
    case Kind::Tree:
    case Kind::BandedTree: {
        auto tree = std::make_unique<TreeGrid>();
        tree->setViewType(kind == Kind::Tree ? TreeGrid::TreeView : TreeGrid::BandedTreeView);
        grid = std::move(tree);
        break;
    }
    default: {
        auto table = std::make_unique<Grid>();
        table->setViewType(kind == Kind::Table            ? Grid::TableView
                           : kind == Kind::Banded         ? Grid::BandedTableView
                           : kind == Kind::TableVertical ? Grid::TableViewVertical
                                                          : Grid::BandedTableViewVertical);
        grid = std::move(table);
        break;
    }
    }
    // Both grids of a comparison get the same size, so a difference in what they show does not
    // come from the space they had.
    grid->resize(900, 500);
    return grid;
}

// A grid, the errors its view reported, and its columns by header text and
// rank among the columns of that text.
struct Host
{
    std::unique_ptr<GridBase> grid;
    QStringList errors;

    // The error handler captures this, so a Host must stay where it was built. Tests keep it as a
    // local variable or behind a unique_ptr and replace it as a whole. It is connected after
    // setModel(), so the list holds what is reported from then on, such as by loadLayout().
    Host(Kind kind, QAbstractItemModel *model) : grid(makeGrid(kind))
    {
        view()->setModel(model);
        QObject::connect(view(), &GridViewBase::error, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
    }
    GridViewBase *view() const { return grid->rootView(); }
    GridModelController *controller() const { return view()->modelController(); }
    QAbstractItemModel *model() const { return controller()->model(); }
    // Counts the columns with the wanted header from the left; seen goes up on a match because &&
    // evaluates it after the name has matched. For "name" with rank 1 over the join query, column
    // 1 matches with seen 0 and column 2 with seen 1, so 2 is returned. Without such a column the
    // result is -1.
    int modelColumn(const QString &name, int rank) const
    {
        for (int c = 0, seen = 0; c < model()->columnCount(); ++c) {
            if (model()->headerData(c, Qt::Horizontal).toString() == name && seen++ == rank)
                return c;
        }
        return -1;
    }
    // The tests address columns this way because header text and rank stay meaningful when a query
    // gains a column, while a column number does not. Null means there is no such grid column,
    // which apply() reports as a failure.
    GridColumn *column(const QString &name, int rank = 0) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(modelColumn(name, rank)));
    }
    // An empty array stands for a failed save, so a caller can tell it from a layout.
    QByteArray saveLayout() const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return grid->saveLayoutToDevice(&buffer) ? bytes : QByteArray();
    }
    // QBuffer needs an array it may change, so it works on a copy of the constant layout.
    bool loadLayout(const QByteArray &layout) const
    {
        QByteArray bytes = layout;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return grid->loadLayoutFromDevice(&buffer);
    }
};

// A column's settings, addressed as the user sees the column: by header text and rank among the columns of that text.
struct ColumnSettings
{
    QString name;
    // Zero for the first column with this header text, counted in model order with hidden columns
    // included.
    int rank = 0;
    bool hidden = false;
    // Zero leaves the width to the view, and shown() then leaves it out of the comparison.
    int width = 0;
    Orvane::SortOrder sort = Orvane::SortNone;
    GridSummary::SummaryType footer = GridSummary::None;
    QStringList filterValues; // equal to one of them
};

// What a view shows: its visible columns (header text, rank
// among the model's columns of that text, width, sort order, footer value),
// then the texts of its rows.
// The width a column asks for.
double widthOf(GridViewBase *view, GridColumnBase *column)
{
    // The header layout is asked first, because its item holds the width factor. The column's own
    // width is the fallback when the view has no header layout or the layout has no item for the
    // column.
    GridColumnHeaderLayout *header = orv_headerLayout(view);
    GridColumnHeaderItem *item = header ? header->findItem(column) : nullptr;
    return item ? item->widthFactor() : double(column->width());
}

// Turns a view into lines of text: a line for each shown column, one with the row count, then one
// for each row. Two grids show the same when their lists are equal. Pass both calls the same
// settings, because they decide which widths are written out.
QStringList shown(const Host &host, const QList<ColumnSettings> &settings = {})
{
    // Reads the view's present state and changes nothing, so rows the model has not fetched yet
    // are missing from the result. The sweep calls fetchAllRows() on both grids beforehand.
    GridViewBase *view = host.view();
    QList<GridColumn *> columns;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
        if (column && column->isVisible() && column->dataBinding())
            columns.append(column);
    }
    // In model order: a layout places the columns it names and leaves the others where they fall.
    std::stable_sort(columns.begin(), columns.end(), [](GridColumn *a, GridColumn *b) {
        return a->dataBinding()->column() < b->dataBinding()->column();
    });
    QStringList lines;
    // Footer values come from the controller's summary, which is where apply() makes the footer
    // settings.
    GridSummary *summary = host.controller()->summary();
    for (GridColumn *column : std::as_const(columns)) {
        GridModelDataBinding *binding = column->dataBinding();
        const QString name = binding->columnName();
        // The rank counts columns of the same text further left in the model, hidden ones too, so
        // it agrees with Host::modelColumn(). In the join query the agent's name at column 2 gets
        // rank 1 even while the customer's name is hidden.
        int rank = 0;
        for (int c = 0; c < binding->column(); ++c)
            rank += host.model()->headerData(c, Qt::Horizontal).toString() == name ? 1 : 0;
        const QVariant footer = GridSummary::displayValue(summary->getFooterSummaryValue(binding));
        // Widths that the settings give; the others are the view's to fit, and a banded view
        // stretches its columns to fill their band.
        const bool sized = !qobject_cast<GridBandedTableView *>(view) && std::any_of(settings.cbegin(), settings.cend(), [&name, rank](const ColumnSettings &c) {
            return c.name == name && c.rank == rank && c.width > 0;
        });
        // A width that no setting gave is written as 0 in both showings, so it cannot make them
        // differ.
        lines << QStringLiteral("column %1#%2 width %3 sort %4 footer %5")
                     .arg(name)
                     .arg(rank)
                     .arg(sized ? widthOf(view, column) : 0.0)
                     .arg(int(view->getColumnSortOrder(column)))
                     .arg(footer.toString());
    }
    lines << QStringLiteral("rows %1").arg(view->getRowCount());
    // Rows are read in the view's order, after its sorting and filtering, so a wrong order shows
    // as a difference just as a missing row does.
    for (int r = 0; r < view->getRowCount(); ++r) {
        const GridRow row = view->getRow(r);
        QStringList cells;
        for (GridColumn *column : std::as_const(columns)) {
            // A fresh value for each cell: if getValue() sets nothing, the cell is empty instead
            // of repeating its neighbour. Reading through the binding gives a lookup column's name
            // rather than its key.
            QVariant value;
            column->dataBinding()->getValue(row, column->dataBinding()->displayRole(), value);
            cells << value.toString();
        }
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// The first line at which two showings differ, for the failure message.
QString firstDifference(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < qMax(actual.size(), expected.size()); ++i) {
        const QString a = actual.value(i, QStringLiteral("<none>"));
        const QString e = expected.value(i, QStringLiteral("<none>"));
        if (a != e)
            return QStringLiteral("line %1: shows \"%2\", a fresh grid \"%3\"").arg(i).arg(a, e);
    }
    return QString();
}

// --- Settings ---------------------------------------------------------------------------

bool apply(const Host &host, const QList<ColumnSettings> &settings)
{
    // Makes the settings one column at a time, in list order, and gathers the filter values of the
    // columns into one group that is set at the end. False means a column was not found or the
    // filter refused the condition. Settings made up to a missing column stay in place, so callers
    // wrap the call in QVERIFY.
    GridViewBase *view = host.view();
    auto *root = new GridFilterGroupCondition(view->filter());
    for (const ColumnSettings &s : settings) {
        GridColumn *column = host.column(s.name, s.rank);
        if (!column)
            return false;
        if (s.width)
            column->setWidth(s.width);
        if (s.sort != Orvane::SortNone)
            view->setColumnSortOrder(column, s.sort, false, false);
        if (s.footer != GridSummary::None)
            host.controller()->summary()->setFooterSetting(column->dataBinding(), Qt::DisplayRole, s.footer);
        if (!s.filterValues.isEmpty()) {
            // One condition takes the column's values together, and a row passes if it equals one
            // of them. Conditions of different columns are then joined with AND by the group.
            auto *condition = new GridFilterValueCondition(view->filter());
            condition->setModelColumn(column->dataBinding()->column());
            condition->setModelRole(Qt::DisplayRole);
            condition->setValueOperator(GridFilterCondition::FilterEqual);
            for (const QString &value : s.filterValues)
                condition->addValue(value);
            root->addCondition(condition);
        }
        // Hiding comes last, so the column's other settings are made while it is still visible.
        if (s.hidden)
            column->setVisible(false);
    }
    // Without filter values the empty group is dropped and the filter left alone. The filter panel
    // then stays as it was.
    if (root->count() == 0) {
        delete root;
        return true;
    }
    if (!view->filter()->setCondition(root, true))
        return false;
    // The panel goes with a filter in force: popupThroughASwitchedOffFilter() hides it and finds
    // the filter inactive.
    view->showFilterPanel();
    return true;
}

} // namespace

class tst_GridModelRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each of its data rows. Rows edited by one scenario
    // therefore do not reach the next, and a failure here keeps the test from running.
    void init()
    {
        m_desk = std::make_unique<HelpDesk>();
        QVERIFY(m_desk->isOpen());
    }
    // The test function has returned by now and its local models are destroyed, so nothing uses
    // the connection when the desk removes it.
    void cleanup() { m_desk.reset(); }

    // The sweep: every view kind under every way a live program changes its model.
    void showsWhatTheQueryShowsAfresh_data();
    void showsWhatTheQueryShowsAfresh();

    // The pieces of it, one behaviour each.
    void lookupFetchesItsModelAtTheFirstLookup();
    void resetKeepsEachBindingOnItsColumn_data();
    void resetKeepsEachBindingOnItsColumn();
    void layoutMatchesSameNamedColumnsByOccurrence();
    void missingBandsAreSkippedAndReported_data();
    void missingBandsAreSkippedAndReported();
    void popupReplacesOnlyItsColumnsCondition_data();
    void popupReplacesOnlyItsColumnsCondition();
    void popupTicksThePlainListInForce();
    void popupThroughASwitchedOffFilter_data();
    void popupThroughASwitchedOffFilter();
    void expandToLevelStartsAtTheViewsRoot_data();
    void expandToLevelStartsAtTheViewsRoot();
    void smallIntegerAndEnumFiltersCompareAsSaved_data();
    void smallIntegerAndEnumFiltersCompareAsSaved();

private:
    std::unique_ptr<HelpDesk> m_desk;
};

// --- The sweep ---------------------------------------------------------------------------

namespace {

// Selects the branch of showsWhatTheQueryShowsAfresh() that changes the model or filter. The last
// five values end in a value picked in a column's popup. SwitchedOffThenPopup filters by one
// column, switches the filter off, then picks in another column's popup.
enum class Change
{
    QueryAgain,       // setQuery with the same text, twice
    QueryAgainEdited, // the rows changed in the database, then setQuery
    LookupInBatches,  // a lookup column over a model that fetches on demand
    LayoutOfVersion1, // a layout of the query before a column was inserted
    LayoutThenPopup,  // a filter from a layout, then a value ticked in another column's popup
    DialogThenPopup,  // a condition of the custom filter dialog, then a popup
    OrThenPopup,      // an OR at the filter's root, then a popup
    MixedThenPopup,   // a group that mixes the popup's column with another, then a popup
    SwitchedOffThenPopup
};

struct Scenario
{
    // Becomes part of the data row's name, after the view kind.
    const char *name;
    Change change;
    const char *query;       // what the grid is set up over
    const char *freshQuery;  // what it must show afterwards, run afresh
    // Made on the grid under test; in the two layout scenarios they reach the compared grid
    // through a saved layout.
    QList<ColumnSettings> settings;
    QList<ColumnSettings> freshSettings; // the settings over the fresh query
};

// A data row stores an index into this list, and the test builds the list again to look the
// scenario up. So each call must give the same scenarios in the same order.
QList<Scenario> scenarios()
{
    QList<Scenario> list;
    // Rank 1 is the agent's name, which is hidden, and rank 0 the customer's, which is sorted and
    // sized. If a refresh mixed up the two columns headed "name", the wrong one would disappear.
    const QList<ColumnSettings> join = {
        {QStringLiteral("name"), 1, true, 0, Orvane::SortNone, GridSummary::None, {}},
        {QStringLiteral("name"), 0, false, 170, Orvane::SortDescending, GridSummary::Count, {}},
        {QStringLiteral("amount"), 0, false, 0, Orvane::SortNone, GridSummary::Sum, {}},
    };
    list.append({"join, query again", Change::QueryAgain, JoinQuery, JoinQuery, join, join});
    list.append({"join, rows edited, query again", Change::QueryAgainEdited, JoinQuery, JoinQuery, join, join});
    // The same trap with the two "id" columns: the customer's id is hidden, the ticket's id
    // sorted, sized and given a footer.
    const QList<ColumnSettings> star = {
        {QStringLiteral("id"), 1, true, 0, Orvane::SortNone, GridSummary::None, {}},
        {QStringLiteral("id"), 0, false, 150, Orvane::SortDescending, GridSummary::Max, {}},
        {QStringLiteral("name"), 0, false, 0, Orvane::SortNone, GridSummary::Count, {}},
    };
    list.append({"select star, query again", Change::QueryAgain, StarQuery, StarQuery, star, star});
    // The fresh query reads the name by a join and calls it customer, so this one setting finds
    // the lookup column in one grid and the joined column in the other.
    const QList<ColumnSettings> lookup = {
        {QStringLiteral("customer"), 0, false, 0, Orvane::SortAscending, GridSummary::None, {}},
    };
    // The sort has to go by name, not by key. Ticket 1 has customer 8, "Customer 296", and ticket
    // 132 has customer 25, "Customer 025"; ticket 132 therefore comes first although its key is
    // larger.
    list.append({"lookup fetched in batches", Change::LookupInBatches,
                 "SELECT t.id, t.customer, t.amount FROM tickets t ORDER BY t.id",
                 "SELECT t.id, c.name AS customer, t.amount FROM tickets t JOIN customers c ON c.id = t.customer "
                 "ORDER BY t.id",
                 lookup, lookup});
    // Rank 1 is the owner, at column 2 in version 1 and at column 3 in version 2. Agents B and C
    // have 25 tickets each, so the filter leaves 50 rows if it lands on the right column.
    const QList<ColumnSettings> deals = {
        {QStringLiteral("name"), 1, false, 190, Orvane::SortDescending, GridSummary::Count,
         {QStringLiteral("Agent B"), QStringLiteral("Agent C")}},
        {QStringLiteral("name"), 0, true, 0, Orvane::SortNone, GridSummary::None, {}},
    };
    list.append({"layout of version 1", Change::LayoutOfVersion1, DealsV1, DealsV2, deals, deals});
    // From here on the fresh query's WHERE clause stands for the filter, so the fresh settings are
    // empty and widths are not compared.
    const QList<ColumnSettings> statuses = {
        {QStringLiteral("status"), 0, false, 0, Orvane::SortNone, GridSummary::None,
         {QStringLiteral("Open"), QStringLiteral("Waiting")}},
    };
    list.append({"layout filter, then a popup", Change::LayoutThenPopup, TicketsQuery,
                 "SELECT t.id, t.status, t.region, t.amount FROM tickets t "
                 "WHERE t.status IN ('Open', 'Waiting') AND t.region = 'East' ORDER BY t.id",
                 statuses, {}});
    list.append({"dialog condition, then a popup", Change::DialogThenPopup, TicketsQuery,
                 "SELECT t.id, t.status, t.region, t.amount FROM tickets t "
                 "WHERE t.amount > 100 AND t.region = 'North' ORDER BY t.id",
                 {}, {}});
    // The popup's value narrows the OR as a whole. Added to the OR itself, it would let in East
    // tickets that are neither closed nor over 200.
    list.append({"or at the root, then a popup", Change::OrThenPopup, TicketsQuery,
                 "SELECT t.id, t.status, t.region, t.amount FROM tickets t "
                 "WHERE (t.status = 'Closed' OR t.amount > 200) AND t.region = 'East' ORDER BY t.id",
                 {}, {}});
    // The group mixes region with amount, so it is not the region popup's to replace. It stays,
    // and West is required beside it.
    list.append({"mixed group, then a popup", Change::MixedThenPopup, TicketsQuery,
                 "SELECT t.id, t.status, t.region, t.amount FROM tickets t WHERE t.status = 'Open' "
                 "AND (t.region = 'East' OR t.amount > 100) AND t.region = 'West' ORDER BY t.id",
                 {}, {}});
    // The status condition that was switched off must not come back with the new region filter, so
    // the fresh query names the region alone.
    list.append({"switched-off filter, then a popup", Change::SwitchedOffThenPopup, TicketsQuery,
                 "SELECT t.id, t.status, t.region, t.amount FROM tickets t WHERE t.region = 'West' ORDER BY t.id",
                 {}, {}});
    return list;
}

// A value condition on one model column.
GridFilterValueCondition *valueCondition(GridFilter *filter, int column, GridFilterCondition::ValueOperator op,
                                         const QVariant &value)
{
    // Compares the displayed value with a single operand. The condition takes effect after the
    // caller has put it in a group and passed that group to setCondition().
    auto *condition = new GridFilterValueCondition(filter);
    condition->setModelColumn(column);
    condition->setModelRole(Qt::DisplayRole);
    condition->setValueOperator(op);
    condition->addValue(value);
    return condition;
}

} // namespace

// Crosses the seven view kinds with the ten scenarios, which gives 70 rows named like "tree, join,
// query again".
void tst_GridModelRefresh::showsWhatTheQueryShowsAfresh_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("scenario");
    const QList<Scenario> list = scenarios();
    for (Kind kind : AllKinds) {
        for (int i = 0; i < list.size(); ++i)
            QTest::addRow("%s, %s", kindName(kind), list.at(i).name) << int(kind) << i;
    }
}

// Sets a grid up, changes the model or the filter in the way of the scenario, then compares it
// with a grid built from nothing over the fresh query. The refresh scenarios compare after each
// round inside their branch; the others break out of the switch to one comparison at the end.
void tst_GridModelRefresh::showsWhatTheQueryShowsAfresh()
{
    QFETCH(int, kind);
    QFETCH(int, scenario);
    const Scenario s = scenarios().at(scenario);
    const Kind viewKind = Kind(kind);

    std::unique_ptr<QSqlQueryModel> model = m_desk->query(QString::fromLatin1(s.query));
    QVERIFY2(!model->lastError().isValid(), qPrintable(model->lastError().text()));
    // Declared before the host, so the grid is destroyed first and the lookup model outlives the
    // binding that uses it.
    std::unique_ptr<QSqlQueryModel> lookup;
    auto host = std::make_unique<Host>(viewKind, model.get());
    std::unique_ptr<QSqlQueryModel> version2;

    // Once the rows the sort needs are fetched, the focus the grid took by itself is on the first row as
    // the user sees it, not on the row first in the first batch.
    const auto focusOnFirstRow = [&](const QString &when) {
        // The retrying check runs the event loop, so rows that are fetched later than the call
        // that asked for them have time to arrive.
        QTRY_VERIFY2(!host->model()->canFetchMore(QModelIndex()), qPrintable(when));
        // More rows than the first batch are there, so the sort has seen the whole result and the
        // row on top comes from all 300 tickets.
        QVERIFY2(host->view()->getRowCount() > 256, qPrintable(when));
        QCOMPARE(host->view()->focusedRowIndex(), 0);
        // The position alone could be right while the focused row still stands for another model
        // row, so the model indexes are compared as well.
        QVERIFY2(host->view()->focusedRow().modelIndex(0) == host->view()->getRow(0).modelIndex(0), qPrintable(when));
    };

    // A grid of the same settings over the query run afresh shows the same.
    const auto compare = [&](const QString &when) {
        // The query runs anew at each call, so it sees the rows edited since the last one. The
        // lambda holds host by reference and thus follows it when a scenario puts another Host in
        // its place.
        std::unique_ptr<QSqlQueryModel> fresh = m_desk->query(QString::fromLatin1(s.freshQuery));
        QVERIFY2(!fresh->lastError().isValid(), qPrintable(fresh->lastError().text()));
        Host expected(viewKind, fresh.get());
        QVERIFY(apply(expected, s.freshSettings));
        // Both grids fetch their remaining rows first. Otherwise row counts and footers could
        // differ by how far each model happened to have read.
        host->controller()->fetchAllRows();
        expected.controller()->fetchAllRows();
        // Both showings get the fresh settings, so widths are written out for the same columns on
        // both sides.
        const QStringList actual = shown(*host, s.freshSettings);
        const QStringList wanted = shown(expected, s.freshSettings);
        QVERIFY2(actual == wanted, qPrintable(when + firstDifference(actual, wanted)));
        // Two views without columns and rows would agree too, with a single line each, so the
        // wanted showing must be longer than that.
        QVERIFY(wanted.size() > 2);
    };

    switch (s.change) {
    case Change::QueryAgain:
    case Change::QueryAgainEdited:
        // The settings are made once, before the first refresh. Later rounds have to find them
        // still in place.
        QVERIFY(apply(*host, s.settings));
        // Each refresh on its own: a second one must not merely undo the first.
        for (int round = 0; round < 3; ++round) {
            // Rounds 0, 1 and 2 raise the amounts of 75 tickets each by one, so the sum in the
            // footer grows by 75 a round. A footer or cell kept from before the refresh would
            // show.
            if (s.change == Change::QueryAgainEdited)
                QVERIFY(m_desk->exec(QStringLiteral("UPDATE tickets SET amount = amount + 1 WHERE id % 4 = %1").arg(round)));
            // Running the query again resets the model and leaves it with one batch of rows,
            // though the grid had fetched them all.
            model->setQuery(QString::fromLatin1(s.query), m_desk->db);
            focusOnFirstRow(QStringLiteral("after refresh %1").arg(round + 1));
            // A failed check inside a lambda returns from the lambda alone. The test has to ask
            // for the failure and leave by itself.
            if (QTest::currentTestFailed())
                return;
            compare(QStringLiteral("after refresh %1, ").arg(round + 1));
            if (QTest::currentTestFailed())
                return;
        }
        // Each round has been compared already.
        return;
    case Change::LookupInBatches: {
        lookup = m_desk->query(QStringLiteral("SELECT id, name FROM customers ORDER BY id"));
        // The query model hands its rows out in batches: most are not there yet.
        QVERIFY(lookup->canFetchMore());
        // The relation's column 0 holds the key and its column 1 the text to show. Both are
        // described before the relation model is set, so the binding can use the model from its
        // first lookup.
        GridModelDataBinding *binding = host->column(QStringLiteral("customer"))->dataBinding();
        binding->setForeignKey(0, Qt::DisplayRole, Qt::DisplayRole);
        binding->setRoleMapping(Qt::DisplayRole, 1, Qt::DisplayRole);
        binding->setRelationModel(lookup.get());
        // The sort is set after the lookup, so it is the customers' names that it must order.
        QVERIFY(apply(*host, s.settings));
        focusOnFirstRow(QStringLiteral("sorted by the lookup"));
        if (QTest::currentTestFailed())
            return;
        break;
    }
    case Change::LayoutOfVersion1: {
        QVERIFY(apply(*host, s.settings));
        // The layout is taken from the grid over version 1; the next host, over version 2, has no
        // settings but those the layout brings.
        const QByteArray layout = host->saveLayout();
        QVERIFY(!layout.isEmpty());
        version2 = m_desk->query(QString::fromLatin1(DealsV2));
        host = std::make_unique<Host>(viewKind, version2.get());
        QVERIFY(host->loadLayout(layout));
        // Each column of version 1 still exists in version 2, so loading has nothing to report.
        QVERIFY2(host->errors.isEmpty(), qPrintable(host->errors.join(QLatin1Char('\n'))));
        break;
    }
    case Change::LayoutThenPopup: {
        // The filter comes with a layout saved by another grid of the same query.
        std::unique_ptr<QSqlQueryModel> other = m_desk->query(QString::fromLatin1(s.query));
        Host saver(viewKind, other.get());
        QVERIFY(apply(saver, s.settings));
        QVERIFY(host->loadLayout(saver.saveLayout()));
        // Region has no condition yet, so the popup has to add one and keep the status list that
        // came with the layout.
        QVERIFY(pickFilterValues(host->column(QStringLiteral("region")), host->grid.get(), {QStringLiteral("East")}));
        break;
    }
    case Change::DialogThenPopup: {
        // As the custom filter dialog's OK does.
        GridFilter *filter = host->view()->filter();
        auto *root = new GridFilterGroupCondition(filter);
        // The group's default joins its conditions with AND, so the region picked afterwards
        // narrows the amounts over 100.
        root->addCondition(valueCondition(filter, host->modelColumn(QStringLiteral("amount"), 0),
                                          GridFilterCondition::FilterGreater, 100));
        host->view()->hideFilterPanel();
        QVERIFY(filter->setCondition(root, true));
        host->view()->showFilterPanel();
        QVERIFY(pickFilterValues(host->column(QStringLiteral("region")), host->grid.get(), {QStringLiteral("North")}));
        break;
    }
    case Change::OrThenPopup: {
        GridFilter *filter = host->view()->filter();
        auto *root = new GridFilterGroupCondition(filter);
        // Without this the group would join its conditions with AND, as in the other scenarios.
        root->setGroupOperator(GridFilterCondition::FilterOr);
        root->addCondition(valueCondition(filter, host->modelColumn(QStringLiteral("status"), 0),
                                          GridFilterCondition::FilterEqual, QStringLiteral("Closed")));
        root->addCondition(valueCondition(filter, host->modelColumn(QStringLiteral("amount"), 0),
                                          GridFilterCondition::FilterGreater, 200));
        QVERIFY(filter->setCondition(root, true));
        host->view()->showFilterPanel();
        QVERIFY(pickFilterValues(host->column(QStringLiteral("region")), host->grid.get(), {QStringLiteral("East")}));
        // Ticking East again through the popup keeps the OR as it is.
        QVERIFY(pickFilterValues(host->column(QStringLiteral("region")), host->grid.get(), {QStringLiteral("East")}));
        break;
    }
    case Change::MixedThenPopup: {
        GridFilter *filter = host->view()->filter();
        const int region = host->modelColumn(QStringLiteral("region"), 0);
        auto *root = new GridFilterGroupCondition(filter);
        root->addCondition(valueCondition(filter, host->modelColumn(QStringLiteral("status"), 0),
                                          GridFilterCondition::FilterEqual, QStringLiteral("Open")));
        // addGroup() puts the nested group into root and returns it for filling. The whole reads
        // Open AND (East OR over 100).
        GridFilterGroupCondition *either = root->addGroup(GridFilterCondition::FilterOr);
        either->addCondition(valueCondition(filter, region, GridFilterCondition::FilterEqual, QStringLiteral("East")));
        either->addCondition(valueCondition(filter, host->modelColumn(QStringLiteral("amount"), 0),
                                            GridFilterCondition::FilterGreater, 100));
        QVERIFY(filter->setCondition(root, true));
        host->view()->showFilterPanel();
        // Replacing the mixed group would lose the limit on the amount, and West tickets of 100 or
        // less would appear.
        QVERIFY(pickFilterValues(host->column(QStringLiteral("region")), host->grid.get(), {QStringLiteral("West")}));
        break;
    }
    case Change::SwitchedOffThenPopup:
        // Leaves a status condition in the filter, which is then switched off but not removed.
        QVERIFY(pickFilterValues(host->column(QStringLiteral("status")), host->grid.get(), {QStringLiteral("Closed")}));
        // As the filter panel's check box does.
        host->view()->filter()->setActive(false);
        QVERIFY(!host->view()->filter()->isActive());
        QVERIFY(pickFilterValues(host->column(QStringLiteral("region")), host->grid.get(), {QStringLiteral("West")}));
        // Picking a value puts the filter in force again, without a call to setActive().
        QVERIFY(host->view()->filter()->isActive());
        break;
    }

    compare(QString());
}

// --- The pieces -----------------------------------------------------------------------------

void tst_GridModelRefresh::lookupFetchesItsModelAtTheFirstLookup()
{
    std::unique_ptr<QSqlQueryModel> tickets =
        m_desk->query(QStringLiteral("SELECT id, customer FROM tickets ORDER BY id"));
    std::unique_ptr<QSqlQueryModel> customers = m_desk->query(QStringLiteral("SELECT id, name FROM customers ORDER BY id"));
    // Remembered to show below that setting up the lookup does not fetch a further batch.
    const int firstBatch = customers->rowCount();
    QVERIFY(customers->canFetchMore());
    Host host(Kind::Table, tickets.get());
    GridModelDataBinding *binding = host.column(QStringLiteral("customer"))->dataBinding();
    // Key in column 0 of the customers, shown name in column 1.
    binding->setForeignKey(0, Qt::DisplayRole, Qt::DisplayRole);
    binding->setRoleMapping(Qt::DisplayRole, 1, Qt::DisplayRole);
    binding->setRelationModel(customers.get());
    // Setting the lookup reads nothing of it.
    QCOMPARE(customers->rowCount(), firstBatch);

    // Ticket 128's customer is 1 + 896 % 900 = 897, far beyond the first batch.
    QVariant name;
    // Rows count from 0 and the tickets are ordered by id, so row 127 is ticket 128.
    QVERIFY(binding->getValue(host.view()->getRow(127), Qt::DisplayRole, name));
    // 897 * 37 = 33189, and 33189 - 36 * 900 = 789, so the name is "Customer 789".
    QCOMPARE(name.toString(), QStringLiteral("Customer %1").arg((897 * 37) % 900, 3, 10, QLatin1Char('0')));
    // One lookup beyond the first batch has fetched the customers to the end. Stopping at the
    // first batch would have left the name empty or wrong.
    QVERIFY(!customers->canFetchMore());
    QCOMPARE(customers->rowCount(), 900);

    // Shown names are found again after the lookup query ran anew (it hands out one batch again)...
    customers->setQuery(QStringLiteral("SELECT id, name || ' (renamed)' FROM customers ORDER BY id"), m_desk->db);
    // The reset undid the earlier fetching, so the binding must fetch again and must not answer
    // with the names it found before.
    QVERIFY(customers->canFetchMore());
    QVERIFY(binding->getValue(host.view()->getRow(127), Qt::DisplayRole, name));
    QVERIFY2(name.toString().endsWith(QLatin1String(" (renamed)")), qPrintable(name.toString()));
    // ...and a pasted name is found among all the rows too.
    QVariant key;
    // The lookup in the other direction, from the shown text to the key.
    QVERIFY(binding->findRelationKey(QStringLiteral("Customer 001 (renamed)"), key));
    QCOMPARE(key.toInt(), 73); // 73 * 37 = 2701 = 3 * 900 + 1

    // A lookup model that grows on its own: the new rows are found.
    QStandardItemModel growing(0, 2);
    // The key column and role mapping set above stay in force for the new relation model.
    binding->setRelationModel(&growing);
    // With no rows in the relation there is no name; both a refusal and an empty text are accepted
    // as the answer.
    QVERIFY(!binding->getValue(host.view()->getRow(0), Qt::DisplayRole, name) || name.toString().isEmpty());
    // Read from the ticket model itself, so this is the key and not the looked-up name: customer 8
    // for ticket 1.
    const int customer = host.view()->getRow(0).modelIndex(1).data().toInt();
    growing.appendRow({new QStandardItem(QString::number(customer)), new QStandardItem(QStringLiteral("late"))});
    // The row arrived with its key as text; the key is now stored as a number, as in the ticket's
    // column.
    growing.item(0, 0)->setData(customer, Qt::DisplayRole);
    QVERIFY(binding->getValue(host.view()->getRow(0), Qt::DisplayRole, name));
    QCOMPARE(name.toString(), QStringLiteral("late"));
}

namespace {

// Two columns of one header text; a reset may hand out the same columns, or
// with ids, the columns of an id in other places.
class TwinModel : public QAbstractTableModel
{
public:
    // With ids, a column also answers ColumnIdRole, which tells the two "name" columns apart after
    // a move. Without them, header and position are what a view has to go by.
    explicit TwinModel(bool ids) : m_ids(ids) {}
    // Valid parents have no rows, so the tree views see a flat list of four.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 4; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 3; }
    // The text names the field and the row, not the column: field 1 reads "1-0" to "1-3" wherever
    // it stands. A test can thus tell which field a grid column really shows.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const int field = m_order.at(index.column());
        return field == 0 ? QVariant(index.row()) : QVariant(QStringLiteral("%1-%2").arg(field).arg(index.row()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The range check comes before m_order.at(), which must not be called with an index
        // outside the list.
        if (orientation != Qt::Horizontal || section < 0 || section >= 3)
            return QVariant();
        const int field = m_order.at(section);
        // Fields 1 and 2 share the header "name" on purpose.
        if (role == Qt::DisplayRole)
            return field == 0 ? QStringLiteral("id") : QStringLiteral("name");
        if (role == GridModelDataBinding::ColumnIdRole && m_ids)
            return QStringLiteral("field%1").arg(field);
        return QVariant();
    }
    // The order changes between the begin and end calls, so views drop what they read under the
    // old order and read the model anew afterwards.
    void reset(const QList<int> &order)
    {
        beginResetModel();
        m_order = order;
        endResetModel();
    }

private:
    bool m_ids;
    // Entry i is the field shown at column i. With {0, 2, 1}, column 1 shows field 2 and column 2
    // shows field 1.
    QList<int> m_order = {0, 1, 2};
};

} // namespace

// The expected columns are where fields 1 and 2 stand in the order: for {1, 0, 2}, field 1 is at 0
// and field 2 at 2. Moves are tested with ids, because two columns of the same header and no id
// cannot be told apart once they swap.
void tst_GridModelRefresh::resetKeepsEachBindingOnItsColumn_data()
{
    QTest::addColumn<bool>("ids");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("wideColumn"); // where the wide, sorted field is afterwards
    QTest::addColumn<int>("hiddenColumn");
    QTest::newRow("same columns") << false << QList<int>{0, 1, 2} << 1 << 2;
    QTest::newRow("same columns, with ids") << true << QList<int>{0, 1, 2} << 1 << 2;
    QTest::newRow("swapped, with ids") << true << QList<int>{0, 2, 1} << 2 << 1;
    QTest::newRow("moved, with ids") << true << QList<int>{1, 0, 2} << 0 << 2;
}

void tst_GridModelRefresh::resetKeepsEachBindingOnItsColumn()
{
    QFETCH(bool, ids);
    QFETCH(QList<int>, order);
    QFETCH(int, wideColumn);
    QFETCH(int, hiddenColumn);
    for (Kind kind : AllKinds) {
        TwinModel model(ids);
        Host host(kind, &model);
        // The same column objects are read again after each reset, so a view that made its columns
        // anew would fail this test.
        GridColumn *wide = qobject_cast<GridColumn *>(host.view()->getColumnByModelColumn(1));
        GridColumn *hidden = qobject_cast<GridColumn *>(host.view()->getColumnByModelColumn(2));
        wide->setWidth(170);
        host.view()->setColumnSortOrder(wide, Orvane::SortDescending, false, false);
        host.controller()->summary()->setFooterSetting(wide->dataBinding(), Qt::DisplayRole, GridSummary::Max);
        hidden->setVisible(false);
        // Read back instead of taken as 170, so a width the view has adjusted is compared with
        // itself.
        const int width = wide->width();
        for (int round = 0; round < 2; ++round) {
            // The second round puts the columns back, so a binding has to follow its field there
            // and back again.
            model.reset(round == 0 ? order : QList<int>{0, 1, 2});
            const int wideNow = round == 0 ? wideColumn : 1;
            const int hiddenNow = round == 0 ? hiddenColumn : 2;
            QVERIFY2(wide->dataBinding() && wide->dataBinding()->column() == wideNow, kindName(kind));
            QVERIFY2(hidden->dataBinding() && hidden->dataBinding()->column() == hiddenNow, kindName(kind));
            QCOMPARE(wide->width(), width);
            QVERIFY(!hidden->isVisible());
            QCOMPARE(int(host.view()->getColumnSortOrder(wide)), int(Orvane::SortDescending));
            // Sorted descending, the last model row comes first. The "1-" shows that the sorted
            // column is still field 1.
            QCOMPARE(host.view()->getRow(0).modelIndex(wideNow).data().toString(), QStringLiteral("1-3"));
            // The largest of "1-0" to "1-3"; a footer bound to the other field would begin with
            // "2-".
            QCOMPARE(GridSummary::displayValue(host.controller()->summary()->getFooterSummaryValue(wide->dataBinding()))
                         .toString(),
                     QStringLiteral("1-3"));
        }
    }
}

void tst_GridModelRefresh::layoutMatchesSameNamedColumnsByOccurrence()
{
    // Version 1 writes its two "name" columns with their model columns 1 and 2; version 2 has them at 2 and 3.
    std::unique_ptr<QSqlQueryModel> v1 = m_desk->query(QString::fromLatin1(DealsV1));
    Host first(Kind::Table, v1.get());
    // The owner is the agent's name, the second of the two. It gets the width, the grouping and
    // both summaries, so the company shows at once if it receives something by mistake.
    GridColumn *owner = first.column(QStringLiteral("name"), 1);
    owner->setWidth(210);
    first.view()->setColumnGroupIndex(owner, 0, false, false);
    first.controller()->summary()->setGroupSetting(owner->dataBinding(), first.column(QStringLiteral("amount"))->dataBinding(),
                                                   Qt::DisplayRole, GridSummary::Sum);
    first.controller()->summary()->setFooterSetting(owner->dataBinding(), Qt::DisplayRole, GridSummary::Max);
    const QByteArray layout = first.saveLayout();
    // The owner is saved under model column 2, which is the company's place in version 2. This
    // makes sure that the layout really holds the misleading number before it is loaded.
    QVERIFY(layout.contains("id=\"2\""));

    std::unique_ptr<QSqlQueryModel> v2 = m_desk->query(QString::fromLatin1(DealsV2));
    Host second(Kind::Table, v2.get());
    QVERIFY(second.loadLayout(layout));
    GridColumn *ownerNow = second.column(QStringLiteral("name"), 1);
    GridColumn *company = second.column(QStringLiteral("name"), 0);
    // Country has moved the owner from 2 to 3, and the settings have gone with it.
    QCOMPARE(ownerNow->dataBinding()->column(), 3);
    QCOMPARE(ownerNow->width(), 210);
    QVERIFY(company->width() != 210);
    QCOMPARE(ownerNow->groupIndex(), 0);
    QCOMPARE(company->groupIndex(), -1);
    QVERIFY(second.controller()->summary()->groupSettingsCount(ownerNow->dataBinding()) == 1);
    // The largest agent name. All twelve agents have tickets, so it is "Agent L"; the company's
    // column would give a customer.
    QCOMPARE(GridSummary::displayValue(second.controller()->summary()->getFooterSummaryValue(ownerNow->dataBinding())),
             QVariant(QStringLiteral("Agent L")));
    QVERIFY(second.errors.isEmpty());
}

void tst_GridModelRefresh::missingBandsAreSkippedAndReported_data()
{
    // From and to are pieces of layout text. Each replacement changes one band number to one that
    // the target view does not have, and reported is the number the error must name.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("reported");
    QTest::newRow("band the view lacks") << QByteArray("<Orvane:Band id=\"2\"") << QByteArray("<Orvane:Band id=\"7\"")
                                         << QStringLiteral("7");
    QTest::newRow("parent band the view lacks") << QByteArray("id=\"2\" bid=\"1\"") << QByteArray("id=\"2\" bid=\"9\"")
                                                << QStringLiteral("9");
    QTest::newRow("column in a band the view lacks") << QByteArray("<Orvane:BandedData bid=\"2\"")
                                                     << QByteArray("<Orvane:BandedData bid=\"5\"") << QStringLiteral("5");
}

void tst_GridModelRefresh::missingBandsAreSkippedAndReported()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, reported);
    for (Kind kind : {Kind::Banded, Kind::BandedVertical, Kind::BandedTree}) {
        std::unique_ptr<QSqlQueryModel> model = m_desk->query(QString::fromLatin1(TicketsQuery));
        Host source(kind, model.get());
        // In these views B1 and B2 become bands 1 and 2. B2 goes into B1 and amount into B2, which
        // writes the three band numbers that the data rows replace.
        auto *banded = static_cast<GridBandedTableView *>(source.view());
        banded->addBand(QStringLiteral("B1"));
        banded->addBand(QStringLiteral("B2"));
        banded->getBand(2)->setBandIndex(1);
        qobject_cast<GridBandedTableColumn *>(source.column(QStringLiteral("amount")))->setBandIndex(2);
        // The filter, the hidden column and the sort have nothing to do with bands. They show
        // whether the rest of the layout survives the missing one.
        QVERIFY(apply(source, {{QStringLiteral("status"), 0, false, 0, Orvane::SortNone, GridSummary::None,
                                {QStringLiteral("Open")}}}));
        source.column(QStringLiteral("region"))->setVisible(false);
        source.view()->setColumnSortOrder(source.column(QStringLiteral("amount")), Orvane::SortDescending, false, false);
        QByteArray layout = source.saveLayout();
        // replace() does nothing when the text is not found, so a changed layout format is caught
        // here instead of testing an intact layout.
        QVERIFY2(layout.contains(from), layout.constData());
        layout.replace(from, to);

        Host target(kind, model.get());
        auto *view = static_cast<GridBandedTableView *>(target.view());
        // The target has B1 and B2 side by side, so band 2 exists here even when the layout's
        // entry for it was renumbered.
        view->addBand(QStringLiteral("B1"));
        view->addBand(QStringLiteral("B2"));
        auto *amount = qobject_cast<GridBandedTableColumn *>(target.column(QStringLiteral("amount")));
        const int bandBefore = amount->bandIndex();
        QVERIFY(target.loadLayout(layout));
        // Everything else of the layout is in place.
        QVERIFY(target.view()->filter()->isActive());
        // A third of the 300 tickets is Open. The number also shows that the filter saw rows
        // beyond the first batch.
        QCOMPARE(target.view()->getRowCount(), 100);
        QVERIFY(!target.column(QStringLiteral("region"))->isVisible());
        QCOMPARE(int(target.view()->getColumnSortOrder(amount)), int(Orvane::SortDescending));
        // When the column's own band is the missing one, the column stays where it was. In the
        // other two cases its reference to band 2 is intact, and it moves there.
        if (to.contains("BandedData"))
            QCOMPARE(amount->bandIndex(), bandBefore);
        else
            QCOMPARE(amount->bandIndex(), 2);
        // A missing band gives one report, which ends in its number, and does not make
        // loadLayout() fail.
        QCOMPARE(target.errors.size(), 1);
        QVERIFY2(target.errors.constFirst().endsWith(QStringLiteral(": ") + reported),
                 qPrintable(target.errors.constFirst()));
    }
}

void tst_GridModelRefresh::popupReplacesOnlyItsColumnsCondition_data()
{
    QTest::addColumn<int>("kind");
    for (Kind kind : AllKinds)
        QTest::addRow("%s", kindName(kind)) << int(kind);
}

// Follows one filter through three popup uses: the region is exchanged, a status is added, then
// the status is taken away. The amount condition has no popup use of its own and has to last
// throughout.
void tst_GridModelRefresh::popupReplacesOnlyItsColumnsCondition()
{
    QFETCH(int, kind);
    std::unique_ptr<QSqlQueryModel> model = m_desk->query(QString::fromLatin1(TicketsQuery));
    Host host(Kind(kind), model.get());
    GridFilter *filter = host.view()->filter();
    const int region = host.modelColumn(QStringLiteral("region"), 0);
    const int amount = host.modelColumn(QStringLiteral("amount"), 0);
    auto *root = new GridFilterGroupCondition(filter);
    root->addCondition(valueCondition(filter, amount, GridFilterCondition::FilterGreater, 100));
    auto *regions = valueCondition(filter, region, GridFilterCondition::FilterEqual, QStringLiteral("East"));
    root->addCondition(regions);
    QVERIFY(filter->setCondition(root, true));
    host.view()->showFilterPanel();

    // The region's popup lists the regions of the rows over 100, East ticked.
    GridColumn *regionColumn = host.column(QStringLiteral("region"));
    regionColumn->showFilterPopup(host.grid->mapToGlobal(QPoint(100, 40)));
    auto *popup = qobject_cast<GridColumnFilterPopup *>(regionColumn->filterPopup());
    QVERIFY(popup);
    QVERIFY(popup->isValueChecked(QStringLiteral("East")));
    QVERIFY(!popup->isValueChecked(QStringLiteral("West")));
    // Changes in the popup are made by unticking one value and ticking another, and go to the
    // filter with okClick().
    QVERIFY(popup->setValueChecked(QStringLiteral("East"), false));
    QVERIFY(popup->setValueChecked(QStringLiteral("West"), true));
    popup->okClick();
    // Amount > 100 and Region = West; a status ticked in its popup joins them.
    QVERIFY(pickFilterValues(host.column(QStringLiteral("status")), host.grid.get(), {QStringLiteral("Open")}));
    QVERIFY(filter->isActive());
    std::unique_ptr<QSqlQueryModel> fresh = m_desk->query(QStringLiteral(
        "SELECT t.id, t.status, t.region, t.amount FROM tickets t WHERE t.amount > 100 AND t.region = 'West' "
        "AND t.status = 'Open' ORDER BY t.id"));
    Host expected(Kind(kind), fresh.get());
    // No settings are passed, so widths are left out: the fresh grid never went through these
    // filters.
    QCOMPARE(shown(host), shown(expected));
    // Amount, region and status. A count of four would mean that West had been added beside East
    // instead of replacing it.
    QCOMPARE(filter->condition()->count(), 3);

    // Nothing ticked in the status popup takes its condition away and leaves the others.
    QVERIFY(pickFilterValues(host.column(QStringLiteral("status")), host.grid.get(), {}, {QStringLiteral("Open")}));
    QVERIFY(filter->isActive());
    QCOMPARE(filter->condition()->count(), 2);
}

// The list is written as an OR of single equal conditions, not as one condition with two values as
// apply() writes it. The popup must read both forms, and must leave out the amount condition next
// to it.
void tst_GridModelRefresh::popupTicksThePlainListInForce()
{
    // However the list came (a layout, the custom filter dialog, the program), its values show ticked.
    std::unique_ptr<QSqlQueryModel> model = m_desk->query(QString::fromLatin1(TicketsQuery));
    Host host(Kind::Table, model.get());
    GridFilter *filter = host.view()->filter();
    const int status = host.modelColumn(QStringLiteral("status"), 0);
    auto *root = new GridFilterGroupCondition(filter);
    auto *either = root->addGroup(GridFilterCondition::FilterOr);
    either->addCondition(valueCondition(filter, status, GridFilterCondition::FilterEqual, QStringLiteral("Open")));
    either->addCondition(valueCondition(filter, status, GridFilterCondition::FilterEqual, QStringLiteral("Waiting")));
    root->addCondition(valueCondition(filter, host.modelColumn(QStringLiteral("amount"), 0),
                                      GridFilterCondition::FilterLess, 200));
    QVERIFY(filter->setCondition(root, true));
    host.view()->showFilterPanel();
    GridColumn *column = host.column(QStringLiteral("status"));
    column->showFilterPopup(host.grid->mapToGlobal(QPoint(100, 40)));
    auto *popup = qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
    QVERIFY(popup);
    QVERIFY(popup->isValueChecked(QStringLiteral("Open")));
    QVERIFY(popup->isValueChecked(QStringLiteral("Waiting")));
    QVERIFY(!popup->isValueChecked(QStringLiteral("Closed")));
    QVERIFY(popup->okButton()->isEnabled());
    // Cancel closes the popup and leaves the filter as the program set it.
    popup->cancelClick();

    // A condition on the column that is no list ticks nothing.
    auto *other = new GridFilterGroupCondition(filter);
    // "Not Open" would let Waiting and Closed through, but it is no choice of values, so the popup
    // must not turn it into ticks.
    other->addCondition(valueCondition(filter, status, GridFilterCondition::FilterNotEqual, QStringLiteral("Open")));
    QVERIFY(filter->setCondition(other, true));
    column->showFilterPopup(host.grid->mapToGlobal(QPoint(100, 40)));
    popup = qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
    QVERIFY(popup);
    QVERIFY(!popup->isValueChecked(QStringLiteral("Open")));
    QVERIFY(!popup->isValueChecked(QStringLiteral("Waiting")));
    popup->cancelClick();
}

void tst_GridModelRefresh::popupThroughASwitchedOffFilter_data()
{
    QTest::addColumn<bool>("byCheckBox");
    QTest::newRow("the panel's check box") << true;
    QTest::newRow("the panel hidden") << false;
}

// Switches a region filter off in one of two ways, then picks a status. The result must depend on
// the status alone, whichever way was used.
void tst_GridModelRefresh::popupThroughASwitchedOffFilter()
{
    QFETCH(bool, byCheckBox);
    std::unique_ptr<QSqlQueryModel> model = m_desk->query(QString::fromLatin1(TicketsQuery));
    Host host(Kind::Table, model.get());
    GridColumn *status = host.column(QStringLiteral("status"));
    GridColumn *region = host.column(QStringLiteral("region"));
    QVERIFY(pickFilterValues(region, host.grid.get(), {QStringLiteral("North")}));
    GridFilter *filter = host.view()->filter();
    // Counted after the region was picked, so the last of these entries is the North condition.
    const int entries = filter->history()->count();
    if (byCheckBox)
        filter->setActive(false);
    else
        host.view()->hideFilterPanel();
    QVERIFY(!filter->isActive());

    // Every status is listed, nothing ticked: the switched-off filter holds nothing back.
    status->showFilterPopup(host.grid->mapToGlobal(QPoint(100, 40)));
    auto *popup = qobject_cast<GridColumnFilterPopup *>(status->filterPopup());
    QVERIFY(popup);
    // The values come in text order, not in the order of the tickets, where Waiting is met first.
    QCOMPARE(popup->visibleValues(), QList<QVariant>({QStringLiteral("Closed"), QStringLiteral("Open"),
                                                      QStringLiteral("Waiting")}));
    popup->cancelClick();
    region->showFilterPopup(host.grid->mapToGlobal(QPoint(100, 40)));
    popup = qobject_cast<GridColumnFilterPopup *>(region->filterPopup());
    QVERIFY(popup);
    QVERIFY(!popup->isValueChecked(QStringLiteral("North")));
    popup->cancelClick();

    QVERIFY(pickFilterValues(status, host.grid.get(), {QStringLiteral("Closed")}));
    QVERIFY(filter->isActive());
    // One condition, the status: the region has not been carried over from the filter that was
    // off.
    QCOMPARE(filter->condition()->count(), 1);
    std::unique_ptr<QSqlQueryModel> fresh = m_desk->query(QStringLiteral(
        "SELECT t.id, t.status, t.region, t.amount FROM tickets t WHERE t.status = 'Closed' ORDER BY t.id"));
    Host expected(Kind::Table, fresh.get());
    QCOMPARE(shown(host), shown(expected));
    // The switched-off conditions stay in the history, the new filter after them.
    QCOMPARE(filter->history()->count(), entries + 1);
    // Entries count from 0, so entries - 1 is the last one from before the switch-off, and the new
    // status filter follows it.
    QVERIFY(filter->history()->getCondition(entries - 1)->createPresentation().contains(QLatin1String("North")));
}

void tst_GridModelRefresh::expandToLevelStartsAtTheViewsRoot_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("tree") << int(Kind::Tree);
    QTest::newRow("banded tree") << int(Kind::BandedTree);
}

// The view's root lies two levels below the model's. Levels counted from the model's root would be
// used up by top and shown, and folders a and b would stay closed.
void tst_GridModelRefresh::expandToLevelStartsAtTheViewsRoot()
{
    QFETCH(int, kind);
    // A folder tree shown from one of its folders: top / shown / a, b / leaves.
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("name")});
    auto *top = new QStandardItem(QStringLiteral("top"));
    auto *shownFolder = new QStandardItem(QStringLiteral("shown"));
    model.appendRow(top);
    top->appendRow(shownFolder);
    for (const char *name : {"a", "b"}) {
        auto *folder = new QStandardItem(QString::fromLatin1(name));
        shownFolder->appendRow(folder);
        folder->appendRow(new QStandardItem(QString::fromLatin1(name) + QStringLiteral("1")));
        folder->appendRow(new QStandardItem(QString::fromLatin1(name) + QStringLiteral("2")));
    }
    std::unique_ptr<GridBase> grid = makeGrid(Kind(kind));
    // The second argument makes the shown folder the view's root, so its children are the first
    // level the user sees.
    grid->rootView()->setModel(&model, shownFolder->index());
    QCOMPARE(shownTexts(grid->rootView()), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    // The plain and the banded tree view are different classes, each with its own expandToLevel(),
    // so the cast picks the one that fits the kind.
    if (auto *tree = qobject_cast<GridTreeView *>(grid->rootView()))
        tree->expandToLevel(2);
    else
        qobject_cast<GridBandedTreeView *>(grid->rootView())->expandToLevel(2);
    QCOMPARE(shownTexts(grid->rootView()), QStringList({QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("a2"),
                                                        QStringLiteral("b"), QStringLiteral("b1"), QStringLiteral("b2")}));
}

// Each row supplies 20 values of one type, repeating with a short period. Some reach below zero,
// as qint8 does with -2 to 1, and uchar runs from 200 to 203, beyond what a signed char holds.
void tst_GridModelRefresh::smallIntegerAndEnumFiltersCompareAsSaved_data()
{
    QTest::addColumn<QVariantList>("values");
    const auto list = [](auto make) {
        QVariantList values;
        for (int r = 0; r < 20; ++r)
            values << make(r);
        return values;
    };
    QTest::newRow("Qt::CheckState") << list([](int r) { return QVariant::fromValue(Qt::CheckState(r % 3)); });
    QTest::newRow("qint8") << list([](int r) { return QVariant::fromValue(qint8(r % 4 - 2)); });
    QTest::newRow("signed char") << list([](int r) { return QVariant::fromValue<signed char>(char(r % 4)); });
    QTest::newRow("uchar") << list([](int r) { return QVariant::fromValue(uchar(200 + r % 4)); });
    QTest::newRow("char") << list([](int r) { return QVariant::fromValue(char('a' + r % 4)); });
    QTest::newRow("short") << list([](int r) { return QVariant::fromValue(short(r % 4 - 2)); });
    QTest::newRow("ushort") << list([](int r) { return QVariant::fromValue(ushort(r % 4)); });
    QTest::newRow("Qt::Orientation") << list([](int r) { return QVariant::fromValue(Qt::Orientation(1 + r % 2)); });
}

// A filter value goes through the layout as text and comes back. The loaded value must then
// compare with the model's small integers and enums just as the original did, in a table, a card
// and a tree view.
void tst_GridModelRefresh::smallIntegerAndEnumFiltersCompareAsSaved()
{
    QFETCH(QVariantList, values);
    QStandardItemModel model(20, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("row"), QStringLiteral("Status")});
    for (int r = 0; r < 20; ++r) {
        model.setData(model.index(r, 0), r);
        model.setData(model.index(r, 1), values.at(r), Qt::DisplayRole);
    }
    // Counts the rows equal to the one filtered for, by QVariant's own comparison. For
    // Qt::CheckState it is rows 2, 5, 8, 11, 14 and 17, so 6; for the types that repeat after four
    // rows it is 5.
    int expected = 0;
    for (const QVariant &v : std::as_const(values))
        expected += v == values.at(2) ? 1 : 0;
    struct Case
    {
        GridFilterCondition::ValueOperator op;
        int rows; // -1: as many as the grid that saved the filter shows
    };
    for (const Case &c : {Case{GridFilterCondition::FilterEqual, expected},
                          Case{GridFilterCondition::FilterNotEqual, 20 - expected},
                          Case{GridFilterCondition::FilterGreaterEqual, -1}}) {
        for (Kind kind : {Kind::Table, Kind::Card, Kind::Tree}) {
            Host saver(kind, &model);
            GridFilter *filter = saver.view()->filter();
            auto *root = new GridFilterGroupCondition(filter);
            root->addCondition(valueCondition(filter, 1, c.op, values.at(2)));
            QVERIFY(filter->setCondition(root, true));
            saver.view()->showFilterPanel();
            if (c.rows >= 0)
                QCOMPARE(saver.view()->getRowCount(), c.rows);
            // Two empty grids would agree below without showing anything, so the saved filter has
            // to leave some rows.
            QVERIFY(saver.view()->getRowCount() > 0);
            Host loader(kind, &model);
            QVERIFY(loader.loadLayout(saver.saveLayout()));
            QVERIFY(loader.view()->filter()->isActive());
            // The same texts in the same order, not just as many rows: a value misread on loading
            // could select a different set of equal size.
            QCOMPARE(shownTexts(loader.view()), shownTexts(saver.view()));
        }
    }
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included here,
// after the definition.
QTEST_MAIN(tst_GridModelRefresh)
#include "tst_gridmodelrefresh.moc"
