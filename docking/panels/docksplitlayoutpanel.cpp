/*
 * Divides a split's length among its children, keeps a draggable handle between non-empty
 * neighbours, and works out where a dragged panel would land. Each panel's dockSize is its
 * remembered wish; computeSizes turns the wishes into assignedLength, which layoutPass reads to
 * place panels and handles in one walk. That walk matches handles to children by index, so it
 * depends on rebuildSplitters keeping one handle fewer than there are non-empty children. A drag
 * captures the on-screen sizes into dockSize, shifts length between the two neighbours there and
 * requests a relayout. The previews share computeSizes but leave dockSize untouched.
 */
#include "docksplitlayoutpanel.h"
#include "docksplitlayoutpanel_p.h"

#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockwindowbase.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <cmath>

namespace {

// MulDiv over 64-bit operands, rounding half away from zero; the products of
// many large remembered sizes overflow 64 bits, so they are taken in 128.
qint64 mulDiv64(qint64 a, qint64 b, qint64 c)
{
    // A zero divisor gives 0 instead of a division fault.
    if (c == 0)
        return 0;
#if defined(__SIZEOF_INT128__)
    const __int128 p = static_cast<__int128>(a) * b;
    const __int128 cc = c < 0 ? -static_cast<__int128>(c) : c;
    // Rounding works on magnitudes and the sign is put back last, so halves behave alike on both
    // sides: 5 * 1 / 2 becomes (5 + 1) / 2 = 3, and -5 * 1 / 2 becomes -3.
    const bool negative = (p < 0) != (c < 0);
    const __int128 ap = p < 0 ? -p : p;
    const __int128 q = (ap + cc / 2) / cc;
    return static_cast<qint64>(negative ? -q : q);
#else
    return static_cast<qint64>(std::llround(static_cast<long double>(a) * b / c));
#endif
}

// Lengths summed along a split stop at the largest widget size instead of
// overflowing.
int cappedSum(qint64 a, qint64 b)
{
    // The 64-bit parameters keep the sum of two ints exact before it is clamped. A negative sum
    // becomes 0.
    return int(qBound(qint64(0), a + b, qint64(QWIDGETSIZE_MAX)));
}

int axisLength(const QSize &size, bool horizontal)
{
    return horizontal ? size.width() : size.height();
}

void setAxisLength(QSize &size, bool horizontal, int value)
{
    if (horizontal)
        size.setWidth(value);
    else
        size.setHeight(value);
}

} // namespace

DockSplitLayoutPanelPrivate::DockSplitLayoutPanelPrivate(DockLayoutEngine *engine)
    : DockLayoutPanelPrivate(engine)
{
}

DockSplitLayoutPanelPrivate::~DockSplitLayoutPanelPrivate()
{
    // The handles are also Qt children of the split. Deleting one here takes it out of its
    // parent's child list, so this has to run before QWidget's destructor deletes the children
    // that are left.
    qDeleteAll(splitters);
}

int DockSplitLayoutPanelPrivate::indexOfPanel(const DockPanelBase *panel) const
{
    return DockLayoutPanelPrivate::indexOfPanel(panel);
}

int DockSplitLayoutPanelPrivate::splitterWidth() const
{
    const QWidget *widget = owner;
    return widget->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, widget);
}

