// The navigation bar: actions and buttons, menus, fitting and overflow.
#include "navigationtesthelpers.h"

#include "customlayout.h"
#include "navigationbar_p.h"
#include "navigationbackstagemenu.h"
#include "navigationmainwindow.h"
#include "navigationsidepane.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidgetAction>

using namespace NavigationTest;

namespace {

// Builds a bar placed in the given area by a real CustomLayout, so its geometry follows the
// window. Both raw pointers are owned by the window through Qt parenting and go when it goes.
struct BarWindow
{
    explicit BarWindow(Orvane::LayoutArea area = Orvane::TopArea)
    {
        // The layout has to be in place before setCustomBar, and the bar is made as a child of the
        // same window that the layout manages.
        window.setLayout(layout = new CustomLayout);
        bar = new NavigationBar(&window);
        layout->setCustomBar(bar, area);
    }
    QWidget window;
    CustomLayout *layout = nullptr;
    NavigationBar *bar = nullptr;
};

// A shown top bar whose length the test sets directly: its parent has no
// layout that would size it. Layout passes run on resizes of a shown bar.
struct FreeBar
{
    FreeBar()
    {
        // The window is wider than the longest bar the tests ask for, which is 2000 pixels, so a
        // bar grown to full length still lies inside it.
        window.resize(2400, 300);
        bar = new NavigationBar(&window);
        bar->setGeometry(0, 0, 100, 50);
        // Showing does not wait for exposure. Tests that open the overflow menu call
        // qWaitForWindowExposed themselves first.
        window.show();
    }
    QWidget window;
    NavigationBar *bar = nullptr;
};

// The offsets along the bar and the modes of its buttons.
QList<int> modes(const NavigationBar *bar)
{
    // Holds one mode number per button in bar order: 0 is the full form, 1 the compact one and 3
    // the collapsed square, so a larger number means a narrower form. Positions are not part of
    // the result.
    QList<int> result;
    for (int i = 0; i < bar->buttonCount(); ++i)
        result.append(modeOf(bar->buttonByIndex(i)));
    return result;
}

// Sums the size hints in whatever modes the buttons have at the moment of the call. It is the
// unshortened length just while every mode is 0, so tests take it before the first shrink, or on
// purpose after setting other modes. The sum is of widths and suits horizontal bars.
int fullLength(const NavigationBar *bar)
{
    int total = 0;
    for (int i = 0; i < bar->buttonCount(); ++i)
        total += bar->buttonByIndex(i)->sizeHint().width();
    return total;
}

// The search stops at direct children of the bar and returns null when the bar has no such button.
// Menu mode creates it at once; in popup mode it may be missing, so callers there test the pointer
// first.
NavigationBarOverflowMenuButton *overflowButton(const NavigationBar *bar)
{
    return bar->findChild<NavigationBarOverflowMenuButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Labelled buttons with icons, each of its own text width.
void addLabelledButtons(NavigationBar *bar, int count)
{
    // The texts run from "Command 0" upwards, and the buttons are numbered the same way by
    // buttonByIndex as long as nothing was added before them.
    for (int i = 0; i < count; ++i)
        bar->addAction(squareIcon(32), QStringLiteral("Command %1").arg(i));
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot ending in _data supplies the
// rows for the slot of the same name. The first group covers actions, hosted widgets and menus;
// the second sets bar lengths and checks which buttons shorten, collapse or move to the overflow
// menu. Fixtures are local to each test, so no bar state passes from one to the next.
class tst_NavigationBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests; a failure here makes Qt Test skip all of them.
    void initTestCase();
    // Runs before every test function, and again for each data row.
    void init();

    void sizeHintFollowsArea_data();
    void sizeHintFollowsArea();
    void specialButtonsAreCreatedOnce();
    void widgetActionWrapsPlainWidget();
    void widgetActionWithoutWidget();
    void hostedWidgetDeletedByItsOwner();
    void ownButtonOutlivesItsAction();
    void clearKeepsForeignButtons();
    void createIcon();
    void secondMenuReplacesFirst();
    void sidePaneTakesClientArea();
    void helperGeometry_data();
    void helperGeometry();

    void emptyBarFitsNothing();
    void exactFitKeepsModes();
    void shrinkingCollapsesFromTheLast();
    void growingExpandsFromTheFirst();
    void iconOnlyButtonDoesNotStopTheCollapse();
    void popupModeCollapsesToSquares();
    void menuModeMovesButtonsToOverflow();
    void systemAndHelpButtonsFrameTheBar();
    void trailingGroupSitsAtTheEnd();
    void switchingBackToPopupMode();
    void overflowMenuListsButtons();
    void overflowListForgetsDeletedButtons();
    void barWidenedWhileOverflowMenuRuns();
    void barDeletedWhileOverflowMenuRuns();
    void overflowCommandClosesMenu();
    void overflowMenuKeys();
    void popupModeKeepsEveryCommandReachable();
    void verticalBarLaysOutDownwards();
    void barWithoutThickness();
    void barKeepsItsThicknessInABoxLayout();
    void sizePolicyFollowsArea_data();
    void sizePolicyFollowsArea();
};

void tst_NavigationBar::initTestCase()
{
    // Loads the resources that createIcon later reads through its ":/res" path.
    orv_initializeNavigationResources();
    QWidget probe;
    // The expected geometry below is written in plain pixels, such as 50 for the bar's thickness.
    // On a scaled screen those numbers would not hold, so the run stops here rather than failing
    // in many places.
    QCOMPARE(orv_DPIScaled(50, &probe), 50);
}

void tst_NavigationBar::init()
{
    // Turns an unexpected warning into a test failure, so a test that merely exercises a path,
    // such as a click on a button without an action, still checks something.
    failOnUnexpectedWarnings();
}

void tst_NavigationBar::sizeHintFollowsArea_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QSize>("hint");
    // The hint is 250 along the bar and 50 across it; the side areas swap the two numbers.
    QTest::newRow("top") << int(Orvane::TopArea) << QSize(250, 50);
    QTest::newRow("bottom") << int(Orvane::BottomArea) << QSize(250, 50);
    QTest::newRow("left") << int(Orvane::LeftArea) << QSize(50, 250);
    QTest::newRow("right") << int(Orvane::RightArea) << QSize(50, 250);
}

void tst_NavigationBar::sizeHintFollowsArea()
{
    QFETCH(int, area);
    QFETCH(QSize, hint);
    BarWindow w { Orvane::LayoutArea(area) };
    QCOMPARE(w.bar->sizeHint(), hint);
    // A bar with neither parent nor layout has no area to ask for and reports the same hint as a
    // top bar.
    NavigationBar loose;
    QCOMPARE(loose.sizeHint(), QSize(250, 50));
}

void tst_NavigationBar::specialButtonsAreCreatedOnce()
{
    BarWindow w;
    // Declared after the fixture, the panes are destroyed before the bar. They unregister from
    // their parent then, so the bar does not try to delete objects that live on the stack.
    NavigationSidePane pane(w.bar);
    NavigationSidePane other(w.bar);
    QAction *help = w.bar->addHelpButton(&pane);
    QVERIFY(help->isCheckable());
    // A second call hands back the existing action and ignores its argument: the button's menu is
    // still the first pane.
    QCOMPARE(w.bar->addHelpButton(&other), help);
    QCOMPARE(w.bar->buttonByAction(help)->menu(), &pane);

    QAction *system = w.bar->addSystemButton(QStringLiteral("File"));
    // The same rule holds for the system button, whose text stays "File" although "Other" was
    // passed.
    QCOMPARE(w.bar->addSystemButton(QStringLiteral("Other")), system);
    QCOMPARE(system->text(), QStringLiteral("File"));

    // Once the system action leaves the bar, a new one can be made.
    w.bar->removeAction(system);
    QVERIFY(!w.bar->buttonByAction(system));
    QAction *second = w.bar->addSystemButton(QStringLiteral("Start"));
    QVERIFY(second != system);
    QCOMPARE(second->text(), QStringLiteral("Start"));

    // Logo buttons have no such limit; each call makes an action of its own.
    QAction *logo1 = w.bar->addLogoButton(squareIcon(16));
    QAction *logo2 = w.bar->addLogoButton(squareIcon(16));
    QVERIFY(logo1 != logo2);
    QAction *mainMenu = w.bar->addMainMenuButton();
    QVERIFY(mainMenu->isCheckable());
}

void tst_NavigationBar::widgetActionWrapsPlainWidget()
{
    BarWindow w;
    auto *action = new QWidgetAction(w.bar);
    // The guarded pointers tell deletion from mere reparenting, which is what the ownership checks
    // below depend on.
    QPointer<QLineEdit> edit = new QLineEdit;
    action->setDefaultWidget(edit);
    w.bar->addAction(action);

    // A plain widget cannot be a bar button itself, so the bar puts a NavigationWidgetButton
    // around it and becomes the line edit's grandparent.
    QPointer<NavigationWidgetButton> button = qobject_cast<NavigationWidgetButton *>(w.bar->buttonByAction(action));
    QVERIFY(button);
    QCOMPARE(button->widget(), edit.data());
    QCOMPARE(edit->parentWidget(), button.data());

    // Removing the action hands the widget back to the action, which still
    // owns it, and the wrapper goes.
    w.bar->removeAction(action);
    QVERIFY(button.isNull());
    QVERIFY(!edit.isNull());
    QCOMPARE(edit->parentWidget(), nullptr);
    QCOMPARE(action->defaultWidget(), edit.data());
    // QWidgetAction deletes its default widget in its destructor. The line edit therefore has to
    // be back in the action's hands by now, neither leaked nor already deleted with the wrapper.
    delete action;
    QVERIFY(edit.isNull());

    // A navigation button as the action's widget is the action's, and stays so.
    auto *buttonAction = new QWidgetAction(w.bar);
    QPointer<NavigationToolButton> own = new NavigationToolButton;
    buttonAction->setDefaultWidget(own);
    w.bar->addAction(buttonAction);
    // No wrapper is made here: the button found for the action is the very object set as its
    // default widget. Deleting it on removal, as is done with a wrapper, would leave the action
    // without its widget.
    QCOMPARE(w.bar->buttonByAction(buttonAction), own.data());
    w.bar->removeAction(buttonAction);
    QVERIFY(!own.isNull());
    QCOMPARE(buttonAction->defaultWidget(), own.data());
}

void tst_NavigationBar::hostedWidgetDeletedByItsOwner()
{
    BarWindow w;
    w.window.resize(800, 300);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    // A widget given to addWidget and then deleted by the application.
    auto *edit = new QLineEdit;
    // addWidget wraps the line edit and returns the action that stands for it, which is the key
    // for finding the wrapper.
    QAction *plain = w.bar->addWidget(edit, squareIcon(32));
    QPointer<NavigationWidgetButton> host = qobject_cast<NavigationWidgetButton *>(w.bar->buttonByAction(plain));
    QVERIFY(host);
    delete edit;
    // The wrapper outlives its content and has to notice the loss, or the next measurement would
    // read a deleted widget.
    QCOMPARE(host->widget(), nullptr);
    w.window.resize(300, 300); // measures and places the button again
    QVERIFY(host->sizeHint().isValid());

    // A widget action deleted with its default widget: the action deletes the
    // widget before the bar hears that the action is gone.
    auto *action = new QWidgetAction(nullptr);
    action->setDefaultWidget(new QLineEdit);
    w.bar->addAction(action);
    QPointer<NavigationToolButton> wrapper = w.bar->buttonByAction(action);
    QVERIFY(wrapper);
    delete action;
    // The wrapper of a deleted action goes with it, unlike the host above, which lost its widget
    // but still has its action.
    QVERIFY(wrapper.isNull());
    QCOMPARE(w.bar->buttonByAction(action), nullptr);
    // One more layout pass, now with the wrapper gone from the bar's list.
    w.window.resize(500, 300);
}

void tst_NavigationBar::ownButtonOutlivesItsAction()
{
    BarWindow w;
    w.window.resize(800, 300);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // A button the application made and bound to an action the bar never saw.
    auto *button = new NavigationToolButton(w.bar);
    auto *action = new QAction(squareIcon(32), QStringLiteral("Pinned"));
    action->setCheckable(true);
    button->setDefaultAction(action);
    w.bar->addButton(button);
    w.window.resize(700, 300);
    // Measured while icon and text are both present, as the reference for the width without them.
    const int labelled = button->sizeHint().width();

    delete action;
    // The button belongs to the application, so the bar keeps it although its action is gone. Code
    // that walks the buttons must therefore accept a null default action.
    QCOMPARE(button->defaultAction(), nullptr);
    QVERIFY(button->sizeHint().width() < labelled); // neither icon nor text left
    w.window.resize(600, 300);
    // Grabbing forces a paint, which together with the resize before and the click after covers
    // measuring, painting and activating a button that has no action.
    QVERIFY(!button->grab().isNull());
    button->click();
}

void tst_NavigationBar::widgetActionWithoutWidget()
{
    BarWindow w;
    // On the stack after the fixture, the action is destroyed before the bar, which must by then
    // no longer hold on to it; the removal at the end takes care of that.
    QWidgetAction action(nullptr);
    auto *menu = new QWidget(&w.window);
    // The action is returned as usual even though it has no widget to show. No button is created,
    // so the count stays 0 and a lookup by action gives null.
    QCOMPARE(w.bar->addAction(&action, Qt::ToolButtonIconOnly, menu), &action);
    QCOMPARE(w.bar->buttonByAction(&action), nullptr);
    QCOMPARE(w.bar->buttonCount(), 0);
    w.bar->resize(400, 50); // a layout pass over the bar stays sound
    w.bar->removeAction(&action);
}

void tst_NavigationBar::clearKeepsForeignButtons()
{
    BarWindow w;
    addLabelledButtons(w.bar, 3);
    auto *foreign = new NavigationToolButton;
    w.bar->addButton(foreign);
    // Adding the same button twice has no further effect: three labelled buttons and this one make
    // four, not five.
    w.bar->addButton(foreign);
    QCOMPARE(w.bar->buttonCount(), 4);
    QCOMPARE(foreign->parentWidget(), w.bar);
    // Clearing drops the buttons the bar made for actions and keeps those handed over through
    // addButton, since the bar did not create them.
    w.bar->clear();
    QCOMPARE(w.bar->buttonCount(), 1);
    QCOMPARE(w.bar->buttonByIndex(0), foreign);
    // An index past the end or below zero gives null, so callers may probe without checking the
    // count.
    QCOMPARE(w.bar->buttonByIndex(1), nullptr);
    QCOMPARE(w.bar->buttonByIndex(-1), nullptr);

    // Removal clears both the parent and the link to the bar. Ownership returns to the caller,
    // which is why the test deletes the button itself.
    w.bar->removeButton(foreign);
    QCOMPARE(foreign->parentWidget(), nullptr);
    QCOMPARE(foreign->navigationBar(), nullptr);
    delete foreign;
    // An index out of range is ignored, here on a bar that has just become empty.
    w.bar->removeButtonByIndex(5);
}

void tst_NavigationBar::createIcon()
{
    const QIcon del = NavigationBar::createIcon(NavigationBar::Delete);
    QVERIFY(!del.isNull());
    // The checked and unchecked states carry different pictures under the same mode, so a
    // checkable button can change its look without swapping icons.
    const QImage off = del.pixmap(16, QIcon::Normal, QIcon::Off).toImage();
    const QImage on = del.pixmap(16, QIcon::Normal, QIcon::On).toImage();
    // QImage comparison takes the format into account, so the file's image is first converted to
    // the format the pixmap came back in.
    QCOMPARE(on, QImage(QStringLiteral(":/res/NavigationBar/nav_button_delete_on.png")).convertToFormat(on.format()));
    QVERIFY(off != on);
    // A value outside the enumeration gives a null icon instead of some default picture. The loop
    // below relies on the values from System to Help having no gaps.
    QVERIFY(NavigationBar::createIcon(NavigationBar::NavigationIcon(9)).isNull());
    for (int icon = NavigationBar::System; icon <= NavigationBar::Help; ++icon)
        QVERIFY(!NavigationBar::createIcon(NavigationBar::NavigationIcon(icon)).isNull());
}

void tst_NavigationBar::secondMenuReplacesFirst()
{
    BarWindow w;
    w.window.resize(800, 600);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *first = new NavigationBackstageMenu(w.bar);
    first->addAction(QStringLiteral("Group"), squareIcon(16), QStringLiteral("One"));
    auto *second = new NavigationBackstageMenu(w.bar);
    QAction *a1 = w.bar->addAction(squareIcon(32), QStringLiteral("First"), first);
    QAction *a2 = w.bar->addAction(squareIcon(32), QStringLiteral("Second"), second);
    // The menus are opened here through the checked state, so both actions must be checkable.
    a1->setCheckable(true);
    a2->setCheckable(true);

    QSignalSpy firstVisible(first, &NavigationPane::visibleChanged);
    a1->setChecked(true);
    QVERIFY(first->isVisible());
    // The geometry is compared after the opening animation has ended, because the pane may still
    // be on its way before that.
    finishAnimations(first);
    // Under a top bar the pane starts right below the bar and spans its width; its own size hint
    // decides the height.
    QCOMPARE(first->geometry(), adjacentRect(Orvane::TopArea, w.bar->geometry(), first->sizeHint()));
    // Checking the second action is all it takes: the bar closes the first menu, and that in turn
    // unchecks the first action.
    a2->setChecked(true);
    QVERIFY(!first->isVisible());
    QVERIFY(second->isVisible());
    // The first one's snapshot fades out where it was.
    QVERIFY(first->overlay()->isVisible());
    QCOMPARE(first->opacityAnimation()->state(), QAbstractAnimation::Running);
    finishAnimations(first);
    QVERIFY(!first->overlay()->isVisible());
    QVERIFY(!a1->isChecked());
    // One signal for showing and one for hiding. The overlay's fade afterwards must not add a
    // third.
    QCOMPARE(firstVisible.count(), 2);

    // Opening the open menu again changes nothing.
    QSignalSpy secondVisible(second, &NavigationPane::visibleChanged);
    // Repeats the notification the button gets on a change of its action, while that action is
    // still checked and its menu already open.
    w.bar->buttonByAction(a2)->actionChanged();
    QCOMPARE(secondVisible.count(), 0);
    QVERIFY(second->isVisible());
}

void tst_NavigationBar::sidePaneTakesClientArea()
{
    BarWindow w;
    w.window.resize(800, 600);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *narrow = new NavigationSidePane(w.bar);
    narrow->setAlignment(Qt::AlignLeft);
    auto *wide = new NavigationSidePane(w.bar);
    wide->setAlignment(Qt::AlignLeft);
    // The wide pane gets its width from this content; the check below makes sure the hint really
    // exceeds 250, so the width comparison has something to tell apart.
    wide->setWidget(new SizedWidget(QSize(300, 100)));
    const int wideWidth = wide->sizeHint().width();
    QVERIFY(wideWidth > 250);

    QAction *a1 = w.bar->addAction(squareIcon(32), QStringLiteral("Narrow"), narrow);
    w.bar->addAction(squareIcon(32), QStringLiteral("Wide"), wide);
    for (int i = 0; i < w.bar->buttonCount(); ++i)
        w.bar->buttonByIndex(i)->setAlignment(Qt::AlignRight);
    // Two size changes that cancel out: each one triggers a layout pass, and the bar ends at the
    // length it had.
    w.bar->resize(w.bar->width() + 1, w.bar->height()); // a layout pass
    w.bar->resize(w.bar->width() - 1, w.bar->height());
    // Panes on one side share the width of the widest, so the client area does not jump when one
    // replaces another. A side without panes counts as 0.
    QCOMPARE(w.bar->sidePaneWidth(Qt::AlignLeft), wideWidth);
    QCOMPARE(w.bar->sidePaneWidth(Qt::AlignRight), 0);

    a1->setCheckable(true);
    a1->setChecked(true);
    QVERIFY(narrow->isVisible());
    const QRect client = clientAreaRect(&w.window);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the first row below
    // the bar.
    QCOMPARE(client.top(), w.bar->geometry().bottom() + 1);
    // The narrow pane opens at the shared width and takes the full height of the client area.
    QCOMPARE(narrow->geometry(), QRect(client.left(), client.top(), wideWidth, client.height()));
}

void tst_NavigationBar::helperGeometry_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<QRect>("expected");
    const QRect r(10, 20, 300, 40);
    Q_UNUSED(r);
    // The rows start from a bar at (10, 20) sized 300 by 40 and a pane of 100 by 50. Beside a left
    // bar the pane begins at 10 + 300 = 310 and takes the bar's height of 40; beside a right bar
    // it begins at 10 - 100 = -90. Below a top bar it begins at 20 + 40 = 60 and takes the width
    // of 300; above a bottom bar at 20 - 50 = -30.
    QTest::newRow("left") << int(Orvane::LeftArea) << QRect(310, 20, 100, 40);
    QTest::newRow("right") << int(Orvane::RightArea) << QRect(-90, 20, 100, 40);
    QTest::newRow("top") << int(Orvane::TopArea) << QRect(10, 60, 300, 50);
    QTest::newRow("bottom") << int(Orvane::BottomArea) << QRect(10, -30, 300, 50);
}

