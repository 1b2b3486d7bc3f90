/*
 * Drives a primitive that hosts a real QWidget inside a GraphicControl and checks its geometry,
 * masking, painting, mouse forwarding and focus. A test builds a TestEmbed, hands it a widget
 * through setWidget, and calls layoutUpdated before it looks at the widget's geometry or mask.
 * Mouse presses are sent to the widget; the log of the primitive and the counters of the probe
 * then show who received them. The tests other than the focus one share a control that is rebuilt
 * before a test and destroyed after it, taking the primitives with it.
 */
#include "rendertestsupport.h"

#include "embedgraphicprimitive.h"
#include "scrollablegraphicprimitive.h"

#include <QtGui/QImage>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// Paints itself red and counts what reaches it.
class Probe : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;
    int presses = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), Qt::red);
    }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Primitive under test with scripted answers to a press. The log holds the handlers in the order
// they ran, so a test can compare the whole sequence.
class TestEmbed : public EmbedGraphicPrimitive
{
public:
    using EmbedGraphicPrimitive::EmbedGraphicPrimitive;
    bool acceptPress = false;
    // Makes the press handler delete the primitive, so a test that sets it must not touch the
    // pointer after the press.
    bool deleteOnPress = false;
    QStringList log;
    void mousePressEvent(const QPoint &, QMouseEvent *e) override
    {
        log << QStringLiteral("press");
        if (acceptPress)
            e->accept();
        // Accepting has to come first: the delete is the last step because no member may be used
        // after it.
        if (deleteOnPress)
            delete this;
    }
    void mouseOverEvent(const QPoint &) override { log << QStringLiteral("over"); }
    void mouseMoveEvent(const QPoint &, QMouseEvent *e) override
    {
        log << QStringLiteral("move");
        moveButtons = e->buttons();
    }
    // Starts as LeftButton so that a later NoButton can only come from a move that was delivered.
    Qt::MouseButtons moveButtons = Qt::LeftButton;
};

class tst_EmbedGraphicPrimitive : public QObject
{
    Q_OBJECT

    std::unique_ptr<GraphicControl> m_control;
    // Owned by the control once setRoot has run; it dangles when the control goes, so cleanup
    // clears it.
    GraphicPrimitive *m_root = nullptr;

    void makeControl()
    {
        m_control = std::make_unique<GraphicControl>();
        m_control->resize(300, 300);
        m_root = new GraphicPrimitive(m_control.get(), nullptr);
        m_control->setRoot(m_root);
    }

private Q_SLOTS:
    void init() { makeControl(); }
    void cleanup()
    {
        m_control.reset();
        m_root = nullptr;
    }

