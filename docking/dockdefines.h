#ifndef DOCKDEFINES_H
#define DOCKDEFINES_H

#include "orvanedocking_global.h"

#include <QtCore/QFlags>
#include <QtCore/QMetaType>

// The shared enumerations of the docking library.
namespace Orvane {

// Where a panel goes relative to a target. Left and right split side by side,
// top and bottom one above the other; right and bottom put the new panel after
// the target, left and top before it. Inside makes it a further tab.
enum DockPanelArea
{
    LeftDockPanelArea = 1,
    RightDockPanelArea = 2,
    TopDockPanelArea = 4,
    BottomDockPanelArea = 8,
    InsideDockPanelArea = 16
};
Q_DECLARE_FLAGS(DockPanelAreas, DockPanelArea)

enum DockBarArea
{
    LeftDockBarArea = 1,
    RightDockBarArea = 2,
    TopDockBarArea = 3,
    BottomDockBarArea = 4,
    FloatingDockBarArea = 5
};

} // namespace Orvane

Q_DECLARE_OPERATORS_FOR_FLAGS(Orvane::DockPanelAreas)

#endif // DOCKDEFINES_H
