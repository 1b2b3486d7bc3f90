"""Each library method that keeps, reparents or deletes an argument, or hands
out an object it made, given a temporary from Python: the object is then
rendered or read back. Run by test_ownership.py, each case in a child
interpreter (conftest.run_cases), since a wrong rule ends the interpreter."""
import gc

from PySide6.QtCore import QEvent, QSize, Qt
from PySide6.QtGui import QIcon, QIntValidator, QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication, QLabel, QLineEdit, QMenu, QMenuBar, QStatusBar, QWidget


def settle():
    """Lets go of every Python reference that is no longer named and runs
    what was deferred, as the end of a function in a program does."""
    for _ in range(3):
        gc.collect()
        QApplication.processEvents()
        # Objects given to deleteLater go as they would in the event loop.
        QApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def render(widget, size=(320, 240)):
    widget.resize(*size)
    widget.show()
    QApplication.processEvents()
    image = widget.grab().toImage()
    assert image.width() == size[0]
    return image


# --- Grid -------------------------------------------------------------------

def people_model():
    model = QStandardItemModel(0, 2)
    model.setHorizontalHeaderLabels(["Name", "Age"])
    for name, age in (("Ann", 31), ("Bob", 17), ("Cid", 45)):
        age_item = QStandardItem()
        age_item.setData(age, Qt.DisplayRole)
        model.appendRow([QStandardItem(name), age_item])
    return model


def table_grid():
    from Velmora.OrvaneGrid import Grid
    grid = Grid(viewType=Grid.GridViewType.TableView)
    model = people_model()
    grid.view().setModel(model)
    return grid


def case_column_editor_repository():
    from Velmora.OrvaneGrid import GridStringEditorRepository
    grid = table_grid()
    grid.view().getColumn(0).setEditorRepository(GridStringEditorRepository())
    settle()
    render(grid)
    repository = grid.view().getColumn(0).editorRepository()
    assert isinstance(repository, GridStringEditorRepository)
    # Replacing it deletes the first: the library's, not Python's.
    grid.view().getColumn(0).setEditorRepository(GridStringEditorRepository())
    settle()
    render(grid)


def case_repository_validator():
    from Velmora.OrvaneGrid import GridStringEditorRepository
    repository = GridStringEditorRepository()
    repository.setValidator(QIntValidator(1, 9))
    settle()
    assert repository.validator().top() == 9


def case_validator_set_through_a_column_list():
    grid = table_grid()
    grid.view().columns()[0].editorRepository().setValidator(QIntValidator(1, 7))
    settle()
    render(grid)
    assert grid.view().getColumn(0).editorRepository().validator().top() == 7


def case_column_editor_set_through_a_column_list():
    from Velmora.OrvaneGrid import GridColumnEditor

    class Editor(GridColumnEditor):
        def createEditorWidget(self, column):
            return QLineEdit("filter " + column.caption())

    grid = table_grid()
    grid.view().columns()[0].setColumnEditor(Editor())
    settle()
    render(grid)
    editor = grid.view().getColumn(0).columnEditor()
    assert type(editor).__name__ == "Editor"


def case_editor_made_by_a_python_repository():
    from Velmora.OrvaneGrid import GridStringEditor, GridStringEditorRepository
    made = []

    class Repository(GridStringEditorRepository):
        def createEditor(self):
            editor = GridStringEditor()
            made.append(type(editor).__name__)
            return editor

    grid = table_grid()
    grid.view().getColumn(0).setEditorRepository(Repository())
    settle()
    render(grid)
    render(grid, (300, 200))
    assert made, "the grid never asked the repository for an editor"


def case_python_editor_made_by_a_python_repository():
    from Velmora.OrvaneGrid import GridStringEditor, GridStringEditorRepository
    painted = []

    class Editor(GridStringEditor):
        def paintEvent(self, painter, option):
            painted.append(option.rect.width())
            super().paintEvent(painter, option)

    class Repository(GridStringEditorRepository):
        def createEditor(self):
            return Editor()

    grid = table_grid()
    grid.view().getColumn(0).setEditorRepository(Repository())
    settle()
    render(grid)
    settle()
    render(grid, (300, 200))
    assert painted, "the Python editor never painted"


# --- Navigation -------------------------------------------------------------

