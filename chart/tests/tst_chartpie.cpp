/*
 * Checks pie and doughnut charts, flat and 3D, by building a chart, laying it out and comparing
 * the resulting items and pictures with numbers worked out by hand. A test fills a series in code
 * or from an item model, hands it to a chart, builds the view and then reads slice geometry, label
 * boxes, legend entries or pixels. The items mirror the series as it stood at the last layout, so
 * a test that changes a property builds or renders again and fetches the items anew before it
 * looks at them. Flat segments measure angles clockwise from 3 o'clock, while the 3D key points
 * measure them clockwise from 12 o'clock, so expected angles differ between the two kinds.
 */
#include "charttestviews.h"

#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartdatatable_p.h"
#include "charthitinfo.h"
#include "chartlegend.h"
#include "chartlegenditem_p.h"
#include "chartpainter_p.h"
#include "chartpieseries.h"
#include "chartpieseries_p.h"
#include "charttextpainter_p.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Fixes the view type for the shared helper. Tests call it again after changing a series, because
// item pointers taken before the change do not describe the new layout.
ChartPieViewItem *build(Chart *chart)
{
    return renderedView<ChartPieViewItem>(chart);
}

// Gives null for a null view and, through qobject_cast, for a child of another type, so a
// following QVERIFY(item) reports a failed build instead of a crash.
ChartPieSeriesItem *seriesItem(ChartPieViewItem *view, int index = 0)
{
    return view ? qobject_cast<ChartPieSeriesItem *>(view->seriesItem()->childItem(index)) : nullptr;
}

// Keeps one entry per child in child order, which lets the tests pair label i with slice i. A
// child of another type would become a null entry rather than shift the rest. The view is used
// unchecked, so it must not be null.
QList<ChartSliceLabelItem *> labelItems(ChartPieViewItem *view)
{
    QList<ChartSliceLabelItem *> result;
    for (GraphicsItem *child : view->labelsItem()->childItems())
        result.append(qobject_cast<ChartSliceLabelItem *>(child));
    return result;
}

// Regions and their sales, fetched two rows at a time as a database model
// fetches its rows.
class RegionModel : public QAbstractTableModel
{
public:
    // The full data, value first and name second. Rows at or past the loaded count exist here but
    // are not yet visible through rowCount.
    QList<QPair<double, QString>> rows;
    // Number of rows announced so far; it only grows, and it stays within the size of rows.
    int loaded = 0;
    // A table has no child rows, so a valid parent answers 0; the same holds for columns below.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : loaded; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    // Answers for the display role alone: column 0 gives the value as a double, column 1 the name.
    // A reader that asks for another role gets an invalid QVariant.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const auto &row = rows.at(index.row());
        return index.column() == 0 ? QVariant(row.first) : QVariant(row.second);
    }
    // Turns false once loaded reaches the full size, which is what ends the fetch loop in
    // insertedRowsKeepLabels.
    bool canFetchMore(const QModelIndex &parent) const override { return !parent.isValid() && loaded < rows.size(); }
    void fetchMore(const QModelIndex &parent) override
    {
        // With four rows the calls go 0 to 2 and 2 to 4; after that n is 0 and the function
        // returns before announcing an empty insertion. An odd remainder gives a last batch of
        // one.
        const int n = qMin(2, int(rows.size()) - loaded);
        if (parent.isValid() || n <= 0)
            return;
        // The last row is inclusive, hence the -1: with 2 loaded and n of 2 the range is 2 to 3.
        // The count must change between the begin and end calls, so that listeners told of the
        // insertion find rowCount already raised.
        beginInsertRows(QModelIndex(), loaded, loaded + n - 1);
        loaded += n;
        endInsertRows();
    }
};

// Builds both cells before the row enters the model, so the insertion signal arrives with value
// and name in place. A negative row appends, otherwise the row is inserted before that position.
// The model takes ownership of the items.
void appendRegion(QStandardItemModel &model, double value, const QString &name, int row = -1)
{
    const QList<QStandardItem *> items{ new QStandardItem, new QStandardItem(name) };
    // Stored as a double under the display role, not as text, so no string conversion stands
    // between the number and the series.
    items.first()->setData(value, Qt::DisplayRole);
    if (row < 0)
        model.appendRow(items);
    else
        model.insertRow(row, items);
}

} // namespace

// Holds the tests as private slots, which Qt Test finds through the meta-object; a name ending in
// _data supplies the rows for the slot of the same name. As the class is declared in a source
// file, its moc output has to be included at the end of that file, or the meta-object functions
// would be undefined.
class tst_ChartPie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and each data row. The pattern matches any text, so a single
    // warning from layout or painting fails the test. It is set here and not once at the start
    // because Qt Test drops such patterns when a test function ends.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void seriesDefaultsAndViews();
    void fractions_data();
    void fractions();
    void pieRectangle();
    void longNamesKeepThePie_data();
    void longNamesKeepThePie();
    void rotationAndStart();
    void hitTest();
    void explodeIsBounded();
    void threeDGeometry_data();
    void threeDGeometry();
    void threeDPercentagesKeepPoints();
    void threeDHugeValues();
    void threeDFullTurnAndDepthOrder();
    void threeDInnerRadialFaces();
    void flatLabels();
    void emptySliceHasNoLabel_data();
    void emptySliceHasNoLabel();
    void extremeLabelLines_data();
    void extremeLabelLines();
    void radialRotation_data();
    void radialRotation();
    void doughnutInsideLabels();
    void threeDLabels();
    void modelBinding();
    void insertedRowsKeepLabels_data();
    void insertedRowsKeepLabels();
    void legendEntries();
    void paintsSlices();
    void doughnutHasAHoleByDefault_data();
    void doughnutHasAHoleByDefault();
    void zeroValuesDrawNothing_data();
    void zeroValuesDrawNothing();
};

// Pins the default values, which the expected numbers in other tests build on, and the way setters
// and view assignment behave.
void tst_ChartPie::seriesDefaultsAndViews()
{
    // The most derived kind is used, so defaults of the pie, the doughnut and the 3D settings can
    // be read from one object.
    ChartDoughnutSeries3D s;
    QVERIFY(s.isAlternateColor());
    QCOMPARE(s.rotation(), 0);
    QCOMPARE(s.explodeRelativeSizePercent(), 10);
    QVERIFY(s.isExploded());
    QCOMPARE(s.aspectAngle(), 45);
    QCOMPARE(s.holePercent(), 50);
    QVERIFY(s.label());
    QCOMPARE(s.label()->position(), ChartPieSeriesLabel::PieLabelOutside);
    QVERIFY(!s.label()->isInside());
    // Being inside is derived from the position: radial counts as inside, just as outside does
    // not.
    s.label()->setPosition(ChartPieSeriesLabel::PieLabelRadial);
    QVERIFY(s.label()->isInside());
    // The height is held to 0 to 200: 250 is cut to 200 and, further down, -3 is raised to 0.
    s.setHeightPercent(250);
    QCOMPARE(s.heightPercent(), 200);
    s.setHeightPercent(-3);
    QCOMPARE(s.heightPercent(), 0);
    // There is no separate flag to clear: a distance of 0 is what makes the series not exploded,
    // and the default of 10 is what made it so above.
    s.setExplodeRelativeSizePercent(0);
    QVERIFY(!s.isExploded());

    ChartDataPoint *p = s.add(3.0, true, QStringLiteral("a"));
    QCOMPARE(s.count(), 1);
    QCOMPARE(s.at(0), p);
    QVERIFY(p->special());
    // With one point only index 0 is valid. One past the end and a negative index both give null,
    // so callers can probe without checking the count first.
    QCOMPARE(s.at(1), nullptr);
    QCOMPARE(s.at(-1), nullptr);

    // Three series end up in two views: the flat pie and the flat doughnut share the 2D view,
    // while the 3D pie needs one of its own.
    Chart chart;
    auto *flat = new ChartPieSeries2D;
    auto *solid = new ChartPieSeries3D;
    auto *ring = new ChartDoughnutSeries2D;
    chart.appendSeries(flat);
    chart.appendSeries(solid);
    chart.appendSeries(ring);
    QVERIFY(qobject_cast<ChartPieView2D *>(flat->view()));
    QVERIFY(qobject_cast<ChartPieView3D *>(solid->view()));
    QCOMPARE(ring->view(), flat->view());
    QCOMPARE(chart.views().size(), 2);
}

