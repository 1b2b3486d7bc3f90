/*
 * Checks the XML layer: the writer against expected text, the reader step by step against
 * QXmlStreamReader, the scan that refuses entity declarations and overlong attribute lists, and
 * bounded reading from a device. Most writer tests pass their calls as a Body to written(), which
 * runs it on a writer over a memory buffer and returns the text; the reader tests on well-formed
 * input share sampleXml. init() turns stray warnings into failures, so a test that expects one has
 * to announce it first.
 */
#include <functional>

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <ixmlstreamreader.h>
#include <ixmlstreamwriter.h>
#include <qstringsubset.h>
#include <xmlstreamreader.h>
#include <sequentialdevice.h>
#include "io/xmldeviceread.h"
#include "io/xmldocumentcheck.h"
#include <xmlstreamwriter.h>

class tst_XmlStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void stringSubset();
    void variantToString_data();
    void variantToString();
    void bareInterfaces();
    void writeDTD_data();
    void writeDTD();
    void writerForwards();
    void threeStringFormsWriteTheElement_data();
    void threeStringFormsWriteTheElement();
    void writerReportsDeviceFailure();
    void readerMatchesQtReader();
    void readerAttributeLookups();
    void readerReportsErrors();
    void documentCheck_data();
    void documentCheck();
    void deviceRead_data();
    void deviceRead();
};

using Body = std::function<void(IXmlStreamWriter &)>;
Q_DECLARE_METATYPE(Body)

static QString written(const Body &body)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer ends with this scope, so whatever it may still put out on destruction is in
        // the buffer when that is read.
        XmlStreamWriter writer(&buffer);
        body(writer);
    }
    return QString::fromUtf8(buffer.data());
}

void tst_XmlStream::init()
{
    // Qt Test forgets the pattern after each test function, so it is set here, ahead of each one.
    // It matches any text: a warning not announced with ignoreMessage() fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_XmlStream::stringSubset()
{
    const QStringSubset empty;
    QCOMPARE(empty.size(), 0);
    QVERIFY(empty.data() == nullptr);
    QVERIFY(empty.isNull());
    QVERIFY(empty == QString());

    const QString source = QStringLiteral("gridstorage");
    // The view points into source without copying, so source must outlive it.
    const QStringSubset view(source);
    QCOMPARE(view.size(), source.size());
    QVERIFY(view.data() == source.constData());
    // Against a QString the comparison ignores case, on either side of the operator; the length
    // still counts, as the check with the extra s shows.
    QVERIFY(view == QStringLiteral("GridStorage"));
    QVERIFY(QStringLiteral("GRIDSTORAGE") == view);
    QVERIFY(view != QStringLiteral("GridStorages"));
    // Latin-1 literals compare exactly.
    QVERIFY(view == QLatin1String("gridstorage"));
    QVERIFY(view != QLatin1String("GridStorage"));
    QCOMPARE(view.toString(), source);
    QCOMPARE(QStringView(view), QStringView(source));
    static_assert(sizeof(QStringSubset) == sizeof(QStringView), "same layout as QStringView");
}

void tst_XmlStream::variantToString_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Written with 17 significant digits, enough to read the same double back. 2.5 is exact in
    // binary, so its two digits are all that is left once trailing zeros are gone.
    QTest::newRow("double 0.1") << QVariant(0.1) << QStringLiteral("0.10000000000000001");
    QTest::newRow("double 2.5") << QVariant(2.5) << QStringLiteral("2.5");
    QTest::newRow("float") << QVariant(2.5f) << QStringLiteral("2.5");
    QTest::newRow("bool") << QVariant(true) << QStringLiteral("true");
    QTest::newRow("int") << QVariant(-42) << QStringLiteral("-42");
    // Base64: the bytes A, B and C become QUJD, and the left-over D becomes RA with two padding
    // signs.
    QTest::newRow("bytes") << QVariant(QByteArray("ABCD")) << QStringLiteral("QUJDRA==");
    QTest::newRow("uuid") << QVariant(QUuid(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}")))
                          << QStringLiteral("12345678-9abc-def0-1234-56789abcdef0");
    QTest::newRow("string") << QVariant(QStringLiteral("x y")) << QStringLiteral("x y");
    QTest::newRow("invalid") << QVariant() << QString();
}

void tst_XmlStream::variantToString()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(XmlStreamWriter::variantToString(value), text);

    // The attribute form writes the same text.
    const QString xml = written([&](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttributeValue(QStringLiteral("v"), value);
        w.writeEndElement();
    });
    QCOMPARE(xml, QStringLiteral("<e v=\"%1\"/>").arg(text));
}

