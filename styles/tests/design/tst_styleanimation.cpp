/*
 * Checks the animation engine and the object renderer on small trees built in memory, reading back
 * counters, transition records and pixels. The animation tests follow one path: build a component,
 * paint it so that its paint info remembers the state shown, switch the active state, start a
 * transition and then tick the engine. Time comes from a shared fake clock that the tests move by
 * hand, so a fade of 250 ms needs no waiting. The renderer tests build a source object, hand it to
 * a renderer and paint into a transparent image whose pixels show what was drawn and where.
 */
#include <styleanimationengine.h>
#include <styleobjectpainter.h>
#include <styleobjectrenderer.h>

#include <stylecomponent.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <stylepaintinfo.h>
#include <styleprimitives.h>
#include <styleshapecontainer.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

using namespace dc;

namespace {

// Time in milliseconds as the engine sees it while testClock is installed. It stands still until a
// test adds to it, so elapsed times are exact.
qint64 s_now = 0;
qint64 testClock()
{
    return s_now;
}

// A tree that can repaint what shows its objects, as an application style's does.
class RepaintingTree : public StyleObjectTree
{
public:
    // Returning true tells the engine that a repaint is on its way, which lets a fade go on past
    // its first tick. The counter and the pointer record the request, and nothing is painted here.
    bool requestUpdate(StyleObject *object) override
    {
        ++updates;
        last = object;
        return true;
    }
    int updates = 0;
    StyleObject *last = nullptr;
};

// The cast is unchecked, so the type constant must match T, as in Rect with StyleRect. The tree
// makes the object and hands it out by reference to its handle; callers do not delete the result.
template <typename T>
T *create(StyleObjectTree &tree, int type, StyleObject *parent)
{
    return static_cast<T *>(tree.getObject(tree.createObject(QUuid(), QUuid(), type, parent, -1)));
}

// Builds a component with one state per colour, in list order, so state i is filled with
// colours[i]. Each state has a fixed frame of 10 x 10, the size of the image in paintOnce. State 0
// is active on return, which is the starting point the transition tests rely on.
StyleComponent *component(StyleObjectTree &tree, StyleObject *parent, const QList<QColor> &colours)
{
    StyleComponent *c = create<StyleComponent>(tree, Component, parent);
    for (const QColor &colour : colours) {
        StyleComponentState *state = c->createState(QUuid(), QUuid());
        state->beginUpdate();
        state->setFixedSize(true);
        state->setFrameSize(QSizeF(10, 10));
        state->setFill(StyleFill(colour));
        state->endUpdate();
    }
    c->beginUpdate();
    c->setActiveState(0);
    c->endUpdate();
    return c;
}

// Paints into an image that is thrown away. What counts is the side effect: painting stores the
// index of the painted state in the component's paint info, and startTransition needs that index
// to know where a fade begins.
void paintOnce(StyleObjectTree &tree, StyleObject *object)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QRegion clip(0, 0, 10, 10);
    StyleObjectPainter(&tree).draw(&p, object, &clip);
}

// The cast holds for components only; the paint info of another object type must not be read
// through this function.
StyleComponentPaintInfo *infoOf(StyleComponent *c)
{
    return static_cast<StyleComponentPaintInfo *>(ensurePaintInfo(c));
}

// Gives null while no transition is recorded. The record belongs to the animation side and is gone
// once the transition stops, so fetch it again after a tick or a stop instead of keeping the
// pointer.
StyleTransition *transitionOf(StyleComponent *c)
{
    return static_cast<StyleTransition *>(infoOf(c)->transition);
}

} // namespace

// Qt Test calls the private slots in turn, with init and cleanup around each test and each data
// row. The tests share nothing but the clock, since each one builds its own objects.
class tst_StyleAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void progress_data();
    void progress();
    void unpaintedOrForeignObjectsDoNotAnimate();
    void transitionStartsFromThePaintedState();
    void switchingTwiceStartsFromTheLastPaintedState();
    void treeThatCannotRepaintEndsAtTheFirstTick();
    void repaintingTreeRunsTheFullFade();
    void disablingStopsOnlyNewTransitions();
    void nestedPendingTransitionBlocksChildren();
    void timerTicksWithoutSleeping();
    void runningTransitionsAreReleasedWithTheTree();
    void rendererStatesOfAComponent();
    void rendererArtboards();
    void rendererDrawsAtScaleAndRestoresTheTransform();
    void rendererKeepsTheThemeOfItsSource();
    void rendererOfAFarAwayShape();
    void rendererWithoutSource();
};

