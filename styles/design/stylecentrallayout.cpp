/*
 * Places the children of a layout's central area, the part left over once the docked side layouts
 * have taken their share. A child's canonical record holds its margins and size, and a change of
 * the area is shared out in proportion to that record. calculateGeometry goes from an area to the
 * child rects, while rectForChild goes back from a wanted child rect to the area. When rects are
 * pending and the owner's frame does not keep its aspect ratio, those rects are moved into place
 * instead, and usePending makes naturalRect see them.
 */
#include "stylelayout.h"
#include "stylelayout_p.h"

#include "styleshape.h"

#include <algorithm>
#include <cmath>

using namespace dc::layout;

namespace {

dc::StyleShape *shapeOf(const dc::DCLayoutItem *item)
{
    return static_cast<const dc::DCStyleShapeLayoutItem *>(item)->shape;
}

bool ownerHasFixedFrame(const dc::DCLayoutItem *item)
{
    dc::StyleObjectLayout *owner = dc::objectLayoutOf(item);
    return owner && owner->hasFixedFrame();
}

bool isProportionalItem(const dc::DCLayoutItem *placing)
{
    dc::StyleObjectLayout *owner = dc::objectLayoutOf(placing);
    if (!owner)
        return false;
    if (placing->pendingRects.isEmpty())
        return true;
    dc::IStyleFrame *frame = owner->ownerFrame();
    return frame && frame->isAspectRatio();
}

QRectF centralArea(dc::StyleObjectLayout *owner, const QRectF &r)
{
    double left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    if (owner->hasLeftLayout())
        left += owner->leftLayout()->geometry.width();
    if (owner->hasTopLayout())
        top += owner->topLayout()->geometry.height();
    if (owner->hasRightLayout())
        right -= owner->rightLayout()->geometry.width();
    if (owner->hasBottomLayout())
        bottom -= owner->bottomLayout()->geometry.height();
    double w = right - left, h = bottom - top;
    // Docked layouts can take more than there is: a width of 100 with 30 docked left and 80 docked
    // right leaves -10, which becomes 0. The left and top edges stay where the docks put them.
    if (w <= 1e-12)
        w = 0;
    if (h <= 1e-12)
        h = 0;
    return QRectF(left, top, w, h);
}

dc::DCEffectiveConstraints effectiveConstraints(const dc::DCLayoutItem *child)
{
    dc::StyleShape *shape = shapeOf(child);
    dc::DCEffectiveConstraints k = constraintsOf(shape);
    const int align = alignOf(shape);
    k.horizontalSpacing = (align == AlignLeft || align == AlignRight) ? std::max(0.0, k.horizontalSpacing) : 0;
    k.verticalSpacing = (align == AlignTop || align == AlignBottom) ? std::max(0.0, k.verticalSpacing) : 0;
    // In a frame that is not fixed, a zero canonical margin becomes an anchor, so a child that
    // touches an edge takes no share of the change as margin there and goes on touching it.
    if (align == AlignNone && !ownerHasFixedFrame(child)) {
        const dc::DCCentralRecord c = canonicalOf(shape);
        if (isZero(c.left))
            k.anchorLeft = true;
        if (isZero(c.right))
            k.anchorRight = true;
        if (isZero(c.top))
            k.anchorTop = true;
        if (isZero(c.bottom))
            k.anchorBottom = true;
    }
    return k;
}

dc::DCCentralRecord currentRecord(const dc::DCLayoutItem *child)
{
    dc::DCCentralRecord r;
    const QRectF g = child->geometry;
    r.width = std::max(dc::MinimumShapeSize, g.width());
    r.height = std::max(dc::MinimumShapeSize, g.height());
    if (alignOf(shapeOf(child)) == AlignNone && child->parent) {
        const QRectF p = child->parent->geometry;
        r.left = g.left() - p.left();
        r.right = p.right() - g.right();
        r.top = g.top() - p.top();
        r.bottom = p.bottom() - g.bottom();
    }
    return r;
}

// The child's record in the available area (before the area's top-left is added).
dc::DCCentralRecord placeByConstraints(dc::DCLayoutItem *child, bool fixedFrame, bool canonicalMode,
                                       const QRectF &available)
{
    dc::DCEffectiveConstraints k = effectiveConstraints(child);
    // In the first pass the size takes part in the change even for a child with a fixed size;
    // sizeForSize below decides what the child really accepts.
    k.fixedWidth = false;
    k.fixedHeight = false;
    const dc::DCCentralRecord c = canonicalOf(shapeOf(child));
    dc::DCCentralRecord out = canonicalMode ? c : currentRecord(child);
    if (k.anchorLeft)
        out.left = c.left;
    if (k.anchorRight)
        out.right = c.right;
    if (k.anchorTop)
        out.top = c.top;
    if (k.anchorBottom)
        out.bottom = c.bottom;

    // Take canonical left 10, width 80, right 10 with no anchors and 200 available. The change of
    // 100 is split into 10, 80 and 10, which gives 20, 160, 20.
    dc::DCCentralRecord res;
    double width, height;
    if (canonicalMode) {
        const QSizeF outer(c.left + c.width + c.right, c.top + c.height + c.bottom);
        res = dc::distributeDelta(c, k, available.size() - outer);
        width = c.width + res.width;
        height = c.height + res.height;
    } else {
        const QSizeF outer(out.left + out.width + out.right, out.top + out.height + out.bottom);
        res = dc::distributeDelta(c, k, available.size() - outer);
        width = child->geometry.width() + res.width;
        height = child->geometry.height() + res.height;
    }
    QSizeF size(width, height);
    if (!fixedFrame)
        size = size.boundedTo(available.size());
    const QSizeF m = child->sizeForSize(size);
    double dLeft = res.left, dRight = res.right, dTop = res.top, dBottom = res.bottom;
    double dWidth = res.width, dHeight = res.height;
    if (!fuzzySame(m, QSizeF(width, height))) {
        // The child did not accept the size, so the difference goes to the margins alone. In the
        // example above, a child that stops at 100 leaves a rest of 60, the margins gain 30 each,
        // and the result is 50, 100, 50, still 200 in all.
        k.fixedWidth = true;
        k.fixedHeight = true;
        const QSizeF rest = QSizeF(width, height) - m;
        const dc::DCCentralRecord res2 = dc::distributeDelta(c, k, rest);
        dLeft += res2.left;
        dRight += res2.right;
        dTop += res2.top;
        dBottom += res2.bottom;
        dWidth = res.width - rest.width();
        dHeight = res.height - rest.height();
    }
    out.width += dWidth;
    out.height += dHeight;
    out.left += dLeft;
    out.right += dRight;
    out.top += dTop;
    out.bottom += dBottom;
    // Negative margins are kept only in a fixed frame, where a child may stick out over the edge.
    if (!fixedFrame) {
        out.left = std::max(0.0, out.left);
        out.right = std::max(0.0, out.right);
        out.top = std::max(0.0, out.top);
        out.bottom = std::max(0.0, out.bottom);
    }
    return out;
}

} // namespace

