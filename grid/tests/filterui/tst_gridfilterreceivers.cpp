// Receivers of the grid's signals that delete the grid, its window or what it
// works on, or change the model, while the user filters, searches, removes
// rows, prints or works with the field chooser.
#include "filteruitestsupport.h"
#include "../hoverinput.h"

#include "filterdialog.h"
#include "filtereditor.h"
#include "filterhistorypopupprimitive.h"
#include "graphiccontrol.h"
#include "gridcheckbox.h"
#include "gridcolumnfilterpopup.h"
#include "grideditorbutton.h"
#include "grideditorwidgetcontainer.h"
#include "gridfieldchooserprimitive.h"
#include "gridfilterpanelprimitive.h"
#include "gridfindpanelprimitive.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridprimitivehelpers.h"
#include "gridgrouppanelprimitive.h"
#include "grideventargs.h"
#include "gridhitinfo.h"
#include "gridshadebuttonprimitive.h"
#include "gridviewprimitivebase.h"

#include "commonstyle.h"
#include "receiversweep.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#ifdef ORVANE_GRID_TEST_PRINTSUPPORT
#  include <QtPrintSupport/QPrinter>
#endif

using namespace ReceiverSweep;

namespace {

QStandardItemModel *makeModel(const QStringList &cities)
{
    auto *model = new QStandardItemModel(int(cities.size()), 3);
    model->setHorizontalHeaderLabels({QStringLiteral("City"), QStringLiteral("Amount"), QStringLiteral("Note")});
    for (int r = 0; r < cities.size(); ++r) {
        model->setData(model->index(r, 0), cities.at(r));
        model->setData(model->index(r, 1), (r + 1) * 10);
        model->setData(model->index(r, 2), QStringLiteral("note %1").arg(r));
    }
    return model;
}

Grid *gridOf(Run &run)
{
    return run.component<Grid>();
}

GridViewBase *viewOf(Run &run)
{
    Grid *grid = gridOf(run);
    return grid ? grid->rootView() : nullptr;
}

GridColumn *columnOf(Run &run, int modelColumn)
{
    GridViewBase *view = viewOf(run);
    return view ? qobject_cast<GridColumn *>(view->getColumnByModelColumn(modelColumn)) : nullptr;
}

// A click inside a dialog's own loop that stops when the press took the
// button away (QTest's click would send the release to freed memory).
void safeClick(QWidget *widget)
{
    QPointer<QWidget> guard(widget);
    if (!guard)
        return;
    QTest::mousePress(widget, Qt::LeftButton);
    if (guard)
        QTest::mouseRelease(widget, Qt::LeftButton);
}

// A click where the mouse has come first: the grid's primitives take clicks
// only under a hovering mouse.
void clickAt(Run &run, QWidget *widget, QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool twice = false)
{
    QPointer<QWidget> guard(widget);
    if (!guard)
        return;
    orv_hover(widget, pos);
    run.processEvents();
    if (!guard)
        return;
    // The mouse lands on the widget under it, as an editor open over a cell.
    if (QWidget *child = widget->childAt(pos)) {
        pos = child->mapFrom(widget, pos);
        widget = child;
        guard = child;
    }
    if (twice)
        run.doubleClick(widget, pos);
    else
        run.click(widget, pos, Qt::LeftButton, modifiers);
}

// Where a primitive's centre lies on its control.
QPoint centreOf(const GraphicPrimitive *primitive)
{
    return primitive->mapToSite(QPoint(primitive->width() / 2, primitive->height() / 2));
}

void clickPrimitive(Run &run, GraphicPrimitive *primitive, bool twice = false)
{
    Grid *grid = gridOf(run);
    if (!grid || !primitive || primitive->width() <= 0 || primitive->height() <= 0)
        return;
    clickAt(run, grid->gridViewport(), centreOf(primitive), Qt::NoModifier, twice);
}

// Lets posted work and timers run until the condition holds (at most two seconds).
template <typename Condition>
bool settle(Run &run, Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    run.processEvents();
    return condition();
}

// Runs open(), which shows a modal dialog of type T and returns once it is
// closed: act() works in the dialog once it is up; a dialog still up after
// that (a receiver took away what act meant to finish) is rejected.
template <typename T>
void inModal(const std::function<void()> &open, const std::function<void(T *)> &act)
{
    QTimer timer;
    timer.setInterval(5);
    bool acted = false;
    QObject::connect(&timer, &QTimer::timeout, [&acted, &act]() {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (!acted) {
            acted = true;
            act(dialog);
        } else {
            dialog->reject();
        }
    });
    timer.start();
    open();
}

// The filter button of a column header, where the style draws it.
QRect filterButtonRect(GridColumn *column)
{
    auto *header = column ? dynamic_cast<GridColumnPrimitive *>(column->columnPrimitive()) : nullptr;
    GraphicControl *control = header ? header->control() : nullptr;
    if (!control)
        return QRect();
    GridHeaderStyleOption option;
    header->initStyleOption(&option);
    const QRect button =
        control->style()->subControlRect(GridHeaderSectionControl, &option, QStyle::SubControl(2), control);
    return button.isValid() ? QRect(header->mapToSite(button.topLeft()), button.size()) : QRect();
}

GridColumnFilterPopup *popupOf(Run &run)
{
    GridColumn *column = columnOf(run, 0);
    return column ? qobject_cast<GridColumnFilterPopup *>(column->filterPopup()) : nullptr;
}

void openPopup(Run &run)
{
    GridViewBase *view = viewOf(run);
    GridColumn *column = columnOf(run, 0);
    if (!view || !column)
        return;
    const QRect button = filterButtonRect(column);
    if (!button.isValid())
        return;
    clickAt(run, gridOf(run)->gridViewport(), button.center());
}

// Clicks the check box of a value in the open filter popup until it flips
// (the click that opens the cell's editor may not be the one that ticks).
void tickValue(Run &run, const QString &value)
{
    QPointer<GridColumnFilterPopup> popup = popupOf(run);
    if (!popup || !popup->isVisible())
        return;
    const int row = int(popup->visibleValues().indexOf(QVariant(value)));
    QPointer<FilterValueGrid> values = popup->valueGrid();
    // A receiver may have taken the value or the column away.
    if (row < 0 || !values)
        return;
    const bool before = popup->isValueChecked(QVariant(value));
    for (int attempt = 0; attempt < 2 && popup && values && popup->isValueChecked(QVariant(value)) == before;
         ++attempt) {
        QRect box;
        for (const GridHitInfo &hit : values->hitInfoAll()) {
            if (hit.info() == GridHitInfo::Cell && hit.row().rowIndex() == row && hit.columnIndex() == 0)
                box = hit.rect();
        }
        if (!box.isValid())
            return;
        clickAt(run, values->gridViewport(), box.center());
    }
}

void pressPopupOk(Run &run)
{
    GridColumnFilterPopup *popup = popupOf(run);
    if (popup && popup->isVisible() && popup->okButton())
        run.click(popup->okButton());
}

// A filter on the city column, installed as the application would, with its panel.
void installCityFilter(Run &run, const QString &city)
{
    // Receivers of the filter's change may delete the grid.
    QPointer<GridViewBase> view = viewOf(run);
    if (!view || !view->filter())
        return;
    auto *root = new GridFilterGroupCondition(view->filter());
    root->addValue(0, Qt::DisplayRole, city);
    view->filter()->setCondition(root, true);
    if (view)
        view->showFilterPanel();
}

GridFilterPanelPrimitive *filterPanelOf(Run &run)
{
    GridViewBase *view = viewOf(run);
    return view ? orv_filterPanel(view) : nullptr;
}

// The filter panel's buttons are objects of their own, outside the window's tree: swept once the panel shows.
void trackPanelButtons(Run &run)
{
    if (GridFilterPanelPrimitive *panel = filterPanelOf(run)) {
        for (QObject *button : std::initializer_list<QObject *>{panel->historyButton(), panel->editButton(),
                                                                panel->closeButton()}) {
            if (button)
                run.track(button);
        }
    }
}

GridFindPanelPrimitive *findPanelOf(Run &run)
{
    GridViewBase *view = viewOf(run);
    return view ? orv_findPanel(view) : nullptr;
}

// The find panel has finished opening (or is gone, or closing).
bool findPanelOpen(Run &run)
{
    GridFindPanelPrimitive *panel = findPanelOf(run);
    return !run.alive() || !panel || !panel->isPanelVisible()
           || (panel->panelHeight() == panel->panelWidget()->sizeHint().height() + 6
               && panel->panelWidget()->isVisible());
}

GraphicPrimitive *findCloseButton(GridFindPanelPrimitive *panel)
{
    if (!panel)
        return nullptr;
    for (GraphicPrimitive *child : panel->childrenGP()) {
        if (dynamic_cast<GridCloseButtonPrimitive *>(child))
            return child;
    }
    return nullptr;
}

QRect cellRect(Run &run, int row, int columnIndex)
{
    Grid *grid = gridOf(run);
    if (!grid)
        return QRect();
    for (const GridHitInfo &hit : grid->hitInfoAll()) {
        if (hit.info() == GridHitInfo::Cell && hit.row().rowIndex() == row && hit.columnIndex() == columnIndex)
            return hit.rect();
    }
    return QRect();
}

// What the table holds before the sweep listens.
enum class Prepared
{
    Nothing,
    // Rows 1 and 2 selected: the first selection change the sweep sees is the one a removal makes.
    SelectedRows,
    // Paris ticked in the city column's filter popup.
    PopupFilter
};

// A table of six cities.
Fixture gridFixture(Prepared prepared = Prepared::Nothing)
{
    Fixture fixture;
    fixture.setUp = [prepared](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *grid = new Grid(window);
        grid->setViewType(Grid::TableView);
        layout->addWidget(grid);
        auto *model = makeModel({QStringLiteral("Paris"), QStringLiteral("Rome"), QStringLiteral("Paris"),
                                 QStringLiteral("Oslo"), QStringLiteral("Rome"), QStringLiteral("Lyon")});
        run.own(model);
        auto *other = makeModel({QStringLiteral("Bern"), QStringLiteral("Riga")});
        other->setParent(window);
        run.state().insert(QStringLiteral("other"), QVariant::fromValue<QObject *>(other));
        GridViewBase *view = grid->rootView();
        view->setModel(model);
        window->resize(720, 460);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (prepared == Prepared::SelectedRows) {
            view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            view->setFocusedRowIndex(1);
            view->selectRowRange(1, 2, Orvane::Select);
        } else if (prepared == Prepared::PopupFilter) {
            auto *city = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0));
            city->showFilterPopup(grid->mapToGlobal(QPoint(20, 20)));
            auto *popup = qobject_cast<GridColumnFilterPopup *>(city->filterPopup());
            QVERIFY(popup && popup->setValueChecked(QStringLiteral("Paris"), true));
            popup->okClick();
            QVERIFY(view->filter()->isActive());
        }
        grid->setFocus();
        // The user closes the message boxes that report what a receiver made fail.
        auto *boxes = new QTimer(window);
        QObject::connect(boxes, &QTimer::timeout, []() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->reject();
        });
        boxes->start(20);
        run.setWindow(window);
        run.setComponent(grid);
        run.setModel(model);
        // Not a child of the window: the history that keeps each filter applied. Added last, as the
        // window's own objects are attached once it is shown.
        if (view->filter())
            run.addObject(view->filter()->history());
    };
    fixture.disruptions = {
        resetModel(),
        {QStringLiteral("remove model column"),
         [](Run &run, const Emission &) {
             if (QAbstractItemModel *model = run.model())
                 model->removeColumn(model->columnCount() - 1);
         },
         notFromModel},
        {QStringLiteral("remove filtered column"),
         [](Run &run, const Emission &) {
             if (QAbstractItemModel *model = run.model())
                 model->removeColumn(0);
         },
         notFromModel},
        {QStringLiteral("set other model"),
         [](Run &run, const Emission &) {
             auto *other = qobject_cast<QAbstractItemModel *>(run.state().value(QStringLiteral("other")).value<QObject *>());
             if (GridViewBase *view = viewOf(run))
                 view->setModel(other);
         },
         notFromModel},
    };
    return fixture;
}

