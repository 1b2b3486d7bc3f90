// The grid data model on a flat table of 1,000,000 rows and five columns (int,
// double, text, date, bool), against QSortFilterProxyModel over the same model
// where Qt has the same operation, and against QItemSelectionModel for the
// selection.
#include "orvanebench.h"

#include "gridcellselectionrange.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridselection.h"
#include "gridvariantcompare.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSortFilterProxyModel>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Times a grid controller against Qt's proxy and selection models, all attached to one generated
// table that lives for the whole run. Each test attaches fresh objects, checks row order or
// counts, and reports both times. The tests share state, so their declared order, which Qt Test
// follows, matters: the two-column sort leaves its time for the single-change test, and that test
// appends rows, so the tests that expect exactly Rows rows have to come before it.
const int Rows = 1000000;
// ColumnCount has to stay last, so that it equals 5 and columnCount() and selectAll() follow the
// list. A new column also needs a vector, a line in push() and a case in data(), which treats an
// unlisted column as the bool one.
enum Column { IntColumn, DoubleColumn, TextColumn, DateColumn, BoolColumn, ColumnCount };

// Column-wise storage; data() is as cheap as a model's can be, so the figures
// show the grid's own work.
class BenchModel : public QAbstractTableModel
{
public:
    explicit BenchModel(int rows)
    {
        // The fixed seed gives the same table on every run, so times from different runs compare.
        QRandomGenerator random(42);
        const QDate base(2000, 1, 1);
        for (int r = 0; r < rows; ++r)
            push(random, base);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A valid parent is a cell, and cells of a flat table have no children. Only m_ints is
        // asked for its size, so the other vectors must keep the same length.
        return parent.isValid() ? 0 : int(m_ints.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    // The row is not range-checked, so callers must pass an index that lies inside the table.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        const size_t r = size_t(index.row());
        switch (index.column()) {
        case IntColumn:
            return m_ints[r];
        case DoubleColumn:
            return m_doubles[r];
        case TextColumn:
            return m_texts[r];
        case DateColumn:
            return m_dates[r];
        // Bools are stored as chars; the cast makes the variant hold a bool and not a number.
        default:
            return bool(m_bools[r]);
        }
    }
    // Only text can be edited. The signal goes out even when the new text equals the old one, so
    // every accepted call makes the attached controller or proxy react.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role != Qt::EditRole || index.column() != TextColumn)
            return false;
        m_texts[size_t(index.row())] = value.toString();
        Q_EMIT dataChanged(index, index);
        return true;
    }

    void appendRandomRow(QRandomGenerator &random)
    {
        // Taken before the push, the row count is the index of the new last row. The push has to
        // stay between the begin and end calls, or attached models would see a row count that
        // doesn't match the announced insertion.
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row);
        push(random, QDate(2000, 1, 1));
        endInsertRows();
    }

private:
    // Adds one value to each vector, keeping them equally long. The ranges shape the tests: ints 0
    // to 99 make 100 groups, and 20,000 texts over 1,000,000 rows leave about 50 rows per text, so
    // the second sort rule has real ties to settle. The order of the draws is part of the data:
    // swapping two lines changes the table for the same seed.
    void push(QRandomGenerator &random, const QDate &base)
    {
        m_ints.push_back(int(random.bounded(100)));
        m_doubles.push_back(random.generateDouble() * 1000.0);
        m_texts.push_back(QStringLiteral("Item %1").arg(random.bounded(20000)));
        m_dates.push_back(base.addDays(random.bounded(3650)));
        m_bools.push_back(char(random.bounded(2)));
    }

    std::vector<int> m_ints;
    std::vector<double> m_doubles;
    std::vector<QString> m_texts;
    std::vector<QDate> m_dates;
    std::vector<char> m_bools;
};

// Text ascending, case-insensitive, then number descending: the comparisons
// the controller makes for its two sort rules.
class TwoColumnProxy : public QSortFilterProxyModel
{
protected:
    // Both indexes belong to the source model, and only their rows are used, so the order is the
    // same whichever column sort() is given.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QAbstractItemModel *m = sourceModel();
        int c = orv_compareVariants(m->index(left.row(), TextColumn).data(),
                                    m->index(right.row(), TextColumn).data(), false, false);
        // Negating the result turns the second rule descending: for equal texts with 10.0 on the
        // left and 20.0 on the right, c becomes positive, the left is not less, and 20.0 comes
        // first. A full tie gives 0 and false both ways, which leaves the rows in source order
        // under a stable sort.
        if (c == 0)
            c = -orv_compareVariants(m->index(left.row(), DoubleColumn).data(),
                                     m->index(right.row(), DoubleColumn).data(), false, false);
        return c < 0;
    }
};

