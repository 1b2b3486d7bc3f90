// The first day of an application: the chart over a table with no rows
// yet, over rows whose cells are all NULL, over one row, over rows that
// arrive while it is shown, and over a table emptied again; every kind on
// every scale, fed by item models, SQLite tables and queries, or in code.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart_p.h"
#include "chartareaseries2d.h"
#include "chartaxis.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartdatatable_p.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartopenhighlowcloseseries.h"
#include "chartpieseries.h"
#include "chartpolarseries.h"
#include "chartpolarview2d.h"
#include "chartrecorder.h"
#include "chartserieslabel.h"
#include "chartview2d.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// The values index kindNames and the data function loops up to KindCount, so a new kind goes
// before KindCount and needs a name at the same position.
enum Kind {
    Point, Line, Spline, StepLine, Area, SplineArea, StackedArea, Bubble, Bar, StackedBar, Ohlc, Candle, Pie,
    Doughnut, PolarLine, PolarArea, KindCount
};
const char *const kindNames[] = { "point", "line", "spline", "step line", "area", "spline area", "stacked area",
                                  "bubble", "bar", "stacked bar", "open-high-low-close", "candlestick", "pie",
                                  "doughnut", "polar line", "polar area" };

// The test casts a value straight to ChartSeries2D::ScaleType, except Logarithmic, which becomes a
// numerical argument scale with a logarithmic value axis. The first three values therefore have to
// match that enum.
enum Scale { Qualitative, Numerical, DateTime, Logarithmic, NoScale };
const char *const scaleNames[] = { "qualitative", "numerical", "date-time", "logarithmic", "no axes" };

// InCode stays last, as the data function loops up to and including it. The same holds for
// EmptiedAgain in State.
enum Source { StandardModel, SqlTable, SqlQuery, InCode };
const char *const sourceNames[] = { "QStandardItemModel", "QSqlTableModel", "QSqlQueryModel", "in code" };

// Empty and FilledLater start with no rows, OnePoint with one, AllNull and EmptiedAgain with
// three. FilledLater and EmptiedAgain are checked a second time after a change.
enum State { Empty, AllNull, OnePoint, FilledLater, EmptiedAgain };
const char *const stateNames[] = { "empty", "all NULL", "one point", "filled later", "emptied again" };

bool isBar(Kind k) { return k == Bar || k == StackedBar; }
bool isPrice(Kind k) { return k == Ohlc || k == Candle; }
bool isCircular(Kind k) { return k == Pie || k == Doughnut; }
bool isPolar(Kind k) { return k == PolarLine || k == PolarArea; }
bool isCartesian(Kind k) { return !isCircular(k) && !isPolar(k); }

// Hue about 317, saturation about 218 and value 210, far above the limits in showsColour(), so
// shapes stand out from grey and white.
const QColor SeriesColour(210, 30, 160);

// The argument of row i as a model holds it (dates as SQLite's text).
QVariant argumentCell(Scale scale, int i)
{
    switch (scale) {
    case Qualitative:
        return QStringLiteral("week %1").arg(i + 1);
    case DateTime:
        // Rows 0, 1 and 2 give 4, 6 and 11 March, the last being 2 * 2 + 3 = 7 days on. The uneven
        // step tells placing by argument from even spreading. argumentPlace() repeats this
        // formula, so both have to change together.
        return QDateTime(QDate(2024, 3, 4).addDays(2 * i + (i > 1 ? 3 : 0)), QTime(9, 0))
                .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return 1000.0 + 10 * i + (i > 1 ? 25 : 0);
    }
}

// Where the argument lies on the axis.
double argumentPlace(Scale scale, int i)
{
    if (scale == Qualitative)
        return i;
    if (scale == DateTime)
        return double(QDateTime(QDate(2024, 3, 4).addDays(2 * i + (i > 1 ? 3 : 0)), QTime(9, 0))
                              .toMSecsSinceEpoch());
    return argumentCell(scale, i).toDouble();
}

// 40, 55 and 70 for rows 0 to 2. Values stay above zero, as a logarithmic axis needs.
double valueOf(int i) { return 40.0 + 15 * i; }

