#ifndef SCROLLWIDGETBAR_P_H
#define SCROLLWIDGETBAR_P_H

//
// Not part of the public API; may change from one version to the next.
//

#include "abstractscrollwidgetbar_p.h"
#include "scrollwidgetbar.h"

class ORVANE_BASE_EXPORT ScrollWidgetBarPrivate : public AbstractScrollWidgetBarPrivate
{
public:
    QList<QWidget *> widgets;
    int updateCount = 0;
    bool backtabToStrip = false; // Shift+Tab leaves the first entry for the strip
};

#endif // SCROLLWIDGETBAR_P_H
