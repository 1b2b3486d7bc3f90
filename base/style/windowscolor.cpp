/*
 * Maps a WindowsColor enumerator to an opaque QColor by using its value as an index into a
 * constant table. The lookup runs while the base class is being constructed, and the assignments
 * only forward to QColor because the class holds no data of its own.
 */
#include "windowscolor.h"

namespace {

// The position is the key, so entries follow the enumerator order: Phone_Lime = 46 picks 0xA4C400.
// The assertion below compares counts only and cannot notice two swapped entries.
constexpr QRgb colorTable[] = {
    0x000001, 0x002050, 0x001CA5, 0xC0172B, 0xCD7108, 0x794300,
    0x005088, 0x3F7239, 0x578837, 0x0072C6, 0x555555, 0x006551,
    0x99B433, 0x00A300, 0x1E7145, 0xFF0097, 0x9F00A7, 0x7E3878,
    0x603CBA, 0x1D1D1D, 0x00ABA9, 0xEFF4FF, 0x2D89EF, 0x2B5797,
    0xFFC40D, 0xE3A21A, 0xDA532C, 0xEE1111, 0xB91D47, 0xFFFFFF,
    0x008299, 0x00A0B1, 0x2672EC, 0x2E8DEF, 0x8C0095, 0xA700AE,
    0x5133AB, 0x643EBF, 0xAC193D, 0xBF1E4B, 0xD24726, 0xDC572E,
    0x008A00, 0x00A600, 0x094AB2, 0x0A5BC4, 0xA4C400, 0x60A917,
    0x008A00, 0x00ABA9, 0x1BA1E2, 0x0050EF, 0x6A00FF, 0xAA00FF,
    0xF472D0, 0xD80073, 0xA20025, 0xE51400, 0xFA6800, 0xF0A30A,
    0xE3C800, 0x825A2C, 0x6D8764, 0x647687, 0x76608A, 0x87794E
};

static_assert(sizeof(colorTable) / sizeof(colorTable[0]) == WindowsColor::Phone_Taupe + 1,
              "one colour per enumerator");

// A value cast from a plain integer, such as -1 or 66, gets entry 0 instead of an index outside
// the table.
QRgb tableColor(WindowsColor::GlobalColor color)
{
    const int index = int(color);
    if (index < 0 || index > WindowsColor::Phone_Taupe)
        return colorTable[WindowsColor::DefaultColor];
    return colorTable[index];
}

} // namespace

WindowsColor::WindowsColor(WindowsColor::GlobalColor color)
    : QColor(tableColor(color)) // QColor(QRgb) is opaque
{
}

WindowsColor &WindowsColor::operator=(const WindowsColor &other)
{
    QColor::operator=(other);
    return *this;
}

WindowsColor &WindowsColor::operator=(WindowsColor &&other)
{
    // A named rvalue reference is an lvalue, so this copies and leaves other unchanged.
    QColor::operator=(other);
    return *this;
}