    void widgetJoinsTheControl()
    {
        auto *e = new TestEmbed(m_root);
        e->setRect(QRect(10, 10, 100, 30));
        auto *w = new Probe;
        e->setWidget(w);
        QCOMPARE(e->widget(), w);
        QCOMPARE(w->parentWidget(), m_control.get());
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        QVERIFY(e->embeded());
        QVERIFY(m_control->embededPrimitives().contains(e));
        QVERIFY(m_control->isChanged());
        e->setWidgetMargins(2, 3, 4, 5);
        // Margins go left, top, right, bottom: the width is 100 - 2 - 4 = 94 and the height 30 - 3
        // - 5 = 22. The rectangle is relative to the primitive, while the geometry below adds the
        // primitive's offset of 10.
        QCOMPARE(e->widgetRect(), QRect(2, 3, 94, 22));
        m_control->layoutUpdated();
        QCOMPARE(w->geometry(), QRect(12, 13, 94, 22));
        QVERIFY(w->mask().isEmpty());
        // With a border the widget still sits where the primitive paints it:
        // the border counts once.
        e->setBorder(1);
        // The border takes one more pixel on each side, so 94 by 22 becomes 92 by 20 and the
        // origin moves from 2, 3 to 3, 4.
        QCOMPARE(e->widgetRect(), QRect(3, 4, 92, 20));
        m_control->changed();
        m_control->layoutUpdated();
        QCOMPARE(w->geometry(), QRect(13, 14, 92, 20));
        // A press on the widget's top-left pixel reaches the primitive there.
        sendMouse(w, QEvent::MouseButtonPress, QPoint(0, 0));
        QCOMPARE(m_control->pressedGP(), e);
        sendMouse(w, QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
        delete e;
        QVERIFY(m_control->embededPrimitives().isEmpty());
        // The widget stays its creator's.
        QCOMPARE(w->parentWidget(), m_control.get());
    }

    // A forwarded press whose handler deletes the primitive, and with it the
    // holder that forwarded it; the widget stays its creator's and is left alone.
    void pressDeletingThePrimitiveEndsTheForwarding_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("not accepted") << false;
        QTest::newRow("accepted") << true;
    }
    void pressDeletingThePrimitiveEndsTheForwarding()
    {
        QFETCH(bool, accepted);
        auto *e = new TestEmbed(m_root);
        e->setRect(QRect(10, 10, 100, 30));
        auto *w = new Probe(m_control.get());
        e->setWidget(w);
        m_control->layoutUpdated();
        // Both answers are tried because an unaccepted press would normally go on to the widget.
        // Here it must not: the count of presses stays 0 either way.
        e->acceptPress = accepted;
        e->deleteOnPress = true;
        sendMouse(w, QEvent::MouseButtonPress, QPoint(5, 5));
        QVERIFY(m_root->childrenGP().isEmpty());
        QVERIFY(m_control->embededPrimitives().isEmpty());
        QCOMPARE(w->presses, 0);
        sendMouse(w, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
        // Detached: later presses go to the widget itself.
        sendMouse(w, QEvent::MouseButtonPress, QPoint(5, 5));
        QCOMPARE(w->presses, 1);
    }

    void widgetIsMaskedToItsVisibleHalf()
    {
        auto *scroller = new ScrollableGraphicPrimitive(m_root);
        scroller->setRect(QRect(0, 0, 200, 100));
        scroller->setViewSize(QSize(200, 400));
        auto *e = new TestEmbed(scroller);
        e->setRect(QRect(20, 80, 100, 40));
        auto *w = new Probe;
        e->setWidget(w);
        m_control->layoutUpdated();
        QVERIFY(!w->isHidden());
        QCOMPARE(w->geometry(), QRect(20, 80, 100, 40));
        // The scroller shows rows 0 to 99 and the widget spans rows 80 to 119, so its upper 20
        // rows are visible. The mask is in the widget's own coordinates.
        QCOMPARE(w->mask(), QRegion(0, 0, 100, 20));

        // Children added later are filtered too.
        auto *late = new Probe(w);
        late->setGeometry(0, 0, 10, 10);
        QVERIFY(late->testAttribute(Qt::WA_NoSystemBackground));
        QPaintEvent paint(QRect(0, 0, 10, 10));
        QCoreApplication::sendEvent(late, &paint);
        QCOMPARE(late->paints, 0);

        // Scrolled fully into view: no mask.
        scroller->setScrollY(40);
        m_control->layoutUpdated();
        QCOMPARE(w->geometry(), QRect(20, 40, 100, 40));
        QVERIFY(w->mask().isEmpty());

        // Scrolled out entirely: hidden.
        scroller->setScrollY(300);
        m_control->layoutUpdated();
        QVERIFY(w->isHidden());
    }

    void hidingThePrimitiveHidesTheWidget()
    {
        auto *e = new TestEmbed(m_root);
        auto *w = new Probe;
        e->setWidget(w);
        m_control->layoutUpdated();
        QVERIFY(!w->isHidden());
        e->setVisibility(false);
        QVERIFY(w->isHidden());
    }

    void replacingTheWidgetHidesTheOldOne()
    {
        auto *e = new TestEmbed(m_root);
        auto *a = new Probe;
        auto *b = new Probe;
        e->setWidget(a);
        m_control->layoutUpdated();
        e->setWidget(b);
        QVERIFY(a->isHidden());
        QPaintEvent paint(QRect(0, 0, 10, 10));
        // The old widget must be free of the filter again: a paint event sent straight to it now
        // runs its own handler.
        QCoreApplication::sendEvent(a, &paint);
        QCOMPARE(a->paints, 1);
        e->setWidget(nullptr);
        QVERIFY(b->isHidden());
        QCOMPARE(e->widget(), nullptr);
    }

    void primitivePaintsTheWidget_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::newRow("opaque") << 1.0;
        QTest::newRow("invisible") << 0.0;
    }

