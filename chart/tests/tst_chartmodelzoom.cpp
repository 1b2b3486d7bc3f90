// Every cartesian kind bound to a model behind a filter proxy, zoomable, and
// worked as a user works a monitor or a report: the wheel in and out, rows
// streaming in, the filter switched to other data, the rows cleared and
// read again, with numbers, date texts (as SQLite gives them) and category
// texts as arguments. After each step the points drawn must lie inside the
// range shown: all of them while an axis follows its data, some of them
// while the user's zoom holds, never none.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chart_p.h"
#include "chartareaseries2d.h"
#include "chartaxis.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartdatapoint.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartmodelcontroller.h"
#include "chartopenhighlowcloseseries.h"
#include "chartpointseries.h"
#include "chartserieslabel.h"
#include "chartseriespointitem_p.h"
#include "chartview2d.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <cmath>

namespace {

enum Kind {
    Point, Line, Spline, StepLine, Area, SplineArea, StackedArea, StackedSplineArea, Bubble, Bar, StackedBar,
    Ohlc, Candle
};
const char *const kindNames[] = { "point", "line", "spline", "step line", "area", "spline area", "stacked area",
                                  "stacked spline area", "bubble", "bar", "stacked bar", "open-high-low-close",
                                  "candlestick" };

enum Arguments { Numbers, DateTexts, CategoryTexts };
const char *const argumentNames[] = { "numbers", "date texts", "category texts" };

// Columns of the source: argument, open (the value), high, low, close, ticker.
constexpr int TickerColumn = 5;

ChartSeries2D *bindSeries(Kind kind, QAbstractItemModel *model)
{
    const auto bind = [model](auto *s) {
        if (ChartSeriesLabel *label = static_cast<ChartSeries *>(s)->label())
            label->setVisible(false);
        s->setModel(model);
        return static_cast<ChartSeries2D *>(s);
    };
    switch (kind) {
    case Point: return bind(new ChartPointSeries);
    case Line: return bind(new ChartLineSeries2D);
    case Spline: return bind(new ChartSplineSeries2D);
    case StepLine: return bind(new ChartStepLineSeries2D);
    case Area: return bind(new ChartAreaSeries2D);
    case SplineArea: return bind(new ChartSplineAreaSeries2D);
    case StackedArea: return bind(new ChartStackedAreaSeries2D);
    case StackedSplineArea: return bind(new ChartStackedSplineAreaSeries2D);
    case Bubble: return bind(new ChartBubbleSeries2D);
    case Bar:
    case StackedBar: {
        auto *bar = kind == Bar ? new ChartBarSeries2D : new ChartStackedBarSeries2D;
        // A bar takes its value from the "X" cell and its argument from the
        // "Y" cell.
        bar->modelController()->setAxisXColumn(1);
        bar->modelController()->setAxisYColumn(0);
        return bind(bar);
    }
    case Ohlc: return bind(new ChartOpenHighLowCloseSeries);
    case Candle: return bind(new ChartCandleStickSeries);
    }
    return nullptr;
}

QString argumentText(Arguments arguments, int i)
{
    switch (arguments) {
    case Numbers:
        return QString::number(i);
    case DateTexts: {
        // As SQLite writes them: days alone, and noon of the odd days.
        const QDate day = QDate(2024, 1, 1).addDays(i);
        return i % 2 ? day.toString(Qt::ISODate) + QStringLiteral(" 12:00:00") : day.toString(Qt::ISODate);
    }
    case CategoryTexts:
        return QStringLiteral("Store %1").arg(QChar(u'A' + i % 26)) + QString::number(i / 26);
    }
    return QString();
}

// One row of readings; the tickers lie far apart, as two shares' prices do.
QList<QStandardItem *> readingRow(Arguments arguments, int i, bool high)
{
    const double open = high ? 1357 + (i * 37) % 865 : 40 + (i * 7) % 30;
    QList<QStandardItem *> row;
    row.append(new QStandardItem(argumentText(arguments, i)));
    for (double v : { open, open + 6, open - 5, open + 2 }) {
        auto *item = new QStandardItem;
        item->setData(v, Qt::DisplayRole);
        row.append(item);
    }
    row.append(new QStandardItem(high ? QStringLiteral("HIGH") : QStringLiteral("LOW")));
    return row;
}

void appendReadings(QStandardItemModel &source, Arguments arguments, int from, int count)
{
    for (int i = from; i < from + count; ++i) {
        source.appendRow(readingRow(arguments, i, false));
        source.appendRow(readingRow(arguments, i, true));
    }
}

// What the chart has drawn of one point: its argument and the span of its
// values on the value axis.
struct Plotted
{
    double x;
    double lo;
    double hi;
};

QList<Plotted> plottedPoints(Chart &chart)
{
    QList<Plotted> points;
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    if (!root)
        return points;
    for (Chart2DViewSeriesItem *series : root->findChildren<Chart2DViewSeriesItem *>()) {
        if (series->isCompact()) {
            for (const auto &p : series->compactPoints())
                points.append({ p.x, p.value, p.value });
            continue;
        }
        for (GraphicsItem *child : series->pointsItem()->childItems()) {
            const auto *item = static_cast<ChartSeriesPointItem *>(child);
            const ChartDataPoint *point = item->point();
            if (point->numValue() == 4) {
                const double lo = qMin(qMin(point->valueY(), point->valueY1()), qMin(point->valueY2(), point->valueY3()));
                const double hi = qMax(qMax(point->valueY(), point->valueY1()), qMax(point->valueY2(), point->valueY3()));
                points.append({ point->valueX(), lo, hi });
            } else {
                points.append({ point->valueX(), item->displayValue(), item->displayValue() });
            }
        }
    }
    return points;
}

// The faults of one axis: its visible range against the points drawn on it.
QString axisFaults(const char *name, const ChartAxis *axis, const QList<Plotted> &points, bool values)
{
    const double lo = qMax(axis->minValue(), axis->viewMinValue());
    const double hi = qMin(axis->maxValue(), axis->viewMaxValue());
    const QString shown = QStringLiteral("%1 shows %2 .. %3 of %4 .. %5%6")
                              .arg(QLatin1String(name))
                              .arg(lo)
                              .arg(hi)
                              .arg(axis->minValue())
                              .arg(axis->maxValue())
                              .arg(axis->isViewAutoRange() ? QStringLiteral(" (following the data)")
                                                           : QStringLiteral(" (zoomed)"));
    if (!(lo < hi))
        return shown + QStringLiteral(": an empty range");
    int inside = 0;
    int outside = 0;
    for (const Plotted &p : points) {
        const double a = values ? p.lo : p.x;
        const double b = values ? p.hi : p.x;
        if (!std::isfinite(a) || !std::isfinite(b))
            continue;
        if (b >= lo && a <= hi)
            ++inside;
        if (a < lo || b > hi)
            ++outside;
    }
    if (inside == 0)
        return shown + QStringLiteral(": none of %1 points in it").arg(points.size());
    if (axis->isViewAutoRange() && outside > 0)
        return shown + QStringLiteral(": %1 points outside").arg(outside);
    return QString();
}

class Desk
{
public:
    Desk(Kind kind, Arguments arguments)
        : m_arguments(arguments)
        , m_tester(&m_proxy, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        m_source.setColumnCount(6);
        appendReadings(m_source, arguments, 0, 40);
        m_next = 40;
        m_proxy.setSourceModel(&m_source);
        m_proxy.setFilterKeyColumn(TickerColumn);
        m_proxy.setFilterFixedString(QStringLiteral("LOW"));
        m_chart.legend()->setVisible(false);
        m_series = bindSeries(kind, &m_proxy);
        const ChartSeries2D::ScaleType scale[] = { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime,
                                                   ChartSeries2D::ScaleQualitative };
        m_series->setXScaleType(scale[arguments]);
        m_chart.appendSeries(m_series);
        view()->setZoomEnabled(true);
        m_chart.resize(640, 420);
        m_chart.show();
    }

