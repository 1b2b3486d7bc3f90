// Interoperability with an independent X.891 implementation: documents that
// our writer produces must be read by another decoder, and documents that
// another encoder produces must be read by ours. The peer is the Java
// implementation packaged by Debian (libfastinfoset-java), driven through its
// command-line converters.
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <QtCore/QUuid>

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>

#include "documentcorpus.h"
#include "fitestsupport.h"

namespace {

// initTestCase() skips the whole test where this file is absent.
const char peerJar[] = "/usr/share/java/FastInfoset.jar";

// Tokens as both sides must agree on them. Text is merged across chunks and
// CDATA boundaries, and the document type is dropped: the peer's converters go
// through SAX without a lexical handler, which keeps neither.
template <typename Reader>
QStringList comparableTokens(Reader &reader)
{
    // Works on either reader type, since both offer the same method names. An error ends the list
    // with its text, so a failed parse shows up in the comparison instead of passing as a short
    // document.
    QStringList tokens;
    bool lastWasText = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return tokens << QStringLiteral("error: ") + reader.errorString();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::DTD:
            continue;
        case QXmlStreamReader::Characters:
            // Chunk borders are an encoding detail: "1 2 3" followed by " " has to equal one run
            // of text "1 2 3 ".
            if (lastWasText)
                tokens.last() += reader.text().toString();
            else
                tokens.append(QStringLiteral("Text ") + reader.text().toString());
            lastWasText = true;
            continue;
        case QXmlStreamReader::StartElement: {
            QStringList attributes;
            const auto list = reader.attributes();
            for (const QXmlStreamAttribute &a : list)
                attributes.append(QStringLiteral("{%1}%2=%3").arg(a.namespaceUri().toString(), a.name().toString(),
                                                                   a.value().toString()));
            // Attribute order means nothing in XML, so the entries are sorted before they are
            // joined. Prefixes are left out too; namespace and local name identify an attribute.
            attributes.sort();
            tokens.append(QStringLiteral("Start {%1}%2 %3")
                                  .arg(reader.namespaceUri().toString(), reader.name().toString(),
                                       attributes.join(QLatin1Char(' '))));
            break;
        }
        default:
            tokens.append(FiTest::describe(reader));
            break;
        }
        // Reached for elements, comments and the like, which end a run of text. The skipped tokens
        // and the text itself go round by continue and leave the flag alone.
        lastWasText = false;
    }
    return tokens;
}

QStringList xmlTokens(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    return comparableTokens(reader);
}

QStringList fastInfosetTokens(const QByteArray &octets)
{
    // Declared before the reader, so it is destroyed after it and the reader never holds a
    // dangling device.
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    return comparableTokens(reader);
}

// An unreadable file gives empty data. Parsed as XML that yields an error token, so a converter
// that wrote nothing fails the comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the local QFile goes out of scope, so its data is on disk before the
// peer opens it.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

class tst_FastInfosetInterop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void peerReadsOurDocuments_data();
    void peerReadsOurDocuments();
    void peerReadsTypedValues();
    void peerReadsLongIndexes();
    void weReadPeerDocuments_data();
    void weReadPeerDocuments();

private:
    // Runs one of the peer's converters; returns its error output on failure.
    QString runPeer(const char *converter, const QString &in, const QString &out);

    // Path of the java program, found by initTestCase() before any test calls runPeer().
    QString m_java;
    // Holds the files exchanged with the peer and deletes them with the test object.
    QTemporaryDir m_dir;
};

void tst_FastInfosetInterop::initTestCase()
{
    // QSKIP in initTestCase() skips all test functions, so they need no check of their own.
    m_java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (m_java.isEmpty() || !QFile::exists(QLatin1String(peerJar)))
        QSKIP("needs java and libfastinfoset-java (scripts/setup installs them)");
    QVERIFY(m_dir.isValid());
}

void tst_FastInfosetInterop::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

QString tst_FastInfosetInterop::runPeer(const char *converter, const QString &in, const QString &out)
{
    QProcess java;
    java.start(m_java, {QStringLiteral("-cp"), QLatin1String(peerJar),
                        QStringLiteral("com.sun.xml.fastinfoset.tools.") + QLatin1String(converter), in, out});
    // Also false when the program could not be started; errorString() tells the cases apart. A
    // converter still running after two minutes is killed when the QProcess is destroyed.
    if (!java.waitForFinished(120000))
        return QStringLiteral("peer did not finish: ") + java.errorString();
    // An exit code means something just after a normal exit, so a crash is tested for first.
    if (java.exitStatus() != QProcess::NormalExit || java.exitCode() != 0)
        return QString::fromLocal8Bit(java.readAllStandardError());
    return QString();
}

