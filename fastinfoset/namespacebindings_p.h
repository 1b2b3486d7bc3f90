// The prefix-to-namespace bindings in scope while a document is written.
//
// This header is not part of the public API; it may change without notice.
#ifndef NAMESPACEBINDINGS_P_H
#define NAMESPACEBINDINGS_P_H

#include <QtCore/QList>
#include <QtCore/QString>

#include "orvanefastinfoset_global.h"

class ORVANE_FASTINFOSET_PRIVATE_EXPORT NamespaceBindings
{
public:
    // Starts with "xml" and "xmlns" bound to their fixed namespaces.
    NamespaceBindings();

    // "xml" and "xmlns" are never bound again; a prefix bound in the current
    // context takes the new namespace.
    void bind(const QString &prefix, const QString &namespaceUri);
    // The namespace of the newest binding of the prefix, or empty.
    const QString &uriFor(const QString &prefix) const;
    // For elements: the prefix (maybe the empty default) of the newest
    // binding of the namespace that no newer binding hides; empty when none.
    QString prefixFor(const QString &namespaceUri) const;
    // For attributes: the newest non-empty prefix bound to the namespace;
    // empty when there is none or a newer binding hides it.
    QString prefixForAttribute(const QString &namespaceUri) const;
    void pushContext();
    void popContext();
    int count() const { return int(m_prefixes.size()); }

private:
    QList<QString> m_prefixes;
    QList<QString> m_namespaces;
    QList<int> m_saved;
    int m_contextStart = 0;
};

#endif // NAMESPACEBINDINGS_P_H
