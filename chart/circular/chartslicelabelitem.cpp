/*
 * Places and paints the label of one pie slice, with separate geometry for flat and 3D pies.
 * Layout runs first and leaves its result in members: the flat path stores an anchor and an angle,
 * the 3D path a finished text box and the points of a connector line. Painting and the flat
 * bounding box read those members, so they depend on an earlier layout. The wording comes from one
 * shared method, and an empty text means that no label is drawn.
 */
#include "chartborder.h"
#include "chartfilldrawhelper_p.h"
#include "chartpainter_p.h"
#include "chartpieseries_p.h"
#include "charttextpainter_p.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

using namespace ChartMath;

ChartSliceLabelItem::ChartSliceLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                                         GraphicsItem *parent)
    : ChartSeriesLabelItem(label, pointItem, parent)
{
}

// The base class holds the label under a general type. The cast yields null for any other kind of
// label, so callers test the result.
ChartPieSeriesLabel *ChartSliceLabelItem::pieLabel() const
{
    return qobject_cast<ChartPieSeriesLabel *>(m_label);
}

ChartPieSeriesSliceItem *ChartSliceLabelItem::sliceItem() const
{
    return qobject_cast<ChartPieSeriesSliceItem *>(m_pointItem);
}

// Takes radians and returns whole degrees for a painter rotation that runs the text along the
// radius. An angle of -60.5 degrees truncates to -60, t becomes 150 and the result is 60. For t
// above 180 the text gets an extra half turn, which keeps it from standing upside down.
double ChartSliceLabelItem::radialRotation(double angle)
{
    const double t = normalizeDegrees(90.0 - std::trunc(radiansToDegrees(angle)));
    return t <= 180.0 ? t - 90.0 : t + 90.0;
}

namespace {

// A missing slice, series or private part counts as flat, so callers need no null checks of their
// own.
bool is3DSlice(ChartPieSeriesSliceItem *slice)
{
    ChartPieSeriesItem *series = slice ? slice->pieSeriesItem() : nullptr;
    const ChartPieSeriesPrivate *d = series ? series->pieData() : nullptr;
    return d && d->is3D();
}

// A hidden border counts as zero width, so the boxes built from this value reserve no space for
// it.
int borderWidth(const ChartSeriesLabel *label)
{
    const ChartBorder *border = ChartSeriesLabelPrivate::get(label)->border;
    return border && border->isVisible() ? border->thickness() : 0;
}

} // namespace

QString ChartSliceLabelItem::shownText() const
{
    ChartPieSeriesLabel *label = pieLabel();
    if (!label || !m_pointItem || !m_pointItem->point())
        return QString();
    ChartPieSeriesSliceItem *slice = sliceItem();
    ChartPieSeriesItem *series = slice ? slice->pieSeriesItem() : nullptr;
    // An empty value draws no slice, nor do slices that all have no share:
    // there is nothing for a label to name.
    if (std::isnan(m_pointItem->point()->valueY()) || (series && series->showsNothing()))
        return QString();
    const QString text = label->pointLabel(m_pointItem->point(), -1);
    // A negative room means no limit, which is also the choice when the slice has no series item.
    // Only outside labels are ever shortened.
    const double room = series ? series->labelRoom() : -1.0;
    if (room < 0.0 || label->position() != ChartPieSeriesLabel::PieLabelOutside)
        return text;
    return QFontMetricsF(label->font()).elidedText(text, Qt::ElideRight, room);
}

// Uses the same test as paint(), so the members filled here are the ones the matching paint method
// reads.
void ChartSliceLabelItem::updateLayout()
{
    if (is3DSlice(sliceItem()))
        layout3D();
    else
        layoutFlat();
}

