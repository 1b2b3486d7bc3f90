/*
 * Manages the lifetime of the docking guide option, which is known to StyleOptionRecords from
 * construction to destruction, whether default-built or copied.
 */
#include "dockmarkerstyleoption.h"
#include "styleoptionrecords_p.h"

DockMarkerStyleOption::DockMarkerStyleOption()
    : QStyleOptionComplex(Version, Type)
    , markerKind(0)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

DockMarkerStyleOption::DockMarkerStyleOption(const DockMarkerStyleOption &other)
    : QStyleOptionComplex(Version, Type)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

DockMarkerStyleOption &DockMarkerStyleOption::operator=(const DockMarkerStyleOption &other) = default;

// QStyleOption has no virtual destructor, so an option must be destroyed as this class for the
// detach to run.
DockMarkerStyleOption::~DockMarkerStyleOption()
{
    StyleOptionRecords::detach(this);
}
