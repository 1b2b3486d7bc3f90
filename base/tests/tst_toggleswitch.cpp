/*
 * Runs the switch widget and its action through state, input, measuring and drawing checks under
 * one application-wide style, whose engine notes the shape of the switches it draws. The style and
 * the recorder are installed once before the first test, and the application font is put back
 * after each test. Tests either render a switch into an image without showing it, or show it in a
 * window, menu or tool bar and wait for events. Slide tests create a clock before the switch and
 * step it by hand. The table-driven tests take their rows from the matching _data slot.
 */
#include "toggleswitch.h"

#include "animationclock.h"
#include "commonstyle.h"
#include "commonstyle_p.h"
#include "toggleswitchstyleoption.h"

#include <QtGui/QPainter>

#include <functional>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtGui/QActionGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

// The suite's style with an engine that notes every switch it draws.
class RecordingEngine : public CommonStylePrivate
{
public:
    // Records first, then lets the base engine draw, so rendered pictures stay real. The method is
    // const, which is why the list it appends to is mutable.
    bool drawToggleSwitch(const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        // A plain button option carries the type SO_Button too, so the version is checked as well.
        // Without it the cast could read a shape field that the option does not have.
        if (option != nullptr && option->type == QStyleOption::SO_Button
            && option->version >= ToggleSwitchStyleOption::Version)
            shapes.append(static_cast<const ToggleSwitchStyleOption *>(option)->shape);
        return CommonStylePrivate::drawToggleSwitch(option, painter, widget);
    }

    // Shapes in drawing order, one entry per recorded draw. It grows across tests, so a test that
    // compares it must clear it first.
    mutable QList<int> shapes;
};

class RecordingStyle : public CommonStyle
{
public:
    // Hands the engine to CommonStyle by reference. The test keeps its own pointer to the same
    // object and reads the recorded shapes through that.
    explicit RecordingStyle(RecordingEngine *engine)
        : CommonStyle(*engine)
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
};

// Null until initTestCase() sets it, then shared by the whole suite.
RecordingEngine *engine = nullptr;

// Counts the events of one type a widget receives.
class EventCounter : public QObject
{
public:
    // Installs itself as a filter on the watched widget, so counting starts here: events delivered
    // earlier are not in the count. Tests may set the count back to 0 to start a new period.
    EventCounter(QWidget *watched, QEvent::Type type) : m_type(type) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Counts on the way in, before the widget handles the event. Returning false afterwards
        // lets the event go on, so that counting does not suppress the paint or layout it
        // observes.
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

using SwitchSetter = std::function<void(ToggleSwitch *)>;

// Gives the widget its hinted size and paints it into an image, without showing a window. Tests
// also call it just for the resize, so that a click at the centre of the switch has a real area to
// hit.
QImage render(QWidget &widget)
{
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Without the fill, two pictures could differ, or agree,
    // because of leftover memory in places the widget does not paint.
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

} // namespace

class tst_ToggleSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function, for a
    // table-driven test around each row.
    void initTestCase();
    void init();
    void cleanup();
    void defaults();
    void setOnTwiceAnimatesOnce();
    void notAnimated();
    void changeDuringSlideRestarts();
    void clickToggles();
    void defaultActionBothWays();
    void disabledIgnoresInput();
    void sizeHintFollowsLabelsAndShape();
    void settersShowAndMeasure_data();
    void settersShowAndMeasure();
    void everyShapeDrawsThroughTheStyle_data();
    void everyShapeDrawsThroughTheStyle();
    void actionCreatesSwitch();
    void actionFollowsTheSwitch_data();
    void actionFollowsTheSwitch();
    void receiverDeletesTheMenu_data();
    void receiverDeletesTheMenu();
    void fontAndStyleResizeTheSwitch_data();
    void fontAndStyleResizeTheSwitch();

private:
    // The application font from before any test ran, which cleanup() puts back after a test has
    // changed it.
    QFont m_systemFont;
};

void tst_ToggleSwitch::initTestCase()
{
    // Saved before the style is installed, so that nothing the suite does can have altered it.
    m_systemFont = QApplication::font();
    engine = new RecordingEngine;
    QApplication::setStyle(new RecordingStyle(engine));
    // CommonStyle must accept the installed style as its own. If it made another, switches could
    // draw past the recorder and the shape checks would see nothing.
    QCOMPARE(CommonStyle::ensureStyle(), QApplication::style());
}

