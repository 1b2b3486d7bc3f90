/*
 * Implements the primitive shapes, which hold their own geometry and convert between it and the
 * rectangle a layout works with. updateGeometry takes a rectangle in and calcRects gives one back,
 * so the two have to agree for each shape. Geometry setters return early on an equal value and
 * otherwise put the assignment between notifyChanging and notifyChanged; the copies made by assign
 * here do without that pair. Setting path parts, text or a text frame goes further: unless the
 * object is locked, it activates the parent's layout before the change and requests a layout
 * geometry after it.
 */
#include "styleprimitives.h"

#include "styleobjecttree.h"
#include "stylepaintinfo.h"

#include <QtGui/QFontMetricsF>

#include <cmath>

namespace dc {

// ---- StyleRect ----

StyleRect::StyleRect(StyleObjectTree *tree)
    : StyleShapeRoundedObject(tree, Rect)
{
}

void StyleRect::setRect(const QRectF &rect)
{
    if (fuzzyEqual(m_rect, rect))
        return;
    notifyChanging(ChangedProperty::ContentSize);
    m_rect = rect;
    notifyChanged(ChangedProperty::ContentSize);
}

void StyleRect::setProportional(bool proportional)
{
    assignProperty(m_proportional, proportional, ChangedProperty::Proportional);
}

void StyleRect::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    setRect(rect);
}

// The return value is the shape without its stroke; bounding, which may be null, also takes in the
// stroke.
QRectF StyleRect::calcRects(QRectF *bounding)
{
    if (bounding) {
        *bounding = m_rect;
        stroke().outsetRect(*bounding);
    }
    return m_rect;
}

void StyleRect::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeRoundedObject::assign(other, flags);
    if (!other || other->type() != Rect)
        return;
    const auto *o = static_cast<const StyleRect *>(other);
    if (flags & ChangedProperty::ContentSize)
        m_rect = o->m_rect;
    if (flags & ChangedProperty::Proportional)
        m_proportional = o->m_proportional;
}

bool StyleRect::isEqual(const StyleObject *other) const
{
    if (!StyleShapeRoundedObject::isEqual(other))
        return false;
    // The cast is only valid if the base comparison has rejected null and objects of another type,
    // so keep that call in front. The same holds for the other shapes.
    const auto *o = static_cast<const StyleRect *>(other);
    return fuzzyEqual(m_rect, o->m_rect) && m_proportional == o->m_proportional;
}

// ---- StyleLine ----

StyleLine::StyleLine(StyleObjectTree *tree)
    : StyleShapeObject(tree, Line)
{
}

void StyleLine::setP1(const QPointF &p)
{
    if (fuzzyEqual(m_p1, p))
        return;
    // The end points have no ChangedProperty bit here, so the change is announced with zero, and
    // assign copies them whatever flags it gets.
    notifyChanging(0);
    m_p1 = p;
    notifyChanged(0);
}

void StyleLine::setP2(const QPointF &p)
{
    if (fuzzyEqual(m_p2, p))
        return;
    notifyChanging(0);
    m_p2 = p;
    notifyChanged(0);
}

void StyleLine::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    // Undoes the minimum that calcRects puts on a flat line. A horizontal line from (0,0) to
    // (100,0) reports a height of MinimumShapeSize; when that rectangle comes back, h becomes 0
    // and the line stays horizontal instead of tilting a little.
    const double w = rect.width() <= MinimumShapeSize ? 0 : rect.width();
    const double h = rect.height() <= MinimumShapeSize ? 0 : rect.height();
    const QPointF p1 = rect.topLeft();
    const QPointF p2 = rect.topLeft() + QPointF(w, h);
    if (fuzzyEqual(p1, m_p1) && fuzzyEqual(p2, m_p2))
        return;
    notifyChanging(0);
    m_p1 = p1;
    m_p2 = p2;
    notifyChanged(0);
}

