/*
 * Provides a QColor that is built from a named palette entry and can be passed wherever a QColor
 * is taken. The enumerator values double as table indices, so the enumeration and the table have
 * to change together.
 */
#ifndef WINDOWSCOLOR_H
#define WINDOWSCOLOR_H

#include "orvanebase_global.h"

#include <QtGui/QColor>

// A colour from the fixed table of named tile and accent colours.
// DefaultColor is RGB (0, 0, 1), not black: compare with it to tell that no
// colour was chosen.
class ORVANE_BASE_EXPORT WindowsColor : public QColor
{
public:
    // The values run from 0 to 65 without gaps. The range check and the size assertion in the
    // source file both name Phone_Taupe as the last one, so an enumerator added after it has to
    // take its place there too.
    enum GlobalColor
    {
        DefaultColor = 0,
        MetroUI_Sapphire = 1,
        MetroUI_KleinBlue = 2,
        MetroUI_Cardinal = 3,
        MetroUI_Chocolate = 4,
        MetroUI_RawUmber = 5,
        MetroUI_DarkCerulean = 6,
        MetroUI_GreenHouse = 7,
        MetroUI_VidaLoca = 8,
        MetroUI_NavyBlue = 9,
        MetroUI_Matterhorn = 10,
        MetroUI_Watercourse = 11,
        MetroUI_LightGreen = 12,
        MetroUI_Green = 13,
        MetroUI_DarkGreen = 14,
        MetroUI_Magenta = 15,
        MetroUI_LightPurple = 16,
        MetroUI_Purple = 17,
        MetroUI_DarkPurple = 18,
        MetroUI_Darken = 19,
        MetroUI_Teal = 20,
        MetroUI_LightBlue = 21,
        MetroUI_Blue = 22,
        MetroUI_DarkBlue = 23,
        MetroUI_Yellow = 24,
        MetroUI_Orange = 25,
        MetroUI_DarkOrange = 26,
        MetroUI_Red = 27,
        MetroUI_DarkRed = 28,
        MetroUI_White = 29,
        MetroUI_Tile_Gradient1 = 30,
        MetroUI_Tile_Gradient2 = 31,
        MetroUI_Blue_Gradient1 = 32,
        MetroUI_Blue_Gradient2 = 33,
        MetroUI_Purple_Gradient1 = 34,
        MetroUI_Purple_Gradient2 = 35,
        MetroUI_DarkPurple_Gradient1 = 36,
        MetroUI_DarkPurple_Gradient2 = 37,
        MetroUI_Red_Gradient1 = 38,
        MetroUI_Red_Gradient2 = 39,
        MetroUI_Orange_Gradient1 = 40,
        MetroUI_Orange_Gradient2 = 41,
        MetroUI_Green_Gradient1 = 42,
        MetroUI_Green_Gradient2 = 43,
        MetroUI_SkyBlue_Gradient1 = 44,
        MetroUI_SkyBlue_Gradient2 = 45,
        Phone_Lime = 46,
        Phone_Green = 47,
        // Has the same RGB as MetroUI_Green_Gradient1 (0x008A00), so a colour cannot be traced
        // back to one enumerator.
        Phone_Emerald = 48,
        Phone_Teal = 49,
        Phone_Cyan = 50,
        Phone_Cobalt = 51,
        Phone_Indigo = 52,
        Phone_Violet = 53,
        Phone_Pink = 54,
        Phone_Magenta = 55,
        Phone_Crimson = 56,
        Phone_Red = 57,
        Phone_Orange = 58,
        Phone_Amber = 59,
        Phone_Yellow = 60,
        Phone_Brown = 61,
        Phone_Olive = 62,
        Phone_Steel = 63,
        Phone_Mauve = 64,
        Phone_Taupe = 65
    };

    // Not explicit, so an enumerator converts by itself where a WindowsColor is expected. A value
    // outside the enumeration gives DefaultColor.
    WindowsColor(WindowsColor::GlobalColor color);
    // Declaring a move assignment deletes the implicit copy constructor, so it has to be requested
    // here.
    WindowsColor(const WindowsColor &other) = default;
    WindowsColor &operator=(const WindowsColor &other);
    // Also taken when an enumerator is assigned, through the temporary that the converting
    // constructor makes.
    WindowsColor &operator=(WindowsColor &&other);
};

#endif // WINDOWSCOLOR_H
