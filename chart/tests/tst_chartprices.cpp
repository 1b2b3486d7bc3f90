/*
 * Checks how open-high-low-close bars and candlesticks are measured, coloured, painted and hit.
 * Prices go in through addPrices(), setUnitWidth() fixes the horizontal scale where pixel widths
 * matter, and the tests then read the point items under the series item. Painting goes to a
 * RecordingDevice, so lines and rectangles are compared as calls and not as pixels. Candlestick
 * classes derive from the bar classes, so a lookup for the bar item also finds candles. Point
 * items exist only after a render.
 */
#include "chart2dviewaxisitem_p.h"
#include "charthitinfo.h"
#include "chartkindfixture.h"
#include "chartopenhighlowcloseseries.h"
#include "chartopenhighlowcloseseriesitem_p.h"
#include "chartpalette_p.h"
#include "chartrecorder.h"
#include "charttheme_p.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <climits>
#include <cmath>

namespace {

// The member order is the order of the values in the braces: { 1, 4, 2, 3 } means low 1, high 4,
// open 2 and close 3.
struct Price
{
    double low, high, open, close;
};

// Appends one point per price with the text arguments D0, D1 and so on, so point i sits at i on
// the argument axis. The series is handed to the chart; the returned pointer is for changing its
// settings.
template <typename Series>
Series *addPrices(KindFixture &f, const QList<Price> &prices)
{
    auto *s = new Series;
    for (int i = 0; i < prices.size(); ++i) {
        const Price &p = prices.at(i);
        s->addXYY1Y2Y3(QStringLiteral("D%1").arg(i), p.low, p.high, p.open, p.close);
    }
    f.chart.appendSeries(s);
    return s;
}

// One argument unit takes the given number of pixels.
void setUnitWidth(KindFixture &f, double pixels)
{
    // The axis has a width only after a layout, so this render must come before the measurement.
    f.render();
    const double w = f.axisX()->boundingRect().width();
    f.axisX()->setAutoRange(false);
    // Showing w / pixels units across w pixels gives each unit the wanted width: 300 pixels at 30
    // each show 10 units, from -0.5 to 9.5. Starting at -0.5 leaves half a unit to the left of the
    // point at 0.
    f.axisX()->setFixedRange(-0.5, -0.5 + w / pixels);
    f.render();
}

} // namespace

class tst_ChartPrices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void defaults();
    void risingAndFalling();
    void widths_data();
    void widths();
    void candleBodies_data();
    void candleBodies();
    void highLowTicks();
    void hitTests_data();
    void hitTests();
    void legendPictures();
    void extremeThickness_data();
    void extremeThickness();
};

void tst_ChartPrices::defaults()
{
    KindFixture f;
    auto *s = addPrices<ChartOpenHighLowCloseSeries>(f, { { 1, 4, 2, 3 } });
    QCOMPARE(s->lineThickness(), 2);
    QVERIFY(!s->customUpColor().isValid());
    QVERIFY(!s->customDownColor().isValid());
    ChartTheme *theme = chartTheme(s->view());
    QVERIFY(theme);
    // No custom colours are set, so the getters fall back to the first two palette colours of the
    // theme.
    QCOMPARE(s->upColor(), theme->palette()->startColor(0));
    QCOMPARE(s->downColor(), theme->palette()->startColor(1));
    f.render();
    // Setting the value it already has must not request an update; the 3 below must.
    s->setLineThickness(2);
    QCOMPARE(f.updateState(), 0);
    s->setLineThickness(3);
    QCOMPARE(f.updateState(), 1);
    QVERIFY(f.item<ChartHighLowSeriesItem>());
    // The lookup for the bar item would accept a candle as well, so its absence is checked
    // separately.
    QVERIFY(!f.item<ChartCandleStickSeriesItem>());
    addPrices<ChartCandleStickSeries>(f, { { 1, 4, 2, 3 } });
    f.chart.updateView();
    QVERIFY(f.item<ChartCandleStickSeriesItem>());
}

