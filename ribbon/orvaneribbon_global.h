#ifndef ORVANERIBBON_GLOBAL_H
#define ORVANERIBBON_GLOBAL_H

#include "orvanebase_global.h"

#if defined(ORVANE_RIBBON_LIBRARY)
#  define ORVANE_RIBBON_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_RIBBON_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_RIBBON_AUTOTEST_EXPORT ORVANE_RIBBON_EXPORT
#else
#  define ORVANE_RIBBON_AUTOTEST_EXPORT
#endif

#endif // ORVANERIBBON_GLOBAL_H