// Each row pairs the values of a pie with the share of the turn that every slice should get.
void tst_ChartPie::fractions_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<double>>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The negative value counts as nothing in the total: 10 / (10 + 30) is .25 and 30 / 40 is .75.
    QTest::newRow("negative") << QList<double>{ 10, -5, 30 } << QList<double>{ .25, 0, .75 };
    // A lone point takes the full turn whatever its value, so even -4 has a share of 1.
    QTest::newRow("single negative") << QList<double>{ -4 } << QList<double>{ 1 };
    // With several points and a total of 0 there is nothing to divide by; the shares must come out
    // as 0 and not as NaN.
    QTest::newRow("all zero") << QList<double>{ 0, 0, 0 } << QList<double>{ 0, 0, 0 };
    // NaN is left out of the total, which stays 1 + 3 = 4. Added in, it would turn every share
    // into NaN.
    QTest::newRow("nan skipped") << QList<double>{ 1, nan, 3 } << QList<double>{ .25, 0, .75 };
    // Sums beyond the largest double still share the turn.
    const double big = std::numeric_limits<double>::max();
    QTest::newRow("largest doubles") << QList<double>{ big, big } << QList<double>{ .5, .5 };
    // The true share of the second slice is about 5.6e-309, far too small to survive the addition
    // of 1 in the comparison, so 0 is the right expectation.
    QTest::newRow("largest beside one") << QList<double>{ big, 1 } << QList<double>{ 1, 0 };
}

// Checks the share and the angle of each slice, and then that the angles together make a full turn
// or none.
void tst_ChartPie::fractions()
{
    QFETCH(QList<double>, values);
    QFETCH(QList<double>, expected);
    auto *series = new ChartPieSeries2D;
    series->label()->setVisible(false);
    for (double v : values)
        series->add(v);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    QVERIFY(item);
    const QList<ChartPieSeriesSliceItem *> slices = item->sliceItems();
    QCOMPARE(slices.size(), expected.size());
    double sweep = 0.0;
    for (int i = 0; i < slices.size(); ++i) {
        // QCOMPARE on doubles allows a relative error only, which leaves no room at all next to 0.
        // Adding 1 to both sides turns it into an absolute tolerance of about 1e-12.
        QCOMPARE(slices[i]->fraction() + 1.0, expected[i] + 1.0);
        QVERIFY(slices[i]->segment());
        // An overflowing sum would show here as an infinite or NaN angle, which the total below
        // could not pin to one slice.
        QVERIFY(std::isfinite(slices[i]->segment()->sweep));
        if (expected[i] == 0.0)
            QCOMPARE(slices[i]->segment()->sweep + 1.0, 1.0);
        sweep += slices[i]->segment()->sweep;
    }
    // This is 1 for the rows that draw something and 0 for the all-zero row, so the angles must
    // add up to 2π or to 0.
    const double total = std::accumulate(expected.begin(), expected.end(), 0.0);
    QVERIFY(std::fabs(sweep - total * 2 * M_PI) < 1e-9);
}

// Follows the pie's square through three stages: without labels, with a long outside label, and in
// a view that is too small for both margins and label.
void tst_ChartPie::pieRectangle()
{
    auto *series = new ChartPieSeries2D;
    series->label()->setVisible(false);
    series->add(1);
    series->add(2);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieViewItem *view = build(chart.get());
    ChartPieSeriesItem *item = seriesItem(view);
    QVERIFY(item);
    const QRect r = view->rect();
    // The square is the smaller side of the view less a margin of 10 at both ends. A view of 400
    // by 300 would give 280, and the explode distance of 10 on each side would leave 260.
    const double c = qMin(r.width(), r.height()) - 20;
    // The default explode distance of 10 shrinks the square on every side.
    QCOMPARE(item->pieRect().width(), c - 20);
    QCOMPARE(item->pieRect().height(), c - 20);
    QCOMPARE(item->pieRect().center(), QRectF(r).center());

    // Without an explode distance the inset disappears and the square grows back to its full side.
    series->setExplodeRelativeSizePercent(0);
    build(chart.get());
    // Takes the view item out of the chart's root item instead of using the result of build; the
    // tests that call render do the same.
    item = seriesItem(qobject_cast<ChartPieViewItem *>(
            ChartPrivate::get(chart.get())->rootItem->viewsItem()->childItem(0)));
    QCOMPARE(item->pieRect().width(), c);

    // Outside labels leave room for the widest text plus the line length and
    // 6, as long as the pie keeps its least share of the view.
    series->label()->setVisible(true);
    series->label()->setLineLength(12);
    series->at(0)->setLabel(QStringLiteral("A rather long slice label"));
    view = build(chart.get());
    item = seriesItem(view);
    // Measured with the label's own font and antialiasing, since another setting could give a
    // different text width and with it a different expected room.
    const ChartTextPainter text(QStringLiteral("A rather long slice label"), series->label()->font(),
                                series->label()->antialiasing());
    const QRectF inner = QRectF(r).adjusted(10, 10, -10, -10);
    // The lower bound of the pie's side: the smaller side inside the margins times the least
    // share. It wins over the label room when the text is wide.
    const double least = qMin(inner.width(), inner.height()) * ChartPieSeriesItem::LeastPieShare;
    // 18 is the line length of 12 set above plus the fixed 6.
    const double w = text.size().width() + 18;
    const double h = text.size().height() + 18;
    // The room is taken off twice in each direction because a label may stand on either side of
    // the pie, and the pie stays centred. A wide text can make this negative, which is why the
    // least share is needed as well.
    const double room = qMin(inner.width() - 2 * w, inner.height() - 2 * h);
    // The pie must reach the larger of the two bounds, less a pixel for rounding, and may not
    // exceed the square inside the margins.
    QVERIFY2(item->pieRect().width() >= qMax(room, least) - 1 && item->pieRect().width() <= qMin(inner.width(), inner.height()),
             qPrintable(QStringLiteral("%1, room %2, least %3").arg(item->pieRect().width()).arg(room).arg(least)));

    // A view too small for the margins keeps its least share, around the
    // centre.
    chart->resize(60, 60);
    view = build(chart.get());
    item = seriesItem(view);
    const QRect small = view->rect();
    // The explode distance is still 0 from above, so only the margins of 20 come off before the
    // share is applied.
    QVERIFY(item->pieRect().width() >= (qMin(small.width(), small.height()) - 20) * ChartPieSeriesItem::LeastPieShare - 1);
    QCOMPARE(item->pieRect().center(), QRectF(small).center());
}

// Crosses 4 kinds, 4 sizes and 2 legend settings into 32 rows, each named after its combination so
// that a failure tells which tile broke.
void tst_ChartPie::longNamesKeepThePie_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("legend");
    const char *kinds[] = { "pie", "doughnut", "3D pie", "3D doughnut" };
    for (int kind = 0; kind < 4; ++kind) {
        for (const QSize &size : { QSize(320, 240), QSize(420, 300), QSize(520, 340), QSize(640, 400) }) {
            for (bool legend : { false, true }) {
                QTest::addRow("%s, %dx%d%s", kinds[kind], size.width(), size.height(), legend ? ", legend" : "")
                    << kind << size << legend;
            }
        }
    }
}

