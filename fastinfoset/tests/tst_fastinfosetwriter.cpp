/*
 * Tests the Fast Infoset writer by running small scripts of write calls against it and comparing
 * the result with exact octets, with expected errors, or with the tokens that a reader gives back.
 * The _data slots fill tables with scripts, values or XML documents, and the slot of the same name
 * runs once per row. A script can run on a memory buffer or a named file, and those for the shared
 * interface also on the XML writer, which then supplies the expected answer. The last tests drive
 * the string tables directly, since the octets carry their indexes.
 */
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>

#include <fastinfosethash_p.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <fastinfosetstreamwriter_p.h>
#include <xmlstreamwriter.h>

#include "documentcorpus.h"
#include "fitestsupport.h"

using FiTest::fi;
using FiTest::generatedDocument;
using FiTest::transcode;
using Script = std::function<void(FastInfosetStreamWriter &)>;
// Lets a QTest table hold the function type in a column, from which QFETCH takes it out again
// under the same type name. The macro specialises a Qt template, so it has to stand outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(Script)
// Runs on both writers of the interface alike.
using InterfaceScript = std::function<void(IXmlStreamWriter &)>;
// A script of this type may use only calls that IXmlStreamWriter declares, because the same object
// is handed to an XmlStreamWriter first and to a FastInfosetStreamWriter afterwards.
Q_DECLARE_METATYPE(InterfaceScript)

namespace {

// Runs a script on a fresh writer over a memory buffer. The error text is fetched while the writer
// still lives, and a given error string is overwritten even when there was no error, so a caller
// can pass the same variable to several calls and compare it with an empty string.
QByteArray written(const Script &script, QString *error = nullptr)
{
    // Declared before the writer so that it is destroyed after it; the writer keeps a pointer to
    // this buffer.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    script(writer);
    if (error)
        *error = writer.errorString();
    // The result is taken before the writer is destroyed, so it shows what the script's own calls
    // sent out and nothing that depends on the destructor.
    return buffer.data();
}

// Puts the common prefix in front of an expected error text. The rows for operations that are not
// implemented don't use it, because that text is expected without the prefix.
QString message(const char *text)
{
    return QStringLiteral("FastInfoset::ErrorCode: ") + QLatin1String(text);
}

// Lowers the file-size limit of the process for its lifetime, with the
// signal sent at the limit ignored.
class FileSizeLimit
{
public:
    // Gives up without a change if the current limit can't be read; isSet() then stays false and
    // the destructor has nothing to undo.
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        // Has to come before the limit is lowered: by default SIGXFSZ ends the process, and a
        // write past the limit could arrive at once. With the signal ignored, such a write returns
        // an error.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // The copy keeps the hard limit, and only the soft one is lowered. A process without
        // privileges may raise its soft limit again up to the hard one, but could not raise a
        // lowered hard limit, so the destructor depends on this.
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // Undoes the constructor in reverse order: the limit goes up before the old signal handler
    // returns, so that no write meets the low limit with the handler already back in place.
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        // Tested apart from m_set, since the handler may have been replaced although setting the
        // limit failed afterwards.
        if (m_oldHandler != SIG_ERR)
            std::signal(SIGXFSZ, m_oldHandler);
    }
    // A test has to check this before it relies on the limit; the constructor reports a failure in
    // no other way.
    bool isSet() const { return m_set; }

private:
    rlimit m_saved{};
    // SIG_ERR marks that no handler was replaced. It serves as the mark because std::signal
    // returns it only on failure, whereas a null pointer could be a real earlier setting (SIG_DFL
    // on common systems).
    void (*m_oldHandler)(int) = SIG_ERR;
    bool m_set = false;

    // A second object would restore the limit and the handler a second time, perhaps while the
    // first still needs them lowered.
    Q_DISABLE_COPY_MOVE(FileSizeLimit)
};

// Opens the writer's internals to tablesStopAtTheirLimit, which has to set limits on the tables
// inside the vocabulary. It inherits the constructors and adds no behaviour, so what it writes is
// what the plain writer writes.
class HashTableProbe : public FastInfosetStreamWriter
{
public:
    using FastInfosetStreamWriter::FastInfosetStreamWriter;
    using FastInfosetStreamWriter::orv_d;
};

} // namespace

// QTest finds the slots by name and pairs a slot with the one that has _data added. The tests
// share no members, so they can run alone or in another order.
class tst_FastInfosetWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Unexpected warnings fail each test function; Qt clears the filter after every one.
    void init();
    void exactBytes_data();
    void exactBytes();
    void errors_data();
    void errors();
    void documentTypeAfterPendingStart();
    void deviceFailure();
    void withoutTarget();
    void fileReplacedWhole_data();
    void fileReplacedWhole();
    void bufferedUntilDocumentEnd();
    void writeCurrentToken();
    void namesAsTheXmlWriterWritesThem_data();
    void namesAsTheXmlWriterWritesThem();
    void convertedDocumentsReadAsQtReadsThem_data();
    void convertedDocumentsReadAsQtReadsThem();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void roundTrip_data();
    void roundTrip();
    void typedValuesComeBackTyped_data();
    void typedValuesComeBackTyped();
    void hashTableGrowth();
    void anchorAndWideTables();
    void tablesStopAtTheirLimit();
};

