#ifndef DOCKSYSTEMPARAMETERS_P_H
#define DOCKSYSTEMPARAMETERS_P_H

// Not part of the public API; may change without notice.

#include "orvanedocking_global.h"

// The window system's "show window contents while dragging" setting, which a
// panel drag turns on for its duration. Window systems without such a setting
// get a process-wide stand-in that starts switched on, so that a drag finds it
// on and writes nothing.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockSystemParameters
{
public:
    // Where the setting lives; tests bring their own.
    struct Backend
    {
        virtual ~Backend() = default;
        // False when the setting cannot be read; on is then left untouched.
        virtual bool dragFullWindows(bool *on) = 0;
        virtual bool setDragFullWindows(bool on) = 0;
    };

    static bool dragFullWindows(bool *on);
    static bool setDragFullWindows(bool on);

    // The caller keeps the backend; null goes back to the built-in one.
    static void setBackend(Backend *backend);
};

#endif // DOCKSYSTEMPARAMETERS_P_H
