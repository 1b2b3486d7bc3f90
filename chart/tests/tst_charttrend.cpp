/*
 * Checks trend curves: coefficients are fitted to the points of an input series and drawn as
 * screen points on behalf of a parent series. TrendFixture wires input, parent and formula into a
 * chart and renders once, after which a test reads coefficients() and screenPoints() or changes
 * the formula and builds again. Text output, setters and construction are tested on formulas that
 * have no chart. Unusable input has to give an empty result, not a line or a warning.
 */
#include "chartkindfixture.h"
#include "chartlineseries2d.h"
#include "chartpointseries.h"
#include "charttrenddataformula.h"
#include "charttrenddataformula_p.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {

// The series is created without an owner, so the caller has to pass it on. TrendFixture does so by
// appending it to its chart.
ChartLineSeries2D *lineOf(const QList<QPointF> &points, ChartSeries2D::ScaleType scale)
{
    auto *s = new ChartLineSeries2D;
    s->setXScaleType(scale);
    for (const QPointF &p : points)
        s->addXY(p.x(), p.y());
    return s;
}

// A trend over input points in a chart, laid out once.
struct TrendFixture : KindFixture
{
    // Must stay declared before trend: members are initialised in declaration order, and the
    // initialiser of trend already uses this pointer.
    ChartLineSeries2D *input;
    ChartLineSeries2D *parent = new ChartLineSeries2D;
    ChartTrendDataFormula *trend;

    TrendFixture(const QList<QPointF> &points, ChartTrendDataFormula::TrendType type,
                 ChartSeries2D::ScaleType scale = ChartSeries2D::ScaleNumerical)
        : input(lineOf(points, scale)),
          trend(new ChartTrendDataFormula(type, input))
    {
        // The parent starts without points of its own and only carries the trend. It gets the same
        // scale type as the input, so both read x in the same way.
        parent->setXScaleType(scale);
        chart.appendSeries(input);
        chart.appendSeries(parent);
        // Set once both series are in the chart, so that the render() that follows can fit and lay
        // out the curve. Tests can read the results as soon as the fixture exists.
        parent->setDataFormula(trend);
        render();
    }
};

} // namespace

class tst_ChartTrend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Has to be repeated for each test function, since Qt Test forgets the pattern afterwards. It
    // also requires degenerate input to be handled silently.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void construction();
    void trendTypeMetaEnum();
    void fits_data();
    void fits();
    void degenerateFitsGiveNoLine_data();
    void degenerateFitsGiveNoLine();
    void qualitativeArguments();
    void formulaToString_data();
    void formulaToString();
    void orderAndRange();
    void givenCoefficientsAreDrawn();
    void paintingKeepsParentPointsAndAxis();
    void rangeSampling();
    void samplingAlwaysAdvances();
};

void tst_ChartTrend::construction()
{
    // Declared before the trend so that it is destroyed after it: the formula holds a pointer to
    // this object.
    ChartLineSeries2D input;
    ChartTrendDataFormula trend(ChartTrendDataFormula::TrendPower, &input, 7);
    QVERIFY(trend.isNonDiscreteCurve());
    QCOMPARE(trend.trendType(), ChartTrendDataFormula::TrendPower);
    QCOMPARE(trend.data(), QVariant(7));
    // 2 is the order a new formula starts with, whatever its type. The polynomial row of
    // fits_data() relies on it.
    QCOMPARE(trend.polynomialTrendOrder(), 2);
    QCOMPARE(trend.inputSeriesCount(), 1);
    QCOMPARE(trend.inputSeriesAt(0), &input);
    QCOMPARE(trend.inputSeriesAt(-1), nullptr);
    QCOMPARE(trend.inputSeriesAt(1), nullptr);
    QCOMPARE(trend.findInputSeriesIndex(nullptr), -1);
    QVERIFY(trend.coefficients().isEmpty());
    // Without a parent series nothing is built.
    trend.buildPoints();
    QVERIFY(trend.screenPoints().isEmpty());
    // A null entry is kept at construction, dropped by setEntrySeries.
    ChartTrendDataFormula empty(ChartTrendDataFormula::TrendLinear, nullptr);
    // A count of 1 does not promise a usable series: the entry can be null.
    QCOMPARE(empty.inputSeriesCount(), 1);
    empty.setEntrySeries(nullptr);
    QCOMPARE(empty.inputSeriesCount(), 0);
}

