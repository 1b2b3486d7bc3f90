#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcolumn.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrowslayoutengine.h"
#include "gridsummary.h"
#include "gridsummaryprimitives.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <functional>
#include <memory>

namespace {

// A standard item model that counts the reads of its cells.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++reads;
        return QStandardItemModel::data(index, role);
    }
    mutable int reads = 0;
};

QList<QStandardItem *> makeRow(int key, double amount, const QString &name)
{
    auto *group = new QStandardItem(QStringLiteral("g%1").arg(key));
    auto *value = new QStandardItem;
    value->setData(amount, Qt::DisplayRole);
    return {group, value, new QStandardItem(name)};
}

void fill(QStandardItemModel *model, int rows)
{
    model->setColumnCount(3);
    model->setHorizontalHeaderLabels({QStringLiteral("Group"), QStringLiteral("Amount"), QStringLiteral("Name")});
    for (int r = 0; r < rows; ++r)
        model->appendRow(makeRow(r % 3, r * 1.25 + 0.1, QStringLiteral("n%1").arg(r, 4, 10, QLatin1Char('0'))));
}

// How a grid over the model is set up: the same for the grid that lives through
// the changes and for one made afresh over the model they leave.
struct Setup
{
    Grid::GridViewType type = Grid::TableView;
    bool grouped = false;
    bool filtered = false;
    bool sorted = false;
};

std::unique_ptr<Grid> makeGrid(QAbstractItemModel *model, const Setup &setup)
{
    auto grid = std::make_unique<Grid>();
    grid->resize(640, 420);
    grid->setViewType(setup.type);
    GridViewBase *view = grid->rootView();
    view->setModel(model);
    view->options().setFooterSummaryVisible(true);
    auto *amount = qobject_cast<GridColumn *>(view->getColumn(1));
    GridModelDataBinding *binding = amount->dataBinding();
    GridSummary *summary = view->modelController()->summary();
    summary->setFooterSetting(binding, binding->summaryRole(), GridSummary::Sum);
    if (setup.sorted)
        qobject_cast<GridColumn *>(view->getColumn(2))->setSortOrder(Orvane::SortDescending);
    if (setup.grouped) {
        summary->setDefaultGroupSetting(binding, binding->summaryRole(), GridSummary::Sum);
        qobject_cast<GridColumn *>(view->getColumn(0))->setGroupIndex(0);
        view->expandAll();
    }
    if (setup.filtered) {
        auto *root = new GridFilterGroupCondition;
        root->addValue(1, Qt::DisplayRole, 20.0, GridFilterCondition::FilterGreater);
        view->filter()->setCondition(root);
        view->filter()->setActive(true);
    }
    grid->show();
    return grid;
}

// What a grid shows: its rows, focus, scroll position, summaries, and (with
// layout) where each laid-out row and cell is.
QStringList shown(Grid *grid, bool layout = true)
{
    GridViewBase *view = grid->rootView();
    QStringList lines;
    lines << QStringLiteral("rows %1").arg(view->getRowCount());
    for (int i = 0; i < view->getRowCount(); ++i) {
        const GridRow row = view->getRow(i);
        lines << QStringLiteral("%1 %2").arg(int(row.type())).arg(row.modelIndex(2).data().toString());
    }
    lines << QStringLiteral("focus %1 %2").arg(view->focusedRowIndex()).arg(view->focusedColumnIndex());
    if (layout) {
        QScrollBar *bar = view->verticalScrollBar();
        lines << QStringLiteral("scroll %1 of %2..%3").arg(bar->value()).arg(bar->minimum()).arg(bar->maximum());
    }
    auto *amount = qobject_cast<GridColumn *>(view->getColumn(1));
    const GridSummary::SummaryValue &footer =
        view->modelController()->summary()->getFooterSummaryValue(amount->dataBinding());
    lines << QStringLiteral("footer %1 %2").arg(footer.count).arg(QString::number(footer.value.toDouble(), 'g', 17));
    if (!layout)
        return lines;
    grid->grab();
    auto *footerPrimitive = static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
    GridSummaryCellPrimitive *cell = footerPrimitive ? footerPrimitive->engine()->cell(amount) : nullptr;
    lines << QStringLiteral("footer text %1").arg(cell ? cell->text() : QStringLiteral("-"));
    // Where each row and cell is, whatever the order of the primitives that show them.
    QStringList hits;
    for (const GridHitInfo &hit : grid->hitInfoAll()) {
        if (hit.info() == GridHitInfo::Cell || hit.info() == GridHitInfo::GroupRowItem)
            hits << QStringLiteral("hit %1 %2 %3 %4,%5 %6x%7")
                         .arg(int(hit.info()))
                         .arg(hit.cell().rowIndex())
                         .arg(hit.columnIndex())
                         .arg(hit.rect().x())
                         .arg(hit.rect().y())
                         .arg(hit.rect().width())
                         .arg(hit.rect().height());
    }
    hits.sort();
    return lines + hits;
}

} // namespace

