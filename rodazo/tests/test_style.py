import enum

import pytest
from PySide6.QtCore import QRect
from PySide6.QtGui import QColor, QImage, QPainter
from PySide6.QtWidgets import QLineEdit, QProxyStyle, QPushButton, QStyle, QStyleOptionButton


def test_enumerations_and_no_module_function(app):
    import Velmora.OrvaneStyle as styles
    from Velmora.OrvaneStyle import (FluentColorizedStyle, Microsoft365Style, Office2016Style, OfficeStyle,
                                     VisualStudio2019Style)
    assert issubclass(Office2016Style.Theme, enum.IntEnum)
    assert Office2016Style.Theme.Colorful == 0
    assert VisualStudio2019Style.Theme.Blue == 0
    assert FluentColorizedStyle.Theme.Custom == 5
    assert len(Microsoft365Style.Theme) == 2
    assert OfficeStyle.AccentColor.AccentColorTeal == 9
    assert not hasattr(styles, "getStyleVersion")
    assert hasattr(styles, "QIntList")


def test_only_the_concrete_styles_are_constructible(app):
    from Velmora.OrvaneBase import CommonStyle
    from Velmora.OrvaneStyle import DCStyle, Office2013Style, OfficeStyle, WindowsUIStyle
    for cls in (OfficeStyle, DCStyle):
        with pytest.raises(TypeError, match="cannot create"):
            cls()
    for cls in (Office2013Style, WindowsUIStyle):
        style = cls()
        assert isinstance(style, CommonStyle) and isinstance(style, QProxyStyle)


STYLES = ["Office2013Style", "Office2016Style", "AdobePhotoshopStyle", "VisualStudio2019Style",
          "WindowsUIStyle", "Microsoft365Style", "FluentColorizedStyle"]


@pytest.mark.parametrize("name", STYLES)
def test_constructor_refuses_positional_arguments(app, name):
    import Velmora.OrvaneStyle as styles
    cls = getattr(styles, name)
    for arguments in (("Black",), (object(),), (0, 1)):
        with pytest.raises(TypeError, match="wrong argument types"):
            cls(*arguments)
    assert isinstance(cls(), cls)


def test_set_theme_selects_the_theme(app):
    from Velmora.OrvaneStyle import Office2016Style
    style = Office2016Style()
    assert style.theme() == Office2016Style.Theme.Colorful
    style.setTheme(Office2016Style.Theme.Black)
    assert style.theme() == Office2016Style.Theme.Black


@pytest.mark.parametrize("style_name", ["Office2013Style", "Office2016Style", "AdobePhotoshopStyle",
                                        "VisualStudio2019Style", "WindowsUIStyle", "Microsoft365Style",
                                        "FluentColorizedStyle"])
def test_theme_keyword_and_property_select_the_theme(app, style_name):
    import Velmora.OrvaneStyle as style_module
    cls = getattr(style_module, style_name)
    default, other = cls().theme(), None
    for member in cls.Theme:
        if member != default:
            other = member
            break
    assert other is not None
    assert cls(theme=other).theme() == other
    style = cls()
    assert style.setProperty("theme", other)
    assert style.theme() == other
    assert style.property("theme") == other


def test_theme_property_refuses_a_theme_of_another_style(app):
    from Velmora.OrvaneStyle import Office2016Style, WindowsUIStyle
    style = Office2016Style()
    assert not style.setProperty("theme", WindowsUIStyle.Theme.Dark)
    assert style.theme() == Office2016Style.Theme.Colorful


def test_a_theme_of_another_style_is_refused(app):
    from Velmora.OrvaneStyle import Microsoft365Style, WindowsUIStyle
    style = Microsoft365Style()
    with pytest.raises(TypeError, match="setTheme"):
        style.setTheme(WindowsUIStyle.Theme.Dark)


def render(style):
    button = QPushButton("OK")
    button.setStyle(style)
    button.resize(80, 28)
    option = QStyleOptionButton()
    option.initFrom(button)
    option.rect = QRect(0, 0, 80, 28)
    image = QImage(80, 28, QImage.Format_ARGB32_Premultiplied)
    image.fill(QColor("white"))
    painter = QPainter(image)
    style.drawPrimitive(QStyle.PE_PanelButtonCommand, option, painter, button)
    painter.end()
    return image


def test_python_override_calling_super_draws_like_the_library(app):
    from Velmora.OrvaneStyle import WindowsUIStyle
    calls = []

    class Style(WindowsUIStyle):
        def drawPrimitive(self, element, option, painter, widget=None):
            calls.append(element)
            super().drawPrimitive(element, option, painter, widget)

    ours = Style()
    expected = render(WindowsUIStyle())
    assert render(ours) == expected
    assert QStyle.PE_PanelButtonCommand in calls
    # The library's own paint paths reach the override too.
    edit = QLineEdit()
    edit.setStyle(ours)
    edit.resize(80, 28)
    calls.clear()
    edit.grab()
    assert QStyle.PE_PanelLineEdit in calls


def test_design_icon_set_names_its_icons(app, tmp_path):
    from Velmora.OrvaneStyle import DCStyleIcons
    icons = DCStyleIcons(str(tmp_path / "missing.designq"))
    assert icons.iconNames() == []
    assert icons.icon("Anything").isNull()


def test_design_icon_set_keywords(app, tmp_path):
    from PySide6.QtCore import Qt
    from Velmora.OrvaneStyle import DCStyleIcons
    icons = DCStyleIcons(str(tmp_path / "missing.designq"), aspectRatioMode=Qt.IgnoreAspectRatio, resizable=False)
    assert icons.aspectRatioMode() == Qt.IgnoreAspectRatio
    assert not icons.isResizable()
    named = DCStyleIcons(str(tmp_path / "missing.designq"), objectName="icons")
    assert named.objectName() == "icons"
    with pytest.raises(AttributeError, match="bogus"):
        DCStyleIcons(str(tmp_path / "missing.designq"), bogus=1)


def test_protected_theme_accessors_from_a_python_subclass(app):
    from Velmora.OrvaneStyle import WindowsUIStyle

    class Style(WindowsUIStyle):
        def switch(self, name):
            self.setThemeName(name, True)
            return self.themeName()

    style = Style()
    first = style.themeName()
    assert isinstance(first, str) and first
    other = "Dark" if "Dark" not in first else "Light"
    switched = style.switch(other)
    assert other in switched and switched != first
