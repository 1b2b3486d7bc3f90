// How the chart reads the values an application gives it: in code through
// the variant forms of addXY and addY, in the cells of a bound model, and
// from a trend formula of its own. Every reader runs under a German locale,
// where numbers are written "1.234,56".
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartkindfixture.h"
#include "chartlineseries2d.h"
#include "chartmodelcontroller.h"
#include "chartopenhighlowcloseseries.h"
#include "chartpieseries.h"
#include "charttrenddataformula.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Stands for "no value" in the expected columns. NaN compares unequal even to itself, so a check
// against it has to go through same(); a plain QCOMPARE of doubles is kept for values that are
// known numbers.
const double none = std::numeric_limits<double>::quiet_NaN();
const QDate day(2024, 3, 1);
// Built from day, so it has to stay below it: constants at namespace scope in one source file are
// initialised in the order they are written.
const QDateTime morning(day, QTime(9, 0));

// The number a date stands for on a date-time scale: milliseconds since 1970. For 2024 that is
// about 1.7e12, far below 2^53, so the double holds it exactly. Local times are converted the same
// way for each expected value, so the machine's time zone does not enter the results.
double at(const QDateTime &stamp)
{
    return double(stamp.toMSecsSinceEpoch());
}

// One form of a value and what it reads as on a numerical and on a
// date-time scale; label is the category a qualitative argument axis shows
// for it when it is a text or a date (null: a number's own text).
struct Form
{
    const char *name;
    QVariant value;
    // The two readings differ only for some texts. The ISO text reads as 0 on a numerical scale
    // but as its moment on a date-time one, and "Mon" reads as 0 on the first and as NaN on the
    // second.
    double numerical;
    double dateTime;
    QString label;
};

// The common table behind most of the data functions: a row added here is run through each reader
// and scale they list. It is built while the rows are collected, before a test body sets its
// GermanLocale, so nothing in it may depend on the default locale.
QList<Form> forms()
{
    const QString iso = QStringLiteral("2024-03-01 09:00:00");
    return {
        { "int", QVariant(7), 7, 7, QString() },
        { "double", QVariant(2.5), 2.5, 2.5, QString() },
        { "QDate", QVariant(day), at(day.startOfDay()), at(day.startOfDay()), QStringLiteral("2024-03-01") },
        { "QDateTime", QVariant(morning), at(morning), at(morning), QVariant(morning).toString() },
        { "ISO date text", QVariant(iso), 0, at(morning), iso },
        { "C text", QVariant(QStringLiteral(" 2.49 ")), 2.49, 2.49, QStringLiteral(" 2.49 ") },
        { "German text", QVariant(QStringLiteral("1.234,56")), 1234.56, 1234.56, QStringLiteral("1.234,56") },
        { "German negative text", QVariant(QStringLiteral("-17,5")), -17.5, -17.5, QStringLiteral("-17,5") },
        { "German date text", QVariant(QStringLiteral("01.03.2024 09:00")), 0, at(morning),
          QStringLiteral("01.03.2024 09:00") },
        { "German date text, two-digit year", QVariant(QStringLiteral("01.03.24")), 0, at(day.startOfDay()),
          QStringLiteral("01.03.24") },
        // No value on a date-time scale, never 1970.
        { "text that is no number", QVariant(QStringLiteral("Mon")), 0, none, QStringLiteral("Mon") },
        { "NULL", QVariant(), none, none, QString() },
        { "SQL NULL", QVariant(QMetaType::fromType<double>()), none, none, QString() },
    };
}

const char *scaleName(int scale)
{
    switch (scale) {
    case ChartSeries2D::ScaleQualitative:
        return "qualitative";
    case ChartSeries2D::ScaleDateTime:
        return "date-time";
    default:
        return "numerical";
    }
}

double expectedOn(const Form &form, int scale)
{
    // A qualitative scale takes the numerical column, as it has none of its own. There the result
    // mainly tells whether the argument is empty: "Mon" gives 0 and makes a category, NULL gives
    // NaN and makes none.
    return scale == ChartSeries2D::ScaleDateTime ? form.dateTime : form.numerical;
}

