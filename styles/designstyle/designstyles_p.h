#ifndef DESIGNSTYLES_P_H
#define DESIGNSTYLES_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "dcstyle_p.h"

// Registers the design bundles compiled into the library; repeated calls do nothing more.
void orv_registerDesignStyleResources();
void orv_registerMicrosoft365Resources();

class ORVANE_STYLE_AUTOTEST_EXPORT WindowsUIStylePrivate : public DCStylePrivate
{
    Q_OBJECT
public:
    WindowsUIStylePrivate() = default;
};

class ORVANE_STYLE_AUTOTEST_EXPORT Microsoft365StylePrivate : public DCStylePrivate
{
    Q_OBJECT
public:
    Microsoft365StylePrivate();
};

#endif // DESIGNSTYLES_P_H
