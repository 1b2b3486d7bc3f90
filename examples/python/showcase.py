"""Builds a grid on a model, a chart with two series, and a docking window and
a navigation window under the suite's style, renders them offscreen, then
writes a small document in Fast Infoset and reads it back token by token.

    scripts/python run examples/python/showcase.py [OUTPUT_FOLDER]
"""
import os
import sys

from PySide6.QtCore import QBuffer, QByteArray, QIODevice, Qt, QXmlStreamReader
from PySide6.QtGui import QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QApplication, QLabel, QTextEdit

from Velmora.OrvaneBase import CommonStyle, Orvane, SegoeMDL2Font
from Velmora.OrvaneChart import Chart, ChartBarSeries2D, ChartLineSeries2D, ChartTitle
from Velmora.OrvaneDocking import DockMainWindow
from Velmora.OrvaneFastInfoset import FastInfoset, FastInfosetStreamReader, FastInfosetStreamWriter
from Velmora.OrvaneGrid import Grid
from Velmora.OrvaneNavigation import NavigationBar, NavigationMainWindow, NavigationView

ORDERS = (("Ann", "Lisbon", 120.5), ("Bob", "Oslo", 80.0), ("Cid", "Lyon", 42.25), ("Dee", "Oslo", 230.0))


def orders_model():
    model = QStandardItemModel(0, 3)
    model.setHorizontalHeaderLabels(["Customer", "City", "Amount"])
    for customer, city, amount in ORDERS:
        amount_item = QStandardItem()
        amount_item.setData(amount, Qt.DisplayRole)
        model.appendRow([QStandardItem(customer), QStandardItem(city), amount_item])
    return model


def render(widget, size, folder, name):
    """Shows the widget at the given size, saves what it draws as
    folder/name and closes it again; gives the file's path."""
    widget.resize(*size)
    widget.show()
    path = os.path.join(folder, name)
    if not widget.grab().save(path):
        raise SystemExit(f"could not write {path}")
    widget.close()
    return path


def render_grid(folder):
    grid = Grid(viewType=Grid.GridViewType.TableView)
    view = grid.view()
    # The view makes a column for each of the model's columns.
    view.setModel(orders_model())
    captions = [column.caption() for column in view.columns()]
    if captions != ["Customer", "City", "Amount"]:
        raise SystemExit(f"the grid shows the columns {captions}")
    shown = view.modelController().getGridRowCount()
    if shown != len(ORDERS):
        raise SystemExit(f"the grid shows {shown} rows instead of {len(ORDERS)}")
    return render(grid, (480, 240), folder, "grid.png")


def render_chart(folder):
    chart = Chart()
    title = ChartTitle(chart)
    title.setText("Sales")
    chart.appendTitle(title)
    bars = ChartBarSeries2D()
    line = ChartLineSeries2D()
    for month, value in enumerate((4.0, 6.5, 5.0, 8.0), start=1):
        bars.addXY(float(month), value)
        line.addXY(float(month), value * 0.8)
    chart.appendSeries(bars)
    chart.appendSeries(line)
    return render(chart, (480, 320), folder, "chart.png")


def render_navigation(folder):
    window = NavigationMainWindow()
    window.setWindowTitle("Mail")
    bar = window.navigationBar()
    bar.addAction(NavigationBar.NavigationIcon.Home, "Home")
    bar.addAction(NavigationBar.NavigationIcon.Settings, "Settings")
    view = NavigationView(window)
    inbox = QLabel("Inbox: 3 unread messages")
    inbox.setAlignment(Qt.AlignCenter)
    view.addPageItem(SegoeMDL2Font.IconSymbol.Mail, "Inbox", inbox)
    view.addPageItem(SegoeMDL2Font.IconSymbol.Calendar, "Calendar", QLabel("Calendar"))
    window.setCentralWidget(view)
    # The items only list the pages: the view shows one once its frame is
    # navigated to it (or the user clicks its item).
    view.frame().navigateTo(inbox, Orvane.TransitionMode.NoTransition)
    if view.frame().page() is not inbox or not inbox.isVisibleTo(window):
        raise SystemExit("the navigation window shows no page")
    if view.currentItem() is None or view.currentItem().text() != "Inbox":
        raise SystemExit("the navigation window marks no item for its page")
    return render(window, (640, 400), folder, "navigation.png")


def render_docking(folder):
    window = DockMainWindow()
    window.setWindowTitle("Editor")
    window.setCentralWidget(QTextEdit("int main() { return 0; }"))
    output = window.addDockPanel("Output", Orvane.DockPanelArea.BottomDockPanelArea)
    output.setWidget(QLabel("Build finished"))
    window.addDockPanel("Explorer", Orvane.DockPanelArea.LeftDockPanelArea).setWidget(QLabel("main.cpp"))
    return render(window, (640, 400), folder, "docking.png")


def fast_infoset_round_trip():
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    writer = FastInfosetStreamWriter(out)
    writer.writeStartDocument()
    writer.writeStartElement("orders")
    for number in range(3):
        writer.writeStartElement("order")
        writer.writeEncodedAttribute("id", number, FastInfoset.EncodingAlgorithmId.AlgorithmInt)
        writer.writeCharacters(f"item {number}")
        writer.writeEndElement()
    writer.writeEndElement()
    writer.writeEndDocument()
    out.close()

    device = QBuffer(data)
    device.open(QIODevice.ReadOnly)
    reader = FastInfosetStreamReader(device)
    names = []
    while not reader.atEnd():
        if reader.readNext() == QXmlStreamReader.TokenType.StartElement:
            names.append(reader.name())
    if reader.hasError():
        raise SystemExit(reader.errorString())
    return data.size(), names


def main():
    app = QApplication.instance() or QApplication(sys.argv)
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    print("grid rendered to", render_grid(folder))
    print("chart rendered to", render_chart(folder))
    app.setStyle(CommonStyle())
    print("docking window rendered to", render_docking(folder))
    print("navigation window rendered to", render_navigation(folder))
    size, names = fast_infoset_round_trip()
    print(f"Fast Infoset document of {size} bytes read back: {' '.join(names)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
