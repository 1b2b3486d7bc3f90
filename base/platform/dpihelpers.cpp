/*
 * Converts values between native pixels and Qt's device-independent ones, scales sizes by logical
 * DPI, and answers screen, cursor and font queries. The native conversions turn the widget's
 * window scale into a Conversion and hand it, or just its factor, to helpers that round integer
 * shapes with halves away from zero and clamp them; plain int lengths are truncated instead. A
 * null widget or inactive Qt scaling leaves whole coordinates alone. The DPI factor can differ
 * from 1 only while Qt's scaling is inactive, so the two mechanisms never enlarge a value twice.
 */
#include "dpihelpers.h"

#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPen>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double intMax = double(std::numeric_limits<int>::max());
constexpr double intMin = double(std::numeric_limits<int>::min());

// Clamps before the conversion: a double outside the int range must never be
// converted directly. NaN has no place in the range at all and becomes 0.
int clampToInt(double v)
{
    // NaN is tested first because both comparisons below are false for it and it would reach the
    // cast.
    if (std::isnan(v))
        return 0;
    if (v > intMax)
        return std::numeric_limits<int>::max();
    if (v <= intMin)
        return std::numeric_limits<int>::min();
    return int(v);
}

int clampToInt(qint64 v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

// Prepares for the truncating cast: 2.5 becomes 3.0 and -2.5 becomes -3.0, so negative coordinates
// round as mirror images of positive ones.
double addHalfAwayFromZero(double v)
{
    return v >= 0.0 ? v + 0.5 : v - 0.5;
}

int roundAwayClamped(double v)
{
    return clampToInt(addHalfAwayFromZero(v));
}

struct WindowScale
{
    double factor = 1.0;
    QPoint origin;
};

// The factor and origin that Qt's high-DPI scaling gives the widget's own
// native window; a child without a native window gets the primary screen's.
WindowScale windowScale(const QWidget *widget)
{
    WindowScale scale;
    // Factor 1 and origin (0, 0) make the conversions below change nothing.
    if (widget == nullptr || !QHighDpiScaling::isActive())
        return scale;
    const QWindow *window = widget->windowHandle();
    const auto so = QHighDpiScaling::scaleAndOrigin(window);
    scale.factor = so.factor;
    scale.origin = so.origin;
    return scale;
}

struct Conversion
{
    double k = 1.0;
    QPoint origin;
};

Conversion conversion(const QWidget *widget, bool local, bool toNative)
{
    const WindowScale scale = windowScale(widget);
    Conversion c;
    if (toNative) {
        c.k = scale.factor;
    } else {
        const double reciprocal = 1.0 / scale.factor;
        c.k = reciprocal;
    }
    // Local positions scale around (0, 0). Global ones scale around the window's scaling origin,
    // which therefore maps to itself.
    if (!local)
        c.origin = scale.origin;
    return c;
}

QPoint convertPoint(const QPoint &p, const Conversion &c)
{
    // Subtracting in qint64 keeps distant coordinates from overflowing int. With origin 1920 and
    // factor 1.5, x 2021 gives 101 * 1.5 = 151.5, rounds to 152 and lands at 2072.
    const int x = roundAwayClamped(double(p.x() - qint64(c.origin.x())) * c.k);
    const int y = roundAwayClamped(double(p.y() - qint64(c.origin.y())) * c.k);
    return QPoint(clampToInt(qint64(x) + c.origin.x()), clampToInt(qint64(y) + c.origin.y()));
}

QPointF convertPointF(const QPointF &p, const Conversion &c)
{
    const QPointF o(c.origin);
    return (p - o) * c.k + o;
}

QSize convertSize(const QSize &s, const Conversion &c)
{
    return QSize(roundAwayClamped(s.width() * c.k), roundAwayClamped(s.height() * c.k));
}

// Corner and size are rounded separately, so a size converts alike wherever the rectangle stands.
// At factor 1.5, local x 1 and width 1 both become 2, so the right edge is 4, not the 3 that
// converting the edge would give.
QRect convertRect(const QRect &r, const Conversion &c)
{
    return QRect(convertPoint(r.topLeft(), c), convertSize(r.size(), c));
}

QRectF convertRectF(const QRectF &r, const Conversion &c)
{
    return QRectF(convertPointF(r.topLeft(), c), r.size() * c.k);
}

QMargins convertMargins(const QMargins &m, double k)
{
    return QMargins(roundAwayClamped(m.left() * k), roundAwayClamped(m.top() * k), roundAwayClamped(m.right() * k),
                    roundAwayClamped(m.bottom() * k));
}

QRegion convertRegion(const QRegion &region, const QWidget *widget, bool local, bool toNative)
{
    if (widget == nullptr || !QHighDpiScaling::isActive())
        return region;
    const Conversion c = conversion(widget, local, toNative);
    QRegion result;
    // Rounding happens last and outwards, so no part of the exact area is lost: at factor 1.5 the
    // local span 1 to 2 becomes 1.5 to 3, stored as 1 to 3.
    for (const QRect &r : region)
        result += convertRectF(QRectF(r), c).toAlignedRect();
    return result;
}

} // namespace

