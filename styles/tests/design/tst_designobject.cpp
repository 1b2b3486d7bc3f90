/*
 * Tests what the objects of a style tree have in common: how setters report to the tree, how
 * cached paint info is dropped, how casts answer for a type, and how objects are moved, searched
 * and detached. Each test builds its own tree on the stack, so nothing carries over to the next
 * one. Where hooks matter the tree is a RecordingTree, whose log is cleared after the setup and
 * then compared with the expected lines. Several tests end with checkTree() on the root to confirm
 * that the structure still holds together.
 */
#include <QtTest/QtTest>

#include "designtestsupport.h"

using namespace dc;

class tst_DesignObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void setterAnnouncesAroundTheChange();
    void equalValueCallsNoHookAndKeepsPaintInfo();
    void detachedObjectCallsNoHook();
    void invalidationWalksUpUntilAnInvalidAncestor();
    void pendingMaskClearsReservedBit();
    void styleCast_data();
    void styleCast();
    void setParentHooksAndMoves();
    void setParentRefusesCyclesAndDuplicates();
    void depthIsBounded();
    void findChildSearchesActiveStateOnly();
    void childAtOutOfRangeIsMissing();
    void uuidIsNull();
    void detachOrderAndHooks();
};

void tst_DesignObject::setterAnnouncesAroundTheChange()
{
    RecordingTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    auto *rect = create<StyleRect>(tree, Rect, group);
    tree.log.clear();
    rect->setName(QStringLiteral("r"));
    rect->setOpacity(0.5);
    // Held, so that the constraints apply here instead of through the group's layout.
    rect->beginUpdate();
    rect->setConstraints(StyleConstraints(0, false, false, false, false, true, false, 0, 0));
    rect->endUpdate();
    // Each setter gives a line before and a line after the change, with the property bit in hex,
    // and one pair is complete before the next begins. Holding the rectangle does not silence the
    // hooks for its constraints.
    QCOMPARE(tree.log, QStringList({QStringLiteral("changing 0x1"), QStringLiteral("changed 0x1"),
                                    QStringLiteral("changing 0x8"), QStringLiteral("changed 0x8"),
                                    QStringLiteral("changing 0x2000"), QStringLiteral("changed 0x2000")}));
    QCOMPARE(rect->pendingChanges(), quint64(0));
}

void tst_DesignObject::equalValueCallsNoHookAndKeepsPaintInfo()
{
    RecordingTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    rect->setRect(QRectF(0, 0, 10, 10));
    // Reading contentRect() computes the geometry and marks GeometryPart valid. Without this read
    // the last check of the paint info would have nothing to keep.
    QCOMPARE(rect->contentRect(), QRectF(0, 0, 10, 10));
    QVERIFY(rect->paintInfo()->valid & GeometryPart);
    tree.log.clear();
    rect->setRect(QRectF(0, 0, 10, 10));
    rect->setOpacity(1.0);
    rect->setFill(StyleFill());
    rect->setVisible(true);
    QVERIFY(tree.log.isEmpty());
    QVERIFY(rect->paintInfo()->valid & GeometryPart);

    // NaN never equals the stored value.
    rect->setRotation(qQNaN());
    rect->setRotation(qQNaN());
    QCOMPARE(tree.log.count(QStringLiteral("changing 0x10")), 2);
}

void tst_DesignObject::detachedObjectCallsNoHook()
{
    RecordingTree tree;
    // Built directly and not through create(), this rectangle knows its tree but was never
    // attached, so its setters store values without telling the tree.
    StyleRect loose(&tree);
    QVERIFY(loose.isDetached());
    loose.setName(QStringLiteral("x"));
    loose.setOpacity(0.2);
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(loose.name(), QStringLiteral("x"));

    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    QVERIFY(!rect->isDetached());
    // detach() brings a created rectangle into the same silent state. The log is cleared
    // afterwards because detaching can write lines of its own.
    rect->detach();
    tree.log.clear();
    rect->setOpacity(0.3);
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(rect->opacity(), 0.3);
    tree.destroyObject(rect);
}

