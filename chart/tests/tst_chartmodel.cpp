/*
 * Binds chart series to item models and checks that the points held by each series stay equal to
 * what the model's cells give. A typical test fills a small model, binds it with setModel(),
 * changes the model through its own calls, and reads the points back through points() or the
 * series' data table. Expected values come from the test's arithmetic, from the model itself, or
 * from a second series bound afresh. Some tests also render the chart, because categories and the
 * tree of chart items are checked after drawing. Models outlive the series bound to them, except
 * where deleting the model is the subject.
 */
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartopenhighlowcloseseries.h"
#include "chartlineseries2d.h"
#include "chartpieseries.h"
#include "chartdatatable_p.h"
#include "chartmodelcontroller.h"
#include "chartpointseries.h"
#include "chartpointseriesitem_p.h"
#include "chartview2d.h"

#include <cmath>

#include <QtTest/QAbstractItemModelTester>
#include <QtCore/QDateTime>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

#include <cmath>
#include <ctime>

#include <memory>

namespace {

// Each cell holds row * 10 + column, so a value tells where it came from: 31 is row 3, column 1.
// This stays unambiguous only up to ten columns. The caller owns the model and must keep it alive
// while a series is bound to it.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model->setData(model->index(r, c), r * 10 + c);
    return model;
}

// Takes a copy of the values, so a list read before a model change can be compared with one read
// after it. QPointF compares with a tolerance, and a NaN coordinate equals nothing, so lists with
// points that have no argument can't be compared this way.
QList<QPointF> points(const ChartPointSeries &s)
{
    QList<QPointF> result;
    for (int i = 0; i < s.count(); ++i)
        result.append(QPointF(s.at(i)->valueX(), s.at(i)->valueY()));
    return result;
}

// The (X, Y) pairs of a model's first two columns, as a bound series reads them.
QList<QPointF> modelPoints(const QAbstractItemModel &model)
{
    QList<QPointF> result;
    for (int r = 0; r < model.rowCount(); ++r)
        result.append(QPointF(model.index(r, 0).data().toDouble(), model.index(r, 1).data().toDouble()));
    return result;
}

// A table of columns that an application inserts, removes and moves, as
// its own model of a query's columns does.
class ColumnTable : public QAbstractTableModel
{
public:
    // Each list in columns is one column from top to bottom and should hold rows cells, since
    // setData() indexes straight into it.
    ColumnTable(int rows, const QList<QVariantList> &columns) : m_rows(rows), m_columns(columns) { }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // value() gives an invalid QVariant for a row beyond the list, where at() would assert.
        return m_columns.at(index.column()).value(index.row());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        m_columns[index.column()][index.row()] = value;
        // Sent without roles, which tells listeners that any role of the cell may have changed.
        Q_EMIT dataChanged(index, index);
        return true;
    }
    bool insertColumns(int column, int count, const QModelIndex &parent) override
    {
        // column may equal the number of columns, which appends. Anything beyond that is refused
        // before a signal goes out.
        if (parent.isValid() || column < 0 || column > m_columns.size())
            return false;
        // The last argument is inclusive: one column at 0 is announced as 0 to 0. The begin call
        // must come before m_columns changes and the end call after it, so that listeners see the
        // old table in the first signal and the new one in the second.
        beginInsertColumns(parent, column, column + count - 1);
        for (int i = 0; i < count; ++i)
            m_columns.insert(column, QVariantList(m_rows, QStringLiteral("note")));
        endInsertColumns();
        return true;
    }
    bool removeColumns(int column, int count, const QModelIndex &parent) override
    {
        // The whole block must exist: with five columns, removing two from column 4 is refused
        // because 4 + 2 exceeds 5.
        if (parent.isValid() || column < 0 || column + count > m_columns.size())
            return false;
        beginRemoveColumns(parent, column, column + count - 1);
        m_columns.remove(column, count);
        endRemoveColumns();
        return true;
    }
    bool moveColumns(const QModelIndex &source, int column, int count, const QModelIndex &destination,
                     int to) override
    {
        // The destination counts columns as they stand before the move, and the block lands in
        // front of that column. beginMoveColumns() returns false when the destination lies inside
        // the block or directly behind it, and then nothing may be changed.
        if (!beginMoveColumns(source, column, column + count - 1, destination, to))
            return false;
        const QList<QVariantList> moved = m_columns.mid(column, count);
        m_columns.remove(column, count);
        // Taking the block out shifts the columns behind it, so a destination to the right drops
        // by count. Moving columns 1 and 2 of five to 5 inserts at 5 - 2 = 3. Empty lists make the
        // room first and the loop below fills them in their old order.
        m_columns.insert(to > column ? to - count : to, count, QVariantList());
        for (int i = 0; i < count; ++i)
            m_columns[(to > column ? to - count : to) + i] = moved.at(i);
        endMoveColumns();
        return true;
    }

private:
    int m_rows;
    QList<QVariantList> m_columns;
};

} // namespace

// QTest runs each private slot as a test, and a slot named like a test with _data appended
// supplies the rows that test runs over. Every row is a separate run with its own models and
// series, so nothing carries over between rows except process state such as the TZ variable.
class tst_ChartModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QTest calls init() before each test run and drops the pattern when the run ends, so it has
    // to be set here each time. Any warning fails the test, including the qWarning() calls with
    // which the check lambdas below report a mismatch.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void bindsRows();
    void boundColumnsFollowTheModel_data();
    void boundColumnsFollowTheModel();
    void rowRange();
    void oneColumn();
    void cellChanges();
    void structuralChanges();
    void resetsAndMoves();
    void newModelReleasesOld();
    void nullModelUnbinds_data();
    void nullModelUnbinds();
    void dates();
    void dateTexts_data();
    void dateTexts();
    void dateTextsAcrossClockChanges();
    void dateTextsInTheSkippedHour_data();
    void dateTextsInTheSkippedHour();
    void dateTextsFollowTheZone();
    void categoryTexts();
    void scaleChangeReadsAgain();
    void horizontal();
    void destroyedModel();
    void treeFollowsModel_data();
    void treeFollowsModel();
    void emptyModelEmptySeries_data();
    void emptyModelEmptySeries();
    void followsRowsInRanges_data();
    void followsRowsInRanges();
};

// The basic contract of binding: which rows and columns are read by default, and what is left
// after unbinding.
void tst_ChartModel::bindsRows()
{
    auto model = makeModel(5, 2);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries series;
    // The controller is a child object of the series and does not exist until a model is bound or
    // modelController() is called.
    QVERIFY(!series.findChild<ChartModelController *>());
    series.setModel(model.get());
    QCOMPARE(series.model(), model.get());
    QCOMPARE(series.count(), 5);
    QCOMPARE(points(series).at(3), QPointF(30, 31));
    // Without a range set, all rows are reported. The end given here is one past the last row,
    // unlike the second argument of setRowRange(), which is the last row itself.
    int begin = -1, end = -1;
    series.modelController()->rowRange(begin, end);
    QCOMPARE(begin, 0);
    QCOMPARE(end, 5);
    QCOMPARE(series.modelController()->axisXColumn(), 0);
    QCOMPARE(series.modelController()->axisYColumn(), 1);
    // Points read from a model carry the axis label of their value.
    QCOMPARE(series.at(2)->axisLabelX(), QStringLiteral("20"));
    // nullptr unbinds and keeps the points.
    series.setModel(nullptr);
    QCOMPARE(series.model(), nullptr);
    QCOMPARE(series.count(), 5);
}

