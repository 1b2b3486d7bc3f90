// The writer interface through which every document of the suite is saved.
#ifndef IXMLSTREAMWRITER_H
#define IXMLSTREAMWRITER_H

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

// Gives each writing operation an empty default, so a concrete writer overrides those its format
// supports and callers emit a document through the base class. Calls follow document order:
// device, start of document, nested elements with their attributes and content, then the matching
// ends. The base keeps no state and no overload forwards to another, so whatever an implementation
// leaves out is dropped silently.
class QIODevice;

// Mirrors QXmlStreamWriter with virtual operations. No operation is pure: a
// bare writer writes nothing and reports an error. The three-string forms of
// writeStartElement and writeEmptyElement name an element by an explicit
// prefix, local name and namespace.
class IXmlStreamWriter : public QObject
{
public:
    explicit IXmlStreamWriter(QObject *parent = nullptr) : QObject(parent) {}

    virtual void setDevice(QIODevice *device) { Q_UNUSED(device); }
    virtual QIODevice *device() const { return nullptr; }
    virtual void setAutoFormatting(bool enable) { Q_UNUSED(enable); }
    virtual bool autoFormatting() const { return false; }
    virtual void setAutoFormattingIndent(int spacesOrTabs) { Q_UNUSED(spacesOrTabs); }
    virtual int autoFormattingIndent() const { return 0; }
    virtual void writeAttribute(const QXmlStreamAttribute &attribute) { Q_UNUSED(attribute); }
    // The namespace comes first here, while the two-string form starts with the qualified name.
    // Attributes belong directly after the start of their element, before any content.
    virtual void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
    {
        Q_UNUSED(namespaceUri); Q_UNUSED(name); Q_UNUSED(value);
    }
    virtual void writeAttribute(const QString &qualifiedName, const QString &value)
    {
        Q_UNUSED(qualifiedName); Q_UNUSED(value);
    }
    // The value arrives as a QVariant, which leaves its conversion to text to the implementation.
    // This does not fall back on writeAttribute(): overriding that one alone loses the values
    // passed here.
    virtual void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value)
    {
        Q_UNUSED(namespaceUri); Q_UNUSED(name); Q_UNUSED(value);
    }
    virtual void writeAttributeValue(const QString &qualifiedName, const QVariant &value)
    {
        Q_UNUSED(qualifiedName); Q_UNUSED(value);
    }
    // The list is not split into writeAttribute() calls either, so it needs its own override.
    virtual void writeAttributes(const QXmlStreamAttributes &attributes) { Q_UNUSED(attributes); }
    virtual void writeCDATA(const QString &text) { Q_UNUSED(text); }
    virtual void writeCharacters(const QString &text) { Q_UNUSED(text); }
    virtual void writeComment(const QString &text) { Q_UNUSED(text); }
    virtual void writeDTD(const QString &name, const QString &systemId, const QString &publicId)
    {
        Q_UNUSED(name); Q_UNUSED(systemId); Q_UNUSED(publicId);
    }
    // All arguments are strings, so the compiler cannot catch a wrong order. For prefix "x", name
    // "row" and namespace "urn:a" this form takes ("x", "row", "urn:a"), the two-string form
    // ("urn:a", "row").
    virtual void writeEmptyElement(const QString &prefix, const QString &name, const QString &namespaceUri)
    {
        Q_UNUSED(prefix); Q_UNUSED(name); Q_UNUSED(namespaceUri);
    }
    virtual void writeEmptyElement(const QString &namespaceUri, const QString &name)
    {
        Q_UNUSED(namespaceUri); Q_UNUSED(name);
    }
    virtual void writeEmptyElement(const QString &qualifiedName) { Q_UNUSED(qualifiedName); }
    // Three strings here start with the namespace and end with the text; no prefix is passed,
    // unlike in the three-string writeEmptyElement().
    virtual void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
    {
        Q_UNUSED(namespaceUri); Q_UNUSED(name); Q_UNUSED(text);
    }
    virtual void writeTextElement(const QString &qualifiedName, const QString &text)
    {
        Q_UNUSED(qualifiedName); Q_UNUSED(text);
    }
    virtual void writeEndDocument() {}
    virtual void writeEndElement() {}
    virtual void writeEntityReference(const QString &name) { Q_UNUSED(name); }
    // Default arguments follow the static type: a call through this interface passes an empty
    // prefix even if an override declares another default.
    virtual void writeNamespace(const QString &namespaceUri, const QString &prefix = QString())
    {
        Q_UNUSED(namespaceUri); Q_UNUSED(prefix);
    }
    virtual void writeDefaultNamespace(const QString &namespaceUri) { Q_UNUSED(namespaceUri); }
    virtual void writeProcessingInstruction(const QString &target, const QString &data = QString())
    {
        Q_UNUSED(target); Q_UNUSED(data);
    }
    virtual void writeStartDocument(const QString &version, bool standalone)
    {
        Q_UNUSED(version); Q_UNUSED(standalone);
    }
    virtual void writeStartDocument(const QString &version) { Q_UNUSED(version); }
    virtual void writeStartDocument() {}
    virtual void writeStartElement(const QString &prefix, const QString &name, const QString &namespaceUri)
    {
        Q_UNUSED(prefix); Q_UNUSED(name); Q_UNUSED(namespaceUri);
    }
    virtual void writeStartElement(const QString &namespaceUri, const QString &name)
    {
        Q_UNUSED(namespaceUri); Q_UNUSED(name);
    }
    virtual void writeStartElement(const QString &qualifiedName) { Q_UNUSED(qualifiedName); }
    // Takes Qt's own reader, not an IXmlStreamReader, so a token read through that interface
    // cannot be handed over directly.
    virtual void writeCurrentToken(const QXmlStreamReader &reader) { Q_UNUSED(reader); }
    // An implementation must override this for a successful save to be recognised. The interface
    // has no error text, so callers learn only that writing failed.
    virtual bool hasError() const { return true; }

private:
    Q_DISABLE_COPY_MOVE(IXmlStreamWriter)
};

#endif // IXMLSTREAMWRITER_H
