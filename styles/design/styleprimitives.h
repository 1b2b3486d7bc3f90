/*
 * Declares the drawable shapes of a design (rectangle, line, ellipse, polygon, path and text)
 * together with the value structs and helper functions that paths and text need. Each shape class
 * stores its own parameters and overrides the same four calls, so generic code can copy it under a
 * property mask, compare it, resize it and ask for its rectangles without knowing its kind. In
 * StyleShape::setContentRect the change is announced, updateGeometry runs and the paint info is
 * then discarded.
 */
#ifndef DC_STYLEPRIMITIVES_H
#define DC_STYLEPRIMITIVES_H

#include "styleshapeobject.h"

#include <QtGui/QPainterPath>

namespace dc {

class ORVANE_STYLE_EXPORT StyleRect : public StyleShapeRoundedObject
{
public:
    explicit StyleRect(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;

    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect);
    bool isProportional() const { return m_proportional; }
    void setProportional(bool proportional);

private:
    QRectF m_rect;
    bool m_proportional = false;
};

// Kept as two end points because a rectangle would lose the direction: (0,10) to (10,0) and (0,0)
// to (10,10) span the same 10 by 10 area.
class ORVANE_STYLE_EXPORT StyleLine : public StyleShapeObject
{
public:
    explicit StyleLine(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;

    QPointF p1() const { return m_p1; }
    void setP1(const QPointF &p);
    QPointF p2() const { return m_p2; }
    void setP2(const QPointF &p);

private:
    QPointF m_p1;
    QPointF m_p2;
};

class ORVANE_STYLE_EXPORT StyleEllipse : public StyleShapeObject
{
public:
    explicit StyleEllipse(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;

    bool isProportional() const { return m_proportional; }
    void setProportional(bool proportional);
    QPointF ellipseCenter() const { return m_center; }
    // Plain stores for the reader: no notification, no invalidation.
    void setEllipseCenter(const QPointF &center) { m_center = center; }
    QPointF ellipseRadii() const { return m_radii; }
    void setEllipseRadii(const QPointF &radii) { m_radii = radii; }
    QRectF ellipseRect() const;

private:
    bool m_proportional = false;
    QPointF m_center;
    QPointF m_radii;
};

class ORVANE_STYLE_EXPORT StylePolygon : public StyleShapeObject
{
public:
    explicit StylePolygon(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);
    // Can be 0, 1 or 2, since the setter's lower bound is 0. Code that builds an outline from it
    // must not assume three corners.
    int verticeCount() const { return m_verticeCount; }
    // Clamped to 0..MaximumPolygonVertices.
    void setVerticeCount(int count);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double innerRatio() const { return m_innerRatio; }
    void setInnerRatio(double ratio);
    double angle() const { return m_angle; }
    void setAngle(double angle);
    bool isProportional() const { return m_proportional; }
    void setProportional(bool proportional);

private:
    // Spelled out because a default QSizeF is -1 by -1, which Qt treats as invalid; 0 by 0 is a
    // valid, empty size.
    QSizeF m_size = QSizeF(0, 0);
    int m_verticeCount = 3;
    double m_cornerRadius = 0;
    double m_innerRatio = 1.0;
    double m_angle = -90;
    bool m_proportional = false;
};

// One element of a path: a Curve holds the end point of a cubic segment and
// is followed by two CurveData parts with the control points.
struct ORVANE_STYLE_EXPORT StylePathPart
{
    // The end point comes before the control points, while QPainterPath::cubicTo takes it last. A
    // cubic from (0,0) to (30,0) is stored as Move (0,0), Curve (30,0), then CurveData twice, so
    // one curve takes three parts after the Move.
    enum Type : unsigned char { Move = 0, Line = 1, Curve = 2, CurveData = 3, Close = 4 };
    // Holds a raw byte, not the enum, so a value outside the five kinds is possible and a switch
    // over it needs a default.
    unsigned char type = Move;
    double x = 0;
    double y = 0;
};
using StylePathParts = QList<StylePathPart>;

class ORVANE_STYLE_EXPORT StylePath : public StyleShapeObject
{
public:
    explicit StylePath(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;

    // The reference is to the live list and shows later changes. Copy it to keep a snapshot; QList
    // shares its data until one side is modified, so the copy is cheap.
    const StylePathParts &parts() const { return m_parts; }
    void setParts(const StylePathParts &parts);
    QPainterPath toPainterPath() const;

private:
    StylePathParts m_parts;
};

ORVANE_STYLE_EXPORT bool partsEqual(const StylePathParts &a, const StylePathParts &b);
ORVANE_STYLE_EXPORT StylePathParts scaleParts(const StylePathParts &parts, const QRectF &from, const QRectF &to);
ORVANE_STYLE_EXPORT QPainterPath scalePath(const QPainterPath &path, const QRectF &from, const QRectF &to);

// Width and height start at -1, so a frame that was never given a size can be told from one set to
// 0 by 0.
struct ORVANE_STYLE_EXPORT StyleTextFrame
{
    enum Type { AutoWidth = 0, AutoHeight = 1, Area = 2 };
    int type = Area;
    double width = -1;
    double height = -1;
};

struct ORVANE_STYLE_EXPORT StyleTextAttributes
{
    double lineHeight = -1.0;
    Qt::Alignment alignment = Qt::AlignCenter;
    double afterSpacing = -1.0;
};

// A formatting run of a text.
struct ORVANE_STYLE_EXPORT StyleTextBlock
{
    StyleFont font;
    StyleFill fill;
    StyleStroke stroke;
    // Start and length of the run in the text. The default run for a text of 5 characters has pos
    // 0 and len 5; the initial len of 0 covers nothing.
    int pos = 0;
    int len = 0;
};
using StyleTextBlocks = QList<StyleTextBlock>;

// Each run carries its own font, fill and stroke beside the shape-wide font, and this is the one
// shape here that overrides the colour link calls and adjustedSize.
class ORVANE_STYLE_EXPORT StyleText : public StyleShapeObject
{
public:
    explicit StyleText(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
    bool hasColorLinks() const override;
    void updateColorLink(const QUuid &uid) override;
    QList<QUuid> colorLinks() const override;
    QSizeF adjustedSize(const QSizeF &size) override;
    bool hasText() const override { return true; }

    const StyleTextBlocks &blocks() const { return m_blocks; }
    // Stores the runs and resets the text layout; no notification.
    void setBlocks(const StyleTextBlocks &blocks);
    const StyleTextFrame &textFrame() const { return m_textFrame; }
    void setTextFrame(const StyleTextFrame &frame);
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const StyleFont &font() const { return m_font; }
    void setFont(const StyleFont &font);
    const StyleTextAttributes &textAttributes() const { return m_textAttributes; }
    void setTextAttributes(const StyleTextAttributes &attributes);

    // Gives a text without runs one default run over its whole length.
    void ensureDefaultBlock();
    // Clears the paint info's text document so that the next paint lays the
    // text out again.
    void resetTextLayout();

private:
    StyleTextBlocks m_blocks;
    StyleTextFrame m_textFrame;
    QString m_text;
    StyleFont m_font;
    StyleTextAttributes m_textAttributes;
};

} // namespace dc

#endif // DC_STYLEPRIMITIVES_H
