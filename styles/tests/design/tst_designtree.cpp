/*
 * Exercises the style object tree from end to end: creation by type tag, deep and shallow cloning,
 * equality, hit testing, the routing of setters through a parent's layout, the moment a transition
 * starts, and the caching of paint data. The recording classes at the top stand in for the layout
 * and animation engines and append a line to a shared string list on the calls under test, so a
 * test compares the order of calls as a plain list. EngineTree owns that list and hands its
 * address to both engines. A test clears the list right before the step it measures, since
 * building the objects writes to it as well. The fixture has no members and each test builds its
 * own tree, so the tests do not depend on their order.
 */
#include <QtTest/QtTest>

#include "designtestsupport.h"
#include "styleshapeeffect.h"

#include <QtGui/QPainter>

#include <functional>

using namespace dc;

namespace {

// A layout that records what the objects ask of it.
class RecordingLayout : public IStyleObjectLayout
{
public:
    // Borrows the list and never deletes it; the layouts made by one engine share a single log,
    // which keeps their calls in one sequence.
    explicit RecordingLayout(QStringList *log) : m_log(log) {}
    void invalidate() override { *m_log << QStringLiteral("invalidate"); }
    void invalidateStructure() override { *m_log << QStringLiteral("invalidateStructure"); }
    void invalidateGeometry() override { *m_log << QStringLiteral("invalidateGeometry"); }
    void activate(bool) override { *m_log << QStringLiteral("activate"); }
    // Hands the size back unchanged, so a size that comes out different was altered by the caller
    // and not by this layout.
    QSizeF sizeForSize(const QSizeF &size) override { return size; }
    // The odd numbers are deliberate markers: when routingThroughParentLayout reads 5 x 6 from
    // minimumSizeHint(), the value can only have come through here.
    QSizeF minimumSize() override { return QSizeF(5, 6); }
    QSizeF maximumSize() override { return QSizeF(500, 600); }
    QRectF layoutChildren(const QRectF &rect, int) override
    {
        *m_log << QStringLiteral("layoutChildren");
        return rect;
    }
    // Another marker value, compared with clientRect() of the group in routingThroughParentLayout.
    QRectF layoutClientRect() override { return QRectF(1, 1, 2, 2); }
    QRectF layoutChildRectForSize(StyleShape *, const QSizeF &size, StyleShape *) override
    {
        return QRectF(QPointF(0, 0), size);
    }
    // The request methods only log and never write back to the shape. That is what lets a test see
    // that a routed setter left the property as it was.
    void requestVisible(StyleShape *, bool) override { *m_log << QStringLiteral("requestVisible"); }
    void requestTranslate(StyleShape *, const QPointF &) override { *m_log << QStringLiteral("requestTranslate"); }
    void requestMargins(StyleShape *, const QMarginsF &) override { *m_log << QStringLiteral("requestMargins"); }
    void requestConstraints(StyleShape *, const StyleConstraints &) override
    {
        *m_log << QStringLiteral("requestConstraints");
    }
    // Accepts the rectangle as asked but does not apply it to the shape; the log entry is the only
    // lasting trace.
    QRectF requestGeometry(StyleShape *, const QRectF &rect, int) override
    {
        *m_log << QStringLiteral("requestGeometry");
        return rect;
    }
    // The index goes into the entry, so two requests for different states do not look alike in the
    // log.
    void requestActiveState(StyleShape *, int index) override
    {
        *m_log << QStringLiteral("requestActiveState %1").arg(index);
    }
    // Since nothing is applied here, setFixedSize(true) on a group with this layout leaves
    // isFixedSize() false.
    void requestFixedSize(bool) override { *m_log << QStringLiteral("requestFixedSize"); }
    void requestContentAlignment(Qt::Alignment) override { *m_log << QStringLiteral("requestContentAlignment"); }
    QRectF requestClientRect(const QRectF &rect, int) override { return rect; }

private:
    QStringList *m_log;
};

// Makes one RecordingLayout per request and passes its own log on to it, so the creation of a
// layout and the later calls on it appear in the same list.
class RecordingEngine : public IStyleLayoutEngine
{
public:
    explicit RecordingEngine(QStringList *log) : m_log(log) {}
    // Writes the type tag of the owner into the entry. For a group this reads "createLayout 15",
    // which tells a test which kind of object got a layout and how many were made.
    IStyleObjectLayout *createLayout(StyleObject *owner) override
    {
        *m_log << QStringLiteral("createLayout %1").arg(owner->type());
        return new RecordingLayout(m_log);
    }

private:
    QStringList *m_log;
};

// Records when transitions start and stop without animating anything. It reports itself as enabled
// for whatever object is asked about, so the tree has no reason to skip it.
class RecordingAnimations : public IStyleAnimationEngine
{
public:
    explicit RecordingAnimations(QStringList *log) : m_log(log) {}
    void startTransition(StyleObject *o) override
    {
        // The casts are unchecked and go down through StyleShape, so a transition may only be
        // started on a component here. The index is read during the call, which is how the log can
        // show whether the component had already switched.
        auto *c = static_cast<StyleComponent *>(static_cast<StyleShape *>(o));
        *m_log << QStringLiteral("startTransition from %1").arg(c->activeStateIndex());
    }
    void stopTransition(StyleObject *) override { *m_log << QStringLiteral("stopTransition"); }
    void setEnabled(bool) override {}
    bool isEnabled(StyleObject *) const override { return true; }

private:
    QStringList *m_log;
};

// A tree whose two engine factories install the recorders. Both write into the public log, so
// layout and animation calls can be compared in the order they happened.
class EngineTree : public StyleObjectTree
{
public:
    QStringList log;
    void createLayoutEngine() override
    {
        // Creates the engine only once: a second call keeps the existing engine, and with it the
        // layouts that came from it.
        if (!m_layoutEngine)
            m_layoutEngine = new RecordingEngine(&log);
    }
    void createAnimationEngine() override
    {
        // Guarded like the layout engine, so repeated calls do not replace an engine that is in
        // use.
        if (!m_animationEngine)
            m_animationEngine = new RecordingAnimations(&log);
    }
};

// Notes the phase of each callback but not the objects passed to it. A test can therefore check
// the sequence and number of the phases, not which object a phase belonged to.
class CountingObserver : public IStyleCloneObserver
{
public:
    QStringList calls;
    void copied(StyleObject *, StyleObject *) override { calls << QStringLiteral("copied"); }
    void copying(StyleObject *, StyleObject *) override { calls << QStringLiteral("copying"); }
    void finished(StyleObject *, StyleObject *) override { calls << QStringLiteral("finished"); }
};

// Artboards holding groups of components, each with states of shapes.
void buildScene(StyleObjectTree &tree, int boards, int componentsPerBoard)
{
    // The uid ties the theme colour to the fills that link to it below; the two must use the same
    // value or the link would find nothing.
    const QUuid accent = QUuid::createUuid();
    tree.theme()->insertColor({QStringLiteral("Accent"), accent, {{StyleFill(QColor(Qt::red)), true}}});
    // One local shadow is passed by address to each state. It ends with this function while the
    // scene lives on, so the states cannot lean on this address afterwards.
    StyleShapeShadow shadow;
    for (int b = 0; b < boards; ++b) {
        auto *board = static_cast<StyleArtboard *>(tree.getObject(tree.createArtboard(QUuid())));
        board->setName(QStringLiteral("Board %1").arg(b));
        auto *group = create<StyleGroup>(tree, Group, board);
        for (int c = 0; c < componentsPerBoard; ++c) {
            auto *component = create<StyleComponent>(tree, Component, group);
            component->setName(QStringLiteral("Component %1.%2").arg(b).arg(c));
            component->setTranslate(QPointF(c * 10, b * 10));
            for (int s = 0; s < 3; ++s) {
                // Index -1 appends, so the state created in round s ends up at index s, which
                // setActiveState() below and state(2) in the clone test count on.
                StyleComponentState *state = component->createState(QUuid(), QUuid(), -1);
                state->setName(QStringLiteral("State %1").arg(s));
                // The red channel becomes 0, 40 or 80, so the three states of a component differ
                // and a copy with swapped states would not compare equal.
                StyleFill fill(QColor(s * 40, 100, 200));
                // Only the middle state links to the theme colour, which puts both linked and
                // plain fills into the cloned scene.
                if (s == 1)
                    fill.setColorLink(accent);
                state->setFill(fill);
                state->setEffects({&shadow});
                auto *rect = create<StyleRect>(tree, Rect, state);
                // The width grows with the state (20, 21, 22), so the rectangles differ between
                // states too.
                rect->setRect(QRectF(0, 0, 20 + s, 10));
                rect->setRadius(StyleCornerRadii(2, 2, 2, 2));
                auto *text = create<StyleText>(tree, Text, state);
                text->setText(QStringLiteral("Label"));
                auto *ellipse = create<StyleEllipse>(tree, Ellipse, state);
                ellipse->setEllipseRadii(QPointF(3, 3));
            }
            // Has to follow the loop, as the state at that index must exist first. The remainder
            // spreads the active index over 0, 1 and 2: component 38 gets 2 and component 39 gets
            // 0.
            component->setActiveState(c % 3);
        }
    }
}

// Counts the object itself plus its whole subtree by depth-first recursion, so a leaf counts as 1.
// The object must not be null.
int countObjects(const StyleObject *object)
{
    int n = 1;
    for (int i = 0; i < childCount(object); ++i)
        n += countObjects(childAt(object, i));
    return n;
}

} // namespace

