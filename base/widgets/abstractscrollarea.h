#ifndef ABSTRACTSCROLLAREA_H
#define ABSTRACTSCROLLAREA_H

#include "orvanebase_global.h"

#include <QtCore/QPointF>
#include <QtWidgets/QAbstractScrollArea>

class AbstractScrollAreaPrivate;

// The suite's scroll area: exact (floating-point) offsets over the integer
// scroll bars, a scale factor that zooming subclasses implement, mapping
// between viewport and content coordinates, transient scroll bars, and
// kinetic wheel scrolling, wheel zooming, touch panning and pinch zooming.
// Content coordinates are viewport coordinates plus the offsets.
class ORVANE_BASE_EXPORT AbstractScrollArea : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit AbstractScrollArea(QWidget *parent = nullptr);
    ~AbstractScrollArea() override;

    // Right-to-left aware: 0 is the leading edge.
    double horizontalOffset() const;
    double verticalOffset() const;
    // A NaN offset is ignored; others move the scroll bar, clamped to its range.
    void setHorizontalOffset(double offset);
    void setVerticalOffset(double offset);
    void scrollTo(double x, double y);
    // Zooms to scale and brings contentPoint under viewportPoint; animated
    // while kinetic scrolling is on.
    void scrollAndScale(const QPointF &contentPoint, const QPointF &viewportPoint, double scale);

    bool isKineticAnimationEnabled() const;
    void setKineticAnimationEnabled(bool enabled);
    bool isScrollBarsTransparent() const;
    void setScrollBarsTransparent(bool transparent);

    // Added virtual operations; subclasses in other libraries rely on this order.
    virtual void invalidate(const QRect &rect = QRect());
    virtual double scaleFactor() const;
    // The base does not scale and answers false; an override answers whether
    // the effective factor changed.
    virtual bool setScaleFactor(double factor);
    virtual QPointF mapToViewport(const QPointF &point);
    virtual QPointF mapFromViewport(const QPointF &point);
    // Scrolls so that contentPoint lies under viewportPoint; false when that is
    // already so.
    virtual bool scrollToViewport(const QPointF &contentPoint, const QPointF &viewportPoint);

protected:
    AbstractScrollArea(AbstractScrollAreaPrivate &d, QWidget *parent);

    void setupViewport(QWidget *viewport) override;
    bool viewportEvent(QEvent *event) override;
    QSize viewportSizeHint() const override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    ORV_DECLARE_PRIVATE(AbstractScrollArea)

private:
    void init();
    AbstractScrollAreaPrivate *orv_d_ptr;
    Q_DISABLE_COPY(AbstractScrollArea)
};

#endif // ABSTRACTSCROLLAREA_H
