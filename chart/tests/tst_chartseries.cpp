/*
 * Tests of chart series: the values, texts and addresses of their points, the table that stores
 * them, and what a built chart makes of them. The point and table tests work on bare objects. The
 * chart tests fill a series, append it to a Chart, render once so that the item tree is laid out,
 * and then read that tree, the rendered pixels or the hit info sent with a mouse move. The item
 * tree is reached through the private classes, so a change to the parent and child order of items
 * breaks these tests even when the drawing is right. A render has to come before any item is
 * looked up, and after a change to the chart the tests render again and fetch the items anew.
 */
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart2dviewserieslabelitem_p.h"
#include "chart_p.h"
#include "chartdataformula_p.h"
#include "chartdatatable_p.h"
#include "chartlegend.h"
#include "chartlegenditem_p.h"
#include "chartlineseries2d.h"
#include "chartpointseries.h"
#include "chartpointseriesitem_p.h"
#include "chartseries_p.h"
#include "chartserieslabelitem_p.h"
#include "charttextpainter_p.h"
#include "chartview2d.h"
#include "chartaxis.h"
#include "chartaxisobjects.h"
#include "chartserieslabel.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <algorithm>
#include <clocale>
#include <cmath>

namespace {

// Renders the chart at its own size to force a layout, then returns the item of the first view, or
// null when the chart has no root item. Callers that change the chart call this again and use the
// new pointer rather than the one they had.
Chart2DViewItem *build(Chart *chart)
{
    // The image is left unfilled because its pixels are never read; the render matters for the
    // item tree it leaves behind.
    QImage image(chart->size(), QImage::Format_ARGB32);
    chart->render(&image);
    Chart2DItem *root = ChartPrivate::get(chart)->rootItem;
    return root ? qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0)) : nullptr;
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row and picks its columns with QFETCH.
class tst_ChartSeries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The pattern matches any message, so one Qt warning fails the running test. QtTest drops this
    // setting after a test function, which is why it is made in init() and not once for the whole
    // class.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void smallValuesOnTheirOwnScale_data();
    void smallValuesOnTheirOwnScale();
    void pointConstructors();
    void localeIndependentLabels();
    void valueSetters();
    void tableAppendsAndIndexes();
    void tableRefusesBadIndexes();
    void tableEditsAcrossBlocks();
    void plainPointsMadeWhenAsked();
    void pointCopiesOutliveTheirSeries();
    void pointSerialsFollowTheirStorage_data();
    void pointSerialsFollowTheirStorage();
    void pointCopiesTakeTheirOwnSerial();
    void labelFormats_data();
    void labelFormats();
    void labelRectangles_data();
    void labelRectangles();
    void seriesDefaultsAndColours();
    void seriesInChart();
    void legendEntries();
    void legendEntryPerPointWithoutAlternateColours();
    void pointHit_data();
    void pointHit();
    void pointHitExtremes();
    void pointHitFindsTheTopMarker_data();
    void pointHitFindsTheTopMarker();
    void markerCacheBounded();
    void labelOverflowSecondPass();
    void treeSafeAfterRemovals();
    void removeSeriesOfAnotherView();
    void nanCoordinateNeitherDrawnNorHit();
    void hiddenMarkerDrawsNoShadow();
    void formulaInputsAndData();
};

// Covers what a point derives from its constructor arguments: the argument text from a number, the
// number from a text, and the count of y values.
void tst_ChartSeries::pointConstructors()
{
    const ChartDataPoint a(3, 7);
    QCOMPARE(a.axisLabelX(), QStringLiteral("3"));
    QCOMPARE(a.numValue(), 1);
    // A point that is in no table has index -1.
    QCOMPARE(a.index(), -1);
    // In doubles 0.1 + 0.2 is 0.30000000000000004; the text must be rounded to "0.3" and not show
    // all the digits.
    QCOMPARE(ChartDataPoint(0.1 + 0.2, 1).axisLabelX(), QStringLiteral("0.3"));
    const ChartDataPoint jan(QStringLiteral("Jan"), 1, 2, 3, 4);
    // A text without a leading number gives x = 0, while the text itself is kept as the argument
    // label.
    QCOMPARE(jan.valueX(), 0.0);
    QCOMPARE(jan.numValue(), 4);
    QCOMPARE(jan.axisLabelX(), QStringLiteral("Jan"));
    // The y values count from zero, so valueY3() is the fourth of them.
    QCOMPARE(jan.valueY3(), 4.0);
    QCOMPARE(ChartDataPoint(QStringLiteral("2.5"), 1, 2, 3, 4).valueX(), 2.5);
    // Blanks before the number are skipped and whatever follows it is ignored, so " 12.5 kg" reads
    // as 12.5.
    QCOMPARE(ChartDataPoint(QStringLiteral(" 12.5 kg"), 1, 2, 3, 4).valueX(), 12.5);
    const ChartDataPoint two(1, 2, 3, QStringLiteral("L"), Qt::red);
    QCOMPARE(two.numValue(), 2);
    QCOMPARE(two.color(), QColor(Qt::red));
    ChartDataPoint copy = two;
    // init() drops the colour but leaves the label in place.
    copy.init();
    QVERIFY(!copy.color().isValid());
    QCOMPARE(copy.label(), QStringLiteral("L"));
}

// Reading a number from a text must not depend on the C locale or on Qt's default locale. The two
// are independent settings, so both are changed here.
void tst_ChartSeries::localeIndependentLabels()
{
    // setlocale() returns a pointer to storage that a later call may overwrite, so the name is
    // copied into a byte array before the locale changes.
    const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
    // A comma locale makes C's atof stop at the dot; the point must not.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE"))
        QCOMPARE(ChartDataPoint(QStringLiteral("2.5"), 1, 2, 3, 4).valueX(), 2.5);
    // German writes the comma as decimal sign and the dot between groups of digits, so a parser
    // using the default locale would not read "2.5" as two and a half.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(ChartDataPoint(QStringLiteral("2.5"), 1, 2, 3, 4).valueX(), 2.5);
    // The exponent belongs to the number and the x after it is ignored: 1e3 gives 1000.
    QCOMPARE(ChartDataPoint(QStringLiteral("1e3x"), 1, 2, 3, 4).valueX(), 1000.0);
    QCOMPARE(ChartDataPoint(QStringLiteral("-.5"), 1, 2, 3, 4).valueX(), -0.5);
    // An exponent with no digits before it is not a number, so the result is 0.
    QCOMPARE(ChartDataPoint(QStringLiteral("e5"), 1, 2, 3, 4).valueX(), 0.0);
    // Both locales are process-wide, so they are set back for the tests that run after this one.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, previous.constData());
}