// Both arguments of setRowRange() are row numbers and both rows are included: (1, 2) reads rows 1
// and 2, giving two points.
void tst_ChartModel::rowRange()
{
    auto model = makeModel(5, 2);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries series;
    series.setModel(model.get());
    series.modelController()->setRowRange(1, 2);
    QCOMPARE(points(series), (QList<QPointF>{ { 10, 11 }, { 20, 21 } }));
    // A range reaching past the model ends with the model.
    series.modelController()->setRowRange(3, 100);
    QCOMPARE(series.count(), 2);
    // Such a range starts far behind the last row and must give no points. The row after INT_MAX
    // does not fit in an int, so the limits have to be clipped without computing it.
    series.modelController()->setRowRange(INT_MAX - 1, INT_MAX);
    QCOMPARE(series.count(), 0);
}

// With a single column the cell becomes X and the row number becomes Y: the cell 20 in row 2 gives
// (20, 2).
void tst_ChartModel::oneColumn()
{
    auto model = makeModel(3, 1);
    ChartPointSeries series;
    series.setModel(model.get());
    QCOMPARE(points(series), (QList<QPointF>{ { 0, 0 }, { 10, 1 }, { 20, 2 } }));
}

// An edit of a bound cell must change exactly the value it feeds, together with the axis label
// when it is the X cell.
void tst_ChartModel::cellChanges()
{
    auto model = makeModel(4, 3);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries series;
    series.setModel(model.get());
    model->setData(model->index(2, 1), 99);
    QCOMPARE(series.at(2)->valueY(), 99.0);
    model->setData(model->index(2, 0), 7.5);
    QCOMPARE(series.at(2)->valueX(), 7.5);
    QCOMPARE(series.at(2)->axisLabelX(), QStringLiteral("7.5"));
    // Column 2 is bound to neither X nor Y, so editing it must leave the points as they were.
    const QList<QPointF> before = points(series);
    model->setData(model->index(1, 2), 1234);
    QCOMPARE(points(series), before);
}

// Five kinds of series times ten changes of the columns give 50 rows.
void tst_ChartModel::boundColumnsFollowTheModel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    // The table: a note, the argument, a note, the value cells (the value,
    // or low, high, open and close, or value and size), a note.
    const QStringList kinds{ QStringLiteral("line"), QStringLiteral("bar"), QStringLiteral("bubble"),
                             QStringLiteral("price"), QStringLiteral("pie") };
    const QStringList changes{ QStringLiteral("insert before"), QStringLiteral("insert between"),
                               QStringLiteral("insert after"),  QStringLiteral("remove before"),
                               QStringLiteral("remove between"), QStringLiteral("remove after"),
                               QStringLiteral("move before to after"), QStringLiteral("move after to before"),
                               QStringLiteral("move between to before"), QStringLiteral("move the bound ones") };
    for (const QString &kind : kinds) {
        for (const QString &change : changes)
            QTest::addRow("%s, %s", qPrintable(kind), qPrintable(change)) << kind << change;
    }
}

// A series bound to the "Price" column keeps reading it when the
// application inserts, removes or moves other columns.
void tst_ChartModel::boundColumnsFollowTheModel()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    const int rows = 5;
    // A price point reads four adjacent cells and a bubble two, beginning at the Y column. The
    // other kinds get one value column.
    const int valueCells = kind == QLatin1String("price") ? 4 : (kind == QLatin1String("bubble") ? 2 : 1);
    auto column = [rows](double base) {
        QVariantList cells;
        for (int r = 0; r < rows; ++r)
            cells.append(base + r);
        return cells;
    };
    // Each column has its own range of numbers: the argument runs from 100 to 104, the first value
    // column from 10 to 14, the next from 20 to 24. A series that reads a wrong column therefore
    // shows different numbers, or the notes' text.
    QList<QVariantList> columns{ QVariantList(rows, QStringLiteral("note")), column(100),
                                 QVariantList(rows, QStringLiteral("note")) };
    for (int k = 0; k < valueCells; ++k)
        columns.append(column(10 * (k + 1)));
    columns.append(QVariantList(rows, QStringLiteral("note")));
    ColumnTable model(rows, columns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The table has valueCells + 4 columns, so the trailing note is column 4 for a line, 5 for a
    // bubble and 7 for a price.
    const int last = model.columnCount() - 1;

    // Declared after the model, so it is destroyed first and releases a model that still exists.
    std::unique_ptr<ChartSeries> series;
    ChartModelController *controller = nullptr;
    if (kind == QLatin1String("pie")) {
        auto *pie = new ChartPieSeries2D;
        series.reset(pie);
        controller = pie->modelController();
        pie->setModel(&model);
    } else if (kind == QLatin1String("bar")) {
        auto *bars = new ChartBarSeries2D;
        series.reset(bars);
        controller = bars->modelController();
        bars->setModel(&model);
    } else {
        // The casts give the three branches one type for the conditional expression. The concrete
        // class is found again below with qobject_cast, because setModel() and modelController()
        // are reached through different classes for prices and for points.
        ChartSeries2D *s = kind == QLatin1String("price") ? static_cast<ChartSeries2D *>(new ChartCandleStickSeries)
                : kind == QLatin1String("bubble")         ? static_cast<ChartSeries2D *>(new ChartBubbleSeries2D)
                                                          : static_cast<ChartSeries2D *>(new ChartLineSeries2D);
        s->setXScaleType(ChartSeries2D::ScaleNumerical);
        series.reset(s);
        if (auto *prices = qobject_cast<ChartOpenHighLowCloseSeries *>(s)) {
            controller = prices->modelController();
            prices->setModel(&model);
        } else {
            auto *points = qobject_cast<ChartPointSeries *>(s);
            controller = points->modelController();
            points->setModel(&model);
        }
    }
    // The argument ("Date") and the value ("Price") columns, bound by the
    // application.
    controller->setAxisXColumn(1);
    controller->setAxisYColumn(3);
    // What the series reads: every value of every point.
    auto read = [&series] {
        QList<QList<double>> values;
        const ChartDataTablePrivate *table = series->data();
        for (int i = 0; i < table->count(); ++i) {
            const ChartDataPoint *p = table->at(i);
            values.append({ p->valueX(), p->valueY(), p->valueY1(), p->valueY2(), p->valueY3() });
        }
        return values;
    };
    const QList<QList<double>> before = read();
    QCOMPARE(before.size(), rows);

    // For a table the parent of every column is the invalid index, so it serves as both source and
    // destination of the moves.
    const QModelIndex root;
    // The expected places of the bound columns. Each branch below adjusts them by hand for its
    // change, and the controller must report the same numbers.
    int xColumn = 1, yColumn = 3;
    if (change == QLatin1String("insert before")) {
        QVERIFY(model.insertColumn(0));
        ++xColumn, ++yColumn;
    } else if (change == QLatin1String("insert between")) {
        QVERIFY(model.insertColumn(2));
        ++yColumn;
    } else if (change == QLatin1String("insert after")) {
        QVERIFY(model.insertColumn(last + 1));
    } else if (change == QLatin1String("remove before")) {
        QVERIFY(model.removeColumn(0));
        --xColumn, --yColumn;
    } else if (change == QLatin1String("remove between")) {
        QVERIFY(model.removeColumn(2));
        --yColumn;
    } else if (change == QLatin1String("remove after")) {
        QVERIFY(model.removeColumn(last));
    } else if (change == QLatin1String("move before to after")) {
        // last + 1 stands for the place behind the last column. Taking column 0 away moves both
        // bound columns one to the left.
        QVERIFY(model.moveColumn(root, 0, root, last + 1));
        --xColumn, --yColumn;
    } else if (change == QLatin1String("move after to before")) {
        QVERIFY(model.moveColumn(root, last, root, 0));
        ++xColumn, ++yColumn;
    } else if (change == QLatin1String("move between to before")) {
        // Column 2 goes to the front, which pushes columns 0 and 1 to the right. Column 3 lies
        // behind both places and keeps its number, so only X changes, from 1 to 2.
        QVERIFY(model.moveColumn(root, 2, root, 0));
        ++xColumn;
    } else {
        // The argument and the note after it go to the end: the values
        // come first.
        QVERIFY(model.moveColumns(root, 1, 2, root, last + 1));
        // For a line the order note, argument, note, value, note becomes note, value, note,
        // argument, note: the value is in column 1 and the argument in column 3, which is last -
        // 1. With four price columns the values fill 1 to 4 and the argument stands in 6, again
        // last - 1.
        xColumn = last - 1;
        yColumn = 1;
    }
    QCOMPARE(controller->axisXColumn(), xColumn);
    QCOMPARE(controller->axisYColumn(), yColumn);
    QCOMPARE(read(), before);
    // The binding is live: the value cell the application edits shows (bars
    // and slices take their value from the X cell).
    const bool valueInX = kind == QLatin1String("bar") || kind == QLatin1String("pie");
    // 77 appears nowhere else in the table, so finding it in point 2 proves that the edit arrived
    // through the moved binding.
    QVERIFY(model.setData(model.index(2, valueInX ? xColumn : yColumn), 77.0));
    QVERIFY2(read().at(2).contains(77.0), qPrintable(QString::number(read().at(2).at(1))));
}

