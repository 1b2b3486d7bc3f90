#ifndef ORVANENAVIGATION_GLOBAL_H
#define ORVANENAVIGATION_GLOBAL_H

#include "orvanebase_global.h"

#include <QtCore/qglobal.h>

#if defined(ORVANE_NAVIGATION_LIBRARY)
#  define ORVANE_NAVIGATION_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_NAVIGATION_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_NAVIGATION_AUTOTEST_EXPORT ORVANE_NAVIGATION_EXPORT
#else
#  define ORVANE_NAVIGATION_AUTOTEST_EXPORT
#endif

#endif // ORVANENAVIGATION_GLOBAL_H
