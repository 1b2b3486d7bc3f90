/*
 * Implements the value types behind a shape's look and placement: gradients, fills, strokes, fonts
 * and constraints. A fill paints its own color, texture or gradient, or follows a link to a theme
 * entry; toBrush resolves the links and then builds the Qt brush, limiting sizes, coordinates and
 * alpha on the way. A stroke wraps a fill and turns it into a pen. Links are looked up in the
 * tree's theme, so linked colors and textures give no brush without a tree, while detachLink and
 * resolveLink turn a link into a plain value.
 */
#include "stylevalues.h"

#include "styleobjecttheme.h"
#include "styleobjecttree.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace dc {

// Points compare with QPointF's own tolerance, the radius and the angle exactly. The order of the
// stops counts.
bool StyleGradient::operator==(const StyleGradient &other) const
{
    if (type != other.type || units != other.units || radius != other.radius || angle != other.angle)
        return false;
    if (start != other.start || finalStop != other.finalStop || center != other.center
        || focal != other.focal)
        return false;
    if (stops.size() != other.stops.size())
        return false;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (stops.at(i).first != other.stops.at(i).first || stops.at(i).second != other.stops.at(i).second)
            return false;
    }
    return true;
}

// NaN cannot be ordered, so it is replaced before qBound; infinities end up at the limit with
// their sign.
double StyleGradient::boundedCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return qBound(-MaximumGradientCoordinate, value, MaximumGradientCoordinate);
}

// Returns a copy in which the points and the radius are limited; angle and stops pass through
// unchanged.
StyleGradient StyleGradient::bounded() const
{
    auto point = [](const QPointF &p) { return QPointF(boundedCoordinate(p.x()), boundedCoordinate(p.y())); };
    StyleGradient result = *this;
    result.start = point(start);
    result.finalStop = point(finalStop);
    result.center = point(center);
    result.focal = point(focal);
    result.radius = boundedCoordinate(radius);
    return result;
}

StyleFill::StyleFill(const QColor &color)
    : m_fillType(Solid), m_transparent(false), m_color(color)
{
}

void StyleFill::setColor(const QColor &color)
{
    m_fillType = Solid;
    // Reduces the color to 8-bit RGB. QColor's comparison also looks at the color model, so an HSV
    // color and its RGB twin would otherwise count as different fills.
    m_color = QColor::fromRgba(color.rgba());
    // The alpha inside the color is kept, but the separate opacity starts over at 1; setTexture
    // and setGradient leave the opacity as it was.
    m_opacity = 1.0;
    m_transparent = false;
}

void StyleFill::setTexture(const StyleTexture &texture)
{
    m_fillType = Texture;
    m_texture = texture;
    m_transparent = false;
}

void StyleFill::setGradient(const StyleGradient &gradient)
{
    m_fillType = Gradient;
    m_gradient = gradient;
    m_transparent = false;
}

bool StyleFill::operator==(const StyleFill &other) const
{
    // Compares the inactive parts too: two solid fills of the same color differ if one still
    // carries an old gradient, as the setters do not clear the parts they replace.
    return m_fillType == other.m_fillType && m_color == other.m_color && m_texture == other.m_texture
        && m_gradient == other.m_gradient && m_transparent == other.m_transparent
        && m_opacity == other.m_opacity && m_colorLink == other.m_colorLink;
}

bool StyleFill::isDefault() const
{
    return *this == StyleFill();
}

QList<QUuid> StyleFill::links() const
{
    QList<QUuid> result;
    if (!m_colorLink.isNull())
        result.append(m_colorLink);
    if (!m_texture.resource.isNull())
        result.append(m_texture.resource);
    return result;
}

bool StyleFill::hasLink(const QUuid &uid) const
{
    return m_colorLink == uid || m_texture.resource == uid;
}

// Replaces a link by what it stands for. A null uid means whatever color link is set. With a tree
// the whole fill is overwritten by the theme's value; without one the fill keeps its own fields
// and just loses the link. A texture resource has no plain value to fall back on, so an active
// texture fill becomes None.
void StyleFill::detachLink(StyleObjectTree *tree, const QUuid &uid)
{
    if ((uid.isNull() && !m_colorLink.isNull()) || (!uid.isNull() && uid == m_colorLink)) {
        if (tree) {
            const QUuid link = m_colorLink;
            *this = tree->theme()->colorValueByLink(link);
        }
        // The theme's value can carry a link of its own, which is dropped as well.
        m_colorLink = QUuid();
    } else if (!uid.isNull() && uid == m_texture.resource) {
        m_texture.resource = QUuid();
        if (m_fillType == Texture) {
            m_fillType = None;
            m_transparent = true;
        }
    }
}