void tst_DesignObject::invalidationWalksUpUntilAnInvalidAncestor()
{
    StyleObjectTree tree;
    auto *outer = create<StyleGroup>(tree, Group, tree.artboards());
    auto *inner = create<StyleGroup>(tree, Group, outer);
    auto *rect = create<StyleRect>(tree, Rect, inner);
    rect->setRect(QRectF(0, 0, 5, 5));
    // Asking the outermost group computes everything below it, so this one call makes all three
    // paint infos valid.
    QCOMPARE(outer->contentRect(), QRectF(0, 0, 5, 5));
    QVERIFY(outer->paintInfo()->valid && inner->paintInfo()->valid && rect->paintInfo()->valid);

    rect->setOpacity(0.5);
    QCOMPARE(rect->paintInfo()->valid, 0u);
    QCOMPARE(inner->paintInfo()->valid, 0u);
    QCOMPARE(outer->paintInfo()->valid, 0u);

    // When the rectangle's own paint info is already invalid, its
    // ancestors stay as they are.
    (void)outer->contentRect();
    QVERIFY(outer->paintInfo()->valid);
    // The walk upwards stops at the first paint info that is already invalid, on the assumption
    // that whatever lies above was dropped along with it. Invalidating one info by hand, as here,
    // breaks that assumption, so the groups keep their cached rectangles when the opacity changes.
    rect->paintInfo()->invalidate(true);
    rect->setOpacity(0.25);
    QVERIFY(outer->paintInfo()->valid);
    QCOMPARE(outer->contentRect(), QRectF(0, 0, 5, 5));
}

void tst_DesignObject::pendingMaskClearsReservedBit()
{
    StyleObjectTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    // The hooks are called by hand to interleave two changes. After both announcements the mask
    // holds Fill, Stroke and the reserved bit. Finishing Fill takes away Fill alone. Finishing
    // Stroke leaves no property pending, and then the reserved bit goes too, although no
    // objectChanged() named it. That way a mask of 0 means that nothing is pending.
    tree.objectChanging(rect, ChangedProperty::Fill | ChangedProperty::PendingReserved);
    tree.objectChanging(rect, ChangedProperty::Stroke);
    tree.objectChanged(rect, ChangedProperty::Fill);
    QCOMPARE(rect->pendingChanges(), ChangedProperty::Stroke | ChangedProperty::PendingReserved);
    tree.objectChanged(rect, ChangedProperty::Stroke);
    QCOMPARE(rect->pendingChanges(), quint64(0));
}

// Each row says which interfaces and base classes a cast from that type must reach. The
// combinations do not form one ladder: a link is a shape container but not a shape, a state has
// corners and an appearance but is no shape, and a component is a shape but not a shape container.
void tst_DesignObject::styleCast_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("container");
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<bool>("appearance");
    QTest::addColumn<bool>("shape");
    QTest::addColumn<bool>("shapeContainer");
    QTest::addColumn<bool>("objectContainer");

    QTest::newRow("root") << int(Root) << false << true << false << false << false << false << true;
    QTest::newRow("components") << int(Components) << false << true << false << false << false << false << true;
    QTest::newRow("artboards") << int(Artboards) << false << true << false << false << false << false << true;
    QTest::newRow("link") << int(ObjectLink) << true << true << false << false << false << true << false;
    QTest::newRow("state") << int(ComponentState) << true << true << true << true << false << false << true;
    QTest::newRow("component") << int(Component) << true << true << true << true << true << false << false;
    QTest::newRow("artboard") << int(Artboard) << true << true << true << true << true << true << false;
    QTest::newRow("rect") << int(Rect) << false << false << true << true << true << false << false;
    QTest::newRow("line") << int(Line) << false << false << false << true << true << false << false;
    QTest::newRow("ellipse") << int(Ellipse) << false << false << false << true << true << false << false;
    QTest::newRow("polygon") << int(Polygon) << false << false << false << true << true << false << false;
    QTest::newRow("path") << int(Path) << false << false << false << true << true << false << false;
    QTest::newRow("text") << int(Text) << false << false << false << true << true << false << false;
    QTest::newRow("group") << int(Group) << true << true << true << true << true << true << false;
    QTest::newRow("compound") << int(Compound) << true << true << true << true << true << true << false;
    QTest::newRow("grid") << int(Grid) << true << true << true << true << true << true << false;
    QTest::newRow("mask") << int(Mask) << true << true << true << true << true << true << false;
}