// Rows and columns come and go under a live binding, first over the whole model and then over a
// window of rows.
void tst_ChartModel::structuralChanges()
{
    auto model = makeModel(4, 3);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries series;
    series.setModel(model.get());
    // The row goes in with empty cells, so the point is added first and gets its values from the
    // two cell changes that follow. The former row 3 becomes point 4 and keeps its Y of 31.
    model->insertRow(1);
    model->setData(model->index(1, 0), 5);
    model->setData(model->index(1, 1), 6);
    QCOMPARE(series.count(), 5);
    QCOMPARE(series.at(4)->valueY(), 31.0);
    // Removes the old row 0 and the row inserted above. The old row 1 comes first now, with Y 11.
    model->removeRows(0, 2);
    QCOMPARE(series.count(), 3);
    QCOMPARE(series.at(0)->valueY(), 11.0);

    // A column before the Y column moves the data: all points are read again.
    // The new column's cells are empty: the points have no argument.
    model->insertColumn(0);
    QVERIFY(std::isnan(series.at(0)->valueX()));
    // Y now comes from the former column 0, so it is 10 and no longer 11. Here the columns were
    // left at their defaults and the binding stays on columns 0 and 1, while columns set through
    // setAxisXColumn() and setAxisYColumn() move along, as boundColumnsFollowTheModel() checks.
    QCOMPARE(series.at(0)->valueY(), 10.0);
    for (int r = 0; r < model->rowCount(); ++r)
        model->setData(model->index(r, 0), r);
    QCOMPARE(series.at(2)->valueX(), 2.0);
    // A column after both changes nothing.
    const QList<QPointF> before = points(series);
    model->insertColumn(3);
    QCOMPARE(points(series), before);

    // A window of rows keeps its size while rows come and go.
    series.modelController()->setRowRange(0, 1);
    QCOMPARE(series.count(), 2);
    model->insertRows(0, 3);
    QCOMPARE(series.count(), 2);
    // Removing rows refills the window from the rows that follow.
    model->removeRows(0, 4);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(series.count(), 2);
    // A second series bound from scratch gives the expected points, so the incremental updates
    // must end where a full reading does.
    ChartPointSeries fresh;
    fresh.setModel(model.get());
    fresh.modelController()->setRowRange(0, 1);
    QCOMPARE(points(series), points(fresh));
}