// Equal, NaN included: an empty value must stay empty.
bool same(double got, double expected)
{
    // Has to come first: each comparison with NaN is false, so an expected NaN would fail below
    // even when the value read is NaN too. A NaN read where a number is expected still fails
    // there, as it should.
    if (std::isnan(expected))
        return std::isnan(got);
    // qFuzzyCompare works relative to the smaller number and is useless next to 0, so both sides
    // are moved up by 1. Its tolerance is one part in 1e12, which for a date near 1.7e12 is still
    // under 2 ms. The exact comparison settles infinities, whose difference is NaN.
    return qFuzzyCompare(got + 1.0, expected + 1.0) || got == expected;
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in and reports
// that line. Both arguments appear twice in the expansion, so they must have no side effects. With
// 17 digits two different doubles print differently in the message.
#define COMPARE_VALUE(got, expected)                                                                        \
    QVERIFY2(same((got), (expected)), qPrintable(QStringLiteral("got %1, expected %2")                      \
                                                     .arg((got), 0, 'g', 17)                                 \
                                                     .arg((expected), 0, 'g', 17)))

// Puts the default locale back after each row.
struct GermanLocale
{
    // Initialised before the constructor body runs, so it copies the default locale as it was
    // before the German one is set. Moving this into the body after setDefault would save the
    // wrong locale.
    QLocale previous;
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Done in a destructor because a failing check returns early from the test; the next row would
    // otherwise start under the German locale.
    ~GermanLocale() { QLocale::setDefault(previous); }
};

// The text a point shows for a number given in code.
QString numberText(double value)
{
    // Asks a throwaway series for the label instead of spelling it out here, so the expected text
    // follows the chart's own way of writing numbers. The string is copied out before the series
    // goes.
    ChartLineSeries2D reference;
    return reference.addXY(value, 0.0)->axisLabelX();
}

// A row of model cells, the column'th holding value.
QList<QStandardItem *> cellRow(const QList<QVariant> &cells)
{
    // The items belong to nobody until the list is passed to appendRow, which hands them to the
    // model; a row that is built must therefore be appended.
    QList<QStandardItem *> row;
    for (const QVariant &cell : cells) {
        auto *item = new QStandardItem;
        // An invalid variant leaves the item without data, so the cell answers with an invalid
        // variant as well. A typed null passes this test and is stored, which keeps "NULL" and
        // "SQL NULL" two different cases in a model.
        if (cell.isValid())
            item->setData(cell, Qt::DisplayRole);
        row.append(item);
    }
    return row;
}

// A model of three data items whose cell at column holds the value: the
// first before the series is bound, the second set once bound, the third
// inserted once bound, so that every way a cell reaches the chart is read.
struct ThreeWays
{
    QStandardItemModel model;
    // Declared after the model so that it is destroyed first, while the model it watches still
    // exists. In Fatal mode a breach of the model rules ends the program instead of only being
    // logged.
    std::unique_ptr<QAbstractItemModelTester> tester;
    int column;
    QVariant value;

    // In the body, column and value mean the parameters, which hide the members of the same name.
    // column must be an index into cells, since the copy is written to without a check.
    ThreeWays(const QList<QVariant> &cells, int column, const QVariant &value) : column(column), value(value)
    {
        QList<QVariant> first = cells;
        first[column] = value;
        model.appendRow(cellRow(first));
        // Holds the plain cells for now; changeAfterBinding overwrites the one at column, so that
        // the chart sees a change to a row it already knows.
        model.appendRow(cellRow(cells));
        tester = std::make_unique<QAbstractItemModelTester>(&model,
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // Call it once, after setModel: earlier, all three rows would be read in the first pass and
    // the change and insert signals would go untested. It must get the same cells as the
    // constructor, because the tests expect the other column to be equal in all three rows.
    void changeAfterBinding(const QList<QVariant> &cells)
    {
        model.setData(model.index(1, column), value, Qt::DisplayRole);
        QList<QVariant> third = cells;
        third[column] = value;
        model.appendRow(cellRow(third));
    }
};

// A formula of the application's that gives one value wherever it is asked.
class ConstantFormula : public ChartTrendDataFormula
{
public:
    // The trend type is only what the base class needs to be told; the values come from calcYValue
    // below, not from a line fitted to the input.
    ConstantFormula(ChartSeries *input, const QVariant &value)
        : ChartTrendDataFormula(TrendLinear, input), m_value(value)
    {
    }

protected:
    bool calcYValue(double x, QVariant &value) override
    {
        Q_UNUSED(x);
        // Hands over the variant unconverted and reports success even when it is empty. The reader
        // therefore has to find out from the variant itself that there is no value, and has to
        // turn texts and dates into numbers on its own.
        value = m_value;
        return true;
    }

private:
    QVariant m_value;
};

// A model that shows its cells as text for the user (currency, a long
// date) and holds the values underneath, as an application's own model
// does; a cell may answer only one of the two roles.
class TwoRoleModel : public QAbstractTableModel
{
public:
    struct Cell
    {
        QVariant display, edit;
    };
    // Filled directly before a series is bound; that sends no signal. Once a view or series
    // listens, changes go through setCell. All rows need the same length, because columnCount
    // looks at the first one only.
    QList<QList<Cell>> rows;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent is a cell, and cells of a table have no children. Answering with the row
        // count there would describe an endless tree, which the model tester rejects.
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || rows.isEmpty() ? 0 : int(rows.first().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Turns away invalid indexes and those of another model or out of range, so that the
        // unguarded at() calls below stay within the lists.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return QVariant();
        const Cell &cell = rows.at(index.row()).at(index.column());
        if (role == Qt::DisplayRole)
            return cell.display;
        // Roles other than display and edit get an invalid variant. The two stored roles do not
        // stand in for each other, unlike in QStandardItemModel, where they share one value; this
        // is why the test needs a model of its own.
        return role == Qt::EditRole ? cell.edit : QVariant();
    }
    // Replaces both roles at once and names no roles in the signal, which by Qt's convention means
    // that all of them may have changed. The cell must exist already.
    void setCell(int row, int column, const Cell &cell)
    {
        rows[row][column] = cell;
        Q_EMIT dataChanged(index(row, column), index(row, column));
    }
};

} // namespace

// Qt Test calls the _data slot of a test once and then the test once for each row it added;
// datesGivenInCodeSpanTheirDays has no table and runs once. The pairing is by name, so the two
// have to be renamed together.
class tst_ChartValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init runs before each row, not just once per test. The pattern matches every message, so a
    // warning printed while a value is read fails the row even if the number comes out right.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void variantForms_data();
    void variantForms();
    void datesGivenInCodeSpanTheirDays();
    void valueSettersRedraw_data();
    void valueSettersRedraw();
    void scaleChangeRereadsCodePoints_data();
    void scaleChangeRereadsCodePoints();
    void editRoleUnderText_data();
    void editRoleUnderText();
    void boundCells_data();
    void boundCells();
    void recordValues_data();
    void recordValues();
    void priceArguments_data();
    void priceArguments();
    void formulaValues_data();
    void formulaValues();
};

void tst_ChartValues::variantForms_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("label");
    // Only the argument can be qualitative, so the value readers are given two scales. That makes
    // 3 + 2 + 2 = 7 pairs of reader and scale, each run over the 13 forms: 91 rows.
    const QList<std::pair<const char *, QList<int>>> readers = {
        { "addXY argument",
          { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime, ChartSeries2D::ScaleQualitative } },
        { "addXY value", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "addY value", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
    };
    for (const auto &reader : readers) {
        for (const int scale : reader.second) {
            for (const Form &form : forms()) {
                const double expected = expectedOn(form, scale);
                // Stays null where there is no category to check, and the test then skips the
                // label. On a qualitative scale the text "1.234,56" keeps its own spelling, while
                // the int 7, which has no label in the table, gets the text a series shows for 7.
                QString label;
                // An empty argument makes no category: its text is not asked.
                if (scale == ChartSeries2D::ScaleQualitative && !std::isnan(expected))
                    label = !form.label.isNull() ? form.label : numberText(expected);
                QTest::addRow("%s, %s scale: %s", reader.first, scaleName(scale), form.name)
                    << QString::fromLatin1(reader.first) << scale << form.value << expected << label;
            }
        }
    }
}

void tst_ChartValues::variantForms()
{
    QFETCH(QString, reader);
    QFETCH(int, scale);
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    QFETCH(QString, label);
    GermanLocale german;
    ChartLineSeries2D series;
    const bool argument = reader == QLatin1String("addXY argument");
    // Only the axis under test gets the row's scale; the other stays numerical, so that its fixed
    // number reads the same in each row. The scales are set before the point is added, because the
    // variant is read on the scale in force at that time.
    series.setXScaleType(argument ? ChartSeries2D::ScaleType(scale) : ChartSeries2D::ScaleNumerical);
    series.setYScaleType(argument ? ChartSeries2D::ScaleNumerical : ChartSeries2D::ScaleType(scale));
    ChartDataPoint *point = nullptr;
    // The coordinate not under test is a fixed number, 1 here and 3 in the next branch. It is
    // checked again further down, which shows that an odd or empty variant does not disturb its
    // neighbour.
    if (argument)
        point = series.addXY(value, QVariant(1), QStringLiteral("label"), Qt::red);
    else if (reader == QLatin1String("addXY value"))
        point = series.addXY(QVariant(3), value, QStringLiteral("label"), Qt::red);
    else
        point = series.addY(value, QStringLiteral("label"), Qt::red);
    QVERIFY(point);
    QCOMPARE(series.count(), 1);
    // The pointer handed back must be the series' own point and not a copy, since callers go on to
    // change the point through it.
    QCOMPARE(point, series.at(0));
    QCOMPARE(point->label(), QStringLiteral("label"));
    QCOMPARE(point->color(), QColor(Qt::red));
    if (argument) {
        COMPARE_VALUE(point->valueX(), expected);
        QCOMPARE(point->valueY(), 1.0);
        // A null label means the row makes no claim about the text: the scale is not qualitative
        // or the argument is empty.
        if (!label.isNull())
            QCOMPARE(point->axisLabelX(), label);
    } else {
        // addY puts its point at argument 0, addXY where it is told.
        QCOMPARE(point->valueX(), reader == QLatin1String("addY value") ? 0.0 : 3.0);
        COMPARE_VALUE(point->valueY(), expected);
    }
}

void tst_ChartValues::datesGivenInCodeSpanTheirDays()
{
    // A live chart of readings given in code beside the same readings bound
    // from a model: the date axis spans their five days, not back to 1970.
    KindFixture f;
    // Both series get the same five readings, 1 to 5 March at 09:00 with values 10 to 14, one
    // through addXY and one through a model. They share one chart and so one argument axis.
    auto *given = new ChartLineSeries2D;
    given->setXScaleType(ChartSeries2D::ScaleDateTime);
    QStandardItemModel model;
    for (int i = 0; i < 5; ++i) {
        const QDateTime stamp = morning.addDays(i);
        QVERIFY(given->addXY(QVariant(stamp), QVariant(10 + i)));
        model.appendRow(cellRow({ QVariant(stamp), QVariant(10 + i) }));
    }
    auto *bound = new ChartLineSeries2D;
    bound->setXScaleType(ChartSeries2D::ScaleDateTime);
    bound->setModel(&model);
    f.chart.appendSeries(given);
    f.chart.appendSeries(bound);
    f.render();
    // Exact equality is right here: both ways start from the same QDateTime, so a difference would
    // mean that code and model read dates by different rules.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(given->at(i)->valueX(), bound->at(i)->valueX());
    // Leaves the axis some room for rounding: it may start no earlier than 25 February and must
    // end between 5 and 11 March. One date read as 0 would pull the start back to 1970 and fail
    // here.
    QVERIFY2(f.axisX()->viewMinValue() >= at(morning.addDays(-5)),
             qPrintable(QDateTime::fromMSecsSinceEpoch(qint64(f.axisX()->viewMinValue())).toString(Qt::ISODate)));
    QVERIFY(f.axisX()->viewMaxValue() <= at(morning.addDays(10)));
    QVERIFY(f.axisX()->viewMaxValue() >= at(morning.addDays(4)));
}

void tst_ChartValues::valueSettersRedraw_data()
{
    // A value changed on a point of a shown chart, as an application edits
    // a reading: the picture follows without a call of its own. A setter
    // stores only on a point of at most as many values as it names; where
    // it stores nothing, nothing changes.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<double>("value");
    // Drives all three checks of the test: the value read back, the pending update and the picture
    // have to change together or not at all.
    QTest::addColumn<bool>("stores");
    QTest::newRow("line, X") << "line" << "X" << 40.0 << true;
    QTest::newRow("line, Y") << "line" << "Y" << 90.0 << true;
    QTest::newRow("bubble, X") << "bubble" << "X" << 40.0 << true;
    // A bubble holds two values, Y and its size. setValueY names one, which is fewer than two, so
    // nothing is stored; setValueY1 in the next row names two and stores. A line point has one
    // value, so setValueY works there.
    QTest::newRow("bubble, Y: not stored") << "bubble" << "Y" << 90.0 << false;
    QTest::newRow("bubble, size (Y1)") << "bubble" << "Y1" << 30.0 << true;
    // The price point holds four values. setValueY2 names three of them and stores nothing, while
    // setValueY3 names all four and stores.
    QTest::newRow("price, Y2: not stored") << "price" << "Y2" << -50.0 << false;
    QTest::newRow("price, Y3") << "price" << "Y3" << 90.0 << true;
}

void tst_ChartValues::valueSettersRedraw()
{
    QFETCH(QString, kind);
    QFETCH(QString, setter);
    QFETCH(double, value);
    QFETCH(bool, stores);
    KindFixture f;
    ChartSeries2D *series = nullptr;
    if (kind == QLatin1String("line")) {
        series = new ChartLineSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        // The values alternate between 3 and 4, so the point changed later, the second, starts at
        // X 2 and Y 4. The new values, 40 and 90, lie far outside the old range, so that a redraw
        // has to show.
        for (int i = 0; i < 4; ++i)
            series->addXY(double(i + 1), double(3 + i % 2));
    } else if (kind == QLatin1String("bubble")) {
        series = new ChartBubbleSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < 4; ++i)
            series->addXYY1(double(i + 1), double(3 + i % 2), 1.0);
    } else {
        series = new ChartCandleStickSeries;
        for (int i = 0; i < 4; ++i)
            series->addXYY1Y2Y3(QStringLiteral("D%1").arg(i), 10, 12, 8, 11);
    }
    f.chart.appendSeries(series);
    const QImage before = f.render();
    // The first render must leave nothing pending. Without this baseline, a state other than 0
    // after the setter could be left over from building the chart.
    QCOMPARE(f.updateState(), 0);
    ChartDataPoint *point = series->at(1);
    // Reads the coordinate that the row's setter names, and is used before and after the call, so
    // that a refused change can be compared with the old value.
    const auto read = [&] {
        if (setter == QLatin1String("X"))
            return point->valueX();
        if (setter == QLatin1String("Y"))
            return point->valueY();
        if (setter == QLatin1String("Y1"))
            return point->valueY1();
        if (setter == QLatin1String("Y2"))
            return point->valueY2();
        return point->valueY3();
    };
    const double old = read();
    if (setter == QLatin1String("X"))
        point->setValueX(value);
    else if (setter == QLatin1String("Y"))
        point->setValueY(value);
    else if (setter == QLatin1String("Y1"))
        point->setValueY1(value);
    else if (setter == QLatin1String("Y2"))
        point->setValueY2(value);
    else
        point->setValueY3(value);
    QCOMPARE(read(), stores ? value : old);
    // Has to be asked before the second render, since rendering brings the state back to 0, as the
    // check after the first one shows. It proves that the setter itself asked for the update.
    QCOMPARE(f.updateState() != 0, stores);
    const QImage after = f.render();
    // Comparing whole images works in both directions: a stored value must reach the picture, and
    // a refused one must leave each pixel as it was.
    QCOMPARE(after != before, stores);
}

