#ifndef ORVANESTYLE_GLOBAL_H
#define ORVANESTYLE_GLOBAL_H

#include <QtCore/qglobal.h>
#include "orvanebase_global.h"

#if defined(ORVANE_STYLE_LIBRARY)
#  define ORVANE_STYLE_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_STYLE_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_STYLE_AUTOTEST_EXPORT ORVANE_STYLE_EXPORT
#else
#  define ORVANE_STYLE_AUTOTEST_EXPORT
#endif

// The style library's version text, "4.0.1"; a static string.
ORVANE_STYLE_EXPORT const char *getStyleVersion();

#endif // ORVANESTYLE_GLOBAL_H
