/*
 * Gives strings and names their vocabulary indexes through chained hash tables whose bucket count
 * stays a power of two. A string table looks in its parent, then in its own buckets, and adds what
 * it does not find under the next index, so its numbering continues where the parent's ends. The
 * name table groups records under a local name and hands out name indexes from a separate counter.
 * Set the parent before adding entries, since the starting index is taken from the parent's count
 * at that moment.
 */
#include "fastinfosethash_p.h"

#include <QtCore/QHash>

#include <limits>

namespace {
// Bucket numbers come from masking a hash with the count minus one, which reaches every bucket
// only for a power of two. A request of 0 or 1 gives one bucket.
int bucketsFor(int requested)
{
    int buckets = 1;
    while (buckets < requested)
        buckets <<= 1;
    return buckets;
}
} // namespace

FastInfosetHash::FastInfosetHash(int capacity, float loadFactor)
    : m_loadFactor(loadFactor > 0 ? loadFactor : 0.75f)
{
    if (capacity < 0 || capacity > MaximumBuckets)
        capacity = MaximumBuckets;
    // A request for 100 makes 128 buckets and, at a load factor of 0.75, a threshold of 96.
    m_capacity = bucketsFor(capacity);
    m_threshold = capacity == 16 ? 12 : int(float(m_capacity) * m_loadFactor);
}

FastInfosetHash::~FastInfosetHash() = default;

// On true the caller must rehash at once: the mask has changed, while the entries still sit in
// buckets chosen with the old one.
bool FastInfosetHash::growBuckets()
{
    if (m_capacity >= MaximumBuckets) {
        // Chains just lengthen from here on.
        m_threshold = std::numeric_limits<int>::max();
        return false;
    }
    m_capacity *= 2;
    m_threshold = int(float(m_capacity) * m_loadFactor);
    return true;
}

// String tables

FastInfosetStringHash::FastInfosetStringHash(int capacity, float loadFactor)
    : FastInfosetStringHash(capacity, loadFactor, true)
{
}

FastInfosetStringHash::FastInfosetStringHash(int capacity, float loadFactor, bool mixHash)
    : FastInfosetHash(capacity, loadFactor), m_mixHash(mixHash)
{
    m_buckets.fill(nullptr, m_capacity);
}

FastInfosetStringHash::~FastInfosetStringHash()
{
    // The derived part is already gone here, so an anchor table does not add its anchor again.
    FastInfosetStringHash::clear();
}

quint32 FastInfosetStringHash::hashOf(QStringView string) const
{
    // The fixed seed keeps a string's hash the same on every call, which the hash stored in an
    // entry relies on.
    quint32 h = quint32(qHash(string, 0));
    if (m_mixHash) {
        h += ~(h << 9);
        h ^= (h >> 14);
        h += (h << 4);
        h ^= (h >> 10);
    }
    return h;
}

FastInfosetStringHash::Entry *FastInfosetStringHash::find(quint32 hash, QStringView string) const
{
    for (Entry *e = m_buckets.at(int(hash & quint32(m_capacity - 1))); e; e = e->next) {
        if (e->hash == hash && QStringView(e->value) == string)
            return e;
    }
    return nullptr;
}

FastInfosetStringHash::Entry *FastInfosetStringHash::insert(quint32 hash, QStringView string)
{
    Entry *&head = m_buckets[int(hash & quint32(m_capacity - 1))];
    Entry *entry = new Entry{hash, m_nextIndex++, string.toString(), head};
    head = entry;
    m_totalCharacters += string.size();
    // The new entry is linked before this test, so a rehash moves it too; head must not be used
    // afterwards, because the list it refers into is replaced. With 16 buckets and a threshold of
    // 12, the thirteenth insert finds m_count at 12 and doubles to 32.
    if (m_count >= m_threshold && growBuckets())
        rehash();
    ++m_count;
    return entry;
}

// Relinks the existing entries instead of copying them, so pointers to them, such as m_cache, stay
// valid.
void FastInfosetStringHash::rehash()
{
    QList<Entry *> buckets(m_capacity, nullptr);
    for (Entry *e : std::as_const(m_buckets)) {
        while (e) {
            // Saved first, because relinking overwrites e->next.
            Entry *next = e->next;
            Entry *&head = buckets[int(e->hash & quint32(m_capacity - 1))];
            e->next = head;
            head = e;
            e = next;
        }
    }
    m_buckets = std::move(buckets);
}

int FastInfosetStringHash::obtainIndex(QStringView string, bool *added)
{
    if (added)
        *added = false;
    const quint32 hash = hashOf(string);
    if (m_parent) {
        // Hashed by the parent's own rule, since one table may mix its hashes and the other not.
        if (const Entry *e = m_parent->find(m_parent->hashOf(string), string))
            return e->index;
    }
    if (const Entry *e = find(hash, string))
        return e->index;
    if (!isFull()) {
        insert(hash, string);
        if (added)
            *added = true;
    }
    return -1;
}

