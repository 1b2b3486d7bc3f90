// Where the point labels of a view are placed: the greedy rules, checked
// against the same rules written as a plain linear scan, for ordinary charts,
// for unusual label settings, after changes, and for crowded lines.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewitem_p.h"
#include "chart2dviewserieslabelitem_p.h"
#include "chart_p.h"
#include "chartareaseries2d.h"
#include "chartborder.h"
#include "chartlabelarrangement_p.h"
#include "chartlineseries2d.h"
#include "chartpointseries.h"
#include "chartseries_p.h"
#include "chartserieslabelitem_p.h"
#include "chartview_p.h"
#include "chartseriespointitem_p.h"
#include "chartserieslabel_p.h"
#include "charttextpainter_p.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

Chart2DViewItem *build(Chart *chart)
{
    QImage image(chart->size(), QImage::Format_ARGB32);
    chart->render(&image);
    Chart2DItem *root = ChartPrivate::get(chart)->rootItem;
    return root ? qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0)) : nullptr;
}

QList<Chart2DViewSeriesLabelItem *> labelItems(Chart2DViewItem *item)
{
    QList<Chart2DViewSeriesLabelItem *> result;
    for (GraphicsItem *child : item->labelsItem()->childItems())
        result.append(qobject_cast<Chart2DViewSeriesLabelItem *>(child));
    return result;
}

// The arrangement written as a plain linear scan over all occupied rectangles.
void referenceArrangement(QList<ChartLabelLayout> &records)
{
    QList<QRect> occupied;
    for (const ChartLabelLayout &r : records) {
        const int k = int(r.markerSize.width() * 0.5 + 4.0);
        const int l = int(r.markerSize.height() * 0.5 + 4.0);
        occupied.append(QRect(r.anchor, r.anchor).adjusted(-k, -l, k, l));
    }
    for (ChartLabelLayout &r : records) {
        const int L = r.lineLength;
        const int start = int(r.startAngle);
        const int range = qBound(0, r.angleRange, 360);
        int angleStep = range / 20;
        if (angleStep == 0)
            angleStep = range;
        const int Lmax = r.distanceScaling ? qBound(100, r.maximumDistance, 1000) * L / 100 : L;
        int lengthStep = (Lmax - L) / 10;
        if (lengthStep == 0)
            lengthStep = Lmax - L;
        const int w2 = r.labelSize.width() / 2, h2 = r.labelSize.height() / 2;
        const QRect region = QRect(r.anchor, r.anchor)
                                 .adjusted(-(3 * Lmax + w2), -(3 * Lmax + h2), 3 * Lmax + w2, 3 * Lmax + h2);
        QList<QRect> candidates;
        for (const QRect &o : occupied)
            if (!o.intersected(region).isEmpty())
                candidates.append(o);
        bool placed = false;
        for (int d = L; d <= Lmax && !placed; d += lengthStep) {
            for (int a = start; a <= start + range; a += angleStep) {
                const double c = std::cos(a * M_PI / 180), sn = std::sin(a * M_PI / 180);
                const int cx = int(d * c + r.anchor.x()), cy = int(r.anchor.y() - d * sn);
                QRect R(QPoint(cx - w2, cy - h2), QPoint(cx + w2, cy + h2));
                R.translate(int(w2 * c), int(-h2 * sn));
                bool free = true;
                for (const QRect &o : candidates) {
                    if (!R.intersected(o).isEmpty()) {
                        free = false;
                        break;
                    }
                }
                if (free) {
                    occupied.append(R.adjusted(-4, -4, 4, 4));
                    r.angle = a;
                    r.placed = true;
                    if (r.distanceScaling)
                        r.distance = d;
                    placed = true;
                    break;
                }
                if (angleStep == 0)
                    break;
            }
            if (!r.distanceScaling || lengthStep == 0)
                break;
        }
        if (!placed) {
            r.angle = -1;
            r.placed = false;
            r.distance = std::numeric_limits<double>::max();
        }
    }
}

