#ifndef DOCKMARKERSTYLEOPTION_H
#define DOCKMARKERSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtWidgets/QStyleOption>

// Docking guide markers: the sub-controls are the guides to draw, the active
// sub-controls the guide under the mouse.
class ORVANE_BASE_EXPORT DockMarkerStyleOption : public QStyleOptionComplex
{
public:
    enum StyleOptionType { Type = SO_Complex };
    enum StyleOptionVersion { Version = 101 };

    DockMarkerStyleOption();
    DockMarkerStyleOption(const DockMarkerStyleOption &other);
    DockMarkerStyleOption &operator=(const DockMarkerStyleOption &other);
    ~DockMarkerStyleOption();

    int markerKind; // 0 a single marker, 1 the small diamond, 2 the large diamond
};

#endif // DOCKMARKERSTYLEOPTION_H
