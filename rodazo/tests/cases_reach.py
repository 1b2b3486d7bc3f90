"""Signals and methods that a Python program could not reach: signals whose
argument types are const pointers, the relation request, the group signals,
methods with out-parameters, the hit information, and the addAction callables.
Run by test_reach.py, each case in a child interpreter in development mode
(conftest.run_cases)."""
import contextlib
import gc
import io

import pytest
from PySide6.QtCore import QEvent, QPoint, Qt
from PySide6.QtGui import QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication, QLabel


def settle():
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def people():
    model = QStandardItemModel(0, 2)
    model.setHorizontalHeaderLabels(["Name", "City"])
    for name, city in (("Ann", "Oslo"), ("Bob", "Lyon"), ("Cid", "Oslo"), ("Dee", "Rome")):
        model.appendRow([QStandardItem(name), QStandardItem(city)])
    return model


def table_grid(model):
    from Velmora.OrvaneGrid import Grid
    grid = Grid(viewType=Grid.GridViewType.TableView)
    grid.view().setModel(model)
    settle()
    return grid


@contextlib.contextmanager
def quiet_emissions():
    """Collects what the runtime prints for an emission it could not deliver."""
    printed = io.StringIO()
    with contextlib.redirect_stderr(printed):
        yield printed
    assert "TypeError" not in printed.getvalue() and "cannot be converted" not in printed.getvalue(), \
        printed.getvalue()


def case_column_moved_and_repository_created_reach_python():
    from Velmora.OrvaneGrid import Grid
    grid = Grid(viewType=Grid.GridViewType.TableView)
    view = grid.view()
    moved, created = [], []
    view.columnMoved.connect(lambda column, before: moved.append((column.caption(), before)))
    view.editorRepositoryCreated.connect(lambda column, repository: created.append(column.caption()))
    model = people()
    with quiet_emissions():
        view.setModel(model)
        grid.resize(400, 300)
        grid.show()
        settle()
        grid.grab()
        view.setVisualIndex(view.getColumn(0), 1)
        settle()
    assert moved == [("Name", 0)]
    assert created and set(created) <= {"Name", "City"}, created


def case_relation_request_reaches_python():
    from Velmora.OrvaneGrid import RelationEventArgs
    model = people()
    grid = table_grid(model)
    view = grid.view()
    lookup = QStandardItemModel(0, 1)
    for city in ("Lyon", "Oslo", "Rome"):
        lookup.appendRow(QStandardItem(city))
    asked = []

    def connect_relation(args):
        assert isinstance(args, RelationEventArgs)
        asked.append(args.dataBinding().column())
        args.setModel(lookup)

    view.relationConnecting.connect(connect_relation)
    binding = view.modelController().getDataBinding(1)
    with quiet_emissions():
        assert binding.relationModel() is lookup
        settle()
    assert asked == [1]


def case_group_signals_reach_python():
    from Velmora.OrvaneGrid import GridRow
    model = people()
    grid = table_grid(model)
    view = grid.view()
    view.getColumn(1).setGroupIndex(0)
    settle()
    heard = []
    for name in ("groupExpanding", "groupExpanded", "groupCollapsing", "groupCollapsed"):
        getattr(view, name).connect(lambda row, *flag, name=name: heard.append((name, row, flag)))
    controller = view.modelController()
    group_row = next(controller.getGridRow(i) for i in range(controller.getGridRowCount())
                     if controller.getGridRow(i).type() == GridRow.Type.GroupRow)
    with quiet_emissions():
        view.expandAll()
        settle()
        view.collapseAll()
        settle()
    names = {name for name, _, _ in heard}
    assert {"groupExpanding", "groupExpanded", "groupCollapsing", "groupCollapsed"} <= names, heard
    rows = [row for _, row, _ in heard if row is not None]
    assert rows and all(isinstance(row, GridRow) for row in rows)
    assert all(flag in ((), (True,), (False,)) for _, _, flag in heard)
    assert group_row.groupValue() in ("Lyon", "Oslo", "Rome")


