/*
 * Exercises popup alerts from showing to closing: placement, animation, display time, mouse
 * handling, ownership and painting under several themes. A popup goes from Closed through
 * Expanding to Shown, then through Collapsing back to Closed; without an animation showPopup()
 * reaches Shown at once. Some tests push that sequence forward by calling the timer slots
 * themselves, others let the real timers run, and the painting tests compare pixels of a grabbed
 * window. Popups that are open together stack on one another, so a test that expects a popup
 * exactly at its anchor needs earlier ones to be closed.
 */
#include "officepopupwindow.h"
#include "officepopupwindow_p.h"
#include "popupdrawhelper.h"

#include "styleoptionpopuptitlebar.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QtMath>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtGui/QScreen>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A body of a chosen size.
class Body : public QWidget
{
public:
    // The size drives the popup's own size hint, so a test picks a body to get a round window
    // size: in the base theme 292 x 87 gives a window of 300 x 120.
    explicit Body(const QSize &size)
        : m_size(size)
    {
    }
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

// Reaches the private object, so that tests can check the state, the step count, the timers and
// the target rectangle directly instead of inferring them from what is on the screen.
OfficePopupWindowPrivate *d(OfficePopupWindow *window)
{
    return OfficePopupWindowPrivate::get(window);
}

// Runs one animation tick synchronously: the window lives in the calling thread, so the slot has
// finished when this returns. The slot is looked up by name at run time, so the string must match
// its declaration exactly; the compiler does not check it.
void step(OfficePopupWindow *window, const char *slot = "expandingTimer")
{
    QMetaObject::invokeMethod(window, slot);
}

// The colour of a grab at the logical pixel (x, y): the grab holds device
// pixels, and a logical pixel's first device pixel lies inside whatever was
// drawn on that logical pixel.
QColor pixelAt(const QImage &image, int x, int y)
{
    // With a ratio of 1.5, logical x = 3 gives 4.5 and reads device pixel 4; with a ratio of 1 the
    // coordinates stay as they are.
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(qFloor(x * ratio), qFloor(y * ratio));
}

QColor pixelAt(const QImage &image, const QPoint &p)
{
    return pixelAt(image, p.x(), p.y());
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data is no test
// itself: it fills the table for the test of the same name, which then runs once for each row.
class tst_OfficePopupWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void slideSteps();
    void noAnimationClosesAfterDisplayTime();
    void displayTimeCountsFromExpanded();
    void negativeDisplayTimeKeepsOpen_data();
    void negativeDisplayTimeKeepsOpen();
    void stacking();
    void columnsWhenTheStackIsFull_data();
    void columnsWhenTheStackIsFull();
    void closeOnce();
    void centralWidget();
    void centralWidgetFromInsideTheOldOne();
    void deletedWhileHiding_data();
    void deletedWhileHiding();
    void closeButton_data();
    void closeButton();
    void mouseOverBringsBack();
    void themeOwned();
    void baseThemePixels();
    void office2003Gripper();
    void office2007Colors();
    void iconsAndTextKeepApart_data();
    void iconsAndTextKeepApart();
};

void tst_OfficePopupWindow::defaults()
{
    OfficePopupWindow window;
    QCOMPARE(window.animation(), OfficePopupWindow::PopupAnimationNone);
    QCOMPARE(window.displayTime(), 5000);
    QCOMPARE(window.animationSpeed(), 256);
    QCOMPARE(window.location(), OfficePopupWindow::PopupLocationNearTaskBar);
    QVERIFY(qobject_cast<QLabel *>(window.centralWidget()) != nullptr);
    QVERIFY(qobject_cast<PopupDrawHelper *>(window.style()) != nullptr);
    // Opacity is kept as an integer from 0 to 255: 0.5 * 255 = 127.5 is cut to 127. The getter
    // therefore returns 127 / 255, about 0.498, and a comparison with 0.5 would fail.
    window.setTransparency(0.5);
    QCOMPARE(d(&window)->m_alpha, 127);
    QCOMPARE(window.transparency(), 127 / 255.0);
    window.setBodyText(QStringLiteral("Body"));
    QCOMPARE(qobject_cast<QLabel *>(window.centralWidget())->text(), QStringLiteral("Body"));
}

// Steps a slide by hand. Nothing here returns to the event loop, so the popup's own timer cannot
// add ticks and the step count stays exact.
void tst_OfficePopupWindow::slideSteps()
{
    OfficePopupWindow window;
    window.setCentralWidget(new Body(QSize(292, 87)));
    // The base theme adds 8 pixels to the body's width and 33 to its height: 292 + 8 = 300 and 87
    // + 33 = 120.
    QCOMPARE(window.sizeHint(), QSize(300, 120));
    window.setAnimation(OfficePopupWindow::PopupAnimationSlide);
    const QPoint anchor(1000, 800);
    QVERIFY(window.showPopup(anchor));
    // A popup that is already on its way up refuses a second showPopup() and returns false,
    // without restarting the animation.
    QVERIFY(!window.showPopup(anchor));
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Expanding));
    QCOMPARE(d(&window)->m_steps, 16);
    // The slide starts with the top edge on the anchor's y and moves upwards from there.
    QCOMPARE(window.geometry().top(), 800);
    step(&window);
    // Integer division: 120 / 16 is 7, so the top is at 793 after the first of 16 steps.
    QCOMPARE(window.geometry().top(), 800 - 120 / 16);
    // One step is done, so the loop takes the other 15. The state is checked before each step,
    // which proves that Shown is reached by the sixteenth and no earlier.
    for (int i = 1; i < 16; ++i) {
        QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Expanding));
        step(&window);
    }
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Shown));
    // The anchor is the popup's lower right corner: 1000 - 300 = 700 and 800 - 120 = 680.
    QCOMPARE(window.geometry(), QRect(700, 680, 300, 120));
    window.closePopup();
}

