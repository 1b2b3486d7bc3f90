import os
import subprocess
import sys
import warnings

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")


@pytest.fixture(autouse=True)
def fail_on_warnings():
    """Fails a test during which anything was warned. Recorded rather than
    raised: the binding runtime warns from inside its C code, where an
    exception ends the process."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        yield
    assert not caught, "unexpected warnings: " + "; ".join(str(w.message) for w in caught)


@pytest.fixture(scope="session")
def app():
    from PySide6.QtWidgets import QApplication
    return QApplication.instance() or QApplication([])


def run_python(code):
    """Runs code in a fresh interpreter; gives (exit status, output)."""
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
    return result.returncode, result.stdout + result.stderr