// By the int column, as a grouping by it orders the rows.
class GroupColumnProxy : public QSortFilterProxyModel
{
protected:
    // Compares whatever column is being sorted, so the int column comes from the sort() call in
    // groupAndExpand().
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        return orv_compareVariants(left.data(), right.data(), false, false) < 0;
    }
};

} // namespace

class BenchGridModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void setModel();
    void twoColumnSort();
    void groupAndExpand();
    void singleChanges();
    void selectAll();

private:
    void sortTwoColumns(GridModelController &controller);

    std::unique_ptr<BenchModel> m_model;
    // Set by twoColumnSort() and read by singleChanges(); 0 means that no sort has been timed yet.
    double m_ourSortNs = 0;
};

void BenchGridModel::initTestCase()
{
    m_model = std::make_unique<BenchModel>(Rows);
}

void BenchGridModel::sortTwoColumns(GridModelController &controller)
{
    controller.beginUpdate();
    // Text goes in first because the first rule takes priority, matching TwoColumnProxy; swapping
    // the two calls would break the row-by-row check in twoColumnSort().
    controller.setSortOrder(controller.getDataBinding(TextColumn), -1, Orvane::SortAscending);
    controller.setSortOrder(controller.getDataBinding(DoubleColumn), -1, Orvane::SortDescending);
    controller.endUpdate();
}

void BenchGridModel::setModel()
{
    // The controller lives inside the lambda, so its construction and destruction are timed too,
    // as are the proxy's below. A failing QCOMPARE here returns from the lambda only, not from the
    // test.
    const double ours = OrvaneBench::nsOnce([this] {
        GridModelController controller(nullptr);
        controller.setModel(m_model.get());
        QCOMPARE(controller.getGridRowCount(), Rows);
    });
    const double peer = OrvaneBench::nsOnce([this] {
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(m_model.get());
        QCOMPARE(proxy.rowCount(), Rows); // builds the mapping
    });
    OrvaneBench::report(QStringLiteral("setModel, 1M x 5 (incl. teardown)"), ours,
                        QStringLiteral("QSortFilterProxyModel"), peer);
}

void BenchGridModel::twoColumnSort()
{
    GridModelController controller(nullptr);
    controller.setModel(m_model.get());
    // Clearing the sorting first makes the timed part start from unsorted rows.
    m_ourSortNs =
        OrvaneBench::nsOnceAfter([&] { controller.clearSorting(); }, [&] { sortTwoColumns(controller); });

    TwoColumnProxy proxy;
    proxy.setSourceModel(m_model.get());
    // Builds the proxy's mapping now, so that its cost stays out of the sort time.
    proxy.rowCount();
    // Sorting by column -1 puts the proxy back in source order, the counterpart of clearSorting().
    const double peer =
        OrvaneBench::nsOnceAfter([&] { proxy.sort(-1); }, [&] { proxy.sort(TextColumn, Qt::AscendingOrder); });

    // The same comparisons and both stable: the same order.
    for (int i = 0; i < Rows; i += 997)
        QCOMPARE(controller.getGridRow(i).modelIndex(0).row(), proxy.mapToSource(proxy.index(i, 0)).row());
    OrvaneBench::report(QStringLiteral("two-column sort, 1M rows (stable, same comparisons)"),
                        m_ourSortNs, QStringLiteral("QSortFilterProxyModel::sort"), peer,
                        QStringLiteral("<= 0.5"));
}

void BenchGridModel::groupAndExpand()
{
    GridModelController controller(nullptr);
    controller.setModel(m_model.get());
    GridModelDataBinding *group = controller.getDataBinding(IntColumn);
    const double ours = OrvaneBench::nsOnceAfter([&] { controller.clearGrouping(); }, [&] {
        controller.setGroupOrder(group, -1, Orvane::SortAscending);
        controller.expandAllGroup();
    });
    // One group row for each int from 0 to 99 on top of the data rows: 1,000,100 rows when all
    // groups are open.
    QCOMPARE(controller.getGridRowCount(), Rows + 100);

    GroupColumnProxy proxy;
    proxy.setSourceModel(m_model.get());
    proxy.rowCount();
    // The proxy has no group rows, so its side covers the ordering alone.
    const double peer = OrvaneBench::nsOnceAfter([&] { proxy.sort(-1); },
                                                 [&] { proxy.sort(IntColumn, Qt::AscendingOrder); });
    OrvaneBench::report(QStringLiteral("group by a column of 100 values, expand all"), ours,
                        QStringLiteral("QSortFilterProxyModel::sort by that column"), peer);
}

