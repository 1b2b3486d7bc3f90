import enum

import pytest


def test_orvane_enumerations_of_every_library_are_reached_from_the_base_module():
    from Velmora.OrvaneBase import Orvane
    assert issubclass(Orvane.ExpandingMode, enum.IntEnum)
    assert Orvane.ExpandingMode.ExpandingCollapsed == 3
    assert Orvane.TransitionMode.DrillIn == 1
    assert Orvane.LayoutArea.BottomArea == 4
    assert Orvane.DockBarArea.FloatingDockBarArea == 5
    assert Orvane.ContextColor.ContextColorOrange == 7
    assert issubclass(Orvane.DockPanelArea, enum.IntFlag)
    both = Orvane.DockPanelArea.LeftDockPanelArea | Orvane.DockPanelArea.InsideDockPanelArea
    assert int(both) == 17


def test_the_namespace_cannot_be_instantiated():
    from Velmora.OrvaneBase import Orvane
    with pytest.raises(TypeError):
        Orvane()


def test_icon_symbols_and_nested_enumerations(app):
    from Velmora.OrvaneBase import MaterialWidget, SegoeMDL2Font, WindowTitleBar
    assert issubclass(SegoeMDL2Font.IconSymbol, enum.IntEnum)
    assert SegoeMDL2Font.IconSymbol.ChromeRestore == 210
    assert SegoeMDL2Font.IconSymbol.NullSymbol == 0
    assert MaterialWidget.BlendType.BackgroundBlend == 2
    assert issubclass(WindowTitleBar.SystemButton, enum.IntFlag)
    assert WindowTitleBar.DragResult.DragNotStarted == -1


def test_icon_font_paints_a_symbol(app):
    from PySide6.QtCore import QSize, Qt
    from Velmora.OrvaneBase import SegoeMDL2Font
    pixmap = SegoeMDL2Font.pixmap(SegoeMDL2Font.IconSymbol.ChromeRestore, QSize(24, 24), Qt.black)
    assert not pixmap.isNull()
    image = pixmap.toImage()
    assert any(image.pixelColor(x, y).alpha() > 0 for x in range(24) for y in range(24))
    assert SegoeMDL2Font.pixmap(SegoeMDL2Font.IconSymbol.NullSymbol, QSize(24, 24), Qt.black).isNull()


def test_window_title_bar_is_found_only_after_it_was_made(app):
    import gc
    import shiboken6
    from PySide6.QtWidgets import QWidget
    from Velmora.OrvaneBase import WindowTitleBar
    window = QWidget()
    assert WindowTitleBar.find(window) is None
    bar = WindowTitleBar.get(window)
    assert WindowTitleBar.find(window) is bar
    del bar
    gc.collect()
    # The window keeps its title bar.
    assert shiboken6.isValid(WindowTitleBar.find(window))


def test_base_classes_are_usable_from_python(app):
    from PySide6.QtCore import QPointF
    from PySide6.QtWidgets import QAbstractScrollArea, QProxyStyle, QWidget
    from Velmora.OrvaneBase import AbstractScrollArea, BaseEventArgs, CommonStyle, MaterialWidget
    area = AbstractScrollArea()
    assert isinstance(area, QAbstractScrollArea)
    assert area.mapToViewport(QPointF(3, 4)) == QPointF(3, 4)
    args = BaseEventArgs()
    assert not args.isHandled()
    args.setHandled(True)
    assert args.isHandled()
    assert isinstance(CommonStyle(), QProxyStyle)
    assert isinstance(MaterialWidget(), QWidget)


def test_enumeration_properties_take_enumeration_members(app):
    from Velmora.OrvaneBase import MaterialWidget, Orvane
    from Velmora.OrvaneDocking import DockMainWindow, DockWidgetPanel
    from Velmora.OrvaneNavigation import NavigationBar
    widget = MaterialWidget(blend=MaterialWidget.BlendType.BackgroundBlend)
    assert widget.blendType() == MaterialWidget.BlendType.BackgroundBlend
    assert widget.setProperty("blend", MaterialWidget.BlendType.InAppBlend)
    assert widget.blendType() == MaterialWidget.BlendType.InAppBlend
    bar = NavigationBar()
    assert bar.setProperty("overflowMode", NavigationBar.OverflowMode.Menu)
    assert bar.overflowMode() == NavigationBar.OverflowMode.Menu
    window = DockMainWindow()
    toolbar = window.addToolBar("Tools", Orvane.DockBarArea.TopDockBarArea)
    assert toolbar.setProperty("dockBarArea", Orvane.DockBarArea.LeftDockBarArea)
    assert toolbar.dockBarArea() == Orvane.DockBarArea.LeftDockBarArea
    panel = DockWidgetPanel(window.dockPanelManager())
    assert panel.setProperty("features", DockWidgetPanel.DockPanelClosable | DockWidgetPanel.DockPanelFloatable)
    assert int(panel.features()) == 5
    assert panel.setProperty("allowedAreas", Orvane.DockPanelArea.LeftDockPanelArea)
    assert panel.allowedAreas() == Orvane.DockPanelArea.LeftDockPanelArea
