// Receivers that delete the grid, give it another model, remove a column or
// switch its view while the grid is still at work: opening the new-item row,
// letting an idle editor go, loading an editor, making a column's editor
// repository, sorting and summarising with a progress receiver that spins the
// event loop. Nothing reads the freed grid afterwards, and a grid that lives
// on shows what its model holds.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcardview.h"
#include "gridcolumn.h"
#include "grideditorbase.h"
#include "grideditorrepository.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridselection.h"
#include "gridsummary.h"
#include "gridtreeview.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

namespace {

enum class Kind { Table, Banded, Cards, Tree };

void addKinds()
{
    QTest::addColumn<int>("kind");
}

const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Table:
        return "table";
    case Kind::Banded:
        return "banded";
    case Kind::Cards:
        return "cards";
    case Kind::Tree:
        return "tree";
    }
    return "";
}

// A grid in a window of its own, as an application shows it.
struct Window
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QStandardItemModel> other = makeModel(3, 3);
    QPointer<QWidget> window = new QWidget;
    QPointer<GridBase> grid;
    QPointer<GridViewBase> view;
    std::function<void()> switchView;

    explicit Window(Kind kind, int rows = 8)
    {
        auto *layout = new QVBoxLayout(window);
        if (kind == Kind::Table || kind == Kind::Banded) {
            auto *table = new Grid(window);
            table->setViewType(kind == Kind::Table ? Grid::TableView : Grid::BandedTableView);
            switchView = [table]() { table->setViewType(Grid::TableViewVertical); };
            grid = table;
        } else if (kind == Kind::Cards) {
            auto *cards = new CardGrid(window);
            cards->setViewType(CardGrid::CardView);
            switchView = [cards]() { cards->setViewType(CardGrid::CardViewVertical); };
            grid = cards;
        } else {
            auto *tree = new TreeGrid(window);
            tree->setViewType(TreeGrid::TreeView);
            switchView = [tree]() { tree->setViewType(TreeGrid::BandedTreeView); };
            grid = tree;
        }
        layout->addWidget(grid);
        model = kind == Kind::Tree ? makeTreeModel() : makeModel(rows, 3);
        view = grid->rootView();
        view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        view->setModel(model.get());
        window->resize(kind == Kind::Cards ? 900 : 480, 300);
        window->show();
    }
    ~Window() { delete window.data(); }

    GraphicControl *viewport() const { return grid->gridViewport(); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    void settle() const
    {
        QCoreApplication::processEvents();
        if (view && view->layout())
            view->layout()->updateLayout();
    }
    QPoint cellPoint(int row, int column) const
    {
        settle();
        GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(row, false);
        auto *data = item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
        GraphicPrimitive *cell = data ? data->cell(view->getColumn(column)) : nullptr;
        return cell ? cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2)) : QPoint();
    }
    // Runs the action the test names once, from the first emission of the signal.
    template<class Sender, class Signal>
    void once(Sender *sender, Signal signal, std::function<void()> action)
    {
        auto fired = std::make_shared<bool>(false);
        QObject::connect(sender, signal, window.data(), [fired, action]() {
            if (*fired)
                return;
            *fired = true;
            action();
        });
    }
    std::function<void()> disruption(const QString &name)
    {
        if (name == QLatin1String("grid deleted"))
            return [this]() { delete window.data(); };
        if (name == QLatin1String("other model"))
            return [this]() { view->setModel(other.get()); };
        if (name == QLatin1String("column removed"))
            return [this]() { view->removeColumn(1); };
        if (name == QLatin1String("view switched"))
            return [this]() { switchView(); };
        if (name == QLatin1String("rows removed"))
            return [this]() { model->removeRows(0, 2); };
        return {};
    }
    // What still stands is whole: it paints and answers.
    void checkAlive(const QString &name) const
    {
        QVERIFY(window);
        if (name == QLatin1String("other model"))
            QCOMPARE(grid->rootView()->model(), static_cast<QAbstractItemModel *>(other.get()));
        if (name == QLatin1String("column removed"))
            QCOMPARE(grid->rootView()->getColumnCount(), model->columnCount() - 1);
        window->grab();
    }
};

void moveTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

bool keyTaken(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    return press.isAccepted();
}

} // namespace

