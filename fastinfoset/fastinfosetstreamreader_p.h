// The event engine behind FastInfosetStreamReader.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETSTREAMREADER_P_H
#define FASTINFOSETSTREAMREADER_P_H

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtCore/QXmlStreamReader>

#include <vector>

#include "fastinfoset.h"
#include "fastinfosetdecoder_p.h"

class FastInfosetStreamReader;

// Turns the items of one document into pull tokens, one per step().
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetStreamReaderPrivate : public FastInfosetDecoder
{
public:
    // Deeper documents are refused, so that a hostile one cannot exhaust memory.
    static constexpr int MaximumDepth = 10000;

    enum State {
        Ready = -1,
        PropertiesPending = 0,
        EndAfterAttributes = 1,
        ReleasePending = 2,
        SecondEndPending = 3,
        Finished = 4
    };

    struct Attribute
    {
        FastInfosetQualifiedName *name = nullptr;
        // A literal or indexed value is kept as its text; only a value an
        // encoding algorithm wrote is kept typed (then text is not used).
        QString text;
        QVariant typed;
        bool isTyped = false;

        QVariant value() const { return isTyped ? typed : QVariant(text); }
    };

    FastInfosetStreamReaderPrivate(QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamReaderPrivate() override;

    FastInfosetStreamReader *orv_p() const { return m_owner; }
    void setOwner(FastInfosetStreamReader *owner) { m_owner = owner; }

    // Decodes up to the next token; raises the codec's exceptions.
    void step();
    // Computes the text of encoding-algorithm characters once asked for.
    void ensureText();

    // The attributes of the current start element as Qt's list, built once.
    const QXmlStreamAttributes &attributeList();
    // Position of the attribute in the current list, or -1.
    int findAttribute(const QString &namespaceUri, const QString &name) const;

    int internalState = Ready;
    QXmlStreamReader::TokenType token = QXmlStreamReader::NoToken;
    bool dtdSeen = false;
    bool cdata = false;
    // A DTD item ended by a double terminator also ended its parent.
    bool terminatorPending = false;

    struct StackEntry
    {
        FastInfosetQualifiedName *name;
        qint32 namespaceStart;
        qint32 namespaceEnd;
    };
    std::vector<StackEntry> elementStack;

    QList<QString> declaredPrefixes;
    QList<QString> declaredNamespaces;
    QList<qint32> declaredPrefixIndexes;
    qint32 declarationCount = 0;
    qint32 namespaceStart = 0;
    qint32 namespaceEnd = 0;

    FastInfosetQualifiedName *currentElement = nullptr;
    std::vector<Attribute> attributes;
    int attributeCount = 0;

    QString text;
    // Algorithm characters whose text is not computed yet.
    bool textPending = false;
    int algorithmId = -1;
    QString algorithmUri;
    QByteArray algorithmData;
    QString algorithmText;
    quint8 base64Carry[3] = {0, 0, 0};
    int base64CarryCount = 0;

    QString encodingScheme;
    bool standalone = false;
    QString version;
    QString dtdSystemId;
    QString dtdPublicId;
    QString piTarget;
    QString piData;
    QString comment;

    FastInfoset::ErrorCode errorCode = FastInfoset::FSINoError;
    QString errorText;

    // Characters that table references and encoding algorithms may deliver
    // in one document (negative: no bound). A few bytes can name a long
    // table entry thousands of times, or pack eight booleans into one byte,
    // so the document's own size says nothing about what reading it costs.
    qint64 expansionLimit = -1;
    qint64 expansionUsed = 0;
    // Counts characters against the limit; raises when it is passed.
    void chargeExpansion(qint64 characters);
    // What the text of algorithm data of this size may come to, an upper
    // estimate made before anything is converted.
    static qint64 algorithmTextEstimate(int identifier, qint64 octets);

private:
    void readProperties();
    void decodeDocumentTypeDeclaration(quint8 octet);
    void processElement(FastInfosetQualifiedName *name, bool hasAttributes, bool hasNamespaces);
    void processElementWithNamespaces(bool hasAttributes);
    FastInfosetQualifiedName *elementName(quint8 octet);
    void decodeAttributes();
    void decodeAttributeValue(Attribute &attribute);
    QVariant typedValue(int identifier, const QByteArray &octets);
    void decodeCharacters(quint8 octet);
    void decodeAlgorithmCharacters(quint8 octet);
    void checkAlgorithmData(int identifier, const QByteArray &octets);
    QString base64Text(const quint8 *octets, int length);
    bool base64ChunkFollows();
    void decodeComment();
    void decodeProcessingInstruction();
    void skipEntityReference(quint8 octet);
    void terminate(bool doubleTerminator);
    void releaseDeclarations();
    void popElement();

    FastInfosetStreamReader *m_owner = nullptr;
    // Callers keep the lists they were given while they read the children,
    // so the list of a new element goes to one nobody holds any more: its
    // storage is reused instead of allocating a copy per element.
    static constexpr int AttributeListPool = 16;
    QXmlStreamAttributes *unsharedAttributeList();

    QSet<quint64> m_attributeKeys;
    QXmlStreamAttributes m_attributeLists[AttributeListPool];
    QXmlStreamAttributes *m_attributeList = &m_attributeLists[0];
    int m_nextAttributeList = 0;
    bool m_attributeListValid = false;
};

#endif // FASTINFOSETSTREAMREADER_P_H
