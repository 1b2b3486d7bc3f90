import os
import subprocess
import sys

from PySide6.QtGui import QImage


def test_showcase_example_runs(tmp_path):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    example = os.path.join(root, "examples", "python", "showcase.py")
    result = subprocess.run([sys.executable, example, str(tmp_path)], capture_output=True, text=True, timeout=120)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "read back: orders order order order" in result.stdout
    image = QImage(str(tmp_path / "chart.png"))
    assert image.width() == 480 and image.height() == 320
    for name, width, height in (("navigation.png", 640, 400), ("docking.png", 640, 400), ("grid.png", 480, 240)):
        window = QImage(str(tmp_path / name))
        assert window.width() == width and window.height() == height, name
        # Something was drawn: the image is not one flat colour.
        colours = {window.pixel(x, y) for x in range(0, width, 16) for y in range(0, height, 16)}
        assert len(colours) > 2, name
    # The navigation window shows its inbox page: the page's text is drawn in
    # the middle of the page area, right of the items and below the header.
    window = QImage(str(tmp_path / "navigation.png"))
    middle = {window.pixel(x, y) for x in range(260, 460) for y in range(200, 260)}
    assert len(middle) > 2, "the navigation window shows no page"