    ChartView2D *view() const { return qobject_cast<ChartView2D *>(m_chart.views().value(0)); }
    ChartAxis *axisX() const { return view()->axisX(); }
    ChartAxis *axisY() const { return view()->axisY(); }
    Chart &chart() { return m_chart; }

    void wheel(int notches)
    {
        const QPoint centre(m_chart.width() / 2, m_chart.height() / 2);
        for (int i = 0; i < std::abs(notches); ++i) {
            m_chart.repaint();
            QWheelEvent event(centre, m_chart.mapToGlobal(centre), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&m_chart, &event);
        }
        m_chart.repaint();
    }
    void stream(int readings)
    {
        appendReadings(m_source, m_arguments, m_next, readings);
        m_next += readings;
        m_chart.repaint();
    }
    void showTicker(const char *ticker)
    {
        m_proxy.setFilterFixedString(QLatin1String(ticker));
        m_chart.repaint();
    }
    void clearAndRefill(int from, int count)
    {
        m_source.removeRows(0, m_source.rowCount());
        m_chart.repaint();
        appendReadings(m_source, m_arguments, from, count);
        m_next = from + count;
        m_chart.repaint();
    }
    // The argument of the newest reading the series holds.
    double newestArgument() const { return m_series->at(m_series->count() - 1)->valueX(); }

