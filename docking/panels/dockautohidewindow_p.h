#ifndef DOCKAUTOHIDEWINDOW_P_H
#define DOCKAUTOHIDEWINDOW_P_H

// Not part of the public API; may change without notice.

#include "dockautohidewindow.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QCursor>

class DockAutoHideWindowAnimation : public QVariantAnimation
{
public:
    explicit DockAutoHideWindowAnimation(DockAutoHideWindow *window)
        : window(window)
    {
    }

    DockAutoHideWindow *window;
    bool hiding = false;
    bool reverseOnHover = false;

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockAutoHideWindowPrivate
{
public:
    explicit DockAutoHideWindowPrivate(DockAutoHideWindow *window, DockAutoHideLayoutPanel *owner);
    virtual ~DockAutoHideWindowPrivate();

    // The resize range and target geometry from the root's rectangle r; the
    // strip is the result when the range is usable.
    bool computeRange(const QRect &r, QRect &range) const;
    void computeGeometry(const QRect &rootRect);
    void slide(bool animate, bool hiding);
    // Lets go of the group at once; with reparent, it returns to its owner.
    void release(bool reparent);
    int splitterWidth() const;
    void sizeLimits(QSize &minimum, QSize &maximum) const;
    bool cursorInside() const;
    // Whether a modal window blocks the window the panel slides out in.
    bool heldByModal() const;

    QPointer<DockLayoutPanel> group;
    DockAutoHideLayoutPanel *owner;
    int side = 3;
    DockAutoHideWindowAnimation *animation;
    QTimer closeTimer;
    QCursor savedCursor = QCursor(Qt::ArrowCursor);
    QRect pressRect;
    QRect resizeRange;
    QRect layoutRect;
    QRect targetGeometry;
    bool vertical = false;
    bool resizing = false;
    DockAutoHideWindow *window;
};

#endif // DOCKAUTOHIDEWINDOW_P_H