void tst_NavigationBar::helperGeometry()
{
    QFETCH(int, area);
    QFETCH(QRect, expected);
    QCOMPARE(adjacentRect(Orvane::LayoutArea(area), QRect(10, 20, 300, 40), QSize(100, 50)), expected);
    // Without a bar to ask, the top area is the default.
    QCOMPARE(barLayoutArea(nullptr), Orvane::TopArea);
    // The length is the width for a horizontal bar and the height for a vertical one.
    QCOMPARE(lengthAlong(Qt::Horizontal, QSize(3, 4)), 3);
    QCOMPARE(lengthAlong(Qt::Vertical, QSize(3, 4)), 4);
}

void tst_NavigationBar::emptyBarFitsNothing()
{
    FreeBar w;
    w.bar->resize(100, 50);
    // With no system or help button there is nothing to separate, and both positions stay 0.
    QCOMPARE(w.bar->separatorPosition(0), 0);
    QCOMPARE(w.bar->separatorPosition(1), 0);
    w.bar->setOverflowMode(NavigationBar::Menu);
    // Menu mode creates the overflow button straight away, so the pointer can be used unchecked;
    // it stays hidden while its list is empty.
    QVERIFY(!overflowButton(w.bar)->isVisibleTo(w.bar));
}

void tst_NavigationBar::exactFitKeepsModes()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    const int total = fullLength(w.bar);
    // The bar needs two pixels beyond the sum of its buttons. With total + 2 every label stays
    // whole; one pixel less makes the last button step down to mode 1 while the other three keep
    // their form.
    w.bar->resize(total + 2, 50);
    QCOMPARE(modes(w.bar), QList<int>({ 0, 0, 0, 0 }));
    w.bar->resize(total + 1, 50);
    QCOMPARE(modes(w.bar), QList<int>({ 0, 0, 0, 1 }));
    // The buttons sit one after the other from the start.
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        NavigationToolButton *button = w.bar->buttonByIndex(i);
        // The size must equal the hint in the button's current mode, so this also covers the last
        // button, which is in mode 1 by now.
        QCOMPARE(button->geometry(), QRect(QPoint(x, 0), button->sizeHint()));
        x += button->width();
    }
}