void tst_ChartTrend::trendTypeMetaEnum()
{
    // Valid only while the enum is registered with the meta-object system. The QVariant
    // conversions below, from number and from key text, depend on that too.
    const QMetaEnum meta = QMetaEnum::fromType<ChartTrendDataFormula::TrendType>();
    QVERIFY(meta.isValid());
    QCOMPARE(meta.keyCount(), 5);
    QCOMPARE(meta.valueToKey(ChartTrendDataFormula::TrendPower), "TrendPower");
    bool ok = false;
    QCOMPARE(meta.keyToValue("TrendLogarithmic", &ok), int(ChartTrendDataFormula::TrendLogarithmic));
    QVERIFY(ok);
    QCOMPARE(meta.valueToKey(9), nullptr);

    const QVariant known = QVariant::fromValue(ChartTrendDataFormula::TrendPolynomial);
    QCOMPARE(known.toInt(), 3);
    QCOMPARE(known.toString(), QStringLiteral("TrendPolynomial"));
    QCOMPARE(QVariant(4).value<ChartTrendDataFormula::TrendType>(), ChartTrendDataFormula::TrendPower);
    QCOMPARE(QVariant(QStringLiteral("TrendExponential")).value<ChartTrendDataFormula::TrendType>(),
             ChartTrendDataFormula::TrendExponential);
    // A value no enumerator names still travels unchanged.
    const QVariant unknown = QVariant::fromValue(ChartTrendDataFormula::TrendType(9));
    QCOMPARE(unknown.toInt(), 9);
    QCOMPARE(int(unknown.value<ChartTrendDataFormula::TrendType>()), 9);
}

// The order of the coefficients depends on the type. Linear and logarithmic give the factor, then
// the constant; exponential gives the factor, then the rate in the exponent; power gives the
// factor, then the exponent; polynomial runs from the highest degree down. Apart from the points
// to be skipped, all points lie exactly on the curve, so the expected values are exact.
void tst_ChartTrend::fits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QList<double>>("coefficients");
    QTest::newRow("linear 2x+1") << int(ChartTrendDataFormula::TrendLinear)
                                 << QList<QPointF>{ { 1, 3 }, { 2, 5 }, { 3, 7 } } << QList<double>{ 2, 1 };
    // A negative y has no logarithm, so the point at x = 3 must be left out. The other three
    // satisfy ln y = ln 2 + x, which gives factor 2 and rate 1.
    QTest::newRow("exponential 2e^x, negatives skipped")
        << int(ChartTrendDataFormula::TrendExponential)
        << QList<QPointF>{ { 0, 2 }, { 1, 2 * M_E }, { 2, 2 * M_E * M_E }, { 3, -1 } } << QList<double>{ 2, 1 };
    // ln of 1, e and e² is 0, 1 and 2, so 3 ln x + 1 gives 1, 4 and 7. If the point at x = 0 were
    // used, its y of 100 would ruin the fit.
    QTest::newRow("logarithmic 3 ln x + 1, x <= 0 skipped")
        << int(ChartTrendDataFormula::TrendLogarithmic)
        << QList<QPointF>{ { 1, 1 }, { M_E, 4 }, { M_E * M_E, 7 }, { 0, 100 } } << QList<double>{ 3, 1 };
    // 2·2³ = 16 and 2·3³ = 54. The point at x = -1 is skipped, as its logarithm does not exist.
    QTest::newRow("power 2x^3") << int(ChartTrendDataFormula::TrendPower)
                                << QList<QPointF>{ { 1, 2 }, { 2, 16 }, { 3, 54 }, { -1, 5 } }
                                << QList<double>{ 2, 3 };
    // The missing x term is kept as a 0 in the list, because a coefficient's place tells its
    // degree.
    QTest::newRow("polynomial x^2 - 2") << int(ChartTrendDataFormula::TrendPolynomial)
                                        << QList<QPointF>{ { -1, -1 }, { 0, -2 }, { 1, -1 }, { 2, 2 } }
                                        << QList<double>{ 1, 0, -2 };
}

void tst_ChartTrend::fits()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, points);
    QFETCH(QList<double>, coefficients);
    TrendFixture f(points, ChartTrendDataFormula::TrendType(type));
    const QList<double> &got = f.trend->coefficients();
    // Checked before the loop, which indexes both lists with the same counter.
    QCOMPARE(got.size(), coefficients.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(std::fabs(got.at(i) - coefficients.at(i)) < 1e-9, qPrintable(QString::number(got.at(i))));
    QVERIFY(f.trend->screenPoints().size() >= 2);
}

