#ifndef WHEELEVENTQT_H
#define WHEELEVENTQT_H

#include "orvanebase_global.h"

#include <QtGui/QWheelEvent>

// A copy of a received wheel event moved to a new widget-local position.
class ORVANE_BASE_EXPORT WheelEventQt : public QWheelEvent
{
public:
    WheelEventQt(const QWheelEvent &source, const QPointF &pos);
    ~WheelEventQt() override;

private:
    Q_DISABLE_COPY(WheelEventQt)
};

#endif // WHEELEVENTQT_H
