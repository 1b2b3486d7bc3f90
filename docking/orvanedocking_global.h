#ifndef ORVANEDOCKING_GLOBAL_H
#define ORVANEDOCKING_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(ORVANE_DOCKING_LIBRARY)
#  define ORVANE_DOCKING_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_DOCKING_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_DOCKING_AUTOTEST_EXPORT ORVANE_DOCKING_EXPORT
#else
#  define ORVANE_DOCKING_AUTOTEST_EXPORT
#endif

#endif // ORVANEDOCKING_GLOBAL_H
