// Input and geometry helpers of the drag tests: events go through the window
// system layer with global positions, as the move loop and the window frame
// see the user's.
#ifndef DOCKDRAGTESTHELPERS_H
#define DOCKDRAGTESTHELPERS_H

#include "commonstyle.h"
#include "dockguides_p.h"
#include "dockmarkerstyleoption.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "windowsysteminput.h"

#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace DockDragTest {

using WindowSystemInput::key;
using WindowSystemInput::mouse;

inline QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

inline DockWidgetPanel *addPanel(DockPanelManager &manager, const QString &caption, Orvane::DockPanelArea area,
                                 DockPanelBase *target = nullptr)
{
    DockWidgetPanel *panel = manager.addDockPanel(caption, QSize(160, 120), area, target);
    panel->setWidget(new QTextEdit);
    return panel;
}

// The global point of a sub-control of a guide.
inline QPoint guidePoint(DockGuideDiamond *guide, int subControl)
{
    DockMarkerStyleOption option;
    initDockMarkerStyleOption(guide, &option);
    const QRect r = guide->style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option,
                                                   QStyle::SubControl(subControl), guide);
    return r.isValid() ? guide->mapToGlobal(r.center()) : QPoint(-1, -1);
}

} // namespace DockDragTest

#endif // DOCKDRAGTESTHELPERS_H