// The cells of row i in the order the kind reads them.
QVariantList rowCells(Kind kind, Scale scale, int i, bool null)
{
    // The argument, or the name of a slice, is filled in even when null is set, so such a row
    // lacks just its values.
    const QVariant arg = argumentCell(scale, i);
    const QVariant v = null ? QVariant() : QVariant(valueOf(i));
    if (isBar(kind))
        return { v, arg };
    if (isPrice(kind)) {
        // Row 0 gives low 30, high 50, open 45 and close 35. Each row closes 10 below its opening,
        // so the price falls in all of them.
        const QVariant lo = null ? QVariant() : QVariant(valueOf(i) - 10);
        const QVariant hi = null ? QVariant() : QVariant(valueOf(i) + 10);
        const QVariant open = null ? QVariant() : QVariant(valueOf(i) + 5);
        const QVariant close = null ? QVariant() : QVariant(valueOf(i) - 5);
        return { arg, lo, hi, open, close };
    }
    if (isCircular(kind))
        return { v, QStringLiteral("slice %1").arg(i + 1) };
    if (kind == Bubble)
        return { arg, v, null ? QVariant() : QVariant(1.0 + i) };
    return { arg, v };
}

int columnCount(Kind kind)
{
    return int(rowCells(kind, Numerical, 0, false).size());
}

ChartSeries *makeSeries(Kind kind)
{
    switch (kind) {
    case Point: return new ChartPointSeries;
    case Line: return new ChartLineSeries2D;
    case Spline: return new ChartSplineSeries2D;
    case StepLine: return new ChartStepLineSeries2D;
    case Area: return new ChartAreaSeries2D;
    case SplineArea: return new ChartSplineAreaSeries2D;
    case StackedArea: return new ChartStackedAreaSeries2D;
    case Bubble: return new ChartBubbleSeries2D;
    case Bar: return new ChartBarSeries2D;
    case StackedBar: return new ChartStackedBarSeries2D;
    case Ohlc: return new ChartOpenHighLowCloseSeries;
    case Candle: return new ChartCandleStickSeries;
    case Pie: return new ChartPieSeries2D;
    case Doughnut: return new ChartDoughnutSeries2D;
    case PolarLine: return new ChartPolarLineSeries2D;
    case PolarArea: return new ChartPolarAreaSeries2D;
    case KindCount: break;
    }
    return nullptr;
}

void bindModel(ChartSeries *s, QAbstractItemModel *model)
{
    if (auto *points = qobject_cast<ChartPointSeries *>(s))
        points->setModel(model);
    else if (auto *bars = qobject_cast<ChartBarSeries2D *>(s))
        bars->setModel(model);
    else if (auto *prices = qobject_cast<ChartOpenHighLowCloseSeries *>(s))
        prices->setModel(model);
    else if (auto *pie = qobject_cast<ChartPieSeries *>(s))
        pie->setModel(model);
}

// Adds the points of rows [0, n) in code, as the kind takes them.
void addInCode(ChartSeries *series, Kind kind, Scale scale, int n, bool null)
{
    for (int i = 0; i < n; ++i) {
        if (auto *pie = qobject_cast<ChartPieSeries *>(series)) {
            pie->add(null ? qQNaN() : valueOf(i), true, QStringLiteral("slice %1").arg(i + 1));
            continue;
        }
        auto *s = qobject_cast<ChartSeries2D *>(series);
        // Dates go in as milliseconds since the epoch, the number argumentPlace() later looks up
        // on the axis; other scales pass the cell itself.
        const QVariant arg = scale == DateTime ? QVariant(argumentPlace(scale, i)) : argumentCell(scale, i);
        if (isPrice(kind)) {
            // NaN survives the additions below, so one missing value blanks all four prices.
            const double v = null ? qQNaN() : valueOf(i);
            s->addXYY1Y2Y3(arg.toString(), v - 10, v + 10, v + 5, v - 5);
        } else if (scale == Qualitative) {
            // Categories named in code.
            ChartDataPoint *p = s->addAxisPointY(null ? qQNaN() : valueOf(i), arg.toString());
            if (kind == Bubble)
                p->setValueY1(null ? qQNaN() : 1.0 + i);
        } else if (kind == Bubble) {
            s->addXYY1(arg.toDouble(), null ? qQNaN() : valueOf(i), null ? qQNaN() : 1.0 + i);
        } else {
            s->addXY(arg.toDouble(), null ? qQNaN() : valueOf(i));
        }
    }
}

