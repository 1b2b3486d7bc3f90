/*
 * Checks the stream reader against documents spelled out octet by octet and against documents made
 * by the stream writer. Valid input is read to a list of tokens and compared with a given list or
 * with what QXmlStreamReader makes of the same content. Broken input is read until atEnd(), after
 * which the error code, the text and the Invalid token are checked. Several tests feed the octets
 * through devices that deliver them in pieces or pause, because the result must not depend on how
 * the data arrives. An error stays in force until the reader gets another device or is cleared.
 */
#include <QtCore/QBuffer>
#include <memory>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <fastinfosetexception.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>

#include "fitestsupport.h"

using FiTest::fi;

namespace {
// The four octets that open a document. Rows that set property flags append to this directly.
const QByteArray H = QByteArray::fromHex("E0000001");

// Puts the prefix that the reader's own error texts share in front of the expected wording.
QString message(const char *text)
{
    return QStringLiteral("FastInfoset::ErrorCode: ") + QLatin1String(text);
}

// An initial vocabulary of restricted alphabets (one table entry each).
QByteArray alphabets(const QStringList &entries)
{
    // 20 flags an initial vocabulary among the document properties, and 08 00 flags the alphabet
    // table within it.
    QByteArray out = H + fi("20 08 00");
    const int n = int(entries.size());
    // The table length is stored less one in a single octet up to 128 entries, and less 129 in
    // three octets from there on. One entry gives 00; 257 entries give 257 - 129 = 128, written 80
    // 00 80. The list must not be empty, since the format has no length of zero here.
    if (n <= 128) {
        out += char(n - 1);
    } else {
        const int v = n - 129;
        out += char(0x80 | (v >> 16));
        out += char(v >> 8);
        out += char(v);
    }
    for (const QString &entry : entries)
        out += FiTest::nonIdentifyingUtf8(entry);
    return out;
}
} // namespace

class tst_FastInfosetReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Unexpected warnings fail each test function; Qt clears the filter after every one.
    void init();

    void version();
    void tokensMatchQtReader_data();
    void tokensMatchQtReader();
    void tokenSequences_data();
    void tokenSequences();
    void documentProperties();
    void typedAttributeValues_data();
    void typedAttributeValues();
    void attributeLookups();
    void heldAttributeListsKeepTheirValues();
    void accessorsOnWrongToken();
    void readerWithoutDevice();
    void documentsOneAfterAnother_data();
    void documentsOneAfterAnother();
    void fileConstructor();
    void pipesAndSocketsThatPause_data();
    void pipesAndSocketsThatPause();
    void readNextStartElementAndSkip();
    void errors_data();
    void errors();
    void errorsStayUntilReset();
    void truncatedAtEveryOffset_data();
    void truncatedAtEveryOffset();
    void hostileLengthsAllocateNothing();
    void tooDeep();
    void expansionBudget_data();
    void expansionBudget();
    void malformedFiles_data();
    void malformedFiles();
};

void tst_FastInfosetReader::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_FastInfosetReader::version()
{
    // Tied to the library's version string; when that changes, this has to follow.
    QCOMPARE(QByteArray(getFastInfosetVersion()), QByteArray("4.0.1"));
}

// Documents whose tokens QXmlStreamReader gives alike for the equivalent XML.
void tst_FastInfosetReader::tokensMatchQtReader_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QByteArray>("xml");

    // Reads as follows: the header, 00 for no properties, 3C for an element with a literal name,
    // 00 for a name of one octet, and FF, which ends two things at once, the element and the
    // document.
    QTest::newRow("minimal") << fi("E0000001 00 3C 00 'a' FF") << QByteArray("<a/>");
    // The declaration may state the version, the standalone flag, both or neither, but it names
    // the encoding finf in every form accepted here.
    static const char *const declarations[] = {
        "<?xml encoding='finf'?>",
        "<?xml version='1.0' encoding='finf'?>",
        "<?xml version='1.1' encoding='finf'?>",
        "<?xml encoding='finf' standalone='no'?>",
        "<?xml encoding='finf' standalone='yes'?>",
        "<?xml version='1.0' encoding='finf' standalone='no'?>",
        "<?xml version='1.1' encoding='finf' standalone='no'?>",
        "<?xml version='1.0' encoding='finf' standalone='yes'?>",
        "<?xml version='1.1' encoding='finf' standalone='yes'?>",
    };
    for (const char *declaration : declarations) {
        // The expected XML has no declaration, so this also shows that the optional text ahead of
        // the header leaves no trace in the tokens.
        QTest::newRow(declaration) << QByteArray(declaration) + fi("E0000001 00 3C 00 'a' FF")
                                   << QByteArray("<a/>");
    }
    // 7C is 3C with the bit for attributes added. F0 closes the attribute list, a single end where
    // FF would close two.
    QTest::newRow("attribute and text") << fi("E0000001 00 7C 03 'root' 78 00 'a' 40 '1' F0 81 'hi' FF")
                                        << QByteArray("<root a=\"1\">hi</root>");
    // A declared prefix and namespace enter the tables behind the built-in xml entries at index 0.
    // So 81 means index 1, here p and urn:p, and 82 is the second declared namespace, urn:d.
    QTest::newRow("namespaces")
            << fi("E0000001 00 78 CF 00 'p' 04 'urn:p' F0 3F 81 81 00 'a' 7B 81 81 00 'x' 40 '1' F0"
                  " 38 CD 04 'urn:d' F0 3D 82 00 'b' FF F0")
            << QByteArray("<p:a xmlns:p=\"urn:p\" p:x=\"1\"><b xmlns=\"urn:d\"/></p:a>");
    // 80 80 refers to index 0 of both tables, the built-in xml prefix and its namespace, so no
    // declaration is needed.
    QTest::newRow("xml prefix without declaration")
            << fi("E0000001 00 7C 00 'a' 7B 80 80 03 'lang' 01 'en' FF F0")
            << QByteArray("<a xml:lang=\"en\"/>");
    // CC carries neither a prefix nor a namespace and takes back the default namespace, as
    // xmlns="" does.
    QTest::newRow("undeclared default namespace")
            << fi("E0000001 00 38 CD 04 'urn:d' F0 3D 81 00 'a' 38 CC F0 3C 00 'b' FF F0")
            << QByteArray("<a xmlns=\"urn:d\"><b xmlns=\"\"/></a>");
    QTest::newRow("dtd comment pi")
            << fi("E0000001 00 C6 04 'r.dtd' F0 E2 00 'c' 3C 00 'r' E1 01 'pi' 03 'data' 80 't' FF")
            << QByteArray("<!DOCTYPE r SYSTEM \"r.dtd\"><!--c--><r><?pi data?>t</r>");
    // Once written literally, names and values are referred to by position. In 41 00 80 the 41 is
    // element name 1 (e) with attributes, 00 is attribute name 0 (v) and 80 is value 0 (same).
    QTest::newRow("indexed names and values")
            << fi("E0000001 00 3C 00 'r' 7C 00 'e' 78 00 'v' 43 'same' FF 41 00 80 FF 41 00 44 'other' FF FF")
            << QByteArray("<r><e v=\"same\"/><e v=\"same\"/><e v=\"other\"/></r>");
    // 91 stores the chunk "ab" in the table as well as reporting it, and A0 later repeats chunk 0.
    QTest::newRow("chunk table") << fi("E0000001 00 3C 00 'r' 3C 00 'e' 91 'ab' F0 01 A0 FF F0")
                                 << QByteArray("<r><e>ab</e><e>ab</e></r>");
    // The numeric alphabet packs two characters into an octet. 12 3F is "123", with F filling the
    // unused half; 1C 5D A3 is "1.5E-3" and needs no filler.
    QTest::newRow("restricted alphabets") << fi("E0000001 00 7C 00 'a' 78 00 'v' 20 01 12 3F F0 88 02 00 1C 5D A3 FF")
                                          << QByteArray("<a v=\"123\">1.5E-3</a>");
    // In this alphabet the half-octet C stands for T, whereas the numeric one uses it for the
    // decimal point: 20 24 A0 1C 12.
    QTest::newRow("date alphabet") << fi("E0000001 00 3C 00 'a' 88 06 02 20 24 A0 1C 12 FF")
                                   << QByteArray("<a>2024-01T12</a>");
    QTest::newRow("int characters") << fi("E0000001 00 3C 00 'a' 8C 0E 01 00 00 00 2A FF")
                                    << QByteArray("<a>42</a>");
    QTest::newRow("cdata") << fi("E0000001 00 3C 00 'a' 8C 26 00 'x<y' FF")
                           << QByteArray("<a><![CDATA[x<y]]></a>");
    QTest::newRow("nested empty") << fi("E0000001 00 3C 00 'a' 3C 00 'b' FF F0") << QByteArray("<a><b/></a>");
    // Four octets form one character beyond the basic plane, which the reader has to deliver as
    // two QChars.
    QTest::newRow("utf-8 beyond the BMP") << fi("E0000001 00 3C 00 'a' 82 01 F0 9F 98 80 FF")
                                          << QByteArray("<a>\xF0\x9F\x98\x80</a>");
    QTest::newRow("utf-16 text") << fi("E0000001 00 3C 00 'a' 86 01 0058 00E9 FF")
                                 << QByteArray("<a>X\xC3\xA9</a>");
    // The document brings prefixes a and b and local name x with it. Because xml holds index 0 of
    // the prefixes, 81 is a, while 80 is the first local name, x.
    QTest::newRow("initial vocabulary")
            << fi("E0000001 20 02 80 01 00 'a' 00 'b' 00 00 'x' 38 CF 81 04 'urn:a' F0 3F 81 81 80 FF")
            << QByteArray("<a:x xmlns:a=\"urn:a\"/>");
    // 58 is 40 + 10 + 08: additional data, notations and unparsed entities. They are read past and
    // produce no tokens.
    QTest::newRow("skipped properties")
            << fi("E0000001 58 00 01 'id' 01 'dt' C0 00 'n' F0 D0 00 'e' 00 's' 00 'n' F0 3C 00 'a' FF")
            << QByteArray("<a/>");
}