void tst_ChartValues::scaleChangeRereadsCodePoints_data()
{
    // Points added in code, then the argument scale changed, before the
    // chart was shown or after (when a qualitative axis has grouped them):
    // each stands where the same value added on the new scale would.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    // What the point reads as on the scale it came from, for the return trip. It is filled in for
    // qualitative rows too, but the test does not compare it there.
    QTest::addColumn<double>("back");
    const QList<std::pair<int, int>> changes = {
        { ChartSeries2D::ScaleQualitative, ChartSeries2D::ScaleNumerical },
        { ChartSeries2D::ScaleQualitative, ChartSeries2D::ScaleDateTime },
        { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime },
        { ChartSeries2D::ScaleDateTime, ChartSeries2D::ScaleNumerical },
    };
    for (const auto &change : changes) {
        for (const bool shown : { false, true }) {
            for (const Form &form : forms()) {
                // A text read on a scale of numbers is kept only as its
                // number (or as no value): it cannot be read as a date again.
                if (change.first != ChartSeries2D::ScaleQualitative && form.value.typeId() == QMetaType::QString
                    && !same(form.numerical, form.dateTime))
                    continue;
                QTest::addRow("%s to %s, %s: %s", scaleName(change.first), scaleName(change.second),
                              shown ? "shown" : "not shown", form.name)
                    << change.first << change.second << shown << form.value << expectedOn(form, change.second)
                    << expectedOn(form, change.first);
            }
        }
    }
}

