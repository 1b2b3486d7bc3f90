#ifndef DOCKDOCUMENTDEVICE_P_H
#define DOCKDOCUMENTDEVICE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanedocking_global.h"

#include <QtCore/QRect>

// A restored floating window's rectangle: no larger than the available
// screens, and moved onto the available screen nearest to it unless its
// title strip (the top titleHeight pixels) already lies on available screens.
ORVANE_DOCKING_AUTOTEST_EXPORT QRect orvRestoredWindowRect(const QRect &rect, int titleHeight);

#endif // DOCKDOCUMENTDEVICE_P_H