void tst_FastInfosetReader::tokensMatchQtReader()
{
    QFETCH(QByteArray, octets);
    QFETCH(QByteArray, xml);
    const QStringList expected = FiTest::xmlTokens(xml);
    // If the XML failed to parse at once, a reader failing in the same way could seem to match, so
    // the expectation itself is checked first.
    QVERIFY(!expected.first().startsWith(QLatin1String("error")));
    QCOMPARE(FiTest::fiTokens(octets), expected);

    // The same octets trickling in from a sequential device.
    FiTest::TrickleDevice device(octets, 2);
    FastInfosetStreamReader reader(&device);
    QStringList tokens;
    // The tokens are collected by hand here, so that an error on the way stops the test with the
    // reader's own message.
    while (!reader.atEnd()) {
        reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        tokens.append(FiTest::describe(reader));
    }
    QCOMPARE(tokens, expected);
}

// Documents with no plain-XML twin: the token list is given.
void tst_FastInfosetReader::tokenSequences_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("expected");

    // The entity reference gives no token, yet it still separates the two chunks, which are
    // reported one by one.
    QTest::newRow("entity reference between chunks")
            << fi("E0000001 00 3C 00 'a' 81 'on' C8 02 'amp' 80 'e' FF")
            << QStringList{"StartDocument", "Start {}a a", "Chars \"on\"", "Chars \"e\"", "End {}a a", "EndDocument"};
    // The length octet 0F means 15 + 3 = 18 octets, nine UTF-16 units. The carriage return comes
    // through as it is; an XML parser would normalise it, so no XML text can serve as the
    // expectation.
    QTest::newRow("utf-16 with line ends, markup and a pair")
            << fi("E0000001 00 3C 00 'a' 86 0F 0078 000A 000D 003C 0026 005D 003E D83D DE00 FF")
            << QStringList{"StartDocument", "Start {}a a", QStringLiteral("Chars \"x\n\r<&]>\U0001F600\""),
                           "End {}a a", "EndDocument"};
    // Four octets do not divide into groups of three. The first chunk reports 00 01 02 as AAEC and
    // holds back 03, which then opens the second: 03 to 08 give AwQFBgcI. Encoding the chunks
    // separately would put padding in the middle of the text.
    QTest::newRow("base64 over two chunks")
            << fi("E0000001 00 3C 00 'a' 8C 06 01 00010203 8C 06 02 0405060708 FF")
            << QStringList{"StartDocument", "Start {}a a", "Chars \"AAEC\"", "Chars \"AwQFBgcI\"", "End {}a a",
                           "EndDocument"};
    // Two characters and the terminator need two bits each, so 1F is 00 01 11 11: a, b and two
    // terminators.
    QTest::newRow("table alphabet")
            << alphabets({QStringLiteral("ab")}) + fi("3C 00 'a' 88 80 1F FF")
            << QStringList{"StartDocument", "Start {}a a", "Chars \"ab\"", "End {}a a", "EndDocument"};
    // Here FF ends the document type and the document together.
    QTest::newRow("dtd ending its document")
            << fi("E0000001 00 C4 FF")
            << QStringList{"StartDocument", "DTD system= public=", "EndDocument"};
    // A document type declaration is reported inside an element too, where XML would not allow
    // one.
    QTest::newRow("dtd inside an element")
            << fi("E0000001 00 3C 00 'a' C5 00 'p' F0 FF")
            << QStringList{"StartDocument", "Start {}a a", "DTD system= public=p", "End {}a a", "EndDocument"};
    // Where a string is expected, FF stands for the empty string and not for two ends. The
    // attribute, the comment and the instruction data each show this.
    QTest::newRow("empty strings")
            << fi("E0000001 00 7C 00 'a' 78 00 'v' FF F0 E2 FF E1 00 't' FF FF")
            << QStringList{"StartDocument", "Start {}a a @v=", "Comment \"\"", "PI t \"\"", "End {}a a",
                           "EndDocument"};
}

void tst_FastInfosetReader::tokenSequences()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, expected);
    QCOMPARE(FiTest::fiTokens(octets), expected);
}