// Folds the limits of the non-empty children into one pair. Along the split they add up, handles
// included; across it the largest minimum and the smallest maximum win. Minimum widths of 50 and
// 80 side by side with a 4 pixel handle give 50 + 80 + 4 = 134.
void DockSplitLayoutPanelPrivate::sizeLimits(QSize &minimum, QSize &maximum) const
{
    // The base class's values survive only when no child is non-empty, because the first such
    // child overwrites both limits.
    DockLayoutPanelPrivate::sizeLimits(minimum, maximum);
    int count = 0;
    for (const DockPanelBase *child : panels) {
        if (child->orv_d().isEmpty())
            continue;
        QSize childMin(0, 0);
        QSize childMax(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        child->orv_d().sizeLimits(childMin, childMax);
        if (count == 0) {
            minimum = childMin;
            maximum = childMax;
        } else if (horizontal) {
            minimum.setWidth(cappedSum(minimum.width(), childMin.width()));
            maximum.setWidth(cappedSum(maximum.width(), childMax.width()));
            minimum.setHeight(qMax(minimum.height(), childMin.height()));
            maximum.setHeight(qMin(maximum.height(), childMax.height()));
        } else {
            minimum.setHeight(cappedSum(minimum.height(), childMin.height()));
            maximum.setHeight(cappedSum(maximum.height(), childMax.height()));
            minimum.setWidth(qMax(minimum.width(), childMin.width()));
            maximum.setWidth(qMin(maximum.width(), childMax.width()));
        }
        ++count;
    }
    // Handles stand only between non-empty children, so a single one adds nothing.
    if (count > 1) {
        const qint64 extra = qint64(count - 1) * splitterWidth();
        if (horizontal) {
            minimum.setWidth(cappedSum(minimum.width(), extra));
            maximum.setWidth(cappedSum(maximum.width(), extra));
        } else {
            minimum.setHeight(cappedSum(minimum.height(), extra));
            maximum.setHeight(cappedSum(maximum.height(), extra));
        }
    }
}

// Shares the length of rect among the children in proportion to their wishes, within their limits,
// and leaves the result in assignedLength. The wishes and limits are gathered first, then the
// filler takes spare room, then repeated sweeps settle the children. With writeBack false dockSize
// stays as it was, but assignedLength and wantedLength are still overwritten.
void DockSplitLayoutPanelPrivate::computeSizes(DockPanelManager *manager, const QList<DockPanelBase *> &children,
                                               const QRect &rect, bool horizontal, bool writeBack)
{
    if (children.isEmpty())
        return;
    const DockPanelManagerPrivate *md = manager != nullptr ? &manager->orv_d() : nullptr;
    const int w = md != nullptr ? md->splitterWidth() : 0;
    const DockLayoutPanel *central = md != nullptr ? md->centralPanel() : nullptr;
    const bool centralShown = md != nullptr && md->centralPanelVisible;

    const qint64 n = children.size();
    // This goes negative when rect is smaller than the handles alone. The shares then drop to zero
    // or below, and the children end up at their minimums.
    qint64 available = qint64(horizontal ? rect.width() : rect.height()) - qint64(w) * (n - 1);
    qint64 sum = 0;
    const int count = int(children.size());
    QVarLengthArray<int, 16> minimums(count);
    QVarLengthArray<int, 16> maximums(count);
    QVarLengthArray<qint64, 16> wanted(count);
    int filler = -1;
    for (int i = 0; i < count; ++i) {
        DockPanelBasePrivate &d = children.at(i)->orv_d();
        QSize minimum(0, 0);
        QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        d.sizeLimits(minimum, maximum);
        minimums[i] = axisLength(minimum, horizontal);
        // A maximum below the minimum is raised to it, since qBound needs an ordered range; the
        // minimum wins such a conflict.
        maximums[i] = qMax(minimums[i], axisLength(maximum, horizontal));
        d.assignedLength = -1;
        // A dockSize that was never set is -1 along the axis, so the clamp turns it into the
        // minimum.
        qint64 want = qBound(qint64(minimums[i]), qint64(axisLength(d.dockSize, horizontal)), qint64(maximums[i]));
        // The first child that finds the central panel becomes the filler: it asks for nothing and
        // takes what the others leave. When the central panel is hidden, this happens only while
        // the child has no valid remembered size.
        if (filler == -1 && central != nullptr && d.indexOfPanel(central) != -1
            && (centralShown || !d.dockSize.isValid())) {
            filler = i;
            want = 0;
            if (writeBack)
                d.dockSize = QSize(-1, -1);
        }
        wanted[i] = want;
        d.wantedLength = int(want);
        sum += want;
    }
    // With no room to spare the filler keeps a wish of 0 and is held at its minimum by the sweeps.
    // Otherwise it makes the wishes add up to exactly the available length: 1000 available and 300
    // wished elsewhere give it 700.
    if (filler != -1 && sum < available) {
        DockPanelBasePrivate &d = children.at(filler)->orv_d();
        wanted[filler] = available - sum;
        d.wantedLength = int(qMin<qint64>(wanted[filler], INT_MAX));
        // Only the split axis is stored. The other side stays -1 after the reset above, so the
        // size still counts as invalid and the child remains a filler if the central panel is
        // hidden later.
        if (writeBack)
            setAxisLength(d.dockSize, horizontal, d.wantedLength);
        sum = available;
    }

    QVarLengthArray<bool, 16> assigned(count);
    // QVarLengthArray leaves plain values uninitialized when constructed with a size, so the flags
    // need this loop.
    for (int i = 0; i < count; ++i)
        assigned[i] = false;
    bool finalSweep = false;
    // Each sweep either fixes at least one child at a limit or makes the next sweep the last, so
    // the loop ends. Take 300 available, three wishes of 100 and a minimum of 150 on the first:
    // sweep one fixes the first at 150, sweep two offers 75 to each of the others and fixes
    // nobody, and sweep three hands out those 75s. A sum of 0 ends it at once and leaves unsettled
    // children at -1.
    while (sum != 0) {
        // Both totals are frozen for the whole sweep. Fixing a child lowers available and sum for
        // the next sweep, but must not change the proportions of the children still to come in
        // this one.
        const qint64 total = available;
        const qint64 wantedSum = sum;
        qint64 running = 0;
        bool fixedAny = false;
        for (int i = 0; i < count; ++i) {
            if (assigned[i])
                continue;
            DockPanelBasePrivate &d = children.at(i)->orv_d();
            // A share is the difference of two rounded running totals, so rounding errors cancel
            // and the shares add up to total. Three equal wishes over 100 pixels give edges at 33,
            // 67 and 100, hence lengths 33, 34 and 33.
            const qint64 share =
                mulDiv64(running + wanted[i], total, wantedSum) - mulDiv64(running, total, wantedSum);
            running += wanted[i];
            if (finalSweep) {
                d.assignedLength = int(qBound(qint64(INT_MIN + 1), share, qint64(INT_MAX)));
                // The last sweep has no limit checks: the sweep before it used the same totals and
                // found every remaining share strictly inside its limits.
                assigned[i] = true;
            } else if (share <= minimums[i] || share >= maximums[i]) {
                const int bound = share <= minimums[i] ? minimums[i] : maximums[i];
                d.assignedLength = bound;
                assigned[i] = true;
                available -= bound;
                sum -= wanted[i];
                fixedAny = true;
            }
        }
        if (finalSweep)
            break;
        if (!fixedAny)
            finalSweep = true;
    }
}

void DockSplitLayoutPanelPrivate::layoutPass(const QRect &rect, const QList<DockPanelBase *> &children)
{
    // Placing a child can lead back here. The flag stops the nested pass, and rebuildSplitters
    // reads it too, so the handle list does not change during the walk.
    if (inLayout)
        return;
    inLayout = true;
    computeSizes(manager(), children, rect, horizontal, true);
    const DockPanelManager *m = manager();
    const int w = m != nullptr ? m->orv_d().splitterWidth() : splitterWidth();
    // The running edge is kept in 64 bits: children held at huge minimums
    // would carry it past the range of int; places beyond it are clamped.
    const qint64 limit = qint64(INT_MAX) - QWIDGETSIZE_MAX - w - 2;
    qint64 start = horizontal ? rect.left() : rect.top();
    int index = 0;
    for (DockPanelBase *child : children) {
        // A child that computeSizes left at -1 gets a length of 1.
        const int length = qAbs(child->orv_d().assignedLength);
        const int at = int(qMin(start, limit));
        QRect cursor = rect;
        QRect splitterRect;
        if (horizontal) {
            cursor.moveLeft(at);
            cursor.setWidth(qMin(length, QWIDGETSIZE_MAX));
            // QRect's right edge is the last pixel inside, hence the + 1. A 100 pixel child at 0
            // ends at 99, a 4 pixel handle covers 100 to 103, and the next child starts at 104.
            splitterRect = QRect(cursor.right() + 1, rect.top(), w, rect.height());
        } else {
            cursor.moveTop(at);
            cursor.setHeight(qMin(length, QWIDGETSIZE_MAX));
            splitterRect = QRect(rect.left(), cursor.bottom() + 1, rect.width(), w);
        }
        // Handle i lies behind the i-th non-empty child; the last child finds the list used up and
        // gets none.
        if (index < splitters.size()) {
            splitters.at(index)->setGeometry(splitterRect);
            splitters.at(index)->show();
            ++index;
        }
        child->orv_d().setPanelGeometry(cursor);
        start += qint64(length) + w;
    }
    inLayout = false;
}

void DockSplitLayoutPanelPrivate::setPanelGeometry(const QRect &rect)
{
    owner->setGeometry(rect);
    // An empty rectangle, which parents hand to empty children, resizes this widget but leaves its
    // own children where they were.
    if (!rect.isValid())
        return;
    QList<DockPanelBase *> nonEmpty;
    QList<DockPanelBase *> empty;
    const DockPanelManager *m = manager();
    const DockLayoutPanel *central = m != nullptr ? m->orv_d().centralPanel() : nullptr;
    bool centralHere = false;
    for (DockPanelBase *child : panels) {
        (child->orv_d().isEmpty() ? empty : nonEmpty).append(child);
        if (central != nullptr && child->orv_d().indexOfPanel(central) != -1)
            centralHere = true;
    }
    // A hidden central panel is shrunk to nothing before the pass, so it does not keep an area
    // from an earlier layout.
    const bool centralShown = m != nullptr && m->orv_d().centralPanelVisible;
    if (!nonEmpty.isEmpty() && centralHere && !centralShown)
        const_cast<DockLayoutPanel *>(central)->setGeometry(QRect(0, 0, 0, 0));
    for (DockPanelBase *child : empty)
        child->orv_d().setPanelGeometry(QRect(0, 0, 0, 0));
    if (!nonEmpty.isEmpty()) {
        // Children are placed in the split's own coordinates, so only the size of rect is passed
        // on.
        layoutPass(QRect(QPoint(0, 0), rect.size()), nonEmpty);
        owner->show();
    }
}

void DockSplitLayoutPanelPrivate::insertChild(DockPanelBase *child)
{
    // While foldIntoParent runs, the child goes to the front and a pending anchor is left alone;
    // removeChildPanel has the matching branch.
    if (collapsing) {
        panels.prepend(child);
        return;
    }
    // For children A, B, C with anchor B, the new one lands at index 2 after it or at 1 before it.
    // An anchor that is missing or not a child means the end or the front.
    const qsizetype index = anchor != nullptr ? panels.indexOf(anchor) : -1;
    qsizetype position;
    if (insertAfter)
        position = index == -1 ? panels.size() : index + 1;
    else
        position = index == -1 ? 0 : index;
    panels.insert(position, child);
    // The anchor serves one insertion only; without a new one, later children are appended.
    anchor = nullptr;
    insertAfter = true;
}

void DockSplitLayoutPanelPrivate::rebuildSplitters()
{
    if (engine != nullptr && engine->destroying)
        return;
    // Changed while the geometry pass runs: the next relayout rebuilds.
    if (inLayout) {
        splittersDirty = true;
        return;
    }
    // Inside an update bracket the relayout rebuilds once, at its end.
    const DockPanelManager *m = manager();
    if (m != nullptr && m->orv_d().updateCount > 0) {
        splittersDirty = true;
        return;
    }
    splittersDirty = false;
    auto *split = static_cast<DockSplitLayoutPanel *>(owner);
    QList<QPair<DockPanelBase *, DockPanelBase *>> pairs;
    if (panels.size() >= 2) {
        DockPanelBase *previous = nullptr;
        // Empty children are skipped, not treated as gaps: A, an empty panel and C give the single
        // pair A and C.
        for (DockPanelBase *child : std::as_const(panels)) {
            if (child->orv_d().isEmpty())
                continue;
            if (previous != nullptr)
                pairs.append(qMakePair(previous, child));
            previous = child;
        }
    }
    // Handles are kept and re-aimed; only the difference is made or deleted.
    while (splitters.size() > pairs.size())
        delete splitters.takeLast();
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (i < splitters.size())
            splitters.at(i)->setPanels(pairs.at(i).first, pairs.at(i).second);
        else
            splitters.append(new DockPanelSplitter(split, pairs.at(i).first, pairs.at(i).second, split));
    }
}

