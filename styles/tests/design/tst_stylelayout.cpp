/*
 * Checks how docked and unaligned children of a group are arranged into nested layouts and how
 * sizes are computed and handed down through them. Each test builds a group with rectangle
 * children, activates the group's layout and then compares its structure, the children's geometry
 * or the size hints. Children must be in place before the layout is activated, because their
 * geometry at that moment becomes the design from which later sizes are derived. Two recursive
 * helpers walk the layout tree, one turning it into a short text and the other counting rectangles
 * still pending.
 */
#include <stylelayout.h>

#include <stylecomponent.h>
#include <styleobjecttree.h>
#include <styleprimitives.h>
#include <styleshapecontainer.h>

#include <QtTest/QTest>

using namespace dc;

namespace {

// The cast is unchecked, so the type constant must match T. The tree keeps the object; callers
// only borrow the pointer.
template <typename T>
T *create(StyleObjectTree &tree, int type, StyleObject *parent)
{
    return static_cast<T *>(tree.getObject(tree.createObject(QUuid(), QUuid(), type, parent, -1)));
}

// A rectangle child placed directly (as the reader places it) before any
// layout exists.
StyleRect *child(StyleObjectTree &tree, StyleObject *parent, const QRectF &geometry, int align = 0)
{
    StyleRect *rect = create<StyleRect>(tree, Rect, parent);
    rect->beginUpdate();
    // The rectangle itself starts at the origin and the position goes into the translation.
    // Together they give back the requested geometry.
    rect->setRect(QRectF(QPointF(0, 0), geometry.size()));
    rect->setTranslate(geometry.topLeft());
    StyleConstraints constraints;
    // The codes used in these tests are 0 for unaligned, 1 for top, 2 for bottom, 3 for left and 4
    // for right.
    constraints.setAlign(align);
    rect->setConstraints(constraints);
    rect->endUpdate();
    return rect;
}

// Activates the layout before returning it, so callers can read items and hints at once. The
// result is null when the owner's layout is of another type.
StyleObjectLayout *layoutFor(StyleObject *owner)
{
    auto *layout = dynamic_cast<StyleObjectLayout *>(layoutOf(owner, true));
    if (layout)
        layout->activate(false);
    return layout;
}

// Writes an item as text: a shape by its name, a layout by its kind with its children in brackets.
// A middle layout holding a left dock and a central child reads middle(hrow(c0) central(c1)).
// Shapes therefore need distinct names for the comparison to say anything.
QString shapeOf(const DCLayoutItem *item)
{
    if (const auto *shape = dynamic_cast<const DCStyleShapeLayoutItem *>(item))
        return shape->shape->name();
    QString kind;
    if (dynamic_cast<const DCMiddleLayout *>(item))
        kind = QStringLiteral("middle");
    else if (dynamic_cast<const DCCentralLayout *>(item))
        kind = QStringLiteral("central");
    else if (const auto *row = dynamic_cast<const DCRowLayout *>(item))
        kind = row->isVertical() ? QStringLiteral("vrow") : QStringLiteral("hrow");
    QStringList parts;
    // An item that is not a shape is taken to be a layout without a check. A new kind of leaf item
    // would need its own branch above.
    for (const DCLayoutItem *sub : static_cast<const DCLayout *>(item)->items)
        parts.append(shapeOf(sub));
    return kind + QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The leading letter gives the direction of the outermost layout, V for vertical and H for
// horizontal.
QString structureOf(StyleObjectLayout *layout)
{
    QStringList parts;
    for (const DCLayoutItem *item : layout->items)
        parts.append(shapeOf(item));
    return (layout->isVertical() ? QStringLiteral("V[") : QStringLiteral("H[")) + parts.join(QLatin1Char(' '))
            + QLatin1Char(']');
}

// Adds up the pending rectangles of an item and everything below it. A nested group has a layout
// of its own, so a test must count that layout separately.
int pendingCount(const DCLayoutItem *item)
{
    int count = int(item->pendingRects.size());
    if (const auto *layout = dynamic_cast<const DCLayout *>(item)) {
        for (const DCLayoutItem *sub : layout->items)
            count += pendingCount(sub);
    }
    return count;
}

} // namespace

class tst_StyleLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dockStructures_data();
    void dockStructures();
    void fixedFrameWithTopAndBottomGetsACentralArea();
    void hiddenDockedChildIsEmpty();
    void extraSpaceIsSharedByHints();
    void centralChildrenFollowTheirAnchors();
    void measuringIsCached();
    void noPendingRectanglesAfterRequests();
    void sizeHintsSeeTheChildren();
    void childRectForAnEmptySizeChangesNothing();
    void hiddenDockedChildProposesNoExtent();
    void centralSizeHintOfEmptyChildren();
};