// Splits delta over left margin, width and right margin, weighted by their absolute canonical
// values, and does the same vertically. Anchored margins and fixed sizes get nothing and drop out
// of the weights. With left 20 anchored, width 60, right 20 and a delta of 40, the weights add up
// to 80, so width gets 30 and right 10. An axis whose weights are all zero stays unchanged.
dc::DCCentralRecord dc::distributeDelta(const DCCentralRecord &c, const DCEffectiveConstraints &k,
                                        const QSizeF &delta)
{
    DCCentralRecord r;
    const double W = (k.fixedWidth ? 0 : std::abs(c.width)) + (k.anchorLeft ? 0 : std::abs(c.left))
            + (k.anchorRight ? 0 : std::abs(c.right));
    if (W > 0) {
        r.width = k.fixedWidth ? 0 : delta.width() * std::abs(c.width) / W;
        r.left = k.anchorLeft ? 0 : delta.width() * std::abs(c.left) / W;
        r.right = k.anchorRight ? 0 : delta.width() * std::abs(c.right) / W;
    }
    const double H = (k.fixedHeight ? 0 : std::abs(c.height)) + (k.anchorTop ? 0 : std::abs(c.top))
            + (k.anchorBottom ? 0 : std::abs(c.bottom));
    if (H > 0) {
        r.height = k.fixedHeight ? 0 : delta.height() * std::abs(c.height) / H;
        r.top = k.anchorTop ? 0 : delta.height() * std::abs(c.top) / H;
        r.bottom = k.anchorBottom ? 0 : delta.height() * std::abs(c.bottom) / H;
    }
    return r;
}