void ChartSliceLabelItem::layoutFlat()
{
    ChartPieSeriesSliceItem *slice = sliceItem();
    ChartPieSeriesLabel *label = pieLabel();
    const ChartPieSegment *s = slice ? slice->segment() : nullptr;
    if (!s || !label)
        return;
    // The slice's offset moves the centre, so the anchor and everything derived from it follow a
    // slice that is pulled out.
    const QPointF c = s->ellipse.center() + slice->offset();
    const double m = s->midAngle();
    // The sign flips here: later code steps by +cos in x and -sin in y, so a positive m_angle
    // points up on the screen.
    m_angle = -m;
    const double rx = s->ellipse.radiusX();
    const double ry = s->ellipse.radiusY();
    // Gives the point at the slice's middle angle on the ellipse scaled by f: 1.0 is the outer
    // rim, the hole's fraction is the inner one.
    auto rim = [&](double f) { return ChartEllipse(c, rx * f, ry * f).pointAt(-m); };
    const ChartPieSeriesLabel::PieLabelPosition position = label->position();
    // Radial labels count as inside too; they share the anchor and differ only in rotation.
    const bool inside = position != ChartPieSeriesLabel::PieLabelOutside;
    if (inside && s->holePercent > 0) {
        // The label sits midway across the ring: with a radius of 100 and a hole of 60 percent,
        // the anchor is 80 from the centre.
        const double f = s->holePercent / 100.0;
        if (!(rx * f > 0.0) || !(ry * f > 0.0))
            m_anchor = QPointF();
        else
            m_anchor = (rim(1.0) + rim(f)) / 2.0;
    } else if (inside) {
        // A slice that fills the whole pie has no meaningful direction, so its label goes to the
        // centre, and angle 0 keeps a radial label horizontal.
        if (slice->fraction() == 1.0) {
            m_anchor = c;
            m_angle = 0.0;
        } else {
            m_anchor = (c + rim(1.0)) / 2.0;
        }
    } else {
        // Only the rim point is stored; flatBox() and paintFlat() add the line length themselves.
        m_anchor = rim(1.0);
    }
}

void ChartSliceLabelItem::layout3D()
{
    auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(sliceItem());
    ChartPieSeriesLabel *label = pieLabel();
    if (!slice || !label || !m_pointItem->point())
        return;
    const QString text = shownText();
    if (text.isEmpty())
        return;
    // The null rectangle tells paint3D() that there is nothing to draw.
    if (!slice->hasKeyPoints()) {
        m_labelRect = QRectF();
        return;
    }
    const QPointF a = slice->outerMidPoint();
    const QPointF angles = slice->keyPoint(ChartPie3DSeriesSliceItem::Angles);
    // These angles run clockwise from the top: sin moves x and -cos moves y, so a middle angle of
    // 0 points straight up.
    const double mid = (angles.x() + angles.y()) / 2.0;
    const double q = normalizeDegrees(radiansToDegrees(mid));
    const ChartTextPainter tp(text, label->font(), label->antialiasing());
    const double w = tp.size().width();
    const double h = tp.size().height();
    switch (label->position()) {
    case ChartPieSeriesLabel::PieLabelInside: {
        const QPointF p(a.x() - 20.0 * std::sin(mid), a.y() + 18.0 * std::cos(mid));
        m_labelRect = QRectF(p.x() - w / 2.0, p.y() - h / 2.0, w, h);
        break;
    }
    case ChartPieSeriesLabel::PieLabelOutside: {
        const QPointF e(a.x() + 20.0 * std::sin(mid), a.y() - 18.0 * std::cos(mid));
        const double depth = slice->keyPoint(ChartPie3DSeriesSliceItem::Depth).x();
        // The corner of the box nearest the pie is put at e, so the text grows away from the
        // slice. In the lower half the box also moves down by the pie's depth. An angle of exactly
        // 0 falls to the last case, up and to the left.
        if (q > 0.0 && q <= 90.0)
            m_labelRect = QRectF(e.x(), e.y() - h, w, h);
        else if (q > 90.0 && q <= 180.0)
            m_labelRect = QRectF(e.x(), e.y() + depth, w, h);
        else if (q > 180.0 && q <= 270.0)
            m_labelRect = QRectF(e.x() - w, e.y() + depth, w, h);
        else
            m_labelRect = QRectF(e.x() - w, e.y() - h, w, h);
        const QRectF &r = m_labelRect;
        const QPointF bl = r.bottomLeft(), br = r.bottomRight();
        if (a == QPointF() || r.contains(a))
            break;
        auto onBottom = [&](const QPointF &corner) {
            // Where the line through the anchor and a top corner meets the bottom edge.
            const double dy = corner.y() - a.y();
            // A level line never meets the bottom edge, and dividing by dy would fail, so the
            // corner is dropped straight down.
            if (dy == 0.0)
                return QPointF(corner.x(), r.bottom());
            // With the anchor at (20, 0), a top left corner at (10, 10) and the bottom at 20, t is
            // 2 and the result is (0, 20). The connector thus grazes the corner instead of
            // crossing the text.
            const double t = (r.bottom() - a.y()) / dy;
            return QPointF(a.x() + t * (corner.x() - a.x()), r.bottom());
        };
        m_connectorAnchor = a;
        // The connector reaches the near bottom corner and then underlines the box to the far one.
        // An anchor at (100, 50) beside a box spanning x 120 to 160 with its bottom at 50 gives a
        // start of (120, 50) and an end of (160, 50).
        if (a.x() <= r.left()) {
            m_connectorStart = bl;
            m_connectorEnd = br;
        } else if (a.x() >= r.right()) {
            m_connectorStart = br;
            m_connectorEnd = bl;
        } else if (a.y() > r.bottom()) {
            // From below, the closer bottom corner wins, and a tie goes to the left.
            const bool nearLeft = a.x() - r.left() <= r.right() - a.x();
            m_connectorStart = nearLeft ? bl : br;
            m_connectorEnd = nearLeft ? br : bl;
        } else if (a.x() == r.left()) {
            m_connectorStart = bl;
            m_connectorEnd = br;
        } else if (std::fabs(a.x() - r.left()) <= std::fabs(r.right() - a.x())) {
            m_connectorStart = onBottom(r.topLeft());
            m_connectorEnd = br;
        } else {
            m_connectorStart = onBottom(r.topRight());
            m_connectorEnd = bl;
        }
        break;
    }
    case ChartPieSeriesLabel::PieLabelRadial:
        break;
    }
}