void tst_ToggleSwitch::cleanup()
{
    // The application's font set again drops every class's font too.
    QApplication::setFont(m_systemFont);
}

// Makes an unexpected warning fail the test. Qt Test forgets these patterns when a test function
// ends, so they are set here again for each one rather than once in initTestCase().
void tst_ToggleSwitch::init()
{
    // Menus and windows shown on the offscreen platform note what it cannot do.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (raise\\(\\)|grabbing the keyboard|propagateSizeHints\\(\\))$).*")));
}

void tst_ToggleSwitch::defaults()
{
    ToggleSwitch sw;
    QVERIFY(!sw.isOn());
    QVERIFY(sw.isCheckable());
    QVERIFY(sw.isAnimated());
    QVERIFY(sw.isVisibleLabels());
    QCOMPARE(sw.labelOn(), QStringLiteral("On"));
    QCOMPARE(sw.labelOff(), QStringLiteral("Off"));
    QCOMPARE(sw.shape(), ToggleSwitch::CircleShape);
    QCOMPARE(sw.textAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(sw.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(sw.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The switch must not offer a smaller minimum than its hint, so a layout that respects minimum
    // sizes cannot squeeze it below that.
    QCOMPARE(sw.minimumSizeHint(), sw.sizeHint());
    QVERIFY(sw.property("on").isValid());
}

// The animation value jumps to 1.0 when the state changes and runs down to 0.0 at rest. After 100
// it must lie strictly between the two; with a further 200, 300 in all, the slide must be over.
void tst_ToggleSwitch::setOnTwiceAnimatesOnce()
{
    AnimationClock clock;
    ToggleSwitch sw;
    QSignalSpy toggled(&sw, &QAbstractButton::toggled);
    sw.setOn(true);
    QVERIFY(sw.isOn());
    QCOMPARE(sw.animationValue(), 1.0);
    clock.advance(100);
    const double midway = sw.animationValue();
    QVERIFY(midway > 0.0 && midway < 1.0);
    sw.setOn(true); // no change, no new slide
    // Had the second call restarted the slide, the value would be back at 1.0 instead of where the
    // clock left it. The signal count shows that it was not announced again either.
    QCOMPARE(sw.animationValue(), midway);
    QCOMPARE(toggled.count(), 1);
    clock.runFor(200);
    QCOMPARE(sw.animationValue(), 0.0);
}

void tst_ToggleSwitch::notAnimated()
{
    AnimationClock clock;
    ToggleSwitch sw;
    sw.setAnimated(false);
    sw.setOn(true);
    // Without animation the value is at rest at once, and moving the clock on must not start a
    // late slide.
    QCOMPARE(sw.animationValue(), 0.0);
    clock.advance(50);
    QCOMPARE(sw.animationValue(), 0.0);
}

void tst_ToggleSwitch::changeDuringSlideRestarts()
{
    AnimationClock clock;
    ToggleSwitch sw;
    sw.setOn(true);
    clock.advance(120);
    // Makes the later check meaningful: the value has clearly left 1.0, so finding 1.0 after the
    // reversal proves a restart rather than a slide that never moved.
    QVERIFY(sw.animationValue() < 0.9);
    sw.setOn(false);
    QVERIFY(!sw.isOn());
    QCOMPARE(sw.animationValue(), 1.0);
    // A full period is run from the reversal. The 120 already spent on the first slide must not
    // count toward the second.
    clock.runFor(250);
    QCOMPARE(sw.animationValue(), 0.0);
}

void tst_ToggleSwitch::clickToggles()
{
    ToggleSwitch sw;
    sw.setAnimated(false);
    // Sizes the switch before its centre is used as the click position.
    render(sw);
    QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, sw.rect().center());
    QVERIFY(sw.isOn());
    QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, sw.rect().center());
    QVERIFY(!sw.isOn());
}

// Follows the binding in both directions: the switch checks the action, then the action unchecks
// and disables the switch. The action is declared first and so outlives the switch bound to it.
void tst_ToggleSwitch::defaultActionBothWays()
{
    QAction action(QStringLiteral("&Wi-Fi"));
    action.setCheckable(true);
    action.setToolTip(QStringLiteral("radio"));
    ToggleSwitch sw(&action, nullptr);
    sw.setAnimated(false);
    QCOMPARE(sw.defaultAction(), &action);
    QVERIFY(sw.actions().contains(&action));
    // With no icon text set, QAction derives it from the text without the mnemonic mark, so
    // "&Wi-Fi" must appear on the switch as "Wi-Fi".
    QCOMPARE(sw.text(), action.iconText());
    QCOMPARE(sw.toolTip(), QStringLiteral("radio"));
    QSignalSpy actionToggled(&action, &QAction::toggled);
    sw.setOn(true);
    QVERIFY(action.isChecked());
    // One change of the switch gives one toggle of the action. An echo between the two that
    // flipped it again would raise this count.
    QCOMPARE(actionToggled.count(), 1);
    action.setChecked(false);
    QVERIFY(!sw.isOn());
    action.setEnabled(false);
    QVERIFY(!sw.isEnabled());
    // Removing the action unbinds it.
    sw.removeAction(&action);
    QVERIFY(sw.defaultAction() == nullptr);
    action.setEnabled(true);
    // The switch keeps the disabled state it had when it was unbound, because enabling the action
    // no longer reaches it.
    QVERIFY(!sw.isEnabled());
}

void tst_ToggleSwitch::disabledIgnoresInput()
{
    ToggleSwitch sw;
    sw.setAnimated(false);
    render(sw);
    sw.setEnabled(false);
    QTest::mouseClick(&sw, Qt::LeftButton, Qt::NoModifier, sw.rect().center());
    QVERIFY(!sw.isOn());
    QWheelEvent wheel(QPointF(2, 2), QPointF(2, 2), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Starts the event as ignored. The switch must still report it as handled, which is what the
    // result of sendEvent() says, and yet keep its state.
    wheel.ignore();
    QVERIFY(QApplication::sendEvent(&sw, &wheel));
    QVERIFY(!sw.isOn());
}

void tst_ToggleSwitch::sizeHintFollowsLabelsAndShape()
{
    ToggleSwitch sw;
    sw.setText(QStringLiteral("Airplane mode"));
    const QSize base = sw.sizeHint();
    sw.setLabelOn(QStringLiteral("Switched on for good"));
    const QSize longer = sw.sizeHint();
    QVERIFY(longer.width() > base.width());
    sw.setVisibleLabels(false);
    // Hiding the labels must not change the size, so toggling their visibility does not make the
    // surrounding layout jump.
    QCOMPARE(sw.sizeHint(), longer); // the track still holds the longer label
    sw.setShape(ToggleSwitch::RectShape);
    QVERIFY(sw.sizeHint() != longer);
}

// Crosses three setters with two placements, six rows in all. The state is chosen so that the
// changed label is the one on show: on for the "on" label, off for the "off" label. Otherwise the
// picture could stay the same.
void tst_ToggleSwitch::settersShowAndMeasure_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<SwitchSetter>("setter");
    QTest::addColumn<bool>("grows");
    QTest::addColumn<bool>("fixedSize");
    // The setters are typed as SwitchSetter and not auto. A lambda has a type of its own, which
    // would not match the type of the column when it is streamed into a row.
    const SwitchSetter labelOn = [](ToggleSwitch *sw) { sw->setLabelOn(QStringLiteral("Switched on for good")); };
    const SwitchSetter labelOff = [](ToggleSwitch *sw) { sw->setLabelOff(QStringLiteral("Switched off for good")); };
    const SwitchSetter alignment = [](ToggleSwitch *sw) { sw->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter); };
    for (bool fixedSize : { false, true }) {
        const char *size = fixedSize ? "fixed size" : "laid out";
        QTest::addRow("label on, %s", size) << true << labelOn << true << fixedSize;
        QTest::addRow("label off, %s", size) << false << labelOff << true << fixedSize;
        QTest::addRow("text alignment, %s", size) << false << alignment << false << fixedSize;
    }
}

