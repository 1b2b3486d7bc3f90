import enum
import gc
import weakref

import pytest
import shiboken6
from PySide6.QtCore import QBuffer, QByteArray, QIODevice, QModelIndex, Qt
from PySide6.QtGui import QColor, QImage, QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QWidget


def people_model(rows=(("Ann", 31), ("Bob", 17), ("Cid", 45), ("Dee", 17))):
    model = QStandardItemModel(0, 2)
    model.setHorizontalHeaderLabels(["Name", "Age"])
    for name, age in rows:
        age_item = QStandardItem()
        age_item.setData(age, Qt.DisplayRole)
        model.appendRow([QStandardItem(name), age_item])
    return model


def table_grid(model=None, parent=None):
    from Velmora.OrvaneGrid import Grid
    grid = Grid(parent) if parent is not None else Grid()
    grid.setViewType(Grid.GridViewType.TableView)
    view = grid.view()
    if model is not None:
        view.setModel(model)
    return grid, view


def test_version_module_enumeration_and_class_attributes(app):
    import Velmora.OrvaneGrid as grid_module
    from Velmora.OrvaneGrid import GridFilterGroupCondition, GridFilterValueCondition
    assert grid_module.getGridVersion() == "10.0.1"
    assert hasattr(grid_module, "QIntList")
    assert grid_module.ColumnMovePosition.NextRowPosition == 4
    assert GridFilterValueCondition.xml_name == "ValueCondition"
    assert GridFilterGroupCondition.xml_name == "GroupCondition"


@pytest.mark.parametrize("owner, name, kind, member, value", [
    ("GridBase", "SaveOptionFlag", enum.IntFlag, "SaveAll", 127),
    ("Grid", "GridViewType", enum.IntEnum, "BandedTableViewVertical", 4),
    ("TreeGrid", "GridViewType", enum.IntEnum, "BandedTreeView", 2),
    ("CardGrid", "GridViewType", enum.IntEnum, "CardViewVertical", 2),
    ("GridViewBase", "ActionType", enum.IntEnum, "PasteAction", 25),
    ("GridViewBase", "GridViewState", enum.IntFlag, "ViewDestroying", 256),
    ("GridViewOptions", "SelectionPolicy", enum.IntEnum, "MultiCellSelection", 4),
    ("GridThemeManager", "IconKind", enum.IntEnum, "EditorPopupCross", 41),
    ("GridSummary", "SummaryType", enum.IntFlag, "None_", 0),
    ("GridModelController", "ChangeFlag", enum.IntFlag, "ControllerModelRowsChanged", 128),
    ("GridFilterCondition", "ValueOperator", enum.IntEnum, "FilterUndefined", -1),
    ("GridFilterCondition", "GroupOperator", enum.IntEnum, "FilterNot", 2),
    ("GridEditor", "ActivationPolicyFlag", enum.IntFlag, "ActivateByKeyPress_WithEating", 1152),
    ("GridColumn", "CellButtonActivatePolicy", enum.IntEnum, "FluentFocusPolicy", 5),
    ("GridProgressBar", "Button", enum.IntEnum, "None_", 0),
])
def test_enumerations_nest_in_their_classes(app, owner, name, kind, member, value):
    import Velmora.OrvaneGrid as grid_module
    enumeration = getattr(getattr(grid_module, owner), name)
    assert issubclass(enumeration, kind)
    assert getattr(enumeration, member) == value


def test_shared_enumerations_come_from_the_base_module(app):
    from Velmora.OrvaneBase import Orvane
    assert Orvane.SortOrder.SortDescending == 2
    assert Orvane.ItemPosition.AtEnd == 2
    assert Orvane.EditStrategy.OnManualSubmit == 2
    assert issubclass(Orvane.SelectionOperator, enum.IntFlag)
    assert Orvane.BestFitModeFlag.FitToHeaderAndViewContent == 3
    assert Orvane.ScrollBarsMode.ScrollBarsAuto == 4
    assert Orvane.LinesStyle.LinesVertical2D == 6
    assert Orvane.IconApperance.IconAlignRight == 3


