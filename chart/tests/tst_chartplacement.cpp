// Where the points of every cartesian series kind land on every argument
// scale, with arguments given as numbers, texts, dates and times: the pixels
// of the series' colour at the spot its argument and value name, what the
// pointer finds there, and the texts of the categories.
#include "chart2dviewaxisitem_p.h"
#include "chartareaseries2d.h"
#include "chartbarseries2d.h"
#include "chartbarseriesitem_p.h"
#include "chartbubbleseries2d.h"
#include "chartkindfixture.h"
#include "chartlineseries2d.h"
#include "chartopenhighlowcloseseries.h"
#include "chartopenhighlowcloseseriesitem_p.h"
#include "chartpolarview2d.h"
#include "chartscaletypemap_p.h"
#include "chartaxis_p.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// The enumerators index kindNames and travel through the test tables as ints, so a new kind goes
// before KindCount and needs its name at the same position, as well as a case in makeSeries.
enum Kind {
    Point, Line, Spline, StepLine, Area, SplineArea, StackedArea, StackedSplineArea, Bubble, Bar, StackedBar,
    Ohlc, Candle, KindCount
};

const char *const kindNames[] = { "point", "line", "spline", "step line", "area", "spline area", "stacked area",
                                  "stacked spline area", "bubble", "bar", "stacked bar", "open-high-low-close",
                                  "candlestick" };

bool isPrice(Kind k) { return k == Ohlc || k == Candle; }
bool isBar(Kind k) { return k == Bar || k == StackedBar; }

// How the arguments reach the series.
enum Form {
    Numbers,     // model cells holding doubles
    NumberTexts, // model cells holding the numbers' texts
    DateTimes,   // model cells holding QDateTime, half an hour apart
    Dates,       // model cells holding QDate, days apart
    DateTexts,   // model cells holding SQLite's text of a date and time
    InCode,      // numbers given to the series' add functions
    FormCount
};

// Indexed by Form, so the order follows that enum.
const char *const formNames[] = { "numbers", "number texts", "date-times", "dates", "date texts",
                                  "numbers in code" };
// Indexed by the scale type's own value: the tables use ChartSeries2D::ScaleQualitative to
// ScaleDateTime directly as 0, 1 and 2.
const char *const scaleNames[] = { "qualitative", "numerical", "date-time" };

// The number of rows, of points in every series built from argumentCell or argumentNumber, and the
// modulus in valueOf.
constexpr int PointCount = 12;
// Uneven steps: a gap of two between some neighbours.
constexpr int Steps[PointCount] = { 0, 1, 2, 4, 5, 7, 8, 9, 11, 12, 14, 15 };
// Seven digits on purpose for the label checks: written with six significant digits, 2024001,
// 2024002 and 2024003 all read "2.024e+06", though they are three arguments.
constexpr double FirstNumber = 2024001;

// Local time, like the startOfDay calls elsewhere, so the cells and the numbers expected of them
// agree in whatever zone the test runs.
QDateTime firstTime() { return QDateTime(QDate(2024, 3, 4), QTime(9, 0)); }

// The argument of point i as the model (or the code) gives it.
QVariant argumentCell(Form form, int i)
{
    // The uneven step, not the index, sets the argument: point 3 has step 4, so it is the number
    // 2024005, the time 11:00 or the date 8 March.
    const int k = Steps[i];
    switch (form) {
    case Numbers:
    case InCode:
        return FirstNumber + k;
    case NumberTexts:
        return QString::number(FirstNumber + k, 'f', 0);
    case DateTimes:
        return firstTime().addSecs(1800 * k);
    case Dates:
        return QDate(2024, 3, 4).addDays(k);
    case DateTexts:
        return firstTime().addSecs(1800 * k).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case FormCount:
        break;
    }
    // Reached only for FormCount, which no row uses. The switch has no default, so a compiler that
    // checks enum switches can point out a form added without a case.
    return QVariant();
}

// The number the argument stands for on a numerical or date-time scale.
double argumentNumber(Form form, int i)
{
    const int k = Steps[i];
    switch (form) {
    case Numbers:
    case NumberTexts:
    case InCode:
        return FirstNumber + k;
    case DateTimes:
    case DateTexts:
        return double(firstTime().addSecs(1800 * k).toMSecsSinceEpoch());
    case Dates:
        // The start of that very day is asked for rather than adding 86400000 per day, because a
        // day on which the clocks change is not 24 hours long.
        return double(QDate(2024, 3, 4).addDays(k).startOfDay().toMSecsSinceEpoch());
    case FormCount:
        break;
    }
    return qQNaN();
}

// The argument distance of one step.
double stepSpan(Form form, int scale)
{
    if (scale == ChartSeries2D::ScaleQualitative)
        return 1.0;
    return argumentNumber(form, 1) - argumentNumber(form, 0);
}

// Since 7 and 12 share no factor, the twelve values are all different: 20, 55, 30, 65, 40, 75, 50,
// 25, 60, 35, 70, 45. Neighbours differ by at least 25, so a point drawn at its neighbour's place
// is also at the wrong height.
double valueOf(int i) { return 20.0 + ((i * 7) % PointCount) * 5.0; }

// The member order is that of the model's columns and of the arguments of addXYY1Y2Y3; priceOf
// fills it by position, so reordering the members would swap prices silently.
struct Price
{
    double low, high, open, close;
};

// Falling bodies (close below open) are filled, so their middle shows the
// colour.
Price priceOf(int i)
{
    const double v = valueOf(i);
    return { v - 8, v + 8, v + 4, v - 4 };
}

