#ifndef DOCKTITLEBARSTYLEOPTION_H
#define DOCKTITLEBARSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QSize>
#include <QtGui/QIcon>
#include <QtWidgets/QStyleOption>

// Dock panel title bars.
class ORVANE_BASE_EXPORT DockTitleBarStyleOption : public QStyleOptionDockWidget
{
public:
    enum StyleOptionType { Type = SO_DockWidget };
    enum StyleOptionVersion { Version = 101 };

    DockTitleBarStyleOption();
    DockTitleBarStyleOption(const DockTitleBarStyleOption &other);
    DockTitleBarStyleOption &operator=(const DockTitleBarStyleOption &other);
    ~DockTitleBarStyleOption();

    QIcon icon; // the panel's icon
    QRect freeSpan; // free span of a vertical title bar, else a null rectangle
    QSize buttonsSize; // size of the title bar's button area
};

#endif // DOCKTITLEBARSTYLEOPTION_H
