// Fast Infoset against Qt's XML streams on the same documents: a 20 MB
// layout-like document (many repeated names, short values) and a text-heavy
// one. Reading is a full read of names, attributes and text; writing replays
// the same events into a QBuffer.
#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QTest>

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstreamwriter.h>

#include "orvanebench.h"

namespace {

// A lower bound, not an exact size: the generators test it before adding a whole view or
// paragraph, so each document ends somewhat past 20 MB.
constexpr qsizetype TargetSize = 20 * 1024 * 1024;

QByteArray layoutDocument()
{
    QByteArray xml;
    xml.reserve(TargetSize + 4096);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Orvane:GridStorage xmlns:Orvane=\"urn:orvane:grid\" type=\"layout\" version=\"2.3\">";
    for (int view = 0; xml.size() < TargetSize; ++view) {
        xml += "<Orvane:View id=\"" + QByteArray::number(view) + "\"><Orvane:Columns>";
        // The values cycle through small sets, so strings repeat across columns and views. Column
        // 9, for example, gets hid 9 % 7 = 2, width 80 + 4 * 20 = 160 and sortOrder 0.
        for (int c = 0; c < 40; ++c) {
            xml += "<Orvane:Column name=\"column" + QByteArray::number(c) + "\" hid=\"" + QByteArray::number(c % 7)
                    + "\" visual=\"" + QByteArray::number(c) + "\"><Orvane:TabularData visual=\""
                    + QByteArray::number(c) + "\" width=\"" + QByteArray::number(80 + (c % 5) * 20)
                    + "\" sortOrder=\"" + QByteArray::number(c % 3) + "\" group=\"false\"/></Orvane:Column>";
        }
        xml += "</Orvane:Columns><Orvane:Misc><Orvane:Options groupsHeader=\"true\" footerSummary=\"false\""
               " groupSummary=\"true\" zoom=\"1.25\"/><Orvane:FindPanel text=\"\" filter=\"true\""
               " caseSensitivity=\"0\"/></Orvane:Misc></Orvane:View>";
    }
    xml += "</Orvane:GridStorage>\n";
    return xml;
}

QByteArray textDocument()
{
    static const char *const words[] = {"the", "grid", "shows", "rows", "of", "a", "model", "and", "lets",
                                        "users", "sort", "group", "filter", "them", "quickly", "déjà", "vu",
                                        "naïve", "übung", "résumé"};
    QByteArray xml;
    xml.reserve(TargetSize + 8192);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book>";
    // The fixed seed makes the text the same in each run, so results can be compared between runs.
    quint32 state = 1;
    for (int p = 0; xml.size() < TargetSize; ++p) {
        xml += "<para id=\"p" + QByteArray::number(p) + "\">";
        for (int w = 0; w < 400; ++w) {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The word comes
            // from the upper half because the low bits of such a generator repeat after short
            // periods. The first state is 1103527590, shifted right by 16 it is 16838, and 16838 %
            // 20 = 18 picks "übung".
            state = state * 1103515245u + 12345u;
            xml += words[(state >> 16) % 20];
            // A sentence ends after 17 words, at w = 16, 33 and so on; the last 9 of the 400 words
            // form an unfinished one.
            xml += (w % 17 == 16) ? ". " : " ";
        }
        xml += "</para>\n";
    }
    xml += "</book>\n";
    return xml;
}

// One XML event, replayed into both writers; every string is made once.
struct Event
{
    QXmlStreamReader::TokenType type;
    QString qualifiedName;
    // Each pair holds the qualified name, then the value.
    QList<QPair<QString, QString>> attributes;
    // Each pair holds the namespace URI, then the prefix, the order in which replay passes them to
    // writeNamespace.
    QList<QPair<QString, QString>> declarations;
    QString text;
};

// Turns each token of the reader into one list entry. The strings are copied out because the
// reader's views are valid only until the next readNext, and because parsing and string making
// must not count in the timed encoding.
QList<Event> events(const QByteArray &xml)
{
    QList<Event> list;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        const auto type = reader.readNext();
        Event e{type, reader.qualifiedName().toString(), {}, {}, {}};
        if (type == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
            for (const QXmlStreamNamespaceDeclaration &d : declarations)
                e.declarations.append({d.namespaceUri().toString(), d.prefix().toString()});
        } else if (type == QXmlStreamReader::Characters) {
            e.text = reader.text().toString();
        }
        list.append(e);
    }
    return list;
}

