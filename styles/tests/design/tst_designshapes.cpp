/*
 * Tests the shapes and containers of the style tree: geometry and limits, appearance, layout,
 * component states, links, and the line, polygon, path and text primitives. A test creates objects
 * in a tree, sets values and reads back rectangles worked out from them. A child's change shows in
 * its group, and a component hands properties to its active state, so an expected number often
 * belongs to another object than the one that was set. beginUpdate() and endUpdate() come in pairs
 * and hold an object while its geometry is set past the layout.
 */
#include <QtTest/QtTest>

#include "designtestsupport.h"
#include "styleshapeeffect.h"

using namespace dc;

class tst_DesignShapes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Geometry
    void centerAndRotation();
    void sceneTransformSkipsState();
    void sizeLimits();
    void canonicalCapture();
    void canonicalSize();
    void setGeometryWithoutLayout();
    // Appearance
    void effects();
    void roundedShapes();
    // Containers
    void containerAnswers();
    void paddingKeepsSpaceForChildren();
    void fixedSizeAndArtboards();
    void grid_data();
    void grid();
    void maskAndLink();
    void linkOutlivesItsTarget();
    // Components
    void stateOrder();
    void activationByNameAndIndex();
    void componentWithoutStates();
    void componentPadding();
    // Primitives
    void lines();
    void polygons();
    void paths();
    void texts();
};

void tst_DesignShapes::centerAndRotation()
{
    StyleObjectTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    rect->setCenter(QPointF(40, 40));
    QCOMPARE(rect->centerRatioX(), 0.5); // zero width
    rect->setRect(QRectF(0, 0, 100, 50));
    rect->setCenter(QPointF(25, 10));
    QCOMPARE(rect->centerRatioX(), 0.25);
    QCOMPARE(rect->centerRatioY(), 0.2);
    // The centre may lie outside the rectangle, but only within limits: -50 / 100 gives -0.5,
    // while 500 / 50 = 10 is cut to 1.0.
    rect->setCenter(QPointF(-50, 500));
    QCOMPARE(rect->centerRatioX(), -0.5);
    QCOMPARE(rect->centerRatioY(), 1.0);

    // The checks above left the pivot off centre, so it goes back to the middle before the
    // rotation is tested.
    rect->setCenterRatioX(0.5);
    rect->setCenterRatioY(0.5);
    rect->setRotation(90);
    rect->setTranslate(QPointF(7, 3));
    const QTransform t = localTransform(rect, true);
    const QPointF mapped = t.map(QPointF(50, 25));
    // The rotation turns about the centre (50, 25), which therefore stays in place, and only the
    // translation by (7, 3) moves it, to (57, 28).
    QVERIFY(qAbs(mapped.x() - 57) < 1e-9 && qAbs(mapped.y() - 28) < 1e-9);
    QCOMPARE(localTransform(rect, false).map(QPointF(0, 0)), QPointF(7, 3));
    QVERIFY(localTransform(nullptr, true).isIdentity());
    QCOMPARE(rect->geometry(), QRectF(7, 3, 100, 50));
}

void tst_DesignShapes::sceneTransformSkipsState()
{
    StyleObjectTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    group->setTranslate(QPointF(100, 0));
    auto *component = create<StyleComponent>(tree, Component, group);
    StyleComponentState *state = component->createState(QUuid(), QUuid(), -1);
    // The state is skipped as a frame, yet its left and top padding still shift its children by
    // (3, 4).
    state->setPadding(QMarginsF(3, 4, 0, 0));
    auto *rect = create<StyleRect>(tree, Rect, state);
    // Set directly: through the state's layout the move would go to the component.
    component->beginUpdate();
    state->beginUpdate();
    rect->beginUpdate();
    component->setTranslate(QPointF(10, 20));
    rect->setTranslate(QPointF(1, 1));
    rect->endUpdate();
    state->endUpdate();
    component->endUpdate();
    QCOMPARE(rect->frameParent(), component);
    QCOMPARE(frameOwner(state), component);
    // Each outer frame adds its offset. The rectangle's (1, 1) and the padding (3, 4) give (4, 5)
    // in the component, the component's (10, 20) makes that (14, 25) in the group, and the group's
    // (100, 0) makes it (114, 25) when no end frame is given.
    QCOMPARE(sceneTransform(rect, component).map(QPointF(0, 0)), QPointF(4, 5));
    QCOMPARE(sceneTransform(rect, group).map(QPointF(0, 0)), QPointF(14, 25));
    QCOMPARE(sceneTransform(rect, nullptr).map(QPointF(0, 0)), QPointF(114, 25));
    QVERIFY(sceneTransform(rect, rect).isIdentity());
}

