/*
 * Exercises a GraphicControl and its tree of primitives by sending Qt events to the control and
 * reading back what the primitives recorded: hit testing, painting, input and focus routing,
 * ownership, and drag and drop. A test builds a control with a root, adds children, sends events
 * and compares logs, control state or the pixels of a rendered image. Where real exposure or focus
 * matters, a window is shown and the checks wait for it. The control owns the tree, so children
 * are created with new and go with it; cleanup also pops leftover override cursors, which the
 * whole application shares.
 */
#include "rendertestsupport.h"

#include "effects.h"
#include "griddragdropobject.h"
#include "gridnativedragobject.h"

#include <QtCore/QMimeData>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>
#include <type_traits>

// Checked at compile time: a copy would list the same children as the first primitive, and both
// would delete them.
static_assert(!std::is_copy_constructible_v<GraphicPrimitive>, "primitives own their children");
static_assert(!std::is_copy_assignable_v<GraphicPrimitive>, "primitives own their children");

// Records the steps the control takes with it.
class TestDrag : public GridDragDropObject
{
public:
    // With immediate the drag starts on the press rather than after the start distance; with init
    // false initialize reports failure. The log is borrowed.
    explicit TestDrag(GraphicPrimitive *source, QStringList *log, bool immediate = false, bool init = true)
        : GridDragDropObject(source), m_log(log), m_init(init)
    {
        setImmediateStart(immediate);
    }
    bool initialize() override
    {
        *m_log << QStringLiteral("initialize");
        // A scripted failure stops before the base class runs, but the call has been logged
        // already.
        return m_init && GridDragDropObject::initialize();
    }
    void beginEvent() override
    {
        *m_log << QStringLiteral("begin");
        GridDragDropObject::beginEvent();
    }
    void moveEvent(const QPoint &pos) override
    {
        *m_log << QStringLiteral("move");
        GridDragDropObject::moveEvent(pos);
        // Read after the base class has handled the move, so it is the cursor chosen for this
        // position; -1 stands for no override cursor.
        cursorShape = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1;
    }
    void acceptEvent() override { *m_log << QStringLiteral("accept"); }
    void endEvent() override
    {
        *m_log << QStringLiteral("end");
        GridDragDropObject::endEvent();
    }
    int cursorShape = -1;

private:
    // Not owned, and written to as late as endEvent, so it has to live until the drag is over.
    QStringList *m_log;
    bool m_init;
};

// Reports its own destruction through a flag of the caller, which must outlive the primitive.
// Added to a tree, it shows whether the tree was deleted.
class DestructionFlag : public GraphicPrimitive
{
public:
    DestructionFlag(GraphicPrimitive *parent, bool *flag) : GraphicPrimitive(parent), m_flag(flag) {}
    ~DestructionFlag() override { *m_flag = true; }

private:
    bool *m_flag;
};

class tst_GraphicControl : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CountingControl> m_control;
    // Belongs to the control; valid until the control is destroyed or given another root.
    GraphicPrimitive *m_root = nullptr;

    // Replaces any earlier control, and with it that control's tree. The root is built without a
    // parent primitive and gets its size from the control, as newPrimitiveDefaults checks.
    CountingControl *makeControl(const QSize &size = QSize(200, 200))
    {
        m_control = std::make_unique<CountingControl>();
        m_control->resize(size);
        m_root = new GraphicPrimitive(m_control.get(), nullptr);
        m_control->setRoot(m_root);
        return m_control.get();
    }

    // Paints through QWidget::render, so no window has to be shown. The fill is needed because a
    // new QImage has uninitialised pixels.
    QImage render(QWidget *w)
    {
        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        w->render(&image);
        return image;
    }