// Repeats the geometry of paintFlat() without drawing, so a change to sizes, rotation or line
// length must be made in both. Returns an empty rectangle where paintFlat() would draw nothing.
QRectF ChartSliceLabelItem::flatBox() const
{
    ChartPieSeriesSliceItem *slice = sliceItem();
    ChartPieSeriesLabel *label = pieLabel();
    const ChartPieSegment *s = slice ? slice->segment() : nullptr;
    if (!s || !label || !m_pointItem->point())
        return QRectF();
    if (2.0 * s->ellipse.radiusX() < 1.0 || 2.0 * s->ellipse.radiusY() < 1.0)
        return QRectF();
    const QString text = shownText();
    if (text.isEmpty())
        return QRectF();
    const ChartTextPainter tp(text, label->font(), label->antialiasing());
    const int b = borderWidth(label);
    // The border takes room on both sides: a 40 by 12 text with a border of 2 needs 44 by 16.
    const QSizeF size(tp.size().width() + 2 * b, tp.size().height() + 2 * b);
    switch (label->position()) {
    case ChartPieSeriesLabel::PieLabelInside:
        return QRectF(m_anchor - QPointF(size.width() / 2.0, size.height() / 2.0), size);
    case ChartPieSeriesLabel::PieLabelRadial: {
        QTransform t;
        t.translate(m_anchor.x(), m_anchor.y());
        t.rotate(radialRotation(m_angle));
        // mapRect() returns the upright rectangle around the turned box, so a 40 by 12 box turned
        // by 90 degrees reports 12 by 40.
        return t.mapRect(QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), size));
    }
    case ChartPieSeriesLabel::PieLabelOutside: {
        const int l = label->lineLength();
        const QPointF e = m_anchor + QPointF(l * std::cos(m_angle), -double(l) * std::sin(m_angle));
        QPointF textTopLeft;
        return ::labelRect(e, m_angle, tp.size(), b, textTopLeft);
    }
    }
    return QRectF();
}

void ChartSliceLabelItem::paint(QPainter *painter)
{
    if (!m_pointItem || !m_pointItem->point() || !pieLabel())
        return;
    if (is3DSlice(sliceItem()))
        paint3D(painter);
    else
        paintFlat(painter);
}

