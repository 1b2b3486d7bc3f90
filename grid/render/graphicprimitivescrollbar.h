#ifndef GRAPHICPRIMITIVESCROLLBAR_H
#define GRAPHICPRIMITIVESCROLLBAR_H

#include "orvanegrid_global.h"

#include <QtWidgets/QScrollBar>

class ScrollableGraphicPrimitive;

// A real scroll bar, child widget of the control, that drives the scroll
// offsets of its owning primitive.
class ORVANE_GRID_EXPORT GraphicPrimitiveScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    GraphicPrimitiveScrollBar(Qt::Orientation orientation, ScrollableGraphicPrimitive *owner);
    ~GraphicPrimitiveScrollBar() override;

    ScrollableGraphicPrimitive *owner() const { return m_owner; }

protected Q_SLOTS:
    void slot_valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    ScrollableGraphicPrimitive *m_owner;
};

#endif // GRAPHICPRIMITIVESCROLLBAR_H
