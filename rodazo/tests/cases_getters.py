"""Getters never take the program's objects away: reading an owner or a
library object through a short-lived object (event arguments, a panel, a
reader) leaves the program's own Python objects working, a model read back is
still freed once the program drops it, and objects handed over are kept only
when the library really took them. Run by test_getters.py, each case in a
child interpreter in development mode (conftest.run_cases)."""
import gc

import pytest
from PySide6.QtCore import QBuffer, QEvent, QObject, Qt
from PySide6.QtGui import QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication, QLabel, QMenu, QWidget


def settle():
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def people():
    model = QStandardItemModel(0, 2)
    model.setHorizontalHeaderLabels(["Name", "City"])
    for name, city in (("Ann", "Oslo"), ("Bob", "Lyon"), ("Cid", "Rome")):
        model.appendRow([QStandardItem(name), QStandardItem(city)])
    return model


class Destroyed:
    """Records that a QObject went, without keeping it."""

    def __init__(self, obj):
        self.gone = False
        obj.destroyed.connect(self.mark)

    def mark(self, *_):
        self.gone = True


def grid_with(model):
    from Velmora.OrvaneGrid import Grid
    grid = Grid(viewType=Grid.GridViewType.TableView)
    grid.view().setModel(model)
    settle()
    return grid


def case_event_argument_getters_leave_the_program_objects():
    from Velmora.OrvaneGrid import (CellButtonClickEventArgs, ColumnClickEventArgs, ColumnGroupArgs,
                                    ContextMenuEventArgs, ErrorEventArgs, GridHitInfo)
    model = people()
    grid = grid_with(model)
    view = grid.view()
    column = view.getColumn(0)
    controller = view.modelController()
    filter_ = view.filter()
    menu = QMenu()
    read = []
    for make in (lambda: ColumnClickEventArgs(column), lambda: ColumnGroupArgs(column, 0),
                 lambda: ErrorEventArgs(view, "error", "description"),
                 lambda: ContextMenuEventArgs(view, menu, GridHitInfo()),
                 lambda: CellButtonClickEventArgs(0, column, controller.getGridRow(0))):
        args = make()
        for getter in ("column", "view", "contextMenu"):
            if hasattr(args, getter):
                read.append(getattr(args, getter)())
        del args
        settle()
        # What the program holds still works.
        assert column.caption() == "Name"
        assert view.getColumnCount() == 2
        assert controller.getGridRowCount() == 3
        assert filter_.isActive() in (True, False)
        menu.addAction("still here")
    assert column in read and view in read and menu in read


def case_column_clicked_handler_reading_the_column():
    model = people()
    grid = grid_with(model)
    view = grid.view()
    column = view.getColumn(1)
    seen = []
    view.columnClicked.connect(lambda args: seen.append(args.column().caption()))
    from Velmora.OrvaneGrid import ColumnClickEventArgs
    view.columnClicked.emit(ColumnClickEventArgs(column))
    settle()
    assert seen == ["City"]
    assert column.caption() == "City" and column.index() == 1


def case_dock_manager_read_through_a_panel_that_goes():
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow
    window = DockMainWindow()
    manager = window.dockPanelManager()
    panel = window.addDockPanel("Tools", Orvane.DockPanelArea.LeftDockPanelArea)
    panel.setWidget(QLabel("tools"))
    window.show()
    settle()
    assert panel.dockManager() is manager
    assert panel.dockWindow() is None or panel.dockWindow().isWidgetType()
    window.removeDockPanel(panel)
    del panel
    settle()
    # The program's manager lives on.
    assert manager.widgetPanelList() == []
    again = manager.addDockPanel("Again", Orvane.DockPanelArea.RightDockPanelArea)
    again.setWidget(QLabel("again"))
    settle()
    assert [p.caption() for p in manager.widgetPanelList()] == ["Again"]


def case_model_read_back_is_still_freed_when_replaced():
    model = people()
    gone = Destroyed(model)
    grid = grid_with(model)
    view = grid.view()
    assert view.model() is model
    assert view.modelController().model() is model
    view.setModel(people())
    del model
    settle()
    assert gone.gone, "the replaced model was kept alive by reading it back"
    assert view.model().rowCount() == 3


def case_reader_device_read_back():
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader
    buffer = QBuffer()
    buffer.open(QBuffer.ReadOnly)
    reader = FastInfosetStreamReader(buffer)
    assert reader.device() is buffer
    del reader
    settle()
    assert buffer.isOpen()


def case_table_combo_box_keeps_its_model():
    from Velmora.OrvaneGrid import TableComboBox
    box = TableComboBox()
    box.setModel(people())
    settle()
    model = box.grid().view().model()
    assert model is not None and model.rowCount() == 3
    assert model.index(1, 0).data() == "Bob"