void tst_NavigationBar::shrinkingCollapsesFromTheLast()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    const int total = fullLength(w.bar);
    QList<int> previous = modes(w.bar);
    // Steps of 7 pixels lead down to a length between 100 and 106. Four squares of 50 would need
    // 200, so by the end every button must have collapsed.
    for (int width = total + 2; width >= 100; width -= 7) {
        w.bar->resize(width, 50);
        const QList<int> now = modes(w.bar);
        for (int i = 0; i < now.size(); ++i) {
            // Mode numbers grow as buttons narrow. Comparing with the previous step catches a
            // button that regains its label in the middle of a shrink.
            QVERIFY2(now.at(i) >= previous.at(i), "a shrinking bar never widens a button");
            if (i > 0)
                QVERIFY2(now.at(i) >= now.at(i - 1), "trailing buttons give up their labels first");
        }
        previous = now;
    }
    QCOMPARE(previous, QList<int>({ 3, 3, 3, 3 }));
}

void tst_NavigationBar::growingExpandsFromTheFirst()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    const int total = fullLength(w.bar);
    // Starts from the far end: 60 pixels force all four buttons to mode 3, so the loop sees growth
    // alone.
    w.bar->resize(60, 50);
    QCOMPARE(modes(w.bar), QList<int>({ 3, 3, 3, 3 }));
    QList<int> previous = modes(w.bar);
    for (int width = 60; width <= total + 2; width += 5) {
        w.bar->resize(width, 50);
        const QList<int> now = modes(w.bar);
        for (int i = 1; i < now.size(); ++i)
            QVERIFY2(now.at(i) >= now.at(i - 1), "leading buttons regain their labels first");
    }
    // Steps of 5 can miss the exact length, so the last resize sets it directly; at total + 2 all
    // labels must be back.
    w.bar->resize(total + 2, 50);
    QCOMPARE(modes(w.bar), QList<int>({ 0, 0, 0, 0 }));
}

