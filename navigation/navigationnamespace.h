#ifndef NAVIGATIONNAMESPACE_H
#define NAVIGATIONNAMESPACE_H

#include "orvanenavigation_global.h"

// The enumerations of the suite that only the navigation library uses.
namespace Orvane {

// How much of a bar button or of the view's item column is shown.
enum ExpandingMode
{
    ExpandingFull = 0,
    ExpandingCompact = 1,
    ExpandingMinimal = 2,
    ExpandingCollapsed = 3 // bar buttons only
};

// How a page frame brings in a new page.
enum TransitionMode
{
    SlideUp = 0,
    DrillIn = 1,
    NoTransition = 2
};

} // namespace Orvane

#endif // NAVIGATIONNAMESPACE_H
