/*
 * Paints a subclass's content off screen, adds a blurred drop shadow to that picture and draws the
 * result around the primitive's own rectangle. The same margin sizes the picture, shifts the
 * content inside it and enlarges the clip rectangle, so it has to cover the shadow's blur and
 * offset.
 */
#include "gridwinshadowedprimitive.h"

#include "customshadoweffect.h"
#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "scrollablegraphicprimitive.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsDropShadowEffect>

GridWinShadowedPrimitive::GridWinShadowedPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

GridWinShadowedPrimitive::~GridWinShadowedPrimitive() = default;

int GridWinShadowedPrimitive::shadowMargin() const
{
    return orv_DPIScaled(50, control());
}

QRect GridWinShadowedPrimitive::clipRect() const
{
    const int s = shadowMargin();
    return GraphicPrimitive::clipRect().adjusted(-s, -s, s, s);
}

void GridWinShadowedPrimitive::paintEvent(QPainter &painter)
{
    if (width() <= 0 || height() <= 0)
        return;
    const int s = shadowMargin();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Counted in device pixels: 200 x 100 with a margin of 50 at ratio 2 gives 600 x 400, while
    // paintContent still draws in logical units.
    QPixmap pixmap(QSize(width() + 2 * s, height() + 2 * s) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is read.
        QPainter content(&pixmap);
        content.translate(s, s);
        paintContent(&content);
    }
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(QColor(40, 40, 40, 245));
    shadow->setOffset(0, 5);
    shadow->setBlurRadius(30);
    const QPixmap shadowed = orv_applyGraphicsEffect(pixmap, shadow, 1.0);
    painter.drawPixmap(-s, -s, shadowed);
}

void GridWinShadowedPrimitive::setPopupVisible(bool visible)
{
    setVisibility(visible);
    update();
}
