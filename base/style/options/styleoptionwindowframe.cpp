#include "styleoptionwindowframe.h"

StyleOptionWindowFrame::StyleOptionWindowFrame()
    : QStyleOptionFrame(Version)
    , frameMargins(0, 0, 0, 0)
{
}

StyleOptionWindowFrame::StyleOptionWindowFrame(const StyleOptionWindowFrame &other)
    : QStyleOptionFrame(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionWindowFrame &StyleOptionWindowFrame::operator=(const StyleOptionWindowFrame &other) = default;

StyleOptionWindowFrame::~StyleOptionWindowFrame() = default;