def test_summary_types_combine_into_flags(app):
    from Velmora.OrvaneGrid import GridSummary
    both = GridSummary.SummaryType.Sum | GridSummary.SummaryType.Count
    assert int(both) == 9
    assert isinstance(both, GridSummary.SummaryTypes)


def test_classes_that_python_cannot_create(app):
    from Velmora.OrvaneGrid import (GridCell, GridColumnBase, GridCustomDrawEventArgs,
                                    GridEditor, GridEditorBase, GridFilterCondition, GridModelController)
    for cls in (GridEditor, GridEditorBase, GridColumnBase, GridFilterCondition):
        with pytest.raises(NotImplementedError, match="abstract"):
            cls()
    for cls in (GridModelController, GridCustomDrawEventArgs):
        with pytest.raises(TypeError, match="cannot create"):
            cls()
    with pytest.raises(TypeError, match="cannot create 'Velmora.OrvaneGrid.GridCell' instances"):
        GridCell()


def test_functions_that_are_not_offered(app):
    from Velmora.OrvaneGrid import GridBase, GridRow, GridSelection, GridSummary, GridViewBase
    assert not hasattr(GridViewBase, "print")
    assert not hasattr(GridViewBase, "layout")
    assert not hasattr(GridBase, "rootView")
    assert not hasattr(GridSelection, "ranges")
    assert not hasattr(GridSummary, "getFooterSummaryValue")
    assert not hasattr(GridRow, "modelGroup")


def test_view_type_keyword_and_property_select_the_view(app):
    from Velmora.OrvaneGrid import GridBandedTableView, Grid, GridTableView
    grid = Grid(viewType=Grid.GridViewType.BandedTableView)
    assert grid.viewType() == Grid.GridViewType.BandedTableView
    assert isinstance(grid.view(), GridBandedTableView)
    other = Grid()
    assert other.setProperty("viewType", Grid.GridViewType.TableView)
    assert other.viewType() == Grid.GridViewType.TableView
    assert type(other.view()) is GridTableView
    assert other.property("viewType") == Grid.GridViewType.TableView


def test_grid_without_parent_belongs_to_python_and_with_parent_to_it(app):
    from Velmora.OrvaneGrid import Grid
    free = Grid()
    assert shiboken6.ownedByPython(free)
    parent = QWidget()
    child = Grid(parent)
    assert not shiboken6.ownedByPython(child)
    native = shiboken6.getCppPointer(child)[0]
    del child
    gc.collect()
    found = parent.findChildren(Grid)
    assert len(found) == 1 and shiboken6.getCppPointer(found[0])[0] == native
    assert shiboken6.isValid(found[0])
    del parent
    gc.collect()
    assert not shiboken6.isValid(found[0])


def test_view_keeps_only_the_latest_model_alive(app):
    grid, view = table_grid()
    first = people_model()
    first_ref = weakref.ref(first)
    view.setModel(first)
    del first
    gc.collect()
    assert first_ref() is not None
    second = people_model()
    view.setModel(second)
    gc.collect()
    assert first_ref() is None
    assert view.model() is second


def test_columns_come_back_as_a_list_of_the_same_wrappers(app):
    from Velmora.OrvaneGrid import GridTableColumn
    model = people_model()
    grid, view = table_grid(model)
    added = view.addColumn(1, "Age again")
    assert isinstance(added, GridTableColumn)
    columns = view.columns()
    assert isinstance(columns, list)
    assert columns == [view.getColumn(i) for i in range(view.getColumnCount())]
    assert columns[-1] is added
    assert [column.caption() for column in columns][-1] == "Age again"
    # A column is the view's child: dropping every Python name keeps it.
    del added, columns
    gc.collect()
    assert view.columns()[-1].caption() == "Age again"


def test_model_index_lists_accept_tuples_and_refuse_other_items(app):
    model = people_model()
    grid, view = table_grid(model)
    controller = view.modelController()
    indexes = [model.index(0, 0), model.index(2, 0)]
    from_list = controller.createMimeData(indexes)
    from_tuple = controller.createMimeData(tuple(indexes))
    assert from_list is not None and from_tuple is not None
    assert from_list.formats() == from_tuple.formats()
    for fmt in from_list.formats():
        assert from_list.data(fmt) == from_tuple.data(fmt)
    with pytest.raises(TypeError):
        controller.createMimeData([model.index(0, 0), "not an index"])


