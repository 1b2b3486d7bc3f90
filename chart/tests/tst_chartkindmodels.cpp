/*
 * Runs twelve kinds of 2D series against a standard item model and checks that the points, the
 * drawn items, the exported image and the axes follow the cells. Small helpers hide the
 * differences between the kinds: one creates a series bound to the model, others say which column
 * holds its value or its argument and how to read the value back from a point. The tests loop over
 * the kinds through data rows, fill the model with numbers that reveal their row and column,
 * change it, and compare. KindFixture supplies the chart, and render() comes before each look at
 * items or pixels.
 */
#include "chartareaseries2d.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartkindfixture.h"
#include "chartlineseries2d.h"
#include "chartopenhighlowcloseseries.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

namespace {

// The order matters: the name tables in the data functions are indexed by these values, and their
// loops run from Line to Candle. A new kind needs a name in both tables and a case in create(),
// and it must not come after Candle unless the loops change too.
enum Kind {
    Line, Spline, StepLine, Area, SplineArea, StackedArea, StackedSplineArea, Bubble, Bar, StackedBar,
    Ohlc, Candle
};

// How the argument cells are given: numbers, dates, dates as texts (as
// SQLite hands them out), or category texts.
enum Scale { Numbers, Dates, DateTexts, Categories };

// Returns a new series already bound to the model. The tests hand it straight to the chart with
// appendSeries().
ChartSeries2D *create(Kind kind, QAbstractItemModel *model)
{
    // A generic lambda, because each case passes a different class: the model is set on the
    // concrete type, then the pointer is converted to the common base.
    auto bind = [model](auto *s) {
        s->setModel(model);
        return static_cast<ChartSeries2D *>(s);
    };
    switch (kind) {
    case Line: return bind(new ChartLineSeries2D);
    case Spline: return bind(new ChartSplineSeries2D);
    case StepLine: return bind(new ChartStepLineSeries2D);
    case Area: return bind(new ChartAreaSeries2D);
    case SplineArea: return bind(new ChartSplineAreaSeries2D);
    case StackedArea: return bind(new ChartStackedAreaSeries2D);
    case StackedSplineArea: return bind(new ChartStackedSplineAreaSeries2D);
    case Bubble: return bind(new ChartBubbleSeries2D);
    case Bar: return bind(new ChartBarSeries2D);
    case StackedBar: return bind(new ChartStackedBarSeries2D);
    case Ohlc: return bind(new ChartOpenHighLowCloseSeries);
    case Candle: return bind(new ChartCandleStickSeries);
    }
    return nullptr;
}

// The column whose cell is the kind's characteristic value, and that value
// read back from a point.
int valueColumn(Kind kind)
{
    // Has to agree with valueOf(): a bubble is read from column 2 through valueY1(), the
    // open-high-low-close and candlestick kinds from column 4 through valueY3(), the others
    // through valueY(). Bars have their value in column 0, since their argument takes column 1.
    switch (kind) {
    case Bar:
    case StackedBar:
        return 0;
    case Bubble:
        return 2;
    case Ohlc:
    case Candle:
        return 4;
    default:
        return 1;
    }
}

double valueOf(Kind kind, const ChartDataPoint *p)
{
    switch (kind) {
    case Bubble:
        return p->valueY1();
    case Ohlc:
    case Candle:
        return p->valueY3();
    default:
        return p->valueY();
    }
}

// Writes base + column into every cell, so a value tells where it came from: with base 20, column
// 4 holds 24. It also overwrites a cell that was emptied before, which emptyArgument() uses to
// give an argument back.
void fillRow(QStandardItemModel &model, int row, int base)
{
    for (int c = 0; c < model.columnCount(); ++c)
        model.setData(model.index(row, c), base + c);
}

// The column of the argument: bars take it from the "Y" column.
int argumentColumn(Kind kind)
{
    return kind == Bar || kind == StackedBar ? 1 : 0;
}

ChartSeries2D *create(Kind kind, QAbstractItemModel *model, Scale scale)
{
    ChartSeries2D *s = create(kind, model);
    // Dates and dates as texts share the date-time scale; they differ only in what the cell
    // contains.
    const ChartSeries2D::ScaleType type = scale == Numbers ? ChartSeries2D::ScaleNumerical
        : scale == Categories                             ? ChartSeries2D::ScaleQualitative
                                                          : ChartSeries2D::ScaleDateTime;
    s->setXScaleType(type);
    return s;
}

// A row of numbers, its argument given as the scale asks.
void fillRow(QStandardItemModel &model, int row, int base, Kind kind, Scale scale)
{
    // The plain numbers go in first, then the argument cell alone is replaced, so the value
    // columns are the same for every scale.
    fillRow(model, row, base);
    const QModelIndex cell = model.index(row, argumentColumn(kind));
    // Integer division keeps the days apart for the bases in use: 50 gives 2 March, 100 gives 3
    // March, 300 gives 7 March.
    const QDateTime day(QDate(2024, 3, 1).addDays(base / 50), QTime(0, 0));
    switch (scale) {
    case Numbers:
        break;
    case Dates:
        model.setData(cell, day);
        break;
    case DateTexts:
        model.setData(cell, day.toString(QStringLiteral("yyyy-MM-dd")));
        break;
    case Categories:
        model.setData(cell, QStringLiteral("Group %1").arg(base));
        break;
    }
}

} // namespace