void tst_FastInfosetReader::documentProperties()
{
    // Encoding scheme, standalone and version: stating a version makes the
    // document not standalone.
    QBuffer buffer;
    // 07 announces the encoding scheme, the standalone flag and the version, and they follow in
    // that order.
    buffer.setData(fi("E0000001 07 05 'UTF-16' 01 42 '1.0' 3C 00 'a' E2 80 FF"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.documentEncoding() == QLatin1String("UTF-8"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartDocument);
    // The scheme named in the document is not known yet at StartDocument; it shows from the next
    // token on.
    QVERIFY(reader.documentEncoding() == QLatin1String("UTF-8"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartElement);
    QVERIFY(reader.documentEncoding() == QLatin1String("UTF-16"));
    QVERIFY(reader.documentVersion() == QLatin1String("1.0"));
    QVERIFY(!reader.isStandaloneDocument());
    // The version was added to the other strings: a comment refers to it.
    QCOMPARE(reader.readNext(), QXmlStreamReader::Comment);
    QCOMPARE(reader.text().toString(), QStringLiteral("1.0"));

    // QBuffer takes new data only while it is closed, and it would warn otherwise, which fails the
    // test.
    buffer.close();
    buffer.setData(fi("E0000001 02 01 3C 00 'a' FF"));
    buffer.open(QIODevice::ReadOnly);
    reader.setDevice(&buffer);
    // Passes StartDocument, because the properties are not available until the token after it.
    reader.readNext();
    reader.readNext();
    QVERIFY(reader.isStandaloneDocument());
    // The version of the previous document must not remain after setDevice().
    QVERIFY(reader.documentVersion().isEmpty());
}

// Each row holds the octets of one attribute value, the variant attributeValue() should give and
// the text attributes() should give.
void tst_FastInfosetReader::typedAttributeValues_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("short") << fi("30 21 FF FE") << QVariant::fromValue<short>(-2) << QStringLiteral("-2");
    QTest::newRow("int") << fi("30 33 00 00 00 2A") << QVariant(42) << QStringLiteral("42");
    // Two integers have no variant type of their own, so the typed value is the list as text.
    QTest::newRow("int list") << fi("30 37 00000001 00000002") << QVariant(QStringLiteral("1 2"))
                              << QStringLiteral("1 2");
    // 0x00000001 2A05F200 is 4294967296 + 705032704 = 5000000000.
    QTest::newRow("long") << fi("30 47 00000001 2A05F200") << QVariant(qlonglong(5000000000LL))
                          << QStringLiteral("5000000000");
    QTest::newRow("boolean") << fi("30 50 38") << QVariant(true) << QStringLiteral("true");
    QTest::newRow("float") << fi("30 63 40200000") << QVariant(2.5f) << QStringLiteral("2.5");
    // The typed value keeps the double itself; its text has 17 significant digits, enough to read
    // the same double back.
    QTest::newRow("double") << fi("30 77 3FB999999999999A") << QVariant(0.1)
                            << QStringLiteral("0.10000000000000001");
    const QUuid uuid(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}"));
    QTest::newRow("uuid") << fi("30 88 07 123456789ABCDEF0 123456789ABCDEF0") << QVariant(uuid)
                          << QStringLiteral("12345678-9abc-def0-1234-56789abcdef0");
    // The typed value is the raw octets ABC, while the text is their base64 form.
    QTest::newRow("base64") << fi("30 12 414243") << QVariant(QByteArray("ABC")) << QStringLiteral("QUJD");
    QTest::newRow("hexadecimal") << fi("30 01 0AFF") << QVariant(QStringLiteral("0AFF")) << QStringLiteral("0AFF");
}

void tst_FastInfosetReader::typedAttributeValues()
{
    QFETCH(QByteArray, value);
    QFETCH(QVariant, typed);
    QFETCH(QString, text);

    QBuffer buffer;
    // Wraps the value in element e with the single attribute n. FF ends the attribute list and the
    // element, F0 the document.
    buffer.setData(fi("E0000001 00 7C 00 'e' 78 00 'n'") + value + fi("FF F0"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    const QVariant actual = reader.attributeValue(QStringLiteral("n"));
    // The type is compared apart from the value, because QVariant treats equal numbers of
    // different types as equal.
    QCOMPARE(actual.metaType(), typed.metaType());
    QCOMPARE(actual, typed);
    QCOMPARE(reader.attributes().value(QStringLiteral("n")).toString(), text);
}

// Two attributes share the local name a, one without a namespace and one in urn:p, so a lookup
// that ignores the namespace returns the wrong value.
void tst_FastInfosetReader::attributeLookups()
{
    // <e xmlns:p="urn:p" a="1" p:a="2"/>
    QBuffer buffer;
    buffer.setData(fi("E0000001 00 78 CF 00 'p' 04 'urn:p' F0 3C 00 'e' 78 00 'a' 00 '1' 7B 81 81 81 00 '2' FF F0"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    // The plain name finds the attribute without a namespace. The other one is found by its
    // prefixed name or by namespace and local name.
    QCOMPARE(reader.attributeValue(QStringLiteral("a")), QVariant(QStringLiteral("1")));
    QCOMPARE(reader.attributeValue(QStringLiteral("p:a")), QVariant(QStringLiteral("2")));
    QCOMPARE(reader.attributeValue(QStringLiteral("urn:p"), QStringLiteral("a")), QVariant(QStringLiteral("2")));
    QVERIFY(reader.hasAttribute(QStringLiteral("p:a")));
    // A prefix that was never declared means "not found" and raises no error.
    QVERIFY(!reader.hasAttribute(QStringLiteral("q:a")));
    // An absent attribute gives an invalid variant, which a caller can tell from an empty value.
    QVERIFY(!reader.attributeValue(QStringLiteral("missing")).isValid());

    // Qt's list finds the namespaced attribute by namespace and local name.
    const QXmlStreamAttributes attributes = reader.attributes();
    QCOMPARE(attributes.size(), 2);
    QCOMPARE(attributes.value(QStringLiteral("urn:p"), QStringLiteral("a")).toString(), QStringLiteral("2"));
    QCOMPARE(attributes.value(QStringLiteral("a")).toString(), QStringLiteral("1"));
    QCOMPARE(reader.namespaceDeclarations().size(), 1);
    QCOMPARE(reader.namespaceDeclarations().first().prefix().toString(), QStringLiteral("p"));

    // The declarations of an element can still be read at its end.
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    QCOMPARE(reader.namespaceDeclarations().size(), 1);
}

void tst_FastInfosetReader::heldAttributeListsKeepTheirValues()
{
    // Readers keep the list of an element while they read its children.
    // Element i has a text attribute and, alternately, a typed and a text
    // value in its second slot; more elements are held at once than the
    // reader keeps lists for, nested and side by side.
    const int count = 40;
    // The first field makes the UUIDs distinct, so a value that ends up in the wrong element is
    // noticed.
    auto uuidOf = [](int i) { return QUuid(uint(i + 1), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11); };
    QByteArray bytes;
    {
        // The inner block destroys the writer and its buffer before the octets are read.
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        FastInfosetStreamWriter writer(&out);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("root"));
        for (int i = 0; i < count; ++i) {
            writer.writeStartElement(QStringLiteral("e"));
            writer.writeAttribute(QStringLiteral("i"), QString::number(i));
            if (i % 2)
                writer.writeAttribute(QStringLiteral("u"), QStringLiteral("text %1").arg(i));
            else
                writer.writeEncodedAttribute(QStringLiteral("u"), QVariant(uuidOf(i)), FastInfoset::AlgorithmUUID);
            // Every fourth element closes two levels. Of the 40 elements 20 are closed this way,
            // and writeEndDocument() closes the others, so the document has both siblings and
            // growing depth.
            if (i % 4 == 3) {
                writer.writeEndElement();
                writer.writeEndElement();
            }
        }
        writer.writeEndDocument();
    }

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QList<QXmlStreamAttributes> held;
    while (!reader.atEnd()) {
        // Passes over other tokens and the root element, so the size of the list is the number of
        // the element at hand.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name().view() != u"e")
            continue;
        const int i = int(held.size());
        // The typed value is asked for before the attribute list, so both ways of reading one
        // attribute are used on the same element.
        const QVariant u = reader.attributeValue(QStringLiteral("u"));
        if (i % 2)
            QCOMPARE(u, QVariant(QStringLiteral("text %1").arg(i)));
        else
            QCOMPARE(u, QVariant(uuidOf(i)));
        held.append(reader.attributes());
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(held.size(), count);
    // By now the reader has gone through the whole document, so lists that merely pointed into
    // storage it uses again would show later values.
    for (int i = 0; i < count; ++i) {
        const QXmlStreamAttributes &a = held.at(i);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.value(QStringLiteral("i")).toString(), QString::number(i));
        const QString u = i % 2 ? QStringLiteral("text %1").arg(i) : uuidOf(i).toString(QUuid::WithoutBraces);
        QCOMPARE(a.value(QStringLiteral("u")).toString(), u);
        QCOMPARE(a.at(0).qualifiedName().toString(), QStringLiteral("i"));
        QVERIFY(a.at(0).namespaceUri().isEmpty());
    }
}

void tst_FastInfosetReader::accessorsOnWrongToken()
{
    QBuffer buffer;
    // Element p contains a, and a contains the text t and the comment c. Each kind of token is
    // then asked for things that belong to another.
    buffer.setData(fi("E0000001 00 3C 00 'p' 3C 00 'a' 80 't' E2 00 'c' F0 FF"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartDocument);
    // Tokens without a name of their own answer with a fixed label: #document, #text or #comment.
    QVERIFY(reader.qualifiedName() == QLatin1String("#document"));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());

    QVERIFY_THROWS_EXCEPTION(FastInfosetIllegalArgumentError, reader.attributeValue(QString()));
    try {
        reader.hasAttribute(QString());
        // Reached just when the call before it did not throw.
        QFAIL("no exception");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.code, qint32(FastInfoset::FSIIllegalArgumentError));
        QCOMPARE(e.message, message("Local name cannot be empty."));
    }

    QCOMPARE(reader.readNext(), QXmlStreamReader::Characters);
    QVERIFY(reader.qualifiedName() == QLatin1String("#text"));
    QVERIFY(reader.name() == QLatin1String("#text"));
    try {
        reader.attributes();
        QFAIL("no exception");
    } catch (const FastInfosetIllegalStateError &e) {
        // attributes() reports the name of a different method in its message. The text is compared
        // as a whole, so it is part of what callers can rely on.
        QCOMPARE(e.message, message("Method getAttributeValue() called in invalid state."));
    }
    QVERIFY_THROWS_EXCEPTION(FastInfosetIllegalStateError, reader.hasAttribute(QStringLiteral("x")));
    try {
        reader.namespaceDeclarations();
        QFAIL("no exception");
    } catch (const FastInfosetIllegalStateError &e) {
        QCOMPARE(e.message, message("Method getNamespaceCount() called in invalid state."));
    }
    try {
        reader.processingInstructionTarget();
        QFAIL("no exception");
    } catch (const FastInfosetIllegalStateError &e) {
        QCOMPARE(e.message, message("Method get PI target called in invalid state."));
    }
    try {
        reader.processingInstructionData();
        QFAIL("no exception");
    } catch (const FastInfosetIllegalStateError &e) {
        QCOMPARE(e.message, message("Method get PI data called in invalid state."));
    }
    // Misuse is not a stream error.
    QVERIFY(!reader.hasError());

    QCOMPARE(reader.readNext(), QXmlStreamReader::Comment);
    QVERIFY(reader.name() == QLatin1String("#comment"));
    QVERIFY(reader.text() == QLatin1String("c"));
    QCOMPARE(reader.readNext(), QXmlStreamReader::EndElement);
    // The name is available again at the end of the element, after the text and comment inside it.
    QVERIFY(reader.qualifiedName() == QLatin1String("a"));
    QCOMPARE(reader.tokenString(), QStringLiteral("EndElement"));
    // Stays 0 even after several tokens; the position is not counted in lines.
    QCOMPARE(reader.lineNumber(), 0);
}

void tst_FastInfosetReader::documentsOneAfterAnother_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<int>("textLength");
    QTest::addColumn<bool>("newReaders");
    // Shorter and longer than what the reader reads ahead.
    QTest::newRow("buffer, short documents, a reader each") << false << 10 << true;
    QTest::newRow("buffer, long documents, a reader each") << false << 5000 << true;
    QTest::newRow("buffer, short documents, setDevice") << false << 10 << false;
    QTest::newRow("file, short documents, a reader each") << true << 10 << true;
    QTest::newRow("file, long documents, setDevice") << true << 5000 << false;
}

// Writes three documents back to back on one device and reads them in turn. This works if a reader
// leaves the device at the end of its own document, returning whatever it had read ahead.
void tst_FastInfosetReader::documentsOneAfterAnother()
{
    QFETCH(bool, file);
    QFETCH(int, textLength);
    QFETCH(bool, newReaders);
    QBuffer buffer;
    QTemporaryFile temporary;
    QIODevice *device = &buffer;
    if (file) {
        QVERIFY(temporary.open());
        device = &temporary;
    } else {
        QVERIFY(buffer.open(QIODevice::ReadWrite));
    }
    const QStringList names = { QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") };
    for (const QString &name : names) {
        // A new writer per document appends at the current position of the device.
        FastInfosetStreamWriter writer(device);
        writer.writeStartDocument();
        // The text repeats the first letter of the name, for example "f" 5000 times, so text from
        // a neighbouring document shows up in the comparison.
        writer.writeTextElement(name, QString(textLength, name.front()));
        writer.writeEndDocument();
        QVERIFY2(!writer.hasError(), qPrintable(writer.errorString()));
    }
    QVERIFY(device->seek(0));
    FastInfosetStreamReader shared;
    QStringList read;
    for (int i = 0; i < names.size(); ++i) {
        std::unique_ptr<FastInfosetStreamReader> own;
        FastInfosetStreamReader *reader = &shared;
        if (newReaders) {
            own = std::make_unique<FastInfosetStreamReader>(device);
            reader = own.get();
        } else {
            // Setting the same device again is what starts the shared reader on the next document.
            shared.setDevice(device);
        }
        QString text;
        // The error test keeps the loop from running on when EndDocument is never reached.
        while (reader->readNext() != QXmlStreamReader::EndDocument && !reader->hasError()) {
            if (reader->tokenType() == QXmlStreamReader::StartElement)
                read.append(reader->name().toString());
            else if (reader->tokenType() == QXmlStreamReader::Characters)
                text += reader->text().toString();
        }
        QVERIFY2(!reader->hasError(), qPrintable(reader->errorString()));
        QCOMPARE(text, QString(textLength, names.at(i).front()));
    }
    QCOMPARE(read, names);
    // The last reader has to consume the final octet too.
    QVERIFY(device->atEnd());
}

// A reader without a device answers with neutral values and throws nothing, in contrast to a
// reader standing on the wrong token.
void tst_FastInfosetReader::readerWithoutDevice()
{
    FastInfosetStreamReader reader;
    QCOMPARE(reader.readNext(), QXmlStreamReader::Invalid);
    // Invalid is not an error here, so callers have to look at hasError() to tell nothing to read
    // from a failure.
    QVERIFY(!reader.hasError());
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.error(), FastInfoset::FSINoError);
    // This is false and not an invalid variant, unlike the lookup of a missing attribute on an
    // element.
    QCOMPARE(reader.attributeValue(QStringLiteral("a")), QVariant(false));
    QVERIFY(!reader.hasAttribute(QStringLiteral("a")));
    QVERIFY(reader.attributes().isEmpty());
    QVERIFY(reader.text().isNull());
    QVERIFY(reader.documentEncoding().isNull());
    QVERIFY(!reader.readNextStartElement());
    // -1 means that no limit is set.
    QCOMPARE(reader.entityExpansionLimit(), -1);
    QVERIFY(reader.namespaceProcessing());
    QCOMPARE(reader.metaObject()->className(), "FastInfosetStreamReader");
}

void tst_FastInfosetReader::fileConstructor()
{
    // A file that cannot be opened leaves a reader without a device whose
    // error says why.
    FastInfosetStreamReader missing(QStringLiteral("/nonexistent/orvane.finf"));
    QVERIFY(missing.device() == nullptr);
    QVERIFY(missing.atEnd());
    // Reading on keeps the error from opening the file, whereas a reader that never had a file
    // reports none.
    QCOMPARE(missing.readNext(), QXmlStreamReader::Invalid);
    QVERIFY(missing.hasError());
    QCOMPARE(missing.error(), FastInfoset::FSIMiscError);
    QVERIFY2(missing.errorString().contains(QLatin1String("/nonexistent/orvane.finf")),
             qPrintable(missing.errorString()));

    // The directory is supplied by the build as a macro.
    const QString path = QDir(QStringLiteral(ORVANE_TEST_DATA_DIR)).filePath(QStringLiteral("good/minimal.finf"));
    FastInfosetStreamReader reader(path);
    QVERIFY(reader.device() != nullptr);
    QStringList tokens;
    while (!reader.atEnd()) {
        reader.readNext();
        tokens.append(FiTest::describe(reader));
    }
    QCOMPARE(tokens, FiTest::xmlTokens("<a/>"));
}

void tst_FastInfosetReader::pipesAndSocketsThatPause_data()
{
    QTest::addColumn<bool>("process");
    QTest::newRow("sender pausing between slices") << false;
    QTest::newRow("through a process pipe") << true;
}

// A read that finds nothing yet on a pipe or socket is a pause, not the end
// of the document.
void tst_FastInfosetReader::pipesAndSocketsThatPause()
{
    QFETCH(bool, process);
    QByteArray octets;
    {
        QBuffer out(&octets);
        out.open(QIODevice::WriteOnly);
        FastInfosetStreamWriter writer(&out);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("log"));
        // Produces a document large enough that no single slice or read holds it.
        for (int i = 0; i < 2000; ++i) {
            writer.writeStartElement(QStringLiteral("entry"));
            writer.writeAttribute(QStringLiteral("id"), QString::number(i));
            writer.writeCharacters(QStringLiteral("line %1 of the monitored host").arg(i));
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndDocument();
        QVERIFY(!writer.hasError());
    }
    // Guards the premise of the test: above 61440 octets, slices of 4096 number at least 15.
    QVERIFY(octets.size() > 60 * 1024);
    // Reading the complete octets from memory gives the reference that the slow devices have to
    // match.
    const QStringList expected = FiTest::fiTokens(octets);
    QVERIFY(!expected.last().startsWith(QLatin1String("error")));

    std::unique_ptr<QIODevice> device;
    if (process) {
        auto *cat = new QProcess;
        device.reset(cat);
        // cat copies its input to its output, which turns the document into data arriving from
        // another process.
        cat->start(QStringLiteral("cat"), {});
        QVERIFY(cat->waitForStarted());
        cat->write(octets);
        // Tells cat that no more input follows. Without it cat would wait, and its output would
        // never end.
        cat->closeWriteChannel();
    } else {
        auto *pausing = new FiTest::PausingDevice(octets, 4096);
        device.reset(pausing);
    }
    FastInfosetStreamReader reader(device.get());
    QStringList tokens;
    while (!reader.atEnd()) {
        reader.readNext();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        tokens.append(FiTest::describe(reader));
    }
    QCOMPARE(tokens, expected);
    // Shows that the reader really had to wait more than once, so the test cannot pass by never
    // meeting a pause.
    if (!process)
        QVERIFY(static_cast<FiTest::PausingDevice *>(device.get())->waits > 1);
    // Destroying a QProcess that is still running gives a warning, which would fail the test.
    if (process)
        QVERIFY(static_cast<QProcess *>(device.get())->waitForFinished());
}

// The document has r around a and c, with b and its text inside a.
void tst_FastInfosetReader::readNextStartElementAndSkip()
{
    QBuffer buffer;
    buffer.setData(fi("E0000001 00 3C 00 'r' 3C 00 'a' 3C 00 'b' 80 't' FF 3C 00 'c' FF F0"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.name() == QLatin1String("r"));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.name() == QLatin1String("a"));
    // Passes over b and its text and stops at the end of a, not behind it, so the next call finds
    // c.
    reader.skipCurrentElement();
    QCOMPARE(reader.tokenType(), QXmlStreamReader::EndElement);
    QVERIFY(reader.name() == QLatin1String("a"));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.name() == QLatin1String("c"));
    // Within an element that has no further child, the call returns false on the end tag. A loop
    // over children relies on this to stop.
    QVERIFY(!reader.readNextStartElement()); // end of c
    QVERIFY(!reader.readNextStartElement()); // end of r
    // Passes over the end of the document and stops.
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    QVERIFY(!reader.hasError());
    QVERIFY(reader.atEnd());
}

// Each row breaks one rule and names the code and the complete text expected. The texts are
// compared letter for letter, so a message changed in the library has to be changed here as well.
void tst_FastInfosetReader::errors_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    const int misc = FastInfoset::FSIMiscError;
    const int argument = FastInfoset::FSIIllegalArgumentError;
    const int unsupported = FastInfoset::FSINotSupportedError;
    const int state = FastInfoset::FSIIllegalStateError;
    const int algorithm = FastInfoset::FSIEncodingAlgorithmError;
    const QByteArray d = H + fi("00"); // a document without properties
    QStringList longAlphabet;
    QString wide;
    // Together with a terminator, 300 characters need nine bits apiece, more than one octet can
    // hold. The row "alphabet too wide for octets" uses this.
    for (int i = 0; i < 300; ++i)
        wide.append(QChar(0x100 + i));

    QTest::newRow("empty input") << QByteArray() << misc << message("Unexpeceted EOF error.");
    QTest::newRow("short header") << fi("E000") << misc << message("Unexpeceted EOF error.");
    // The header is there, but the declaration before it does not name the encoding finf.
    QTest::newRow("not fast infoset") << QByteArray("<?xml version='1.0'?>") + H << misc
                                      << message("Input stream is not a fast infoset document.");
    // The reverse case: a proper declaration with no binary header behind it.
    QTest::newRow("declaration without header") << QByteArray("<?xml encoding='finf'?><a/>") << misc
                                                << message("Input stream is not a fast infoset document.");
    QTest::newRow("external vocabulary") << H + fi("20 10 00 00 'v'") << misc
                                         << message("No external vocabularies registered.");
    // Identifiers below 32 belong to the format, and 32 is the first entry of the document's own
    // table. The octet after 88 holds the identifier in its upper six bits: 80 is 32, and A0 is
    // 40, the number in the next message.
    QTest::newRow("reserved alphabet") << d + fi("3C 00 'a' 88 14 12") << misc
                                       << message("Restricted alphabet identifiers 2 up to and including 31 are reserved for future use.");
    QTest::newRow("alphabet not present") << d + fi("3C 00 'a' 88 A0 12") << misc
                                          << message("Restricted alphabet not present for identifier: 40");
    // Two octets, 1F FF: the text has already ended in the first, so a second one full of
    // terminators is not allowed.
    QTest::newRow("alphabet terminator early") << alphabets({QStringLiteral("ab")}) + fi("3C 00 'a' 88 81 1F FF")
                                               << misc << message("Restricted alphabet incorrectly terminated.");
    // In the numeric alphabet F may fill just the low half of the last octet. Here it comes before
    // a digit in the same octet, and in the next row further octets follow it.
    QTest::newRow("numeric alphabet F high") << d + fi("3C 00 'a' 88 00 F1") << misc
                                             << message("Restricted alphabet incorrectly terminated.");
    QTest::newRow("numeric alphabet F inside") << d + fi("3C 00 'a' 88 01 1F 23") << misc
                                               << message("Restricted alphabet incorrectly terminated.");
    // Five characters and a terminator take three bits each. DF starts with 110, which is 6:
    // beyond the last character, 4, and not the terminator, 7.
    QTest::newRow("alphabet value out of range") << alphabets({QStringLiteral("abcde")}) + fi("3C 00 'a' 88 80 DF")
                                                 << state << message("Illegal state when decoding non identifying string.");
    QTest::newRow("alphabet too wide for octets") << alphabets({wide}) + fi("3C 00 'a' 88 80 00") << misc
                                                  << message("Unknown error.");
    QTest::newRow("surrogate prefix without namespace") << H + fi("20 00 02 00 02") << misc
                                                        << message("Name surrogate prefix is present when namespace name is absent.");
    // A list ends with exactly F0; F1 looks similar and is refused.
    QTest::newRow("notations") << H + fi("10 C0 00 'n' F1") << misc << message("Notation IIs not terminated correctly.");
    QTest::newRow("unparsed entities") << H + fi("08 D0 00 'e' 00 's' 00 'n' F1") << misc
                                       << message("Unparsed entities not terminated correctly.");
    // The built-in prefix and namespace at index 0 belong together. These rows use one without the
    // other, pair it with something else, or spell it out as a literal.
    QTest::newRow("xml prefix alone") << d + fi("38 CE 80") << misc
                                      << message("'xml' prefix without an XML namespace name.");
    QTest::newRow("xml prefix other namespace") << d + fi("38 CF 80 81") << misc
                                                << message("'xml' prefix  with a namespace name other than XML namespace name.");
    QTest::newRow("literal xml prefix") << d + fi("38 CF 02 'xml' 04 'urn:x'") << misc
                                        << message("The literal identifying string for the 'xml' prefix is illegal.");
    QTest::newRow("xmlns prefix") << d + fi("38 CF 04 'xmlns' 04 'urn:x'") << misc
                                  << message("The prefix 'xmlns' cannot be bound to any namespace explicitly.");
    QTest::newRow("xml namespace without prefix") << d + fi("38 CD 80") << misc
                                                  << message("The XML namespace is not allowed without the XML prefix.");
    QTest::newRow("literal element name xml namespace") << d + fi("3D 80 00 'a'") << misc
                                                        << message("The XML namespace is not allowed without the XML prefix.");
    QTest::newRow("xmlns namespace") << d + fi("38 CD 1C 'http://www.w3.org/2000/xmlns/'") << misc
                                     << message("The namespace 'http://www.w3.org/2000/xmlns/' cannot be bound to any prefix explicitly.");
    // The second attribute is written as index 0, so the duplicate has to be found by what the
    // name resolves to and not by its octets.
    QTest::newRow("duplicate attribute") << d + fi("7C 00 'a' 78 00 'x' 00 '1' 00 00 '2' FF") << misc
                                         << message("Duplicate attribute present.");
    // The second declaration names p by its index, 81, and binds it to another namespace on the
    // same element.
    QTest::newRow("duplicate namespace") << d + fi("38 CF 00 'p' 04 'urn:p' CF 81 04 'urn:q' F0") << misc
                                         << message("Duplicate namespace attribute entry.");
    QStringList many;
    for (int i = 0; i < 257; ++i)
        many.append(QStringLiteral("ab"));
    // One more than the 256 alphabets a table can hold, which is also the case that needs the
    // three-octet length.
    QTest::newRow("257th alphabet") << alphabets(many) << misc << message("Array has reached maximum capacity.");
    // Element name 1 is p:a. Its table entry outlives the element that declared p, but by the time
    // 01 uses it again the prefix is no longer bound.
    QTest::newRow("element not in scope")
            << d + fi("3C 00 'r' 38 CF 00 'p' 04 'urn:p' F0 3F 81 81 00 'a' F0 01") << misc
            << message("Qualified name of EII not in scope.");
    QTest::newRow("unbound default namespace") << d + fi("3D 81 00 'a'") << state
                                               << message("Illegal state when decoding index on second bit.");
    // The same for attributes: name 0 is p:x, and the second e refers to it without declaring p.
    QTest::newRow("attribute not in scope")
            << d + fi("3C 00 'r' 78 CF 00 'p' 04 'urn:p' F0 3C 00 'e' 7B 81 81 00 'x' 00 '1' FF 41 00 00 '1' FF")
            << misc << message("Qualified name of AII not in scope.");
    // The prefix p may exist in the table or not; a name with a prefix and no namespace is wrong
    // by its form.
    QTest::newRow("prefix without namespace") << d + fi("3E 81 00 'a'") << misc
                                              << message("Literal qualified name with prefix but no namespace name.");
    QTest::newRow("attribute prefix without namespace") << d + fi("7C 00 'a' 7A 81 00 'x'") << misc
                                                        << message("Literal qualified name with prefix but no namespace name.");
    QTest::newRow("alphabet too short") << alphabets({QStringLiteral("a")}) + fi("3C 00 'a' 88 80 00") << argument
                                        << message("Restricted Alphabet must contain 2 or more characters.");
    // The version, comments and instruction data accept text alone, so an integer is refused
    // there. The codes differ from place to place, which is why each has its own row.
    QTest::newRow("version algorithm") << H + fi("01 30 33 00000001") << unsupported
                                       << message("Document version with encoding algorithm decoding not supported.");
    QTest::newRow("comment algorithm") << d + fi("E2 30 33 00000001") << unsupported
                                       << message("Comment II with encoding algorithm decoding not supported.");
    QTest::newRow("cdata attribute") << d + fi("7C 00 'a' 78 00 'x' 30 90 'x'") << unsupported
                                     << message("CDATA encoding is not supported");
    QTest::newRow("octet string length") << H + fi("40 00 41") << state
                                         << message("Illegal state when decoding non empty octet string on second bit.");
    // From here on an index points past the end of its table, for instance element name 5 before
    // any name was stored. Each table is tried in turn.
    QTest::newRow("element index") << d + fi("05") << state << message("Illegal state when decoding index on second bit.");
    QTest::newRow("attribute index") << d + fi("7C 00 'a' 07") << state
                                     << message("Illegal state when decoding index on second bit.");
    QTest::newRow("value index") << d + fi("7C 00 'a' 78 00 'x' 85") << state
                                 << message("Illegal state when decoding index on second bit.");
    QTest::newRow("chunk index") << d + fi("3C 00 'a' A3") << state
                                 << message("Illegal state when decoding index on second bit.");
    QTest::newRow("local name index") << d + fi("3C 82") << state
                                      << message("Illegal state when decoding index on second bit.");
    QTest::newRow("prefix index") << d + fi("38 CF 83 04 'urn:p'") << state
                                  << message("Illegal state when decoding index on second bit.");
    QTest::newRow("comment index") << d + fi("E2 81") << state
                                   << message("Illegal state when decoding index on second bit.");
    // 41 is neither a short length, such as 23, nor an index, such as 81.
    QTest::newRow("identifying string") << d + fi("E1 41") << state
                                        << message("Illegal state when decoding identifying string on first bit.");
    QTest::newRow("prefix pattern") << d + fi("38 CE 41") << state
                                    << message("Illegal state when decoding identifying string for prefix on first bit.");
    // A name can refer to a prefix only by index, which forces the declaration to come first.
    QTest::newRow("prefix literal in a name") << d + fi("3F 00 'p'") << state
                                              << message("Illegal state when decoding identifying string for prefix on first bit.");
    QTest::newRow("namespace pattern") << d + fi("38 CD 41") << state
                                       << message("Illegal state when decoding identifying string for namespace name on first bit.");
    QTest::newRow("literal xml namespace") << d + fi("38 CF 00 'p' 23 'http://www.w3.org/XML/1998/namespace'")
                                           << state
                                           << message("The literal identifying string for the 'http://www.w3.org/XML/1998/namespace' namespace name is illegal.");
    QTest::newRow("non identifying string") << d + fi("E2 09") << state
                                            << message("Illegal state when decoding non identifying string.");
    // U+0001 is not a character XML allows, however it is encoded; the UTF-8 form is refused
    // below.
    QTest::newRow("utf-16 control character") << d + fi("E2 11 0001") << state
                                              << message("Illegal state when decoding non identifying string.");
    // D800 has to be followed by a low surrogate, and 0041 is a plain letter.
    QTest::newRow("utf-16 lone surrogate") << d + fi("3C 00 'a' 86 01 D800 0041") << state
                                           << message("Illegal state when decoding non identifying string.");
    QTest::newRow("utf-16 odd length") << d + fi("E2 12 004100") << state
                                       << message("Illegal state when decoding non identifying string.");
    QTest::newRow("octets") << d + fi("E2 20 0A") << state << message("Illegal state when decoding octets.");
    QTest::newRow("vocabulary string index") << H + fi("20 00 04 00 80") << state
                                             << message("Illegal state for decoding of EncodedCharacterString.");
    // C0 80 is a two-octet spelling of U+0000. Accepting it would let a forbidden character in by
    // another form.
    QTest::newRow("overlong nul") << d + fi("3C 00 'a' 81 C080") << state
                                  << message("Illegal state for UTF-8 encoded string.");
    // ED A0 80 would decode to D800, half of a surrogate pair, which UTF-8 does not permit.
    QTest::newRow("utf-8 surrogate") << d + fi("3C 00 'a' 82 00 EDA080") << state
                                     << message("Illegal state for UTF-8 encoded string.");
    QTest::newRow("utf-8 control") << d + fi("3C 00 'a' 80 01") << state
                                   << message("Illegal state for UTF-8 encoded string.");
    // C3 announces a second octet, but the stated length ends after the first.
    QTest::newRow("utf-8 cut") << d + fi("3C 00 'a' 80 C3") << state << message("Length deliminator too small.");
    QTest::newRow("attributes") << d + fi("7C 00 'a' 70") << state << message("Illegal state when decoding AIIs.");
    QTest::newRow("attribute value") << d + fi("7C 00 'a' 78 00 'x' 09") << state
                                     << message("Illegal state when decoding AII value.");
    QTest::newRow("element child") << d + fi("3C 00 'a' C0") << state
                                   << message("Illegal state when decoding EII after the namespace AIIs.");
    QTest::newRow("after namespaces") << d + fi("38 CD 04 'urn:p' F0 40") << state
                                      << message("Illegal state when decoding EII after the namespace AIIs.");
    QTest::newRow("namespaces not terminated") << d + fi("38 CD 04 'urn:p' F1") << state
                                               << message("Namespace names of EII not terminated correctly.");
    QTest::newRow("second dtd") << d + fi("C4 F0 C4 F0") << state
                                << message("A second occurence of a Document Type Declaration II is present.");
    // Inside a document type just processing instructions may follow before F0; 3C would start an
    // element.
    QTest::newRow("dtd not terminated") << d + fi("C4 3C") << state
                                        << message("Processing instruction IIs of Document Type Declaraion II not terminated correctly.");
    // The same text as the next row but another code: inside a document type the failure counts as
    // an illegal state, elsewhere as an algorithm error.
    QTest::newRow("dtd pi algorithm") << d + fi("C4 E1 00 't' 30 33 00000001") << state
                                      << message("Processing II with encoding algorithm decoding not supported.");
    QTest::newRow("pi algorithm") << d + fi("E1 00 't' 30 33 00000001") << algorithm
                                  << message("Processing II with encoding algorithm decoding not supported.");
    QTest::newRow("reserved algorithm") << d + fi("3C 00 'a' 8C 28 00") << algorithm
                                        << message("Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.");
    QTest::newRow("reserved attribute algorithm") << d + fi("7C 00 'a' 78 00 'x' 30 A0 00") << algorithm
                                                  << message("Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.");
    QTest::newRow("algorithm uri missing") << d + fi("3C 00 'a' 8C A0 00") << algorithm
                                           << message("URI not present for encoding algorithm identifier: 40");
    QTest::newRow("application algorithm") << H + fi("20 04 00 00 06 'urn:alg' 3C 00 'a' 8C 80 00") << algorithm
                                           << message("Document contains application-defined encoding algorithm data that cannot be reported.");
    // Three octets are no whole 32-bit integer. The next row makes the same mistake in an
    // attribute value.
    QTest::newRow("octet length") << d + fi("3C 00 'a' 8C 0E 00 000000") << algorithm
                                  << message("Encoding octet length error.");
    QTest::newRow("attribute octet length") << d + fi("7C 00 'a' 78 00 'x' 30 32 000000") << algorithm
                                            << message("Encoding octet length error.");
    // Eight octets are half a UUID.
    QTest::newRow("uuid length") << d + fi("3C 00 'a' 8C 22 05 0000000000000000") << algorithm
                                 << message("Length is not a corresponding to the size of the 'UUID' primitive type.");
    QTest::newRow("unused bits 4") << d + fi("3C 00 'a' 8C 14 50") << algorithm
                                   << message("The number of unused bits is too large (should be < 4).");
    QTest::newRow("unused bits 8") << d + fi("3C 00 'a' 8C 15 80 00") << algorithm
                                   << message("The number of unused bits is too large (should be < 8).");
}

void tst_FastInfosetReader::errors()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, code);
    QFETCH(QString, text);

    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    int tokens = 0;
    // The token limit turns a reader that never ends into a failed test instead of a hanging one.
    // The same guard is used in other loops over broken input.
    while (!reader.atEnd() && tokens < 1000) {
        reader.readNext();
        ++tokens;
    }
    QVERIFY(reader.hasError());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    QCOMPARE(reader.tokenString(), QStringLiteral("Invalid"));
    QCOMPARE(int(reader.error()), code);
    QCOMPARE(reader.errorString(), text);
}

