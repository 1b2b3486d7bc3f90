/*
 * Extends Qt's dock widget option for title bars and brackets each object's life with an attach
 * and a detach.
 */
#include "docktitlebarstyleoption.h"
#include "styleoptionrecords_p.h"

// The base constructor takes only a version and sets the type SO_DockWidget itself. The icon and
// freeSpan start null, and buttonsSize starts invalid, at -1 by -1.
DockTitleBarStyleOption::DockTitleBarStyleOption()
    : QStyleOptionDockWidget(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
}

DockTitleBarStyleOption::DockTitleBarStyleOption(const DockTitleBarStyleOption &other)
    : QStyleOptionDockWidget(Version)
{
    StyleOptionRecords::attach(this, typeid(*this));
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

DockTitleBarStyleOption &DockTitleBarStyleOption::operator=(const DockTitleBarStyleOption &other) = default;

DockTitleBarStyleOption::~DockTitleBarStyleOption()
{
    StyleOptionRecords::detach(this);
}