class tst_ChartKindModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void followsTheModel_data();
    void followsTheModel();
    // Reuses the rows of the other test, so both run over the same list of kinds.
    void exportsEveryKind_data() { followsTheModel_data(); }
    void exportsEveryKind();
    void emptyCellLeavesPointEmpty_data();
    void emptyCellLeavesPointEmpty();

private:
    // Declared outside the slots, so Qt Test does not run it by itself;
    // emptyCellLeavesPointEmpty() calls it.
    void emptyArgument(Kind k, Scale sc, const QVariant &empty);
};

void tst_ChartKindModels::followsTheModel_data()
{
    QTest::addColumn<int>("kind");
    // Indexed by Kind, so the texts must stay in the order of the enum.
    const char *names[] = { "line", "spline", "step line", "area", "spline area", "stacked area",
                            "stacked spline area", "bubble", "bar", "stacked bar",
                            "open-high-low-close", "candlestick" };
    for (int k = Line; k <= Candle; ++k)
        QTest::newRow(names[k]) << k;
}

void tst_ChartKindModels::followsTheModel()
{
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    // Five columns are needed because the open-high-low-close and candlestick kinds read up to
    // column 4.
    QStandardItemModel model(3, 5);
    // Watches the model's own signals and aborts on a broken one, so that a failure further down
    // points at the series and not at the model.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int r = 0; r < 3; ++r)
        fillRow(model, r, (r + 1) * 10);
    KindFixture f;
    ChartSeries2D *s = create(k, &model);
    f.chart.appendSeries(s);
    const int column = valueColumn(k);
    QCOMPARE(s->count(), 3);
    QCOMPARE(valueOf(k, s->at(1)), 20.0 + column);
    f.render();
    QCOMPARE(f.item<ChartSeriesItem>()->pointsItem()->childCount(), 3);

    // Rows inserted in the middle become points there.
    model.insertRow(1);
    // The inserted row has only empty cells at first. Its point therefore has to pick up the
    // values from the data changes that follow the insertion.
    fillRow(model, 1, 50);
    QCOMPARE(s->count(), 4);
    QCOMPARE(valueOf(k, s->at(1)), 50.0 + column);
    QCOMPARE(valueOf(k, s->at(2)), 20.0 + column);
    f.render();
    QCOMPARE(f.item<ChartSeriesItem>()->pointsItem()->childCount(), 4);

    // Removed rows take their points along.
    model.removeRows(0, 2);
    // The bases were 10, 50, 20 and 30. Dropping the first two leaves 20 and 30, so the point for
    // 20 moves to index 0.
    QCOMPARE(s->count(), 2);
    QCOMPARE(valueOf(k, s->at(0)), 20.0 + column);

    // A changed cell changes its point.
    model.setData(model.index(1, column), 77);
    QCOMPARE(valueOf(k, s->at(1)), 77.0);
    f.render();
    QCOMPARE(f.item<ChartSeriesItem>()->pointsItem()->childCount(), 2);
}