// A switch in a window's layout, changed as an application changes it: the
// user sees the change (a switch of fixed size too, which no new size
// repaints), and the layout is asked for the new size.
void tst_ToggleSwitch::settersShowAndMeasure()
{
    QFETCH(bool, on);
    QFETCH(SwitchSetter, setter);
    QFETCH(bool, grows);
    QFETCH(bool, fixedSize);
    QWidget window;
    auto *sw = new ToggleSwitch(&window);
    sw->setAnimated(false);
    sw->setText(QStringLiteral("Wi-Fi"));
    sw->setOn(on);
    if (fixedSize) {
        // Placed by the application, outside any layout.
        sw->setGeometry(QRect(QPoint(10, 10), sw->sizeHint() + QSize(160, 0)));
        // QRect::right() is x + width - 1, so adding 11 leaves a margin of 10. With x at 10 and a
        // width of 200, right() is 209 and the window becomes 220 wide.
        window.resize(sw->geometry().right() + 11, sw->geometry().bottom() + 11);
    } else {
        // The stretch takes the spare width, so the switch gets exactly its hinted width. The size
        // comparison at the end of the test depends on that.
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(sw);
        layout->addStretch();
    }
    // Installed before the window is shown, so that the first paint is counted and can be waited
    // for.
    EventCounter paints(sw, QEvent::Paint);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's first paint is over before the change.
    QTRY_VERIFY(paints.count > 0);
    QCoreApplication::processEvents();
    // Created after the showing has settled, so that layout requests caused by the first display
    // are not taken for ones caused by the setter.
    EventCounter layoutRequests(&window, QEvent::LayoutRequest);
    const QImage before = sw->grab().toImage();
    const QSize sizeBefore = sw->size();
    const QSize hintBefore = sw->sizeHint();
    // A picture taken paints too.
    paints.count = 0;

    setter(sw);
    // Must come before the next grab(). Taking a picture sends a paint event to the switch, which
    // would satisfy this check even if the setter had asked for no repaint.
    QTRY_VERIFY2(paints.count > 0, "the switch was not repainted");
    QVERIFY(sw->grab().toImage() != before);
    if (grows)
        QVERIFY(sw->sizeHint().width() > hintBefore.width());
    else
        QCOMPARE(sw->sizeHint(), hintBefore);
    if (fixedSize) {
        QCOMPARE(sw->size(), sizeBefore);
    } else {
        // Layout requests are posted and not handled at once, so both checks wait for the event
        // loop to deliver the request and then resize the switch.
        QTRY_VERIFY2(layoutRequests.count > 0, "the layout was not asked for the switch's size");
        QTRY_COMPARE(sw->size(), sw->sizeHint());
    }
}