// Returns a new series for each real kind and null for KindCount. The callers use the result
// unchecked, so each kind that a table lists needs a case here.
ChartSeries2D *makeSeries(Kind kind)
{
    switch (kind) {
    case Point: return new ChartPointSeries;
    case Line: return new ChartLineSeries2D;
    case Spline: return new ChartSplineSeries2D;
    case StepLine: return new ChartStepLineSeries2D;
    case Area: return new ChartAreaSeries2D;
    case SplineArea: return new ChartSplineAreaSeries2D;
    case StackedArea: return new ChartStackedAreaSeries2D;
    case StackedSplineArea: return new ChartStackedSplineAreaSeries2D;
    case Bubble: return new ChartBubbleSeries2D;
    case Bar: return new ChartBarSeries2D;
    case StackedBar: return new ChartStackedBarSeries2D;
    case Ohlc: return new ChartOpenHighLowCloseSeries;
    case Candle: return new ChartCandleStickSeries;
    case KindCount: break;
    }
    return nullptr;
}

// The rows of a model as each kind reads them: bars take the value from
// the first column and the argument from the second.
void fillModel(QStandardItemModel &model, Kind kind, Form form)
{
    for (int i = 0; i < PointCount; ++i) {
        QList<QStandardItem *> row;
        // Data is set through the role instead of the item's text constructor, so a QDate or a
        // double stays one and is not turned into text beforehand.
        auto cell = [&row](const QVariant &v) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            row.append(item);
        };
        if (isBar(kind)) {
            cell(valueOf(i));
            cell(argumentCell(form, i));
        } else if (isPrice(kind)) {
            const Price p = priceOf(i);
            cell(argumentCell(form, i));
            cell(p.low);
            cell(p.high);
            cell(p.open);
            cell(p.close);
        } else {
            cell(argumentCell(form, i));
            cell(valueOf(i));
            if (kind == Bubble)
                cell(1.0);
        }
        // The model takes ownership of the row's items here.
        model.appendRow(row);
    }
}

// setModel is called through the three classes tried here, as the base pointer is not used for it.
// A series that is none of them stays without data, which the count check in everyKindOnEveryScale
// would show.
void bindModel(ChartSeries2D *s, QAbstractItemModel *model)
{
    if (auto *points = qobject_cast<ChartPointSeries *>(s))
        points->setModel(model);
    else if (auto *bars = qobject_cast<ChartBarSeries2D *>(s))
        bars->setModel(model);
    else if (auto *prices = qobject_cast<ChartOpenHighLowCloseSeries *>(s))
        prices->setModel(model);
}

// Uses the same numbers and values as fillModel, so both ways of filling a series can be checked
// against the same places.
void addInCode(ChartSeries2D *s, Kind kind)
{
    for (int i = 0; i < PointCount; ++i) {
        const double x = argumentNumber(InCode, i);
        if (isPrice(kind)) {
            const Price p = priceOf(i);
            // The price call takes its argument as text. Format 'f' without decimals writes
            // "2024001" in full, and this is the label expected of price points later on.
            s->addXYY1Y2Y3(QString::number(x, 'f', 0), p.low, p.high, p.open, p.close);
        } else if (kind == Bubble) {
            s->addXYY1(x, valueOf(i), 1.0);
        } else {
            s->addXY(x, valueOf(i));
        }
    }
}

// The value whose height the point shows its colour at.
double probeValue(Kind kind, int i)
{
    if (isBar(kind))
        return valueOf(i) / 2;
    if (kind == Ohlc)
        return (priceOf(i).low + priceOf(i).high) / 2;
    if (kind == Candle)
        return (priceOf(i).open + priceOf(i).close) / 2;
    return valueOf(i);
}

// Whether a pixel shows a colour: of its hue, and not a grey.
bool showsColour(const QColor &pixel, const QColor &colour)
{
    if (pixel.hsvSaturation() < 60 || pixel.value() < 40)
        return false;
    // Hue is an angle, so the shorter way round counts: 355 and 5 differ by 350 directly but by 10
    // across zero, which is within the limit of 12.
    const int d = std::abs(pixel.hsvHue() - colour.hsvHue());
    return qMin(d, 360 - d) <= 12;
}

// Whether the colour shows within radius pixels of a spot.
bool colourNear(const QImage &image, const QPoint &spot, int radius, const QColor &colour)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = spot + QPoint(dx, dy);
            if (image.rect().contains(p) && showsColour(image.pixelColor(p), colour))
                return true;
        }
    }
    return false;
}

QString describe(const QColor &c) { return c.isValid() ? c.name() : QStringLiteral("none"); }

// The texts of the argument axis' labels, by their values.
QMap<double, QString> axisLabels(KindFixture &f)
{
    QMap<double, QString> texts;
    Chart2DViewItem *view = f.viewItem();
    for (Chart2DViewAxisItem *axis : view ? view->axisItems() : QList<Chart2DViewAxisItem *>()) {
        if (axis->axis() != f.axisX())
            continue;
        for (const ChartAxisLabelEntry &label : axis->labels())
            texts.insert(label.value, label.text);
    }
    return texts;
}

// Moves the pointer over a place of the chart as the window system would,
// and returns what the chart reported there. The pointer leaves for the
// corner first: a move to where the pointer already is (the last place of
// the previous row) reports nothing.
ChartHitInfo hover(Chart &chart, QSignalSpy &track, const QPoint &pos)
{
    QTest::mouseMove(chart.windowHandle(), QPoint(0, 0));
    // Drops whatever the move to the corner reported, so the wait below can only end on a report
    // made after it.
    track.clear();
    QTest::mouseMove(chart.windowHandle(), pos);
    // When no report comes before the time runs out, a default ChartHitInfo goes back and the
    // caller's comparison of the hit fails, instead of last() being called on an empty list.
    if (!QTest::qWaitFor([&track] { return !track.isEmpty(); }))
        return ChartHitInfo();
    // The signal carries a pointer; the hit is copied out so that the caller holds a value of its
    // own.
    return *track.last().at(0).value<ChartHitInfo *>();
}

} // namespace