void tst_FastInfosetWriter::init()
{
    // The pattern matches whatever text a warning has. A test that provokes a warning on purpose
    // must announce it with QTest::ignoreMessage first, as writeCurrentToken does.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// The scripts run later, in exactBytes, after this function has returned, so a lambda has to
// capture by value what it needs. In the expected strings quoted text stands for its characters. A
// terminator takes half an octet: F0 closes one open item, FF closes two at once.
void tst_FastInfosetWriter::exactBytes_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArray>("expected");

    // The shortest document. The FF holds two terminators, the end of element a and the end of the
    // document. The 00 in front of the 'a' is the name's length less one.
    QTest::newRow("minimal") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' FF");
    // The second end must add no octets and raise no error, so the result equals the row above.
    QTest::newRow("document ended twice") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEndDocument();
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' FF");
    // Unlike the row before, the element is closed by the script and not by the end of the
    // document. The octets still finish with a shared FF, which shows that the writer holds back
    // the element's terminator until it knows what follows.
    QTest::newRow("document with text ended twice") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeEndElement();
        w.writeEndDocument();
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' 90 'x' FF");
    // The first element starts the document by itself, with the same header as an explicit start.
    QTest::newRow("no writeStartDocument") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' FF");
    // Shows that the implied start leaves the encoding alone, whereas an explicit
    // writeStartDocument resets it (see "utf-16 value"). The text x goes out as the two octets
    // 0078.
    QTest::newRow("no writeStartDocument keeps the encoding") << Script([](FastInfosetStreamWriter &w) {
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeStartElement(QStringLiteral("a"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' 95 0078 FF");
    // The number travels as a typed value of four octets, 42 being 0000002A, and not as the text
    // "42" of the next row. The FF closes the attribute list and the element, the F0 the document.
    QTest::newRow("int value") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttributeValue(QStringLiteral("n"), QVariant(42));
        w.writeEndDocument();
    }) << fi("E0000001 00 7C 00 'e' 78 00 'n' 30 33 0000002A FF F0");
    // The counterpart of "int value": writeAttribute takes a string, so the digits stay text even
    // though they look like a number. 41 announces two octets, where 40 would announce one.
    QTest::newRow("text value") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttribute(QStringLiteral("n"), QStringLiteral("42"));
        w.writeEndDocument();
    }) << fi("E0000001 00 7C 00 'e' 78 00 'n' 41 '42' FF F0");
    // The encoding must be set after the start to have an effect. In UTF-16 the length counts
    // octets and not characters: "ab" is four octets, hence 53 with a last digit of 3, again the
    // length less one.
    QTest::newRow("utf-16 value") << Script([](FastInfosetStreamWriter &w) {
        w.setEncoding(QStringLiteral("UTF-16BE")); // undone by writeStartDocument
        w.writeStartDocument();
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("v"), QStringLiteral("ab"));
        w.writeCharacters(QStringLiteral("\n"));
        w.writeEndDocument();
    }) << fi("E0000001 00 7C 00 'a' 78 00 'v' 53 0061 0062 F0 95 000A FF");
    // A null string is written as an empty comment and not dropped. E2 opens the comment, the
    // first FF is its empty content, and the second closes the element and the document.
    QTest::newRow("empty comment") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeComment(QString());
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' E2 FF FF");
    // The empty value is the first FF. The empty text leaves no chunk, yet it ends the attribute
    // list there and then, so that list gets an F0 of its own and the element shares the last FF
    // with the document. Without the text call the end would be FF F0, as in "int value".
    QTest::newRow("empty value and text") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("v"), QString());
        w.writeCharacters(QString());
        w.writeEndDocument();
    }) << fi("E0000001 00 7C 00 'a' 78 00 'v' FF F0 FF");
    // An empty element closes itself, so the end call must reach past e to r. If it closed e
    // instead, r would be left for writeEndDocument and a caller's end calls would no longer match
    // its starts.
    QTest::newRow("empty element then end") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeEndElement(); // closes r
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' 3C 00 'e' FF F0");
    // Same octets as the row above, but here e is still pending when the document ends and r is
    // closed by writeEndDocument.
    QTest::newRow("pending empty element at the end") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' 3C 00 'e' FF F0");
    // Four items are open at the end: b, a, r and the document. They need four terminators and so
    // two octets.
    QTest::newRow("three open elements") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("a"));
        w.writeStartElement(QStringLiteral("b"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' 3C 00 'a' 3C 00 'b' FF FF");
    // The second round writes indexes in place of the strings. Counted from zero, r is element
    // name 0 and e is 1, so 41 means e with attributes; 00 is attribute name v and 80 is the value
    // x.
    QTest::newRow("repeated names and values") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        for (int i = 0; i < 2; ++i) {
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("v"), QStringLiteral("x"));
        }
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' 7C 00 'e' 78 00 'v' 40 'x' FF 41 00 80 FF FF");
    // 32 characters are too many for the writer to put a value into the table, so the second round
    // repeats the text, while the names still shrink to 41 00. The length is coded as 08 17: 17
    // hexadecimal is 23, and counting starts at 9, which gives 32.
    const QString longValue(32, QLatin1Char('z'));
    QTest::newRow("long values stay literal") << Script([longValue](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        for (int i = 0; i < 2; ++i) {
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("v"), longValue);
        }
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' 7C 00 'e' 78 00 'v' 08 17") + longValue.toLatin1() + fi("FF 41 00 08 17")
                + longValue.toLatin1() + fi("FF FF");
    // Text has a table of its own, apart from the attribute values. The second "abc" becomes A0,
    // its entry 0, and the second e becomes 01. The length octet 00 after 92 means three
    // characters, since this form counts from 3.
    QTest::newRow("chunk table") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        w.writeTextElement(QStringLiteral("e"), QStringLiteral("abc"));
        w.writeTextElement(QStringLiteral("e"), QStringLiteral("abc"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' 3C 00 'e' 92 00 'abc' F0 01 A0 FF F0");
    // The text is parsed into three integers of four octets each. That makes 12 octets, written as
    // 09 because this form of length starts at 3.
    QTest::newRow("int characters") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEncodedCharacters(QStringLiteral("1 2 3"), FastInfoset::AlgorithmInt);
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' 8C 0E 09 00000001 00000002 00000003 FF");
    // A declaration made after the start call still belongs to that element, since the start waits
    // for it. The element a stays without a namespace. The attribute is given by namespace, and
    // the writer finds the prefix p: 81 81 are the indexes of prefix and namespace, entry 0 in
    // both tables being the xml pair.
    QTest::newRow("namespace declared on the element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("b"), QStringLiteral("1"));
        w.writeEndDocument();
    }) << fi("E0000001 00 78 CF 00 'p' 04 'urn:x' F0 3C 00 'a' 7B 81 81 00 'b' 40 '1' FF F0");
    // The prefix p has no binding yet when p:a is started. The name may therefore be resolved only
    // when the start goes out, after the declaration has been seen; resolving it in the start call
    // would fail.
    QTest::newRow("prefix bound after the start") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("p:a"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeEmptyElement(QStringLiteral("p:b"));
        w.writeEndDocument();
    }) << fi("E0000001 00 38 CF 00 'p' 04 'urn:x' F0 3F 81 81 00 'a' 3F 81 81 00 'b' FF F0");
    // No prefix was given for urn:a, so the writer makes up n1, declares it on the element and
    // names the element with it.
    QTest::newRow("undeclared namespace declared with a numbered prefix") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("urn:a"), QStringLiteral("r"));
        w.writeEndDocument();
    }) << fi("E0000001 00 38 CF 01 'n1' 04 'urn:a' F0 3F 81 81 00 'r' FF");
    // The xml prefix and its namespace are in the tables from the outset as entry 0, so 80 80
    // refers to them and no declaration is written.
    QTest::newRow("xml namespace attribute") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("lang"),
                         QStringLiteral("en"));
        w.writeEndDocument();
    }) << fi("E0000001 00 7C 00 'a' 7B 80 80 03 'lang' 41 'en' FF F0");
    // The arguments of writeDTD are name, system identifier and public identifier. The name r
    // isn't written: C6 is followed by the system identifier alone, and an F0 closes the
    // declaration.
    QTest::newRow("dtd and pi") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("r"), QStringLiteral("r.dtd"), QString());
        w.writeStartElement(QStringLiteral("r"));
        w.writeProcessingInstruction(QStringLiteral("pi"), QStringLiteral("d"));
        w.writeEndDocument();
    }) << fi("E0000001 00 C6 04 'r.dtd' F0 3C 00 'r' E1 01 'pi' 40 'd' FF");
    // A declaration is accepted after the root element has closed, since it isn't inside an
    // element. Its own F0 isn't merged with the terminator of the document, so the document ends
    // in F0 F0. C5 instead of C6 marks a public identifier.
    QTest::newRow("dtd after the root element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEmptyElement(QStringLiteral("r"));
        w.writeDTD(QString(), QString(), QStringLiteral("p"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' F0 C5 00 'p' F0 F0");
    // Octets and CDATA both go out as text chunks with an encoding algorithm. AB is stored as its
    // two raw octets and not as base64 text, and the < needs no escape.
    QTest::newRow("base64 and cdata") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeBase64(QByteArray("AB"));
        w.writeCDATA(QStringLiteral("x<y"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' 8C 05 'AB' 8C 26 00 'x<y' FF");
    // White space has no place between the children of a document, so it is dropped without an
    // error, as text and as CDATA alike. It does settle the pending root element, which is why r
    // and the document end in two octets F0 F0 and not in one FF. Other text in this place is an
    // error, see errors_data.
    QTest::newRow("white space between the document's children") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeCharacters(QStringLiteral("\n"));
        w.writeEmptyElement(QStringLiteral("r"));
        w.writeCharacters(QStringLiteral(" \n"));
        w.writeCDATA(QStringLiteral("\t"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'r' F0 F0");
    // With no element open the end call is ignored. It must not write a terminator, which would
    // end the document before its root.
    QTest::newRow("stray end element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << fi("E0000001 00 3C 00 'a' FF");
}

// Compares the error before the octets, so that a refused write shows its reason and not just a
// difference in bytes. Hexadecimal text is compared because it makes such a difference readable.
void tst_FastInfosetWriter::exactBytes()
{
    QFETCH(Script, script);
    QFETCH(QByteArray, expected);
    QString error;
    const QByteArray octets = written(script, &error);
    QCOMPARE(error, QString());
    QCOMPARE(octets.toHex(' '), expected.toHex(' '));
    // And our reader takes them.
    QVERIFY2(!FiTest::fiTokens(octets).last().startsWith(QLatin1String("error")),
             qPrintable(FiTest::fiTokens(octets).last()));
}

// Expects a code and a full text per row. The scripts go on after the faulty call and end the
// document, since errors() also checks that what was written remains readable.
void tst_FastInfosetWriter::errors_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    // Wraps a body so that it runs inside an open element a. The body is taken as std::function
    // and copied into the returned script, because the lambda given here is gone by the time the
    // row runs.
    const auto inElement = [](const std::function<void(FastInfosetStreamWriter &)> &body) {
        return Script([body](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("a"));
            body(w);
            w.writeEndDocument();
        });
    };
    QTest::newRow("attribute after text") << inElement([](FastInfosetStreamWriter &w) {
        w.writeCharacters(QStringLiteral("t"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
    }) << int(FastInfoset::FSIIllegalStateError) << message("Current state does not allow attribute writing.");
    // The first error is the cause: the later ones are reported after it.
    QTest::newRow("first of two errors: state, then not implemented") << inElement([](FastInfosetStreamWriter &w) {
        w.writeCharacters(QStringLiteral("t"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
        w.writeEntityReference(QStringLiteral("amp"));
    }) << int(FastInfoset::FSIIllegalStateError) << message("Current state does not allow attribute writing.");
    // The reverse of the row above: the same two faults in the other order must give the other
    // code. Together the rows rule out that one kind of error outranks the other.
    QTest::newRow("first of two errors: not implemented, then state") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEntityReference(QStringLiteral("amp"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
    }) << int(FastInfoset::FSINotImplementedError) << QStringLiteral("Operation is not implemented.");
    // On its own this call must give the same code and text as in the row above, where a second
    // fault follows it.
    QTest::newRow("entity reference") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEntityReference(QStringLiteral("amp"));
    }) << int(FastInfoset::FSINotImplementedError) << QStringLiteral("Operation is not implemented.");
    // CDATA is refused as an algorithm for typed characters; writeCDATA is the call for it, as
    // "base64 and cdata" in exactBytes_data shows.
    QTest::newRow("cdata algorithm") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEncodedCharacters(QStringLiteral("x"), FastInfoset::AlgorithmCDATA);
    }) << int(FastInfoset::FSINotSupportedError) << message("CDATA encoding is not supported");
    // The cast forces a value that no enumerator has. It must be caught before it is encoded, and
    // the text names the number.
    QTest::newRow("negative algorithm") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEncodedAttribute(QStringLiteral("b"), QVariant(1), FastInfoset::EncodingAlgorithmId(-5));
    }) << int(FastInfoset::FSINotSupportedError) << message("Unsupported built-in encoding algorithm: -5");
    // 12 lies in the range 10 to 31 named by the text, and has its own error code, different from
    // that of the negative number.
    QTest::newRow("reserved algorithm") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEncodedCharacters(QStringLiteral("1"), FastInfoset::EncodingAlgorithmId(12));
    }) << int(FastInfoset::FSIEncodingAlgorithmError)
       << message("Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.");
    // Both attributes have the name b; the values differ, so the check has to go by name alone.
    QTest::newRow("duplicate attribute") << inElement([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("2"));
    }) << int(FastInfoset::FSIMiscError) << message("Duplicate attribute present.");
    // The character before the forbidden one is valid, so the check has to look through the whole
    // text and not just at its start.
    QTest::newRow("control character") << inElement([](FastInfosetStreamWriter &w) {
        w.writeCharacters(QStringLiteral("a\x01"));
    }) << int(FastInfoset::FSIIllegalArgumentError) << message("Text contains a character that XML does not allow.");
    // The same rule in the other encoding and in a comment. U+FFFE is encodable in UTF-16, so the
    // refusal must come from a check of the characters and not from the encoder.
    QTest::newRow("control character in utf-16") << inElement([](FastInfosetStreamWriter &w) {
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeComment(QString(QChar(0xFFFE)));
    }) << int(FastInfoset::FSIIllegalArgumentError) << message("Text contains a character that XML does not allow.");
    // U+D800 is the first half of a pair without its second half. UTF-8 has no form for it, so
    // here the encoder itself reports the error, with another code and text than a forbidden
    // character.
    QTest::newRow("lone surrogate") << inElement([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("b"), QString(QChar(0xD800)));
    }) << int(FastInfoset::FSIMiscError) << message("Error while encode character as UTF8 4 byte.");
    // The string is parsed as a UUID when it is written, and the error repeats the text that could
    // not be parsed.
    QTest::newRow("invalid uuid") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEncodedAttribute(QStringLiteral("b"), QStringLiteral("nope"), FastInfoset::AlgorithmUUID);
    }) << int(FastInfoset::FSIIllegalArgumentError) << message("Invalid UUID string: nope");
    // The xml prefix is bound for good to the XML namespace and can't be declared for urn:x. The
    // double space in the text is part of the message and has to match.
    QTest::newRow("xml prefix elsewhere") << inElement([](FastInfosetStreamWriter &w) {
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("xml"));
    }) << int(FastInfoset::FSIMiscError)
       << message("'xml' prefix  with a namespace name other than XML namespace name.");
    // The same rule from the other side: the XML namespace may go with no other prefix, and a
    // default namespace has none.
    QTest::newRow("xml namespace as default") << inElement([](FastInfosetStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/XML/1998/namespace"));
    }) << int(FastInfoset::FSIMiscError) << message("The XML namespace is not allowed without the XML prefix.");
    // The prefix is bound here by naming an element and not by a declaration, and has to meet the
    // same check.
    QTest::newRow("element named by the xml prefix in another namespace") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEmptyElement(QStringLiteral("xml"), QStringLiteral("c"), QStringLiteral("urn:x"));
    }) << int(FastInfoset::FSIMiscError)
       << message("'xml' prefix  with a namespace name other than XML namespace name.");
    QTest::newRow("element in the namespace of declarations") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEmptyElement(QStringLiteral("http://www.w3.org/2000/xmlns/"), QStringLiteral("c"));
    }) << int(FastInfoset::FSIMiscError)
       << message("Namespace URI of local name not indexed: http://www.w3.org/2000/xmlns/");
    // This overload takes a prefix explicitly, here an empty one, so no prefix is made up as
    // writeAttribute does for an undeclared namespace. An attribute without a prefix can't be in a
    // namespace, which leaves the name unresolved.
    QTest::newRow("unprefixed attribute in an undeclared namespace") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEncodedAttribute(QString(), QStringLiteral("urn:none"), QStringLiteral("b"), QStringLiteral("1"),
                                FastInfoset::AlgorithmNotUse);
    }) << int(FastInfoset::FSIMiscError) << message("Namespace URI of local name not indexed: urn:none");
    // The xmlns prefix stands for the namespace of declarations, which is in no table.
    // Declarations have to go through writeNamespace; the one for p succeeds here and isn't the
    // cause of the error.
    QTest::newRow("attribute with the xmlns prefix") << inElement([](FastInfosetStreamWriter &w) {
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeAttribute(QStringLiteral("xmlns:q"), QStringLiteral("urn:q"));
    }) << int(FastInfoset::FSIMiscError)
       << message("Namespace URI of local name not indexed: http://www.w3.org/2000/xmlns/");
    // Differs from "dtd after the root element" in exactBytes_data, where the root has already
    // been closed and the declaration is accepted.
    QTest::newRow("dtd inside an element") << inElement([](FastInfosetStreamWriter &w) {
        w.writeDTD(QStringLiteral("a"), QStringLiteral("a.dtd"), QString());
    }) << int(FastInfoset::FSIIllegalStateError)
       << message("Document Type Declaration II is not allowed inside an element.");
    // The two system identifiers differ, so it is the second declaration as such that is refused,
    // whatever it holds.
    QTest::newRow("second dtd") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("r"), QStringLiteral("a.dtd"), QString());
        w.writeDTD(QStringLiteral("r"), QStringLiteral("b.dtd"), QString());
        w.writeEmptyElement(QStringLiteral("r"));
        w.writeEndDocument();
    }) << int(FastInfoset::FSIIllegalStateError)
       << message("A second occurence of a Document Type Declaration II is present.");
    // Like inElement, but the body runs after the empty root element. The first write that follows
    // closes the root, so the body stands outside it.
    const auto outside = [](const std::function<void(FastInfosetStreamWriter &)> &body) {
        return Script([body](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeEmptyElement(QStringLiteral("r"));
            body(w);
            w.writeEndDocument();
        });
    };
    const QString outsideText = message("Character IIs are not allowed outside the document element.");
    // The text contains white space around the x. One other character is enough for a refusal; it
    // must not be dropped as pure white space is.
    QTest::newRow("text outside the document element") << outside([](FastInfosetStreamWriter &w) {
        w.writeCharacters(QStringLiteral(" x "));
    }) << int(FastInfoset::FSIIllegalStateError) << outsideText;
    // This row and the next two repeat the rule for CDATA, octets and typed text, which enter the
    // writer through other methods and could miss a check placed in writeCharacters alone.
    QTest::newRow("cdata outside the document element") << outside([](FastInfosetStreamWriter &w) {
        w.writeCDATA(QStringLiteral("x"));
    }) << int(FastInfoset::FSIIllegalStateError) << outsideText;
    QTest::newRow("octets outside the document element") << outside([](FastInfosetStreamWriter &w) {
        w.writeBase64(QByteArray("x"));
    }) << int(FastInfoset::FSIIllegalStateError) << outsideText;
    QTest::newRow("typed text outside the document element") << outside([](FastInfosetStreamWriter &w) {
        w.writeEncodedCharacters(QStringLiteral("1"), FastInfoset::AlgorithmInt);
    }) << int(FastInfoset::FSIIllegalStateError) << outsideText;
    QTest::newRow("empty local name") << inElement([](FastInfosetStreamWriter &w) {
        w.writeEmptyElement(QString());
    }) << int(FastInfoset::FSIIllegalArgumentError) << message("Local name cannot be empty.");
}

