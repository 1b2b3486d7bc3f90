/*
 * Tests the pyramid and funnel series through their settings, their laid-out geometry and the
 * pixels they paint. The layout tests share one path: fill a series, hand it to makeChart, get the
 * rendered view from build() and reach the series item through seriesItem(). Where exact numbers
 * matter they then call calculateLayout() or measureParts() with a rectangle of their own, so the
 * expected values do not depend on a window's size. The painting tests compare whole images or
 * look for red pixels instead. Label settings change the margins, so they have to be in place
 * before the layout that is measured.
 */
#include "charttestviews.h"

#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartdatapoint.h"
#include "chartlegend.h"
#include "chartpyramidseries.h"
#include "chartpyramidseries_p.h"
#include "charttextpainter_p.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {

ChartPyramidViewItem *build(Chart *chart)
{
    return renderedView<ChartPyramidViewItem>(chart);
}

// A null view gives null, and so does a first child of another type, because qobject_cast checks
// the real type. Looking at child 0 is enough, as the charts passed through here hold one series
// each.
ChartPyramidSeriesItem *seriesItem(ChartPyramidViewItem *view)
{
    return view ? qobject_cast<ChartPyramidSeriesItem *>(view->seriesItem()->childItem(0)) : nullptr;
}

class OrderItem : public GraphicsItem
{
public:
    // The log is borrowed, so the list must outlive the last paint() of the item.
    OrderItem(int id, QList<int> *log, QObject *parent) : GraphicsItem(parent), m_id(id), m_log(log)
    {
    }
    // Ignoring the painter lets a test paint with a null one and read the order of the calls from
    // the logged ids.
    void paint(QPainter *) override { m_log->append(m_id); }

private:
    int m_id;
    QList<int> *m_log;
};

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for each row.
class tst_ChartPyramid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Turns any warning printed during a test into a failure. Qt Test drops these patterns at the
    // end of each test function, so they have to be set again here and not once at the start.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void zeroValuesDrawNothing_data();
    void zeroValuesDrawNothing();
    void setters();
    void pyramidHeights();
    void hugeValuesShareTheHeight_data();
    void hugeValuesShareTheHeight();
    void gapShrinks();
    void negativeValueLeavesGap();
    void plotMargins();
    void labels();
    void edgePoints();
    void funnelSetters();
    void funnelLayout();
    void funnelValueNeck();
    void funnelPaintsLastFirst();
    void paintsEveryKind_data();
    void paintsEveryKind();
};

void tst_ChartPyramid::setters()
{
    ChartPyramidSeries3D s;
    QCOMPARE(s.gapSize(), 4);
    QCOMPARE(s.transparency(), 255);
    QCOMPARE(s.depthPercent(), 10);
    QVERIFY(s.isAlternateColor());
    QCOMPARE(s.label()->position(), ChartPyramidSeriesLabel::Right);
    // Whether a label is inside follows from its position: Center counts as inside, Left and Right
    // do not.
    QVERIFY(!s.label()->isInside());
    s.label()->setPosition(ChartPyramidSeriesLabel::Center);
    QVERIFY(s.label()->isInside());
    s.label()->setPosition(ChartPyramidSeriesLabel::Left);
    QVERIFY(!s.label()->isInside());
    // Depth is clamped to 1..45, so 60 becomes 45 and 0 becomes 1.
    s.setDepthPercent(60);
    QCOMPARE(s.depthPercent(), 45);
    s.setDepthPercent(0);
    QCOMPARE(s.depthPercent(), 1);
    // A circular series has a fixed depth of 10: it replaces the 1 set before, and the later
    // attempt to set 30 has no effect.
    s.setCircular(true);
    QCOMPARE(s.depthPercent(), 10);
    s.setDepthPercent(30);
    QCOMPARE(s.depthPercent(), 10);
    // An angle out of range moves by 180 degrees once: 120 becomes -60, -100 becomes 80, and 300
    // becomes 120 without being folded a second time.
    s.setRotation(120);
    QCOMPARE(s.rotation(), -60.0);
    s.setRotation(-100);
    QCOMPARE(s.rotation(), 80.0);
    s.setRotation(300);
    QCOMPARE(s.rotation(), 120.0);
    // A single number is taken as the Y value, and X stays 0.
    ChartDataPoint *p = s.add(5, QStringLiteral("five"));
    QCOMPARE(p->valueY(), 5.0);
    QCOMPARE(p->valueX(), 0.0);
    QCOMPARE(p->label(), QStringLiteral("five"));
    QCOMPARE(s.count(), 1);

    // The series creates the view that suits it, so appending a flat pyramid and a 3D funnel to
    // one chart must give each its own view class.
    Chart chart;
    auto *flat = new ChartPyramidSeries2D;
    auto *funnel = new ChartFunnelSeries3D;
    chart.appendSeries(flat);
    chart.appendSeries(funnel);
    QVERIFY(qobject_cast<ChartPyramidView2D *>(flat->view()));
    QVERIFY(qobject_cast<ChartFunnelView3D *>(funnel->view()));
}