QRectF StyleLine::calcRects(QRectF *bounding)
{
    // Sorting the coordinates makes the size non-negative whichever way the line runs. From (10,5)
    // to (4,5) the corners are (4,5) and (10,5), so the width is 6, and the height of 0 is then
    // raised to MinimumShapeSize.
    const QPointF tl(qMin(m_p1.x(), m_p2.x()), qMin(m_p1.y(), m_p2.y()));
    const QPointF br(qMax(m_p1.x(), m_p2.x()), qMax(m_p1.y(), m_p2.y()));
    QRectF content(tl, br);
    content.setWidth(qMax(content.width(), MinimumShapeSize));
    content.setHeight(qMax(content.height(), MinimumShapeSize));
    if (bounding) {
        *bounding = content;
        stroke().outsetRect(*bounding);
    }
    return content;
}

void StyleLine::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeObject::assign(other, flags);
    if (!other || other->type() != Line)
        return;
    const auto *o = static_cast<const StyleLine *>(other);
    m_p1 = o->m_p1;
    m_p2 = o->m_p2;
}

bool StyleLine::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const auto *o = static_cast<const StyleLine *>(other);
    return fuzzyEqual(m_p1, o->m_p1) && fuzzyEqual(m_p2, o->m_p2);
}

// ---- StyleEllipse ----

StyleEllipse::StyleEllipse(StyleObjectTree *tree)
    : StyleShapeObject(tree, Ellipse)
{
}

void StyleEllipse::setProportional(bool proportional)
{
    assignProperty(m_proportional, proportional, ChangedProperty::Proportional);
}

QRectF StyleEllipse::ellipseRect() const
{
    return QRectF(m_center.x() - m_radii.x(), m_center.y() - m_radii.y(), 2 * m_radii.x(), 2 * m_radii.y());
}

// Inverse of ellipseRect. A rectangle at (10,20) with size 100 x 60 gives center (60,50) and radii
// (50,30), from which ellipseRect gets 60 - 50 = 10, 50 - 30 = 20 and twice the radii, the same
// rectangle again.
void StyleEllipse::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    const QPointF center = rect.center();
    const QPointF radii(rect.width() / 2, rect.height() / 2);
    if (fuzzyEqual(center, m_center) && fuzzyEqual(radii, m_radii))
        return;
    notifyChanging(0);
    m_center = center;
    m_radii = radii;
    notifyChanged(0);
}

QRectF StyleEllipse::calcRects(QRectF *bounding)
{
    const QRectF content = ellipseRect();
    if (bounding) {
        *bounding = content;
        stroke().outsetRect(*bounding);
    }
    return content;
}

void StyleEllipse::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeObject::assign(other, flags);
    if (!other || other->type() != Ellipse)
        return;
    const auto *o = static_cast<const StyleEllipse *>(other);
    if (flags & ChangedProperty::Proportional)
        m_proportional = o->m_proportional;
    m_center = o->m_center;
    m_radii = o->m_radii;
}

bool StyleEllipse::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const auto *o = static_cast<const StyleEllipse *>(other);
    return m_proportional == o->m_proportional && fuzzyEqual(m_center, o->m_center)
        && fuzzyEqual(m_radii, o->m_radii);
}

// ---- StylePolygon ----

StylePolygon::StylePolygon(StyleObjectTree *tree)
    : StyleShapeObject(tree, Polygon)
{
}

void StylePolygon::setSize(const QSizeF &size)
{
    if (fuzzyEqual(m_size, size))
        return;
    notifyChanging(0);
    m_size = size;
    notifyChanged(0);
}

void StylePolygon::setVerticeCount(int count)
{
    // The outline is built vertex by vertex: a document must not be able to
    // ask for billions of them.
    count = qBound(0, count, MaximumPolygonVertices);
    // Compared after the clamp: with 0 vertices stored, a request for -3 becomes 0 and ends here
    // without a notification.
    if (m_verticeCount == count)
        return;
    notifyChanging(0);
    m_verticeCount = count;
    notifyChanged(0);
}