def case_navigation_page_refused_stays_the_programs():
    from Velmora.OrvaneNavigation import NavigationFrame

    class Refusing(NavigationFrame):
        refuse = True

        def navigateInternal(self, page, title, icon, transition):
            if self.refuse:
                return False
            return super().navigateInternal(page, title, icon, transition)

    frame = Refusing()
    refused = QWidget()
    refused_gone = Destroyed(refused)
    frame.navigateTo(refused, "refused")
    assert frame.page() is None
    del refused
    settle()
    assert refused_gone.gone, "a refused page was taken from the program"
    frame.refuse = False
    taken = QWidget()
    taken_gone = Destroyed(taken)
    frame.navigateTo(taken, "taken")
    del taken
    settle()
    assert not taken_gone.gone
    assert frame.page() is not None and frame.title() == "taken"


def case_chart_parts_read_through_objects_the_program_does_not_hold():
    """Axes and their parts read through a view the chart made (a wrapper no
    one holds) stay the program's until the chart deletes them; then they
    raise instead of reading freed memory."""
    import shiboken6
    from Velmora.OrvaneChart import Chart, ChartLineSeries2D
    chart = Chart()
    series = ChartLineSeries2D()
    for x, y in ((1.0, 3.0), (2.0, 5.0)):
        series.addXY(x, y)
    chart.appendSeries(series)
    axis_x = chart.views()[0].axisX()
    title = chart.views()[0].axisY().title()
    # The other axis, read through an axis no one holds.
    axis_y = chart.views()[0].axisX().perpendecularAxis()
    label = series.view().axisX().label()
    settle()
    held = (axis_x, title, axis_y, label)
    assert all(shiboken6.isValid(part) for part in held)
    assert axis_y is chart.views()[0].axisY() and axis_y.isVertical()
    axis_x.setVisible(False)
    assert not chart.views()[0].axisX().isVisible()
    title.setText("Speed")
    assert chart.views()[0].axisY().title().text() == "Speed"
    label.setVisible(False)
    assert not axis_x.label().isVisible()
    # Reading the other axis back and forth leaves both where they were.
    assert axis_x.perpendecularAxis() is axis_y and axis_y.perpendecularAxis() is axis_x
    settle()
    chart.clearViews()
    settle()
    for part in held:
        assert not shiboken6.isValid(part)
        with pytest.raises(RuntimeError):
            part.isVisible()


# --- Every getter of every module -------------------------------------------
# (getterwalk.py: each getter answering a QObject, read through an object the
# program does not hold, which is then dropped and collected.)

def walk_and_check(walk, module, expected, makes=()):
    import getterwalk
    walk.make_classes(module, names=[n for n in vars(module) if n.endswith("Args")] + list(makes))
    walk.discover()
    walk.check()
    assert not walk.failures, "\n".join(walk.failures)
    # The getters the issue reports were among those read.
    methods = {label.split(".", 1)[1] for label in walk.read}
    missing = [name for name in expected if name not in walk.read and name not in methods]
    assert not missing, "never read: %s (read: %s)" % (missing, sorted(walk.read))
    getterwalk.settle()


def case_every_getter_of_the_grid_module():
    import Velmora.OrvaneGrid as module
    from getterwalk import Walk
    from Velmora.OrvaneGrid import (CardGrid, Grid, GridCheckBox, GridProgressBar, PictureComboBox, TableComboBox,
                                    TextComboBox, TreeGrid)
    walk = Walk("Velmora.OrvaneGrid")
    model = people()
    walk.root(model)
    grids = []
    for make in (lambda: Grid(viewType=Grid.GridViewType.TableView),
                 lambda: Grid(viewType=Grid.GridViewType.BandedTableView),
                 lambda: TreeGrid(viewType=TreeGrid.GridViewType.TreeView),
                 lambda: CardGrid(viewType=CardGrid.GridViewType.CardView)):
        grid = make()
        grid.view().setModel(model)
        grid.resize(400, 300)
        grid.show()
        grids.append(grid)
        walk.root(grid)
    settle()
    # An editor open, so that the active editor and its widgets are there.
    view = grids[0].view()
    view.setCellFocus(1, 0)
    view.showEditor()
    box = TableComboBox()
    box.setModel(people())
    for widget in (box, TextComboBox(), PictureComboBox(), GridCheckBox(grids[0]), GridProgressBar(grids[0])):
        walk.root(widget)
    # The arguments the grid hands its receivers, made as the grid makes them.
    from PySide6.QtCore import QMimeData
    from Velmora.OrvaneGrid import (DragDropArgs, EditorValidationEventArgs, RelationEventArgs,
                                    RowRemovingEventArgs)
    controller = view.modelController()
    binding = controller.getDataBinding(0)
    editor = view.activeEditor()
    walk.make(lambda: RowRemovingEventArgs(view, [0]))
    walk.make(lambda: RelationEventArgs(controller, binding))
    walk.make(lambda: DragDropArgs(QMimeData(), 0, 0, model.index(0, 0).parent()))
    if editor is not None:
        walk.make(lambda: EditorValidationEventArgs(editor, "Ann", "Ann"))

    walk_and_check(walk, module, ["RowRemovingEventArgs.view", "RelationEventArgs.controller",
                                  "RelationEventArgs.dataBinding", "RelationEventArgs.model",
                                  "EditorValidationEventArgs.editor", "filterPopup", "horizontalScrollBar",
                                  "verticalScrollBar", "createMimeData", "DragDropArgs.mimeData"])