// Uses its own writer and not written(), because the code is needed as well as the text and both
// have to be read while the writer lives.
void tst_FastInfosetWriter::errors()
{
    QFETCH(Script, script);
    QFETCH(int, code);
    QFETCH(QString, text);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    script(writer);
    QVERIFY(writer.hasError());
    QCOMPARE(int(writer.error()), code);
    QCOMPARE(writer.errorString(), text);
    // Whatever went out is still a document the reader can take apart.
    const QStringList tokens = FiTest::fiTokens(buffer.data());
    // A refused call must leave no half-written item behind: the octets before and after it still
    // have to parse up to the end.
    QVERIFY2(!tokens.isEmpty() && !tokens.last().startsWith(QLatin1String("error")), qPrintable(tokens.join('|')));
}

void tst_FastInfosetWriter::documentTypeAfterPendingStart()
{
    // The start asked for before the declaration goes out first; the
    // declaration would then stand inside the element and is refused.
    QString error;
    const QByteArray octets = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        w.writeDTD(QString(), QString(), QStringLiteral("p"));
        w.writeEndDocument();
    }, &error);
    QCOMPARE(error, message("Document Type Declaration II is not allowed inside an element."));
    // The refused declaration leaves no trace: these are the octets of a document with just the
    // empty element r.
    QCOMPARE(octets.toHex(' '), fi("E0000001 00 3C 00 'r' FF").toHex(' '));

    // Once started anew, a document takes a declaration again.
    const QByteArray again = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("r"), QStringLiteral("a.dtd"), QString());
        w.writeEmptyElement(QStringLiteral("r"));
        w.writeEndDocument();
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("r"), QStringLiteral("b.dtd"), QString());
        w.writeEndDocument();
    }, &error);
    QCOMPARE(error, QString());
    // Both documents go to the same buffer, so only the tail belongs to the second. It proves that
    // the mark for "declaration seen" is reset by writeStartDocument; otherwise b.dtd would be
    // refused as a second declaration.
    QVERIFY2(again.endsWith(fi("E0000001 00 C6 04 'b.dtd' F0 F0")), again.toHex(' ').constData());
}

