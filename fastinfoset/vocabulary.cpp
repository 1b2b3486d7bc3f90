/*
 * Empties the twelve tables through clear() so that the same vocabulary can be filled anew;
 * externalUri is left as it was, whatever it held.
 */
#include "vocabulary_p.h"

Vocabulary::~Vocabulary() = default;

VectorVocabulary::VectorVocabulary() = default;

VectorVocabulary::~VectorVocabulary() = default;

void VectorVocabulary::clear()
{
    restrictedAlphabets.clear();
    encodingAlgorithms.clear();
    prefixes.clear();
    namespaceNames.clear();
    localNames.clear();
    otherNCNames.clear();
    otherURIs.clear();
    attributeValues.clear();
    contentCharacterChunks.clear();
    otherStrings.clear();
    elementNames.clear();
    attributeNames.clear();
}
