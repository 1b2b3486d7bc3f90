// Reading a design document end to end (stream, theme table, objects and
// their records) from its Fast Infoset encoding against the same document in
// XML: 2,000 components of three states each, with text, shapes, theme links
// and one embedded image.
#include <QtCore/QBuffer>
#include <QtTest/QTest>

#include <styleobjectreader.h>
#include <styleobjecttree.h>

#include "../../styles/tests/design/designdocuments.h"
#include "orvanebench.h"

class bench_DesignReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readTwoThousandComponents();
};

namespace {

void readOnce(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    dc::StyleObjectTree tree;
    dc::StyleObjectReader reader(&tree);
    if (!reader.read(&buffer, QStringLiteral("bench")))
        qFatal("bench_designreader: %s", qPrintable(reader.errorString()));
}

} // namespace

void bench_DesignReader::readTwoThousandComponents()
{
    const QByteArray xml = DesignDocuments::syntheticDocument(2000);
    const QByteArray binary = DesignDocuments::toFastInfoset(xml);
    QTextStream(stdout) << "document: XML " << xml.size() << " bytes, Fast Infoset " << binary.size() << " bytes"
                        << Qt::endl;
    const double ours = OrvaneBench::nsOnce([&] { readOnce(binary); }, 5);
    const double peer = OrvaneBench::nsOnce([&] { readOnce(xml); }, 5);
    OrvaneBench::report(QStringLiteral("design document of 2000 components, read end to end"), ours,
                        QStringLiteral("same document as XML"), peer, QStringLiteral("<= 0.5"));
}

QTEST_MAIN(bench_DesignReader)
#include "bench_designreader.moc"