// Resets the clock before each test, so time added by an earlier test does not carry over.
void tst_StyleAnimation::init()
{
    s_now = 10000;
    setAnimationClock(testClock);
}

// A null clock brings back the default one. Qt Test also calls this after a failed test, so the
// fake clock does not outlive it.
void tst_StyleAnimation::cleanup()
{
    setAnimationClock(nullptr);
}

// The expected values follow from the default duration of 250 ms: 125 / 250 is 0.5. A delay is
// taken off first, so 150 ms with a delay of 100 gives 50 / 250 = 0.2, and 50 ms with the same
// delay is still 0. Past the end the value stays at 1.
void tst_StyleAnimation::progress_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("delay");
    QTest::addColumn<double>("expected");
    QTest::newRow("start") << 0 << 0 << 0.0;
    QTest::newRow("half") << 125 << 0 << 0.5;
    QTest::newRow("end") << 250 << 0 << 1.0;
    QTest::newRow("past the end") << 400 << 0 << 1.0;
    QTest::newRow("inside the delay") << 50 << 100 << 0.0;
    QTest::newRow("after the delay") << 150 << 100 << 0.2;
}

void tst_StyleAnimation::progress()
{
    QFETCH(int, elapsed);
    QFETCH(int, delay);
    QFETCH(double, expected);
    StyleTransition transition;
    // The start is taken before the clock moves, so the difference seen by transitionProgress is
    // exactly the row's elapsed time.
    transition.start = s_now;
    transition.delay = delay;
    transition.running = true;
    s_now += elapsed;
    QCOMPARE(transitionProgress(transition), expected);
    // A duration of zero must give 0 and not a division by zero, whatever time has passed.
    transition.duration = 0;
    QCOMPARE(transitionProgress(transition), 0.0);
}

// Three requests must be ignored: a component that was never painted and so has no state to fade
// from, an object that is not a component, and null. None may leave a record or start the timer.
void tst_StyleAnimation::unpaintedOrForeignObjectsDoNotAnimate()
{
    StyleObjectTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *c = component(tree, nullptr, {Qt::red, Qt::blue});
    engine.startTransition(c);                  // never painted
    QCOMPARE(engine.transitionCount(), 0);
    StyleRect *rect = create<StyleRect>(tree, Rect, nullptr);
    engine.startTransition(rect);
    engine.startTransition(nullptr);
    QCOMPARE(engine.transitionCount(), 0);
    QVERIFY(!engine.isTicking());
}

void tst_StyleAnimation::transitionStartsFromThePaintedState()
{
    StyleObjectTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *c = component(tree, nullptr, {Qt::red, Qt::blue});
    paintOnce(tree, c);
    QCOMPARE(infoOf(c)->stateIndex, 0);
    // The component has not been set animated, so the test starts the transition itself after
    // switching.
    c->setActiveState(1);
    engine.startTransition(c);
    QCOMPARE(engine.transitionCount(), 1);
    QVERIFY(engine.isTicking());
    StyleTransition *t = transitionOf(c);
    QVERIFY(t);
    QCOMPARE(t->fromState, 0);
    QCOMPARE(t->duration, 250);
    QCOMPARE(t->start, s_now);
    QVERIFY(t->running);
    // Starting a transition resets the painted state to -1, meaning that nothing has been painted
    // since the switch. The next paint fills it in again.
    QCOMPARE(infoOf(c)->stateIndex, -1);
    engine.stopTransition(c);
    QCOMPARE(engine.transitionCount(), 0);
    // Stopping must also clear the pointer in the paint info, or the next paint would follow a
    // record that is gone.
    QVERIFY(!infoOf(c)->transition);
}

// Interrupts a fade from state 0 to 1 after 100 of its 250 ms. The second fade must begin at state
// 1, which was on screen last, and must replace the first record instead of adding another.
void tst_StyleAnimation::switchingTwiceStartsFromTheLastPaintedState()
{
    StyleObjectTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *c = component(tree, nullptr, {Qt::red, Qt::green, Qt::blue});
    paintOnce(tree, c);
    c->setActiveState(1);
    engine.startTransition(c);
    s_now += 100;
    paintOnce(tree, c);               // the fade paints state 1 last
    QCOMPARE(infoOf(c)->stateIndex, 1);
    c->setActiveState(2);
    engine.startTransition(c);
    QCOMPARE(engine.transitionCount(), 1);
    QCOMPARE(transitionOf(c)->fromState, 1);
}