void tst_ChartPyramid::pyramidHeights()
{
    auto *series = new ChartPyramidSeries2D;
    series->add(1, QStringLiteral("a"));
    series->add(2, QStringLiteral("b"));
    series->add(3, QStringLiteral("c"));
    // Only centred labels: the plot is the whole view rectangle.
    series->label()->setPosition(ChartPyramidSeriesLabel::Center);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidSeriesItem *item = seriesItem(build(chart.get()));
    QVERIFY(item);
    // Two gaps of 4 leave 98 of the 106 pixels for the parts. They are shared out by value over
    // the sum of 6, which gives 98/6, 98/3 and 49.
    item->calculateLayout(QRect(10, 20, 200, 106));
    QCOMPARE(item->plotRect(), QRectF(10, 20, 200, 106));
    const QList<ChartPyramidSeriesPartItem *> parts = item->partItems();
    QVERIFY(std::fabs(parts[0]->height() - 98.0 / 6) < 1e-9);
    QVERIFY(std::fabs(parts[1]->height() - 98.0 / 3) < 1e-9);
    QVERIFY(std::fabs(parts[2]->height() - 49.0) < 1e-9);
    // The smallest part at the apex, gaps of 4 between them.
    QCOMPARE(parts[0]->keyPoint(1), QPointF(0, 16));
    // Key 1 packs a part's start and end into one point, measured from the top of the plot and
    // truncated. The first part ends at 16.33, the gap moves the next start to 20.33, and adding
    // 32.67 gives an end of 53.
    QCOMPARE(parts[1]->keyPoint(1), QPointF(20, 53));
    QCOMPARE(parts[2]->keyPoint(1), QPointF(57, 106));
    // Start 57 and end 106 are shifted by the plot's top of 20 to 77 and 126. The rectangle spans
    // the whole plot width, not just the slanted shape inside it.
    QCOMPARE(parts[2]->partRect(), QRectF(QPointF(10, 77), QPointF(210, 126)));
    // Keys 2 and 3 give the plot's top left and bottom right corners, and a key without a meaning,
    // such as 7, gives a null point.
    QCOMPARE(parts[0]->keyPoint(2), QPointF(10, 20));
    QCOMPARE(parts[0]->keyPoint(3), QRectF(10, 20, 200, 106).bottomRight());
    QCOMPARE(parts[0]->keyPoint(7), QPointF());
}

void tst_ChartPyramid::hugeValuesShareTheHeight_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("shares");
    const double big = std::numeric_limits<double>::max();
    for (int kind = 0; kind < 4; ++kind) {
        // The plain sum of two such values is infinite, and dividing by it would give each part a
        // share of 0 instead of one half.
        QTest::addRow("%d largest doubles", kind) << kind << QList<double>{ big, big } << QList<double>{ .5, .5 };
        // Beside the largest double a 1 has a share too small to see, so the first part takes
        // practically the whole height.
        QTest::addRow("%d largest beside one", kind) << kind << QList<double>{ big, 1 } << QList<double>{ 1, 0 };
    }
}

