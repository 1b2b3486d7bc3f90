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

#include <fastinfosetstreamreader.h>

#include "documentcorpus.h"
#include "fitestsupport.h"

namespace {

const char peerJar[] = "/usr/share/java/FastInfoset.jar";

// Tokens as both sides must agree on them. Text is merged across chunks and
// CDATA boundaries, and the document type is dropped: the peer's converters go
// through SAX without a lexical handler, which keeps neither.
template <typename Reader>
QStringList comparableTokens(Reader &reader)
{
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
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    return comparableTokens(reader);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    void weReadPeerDocuments_data();
    void weReadPeerDocuments();

private:
    // Runs one of the peer's converters; returns its error output on failure.
    QString runPeer(const char *converter, const QString &in, const QString &out);

    QString m_java;
    QTemporaryDir m_dir;
};

void tst_FastInfosetInterop::initTestCase()
{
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
    if (!java.waitForFinished(120000))
        return QStringLiteral("peer did not finish: ") + java.errorString();
    if (java.exitStatus() != QProcess::NormalExit || java.exitCode() != 0)
        return QString::fromLocal8Bit(java.readAllStandardError());
    return QString();
}

void tst_FastInfosetInterop::peerReadsOurDocuments_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("encoding");
    for (quint32 seed = 1; seed <= 8; ++seed) {
        for (const char *encoding : {"UTF-8", "UTF-16BE"})
            QTest::addRow("seed %u %s", seed, encoding) << seed << QString::fromLatin1(encoding);
    }
}

void tst_FastInfosetInterop::peerReadsOurDocuments()
{
    QFETCH(quint32, seed);
    QFETCH(QString, encoding);
    const QByteArray xml = FiTest::generatedDocument(seed);
    QString error;
    const QByteArray octets = FiTest::transcode(xml, encoding, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const QString base = m_dir.filePath(QStringLiteral("ours-%1-%2").arg(seed).arg(encoding));
    QVERIFY(writeFile(base + QLatin1String(".fi"), octets));
    const QString peerError = runPeer("FI_SAX_XML", base + QLatin1String(".fi"), base + QLatin1String(".xml"));
    QVERIFY2(peerError.isEmpty(), qPrintable(peerError));
    QCOMPARE(xmlTokens(readFile(base + QLatin1String(".xml"))), xmlTokens(xml));
}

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
    const QString peerError = runPeer("XML_SAX_FI", base + QLatin1String(".xml"), base + QLatin1String(".fi"));
    QVERIFY2(peerError.isEmpty(), qPrintable(peerError));
    const QByteArray octets = readFile(base + QLatin1String(".fi"));
    QVERIFY(octets.startsWith(QByteArray::fromHex("e0000001")) || octets.startsWith("<?xml"));
    QCOMPARE(fastInfosetTokens(octets), xmlTokens(xml));
}

QTEST_GUILESS_MAIN(tst_FastInfosetInterop)
#include "tst_fastinfosetinterop.moc"
