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

#include <QtGui/QWindow>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *window, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace DockDragTest {

inline void mouse(QWidget *window, QEvent::Type type, const QPoint &global)
{
    static int timestamp = 100000;
    timestamp += 10000;
    QWindow *handle = window->windowHandle();
    const Qt::MouseButtons state = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const QPointF local = QPointF(global) - QPointF(handle->position());
    qt_handleMouseEvent(handle, local, global, state, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                        type, Qt::NoModifier, timestamp);
}

inline void key(QWidget *window, int k)
{
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, k, Qt::NoModifier, QString(), false, 1);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, k, Qt::NoModifier, QString(), false, 1);
}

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