// Changes that reorder or replace the rows as a whole: sorting, clearing, moving and filtering.
void tst_ChartModel::resetsAndMoves()
{
    auto model = makeModel(4, 2);
    QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries series;
    series.setModel(model.get());
    model->sort(1, Qt::DescendingOrder);
    QCOMPARE(series.at(0)->valueY(), 31.0);
    // clear() leaves the model with neither rows nor columns, and the points go with them. This
    // differs from unbinding, which keeps them.
    model->clear();
    QCOMPARE(series.count(), 0);

    // Moved rows are read again in their new order.
    QStringListModel list({ QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7") });
    QAbstractItemModelTester listTester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries moved;
    moved.setModel(&list);
    // Destination 3 is the place behind the last row. The X values travel with their rows, but Y
    // is the row number and is given out anew, so 5 ends up at (5, 2).
    QVERIFY(list.moveRow(QModelIndex(), 0, QModelIndex(), 3));
    QCOMPARE(points(moved), (QList<QPointF>{ { 6, 0 }, { 7, 1 }, { 5, 2 } }));

    // A proxy whose filter changes resets its rows.
    auto source = makeModel(6, 2);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(source.get());
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChartPointSeries filtered;
    filtered.setModel(&proxy);
    QCOMPARE(filtered.count(), 6);
    // The proxy matches against the text of column 0, its default key column. Of 0, 10, 20, 30, 40
    // and 50 only 0 and 20 begin with one of the two digits.
    proxy.setFilterRegularExpression(QStringLiteral("^[02]"));
    proxy.setFilterKeyColumn(0);
    QCOMPARE(filtered.count(), proxy.rowCount());
}

// Once another model is bound, the first one must have no effect on the series.
void tst_ChartModel::newModelReleasesOld()
{
    auto first = makeModel(3, 2);
    auto second = makeModel(2, 2);
    ChartPointSeries series;
    series.setModel(first.get());
    series.setModel(second.get());
    QCOMPARE(series.count(), 2);
    // Cell (0, 1) is 1 in both models, so a connection left to the first one would show as 500 in
    // point 0, and the inserted row as a third point.
    first->setData(first->index(0, 1), 500);
    first->insertRow(0);
    QCOMPARE(series.count(), 2);
    QCOMPARE(series.at(0)->valueY(), 1.0);
}

// Three kinds times four changes give twelve rows.
void tst_ChartModel::nullModelUnbinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    for (const char *kind : { "line", "bar", "pie" }) {
        for (const char *change : { "cell", "insert", "remove", "reset" })
            QTest::addRow("%s, %s", kind, change) << QString::fromLatin1(kind) << QString::fromLatin1(change);
    }
}

// Binding nullptr lets the model go: the series keeps its points, as when the
// model is deleted, and no later change of the model reaches it.
void tst_ChartModel::nullModelUnbinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    auto model = makeModel(3, 2);
    Chart chart;
    chart.resize(300, 200);
    ChartSeries *series = nullptr;
    // The kinds share no base class with a setModel() for all of them, so the call is made through
    // the class that has it. The static_cast holds because only the line is left for the last
    // branch.
    const auto bind = [&](QAbstractItemModel *m) {
        if (auto *pie = qobject_cast<ChartPieSeries *>(series))
            pie->setModel(m);
        else if (auto *bar = qobject_cast<ChartBarSeries2D *>(series))
            bar->setModel(m);
        else
            static_cast<ChartPointSeries *>(series)->setModel(m);
    };
    if (kind == QLatin1String("pie"))
        series = new ChartPieSeries2D;
    else if (kind == QLatin1String("bar"))
        series = new ChartBarSeries2D;
    else
        series = new ChartLineSeries2D;
    chart.appendSeries(series);
    bind(model.get());
    QCOMPARE(series->data()->count(), 3);
    // Kept to compare with after the model has changed: the points must survive both the unbinding
    // and every later change.
    QList<double> before;
    for (int i = 0; i < 3; ++i)
        before.append(series->data()->at(i)->valueY());
    bind(nullptr);
    // The controller outlives the unbinding, and the same pointer is asked again once the model is
    // bound a second time.
    ChartModelController *controller = qobject_cast<ChartPieSeries *>(series)
        ? static_cast<ChartPieSeries *>(series)->modelController()
        : qobject_cast<ChartBarSeries2D *>(series) ? static_cast<ChartBarSeries2D *>(series)->modelController()
                                                    : static_cast<ChartPointSeries *>(series)->modelController();
    QCOMPARE(controller->model(), nullptr);
    if (change == QLatin1String("cell")) {
        for (int c = 0; c < 2; ++c)
            model->setData(model->index(1, c), 999);
    } else if (change == QLatin1String("insert")) {
        model->insertRow(0);
        model->setData(model->index(0, 0), 7);
        model->setData(model->index(0, 1), 7);
    } else if (change == QLatin1String("remove")) {
        model->removeRows(0, 2);
    } else {
        model->clear();
    }
    // Delivers anything posted to the event loop, so that an update the series had deferred would
    // show up in the checks below.
    QCoreApplication::processEvents();
    QCOMPARE(series->data()->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(series->data()->at(i)->valueY(), before.at(i));
    // Drawing must work on the retained points alone, with no model bound.
    QImage image(chart.size(), QImage::Format_ARGB32);
    chart.render(&image);
    // Bound again, it reads the model as it is now.
    bind(model.get());
    QCOMPARE(controller->model(), model.get());
    // The second binding must give the current rows: three after the cell edit, four after the
    // insertion, one after the removal. After clear() there are no columns and so no points.
    QCOMPARE(series->data()->count(), model->columnCount() < 2 ? 0 : model->rowCount());
}

// Cells holding date types, as opposed to text, become milliseconds since the epoch.
void tst_ChartModel::dates()
{
    QStandardItemModel model(1, 2);
    const QDate date(2024, 3, 5);
    model.setData(model.index(0, 0), date);
    const QDateTime stamp(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
    model.setData(model.index(0, 1), stamp);
    ChartPointSeries series;
    series.setModel(&model);
    // A date without a time stands for the start of that day in local time. startOfDay() is used
    // because in some zones the clocks skip midnight. The time stamp in the other cell is given in
    // UTC and does not depend on the zone.
    QCOMPARE(series.at(0)->valueX(), double(date.startOfDay().toMSecsSinceEpoch()));
    QCOMPARE(series.at(0)->valueY(), double(stamp.toMSecsSinceEpoch()));
    // A date given in code stands where the same cell does.
    ChartPointSeries direct;
    direct.addXY(QVariant(date), QVariant(stamp));
    QCOMPARE(direct.at(0)->valueX(), series.at(0)->valueX());
    QCOMPARE(direct.at(0)->valueY(), series.at(0)->valueY());
}

// Each row pairs a text with the argument it must give, in milliseconds since the epoch or as a
// plain number.
void tst_ChartModel::dateTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const QDate day(2024, 3, 1);
    // The stamps are built in local time unless UTC is named, so the expected values follow the
    // zone the test runs in.
    const auto at = [](const QDateTime &stamp) { return double(stamp.toMSecsSinceEpoch()); };
    QTest::newRow("date") << QStringLiteral("2024-03-01") << at(day.startOfDay());
    QTest::newRow("SQLite date and time") << QStringLiteral("2024-03-01 14:30:00") << at(QDateTime(day, QTime(14, 30)));
    QTest::newRow("with T") << QStringLiteral("2024-03-01T14:30:00") << at(QDateTime(day, QTime(14, 30)));
    QTest::newRow("minutes only") << QStringLiteral("2024-03-01 14:30") << at(QDateTime(day, QTime(14, 30)));
    QTest::newRow("milliseconds") << QStringLiteral("2024-03-01 14:30:00.250")
                                  << at(QDateTime(day, QTime(14, 30, 0, 250)));
    QTest::newRow("UTC") << QStringLiteral("2024-03-01T14:30:00Z") << at(QDateTime(day, QTime(14, 30), Qt::UTC));
    // 14:30 in a zone two hours ahead of UTC is 12:30 UTC.
    QTest::newRow("offset") << QStringLiteral("2024-03-01T14:30:00+02:00")
                            << at(QDateTime(day, QTime(12, 30), Qt::UTC));
    // Text that names no date and no number gives no value, never 1970.
    QTest::newRow("no date") << QStringLiteral("March") << qQNaN();
    QTest::newRow("no such month") << QStringLiteral("2024-13-01") << qQNaN();
    // A number stays the number it is, even on a date-time scale.
    QTest::newRow("a number") << QStringLiteral("12.5") << 12.5;
}

// Dates kept as text, as SQLite keeps them, read as dates on a date-time
// scale; other text reads as a number, or as no value.
void tst_ChartModel::dateTexts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 0), text);
    model.setData(model.index(0, 1), 7);
    model.setData(model.index(1, 0), QStringLiteral("2024-01-01"));
    model.setData(model.index(1, 1), 8);
    ChartLineSeries2D series;
    series.setXScaleType(ChartSeries2D::ScaleDateTime);
    series.setModel(&model);
    QCOMPARE(series.count(), 2);
    // QCOMPARE on two doubles accepts NaN against NaN, which the rows without a value depend on.
    QCOMPARE(series.at(0)->valueX(), expected);
    QCOMPARE(series.at(0)->valueY(), 7.0);
    // A changed cell and an inserted row read the same way.
    model.setData(model.index(1, 0), text);
    QCOMPARE(series.at(1)->valueX(), expected);
    // The row is inserted empty, so this covers a point that first has no argument and gets one
    // when its cell is filled.
    model.insertRow(0);
    model.setData(model.index(0, 0), text);
    model.setData(model.index(0, 1), 9);
    QCOMPARE(series.count(), 3);
    QCOMPARE(series.at(0)->valueX(), expected);
}