// Sums beyond the largest double: the parts still share the plot's height,
// and painting them (flat and 3D) meets no undefined geometry.
void tst_ChartPyramid::hugeValuesShareTheHeight()
{
    QFETCH(int, kind);
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, shares);
    ChartPyramidSeries *series = nullptr;
    // These numbers differ from those in paintsEveryKind(): here 2 is the flat funnel, there it is
    // the cone.
    switch (kind) {
    case 0: series = new ChartPyramidSeries2D; break;
    case 1: series = new ChartPyramidSeries3D; break;
    case 2: series = new ChartFunnelSeries2D; break;
    default: series = new ChartFunnelSeries3D; break;
    }
    series->label()->setVisible(false);
    for (double v : values)
        series->add(v);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidSeriesItem *item = seriesItem(build(chart.get()));
    QVERIFY(item);
    const QList<ChartPyramidSeriesPartItem *> parts = item->partItems();
    QCOMPARE(parts.size(), shares.size());
    // The shares apply to what is left after the gaps, and n parts have n - 1 gaps between them.
    // The gap is read back from the item because the layout may have reduced it.
    const double length = item->plotRect().height() - item->gapUsed() * (parts.size() - 1);
    for (int i = 0; i < parts.size(); ++i)
        QVERIFY2(std::fabs(parts[i]->height() - shares[i] * length) < 1e-6, qPrintable(QString::number(parts[i]->height())));
}

void tst_ChartPyramid::gapShrinks()
{
    auto *series = new ChartPyramidSeries2D;
    for (int i = 0; i < 10; ++i)
        series->add(1);
    series->label()->setVisible(false);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidSeriesItem *item = seriesItem(build(chart.get()));
    // 3 % and 5 % margins: a view 120 high leaves a plot of 108; 10 px needs 10/0.9.
    item->measureParts(QRect(0, 0, 100, 11));
    // Ten parts need nine gaps, and at 4 pixels each those 36 pixels exceed the whole view of 11,
    // so the gap drops to 0 and the parts alone fill the plot.
    QCOMPARE(item->gapUsed(), 0);
    double total = 0;
    for (ChartPyramidSeriesPartItem *part : item->partItems())
        total += part->height();
    QVERIFY(std::fabs(total - item->plotRect().height()) < 1e-9);
    // Plenty of room: the gap stays.
    item->measureParts(QRect(0, 0, 100, 400));
    // A view 400 high leaves a plot of about 360, where 36 pixels of gaps are no burden.
    QCOMPARE(item->gapUsed(), 4);
}

void tst_ChartPyramid::negativeValueLeavesGap()
{
    auto *series = new ChartPyramidSeries2D;
    series->add(2);
    series->add(-1);
    series->add(2);
    series->label()->setPosition(ChartPyramidSeriesLabel::Center);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidSeriesItem *item = seriesItem(build(chart.get()));
    // One gap of 4 leaves 100 pixels for a positive sum of 4, so each 2 gets 50. The negative
    // value counts neither in the sum nor in the number of gaps taken off the height.
    item->calculateLayout(QRect(0, 0, 100, 104));
    const QList<ChartPyramidSeriesPartItem *> parts = item->partItems();
    // Two positive parts and one gap share the height.
    QCOMPARE(parts[1]->height(), 0.0);
    QCOMPARE(parts[0]->height(), 50.0);
    // The empty part takes the apex and a gap of its own.
    QCOMPARE(parts[1]->keyPoint(1), QPointF(0, 0));
    // Parts are placed by value and not by the order of adding: the point at index 1 runs from 0
    // to 0, a gap of 4 follows, and the point at index 2 starts there.
    QCOMPARE(parts[2]->keyPoint(1).x(), 4.0);
}

