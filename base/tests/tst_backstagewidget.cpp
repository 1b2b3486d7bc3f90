// Widgets shown and operated through a BackstageWidget: painting, mouse
// routing with the implicit press grab, keyboard focus, shortcuts, the
// cursor and the shared window of one host.
#include "backstagewidget.h"
#include "backstagewidget_p.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace {

// Records the mouse events it receives.
class Recorder : public QWidget
{
public:
    using QWidget::QWidget;
    // Runs parallel to positions: record() appends to both, so index i of either list describes
    // the same event.
    QList<QEvent::Type> events;
    QList<QPoint> positions;

protected:
    void mousePressEvent(QMouseEvent *e) override { record(e); }
    void mouseMoveEvent(QMouseEvent *e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { record(e); }

private:
    // Rounds the event's local position to whole pixels, so the tests can compare it with a
    // QPoint. Accepting the event marks it as handled by this widget.
    void record(QMouseEvent *e)
    {
        events.append(e->type());
        positions.append(e->position().toPoint());
        e->accept();
    }
};

// Here buttons is the state after the event, as in Qt: a press passes the left button, a release
// passes none. The default button suits presses and releases, while moves pass Qt::NoButton. The
// global position is the local one shifted by a fixed (500, 500), so it does not match where the
// host really is on the screen.
QMouseEvent mouseEvent(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons,
                       Qt::MouseButton button = Qt::LeftButton)
{
    return QMouseEvent(type, QPointF(pos), QPointF(pos + QPoint(500, 500)), button, buttons, Qt::NoModifier);
}

// Paints the backstage widget once, which attaches it to its shared window.
QImage paint(BackstageWidget &backstage, const QSize &size = QSize(300, 60))
{
    // The image stands for the host's surface, so its pixels are host coordinates. The white fill
    // gives the tests a known colour wherever the widget paints nothing.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    backstage.paintContent(painter);
    return image;
}

} // namespace

class tst_BackstageWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void paintsTheWidgetAtItsGeometry();
    void pressMoveAndReleaseGoToThePressedChild();
    void pressedChildDeletedBeforeRelease();
    void tabOnTheLastChildComesBackIgnored();
    void twoShareOneWindow();
    void cursorOfTheWidgetUnderTheMouse();
    void zeroWidthHidesTheWidget();
    void windowShortcutTriggers();
    void disabledOrMissingWidgetIgnoresInput();
    void destroyedWidgetIsForgotten();
    void repaintsAreReported();
    void receiverDeletesAnotherBackstageWidget();

private:
    // Outlives the BackstageWidget objects that tests keep on the stack: cleanup() resets it after
    // the test function has returned and its locals are gone.
    std::unique_ptr<QWidget> m_host;
};

void tst_BackstageWidget::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->resize(400, 200);
    m_host->show();
    // A failure here makes Qt Test leave out the test function, so the tests can rely on an
    // exposed host.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void tst_BackstageWidget::cleanup()
{
    m_host.reset();
    // Objects given to deleteLater() go when the event loop gets to them. Delivering those events
    // here keeps one test's leftovers out of the next, and the count then shows whether a shared
    // window was left behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(BackstageSharedWindow::count(), 0);
}

void tst_BackstageWidget::paintsTheWidgetAtItsGeometry()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *widget = new QWidget;
    // A plain child widget does not fill its own background, so without this the red of the
    // palette would not reach the image.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::red);
    widget->setPalette(palette);
    backstage.setWidget(widget, QRect(50, 10, 40, 20));
    const QImage image = paint(backstage);
    // The geometry covers x 50 to 89 and y 10 to 29. The point (60, 20) lies inside it, (40, 20)
    // to its left and (95, 20) to its right, so both position and clipping are checked.
    QCOMPARE(image.pixelColor(60, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(40, 20), QColor(Qt::white));
    QCOMPARE(image.pixelColor(95, 20), QColor(Qt::white));
    QVERIFY(backstage.sharedWindow() != nullptr);
    QCOMPARE(widget->geometry(), QRect(50, 10, 40, 20));

    // A transparent painter paints nothing.
    QImage clear(300, 60, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::white);
    QPainter painter(&clear);
    painter.setOpacity(0);
    backstage.paintContent(painter);
    // Ends painting before the image is read back.
    painter.end();
    QCOMPARE(clear.pixelColor(60, 20), QColor(Qt::white));
}

