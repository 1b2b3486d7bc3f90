import os
import subprocess
import sys
import warnings

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

HERE = os.path.dirname(os.path.abspath(__file__))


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


def run_python(code, **env):
    """Runs code in a fresh interpreter; gives (exit status, output)."""
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120,
                            env={**os.environ, **env})
    return result.returncode, result.stdout + result.stderr


# Freed memory is filled, as in the C++ test runs, so that a value read from
# a deleted object is garbage rather than the old contents.
CHILD_ENV = {"GLIBC_TUNABLES": "glibc.malloc.perturb=170", "QT_QPA_PLATFORM": "offscreen"}

CASE_RUNNER = r"""
import importlib as _importlib, os as _os, sys as _sys, traceback as _traceback
_sys.path.insert(0, _sys.argv[1])
from PySide6.QtWidgets import QApplication as _QApplication
# Taken before the cases are imported: a cases module may select the
# runtime's features, which then rename the methods here too.
_process_events = _QApplication.processEvents
# The cases module first, then the application, as a program that selects
# features orders them.
if _sys.argv[2].startswith("__main__:"):
    # The cases run as the program itself: the runtime's features are
    # selected per module, and a program selects them in its main module.
    _path = _os.path.join(_sys.argv[1], _sys.argv[2][len("__main__:"):] + ".py")
    exec(compile(open(_path).read(), _path, "exec"), globals())
    _cases = _sys.modules["__main__"]
else:
    _cases = _importlib.import_module(_sys.argv[2])
_app = _QApplication.instance() or _QApplication([])
for _name in _sys.argv[3:]:
    print("\n@@start " + _name, flush=True)
    try:
        getattr(_cases, "case_" + _name)()
    except BaseException:
        print("@@fail " + _name + "\n" + _traceback.format_exc(), flush=True)
    else:
        print("@@pass " + _name, flush=True)
    # Whatever the case left for later runs now, inside the case's turn.
    _process_events()
    import gc as _gc
    _gc.collect()
    _process_events()
    print("@@end " + _name, flush=True)
"""


def case_names(module):
    """The cases of a cases module, in the order they are written."""
    import importlib
    sys.path.insert(0, HERE)
    try:
        cases = importlib.import_module(module)
    finally:
        sys.path.remove(HERE)
    return [name[len("case_"):] for name in vars(cases) if name.startswith("case_")]


def run_cases(module, names, **env):
    """Runs the named cases of a cases module (functions case_<name>) one
    after the other in a child interpreter, with env added to its environment;
    a module named "__main__:<cases module>" runs as the program's main module. A case that ends the interpreter
    is reported with what it printed, and the cases after it run in a fresh
    one, so that one crash hides no other. Gives {name: (passed, output)}."""
    results = {}
    pending = list(names)
    while pending:
        run = subprocess.run([sys.executable, "-c", CASE_RUNNER, HERE, module, *pending],
                             capture_output=True, text=True, timeout=600, env={**os.environ, **CHILD_ENV, **env})
        current, lines, finished = None, [], []
        for line in run.stdout.splitlines():
            if line.startswith("@@start "):
                current, lines = line[len("@@start "):], []
            elif line.startswith("@@end ") and current is not None:
                text = "\n".join(lines)
                results[current] = (not text.startswith("@@fail"), text)
                finished.append(current)
                current = None
            elif current is not None and not line.startswith("@@pass "):
                lines.append(line)
        pending = pending[len(finished):]
        if pending:
            # The first unfinished case ended the interpreter.
            crashed = pending.pop(0)
            results[crashed] = (False, "the interpreter ended (status %d) during the case:\n%s\n%s"
                                % (run.returncode, "\n".join(lines), run.stderr[-4000:]))
    return results