// Tests two moments of failure: at once, when the device takes no writes, and late, when it
// accepts octets and the system refuses them.
void tst_FastInfosetWriter::deviceFailure()
{
    QBuffer buffer;
    // Opened for reading, so that writing is refused. The four octets of the header go out in
    // writeStartDocument itself, which is why the error must show right after that call. It must
    // come without a warning too, since init turns one into a failure.
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamWriter writer(&buffer);
    writer.writeStartDocument();
    QVERIFY(writer.hasError());
    QCOMPARE(writer.error(), FastInfoset::FSIMiscError);
    QVERIFY(writer.errorString().startsWith(message("Writing to the device failed: ")));

    // A full disk refuses the octets that the file itself still buffers.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("needs /dev/full");
    // Short text stays in the file's buffer until the end; long text
    // overflows it while the document is written. Either way the error
    // gives the system's reason.
    for (const int length : { 4, 100000 }) {
        FastInfosetStreamWriter full(QStringLiteral("/dev/full"));
        // The open succeeds; /dev/full refuses writes and not opening, so the error below has to
        // come from writing.
        QVERIFY(full.device());
        full.writeStartDocument();
        full.writeTextElement(QStringLiteral("a"), QString(length, QLatin1Char('t')));
        full.writeEndDocument();
        QVERIFY(full.hasError());
        // The whole text is compared, so the system's reason has to be kept at the point of
        // failure and must not be replaced by a general one when the document ends.
        QCOMPARE(full.errorString(), message("Writing to the device failed: ") + qt_error_string(ENOSPC));
    }
}

void tst_FastInfosetWriter::withoutTarget()
{
    // A file that cannot be opened is reported, and stays the error.
    FastInfosetStreamWriter missing(QStringLiteral("/nonexistent/folder/out.finf"));
    // device() being null is how a caller can tell that there is no target. The calls below still
    // have to run without a crash and must not overwrite the first error.
    QVERIFY(missing.device() == nullptr);
    QVERIFY(missing.hasError());
    missing.writeStartDocument();
    missing.writeStartElement(QStringLiteral("a"));
    missing.writeEndDocument();
    QVERIFY(missing.hasError());
    QCOMPARE(missing.error(), FastInfoset::FSIMiscError);
    // The reason after the path is left open, because its wording comes from the system and the
    // locale.
    QVERIFY2(missing.errorString().startsWith(message("Cannot open the document: /nonexistent/folder/out.finf: ")),
             qPrintable(missing.errorString()));
    QVERIFY(!QFile::exists(QStringLiteral("/nonexistent/folder/out.finf")));

    // Having no device is no error by itself: an object built this way is in order until something
    // is written.
    FastInfosetStreamWriter bare;
    QVERIFY(!bare.hasError());
    QVERIFY(bare.errorString().isEmpty());
    QVERIFY(!bare.autoFormatting());
    QCOMPARE(bare.metaObject()->className(), "FastInfosetStreamWriter");
}