// QtTest runs each private slot as a test, once per row of the slot named the same with _data.
// Each run builds its own series and axes, so no state passes from one row to the next.
class tst_ChartPlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before every row, and failOnWarning holds just for the test that is
    // running, so it is set again here each time. The pattern matches any text: a single warning
    // logged by the chart fails the row.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void everyKindOnEveryScale_data();
    void everyKindOnEveryScale();
    void pricesOnDateScale_data();
    void pricesOnDateScale();
    void pricesOnNumberScale_data();
    void pricesOnNumberScale();
    void candleWidthFromSpacing_data();
    void candleWidthFromSpacing();
    void distinctArgumentsMakeDistinctCategories_data();
    void distinctArgumentsMakeDistinctCategories();
    void categoriesOfSeveralSeries();
    void outermostBarsWhole_data();
    void outermostBarsWhole();
    void sideMarginOfEachScale_data();
    void sideMarginOfEachScale();
    void defaultSizesShowOnEveryScale_data();
    void defaultSizesShowOnEveryScale();
};

// Three scales times six forms less the one skipped make 17 rows a kind, and 221 rows for the
// thirteen kinds.
void tst_ChartPlacement::everyKindOnEveryScale_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("form");
    for (int k = 0; k < KindCount; ++k) {
        for (int scale = ChartSeries2D::ScaleQualitative; scale <= ChartSeries2D::ScaleDateTime; ++scale) {
            for (int form = 0; form < FormCount; ++form) {
                // A text that names a date reads as 0 on a numerical scale:
                // no place to check.
                if (scale == ChartSeries2D::ScaleNumerical && form == DateTexts)
                    continue;
                QTest::addRow("%s, %s scale, %s", kindNames[k], scaleNames[scale], formNames[form])
                        << k << scale << form;
            }
        }
    }
}

// Each row builds one series, shows it, and then asks three things of every point: whether its
// colour is at the computed pixel, whether the pointer finds that point there, and, on a
// qualitative scale, whether its category has the right text.
void tst_ChartPlacement::everyKindOnEveryScale()
{
    QFETCH(int, kind);
    QFETCH(int, scale);
    QFETCH(int, form);
    const Kind k = Kind(kind);
    const Form argumentForm = Form(form);
    // Declared ahead of the fixture, so the chart is destroyed first and the model outlives it.
    QStandardItemModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    KindFixture f(QSize(900, 500));
    ChartSeries2D *s = makeSeries(k);
    s->setXScaleType(ChartSeries2D::ScaleType(scale));
    // A label drawn over a point could hide the pixel that is probed. Not every kind need have a
    // label object, hence the test for null.
    if (ChartSeriesLabel *label = s->label())
        label->setVisible(false);
    const QColor colour(20, 80, 220);
    s->setColor(colour);
    // Widths and sizes are in argument units: a fraction of the step, as an
    // application sets them for its data.
    const double step = stepSpan(argumentForm, scale);
    // A bar 0.6 of a step wide reaches 0.3 to either side of its argument. For half-hours that is
    // a width of 1080000 milliseconds.
    if (auto *bars = qobject_cast<ChartBarSeries2D *>(s))
        bars->setWidth(0.6 * step);
    if (auto *bubbles = qobject_cast<ChartBubbleSeries2D *>(s)) {
        // Equal limits, together with the same size of 1.0 in each row, leave all bubbles 0.3 of a
        // step large, too small to reach a neighbour.
        bubbles->setMinSize(0.3 * step);
        bubbles->setMaxSize(0.3 * step);
    }
    if (argumentForm == InCode) {
        addInCode(s, k);
    } else {
        fillModel(model, k, argumentForm);
        bindModel(s, &model);
    }
    f.chart.appendSeries(s);
    // Checked ahead of any pixel, so that rows that were not read are told apart from points drawn
    // in the wrong place.
    QCOMPARE(s->count(), PointCount);
    f.chart.enableMouseTrackingMode(ChartHitInfo::HitAllElements);
    f.chart.show();
    // hover needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    // Grabbed before the pointer moves, so nothing the chart may draw under the pointer gets into
    // the pixels compared below.
    const QImage image = f.chart.grab().toImage();

    const bool qualitative = scale == ChartSeries2D::ScaleQualitative;
    const QRect plot = f.viewItem()->plotRect();
    auto *priceItem = f.item<ChartHighLowSeriesItem>();
    const QMap<double, QString> labels = qualitative ? axisLabels(f) : QMap<double, QString>();
    QSignalSpy track(&f.chart, &Chart::chartMouseTrack);
    for (int i = 0; i < PointCount; ++i) {
        // Categories in the order of the rows, one per argument; the others
        // at the argument's number.
        const double argument = qualitative ? double(i) : argumentNumber(argumentForm, i);
        const QPoint spot(qRound(f.axisX()->valueToPoint(argument)),
                          qRound(f.axisY()->valueToPoint(probeValue(k, i))));
        const QString where = QStringLiteral("point %1 at (%2, %3)").arg(i).arg(spot.x()).arg(spot.y());
        // The spot has to lie inside the plot by a pixel on each side; on the frame itself a point
        // could be half cut off.
        QVERIFY2(plot.adjusted(1, 1, -1, -1).contains(spot),
                 qPrintable(where + QStringLiteral(" lies outside the plot (%1, %2)–(%3, %4)")
                                            .arg(plot.left()).arg(plot.top()).arg(plot.right()).arg(plot.bottom())));

        QColor expected = colour;
        if (priceItem) {
            auto *p = qobject_cast<ChartHighLowSeriesPointItem *>(priceItem->pointsItem()->childItem(i));
            QVERIFY(p);
            // The colour of a price point follows the close before it, not its own open. The
            // closes begin 16, 51, 26, so points 0 and 1 show the up colour and point 2 the down
            // colour. An equal close counts as rising.
            const bool rising = i == 0 || !(priceOf(i - 1).close > priceOf(i).close);
            expected = rising ? priceItem->priceSeries()->upColor() : priceItem->priceSeries()->downColor();
        }
        if (isBar(k)) {
            // Both halves of the bar: the outermost ones are not cut.
            const double quarter = 0.15 * step;
            for (double side : { -quarter, quarter }) {
                const QPoint half(qRound(f.axisX()->valueToPoint(argument + side)), spot.y());
                QVERIFY2(plot.contains(half) && colourNear(image, half, 1, expected),
                         qPrintable(where + QStringLiteral(": no bar at x %1 (%2)")
                                                    .arg(half.x()).arg(describe(image.pixelColor(half)))));
            }
        } else {
            QVERIFY2(colourNear(image, spot, 2, expected),
                     qPrintable(where + QStringLiteral(" shows %1, not %2")
                                                .arg(describe(image.pixelColor(spot)), describe(expected))));
        }

        const ChartHitInfo hit = hover(f.chart, track, spot);
        QVERIFY2(hit.hitInfo() == ChartHitInfo::HitDataPoint,
                 qPrintable(where + QStringLiteral(" answers hit %1").arg(int(hit.hitInfo()))));
        // The chart holds a single series, so its index is 0; the point index must be that of the
        // row.
        QCOMPARE(hit.index(), 0u);
        QCOMPARE(hit.pointIndex(), unsigned(i));

        if (qualitative) {
            // A bound model's argument reads as the model shows it; points
            // built in code keep their own texts.
            QString text = argumentCell(argumentForm, i).toString();
            // For numbers given in code the text has six significant digits, so the first three
            // labels all read "2.024e+06". Looking them up by category number shows that equal
            // texts still belong to separate categories.
            if (argumentForm == InCode)
                text = isPrice(k) ? QString::number(argumentNumber(InCode, i), 'f', 0)
                                  : QString::number(argumentNumber(InCode, i), 'g', 6);
            QCOMPARE(labels.value(double(i)), text);
        }
    }
}