// Holds the slots that Qt Test calls one by one. A slot whose name ends in _data fills the table
// for the slot of the same name, which then runs once per row; the table is read back with QFETCH
// by column name.
class tst_DesignTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void factory_data();
    void factory();
    void singletons();
    void cloneLargeTreeIsEqual();
    void cloneComponentKeepsActiveIndex();
    void cloneObserverOrder();
    void cloneIntoOwnSingleton();
    void cloneIntoOwnDescendantIsRefused();
    void copyAndEqualityPerProperty_data();
    void copyAndEqualityPerProperty();
    void hitTest();
    void routingThroughParentLayout();
    void animationStartsBeforeTheSwitch();
    void paintInfoValidity();
};

void tst_DesignTree::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("created");
    // Goes one step past both ends of the valid tags. Of the 21 rows, 17 expect an object; the
    // tags -1, 0, 5 and 19 expect none.
    for (int type = -1; type <= 19; ++type)
        QTest::addRow("tag %d", type) << type << (type >= 1 && type <= 18 && type != 5);
}

void tst_DesignTree::factory()
{
    QFETCH(int, type);
    QFETCH(bool, created);
    StyleObjectTree tree;
    // No parent and index -1: the type tag alone decides whether an object comes back.
    StyleObject *object = tree.getObject(tree.createObject(QUuid(), QUuid(), type, nullptr, -1));
    // Rows with an unsupported tag end here with a null object; the checks below would dereference
    // it.
    QCOMPARE(object != nullptr, created);
    if (object) {
        QCOMPARE(object->type(), type);
        // An object without parent still belongs to its tree and does not count as detached.
        QVERIFY(!object->isDetached());
        QCOMPARE(object->tree(), &tree);
    }
}

