/*
 * Places the items of a row one after another, horizontally or vertically, and shares the
 * available length among them. placeRow runs distribute first, which fills rowSlots with a size
 * and a following gap for each item, and then walks those slots, letting every item lay itself out
 * at the running offset. mainOf and acrossOf select the length along the row and the extent across
 * it, so one body of code serves both directions. naturalRect measures the row from the items'
 * present geometry, while calcSizeHint and calcSizeLimits combine the items' hints and limits.
 */
#include "stylelayout.h"
#include "stylelayout_p.h"

#include "dcgeometry.h"

#include <algorithm>

using namespace dc::layout;

namespace {

// Tells whether a change in length is shared out by size hint or leaves the other items as they
// are. Without pending rectangles sharing applies; with them, only when the owner's frame keeps
// its aspect ratio.
bool isProportional(const dc::DCLayoutItem *placing)
{
    dc::StyleObjectLayout *owner = dc::objectLayoutOf(placing);
    if (!owner)
        return false;
    if (placing->pendingRects.isEmpty())
        return true;
    dc::IStyleFrame *frame = owner->ownerFrame();
    return frame && frame->isAspectRatio();
}

int ownerAlignment(const dc::DCLayoutItem *placing)
{
    dc::StyleObjectLayout *owner = dc::objectLayoutOf(placing);
    dc::IStyleFrame *frame = owner ? owner->ownerFrame() : nullptr;
    return frame ? int(frame->contentAlignment()) : 0;
}

} // namespace