void tst_ChartPlacement::pricesOnDateScale_data()
{
    QTest::addColumn<bool>("candles");
    QTest::addColumn<int>("form");
    for (bool candles : { false, true }) {
        const char *kind = candles ? "candlestick" : "open-high-low-close";
        QTest::addRow("%s, QDateTime", kind) << candles << int(DateTimes);
        QTest::addRow("%s, QDate", kind) << candles << int(Dates);
        QTest::addRow("%s, date text", kind) << candles << int(DateTexts);
    }
}

// Thirty days of quotes on a date-time scale, as a trading screen shows them.
void tst_ChartPlacement::pricesOnDateScale()
{
    QFETCH(bool, candles);
    QFETCH(int, form);
    QStandardItemModel model(0, 5);
    const QDate first(2024, 3, 4);
    for (int i = 0; i < 30; ++i) {
        const QDate day = first.addDays(i);
        // The text form here is a date alone, such as "2024-03-04", unlike the date and time that
        // argumentCell writes.
        QVariant argument;
        if (form == DateTimes)
            argument = day.startOfDay();
        else if (form == Dates)
            argument = day;
        else
            argument = day.toString(Qt::ISODate);
        QList<QStandardItem *> row;
        // The columns are argument, low, high, open and close. Each close lies below its open but
        // one above the close of the day before, so every bar is expected in the up colour.
        for (const QVariant &v : { argument, QVariant(10.0 + i), QVariant(20.0 + i), QVariant(18.0 + i),
                                   QVariant(12.0 + i) }) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            row.append(item);
        }
        model.appendRow(row);
    }
    KindFixture f(QSize(800, 400));
    auto *s = candles ? new ChartCandleStickSeries : new ChartOpenHighLowCloseSeries;
    s->setXScaleType(ChartSeries2D::ScaleDateTime);
    s->setModel(&model);
    f.chart.appendSeries(s);
    f.chart.enableMouseTrackingMode(ChartHitInfo::HitAllElements);
    f.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    const QImage image = f.chart.grab().toImage();
    const double day0 = double(first.startOfDay().toMSecsSinceEpoch());
    // The argument must arrive as the milliseconds of local midnight, whichever of the three forms
    // the cell had.
    QCOMPARE(s->at(0)->valueX(), day0);
    // The axis spans the dates, and the bars stand on them.
    QVERIFY(f.axisX()->viewMinValue() < day0);
    QVERIFY(f.axisX()->viewMaxValue() > day0 + 29 * 86400000.0);
    const QColor up = s->upColor();
    int drawn = 0;
    const QRect plot = f.viewItem()->plotRect();
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x)
            drawn += showsColour(image.pixelColor(x, y), up) ? 1 : 0;
    }
    // Asks for more than 600 coloured pixels, 20 for each of the thirty bars on average, so that a
    // few stray spots of colour do not pass for a drawn series.
    QVERIFY2(drawn > 30 * 20, qPrintable(QString::number(drawn)));
    QSignalSpy track(&f.chart, &Chart::chartMouseTrack);
    // First, middle and last day. The height 15 + i is halfway between low and high and also
    // between open and close, so one probe serves both kinds.
    for (int i : { 0, 14, 29 }) {
        const QPoint at(qRound(f.axisX()->valueToPoint(day0 + i * 86400000.0)),
                        qRound(f.axisY()->valueToPoint(15.0 + i)));
        QVERIFY(colourNear(image, at, 1, up));
        const ChartHitInfo hit = hover(f.chart, track, at);
        QCOMPARE(hit.hitInfo(), ChartHitInfo::HitDataPoint);
        QCOMPARE(hit.pointIndex(), unsigned(i));
    }
    // A day's bar is as wide as a day gives room for, not the least width.
    auto *item = f.item<ChartHighLowSeriesItem>();
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(item->axisXItem());
    // Half of a day's pixels, cut to a whole number, raised to at least 5, then made even by
    // clearing the lowest bit: 27 pixels a day give 13 and so 12, while 8 give 4, then 5, and so
    // 4. The 1e-9 keeps a product just under a whole number from losing a pixel.
    const int w = qMax(5, int(axis->valueSpanToPixels(86400000.0) * 0.5 + 1e-9)) & ~1;
    // At the least width the comparison below would hold without saying anything about the
    // spacing, so the chart has to be wide enough for more.
    QVERIFY2(w > 4, qPrintable(QString::number(w)));
    QCOMPARE(item->barWidth(), w);
}

