/*
 * Growing tables of strings, prefixes, qualified names and character chunks, in which add()
 * returns the new entry's position counted from one. A full table raises an error instead of
 * growing, and clear() cuts back to the first m_baseCount entries. The prefix table also keeps a
 * stack of namespace bindings per prefix: beginDeclarations() opens a round, push() binds within
 * it, and pop() brings back the binding beneath.
 */
#include "fastinfosetvector_p.h"

#include "fastinfosetmessages_p.h"

namespace {
const QString &xmlNamespaceName()
{
    static const QString name = QStringLiteral("http://www.w3.org/XML/1998/namespace");
    return name;
}
} // namespace

FastInfosetVector::~FastInfosetVector() = default;

void FastInfosetVector::checkRoom() const
{
    if (m_count >= m_capacityLimit)
        FastInfosetRaise::misc(FastInfosetText::MaximumCapacity);
}

FastInfosetStringVector::FastInfosetStringVector(qint32 capacityLimit, bool blankOnClear)
    : FastInfosetVector(capacityLimit), m_blankOnClear(blankOnClear)
{
    m_entries.reserve(10);
}

void FastInfosetStringVector::layerOver(const FastInfosetStringVector &other, bool clearFirst)
{
    if (clearFirst)
        clear();
    // Only the entries past the old base are carried over, so layering again replaces the earlier
    // base. With 2 base and 3 own entries, layering over a table of 5 gives 8, and the own entries
    // move from positions 3-5 to 6-8.
    const QList<QString> own = m_entries.mid(m_baseCount);
    m_entries = other.m_entries.mid(0, other.m_count);
    m_baseCount = other.m_count;
    m_entries.append(own);
    m_count = qint32(m_entries.size());
}

void FastInfosetStringVector::clear()
{
    // Entries of the table layered under this one stay.
    if (m_blankOnClear) {
        for (qint32 i = m_baseCount; i < m_count; ++i)
            m_entries[i] = QString();
    }
    m_entries.resize(m_baseCount);
    m_count = m_baseCount;
}

qint32 FastInfosetStringVector::add(const QString &value)
{
    checkRoom();
    m_entries.append(value);
    return ++m_count;
}

FastInfosetPrefixVector::FastInfosetPrefixVector(qint32 capacityLimit)
    : FastInfosetVector(capacityLimit)
{
    m_entries.reserve(10);
    reset();
}

void FastInfosetPrefixVector::reset()
{
    m_bindings.clear();
    m_boundNamespace.clear();
    // Two slots more than there are prefixes: slot 0 is for no prefix and slot 1 for "xml", both
    // bound from the start. The size comes from m_count, so clear() must shorten the table before
    // it calls this.
    m_bindings.resize(m_count + 2);
    m_boundNamespace.fill(0, m_count + 2);
    m_bindings[0].append(Binding{0, 0, QString(), QString()});
    m_bindings[1].append(Binding{0, 1, QStringLiteral("xml"), xmlNamespaceName()});
    m_boundNamespace[1] = 1;
    m_declarationRound = 0;
}

void FastInfosetPrefixVector::clear()
{
    m_entries.resize(m_baseCount);
    m_count = m_baseCount;
    reset();
}

qint32 FastInfosetPrefixVector::add(const QString &prefix)
{
    checkRoom();
    m_entries.append(prefix);
    ++m_count;
    m_bindings.resize(m_count + 2);
    m_boundNamespace.resize(m_count + 2);
    return m_count;
}

void FastInfosetPrefixVector::beginDeclarations()
{
    // Restarts the count before it can overflow. Old ids are zeroed first, or they would exceed
    // the new round and make push() report duplicates.
    if (++m_declarationRound == 2147483647) {
        for (QList<Binding> &stack : m_bindings) {
            for (Binding &binding : stack)
                binding.declarationId = 0;
        }
        m_declarationRound = 1;
    }
}

void FastInfosetPrefixVector::push(const QString &prefix, const QString &namespaceName, qint32 prefixIndex,
                                   qint32 namespaceIndex)
{
    // Index -1 means no prefix and 0 means "xml"; a position returned by add() starts at 1 and so
    // lands in slot 2.
    const qint32 slot = prefixIndex + 1;
    Q_ASSERT(slot >= 0 && slot < m_bindings.size());
    QList<Binding> &stack = m_bindings[slot];
    if (!stack.isEmpty()) {
        // An id from an earlier round may be hidden by a new binding, but one from this round
        // means the prefix was declared twice: in round 6, id 5 passes and id 6 is refused.
        if (stack.last().declarationId >= m_declarationRound)
            FastInfosetRaise::misc(FastInfosetText::DuplicateNamespace);
        stack.last().declarationId = 0;
    }
    stack.append(Binding{m_declarationRound, namespaceIndex + 1, prefix, namespaceName});
    m_boundNamespace[slot] = namespaceIndex + 1;
}

void FastInfosetPrefixVector::pop(qint32 prefixIndex)
{
    const qint32 slot = prefixIndex + 1;
    if (slot < 0 || slot >= m_bindings.size() || m_bindings.at(slot).isEmpty())
        return;
    QList<Binding> &stack = m_bindings[slot];
    stack.removeLast();
    // Namespace values are stored as index plus one, which leaves 0 to mean unbound.
    m_boundNamespace[slot] = stack.isEmpty() ? 0 : stack.last().namespaceValue;
}

QualifiedNameVector::QualifiedNameVector(qint32 capacityLimit)
    : FastInfosetVector(capacityLimit)
{
    m_entries.reserve(10);
}

QualifiedNameVector::~QualifiedNameVector()
{
    qDeleteAll(m_entries);
}

void QualifiedNameVector::clear()
{
    for (qint32 i = m_baseCount; i < m_count; ++i)
        delete m_entries.at(i);
    m_entries.resize(m_baseCount);
    m_count = m_baseCount;
}

qint32 QualifiedNameVector::add(FastInfosetQualifiedName *name)
{
    if (m_count >= m_capacityLimit) {
        // The table takes ownership even when it refuses the name, so the caller must not delete
        // it or use it after a failure.
        delete name;
        FastInfosetRaise::misc(FastInfosetText::MaximumCapacity);
    }
    m_entries.append(name);
    return ++m_count;
}

FastInfosetStringBuffer::FastInfosetStringBuffer(qint32 capacityLimit, qint64 characterLimit)
    : FastInfosetVector(capacityLimit), m_characterLimit(characterLimit)
{
}

void FastInfosetStringBuffer::clear()
{
    m_chunks.resize(m_baseCount);
    m_count = m_baseCount;
    // Chunks kept from the base still count towards the character limit.
    m_used = 0;
    for (const QString &chunk : std::as_const(m_chunks))
        m_used += chunk.size();
}

qint32 FastInfosetStringBuffer::add(const QString &characters)
{
    // The limit covers all chunks together and may be reached exactly: with 90 of 100 used, 10
    // more fit and 11 are refused, leaving the buffer unchanged.
    if (m_used + characters.size() > m_characterLimit)
        FastInfosetRaise::misc(FastInfosetText::MaximumCharacters);
    checkRoom();
    m_chunks.append(characters);
    m_used += characters.size();
    return ++m_count;
}
