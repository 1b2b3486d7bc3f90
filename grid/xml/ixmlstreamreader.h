// The pull-reader interface through which every document of the suite is read.
#ifndef IXMLSTREAMREADER_H
#define IXMLSTREAMREADER_H

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtCore/QXmlStreamReader>

#include "qstringsubset.h"

// Gives each reading operation an inert default, so a concrete reader overrides those its format
// supports and callers work through the base class. Reading is a pull loop: attach a device,
// advance with readNext() or readNextStartElement(), then query the current token through the
// const getters. The base stores nothing, so its setters drop their argument and its getters
// answer constants; only the attribute look-ups carry logic.
class QIODevice;

// Mirrors QXmlStreamReader with virtual operations, so that loaders never
// learn which encoding is behind the stream. No operation is pure: a bare
// reader is at its end and in error, so every loader given one fails at its
// first check.
class IXmlStreamReader : public QObject
{
public:
    explicit IXmlStreamReader(QObject *parent = nullptr) : QObject(parent) {}

    // The pointer is neither kept nor owned here: device() still answers null afterwards.
    virtual void setDevice(QIODevice *device) { Q_UNUSED(device); }
    virtual QIODevice *device() const { return nullptr; }
    virtual void clear() {}
    // A loop of the form while (!atEnd()) ends before its first pass; NoToken from readNext()
    // alone would not stop it.
    virtual bool atEnd() const { return true; }
    virtual QXmlStreamReader::TokenType readNext() { return QXmlStreamReader::NoToken; }
    virtual bool readNextStartElement() { return false; }
    virtual void skipCurrentElement() {}
    virtual QXmlStreamReader::TokenType tokenType() const { return QXmlStreamReader::NoToken; }
    virtual QString tokenString() const { return QString(); }
    virtual void setNamespaceProcessing(bool enable) { Q_UNUSED(enable); }
    virtual bool namespaceProcessing() const { return false; }
    virtual bool isWhitespace() const { return false; }
    virtual bool isCDATA() const { return false; }
    virtual bool isStandaloneDocument() const { return false; }
    virtual QStringSubset documentVersion() const { return QStringSubset(); }
    virtual QStringSubset documentEncoding() const { return QStringSubset(); }
    virtual qint64 lineNumber() const { return 0; }
    virtual qint64 columnNumber() const { return 0; }
    virtual qint64 characterOffset() const { return 0; }
    virtual QXmlStreamAttributes attributes() const { return QXmlStreamAttributes(); }

    // The attribute look-ups work on whatever attributes() answers, so an
    // implementation gets them by overriding attributes() alone.
    virtual bool hasAttribute(const QString &namespaceUri, const QString &name) const
    {
        // attributes() returns by value, so each look-up obtains a fresh list. Overriding just one
        // overload hides the other from calls made through the derived type.
        return attributes().hasAttribute(namespaceUri, name);
    }
    virtual bool hasAttribute(const QString &qualifiedName) const
    {
        return attributes().hasAttribute(qualifiedName);
    }
    virtual QVariant attributeValue(const QString &namespaceUri, const QString &name) const
    {
        // toString() copies the text before the temporary attribute list is destroyed. A missing
        // attribute still gives a valid QVariant holding an empty string: its toInt() is 0, just
        // as for "0", so only hasAttribute() tells the two apart.
        return QVariant(attributes().value(namespaceUri, name).toString());
    }
    virtual QVariant attributeValue(const QString &qualifiedName) const
    {
        return QVariant(attributes().value(qualifiedName).toString());
    }

    virtual QStringSubset name() const { return QStringSubset(); }
    virtual QStringSubset namespaceUri() const { return QStringSubset(); }
    virtual QStringSubset qualifiedName() const { return QStringSubset(); }
    virtual QStringSubset prefix() const { return QStringSubset(); }
    virtual QStringSubset processingInstructionTarget() const { return QStringSubset(); }
    virtual QStringSubset processingInstructionData() const { return QStringSubset(); }
    virtual QStringSubset text() const { return QStringSubset(); }
    virtual QList<QXmlStreamNamespaceDeclaration> namespaceDeclarations() const { return {}; }
    virtual QList<QXmlStreamNotationDeclaration> notationDeclarations() const { return {}; }
    virtual QList<QXmlStreamEntityDeclaration> entityDeclarations() const { return {}; }
    virtual QStringSubset dtdName() const { return QStringSubset(); }
    virtual QStringSubset dtdPublicId() const { return QStringSubset(); }
    virtual QStringSubset dtdSystemId() const { return QStringSubset(); }
    virtual int entityExpansionLimit() const { return 0; }
    virtual void setEntityExpansionLimit(int limit) { Q_UNUSED(limit); }
    virtual QString errorString() const { return QString(); }
    // An implementation has to override this along with atEnd(), or its good streams look failed.
    // The base pairs the error with an empty errorString(), so a message built from that text
    // alone says nothing.
    virtual bool hasError() const { return true; }

private:
    Q_DISABLE_COPY_MOVE(IXmlStreamReader)
};

#endif // IXMLSTREAMREADER_H