void tst_DesignTree::singletons()
{
    StyleObjectTree tree;
    // The components container is asked for before the root, so this also covers that the
    // container is hung under the root whichever of the two is requested first.
    StyleObject *components = tree.getObject(tree.components());
    StyleObject *root = tree.getObject(tree.root());
    QVERIFY(root && components);
    QCOMPARE(components->parent(), root);
    // Asking the factory for a Root does not make a second one: the existing root comes back.
    QCOMPARE(tree.createObject(QUuid(), QUuid(), Root, nullptr, -1), root);
    QCOMPARE(tree.theme()->themeCount(), 1);
    tree.clear();
    QVERIFY(tree.getObject(tree.root()) != nullptr);
    // After clear() the root is there but has no children, so the containers are gone until
    // something asks for them again.
    QCOMPARE(childCount(tree.getObject(tree.root())), 0);
    // The uid of the artboards container is a constant, not a random one. QUuid writes lower-case
    // hex digits, hence the toUpper() before the comparison.
    QCOMPARE(StyleObjectTree::artboardsUuid().toString(QUuid::WithoutBraces).toUpper(),
             QStringLiteral("FF000000-0000-0000-0000-000000000001"));

    // Objects left without parent go with the tree as well (ASan checks it).
    auto *loose = create<StyleGroup>(tree, Group, nullptr);
    // Leaves one parentless subtree and one parentless single object behind. Nothing is compared
    // here; the work happens in the destructor of the tree when the test returns.
    create<StyleRect>(tree, Rect, loose);
    create<StyleText>(tree, Text, nullptr);
}

void tst_DesignTree::cloneLargeTreeIsEqual()
{
    ModelOnlyTree source;
    source.clear();
    buildScene(source, 10, 40); // 10 boards x 40 components x 3 states x 3 shapes
    StyleObject *sourceBoards = source.getObject(source.artboards());
    // A component with its three states of three shapes makes 1 + 3 * 4 = 13 objects, a board 1 +
    // 1 + 40 * 13 = 522, and ten boards with their container 5221. The bound guards against a
    // scene that was silently built too small.
    QVERIFY(countObjects(sourceBoards) > 5000);
    QVERIFY(checkTree(source.getObject(source.root())));

    ModelOnlyTree target;
    target.clear();
    // The boards are cloned one by one and appended with -1, which keeps their order. The
    // comparison of the two containers after the loop depends on it.
    for (int i = 0; i < childCount(sourceBoards); ++i) {
        StyleObject *board = childAt(sourceBoards, i);
        StyleObject *copy = target.getObject(target.cloneObject(board, target.artboards(), -1, true, nullptr));
        QVERIFY(copy);
        QVERIFY(isEqualRecursive(board, copy));
    }
    QVERIFY(isEqualRecursive(sourceBoards, target.getObject(target.artboards())));
    // Equality says nothing about the links between objects, so the structure of the target is
    // checked separately.
    QVERIFY(checkTree(target.getObject(target.root())));

    // A change anywhere deep makes them differ.
    auto *deep = style_cast<StyleComponent>(dc::findChild(target.getObject(target.artboards()),
                                                      QStringLiteral("Component 9.39")));
    QVERIFY(deep);
    // State 2 lies four levels below the container (board, group, component, state), so the
    // comparison must descend that far to notice. Only the target is changed; the source stays as
    // it was.
    deep->state(2)->setOpacity(0.5);
    QVERIFY(!isEqualRecursive(sourceBoards, target.getObject(target.artboards())));

    // Destroying half of the copy keeps the rest consistent.
    StyleObject *boards = target.getObject(target.artboards());
    // Walks from the back, destroying the boards at 9, 7, 5, 3 and 1. Removing a board shifts only
    // those behind it, so the indexes still to come stay valid, and five boards remain.
    for (int i = childCount(boards) - 1; i >= 0; i -= 2)
        target.destroyObject(childAt(boards, i));
    QCOMPARE(childCount(boards), 5);
    QVERIFY(checkTree(target.getObject(target.root())));
}