// The labels of the view that take part in the arrangement: those of visible
// series.
QList<Chart2DViewSeriesLabelItem *> countingLabels(Chart2DViewItem *item)
{
    QList<Chart2DViewSeriesLabelItem *> result;
    for (Chart2DViewSeriesLabelItem *l : labelItems(item)) {
        if (l && l->pointItem() && l->pointItem()->point()
            && l->pointItem()->point()->series()->isVisible())
            result.append(l);
    }
    return result;
}

// What differs between the records of the labels and what the linear scan
// gives for their inputs (empty when nothing does); counts the placed labels
// into `placed`.
QString referenceMismatch(const QList<Chart2DViewSeriesLabelItem *> &labels, int *placed = nullptr)
{
    QList<ChartLabelLayout> reference;
    for (Chart2DViewSeriesLabelItem *l : labels)
        reference.append(*l->layoutRecord());
    referenceArrangement(reference);
    int count = 0;
    for (int i = 0; i < labels.size(); ++i) {
        const ChartLabelLayout *r = labels.at(i)->layoutRecord();
        const ChartLabelLayout &e = reference.at(i);
        if (r->placed != e.placed || r->angle != e.angle || r->distance != e.distance)
            return QStringLiteral("label %1: placed %2 angle %3 distance %4, expected placed %5 angle %6 distance %7")
                    .arg(i).arg(r->placed).arg(r->angle).arg(r->distance)
                    .arg(e.placed).arg(e.angle).arg(e.distance);
        count += r->placed;
    }
    if (placed)
        *placed = count;
    return QString();
}

#define VERIFY_AS_LINEAR_SCAN(labels, placed)                        \
    do {                                                            \
        const QString mismatch = referenceMismatch(labels, placed); \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));         \
    } while (false)

enum Kind { Points, Line, Spline, StepLine, Area };
enum Shape { Wave, Scatter, Climb };

ChartPointSeries *makeSeries(Kind kind, Shape shape, int n, quint32 seed)
{
    ChartPointSeries *s = nullptr;
    switch (kind) {
    case Points: s = new ChartPointSeries; break;
    case Line: s = new ChartLineSeries2D; break;
    case Spline: s = new ChartSplineSeries2D; break;
    case StepLine: s = new ChartStepLineSeries2D; break;
    case Area: s = new ChartAreaSeries2D; break;
    }
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    QRandomGenerator rng(seed);
    for (int i = 0; i < n; ++i) {
        switch (shape) {
        case Wave:
            s->addXY(i, 500 + 400 * std::sin(i * 0.05) + 50 * std::sin(i * 0.37));
            break;
        case Scatter:
            s->addXY(rng.bounded(100.0), rng.bounded(100.0));
            break;
        case Climb:
            s->addXY(i, i * 1.5 + rng.bounded(3.0));
            break;
        }
    }
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Shape)

using RecordTweak = std::function<void(ChartLabelLayout &, int)>;
Q_DECLARE_METATYPE(RecordTweak)

class tst_ChartLabelArrangement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void labelArrangement();
    void labelArrangementMatchesLinearScan();
    void ordinaryCharts_data();
    void ordinaryCharts();
    void unusualSettings_data();
    void unusualSettings();
    void changedInputsRearranged_data();
    void changedInputsRearranged();
    void rebuildsKeepArrangement();
    void labelSizeFollowsTextAndFont();
    void crowdedLineMatchesLinearScan_data();
    void crowdedLineMatchesLinearScan();
};