void BenchGridModel::singleChanges()
{
    // Fails when this test is run on its own, since the last comparisons divide the time left by
    // twoColumnSort().
    QVERIFY(m_ourSortNs > 0);
    QRandomGenerator random(7);
    double oursChange;
    double oursInsert;
    {
        // The block ends the controller's life before the proxy is attached; otherwise each model
        // change on the peer's side would also pay for the controller.
        GridModelController controller(nullptr);
        controller.setModel(m_model.get());
        sortTwoColumns(controller);
        oursChange = OrvaneBench::nsPerCall([&] {
            const int row = int(random.bounded(quint32(m_model->rowCount())));
            m_model->setData(m_model->index(row, TextColumn),
                             QStringLiteral("Item %1").arg(random.bounded(20000)));
        });
        // A thousand inserts are timed together and divided by 1000, which gives the time of one.
        oursInsert = OrvaneBench::nsOnce([&] {
            for (int i = 0; i < 1000; ++i)
                m_model->appendRandomRow(random);
        }, 1) / 1000.0;
        QCOMPARE(controller.getRecordCount(), m_model->rowCount());
    }
    double peerChange;
    double peerInsert;
    {
        TwoColumnProxy proxy;
        proxy.setSourceModel(m_model.get());
        // Dynamic sorting is on by default in the proxy, so after this call it puts each changed
        // or inserted row in its place by itself.
        proxy.sort(TextColumn, Qt::AscendingOrder);
        peerChange = OrvaneBench::nsPerCall([&] {
            const int row = int(random.bounded(quint32(m_model->rowCount())));
            m_model->setData(m_model->index(row, TextColumn),
                             QStringLiteral("Item %1").arg(random.bounded(20000)));
        }, 3, 300);
        peerInsert = OrvaneBench::nsOnce([&] {
            for (int i = 0; i < 1000; ++i)
                m_model->appendRandomRow(random);
        }, 1) / 1000.0;
        QCOMPARE(proxy.rowCount(), m_model->rowCount());
    }
    OrvaneBench::report(QStringLiteral("one dataChanged on the sorted column"), oursChange,
                        QStringLiteral("QSortFilterProxyModel (dynamic sort)"), peerChange);
    // A sort of 2 seconds would set the limit at 2 ms per change; a ratio below 1 means that a
    // change costs less than a thousandth of sorting again.
    OrvaneBench::report(QStringLiteral("one dataChanged, against 1/1000 of our two-column sort"),
                        oursChange, QStringLiteral("our full sort / 1000"), m_ourSortNs / 1000.0,
                        QStringLiteral("< 1"));
    OrvaneBench::report(QStringLiteral("single-row insert (1000 of them), sorted"), oursInsert,
                        QStringLiteral("QSortFilterProxyModel (dynamic sort)"), peerInsert);
    OrvaneBench::report(QStringLiteral("single-row insert, against 1/1000 of our two-column sort"),
                        oursInsert, QStringLiteral("our full sort / 1000"), m_ourSortNs / 1000.0,
                        QStringLiteral("< 1"));
}

void BenchGridModel::selectAll()
{
    GridModelController controller(nullptr);
    controller.setModel(m_model.get());
    // Read from the model and not from Rows, because singleChanges() has appended rows by now.
    const int rows = m_model->rowCount();
    const double ours = OrvaneBench::nsPerCall([&] {
        GridModelController *c = &controller;
        // Both corners are inclusive, hence the -1 on row and column. Clear drops the selection of
        // the previous call, so repeated calls still end with one range.
        c->selectRanges({GridCellSelectionRange(c, GridCell(c, 0, 0), GridCell(c, rows - 1, ColumnCount - 1))},
                        Orvane::Select | Orvane::Clear);
        QCOMPARE(c->selection()->ranges().size(), 1);
    });
    QItemSelectionModel selectionModel(m_model.get());
    const double peer = OrvaneBench::nsPerCall([&] {
        selectionModel.select(QItemSelection(m_model->index(0, 0), m_model->index(rows - 1, ColumnCount - 1)),
                              QItemSelectionModel::ClearAndSelect);
        QCOMPARE(selectionModel.selection().size(), 1);
    });
    OrvaneBench::report(QStringLiteral("select all, read the ranges"), ours,
                        QStringLiteral("QItemSelectionModel"), peer);

    // Reads the selection that the timed calls above left in place; so does the Qt side below.
    const double oursRows = OrvaneBench::nsOnce([&] {
        QCOMPARE(controller.selection()->selectedRowIndexes().size(), rows);
    });
    const double peerRows = OrvaneBench::nsOnce([&] {
        // selectedRows() counts only rows with every column selected, so the range above must span
        // the full width.
        QCOMPARE(selectionModel.selectedRows().size(), rows);
    });
    OrvaneBench::report(QStringLiteral("select all, read the selected rows"), oursRows,
                        QStringLiteral("QItemSelectionModel::selectedRows"), peerRows);
}

QTEST_MAIN(BenchGridModel)
#include "bench_grid_model.moc"