void tst_ChartPlacement::pricesOnNumberScale_data()
{
    QTest::addColumn<bool>("candles");
    QTest::addColumn<QList<double>>("arguments");
    QList<double> hundreds, years;
    for (int i = 0; i < 30; ++i) {
        hundreds.append(100 + i);
        // Thirty whole numbers spread over 45 make uneven gaps of one or two: 2000, 2002, 2003 and
        // so on to 2045. The steps before rounding are about 1.55, so no number comes twice.
        years.append(2000 + std::round(i * 45.0 / 29));
    }
    for (bool candles : { false, true }) {
        const char *kind = candles ? "candlestick" : "open-high-low-close";
        QTest::addRow("%s, 100 to 129", kind) << candles << hundreds;
        QTest::addRow("%s, 2000 to 2045", kind) << candles << years;
    }
}

void tst_ChartPlacement::pricesOnNumberScale()
{
    QFETCH(bool, candles);
    QFETCH(QList<double>, arguments);
    QStandardItemModel model(0, 5);
    for (double x : arguments) {
        QList<QStandardItem *> row;
        // All rows have the same prices. A close equal to the one before counts as rising, so the
        // up colour is expected throughout, with 15 as the middle of the range and of the body.
        for (double v : { x, 10.0, 20.0, 18.0, 12.0 }) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            row.append(item);
        }
        model.appendRow(row);
    }
    KindFixture f(QSize(800, 400));
    auto *s = candles ? new ChartCandleStickSeries : new ChartOpenHighLowCloseSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->setModel(&model);
    f.chart.appendSeries(s);
    f.chart.enableMouseTrackingMode(ChartHitInfo::HitAllElements);
    f.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.chart));
    const QImage image = f.chart.grab().toImage();
    QSignalSpy track(&f.chart, &Chart::chartMouseTrack);
    for (int i = 0; i < arguments.size(); ++i) {
        const QPoint at(qRound(f.axisX()->valueToPoint(arguments.at(i))), qRound(f.axisY()->valueToPoint(15.0)));
        QVERIFY2(colourNear(image, at, 1, s->upColor()), qPrintable(QString::number(i)));
        const ChartHitInfo hit = hover(f.chart, track, at);
        QCOMPARE(hit.hitInfo(), ChartHitInfo::HitDataPoint);
        QCOMPARE(hit.pointIndex(), unsigned(i));
    }
}

// The spacing column holds the smallest distance above zero between two arguments once they are
// sorted.
void tst_ChartPlacement::candleWidthFromSpacing_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<double>>("arguments");
    QTest::addColumn<double>("spacing");
    const double day = 86400000.0;
    const double monday = double(QDate(2024, 3, 4).startOfDay().toMSecsSinceEpoch());
    // Weekdays: a day apart mostly, three days over a weekend.
    QTest::newRow("weekdays") << int(ChartSeries2D::ScaleDateTime)
                              << QList<double>{ monday, monday + day, monday + 2 * day, monday + 3 * day,
                                                monday + 4 * day, monday + 7 * day, monday + 8 * day }
                              << day;
    // Sorted, these are hours 0, 1, 3 and 5, so the closest pair is one hour apart, although the
    // rows begin with the fourth hour of the day.
    QTest::newRow("hours, out of order") << int(ChartSeries2D::ScaleDateTime)
                                         << QList<double>{ monday + 3 * 3600000.0, monday, monday + 3600000.0,
                                                           monday + 5 * 3600000.0 }
                                         << 3600000.0;
    // The repeated 12 gives a distance of 0, which must not count, or the candles would shrink to
    // the least width. The next smallest is 2.
    QTest::newRow("numbers two apart, one repeated") << int(ChartSeries2D::ScaleNumerical)
                                                     << QList<double>{ 10, 12, 12, 14, 20 } << 2.0;
    // The arguments are two apart, but they become categories 0, 1 and 2, so the distance that
    // counts is 1.
    QTest::newRow("qualitative: a category apart") << int(ChartSeries2D::ScaleQualitative)
                                               << QList<double>{ 10, 12, 14 } << 1.0;
}