void StylePolygon::setCornerRadius(double radius)
{
    assignProperty(m_cornerRadius, radius, 0);
}

void StylePolygon::setInnerRatio(double ratio)
{
    assignProperty(m_innerRatio, ratio, 0);
}

void StylePolygon::setAngle(double angle)
{
    assignProperty(m_angle, angle, 0);
}

void StylePolygon::setProportional(bool proportional)
{
    assignProperty(m_proportional, proportional, ChangedProperty::Proportional);
}

void StylePolygon::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    // Only the size is kept, so a rectangle that just moves the polygon, say from (0,0) to (20,10)
    // with the size unchanged, changes nothing here.
    if (fuzzyEqual(rect, contentRect()) || fuzzyEqual(rect.size(), m_size))
        return;
    notifyChanging(0);
    m_size = rect.size();
    notifyChanged(0);
}

QRectF StylePolygon::calcRects(QRectF *bounding)
{
    const QRectF content(QPointF(0, 0), m_size);
    if (bounding)
        *bounding = content;
    return content;
}

void StylePolygon::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeObject::assign(other, flags);
    if (!other || other->type() != Polygon)
        return;
    const auto *o = static_cast<const StylePolygon *>(other);
    m_size = o->m_size;
    m_verticeCount = o->m_verticeCount;
    m_cornerRadius = o->m_cornerRadius;
    m_innerRatio = o->m_innerRatio;
    m_angle = o->m_angle;
}

bool StylePolygon::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const auto *o = static_cast<const StylePolygon *>(other);
    return fuzzyEqual(m_size, o->m_size) && m_verticeCount == o->m_verticeCount
        && m_cornerRadius == o->m_cornerRadius && m_innerRatio == o->m_innerRatio && m_angle == o->m_angle;
}

// ---- StylePath ----

StylePath::StylePath(StyleObjectTree *tree)
    : StyleShapeObject(tree, Path)
{
}

// Order matters: the lists are compared index by index, so the same outline started at another
// point counts as different. Coordinates are compared with a tolerance.
bool partsEqual(const StylePathParts &a, const StylePathParts &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).type != b.at(i).type || !fuzzyEqual(a.at(i).x, b.at(i).x) || !fuzzyEqual(a.at(i).y, b.at(i).y))
            return false;
    }
    return true;
}

namespace {

// Gets the factors from one rectangle to the other. The target is kept at MinimumShapeSize or
// more, so a path is not squashed to nothing and can be scaled up again. A source without extent
// gets the factor 1 instead of a division by zero: from 100 x 0 to 200 x 50 gives 2 and 1. False
// means that a factor is not finite, and both callers then return their input unchanged.
bool scaleFactors(const QRectF &from, const QRectF &to, double *sx, double *sy)
{
    const double tw = qMax(to.width(), MinimumShapeSize);
    const double th = qMax(to.height(), MinimumShapeSize);
    *sx = std::fabs(from.width()) <= 1e-12 ? 1.0 : tw / from.width();
    *sy = std::fabs(from.height()) <= 1e-12 ? 1.0 : th / from.height();
    return std::isfinite(*sx) && std::isfinite(*sy);
}

} // namespace

StylePathParts scaleParts(const StylePathParts &parts, const QRectF &from, const QRectF &to)
{
    double sx = 1, sy = 1;
    if (!scaleFactors(from, to, &sx, &sy))
        return parts;
    StylePathParts result = parts;
    for (StylePathPart &part : result) {
        // Relies on the order of the enum: kinds after CurveData keep their x and y.
        if (part.type > StylePathPart::CurveData)
            continue;
        // With from at x 10 and width 100, and to at x 0 and width 200, the factor is 2 and a
        // point at 60, the middle of from, lands on (60 - 10) * 2 + 0 = 100, the middle of to.
        part.x = (part.x - from.x()) * sx + to.x();
        part.y = (part.y - from.y()) * sy + to.y();
    }
    return result;
}