DockSplitLayoutPanel::DockSplitLayoutPanel(DockLayoutEngine *engine)
    : DockLayoutPanel(*new DockSplitLayoutPanelPrivate(engine))
{
    setFocusPolicy(Qt::NoFocus);
}

DockSplitLayoutPanel::DockSplitLayoutPanel(DockSplitLayoutPanelPrivate &d)
    : DockLayoutPanel(d)
{
    setFocusPolicy(Qt::NoFocus);
}

DockSplitLayoutPanel::~DockSplitLayoutPanel()
{
    if (dockWindow() != nullptr && dockWindow()->isFloatingWindow())
        dockWindow()->checkEmpty();
}

DockSplitLayoutPanelPrivate &DockSplitLayoutPanel::orv_d()
{
    // The cast relies on both constructors passing a DockSplitLayoutPanelPrivate to the base
    // class.
    return static_cast<DockSplitLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

const DockSplitLayoutPanelPrivate &DockSplitLayoutPanel::orv_d() const
{
    return static_cast<const DockSplitLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

bool DockSplitLayoutPanel::isHorizontal() const
{
    return orv_d().horizontal;
}

void DockSplitLayoutPanel::setHorizontal(bool horizontal)
{
    // This only stores the direction. Existing handles pick it up at their next setPanels call,
    // and the children at the next layout pass.
    orv_d().horizontal = horizontal;
}

void DockSplitLayoutPanel::adoptPanel(DockPanelBase *panel, bool horizontal)
{
    if (panel == nullptr)
        return;
    setHorizontal(horizontal);
    panel->setParentPanel(this);
    // A size with just one side set, such as (200, -1), is taken over as well; only a wholly unset
    // one is ignored.
    if (panel->orv_d().dockSize != QSize(-1, -1))
        orv_d().dockSize = panel->orv_d().dockSize;
}

void DockSplitLayoutPanel::setInsertAnchor(DockPanelBase *anchor, bool after)
{
    orv_d().anchor = anchor;
    orv_d().insertAfter = after;
}

// Only the split axis is overwritten, so the remembered cross size survives, and empty children
// keep the size they had. A drag needs this because apply converts pixels into shares of dockSize,
// which may differ from what is on screen.
void DockSplitLayoutPanel::captureSizes()
{
    DockSplitLayoutPanelPrivate &d = orv_d();
    setAxisLength(d.dockSize, d.horizontal, axisLength(size(), d.horizontal));
    for (DockPanelBase *child : std::as_const(d.panels)) {
        if (!child->orv_d().isEmpty())
            setAxisLength(child->orv_d().dockSize, d.horizontal, axisLength(child->size(), d.horizontal));
    }
}

void DockSplitLayoutPanel::foldIntoParent()
{
    auto *parent = qobject_cast<DockSplitLayoutPanel *>(parentPanel());
    if (parent == nullptr || childCount() != 1 || parent->childCount() != 1)
        return;
    DockPanelBase *child = orv_d().panels.constFirst();
    // The flag makes the parent treat insertion and removal as acting on its first entry,
    // whichever panel is named. That is unambiguous only because the parent holds nothing but this
    // split.
    parent->orv_d().collapsing = true;
    setParentPanel(nullptr);
    child->setParentPanel(parent);
    parent->orv_d().collapsing = false;
}

DockLayoutPanel::LayoutType DockSplitLayoutPanel::layoutType() const
{
    return Split;
}

// Copies the split recursively, child by child. The result is null when the copy was destroyed
// along the way, so callers have to check it.
DockLayoutPanel *DockSplitLayoutPanel::createCopyInstance() const
{
    auto *copy = new DockSplitLayoutPanel(orv_d().engine);
    copy->setHorizontal(isHorizontal());
    copy->setGeometry(geometry());
    // Moving the panels moves the focus; what is told of it may delete
    // children, the copy or the whole manager.
    const QPointer<DockSplitLayoutPanel> guard(copy);
    const QList<DockPanelBase *> &list = orv_d().panels;
    // The snapshot keeps the loop independent of changes to the live list, and a child deleted
    // meanwhile reads as null and is skipped.
    const QList<QPointer<DockPanelBase>> children(list.cbegin(), list.cend());
    for (const QPointer<DockPanelBase> &child : children) {
        auto *layout = qobject_cast<DockLayoutPanel *>(child.data());
        if (layout == nullptr || layout->isEmpty())
            continue;
        const QPointer<DockLayoutPanel> childCopy = layout->createCopyInstance();
        if (guard.isNull())
            return nullptr;
        if (!childCopy.isNull())
            childCopy->setParentPanel(copy);
        if (guard.isNull())
            return nullptr;
    }
    copy->orv_d().dockSize = orv_d().dockSize;
    return copy;
}

bool DockSplitLayoutPanel::canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center)
{
    if (!DockLayoutPanel::canDock(area, dragPanel, center))
        return false;
    if (area == Orvane::InsideDockPanelArea)
        return true;
    // On the side areas, a dragged tree that contains a DockDocumentPanel is refused.
    return DockPanelBasePrivate::treePanels(dragPanel, "DockDocumentPanel").isEmpty();
}

void DockSplitLayoutPanel::childLayoutChanged()
{
    DockLayoutPanel::childLayoutChanged();
    orv_d().rebuildSplitters();
}

QList<QWidget *> DockSplitLayoutPanel::splitters() const
{
    QList<QWidget *> result;
    for (DockPanelSplitter *splitter : orv_d().splitters)
        result.append(splitter);
    return result;
}

void DockSplitLayoutPanel::insertChildPanel(DockPanelBase *panel)
{
    orv_d().insertChild(panel);
}

void DockSplitLayoutPanel::removeChildPanel(DockPanelBase *panel)
{
    DockSplitLayoutPanelPrivate &d = orv_d();
    if (d.collapsing) {
        if (!d.panels.isEmpty())
            d.panels.removeFirst();
        return;
    }
    d.panels.removeOne(panel);
    // A removed panel must not remain as the anchor; the next insertion then goes to an end chosen
    // by insertAfter.
    if (d.anchor == panel)
        d.anchor = nullptr;
}

// The slot of panel in a row of entries laid out in r: one pixel wider than
// the laid-out child, the last entry reaching r's far edge.
static QRect slotRect(DockPanelManager *manager, const QList<DockPanelBase *> &list, const QRect &r,
                      bool horizontal, DockPanelBase *panel)
{
    // The live children's assignedLength is overwritten here, which does no lasting harm because
    // layoutPass recomputes it before reading.
    DockSplitLayoutPanelPrivate::computeSizes(manager, list, r, horizontal, false);
    const int w = manager != nullptr ? manager->orv_d().splitterWidth() : 0;
    QRect cursor = r;
    for (int i = 0; i < list.size(); ++i) {
        DockPanelBase *entry = list.at(i);
        const int length = qAbs(entry->orv_d().assignedLength);
        if (i + 1 < list.size()) {
            if (horizontal)
                cursor.setRight(cursor.left() + length);
            else
                cursor.setBottom(cursor.top() + length);
        } else {
            if (horizontal)
                cursor.setRight(r.right());
            else
                cursor.setBottom(r.bottom());
        }
        if (entry == panel)
            return cursor;
        if (horizontal)
            cursor.setLeft(cursor.right() + w + 1);
        else
            cursor.setTop(cursor.bottom() + w + 1);
    }
    return QRect();
}

QRect DockSplitLayoutPanel::previewInsertRect(DockPanelBase *panel, Orvane::DockPanelArea area,
                                              DockPanelBase *target) const
{
    // The row is built as it would be after the drop: a panel already in this split is left out
    // first, so it is not counted twice, and empty children take no slot.
    QList<DockPanelBase *> list;
    for (DockPanelBase *child : orv_d().panels) {
        if (child != panel && !child->orv_d().isEmpty())
            list.append(child);
    }
    const qsizetype at = list.indexOf(target);
    const bool after = area == Orvane::RightDockPanelArea || area == Orvane::BottomDockPanelArea;
    if (at == -1)
        list.append(panel);
    else
        list.insert(after ? at + 1 : at, panel);
    QRect slot = slotRect(dockManager(), list, QRect(QPoint(0, 0), size()), isHorizontal(), panel);
    if (slot.isNull())
        return slot;
    // The slot is turned into screen coordinates. Without a parent widget, mapToParent already
    // yields them.
    QPoint topLeft = mapToParent(slot.topLeft());
    if (parentWidget() != nullptr)
        topLeft = parentWidget()->mapToGlobal(topLeft);
    slot.moveTopLeft(topLeft);
    return slot;
}

QRect DockSplitLayoutPanel::previewSplitRect(DockPanelBase *target, DockPanelBase *panel,
                                             Orvane::DockPanelArea area)
{
    if (target == nullptr || panel == nullptr)
        return QRect();
    QList<DockPanelBase *> list;
    list.append(target);
    if (area == Orvane::RightDockPanelArea || area == Orvane::BottomDockPanelArea)
        list.append(panel);
    else
        list.prepend(panel);
    // Shows target's present area divided in two, as a new split in its place would do. The
    // rectangle is in screen coordinates from the start, so the result needs no mapping. With 400
    // pixels, a 4 pixel handle and equal wishes, each side is assigned 198.
    const QRect r(target->mapToGlobal(QPoint(0, 0)), target->size());
    const bool horizontal = area == Orvane::LeftDockPanelArea || area == Orvane::RightDockPanelArea;
    return slotRect(target->dockManager(), list, r, horizontal, panel);
}

// --- Splitter ---

DockPanelSplitter::DockPanelSplitter(DockSplitLayoutPanel *split, DockPanelBase *first, DockPanelBase *second,
                                     QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new DockPanelSplitterPrivate(this))
{
    DockPanelSplitterPrivate &d = *orv_d_ptr;
    d.split = split;
    d.first = first;
    d.second = second;
    d.manager = split != nullptr ? split->dockManager() : nullptr;
    // The bar runs across the split's direction: children side by side are parted by a vertical
    // bar, stacked ones by a horizontal bar.
    d.horizontalBar = split != nullptr && !split->isHorizontal();
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
    setCursor(d.horizontalBar ? Qt::SplitVCursor : Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
    // The handle has no area until layoutPass places and shows it.
    setGeometry(0, 0, 0, 0);
}

DockPanelSplitter::~DockPanelSplitter()
{
    delete orv_d_ptr;
}

void DockPanelSplitter::setPanels(DockPanelBase *first, DockPanelBase *second)
{
    DockPanelSplitterPrivate &d = *orv_d_ptr;
    d.first = first;
    d.second = second;
    const bool horizontalBar = d.split != nullptr && !d.split->isHorizontal();
    if (horizontalBar != d.horizontalBar) {
        d.horizontalBar = horizontalBar;
        setCursor(horizontalBar ? Qt::SplitVCursor : Qt::SplitHCursor);
    }
}

DockPanelBase *DockPanelSplitter::firstPanel() const
{
    return orv_d_ptr->first;
}

DockPanelBase *DockPanelSplitter::secondPanel() const
{
    return orv_d_ptr->second;
}

// Finds the positions that the handle's leading edge may take, from the current geometry and
// limits of both neighbours. For neighbours spanning 0 to 399, a 4 pixel handle, minimums of 50
// and 80 and a smaller m, the range is 50 to 399 - 84 = 315. Maximums narrow it further.
bool DockPanelSplitterPrivate::computeLimits()
{
    if (first == nullptr || second == nullptr)
        return false;
    QSize firstMin(0, 0), firstMax(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize secondMin(0, 0), secondMax(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    first->orv_d().sizeLimits(firstMin, firstMax);
    second->orv_d().sizeLimits(secondMin, secondMax);
    united = first->geometry().united(second->geometry());
    limits = united;
    const int m = manager != nullptr ? manager->orv_d().minimumPanelExtent : 22;
    const int w = owner->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, owner);
    if (!horizontalBar) {
        limits.setLeft(limits.left() + qMax(firstMin.width(), m));
        limits.setRight(limits.right() - qMax(w + secondMin.width(), m));
        if (firstMax.width() < united.width())
            limits.setRight(qMin(limits.right(), united.left() + firstMax.width()));
        if (secondMax.width() < united.width())
            limits.setLeft(qMax(limits.left(), united.right() - w - secondMax.width()));
        return limits.left() < limits.right();
    }
    limits.setTop(limits.top() + qMax(firstMin.height(), m));
    limits.setBottom(limits.bottom() - qMax(w + secondMin.height(), m));
    if (firstMax.height() < united.height())
        limits.setBottom(qMin(limits.bottom(), united.top() + firstMax.height()));
    if (secondMax.height() < united.height())
        limits.setTop(qMax(limits.top(), united.bottom() - w - secondMax.height()));
    return limits.top() < limits.bottom();
}

bool DockPanelSplitter::dragLimits(QRect &limits) const
{
    // Although const, this recomputes and stores the limits in the private object. The stored
    // rectangle is handed out even when the result is false.
    const bool room = orv_d_ptr->computeLimits();
    limits = orv_d_ptr->limits;
    return room;
}

void DockPanelSplitterPrivate::apply(const QRect &newRect)
{
    if (first == nullptr || second == nullptr)
        return;
    const int w = owner->style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, owner);
    QSize &a = first->orv_d().dockSize;
    QSize &b = second->orv_d().dockSize;
    const bool horizontalSplit = !horizontalBar;
    const qint64 total = horizontalSplit ? qint64(a.width()) + b.width() : qint64(a.height()) + b.height();
    const int span = horizontalSplit ? united.width() : united.height();
    // An empty united rectangle gives no proportion to apply.
    if (span <= 0)
        return;
    const double offset = horizontalSplit ? newRect.left() - united.left() : newRect.top() - united.top();
    // The handle's offset is scaled from pixels to remembered lengths. With sizes 100 and 296, a 4
    // pixel handle and a span of 400, an offset of 150 gives 150 / 400 * 400 = 150, so the pair
    // becomes 150 and 246.
    const double x = offset / span * double(w + total);
    // The split lays its children out left to right in either direction, so
    // the first child grows as the handle moves right.
    const qint64 firstLength = qint64(x);
    // Giving the second panel the remainder keeps the pair's sum unchanged, so the trade does not
    // alter the total against which other children's wishes are measured.
    const qint64 secondLength = total - firstLength;
    if (horizontalSplit) {
        a.setWidth(int(firstLength));
        b.setWidth(int(secondLength));
    } else {
        a.setHeight(int(firstLength));
        b.setHeight(int(secondLength));
    }
}

bool DockPanelSplitter::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        orv_d_ptr->hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    return QWidget::event(event);
}

void DockPanelSplitter::mousePressEvent(QMouseEvent *event)
{
    DockPanelSplitterPrivate &d = *orv_d_ptr;
    if (event->button() != Qt::LeftButton || d.split == nullptr)
        return;
    d.limits = QRect();
    d.united = QRect();
    // Without room no drag begins: pressPos keeps its idle value of (-100, -100), which the move
    // and release handlers test.
    if (!d.computeLimits())
        return;
    d.pressPos = event->globalPosition().toPoint();
    d.pressGeometry = geometry();
    // This must precede the first apply, which treats dockSize as matching the geometry on screen.
    d.split->captureSizes();
    grabMouse(d.horizontalBar ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void DockPanelSplitter::mouseMoveEvent(QMouseEvent *event)
{
    DockPanelSplitterPrivate &d = *orv_d_ptr;
    if (!(event->buttons() & Qt::LeftButton) || d.pressPos == QPoint(-100, -100) || d.split == nullptr)
        return;
    const QPoint delta = event->globalPosition().toPoint() - d.pressPos;
    if (delta.isNull())
        return;
    if (!d.computeLimits())
        return;
    QRect rect = geometry();
    if (!d.horizontalBar) {
        // The target is the position at the press plus the whole pointer travel, so after
        // overshooting a limit the handle rejoins the pointer at the same spot. The + 1 allows for
        // the inclusive edge: in the example at computeLimits, 316 puts the second panel at 320 to
        // 399, exactly its minimum of 80.
        const int x = qBound(d.limits.left(), d.pressGeometry.left() + delta.x(), d.limits.right() + 1);
        if (x == rect.left())
            return;
        rect.moveLeft(x);
    } else {
        const int y = qBound(d.limits.top(), d.pressGeometry.top() + delta.y(), d.limits.bottom() + 1);
        if (y == rect.top())
            return;
        rect.moveTop(y);
    }
    // The handle is not moved directly; the relayout places it along with the panels, from the new
    // remembered sizes.
    d.apply(rect);
    DockWindowBase *window = d.split->topDockWindow();
    if (window != nullptr && window->isFloatingWindow())
        window->relayout();
    else if (d.manager != nullptr)
        d.manager->orv_d().relayout();
}

void DockPanelSplitter::mouseReleaseEvent(QMouseEvent *)
{
    DockPanelSplitterPrivate &d = *orv_d_ptr;
    if (d.pressPos == QPoint(-100, -100))
        return;
    d.pressPos = QPoint(-100, -100);
    // The grab may have gone to another widget meanwhile, so it is released only if still held
    // here.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void DockPanelSplitter::paintEvent(QPaintEvent *)
{
    const DockPanelSplitterPrivate &d = *orv_d_ptr;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    QStyle::State state = QStyle::State_None;
    if (d.horizontalBar)
        state |= QStyle::State_Horizontal;
    if (d.hovered)
        state |= QStyle::State_MouseOver;
    if (d.pressPos != QPoint(-100, -100))
        state |= QStyle::State_Sunken;
    if (isEnabled())
        state |= QStyle::State_Enabled;
    // This replaces the state that initFrom filled in, so the style sees only the flags gathered
    // above, with sunken marking a drag in progress.
    option.state = state;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}