// A SQLite database of one table, readings, that lives for one test row.
struct Database
{
    QString name;
    explicit Database(const QString &connection) : name(connection)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // An in-memory database lives as long as its connection, so each test row starts without a
        // readings table.
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    ~Database() { QSqlDatabase::removeDatabase(name); }
    // With false the connection is handed out as it is. Opening it again here would hide a failed
    // open from the caller's isOpen() check.
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
};

// The rows of the readings table, written as an application writes them.
bool insertRows(const QSqlDatabase &db, Kind kind, Scale scale, int from, int to, bool null)
{
    // Rows from up to but not including to are written; an empty range writes nothing and returns
    // true. At the first failed insert the loop stops, and the rows before it stay.
    for (int i = from; i < to; ++i) {
        const QVariantList cells = rowCells(kind, scale, i, null);
        QStringList marks;
        for (int c = 0; c < cells.size(); ++c)
            marks.append(QStringLiteral("?"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO readings VALUES (%1)").arg(marks.join(QLatin1Char(','))));
        for (const QVariant &v : cells)
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return true;
}

// Whether a pixel shows one of the series' colours.
bool showsColour(const QColor &pixel, const QList<QColor> &colours)
{
    // Hue says little about pale or dark pixels, and for greys hsvHue() is -1, so these are ruled
    // out before hues are compared.
    if (pixel.hsvSaturation() < 80 || pixel.value() < 60)
        return false;
    for (const QColor &colour : colours) {
        // Hue is a circle: 355 and 5 differ by 350 one way and by 10 the other, and the shorter
        // way counts.
        const int d = std::abs(pixel.hsvHue() - colour.hsvHue());
        if (qMin(d, 360 - d) <= 10)
            return true;
    }
    return false;
}

// Searches a square of 2 * radius + 1 pixels a side, 7 x 7 for a radius of 3, skipping places
// outside the image. One matching pixel is enough.
bool colourNear(const QImage &image, const QPoint &spot, int radius, const QList<QColor> &colours)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = spot + QPoint(dx, dy);
            if (image.rect().contains(p) && showsColour(image.pixelColor(p), colours))
                return true;
        }
    }
    return false;
}

} // namespace

class tst_ChartFirstDay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each data row, so a warning printed during that row fails it unless
    // ignoreMessage() announced it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void everyKindOverEmptyData_data();
    void everyKindOverEmptyData();
    void exportOfAnEmptyChart();
    void failedExportKeepsThePreviousFile_data();
    void failedExportKeepsThePreviousFile();

private:
    // What the chart shows now: no epoch, no NaN, nothing outside the plot,
    // and the points given at their places.
    void verifyShown(Chart &chart, ChartSeries *series, Kind kind, Scale scale, int points, const QString &when);
};

void tst_ChartFirstDay::everyKindOverEmptyData_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("state");
    // Twelve Cartesian kinds with 4 scales, 4 sources and 5 states give 960 rows, the two circular
    // kinds 40 and the two polar ones 30: 1030 in all.
    for (int k = 0; k < KindCount; ++k) {
        QList<int> scales;
        if (isCircular(Kind(k)))
            scales = { NoScale };
        else if (isPolar(Kind(k)))
            scales = { Qualitative, Numerical, DateTime };
        else
            scales = { Qualitative, Numerical, DateTime, Logarithmic };
        for (int scale : scales) {
            for (int source = 0; source <= InCode; ++source) {
                // Polar series take their points in code only.
                if (isPolar(Kind(k)) && source != InCode)
                    continue;
                for (int state = 0; state <= EmptiedAgain; ++state) {
                    // The tag is more than a label: it becomes the name of the SQLite connection
                    // and starts the failure messages, so it must stay unique.
                    QTest::addRow("%s, %s, %s, %s", kindNames[k], scaleNames[scale], sourceNames[source],
                                  stateNames[state])
                            << k << scale << source << state;
                }
            }
        }
    }
}

