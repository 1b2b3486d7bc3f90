#ifndef DOCKPHANTOMSTYLEOPTION_H
#define DOCKPHANTOMSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QRect>
#include <QtWidgets/QStyleOption>

// Drop preview of a dragged panel.
class ORVANE_BASE_EXPORT DockPhantomStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    DockPhantomStyleOption();
    DockPhantomStyleOption(const DockPhantomStyleOption &other);
    DockPhantomStyleOption &operator=(const DockPhantomStyleOption &other);
    ~DockPhantomStyleOption();

    bool outlineOnly; // draw only the outline
    int tabPosition; // 3 a tab above the frame, 4 below, other values no tab
    int frameWidth; // width of the preview frame
    QRect tabRect; // rectangle of the tab
};

#endif // DOCKPHANTOMSTYLEOPTION_H