// Uses the real display timer. The popup must end in Closed rather than merely invisible, because
// only then does showPopup() accept it again.
void tst_OfficePopupWindow::noAnimationClosesAfterDisplayTime()
{
    OfficePopupWindow window;
    window.setDisplayTime(30);
    QSignalSpy hidden(&window, &OfficePopupWindow::aboutToHide);
    QVERIFY(window.showPopup(QPoint(900, 700)));
    QVERIFY(window.isVisible());
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Shown));
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Closed));
    QCOMPARE(hidden.count(), 1);
    // Closed alerts show again.
    QVERIFY(window.showPopup(QPoint(900, 700)));
    window.closePopup();
}

void tst_OfficePopupWindow::displayTimeCountsFromExpanded()
{
    OfficePopupWindow window;
    window.setAnimation(OfficePopupWindow::PopupAnimationFade);
    window.setDisplayTime(1);
    QVERIFY(window.showPopup(QPoint(900, 700)));
    // The display timer must not run while the popup expands; it starts once the popup is fully
    // shown. With a display time of 1 ms, a timer started by showPopup() would expire in the
    // middle of the fade.
    QVERIFY(!d(&window)->m_displayTimer.isActive());
    // How far the fade gets in 40 ms depends on the machine, so the check that follows accepts
    // either state and rules out only a popup that is already collapsing or closed.
    QTest::qWait(40);
    // Still expanding: a display time shorter than the animation does not cut it.
    QVERIFY(d(&window)->m_state == OfficePopupWindowPrivate::Expanding
            || d(&window)->m_state == OfficePopupWindowPrivate::Shown);
    QTRY_VERIFY(!window.isVisible());
}

void tst_OfficePopupWindow::negativeDisplayTimeKeepsOpen_data()
{
    QTest::addColumn<int>("time");
    // Two values, because any negative time means "stay open", not just -1.
    QTest::newRow("-1") << -1;
    QTest::newRow("-5") << -5;
}

