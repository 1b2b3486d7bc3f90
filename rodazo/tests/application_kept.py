"""A small PySide6 application over every module, written as a program would
be: a window with docking panels, a grid over a model that "Refresh"
replaces, with custom filter conditions, kept rows and selections, a
navigation view with pages, and a chart over a model that changes. Each step
ends with garbage collected and the event loop run; the checks ask that
nothing the program holds dies under it and nothing it dropped stays alive.
Run by test_application.py in its own interpreter in development mode."""
import gc
import sys
import weakref

from PySide6.QtCore import QEvent, QObject, QStringListModel, Qt
from PySide6.QtGui import QIcon, QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication, QLabel, QWidget

from Velmora.OrvaneBase import Orvane
from Velmora.OrvaneChart import Chart, ChartBarSeries2D
from Velmora.OrvaneDocking import DockMainWindow
from Velmora.OrvaneGrid import Grid, GridFilterCondition, GridFilterGroupCondition
from Velmora.OrvaneNavigation import NavigationView


def step():
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


class Tracker:
    """Knows whether a QObject went, without keeping it."""

    def __init__(self):
        self.gone = set()

    def watch(self, obj, name):
        obj.destroyed.connect(lambda *_: self.gone.add(name))
        return obj


class CityIs(GridFilterCondition):
    def __init__(self, city, filter=None):
        super().__init__(filter)
        self.city = city

    def isTrue(self, index):
        return index.siblingAtColumn(1).data() == self.city

    def clone(self):
        return CityIs(self.city, self.filter())

    def createPresentation(self):
        return "City is " + self.city

    def conditionCount(self):
        return 1


class Application:
    CITIES = ("Oslo", "Lyon", "Rome")

    def __init__(self, tracker):
        self.tracker = tracker
        self.refreshes = 0
        self.window = DockMainWindow()
        self.window.resize(900, 600)
        self.grid = Grid(viewType=Grid.GridViewType.TableView)
        self.window.setCentralWidget(self.grid)
        self.view = self.grid.view()
        self.selections = []
        self.view.selectionChanged.connect(lambda selection, old: self.selections.append((selection, old)))
        self.clicked_columns = []
        self.view.columnClicked.connect(lambda args: self.clicked_columns.append(args.column()))
        self.panels = {}
        self.chart = None
        self.chart_model = None
        self.refresh()

    def make_model(self):
        self.refreshes += 1
        model = QStandardItemModel(0, 2)
        model.setHorizontalHeaderLabels(["Name", "City"])
        for i in range(6 + self.refreshes):
            model.appendRow([QStandardItem("P%d-%d" % (self.refreshes, i)),
                             QStandardItem(self.CITIES[i % len(self.CITIES)])])
        return self.tracker.watch(model, "model %d" % self.refreshes)

    def refresh(self):
        """The "Refresh" command: a new model replaces the old one."""
        self.view.setModel(self.make_model())

    def filter_by(self, city):
        root = GridFilterGroupCondition(self.view.filter())
        root.addCondition(CityIs(city, self.view.filter()))
        self.view.filter().setCondition(root, True)
        self.view.filter().setActive(True)

    def add_panel(self, title):
        panel = self.window.addDockPanel(title, Orvane.DockPanelArea.LeftDockPanelArea)
        panel.setWidget(self.tracker.watch(QLabel(title), "panel " + title))
        self.panels[title] = panel
        return panel

    def remove_panel(self, title):
        self.window.removeDockPanel(self.panels.pop(title))

    def open_chart(self):
        self.chart = Chart()
        self.chart_model = QStringListModel(["3", "5", "4"])
        series = ChartBarSeries2D()
        series.setModel(self.chart_model)
        self.chart.appendSeries(series)
        return self.chart


def shown(view):
    controller = view.modelController()
    return [controller.getGridRow(i).modelIndex(0).data() for i in range(controller.getGridRowCount())]


def main():
    app = QApplication.instance() or QApplication(sys.argv)
    tracker = Tracker()
    program = Application(tracker)
    program.window.show()
    step()
    view = program.view
    controller = view.modelController()
    column = view.getColumn(1)

    # Filtering with the program's own condition; a row and a selection kept.
    program.filter_by("Oslo")
    step()
    assert shown(view) == ["P1-0", "P1-3", "P1-6"], shown(view)
    kept_row = controller.getGridRow(1)
    assert kept_row.modelIndex(0).data() == "P1-3"
    view.selectRow(0, Orvane.SelectionOperator.Clear | Orvane.SelectionOperator.Select)
    step()
    kept_selection = view.selection()
    assert [i.row() for i in kept_selection.selectedRowIndexes()] == [0]

    # Refresh: the old model goes, the kept row and selection answer as empty.
    first_model = weakref.ref(view.model())
    program.refresh()
    step()
    assert "model 1" in tracker.gone, "the replaced model stayed alive"
    assert first_model() is None
    assert not kept_row.isValid() and not kept_row.modelIndex(1).isValid()
    # The view made new columns for the new model: the old ones went with it.
    try:
        column.caption()
    except RuntimeError:
        pass
    else:
        raise AssertionError("a column of the replaced model still answers")
    assert view.getColumnCount() == 2
    program.filter_by("Rome")
    step()
    assert shown(view) == ["P2-2", "P2-5"], shown(view)

    # A column click read through the arguments leaves the program's column.
    from Velmora.OrvaneGrid import ColumnClickEventArgs
    column = view.getColumn(1)
    view.columnClicked.emit(ColumnClickEventArgs(column))
    step()
    assert program.clicked_columns[-1] is column and column.caption() == "City"

    # Docking panels added and removed.
    program.add_panel("Tools")
    program.add_panel("Output")
    step()
    manager = program.window.dockPanelManager()
    assert program.panels["Tools"].dockManager() is manager
    program.remove_panel("Tools")
    step()
    assert "panel Tools" in tracker.gone, "a removed panel's content stayed alive"
    assert [p.caption() for p in manager.widgetPanelList()] == ["Output"]

    # Navigation pages: the view keeps what it was given.
    navigation = NavigationView(None)
    for name in ("Home", "Reports"):
        navigation.addPageItem(QIcon(), name, tracker.watch(QLabel(name), "page " + name))
    step()
    assert not any(name.startswith("page") for name in tracker.gone)
    navigation.frame().navigateTo(QLabel("Details"), Orvane.TransitionMode.NoTransition)
    step()
    assert navigation.frame().page().text() == "Details"
    assert [entry.page().text() for entry in navigation.frame().history()][-1] == "Details"

    # A chart over a changing model.
    chart = program.open_chart()
    chart.resize(320, 240)
    chart.show()
    step()
    series = chart.series()[0]
    program.chart_model.setStringList(["1", "2", "3", "4", "5"])
    step()
    chart.grab()
    program.chart_model.setStringList(["7"])
    step()
    chart.grab()
    # The series still shows the program's model, which it keeps.
    assert series.model() is program.chart_model and series.model().rowCount() == 1

    # The window closes: nothing the program still holds crashes.
    program.window.close()
    program.window.deleteLater()
    program.window = None
    program.grid = None
    program.view = None
    del view, controller, column, manager
    step()
    assert kept_selection.isEmpty() and kept_selection.selectedIndexes() == []
    assert not kept_row.isValid()
    for selection, old in program.selections:
        assert selection.isEmpty() and old.isEmpty()
    print("application: done")


if __name__ == "__main__":
    main()