// Which setters take effect depends on how many y values the point was made with; a setter that
// does not fit leaves the point as it was.
void tst_ChartSeries::valueSetters()
{
    ChartDataPoint four(QStringLiteral("x"), 1, 2, 3, 4);
    // setValueY() does not touch a point with four values: the first one stays 1.
    four.setValueY(5);
    QCOMPARE(four.valueY(), 1.0);
    four.setValueY3(9);
    QCOMPARE(four.valueY3(), 9.0);
    ChartDataPoint one(1, 1);
    // A point with a single value has no fourth one to set, so valueY3() goes on reading 0.
    one.setValueY3(5);
    QCOMPARE(one.valueY3(), 0.0);
    one.setAxisLabelY(QStringLiteral("y"));
    QVERIFY(one.axisLabelY().isEmpty());
    // A number's argument text is the one it was made with, whenever it is
    // first asked for, and copies carry it.
    ChartDataPoint moved(0.25, 1);
    // The value changes before the text is first asked for, so the text cannot simply be made from
    // the current x; it must still say 0.25 and not 9.
    moved.setValueX(9);
    // Copied while the text has not been asked for yet, so the copy must carry what is needed to
    // make it.
    const ChartDataPoint copy = moved;
    QCOMPARE(moved.axisLabelX(), QStringLiteral("0.25"));
    QCOMPARE(copy.axisLabelX(), QStringLiteral("0.25"));
    moved.setAxisLabelX(QStringLiteral("nine"));
    QCOMPARE(moved.axisLabelX(), QStringLiteral("nine"));
    // Texts are the point's own: a copy changed later leaves the original.
    ChartDataPoint tipped(1, 2, QStringLiteral("L"));
    tipped.setTooltip(QStringLiteral("t"));
    // The copy is taken when the texts are already there. The changes below must reach the copy
    // alone, in both directions.
    ChartDataPoint other = tipped;
    other.setLabel(QStringLiteral("M"));
    other.setLegendText(QStringLiteral("legend"));
    QCOMPARE(tipped.label(), QStringLiteral("L"));
    QVERIFY(tipped.legendText().isEmpty());
    QCOMPARE(other.tooltip(), QStringLiteral("t"));
    QCOMPARE(other.legendText(), QStringLiteral("legend"));
    // Assignment replaces the texts too: the new value has none, so the old label and tooltip must
    // go, while the earlier copy keeps its own.
    tipped = ChartDataPoint(3, 4);
    QVERIFY(tipped.label().isEmpty() && tipped.tooltip().isEmpty());
    QCOMPARE(other.label(), QStringLiteral("M"));
}

void tst_ChartSeries::tableAppendsAndIndexes()
{
    ChartPointSeries series;
    ChartDataPoint *first = series.addXY(1, 1, QStringLiteral("first"));
    // Growth never moves a point that was handed out.
    for (int i = 0; i < 5000; ++i)
        series.addXY(i, i);
    // The pointer returned by the first addXY() must still be the point at position 0 after 5000
    // more were appended.
    QCOMPARE(first, series.at(0));
    QCOMPARE(first->label(), QStringLiteral("first"));
    QCOMPARE(first->series(), &series);
    // The text given to addAxisPointY() is a label and is not parsed: "7" stays the argument text
    // while x is 0.
    ChartDataPoint *axisPoint = series.addAxisPointY(4, QStringLiteral("7"));
    QCOMPARE(axisPoint->valueX(), 0.0);
    QCOMPARE(axisPoint->axisLabelX(), QStringLiteral("7"));
    series.clear();
    series.addXY(0, 0);
    series.addXY(1, 1);
    series.addXY(2, 2);
    // Removing a point moves the others but does not renumber them: the points at positions 0 and
    // 1 keep index 1 and 2, so index and position differ from here on.
    series.remove(0);
    QCOMPARE(series.at(0)->index(), 1);
    QCOMPARE(series.at(1)->index(), 2);
    // Two x and two y values but one label: the lists do not match and nothing is appended. The
    // call returns all points of the series, here the two that were left.
    const QList<ChartDataPoint> mismatched =
        series.addXY(QList<double>{ 1, 2 }, QList<double>{ 1, 2 }, QList<QString>{ QStringLiteral("a") });
    QCOMPARE(mismatched.size(), 2);
    // One point joins the two already there, and the returned list holds all three, not just the
    // new one.
    QCOMPARE(series.addXY(QList<QPointF>{ { 5, 6 } }).size(), 3);
}

void tst_ChartSeries::tableEditsAcrossBlocks()
{
    // Enough points for several storage blocks; edits at and across their
    // edges keep every point in its place.
    ChartDataTablePrivate table;
    // A plain list of y values takes the same edits as the table and serves as the reference for
    // the comparison below.
    QList<double> expected;
    for (int i = 0; i < 2500; ++i) {
        table.appendXY(i, i * 2.0, QString(), QColor());
        expected.append(i * 2.0);
    }
    // The last point alone has a label and a colour, to show that these travel with the value when
    // the edits shift it.
    table.appendXY(2500, -1, QStringLiteral("last"), Qt::red);
    expected.append(-1);
    QVERIFY(table.insertPoint(0, ChartDataPoint(0, 7)));
    expected.insert(0, 7);
    QVERIFY(table.insertCopy(1024, *table.at(1500)));
    // After the insertion at 0, position i holds (i - 1) * 2, so position 1500 gives 2998, which
    // now also stands at 1024.
    expected.insert(1024, expected.at(1500));
    // A copy of a point that the insertion moves.
    QVERIFY(table.insertCopy(10, *table.at(11)));
    // Position 11 held 20 and position 10 held 18. Afterwards 10 holds 20, 11 holds 18 and 12
    // holds 20; reading the source after the shift would have copied 18 instead.
    expected.insert(10, expected.at(11));
    // Positions 1000 to 1099 go, among them the copy put at 1024, which the insertion at 10 had
    // moved to 1025.
    QVERIFY(table.removeRange(1000, 100));
    expected.remove(1000, 100);
    QVERIFY(table.removeAt(0));
    expected.removeAt(0);
    // 2501 points appended, three inserted, 100 and then one removed: 2403 remain.
    QCOMPARE(table.count(), int(expected.size()));
    for (int i = 0; i < table.count(); ++i)
        QCOMPARE(table.at(i)->valueY(), expected.at(i));
    const ChartDataPoint *last = table.at(table.count() - 1);
    QCOMPARE(last->label(), QStringLiteral("last"));
    QCOMPARE(last->color(), QColor(Qt::red));
    QCOMPARE(table.points().size(), expected.size());
    // Removing the whole range empties the table, which must then take new points as usual, with
    // no text left over from the old ones.
    QVERIFY(table.removeRange(0, table.count()));
    QCOMPARE(table.count(), 0);
    table.appendXY(1, 2, QString(), QColor());
    QCOMPARE(table.at(0)->valueY(), 2.0);
    QVERIFY(table.at(0)->label().isEmpty());
}