// The candles get the room of the closest two neighbours, whatever the
// axis' unit.
void tst_ChartPlacement::candleWidthFromSpacing()
{
    QFETCH(int, scale);
    QFETCH(QList<double>, arguments);
    QFETCH(double, spacing);
    KindFixture f(QSize(800, 400));
    auto *s = new ChartCandleStickSeries;
    s->setXScaleType(ChartSeries2D::ScaleType(scale));
    QStandardItemModel model(0, 5);
    for (double x : arguments) {
        QList<QStandardItem *> row;
        for (double v : { x, 10.0, 20.0, 18.0, 12.0 }) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            row.append(item);
        }
        model.appendRow(row);
    }
    s->setModel(&model);
    f.chart.appendSeries(s);
    f.render();
    auto *item = f.item<ChartCandleStickSeriesItem>();
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(item->axisXItem());
    // The same rule as in pricesOnDateScale, with the expected spacing in place of a day.
    const int w = qMax(5, int(axis->valueSpanToPixels(spacing) * 0.5 + 1e-9)) & ~1;
    QCOMPARE(item->barWidth(), w);
    auto *candle = qobject_cast<ChartCandleStickSeriesPointItem *>(item->pointsItem()->childItem(0));
    // The body is wider than the bar width by the thickness of its line: a bar width of 12 with a
    // line of 1 gives 13.
    QCOMPARE(candle->body(nullptr).width(), double(w + s->lineThickness()));
    // The outermost candles lie whole inside the plot.
    const QRect plot = f.viewItem()->plotRect();
    for (GraphicsItem *child : item->pointsItem()->childItems()) {
        const QRectF r = static_cast<ChartCandleStickSeriesPointItem *>(child)->rect();
        // QRect::right() names the last pixel inside, one less than left plus width, while
        // QRectF::right() is the edge itself. The 1 added on the right makes up for that.
        QVERIFY2(r.left() >= plot.left() && r.right() <= plot.right() + 1,
                 qPrintable(QStringLiteral("%1..%2 in %3..%4").arg(r.left()).arg(r.right()).arg(plot.left())
                                    .arg(plot.right())));
    }
}

void tst_ChartPlacement::distinctArgumentsMakeDistinctCategories_data()
{
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("texts");
    QVariantList times, integers, mixed;
    QStringList timeTexts, integerTexts;
    const QDateTime start(QDate(2024, 3, 4), QTime(9, 0));
    for (int i = 0; i < 12; ++i) {
        times.append(start.addSecs(1800 * i));
        timeTexts.append(start.addSecs(1800 * i).toString(Qt::ISODateWithMs));
        integers.append(2024001 + i);
        integerTexts.append(QString::number(2024001 + i));
    }
    // Twelve times on one day: categories made from the date alone would fall into one.
    QTest::newRow("half-hourly readings") << times << timeTexts;
    QTest::newRow("integers 2024001 to 2024012") << integers << integerTexts;
    // With six significant digits all three would read "1", so both the grouping and the texts
    // need the full number.
    QTest::newRow("values close together")
            << QVariantList{ 1.0000001, 1.0000002, 1.0000003 }
            << QStringList{ QStringLiteral("1.0000001"), QStringLiteral("1.0000002"), QStringLiteral("1.0000003") };
    // A repeated argument shares its category; a text and a number stay
    // apart even when they read alike.
    QTest::newRow("repeated")
            << QVariantList{ 5, 6, 5, QStringLiteral("5") }
            << QStringList{ QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("5") };
}

// The default qualitative scale: a line over a model's arguments.
void tst_ChartPlacement::distinctArgumentsMakeDistinctCategories()
{
    QFETCH(QVariantList, arguments);
    QFETCH(QStringList, texts);
    QStandardItemModel model(0, 2);
    for (int i = 0; i < arguments.size(); ++i) {
        auto *x = new QStandardItem;
        x->setData(arguments.at(i), Qt::DisplayRole);
        auto *y = new QStandardItem;
        y->setData(10.0 + i, Qt::DisplayRole);
        model.appendRow({ x, y });
    }
    KindFixture f;
    auto *s = new ChartLineSeries2D;
    s->label()->setVisible(false);
    s->setModel(&model);
    f.chart.appendSeries(s);
    f.render();
    // One category per distinct argument, in the order of the rows.
    QList<double> places;
    // Works out the expected categories independently of the chart: an argument seen before gets
    // its old place, a new one the next free number. The row "repeated" gives the places 0, 1, 0
    // and 2.
    QList<QVariant> seen;
    for (int i = 0; i < arguments.size(); ++i) {
        const QVariant &a = arguments.at(i);
        int place = -1;
        for (int j = 0; j < seen.size(); ++j) {
            // The type is compared as well, because QVariant can find values of different types
            // equal, such as an int 5 and a double 5.0.
            if (seen.at(j).metaType() == a.metaType() && seen.at(j) == a)
                place = j;
        }
        if (place == -1) {
            place = int(seen.size());
            seen.append(a);
        }
        places.append(place);
    }
    for (int i = 0; i < arguments.size(); ++i) {
        // After layout valueX holds the category number rather than the argument, so 2024001 in
        // the first row reads as 0; the argument's text is kept in axisLabelX.
        QCOMPARE(s->at(i)->valueX(), places.at(i));
        QCOMPARE(s->at(i)->axisLabelX(), texts.at(i));
    }
    const QMap<double, QString> labels = axisLabels(f);
    for (int i = 0; i < arguments.size(); ++i)
        QCOMPARE(labels.value(places.at(i)), texts.at(i));
    // Reads the axis' private scale map to count the categories themselves, which the labels alone
    // cannot do. The cast gives null if the axis is not on a qualitative map.
    auto *map = dynamic_cast<ChartQualitativeScaleTypeMap *>(ChartAxisPrivate::get(f.axisX())->scaleMap);
    QVERIFY(map);
    QCOMPARE(map->categories().size(), seen.size());

    // A changed cell moves its point to the category of its new argument.
    const int last = int(arguments.size()) - 1;
    model.setData(model.index(0, 0), arguments.last());
    f.render();
    // Compares the two points with each other and not with a fixed number, so the check holds
    // whether or not the categories are numbered anew once an argument has gone.
    QCOMPARE(s->at(0)->valueX(), s->at(last)->valueX());
    QCOMPARE(s->at(0)->axisLabelX(), texts.last());
}