void tst_DesignTree::cloneComponentKeepsActiveIndex()
{
    RecordingTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    for (int i = 0; i < 3; ++i)
        component->createState(QUuid(), QUuid(), -1);
    // Picks the last state because the first one is active by default: a clone that forgot the
    // index would end at 0 and be noticed.
    component->setActiveState(2);
    // Creating the states and switching to index 2 were announced too; without this the count
    // below would include the announcements of the original.
    tree.log.clear();
    auto *copy = style_cast<StyleComponent>(
        tree.getObject(tree.cloneObject(component, tree.components(), -1, true, nullptr)));
    QVERIFY(copy);
    QCOMPARE(copy->stateCount(), 3);
    QCOMPARE(copy->activeStateIndex(), 2);
    // The copy's own announcements never carry the switch to index 2: the
    // first state appended becomes active, the index is then copied quietly.
    QCOMPARE(tree.log.count(QStringLiteral("changing 0x800000000")), 1);
    // isEqual() compares the two components themselves, the recursive check also their states.
    QVERIFY(copy->isEqual(component));
    QVERIFY(isEqualRecursive(copy, component));
}

void tst_DesignTree::cloneObserverOrder()
{
    ModelOnlyTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    // One child is enough to show how the callbacks of a parent and its child interleave.
    create<StyleRect>(tree, Rect, group);
    CountingObserver observer;
    // Index 0 puts the deep copy in front of its own source, among the same siblings.
    QVERIFY(tree.cloneObject(group, tree.artboards(), 0, true, &observer));
    // The group is reported as copying and copied before its child starts, and both finished calls
    // come after the last object was copied. An observer may thus take the whole copy as present
    // once the first finished arrives.
    QCOMPARE(observer.calls, QStringList({QStringLiteral("copying"), QStringLiteral("copied"),
                                          QStringLiteral("copying"), QStringLiteral("copied"),
                                          QStringLiteral("finished"), QStringLiteral("finished")}));
    // A shallow copy takes no children.
    StyleObject *shallow = tree.getObject(tree.cloneObject(group, tree.artboards(), -1, false, nullptr));
    QCOMPARE(childCount(shallow), 0);
    // The source, the deep copy at index 0 and the shallow copy at the end.
    QCOMPARE(childCount(tree.getObject(tree.artboards())), 3);
    QCOMPARE(childAt(tree.getObject(tree.artboards()), 0)->type(), int(Group));
}

void tst_DesignTree::cloneIntoOwnDescendantIsRefused()
{
    // A deep copy placed inside its own source would copy its own copies:
    // it is refused and the document stays as it was.
    ModelOnlyTree tree;
    // Builds board > group > (inner > rect, rect), so the group has a direct child as well as a
    // deeper level into which a copy could be placed.
    auto *boards = tree.getObject(tree.artboards());
    auto *board = create<StyleArtboard>(tree, Artboard, boards);
    auto *group = create<StyleGroup>(tree, Group, board);
    auto *inner = create<StyleGroup>(tree, Group, group);
    create<StyleRect>(tree, Rect, inner);
    create<StyleRect>(tree, Rect, group);

    // Covers both refused targets: a descendant of the source, then the source itself. A refusal
    // is reported as null.
    QCOMPARE(tree.cloneObject(group, inner, -1, true, nullptr), nullptr);
    QCOMPARE(tree.cloneObject(group, group, -1, true, nullptr), nullptr);
    // The counts match what was built above, so the refused calls left no partial copies behind.
    QCOMPARE(childCount(inner), 1);
    QCOMPARE(childCount(group), 2);
    // The height counts the levels below the object: group to inner is one, inner to rect is two.
    QCOMPARE(group->subtreeHeight(), 2);
    QVERIFY(checkTree(tree.getObject(tree.root())));

    // A shallow copy takes no children along and may go anywhere.
    StyleObject *shallow = tree.getObject(tree.cloneObject(group, inner, -1, false, nullptr));
    QVERIFY(shallow);
    QCOMPARE(shallow->parent(), inner);
    QCOMPARE(childCount(shallow), 0);
    // A copy beside its source is fine too.
    StyleObject *beside = tree.getObject(tree.cloneObject(group, board, -1, true, nullptr));
    QVERIFY(beside);
    // The shallow copy now sits inside the group, so the deep copy made after it carries it along
    // and the two still compare equal.
    QVERIFY(isEqualRecursive(group, beside));
}

void tst_DesignTree::cloneIntoOwnSingleton()
{
    ModelOnlyTree tree;
    auto *boards = tree.getObject(tree.artboards());
    create<StyleArtboard>(tree, Artboard, boards);
    create<StyleArtboard>(tree, Artboard, boards);
    // The artboards container copied in its own tree is itself: its two
    // children are copied once each instead of chasing the copies.
    QCOMPARE(tree.getObject(tree.cloneObject(boards, tree.root(), -1, true, nullptr)), boards);
    // Two originals plus two copies. The children to copy must be settled before the first copy is
    // added, since the copies land in the very container being walked.
    QCOMPARE(childCount(boards), 4);
}