// Whether one of the failures names the signal and the disruption.
bool failed(const Sweep &sweep, const QString &signal, const QString &disruption)
{
    for (const QString &failure : sweep.failures()) {
        if (failure.contains(signal) && failure.contains(QLatin1String(" / ") + disruption + QLatin1Char(':')))
            return true;
    }
    return false;
}

} // namespace

class tst_GridFilterReceivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The application's style draws the header's filter buttons.
    void initTestCase() { CommonStyle::ensureStyle(); }
    void sweep_data();
    void sweep();
    // The plain-Qt comparison of the dialog pairs the sweep tolerates.
    void dialogDeletedInItsSignal();
    // Each way the user switches the filter, under a receiver of the switch (or of the history it adds to) that
    // deletes the grid.
    void filterReceiverDeletesTheGrid_data();
    void filterReceiverDeletesTheGrid();
};

void tst_GridFilterReceivers::filterReceiverDeletesTheGrid_data()
{
    QTest::addColumn<QString>("action");
    // The receiver's signal: the filter's activation, its deactivation, or its history's change.
    QTest::addColumn<QString>("signal");
    const QString on = QStringLiteral("activated");
    const QString off = QStringLiteral("deactivated");
    const QString history = QStringLiteral("history");
    QTest::newRow("popup ok") << QStringLiteral("popup ok") << on;
    QTest::newRow("popup unticked") << QStringLiteral("popup unticked") << off;
    QTest::newRow("custom dialog ok") << QStringLiteral("custom dialog ok") << on;
    QTest::newRow("panel close") << QStringLiteral("panel close") << off;
    QTest::newRow("panel box") << QStringLiteral("panel box") << off;
    QTest::newRow("editor apply") << QStringLiteral("editor apply") << off;
    QTest::newRow("find filter box") << QStringLiteral("find filter box") << on;
    QTest::newRow("popup ok history") << QStringLiteral("popup ok") << history;
    QTest::newRow("editor apply history") << QStringLiteral("editor apply") << history;
}