// Fills rowSlots and returns the size the row takes. A main length of -1 in A means the row is
// unconstrained and sets its own length. Items that refuse their share are frozen at the size they
// accept, and the rest is shared again among the others.
QSizeF dc::DCRowLayout::distribute(const QSizeF &A, int *flags)
{
    const bool vertical = isVertical();
    const int n = int(items.size());
    rowSlots = QList<DCRowSlot>(n);
    const bool canonical = (*flags & (Measure | Canonical)) != 0;
    const bool unconstrained = mainOf(A, vertical) == -1;
    const bool proportional = isProportional(this);
    // E is the hint total of the items not yet fixed, and adjust the length the fixed ones took
    // beyond their base size. In canonical mode with no spacing, hints 100 and 300 in 600 get 150
    // and 450; if the second accepts just 400, E becomes 100 and adjust 100, so the first gets 100
    // + (200 - 100) * 1 = 200 and the sum is 600 again.
    double E = mainOf(sizeHint, vertical);
    double adjust = 0;
    double maxAcross = -1;
    const double deltaMain = mainOf(A, vertical) - mainOf(geometry.size(), vertical);

    // Extra length for the whole row, projected from its pending items. If one with hint 100 is
    // asked to be 150 in a row of 400, the extra is 50 * 400 / 100 = 200, so all shares grow by
    // half. An empty item counts with its hint, which cancels out in the D - T form.
    auto pendingExtra = [&](bool incremental) {
        double T = 0, D = 0, G = 0;
        for (auto it = pendingRects.cbegin(); it != pendingRects.cend(); ++it) {
            const DCLayoutItem *k = it.key();
            const double hint = mainOf(k->sizeHint, vertical);
            T += hint;
            D += k->isEmpty() ? hint : mainOf(it.value().size(), vertical);
            G += mainOf(k->geometry.size(), vertical);
        }
        const double factor = isZero(T) ? 0 : E / T;
        return incremental ? (D - G) * factor : (D - T) * factor;
    };

    double used = 0;
    int flexCount = 0;
    // Each restart fixes one more slot, so there are at most n + 1 passes.
    for (int pass = 0; pass <= n + 1; ++pass) {
        used = 0;
        flexCount = 0;
        const DCLayoutItem *prev = nullptr;
        bool restart = false;
        for (int i = 0; i < n && !restart; ++i) {
            DCLayoutItem *item = items.at(i);
            const bool empty = item->isEmpty();
            if (!empty) {
                if (prev && !prev->isLayout() && prev->spacing < 0)
                    ++flexCount;
                prev = item;
            }
            DCRowSlot &slot = rowSlots[i];
            if (!slot.fixed) {
                setAcross(slot.size, vertical, acrossOf(A, vertical));
                const auto pending = pendingRects.constFind(item);
                const bool hasPending = pending != pendingRects.constEnd();
                const double hintMain = mainOf(item->sizeHint, vertical);
                const double factor = isZero(E) ? 0 : hintMain / E;
                if (unconstrained || !hasPending) {
                    double main;
                    if (proportional) {
                        if (canonical) {
                            const double extra = unconstrained
                                    ? pendingExtra(false)
                                    : mainOf(A, vertical) - spacing - mainOf(sizeHint, vertical);
                            main = hintMain + (extra - adjust) * factor;
                        } else {
                            const double extra = unconstrained ? pendingExtra(true) : deltaMain - adjust;
                            main = mainOf(item->geometry.size(), vertical) + extra * factor;
                        }
                    } else {
                        main = (unconstrained && hasPending) ? mainOf(pending.value().size(), vertical)
                                                             : mainOf(item->geometry.size(), vertical);
                    }
                    setMain(slot.size, vertical, main);
                } else {
                    const double pMain = mainOf(pending.value().size(), vertical);
                    // d is how far the proposed rectangle exceeds the length on offer. With none,
                    // the item keeps its pending length and is fixed; otherwise it gives up d, or
                    // its share of d: pending 120, d 50 and factor 0.25 leave 107.5.
                    double d = mainOf(proposedRect.size(), vertical) - mainOf(A, vertical);
                    slot.fixed = isZero(d);
                    setMain(slot.size, vertical, pMain);
                    if (!slot.fixed) {
                        if (proportional)
                            d *= factor;
                        setMain(slot.size, vertical, pMain - d);
                    }
                }
                const QSizeF m = item->sizeForSize(slot.size);
                if (!fuzzySame(acrossOf(m, vertical), acrossOf(slot.size, vertical)))
                    setAcross(slot.size, vertical, acrossOf(m, vertical));
                maxAcross = std::max(maxAcross, acrossOf(slot.size, vertical));
                if (!fuzzySame(mainOf(m, vertical), mainOf(slot.size, vertical))) {
                    setMain(slot.size, vertical, mainOf(m, vertical));
                    // In a horizontal row an item with a pending rectangle takes the accepted
                    // length but stays open, so a later pass computes it again.
                    slot.fixed = vertical ? true : !hasPending;
                }
                slot.fixed = slot.fixed || empty;
                if (slot.fixed) {
                    if (!empty) {
                        // Take the fixed item out of the sharing; the pass must restart because
                        // earlier slots were computed with the old E and adjust. Empty items are
                        // left out, as calcSizeHint does not count them.
                        E -= hintMain;
                        adjust += mainOf(slot.size, vertical)
                                - (canonical ? hintMain : mainOf(item->geometry.size(), vertical));
                    }
                    restart = true;
                    continue;
                }
            }
            if (!empty)
                used += mainOf(slot.size, vertical);
        }
        if (!restart)
            break;
    }

    auto result = [&]() {
        QSizeF s;
        setMain(s, vertical, used);
        setAcross(s, vertical, maxAcross >= 0 ? maxAcross : acrossOf(A, vertical));
        return s;
    };
    if (flexCount == 0 && !(spacing > 0))
        return result();

    double flexGap = canonical ? 0 : flexibleGap;
    // With a known length the flexible gaps split what the items leave: 500 minus 440 over two
    // gaps is 30 each, and an overfull row gets 0.
    if (!unconstrained)
        flexGap = flexCount < 1 ? 0 : std::max(0.0, mainOf(A, vertical) - used) / flexCount;
    int prevIndex = -1;
    for (int i = 0; i < n; ++i) {
        DCLayoutItem *item = items.at(i);
        if (item->isEmpty())
            continue;
        if (prevIndex >= 0) {
            const DCLayoutItem *p = items.at(prevIndex);
            double gap;
            if (p->isLayout())
                gap = 0;
            else if (p->spacing >= 0)
                gap = std::max(0.0, p->spacing);
            else
                gap = flexGap;
            // Written to the previous slot when the next non-empty item turns up, so nothing
            // trails the last one.
            rowSlots[prevIndex].spacingAfter = gap;
            used += gap;
        }
        prevIndex = i;
    }
    return result();
}

QRectF dc::DCRowLayout::placeRow(const QRectF &available, int *flags)
{
    const bool vertical = isVertical();
    // Negative sizes become 0, so distribute is always constrained when called from here.
    const QRectF a(available.topLeft(),
                   QSizeF(std::max(0.0, available.width()), std::max(0.0, available.height())));
    const int alignment = ownerAlignment(this);
    const QSizeF s = distribute(a.size(), flags);
    // 0x1f picks the horizontal alignment bits and 0x1e0 the vertical ones, so the masks trade
    // places with the direction.
    const int mainBits = vertical ? (alignment & 0x1e0) : (alignment & 0x1f);
    const int acrossBits = vertical ? (alignment & 0x1f) : (alignment & 0x1e0);
    const QPointF origin = alignedRect(0, mainBits, s, a).topLeft();
    double sum = 0;
    for (int i = 0; i < items.size(); ++i) {
        DCLayoutItem *item = items.at(i);
        const DCRowSlot &slot = rowSlots.at(i);
        QRectF r = vertical ? QRectF(origin.x(), origin.y() + sum, a.width(), slot.size.height())
                            : QRectF(origin.x() + sum, origin.y(), slot.size.width(), a.height());
        if (!item->isLayout())
            r = alignedRect(0, acrossBits, slot.size, r);
        // The item may settle on another size than its slot; the offset advances by what it took,
        // which keeps the next item clear of it.
        r = item->doLayout(r, flags);
        if (!item->isEmpty())
            sum += mainOf(r.size(), vertical);
        sum += slot.spacingAfter;
    }
    return QRectF(origin, s);
}

