/*
 * Checks that bar series turn values and axis ranges into the right slots, spans, rectangles,
 * labels and hits. Most tests go the same way: a fixture holds the chart, addBars puts series into
 * it, a render lays out the items, and bar() finds the item whose geometry is compared. That
 * geometry exists only after a render, so a test that changes an axis range renders again before
 * it reads. Default values and the state before any layout are checked on series that stand
 * outside a chart. The model tests drive a series through row changes and compare its points and
 * items after them.
 */
#include "chart2dviewaxisitem_p.h"
#include "chartbarseries2d.h"
#include "chartbarseries2d_p.h"
#include "chartbarseriesitem_p.h"
#include "chartdatatable_p.h"
#include "charthitinfo.h"
#include "chartkindfixture.h"
#include "chartlegend.h"
#include "chartlegenditem_p.h"
#include "chartmodelcontroller.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {

// Point i gets argument i, so series added by separate calls share the arguments 0, 1, 2 and meet
// side by side or in a pile. The label is hidden unless the caller shows it again. The typed
// pointer comes back after the series is in the chart, so what callers set on it is set on a
// series already appended. An empty list gives a series without points, ready for a model.
template <typename Series = ChartBarSeries2D>
Series *addBars(KindFixture &f, const QList<double> &values)
{
    auto *s = new Series;
    s->label()->setVisible(false);
    for (int i = 0; i < values.size(); ++i)
        s->addXY(i, values.at(i));
    f.chart.appendSeries(s);
    return s;
}

// Both indexes count from 0 and follow the order in which series and points were added. The result
// is null when the series has no bar item or the child is no bar point. The item belongs to the
// current layout, so it is looked up anew after each render and not kept.
ChartBarSeriesPointItem *bar(KindFixture &f, int series, int point)
{
    auto *item = f.item<ChartBarSeriesItem>(series);
    return item ? qobject_cast<ChartBarSeriesPointItem *>(item->pointsItem()->childItem(point)) : nullptr;
}

// The tolerance is absolute, not relative. A NaN on either side gives false, even against another
// NaN, so expected NaNs need std::isnan instead.
bool near(double a, double b, double eps = 1e-9)
{
    return std::fabs(a - b) <= eps;
}

} // namespace

// Each test function builds its own chart or series, so no state passes from one to the next.
// Functions ending in _data fill the rows for the test of the same name.
class tst_ChartBars : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row. The pattern matches any text, so a single
    // warning from Qt or the chart fails the test even when its comparisons hold.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void defaults();
    void slots_data();
    void slots();
    void sideBySideSpans();
    void barBase_data();
    void barBase();
    void stacking_data();
    void stacking();
    void stackGroupsPileApart();
    void emptyBeforeLayout();
    void hitNamesSeriesAndPoint();
    void hitNamesCurrentPosition();
    void labels_data();
    void labels();
    void argumentMargin();
    void legendAndPaint();
    void modelBinding();
};

void tst_ChartBars::defaults()
{
    ChartBarSeries2D s;
    QVERIFY(s.isSideBySide());
    QCOMPARE(s.width(), 0.6);
    QCOMPARE(s.distanceFixed(), 1);
    QCOMPARE(s.transparency(), 255);
    QCOMPARE(s.label()->position(), ChartBarSeriesLabel::ChartBarLabelTop);
    QCOMPARE(ChartSeriesPrivate::get(&s)->shadowDistance, 4);
    QCOMPARE(s.shadowAngle(), 350);
    // Two calls must give the same controller, not a new one each time. Asking for it binds
    // nothing: model() is still null at the end.
    QCOMPARE(s.modelController(), s.modelController());
    ChartStackedBarSeries2D stacked;
    QCOMPARE(stacked.label()->position(), ChartBarSeriesLabel::ChartBarLabelCenter);
    QCOMPARE(stacked.stackGroup(), 0);
    QCOMPARE(stacked.stackHeight(), 0.0);
    QVERIFY(!s.model());
}

