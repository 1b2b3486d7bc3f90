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

enum Kind {
    Line, Spline, StepLine, Area, SplineArea, StackedArea, StackedSplineArea, Bubble, Bar, StackedBar,
    Ohlc, Candle
};

ChartSeries2D *create(Kind kind, QAbstractItemModel *model)
{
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

void fillRow(QStandardItemModel &model, int row, int base)
{
    for (int c = 0; c < model.columnCount(); ++c)
        model.setData(model.index(row, c), base + c);
}

} // namespace

class tst_ChartKindModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void followsTheModel_data();
    void followsTheModel();
    void exportsEveryKind_data() { followsTheModel_data(); }
    void exportsEveryKind();
    void emptyCellLeavesPointEmpty_data() { followsTheModel_data(); }
    void emptyCellLeavesPointEmpty();
};

void tst_ChartKindModels::followsTheModel_data()
{
    QTest::addColumn<int>("kind");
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
    QStandardItemModel model(3, 5);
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
    fillRow(model, 1, 50);
    QCOMPARE(s->count(), 4);
    QCOMPARE(valueOf(k, s->at(1)), 50.0 + column);
    QCOMPARE(valueOf(k, s->at(2)), 20.0 + column);
    f.render();
    QCOMPARE(f.item<ChartSeriesItem>()->pointsItem()->childCount(), 4);

    // Removed rows take their points along.
    model.removeRows(0, 2);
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
    for (int y = 0; y < exported.height(); y += 4) {
        for (int x = 0; x < exported.width(); x += 4)
            seen.insert(exported.pixel(x, y));
    }
    QVERIFY2(seen.size() > 10, qPrintable(QString::number(seen.size())));
}

void tst_ChartKindModels::emptyCellLeavesPointEmpty()
{
    // An SQL NULL read through a model is an empty QVariant.
    QFETCH(int, kind);
    const Kind k = Kind(kind);
    const int column = valueColumn(k);
    QStandardItemModel model(3, 5);
    for (int r = 0; r < 3; ++r)
        fillRow(model, r, (r + 1) * 100);
    model.setData(model.index(1, column), QVariant());
    KindFixture f;
    ChartSeries2D *s = create(k, &model);
    f.chart.appendSeries(s);
    // One point per row, the empty one without a value.
    QCOMPARE(s->count(), 3);
    QVERIFY(std::isnan(valueOf(k, s->at(1))));
    QCOMPARE(valueOf(k, s->at(2)), 300.0 + column);
    f.render();
    QCOMPARE(f.item<ChartSeriesItem>()->pointsItem()->childCount(), 3);
    // The same when the row arrives or turns empty later.
    model.insertRow(0);
    fillRow(model, 0, 50);
    model.setData(model.index(0, column), QVariant());
    QCOMPARE(s->count(), 4);
    QVERIFY(std::isnan(valueOf(k, s->at(0))));
    model.setData(model.index(3, column), QVariant());
    QVERIFY(std::isnan(valueOf(k, s->at(3))));
    model.setData(model.index(2, column), 7);
    QCOMPARE(valueOf(k, s->at(2)), 7.0);
    f.render();
}

QTEST_MAIN(tst_ChartKindModels)
#include "tst_chartkindmodels.moc"