void tst_DesignShapes::sizeLimits()
{
    RecordingTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    rect->setMaximumSize(QSizeF(2e6, 50));
    QCOMPARE(rect->maximumSize(), QSizeF(1000000, 50));
    tree.log.clear();
    rect->setMinimumSize(QSizeF(0, 0));
    QCOMPARE(rect->minimumSize(), QSizeF(0.001, 0.001));
    QCOMPARE(tree.log.size(), 2); // announced, though the value stays
    rect->setMinimumSize(QSizeF(qQNaN(), 4));
    // A NaN side falls to the end that restricts nothing, 0.001 for the minimum and 1000000 for
    // the maximum below, so it cannot narrow the allowed range.
    QCOMPARE(rect->minimumSize(), QSizeF(0.001, 4));
    rect->setMaximumSize(QSizeF(qQNaN(), qInf()));
    QCOMPARE(rect->maximumSize(), QSizeF(1000000, 1000000));
}

void tst_DesignShapes::canonicalCapture()
{
    RecordingTree tree;
    // The rectangle has no parent but was created by the tree, so it still reports its changes,
    // unlike a detached one.
    auto *loose = create<StyleRect>(tree, Rect, nullptr);
    loose->setRect(QRectF(0, 0, 30, 20));
    loose->setMargins(QMarginsF(1, 2, 3, 4));
    QVERIFY(!loose->hasCanonicalSize());
    tree.log.clear();
    loose->setContentRect(QRectF(0, 0, 60, 40));
    // The outer size before the change becomes canonical; the margins go.
    QCOMPARE(loose->canonical().width, 34.0);
    // QMarginsF takes left, top, right and bottom, so the old outer size is 30 + 1 + 3 = 34 by 20
    // + 2 + 4 = 26.
    QCOMPARE(loose->canonical().height, 26.0);
    QCOMPARE(loose->margins(), QMarginsF());
    QCOMPARE(loose->contentRect(), QRectF(0, 0, 60, 40));
    QVERIFY(tree.log.contains(QStringLiteral("changing 0x%1").arg(ChangedProperty::CanonicalSize, 0, 16)));
    tree.destroyObject(loose);
}

void tst_DesignShapes::canonicalSize()
{
    StyleObjectTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    StyleCanonicalGeometry c;
    c.width = 80;
    rect->setCanonical(c);
    QVERIFY(rect->hasCanonicalSize());
    QCOMPARE(rect->canonicalSize(), QSizeF(80, -1));
    rect->setCanonical(StyleCanonicalGeometry());
    rect->setRect(QRectF(5, 5, 10, 10));
    rect->setMargins(QMarginsF(1, 1, 1, 1));
    QCOMPARE(rect->canonicalSize(), QSizeF(12, 12));
}

void tst_DesignShapes::setGeometryWithoutLayout()
{
    RecordingTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    auto *rect = create<StyleRect>(tree, Rect, group);
    // Held, the rectangle goes in directly instead of through the group's layout.
    rect->beginUpdate();
    tree.log.clear();
    rect->setGeometry(QRectF(10, 20, 30, 40), 0);
    // setGeometry() splits the rectangle: the size goes into a content rectangle that starts at
    // the origin, and the position goes into the translation. geometry() puts the two together
    // again.
    QCOMPARE(rect->contentRect(), QRectF(0, 0, 30, 40));
    QCOMPARE(rect->translate(), QPointF(10, 20));
    QCOMPARE(rect->geometry(), QRectF(10, 20, 30, 40));
    const QString geometry = QStringLiteral("changing 0x%1")
        .arg(ChangedProperty::Geometry | ChangedProperty::GeometryChanged, 0, 16);
    QCOMPARE(tree.log.first(), geometry);
    // The same rectangle again does nothing, unless it is pending.
    tree.log.clear();
    rect->setContentRect(QRectF(0, 0, 30, 40), 0);
    QVERIFY(tree.log.isEmpty());
    // The Pending flag gets past the check for an equal rectangle, and the announcement carries
    // GeometryPending in place of GeometryChanged, so a listener can tell the two apart.
    rect->setContentRect(QRectF(0, 0, 30, 40), Pending);
    QCOMPARE(tree.log.first(), QStringLiteral("changing 0x%1")
             .arg(ChangedProperty::Geometry | ChangedProperty::GeometryPending, 0, 16));
    // The group's rectangles follow the child.
    QCOMPARE(group->contentRect(), QRectF(10, 20, 30, 40));
    rect->endUpdate();
}

