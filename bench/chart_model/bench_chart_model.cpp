// A series bound to a model while the model's rows come and go, over a log
// of readings in SQLite as a log analyser keeps it: timestamps held as text
// ("2024-03-09 12:00:00", as SQLite writes them), a value, a level that
// alternates from row to row, and a host that changes every 1/16 of the log.
//  - A line series bound to the log's query at 200,000 and 800,000 rows, its
//    argument the timestamp on a date-time scale (or the row's number):
//    setModel and the event loop until the series holds a point per row,
//    nothing painted, against one read of the two bound columns of the same
//    query (every row fetched, each cell asked for once). Goal: within 3x
//    at each size, and at most 5x as long at four times the rows.
//  - A line series over a QSortFilterProxyModel of the log, a filter keeping
//    one host's rows applied and changed to the other host, against the
//    same changes with nothing bound to the proxy. Goal: within 2x at each
//    size, and at most 5x as long at four times the rows. The filter
//    cleared is printed against the proxy alone, which shows every row
//    without reading a cell, and against one read of the bound cells of the
//    rows it shows again, which the series must read (goal: within 3x, as
//    for the binding).
//  - The same with a filter keeping every other row, at 200,000 rows: the
//    proxy removes and inserts the rows one at a time, each costing it a
//    pass over its own mapping, so that this change grows with the square
//    of the rows for the proxy alone; the goal is the ratio, within 2x.
//  - Half the rows of a model removed, then inserted again, directly, at n
//    and 4n rows: the growth at four times the rows (goal: at most 5x), with
//    the model alone printed as the peer.
#include "orvanebench.h"

#include "chart.h"
#include "chartlineseries2d.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtTest/QtTest>

#include <array>
#include <memory>
#include <vector>

using namespace OrvaneBench;

namespace {

const QLatin1String connectionName("bench_chart_model");

// Rows of (x, y, "even"/"odd").
std::unique_ptr<QStandardItemModel> rowsModel(int n)
{
    auto model = std::make_unique<QStandardItemModel>(n, 3);
    for (int r = 0; r < n; ++r) {
        model->setData(model->index(r, 0), r);
        model->setData(model->index(r, 1), (r * 37) % 1009);
        model->setData(model->index(r, 2), r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    }
    return model;
}

// The log of n readings a minute apart: (stamp, value, level, host, id).
void fillLog(int n)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName);
    QSqlQuery q(db);
    const QString insert = QStringLiteral(
            "INSERT INTO log WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "SELECT datetime(1700000000 + i * 60, 'unixepoch'), (i * 37) % 1009 + 0.5, "
            "CASE i % 2 WHEN 0 THEN 'info' ELSE 'warning' END, "
            "CASE (i / %2) % 2 WHEN 0 THEN 'alpha' ELSE 'beta' END, i FROM n");
    if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS log"))
        || !q.exec(QStringLiteral("CREATE TABLE log (stamp TEXT, value REAL, level TEXT, host TEXT, id INTEGER PRIMARY KEY)"))
        || !q.exec(insert.arg(n - 1).arg(qMax(1, n / 16))))
        qFatal("cannot fill the log: %s", qPrintable(q.lastError().text()));
}

enum Argument { Timestamps, Numbers };

// A query over the log, its first batch fetched as a view would show it:
// the argument and the value the chart binds, or with the level and the
// host too for a filter.
std::unique_ptr<QSqlQueryModel> logQuery(Argument argument, bool whole = false)
{
    auto model = std::make_unique<QSqlQueryModel>();
    model->setQuery(QStringLiteral("SELECT %1, value%2 FROM log ORDER BY id")
                            .arg(argument == Timestamps ? QLatin1String("stamp") : QLatin1String("id"),
                                 whole ? QLatin1String(", level, host") : QLatin1String()),
                    QSqlDatabase::database(connectionName));
    if (model->lastError().isValid())
        qFatal("cannot query the log: %s", qPrintable(model->lastError().text()));
    return model;
}

ChartLineSeries2D *lineSeries(Chart &chart, Argument argument)
{
    auto *series = new ChartLineSeries2D;
    series->setXScaleType(argument == Timestamps ? ChartSeries2D::ScaleDateTime : ChartSeries2D::ScaleNumerical);
    chart.appendSeries(series);
    return series;
}