void tst_ChartKindModels::exportsEveryKind()
{
    QFETCH(int, kind);
    QStandardItemModel model(4, 5);
    for (int r = 0; r < 4; ++r)
        fillRow(model, r, (r + 1) * 10);
    KindFixture f(QSize(320, 200));
    f.chart.appendSeries(create(Kind(kind), &model));
    f.render();
    // Deletes the directory and the image when the test returns, also when a check fails half way.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("kind.png"));
    f.chart.exportToFile(file);
    const QImage exported(file);
    QVERIFY(!exported.isNull());
    // The file holds the chart's device pixels.
    QCOMPARE(exported.size(), QSize(320, 200) * f.chart.devicePixelRatio());
    // The series, axes and frame were drawn, not only a background.
    QSet<QRgb> seen;
    // Every fourth pixel in both directions is enough to collect the colours and keeps the loop
    // short.
    for (int y = 0; y < exported.height(); y += 4) {
        for (int x = 0; x < exported.width(); x += 4)
            seen.insert(exported.pixel(x, y));
    }
    QVERIFY2(seen.size() > 10, qPrintable(QString::number(seen.size())));
}

void tst_ChartKindModels::emptyCellLeavesPointEmpty_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QVariant>("empty");
    const char *kinds[] = { "line", "spline", "step line", "area", "spline area", "stacked area",
                            "stacked spline area", "bubble", "bar", "stacked bar",
                            "open-high-low-close", "candlestick" };
    // Indexed by Scale, in the order of the enum.
    const char *scales[] = { "numbers", "dates", "date texts", "categories" };
    // An SQL NULL read through a model is an empty QVariant; a cell whose
    // text was cleared holds an empty string.
    const QList<QPair<const char *, QVariant>> empties = { { "null", QVariant() },
                                                            { "empty text", QString(QLatin1String("")) } };
    // Every combination is tried: 12 kinds, 4 scales, value or argument, and 2 sorts of empty cell
    // make 192 rows.
    for (int k = Line; k <= Candle; ++k) {
        for (int scale = Numbers; scale <= Categories; ++scale) {
            for (bool argument : { false, true }) {
                for (const auto &empty : empties) {
                    QTest::addRow("%s, %s, %s %s", kinds[k], scales[scale], empty.first,
                                  argument ? "argument" : "value")
                        << k << scale << argument << empty.second;
                }
            }
        }
    }
}

void tst_ChartKindModels::emptyCellLeavesPointEmpty()
{
    QFETCH(int, kind);
    QFETCH(int, scale);
    QFETCH(bool, argument);
    QFETCH(QVariant, empty);
    const Kind k = Kind(kind);
    const Scale sc = Scale(scale);
    // A missing argument has other rules than a missing value: a point without a value still takes
    // part, while one without an argument must not affect the picture.
    if (argument) {
        emptyArgument(k, sc, empty);
        return;
    }
    const int column = valueColumn(k);
    QStandardItemModel model(3, 5);
    for (int r = 0; r < 3; ++r)
        fillRow(model, r, (r + 1) * 100, k, sc);
    model.setData(model.index(1, column), empty);
    KindFixture f;
    ChartSeries2D *s = create(k, &model, sc);
    f.chart.appendSeries(s);
    // One point per row, the empty one without a value.
    QCOMPARE(s->count(), 3);
    // NaN marks a point without a value. A 0 here would be indistinguishable from a real zero in
    // the data.
    QVERIFY(std::isnan(valueOf(k, s->at(1))));
    QCOMPARE(valueOf(k, s->at(2)), 300.0 + column);
    f.render();
    QCOMPARE(f.item<ChartSeriesItem>()->pointsItem()->childCount(), 3);
    // The same when the row arrives or turns empty later.
    model.insertRow(0);
    // The new row 0 shifts the others down: base 100 is now row 1, the point emptied earlier is
    // row 2 and base 300 is row 3.
    fillRow(model, 0, 50, k, sc);
    // The cell is filled first and emptied afterwards, so the point has to lose a value it already
    // had.
    model.setData(model.index(0, column), empty);
    QCOMPARE(s->count(), 4);
    QVERIFY(std::isnan(valueOf(k, s->at(0))));
    model.setData(model.index(3, column), empty);
    QVERIFY(std::isnan(valueOf(k, s->at(3))));
    // Row 2 has been empty since the start. Giving it a 7 checks the way back from NaN to a
    // number.
    model.setData(model.index(2, column), 7);
    QCOMPARE(valueOf(k, s->at(2)), 7.0);
    // Nothing is compared after this, but init() turns warnings into failures, so drawing with two
    // empty points also has to be silent.
    f.render();
}