void tst_ChartPyramid::plotMargins()
{
    auto *series = new ChartPyramidSeries2D;
    series->add(1, QStringLiteral("label"));
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidSeriesItem *item = seriesItem(build(chart.get()));
    const QRect view(0, 0, 200, 100);
    // Measured with the label's own font and antialiasing, because the expected margins contain
    // the text width and would drift with any other setting.
    const ChartTextPainter text(QStringLiteral("label"), series->label()->font(),
                                series->label()->antialiasing());
    // Right labels (the default): the right edge leaves room for the text.
    QRectF r = item->measureParts(view);
    // Margins of 3 % and 5 % take 6 pixels at each side and 5 at top and bottom, leaving 188 by
    // 90. The label then costs its text width plus 15.
    QCOMPARE(r, QRectF(6, 5, 188 - text.size().width() - 15, 90));
    // After each label change the view is built again and the item fetched anew, so no measurement
    // goes through a pointer obtained before the change.
    series->label()->setPosition(ChartPyramidSeriesLabel::Left);
    item = seriesItem(build(chart.get()));
    r = item->measureParts(view);
    QCOMPARE(r.left(), 6 + text.size().width() + 15);
    series->label()->setVisible(false);
    item = seriesItem(build(chart.get()));
    r = item->measureParts(view);
    QCOMPARE(r, QRectF(6, 5, 188, 90));
}

void tst_ChartPyramid::labels()
{
    auto *series = new ChartPyramidSeries2D;
    series->add(1, QStringLiteral("top"));
    // A label of a single space still gets its label item, but the item's box is null, so it takes
    // no room.
    series->add(3, QStringLiteral(" "));
    series->label()->setLineLength(10);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidViewItem *view = build(chart.get());
    QCOMPARE(view->labelsItem()->childCount(), 2);
    auto *first = qobject_cast<ChartPyramidSeriesLabelItem *>(view->labelsItem()->childItem(0));
    auto *space = qobject_cast<ChartPyramidSeriesLabelItem *>(view->labelsItem()->childItem(1));
    QVERIFY(space->box().isNull());
    QPointF topLeft, start, end;
    const QRectF box = first->box(&topLeft, &start, &end);
    QVERIFY(!box.isNull());
    // Right of the line end, centred on it vertically.
    QCOMPARE(end.x() - start.x(), 10.0);
    // The text box begins exactly where the line stops. Its vertical centre may be off by half a
    // pixel, which allows for rounding.
    QCOMPARE(box.left(), end.x());
    QVERIFY(std::fabs(box.center().y() - end.y()) <= 0.5);
    // The part's edge: the anchor lies on the triangle's right side.
    ChartPyramidSeriesItem *item = seriesItem(view);
    auto *part = item->partItems().at(0);
    const QRectF plot = item->plotRect();
    const QPointF a = part->labelAnchor();
    // The triangle's half width grows linearly from 0 at the apex to half the plot width at the
    // base, so the right edge at depth d lies d * width / 2 / height from the centre.
    const double expected = plot.center().x() + (a.y() - plot.top()) * plot.width() / 2 / plot.height();
    QVERIFY(std::fabs(a.x() - expected) < 1e-6);
    // The line starts at the anchor rounded to a whole pixel, with halves going up: 12.5 would
    // give 13.
    QVERIFY(std::fabs(start.x() - std::floor(a.x() + 0.5)) < 1e-9);
}