QPainterPath scalePath(const QPainterPath &path, const QRectF &from, const QRectF &to)
{
    double sx = 1, sy = 1;
    if (!scaleFactors(from, to, &sx, &sy))
        return path;
    QTransform t = QTransform::fromScale(sx, sy);
    // QTransform applies this translation before the scale, hence the division by the factor. With
    // from at x 10, to at x 0 and a factor of 2 the shift is (10 * (1 - 2) - (10 - 0)) / 2 = -10,
    // and 60 maps to (60 - 10) * 2 = 100, the same as in scaleParts.
    t.translate((from.left() * (1 - sx) - (from.x() - to.x())) / sx,
                (from.top() * (1 - sy) - (from.y() - to.y())) / sy);
    return t.map(path);
}

void StylePath::setParts(const StylePathParts &parts)
{
    if (partsEqual(m_parts, parts))
        return;
    // The parent's layout is activated while the old parts are still in place; a locked object or
    // one without a tree skips this.
    if (updateLock() == 0 && tree()) {
        if (IStyleObjectLayout *layout = tree()->parentLayout(this))
            layout->activate(true);
    }
    notifyChanging(ChangedProperty::PathParts);
    m_parts = parts;
    notifyChanged(ChangedProperty::PathParts);
    if (updateLock() == 0)
        requestLayoutGeometry(contentRect(), 0);
}

QPainterPath StylePath::toPainterPath() const
{
    QPainterPath path;
    const qsizetype n = m_parts.size();
    for (qsizetype i = 0; i < n; ++i) {
        const StylePathPart &part = m_parts.at(i);
        switch (part.type) {
        case StylePathPart::Move:
            path.moveTo(part.x, part.y);
            break;
        case StylePathPart::Line:
            path.lineTo(part.x, part.y);
            break;
        case StylePathPart::Curve:
            // A curve takes three entries: this one holds the end point and the next two the
            // control points. The entries (30,0), (10,5), (20,5) become a cubic with control
            // points (10,5) and (20,5) that ends at (30,0). If the list ends too early, the path
            // built so far is returned.
            if (i + 2 >= n)
                return path;
            path.cubicTo(QPointF(m_parts.at(i + 1).x, m_parts.at(i + 1).y),
                         QPointF(m_parts.at(i + 2).x, m_parts.at(i + 2).y), QPointF(part.x, part.y));
            i += 2;
            break;
        case StylePathPart::Close:
            path.closeSubpath();
            break;
        default:
            break;
        }
    }
    return path;
}

void StylePath::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    // The extent is read before m_parts changes, since scaleParts needs the rectangle the present
    // coordinates belong to.
    const QRectF old = contentRect();
    if (fuzzyEqual(rect, old))
        return;
    notifyChanging(ChangedProperty::PathParts);
    m_parts = scaleParts(m_parts, old, rect);
    notifyChanged(ChangedProperty::PathParts);
}

QRectF StylePath::calcRects(QRectF *bounding)
{
    // The extent of the parts as drawn, so that layouts and updateGeometry
    // agree on the rectangle the parts are scaled from.
    const QRectF content = toPainterPath().boundingRect();
    if (bounding) {
        *bounding = content;
        stroke().outsetRect(*bounding);
    }
    return content;
}

void StylePath::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeObject::assign(other, flags);
    if (other && other->type() == Path && (flags & ChangedProperty::PathParts))
        m_parts = static_cast<const StylePath *>(other)->m_parts;
}

bool StylePath::isEqual(const StyleObject *other) const
{
    return StyleShapeObject::isEqual(other) && partsEqual(m_parts, static_cast<const StylePath *>(other)->m_parts);
}

// ---- StyleText ----

StyleText::StyleText(StyleObjectTree *tree)
    : StyleShapeObject(tree, Text)
{
}

