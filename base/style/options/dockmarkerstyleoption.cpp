#include "dockmarkerstyleoption.h"

DockMarkerStyleOption::DockMarkerStyleOption()
    : QStyleOptionComplex(Version, Type)
    , markerKind(0)
{
}

DockMarkerStyleOption::DockMarkerStyleOption(const DockMarkerStyleOption &other)
    : QStyleOptionComplex(Version, Type)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

DockMarkerStyleOption &DockMarkerStyleOption::operator=(const DockMarkerStyleOption &other) = default;

DockMarkerStyleOption::~DockMarkerStyleOption() = default;
