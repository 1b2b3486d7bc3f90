"""Each module's classes made with Qt property keywords and read back under
the runtime's features, selected here from ORVANE_TEST_FEATURE (snake_case,
true_property or both) before the application exists and before any module
is imported. Run by test_modules.py as the main module of one interpreter
per feature set, since a program selects features in its main module. The
cases run one after the other, so the objects of the modules used before
stay while each next module is imported and used. Under snake_case the
keywords and names are the snake_case ones; under true_property the Qt
properties are Python properties."""
import os
import warnings

from PySide6.QtCore import QSize

FEATURE = os.environ.get("ORVANE_TEST_FEATURE", "")
SNAKE = "snake_case" in FEATURE
PROPERTIES = "true_property" in FEATURE
if SNAKE and PROPERTIES:
    from __feature__ import snake_case, true_property  # noqa: F401
elif SNAKE:
    from __feature__ import snake_case  # noqa: F401
elif PROPERTIES:
    from __feature__ import true_property  # noqa: F401

# What the cases made, kept while the later cases run.
MADE = []


def name(camel):
    """The name a feature set gives a camelCase method or keyword."""
    if not SNAKE:
        return camel
    return "".join("_" + c.lower() if c.isupper() else c for c in camel)


def read(made, camel_property, camel_getter):
    """Reads a Qt property as the feature set offers it."""
    if PROPERTIES:
        return getattr(made, name(camel_property))
    return getattr(made, name(camel_getter))()


def checked(make):
    """Makes an object, refusing any warning about the modules' own types."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        made = make()
    ours = [str(w.message) for w in caught if "Velmora" in str(w.message)]
    assert not ours, ours
    MADE.append(made)
    return made


def case_OrvaneBase():
    from Velmora.OrvaneBase import MaterialWidget
    made = checked(lambda: MaterialWidget(**{"blend": MaterialWidget.BlendType.BackgroundBlend,
                                             name("objectName"): "m"}))
    assert read(made, "blend", "blendType") == MaterialWidget.BlendType.BackgroundBlend
    assert read(made, "objectName", "objectName") == "m"


def case_OrvaneFastInfoset():
    from Velmora.OrvaneFastInfoset import FastInfosetStreamReader
    made = checked(lambda: FastInfosetStreamReader(**{name("objectName"): "reader"}))
    assert read(made, "objectName", "objectName") == "reader"


def case_OrvaneChart():
    from Velmora.OrvaneChart import Chart
    made = checked(lambda: Chart(**{name("areasSpacing"): 7, "theme": Chart.Theme.Fire}))
    assert read(made, "areasSpacing", "areasSpacing") == 7
    assert read(made, "theme", "theme") == Chart.Theme.Fire


def case_OrvaneNavigation():
    from Velmora.OrvaneNavigation import NavigationBar
    made = checked(lambda: NavigationBar(**{name("overflowMode"): NavigationBar.OverflowMode.Menu}))
    assert read(made, "overflowMode", "overflowMode") == NavigationBar.OverflowMode.Menu


def case_OrvaneDocking():
    from Velmora.OrvaneDocking import DockToolBar
    made = checked(lambda: DockToolBar(**{name("iconSize"): QSize(20, 20), "caption": "Tools"}))
    assert read(made, "iconSize", "iconSize") == QSize(20, 20)
    assert read(made, "caption", "caption") == "Tools"


def case_OrvaneStyle():
    from Velmora.OrvaneStyle import Office2016Style
    made = checked(lambda: Office2016Style(theme=Office2016Style.Theme.Black))
    assert read(made, "theme", "theme") == Office2016Style.Theme.Black


def case_OrvaneGrid():
    from Velmora.OrvaneGrid import Grid
    made = checked(lambda: Grid(**{name("viewType"): Grid.GridViewType.BandedTableView}))
    assert read(made, "viewType", "viewType") == Grid.GridViewType.BandedTableView