// Works in two passes: first the texts, with point labels as they are, then the shapes with those
// labels hidden. The check macros return from this function alone, so a caller has to ask
// QTest::currentTestFailed() before going on. The rows expected are 0 to points - 1.
void tst_ChartFirstDay::verifyShown(Chart &chart, ChartSeries *series, Kind kind, Scale scale, int points,
                                    const QString &when)
{
    // As large as the chart, so a position from the axes is also the pixel position in the image.
    // The 32-bit format lets the scan below read each line as QRgb.
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    QVERIFY(root);

    // Every text the chart draws: axis labels, point labels, titles.
    RecordingDevice device;
    {
        // The recording device keeps draw calls instead of pixels, which makes the texts readable.
        // The block ends the painter before they are read.
        QPainter painter(&device);
        root->paint(&painter);
    }
    // 1970 betrays a date axis that starts at the epoch, e+ a raw number such as 1.7e+12 where a
    // date belongs. The word boundaries keep nan and inf from matching in the middle of a word.
    static const QRegularExpression meaningless(QStringLiteral("1970|\\bnan\\b|\\binf|e\\+"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const RecordedCall &c : device.callsOf(RecordedCall::Text)) {
        QVERIFY2(!meaningless.match(c.text).hasMatch(),
                 qPrintable(when + QStringLiteral(": the chart shows \"%1\"").arg(c.text)));
    }
    // The shapes alone from here on: the point labels, boxes in the series'
    // colour, may stand beside the plot.
    ChartSeriesLabel *label = series->label();
    const bool labels = label && label->isVisible();
    // A failed QVERIFY2 leaves the function early, so a guard puts the labels back on each way out
    // and the next call checks their texts again.
    const auto restore = qScopeGuard([label, labels] {
        if (labels)
            label->setVisible(true);
    });
    if (labels) {
        label->setVisible(false);
        image.fill(Qt::white);
        chart.render(&image);
        root = ChartPrivate::get(&chart)->rootItem;
    }
    auto *viewItem = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0));
    QList<QColor> colours{ SeriesColour };
    if (auto *price = qobject_cast<ChartOpenHighLowCloseSeries *>(series))
        colours = { price->upColor(), price->downColor() };
    if (isCartesian(kind)) {
        QVERIFY(viewItem);
        // The labels of an axis name distinct values.
        for (Chart2DViewAxisItem *axis : viewItem->axisItems()) {
            // Blank labels are dropped first, so several of them are no repeat. Over an empty
            // table, a range of almost no width could print one rounded number again and again.
            QStringList texts;
            for (const ChartAxisLabelEntry &label : axis->labels())
                texts.append(label.text);
            texts.removeAll(QString());
            QStringList distinct = texts;
            distinct.removeDuplicates();
            QVERIFY2(distinct.size() == texts.size(),
                     qPrintable(when + QStringLiteral(": labels repeat: ") + texts.join(QStringLiteral(" | "))));
        }
        // Nothing of the series outside the plot.
        const QRect plot = viewItem->plotRect();
        const QRect inside = plot.adjusted(-2, -2, 2, 2);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Greys (text, frame, grid) are no series colour.
                const QRgb c = line[x];
                // Difference between the strongest and weakest channel: 0 for a pure grey, 210 -
                // 30 = 180 for SeriesColour. It spares building a QColor for each pixel of the
                // image.
                const int spread = qMax(qRed(c), qMax(qGreen(c), qBlue(c))) - qMin(qRed(c), qMin(qGreen(c), qBlue(c)));
                if (spread < 40 || inside.contains(x, y))
                    continue;
                QVERIFY2(!showsColour(QColor(c), colours),
                         qPrintable(when + QStringLiteral(": the series draws at (%1, %2), outside the plot")
                                                   .arg(x).arg(y)));
            }
        }
        // The points shown inside the plot, where the axes place them.
        auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
        QVERIFY(view);
        for (int i = 0; i < points; ++i) {
            const double x = argumentPlace(scale, i);
            const double y = valueOf(i);
            // A spot inside the bar, which stands on the axis' bottom.
            double probe = y;
            // The value itself is the bar's end, so the probe goes lower: 40 is looked for at 20.
            // On a logarithmic axis half the value may lie below the start of the axis, so 32 is
            // used there.
            if (isBar(kind))
                probe = scale == Logarithmic ? y * 0.8 : y / 2;
            const QString where = when + QStringLiteral(": point %1").arg(i);
            // Strict comparisons also fail when a limit is NaN or when both limits are equal. The
            // 'f' format writes the milliseconds of a date in full in the message.
            QVERIFY2(view->axisX()->viewMinValue() < x && x < view->axisX()->viewMaxValue(),
                     qPrintable(where + QStringLiteral(" lies beside the argument range %1..%2")
                                                .arg(view->axisX()->viewMinValue(), 0, 'f')
                                                .arg(view->axisX()->viewMaxValue(), 0, 'f')));
            QVERIFY2(view->axisY()->viewMinValue() < y && y < view->axisY()->viewMaxValue(),
                     qPrintable(where + QStringLiteral(" lies beside the value range %1..%2")
                                                .arg(view->axisY()->viewMinValue())
                                                .arg(view->axisY()->viewMaxValue())));
            // Turns the values into pixels through the view's own axes; the search of 3 pixels
            // around the spot absorbs rounding and thin lines.
            const QPoint spot(qRound(view->axisX()->valueToPoint(x)), qRound(view->axisY()->valueToPoint(probe)));
            QVERIFY2(plot.contains(spot), qPrintable(where + QStringLiteral(" lies outside the plot")));
            QVERIFY2(colourNear(image, spot, 3, colours),
                     qPrintable(where + QStringLiteral(" is not drawn at (%1, %2)").arg(spot.x()).arg(spot.y())));
        }
    } else {
        // Slices and polar points: as many shown as given.
        int shown = 0;
        // Counted in the series' own data: a value that is NaN or infinite does not count, so
        // three all-NULL rows come to 0.
        const ChartDataTablePrivate *table = series->data();
        for (int i = 0; i < table->count(); ++i) {
            const ChartDataPoint *p = table->at(i);
            shown += p && std::isfinite(p->valueY()) ? 1 : 0;
        }
        QCOMPARE(shown, points);
    }
}