void tst_ChartValues::scaleChangeRereadsCodePoints()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, shown);
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    QFETCH(double, back);
    GermanLocale german;
    KindFixture f;
    auto *series = new ChartLineSeries2D;
    series->setXScaleType(ChartSeries2D::ScaleType(from));
    // A point before, so that the point looked at has a place of its own
    // on a qualitative axis.
    QVERIFY(series->addXY(QVariant(-3.0), QVariant(1)));
    QVERIFY(series->addXY(value, QVariant(2)));
    f.chart.appendSeries(series);
    // With a render, the axis has already worked on the points before the scale changes; without
    // one, the change meets them as they were added. Both must end at the same numbers.
    if (shown)
        f.render();
    series->setXScaleType(ChartSeries2D::ScaleType(to));
    f.render();
    QCOMPARE(series->count(), 2);
    // The neighbour is a plain number and reads as -3 on either scale, so another result here
    // means that the change of scale mixed up the points or left a place number in them.
    COMPARE_VALUE(series->at(0)->valueX(), -3.0);
    COMPARE_VALUE(series->at(1)->valueX(), expected);
    // And back: a scale of numbers reads them as before (a qualitative one
    // gives them places).
    series->setXScaleType(ChartSeries2D::ScaleType(from));
    f.render();
    // Places on a qualitative axis are given by position and not read from the value, so there is
    // no reading to compare after going back to one.
    if (from != ChartSeries2D::ScaleQualitative)
        COMPARE_VALUE(series->at(1)->valueX(), back);
}

