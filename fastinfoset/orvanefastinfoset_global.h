// Export macros of the Fast Infoset library.
#ifndef ORVANEFASTINFOSET_GLOBAL_H
#define ORVANEFASTINFOSET_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(ORVANE_FASTINFOSET_LIBRARY)
#  define ORVANE_FASTINFOSET_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_FASTINFOSET_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_FASTINFOSET_PRIVATE_EXPORT ORVANE_FASTINFOSET_EXPORT
#else
#  define ORVANE_FASTINFOSET_PRIVATE_EXPORT
#endif

#endif // ORVANEFASTINFOSET_GLOBAL_H