void tst_OfficePopupWindow::negativeDisplayTimeKeepsOpen()
{
    QFETCH(int, time);
    OfficePopupWindow window;
    window.setDisplayTime(time);
    QVERIFY(window.showPopup(QPoint(900, 700)));
    QVERIFY(!d(&window)->m_displayTimer.isActive());
    // Gives a wrongly started timer the chance to fire before the state is checked.
    QTest::qWait(50);
    QVERIFY(window.isVisible());
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Shown));
    window.closePopup();
    QVERIFY(!window.isVisible());
}

// Three popups share one anchor and stay open, so each has to make room for those already there.
void tst_OfficePopupWindow::stacking()
{
    OfficePopupWindow first;
    OfficePopupWindow second;
    OfficePopupWindow third;
    for (OfficePopupWindow *w : { &first, &second, &third }) {
        w->setDisplayTime(-1);
        w->setCentralWidget(new Body(QSize(200, 60)));
        w->setPosition(QPoint(900, 700));
    }
    QVERIFY(first.showPopup());
    QVERIFY(second.showPopup());
    QVERIFY(third.showPopup());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the + 1. The
    // popups touch: there is neither a gap nor an overlap between neighbours.
    QCOMPARE(first.geometry().bottom() + 1, 700);
    QCOMPARE(second.geometry().bottom() + 1, first.geometry().top());
    QCOMPARE(third.geometry().bottom() + 1, second.geometry().top());
    first.closePopup();
    second.closePopup();
    third.closePopup();
}

void tst_OfficePopupWindow::columnsWhenTheStackIsFull_data()
{
    QTest::addColumn<int>("count");
    // An invalid size, as in the first row, selects the static showPopup(); a valid one gives the
    // body of popups that the test creates itself.
    QTest::addColumn<QSize>("body");
    QTest::addColumn<bool>("fits");
    // A burst as a server monitor raises them, in the application's own form.
    QTest::newRow("25 alerts of the application") << 25 << QSize() << true;
    QTest::newRow("40 small alerts") << 40 << QSize(120, 30) << true;
    // Here overlap cannot be avoided, so fits = false drops the overlap check. The popups must
    // still lie wholly on the screen.
    QTest::newRow("more than the screen holds") << 60 << QSize(250, 200) << false;
}

