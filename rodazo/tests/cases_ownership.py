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
