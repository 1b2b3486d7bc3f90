// The encoder's vocabulary tables: hash tables from written strings and
// names to the indexes the reader will give them.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETHASH_P_H
#define FASTINFOSETHASH_P_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include "fastinfosetqualifiedname_p.h"

class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetHash
{
public:
    // X.891 indexes reach 2^20: no table grows beyond that many entries.
    static constexpr int MaximumEntries = 1 << 20;
    static constexpr int MaximumBuckets = 1 << 20;

    FastInfosetHash(int capacity, float loadFactor);
    virtual ~FastInfosetHash();

    virtual void clear() = 0;

    int base() const { return m_base; }
    int count() const { return m_count; }
    int threshold() const { return m_threshold; }
    int bucketCount() const { return m_capacity; }
    float loadFactor() const { return m_loadFactor; }
    // Entries, own and inherited, are limited by X.891's largest index.
    void setEntryLimit(int limit) { m_entryLimit = limit; }
    bool isFull() const { return m_base + m_count >= m_entryLimit; }

protected:
    // The bucket array doubles; answers false when it is already at its largest.
    bool growBuckets();

    int m_base = 0;
    int m_count = 0;
    int m_threshold = 0;
    float m_loadFactor;
    int m_capacity;
    int m_entryLimit = MaximumEntries;

private:
    Q_DISABLE_COPY_MOVE(FastInfosetHash)
};

// Maps a string to its index; with a parent, the parent is searched first.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetStringHash : public FastInfosetHash
{
public:
    FastInfosetStringHash(int capacity, float loadFactor = 0.75f);
    ~FastInfosetStringHash() override;

    void clear() override;
    void setParent(const FastInfosetStringHash *parent, bool clearFirst);

    // The index of a known string; otherwise the string is added under the
    // next index, *added is set (unless the table is full) and -1 answered.
    int obtainIndex(QStringView string, bool *added = nullptr);
    int findIndex(QStringView string) const;
    qint64 totalCharacters() const { return m_totalCharacters; }

protected:
    struct Entry
    {
        quint32 hash;
        int index;
        QString value;
        Entry *next;
    };

    FastInfosetStringHash(int capacity, float loadFactor, bool mixHash);
    quint32 hashOf(QStringView string) const;
    Entry *find(quint32 hash, QStringView string) const;
    Entry *insert(quint32 hash, QStringView string);
    void rehash();

    QList<Entry *> m_buckets;
    const FastInfosetStringHash *m_parent = nullptr;
    mutable const Entry *m_cache = nullptr;
    int m_nextIndex = 0;
    qint64 m_totalCharacters = 0;
    bool m_mixHash = true;
};

// A string table that starts with one entry, kept across clear().
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetStringAnchorHash : public FastInfosetStringHash
{
public:
    FastInfosetStringAnchorHash(const QString &anchor, int capacity, float loadFactor = 0.75f);
    void clear() override;

private:
    QString m_anchor;
};

// Maps runs of UTF-16 code units (character chunks, comments, processing
// instruction data) to their indexes; each entry keeps its own copy.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT WideCharBufferHash : public FastInfosetStringHash
{
public:
    WideCharBufferHash(int capacity, float loadFactor = 0.75f);

    int obtainIndex(const QChar *characters, int start, int length, bool *added = nullptr)
    {
        return FastInfosetStringHash::obtainIndex(QStringView(characters + start, length), added);
    }
    int findIndex(const QChar *characters, int start, int length) const
    {
        return FastInfosetStringHash::findIndex(QStringView(characters + start, length));
    }
};

// Maps qualified names to indexes, grouped by local name.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetQNameHash : public FastInfosetHash
{
public:
    struct QNameHashEntry
    {
        QString localName;
        quint32 hash;
        QList<FastInfosetQualifiedName *> records;
        QNameHashEntry *next;
    };

    FastInfosetQNameHash(int capacity, float loadFactor = 0.75f);
    ~FastInfosetQNameHash() override;

    void clear() override;
    void setParent(const FastInfosetQNameHash *parent, bool clearFirst);

    // The entry of a local name, created empty when missing.
    QNameHashEntry *entryFor(QStringView localName);
    int nextQNameIndex() { return m_nextQNameIndex++; }
    int peekQNameIndex() const { return m_nextQNameIndex; }

private:
    QNameHashEntry *find(quint32 hash, QStringView localName) const;
    void rehash();

    QList<QNameHashEntry *> m_buckets;
    const FastInfosetQNameHash *m_parent = nullptr;
    int m_nextQNameIndex = 0;
};

#endif // FASTINFOSETHASH_P_H