// A text without paint info needs nothing: dynamic_cast of null gives null, and a new
// StyleTextPaintInfo starts with needsLayout set.
void StyleText::resetTextLayout()
{
    if (auto *info = dynamic_cast<StyleTextPaintInfo *>(paintInfo()))
        info->resetLayout();
}

void StyleText::setBlocks(const StyleTextBlocks &blocks)
{
    m_blocks = blocks;
    resetTextLayout();
}

void StyleText::ensureDefaultBlock()
{
    if (!m_blocks.isEmpty())
        return;
    // One block over the whole text: for "Hello" pos is 0 and len 5, and for an empty text len is
    // 0. The list is not empty afterwards, so a second call returns at once.
    StyleTextBlock block;
    block.pos = 0;
    block.len = int(m_text.size());
    m_blocks.append(block);
    resetTextLayout();
}

void StyleText::setText(const QString &text)
{
    if (m_text == text)
        return;
    if (updateLock() == 0 && tree()) {
        if (IStyleObjectLayout *layout = tree()->parentLayout(this))
            layout->activate(true);
    }
    notifyChanging(0);
    m_text = text;
    // Blocks address the old text by pos and len, so they cannot outlive it.
    m_blocks.clear();
    resetTextLayout();
    notifyChanged(0);
    // Measured only when the layout can take it: a locked text (one being
    // read) would lay its text out for nothing.
    if (updateLock() == 0)
        requestLayoutGeometry(contentRect(), 0);
}

void StyleText::setFont(const StyleFont &font)
{
    if (m_font == font)
        return;
    notifyChanging(0);
    m_font = font;
    resetTextLayout();
    notifyChanged(0);
    updateThemeRegistration();
}

void StyleText::setTextFrame(const StyleTextFrame &frame)
{
    if (m_textFrame.type == frame.type && m_textFrame.width == frame.width && m_textFrame.height == frame.height)
        return;
    if (updateLock() == 0 && tree()) {
        if (IStyleObjectLayout *layout = tree()->parentLayout(this))
            layout->activate(true);
    }
    // The current size fills in what an area frame leaves open; measuring
    // the text for nothing would cost every read text its layout.
    const bool open = frame.type == StyleTextFrame::Area && (frame.width < 0 || frame.height < 0);
    // Read before m_textFrame is overwritten. An area frame with width -1 and height 40, set on a
    // text that is now 120 x 30, ends up as 120 x 40.
    const QRectF current = open ? contentRect() : QRectF();
    notifyChanging(ChangedProperty::TextFrame);
    m_textFrame = frame;
    if (frame.type == StyleTextFrame::Area) {
        if (m_textFrame.width < 0)
            m_textFrame.width = current.width();
        if (m_textFrame.height < 0)
            m_textFrame.height = current.height();
    } else if (frame.type == StyleTextFrame::AutoHeight) {
        // -1 marks the side that follows from the text, whatever value the caller passed.
        m_textFrame.height = -1;
    } else if (frame.type == StyleTextFrame::AutoWidth) {
        m_textFrame.width = -1;
    }
    notifyChanged(ChangedProperty::TextFrame);
    if (updateLock() == 0)
        requestLayoutGeometry(contentRect(), 0);
}

void StyleText::setTextAttributes(const StyleTextAttributes &a)
{
    if (m_textAttributes.lineHeight == a.lineHeight && m_textAttributes.afterSpacing == a.afterSpacing
        && m_textAttributes.alignment == a.alignment)
        return;
    notifyChanging(0);
    m_textAttributes = a;
    notifyChanged(0);
}

void StyleText::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    // The free side is set to -1 and the other is taken from rect: 200 x 50 gives width 200 and
    // height -1 for AutoHeight, width -1 and height 50 for AutoWidth. setTextFrame then drops an
    // unchanged frame, so a repeated layout pass announces no new text frame.
    StyleTextFrame frame = m_textFrame;
    if (frame.type == StyleTextFrame::AutoWidth) {
        frame.width = -1;
        frame.height = rect.height();
    } else if (frame.type == StyleTextFrame::AutoHeight) {
        frame.width = rect.width();
        frame.height = -1;
    } else {
        frame.width = rect.width();
        frame.height = rect.height();
    }
    setTextFrame(frame);
}