// An icon-only button changes mode without changing length: a level at which
// only such buttons step must not end the collapse while others can shrink.
void tst_NavigationBar::iconOnlyButtonDoesNotStopTheCollapse()
{
    FreeBar w;
    addLabelledButtons(w.bar, 3);
    // An empty text leaves the button with just its icon, so there is no label to shorten.
    w.bar->addAction(squareIcon(32), QString());
    NavigationToolButton *iconOnly = w.bar->buttonByIndex(3);
    // Labels shortened by earlier passes; the icon-only button still at 0.
    for (int i = 0; i < 3; ++i)
        setModeOf(w.bar->buttonByIndex(i), Orvane::ExpandingCompact);
    QCOMPARE(modeOf(iconOnly), Orvane::ExpandingFull);
    // Taken in the current mix of modes, so this is the length with compact labels, not the full
    // one.
    const int compact = fullLength(w.bar);

    // With the reserve of two pixels this is one short. Stepping the icon-only button from 0 to 1
    // gains nothing, so the collapse has to go on to the next level, where the third button goes
    // from 1 to 2 and frees the missing pixel.
    w.bar->resize(compact + 2 - 1, 50); // one pixel short
    QCOMPARE(modes(w.bar).mid(0, 3), QList<int>({ 1, 1, 2 }));
    // The modes alone do not prove a fit, so the resulting length plus the reserve is checked as
    // well.
    QVERIFY(fullLength(w.bar) + 2 <= w.bar->width());
}