void tst_FastInfosetReader::errorsStayUntilReset()
{
    QBuffer buffer;
    // C0 cannot start a child of a, but the octets behind it would make valid text and an end,
    // which a reader that tried to recover might report.
    buffer.setData(fi("E0000001 00 3C 00 'a' C0 80 'x' FF"));
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    reader.readNext();
    reader.readNext();
    QCOMPARE(reader.readNext(), QXmlStreamReader::Invalid);
    const QString text = reader.errorString();
    QVERIFY(!text.isEmpty());
    // Reading on does not pick up the rest of a corrupt document.
    QCOMPARE(reader.readNext(), QXmlStreamReader::Invalid);
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), text);
    QVERIFY(reader.atEnd());

    QBuffer good;
    good.setData(fi("E0000001 00 3C 00 'a' FF"));
    good.open(QIODevice::ReadOnly);
    // A new device drops the old error and makes the reader ready again without a separate
    // clear().
    reader.setDevice(&good);
    QVERIFY(!reader.hasError());
    QVERIFY(!reader.atEnd());
    QCOMPARE(reader.readNext(), QXmlStreamReader::StartDocument);
    // clear() also lets go of the device, which leaves the reader as one that never had any.
    reader.clear();
    QVERIFY(reader.device() == nullptr);
    QVERIFY(reader.atEnd());
}

