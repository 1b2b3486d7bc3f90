//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//
#ifndef GRAPHICPRIMITIVE_P_H
#define GRAPHICPRIMITIVE_P_H

#include "graphicprimitive.h"

#include <memory>
#include <vector>

// Children of a primitive with many of them, sorted along the axis they are
// spread over, so that a hit test looks at the few children near the point
// instead of all of them. Rebuilt lazily after any change of the children's
// list, order, geometry or fixed flags.
struct GraphicChildIndex
{
    bool vertical = false;
    std::vector<int> order;  // unfixed children, by start along the axis
    std::vector<int> starts; // their start along the axis
    std::vector<int> maxEnd; // running maximum of their end (exclusive)
    std::vector<int> fixed;  // children fixed on an axis, tested one by one
};

class ORVANE_GRID_AUTOTEST_EXPORT GraphicPrimitivePrivate
{
public:
    enum Flag : quint8
    {
        Visible = 0x01,
        Pressed = 0x02,
        DblClicked = 0x04,
        Transparent = 0x08,
        Masked = 0x10,
        Updating = 0x20,
        HasCursor = 0x40
    };

    GraphicPrimitivePrivate();
    virtual ~GraphicPrimitivePrivate();

    bool testFlag(Flag f) const { return (flags & f) != 0; }
    void setFlag(Flag f, bool on)
    {
        if (on)
            flags |= f;
        else
            flags &= quint8(~f);
    }

    // Offset that the ancestors of p add to p's own rectangle on the way to
    // the control: inner origins, less scroll offsets along unfixed axes.
    static QPoint chainOffset(const GraphicPrimitive *p);
    // Scroll offsets of p itself when it scrolls, else zero.
    static QPoint ownScroll(const GraphicPrimitive *p);
    // Extent of the visible vertical (x) and horizontal (y) bars of p.
    static QPoint barExtent(const GraphicPrimitive *p);

    GraphicPrimitive *orv_q_ptr = nullptr;
    GraphicControl *control = nullptr;
    int id = 0;
    QRect rect;
    QPen borderPen;
    int borderLeft = 0;
    int borderRight = 0;
    int borderTop = 0;
    int borderBottom = 0;
    GraphicPrimitive *parent = nullptr;
    QList<GraphicPrimitive *> children;
    double opacity = 1.0;
    QCursor cursor;
    GridGraphicMask mask;
    bool fixedX = false;
    bool fixedY = false;
    quint8 flags = Visible;
    bool indexDirty = true;
    std::unique_ptr<GraphicChildIndex> childIndex;
    // Made on the first guard only: most primitives are never guarded.
    mutable std::shared_ptr<const char> life;

    // Children beyond which hit tests go through the index.
    static constexpr int IndexThreshold = 24;
    void invalidateIndex() { indexDirty = true; }
    static void invalidateParentIndex(const GraphicPrimitive *child);
    void buildIndex();

    ORV_DECLARE_PUBLIC(GraphicPrimitive)
};

#endif // GRAPHICPRIMITIVE_P_H