void tst_ChartLabelArrangement::labelArrangement()
{
    Chart chart;
    chart.resize(400, 300);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->addXY(5, 5);
    s->addXY(5, 5);
    s->addXY(0, 0);
    s->addXY(10, 10);
    s->label()->setLineLength(20);
    chart.appendSeries(s);
    Chart2DViewItem *item = build(&chart);
    QList<Chart2DViewSeriesLabelItem *> labels = labelItems(item);
    QCOMPARE(labels.size(), 4);
    for (Chart2DViewSeriesLabelItem *l : labels) {
        l->layoutRecord()->angleRange = 0;
        l->layoutRecord()->distanceScaling = false;
        l->layoutRecord()->startAngle = 90;
    }
    item->arrangeLabels();
    // Same place, one allowed angle: the first is placed above, the second not.
    QVERIFY(labels.at(0)->layoutRecord()->placed);
    QCOMPARE(labels.at(0)->layoutRecord()->angle, 90);
    QVERIFY(!labels.at(1)->layoutRecord()->placed);
    QCOMPARE(labels.at(1)->layoutRecord()->angle, -1);
    QCOMPARE(labels.at(1)->layoutRecord()->distance, std::numeric_limits<double>::max());

    // With the whole circle and no obstacle, the start angle is taken.
    for (Chart2DViewSeriesLabelItem *l : labels) {
        l->layoutRecord()->angleRange = 360;
        l->layoutRecord()->startAngle = 45;
    }
    item->arrangeLabels();
    QCOMPARE(labels.at(2)->layoutRecord()->angle, 45);

    // Distance scaling walks the lengths before giving up.
    for (Chart2DViewSeriesLabelItem *l : labels) {
        ChartLabelLayout *r = l->layoutRecord();
        r->angleRange = 0;
        r->startAngle = 90;
        r->distanceScaling = true;
        r->lineLength = 10;
        r->maximumDistance = 500;
    }
    item->arrangeLabels();
    QVERIFY(labels.at(1)->layoutRecord()->placed);
    QVERIFY(labels.at(1)->layoutRecord()->distance > 10);
    QCOMPARE(std::fmod(labels.at(1)->layoutRecord()->distance - 10, 4.0), 0.0);

    // The labels of a series hidden after the items were built take no
    // part: they keep their records and reserve no marker room.
    auto *other = new ChartPointSeries;
    other->setXScaleType(ChartSeries2D::ScaleNumerical);
    other->addXY(5, 5);
    chart.appendSeries(other);
    chart.updateView();
    item = build(&chart);
    labels = labelItems(item);
    QCOMPARE(labels.size(), 5);
    for (Chart2DViewSeriesLabelItem *l : labels) {
        l->layoutRecord()->angleRange = 0;
        l->layoutRecord()->distanceScaling = false;
        l->layoutRecord()->startAngle = 90;
        l->layoutRecord()->angle = 7;
    }
    ChartSeriesPrivate::get(s)->visible = false;
    item->arrangeLabels();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(labels.at(i)->layoutRecord()->angle, 7);
    // The other series' label at (5, 5) finds its place above the point free.
    QVERIFY(labels.at(4)->layoutRecord()->placed);
    QCOMPARE(labels.at(4)->layoutRecord()->angle, 90);
    ChartSeriesPrivate::get(s)->visible = true;
    item->arrangeLabels();
    QVERIFY(!labels.at(4)->layoutRecord()->placed);
}

void tst_ChartLabelArrangement::labelArrangementMatchesLinearScan()
{
    Chart chart;
    chart.resize(500, 400);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    QRandomGenerator rng(3);
    for (int i = 0; i < 600; ++i)
        s->addXY(rng.bounded(100.0), rng.bounded(100.0));
    chart.appendSeries(s);
    Chart2DViewItem *item = build(&chart);
    const QList<Chart2DViewSeriesLabelItem *> labels = labelItems(item);
    QList<ChartLabelLayout> reference;
    for (Chart2DViewSeriesLabelItem *l : labels) {
        l->layoutRecord()->angleRange = 180 + int(rng.bounded(180));
        reference.append(*l->layoutRecord());
    }
    referenceArrangement(reference);
    item->arrangeLabels();
    int placed = 0;
    for (int i = 0; i < labels.size(); ++i) {
        const ChartLabelLayout *r = labels.at(i)->layoutRecord();
        QCOMPARE(r->placed, reference.at(i).placed);
        QCOMPARE(r->angle, reference.at(i).angle);
        QCOMPARE(r->distance, reference.at(i).distance);
        placed += r->placed;
    }
    // Dense enough that some labels find no place and some do.
    QVERIFY(placed > 0 && placed < labels.size());
}