void tst_ChartValues::editRoleUnderText_data()
{
    // Every reader of a bound model, over cells whose display text gives no
    // number while the edit role holds it; what the display reads stays.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QVariant>("display");
    QTest::addColumn<QVariant>("edit");
    QTest::addColumn<double>("expected");
    struct Two
    {
        const char *name;
        QVariant display, edit;
        double numerical, dateTime;
    };
    const double date = at(day.startOfDay());
    // The display text wins whenever it can be read: "2,5" gives 2.5 although the edit role holds
    // 9. "1.234,50 €" is no number because of the currency sign, so 1234.5 comes from the edit
    // role. With "Mon" in both roles there is nothing better to find, and the usual 0 or NaN
    // remains.
    const QList<Two> forms = {
        { "currency text over its number", QStringLiteral("1.234,50 \u20ac"), 1234.5, 1234.5, 1234.5 },
        { "edit role only", QVariant(), 1234.5, 1234.5, 1234.5 },
        { "long date over its date", QStringLiteral("Freitag, 1. M\u00e4rz 2024"), QVariant(day), date, date },
        { "readable text kept", QStringLiteral("2,5"), 9.0, 2.5, 2.5 },
        { "number kept", 7, 9.0, 7, 7 },
        { "text over text", QStringLiteral("Mon"), QStringLiteral("Mon"), 0, none },
        { "empty in both", QVariant(), QVariant(), none, none },
    };
    const QList<std::pair<const char *, QList<int>>> readers = {
        { "line argument", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "line value", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "bar argument", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "bar value", { ChartSeries2D::ScaleNumerical } },
        { "bubble size", { ChartSeries2D::ScaleNumerical } },
        { "price argument", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "price close", { ChartSeries2D::ScaleNumerical } },
        { "pie value", { ChartSeries2D::ScaleNumerical } },
    };
    for (const auto &reader : readers) {
        for (const int scale : reader.second) {
            for (const Two &form : forms) {
                // The price kinds read a text argument on a date-time scale
                // for the number it starts with.
                if (QByteArray(reader.first) == "price argument" && scale == ChartSeries2D::ScaleDateTime
                    && QByteArray(form.name) == "readable text kept")
                    continue;
                QTest::addRow("%s, %s scale: %s", reader.first, scaleName(scale), form.name)
                    << QString::fromLatin1(reader.first) << scale << form.display << form.edit
                    << (scale == ChartSeries2D::ScaleDateTime ? form.dateTime : form.numerical);
            }
        }
    }
    // A text argument on a qualitative scale stays its category.
    QTest::newRow("line argument, qualitative scale: text over a number")
        << "line argument" << int(ChartSeries2D::ScaleQualitative) << QVariant(QStringLiteral("Q1")) << QVariant(5)
        << 0.0;
}

