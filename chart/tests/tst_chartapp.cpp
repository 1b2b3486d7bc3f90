// Small applications built on the chart as an application developer would
// write them: a line chart over a filtered, sortable model that the user
// filters from a line edit, hovers, zooms and exports; a sales dashboard over
// SQLite beside a table; a streaming monitor the user zooms. The checks are
// what the user sees: the points drawn, the point named under the pointer,
// the range shown, the slices' names, the file written.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartbarseries2d.h"
#include "chartdatatable_p.h"
#include "chartlegend.h"
#include "chartlegenditem_p.h"
#include "chartlineseries2d.h"
#include "chartopenhighlowcloseseries.h"
#include "chartpieseries.h"
#include "chartpointseriesitem_p.h"
#include "chartserieslabel.h"
#include "chartview2d.h"

#include "keyboardwalk.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlTableModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// The application: a filter field above a chart of the filtered rows.
class SalesWindow : public QWidget
{
public:
    SalesWindow()
    {
        auto *layout = new QVBoxLayout(this);
        filter = new QLineEdit(this);
        layout->addWidget(filter);
        chart = new Chart(this);
        layout->addWidget(chart);
        fill(8);
        proxy.setSourceModel(&source);
        proxy.setFilterKeyColumn(2);
        QObject::connect(filter, &QLineEdit::textChanged, &proxy,
                         [this](const QString &text) { proxy.setFilterFixedString(text); });
        series = new ChartLineSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(false);
        series->setModel(&proxy);
        chart->appendSeries(series);
        chart->enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
        view()->setZoomEnabled(true);
        resize(640, 480);
    }

    // Rows of (month, sales, region); the regions alternate.
    void fill(int rows)
    {
        source.clear();
        source.setColumnCount(3);
        for (int r = 0; r < rows; ++r) {
            source.appendRow({ new QStandardItem(QString::number(r)), new QStandardItem(QString::number(10 + (r * 7) % 13)),
                               new QStandardItem(r % 2 ? QStringLiteral("north") : QStringLiteral("south")) });
        }
    }
    ChartView2D *view() const { return qobject_cast<ChartView2D *>(chart->views().value(0)); }

    QStandardItemModel source;
    QSortFilterProxyModel proxy;
    QLineEdit *filter = nullptr;
    Chart *chart = nullptr;
    ChartLineSeries2D *series = nullptr;
};

// The rows the user expects to see, in the proxy's order.
QList<QPointF> expectedPoints(const QSortFilterProxyModel &proxy)
{
    QList<QPointF> result;
    for (int r = 0; r < proxy.rowCount(); ++r)
        result.append(QPointF(proxy.index(r, 0).data().toDouble(), proxy.index(r, 1).data().toDouble()));
    return result;
}

QList<QPointF> seriesPoints(const ChartLineSeries2D *series)
{
    QList<QPointF> result;
    for (int i = 0; i < series->count(); ++i)
        result.append(QPointF(series->at(i)->valueX(), series->at(i)->valueY()));
    return result;
}

// A zoomable chart's line over the first two columns of a model, numbers on
// both axes, without point labels.
ChartLineSeries2D *bindZoomableLine(Chart &chart, QAbstractItemModel *model)
{
    auto *line = new ChartLineSeries2D;
    line->setXScaleType(ChartSeries2D::ScaleNumerical);
    line->label()->setVisible(false);
    line->setModel(model);
    chart.appendSeries(line);
    qobject_cast<ChartView2D *>(chart.views().value(0))->setZoomEnabled(true);
    return line;
}

// One wheel step (120 up, -120 down) at the chart's centre, repainted after.
void wheelAtCentre(Chart &chart, int delta)
{
    chart.repaint();
    const QPoint centre(chart.width() / 2, chart.height() / 2);
    QWheelEvent event(centre, chart.mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&chart, &event);
    chart.repaint();
}

// Moves the pointer over a place of the widget as the window system would.
// Moving the cursor instead stops at the screen's edge, and at a scale of 2
// the windows here reach beyond the headless test screen.
void hover(QWidget *widget, const QPoint &pos)
{
    QWindow *window = widget->window()->windowHandle();
    QVERIFY(window);
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal(pos)));
}

