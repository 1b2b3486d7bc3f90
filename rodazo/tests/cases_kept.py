"""What a program keeps from the grid while the grid changes under it: custom
filter conditions that cannot be copied, rows kept across a new or changed
model, selections kept from a signal or a closed window, and conditions the
library made and later freed. Run by test_kept.py, each case in a child
interpreter in development mode with freed memory filled
(conftest.run_cases)."""
import gc

import pytest
from PySide6.QtCore import QAbstractTableModel, QEvent, QIdentityProxyModel, QModelIndex, Qt
from PySide6.QtGui import QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication


def settle():
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def people(rows=5):
    model = QStandardItemModel(0, 2)
    model.setHorizontalHeaderLabels(["Name", "City"])
    names = ("Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus")
    cities = ("Oslo", "Lyon", "Oslo", "Rome", "Lyon", "Oslo", "Rome")
    for name, city in list(zip(names, cities))[:rows]:
        model.appendRow([QStandardItem(name), QStandardItem(city)])
    return model


def table_grid(model):
    from Velmora.OrvaneGrid import Grid
    grid = Grid(viewType=Grid.GridViewType.TableView)
    grid.view().setModel(model)
    settle()
    return grid


def shown_names(view):
    controller = view.modelController()
    return [controller.getGridRow(i).modelIndex(0).data() for i in range(controller.getGridRowCount())]


def condition_classes():
    from Velmora.OrvaneGrid import GridFilterCondition

    class CityIs(GridFilterCondition):
        """A condition of the program's that copies itself."""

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

    class RaisingClone(CityIs):
        def clone(self):
            raise ValueError("this condition is not copied")

    class NoClone(GridFilterCondition):
        """A condition whose author did not write clone()."""

        def isTrue(self, index):
            return True

        def createPresentation(self):
            return "anything"

        def conditionCount(self):
            return 1

    return CityIs, RaisingClone, NoClone


def case_condition_whose_clone_fails_is_refused():
    from Velmora.OrvaneGrid import GridFilterGroupCondition
    CityIs, RaisingClone, NoClone = condition_classes()
    grid = table_grid(people())
    view = grid.view()
    filter_ = view.filter()
    first = GridFilterGroupCondition(filter_)
    first.addCondition(CityIs("Oslo", filter_))
    assert filter_.setCondition(first, True) is True
    filter_.setActive(True)
    settle()
    assert shown_names(view) == ["Ann", "Cid"]
    for bad, error in ((RaisingClone("Lyon", filter_), ValueError), (NoClone(filter_), Exception)):
        group = GridFilterGroupCondition(filter_)
        group.addCondition(CityIs("Rome", filter_))
        group.addCondition(bad)
        with pytest.raises(error):
            filter_.setCondition(group, True)
        settle()
        # Not applied: the filter shows what it showed, and the tree stays
        # the program's, whole.
        assert filter_.condition() is first
        assert filter_.history().count() == 1
        assert shown_names(view) == ["Ann", "Cid"]
        assert group.count() == 2 and group.getCondition(0).city == "Rome"
        del group, bad
        settle()
    # The filter still takes a tree that copies.
    good = GridFilterGroupCondition(filter_)
    good.addCondition(CityIs("Rome", filter_))
    assert filter_.setCondition(good, True)
    settle()
    assert shown_names(view) == ["Dee"]
    assert filter_.history().count() == 2


def case_history_entry_whose_clone_fails_is_not_applied():
    from Velmora.OrvaneGrid import GridFilterGroupCondition
    CityIs, RaisingClone, NoClone = condition_classes()
    grid = table_grid(people())
    view = grid.view()
    filter_ = view.filter()
    for city in ("Oslo", "Lyon"):
        group = GridFilterGroupCondition(filter_)
        group.addCondition(CityIs(city, filter_))
        filter_.setCondition(group, True)
    filter_.setActive(True)
    settle()
    history = filter_.history()
    assert history.count() == 2 and history.currentIndex() == 1
    history.getCondition(0).addCondition(RaisingClone("Rome", filter_))
    with pytest.raises(ValueError):
        history.setCurrentIndex(0)
    settle()
    assert history.currentIndex() == 1
    assert shown_names(view) == ["Bob", "Eve"]


def case_kept_row_after_the_model_is_replaced():
    grid = table_grid(people())
    view = grid.view()
    controller = view.modelController()
    row = controller.getGridRow(1)
    assert row.modelIndex(1).data() == "Lyon"
    view.setModel(people(3))
    settle()
    # The old model is gone: the row answers as an empty one.
    assert not row.isValid()
    assert not row.modelIndex(1).isValid()
    assert not row.modelIndex(0).isValid()
    assert controller.getGridRow(1).modelIndex(1).data() == "Lyon"


