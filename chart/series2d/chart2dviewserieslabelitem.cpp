/*
 * Measures, places and paints point labels in a cartesian view, either at the end of a connector
 * or centred on an anchor. updateLayout() resets the layout record, fills in its inputs and
 * computes a first rectangle; angle and distance values found in that record later override the
 * label's own. Painting and shownRect() run the same geometry again instead of trusting the first
 * rectangle, so they follow such changes. A label is shown only while the record's placed flag is
 * set, and an anchor outside the plot gives no geometry at all.
 */
#include "chart2dviewserieslabelitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart2dviewseriesitem_p.h"
#include "chartborder.h"
#include "chartdatapoint.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartpointseries.h"
#include "chartserieslabel.h"
#include "chartserieslabel_p.h"
#include "chartseriespointitem_p.h"
#include "charttextpainter_p.h"

#include <cmath>

namespace {
// Anchors far outside any screen are clamped so that rectangle arithmetic
// around them cannot overflow.
constexpr double AnchorLimit = 1 << 28;

int anchorCoordinate(double v)
{
    // NaN is replaced first, because comparisons with it fail and qBound() could not bring it into
    // range. Infinities end at plus or minus 2^28.
    return boundedInt(qBound(-AnchorLimit, std::isnan(v) ? 0.0 : v, AnchorLimit));
}
} // namespace

Chart2DViewSeriesLabelItem::Chart2DViewSeriesLabelItem(ChartSeriesLabel *label,
                                                       ChartSeriesPointItem *pointItem,
                                                       GraphicsItem *parent)
    : ChartSeriesLabelItem(label, pointItem, parent)
{
}

Chart2DViewItem *Chart2DViewSeriesLabelItem::viewItem2D() const
{
    // Null when there is no point item, no series item above it, or the view is not cartesian; the
    // geometry methods treat that as nothing to show.
    ChartSeriesItem *series = m_pointItem ? m_pointItem->parentSeriesItem() : nullptr;
    return series ? qobject_cast<Chart2DViewItem *>(series->viewItem()) : nullptr;
}

QPointF Chart2DViewSeriesLabelItem::anchorPoint() const
{
    return QPointF(0, 0);
}

double Chart2DViewSeriesLabelItem::labelAngle() const
{
    return 0.0;
}

QSizeF Chart2DViewSeriesLabelItem::textSize() const
{
    if (!m_pointItem)
        return QSizeF();
    return measuredSize(m_label->pointLabel(m_pointItem->point()));
}

QSizeF Chart2DViewSeriesLabelItem::measuredSize(const QString &text) const
{
    const QFont &font = m_label->font();
    const bool antialiasing = m_label->antialiasing();
    // Text is measured again only when the text, font or antialiasing differs from the last call,
    // since layout and each repaint ask for the same size. m_measured covers the first call, when
    // an empty text could match the initial members.
    if (!m_measured || text != m_measuredText || antialiasing != m_measuredAntialiasing
        || font != m_measuredFont) {
        m_measuredSize = ChartTextPainter(text, font, antialiasing).size();
        m_measuredText = text;
        m_measuredFont = font;
        m_measuredAntialiasing = antialiasing;
        m_measured = true;
    }
    return m_measuredSize;
}

void Chart2DViewSeriesLabelItem::updateLayout()
{
    if (!m_pointItem || !m_pointItem->point())
        return;
    // An angle of -1 and the largest double as distance mean "not assigned": angledGeometry() then
    // uses labelAngle() and lineLength(). Both must be reset before layoutAngled() below, or the
    // values of the previous layout would shape the new rectangle.
    m_layout.angle = -1;
    m_layout.distance = std::numeric_limits<double>::max();
    m_layout.fixed = false;
    m_layout.fixedRect = QRect();
    const QPointF anchor = anchorPoint();
    m_layout.anchor = QPoint(anchorCoordinate(anchor.x()), anchorCoordinate(anchor.y()));
    // The record gets the even-sized room, not the drawn box, so that it matches the room
    // angledGeometry() computes.
    m_layout.labelSize = roomFor(boxSize(textSize()));
    m_layout.startAngle = labelAngle();
    m_layout.lineLength = m_label->lineLength();
    ChartSeriesItem *seriesItem = m_pointItem->parentSeriesItem();
    // Other kinds of series leave markerSize as it was.
    if (auto *points = qobject_cast<ChartPointSeries *>(seriesItem ? seriesItem->series() : nullptr))
        m_layout.markerSize = QSize(points->markerSize(), points->markerSize());
    layoutAngled(anchor, labelAngle(), m_label->pointLabel(m_pointItem->point()));
}