using Mutator = std::function<void(StyleObject *)>;
// Lets the std::function travel through QVariant, which the data table needs for a column of this
// type.
Q_DECLARE_METATYPE(Mutator)

template <class T>
static Mutator on(std::function<void(T *)> f)
{
    // Wraps a setter call for a concrete type so that rows of different types fit into one column.
    // The cast is unchecked, so the type column of a row must name the same class as T. The
    // function is captured by value because it has to outlive the row that created it.
    return [f](StyleObject *o) { f(static_cast<T *>(static_cast<StyleShape *>(o))); };
}

void tst_DesignTree::copyAndEqualityPerProperty_data()
{
    // Each row names a type and one change to it. The change must move the property off the value
    // a new object has; otherwise the object would still equal its unchanged clone and the row
    // would fail.
    QTest::addColumn<int>("type");
    QTest::addColumn<Mutator>("change");
    StyleFill red{QColor(Qt::red)};
    // A new stroke is 1 wide, so 3 makes it differ.
    StyleStroke thick;
    thick.setWidth(3);
    QTest::newRow("rect rect") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setRect(QRectF(1, 2, 3, 4)); });
    QTest::newRow("rect proportional") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setProportional(true); });
    QTest::newRow("rect radius") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setRadius(StyleCornerRadii(1, 0, 0, 0)); });
    QTest::newRow("rect border") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setBorder(QMarginsF(0, 1, 0, 0)); });
    QTest::newRow("rect fill") << int(Rect) << on<StyleRect>([red](StyleRect *r) { r->setFill(red); });
    QTest::newRow("rect stroke") << int(Rect) << on<StyleRect>([thick](StyleRect *r) { r->setStroke(thick); });
    QTest::newRow("rect opacity") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setOpacity(0.5); });
    QTest::newRow("rect composition") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setComposition(3); });
    // Setting false makes a difference because shapes start out visible; the published flag of a
    // component further down works the same way.
    QTest::newRow("rect visible") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setVisible(false); });
    QTest::newRow("rect rotation") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setRotation(10); });
    QTest::newRow("rect translate") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setTranslate(QPointF(1, 0)); });
    QTest::newRow("rect margins") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setMargins(QMarginsF(1, 0, 0, 0)); });
    QTest::newRow("rect min size") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setMinimumSize(QSizeF(4, 4)); });
    QTest::newRow("rect max size") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setMaximumSize(QSizeF(4, 4)); });
    QTest::newRow("rect scale x") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setScaleAlgorithmX(2); });
    QTest::newRow("rect constraints") << int(Rect) << on<StyleRect>([](StyleRect *r) {
        r->setConstraints(StyleConstraints(0, true, false, false, false, false, false, 0, 0)); });
    QTest::newRow("rect name") << int(Rect) << on<StyleRect>([](StyleRect *r) { r->setName(QStringLiteral("n")); });
    // The canonical geometry is what a layout records about a shape, yet it takes part in copying
    // and equality like the other properties.
    QTest::newRow("rect canonical") << int(Rect) << on<StyleRect>([](StyleRect *r) {
        StyleCanonicalGeometry c;
        c.width = 3;
        r->setCanonical(c); });
    QTest::newRow("rect effects") << int(Rect) << on<StyleRect>([](StyleRect *r) {
        StyleShapeShadow shadow;
        r->setEffects({&shadow}); });
    QTest::newRow("line") << int(Line) << on<StyleLine>([](StyleLine *l) { l->setP2(QPointF(4, 4)); });
    QTest::newRow("ellipse") << int(Ellipse) << on<StyleEllipse>([](StyleEllipse *e) { e->setEllipseRadii(QPointF(2, 2)); });
    QTest::newRow("polygon vertices") << int(Polygon) << on<StylePolygon>([](StylePolygon *p) { p->setVerticeCount(5); });
    QTest::newRow("polygon ratio") << int(Polygon) << on<StylePolygon>([](StylePolygon *p) { p->setInnerRatio(0.5); });
    QTest::newRow("path") << int(Path) << on<StylePath>([](StylePath *p) {
        p->setParts({{StylePathPart::Move, 1, 1}}); });
    QTest::newRow("text text") << int(Text) << on<StyleText>([](StyleText *t) { t->setText(QStringLiteral("x")); });
    QTest::newRow("text font") << int(Text) << on<StyleText>([](StyleText *t) {
        StyleFont f;
        f.setWeight(700);
        t->setFont(f); });
    QTest::newRow("text attributes") << int(Text) << on<StyleText>([](StyleText *t) {
        StyleTextAttributes a;
        a.lineHeight = 3;
        t->setTextAttributes(a); });
    QTest::newRow("text blocks") << int(Text) << on<StyleText>([](StyleText *t) { t->setBlocks({StyleTextBlock()}); });
    // The lock lives only as long as the lambda, so it is released again before the objects are
    // compared.
    QTest::newRow("group padding") << int(Group) << on<StyleGroup>([](StyleGroup *g) {
        StyleObjectUpdateLocker lock(g);
        g->setPadding(QMarginsF(1, 1, 1, 1)); });
    QTest::newRow("group clipping") << int(Group) << on<StyleGroup>([](StyleGroup *g) { g->setClipping(true); });
    QTest::newRow("group frame size") << int(Group) << on<StyleGroup>([](StyleGroup *g) { g->setFrameSize(QSizeF(3, 3)); });
    QTest::newRow("group alignment") << int(Group) << on<StyleGroup>([](StyleGroup *g) {
        StyleObjectUpdateLocker lock(g);
        g->setContentAlignment(Qt::AlignLeft); });
    QTest::newRow("compound") << int(Compound) << on<StyleCompound>([](StyleCompound *c) { c->setOperation(2); });
    QTest::newRow("mask") << int(Mask) << on<StyleMask>([](StyleMask *m) { m->setClipCount(1); });
    QTest::newRow("grid") << int(Grid) << on<StyleGrid>([](StyleGrid *g) { g->setGridSize(QSizeF(9, 9)); });
    QTest::newRow("artboard workspace") << int(Artboard) << on<StyleArtboard>([](StyleArtboard *a) { a->setWorkspace(true); });
    QTest::newRow("component published") << int(Component) << on<StyleComponent>([](StyleComponent *c) { c->setPublished(false); });
    QTest::newRow("component animated") << int(Component) << on<StyleComponent>([](StyleComponent *c) { c->setAnimated(true); });
}