// The flag tells whether the new document takes the place of the old file. It is true only where
// the document was ended and no call was refused.
void tst_FastInfosetWriter::fileReplacedWhole_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("complete document") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeTextElement(QStringLiteral("a"), QString(10000, QLatin1Char('t')));
        w.writeEndDocument();
    }) << true;
    // The end of the document is reached, but a refused call came before. The new content is then
    // incomplete, so the old file has to stay although writeEndDocument was called.
    QTest::newRow("a write refused") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeTextElement(QStringLiteral("a"), QString(10000, QLatin1Char('t')));
        w.writeEntityReference(QStringLiteral("e"));
        w.writeEndDocument();
    }) << false;
    // The second end must neither write the file anew nor turn the success into an error.
    QTest::newRow("document ended twice") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeTextElement(QStringLiteral("a"), QString(10000, QLatin1Char('t')));
        w.writeEndDocument();
        w.writeEndDocument();
    }) << true;
    QTest::newRow("document never ended") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeTextElement(QStringLiteral("a"), QString(10000, QLatin1Char('t')));
    }) << false;
}

void tst_FastInfosetWriter::fileReplacedWhole()
{
    QFETCH(Script, script);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("layout.finf"));
    // A real document and not just some bytes, as this is what a reader would find if the new one
    // is given up.
    const QByteArray previous = written([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEmptyElement(QStringLiteral("previous"));
        w.writeEndDocument();
    });
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(previous), previous.size());
    }
    // The script runs on a buffer first to find out what the file should hold. For rows with
    // replaced false this value goes unused.
    const QByteArray expected = written(script);
    {
        FastInfosetStreamWriter writer(fileName);
        QVERIFY(!writer.hasError());
        script(writer);
        if (replaced)
            QVERIFY2(!writer.hasError(), qPrintable(writer.errorString()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Until the document is ended whole, the file is the previous one.
        QCOMPARE(file.readAll(), replaced ? expected : previous);
    }
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The same check after the destructor, which must not put an unfinished or refused document in
    // place after all.
    QCOMPARE(file.readAll(), replaced ? expected : previous);
    // QDir::Hidden is needed to see names that begin with a dot. The folder may hold nothing but
    // the target, so an intermediate file has to be gone in the refused cases as well.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{ QStringLiteral("layout.finf") });
}

void tst_FastInfosetWriter::bufferedUntilDocumentEnd()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    writer.writeStartDocument();
    QCOMPARE(buffer.data(), fi("E0000001"));
    writer.writeStartElement(QStringLiteral("a"));
    writer.writeCharacters(QStringLiteral("text"));
    // Still the 4 octets of the header: neither the start of the element nor the short text has
    // reached the device.
    QCOMPARE(buffer.size(), 4);
    writer.writeEndDocument();
    // The end adds the other 11 octets at once: one after the header, three for the element, six
    // for the text and the closing FF.
    QCOMPARE(buffer.data(), fi("E0000001 00 3C 00 'a' 92 01 'text' FF"));

    // A long text goes out as it comes; the result reads back whole.
    buffer.buffer().clear();
    // Clearing the array doesn't move the position of the buffer, which is still at 15. Without
    // the seek the next document would not begin at the front.
    buffer.seek(0);
    writer.setDevice(&buffer);
    const QString longText(5000, QLatin1Char('q'));
    writer.writeStartDocument();
    writer.writeTextElement(QStringLiteral("a"), longText);
    writer.writeEndDocument();
    QCOMPARE(FiTest::fiTokens(buffer.data()),
             (QStringList{"StartDocument", "Start {}a a", "Chars \"" + longText + "\"", "End {}a a", "EndDocument"}));
}

void tst_FastInfosetWriter::writeCurrentToken()
{
    const QByteArray xml = "<!DOCTYPE r SYSTEM \"sys.dtd\"><r><p:a xmlns:p=\"urn:p\" p:x=\"1\" y=\"2\">t<!--c--><?pi d?>"
                           "<![CDATA[<c>]]></p:a></r>";
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        writer.writeCurrentToken(reader);
    }
    // Checked once after the loop, which is enough because the first error stays with the writer.
    QVERIFY2(!writer.hasError(), qPrintable(writer.errorString()));
    QCOMPARE(FiTest::fiTokens(buffer.data()), FiTest::xmlTokens(xml));

    // And from our own reader to a second writer.
    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter second(&copy);
    // Closing and opening again switches the buffer to reading and puts the position back to the
    // start; the octets stay.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader fiReader(&buffer);
    while (!fiReader.atEnd()) {
        fiReader.readNext();
        second.writeCurrentToken(fiReader);
    }
    QVERIFY2(!second.hasError(), qPrintable(second.errorString()));
    QCOMPARE(FiTest::fiTokens(copy.data()), FiTest::xmlTokens(xml));

    // Must stand before the call that warns. It keeps the filter set in init from failing the
    // test, and it fails the test itself if the warning doesn't come.
    QTest::ignoreMessage(QtWarningMsg, "FastInfosetStreamWriter: writeCurrentToken() with invalid state.");
    QXmlStreamReader broken(QByteArray("<a></b>"));
    // Reads past the valid start element until the mismatched end tag makes the reader invalid;
    // the loop needs no body, since only the final state matters.
    while (broken.readNext() != QXmlStreamReader::Invalid) {
    }
    second.writeCurrentToken(broken);
}

