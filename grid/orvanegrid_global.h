#ifndef ORVANEGRID_GLOBAL_H
#define ORVANEGRID_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(ORVANE_GRID_LIBRARY)
#  define ORVANE_GRID_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_GRID_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_GRID_AUTOTEST_EXPORT ORVANE_GRID_EXPORT
#else
#  define ORVANE_GRID_AUTOTEST_EXPORT
#endif

#endif // ORVANEGRID_GLOBAL_H