// Applies the rule of distributeDelta the other way round: s is the change in the child's size,
// and the margin changes that go with it are worked out. With left 10, width 80, right 10 and a
// change of 40, each margin changes by 5. A canonical size of 0 gives no ratio, so the margins on
// that axis do not change.
dc::DCCentralRecord dc::marginsForSize(const DCCentralRecord &c, const DCEffectiveConstraints &k,
                                       const QSizeF &s)
{
    DCCentralRecord r;
    r.width = s.width();
    r.height = s.height();
    const double a = c.width + (k.anchorLeft ? 0 : std::abs(c.left)) + (k.anchorRight ? 0 : std::abs(c.right));
    if (a > 0) {
        const double scaled = s.width() * (c.width > 0 ? a / c.width : 0);
        r.left = k.anchorLeft ? 0 : scaled * std::abs(c.left) / a;
        r.right = k.anchorRight ? 0 : scaled * std::abs(c.right) / a;
    }
    const double b = c.height + (k.anchorTop ? 0 : std::abs(c.top)) + (k.anchorBottom ? 0 : std::abs(c.bottom));
    if (b > 0) {
        const double scaled = s.height() * (c.height > 0 ? b / c.height : 0);
        r.top = k.anchorTop ? 0 : scaled * std::abs(c.top) / b;
        r.bottom = k.anchorBottom ? 0 : scaled * std::abs(c.bottom) / b;
    }
    return r;
}

// A fixed frame gives its own size, placed at the origin and less the docked layouts. Otherwise
// the result is the union of the children's rects, with pending rects taking precedence while
// usePending is set. Mask content does not count, and without counted children the rect is empty.
QRectF dc::DCCentralLayout::naturalRect(double *outSpacing, double *outFlexibleGap)
{
    *outSpacing = 0;
    *outFlexibleGap = 0;
    StyleObjectLayout *owner = objectLayoutOf(this);
    if (owner && owner->hasFixedFrame())
        return centralArea(owner, QRectF(QPointF(0, 0), owner->ownerFrame()->frameSize()));
    QRectF united;
    bool any = false;
    for (const DCLayoutItem *item : std::as_const(items)) {
        if (item->isMaskContent())
            continue;
        QRectF r = item->geometry;
        if (usePending) {
            const auto it = pendingRects.constFind(item);
            if (it != pendingRects.constEnd())
                r = it.value();
        }
        united = any ? united.united(r) : r;
        any = true;
    }
    return any ? united : QRectF();
}