def case_kept_row_with_the_old_model_alive():
    old = people()
    grid = table_grid(old)
    view = grid.view()
    row = view.modelController().getGridRow(2)
    assert row.modelIndex(0).data() == "Cid"
    view.setModel(people(2))
    settle()
    assert not row.isValid()
    assert not row.modelIndex(0).isValid()
    assert old.rowCount() == 5


def case_kept_row_after_a_reset_or_removal():
    model = people()
    grid = table_grid(model)
    controller = grid.view().modelController()
    removed = controller.getGridRow(1)
    after = controller.getGridRow(3)
    assert removed.modelIndex(0).data() == "Bob" and after.modelIndex(0).data() == "Dee"
    model.removeRow(1)
    settle()
    assert not removed.isValid() and not removed.modelIndex(1).isValid()
    assert not after.isValid()
    kept = controller.getGridRow(0)
    model.beginResetModel()
    model.endResetModel()
    settle()
    assert not kept.isValid() and not kept.modelIndex(0).isValid()
    model.clear()
    settle()
    assert not kept.isValid()


def case_kept_tree_child_row_after_its_parent_is_removed():
    from Velmora.OrvaneGrid import TreeGrid
    model = QStandardItemModel(0, 2)
    parent = QStandardItem("parent")
    for name in ("first", "second"):
        parent.appendRow([QStandardItem(name), QStandardItem("x")])
    model.appendRow([parent, QStandardItem("y")])
    model.appendRow([QStandardItem("other"), QStandardItem("z")])
    tree = TreeGrid(viewType=TreeGrid.GridViewType.TreeView)
    view = tree.view()
    view.setModel(model)
    settle()
    controller = view.modelController()
    assert controller.expand(model.index(0, 0))
    settle()
    child = controller.getGridRow(2)
    assert child.modelIndex(0).data() == "second"
    del parent
    model.removeRow(0)
    settle()
    assert not child.isValid()
    assert not child.modelIndex(0).isValid() and not child.modelIndex(1).isValid()
    assert shown_names(view) == ["other"]


def case_selection_kept_from_the_signal_and_the_window():
    model = people()
    grid = table_grid(model)
    grid.setAttribute(Qt.WA_DeleteOnClose)
    grid.show()
    view = grid.view()
    reported = []
    view.selectionChanged.connect(lambda selection, old: reported.append((selection, old)))
    from Velmora.OrvaneBase import Orvane
    replace = Orvane.SelectionOperator.Clear | Orvane.SelectionOperator.Select
    view.selectRow(1, replace)
    settle()
    view.selectRow(3, replace)
    settle()
    assert len(reported) >= 2
    selection, old = reported[-1]
    # The old selection was the stack's: the program holds its own copy.
    assert [index.row() for index in old.selectedRowIndexes()] == [1]
    held = view.selection()
    assert [index.row() for index in held.selectedRowIndexes()] == [3]
    del view
    grid.close()
    del grid
    settle()
    for kept in [held, selection, old] + [s for pair in reported for s in pair]:
        assert kept.isEmpty()
        assert kept.selectedIndexes() == []
        assert not kept.row().isValid()
        kept.reset()
        assert kept.end()


def case_library_made_conditions_after_the_filter_freed_them():
    from Velmora.OrvaneGrid import GridFilterGroupCondition
    grid = table_grid(people())
    view = grid.view()
    filter_ = view.filter()
    root = GridFilterGroupCondition(filter_)
    value = root.addValue(1, Qt.DisplayRole, "Oslo")
    inner = root.addGroup()
    inner_value = inner.addValue(0, Qt.DisplayRole, "Ann")
    assert value.modelColumn() == 1 and inner.count() == 1
    filter_.setCondition(root, True)
    filter_.setActive(True)
    settle()
    applied = filter_.condition()
    entry = filter_.history().getCondition(0)
    entry_child = entry.getCondition(0)
    assert entry_child.modelColumn() == 1
    filter_.clear()
    settle()
    for gone in (value, inner, inner_value, applied, root):
        with pytest.raises(RuntimeError):
            gone.conditionCount()
    with pytest.raises(RuntimeError):
        value.modelColumn()
    # The history's entries go with its clearing.
    assert entry_child.modelColumn() == 1
    filter_.history().clear()
    settle()
    with pytest.raises(RuntimeError):
        entry_child.modelColumn()
    with pytest.raises(RuntimeError):
        entry.count()
    # A gone condition handed back to the library is refused.
    fresh = GridFilterGroupCondition(filter_)
    with pytest.raises(RuntimeError):
        fresh.addCondition(value)
    assert fresh.count() == 0
    # New conditions made where the old ones were are new objects.
    again = GridFilterGroupCondition(filter_)
    made = [again.addValue(0, Qt.DisplayRole, name) for name in ("Ann", "Bob", "Cid")]
    assert all(condition.modelColumn() == 0 for condition in made)
    with pytest.raises(RuntimeError):
        inner_value.modelColumn()