QRectF StyleText::calcRects(QRectF *bounding)
{
    const QRectF content(0, 0, m_textFrame.width, m_textFrame.height);
    if (bounding) {
        *bounding = content;
        stroke().outsetRect(*bounding);
    }
    return content;
}

// Measures the text to fill in the side the frame leaves open. AutoHeight wraps at the given width
// and replaces the height: a width of 100 with text 60 high when wrapped gives 100 x 60. Otherwise
// a single line is measured for the width and the given height is kept. An area frame has no open
// side and returns the size as it came.
QSizeF StyleText::adjustedSize(const QSizeF &size)
{
    if (m_textFrame.type == StyleTextFrame::Area)
        return size;
    const QFontMetricsF metrics(m_font.toFont());
    int textFlags = int(m_textAttributes.alignment) | Qt::TextDontClip;
    textFlags |= m_textFrame.type == StyleTextFrame::AutoHeight ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRectF r = metrics.boundingRect(QRectF(QPointF(0, 0), size), textFlags, m_text);
    if (m_textFrame.type == StyleTextFrame::AutoHeight)
        return QSizeF(size.width(), r.height());
    return QSizeF(r.width(), size.height());
}

bool StyleText::hasColorLinks() const
{
    return StyleShapeObject::hasColorLinks() || !m_font.links().isEmpty();
}

QList<QUuid> StyleText::colorLinks() const
{
    return StyleShapeObject::colorLinks() + m_font.links();
}

void StyleText::updateColorLink(const QUuid &uid)
{
    StyleShapeObject::updateColorLink(uid);
    if (!m_font.hasLink(uid))
        return;
    // Resolved on a copy, so that a link that yields the same font ends without notification, new
    // layout or registration.
    StyleFont copy = m_font;
    copy.resolveLink(tree());
    if (copy == m_font)
        return;
    notifyChanging(0);
    m_font = copy;
    resetTextLayout();
    notifyChanged(0);
    updateThemeRegistration();
}

void StyleText::assign(const StyleObject *other, quint64 flags)
{
    StyleShapeObject::assign(other, flags);
    if (!other || other->type() != Text)
        return;
    const auto *o = static_cast<const StyleText *>(other);
    m_text = o->m_text;
    m_font = o->m_font;
    m_textAttributes = o->m_textAttributes;
    m_textFrame = o->m_textFrame;
    m_blocks = o->m_blocks;
    // Text, font and frame may all have changed, whatever the flags, so layout and registration
    // are renewed each time.
    resetTextLayout();
    updateThemeRegistration();
}

bool StyleText::isEqual(const StyleObject *other) const
{
    if (!StyleShapeObject::isEqual(other))
        return false;
    const auto *o = static_cast<const StyleText *>(other);
    if (m_text != o->m_text || m_font != o->m_font
        || m_textAttributes.lineHeight != o->m_textAttributes.lineHeight
        || m_textAttributes.afterSpacing != o->m_textAttributes.afterSpacing
        || m_textAttributes.alignment != o->m_textAttributes.alignment
        || m_textFrame.type != o->m_textFrame.type || m_textFrame.width != o->m_textFrame.width
        || m_textFrame.height != o->m_textFrame.height || m_blocks.size() != o->m_blocks.size())
        return false;
    // Equal lengths were checked above, so index i is valid in both lists.
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        const StyleTextBlock &a = m_blocks.at(i);
        const StyleTextBlock &b = o->m_blocks.at(i);
        if (a.font != b.font || a.fill != b.fill || a.stroke != b.stroke || a.pos != b.pos || a.len != b.len)
            return false;
    }
    return true;
}

} // namespace dc
