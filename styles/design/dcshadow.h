#ifndef ORVANE_DCSHADOW_H
#define ORVANE_DCSHADOW_H

#include "orvanestyle_global.h"

#include <QtGui/QColor>
#include <QtGui/QImage>

// Turns a rendered object image into its drop shadow: the source's alpha as a
// silhouette in the given colour, moved by (dx, dy), padded so that nothing of
// the blur is cut, then blurred by `passes` box blurs. Rows and columns of each
// pass run in parallel on the global thread pool; the caller waits.
// A null source, or a padded size beyond MaxShadowSide or MaxShadowPixels, gives a null image.
ORVANE_STYLE_EXPORT QImage dc_generateShadow(const QImage &source, int radius, int dx, int dy,
                                             const QColor &colour, int passes);

namespace dc {

// Half-width of the box used by every pass for a blur radius spread over
// `passes` passes (a box of 2v + 1 taps).
ORVANE_STYLE_EXPORT int shadowBoxRadius(int radius, int passes);

// The largest side of a shadow image; larger paddings are refused rather than
// allocated.
constexpr int MaxShadowSide = 16384;
// The largest area of a shadow image (and of the object image it is made
// from): a document of huge shapes must not make each shadow a gigabyte.
constexpr qint64 MaxShadowPixels = qint64(4096) * 4096;

} // namespace dc

#endif // ORVANE_DCSHADOW_H
