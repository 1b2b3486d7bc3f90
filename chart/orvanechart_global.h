#ifndef ORVANECHART_GLOBAL_H
#define ORVANECHART_GLOBAL_H

#include <QtCore/qglobal.h>

#if defined(ORVANE_CHART_LIBRARY)
#  define ORVANE_CHART_EXPORT Q_DECL_EXPORT
#else
#  define ORVANE_CHART_EXPORT Q_DECL_IMPORT
#endif

// Private classes are visible to the unit tests only.
#if defined(ORVANE_BUILD_AUTOTESTS)
#  define ORVANE_CHART_AUTOTEST_EXPORT ORVANE_CHART_EXPORT
#else
#  define ORVANE_CHART_AUTOTEST_EXPORT
#endif

// Private-implementation plumbing: the root public class keeps a pointer to its
// private object in d_ptr, the root private object one to its owner in q_ptr;
// derived classes reach their own derived types through orv_d() and orv_p().
#define ORV_CHART_DECLARE_PRIVATE(Class)                                                     \
    inline Class##Private *orv_d() { return reinterpret_cast<Class##Private *>(d_ptr); }   \
    inline const Class##Private *orv_d() const                                               \
    {                                                                                        \
        return reinterpret_cast<const Class##Private *>(d_ptr);                              \
    }                                                                                        \
    friend class Class##Private;

#define ORV_CHART_DECLARE_PUBLIC(Class)                                                      \
    inline Class *orv_p() { return static_cast<Class *>(q_ptr); }                           \
    inline const Class *orv_p() const { return static_cast<const Class *>(q_ptr); }         \
    friend class Class;

#endif // ORVANECHART_GLOBAL_H