class tst_GridLifeCycleReceivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Down on the last row opens the new-item row and moves the focus into
    // it; a receiver of the focus or selection move deletes the grid.
    void newItemRowFocusReceiver_data()
    {
        addKinds();
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("byKey");
        for (Kind kind : {Kind::Table, Kind::Banded, Kind::Cards, Kind::Tree}) {
            for (bool selection : {false, true}) {
                QTest::addRow("%s, %s", kindName(kind), selection ? "selectionChanged" : "focusRowChanged")
                    << int(kind) << selection << false;
            }
        }
        QTest::newRow("table, Down key") << int(Kind::Table) << false << true;
    }

    void newItemRowFocusReceiver()
    {
        QFETCH(int, kind);
        QFETCH(bool, selection);
        QFETCH(bool, byKey);
        Window w{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(w.view->setCellFocus(w.view->getRowCount() - 1, 0));
        w.viewport()->setFocus();
        w.settle();
        QPointer<GridViewBase> view = w.view;
        if (selection)
            w.once(view.data(), &GridViewBase::selectionChanged, w.disruption(QStringLiteral("grid deleted")));
        else
            w.once(view.data(), &GridViewBase::focusRowChanged, w.disruption(QStringLiteral("grid deleted")));
        if (byKey)
            QVERIFY(keyTaken(w.viewport(), Qt::Key_Down));
        else
            QVERIFY(!view->showNewRowEditor());
        QVERIFY(!w.window);
        QVERIFY(!view);
    }

    // The model's receivers of the new record's insertion and of its default
    // values delete the grid or give it another model.
    void newItemRowModelReceiver_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("disruption");
        for (const char *signal : {"rowsAboutToBeInserted", "rowsInserted", "dataChanged", "itemChanged"}) {
            for (const char *disruption : {"grid deleted", "other model"})
                QTest::addRow("%s, %s", signal, disruption) << QString::fromLatin1(signal)
                                                            << QString::fromLatin1(disruption);
        }
    }

    void newItemRowModelReceiver()
    {
        QFETCH(QString, signal);
        QFETCH(QString, disruption);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.view->options().setNewRowPlace(Orvane::AtEnd);
        // A default value makes the grid write into the new record.
        w.column(1)->dataBinding()->setDefaultValue(QStringLiteral("fresh"), Qt::EditRole);
        QVERIFY(w.view->setCellFocus(7, 0));
        QStandardItemModel *model = w.model.get();
        const auto action = w.disruption(disruption);
        if (signal == QLatin1String("rowsAboutToBeInserted"))
            w.once(model, &QAbstractItemModel::rowsAboutToBeInserted, action);
        else if (signal == QLatin1String("rowsInserted"))
            w.once(model, &QAbstractItemModel::rowsInserted, action);
        else if (signal == QLatin1String("dataChanged"))
            w.once(model, &QAbstractItemModel::dataChanged, action);
        else
            w.once(model, &QStandardItemModel::itemChanged, action);
        QVERIFY(!w.view->showNewRowEditor());
        // The record the model added stays: nobody is left to take it back, or
        // the grid shows another model now.
        QCOMPARE(model->rowCount(), 9);
        if (disruption == QLatin1String("grid deleted")) {
            QVERIFY(!w.window);
            return;
        }
        w.checkAlive(disruption);
        QVERIFY(!w.view->isNewRowEditing());
        QCOMPARE(w.other->rowCount(), 3);
        QCOMPARE(w.view->getRowCount(), 3);
    }

    // The mouse passes over a cell and leaves it: the editor made for input
    // goes from a zero timer, and a receiver of its end disrupts the grid.
    void idleEditorReleased_data()
    {
        addKinds();
        QTest::addColumn<QString>("disruption");
        for (Kind kind : {Kind::Table, Kind::Banded, Kind::Cards, Kind::Tree}) {
            for (const char *disruption : {"grid deleted", "other model", "column removed", "view switched"})
                QTest::addRow("%s, %s", kindName(kind), disruption) << int(kind) << QString::fromLatin1(disruption);
        }
    }

    void idleEditorReleased()
    {
        QFETCH(int, kind);
        QFETCH(QString, disruption);
        Window w{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        const QPoint first = w.cellPoint(1, 1);
        const QPoint second = w.cellPoint(2, 1);
        QVERIFY(!first.isNull() && !second.isNull());
        auto released = std::make_shared<int>(0);
        QObject::connect(w.view.data(), &GridViewBase::editorDestroying, w.window.data(), [released]() { ++*released; });
        w.once(w.view.data(), &GridViewBase::editorDestroying, w.disruption(disruption));
        moveTo(w.viewport(), first);
        moveTo(w.viewport(), second);
        QTRY_VERIFY(*released > 0);
        if (disruption == QLatin1String("grid deleted")) {
            QVERIFY(!w.window);
            return;
        }
        w.settle();
        w.checkAlive(disruption);
    }

    // Enter opens the editor; a receiver of the loaded value disrupts the
    // grid while the editor is still loading it.
    void editorUpdatedOnOpening_data()
    {
        QTest::addColumn<QString>("disruption");
        for (const char *disruption : {"grid deleted", "other model", "column removed"})
            QTest::newRow(disruption) << QString::fromLatin1(disruption);
    }

    void editorUpdatedOnOpening()
    {
        QFETCH(QString, disruption);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(2, 1));
        w.viewport()->setFocus();
        w.settle();
        w.once(w.view.data(), &GridViewBase::editorUpdated, w.disruption(disruption));
        QVERIFY(keyTaken(w.viewport(), Qt::Key_Return));
        if (disruption == QLatin1String("grid deleted")) {
            QVERIFY(!w.window);
            return;
        }
        // The key may go on to open the editor of the cell focused now; the grid paints whole.
        w.checkAlive(disruption);
    }

    // The editor's update bracket is closed before its receivers hear of the
    // value: one that edits reaches an editor ready for it.
    void editorUpdatedAfterTheEditorsWork()
    {
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(2, 1));
        auto updating = std::make_shared<int>(-1);
        QObject::connect(w.view.data(), &GridViewBase::editorUpdated, w.window.data(), [updating](GridEditor *editor) {
            if (auto *base = dynamic_cast<GridEditorBase *>(editor))
                *updating = base->isContextUpdating() ? 1 : 0;
        });
        QVERIFY(w.view->showEditor());
        QCOMPARE(*updating, 0);
    }

    // Changing a column's editor kind makes a repository; its receiver
    // deletes the grid or removes the column.
    void editorRepositoryCreatedReceiver_data()
    {
        QTest::addColumn<QString>("disruption");
        QTest::newRow("grid deleted") << QStringLiteral("grid deleted");
        QTest::newRow("column removed") << QStringLiteral("column removed");
    }

    void editorRepositoryCreatedReceiver()
    {
        QFETCH(QString, disruption);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.settle();
        QPointer<GridColumn> column = w.column(1);
        w.once(w.view.data(), &GridViewBase::editorRepositoryCreated, w.disruption(disruption));
        column->setEditorType(GridEditor::Numeric);
        QVERIFY(!column);
        if (disruption == QLatin1String("grid deleted")) {
            QVERIFY(!w.window);
            return;
        }
        w.checkAlive(disruption);
    }

    // A progress bar's receiver spins the event loop while the grid sorts:
    // what runs there deletes the window, gives the grid another model or
    // removes rows; the sort stops, and the rows left are sorted all the same.
    void sortProgressSpinningTheLoop_data()
    {
        QTest::addColumn<QString>("disruption");
        QTest::addColumn<bool>("deferred");
        QTest::newRow("grid deleted") << QStringLiteral("grid deleted") << false;
        QTest::newRow("grid deleted later") << QStringLiteral("grid deleted") << true;
        QTest::newRow("other model from a timer") << QStringLiteral("other model") << true;
        QTest::newRow("rows removed") << QStringLiteral("rows removed") << false;
        QTest::newRow("column removed") << QStringLiteral("column removed") << false;
    }

    void sortProgressSpinningTheLoop()
    {
        QFETCH(QString, disruption);
        QFETCH(bool, deferred);
        Window w{Kind::Table, 200};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.settle();
        GridModelController *controller = w.view->modelController();
        const std::function<void()> action = w.disruption(disruption);
        if (deferred && disruption == QLatin1String("grid deleted")) {
            w.once(controller, &GridModelController::sortProgress, [&w]() {
                w.window->deleteLater();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        } else if (deferred) {
            QTimer::singleShot(0, w.window.data(), action);
            w.once(controller, &GridModelController::sortProgress, []() { QCoreApplication::processEvents(); });
        } else {
            w.once(controller, &GridModelController::sortProgress, action);
        }
        // The sort column is the last one: removing the middle one leaves it.
        w.column(2)->setSortOrder(Orvane::SortDescending);
        if (disruption == QLatin1String("grid deleted")) {
            QVERIFY(!w.window);
            return;
        }
        w.settle();
        w.checkAlive(disruption);
        GridViewBase *view = w.grid->rootView();
        QCOMPARE(view->getRowCount(), view->model()->rowCount());
        if (disruption == QLatin1String("other model"))
            return;
        // Descending by text: r99c2 before r98c2 ... the rows left, in order.
        QStringList shown;
        for (int r = 0; r < view->getRowCount(); ++r)
            shown.append(view->getRow(r).modelIndex(2).data().toString());
        QStringList sorted = shown;
        std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
        QCOMPARE(shown, sorted);
    }

    // A filter recalculates the summaries; a receiver of the calculation's
    // signals deletes the window or removes rows.
    void summarySignalsReceiver_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("disruption");
        QTest::addColumn<bool>("grouped");
        for (const char *signal : {"aboutToBeSummaryCalculated", "summaryProgress", "summaryCompleted"}) {
            for (const char *disruption : {"grid deleted", "rows removed"})
                QTest::addRow("%s, %s", signal, disruption)
                    << QString::fromLatin1(signal) << QString::fromLatin1(disruption) << false;
        }
        QTest::newRow("summaryProgress, grouped, grid deleted")
            << QStringLiteral("summaryProgress") << QStringLiteral("grid deleted") << true;
        QTest::newRow("summaryProgress, grouped, rows removed")
            << QStringLiteral("summaryProgress") << QStringLiteral("rows removed") << true;
    }

    void summarySignalsReceiver()
    {
        QFETCH(QString, signal);
        QFETCH(QString, disruption);
        QFETCH(bool, grouped);
        Window w{Kind::Table, 20};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        // Numbers to count: column 0 holds the row number.
        for (int r = 0; r < 20; ++r)
            w.model->setData(w.model->index(r, 0), r);
        w.view->options().setFooterSummaryVisible(true);
        GridModelController *controller = w.view->modelController();
        GridModelDataBinding *numbers = w.column(0)->dataBinding();
        controller->summary()->setFooterSetting(numbers, numbers->summaryRole(), GridSummary::Sum);
        if (grouped) {
            controller->summary()->setDefaultGroupSetting(numbers, numbers->summaryRole(), GridSummary::Sum);
            w.column(2)->setGroupIndex(0);
        }
        w.settle();
        const std::function<void()> action = w.disruption(disruption);
        if (signal == QLatin1String("aboutToBeSummaryCalculated"))
            w.once(controller, &GridModelController::aboutToBeSummaryCalculated, action);
        else if (signal == QLatin1String("summaryProgress"))
            w.once(controller, &GridModelController::summaryProgress, action);
        else
            w.once(controller, &GridModelController::summaryCompleted, action);
        // Rows 5 and up pass; the receiver may then remove rows 0 and 1 of the model.
        auto *root = new GridFilterGroupCondition;
        root->addValue(0, Qt::DisplayRole, 5, GridFilterCondition::FilterGreaterEqual);
        w.view->filter()->setCondition(root);
        w.view->filter()->setActive(true);
        if (disruption == QLatin1String("grid deleted")) {
            QVERIFY(!w.window);
            return;
        }
        w.settle();
        w.checkAlive(disruption);
        // The footer counts what the filter lets through of what is left: 5..19.
        const GridSummary::SummaryValue &sum = controller->summary()->getFooterSummaryValue(numbers);
        QCOMPARE(GridSummary::displayValue(sum).toDouble(), 180.0);
        if (grouped)
            w.view->expandAll();
        int dataRows = 0;
        for (int r = 0; r < w.view->getRowCount(); ++r)
            dataRows += w.view->getRow(r).type() == GridRow::DataRow ? 1 : 0;
        QCOMPARE(dataRows, 15);
    }
};

QTEST_MAIN(tst_GridLifeCycleReceivers)
#include "tst_gridlifecyclereceivers.moc"
