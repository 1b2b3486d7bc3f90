// Plain-XML implementation of the writer interface over QXmlStreamWriter.
#ifndef XMLSTREAMWRITER_H
#define XMLSTREAMWRITER_H

#include <QtCore/QByteArray>
#include <QtCore/QUuid>

#include "ixmlstreamwriter.h"

// Forwards to a QXmlStreamWriter member that writes straight to the device.
// The device belongs to the caller: it is never opened, closed or deleted here.
class XmlStreamWriter : public IXmlStreamWriter
{
public:
    // Qt's writer stores only the pointer, so the device must be open for writing before the first
    // write and outlive the last one.
    explicit XmlStreamWriter(QIODevice *device, QObject *parent = nullptr)
        : IXmlStreamWriter(parent), m_writer(device)
    {
    }

    // The text form of a typed value, shared by every writer of the suite so
    // that XML and binary documents carry the same text.
    static QString variantToString(const QVariant &value)
    {
        // Three types get a form of their own; bool, integers and dates fall through to QVariant's
        // text. An invalid variant, or a type QVariant cannot turn into text, ends as an empty
        // string and not as an error.
        switch (value.metaType().id()) {
        case QMetaType::Double:
            // Seventeen significant digits bring a finite double back exactly when it is parsed.
            // The price is visible digits: 0.1 becomes 0.10000000000000001, while 0.5 stays 0.5.
            return QString::number(value.toDouble(), 'g', 17);
        case QMetaType::QByteArray:
            // Base64 is plain ASCII, so bytes of any value survive as XML text: the bytes 1 and 2
            // become "AQI=". Nothing in the text marks it as Base64, so whoever reads it must know
            // to decode it.
            return QString::fromLatin1(value.toByteArray().toBase64());
        case QMetaType::QUuid:
            // QUuid's default form has braces; without them the text is 36 characters long.
            return value.toUuid().toString(QUuid::WithoutBraces);
        default:
            return value.toString();
        }
    }