// A row without an argument draws nothing and leaves the axis ranges alone:
// the chart looks as it does without the row, whether the row came empty,
// turned empty or arrived empty.
void tst_ChartKindModels::emptyArgument(Kind k, Scale sc, const QVariant &empty)
{
    const int column = argumentColumn(k);
    // The reference holds only the rows with bases 100 and 200. The cases below add rows with
    // higher bases and no argument, and have to look exactly like it.
    QStandardItemModel reference(2, 5);
    for (int r = 0; r < 2; ++r)
        fillRow(reference, r, (r + 1) * 100, k, sc);
    KindFixture expected(QSize(420, 300));
    expected.chart.appendSeries(create(k, &reference, sc));
    const QImage wanted = expected.render();

    // The checks in here return from the lambda only, not from the function around it. That is why
    // each call is followed by a look at currentTestFailed().
    const auto sameAsReference = [&](KindFixture &f, const char *when) {
        const QImage drawn = f.render();
        for (ChartAxis *axis : { f.axisX(), f.axisY() }) {
            // Pairs each axis with the one of the same direction in the reference chart. The
            // ranges are compared exactly, without a tolerance.
            ChartAxis *other = axis == f.axisX() ? expected.axisX() : expected.axisY();
            QVERIFY2(axis->minValue() == other->minValue() && axis->maxValue() == other->maxValue(),
                     qPrintable(QStringLiteral("%1: range %2 .. %3, without the row %4 .. %5")
                                    .arg(QLatin1String(when))
                                    .arg(axis->minValue(), 0, 'g', 15)
                                    .arg(axis->maxValue(), 0, 'g', 15)
                                    .arg(other->minValue(), 0, 'g', 15)
                                    .arg(other->maxValue(), 0, 'g', 15)));
        }
        // Counts all differing pixels instead of stopping at the first, so the message shows how
        // far the pictures are apart. Both charts have the same size, 420 by 300.
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != wanted.pixel(x, y);
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ from the chart without the row")
                                                .arg(QLatin1String(when))
                                                .arg(differing)));
    };

    {
        QStandardItemModel model(3, 5);
        for (int r = 0; r < 3; ++r)
            fillRow(model, r, (r + 1) * 100, k, sc);
        // The emptied row is the one with base 300, beyond the reference data. If its old argument
        // or a default of 0 were used, the axis range would change.
        model.setData(model.index(2, column), empty);
        KindFixture f(QSize(420, 300));
        ChartSeries2D *s = create(k, &model, sc);
        f.chart.appendSeries(s);
        // Still one point per row.
        QCOMPARE(s->count(), 3);
        sameAsReference(f, "bound");
        if (QTest::currentTestFailed())
            return;
        // A row arriving without an argument.
        model.insertRow(3);
        // The row gets its argument before losing it, so a range already widened to base 400 has
        // to shrink again.
        fillRow(model, 3, 400, k, sc);
        model.setData(model.index(3, column), empty);
        QCOMPARE(s->count(), 4);
        sameAsReference(f, "inserted");
        if (QTest::currentTestFailed())
            return;
    }
    {
        // A row whose argument is cleared, and given back.
        QStandardItemModel model(3, 5);
        for (int r = 0; r < 3; ++r)
            fillRow(model, r, (r + 1) * 100, k, sc);
        KindFixture f(QSize(420, 300));
        ChartSeries2D *s = create(k, &model, sc);
        f.chart.appendSeries(s);
        // Rendered once with all three rows, so that clearing the cell has to undo ranges and
        // items already in place, not just avoid creating them.
        f.render();
        const double wholeMax = f.axisX()->maxValue();
        model.setData(model.index(2, column), empty);
        QCOMPARE(s->count(), 3);
        sameAsReference(f, "cleared");
        if (QTest::currentTestFailed())
            return;
        // Fills the whole row with its former numbers, the argument included. The axis has to
        // return to the maximum noted before the cell was cleared.
        fillRow(model, 2, 300, k, sc);
        f.render();
        QCOMPARE(f.axisX()->maxValue(), wholeMax);
    }
}

// Unlike the guiless variant, this one sets up a GUI application, which rendering the charts
// requires.
QTEST_MAIN(tst_ChartKindModels)
#include "tst_chartkindmodels.moc"