void tst_ToggleSwitch::everyShapeDrawsThroughTheStyle_data()
{
    QTest::addColumn<int>("shape");
    // Walks the enum by number, which relies on consecutive values with these two as the ends. A
    // shape added outside that range would not be tested.
    for (int shape = ToggleSwitch::RectShape; shape <= ToggleSwitch::ThinCircleShape; ++shape)
        QTest::addRow("shape %d", shape) << shape;
}

void tst_ToggleSwitch::everyShapeDrawsThroughTheStyle()
{
    QFETCH(int, shape);
    ToggleSwitch sw;
    sw.setAnimated(false);
    sw.setShape(ToggleSwitch::Shape(shape));
    // Drops what earlier tests drew. Two renders then have to leave exactly two entries: for shape
    // 2 the list must be {2, 2}, so an extra draw or a wrong shape fails.
    engine->shapes.clear();
    const QImage off = render(sw);
    sw.setOn(true);
    const QImage on = render(sw);
    QCOMPARE(engine->shapes, QList<int>({ shape, shape }));
    // The thumb moved.
    QVERIFY(off != on);
}

// A plain QWidget makes no widget for an action added to it, so the test asks for one itself and
// gives it back with releaseWidget(), the part a menu or tool bar otherwise plays.
void tst_ToggleSwitch::actionCreatesSwitch()
{
    ToggleSwitchAction action(QStringLiteral("Dark mode"), nullptr);
    QWidget host;
    host.addAction(&action);
    QWidget *widget = action.requestWidget(&host);
    auto *sw = qobject_cast<ToggleSwitch *>(widget);
    QVERIFY(sw != nullptr);
    QCOMPARE(sw->text(), QStringLiteral("Dark mode"));
    QCOMPARE(sw->defaultAction(), static_cast<QAction *>(&action));
    action.releaseWidget(widget);
}