// A grid whose model changes while it is shown: the rows, summaries and signals
// follow each change at once, the layout follows once per turn of the event
// loop, and anything that reads the layout first lays it out.
class tst_GridLiveChanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanup() { QApplication::closeAllWindows(); }

    void burstLaysOutOnceAndMatchesAFreshGrid_data();
    void burstLaysOutOnceAndMatchesAFreshGrid();
    void readRightAfterAChangeSeesIt_data();
    void readRightAfterAChangeSeesIt();
    void summaryIsCurrentInsideTheChange();
    void oneRowAddedReadsAsManyCellsAtAnySize();
    void receiverDeletesTheGridAroundAPendingLayout_data();
    void receiverDeletesTheGridAroundAPendingLayout();
};

void tst_GridLiveChanges::burstLaysOutOnceAndMatchesAFreshGrid_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("table") << int(Grid::TableView) << false << false << false;
    QTest::newRow("table, sorted") << int(Grid::TableView) << false << false << true;
    QTest::newRow("table, grouped") << int(Grid::TableView) << true << false << false;
    QTest::newRow("table, grouped, filtered, sorted") << int(Grid::TableView) << true << true << true;
    QTest::newRow("banded table, grouped") << int(Grid::BandedTableView) << true << false << true;
    QTest::newRow("banded table, filtered") << int(Grid::BandedTableView) << false << true << false;
}

// A burst of changes from the model, as a live feed sends them, lays the grid
// out once, on the next turn of the event loop; the grid then shows exactly
// what a grid made afresh over the same model shows.
void tst_GridLiveChanges::burstLaysOutOnceAndMatchesAFreshGrid()
{
    QFETCH(int, type);
    QFETCH(bool, grouped);
    QFETCH(bool, filtered);
    QFETCH(bool, sorted);
    const Setup setup{Grid::GridViewType(type), grouped, filtered, sorted};
    // Twin models and grids: one lives through the burst without the event
    // loop turning, the other has the loop turn after every change.
    QStandardItemModel model;
    QStandardItemModel twinModel;
    fill(&model, 60);
    fill(&twinModel, 60);
    auto live = makeGrid(&model, setup);
    auto twin = makeGrid(&twinModel, setup);
    GridViewBase *view = live->rootView();
    for (Grid *grid : {live.get(), twin.get()}) {
        GridViewBase *v = grid->rootView();
        QTRY_VERIFY(!v->layout()->isRowsLayoutPending());
        QVERIFY(v->setFocusedRowIndex(6));
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum() / 3);
    }
    QCoreApplication::processEvents();
    GridViewPrimitiveBase *layout = view->layout();
    const int passes = layout->rowsLayoutPassCount();

    QRandomGenerator random(7);
    for (int step = 0; step < 40; ++step) {
        const int rows = model.rowCount();
        const int what = int(random.bounded(3));
        const int row = int(random.bounded(rows + (what == 0 ? 1 : 0)));
        const int column = int(random.bounded(3));
        const int key = int(random.bounded(4));
        const double amount = random.bounded(100) * 0.75;
        const auto change = [&](QStandardItemModel *m) {
            switch (what) {
            case 0:
                m->insertRow(row, makeRow(key, amount, QStringLiteral("i%1").arg(step, 3, 10, QLatin1Char('0'))));
                break;
            case 1:
                m->removeRow(row);
                break;
            default:
                // Each column keeps its kind of value: the group key, the amount, the name.
                m->setData(m->index(row, column), column == 0   ? QVariant(QStringLiteral("g%1").arg(key))
                                                  : column == 1 ? QVariant(amount)
                                                                : QVariant(QStringLiteral("c%1").arg(step, 3, 10, QLatin1Char('0'))));
                break;
            }
        };
        change(&model);
        // The twin is laid out after each change, as a grid whose event loop turns between changes is.
        change(&twinModel);
        twin->rootView()->layout()->ensureRowsLayout();
    }
    // Nothing laid out inside the burst; one pass once control is back in the event loop.
    QCOMPARE(layout->rowsLayoutPassCount(), passes);
    QTRY_COMPARE(layout->rowsLayoutPassCount(), passes + 1);
    QCoreApplication::processEvents();
    QCOMPARE(layout->rowsLayoutPassCount(), passes + 1);
    QCOMPARE(shown(live.get()), shown(twin.get()));

    // What it shows is what a grid made afresh over the same model shows.
    auto fresh = makeGrid(&model, setup);
    QTRY_VERIFY(!fresh->rootView()->layout()->isRowsLayoutPending());
    if (grouped) {
        view->expandAll();
        fresh->rootView()->expandAll();
    }
    QVERIFY(fresh->rootView()->setFocusedRowIndex(fresh->rootView()->getRow(view->focusedRow().modelIndex(0)).rowIndex()));
    QCOMPARE(shown(live.get(), false), shown(fresh.get(), false));
}