def case_view_with_the_frame_it_was_given():
    from Velmora.OrvaneNavigation import NavigationFrame, NavigationView

    def make():
        return NavigationView(None, NavigationFrame(None))

    view = make()
    settle()
    frame = view.frame()
    assert isinstance(frame, NavigationFrame)
    frame.navigateTo(QLabel("page"))
    settle()
    render(view)


def case_bar_add_widget():
    from Velmora.OrvaneNavigation import NavigationBar
    bar = NavigationBar()
    action = bar.addWidget(QLineEdit("typed"), QIcon())
    settle()
    render(bar, (400, 48))
    assert bar.buttonByAction(action).widget().text() == "typed"


def case_bar_add_main_menu_button():
    from Velmora.OrvaneNavigation import NavigationBar, NavigationMainMenu
    bar = NavigationBar()
    action = bar.addMainMenuButton(NavigationMainMenu(bar))
    settle()
    render(bar, (400, 48))
    assert isinstance(bar.buttonByAction(action).menu(), NavigationMainMenu)


def case_bar_add_help_button():
    from Velmora.OrvaneNavigation import NavigationBar, NavigationSidePane
    bar = NavigationBar()
    action = bar.addHelpButton(NavigationSidePane(bar))
    settle()
    render(bar, (400, 48))
    assert isinstance(bar.buttonByAction(action).menu(), NavigationSidePane)


def case_bar_add_action_with_a_menu():
    from Velmora.OrvaneNavigation import NavigationBar
    bar = NavigationBar()
    action = bar.addAction(QIcon(), "Mail", QLabel("mail menu"))
    settle()
    assert bar.buttonByAction(action).menu().text() == "mail menu"


def case_view_add_widget_item():
    from Velmora.OrvaneBase import SegoeMDL2Font
    from Velmora.OrvaneNavigation import NavigationView
    view = NavigationView(None)
    by_symbol = view.addWidgetItem(SegoeMDL2Font.IconSymbol.Search, QLineEdit("symbol"))
    by_icon = view.addWidgetItem(QIcon(), QLineEdit("icon"))
    settle()
    render(view)
    assert by_symbol.widget().text() == "symbol" and by_icon.widget().text() == "icon"


def case_view_items_made_with_a_page_or_widget():
    from Velmora.OrvaneBase import SegoeMDL2Font
    from Velmora.OrvaneNavigation import NavigationView, NavigationViewPageItem, NavigationViewWidgetItem
    view = NavigationView(None)
    page_item = NavigationViewPageItem(view, SegoeMDL2Font.IconSymbol.Home, "Home", QLabel("home page"))
    widget_item = NavigationViewWidgetItem(view, QIcon(), QLineEdit("in the item"))
    settle()
    assert page_item.page().text() == "home page"
    assert widget_item.widget().text() == "in the item"
    del page_item, widget_item
    settle()


def case_widget_button_gives_its_widget_back():
    import shiboken6
    from Velmora.OrvaneNavigation import NavigationWidgetButton
    button = NavigationWidgetButton()
    button.setWidget(QLineEdit("taken"))
    settle()
    widget = button.takeWidget()
    assert widget.text() == "taken" and widget.parent() is None
    assert shiboken6.ownedByPython(widget)
    del button
    settle()
    assert widget.text() == "taken"


def case_main_window_central_widget():
    from Velmora.OrvaneNavigation import NavigationMainWindow
    window = NavigationMainWindow()
    window.setCentralWidget(QLabel("central"))
    settle()
    render(window)
    assert window.centralWidget().text() == "central"


def case_main_window_menu_widget_status_bar_and_bar():
    from Velmora.OrvaneNavigation import NavigationBar, NavigationMainWindow
    window = NavigationMainWindow()
    window.setMenuWidget(QLabel("menu"))
    window.setStatusBar(QStatusBar(objectName="given status bar"))
    window.setNavigationBar(NavigationBar(objectName="given bar"))
    settle()
    render(window)
    assert window.menuWidget().text() == "menu"
    # The window's own, not new ones made in their place.
    assert window.statusBar().objectName() == "given status bar"
    assert window.navigationBar().objectName() == "given bar"
    window.setMenuBar(QMenuBar())
    settle()
    render(window)
    assert isinstance(window.menuWidget(), QMenuBar)