// How the user operates the switch. The two Menu values first move to the entry with the Down key,
// so the table pairs them with the menu alone.
enum class Way { Click, Space, MenuReturn, MenuSpace };
Q_DECLARE_METATYPE(Way)

void tst_ToggleSwitch::actionFollowsTheSwitch_data()
{
    QTest::addColumn<bool>("inMenu");
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("exclusive");
    const struct
    {
        const char *name;
        bool inMenu;
        Way way;
    } rows[] = {
        { "menu, click", true, Way::Click },
        { "menu, Space on the switch", true, Way::Space },
        { "menu, Down and Return", true, Way::MenuReturn },
        { "menu, Down and Space", true, Way::MenuSpace },
        { "tool bar, click", false, Way::Click },
        { "tool bar, Space on the switch", false, Way::Space },
    };
    // Each way runs twice, standalone and in an exclusive group, so the six ways make twelve rows.
    for (const auto &row : rows) {
        QTest::addRow("%s, standalone", row.name) << row.inMenu << row.way << false;
        QTest::addRow("%s, exclusive group", row.name) << row.inMenu << row.way << true;
    }
}

// A switch action in a menu or a tool bar holds the switch's state: a user's
// click or key that shows "On" checks the action and triggers it once, as a
// menu entry does; in an exclusive group the checked switch stays on. The
// application setting the state triggers nothing.
void tst_ToggleSwitch::actionFollowsTheSwitch()
{
    QFETCH(bool, inMenu);
    QFETCH(Way, way);
    QFETCH(bool, exclusive);
    ToggleSwitchAction action(QStringLiteral("Dark mode"), nullptr);
    QVERIFY(action.isCheckable());
    QAction other(QStringLiteral("Light mode"));
    other.setCheckable(true);
    QActionGroup group(nullptr);
    // The other action starts checked, so that turning the switch on has to take the check away
    // from it. This happens before the spies exist and is not counted by them.
    if (exclusive) {
        group.setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        group.addAction(&action);
        group.addAction(&other);
        other.setChecked(true);
    }
    QMenu menu;
    QToolBar bar;
    QWidget *host = inMenu ? static_cast<QWidget *>(&menu) : static_cast<QWidget *>(&bar);
    host->addAction(&action);
    // The menu or tool bar creates the switch as soon as the action is added, so it can be found
    // and set up before its host is shown.
    auto *sw = host->findChild<ToggleSwitch *>();
    QVERIFY(sw);
    sw->setAnimated(false);
    render(*sw);
    QSignalSpy toggled(&action, &QAction::toggled);
    QSignalSpy triggered(&action, &QAction::triggered);

    // Performs one user activation. A menu is popped up and hidden again each time, while the tool
    // bar stays open after the first call. A failing QVERIFY in here returns from the lambda
    // alone, so the caller checks currentTestFailed() after each call and stops the test itself.
    const auto activate = [&] {
        if (inMenu) {
            menu.popup(QPoint(10, 10));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
        } else if (!bar.isVisible()) {
            bar.show();
            QVERIFY(QTest::qWaitForWindowExposed(&bar));
        }
        switch (way) {
        case Way::Click:
            QTest::mouseClick(sw, Qt::LeftButton, Qt::NoModifier, sw->rect().center());
            break;
        case Way::Space:
            sw->setFocus();
            QTest::keyClick(sw, Qt::Key_Space);
            break;
        case Way::MenuReturn:
        case Way::MenuSpace: {
            QTest::keyClick(&menu, Qt::Key_Down);
            QTRY_COMPARE(menu.activeAction(), static_cast<QAction *>(&action));
            // Sends the key to the widget that has the focus, as a real key press would go, and to
            // the menu when no widget has it.
            QWidget *focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                     : static_cast<QWidget *>(&menu);
            QTest::keyClick(focus, way == Way::MenuReturn ? Qt::Key_Return : Qt::Key_Space);
            break;
        }
        }
        if (inMenu)
            menu.hide();
    };

    activate();
    if (QTest::currentTestFailed())
        return;
    // The first activation turns the switch on. The action must agree, with one toggled() and one
    // triggered(), both carrying true.
    QVERIFY(sw->isOn());
    QVERIFY(action.isChecked());
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).toBool(), true);
    if (exclusive)
        QVERIFY(!other.isChecked());

    activate();
    if (QTest::currentTestFailed())
        return;
    // The second activation triggers in either case, but what it changes depends on the group.
    // Standalone, the state goes off and both signals carry false. In the group nothing toggles,
    // and triggered() reports true again.
    QCOMPARE(triggered.count(), 2);
    if (exclusive) {
        // Switching off the checked one would leave the group with none.
        QVERIFY(sw->isOn());
        QVERIFY(action.isChecked());
        QCOMPARE(group.checkedAction(), static_cast<QAction *>(&action));
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(triggered.at(1).at(0).toBool(), true);
    } else {
        QVERIFY(!sw->isOn());
        QVERIFY(!action.isChecked());
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(triggered.at(1).at(0).toBool(), false);
    }

    // And the other way: the application sets the state, nothing triggers.
    if (exclusive)
        other.setChecked(true);
    else
        action.setChecked(true);
    // Standalone, the action was just checked, so the switch is on; setOn(false) then unchecks the
    // action. In the group, checking the other action has turned the switch off, and setOn(true)
    // checks the action again. Both paths leave the trigger count at 2.
    QCOMPARE(sw->isOn(), !exclusive);
    sw->setOn(exclusive);
    QCOMPARE(action.isChecked(), exclusive);
    QCOMPARE(triggered.count(), 2);
}

