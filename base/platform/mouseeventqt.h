#ifndef MOUSEEVENTQT_H
#define MOUSEEVENTQT_H

#include "orvanebase_global.h"

#include <QtGui/QMouseEvent>

// A copy of a received mouse event moved to a new widget-local position, for
// forwarding input to another widget. Built on the stack of the forwarding code.
class ORVANE_BASE_EXPORT MouseEventQt : public QMouseEvent
{
public:
    MouseEventQt(const QSinglePointEvent &source, const QPointF &localPos);
    ~MouseEventQt() override;

private:
    Q_DISABLE_COPY(MouseEventQt)
};

#endif // MOUSEEVENTQT_H
