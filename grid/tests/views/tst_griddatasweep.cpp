// Receivers of the grid's data signals that delete the grid, its window or
// what it shows, while the grid recalculates its footer and group summaries,
// rows are dragged from one grid to another, copied and pasted, and the
// layout is saved and loaded again.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcelldragobject.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridmodelcontroller.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridviewprimitivebase.h"

#include "gridsweepsupport.h"
#include "receiversweep.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QDrag>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>

using namespace ReceiverSweep;

class tst_GridDataSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void sweep_data();
    void sweep();
};

namespace {

const int Rows = 8;
const int Columns = 4;

// Every record carries its number in each field, so that a value written into
// another record shows: "r3", "v3", 3, "odd". The last field groups the records.
void fillRecord(QStandardItemModel *model, int row, int number)
{
    model->setData(model->index(row, 0), QStringLiteral("r%1").arg(number));
    model->setData(model->index(row, 1), QStringLiteral("v%1").arg(number));
    model->setData(model->index(row, 2), number);
    model->setData(model->index(row, 3), number % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
}

QStandardItemModel *makeRecords(int first)
{
    auto *model = new QStandardItemModel(Rows, Columns);
    for (int c = 0; c < Columns; ++c)
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
    for (int r = 0; r < Rows; ++r)
        fillRecord(model, r, first + r);
    return model;
}

// Empty when every record still holds its own number in each field (or the
// text a scenario wrote into its second field, or nothing there).
QString checkRecords(const QAbstractItemModel *model)
{
    if (!model || model->columnCount() < Columns)
        return QString();
    static const QRegularExpression name(QStringLiteral("^r(\\d+)$"));
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString id = model->index(r, 0).data().toString();
        const QRegularExpressionMatch match = name.match(id);
        if (!match.hasMatch())
            continue;
        const QString n = match.captured(1);
        const QString value = model->index(r, 1).data().toString();
        const QString number = model->index(r, 2).data().toString();
        const QString parity = model->index(r, 3).data().toString();
        const QString expectedParity = n.toInt() % 2 ? QStringLiteral("odd") : QStringLiteral("even");
        // A record copied from a grid whose value column the application had
        // removed arrives without a value: that is what the user copied.
        const bool ownValue = value == QLatin1Char('v') + n || value == QLatin1String("typed") || value.isEmpty();
        if (!ownValue || number != n || parity != expectedParity)
            return QStringLiteral("record %1 holds \"%2\", \"%3\", \"%4\"").arg(id, value, number, parity);
    }
    return QString();
}

// The window holds two grids side by side: the component on the left, the
// grid rows are dragged and pasted to on the right.
GridBase *gridOf(Run &run)
{
    return run.component<GridBase>();
}

GridBase *otherGridOf(Run &run)
{
    QWidget *window = run.window();
    if (!window)
        return nullptr;
    for (GridBase *grid : window->findChildren<GridBase *>()) {
        if (grid->objectName() == QLatin1String("other"))
            return grid;
    }
    return nullptr;
}

QAbstractItemModel *otherModelOf(Run &run)
{
    return qobject_cast<QAbstractItemModel *>(run.state().value(QStringLiteral("other model")).value<QObject *>());
}

GridViewBase *viewOf(GridBase *grid)
{
    return grid ? grid->rootView() : nullptr;
}

GridViewBase *viewOf(Run &run)
{
    return viewOf(gridOf(run));
}

GridColumn *columnOf(Run &run, int column)
{
    GridViewBase *view = viewOf(run);
    return view ? qobject_cast<GridColumn *>(view->getColumn(column)) : nullptr;
}

// Lays out what the next paint would, so that primitives are where the user sees them.
void settle(Run &run, GridBase *grid)
{
    run.processEvents();
    if (GridViewBase *view = viewOf(grid)) {
        if (view->layout())
            view->layout()->updateLayout();
    }
}

// A paint of the window, and the texts the summary cells announce after it.
void paint(Run &run)
{
    if (QWidget *window = run.window())
        window->grab();
    run.processEvents();
}

QPoint cellPoint(Run &run, GridBase *grid, int row, int column)
{
    settle(run, grid);
    GridViewBase *view = viewOf(grid);
    GridRowsLayoutEngine *engine = view && view->layout() ? view->layout()->rowsLayoutEngine() : nullptr;
    GridRowLayoutItem *item = engine ? engine->findItem(row, false) : nullptr;
    auto *data = item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
    GraphicPrimitive *cell = data ? data->cell(view->getColumn(column)) : nullptr;
    if (!cell || !cell->visibility() || cell->width() <= 0 || cell->height() <= 0)
        return QPoint();
    return cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2));
}