def test_default_values_come_back_as_a_dict_keyed_by_role(app):
    model = people_model()
    grid, view = table_grid(model)
    binding = view.addColumn(0, "Name").dataBinding()
    expected = binding.defaultValues()
    assert isinstance(expected, dict) and Qt.ForegroundRole not in expected
    binding.setDefaultValue("unknown", Qt.DisplayRole)
    binding.setDefaultValue(QColor("red"), Qt.ForegroundRole)
    expected[Qt.DisplayRole] = "unknown"
    expected[Qt.ForegroundRole] = QColor("red")
    values = binding.defaultValues()
    assert values == expected
    assert all(isinstance(role, Qt.ItemDataRole) for role in values)


def test_a_python_condition_filters_the_rows_and_stays_with_the_library(app):
    from Velmora.OrvaneGrid import GridFilterCondition, GridFilterGroupCondition

    class AdultsOnly(GridFilterCondition):
        def __init__(self):
            super().__init__()
            self.asked = 0

        def isTrue(self, index):
            self.asked += 1
            return index.sibling(index.row(), 1).data() >= 18

        def clone(self):
            return AdultsOnly()

        def createPresentation(self):
            return "adults"

        def conditionCount(self):
            return 1

    model = people_model()
    grid, view = table_grid(model)
    view.addColumns()
    controller = view.modelController()
    assert controller.getGridRowCount() == 4

    condition = AdultsOnly()
    group = GridFilterGroupCondition()
    group.addCondition(condition)
    assert not shiboken6.ownedByPython(condition)
    filter_ = view.filter()
    filter_.setCondition(group)
    assert not shiboken6.ownedByPython(group)
    del group
    gc.collect()
    filter_.setActive(True)
    assert condition.asked >= 4
    names = [controller.getGridRow(i).modelIndex().data() for i in range(controller.getGridRowCount())]
    assert names == ["Ann", "Cid"]


def age_condition_class():
    """A condition of the program's own that writes and reads its threshold
    through the stream it is handed."""
    from Velmora.OrvaneGrid import GridFilterCondition

    class AtLeastAge(GridFilterCondition):
        def __init__(self, minimum=0):
            super().__init__()
            self.minimum = minimum

        def isTrue(self, index):
            return index.sibling(index.row(), 1).data() >= self.minimum

        def clone(self):
            return AtLeastAge(self.minimum)

        def createPresentation(self):
            return "age >= %d" % self.minimum

        def conditionCount(self):
            return 1

        def saveToXML(self, writer):
            writer.writeStartElement("Orvane:AtLeastAge")
            writer.writeAttribute("minimum", str(self.minimum))
            writer.writeEndElement()
            return not writer.hasError()

        def loadFromXML(self, reader):
            if reader.qualifiedName() != "Orvane:AtLeastAge" or not reader.hasAttribute("minimum"):
                return False
            self.minimum = int(reader.attributeValue("minimum"))
            return True

    return AtLeastAge