void tst_ChartPyramid::edgePoints()
{
    QPointF left, right;
    const QRectF r(0, 0, 100, 200);
    // The whole triangle: half the base width at half the height on average.
    ChartPyramidSeriesPartItem::partEdgePoints(r, 0, 0, 0, 200, &left, &right);
    // The middle of 0 and 200 is y = 100, where the half width is 50 * 100 / 200 = 25, which puts
    // the edges at 50 - 25 and 50 + 25.
    QCOMPARE(left, QPointF(25, 100));
    QCOMPARE(right, QPointF(75, 100));
    // A shift beyond half the width is limited to it and takes the depth away.
    ChartPyramidSeriesPartItem::partEdgePoints(r, 10, 1000, 50, 100, &left, &right);
    QVERIFY(std::isfinite(left.x()) && std::isfinite(right.y()));
    // The height is still the middle of the part, (50 + 100) / 2 = 75, so the oversized shift has
    // no effect on it.
    QCOMPARE(right.y(), 75.0);

    // Funnel: inside the neck both points are the neck's edges.
    ChartFunnelSeriesPartItem::funnelEdgePoints(r, 0, QSizeF(20, 100), 150, 190, &left, &right);
    // A neck 20 wide and 100 high fills the lower half of the plot, centred on x = 50. The middle
    // of 150 and 190 is 170, which lies inside it.
    QCOMPARE(left, QPointF(40, 170));
    QCOMPARE(right, QPointF(60, 170));
    // At the top the cone is as wide as the plot.
    ChartFunnelSeriesPartItem::funnelEdgePoints(r, 0, QSizeF(20, 100), 0, 0, &left, &right);
    QCOMPARE(left, QPointF(0, 0));
}

void tst_ChartPyramid::funnelSetters()
{
    ChartFunnelSeries3D s;
    QCOMPARE(s.neckWidth(), 50);
    QCOMPARE(s.neckHeight(), 50.0);
    QVERIFY(!s.isNeckHeightValue());
    // The neck width is a percentage clamped to 10..100.
    s.setNeckWidth(5);
    QCOMPARE(s.neckWidth(), 10);
    s.setNeckWidth(150);
    QCOMPARE(s.neckWidth(), 100);
    // One getter serves both units, so neckHeight() has to be read together with
    // isNeckHeightValue(). The setter called last decides the unit.
    s.setNeckHeightInValues(20);
    QVERIFY(s.isNeckHeightValue());
    QCOMPARE(s.neckHeight(), 20.0);
    // Percentages lose their fraction, so 75.9 becomes 75, and a negative one becomes 0.
    s.setNeckHeightInPercents(75.9);
    QCOMPARE(s.neckHeight(), 75.0);
    QVERIFY(!s.isNeckHeightValue());
    s.setNeckHeightInPercents(-3);
    QCOMPARE(s.neckHeight(), 0.0);
    s.setDepthPercent(0);
    QCOMPARE(s.depthPercent(), 1);
    QCOMPARE(s.label()->position(), ChartPyramidSeriesLabel::Right);
}

void tst_ChartPyramid::funnelLayout()
{
    auto *series = new ChartFunnelSeries2D;
    series->add(1);
    series->add(2);
    series->add(3);
    series->label()->setVisible(false);
    std::unique_ptr<Chart> chart(makeChart(series));
    auto *item = qobject_cast<ChartFunnelSeriesItem *>(seriesItem(build(chart.get())));
    QVERIFY(item);
    item->calculateLayout(QRect(0, 0, 400, 300));
    const QRectF plot = item->plotRect();
    // A neck half as wide as half the plot, half as high as the plot.
    QCOMPARE(item->neckSize(), QSizeF(plot.width() / 4, plot.height() / 2));
    const QList<ChartPyramidSeriesPartItem *> parts = item->partItems();
    QCOMPARE(parts[2]->keyPoint(1).x(), 0.0);
    // A funnel runs the other way round from a pyramid: the largest value starts at 0 on top, and
    // the smallest, added first, ends at the bottom of the plot.
    QVERIFY(parts[0]->keyPoint(1).x() > parts[1]->keyPoint(1).x());
    QCOMPARE(parts[0]->keyPoint(1).y(), std::trunc(plot.height()));
    // The neck never narrows below 10 pixels.
    series->setNeckWidth(10);
    item = qobject_cast<ChartFunnelSeriesItem *>(seriesItem(build(chart.get())));
    // Ten percent of half a plot that is under 60 pixels wide would be less than 3 pixels, so the
    // lower limit of 10 applies.
    item->calculateLayout(QRect(0, 0, 60, 300));
    QCOMPARE(item->neckSize().width(), 10.0);
}

