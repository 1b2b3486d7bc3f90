#ifndef NATIVEHELPERS_H
#define NATIVEHELPERS_H

#include "orvanebase_global.h"

#include <QtGui/QColor>

// The desktop-system layer: optional system entry points, desktop composition,
// the user's accent colour and theme. This platform has no desktop window
// manager API and no user registry, so every optional entry point is absent
// and every stored setting is missing; callers take their documented fallbacks.

// Resolves the optional system entry points once per process; later calls
// return at once. Must run before the first orv_isCompositionAvailable().
ORVANE_BASE_EXPORT void orv_initializeDrawingResources();

// Whether desktop composition is on. Without the composition query it is
// false for the rest of the process.
ORVANE_BASE_EXPORT bool orv_isCompositionAvailable();

// The accent colour of window frames: Qt::transparent when the user turned
// frame colouring off, dark grey when the system knows no colour.
ORVANE_BASE_EXPORT QColor orv_getColorizationColor();

// Whether the user asked applications for a light theme (false when unset).
ORVANE_BASE_EXPORT bool orv_getDesktopLightTheme();

#endif // NATIVEHELPERS_H