def case_out_parameter_methods_return_their_values():
    from Velmora.OrvaneChart import ChartBarSeries2D, ChartModelController
    model = people()
    grid = table_grid(model)
    controller = grid.view().modelController()
    found, value = controller.getModelValue(model.index(1, 1), Qt.DisplayRole)
    assert found is True and value == "Lyon"
    series = ChartBarSeries2D()
    chart_controller = series.modelController()
    assert chart_controller.rowRange() == (ChartModelController.DEFAULT_RANGE, ChartModelController.DEFAULT_RANGE)
    chart_controller.setRowRange(1, 3)
    assert chart_controller.rowRange() == (1, 3)
    assert len(chart_controller.columnRange()) == 2


def case_hit_information_and_missing_api():
    from Velmora.OrvaneGrid import (ContextMenuEventArgs, GridCellButton, GridColorEditorRepository,
                                    GridColumn, GridHitInfo)
    from PySide6.QtWidgets import QMenu
    model = people()
    grid = table_grid(model)
    grid.resize(400, 300)
    grid.show()
    settle()
    view = grid.view()
    hits = [grid.hitInfo(QPoint(x, y)) for x in range(10, 390, 40) for y in range(10, 290, 30)]
    assert all(isinstance(hit, GridHitInfo) for hit in hits)
    cells = [hit for hit in hits if hit.info() == GridHitInfo.Info.Cell]
    assert cells, [hit.info() for hit in hits]
    assert cells[0].view() is view and cells[0].modelIndex().isValid()
    args = ContextMenuEventArgs(view, QMenu(), cells[0])
    assert args.hitInfo().info() == GridHitInfo.Info.Cell
    column = view.getColumn(0)
    assert isinstance(column, GridColumn) and column.buttons() == []
    assert GridColorEditorRepository() is not None
    assert GridCellButton is not None
    # The view goes: the hit information kept is empty, never read from it.
    kept = cells[0]
    del view, column, args, hits, cells
    grid.close()
    grid.deleteLater()
    del grid
    settle()
    assert kept.view() is None and kept.info() == GridHitInfo.Info.Unknown
    assert not kept.modelIndex().isValid()


def case_add_action_callables_get_no_argument():
    from Velmora.OrvaneNavigation import NavigationBar
    bar = NavigationBar()
    opened = []

    def open_page(name="none"):
        opened.append(name)

    actions = [bar.addAction(name, lambda n=name: open_page(n)) for name in ("Mail", "Calendar")]
    required = []
    actions.append(bar.addAction("Tasks", lambda: required.append("called")))
    settle()
    for action in actions:
        action.trigger()
    settle()
    assert opened == ["Mail", "Calendar"]
    assert required == ["called"]


def case_filter_save_failing_on_a_program_condition_says_why(tmp_path=None):
    import tempfile
    from Velmora.OrvaneGrid import GridFilterCondition, GridFilterGroupCondition

    class Anything(GridFilterCondition):
        def isTrue(self, index):
            return True

        def clone(self):
            return Anything(self.filter())

        def createPresentation(self):
            return "anything"

        def conditionCount(self):
            return 1

    model = people()
    grid = table_grid(model)
    filter_ = grid.view().filter()
    root = GridFilterGroupCondition(filter_)
    root.addCondition(Anything(filter_))
    filter_.setCondition(root, True)
    settle()
    with tempfile.TemporaryDirectory() as folder:
        with pytest.raises(ValueError, match="Anything.*saveToXML.*addFactory"):
            filter_.saveToFile(folder + "/filter.xml")
    # A filter of library conditions only saves as before.
    plain = GridFilterGroupCondition(filter_)
    plain.addValue(1, Qt.DisplayRole, "Oslo")
    filter_.setCondition(plain, False)
    filter_.history().clear()
    with tempfile.TemporaryDirectory() as folder:
        assert filter_.saveToFile(folder + "/filter.xml") is True