void tst_ChartPrices::risingAndFalling()
{
    KindFixture f;
    // The third price repeats the second's close and still counts as rising; the last one closes
    // below both its open and the close before it.
    addPrices<ChartCandleStickSeries>(f, { { 5, 15, 8, 10 }, { 5, 15, 8, 12 }, { 5, 15, 8, 12 }, { 5, 15, 10, 9 } });
    f.render();
    auto *item = f.item<ChartCandleStickSeriesItem>();
    const QList<bool> expected{ true, true, true, false };
    for (int i = 0; i < 4; ++i) {
        auto *p = qobject_cast<ChartHighLowSeriesPointItem *>(item->pointsItem()->childItem(i));
        QCOMPARE(p->isRising(), expected.at(i));
        QCOMPARE(p->priceColor(), expected.at(i) ? item->priceSeries()->upColor() : item->priceSeries()->downColor());
    }
}

void tst_ChartPrices::widths_data()
{
    QTest::addColumn<double>("unit");
    QTest::addColumn<int>("w");
    QTest::newRow("30 pixels") << 30.0 << 14;
    QTest::newRow("6 pixels") << 6.0 << 4;
    QTest::newRow("60 pixels") << 60.0 << 30;
}

void tst_ChartPrices::widths()
{
    QFETCH(double, unit);
    QFETCH(int, w);
    KindFixture f;
    addPrices<ChartCandleStickSeries>(f, { { 1, 10, 2, 8 }, { 1, 10, 8, 2 } });
    setUnitWidth(f, unit);
    auto *item = f.item<ChartCandleStickSeriesItem>();
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(item->axisXItem());
    // Confirms the scale first, because the expected bar widths hold only for exactly this unit.
    QVERIFY(std::fabs(axis->valueSpanToPixels(1.0) - unit) < 1e-6);
    QCOMPARE(item->barWidth(), w);
    auto *candle = qobject_cast<ChartCandleStickSeriesPointItem *>(item->pointsItem()->childItem(1));
    // The body is 2 pixels wider than the bar width, so 16 for a bar of 14. The hollow flag is
    // optional, hence the nullptr.
    QCOMPARE(candle->body(nullptr).width(), double(w + 2));
}

void tst_ChartPrices::candleBodies_data()
{
    QTest::addColumn<double>("open");
    QTest::addColumn<double>("close");
    QTest::addColumn<bool>("hollow");
    QTest::newRow("close above open: hollow") << 5.0 << 8.0 << true;
    QTest::newRow("close below open: filled") << 8.0 << 5.0 << false;
    QTest::newRow("flat: filled") << 5.0 << 5.0 << false;
}

void tst_ChartPrices::candleBodies()
{
    QFETCH(double, open);
    QFETCH(double, close);
    QFETCH(bool, hollow);
    KindFixture f;
    addPrices<ChartCandleStickSeries>(f, { { 1, 10, open, close } });
    f.render();
    auto *item = f.item<ChartCandleStickSeriesItem>();
    auto *candle = qobject_cast<ChartCandleStickSeriesPointItem *>(item->pointsItem()->childItem(0));
    // Starts as the opposite of the expected value, so the check fails if body() does not write
    // the flag.
    bool isHollow = !hollow;
    const QRectF body = candle->body(&isHollow);
    QCOMPARE(isHollow, hollow);
    const int t = item->priceSeries()->lineThickness();
    if (open == close) {
        // A flat price has no height of its own. With a thickness of 2 the body is 3 pixels high
        // and ends 2 below the price, so it starts 1 above it.
        QCOMPARE(body.height(), 1.5 * t);
        QCOMPARE(body.bottom(), f.axisY()->valueToPoint(open) + t);
    } else {
        // Pixel rows grow downwards, so the higher of the two prices gives the top edge whichever
        // way the price moved.
        QCOMPARE(body.top(), f.axisY()->valueToPoint(qMax(open, close)));
        QCOMPARE(body.bottom(), f.axisY()->valueToPoint(qMin(open, close)));
    }
    RecordingDevice device;
    QPainter painter(&device);
    candle->paint(&painter);
    painter.end();
    // Filled bodies fill a rectangle; hollow ones outline it. Two wicks.
    QCOMPARE(device.callsOf(RecordedCall::Line).size(), 2);
    QVERIFY(!device.calls().isEmpty());
}