// Builds the source, connects it to a series, checks the shown chart, then for two states changes
// the rows and checks again. Each change goes through the source's own means, so the way the chart
// hears of it is tested too.
void tst_ChartFirstDay::everyKindOverEmptyData()
{
    QFETCH(int, kind);
    QFETCH(int, scale);
    QFETCH(int, source);
    QFETCH(int, state);
    const Kind k = Kind(kind);
    const Scale sc = Scale(scale);
    if (source != StandardModel && source != InCode && !QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("no SQLite driver");

    const int initialRows = state == OnePoint ? 1 : (state == AllNull || state == EmptiedAgain ? 3 : 0);
    const bool nullCells = state == AllNull;

    // The data source, created before the chart and outliving it.
    std::unique_ptr<Database> database;
    // Declared after the database and so destroyed before it. A model alive at removeDatabase()
    // would still use the connection, and Qt's warning about that would fail the test.
    std::unique_ptr<QStandardItemModel> standard;
    std::unique_ptr<QSqlTableModel> table;
    std::unique_ptr<QSqlQueryModel> query;
    QAbstractItemModel *model = nullptr;
    const QString selectAll = QStringLiteral("SELECT * FROM readings");
    if (source == StandardModel) {
        standard = std::make_unique<QStandardItemModel>(0, columnCount(k));
        for (int i = 0; i < initialRows; ++i) {
            QList<QStandardItem *> row;
            for (const QVariant &v : rowCells(k, sc, i, nullCells)) {
                auto *item = new QStandardItem;
                // Storing the QVariant under the role keeps its type: a number stays a number, and
                // a NULL cell stays invalid instead of becoming an empty string.
                item->setData(v, Qt::DisplayRole);
                row.append(item);
            }
            standard->appendRow(row);
        }
        model = standard.get();
    } else if (source != InCode) {
        database = std::make_unique<Database>(QLatin1String(QTest::currentDataTag()));
        QSqlDatabase db = database->db();
        QVERIFY(db.isOpen());
        QStringList columns;
        // The columns have no type, so SQLite stores each value as it was bound: dates as text,
        // numbers as numbers.
        for (int c = 0; c < columnCount(k); ++c)
            columns.append(QStringLiteral("c%1").arg(c));
        QSqlQuery create(db);
        QVERIFY(create.exec(QStringLiteral("CREATE TABLE readings (%1)").arg(columns.join(QLatin1Char(',')))));
        QVERIFY(insertRows(db, k, sc, 0, initialRows, nullCells));
        if (source == SqlTable) {
            table = std::make_unique<QSqlTableModel>(nullptr, db);
            table->setTable(QStringLiteral("readings"));
            // Changes are held in the model until submitAll(), so three new rows are handed over
            // together.
            table->setEditStrategy(QSqlTableModel::OnManualSubmit);
            QVERIFY(table->select());
            model = table.get();
        } else {
            query = std::make_unique<QSqlQueryModel>();
            query->setQuery(selectAll, db);
            model = query.get();
        }
    }

    Chart chart;
    chart.resize(480, 320);
    // A legend could show the series' colour outside the plot, which verifyShown() would take for
    // stray drawing.
    chart.legend()->setVisible(false);
    ChartSeries *series = makeSeries(k);
    if (isPolar(k)) {
        auto *view = new ChartPolarView2D;
        chart.appendView(view);
        view->appendSeries(series);
    } else {
        chart.appendSeries(series);
    }
    if (auto *s2d = qobject_cast<ChartSeries2D *>(series)) {
        s2d->setXScaleType(sc == Logarithmic ? ChartSeries2D::ScaleNumerical : ChartSeries2D::ScaleType(sc));
        series->setColor(SeriesColour);
    }
    if (sc == Logarithmic)
        qobject_cast<ChartView2D *>(chart.views().value(0))->axisY()->setLogarithmic(true);
    if (model)
        bindModel(series, model);
    else
        addInCode(series, k, sc, initialRows, nullCells);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());

    verifyShown(chart, series, k, sc, nullCells ? 0 : initialRows, tag + QStringLiteral(", at first"));
    // A failed check inside verifyShown() returns just from that function; without this the test
    // would go on after the failure.
    if (QTest::currentTestFailed())
        return;
    if (state != FilledLater && state != EmptiedAgain)
        return;

    // The day's first entries, or the table emptied again.
    const int rows = state == FilledLater ? 3 : 0;
    if (state == FilledLater) {
        if (standard) {
            for (int i = 0; i < rows; ++i) {
                QList<QStandardItem *> row;
                for (const QVariant &v : rowCells(k, sc, i, false)) {
                    auto *item = new QStandardItem;
                    item->setData(v, Qt::DisplayRole);
                    row.append(item);
                }
                standard->appendRow(row);
            }
        } else if (table) {
            for (int i = 0; i < rows; ++i) {
                QSqlRecord record = table->record();
                const QVariantList cells = rowCells(k, sc, i, false);
                for (int c = 0; c < cells.size(); ++c)
                    record.setValue(c, cells.at(c));
                QVERIFY(table->insertRecord(-1, record));
            }
            QVERIFY(table->submitAll());
        } else if (query) {
            QVERIFY(insertRows(database->db(), k, sc, 0, rows, false));
            // A query model holds the result of one run, so new rows show up after the query is
            // set again.
            query->setQuery(selectAll, database->db());
        } else {
            addInCode(series, k, sc, rows, false);
            // Points added in code are followed by an explicit update; the branches with a model
            // call none, so there the chart has to notice the change by itself.
            chart.updateView();
        }
    } else {
        if (standard) {
            standard->removeRows(0, standard->rowCount());
        } else if (table) {
            QVERIFY(table->removeRows(0, table->rowCount()));
            QVERIFY(table->submitAll());
        } else if (query) {
            QSqlQuery q(database->db());
            QVERIFY(q.exec(QStringLiteral("DELETE FROM readings")));
            query->setQuery(selectAll, database->db());
        } else {
            if (auto *s2d = qobject_cast<ChartSeries2D *>(series))
                s2d->removeRange(0, s2d->count());
            else if (auto *pie = qobject_cast<ChartPieSeries *>(series))
                while (pie->count() > 0)
                    pie->remove(0);
            chart.updateView();
        }
    }
    // Polls while events run, as a change may reach the series with a delay. For FilledLater 3
    // points are awaited, for EmptiedAgain 0.
    QTRY_COMPARE(series->data()->count(), rows);
    verifyShown(chart, series, k, sc, rows, tag + QStringLiteral(", after the change"));
}