void tst_NavigationBar::popupModeCollapsesToSquares()
{
    FreeBar w;
    addLabelledButtons(w.bar, 3);
    w.bar->addAction(squareIcon(32)); // icon only: never past mode 2
    // Room for four squares (the icon-only button is one too), not for any label.
    w.bar->resize(4 * 50, 50);
    // The buttons with labels end at 3, the one without at 2, which is already a square.
    QCOMPARE(modes(w.bar), QList<int>({ 3, 3, 3, 2 }));
    for (int i = 0; i < 3; ++i) {
        NavigationToolButton *button = w.bar->buttonByIndex(i);
        // In popup mode a collapsed button stays in the bar as a square of the bar's thickness
        // instead of being hidden.
        QVERIFY(button->isPopupMode());
        QCOMPARE(button->size(), QSize(50, 50));
        QVERIFY(button->isVisibleTo(w.bar));
    }
}

void tst_NavigationBar::menuModeMovesButtonsToOverflow()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    // Set before any shrinking, so that buttons without room go to the overflow menu rather than
    // turning into squares.
    w.bar->setOverflowMode(NavigationBar::Menu);
    QCOMPARE(w.bar->overflowMode(), NavigationBar::Menu);
    w.bar->resize(fullLength(w.bar) + 2, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    QVERIFY(overflow);
    QVERIFY(!overflow->isVisibleTo(w.bar));

    w.bar->resize(200, 50);
    // A reference to the menu's own list, so it shows what the last layout pass put there.
    const QList<QPointer<NavigationToolButton>> &list = overflow->overflowMenu()->overflowList;
    QVERIFY(!list.isEmpty());
    QVERIFY(overflow->isVisibleTo(w.bar));
    // The overflow button is a square of the bar's thickness at the far end: 200 - 50 = 150.
    QCOMPARE(overflow->geometry(), QRect(150, 0, 50, 50));
    // The listed buttons are the trailing ones, in bar order, gone from the bar.
    const int first = w.bar->buttonCount() - list.size();
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i).data(), w.bar->buttonByIndex(first + i));
        QVERIFY(!list.at(i)->isVisibleTo(w.bar));
        // In the menu a collapsed button shows itself in full.
        QCOMPARE(modeOf(list.at(i)), Orvane::ExpandingCollapsed);
        // Mode 3 alone does not make a square. With popup mode off, the size hint below has room
        // for the whole label, as a menu entry needs.
        QVERIFY(!list.at(i)->isPopupMode());
        const QString text = list.at(i)->defaultAction()->text();
        QCOMPARE(list.at(i)->sizeHint(), QSize(20 + 25 + 10 + labelWidth(list.at(i), text), 50));
    }
    // What stays in the bar fits beside the overflow button.
    for (int i = 0; i < first; ++i)
        QVERIFY(w.bar->buttonByIndex(i)->geometry().right() < 150);
}

void tst_NavigationBar::systemAndHelpButtonsFrameTheBar()
{
    FreeBar w;
    addLabelledButtons(w.bar, 2);
    // Declared after the fixture for the same reason as other panes on the stack: it must be gone
    // before the bar deletes its children.
    NavigationSidePane pane(w.bar);
    QAction *help = w.bar->addHelpButton(&pane);
    // The system button is added last and still stands first. Neither it nor the help button
    // shifts the indexes: buttonByIndex(0) is the first labelled button.
    QAction *system = w.bar->addSystemButton(QStringLiteral("File"));
    w.bar->resize(1000, 50);
    NavigationToolButton *systemButton = w.bar->buttonByAction(system);
    NavigationToolButton *helpButton = w.bar->buttonByAction(help);
    QCOMPARE(systemButton->x(), 0);
    // The separator takes a gap of three pixels. A system button 60 wide would put it at 61 and
    // the first ordinary button at 63.
    QCOMPARE(w.bar->separatorPosition(0), systemButton->width() + 1);
    QCOMPARE(w.bar->buttonByIndex(0)->x(), systemButton->width() + 3);
    // In a bar of 1000 pixels the last column is 999. The second separator stands two pixels
    // before the help button.
    QCOMPARE(helpButton->geometry().right(), 999);
    QCOMPARE(w.bar->separatorPosition(1), helpButton->x() - 2);
}