def case_every_getter_of_the_chart_module():
    from PySide6.QtGui import QStandardItem, QStandardItemModel
    import Velmora.OrvaneChart as module
    from getterwalk import Walk
    from Velmora.OrvaneChart import (Chart, ChartBarSeries2D, ChartCandleStickSeries, ChartLineSeries2D,
                                     ChartPieSeries2D, ChartPointSeries, ChartPolarLineSeries2D)
    walk = Walk("Velmora.OrvaneChart")
    prices = QStandardItemModel(0, 5)
    for row in range(4):
        prices.appendRow([QStandardItem(str(row + v)) for v in (0, 3, 5, 1, 4)])
    walk.root(prices)
    charts = []
    for kinds in ((ChartLineSeries2D, ChartBarSeries2D, ChartCandleStickSeries), (ChartPieSeries2D,),
                  (ChartPolarLineSeries2D,)):
        chart = Chart()
        for kind in kinds:
            series = kind()
            if kind in (ChartCandleStickSeries, ChartPieSeries2D):
                series.setModel(prices)
            else:
                for x, y in ((1.0, 3.0), (2.0, 5.0), (3.0, 4.0)):
                    series.addXY(x, y)
            chart.appendSeries(series)
        chart.resize(400, 300)
        chart.show()
        charts.append(chart)
        walk.root(chart)
    settle()
    walk_and_check(walk, module, ["marker", "ChartCandleStickSeries.modelController", "axisX", "ChartLegend.chart"])
    assert any(isinstance(s, ChartPointSeries) for c in charts for s in c.series())


def case_every_getter_of_the_navigation_module():
    from PySide6.QtGui import QAction, QIcon
    import Velmora.OrvaneNavigation as module
    from getterwalk import Walk
    from Velmora.OrvaneNavigation import (NavigationBackstageMenu, NavigationBar, NavigationEdgeView,
                                          NavigationMainMenu, NavigationMainWindow, NavigationSidePane,
                                          NavigationView)
    walk = Walk("Velmora.OrvaneNavigation")
    window = NavigationMainWindow()
    bar = window.navigationBar()
    bar.addAction(QIcon(), "Mail")
    menu = NavigationMainMenu(bar)
    menu.addAction(QAction("Open", menu))
    bar.addMainMenuButton(menu)
    bar.addHelpButton(NavigationSidePane(bar))
    view = NavigationView()
    for name in ("Inbox", "Calendar", "Contacts"):
        view.addPageItem(QIcon(), name, QLabel(name))
    view.addAction(QIcon(), "Settings")
    edge = NavigationEdgeView()
    edge.addPageItem(QIcon(), "Tab", QLabel("tab"))
    backstage = NavigationBackstageMenu(bar)
    for widget in (window, view, edge):
        widget.resize(600, 400)
        widget.show()
    settle()
    view.frame().navigateTo(QLabel("extra"), "Extra")
    for obj in (window, view, edge, backstage, menu):
        walk.root(obj)
    walk.root(menu.actions()[0])
    walk_and_check(walk, module, ["NavigationFrame.page", "NavigationBar.buttonByAction",
                                  "NavigationMainMenuItem.parentMenu", "NavigationEdgeFrame.page"])


def case_every_getter_of_the_docking_module():
    import Velmora.OrvaneDocking as module
    from getterwalk import Walk
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow
    walk = Walk("Velmora.OrvaneDocking")
    window = DockMainWindow()
    left = window.addDockPanel("Tools", Orvane.DockPanelArea.LeftDockPanelArea)
    left.setWidget(QLabel("tools"))
    bottom = window.addDockPanel("Output", Orvane.DockPanelArea.BottomDockPanelArea)
    bottom.setWidget(QLabel("output"))
    window.resize(800, 600)
    window.show()
    settle()
    walk.root(window)
    walk_and_check(walk, module, ["DockWidgetPanel.dockManager", "DockPanelManager.layoutPanel"])


def case_every_getter_of_the_fast_infoset_and_style_modules():
    import Velmora.OrvaneFastInfoset as fastinfoset
    import Velmora.OrvaneStyle as style
    from getterwalk import Walk
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter
    walk = Walk("Velmora.OrvaneFastInfoset")
    written = QBuffer()
    written.open(QBuffer.WriteOnly)
    read = QBuffer()
    read.open(QBuffer.ReadOnly)
    for obj in (written, read):
        walk.root(obj)
    walk_and_check(walk, fastinfoset, ["FastInfosetStreamReader.device", "FastInfosetStreamWriter.device"],
                   makes=["FastInfosetStreamReader", "FastInfosetStreamWriter"])
    walk = Walk("Velmora.OrvaneStyle")
    for name in ("Office2016Style", "VisualStudio2019Style", "FluentColorizedStyle"):
        walk.root(getattr(style, name)())
    walk_and_check(walk, style, [])