// An empty chart is still the image the user asked for.
void tst_ChartFirstDay::exportOfAnEmptyChart()
{
    Chart chart;
    chart.resize(320, 200);
    auto *line = new ChartLineSeries2D;
    line->setXScaleType(ChartSeries2D::ScaleDateTime);
    chart.appendSeries(line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("empty.png"));
    QVERIFY(chart.exportToFile(file));
    const QImage image(file);
    // Holds at a device pixel ratio of 1; tst_chartexport shows the file growing with the ratio.
    // An unreadable file gives a null image of size 0 x 0 and fails here too.
    QCOMPARE(image.size(), QSize(320, 200));
    // A chart of no size gives no image: that is no success.
    Chart tiny;
    tiny.resize(0, 0);
    QVERIFY(!tiny.exportToFile(dir.filePath(QStringLiteral("tiny.png"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("tiny.png"))));
}

void tst_ChartFirstDay::failedExportKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("existing");
    QTest::newRow("a folder in the way") << QStringLiteral("folder.png") << QSize(200, 100) << false;
    QTest::newRow("a missing folder") << QStringLiteral("missing/chart.png") << QSize(200, 100) << false;
    // JPEG holds at most 65500 pixels a side: the writer gives up after the
    // file was opened.
    QTest::newRow("JPEG too wide for the format") << QStringLiteral("wide.jpg") << QSize(66000, 2) << true;
    QTest::newRow("a file that may not be written") << QStringLiteral("locked.png") << QSize(200, 100) << true;
}

