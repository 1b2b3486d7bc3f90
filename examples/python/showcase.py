"""Builds a chart with two series and a navigation window under the suite's
style and renders them offscreen, then writes a small document in Fast
Infoset and reads it back token by token.

    scripts/python run examples/python/showcase.py [OUTPUT_FOLDER]
"""
import os
import sys

from PySide6.QtCore import QBuffer, QByteArray, QIODevice, QXmlStreamReader
from PySide6.QtWidgets import QApplication, QLabel

from Velmora.OrvaneBase import CommonStyle, SegoeMDL2Font
from Velmora.OrvaneChart import Chart, ChartBarSeries2D, ChartLineSeries2D, ChartTitle
from Velmora.OrvaneFastInfoset import FastInfoset, FastInfosetStreamReader, FastInfosetStreamWriter
from Velmora.OrvaneNavigation import NavigationBar, NavigationMainWindow, NavigationView


def render_chart(folder):
    chart = Chart()
    chart.resize(480, 320)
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
    path = os.path.join(folder, "chart.png")
    if not chart.grab().save(path):
        raise SystemExit(f"could not write {path}")
    return path


def render_navigation(folder):
    window = NavigationMainWindow()
    window.resize(640, 400)
    window.setWindowTitle("Mail")
    bar = window.navigationBar()
    bar.addAction(NavigationBar.NavigationIcon.Home, "Home")
    bar.addAction(NavigationBar.NavigationIcon.Settings, "Settings")
    view = NavigationView(window)
    inbox = QLabel("Inbox")
    view.addPageItem(SegoeMDL2Font.IconSymbol.Mail, "Inbox", inbox)
    view.addPageItem(SegoeMDL2Font.IconSymbol.Calendar, "Calendar", QLabel("Calendar"))
    window.setCentralWidget(view)
    window.show()
    path = os.path.join(folder, "navigation.png")
    if not window.grab().save(path):
        raise SystemExit(f"could not write {path}")
    window.close()
    return path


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
    print("chart rendered to", render_chart(folder))
    app.setStyle(CommonStyle())
    print("navigation window rendered to", render_navigation(folder))
    size, names = fast_infoset_round_trip()
    print(f"Fast Infoset document of {size} bytes read back: {' '.join(names)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