void tst_OfficePopupWindow::columnsWhenTheStackIsFull()
{
    // Alerts that do not fit above the anchor go into a further column
    // beside it; none is placed off the screen.
    QFETCH(int, count);
    QFETCH(QSize, body);
    QFETCH(bool, fits);
    // Guarded pointers, because the popups made by the static showPopup() do not belong to the
    // test and may be gone by the time they are looked at. Those created here belong to the vector
    // below. Both lists are declared before the scope guard, so they still exist when it runs.
    QList<QPointer<OfficePopupWindow>> alerts;
    std::vector<std::unique_ptr<OfficePopupWindow>> owned;
    // Closed whatever the outcome, so that the next row starts afresh.
    const auto closeAll = qScopeGuard([&alerts] {
        for (const QPointer<OfficePopupWindow> &alert : std::as_const(alerts)) {
            if (alert != nullptr)
                alert->closePopup();
        }
    });
    for (int i = 0; i < count; ++i) {
        if (!body.isValid()) {
            // The static call is given no popup to fill in, so the new one is found by comparing
            // the top-level widgets before and after it.
            const QList<QWidget *> before = QApplication::topLevelWidgets();
            OfficePopupWindow::showPopup(nullptr, QIcon(), QStringLiteral("Host %1 down").arg(i),
                                         QStringLiteral("No answer for 30 seconds"), true);
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (!before.contains(widget) && qobject_cast<OfficePopupWindow *>(widget) != nullptr)
                    alerts.append(static_cast<OfficePopupWindow *>(widget));
            }
            // Exactly one popup must appear for each call; this also keeps the index in the list
            // equal to the order of showing.
            QCOMPARE(alerts.size(), i + 1);
        } else {
            owned.push_back(std::make_unique<OfficePopupWindow>());
            OfficePopupWindow *alert = owned.back().get();
            alert->setDisplayTime(-1);
            alert->setCentralWidget(new Body(body));
            QVERIFY(alert->showPopup());
            alerts.append(alert);
        }
    }
    const QRect screen = alerts.first()->screen()->availableGeometry();
    QList<QRect> rects;
    for (const QPointer<OfficePopupWindow> &alert : std::as_const(alerts)) {
        QVERIFY(alert != nullptr && alert->isVisible());
        // The target rectangle is read because geometry() changes while a popup is sliding.
        rects.append(d(alert)->m_targetRect);
        QVERIFY2(screen.contains(rects.last()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(rects.last().x()).arg(rects.last().y())
                                                               .arg(rects.last().width()).arg(rects.last().height())));
    }
    // The first stands at the anchor, the screen's corner, the next above it.
    QCOMPARE(rects.at(0).bottomRight(), alerts.first()->getPosition() - QPoint(1, 1));
    // With no position set, the anchor is the last pixel of the available area. For an area of 800
    // x 600 at the origin that is (799, 599), and the first popup's last pixel is (798, 598).
    QCOMPARE(alerts.first()->getPosition(), screen.bottomRight());
    QCOMPARE(rects.at(1).bottom() + 1, rects.at(0).top());
    QCOMPARE(rects.at(1).right(), rects.at(0).right());
    // A further column beside the first.
    QVERIFY(std::any_of(rects.cbegin(), rects.cend(), [&](const QRect &r) { return r.right() < rects.at(0).left(); }));
    if (fits) {
        // Compares each pair once, as j starts after i: 25 popups make 300 pairs.
        for (int i = 0; i < rects.size(); ++i) {
            for (int j = i + 1; j < rects.size(); ++j)
                QVERIFY2(!rects.at(i).intersects(rects.at(j)), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
        }
    }
    for (const QPointer<OfficePopupWindow> &alert : std::as_const(alerts)) {
        if (alert != nullptr)
            alert->closePopup();
    }
    // A popup may delete itself on closing or only hide, so either counts as closed. Waiting here
    // keeps leftovers from taking up places in the next row.
    QTRY_VERIFY(std::all_of(alerts.cbegin(), alerts.cend(), [](const QPointer<OfficePopupWindow> &alert) {
        return alert.isNull() || !alert->isVisible();
    }));
}

// A popup that deletes itself on close must still announce the closing exactly once. Qt defers
// that deletion to the event loop, so the count is read first and the pointer is then waited for.
void tst_OfficePopupWindow::closeOnce()
{
    QPointer<OfficePopupWindow> window = new OfficePopupWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setDisplayTime(-1);
    QSignalSpy hidden(window.data(), &OfficePopupWindow::aboutToHide);
    QVERIFY(window->showPopup(QPoint(900, 700)));
    window->closePopup();
    QCOMPARE(hidden.count(), 1);
    QTRY_VERIFY(window.isNull());
}

void tst_OfficePopupWindow::centralWidget()
{
    OfficePopupWindow window;
    QPointer<QWidget> label = window.centralWidget();
    // Null is ignored: the current body stays in place.
    window.setCentralWidget(nullptr);
    QCOMPARE(window.centralWidget(), label.data());
    // Setting the current body again must not delete it, as replacing a body otherwise does.
    window.setCentralWidget(label);
    QVERIFY(!label.isNull());
    QCOMPARE(window.centralWidget(), label.data());
    auto *body = new Body(QSize(50, 20));
    window.setCentralWidget(body);
    // The old body is deleted at once, not through the event loop, since nothing has processed
    // events in between.
    QVERIFY(label.isNull());
    QCOMPARE(body->parentWidget(), &window);
    // Without mouse tracking a widget gets move events only while a button is held, so hovering
    // over the body would go unnoticed.
    QVERIFY(body->hasMouseTracking());
}

