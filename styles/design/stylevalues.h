/*
 * Holds the values a design is built from (fills, strokes, fonts and layout constraints) and
 * offers the conversions of the drawing ones into QBrush, QPen and QFont. StyleFill keeps a
 * colour, a gradient and a texture side by side, with a type saying which kind it is; StyleStroke
 * wraps one fill and hands its link calls on to it. A link is a QUuid, not a pointer, so these
 * objects can be copied and compared without a theme at hand. The theme comes in only as the
 * StyleObjectTree passed to calls such as toBrush, toPen, detachLink and resolveLink.
 */
#ifndef DC_STYLEVALUES_H
#define DC_STYLEVALUES_H

#include "styledefs.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QUuid>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGradient>
#include <QtGui/QPen>

namespace dc {

// A gradient of a fill. With units Space the points and the radius are
// absolute; otherwise they are fractions of the painted size.
struct ORVANE_STYLE_EXPORT StyleGradient
{
    // The same numbers as Qt's linear, radial and conical QGradient types.
    enum Type { Linear = 0, Radial = 1, Angular = 2 };
    enum Units { Unknown = 0, ObjectBoundingBox = 1, Space = 2 };

    QGradientStops stops;
    // Held as int, as units is, so a number outside the enum is kept as it came; a switch over it
    // needs a default case. The fields of the three types share one struct, and changing the type
    // clears none of them.
    int type = Linear;
    QPointF start;
    QPointF finalStop;
    QPointF center;
    double radius = 0;
    double angle = 0;
    QPointF focal;
    // Unknown counts as "otherwise" in the rule above: until units is set to Space, coordinates
    // are read as fractions, so 0.5 is the middle of the painted size and not half a pixel.
    int units = Unknown;

    bool operator==(const StyleGradient &other) const;
    bool operator!=(const StyleGradient &other) const { return !(*this == other); }

    // The gradient with radius and points held within
    // +/- MaximumGradientCoordinate (a value that is not a number becomes 0).
    StyleGradient bounded() const;
    static double boundedCoordinate(double value);
};

// An image fill; the image is a resource of the theme table.
struct ORVANE_STYLE_EXPORT StyleTexture
{
    enum ScaleBehavior { Fill = 0, Cover = 1, Fit = 2 };

    int scaleBehavior = Cover;
    double width = 0;
    double height = 0;
    QUuid resource;

    bool operator==(const StyleTexture &other) const
    {
        // The sizes are compared exactly, with no tolerance: 0.1 + 0.2 and 0.3 make two different
        // textures, and a width that is not a number makes a texture unequal even to itself.
        return scaleBehavior == other.scaleBehavior && width == other.width
            && height == other.height && resource == other.resource;
    }
    bool operator!=(const StyleTexture &other) const { return !(*this == other); }
};

class ORVANE_STYLE_EXPORT StyleFill
{
public:
    enum FillType { None = 0, Solid = 1, Gradient = 2, Texture = 3 };

    // Gives type None, transparent, opacity 1 and an invalid QColor, not black.
    StyleFill() = default;
    // A solid fill of the colour as given.
    StyleFill(const QColor &color);

    int fillType() const { return m_fillType; }
    // Changes the type alone. A default fill given Solid here still has isTransparent() true and
    // an invalid colour; setColor sets these together.
    void setFillType(int type) { m_fillType = type; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent) { m_transparent = transparent; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity) { m_opacity = opacity; }
    // A reference into this fill: it shows later changes and ends with the fill, so copy the
    // colour to keep it. The same holds for texture(), gradient() and colorLink().
    const QColor &color() const { return m_color; }
    // Solid, held as 8-bit ARGB, opacity 1, not transparent.
    void setColor(const QColor &color);
    const StyleTexture &texture() const { return m_texture; }
    void setTexture(const StyleTexture &texture);
    const StyleGradient &gradient() const { return m_gradient; }
    void setGradient(const StyleGradient &gradient);
    const QUuid &colorLink() const { return m_colorLink; }
    // Stores the uid only; type, colour and the transparent flag stay as they were. A null uid
    // leaves the fill without a colour link.
    void setColorLink(const QUuid &uid) { m_colorLink = uid; }

    bool operator==(const StyleFill &other) const;
    bool operator!=(const StyleFill &other) const { return !(*this == other); }
    bool isDefault() const;

    QList<QUuid> links() const;
    bool hasLink(const QUuid &uid) const;
    // Replaces a link by what it stands for in the tree's current theme.
    void detachLink(StyleObjectTree *tree, const QUuid &uid);