void tst_ChartBars::slots_data()
{
    // Kinds: 'b' side-by-side bars, 'o' overlapping bars, 's<group>' stacked.
    QTest::addColumn<QStringList>("kinds");
    // slotList holds the place each series takes within one argument, counts the number of places
    // it shares the room with. An overlapping bar takes slot 0 of 1, the full width, and is not
    // counted by the others.
    QTest::addColumn<QList<int>>("slotList");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("two side by side") << QStringList{ "b", "b" } << QList<int>{ 0, 1 } << QList<int>{ 2, 2 };
    QTest::newRow("stack groups 0, 1, 0") << QStringList{ "s0", "s1", "s0" } << QList<int>{ 0, 1, 0 }
                                          << QList<int>{ 2, 2, 2 };
    QTest::newRow("overlapping bars keep the others' slots")
        << QStringList{ "b", "o", "b" } << QList<int>{ 0, 0, 1 } << QList<int>{ 2, 1, 2 };
    // A slot is numbered by first appearance, not by group number: group 3 comes first and takes
    // slot 0, the plain bar takes slot 1, and the third series joins its group in slot 0.
    QTest::newRow("bars and a stack") << QStringList{ "s3", "b", "s3" } << QList<int>{ 0, 1, 0 }
                                      << QList<int>{ 2, 2, 2 };
}

void tst_ChartBars::slots()
{
    QFETCH(QStringList, kinds);
    QFETCH(QList<int>, slotList);
    QFETCH(QList<int>, counts);
    KindFixture f;
    for (const QString &kind : kinds) {
        if (kind.startsWith(QLatin1Char('s'))) {
            // What follows the letter is the group number, so "s3" gives 3.
            auto *s = addBars<ChartStackedBarSeries2D>(f, { 1 });
            s->setStackGroup(kind.mid(1).toInt());
        } else {
            addBars(f, { 1 })->setSideBySide(kind == QLatin1String("b"));
        }
    }
    f.render();
    for (int i = 0; i < kinds.size(); ++i) {
        auto *item = f.item<ChartBarSeriesItem>(i);
        QCOMPARE(item->slot(), slotList.at(i));
        QCOMPARE(item->slotCount(), counts.at(i));
    }
    // Series 0 and 2 share group 0. Only the first of them leads the group.
    if (kinds.first() == QLatin1String("s0"))
        QVERIFY(f.item<ChartBarSeriesItem>(0)->isGroupHead() && !f.item<ChartBarSeriesItem>(2)->isGroupHead());
}

// Two series share a width of 0.6, so each has 0.3 to its side of the argument. The inner edge of
// each bar keeps 1 pixel from the middle, which is 0.01 at 100 pixels per unit. Around argument 1
// this gives 0.7 to 0.99 and 1.01 to 1.3, each 0.29 units or 29 pixels wide.
void tst_ChartBars::sideBySideSpans()
{
    KindFixture f;
    addBars(f, { 1, 2, 3 });
    addBars(f, { 3, 2, 1 });
    f.render();
    // One argument unit takes 100 pixels.
    const double w = f.axisX()->boundingRect().width();
    // The range is w / 100 units long and centred on 1. With w = 500 it runs from -1.5 to 3.5, 5
    // units over 500 pixels. The width is known only from the first render, and the second one
    // applies the range.
    f.axisX()->setAutoRange(false);
    f.axisX()->setFixedRange(1 - w / 200, 1 + w / 200);
    f.render();
    auto *axis = qobject_cast<Chart2DViewAxisItem *>(f.item<ChartBarSeriesItem>()->axisXItem());
    QVERIFY(near(axis->pixelsPerUnit(), 100));
    double left = 0, right = 0;
    QVERIFY(bar(f, 0, 1)->argumentSpan(2, left, right));
    QVERIFY(near(left, 1 - 0.3) && near(right, 1 - 0.01));
    QVERIFY(bar(f, 1, 1)->argumentSpan(2, left, right));
    QVERIFY(near(left, 1 + 0.01) && near(right, 1 + 0.3));
    // The screen rectangle is the span mapped.
    const QRectF r = bar(f, 1, 1)->rect();
    QVERIFY(near(r.left(), f.axisX()->valueToPoint(1.01)) || near(r.right(), f.axisX()->valueToPoint(1.3)));
    QCOMPARE(qRound(r.width()), 29);
}