// Children are named c0, c1 and so on in the order of the align codes. A top or bottom dock makes
// the outer layout vertical; with left and right docks alone it is horizontal. A central area
// appears in these rows only when there is an unaligned child.
void tst_StyleLayout::dockStructures_data()
{
    QTest::addColumn<QList<int>>("aligns");
    QTest::addColumn<QString>("structure");
    QTest::newRow("no children") << QList<int>{} << QStringLiteral("V[]");
    QTest::newRow("unaligned") << QList<int>{0, 0} << QStringLiteral("V[central(c0 c1)]");
    QTest::newRow("top and bottom")
            << QList<int>{1, 0, 2} << QStringLiteral("V[vrow(c0) central(c1) vrow(c2)]");
    QTest::newRow("left and right only") << QList<int>{3, 4} << QStringLiteral("H[hrow(c0) hrow(c1)]");
    QTest::newRow("left, right and unaligned")
            << QList<int>{3, 0, 4} << QStringLiteral("H[hrow(c0) central(c1) hrow(c2)]");
    // The top dock is created last yet comes first, since the place depends on the alignment and
    // not on the order of creation. The left and right docks share a middle layout with the
    // central area, below the top row.
    QTest::newRow("all four") << QList<int>{3, 0, 4, 1}
                              << QStringLiteral("V[vrow(c3) middle(hrow(c0) central(c1) hrow(c2))]");
    QTest::newRow("two at the top") << QList<int>{1, 1} << QStringLiteral("V[vrow(c0 c1)]");
}

void tst_StyleLayout::dockStructures()
{
    QFETCH(QList<int>, aligns);
    QFETCH(QString, structure);
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    for (int i = 0; i < aligns.size(); ++i)
        child(tree, group, QRectF(0, 0, 10, 10), aligns.at(i))->setName(QStringLiteral("c%1").arg(i));
    // Asked for after the children exist, so the structure is built from all of them.
    StyleObjectLayout *layout = layoutFor(group);
    QVERIFY(layout);
    QCOMPARE(structureOf(layout), structure);
}

void tst_StyleLayout::fixedFrameWithTopAndBottomGetsACentralArea()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    group->beginUpdate();
    // A fixed frame has an extent of its own, so it gets a central area even though no child is
    // unaligned. Without the frame, docks alone produce none.
    group->setFixedSize(true);
    group->setFrameSize(QSizeF(100, 100));
    group->endUpdate();
    child(tree, group, QRectF(0, 0, 100, 10), 1)->setName(QStringLiteral("t"));
    child(tree, group, QRectF(0, 90, 100, 10), 2)->setName(QStringLiteral("b"));
    StyleObjectLayout *layout = layoutFor(group);
    QCOMPARE(structureOf(layout), QStringLiteral("V[vrow(t) central() vrow(b)]"));
    // The central area is what the docks leave of the frame.
    QCOMPARE(layout->layoutClientRect(), QRectF(0, 10, 100, 80));
}