void tst_ChartTrend::degenerateFitsGiveNoLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("points");
    // The rows cover all five types, 0 to 4. One point cannot determine two coefficients, and
    // equal x values leave no spread to compute a slope from, which holds for their logarithms as
    // well.
    for (int type = 0; type <= 4; ++type) {
        const QByteArray name = QByteArray::number(type);
        QTest::newRow(name + " one point") << type << QList<QPointF>{ { 1, 3 } };
        QTest::newRow(name + " all x equal") << type << QList<QPointF>{ { 2, 3 }, { 2, 5 }, { 2, 9 } };
        QTest::newRow(name + " no points") << type << QList<QPointF>{};
    }
    // Three points go in, but the second has a negative x and the third a negative y. Only { 1, 3
    // } is left, so the check for too few points has to count after skipping.
    QTest::newRow("power, one usable point")
        << int(ChartTrendDataFormula::TrendPower) << QList<QPointF>{ { 1, 3 }, { -2, 5 }, { 3, -1 } };
}

void tst_ChartTrend::degenerateFitsGiveNoLine()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, points);
    TrendFixture f(points, ChartTrendDataFormula::TrendType(type));
    // An empty list is how a failed fit is reported; there is no NaN or zero placeholder to test
    // for.
    QVERIFY(f.trend->coefficients().isEmpty());
    QVERIFY(f.trend->screenPoints().isEmpty());
    for (double c : f.trend->coefficients())
        QVERIFY(std::isfinite(c));
}

void tst_ChartTrend::qualitativeArguments()
{
    // All x values are 0, which on a numerical scale would be a degenerate fit. On a qualitative
    // scale the position counts instead: 1, 2, 3 against 3, 5, 7 gives y = 2x + 1.
    TrendFixture f({ { 0, 3 }, { 0, 5 }, { 0, 7 } }, ChartTrendDataFormula::TrendLinear,
                   ChartSeries2D::ScaleQualitative);
    QCOMPARE(f.trend->coefficients(), (QList<double>{ 2, 1 }));
    // Fitted at x = 1 .. 3, drawn at the categories 0 .. 2.
    const QList<QPointF> &points = f.trend->screenPoints();
    // A straight line needs only its two ends.
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.first().x(), f.axisX()->pointFromValue(0));
    QCOMPARE(points.last().x(), f.axisX()->pointFromValue(2));
    // Category 0 stands for x = 1 in the fit, so its y is 2·1 + 1 = 3; category 2 stands for x = 3
    // and gives 7.
    QCOMPARE(points.first().y(), f.axisY()->pointFromValue(3));
    QCOMPARE(points.last().y(), f.axisY()->pointFromValue(7));
}