void tst_DesignObject::styleCast()
{
    QFETCH(int, type);
    QFETCH(bool, frame);
    QFETCH(bool, container);
    QFETCH(bool, rounded);
    QFETCH(bool, appearance);
    QFETCH(bool, shape);
    QFETCH(bool, shapeContainer);
    QFETCH(bool, objectContainer);

    StyleObjectTree tree;
    StyleObject *parent = nullptr;
    // A state is created under a component. The other types in the table are created with no
    // parent, the three top containers included.
    if (type == ComponentState)
        parent = create<StyleComponent>(tree, Component, tree.components());
    StyleObject *object = tree.getObject(tree.createObject(QUuid(), QUuid(), type, parent, -1));
    QVERIFY(object);
    QCOMPARE(object->type(), type);
    QCOMPARE(style_cast<IStyleFrame>(object) != nullptr, frame);
    QCOMPARE(style_cast<IStyleObjectContainer>(object) != nullptr, container);
    QCOMPARE(isContainer(object), container);
    QCOMPARE(style_cast<IStyleRoundedShape>(object) != nullptr, rounded);
    QCOMPARE(style_cast<IStyleShapeAppearance>(object) != nullptr, appearance);
    QCOMPARE(style_cast<StyleShape>(object) != nullptr, shape);
    QCOMPARE(style_cast<StyleShapeContainer>(object) != nullptr, shapeContainer);
    QCOMPARE(style_cast<StyleObjectContainer>(object) != nullptr, objectContainer);
    QCOMPARE(style_cast<StyleRect>(object) != nullptr, type == Rect);
    QCOMPARE(style_cast<StyleText>(object) != nullptr, type == Text);
    QCOMPARE(style_cast<StyleComponent>(object) != nullptr, type == Component);
    QCOMPARE(style_cast<StyleComponentState>(object) != nullptr, type == ComponentState);
    QCOMPARE(style_cast<StyleGroup>(object) != nullptr, type == Group);
    QCOMPARE(style_cast<StyleMask>(object) != nullptr, type == Mask);
    QCOMPARE(style_cast<StyleArtboard>(object) != nullptr, type == Artboard);
    QCOMPARE(style_cast<StyleObjectLink>(object) != nullptr, type == ObjectLink);
    QCOMPARE(style_cast<StyleRoot>(object) != nullptr, type == Root);
    QCOMPARE(style_cast<StyleArtboards>(object) != nullptr, type == Artboards);
    QCOMPARE(style_cast<StyleComponents>(object) != nullptr, type == Components);
    // An empty container answers 0 and an object that cannot have children answers -1, so a caller
    // can tell the two apart by the sign.
    QCOMPARE(childCount(object), container ? 0 : -1);

    // Through an interface pointer the object answers its own values.
    if (IStyleShapeAppearance *a = style_cast<IStyleShapeAppearance>(object)) {
        // A component passes its appearance setters on to the active state. This one has no
        // states, so the value would be lost and the read would give 1.0.
        if (type != Component) {
            a->setOpacity(0.4);
            QCOMPARE(style_cast<IStyleShapeAppearance>(object)->opacity(), 0.4);
        }
    }
    QVERIFY(style_cast<StyleRect>(static_cast<StyleObject *>(nullptr)) == nullptr);
    QVERIFY(checkTree(tree.getObject(tree.root())));
}

void tst_DesignObject::setParentHooksAndMoves()
{
    RecordingTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    auto *a = create<StyleRect>(tree, Rect, group);
    auto *b = create<StyleRect>(tree, Rect, group);
    auto *c = create<StyleRect>(tree, Rect, group);
    tree.log.clear();

    // Same parent, same index: true at once, no hooks.
    QVERIFY(a->setParent(group, 0));
    QVERIFY(tree.log.isEmpty());

    // Same parent, larger index: the slot it occupies after removal.
    QVERIFY(a->setParent(group, 2));
    // For setParent() the index counts positions before the object is taken out. In {a, b, c}
    // index 2 means in front of c; once a has left the front, that place is slot 1, and the result
    // is {b, a, c}.
    QCOMPARE(group->children(), QList<StyleObject *>({b, a, c}));
    QCOMPARE(tree.log, QStringList({QStringLiteral("parentChanging 9 2"), QStringLiteral("parentChanged 9 2")}));
    // setParent() takes an index past the end as the end. insert() on a group is stricter and
    // answers -1 for such an index.
    QVERIFY(a->setParent(group, 99));
    QCOMPARE(group->children(), QList<StyleObject *>({b, c, a}));
    QVERIFY(a->setParent(group, 0));
    QCOMPARE(group->children(), QList<StyleObject *>({a, b, c}));
    // -1 means the end for a move inside the same parent as well.
    QVERIFY(a->setParent(group, -1));
    QCOMPARE(group->children(), QList<StyleObject *>({b, c, a}));

    // Another parent.
    auto *other = create<StyleGroup>(tree, Group, tree.artboards());
    QVERIFY(c->setParent(other, -1));
    QCOMPARE(c->parent(), other);
    QCOMPARE(group->children(), QList<StyleObject *>({b, a}));
    QCOMPARE(other->indexOf(c), 0);

    // Off the tree and back.
    QVERIFY(c->setParent(nullptr));
    QCOMPARE(c->parent(), nullptr);
    QCOMPARE(other->childCount(), 0);
    QVERIFY(c->setParent(group, 1));
    QCOMPARE(group->children(), QList<StyleObject *>({b, c, a}));
    QVERIFY(checkTree(tree.getObject(tree.root())));
}