void tst_OfficePopupWindow::centralWidgetFromInsideTheOldOne()
{
    // The new body is a child of the current one: it outlives its old parent.
    OfficePopupWindow window;
    auto *panel = new Body(QSize(80, 30));
    auto *inner = new Body(QSize(50, 20));
    inner->setParent(panel);
    window.setCentralWidget(panel);
    QPointer<QWidget> oldBody = panel;
    // This works only if the inner widget is moved to the window before the panel is deleted,
    // because a QWidget deletes its children along with itself.
    window.setCentralWidget(inner);
    QVERIFY(oldBody.isNull());
    QCOMPARE(window.centralWidget(), inner);
    QCOMPARE(inner->parentWidget(), &window);
    QVERIFY(inner->hasMouseTracking());
    QVERIFY(window.showPopup(QPoint(900, 700)));
    // QWidget::setParent() hides the widget it moves, so its visibility is checked apart from its
    // parent.
    QVERIFY(inner->isVisible());
    window.closePopup();
}

void tst_OfficePopupWindow::deletedWhileHiding_data()
{
    // Names the way the popup gets closed; the test branches on this string. The second column
    // adds Qt's own deletion on close to the one done by the signal handler, so both aim at the
    // same object.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("deleteOnClose");
    QTest::newRow("closePopup") << QStringLiteral("closePopup") << false;
    QTest::newRow("closePopup, deleting itself on close") << QStringLiteral("closePopup") << true;
    QTest::newRow("close button") << QStringLiteral("button") << false;
    QTest::newRow("closed by the application") << QStringLiteral("close") << false;
    QTest::newRow("display time") << QStringLiteral("time") << false;
    QTest::newRow("faded out") << QStringLiteral("fade") << true;
}

// The application deletes the alert from aboutToHide.
void tst_OfficePopupWindow::deletedWhileHiding()
{
    QFETCH(QString, how);
    QFETCH(bool, deleteOnClose);
    QPointer<OfficePopupWindow> window = new OfficePopupWindow;
    window->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    window->setTitleCloseButtonVisible(true);
    // Only the rows that wait for the timer get a display time. The others stay open until the
    // test closes them, so no second cause can interfere.
    window->setDisplayTime(how == QLatin1String("time") || how == QLatin1String("fade") ? 20 : -1);
    if (how == QLatin1String("fade")) {
        window->setAnimation(OfficePopupWindow::PopupAnimationFade);
        window->setAnimationSpeed(64);
    }
    // The counter lives outside the popup and can be read after the popup is gone.
    int hidden = 0;
    // The popup is destroyed while it is still emitting the signal. Whatever closed it returns
    // into code of a deleted object, which must not touch its members from then on.
    connect(window.data(), &OfficePopupWindow::aboutToHide, [&window, &hidden] {
        ++hidden;
        delete window.data();
    });
    QVERIFY(window->showPopup(QPoint(900, 700)));
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    if (how == QLatin1String("closePopup")) {
        window->closePopup();
    } else if (how == QLatin1String("close")) {
        window->close();
    } else if (how == QLatin1String("button")) {
        StyleOptionPopupTitleBar option;
        d(window)->initTitleBarOption(&option);
        const QRect close = window->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                            QStyle::SC_TitleBarCloseButton, window);
        QTest::mousePress(window.data(), Qt::LeftButton, Qt::NoModifier, close.center());
        QTest::mouseRelease(window.data(), Qt::LeftButton, Qt::NoModifier, close.center());
    }
    // Covers both kinds of row: the pointer is already null when the closing was synchronous, and
    // the event loop runs when a timer does it.
    QTRY_VERIFY(window.isNull());
    QCOMPARE(hidden, 1);
    // Delivers any deferred deletion still queued, so that a second delete would show up in this
    // row and not in a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_OfficePopupWindow::closeButton_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void tst_OfficePopupWindow::closeButton()
{
    QFETCH(bool, visible);
    OfficePopupWindow window;
    window.setDisplayTime(-1);
    window.setTitleCloseButtonVisible(visible);
    QVERIFY(window.showPopup(QPoint(900, 700)));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StyleOptionPopupTitleBar option;
    d(&window)->initTitleBarOption(&option);
    const QRect close = window.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton,
                                                       &window);
    // The style reports a rectangle for the close button even when it is switched off, so both
    // rows click the same spot.
    QVERIFY(close.isValid());
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, close.center());
    // The click closes the popup only if the button is shown; with the button hidden the popup
    // stays open.
    QCOMPARE(window.isVisible(), !visible);
    window.closePopup();
}