// A dashboard tile of real category names: the circle keeps a good share of
// its plot, and the names are shortened to the room beside it rather than
// pushing the circle out.
void tst_ChartPie::longNamesKeepThePie()
{
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(bool, legend);
    ChartPieSeries *series = nullptr;
    switch (kind) {
    case 0: series = new ChartPieSeries2D; break;
    case 1: series = new ChartDoughnutSeries2D; break;
    case 2: series = new ChartPieSeries3D; break;
    default: series = new ChartDoughnutSeries3D; break;
    }
    // Declared before the chart, so it is destroyed after it and the bound series never outlives
    // its model.
    QStandardItemModel model(0, 2);
    const QStringList names = { QStringLiteral("Applications received this quarter"),
                                QStringLiteral("Invited to an interview"),
                                QStringLiteral("Passed the written examination"),
                                QStringLiteral("Offers made and accepted"),
                                QStringLiteral("Withdrawn by the applicant") };
    // Descending values, entered in the model as text such as "120"; the series has to read
    // numbers out of the strings.
    const double values[] = { 120, 60, 35, 20, 15 };
    for (int i = 0; i < names.size(); ++i)
        model.appendRow({ new QStandardItem(QString::number(values[i])), new QStandardItem(names.at(i)) });
    series->setModel(&model);
    std::unique_ptr<Chart> chart(makeChart(series, size));
    chart->legend()->setVisible(legend);
    ChartPieViewItem *view = build(chart.get());
    ChartPieSeriesItem *item = seriesItem(view);
    QVERIFY(item);
    // Confirms the binding first, so a later failure is about layout and not about missing points.
    QCOMPARE(series->count(), 5);
    const QRect plot = view->rect();
    const double side = qMin(plot.width(), plot.height());
    const QRectF pie = item->pieRect();
    // Its least share of the smaller side, less the room the exploded
    // slices take.
    QVERIFY2(pie.width() >= side * ChartPieSeriesItem::LeastPieShare - 2.0 * series->explodeRelativeSizePercent() - 1,
             qPrintable(QStringLiteral("pie %1 px in a plot of %2 x %3").arg(pie.width()).arg(plot.width()).arg(plot.height())));
    QVERIFY(plot.contains(pie.center().toPoint()));
    // The names are there, shortened where the room asks it.
    const QList<ChartSliceLabelItem *> labels = labelItems(view);
    // A label that gives way keeps its item with an empty text, so the count stays at five and
    // index i still belongs to name i.
    QCOMPARE(labels.size(), 5);
    for (int i = 0; i < labels.size(); ++i) {
        const QString shown = labels.at(i)->shownText();
        // Only beside a legend, which names every slice, may a label give
        // way altogether.
        if (shown.isEmpty()) {
            QVERIFY2(legend, qPrintable(names.at(i)));
            // A label without text must not keep a box either, or it would go on taking up room.
            QVERIFY(labels.at(i)->flatBox().isNull());
            continue;
        }
        // Strips a trailing ellipsis, so that a shortened text can be compared as the beginning of
        // the full name: "Invited to…" becomes "Invited to".
        const QString start = shown.endsWith(QChar(0x2026)) ? shown.chopped(1) : shown;
        // Accepts three forms: a full name, a beginning of this slice's own name, or the ellipsis
        // alone where not one letter fits.
        QVERIFY2(names.contains(labels.at(i)->shownText()) || names.at(i).startsWith(start) || shown == QString(QChar(0x2026)),
                 qPrintable(shown));
    }
    // And the 2D labels stay inside the chart.
    if (kind < 2) {
        // Kinds 0 and 1 are the flat pie and the flat doughnut. Empty labels are skipped because
        // they have no box to place.
        for (ChartSliceLabelItem *label : labels) {
            if (label->shownText().isEmpty())
                continue;
            const QRectF box = label->flatBox();
            // The allowed area is the chart grown by one pixel on every side: for 320 by 240 it
            // runs from -1 to 321 across and from -1 to 241 down, which absorbs rounding of text
            // positions.
            QVERIFY2(QRectF(QPointF(-1, -1), QSizeF(size) + QSizeF(2, 2)).contains(box),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(label->shownText()).arg(box.x()).arg(box.y())
                                    .arg(box.width()).arg(box.height())));
        }
    }
}

// The values 1 and 3 make the first slice a quarter, running from 12 to 3 o'clock until the series
// is turned.
void tst_ChartPie::rotationAndStart()
{
    auto *series = new ChartPieSeries2D;
    series->label()->setVisible(false);
    series->add(1);
    series->add(3);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    const ChartPieSegment *first = item->sliceItems().at(0)->segment();
    // 12 o'clock, clockwise from 3 o'clock on screen.
    QVERIFY(std::fabs(first->startAngle + M_PI / 2) < 1e-9);
    // One of four parts: 2π / 4 = π/2.
    QVERIFY(std::fabs(first->sweep - M_PI / 2) < 1e-9);

    // The rotation turns the start anticlockwise: -π/2 less a quarter turn is -π, which is 9
    // o'clock.
    series->setRotation(90);
    item = seriesItem(build(chart.get()));
    // -π and π are the same direction, so the sign is dropped before comparing.
    QVERIFY(std::fabs(std::fabs(item->sliceItems().at(0)->segment()->startAngle) - M_PI) < 1e-9);
}

// Asks the series item which slice lies under a pixel, for points in a slice, on the centre,
// outside the rim, in a doughnut's hole and in a pie that has no shares.
void tst_ChartPie::hitTest()
{
    auto *ring = new ChartDoughnutSeries2D;
    ring->setHolePercent(50);
    ring->label()->setVisible(false);
    auto *series = new ChartPieSeries2D;
    series->label()->setVisible(false);
    series->add(1);
    series->add(1);
    auto *chart = new Chart;
    std::unique_ptr<Chart> owner(chart);
    chart->resize(400, 300);
    chart->legend()->setVisible(false);
    // A second series before it in the chart's list proves the reported index.
    auto *view = new ChartPieView2D;
    chart->appendView(view);
    auto *other = new ChartPieSeries2D;
    other->add(1);
    other->label()->setVisible(false);
    view->appendSeries(other);
    chart->appendSeries(series);
    build(chart);
    ChartPieSeriesItem *item = nullptr;
    // The chart holds two pie series, so taking the first series item might give the wrong one;
    // the item is found by the series it shows.
    for (auto *candidate : ChartPrivate::get(chart)->rootItem->findChildren<ChartPieSeriesItem *>()) {
        if (candidate->series() == series)
            item = candidate;
    }
    QVERIFY(item);
    const QPointF c = item->pieRect().center();
    const double r = item->pieRect().width() / 2;
    // The hit reports the place of the series in the chart's list, not in its view. With the other
    // series added first this must be 1, which an index left at its default of 0 would not match.
    const int seriesIndex = int(chart->series().indexOf(series));
    QCOMPARE(seriesIndex, 1);

    ChartHitInfo hit;
    // Two equal slices start at 12 o'clock and run clockwise, so half a radius to the right lies
    // in point 0, and the same distance to the left lies in point 1.
    QVERIFY(item->hitTest(QPoint(int(c.x() + r / 2), int(c.y())), &hit, ChartHitInfo::HitDataPoint));
    QCOMPARE(hit.hitInfo(), ChartHitInfo::HitDataPoint);
    QCOMPARE(int(hit.index()), seriesIndex);
    QCOMPARE(hit.pointIndex(), 0u);
    QVERIFY(item->hitTest(QPoint(int(c.x() - r / 2), int(c.y())), &hit, ChartHitInfo::HitDataPoint));
    QCOMPARE(hit.pointIndex(), 1u);
    // The exact centre belongs to no slice.
    if (c == QPointF(c.toPoint()))
        QVERIFY(!item->hitTest(c.toPoint(), &hit, ChartHitInfo::HitDataPoint));
    // The pixel test above only runs if the centre falls on whole coordinates, so the sector
    // function is also asked about the exact centre directly.
    QVERIFY(!isPointInSector(QRectF(c - QPointF(r, r), QSizeF(2 * r, 2 * r)), -M_PI / 2,
                             M_PI / 2, c, 0.0));
    // Three pixels beyond the rim is enough to stay outside after the cut to whole pixels.
    QVERIFY(!item->hitTest(QPoint(int(c.x() + r + 3), int(c.y())), &hit,
                           ChartHitInfo::HitDataPoint));
    // The same pixel hit a slice before, but the caller asks for the view here, and a slice must
    // not answer for it.
    QVERIFY(!item->hitTest(QPoint(int(c.x() + r / 2), int(c.y())), &hit, ChartHitInfo::HitView));

    // The hole of a doughnut is not a hit; the ring is.
    ring->add(1);
    ring->add(1);
    std::unique_ptr<Chart> ringChart(makeChart(ring));
    item = seriesItem(build(ringChart.get()));
    const QPointF rc = item->pieRect().center();
    const double rr = item->pieRect().width() / 2;
    // The hole of 50 percent reaches half the radius, so a quarter lies in the hole and 0.8 lies
    // on the ring.
    QVERIFY(!item->hitTest(QPoint(int(rc.x() + rr / 4), int(rc.y())), &hit,
                           ChartHitInfo::HitDataPoint));
    QVERIFY(item->hitTest(QPoint(int(rc.x() + rr * 0.8), int(rc.y())), &hit,
                          ChartHitInfo::HitDataPoint));

    // Slices of no share are never hit, and an all-zero pie hits nothing.
    auto *zero = new ChartPieSeries2D;
    zero->label()->setVisible(false);
    zero->add(0);
    zero->add(0);
    std::unique_ptr<Chart> zeroChart(makeChart(zero));
    item = seriesItem(build(zeroChart.get()));
    const QPointF zc = item->pieRect().center();
    // Twenty pixels beside the centre, to stay clear of the rule that the centre itself belongs to
    // no slice.
    QVERIFY(!item->hitTest(QPoint(int(zc.x() + 20), int(zc.y())), &hit, ChartHitInfo::HitDataPoint));
}

