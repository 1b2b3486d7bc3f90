/*
 * Builds a blurred, single-colour silhouette of an image. The padded size is worked out and
 * checked first, then the source's alpha is tinted into a premultiplied image, and that image is
 * blurred with the help of one scratch buffer. Each pass runs boxLine over the rows from image to
 * buffer and then over the columns from buffer back to image, so the result ends up in the image.
 * All passes share one box width and one TapDivider.
 */
#include "dcshadow.h"

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QList>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Integer division by the tap count through a reciprocal, used only where it
// is exact for every sum a line can produce.
struct TapDivider
{
    explicit TapDivider(quint32 taps)
        : d(taps)
    {
        // m is 2^32 / taps rounded up and err is what the rounding added. The shifted product
        // equals sum / taps as long as sum * err stays below 2^32, and the largest sum is 255 *
        // taps. For 3 taps err is 2, and 255 * 3 * 2 = 1530 is far below the limit.
        const quint64 one = quint64(1) << 32;
        m = (one + taps - 1) / taps;
        const quint64 err = m * taps - one;
        exact = quint64(255) * taps * err < one;
    }
    inline quint32 operator()(quint32 sum) const
    {
        return exact ? quint32((quint64(sum) * m) >> 32) : sum / d;
    }
    quint32 d;
    quint64 m = 0;
    bool exact = false;
};

// One sliding box over a line of `length` pixels read at `in[i * inStride]`
// and written to `out[i * outStride]`; pixels outside the line count as 0.
inline void boxLine(const quint32 *in, qsizetype inStride, quint32 *out, qsizetype outStride,
                    int length, int v, const TapDivider &div)
{
    quint32 sa = 0, sr = 0, sg = 0, sb = 0;
    auto add = [&](int i) {
        if (i < 0 || i >= length)
            return;
        const quint32 p = in[i * inStride];
        sa += p >> 24;
        sr += (p >> 16) & 0xff;
        sg += (p >> 8) & 0xff;
        sb += p & 0xff;
    };
    auto sub = [&](int i) {
        if (i < 0 || i >= length)
            return;
        const quint32 p = in[i * inStride];
        sa -= p >> 24;
        sr -= (p >> 16) & 0xff;
        sg -= (p >> 8) & 0xff;
        sb -= p & 0xff;
    };
    // The sums start with the window around pixel 0. After pixel j is written, j + v + 1 enters
    // and j - v leaves, so the cost per pixel does not grow with v.
    for (int i = -v; i <= v; ++i)
        add(i);
    for (int j = 0; j < length; ++j) {
        out[j * outStride] = (div(sa) << 24) | (div(sr) << 16) | (div(sg) << 8) | div(sb);
        add(j + v + 1);
        sub(j - v);
    }
}

} // namespace

int dc::shadowBoxRadius(int radius, int passes)
{
    const int r = std::max(0, radius);
    const int n = std::max(1, passes);
    if (n == 1)
        return r;
    // More passes need a narrower box for a similar spread: radius 10 gives 5 for two passes, 4
    // for three and 3 for four. With more than one pass the result is at least 1, even for radius
    // 0.
    double w;
    if (n == 2)
        w = r * 0.53;
    else if (n == 3)
        w = r * 0.42;
    else
        w = r / (std::sqrt(double(n)) * 1.35);
    return std::max(1, int(w));
}

QImage dc_generateShadow(const QImage &source, int radius, int dx, int dy, const QColor &colour,
                         int passes)
{
    if (source.isNull())
        return QImage();

    const int R = std::max(0, radius);
    const int n = std::max(1, passes);
    // Paddings in double: a radius near the int range must not wrap around.
    const double left = std::max(0.0, double(R) - dx);
    // An offset shifts padding from one side to the other: radius 10 and dx 4 give 6 on the left
    // and 14 on the right, and the source starts at x = 4 + 6 = 10.
    const double right = std::max(0.0, double(R) + dx);
    const double top = std::max(0.0, double(R) - dy);
    const double bottom = std::max(0.0, double(R) + dy);
    const double dw = left + source.width() + right;
    const double dh = top + source.height() + bottom;
    if (dw > dc::MaxShadowSide || dh > dc::MaxShadowSide || dw * dh > double(dc::MaxShadowPixels))
        return QImage();
    const int padLeft = int(left);
    const int padTop = int(top);
    const int W = int(dw);
    const int H = int(dh);

    QImage result(W, H, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return QImage();
    result.fill(0);
    if (R == 0 && dx == 0 && dy == 0)
        return result;

    const QImage src = source.format() == QImage::Format_ARGB32
            || source.format() == QImage::Format_RGB32
        ? source
        : source.convertToFormat(QImage::Format_ARGB32);
    const int ca = colour.alpha(), cr = colour.red(), cg = colour.green(), cb = colour.blue();
    for (int y = 0; y < src.height(); ++y) {
        const int ty = y + dy + padTop;
        if (ty < 0 || ty >= H)
            continue;
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        quint32 *target = reinterpret_cast<quint32 *>(result.scanLine(ty));
        for (int x = 0; x < src.width(); ++x) {
            const int tx = x + dx + padLeft;
            if (tx < 0 || tx >= W)
                continue;
            const int A = qAlpha(line[x]);
            if (A == 0)
                continue;
            const quint32 F = quint32(ca * A / 255);
            // Premultiplied pixels need the colour scaled by the final alpha F: red 200 with F 128
            // is stored as 100.
            target[tx] = (F << 24) | (quint32(cr * F / 255) << 16) | (quint32(cg * F / 255) << 8)
                    | quint32(cb * F / 255);
        }
    }

    const int v = dc::shadowBoxRadius(R, n);
    const TapDivider div(quint32(2 * v + 1));
    std::vector<quint32> buffer(size_t(W) * size_t(H), 0);
    QList<int> rows(H);
    std::iota(rows.begin(), rows.end(), 0);
    QList<int> columns(W);
    std::iota(columns.begin(), columns.end(), 0);

    quint32 *image = reinterpret_cast<quint32 *>(result.bits());
    const qsizetype stride = result.bytesPerLine() / 4;
    quint32 *buf = buffer.data();
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int pass = 0; pass < n; ++pass) {
        // Each task writes its own line. The wait matters, because a column reads from every row
        // of the buffer.
        QtConcurrent::blockingMap(pool, rows, [&](int y) {
            boxLine(image + y * stride, 1, buf + qsizetype(y) * W, 1, W, v, div);
        });
        QtConcurrent::blockingMap(pool, columns, [&](int x) {
            boxLine(buf + x, W, image + x, stride, H, v, div);
        });
    }
    return result;
}
