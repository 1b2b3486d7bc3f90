#ifndef ORVANEGRIDVIEWSNAMESPACE_H
#define ORVANEGRIDVIEWSNAMESPACE_H

#include "orvanegridnamespace.h"

#include <QtCore/QFlags>

// Enumerations that the grid views store and that their drawing code reads.
namespace Orvane {

enum BestFitModeFlag
{
    FitToHeader = 0x1,
    FitToViewContent = 0x2,
    FitToHeaderAndViewContent = FitToHeader | FitToViewContent
};
Q_DECLARE_FLAGS(BestFitModeFlags, BestFitModeFlag)

// 1, 2, 5 and 6 draw vertical lines; 1 to 4 horizontal ones; the even values
// draw them with a 2D look.
enum LinesStyle
{
    LinesNone = 0,
    LinesBoth = 1,
    LinesBoth2D = 2,
    LinesHorizontal = 3,
    LinesHorizontal2D = 4,
    LinesVertical = 5,
    LinesVertical2D = 6
};

enum ScrollBarsMode
{
    ScrollBarsNone = 0,
    ScrollBarsHorizontal = 1,
    ScrollBarsVertical = 2,
    ScrollBarsBoth = 3,
    ScrollBarsAuto = 4
};

enum ScrollItemStyle
{
    ScrollByItem = 0,
    ScrollByPixel = 1
};

enum HighlightEffect
{
    FlashEffect = 0,
    NoHighlightEffect = 1
};

enum IconApperance : int
{
    IconInvisible = 0,
    IconOnly = 1,
    IconAlignLeft = 2,
    IconAlignRight = 3
};

} // namespace Orvane

Q_DECLARE_OPERATORS_FOR_FLAGS(Orvane::BestFitModeFlags)

#endif // ORVANEGRIDVIEWSNAMESPACE_H
