#ifndef ORVANEBASE_GLOBAL_H
#define ORVANEBASE_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(ORVANE_BASE_LIBRARY)
#  define ORVANE_BASE_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_BASE_EXPORT Q_DECL_IMPORT
#endif

// Private classes are exported only for the library's own unit tests.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_BASE_AUTOTEST_EXPORT ORVANE_BASE_EXPORT
#else
#  define ORVANE_BASE_AUTOTEST_EXPORT
#endif

// Private-implementation helpers. A public class keeps a pointer named
// orv_d_ptr to its private part; the private part keeps orv_q_ptr to its
// owner. reinterpret_cast (as Qt's own Q_DECLARE_PRIVATE does) lets the
// accessors compile while the other class is still incomplete, and lets a
// subclass in another library hand in a derived private part.
#define ORV_DECLARE_PRIVATE(Class)                                                          \
    inline Class##Private &orv_d() { return *reinterpret_cast<Class##Private *>(orv_d_ptr); } \
    inline const Class##Private &orv_d() const                                              \
    { return *reinterpret_cast<const Class##Private *>(orv_d_ptr); }                         \
    friend class Class##Private;

#define ORV_DECLARE_PUBLIC(Class)                                                    \
    inline Class &orv_p() { return *reinterpret_cast<Class *>(orv_q_ptr); }          \
    inline const Class &orv_p() const { return *reinterpret_cast<const Class *>(orv_q_ptr); } \
    friend class Class;

#endif // ORVANEBASE_GLOBAL_H