void tst_DesignObject::setParentRefusesCyclesAndDuplicates()
{
    StyleObjectTree tree;
    auto *outer = create<StyleGroup>(tree, Group, tree.artboards());
    auto *inner = create<StyleGroup>(tree, Group, outer);
    auto *rect = create<StyleRect>(tree, Rect, inner);

    QVERIFY(!outer->setParent(outer));
    // inner lies below outer, so this move would cut both off from the root and close a loop. The
    // refusal comes before anything changes, as the two parent checks that follow show.
    QVERIFY(!outer->setParent(inner));
    QCOMPARE(outer->parent(), tree.getObject(tree.artboards()));
    QCOMPARE(inner->parent(), outer);

    // The list operations refuse the same child twice and the container itself.
    QCOMPARE(inner->append(rect), -1);
    QCOMPARE(inner->insert(0, rect), -1);
    QCOMPARE(inner->append(inner), -1);
    QCOMPARE(inner->childCount(), 1);
    auto *root = style_cast<StyleObjectContainer>(tree.getObject(tree.root()));
    QCOMPARE(root->append(root), -1);
    QCOMPARE(root->insert(9, rect), -1);

    // A component takes only states.
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    QVERIFY(!rect->setParent(component));
    // This refusal comes later than the one for a cycle: rect has already left inner when the
    // component turns it down, and it ends up with no parent. A caller that gets false must look
    // at parent() and attach the object again if needed, as the next line does.
    QCOMPARE(rect->parent(), nullptr);
    QVERIFY(rect->setParent(inner));
    QVERIFY(checkTree(tree.getObject(tree.root())));
}

void tst_DesignObject::depthIsBounded()
{
    StyleObjectTree tree;
    StyleObject *parent = tree.getObject(tree.artboards());
    const int base = parent->depth();
    QList<StyleObject *> chain;
    for (int level = base + 1; level <= MaximumTreeDepth; ++level) {
        StyleObject *group = tree.getObject(tree.createGroup(QUuid(), parent));
        QVERIFY2(group, qPrintable(QStringLiteral("level %1").arg(level)));
        chain.append(group);
        parent = group;
    }
    QCOMPARE(parent->depth(), MaximumTreeDepth);
    // One level more is refused, by the factory and by setParent.
    QCOMPARE(tree.createGroup(QUuid(), parent), nullptr);
    auto *loose = create<StyleGroup>(tree, Group, nullptr);
    auto *leaf = create<StyleRect>(tree, Rect, loose);
    // The depth check covers the whole moved subtree, and loose brings leaf one level below it.
    // The parent at size - 2 has depth MaximumTreeDepth - 1, so loose would fit but leaf would be
    // one level too deep. Under the parent at size - 3, leaf lands exactly on the limit and the
    // move succeeds.
    QVERIFY(!loose->setParent(chain.at(chain.size() - 2)));
    QVERIFY(loose->setParent(chain.at(chain.size() - 3)));
    QCOMPARE(leaf->depth(), MaximumTreeDepth);

    // Walks over the deepest tree end, and a clone that would be too deep
    // is refused cleanly.
    QVERIFY(checkTree(tree.getObject(tree.root())));
    QVERIFY(isEqualRecursive(chain.first(), chain.first()));
    // A copy of the chain placed inside its own first group starts one level lower, so its deepest
    // group would pass the limit by one.
    QCOMPARE(tree.cloneObject(chain.first(), chain.first(), -1, true, nullptr), nullptr);
    QVERIFY(dc::findChild(tree.getObject(tree.root()), QStringLiteral("nothing"), Qt::CaseSensitive, true) == nullptr);
    QVERIFY(tree.hitTest(QPointF(1, 1), nullptr, nullptr, 0) == nullptr);
}