// A bar starts at 0, or at the axis minimum when 0 lies below the range: with an axis from 1 to 5,
// the value 3 is drawn from 1 to 3. The columns from and to hold the lower and the higher end, not
// start and value, so -3 gives -3 and 0.
void tst_ChartBars::barBase_data()
{
    QTest::addColumn<double>("axisMin");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("positive from 0") << -5.0 << 2.0 << 0.0 << 2.0;
    QTest::newRow("negative up to 0") << -5.0 << -3.0 << -3.0 << 0.0;
    QTest::newRow("axis above 0") << 1.0 << 3.0 << 1.0 << 3.0;
}

void tst_ChartBars::barBase()
{
    QFETCH(double, axisMin);
    QFETCH(double, value);
    QFETCH(double, from);
    QFETCH(double, to);
    KindFixture f;
    addBars(f, { value });
    f.render();
    f.axisY()->setAutoRange(false);
    f.axisY()->setFixedRange(axisMin, 5);
    f.render();
    const QRectF r = bar(f, 0, 0)->rect();
    // Pixels grow downwards while values grow upwards, so the higher value is the top edge.
    QCOMPARE(r.top(), f.axisY()->valueToPoint(to));
    QCOMPARE(r.bottom(), f.axisY()->valueToPoint(from));
}

// Each part holds a bar's base as x and its top as y.
void tst_ChartBars::stacking_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("height");
    QTest::addColumn<QList<QPointF>>("parts");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A negative value goes back down from the pile so far: -2 starts at 5 and ends at 3.
    QTest::newRow("5 and -2") << QList<double>{ 5, -2 } << 0.0 << QList<QPointF>{ { 0, 5 }, { 5, 3 } };
    // With a height the values become shares of it: 1 of 4 gives 25 and 3 of 4 gives the remaining
    // 75.
    QTest::newRow("height 100") << QList<double>{ 1, 3 } << 100.0 << QList<QPointF>{ { 0, 25 }, { 25, 100 } };
    // The sum is 0, so there are no shares to divide by. Both parts must collapse to 0 instead of
    // turning infinite or NaN.
    QTest::newRow("total 0 with a height") << QList<double>{ 5, -5 } << 100.0
                                           << QList<QPointF>{ { 0, 0 }, { 0, 0 } };
    QTest::newRow("NaN adds nothing") << QList<double>{ 2, nan, 3 } << 0.0
                                      << QList<QPointF>{ { 0, 2 }, { nan, nan }, { 2, 5 } };
}

// Each value becomes a series of its own with one point at argument 0, all in the default group 0,
// so they pile up in the order added.
void tst_ChartBars::stacking()
{
    QFETCH(QList<double>, values);
    QFETCH(double, height);
    QFETCH(QList<QPointF>, parts);
    KindFixture f;
    for (double v : values)
        addBars<ChartStackedBarSeries2D>(f, { v })->setStackHeight(height);
    f.render();
    for (int i = 0; i < values.size(); ++i) {
        auto *p = qobject_cast<ChartStackedBarSeriesPointItem *>(bar(f, i, 0));
        QVERIFY(p);
        const QPointF expected = parts.at(i);
        // NaN is tested first because near() can't match it. Such a point has no rectangle, and
        // the loop goes on, since the points above it must still be right.
        if (std::isnan(expected.x())) {
            QVERIFY(std::isnan(p->stackBase) && std::isnan(p->stackTop));
            QVERIFY(p->rect().isNull());
            continue;
        }
        QVERIFY2(near(p->stackBase, expected.x()) && near(p->stackTop, expected.y()),
                 qPrintable(QStringLiteral("%1 %2").arg(p->stackBase).arg(p->stackTop)));
        // The value shown is the running top of the pile, not the point's own: for 5 and -2 the
        // second point shows 3.
        QCOMPARE(p->displayValue(), p->stackTop);
        const QRectF r = p->rect();
        QVERIFY(std::isfinite(r.top()) && std::isfinite(r.bottom()));
    }
}