void tst_FastInfosetReader::truncatedAtEveryOffset_data()
{
    QTest::addColumn<bool>("sequential");
    QTest::newRow("random access") << false;
    QTest::newRow("sequential") << true;
}

// Cuts one document after every possible number of octets, from none to all but the last. Whatever
// the cut falls into, the outcome has to be the same end-of-file error.
void tst_FastInfosetReader::truncatedAtEveryOffset()
{
    QFETCH(bool, sequential);
    const QByteArray document =
            fi("E0000001 07 04 'UTF-8' 01 42 '1.0' C6 04 'r.dtd' E1 00 't' 00 'd' F0 E2 40 'c'"
               " 78 CF 00 'p' 04 'urn:p' F0 3F 81 81 00 'r' 78 00 'a' 43 'same' 7B 81 81 00 'b' 30 33 0000002A F0"
               " 91 'ab' A0 86 0F 0078 000A 000D 003C 0026 005D 003E D83D DE00 8C 06 01 00010203 8C 06 02 0405060708"
               " 88 02 00 1C 5D A3 40 00 80 FF E1 00 'x' 08 00 'abcdefghi' FF");
    // The complete document must read without error, or the failures below would prove nothing.
    QCOMPARE(FiTest::fiTokens(document).last(), QStringLiteral("EndDocument"));

    for (int length = 0; length < document.size(); ++length) {
        const QByteArray cut = document.left(length);
        QBuffer buffer;
        FiTest::TrickleDevice trickle(cut, 3);
        buffer.setData(cut);
        buffer.open(QIODevice::ReadOnly);
        // The cast gives both branches of the conditional the common type QIODevice *; the two
        // device classes do not convert to each other.
        FastInfosetStreamReader reader(sequential ? static_cast<QIODevice *>(&trickle) : &buffer);
        int tokens = 0;
        while (!reader.atEnd() && tokens < 100) {
            reader.readNext();
            // The text is fetched as well, so that handing out characters from a cut document is
            // part of the test.
            if (reader.tokenType() == QXmlStreamReader::Characters)
                reader.text();
            ++tokens;
        }
        QVERIFY2(reader.hasError(), qPrintable(QStringLiteral("cut at %1").arg(length)));
        // The code is checked with the offset in its message, because the plain comparison below
        // would not say where the cut was.
        QVERIFY2(reader.error() == FastInfoset::FSIMiscError,
                 qPrintable(QStringLiteral("cut at %1: %2").arg(length).arg(reader.errorString())));
        QCOMPARE(reader.errorString(), message("Unexpeceted EOF error."));
    }
}