double expectedArgument(const QVariant &cell, Argument argument)
{
    if (argument == Numbers)
        return cell.toDouble();
    QString iso = cell.toString();
    iso[10] = QLatin1Char('T');
    return double(QDateTime::fromString(iso, Qt::ISODate).toMSecsSinceEpoch());
}

// The series must show the model's rows, whatever the timing says.
void checkBound(const ChartLineSeries2D *series, const QAbstractItemModel *model, Argument argument)
{
    const int rows = model->rowCount();
    if (series->count() != rows)
        qFatal("the bound series holds %d points for %d rows", series->count(), rows);
    for (int r : { 0, rows / 3, rows / 2 + 1, rows - 1 }) {
        if (r < 0 || r >= rows)
            continue;
        const ChartDataPoint *p = series->at(r);
        if (p->valueX() != expectedArgument(model->index(r, 0).data(), argument)
            || p->valueY() != model->index(r, 1).data().toDouble())
            qFatal("point %d of the bound series is not its row's", r);
    }
}

// A filter proxy over the log's query, optionally feeding a line series in
// a chart.
struct FilterSetup
{
    std::unique_ptr<QSqlQueryModel> source;
    std::unique_ptr<QSortFilterProxyModel> proxy;
    std::unique_ptr<Chart> chart;
    ChartLineSeries2D *series = nullptr;

    void make(bool bound, int filterColumn)
    {
        chart.reset();
        series = nullptr;
        proxy.reset();
        source = logQuery(Timestamps, true);
        proxy = std::make_unique<QSortFilterProxyModel>();
        proxy->setFilterKeyColumn(filterColumn);
        proxy->setSourceModel(source.get());
        while (proxy->canFetchMore(QModelIndex()))
            proxy->fetchMore(QModelIndex());
        if (bound) {
            chart = std::make_unique<Chart>();
            series = lineSeries(*chart, Timestamps);
            series->setModel(proxy.get());
            check();
        }
    }
    void check() const
    {
        if (series)
            checkBound(series, proxy.get(), Timestamps);
    }
};

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The changes of a filter in turn, each timed samples times, alone and
// bound, in turns so that both meet the same load: medians as
// [change][alone, bound]; kept[change] is the number of rows each leaves.
void timeFilter(int column, const QStringList &changes, const QList<int> &kept, int samples,
                std::vector<std::array<double, 2>> &ns)
{
    FilterSetup setups[2];
    setups[0].make(false, column);
    setups[1].make(true, column);
    std::vector<std::vector<double>> times[2];
    for (auto &t : times)
        t.resize(size_t(changes.size()));
    for (int s = 0; s < samples; ++s) {
        for (int c = 0; c < changes.size(); ++c) {
            for (int bound = 0; bound < 2; ++bound) {
                FilterSetup &setup = setups[bound];
                QElapsedTimer timer;
                timer.start();
                setup.proxy->setFilterFixedString(changes.at(c));
                times[bound][size_t(c)].push_back(double(timer.nsecsElapsed()));
                if (setup.proxy->rowCount() != kept.at(c))
                    qFatal("the filter shows %d rows, not %d", setup.proxy->rowCount(), kept.at(c));
                setup.check();
            }
        }
    }
    ns.assign(size_t(changes.size()), {});
    for (int c = 0; c < changes.size(); ++c) {
        for (int bound = 0; bound < 2; ++bound)
            ns[size_t(c)][size_t(bound)] = median(times[bound][size_t(c)]);
    }
}

QString rowsText(int rows)
{
    return QLocale::c().toString(rows);
}

} // namespace

class bench_ChartModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void bindQuery_data();
    void bindQuery();
    void filterHost();
    void filterEveryOtherRow();
    void removeInsertHalf();
};

void bench_ChartModel::initTestCase()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}

void bench_ChartModel::cleanupTestCase()
{
    QSqlDatabase::database(connectionName).close();
    QSqlDatabase::removeDatabase(connectionName);
}

