// Pull reader of Fast Infoset (ITU-T X.891) documents.
#ifndef FASTINFOSETSTREAMREADER_H
#define FASTINFOSETSTREAMREADER_H

#include <ixmlstreamreader.h>

#include "fastinfoset.h"

class FastInfosetStreamReaderPrivate;

// Reads a Fast Infoset document through the suite's reader interface, so that
// code written for XML documents reads binary ones unchanged. Decoding errors
// are reported by readNext() (token Invalid, hasError(), error(),
// errorString()) and stay until the reader is given a new device or cleared;
// a file the reader cannot open is reported the same way. On a pipe or
// socket a read that finds nothing yet waits for more data; the input ends
// when the device closes or stays silent for 30 seconds.
// The reader reads ahead of what it decodes. At the end of a document it
// puts what it read ahead back into a random-access device (a file, a
// buffer), which then stands right after the document, so that several
// documents on one device are read one after another, each by a reader of
// its own or after setDevice(). From a pipe or socket the octets read ahead
// are lost with the reader: send one document per connection, or frame the
// documents (a length before each) and read each from a buffer.
// Calling attributes(), an attribute look-up or namespaceDeclarations() on
// another token than a start element raises FastInfosetIllegalStateError, as
// do the processing-instruction accessors on another token.
class ORVANE_FASTINFOSET_EXPORT FastInfosetStreamReader : public IXmlStreamReader
{
    Q_OBJECT
public:
    // Opens the file itself and deletes it with the reader.
    explicit FastInfosetStreamReader(const QString &fileName, QObject *parent = nullptr);
    // The caller keeps the device, which must be open for reading.
    explicit FastInfosetStreamReader(QIODevice *device, QObject *parent = nullptr);
    explicit FastInfosetStreamReader(QObject *parent = nullptr);
    ~FastInfosetStreamReader() override;

    void setDevice(QIODevice *device) override;
    QIODevice *device() const override;
    void clear() override;
    bool atEnd() const override;
    QXmlStreamReader::TokenType readNext() override;
    bool readNextStartElement() override;
    void skipCurrentElement() override;
    QXmlStreamReader::TokenType tokenType() const override;
    QString tokenString() const override;
    void setNamespaceProcessing(bool enable) override;
    bool namespaceProcessing() const override;
    bool isWhitespace() const override;
    bool isCDATA() const override;
    bool isStandaloneDocument() const override;
    QStringSubset documentVersion() const override;
    QStringSubset documentEncoding() const override;
    qint64 lineNumber() const override;
    qint64 columnNumber() const override;
    qint64 characterOffset() const override;
    QXmlStreamAttributes attributes() const override;
    bool hasAttribute(const QString &namespaceUri, const QString &name) const override;
    bool hasAttribute(const QString &qualifiedName) const override;
    // Values written by an encoding algorithm come back typed.
    QVariant attributeValue(const QString &namespaceUri, const QString &name) const override;
    QVariant attributeValue(const QString &qualifiedName) const override;
    QStringSubset name() const override;
    QStringSubset namespaceUri() const override;
    QStringSubset qualifiedName() const override;
    QStringSubset prefix() const override;
    QStringSubset processingInstructionTarget() const override;
    QStringSubset processingInstructionData() const override;
    QStringSubset text() const override;
    QList<QXmlStreamNamespaceDeclaration> namespaceDeclarations() const override;
    QList<QXmlStreamNotationDeclaration> notationDeclarations() const override;
    QList<QXmlStreamEntityDeclaration> entityDeclarations() const override;
    QStringSubset dtdName() const override;
    QStringSubset dtdPublicId() const override;
    QStringSubset dtdSystemId() const override;
    // Bounds the characters one document may deliver through references to
    // its value tables (an attribute value or a piece of text written once
    // and referred to again) and through encoding algorithms (encoded numbers,
    // booleans, base64 and the like, counted as the text they read as),
    // since a few bytes of either can stand for a great deal of text. Text
    // written out literally is not counted. Reaching the bound is an error
    // of the document. -1 (the default) leaves a reader used directly
    // unbounded; the suite's layout readers set their own bound for a
    // reader handed to them and restore the caller's afterwards.
    int entityExpansionLimit() const override;
    void setEntityExpansionLimit(int limit) override;
    QString errorString() const override;
    bool hasError() const override;

    FastInfoset::ErrorCode error() const;
    bool isStartDocument() const;
    bool isEndDocument() const;
    bool isStartElement() const;
    bool isEndElement() const;
    bool isCharacters() const;
    bool isComment() const;
    bool isDTD() const;
    bool isEntityReference() const;
    bool isProcessingInstruction() const;

protected:
    // Lets a subclass bring its own engine; takes ownership of it.
    FastInfosetStreamReader(FastInfosetStreamReaderPrivate &engine, QObject *parent);

    FastInfosetStreamReaderPrivate *orv_d() const { return m_engine; }

private:
    int lookup(const QString &namespaceUri, const QString &name) const;
    void setEngine(FastInfosetStreamReaderPrivate *engine);

    FastInfosetStreamReaderPrivate *m_engine = nullptr;
    // Kept here so that it outlives the engine of each document.
    int m_expansionLimit = -1;

    Q_DISABLE_COPY_MOVE(FastInfosetStreamReader)
};

#endif // FASTINFOSETSTREAMREADER_H