void tst_FastInfosetReader::hostileLengthsAllocateNothing()
{
    // Lengths of four gigaoctets on a small input fail at once, on both kinds
    // of device, before any room is made for them.
    const QByteArray octets = fi("E0000001 00 3C 00 'a' 83 FFFFFFF0 'abc'");
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    while (!reader.atEnd())
        reader.readNext();
    // The stored length is 259 less than the real one, so FFFFFFF0 stands for more than 2^32
    // octets. Added up in 32 bits it would wrap to 243.
    QCOMPARE(reader.errorString(), message("Unexpeceted EOF error."));

    // A sequential device cannot say in advance how much is still to come. This one announces
    // about 268 million octets and delivers 5,000, so room has to be made as data arrives.
    FiTest::TrickleDevice trickle(fi("E0000001 00 3C 00 'a' 83 0FFFFF00") + QByteArray(5000, 'x'), 512);
    FastInfosetStreamReader sequential(&trickle);
    while (!sequential.atEnd())
        sequential.readNext();
    QCOMPARE(sequential.errorString(), message("Unexpeceted EOF error."));
}

void tst_FastInfosetReader::tooDeep()
{
    QByteArray octets = fi("E0000001 00 3C 00 'a'");
    octets += QByteArray(10000, '\0'); // element index 0, nested
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    int starts = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++starts;
    }
    // The root and 9,999 nested elements are accepted, and the next start is refused. The depth is
    // thus bounded by a table and cannot exhaust memory.
    QCOMPARE(starts, 10000);
    QCOMPARE(reader.errorString(), message("Array has reached maximum capacity."));
}

