// Shared enumerations of the Fast Infoset (ITU-T X.891) codec.
#ifndef FASTINFOSET_H
#define FASTINFOSET_H

#include "orvanefastinfoset_global.h"

namespace FastInfoset {

// Reported by error() of the reader and the writer.
enum ErrorCode {
    FSINoError = 0,
    FSIMiscError = 1,
    FSIIllegalArgumentError = 2,
    FSINotImplementedError = 3,
    FSINotSupportedError = 4,
    FSIIllegalStateError = 5,
    FSIEncodingAlgorithmError = 6
};

// The built-in encoding algorithms of X.891, each numbered by the standard's
// algorithm index minus one; AlgorithmNotUse writes plain text.
enum EncodingAlgorithmId {
    AlgorithmNotUse = -1,
    AlgorithmHexadecimal = 0,
    AlgorithmBase64 = 1,
    AlgorithmShort = 2,
    AlgorithmInt = 3,
    AlgorithmLong = 4,
    AlgorithmBoolean = 5,
    AlgorithmFloat = 6,
    AlgorithmDouble = 7,
    AlgorithmUUID = 8,
    AlgorithmCDATA = 9
};

} // namespace FastInfoset

// The library's version, "4.0.1".
ORVANE_FASTINFOSET_EXPORT const char *getFastInfosetVersion();

#endif // FASTINFOSET_H