namespace {

// Alpha times opacity, kept inside 0..1 so that a stray opacity of the
// document cannot make QColor complain or wrap.
double scaledAlpha(double alpha, double opacity)
{
    const double a = alpha * opacity;
    // Written as a negation so that NaN ends here too. Alpha 0.5 with opacity 3 gives 1.5 and is
    // cut to 1 below.
    if (!(a > 0))
        return 0;
    return a > 1 ? 1 : a;
}

// A size usable for an image: finite, not negative, not above the bound.
QSize boundedImageSize(const QSizeF &size)
{
    auto side = [](double v) {
        if (!std::isfinite(v) || v <= 0)
            return 0;
        // Limited before rounding, since lround has no usable result for a huge double. 99.5
        // becomes 100, while 0.4 becomes 0 and makes the size empty.
        return int(std::lround(qMin(v, double(MaximumTextureSide))));
    };
    return QSize(side(size.width()), side(size.height()));
}

// Gives an empty brush when there is no tree, resource or image and, for Fill and Fit, when the
// target has no area. Texture brushes repeat, so an area larger than the finished image is tiled.
QBrush textureBrush(const StyleTexture &texture, double opacity, const QSizeF &size,
                    StyleObjectTree *tree)
{
    if (!tree)
        return QBrush();
    const int index = tree->theme()->indexOfResource(texture.resource);
    if (index < 0)
        return QBrush();
    QImage image = tree->theme()->resourceAt(index).image;
    if (image.isNull())
        return QBrush();
    if (opacity != 1.0) {
        QImage faded(image.size(), image.format());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QColor c = image.pixelColor(x, y);
                c.setAlphaF(float(scaledAlpha(c.alphaF(), opacity)));
                faded.setPixelColor(x, y, c);
            }
        }
        image = faded;
    }

    QImage result;
    switch (texture.scaleBehavior) {
    // Stretches the image to the target, giving up its proportions.
    case StyleTexture::Fill: {
        const QSize target = boundedImageSize(size);
        if (target.isEmpty())
            return QBrush();
        result = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        break;
    }
    // Keeps the proportions and covers the whole target, cutting off what sticks out.
    case StyleTexture::Fit: {
        const QSize target = boundedImageSize(size);
        if (target.isEmpty())
            return QBrush();
        // The canvas is bounded like the scaled image: a huge target must not
        // allocate an image of its size.
        QImage canvas(target, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        const QRectF area(0, 0, qMin(size.width(), double(MaximumTextureSide)),
                          qMin(size.height(), double(MaximumTextureSide)));
        // The larger ratio wins so that no gap remains. A 100 x 50 image on a 200 x 200 target
        // gives max(2, 4) = 4, so it grows to 400 x 200 and starts at x = -100, losing 100 pixels
        // on either side.
        const double k = qMax(double(target.width()) / image.width(), double(target.height()) / image.height());
        QPainter painter(&canvas);
        if (image.width() * k <= MaximumTextureSide + 1 && image.height() * k <= MaximumTextureSide + 1) {
            const QImage scaled = image.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            const QRectF placed(area.x() + (area.width() - scaled.width()) / 2.0,
                                area.y() + (area.height() - scaled.height()) / 2.0,
                                scaled.width(), scaled.height());
            painter.drawImage(placed, scaled);
        } else {
            // An image far narrower or flatter than the target would scale to
            // a side of millions of pixels (or fail to scale at all): only the
            // part of it that lands on the canvas is drawn.
            const QRectF placed(area.x() + (area.width() - image.width() * k) / 2.0,
                                area.y() + (area.height() - image.height() * k) / 2.0,
                                image.width() * k, image.height() * k);
            const QRectF visible = placed.intersected(area);
            // Dividing by k leads from canvas units back to image pixels: with k = 100 and
            // placed.x() = -5000, the visible left edge at 0 is image column 50.
            const QRectF source((visible.x() - placed.x()) / k, (visible.y() - placed.y()) / k,
                                visible.width() / k, visible.height() / k);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(visible, image, source);
        }
        painter.end();
        result = canvas;
        break;
    }
    // Uses the image at its own size, whatever the target.
    case StyleTexture::Cover:
        result = image;
        break;
    default:
        return QBrush();
    }
    QBrush brush;
    brush.setTextureImage(result);
    return brush;
}

