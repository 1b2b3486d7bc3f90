#ifndef DOCKDOCUMENTDEVICE_P_H
#define DOCKDOCUMENTDEVICE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "orvanedocking_global.h"

#include <QtCore/QByteArray>

class QIODevice;

// Takes one XML document from device into document. A second document that
// follows it on the device (written there one after the other) is left on
// the device for the next reader, sequential devices included; anything else
// after the root stays part of this document, so that its reader refuses it.
// False only when the device cannot be read.
ORVANE_DOCKING_AUTOTEST_EXPORT bool orvReadSingleDocument(QIODevice *device, QByteArray *document);

#endif // DOCKDOCUMENTDEVICE_P_H