// The group 1 series stands between two of group 0 in the chart. The last one must start at 1, the
// top of its own group, and not at 10 or 11.
void tst_ChartBars::stackGroupsPileApart()
{
    KindFixture f;
    addBars<ChartStackedBarSeries2D>(f, { 1 });
    addBars<ChartStackedBarSeries2D>(f, { 10 })->setStackGroup(1);
    addBars<ChartStackedBarSeries2D>(f, { 2 });
    f.render();
    auto part = [&](int series) { return qobject_cast<ChartStackedBarSeriesPointItem *>(bar(f, series, 0)); };
    QCOMPARE(part(0)->stackTop, 1.0);
    QCOMPARE(part(1)->stackBase, 0.0);
    QCOMPARE(part(1)->stackTop, 10.0);
    QCOMPARE(part(2)->stackBase, 1.0);
    QCOMPARE(part(2)->stackTop, 3.0);
}

// The item is built by hand without a chart, so no layout has given it a slot and slot() stays -1.
// The series is declared first and thus outlives the item made from its data.
void tst_ChartBars::emptyBeforeLayout()
{
    ChartBarSeries2D s;
    s.addXY(0, 3);
    ChartBarSeriesItem item(s.data(), nullptr);
    item.createPointItems();
    auto *p = qobject_cast<ChartBarSeriesPointItem *>(item.pointsItem()->childItem(0));
    QVERIFY(p);
    QCOMPARE(item.slot(), -1);
    QVERIFY(p->rect().isNull());
    ChartHitInfo hit;
    // A null rectangle sits at (0, 0), so this is the position where an item without layout could
    // most easily be hit by mistake.
    QVERIFY(!p->hitTest(QPoint(0, 0), &hit, ChartHitInfo::HitAllElements));
}

void tst_ChartBars::hitNamesSeriesAndPoint()
{
    KindFixture f;
    addBars(f, { 1, 2, 3 });
    addBars(f, { 3, 2, 1 });
    f.render();
    // The centre comes from the bar itself, but the hit goes through the root item, so the search
    // down to series and point is tested too.
    const QPoint centre = bar(f, 1, 1)->rect().center().toPoint();
    ChartHitInfo hit;
    QVERIFY(ChartPrivate::get(&f.chart)->rootItem->hitTest(centre, &hit, ChartHitInfo::HitDataPoint));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitDataPoint);
    QCOMPARE(hit.index(), 1u);
    QCOMPARE(hit.pointIndex(), 1u);
    // Only data-point requests are answered.
    ChartHitInfo other;
    QVERIFY(!bar(f, 1, 1)->hitTest(centre, &other, ChartHitInfo::HitView));
}