// A click where the user sees the cell: after a move there, as the mouse comes.
void clickCell(Run &run, GridBase *grid, int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint pos = cellPoint(run, grid, row, column);
    QPointer<GraphicControl> viewport = grid ? grid->gridViewport() : nullptr;
    if (!viewport || pos.isNull())
        return;
    QTest::mouseMove(viewport, pos);
    if (viewport)
        run.click(viewport, pos, Qt::LeftButton, modifiers);
}

void key(Run &run, GridBase *grid, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPointer<GraphicControl> viewport = grid ? grid->gridViewport() : nullptr;
    if (!viewport)
        return;
    // Shortcuts go to the focus widget's window: the grid typed into has the focus.
    viewport->setFocus();
    run.key(viewport, k, modifiers);
}

// A place in a widget the drag passes over.
struct Waypoint
{
    QPointer<QWidget> widget;
    QPoint pos;
};

// What the window system does while the user drags: the widgets under the
// pointer get the enter, move and leave events in turn and the last one the
// drop. The offscreen platform runs no drag loop of its own.
Qt::DropAction dragAlong(QDrag *drag, Qt::DropActions actions, Qt::KeyboardModifiers modifiers,
                         const QList<Waypoint> &route)
{
    QPointer<QDrag> guard(drag);
    QPointer<QWidget> over;
    bool accepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
    QPoint last;
    for (const Waypoint &point : route) {
        if (!guard || !guard->mimeData())
            return Qt::IgnoreAction;
        if (point.widget != over) {
            if (over) {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(over, &leave);
            }
            over = point.widget;
            if (!over || !guard)
                return Qt::IgnoreAction;
            QDragEnterEvent enter(point.pos, actions, guard->mimeData(), Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(over, &enter);
            accepted = enter.isAccepted();
            if (!over || !guard)
                return Qt::IgnoreAction;
        }
        QDragMoveEvent move(point.pos, actions, guard->mimeData(), Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(over, &move);
        accepted = move.isAccepted();
        action = move.dropAction();
        last = point.pos;
        if (!over)
            return Qt::IgnoreAction;
    }
    if (!over || !guard || !guard->mimeData())
        return Qt::IgnoreAction;
    if (!accepted) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(over, &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(last, actions, guard->mimeData(), Qt::NoButton, modifiers);
    drop.setDropAction(action);
    QCoreApplication::sendEvent(over, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Presses on a row of one grid, moves past the start distance, over that grid
// and on to a row of the other, and lets go there. With Shift held the
// platform proposes a move.
void dragRow(Run &run, GridBase *from, int fromRow, GridBase *to, int toRow, bool shift = false)
{
    QPointer<GraphicControl> source = from ? from->gridViewport() : nullptr;
    QPointer<GraphicControl> target = to ? to->gridViewport() : nullptr;
    const QPoint start = cellPoint(run, from, fromRow, 0);
    const QPoint end = cellPoint(run, to, toRow, 1);
    if (!source || !target || start.isNull() || end.isNull())
        return;
    const QPoint moved = start + QPoint(0, QApplication::startDragDistance() + 2);
    const QList<Waypoint> route{{source.data(), moved}, {target.data(), end + QPoint(0, -2)}, {target.data(), end}};
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    GridCellDragObject::setDragExecutor([route, modifiers](QDrag *drag, Qt::DropActions actions, Qt::DropAction) {
        return dragAlong(drag, actions, modifiers, route);
    });
    QTest::mouseMove(source, start);
    if (source)
        QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, start);
    if (source)
        QTest::mouseMove(source, moved);
    // The platform's drag loop took the release; the button is up again.
    if (source)
        QTest::mouseRelease(source, Qt::LeftButton, Qt::NoModifier, moved);
    GridCellDragObject::setDragExecutor({});
    run.processEvents();
}

Fixture dataFixture()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        // Each run copies what it selected itself, not what a run before left.
        QGuiApplication::clipboard()->clear();
        auto *window = new QWidget;
        auto *layout = new QHBoxLayout(window);
        QStandardItemModel *models[2] = {makeRecords(0), makeRecords(20)};
        GridBase *grids[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            auto *grid = new Grid(window);
            grid->setViewType(Grid::TableView);
            layout->addWidget(grid);
            run.own(models[i]);
            GridViewBase *view = grid->rootView();
            view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            view->options().setDragDropMode(QAbstractItemView::DragDrop);
            view->setModel(models[i]);
            // As an application would, errors are answered without a message box.
            QObject::connect(view, &GridViewBase::error, view, [](ErrorEventArgs *args) { args->setHandled(true); });
            grids[i] = grid;
        }
        grids[1]->setObjectName(QStringLiteral("other"));
        run.state().insert(QStringLiteral("other model"), QVariant::fromValue<QObject *>(models[1]));
        window->resize(900, 320);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        grids[0]->gridViewport()->setFocus();
        grids[0]->rootView()->setCellFocus(0, 0);
        run.setWindow(window);
        run.setComponent(grids[0]);
        run.setModel(models[0]);
        GridViewBase *view = grids[0]->rootView();
        // Neither is a child of the window: the application reaches them through the view.
        run.addObject(view->modelController());
        if (GridFilterHistory *history = view->filter() ? view->filter()->history() : nullptr)
            run.addObject(history);
        // What rows are dragged and pasted into changes as well.
        run.addObject(grids[1]->rootView()->modelController());
        run.addObject(models[1]);
    };
    fixture.check = [](Run &run) {
        const QString own = checkRecords(run.model());
        return own.isEmpty() ? checkRecords(otherModelOf(run)) : own;
    };
    // The grid owns its view, the view its controller and the filter its
    // history: an application deletes the grid.
    fixture.ownedPart = [](const SignalInfo &info) { return !info.isWidget && !info.isModel; };
    fixture.disruptions = {
        resetModel(),
        GridSweep::removeFocusedRow(),
        GridSweep::removeFocusedColumn(),
    };
    return fixture;
}

Step api(std::function<void(GridViewBase *)> call)
{
    return [call](Run &run) {
        if (GridViewBase *view = viewOf(run)) {
            call(view);
            run.processEvents();
        }
    };
}

// Each step of a recalculation ends with a paint: the summary cells announce
// their texts after it.
Step recalculating(std::function<void(Run &)> change)
{
    return [change](Run &run) {
        change(run);
        run.processEvents();
        paint(run);
    };
}

QList<Step> summarySteps()
{
    return {
        recalculating([](Run &run) {
            if (GridViewBase *view = viewOf(run))
                view->options().setFooterSummaryVisible(true);
            if (GridViewBase *view = viewOf(run))
                view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
            if (GridColumn *column = columnOf(run, 2))
                column->setFooterSummary(GridSummary::Sum);
            if (GridColumn *column = columnOf(run, 1))
                column->setFooterSummary(GridSummary::Max);
            if (GridColumn *column = columnOf(run, 2))
                column->setDefaultGroupSummary(GridSummary::Sum);
            if (GridColumn *column = columnOf(run, 3))
                column->setGroupIndex(0);
            if (GridViewBase *v = viewOf(run))
                v->expandAll();
        }),
        // The application writes into a record the grid summarises.
        recalculating([](Run &run) {
            if (QAbstractItemModel *model = run.model())
                model->setData(model->index(1, 1), QStringLiteral("typed"));
        }),
        recalculating([](Run &run) {
            auto *model = qobject_cast<QStandardItemModel *>(run.model());
            if (!model)
                return;
            const int row = model->rowCount();
            model->insertRow(row);
            fillRecord(model, row, 9);
        }),
        recalculating([](Run &run) {
            if (QAbstractItemModel *model = run.model())
                model->removeRow(0);
        }),
        recalculating([](Run &run) {
            if (GridColumn *column = columnOf(run, 3))
                column->setGroupIndex(-1);
            if (GridColumn *column = columnOf(run, 0))
                column->setGroupIndex(0);
            if (GridViewBase *v = viewOf(run))
                v->expandAll();
        }),
    };
}

QList<Step> dragSteps()
{
    return {
        [](Run &run) { clickCell(run, gridOf(run), 1, 1); },
        [](Run &run) { clickCell(run, gridOf(run), 2, 1, Qt::ControlModifier); },
        [](Run &run) { dragRow(run, gridOf(run), 1, otherGridOf(run), 3); },
        [](Run &run) { clickCell(run, otherGridOf(run), 0, 1); },
        [](Run &run) { dragRow(run, otherGridOf(run), 0, gridOf(run), 4, true); },
        paint,
    };
}

QList<Step> clipboardSteps()
{
    return {
        [](Run &run) { clickCell(run, gridOf(run), 2, 1); },
        [](Run &run) { key(run, gridOf(run), Qt::Key_C, Qt::ControlModifier); },
        // Pasted over a record of the same grid, and of the other grid.
        [](Run &run) { clickCell(run, gridOf(run), 5, 0); },
        [](Run &run) { key(run, gridOf(run), Qt::Key_V, Qt::ControlModifier); },
        [](Run &run) { clickCell(run, otherGridOf(run), 1, 0); },
        [](Run &run) { key(run, otherGridOf(run), Qt::Key_V, Qt::ControlModifier); },
        paint,
    };
}

// A filter on the first column, applied with its history entry.
void filterFirstColumn(Run &run, const QString &value)
{
    GridViewBase *view = viewOf(run);
    GridFilter *filter = view ? view->filter() : nullptr;
    if (!filter)
        return;
    auto *root = new GridFilterGroupCondition(filter);
    root->addValue(0, Qt::DisplayRole, value);
    if (!filter->setCondition(root, true))
        delete root;
    view = viewOf(run);
    if (GridFilter *f = view ? view->filter() : nullptr)
        f->setActive(true);
    run.processEvents();
}

QList<Step> layoutSteps()
{
    return {
        [](Run &run) { filterFirstColumn(run, QStringLiteral("r3")); },
        [](Run &run) { filterFirstColumn(run, QStringLiteral("r5")); },
        api([](GridViewBase *v) {
            if (auto *column = qobject_cast<GridColumn *>(v->getColumn(3)))
                column->setGroupIndex(0);
        }),
        api([](GridViewBase *v) { v->setColumnSortOrder(v->getColumn(2), Orvane::SortDescending, false, false); }),
        [](Run &run) {
            GridBase *grid = gridOf(run);
            if (!grid)
                return;
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!grid->saveLayoutToDevice(&buffer))
                run.fail(QStringLiteral("the layout was not saved"));
            run.state().insert(QStringLiteral("layout"), bytes);
        },
        // The user changes the grid, then goes back to the saved layout.
        [](Run &run) {
            if (GridColumn *column = columnOf(run, 3))
                column->setGroupIndex(-1);
            GridViewBase *view = viewOf(run);
            if (GridFilterHistory *history = view && view->filter() ? view->filter()->history() : nullptr)
                history->clear();
            view = viewOf(run);
            if (GridFilter *filter = view ? view->filter() : nullptr)
                filter->setActive(false);
            run.processEvents();
        },
        [](Run &run) {
            GridBase *grid = gridOf(run);
            QByteArray bytes = run.state().value(QStringLiteral("layout")).toByteArray();
            if (!grid || bytes.isEmpty())
                return;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            grid->loadLayoutFromDevice(&buffer);
            run.processEvents();
        },
        paint,
    };
}

// The signals each kind of step is about: the summaries' texts and
// calculation, the drag's, and what a paste or a layout load changes in the
// controller and the filter history. Focus and selection are the views' sweep's.
// The senders are named by their own class: the table views, the controllers,
// the models.
const char *const SummarySignals =
    "^(Grid\\w*View::(summary\\w+TextChanging|groupExpanded)|GridModelController::(aboutToBeSummaryCalculated|"
    "summaryCompleted|summaryProgress|changed)|QStandardItemModel::(dataChanged|rowsInserted|rowsRemoved))\\(";
const char *const DragSignals = "^(Grid\\w*View::(\\w*[dD]ragDrop|rowRemoving)|GridModelController::changed|"
                                "QStandardItemModel::(dataChanged|rowsInserted|rowsRemoved))\\(";
const char *const ClipboardSignals =
    "^(GridModelController::\\w+|QStandardItemModel::(dataChanged|rowsInserted)|QAction::triggered)\\(";
const char *const LayoutSignals =
    "^(GridFilterHistory::|GridModelController::|Grid\\w*View::(groupingChanged|sortingChanged|columnsUpdated)\\()";

struct SweepRow
{
    const char *name;
    QList<Step> (*steps)();
    const char *signalFilter;
    QStringList required;
};

QList<SweepRow> sweepRows()
{
    return {
        {"summaries", summarySteps, SummarySignals,
         {QStringLiteral("summaryFooterTextChanging"), QStringLiteral("summaryGroupTextChanging"),
          QStringLiteral("aboutToBeSummaryCalculated"), QStringLiteral("summaryCompleted"),
          QStringLiteral("summaryProgress")}},
        {"row drag", dragSteps, DragSignals,
         {QStringLiteral("startDragDrop"), QStringLiteral("checkDragDrop"), QStringLiteral("dragDrop"),
          QStringLiteral("endDragDrop")}},
        {"copy and paste", clipboardSteps, ClipboardSignals, {QStringLiteral("dataChanged")}},
        {"layout", layoutSteps, LayoutSignals, {QStringLiteral("GridFilterHistory::changed")}},
    };
}

} // namespace

void tst_GridDataSweep::cleanup()
{
    GridCellDragObject::setDragExecutor({});
}

void tst_GridDataSweep::sweep_data()
{
    QTest::addColumn<QString>("row");
    for (const SweepRow &row : sweepRows())
        QTest::newRow(row.name) << QString::fromLatin1(row.name);
}

void tst_GridDataSweep::sweep()
{
    QFETCH(QString, row);
    for (const SweepRow &r : sweepRows()) {
        if (QLatin1String(r.name) != row)
            continue;
        Sweep sweep(QStringLiteral("data"), dataFixture());
        sweep.setSignalFilter(QString::fromLatin1(r.signalFilter));
        sweep.addScenario(row, r.steps());
        sweep.requireSignals(r.required);
        QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
        QVERIFY(sweep.pairsRun() > 0);
        return;
    }
    QFAIL("no such row");
}

QTEST_MAIN(tst_GridDataSweep)
#include "tst_griddatasweep.moc"