// Hiding affects the two kinds of children differently. A hidden docked child gives up its space
// and counts as empty, while a hidden unaligned child keeps its place, so the central layout
// stays.
void tst_StyleLayout::hiddenDockedChildIsEmpty()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleRect *docked = child(tree, group, QRectF(0, 0, 10, 10), 1);
    StyleRect *free = child(tree, group, QRectF(0, 10, 10, 10), 0);
    for (StyleRect *rect : {docked, free}) {
        rect->beginUpdate();
        rect->setVisible(false);
        rect->endUpdate();
    }
    StyleObjectLayout *layout = layoutFor(group);
    QVERIFY(layout->findItem(docked)->isEmpty());
    QVERIFY(!layout->findItem(free)->isEmpty());
    QVERIFY(layout->hasCentralLayout());
}

void tst_StyleLayout::extraSpaceIsSharedByHints()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleRect *small = child(tree, group, QRectF(0, 0, 100, 10), 1);
    StyleRect *large = child(tree, group, QRectF(0, 10, 100, 30), 1);
    StyleObjectLayout *layout = layoutFor(group);
    // The hints come from the geometry the children had when the layout was activated.
    QCOMPARE(layout->findItem(small)->sizeHint, QSizeF(100, 10));
    QCOMPARE(layout->findItem(large)->sizeHint, QSizeF(100, 30));

    // 40 more than the hints: 10 to the first, 30 to the second.
    group->setContentRect(QRectF(0, 0, 100, 80), 0);
    // The hints add up to 40 and the group gets 80. The extra 40 is split 10 : 30, giving 10 + 10
    // = 20 and 30 + 30 = 60.
    QCOMPARE(small->geometry(), QRectF(0, 0, 100, 20));
    QCOMPARE(large->geometry(), QRectF(0, 20, 100, 60));
    QCOMPARE(group->contentRect(), QRectF(0, 0, 100, 80));
    // The rows take the width they are given.
    group->setContentRect(QRectF(0, 0, 60, 40), 0);
    // The height of 40 equals the sum of the hints again, so the rows return to 10 and 30. The
    // split starts from the hints and not from the 20 and 60 of the previous request, so repeated
    // resizing does not drift.
    QCOMPARE(small->geometry(), QRectF(0, 0, 60, 10));
    QCOMPARE(large->geometry(), QRectF(0, 10, 60, 30));
}

void tst_StyleLayout::centralChildrenFollowTheirAnchors()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    // A frame 100 x 50 drawn by a background; a child anchored left and
    // right with 10 on both sides; one without anchors in the middle.
    StyleRect *background = child(tree, group, QRectF(0, 0, 100, 50));
    StyleRect *stretched = child(tree, group, QRectF(10, 10, 80, 10));
    StyleRect *floating = child(tree, group, QRectF(40, 30, 20, 10));
    stretched->beginUpdate();
    StyleConstraints anchored;
    anchored.setAnchorLeft(true);
    anchored.setAnchorRight(true);
    stretched->setConstraints(anchored);
    stretched->endUpdate();
    // Must run before the resize: it records the distances of each child to the 100 x 50 frame,
    // and the later geometry is computed from them.
    layoutFor(group);
    QCOMPARE(stretched->canonical().left, 10.0);
    // The child spans x 10 to 90 in a frame 100 wide, which leaves 10 on the right.
    QCOMPARE(stretched->canonical().right, 10.0);

    // Only the width changes, so the vertical positions and heights below stay as designed.
    group->setContentRect(QRectF(0, 0, 200, 50), 0);
    QCOMPARE(background->geometry(), QRectF(0, 0, 200, 50));
    // Anchored on both sides: the whole change goes to the width.
    QCOMPARE(stretched->geometry(), QRectF(10, 10, 180, 10));
    // No anchors: left 40, width 20, right 40 share the 100 as 2 : 1 : 2.
    QCOMPARE(floating->geometry(), QRectF(80, 30, 40, 10));
}