void tst_ChartValues::editRoleUnderText()
{
    QFETCH(QString, reader);
    QFETCH(int, scale);
    QFETCH(QVariant, display);
    QFETCH(QVariant, edit);
    QFETCH(double, expected);
    GermanLocale german;
    KindFixture f;
    // Exactly one of series and pie is set below. The pie has no scales and is no ChartSeries2D,
    // so it needs a pointer of its own, and later steps branch on whether series is null.
    ChartSeries2D *series = nullptr;
    ChartPieSeries2D *pie = nullptr;
    int column = 0;
    QList<QVariant> others;
    std::function<double(const ChartDataPoint *)> read;
    const bool argument = reader.endsWith(QLatin1String("argument"));
    if (reader.startsWith(QLatin1String("line"))) {
        series = new ChartLineSeries2D;
        others = { QVariant(1), QVariant(2) };
        column = argument ? 0 : 1;
    } else if (reader.startsWith(QLatin1String("bar"))) {
        series = new ChartBarSeries2D;
        others = { QVariant(1), QVariant(2) };
        // The bar series has its columns the other way round from the line: value in column 0,
        // argument in column 1.
        column = argument ? 1 : 0;
    } else if (reader.startsWith(QLatin1String("bubble"))) {
        series = new ChartBubbleSeries2D;
        others = { QVariant(1), QVariant(2), QVariant(3) };
        column = 2;
        read = [](const ChartDataPoint *p) { return p->valueY1(); };
    } else if (reader.startsWith(QLatin1String("price"))) {
        series = new ChartCandleStickSeries;
        others = { QVariant(1), QVariant(2), QVariant(8), QVariant(3), QVariant(6) };
        // Column 0 is the argument and columns 1 to 4 are the prices. The close sits in the last
        // one and is read back as valueY3.
        column = argument ? 0 : 4;
        if (!argument)
            read = [](const ChartDataPoint *p) { return p->valueY3(); };
    } else {
        pie = new ChartPieSeries2D;
        others = { QVariant(1), QVariant(QStringLiteral("North")) };
    }
    // The default for the kinds that set no reader above. The flag is captured by value; it has to
    // be decided before this point.
    if (!read)
        read = [argument](const ChartDataPoint *p) { return argument ? p->valueX() : p->valueY(); };
    if (series) {
        series->setXScaleType(argument ? ChartSeries2D::ScaleType(scale) : ChartSeries2D::ScaleNumerical);
        series->setYScaleType(argument ? ChartSeries2D::ScaleNumerical : ChartSeries2D::ScaleType(scale));
    }
    // The first row holds the cell when bound, the second is given it once
    // bound.
    TwoRoleModel model;
    for (int r = 0; r < 2; ++r) {
        QList<TwoRoleModel::Cell> row;
        // Both roles start out equal, so the cells not under test read the same whichever role the
        // chart asks for.
        for (const QVariant &v : others)
            row.append({ v, v });
        model.rows.append(row);
    }
    model.rows[0][column] = { display, edit };
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartSeries *bound = series ? static_cast<ChartSeries *>(series) : pie;
    // bound is only a ChartSeries here, so the casts look for the class whose setModel fits; the
    // pie is left for the last branch. The series is bound before it joins the chart.
    if (auto *s = qobject_cast<ChartPointSeries *>(bound))
        s->setModel(&model);
    else if (auto *s = qobject_cast<ChartBarSeries2D *>(bound))
        s->setModel(&model);
    else if (auto *s = qobject_cast<ChartOpenHighLowCloseSeries *>(bound))
        s->setModel(&model);
    else
        pie->setModel(&model);
    f.chart.appendSeries(bound);
    // Gives the second row the same cell through dataChanged. The loop below expects the same from
    // both rows, so the update path must fall back to the edit role just as the first reading
    // does.
    model.setCell(1, column, { display, edit });
    f.render();
    for (int r = 0; r < 2; ++r) {
        const ChartDataPoint *p = series ? series->at(r) : pie->at(r);
        QVERIFY(p);
        if (scale == ChartSeries2D::ScaleQualitative)
            QCOMPARE(p->axisLabelX(), display.toString());
        else
            COMPARE_VALUE(read(p), expected);
    }
}