// Charts as applications show them, with the labels on as they are by
// default: where every label stands after the chart is painted, after a
// change of colour (which must move none) and after a change of a value.
void tst_ChartLabelArrangement::ordinaryCharts_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("second");

    QTest::newRow("line of 12") << Line << Wave << 12 << QSize(640, 480) << false;
    QTest::newRow("line of 60") << Line << Wave << 60 << QSize(640, 480) << false;
    QTest::newRow("line of 250") << Line << Wave << 250 << QSize(800, 500) << false;
    QTest::newRow("climbing line of 120") << Line << Climb << 120 << QSize(500, 400) << false;
    QTest::newRow("points, 40 scattered") << Points << Scatter << 40 << QSize(640, 480) << false;
    QTest::newRow("points, 300 scattered") << Points << Scatter << 300 << QSize(640, 480) << false;
    QTest::newRow("spline of 80") << Spline << Wave << 80 << QSize(640, 480) << false;
    QTest::newRow("step line of 50") << StepLine << Climb << 50 << QSize(600, 400) << false;
    QTest::newRow("area of 100") << Area << Wave << 100 << QSize(640, 480) << false;
    QTest::newRow("line and points of 90") << Line << Wave << 90 << QSize(640, 480) << true;
}

void tst_ChartLabelArrangement::ordinaryCharts()
{
    QFETCH(Kind, kind);
    QFETCH(Shape, shape);
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(bool, second);

    Chart chart;
    chart.resize(size);
    ChartPointSeries *s = makeSeries(kind, shape, count, 5);
    chart.appendSeries(s);
    if (second)
        chart.appendSeries(makeSeries(Points, Climb, count, 9));
    Chart2DViewItem *item = build(&chart);
    QVERIFY(item);
    QList<Chart2DViewSeriesLabelItem *> labels = countingLabels(item);
    QCOMPARE(labels.size(), second ? 2 * count : count);
    int placed = 0;
    VERIFY_AS_LINEAR_SCAN(labels, &placed);
    QVERIFY(placed > 0);
    QList<ChartLabelLayout> before;
    for (Chart2DViewSeriesLabelItem *l : std::as_const(labels))
        before.append(*l->layoutRecord());

    // A colour leaves every label where it was.
    s->setColor(QColor(Qt::darkGreen));
    item = build(&chart);
    labels = countingLabels(item);
    QCOMPARE(labels.size(), before.size());
    VERIFY_AS_LINEAR_SCAN(labels, nullptr);
    for (int i = 0; i < labels.size(); ++i) {
        const ChartLabelLayout *r = labels.at(i)->layoutRecord();
        QCOMPARE(r->anchor, before.at(i).anchor);
        QCOMPARE(r->placed, before.at(i).placed);
        QCOMPARE(r->angle, before.at(i).angle);
        QCOMPARE(r->distance, before.at(i).distance);
    }

    // A value moves its point, and the labels follow the new places.
    s->at(count / 2)->setValueY(s->at(count / 2)->valueY() + 7);
    item = build(&chart);
    labels = countingLabels(item);
    VERIFY_AS_LINEAR_SCAN(labels, nullptr);
}