def case_qt_main_window_navigation_bar():
    from Velmora.OrvaneNavigation import NavigationBar, NavigationMainWindowQt
    window = NavigationMainWindowQt()
    window.setNavigationBar(NavigationBar(objectName="given bar"))
    settle()
    render(window)
    assert window.navigationBar().objectName() == "given bar"


# --- Docking ----------------------------------------------------------------

def case_toolbar_add_and_insert_widget():
    from Velmora.OrvaneDocking import DockToolBar
    bar = DockToolBar("Tools")
    first = bar.addWidget(QLineEdit("added"))
    bar.insertWidget(first, QLineEdit("inserted"))
    settle()
    render(bar, (300, 40))
    assert bar.widgetForAction(first).text() == "added"
    texts = [bar.widgetForAction(action).text() for action in bar.actions() if bar.widgetForAction(action)]
    assert texts == ["inserted", "added"]


def case_dock_main_window_bars_and_title_widget():
    from Velmora.OrvaneDocking import DockMainWindow
    window = DockMainWindow()
    window.setMenuBar(QMenuBar())
    window.setStatusBar(QStatusBar())
    window.setTitleBarWidget(QLabel("title"))
    settle()
    render(window)
    window.menuBar().addMenu("File")
    window.statusBar().showMessage("ready")
    assert window.titleBarWidget().text() == "title"


def case_dock_window_of_a_floated_panel():
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneDocking import DockMainWindow, DockWidgetPanel
    from PySide6.QtCore import QRect
    window = DockMainWindow()
    render(window)

    def floated(owner):
        # A panel floated straight away, never docked.
        panel = DockWidgetPanel("Floating", window.dockPanelManager())
        panel.setWidget(QLabel("floating content"))
        return owner.addDockWindow(panel, QRect(10, 10, 200, 150))

    through_window = floated(window)
    through_manager = floated(window.dockPanelManager())
    settle()
    render(window)
    captions = [panel.caption() for panel in window.dockPanelManager().widgetPanelList()]
    assert captions.count("Floating") == 2
    assert through_window.isVisible() or through_window.isHidden()
    assert through_manager is not None


def case_delegate_of_a_repository():
    from PySide6.QtWidgets import QStyledItemDelegate
    from Velmora.OrvaneGrid import GridDelegateAdapterEditorRepository
    grid = table_grid()
    repository = GridDelegateAdapterEditorRepository()
    repository.setDelegate(QStyledItemDelegate())
    grid.view().getColumn(0).setEditorRepository(repository)
    del repository
    settle()
    render(grid)
    assert isinstance(grid.view().getColumn(0).editorRepository().getDelegate(), QStyledItemDelegate)


def case_event_arguments_keep_what_they_were_made_with():
    from PySide6.QtCore import QMimeData, QStringListModel
    from PySide6.QtWidgets import QLabel
    from Velmora.OrvaneGrid import (ColumnFilterMenuArgs, DragArgs, DragDropArgs, EditorValueToTextEventArgs,
                                    GridStringEditorRepository, PreviewRowArgs)

    def mime(text):
        data = QMimeData()
        data.setText(text)
        return data

    grid = table_grid()
    view = grid.view()
    column = view.getColumn(0)
    menu = ColumnFilterMenuArgs(view, column, QStringListModel(["a", "b"]))
    drag = DragArgs(mime("dragged"))
    drop = DragDropArgs(mime("dropped"), 0, 0, grid.view().model().index(0, 0).parent())
    replaced = DragArgs(None)
    replaced.setMimeData(mime("replaced"))
    text = EditorValueToTextEventArgs(GridStringEditorRepository(), 5)
    preview = PreviewRowArgs(view.modelController().getGridRow(0), QLabel("preview"))
    settle()
    assert menu.model().rowCount() == 2
    assert drag.mimeData().text() == "dragged" and drop.mimeData().text() == "dropped"
    assert replaced.mimeData().text() == "replaced"
    assert isinstance(text.repository(), GridStringEditorRepository)
    assert preview.widget().text() == "preview"


def case_series_model():
    from PySide6.QtCore import QStringListModel
    from Velmora.OrvaneChart import Chart, ChartBarSeries2D, ChartPieSeries2D
    chart = Chart()
    bars = ChartBarSeries2D()
    bars.setModel(QStringListModel(["3", "5", "4"]))
    chart.appendSeries(bars)
    pie = ChartPieSeries2D()
    pie.setModel(QStringListModel(["1", "2"]))
    settle()
    render(chart)
    assert bars.model().rowCount() == 3 and pie.model().rowCount() == 2