void tst_DesignShapes::effects()
{
    RecordingTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    StyleShapeShadow shadow;
    shadow.setBlurRadius(8);
    // The effects in this test are locals declared after the tree, so they are destroyed before
    // it. That works because setEffects() keeps clones and not the pointers it is given.
    QList<StyleShapeEffect *> list{&shadow};
    rect->setEffects(list);
    QCOMPARE(rect->effects().size(), 1);
    QVERIFY(rect->effects().first() != &shadow); // a clone, the caller keeps its own
    tree.log.clear();
    rect->setEffects(list);
    QVERIFY(tree.log.isEmpty());

    // An effect of another kind never compares equal.
    struct OtherEffect : StyleShapeEffect {
        StyleShapeEffect *clone() const override { return new OtherEffect; }
        QRectF shadowRect(const QRectF &r) const override { return r; }
        int kind() const override { return 1; }
    } other;
    rect->setEffects({&other});
    tree.log.clear();
    rect->setEffects({&other});
    QCOMPARE(tree.log.count(QStringLiteral("changing 0x%1").arg(ChangedProperty::Effects, 0, 16)), 1);

    // The rectangle grows by 16 on the left and right, 12 above and 20 below, which equals an even
    // 16 moved down by 4.
    QCOMPARE(StyleShapeShadow().shadowRect(QRectF(0, 0, 100, 40)), QRectF(-16, -12, 132, 72));
    QCOMPARE(StyleShapeShadow().fill().color(), QColor(0, 0, 0, 40));
}

void tst_DesignShapes::roundedShapes()
{
    RecordingTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    rect->setRadius(StyleCornerRadii(1, 2, 3, 4));
    QCOMPARE(rect->radius(), StyleCornerRadii(1, 2, 3, 4));
    rect->setBorder(QMarginsF(1, 1, 1, 1));
    tree.log.clear();
    rect->setBorder(QMarginsF(1, 1, 1, 1 + 1e-15));
    rect->setRadius(StyleCornerRadii(1, 2, 3, 4));
    QVERIFY(tree.log.isEmpty());
}

void tst_DesignShapes::containerAnswers()
{
    StyleObjectTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    auto *root = style_cast<StyleObjectContainer>(tree.getObject(tree.root()));
    QList<StyleObject *> loose;
    for (int i = 0; i < 4; ++i)
        loose.append(create<StyleRect>(tree, Rect, nullptr));
    StyleObject *components = tree.getObject(tree.components());
    StyleObject *artboards = tree.getObject(tree.artboards());
    QCOMPARE(root->childCount(), 2);

    // For a group these answers are positions in the list: two appends give 0 and 1, and an insert
    // at 2 gives 2. Index 5 with three children is past the end and gives -1.
    QCOMPARE(group->append(loose[0]), 0);
    QCOMPARE(group->append(loose[1]), 1);
    QCOMPARE(group->insert(2, loose[2]), 2);
    QCOMPARE(group->insert(5, loose[3]), -1);
    // For move() the target counts positions after the object is taken out, so going from 0 to 2
    // puts loose[0] last. setParent() counts them before, and the same index there would leave the
    // object in the middle.
    QCOMPARE(group->move(0, 2), 2);
    QCOMPARE(group->children(), QList<StyleObject *>({loose[1], loose[2], loose[0]}));
    QVERIFY(group->remove(loose[0]));
    QVERIFY(!group->remove(loose[0]));

    // The plain container answers differently. An insert at 2 into a list of two returns 3, and
    // the move returns 0 although the artboards end up last. Code that handles both kinds of
    // container cannot use these results as indexes.
    QCOMPARE(root->insert(2, loose[3]), 3);
    QCOMPARE(root->move(0, 2), 0);
    QCOMPARE(root->children(), QList<StyleObject *>({components, loose[3], artboards}));
    QVERIFY(root->remove(loose[3]));
    // Put the lists back the way the parents expect before the tree goes.
    QVERIFY(group->remove(loose[1]));
    QVERIFY(group->remove(loose[2]));
    QCOMPARE(group->childCount(), 0);
}

