/*
 * Sets up the encoder's tables and lists their addresses, so that one loop can clear them all.
 */
#include "hashvocabulary_p.h"

#include "fastinfosetdecoder_p.h"

HashVocabulary::HashVocabulary()
    : prefixes(FastInfosetDecoder::xmlPrefix(), 8),
      namespaceNames(FastInfosetDecoder::xmlNamespaceName(), 8)
{
    // A table missing from this list would keep its entries through reset().
    tables = {&restrictedAlphabets, &encodingAlgorithms, &prefixes, &namespaceNames, &localNames,
              &otherNCNames, &otherURIs, &attributeValues, &otherStrings, &contentCharacterChunks,
              &elementNames, &attributeNames};
    restrictedAlphabets.setEntryLimit(256);
    encodingAlgorithms.setEntryLimit(256);
}

HashVocabulary::~HashVocabulary() = default;

void HashVocabulary::reset()
{
    for (FastInfosetHash *table : std::as_const(tables))
        table->clear();
}