void tst_ChartValues::boundCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("label");
    // The first number is the model column: 0 is the argument, 1 the value, as a line series binds
    // them by default. With 3 + 2 scales and 13 forms this makes 65 rows.
    const QList<std::pair<int, QList<int>>> cells = {
        { 0, { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime, ChartSeries2D::ScaleQualitative } },
        { 1, { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
    };
    for (const auto &cell : cells) {
        for (const int scale : cell.second) {
            for (const Form &form : forms()) {
                const double expected = expectedOn(form, scale);
                // A bound number shows as the model shows it.
                QString label;
                // Differs from variantForms_data in the last case: the label of a bound number is
                // the variant's own text, so 2.5 must show as "2.5", not as numberText would give
                // it.
                if (scale == ChartSeries2D::ScaleQualitative && !std::isnan(expected))
                    label = !form.label.isNull() ? form.label : form.value.toString();
                QTest::addRow("%s cell, %s scale: %s", cell.first == 0 ? "argument" : "value", scaleName(scale),
                              form.name)
                    << cell.first << scale << form.value << expected << label;
            }
        }
    }
}

void tst_ChartValues::boundCells()
{
    QFETCH(int, column);
    QFETCH(int, scale);
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    QFETCH(QString, label);
    GermanLocale german;
    const QList<QVariant> others = { QVariant(5), QVariant(6) };
    // Declared before the series so that it outlives it: locals go in reverse order, and the
    // series is gone before the model it is bound to.
    ThreeWays cells(others, column, value);
    ChartLineSeries2D series;
    series.setXScaleType(column == 0 ? ChartSeries2D::ScaleType(scale) : ChartSeries2D::ScaleNumerical);
    series.setYScaleType(column == 1 ? ChartSeries2D::ScaleType(scale) : ChartSeries2D::ScaleNumerical);
    series.setModel(&cells.model);
    cells.changeAfterBinding(others);
    QCOMPARE(series.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ChartDataPoint *point = series.at(i);
        // Follows the order of rows in ThreeWays, so a failure names the path that read the cell
        // wrongly: first binding, change or insertion.
        const char *way = i == 0 ? "held when bound" : i == 1 ? "set once bound" : "inserted once bound";
        QVERIFY2(same(column == 0 ? point->valueX() : point->valueY(), expected),
                 qPrintable(QStringLiteral("%1: got %2").arg(QLatin1String(way)).arg(
                     column == 0 ? point->valueX() : point->valueY(), 0, 'g', 17)));
        // The other cell of the item is read as it was.
        if (column == 0)
            QCOMPARE(point->valueY(), 6.0);
        else
            QCOMPARE(point->valueX(), 5.0);
        if (!label.isNull())
            QCOMPARE(point->axisLabelX(), label);
    }
}

// The same forms again for kinds whose points are built from several columns. Nine pairs of kind
// and scale over 13 forms make 117 rows.
void tst_ChartValues::recordValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    // The pie has no value scale; the others read theirs.
    const QList<std::pair<const char *, QList<int>>> kinds = {
        { "bar value", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "bubble value", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "bubble size", { ChartSeries2D::ScaleNumerical } },
        { "price low", { ChartSeries2D::ScaleNumerical } },
        { "price close", { ChartSeries2D::ScaleNumerical, ChartSeries2D::ScaleDateTime } },
        { "pie value", { ChartSeries2D::ScaleNumerical } },
    };
    for (const auto &kind : kinds) {
        for (const int scale : kind.second) {
            for (const Form &form : forms()) {
                QTest::addRow("%s, %s scale: %s", kind.first, scaleName(scale), form.name)
                    << QString::fromLatin1(kind.first) << scale << form.value << expectedOn(form, scale);
            }
        }
    }
}

void tst_ChartValues::recordValues()
{
    QFETCH(QString, kind);
    QFETCH(int, scale);
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    GermanLocale german;
    // The columns each kind binds by default, and the one under test.
    QList<QVariant> others;
    int column = 0;
    std::function<double(const ChartDataPoint *)> read;
    // Owns the series whichever kind it is. The functions around it capture the plain pointer, so
    // they can be used only while this one holds the series. They hide the type, because the calls
    // needed for binding and reading are made on the concrete class.
    std::unique_ptr<ChartSeries> series;
    std::function<void(QAbstractItemModel *)> bind;
    std::function<const ChartDataPoint *(int)> pointAt;
    std::function<int()> count;
    if (kind.startsWith(QLatin1String("bar"))) {
        auto *bars = new ChartBarSeries2D;
        bars->setYScaleType(ChartSeries2D::ScaleType(scale));
        others = { QVariant(1), QVariant(QStringLiteral("Q1")) };
        read = [](const ChartDataPoint *p) { return p->valueY(); };
        bind = [bars](QAbstractItemModel *m) { bars->setModel(m); };
        pointAt = [bars](int i) { return bars->at(i); };
        count = [bars] { return bars->count(); };
        series.reset(bars);
    } else if (kind.startsWith(QLatin1String("bubble"))) {
        auto *bubbles = new ChartBubbleSeries2D;
        bubbles->setXScaleType(ChartSeries2D::ScaleNumerical);
        bubbles->setYScaleType(ChartSeries2D::ScaleType(scale));
        others = { QVariant(1), QVariant(2), QVariant(3) };
        const bool size = kind.endsWith(QLatin1String("size"));
        // Size is the third column and the value the second. The reader below has to match: column
        // 2 arrives in valueY1, column 1 in valueY.
        column = size ? 2 : 1;
        read = [size](const ChartDataPoint *p) { return size ? p->valueY1() : p->valueY(); };
        bind = [bubbles](QAbstractItemModel *m) { bubbles->setModel(m); };
        pointAt = [bubbles](int i) { return bubbles->at(i); };
        count = [bubbles] { return bubbles->count(); };
        series.reset(bubbles);
    } else if (kind.startsWith(QLatin1String("price"))) {
        auto *prices = new ChartCandleStickSeries;
        prices->setXScaleType(ChartSeries2D::ScaleNumerical);
        prices->setYScaleType(ChartSeries2D::ScaleType(scale));
        others = { QVariant(1), QVariant(2), QVariant(8), QVariant(3), QVariant(6) };
        const bool low = kind.endsWith(QLatin1String("low"));
        // The low is the first price column and arrives in valueY; the close is the last and
        // arrives in valueY3. Testing both ends shows that neither is read by a rule of its own.
        column = low ? 1 : 4;
        read = [low](const ChartDataPoint *p) { return low ? p->valueY() : p->valueY3(); };
        bind = [prices](QAbstractItemModel *m) { prices->setModel(m); };
        pointAt = [prices](int i) { return prices->at(i); };
        count = [prices] { return prices->count(); };
        series.reset(prices);
    } else {
        auto *pie = new ChartPieSeries2D;
        others = { QVariant(1), QVariant(QStringLiteral("North")) };
        read = [](const ChartDataPoint *p) { return p->valueY(); };
        bind = [pie](QAbstractItemModel *m) { pie->setModel(m); };
        pointAt = [pie](int i) { return pie->at(i); };
        count = [pie] { return pie->count(); };
        series.reset(pie);
    }
    ThreeWays cells(others, column, value);
    bind(&cells.model);
    cells.changeAfterBinding(others);
    // Rows with an empty value count as well: a NULL cell gives a point whose value is NaN, not a
    // missing point, so the indexes of points and rows stay in step.
    QCOMPARE(count(), 3);
    for (int i = 0; i < 3; ++i) {
        const char *way = i == 0 ? "held when bound" : i == 1 ? "set once bound" : "inserted once bound";
        const double got = read(pointAt(i));
        QVERIFY2(same(got, expected), qPrintable(QStringLiteral("%1: got %2").arg(QLatin1String(way)).arg(got, 0, 'g', 17)));
    }
}

