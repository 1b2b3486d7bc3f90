// A table view whose model fills and changes while it is shown, as a live
// monitor's does: rows appended one at a time against QTableView over the
// same kind of model (with and without a footer Count on our side), and one
// row added and one removed per event-loop turn under a footer Sum at 5,000
// and 20,000 rows, whose cost per turn must not follow the row count.
#include "orvanebench.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridmodeldatabinding.h"
#include "gridsummary.h"
#include "gridtableview.h"
#include "gridviewoptions.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Measures what a shown view spends on keeping up with a changing QStandardItemModel, for the grid
// and for QTableView. The helpers build a model, put a shown and already painted widget over it,
// and then time changes made to the model alone, so the view learns of them through the model's
// signals. One test fills an empty model and paints once at the end, while the other runs the
// event loop after each pair of changes. Both take the middle of three runs and check the grid's
// row count.
const QSize ViewSize(800, 600);

// Level and amount are stored as numbers, not text, which gives the footer Sum something to add.
// Row 7 is "Alert 7", 2 and 2.6. The items belong to the model once the row is appended.
QList<QStandardItem *> makeRow(int r)
{
    auto *name = new QStandardItem(QStringLiteral("Alert %1").arg(r));
    auto *level = new QStandardItem;
    level->setData(r % 5, Qt::DisplayRole);
    auto *amount = new QStandardItem;
    amount->setData(r * 0.37 + 0.01, Qt::DisplayRole);
    return {name, level, amount};
}

std::unique_ptr<QStandardItemModel> makeModel(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 3);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Level"), QStringLiteral("Amount")});
    for (int r = 0; r < rows; ++r)
        model->appendRow(makeRow(r));
    return model;
}

// Until the posted layout and paint have run.
void settle(QWidget *widget)
{
    // The events come first so that a posted layout is done before the painting. grab() then
    // paints at once into a pixmap, even if the window system has not asked for a paint.
    QCoreApplication::processEvents();
    widget->grab();
}

// The caller keeps the model and must let it outlive the grid.
std::unique_ptr<Grid> makeGrid(QStandardItemModel *model, GridSummary::SummaryType footer)
{
    auto grid = std::make_unique<Grid>();
    grid->resize(ViewSize);
    grid->setViewType(Grid::TableView);
    GridViewBase *view = grid->rootView();
    view->setModel(model);
    // This has to follow setModel: column 2, the amount, is looked up in the view and its binding
    // is used without a check.
    if (footer != GridSummary::None) {
        view->options().setFooterSummaryVisible(true);
        GridModelDataBinding *binding = qobject_cast<GridColumn *>(view->getColumn(2))->dataBinding();
        view->modelController()->summary()->setFooterSetting(binding, binding->summaryRole(), footer);
    }
    grid->show();
    settle(grid.get());
    return grid;
}

std::unique_ptr<QTableView> makeTable(QStandardItemModel *model)
{
    auto table = std::make_unique<QTableView>();
    table->resize(ViewSize);
    table->setModel(model);
    table->show();
    settle(table.get());
    return table;
}

// Appends the rows one by one and lets the view lay them out and paint once.
double timeAppends(QStandardItemModel *model, QWidget *widget, int rows)
{
    // Building the items is part of the measured time, equally for both views.
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rows; ++r)
        model->appendRow(makeRow(r));
    settle(widget);
    return double(timer.nsecsElapsed());
}

// One row appended and the first removed, then one event-loop turn, per tick.
double timeTicks(QStandardItemModel *model, QWidget *widget, int ticks)
{
    // Read once, as the numbering continues from here: with 5,000 rows the first tick appends
    // "Alert 5000" and removes "Alert 0". The row count is the same after each tick.
    const int start = model->rowCount();
    QElapsedTimer timer;
    timer.start();
    for (int t = 0; t < ticks; ++t) {
        model->appendRow(makeRow(start + t));
        model->removeRow(0);
        // Run inside the loop so that updates the view has posted are handled in each tick and
        // cannot pile up into a single one at the end.
        QCoreApplication::processEvents();
    }
    // An average per tick, so ticks must be above zero.
    return double(timer.nsecsElapsed()) / ticks;
}

} // namespace