void tst_ToggleSwitch::receiverDeletesTheMenu_data()
{
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("fromAction");
    QTest::newRow("click, the action's toggled()") << true << true;
    QTest::newRow("setOn, the action's toggled()") << false << true;
}

// A switch action in a menu whose toggled() receiver deletes the menu, and
// with it the switch, while the switch is still changing state.
void tst_ToggleSwitch::receiverDeletesTheMenu()
{
    QFETCH(bool, click);
    QFETCH(bool, fromAction);
    ToggleSwitchAction action(QStringLiteral("Dark mode"), nullptr);
    action.setCheckable(true);
    // On the heap because the receiver deletes it in the middle of the test. The action is a local
    // of the test and must survive that.
    auto *menu = new QMenu;
    menu->addAction(&action);
    // A QPointer turns null when its object is destroyed, which lets the test ask afterwards
    // whether the switch went with the menu.
    QPointer<ToggleSwitch> sw = menu->findChild<ToggleSwitch *>();
    QVERIFY(sw);
    QCOMPARE(sw->defaultAction(), static_cast<QAction *>(&action));
    render(*sw);
    QPointer<QMenu> guard(menu);
    int toggles = 0;
    // Deletes through the guard, so a second call would delete null, which does nothing. The
    // counter would still show 2 and fail the test without a double deletion.
    const auto die = [&] {
        ++toggles;
        delete guard.data();
    };
    if (fromAction)
        connect(&action, &QAction::toggled, this, die);
    else
        connect(sw.data(), &QAbstractButton::toggled, this, die);
    if (click)
        QTest::mouseClick(sw.data(), Qt::LeftButton, Qt::NoModifier, sw->rect().center());
    else
        sw->setOn(true);
    // The slot ran once, and the menu and switch are gone. The action still holds the state that
    // was being set when they were destroyed.
    QCOMPARE(toggles, 1);
    QVERIFY(guard.isNull());
    QVERIFY(sw.isNull());
    QVERIFY(action.isChecked());
}