void tst_GridFilterReceivers::filterReceiverDeletesTheGrid()
{
    QFETCH(QString, action);
    QFETCH(QString, signal);
    Run run;
    gridFixture(action == QLatin1String("popup unticked") ? Prepared::PopupFilter : Prepared::Nothing).setUp(run);
    QScopedPointer<QWidget> window(run.window());
    QScopedPointer<QAbstractItemModel> model(run.model());
    QPointer<Grid> grid = gridOf(run);
    QVERIFY(grid);
    GridViewBase *view = grid->rootView();
    if (action.startsWith(QLatin1String("panel")) || action == QLatin1String("editor apply")) {
        installCityFilter(run, QStringLiteral("Rome"));
        run.processEvents();
        QVERIFY(filterPanelOf(run) && view->filter()->isActive());
    }
    if (action == QLatin1String("find filter box")) {
        view->showFindPanel();
        view->find(QStringLiteral("o"));
        QVERIFY(findPanelOf(run));
    }
    int deletions = 0;
    const auto deleteGrid = [&grid, &deletions]() {
        ++deletions;
        delete grid.data();
    };
    // The receiver goes before the locals it reads: after a failed check the
    // grid outlives them, and the model's destruction switches its filter off.
    QObject receiver;
    if (signal == QLatin1String("activated"))
        connect(view, &GridViewBase::filterActivated, &receiver, deleteGrid);
    else if (signal == QLatin1String("deactivated"))
        connect(view, &GridViewBase::filterDeactivated, &receiver, deleteGrid);
    else
        connect(view->filter()->history(), &GridFilterHistory::changed, &receiver, deleteGrid);

    if (action == QLatin1String("popup ok") || action == QLatin1String("popup unticked")) {
        openPopup(run);
        QVERIFY(popupOf(run) && popupOf(run)->isVisible());
        tickValue(run, QStringLiteral("Paris"));
        QCOMPARE(popupOf(run)->isValueChecked(QStringLiteral("Paris")), action == QLatin1String("popup ok"));
        pressPopupOk(run);
    } else if (action == QLatin1String("custom dialog ok")) {
        inModal<FilterDialog>([view]() { view->showFilterDialog(0); },
                              [](FilterDialog *dialog) {
                                  typeInto(dialog->valueContainer(0)->editor()->getCellWidget(), QStringLiteral("Rome"));
                                  safeClick(dialog->buttonBox()->button(QDialogButtonBox::Ok));
                              });
    } else if (action == QLatin1String("panel close")) {
        clickPrimitive(run, filterPanelOf(run)->closeButton());
    } else if (action == QLatin1String("panel box")) {
        run.click(filterPanelOf(run)->checkBox());
    } else if (action == QLatin1String("editor apply")) {
        inModal<FilterEditorDialog>([&run]() { clickPrimitive(run, filterPanelOf(run)->editButton()); },
                                    [](FilterEditorDialog *dialog) {
                                        safeClick(dialog->editor()->rootGroup()->addButton());
                                        safeClick(dialog->buttonBox()->button(QDialogButtonBox::Apply));
                                        // The grid is gone: OK has nothing left to do and ends the dialog.
                                        safeClick(dialog->buttonBox()->button(QDialogButtonBox::Ok));
                                    });
    } else if (action == QLatin1String("find filter box")) {
        run.click(findPanelOf(run)->panelWidget()->filterCheckBox());
    }
    run.processEvents();
    QCOMPARE(deletions, 1);
    QVERIFY(!grid);
}

