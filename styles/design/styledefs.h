#ifndef DC_STYLEDEFS_H
#define DC_STYLEDEFS_H

#include "orvanestyle_global.h"

#include <QtCore/QMarginsF>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

namespace dc {

class StyleObject;
class StyleObjectTree;

// Type tags of the design objects. Every tag from Component up is a shape;
// ObjectLink, Artboard and Group..Mask are the shape containers.
enum StyleObjectType : int {
    Root = 1,
    Components = 2,
    Artboards = 3,
    ObjectLink = 4,
    ComponentState = 6,
    Component = 7,
    Artboard = 8,
    Rect = 9,
    Line = 10,
    Ellipse = 11,
    Polygon = 12,
    Path = 13,
    Text = 14,
    Group = 15,
    Compound = 16,
    Grid = 17,
    Mask = 18
};

// Change flags announced by the setters around every change.
namespace ChangedProperty {
enum : quint64 {
    Name = Q_UINT64_C(0x1),
    Visible = Q_UINT64_C(0x2),
    Composition = Q_UINT64_C(0x4),
    Opacity = Q_UINT64_C(0x8),
    Rotation = Q_UINT64_C(0x10),
    CenterRatioX = Q_UINT64_C(0x20),
    CenterRatioY = Q_UINT64_C(0x40),
    Translate = Q_UINT64_C(0x80),
    Margins = Q_UINT64_C(0x100),
    ConstraintAlign = Q_UINT64_C(0x200),
    ConstraintFixedWidth = Q_UINT64_C(0x400),
    ConstraintFixedHeight = Q_UINT64_C(0x800),
    ConstraintAnchorLeft = Q_UINT64_C(0x1000),
    ConstraintAnchorRight = Q_UINT64_C(0x2000),
    ConstraintAnchorTop = Q_UINT64_C(0x4000),
    ConstraintAnchorBottom = Q_UINT64_C(0x8000),
    ConstraintVerticalSpacing = Q_UINT64_C(0x10000),
    ConstraintHorizontalSpacing = Q_UINT64_C(0x20000),
    CanonicalMargins = Q_UINT64_C(0x40000),
    CanonicalSize = Q_UINT64_C(0x80000),
    ScaleAlgorithmX = Q_UINT64_C(0x100000),
    ScaleAlgorithmY = Q_UINT64_C(0x200000),
    Fill = Q_UINT64_C(0x400000),
    Stroke = Q_UINT64_C(0x800000),
    MinimumSize = Q_UINT64_C(0x1000000),
    MaximumSize = Q_UINT64_C(0x2000000),
    TextFrame = Q_UINT64_C(0x4000000),
    FrameClipping = Q_UINT64_C(0x8000000),
    Frame = Q_UINT64_C(0x10000000),
    FrameRect = Q_UINT64_C(0x20000000),
    FramePaddings = Q_UINT64_C(0x40000000),
    FrameAspectRatio = Q_UINT64_C(0x80000000),
    FrameContentAlignment = Q_UINT64_C(0x100000000),
    RadiusCorners = Q_UINT64_C(0x200000000),
    BorderStrokeWeights = Q_UINT64_C(0x400000000),
    ActiveState = Q_UINT64_C(0x800000000),
    Published = Q_UINT64_C(0x1000000000),
    ContentSize = Q_UINT64_C(0x2000000000),
    PathParts = Q_UINT64_C(0x4000000000),
    Proportional = Q_UINT64_C(0x8000000000),
    Geometry = Q_UINT64_C(0x10000000000),
    Effects = Q_UINT64_C(0x20000000000),
    Animation = Q_UINT64_C(0x40000000000),
    GeometryChanged = Q_UINT64_C(0x2000000000000000),
    GeometryPending = Q_UINT64_C(0x4000000000000000),

    // Groups used by the tree and by copies.
    ConstraintMask = Q_UINT64_C(0x3FE00),
    AllProperties = Q_UINT64_C(0x7FFFFFFFFFF),
    CloneProperties = Q_UINT64_C(0x7F7FFFFFFFF),
    PendingReserved = Q_UINT64_C(0x8000000000000000)
};
}

// Flags handed through placement and setGeometry.
enum LayoutFlag : int {
    Measure = 1,
    Canonical = 2,
    Pending = 4
};

// Validity bits of a paint info.
enum PaintInfoPart : unsigned {
    GeometryPart = 1,
    BrushPart = 2,
    PathPart = 4,
    AllParts = 7
};

// Smallest and largest size a shape takes.
constexpr double MinimumShapeSize = 0.001;
constexpr double MaximumShapeSize = 1000000.0;

// How deep a design object tree may nest. Deeper trees are refused when they
// are built, and the recursive walks (copies, hit tests, equality) stop there,
// so a hostile document cannot exhaust the stack.
constexpr int MaximumTreeDepth = 256;

// Polygons are drawn vertex by vertex: a count beyond this is clamped.
constexpr int MaximumPolygonVertices = 4096;

// A grid never tiles its cell more often than this in either direction.
constexpr int MaximumGridCells = 10000;

// The largest image side a texture brush is scaled or painted to.
constexpr int MaximumTextureSide = 5000;

// Gradient radius, centre, focal and end points are held within +/- this
// before a Qt gradient is built: far larger values overflow its arithmetic.
constexpr double MaximumGradientCoordinate = 10000000.0;

// Fuzzy comparison: equal when either value is exactly 0 and they differ by at
// most 1e-12, else when |a - b| * 1e12 <= min(|a|, |b|).
ORVANE_STYLE_EXPORT bool fuzzyEqual(double a, double b);
// The relative rule alone (no special case for 0).
ORVANE_STYLE_EXPORT bool relativeEqual(double a, double b);
ORVANE_STYLE_EXPORT bool fuzzyEqual(const QPointF &a, const QPointF &b);
ORVANE_STYLE_EXPORT bool fuzzyEqual(const QSizeF &a, const QSizeF &b);
ORVANE_STYLE_EXPORT bool fuzzyEqual(const QRectF &a, const QRectF &b);
ORVANE_STYLE_EXPORT bool fuzzyEqual(const QMarginsF &a, const QMarginsF &b);
ORVANE_STYLE_EXPORT bool exactEqual(const QMarginsF &a, const QMarginsF &b);

// Per-corner radii: topLeft, topRight, bottomLeft, bottomRight.
struct ORVANE_STYLE_EXPORT StyleCornerRadii
{
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;

    StyleCornerRadii() = default;
    StyleCornerRadii(double tl, double tr, double bl, double br)
        : topLeft(tl), topRight(tr), bottomLeft(bl), bottomRight(br) {}
    // Exact comparison of the four values.
    bool operator==(const StyleCornerRadii &o) const
    {
        return topLeft == o.topLeft && topRight == o.topRight
            && bottomLeft == o.bottomLeft && bottomRight == o.bottomRight;
    }
    bool operator!=(const StyleCornerRadii &o) const { return !(*this == o); }
};

// The opaque handle of an object; in this tree the object's address.
using StyleObjectHandle = StyleObject *;

} // namespace dc

#endif // DC_STYLEDEFS_H