void tst_ChartPyramid::funnelValueNeck()
{
    auto *series = new ChartFunnelSeries2D;
    for (double v : { 50.0, 30.0, 10.0, 5.0 })
        series->add(v);
    series->setNeckHeightInValues(20);
    series->label()->setVisible(false);
    std::unique_ptr<Chart> chart(makeChart(series));
    auto *item = qobject_cast<ChartFunnelSeriesItem *>(seriesItem(build(chart.get())));
    item->calculateLayout(QRect(0, 0, 400, 300));
    const QList<ChartPyramidSeriesPartItem *> parts = item->partItems();
    // The neck takes parts from the bottom while their sum stays within 20: 5 and 10 make 15, and
    // adding 30 would go beyond. Each of the two parts brings one gap with it.
    QCOMPARE(item->neckSize().height(),
             parts[2]->height() + parts[3]->height() + 2 * item->gapUsed());
}

void tst_ChartPyramid::funnelPaintsLastFirst()
{
    // Declared before the container so that it is destroyed after it, since the items keep a
    // pointer to this list.
    QList<int> order;
    FunnelpointsItem container(nullptr);
    new OrderItem(0, &order, &container);
    new OrderItem(1, &order, &container);
    new OrderItem(2, &order, &container);
    container.paint(nullptr);
    QCOMPARE(order, QList<int>({ 2, 1, 0 }));

    // The order was checked on a bare container above; this part checks that a real funnel uses
    // that container for its points.
    auto *series = new ChartFunnelSeries2D;
    series->add(1);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPyramidSeriesItem *item = seriesItem(build(chart.get()));
    QVERIFY(qobject_cast<FunnelpointsItem *>(item->pointsItem()));
}

void tst_ChartPyramid::paintsEveryKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("pyramid") << 0;
    QTest::newRow("pyramid 3D") << 1;
    QTest::newRow("cone") << 2;
    QTest::newRow("funnel") << 3;
    QTest::newRow("funnel 3D") << 4;
}

void tst_ChartPyramid::paintsEveryKind()
{
    QFETCH(int, kind);
    ChartPyramidSeries *series = nullptr;
    switch (kind) {
    case 0: series = new ChartPyramidSeries2D; break;
    case 1: series = new ChartPyramidSeries3D; break;
    case 2: {
        auto *cone = new ChartPyramidSeries3D;
        // A cone is not a class of its own but a 3D pyramid with the circular flag set.
        cone->setCircular(true);
        series = cone;
        break;
    }
    case 3: series = new ChartFunnelSeries2D; break;
    default: series = new ChartFunnelSeries3D; break;
    }
    series->add(3, QString());
    series->add(2, QString());
    series->setColor(Qt::red);
    // With alternate colours on, the parts need not be red, and the pixel check below would mean
    // nothing.
    series->setAlternateColor(false);
    series->label()->setVisible(false);
    std::unique_ptr<Chart> chart(makeChart(series));
    QImage image(chart->size(), QImage::Format_ARGB32);
    // White has equal red, green and blue, so an unpainted spot cannot pass as reddish.
    image.fill(Qt::white);
    chart->render(&image);
    ChartPyramidSeriesItem *item = seriesItem(qobject_cast<ChartPyramidViewItem *>(
            ChartPrivate::get(chart.get())->rootItem->viewsItem()->childItem(0)));
    int reddish = 0;
    for (ChartPyramidSeriesPartItem *part : item->partItems()) {
        QVERIFY(part->isDrawable());
        const QPoint p = part->partRect().center().toPoint();
        const QColor c = image.pixelColor(p);
        // Red only has to lead the other two channels by more than 40, which leaves room for
        // shading in the 3D kinds.
        if (c.red() > c.blue() + 40 && c.red() > c.green() + 40)
            ++reddish;
    }
    QCOMPARE(reddish, 2);
}