void bench_ChartModel::bindQuery_data()
{
    QTest::addColumn<int>("argument");
    QTest::newRow("timestamps as text on a date-time scale") << int(Timestamps);
    QTest::newRow("numbers") << int(Numbers);
}

void bench_ChartModel::bindQuery()
{
    QFETCH(int, argument);
    const auto kind = Argument(argument);
    const int sizes[] = { 200000, 800000 };
    double bindNs[2] = {};
    double readNs[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int rows = sizes[k];
        fillLog(rows);
        // The peer: every row fetched and the two bound cells of each read.
        // Taken in turns with the binding, so that both meet the same load.
        std::vector<double> reads, binds;
        std::unique_ptr<QSqlQueryModel> model;
        std::unique_ptr<Chart> chart;
        ChartLineSeries2D *series = nullptr;
        for (int s = 0; s < 5; ++s) {
            model = logQuery(kind);
            qint64 cellsRead = 0;
            QElapsedTimer timer;
            timer.start();
            while (model->canFetchMore(QModelIndex()))
                model->fetchMore(QModelIndex());
            const int n = model->rowCount();
            for (int r = 0; r < n; ++r) {
                cellsRead += model->data(model->index(r, 0)).isValid();
                cellsRead += model->data(model->index(r, 1)).isValid();
            }
            reads.push_back(double(timer.nsecsElapsed()));
            QCOMPARE(cellsRead, 2 * qint64(rows));

            chart.reset();
            model = logQuery(kind);
            chart = std::make_unique<Chart>();
            series = lineSeries(*chart, kind);
            timer.start();
            series->setModel(model.get());
            while (model->canFetchMore(QModelIndex()) || series->count() != model->rowCount())
                QCoreApplication::processEvents();
            binds.push_back(double(timer.nsecsElapsed()));
        }
        readNs[k] = median(reads);
        bindNs[k] = median(binds);
        QCOMPARE(model->rowCount(), rows);
        checkBound(series, model.get(), kind);
        report(QStringLiteral("line series bound to an SQLite query, %1 rows").arg(rowsText(rows)), bindNs[k],
               QStringLiteral("one read of the bound columns"), readNs[k], QStringLiteral("<= 3"));
    }
    // The query's own read grows faster than its rows here (Qt's row cache
    // and the memory it takes): the bind's growth beyond the read's is ours.
    QTextStream(stdout) << "RESULT growth from 200,000 to 800,000 rows: bind "
                        << QString::number(bindNs[1] / bindNs[0], 'f', 2) << "x (goal <= 5x), read alone "
                        << QString::number(readNs[1] / readNs[0], 'f', 2) << "x, bind beyond the read "
                        << QString::number((bindNs[1] / bindNs[0]) / (readNs[1] / readNs[0]), 'f', 2) << 'x'
                        << Qt::endl;
}

