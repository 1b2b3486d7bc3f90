/*
 * Sends a hide event to the maximized sub-windows of a widget that is itself hidden, so that they
 * take their title and buttons back out of the main window. setWidget filters the viewports and
 * their children and makes one pass at once; the filter asks for further passes when a child
 * arrives or a watched object shows or changes state. Those passes are queued, and m_pending
 * merges requests made before the queued one runs.
 */
#include "dockhiddenmdiguard_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

namespace {

QList<QMdiArea *> areasOf(QWidget *widget)
{
    // findChildren leaves out the widget itself, which may be an area too.
    QList<QMdiArea *> areas = widget->findChildren<QMdiArea *>();
    if (auto *area = qobject_cast<QMdiArea *>(widget))
        areas.prepend(area);
    return areas;
}

} // namespace

DockHiddenMdiGuard::DockHiddenMdiGuard(QObject *parent)
    : QObject(parent)
{
}

DockHiddenMdiGuard::~DockHiddenMdiGuard()
{
    unwatchAll();
}

void DockHiddenMdiGuard::setWidget(QWidget *widget)
{
    if (m_widget == widget)
        return;
    unwatchAll();
    m_widget = widget;
    if (widget == nullptr)
        return;
    for (QMdiArea *area : areasOf(widget)) {
        // Sub-windows added later join through the viewport.
        watch(area->viewport());
        for (QObject *child : area->viewport()->children())
            watch(child);
    }
    quiet();
}

void DockHiddenMdiGuard::watch(QObject *object)
{
    if (object == nullptr || !object->isWidgetType())
        return;
    object->installEventFilter(this);
    m_watched.append(object);
}

void DockHiddenMdiGuard::unwatchAll()
{
    for (const QPointer<QObject> &object : std::as_const(m_watched)) {
        if (!object.isNull())
            object->removeEventFilter(this);
    }
    m_watched.clear();
}

bool DockHiddenMdiGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Still being made: a QMdiSubWindow only once its constructor ran.
        watch(static_cast<QChildEvent *>(event)->child());
        quietLater();
        break;
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::ShowToParent:
        // The sub-window puts its buttons in after the change.
        quietLater();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void DockHiddenMdiGuard::quiet()
{
    // isHidden is the widget's own state: one that merely waits for its window to show does not
    // count.
    QWidget *widget = m_widget.data();
    if (widget == nullptr || !widget->isHidden())
        return;
    for (QMdiArea *area : areasOf(widget)) {
        for (QMdiSubWindow *sub : area->subWindowList()) {
            // What the sub-window does when it hides: its buttons and its
            // title leave the main window.
            if (sub->isMaximized()) {
                // The event alone is delivered; the sub-window's own visibility does not change.
                QHideEvent hide;
                QCoreApplication::sendEvent(sub, &hide);
            }
        }
    }
}

void DockHiddenMdiGuard::quietLater()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that events raised by the pass can queue another.
            m_pending = false;
            quiet();
        },
        Qt::QueuedConnection);
}
