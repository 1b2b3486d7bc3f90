// The twelve vocabulary tables of X.891, as the encoder keeps them.
//
// This header is not part of the public API; it may change without notice.
#ifndef HASHVOCABULARY_P_H
#define HASHVOCABULARY_P_H

#include "fastinfosethash_p.h"
#include "vocabulary_p.h"

class ORVANE_FASTINFOSET_PRIVATE_EXPORT HashVocabulary : public Vocabulary
{
public:
    HashVocabulary();
    ~HashVocabulary() override;

    // Back to the state at the start of a document: "xml" and the XML
    // namespace at index 0 of their tables, every other table empty.
    void reset();

    FastInfosetStringHash restrictedAlphabets{4};
    FastInfosetStringHash encodingAlgorithms{4};
    FastInfosetStringAnchorHash prefixes;
    FastInfosetStringAnchorHash namespaceNames;
    FastInfosetStringHash localNames{16};
    FastInfosetStringHash otherNCNames{4};
    FastInfosetStringHash otherURIs{4};
    FastInfosetStringHash attributeValues{16};
    WideCharBufferHash otherStrings{4};
    WideCharBufferHash contentCharacterChunks{16};
    FastInfosetQNameHash elementNames{16};
    FastInfosetQNameHash attributeNames{16};

    // In X.891's order, except that other strings come before the chunks.
    QList<FastInfosetHash *> tables;
};

#endif // HASHVOCABULARY_P_H