void tst_ChartPyramid::zeroValuesDrawNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("whole");
    // Not-a-number stands for a point without a value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<std::tuple<const char *, QList<double>, bool>> rows = {
        { "two zeros", { 0.0, 0.0 }, false },
        { "five zeros", { 0.0, 0.0, 0.0, 0.0, 0.0 }, false },
        { "zeros and an empty value", { 0.0, nan, 0.0 }, false },
        { "one zero", { 0.0 }, true },
        { "one value", { 5.0 }, true },
    };
    for (const char *kind : { "pyramid", "3D pyramid", "funnel", "3D funnel" }) {
        for (const auto &[name, values, whole] : rows)
            QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << values << whole;
    }
}

// Parts of nothing at all: no part to draw and no label to name one, where
// a stray "0" would otherwise stand. A single point keeps the whole shape
// whatever its value.
void tst_ChartPyramid::zeroValuesDrawNothing()
{
    QFETCH(QString, kind);
    QFETCH(QList<double>, values);
    QFETCH(bool, whole);
    // Builds the series in the same way for the tested, the empty and the reference chart, so
    // their images can differ only through points and labels.
    const auto make = [&kind]() -> ChartPyramidSeries * {
        ChartPyramidSeries *s = nullptr;
        if (kind == QLatin1String("pyramid"))
            s = new ChartPyramidSeries2D;
        else if (kind == QLatin1String("3D pyramid"))
            s = new ChartPyramidSeries3D;
        else if (kind == QLatin1String("funnel"))
            s = new ChartFunnelSeries2D;
        else
            s = new ChartFunnelSeries3D;
        s->setColor(Qt::red);
        s->setAlternateColor(false);
        return s;
    };
    // The same kind without points: what "nothing" looks like.
    std::unique_ptr<Chart> empty(makeChart(make(), QSize(400, 400)));
    // Whole images are compared for equality, which is why all three charts are built at the same
    // size.
    const ChartShown nothing = shownBy(empty.get());

    ChartPyramidSeries *series = make();
    for (double v : values)
        series->add(v);
    std::unique_ptr<Chart> chart(makeChart(series, QSize(400, 400)));
    const ChartShown shown = shownBy(chart.get());
    if (!whole) {
        QVERIFY2(shown.texts.isEmpty(), qPrintable(shown.texts.join(QStringLiteral(" | "))));
        QVERIFY(shown.image == nothing.image);
        return;
    }
    // Exactly one text may appear, the one the label itself builds for the only point, also when
    // its value is 0.
    QCOMPARE(shown.texts, QStringList{ series->label()->pointLabel(series->at(0)) });
    // The whole shape: as a point of 1 shows it, and plainly not nothing.
    ChartPyramidSeries *one = make();
    one->add(1.0);
    one->label()->setVisible(false);
    std::unique_ptr<Chart> reference(makeChart(one, QSize(400, 400)));
    // The labels of 0, 5 and 1 differ in text and could change the plot's size, so they are hidden
    // on both sides before the images are compared.
    series->label()->setVisible(false);
    const ChartShown bare = shownBy(chart.get());
    QVERIFY(bare.image == shownBy(reference.get()).image);
    int red = 0;
    for (int y = 0; y < bare.image.height(); ++y) {
        for (int x = 0; x < bare.image.width(); ++x) {
            const QColor c = bare.image.pixelColor(x, y);
            // The comparison adds 1 for a red pixel and 0 for any other.
            red += c.red() > c.green() + 40 && c.red() > c.blue() + 40;
        }
    }
    // More than a tenth of the image must be red; at 400 by 400 that is over 16000 pixels. Without
    // this, two equally blank images would satisfy the comparison above.
    QVERIFY2(red > bare.image.width() * bare.image.height() / 10, qPrintable(QString::number(red)));
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included at its end.
QTEST_MAIN(tst_ChartPyramid)
#include "tst_chartpyramid.moc"