// Eight generated documents in two string encodings make 16 rows. The opposite direction uses
// seeds 11 to 18, so it runs on other seeds.
void tst_FastInfosetInterop::peerReadsOurDocuments_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("encoding");
    for (quint32 seed = 1; seed <= 8; ++seed) {
        for (const char *encoding : {"UTF-8", "UTF-16BE"})
            QTest::addRow("seed %u %s", seed, encoding) << seed << QString::fromLatin1(encoding);
    }
}

// Sends XML through our encoder and the peer's decoder. Both the result and the original are then
// read by QXmlStreamReader, so a difference comes from the binary form and not from two XML
// parsers.
void tst_FastInfosetInterop::peerReadsOurDocuments()
{
    QFETCH(quint32, seed);
    QFETCH(QString, encoding);
    const QByteArray xml = FiTest::generatedDocument(seed);
    QString error;
    const QByteArray octets = FiTest::transcode(xml, encoding, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Seed and encoding are part of the name, for example ours-1-UTF-8, so rows do not overwrite
    // one another's files.
    const QString base = m_dir.filePath(QStringLiteral("ours-%1-%2").arg(seed).arg(encoding));
    QVERIFY(writeFile(base + QLatin1String(".fi"), octets));
    const QString peerError = runPeer("FI_SAX_XML", base + QLatin1String(".fi"), base + QLatin1String(".xml"));
    QVERIFY2(peerError.isEmpty(), qPrintable(peerError));
    QCOMPARE(xmlTokens(readFile(base + QLatin1String(".xml"))), xmlTokens(xml));
}

// Typed attribute values and character chunks of every built-in algorithm,
// and UTF-16 strings: the octet layouts that X.891 leaves to the encoder's
// choice of form.
void tst_FastInfosetInterop::peerReadsTypedValues()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter w(&buffer);
    w.writeStartDocument();
    w.setEncoding(QStringLiteral("UTF-16BE"));
    w.writeStartElement(QStringLiteral("r"));
    w.writeAttributeValue(QStringLiteral("i"), QVariant(42));
    // Lies below the 32-bit range, so it needs the 64-bit algorithm.
    w.writeAttributeValue(QStringLiteral("l"), QVariant(qlonglong(-5000000000LL)));
    w.writeAttributeValue(QStringLiteral("s"), QVariant::fromValue<short>(-7));
    w.writeAttributeValue(QStringLiteral("b"), QVariant(true));
    // 2.5 and -0.5 have exact binary forms, so the two implementations cannot differ in how they
    // round the text.
    w.writeAttributeValue(QStringLiteral("f"), QVariant(2.5f));
    w.writeAttributeValue(QStringLiteral("d"), QVariant(-0.5));
    w.writeAttributeValue(QStringLiteral("u"), QVariant(QUuid(QStringLiteral("12345678-9abc-def0-1234-56789abcdef0"))));
    // The length is given because the data starts with a zero octet, which would otherwise end the
    // string. The peer shows these three octets as AAH/.
    w.writeAttributeValue(QStringLiteral("y"), QVariant(QByteArray("\x00\x01\xFF", 3)));
    // Stored as two octets, so the lower case is lost and the value reads 0AFF at the other end.
    w.writeEncodedAttribute(QStringLiteral("h"), QStringLiteral("0aff"), FastInfoset::AlgorithmHexadecimal);
    // Nine booleans, enough to need a second octet.
    w.writeEncodedAttribute(QStringLiteral("bl"), QStringLiteral("true false true true false true false true true"),
                            FastInfoset::AlgorithmBoolean);
    // The last character lies outside the basic plane and takes a surrogate pair in UTF-16.
    w.writeAttribute(QStringLiteral("t"), QStringLiteral("caf\u00e9 \U0001F600"));
    w.writeEncodedCharacters(QStringLiteral("1 2 3"), FastInfoset::AlgorithmInt);
    // Typed chunks bring no separator of their own. This blank keeps the list apart from the
    // base64 text; the two chunks after the empty element have none and run together as "true
    // false1.5 -2.25".
    w.writeCharacters(QStringLiteral(" "));
    w.writeBase64(QByteArray("hello"));
    w.writeCDATA(QStringLiteral("x<y&z"));
    w.writeComment(QStringLiteral("c"));
    w.writeProcessingInstruction(QStringLiteral("pi"), QStringLiteral("data"));
    w.writeEmptyElement(QStringLiteral("e"));
    w.writeEncodedCharacters(QStringLiteral("true false"), FastInfoset::AlgorithmBoolean);
    w.writeEncodedCharacters(QStringLiteral("1.5 -2.25"), FastInfoset::AlgorithmFloat);
    w.writeEndDocument();
    QVERIFY2(!w.hasError(), qPrintable(w.errorString()));

    const QString base = m_dir.filePath(QStringLiteral("typed"));
    QVERIFY(writeFile(base + QLatin1String(".fi"), buffer.data()));
    const QString peerError = runPeer("FI_SAX_XML", base + QLatin1String(".fi"), base + QLatin1String(".xml"));
    QVERIFY2(peerError.isEmpty(), qPrintable(peerError));
    // The CDATA section merges with the text before it when tokens are compared, while the
    // comment, the instruction and the element e split the text into runs.
    const QByteArray expected = QStringLiteral(
            "<r i=\"42\" l=\"-5000000000\" s=\"-7\" b=\"true\" f=\"2.5\" d=\"-0.5\""
            " u=\"12345678-9abc-def0-1234-56789abcdef0\" y=\"AAH/\" h=\"0AFF\""
            " bl=\"true false true true false true false true true\" t=\"caf\u00e9 \U0001F600\">"
            "1 2 3 aGVsbG8=<![CDATA[x<y&z]]><!--c--><?pi data?><e/>true false1.5 -2.25</r>").toUtf8();
    QCOMPARE(xmlTokens(readFile(base + QLatin1String(".xml"))), xmlTokens(expected));
}