QPointF mapPoint(const QPointF &p, const QSizeF &size, int units)
{
    if (units == StyleGradient::Space)
        return p;
    return QPointF(p.x() * size.width(), p.y() * size.height());
}

QBrush gradientBrush(const StyleGradient &source, double opacity, const QSizeF &size)
{
    // Bounded twice: a fill set in code reaches here unchecked, and the
    // bounding box scales the document's values up.
    StyleGradient g = source.bounded();
    if (g.units != StyleGradient::Space) {
        g.units = StyleGradient::Space;
        // g.units has just been changed, so source.units is passed; with g.units mapPoint would
        // return the points unscaled. On a 200 x 100 shape (0.5, 1) becomes (100, 100), and a
        // radius of 0.5 becomes 50 because the shorter side counts.
        g.start = mapPoint(g.start, size, source.units);
        g.finalStop = mapPoint(g.finalStop, size, source.units);
        g.center = mapPoint(g.center, size, source.units);
        g.focal = mapPoint(g.focal, size, source.units);
        g.radius *= qMin(size.width(), size.height());
        g = g.bounded();
    }
    QGradientStops stops;
    stops.reserve(g.stops.size());
    for (const QGradientStop &stop : g.stops) {
        QColor c = stop.second;
        c.setAlphaF(float(scaledAlpha(c.alphaF(), opacity)));
        stops.append(QGradientStop(stop.first, c));
    }
    switch (g.type) {
    case StyleGradient::Linear: {
        QLinearGradient gradient(g.start, g.finalStop);
        gradient.setStops(stops);
        return QBrush(gradient);
    }
    case StyleGradient::Radial: {
        QRadialGradient gradient(g.center, g.radius, g.focal);
        gradient.setStops(stops);
        return QBrush(gradient);
    }
    case StyleGradient::Angular: {
        QConicalGradient gradient(g.center, g.angle);
        gradient.setStops(stops);
        return QBrush(gradient);
    }
    default:
        return QBrush(Qt::NoBrush);
    }
}

} // namespace

// Starts each request with an empty list, so the links seen for one brush do not block the next.
QBrush StyleFill::toBrush(const QSizeF &size, StyleObjectTree *tree) const
{
    QList<QUuid> visited;
    return toBrush(size, tree, visited);
}

QBrush StyleFill::toBrush(const QSizeF &size, StyleObjectTree *tree, QList<QUuid> &visited) const
{
    // The link wins over the fill type and over the fill's own color and opacity; the transparent
    // flag wins over the link.
    if (!m_transparent && !m_colorLink.isNull()) {
        // A chain of links that comes back to an entry already seen gives no
        // brush instead of recursing for ever.
        if (!tree || visited.contains(m_colorLink))
            return QBrush(Qt::NoBrush);
        // Recorded before recursing. With A linking to B and B back to A, the list holds A and B
        // when A comes up again, and the chain ends without a brush.
        visited.append(m_colorLink);
        return tree->theme()->colorValueByLink(m_colorLink).toBrush(size, tree, visited);
    }
    if (m_fillType == None || m_transparent)
        return QBrush(Qt::NoBrush);
    switch (m_fillType) {
    case Solid: {
        QColor c = m_color;
        c.setAlphaF(float(scaledAlpha(c.alphaF(), m_opacity)));
        return QBrush(c, Qt::SolidPattern);
    }
    case Texture:
        if (m_texture.resource.isNull())
            return QBrush(Qt::NoBrush);
        return textureBrush(m_texture, m_opacity, size, tree);
    case Gradient:
        return gradientBrush(m_gradient, m_opacity, size);
    default:
        return QBrush(Qt::NoBrush);
    }
}