// A measuring request stores the size asked for and the size answered, and a later request for
// either one is served from there.
void tst_StyleLayout::measuringIsCached()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    child(tree, group, QRectF(0, 0, 40, 10), 1);
    StyleObjectLayout *layout = layoutFor(group);
    int flags = Measure;
    const QRectF first = layout->doLayout(QRectF(0, 0, 80, 30), &flags);
    QCOMPARE(layout->measureRequest, QSizeF(80, 30));
    const QSizeF answered = layout->measureResult;
    QCOMPARE(first.size(), answered);
    // Same size, or the size it answered: no new computation, the cache stays.
    layout->measureRequest = QSizeF(80, 30);
    // The position is not part of the cached request: the same size asked for at (5, 5) gives the
    // stored answer moved to that point.
    QCOMPARE(layout->doLayout(QRectF(5, 5, 80, 30), &flags), QRectF(QPointF(5, 5), answered));
    QCOMPARE(layout->doLayout(QRectF(QPointF(0, 0), answered), &flags).size(), answered);
    // Still the first request. A new computation for the answered size would have stored that size
    // here.
    QCOMPARE(layout->measureRequest, QSizeF(80, 30));
    layout->resetGeometry();
    // A negative size marks the cache as empty, so the next measurement is computed afresh.
    QCOMPARE(layout->measureRequest, QSizeF(-1, -1));
}

// Requests hand rectangles from item to item through pendingRects. Whatever change triggers them,
// the lists must be empty again once the call returns, or a stale rectangle would be used by the
// next request.
void tst_StyleLayout::noPendingRectanglesAfterRequests()
{
    StyleObjectTree tree;
    StyleGroup *outer = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleGroup *inner = create<StyleGroup>(tree, Group, outer);
    inner->beginUpdate();
    StyleConstraints left;
    // Docks the inner group at the left of the outer one, so a change to a or b has to pass
    // through two layouts.
    left.setAlign(3);
    inner->setConstraints(left);
    inner->endUpdate();
    StyleRect *a = child(tree, inner, QRectF(0, 0, 30, 20), 1);
    StyleRect *b = child(tree, inner, QRectF(0, 20, 30, 20), 0);
    StyleRect *c = child(tree, outer, QRectF(30, 0, 50, 40), 0);
    // Both layouts are active before the first change. The pointers are kept through all the
    // steps, so each check looks at the same two layouts.
    StyleObjectLayout *outerLayout = layoutFor(outer);
    StyleObjectLayout *innerLayout = layoutFor(inner);

    // The step text becomes the failure message. QVERIFY2 returns from the lambda and not from the
    // test, so the later steps still run after a failure.
    auto check = [&](const char *step) {
        QVERIFY2(pendingCount(outerLayout) == 0, step);
        QVERIFY2(pendingCount(innerLayout) == 0, step);
    };
    b->setTranslate(QPointF(5, 25));
    check("translate");
    a->setGeometry(QRectF(0, 0, 30, 35), 0);
    check("geometry");
    a->setMargins(QMarginsF(2, 2, 2, 2));
    check("margins");
    b->setVisible(false);
    check("visible");
    c->setContentRect(QRectF(0, 0, 60, 60), 0);
    check("content rectangle");
    StyleConstraints top;
    top.setAlign(1);
    // The child moves from the central area to a top dock while it is hidden, which changes the
    // structure and not just the sizes.
    b->setConstraints(top);
    check("constraints");
    outer->setContentAlignment(Qt::AlignRight);
    check("content alignment");
    outer->setFixedSize(true);
    check("fixed size");
    // Asks with an invalid size and no flags; the answer must still be a valid rectangle.
    QVERIFY(innerLayout->layoutChildRectForSize(a, QSizeF(), nullptr).isValid());
    check("child rectangle for a size");
}