@pytest.mark.parametrize("route", ["layout", "filter"])
@pytest.mark.parametrize("encoding", ["xml", "fastinfoset"])
def test_a_python_condition_saves_and_loads_itself(app, tmp_path, route, encoding):
    from Velmora.OrvaneBase import IXmlStreamReader, IXmlStreamWriter
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter
    from Velmora.OrvaneGrid import GridFilter, GridFilterGroupCondition

    AtLeastAge = age_condition_class()
    handed = []

    class Watched(AtLeastAge):
        def saveToXML(self, writer):
            handed.append(type(writer))
            return super().saveToXML(writer)

        def loadFromXML(self, reader):
            handed.append(type(reader))
            return super().loadFromXML(reader)

        def clone(self):
            return Watched(self.minimum)

    GridFilter.addFactory("AtLeastAge", Watched())
    path = str(tmp_path / ("saved." + ("xml" if encoding == "xml" else "fi")))

    def names(view):
        controller = view.modelController()
        return [controller.getGridRow(i).modelIndex().data() for i in range(controller.getGridRowCount())]

    grid, view = table_grid(people_model())
    view.addColumns()
    root = GridFilterGroupCondition()
    root.addCondition(Watched(30))
    view.filter().setCondition(root)
    view.filter().setActive(True)
    assert names(view) == ["Ann", "Cid"]

    def through(stream_type, by_stream, by_file):
        # XML by the file's name; Fast Infoset through a stream on it, let
        # go of once the call is done.
        return by_file(path) if encoding == "xml" else by_stream(stream_type(path))

    layout = route == "layout"
    assert through(FastInfosetStreamWriter, grid.saveLayoutToXML if layout else view.filter().saveToXML,
                   grid.saveLayoutToFile if layout else view.filter().saveToFile)
    assert handed and all(issubclass(kind, IXmlStreamWriter) for kind in handed), handed

    handed.clear()
    other, other_view = table_grid(people_model())
    other_view.addColumns()
    loaded = through(FastInfosetStreamReader, other.loadLayoutFromXML if layout else other_view.filter().loadFromXML,
                     other.loadLayoutFromFile if layout else other_view.filter().loadFromFile)
    assert loaded
    assert handed and all(issubclass(kind, IXmlStreamReader) for kind in handed), handed

    condition = other_view.filter().condition().getCondition(0)
    assert isinstance(condition, Watched) and condition.minimum == 30
    other_view.filter().setActive(True)
    assert names(other_view) == ["Ann", "Cid"]


def test_clones_and_added_conditions_are_not_deleted_by_python(app):
    from Velmora.OrvaneGrid import GridFilterCondition, GridFilterGroupCondition, GridFilterValueCondition
    group = GridFilterGroupCondition()
    value = GridFilterValueCondition()
    value.setModelColumn(1)
    value.addValue(17)
    group.addCondition(value)
    del value
    gc.collect()
    kept = group.getCondition(0)
    assert shiboken6.isValid(kept)
    assert isinstance(kept, GridFilterValueCondition) and kept.containsValue(17)

    copy = group.clone()
    assert isinstance(copy, GridFilterGroupCondition)
    assert not shiboken6.ownedByPython(copy)
    assert copy.count() == 1
    assert group.addGroup(GridFilterCondition.GroupOperator.FilterOr).groupOperator() == GridFilterCondition.GroupOperator.FilterOr


def test_variant_to_pixmap(app):
    from Velmora.OrvaneGrid import orv_variant_to_pixmap
    assert orv_variant_to_pixmap(QByteArray()).isNull()
    image = QImage(7, 5, QImage.Format_ARGB32)
    image.fill(QColor("blue"))
    data = QByteArray()
    buffer = QBuffer(data)
    buffer.open(QIODevice.WriteOnly)
    assert image.save(buffer, "PNG")
    buffer.close()
    pixmap = orv_variant_to_pixmap(data)
    assert not pixmap.isNull() and pixmap.width() == 7 and pixmap.height() == 5
    assert orv_variant_to_pixmap(image).size() == image.size()
    # PySide wraps any other Python object in a variant: no image, no pixmap.
    assert orv_variant_to_pixmap(object()).isNull()
    with pytest.raises(TypeError, match="orv_variant_to_pixmap"):
        orv_variant_to_pixmap()


def test_python_editor_without_set_value_to_widget_raises_the_pure_virtual_error(app):
    from Velmora.OrvaneGrid import GridEditorBase

    class HalfEditor(GridEditorBase):
        def createEditModeContext(self):
            pass

        def destroyEditModeContext(self):
            pass

    editor = HalfEditor()
    with pytest.raises(NotImplementedError, match="setValueToWidget"):
        editor.setValueToWidget(5)


def test_row_removing_arguments_keep_the_rows_they_were_given(app):
    import Velmora.OrvaneGrid as grid_module
    from Velmora.OrvaneGrid import RowRemovingEventArgs
    model = people_model()
    grid, view = table_grid(model)
    args = RowRemovingEventArgs(view, [3, 1])
    opaque = grid_module.QIntList()
    opaque.append(2)
    from_opaque = RowRemovingEventArgs(view, opaque)
    del opaque
    # Memory the converted lists used is reused by fresh ones.
    noise = [list(range(n, n + 40)) for n in range(200)]
    gc.collect()
    assert args.count() == 2
    assert [args.index(i).data() for i in range(args.count())] == ["Dee", "Bob"]
    assert from_opaque.count() == 1 and from_opaque.index(0).data() == "Cid"
    assert len(noise) == 200


