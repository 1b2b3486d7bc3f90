// Saving and loading the layout document of a banded view with 500 columns
// under 50 bands, against QHeaderView::saveState and restoreState of 500
// sections. A load must relayout the view exactly once.
#include "orvanebench.h"

#include "gridbandedtableview.h"
#include "gridbase.h"

#include <QtCore/QBuffer>
#include <QtCore/QTextStream>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace {

// Times a grid's layout being saved to bytes in memory and loaded again, next to a header doing
// the same with its state. The load is checked before anything is timed: a layout is saved, the
// bands are changed, and loading must bring back the same bytes with one columnsUpdated signal.
// That first document also feeds a third measurement, where it is parsed into events once and
// those are written and read again without the grid.
const int Columns = 500;
const int Bands = 50;

// QBuffer writes straight into the byte array, so nothing has to be flushed before the return. The
// array is declared first because the buffer keeps a pointer to it.
QByteArray saveLayout(Grid &grid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grid.saveLayoutToDevice(&buffer);
    return bytes;
}

// Taken by value because QBuffer needs a non-const array to point to; the copy shares its data
// with the caller's.
bool loadLayout(Grid &grid, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return grid.loadLayoutFromDevice(&buffer);
}

// One token of a document, kept to write it again.
struct XmlEvent
{
    QXmlStreamReader::TokenType type = QXmlStreamReader::NoToken;
    QString name;
    QXmlStreamNamespaceDeclarations namespaces;
    QXmlStreamAttributes attributes;
};

// A parse error also ends the loop, which leaves the list short. The caller notices by comparing
// the rewritten bytes with the document.
QList<XmlEvent> xmlEvents(const QByteArray &bytes)
{
    QList<XmlEvent> events;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        XmlEvent event;
        event.type = reader.readNext();
        if (event.type == QXmlStreamReader::StartElement) {
            // The name is a view into the reader's buffer, so it is copied before the next token
            // is read.
            event.name = reader.qualifiedName().toString();
            event.namespaces = reader.namespaceDeclarations();
            event.attributes = reader.attributes();
        }
        // Text tokens are dropped, the indentation among them, since the writer indents anew. A
        // document with text inside its elements would not come back the same.
        if (event.type == QXmlStreamReader::StartElement || event.type == QXmlStreamReader::EndElement)
            events.append(event);
    }
    return events;
}

QByteArray writeXml(const QList<XmlEvent> &events)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    // As the grid saves it by default: indented.
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    for (const XmlEvent &event : events) {
        if (event.type == QXmlStreamReader::EndElement) {
            // No name is needed here: the writer closes the element opened last.
            writer.writeEndElement();
            continue;
        }
        writer.writeStartElement(event.name);
        for (const QXmlStreamNamespaceDeclaration &ns : event.namespaces)
            writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
        for (const QXmlStreamAttribute &attribute : event.attributes)
            writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    }
    writer.writeEndDocument();
    return bytes;
}

// Reads every token and every attribute's value, as a reader of the document must.
qsizetype readXml(QByteArray bytes)
{
    // Returns the summed length of the attribute values, or -1 if the document did not parse.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&buffer);
    qsizetype length = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                length += attribute.value().size();
        }
    }
    return reader.hasError() ? -1 : length;
}

} // namespace

class bench_GridLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAndLoad500ColumnsIn50Bands()
    {
        QStandardItemModel model(20, Columns);
        Grid grid;
        grid.setViewType(Grid::BandedTableView);
        auto *view = static_cast<GridBandedTableView *>(grid.rootView());
        view->setModel(&model);
        grid.resize(1200, 800);
        // One relayout for the whole setup.
        view->beginUpdate();
        // Counts from the bands the view already has, so it ends with exactly 50 whether or not
        // there was one to begin with.
        while (view->bandCount() < Bands)
            view->addBand(QStringLiteral("Band %1").arg(view->bandCount()));
        // Deals the columns out in turn, ten to a band, with widths from 40 to 99. Column 73 goes
        // to band 23 and is 53 wide.
        for (int c = 0; c < Columns; ++c) {
            auto *column = qobject_cast<GridBandedTableColumn *>(view->getColumn(c));
            QVERIFY(column);
            column->setBandIndex(c % Bands);
            column->setWidth(40 + c % 60);
        }
        view->endUpdate();
        const QByteArray document = saveLayout(grid);
        QVERIFY(document.contains("Orvane:Bands"));
        // Put every column back into the first band; the load then moves them all in one update: one relayout.
        view->beginUpdate();
        for (int c = 0; c < Columns; ++c)
            qobject_cast<GridBandedTableColumn *>(view->getColumn(c))->setBandIndex(0);
        view->endUpdate();
        // Shows that the move changed the layout; otherwise the comparison after the load could
        // pass without the load doing anything.
        QVERIFY(saveLayout(grid) != document);
        // Created after endUpdate, so the signals of the setup are not counted.
        QSignalSpy updated(view, &GridViewBase::columnsUpdated);
        QVERIFY(loadLayout(grid, document));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(saveLayout(grid), document);

        QTableView table;
        table.setModel(&model);
        QHeaderView *header = table.horizontalHeader();
        for (int c = 0; c < Columns; ++c)
            header->resizeSection(c, 40 + c % 60);
        const QByteArray state = header->saveState();
        QVERIFY(header->restoreState(state));

        // Each call loads what it has just saved, so the layout stays the same from one call to
        // the next.
        const double ours = OrvaneBench::nsPerCall([&] { loadLayout(grid, saveLayout(grid)); }, 5, 300);
        const double peer = OrvaneBench::nsPerCall([&] { header->restoreState(header->saveState()); }, 5, 300);
        // The floor of the XML form: the same document written and read back with Qt's stream classes alone.
        const QList<XmlEvent> events = xmlEvents(document);
        // Only with identical bytes is the floor a measure of the same document.
        QCOMPARE(writeXml(events), document);
        const double floor = OrvaneBench::nsPerCall([&] { readXml(writeXml(events)); }, 5, 300);
        QTextStream(stdout) << "INFO floor of the XML form: QXmlStreamWriter/QXmlStreamReader of the same "
                            << document.size() << "-byte document " << OrvaneBench::formatNs(floor)
                            << ", ratio floor/peer " << QString::number(peer > 0 ? floor / peer : 0.0, 'f', 3)
                            << Qt::endl;
        OrvaneBench::report(QStringLiteral("save and load a layout of 500 columns in 50 bands"), ours,
                            QStringLiteral("QHeaderView::saveState/restoreState of 500 sections"), peer,
                            QStringLiteral("<= 3"));
    }
};

QTEST_MAIN(bench_GridLayout)
#include "bench_grid_layout.moc"
