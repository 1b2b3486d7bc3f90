// The decoder's vocabulary tables.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETVECTOR_P_H
#define FASTINFOSETVECTOR_P_H

#include <QtCore/QList>
#include <QtCore/QString>

#include "fastinfosetqualifiedname_p.h"

// Base of the growable tables that the decoder fills in document order.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetVector
{
public:
    // X.891 indexes reach 2^20; no table of a document holds more entries.
    static constexpr qint32 MaximumEntries = 1 << 20;

    explicit FastInfosetVector(qint32 capacityLimit) : m_capacityLimit(capacityLimit) {}
    virtual ~FastInfosetVector();

    virtual void clear() = 0;

    qint32 count() const { return m_count; }
    qint32 baseCount() const { return m_baseCount; }
    qint32 capacityLimit() const { return m_capacityLimit; }
    void setCapacityLimit(qint32 limit) { m_capacityLimit = limit; }
    bool isFull() const { return m_count >= m_capacityLimit; }

protected:
    // Raises the capacity error when the table is full.
    void checkRoom() const;

    qint32 m_count = 0;
    qint32 m_baseCount = 0;
    qint32 m_capacityLimit;

private:
    Q_DISABLE_COPY_MOVE(FastInfosetVector)
};

class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetStringVector : public FastInfosetVector
{
public:
    FastInfosetStringVector(qint32 capacityLimit, bool blankOnClear);

    // Takes the entries of another table as its first entries.
    void layerOver(const FastInfosetStringVector &other, bool clearFirst);
    void clear() override;

    // Appends and answers the new count.
    qint32 add(const QString &value);
    const QString &get(qint32 index) const { return m_entries.at(index); }
    bool contains(qint32 index) const { return index >= 0 && index < m_count; }

private:
    QList<QString> m_entries;
    bool m_blankOnClear;
};

// Prefixes, with the namespace bindings in scope per prefix.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetPrefixVector : public FastInfosetVector
{
public:
    explicit FastInfosetPrefixVector(qint32 capacityLimit);

    void clear() override;

    qint32 add(const QString &prefix);
    const QString &get(qint32 index) const { return m_entries.at(index); }
    bool contains(qint32 index) const { return index >= 0 && index < m_count; }

    // Slot s stands for prefix index s - 1: 0 no prefix, 1 "xml", k + 1 prefix k.
    // The value is the namespace index plus one: 0 none, 1 the XML namespace.
    qint32 boundNamespace(qint32 slot) const
    {
        return slot >= 0 && slot < m_boundNamespace.size() ? m_boundNamespace.at(slot) : 0;
    }
    void beginDeclarations();
    void push(const QString &prefix, const QString &namespaceName, qint32 prefixIndex, qint32 namespaceIndex);
    void pop(qint32 prefixIndex);

private:
    struct Binding
    {
        qint32 declarationId;
        qint32 namespaceValue;
        QString prefix;
        QString namespaceName;
    };

    void reset();

    QList<QString> m_entries;
    QList<QList<Binding>> m_bindings;
    QList<qint32> m_boundNamespace;
    qint32 m_declarationRound = 0;
};

// Element and attribute names; the table owns them.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT QualifiedNameVector : public FastInfosetVector
{
public:
    explicit QualifiedNameVector(qint32 capacityLimit);
    ~QualifiedNameVector() override;

    void clear() override;

    // Takes ownership of the name and answers the new count.
    qint32 add(FastInfosetQualifiedName *name);
    FastInfosetQualifiedName *get(qint32 index) const { return m_entries.at(index); }
    bool contains(qint32 index) const { return index >= 0 && index < m_count; }

private:
    QList<FastInfosetQualifiedName *> m_entries;
};

// Content character chunks. Each chunk is an implicitly shared string, so
// handing one out as the current text costs no copy.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetStringBuffer : public FastInfosetVector
{
public:
    FastInfosetStringBuffer(qint32 capacityLimit, qint64 characterLimit);

    void clear() override;

    qint32 add(const QString &characters);
    const QString &get(qint32 index) const { return m_chunks.at(index); }
    bool contains(qint32 index) const { return index >= 0 && index < m_count; }
    qint64 characterCount() const { return m_used; }

private:
    QList<QString> m_chunks;
    qint64 m_used = 0;
    qint64 m_characterLimit;
};

#endif // FASTINFOSETVECTOR_P_H