void tst_GridLiveChanges::readRightAfterAChangeSeesIt_data()
{
    QTest::addColumn<QString>("read");
    for (const char *read : {"hit info", "hit test", "scroll bar", "row showing", "paint", "scroll to row",
                             "key down", "page down"})
        QTest::newRow(read) << QString::fromLatin1(read);
}

// Whatever reads the layout right after a change, before the event loop
// turns, sees the layout the change leaves: the same as its twin grid laid out
// after the same changes.
void tst_GridLiveChanges::readRightAfterAChangeSeesIt()
{
    QFETCH(QString, read);
    const Setup setup{Grid::TableView, false, false, true};
    // Twin models and grids: the live one is read right after the changes, its
    // twin once the event loop has turned.
    QStandardItemModel model;
    QStandardItemModel twinModel;
    fill(&model, 6);
    fill(&twinModel, 6);
    auto live = makeGrid(&model, setup);
    auto twin = makeGrid(&twinModel, setup);
    GridViewBase *view = live->rootView();
    for (Grid *grid : {live.get(), twin.get()}) {
        QTRY_VERIFY(!grid->rootView()->layout()->isRowsLayoutPending());
        QVERIFY(grid->rootView()->setFocusedRowIndex(0));
    }
    // The live grid is the active window through the changes and the read.
    live->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), live.get());
    QCoreApplication::processEvents();
    const int passes = view->layout()->rowsLayoutPassCount();

    // Enough rows for a scroll bar, one moved by its new value under the sort, one gone.
    for (QStandardItemModel *m : {&model, &twinModel}) {
        for (int r = 0; r < 40; ++r)
            m->insertRow(r % 5, makeRow(r % 3, r * 0.5, QStringLiteral("a%1").arg(r, 3, 10, QLatin1Char('0'))));
        m->setData(m->index(3, 2), QStringLiteral("zzz"));
        m->removeRow(7);
    }
    QCOMPARE(view->layout()->rowsLayoutPassCount(), passes); // not laid out yet
    twin->rootView()->layout()->ensureRowsLayout();
    QVERIFY(!twin->rootView()->layout()->isRowsLayoutPending());
    QVERIFY(view->layout()->isRowsLayoutPending());
    // Each read on the live grid first, then the same on its twin.
    const auto answer = [&read](Grid *grid) -> QStringList {
        GridViewBase *v = grid->rootView();
        QStringList out;
        if (read == QLatin1String("hit info")) {
            for (const GridHitInfo &hit : grid->hitInfoAll())
                out << QStringLiteral("%1 %2 %3 %4,%5")
                           .arg(int(hit.info()))
                           .arg(hit.cell().rowIndex())
                           .arg(hit.columnIndex())
                           .arg(hit.rect().x())
                           .arg(hit.rect().y());
            out.sort();
        } else if (read == QLatin1String("hit test")) {
            for (int y = 30; y < 400; y += 23) {
                const GridHitInfo hit = grid->hitInfo(QPoint(200, y));
                out << QStringLiteral("%1 %2 %3").arg(int(hit.info())).arg(hit.cell().rowIndex()).arg(
                    hit.cell().row().modelIndex(2).data().toString());
            }
        } else if (read == QLatin1String("scroll bar")) {
            QScrollBar *bar = v->verticalScrollBar();
            out << QString::number(bar->maximum()) << QString::number(bar->pageStep());
        } else if (read == QLatin1String("row showing")) {
            for (int i = 0; i < v->getRowCount(); ++i)
                out << QString::number(int(v->isRowShowing(v->getRow(i))));
        } else if (read == QLatin1String("paint")) {
            // The texts a paint shows: the footer's total, worked out as it paints.
            grid->grab();
            auto *amount = v->getColumn(1);
            auto *footer = static_cast<GridFooterSummaryPrimitive *>(v->layout()->footerSummary());
            GridSummaryCellPrimitive *cell = footer ? footer->engine()->cell(amount) : nullptr;
            out << (cell ? cell->text() : QStringLiteral("no footer cell"));
        } else if (read == QLatin1String("scroll to row")) {
            v->scrollToRow(v->getRow(v->getRowCount() - 1), false);
            out << QString::number(v->verticalScrollBar()->value());
        } else if (read == QLatin1String("key down")) {
            out << v->focusedRow().modelIndex(2).data().toString();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(grid, &press);
            out << v->focusedRow().modelIndex(2).data().toString();
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(grid, &press);
            out << v->focusedRow().modelIndex(2).data().toString()
                << QString::number(v->verticalScrollBar()->value());
        }
        return out;
    };
    const QStringList seen = answer(live.get());
    // The twin takes the keys and the active look in its turn.
    twin->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), twin.get());
    QCOMPARE(seen, answer(twin.get()));
    QVERIFY(!seen.isEmpty());
}

