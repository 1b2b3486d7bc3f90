"""The application kept as a test (application_kept.py): a program over every
module, run as its users run it, in development mode with freed memory
filled."""
import os
import subprocess
import sys

from conftest import CHILD_ENV, HERE


def test_application_over_every_module():
    result = subprocess.run([sys.executable, "-X", "dev", os.path.join(HERE, "application_kept.py")],
                            capture_output=True, text=True, timeout=300, env={**os.environ, **CHILD_ENV})
    output = result.stdout + result.stderr
    assert result.returncode == 0, output
    assert "application: done" in result.stdout, output
    assert "Traceback" not in output and "TypeError" not in output, output