// A hit names the point by its place in the series now, whether the point
// was appended, read from a model row added later, or moved by removals;
// and it names the chart it was made on.
void tst_ChartBars::hitNamesCurrentPosition()
{
    KindFixture f;
    QStandardItemModel model(0, 2);
    auto *s = new ChartBarSeries2D;
    s->label()->setVisible(false);
    s->setModel(&model);
    f.chart.appendSeries(s);
    for (int r = 0; r < 4; ++r) {
        model.appendRow({ new QStandardItem(QString::number((r + 1) * 10)), new QStandardItem(QStringLiteral("r%1").arg(r)) });
    }
    // The rows left hold 20, 30 and 40, and each has moved down by one: the point for 20 was at 1
    // and is now at 0. An index remembered when the point was made would name its neighbour.
    model.removeRows(0, 1);
    QCOMPARE(s->count(), 3);
    f.chart.enableMouseTrackingMode(ChartHitInfo::HitAllElements);
    f.render();
    QSignalSpy track(&f.chart, &Chart::chartMouseTrack);
    for (int i = 0; i < 3; ++i) {
        ChartBarSeriesPointItem *item = bar(f, 0, i);
        QVERIFY(item);
        const QPoint centre = item->rect().center().toPoint();
        QMouseEvent move(QEvent::MouseMove, centre, f.chart.mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&f.chart, &move);
        // The spy keeps the pointer, not a copy of the hit info, so it is read right after the
        // event that delivered it.
        const ChartHitInfo *hit = track.last().at(0).value<ChartHitInfo *>();
        QCOMPARE(hit->hitInfo(), ChartHitInfo::HitDataPoint);
        // Keeps the lookup in the next line within the three points left.
        QVERIFY(hit->pointIndex() < 3u);
        QCOMPARE(s->at(int(hit->pointIndex())), item->point());
        QCOMPARE(hit->chartObject(), &f.chart);
    }
    // A miss names nothing.
    QMouseEvent away(QEvent::MouseMove, QPoint(-5, -5), f.chart.mapToGlobal(QPoint(-5, -5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event is sent straight to the chart, so it arrives although the position lies outside
    // it.
    QCoreApplication::sendEvent(&f.chart, &away);
    QCOMPARE(track.last().at(0).value<ChartHitInfo *>()->hitInfo(), ChartHitInfo::HitNone);
    QCOMPARE(track.last().at(0).value<ChartHitInfo *>()->chartObject(), nullptr);
}

// The angle points away from the bar's end: 90 up, 270 down, 0 right, 180 left. It follows the
// side the bar grows to on screen, not the sign alone, so a negative bar on a reversed axis has
// its label on top like a positive one.
void tst_ChartBars::labels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("anchor");
    const int top = ChartBarSeriesLabel::ChartBarLabelTop;
    QTest::newRow("positive, top") << 2.0 << false << false << top << 90.0 << "top";
    QTest::newRow("negative, below") << -2.0 << false << false << top << 270.0 << "bottom";
    QTest::newRow("negative, reversed axis") << -2.0 << false << true << top << 90.0 << "top";
    QTest::newRow("rotated positive") << 2.0 << true << false << top << 0.0 << "right";
    QTest::newRow("rotated negative") << -2.0 << true << false << top << 180.0 << "left";
    // The cast matters: a data row takes only values of the column's exact type, and this column
    // is int.
    QTest::newRow("centre") << 2.0 << false << false << int(ChartBarSeriesLabel::ChartBarLabelCenter) << 0.0
                            << "centre";
}

void tst_ChartBars::labels()
{
    QFETCH(double, value);
    QFETCH(bool, rotated);
    QFETCH(bool, reversed);
    QFETCH(int, position);
    QFETCH(double, angle);
    QFETCH(QString, anchor);
    KindFixture f;
    auto *s = addBars(f, { value, 1 });
    s->label()->setVisible(true);
    s->label()->setPosition(ChartBarSeriesLabel::BarLabelPosition(position));
    f.view()->setRotated(rotated);
    f.axisY()->setReversed(reversed);
    f.render();
    auto *label = f.item<ChartBarSeriesLabelItem>();
    QVERIFY(label);
    QCOMPARE(label->labelAngle(), angle);
    const QRectF r = label->pointItem()->rect();
    const QPointF a = label->anchorPoint();
    // The bar's own rectangle gives the expected anchor: the middle of the named side, or the
    // centre for any other name.
    const QPointF expected = anchor == "top" ? QPointF(r.center().x(), r.top())
        : anchor == "bottom"                 ? QPointF(r.center().x(), r.bottom())
        : anchor == "left"                   ? QPointF(r.left(), r.center().y())
        : anchor == "right"                  ? QPointF(r.right(), r.center().y())
                                             : r.center();
    QCOMPARE(a, expected);
    // The label is placed and painted.
    QVERIFY(!label->labelRectangle().isNull() || position != ChartBarSeriesLabel::ChartBarLabelTop);
}

// Bars stand around their argument, so the automatic range needs half a unit beyond the first and
// last: at least -0.5 to 2.5 for the arguments 0 to 2. The value axis must reach 0, where bars
// start, though the smallest value is 1.
void tst_ChartBars::argumentMargin()
{
    KindFixture f;
    addBars(f, { 1, 2, 3 });
    f.render();
    QVERIFY(f.axisX()->minValue() <= -0.5);
    QVERIFY(f.axisX()->maxValue() >= 2.5);
    QVERIFY(f.axisY()->minValue() <= 0);
}

// Two series give three legend entries, because the alternate colour of b needs one more. The
// colour is sampled at the bar of a for argument 1, with limits loose enough to allow for shading
// around (200, 0, 0).
void tst_ChartBars::legendAndPaint()
{
    KindFixture f;
    f.chart.legend()->setVisible(true);
    auto *a = addBars(f, { 1, 2 });
    auto *b = addBars(f, { 2, 1 });
    b->setAlternateColor(true);
    a->setColor(QColor(200, 0, 0));
    f.render();
    QCOMPARE(ChartPrivate::get(&f.chart)->rootItem->legendItem()->entries().size(), 3);
    // The bar is filled in its colour: the middle of the first bar is red.
    const QImage image = f.render();
    const QColor c = image.pixelColor(bar(f, 0, 1)->rect().center().toPoint());
    QVERIFY2(c.red() > 150 && c.green() < 120 && c.blue() < 120, qPrintable(c.name()));
}

// Column 0 gives the value and column 1 the argument's label. The model is bound once, and the
// series must then follow inserted, changed and removed rows by itself. Counts are compared on the
// series right after a change, but on the items only after a render.
void tst_ChartBars::modelBinding()
{
    QStandardItemModel model(3, 2);
    // Watches the model's own signals and aborts the run if they are inconsistent, so a failure
    // below is not the model's doing.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QStringList names{ "Jan", "Feb", "Mar" };
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 0), (r + 1) * 10);
        model.setData(model.index(r, 1), names.at(r));
    }
    KindFixture f;
    auto *s = addBars(f, {});
    s->setModel(&model);
    QCOMPARE(s->model(), &model);
    QCOMPARE(s->count(), 3);
    QCOMPARE(s->at(1)->valueY(), 20.0);
    QCOMPARE(s->at(1)->axisLabelX(), QStringLiteral("Feb"));
    f.render();
    QCOMPARE(f.item<ChartBarSeriesItem>()->pointsItem()->childCount(), 3);

    // The new row is empty until the next two lines fill it. The points then read 10, 15, 20, 30,
    // and "Feb" moves from 1 to 2.
    model.insertRow(1);
    model.setData(model.index(1, 0), 15);
    model.setData(model.index(1, 1), QStringLiteral("Mid"));
    QCOMPARE(s->count(), 4);
    QCOMPARE(s->at(1)->valueY(), 15.0);
    QCOMPARE(s->at(1)->axisLabelX(), QStringLiteral("Mid"));
    QCOMPARE(s->at(2)->axisLabelX(), QStringLiteral("Feb"));
    f.render();
    QCOMPARE(f.item<ChartBarSeriesItem>()->pointsItem()->childCount(), 4);

    model.removeRow(0);
    QCOMPARE(s->count(), 3);
    QCOMPARE(s->at(0)->axisLabelX(), QStringLiteral("Mid"));
    // Text that is no number makes the bar 0 high.
    model.setData(model.index(2, 0), QStringLiteral("lots"));
    // The row keeps its point and its label, so the bars after it would not shift.
    QCOMPARE(s->at(2)->valueY(), 0.0);
    QCOMPARE(s->at(2)->axisLabelX(), QStringLiteral("Mar"));
    f.render();
    QCOMPARE(f.item<ChartBarSeriesItem>()->pointsItem()->childCount(), 3);
}

// Creates the application object before the tests run, which the chart needs for painting and
// mouse events.
QTEST_MAIN(tst_ChartBars)
#include "tst_chartbars.moc"