// Moving the mouse over a collapsing popup reverses it from where it stands instead of starting
// the animation again.
void tst_OfficePopupWindow::mouseOverBringsBack()
{
    OfficePopupWindow window;
    window.setAnimation(OfficePopupWindow::PopupAnimationSlide);
    window.setDisplayTime(-1);
    QVERIFY(window.showPopup(QPoint(900, 700)));
    for (int i = 0; i < 16; ++i)
        step(&window);
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Shown));
    const QRect shown = window.geometry();
    // The negative display time keeps the timer from starting, so its slot is called by hand to
    // begin the collapse.
    QMetaObject::invokeMethod(&window, "showDelayTimer");
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Collapsing));
    step(&window, "collapsingTimer");
    step(&window, "collapsingTimer");
    QVERIFY(window.geometry() != shown);
    // A synthetic move is sent straight to the window, which makes the result independent of the
    // real cursor.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Expanding));
    // Two collapsing steps were taken, so two expanding steps, not 16, lead back to the full
    // rectangle.
    QCOMPARE(d(&window)->m_steps, 2);
    step(&window);
    step(&window);
    QCOMPARE(d(&window)->m_state, int(OfficePopupWindowPrivate::Shown));
    QCOMPARE(window.geometry(), shown);
    window.closePopup();
}

// The theme a popup sets up for itself dies with the popup. A theme passed to setStyle() by the
// other tests stays with its creator.
void tst_OfficePopupWindow::themeOwned()
{
    QPointer<QStyle> theme;
    {
        OfficePopupWindow window;
        theme = window.style();
        QVERIFY(!theme.isNull());
        QVERIFY(window.showPopup(QPoint(900, 700)));
        window.closePopup();
    }
    QVERIFY(theme.isNull());
}

void tst_OfficePopupWindow::baseThemePixels()
{
    OfficePopupWindow window;
    window.setDisplayTime(-1);
    window.setCentralWidget(new Body(QSize(292, 87)));
    QVERIFY(window.showPopup(QPoint(900, 700)));
    // A fixed format without alpha, so that exact colour comparisons do not depend on the
    // platform's pixmap format.
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(300, 120) * image.devicePixelRatio());
    const QColor grey(116, 116, 116);
    // The grey line lies one pixel inside the edge on three sides of the 300 x 120 window: x = 1,
    // x = 298 and y = 118. The one at y = 24 is the line under the caption.
    QCOMPARE(pixelAt(image, 1, 60), grey);
    QCOMPARE(pixelAt(image, 298, 60), grey);
    QCOMPARE(pixelAt(image, 150, 118), grey);
    QCOMPARE(pixelAt(image, 150, 24), grey);
    QCOMPARE(pixelAt(image, 3, 60), QColor(Qt::white));
    QCOMPARE(pixelAt(image, 150, 110), QColor(Qt::white));
    // The band at the top of the body darkens towards its top.
    QVERIFY(pixelAt(image, 150, 30).lightness() < 255);
    QCOMPARE(pixelAt(image, 150, 27), QColor(Qt::white));
    window.closePopup();
}

