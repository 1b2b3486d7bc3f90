"""Values that refer into library objects, kept by Python after the object
they refer to changed or went: they answer as invalid or raise, never read
freed memory. Run by test_values.py, each case in a child interpreter
(conftest.run_cases), with freed memory filled."""
import gc

import pytest
import shiboken6
from PySide6.QtCore import QEvent, QPoint, QPointF, Qt
from PySide6.QtGui import QMouseEvent, QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication


def click(widget, position):
    """A left click, as the window system delivers one."""
    for kind in (QEvent.MouseButtonPress, QEvent.MouseButtonRelease):
        local = QPointF(position)
        event = QMouseEvent(kind, local, QPointF(widget.mapToGlobal(position)), Qt.LeftButton,
                            Qt.LeftButton if kind == QEvent.MouseButtonPress else Qt.NoButton, Qt.NoModifier)
        QApplication.sendEvent(widget, event)


def settle():
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        # Objects given to deleteLater go as they would in the event loop.
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def city_model():
    model = QStandardItemModel(0, 2)
    model.setHorizontalHeaderLabels(["Name", "City"])
    for name, city in (("Ann", "Oslo"), ("Bob", "Lyon"), ("Cid", "Oslo"), ("Dee", "Rome"), ("Eve", "Lyon")):
        model.appendRow([QStandardItem(name), QStandardItem(city)])
    return model


def grouped_grid():
    from Velmora.OrvaneGrid import Grid
    grid = Grid(viewType=Grid.GridViewType.TableView)
    view = grid.view()
    view.setModel(city_model())
    view.getColumn(1).setGroupIndex(0)
    settle()
    return grid


def first_group_row(controller):
    from Velmora.OrvaneGrid import GridRow
    for index in range(controller.getGridRowCount()):
        row = controller.getGridRow(index)
        if row.type() == GridRow.Type.GroupRow:
            return row
    raise AssertionError("the grid shows no group row")


def assert_empty_row(row):
    assert not row.isValid()
    assert row.depth() == -1 and row.rowIndex() == -1
    assert row.setGroupExpanded(False) is False
    assert not row.modelIndex().isValid()
    assert not row.groupRow().isValid() and not row.parentGroupRow().isValid()


def case_grid_row_after_regrouping():
    grid = grouped_grid()
    controller = grid.view().modelController()
    row = first_group_row(controller)
    assert row.isValid() and row.depth() == 0
    # Grouped by the other column: the row's group is freed.
    grid.view().getColumn(1).setGroupIndex(-1)
    grid.view().getColumn(0).setGroupIndex(0)
    settle()
    assert_empty_row(row)
    # Handed to the library, it is an empty row there too.
    assert not controller.expandRow(row)
    settle()


def case_grid_row_after_the_grid_is_deleted():
    grid = grouped_grid()
    controller = grid.view().modelController()
    group_row = first_group_row(controller)
    data_row = controller.getGridRow(controller.getGridRowCount() - 1)
    cell = data_row.cell(0)
    assert cell.modelIndex().isValid()
    del controller
    grid.deleteLater()
    del grid
    settle()
    assert_empty_row(group_row)
    assert_empty_row(data_row)
    assert cell.controller() is None and not cell.modelIndex().isValid() and not cell.row().isValid()


def case_grid_row_still_current_keeps_answering():
    grid = grouped_grid()
    controller = grid.view().modelController()
    row = first_group_row(controller)
    index = row.rowIndex()
    settle()
    assert row.isValid() and row.rowIndex() == index and row.depth() == 0
    assert row.groupValue() in ("Lyon", "Oslo", "Rome")
    expanded = row.isGroupExpanded()
    assert row.setGroupExpanded(not expanded)
    settle()
    assert row.isGroupExpanded() != expanded
    # Collapsing renumbered no row before it: the same row still.
    assert controller.getGridRow(index).type() == row.type()


def case_grid_rows_lent_by_event_arguments():
    from Velmora.OrvaneGrid import CellButtonClickEventArgs, GridRow, RowClickEventArgs
    grid = grouped_grid()
    controller = grid.view().modelController()
    source = controller.getGridRow(1)
    args = RowClickEventArgs(source)
    lent = args.row()
    assert lent.isValid() and lent.rowIndex() == source.rowIndex()
    del args
    settle()
    # A copy: it outlives the arguments.
    assert lent.rowIndex() == source.rowIndex()
    empty = GridRow.empty()
    assert not empty.isValid()