void bench_ChartModel::filterHost()
{
    const int sizes[] = { 200000, 800000 };
    const QStringList changes = { QStringLiteral("alpha"), QStringLiteral("beta"), QString() };
    const QStringList names = { QStringLiteral("applied"), QStringLiteral("changed to the other host"),
                                QStringLiteral("cleared") };
    std::vector<std::array<double, 2>> ns[2];
    double readBack[2] = {};
    for (int k = 0; k < 2; ++k) {
        const int rows = sizes[k];
        fillLog(rows);
        timeFilter(3, changes, { rows / 2, rows / 2, rows }, 5, ns[k]);
        for (int c = 0; c < 2; ++c) {
            report(QStringLiteral("filter keeping one host %1, bound line series, %2 rows")
                           .arg(names.at(c), rowsText(rows)),
                   ns[k][size_t(c)][1], QStringLiteral("QSortFilterProxyModel alone"), ns[k][size_t(c)][0],
                   QStringLiteral("<= 2"));
        }
        // Cleared, the proxy shows every row without reading a cell, and
        // the series reads the half that comes back: measured against one
        // read of their bound cells too.
        FilterSetup setup;
        setup.make(false, 3);
        const int run = qMax(1, rows / 16);
        qint64 cellsRead = 0;
        readBack[k] = nsOnce([&] {
            for (int r = 0; r < rows; ++r) {
                if ((r / run) % 2 == 0) {
                    cellsRead += setup.proxy->index(r, 0).data().isValid();
                    cellsRead += setup.proxy->index(r, 1).data().isValid();
                }
            }
        });
        QCOMPARE(cellsRead, 3 * qint64(rows));
        report(QStringLiteral("filter keeping one host cleared, bound line series, %1 rows").arg(rowsText(rows)),
               ns[k][2][1], QStringLiteral("QSortFilterProxyModel alone"), ns[k][2][0],
               QStringLiteral("none: the proxy reads no cell"));
        report(QStringLiteral("filter keeping one host cleared, bound line series, %1 rows").arg(rowsText(rows)),
               ns[k][2][1], QStringLiteral("one read of the bound cells of the rows it shows again"), readBack[k],
               QStringLiteral("<= 3"));
    }
    QTextStream out(stdout);
    out << "RESULT growth from 200,000 to 800,000 rows, bound line series:";
    for (int c = 0; c < 3; ++c)
        out << ' ' << names.at(c) << ' ' << QString::number(ns[1][size_t(c)][1] / ns[0][size_t(c)][1], 'f', 2) << 'x';
    out << " (goal <= 5x); proxy alone:";
    for (int c = 0; c < 3; ++c)
        out << ' ' << names.at(c) << ' ' << QString::number(ns[1][size_t(c)][0] / ns[0][size_t(c)][0], 'f', 2) << 'x';
    out << Qt::endl;
}

void bench_ChartModel::filterEveryOtherRow()
{
    const int rows = 200000;
    fillLog(rows);
    std::vector<std::array<double, 2>> ns;
    // Seconds per change for the proxy alone: one sample each.
    timeFilter(2, { QStringLiteral("info"), QString() }, { rows / 2, rows }, 1, ns);
    report(QStringLiteral("filter keeping every other row applied, bound line series, %1 rows").arg(rowsText(rows)),
           ns[0][1], QStringLiteral("QSortFilterProxyModel alone"), ns[0][0], QStringLiteral("<= 2"));
    report(QStringLiteral("filter keeping every other row cleared, bound line series, %1 rows").arg(rowsText(rows)),
           ns[1][1], QStringLiteral("QSortFilterProxyModel alone"), ns[1][0], QStringLiteral("<= 2"));
}

void bench_ChartModel::removeInsertHalf()
{
    const auto time = [](int n, bool bound) {
        std::unique_ptr<QStandardItemModel> model;
        std::unique_ptr<Chart> chart;
        ChartLineSeries2D *series = nullptr;
        const double ns = nsOnceAfter(
                [&] {
                    chart.reset();
                    model = rowsModel(n);
                    if (!bound)
                        return;
                    chart = std::make_unique<Chart>();
                    series = new ChartLineSeries2D;
                    chart->appendSeries(series);
                    series->setModel(model.get());
                },
                [&] {
                    model->removeRows(0, n / 2);
                    model->insertRows(0, n / 2);
                });
        if (bound && series->count() != n)
            qFatal("the bound series holds %d points for %d rows", series->count(), n);
        return ns;
    };
    const int n = 20000;
    const double small = time(n, true);
    const double large = time(4 * n, true);
    const double modelSmall = time(n, false);
    const double modelLarge = time(4 * n, false);
    report(QStringLiteral("half the rows removed and inserted, bound line series, %1 rows").arg(n),
           small, QStringLiteral("QStandardItemModel alone"), modelSmall);
    report(QStringLiteral("half the rows removed and inserted, bound line series, %1 rows").arg(4 * n),
           large, QStringLiteral("QStandardItemModel alone"), modelLarge);
    QTextStream(stdout) << "RESULT growth at 4x the rows: bound series "
                        << QString::number(large / small, 'f', 2) << "x (goal <= 5x), model alone "
                        << QString::number(modelLarge / modelSmall, 'f', 2) << 'x' << Qt::endl;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A run of the whole benchmark takes minutes: the proxy alone spends
    // seconds on a change that keeps every other row.
    qputenv("QTEST_FUNCTION_TIMEOUT", "1800000");
    bench_ChartModel bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_chart_model.moc"