// A failed save says so and leaves the file that was there whole.
void tst_ChartFirstDay::failedExportKeepsThePreviousFile()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(name);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const QByteArray previous("the report of yesterday");
    if (existing) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(previous);
    }
    if (name.startsWith(QLatin1String("locked"))) {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
        QFile probe(file);
        // An account such as root may write despite the permission, and then the row proves
        // nothing. Append keeps the probe from truncating the file.
        if (probe.open(QIODevice::WriteOnly | QIODevice::Append))
            QSKIP("this user may write any file");
    }
    Chart chart;
    chart.resize(size);
    auto *line = new ChartLineSeries2D;
    line->addXY(1, 2);
    line->addXY(2, 3);
    chart.appendSeries(line);
    // Announced because init() makes warnings fail. ignoreMessage() also fails the test if the
    // message does not come, so this row proves that the writer was reached.
    if (size.width() > 65500)
        QTest::ignoreMessage(QtWarningMsg, "Maximum supported image dimension is 65500 pixels");
    QVERIFY(!chart.exportToFile(file));
    if (existing) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), previous);
    }
    // Nothing half-written lies beside it.
    const QStringList left = QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed to catch temporary ones, while the folder made above is passed over.
    // A missing folder lists as empty, which is the expected result there.
    QCOMPARE(left, existing ? QStringList{ QFileInfo(file).fileName() } : QStringList());
}

QTEST_MAIN(tst_ChartFirstDay)
#include "tst_chartfirstday.moc"