// Checks that a slice marked as special moves out by the explode distance, but by no more than the
// radius, and that a huge distance leaves a usable rectangle.
void tst_ChartPie::explodeIsBounded()
{
    auto *series = new ChartPieSeries2D;
    series->label()->setVisible(false);
    series->add(1, true);
    series->add(1);
    std::unique_ptr<Chart> chart(makeChart(series, QSize(800, 700)));

    // 145 moves the slice by exactly the radius at its middle.
    series->setExplodeRelativeSizePercent(145);
    ChartPieViewItem *view = build(chart.get());
    ChartPieSeriesItem *item = seriesItem(view);
    QVERIFY(item->pieRect().width() > 0);
    const ChartPieSegment *s = item->sliceItems().at(0)->segment();
    // The distance comes off the square on both sides and also moves the slice. A square of 580
    // less 2 * 145 leaves 290, so the radius is 145, equal to the move.
    const double radius = item->pieRect().width() / 2;
    // The segment's ellipse is placed relative to the pie's centre, so the length of its centre is
    // the distance moved. The slice that is not special stays at the origin.
    QCOMPARE(QLineF(QPointF(), s->ellipse.center()).length(), radius);
    QCOMPARE(item->sliceItems().at(1)->segment()->ellipse.center(), QPointF());

    // Far beyond the radius: the inset and the move stop at the radius.
    series->setExplodeRelativeSizePercent(100000);
    view = build(chart.get());
    item = seriesItem(view);
    // An inset taken at face value would be far larger than the view and give a negative size.
    QVERIFY(item->pieRect().width() >= 0);
    QVERIFY(item->pieRect().height() >= 0);
    const QRect r = view->rect();
    QVERIFY(QRectF(r).contains(item->pieRect().center()));
    s = item->sliceItems().at(0)->segment();
    QVERIFY(QLineF(QPointF(), s->ellipse.center()).length() <= item->pieRect().width() / 2 + 1e-9);

    // The same bound is checked for the 3D kind, where the move has to be read from the key
    // points.
    auto *solid = new ChartPieSeries3D;
    solid->add(1, true);
    solid->add(1);
    solid->setExplodeRelativeSizePercent(100000);
    solid->label()->setVisible(false);
    std::unique_ptr<Chart> chart3(makeChart(solid));
    item = seriesItem(build(chart3.get()));
    for (ChartPieSeriesSliceItem *slice : item->sliceItems()) {
        auto *s3 = qobject_cast<ChartPie3DSeriesSliceItem *>(slice);
        const QPointF c = s3->keyPoint(ChartPie3DSeriesSliceItem::Center);
        const QPointF all = s3->keyPoint(ChartPie3DSeriesSliceItem::OverallCenter);
        QVERIFY(std::isfinite(c.x()) && std::isfinite(c.y()));
        // The distance between the slice's own centre and the centre of the whole pie is the move.
        // Here it must be finite and within half the pie's width for moved and unmoved slices
        // alike.
        QVERIFY(QLineF(c, all).length() <= item->pieRect().width() / 2 + 1e-9);
    }
}

// Gives the expected proportions relative to the horizontal radius: the vertical radius is the
// sine of the aspect angle, and the depth is height / 500 times its cosine.
void tst_ChartPie::threeDGeometry_data()
{
    QTest::addColumn<int>("aspect");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("ryRatio");
    QTest::addColumn<double>("depthRatio");
    QTest::newRow("45") << 45 << 100 << std::sqrt(0.5) << 0.2 * std::sqrt(0.5);
    // Seen from straight above, the ellipse is a circle and the side wall vanishes, since the sine
    // of 90 degrees is 1 and the cosine 0.
    QTest::newRow("top view") << 90 << 100 << 1.0 << 0.0;
    QTest::newRow("flat") << 45 << 0 << std::sqrt(0.5) << 0.0;
    // 200 / 500 is 0.4, and sin 30° is 0.5.
    QTest::newRow("thick") << 30 << 200 << 0.5 << 0.4 * std::cos(M_PI / 6);
}

// Recomputes the solid from the pie's rectangle and compares it with the key points that the slice
// keeps for painting and labels.
void tst_ChartPie::threeDGeometry()
{
    QFETCH(int, aspect);
    QFETCH(int, height);
    QFETCH(double, ryRatio);
    QFETCH(double, depthRatio);
    auto *series = new ChartPieSeries3D;
    series->label()->setVisible(false);
    series->setAspectAngle(aspect);
    series->setHeightPercent(height);
    series->add(1);
    series->add(3);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(0));
    QVERIFY(slice && slice->hasKeyPoints());
    const QPointF radii = slice->keyPoint(ChartPie3DSeriesSliceItem::Radii);
    // The depth is a single number, carried in the x of its key point.
    const double depth = slice->keyPoint(ChartPie3DSeriesSliceItem::Depth).x();
    const double a = aspect * M_PI / 180;
    const double h = height / 500.0;
    const QRectF pie = item->pieRect();
    // The solid needs twice the vertical radius plus the depth in height, and that has to fit as
    // well as the width. A rectangle of 200 by 200 at 45 degrees and height 100 gives the smaller
    // of 100 and 200 / 1.556 = 128.6, so the radius is 100, with a vertical radius of 70.7 and a
    // depth of 14.1.
    const double rx = qMin(pie.width() / 2, pie.height() / (2 * std::sin(a) + h * std::cos(a)));
    QVERIFY(std::fabs(radii.x() - rx) < 1e-9);
    QVERIFY(std::fabs(radii.y() - ryRatio * rx) < 1e-6);
    QVERIFY(std::fabs(depth - depthRatio * rx) < 1e-6);
    // The top face is raised by half the depth.
    const QPointF c = slice->keyPoint(ChartPie3DSeriesSliceItem::OverallCenter);
    QVERIFY(std::fabs(c.y() - (pie.center().y() - depth / 2)) < 1e-9);
    // Start at 12 o'clock, a quarter turn for a quarter of the values.
    const QPointF angles = slice->keyPoint(ChartPie3DSeriesSliceItem::Angles);
    QVERIFY(std::fabs(angles.x()) < 1e-12);
    QVERIFY(std::fabs(angles.y() - M_PI / 2) < 1e-12);
    // At 12 o'clock the start point lies straight above the centre of the top face, by the
    // vertical radius.
    QVERIFY(std::fabs(slice->keyPoint(ChartPie3DSeriesSliceItem::StartPoint).y()
                      - (c.y() - radii.y())) < 1e-9);
}

// Two values at the top of the double range overflow when simply added; the percentages must still
// come out as 50, 50 and next to 0.
void tst_ChartPie::threeDHugeValues()
{
    const double big = std::numeric_limits<double>::max();
    auto *series = new ChartDoughnutSeries3D;
    series->label()->setVisible(false);
    series->add(big);
    series->add(big);
    series->add(1);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    QVERIFY(item);
    const QList<double> expected{ 50, 50, 0 };
    for (int i = 0; i < 3; ++i) {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(i));
        QVERIFY(slice);
        QCOMPARE(slice->percentage() + 1.0, expected[i] + 1.0);
        // The slice of value 1 has a share too small to see, yet it still gets key points, unlike
        // the value of -2 in threeDPercentagesKeepPoints.
        QVERIFY(slice->hasKeyPoints());
        // Goes through the seven key points by index, so an infinity in any one of them is
        // reported by its number.
        for (int k = 0; k < 7; ++k) {
            const QPointF p = slice->keyPoint(k);
            QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()), qPrintable(QString::number(k)));
        }
    }
}

