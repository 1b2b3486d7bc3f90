/*
 * Keeps prefixes and namespaces in two parallel lists that work as a stack, newest binding last.
 * Look-ups scan from the end, so an inner binding wins over an outer one. Opening a context saves
 * the list size and closing it cuts both lists back to that size, so the calls must be paired.
 */
#include "namespacebindings_p.h"

#include "fastinfosetdecoder_p.h"

NamespaceBindings::NamespaceBindings()
{
    m_prefixes.reserve(8);
    m_namespaces.reserve(8);
    m_prefixes << FastInfosetDecoder::xmlPrefix() << FastInfosetDecoder::xmlnsPrefix();
    m_namespaces << FastInfosetDecoder::xmlNamespaceName() << FastInfosetDecoder::xmlnsNamespaceName();
    m_contextStart = 2;
}

void NamespaceBindings::bind(const QString &prefix, const QString &namespaceUri)
{
    if (prefix == FastInfosetDecoder::xmlPrefix() || prefix == FastInfosetDecoder::xmlnsPrefix())
        return;
    // An equal prefix before m_contextStart is left alone: the new entry hides it until
    // popContext() drops that entry.
    for (int i = m_contextStart; i < m_prefixes.size(); ++i) {
        if (m_prefixes.at(i) == prefix) {
            m_namespaces[i] = namespaceUri;
            return;
        }
    }
    m_prefixes.append(prefix);
    m_namespaces.append(namespaceUri);
}

const QString &NamespaceBindings::uriFor(const QString &prefix) const
{
    // Static, so that the returned reference outlives the call.
    static const QString none;
    for (qsizetype i = m_prefixes.size() - 1; i >= 0; --i) {
        if (m_prefixes.at(i) == prefix)
            return m_namespaces.at(i);
    }
    return none;
}

QString NamespaceBindings::prefixFor(const QString &namespaceUri) const
{
    for (qsizetype i = m_prefixes.size() - 1; i >= 0; --i) {
        if (m_namespaces.at(i) != namespaceUri)
            continue;
        bool hidden = false;
        // With "a" bound to urn:1 and later to urn:2, a look-up of urn:1 must skip the older
        // entry, since "a" now means urn:2.
        for (qsizetype j = i + 1; j < m_prefixes.size() && !hidden; ++j)
            hidden = m_prefixes.at(j) == m_prefixes.at(i);
        if (!hidden)
            return m_prefixes.at(i);
    }
    return QString();
}

QString NamespaceBindings::prefixForAttribute(const QString &namespaceUri) const
{
    for (qsizetype i = m_prefixes.size() - 1; i >= 0; --i) {
        // The default namespace does not apply to attributes, so an empty prefix cannot serve
        // here.
        if (m_namespaces.at(i) != namespaceUri || m_prefixes.at(i).isEmpty())
            continue;
        for (qsizetype j = i + 1; j < m_prefixes.size(); ++j) {
            if (m_prefixes.at(j) == m_prefixes.at(i))
                return QString();
        }
        return m_prefixes.at(i);
    }
    return QString();
}

void NamespaceBindings::pushContext()
{
    m_saved.append(int(m_prefixes.size()));
    m_contextStart = int(m_prefixes.size());
}

void NamespaceBindings::popContext()
{
    if (m_saved.isEmpty())
        return;
    const int saved = m_saved.takeLast();
    m_prefixes.resize(saved);
    m_namespaces.resize(saved);
    m_contextStart = saved;
}
