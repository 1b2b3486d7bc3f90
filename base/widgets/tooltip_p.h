#ifndef TOOLTIP_P_H
#define TOOLTIP_P_H

//
// Not part of the public API; may change from one version to the next.
//

#include "orvanebase_global.h"

#include <QtCore/QtGlobal>

// How long a tip with a text of this length stays, in milliseconds.
ORVANE_BASE_AUTOTEST_EXPORT int orv_toolTipExpireMsecs(qint64 textLength);

#endif // TOOLTIP_P_H