int orv_fromNativeDPI(int value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    // This cuts the fraction where the QSize overload rounds: 5 at factor 2 gives 2, not 3. Only k
    // is used, so local has no effect on a length.
    return clampToInt(value * conversion(widget, local, false).k);
}

double orv_fromNativeDPI(double value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return value * conversion(widget, local, false).k;
}

QPoint orv_fromNativeDPI(const QPoint &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertPoint(value, conversion(widget, local, false));
}

QPointF orv_fromNativeDPI(const QPointF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertPointF(value, conversion(widget, local, false));
}

QSize orv_fromNativeDPI(const QSize &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertSize(value, conversion(widget, local, false));
}

QSizeF orv_fromNativeDPI(const QSizeF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return value * conversion(widget, local, false).k;
}

QRect orv_fromNativeDPI(const QRect &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertRect(value, conversion(widget, local, false));
}

QRectF orv_fromNativeDPI(const QRectF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertRectF(value, conversion(widget, local, false));
}

QMargins orv_fromNativeDPI(const QMargins &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertMargins(value, conversion(widget, local, false).k);
}

QMarginsF orv_fromNativeDPI(const QMarginsF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return value * conversion(widget, local, false).k;
}

QRegion orv_fromNativeDPI(const QRegion &value, const QWidget *widget, bool local)
{
    return convertRegion(value, widget, local, false);
}

int orv_toNativeDPI(int value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    // Truncated too: 5 at factor 1.5 gives 7, and 7 converts back to 4.
    return clampToInt(value * conversion(widget, local, true).k);
}

QPoint orv_toNativeDPI(const QPoint &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertPoint(value, conversion(widget, local, true));
}

QPointF orv_toNativeDPI(const QPointF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertPointF(value, conversion(widget, local, true));
}

QSize orv_toNativeDPI(const QSize &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertSize(value, conversion(widget, local, true));
}

QSizeF orv_toNativeDPI(const QSizeF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return value * conversion(widget, local, true).k;
}

QRect orv_toNativeDPI(const QRect &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertRect(value, conversion(widget, local, true));
}

QRectF orv_toNativeDPI(const QRectF &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertRectF(value, conversion(widget, local, true));
}

QMargins orv_toNativeDPI(const QMargins &value, const QWidget *widget, bool local)
{
    if (widget == nullptr)
        return value;
    return convertMargins(value, conversion(widget, local, true).k);
}

// The result is whole even for a null widget, where factor 1 still rounds 2.5 to 3; the other
// overloads return their input then.
QMargins orv_toNativeDPI(const QMarginsF &value, const QWidget *widget, bool local)
{
    const double k = widget == nullptr ? 1.0 : conversion(widget, local, true).k;
    return QMargins(roundAwayClamped(value.left() * k), roundAwayClamped(value.top() * k),
                    roundAwayClamped(value.right() * k), roundAwayClamped(value.bottom() * k));
}

QRegion orv_toNativeDPI(const QRegion &value, const QWidget *widget, bool local)
{
    return convertRegion(value, widget, local, true);
}

double orv_getDPI(const QWidget *widget)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96.0;
    if (widget != nullptr) {
        // The handle is sought on the top-level window because a child widget usually has none.
        // Until the native window exists, the primary screen answers.
        if (const QWidget *window = widget->window()) {
            if (const QWindow *handle = window->windowHandle()) {
                if (const QScreen *screen = handle->screen())
                    return screen->logicalDotsPerInch();
            }
        }
    }
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        return primary->logicalDotsPerInch();
    return 96.0;
}

double orv_pixelRatioDPI(const QWidget *widget)
{
    if (widget == nullptr)
        return 1.0;
    // This reads the widget's own handle, not its top-level window's as orv_getDPI does.
    return windowScale(widget).factor;
}

bool orv_isDPIScalingActive()
{
    return QHighDpiScaling::isActive();
}

double orv_DPIScaleFactor(const QWidget *widget)
{
    // Qt already scales logical coordinates here, so a further factor would enlarge them twice.
    // Otherwise 144 DPI gives 144 / 96 = 1.5.
    if (QHighDpiScaling::isActive())
        return 1.0;
    return orv_getDPI(widget) / 96.0;
}

