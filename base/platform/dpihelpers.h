#ifndef DPIHELPERS_H
#define DPIHELPERS_H

#include "orvanebase_global.h"

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QRegion>

QT_BEGIN_NAMESPACE
class QChar;
class QFontMetrics;
class QPen;
class QString;
class QWidget;
QT_END_NAMESPACE

// Three kinds of scaling live side by side:
// - native conversion (orv_fromNativeDPI, orv_toNativeDPI, orv_pixelRatioDPI)
//   between device-independent pixels and the window system's pixels, with the
//   factor and screen origin of Qt's own high-DPI scaling;
// - style scaling (orv_DPIScaleFactor, orv_DPIScaled, orv_DPIScaledF) of
//   design sizes given for 96 DPI, active only while Qt itself does not scale;
// - the logical DPI itself (orv_getDPI).
// Nothing is cached: every call asks Qt afresh, so results follow screen changes.
// With a null widget every native conversion returns its input.

ORVANE_BASE_EXPORT int orv_fromNativeDPI(int value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT double orv_fromNativeDPI(double value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QPoint orv_fromNativeDPI(const QPoint &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QPointF orv_fromNativeDPI(const QPointF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QSize orv_fromNativeDPI(const QSize &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QSizeF orv_fromNativeDPI(const QSizeF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QRect orv_fromNativeDPI(const QRect &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QRectF orv_fromNativeDPI(const QRectF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QMargins orv_fromNativeDPI(const QMargins &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QMarginsF orv_fromNativeDPI(const QMarginsF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QRegion orv_fromNativeDPI(const QRegion &value, const QWidget *widget, bool local = false);

ORVANE_BASE_EXPORT int orv_toNativeDPI(int value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QPoint orv_toNativeDPI(const QPoint &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QPointF orv_toNativeDPI(const QPointF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QSize orv_toNativeDPI(const QSize &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QSizeF orv_toNativeDPI(const QSizeF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QRect orv_toNativeDPI(const QRect &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QRectF orv_toNativeDPI(const QRectF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QMargins orv_toNativeDPI(const QMargins &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QMargins orv_toNativeDPI(const QMarginsF &value, const QWidget *widget, bool local = false);
ORVANE_BASE_EXPORT QRegion orv_toNativeDPI(const QRegion &value, const QWidget *widget, bool local = false);

// Logical DPI of the screen of the widget's window (primary screen without
// one); 96 while Qt::AA_Use96Dpi is set.
ORVANE_BASE_EXPORT double orv_getDPI(const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT double orv_pixelRatioDPI(const QWidget *widget);
ORVANE_BASE_EXPORT bool orv_isDPIScalingActive();

// 1.0 while Qt's high-DPI scaling is active, otherwise orv_getDPI() / 96.
ORVANE_BASE_EXPORT double orv_DPIScaleFactor(const QWidget *widget = nullptr);
// value x factor, rounded half away from zero.
ORVANE_BASE_EXPORT int orv_DPIScaled(int value, const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT QPoint orv_DPIScaled(const QPoint &value, const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT QSize orv_DPIScaled(const QSize &value, const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT double orv_DPIScaledF(double value, const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT QPointF orv_DPIScaledF(const QPointF &value, const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT QSizeF orv_DPIScaledF(const QSizeF &value, const QWidget *widget = nullptr);

// a x b / c rounded to nearest (halves away from zero) without intermediate
// overflow; a zero or minimum divisor saturates.
ORVANE_BASE_EXPORT int orv_mulDiv(int a, int b, int c);

ORVANE_BASE_EXPORT QRect orv_screenGeometry(const QPoint &pos, const QWidget *widget);
ORVANE_BASE_EXPORT QRect orv_availableGeometry(const QWidget *widget);
ORVANE_BASE_EXPORT QPoint orv_cursor(const QWidget *widget = nullptr);
ORVANE_BASE_EXPORT Qt::MouseButtons orv_getMouseButtons();

ORVANE_BASE_EXPORT int orv_horizontalAdvanceFont(const QFontMetrics &metrics, const QChar &ch);
ORVANE_BASE_EXPORT int orv_horizontalAdvanceFont(const QFontMetrics &metrics, const QString &text, int len = -1);

// The rectangle in which a stroke of the pen stays inside rect.
ORVANE_BASE_EXPORT QRect orv_adjustRect(const QPen &pen, const QRect &rect);
ORVANE_BASE_EXPORT QRectF orv_adjustRectF(const QPen &pen, const QRectF &rect);

#endif // DPIHELPERS_H
