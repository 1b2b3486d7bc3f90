#ifndef ORVANENAMESPACE_H
#define ORVANENAMESPACE_H

#include "orvanebase_global.h"

// Enumerations of the base library shared with the other libraries of the
// suite. Each library defines the Orvane enumerations it owns in its own header.
namespace Orvane {

enum BackdropWindowEffect
{
    NoBackdropEffect = 0,
    AcrylicEffect = 1,
    MicaEffect = 2
};

enum DesktopImageAspectStyle
{
    DesktopImageCenter = 0,
    DesktopImageTile = 1,
    DesktopImageStretch = 2,
    DesktopImageFit = 3,
    DesktopImageFill = 4
};

// The context colours of ribbon pages (CommonStyle::contextColorToColor).
enum ContextColor : int
{
    ContextColorNone = 0,
    ContextColorGreen = 1,
    ContextColorTeal = 2,
    ContextColorRed = 3,
    ContextColorYellow = 4,
    ContextColorBlue = 5,
    ContextColorPurple = 6,
    ContextColorOrange = 7
};

} // namespace Orvane

#endif // ORVANENAMESPACE_H