// Corrects the pending rects when their natural size differs from the area that was granted. The
// surplus is shared between opposite sides by how far nat and the current geometry differ on each,
// then taken off each child's edge movement. The caller makes sure that pendingRects is not empty.
void dc::DCCentralLayout::reanchor(const QRectF &nat, const QRectF &a)
{
    const QSizeF diff = nat.size() - a.size();
    const QRectF g = geometry;
    double L = g.left() - nat.left(), T = g.top() - nat.top();
    double R = nat.right() - g.right(), B = nat.bottom() - g.bottom();
    // Opposite signs on one axis mean that the rect moved as well as changed size. Folding one
    // side into the other keeps their sum, the net change in size: T 10 and B -4 become 6 and 0.
    if (T > 0 && B < 0) {
        T += B;
        B = 0;
    } else if (B > 0 && T < 0) {
        B += T;
        T = 0;
    }
    if (L > 0 && R < 0) {
        L += R;
        R = 0;
    } else if (R > 0 && L < 0) {
        R += L;
        L = 0;
    }
    const double SW = std::abs(L) + std::abs(R);
    const double SH = std::abs(T) + std::abs(B);
    double sL = SW <= 1e-12 ? 0 : diff.width() * std::abs(L) / SW;
    double sR = SW <= 1e-12 ? 0 : diff.width() * std::abs(R) / SW;
    double sT = SH <= 1e-12 ? 0 : diff.height() * std::abs(T) / SH;
    double sB = SH <= 1e-12 ? 0 : diff.height() * std::abs(B) / SH;
    QRectF P;
    bool any = false;
    for (auto it = pendingRects.cbegin(); it != pendingRects.cend(); ++it) {
        P = any ? P.united(it.value()) : it.value();
        any = true;
    }
    if (std::abs(sL) > 1e-12)
        sL -= std::abs(nat.left() - P.left());
    if (std::abs(sR) > 1e-12)
        sR -= std::abs(nat.right() - P.right());
    if (std::abs(sT) > 1e-12)
        sT -= std::abs(nat.top() - P.top());
    if (std::abs(sB) > 1e-12)
        sB -= std::abs(nat.bottom() - P.bottom());
    // m is how far a pending edge lies outside the child's current edge, and own is that side's
    // share of the surplus. With m 10, own 4 and no share on the opposite side, the edge moves out
    // by 6.
    auto shift = [](double m, double opposite, double own) {
        const double move = opposite > 0 ? -std::min(std::abs(m), std::abs(opposite))
                                         : std::min(std::abs(m), std::abs(opposite));
        return m - (move + own);
    };
    for (auto it = pendingRects.begin(); it != pendingRects.end(); ++it) {
        const QRectF p = it.value();
        const QRectF q = it.key()->geometry;
        const double mLeft = shift(q.left() - p.left(), sR, sL);
        const double mRight = shift(p.right() - q.right(), sL, sR);
        const double mTop = shift(q.top() - p.top(), sB, sT);
        const double mBottom = shift(p.bottom() - q.bottom(), sT, sB);
        it.value() = q.adjusted(-mLeft, -mTop, mRight, mBottom);
    }
}

QRectF dc::DCCentralLayout::calculateGeometry(const QRectF &available, int *flags)
{
    const QRectF a(available.topLeft(),
                   QSizeF(std::max(0.0, available.width()), std::max(0.0, available.height())));
    const bool fixedFrame = ownerHasFixedFrame(this);
    const bool measure = (*flags & Measure) != 0;
    if (fixedFrame && measure)
        return a;
    const bool canonicalMode = (*flags & (Measure | Canonical)) != 0;
    const bool proportional = isProportionalItem(this);
    QPointF offset;
    if (!proportional) {
        double s, f;
        // naturalRect must see the pending rects just for these calls. After reanchor has
        // rewritten them, the union has to be taken again, as its corner becomes the offset.
        usePending = true;
        QRectF nat = naturalRect(&s, &f);
        if (!fuzzySame(nat.size(), a.size()) && !pendingRects.isEmpty()) {
            reanchor(nat, a);
            nat = naturalRect(&s, &f);
        }
        usePending = false;
        offset = nat.topLeft();
    }
    QRectF united;
    bool any = false;
    for (DCLayoutItem *child : std::as_const(items)) {
        QRectF r;
        if (proportional) {
            const DCCentralRecord out = placeByConstraints(child, fixedFrame, canonicalMode, a);
            r = QRectF(out.left, out.top, out.width, out.height).translated(a.topLeft());
            const DCCentralRecord c = canonicalOf(shapeOf(child));
            if (!fixedFrame && measure) {
                const double unionLeft = any ? united.left() : 0;
                const double unionRight = any ? united.right() : 0;
                const double unionTop = any ? united.top() : 0;
                const double unionBottom = any ? united.bottom() : 0;
                // When measuring with more room than the canonical outer size, an edge with a
                // canonical margin is set on the union built so far, so it does not extend it. The
                // first child uses 0 in its place, and the outcome depends on the order of items.
                if (a.width() > c.left + c.width + c.right) {
                    if (!isZero(c.left))
                        r.setLeft(unionLeft);
                    if (!isZero(c.right))
                        r.setRight(unionRight);
                }
                if (a.height() > c.top + c.height + c.bottom) {
                    if (!isZero(c.top))
                        r.setTop(unionTop);
                    if (!isZero(c.bottom))
                        r.setBottom(unionBottom);
                }
            }
        } else {
            r = pendingRects.value(child, child->geometry);
            // Moves the union's top-left corner onto the area's: with the union at (20, 10) and
            // the area at (100, 50), a child at (30, 15) goes to (110, 55).
            r.moveTopLeft(r.topLeft() - offset + a.topLeft());
        }
        // Outside measuring, the rect that doLayout returns is the one that counts, as it may
        // differ from the one asked for.
        if (!measure)
            r = child->doLayout(r, flags);
        if (!child->isMaskContent()) {
            united = any ? united.united(r) : r;
            any = true;
        }
    }
    if (fixedFrame)
        return a;
    return any ? united : QRectF();
}