// Label settings beyond the defaults, given to every label (with the index
// of the label) before the view arranges them again.
void tst_ChartLabelArrangement::unusualSettings_data()
{
    QTest::addColumn<RecordTweak>("tweak");

    QTest::newRow("as laid out") << RecordTweak([](ChartLabelLayout &, int) {});
    QTest::newRow("fixed line length") << RecordTweak([](ChartLabelLayout &r, int) {
        r.distanceScaling = false;
    });
    QTest::newRow("no line") << RecordTweak([](ChartLabelLayout &r, int) { r.lineLength = 0; });
    QTest::newRow("short line, wide labels") << RecordTweak([](ChartLabelLayout &r, int i) {
        r.lineLength = 2;
        r.labelSize = QSize(90 + i % 40, 14 + i % 30);
    });
    QTest::newRow("short fixed line, tall labels") << RecordTweak([](ChartLabelLayout &r, int) {
        r.lineLength = 3;
        r.distanceScaling = false;
        r.labelSize = QSize(12, 70);
    });
    QTest::newRow("empty labels") << RecordTweak([](ChartLabelLayout &r, int) { r.labelSize = QSize(); });
    QTest::newRow("narrow range") << RecordTweak([](ChartLabelLayout &r, int i) {
        r.angleRange = 30 + i % 3;
        r.startAngle = 100;
    });
    QTest::newRow("single angle") << RecordTweak([](ChartLabelLayout &r, int) {
        r.angleRange = 0;
        r.startAngle = 270;
    });
    QTest::newRow("start beyond a turn") << RecordTweak([](ChartLabelLayout &r, int i) {
        r.startAngle = (i % 2 ? 725.7 : -400.2);
    });
    QTest::newRow("range beyond a turn") << RecordTweak([](ChartLabelLayout &r, int) { r.angleRange = 900; });
    QTest::newRow("long lines") << RecordTweak([](ChartLabelLayout &r, int) {
        r.lineLength = 120;
        r.maximumDistance = 1000;
    });
    QTest::newRow("distance below the line") << RecordTweak([](ChartLabelLayout &r, int) {
        r.maximumDistance = 20;
    });
    QTest::newRow("negative fixed line") << RecordTweak([](ChartLabelLayout &r, int) {
        r.lineLength = -6;
        r.distanceScaling = false;
    });
    QTest::newRow("large markers") << RecordTweak([](ChartLabelLayout &r, int) {
        r.markerSize = QSize(70, 40);
    });
    // A marker of negative size stands for the rectangle between its edges,
    // as every rectangle test reads it.
    QTest::newRow("negative markers") << RecordTweak([](ChartLabelLayout &r, int) {
        r.markerSize = QSize(-40, -30);
    });
    // Points far beyond the view, in crowds and alone, on both sides of the
    // origin.
    QTest::newRow("crowds far apart") << RecordTweak([](ChartLabelLayout &r, int i) {
        r.anchor = QPoint((i % 4) * 5000000 - 7000000 + (i % 13) * 3, (i / 4 % 3) * 7 - 2000000);
    });
    // A few points far away, the rest in a crowd on the edge of the area
    // around the view that is held at once.
    QTest::newRow("crowd at the edge of the view's area") << RecordTweak([](ChartLabelLayout &r, int i) {
        r.anchor = i % 10 ? QPoint(1151 + i % 60 - 30, i % 45 * 10 - 30) : QPoint(5000000, i);
    });
    QTest::newRow("points at the limits") << RecordTweak([](ChartLabelLayout &r, int i) {
        const int limit = 1 << 28;
        r.anchor = QPoint(i % 2 ? limit : -limit, i % 3 ? limit - i : -limit + i);
    });
    QTest::newRow("some huge labels") << RecordTweak([](ChartLabelLayout &r, int i) {
        if (i % 50 == 7)
            r.labelSize = QSize(9000, 9000);
    });
    QTest::newRow("some huge markers") << RecordTweak([](ChartLabelLayout &r, int i) {
        if (i % 40 == 3)
            r.markerSize = QSize(9000, 12000);
    });
    QTest::newRow("mixed") << RecordTweak([](ChartLabelLayout &r, int i) {
        r.lineLength = i % 4 * 9;
        r.distanceScaling = i % 3 != 0;
        r.angleRange = 45 * (i % 9);
        r.markerSize = QSize(i % 5 * 4, i % 7 * 3);
    });
}

void tst_ChartLabelArrangement::unusualSettings()
{
    QFETCH(RecordTweak, tweak);
    Chart chart;
    chart.resize(600, 450);
    chart.appendSeries(makeSeries(Points, Scatter, 220, 17));
    chart.appendSeries(makeSeries(Line, Climb, 40, 4));
    Chart2DViewItem *item = build(&chart);
    const QList<Chart2DViewSeriesLabelItem *> labels = countingLabels(item);
    QCOMPARE(labels.size(), 260);
    for (int i = 0; i < labels.size(); ++i)
        tweak(*labels.at(i)->layoutRecord(), i);
    item->arrangeLabels();
    VERIFY_AS_LINEAR_SCAN(labels, nullptr);
}