// The point items the chart has drawn after a repaint.
int drawnPoints(SalesWindow &w)
{
    w.chart->repaint();
    const QList<ChartPointSeriesItem *> items =
        ChartPrivate::get(w.chart)->rootItem->findChildren<ChartPointSeriesItem *>();
    return items.size() == 1 ? items.first()->pointsItem()->childCount() : -1;
}

// Rows handed out in batches of 100, as a model over a slow source does;
// a reset hands out the first batch, as an SQL query model's does.
class BatchModel : public QAbstractTableModel
{
public:
    int total = 1000;
    int loaded = 100;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : loaded; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        if (index.column() == 2)
            return QStringLiteral("g%1").arg(index.row() % 5);
        return index.column() == 0 ? double(index.row() + 1) : 1.5 * (index.row() + 1);
    }
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid() && loaded < total; }
    void fetchMore(const QModelIndex &parent) override
    {
        if (parent.isValid() || loaded >= total)
            return;
        const int n = qMin(100, total - loaded);
        beginInsertRows(QModelIndex(), loaded, loaded + n - 1);
        loaded += n;
        endInsertRows();
    }
    void reload(int rows)
    {
        beginResetModel();
        total = rows;
        loaded = qMin(100, rows);
        endResetModel();
    }
};

// A series of the kind, bound to model in chart.
ChartSeries *bindKind(Chart &chart, const QString &kind, QAbstractItemModel *model)
{
    ChartSeries *series = nullptr;
    if (kind == QLatin1String("pie")) {
        auto *pie = new ChartPieSeries2D;
        pie->setModel(model);
        series = pie;
    } else if (kind == QLatin1String("bar")) {
        auto *bar = new ChartBarSeries2D;
        bar->setModel(model);
        series = bar;
    } else {
        auto *line = new ChartLineSeries2D;
        line->setModel(model);
        series = line;
    }
    chart.appendSeries(series);
    return series;
}

} // namespace

class tst_ChartApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filterSortResetHoverZoomExport();
    void salesDashboardOverSqlite();
    void meterReadingsWithoutDates_data();
    void meterReadingsWithoutDates();
    void streamingMonitorZoom();
    void stockDeskSwitchesTickers_data();
    void stockDeskSwitchesTickers();
    void keyboardWalk();
    void onDemandModelsShowEveryRow_data();
    void onDemandModelsShowEveryRow();
    void logAnalyserFilters();
};

void tst_ChartApp::filterSortResetHoverZoomExport()
{
    SalesWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 8);

    // The user types a region that no row has: the chart empties.
    QTest::keyClicks(w.filter, QStringLiteral("east"));
    QCOMPARE(w.proxy.rowCount(), 0);
    QCOMPARE(w.series->count(), 0);
    QCOMPARE(drawnPoints(w), 0);
    // Back to one letter short of a region, then to a region: its rows only.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.filter, Qt::Key_Backspace);
    QTest::keyClicks(w.filter, QStringLiteral("north"));
    QCOMPARE(w.proxy.rowCount(), 4);
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 4);
    // Cleared: every row again, none twice.
    w.filter->clear();
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 8);

    // Sorted by sales: the points follow the rows' new order.
    w.proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    // The data replaced wholesale.
    w.fill(5);
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 5);

    // Hovering a point names it by its place in the series.
    QSignalSpy track(w.chart, &Chart::chartMouseTrack);
    ChartAxis *x = w.view()->axisX();
    ChartAxis *y = w.view()->axisY();
    for (int i = 0; i < w.series->count(); ++i) {
        const ChartDataPoint *point = w.series->at(i);
        const QPoint at(qRound(x->valueToPoint(point->valueX())), qRound(y->valueToPoint(point->valueY())));
        hover(w.chart, at);
        QTRY_VERIFY(!track.isEmpty());
        const ChartHitInfo *hit = track.last().at(0).value<ChartHitInfo *>();
        QCOMPARE(hit->hitInfo(), ChartHitInfo::HitDataPoint);
        QCOMPARE(hit->pointIndex(), unsigned(i));
        QCOMPARE(hit->chartObject(), w.chart);
        track.clear();
    }

    // Zoomed in with the wheel: a narrower range of months shows.
    x->setViewAutoRange(false);
    x->setFixedViewRange(0, 4);
    w.chart->repaint();
    const QPoint centre(qRound(x->valueToPoint(2)), qRound(y->valueToPoint(14)));
    QWheelEvent wheel(centre, w.chart->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.chart, &wheel);
    QVERIFY2(x->viewMaxValue() - x->viewMinValue() < 4.0,
             qPrintable(QStringLiteral("%1 .. %2").arg(x->viewMinValue()).arg(x->viewMaxValue())));

    // Exported: the file holds the picture on screen; a bad path says so.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("sales.png"));
    QVERIFY(w.chart->exportToFile(file));
    QImage exported(file);
    QCOMPARE(exported.size(), w.chart->size() * w.chart->devicePixelRatio());
    // A file has no pixel ratio; its pixels are the screen's device pixels.
    exported.setDevicePixelRatio(w.chart->devicePixelRatio());
    QCOMPARE(exported.convertToFormat(QImage::Format_ARGB32), w.chart->grab().toImage().convertToFormat(QImage::Format_ARGB32));
    QVERIFY(!w.chart->exportToFile(dir.filePath(QStringLiteral("no/such/dir/sales.png"))));
}