void tst_FastInfosetReader::expansionBudget_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("refused");

    // One 200-character chunk added to the table, then named 100 times by
    // index: 20,200 characters from about 330 octets.
    QByteArray references = fi("E0000001 00 3C 00 'a' 92 C5") + QByteArray(200, 'x');
    references += QByteArray(100, char(0xA0));
    references += fi("FF");
    QTest::newRow("references, no bound") << references << -1 << false;
    // The 20,200 characters lie between the two bounds, 30,000 and 10,000, so the rows differ in
    // the bound alone.
    QTest::newRow("references within the bound") << references << 30000 << false;
    QTest::newRow("references past the bound") << references << 10000 << true;

    // 250 octets of booleans are 2,000 values of text.
    QByteArray booleans = fi("E0000001 00 3C 00 'a' 8C 16 F7") + QByteArray(250, '\0');
    // After the four leading bits 1,996 values remain. Each reads "false", and with blanks between
    // them that makes 1,996 x 5 + 1,995 = 11,975 characters, above one bound and below the other.
    booleans += fi("FF");
    QTest::newRow("booleans, no bound") << booleans << -1 << false;
    QTest::newRow("booleans within the bound") << booleans << 20000 << false;
    QTest::newRow("booleans past the bound") << booleans << 5000 << true;
}

