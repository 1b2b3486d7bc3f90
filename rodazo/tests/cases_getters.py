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