void tst_ChartSeries::plainPointsMadeWhenAsked()
{
    // Points appended with values only are made when first asked for; they
    // must equal points appended whole, keep their address once made, and
    // survive edits across blocks.
    ChartDataTablePrivate plain, whole;
    const int n = 2600;
    for (int i = 0; i < n; ++i) {
        // One y value is NaN, a missing value, which must come through the bare storage as it is.
        const double x = i * 0.5, y = i == 7 ? qQNaN() : std::sin(i) * 100;
        if (i == 1500) {
            // A point with a label amid plain ones.
            plain.appendXY(x, y, QStringLiteral("L"), Qt::red);
            whole.appendXY(x, y, QStringLiteral("L"), Qt::red);
            continue;
        }
        plain.appendValues(x, y);
        whole.appendXY(x, y, QString(), QColor());
    }
    QCOMPARE(plain.count(), n);
    // Values are read alike before and after a point is made.
    for (int i : { 0, 1023, 1024, 1500, n - 1 }) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int v1 = 0, v2 = 0;
        // values() reads position i without handing out a point, so it can be compared while the
        // plain ones are still bare values.
        plain.values(i, &x1, &y1, &v1);
        whole.values(i, &x2, &y2, &v2);
        QCOMPARE(x1, x2);
        QCOMPARE(y1, y2);
        QCOMPARE(v1, v2);
    }
    // One point is made in the middle of bare values, and its address is kept over the 1000
    // appends that follow.
    ChartDataPoint *early = plain.at(1030);
    QVERIFY(early);
    for (int i = 0; i < 1000; ++i)
        plain.appendValues(n + i, i);
    QCOMPARE(plain.at(1030), early);
    for (int i = 0; i < 1000; ++i)
        whole.appendXY(n + i, i, QString(), QColor());
    // Even positions go through the at() of the changeable table and odd ones through the const
    // at(), so both ways of making a point are compared.
    const ChartDataTablePrivate &readOnly = plain;
    for (int i = 0; i < plain.count(); ++i) {
        const ChartDataPoint *a = i % 2 ? readOnly.at(i) : plain.at(i);
        const ChartDataPoint *b = whole.at(i);
        QCOMPARE(a->valueX(), b->valueX());
        // NaN is not equal to itself, so the missing value is recognised with isnan() on both
        // sides.
        if (std::isnan(b->valueY()))
            QVERIFY(std::isnan(a->valueY()));
        else
            QCOMPARE(a->valueY(), b->valueY());
        QCOMPARE(a->numValue(), b->numValue());
        // The remaining fields were never passed to appendValues(), so a point made late must have
        // the same defaults as one appended whole.
        QCOMPARE(a->index(), b->index());
        QCOMPARE(a->axisLabelX(), b->axisLabelX());
        QCOMPARE(a->label(), b->label());
        QCOMPARE(a->color(), b->color());
        QCOMPARE(a->paletteIndex(), b->paletteIndex());
        QCOMPARE(a->special(), b->special());
    }

    // Edits made before any point was asked for.
    ChartDataTablePrivate edited;
    QList<double> expected;
    for (int i = 0; i < 3000; ++i) {
        edited.appendValues(i, i * 3.0);
        expected.append(i * 3.0);
    }
    QVERIFY(edited.insertPoint(1024, ChartDataPoint(0, -5)));
    expected.insert(1024, -5);
    // Positions 10 to 2009 go, including the -5 inserted at 1024. With one value appended
    // afterwards the table holds 3000 + 1 - 2000 + 1 = 1002.
    QVERIFY(edited.removeRange(10, 2000));
    expected.remove(10, 2000);
    edited.appendValues(1, 42);
    expected.append(42);
    QCOMPARE(edited.count(), int(expected.size()));
    for (int i = 0; i < edited.count(); ++i) {
        double x = 0, y = 0;
        int values = 0;
        // values() comes before at() on purpose: at() makes the point, and the bare value has to
        // be read before that.
        edited.values(i, &x, &y, &values);
        QCOMPARE(y, expected.at(i));
        QCOMPARE(edited.at(i)->valueY(), expected.at(i));
    }
    // An appended point takes its position as index even after earlier edits, here 1001.
    QCOMPARE(edited.at(edited.count() - 1)->index(), edited.count() - 1);
}

// Bad positions are refused with false and leave the count alone. With one point in the table,
// removal accepts position 0 and insertion accepts 0 and 1.
void tst_ChartSeries::tableRefusesBadIndexes()
{
    ChartDataTablePrivate table;
    table.appendXY(0, 0, QString(), QColor());
    QVERIFY(!table.removeAt(-1));
    QVERIFY(!table.removeAt(1));
    // The start is valid but the range would end past the last point; it is refused as a whole and
    // not cut short.
    QVERIFY(!table.removeRange(0, 2));
    QVERIFY(!table.removeRange(-1, 1));
    QVERIFY(!table.insertPoint(2, ChartDataPoint(1, 1)));
    QVERIFY(!table.insertPoint(-1, ChartDataPoint(1, 1)));
    // Inserting at the count is allowed and puts the point at the end.
    QVERIFY(table.insertPoint(1, ChartDataPoint(1, 1)));
    QCOMPARE(table.count(), 2);
    // An inserted point keeps the index it came with, -1 for one from no table; appending is what
    // assigns a number.
    QCOMPARE(table.at(1)->index(), -1);
    QCOMPARE(table.at(2), nullptr);
    QCOMPARE(table.at(-1), nullptr);
    // An empty range is valid and removes nothing.
    QVERIFY(table.removeRange(0, 0));
}

void tst_ChartSeries::pointSerialsFollowTheirStorage_data()
{
    QTest::addColumn<QString>("edit");
    // True when the storage at position 1 must survive the edit, even if another value stands in
    // it afterwards.
    QTest::addColumn<bool>("sameStorage");
    QTest::newRow("append") << QStringLiteral("append") << true;
    QTest::newRow("remove before") << QStringLiteral("remove") << true;
    QTest::newRow("insert before") << QStringLiteral("insert") << true;
    QTest::newRow("replace") << QStringLiteral("replace") << true;
    QTest::newRow("clear, refill") << QStringLiteral("clear") << false;
    QTest::newRow("remove all, refill") << QStringLiteral("removeAll") << false;
    QTest::newRow("plain points, clear, refill") << QStringLiteral("plain") << false;
}

void tst_ChartSeries::pointSerialsFollowTheirStorage()
{
    // A point kept by address stays the same storage while values move
    // through it; once the table freed its storage, a point at the same
    // place (even at the same address) is a different one.
    QFETCH(QString, edit);
    QFETCH(bool, sameStorage);
    ChartDataTablePrivate table;
    // Appends three points with y = 0, 10 and 20, either as bare values or whole.
    const auto fill = [&table](bool plain) {
        for (int i = 0; i < 3; ++i) {
            if (plain)
                table.appendValues(i, i * 10.0);
            else
                table.appendXY(i, i * 10.0, QString(), QColor());
        }
    };
    fill(edit == QLatin1String("plain"));
    const ChartDataPoint *kept = table.at(1);
    // The number is taken before the edit because the storage may be freed by it; afterwards the
    // kept pointer is not followed again.
    const quint64 serial = kept->serial();
    // 0 is never a valid serial here, and the neighbours must have numbers of their own.
    QVERIFY(serial != 0);
    QVERIFY(table.at(0)->serial() != serial && table.at(2)->serial() != serial);
    if (edit == QLatin1String("append")) {
        table.appendXY(3, 30, QString(), QColor());
    } else if (edit == QLatin1String("remove")) {
        // Position 1 now shows y = 20 instead of 10, yet its storage and serial are the ones from
        // before.
        QVERIFY(table.removeAt(0));
    } else if (edit == QLatin1String("insert")) {
        QVERIFY(table.insertPoint(0, ChartDataPoint(-1, -10)));
    } else if (edit == QLatin1String("replace")) {
        QVERIFY(table.replacePoint(1, ChartDataPoint(5, 50)));
    } else if (edit == QLatin1String("removeAll")) {
        QVERIFY(table.removeRange(0, table.count()));
        fill(false);
    } else {
        // Serves both the "clear" and the "plain" rows; they differ in how the table is filled
        // before and after.
        table.clear();
        fill(edit == QLatin1String("plain"));
    }
    const ChartDataPoint *now = table.at(1);
    QCOMPARE(now->serial() == serial, sameStorage);
    // Addresses are compared only where the storage was kept. After a refill the new point may or
    // may not get the old address, so neither result would prove anything.
    if (sameStorage)
        QCOMPARE(now, kept);
}