// The summary is worked out inside the model's change: read right after
// setData it is current, its signals came once for the change, and a
// receiver that cancels still stops it.
void tst_GridLiveChanges::summaryIsCurrentInsideTheChange()
{
    QStandardItemModel model;
    fill(&model, 30);
    auto grid = makeGrid(&model, Setup{Grid::TableView, true, false, true});
    GridViewBase *view = grid->rootView();
    QTRY_VERIFY(!view->layout()->isRowsLayoutPending());
    GridModelController *controller = view->modelController();
    GridModelDataBinding *binding = qobject_cast<GridColumn *>(view->getColumn(1))->dataBinding();
    GridSummary *summary = controller->summary();
    int asked = 0;
    bool cancel = false;
    connect(controller, &GridModelController::aboutToBeSummaryCalculated, this, [&](bool &c) {
        ++asked;
        c = cancel;
    });
    QSignalSpy completed(controller, &GridModelController::summaryCompleted);
    const auto total = [&model]() {
        double sum = 0;
        for (int r = 0; r < model.rowCount(); ++r)
            sum += model.index(r, 1).data().toDouble();
        return sum;
    };
    const std::function<void()> changes[] = {
        [&] { model.setData(model.index(4, 1), 1000.5); },
        [&] { model.setData(model.index(5, 2), QStringLiteral("a-first")); }, // moves the row under the sort
        [&] { model.setData(model.index(6, 0), QStringLiteral("g9")); },     // moves it to another group
        [&] { model.appendRow(makeRow(1, 77.25, QStringLiteral("late"))); },
        [&] { model.removeRow(2); },
    };
    for (const auto &change : changes) {
        const int before = asked;
        const qsizetype completedBefore = completed.size();
        change();
        QCOMPARE(summary->getFooterSummaryValue(binding).value.toDouble(), total());
        QVERIFY(asked - before <= 1);
        QCOMPARE(completed.size() - completedBefore, qsizetype(asked - before));
    }
    cancel = true;
    model.appendRow(makeRow(2, 5.0, QStringLiteral("cancelled")));
    QCOMPARE(summary->getFooterSummaryValue(binding).type, GridSummary::None);
    cancel = false;
    model.appendRow(makeRow(2, 6.0, QStringLiteral("counted")));
    QCOMPARE(summary->getFooterSummaryValue(binding).value.toDouble(), total());
}