void tst_BackstageWidget::pressMoveAndReleaseGoToThePressedChild()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *container = new QWidget;
    auto *left = new Recorder(container);
    auto *right = new Recorder(container);
    // In host coordinates the left child covers x 100 to 149 and the right one x 150 to 199,
    // because the container starts at x 100.
    left->setGeometry(0, 0, 50, 30);
    right->setGeometry(50, 0, 50, 30);
    backstage.setWidget(container, QRect(100, 0, 100, 30));
    paint(backstage);

    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, QPoint(110, 10), Qt::LeftButton);
    backstage.send_mousePressEvent(&press);
    QVERIFY(press.isAccepted());
    // Over the right child by position, but the left one was pressed and holds the implicit grab,
    // so the left one must get this move and the release after it.
    QMouseEvent move = mouseEvent(QEvent::MouseMove, QPoint(170, 12), Qt::LeftButton, Qt::NoButton);
    backstage.send_mouseMoveEvent(&move);
    QMouseEvent release = mouseEvent(QEvent::MouseButtonRelease, QPoint(171, 12), Qt::NoButton);
    backstage.send_mouseReleaseEvent(&release);

    const QList<QEvent::Type> expected = { QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease };
    QCOMPARE(left->events, expected);
    QVERIFY(right->events.isEmpty());
    // Positions in the pressed child's own coordinates.
    QCOMPARE(left->positions.at(0), QPoint(10, 10));
    // Host x 170 less the container's 100 gives 70, which is beyond the child's width of 50: a
    // grabbed position may lie outside the widget that receives it.
    QCOMPARE(left->positions.at(1), QPoint(70, 12));

    // Outside the geometry nothing is delivered.
    QMouseEvent outside = mouseEvent(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    // The point x 10 is left of the geometry, which starts at x 100. The count of three below
    // shows that the earlier grab ended with the release.
    backstage.send_mousePressEvent(&outside);
    QCOMPARE(left->events.size(), 3);
    QVERIFY(right->events.isEmpty());
}

// The pressed child deletes itself on the press (a close button, a page
// switch): the release, the cursor query and the next press find nothing
// stale.
void tst_BackstageWidget::pressedChildDeletedBeforeRelease()
{
    // Accepts before deleting, and touches no member afterwards. The event belongs to the sender
    // and outlives the widget.
    class SelfDeleting : public QWidget
    {
    public:
        using QWidget::QWidget;

    protected:
        void mousePressEvent(QMouseEvent *e) override
        {
            e->accept();
            delete this;
        }
    };
    BackstageWidget backstage(m_host.get(), m_host.get());
    // A Recorder, so that the release can be seen to arrive here once the child is gone.
    auto *container = new Recorder;
    auto *child = new SelfDeleting(container);
    child->setGeometry(0, 0, 50, 30);
    child->setCursor(Qt::PointingHandCursor);
    backstage.setWidget(container, QRect(100, 0, 100, 30));
    paint(backstage);
    QPointer<QWidget> guard(child);

    // The hover makes the child the widget whose cursor is reported, so its deletion on the press
    // has a reference to invalidate. Without it the cursor check below would prove nothing.
    QMouseEvent hover = mouseEvent(QEvent::MouseMove, QPoint(110, 10), Qt::NoButton, Qt::NoButton);
    backstage.send_mouseMoveEvent(&hover);
    QVERIFY(backstage.hasCursor());
    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, QPoint(110, 10), Qt::LeftButton);
    backstage.send_mousePressEvent(&press);
    QVERIFY(guard.isNull());
    // The forbidden cursor is the answer when no widget supplies one, as
    // cursorOfTheWidgetUnderTheMouse() also checks before its first move.
    QCOMPARE(backstage.cursor().shape(), Qt::ForbiddenCursor);
    QMouseEvent release = mouseEvent(QEvent::MouseButtonRelease, QPoint(110, 10), Qt::NoButton);
    backstage.send_mouseReleaseEvent(&release);
    // With the child gone the release goes to the widget under the mouse.
    QCOMPARE(container->events, QList<QEvent::Type>{ QEvent::MouseButtonRelease });
}