// The base tree cannot repaint, so a fade would never become visible. The engine gives it up at
// the first tick, after 45 of 250 ms, and stops its timer.
void tst_StyleAnimation::treeThatCannotRepaintEndsAtTheFirstTick()
{
    StyleObjectTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *c = component(tree, nullptr, {Qt::red, Qt::blue});
    paintOnce(tree, c);
    c->setActiveState(1);
    engine.startTransition(c);
    s_now += 45;
    engine.tick();
    QCOMPARE(engine.transitionCount(), 0);
    QVERIFY(!infoOf(c)->transition);
    QVERIFY(!engine.isTicking());
}

void tst_StyleAnimation::repaintingTreeRunsTheFullFade()
{
    RepaintingTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *c = component(tree, nullptr, {Qt::red, Qt::blue});
    paintOnce(tree, c);
    c->setActiveState(1);
    engine.startTransition(c);
    // Five ticks of 45 ms reach 225 ms, still short of the 250 ms duration, so the transition must
    // survive each of them and ask for one repaint per tick.
    for (int step = 1; step <= 5; ++step) {
        s_now += 45;
        engine.tick();
        QCOMPARE(engine.transitionCount(), 1);
    }
    QCOMPARE(tree.updates, 5);
    QCOMPARE(tree.last, c);
    s_now += 30;                       // 255 ms since the start
    engine.tick();
    QCOMPARE(engine.transitionCount(), 0);
    QCOMPARE(tree.updates, 6);         // the last tick repaints the final state
    QVERIFY(!engine.isTicking());
}

// Disabling the engine refuses new transitions but lets a running one finish. The first fade
// starts before the switch and is alive at 100 ms and done at 300 ms; the second is asked for
// afterwards and is never counted.
void tst_StyleAnimation::disablingStopsOnlyNewTransitions()
{
    RepaintingTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *first = component(tree, nullptr, {Qt::red, Qt::blue});
    StyleComponent *second = component(tree, nullptr, {Qt::red, Qt::blue});
    paintOnce(tree, first);
    paintOnce(tree, second);
    first->setActiveState(1);
    engine.startTransition(first);
    engine.setEnabled(false);
    // Reports disabled even for the component whose fade is still running.
    QVERIFY(!engine.isEnabled(first));
    second->setActiveState(1);
    engine.startTransition(second);
    QCOMPARE(engine.transitionCount(), 1);
    s_now += 100;
    engine.tick();
    QCOMPARE(engine.transitionCount(), 1);   // the running one continues
    s_now += 200;
    engine.tick();
    QCOMPARE(engine.transitionCount(), 0);
}

void tst_StyleAnimation::nestedPendingTransitionBlocksChildren()
{
    StyleObjectTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *outer = component(tree, nullptr, {Qt::red, Qt::blue});
    // The inner component lives in state 0 of the outer one, so painting the outer component
    // paints the inner one too and gives it the painted state checked below.
    StyleComponent *inner = component(tree, outer->state(0), {Qt::red, Qt::blue});
    paintOnce(tree, outer);
    QCOMPARE(infoOf(inner)->stateIndex, 0);
    outer->beginUpdate();
    outer->setActiveState(1);
    outer->endUpdate();
    engine.startTransition(outer);
    // The outer fade has not been painted since it started. While it is pending like this, a fade
    // inside it must not start, because the outer one already covers the change.
    QCOMPARE(infoOf(outer)->stateIndex, -1);
    inner->beginUpdate();
    inner->setActiveState(1);
    inner->endUpdate();
    engine.startTransition(inner);
    QCOMPARE(engine.transitionCount(), 1);     // only the outer one
    QVERIFY(!infoOf(inner)->transition);
}

void tst_StyleAnimation::timerTicksWithoutSleeping()
{
    // Undoes what init installed. With the fake clock standing still, this test would not be
    // running on real time.
    setAnimationClock(nullptr);
    StyleObjectTree tree;
    StyleAnimationEngine engine(&tree);
    StyleComponent *c = component(tree, nullptr, {Qt::red, Qt::blue});
    paintOnce(tree, c);
    c->setActiveState(1);
    engine.startTransition(c);
    // QTRY_COMPARE below runs the event loop while it waits, which is what lets the engine's timer
    // fire. It returns as soon as the count reaches zero.
    QVERIFY(engine.isTicking());
    // The base tree cannot repaint: the 45 ms timer's first tick ends the fade.
    QTRY_COMPARE(engine.transitionCount(), 0);
    QVERIFY(!engine.isTicking());
}

