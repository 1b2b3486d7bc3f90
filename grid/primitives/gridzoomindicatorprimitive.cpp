/*
 * Shows the zoom percentage through a fade that is driven from the paint code. showIndicator only
 * sizes, centres and shows the primitive and sets a flag; the next paintEvent sees the flag,
 * starts the effect and clears it. Later paints draw the fading image until the effect is no
 * longer found, and then the primitive hides itself. A map shared by the indicators leads from a
 * parent to its indicator.
 */
#include "gridzoomindicatorprimitive.h"

#include "effects.h"
#include "graphiccontrol.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QHash>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <cmath>

namespace {

QHash<const GraphicPrimitive *, GridZoomIndicatorPrimitive *> &indicators()
{
    static QHash<const GraphicPrimitive *, GridZoomIndicatorPrimitive *> map;
    return map;
}

} // namespace

GridZoomIndicatorPrimitive::GridZoomIndicatorPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
    , m_view(view)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
    setVisibility(false);
    // A later indicator with the same parent takes over the entry.
    if (parent)
        indicators().insert(parent, this);
}

GridZoomIndicatorPrimitive::~GridZoomIndicatorPrimitive()
{
    // Searched by value, not by parent, so an entry that a later indicator has taken over stays.
    // The erase invalidates the iterator, hence the break.
    for (auto it = indicators().begin(); it != indicators().end(); ++it) {
        if (it.value() == this) {
            indicators().erase(it);
            break;
        }
    }
}

GridZoomIndicatorPrimitive *GridZoomIndicatorPrimitive::of(GridViewBase *view, GridViewPrimitiveBase *layout)
{
    if (!layout)
        return nullptr;
    if (GridZoomIndicatorPrimitive *indicator = indicators().value(layout))
        return indicator;
    // The constructor enters the new indicator in the map, so the next call finds it.
    return new GridZoomIndicatorPrimitive(view, layout);
}

GridZoomIndicatorPrimitive *GridZoomIndicatorPrimitive::find(const GridViewPrimitiveBase *layout)
{
    return indicators().value(layout);
}

QFont GridZoomIndicatorPrimitive::indicatorFont() const
{
    QFont font = control() ? control()->font() : QFont();
    font.setWeight(QFont::Bold);
    const GraphicPrimitive *parent = parentGP();
    const int side = parent ? qMin(parent->width(), parent->height()) : 0;
    // A quarter of the parent's shorter side, held between 10 and 100: 200 gives 50, 600 gives 150
    // and so 100, no parent gives 10.
    font.setPixelSize(qBound(10, side / 4, 100));
    return font;
}

QString GridZoomIndicatorPrimitive::text() const
{
    const double zoom = m_view ? m_view->options().zoomFactor() : 1.0;
    return QStringLiteral("%1%").arg(qRound(zoom * 100));
}

void GridZoomIndicatorPrimitive::showIndicator()
{
    const GraphicPrimitive *parent = parentGP();
    if (!parent)
        return;
    // Measured on a fixed text, so the rectangle does not vary with the digits shown.
    const QRect bounds = QFontMetrics(indicatorFont()).boundingRect(QStringLiteral("000%"));
    QRect rect(QPoint(0, 0), bounds.size());
    rect.moveCenter(QRect(0, 0, parent->width(), parent->height()).center());
    // In a parent smaller than the text, centring gives a negative corner; the text then starts at
    // 0 and keeps its beginning visible.
    rect.moveTo(qMax(0, rect.left()), qMax(0, rect.top()));
    setRect(rect);
    setOpacity(1.0);
    m_needsRedraw = true;
    setVisibility(true);
    raise();
    update();
}

void GridZoomIndicatorPrimitive::paintEvent(QPainter &painter)
{
    Effects *effects = control() ? control()->effects() : nullptr;
    SmoothEffect *effect = effects ? effects->smoothEffect(this) : nullptr;
    if (m_needsRedraw && effects) {
        if (!effect) {
            effect = new SmoothEffect(this);
            effects->addSmoothEffect(effect);
        }
        effect->start(300);
        m_needsRedraw = false;
    }
    if (!effect) {
        // The fade has ended.
        setVisibility(false);
        return;
    }
    const QSize inner(width(), height());
    if (effect->size() != inner) {
        effect->setSize(inner.width(), inner.height());
        QImage &image = effect->image();
        QPainter text(&image);
        text.setFont(indicatorFont());
        text.setPen(Qt::darkGray);
        text.drawText(QRect(QPoint(0, 0), inner), this->text(), QTextOption());
    }
    effect->drawFadingImage(&painter);
}