namespace {

// What changes, and whether it does so before or after the switch has been shown and measured
// once.
enum class Change { ApplicationFontBeforeShown, ApplicationFontWhileShown, WindowFontWhileShown, StyleWhileShown };

// The suite's style with a taller indicator, which the track's height follows.
class TallIndicatorStyle : public CommonStyle
{
public:
    TallIndicatorStyle()
        : CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Replaces a single metric and leaves the others to CommonStyle, so a new height can be
        // traced to the indicator. The test later expects a hint of at least 48.
        if (metric == PM_IndicatorHeight)
            return 48;
        return CommonStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

Q_DECLARE_METATYPE(Change)

void tst_ToggleSwitch::fontAndStyleResizeTheSwitch_data()
{
    // Gives 20 rows: three font sizes times three kinds of font change plus one style change, each
    // with and without a default action. The style rows pass 0 points, which means the font is
    // left alone.
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("withAction");
    for (bool withAction : { false, true }) {
        const char *action = withAction ? ", with a default action" : "";
        for (int points : { 8, 14, 20 }) {
            QTest::addRow("application font before the window shows, %d pt%s", points, action)
                << Change::ApplicationFontBeforeShown << points << withAction;
            QTest::addRow("application font while the window shows, %d pt%s", points, action)
                << Change::ApplicationFontWhileShown << points << withAction;
            QTest::addRow("window font while the window shows, %d pt%s", points, action)
                << Change::WindowFontWhileShown << points << withAction;
        }
        QTest::addRow("style while the window shows%s", action) << Change::StyleWhileShown << 0 << withAction;
    }
}

// A switch laid out in a window whose font or style changes, before it
// shows or while it does: its size hint is the one a switch made afresh
// under that font and style has, its track holds a line of the font, and
// the layout gives it that size.
void tst_ToggleSwitch::fontAndStyleResizeTheSwitch()
{
    QFETCH(Change, change);
    QFETCH(int, points);
    QFETCH(bool, withAction);
    QFont font = QApplication::font();
    if (points > 0)
        font.setPointSize(points);
    // Outlives the windows that use it.
    TallIndicatorStyle tall;
    // Set before the window and switch are created, so in this case the switch starts with the new
    // font and has nothing to update.
    if (change == Change::ApplicationFontBeforeShown)
        QApplication::setFont(font);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // As a window's switch for a command is made: its action first.
    QAction action(QStringLiteral("Simplified Ribbon"));
    action.setCheckable(true);
    auto *sw = new ToggleSwitch(&window);
    sw->setAnimated(false);
    if (withAction)
        sw->setDefaultAction(&action);
    else
        sw->setText(action.text());
    layout->addWidget(sw);
    layout->addStretch();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Measured and laid out at the font it first had.
    QTRY_COMPARE(sw->height(), sw->sizeHint().height());

    switch (change) {
    case Change::ApplicationFontBeforeShown:
        break;
    case Change::ApplicationFontWhileShown:
        QApplication::setFont(font);
        break;
    case Change::WindowFontWhileShown:
        window.setFont(font);
        break;
    case Change::StyleWhileShown:
        sw->setStyle(&tall);
        break;
    }
    // The expected font is built for the switch as its paint device, so that it is compared at the
    // resolution the widget uses. In the style case it is still the application's font.
    QTRY_COMPARE(sw->font(), QFont(font, sw));

    // Builds the reference switch under the same conditions. An application font already applies
    // to it, but a window font has to be set on its own window and the style on the switch itself,
    // since neither reaches a second window.
    QWidget other;
    if (change == Change::WindowFontWhileShown)
        other.setFont(font);
    auto *fresh = new ToggleSwitch(&other);
    if (change == Change::StyleWhileShown)
        fresh->setStyle(&tall);
    // Takes the text from the tested switch, because with a default action that text came from the
    // action. Different texts would give different hints.
    fresh->setText(sw->text());
    QCOMPARE(fresh->style(), sw->style());
    // Measured again before anything else touches the switch.
    QCOMPARE(sw->sizeHint(), fresh->sizeHint());
    QTRY_COMPARE(sw->height(), sw->sizeHint().height());

    // A change of the action leaves the switch at the window's font.
    if (withAction)
        action.setChecked(true);
    else
        sw->setOn(true);
    QVERIFY(sw->isOn());
    QCOMPARE(sw->font(), QFont(font, sw));
    // Turned on as well, so that both hints are measured in the same state.
    fresh->setOn(true);
    QCOMPARE(sw->sizeHint(), fresh->sizeHint());
    QVERIFY(sw->sizeHint().height() >= QFontMetrics(sw->font()).height());
    if (change == Change::StyleWhileShown)
        QVERIFY(sw->sizeHint().height() >= 48);
    // Laid out again: as high as it asks, and at least as wide.
    QTRY_COMPARE(sw->height(), sw->sizeHint().height());
    // A vertical layout may stretch the switch across the window, since its horizontal policy sets
    // a minimum only. Its vertical policy is fixed, so the height can be compared exactly but the
    // width cannot.
    QVERIFY(sw->width() >= sw->sizeHint().width());
}

// Creates the application object and runs the slots. The test class is declared in a source file
// and uses Q_OBJECT, so its generated meta-object code has to be included below.
QTEST_MAIN(tst_ToggleSwitch)
#include "tst_toggleswitch.moc"
