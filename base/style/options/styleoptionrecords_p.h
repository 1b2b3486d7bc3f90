#ifndef STYLEOPTIONRECORDS_P_H
#define STYLEOPTIONRECORDS_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

#include <typeinfo>

// Several of the suite's option records share a type and a version, so those
// two cannot tell a hook which record it was handed; reading one as another
// reads past a smaller record or misreads a larger one. Each record notes its
// class here while it lives (a derived record adds its own to its base's),
// and a hook reads a record as T only where T is among them. Exported for
// the suite's other libraries, whose styles draw with the same records.
namespace StyleOptionRecords {

ORVANE_BASE_EXPORT void attach(const QStyleOption *record, const std::type_info &type);
ORVANE_BASE_EXPORT void detach(const QStyleOption *record);
ORVANE_BASE_EXPORT bool is(const QStyleOption *record, const std::type_info &type);

template <class T>
inline bool holds(const QStyleOption *option)
{
    return option != nullptr && is(option, typeid(T));
}

} // namespace StyleOptionRecords

#endif // STYLEOPTIONRECORDS_P_H