// A serial names the object that holds a point, not its value: copy construction gives a new one,
// and assignment leaves the target's number as it was.
void tst_ChartSeries::pointCopiesTakeTheirOwnSerial()
{
    ChartDataPoint first(1, 2);
    ChartDataPoint copy(first);
    QVERIFY(copy.serial() != first.serial());
    ChartDataPoint other(3, 4);
    const quint64 serial = other.serial();
    other = first;
    QCOMPARE(other.valueY(), 2.0);
    QCOMPARE(other.serial(), serial);
    // Copies the table hands out are points of their own.
    ChartDataTablePrivate table;
    const ChartDataPoint *stored = table.appendXY(1, 2, QString(), QColor());
    QVERIFY(stored->serial() != first.serial() && stored->serial() != copy.serial());
    // points() returns copies, so even the copy of the stored point has a different number.
    QVERIFY(table.points().constFirst().serial() != stored->serial());
}

void tst_ChartSeries::pointCopiesOutliveTheirSeries()
{
    Chart chart;
    auto *s = new ChartPointSeries;
    chart.appendSeries(s);
    QList<ChartDataPoint> copies = s->addXY(QList<double>{ 1, 2 }, QList<double>{ 3, 4 });
    // Copies stay linked to the table of their series while it lives.
    QCOMPARE(copies.at(0).series(), s);
    // Deleting the series ends the link, so series() must give null and not a dangling pointer;
    // the copies themselves stay usable.
    delete s;
    QCOMPARE(copies.at(0).series(), nullptr);
    copies[0].setLabel(QStringLiteral("kept"));
    QCOMPARE(copies.at(0).label(), QStringLiteral("kept"));
}

// A format is used when it has exactly one conversion that suits a double. In the rows named as
// falling back, the text is the one an empty format gives.
void tst_ChartSeries::labelFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no format") << "" << 1234.5 << "1234.5";
    QTest::newRow("two decimals") << "%.2f" << 1234.5 << "1234.50";
    // 12.34 with one decimal is 12.3, and the doubled percent sign is written as one.
    QTest::newRow("unit and percent sign") << "%.1f %%" << 12.34 << "12.3 %";
    // The application's format writes a small value as it asks.
    QTest::newRow("tiny in the format") << "%.2f" << 0.0000005 << "0.00";
    // %s expects a pointer to text, and following a double as if it were one would be undefined
    // behaviour.
    QTest::newRow("%s falls back") << "%s" << 1.5 << "1.5";
    // %n makes printf write through a pointer argument, which a label does not have.
    QTest::newRow("%n falls back") << "%n%f" << 1.5 << "1.5";
    QTest::newRow("two conversions fall back") << "%f %f" << 1.5 << "1.5";
    // A star takes the width from a further int argument, and there is none.
    QTest::newRow("star width falls back") << "%*f" << 1.5 << "1.5";
    // The L modifier makes printf read a long double, whose size and passing differ from a double
    // on many platforms.
    QTest::newRow("long double falls back") << "%Lf" << 1.5 << "1.5";
    QTest::newRow("huge width falls back") << "%99999f" << 1.5 << "1.5";
    QTest::newRow("no conversion falls back") << "value" << 1.5 << "1.5";
    QTest::newRow("trailing percent falls back") << "%f%" << 1.5 << "1.5";
}

void tst_ChartSeries::labelFormats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    ChartPointSeries series;
    series.label()->setFormat(format);
    ChartDataPoint *point = series.addXY(0, value);
    QCOMPARE(series.label()->pointLabel(point), text);
    // A label set on the point itself wins over the format of the series.
    point->setLabel(QStringLiteral("own"));
    QCOMPARE(series.label()->pointLabel(point), QStringLiteral("own"));
}

// Angles run counter-clockwise from the right while y grows downwards. The box is 42 by 14: a text
// of 40 by 12 with a border of 1 on each side. The expected corners follow from it, for example
// (79, 86) for 90 degrees.
void tst_ChartSeries::labelRectangles_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QPointF>("topLeft");
    QTest::newRow("45: bottom-left on the point") << 45.0 << QPointF(100, 100 - 14);
    // Close to horizontal the box is centred on the point's height instead of standing on it: 100
    // - 14 / 2 = 93.
    QTest::newRow("5: right, centred") << 5.0 << QPointF(100, 100 - 7);
    QTest::newRow("315: top-left on the point") << 315.0 << QPointF(100, 100);
    QTest::newRow("90: above, centred") << 90.0 << QPointF(100 - 21, 100 - 14);
    // A negative angle is accepted and means the same direction as 270 degrees.
    QTest::newRow("-90: below") << -90.0 << QPointF(100 - 21, 100);
}

void tst_ChartSeries::labelRectangles()
{
    QFETCH(double, degrees);
    QFETCH(QPointF, topLeft);
    QPointF text;
    // labelRect() takes radians and returns the box; through its last argument it gives the place
    // where the text starts, one border width inside the corner.
    const QRectF r = labelRect(QPointF(100, 100), degrees * M_PI / 180, QSizeF(40, 12), 1, text);
    QCOMPARE(r.size(), QSizeF(42, 14));
    QCOMPARE(r.topLeft(), topLeft);
    QCOMPARE(text, topLeft + QPointF(1, 1));
}

void tst_ChartSeries::seriesDefaultsAndColours()
{
    ChartPointSeries series;
    QCOMPARE(series.xScaleType(), ChartSeries2D::ScaleQualitative);
    QCOMPARE(series.yScaleType(), ChartSeries2D::ScaleNumerical);
    QVERIFY(series.isMarkerVisible());
    QCOMPARE(series.markerSize(), 8);
    QCOMPARE(series.markerType(), ChartMarker::Circle);
    QVERIFY(series.markerBorderVisible());
    QCOMPARE(series.label()->angle(), 45);
    QCOMPARE(series.label()->lineLength(), 15);
    QCOMPARE(series.shadowAngle(), 315);
    QCOMPARE(series.shadowTransparency(), 140);
    QSignalSpy font(series.label(), &ChartSeriesLabel::fontChanged);
    // Setting the font that is already set must not emit a signal.
    series.label()->setFont(series.label()->font());
    QCOMPARE(font.size(), 0);
    QSignalSpy visible(series.label(), &ChartSeriesLabel::visibleChanged);
    series.label()->setVisible(false);
    // The second call changes nothing, so one signal is expected; that there is one at all shows
    // the label starts visible.
    series.label()->setVisible(false);
    QCOMPARE(visible.size(), 1);

    Chart chart;
    auto *s = new ChartPointSeries;
    s->addXY(1, 1);
    chart.appendSeries(s);
    chart.resize(300, 200);
    build(&chart);
    // The series reports the final colour; its items draw with the start colour.
    QCOMPARE(s->color(), QColor(QStringLiteral("#FF6600")));
    // A colour set by the application is reported at once, with no render in between.
    s->setColor(Qt::blue);
    QCOMPARE(s->color(), QColor(Qt::blue));
}

