// One element or attribute name of a Fast Infoset vocabulary.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETQUALIFIEDNAME_P_H
#define FASTINFOSETQUALIFIEDNAME_P_H

#include <QtCore/QString>

#include "orvanefastinfoset_global.h"

class ORVANE_FASTINFOSET_PRIVATE_EXPORT FastInfosetQualifiedName
{
public:
    static constexpr int AttributeBuckets = 256;

    FastInfosetQualifiedName() = default;
    // Indexes are X.891's (0 names "xml" and the XML namespace); -1 is absent.
    FastInfosetQualifiedName(const QString &prefix, const QString &namespaceName, const QString &localName,
                             int prefixIndex, int namespaceIndex, int localNameIndex)
        : namespaceName(namespaceName),
          qualifiedName(prefix.isEmpty() ? localName : prefix + QLatin1Char(':') + localName),
          prefix(prefix),
          localName(localName),
          prefixSlot(prefixIndex + 1),
          namespaceValue(namespaceIndex + 1),
          localNameEntry(localNameIndex)
    {
        // The key identifies an attribute name by its table positions; 64 bits
        // keep namespace values above 2^12 apart.
        attributeKey = quint64(quint32(localNameEntry)) | (quint64(quint32(namespaceValue)) << 20);
        attributeBucket = localNameEntry >= 0 ? localNameEntry % AttributeBuckets : 0;
    }

    QString namespaceName;
    QString qualifiedName;
    QString prefix;
    QString localName;
    qint32 position = -1;
    qint32 prefixSlot = 0;
    qint32 namespaceValue = 0;
    qint32 localNameEntry = -1;
    quint64 attributeKey = 0;
    qint32 attributeBucket = 0;
};

#endif // FASTINFOSETQUALIFIEDNAME_P_H