void tst_DesignShapes::paddingKeepsSpaceForChildren()
{
    StyleObjectTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    auto *rect = create<StyleRect>(tree, Rect, group);
    rect->setRect(QRectF(0, 0, 100, 30));
    QCOMPARE(group->contentRect(), QRectF(0, 0, 100, 30));
    group->setPadding(QMarginsF(10, 0, 0, 0));
    // The child keeps its width of 100 and the left padding adds 10, so the group grows to 110
    // instead of squeezing the child.
    QCOMPARE(group->contentRect(), QRectF(0, 0, 110, 30));
    QCOMPARE(group->padding(), QMarginsF(10, 0, 0, 0));
    // The child is painted inside the padding.
    QCOMPARE(group->boundingRect(), QRectF(10, 0, 100, 30));
    QCOMPARE(group->adjustedSize(QSizeF(50, 50)), QSizeF(50, 50));
    // No room left inside the padding: the child keeps its smallest width.
    QCOMPARE(group->adjustedSize(QSizeF(5, 5)), QSizeF(10 + MinimumShapeSize, 5));
    // The layout's central area, inside the padding.
    QCOMPARE(group->clientRect(), QRectF(10, 0, 100, 30));
}

void tst_DesignShapes::fixedSizeAndArtboards()
{
    StyleObjectTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    QVERIFY(!group->isFixedSize());
    group->setFixedSize(true);
    group->setFrameSize(QSizeF(40, 30));
    QCOMPARE(group->contentRect(), QRectF(0, 0, 40, 30));
    group->setContentRect(QRectF(0, 0, 60, 50));
    QCOMPARE(group->frameSize(), QSizeF(60, 50));
    group->setFixedSize(false);
    QCOMPARE(group->frameSize(), QSizeF(-1, -1));
    QVERIFY(group->isAspectRatio());

    auto *board = create<StyleArtboard>(tree, Artboard, tree.artboards());
    // An artboard has a fixed size from the start. Being a workspace overrides that, and even an
    // explicit setFixedSize(true) does not bring it back.
    QVERIFY(board->isFixedSize());
    auto *workspace = create<StyleArtboard>(tree, Artboard, tree.artboards());
    workspace->setWorkspace(true);
    QVERIFY(!workspace->isFixedSize());
    workspace->setFixedSize(true);
    QVERIFY(!workspace->isFixedSize());
    QVERIFY(workspace->clientRect().isNull());
    auto *a = create<StyleRect>(tree, Rect, workspace);
    a->setRect(QRectF(0, 0, 10, 10));
    auto *b = create<StyleRect>(tree, Rect, workspace);
    b->setRect(QRectF(50, 50, 10, 10));
    board->setFrameSize(QSizeF(5, 5));
    board->setTranslate(QPointF(-20, -20));
    // The artboards container sees the workspace's children one by one.
    updatedPaintInfo(tree.getObject(tree.artboards()), GeometryPart);
    // The union runs from the board's corner at (-20, -20) to the far corner of b at (60, 60),
    // which makes 80 by 80.
    QCOMPARE(updatedPaintInfo(tree.getObject(tree.artboards()), GeometryPart)->contentRect,
             QRectF(-20, -20, 80, 80));
    auto *info = static_cast<StyleAppearancePaintInfo *>(workspace->updatedPaintInfo(AllParts));
    QCOMPARE(info->brush.style(), Qt::NoBrush);
    QVERIFY(info->outline.isEmpty());
}

void tst_DesignShapes::grid_data()
{
    QTest::addColumn<QSizeF>("gridSize");
    QTest::addColumn<QSizeF>("cell");
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    // One gap is added to the area because the last cell needs none after it: (100 + 5) / (20 + 5)
    // = 4.2 gives 4 columns, and (40 + 5) / (10 + 5) gives 3 rows. Plain 40 / 15 would find room
    // for only 2.
    QTest::newRow("regular") << QSizeF(100, 40) << QSizeF(20, 10) << 5.0 << 4 << 3;
    // Cell and gap cancel out, so the step from one cell to the next is 0, and the count has to
    // come out as 1 without dividing by it.
    QTest::newRow("zero cell and gap") << QSizeF(100, 40) << QSizeF(0.001, 0.001) << -0.001 << 1 << 1;
    // The plain quotient of 1e12 does not fit an int, so the limit has to apply while the value is
    // still a double.
    QTest::newRow("huge area") << QSizeF(1e12, 1e12) << QSizeF(1, 1) << 0.0 << MaximumGridCells << MaximumGridCells;
    QTest::newRow("nan area") << QSizeF(qQNaN(), 10) << QSizeF(1, 1) << 0.0 << 0 << 10;
}