void tst_DesignObject::findChildSearchesActiveStateOnly()
{
    StyleObjectTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    component->setName(QStringLiteral("Button"));
    // The first state created becomes the active one, so until setActiveState(1) a search goes
    // through normal and does not see the children of hover.
    StyleComponentState *normal = component->createState(QUuid(), QUuid(), -1);
    StyleComponentState *hover = component->createState(QUuid(), QUuid(), -1);
    auto *label = create<StyleText>(tree, Text, normal);
    label->setName(QStringLiteral("Label"));
    auto *glow = create<StyleRect>(tree, Rect, hover);
    glow->setName(QStringLiteral("Glow"));

    StyleObject *components = tree.getObject(tree.components());
    // The last argument chooses between direct children and the whole subtree. The button sits
    // directly under components and is found with false, while the label inside its state needs
    // true.
    QCOMPARE(dc::findChild(components, QStringLiteral("button"), Qt::CaseInsensitive, false), component);
    QCOMPARE(dc::findChild(components, QStringLiteral("button"), Qt::CaseSensitive, false), nullptr);
    QCOMPARE(dc::findChild(components, QStringLiteral("Label"), Qt::CaseSensitive, true), label);
    QCOMPARE(dc::findChild(components, QStringLiteral("Label"), Qt::CaseSensitive, false), nullptr);
    QCOMPARE(dc::findChild(components, QStringLiteral("Glow"), Qt::CaseSensitive, true), nullptr);
    component->setActiveState(1);
    QCOMPARE(dc::findChild(components, QStringLiteral("Glow"), Qt::CaseSensitive, true), glow);
    QCOMPARE(dc::findChild(nullptr, QStringLiteral("Glow")), nullptr);
    QCOMPARE(dc::findChild(glow, QStringLiteral("Glow")), nullptr);
}

void tst_DesignObject::childAtOutOfRangeIsMissing()
{
    StyleObjectTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    create<StyleRect>(tree, Rect, group);
    QVERIFY(childAt(group, 0));
    QCOMPARE(childAt(group, 1), nullptr);
    QCOMPARE(childAt(group, -1), nullptr);
    QCOMPARE(group->move(0, 1), -1);
    QCOMPARE(group->move(-1, 0), -1);
    StyleObject *root = tree.getObject(tree.root());
    QCOMPARE(childAt(root, 5), nullptr);
    QCOMPARE(childAt(nullptr, 0), nullptr);
    QCOMPARE(childCount(nullptr), -1);
}

void tst_DesignObject::uuidIsNull()
{
    StyleObjectTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    QVERIFY(rect->uuid().isNull());
    QVERIFY(tree.getObject(tree.components())->uuid().isNull());
    // StyleObjectTree finds nothing by uuid, not even its own components container under the uuid
    // it names for it. A tree that needs lookups has to override findObject().
    QCOMPARE(tree.findObject(StyleObjectTree::componentsUuid()), nullptr);
}

void tst_DesignObject::detachOrderAndHooks()
{
    RecordingTree tree;
    StyleObject *root = tree.getObject(tree.root());
    tree.components();
    tree.artboards();
    // Put the components container last so that the order is not incidental.
    QVERIFY(tree.getObject(tree.components())->setParent(root, 0));
    QCOMPARE(childAt(root, 0)->type(), int(Components));
    tree.log.clear();
    tree.destroyObject(root);
    // The components container sits at index 0 of the root, so detaching in list order would
    // report it first. The log must show the artboards container first all the same, which makes
    // the order a rule of the teardown and not a result of the list.
    const int artboards = int(tree.log.indexOf(QStringLiteral("detaching 3")));
    const int components = int(tree.log.indexOf(QStringLiteral("detaching 2")));
    QVERIFY(artboards >= 0 && components > artboards);
    // The root's detached hook comes after those of everything below it, so its handler cannot
    // expect to find the containers in place.
    QCOMPARE(tree.log.last(), QStringLiteral("detached 1"));
    // Destroying the root does not end the tree: asking for the artboards afterwards gives a
    // container that hangs under a root again.
    QCOMPARE(tree.getObject(tree.artboards())->parent(), tree.getObject(tree.root()));
}

QTEST_MAIN(tst_DesignObject)
#include "tst_designobject.moc"