void tst_OfficePopupWindow::office2003Gripper()
{
    // Declared before the window and therefore destroyed after it, so the window never outlives
    // the theme it uses.
    PopupOffice2003DrawHelper theme;
    OfficePopupWindow window;
    window.setStyle(&theme);
    QCOMPARE(window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 7);
    window.setDisplayTime(-1);
    window.setTitleCloseButtonVisible(true);
    window.setCentralWidget(new Body(QSize(294, 87)));
    QVERIFY(window.showPopup(QPoint(900, 700)));
    StyleOptionPopupTitleBar option;
    d(&window)->initTitleBarOption(&option);
    QCOMPARE(theme.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window).top(), 11);
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // This theme also adds 8 pixels to the body's width: 294 + 8 = 302.
    QCOMPARE(image.width(), qRound(302 * image.devicePixelRatio()));
    // The strip is 300 pixels wide: nine dots from x = 132, every 4 pixels.
    const QColor dot(40, 50, 71);
    // Nine dots at a spacing of 4 take 36 of the 300 pixels, and half of the remaining 264 is 132.
    // The last dot is at 132 + 4 * 8 = 164.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(pixelAt(image, 132 + 4 * i, 2), dot);
    QVERIFY(pixelAt(image, 131, 2) != dot);
    // One pixel to the right of and below each dot's dark corner a lighter colour follows; the
    // first dot stands for them all here.
    QCOMPARE(pixelAt(image, 133, 3), QColor(97, 116, 152));
    window.closePopup();
    window.setStyle(nullptr);
}

void tst_OfficePopupWindow::office2007Colors()
{
    PopupOffice2003DrawHelper theme2003;
    PopupOffice2007DrawHelper theme2007;
    PopupOffice2010DrawHelper theme2010;
    // Index 0 holds the 2003 theme's picture, the reference for the other two.
    QImage images[3];
    QStyle *themes[3] = { &theme2003, &theme2007, &theme2010 };
    for (int i = 0; i < 3; ++i) {
        OfficePopupWindow window;
        window.setStyle(themes[i]);
        window.setDisplayTime(-1);
        window.setCentralWidget(new Body(QSize(200, 60)));
        QVERIFY(window.showPopup(QPoint(900, 700)));
        images[i] = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        window.closePopup();
        window.setStyle(nullptr);
    }
    // The frame's gradient and outline in the 2003 colours.
    for (const QPoint &p : { QPoint(0, 40), QPoint(5, 5), QPoint(100, 3), QPoint(100, 70) }) {
        QCOMPARE(pixelAt(images[1], p), pixelAt(images[0], p));
        QCOMPARE(pixelAt(images[2], p), pixelAt(images[0], p));
    }
    // Comparing the themes only with one another would also pass if all of them were wrong in the
    // same way, so one point is tied to a fixed colour.
    QCOMPARE(pixelAt(images[1], 0, 40), QColor(0, 45, 250));
    QVERIFY(theme2007.m_hoverFill.isValid());
}

void tst_OfficePopupWindow::iconsAndTextKeepApart_data()
{
    // The number selects the theme in the test's switch. The stripe's width is in logical pixels,
    // and 0 stands for a theme without a stripe.
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("stripeWidth");
    QTest::newRow("base") << 0 << 0;
    QTest::newRow("2000") << 1 << 31;
    QTest::newRow("MSN") << 2 << 0;
    QTest::newRow("2003") << 3 << 0;
    QTest::newRow("2007") << 4 << 0;
    QTest::newRow("2010") << 5 << 0;
}