def case_editing_with_widgets_a_python_editor_makes():
    from PySide6.QtWidgets import QDateTimeEdit
    from Velmora.OrvaneGrid import GridDateTimeEditor, GridDateTimeEditorRepository, GridStringEditor, \
        GridStringEditorRepository
    made = []

    class DateEditor(GridDateTimeEditor):
        def createDateTimeWidget(self):
            widget = QDateTimeEdit()
            made.append(type(widget).__name__)
            return widget

    class DateRepository(GridDateTimeEditorRepository):
        def createEditor(self):
            return DateEditor()

    class TextRepository(GridStringEditorRepository):
        def createEditor(self):
            return GridStringEditor()

    grid = table_grid()
    view = grid.view()
    view.getColumn(0).setEditorRepository(TextRepository())
    view.getColumn(1).setEditorRepository(DateRepository())
    render(grid)
    for column in (0, 1):
        assert view.setCellFocus(1, column)
        assert view.showEditor(), "no editor for column %d" % column
        settle()
        assert view.isEditing()
        render(grid)
        view.cancelEditing()
        settle()
    assert made == ["QDateTimeEdit"]
    render(grid)


# --- Pages a frame lets go, models set through short-lived objects ----------

def click(widget):
    """A left click in the middle of the widget, as the user gives it."""
    from PySide6.QtCore import QPointF
    from PySide6.QtGui import QMouseEvent
    centre = QPointF(widget.rect().center())
    for kind in (QEvent.MouseButtonPress, QEvent.MouseButtonRelease):
        event = QMouseEvent(kind, centre, widget.mapToGlobal(centre), Qt.LeftButton,
                            Qt.LeftButton if kind == QEvent.MouseButtonPress else Qt.NoButton, Qt.NoModifier)
        QApplication.sendEvent(widget, event)


class Gone:
    """Records that a QObject went, without keeping it."""

    def __init__(self, obj):
        self.gone = False
        obj.destroyed.connect(self.mark)

    def mark(self, *_):
        self.gone = True


def case_pages_the_frame_drops_are_freed_unless_held():
    from Velmora.OrvaneNavigation import NavigationFrame
    frame = NavigationFrame()
    frame.resize(300, 200)
    frame.setHistorySize(3)
    kept = QLabel("kept")
    kept_gone = Gone(kept)
    frame.navigateTo(kept, "kept")
    seen = []
    gone = []
    for i in range(12):
        page = QLabel("page %d" % i)
        gone.append(Gone(page))
        frame.navigateTo(page, "page %d" % i)
        # Reading the page back keeps no dropped page alive.
        seen.append(frame.page().text())
        del page
        settle()
    assert seen == ["page %d" % i for i in range(12)]
    assert [g.gone for g in gone] == [True] * 9 + [False] * 3
    assert not kept_gone.gone and kept.text() == "kept"
    assert kept.parent() is None and not kept.isVisible()
    frame.navigateTo(kept, "kept again")
    assert frame.page() is kept
    # A page removed is the program's: freed once it lets it go.
    removed = frame.history()[-2].page()
    removed_gone = Gone(removed)
    frame.removePage(removed)
    del removed
    settle()
    assert removed_gone.gone
    # Cleared, and the frame deleted: every page the program does not hold goes.
    frame.clear()
    settle()
    assert all(g.gone for g in gone)
    assert not kept_gone.gone
    last = QLabel("last")
    last_gone = Gone(last)
    frame.navigateTo(last, "last")
    del last, frame
    settle()
    assert last_gone.gone and not kept_gone.gone
    assert kept.text() == "kept"