// Enough distinct names, values and chunks that the second use of each is
// written with the medium and large index forms.
void tst_FastInfosetInterop::peerReadsLongIndexes()
{
    QByteArray xml = "<r>";
    // The first round introduces 9000 element names, attribute names, values and texts; the second
    // repeats the same strings, up to e8999, and can refer to them by index.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 9000; ++i) {
            const QByteArray n = QByteArray::number(i);
            xml += "<e" + n + " a" + n + "=\"v" + n + "\">t" + n + "</e" + n + ">";
        }
    }
    xml += "</r>";
    QString error;
    const QByteArray octets = FiTest::transcode(xml, QStringLiteral("UTF-8"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString base = m_dir.filePath(QStringLiteral("indexes"));
    QVERIFY(writeFile(base + QLatin1String(".fi"), octets));
    const QString peerError = runPeer("FI_SAX_XML", base + QLatin1String(".fi"), base + QLatin1String(".xml"));
    QVERIFY2(peerError.isEmpty(), qPrintable(peerError));
    QCOMPARE(xmlTokens(readFile(base + QLatin1String(".xml"))), xmlTokens(xml));
}

// One row per seed; the encoding is the peer's choice here.
void tst_FastInfosetInterop::weReadPeerDocuments_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 11; seed <= 18; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void tst_FastInfosetInterop::weReadPeerDocuments()
{
    QFETCH(quint32, seed);
    // The peer's XML parser would try to fetch an external document type.
    const QByteArray xml = QString::fromUtf8(FiTest::generatedDocument(seed))
                                   .remove(QRegularExpression(QStringLiteral("<!DOCTYPE[^>]*>")))
                                   .toUtf8();

    const QString base = m_dir.filePath(QStringLiteral("peer-%1").arg(seed));
    QVERIFY(writeFile(base + QLatin1String(".xml"), xml));
    // The reverse converter: the peer writes the binary form and our reader is the one under test.
    const QString peerError = runPeer("XML_SAX_FI", base + QLatin1String(".xml"), base + QLatin1String(".fi"));
    QVERIFY2(peerError.isEmpty(), qPrintable(peerError));
    const QByteArray octets = readFile(base + QLatin1String(".fi"));
    // A document may open with the binary header or with an XML declaration in front of it. Output
    // that is missing or empty fails here, before tokens are compared.
    QVERIFY(octets.startsWith(QByteArray::fromHex("e0000001")) || octets.startsWith("<?xml"));
    QCOMPARE(fastInfosetTokens(octets), xmlTokens(xml));
}

QTEST_GUILESS_MAIN(tst_FastInfosetInterop)
#include "tst_fastinfosetinterop.moc"