namespace {

// A text in ISO 8601 form as Qt reads it, local time unless it names a zone.
double isoReading(const QString &text)
{
    // Ten characters are a date alone, which means the start of the day and not necessarily 00:00.
    // Any longer text has its separator at index 10.
    if (text.size() == 10)
        return double(QDate::fromString(text, Qt::ISODate).startOfDay().toMSecsSinceEpoch());
    QString iso = text;
    // The forms with a space between date and time become the form with a T. The rest of the text,
    // including a zone at its end, stays as it is.
    iso[10] = QLatin1Char('T');
    const QDateTime stamp = QDateTime::fromString(iso, Qt::ISODateWithMs);
    // NaN tells the caller that Qt made no time of the text, and the caller then turns to
    // skippedReading().
    return stamp.isValid() ? double(stamp.toMSecsSinceEpoch()) : std::nan("");
}

// A local time the clocks skip when they move forward, as the instant the
// clock shows after the move: the offset in force a day before applies. NaN
// when the text is no such time.
double skippedReading(const QString &text)
{
    if (text.size() <= 10)
        return std::nan("");
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11), Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid())
        return std::nan("");
    // For 2026-03-29 02:30 in Berlin the offset is 3600 seconds the day before and 7200 the day
    // after. The time moves on by 3600 seconds to 03:30, which is 01:30 UTC. Reading a full day to
    // either side keeps both offsets clear of the change itself.
    const int before = QDateTime(date.addDays(-1), time).offsetFromUtc();
    const int after = QDateTime(date.addDays(1), time).offsetFromUtc();
    const QDateTime shown(date, time.addSecs(after - before));
    // The clock shows the time moved on by the change.
    return shown.isValid() ? double(shown.toMSecsSinceEpoch()) : std::nan("");
}

// The same texts given in code as variants.
QList<double> addedArguments(const QStringList &texts)
{
    ChartLineSeries2D series;
    series.setXScaleType(ChartSeries2D::ScaleDateTime);
    for (int r = 0; r < texts.size(); ++r)
        series.addXY(QVariant(texts.at(r)), QVariant(r));
    QList<double> result;
    for (int i = 0; i < series.count(); ++i)
        result.append(series.at(i)->valueX());
    return result;
}

// A line over timestamps held as text in its first column, on a date-time
// scale.
QList<double> readArguments(const QStringList &texts)
{
    // Model and series are local, so each call binds and reads anew. The retrying comparisons
    // below count on that to notice a change of zone.
    QStandardItemModel model(int(texts.size()), 2);
    for (int r = 0; r < texts.size(); ++r) {
        model.setData(model.index(r, 0), texts.at(r));
        model.setData(model.index(r, 1), r);
    }
    ChartLineSeries2D series;
    series.setXScaleType(ChartSeries2D::ScaleDateTime);
    series.setModel(&model);
    QList<double> result;
    for (int i = 0; i < series.count(); ++i)
        result.append(series.at(i)->valueX());
    return result;
}

} // namespace

// Every day of two years at the hours around which clocks change, in each
// form SQLite and applications write: each reads as Qt reads it in the
// zone the test runs in (the build runs it in zones that change their
// clocks at night, at midnight and by half an hour too).
void tst_ChartModel::dateTextsAcrossClockChanges()
{
    // Each entry brings its own separator, and the null string leaves the date alone. 24:00:00 is
    // the end of the day, the same instant as the start of the next one. The last two name a zone,
    // so the local clock must not affect them.
    const QStringList times = { QString(), QStringLiteral(" 00:00"), QStringLiteral("T00:30:00"),
                                QStringLiteral(" 01:59:59"), QStringLiteral(" 02:00:00"), QStringLiteral("T02:30"),
                                QStringLiteral(" 02:59:59.500"), QStringLiteral("T02:59:59"),
                                QStringLiteral(" 03:00:00.000"), QStringLiteral("T12:00:00"),
                                QStringLiteral(" 23:30:00"), QStringLiteral(" 23:59:59.999"),
                                QStringLiteral(" 24:00:00"), QStringLiteral("T14:30:00Z"),
                                QStringLiteral("T14:30:00+05:30") };
    QStringList texts;
    // 731 days, as 2024 is a leap year, times 15 forms make 10965 texts, all read through one
    // binding.
    for (QDate day(2023, 1, 1); day.year() < 2025; day = day.addDays(1)) {
        for (const QString &time : times)
            texts.append(day.toString(Qt::ISODate) + time);
    }
    const QList<double> read = readArguments(texts);
    const QList<double> added = addedArguments(texts);
    QCOMPARE(read.size(), texts.size());
    // The bound model and addXY() must agree to the last bit on every text. The check of one list
    // against Qt's reading below then covers both.
    QCOMPARE(added, read);
    for (int i = 0; i < texts.size(); ++i) {
        // A time the clocks skip, which Qt reads as no time, is the time
        // the clock shows after the move, not 1970.
        const double reading = isoReading(texts.at(i));
        const double expected = std::isnan(reading) ? skippedReading(texts.at(i)) : reading;
        // A NaN here would mean that neither helper could read the text. It is checked on its own
        // because NaN compares unequal to everything and would look like a wrong reading by the
        // series.
        QVERIFY(!std::isnan(expected));
        QVERIFY2(read.at(i) == expected,
                 qPrintable(QStringLiteral("%1 read as %2, not %3")
                                    .arg(texts.at(i))
                                    .arg(QDateTime::fromMSecsSinceEpoch(qint64(read.at(i))).toString(Qt::ISODateWithMs),
                                         QDateTime::fromMSecsSinceEpoch(qint64(expected)).toString(Qt::ISODateWithMs))));
    }
}

// In a zone that moves its clocks forward at 02:00 a timestamp of the
// skipped hour is the time the clock shows after the move, read from a
// bound model and from code alike; text that is no time gives no value.
void tst_ChartModel::dateTextsInTheSkippedHour_data()
{
    // Central Europe goes from UTC+1 to UTC+2 on this day. A skipped time is read with the offset
    // before the change, so 02:30 is 01:30 UTC and equals 03:30 on the new clock. For the same
    // reason 02:00 and 03:00 give one instant, 01:00 UTC. A null string in the second column
    // stands for no value.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("utc");
    QTest::newRow("before the change") << "2026-03-29 01:59:00" << "2026-03-29T00:59:00.000Z";
    QTest::newRow("at the change") << "2026-03-29 02:00:00" << "2026-03-29T01:00:00.000Z";
    QTest::newRow("in the skipped hour") << "2026-03-29 02:30:00" << "2026-03-29T01:30:00.000Z";
    QTest::newRow("with a T") << "2026-03-29T02:59:59" << "2026-03-29T01:59:59.000Z";
    QTest::newRow("with milliseconds") << "2026-03-29 02:30:00.250" << "2026-03-29T01:30:00.250Z";
    QTest::newRow("in minutes") << "2026-03-29 02:30" << "2026-03-29T01:30:00.000Z";
    QTest::newRow("after the change") << "2026-03-29 03:00:00" << "2026-03-29T01:00:00.000Z";
    QTest::newRow("no such minute") << "2026-03-29 02:61:00" << QString();
    QTest::newRow("no such day") << "2026-02-30 02:30:00" << QString();
}

