// The twelve vocabulary tables of X.891, as the decoder keeps them.
//
// This header is not part of the public API; it may change without notice.
#ifndef VOCABULARY_P_H
#define VOCABULARY_P_H

#include <QtCore/QString>

#include "fastinfosetvector_p.h"

// Common base of the decoder's and the encoder's vocabularies.
class ORVANE_FASTINFOSET_PRIVATE_EXPORT Vocabulary
{
public:
    Vocabulary() = default;
    virtual ~Vocabulary();

    // URI of the external vocabulary the tables are layered over; empty when none.
    QString externalUri;

private:
    Q_DISABLE_COPY_MOVE(Vocabulary)
};

class ORVANE_FASTINFOSET_PRIVATE_EXPORT VectorVocabulary : public Vocabulary
{
public:
    VectorVocabulary();
    ~VectorVocabulary() override;

    void clear();

    // "xml" and the XML namespace are index zero of their encodings and take
    // one of the 2^20 places, so these two tables hold one entry less.
    FastInfosetStringVector restrictedAlphabets{256, false};
    FastInfosetStringVector encodingAlgorithms{256, true};
    FastInfosetPrefixVector prefixes{FastInfosetVector::MaximumEntries - 1};
    FastInfosetStringVector namespaceNames{FastInfosetVector::MaximumEntries - 1, false};
    FastInfosetStringVector localNames{FastInfosetVector::MaximumEntries, false};
    FastInfosetStringVector otherNCNames{FastInfosetVector::MaximumEntries, false};
    FastInfosetStringVector otherURIs{FastInfosetVector::MaximumEntries, true};
    FastInfosetStringVector attributeValues{FastInfosetVector::MaximumEntries, true};
    FastInfosetStringBuffer contentCharacterChunks{FastInfosetVector::MaximumEntries, 2147483647};
    FastInfosetStringVector otherStrings{FastInfosetVector::MaximumEntries, false};
    QualifiedNameVector elementNames{FastInfosetVector::MaximumEntries};
    QualifiedNameVector attributeNames{FastInfosetVector::MaximumEntries};
};

#endif // VOCABULARY_P_H