void tst_StyleLayout::sizeHintsSeeTheChildren()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleRect *rect = child(tree, group, QRectF(0, 0, 30, 20), 3);
    rect->beginUpdate();
    rect->setMinimumSize(QSizeF(20, 10));
    rect->setMaximumSize(QSizeF(50, 40));
    rect->setMargins(QMarginsF(1, 2, 3, 4));
    rect->endUpdate();
    // As a caller outside the layout sees them: the child's limits and margins.
    QCOMPARE(group->minimumSizeHint(), QSizeF(24, 16));
    QCOMPARE(group->maximumSizeHint(), QSizeF(54, 46));

    // An unaligned child does not bound the central area from above.
    StyleGroup *free = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleRect *inside = child(tree, free, QRectF(0, 0, 30, 20), 0);
    inside->beginUpdate();
    inside->setMaximumSize(QSizeF(50, 40));
    inside->endUpdate();
    // The child's maximum of 50 x 40 must not show up here. An unaligned child can sit anywhere in
    // a larger area, so the group keeps the general upper limit.
    QCOMPARE(free->maximumSizeHint(), QSizeF(MaximumShapeSize, MaximumShapeSize));
}

// Asks which size the group would need for a given child size. This is a question only: neither
// the child nor the group may move.
void tst_StyleLayout::childRectForAnEmptySizeChangesNothing()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleRect *rect = child(tree, group, QRectF(0, 0, 30, 20), 1);
    child(tree, group, QRectF(0, 20, 30, 10), 1);
    StyleObjectLayout *layout = layoutFor(group);
    const QRectF before = rect->geometry();
    const QRectF groupBefore = group->contentRect();
    // The canonical size stands in for the empty one: the group as designed.
    const QRectF r = layout->layoutChildRectForSize(rect, QSizeF(-1, -1), nullptr);
    // The two rows are 20 and 10 high and 30 wide, which makes 30 x 30.
    QCOMPARE(r.size(), QSizeF(30, 30));
    QCOMPARE(rect->geometry(), before);
    QCOMPARE(group->contentRect(), groupBefore);
    // A taller child makes a taller group; the row keeps its proportions, so
    // the other child grows by the same factor (10 x 50 / 20).
    QCOMPARE(layout->layoutChildRectForSize(rect, QSizeF(30, 50), nullptr).size(), QSizeF(30, 75));
    // Checked again because the second question used a size different from the current one, so an
    // applied result would show here.
    QCOMPARE(rect->geometry(), before);
}

// A hidden dock gives up its extent along the docking direction only. The top dock keeps its width
// of 30 and gets height 0; the left dock keeps its height of 20 and gets width 0.
void tst_StyleLayout::hiddenDockedChildProposesNoExtent()
{
    StyleObjectTree tree;
    StyleGroup *group = create<StyleGroup>(tree, Group, tree.getObject(tree.artboards()));
    StyleRect *top = child(tree, group, QRectF(0, 0, 30, 20), 1);
    StyleRect *left = child(tree, group, QRectF(0, 0, 30, 20), 3);
    for (StyleRect *rect : {top, left}) {
        rect->beginUpdate();
        rect->setVisible(false);
        rect->endUpdate();
    }
    StyleObjectLayout *layout = layoutFor(group);
    int flags = 0;
    DCStyleShapeLayoutItem *topItem = layout->findItem(top);
    DCStyleShapeLayoutItem *leftItem = layout->findItem(left);
    QCOMPARE(topItem->rectForChild(topItem, QRectF(0, 0, 30, 20), &flags), QRectF(0, 0, 30, 0));
    QCOMPARE(leftItem->rectForChild(leftItem, QRectF(0, 0, 30, 20), &flags), QRectF(0, 0, 0, 20));
}

// A central layout with no items hints at a tiny positive size instead of zero, so QSizeF does not
// regard it as empty. It is built here without a tree or an owner.
void tst_StyleLayout::centralSizeHintOfEmptyChildren()
{
    DCCentralLayout central;
    QCOMPARE(central.calcSizeHint(false), QSizeF(1e-6, 1e-6));
}

// Supplies main for the test class. The moc output is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_MAIN(tst_StyleLayout)
#include "tst_stylelayout.moc"