QPen StyleStroke::toPen(StyleObjectTree *tree) const
{
    QBrush brush(Qt::NoBrush);
    // The fill sees a square as wide as the stroke, so a gradient in relative units is scaled to
    // the stroke's width, not to the outlined shape.
    if (m_fill.fillType() != StyleFill::None && !m_fill.isTransparent())
        brush = m_fill.toBrush(QSizeF(m_width, m_width), tree);
    // Covers an unpainted stroke as well as a link or texture that gave no brush.
    if (brush.style() == Qt::NoBrush)
        return QPen(Qt::NoPen);

    // Values outside the listed ones end as solid line, square cap and miter join.
    Qt::PenStyle penStyle = Qt::SolidLine;
    switch (m_style) {
    case Dash: penStyle = Qt::DashLine; break;
    case Dot: penStyle = Qt::DotLine; break;
    case DashDot: penStyle = Qt::DashDotLine; break;
    case DashDotDot: penStyle = Qt::DashDotDotLine; break;
    default: break;
    }
    Qt::PenCapStyle capStyle = Qt::SquareCap;
    if (m_cap == FlatCap)
        capStyle = Qt::FlatCap;
    else if (m_cap == RoundCap)
        capStyle = Qt::RoundCap;
    Qt::PenJoinStyle joinStyle = Qt::MiterJoin;
    if (m_join == BevelJoin)
        joinStyle = Qt::BevelJoin;
    else if (m_join == RoundJoin)
        joinStyle = Qt::RoundJoin;

    QPen pen(brush, m_width, penStyle, capStyle, joinStyle);
    pen.setMiterLimit(m_miterLimit);
    return pen;
}

// Grows rect by the part of the stroke outside the outline. For width 4 each side moves by 2 when
// central and by 4 when outside; other alignments, and fills that are None or transparent, leave
// rect alone.
void StyleStroke::outsetRect(QRectF &rect) const
{
    if (m_fill.fillType() == StyleFill::None || m_fill.isTransparent())
        return;
    double d = 0;
    if (m_alignType == Central)
        d = m_width * 0.5;
    else if (m_alignType == Outside)
        d = m_width;
    else
        return;
    rect.adjust(-d, -d, d, d);
}

bool StyleStroke::operator==(const StyleStroke &other) const
{
    return m_style == other.m_style && m_alignType == other.m_alignType && m_cap == other.m_cap
        && m_join == other.m_join && m_fill == other.m_fill && m_width == other.m_width
        && m_miterLimit == other.m_miterLimit;
}

