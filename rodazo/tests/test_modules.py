"""Module initialisation, lazy types and the clean-up at interpreter shutdown,
each in a fresh interpreter."""
import os
import subprocess
import sys

import pytest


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