// Takes two clones around one change: the one made before must differ from the source, the one
// made after must match it. Together they catch a property missing from the comparison as well as
// one missing from the copy.
void tst_DesignTree::copyAndEqualityPerProperty()
{
    QFETCH(int, type);
    QFETCH(Mutator, change);
    ModelOnlyTree tree;
    // Components go under their own container; the other types in the table are placed under the
    // artboards.
    StyleObject *parent = tree.getObject(type == Component ? tree.components() : tree.artboards());
    StyleObject *source = tree.getObject(tree.createObject(QUuid(), QUuid(), type, parent, -1));
    StyleObject *plain = tree.getObject(tree.cloneObject(source, parent, -1, true, nullptr));
    // Confirms the baseline first: if source and clone differed already, the inequality after the
    // change would prove nothing.
    QVERIFY(source->isEqual(plain));

    // The changed property is copied, and the equality sees it.
    change(source);
    QVERIFY(!source->isEqual(plain));
    StyleObject *copy = tree.getObject(tree.cloneObject(source, parent, -1, true, nullptr));
    QVERIFY(source->isEqual(copy));
    // Equality is checked in both directions, so a comparison that looks at only one side's values
    // is noticed.
    QVERIFY(copy->isEqual(source));
}

void tst_DesignTree::hitTest()
{
    ModelOnlyTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    // Translation 100 plus padding 5 puts the origin of the children at (105, 105) in tree
    // coordinates. The points below are easiest to follow after subtracting that.
    group->setTranslate(QPointF(100, 100));
    group->setPadding(QMarginsF(5, 5, 0, 0));
    auto *top = create<StyleRect>(tree, Rect, group);
    top->setRect(QRectF(0, 0, 20, 20));
    auto *below = create<StyleRect>(tree, Rect, group);
    below->setRect(QRectF(0, 0, 40, 40));
    QPointF local;
    // (110, 110) becomes (5, 5), which lies in both rectangles. The child created first wins, so
    // earlier children lie above later ones.
    QCOMPARE(tree.hitTest(QPointF(110, 110), &local, nullptr, 0), top);
    QCOMPARE(local, QPointF(5, 5));
    // (135, 135) becomes (30, 30): outside the 20 x 20 rectangle but inside the 40 x 40 one.
    QCOMPARE(tree.hitTest(QPointF(135, 135), &local, nullptr, 0), below);
    // The last argument filters by type. With Group, the hit on the rectangle is answered with the
    // group around it.
    QCOMPARE(tree.hitTest(QPointF(110, 110), nullptr, nullptr, Group), group);
    // The factory makes no object for tag 5, yet as a filter it is valid and finds the group.
    QCOMPARE(tree.hitTest(QPointF(110, 110), nullptr, nullptr, 5), group);
    QCOMPARE(tree.hitTest(QPointF(500, 500), nullptr, nullptr, 0), nullptr);
    top->setVisible(false);
    // The hidden rectangle no longer takes the hit, and the one beneath it answers for the same
    // point.
    QCOMPARE(tree.hitTest(QPointF(110, 110), nullptr, nullptr, 0), below);

    // Rotated children are hit in their own coordinates.
    below->setRotation(45);
    // (20, 20) is the centre of the 40 x 40 rectangle and stays put when it turns about its
    // centre. A turn about its origin would move the local point to a distance of about 28.3 along
    // one axis instead.
    QCOMPARE(tree.hitTest(QPointF(105 + 20, 105 + 20), &local, nullptr, 0), below);
    // The rotation goes through sine and cosine, so the result is compared with a tolerance.
    QVERIFY(qAbs(local.x() - 20) < 1e-9 && qAbs(local.y() - 20) < 1e-9);
}