void tst_DesignShapes::grid()
{
    QFETCH(QSizeF, gridSize);
    QFETCH(QSizeF, cell);
    QFETCH(double, gap);
    QFETCH(int, columns);
    QFETCH(int, rows);
    StyleObjectTree tree;
    auto *grid = create<StyleGrid>(tree, Grid, tree.artboards());
    (void)grid->contentRect();
    // Before a grid size and a child are set there is nothing to divide, so both counts start at
    // 0. The child added below supplies the cell size.
    QCOMPARE(grid->columns(), 0);
    QCOMPARE(grid->rows(), 0);
    grid->setGridSize(gridSize);
    grid->setGridPadding(gap, gap);
    auto *rect = create<StyleRect>(tree, Rect, grid);
    rect->setRect(QRectF(QPointF(0, 0), cell));
    (void)grid->contentRect();
    QCOMPARE(grid->columns(), columns);
    QCOMPARE(grid->rows(), rows);
}

void tst_DesignShapes::maskAndLink()
{
    StyleObjectTree tree;
    auto *mask = create<StyleMask>(tree, Mask, tree.artboards());
    auto *clip = create<StyleRect>(tree, Rect, mask);
    clip->setRect(QRectF(0, 0, 10, 10));
    auto *content = create<StyleRect>(tree, Rect, mask);
    content->setRect(QRectF(0, 0, 50, 50));
    // The first children, as many as the clip count, form the clip, and the rest are masked. With
    // a count of 1 the mask is as large as clip, 10 by 10, and the 50 by 50 content does not widen
    // it.
    mask->setClipCount(1);
    QVERIFY(mask->isClipChild(clip));
    QVERIFY(!mask->isClipChild(content));
    QCOMPARE(mask->maskedChildren(), QList<StyleObject *>({content}));
    QCOMPARE(mask->contentRect(), QRectF(0, 0, 10, 10));

    auto *link = create<StyleObjectLink>(tree, ObjectLink, tree.artboards());
    link->setTargetUuid(QUuid::createUuid());
    QCOMPARE(link->target(), nullptr);
    QVERIFY(link->contentRect().isNull());
    auto *inside = create<StyleRect>(tree, Rect, link);
    inside->setRect(QRectF(1, 2, 3, 4));
    QCOMPARE(link->contentRect(), QRectF(1, 2, 3, 4));
    // Links never resolve in this tree; cloning one gives nothing.
    QCOMPARE(tree.cloneObject(link, tree.artboards(), -1, true, nullptr), nullptr);
}

namespace {

// A tree that finds objects by the uuid it was told, and forgets an object
// when it leaves the document, as a tree indexing its objects would.
class IndexingTree : public ModelOnlyTree
{
public:
    QHash<QUuid, StyleObject *> index;
    StyleObjectHandle findObject(const QUuid &uid) const override { return index.value(uid); }
    // Called as an object leaves the tree. Dropping its entries here keeps findObject() from
    // handing out a pointer to a deleted object later. The loop visits the whole table because it
    // searches by value, and one object may be entered under several uuids. erase() already
    // returns the next position, so only the other branch advances.
    void objectDetaching(StyleObject *object) override
    {
        for (auto it = index.begin(); it != index.end();) {
            if (it.value() == object)
                it = index.erase(it);
            else
                ++it;
        }
    }
};

} // namespace

void tst_DesignShapes::linkOutlivesItsTarget()
{
    IndexingTree tree;
    auto *target = create<StyleRect>(tree, Rect, tree.artboards());
    target->setName(QStringLiteral("arrow"));
    const QUuid uid = QUuid::createUuid();
    tree.index.insert(uid, target);
    auto *link = create<StyleObjectLink>(tree, ObjectLink, tree.artboards());
    link->setTargetUuid(uid);
    QCOMPARE(link->target(), target);
    QCOMPARE(link->name(), QStringLiteral("arrow"));

    // The target leaves the document; the link must not answer (or touch)
    // the deleted object.
    tree.destroyObject(target);
    // A target pointer kept from the checks above would be dangling now, so the link has to ask
    // the tree again by uuid.
    QCOMPARE(link->target(), nullptr);
    QVERIFY(link->contentRect().isNull());

    // A new object under the same uuid is found again.
    auto *again = create<StyleRect>(tree, Rect, tree.artboards());
    tree.index.insert(uid, again);
    QCOMPARE(link->target(), again);
}