void tst_StyleAnimation::runningTransitionsAreReleasedWithTheTree()
{
    // The tree makes the engine on demand; an animated component starts its
    // fade from setActiveState. Destroying the tree mid-fade frees the record
    // (the sanitizer reports a leak otherwise).
    auto *tree = new RepaintingTree;
    StyleComponent *c = component(*tree, nullptr, {Qt::red, Qt::blue});
    // Must come before the switch: the animated flag is what makes setActiveState start the fade
    // without a call to startTransition. The paint that follows supplies the state to fade from.
    c->setAnimated(true);
    paintOnce(*tree, c);
    c->setActiveState(1);
    auto *engine = dynamic_cast<StyleAnimationEngine *>(tree->animationEngine());
    QVERIFY(engine);
    QCOMPARE(engine->transitionCount(), 1);
    QVERIFY(transitionOf(c));
    delete tree;
}

void tst_StyleAnimation::rendererStatesOfAComponent()
{
    StyleObjectTree tree;
    StyleComponent *c = component(tree, tree.getObject(tree.components()), {Qt::red, Qt::blue, Qt::green});
    c->setName(QStringLiteral("Qt / PushButton"));
    c->state(0)->setName(QStringLiteral("Normal"));
    // A state without a name is listed under the name of its component, as checked for index 1
    // below.
    c->state(1)->setName(QString());
    StyleObjectRenderer renderer(c);
    QCOMPARE(renderer.stateCount(), 3);
    QCOMPARE(renderer.stateName(0), QStringLiteral("Normal"));
    QCOMPARE(renderer.stateName(1), QStringLiteral("Qt / PushButton"));
    // An index past the last state gives an empty name and no failure.
    QCOMPARE(renderer.stateName(7), QString());
    QCOMPARE(renderer.activeState(), 0);
    renderer.setActiveState(2);
    QCOMPARE(renderer.activeState(), 2);
    // The copy is the renderer's own: the source did not switch.
    QCOMPARE(c->activeStateIndex(), 0);
    QVERIFY(renderer.object() != c);
    QCOMPARE(renderer.size(), QSizeF(10, 10));
}

// When the source is the container of artboards, its children take the role of states: they are
// counted, named and selected in the order of their creation.
void tst_StyleAnimation::rendererArtboards()
{
    StyleObjectTree tree;
    StyleObject *artboards = tree.getObject(tree.artboards());
    for (const QString &name : {QStringLiteral("One"), QStringLiteral("Two")}) {
        auto *board = create<StyleArtboard>(tree, Artboard, artboards);
        board->setName(name);
    }
    StyleObjectRenderer renderer(artboards);
    QCOMPARE(renderer.stateCount(), 2);
    QCOMPARE(renderer.stateName(1), QStringLiteral("Two"));
    QCOMPARE(renderer.activeState(), 0);
    renderer.setActiveState(1);
    QCOMPARE(renderer.activeState(), 1);
    // An index out of range is ignored, so the earlier choice of 1 stays.
    renderer.setActiveState(5);
    QCOMPARE(renderer.activeState(), 1);
}

void tst_StyleAnimation::rendererDrawsAtScaleAndRestoresTheTransform()
{
    StyleObjectTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.getObject(tree.components()));
    rect->beginUpdate();
    rect->setRect(QRectF(5, 5, 10, 10));
    rect->setFill(StyleFill(Qt::red));
    rect->endUpdate();
    StyleObjectRenderer renderer(rect);
    QCOMPARE(renderer.position(), QPointF(5, 5));

    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(1, 2);
    // Saved after the translation, so the comparison fails both when the renderer leaves its scale
    // behind and when it resets the painter to identity.
    const QTransform before = painter.worldTransform();
    renderer.scale = 2.0;
    // An empty region means no restriction: the whole object is drawn.
    renderer.render(&painter, QRegion());
    QCOMPARE(painter.worldTransform(), before);
    painter.end();
    // The content rectangle starts at the painter's origin, twice as large.
    QCOMPARE(image.pixelColor(1, 2), QColor(Qt::red));
    // At scale 2 the 10 x 10 rectangle becomes 20 x 20. From the origin (1, 2) it covers x 1 to 20
    // and y 2 to 21, so this is its last pixel. The object's own position (5, 5) does not shift
    // it.
    QCOMPARE(image.pixelColor(20, 21), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(22, 23)), 0);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    // A region relative to the object's top-left draws only that part.
    QImage part(20, 20, QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::transparent);
    QPainter partPainter(&part);
    renderer.scale = 1.0;
    renderer.render(&partPainter, QRegion(0, 0, 5, 10));
    partPainter.end();
    QCOMPARE(part.pixelColor(2, 2), QColor(Qt::red));
    // x = 7 lies inside the 10 wide rectangle but outside the 5 wide region, so it must stay
    // transparent.
    QCOMPARE(qAlpha(part.pixel(7, 2)), 0);

    renderer.setSize(QSizeF(20, 10));
    QCOMPARE(renderer.size(), QSizeF(20, 10));
}