void tst_XmlStream::bareInterfaces()
{
    // The interfaces can be instantiated by themselves. A bare reader acts as one at its end with
    // an error, so a loop on atEnd() stops at once.
    IXmlStreamReader reader;
    QVERIFY(reader.atEnd());
    QVERIFY(reader.hasError());
    QCOMPARE(reader.readNext(), QXmlStreamReader::NoToken);
    QCOMPARE(reader.tokenType(), QXmlStreamReader::NoToken);
    QVERIFY(!reader.readNextStartElement());
    QVERIFY(reader.name().isNull());
    QVERIFY(reader.attributes().isEmpty());
    QVERIFY(!reader.hasAttribute(QStringLiteral("a")));
    // A lookup that finds nothing still gives a variant of type QString, so callers can convert it
    // without a check.
    QCOMPARE(reader.attributeValue(QStringLiteral("a")).metaType().id(), int(QMetaType::QString));
    QVERIFY(reader.device() == nullptr);

    IXmlStreamWriter writer;
    QVERIFY(writer.hasError());
    QVERIFY(writer.device() == nullptr);
    QVERIFY(!writer.autoFormatting());
    QCOMPARE(writer.autoFormattingIndent(), 0);
}

void tst_XmlStream::writeDTD_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("systemId");
    QTest::addColumn<QString>("publicId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << QString() << QString() << QString() << QStringLiteral("<!DOCTYPE dtdname>");
    QTest::newRow("system only") << QStringLiteral("doc") << QStringLiteral("doc.dtd") << QString()
                                 << QStringLiteral("<!DOCTYPE doc SYSTEM \"doc.dtd\">");
    QTest::newRow("public only") << QStringLiteral("doc") << QString() << QStringLiteral("-//X//EN")
                                 << QStringLiteral("<!DOCTYPE doc PUBLIC \"-//X//EN\">");
    QTest::newRow("both") << QStringLiteral("doc") << QStringLiteral("doc.dtd") << QStringLiteral("-//X//EN")
                          << QStringLiteral("<!DOCTYPE doc SYSTEM \"doc.dtd\" PUBLIC \"-//X//EN\">");
}

void tst_XmlStream::writeDTD()
{
    QFETCH(QString, name);
    QFETCH(QString, systemId);
    QFETCH(QString, publicId);
    QFETCH(QString, expected);
    QCOMPARE(written([&](IXmlStreamWriter &w) { w.writeDTD(name, systemId, publicId); }), expected);
}

void tst_XmlStream::writerForwards()
{
    const QString xml = written([](IXmlStreamWriter &w) {
        w.writeStartDocument(QStringLiteral("1.0"));
        // Declared before any element is open, the namespace waits for the next start tag and
        // lands on Orvane:Root.
        w.writeNamespace(QStringLiteral("urn:orvane"), QStringLiteral("Orvane"));
        // The one-string form takes a qualified name with its prefix; the forms with a namespace
        // URI look up the prefix, so urn:orvane becomes Orvane below.
        w.writeStartElement(QStringLiteral("Orvane:Root"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("layout"));
        w.writeAttribute(QStringLiteral("urn:orvane"), QStringLiteral("id"), QStringLiteral("7"));
        w.writeEmptyElement(QStringLiteral("urn:orvane"), QStringLiteral("Empty"));
        w.writeTextElement(QStringLiteral("t"), QStringLiteral("a<b"));
        w.writeComment(QStringLiteral("c"));
        w.writeProcessingInstruction(QStringLiteral("pi"), QStringLiteral("d"));
        w.writeCDATA(QStringLiteral("x"));
        // Closes the root, which the body leaves open, and adds the final newline.
        w.writeEndDocument();
    });
    QCOMPARE(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                 "<Orvane:Root xmlns:Orvane=\"urn:orvane\" type=\"layout\" Orvane:id=\"7\">"
                                 "<Orvane:Empty/><t>a&lt;b</t><!--c--><?pi d?><![CDATA[x]]></Orvane:Root>\n"));
}