void tst_DesignShapes::stateOrder()
{
    RecordingTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    StyleComponentState *a = component->createState(QUuid(), QUuid(), -1);
    StyleComponentState *b = component->createState(QUuid(), QUuid(), -1);
    // The first state becomes active by itself, and adding b does not change that. Inserting c at
    // 0 makes it both the default and the active state.
    QCOMPARE(component->activeState(), a);
    StyleComponentState *c = component->createState(QUuid(), QUuid(), 0);
    QCOMPARE(component->activeState(), c);
    QVERIFY(component->isDefaultState(c));
    QCOMPARE(component->defaultState(), c);
    // The default state is the one at position 0, and a component refuses to reorder its states
    // through move().
    QCOMPARE(component->move(0, 1), -1);

    component->setActiveState(2);
    QCOMPARE(component->activeState(), b);
    tree.destroyObject(b);
    // The removed state was active: the first remaining one takes over.
    QCOMPARE(component->activeState(), c);
    QCOMPARE(component->activeStateIndex(), 0);
    // The active state is removed again and a moves up to the front. Once the last state is gone,
    // nothing is active and the index is -1, not 0.
    tree.destroyObject(c);
    QCOMPARE(component->activeState(), a);
    tree.destroyObject(a);
    QCOMPARE(component->activeState(), nullptr);
    QCOMPARE(component->activeStateIndex(), -1);
    QVERIFY(checkTree(tree.getObject(tree.root())));
}

void tst_DesignShapes::activationByNameAndIndex()
{
    RecordingTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    const QStringList names{QStringLiteral("Default"), QStringLiteral("Hover"), QStringLiteral("Pressed")};
    for (const QString &name : names)
        component->createState(QUuid(), QUuid(), -1)->setName(name);
    // A name that is not found gives -1, which setActiveState() ignores, so the result can be
    // passed on without a check.
    auto indexOfName = [&](const QString &name) {
        for (int i = 0; i < component->stateCount(); ++i)
            if (component->stateName(i) == name)
                return i;
        return -1;
    };
    tree.log.clear();
    component->setActiveState(indexOfName(QStringLiteral("Pressed")));
    QCOMPARE(component->activeState()->name(), QStringLiteral("Pressed"));
    QCOMPARE(tree.log, QStringList({QStringLiteral("changing 0x800000000"), QStringLiteral("changed 0x800000000")}));

    // The index already active, or one outside the list: nothing.
    tree.log.clear();
    component->setActiveState(2);
    component->setActiveState(3);
    component->setActiveState(-1);
    component->setActiveState(indexOfName(QStringLiteral("Missing")));
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(component->activeStateIndex(), 2);
    QCOMPARE(component->state(3), nullptr);
    QCOMPARE(component->state(-1), nullptr);
    QVERIFY(component->stateName(3).isEmpty());

    // The user state never invalidates or announces.
    (void)component->contentRect();
    const unsigned valid = component->paintInfo()->valid;
    component->setUserState(5);
    QCOMPARE(component->userState(), 5);
    QCOMPARE(component->paintInfo()->valid, valid);
    QVERIFY(tree.log.isEmpty());
}

void tst_DesignShapes::componentWithoutStates()
{
    StyleObjectTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    // With no state to hand them to, values set on the component are lost, and the getters still
    // give the defaults after the setters below. A state has to exist before the look can be set.
    QCOMPARE(component->opacity(), 1.0);
    QCOMPARE(component->fill(), StyleFill());
    QCOMPARE(component->stroke(), StyleStroke());
    QCOMPARE(component->padding(), QMarginsF());
    QCOMPARE(component->frameSize(), QSizeF(-1, -1));
    QCOMPARE(component->adjustedSize(QSizeF(10, 10)), QSizeF(-1, -1));
    component->setOpacity(0.3);
    component->setFill(StyleFill(QColor(Qt::red)));
    component->setPadding(QMarginsF(1, 1, 1, 1));
    component->setFixedSize(true);
    QCOMPARE(component->opacity(), 1.0);
    QCOMPARE(component->fill(), StyleFill());
    QVERIFY(!component->isFixedSize());
    QCOMPARE(component->currentPaintInfo(), nullptr);
    auto *info = static_cast<StyleComponentPaintInfo *>(ensurePaintInfo(component));
    QCOMPARE(info->stateIndex, -1);
    QCOMPARE(info->transition, nullptr);
    QCOMPARE(ensurePaintInfo(tree.getObject(tree.components())), nullptr);
}