class PeopleTable(QAbstractTableModel):
    """people() as a model written in Python."""

    def __init__(self):
        super().__init__()
        source = people()
        self.rows = [[source.index(row, column).data() for column in range(2)] for row in range(source.rowCount())]

    def rowCount(self, parent=QModelIndex()):
        return 0 if parent.isValid() else len(self.rows)

    def columnCount(self, parent=QModelIndex()):
        return 0 if parent.isValid() else 2

    def data(self, index, role=Qt.DisplayRole):
        if index.isValid() and role in (Qt.DisplayRole, Qt.EditRole):
            return self.rows[index.row()][index.column()]
        return None


class PeopleProxy(QIdentityProxyModel):
    """people() seen through a proxy written in Python."""

    def __init__(self):
        super().__init__()
        self.source = people()
        self.setSourceModel(self.source)

    def data(self, index, role=Qt.DisplayRole):
        return super().data(index, role)


# The models a program hands the grid: Qt's, and ones written in Python, whose
# every answer is a call into Python.
PEOPLE_MODELS = {"standard": people, "python_table": PeopleTable, "python_proxy": PeopleProxy}


def raising_condition_refuses_its_row_alone(base_name, model_kind="standard"):
    import sys
    from Velmora import OrvaneGrid
    from Velmora.OrvaneGrid import GridFilterGroupCondition
    base = getattr(OrvaneGrid, base_name)

    class NotFor(base):
        """Keeps every row, but cannot judge the names it is told of."""

        def __init__(self, unjudged, filter=None):
            super().__init__(filter)
            self.unjudged = unjudged

        def isTrue(self, index):
            name = index.data()
            if name in self.unjudged:
                raise ValueError("cannot judge " + name)
            return True

        def clone(self):
            return NotFor(self.unjudged, self.filter())

        def createPresentation(self):
            return "judged"

        def conditionCount(self):
            return 1

    reports = []
    hook = sys.excepthook
    sys.excepthook = lambda kind, value, trace: reports.append(value)

    def run(step):
        # The pass reports to the Python code that started it, or prints.
        try:
            return step()
        except ValueError as raised:
            reports.append(raised)

    try:
        grid = table_grid(PEOPLE_MODELS[model_kind]())
        view = grid.view()
        filter_ = view.filter()
        for unjudged, kept in ((("Cid",), ["Ann", "Bob", "Dee", "Eve"]),
                               (("Bob", "Dee"), ["Ann", "Cid", "Eve"])):
            del reports[:]
            root = GridFilterGroupCondition(filter_)
            root.addCondition(NotFor(unjudged, filter_))
            run(lambda: filter_.setCondition(root, True))
            run(lambda: filter_.setActive(True))
            run(settle)
            shown = run(lambda: shown_names(view))
            if shown is None:
                shown = shown_names(view)
            assert shown == kept, shown
            # One report per pass, of the first row that raised.
            assert len(reports) == 1, reports
            assert str(reports[0]).endswith("cannot judge " + unjudged[0]), reports
            filter_.setActive(False)
            settle()
    finally:
        sys.excepthook = hook


def case_raising_condition_refuses_its_row_alone():
    raising_condition_refuses_its_row_alone("GridFilterCondition")


def case_raising_value_condition_refuses_its_row_alone():
    raising_condition_refuses_its_row_alone("GridFilterValueCondition")


def case_raising_group_condition_refuses_its_row_alone():
    raising_condition_refuses_its_row_alone("GridFilterGroupCondition")


def _raising_condition_over(base_name, model_kind):
    return lambda: raising_condition_refuses_its_row_alone(base_name, model_kind)


for _base, _label in (("GridFilterCondition", "condition"), ("GridFilterValueCondition", "value_condition"),
                      ("GridFilterGroupCondition", "group_condition")):
    for _kind in ("python_table", "python_proxy"):
        globals()["case_raising_%s_refuses_its_row_alone_over_%s" % (_label, _kind)] = \
            _raising_condition_over(_base, _kind)