    // Empty when both axes show points as they should.
    QString faults()
    {
        m_chart.repaint();
        const QList<Plotted> points = plottedPoints(m_chart);
        if (points.size() != m_proxy.rowCount())
            return QStringLiteral("%1 points drawn of %2 rows").arg(points.size()).arg(m_proxy.rowCount());
        QString found = axisFaults("X", axisX(), points, false);
        const QString y = axisFaults("Y", axisY(), points, true);
        if (!y.isEmpty())
            found += (found.isEmpty() ? QString() : QStringLiteral("; ")) + y;
        // Each reading has an argument of its own: texts read as 0 would
        // stack them all on one place.
        QSet<double> arguments;
        for (const Plotted &p : points)
            arguments.insert(p.x);
        if (arguments.size() != points.size()) {
            found += (found.isEmpty() ? QString() : QStringLiteral("; "))
                + QStringLiteral("%1 arguments for %2 points").arg(arguments.size()).arg(points.size());
        }
        return found;
    }

private:
    Arguments m_arguments;
    QStandardItemModel m_source;
    QSortFilterProxyModel m_proxy;
    QAbstractItemModelTester m_tester;
    Chart m_chart;
    ChartSeries2D *m_series = nullptr;
    int m_next = 0;
};

} // namespace

class tst_ChartModelZoom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*"))); }
    void workedAsUsersDo_data();
    void workedAsUsersDo();
};

void tst_ChartModelZoom::workedAsUsersDo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("arguments");
    for (int k = Point; k <= Candle; ++k) {
        for (int a = Numbers; a <= CategoryTexts; ++a)
            QTest::addRow("%s, %s", kindNames[k], argumentNames[a]) << k << a;
    }
}

void tst_ChartModelZoom::workedAsUsersDo()
{
    QFETCH(int, kind);
    QFETCH(int, arguments);
    Desk desk { Kind(kind), Arguments(arguments) };
    QVERIFY(QTest::qWaitForWindowExposed(&desk.chart()));
    ChartAxis *x = desk.axisX();
    ChartAxis *y = desk.axisY();
    QString faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("bound: ") + faults));

    // Two notches in: both axes show a part of the data.
    desk.wheel(-2);
    QVERIFY(!x->isViewAutoRange());
    QVERIFY(!y->isViewAutoRange());
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("zoomed in: ") + faults));

    // Four out: back to the whole data, which the axes follow again.
    desk.wheel(4);
    QVERIFY2(x->isViewAutoRange() && y->isViewAutoRange(), "zoomed out fully, the axes still hold a fixed range");
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("zoomed out: ") + faults));

    // New readings stream in and show, the newest included.
    desk.stream(60);
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("streamed: ") + faults));
    QVERIFY(desk.newestArgument() <= qMin(x->maxValue(), x->viewMaxValue()));

    // Zoomed in again, a few more readings arrive beside the zoomed part:
    // the user's view stays while its points are in it.
    desk.wheel(-2);
    const double zoomedMin = x->viewMinValue();
    const double zoomedMax = x->viewMaxValue();
    desk.stream(10);
    QVERIFY(!x->isViewAutoRange());
    QCOMPARE(x->viewMinValue(), zoomedMin);
    QCOMPARE(x->viewMaxValue(), zoomedMax);
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("zoomed, streaming: ") + faults));

    // The filter switched to the other ticker, whose prices lie far above.
    desk.showTicker("HIGH");
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("other ticker: ") + faults));

    // Every row removed, then other readings read in.
    desk.clearAndRefill(500, 30);
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("cleared and refilled: ") + faults));

    // And back to the first ticker.
    desk.showTicker("LOW");
    faults = desk.faults();
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("first ticker again: ") + faults));
}

QTEST_MAIN(tst_ChartModelZoom)
#include "tst_chartmodelzoom.moc"