class bench_GridLive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendRowsOneByOne_data()
    {
        QTest::addColumn<int>("footer");
        // The summary type travels as an int and is cast back in the test.
        QTest::newRow("no summary") << int(GridSummary::None);
        QTest::newRow("footer Count") << int(GridSummary::Count);
    }

    void appendRowsOneByOne()
    {
        QFETCH(int, footer);
        const int rows = 8000;
        std::vector<double> oursRuns;
        std::vector<double> theirsRuns;
        // Each run starts from an empty model and a new view, so no run inherits rows or cached
        // state from the one before.
        for (int run = 0; run < 3; ++run) {
            {
                // The grid is declared after its model and so is destroyed before it. The block
                // ends both before the table is built, which keeps the two views from being shown
                // together.
                auto model = makeModel(0);
                auto grid = makeGrid(model.get(), GridSummary::SummaryType(footer));
                oursRuns.push_back(timeAppends(model.get(), grid.get(), rows));
                QCOMPARE(grid->rootView()->getRowCount(), rows);
                if (footer != GridSummary::None) {
                    GridViewBase *view = grid->rootView();
                    GridModelDataBinding *binding = qobject_cast<GridColumn *>(view->getColumn(2))->dataBinding();
                    // Confirms that the footer followed the appended rows, so the time includes a
                    // summary that was really kept up to date.
                    QCOMPARE(view->modelController()->summary()->getFooterSummaryValue(binding).count, rows);
                }
            }
            {
                auto model = makeModel(0);
                auto table = makeTable(model.get());
                theirsRuns.push_back(timeAppends(model.get(), table.get(), rows));
                QCOMPARE(table->model()->rowCount(), rows);
            }
        }
        // After sorting, index 1 is the median: runs of 12, 9 and 30 ms report 12, and one slow
        // run does not count.
        std::sort(oursRuns.begin(), oursRuns.end());
        std::sort(theirsRuns.begin(), theirsRuns.end());
        OrvaneBench::report(QStringLiteral("append 8,000 rows one at a time, %1").arg(QLatin1String(QTest::currentDataTag())),
                            oursRuns[1], QStringLiteral("QTableView"), theirsRuns[1], QStringLiteral("<= 3"));
    }

    void addAndRemovePerTick()
    {
        const int ticks = 300;
        double perTick[2] = {0, 0};
        double peerPerTick[2] = {0, 0};
        const int sizes[2] = {5000, 20000};
        for (int i = 0; i < 2; ++i) {
            std::vector<double> runs;
            std::vector<double> peerRuns;
            for (int run = 0; run < 3; ++run) {
                auto model = makeModel(sizes[i]);
                auto grid = makeGrid(model.get(), GridSummary::Sum);
                runs.push_back(timeTicks(model.get(), grid.get(), ticks));
                // As many rows were removed as added, so the view must be back at its starting
                // size.
                QCOMPARE(grid->rootView()->getRowCount(), sizes[i]);
                auto peerModel = makeModel(sizes[i]);
                auto table = makeTable(peerModel.get());
                peerRuns.push_back(timeTicks(peerModel.get(), table.get(), ticks));
            }
            std::sort(runs.begin(), runs.end());
            std::sort(peerRuns.begin(), peerRuns.end());
            perTick[i] = runs[1];
            peerPerTick[i] = peerRuns[1];
            OrvaneBench::report(QStringLiteral("one row added and one removed per turn, %1 rows, footer Sum").arg(sizes[i]),
                                perTick[i], QStringLiteral("QTableView"), peerPerTick[i]);
        }
        // Dividing the two costs shows how they scale: a cost that ignores the row count gives
        // about 1, one proportional to it about 4.
        QTextStream(stdout) << "RESULT growth of the cost per turn at 4x the rows (5,000 -> 20,000): "
                            << QString::number(perTick[1] / perTick[0], 'f', 3) << " (goal <= 1.5); QTableView "
                            << QString::number(peerPerTick[1] / peerPerTick[0], 'f', 3) << Qt::endl;
    }
};

QTEST_MAIN(bench_GridLive)
#include "bench_grid_live.moc"