void replay(const QList<Event> &list, IXmlStreamWriter &writer)
{
    for (const Event &e : list) {
        switch (e.type) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        case QXmlStreamReader::StartElement:
            // Element names are passed with their prefix, so the declarations go out first and the
            // prefix is known when the element starts. Attributes have to follow the start tag
            // they belong to.
            for (const auto &d : e.declarations)
                writer.writeNamespace(d.first, d.second);
            writer.writeStartElement(e.qualifiedName);
            for (const auto &a : e.attributes)
                writer.writeAttribute(a.first, a.second);
            break;
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            writer.writeCharacters(e.text);
            break;
        // Other tokens, such as comments or a DTD, are dropped; the two generated documents
        // contain none.
        default:
            break;
        }
    }
}

// Both writers get a buffer with room for the whole document, so that the
// growth of the buffer is not measured.
constexpr qsizetype OutputRoom = 24 * 1024 * 1024;

QByteArray encodeFastInfoset(const QList<Event> &list)
{
    QByteArray octets;
    octets.reserve(OutputRoom);
    QBuffer buffer(&octets);
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    replay(list, writer);
    // Stops the whole run on a writer error, since these octets are also the input of the decode
    // rows.
    if (writer.hasError())
        qFatal("bench_fastinfoset: %s", qPrintable(writer.errorString()));
    return octets;
}

QByteArray encodeXml(const QList<Event> &list)
{
    QByteArray octets;
    octets.reserve(OutputRoom);
    QBuffer buffer(&octets);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    replay(list, writer);
    return octets;
}

// A full read: every name, attribute and text is looked at.
template <typename Reader>
qint64 readAll(Reader &reader, qint64 *tokens)
{
    // Adds up string lengths in UTF-16 units, which forces each string to be fetched and gives
    // decode a value to compare between readers. A start tag <para id="p12"> adds 4 for the name,
    // 0 for the missing namespace, 2 for id and 3 for the value, 9 in all.
    qint64 sum = 0;
    qint64 count = 0;
    while (!reader.atEnd()) {
        const auto type = reader.readNext();
        ++count;
        switch (type) {
        case QXmlStreamReader::StartElement: {
            // Wrapping in QStringView accepts a string as well as a view from the reader. The size
            // is taken within the same expression, while a returned temporary is still alive.
            sum += QStringView(reader.name()).size() + QStringView(reader.namespaceUri()).size();
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                sum += a.name().size() + a.value().size();
            break;
        }
        case QXmlStreamReader::EndElement:
            sum += QStringView(reader.name()).size();
            break;
        case QXmlStreamReader::Characters:
            sum += QStringView(reader.text()).size();
            break;
        default:
            break;
        }
    }
    // atEnd also turns true after an error, so a broken document leaves the loop like a complete
    // one and has to be told apart here.
    if (reader.hasError())
        qFatal("bench_fastinfoset: the reader failed");
    *tokens = count;
    return sum;
}

} // namespace

class bench_FastInfoset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void decode_data();
    void decode();
    void encode_data();
    void encode();

private:
    // The fields come in pairs, one per document, and are filled once in initTestCase; the test
    // rows then just read them.
    QByteArray m_layoutXml;
    QByteArray m_textXml;
    QList<Event> m_layoutEvents;
    QList<Event> m_textEvents;
    QByteArray m_layoutFi;
    QByteArray m_textFi;
};

// The order matters: the events are parsed from the XML, and the Fast Infoset octets are encoded
// from the events. Both decoders therefore read the same content, and none of this preparation is
// timed.
void bench_FastInfoset::initTestCase()
{
    m_layoutXml = layoutDocument();
    m_textXml = textDocument();
    m_layoutEvents = events(m_layoutXml);
    m_textEvents = events(m_textXml);
    m_layoutFi = encodeFastInfoset(m_layoutEvents);
    m_textFi = encodeFastInfoset(m_textEvents);
}