void tst_NavigationBar::trailingGroupSitsAtTheEnd()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    // Two of the four buttons form a group that is laid out against the far end, still in index
    // order.
    w.bar->buttonByIndex(2)->setAlignment(Qt::AlignRight);
    w.bar->buttonByIndex(3)->setAlignment(Qt::AlignRight);
    const int total = fullLength(w.bar);
    w.bar->resize(total + 300, 50);
    NavigationToolButton *last = w.bar->buttonByIndex(3);
    QCOMPARE(last->geometry().right(), total + 299);
    QCOMPARE(w.bar->buttonByIndex(2)->geometry().right() + 1, last->x());

    // While shrinking buttons makes room, the group stays at the end...
    w.bar->resize(total - 40, 50);
    QCOMPARE(last->geometry().right(), total - 41);
    // ...and without room for every square the last ones move into the
    // overflow menu instead of past the bar's end.
    w.bar->resize(120, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    QVERIFY(overflow && overflow->isVisibleTo(w.bar));
    QVERIFY(overflow->overflowMenu()->overflowList.contains(last));
    QVERIFY(w.bar->buttonByIndex(0)->geometry().right() < overflow->x());
}

void tst_NavigationBar::switchingBackToPopupMode()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    w.bar->setOverflowMode(NavigationBar::Menu);
    w.bar->resize(200, 50);
    QPointer<NavigationBarOverflowMenuButton> overflow = overflowButton(w.bar);
    QVERIFY(overflow);
    // Four squares of 50 fit into the 200 pixels exactly, so popup mode needs no overflow button
    // here and the old one is deleted at once.
    w.bar->setOverflowMode(NavigationBar::Popup);
    QVERIFY(overflow.isNull());
    for (int i = 0; i < w.bar->buttonCount(); ++i) {
        NavigationToolButton *button = w.bar->buttonByIndex(i);
        QVERIFY(button->isVisibleTo(w.bar));
        // Buttons that still have room for a label need not be in popup mode; the check concerns
        // the collapsed ones.
        if (modeOf(button) == Orvane::ExpandingCollapsed)
            QVERIFY(button->isPopupMode());
    }
}

void tst_NavigationBar::overflowMenuListsButtons()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    // A separator takes a place in the bar as a button of its own, with a separator action behind
    // it, so it can land in the overflow list too.
    w.bar->addSeparator();
    w.bar->addAction(squareIcon(32), QStringLiteral("Last"));
    w.bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.bar->resize(150, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    // A copy, because the menu and the next layout pass change the original. Its guarded pointers
    // also turn null if a button is deleted.
    const QList<QPointer<NavigationToolButton>> listed = overflow->overflowMenu()->overflowList;
    QVERIFY(listed.size() >= 3);

    QList<QWidget *> parentsWhileOpen;
    int separators = 0;
    // This must be queued before the click, which returns after the menu has closed. The callback
    // runs while the menu is open, and its findings are judged afterwards.
    closeActiveMenuSoon([&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->isSeparator()) {
                ++separators;
                continue;
            }
            // Enabled: the menu's keys highlight and run them.
            QVERIFY(action->isEnabled());
        }
        for (const auto &button : listed)
            parentsWhileOpen.append(button->parentWidget());
    });
    overflow->click();
    QCOMPARE(separators, 1);
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i)->defaultAction()->isSeparator())
            continue;
        QVERIFY(parentsWhileOpen.at(i) != w.bar);
        QVERIFY(parentsWhileOpen.at(i) != nullptr);
        // Given back without parent; the next pass takes it in again.
        QCOMPARE(listed.at(i)->parentWidget(), nullptr);
    }
    // The entries exist while the menu runs and are rebuilt from the list each time it opens.
    QVERIFY(overflow->overflowMenu()->actions().isEmpty());
    w.bar->resize(2000, 50);
    for (const auto &button : listed)
        QCOMPARE(button->parentWidget(), w.bar);
}

void tst_NavigationBar::overflowListForgetsDeletedButtons()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    w.bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.bar->resize(150, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    const int listed = overflow->overflowMenu()->overflowList.size();
    // With at least two entries, the first and the last are different buttons.
    QVERIFY(listed >= 2);
    // Deleted behind the bar's back, and taken off through the bar.
    delete overflow->overflowMenu()->overflowList.last().data();
    // Once taken off through the bar, the button has no owner, so the test holds it from here on.
    std::unique_ptr<NavigationToolButton> removed(overflow->overflowMenu()->overflowList.first());
    w.bar->removeButton(removed.get());

    // Starts at -1, which no menu can report, so a menu that did not open cannot pass for an empty
    // one.
    int entries = -1;
    closeActiveMenuSoon([&](QMenu *menu) { entries = menu->actions().size(); });
    overflow->click();
    // Both ways of losing a button must count: with three listed before, one entry remains.
    QCOMPARE(entries, listed - 2);
}

void tst_NavigationBar::barWidenedWhileOverflowMenuRuns()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    w.bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.bar->resize(150, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    const QList<QPointer<NavigationToolButton>> listed = overflow->overflowMenu()->overflowList;
    QVERIFY(listed.size() >= 2);
    // Room for every button while the menu runs: the bar takes its buttons
    // back, and closing the menu must not take them away again.
    closeActiveMenuSoon([&](QMenu *) { w.bar->resize(2000, 50); });
    overflow->click();
    for (const auto &button : listed) {
        QCOMPARE(button->parentWidget(), w.bar);
        // Having the bar as parent is not enough: the menu's clean-up could still have hidden the
        // button.
        QVERIFY(button->isVisible());
    }
}