// Except in polynomials, a factor of 1 is not written and a factor of 0 removes its term. A
// constant of 0 is dropped unless nothing else is left, and a negative one is written with a minus
// sign and its absolute value.
void tst_ChartTrend::formulaToString_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<double>>("coefficients");
    QTest::addColumn<QString>("text");
    const int lin = ChartTrendDataFormula::TrendLinear, ex = ChartTrendDataFormula::TrendExponential,
              ln = ChartTrendDataFormula::TrendLogarithmic, pol = ChartTrendDataFormula::TrendPolynomial,
              pw = ChartTrendDataFormula::TrendPower;
    QTest::newRow("linear 2x+1") << lin << QList<double>{ 2, 1 } << "y = 2 x + 1";
    QTest::newRow("linear x+1") << lin << QList<double>{ 1, 1 } << "y = x + 1";
    QTest::newRow("linear 0,3") << lin << QList<double>{ 0, 3 } << "y = 3";
    QTest::newRow("linear x-4") << lin << QList<double>{ 1, -4 } << "y = x - 4";
    QTest::newRow("linear 2.5x-4") << lin << QList<double>{ 2.5, -4 } << "y = 2.5 x - 4";
    QTest::newRow("linear -4") << lin << QList<double>{ 0, -4 } << "y = -4";
    QTest::newRow("linear 3x") << lin << QList<double>{ 3, 0 } << "y = 3 x";
    QTest::newRow("linear 0") << lin << QList<double>{ 0, 0 } << "y = 0";
    // Numbers are cut to six significant digits: 1/3 becomes 0.333333, and 1234567 switches to
    // exponent notation.
    QTest::newRow("linear six digits") << lin << QList<double>{ 1.0 / 3, 1234567 } << "y = 0.333333 x + 1.23457e+06";
    QTest::newRow("linear empty") << lin << QList<double>{} << "y = 0";
    // A rate of 0 makes e^0 = 1, so only the factor remains.
    QTest::newRow("exp factor only") << ex << QList<double>{ 3, 0 } << "y = 3";
    QTest::newRow("exp") << ex << QList<double>{ 2, 0.5 } << "y = 2 e^0.5x";
    QTest::newRow("exp unit factor") << ex << QList<double>{ 1, -2 } << "y = e^-2x";
    QTest::newRow("ln +, 0 factor") << ln << QList<double>{ 0, 2 } << "y = 2";
    QTest::newRow("ln +, unit") << ln << QList<double>{ 1, 2 } << "y = ln(x) + 2";
    QTest::newRow("ln +") << ln << QList<double>{ 3, 2 } << "y = 3 ln(x) + 2";
    QTest::newRow("ln 0, unit") << ln << QList<double>{ 1, 0 } << "y = ln(x)";
    QTest::newRow("ln 0") << ln << QList<double>{ 3, 0 } << "y = 3 ln(x)";
    QTest::newRow("ln -, 0 factor") << ln << QList<double>{ 0, -2 } << "y = -2";
    QTest::newRow("ln -, unit") << ln << QList<double>{ 1, -2 } << "y = ln(x) - 2";
    QTest::newRow("ln -") << ln << QList<double>{ 3, -2 } << "y = 3 ln(x) - 2";
    QTest::newRow("power x^2") << pw << QList<double>{ 1, 2 } << "y = x^2";
    QTest::newRow("power 3x") << pw << QList<double>{ 3, 1 } << "y = 3 x";
    QTest::newRow("power 3x^2") << pw << QList<double>{ 3, 2 } << "y = 3 x^2";
    QTest::newRow("power 3") << pw << QList<double>{ 3, 0 } << "y = 3";
    QTest::newRow("power x") << pw << QList<double>{ 1, 1 } << "y = x";
    QTest::newRow("power 1") << pw << QList<double>{ 1, 0 } << "y = 1";
    // Polynomials follow their own rules: a leading 1 is written out, and terms with a zero
    // coefficient vanish, here the x term.
    QTest::newRow("poly cubic") << pol << QList<double>{ 1, -2, 0, 5 } << "y = 1 x^3 - 2 x^2 + 5";
    // The double space is part of the expected text: the sign brings its own blanks and follows
    // the blank after the equals sign.
    QTest::newRow("poly negative lead") << pol << QList<double>{ -2, 0, 1 } << "y =  - 2 x^2 + 1";
    // The zero lead disappears, but the next term is still not treated as the first one and keeps
    // its plus sign.
    QTest::newRow("poly zero lead") << pol << QList<double>{ 0, 3, 0 } << "y =  + 3 x";
    QTest::newRow("unknown type") << 9 << QList<double>{ 1, 2 } << "";
}

void tst_ChartTrend::formulaToString()
{
    QFETCH(int, type);
    QFETCH(QList<double>, coefficients);
    QFETCH(QString, text);
    ChartTrendDataFormula trend(ChartTrendDataFormula::TrendType(type), nullptr);
    // The text depends only on the type and these coefficients, so neither an input series nor a
    // fit is needed.
    trend.setCoefficients(coefficients);
    QCOMPARE(trend.formulaToString(), text);
}

void tst_ChartTrend::orderAndRange()
{
    ChartTrendDataFormula trend(ChartTrendDataFormula::TrendPolynomial, nullptr);
    trend.setPolynomialTrendOrder(9);
    // Orders above 6 are cut to 6.
    QCOMPARE(trend.polynomialTrendOrder(), 6);
    trend.setPolynomialTrendOrder(0);
    QCOMPARE(trend.polynomialTrendOrder(), 2);
    double a = -1, b = -1;
    // The bounds may come in either order and are stored sorted: (5, 1) reads back as 1 and 5. The
    // formula has no parent here, so the setter must also work without an axis to move.
    trend.setTrendRange(5, 1);
    trend.trendRange(a, b);
    QCOMPARE(a, 1.0);
    QCOMPARE(b, 5.0);
    trend.appendCoefficient(4);
    trend.appendCoefficient(5);
    QCOMPARE(trend.coefficients(), (QList<double>{ 4, 5 }));
    trend.clearCoefficients();
    QVERIFY(trend.coefficients().isEmpty());

    // With order 3 and three points the fitted degree is 2.
    TrendFixture f({ { 0, 1 }, { 1, 2 }, { 2, 5 } }, ChartTrendDataFormula::TrendPolynomial);
    f.trend->setPolynomialTrendOrder(3);
    // The fixture has already fitted with order 2, so the new order takes effect only when the
    // points are built again.
    f.trend->buildPoints();
    // Three points determine at most three coefficients. The points 1, 2, 5 at x = 0, 1, 2 lie on
    // x² + 1, so the leading one is 1.
    QCOMPARE(f.trend->coefficients().size(), 3);
    QVERIFY(std::fabs(f.trend->coefficients().at(0) - 1) < 1e-9);
}