void tst_DesignShapes::componentPadding()
{
    StyleObjectTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    StyleComponentState *state = component->createState(QUuid(), QUuid(), -1);
    state->setFixedSize(true);
    state->setFrameSize(QSizeF(100, 40));
    QCOMPARE(component->contentRect(), QRectF(0, 0, 100, 40));
    component->setPadding(QMarginsF(5, 5, 5, 5));
    QCOMPARE(component->padding(), QMarginsF(5, 5, 5, 5));
    // The padding is passed to the state and added around its fixed size: 100 + 5 + 5 by 40 + 5 +
    // 5.
    QCOMPARE(component->contentRect(), QRectF(0, 0, 110, 50));
    component->setOpacity(0.5);
    QCOMPARE(state->opacity(), 0.5);
    QCOMPARE(component->adjustedSize(QSizeF(20, 20)), QSizeF(20, 20));
}

void tst_DesignShapes::lines()
{
    StyleObjectTree tree;
    auto *line = create<StyleLine>(tree, Line, tree.artboards());
    line->setP1(QPointF(10, 10));
    line->setP2(QPointF(0, 0));
    QCOMPARE(line->contentRect(), QRectF(0, 0, 10, 10));
    line->updateGeometry(QRectF(0, 0, 10, 10), 0);
    // updateGeometry() puts p1 at the top left and p2 at the bottom right. The rectangle is the
    // same as before, but the line now runs the other way.
    QCOMPARE(line->p1(), QPointF(0, 0));
    QCOMPARE(line->p2(), QPointF(10, 10));
    line->setP2(QPointF(20, 0));
    QCOMPARE(line->contentRect().height(), 0.001);
}

void tst_DesignShapes::polygons()
{
    StyleObjectTree tree;
    auto *polygon = create<StylePolygon>(tree, Polygon, tree.artboards());
    polygon->setSize(QSizeF(30, 20));
    StyleStroke stroke;
    stroke.setWidth(10);
    stroke.setFill(StyleFill(QColor(Qt::black)));
    polygon->setStroke(stroke);
    // A stroke of 10 does not widen the bounding rectangle of a polygon, whereas a path adds half
    // its stroke width on the outside.
    QCOMPARE(polygon->boundingRect(), QRectF(0, 0, 30, 20));
    polygon->setVerticeCount(std::numeric_limits<int>::max());
    QCOMPARE(polygon->verticeCount(), MaximumPolygonVertices);
    polygon->setVerticeCount(-7);
    QCOMPARE(polygon->verticeCount(), 0);

    auto *proportional = create<StylePolygon>(tree, Polygon, tree.artboards());
    proportional->setProportional(true);
    polygon->assign(proportional, ChangedProperty::AllProperties);
    // assign() leaves the proportional flag out even with AllProperties, so a caller who wants it
    // copied must set it separately.
    QVERIFY(!polygon->isProportional());
}