void tst_NavigationBar::barDeletedWhileOverflowMenuRuns()
{
    // On the heap, so that the callback can delete window and bar together in the middle of the
    // click.
    auto *w = new FreeBar;
    addLabelledButtons(w->bar, 4);
    w->bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(QTest::qWaitForWindowExposed(&w->window));
    w->bar->resize(150, 50);
    QPointer<NavigationBar> bar = w->bar;
    NavigationBarOverflowMenuButton *overflow = overflowButton(w->bar);
    bool wasOpen = false;
    // Deletes the overflow button whose click is still on the call stack, along with its menu.
    // Neither may touch its own members once the menu's loop returns.
    closeActiveMenuSoon([&](QMenu *) {
        wasOpen = true;
        delete w; // takes the running menu with it
    });
    overflow->click();
    // Without this, a menu that did not open would leave the deletion untested. After the click,
    // the guarded pointer is the one thing about the bar that may be read.
    QVERIFY(wasOpen);
    QVERIFY(bar.isNull());
}

// A command chosen from the overflow menu runs and closes the menu.
void tst_NavigationBar::overflowCommandClosesMenu()
{
    FreeBar w;
    addLabelledButtons(w.bar, 4);
    w.bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.bar->resize(150, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    const QList<QPointer<NavigationToolButton>> listed = overflow->overflowMenu()->overflowList;
    QVERIFY(!listed.isEmpty());
    QAction *command = listed.last()->defaultAction();
    QVERIFY(command);
    QSignalSpy triggered(command, &QAction::triggered);
    bool openAfterCommand = false;
    // Posts itself again until the menu is up and the last listed button is visible in it, since
    // opening may take several turns of the event loop. It refers to itself and to locals by
    // reference, which works because the click below does not return before the menu closes.
    std::function<void()> chooseSoon = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !listed.last() || !listed.last()->isVisible()) {
            QTimer::singleShot(0, &w.window, chooseSoon);
            return;
        }
        // A real mouse click on the button hosted by the menu, not a call to trigger(), so that
        // closing the menu is tested as well.
        QTest::mouseClick(listed.last(), Qt::LeftButton, {}, listed.last()->rect().center());
        // Give the menu a turn to close; close it here if it stayed open.
        QTimer::singleShot(0, &w.window, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                openAfterCommand = true;
                popup->close();
            }
        });
    };
    QTimer::singleShot(0, &w.window, chooseSoon);
    overflow->click();
    // Exactly one run: the button and the menu entry share the action and must not both trigger
    // it.
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!openAfterCommand);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void tst_NavigationBar::overflowMenuKeys()
{
    // The overflow menu answers the keys as any menu does: Down highlights
    // the next command, Return runs it and closes the menu.
    FreeBar w;
    addLabelledButtons(w.bar, 5);
    w.bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.bar->resize(150, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    const QList<QPointer<NavigationToolButton>> listed = overflow->overflowMenu()->overflowList;
    QVERIFY(listed.size() >= 2);
    QAction *second = listed.at(1)->defaultAction();
    QSignalSpy triggered(second, &QAction::triggered);
    QList<QAction *> highlighted;
    bool openAfterReturn = false;
    std::function<void()> typeSoon = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) {
            QTimer::singleShot(0, &w.window, typeSoon);
            return;
        }
        // The keys go to the menu's window, as they would from the platform, so the normal
        // handling of keys in popups is part of the test.
        QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
        highlighted.append(menu->activeAction());
        QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
        highlighted.append(menu->activeAction());
        // The first two entries are noted while the menu is open, because it has no actions left
        // after closing. Positions 0 and 1 hold what was highlighted, 2 and 3 what is expected.
        highlighted.append(menu->actions().value(0));
        highlighted.append(menu->actions().value(1));
        QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
        QTimer::singleShot(0, &w.window, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                openAfterReturn = true;
                popup->close();
            }
        });
    };
    QTimer::singleShot(0, &w.window, typeSoon);
    overflow->click();
    // Four entries prove that the typing took place and make the index access below valid.
    QCOMPARE(highlighted.size(), 4);
    // Two null pointers would compare equal, so the first highlight must be a real action.
    QVERIFY(highlighted.at(0));
    QCOMPARE(highlighted.at(0), highlighted.at(2));
    QCOMPARE(highlighted.at(1), highlighted.at(3));
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!openAfterReturn);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void tst_NavigationBar::popupModeKeepsEveryCommandReachable()
{
    FreeBar w;
    QStringList commands;
    QStringList run;
    for (const char *name : { "New", "Open", "Save", "Print", "Share", "Export" }) {
        QAction *action = w.bar->addAction(squareIcon(32), QString::fromLatin1(name));
        commands.append(action->text());
        // Records the text of each command as it runs, so both the choice and the number of runs
        // can be checked later.
        QObject::connect(action, &QAction::triggered, &w.window, [&run, action] { run.append(action->text()); });
    }
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(w.bar->overflowMode(), NavigationBar::Popup);
    // Six squares of 50 need 300 pixels, so the lengths range from room for labels down to lengths
    // where the overflow button must take over.
    for (int length : { 600, 420, 300, 200, 120 }) {
        w.bar->resize(length, 50);
        NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
        const bool overflowShown = overflow && overflow->isVisibleTo(w.bar);
        QStringList reachable;
        for (int i = 0; i < w.bar->buttonCount(); ++i) {
            NavigationToolButton *button = w.bar->buttonByIndex(i);
            const QString text = button->defaultAction()->text();
            // A listed button counts as reachable through the menu; the position checks below
            // would not apply to it.
            if (overflowShown && overflow->overflowMenu()->overflowList.contains(button)) {
                reachable.append(text);
                continue;
            }
            // In the bar: whole, before the overflow button, and named by at
            // least its first letter when narrowed.
            QVERIFY2(button->isVisibleTo(w.bar), qPrintable(text));
            QRect room = w.bar->rect();
            // The right edge is inclusive, so the room ends one column before the overflow button.
            if (overflowShown)
                room.setRight(overflow->geometry().left() - 1);
            QVERIFY2(room.contains(button->geometry()),
                     qPrintable(QStringLiteral("%1 at %2 in %3").arg(text).arg(button->geometry().right()).arg(length)));
            if (!button->isPopupMode()) {
                const int label = button->calcContentSize(modeOf(button), Qt::Horizontal).width();
                // If not even one letter fits, eliding leaves the bare ellipsis character U+2026,
                // and the button could not be told from its neighbours.
                QVERIFY2(button->fontMetrics().elidedText(text, Qt::ElideRight, label) != QString(QChar(0x2026)),
                         qPrintable(text));
            }
            reachable.append(text);
        }
        // Compares the whole lists, so a lost, doubled or reordered command shows up at every
        // length.
        QCOMPARE(reachable, commands);
    }

    // The last command, past the end of a 200 px bar, runs from the menu.
    w.bar->resize(200, 50);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    QVERIFY(overflow && overflow->isVisibleTo(w.bar));
    const QPointer<NavigationToolButton> last = overflow->overflowMenu()->overflowList.last();
    QVERIFY(last);
    std::function<void()> chooseSoon = [&] {
        // The guarded pointer is tested on each turn, and the click waits until the button is
        // shown inside the menu.
        if (!QApplication::activePopupWidget() || !last || !last->isVisible()) {
            QTimer::singleShot(0, &w.window, chooseSoon);
            return;
        }
        QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center());
    };
    QTimer::singleShot(0, &w.window, chooseSoon);
    overflow->click();
    // One run of the last command and of no other.
    QCOMPARE(run, QStringList { commands.last() });
    // Wide again: every command back in the bar, no overflow button.
    w.bar->resize(1200, 50);
    // The overflow button still exists after the growth and is merely hidden, so the pointer taken
    // at 200 pixels remains usable.
    QVERIFY(!overflow->isVisibleTo(w.bar));
    for (int i = 0; i < w.bar->buttonCount(); ++i)
        QCOMPARE(w.bar->buttonByIndex(i)->parentWidget(), w.bar);
}