void ChartSliceLabelItem::paintFlat(QPainter *painter)
{
    ChartPieSeriesSliceItem *slice = sliceItem();
    ChartPieSeriesLabel *label = pieLabel();
    const ChartPieSegment *s = slice ? slice->segment() : nullptr;
    // A pie less than one unit across in either direction gets no label; flatBox() applies the
    // same limit.
    if (!s || 2.0 * s->ellipse.radiusX() < 1.0 || 2.0 * s->ellipse.radiusY() < 1.0)
        return;
    const QString text = shownText();
    // No room left for even a shortened name: the legend names the slice.
    if (text.isEmpty())
        return;
    const ChartSeriesLabelPrivate *ld = ChartSeriesLabelPrivate::get(label);
    const int b = borderWidth(label);
    const QColor background = label->backgroundColor();
    ChartTextPainter tp(text, label->font(), label->antialiasing());
    const QSizeF size(tp.size().width() + 2 * b, tp.size().height() + 2 * b);
    ChartPainter *cp = ChartPainter::painter();
    switch (label->position()) {
    case ChartPieSeriesLabel::PieLabelInside: {
        const QRectF r(m_anchor - QPointF(size.width() / 2.0, size.height() / 2.0), size);
        // The fill goes first because it would cover the text; the border comes last, on top of
        // both.
        ld->fill->fillRect(painter, r, background, background);
        tp.setPosition(r.topLeft() + QPointF(b, b));
        tp.draw(painter, textColor());
        if (b > 0)
            ld->border->drawBorder(painter, r, borderColor(), 0, 0);
        break;
    }
    case ChartPieSeriesLabel::PieLabelRadial: {
        const QRectF r(QPointF(-size.width() / 2.0, -size.height() / 2.0), size);
        cp->beginAntialiasing(painter);
        // Moving the origin to the anchor before rotating makes the box, which is centred on the
        // origin, turn about its own middle. The pops undo the two steps in reverse order.
        cp->pushTranslate(painter, m_anchor.x(), m_anchor.y());
        cp->pushRotate(painter, radialRotation(m_angle));
        ld->fill->fillRect(painter, r, background, background);
        tp.setPosition(r.topLeft() + QPointF(b, b));
        tp.draw(painter, textColor());
        if (b > 0)
            ld->border->drawBorder(painter, r, borderColor(), 0, 0);
        cp->popRotate(painter);
        cp->popTranslate(painter);
        cp->endAntialiasing(painter);
        break;
    }
    case ChartPieSeriesLabel::PieLabelOutside: {
        const int l = label->lineLength();
        const QPointF e = m_anchor + QPointF(l * std::cos(m_angle), -double(l) * std::sin(m_angle));
        QPointF textTopLeft;
        const QRectF box = ::labelRect(e, m_angle, tp.size(), b, textTopLeft);
        ld->fill->fillRect(painter, box, background, background);
        tp.setPosition(textTopLeft);
        tp.draw(painter, textColor());
        if (label->showLines())
            drawConnector(painter, m_anchor, e, lineColor());
        if (b > 0)
            ld->border->drawBorder(painter, box, borderColor(), 0, 0);
        break;
    }
    }
}

void ChartSliceLabelItem::paint3D(QPainter *painter)
{
    ChartPieSeriesLabel *label = pieLabel();
    auto *slice = qobject_cast<ChartPie3DSeriesSliceItem *>(sliceItem());
    // Without key points, or with the null rectangle layout3D() leaves in that case, there is no
    // valid place for the label.
    if (!slice || !slice->hasKeyPoints() || m_labelRect.isNull())
        return;
    const QString text = shownText();
    if (text.isEmpty())
        return;
    ChartTextPainter tp(text, label->font(), label->antialiasing());
    ChartPainter *cp = ChartPainter::painter();
    switch (label->position()) {
    case ChartPieSeriesLabel::PieLabelInside: {
        tp.setPosition(m_labelRect.topLeft());
        tp.draw(painter, textColor());
        // Unlike the flat path, the 3D box is the bare text size, so the border is drawn around
        // the text without extra room.
        const int b = borderWidth(label);
        if (b > 0)
            ChartSeriesLabelPrivate::get(label)->border->drawBorder(painter, m_labelRect,
                                                                     borderColor(), 0, 0);
        break;
    }
    case ChartPieSeriesLabel::PieLabelOutside:
        // A null point stands for no connector. Otherwise one line runs from the box to the slice
        // and a second underlines the text.
        if (label->showLines() && m_connectorAnchor != QPointF()) {
            drawConnector(painter, m_connectorStart, m_connectorAnchor, lineColor());
            cp->drawLine(painter, m_connectorStart, m_connectorEnd, lineColor(), 1.0);
        }
        // The small shift right and up lifts the text off the underline, which lies on the bottom
        // edge of the box.
        tp.setPosition(m_labelRect.topLeft() + QPointF(2, -2));
        tp.draw(painter, textColor());
        break;
    case ChartPieSeriesLabel::PieLabelRadial:
        break;
    }
}