void tst_ChartSeries::seriesInChart()
{
    Chart chart;
    auto *s = new ChartPointSeries;
    // A chart without views makes a 2D view for the series; the next series joins that view
    // instead of getting another.
    chart.appendSeries(s);
    QCOMPARE(chart.views().size(), 1);
    QVERIFY(qobject_cast<ChartView2D *>(chart.views().first()));
    auto *t = new ChartPointSeries;
    chart.appendSeries(t);
    QCOMPARE(chart.views().size(), 1);
    QCOMPARE(chart.series(), (QList<ChartSeries *>{ s, t }));
    // A removed series has no view and belongs to the caller, who deletes it here. Removing it a
    // second time gives false.
    QVERIFY(chart.removeSeries(t));
    QVERIFY(!chart.removeSeries(t));
    QCOMPARE(t->view(), nullptr);
    delete t;
    // Clearing the series takes the view away as well, so the append that follows has to make a
    // new one.
    chart.clearSeries();
    QVERIFY(chart.views().isEmpty());
    auto *u = new ChartPointSeries;
    chart.appendSeries(u);
    QCOMPARE(chart.views().size(), 1);
    QCOMPARE(u->view(), chart.views().first());
}

void tst_ChartSeries::legendEntries()
{
    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(true);
    auto *a = new ChartPointSeries;
    a->setName(QStringLiteral("Name"));
    a->addXY(1, 1);
    auto *hidden = new ChartPointSeries;
    hidden->setVisible(false);
    auto *b = new ChartPointSeries;
    // With alternate colours the points of a series differ in colour, so the legend lists points
    // and not the series.
    b->setAlternateColor(true);
    // addXY() returns the stored point, so the legend text set on it is the one the legend reads.
    b->addXY(1, 2)->setLegendText(QStringLiteral("p0"));
    b->addXY(2, 3)->setLegendText(QStringLiteral("p1"));
    chart.appendSeries(a);
    chart.appendSeries(hidden);
    chart.appendSeries(b);
    build(&chart);
    ChartLegendItem *legend = ChartPrivate::get(&chart)->rootItem->legendItem();
    QVERIFY(legend);
    QStringList texts;
    for (ChartLegendInterface *e : legend->entries())
        texts << e->legendText();
    QCOMPARE(texts, (QStringList{ "Name", "p0", "p1" }));
    // A legend text set on the series takes the place of its name. The legend item is fetched
    // again after the render.
    a->setLegendText(QStringLiteral("Legend"));
    build(&chart);
    QCOMPARE(ChartPrivate::get(&chart)->rootItem->legendItem()->entries().first()->legendText(),
             QStringLiteral("Legend"));
    // The hidden series takes no palette slot: b's points get 1 and 2.
    QCOMPARE(b->at(0)->paletteIndex(), 1);
    QCOMPARE(b->at(1)->paletteIndex(), 2);
}

void tst_ChartSeries::legendEntryPerPointWithoutAlternateColours()
{
    Chart chart;
    chart.resize(400, 300);
    chart.legend()->setVisible(true);
    auto *s = new ChartPointSeries;
    s->setName(QStringLiteral("Name"));
    s->addXY(1, 2)->setLegendText(QStringLiteral("p0"));
    s->addXY(2, 3)->setLegendText(QStringLiteral("p1"));
    // The private flag asks for an entry per point while the points keep one colour; the legend
    // must follow the flag and not the colours.
    ChartSeriesPrivate::get(s)->legendEntryPerPoint = true;
    chart.appendSeries(s);
    build(&chart);
    QStringList texts;
    for (ChartLegendInterface *e : ChartPrivate::get(&chart)->rootItem->legendItem()->entries())
        texts << e->legendText();
    QCOMPARE(texts, (QStringList{ "p0", "p1" }));
    // The points share the series' colour: one palette slot.
    QCOMPARE(s->data()->paletteIndex(), 0);
    QVERIFY(!s->isAlternateColor());
}

// The hit range is half the marker size with the edge included: size 8 reaches 4 pixels, and size
// 9 reaches 4.5, so 4 hits and 5 misses in both.
void tst_ChartSeries::pointHit_data()
{
    QTest::addColumn<int>("markerSize");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("hit");
    QTest::newRow("size 8, 4 px") << 8 << 4 << true;
    QTest::newRow("size 8, 5 px") << 8 << 5 << false;
    QTest::newRow("size 9, 4 px") << 9 << 4 << true;
    QTest::newRow("size 9, 5 px") << 9 << 5 << false;
}

void tst_ChartSeries::pointHit()
{
    QFETCH(int, markerSize);
    QFETCH(int, offset);
    QFETCH(bool, hit);
    Chart chart;
    chart.resize(400, 300);
    chart.enableMouseTrackingMode();
    // Appended first so that the tested series has index 1, which tells a reported series index
    // from a default of 0.
    auto *first = new ChartPointSeries;
    first->addXY(0, 0);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->setMarkerSize(markerSize);
    s->label()->setVisible(false);
    s->addXY(1, 1);
    s->addXY(5, 5);
    chart.appendSeries(first);
    chart.appendSeries(s);
    build(&chart);
    // The series items are found in the order the series were appended, so the last one belongs to
    // the second series.
    auto *seriesItem = qobject_cast<ChartPointSeriesItem *>(
        ChartPrivate::get(&chart)->rootItem->viewsItem()->childItem(0)->findChildren<ChartPointSeriesItem *>().last());
    auto *pointItem = static_cast<ChartPointSeriesPointItem *>(seriesItem->pointsItem()->childItem(1));
    // The centre is rounded to a whole pixel, so the offset of the row is a whole number of pixels
    // from it.
    const QPoint centre = pointItem->screenPoint().toPoint();
    QSignalSpy spy(&chart, &Chart::chartMouseTrack);
    const QPointF at(centre + QPoint(offset, 0));
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
    QCOMPARE(spy.size(), 1);
    // The signal carries a pointer to the hit info as its first argument.
    ChartHitInfo *info = spy.first().at(0).value<ChartHitInfo *>();
    QCOMPARE(info->hitInfo() == ChartHitInfo::HitDataPoint, hit);
    if (hit) {
        QCOMPARE(info->index(), 1u);
        QCOMPARE(info->pointIndex(), 1u);
    }
}

void tst_ChartSeries::pointHitFindsTheTopMarker_data()
{
    QTest::addColumn<int>("count");
    // Few points are walked one by one; many are looked up in a grid.
    QTest::newRow("3 points") << 3;
    QTest::newRow("250 points") << 250;
}