// The dashboard: a table of the month's sales over a chart of them, and a
// pie of the regions filled from the database after it was bound.
void tst_ChartApp::salesDashboardOverSqlite()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sales"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE sales (month INTEGER, amount REAL, region TEXT)")));
        // March was not reported: its amount is NULL.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO sales VALUES (1, 120, 'North'), (2, 150, 'South'), "
                                      "(3, NULL, 'East'), (4, 180, 'West'), (5, 160, 'North')")));
        QSqlQueryModel months;
        months.setQuery(QStringLiteral("SELECT month, amount FROM sales ORDER BY month"), db);
        QCOMPARE(months.rowCount(), 5);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *table = new QTableView(&window);
        table->setModel(&months);
        layout->addWidget(table);
        auto *chart = new Chart(&window);
        layout->addWidget(chart);
        auto *line = new ChartLineSeries2D;
        line->setXScaleType(ChartSeries2D::ScaleNumerical);
        line->label()->setVisible(false);
        line->setModel(&months);
        chart->appendSeries(line);
        chart->enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
        window.resize(640, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Beside the expanding table the chart keeps the room it asks for.
        QVERIFY2(chart->height() >= chart->sizeHint().height(), qPrintable(QString::number(chart->height())));

        // One point per month; March's is empty: no value and no part of the
        // range, while the other months answer the pointer at their places.
        QCOMPARE(line->count(), 5);
        QVERIFY(std::isnan(line->at(2)->valueY()));
        chart->repaint();
        auto *view = qobject_cast<ChartView2D *>(chart->views().value(0));
        ChartAxis *x = view->axisX();
        ChartAxis *y = view->axisY();
        y->setShowZeroLevel(false);
        chart->repaint();
        QVERIFY2(y->minValue() > 100, qPrintable(QString::number(y->minValue())));
        QSignalSpy track(chart, &Chart::chartMouseTrack);
        for (int i : { 0, 1, 3, 4 }) {
            const QPoint at(qRound(x->valueToPoint(line->at(i)->valueX())), qRound(y->valueToPoint(line->at(i)->valueY())));
            hover(chart, at);
            QTRY_VERIFY(!track.isEmpty());
            QCOMPARE(track.last().at(0).value<ChartHitInfo *>()->pointIndex(), unsigned(i));
            track.clear();
        }

        // The regions' pie, bound first and filled from the database later.
        QStandardItemModel regions;
        regions.setColumnCount(2);
        auto *pie = new ChartPieSeries2D;
        pie->setModel(&regions);
        Chart pieChart;
        pieChart.resize(400, 300);
        pieChart.legend()->setVisible(true);
        pieChart.appendSeries(pie);
        QVERIFY(q.exec(QStringLiteral("SELECT region, SUM(amount) FROM sales GROUP BY region ORDER BY region")));
        QStringList names;
        while (q.next()) {
            auto *value = new QStandardItem;
            value->setData(q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toDouble()), Qt::DisplayRole);
            regions.appendRow({ value, new QStandardItem(q.value(0).toString()) });
            names.append(q.value(0).toString());
        }
        QCOMPARE(pie->count(), 4);
        QImage image(pieChart.size(), QImage::Format_ARGB32);
        pieChart.render(&image);
        ChartLegendItem *legend = ChartPrivate::get(&pieChart)->rootItem->legendItem();
        QVERIFY(legend);
        QStringList legendTexts;
        for (const auto *entry : legend->entries())
            legendTexts.append(entry->legendText());
        QCOMPARE(legendTexts, names);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sales"));
}