// Checks that working out percentages for the 3D solid stays out of the application's data.
void tst_ChartPie::threeDPercentagesKeepPoints()
{
    auto *series = new ChartPieSeries3D;
    series->label()->setVisible(false);
    ChartDataPoint *a = series->add(1);
    ChartDataPoint *b = series->add(1);
    ChartDataPoint *c = series->add(2);
    ChartDataPoint *d = series->add(-2);
    // The value a new point starts with, taken before any layout. A layout that stored its
    // percentages in the points would change it.
    const double before = a->valueY1();
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    // The negative value adds nothing to the total: 1 + 1 + 2 = 4, which gives 25, 25, 50 and 0.
    const QList<double> expected{ 25, 25, 50, 0 };
    for (int i = 0; i < 4; ++i) {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(i));
        QCOMPARE(slice->percentage() + 1.0, expected[i] + 1.0);
    }
    QVERIFY(!qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(3))->hasKeyPoints());
    // The application's points keep their values.
    QCOMPARE(a->valueY1(), before);
    QCOMPARE(b->valueY1(), before);
    QCOMPARE(c->valueY1(), before);
    QCOMPARE(d->valueY(), -2.0);
    QCOMPARE(c->valueY(), 2.0);

    // All zero: no percentages, nothing divided by zero.
    series->clear();
    series->add(0);
    series->add(0);
    // Built again so that the slices belong to the two zeros. The absence of key points is what
    // tells that no solid was worked out for them.
    item = seriesItem(build(chart.get()));
    for (ChartPieSeriesSliceItem *slice : item->sliceItems())
        QVERIFY(!qobject_cast<ChartPie3DSeriesSliceItem *>(slice)->hasKeyPoints());
}

// Covers a lone slice that closes on itself, and then the order in which two slices are painted
// over each other.
void tst_ChartPie::threeDFullTurnAndDepthOrder()
{
    auto *series = new ChartPieSeries3D;
    series->label()->setVisible(false);
    series->add(5);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(0));
    QCOMPARE(slice->percentage(), 100.0);
    const QPointF angles = slice->keyPoint(ChartPie3DSeriesSliceItem::Angles);
    // The end angle has to stay a full turn beyond the start. Reduced to one turn it would equal
    // the start, and the slice would vanish.
    QVERIFY(std::fabs(angles.y() - angles.x() - 2 * M_PI) < 1e-12);
    QCOMPARE(slice->keyPoint(ChartPie3DSeriesSliceItem::StartPoint),
             slice->keyPoint(ChartPie3DSeriesSliceItem::EndPoint));
    // A full turn: the flat segment too.
    QVERIFY(std::fabs(slice->segment()->sweep - 2 * M_PI) < 1e-9);

    // 70 and 30 exploded: the big slice stays beneath the small one, so the
    // pixel where both walls meet in front shows the small slice's colour.
    series->clear();
    // Pure red and blue let a single pixel tell which slice was painted last, even after shading
    // changes the brightness.
    series->add(70, false, QString(), QColor(Qt::red));
    series->add(30, false, QString(), QColor(Qt::blue));
    series->setExplodeRelativeSizePercent(10);
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The items are read after this call and without another build, so their geometry is that of
    // the picture just drawn.
    chart->render(&image);
    item = seriesItem(qobject_cast<ChartPieViewItem *>(
            ChartPrivate::get(chart.get())->rootItem->viewsItem()->childItem(0)));
    auto *big = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(0));
    auto *small = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(1));
    QCOMPARE(big->percentage(), 70.0);
    QCOMPARE(small->percentage(), 30.0);
    const QPointF mid = small->outerMidPoint();
    // A spot one tenth of the way from the middle of the small slice's rim towards key point 4,
    // which keeps the sample off the outline.
    const QColor inside = image.pixelColor(QPoint(int(mid.x() * 0.9 + small->keyPoint(4).x() * 0.1),
                                                  int(mid.y() * 0.9 + small->keyPoint(4).y() * 0.1)));
    QVERIFY2(inside.blue() > inside.red(), qPrintable(inside.name()));
}

// Compares whole pictures to learn whether the radial faces show, first with no slice moved out
// and then with one.
void tst_ChartPie::threeDInnerRadialFaces()
{
    auto *series = new ChartDoughnutSeries3D;
    series->label()->setVisible(false);
    series->setExplodeRelativeSizePercent(10);
    for (double v : { 3.0, 1.0, 2.0, 4.0, 0.0, 2.0 })
        series->add(v);
    std::unique_ptr<Chart> chart(makeChart(series, QSize(500, 400)));
    // Draws onto a fresh white image each time, so nothing of an earlier picture can take part in
    // a comparison.
    auto render = [&] {
        QImage image(chart->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart->render(&image);
        return image;
    };
    // No slice moves out: the radial faces lie inside the solid, and the
    // picture is the one of the doughnut that is not exploded.
    const QImage inPlace = render();
    series->setExplodeRelativeSizePercent(0);
    QCOMPARE(render(), inPlace);

    series->setExplodeRelativeSizePercent(10);
    series->clear();
    const QList<bool> special{ false, false, true, false, false, false };
    // The same values as before; only the mark on the third slice differs, so a change in the
    // picture comes from that.
    const QList<double> values{ 3.0, 1.0, 2.0, 4.0, 0.0, 2.0 };
    for (int i = 0; i < values.size(); ++i)
        series->add(values.at(i), special.at(i));
    ChartPieSeriesItem *item = seriesItem(build(chart.get()));
    const QList<ChartPieSeriesSliceItem *> slices = item->sliceItems();
    const auto hidden = ChartPieSeriesItem::innerRadialFaces(slices);
    auto facesOf = [&](int i) {
        // A slice that the map does not hold gives 0 here, the same as a slice held with no faces.
        return hidden.value(qobject_cast<ChartPie3DSeriesSliceItem *>(slices.at(i)));
    };
    const uint both = ChartPainter::Pie3DSideStart | ChartPainter::Pie3DSideEnd;
    // The moved slice shows both faces, its neighbours the face towards it;
    // the empty slice takes no place between its neighbours.
    QCOMPARE(facesOf(2), 0u);
    QCOMPARE(facesOf(1), uint(ChartPainter::Pie3DSideEnd));
    QCOMPARE(facesOf(3), uint(ChartPainter::Pie3DSideStart));
    QCOMPARE(facesOf(0), both);
    // Slice 4 has a value of 0, so the neighbours of slice 5 are 3 and 0. Neither of them moves,
    // and both faces of slice 5 lie inside the solid.
    QCOMPARE(facesOf(5), both);
    QCOMPARE(facesOf(4), 0u);
    // The gap the moved slice leaves shows its faces: the picture differs.
    QVERIFY(render() != inPlace);
}

// The two ends of the int range, where adding even a small margin in int arithmetic would
// overflow.
void tst_ChartPie::extremeLabelLines_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("smallest int") << INT_MIN;
    QTest::newRow("largest int") << INT_MAX;
}

// Any line length the label takes lays out and paints outside labels
// without an int overflow.
void tst_ChartPie::extremeLabelLines()
{
    QFETCH(int, length);
    auto *series = new ChartPieSeries2D;
    for (int i = 0; i < 4; ++i)
        series->add(1, false, QStringLiteral("L%1").arg(i));
    series->label()->setLineLength(length);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieViewItem *view = build(chart.get());
    QVERIFY(view);
    // Four equal slices with names, so that labels go to different sides of the pie and the length
    // enters both coordinates.
    const QList<ChartSliceLabelItem *> labels = labelItems(view);
    QCOMPARE(labels.size(), 4);
    for (ChartSliceLabelItem *label : labels) {
        const QRectF box = label->flatBox();
        // The position may be far off the chart; it only has to be a finite number.
        QVERIFY(std::isfinite(box.x()) && std::isfinite(box.y()));
    }
}

// Crosses 3 kinds, 3 label positions and 2 ways of giving an empty value into 18 rows.
void tst_ChartPie::emptySliceHasNoLabel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("bound");
    const QList<std::pair<const char *, int>> positions = {
        { "outside", ChartPieSeriesLabel::PieLabelOutside },
        { "inside", ChartPieSeriesLabel::PieLabelInside },
        { "radial", ChartPieSeriesLabel::PieLabelRadial },
    };
    for (const char *kind : { "pie", "doughnut", "3D pie" }) {
        for (const auto &position : positions) {
            for (const bool bound : { false, true })
                QTest::addRow("%s, %s, %s", kind, position.first, bound ? "NULL cell" : "NaN given in code")
                    << QString::fromLatin1(kind) << position.second << bound;
        }
    }
}

