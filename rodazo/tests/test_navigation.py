import enum
import gc
import weakref

import pytest
import shiboken6
from PySide6.QtGui import QAction, QColor, QIcon
from PySide6.QtWidgets import QLabel, QWidget

from conftest import run_python


def test_enumerations_and_no_version_function(app):
    import Velmora.OrvaneNavigation as navigation
    from Velmora.OrvaneNavigation import NavigationBar, WindowsColor
    assert issubclass(NavigationBar.OverflowMode, enum.IntEnum)
    assert NavigationBar.OverflowMode.Menu == 1
    assert NavigationBar.NavigationIcon.Help == 8
    assert WindowsColor.GlobalColor.Phone_Taupe == 65
    assert len(WindowsColor.GlobalColor) == 66
    assert not hasattr(navigation, "getNavigationUIVersion")
    assert hasattr(navigation, "QIntList")


def test_windows_color_is_a_qcolor(app):
    from Velmora.OrvaneNavigation import WindowsColor
    color = WindowsColor(WindowsColor.Phone_Taupe)
    assert isinstance(color, QColor)
    assert color.isValid()
    label = QLabel()
    palette = label.palette()
    palette.setColor(palette.ColorRole.Window, color)
    assert palette.color(palette.ColorRole.Window) == color


def test_abstract_menu_and_a_python_subclass(app):
    from Velmora.OrvaneNavigation import NavigationBar, NavigationMenu, NavigationMenuItem
    bar = NavigationBar()
    with pytest.raises(NotImplementedError, match="abstract"):
        NavigationMenu(bar)
    with pytest.raises(NotImplementedError, match="abstract"):
        NavigationMenuItem(None, QIcon(), "text", QColor())

    class Menu(NavigationMenu):
        def createItem(self, icon, text):
            return None

    menu = Menu(bar)
    assert isinstance(menu, NavigationMenu)


def test_item_made_by_a_python_factory_lives_while_the_menu_uses_it(app):
    from Velmora.OrvaneNavigation import NavigationBar, NavigationMainMenu, NavigationMainMenuItem

    made = []

    class Menu(NavigationMainMenu):
        def createItem(self, icon, text):
            item = NavigationMainMenuItem(self, icon, text, QColor("red"))
            made.append(weakref.ref(item))
            return item

    bar = NavigationBar()
    menu = Menu(bar)
    action = QAction("Open", menu)
    menu.addAction(action)
    gc.collect()
    assert len(made) == 1
    item = menu.itemByAction(action)
    assert item is not None and shiboken6.isValid(item)
    assert item.text() == "Open"
    # Removing the action lets the library delete its item.
    menu.removeAction(action)
    assert menu.itemByAction(action) is None
    assert not shiboken6.isValid(item)


def test_main_menu_add_item_defaults_to_the_default_colour(app):
    from Velmora.OrvaneNavigation import NavigationBar, NavigationMainMenu, WindowsColor
    bar = NavigationBar()
    menu = NavigationMainMenu(bar)
    item = menu.addItem(QIcon(), "Home")
    assert item.text() == "Home"
    assert item.menu() is None
    # The default colour stands for the palette's background.
    assert item.color() == item.palette().color(item.backgroundRole())
    other = menu.addItem(QIcon(), "Mail", WindowsColor(WindowsColor.Phone_Cobalt))
    assert other.color() == WindowsColor(WindowsColor.Phone_Cobalt)
    probe = weakref.ref(item)
    del item
    gc.collect()
    assert probe() is not None


def test_button_added_lives_with_the_bar_and_is_given_back_on_removal(app):
    from Velmora.OrvaneNavigation import NavigationBar, NavigationToolButton
    bar = NavigationBar()
    button = NavigationToolButton()
    probe = weakref.ref(button)
    bar.addButton(button)
    del button
    gc.collect()
    assert probe() is not None and shiboken6.isValid(probe())
    button = probe()
    bar.removeButton(button)
    assert shiboken6.ownedByPython(button)
    del button
    gc.collect()
    assert probe() is None


def test_page_given_to_navigate_to_survives(app):
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneNavigation import NavigationFrame
    frame = NavigationFrame(None)
    page = QLabel("first page")
    frame.navigateTo(page, Orvane.TransitionMode.NoTransition)
    probe = page
    del page
    gc.collect()
    assert shiboken6.isValid(probe)
    assert frame.page() is probe
    assert not shiboken6.ownedByPython(probe)


def test_wrong_arguments_name_the_member(app):
    from Velmora.OrvaneNavigation import NavigationBar, NavigationFrame
    with pytest.raises(TypeError, match="navigateTo"):
        NavigationFrame(None).navigateTo(42)
    with pytest.raises(TypeError, match="removeButton"):
        NavigationBar().removeButton("button")