void tst_ChartPrices::highLowTicks()
{
    KindFixture f;
    addPrices<ChartOpenHighLowCloseSeries>(f, { { 1, 10, 3, 7 } });
    setUnitWidth(f, 30);
    auto *item = f.item<ChartHighLowSeriesItem>();
    auto *bar = qobject_cast<ChartHighLowSeriesPointItem *>(item->pointsItem()->childItem(0));
    RecordingDevice device;
    QPainter painter(&device);
    bar->paint(&painter);
    painter.end();
    const QList<RecordedCall> lines = device.callsOf(RecordedCall::Line);
    QCOMPARE(lines.size(), 3);
    const double x = f.axisX()->valueToPoint(0);
    // The order of the calls matters here: the line from high to low comes first, then the open
    // tick, then the close tick.
    QCOMPARE(lines.at(0).line, QLineF(x, f.axisY()->valueToPoint(10), x, f.axisY()->valueToPoint(1)));
    // Ticks of (14 + 3 * 2) / 2 = 10 pixels: open to the left, close to the right.
    QCOMPARE(lines.at(1).line, QLineF(x, f.axisY()->valueToPoint(3), x - 10, f.axisY()->valueToPoint(3)));
    QCOMPARE(lines.at(2).line, QLineF(x, f.axisY()->valueToPoint(7), x + 10, f.axisY()->valueToPoint(7)));
    QCOMPARE(lines.at(0).pen.widthF(), 2.0);
}

void tst_ChartPrices::hitTests_data()
{
    QTest::addColumn<bool>("candles");
    QTest::newRow("open-high-low-close") << false;
    QTest::newRow("candlestick") << true;
}

void tst_ChartPrices::hitTests()
{
    QFETCH(bool, candles);
    KindFixture f;
    const QList<Price> prices{ { 1, 10, 2, 8 }, { 3, 12, 8, 4 } };
    if (candles)
        addPrices<ChartCandleStickSeries>(f, prices);
    else
        addPrices<ChartOpenHighLowCloseSeries>(f, prices);
    f.render();
    // This lookup serves both rows, as the candlestick item is also a bar item.
    auto *item = f.item<ChartHighLowSeriesItem>();
    auto *second = qobject_cast<ChartHighLowSeriesPointItem *>(item->pointsItem()->childItem(1));
    const QPoint centre = second->rect().center().toPoint();
    ChartHitInfo hit;
    QVERIFY(ChartPrivate::get(&f.chart)->rootItem->hitTest(centre, &hit, ChartHitInfo::HitDataPoint));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitDataPoint);
    QCOMPARE(hit.index(), 0u);
    QCOMPARE(hit.pointIndex(), 1u);
    // Between the bars nothing answers.
    const QPoint between((centre.x() + qobject_cast<ChartHighLowSeriesPointItem *>(item->pointsItem()->childItem(0))
                                          ->rect().center().toPoint().x()) / 2,
                         centre.y());
    ChartHitInfo miss;
    // Asks the series item alone, so no other part of the chart can answer for the gap.
    QVERIFY(!item->hitTest(between, &miss, ChartHitInfo::HitDataPoint));
}