// Points given numbers in code keep their texts, yet group by their
// numbers; a bound model's numbers join the same categories.
void tst_ChartPlacement::categoriesOfSeveralSeries()
{
    KindFixture f;
    auto *code = new ChartLineSeries2D;
    code->label()->setVisible(false);
    const double start = double(QDateTime(QDate(2024, 3, 4), QTime(9, 0)).toMSecsSinceEpoch());
    // Half-hours as milliseconds. Six significant digits of a number this size step by 10000000,
    // while the points are 1800000 apart, so several neighbours share a text and only the numbers
    // can keep them in separate categories.
    for (int i = 0; i < 12; ++i)
        code->addXY(start + i * 1800000.0, i);
    QStandardItemModel model(0, 2);
    // Numbers 11 and 3 already belong to the other series and come out of order; 12 is new. Twelve
    // categories and one more make the 13 expected below.
    for (int i : { 11, 3, 12 }) {
        auto *x = new QStandardItem;
        x->setData(start + i * 1800000.0, Qt::DisplayRole);
        auto *y = new QStandardItem;
        y->setData(i, Qt::DisplayRole);
        model.appendRow({ x, y });
    }
    auto *bound = new ChartLineSeries2D;
    bound->label()->setVisible(false);
    bound->setModel(&model);
    // The order matters to the expected numbers: this series comes first and its points take
    // categories 0 to 11, then the bound one adds its own.
    f.chart.appendSeries(code);
    f.chart.appendSeries(bound);
    f.render();
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(code->at(i)->valueX(), double(i));
        QCOMPARE(code->at(i)->axisLabelX(), QString::number(start + i * 1800000.0, 'g', 6));
    }
    QCOMPARE(bound->at(0)->valueX(), 11.0);
    QCOMPARE(bound->at(1)->valueX(), 3.0);
    QCOMPARE(bound->at(2)->valueX(), 12.0);
    auto *map = dynamic_cast<ChartQualitativeScaleTypeMap *>(ChartAxisPrivate::get(f.axisX())->scaleMap);
    QVERIFY(map);
    QCOMPARE(map->categories().size(), 13);
    // The new category comes from the model, so its text is the full number as QVariant writes it,
    // not the six digits of points given in code.
    QCOMPARE(map->categories().last(), QVariant(start + 12 * 1800000.0).toString());
    // Laid out again, the points keep their categories.
    f.chart.updateView();
    f.render();
    // By now valueX reads 5, a category number. A second layout that took it for a new argument
    // would move the point or add a category.
    QCOMPARE(code->at(5)->valueX(), 5.0);
    QCOMPARE(bound->at(1)->valueX(), 3.0);
    // A point given a new number in code joins that number's category.
    code->at(0)->setValueX(start + 3 * 1800000.0);
    f.chart.updateView();
    f.render();
    QCOMPARE(code->at(0)->valueX(), code->at(3)->valueX());
}

// On the scales of numbers the expected margin is the larger of half a bar and a fifteenth of the
// range. Eight bars span seven steps: for tens that is 70 / 15, about 4.67, which loses to half of
// 30 but wins over half of 6.
void tst_ChartPlacement::outermostBarsWhole_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("margin");
    const double day = 86400000.0;
    // Eight days: the numerical share of the range, a fifteenth, is more
    // than half a bar.
    QTest::newRow("date-time, days, 0.6 day wide") << int(ChartSeries2D::ScaleDateTime) << day << 0.6 * day
                                                   << 7 * day / 15;
    QTest::newRow("date-time, days, 2 days wide") << int(ChartSeries2D::ScaleDateTime) << day << 2 * day << day;
    QTest::newRow("numerical, tens, 30 wide") << int(ChartSeries2D::ScaleNumerical) << 10.0 << 30.0 << 15.0;
    // Numerical margins are a fifteenth of the range when that is more.
    QTest::newRow("numerical, tens, 6 wide") << int(ChartSeries2D::ScaleNumerical) << 10.0 << 6.0 << 70.0 / 15;
    // Half a bar would be 0.3 here, so the fixed half category is larger and stays.
    QTest::newRow("qualitative keeps half a category") << int(ChartSeries2D::ScaleQualitative) << 1.0 << 0.6
                                                       << 0.5;
}

void tst_ChartPlacement::outermostBarsWhole()
{
    QFETCH(int, scale);
    QFETCH(double, step);
    QFETCH(double, width);
    QFETCH(double, margin);
    const double first = scale == ChartSeries2D::ScaleDateTime
            ? double(QDate(2024, 3, 4).startOfDay().toMSecsSinceEpoch())
            : 0.0;
    KindFixture f(QSize(800, 400));
    auto *s = new ChartBarSeries2D;
    s->setXScaleType(ChartSeries2D::ScaleType(scale));
    s->label()->setVisible(false);
    s->setWidth(width);
    for (int i = 0; i < 8; ++i)
        s->addXY(first + i * step, 10 + i);
    f.chart.appendSeries(s);
    f.render();
    // The arguments without their margins: eight categories run from 0 to 7, the other scales from
    // the first argument to seven steps later.
    const double lo = scale == ChartSeries2D::ScaleQualitative ? 0.0 : first;
    const double hi = scale == ChartSeries2D::ScaleQualitative ? 7.0 : first + 7 * step;
    // For the bars 30 wide the axis runs from -15 to 85. QCOMPARE allows doubles a small relative
    // difference, which matters for sums of milliseconds.
    QCOMPARE(f.axisX()->minValue(), lo - margin);
    QCOMPARE(f.axisX()->maxValue(), hi + margin);
    const QRect plot = f.viewItem()->plotRect();
    auto *item = f.item<ChartBarSeriesItem>();
    for (int i : { 0, 7 }) {
        const QRectF r = qobject_cast<ChartBarSeriesPointItem *>(item->pointsItem()->childItem(i))->rect();
        // A pixel of leeway on either side leaves room for rounding the bar's edges.
        QVERIFY2(r.left() >= plot.left() - 1 && r.right() <= plot.right() + 1,
                 qPrintable(QStringLiteral("bar %1: %2..%3 in %4..%5").arg(i).arg(r.left()).arg(r.right())
                                    .arg(plot.left()).arg(plot.right())));
    }
}