    // The size is needed because gradient points may be fractions of it, and the tree because a
    // link is only a uid until a theme is there to look it up in.
    QBrush toBrush(const QSizeF &size, StyleObjectTree *tree) const;

private:
    // The list comes by reference, so a uid added in a nested call is still there when control
    // returns to the caller.
    QBrush toBrush(const QSizeF &size, StyleObjectTree *tree, QList<QUuid> &visited) const;

    int m_fillType = None;
    bool m_transparent = true;
    double m_opacity = 1.0;
    QColor m_color;
    StyleTexture m_texture;
    StyleGradient m_gradient;
    QUuid m_colorLink;
};

class ORVANE_STYLE_EXPORT StyleStroke
{
public:
    // These are not Qt's pen values and must be mapped, not cast: Dash is 1, which is
    // Qt::SolidLine, and SolidStyle is 0, which is Qt::NoPen. Cap and Join differ as well, since
    // Qt::SquareCap is 0x10 and Qt::BevelJoin is 0x40.
    enum Style { SolidStyle = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };
    enum AlignType { Central = 0, Inside = 1, Outside = 2 };
    enum Cap { FlatCap = 0, SquareCap = 1, RoundCap = 2 };
    enum Join { MiterJoin = 0, BevelJoin = 1, RoundJoin = 2 };

    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    int alignType() const { return m_alignType; }
    void setAlignType(int align) { m_alignType = align; }
    int cap() const { return m_cap; }
    void setCap(int cap) { m_cap = cap; }
    int join() const { return m_join; }
    void setJoin(int join) { m_join = join; }
    const StyleFill &fill() const { return m_fill; }
    // Copies the whole fill, its link included. As fill() is const, changing one part means
    // copying the fill out, altering it and setting it back.
    void setFill(const StyleFill &fill) { m_fill = fill; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double miterLimit() const { return m_miterLimit; }
    void setMiterLimit(double limit) { m_miterLimit = limit; }

    QPen toPen(StyleObjectTree *tree) const;
    // Grows rect by the part of the stroke that lies outside the outline.
    void outsetRect(QRectF &rect) const;

    // The stroke has no link of its own, so its links are exactly those of its fill.
    QList<QUuid> links() const { return m_fill.links(); }
    bool hasLink(const QUuid &uid) const { return m_fill.hasLink(uid); }
    void detachLink(StyleObjectTree *tree, const QUuid &uid) { m_fill.detachLink(tree, uid); }

    bool operator==(const StyleStroke &other) const;
    bool operator!=(const StyleStroke &other) const { return !(*this == other); }

private:
    int m_style = SolidStyle;
    int m_alignType = Central;
    int m_cap = SquareCap;
    int m_join = MiterJoin;
    // Starts as the default fill, so a new stroke has width 1 but a fill of type None.
    StyleFill m_fill;
    double m_width = 1.0;
    double m_miterLimit = 1.0;
};

class ORVANE_STYLE_EXPORT StyleFont
{
public:
    enum FontStyle { Normal = 0, Italic = 1, Oblique = 2 };
    enum Capitalization { MixedCase = 0, Uppercase = 1, Lowercase = 2, SmallCaps = 3, Capitalize = 4 };
    // The largest pixel size a font of a design takes: a font beyond a good
    // part of a screen's height shows nothing more, and an application font
    // sized from it would make every window larger than any screen.
    enum : int { MaximumPixelSize = 256 };

    const QString &postscriptName() const { return m_postscriptName; }
    void setPostscriptName(const QString &name) { m_postscriptName = name; }
    const QString &family() const { return m_family; }
    void setFamily(const QString &family) { m_family = family; }
    int weight() const { return m_weight; }
    void setWeight(int weight) { m_weight = weight; }
    int style() const { return m_style; }
    // Narrowed to one byte, unlike the weight: 257 is stored as 1, which is Italic, and -1 reads
    // back as 255. setCapitalization does the same.
    void setStyle(int style) { m_style = static_cast<unsigned char>(style); }
    double letterSpacing() const { return m_letterSpacing; }
    void setLetterSpacing(double spacing) { m_letterSpacing = spacing; }
    double charSpacing() const { return m_charSpacing; }
    void setCharSpacing(double spacing) { m_charSpacing = spacing; }
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double size() const { return m_size; }
    // Not held to MaximumPixelSize here: 1000 is stored and read back as 1000.
    void setSize(double size) { m_size = size; }
    int capitalization() const { return m_capitalization; }
    void setCapitalization(int caps) { m_capitalization = static_cast<unsigned char>(caps); }
    bool underline() const { return m_underline; }
    void setUnderline(bool on) { m_underline = on; }
    bool strikeThrough() const { return m_strikeThrough; }
    void setStrikeThrough(bool on) { m_strikeThrough = on; }
    const QUuid &fontLink() const { return m_fontLink; }
    // Leaves the other fields alone. Values set by hand before resolveLink are replaced by the
    // theme's, so set them after it.
    void setFontLink(const QUuid &uid) { m_fontLink = uid; }