void tst_ChartModel::dateTextsInTheSkippedHour()
{
    QFETCH(QString, text);
    QFETCH(QString, utc);
    // An unset TZ and an empty one both read as an empty array, so whether it was set is
    // remembered separately.
    const QByteArray saved = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take over the changed variable; setting the variable alone need not
    // change the zone in use.
    tzset();
    // A failed comparison returns from the test at once, so the zone is put back by a guard that
    // runs on every way out.
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
    });
    // The expected texts end in Z, so they parse to the same instant in any zone.
    const double expected =
            utc.isNull() ? qQNaN() : double(QDateTime::fromString(utc, Qt::ISODateWithMs).toMSecsSinceEpoch());
    // Remembered days are forgotten within a second of a change of zone.
    QTRY_COMPARE(readArguments({ text }).value(0), expected);
    // No retry is needed here, because the comparison above has already waited until the new zone
    // was in use.
    QCOMPARE(addedArguments({ text }).value(0), expected);
}

// A change of the system's time zone applies to the timestamps read after
// it, as it does to every local time of the application.
void tst_ChartModel::dateTextsFollowTheZone()
{
    const QByteArray saved = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // Unsets the variable when set is false, so the same lambda can restore a state in which TZ
    // did not exist.
    const auto setZone = [](const QByteArray &zone, bool set) {
        if (set)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    };
    const QString text = QStringLiteral("2024-07-01 12:00:00");
    // Binds a new model on every call, so that each retry of the comparisons below reads the text
    // again.
    const auto readNow = [&] { return readArguments({ text }).value(0); };
    setZone("Asia/Kolkata", true);
    const double kolkata = isoReading(text);
    QTRY_COMPARE(readNow(), kolkata);
    setZone("America/New_York", true);
    const double newYork = isoReading(text);
    // Noon in Kolkata, at UTC+5:30, is 06:30 UTC; noon in New York in July, at UTC-4, is 16:00
    // UTC. The 9.5 hours between them confirm that the switch of zones reached Qt before the
    // series is checked.
    QCOMPARE(newYork - kolkata, 9.5 * 3600 * 1000);
    QTRY_COMPARE(readNow(), newYork);
    setZone(saved, hadZone);
    // Read in the zone the test started in before the next test reads.
    QTRY_COMPARE(readNow(), isoReading(text));
}

// Month names from a GROUP BY on the default argument scale: each distinct
// text is a category, in the order the rows give them.
void tst_ChartModel::categoryTexts()
{
    QStandardItemModel model(0, 2);
    const QStringList months = { "Jan", "Feb", "Jan", "Mar", "Feb" };
    for (int i = 0; i < months.size(); ++i)
        model.appendRow({ new QStandardItem(months.at(i)), new QStandardItem(QString::number(i + 1)) });
    auto *series = new ChartLineSeries2D;
    // The test depends on this default: on a numerical or date-time scale the months would not be
    // categories.
    QCOMPARE(series->xScaleType(), ChartSeries2D::ScaleQualitative);
    series->setModel(&model);
    Chart chart;
    chart.resize(400, 300);
    chart.appendSeries(series);
    QImage image(chart.size(), QImage::Format_ARGB32);
    // The arguments are read after a render, here and after the changes below, so that the
    // category numbers checked are those of the drawn chart.
    chart.render(&image);
    QList<double> arguments;
    QStringList texts;
    for (int i = 0; i < series->count(); ++i) {
        arguments.append(series->at(i)->valueX());
        texts.append(series->at(i)->axisLabelX());
    }
    QCOMPARE(texts, months);
    // Jan is 0, Feb 1 and Mar 2, numbered as each first appears. A repeated text gets the number
    // it already has.
    QCOMPARE(arguments, (QList<double>{ 0, 1, 0, 2, 1 }));
    // A later row and a changed cell bring their text along.
    model.appendRow({ new QStandardItem(QStringLiteral("Apr")), new QStandardItem(QStringLiteral("6")) });
    model.setData(model.index(1, 0), QStringLiteral("May"));
    chart.render(&image);
    QCOMPARE(series->at(5)->axisLabelX(), QStringLiteral("Apr"));
    QCOMPARE(series->at(1)->axisLabelX(), QStringLiteral("May"));
    arguments.clear();
    for (int i = 0; i < series->count(); ++i)
        arguments.append(series->at(i)->valueX());
    // The numbers are given out again over the rows as they are now: Jan, May, Jan, Mar, Feb, Apr.
    // May takes 1 from the Feb it replaced, and the later Feb, now the first of its text, goes
    // from 1 to 3.
    QCOMPARE(arguments, (QList<double>{ 0, 1, 0, 2, 3, 4 }));
}

// Changing the argument scale reads the bound model's points again.
void tst_ChartModel::scaleChangeReadsAgain()
{
    QStandardItemModel model(0, 2);
    for (const char *day : { "2024-03-01", "2024-03-02", "2024-03-01" })
        model.appendRow({ new QStandardItem(QLatin1String(day)), new QStandardItem(QStringLiteral("1")) });
    auto *series = new ChartPointSeries;
    series->setModel(&model);
    Chart chart;
    chart.resize(400, 300);
    chart.appendSeries(series);
    QImage image(chart.size(), QImage::Format_ARGB32);
    chart.render(&image);
    // The third row repeats the first text, so both share category 0.
    QCOMPARE(series->at(2)->valueX(), 0.0);
    QCOMPARE(series->at(1)->valueX(), 1.0);
    series->setXScaleType(ChartSeries2D::ScaleDateTime);
    const double first = double(QDate(2024, 3, 1).startOfDay().toMSecsSinceEpoch());
    QCOMPARE(series->at(0)->valueX(), first);
    // 86400000 milliseconds are 24 hours, the length of that day in a zone where no clock change
    // falls on it.
    QCOMPARE(series->at(1)->valueX(), first + 86400000.0);
    // Rendering must leave the instants alone and not replace them with category numbers.
    chart.render(&image);
    QCOMPARE(series->at(1)->valueX(), first + 86400000.0);
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    // The date text is no number, and the argument reads 0 here. The instant from the scale before
    // must not linger.
    QCOMPARE(series->at(1)->valueX(), 0.0);
    series->setXScaleType(ChartSeries2D::ScaleQualitative);
    chart.render(&image);
    // Back on the qualitative scale the render numbers the texts again, and the labels still hold
    // the cells' text.
    QCOMPARE(series->at(1)->valueX(), 1.0);
    QCOMPARE(series->at(2)->axisLabelX(), QStringLiteral("2024-03-01"));
}

void tst_ChartModel::horizontal()
{
    auto model = makeModel(2, 4);
    ChartPointSeries series;
    // Rows and columns swap roles: each column is a point, with X from row 0 and Y from row 1.
    // Column 2 gives (2, 12), and the four columns give four points.
    series.modelController()->setOrientation(Qt::Horizontal);
    series.setModel(model.get());
    QCOMPARE(points(series), (QList<QPointF>{ { 0, 10 }, { 1, 11 }, { 2, 12 }, { 3, 13 } }));
}