void tst_BackstageWidget::tabOnTheLastChildComesBackIgnored()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *container = new QWidget;
    auto *layout = new QHBoxLayout(container);
    auto *first = new QLineEdit(container);
    auto *last = new QLineEdit(container);
    layout->addWidget(first);
    layout->addWidget(last);
    backstage.setWidget(container, QRect(0, 0, 200, 40));
    paint(backstage);
    backstage.activate();

    first->setFocus();
    QTRY_COMPARE(container->focusWidget(), first);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // Sets the flag explicitly, so the checks below compare against a known start. In the second
    // case a cleared flag can then come only from send_keyPressEvent().
    tab.accept();
    backstage.send_keyPressEvent(&tab, QPoint());
    QCOMPARE(container->focusWidget(), last);
    QVERIFY(tab.isAccepted());

    // Where focus stays put (the only focusable child), the host gets the
    // Tab back to move focus on.
    BackstageWidget single(m_host.get(), m_host.get());
    auto *lone = new QWidget;
    auto *only = new QLineEdit(lone);
    single.setWidget(lone, QRect(0, 50, 200, 40));
    // The geometry reaches down to y 89, past the default image height of 60, so a taller image is
    // used.
    paint(single, QSize(300, 100));
    single.activate();
    only->setFocus();
    QTRY_COMPARE(lone->focusWidget(), only);
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    again.accept();
    single.send_keyPressEvent(&again, QPoint());
    QCOMPARE(lone->focusWidget(), only);
    QVERIFY(!again.isAccepted());

    // Other keys go to the focus widget.
    last->setFocus();
    QTRY_COMPARE(container->focusWidget(), last);
    // The text matters as well as the key: a QLineEdit inserts the event's text, not the key code.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    backstage.send_keyPressEvent(&letter, QPoint());
    QCOMPARE(last->text(), QStringLiteral("a"));
}

void tst_BackstageWidget::twoShareOneWindow()
{
    // On the heap and without a parent, so the test can delete them one at a time and look at the
    // count in between.
    auto *one = new BackstageWidget(m_host.get(), nullptr);
    auto *two = new BackstageWidget(m_host.get(), nullptr);
    one->setWidget(new QWidget, QRect(0, 0, 50, 20));
    // Larger than the 400 by 200 host on purpose: the shared window has to follow the geometries,
    // not the host's size.
    two->setWidget(new QWidget, QRect(60, 0, 500, 300));
    paint(*one);
    paint(*two);
    QVERIFY(one->sharedWindow() != nullptr);
    QCOMPARE(one->sharedWindow(), two->sharedWindow());
    QCOMPARE(BackstageSharedWindow::count(), 1);
    // The shared window grows to the largest geometry and never shrinks.
    QVERIFY(one->sharedWindow()->width() >= 500);
    QVERIFY(one->sharedWindow()->height() >= 300);

    // Taken while the first widget still exists, to follow the window past the deletion of both
    // its users.
    QPointer<QWidget> shared = one->sharedWindow();
    delete one;
    // The second widget still uses the window, so losing the first must not remove it.
    QCOMPARE(BackstageSharedWindow::count(), 1);
    delete two;
    QCOMPARE(BackstageSharedWindow::count(), 0);
    // The count is already zero, but the window object itself may be waiting for a deferred
    // deletion, which is delivered here before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shared.isNull());
}

