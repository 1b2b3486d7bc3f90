"""Module initialisation, lazy types and the clean-up at interpreter shutdown,
each in a fresh interpreter."""
import os
import subprocess
import sys
import warnings

import pytest

from conftest import run_cases


def run(code, **env):
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120,
                            env={**os.environ, **env})
    return result.returncode, result.stdout + result.stderr


def test_types_are_created_on_first_use():
    code = """
import Velmora.OrvaneNavigation as navigation
names = vars(navigation)
assert "QIntList" in names, "the opaque list is made at import"
assert "NavigationViewPageItem" not in names and "NavigationView" not in names
item_type = navigation.NavigationViewPageItem
assert "NavigationViewPageItem" in vars(navigation)
assert item_type.__mro__[1] is navigation.NavigationViewItem
assert "NavigationBackstageMenu" not in vars(navigation)
print("lazy")
"""
    status, output = run(code, PYSIDE6_OPTION_LAZY="3")
    assert status == 0, output
    assert "lazy" in output


def test_clean_up_drops_the_meta_objects_of_created_types():
    # Registered before PySide6 is imported, so it runs after PySide's own
    # shutdown handler (atexit runs handlers in reverse order).
    code = """
import atexit
def report():
    print("after:", Bar.staticMetaObject is None, View.staticMetaObject is None)
atexit.register(report)
from PySide6.QtWidgets import QApplication
import Velmora.OrvaneNavigation as navigation
app = QApplication([])
Bar = navigation.NavigationBar
View = navigation.NavigationView
print("before:", Bar.staticMetaObject.className(), View.staticMetaObject.className())
"""
    status, output = run(code, QT_QPA_PLATFORM="offscreen")
    assert status == 0, output
    assert "before: NavigationBar NavigationView" in output
    assert "after: True True" in output


def test_opaque_int_list_becomes_a_variant_of_an_int_list(app):
    from PySide6.QtCore import QObject
    from Velmora.OrvaneNavigation import QIntList
    values = QIntList()
    values.append(3)
    values.append(5)
    assert len(values) == 2 and values[1] == 5
    holder = QObject()
    holder.setProperty("numbers", values)
    assert holder.property("numbers") == [3, 5]
    with pytest.raises((TypeError, ValueError)):
        values.append("text")


PRIMITIVE_ALIASES = sorted([
    "HRESULT", "QRgb", "int_fast16_t", "int_fast32_t", "int_least32_t", "int_fast64_t",
    "int_least64_t", "intmax_t", "int_fast8_t", "int_least8_t", "int_least16_t", "qInternalCallback",
    "uint_fast16_t", "uint_fast32_t", "uint_least32_t", "uint_fast64_t", "uint_least64_t", "uintmax_t",
    "uint_fast8_t", "uint_least8_t", "uint_least16_t"])

# A signal emitted from Python looks up the runtime's converter of each
# parameter type by name before anything else: the error it raises tells an
# unknown name from a known one (which then lacks a Qt meta-type).
KNOWN_CONVERTERS = """
import sys
import Velmora.{module}
from PySide6.QtCore import QObject, Signal

def known(name):
    class Probe(QObject):
        signal = Signal(name)
    probe = Probe()
    try:
        probe.signal.emit(0)
    except TypeError as error:
        return "Unknown type" not in str(error)
    return True

print("known:", " ".join(name for name in sys.argv[1:] if known(name)))
"""


@pytest.mark.parametrize("module", ["OrvaneGrid", "OrvaneChart", "OrvaneNavigation", "OrvaneDocking",
                                    "OrvaneStyle", "OrvaneFastInfoset"])
def test_primitive_aliases_are_known_once_the_module_is_imported(module):
    # Imported first in a fresh interpreter: the aliases are registered before
    # any other module has initialised the runtime.
    result = subprocess.run([sys.executable, "-c", KNOWN_CONVERTERS.format(module=module), *PRIMITIVE_ALIASES],
                            capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stdout + result.stderr
    assert result.stderr == ""
    known = result.stdout.split("known:")[1].split()
    if module == "OrvaneFastInfoset":
        # QRgb is known all the same: PySide's QtGui, which the module imports, registers it.
        expected = [name for name in PRIMITIVE_ALIASES if name != "HRESULT"]
    else:
        expected = PRIMITIVE_ALIASES
    assert known == expected


@pytest.mark.parametrize("module, cls, keyword_type", [
    ("OrvaneNavigation", "NavigationBar", "Velmora.OrvaneNavigation.NavigationBar.OverflowMode"),
    ("OrvaneGrid", "Grid", "Velmora.OrvaneGrid.Grid.GridViewType"),
    ("OrvaneStyle", "Microsoft365Style", "Velmora.OrvaneStyle.Microsoft365Style.Theme"),
    ("OrvaneBase", "MaterialWidget", "Velmora.OrvaneBase.MaterialWidget.BlendType"),
])
def test_wrong_arguments_name_the_type_of_each_property_keyword(app, module, cls, keyword_type):
    import importlib
    wrapped = getattr(importlib.import_module("Velmora." + module), cls)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        with pytest.raises(TypeError) as error:
            wrapped(object())
    assert [str(w.message) for w in caught] == []
    message = str(error.value)
    assert "Supported signatures" in message
    assert keyword_type in message and "ForwardRef" not in message


MODULES = ["OrvaneBase", "OrvaneFastInfoset", "OrvaneChart", "OrvaneNavigation", "OrvaneDocking", "OrvaneStyle",
           "OrvaneGrid"]

LAZY_IMPORT = """
import sys
import shiboken6
import Velmora.{module} as module
made = sorted(name for name, value in vars(module).items()
              if isinstance(value, type) and issubclass(value, shiboken6.Shiboken.Object))
print("made:", " ".join(made))
"""


@pytest.mark.parametrize("module", MODULES)
def test_a_lazy_import_makes_no_class(module):
    # With every module lazy, importing one makes none of its classes; the
    # class attributes that the classes carry come with the classes.
    status, output = run(LAZY_IMPORT.format(module=module), PYSIDE6_OPTION_LAZY="3")
    assert status == 0, output
    assert "made: \n" in output or output.rstrip().endswith("made:"), output
    if module == "OrvaneGrid":
        status, output = run("""
import Velmora.OrvaneGrid as grid
print(grid.GridFilterValueCondition.xml_name, grid.GridFilterGroupCondition.xml_name)
""", PYSIDE6_OPTION_LAZY="3")
        assert status == 0 and "ValueCondition GroupCondition" in output, output
    if module == "OrvaneChart":
        status, output = run("""
import Velmora.OrvaneChart as chart
print(chart.ChartModelController.DEFAULT_RANGE)
""", PYSIDE6_OPTION_LAZY="3")
        assert status == 0 and str(-2**31) in output, output


FEATURES = ["snake_case", "true_property", "snake_case, true_property"]


@pytest.fixture(scope="module", params=FEATURES)
def feature_cases(request):
    return request.param, run_cases("__main__:cases_features", MODULES, ORVANE_TEST_FEATURE=request.param)


@pytest.mark.parametrize("module", MODULES)
def test_features_with_property_keywords(feature_cases, module):
    # Each feature set in an interpreter of its own (cases_features.py).
    feature, results = feature_cases
    passed, output = results[module]
    assert passed, "%s, %s:\n%s" % (feature, module, output)