void tst_ChartModel::destroyedModel()
{
    auto model = makeModel(3, 2);
    Chart chart;
    chart.resize(300, 200);
    auto *series = new ChartPointSeries;
    series->setModel(model.get());
    chart.appendSeries(series);
    // Deletes the model while it is bound. The series must drop its pointer and keep its points,
    // as it does on unbinding, and the chart must still draw them.
    model.reset();
    QCOMPARE(series->model(), nullptr);
    QCOMPARE(series->count(), 3);
    QImage image(chart.size(), QImage::Format_ARGB32);
    chart.render(&image);
}

void tst_ChartModel::treeFollowsModel_data()
{
    QTest::addColumn<QString>("operation");
    for (const char *op : { "remove", "insert", "reset", "sort", "move", "change" })
        QTest::newRow(op) << QString::fromLatin1(op);
}

// Every model signal that frees or moves points leaves no item of the chart
// pointing at them: the next input rebuilds from the points there are now.
void tst_ChartModel::treeFollowsModel()
{
    QFETCH(QString, operation);
    // With one column the text gives X and the row gives Y, so the last point is (6, 5). The
    // numbers are out of order so that sorting really moves rows.
    QStringListModel model({ "5", "1", "4", "2", "3", "6" });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Chart chart;
    chart.resize(400, 300);
    chart.enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
    auto *series = new ChartPointSeries;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->label()->setVisible(false);
    series->setModel(&model);
    chart.appendSeries(series);
    QImage image(chart.size(), QImage::Format_ARGB32);
    // Builds the chart's items and lays out the axes, without which valueToPoint() below has no
    // positions to give.
    chart.render(&image);
    auto *view = qobject_cast<ChartView2D *>(chart.views().first());
    const ChartDataPoint *last = series->at(series->count() - 1);
    // Worked out before the model changes, because last points into the table and the point may be
    // gone afterwards. It marks where the old point was drawn.
    const QPointF at(view->axisX()->valueToPoint(last->valueX()),
                     view->axisY()->valueToPoint(last->valueY()));

    if (operation == QLatin1String("remove"))
        model.removeRows(2, 4);
    else if (operation == QLatin1String("insert"))
        model.insertRows(0, 3);
    else if (operation == QLatin1String("reset"))
        model.setStringList({ "9" });
    else if (operation == QLatin1String("sort"))
        model.sort(0);
    else if (operation == QLatin1String("move"))
        QVERIFY(model.moveRows(QModelIndex(), 0, 2, QModelIndex(), 6));
    else
        model.setData(model.index(5, 0), QStringLiteral("8"));
    // The points are those a fresh binding reads; with one column the y of
    // every point is its row.
    ChartPointSeries fresh;
    fresh.setModel(&model);
    // Rows inserted into a string list hold empty texts: points without an
    // argument, compared as such.
    const auto shown = [](const ChartPointSeries &s) {
        QStringList texts;
        for (const QPointF &p : points(s))
            texts.append(QStringLiteral("%1,%2").arg(p.x()).arg(p.y()));
        return texts;
    };
    QCOMPARE(shown(*series), shown(fresh));
    // The first three rows are the inserted ones. Their empty texts must give no argument, and not
    // 0.
    if (operation == QLatin1String("insert"))
        QVERIFY(std::isnan(series->at(0)->valueX()) && std::isnan(series->at(2)->valueX()));

    // There is no render between the model change and the mouse event on purpose: handling the
    // event must itself bring the items up to date.
    QSignalSpy track(&chart, &Chart::chartMouseTrack);
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Delivered directly and synchronously, so the signal has been emitted when the call returns.
    QCoreApplication::sendEvent(&chart, &move);
    QCOMPARE(track.size(), 1);
    const ChartHitInfo *hit = track.first().at(0).value<ChartHitInfo *>();
    // After most of the changes no point need lie at the old position, so a hit is not required.
    // If one is reported, it must refer to the table as it stands.
    if (hit->hitInfo() == ChartHitInfo::HitDataPoint) {
        QCOMPARE(hit->index(), 0u);
        // The point's place in the table as it is now.
        QVERIFY(hit->pointIndex() < unsigned(series->count()));
        QCOMPARE(hit->chartObject(), &chart);
    }
    const QList<ChartPointSeriesItem *> items =
        ChartPrivate::get(&chart)->rootItem->findChildren<ChartPointSeriesItem *>();
    // One series has one item, and that item has a child for each row of the model, points without
    // an argument included.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->pointsItem()->childCount(), model.rowCount());
}

// Three kinds times five ways of becoming empty, or of starting so, give 15 rows.
void tst_ChartModel::emptyModelEmptySeries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    for (const char *kind : { "line", "bar", "pie" }) {
        for (const char *change : { "filter", "remove", "rowcount", "start empty", "clear" })
            QTest::addRow("%s, %s", kind, change) << QString::fromLatin1(kind) << QString::fromLatin1(change);
    }
}

