/*
 * Builds the window frame's record with zero margins and a null window rectangle, and lists its
 * class while it lives.
 */
#include "styleoptionwindowframe.h"
#include "styleoptionrecords_p.h"

StyleOptionWindowFrame::StyleOptionWindowFrame()
    : QStyleOptionFrame(Version)
    , frameMargins(0, 0, 0, 0)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

// The margins are zero just until the assignment, which brings over the Qt frame fields,
// frameMargins and windowRect.
StyleOptionWindowFrame::StyleOptionWindowFrame(const StyleOptionWindowFrame &other)
    : QStyleOptionFrame(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

StyleOptionWindowFrame &StyleOptionWindowFrame::operator=(const StyleOptionWindowFrame &other) = default;

StyleOptionWindowFrame::~StyleOptionWindowFrame()
{
    StyleOptionRecords::detach(this);
}