// No expected values are listed: the XML writer's output is the measure. The scripts therefore
// also fix how the two writers make up prefixes, for both have to arrive at the same names.
void tst_FastInfosetWriter::namesAsTheXmlWriterWritesThem_data()
{
    QTest::addColumn<InterfaceScript>("script");
    const QString a = QStringLiteral("urn:a");
    const QString p = QStringLiteral("p");
    const QString r = QStringLiteral("r");
    // The strings above are captured by value by the scripts, which outlive this function. This
    // wrapper adds the start and end of the document, so a body begins outside an element and
    // opens its own root.
    const auto document = [](const InterfaceScript &body) {
        return InterfaceScript([body](IXmlStreamWriter &w) {
            w.writeStartDocument();
            body(w);
            w.writeEndDocument();
        });
    };
    // A namespace that no declaration names: declared on the element.
    QTest::newRow("start element in an undeclared namespace") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(a, r);
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndElement();
    });
    QTest::newRow("empty element in an undeclared namespace") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeEmptyElement(QStringLiteral("urn:none"), QStringLiteral("b"));
        w.writeEndElement();
    });
    QTest::newRow("text element in an undeclared namespace") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeTextElement(a, QStringLiteral("t"), QStringLiteral("x"));
        w.writeEndElement();
    });
    // The declaration made for r is in scope for its children, so they must reuse its prefix and
    // declare nothing themselves.
    QTest::newRow("children find the declaration") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(a, r);
        w.writeEmptyElement(a, QStringLiteral("c"));
        w.writeTextElement(a, QStringLiteral("t"), QStringLiteral("x"));
        w.writeEndElement();
    });
    // Here the first declaration ends together with b, so c can't refer to it and has to declare
    // the namespace again.
    QTest::newRow("siblings declare it each") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeEmptyElement(a, QStringLiteral("b"));
        w.writeEmptyElement(a, QStringLiteral("c"));
        w.writeEndElement();
    });
    // n1 is already taken by the script for urn:x. A made-up prefix with the same name would hide
    // that binding inside b, so the next free number has to be used.
    QTest::newRow("a prefix of the program's is passed over") << document([=](IXmlStreamWriter &w) {
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("n1"));
        w.writeStartElement(r);
        w.writeEmptyElement(a, QStringLiteral("b"));
        w.writeEndElement();
    });
    QTest::newRow("attributes take the declared prefix") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(a, r);
        w.writeAttribute(a, QStringLiteral("x"), QStringLiteral("1"));
        w.writeEndElement();
    });
    // The declaration has to be added to an element that has been started already. The plain
    // attribute of the child then checks that nothing pending is carried over to the next element.
    QTest::newRow("attribute in an undeclared namespace") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeAttribute(QStringLiteral("urn:b"), QStringLiteral("x"), QStringLiteral("1"));
        w.writeStartElement(QStringLiteral("child"));
        w.writeAttribute(QStringLiteral("a"), QStringLiteral("1"));
        w.writeEndElement();
        w.writeEndElement();
    });
    // The order matters: made-up prefixes for urn:b and urn:c are mixed with the declared p and q,
    // so numbering and attribute order both have to agree with the XML writer.
    QTest::newRow("attributes in several undeclared namespaces, mixed with declared ones")
            << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeNamespace(a, p);
        w.writeNamespace(QStringLiteral("urn:q"), QStringLiteral("q"));
        w.writeAttribute(QStringLiteral("urn:b"), QStringLiteral("x"), QStringLiteral("1"));
        w.writeAttribute(a, QStringLiteral("y"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("urn:c"), QStringLiteral("x"), QStringLiteral("3"));
        w.writeAttribute(QStringLiteral("urn:q"), QStringLiteral("z"), QStringLiteral("4"));
        w.writeAttribute(QStringLiteral("w"), QStringLiteral("5"));
        w.writeEndElement();
    });
    // urn:b is in scope for c and must not be declared again there. urn:c is declared on c, so it
    // serves e inside c, but d comes after c has closed and needs a new declaration.
    QTest::newRow("attributes in undeclared namespaces on nested elements") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeAttribute(QStringLiteral("urn:b"), QStringLiteral("x"), QStringLiteral("1"));
        w.writeStartElement(a, QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("urn:b"), QStringLiteral("x"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("urn:c"), QStringLiteral("y"), QStringLiteral("3"));
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeAttribute(QStringLiteral("urn:c"), QStringLiteral("y"), QStringLiteral("4"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("d"));
        w.writeAttribute(QStringLiteral("urn:c"), QStringLiteral("y"), QStringLiteral("5"));
        w.writeEndElement();
        w.writeEndElement();
    });
    // A default namespace doesn't apply to attributes without a prefix. Although urn:d is in
    // scope, the attribute needs a prefix bound to it; left plain it would lose its namespace.
    QTest::newRow("attribute in the default namespace") << document([=](IXmlStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeStartElement(QStringLiteral("urn:d"), r);
        w.writeAttribute(QStringLiteral("urn:d"), QStringLiteral("x"), QStringLiteral("1"));
        w.writeEndElement();
    });
    QTest::newRow("default namespace in scope") << document([=](IXmlStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeStartElement(QStringLiteral("urn:d"), r);
        w.writeEmptyElement(QStringLiteral("urn:d"), QStringLiteral("c"));
        w.writeEndElement();
    });
    // Named by prefix, local name and namespace: the prefix is declared and
    // the next end closes the element.
    QTest::newRow("element named by prefix") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeStartElement(p, QStringLiteral("i"), QStringLiteral("urn:p"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndElement();
        w.writeCharacters(QStringLiteral("u"));
        w.writeEndElement();
    });
    // The attribute finds the prefix p through the element's own name. The text that follows must
    // land in r, as the empty element is already complete.
    QTest::newRow("empty element named by prefix, with an attribute") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeEmptyElement(p, QStringLiteral("e"), QStringLiteral("urn:p"));
        w.writeAttribute(QStringLiteral("urn:p"), QStringLiteral("x"), QStringLiteral("1"));
        w.writeCharacters(QStringLiteral("u"));
        w.writeEndElement();
    });
    // The declaration of p follows the empty element a and so belongs to a. When c is written, a
    // has closed, and p has to be declared once more.
    QTest::newRow("named by a prefix declared on a closed element") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(r);
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeNamespace(QStringLiteral("urn:x"), p);
        w.writeEmptyElement(p, QStringLiteral("c"), QStringLiteral("urn:x"));
        w.writeEndElement();
    });
    // On c the prefix p means urn:q, but only there. For d the outer binding to urn:p must be
    // back, so that d takes p without a new declaration.
    QTest::newRow("prefix named again for another namespace") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(p, r, QStringLiteral("urn:p"));
        w.writeEmptyElement(p, QStringLiteral("c"), QStringLiteral("urn:q"));
        w.writeEmptyElement(QStringLiteral("urn:p"), QStringLiteral("d"));
        w.writeEndElement();
    });
    // An empty prefix with a namespace declares the default namespace on r, which c then finds by
    // the namespace alone.
    QTest::newRow("default namespace named") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(QString(), r, QStringLiteral("urn:d"));
        w.writeEmptyElement(QStringLiteral("urn:d"), QStringLiteral("c"));
        w.writeEndElement();
    });
    // XML 1.0 can't bind a prefix to an empty namespace name, so there is no declaration to write.
    // Both writers have to settle such a request in the same way, for a start element and for an
    // empty one.
    QTest::newRow("prefix without a namespace") << document([=](IXmlStreamWriter &w) {
        w.writeStartElement(p, r, QString());
        w.writeEmptyElement(p, QStringLiteral("c"), QString());
        w.writeEndElement();
    });
    QTest::newRow("prefix without a namespace, in a default namespace") << document([=](IXmlStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeStartElement(r);
        w.writeEmptyElement(p, QStringLiteral("c"), QString());
        w.writeEndElement();
    });
}

// Runs the script on the XML writer first, reads its output with xmlTokens and expects the same
// tokens from the binary document. A text comparison would not do, as the two formats share no
// octets.
void tst_FastInfosetWriter::namesAsTheXmlWriterWritesThem()
{
    QFETCH(InterfaceScript, script);
    QBuffer xml;
    xml.open(QIODevice::WriteOnly);
    {
        XmlStreamWriter writer(&xml);
        script(writer);
        QVERIFY(!writer.hasError());
    }
    const QStringList expected = FiTest::xmlTokens(xml.data());
    // Stops early if the XML itself can't be read, and shows it; a comparison with an error token
    // would hide the cause.
    QVERIFY2(!expected.first().startsWith(QLatin1String("error")), xml.data().constData());

    QBuffer binary;
    binary.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&binary);
    script(writer);
    QVERIFY2(!writer.hasError(), qPrintable(writer.errorString()));
    QCOMPARE(FiTest::fiTokens(binary.data()), expected);
}

// The rows contain names that are easy to confuse in a table of names: equal local names, equal
// prefixes with other namespaces, and prefixes used in values only.
void tst_FastInfosetWriter::convertedDocumentsReadAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("xml");
    // The prefix xs occurs in no name, only in the value xs:int. Its declaration must survive the
    // conversion all the same, or the value could no longer be resolved.
    QTest::newRow("xml:lang and xsi:type")
            << QByteArray("<doc xml:lang=\"de\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                          " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><v xsi:type=\"xs:int\">1</v></doc>");
    // Both attributes have the local name a; the values 1 and 2 show whether a lookup tells p:a
    // from a.
    QTest::newRow("prefixed attribute beside a plain one")
            << QByteArray("<r xmlns:p=\"urn:p\" p:a=\"1\" a=\"2\"/>");
    // p:a occurs twice with different namespaces. A table of names that went by the text p:a alone
    // would give the inner attribute urn:p instead of urn:q.
    QTest::newRow("prefix declared again inside")
            << QByteArray("<r xmlns:p=\"urn:p\" p:a=\"1\"><c xmlns:p=\"urn:q\" p:a=\"2\"/></r>");
    QTest::newRow("element and attribute prefixes differ")
            << QByteArray("<p:r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" q:a=\"1\"><p:c q:b=\"2\"/></p:r>");
    QTest::newRow("default namespace and a prefixed attribute")
            << QByteArray("<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:a=\"1\"><c p:b=\"2\" xml:space=\"preserve\"/></r>");
}