// Single source of the angled label's box, text position and connector end, used by layout,
// painting and shownRect() so that they agree. On false the output arguments are left unchanged.
bool Chart2DViewSeriesLabelItem::angledGeometry(const QPointF &anchor, double angle,
                                                const QString &text, QRectF &rect,
                                                QPointF &textTopLeft, QPointF &labelPoint) const
{
    // Angles are in degrees here, unlike the radians of labelRect(). An assigned angle wins over
    // the caller's.
    const double degrees = m_layout.angle != -1 ? m_layout.angle : angle;
    // Worked out as the arrangement works out its angles, to the last bit.
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const ChartSeriesLabelPrivate *ld = ChartSeriesLabelPrivate::get(m_label);
    const int b = ld->border->thickness();
    Chart2DViewItem *viewItem = viewItem2D();
    if (!viewItem || !std::isfinite(anchor.x()) || !std::isfinite(anchor.y()))
        return false;
    const QPoint cut(boundedInt(anchor.x()), boundedInt(anchor.y()));
    // The margin of one pixel keeps labels of points lying on the plot's edge.
    if (!viewItem->plotRect().adjusted(-1, -1, 1, 1).contains(cut))
        return false;
    // The room the arrangement keeps free for the label, as it works it out
    // (ChartLabelArrangement): the end of the connector at a whole pixel,
    // the room leaning from it in the connector's direction by its half
    // size. The box drawn lies within that room, on the side away from the
    // point (centred across a connector straight up, down or sideways, as
    // labelRect() places it there), so that no two drawn labels meet and
    // none covers a bar.
    const QSize box = boxSize(measuredSize(text));
    const QSize room = roomFor(box);
    const int L = m_layout.distance == std::numeric_limits<double>::max() ? m_label->lineLength()
                                                                          : int(std::trunc(m_layout.distance));
    const QPoint at(anchorCoordinate(anchor.x()), anchorCoordinate(anchor.y()));
    const double c = std::cos(a);
    const double s = std::sin(a);
    // In doubles: a line of any length stays finite, where ints would
    // overflow; within the int range the arrangement's int arithmetic and
    // these whole numbers agree.
    const double cx = std::trunc(L * c + at.x());
    // Example: anchor (100, 100), 90 degrees, length 15 and a 40x20 box. The connector ends at
    // (100, 85), leanX is 0 and leanY is -10, so the box starts at (80, 65) and its bottom edge
    // touches the connector's end.
    const double cy = std::trunc(at.y() - L * s);
    const int w2 = room.width() / 2;
    const int h2 = room.height() / 2;
    const double leanX = std::trunc(w2 * c);
    const double leanY = std::trunc(-h2 * s);
    // The sign of the lean picks the edge to align, which matters for odd sizes, where the room is
    // one pixel larger than the box. A box 41 wide has a room of 42 and a half of 21: at 0 degrees
    // its left edge is at cx, at 180 degrees its right edge is.
    const auto side = [](double centre, double lean, int half, int size) {
        if (lean > 0)
            return centre + lean - half;
        if (lean < 0)
            return centre + lean + half - size;
        return centre - size / 2.0;
    };
    labelPoint = QPointF(cx, cy);
    rect = QRectF(side(cx, leanX, w2, box.width()), side(cy, leanY, h2, box.height()), box.width(), box.height());
    textTopLeft = rect.topLeft() + QPointF(b, b);
    return true;
}

QSize Chart2DViewSeriesLabelItem::roomFor(const QSize &box)
{
    // Whole pairs of pixels, so that the room reaches as far on each side
    // of its middle as the box does.
    return QSize(box.width() + (box.width() & 1), box.height() + (box.height() & 1));
}

QSize Chart2DViewSeriesLabelItem::boxSize(const QSizeF &textSize) const
{
    // As labelRect() sizes a label's box: the text and the border round it.
    const int b = ChartSeriesLabelPrivate::get(m_label)->border->thickness();
    // Rounded down to whole pixels: text 40.5 wide with a border of 1 gives 42.
    return QSize(int(std::floor(textSize.width() + 2.0 * b)), int(std::floor(textSize.height() + 2.0 * b)));
}

void Chart2DViewSeriesLabelItem::layoutAngled(const QPointF &anchor, double angle,
                                              const QString &text)
{
    QRectF rect;
    QPointF textTopLeft, labelPoint;
    // Cleared before the geometry is tried, so a label that gets no place keeps a null rectangle,
    // which fixLayout() and shownRect() read as not shown.
    m_labelRect = QRectF();
    m_angled = true;
    if (!angledGeometry(anchor, angle, text, rect, textTopLeft, labelPoint))
        return;
    m_labelRect = rect;
    // Only a label with a rectangle is reported to the view.
    if (Chart2DViewItem *viewItem = viewItem2D())
        viewItem->addLabelOverflow(rect);
}

// Must run after m_labelRect has been set, since the fixed rectangle is taken from it.
// toAlignedRect() rounds outwards, so the whole box is covered even at fractional positions.
void Chart2DViewSeriesLabelItem::fixLayout()
{
    m_layout.fixed = true;
    // A label beyond any screen (a line of millions of pixels) stands
    // nowhere; its box would not fit a QRect.
    const QRectF reach(-AnchorLimit, -AnchorLimit, 2 * AnchorLimit, 2 * AnchorLimit);
    m_layout.fixedRect = m_labelRect.isNull() || !reach.contains(m_labelRect) ? QRect() : m_labelRect.toAlignedRect();
}