void tst_BackstageWidget::cursorOfTheWidgetUnderTheMouse()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *container = new QWidget;
    auto *child = new QWidget(container);
    child->setGeometry(0, 0, 20, 20);
    child->setCursor(Qt::IBeamCursor);
    backstage.setWidget(container, QRect(0, 0, 100, 20));
    paint(backstage);
    QVERIFY(!backstage.hasCursor());
    QCOMPARE(backstage.cursor().shape(), Qt::ForbiddenCursor);

    QMouseEvent over = mouseEvent(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
    backstage.send_mouseMoveEvent(&over);
    QVERIFY(backstage.hasCursor());
    QCOMPARE(backstage.cursor().shape(), Qt::IBeamCursor);
    // Still inside the backstage geometry, but x 60 is past the child's 20 pixels. The container
    // has no cursor of its own, so none is reported.
    QMouseEvent away = mouseEvent(QEvent::MouseMove, QPoint(60, 5), Qt::NoButton, Qt::NoButton);
    backstage.send_mouseMoveEvent(&away);
    QVERIFY(!backstage.hasCursor());
}

void tst_BackstageWidget::zeroWidthHidesTheWidget()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *widget = new QWidget;
    backstage.setWidget(widget, QRect(0, 0, 30, 20));
    paint(backstage);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->testAttribute(Qt::WA_Mapped));
    // The height stays 20; a width of zero is enough to make the rectangle empty. The state is
    // checked after another paint, as the host would do it.
    backstage.setGeometry(QRect(0, 0, 0, 20));
    paint(backstage);
    QVERIFY(!widget->isVisible());
    QVERIFY(!widget->testAttribute(Qt::WA_Mapped));
}

void tst_BackstageWidget::windowShortcutTriggers()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *container = new QWidget;
    auto *child = new QWidget(container);
    // The action sits on a child, not on the widget passed to setWidget(), so the shortcut has to
    // be found further down the tree.
    auto *action = new QAction(child);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    action->setShortcutContext(Qt::WindowShortcut);
    child->addAction(action);
    backstage.setWidget(container, QRect(0, 0, 100, 20));
    paint(backstage);
    QSignalSpy triggered(action, &QAction::triggered);

    // Qt creates ShortcutOverride events ignored, so an accepted flag after the call means that a
    // shortcut matched. Ctrl+J matches none.
    QKeyEvent other(QEvent::ShortcutOverride, Qt::Key_J, Qt::ControlModifier);
    backstage.send_shortcutEvent(&other);
    QCOMPARE(triggered.count(), 0);
    QVERIFY(!other.isAccepted());

    QKeyEvent key(QEvent::ShortcutOverride, Qt::Key_K, Qt::ControlModifier);
    backstage.send_shortcutEvent(&key);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(key.isAccepted());

    action->setEnabled(false);
    QKeyEvent disabled(QEvent::ShortcutOverride, Qt::Key_K, Qt::ControlModifier);
    // Goes through the override entry point this time. The count stays at the one trigger from
    // before, since a disabled action must not fire.
    backstage.send_shortcutOverrideEvent(&disabled);
    QCOMPARE(triggered.count(), 1);
}

void tst_BackstageWidget::disabledOrMissingWidgetIgnoresInput()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    // Starts out accepted, so the check proves that the call itself ignored the event when there
    // is no widget.
    press.accept();
    backstage.send_mousePressEvent(&press);
    QVERIFY(!press.isAccepted());
    QCOMPARE(backstage.inputMethodQuery(Qt::ImEnabled), QVariant());
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    backstage.paintContent(painter);
    painter.end();
    // Painting without a widget must not attach to a shared window, unlike a paint after
    // setWidget().
    QVERIFY(backstage.sharedWindow() == nullptr);

    auto *recorder = new Recorder;
    recorder->setEnabled(false);
    backstage.setWidget(recorder, QRect(0, 0, 50, 20));
    paint(backstage);
    QMouseEvent pressDisabled = mouseEvent(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    pressDisabled.accept();
    backstage.send_mousePressEvent(&pressDisabled);
    QVERIFY(!pressDisabled.isAccepted());
    QVERIFY(recorder->events.isEmpty());
}