void tst_ChartValues::priceArguments_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const int numerical = ChartSeries2D::ScaleNumerical;
    QTest::newRow("C text") << numerical << QStringLiteral("2.5") << 2.5;
    QTest::newRow("German text") << numerical << QStringLiteral("2,5") << 2.5;
    QTest::newRow("German text with thousands") << numerical << QStringLiteral("1.234,56") << 1234.56;
    // For these kinds a text that only starts with a number counts as that number, so "12 Mar"
    // stands at 12. "Q1" starts with a letter and gives 0. A complete German number is tried as
    // such: "2,5" has to give 2.5 and not stop at the comma with 2.
    QTest::newRow("text starting with a number") << numerical << QStringLiteral("12 Mar") << 12.0;
    QTest::newRow("text that is no number") << numerical << QStringLiteral("Q1") << 0.0;
    QTest::newRow("ISO date text on a date-time scale")
        << int(ChartSeries2D::ScaleDateTime) << QStringLiteral("2024-03-01 09:00:00") << at(morning);
}

void tst_ChartValues::priceArguments()
{
    QFETCH(int, scale);
    QFETCH(QString, text);
    QFETCH(double, expected);
    GermanLocale german;
    QStandardItemModel model;
    model.appendRow(cellRow({ QVariant(text), QVariant(1), QVariant(4), QVariant(2), QVariant(3) }));
    // The base kind is used here, while the other tests use candlesticks. The four prices are
    // plain numbers, so only the text in column 0 can go wrong.
    ChartOpenHighLowCloseSeries series;
    series.setXScaleType(ChartSeries2D::ScaleType(scale));
    series.setModel(&model);
    QCOMPARE(series.count(), 1);
    COMPARE_VALUE(series.at(0)->valueX(), expected);
    // The text stays the argument's label.
    QCOMPARE(series.at(0)->axisLabelX(), text);
}

void tst_ChartValues::formulaValues_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("expected");
    for (const int scale : { int(ChartSeries2D::ScaleNumerical), int(ChartSeries2D::ScaleDateTime) }) {
        for (const Form &form : forms())
            QTest::addRow("%s scale: %s", scaleName(scale), form.name) << scale << form.value << expectedOn(form, scale);
    }
}

void tst_ChartValues::formulaValues()
{
    QFETCH(int, scale);
    QFETCH(QVariant, value);
    QFETCH(double, expected);
    GermanLocale german;
    KindFixture f;
    auto *input = new ChartLineSeries2D;
    auto *parent = new ChartLineSeries2D;
    for (ChartLineSeries2D *s : { input, parent }) {
        // Both series get the same scales, so the formula's value is read on the scale under test
        // whichever of the two is asked for it.
        s->setXScaleType(ChartSeries2D::ScaleNumerical);
        s->setYScaleType(ChartSeries2D::ScaleType(scale));
    }
    // Two points give the formula an argument range from 1 to 5. Their values do not matter for
    // the result, as the formula gives a constant.
    input->addXY(1.0, 1.0);
    input->addXY(5.0, 3.0);
    f.chart.appendSeries(input);
    f.chart.appendSeries(parent);
    auto *formula = new ConstantFormula(input, value);
    parent->setDataFormula(formula);
    // The axes are held at 0 to 10 so that the conversion to pixels does not depend on the values.
    // A date of 1.7e12 then lies far outside the view, and its curve must still have its points.
    f.fixAxes(0, 10, 0, 10);
    f.render();
    // A reference into the formula, filled by the render before it; it must be read after
    // rendering and while the formula exists.
    const QList<QPointF> &points = formula->screenPoints();
    // An empty value gives the curve no point.
    if (std::isnan(expected)) {
        QVERIFY(points.isEmpty());
        return;
    }
    QCOMPARE(points.size(), 2);
    // A constant gives a level line, so both points must lie at the height where the axis itself
    // puts the expected number. This compares pixels, since the formula's converted value is not
    // read directly.
    for (const QPointF &p : points)
        COMPARE_VALUE(p.y(), f.axisY()->pointFromValue(expected));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header; the include has to come after the class.
QTEST_MAIN(tst_ChartValues)
#include "tst_chartvalues.moc"