QRectF Chart2DViewSeriesLabelItem::shownRect() const
{
    if (m_labelRect.isNull() || !m_layout.placed)
        return QRectF();
    // A centred label does not depend on the record's angle or distance, so its stored rectangle
    // still holds. An angled one is computed afresh, because either may have changed since the
    // layout.
    if (!m_angled)
        return m_labelRect;
    if (!m_pointItem || !m_pointItem->point())
        return QRectF();
    QRectF rect;
    QPointF textTopLeft, labelPoint;
    if (!angledGeometry(anchorPoint(), labelAngle(), m_label->pointLabel(m_pointItem->point()), rect, textTopLeft,
                        labelPoint))
        return QRectF();
    return rect;
}

void Chart2DViewSeriesLabelItem::paintAngled(QPainter *painter, const QPointF &anchor,
                                             double angle, const QString &text)
{
    QRectF rect;
    QPointF textTopLeft, labelPoint;
    if (!angledGeometry(anchor, angle, text, rect, textTopLeft, labelPoint))
        return;
    const ChartSeriesLabelPrivate *ld = ChartSeriesLabelPrivate::get(m_label);
    const QColor background = m_label->backgroundColor();
    // Painted from back to front: the fill must come before the text it would otherwise cover, and
    // the border goes last, over the connector's end.
    ld->fill->fillRect(painter, rect, background, background, 0, 0);
    ChartTextPainter textPainter(text, m_label->font(), m_label->antialiasing());
    textPainter.setPosition(textTopLeft);
    textPainter.draw(painter, textColor());
    if (m_label->showLines())
        drawConnector(painter, QPointF(std::round(anchor.x()), std::round(anchor.y())), labelPoint,
                      lineColor());
    if (ld->border->thickness() != 0)
        ld->border->drawBorder(painter, rect, borderColor(), 0, 0);
}

void Chart2DViewSeriesLabelItem::paint(QPainter *painter)
{
    if (!m_layout.placed || !m_pointItem || !m_pointItem->point())
        return;
    paintAngled(painter, anchorPoint(), labelAngle(), m_label->pointLabel(m_pointItem->point()));
}

bool Chart2DViewSeriesLabelItem::centeredGeometry(const QPointF &anchor, QRectF &rect) const
{
    Chart2DViewItem *viewItem = viewItem2D();
    if (!viewItem || !m_pointItem || !std::isfinite(anchor.x()) || !std::isfinite(anchor.y()))
        return false;
    const QPoint cut(boundedInt(anchor.x()), boundedInt(anchor.y()));
    if (!viewItem->plotRect().adjusted(-1, -1, 1, 1).contains(cut))
        return false;
    const int b = ChartSeriesLabelPrivate::get(m_label)->border->thickness();
    ChartTextPainter text(m_label->pointLabel(m_pointItem->point()), m_label->font(),
                          m_label->antialiasing());
    // Not rounded down as in boxSize(): text 40.5 wide with a border of 1 stays 42.5, and half of
    // that is taken from the anchor to centre the box.
    const QSizeF size(text.size().width() + 2 * b, text.size().height() + 2 * b);
    rect = QRectF(anchor - QPointF(size.width() / 2, size.height() / 2), size);
    return true;
}

void Chart2DViewSeriesLabelItem::layoutCentered(const QPointF &anchor)
{
    QRectF rect;
    m_labelRect = QRectF();
    // Tells shownRect() to return the stored rectangle. Angle and distance go back to "not
    // assigned" so that nothing from an earlier angled layout remains.
    m_angled = false;
    m_layout.angle = -1;
    m_layout.distance = std::numeric_limits<double>::max();
    m_layout.anchor = QPoint();
    if (centeredGeometry(anchor, rect)) {
        m_labelRect = rect;
        m_layout.anchor = rect.center().toPoint();
        // A true result from centeredGeometry() means viewItem2D() was not null, hence no check
        // here.
        viewItem2D()->addLabelOverflow(rect);
    }
    // Called on failure too: the null rectangle then yields an empty fixedRect.
    fixLayout();
}

void Chart2DViewSeriesLabelItem::paintCentered(QPainter *painter, const QPointF &anchor)
{
    QRectF rect;
    // The geometry call also rejects a null m_pointItem, which the text below dereferences.
    if (!m_layout.placed || !centeredGeometry(anchor, rect))
        return;
    const ChartSeriesLabelPrivate *ld = ChartSeriesLabelPrivate::get(m_label);
    const int b = ld->border->thickness();
    const QColor background = m_label->backgroundColor();
    ld->fill->fillRect(painter, rect, background, background, 0, 0);
    ChartTextPainter text(m_label->pointLabel(m_pointItem->point()), m_label->font(),
                          m_label->antialiasing());
    text.setPosition(rect.topLeft() + QPointF(b, b));
    text.draw(painter, textColor());
    if (b != 0)
        ld->border->drawBorder(painter, rect, borderColor(), 0, 0);
}