def test_view_page_item_keeps_its_page(app):
    from Velmora.OrvaneBase import SegoeMDL2Font
    from Velmora.OrvaneNavigation import NavigationView
    view = NavigationView(None)
    page = QLabel("settings")
    item = view.addPageItem(SegoeMDL2Font.IconSymbol.Settings, "Settings", page)
    probe = weakref.ref(page)
    del page, item
    gc.collect()
    assert probe() is not None
    assert view.findItemByPage(probe()).text() == "Settings"


def test_python_subclass_paints_through_the_base_material_widget(app):
    from Velmora.OrvaneNavigation import NavigationMaterialWidget
    painted = []

    class Widget(NavigationMaterialWidget):
        def paintEvent(self, event):
            painted.append(event.rect().width())
            super().paintEvent(event)

    widget = Widget(None)
    widget.resize(40, 30)
    widget.grab()
    assert painted and painted[0] == 40


def test_import_fails_without_the_base_module():
    code = """
import sys
class Hide:
    def find_spec(self, name, path=None, target=None):
        if name == "Velmora.OrvaneBase":
            raise ImportError("hidden")
        return None
sys.meta_path.insert(0, Hide())
try:
    import Velmora.OrvaneNavigation
except ImportError as error:
    print("refused")
    sys.exit(0)
sys.exit(1)
"""
    status, output = run_python(code)
    assert status == 0, output
    assert "refused" in output


@pytest.mark.parametrize("owner", ["NavigationBar", "NavigationView", "NavigationBackstageMenu"])
def test_add_action_connects_a_python_callable(app, owner):
    import Velmora.OrvaneNavigation as navigation
    from PySide6.QtGui import QKeySequence
    if owner == "NavigationBackstageMenu":
        widget = navigation.NavigationBackstageMenu(navigation.NavigationBar())
    elif owner == "NavigationView":
        widget = navigation.NavigationView(None)
    else:
        widget = navigation.NavigationBar()
    heard = []
    actions = [
        widget.addAction("Open", lambda: heard.append("open")),
        widget.addAction(QIcon(), "Save", lambda: heard.append("save")),
        widget.addAction("Print", QKeySequence("Ctrl+P"), lambda: heard.append("print")),
        widget.addAction(QIcon(), "Close", QKeySequence("Ctrl+W"), lambda: heard.append("close")),
    ]
    assert [action.text() for action in actions] == ["Open", "Save", "Print", "Close"]
    assert actions[2].shortcut() == QKeySequence("Ctrl+P")
    for action in actions:
        assert action in widget.actions()
        action.trigger()
    assert heard == ["open", "save", "print", "close"]
    # The actions are the widget's.
    probe = weakref.ref(actions[0])
    del actions
    gc.collect()
    assert probe() is not None and probe().text() == "Open"


def test_wrong_arguments_to_add_item_warn_of_nothing():
    # The colour parameter's default reads in the error's signature list. In
    # a fresh interpreter: the runtime warns once per signature.
    code = """
import warnings
from PySide6.QtWidgets import QApplication
app = QApplication([])
from Velmora.OrvaneNavigation import NavigationBackstageMenu, NavigationBar, NavigationMainMenu
bar = NavigationBar()
with warnings.catch_warnings(record=True) as caught:
    warnings.simplefilter("always")
    for call in (NavigationBackstageMenu(bar).addItem, NavigationMainMenu(bar).addItem):
        try:
            call(42)
        except TypeError as error:
            assert "addItem" in str(error) and "WindowsColor" in str(error), error
        else:
            raise AssertionError("no error")
print("warned:", [str(w.message) for w in caught])
"""
    status, output = run_python(code)
    assert status == 0 and "warned: []" in output, output


def test_navigation_is_refused_by_a_python_frame(app):
    # aboutToBeNavigated reaches a Python receiver with the flag's value; a
    # Python program refuses a navigation in its frame's navigateInternal.
    from Velmora.OrvaneBase import Orvane
    from Velmora.OrvaneNavigation import NavigationFrame, NavigationView

    class Frame(NavigationFrame):
        def navigateInternal(self, page, title, icon, transition):
            if page.objectName() == "refused":
                return False
            return super().navigateInternal(page, title, icon, transition)

    frame = Frame(None)
    heard = []
    frame.aboutToBeNavigated.connect(lambda page, cancel: heard.append((page.objectName(), cancel)))
    accepted = QLabel("accepted")
    accepted.setObjectName("accepted")
    refused = QLabel("refused")
    refused.setObjectName("refused")
    frame.navigateTo(accepted, Orvane.TransitionMode.NoTransition)
    frame.navigateTo(refused, Orvane.TransitionMode.NoTransition)
    assert frame.page() is accepted
    assert ("accepted", False) in heard
    # The frame given to a view refuses for the view too.
    view = NavigationView(None, Frame(None))
    view.frame().navigateTo(refused, Orvane.TransitionMode.NoTransition)
    assert view.frame().page() is not refused