def case_pages_held_by_items_or_other_entries_stay():
    from Velmora.OrvaneNavigation import NavigationEdgeView, NavigationFrame, NavigationView, NavigationViewPageItem
    for kind in (NavigationView, NavigationEdgeView):
        view = kind()
        view.resize(700, 500)
        gone = []
        for i in range(7):
            item = view.addPageItem(QIcon(), "page %d" % i, QLabel("page %d" % i))
            gone.append(Gone(item.page()))
        del item
        view.show()
        settle()
        items = view.findChildren(NavigationViewPageItem)
        assert len(items) == 7
        items.sort(key=lambda item: item.page().text())
        for item in items + items[:1]:
            click(item)
            settle()
            assert view.frame().page() is item.page(), kind.__name__
            assert item.page().isVisible()
        assert not any(g.gone for g in gone), kind.__name__
        del items, view
        settle()
        assert all(g.gone for g in gone), kind.__name__
    # A page in another entry of the history stays when one of its entries goes.
    frame = NavigationFrame()
    frame.setHistorySize(3)
    shared = QLabel("shared")
    shared_gone = Gone(shared)
    frame.navigateTo(shared, "shared")
    frame.navigateTo(QLabel("other"), "other")
    frame.navigateTo(shared, "shared")
    del shared
    frame.navigateTo(QLabel("third"), "third")
    settle()
    assert not shared_gone.gone
    frame.back()
    assert frame.page().text() == "shared"


def relation_grid():
    grid = table_grid()
    grid.resize(400, 300)
    grid.show()
    settle()
    return grid


class Lookup(QStandardItemModel):
    def __init__(self):
        super().__init__(0, 1)
        for text in ("Ann", "Bob", "Cid"):
            self.appendRow(QStandardItem(text))


def case_relation_model_set_through_a_column_binding():
    grid = relation_grid()

    def attach(view):
        binding = view.getColumn(0).dataBinding()
        binding.setRelationModel(Lookup())

    attach(grid.view())
    settle()
    render(grid)
    lookup = grid.view().getColumn(0).dataBinding().relationModel()
    assert isinstance(lookup, Lookup) and lookup.rowCount() == 3
    # A later model replaces it, and the first one is let go.
    first = Gone(lookup)
    del lookup
    attach(grid.view())
    settle()
    render(grid)
    assert first.gone


def case_relation_model_answered_on_request():
    grid = relation_grid()
    view = grid.view()
    answered = []

    def connect_relation(args):
        args.setModel(Lookup())
        answered.append(args.dataBinding().column())

    view.relationConnecting.connect(connect_relation)
    binding = view.modelController().getDataBinding(0)
    lookup = binding.relationModel()
    del binding
    settle()
    assert answered == [0]
    assert isinstance(lookup, Lookup) and lookup.rowCount() == 3
    del lookup
    settle()
    render(grid)
    assert isinstance(view.modelController().getDataBinding(0).relationModel(), Lookup)


def case_models_set_through_short_lived_objects():
    from PySide6.QtCore import QStringListModel
    from Velmora.OrvaneChart import Chart, ChartBarSeries2D
    from Velmora.OrvaneGrid import Grid
    chart = Chart()
    series = ChartBarSeries2D()
    chart.appendSeries(series)

    def feed(series):
        series.modelController().setModel(QStringListModel(["3", "5", "4"]))

    feed(series)
    settle()
    render(chart)
    assert series.model() is not None and series.model().rowCount() == 3
    # The grid's controller, read afresh.
    grid = Grid(viewType=Grid.GridViewType.TableView)

    def show(grid):
        grid.view().modelController().setModel(people_model())

    show(grid)
    settle()
    render(grid)
    assert grid.view().model().rowCount() == 3


def case_theme_manager_after_the_last_grid():
    import pytest
    from PySide6.QtGui import QColor
    from Velmora.OrvaneGrid import Grid, GridBase
    manager = GridBase.themeManager()
    grid = Grid(viewType=Grid.GridViewType.TableView)
    render(grid)
    manager = GridBase.themeManager()
    manager.setShadeColor(QColor("#336699"))
    assert manager.shadeColor() == QColor("#336699")
    second = Grid(viewType=Grid.GridViewType.TableView)
    render(second)
    assert manager.shadeColor() == QColor("#336699")
    del grid, second
    settle()
    # The manager went with the last grid: using it raises.
    with pytest.raises(RuntimeError):
        manager.shadeColor()
    with pytest.raises(RuntimeError):
        manager.setShadeColor(QColor("red"))
    fresh = GridBase.themeManager()
    assert not fresh.hasShadeColor()
    grid = Grid(viewType=Grid.GridViewType.TableView)
    render(grid)
    assert GridBase.themeManager() is fresh
    fresh.setShadeColor(QColor("#336699"))
    assert GridBase.themeManager().shadeColor() == QColor("#336699")