void tst_DesignShapes::paths()
{
    StyleObjectTree tree;
    auto *path = create<StylePath>(tree, Path, tree.artboards());
    path->setParts({{StylePathPart::Move, 0, 0}, {StylePathPart::Curve, 10, 0},
                    {StylePathPart::CurveData, 3, 5}, {StylePathPart::CurveData, 7, 5}});
    // The parts give a curve's end point first and its two control points after it, while
    // QPainterPath stores the control points first. Element 0 is the move, 1 and 2 are (3, 5) and
    // (7, 5), and the end point (10, 0) comes last as element 3.
    const QPainterPath p = path->toPainterPath();
    QCOMPARE(p.elementCount(), 4);
    QCOMPARE(QPointF(p.elementAt(1)), QPointF(3, 5));
    QCOMPARE(QPointF(p.elementAt(2)), QPointF(7, 5));
    QCOMPARE(QPointF(p.elementAt(3)), QPointF(10, 0));
    path->setParts({{StylePathPart::Move, 0, 0}, {StylePathPart::Curve, 10, 0}, {StylePathPart::CurveData, 3, 5}});
    // The second control point is missing, so the whole curve is dropped and only the move
    // remains.
    QCOMPARE(path->toPainterPath().elementCount(), 1);

    // Content from the outline; a central stroke of 4 adds 2 on every side.
    path->setParts({{StylePathPart::Move, 0, 0}, {StylePathPart::Line, 10, 0}, {StylePathPart::Line, 10, 20},
                    {StylePathPart::Close, 0, 0}});
    StyleStroke stroke;
    stroke.setWidth(4);
    stroke.setFill(StyleFill(QColor(Qt::black)));
    path->setStroke(stroke);
    QCOMPARE(path->contentRect(), QRectF(0, 0, 10, 20));
    QCOMPARE(path->boundingRect(), QRectF(-2, -2, 14, 24));
    path->updateGeometry(QRectF(5, 5, 20, 40), 0);
    QCOMPARE(path->contentRect(), QRectF(5, 5, 20, 40));

    // From a rectangle of width 0 the parts move without scaling.
    const StylePathParts moved = scaleParts({{StylePathPart::Move, 0, 0}, {StylePathPart::Line, 0, 10}},
                                            QRectF(0, 0, 0, 10), QRectF(5, 0, 30, 10));
    // In x there is no extent to scale from, so 0 only shifts by 5 and the target width of 30 has
    // no effect. In y the factor is 10 / 10, so 10 stays.
    QCOMPARE(moved.at(1).x, 5.0);
    QCOMPARE(moved.at(1).y, 10.0);
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    QCOMPARE(scalePath(square, QRectF(0, 0, 10, 10), QRectF(10, 10, 20, 20)).boundingRect(), QRectF(10, 10, 20, 20));
}

void tst_DesignShapes::texts()
{
    RecordingTree tree;
    auto *text = create<StyleText>(tree, Text, tree.artboards());
    // hasText() is true before any text is set, so it does not say that the string is non-empty.
    QVERIFY(text->hasText());
    QCOMPARE(text->textAttributes().alignment, Qt::AlignCenter);
    QCOMPARE(text->textFrame().type, int(StyleTextFrame::Area));
    text->setText(QStringLiteral("Hello"));
    text->ensureDefaultBlock();
    QCOMPARE(text->blocks().size(), 1);
    // The default block covers the whole string, five characters here. Blocks hold lengths within
    // the text, so setText() has to drop them or they would describe the old string.
    QCOMPARE(text->blocks().first().len, 5);
    text->setText(QStringLiteral("Bye"));
    QVERIFY(text->blocks().isEmpty());

    (void)text->contentRect();
    const unsigned valid = text->paintInfo()->valid;
    tree.log.clear();
    text->setBlocks({StyleTextBlock()});
    // setBlocks() neither drops the paint info nor tells the tree, so it causes no update by
    // itself.
    QCOMPARE(text->paintInfo()->valid, valid);
    QVERIFY(tree.log.isEmpty());

    StyleTextFrame frame;
    frame.type = StyleTextFrame::AutoWidth;
    frame.width = 50;
    frame.height = 20;
    text->setTextFrame(frame);
    QCOMPARE(text->textFrame().width, -1.0);
    QRectF bounding;
    QCOMPARE(text->calcRects(&bounding).width(), -1.0);
    QCOMPARE(text->adjustedSize(QSizeF(1000, 20)).height(), 20.0);
    // The expected width is measured with the text's own font, since a fixed number would depend
    // on the fonts installed.
    const QFontMetricsF metrics(text->font().toFont());
    QCOMPARE(text->adjustedSize(QSizeF(1000, 20)).width(),
             metrics.boundingRect(QRectF(0, 0, 1000, 20), int(Qt::AlignCenter) | Qt::TextShowMnemonic
                                  | Qt::TextDontClip | Qt::TextSingleLine, QStringLiteral("Bye")).width());
    text->updateGeometry(QRectF(0, 0, 80, 30), 0);
    QCOMPARE(text->textFrame().height, 30.0);
}

// Measuring text needs a GUI application object, which QTEST_MAIN creates before the tests run.
QTEST_MAIN(tst_DesignShapes)
#include "tst_designshapes.moc"