void bench_FastInfoset::decode_data()
{
    QTest::addColumn<bool>("layout");
    QTest::newRow("layout") << true;
    QTest::newRow("text") << false;
}

void bench_FastInfoset::decode()
{
    QFETCH(bool, layout);
    const QByteArray &xml = layout ? m_layoutXml : m_textXml;
    const QByteArray &fi = layout ? m_layoutFi : m_textFi;

    qint64 fiTokens = 0;
    qint64 xmlTokens = 0;
    qint64 fiSum = 0;
    qint64 xmlSum = 0;
    const double ours = OrvaneBench::nsOnce([&] {
        QBuffer buffer;
        // The data has to be set before the buffer is opened, as QBuffer ignores setData while
        // open.
        buffer.setData(fi);
        buffer.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&buffer);
        // The results are assigned, not added up, so repeated runs of the lambda leave the values
        // of a single pass.
        fiSum = readAll(reader, &fiTokens);
    });
    const double peer = OrvaneBench::nsOnce([&] {
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&buffer);
        xmlSum = readAll(reader, &xmlTokens);
    });
    // Equal token counts and equal length sums are required before anything is reported, so a
    // reader that skips content cannot look fast. The sums compare lengths, not the characters
    // themselves.
    QCOMPARE(fiTokens, xmlTokens);
    QCOMPARE(fiSum, xmlSum);

    const QString name = QStringLiteral("decode %1 (%2 MB XML, %3 MB Fast Infoset)")
                                 .arg(QLatin1String(layout ? "layout" : "text"))
                                 .arg(double(xml.size()) / 1048576.0, 0, 'f', 1)
                                 .arg(double(fi.size()) / 1048576.0, 0, 'f', 1);
    // The times are in nanoseconds, hence the factor 1e9: 1,000,000 tokens in 50,000,000 ns make
    // 20,000,000 tokens per second.
    QTextStream(stdout) << "RESULT " << name << ": tokens/s ours " << qint64(double(fiTokens) * 1e9 / ours)
                        << ", QXmlStreamReader " << qint64(double(xmlTokens) * 1e9 / peer) << Qt::endl;
    OrvaneBench::report(name, ours, QStringLiteral("QXmlStreamReader"), peer,
                        QLatin1String(layout ? "<= 0.5" : "<= 1.0"));
}

void bench_FastInfoset::encode_data()
{
    // Encoding uses the same two rows, so encode can fetch the same "layout" column.
    decode_data();
}

void bench_FastInfoset::encode()
{
    QFETCH(bool, layout);
    const QList<Event> &list = layout ? m_layoutEvents : m_textEvents;
    QByteArray fi;
    QByteArray xml;
    // The output is kept outside the lambda because its size is reported after the timing. Each
    // run replaces the array with a fresh one.
    const double ours = OrvaneBench::nsOnce([&] { fi = encodeFastInfoset(list); });
    const double peer = OrvaneBench::nsOnce([&] { xml = encodeXml(list); });
    const QString name = QStringLiteral("encode %1").arg(QLatin1String(layout ? "layout" : "text"));
    OrvaneBench::report(name, ours, QStringLiteral("XmlStreamWriter"), peer,
                        QLatin1String(layout ? "<= 0.667" : ""));
    // The size is compared with the XML that XmlStreamWriter has just written from the same
    // events, not with the generated source text. 8 MB against 20 MB would give 0.400, right at
    // the goal for the layout row.
    QTextStream(stdout) << "RESULT " << name << " size: ours " << fi.size() << " octets, XmlStreamWriter "
                        << xml.size() << " octets, ratio ours/peer "
                        << QString::number(double(fi.size()) / double(xml.size()), 'f', 3)
                        << (layout ? " (goal <= 0.40)" : "") << Qt::endl;
}

QTEST_GUILESS_MAIN(bench_FastInfoset)
#include "bench_fastinfoset.moc"