def test_save_option_is_the_flags_type_of_the_save_options(app):
    from Velmora.OrvaneGrid import GridBase
    assert GridBase.SaveOption is GridBase.SaveOptionFlag
    both = GridBase.SaveOptionFlag.SaveLayout | GridBase.SaveOptionFlag.SaveFilter
    assert isinstance(both, GridBase.SaveOption) and int(both) == 6
    grid, view = table_grid(people_model())
    data = QByteArray()
    device = QBuffer(data)
    device.open(QIODevice.WriteOnly)
    assert grid.saveLayoutToDevice(device, both)
    assert data.size() > 0


def test_show_column_on_screen_is_an_override_point_only(app):
    import re
    grid, view = table_grid(people_model())
    with pytest.raises(TypeError, match=re.escape("showColumnOnScreen(int oldColumnIndex, int columnIndex)")):
        view.showColumnOnScreen(0, 1)


def test_about_to_be_sorted_reaches_a_python_receiver(app):
    from Velmora.OrvaneBase import Orvane
    grid, view = table_grid(people_model())
    view.addColumns() if view.getColumnCount() == 0 else None
    controller = view.modelController()
    heard = []
    controller.aboutToBeSorted.connect(lambda cancel: heard.append(cancel))
    view.getColumn(1).setSortOrder(Orvane.SortOrder.SortAscending)
    # The flag arrives as its value: a Python receiver learns of the sorting.
    assert heard == [False]
    ages = [controller.getGridRow(i).modelIndex(1).data() for i in range(controller.getGridRowCount())]
    assert ages == sorted(ages)


def test_combo_box_items_role_is_a_number_of_the_module(app):
    import Velmora.OrvaneGrid as grid_module
    from Velmora.OrvaneGrid import GridComboBoxEditorRepository, GridEditor
    assert grid_module.GridComboBoxItemsRole == int(Qt.UserRole) + 100
    assert isinstance(grid_module.GridComboBoxItemsRole, Qt.ItemDataRole)
    model = QStandardItemModel(1, 1)
    model.setData(model.index(0, 0), "Red")
    grid, view = table_grid(model)
    column = view.getColumn(0)
    column.setEditorType(GridEditor.Type.ComboBox)
    repository = column.editorRepository()
    assert isinstance(repository, GridComboBoxEditorRepository)
    colours = ["Red", "Green", "Blue"]
    repository.setDefaultValue(colours, grid_module.GridComboBoxItemsRole)
    assert repository.defaultValue(grid_module.GridComboBoxItemsRole) == colours
    # A model's own list for a cell, under the same role.
    model.setData(model.index(0, 0), ["Red", "Amber"], grid_module.GridComboBoxItemsRole)
    assert model.index(0, 0).data(grid_module.GridComboBoxItemsRole) == ["Red", "Amber"]