// Numbers from 0 to 30 give 30 / 15 = 2, and fifteen days give one day. A single date has no range
// to take a share of, so 0.5 is expected instead of 0.
void tst_ChartPlacement::sideMarginOfEachScale_data()
{
    QTest::addColumn<bool>("polar");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("margin");
    const double day = 86400000.0;
    for (bool polar : { false, true }) {
        const char *view = polar ? "polar" : "cartesian";
        QTest::addRow("%s, qualitative", view) << polar << int(ChartSeries2D::ScaleQualitative) << 0.0 << 11.0
                                               << 0.5;
        QTest::addRow("%s, numerical", view) << polar << int(ChartSeries2D::ScaleNumerical) << 0.0 << 30.0 << 2.0;
        QTest::addRow("%s, date-time, fifteen days", view)
                << polar << int(ChartSeries2D::ScaleDateTime) << 0.0 << 15 * day << day;
        QTest::addRow("%s, date-time, one date", view)
                << polar << int(ChartSeries2D::ScaleDateTime) << day << day << 0.5;
    }
}

// The margin beside the outermost arguments: half a category, or a
// fifteenth of the range on the scales of numbers (milliseconds included).
void tst_ChartPlacement::sideMarginOfEachScale()
{
    QFETCH(bool, polar);
    QFETCH(int, scale);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, margin);
    ChartPolarView2D polarView;
    ChartView2D view;
    // The cast gives both branches the same pointer type, which the conditional operator needs.
    ChartAxis *axis = polar ? polarView.axisX() : static_cast<ChartAxis *>(view.axisX());
    // The scale type is set straight on the private part, so the margin is computed from the two
    // limits alone, with no chart or series involved.
    ChartAxisPrivate::get(axis)->scaleType = scale;
    QCOMPARE(axis->calcSideMarginsValue(min, max), margin);
}

// Two plain rows and four date steps for each of three kinds make 18 rows. The date steps go from
// 60000 to 2592000000 milliseconds, so a default size fixed in axis units could not suit them all.
void tst_ChartPlacement::defaultSizesShowOnEveryScale_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("step");
    const double minute = 60000.0;
    const double day = 86400000.0;
    const QList<QPair<const char *, double>> dateSteps{
        { "minutes", minute }, { "hours", 60 * minute }, { "days", day }, { "months", 30 * day } };
    for (Kind k : { Bubble, Bar, StackedBar }) {
        QTest::addRow("%s, qualitative", kindNames[k]) << int(k) << int(ChartSeries2D::ScaleQualitative) << 1.0;
        QTest::addRow("%s, numerical, ones", kindNames[k]) << int(k) << int(ChartSeries2D::ScaleNumerical) << 1.0;
        for (const auto &step : dateSteps) {
            QTest::addRow("%s, date-time, %s", kindNames[k], step.first)
                    << int(k) << int(ChartSeries2D::ScaleDateTime) << step.second;
        }
    }
}

// Bubbles and bars left at their default sizes show on every scale: a size
// of a few units must not be a few milliseconds on a date-time axis.
void tst_ChartPlacement::defaultSizesShowOnEveryScale()
{
    QFETCH(int, kind);
    QFETCH(int, scale);
    QFETCH(double, step);
    KindFixture f(QSize(800, 400));
    ChartSeries2D *s = makeSeries(Kind(kind));
    s->setXScaleType(ChartSeries2D::ScaleType(scale));
    s->label()->setVisible(false);
    const QColor colour(20, 80, 220);
    s->setColor(colour);
    const double first = scale == ChartSeries2D::ScaleDateTime ? double(firstTime().toMSecsSinceEpoch()) : 10.0;
    for (int i = 0; i < 6; ++i) {
        // The sizes run from 1 to 6, so the smallest bubble has to be wide enough as well as the
        // largest.
        if (kind == Bubble)
            s->addXYY1(first + i * step, valueOf(i), 1.0 + i);
        else
            s->addXY(first + i * step, valueOf(i));
    }
    f.chart.appendSeries(s);
    const QImage image = f.render();
    const QRect plot = f.viewItem()->plotRect();
    for (int i = 0; i < 6; ++i) {
        const double argument = scale == ChartSeries2D::ScaleQualitative ? double(i) : first + i * step;
        const double value = kind == Bubble ? valueOf(i) : valueOf(i) / 2;
        const QPoint spot(qRound(f.axisX()->valueToPoint(argument)), qRound(f.axisY()->valueToPoint(value)));
        QVERIFY2(plot.contains(spot), qPrintable(QStringLiteral("point %1 lies outside the plot").arg(i)));
        // Wider than a hairline: a few pixels either side show the colour.
        for (int dx : { -3, 0, 3 }) {
            const QPoint at = spot + QPoint(dx, 0);
            QVERIFY2(colourNear(image, at, 0, colour),
                     qPrintable(QStringLiteral("point %1 shows %2 at (%3, %4)")
                                        .arg(i).arg(describe(image.pixelColor(at))).arg(at.x()).arg(at.y())));
        }
    }
    // The bubbles and bars of the outermost points lie whole in the plot.
    for (int y = 0; y < image.height(); ++y) {
        for (int x : { plot.left() - 3, plot.right() + 3 }) {
            QVERIFY2(!showsColour(image.pixelColor(x, y), colour),
                     qPrintable(QStringLiteral("drawn beside the plot at (%1, %2)").arg(x).arg(y)));
        }
    }
}

// The test class is declared in this source file, so the moc output included below has to come
// after it.
QTEST_MAIN(tst_ChartPlacement)
#include "tst_chartplacement.moc"