// One row added to a grid with a footer Sum reads the new row and the cells it
// shows, not every row: the same number of reads at 5,000 rows and at 20,000.
void tst_GridLiveChanges::oneRowAddedReadsAsManyCellsAtAnySize()
{
    int reads[2] = {0, 0};
    const int sizes[2] = {5000, 20000};
    for (int i = 0; i < 2; ++i) {
        CountingModel model;
        fill(&model, sizes[i]);
        auto grid = makeGrid(&model, Setup{});
        GridViewBase *view = grid->rootView();
        QTRY_VERIFY(!view->layout()->isRowsLayoutPending());
        grid->grab();
        model.reads = 0;
        model.appendRow(makeRow(1, 3.5, QStringLiteral("new")));
        QCoreApplication::processEvents();
        grid->grab();
        reads[i] = model.reads;
        QCOMPARE(view->getRowCount(), sizes[i] + 1);
    }
    QVERIFY2(reads[1] <= reads[0] + 16 && reads[1] < 4000,
             qPrintable(QStringLiteral("%1 reads at 5,000 rows, %2 at 20,000").arg(reads[0]).arg(reads[1])));
}

void tst_GridLiveChanges::receiverDeletesTheGridAroundAPendingLayout_data()
{
    QTest::addColumn<QString>("signal");
    for (const char *signal : {"model rowsInserted", "aboutToBeSummaryCalculated", "summaryCompleted",
                               "controller changed", "focusRowChanged"})
        QTest::newRow(signal) << QString::fromLatin1(signal);
}

// A receiver that deletes the grid while a layout is owed, or inside the owed
// layout itself, leaves nothing behind that runs on the deleted grid.
void tst_GridLiveChanges::receiverDeletesTheGridAroundAPendingLayout()
{
    QFETCH(QString, signal);
    QStandardItemModel model;
    fill(&model, 5);
    QPointer<Grid> grid = makeGrid(&model, Setup{}).release();
    GridViewBase *view = grid->rootView();
    QTRY_VERIFY(!view->layout()->isRowsLayoutPending());
    QVERIFY(view->setFocusedRowIndex(2));
    const auto remove = [&grid] { delete grid.data(); };
    if (signal == QLatin1String("model rowsInserted"))
        connect(&model, &QAbstractItemModel::rowsInserted, this, remove);
    else if (signal == QLatin1String("aboutToBeSummaryCalculated"))
        connect(view->modelController(), &GridModelController::aboutToBeSummaryCalculated, this, remove);
    else if (signal == QLatin1String("summaryCompleted"))
        connect(view->modelController(), &GridModelController::summaryCompleted, this, remove);
    else if (signal == QLatin1String("controller changed"))
        connect(view->modelController(), &GridModelController::changed, this, remove);
    else
        connect(view, &GridViewBase::focusRowChanged, this, remove);
    if (signal == QLatin1String("focusRowChanged"))
        model.removeRows(0, model.rowCount()); // the focused row goes with every other
    for (int r = 0; r < 40 && grid; ++r)
        model.appendRow(makeRow(r % 3, r, QStringLiteral("x%1").arg(r)));
    QTRY_VERIFY(!grid);
    QCoreApplication::processEvents();
    // The model goes on without the grid.
    model.appendRow(makeRow(0, 1, QStringLiteral("after")));
    QCOMPARE(model.index(model.rowCount() - 1, 2).data().toString(), QStringLiteral("after"));
}

QTEST_MAIN(tst_GridLiveChanges)
#include "tst_gridlivechanges.moc"