// A bound series holds exactly the model's rows, also once the model has
// been empty: no stale point stays, no row is missing.
void tst_ChartModel::emptyModelEmptySeries()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QStandardItemModel source(0, 2);
    auto fill = [&source](int rows) {
        // Adds or drops rows first and then writes the cells, so a bound series sees empty rows
        // followed by cell changes. The values begin at 10 and 11, which keeps real values apart
        // from a default of 0.
        source.setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            source.setData(source.index(r, 0), (r + 1) * 10);
            source.setData(source.index(r, 1), (r + 1) * 10 + 1);
        }
    };
    if (change != QLatin1String("start empty"))
        fill(5);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterKeyColumn(0);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Declared after the proxy and its source, so the series goes first when the test ends.
    std::unique_ptr<ChartSeries> series;
    // The column whose cells give the points' values for the kind.
    int valueColumn = 1;
    if (kind == QLatin1String("line")) {
        auto *s = new ChartLineSeries2D;
        s->setModel(&proxy);
        series.reset(s);
    } else if (kind == QLatin1String("bar")) {
        auto *s = new ChartBarSeries2D;
        s->setModel(&proxy);
        series.reset(s);
        valueColumn = 0;
    } else {
        auto *s = new ChartPieSeries2D;
        s->setModel(&proxy);
        series.reset(s);
        valueColumn = 0;
    }
    auto check = [&](const char *step) {
        QList<double> expected, actual;
        for (int r = 0; r < proxy.rowCount(); ++r)
            expected.append(proxy.data(proxy.index(r, valueColumn)).toDouble());
        const ChartDataTablePrivate *t = series->data();
        for (int i = 0; i < t->count(); ++i)
            actual.append(t->at(i)->valueY());
        // Compares order and values as well as the number of points. The warning names the step
        // that failed, which QVERIFY on the lambda alone would not show.
        if (actual != expected)
            qWarning("%s: %d points for %d rows", step, int(actual.size()), int(expected.size()));
        return actual == expected;
    };
    QVERIFY(check("bound"));

    if (change == QLatin1String("filter")) {
        // The cells are numbers, so no text begins with x and the proxy drops every row.
        proxy.setFilterRegularExpression(QStringLiteral("^x"));
        QCOMPARE(proxy.rowCount(), 0);
        QVERIFY(check("filtered to nothing"));
        // Of 10 to 50 only 20 and 40 begin with one of these digits. The series goes from no
        // points to two without being bound again.
        proxy.setFilterRegularExpression(QStringLiteral("^[24]"));
        QCOMPARE(proxy.rowCount(), 2);
        QVERIFY(check("filtered to two"));
        proxy.setFilterRegularExpression(QStringLiteral("^x"));
        QVERIFY(check("filtered to nothing again"));
        // An empty pattern matches every row, so all five come back.
        proxy.setFilterRegularExpression(QString());
        QCOMPARE(proxy.rowCount(), 5);
        QVERIFY(check("unfiltered"));
    } else if (change == QLatin1String("remove")) {
        source.removeRows(0, 5);
        QVERIFY(check("all removed"));
        fill(2);
        QVERIFY(check("two added"));
        source.removeRows(0, 2);
        QVERIFY(check("removed again"));
        fill(6);
        QVERIFY(check("six added"));
    } else if (change == QLatin1String("rowcount")) {
        source.setRowCount(0);
        QVERIFY(check("row count 0"));
        fill(3);
        QVERIFY(check("row count 3"));
        source.insertRow(1);
        source.setData(source.index(1, 0), 77);
        source.setData(source.index(1, 1), 78);
        QVERIFY(check("row inserted"));
    } else if (change == QLatin1String("start empty")) {
        fill(4);
        QVERIFY(check("filled"));
        // Takes the middle two of four rows, leaving 10 and 40.
        source.removeRows(1, 2);
        QVERIFY(check("two removed"));
    } else {
        source.clear();
        // clear() removes the columns too. They are put back because the binding and the check
        // both read columns 0 and 1.
        source.setColumnCount(2);
        QVERIFY(check("cleared"));
        fill(3);
        QVERIFY(check("refilled"));
    }
}

// Three kinds of change, each with and without reading points between the steps, give six rows.
void tst_ChartModel::followsRowsInRanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readBetween");
    for (bool read : { false, true }) {
        const char *suffix = read ? ", points read between" : "";
        QTest::addRow("filter%s", suffix) << QStringLiteral("filter") << read;
        QTest::addRow("remove ranges%s", suffix) << QStringLiteral("remove") << read;
        QTest::addRow("insert ranges%s", suffix) << QStringLiteral("insert") << read;
    }
}

void tst_ChartModel::followsRowsInRanges()
{
    // Rows leaving and coming back in thousands, one at a time through a
    // filter or in ranges: the points stay the model's, across blocks of
    // storage, whether or not points were asked for in between.
    QFETCH(QString, change);
    QFETCH(bool, readBetween);
    const int n = 3000;
    QStandardItemModel source(n, 3);
    // Key 3 gives 3 * 37 % 101 - 50.5 = -40.5. As 101 is prime, Y repeats only after 101
    // consecutive keys, so a point shifted by a few rows is noticed. Negative keys work as well:
    // the remainder takes their sign, and an odd one still counts as odd.
    const auto setRow = [&source](int r, int key) {
        source.setData(source.index(r, 0), key);
        source.setData(source.index(r, 1), (key * 37) % 101 - 50.5);
        source.setData(source.index(r, 2), key % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    };
    for (int r = 0; r < n; ++r)
        setRow(r, r);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    // The filter looks at the odd or even text in column 2, which the series does not read.
    proxy.setFilterKeyColumn(2);
    // Removing and inserting act on the source directly, so the series hears of whole ranges.
    // Through the filter the rows that leave alternate with those that stay.
    QAbstractItemModel *bound = change == QLatin1String("filter") ? static_cast<QAbstractItemModel *>(&proxy)
                                                                  : &source;
    Chart chart;
    auto *series = new ChartLineSeries2D;
    chart.appendSeries(series);
    series->setModel(bound);
    const auto check = [&](const char *step) {
        if (points(*series) == modelPoints(*bound))
            return true;
        qWarning("%s: %d points, %d rows", step, series->count(), bound->rowCount());
        return false;
    };
    const auto touch = [&] {
        // Asking for points makes them whole in their blocks.
        if (readBetween && series->count() > 1500)
            QVERIFY(series->at(1500)->label().isEmpty());
    };
    QVERIFY(check("bound"));
    if (change == QLatin1String("filter")) {
        proxy.setFilterFixedString(QStringLiteral("even"));
        QCOMPARE(proxy.rowCount(), n / 2);
        QVERIFY(check("filter applied"));
        touch();
        // Every row shown is replaced by one that was hidden, while the number of rows stays at
        // 1500.
        proxy.setFilterFixedString(QStringLiteral("odd"));
        QVERIFY(check("other half"));
        touch();
        proxy.setFilterFixedString(QString());
        QCOMPARE(proxy.rowCount(), n);
        QVERIFY(check("filter cleared"));
    } else if (change == QLatin1String("remove")) {
        source.removeRows(0, n / 2);
        QVERIFY(check("first half removed"));
        touch();
        // After the first half, 1500 rows are left. This removal takes rows 700 to 799 and the
        // next one the last five, leaving 1395.
        source.removeRows(700, 100);
        touch();
        source.removeRows(source.rowCount() - 5, 5);
        QVERIFY(check("middle and end removed"));
        // Runs from the end to the start, so a removal does not shift the rows still to be
        // visited. From row 1393 down to row 1 these are 465 single removals, and 930 rows remain.
        for (int r = source.rowCount() - 2; r >= 0; r -= 3)
            source.removeRow(r);
        QVERIFY(check("every third removed"));
    } else {
        source.insertRows(0, n / 2);
        // The inserted rows get the keys 0, -1, -2 and so on, so their X values differ from those
        // of the old rows, apart from 0.
        for (int r = 0; r < n / 2; ++r)
            setRow(r, -r);
        QVERIFY(check("first half inserted"));
        touch();
        // Lands inside the old rows, which now begin at row 1500. The model grows from 4500 to
        // 5600 rows, and the keys 12000 to 13099 mark the new ones.
        source.insertRows(2000, 1100);
        for (int r = 2000; r < 3100; ++r)
            setRow(r, 10000 + r);
        touch();
        // A position equal to the row count appends. The seven rows become 5600 to 5606.
        source.insertRows(source.rowCount(), 7);
        for (int r = source.rowCount() - 7; r < source.rowCount(); ++r)
            setRow(r, 20000 + r);
        QVERIFY(check("middle and end inserted"));
        // Each insertion doubles the stretch behind it, so every odd r falls between two earlier
        // rows. This makes 600 separate insertions of one row, filled before the next one.
        for (int r = 1; r < 1200; r += 2) {
            source.insertRow(r);
            setRow(r, 30000 + r);
        }
        QVERIFY(check("every other inserted"));
    }
}

// The test class is declared with Q_OBJECT in a source file, so its moc output is included below,
// after the class it refers to.
QTEST_MAIN(tst_ChartModel)
#include "tst_chartmodel.moc"