QSizeF dc::DCCentralLayout::calcSizeHint(bool force)
{
    Q_UNUSED(force);
    double w = 0, h = 0;
    for (const DCLayoutItem *item : std::as_const(items)) {
        const DCCentralRecord c = canonicalOf(shapeOf(item));
        w = std::max(w, c.left + c.width + c.right);
        h = std::max(h, c.top + c.height + c.bottom);
    }
    if (w <= 1e-12)
        w = 1e-6;
    if (h <= 1e-12)
        h = 1e-6;
    return QSizeF(w, h);
}

// Each child works out its limits before they are read. Both limits are widened to the largest
// value among the children, so minimums of 10 by 40 and 30 by 20 give at least 30 by 40.
void dc::DCCentralLayout::calcSizeLimits()
{
    minSize = QSizeF(MinimumShapeSize, MinimumShapeSize);
    maxSize = QSizeF(MaximumShapeSize, MaximumShapeSize);
    hasText = false;
    for (DCLayoutItem *item : std::as_const(items)) {
        item->calcSizeLimits();
        minSize = minSize.expandedTo(item->minSize);
        maxSize = maxSize.expandedTo(item->maxSize);
        hasText = hasText || item->hasText;
    }
}

// Finds the area in which child would end up at rect. Outside proportional mode rect is not used,
// and the union with the pending rects is the answer. Otherwise the margins grow along with the
// child: with left 10, width 80, right 10 and a rect 120 wide, each margin becomes 15, so the area
// is 150 wide and starts 15 to the left of rect.
QRectF dc::DCCentralLayout::rectForChild(DCLayoutItem *child, const QRectF &rect, int *flags)
{
    if (!isProportionalItem(this)) {
        double s, f;
        usePending = true;
        const QRectF r = naturalRect(&s, &f);
        usePending = false;
        return r;
    }
    const bool canonicalMode = (*flags & (Measure | Canonical)) != 0;
    const DCEffectiveConstraints k = effectiveConstraints(child);
    const DCCentralRecord c = canonicalOf(shapeOf(child));
    const DCCentralRecord d = canonicalMode ? c : currentRecord(child);
    // The change is measured from the size the record holds, so that a shape
    // smaller than the smallest size does not come back that much larger.
    const QSizeF base(d.width, d.height);
    const DCCentralRecord res = marginsForSize(c, k, rect.size() - base);
    double left = d.left + res.left, top = d.top + res.top;
    double right = d.right + res.right, bottom = d.bottom + res.bottom;
    if (!ownerHasFixedFrame(this)) {
        left = std::max(0.0, left);
        top = std::max(0.0, top);
        right = std::max(0.0, right);
        bottom = std::max(0.0, bottom);
    }
    return QRectF(rect.left() - left, rect.top() - top, d.width + res.width + left + right,
                  d.height + res.height + top + bottom);
}
