// Building and copying a design object tree of 10,000 shapes with appearance
// (fill, stroke, radii) inside components with states, against building a
// QGraphicsScene of 10,000 QGraphicsRectItems with pens and brushes.
#include "orvanebench.h"

#include "stylecomponent.h"
#include "styleobjecttree.h"
#include "styleprimitives.h"
#include "styleshapecontainer.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <memory>

namespace {

// buildTree and buildScene lay out the same grid of rectangles, one as an artboard with components
// and states, the other as a flat list of scene items. The first three slots time creating,
// copying, and both together; the last builds its own single parent with 100,000 children.
// Structures declared inside a timed lambda are destroyed before the clock is read, so their
// teardown counts. The ratios are printed against a goal but not enforced.
const int Shapes = 10000;
const int StatesPerComponent = 2;
const int ShapesPerState = 5;
// 10,000 / (2 * 5) gives 1,000 components. Keep the division exact: with 7 shapes per state it
// would give 714 components and only 9,996 shapes, while the printed names would still say 10,000.
const int Components = Shapes / (StatesPerComponent * ShapesPerState);

// The tree: one artboard, Components components, each with its states, each
// state with its rectangles.
dc::StyleObject *buildTree(dc::StyleObjectTree &tree)
{
    using namespace dc;
    // The create functions return a value that getObject turns into an object pointer; the tree
    // keeps the object.
    StyleObject *board = tree.getObject(tree.createArtboard(QUuid()));
    StyleStroke stroke;
    stroke.setFill(StyleFill(QColor(20, 20, 20)));
    stroke.setWidth(1.5);
    for (int c = 0; c < Components; ++c) {
        // static_cast checks nothing at run time, so the kind passed to createObject and the type
        // cast to must change together.
        auto *component = static_cast<StyleComponent *>(
            tree.getObject(tree.createObject(QUuid(), QUuid(), Component, board, -1)));
        // A grid of 100 columns, 12 units apart: component 250 lands at (600, 24).
        component->setTranslate(QPointF(c % 100 * 12, c / 100 * 12));
        for (int s = 0; s < StatesPerComponent; ++s) {
            StyleComponentState *state = component->createState(QUuid(), QUuid(), -1);
            state->setFill(StyleFill(QColor(200, 200, 255)));
            for (int r = 0; r < ShapesPerState; ++r) {
                auto *rect = static_cast<StyleRect *>(
                    tree.getObject(tree.createObject(QUuid(), QUuid(), Rect, state, -1)));
                rect->setRect(QRectF(r * 2, r * 2, 10, 10));
                // Red reaches 160 at r = 4. Above seven shapes per state it would pass 255 and the
                // colour would be invalid.
                rect->setFill(StyleFill(QColor(r * 40, 100, 200 - s * 50)));
                rect->setStroke(stroke);
                rect->setRadius(StyleCornerRadii(2, 2, 2, 2));
            }
        }
    }
    return board;
}

// The scene has no items for components or states, so each rectangle carries its component's
// position itself. addItem gives the item to the scene, which deletes it when destroyed.
void buildScene(QGraphicsScene &scene)
{
    QPen pen(QColor(20, 20, 20));
    pen.setWidthF(1.5);
    for (int c = 0; c < Components; ++c) {
        for (int s = 0; s < StatesPerComponent; ++s) {
            for (int r = 0; r < ShapesPerState; ++r) {
                auto *item = new QGraphicsRectItem(QRectF(r * 2, r * 2, 10, 10));
                item->setPos(c % 100 * 12, c / 100 * 12);
                item->setPen(pen);
                item->setBrush(QColor(r * 40, 100, 200 - s * 50));
                scene.addItem(item);
            }
        }
    }
}

} // namespace

class BenchDesignTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createTree();
    void cloneTree();
    void createCloneAndDestroy();
    void wideContainer();
};

void BenchDesignTree::createTree()
{
    const double ours = OrvaneBench::nsOnce([] {
        dc::StyleObjectTree tree;
        buildTree(tree);
    }, 5);
    const double peer = OrvaneBench::nsOnce([] {
        QGraphicsScene scene;
        buildScene(scene);
    }, 5);
    OrvaneBench::report(QStringLiteral("create 10,000 shapes (and destroy)"), ours,
                        QStringLiteral("QGraphicsScene"), peer, QStringLiteral("<= 1"));
}

void BenchDesignTree::cloneTree()
{
    // Built outside the timed lambda, so only the copy and its destruction are measured. A
    // QGraphicsScene cannot be copied, so the peer builds one from scratch.
    dc::StyleObjectTree source;
    dc::StyleObject *board = buildTree(source);
    const double ours = OrvaneBench::nsOnce([&] {
        dc::StyleObjectTree target;
        // On failure QVERIFY leaves only the lambda, but the test is still recorded as failed.
        QVERIFY(target.cloneObject(board, target.artboards(), -1, true, nullptr));
    }, 5);
    const double peer = OrvaneBench::nsOnce([] {
        QGraphicsScene scene;
        buildScene(scene);
    }, 5);
    OrvaneBench::report(QStringLiteral("deep copy of 10,000 shapes (and destroy)"), ours,
                        QStringLiteral("QGraphicsScene build"), peer, QStringLiteral("<= 1"));
}

void BenchDesignTree::createCloneAndDestroy()
{
    const double ours = OrvaneBench::nsOnce([] {
        dc::StyleObjectTree tree;
        dc::StyleObject *board = buildTree(tree);
        // The copy goes into the same tree as its original, which then holds 20,000 shapes until
        // the lambda ends.
        QVERIFY(tree.cloneObject(board, tree.artboards(), -1, true, nullptr));
    }, 5);
    // The same amount of work on both sides: two structures of 10,000 shapes.
    const double peer = OrvaneBench::nsOnce([] {
        QGraphicsScene scene;
        buildScene(scene);
        QGraphicsScene second;
        buildScene(second);
    }, 5);
    OrvaneBench::report(QStringLiteral("create and copy 10,000 shapes (and destroy)"), ours,
                        QStringLiteral("two QGraphicsScene builds"), peer, QStringLiteral("<= 1"));
}

// One container of many children: adding to and tearing down its list must
// not scan it.
void BenchDesignTree::wideContainer()
{
    const int count = 100000;
    const double ours = OrvaneBench::nsOnce([&] {
        dc::StyleObjectTree tree;
        // The artboard is created first, as the argument, and becomes the parent of the group.
        dc::StyleObject *group = tree.getObject(tree.createGroup(QUuid(), tree.createArtboard(QUuid())));
        for (int i = 0; i < count; ++i) {
            auto *rect = static_cast<dc::StyleRect *>(tree.getObject(tree.createRect(QUuid(), group)));
            // Rows of 300: shape 1,000 lands at (100, 3).
            rect->setRect(QRectF(i % 300, i / 300, 4, 4));
        }
    }, 3);
    const double peer = OrvaneBench::nsOnce([&] {
        QGraphicsScene scene;
        // Added to the scene before it has children. Each child then joins the scene through its
        // parent in the constructor, and is deleted with that parent, so no pointer to it is kept.
        auto *group = new QGraphicsRectItem;
        scene.addItem(group);
        for (int i = 0; i < count; ++i)
            new QGraphicsRectItem(QRectF(i % 300, i / 300, 4, 4), group);
    }, 3);
    OrvaneBench::report(QStringLiteral("one group of 100,000 shapes (and destroy)"), ours,
                        QStringLiteral("QGraphicsScene, one parent item"), peer, QStringLiteral("<= 1"));
}

QTEST_MAIN(BenchDesignTree)
#include "bench_design_tree.moc"