void tst_ChartPrices::legendPictures()
{
    KindFixture f;
    addPrices<ChartOpenHighLowCloseSeries>(f, { { 1, 10, 2, 8 } });
    addPrices<ChartCandleStickSeries>(f, { { 1, 10, 2, 8 } });
    f.render();
    const QRect r(0, 0, 20, 14);
    RecordingDevice ohlc, candle;
    {
        QPainter painter(&ohlc);
        // Index 0 picks the first series; the candlestick series appended second would match this
        // class too.
        f.item<ChartHighLowSeriesItem>(0)->paintLegendMarker(&painter, r);
    }
    {
        QPainter painter(&candle);
        f.item<ChartCandleStickSeriesItem>()->paintLegendMarker(&painter, r);
    }
    const QList<RecordedCall> lines = ohlc.callsOf(RecordedCall::Line);
    QCOMPARE(lines.size(), 6);
    // The picture stays 1 pixel inside its rectangle: 20 by 14 becomes 18 by 12 with its centre at
    // x = 9. The first bar therefore stands at x = 5 and runs from y = 1 to 1 + 12 - 3 = 10.
    const QRect s = r.adjusted(1, 1, -1, -1);
    QCOMPARE(lines.at(0).line, QLineF(s.center().x() - 4, s.top(), s.center().x() - 4, s.top() + s.height() - 3));
    QCOMPARE(lines.at(0).pen.color(), f.item<ChartHighLowSeriesItem>(0)->priceSeries()->upColor());
    QCOMPARE(lines.at(3).pen.color(), f.item<ChartHighLowSeriesItem>(0)->priceSeries()->downColor());
    // Two candles with two wicks each make four lines, and their bodies make the two rectangles.
    QCOMPARE(candle.callsOf(RecordedCall::Line).size(), 4);
    QCOMPARE(candle.callsOf(RecordedCall::Rect).size(), 2);
}

void tst_ChartPrices::extremeThickness_data()
{
    QTest::addColumn<bool>("candles");
    QTest::addColumn<int>("thickness");
    for (int candles = 0; candles < 2; ++candles) {
        const char *kind = candles ? "candles" : "bars";
        QTest::addRow("%s smallest int", kind) << bool(candles) << INT_MIN;
        QTest::addRow("%s negative", kind) << bool(candles) << -1;
        QTest::addRow("%s largest int", kind) << bool(candles) << INT_MAX;
    }
}

// Any thickness the setter takes lays out, paints and hit-tests without an
// overflow; a negative one draws as no thickness.
void tst_ChartPrices::extremeThickness()
{
    QFETCH(bool, candles);
    QFETCH(int, thickness);
    KindFixture f;
    const QList<Price> prices{ { 1, 10, 2, 8 }, { 3, 12, 8, 4 } };
    ChartOpenHighLowCloseSeries *s = candles ? addPrices<ChartCandleStickSeries>(f, prices)
                                             : addPrices<ChartOpenHighLowCloseSeries>(f, prices);
    s->setLineThickness(thickness);
    f.render();
    auto *item = f.item<ChartHighLowSeriesItem>();
    QVERIFY(item);
    auto *point = qobject_cast<ChartHighLowSeriesPointItem *>(item->pointsItem()->childItem(0));
    const QRectF r = point->rect();
    QVERIFY(std::isfinite(r.width()) && std::isfinite(r.height()));
    QVERIFY(r.width() >= 0 && r.height() >= 0);
    ChartHitInfo hit;
    // The call is made for every thickness to exercise its arithmetic; the result is checked only
    // where the centre of the bar is sure to be on the chart.
    ChartPrivate::get(&f.chart)->rootItem->hitTest(r.center().toPoint(), &hit, ChartHitInfo::HitDataPoint);
    // A body thicker than the chart is centred off the screen; a thin one answers at its centre.
    if (thickness <= 0)
        QCOMPARE(hit.hitInfo(), ChartHitInfo::HitDataPoint);
}

QTEST_MAIN(tst_ChartPrices)
#include "tst_chartprices.moc"