    void setDevice(QIODevice *device) override { m_writer.setDevice(device); }
    QIODevice *device() const override { return m_writer.device(); }
    void setAutoFormatting(bool enable) override { m_writer.setAutoFormatting(enable); }
    bool autoFormatting() const override { return m_writer.autoFormatting(); }
    // Positive counts are spaces and negative ones are tabs: 2 indents each level by two spaces,
    // -1 by one tab.
    void setAutoFormattingIndent(int spacesOrTabs) override { m_writer.setAutoFormattingIndent(spacesOrTabs); }
    int autoFormattingIndent() const override { return m_writer.autoFormattingIndent(); }
    void writeAttribute(const QXmlStreamAttribute &attribute) override { m_writer.writeAttribute(attribute); }
    // Attributes are accepted only between the start of an element and its first content. For a
    // namespace that is not declared yet, Qt makes up a prefix and declares it on the element.
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value) override
    {
        m_writer.writeAttribute(namespaceUri, name, value);
    }
    void writeAttribute(const QString &qualifiedName, const QString &value) override
    {
        m_writer.writeAttribute(qualifiedName, value);
    }
    void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value) override
    {
        m_writer.writeAttribute(namespaceUri, name, variantToString(value));
    }
    void writeAttributeValue(const QString &qualifiedName, const QVariant &value) override
    {
        m_writer.writeAttribute(qualifiedName, variantToString(value));
    }
    void writeAttributes(const QXmlStreamAttributes &attributes) override { m_writer.writeAttributes(attributes); }
    // The sequence "]]>" inside the text would end the section early, so Qt splits such text over
    // two sections.
    void writeCDATA(const QString &text) override { m_writer.writeCDATA(text); }
    void writeCharacters(const QString &text) override { m_writer.writeCharacters(text); }
    void writeComment(const QString &text) override { m_writer.writeComment(text); }
    void writeDTD(const QString &name, const QString &systemId, const QString &publicId) override
    {
        // A document type declaration cannot go without a name, so an empty one is written as
        // dtdname. The name "list" with the systemId "list.dtd" gives DOCTYPE list SYSTEM
        // "list.dtd".
        QString dtd = QLatin1String("<!DOCTYPE ")
                + (name.isEmpty() ? QStringLiteral("dtdname") : name);
        if (!systemId.isEmpty())
            dtd += QStringLiteral(" SYSTEM \"%1\"").arg(systemId);
        if (!publicId.isEmpty())
            dtd += QStringLiteral(" PUBLIC \"%1\"").arg(publicId);
        dtd += QLatin1Char('>');
        m_writer.writeDTD(dtd);
    }
    void writeEmptyElement(const QString &prefix, const QString &name, const QString &namespaceUri) override
    {
        // The element has to be started before its prefix is declared: Qt puts a declaration on
        // the element whose tag is still open, and otherwise keeps it for the next element.
        m_writer.writeEmptyElement(qualifiedName(prefix, name, namespaceUri));
        declareOnElement(prefix, namespaceUri);
    }
    void writeEmptyElement(const QString &namespaceUri, const QString &name) override
    {
        m_writer.writeEmptyElement(namespaceUri, name);
    }
    void writeEmptyElement(const QString &qualifiedName) override { m_writer.writeEmptyElement(qualifiedName); }
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text) override
    {
        m_writer.writeTextElement(namespaceUri, name, text);
    }
    void writeTextElement(const QString &qualifiedName, const QString &text) override
    {
        m_writer.writeTextElement(qualifiedName, text);
    }
    void writeEndDocument() override { m_writer.writeEndDocument(); }
    void writeEndElement() override { m_writer.writeEndElement(); }
    void writeEntityReference(const QString &name) override { m_writer.writeEntityReference(name); }
    void writeNamespace(const QString &namespaceUri, const QString &prefix = QString()) override
    {
        // An empty prefix makes Qt generate one, such as n1. It does not set the default
        // namespace; writeDefaultNamespace() does that.
        m_writer.writeNamespace(namespaceUri, prefix);
    }
    void writeDefaultNamespace(const QString &namespaceUri) override { m_writer.writeDefaultNamespace(namespaceUri); }
    void writeProcessingInstruction(const QString &target, const QString &data = QString()) override
    {
        m_writer.writeProcessingInstruction(target, data);
    }
    void writeStartDocument(const QString &version, bool standalone) override
    {
        m_writer.writeStartDocument(version, standalone);
    }
    void writeStartDocument(const QString &version) override { m_writer.writeStartDocument(version); }
    void writeStartDocument() override { m_writer.writeStartDocument(); }
    void writeStartElement(const QString &prefix, const QString &name, const QString &namespaceUri) override
    {
        m_writer.writeStartElement(qualifiedName(prefix, name, namespaceUri));
        declareOnElement(prefix, namespaceUri);
    }
    // With two arguments the first is the namespace, while in the overload with three it is the
    // prefix. All are QString, so the compiler does not notice a mix-up.
    void writeStartElement(const QString &namespaceUri, const QString &name) override
    {
        m_writer.writeStartElement(namespaceUri, name);
    }
    void writeStartElement(const QString &qualifiedName) override { m_writer.writeStartElement(qualifiedName); }
    void writeCurrentToken(const QXmlStreamReader &reader) override { m_writer.writeCurrentToken(reader); }
    // Qt never resets this flag and ignores writes made after the failure, so one check after the
    // last write covers the whole document.
    bool hasError() const override { return m_writer.hasError(); }

private:
    // Qt's writer names an element by prefix, local name and namespace only
    // through a qualified name followed by the declaration of its prefix,
    // which then goes on the element and its end tag names it. A prefix
    // without a namespace is dropped, as an XML name cannot carry it.
    static QString qualifiedName(const QString &prefix, const QString &name, const QString &namespaceUri)
    {
        // Prefix a, name b and namespace urn:x give a:b, with a bound to urn:x on the element.
        // Without the prefix the result is b with urn:x as default namespace, and without the
        // namespace it is a plain b.
        return prefix.isEmpty() || namespaceUri.isEmpty() ? name : prefix + QLatin1Char(':') + name;
    }
    // Must run directly after the start of the element. It declares the prefix each time and does
    // not look whether an enclosing element has bound it already.
    void declareOnElement(const QString &prefix, const QString &namespaceUri)
    {
        // "xml" is bound from the start and "xmlns" is never declared.
        if (namespaceUri.isEmpty() || prefix == QLatin1String("xml") || prefix == QLatin1String("xmlns"))
            return;
        if (prefix.isEmpty())
            m_writer.writeDefaultNamespace(namespaceUri);
        else
            m_writer.writeNamespace(namespaceUri, prefix);
    }

    QXmlStreamWriter m_writer;
};

#endif // XMLSTREAMWRITER_H