void tst_ChartPie::emptySliceHasNoLabel()
{
    // An empty value between two slices draws no slice; its label, named
    // or not, would point between its neighbours.
    QFETCH(QString, kind);
    QFETCH(int, position);
    QFETCH(bool, bound);
    ChartPieSeries2D *series = nullptr;
    if (kind == QLatin1String("pie"))
        series = new ChartPieSeries2D;
    else if (kind == QLatin1String("doughnut"))
        series = new ChartDoughnutSeries2D;
    else
        series = new ChartPieSeries3D;
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelPosition(position));
    // The empty value stands second, between two real slices, so a label wrongly made for it would
    // have a place to point at.
    const QList<QVariant> values = { 2.0, QVariant(), 3.0, 4.0 };
    QStandardItemModel model;
    for (int i = 0; i < values.size(); ++i) {
        if (bound) {
            auto *value = new QStandardItem;
            value->setData(values.at(i), Qt::DisplayRole);
            model.appendRow({ value, new QStandardItem(QStringLiteral("Region %1").arg(i)) });
        } else {
            // Code cannot hand over an empty cell, so NaN stands for it; a bound model gets the
            // invalid QVariant itself.
            series->add(values.at(i).isValid() ? values.at(i).toDouble() : std::numeric_limits<double>::quiet_NaN(),
                        false, QStringLiteral("Region %1").arg(i));
        }
    }
    if (bound)
        series->setModel(&model);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieViewItem *view = build(chart.get());
    QVERIFY(view);
    const QList<ChartSliceLabelItem *> labels = labelItems(view);
    // The empty slice keeps its label item, so index 1 still stands for it in the loop below.
    QCOMPARE(labels.size(), 4);
    // Both ways have to arrive at the same state: an empty cell reads as NaN and not as 0.
    QVERIFY(std::isnan(series->at(1)->valueY()));
    for (int i = 0; i < labels.size(); ++i) {
        const bool drawn = i != 1;
        QCOMPARE(labels[i]->shownText().isEmpty(), !drawn);
        // A radial 3D label is drawn turned, without a box of its own.
        if (kind == QLatin1String("3D pie")) {
            // A slice that is not drawn has no rectangle in any position; a drawn radial label is
            // left out of the check.
            if (!drawn || position != ChartPieSeriesLabel::PieLabelRadial)
                QCOMPARE(labels[i]->labelRect().isNull(), !drawn);
        } else
            QCOMPARE(labels[i]->flatBox().isNull(), !drawn);
    }
}

// Places four outside labels at the quarters of the clock, where each expected box follows from
// the centre, the radius and the line length alone.
void tst_ChartPie::flatLabels()
{
    auto *series = new ChartPieSeries2D;
    series->setExplodeRelativeSizePercent(0);
    // Slices centred at 3, 6, 9 and 12 o'clock.
    series->setRotation(-45);
    // The start at -90 degrees less the rotation of -45 is -45. Slices of 90 degrees then have
    // their middles at 0, 90, 180 and 270 degrees, clockwise on screen.
    for (int i = 0; i < 4; ++i)
        series->add(1, false, QStringLiteral("L%1").arg(i));
    series->label()->setLineLength(15);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieViewItem *view = build(chart.get());
    ChartPieSeriesItem *item = seriesItem(view);
    const QList<ChartSliceLabelItem *> labels = labelItems(view);
    QCOMPARE(labels.size(), 4);
    const QPointF c = item->pieRect().center();
    // With the explode distance at 0 this is the true rim, so a line of 15 ends at r + 15 from the
    // centre.
    const double r = item->pieRect().width() / 2;
    // 3 o'clock: right of the line end, centred vertically.
    QVERIFY(QLineF(labels[0]->anchor(), c + QPointF(r, 0)).length() < 1e-6);
    QRectF box = labels[0]->flatBox();
    QVERIFY(std::fabs(box.left() - (c.x() + r + 15)) < 1e-6);
    // Half a pixel is allowed because a text of odd height cannot be centred on whole pixels.
    QVERIFY(std::fabs(box.center().y() - c.y()) <= 0.5 + 1e-6);
    // 6 o'clock: below, centred horizontally.
    box = labels[1]->flatBox();
    QVERIFY(std::fabs(box.top() - (c.y() + r + 15)) < 1e-6);
    QVERIFY(std::fabs(box.center().x() - c.x()) <= 0.5 + 1e-6);
    // 9 o'clock: left of the line end.
    box = labels[2]->flatBox();
    QVERIFY(std::fabs(box.right() - (c.x() - r - 15)) < 1e-6);
    // 12 o'clock: centred above.
    box = labels[3]->flatBox();
    QVERIFY(std::fabs(box.bottom() - (c.y() - r - 15)) < 1e-6);
    QVERIFY(std::fabs(box.center().x() - c.x()) <= 0.5 + 1e-6);
    // Neither overlaps the pie's square nor another label.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!labels[i]->flatBox().intersects(item->pieRect()));
        // Starts at i + 1, so each pair is compared once and no label with itself.
        for (int j = i + 1; j < 4; ++j)
            QVERIFY(!labels[i]->flatBox().intersects(labels[j]->flatBox()));
    }

    // A single slice with an inside label sits on the centre, unrotated.
    series->clear();
    series->add(1, false, QStringLiteral("all"));
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelRadial);
    view = build(chart.get());
    item = seriesItem(view);
    ChartSliceLabelItem *label = labelItems(view).at(0);
    // A full turn has no middle direction to push the text along, so both inside positions fall
    // back to the centre.
    QCOMPARE(label->anchor(), item->pieRect().center());
    QCOMPARE(label->angle(), 0.0);
    QCOMPARE(label->flatBox().center(), item->pieRect().center());
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelInside);
    view = build(chart.get());
    QCOMPARE(labelItems(view).at(0)->flatBox().center(), seriesItem(view)->pieRect().center());
}

// Pairs the middle direction of a slice, clockwise from 3 o'clock, with the rotation of its text
// in degrees.
void tst_ChartPie::radialRotation_data()
{
    QTest::addColumn<double>("middle");
    QTest::addColumn<double>("rotation");
    // The plain direction would be 180 degrees, which is upside down; another half turn makes it
    // 360, upright again.
    QTest::newRow("9 o'clock") << M_PI << 360.0;
    QTest::newRow("12 o'clock") << -M_PI / 2 << -90.0;
    QTest::newRow("3 o'clock") << 0.0 << 0.0;
    QTest::newRow("6 o'clock") << M_PI / 2 << 90.0;
}

void tst_ChartPie::radialRotation()
{
    QFETCH(double, middle);
    QFETCH(double, rotation);
    // The label's angle is the slice's middle direction, negated.
    const double r = ChartSliceLabelItem::radialRotation(-middle);
    QCOMPARE(r, rotation);
    // Never upside down: the text's direction points into the right half.
    QVERIFY(std::cos(r * M_PI / 180) >= -1e-9);
}

// Checks that inside labels of a doughnut are centred on the ring and not on the full radius.
void tst_ChartPie::doughnutInsideLabels()
{
    auto *series = new ChartDoughnutSeries2D;
    series->setHolePercent(50);
    series->setExplodeRelativeSizePercent(0);
    series->setRotation(-45);
    for (int i = 0; i < 4; ++i)
        series->add(1, false, QStringLiteral("D%1").arg(i));
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelInside);
    std::unique_ptr<Chart> chart(makeChart(series));
    ChartPieViewItem *view = build(chart.get());
    ChartPieSeriesItem *item = seriesItem(view);
    const QPointF c = item->pieRect().center();
    const double r = item->pieRect().width() / 2;
    const QList<ChartSliceLabelItem *> labels = labelItems(view);
    // The hole ends at 0.5 of the radius and the rim is at 1, so the middle of the ring is 0.75.
    // The rotation of -45 puts the first two slices at 3 and 6 o'clock, as in flatLabels.
    QVERIFY(QLineF(labels[0]->anchor(), c + QPointF(0.75 * r, 0)).length() < 1e-6);
    QVERIFY(QLineF(labels[1]->anchor(), c + QPointF(0, 0.75 * r)).length() < 1e-6);
}