// One input of one label changes between two arrangements of the same view:
// the second gives what the linear scan gives for the new inputs, and every
// label's record is written again.
void tst_ChartLabelArrangement::changedInputsRearranged_data()
{
    QTest::addColumn<RecordTweak>("change");

    QTest::newRow("nothing") << RecordTweak([](ChartLabelLayout &, int) {});
    QTest::newRow("anchor") << RecordTweak([](ChartLabelLayout &r, int) { r.anchor += QPoint(3, -40); });
    QTest::newRow("label size") << RecordTweak([](ChartLabelLayout &r, int) { r.labelSize += QSize(60, 4); });
    QTest::newRow("marker size") << RecordTweak([](ChartLabelLayout &r, int) { r.markerSize = QSize(90, 90); });
    QTest::newRow("start angle") << RecordTweak([](ChartLabelLayout &r, int) { r.startAngle += 31; });
    QTest::newRow("line length") << RecordTweak([](ChartLabelLayout &r, int) { r.lineLength += 25; });
    QTest::newRow("angle range") << RecordTweak([](ChartLabelLayout &r, int) { r.angleRange = 10; });
    QTest::newRow("maximum distance") << RecordTweak([](ChartLabelLayout &r, int) { r.maximumDistance = 900; });
    QTest::newRow("distance scaling") << RecordTweak([](ChartLabelLayout &r, int) { r.distanceScaling = false; });
}

void tst_ChartLabelArrangement::changedInputsRearranged()
{
    QFETCH(RecordTweak, change);
    Chart chart;
    chart.resize(500, 400);
    ChartPointSeries *s = makeSeries(Points, Scatter, 150, 23);
    chart.appendSeries(s);
    Chart2DViewItem *item = build(&chart);
    const QList<Chart2DViewSeriesLabelItem *> labels = countingLabels(item);
    QCOMPARE(labels.size(), 150);
    item->arrangeLabels();
    VERIFY_AS_LINEAR_SCAN(labels, nullptr);
    // The records' outputs are overwritten with nonsense: the next
    // arrangement writes every one of them again.
    for (int i = 0; i < labels.size(); ++i) {
        ChartLabelLayout *r = labels.at(i)->layoutRecord();
        r->angle = 7;
        r->placed = i % 2;
        r->distance = 3;
    }
    for (int i : { 0, 20, 75 })
        change(*labels.at(i)->layoutRecord(), i);
    item->arrangeLabels();
    VERIFY_AS_LINEAR_SCAN(labels, nullptr);

    // Labels of a series hidden meanwhile take no part.
    auto *other = makeSeries(Points, Scatter, 60, 29);
    chart.appendSeries(other);
    chart.updateView();
    item = build(&chart);
    QCOMPARE(countingLabels(item).size(), 210);
    VERIFY_AS_LINEAR_SCAN(countingLabels(item), nullptr);
    ChartSeriesPrivate::get(s)->visible = false;
    item->arrangeLabels();
    QCOMPARE(countingLabels(item).size(), 60);
    VERIFY_AS_LINEAR_SCAN(countingLabels(item), nullptr);
    ChartSeriesPrivate::get(s)->visible = true;
    item->arrangeLabels();
    VERIFY_AS_LINEAR_SCAN(countingLabels(item), nullptr);
}

// A rebuild of the view's items that moves no label (a colour) takes the
// labels' places from the last arrangement; one that moves a point searches
// again.
void tst_ChartLabelArrangement::rebuildsKeepArrangement()
{
    Chart chart;
    chart.resize(640, 480);
    ChartPointSeries *s = makeSeries(Line, Wave, 200, 3);
    chart.appendSeries(s);
    Chart2DViewItem *item = build(&chart);
    const ChartLabelArrangement &arrangement =
            ChartViewPrivate::get(chart.views().first())->labelArrangement;
    const int searches = arrangement.searches();
    QVERIFY(searches > 0);
    const int reuses = arrangement.reuses();

    s->setColor(QColor(Qt::darkRed));
    item = build(&chart);
    QCOMPARE(arrangement.searches(), searches);
    QCOMPARE(arrangement.reuses(), reuses + item->layoutPasses());
    VERIFY_AS_LINEAR_SCAN(countingLabels(item), nullptr);

    s->at(10)->setValueY(s->at(10)->valueY() + 40);
    item = build(&chart);
    QVERIFY(arrangement.searches() > searches);
    VERIFY_AS_LINEAR_SCAN(countingLabels(item), nullptr);

    // Hidden labels leave nothing kept.
    s->label()->setVisible(false);
    item = build(&chart);
    QCOMPARE(countingLabels(item).size(), 0);
    s->label()->setVisible(true);
    const int before = arrangement.searches();
    item = build(&chart);
    QCOMPARE(arrangement.searches(), before + item->layoutPasses());
    VERIFY_AS_LINEAR_SCAN(countingLabels(item), nullptr);
}