int orv_DPIScaled(int value, const QWidget *widget)
{
    return roundAwayClamped(value * orv_DPIScaleFactor(widget));
}

QPoint orv_DPIScaled(const QPoint &value, const QWidget *widget)
{
    const double f = orv_DPIScaleFactor(widget);
    return QPoint(roundAwayClamped(value.x() * f), roundAwayClamped(value.y() * f));
}

QSize orv_DPIScaled(const QSize &value, const QWidget *widget)
{
    const double f = orv_DPIScaleFactor(widget);
    return QSize(roundAwayClamped(value.width() * f), roundAwayClamped(value.height() * f));
}

double orv_DPIScaledF(double value, const QWidget *widget)
{
    return value * orv_DPIScaleFactor(widget);
}

QPointF orv_DPIScaledF(const QPointF &value, const QWidget *widget)
{
    const double f = orv_DPIScaleFactor(widget);
    return QPointF(value.x() * f, value.y() * f);
}

QSizeF orv_DPIScaledF(const QSizeF &value, const QWidget *widget)
{
    const double f = orv_DPIScaleFactor(widget);
    return QSizeF(value.width() * f, value.height() * f);
}

int orv_mulDiv(int a, int b, int c)
{
    // True for an odd number of negative operands. The division below works on magnitudes, and the
    // sign is put back last.
    const bool negative = (a < 0) != ((b < 0) != (c < 0));
    // No division takes place here: 5 * 3 / 0 answers INT_MAX and -5 * 3 / 0 answers -INT_MAX.
    if (c == 0 || c == std::numeric_limits<int>::min())
        return negative ? -std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
    const qint64 absA = std::llabs(qint64(a));
    const qint64 absB = std::llabs(qint64(b));
    const qint64 absC = std::llabs(qint64(c));
    // Half the divisor is added to round halves away from zero: 7 * 3 / 2 is (21 + 1) / 2 = 11.
    // The product is at most 2^62, so the sum fits in qint64.
    const qint64 q = (absA * absB + absC / 2) / absC;
    return int(negative ? -q : q);
}

QRect orv_screenGeometry(const QPoint &pos, const QWidget *widget)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return QRect();
    // virtualSiblings() includes the screen itself, so fewer than two means one screen, and pos is
    // not consulted.
    if (primary->virtualSiblings().size() < 2) {
        // A null widget here is a caller's mistake; answer the primary screen
        // rather than crash.
        const QScreen *screen = widget != nullptr ? widget->screen() : nullptr;
        return (screen != nullptr ? screen : primary)->geometry();
    }
    // A point outside every screen, such as one in a gap between them, gets the primary.
    const QScreen *screen = QGuiApplication::screenAt(pos);
    return (screen != nullptr ? screen : primary)->geometry();
}

QRect orv_availableGeometry(const QWidget *widget)
{
    if (widget != nullptr) {
        if (const QScreen *screen = widget->screen())
            return screen->availableGeometry();
    }
    const QScreen *primary = QGuiApplication::primaryScreen();
    // This fallback is wider than the branch above: it spans all sibling screens and includes task
    // bars.
    return primary != nullptr ? primary->virtualGeometry() : QRect();
}

QPoint orv_cursor(const QWidget *widget)
{
    if (widget != nullptr)
        return QCursor::pos(widget->screen());
    return QCursor::pos();
}

Qt::MouseButtons orv_getMouseButtons()
{
    return QGuiApplication::mouseButtons();
}

int orv_horizontalAdvanceFont(const QFontMetrics &metrics, const QChar &ch)
{
    return metrics.horizontalAdvance(ch);
}

int orv_horizontalAdvanceFont(const QFontMetrics &metrics, const QString &text, int len)
{
    return metrics.horizontalAdvance(text, len);
}

QRect orv_adjustRect(const QPen &pen, const QRect &rect)
{
    const int w = pen.width();
    // An odd pixel goes to the right and bottom: pen width 3 moves left and top in by 1, right and
    // bottom by 2. Ten pixels become 7, and the outline brings the painted width back to 10.
    return rect.adjusted(w / 2, w / 2, -((w + 1) / 2), -((w + 1) / 2));
}

QRectF orv_adjustRectF(const QPen &pen, const QRectF &rect)
{
    // A stroke lies half on each side of its path, so half a pen width inwards puts its outer edge
    // on rect.
    const double h = pen.widthF() * 0.5;
    return rect.adjusted(h, h, -h, -h);
}