// Four equal slices put one label in each corner, which covers the four ways a label box can hang
// on the end of its line.
void tst_ChartPie::threeDLabels()
{
    auto *series = new ChartPieSeries3D;
    series->setExplodeRelativeSizePercent(0);
    series->add(1, false, QStringLiteral("upper right"));
    series->add(1, false, QStringLiteral("lower right"));
    series->add(1, false, QStringLiteral("lower left"));
    series->add(1, false, QStringLiteral("upper left"));
    std::unique_ptr<Chart> chart(makeChart(series, QSize(600, 400)));
    ChartPieViewItem *view = build(chart.get());
    ChartPieSeriesItem *item = seriesItem(view);
    const QList<ChartSliceLabelItem *> labels = labelItems(view);
    QCOMPARE(labels.size(), 4);
    for (int i = 0; i < 4; ++i) {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(i));
        const QPointF a = slice->outerMidPoint();
        // The mean of the start and end angle, counted from 12 o'clock. For the first slice this
        // is (0 + π/2) / 2 = π/4.
        const double mid = (slice->keyPoint(2).x() + slice->keyPoint(2).y()) / 2;
        // Angles from 12 o'clock use the sine for x and the negative cosine for y. At π/4 the line
        // ends 14.1 to the right of the rim point and 12.7 above it.
        const QPointF e(a.x() + 20 * std::sin(mid), a.y() - 18 * std::cos(mid));
        const double depth = slice->keyPoint(ChartPie3DSeriesSliceItem::Depth).x();
        const QRectF r = labels[i]->labelRect();
        QVERIFY(!r.isNull());
        // The corner of the box nearest to the pie sits on the line's end. In the lower half the
        // box also moves down by the depth, past the side wall that hangs below the rim.
        switch (i) {
        case 0: QCOMPARE(r.bottomLeft(), e); break;
        case 1: QCOMPARE(r.topLeft(), e + QPointF(0, depth)); break;
        case 2: QCOMPARE(r.topRight(), e + QPointF(0, depth)); break;
        case 3: QCOMPARE(r.bottomRight(), e); break;
        }
        // The connector runs along the bottom edge from the anchor's side.
        QCOMPARE(labels[i]->connectorAnchor(), a);
        QCOMPARE(labels[i]->connectorStart().y(), r.bottom());
        QCOMPARE(labels[i]->connectorEnd().y(), r.bottom());
        QVERIFY(!r.contains(item->sliceItems().at(i)->segment() ? a : QPointF()));
    }
    // Inside labels sit 20 and 18 pixels inward from the rim's middle point.
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelInside);
    view = build(chart.get());
    item = seriesItem(view);
    {
        auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(item->sliceItems().at(1));
        const QPointF a = slice->outerMidPoint();
        const double mid = (slice->keyPoint(2).x() + slice->keyPoint(2).y()) / 2;
        // The signs are the reverse of the outside case, so the box moves from the rim towards the
        // centre. The slice at index 1 has its middle at 135 degrees, which gives 14.1 to the left
        // and 12.7 up.
        const QPointF inward(a.x() - 20 * std::sin(mid), a.y() + 18 * std::cos(mid));
        QVERIFY(QLineF(labelItems(view).at(1)->labelRect().center(), inward).length() < 1e-9);
    }
    // Radial labels of a 3D pie draw nothing.
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelRadial);
    // White slices on a white image and red text, so a strongly red pixel in the scan below could
    // only come from a label.
    series->setColor(Qt::white);
    series->label()->setTextColor(Qt::red);
    chart->setTheme(Chart::Default);
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart->render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor px = image.pixelColor(x, y);
            QVERIFY(!(px.red() > 200 && px.green() < 60 && px.blue() < 60));
        }
}

// Column 0 supplies the values and column 1 the labels without further setup, and later changes in
// the model reach the points.
void tst_ChartPie::modelBinding()
{
    QStandardItemModel model(3, 2);
    for (int row = 0; row < 3; ++row) {
        model.setData(model.index(row, 0), (row + 1) * 10.0);
        model.setData(model.index(row, 1), QStringLiteral("R%1").arg(row));
    }
    // Not given to a chart, so the binding is shown to work without any layout. It is declared
    // after the model and therefore destroyed before it.
    ChartPieSeries2D series;
    series.setModel(&model);
    QCOMPARE(series.count(), 3);
    QCOMPARE(series.at(2)->valueY(), 30.0);
    QCOMPARE(series.at(1)->label(), QStringLiteral("R1"));
    QVERIFY(!series.at(0)->special());
    // One change per column: the value of row 1 and the name of row 2. Each has to land in the
    // matching point and field.
    model.setData(model.index(1, 0), 55.0);
    model.setData(model.index(2, 1), QStringLiteral("changed"));
    QCOMPARE(series.at(1)->valueY(), 55.0);
    QCOMPARE(series.at(2)->label(), QStringLiteral("changed"));
    // Removing the first row must take a point away and not merely leave it empty.
    model.removeRow(0);
    QCOMPARE(series.count(), 2);
}

void tst_ChartPie::insertedRowsKeepLabels_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("filled after binding") << "fill";
    QTest::newRow("row inserted") << "insert";
    QTest::newRow("cleared and refilled") << "refill";
    QTest::newRow("fetched on demand") << "fetch";
}

// Fills the model after it is bound, in four ways, and expects the same four named points each
// time.
void tst_ChartPie::insertedRowsKeepLabels()
{
    QFETCH(QString, how);
    const QStringList names{ "North", "South", "East", "West" };
    QStandardItemModel model;
    RegionModel fetched;
    auto *series = new ChartPieSeries2D;
    // Bound while no row is loaded, so the points have to come from the insertions that fetchMore
    // announces, two rows at a time.
    if (how == QLatin1String("fetch")) {
        for (int i = 0; i < names.size(); ++i)
            fetched.rows.append({ 10.0 + 5 * i, names.at(i) });
        series->setModel(&fetched);
        while (fetched.canFetchMore(QModelIndex()))
            fetched.fetchMore(QModelIndex());
    } else {
        // The columns exist before the binding although there are no rows yet, so the name column
        // is there when the first row arrives.
        model.setColumnCount(2);
        series->setModel(&model);
        if (how == QLatin1String("refill")) {
            // One row goes in and out again, so the series has to start over without keeping the
            // old name.
            appendRegion(model, 1, QStringLiteral("old"));
            model.removeRows(0, model.rowCount());
        }
        if (how == QLatin1String("insert")) {
            // Leaves out index 2 and appends 10, 15 and 25; the value of 20 then goes in at row 2.
            // The final order equals that of the plain fill.
            for (int i : { 0, 1, 3 })
                appendRegion(model, 10.0 + 5 * i, names.at(i));
            appendRegion(model, 20, names.at(2), 2);
        } else {
            for (int i = 0; i < names.size(); ++i)
                appendRegion(model, 10.0 + 5 * i, names.at(i));
        }
    }
    QCOMPARE(series->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(series->at(i)->label(), names.at(i));
        // The values climb by 5 from 10, so a point that is out of place shows up by value as well
        // as by name.
        QCOMPARE(series->at(i)->valueY(), 10.0 + 5 * i);
    }
    // The legend names the slices, as for points read at binding.
    std::unique_ptr<Chart> chart(makeChart(series));
    chart->legend()->setVisible(true);
    build(chart.get());
    ChartLegendItem *legend = ChartPrivate::get(chart.get())->rootItem->legendItem();
    QVERIFY(legend);
    QCOMPARE(legend->entries().size(), names.size());
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(legend->entries().at(i)->legendText(), names.at(i));
}

// Checks the texts that the legend takes from the points and the shape of a slice's marker.
void tst_ChartPie::legendEntries()
{
    auto *series = new ChartDoughnutSeries2D;
    series->setHolePercent(30);
    series->add(1, false, QStringLiteral("North"));
    ChartDataPoint *named = series->add(2, false, QStringLiteral("East"));
    named->setLegendText(QStringLiteral("Eastern region"));
    std::unique_ptr<Chart> chart(makeChart(series));
    chart->legend()->setVisible(true);
    build(chart.get());
    ChartLegendItem *legend = ChartPrivate::get(chart.get())->rootItem->legendItem();
    QVERIFY(legend);
    // One entry per slice, known by its legend text or else its label.
    QCOMPARE(legend->entries().size(), 2);
    QCOMPARE(legend->entries().at(0)->legendText(), QStringLiteral("North"));
    QCOMPARE(legend->entries().at(1)->legendText(), QStringLiteral("Eastern region"));
    // The marker of a doughnut slice is a ring: its centre stays unpainted.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // Draws the marker alone, enlarged to 40 by 40, so that its parts can be sampled by pixel.
        legend->entries().at(0)->paintLegendMarker(&p, QRect(0, 0, 40, 40));
    }
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
    // With a radius of at most 20, the hole of 30 percent ends within 6 of the centre. This pixel
    // lies 15 above the centre, so it falls on the ring.
    QVERIFY(image.pixelColor(20, 5) != QColor(Qt::white));
}