// A QDialog deleted by a receiver of its accepted() or rejected(): QDialog
// emits finished() from the same call afterwards.
void tst_GridFilterReceivers::dialogDeletedInItsSignal()
{
    Fixture fixture;
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        window->resize(200, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        run.setWindow(window);
        run.setComponent(window);
    };
    Sweep sweep(QStringLiteral("plain dialog"), fixture);
    sweep.setSignalFilter(QStringLiteral("^QDialog::(accepted|rejected)"));
    for (const bool accept : {true, false}) {
        sweep.addScenario(accept ? QStringLiteral("ok") : QStringLiteral("cancel"), {[accept](Run &run) {
            auto *dialog = new QDialog;
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
            QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
            QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
            run.track(dialog);
            run.own(dialog);
            inModal<QDialog>([dialog]() { dialog->exec(); },
                             [accept, buttons](QDialog *) {
                                 safeClick(buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel));
                             });
        }});
    }
    QVERIFY(!sweep.exec());
    QVERIFY2(failed(sweep, QStringLiteral("accepted()"), QStringLiteral("delete window")), qPrintable(sweep.report()));
    QVERIFY2(failed(sweep, QStringLiteral("rejected()"), QStringLiteral("delete window")), qPrintable(sweep.report()));
}

void tst_GridFilterReceivers::sweep_data()
{
    QTest::addColumn<QString>("scenario");
    for (const char *name : {"popup", "popup clear", "dialog", "panel", "editor", "find",
                             "find filter", "chooser", "removal", "print"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_GridFilterReceivers::sweep()
{
    QFETCH(QString, scenario);
    const Prepared prepared = scenario == QLatin1String("removal")        ? Prepared::SelectedRows
                              : scenario == QLatin1String("popup clear") ? Prepared::PopupFilter
                                                                         : Prepared::Nothing;
    Fixture fixture = gridFixture(prepared);
    // A view belongs to its grid: the grid deletes it, with itself or for another view type; no
    // application deletes it alone. Deleting the grid from the view's signals is swept as "delete component".
    // The filter owns its history, and the filter panel its buttons, in the same way.
    fixture.ownedPart = [](const SignalInfo &info) {
        static const QStringList owned{QStringLiteral("GridTableView"), QStringLiteral("GridFilterHistory"),
                                       QStringLiteral("GridShadeButtonPrimitive"),
                                       QStringLiteral("GridPushButtonPrimitive"),
                                       QStringLiteral("GridCloseButtonPrimitive")};
        return owned.contains(info.className);
    };
    Sweep sweep(QStringLiteral("grid filter"), fixture);
    // Not supported: the editors' text signal runs while the grid paints its cells, and the cells'
    // painting goes on with the editor after it. A receiver that deletes the grid there uses deleteLater.
    // The text signal outside painting (the search, the copy, the printing) is tested on its own.
    sweep.tolerate(QStringLiteral("^GridTableView::editorValueToText"), QStringLiteral("^delete (window|component)$"),
                   QStringLiteral("the grid paints its cells through the editors"));
    // QDialog emits finished() after accepted() and rejected() from the same call (dialogDeletedInItsSignal);
    // the dialog is its own window.
    sweep.tolerate(QStringLiteral("^Filter(Editor)?Dialog::(accepted|rejected)\\(\\)$"),
                   QStringLiteral("^delete (sender|window)$"), QStringLiteral("QDialog reads itself after the signal"));
    // Editing and clicking cells (also in the popup's value list), the focus and the selection that
    // follow them, and the grid's own check boxes, are swept with the editors and the views; here the
    // filter's, the panels' and the model's signals. A removal's deselection is this sweep's.
    QString focusAndSelection = scenario == QLatin1String("removal")
                                    ? QStringLiteral("focusRowChanged|focusColumnChanged")
                                    : QStringLiteral("focusRowChanged|focusColumnChanged|selectionChanged");
    // A click on a field chooser's item sorts by its column, as a click on a group tab does.
    if (scenario == QLatin1String("chooser"))
        focusAndSelection += QStringLiteral("|columnClicked|sortingChanged");
    // A button's pressed(), released() and clicked(bool) come with its clicked(), which is swept.
    sweep.setSignalFilter(QStringLiteral("^(?!GridCheckBox::)(?!\\w+::(pressed|released)\\(\\)$)(?!\\w+::clicked\\(bool\\)$)"
                                         "(?!GridTableView::(editor(?!ValueToText)|rowClicked|cellClicked|rowDblClicked|"
                                         "cellDblClicked|%1))")
                              .arg(focusAndSelection));
    if (scenario == QLatin1String("popup")) {
        sweep.addScenario(scenario, {
            [](Run &run) { openPopup(run); },
            [](Run &run) { tickValue(run, QStringLiteral("Paris")); },
            [](Run &run) { pressPopupOk(run); },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("filterActivated")});
    } else if (scenario == QLatin1String("popup clear")) {
        // Paris was ticked: unticked, the popup leaves no filter.
        sweep.addScenario(scenario, {
            [](Run &run) { openPopup(run); },
            [](Run &run) { tickValue(run, QStringLiteral("Paris")); },
            [](Run &run) { pressPopupOk(run); },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("filterDeactivated")});
    } else if (scenario == QLatin1String("dialog")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                QPointer<GridViewBase> view = viewOf(run);
                inModal<FilterDialog>([view]() { if (view) view->showFilterDialog(0); },
                                      [](FilterDialog *dialog) {
                                          QPointer<FilterDialog> guard(dialog);
                                          GridEditorWidgetContainer *value = dialog->valueContainer(0);
                                          if (value && value->editor())
                                              typeInto(value->editor()->getCellWidget(), QStringLiteral("Rome"));
                                          if (guard)
                                              safeClick(guard->buttonBox()->button(QDialogButtonBox::Ok));
                                      });
            },
            [](Run &run) { gridOf(run)->grab(); },
            [](Run &run) {
                QPointer<GridViewBase> view = viewOf(run);
                inModal<FilterDialog>([view]() { if (view) view->showFilterDialog(1); },
                                      [](FilterDialog *dialog) {
                                          safeClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel));
                                      });
            },
        });
        sweep.requireSignals({QStringLiteral("filterActivated")});
    } else if (scenario == QLatin1String("panel")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                installCityFilter(run, QStringLiteral("Rome"));
                trackPanelButtons(run);
            },
            [](Run &run) { installCityFilter(run, QStringLiteral("Oslo")); },
            [](Run &run) {
                if (GridFilterPanelPrimitive *panel = filterPanelOf(run))
                    run.click(panel->checkBox());
            },
            [](Run &run) {
                if (GridFilterPanelPrimitive *panel = filterPanelOf(run))
                    run.click(panel->checkBox());
            },
            [](Run &run) {
                if (GridFilterPanelPrimitive *panel = filterPanelOf(run))
                    clickPrimitive(run, panel->historyButton());
            },
            [](Run &run) {
                GridFilterPanelPrimitive *panel = filterPanelOf(run);
                FilterHistoryPopupPrimitive *history = panel ? panel->historyPopup() : nullptr;
                if (history && !history->items().isEmpty())
                    clickPrimitive(run, history->items().first());
            },
            [](Run &run) {
                if (GridFilterPanelPrimitive *panel = filterPanelOf(run))
                    clickPrimitive(run, panel->closeButton());
            },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("filterActivated"), QStringLiteral("filterDeactivated"),
                              QStringLiteral("clicked"), QStringLiteral("changed")});
    } else if (scenario == QLatin1String("editor")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                installCityFilter(run, QStringLiteral("Rome"));
                trackPanelButtons(run);
            },
            [](Run &run) {
                GridFilterPanelPrimitive *panel = filterPanelOf(run);
                if (!panel)
                    return;
                inModal<FilterEditorDialog>([&run, panel]() { clickPrimitive(run, panel->editButton()); },
                                            [](FilterEditorDialog *dialog) {
                                                QPointer<FilterEditorDialog> guard(dialog);
                                                safeClick(dialog->editor()->rootGroup()->addButton());
                                                if (!guard)
                                                    return;
                                                const QList<QWidget *> &members = dialog->editor()->rootGroup()->members();
                                                auto *row = qobject_cast<FilterEditorValueWidget *>(members.value(members.size() - 1));
                                                GridEditorWidgetContainer *value = row ? row->valueContainer() : nullptr;
                                                if (value && value->editor())
                                                    typeInto(value->editor()->getCellWidget(), QStringLiteral("Oslo"));
                                                if (guard)
                                                    safeClick(guard->buttonBox()->button(QDialogButtonBox::Apply));
                                                if (guard)
                                                    safeClick(guard->buttonBox()->button(QDialogButtonBox::Ok));
                                            });
            },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("filterActivated"), QStringLiteral("filterDeactivated")});
    } else if (scenario == QLatin1String("find")) {
        sweep.addScenario(scenario, {
            [](Run &run) { run.key(gridOf(run), Qt::Key_F, Qt::ControlModifier); },
            [](Run &run) {
                settle(run, [&run]() { return findPanelOpen(run); });
            },
            [](Run &run) {
                if (GridFindPanelPrimitive *panel = findPanelOf(run))
                    run.type(panel->panelWidget()->lineEdit(), QStringLiteral("o"));
            },
            [](Run &run) {
                settle(run, [&run]() {
                    GridFindPanelPrimitive *panel = findPanelOf(run);
                    return !run.alive() || !panel || !panel->isSearchPending();
                });
            },
            [](Run &run) {
                if (GridFindPanelPrimitive *panel = findPanelOf(run))
                    run.click(panel->panelWidget()->forwardButton());
            },
            [](Run &run) {
                if (GridFindPanelPrimitive *panel = findPanelOf(run))
                    run.click(panel->panelWidget()->backButton());
            },
            [](Run &run) { clickPrimitive(run, findCloseButton(findPanelOf(run))); },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("focusRowChanged")});
    } else if (scenario == QLatin1String("find filter")) {
        sweep.addScenario(scenario, {
            [](Run &run) { run.key(gridOf(run), Qt::Key_F, Qt::ControlModifier); },
            [](Run &run) {
                if (GridViewBase *view = viewOf(run))
                    view->find(QStringLiteral("o"));
            },
            [](Run &run) {
                if (GridFindPanelPrimitive *panel = findPanelOf(run))
                    run.click(panel->panelWidget()->filterCheckBox());
            },
            [](Run &run) { gridOf(run)->grab(); },
            [](Run &run) {
                settle(run, [&run]() { return findPanelOpen(run); });
            },
            [](Run &run) { clickPrimitive(run, findCloseButton(findPanelOf(run))); },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("filterActivated"), QStringLiteral("filterDeactivated")});
    } else if (scenario == QLatin1String("chooser")) {
        sweep.addScenario(scenario, {
            [](Run &run) {
                if (GridColumn *note = columnOf(run, 2))
                    note->setVisible(false);
            },
            [](Run &run) { viewOf(run)->showFieldChooser(); },
            [](Run &run) {
                GridViewBase *view = viewOf(run);
                GridFieldChooserPrimitive *chooser = view ? orv_fieldChooser(view) : nullptr;
                GridColumn *note = columnOf(run, 2);
                GridFieldChooserPanel *panel = chooser ? chooser->columnsPanel() : nullptr;
                GridTabColumnPrimitiveBase *item = panel && note ? panel->itemForColumn(note) : nullptr;
                if (item)
                    clickPrimitive(run, item, true);
            },
            [](Run &run) { gridOf(run)->grab(); },
            [](Run &run) { viewOf(run)->hideFieldChooser(); },
        });
        sweep.requireSignals({QStringLiteral("columnVisibleChanged")});
    } else if (scenario == QLatin1String("removal")) {
        sweep.addScenario(scenario, {
            [](Run &run) { run.key(gridOf(run)->gridViewport(), Qt::Key_Delete); },
            [](Run &run) { gridOf(run)->grab(); },
            [](Run &run) {
                if (GridViewBase *view = viewOf(run))
                    view->removeRowByIndex(0);
            },
            [](Run &run) { gridOf(run)->grab(); },
        });
        sweep.requireSignals({QStringLiteral("rowRemoving"), QStringLiteral("selectionChanged"),
                              QStringLiteral("rowsRemoved")});
    } else if (scenario == QLatin1String("print")) {
#ifdef ORVANE_GRID_TEST_PRINTSUPPORT
        sweep.addScenario(scenario, {
            [](Run &run) { installCityFilter(run, QStringLiteral("Paris")); },
            [](Run &run) {
                QTemporaryDir dir;
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
                viewOf(run)->print(&printer);
            },
        });
        sweep.requireSignals({QStringLiteral("filterActivated")});
#else
        QSKIP("printing is not built");
#endif
    }
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

QTEST_MAIN(tst_GridFilterReceivers)
#include "tst_gridfilterreceivers.moc"