void tst_BackstageWidget::destroyedWidgetIsForgotten()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *widget = new Recorder;
    backstage.setWidget(widget, QRect(0, 0, 50, 20));
    paint(backstage);
    // Deleted behind the back of the backstage widget, which has to notice by itself: widget()
    // turns null, and input is ignored from then on.
    delete widget;
    QCOMPARE(backstage.widget(), nullptr);
    QMouseEvent press = mouseEvent(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    backstage.send_mousePressEvent(&press);
    QVERIFY(!press.isAccepted());
    // Has no check of its own; it passes if painting does not touch the deleted widget.
    paint(backstage);
}

void tst_BackstageWidget::repaintsAreReported()
{
    BackstageWidget backstage(m_host.get(), m_host.get());
    auto *container = new QWidget;
    auto *child = new QWidget(container);
    child->setGeometry(10, 0, 20, 20);
    backstage.setWidget(container, QRect(100, 5, 100, 20));
    paint(backstage);
    QSignalSpy changed(&backstage, &BackstageWidgetBase::changed);
    // Showing and painting for the first time can cause reports too. They are delivered and
    // cleared here, so what follows comes from child->update().
    QCoreApplication::processEvents();
    changed.clear();
    child->update();
    QTRY_VERIFY(!changed.isEmpty());
    QRectF united;
    // One report carries a list of rectangles and several reports may arrive, so all are united
    // before the comparison. The child at (10, 0) in a container at (100, 5) should show up around
    // (110, 5).
    for (const QList<QVariant> &call : changed) {
        for (const QRectF &rect : call.at(0).value<QList<QRectF>>())
            united |= rect;
    }
    // In the host's coordinates, inside the backstage geometry.
    QVERIFY(QRectF(100, 5, 100, 20).contains(united));
    QVERIFY(united.intersects(QRectF(110, 5, 20, 20)));
}

// Two backstage widgets of one window are told of one repaint; the first
// receiver deletes the other, which must not be told afterwards.
void tst_BackstageWidget::receiverDeletesAnotherBackstageWidget()
{
    // QPointer turns null when the other's receiver deletes the object, which is how the handlers
    // and the final checks tell the survivor.
    QPointer<BackstageWidget> one = new BackstageWidget(m_host.get(), nullptr);
    QPointer<BackstageWidget> two = new BackstageWidget(m_host.get(), nullptr);
    auto *first = new QWidget;
    auto *second = new QWidget;
    one->setWidget(first, QRect(0, 0, 50, 20));
    two->setWidget(second, QRect(60, 0, 50, 20));
    paint(*one);
    paint(*two);
    // Flushes the reports of the first paint before the handlers are connected, so that a deletion
    // starts from the updates below.
    QCoreApplication::processEvents();
    int told = 0;
    // When the survivor is told again, the other pointer is already null and deleting it does
    // nothing; only the counter goes up.
    const auto deleteOther = [&](QPointer<BackstageWidget> other) {
        ++told;
        delete other.data();
    };
    // The handlers refer to locals of this function, so they must not outlive it. They end with
    // their senders, which are deleted at the end.
    connect(one.data(), &BackstageWidgetBase::changed, this, [&] { deleteOther(two); });
    connect(two.data(), &BackstageWidgetBase::changed, this, [&] { deleteOther(one); });
    first->update();
    second->update();
    // The survivor may be told again by a later report; the deleted one never is (ASan).
    QTRY_VERIFY(told > 0);
    // Exactly one of the two is gone: neither a missed deletion nor a double one passes.
    QVERIFY(one.isNull() != two.isNull());
    delete one.data();
    delete two.data();
}

QTEST_MAIN(tst_BackstageWidget)
#include "tst_backstagewidget.moc"
