#ifndef GRIDIMAGEDECODE_P_H
#define GRIDIMAGEDECODE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include <QtCore/QByteArray>
#include <QtGui/QImage>

class QIODevice;

// Decodes image bytes from a cell, the clipboard or a file. The size is read
// from the header first: an image that would need more memory than Qt's
// image allocation limit, and bytes that are no image, give a null image.
QImage orv_decodeImage(const QByteArray &bytes);
QImage orv_decodeImage(QIODevice *device);
// Whether an already decoded image lies within the allocation limit.
bool orv_imageWithinLimit(const QSize &size);

#endif // GRIDIMAGEDECODE_P_H
