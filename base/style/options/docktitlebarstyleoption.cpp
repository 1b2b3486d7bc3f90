#include "docktitlebarstyleoption.h"

DockTitleBarStyleOption::DockTitleBarStyleOption()
    : QStyleOptionDockWidget(Version)
{
}

DockTitleBarStyleOption::DockTitleBarStyleOption(const DockTitleBarStyleOption &other)
    : QStyleOptionDockWidget(Version)
{
    // The base keeps this class's version and type: QStyleOption's assignment
    // copies neither.
    *this = other;
}

DockTitleBarStyleOption &DockTitleBarStyleOption::operator=(const DockTitleBarStyleOption &other) = default;

DockTitleBarStyleOption::~DockTitleBarStyleOption() = default;