void tst_XmlStream::threeStringFormsWriteTheElement_data()
{
    QTest::addColumn<Body>("body");
    QTest::addColumn<QString>("expected");
    const QString p = QStringLiteral("p");
    // The rows run after this function has returned, so the bodies capture p by value.
    QTest::newRow("start element") << Body([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("outer"));
        // The arguments are prefix, local name and namespace. The call must open exactly one
        // element, so that the u written after one end tag lands in outer.
        w.writeStartElement(p, QStringLiteral("inner"), QStringLiteral("urn:x"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndElement(); // closes inner
        w.writeCharacters(QStringLiteral("u"));
        w.writeEndElement();
    }) << QStringLiteral("<outer><p:inner xmlns:p=\"urn:x\">t</p:inner>u</outer>");
    QTest::newRow("empty element") << Body([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("outer"));
        // An empty element leaves nothing open: the t belongs to outer, and the one
        // writeEndElement() closes outer.
        w.writeEmptyElement(p, QStringLiteral("empty"), QStringLiteral("urn:x"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndElement();
    }) << QStringLiteral("<outer><p:empty xmlns:p=\"urn:x\"/>t</outer>");
    QTest::newRow("root element with an attribute in its namespace") << Body([=](IXmlStreamWriter &w) {
        w.writeStartElement(p, QStringLiteral("r"), QStringLiteral("urn:p"));
        // The start tag is still open, so its own namespace declaration already serves the
        // attribute; the child reuses prefix p without declaring it again.
        w.writeAttribute(QStringLiteral("urn:p"), QStringLiteral("a"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("urn:p"), QStringLiteral("c"));
        w.writeEndElement();
    }) << QStringLiteral("<p:r xmlns:p=\"urn:p\" p:a=\"1\"><p:c/></p:r>");
    QTest::newRow("default namespace") << Body([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("outer"));
        w.writeStartElement(QString(), QStringLiteral("inner"), QStringLiteral("urn:d"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndElement();
        w.writeEndElement();
    }) << QStringLiteral("<outer><inner xmlns=\"urn:d\">t</inner></outer>");
    QTest::newRow("prefix without a namespace") << Body([=](IXmlStreamWriter &w) {
        // Without a namespace there is nothing to bind the prefix to. Writing it anyway would
        // leave an undeclared prefix, which a namespace-aware reader rejects, so it is dropped.
        w.writeStartElement(p, QStringLiteral("r"), QString());
        w.writeEmptyElement(p, QStringLiteral("e"), QString());
        w.writeEndElement();
    }) << QStringLiteral("<r><e/></r>");
    QTest::newRow("xml prefix") << Body([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("r"));
        w.writeEmptyElement(QStringLiteral("xml"), QStringLiteral("e"),
                            QStringLiteral("http://www.w3.org/XML/1998/namespace"));
        w.writeEndElement();
    }) << QStringLiteral("<r><xml:e/></r>");
}

void tst_XmlStream::threeStringFormsWriteTheElement()
{
    QFETCH(Body, body);
    QFETCH(QString, expected);
    const QString xml = written(body);
    QCOMPARE(xml, expected);
    // Parsing the text again shows that it is well-formed: an undeclared prefix or an unbalanced
    // tag would end in an error here.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

void tst_XmlStream::writerReportsDeviceFailure()
{
    QBuffer buffer;
    // A read-only buffer makes a write fail. The writer notices only when it first writes, so
    // hasError() is still false after construction.
    buffer.open(QIODevice::ReadOnly);
    XmlStreamWriter writer(&buffer);
    QVERIFY(!writer.hasError());
    // Must come before the write, as init() fails the test on other warnings. It covers one
    // message, so the writer may not try the device again after the first failure.
    QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
    writer.writeStartElement(QStringLiteral("a"));
    writer.writeEndElement();
    QVERIFY(writer.hasError());
}

// Holds the kinds of token the reader tests compare: declaration, doctype, attributes with and
// without prefix, escaped text, comment, instruction, CDATA, an empty element, and one that undoes
// the default namespace and contains blanks only.
static const char sampleXml[] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<!DOCTYPE root SYSTEM \"root.dtd\">"
        "<root xmlns=\"urn:d\" xmlns:p=\"urn:p\" a=\"1\" p:b=\"two\" empty=\"\">"
        "text &amp; more<p:child/><!-- note --><?target data?><![CDATA[<raw>]]>"
        "<inner xmlns=\"\">  </inner></root>";

void tst_XmlStream::readerMatchesQtReader()
{
    QXmlStreamReader qt{QByteArray(sampleXml)};
    QBuffer buffer;
    buffer.setData(QByteArray(sampleXml));
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader ours(&buffer);
    IXmlStreamReader &reader = ours;
    QVERIFY(reader.device() == &buffer);

    int tokens = 0;
    while (!qt.atEnd()) {
        const auto type = qt.readNext();
        QCOMPARE(reader.readNext(), type);
        QCOMPARE(reader.tokenType(), type);
        QCOMPARE(reader.tokenString(), qt.tokenString());
        // view() gives an exact comparison; comparing a QStringSubset with a QString ignores case
        // and would hide differences.
        QCOMPARE(reader.name().view(), qt.name());
        QCOMPARE(reader.namespaceUri().view(), qt.namespaceUri());
        QCOMPARE(reader.qualifiedName().view(), qt.qualifiedName());
        QCOMPARE(reader.prefix().view(), qt.prefix());
        QCOMPARE(reader.text().view(), qt.text());
        QCOMPARE(reader.isWhitespace(), qt.isWhitespace());
        QCOMPARE(reader.isCDATA(), qt.isCDATA());
        QCOMPARE(reader.attributes(), qt.attributes());
        QCOMPARE(reader.namespaceDeclarations(), qt.namespaceDeclarations());
        QCOMPARE(reader.dtdName().view(), qt.dtdName());
        QCOMPARE(reader.dtdSystemId().view(), qt.dtdSystemId());
        QCOMPARE(reader.processingInstructionTarget().view(), qt.processingInstructionTarget());
        QCOMPARE(reader.processingInstructionData().view(), qt.processingInstructionData());
        QCOMPARE(reader.lineNumber(), qt.lineNumber());
        QCOMPARE(reader.characterOffset(), qt.characterOffset());
        if (type == QXmlStreamReader::StartDocument) {
            QVERIFY(reader.isStandaloneDocument());
            QVERIFY(reader.documentVersion() == QLatin1String("1.0"));
            QVERIFY(reader.documentEncoding() == QLatin1String("UTF-8"));
        }
        ++tokens;
    }
    // Declaration, doctype, root start, text, child start and end, comment, instruction, CDATA,
    // inner start, blanks, inner end, root end and document end make 14. The count guards against
    // a loop that stops early with both readers in agreement.
    QCOMPARE(tokens, 14);
    QVERIFY(reader.atEnd());
    QVERIFY(!reader.hasError());
    QVERIFY(reader.errorString().isEmpty());
    QVERIFY(reader.namespaceProcessing());
    reader.setEntityExpansionLimit(77);
    QCOMPARE(reader.entityExpansionLimit(), 77);
}

void tst_XmlStream::readerAttributeLookups()
{
    QBuffer buffer;
    buffer.setData(QByteArray(sampleXml));
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.name() == QStringLiteral("ROOT"));

    QVERIFY(reader.hasAttribute(QStringLiteral("a")));
    QVERIFY(reader.hasAttribute(QStringLiteral("empty")));
    QVERIFY(reader.hasAttribute(QStringLiteral("urn:p"), QStringLiteral("b")));
    QVERIFY(reader.hasAttribute(QStringLiteral("p:b")));
    QVERIFY(!reader.hasAttribute(QStringLiteral("missing")));
    QCOMPARE(reader.attributeValue(QStringLiteral("a")), QVariant(QStringLiteral("1")));
    QCOMPARE(reader.attributeValue(QStringLiteral("urn:p"), QStringLiteral("b")), QVariant(QStringLiteral("two")));

    const QVariant missing = reader.attributeValue(QStringLiteral("missing"));
    QCOMPARE(missing.metaType().id(), int(QMetaType::QString));
    QVERIFY(missing.toString().isNull());

    // Nested reading through the interface.
    QVERIFY(reader.readNextStartElement()); // passes the characters, stops at p:child
    QCOMPARE(reader.tokenType(), QXmlStreamReader::StartElement);
    QVERIFY(reader.qualifiedName() == QLatin1String("p:child"));
    // p:child is an empty tag, but the reader still reports a start and an end for it, so skipping
    // stops at its end.
    reader.skipCurrentElement();
    QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
}

void tst_XmlStream::readerReportsErrors()
{
    QBuffer buffer;
    // b is still open when the end tag of a arrives. The error also makes atEnd() true, which is
    // what ends the loop below.
    buffer.setData(QByteArrayLiteral("<a><b></a>"));
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY(reader.hasError());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    QVERIFY(!reader.errorString().isEmpty());

    reader.clear();
    QVERIFY(!reader.hasError());
    QVERIFY(reader.device() == nullptr);
}


void tst_XmlStream::documentCheck_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("result");

    // Builds a single element with count attributes: attributes(2) gives an element r with a0="0"
    // and a1="1".
    auto attributes = [](int count) {
        QByteArray element("<r");
        for (int i = 0; i < count; ++i)
            element += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
        return element + "/>";
    };
    using C = XmlDocumentCheck::Result;
    QTest::newRow("plain") << QByteArray("<?xml version=\"1.0\"?><r a=\"1\"><c b='=>'/></r>") << int(C::Accepted);
    QTest::newRow("attributes at the bound") << attributes(256) << int(C::Accepted);
    QTest::newRow("attributes past the bound") << attributes(257) << int(C::TooManyAttributes);
    // Many attributes spread over elements are no concern.
    QTest::newRow("many elements") << QByteArray("<r>") + QByteArray(attributes(200)).repeated(20) + "</r>"
                                   << int(C::Accepted);
    // '=' and '>' inside quoted values, comments, CDATA and instructions are text.
    QTest::newRow("quoted markup") << QByteArray("<r a=\"x=y=z>\" b='>=='/>") << int(C::Accepted);
    QTest::newRow("comment and CDATA") << QByteArray("<r><!-- a=b c=d <!ENTITY x 'y'> --><![CDATA[a=b=c=d]]></r>")
                                       << int(C::Accepted);
    QTest::newRow("external DTD") << QByteArray("<!DOCTYPE r SYSTEM \"r.dtd\"><r/>") << int(C::Accepted);
    QTest::newRow("internal subset without entities")
            << QByteArray("<!DOCTYPE r [<!ELEMENT r EMPTY>]><r/>") << int(C::Accepted);
    QTest::newRow("entity declared") << QByteArray("<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;&a;</r>")
                                     << int(C::DeclaresEntities);
    // The bracket in the quoted default value must not end the internal subset, or the entity
    // declaration after it would be missed.
    QTest::newRow("entity after a quoted bracket")
            << QByteArray("<!DOCTYPE r [<!ATTLIST r x CDATA \"]\"><!ENTITY a \"b\">]><r/>") << int(C::DeclaresEntities);
    const QString wide = QStringLiteral("<!DOCTYPE r [<!ENTITY a \"b\">]><r/>");
    // Two bytes per UTF-16 unit, in the machine's byte order and without a byte order mark. Each
    // letter of the keyword is thus separated from the next by a zero byte.
    QByteArray utf16(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
    QTest::newRow("entity in UTF-16") << utf16 << int(C::DeclaresEntities);
    // Near misses of each closing mark: a dash or bracket too many before the true one, or too
    // few. The literal is split between the question marks since two of them followed by > form a
    // trigraph.
    QTest::newRow("closings split") << QByteArray("<r><!-- -- - ---><![CDATA[ ]] ]]]><?p ?" "?><a=b c=d>?>-->]]></r>")
                                    << int(C::Accepted);
    // If the extra dash kept the comment from closing, the 257 attributes would count as comment
    // text and the document would pass.
    QTest::newRow("attributes after split closings")
            << QByteArray("<r><!-- --->") + attributes(257) + "</r>" << int(C::TooManyAttributes);
    QTest::newRow("almost an entity") << QByteArray("<!DOCTYPE r [<!ENTITx a \"b\"><!ELEMENT r EMPTY>]><r/>")
                                      << int(C::Accepted);
    // The first < begins a match that the second breaks. That second one has to start a new match,
    // or the keyword after it goes unseen.
    QTest::newRow("entity after an opening bracket")
            << QByteArray("<!DOCTYPE r [<<!ENTITY a \"b\">]><r/>") << int(C::DeclaresEntities);
    QTest::newRow("short") << QByteArray("<") << int(C::Accepted);
    const QString many = QString::fromLatin1(attributes(300));
    QTest::newRow("attributes in UTF-16")
            << QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(many.utf16()), many.size() * 2)
            << int(C::TooManyAttributes);
}

void tst_XmlStream::documentCheck()
{
    QFETCH(QByteArray, document);
    QFETCH(int, result);
    QCOMPARE(int(XmlDocumentCheck::check(document)), result);
    // The same document arriving in pieces of any size, as from a pipe.
    for (int piece = 1; piece <= 9; ++piece) {
        // Each piece size needs a scanner of its own, as a scanner carries its state from one
        // feed() to the next. Pieces of one byte cut every keyword at every place and split UTF-16
        // units in half; the result must match that of check() on the whole document.
        XmlDocumentCheck::Scanner scanner;
        for (qsizetype at = 0; at < document.size(); at += piece)
            scanner.feed(document.constData() + at, qMin<qsizetype>(piece, document.size() - at));
        QVERIFY2(int(scanner.finish()) == result, qPrintable(QStringLiteral("pieces of %1").arg(piece)));
    }
    QCOMPARE(XmlDocumentCheck::errorText(XmlDocumentCheck::Result(result)).isEmpty(),
             result == XmlDocumentCheck::Accepted);
}

void tst_XmlStream::deviceRead_data()
{
    // chunk limits the bytes of one read and step is what arrives per wait; 0 means no limit and
    // all at once.
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("completeAtRoot");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("readBytes");
    QTest::addColumn<int>("waits");
    using R = XmlDeviceRead::Result;
    // The document is 40 bytes: "<r>" 34 blanks "</r>"... then 60 more.
    QTest::newRow("all there") << 0 << 0 << 1000 << false << int(R::Ended) << 100 << 1;
    QTest::newRow("3 bytes a read") << 3 << 0 << 1000 << false << int(R::Ended) << 100 << 1;
    // 7 bytes are there at the start, 14 waits bring the other 93, and one more that brings
    // nothing ends the read: 15.
    QTest::newRow("a pipe delivering 7 bytes a wait") << 0 << 7 << 1000 << false << int(R::Ended) << 100 << 15;
    // The read takes one byte past the bound to know that there is more, hence 51. The first 7
    // bytes and seven waits of 7 make 56, enough to reach it.
    QTest::newRow("more than the bound") << 3 << 7 << 50 << false << int(R::TooLarge) << 51 << 7;
    QTest::newRow("at the bound") << 0 << 7 << 100 << false << int(R::Ended) << 100 << 15;
    // Complete once the root has closed: the read stops at the pause after
    // it, without waiting for the rest.
    QTest::newRow("whole at a pause") << 0 << 20 << 1000 << true << int(R::Stopped) << 40 << 1;
}

void tst_XmlStream::deviceRead()
{
    QFETCH(int, chunk);
    QFETCH(int, step);
    QFETCH(int, maximum);
    QFETCH(bool, completeAtRoot);
    QFETCH(int, result);
    QFETCH(int, readBytes);
    QFETCH(int, waits);
    const QByteArray root = "<r>" + QByteArray(33, ' ') + "</r>";
    const QByteArray bytes = root + QByteArray(60, ' ');
    // 3 + 33 + 4 bytes. The row that stops at the root depends on this size: 20 bytes at first and
    // 20 after one wait end exactly with the closing tag.
    QCOMPARE(root.size(), 40);
    SequentialDevice device(bytes, chunk, step);
    XmlDeviceRead::Bounds bounds;
    bounds.maximumBytes = maximum;
    bounds.quietMilliseconds = 1;
    QByteArray data;
    QByteArray seen;
    const auto onChunk = [&seen](QByteArrayView piece) {
        seen += piece;
        return true;
    };
    // Tells the read that a pause may be taken as the end. It is true only for rows with
    // completeAtRoot, and then only while the data so far ends with the closing tag; blanks behind
    // it make it false again.
    const auto complete = [&](const QByteArray &sofar) { return completeAtRoot && sofar.endsWith("</r>"); };
    QCOMPARE(int(XmlDeviceRead::readToEnd(&device, bounds, data, onChunk, complete)), result);
    QCOMPARE(data.size(), readBytes);
    QCOMPARE(data, bytes.left(readBytes));
    // Every piece was shown but the one beyond the bound.
    if (result != XmlDeviceRead::TooLarge)
        QCOMPARE(seen, data);
    QCOMPARE(device.waits(), waits);

    // A chunk handler that answers false stops the read there.
    SequentialDevice again(bytes, 10);
    QByteArray first;
    QCOMPARE(int(XmlDeviceRead::readToEnd(&again, bounds, first, [](QByteArrayView) { return false; },
                                          [](const QByteArray &) { return false; })),
             int(XmlDeviceRead::Stopped));
    // The piece that the handler refused is still kept: one read of up to 10 bytes, and each row's
    // bound is larger than that.
    QCOMPARE(first, bytes.left(qMin(10, maximum + 1)));
}

QTEST_GUILESS_MAIN(tst_XmlStream)
#include "tst_xmlstream.moc"