void tst_NavigationBar::verticalBarLaysOutDownwards()
{
    BarWindow w { Orvane::LeftArea };
    addLabelledButtons(w.bar, 3);
    w.window.resize(600, 900);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The thickness of a bar at the side is its width.
    QCOMPARE(w.bar->width(), 50);
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        NavigationToolButton *button = w.bar->buttonByIndex(i);
        QCOMPARE(modeOf(button), Orvane::ExpandingFull);
        // The same rule as in a horizontal bar, with the offsets running down and each height
        // taken from the hint.
        QCOMPARE(button->geometry(), QRect(QPoint(0, y), button->sizeHint()));
        QCOMPARE(button->width(), 50);
        y += button->height();
    }
    // A shorter window collapses the last button first.
    w.window.resize(600, y + 2 - 10);
    // The new size reaches the bar through the window's layout, so the check allows for a delay.
    QTRY_COMPARE(modeOf(w.bar->buttonByIndex(2)), Orvane::ExpandingCompact);
    QCOMPARE(modeOf(w.bar->buttonByIndex(0)), Orvane::ExpandingFull);
}

void tst_NavigationBar::barWithoutThickness()
{
    FreeBar w;
    addLabelledButtons(w.bar, 3);
    w.bar->setOverflowMode(NavigationBar::Menu);
    // The squares take their side from the bar's thickness, which is 0 here. The buttons must
    // still go to the overflow list, and its button must still count as shown.
    w.bar->resize(40, 0);
    NavigationBarOverflowMenuButton *overflow = overflowButton(w.bar);
    QVERIFY(!overflow->overflowMenu()->overflowList.isEmpty());
    QVERIFY(overflow->isVisibleTo(w.bar));
    // After a bar with no extent at all, a normal size has to give normal geometry again: 300 - 50
    // = 250 for the overflow button.
    w.bar->resize(0, 0);
    w.bar->resize(300, 50);
    QCOMPARE(overflow->geometry(), QRect(250, 0, 50, 50));
}

void tst_NavigationBar::barKeepsItsThicknessInABoxLayout()
{
    // Above a line edit in a tall window, as a tool bar would be: the bar
    // keeps its thickness, and the room along it shows every command.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Created without parent and adopted by the box layout, so the bar has no CustomLayout to tell
    // it an area and behaves as a top bar.
    auto *bar = new NavigationBar;
    layout->addWidget(bar);
    layout->addWidget(new QLineEdit);
    addLabelledButtons(bar, 5);
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The spare height of the 600-pixel window must go elsewhere, which depends on the bar's fixed
    // vertical policy.
    QCOMPARE(bar->height(), bar->sizeHint().height());
    for (int i = 0; i < 5; ++i) {
        NavigationToolButton *button = bar->buttonByIndex(i);
        QVERIFY2(button->isVisibleTo(bar), qPrintable(button->text()));
        QVERIFY(bar->rect().contains(button->geometry()));
        QCOMPARE(modeOf(button), Orvane::ExpandingFull);
    }
}

void tst_NavigationBar::sizePolicyFollowsArea_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    const int fixed = QSizePolicy::Fixed, preferred = QSizePolicy::Preferred;
    // Fixed across the bar keeps its thickness; preferred along it lets the layout stretch or
    // shrink it. The side areas swap the two.
    QTest::newRow("top") << int(Orvane::TopArea) << preferred << fixed;
    QTest::newRow("bottom") << int(Orvane::BottomArea) << preferred << fixed;
    QTest::newRow("left") << int(Orvane::LeftArea) << fixed << preferred;
    QTest::newRow("right") << int(Orvane::RightArea) << fixed << preferred;
}

void tst_NavigationBar::sizePolicyFollowsArea()
{
    QFETCH(int, area);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    BarWindow w { Orvane::LayoutArea(area) };
    w.window.resize(600, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Read after the window is shown, when the bar has been through the layout for its area.
    QCOMPARE(int(w.bar->sizePolicy().horizontalPolicy()), horizontal);
    QCOMPARE(int(w.bar->sizePolicy().verticalPolicy()), vertical);
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_NavigationBar)
#include "tst_navigationbar.moc"