// Checks a converted document twice: first as a list of tokens, then by looking up attributes by
// qualified name, with Qt's reader on the XML moving along element by element.
void tst_FastInfosetWriter::convertedDocumentsReadAsQtReadsThem()
{
    QFETCH(QByteArray, xml);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader xmlReader(xml);
    while (!xmlReader.atEnd()) {
        xmlReader.readNext();
        writer.writeCurrentToken(xmlReader);
    }
    QVERIFY2(!writer.hasError(), qPrintable(writer.errorString()));
    QCOMPARE(FiTest::fiTokens(buffer.data()), FiTest::xmlTokens(xml));

    // Code that copies attributes by their qualified names, as it would
    // from Qt's reader, finds every one under its own name.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QXmlStreamReader qt(xml);
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Brings Qt's reader to the matching start element. The check inside the loop ends the
        // test if the XML runs out first, where the loop would otherwise have no end.
        while (qt.readNext() != QXmlStreamReader::StartElement)
            QVERIFY(!qt.atEnd());
        ++elements;
        const QXmlStreamAttributes expected = qt.attributes();
        const QXmlStreamAttributes attributes = reader.attributes();
        QCOMPARE(attributes.size(), expected.size());
        for (const QXmlStreamAttribute &attribute : expected) {
            const QString name = attribute.qualifiedName().toString();
            QCOMPARE(attributes.value(name), attribute.value());
            QCOMPARE(reader.attributeValue(name).toString(), attribute.value().toString());
        }
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // Guards against an empty pass: without a start element the loop above would have compared
    // nothing.
    QVERIFY(elements > 0);
}

// Both lengths lie above the limit of 2048 that the test sets, so no row can succeed by fitting
// in.
void tst_FastInfosetWriter::fileSizeLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("throughFileName");
    // Short text reaches the file at the document's end, long text while it
    // is written; a file of the writer's own or a device of the caller's.
    for (const int length : {3000, 100000}) {
        QTest::addRow("%d characters, file name", length) << length << true;
        QTest::addRow("%d characters, device", length) << length << false;
    }
}

void tst_FastInfosetWriter::fileSizeLimit()
{
    QFETCH(int, length);
    QFETCH(bool, throughFileName);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString fileName = folder.filePath(QStringLiteral("layout.finf"));
    {
        QFile previous(fileName);
        // The block closes and so flushes this file before the limit is lowered.
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous");
    }
    QString error;
    {
        // The limit holds for this process while the document is written;
        // the signal the system sends at the limit is ignored so that the
        // write fails with EFBIG instead.
        FileSizeLimit limit(2048);
        QVERIFY(limit.isSet());
        // Declared before the writer, which holds a plain pointer to it and so has to be destroyed
        // first.
        std::unique_ptr<QFile> device;
        std::unique_ptr<FastInfosetStreamWriter> writer;
        if (throughFileName) {
            writer = std::make_unique<FastInfosetStreamWriter>(fileName);
        } else {
            device = std::make_unique<QFile>(folder.filePath(QStringLiteral("device.finf")));
            QVERIFY(device->open(QIODevice::WriteOnly));
            writer = std::make_unique<FastInfosetStreamWriter>(device.get());
        }
        writer->writeStartDocument();
        writer->writeTextElement(QStringLiteral("a"), QString(length, QLatin1Char('t')));
        writer->writeEndDocument();
        QVERIFY(writer->hasError());
        // Copied out because the writer ends with the block, while the comparison waits until the
        // limit is lifted.
        error = writer->errorString();
    }
    QCOMPARE(error, message("Writing to the device failed: ") + qt_error_string(EFBIG));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // With a file name this proves that a failed document leaves the old file whole. With a device
    // the writer works on device.finf, so here the file is merely untouched.
    QCOMPARE(file.readAll(), QByteArray("previous"));
}

void tst_FastInfosetWriter::roundTrip_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("encoding");
    // Twelve documents in two encodings make 24 rows. The seed is part of the row name, so a
    // failing document can be produced again.
    for (quint32 seed = 1; seed <= 12; ++seed) {
        const QByteArray xml = generatedDocument(seed);
        QTest::addRow("document %u, UTF-8", seed) << xml << QStringLiteral("UTF-8");
        QTest::addRow("document %u, UTF-16BE", seed) << xml << QStringLiteral("UTF-16BE");
    }
}

void tst_FastInfosetWriter::roundTrip()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, encoding);
    const QStringList expected = FiTest::xmlTokens(xml);
    QVERIFY2(!expected.first().startsWith(QLatin1String("error")), qPrintable(expected.first()));
    // Makes sure that the generated document has some substance; a nearly empty one would pass
    // without testing much.
    QVERIFY(expected.size() > 10);
    QString error;
    const QByteArray octets = transcode(xml, encoding, &error);
    QCOMPARE(error, QString());
    QCOMPARE(FiTest::fiTokens(octets), expected);
    // Tested for UTF-8 alone, because in UTF-16 plain Latin letters take two octets each and may
    // make the result larger than the XML.
    if (encoding == QLatin1String("UTF-8"))
        QVERIFY(octets.size() < xml.size());
}

// The second column differs from the first where the type can't be kept, which concerns the
// unsigned types alone.
void tst_FastInfosetWriter::typedValuesComeBackTyped_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("int") << QVariant(-42) << QVariant(-42);
    // Beyond 32 bits, so a value cut down to an int would be noticed.
    QTest::newRow("long") << QVariant(qlonglong(-5000000000LL)) << QVariant(qlonglong(-5000000000LL));
    QTest::newRow("short") << QVariant::fromValue<short>(7) << QVariant::fromValue<short>(7);
    QTest::newRow("bool") << QVariant(true) << QVariant(true);
    QTest::newRow("float") << QVariant(2.5f) << QVariant(2.5f);
    // 0.1 has no exact binary form. It comes back equal only if the eight octets are stored as
    // they are and don't pass through rounded text.
    QTest::newRow("double") << QVariant(0.1) << QVariant(0.1);
    // Random, hence kept in a variable so that both columns get the same one.
    const QVariant uuid(QUuid::createUuid());
    QTest::newRow("uuid") << uuid << uuid;
    // The length has to be given: the data begins with a zero octet, which would otherwise end the
    // string at length 0.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xFF", 3)) << QVariant(QByteArray("\x00\x01\xFF", 3));
    QTest::newRow("text") << QVariant(QStringLiteral("plain")) << QVariant(QStringLiteral("plain"));
    // Unsigned values beyond the signed algorithm of their type take the next
    // wider one, or text past the widest.
    QTest::newRow("ushort in range") << QVariant::fromValue<ushort>(32767) << QVariant::fromValue<short>(32767);
    // 40000 is above 32767, the largest short, so it comes back as an int.
    QTest::newRow("ushort beyond short") << QVariant::fromValue<ushort>(40000) << QVariant(40000);
    QTest::newRow("uint in range") << QVariant(2147483647u) << QVariant(2147483647);
    // 4000000000 is above 2147483647, the largest int, so it comes back as a 64-bit number.
    QTest::newRow("uint beyond int") << QVariant(4000000000u) << QVariant(qlonglong(4000000000LL));
    QTest::newRow("ulonglong in range") << QVariant(qulonglong(9223372036854775807ULL))
                                        << QVariant(qlonglong(9223372036854775807LL));
    // Above 9223372036854775807, the largest signed 64-bit number. No wider algorithm is left, so
    // it comes back as its decimal text.
    QTest::newRow("ulonglong beyond long") << QVariant(qulonglong(18000000000000000000ULL))
                                           << QVariant(QStringLiteral("18000000000000000000"));
}

void tst_FastInfosetWriter::typedValuesComeBackTyped()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    // Capturing by reference is fine here, unlike in the tables: written() runs the script before
    // it returns.
    const QByteArray octets = written([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeAttributeValue(QStringLiteral("v"), value);
        w.writeEndDocument();
    });
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    const QVariant back = reader.attributeValue(QStringLiteral("v"));
    // The type is compared separately, because QVariant treats numbers of different types as
    // equal: a short 7 and an int 7 would pass the next line alone.
    QCOMPARE(back.metaType(), expected.metaType());
    QCOMPARE(back, expected);
    // The same text as the XML writer gives for the value.
    QCOMPARE(reader.attributes().value(QStringLiteral("v")).toString(), XmlStreamWriter::variantToString(value));
}