void tst_DesignTree::routingThroughParentLayout()
{
    EngineTree tree;
    auto *group = create<StyleGroup>(tree, Group, tree.artboards());
    auto *rect = create<StyleRect>(tree, Rect, group);
    tree.log.clear();

    // Asking for the layout of the rectangle's parent creates that layout on demand.
    QVERIFY(tree.parentLayout(rect));
    QCOMPARE(tree.parentLayout(group), nullptr); // under the artboards container
    // Exactly one layout was made, for the group. The query for the group itself found none and
    // created none.
    QCOMPARE(tree.log, QStringList({QStringLiteral("createLayout 15")}));
    tree.log.clear();

    // A free shape the layout has not taken in yet changes in place and
    // leaves the layout to take it in when asked: building a container
    // does not lay it out at every setter.
    auto *fresh = create<StyleRect>(tree, Rect, group);
    // Creating the shape may log too; only the two setters below are of interest.
    tree.log.clear();
    fresh->setTranslate(QPointF(7, 7));
    fresh->setContentRect(QRectF(0, 0, 4, 4));
    QCOMPARE(fresh->translate(), QPointF(7, 7));
    QCOMPARE(fresh->contentRect(), QRectF(0, 0, 4, 4));
    // Without this check an empty log would let the loop below pass without comparing anything.
    QVERIFY(!tree.log.isEmpty());
    for (const QString &entry : std::as_const(tree.log))
        QCOMPARE(entry, QStringLiteral("invalidateGeometry"));

    // Once taken in (its canonical geometry recorded), it asks the layout.
    StyleCanonicalGeometry canonical;
    canonical.width = 10;
    canonical.height = 10;
    // From here on the same setters that changed the fresh shape in place turn into requests to
    // the group's layout.
    rect->setCanonical(canonical);
    tree.log.clear();
    rect->setTranslate(QPointF(3, 3));
    rect->setVisible(false);
    rect->setMargins(QMarginsF(1, 1, 1, 1));
    rect->setContentRect(QRectF(0, 0, 10, 10));
    // The list pins down the order as well: a pending layout is activated before the new geometry
    // is requested, so the request is answered from an up-to-date state.
    QCOMPARE(tree.log, QStringList({QStringLiteral("requestTranslate"), QStringLiteral("requestVisible"),
                                    QStringLiteral("requestMargins"), QStringLiteral("activate"),
                                    QStringLiteral("requestGeometry")}));
    // Routed setters leave the value to the layout.
    QCOMPARE(rect->translate(), QPointF());
    QVERIFY(rect->isVisible());

    // With the update lock held the setters apply directly.
    tree.log.clear();
    {
        // The extra block ends the lock before the checks, because its release is part of what is
        // tested.
        StyleObjectUpdateLocker lock(rect);
        rect->setTranslate(QPointF(3, 3));
        rect->setVisible(false);
    }
    QCOMPARE(rect->translate(), QPointF(3, 3));
    QVERIFY(!rect->isVisible());
    // Two changes under one lock leave a single entry, and no requests are sent.
    QCOMPARE(tree.log, QStringList({QStringLiteral("invalidateGeometry")}));
    // The lock is a counter and must be back at zero, or later setters would keep bypassing the
    // layout.
    QCOMPARE(rect->updateLock(), 0);

    // Size hints consult the shape's own layout.
    QCOMPARE(group->minimumSizeHint(), QSizeF(5, 6));
    QCOMPARE(group->maximumSizeHint(), QSizeF(500, 600));
    QCOMPARE(group->clientRect(), QRectF(1, 1, 2, 2));
    tree.log.clear();
    group->setFixedSize(true);
    QCOMPARE(tree.log, QStringList({QStringLiteral("requestFixedSize")}));
    // The request was only logged, so the flag has not changed.
    QVERIFY(!group->isFixedSize());

    // Moving a child invalidates the structure of both layouts.
    auto *other = create<StyleGroup>(tree, Group, tree.artboards());
    (void)layoutOf(other, true);
    // The new group was given a layout beforehand; without one, only the old parent would have a
    // structure to invalidate and the count would be 1.
    tree.log.clear();
    QVERIFY(rect->setParent(other));
    QCOMPARE(tree.log.count(QStringLiteral("invalidateStructure")), 2);
}