void tst_ChartApp::meterReadingsWithoutDates_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : { "line", "bars", "stacked bars", "candles", "price bars" })
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Meter readings in SQLite, two of them without a day (NULL, and a day
// cleared to an empty text), shown on a date-time axis: the chart spans the
// readings' days, and nothing stands at the start of the epoch.
void tst_ChartApp::meterReadingsWithoutDates()
{
    QFETCH(QString, kind);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");
    const QString connection = QStringLiteral("meter ") + kind;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE readings (day TEXT, low REAL, high REAL, open REAL, close REAL)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO readings VALUES ('2024-03-01', 2, 6, 3, 5), "
                                      "(NULL, 1, 9, 2, 8), ('2024-03-02', 3, 7, 4, 6), "
                                      "('', 1, 9, 2, 8), ('2024-03-04 06:00:00', 2, 5, 3, 4)")));
        const bool bars = kind.contains(QLatin1String("bars")) && !kind.startsWith(QLatin1String("price"));
        QSqlQueryModel model;
        // Bars take their value from the first column and the day from the
        // second.
        model.setQuery(bars ? QStringLiteral("SELECT close, day FROM readings")
                            : QStringLiteral("SELECT day, low, high, open, close FROM readings"),
                       db);
        QCOMPARE(model.rowCount(), 5);

        ChartSeries2D *series = nullptr;
        if (kind == QLatin1String("line")) {
            auto *s = new ChartLineSeries2D;
            s->setModel(&model);
            series = s;
        } else if (kind == QLatin1String("bars")) {
            auto *s = new ChartBarSeries2D;
            s->setWidth(0.6 * 86400000);
            s->setModel(&model);
            series = s;
        } else if (kind == QLatin1String("stacked bars")) {
            auto *s = new ChartStackedBarSeries2D;
            s->setWidth(0.6 * 86400000);
            s->setModel(&model);
            series = s;
        } else if (kind == QLatin1String("candles")) {
            auto *s = new ChartCandleStickSeries;
            s->setModel(&model);
            series = s;
        } else {
            auto *s = new ChartOpenHighLowCloseSeries;
            s->setModel(&model);
            series = s;
        }
        series->setXScaleType(ChartSeries2D::ScaleDateTime);
        Chart chart;
        chart.resize(560, 360);
        chart.appendSeries(series);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.repaint();
        QCOMPARE(series->count(), 5);

        ChartAxis *x = qobject_cast<ChartView2D *>(chart.views().value(0))->axisX();
        const double first = double(QDateTime(QDate(2024, 3, 1), QTime(0, 0)).toMSecsSinceEpoch());
        const double last = double(QDateTime(QDate(2024, 3, 4), QTime(6, 0)).toMSecsSinceEpoch());
        const auto day = [](double ms) {
            return QDateTime::fromMSecsSinceEpoch(qint64(ms)).toString(Qt::ISODate);
        };
        QVERIFY2(x->minValue() > first - 2 * 86400000.0 && x->maxValue() < last + 2 * 86400000.0,
                 qPrintable(day(x->minValue()) + QLatin1String(" .. ") + day(x->maxValue())));
        // The readings with a day stand apart, each at its day.
        const double left = x->valueToPoint(first), right = x->valueToPoint(last);
        QVERIFY2(right - left > chart.width() / 2, qPrintable(QStringLiteral("%1 .. %2").arg(left).arg(right)));
        // The user pointing at the left edge of the plot finds no reading.
        QSignalSpy track(&chart, &Chart::chartMouseTrack);
        chart.enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
        for (int at = 2; at < int(left) - 12; at += 4) {
            hover(&chart, QPoint(at, chart.height() / 2));
            QTRY_VERIFY(!track.isEmpty());
            const ChartHitInfo *hit = track.last().at(0).value<ChartHitInfo *>();
            QVERIFY2(hit->hitInfo() != ChartHitInfo::HitDataPoint || !(hit->pointIndex() == 1 || hit->pointIndex() == 3),
                     qPrintable(QString::number(at)));
            track.clear();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

// A monitor that appends a reading and drops the oldest each tick, zoomed in
// by the user: once the readings have left the zoomed window the view
// follows them again, and the wheel works on from there, upright.
void tst_ChartApp::streamingMonitorZoom()
{
    QStandardItemModel readings(0, 2);
    int tick = 0;
    auto append = [&] {
        readings.appendRow({ new QStandardItem(QString::number(tick)), new QStandardItem(QString::number(50 + tick % 7)) });
        ++tick;
    };
    for (int i = 0; i < 100; ++i)
        append();
    Chart chart;
    bindZoomableLine(chart, &readings);
    auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
    chart.resize(600, 400);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    ChartAxis *x = view->axisX();
    const auto wheel = [&chart](int delta) { wheelAtCentre(chart, delta); };
    wheel(-120);
    wheel(-120);
    const double zoomedWidth = x->viewMaxValue() - x->viewMinValue();
    QVERIFY(zoomedWidth < 100);
    // The readings stream on past the zoomed window.
    for (int i = 0; i < 150; ++i) {
        append();
        readings.removeRow(0);
    }
    chart.repaint();
    QVERIFY(x->isViewAutoRange());
    QVERIFY(x->viewMinValue() <= 150 && x->viewMaxValue() >= tick - 1);
    wheel(-120);
    wheel(120);
    const QString shown = QStringLiteral("%1 .. %2 of %3 .. %4")
                                  .arg(x->viewMinValue()).arg(x->viewMaxValue()).arg(x->minValue()).arg(x->maxValue());
    QVERIFY2(x->viewMinValue() < x->viewMaxValue(), qPrintable(shown));
    QVERIFY2(x->viewMinValue() >= x->minValue() - 1e-9 && x->viewMaxValue() <= x->maxValue() + 1e-9, qPrintable(shown));
    QVERIFY(x->viewMaxValue() - x->viewMinValue() > zoomedWidth);
}

void tst_ChartApp::stockDeskSwitchesTickers_data()
{
    QTest::addColumn<bool>("fixedByApplication");
    QTest::newRow("zoomed by the user") << false;
    QTest::newRow("fixed by the application") << true;
}

// A price chart over a query, zoomed in with the wheel, then switched to a
// ticker of other prices: the view shows the new prices instead of the old
// zoomed window. A view range the application fixed stays.
void tst_ChartApp::stockDeskSwitchesTickers()
{
    QFETCH(bool, fixedByApplication);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");
    const QString connection = QStringLiteral("desk ") + QLatin1String(QTest::currentDataTag());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE prices (ticker TEXT, day INTEGER, close REAL)")));
        for (int day = 1; day <= 60; ++day) {
            QVERIFY(q.exec(QStringLiteral("INSERT INTO prices VALUES ('LOW', %1, %2), ('HIGH', %1, %3)")
                                   .arg(day).arg(75 + (day * 7) % 25).arg(1357 + (day * 37) % 865)));
        }
        const auto ticker = [](const char *name) {
            return QStringLiteral("SELECT day, close FROM prices WHERE ticker = '%1' ORDER BY day").arg(QLatin1String(name));
        };
        QSqlQueryModel model;
        model.setQuery(ticker("LOW"), db);
        QCOMPARE(model.rowCount(), 60);

        Chart chart;
        bindZoomableLine(chart, &model);
        auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
        chart.resize(640, 480);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        chart.repaint();
        ChartAxis *y = view->axisY();
        if (fixedByApplication) {
            y->setViewAutoRange(false);
            y->setFixedViewRange(80, 90);
        } else {
            for (int step = 0; step < 4; ++step)
                wheelAtCentre(chart, -120);
            QVERIFY(!y->isViewAutoRange());
            QVERIFY(y->viewMaxValue() < 100);
        }

        model.setQuery(ticker("HIGH"), db);
        QCOMPARE(model.rowCount(), 60);
        chart.repaint();
        const QString shown = QStringLiteral("view %1 .. %2, data %3 .. %4")
                                      .arg(y->viewMinValue()).arg(y->viewMaxValue()).arg(y->minValue()).arg(y->maxValue());
        if (fixedByApplication) {
            QVERIFY(!y->isViewAutoRange());
            QCOMPARE(y->viewMinValue(), 80.0);
            QCOMPARE(y->viewMaxValue(), 90.0);
        } else {
            QVERIFY2(y->isViewAutoRange(), qPrintable(shown));
            QVERIFY2(y->viewMinValue() <= 1357 && y->viewMaxValue() >= 1357 + 864, qPrintable(shown));
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

// Tab and Shift+Tab through the window, as a user without a mouse walks it.
void tst_ChartApp::keyboardWalk()
{
    SalesWindow w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString faults = KeyboardWalk::walkRounds(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void tst_ChartApp::onDemandModelsShowEveryRow_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("refresh");
    for (const char *model : { "query over a join", "table", "proxy over a query", "batches" }) {
        for (const char *kind : { "line", "bar", "pie" }) {
            for (bool refresh : { false, true }) {
                QTest::addRow("%s, %s, %s", model, kind, refresh ? "refreshed" : "bound")
                    << QString::fromLatin1(model) << QString::fromLatin1(kind) << refresh;
            }
        }
    }
}

// Models that hand their rows out on demand (SQL models 256 at a time): the
// chart shows every row when bound and after every refresh, without the
// application fetching for it.
void tst_ChartApp::onDemandModelsShowEveryRow()
{
    QFETCH(QString, model);
    QFETCH(QString, kind);
    QFETCH(bool, refresh);
    if (model != QLatin1String("batches") && !QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");
    const QString connection = QStringLiteral("ondemand");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE items (id INTEGER PRIMARY KEY, amount REAL, grp INTEGER)")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE groups (grp INTEGER PRIMARY KEY, name TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO groups VALUES (0, 'North'), (1, 'South'), (2, 'East'), "
                                      "(3, 'West'), (4, 'Centre')")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO items WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM n WHERE i < 1000) SELECT i, i * 1.5, i % 5 FROM n")));
        const QString join = QStringLiteral("SELECT i.id, i.amount, g.name FROM items i JOIN groups g "
                                            "ON i.grp = g.grp %1 ORDER BY i.id");
        // The refresh brings other rows: two of every three.
        const QString fewer = QStringLiteral("WHERE i.id % 3 <> 0");
        const int before = 1000;
        const int after = 667;

        QSqlQueryModel query;
        QSqlTableModel table(nullptr, db);
        QSortFilterProxyModel proxy;
        BatchModel batches;
        QAbstractItemModel *bound = &batches;
        if (model == QLatin1String("table")) {
            table.setTable(QStringLiteral("items"));
            QVERIFY(table.select());
            bound = &table;
        } else if (model != QLatin1String("batches")) {
            query.setQuery(join.arg(QString()), db);
            QVERIFY(!query.lastError().isValid());
            bound = &query;
            if (model == QLatin1String("proxy over a query")) {
                proxy.setSourceModel(&query);
                bound = &proxy;
            }
        }
        // Only part of the rows is there before the chart binds.
        QVERIFY(bound->rowCount() < before);

        Chart chart;
        chart.resize(400, 300);
        ChartSeries *series = bindKind(chart, kind, bound);
        QCOMPARE(series->data()->count(), before);
        if (refresh) {
            if (model == QLatin1String("table")) {
                table.setFilter(QStringLiteral("id % 3 <> 0"));
            } else if (model == QLatin1String("batches")) {
                batches.reload(after);
            } else {
                query.setQuery(join.arg(fewer), db);
                QVERIFY(!query.lastError().isValid());
            }
            QTRY_COMPARE(series->data()->count(), after);
        }
        const int rows = refresh ? after : before;
        QCOMPARE(bound->rowCount(), rows);
        // The last point is the last row's: a line reads its value from the
        // second column, a bar or a slice from the first.
        const int valueColumn = kind == QLatin1String("line") ? 1 : 0;
        QCOMPARE(series->data()->at(rows - 1)->valueY(), bound->index(rows - 1, valueColumn).data().toDouble());
        QImage image(chart.size(), QImage::Format_ARGB32);
        chart.render(&image);
        QCOMPARE(series->data()->count(), rows);
    }
    QSqlDatabase::removeDatabase(connection);
}

// A log analyser: 20,000 readings in SQLite, their timestamps held as text
// as SQLite writes them, charted on a date-time axis through a filter proxy
// the user changes again and again, with a table beside the chart. After
// every change the line is the proxy's rows, each point its row's time and
// value, while the window is painted in between.
void tst_ChartApp::logAnalyserFilters()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");
    const QString connection = QStringLiteral("log");
    const int rows = 20000;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE log (stamp TEXT, value REAL, level TEXT, host TEXT, "
                                      "id INTEGER PRIMARY KEY)")));
        // A reading every 23 minutes from 2024-03-01 on, across the change
        // to summer time; levels alternate, hosts take turns in runs of 1250.
        QVERIFY(q.exec(QStringLiteral(
                "INSERT INTO log WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "SELECT datetime(1709251200 + i * 1380, 'unixepoch'), (i * 37) % 1009 + 0.25, "
                "CASE i % 2 WHEN 0 THEN 'info' ELSE 'warning' END, "
                "CASE (i / 1250) % 2 WHEN 0 THEN 'alpha' ELSE 'beta' END, i FROM n")
                               .arg(rows - 1)));
        QSqlQueryModel query;
        query.setQuery(QStringLiteral("SELECT stamp, value, level, host, id FROM log ORDER BY id"), db);
        QVERIFY(!query.lastError().isValid());
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&query);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *table = new QTableView(&window);
        table->setModel(&proxy);
        layout->addWidget(table);
        Chart *chart = new Chart(&window);
        layout->addWidget(chart);
        // Thousands of readings: no label per point.
        auto *line = new ChartLineSeries2D;
        line->setXScaleType(ChartSeries2D::ScaleDateTime);
        line->label()->setVisible(false);
        chart->appendSeries(line);
        line->setModel(&proxy);
        window.resize(800, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(proxy.rowCount(), rows);

        // The time of each reading by its id, as Qt reads the text.
        QHash<int, double> times;
        for (int r = 0; r < rows; ++r) {
            QString iso = query.index(r, 0).data().toString();
            iso[10] = QLatin1Char('T');
            times.insert(query.index(r, 4).data().toInt(),
                         double(QDateTime::fromString(iso, Qt::ISODate).toMSecsSinceEpoch()));
        }
        const auto matches = [&](const char *step) {
            chart->repaint();
            if (line->count() != proxy.rowCount()) {
                qWarning("%s: %d points for %d rows", step, line->count(), proxy.rowCount());
                return false;
            }
            for (int r = 0; r < proxy.rowCount(); ++r) {
                const ChartDataPoint *p = line->at(r);
                const double time = times.value(proxy.index(r, 4).data().toInt());
                if (p->valueX() != time || p->valueY() != proxy.index(r, 1).data().toDouble()) {
                    qWarning("%s: point %d is not its row's", step, r);
                    return false;
                }
            }
            return true;
        };
        QVERIFY(matches("bound"));
        const struct
        {
            const char *step;
            int column;
            const char *filter;
            int kept;
        } changes[] = {
            { "one host", 3, "alpha", rows / 2 },      { "the other host", 3, "beta", rows / 2 },
            { "warnings", 2, "warning", rows / 2 },    { "the other level", 2, "info", rows / 2 },
            { "cleared", 2, "", rows },                { "one host again", 3, "alpha", rows / 2 },
        };
        for (const auto &change : changes) {
            proxy.setFilterKeyColumn(change.column);
            proxy.setFilterFixedString(QString::fromLatin1(change.filter));
            QCOMPARE(proxy.rowCount(), change.kept);
            QVERIFY2(matches(change.step), change.step);
        }
        // Sorted by value, highest first, and back.
        proxy.sort(1, Qt::DescendingOrder);
        QVERIFY(matches("sorted by value"));
        proxy.sort(-1);
        QVERIFY(matches("unsorted"));
    }
    QSqlDatabase::removeDatabase(connection);
}

QTEST_MAIN(tst_ChartApp)
#include "tst_chartapp.moc"