void tst_StyleAnimation::rendererKeepsTheThemeOfItsSource()
{
    StyleObjectTree tree;
    StyleObject *components = tree.getObject(tree.components());   // the tree's root first: it clears the table
    StyleObjectTheme *theme = tree.theme();
    theme->clear();
    theme->insertTheme(QStringLiteral("Light"));
    theme->insertTheme(QStringLiteral("Dark"));
    StyleThemeColor colour;
    colour.name = QStringLiteral("Accent");
    colour.uid = QUuid::createUuid();
    StyleColorValue light;
    light.fill = StyleFill(Qt::red);
    StyleColorValue dark;
    dark.fill = StyleFill(Qt::blue);
    dark.exclusive = true;
    // The values stand in the order in which the themes were inserted: red for Light, blue for
    // Dark.
    colour.values = {light, dark};
    theme->insertColor(colour);
    auto *rect = create<StyleRect>(tree, Rect, components);
    rect->beginUpdate();
    rect->setRect(QRectF(0, 0, 4, 4));
    StyleFill linked;
    linked.setFillType(StyleFill::Solid);
    linked.setTransparent(false);
    // The fill carries the uid of the colour and no colour of its own, so what is drawn depends on
    // the theme used to look it up.
    linked.setColorLink(colour.uid);
    rect->setFill(linked);
    rect->endUpdate();

    StyleObjectRenderer renderer(rect);
    // Switched after the renderer was made, and the order matters. The renderer must still resolve
    // the link with Light and draw red; blue would mean that it follows the source's current
    // theme.
    QVERIFY(theme->setCurrentTheme(QStringLiteral("Dark")));
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRegion());
    painter.end();
    QCOMPARE(image.pixelColor(2, 2), QColor(Qt::red));
}

void tst_StyleAnimation::rendererOfAFarAwayShape()
{
    // A document may place a shape beyond the range of integer rectangles;
    // rendering it must neither overflow nor leave the painter changed.
    StyleObjectTree tree;
    auto *rect = create<StyleRect>(tree, Rect, tree.getObject(tree.components()));
    rect->beginUpdate();
    // 1e12 is far above the limit of a 32-bit integer, about 2.1e9, so converting this position to
    // an integer rectangle would overflow.
    rect->setRect(QRectF(1e12, -1e12, 10, 10));
    rect->setFill(StyleFill(Qt::red));
    rect->endUpdate();
    StyleObjectRenderer renderer(rect);
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QTransform before = painter.worldTransform();
    renderer.render(&painter, QRegion());
    renderer.render(&painter, QRegion(0, 0, 5, 5));
    QCOMPARE(painter.worldTransform(), before);
    painter.end();
    // The shape is 10 x 10, so even when drawn at the painter's origin it does not reach this
    // pixel.
    QCOMPARE(qAlpha(image.pixel(15, 15)), 0);
}

// Without a source the renderer must still answer every call made here: no states, active index
// -1, empty names. It also holds an object of its own, so object() is not null.
void tst_StyleAnimation::rendererWithoutSource()
{
    StyleObjectRenderer renderer(nullptr);
    QCOMPARE(renderer.stateCount(), 0);
    QCOMPARE(renderer.activeState(), -1);
    QCOMPARE(renderer.stateName(0), QString());
    renderer.setActiveState(0);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    renderer.render(&painter, QRegion());
    QVERIFY(renderer.object());
}

// Supplies main and runs the test class. The moc output has to be included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_StyleAnimation)
#include "tst_styleanimation.moc"
