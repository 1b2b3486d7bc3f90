// The state behind FastInfosetStreamWriter.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETSTREAMWRITER_P_H
#define FASTINFOSETSTREAMWRITER_P_H

#include <QtCore/QSet>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

#include "fastinfoset.h"
#include "fastinfosetalgorithmbuffer_p.h"
#include "fastinfosetencoder_p.h"
#include "fastinfosetexception.h"
#include "namespacebindings_p.h"

class FastInfosetStreamWriter;

// Keeps the element being written until its start is complete, resolves
// prefixes and namespaces, checks what a reader would refuse, and drives the
// encoder.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetStreamWriterPrivate : public FastInfosetEncoder
{
public:
    // How the namespace of a pending name is found when its start is encoded.
    enum Resolution {
        AsGiven,      // prefix, local name and namespace given explicitly
        ByPrefix,     // a qualified name: the namespace bound to its prefix
        ByNamespace,  // a namespace and a local name: a prefix bound to it
        Declaring     // an element named explicitly: its prefix is declared
                      // for its namespace unless bound to it already
    };

    struct PendingAttribute
    {
        QString prefix;
        QString localName;
        QString namespaceUri;
        // Plain text goes in text; a typed value in value, with its algorithm.
        QString text;
        std::unique_ptr<QVariant> value;
        int algorithm;
        Resolution resolution;
        std::unique_ptr<FastInfosetAlgorithmBuffer> buffer;
        const FastInfosetQualifiedName *record;
    };

    FastInfosetStreamWriterPrivate(QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamWriterPrivate() override;

    FastInfosetStreamWriter *orv_p() const { return m_owner; }
    void setOwner(FastInfosetStreamWriter *owner) { m_owner = owner; }

    // Runs an operation and records the error it raises, if any. The first
    // error is kept, as QXmlStreamWriter keeps it: the later ones follow from it.
    template <typename Operation>
    void guarded(Operation operation)
    {
        try {
            operation();
        } catch (const FastInfosetException &e) {
            if (keepError || errorCode != FastInfoset::FSINoError)
                return;
            errorCode = FastInfoset::ErrorCode(e.code);
            errorText = e.message;
        }
    }

    void startDocument();
    void endDocument();
    void startElement(const QString &prefix, const QString &localName, const QString &namespaceUri,
                      Resolution resolution, bool empty);
    void endElement();
    // Encodes the pending start, if any, after the pending termination.
    void flushStart(bool flushTermination);
    void addAttribute(const QString &prefix, const QString &namespaceUri, const QString &localName,
                      const QVariant &value, int algorithm, Resolution resolution);
    void addTextAttribute(const QString &prefix, const QString &namespaceUri, const QString &localName,
                          const QString &text, Resolution resolution);
    void declareNamespace(const QString &prefix, const QString &namespaceUri);
    // Completes a pending start before character data; false when the text
    // is white space outside the document element, which is dropped.
    bool startCharacters(QStringView text);
    void checkInsideElement() const;
    void writeDocumentType(const QString &systemId, const QString &publicId);

    static void splitName(const QString &qualifiedName, QString *prefix, QString *localName);
    static FastInfoset::EncodingAlgorithmId algorithmForValue(const QVariant &value);

    FastInfoset::ErrorCode errorCode = FastInfoset::FSINoError;
    QString errorText;
    // Set when the file could not be opened: that stays the error reported.
    bool keepError = false;

private:
    enum ScopeFlag : char { ContextOpen = 0x01, NotWritten = 0x02 };

    void bindDeclaration(const QString &prefix, const QString &namespaceUri);
    // Refuses what a reader refuses to see bound; false for "xml", which is
    // bound from the start.
    static bool checkDeclaration(const QString &prefix, const QString &namespaceUri);
    // Refuses a name written for the first time that the encoder would refuse.
    void checkNewName(const QString &namespaceUri, const QString &localName) const;
    void closeScope();
    // A prefix for a namespace declared on the writer's own initiative.
    QString generatedPrefix();
    // Writes the header when something is written before writeStartDocument().
    void ensureDocumentStarted();

    FastInfosetStreamWriter *m_owner = nullptr;
    QString m_localName;
    QString m_namespaceUri;
    QString m_prefix;
    Resolution m_resolution = AsGiven;
    bool m_startPending = false;
    bool m_emptyPending = false;
    bool m_documentTypeWritten = false;
    bool m_documentStarted = false;
    bool m_documentEnded = false;
    // Reused from element to element.
    std::vector<PendingAttribute> m_attributes;
    QSet<QPair<QString, QString>> m_seen;
    QList<QPair<QString, QString>> m_declarations;
    // Declarations made while no start was pending wait for the next element.
    QList<QPair<QString, QString>> m_nextDeclarations;
    int m_depth = -1;
    int m_generatedPrefixes = 0;
    QByteArray m_scopeFlags;
    NamespaceBindings m_bindings;
};

#endif // FASTINFOSETSTREAMWRITER_P_H