// Two equal halves, the first on the right, painted in known colours and sampled at three points
// of one horizontal line.
void tst_ChartPie::paintsSlices()
{
    auto *series = new ChartDoughnutSeries2D;
    series->setHolePercent(40);
    series->setExplodeRelativeSizePercent(0);
    series->label()->setVisible(false);
    series->add(1, false, QString(), QColor(Qt::red));
    series->add(1, false, QString(), QColor(Qt::blue));
    std::unique_ptr<Chart> chart(makeChart(series));
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart->render(&image);
    ChartPieSeriesItem *item = seriesItem(qobject_cast<ChartPieViewItem *>(
            ChartPrivate::get(chart.get())->rootItem->viewsItem()->childItem(0)));
    const QPointF c = item->pieRect().center();
    const double r = item->pieRect().width() / 2;
    // 0.7 is the middle between the hole's edge at 0.4 and the rim at 1, so the sample stays clear
    // of both outlines.
    const QColor right = image.pixelColor(QPoint(int(c.x() + 0.7 * r), int(c.y())));
    const QColor left = image.pixelColor(QPoint(int(c.x() - 0.7 * r), int(c.y())));
    const QColor hole = image.pixelColor(c.toPoint());
    // The limits leave room for shading: red has to dominate clearly, not be exactly pure.
    QVERIFY2(right.red() > 150 && right.blue() < 120, qPrintable(right.name()));
    QVERIFY2(left.blue() > 150 && left.red() < 120, qPrintable(left.name()));
    // Equal channels mean some grey or white, and so neither slice's colour; which background
    // shade it is does not matter.
    QVERIFY2(hole.red() == hole.blue() && hole.red() == hole.green(), qPrintable(hole.name()));
}

// Supplies main for the test class. Only the class declaration has to come before it, so test
// functions may still be defined further down.
QTEST_MAIN(tst_ChartPie)
void tst_ChartPie::doughnutHasAHoleByDefault_data()
{
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<bool>("bound");
    for (bool threeD : { false, true }) {
        for (bool bound : { false, true }) {
            QTest::addRow("%s, %s", threeD ? "3D" : "flat", bound ? "bound to a model" : "points in code")
                    << threeD << bound;
        }
    }
}

// A new doughnut, left as it comes, shows a hole where a pie of the same
// slices shows them, and its ring where the pie does.
void tst_ChartPie::doughnutHasAHoleByDefault()
{
    QFETCH(bool, threeD);
    QFETCH(bool, bound);
    QStandardItemModel model(0, 2);
    for (int i = 0; i < 4; ++i) {
        model.appendRow({ new QStandardItem(QString::number(10 + i)),
                          new QStandardItem(QStringLiteral("part %1").arg(i)) });
    }
    // Carries the results out of the lambda by value, since the chart and its items are destroyed
    // when the lambda returns.
    struct Shown
    {
        QImage image;
        QRectF pie;
    };
    // Treats both series in the same way, so any difference between the two pictures comes from
    // the kind of series. Labels are hidden because their text could cover the sampled pixels.
    auto show = [&](ChartPieSeries *series) {
        series->label()->setVisible(false);
        if (bound) {
            series->setModel(&model);
        } else {
            for (int i = 0; i < 4; ++i)
                series->add(10 + i);
        }
        std::unique_ptr<Chart> chart(makeChart(series, QSize(400, 400)));
        ChartPieSeriesItem *item = seriesItem(build(chart.get()));
        QImage image(chart->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart->render(&image);
        // A missing series item becomes an empty rectangle, which the check on ring.pie catches
        // before any pixel is read.
        return Shown{ image, item ? item->pieRect() : QRectF() };
    };
    ChartDoughnutSeries2D *doughnut = threeD ? new ChartDoughnutSeries3D : new ChartDoughnutSeries2D;
    QVERIFY(doughnut->holePercent() > 0);
    const Shown ring = show(doughnut);
    const Shown pie = show(threeD ? new ChartPieSeries3D : new ChartPieSeries2D);
    QVERIFY(!ring.pie.isEmpty());
    // Both have to fill the same rectangle, otherwise one pixel position would not mean the same
    // spot in the two pictures.
    QCOMPARE(ring.pie, pie.pie);
    // The top face's middle, and a spot on the ring between the hole and
    // the rim.
    const QRectF top = ring.pie;
    const QPoint middle = top.center().toPoint();
    // 0.4 of the height below the centre is 0.8 of the radius in a flat pie, which lies on the
    // ring for a hole of 50 percent.
    const QPoint onRing(qRound(top.center().x()), qRound(top.center().y() + 0.4 * top.height()));
    QVERIFY2(ring.image.pixelColor(middle) != pie.image.pixelColor(middle),
             qPrintable(QStringLiteral("the doughnut shows %1 in its middle, as the pie does")
                                .arg(ring.image.pixelColor(middle).name())));
    QCOMPARE(ring.image.pixelColor(onRing), pie.image.pixelColor(onRing));
}

// Crosses 4 kinds with 5 sets of values into 20 rows. The last column tells whether a full disc is
// expected, which is so for the sets of one point.
void tst_ChartPie::zeroValuesDrawNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<bool>("disc");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<std::tuple<const char *, QList<double>, bool>> rows = {
        { "two zeros", { 0.0, 0.0 }, false },
        { "five zeros", { 0.0, 0.0, 0.0, 0.0, 0.0 }, false },
        { "zeros and an empty value", { 0.0, nan, 0.0 }, false },
        { "one zero", { 0.0 }, true },
        { "one value", { 5.0 }, true },
    };
    for (const char *kind : { "pie", "doughnut", "3D pie", "3D doughnut" }) {
        for (const auto &[name, values, disc] : rows)
            QTest::addRow("%s, %s", kind, name) << QString::fromLatin1(kind) << values << disc;
    }
}

// Slices of nothing at all: no slice to draw and no label to name one,
// where a stray "0" would otherwise stand. A single point keeps its full
// disc whatever its value.
void tst_ChartPie::zeroValuesDrawNothing()
{
    QFETCH(QString, kind);
    QFETCH(QList<double>, values);
    QFETCH(bool, disc);
    // The return type is spelled out because the branches return different classes, and a lambda
    // cannot deduce a common base from them. Each call gives a new series.
    const auto make = [&kind]() -> ChartPieSeries * {
        if (kind == QLatin1String("pie"))
            return new ChartPieSeries2D;
        if (kind == QLatin1String("doughnut"))
            return new ChartDoughnutSeries2D;
        if (kind == QLatin1String("3D pie"))
            return new ChartPieSeries3D;
        return new ChartDoughnutSeries3D;
    };
    // The same kind without points: what "nothing" looks like.
    std::unique_ptr<Chart> empty(makeChart(make(), QSize(400, 400)));
    // The reference has the same kind and size as the chart under test, so even the background has
    // to agree pixel by pixel.
    const ChartShown nothing = shownBy(empty.get());

    ChartPieSeries *series = make();
    for (int i = 0; i < values.size(); ++i)
        series->add(values.at(i), false, QString(), QColor(Qt::red));
    std::unique_ptr<Chart> chart(makeChart(series, QSize(400, 400)));
    const ChartShown shown = shownBy(chart.get());
    if (!disc) {
        // On failure the texts are joined into the message, so a stray label can be read straight
        // from the log.
        QVERIFY2(shown.texts.isEmpty(), qPrintable(shown.texts.join(QStringLiteral(" | "))));
        QVERIFY(shown.image == nothing.image);
        return;
    }
    // Exactly one text, and the one the label itself forms for the point, which also rules out an
    // extra text from elsewhere in the chart.
    QCOMPARE(shown.texts, QStringList{ series->label()->pointLabel(series->at(0)) });
    // The whole disc: as a slice of 1 shows it, and plainly not nothing.
    ChartPieSeries *one = make();
    one->add(1.0, false, QString(), QColor(Qt::red));
    one->label()->setVisible(false);
    std::unique_ptr<Chart> reference(makeChart(one, QSize(400, 400)));
    // Both series hide their labels before the comparison, since the texts for 0 or 5 and for 1
    // would differ while the discs are the same.
    series->label()->setVisible(false);
    const ChartShown bare = shownBy(chart.get());
    QVERIFY(bare.image == shownBy(reference.get()).image);
    // Without this, the comparison above would also hold if both charts drew nothing.
    QVERIFY(bare.image != nothing.image);
    int red = 0;
    for (int y = 0; y < bare.image.height(); ++y) {
        for (int x = 0; x < bare.image.width(); ++x) {
            const QColor c = bare.image.pixelColor(x, y);
            // The condition adds 0 or 1 per pixel. The margin of 40 over green and blue counts
            // shaded red but not greys.
            red += c.red() > c.green() + 40 && c.red() > c.blue() + 40;
        }
    }
    // A disc, not its rim: a good part of the chart.
    QVERIFY2(red > bare.image.width() * bare.image.height() / 10, qPrintable(QString::number(red)));
}

#include "tst_chartpie.moc"