// The caption's icon, the caption's text and the body's text never paint
// over one another, nor does the body lie on the dark stripe that the 2000
// theme draws at the left of the body.
void tst_OfficePopupWindow::iconsAndTextKeepApart()
{
    QFETCH(int, theme);
    QFETCH(int, stripeWidth);
    // Stays null for row 0, which keeps the popup's built-in theme. Being declared before the
    // window, it is destroyed after it.
    std::unique_ptr<PopupDrawHelper> style;
    switch (theme) {
    case 1: style.reset(new PopupOffice2000DrawHelper); break;
    case 2: style.reset(new PopupMSNDrawHelper); break;
    case 3: style.reset(new PopupOffice2003DrawHelper); break;
    case 4: style.reset(new PopupOffice2007DrawHelper); break;
    case 5: style.reset(new PopupOffice2010DrawHelper); break;
    default: break;
    }
    OfficePopupWindow window;
    if (style)
        window.setStyle(style.get());
    window.setDisplayTime(-1);
    QPixmap square(16, 16);
    // Any colour but the stripe's navy will do, so that the icon cannot be taken for part of the
    // stripe.
    square.fill(QColor(15, 108, 189));
    window.setTitleIcon(QIcon(square));
    window.setTitleText(QStringLiteral("Backup"));
    window.setBodyText(QStringLiteral("The backup has finished:\n1,204 files copied."));
    window.setTitleCloseButtonVisible(true);
    QVERIFY(window.showPopup(QPoint(900, 700)));

    // The icon and the text sit inside the title bar, so their rectangles are mapped to the
    // window. The body is a direct child of the window, and its geometry() is in those coordinates
    // already.
    const auto inWindow = [&window](const QWidget *w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    const QRect iconRect = inWindow(d(&window)->m_titleBar->m_icon);
    const QRect titleRect = inWindow(d(&window)->m_titleBar->m_text);
    QWidget *body = window.centralWidget();
    const QRect bodyRect = body->geometry();
    QVERIFY(d(&window)->m_titleBar->m_icon->isVisible());
    // A null rectangle intersects nothing, so without this check the comparisons below could pass
    // without proving anything.
    QVERIFY(!iconRect.isEmpty() && !titleRect.isEmpty() && !bodyRect.isEmpty());
    QVERIFY(!iconRect.intersects(titleRect));
    QVERIFY(!iconRect.intersects(bodyRect));
    QVERIFY(!titleRect.intersects(bodyRect));
    StyleOptionPopupTitleBar option;
    d(&window)->initTitleBarOption(&option);
    // The place the style reserves for the icon is checked as well as the icon widget, since the
    // two are obtained in different ways.
    const QRect sysMenu =
        window.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarSysMenu, &window);
    QVERIFY(!sysMenu.intersects(titleRect));
    QVERIFY(!sysMenu.intersects(bodyRect));
    QVERIFY(QRect(QPoint(0, 0), window.size()).contains(bodyRect));

    // The stripe, from the frame's own pixels below the caption.
    body->hide();
    // Grabbed with the body hidden, so that it can neither cover the stripe nor add navy pixels of
    // its own.
    const QImage frame = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    body->show();
    // Scanned in the grab's device pixels, below the caption.
    const qreal ratio = frame.devicePixelRatio();
    const int captionBottom = window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
    const QColor navy(0, 0, 128);
    QRect stripe;
    // In the 2003 theme the title bar is 7 high, so captionBottom is 9; at a ratio of 1.5 the scan
    // starts at device row 10 * 1.5 = 15.
    for (int y = qCeil((captionBottom + 1) * ratio); y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // Uniting the single pixels gives the bounding rectangle of everything navy; it stays
            // null, with a width of 0, when there is none.
            if (frame.pixelColor(x, y) == navy)
                stripe |= QRect(x, y, 1, 1);
        }
    }
    // The width is scaled like the grab: 31 at a ratio of 1.5 is 46.5, rounded to 47.
    QCOMPARE(stripe.width(), qRound(stripeWidth * ratio));
    if (stripe.isEmpty())
        return;
    // Back to logical pixels, in floating point, because a stripe edge need not fall on a whole
    // logical pixel.
    const QRectF logicalStripe(stripe.left() / ratio, stripe.top() / ratio, stripe.width() / ratio,
                               stripe.height() / ratio);
    QVERIFY(!logicalStripe.intersects(QRectF(bodyRect)));
    // Nothing of the body's text lands on it.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With the body shown again, each pixel in the bounding rectangle must be navy, which also
    // proves that the stripe has no holes.
    for (int y = stripe.top(); y <= stripe.bottom(); ++y) {
        for (int x = stripe.left(); x <= stripe.right(); ++x)
            QCOMPARE(shown.pixelColor(x, y), navy);
    }
    window.closePopup();
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_OfficePopupWindow)
#include "tst_officepopupwindow.moc"
