#ifndef PAINTINGHELPERS_H
#define PAINTINGHELPERS_H

#include "orvanebase_global.h"

#include <QtGui/QColor>
#include <QtGui/QPen>

QT_BEGIN_NAMESPACE
class QImage;
class QPainter;
class QPixmap;
class QRect;
class QWidget;
QT_END_NAMESPACE

// Painting helpers shared by the style engine, the base widgets and the
// component libraries. Sizes written "n dp" are design sizes scaled by
// orv_DPIScaled().

// Perceived brightness 0.299 R + 0.587 G + 0.114 B above 150.
ORVANE_BASE_EXPORT bool orv_isColorLight(const QColor &color);
// A solid pen with square caps and mitre joins; width in logical units.
ORVANE_BASE_EXPORT QPen orv_createPen(const QColor &color, double width);
// Draws rect with the current pen and brush so that the stroke stays inside rect.
ORVANE_BASE_EXPORT void orv_drawRect(QPainter *painter, const QRect &rect);
// A 3-unit focus frame inside rect; leaves the focus pen set on the painter.
ORVANE_BASE_EXPORT void orv_paint_keyboard_focus(QPainter *painter, const QRect &rect, const QColor &color);
// The widget's style's pixel metric, asked without a style option.
ORVANE_BASE_EXPORT int orv_getPixelMetric(int metric, const QWidget *widget);
// Gives every visible pixel of exactly the shade's RGB the colour's RGB, keeping its alpha.
ORVANE_BASE_EXPORT void orv_set_shadecolor(QImage &image, const QColor &color, const QColor &shade);
// Draws pixmap over target as a frame image: corners unscaled, edges and
// centre stretched. The borders are in pixmap pixels.
ORVANE_BASE_EXPORT void orv_draw_pixmap_texture(QPainter *painter, const QRect &target, const QPixmap &pixmap,
                                                int left, int top, int right, int bottom);

// The light effect: a glow that follows the mouse over a button face
// (orv_paintLight) and frame (orv_paintLightFrame), and a ring spreading from
// the cursor after a click (orv_clickLight, called on a left-button press).
ORVANE_BASE_EXPORT void orv_clickLight(const QWidget *widget);
ORVANE_BASE_EXPORT void orv_paintLight(const QWidget *widget, QPainter *painter, const QRect &rect);
ORVANE_BASE_EXPORT void orv_paintLightFrame(const QWidget *widget, QPainter *painter, const QRect &rect);

#endif // PAINTINGHELPERS_H