def test_row_pasted_into_a_python_model_with_default_values_keeps_the_values(app):
    from PySide6.QtCore import QAbstractTableModel
    from Velmora.OrvaneGrid import GridViewOptions

    class Orders(QAbstractTableModel):
        """New rows hold defaults; setData takes the edit role only, as in Qt's examples."""

        def __init__(self):
            super().__init__()
            self.rows = [["Ann", "Oslo", 3, 2.5], ["Bob", "Lyon", 1, 4.0]]

        def rowCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else len(self.rows)

        def columnCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else 4

        def data(self, index, role=Qt.DisplayRole):
            if not index.isValid() or role not in (Qt.DisplayRole, Qt.EditRole):
                return None
            return self.rows[index.row()][index.column()]

        def setData(self, index, value, role=Qt.EditRole):
            if role != Qt.EditRole or not index.isValid():
                return False
            self.rows[index.row()][index.column()] = value
            self.dataChanged.emit(index, index)
            return True

        def headerData(self, section, orientation, role=Qt.DisplayRole):
            if orientation == Qt.Horizontal and role == Qt.DisplayRole:
                return ["name", "town", "qty", "price"][section]
            return None

        def flags(self, index):
            return super().flags(index) | Qt.ItemIsEditable

        def insertRows(self, row, count, parent=QModelIndex()):
            self.beginInsertRows(parent, row, row + count - 1)
            for _ in range(count):
                self.rows.insert(row, ["", "", 0, 0.0])
            self.endInsertRows()
            return True

        def removeRows(self, row, count, parent=QModelIndex()):
            self.beginRemoveRows(parent, row, row + count - 1)
            del self.rows[row:row + count]
            self.endRemoveRows()
            return True

    model = Orders()
    grid, view = table_grid(model)
    errors = []
    view.error.connect(lambda args: errors.append(args.description()))
    view.options().setSelectionPolicy(GridViewOptions.SelectionPolicy.RowSelection)
    assert view.setCellFocus(0, 0)
    view.copy()
    view.paste()
    assert model.rows == [["Ann", "Oslo", 3, 2.5], ["Ann", "Oslo", 3, 2.5], ["Bob", "Lyon", 1, 4.0]]
    assert errors == []


@pytest.fixture
def bug_database():
    """An in-memory SQLite database with a table of three bugs, on a
    connection of its own that is closed and removed after the test. Tests
    reach the connection as bug_database.db: the fixture lets go of it before
    the connection is removed."""
    import types
    from PySide6.QtSql import QSqlDatabase, QSqlQuery
    name = "bugs-%d" % id(object())
    db = QSqlDatabase.addDatabase("QSQLITE", name)
    db.setDatabaseName(":memory:")
    assert db.open(), db.lastError().text()
    query = QSqlQuery(db)
    assert query.exec("CREATE TABLE bugs (id INTEGER PRIMARY KEY, title TEXT, estimate INTEGER)")
    for title, estimate in (("Crash on start", 8), ("Typo in menu", 1), ("Slow search", 5)):
        query.prepare("INSERT INTO bugs (title, estimate) VALUES (?, ?)")
        query.addBindValue(title)
        query.addBindValue(estimate)
        assert query.exec(), query.lastError().text()
    query.finish()
    del query
    holder = types.SimpleNamespace(db=db)
    del db
    yield holder
    # The test's grid and model hold the connection too: they go first.
    from PySide6.QtCore import QCoreApplication, QEvent
    gc.collect()
    QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)
    gc.collect()
    holder.db.close()
    holder.db = None
    QSqlDatabase.removeDatabase(name)


def bugs_model(db):
    from PySide6.QtSql import QSqlTableModel
    model = QSqlTableModel(None, db)
    model.setTable("bugs")
    model.setEditStrategy(QSqlTableModel.EditStrategy.OnRowChange)
    assert model.select(), model.lastError().text()
    return model


def scalar(db, sql):
    from PySide6.QtSql import QSqlQuery
    query = QSqlQuery(db)
    assert query.exec(sql), query.lastError().text()
    assert query.next()
    value = query.value(0)
    query.finish()
    return value


def wait_until(condition, timeout_ms=5000):
    """Runs the event loop until condition() holds, at most timeout_ms."""
    from PySide6.QtCore import QDeadlineTimer
    from PySide6.QtTest import QTest
    deadline = QDeadlineTimer(timeout_ms)
    while not condition():
        if deadline.hasExpired():
            return False
        QTest.qWait(10)
    return True


def test_grid_over_a_sql_table_model_shows_and_sorts_the_table(app, bug_database):
    from Velmora.OrvaneBase import Orvane
    model = bugs_model(bug_database.db)
    grid, view = table_grid(model)
    assert view.getRowCount() == 3
    estimate = view.getColumnByModelColumn(model.fieldIndex("estimate"))
    estimate.setSortOrder(Orvane.SortOrder.SortDescending)
    controller = view.modelController()
    titles = [controller.getGridRow(i).modelIndex(model.fieldIndex("title")).data() for i in range(3)]
    assert titles == ["Crash on start", "Slow search", "Typo in menu"]
    # A record a statement adds beside the model shows after a select, in its sorted place.
    from PySide6.QtSql import QSqlQuery
    query = QSqlQuery(bug_database.db)
    assert query.exec("INSERT INTO bugs (title, estimate) VALUES ('Lost focus', 6)"), query.lastError().text()
    assert model.select()
    assert view.getRowCount() == 4
    assert controller.getGridRow(1).modelIndex(model.fieldIndex("title")).data() == "Lost focus"
    del grid


