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
#include <QtCore/QRect>

class QIODevice;

// No layout document is larger; a device that hands over more is refused.
constexpr qint64 orvMaximumLayoutDocumentBytes = qint64(64) * 1024 * 1024;

// Reads device until the XML document on it has ended and the start of what
// follows it shows (or the device closed), then gives everything back:
// nothing is consumed. A pipe or socket is waited for while it is
// momentarily empty, each wait and the whole read bounded. Answers the bytes
// read; end is the number of bytes up to the end of the root element, or -1
// when the document did not end, is malformed or fails the document check
// made before any XML parse (too many attributes on an element, entities
// declared), and next where whatever follows the root starts.
ORVANE_DOCKING_AUTOTEST_EXPORT QByteArray orvPeekDocument(QIODevice *device, qint64 &end, qint64 &next);

// Takes one XML document from device into document. A second document that
// follows it on the device (written there one after the other) is left on
// the device for the next reader, sequential devices included; anything else
// read after the root stays part of this document, so that its reader
// refuses it (as it must refuse a document that fails the check made before
// any XML parse). False only when the device cannot be read or hands over
// more than a layout document holds.
ORVANE_DOCKING_AUTOTEST_EXPORT bool orvReadSingleDocument(QIODevice *device, QByteArray *document);

// A restored floating window's rectangle: no larger than the available
// screens, and moved onto the available screen nearest to it unless its
// title strip (the top titleHeight pixels) already lies on available screens.
ORVANE_DOCKING_AUTOTEST_EXPORT QRect orvRestoredWindowRect(const QRect &rect, int titleHeight);

#endif // DOCKDOCUMENTDEVICE_P_H
