"""Reads a 20 MB document token by token through Velmora.OrvaneFastInfoset and
its XML twin through xml.etree.ElementTree.iterparse, in one run, and prints
the ratio of the two times (goal: at most 0.5).

    scripts/python run bench/python/fastinfoset_read.py [SIZE_MB]
"""
import io
import sys
import time
import xml.etree.ElementTree as ElementTree

from PySide6.QtCore import QBuffer, QByteArray, QIODevice

from Velmora.OrvaneFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter


def records(size):
    """The twin documents' content: (id, name, price, note) rows up to about size bytes of XML."""
    number = 0
    written = 0
    while written < size:
        row = (number, f"Item {number}", f"{number * 0.25:.2f}", "in stock" if number % 3 else "ordered")
        written += 90 + len(row[1]) + len(row[2]) + len(row[3])
        number += 1
        yield row


def make_documents(size):
    xml = io.StringIO()
    xml.write('<?xml version="1.0" encoding="UTF-8"?>\n<catalog>')
    data = QByteArray()
    out = QBuffer(data)
    out.open(QIODevice.WriteOnly)
    writer = FastInfosetStreamWriter(out)
    writer.writeStartDocument()
    writer.writeStartElement("catalog")
    for number, name, price, note in records(size):
        xml.write(f'<record id="{number}" kind="part"><name>{name}</name><price>{price}</price>'
                  f'<note>{note}</note></record>')
        writer.writeStartElement("record")
        writer.writeAttribute("id", str(number))
        writer.writeAttribute("kind", "part")
        writer.writeTextElement("name", name)
        writer.writeTextElement("price", price)
        writer.writeTextElement("note", note)
        writer.writeEndElement()
    xml.write("</catalog>\n")
    writer.writeEndElement()
    writer.writeEndDocument()
    out.close()
    if writer.hasError():
        raise SystemExit("could not write the Fast Infoset document")
    return xml.getvalue().encode("utf-8"), data


def read_fast_infoset(data):
    device = QBuffer(data)
    device.open(QIODevice.ReadOnly)
    reader = FastInfosetStreamReader(device)
    tokens = 0
    read_next = reader.readNext
    at_end = reader.atEnd
    while not at_end():
        read_next()
        tokens += 1
    if reader.hasError():
        raise SystemExit(f"Fast Infoset read failed: {reader.errorString()}")
    return tokens


def read_iterparse(xml):
    events = 0
    for _event, _element in ElementTree.iterparse(io.BytesIO(xml), events=("start", "end")):
        events += 1
    return events


def best_of(runs, function, argument):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        count = function(argument)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, count


def main():
    from PySide6.QtWidgets import QApplication
    app = QApplication.instance() or QApplication(sys.argv[:1])
    size = int(float(sys.argv[1]) * 1024 * 1024) if len(sys.argv) > 1 else 20 * 1024 * 1024
    xml, data = make_documents(size)
    fi_time, tokens = best_of(3, read_fast_infoset, data)
    et_time, events = best_of(3, read_iterparse, xml)
    ratio = fi_time / et_time
    print(f"XML {len(xml) / 1e6:.1f} MB, Fast Infoset {data.size() / 1e6:.1f} MB")
    print(f"OrvaneFastInfoset token by token: {fi_time:.3f} s ({tokens} tokens)")
    print(f"ElementTree.iterparse: {et_time:.3f} s ({events} events)")
    print(f"ratio {ratio:.2f} against ElementTree.iterparse (goal <= 0.5)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