    // Takes no tree, unlike toBrush and toPen; resolveLink is the call that brings in the theme's
    // fields.
    QFont toFont() const;
    QList<QUuid> links() const;
    // The null check matters because an unlinked font holds a null uid: without it, asking for a
    // null uid would report a link on every such font.
    bool hasLink(const QUuid &uid) const { return !uid.isNull() && m_fontLink == uid; }
    // Takes every field from the theme's current font; the link is cleared.
    void resolveLink(StyleObjectTree *tree);

    bool operator==(const StyleFont &other) const;
    bool operator!=(const StyleFont &other) const { return !(*this == other); }

private:
    QString m_postscriptName;
    QString m_family;
    int m_weight = 400;
    unsigned char m_style = Normal;
    double m_letterSpacing = 0;
    double m_charSpacing = 0;
    double m_lineSpacing = 0;
    double m_size = 15.0;
    unsigned char m_capitalization = MixedCase;
    bool m_underline = false;
    bool m_strikeThrough = false;
    QUuid m_fontLink;
};

class ORVANE_STYLE_EXPORT StyleConstraints
{
public:
    // Plain numbers, not bits: AlignTop | AlignBottom is 3, which is AlignLeft, so only one can be
    // held at a time.
    enum Align { AlignNone = 0, AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4 };

    StyleConstraints() = default;
    // Mind the order, since the compiler accepts swapped arguments: six bools running width,
    // height, left, top, right, bottom, then the vertical spacing before the horizontal.
    StyleConstraints(int align, bool fixedWidth, bool fixedHeight, bool anchorLeft, bool anchorTop,
                     bool anchorRight, bool anchorBottom, double verticalSpacing, double horizontalSpacing);

    int align() const { return m_align; }
    void setAlign(int align) { m_align = align; }
    double verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(double spacing) { m_verticalSpacing = spacing; }
    double horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(double spacing) { m_horizontalSpacing = spacing; }
    bool fixedWidth() const { return m_flags & FixedWidthBit; }
    void setFixedWidth(bool on) { setFlag(FixedWidthBit, on); }
    bool fixedHeight() const { return m_flags & FixedHeightBit; }
    void setFixedHeight(bool on) { setFlag(FixedHeightBit, on); }
    bool anchorLeft() const { return m_flags & AnchorLeftBit; }
    void setAnchorLeft(bool on) { setFlag(AnchorLeftBit, on); }
    bool anchorTop() const { return m_flags & AnchorTopBit; }
    void setAnchorTop(bool on) { setFlag(AnchorTopBit, on); }
    bool anchorRight() const { return m_flags & AnchorRightBit; }
    void setAnchorRight(bool on) { setFlag(AnchorRightBit, on); }
    bool anchorBottom() const { return m_flags & AnchorBottomBit; }
    void setAnchorBottom(bool on) { setFlag(AnchorBottomBit, on); }

    // The change flags of every member that differs from other.
    quint64 changes(const StyleConstraints &other) const;
    // Copies from other the members whose change flag is in flags.
    void assign(const StyleConstraints &other, quint64 flags);

    bool operator==(const StyleConstraints &other) const;
    bool operator!=(const StyleConstraints &other) const { return !(*this == other); }

private:
    // One bit for each bool, together 0x3F, so two bits of the byte are free. A further flag needs
    // a power of two not used here.
    enum : unsigned char {
        FixedWidthBit = 0x1, FixedHeightBit = 0x2, AnchorLeftBit = 0x4,
        AnchorTopBit = 0x8, AnchorRightBit = 0x10, AnchorBottomBit = 0x20
    };
    void setFlag(unsigned char bit, bool on)
    {
        // Works on one bit and keeps the rest: with m_flags 0x5 (fixed width, anchor left),
        // turning off 0x4 leaves 0x1. Setting a bit twice changes nothing. The cast is there
        // because | and & on bytes yield int.
        m_flags = static_cast<unsigned char>(on ? (m_flags | bit) : (m_flags & ~bit));
    }

    int m_align = AlignNone;
    double m_verticalSpacing = 0;
    double m_horizontalSpacing = 0;
    unsigned char m_flags = 0;
};

} // namespace dc

#endif // DC_STYLEVALUES_H