// Checks that the top marker wins whichever way the points are searched, by running the same
// layout with few and with many points.
void tst_ChartSeries::pointHitFindsTheTopMarker()
{
    // Markers closer than their size overlap, each drawn over the one
    // before: the pointer on the last one reports that one.
    QFETCH(int, count);
    Chart chart;
    chart.resize(400, 300);
    chart.enableMouseTrackingMode();
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->setMarkerSize(12);
    s->label()->setVisible(false);
    // One far point spreads the axis so that the others lie a pixel or two apart.
    s->addXY(1000, 0);
    for (int i = 1; i < count; ++i)
        s->addXY(500 + i * 0.5, 5);
    chart.appendSeries(s);
    build(&chart);
    auto *seriesItem =
        ChartPrivate::get(&chart)->rootItem->viewsItem()->childItem(0)->findChildren<ChartPointSeriesItem *>().last();
    const int last = count - 1;
    auto *top = static_cast<ChartPointSeriesPointItem *>(seriesItem->pointsItem()->childItem(last));
    auto *below = static_cast<ChartPointSeriesPointItem *>(seriesItem->pointsItem()->childItem(last - 1));
    const QPointF centre = top->screenPoint();
    // Makes sure of the premise: with centres less than 6 pixels apart, half the marker size of
    // 12, the pointer also lies on the marker below, so two points could answer.
    QVERIFY(std::abs(centre.x() - below->screenPoint().x()) < 6);
    QSignalSpy spy(&chart, &Chart::chartMouseTrack);
    QMouseEvent move(QEvent::MouseMove, centre, chart.mapToGlobal(centre), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&chart, &move);
    QCOMPARE(spy.size(), 1);
    ChartHitInfo *info = spy.first().at(0).value<ChartHitInfo *>();
    QCOMPARE(info->hitInfo(), ChartHitInfo::HitDataPoint);
    QCOMPARE(info->pointIndex(), unsigned(last));
}

// Hit tests must cope with screen coordinates beyond the range of int and with a marker size at
// its limit, where converting or adding as int would overflow.
void tst_ChartSeries::pointHitExtremes()
{
    Chart chart;
    chart.resize(400, 300);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->label()->setVisible(false);
    s->addXY(1, 1);
    s->addXY(5, 5);
    // A point far beyond any screen coordinate once the axis is fixed.
    s->addXY(1e300, 5);
    chart.appendSeries(s);
    ChartAxisX *x = qobject_cast<ChartView2D *>(chart.views().first())->axisX();
    // With automatic scaling the axis would stretch to 1e300 and the far point would land on the
    // plot; the fixed range pushes it out.
    x->setAutoRange(false);
    x->setFixedRange(0, 10);
    build(&chart);
    auto *seriesItem = ChartPrivate::get(&chart)->rootItem->findChild<ChartPointSeriesItem *>();
    QVERIFY(seriesItem);
    auto *far = static_cast<ChartPointSeriesPointItem *>(seriesItem->pointsItem()->childItem(2));
    // Confirms that the coordinate really does not fit an int before the hit test is tried on it.
    QVERIFY(far->screenPoint().x() > double(std::numeric_limits<int>::max()));
    ChartHitInfo info;
    QVERIFY(!far->hitTest(QPoint(200, 150), &info, ChartHitInfo::HitDataPoint));

    // A marker larger than the chart: every point on screen covers the
    // mouse, and the last of them in series order (drawn on top) answers
    // without walking a grid of that size; the far point covers nothing.
    s->setMarkerSize(std::numeric_limits<int>::max());
    build(&chart);
    seriesItem = ChartPrivate::get(&chart)->rootItem->findChild<ChartPointSeriesItem *>();
    ChartHitInfo huge;
    QVERIFY(seriesItem->hitTest(QPoint(200, 150), &huge, ChartHitInfo::HitDataPoint));
    QCOMPARE(huge.hitInfo(), ChartHitInfo::HitDataPoint);
    // Point 2 comes last in series order but is much farther away than half the marker size, so
    // point 1 is the topmost one that covers the mouse.
    QCOMPARE(huge.pointIndex(), 1u);
}

void tst_ChartSeries::markerCacheBounded()
{
    Chart chart;
    chart.resize(400, 300);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->label()->setVisible(false);
    // Every point in a colour of its own, the last one blue and alone.
    for (int i = 0; i < 600; ++i)
        s->addXY(i % 100, i / 6, QString(), QColor(255, i % 256, (i / 256) * 40));
    // The other colours have red 255 and blue of at most 80, and their y values end at 99. At y =
    // 150 this marker stands clear of them, so its centre shows its own colour.
    ChartDataPoint *last = s->addXY(50, 150, QString(), QColor(Qt::blue));
    chart.appendSeries(s);
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    auto *seriesItem = ChartPrivate::get(&chart)->rootItem->findChild<ChartPointSeriesItem *>();
    QVERIFY(seriesItem);
    // 601 colours are drawn but the cache stops at 256 entries.
    QCOMPARE(seriesItem->cachedMarkerCount(), 256);
    // Markers beyond the cache are still drawn.
    auto *item = static_cast<ChartPointSeriesPointItem *>(
        seriesItem->pointsItem()->childItem(last->index()));
    // Blue must outweigh both other channels; a white background or a marker in one of the reddish
    // colours would fail here.
    const QColor centre = image.pixelColor(item->screenPoint().toPoint());
    QVERIFY2(centre.blue() > centre.red() && centre.blue() > centre.green(),
             qPrintable(centre.name()));
}

// Labels that stand out of the view make the layout run a second time with a smaller rectangle.
// The test works out how much smaller, then checks the cases with one pass and with no room left.
void tst_ChartSeries::labelOverflowSecondPass()
{
    Chart chart;
    chart.resize(400, 300);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->addXY(0, 0);
    s->addXY(1, 100);
    s->label()->setLineLength(60);
    // At 90 degrees the label stands straight above its point, so the overflow is purely vertical.
    s->label()->setAngle(90);
    chart.appendSeries(s);
    auto *view = qobject_cast<ChartView2D *>(chart.views().first());
    // Without side margins the largest value lies on the plot's top edge, which the calculation
    // below relies on.
    view->axisY()->setSideMargins(false);
    Chart2DViewItem *item = build(&chart);
    QCOMPARE(item->layoutPasses(), 2);
    // The second pass starts below the top by the overflow of the first. In
    // the first pass the item's rectangle starts at 11 (border 1, margin 10)
    // and the point at the top of the value axis lies on the plot's top edge,
    // one pixel above; its label stands 60 pixels higher, its box h above that.
    const ChartTextPainter text(s->label()->pointLabel(s->at(1)), s->label()->font(),
                                s->label()->antialiasing());
    // Text height plus a border of 1 above and below, cut to whole pixels.
    const int h = int(std::floor(text.size().height() + 2));
    // This comes to 61 + h: with a box 16 pixels high the overflow is 77 and the rectangle starts
    // at 88.
    const int overflow = 11 - ((11 - 1) - 60 - h);
    QCOMPARE(item->rect().top(), 11 + overflow);
    QCOMPARE(view->boundingRect(), item->rect());

    // Without the point's label, the value axis' top label, centred on the
    // plot's top edge, takes the half that stands above it from the view.
    s->label()->setVisible(false);
    item = build(&chart);
    QCOMPARE(item->layoutPasses(), 2);
    QVERIFY(item->rect().top() > 11);
    // After the second pass the axis labels must lie inside the area the view was given, not just
    // inside the smaller rectangle it kept.
    for (Chart2DViewAxisItem *axis : item->axisItems()) {
        for (const QRectF &r : axis->labelRects())
            QVERIFY2(QRectF(item->givenRect()).contains(r), qPrintable(QStringLiteral("%1, %2").arg(r.left()).arg(r.top())));
    }
    // A layout whose labels all stay inside runs once.
    view->axisX()->label()->setVisible(false);
    view->axisY()->label()->setVisible(false);
    item = build(&chart);
    QCOMPARE(item->layoutPasses(), 1);
    QCOMPARE(item->rect().top(), 11);

    // A line so long that its label leaves every screen: the room it asks for
    // is bounded by the view, which the second pass gives away entirely.
    s->label()->setVisible(true);
    s->label()->setLineLength(std::numeric_limits<int>::max());
    item = build(&chart);
    QCOMPARE(item->layoutPasses(), 2);
    // A QRect whose top is one more than its bottom has height 0, so nothing of the view is left.
    QCOMPARE(item->rect().top(), item->rect().bottom() + 1);
    QVERIFY(item->plotRect().height() <= 0);
}