void tst_FastInfosetReader::expansionBudget()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, limit);
    QFETCH(bool, refused);

    // The bound is the reader's, so it holds for each document it is given.
    FastInfosetStreamReader reader;
    // Set once, before there is a device; setDevice() must not put it back to its default.
    reader.setEntityExpansionLimit(limit);
    QCOMPARE(reader.entityExpansionLimit(), limit);
    // The count has to start anew for each document: two readings of 20,200 characters would
    // exceed 30,000 if they were added up.
    for (int round = 0; round < 2; ++round) {
        QBuffer buffer;
        buffer.setData(octets);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        qint64 characters = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters)
                characters += reader.text().size();
        }
        if (refused) {
            QCOMPARE(reader.error(), FastInfoset::FSIMiscError);
            QCOMPARE(reader.errorString(), message("Maximum number of characters is reached."));
        } else {
            QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
            // A lower bound that both documents reach, with 20,200 and 11,975 characters, so it
            // shows that the text was really expanded.
            QVERIFY(characters >= 10000);
        }
        // The buffer ends with this round while the reader lives on, so the reader has to let go
        // of it first.
        reader.setDevice(nullptr);
    }
}

// Makes one row per file in the directory, so a new sample is tested as soon as it is placed
// there.
void tst_FastInfosetReader::malformedFiles_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(ORVANE_TEST_DATA_DIR "/bad"));
    const QStringList files = dir.entryList({QStringLiteral("*.finf")}, QDir::Files, QDir::Name);
    // An empty or misplaced directory would leave the test without rows, so it is reported as a
    // failure.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

void tst_FastInfosetReader::malformedFiles()
{
    QFETCH(QString, path);
    FastInfosetStreamReader reader(path);
    // Shows that the file was opened, so the error expected below comes from its contents.
    QVERIFY(reader.device());
    int tokens = 0;
    while (!reader.atEnd() && tokens < 100000) {
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::Characters)
            reader.text();
        ++tokens;
    }
    QVERIFY(reader.hasError());
    // The samples fail for different reasons, so just the common prefix is compared. It also tells
    // a format error from one of the device.
    QVERIFY(reader.errorString().startsWith(QLatin1String("FastInfoset::ErrorCode: ")));
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
}

QTEST_GUILESS_MAIN(tst_FastInfosetReader)
#include "tst_fastinfosetreader.moc"
