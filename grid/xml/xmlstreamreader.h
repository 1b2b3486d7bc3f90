// Plain-XML implementation of the reader interface over QXmlStreamReader.
#ifndef XMLSTREAMREADER_H
#define XMLSTREAMREADER_H

#include "ixmlstreamreader.h"

// Forwards to a QXmlStreamReader member. The device belongs to the caller:
// it is never opened, closed or deleted here.
class XmlStreamReader : public IXmlStreamReader
{
public:
    // Qt's reader keeps only the pointer, so the device must be open for reading and stay alive as
    // long as tokens are read from it.
    explicit XmlStreamReader(QIODevice *device, QObject *parent = nullptr)
        : IXmlStreamReader(parent), m_reader(device)
    {
    }

    // Qt resets the parser together with the device: nesting, error and current token of the old
    // document are gone, and views taken before the call must not be used again.
    void setDevice(QIODevice *device) override { m_reader.setDevice(device); }
    QIODevice *device() const override { return m_reader.device(); }
    // Drops the device as well as the parse state, so setDevice() must follow before anything more
    // is read.
    void clear() override { m_reader.clear(); }
    // Also true after an error, so a loop that runs until atEnd() must ask hasError() afterwards
    // to tell a broken document from a finished one.
    bool atEnd() const override { return m_reader.atEnd(); }
    QXmlStreamReader::TokenType readNext() override { return m_reader.readNext(); }
    // False means that the end tag of the current element, or an error, was reached. True enters
    // the child, which the caller must read to its end tag or leave with skipCurrentElement()
    // before asking for the next sibling.
    bool readNextStartElement() override { return m_reader.readNextStartElement(); }
    void skipCurrentElement() override { m_reader.skipCurrentElement(); }
    QXmlStreamReader::TokenType tokenType() const override { return m_reader.tokenType(); }
    QString tokenString() const override { return m_reader.tokenString(); }
    void setNamespaceProcessing(bool enable) override { m_reader.setNamespaceProcessing(enable); }
    bool namespaceProcessing() const override { return m_reader.namespaceProcessing(); }
    bool isWhitespace() const override { return m_reader.isWhitespace(); }
    bool isCDATA() const override { return m_reader.isCDATA(); }
    bool isStandaloneDocument() const override { return m_reader.isStandaloneDocument(); }
    QStringSubset documentVersion() const override { return m_reader.documentVersion(); }
    QStringSubset documentEncoding() const override { return m_reader.documentEncoding(); }
    qint64 lineNumber() const override { return m_reader.lineNumber(); }
    qint64 columnNumber() const override { return m_reader.columnNumber(); }
    qint64 characterOffset() const override { return m_reader.characterOffset(); }
    QXmlStreamAttributes attributes() const override { return m_reader.attributes(); }
    // The comparison rules of the view apply: an element named Item equals the QString "item" but
    // not the Latin-1 literal "item".
    QStringSubset name() const override { return m_reader.name(); }
    QStringSubset namespaceUri() const override { return m_reader.namespaceUri(); }
    QStringSubset qualifiedName() const override { return m_reader.qualifiedName(); }
    QStringSubset prefix() const override { return m_reader.prefix(); }
    QStringSubset processingInstructionTarget() const override { return m_reader.processingInstructionTarget(); }
    QStringSubset processingInstructionData() const override { return m_reader.processingInstructionData(); }
    QStringSubset text() const override { return m_reader.text(); }
    QList<QXmlStreamNamespaceDeclaration> namespaceDeclarations() const override
    {
        return m_reader.namespaceDeclarations();
    }
    QList<QXmlStreamNotationDeclaration> notationDeclarations() const override
    {
        return m_reader.notationDeclarations();
    }
    QList<QXmlStreamEntityDeclaration> entityDeclarations() const override
    {
        return m_reader.entityDeclarations();
    }
    QStringSubset dtdName() const override { return m_reader.dtdName(); }
    QStringSubset dtdPublicId() const override { return m_reader.dtdPublicId(); }
    QStringSubset dtdSystemId() const override { return m_reader.dtdSystemId(); }
    int entityExpansionLimit() const override { return m_reader.entityExpansionLimit(); }
    void setEntityExpansionLimit(int limit) override { m_reader.setEntityExpansionLimit(limit); }
    QString errorString() const override { return m_reader.errorString(); }
    // Each kind of error counts, including the premature end Qt reports when the device has run
    // dry, from which reading can resume once more data arrives.
    bool hasError() const override { return m_reader.error() != QXmlStreamReader::NoError; }

private:
    QXmlStreamReader m_reader;
};

#endif // XMLSTREAMREADER_H