QRectF dc::DCRowLayout::calculateGeometry(const QRectF &available, int *flags)
{
    return placeRow(available, flags);
}

// Items of 100 and 50 with 30 between them and a negative spacing on the first give a length of
// 180 and a flexible gap of 30. Empty items count for the position and the extent across, not for
// the length; overlaps count as 0.
QRectF dc::DCRowLayout::naturalRect(double *outSpacing, double *outFlexibleGap)
{
    const bool vertical = isVertical();
    *outSpacing = 0;
    *outFlexibleGap = 0;
    if (items.isEmpty())
        return QRectF();
    double left = items.first()->geometry.left();
    double top = items.first()->geometry.top();
    double across = 0;
    for (const DCLayoutItem *item : std::as_const(items)) {
        left = std::min(left, item->geometry.left());
        top = std::min(top, item->geometry.top());
        across = std::max(across, acrossOf(item->geometry.size(), vertical));
    }
    double main = 0, fixedSum = 0, flexSum = 0;
    int flexCount = 0;
    const DCLayoutItem *prev = nullptr;
    for (const DCLayoutItem *item : std::as_const(items)) {
        if (item->isEmpty())
            continue;
        main += mainOf(item->geometry.size(), vertical);
        if (prev) {
            if (prev->isLayout()) {
                // a docked sub-layout is never followed by a gap
            } else if (prev->spacing < 0) {
                const double lead = vertical ? item->geometry.top() : item->geometry.left();
                const double trail = vertical ? prev->geometry.bottom() : prev->geometry.right();
                const double gap = std::max(0.0, lead - trail);
                flexSum += gap;
                ++flexCount;
                main += gap;
            } else {
                const double gap = std::max(0.0, prev->spacing);
                fixedSum += gap;
                main += gap;
            }
        }
        prev = item;
    }
    *outSpacing = fixedSum;
    *outFlexibleGap = flexCount ? flexSum / flexCount : 0;
    QSizeF size;
    setMain(size, vertical, main);
    setAcross(size, vertical, across);
    return QRectF(QPointF(left, top), size);
}

// Gaps are left out; distribute subtracts the row's spacing itself in canonical mode. The items'
// hints are read as they are, so they must be up to date.
QSizeF dc::DCRowLayout::calcSizeHint(bool force)
{
    Q_UNUSED(force);
    const bool vertical = isVertical();
    double main = 0, across = 0;
    for (const DCLayoutItem *item : std::as_const(items)) {
        if (!item->isEmpty())
            main += mainOf(item->sizeHint, vertical);
        across = std::max(across, acrossOf(item->sizeHint, vertical));
    }
    QSizeF s;
    setMain(s, vertical, main);
    setAcross(s, vertical, across);
    return s;
}

void dc::DCRowLayout::calcSizeLimits()
{
    DCLayoutItem::calcSizeLimits();
    if (items.isEmpty())
        return;
    const bool vertical = isVertical();
    bool first = true;
    for (DCLayoutItem *item : std::as_const(items)) {
        item->calcSizeLimits();
        // The first item replaces the base limits, which would otherwise be counted into the sums.
        if (first) {
            minSize = item->minSize;
            maxSize = item->maxSize;
            hasText = item->hasText;
            first = false;
            continue;
        }
        setMain(minSize, vertical, mainOf(minSize, vertical) + mainOf(item->minSize, vertical));
        // Capped because several unlimited items would add up beyond the largest shape size.
        setMain(maxSize, vertical,
                std::min(MaximumShapeSize, mainOf(maxSize, vertical) + mainOf(item->maxSize, vertical)));
        // Across the row all items must fit, so the strictest limits win: maxima of 200 and 150
        // give 150.
        setAcross(minSize, vertical, std::max(acrossOf(minSize, vertical), acrossOf(item->minSize, vertical)));
        setAcross(maxSize, vertical, std::min(acrossOf(maxSize, vertical), acrossOf(item->maxSize, vertical)));
        hasText = hasText || item->hasText;
    }
}
