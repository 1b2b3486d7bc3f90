#ifndef GRIDFILTERVALUECODEC_P_H
#define GRIDFILTERVALUECODEC_P_H

//
//  W A R N I N G
//  -------------
//  This file is not part of the public API; it may change without notice.
//

#include "orvanegrid_global.h"

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QVariant>

// The text form of a filter value in documents: Base64 of the value's
// QDataStream form as a QVariant, at a pinned stream version so that every
// build writes and reads the same bytes.
//
// Only harmless built-in types are written and read: booleans, numbers,
// characters, texts, byte arrays, dates, times and date-times, the empty
// value, points, sizes, rectangles, lines, URLs, UUIDs, text lists and
// colours. The reader checks the type before Qt deserialises anything, so
// that a document can never make Qt create an arbitrary type.
class ORVANE_GRID_AUTOTEST_EXPORT GridFilterValueCodec
{
public:
    // The scalar types among them: those a cell value converts to from its text.
    static bool isScalarType(int type);
    static bool isAllowedType(int type);
    // Short, char, long and enum values are written as the int or qlonglong
    // they convert to, and read back as such. A null string for a value of
    // another type: it cannot be written faithfully.
    static QString encode(const QVariant &value);
    static QVariant widened(const QVariant &value);
    // False for malformed Base64, a type outside the allowed ones, a stream
    // that ends early or carries more than the value, and oversized input.
    static bool decode(QStringView text, QVariant &value);
};

#endif // GRIDFILTERVALUECODEC_P_H