int FastInfosetStringHash::findIndex(QStringView string) const
{
    // Asking again for the string found last skips both hashing and the bucket walk.
    if (m_cache && QStringView(m_cache->value) == string)
        return m_cache->index;
    const Entry *e = m_parent ? m_parent->find(m_parent->hashOf(string), string) : nullptr;
    if (!e)
        e = find(hashOf(string), string);
    if (e)
        m_cache = e;
    return e ? e->index : -1;
}

void FastInfosetStringHash::clear()
{
    for (Entry *&head : m_buckets) {
        while (head) {
            Entry *next = head->next;
            delete head;
            head = next;
        }
    }
    m_count = 0;
    m_totalCharacters = 0;
    m_nextIndex = m_base;
    // The cached entry may be one of those just deleted.
    m_cache = nullptr;
}

void FastInfosetStringHash::setParent(const FastInfosetStringHash *parent, bool clearFirst)
{
    m_parent = parent;
    // Under a parent with base 0 and 10 entries, the first own string gets index 10.
    m_base = parent ? parent->m_base + parent->m_count : 0;
    m_nextIndex = m_base + m_count;
    if (clearFirst)
        clear();
}

FastInfosetStringAnchorHash::FastInfosetStringAnchorHash(const QString &anchor, int capacity, float loadFactor)
    : FastInfosetStringHash(capacity, loadFactor), m_anchor(anchor)
{
    obtainIndex(m_anchor);
}

void FastInfosetStringAnchorHash::clear()
{
    FastInfosetStringHash::clear();
    // If a parent already holds the anchor it is found there, and no second entry is made.
    obtainIndex(m_anchor);
}

WideCharBufferHash::WideCharBufferHash(int capacity, float loadFactor)
    : FastInfosetStringHash(capacity, loadFactor, false)
{
}

// Qualified-name tables

FastInfosetQNameHash::FastInfosetQNameHash(int capacity, float loadFactor)
    : FastInfosetHash(capacity, loadFactor)
{
    m_buckets.fill(nullptr, m_capacity);
}

FastInfosetQNameHash::~FastInfosetQNameHash()
{
    FastInfosetQNameHash::clear();
}

FastInfosetQNameHash::QNameHashEntry *FastInfosetQNameHash::find(quint32 hash, QStringView localName) const
{
    for (QNameHashEntry *e = m_buckets.at(int(hash & quint32(m_capacity - 1))); e; e = e->next) {
        if (e->hash == hash && QStringView(e->localName) == localName)
            return e;
    }
    return nullptr;
}

FastInfosetQNameHash::QNameHashEntry *FastInfosetQNameHash::entryFor(QStringView localName)
{
    const quint32 hash = quint32(qHash(localName, 0));
    if (m_parent) {
        if (QNameHashEntry *e = m_parent->find(hash, localName))
            return e;
    }
    if (QNameHashEntry *e = find(hash, localName))
        return e;
    QNameHashEntry *&head = m_buckets[int(hash & quint32(m_capacity - 1))];
    auto *entry = new QNameHashEntry{localName.toString(), hash, {}, head};
    entry->records.reserve(1);
    head = entry;
    if (m_count >= m_threshold && growBuckets())
        rehash();
    // Counts local names, not qualified names: several records can share one entry.
    ++m_count;
    return entry;
}

void FastInfosetQNameHash::rehash()
{
    QList<QNameHashEntry *> buckets(m_capacity, nullptr);
    for (QNameHashEntry *e : std::as_const(m_buckets)) {
        while (e) {
            QNameHashEntry *next = e->next;
            QNameHashEntry *&head = buckets[int(e->hash & quint32(m_capacity - 1))];
            e->next = head;
            head = e;
            e = next;
        }
    }
    m_buckets = std::move(buckets);
}

void FastInfosetQNameHash::clear()
{
    for (QNameHashEntry *&head : m_buckets) {
        while (head) {
            QNameHashEntry *next = head->next;
            // The entry owns its records, so pointers to them end here.
            qDeleteAll(head->records);
            delete head;
            head = next;
        }
    }
    m_count = 0;
    // Name indexes restart after the parent's, not after m_base, which counts local names.
    m_nextQNameIndex = m_parent ? m_parent->m_nextQNameIndex : 0;
}

void FastInfosetQNameHash::setParent(const FastInfosetQNameHash *parent, bool clearFirst)
{
    m_parent = parent;
    m_base = parent ? parent->m_base + parent->m_count : 0;
    m_nextQNameIndex = parent ? parent->m_nextQNameIndex : 0;
    if (clearFirst)
        clear();
}
