// Writer of Fast Infoset (ITU-T X.891) documents.
#ifndef FASTINFOSETSTREAMWRITER_H
#define FASTINFOSETSTREAMWRITER_H

#include <ixmlstreamwriter.h>

#include "fastinfoset.h"

class FastInfosetStreamReader;
class FastInfosetStreamWriterPrivate;

// Writes a Fast Infoset document through the suite's writer interface, so
// that code saving XML can save the binary encoding instead, and adds typed
// values (writeEncodedAttribute, writeEncodedCharacters, writeBase64). An
// element's names, attributes and namespace declarations wait until its start
// is complete. No operation throws: errors are recorded and reported by
// error(), errorString() and hasError(); a document with an error is not
// usable. Octets are buffered until writeEndDocument(). Character data
// outside the document element is refused, except white space, which is
// dropped there as XML readers drop it.
class ORVANE_FASTINFOSET_EXPORT FastInfosetStreamWriter : public IXmlStreamWriter
{
    Q_OBJECT
public:
    // Writes to a temporary beside the file that replaces the file at
    // writeEndDocument() when every write succeeded; until then, and after a
    // failed save, the file is as it was. A device, pipe or socket is written
    // in place. A file that cannot be opened is reported by hasError() from
    // the start.
    explicit FastInfosetStreamWriter(const QString &fileName, QObject *parent = nullptr);
    // The caller keeps the device, which must be open for writing.
    explicit FastInfosetStreamWriter(QIODevice *device, QObject *parent = nullptr);
    explicit FastInfosetStreamWriter(QObject *parent = nullptr);
    ~FastInfosetStreamWriter() override;

    void setDevice(QIODevice *device) override;
    QIODevice *device() const override;
    // "UTF-16BE" writes attribute values, text, comments and processing
    // instruction data in UTF-16BE; anything else in UTF-8. Names are always
    // UTF-8. writeStartDocument() selects UTF-8, so call this after it.
    void setEncoding(const QString &encoding);
    QString encoding() const;
    void setAutoFormatting(bool enable) override;
    bool autoFormatting() const override;
    void setAutoFormattingIndent(int spacesOrTabs) override;
    int autoFormattingIndent() const override;

    void writeAttribute(const QXmlStreamAttribute &attribute) override;
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value) override;
    void writeAttribute(const QString &qualifiedName, const QString &value) override;
    // Typed values are written with the matching encoding algorithm and read
    // back typed.
    void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value) override;
    void writeAttributeValue(const QString &qualifiedName, const QVariant &value) override;
    void writeAttributes(const QXmlStreamAttributes &attributes) override;
    void writeEncodedAttribute(const QString &prefix, const QString &namespaceUri, const QString &name,
                               const QVariant &value, FastInfoset::EncodingAlgorithmId algorithm);
    void writeEncodedAttribute(const QString &namespaceUri, const QString &name, const QVariant &value,
                               FastInfoset::EncodingAlgorithmId algorithm);
    void writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                               FastInfoset::EncodingAlgorithmId algorithm);

    void writeCDATA(const QString &text) override;
    void writeCharacters(const QString &text) override;
    void writeEncodedCharacters(const QString &text, FastInfoset::EncodingAlgorithmId algorithm);
    void writeBase64(const QByteArray &octets);
    void writeComment(const QString &text) override;
    // The name is not part of the encoding. X.891 takes one declaration, as
    // a child of the document: inside an element, or a second one, is an error.
    void writeDTD(const QString &name, const QString &systemId, const QString &publicId) override;
    void writeEmptyElement(const QString &prefix, const QString &name, const QString &namespaceUri) override;
    void writeEmptyElement(const QString &namespaceUri, const QString &name) override;
    void writeEmptyElement(const QString &qualifiedName) override;
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text) override;
    void writeTextElement(const QString &qualifiedName, const QString &text) override;
    void writeEndDocument() override;
    void writeEndElement() override;
    // Not supported by this encoding: records FSINotImplementedError.
    void writeEntityReference(const QString &name) override;
    void writeNamespace(const QString &namespaceUri, const QString &prefix = QString()) override;
    void writeDefaultNamespace(const QString &namespaceUri) override;
    void writeProcessingInstruction(const QString &target, const QString &data = QString()) override;
    void writeStartDocument(const QString &version, bool standalone) override;
    void writeStartDocument(const QString &version) override;
    void writeStartDocument() override;
    void writeStartElement(const QString &prefix, const QString &name, const QString &namespaceUri) override;
    void writeStartElement(const QString &namespaceUri, const QString &name) override;
    void writeStartElement(const QString &qualifiedName) override;
    void writeCurrentToken(const QXmlStreamReader &reader) override;
    void writeCurrentToken(const FastInfosetStreamReader &reader);
    bool hasError() const override;

    FastInfoset::ErrorCode error() const;
    QString errorString() const;

protected:
    // Lets a subclass bring its own private part; takes ownership of it.
    FastInfosetStreamWriter(FastInfosetStreamWriterPrivate &d, QObject *parent);

    FastInfosetStreamWriterPrivate *orv_d() const { return m_d; }

private:
    template <typename Reader>
    void copyToken(const Reader &reader);
    void setPrivate(FastInfosetStreamWriterPrivate *d);

    FastInfosetStreamWriterPrivate *m_d = nullptr;

    Q_DISABLE_COPY_MOVE(FastInfosetStreamWriter)
};

#endif // FASTINFOSETSTREAMWRITER_H