// Pins down that the animation engine is called while the old state is still active, since a
// transition needs the state it starts from.
void tst_DesignTree::animationStartsBeforeTheSwitch()
{
    EngineTree tree;
    auto *component = create<StyleComponent>(tree, Component, tree.components());
    component->createState(QUuid(), QUuid(), -1);
    component->createState(QUuid(), QUuid(), -1);
    // Set after the states were created, so appending them is not mixed up with a transition.
    component->setAnimated(true);
    tree.log.clear();
    component->setActiveState(1);
    // Index 0 in the entry was read during the call, while the next check shows index 1: the
    // engine ran first, the switch followed.
    QCOMPARE(tree.log, QStringList({QStringLiteral("startTransition from 0")}));
    QCOMPARE(component->activeStateIndex(), 1);
    tree.log.clear();
    tree.destroyObject(component);
    // Only the first entry matters: the transition is stopped before the destruction logs anything
    // else.
    QCOMPARE(tree.log.first(), QStringLiteral("stopTransition"));
}

void tst_DesignTree::paintInfoValidity()
{
    ModelOnlyTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.artboards());
    rect->setRect(QRectF(0, 0, 10, 10));
    rect->setFill(StyleFill(QColor(Qt::red)));
    // The cast relies on a rectangle having appearance paint info. The pointer is kept through the
    // test because later updates work on this same object.
    auto *info = static_cast<StyleAppearancePaintInfo *>(rect->currentPaintInfo());
    QCOMPARE(info, rect->paintInfo());
    // valid is a set of part bits. Fetching the info computes nothing; the bits appear only when a
    // part is asked for.
    QCOMPARE(info->valid, 0u);
    // Asking for geometry brings in that part alone and leaves the brush uncomputed.
    QCOMPARE(rect->updatedPaintInfo(GeometryPart)->valid, unsigned(GeometryPart));
    rect->updatedPaintInfo(AllParts);
    QCOMPARE(info->valid, unsigned(AllParts));
    QCOMPARE(info->brush.color(), QColor(Qt::red));
    info->invalidate(false);
    // Invalidating with false drops the brush side but keeps geometry and path, which do not
    // depend on colours.
    QCOMPARE(info->valid, unsigned(GeometryPart | PathPart));
    rect->setFill(StyleFill(QColor(Qt::blue)));
    // A new fill clears all the bits, geometry included.
    QCOMPARE(info->valid, 0u);
    rect->updatedPaintInfo(AllParts);
    QCOMPARE(info->brush.color(), QColor(Qt::blue));

    // A texture fill paints with its origin at the bounding rectangle.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::green);
    StyleResource resource;
    resource.uid = QUuid::createUuid();
    resource.image = image;
    // The fill refers to the image by uid only, so the resource must be in the theme when the
    // paint info is updated.
    tree.theme()->insertResource(resource);
    StyleTexture texture;
    texture.resource = resource.uid;
    StyleFill fill;
    fill.setTexture(texture);
    rect->setFill(fill);
    rect->updatedPaintInfo(AllParts);
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; starting from transparent is what makes the alpha check
    // outside the rectangle meaningful.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    // An empty region does not suppress the drawing, as the green pixel below shows.
    info->paint(&painter, QRegion());
    painter.end();
    // (5, 5) lies inside the 10 x 10 rectangle, (15, 15) outside it. The image is only 2 x 2, so
    // the texture has to repeat to reach the first point.
    QCOMPARE(target.pixelColor(5, 5), QColor(Qt::green));
    QCOMPARE(target.pixelColor(15, 15).alpha(), 0);

    // Geometry is computed once until something invalidates it; a brush
    // refresh does not compute it again.
    struct CountingRect : StyleRect {
        using StyleRect::StyleRect;
        int calls = 0;
        // Counts and then delegates, so the geometry itself stays that of a normal rectangle.
        QRectF calcRects(QRectF *bounding) override
        {
            ++calls;
            return StyleRect::calcRects(bounding);
        }
    } counting(&tree);
    counting.setRect(QRectF(0, 0, 3, 3));
    counting.updatedPaintInfo(GeometryPart);
    counting.updatedPaintInfo(GeometryPart);
    // The second request found the geometry bit set and reused the result.
    QCOMPARE(counting.calls, 1);
    counting.paintInfo()->invalidate(false);
    counting.updatedPaintInfo(AllParts);
    QCOMPARE(counting.calls, 1);
    // Unlike the brush invalidation above, changing the opacity drops the geometry, so the next
    // read of the content rectangle computes it a second time.
    counting.setOpacity(0.5);
    (void)counting.contentRect();
    QCOMPARE(counting.calls, 2);

    // Paint info kinds by tag.
    auto *artboard = create<StyleArtboard>(tree, Artboard, tree.artboards());
    // dynamic_cast gives null for a wrong class, so each line checks the kind of info created. The
    // root, which draws nothing itself, must not get the appearance kind.
    QVERIFY(dynamic_cast<StyleArtboardPaintInfo *>(ensurePaintInfo(artboard)));
    auto *text = create<StyleText>(tree, Text, tree.artboards());
    QVERIFY(dynamic_cast<StyleTextPaintInfo *>(ensurePaintInfo(text)));
    QVERIFY(!dynamic_cast<StyleAppearancePaintInfo *>(ensurePaintInfo(tree.getObject(tree.root()))));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it.
QTEST_MAIN(tst_DesignTree)
#include "tst_designtree.moc"