def case_data_point_after_the_series_is_cleared():
    from Velmora.OrvaneChart import ChartLineSeries2D
    series = ChartLineSeries2D()
    points = [series.addY(float(value)) for value in range(5)]
    middle = series.at(2)
    assert middle is points[2] and middle.valueY() == 2.0
    series.clear()
    settle()
    for point in points:
        with pytest.raises(RuntimeError):
            point.valueY()
        with pytest.raises(RuntimeError):
            point.setValueY(7.0)


def case_data_point_kept_across_a_clear_and_a_refill():
    """The series frees its storage on clear() and a refill often lands the
    new point at the old one's address: the kept point raises instead of
    reading the new one, through either way of refilling."""
    from Velmora.OrvaneChart import ChartLineSeries2D
    series = ChartLineSeries2D()
    reused = set()
    for attempt in range(400):
        way = "returned" if attempt % 2 == 0 else "lists"
        series.clear()
        kept = series.addY(1.0)
        address = shiboken6.getCppPointer(kept)[0]
        series.clear()
        if way == "returned":
            # The new point reaches Python while the kept one is unchecked.
            fresh = series.addY(2.0)
        else:
            series.addXY([0.0], [2.0])
            try:
                read = kept.valueY()
            except RuntimeError:
                read = None
            fresh = series.at(0)
        if shiboken6.getCppPointer(fresh)[0] != address:
            continue
        reused.add(way)
        assert fresh is not kept
        assert fresh.valueY() == 2.0
        if way == "lists":
            assert read is None, "the kept point read the new point at its address"
        with pytest.raises(RuntimeError):
            kept.valueY()
        with pytest.raises(RuntimeError):
            kept.setValueY(7.0)
        assert series.at(0).valueY() == 2.0
        if reused == {"returned", "lists"}:
            break
    assert reused, "no refill landed at a freed point's address: nothing was checked"


def case_data_point_after_the_series_is_deleted():
    from Velmora.OrvaneChart import Chart, ChartBarSeries2D, ChartPieSeries2D
    chart = Chart()
    bars = ChartBarSeries2D()
    point = bars.addXY(1.0, 3.0)
    chart.appendSeries(bars)
    pie = ChartPieSeries2D()
    slice_ = pie.add(4.0)
    del bars
    chart.removeSeries(chart.series()[0])
    pie.deleteLater()
    del pie
    settle()
    with pytest.raises(RuntimeError):
        point.valueX()
    with pytest.raises(RuntimeError):
        slice_.valueY()


def case_data_points_still_in_their_series():
    from Velmora.OrvaneChart import ChartDataPoint, ChartLineSeries2D
    series = ChartLineSeries2D()
    first = series.addXY(1.0, 10.0)
    # Appending keeps every point where it is.
    for value in range(2000):
        series.addY(float(value))
    assert first.valueY() == 10.0
    first.setValueY(11.0)
    assert series.at(0).valueY() == 11.0
    # A point Python made is its own.
    own = ChartDataPoint(2.0, 3.0)
    series.clear()
    assert own.valueY() == 3.0


def case_hit_information_kept_from_a_mouse_signal():
    from Velmora.OrvaneChart import Chart, ChartHitInfo, ChartLineSeries2D
    chart = Chart()
    series = ChartLineSeries2D()
    for x, y in ((1, 3.0), (2, 5.0), (3, 4.0)):
        series.addXY(float(x), y)
    chart.appendSeries(series)
    chart.resize(320, 240)
    chart.show()
    QApplication.processEvents()
    chart.enableMouseTrackingMode()
    kept = []
    chart.chartMouseUp.connect(lambda hit: kept.append(hit))
    for x in range(20, 300, 40):
        click(chart, QPoint(x, 120))
        QApplication.processEvents()
    assert len(kept) > 1, "the chart reported no clicks"
    first = kept[0]
    assert isinstance(first, ChartHitInfo)
    position = first.hitPoint()
    kinds = [hit.hitInfo() for hit in kept]
    # Each report is its own: the later ones did not change the first.
    assert position == QPoint(20, 120) and kept[-1].hitPoint() != position
    chart.close()
    chart.deleteLater()
    del chart, series
    settle()
    assert first.chartObject() is None
    assert first.hitPoint() == position
    assert [hit.hitInfo() for hit in kept] == kinds
    first.index(), first.pointIndex(), first.mouseButton()