def test_title_typed_with_real_keys_reaches_the_database(app, bug_database):
    from PySide6.QtTest import QTest
    from PySide6.QtWidgets import QApplication, QLineEdit
    model = bugs_model(bug_database.db)
    grid, view = table_grid(model)
    grid.resize(500, 300)
    grid.show()
    grid.activateWindow()
    assert QTest.qWaitForWindowActive(grid)
    title = view.getColumnByModelColumn(model.fieldIndex("title")).index()
    assert view.setCellFocus(0, title)
    target = QApplication.focusWidget()
    assert target is not None and target.window() is grid
    QTest.keyClick(target, Qt.Key_Return)
    edit = QApplication.focusWidget()
    assert isinstance(edit, QLineEdit), edit
    edit.selectAll()
    QTest.keyClicks(edit, "Crash on save")
    QTest.keyClick(edit, Qt.Key_Return)
    QTest.keyClick(QApplication.focusWidget(), Qt.Key_Down)
    assert wait_until(lambda: scalar(bug_database.db, "SELECT title FROM bugs WHERE id = 1") == "Crash on save")
    assert view.focusedRowIndex() == 1
    grid.close()
    del grid


def _rows_without_insertion():
    """Two rows a paste cannot add to: the model inserts no rows."""
    from PySide6.QtCore import QAbstractTableModel

    class Fixed(QAbstractTableModel):
        def rowCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else 2

        def columnCount(self, parent=QModelIndex()):
            return 0 if parent.isValid() else 2

        def data(self, index, role=Qt.DisplayRole):
            if not index.isValid() or role not in (Qt.DisplayRole, Qt.EditRole):
                return None
            return ["Ann", "Bob"][index.row()] if index.column() == 0 else index.row()

        def setData(self, index, value, role=Qt.EditRole):
            return False

        def flags(self, index):
            return super().flags(index) | Qt.ItemIsEditable

    return Fixed()


@pytest.mark.parametrize("route", ["filter dialog", "filter editor", "failed paste"])
def test_python_threads_run_while_a_grid_dialog_is_up(app, route):
    import threading
    import time

    from PySide6.QtCore import QTimer
    from PySide6.QtWidgets import QApplication
    from Velmora.OrvaneGrid import GridViewOptions

    if route == "failed paste":
        model = _rows_without_insertion()
        grid, view = table_grid(model)
        view.options().setSelectionPolicy(GridViewOptions.SelectionPolicy.RowSelection)
        assert view.setCellFocus(0, 0)
        QApplication.clipboard().setText("Cid\t7\n")
        call = view.paste
    else:
        model = people_model()
        grid, view = table_grid(model)
        view.addColumns()
        call = (lambda: view.showFilterDialog(0)) if route == "filter dialog" else view.showFilterEditor
    grid.resize(400, 300)
    grid.show()

    steps = [0]
    stop = threading.Event()

    def feed():
        while not stop.is_set():
            steps[0] += 1
            time.sleep(0.005)

    closed = []

    def close_the_dialog():
        dialog = QApplication.activeModalWidget()
        if dialog is None:
            QTimer.singleShot(20, close_the_dialog)
            return
        closed.append(type(dialog).__name__)
        dialog.done(0)

    worker = threading.Thread(target=feed)
    worker.start()
    try:
        QTimer.singleShot(600, close_the_dialog)
        before = steps[0]
        call()
        during = steps[0] - before
    finally:
        stop.set()
        worker.join()
    assert closed, "no dialog ran"
    # About 120 steps of 5 ms fit in 0.6 s; a thread that waited for the
    # interpreter made one.
    assert during >= 30, (route, during)