    void primitivePaintsTheWidget()
    {
        QFETCH(double, opacity);
        auto *e = new TestEmbed(m_root);
        e->setRect(QRect(10, 10, 50, 20));
        e->setOpacity(opacity);
        auto *w = new Probe;
        e->setWidget(w);
        m_control->layoutUpdated();
        QImage image(m_control->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // A pass without a painter comes first, with the same arguments otherwise; it cannot draw
        // into the image.
        m_root->paint(nullptr, 0, 0, 0, 0, 1.0, QRegion(m_control->rect()));
        {
            QPainter painter(&image);
            m_root->paint(&painter, 0, 0, 0, 0, 1.0, QRegion(m_control->rect()));
        }
        // The widget covers x 10 to 59, so 20 is inside it and 70 beside it. At opacity 0 the
        // white of the image has to remain.
        QCOMPARE(image.pixelColor(20, 15), opacity > 0 ? QColor(Qt::red) : QColor(Qt::white));
        QCOMPARE(image.pixelColor(70, 15), QColor(Qt::white));
        // Input still reaches it whatever its opacity.
        QVERIFY(!w->isHidden());
    }

    void pressesGoToTheControlFirst_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a primitive takes it") << true;
        QTest::newRow("no primitive takes it") << false;
    }

    // The primitive is offered the press and recorded as pressed in both rows; its answer decides
    // whether the widget then gets the press too.
    void pressesGoToTheControlFirst()
    {
        QFETCH(bool, accepted);
        auto *e = new TestEmbed(m_root);
        e->setRect(QRect(10, 10, 50, 20));
        e->acceptPress = accepted;
        auto *w = new Probe;
        e->setWidget(w);
        m_control->layoutUpdated();
        sendMouse(w, QEvent::MouseButtonPress, QPoint(5, 5));
        QCOMPARE(e->log, QStringList({"press"}));
        QCOMPARE(w->presses, accepted ? 0 : 1);
        QCOMPARE(m_control->pressedGP(), e);
        sendMouse(w, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    }

    void settingAWidgetUnderTheMouseSendsOverAndMove()
    {
        auto *e = new TestEmbed(m_root);
        e->setRect(QRect(10, 10, 50, 20));
        sendHover(m_control.get(), QPoint(20, 20));
        QCOMPARE(m_control->overGP(), e);
        // Drops the over and move of the hover itself, so what follows comes from setWidget alone.
        e->log.clear();
        e->setWidget(new Probe);
        QCOMPARE(e->log, QStringList({"over", "move"}));
        QCOMPARE(e->moveButtons, Qt::NoButton);
    }

    // Needs a real active window, because keyboard focus goes to a widget in the active window.
    // Focus arrives through the event loop, hence the waiting checks.
    void replacingTheWidgetOfTheFocusedPrimitiveMovesFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *control = new GraphicControl;
        control->setFocusPolicy(Qt::StrongFocus);
        control->setMinimumSize(200, 100);
        layout->addWidget(control);
        auto *root = new GraphicPrimitive(control, nullptr);
        control->setRoot(root);
        auto *e = new TestEmbed(root);
        e->setRect(QRect(10, 10, 100, 30));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(control->hasFocus());
        e->setFocus();
        QCOMPARE(control->focusedGP(), e);
        auto *w = new QWidget;
        e->setWidget(w);
        QTRY_VERIFY(w->hasFocus());
        // Focus inside the control keeps the primitive focused.
        QCOMPARE(control->focusedGP(), e);
    }
};

QTEST_MAIN(tst_EmbedGraphicPrimitive)
#include "tst_embedgraphicprimitive.moc"