void tst_ChartTrend::givenCoefficientsAreDrawn()
{
    KindFixture f;
    auto *parent = new ChartLineSeries2D;
    parent->setXScaleType(ChartSeries2D::ScaleNumerical);
    f.chart.appendSeries(parent);
    auto *trend = new ChartTrendDataFormula(ChartTrendDataFormula::TrendLinear, nullptr);
    // Removes the null entry left by the constructor. With no input there is nothing to fit, and
    // the coefficients set by hand have to survive each build.
    trend->setEntrySeries(nullptr);
    trend->setCoefficients({ 2, 1 });
    parent->setDataFormula(trend);
    // The parent has no points to scale the axes by, so they are fixed. With no trend range set,
    // the line spans the whole x axis, from y = 2·0 + 1 = 1 to y = 2·10 + 1 = 21, which fits
    // within 0 to 30.
    f.fixAxes(0, 10, 0, 30);
    f.render();
    trend->buildPoints();
    QCOMPARE(trend->coefficients(), (QList<double>{ 2, 1 }));
    const QList<QPointF> &points = trend->screenPoints();
    QCOMPARE(points.size(), 2);
    QCOMPARE(points.first(), QPointF(f.axisX()->pointFromValue(0), f.axisY()->pointFromValue(1)));
    QCOMPARE(points.last(), QPointF(f.axisX()->pointFromValue(10), f.axisY()->pointFromValue(21)));
}

void tst_ChartTrend::paintingKeepsParentPointsAndAxis()
{
    TrendFixture f({ { 1, 3 }, { 2, 5 }, { 3, 7 } }, ChartTrendDataFormula::TrendExponential);
    // The parent's own points survive every paint.
    f.parent->addXY(2, 2);
    f.render();
    f.render();
    // Only the point added above: the fitted curve is kept in the formula and never written into
    // the parent series.
    QCOMPARE(f.parent->count(), 1);
    // A trend range moves the axis when it is set, never while painting.
    f.trend->setTrendRange(1.5, 2.5);
    f.render();
    QCOMPARE(f.axisX()->minValue(), 1.5);
    QCOMPARE(f.axisX()->maxValue(), 2.5);
    // Set after the trend range, so it must win. If painting applied the range again, the axis
    // would jump back to 1.5 to 2.5.
    f.axisX()->setFixedRange(0, 4);
    f.render();
    QCOMPARE(f.axisX()->minValue(), 0.0);
    QCOMPARE(f.axisX()->maxValue(), 4.0);
    QCOMPARE(f.updateState(), 0);
}

void tst_ChartTrend::rangeSampling()
{
    TrendFixture f({ { 1, 3 }, { 2, 5 }, { 3, 7 }, { 4, 12 } }, ChartTrendDataFormula::TrendPolynomial);
    f.trend->setTrendRange(1, 3);
    f.render();
    const QList<QPointF> &points = f.trend->screenPoints();
    // Unlike a straight line, a polynomial has to be sampled between its ends.
    QVERIFY(points.size() > 10);
    // The curve covers the trend range 1 to 3, not the input's 1 to 4, and hits both limits
    // exactly.
    QCOMPARE(points.first().x(), f.axisX()->pointFromValue(1));
    QCOMPARE(points.last().x(), f.axisX()->pointFromValue(3));
    // About one sample per pixel, in order.
    QVERIFY(points.size() <= f.axisX()->boundingRect().width() + 2);
    // Strictly increasing, so the end point must not repeat the last sample.
    for (int i = 1; i < points.size(); ++i)
        QVERIFY(points.at(i).x() > points.at(i - 1).x());
}

void tst_ChartTrend::samplingAlwaysAdvances()
{
    // Steps far below the spacing of doubles near the range.
    TrendFixture f({ { 1e15, 1 }, { 1e15 + 4, 2 }, { 1e15 + 8, 4 } }, ChartTrendDataFormula::TrendPower);
    // Near 1e15 neighbouring doubles are 0.125 apart, so this range holds just five distinct
    // values. A step of one pixel is far smaller and adding it to x would change nothing, so a
    // loop that relies on x growing would never end.
    f.trend->setTrendRange(1e15, 1e15 + 0.5);
    f.trend->buildPoints();
    // Bounds the sampling where steps no longer move x. The render() after it has to finish as
    // well.
    QVERIFY(f.trend->screenPoints().size() <= 100002);
    f.render();
}

// Supplies main() and the application object, so this test is a program of its own.
QTEST_MAIN(tst_ChartTrend)
#include "tst_charttrend.moc"
