/*
 * Holds a dockable bar's caption, area and orientation, while its manager does the moving.
 * setDockBarArea hands the bar to the manager, which writes the new area and site back into the
 * bar's private object. A turn first resizes the bar, and its window when it floats, and then
 * sends orientationChanged.
 */
#include "dockbarbase.h"
#include "dockbarbase_p.h"
#include "dockbarmanager.h"
#include "dockbarmanager_p.h"
#include "docktoolbar_p.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLayout>

DockBarBasePrivate::DockBarBasePrivate(DockBarBase *owner)
    : owner(owner)
{
}

DockBarBasePrivate::~DockBarBasePrivate() = default;

void DockBarBasePrivate::setOrientation(Qt::Orientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    if (owner == nullptr) {
        Q_EMIT orientationChanged(orientation);
        return;
    }
    // The floating window turns about the middle of the edge it keeps; its
    // geometry is taken first, as relaying out the bar resizes it at once.
    QWidget *window = owner->parentWidget();
    const bool floating = window != nullptr && window->isWindow();
    const QRect old = floating ? window->geometry() : QRect();
    owner->setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed)
                                                        : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
    if (QLayout *layout = owner->layout()) {
        // Laid out at once, so that adjustSize below works from the turned bar's size.
        layout->invalidate();
        layout->activate();
    }
    if (floating) {
        window->adjustSize();
        QRect moved = window->geometry();
        // A window at (100, 200), 300 by 40, that turns into 40 by 300 moves to (250, 50): the
        // middle of its old top edge, (250, 200), is now the middle of its left edge. Turning back
        // gives (100, 200) again.
        if (orientation == Qt::Horizontal)
            moved.moveTopLeft(QPoint(old.left() - moved.width() / 2, old.top() + old.height() / 2));
        else
            moved.moveTopLeft(QPoint(old.left() + old.width() / 2, old.top() - moved.height() / 2));
        window->setGeometry(moved);
    }
    // Sent last: a receiver finds the new geometry in place, and may even delete the bar.
    Q_EMIT orientationChanged(orientation);
}

DockBarBase::DockBarBase(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , orv_d_ptr(new DockBarBasePrivate(this))
{
}

DockBarBase::DockBarBase(DockBarBasePrivate &d, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , orv_d_ptr(&d)
{
    d.owner = this;
}

DockBarBase::~DockBarBase()
{
    // removeBar still reads the private object, so this has to come before the delete.
    if (orv_d_ptr->barManager != nullptr)
        orv_d_ptr->barManager->orv_d().removeBar(this);
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QString DockBarBase::caption() const
{
    const DockBarBasePrivate &d = orv_d();
    // The flag, not the text, decides: a caption set to an empty string stays empty.
    if (d.captionSet)
        return d.caption;
    QWidget *host = d.barManager != nullptr ? d.barManager->managedWidget() : nullptr;
    if (host == nullptr)
        return QString();
    const QString title = host->window()->windowTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void DockBarBase::setCaption(const QString &caption)
{
    orv_d().caption = caption;
    orv_d().captionSet = true;
    if (auto *window = qobject_cast<DockBarWindow *>(parentWidget()))
        window->updateTitle();
}

QString DockBarBase::id() const
{
    return objectName();
}

void DockBarBase::setId(const QString &id)
{
    setObjectName(id);
}

Orvane::DockBarArea DockBarBase::dockBarArea() const
{
    return static_cast<Orvane::DockBarArea>(orv_d().m_area);
}

bool DockBarBase::setDockBarArea(Orvane::DockBarArea area)
{
    DockBarBasePrivate &d = orv_d();
    if (d.barManager == nullptr)
        return false;
    // The four edges are consecutive enumerators, so a range check covers them.
    if (area >= Orvane::LeftDockBarArea && area <= Orvane::BottomDockBarArea)
        return d.barManager->orv_d().dockToArea(this, area);
    if (area == Orvane::FloatingDockBarArea)
        return d.barManager->orv_d().floatBar(this);
    return false;
}

Qt::Orientation DockBarBase::orientation() const
{
    return orv_d().orientation();
}

void DockBarBase::setOrientation(Qt::Orientation orientation)
{
    orv_d().setOrientation(orientation);
}