// Mouse moves follow each removal directly, with no build() in between, so the item tree must not
// reach points, series or views that are gone.
void tst_ChartSeries::treeSafeAfterRemovals()
{
    Chart chart;
    chart.resize(400, 300);
    chart.enableMouseTrackingMode();
    auto *s = new ChartPointSeries;
    for (int i = 0; i < 20; ++i)
        s->addXY(i, i);
    chart.appendSeries(s);
    build(&chart);
    // Sends a mouse move at height 150 through the event system. The calls use a different x each
    // time, so the position really changes.
    auto move = [&chart](int x) {
        const QPointF at(x, 150);
        QMouseEvent e(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &e);
    };
    s->removeRange(0, 15);
    move(200);
    s->clear();
    move(201);
    s->addXY(1, 1);
    move(202);
    // Deleting a series takes it out of its chart, which the check of chart.series() below
    // confirms.
    delete s;
    move(203);
    QVERIFY(chart.series().isEmpty());
    auto *t = new ChartPointSeries;
    t->addXY(1, 1);
    chart.appendSeries(t);
    build(&chart);
    chart.removeView(chart.views().first());
    move(204);
    QVERIFY(chart.views().isEmpty());
}

// Asking a view to remove a series that it does not hold must change nothing, neither in that view
// nor in the one that holds it.
void tst_ChartSeries::removeSeriesOfAnotherView()
{
    Chart chart;
    chart.resize(300, 200);
    auto *first = new ChartView2D;
    auto *second = new ChartView2D;
    chart.appendView(first);
    chart.appendView(second);
    auto *s = new ChartPointSeries;
    s->addXY(1, 2);
    QVERIFY(first->appendSeries(s));
    // Becomes null when the series is deleted, so its end can be checked without touching freed
    // memory.
    QPointer<ChartPointSeries> guard(s);
    build(&chart);
    second->removeSeries(s);
    // The series stays where it is, with its view recorded.
    QCOMPARE(s->view(), first);
    QCOMPARE(first->series().size(), 1);
    QCOMPARE(chart.series().size(), 1);
    build(&chart);
    // Removing a view deletes it together with the series in it. The chart must still render with
    // just the empty second view.
    chart.removeView(first);
    QVERIFY(!guard);
    QVERIFY(chart.series().isEmpty());
    build(&chart);
}

void tst_ChartSeries::nanCoordinateNeitherDrawnNorHit()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Chart chart;
    chart.resize(400, 300);
    auto *s = new ChartPointSeries;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->setColor(QColor(255, 0, 0));
    s->setMarkerSize(12);
    s->label()->setVisible(false);
    s->addXY(0, 0);
    // The two complete points span both axes, so the spots computed below lie inside the plot.
    s->addXY(10, 10);
    s->addXY(nan, 3);
    s->addXY(5, nan);
    chart.appendSeries(s);
    Chart2DViewItem *viewItem = build(&chart);
    QVERIFY(viewItem);
    auto *seriesItem = viewItem->findChildren<ChartPointSeriesItem *>().first();
    auto *view = qobject_cast<ChartView2D *>(s->view());
    // Where a missing coordinate used to land: the middle of its axis.
    const double midX = view->axisX()->boundingRect().center().x();
    const double midY = view->axisY()->boundingRect().center().y();
    // The point without x is looked for at the middle of the x axis and at y = 3, the point
    // without y at x = 5 and the middle of the y axis.
    const QList<QPoint> formerSpots{ QPoint(int(midX), int(view->axisY()->valueToPoint(3))),
                                     QPoint(int(view->axisX()->valueToPoint(5)), int(midY)) };
    for (int i = 2; i < 4; ++i) {
        auto *item = static_cast<ChartPointSeriesPointItem *>(seriesItem->pointsItem()->childItem(i));
        const QPointF p = item->screenPoint();
        // One non-finite coordinate is enough to mark the place as missing; the other may be an
        // ordinary number.
        QVERIFY(!std::isfinite(p.x()) || !std::isfinite(p.y()));
    }
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    for (const QPoint &spot : formerSpots) {
        ChartHitInfo hit;
        // Other items may answer at this spot, so the test on the whole tree rules out just a data
        // point, while the series item itself must not answer at all.
        ChartPrivate::get(&chart)->rootItem->hitTest(spot, &hit, ChartHitInfo::HitDataPoint);
        QVERIFY2(hit.hitInfo() != ChartHitInfo::HitDataPoint, qPrintable(QString::number(hit.pointIndex())));
        QVERIFY(!seriesItem->hitTest(spot, &hit, ChartHitInfo::HitDataPoint));
        const QColor c = image.pixelColor(spot);
        // Looks for a strong red, the colour of the series; axis lines or grid lines at the spot
        // do not disturb the check.
        QVERIFY2(!(c.red() > 200 && c.green() < 80 && c.blue() < 80), qPrintable(c.name()));
    }
    // The complete points still answer.
    ChartHitInfo hit;
    const QPoint first(int(view->axisX()->valueToPoint(10)), int(view->axisY()->valueToPoint(10)));
    QVERIFY(seriesItem->hitTest(first, &hit, ChartHitInfo::HitDataPoint));
    QCOMPARE(hit.pointIndex(), 1u);
}