private Q_SLOTS:
    // The control goes first so that a drag still in progress can restore its own cursor. Whatever
    // is left on the override stack is popped here, since later tests expect it to be empty.
    void cleanup()
    {
        m_control.reset();
        m_root = nullptr;
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void newPrimitiveDefaults()
    {
        makeControl();
        // Lives on the stack: it leaves the root's child list when it is destroyed at the end of
        // the test, before cleanup deletes the tree.
        GraphicPrimitive p(m_root);
        QCOMPARE(p.rect(), QRect(0, 0, 100, 50));
        QVERIFY(p.visibility());
        QCOMPARE(p.opacity(), 1.0);
        QCOMPARE(p.id(), 0);
        QCOMPARE(p.parentGP(), m_root);
        QCOMPARE(m_root->childrenGP().last(), &p);
        QCOMPARE(m_root->rect(), QRect(0, 0, 200, 200));
    }

    void rootFollowsWidgetSize()
    {
        makeControl();
        m_control->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_control.get()));
        m_control->resize(300, 120);
        // A shown window is resized through the platform, so the size is awaited; the root must
        // then match without a further step.
        QTRY_COMPARE(m_control->size(), QSize(300, 120));
        QCOMPARE(m_root->rect(), QRect(0, 0, 300, 120));
    }

    void hitOrderAndLower()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(10, 10, 50, 50));
        auto *b = new TestPrimitive(m_root, QRect(30, 30, 50, 50));
        // Both squares cover 40, 40 (a spans 10 to 59, b 30 to 79), so the order of the children
        // decides: the last one is on top. lower moves b to the front of the list and so beneath
        // a.
        QCOMPARE(m_control->hitTest(QPoint(40, 40)), b);
        b->lower();
        QCOMPARE(m_control->hitTest(QPoint(40, 40)), a);
        QCOMPARE(m_root->childrenGP().first(), b);
        b->raise();
        QCOMPARE(m_control->hitTest(QPoint(40, 40)), b);
        QCOMPARE(m_control->hitTest(QPoint(15, 15)), a);
        QCOMPARE(m_control->hitTest(QPoint(150, 150)), m_root);
        QCOMPARE(m_control->hitTest(QPoint(250, 10)), nullptr);
    }

    void manyChildrenHitAsFewDo()
    {
        // Enough children for the hit test's index; overlapping, hidden and
        // moved ones must answer as the plain top-down rule says.
        makeControl(QSize(400, 300));
        // Offset by 5 so that a hit test mixing up control and panel coordinates gives wrong
        // answers.
        auto *panel = new TestPrimitive(m_root, QRect(5, 5, 390, 290));
        // The fixed seed gives the same layout on every run, so a failure can be repeated.
        QRandomGenerator random(11);
        QList<TestPrimitive *> children;
        for (int i = 0; i < 80; ++i) {
            // Left edges go up to 359 and widths up to 44, so a child can reach past the panel's
            // 390 pixels.
            const QRect r(random.bounded(360), random.bounded(260), 5 + random.bounded(40), 5 + random.bounded(30));
            children << new TestPrimitive(panel, r);
        }
        children[3]->setVisibility(false);
        // The reference answer: walk the children from last to first and take the first visible
        // one containing the point, else the panel. It reads the child list anew on each call, so
        // it follows raise, lower and deletion.
        auto expected = [&](const QPoint &site) -> GraphicPrimitive * {
            const QPoint local = site - QPoint(5, 5);
            const QList<GraphicPrimitive *> &list = panel->childrenGP();
            for (auto it = list.crbegin(); it != list.crend(); ++it) {
                if ((*it)->visibility() && (*it)->rect().contains(local))
                    return *it;
            }
            return panel;
        };
        // Probes 56 by 42 points at a step of 7, all inside the panel (x ends at 390, y at 292),
        // so the panel is a valid fallback answer.
        auto checkAll = [&] {
            for (int y = 5; y < 295; y += 7) {
                for (int x = 5; x < 395; x += 7) {
                    if (m_control->hitTest(QPoint(x, y)) != expected(QPoint(x, y)))
                        return false;
                }
            }
            return true;
        };
        // Probing before the changes matters: anything the control has cached about the children
        // by now must be brought up to date by the edits below.
        QVERIFY(checkAll());
        children[10]->raise();
        children[50]->lower();
        children[20]->setRect(QRect(100, 100, 200, 100));
        // The local list keeps the freed pointer, so entry 30 must not be used from here on.
        delete children[30];
        QVERIFY(checkAll());
    }

    void transparentPaintsButIsNotHit()
    {
        makeControl();
        auto *t = new TestPrimitive(m_root, QRect(0, 0, 100, 100), Qt::red);
        auto *child = new TestPrimitive(t, QRect(10, 10, 20, 20));
        t->setTransparent(true);
        // The point lies in the child (10 to 29), yet the root is hit: a transparent primitive
        // takes its children out of hit testing as well.
        QCOMPARE(m_control->hitTest(QPoint(20, 20)), m_root);
        QCOMPARE(m_control->hitTest(QPoint(50, 50)), m_root);
        const QImage image = render(m_control.get());
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::red));
        QVERIFY(child->paints > 0);
    }

    void maskedChildOutsideMaskIsNeitherPaintedNorHit()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(0, 0, 200, 200));
        // Borders go left, right, top, bottom, so children start at 5, 5. inside then covers 15 to
        // 34 and outside 125 to 144, which puts the two probed points in them.
        parent->setBorder(5, 0, 5, 0);
        parent->mask().setRect(QRect(0, 0, 100, 100));
        auto *inside = new TestPrimitive(parent, QRect(10, 10, 20, 20), Qt::blue);
        auto *outside = new TestPrimitive(parent, QRect(120, 120, 20, 20), Qt::green);
        inside->setMasked(true);
        outside->setMasked(true);
        QCOMPARE(m_control->hitTest(QPoint(20, 20)), inside);
        // The point is in outside but beyond the mask, which ends at 99, so the hit falls to the
        // parent.
        QCOMPARE(m_control->hitTest(QPoint(130, 130)), parent);
        render(m_control.get());
        QVERIFY(inside->paints > 0);
        QCOMPARE(outside->paints, 0);
        // Without the flag the mask does not apply.
        outside->setMasked(false);
        QCOMPARE(m_control->hitTest(QPoint(130, 130)), outside);
    }

    void hiddenSubtreeIsNeitherPaintedNorHit()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        auto *child = new TestPrimitive(parent, QRect(0, 0, 50, 50));
        parent->setVisibility(false);
        QCOMPARE(m_control->hitTest(QPoint(10, 10)), m_root);
        render(m_control.get());
        QCOMPARE(child->paints, 0);
        // Hiding the parent leaves the child's own flag set; visibleOnScreen also takes the
        // ancestors into account.
        QVERIFY(!child->visibleOnScreen());
        QVERIFY(child->visibility());
    }

    void opacityMultipliesIntoThePainter()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        auto *child = new TestPrimitive(parent, QRect(0, 0, 50, 50));
        parent->setOpacity(0.5);
        child->setOpacity(0.5);
        render(m_control.get());
        QCOMPARE(parent->paintedOpacity, 0.5);
        // The child's own value alone would give 0.5; it is drawn with the product, 0.5 * 0.5.
        QCOMPARE(child->paintedOpacity, 0.25);
    }

    void paintStateDoesNotLeakBetweenPrimitives()
    {
        // The parts of the painter state that are compared; a recorder takes them as it finds them
        // on entry.
        struct State
        {
            QPen pen;
            QBrush brush;
            QFont font;
            QPainter::CompositionMode mode;
            QPainter::RenderHints hints;
            QTransform transform;
        };
        class Recorder : public GraphicPrimitive
        {
        public:
            using GraphicPrimitive::GraphicPrimitive;
            State state;
            void paintEvent(QPainter &p) override
            {
                state = {p.pen(), p.brush(), p.font(), p.compositionMode(), p.renderHints(), p.worldTransform()};
            }
        };
        // Changes the painter state and restores nothing, leaving that to whoever calls
        // paintEvent.
        class Messer : public GraphicPrimitive
        {
        public:
            using GraphicPrimitive::GraphicPrimitive;
            void paintEvent(QPainter &p) override
            {
                p.setPen(QPen(Qt::red, 5));
                p.setBrush(Qt::green);
                QFont f = p.font();
                f.setPointSize(40);
                p.setFont(f);
                p.setCompositionMode(QPainter::CompositionMode_Xor);
                // Flipped rather than set, so the hint differs from the incoming one whatever that
                // was.
                p.setRenderHint(QPainter::Antialiasing, !p.testRenderHint(QPainter::Antialiasing));
                p.translate(33, 44);
                p.setClipping(false);
            }
        };
        makeControl();
        auto *before = new Recorder(m_root);
        before->setRect(QRect(10, 10, 20, 20));
        new Messer(m_root);
        auto *after = new Recorder(m_root);
        // The same rectangle as the first recorder: with another one the transforms would differ
        // without any leak.
        after->setRect(QRect(10, 10, 20, 20));
        render(m_control.get());
        QCOMPARE(after->state.pen, before->state.pen);
        QCOMPARE(after->state.brush, before->state.brush);
        QCOMPARE(after->state.font, before->state.font);
        QCOMPARE(after->state.mode, before->state.mode);
        QCOMPARE(after->state.hints, before->state.hints);
        QCOMPARE(after->state.transform, before->state.transform);
    }

    void childrenPaintInsideTheParentsInnerArea()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(20, 20, 100, 100), Qt::green);
        // The inner area runs from 30 to 109: 20 + 10 is its first pixel, and 20 + 100 - 10 = 110
        // is the first border pixel on the right.
        parent->setBorder(10);
        // Wider than the parent: clipped at the inner right edge.
        new TestPrimitive(parent, QRect(0, 0, 200, 30), Qt::red);
        const QImage image = render(m_control.get());
        QCOMPARE(image.pixelColor(30, 30), QColor(Qt::red));
        QCOMPARE(image.pixelColor(109, 30), QColor(Qt::red));
        // The child would reach 229 unclipped; green at 110 shows that it stopped at the border.
        QCOMPARE(image.pixelColor(110, 30), QColor(Qt::green));
        QCOMPARE(image.pixelColor(29, 30), QColor(Qt::green));
        QCOMPARE(image.pixelColor(30, 29), QColor(Qt::green));
    }

    void borderDrawsOnlyItsSides_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        // The columns follow the argument order of setBorder. The first two rows are complements,
        // so a mixed-up side shows in one of them.
        QTest::newRow("left and bottom") << 1 << 0 << 0 << 1;
        QTest::newRow("right and top") << 0 << 1 << 1 << 0;
        QTest::newRow("all") << 1 << 1 << 1 << 1;
        QTest::newRow("none") << 0 << 0 << 0 << 0;
    }

    void borderDrawsOnlyItsSides()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, top);
        QFETCH(int, bottom);
        makeControl(QSize(60, 60));
        auto *p = new TestPrimitive(m_root, QRect(10, 10, 40, 40));
        p->setBorder(left, right, top, bottom);
        p->setBorderColor(Qt::black);
        const QImage image = render(m_control.get());
        auto black = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
        // Each probe is near the middle of an edge of the square from 10 to 49, away from the
        // corners where two sides meet.
        QCOMPARE(black(10, 30), left > 0);
        QCOMPARE(black(49, 30), right > 0);
        QCOMPARE(black(30, 10), top > 0);
        QCOMPARE(black(30, 49), bottom > 0);
    }

    void updateRequestsCoalesceIntoOnePaint()
    {
        CountingControl *control = makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 20, 20));
        auto *b = new TestPrimitive(m_root, QRect(100, 100, 30, 10));
        control->show();
        QVERIFY(QTest::qWaitForWindowExposed(control));
        // The platform exposes a new window with more than one full paint:
        // let those pass before counting.
        for (int quiet = 0, last = -1; quiet < 3;) {
            QTest::qWait(30);
            // Settled means three waits in a row without a new paint; a paint starts the count
            // again. last begins at -1, so the first wait never counts.
            quiet = control->paintCount == last ? quiet + 1 : 0;
            last = control->paintCount;
        }
        control->paintCount = 0;
        control->paintedRegion = QRegion();

        a->update();
        QVERIFY(a->isUpdating());
        a->update();
        b->update();
        QTRY_COMPARE(control->paintCount, 1);
        // Exactly the two rectangles, not the 130 by 110 box around them.
        QCOMPARE(control->paintedRegion, QRegion(0, 0, 20, 20) + QRegion(100, 100, 30, 10));
        QVERIFY(!a->isUpdating());
        QVERIFY(!b->isUpdating());
        // Gives a surplus paint a chance to arrive before the count is read again.
        QCoreApplication::processEvents();
        QCOMPARE(control->paintCount, 1);
    }

    void pressedPrimitiveReceivesMovesAndRelease()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        auto *b = new TestPrimitive(m_root, QRect(100, 0, 50, 50));
        sendHover(m_control.get(), QPoint(10, 10));
        QCOMPARE(m_control->overGP(), a);
        QCOMPARE(a->log, QStringList({"over", "move"}));
        a->log.clear();

        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(m_control->pressedGP(), a);
        QVERIFY(a->isLeftButtonPressed());
        // The pointer moves over b while a is held: the move goes to a, with a point outside its
        // own rectangle.
        sendHover(m_control.get(), QPoint(110, 20));
        // The over pointer follows, its notifications wait for the release.
        QCOMPARE(m_control->overGP(), b);
        QVERIFY(b->log.isEmpty());
        QCOMPARE(a->log, QStringList({"press", "move"}));
        QCOMPARE(a->lastPoint, QPoint(110, 20));
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(110, 20), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(a->log, QStringList({"press", "move", "release"}));
        QVERIFY(b->log.isEmpty());
        QVERIFY(!a->isLeftButtonPressed());
        QCOMPARE(m_control->pressedGP(), nullptr);
    }

    void eventPointsAreInPrimitiveCoordinates()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(20, 30, 150, 150));
        parent->setBorder(5);
        auto *child = new TestPrimitive(parent, QRect(10, 10, 50, 50));
        // The child's origin is 20 + 5 + 10 = 35 across and 30 + 5 + 10 = 45 down: parent
        // position, parent border, child position. The point 40, 50 is therefore 5, 5 in the
        // child.
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(40, 50));
        QCOMPARE(child->lastPoint, QPoint(5, 5));
        QCOMPARE(child->mapToSite(QPoint(5, 5)), QPoint(40, 50));
        QCOMPARE(child->mapFromSite(QPoint(40, 50)), QPoint(5, 5));
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(40, 50), Qt::LeftButton, Qt::NoButton);
    }

    void lostReleaseIsSynthesised()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        // Sent past the platform: the application sees no button down.
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(a->log, QStringList({"press"}));
        QCOMPARE(m_control->pressedGP(), a);
        // No event is sent here; the wait lets the control notice by itself that no button is
        // down. NoButton in the release tells it from one that was sent.
        QTRY_COMPARE(a->log, QStringList({"press", "release"}));
        QCOMPARE(a->lastReleaseButton, Qt::NoButton);
        QCOMPARE(m_control->pressedGP(), nullptr);
    }

    void secondPressEndsTheFirst()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        auto *b = new TestPrimitive(m_root, QRect(100, 0, 50, 50));
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(110, 10));
        // The first primitive gets its release though no release event was sent; NoButton marks it
        // as made up by the control.
        QCOMPARE(a->log, QStringList({"press", "release"}));
        QCOMPARE(a->lastReleaseButton, Qt::NoButton);
        QCOMPARE(b->log, QStringList({"press"}));
        QCOMPARE(m_control->pressedGP(), b);
    }

    void doubleClickMarksThePrimitive()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        sendHover(m_control.get(), QPoint(10, 10));
        sendMouse(m_control.get(), QEvent::MouseButtonDblClick, QPoint(10, 10));
        QVERIFY(a->isLeftButtonPressed());
        QVERIFY(a->isLeftButtonDblClicked());
        QVERIFY(a->log.contains("dblclick"));
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        // The double-click mark lasts as long as the button is down.
        QVERIFY(!a->isLeftButtonDblClicked());
    }

    void tabStaysInsideTheControl()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *control = new GraphicControl;
        // The neighbour in the tab order: focus would move here if the control let Tab or Backtab
        // through.
        auto *edit = new QLineEdit;
        layout->addWidget(control);
        layout->addWidget(edit);
        control->setFocusPolicy(Qt::StrongFocus);
        // An empty rectangle is enough for a root, since setRoot fits it to the control.
        auto *root = new TestPrimitive(control, QRect());
        control->setRoot(root);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
        QCOMPARE(control->focusedGP(), root);
        root->acceptKeys = true;
        QTest::keyClick(control, Qt::Key_Tab);
        QTest::keyClick(control, Qt::Key_Backtab);
        QVERIFY(control->hasFocus());
        QVERIFY(root->log.contains(QStringLiteral("key:%1").arg(int(Qt::Key_Tab))));
        QVERIFY(root->log.contains(QStringLiteral("key:%1").arg(int(Qt::Key_Backtab))));
    }

    void keysBubbleToTheParents()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        auto *child = new TestPrimitive(parent, QRect(0, 0, 50, 50));
        // The child declines the key and the parent takes it, so both log it.
        parent->acceptKeys = true;
        m_control->setFocusGP(child, Qt::OtherFocusReason);
        QCOMPARE(m_control->focusedGP(), child);
        QCOMPARE(m_control->activeGP(), child);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(m_control.get(), &press);
        QVERIFY(press.isAccepted());
        // filter leaves out the focus entries that setFocusGP adds to the child's log.
        QCOMPARE(child->log.filter("key").size(), 1);
        QCOMPARE(parent->log.filter("key").size(), 1);
    }

    void focusMovesBetweenPrimitives()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        auto *b = new TestPrimitive(m_root, QRect(60, 0, 50, 50));
        a->setFocus();
        b->setFocus();
        QCOMPARE(a->log, QStringList({"focusin", "focusout"}));
        QCOMPARE(b->log, QStringList({"focusin"}));
        QVERIFY(b->hasFocus());
        a->clearFocus(); // not the active one: nothing
        QCOMPARE(m_control->focusedGP(), b);
    }

    void hidingTheActivePrimitiveGivesFocusBackToTheRoot()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *control = new GraphicControl;
        control->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(control);
        auto *root = new TestPrimitive(control, QRect());
        control->setRoot(root);
        auto *child = new TestPrimitive(root, QRect(0, 0, 50, 50));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
        child->setFocus();
        QCOMPARE(control->focusedGP(), child);
        child->setVisibility(false);
        // The check waits, so it holds even if focus moves after setVisibility has returned. The
        // root primitive gets it, and the control keeps the widget focus.
        QTRY_COMPARE(control->focusedGP(), root);
        QVERIFY(control->hasFocus());
    }

    void toolTipsAndContextMenusReachThePrimitiveUnderThePoint()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(20, 20, 100, 100));
        auto *child = new TestPrimitive(parent, QRect(10, 10, 30, 30));
        QHelpEvent help(QEvent::ToolTip, QPoint(35, 35), m_control->mapToGlobal(QPoint(35, 35)));
        QVERIFY(QCoreApplication::sendEvent(m_control.get(), &help));
        QCOMPARE(child->log, QStringList({"tooltip"}));
        // 20 + 10 puts the child at 30, so 35 is 5 inside it.
        QCOMPARE(child->lastPoint, QPoint(5, 5));
        // Outside every primitive the tip is still consumed.
        QHelpEvent outside(QEvent::ToolTip, QPoint(500, 500), QPoint(500, 500));
        QVERIFY(QCoreApplication::sendEvent(m_control.get(), &outside));

        parent->acceptContextMenu = true;
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(35, 35), m_control->mapToGlobal(QPoint(35, 35)));
        QCoreApplication::sendEvent(m_control.get(), &menu);
        QCOMPARE(child->log, QStringList({"tooltip", "contextmenu"}));
        // The child declined the menu event and it went up. The tip is not in this log, so it
        // stayed with the child.
        QCOMPARE(parent->log, QStringList({"contextmenu"}));
    }

    void shortcutOverrideGoesToTheFocusedPrimitive()
    {
        makeControl();
        auto *p = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        p->setFocus();
        // A QEvent starts out accepted, so the control has to ignore it when the primitive
        // declines.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &override);
        QVERIFY(!override.isAccepted());
        p->acceptKeys = true;
        QKeyEvent taken(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(QCoreApplication::sendEvent(m_control.get(), &taken));
        QVERIFY(taken.isAccepted());
        QShortcutEvent shortcut(QKeySequence(Qt::Key_F2), 1);
        QCoreApplication::sendEvent(m_control.get(), &shortcut);
        // The declined override, the accepted one and the shortcut event itself leave the same
        // kind of entry, in the order they were sent.
        QCOMPARE(p->log.filter("shortcut"),
                 QStringList({QStringLiteral("shortcut:%1").arg(int(Qt::Key_Delete)),
                              QStringLiteral("shortcut:%1").arg(int(Qt::Key_Delete)),
                              QStringLiteral("shortcut:%1").arg(int(Qt::Key_F2))}));
    }

    void leavingTheWidgetEndsTheHover()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        sendHover(m_control.get(), QPoint(10, 10));
        QCOMPARE(m_control->overGP(), a);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_control.get(), &leave);
        QCOMPARE(m_control->overGP(), nullptr);
        QCOMPARE(a->log.last(), QStringLiteral("out"));
    }

    void printingPutsThePrimitiveAtItsPlace()
    {
        makeControl();
        auto *p = new TestPrimitive(m_root, QRect(30, 40, 20, 10), Qt::blue);
        new TestPrimitive(p, QRect(5, 0, 5, 5), Qt::red);
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // The primitive spans 30 to 49 by 40 to 49 and its child 35 to 39 by 40 to 44. The
            // probes at x 31, 36, 29 and 51 are the fill, the child and the outside on either
            // side.
            orv_printPrimitiveImage(&painter, p);
        }
        QCOMPARE(image.pixelColor(31, 41), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(36, 41), QColor(Qt::red));
        QCOMPARE(image.pixelColor(29, 41), QColor(Qt::white));
        QCOMPARE(image.pixelColor(51, 45), QColor(Qt::white));
        // Cleared so that the second way of printing cannot pass on the pixels of the first.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            orv_printPrimitive(&painter, p);
        }
        QCOMPARE(image.pixelColor(31, 41), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(36, 41), QColor(Qt::red));
        QCOMPARE(image.pixelColor(51, 45), QColor(Qt::white));
    }

    void wheelGoesUpToTheFirstAcceptingParent()
    {
        makeControl();
        auto *parent = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        auto *child = new TestPrimitive(parent, QRect(0, 0, 50, 50));
        // The child declines, so its one entry shows that it was asked and passed over.
        parent->acceptWheel = true;
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_control.get(), &wheel);
        QCOMPARE(child->log, QStringList({"wheel"}));
        QCOMPARE(parent->log, QStringList({"wheel"}));
        QVERIFY(wheel.isAccepted());
    }

    void primitiveDeletedWhileReferencedLeavesNoDanglingPointer()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        sendHover(m_control.get(), QPoint(10, 10));
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        a->setFocus();
        // With the timeout the control now refers to the primitive in four ways: hover, press,
        // focus and timer.
        m_control->effects()->startTimeout(a, 100);
        QCOMPARE(m_control->overGP(), a);
        QCOMPARE(m_control->pressedGP(), a);
        QCOMPARE(m_control->focusedGP(), a);
        QVERIFY(m_control->effects()->isTimerActive());
        delete a;
        // Deletion clears the references at once instead of passing them to the root, unlike
        // hiding the focused primitive.
        QCOMPARE(m_control->overGP(), nullptr);
        QCOMPARE(m_control->pressedGP(), nullptr);
        QCOMPARE(m_control->focusedGP(), nullptr);
        QCOMPARE(m_control->activeGP(), nullptr);
        QVERIFY(!m_control->effects()->isTimerActive());
        // Later events reach nobody and touch nothing freed.
        sendHover(m_control.get(), QPoint(20, 20));
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(m_control->overGP(), m_root);
    }

    // A primitive built where a destroyed one stood does not revive the
    // destroyed one's guards (the allocator reuses addresses at will).
    void pointerIsNotFooledByAnAddressReused()
    {
        makeControl();
        // A buffer of the test's own makes the reuse of the address certain; with the heap it
        // would be up to the allocator.
        alignas(TestPrimitive) unsigned char storage[sizeof(TestPrimitive)];
        auto *first = new (storage) TestPrimitive(m_root, QRect(0, 0, 50, 50));
        const GraphicPrimitivePointer<TestPrimitive> guard(first);
        const GraphicPrimitivePointer<TestPrimitive> unguardedUntilNow;
        QCOMPARE(guard.data(), first);
        QVERIFY(unguardedUntilNow.isNull());
        // The destructor is called directly because the storage is not from the heap. It also
        // takes the primitive out of the root's list.
        first->~TestPrimitive();
        QVERIFY(guard.isNull());
        auto *second = new (storage) TestPrimitive(m_root, QRect(0, 0, 50, 50));
        // Without this the next check would prove nothing.
        QCOMPARE(static_cast<void *>(second), static_cast<void *>(storage));
        QVERIFY(guard.isNull());
        QCOMPARE(guard.data(), nullptr);
        // A guard made for the second primitive works at the same address for which the old guard
        // stays null.
        const GraphicPrimitivePointer<TestPrimitive> fresh(second);
        QCOMPARE(fresh.data(), second);
        // Has to happen before the test returns: the root would otherwise try to delete an object
        // in the local buffer.
        second->~TestPrimitive();
        QVERIFY(fresh.isNull());
    }

    void pressedPrimitiveDeletedInItsOwnPressHandler()
    {
        makeControl();
        auto *a = new TestPrimitive(m_root, QRect(0, 0, 50, 50));
        // The handler is stored in the primitive it deletes, so it must do nothing after the
        // delete.
        a->onPress = [a] { delete a; };
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(m_control->pressedGP(), nullptr);
        QCOMPARE(m_root->childrenGP().size(), 0);
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    }

    // A handler that deletes its primitive or an ancestor without accepting
    // the event: the rest of the chain is offered the event, the dead are not.
    void bubblingSurvivesHandlersThatDelete_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<bool>("parentDies");
        const char *events[] = {"key press", "key release", "wheel"};
        // The index doubles as the event code: 0 and 1 are the keys, 2 the wheel.
        for (int e = 0; e < 3; ++e) {
            QTest::addRow("%s deletes itself", events[e]) << e << false;
            QTest::addRow("%s deletes its parent", events[e]) << e << true;
        }
    }
    void bubblingSurvivesHandlersThatDelete()
    {
        QFETCH(int, event);
        QFETCH(bool, parentDies);
        makeControl();
        auto *outer = new TestPrimitive(m_root, QRect(0, 0, 150, 150));
        auto *parent = new TestPrimitive(outer, QRect(0, 0, 100, 100));
        auto *child = new TestPrimitive(parent, QRect(0, 0, 50, 50));
        outer->acceptKeys = true;
        outer->acceptWheel = true;
        // Runs inside the child's handler. Deleting the parent destroys the child too, so the
        // handler's own primitive is gone in both cases.
        const std::function<void()> kill = [child, parent, parentDies] {
            if (parentDies)
                delete parent;
            else
                delete child;
        };
        child->onKey = kill;
        child->onWheel = kill;
        // Keys go to the focused primitive; the wheel event finds the child by its position
        // instead.
        m_control->setFocusGP(child, Qt::OtherFocusReason);
        if (event == 2) {
            QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_control.get(), &wheel);
            QVERIFY(wheel.isAccepted());
        } else {
            QKeyEvent key(event == 0 ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier,
                          QStringLiteral("a"));
            QCoreApplication::sendEvent(m_control.get(), &key);
            QVERIFY(key.isAccepted());
        }
        QCOMPARE(outer->log.size(), 1);
        QCOMPARE(outer->childrenGP().size(), parentDies ? 0 : 1);
        // If the child alone dies, parent is still there and gets the event on its way up.
        if (!parentDies) {
            QCOMPARE(parent->log.size(), 1);
            QCOMPARE(parent->childrenGP().size(), 0);
        }
    }

    // The hit test's index (used from a couple of dozen children on) takes a
    // rectangle of negative extent as the plain scan and the paint do.
    void negativeExtentChildrenAreHit_data()
    {
        QTest::addColumn<int>("count");
        // 4 stays below the number from which the index is used, and 40 is above it.
        QTest::newRow("few children") << 4;
        QTest::newRow("many children") << 40;
    }
    void negativeExtentChildrenAreHit()
    {
        QFETCH(int, count);
        makeControl(QSize(600, 200));
        auto *panel = new TestPrimitive(m_root, QRect(0, 0, 600, 200));
        QList<TestPrimitive *> children;
        // A row at y 10 to 29, 14 apart and 10 wide; the fortieth starts at 556 and still fits in
        // the 600.
        for (int i = 0; i < count; ++i)
            children << new TestPrimitive(panel, QRect(10 + i * 14, 10, 10, 20));
        auto *negativeWidth = children.at(1);
        // A width of -10 from 34 covers x 24 to 33, and further down a height of -20 from 100
        // covers y 80 to 99. Both lie below the row, so no other child can answer there.
        negativeWidth->setRect(QRect(34, 40, -10, 20));
        auto *negativeHeight = children.at(2);
        negativeHeight->setRect(QRect(40, 100, 10, -20));
        QCOMPARE(m_control->hitTest(QPoint(28, 50)), negativeWidth);
        QCOMPARE(m_control->hitTest(QPoint(44, 90)), negativeHeight);
        QCOMPARE(m_control->hitTest(QPoint(12, 15)), children.at(0));
    }

    void destroyingTheControlDeletesTheTree()
    {
        bool childGone = false;
        {
            GraphicControl control;
            auto *root = new GraphicPrimitive(&control, nullptr);
            control.setRoot(root);
            new DestructionFlag(root, &childGone);
            // Leaves a timeout pending on the root, so the control is destroyed with one still
            // running.
            control.effects()->startTimeout(root, 10);
        }
        // No setRoot(nullptr) first: the control takes the tree with it.
        QVERIFY(childGone);
    }

    void setRootDeletesThePreviousTree()
    {
        makeControl();
        bool gone = false;
        new DestructionFlag(m_root, &gone);
        auto *next = new GraphicPrimitive(m_control.get(), nullptr);
        m_control->setRoot(next);
        QVERIFY(gone);
        QCOMPARE(m_control->rootPrimitive(), next);
        QCOMPARE(next->rect(), m_control->rect());
        // The old root was deleted by setRoot, so the member must not keep pointing to it.
        m_root = next;
    }

    void checkClickAfterDoubleClick_data()
    {
        QTest::addColumn<bool>("dblClick");
        QTest::newRow("single click asked") << false;
        QTest::newRow("double click asked") << true;
    }

    void checkClickAfterDoubleClick()
    {
        QFETCH(bool, dblClick);
        // Asks checkClickEvent on release whether this counts as a click, with dbl saying whether
        // the release of a double click counts too.
        class Clicker : public TestPrimitive
        {
        public:
            using TestPrimitive::TestPrimitive;
            bool dbl = false;
            int clicks = 0;
            void mouseReleaseEvent(const QPoint &p, QMouseEvent *e) override
            {
                if (checkClickEvent(e, dbl))
                    ++clicks;
                TestPrimitive::mouseReleaseEvent(p, e);
            }
        };
        makeControl();
        auto *c = new Clicker(m_root, QRect(0, 0, 50, 50));
        c->dbl = dblClick;
        sendHover(m_control.get(), QPoint(10, 10));
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(c->clicks, 1);
        sendMouse(m_control.get(), QEvent::MouseButtonDblClick, QPoint(10, 10));
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        // The second release belongs to a double click: it counts when double clicks were asked
        // for, and otherwise the count stays at 1.
        QCOMPARE(c->clicks, dblClick ? 2 : 1);
    }

    void dragStartsAtTheStartDistance_data()
    {
        QTest::addColumn<int>("shortfall");
        QTest::addColumn<bool>("started");
        QTest::newRow("exactly the distance") << 0 << true;
        QTest::newRow("one pixel less") << 1 << false;
    }

    void dragStartsAtTheStartDistance()
    {
        QFETCH(int, shortfall);
        QFETCH(bool, started);
        // Not a bare control: noDragFromAnAcceptedPress shows why a press there makes no drag
        // object.
        TestScrollArea area;
        area.resize(300, 300);
        GraphicControl *control = area.control;
        auto *root = new GraphicPrimitive(control, nullptr);
        control->setRoot(root);
        auto *source = new TestPrimitive(root, QRect(0, 0, 100, 100));
        QStringList log;
        source->dragFactory = [&log](GraphicPrimitive *p) { return new TestDrag(p, &log); };

        sendMouse(control, QEvent::MouseButtonPress, QPoint(10, 10));
        QVERIFY(control->getDragDropObject());
        QCOMPARE(control->dragDropState(), GridDragDropObject::DragDropPending);
        const int distance = QApplication::startDragDistance() - shortfall;
        // Manhattan distance: split over both axes.
        const int dx = distance / 2;
        // For a start distance of 10 this moves 5 and 5, which is enough; with a shortfall of 1 it
        // moves 4 and 5, and the drag stays pending.
        sendHover(control, QPoint(10 + dx, 10 + (distance - dx)));
        QCOMPARE(control->dragDropState(),
                 started ? GridDragDropObject::DragDropStarted : GridDragDropObject::DragDropPending);
        // initialize waits for the start, so a press that never becomes a drag does not run it.
        QCOMPARE(log.contains("initialize"), started);
        sendMouse(control, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(control->getDragDropObject(), nullptr);
        // A pending drag ends without endEvent: it never set a cursor.
        QCOMPARE(log.contains("end"), started);
        QVERIFY(!log.contains("accept"));
    }

    void acceptedDragDropsOnRelease()
    {
        TestScrollArea area;
        area.resize(300, 300);
        GraphicControl *control = area.control;
        auto *root = new GraphicPrimitive(control, nullptr);
        control->setRoot(root);
        auto *source = new TestPrimitive(root, QRect(0, 0, 100, 100));
        auto *target = new TestPrimitive(root, QRect(150, 0, 100, 100));
        auto *rejecting = new TestPrimitive(root, QRect(0, 150, 100, 100));
        // Same kind of primitive, opposite answers: the cursor and target() have to follow them.
        target->dropResult = GraphicPrimitive::DropAccepted;
        rejecting->dropResult = GraphicPrimitive::DropRejected;
        QStringList log;
        TestDrag *drag = nullptr;
        // Keeps the drag at hand as well, since target and cursorShape are read while it runs. It
        // starts at once.
        source->dragFactory = [&](GraphicPrimitive *p) { return drag = new TestDrag(p, &log, true); };

        sendMouse(control, QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(control->dragDropState(), GridDragDropObject::DragDropStarted);
        QCOMPARE(log, QStringList({"initialize", "begin"}));
        // Forbidden until a primitive accepts; the press itself is over the source.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        sendHover(control, QPoint(160, 10));
        QCOMPARE(drag->target(), target);
        QCOMPARE(drag->cursorShape, int(Qt::ArrowCursor));
        sendHover(control, QPoint(10, 160));
        QCOMPARE(drag->target(), nullptr);
        QCOMPARE(drag->cursorShape, int(Qt::ForbiddenCursor));
        // Back to the accepting target, because the release drops on what is under it.
        sendHover(control, QPoint(160, 10));
        sendMouse(control, QEvent::MouseButtonRelease, QPoint(160, 10), Qt::LeftButton, Qt::NoButton);
        // Three hovers make three moves; the release adds no move before accept and end.
        QCOMPARE(log, QStringList({"initialize", "begin", "move", "move", "move", "accept", "end"}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void dragWhoseInitializeFailsIsDropped()
    {
        TestScrollArea area;
        GraphicControl *control = area.control;
        auto *root = new GraphicPrimitive(control, nullptr);
        control->setRoot(root);
        auto *source = new TestPrimitive(root, QRect(0, 0, 100, 100));
        QStringList log;
        source->dragFactory = [&log](GraphicPrimitive *p) { return new TestDrag(p, &log, true, false); };
        sendMouse(control, QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(control->getDragDropObject(), nullptr);
        // Neither begin nor end follows a failed initialize, so nothing set a cursor that would
        // need restoring.
        QCOMPARE(log, QStringList({"initialize"}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The press itself goes on as a normal press of the source.
        QCOMPARE(control->pressedGP(), source);
        sendMouse(control, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    }

    void noDragFromAnAcceptedPress()
    {
        // Outside a scroll area the press arrives accepted: no drag object.
        makeControl();
        auto *source = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        QStringList log;
        // Immediate, so a drag would already have begun by the time the press returns.
        source->dragFactory = [&log](GraphicPrimitive *p) { return new TestDrag(p, &log, true); };
        sendMouse(m_control.get(), QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(m_control->getDragDropObject(), nullptr);
        QVERIFY(log.isEmpty());
        sendMouse(m_control.get(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    }

    void leavingDuringADragKeepsTheHover()
    {
        TestScrollArea area;
        area.resize(300, 300);
        GraphicControl *control = area.control;
        auto *root = new GraphicPrimitive(control, nullptr);
        control->setRoot(root);
        auto *source = new TestPrimitive(root, QRect(0, 0, 100, 100));
        QStringList log;
        source->dragFactory = [&log](GraphicPrimitive *p) { return new TestDrag(p, &log, true); };
        sendHover(control, QPoint(10, 10));
        sendMouse(control, QEvent::MouseButtonPress, QPoint(10, 10));
        QCOMPARE(control->dragDropState(), GridDragDropObject::DragDropStarted);
        source->log.clear();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        QVERIFY(!source->log.contains("out"));
        // Without a drag the same Leave event clears the hover and sends out, as
        // leavingTheWidgetEndsTheHover shows.
        QCOMPARE(control->overGP(), source);
        sendMouse(control, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(control->getDragDropObject(), nullptr);
    }

    void externalDropIsAnsweredWithTheDefaultAction()
    {
        makeControl();
        m_control->setAcceptDrops(true);
        auto *target = new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        target->dropResult = GraphicPrimitive::DropAccepted;
        QMimeData data;
        data.setText(QStringLiteral("x"));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // The drag events are sent to the control directly, without the platform, in the order
        // enter, move, drop. They point to the mime data, which must outlive them.
        QDragEnterEvent enter(QPoint(10, 10), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(QPoint(20, 20), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(m_control->getDragDropObject()->target(), target);
        QDropEvent drop(QPointF(20, 20), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &drop);
        QVERIFY(drop.isAccepted());
        // Copy and move are both offered; the answer has to be the action the event proposed.
        QCOMPARE(drop.dropAction(), drop.proposedAction());
        QCOMPARE(m_control->getDragDropObject(), nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void externalDragOverNothingIsRefused()
    {
        makeControl();
        m_control->setAcceptDrops(true);
        // Takes the root out of hit testing, so there is no primitive under the drag.
        m_root->setTransparent(true);
        QMimeData data;
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(m_control->getDragDropObject(), nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void externalDragTakesTheProposedAction()
    {
        makeControl();
        m_control->setAcceptDrops(true);
        new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        QMimeData data;
        data.setText(QStringLiteral("x"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &enter);
        // Null unless the control made a drag object for an external source.
        auto *native = qobject_cast<GridNativeDragObject *>(m_control->getDragDropObject());
        QVERIFY(native);
        QCOMPARE(native->defaultDropAction(), enter.proposedAction());
        QCOMPARE(native->mimeData(), &data);
        QVERIFY(enter.isAccepted());
        // An enter alone does not start it: the state stays pending, though the cursor is set
        // already.
        QCOMPARE(native->state(), GridDragDropObject::DragDropPending);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_control.get(), &leave);
        QCOMPARE(m_control->getDragDropObject(), nullptr);
        // The cursor the external drag set goes with it.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void controlDestroyedDuringAnExternalDragRestoresTheCursor()
    {
        makeControl();
        m_control->setAcceptDrops(true);
        new TestPrimitive(m_root, QRect(0, 0, 100, 100));
        QMimeData data;
        data.setText(QStringLiteral("x"));
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_control.get(), &enter);
        QVERIFY(m_control->getDragDropObject());
        // Makes sure there is a cursor to restore; otherwise the last check would pass for
        // nothing.
        QVERIFY(QGuiApplication::overrideCursor());
        // The control goes while the drag is still over it (no leave, no drop).
        m_control.reset();
        m_root = nullptr;
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(tst_GraphicControl)
#include "tst_graphiccontrol.moc"