// Letter, character and line spacing and m_postscriptName are not carried into the QFont; a caller
// that needs them has to take them from the StyleFont.
QFont StyleFont::toFont() const
{
    QFont font;
    if (!m_family.isEmpty())
        font.setFamily(m_family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    int weight = 400;
    // Takes the hundreds from 100 to 900 and falls back to 400 for the rest, such as 450.
    if (m_weight >= 100 && m_weight <= 900 && m_weight % 100 == 0)
        weight = m_weight;
    font.setWeight(QFont::Weight(weight));
    if (m_capitalization >= 1 && m_capitalization <= 4)
        font.setCapitalization(QFont::Capitalization(m_capitalization));
    else
        font.setCapitalization(QFont::MixedCase);
    font.setStyle(m_style == Italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeThrough);

    // Sizes that truncate to nothing, or are not numbers at all, take the
    // default size: QFont refuses a pixel size below 1 and the conversion of
    // a huge or NaN double to int is undefined.
    auto defaultPixels = [] {
        // pointSizeF is -1 for a font set in pixels, hence the fallback of 16. Otherwise points
        // are converted at 96 dpi: 9 points give 12 pixels.
        const double points = QFont().pointSizeF();
        const int pixels = points > 0 ? int(points / 72.0 * 96.0) : 16;
        return qMax(1, pixels);
    };
    // Fractions are cut off, so 13.9 gives 13; negative sizes take the default as well.
    int pixels = 0;
    if (m_size == 0 || !std::isfinite(m_size) || std::fabs(m_size) < 1)
        pixels = defaultPixels();
    else if (m_size < 0)
        pixels = defaultPixels();
    else
        pixels = int(qMin(m_size, double(MaximumPixelSize)));
    font.setPixelSize(pixels);
    return font;
}

QList<QUuid> StyleFont::links() const
{
    QList<QUuid> result;
    if (!m_fontLink.isNull())
        result.append(m_fontLink);
    return result;
}

// Overwrites the whole font with the theme's, not just the family. The link is cleared in either
// case, also without a tree, when the font keeps its own values.
void StyleFont::resolveLink(StyleObjectTree *tree)
{
    if (!m_fontLink.isNull() && tree) {
        const QUuid link = m_fontLink;
        *this = tree->theme()->fontValueByLink(link).font;
    }
    m_fontLink = QUuid();
}

bool StyleFont::operator==(const StyleFont &other) const
{
    return m_postscriptName == other.m_postscriptName && m_family == other.m_family
        && m_weight == other.m_weight && m_style == other.m_style
        && m_letterSpacing == other.m_letterSpacing && m_charSpacing == other.m_charSpacing
        && m_lineSpacing == other.m_lineSpacing && m_size == other.m_size
        && m_capitalization == other.m_capitalization && m_underline == other.m_underline
        && m_strikeThrough == other.m_strikeThrough && m_fontLink == other.m_fontLink;
}

StyleConstraints::StyleConstraints(int align, bool fixedWidth, bool fixedHeight, bool anchorLeft,
                                   bool anchorTop, bool anchorRight, bool anchorBottom,
                                   double verticalSpacing, double horizontalSpacing)
    : m_align(align), m_verticalSpacing(verticalSpacing), m_horizontalSpacing(horizontalSpacing)
{
    // These go through the setters since the booleans are packed into m_flags.
    setFixedWidth(fixedWidth);
    setFixedHeight(fixedHeight);
    setAnchorLeft(anchorLeft);
    setAnchorTop(anchorTop);
    setAnchorRight(anchorRight);
    setAnchorBottom(anchorBottom);
}

// Gives one bit per differing field. The result fits the flags of assign: a.assign(b,
// a.changes(b)) copies what differs and leaves the rest.
quint64 StyleConstraints::changes(const StyleConstraints &other) const
{
    quint64 result = 0;
    if (m_align != other.m_align)
        result |= ChangedProperty::ConstraintAlign;
    if (fixedWidth() != other.fixedWidth())
        result |= ChangedProperty::ConstraintFixedWidth;
    if (fixedHeight() != other.fixedHeight())
        result |= ChangedProperty::ConstraintFixedHeight;
    if (anchorLeft() != other.anchorLeft())
        result |= ChangedProperty::ConstraintAnchorLeft;
    if (anchorRight() != other.anchorRight())
        result |= ChangedProperty::ConstraintAnchorRight;
    if (anchorTop() != other.anchorTop())
        result |= ChangedProperty::ConstraintAnchorTop;
    if (anchorBottom() != other.anchorBottom())
        result |= ChangedProperty::ConstraintAnchorBottom;
    if (!(m_verticalSpacing == other.m_verticalSpacing))
        result |= ChangedProperty::ConstraintVerticalSpacing;
    if (!(m_horizontalSpacing == other.m_horizontalSpacing))
        result |= ChangedProperty::ConstraintHorizontalSpacing;
    return result;
}

void StyleConstraints::assign(const StyleConstraints &other, quint64 flags)
{
    if (flags & ChangedProperty::ConstraintAlign)
        m_align = other.m_align;
    if (flags & ChangedProperty::ConstraintFixedWidth)
        setFixedWidth(other.fixedWidth());
    if (flags & ChangedProperty::ConstraintFixedHeight)
        setFixedHeight(other.fixedHeight());
    if (flags & ChangedProperty::ConstraintAnchorLeft)
        setAnchorLeft(other.anchorLeft());
    if (flags & ChangedProperty::ConstraintAnchorRight)
        setAnchorRight(other.anchorRight());
    if (flags & ChangedProperty::ConstraintAnchorTop)
        setAnchorTop(other.anchorTop());
    if (flags & ChangedProperty::ConstraintAnchorBottom)
        setAnchorBottom(other.anchorBottom());
    if (flags & ChangedProperty::ConstraintVerticalSpacing)
        m_verticalSpacing = other.m_verticalSpacing;
    if (flags & ChangedProperty::ConstraintHorizontalSpacing)
        m_horizontalSpacing = other.m_horizontalSpacing;
}

bool StyleConstraints::operator==(const StyleConstraints &other) const
{
    return m_align == other.m_align && m_flags == other.m_flags
        && m_verticalSpacing == other.m_verticalSpacing
        && m_horizontalSpacing == other.m_horizontalSpacing;
}

} // namespace dc