// Tests the tables on their own, since a wrong index would show in a document only as a wrong name
// or value somewhere later.
void tst_FastInfosetWriter::hashTableGrowth()
{
    FastInfosetStringHash four(4);
    QCOMPARE(four.bucketCount(), 4);
    // Three quarters of the buckets: 3 of 4 here, 12 of 16 below. The third entry still fits, the
    // fourth doubles the table to 8.
    QCOMPARE(four.threshold(), 3);
    for (int i = 0; i < 3; ++i)
        four.obtainIndex(QString::number(i));
    QCOMPARE(four.bucketCount(), 4);
    four.obtainIndex(QStringLiteral("3"));
    QCOMPARE(four.bucketCount(), 8);
    QCOMPARE(FastInfosetStringHash(16).threshold(), 12);
    QCOMPARE(FastInfosetStringHash(16).bucketCount(), 16);
    // Sizes are rounded up to a power of two, so 17 becomes 32.
    QCOMPARE(FastInfosetStringHash(17).bucketCount(), 32);
    QCOMPARE(FastInfosetStringHash(-1).bucketCount(), 1 << 20);

    // Every entry stays retrievable under its index through many doublings.
    FastInfosetStringHash table(4);
    bool added = false;
    // -1 means that the string was not in the table before; it has now been added and has index 0,
    // which the next call returns.
    QCOMPARE(table.obtainIndex(QStringLiteral("first"), &added), -1);
    QVERIFY(added);
    QCOMPARE(table.obtainIndex(QStringLiteral("first"), &added), 0);
    QVERIFY(!added);
    for (int i = 1; i < 5000; ++i)
        table.obtainIndex(QStringLiteral("s%1").arg(i));
    // At three quarters full, 4096 buckets would hold 3072 entries, so 5000 must have grown the
    // table at least this far.
    QVERIFY(table.bucketCount() >= 4096);
    for (int i = 1; i < 5000; ++i)
        QCOMPARE(table.findIndex(QStringLiteral("s%1").arg(i)), i);
    QCOMPARE(table.findIndex(QStringLiteral("missing")), -1);
    // Counts the characters of stored strings, each once, though "first" was asked for twice.
    // "first" gives 5; s1 to s4999 give 18 + 270 + 3600 + 20000 = 23888; the sum is 23893.
    QCOMPARE(table.totalCharacters(), qint64(5) + [] {
        qint64 n = 0;
        for (int i = 1; i < 5000; ++i)
            n += QStringLiteral("s%1").arg(i).size();
        return n;
    }());

    FastInfosetQNameHash names(16);
    FastInfosetQNameHash::QNameHashEntry *entry = names.entryFor(QStringLiteral("a"));
    QCOMPARE(names.entryFor(QStringLiteral("a")), entry);
    for (int i = 0; i < 100; ++i)
        names.entryFor(QStringLiteral("n%1").arg(i));
    // The pointer taken before a hundred further names must still be the entry for a. Growing may
    // link entries into other buckets but must not move them, or callers would be left with a
    // dangling pointer.
    QCOMPARE(names.entryFor(QStringLiteral("a")), entry);
    // The index comes from a counter that is separate from adding entries: 101 names are stored
    // and the first index handed out is still 0. clear() sets it back.
    QCOMPARE(names.nextQNameIndex(), 0);
    QCOMPARE(names.nextQNameIndex(), 1);
    names.clear();
    QCOMPARE(names.nextQNameIndex(), 0);
}

// An anchor table keeps one fixed entry at index 0 through clear(). This is what lets the writer
// refer to the xml prefix without writing it and number other prefixes from 1.
void tst_FastInfosetWriter::anchorAndWideTables()
{
    FastInfosetStringAnchorHash prefixes(QStringLiteral("xml"), 8);
    QCOMPARE(prefixes.findIndex(QStringLiteral("xml")), 0);
    QCOMPARE(prefixes.obtainIndex(QStringLiteral("p")), -1);
    QCOMPARE(prefixes.findIndex(QStringLiteral("p")), 1);
    prefixes.clear();
    QCOMPARE(prefixes.findIndex(QStringLiteral("xml")), 0);
    QCOMPARE(prefixes.findIndex(QStringLiteral("p")), -1);
    // The index 1 freed by clear() is given out again, so numbering restarts right after the
    // anchor.
    QCOMPARE(prefixes.obtainIndex(QStringLiteral("q")), -1);
    QCOMPARE(prefixes.findIndex(QStringLiteral("q")), 1);

    WideCharBufferHash chunks(16);
    const QString one = QStringLiteral("xxabcxx");
    const QString two = QStringLiteral("abc");
    // The arguments are a buffer, an offset and a length: characters 2 to 4 of xxabcxx are abc.
    // The next call finds them from another buffer at another offset, so entries compare by
    // content and not by address.
    QCOMPARE(chunks.obtainIndex(one.constData(), 2, 3), -1);
    QCOMPARE(chunks.obtainIndex(two.constData(), 0, 3), 0);
    QCOMPARE(chunks.count(), 1);
    QCOMPARE(chunks.obtainIndex(two.constData(), 0, 0), -1); // empty runs are entries too
    // An empty run has been stored as entry 1, and it is found from the other buffer as well, as
    // there are no characters that could differ.
    QCOMPARE(chunks.findIndex(one.constData(), 0, 0), 1);
}

void tst_FastInfosetWriter::tablesStopAtTheirLimit()
{
    FastInfosetStringHash table(4);
    table.setEntryLimit(2);
    bool added = false;
    table.obtainIndex(QStringLiteral("a"));
    table.obtainIndex(QStringLiteral("b"));
    // The result is -1 for a full table as well as for a newly added string. Only the flag tells
    // the two apart, and a caller that ignored it would take c for an entry.
    QCOMPARE(table.obtainIndex(QStringLiteral("c"), &added), -1);
    QVERIFY(!added);
    QCOMPARE(table.findIndex(QStringLiteral("c")), -1);
    QCOMPARE(table.findIndex(QStringLiteral("b")), 1);

    // Values past the limit are written literally and read back right.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    HashTableProbe writer(&buffer);
    writer.writeStartDocument();
    // Set after the start and before the first element, so that the limits hold from the first
    // value on.
    writer.orv_d()->vocabulary().attributeValues.setEntryLimit(2);
    writer.orv_d()->vocabulary().contentCharacterChunks.setEntryLimit(1);
    writer.writeStartElement(QStringLiteral("r"));
    // In the first round the values 0 and 1 and the text t0 fill the tables, while 2, t1 and t2
    // find no room. In the second round the former can go out as indexes and the latter must be
    // written in full again.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            writer.writeStartElement(QStringLiteral("e"));
            writer.writeAttribute(QStringLiteral("v"), QString::number(i));
            writer.writeCharacters(QStringLiteral("t%1").arg(i));
            writer.writeEndElement();
        }
    }
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    QStringList expected{"StartDocument", "Start {}r r"};
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i)
            expected << QStringLiteral("Start {}e e @v=%1").arg(i) << QStringLiteral("Chars \"t%1\"").arg(i)
                     << QStringLiteral("End {}e e");
    }
    expected << "End {}r r" << "EndDocument";
    // An index written for a value that was not stored would give a wrong value or an error here,
    // so equal tokens show that writer and reader agree on what the tables hold.
    QCOMPARE(FiTest::fiTokens(buffer.data()), expected);
}

// Starts the tests with a QCoreApplication, which is enough for files and buffers. The moc output
// has to be included below because a class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_FastInfosetWriter)
#include "tst_fastinfosetwriter.moc"