// With shadows on and markers off nothing may be drawn. There are two ways to paint the markers,
// the series item as a whole and the point items one by one, and both are checked.
void tst_ChartSeries::hiddenMarkerDrawsNoShadow()
{
    auto render = [](bool markerVisible, bool throughPointItem) {
        Chart chart;
        chart.resize(300, 200);
        auto *s = new ChartPointSeries;
        s->setXScaleType(ChartSeries2D::ScaleNumerical);
        s->label()->setVisible(false);
        s->setShadow(true);
        s->setMarkerSize(20);
        s->setMarkerVisible(markerVisible);
        for (int i = 0; i < 5; ++i)
            s->addXY(i, i);
        chart.appendSeries(s);
        Chart2DViewItem *viewItem = build(&chart);
        // Only the series is painted here, not the chart, so without axes or title the image stays
        // plain white unless markers or shadows are drawn.
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        auto *seriesItem = viewItem->findChildren<ChartPointSeriesItem *>().first();
        if (throughPointItem) {
            for (GraphicsItem *item : seriesItem->pointsItem()->childItems())
                item->paint(&painter);
        } else {
            seriesItem->paint(&painter);
        }
        // The painter has to be finished before the image it draws on is returned.
        painter.end();
        return image;
    };
    for (bool throughPointItem : { false, true }) {
        QImage blank(300, 200, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        // The counter-check: with visible markers something is drawn, so an empty image in the
        // next line means more than a painter that never worked.
        QVERIFY(render(true, throughPointItem) != blank);
        QCOMPARE(render(false, throughPointItem), blank);
    }
}

namespace {

// A formula that computes nothing and counts how often it is asked to build its points. It puts
// its inputs straight into the private list, in the order given.
class CountingFormula : public ChartDataFormula
{
public:
    explicit CountingFormula(const QList<ChartSeries *> &inputs)
    {
        for (ChartSeries *s : inputs)
            ChartDataFormulaPrivate::get(this)->inputSeries.append(s);
    }
    void buildPoints() override { ++builds; }
    int builds = 0;
};

} // namespace

// Covers the lookup of input series, the free data value, and who deletes what between a formula
// and its series.
void tst_ChartSeries::formulaInputsAndData()
{
    auto *a = new ChartPointSeries;
    auto *b = new ChartPointSeries;
    ChartPointSeries stranger;
    auto *formula = new CountingFormula({ a, b });
    QVERIFY(!formula->isNonDiscreteCurve());
    QCOMPARE(formula->inputSeriesCount(), 2);
    QCOMPARE(formula->inputSeriesAt(1), b);
    // Positions outside the list give null, on either side.
    QCOMPARE(formula->inputSeriesAt(-1), nullptr);
    QCOMPARE(formula->inputSeriesAt(2), nullptr);
    QCOMPARE(formula->findInputSeriesIndex(b), 1);
    QCOMPARE(formula->findInputSeriesIndex(&stranger), -1);
    formula->setData(42);
    QCOMPARE(formula->data(), QVariant(42));
    // An input deleted behind the formula's back reads as null.
    delete b;
    // The deleted input keeps its slot as null, so the positions of the other inputs do not shift.
    QCOMPARE(formula->inputSeriesAt(1), nullptr);
    QPointer<CountingFormula> guard(formula);
    a->addXY(1, 1);
    // Attaching the formula makes the series its parent and builds the points once, right away.
    a->setDataFormula(formula);
    QCOMPARE(formula->parentSeries(), a);
    QCOMPARE(formula->builds, 1);
    // The series owns the formula.
    delete a;
    QVERIFY(!guard);
}

// Values far below 1 (a sensor in volts, a probability) read and stand as
// themselves; only what the arithmetic of doubles leaves of 0 among larger
// values reads as 0, and a format of the application's is always used.
void tst_ChartSeries::smallValuesOnTheirOwnScale_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("probe");
    // Empty: the probed point reads as its own value.
    QTest::addColumn<QString>("expected");
    // In doubles this is not 0 but about 5.55e-17, the usual remainder of decimal fractions in
    // binary.
    const double noise = (0.1 + 0.2) - 0.3;
    QTest::newRow("values near 1e-7") << QList<double>{ 1e-7, 2e-7, 3e-7, 1.5e-7 } << QString() << 1 << QString();
    QTest::newRow("values near 1e-8") << QList<double>{ 1e-8, 3e-8, 2e-8, 4e-8 } << QString() << 0 << QString();
    // An application format applies to small values too: 5e-7 with "%.2e" gives 5.00e-07.
    QTest::newRow("an explicit format") << QList<double>{ 5e-7, 6e-7, 7e-7 } << QStringLiteral("%.2e") << 0
                                        << QStringLiteral("5.00e-07");
    // The same remainder with a format is written out, while the next row, without one, expects
    // "0".
    QTest::newRow("an explicit format on a binary tail")
            << QList<double>{ 0.3, noise, 0.35, 0.25 } << QStringLiteral("%.2e") << 1 << QStringLiteral("5.55e-17");
    QTest::newRow("a binary tail among values near 0.3")
            << QList<double>{ 0.3, noise, 0.35, 0.25 } << QString() << 1 << QStringLiteral("0");
}

void tst_ChartSeries::smallValuesOnTheirOwnScale()
{
    QFETCH(QList<double>, values);
    QFETCH(QString, format);
    QFETCH(int, probe);
    QFETCH(QString, expected);
    // This colour is searched for in the image below, so nothing else in the chart should come
    // near it.
    const QColor colour(200, 30, 170);

    Chart chart;
    chart.resize(500, 400);
    chart.legend()->setVisible(false);
    auto *s = new ChartLineSeries2D;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->setColor(colour);
    s->setThickness(3);
    s->label()->setVisible(false);
    if (!format.isEmpty())
        s->label()->setFormat(format);
    for (int i = 0; i < values.size(); ++i)
        s->addXY(i, values.at(i));
    chart.appendSeries(s);
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);

    // Read after the render, when the series is in a chart that has been laid out with all its
    // values.
    const QString text = s->label()->pointLabel(s->at(probe));
    if (expected.isEmpty()) {
        bool ok = false;
        const double read = QLocale().toDouble(text, &ok);
        // qFuzzyCompare() compares relative to the size of the numbers, so it stays strict for
        // values near 1e-8, where a fixed tolerance would accept 0.
        QVERIFY2(ok && qFuzzyCompare(read, values.at(probe)), qPrintable(text));
    } else {
        QCOMPARE(text, expected);
    }

    // The axis spans the values, not half a unit around 0.
    auto *view = qobject_cast<ChartView2D *>(chart.views().first());
    const double largest = *std::max_element(values.cbegin(), values.cend());
    QVERIFY(view->axisY()->maxValue() >= largest);
    // For values up to 3e-7 the axis must end below 3e-6; an axis made for whole units would end
    // far above that.
    QVERIFY2(view->axisY()->maxValue() < 10 * largest, qPrintable(QString::number(view->axisY()->maxValue())));
    // Its labels tell the values apart.
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    auto *viewItem = qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0));
    QVERIFY(viewItem);
    QSet<QString> texts;
    for (Chart2DViewAxisItem *axisItem : viewItem->axisItems()) {
        // The x axis counts the points from 0 and says nothing about small values, so only the y
        // axis is looked at.
        if (axisItem->axis() != view->axisY())
            continue;
        for (const ChartAxisLabelEntry &label : axisItem->labels()) {
            texts.insert(label.text);
            // Only the label at zero itself may read "0"; any other would mean that its value was
            // rounded away.
            if (label.value != 0.0)
                QVERIFY2(label.text != QStringLiteral("0"), qPrintable(QString::number(label.value)));
        }
    }
    // A set drops repeated texts, so three entries mean three different labels.
    QVERIFY2(texts.size() >= 3, qPrintable(QStringList(texts.cbegin(), texts.cend()).join(QLatin1Char(' '))));
    // The points stand at their heights: the line spans much of the plot.
    int top = image.height(), bottom = -1;
    // Finds the highest and lowest rows with a pixel close to the line colour, where the three
    // channel differences add up to less than 40. If none is found, top stays at the image height
    // and bottom at -1, and the check below fails.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                        + std::abs(c.blue() - colour.blue())
                < 40) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    // A line pressed flat would cover little more than its thickness of 3 pixels.
    QVERIFY2(bottom - top > 50, qPrintable(QStringLiteral("the line from %1 to %2").arg(top).arg(bottom)));
}

// Supplies main() with the application object that rendering needs. The moc file is included
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_ChartSeries)
#include "tst_chartseries.moc"