// A label measures its text once while text, font and antialiasing stay
// the same; a layout after any of them changed measures again.
void tst_ChartLabelArrangement::labelSizeFollowsTextAndFont()
{
    Chart chart;
    chart.resize(500, 400);
    ChartPointSeries *s = makeSeries(Line, Climb, 6, 2);
    s->at(3)->setValueY(12.5);
    chart.appendSeries(s);
    Chart2DViewItem *item = build(&chart);
    Chart2DViewSeriesLabelItem *label = labelItems(item).at(3);
    const QFont font = s->label()->font();
    // The room kept for the label's box (the text and the border round it),
    // in whole pairs of pixels.
    const int border = ChartSeriesLabelPrivate::get(s->label())->border->thickness();
    auto measured = [border](const QString &text, const QFont &f, bool antialiasing) {
        const QSizeF size = ChartTextPainter(text, f, antialiasing).size();
        const int w = int(std::floor(size.width() + 2 * border));
        const int h = int(std::floor(size.height() + 2 * border));
        return QSize(w + w % 2, h + h % 2);
    };
    QCOMPARE(s->label()->pointLabel(s->at(3)), QStringLiteral("12.5"));
    QCOMPARE(label->layoutRecord()->labelSize, measured(QStringLiteral("12.5"), font, false));

    // Changed behind the chart's back, so that the same item lays out again.
    ChartSeriesLabelPrivate *d = ChartSeriesLabelPrivate::get(s->label());
    d->format = QStringLiteral("%.6f units");
    label->updateLayout();
    QCOMPARE(label->layoutRecord()->labelSize, measured(QStringLiteral("12.500000 units"), font, false));

    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 2.5);
    d->font = larger;
    d->fontSet = true;
    label->updateLayout();
    const QSize large = measured(QStringLiteral("12.500000 units"), larger, false);
    QCOMPARE(label->layoutRecord()->labelSize, large);
    QVERIFY(large.height() > measured(QStringLiteral("12.500000 units"), font, false).height());

    d->antialiasing = true;
    label->updateLayout();
    QCOMPARE(label->layoutRecord()->labelSize, measured(QStringLiteral("12.500000 units"), larger, true));
}

// A line far denser than its labels can show: most labels find no place,
// and those that do stand where the linear scan puts them.
void tst_ChartLabelArrangement::crowdedLineMatchesLinearScan_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");

    QTest::newRow("line of 900") << Line << 900 << QSize(480, 300);
    QTest::newRow("points, 700 at 260 x 180") << Points << 700 << QSize(260, 180);
}

void tst_ChartLabelArrangement::crowdedLineMatchesLinearScan()
{
    QFETCH(Kind, kind);
    QFETCH(int, count);
    QFETCH(QSize, size);
    Chart chart;
    chart.resize(size);
    chart.appendSeries(makeSeries(kind, kind == Line ? Wave : Scatter, count, 31));
    Chart2DViewItem *item = build(&chart);
    const QList<Chart2DViewSeriesLabelItem *> labels = countingLabels(item);
    QCOMPARE(labels.size(), count);
    int placed = 0;
    VERIFY_AS_LINEAR_SCAN(labels, &placed);
    QVERIFY2(placed > 0 && placed < count / 4, qPrintable(QString::number(placed)));
}

QTEST_MAIN(tst_ChartLabelArrangement)
#include "tst_chartlabelarrangement.moc"
