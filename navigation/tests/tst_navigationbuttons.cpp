// The navigation buttons and the bar's tool button.
#include "navigationtesthelpers.h"

#include "customlayout.h"
#include "navigationbackstagemenu.h"
#include "navigationbutton.h"
#include "navigationmainmenu.h"
#include "navigationmainwindow.h"
#include "navigationtoolbutton.h"
#include "navigationview.h"
#include "navigationviewitems.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace NavigationTest;

namespace {

// A window whose CustomLayout puts the bar in the given area.
struct BarWindow
{
    // The bar is created as a child of the window before the layout takes it, so the layout
    // already sits on the window when the bar is handed over.
    explicit BarWindow(Orvane::LayoutArea area = Orvane::TopArea)
    {
        window.setLayout(layout = new CustomLayout);
        bar = new NavigationBar(&window);
        layout->setCustomBar(bar, area);
        window.resize(800, 600);
    }
    // The window owns the layout and the bar, so the two pointers below need no delete and must
    // not be used after the struct is gone.
    QWidget window;
    CustomLayout *layout = nullptr;
    NavigationBar *bar = nullptr;
};

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row.
class tst_NavigationButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void toolTip_data();
    void toolTip();
    void actionTextsReadWithoutMarks_data();
    void actionTextsReadWithoutMarks();
    void separatorActionTakesNoFocus();
    void clickTogglesOrTriggers();
    void keyFocusFrameFollowsReason();
    void releaseOutsideIsNotAccepted();

    void labelWidthsFollowMode();
    void collapsedButtonIsSquare();
    void separatorButtonIsThin();
    void iconOnlyButtonStopsAtMinimal();
    void splitButtonOpensAndClosesMenu();
    void leftBarTurnsButtons();
    void popupButtonTriggersItsAction();
    void clickThatRemovesTheButton();
    void widgetButtonHostsWidget();
};

// Runs once before all tests. A failed comparison here keeps the tests from running, so wrong
// scaling shows up as one failure instead of many odd sizes.
void tst_NavigationButtons::initTestCase()
{
    orv_initializeNavigationResources();
    // The lengths below are the library's device-independent ones; they hold
    // as they are only while scaling is the identity on this platform.
    QWidget probe;
    QCOMPARE(orv_DPIScaled(50, &probe), 50);
    QCOMPARE(orv_DPIScaled(1080, &probe), 1080);
}

// Runs before each test function and again before each data row, so the check applies to every
// case separately.
void tst_NavigationButtons::init()
{
    failOnUnexpectedWarnings();
}

void tst_NavigationButtons::toolTip_data()
{
    // The column order must match the order of the streamed values in each row, and the names must
    // match the QFETCH lines in the test.
    QTest::addColumn<QString>("brief");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("actionText");
    QTest::addColumn<QString>("expected");

    // With neither a brief nor a text to serve as title, the body stands alone and gets no markup.
    QTest::newRow("only description") << QString() << "Body" << QString() << QString() << "Body";
    QTest::newRow("nothing") << QString() << QString() << QString() << QString() << QString();
    // A brief wins over the button's own text, which therefore does not appear in the result.
    QTest::newRow("brief and description") << "Title" << "Body" << "Text" << QString()
                                           << "<b>Title</b><p>Body</p>";
    // The order of fallback is brief, then button text, then action text: here "Text" is chosen
    // although the action offers "Action".
    QTest::newRow("button text stands in") << QString() << "Body" << "Text" << "Action"
                                           << "<b>Text</b><p>Body</p>";
    QTest::newRow("action text stands in") << QString() << "Body" << QString() << "Action"
                                           << "<b>Action</b><p>Body</p>";
    // A title without a body stays plain, with no bold tags; the markup appears only when both
    // parts are present.
    QTest::newRow("title only") << "Title" << QString() << QString() << QString() << "Title";
    // An action's text marks its mnemonic; the tip names the command without
    // the mark, as a tool button's does. The button's own text is as written.
    QTest::newRow("action mnemonic") << QString() << QString() << QString() << "&Open" << "Open";
    QTest::newRow("action mnemonic with description") << QString() << "Body" << QString() << "&Open"
                                                      << "<b>Open</b><p>Body</p>";
    QTest::newRow("action doubled ampersand") << QString() << QString() << QString() << "&Save && Close"
                                              << "Save & Close";
    QTest::newRow("action mark inside a word") << QString() << QString() << QString() << "Print Pre&view"
                                               << "Print Preview";
    // The ampersand survives because the text belongs to the button. It also hides the action's
    // text, so "Open" must not show.
    QTest::newRow("button text as written") << QString() << QString() << "R&D" << "&Open" << "R&D";
}

void tst_NavigationButtons::toolTip()
{
    QFETCH(QString, brief);
    QFETCH(QString, description);
    QFETCH(QString, buttonText);
    QFETCH(QString, actionText);
    QFETCH(QString, expected);

    NavigationItem item(nullptr, QIcon(), buttonText);
    QAction action(actionText);
    // Rows with an empty action text leave the item without a default action, so they cover the
    // missing action and not an action with an empty text.
    if (!actionText.isEmpty())
        item.setDefaultAction(&action);
    item.setDescription(brief, description);
    QCOMPARE(item.toolTip(), expected);
}

namespace {

// Where the action is shown. The value travels through the test table as a plain int, which QtTest
// can store without registering this type, and is cast back in the switch.
enum ActionPlace
{
    BarButton,
    ViewItem,
    MainMenuTile,
    BackstageItem
};

} // namespace

void tst_NavigationButtons::actionTextsReadWithoutMarks_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("actionText");
    QTest::addColumn<QString>("reads");
    const struct
    {
        const char *name;
        ActionPlace place;
    } places[] = {
        { "bar button", BarButton },
        { "view item", ViewItem },
        { "main menu tile", MainMenuTile },
        { "backstage item", BackstageItem },
    };
    // Each text is paired with the label it must read as: a single ampersand disappears, a doubled
    // one becomes one literal ampersand, and a text without any stays unchanged.
    const struct
    {
        const char *text;
        const char *reads;
    } texts[] = {
        { "&Open", "Open" },
        { "&Save && Close", "Save & Close" },
        { "Print Pre&view", "Print Preview" },
        { "R&&D", "R&D" },
        { "Inbox", "Inbox" },
    };
    // Four places times five texts give twenty rows, each named after both parts, such as "bar
    // button, &Open".
    for (const auto &place : places) {
        for (const auto &text : texts)
            QTest::addRow("%s, %s", place.name, text.text)
                << int(place.place) << QString::fromLatin1(text.text) << QString::fromLatin1(text.reads);
    }
}

// A command whose action text marks a mnemonic, shown wherever the library
// shows an action: it reads, measures and paints as a label written without
// the mark does, and its tip names it so.
void tst_NavigationButtons::actionTextsReadWithoutMarks()
{
    QFETCH(int, place);
    QFETCH(QString, actionText);
    QFETCH(QString, reads);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new NavigationBar;
    layout->addWidget(bar);
    window.resize(900, 600);
    const QIcon icon = squareIcon(16);
    QWidget *shown = nullptr;
    // The same kind of widget with its own text, which reads as written.
    QWidget *reference = nullptr;
    // Cleared by the places where only size and painting are compared.
    bool checkTip = true;
    switch (ActionPlace(place)) {
    case BarButton: {
        // Both buttons are made the same way, so the only difference is where the label comes
        // from: the action's marked text or the button's own text.
        QAction *marked = bar->addAction(NavigationBar::New, actionText);
        QAction *plain = bar->addAction(NavigationBar::New, QStringLiteral("Placeholder"));
        NavigationToolButton *button = bar->buttonByAction(plain);
        // The expected label is set on the button and not on the action, since "R&D" as an action
        // text would itself be read as holding a mnemonic. It must also replace "Placeholder", or
        // the sizes would differ.
        button->setText(reads);
        shown = bar->buttonByAction(marked);
        reference = button;
        break;
    }
    case ViewItem: {
        auto *view = new NavigationView;
        layout->addWidget(view, 1);
        QAction *marked = view->addAction(icon, actionText);
        QAction *plain = view->addAction(icon, QStringLiteral("Placeholder"));
        NavigationViewItem *item = view->itemByAction(plain);
        item->setText(reads);
        shown = view->itemByAction(marked);
        reference = item;
        break;
    }
    case MainMenuTile: {
        auto *menu = new NavigationMainMenu(bar);
        NavigationMainMenuItem *tile = menu->addItem(icon, actionText, Qt::darkCyan);
        NavigationMainMenuItem *item = menu->addItem(icon, QStringLiteral("Placeholder"), Qt::darkCyan);
        item->setText(reads);
        // The marks are dropped only for display; the action behind the tile must keep its text
        // exactly as given.
        QCOMPARE(tile->defaultAction()->text(), actionText);
        shown = tile;
        reference = item;
        checkTip = false;
        break;
    }
    case BackstageItem: {
        auto *menu = new NavigationBackstageMenu(bar);
        // Both entries are added with the same first argument, icon and colour, so that nothing
        // but the text can make them differ.
        NavigationBackstageMenuItem *entry = menu->addItem(QStringLiteral("Recent"), icon, actionText, Qt::darkCyan);
        NavigationBackstageMenuItem *item =
            menu->addItem(QStringLiteral("Recent"), icon, QStringLiteral("Placeholder"), Qt::darkCyan);
        item->setText(reads);
        shown = entry;
        reference = item;
        checkTip = false;
        break;
    }
    }
    // QVERIFY returns from the test on failure, so a place that yields no widget stops here and is
    // never dereferenced below.
    QVERIFY(shown);
    QVERIFY(reference);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Sizes and pixels are compared only once the widgets have settled; a half-finished animation
    // could make two equal widgets paint differently.
    finishAnimations(&window);
    if (checkTip)
        QCOMPARE(shown->toolTip(), reads);
    QCOMPARE(shown->sizeHint(), reference->sizeHint());
    // Painted alone at one size, the two must not differ by a pixel.
    const QSize size = shown->sizeHint().expandedTo(QSize(160, 40));
    // The layouts may have given the two different sizes, so both are forced to one. A hint of 120
    // by 50, for example, becomes 160 by 50, because expandedTo takes the larger value in each
    // direction.
    shown->resize(size);
    reference->resize(size);
    QCOMPARE(renderOnWhite(shown), renderOnWhite(reference));
}

void tst_NavigationButtons::separatorActionTakesNoFocus()
{
    NavigationItem item(nullptr, QIcon(), QStringLiteral("x"));
    QCOMPARE(item.focusPolicy(), Qt::StrongFocus);
    QAction action;
    action.setSeparator(true);
    item.setDefaultAction(&action);
    QCOMPARE(item.focusPolicy(), Qt::NoFocus);
    // The policy is taken from the action when the item reads it. The test calls actionChanged
    // itself so that the item reads the action again, and the policy must then return to the one
    // it started with.
    action.setSeparator(false);
    item.actionChanged();
    QCOMPARE(item.focusPolicy(), Qt::StrongFocus);
}

void tst_NavigationButtons::clickTogglesOrTriggers()
{
    NavigationItem item(nullptr, QIcon(), QStringLiteral("x"));
    item.resize(40, 40);
    item.click(); // no action: nothing happens, nothing breaks

    QAction plain;
    QSignalSpy triggered(&plain, &QAction::triggered);
    item.setDefaultAction(&plain);
    // One click arrives as mouse events and one through the method; both must reach the action,
    // which gives the count of two.
    QTest::mouseClick(&item, Qt::LeftButton);
    item.click();
    QCOMPARE(triggered.count(), 2);

    QAction checkable;
    checkable.setCheckable(true);
    QSignalSpy checkableTriggered(&checkable, &QAction::triggered);
    QSignalSpy toggled(&checkable, &QAction::toggled);
    item.setDefaultAction(&checkable);
    item.click();
    QVERIFY(checkable.isChecked());
    item.click();
    QVERIFY(!checkable.isChecked());
    QCOMPARE(toggled.count(), 2);
    // QAction::trigger on a checkable action would emit triggered as well as toggled. A count of
    // zero shows that the click changes the checked state without going through trigger.
    QCOMPARE(checkableTriggered.count(), 0);
}

void tst_NavigationButtons::keyFocusFrameFollowsReason()
{
    QWidget window;
    auto *first = new NavigationItem(&window, QIcon(), QStringLiteral("a"));
    auto *item = new NavigationItem(&window, QIcon(), QStringLiteral("b"));
    first->setGeometry(0, 0, 40, 40);
    item->setGeometry(50, 0, 40, 40);
    window.show();
    window.activateWindow();
    // Focus is delivered only in an active window, so without this wait the setFocus calls below
    // would not reach the items.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    item->setFocus(Qt::TabFocusReason);
    QVERIFY(item->hasKeyFocus());
    // Leaving and coming back with the window keeps the frame.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // The event goes straight to the item, so the window's real focus widget does not change; only
    // the item's handling of the reason is tested.
    QApplication::sendEvent(item, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(item, &in);
    QVERIFY(item->hasKeyFocus());

    first->setFocus(Qt::MouseFocusReason);
    QVERIFY(!item->hasKeyFocus());
    // Focus and frame are separate states: a mouse click gives the item the focus but must not
    // bring the frame back.
    item->setFocus(Qt::MouseFocusReason);
    QVERIFY(item->hasFocus());
    QVERIFY(!item->hasKeyFocus());
    first->setFocus(Qt::BacktabFocusReason);
    QVERIFY(first->hasKeyFocus());
}

void tst_NavigationButtons::releaseOutsideIsNotAccepted()
{
    NavigationItem item(nullptr, QIcon(), QStringLiteral("x"));
    item.resize(40, 40);
    // Events are built by hand and sent directly so that the accepted flag can be read once the
    // handler returns, which QTest::mouseClick does not allow.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&item, &press);
    // The item is 40 by 40, so a release at 100, 100 falls outside although the press was inside.
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&item, &outside);
    QVERIFY(!outside.isAccepted());

    // The first release ended the earlier press, so the same press is sent again to start a new
    // one for the inside case.
    QApplication::sendEvent(&item, &press);
    QMouseEvent inside(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&item, &inside);
    QVERIFY(inside.isAccepted());
}

void tst_NavigationButtons::labelWidthsFollowMode()
{
    BarWindow w;
    w.bar->resize(800, 50);
    QAction *action = w.bar->addAction(squareIcon(32), QStringLiteral("Quarterly figures"));
    NavigationToolButton *button = w.bar->buttonByAction(action);
    QVERIFY(button);
    const int label = labelWidth(button, action->text());
    // The pointer to member is named through ToolButtonAccess but applies to an ordinary
    // NavigationToolButton, so the test can call the method on the button the bar created.
    const auto iconSize = &ToolButtonAccess::calcIconSize;
    QCOMPARE((button->*iconSize)(Orvane::ExpandingFull, Qt::Horizontal), QSize(25, 25));

    // The label length shrinks with the mode by integer division: a label 100 wide gets 100, 50,
    // 33 and then 0. The height stays at the bar's thickness of 50.
    QCOMPARE(button->calcContentSize(Orvane::ExpandingFull, Qt::Horizontal), QSize(label, 50));
    QCOMPARE(button->calcContentSize(Orvane::ExpandingCompact, Qt::Horizontal).width(), label / 2);
    QCOMPARE(button->calcContentSize(Orvane::ExpandingMinimal, Qt::Horizontal).width(), label / 3);
    QCOMPARE(button->calcContentSize(Orvane::ExpandingCollapsed, Qt::Horizontal).width(), 0);
    // In a vertical bar the same label runs downwards, so width and height change places.
    QCOMPARE(button->calcContentSize(Orvane::ExpandingFull, Qt::Vertical), QSize(50, label));

    // The icon takes 25 and fixed spacing takes 20 and 10, so a label 100 wide gives a button 155
    // wide, and 105 in compact mode.
    QCOMPARE(button->sizeHint(), QSize(20 + 25 + 10 + label, 50));
    setModeOf(button, Orvane::ExpandingCompact);
    QCOMPARE(button->sizeHint().width(), qMax(50, 20 + 25 + 10 + label / 2));
}

void tst_NavigationButtons::collapsedButtonIsSquare()
{
    BarWindow w;
    w.bar->resize(800, 50);
    NavigationToolButton *button = w.bar->buttonByAction(
        w.bar->addAction(squareIcon(32), QStringLiteral("Quarterly figures")));
    setModeOf(button, Orvane::ExpandingCollapsed);
    // A collapsed button shows its content in a popup, so the label no longer counts towards its
    // size and only the 50 by 50 square is left.
    QVERIFY(button->isPopupMode());
    QCOMPARE(button->sizeHint(), QSize(50, 50));

    // Without a bar the button sizes itself for a top bar 50 thick.
    NavigationToolButton loose;
    QCOMPARE(loose.sizeHint(), QSize(50, 50));
}

void tst_NavigationButtons::separatorButtonIsThin()
{
    BarWindow w;
    w.bar->resize(800, 50);
    NavigationToolButton *button = w.bar->buttonByAction(w.bar->addSeparator());
    QVERIFY(button);
    QCOMPARE(button->sizeHint(), QSize(3, 50));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

void tst_NavigationButtons::iconOnlyButtonStopsAtMinimal()
{
    BarWindow w;
    w.bar->resize(800, 50);
    NavigationToolButton *iconOnly = w.bar->buttonByAction(w.bar->addAction(squareIcon(32)));
    NavigationToolButton *labelOnly = w.bar->buttonByAction(w.bar->addAction(QIcon(), QStringLiteral("Label")));
    // A button with only an icon or only a label has no popup mode, so Minimal is the last step it
    // can take; the collapsed mode must not be offered to it.
    const auto canReduce = &ToolButtonAccess::canReduce;
    for (NavigationToolButton *button : { iconOnly, labelOnly }) {
        QVERIFY(!button->isPopupModeSupported());
        setModeOf(button, Orvane::ExpandingMinimal);
        QVERIFY(!(button->*canReduce)());
    }
}

void tst_NavigationButtons::splitButtonOpensAndClosesMenu()
{
    BarWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *menu = new QWidget(&w.window);
    QAction *action = w.bar->addAction(squareIcon(32), QStringLiteral("Views"));
    NavigationToolButton *button = w.bar->buttonByAction(action);
    // Measured before the menu is set, because setMenu widens the button.
    const int plain = button->sizeHint().width();
    button->setMenu(menu);
    QVERIFY(!menu->isVisible());
    const auto isSplit = &ToolButtonAccess::isSplitButton;
    QVERIFY((button->*isSplit)());
    // The split part adds 29 to the width, while the rectangle checked below covers only 26 of it.
    QCOMPARE(button->sizeHint().width(), plain + 29);

    // The split rectangle is worked out from the button's current size, so the button must have
    // its final size first.
    button->resize(button->sizeHint());
    const auto split = &ToolButtonAccess::splitButtonRect;
    const QRect splitRect = (button->*split)();
    QCOMPARE(splitRect.width(), 26);
    // QRect::right is the last column inside the rectangle, so touching the button's edge means
    // width minus one.
    QCOMPARE(splitRect.right(), button->width() - 1);

    // Hovering the split part tints it with the palette's mid colour.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Mid, Qt::green);
    button->setPalette(palette);
    // Renders the button on white and samples a pixel near the top right, inside the split part
    // but away from the outermost edge. The empty render flags keep the widget's background from
    // being painted over the white.
    auto corner = [&]() {
        QImage image(button->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        button->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(splitRect.right() - 1, 1);
    };
    const QColor plainCorner = corner();
    QCOMPARE(plainCorner, QColor(Qt::white));
    // What the application's enter/leave dispatch and a move would set.
    button->setAttribute(Qt::WA_UnderMouse, true);
    QMouseEvent move(QEvent::MouseMove, QPointF(splitRect.center()), QPointF(button->mapToGlobal(splitRect.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    const QColor hoveredCorner = corner();
    QVERIFY(hoveredCorner != plainCorner);
    // White has equal red and green, so a green tint shows as red falling below green, however
    // strong the tint is.
    QVERIFY(hoveredCorner.green() > hoveredCorner.red());
    // Undoes the simulated hover so that the clicks below start from the normal state.
    button->setAttribute(Qt::WA_UnderMouse, false);

    QSignalSpy triggered(action, &QAction::triggered);
    // The pointer is moved first, as it would be with a real mouse, so the button knows which part
    // it is over before the press arrives.
    QTest::mouseMove(button, splitRect.center());
    QTest::mouseClick(button, Qt::LeftButton, {}, splitRect.center());
    QVERIFY(menu->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, splitRect.center());
    QVERIFY(!menu->isVisible());
    // Opening and closing the menu must not carry out the button's own action.
    QCOMPARE(triggered.count(), 0);

    // The main part still triggers the action.
    QTest::mouseMove(button, QPoint(5, 5));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(triggered.count(), 1);
}

void tst_NavigationButtons::leftBarTurnsButtons()
{
    BarWindow w(Orvane::LeftArea);
    w.bar->resize(50, 600);
    QAction *action = w.bar->addAction(squareIcon(32), QStringLiteral("Inbox"));
    NavigationToolButton *button = w.bar->buttonByAction(action);
    const auto orientation = &ToolButtonAccess::orientation;
    QCOMPARE((button->*orientation)(), Qt::Vertical);
    const int label = labelWidth(button, action->text());
    // The thickness of 50 becomes the width, and the length that a top bar would lay out sideways
    // becomes the height.
    QCOMPARE(button->sizeHint(), QSize(50, 20 + 25 + 10 + label));

    // A widget is never turned: in a vertical bar it always uses the popup.
    auto *edit = new QLineEdit;
    NavigationToolButton *widgetButton = w.bar->buttonByAction(w.bar->addWidget(edit, squareIcon(16)));
    QVERIFY(widgetButton->isPopupMode());
}

void tst_NavigationButtons::popupButtonTriggersItsAction()
{
    BarWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QAction *action = w.bar->addAction(squareIcon(32), QStringLiteral("Archive"));
    NavigationToolButton *button = w.bar->buttonByAction(action);
    // QWidget::setParent hides the widget, so show must come after it; a hidden button would have
    // no sensible place on screen for the popup.
    button->setParent(w.bar);
    button->resize(50, 50);
    button->show();
    setModeOf(button, Orvane::ExpandingCollapsed);
    QSignalSpy triggered(action, &QAction::triggered);

    // A click on the collapsed button opens its content in a popup...
    button->click();
    QCOMPARE(triggered.count(), 0);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), button);
    // The popup starts one pixel below the button: with a height of 50 its top is at 51 in the
    // button's coordinates.
    QCOMPARE(popup->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height() + 1)));
    // The popup offers the content at full length although the button is collapsed; a label 100
    // wide gives 155 by 50.
    const QSize content(20 + 25 + 10 + labelWidth(button, action->text()), 50);
    QCOMPARE(popup->size(), content);

    // ...and a click on the popup carries out the action and closes it.
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->rect().center());
    QCOMPARE(triggered.count(), 1);
    // The popup may close only after control returns to the event loop, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(!popup->isVisible());
}

// A command that removes itself ("dismiss"): the button dies inside its own
// mouse release.
void tst_NavigationButtons::clickThatRemovesTheButton()
{
    BarWindow w;
    w.window.resize(600, 300);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QAction *dismiss = w.bar->addAction(squareIcon(32), QStringLiteral("Dismiss"));
    // Changing the width after the action is added sends the window through its layout again, so
    // the button has its place before its rectangle is read.
    w.window.resize(700, 300);
    // QPointer turns null when the button is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<NavigationToolButton> button = w.bar->buttonByAction(dismiss);
    QVERIFY(button);
    int triggered = 0;
    // The signal fires while the button is still handling its mouse release, so removing the
    // action here tests that nothing in that handler uses the button afterwards. The bar is the
    // context object because it outlives the button.
    connect(dismiss, &QAction::triggered, w.bar, [&] {
        ++triggered;
        w.bar->removeAction(dismiss);
    });
    // Worked out before the click, since the button no longer exists afterwards.
    const QPoint inside = button->rect().center();
    QTest::mouseMove(button, inside);
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
    QCOMPARE(triggered, 1);
    // The button must already be gone when the click returns; the test does not wait for a later
    // deletion.
    QVERIFY(button.isNull());
    QCOMPARE(w.bar->buttonCount(), 0);
}

void tst_NavigationButtons::widgetButtonHostsWidget()
{
    BarWindow w;
    w.bar->resize(800, 50);
    QPointer<QLineEdit> edit = new QLineEdit;
    // The cast gives null if the bar made some other kind of button for the widget, and the next
    // check catches that.
    auto *button = qobject_cast<NavigationWidgetButton *>(w.bar->buttonByAction(w.bar->addWidget(edit)));
    QVERIFY(button);
    QCOMPARE(edit->parentWidget(), button);
    QVERIFY(button->isPopupModeSupported());
    const int hint = edit->sizeHint().width();
    // The widget's preferred width takes the place of the label's and shrinks the same way: 120
    // becomes 60 in compact mode.
    QCOMPARE(button->calcContentSize(Orvane::ExpandingCompact, Qt::Horizontal).width(), hint / 2);
    // Without an icon only the spacing of 20 is added, so a widget 120 wide gives 140. One
    // narrower than 30 would still get a button 50 wide.
    QCOMPARE(button->sizeHint().width(), qMax(50, 20 + hint));

    QPointer<QLineEdit> second = new QLineEdit;
    // The button owns its widget: setting a new one destroys the old one at once, so callers must
    // not keep a plain pointer to it.
    button->setWidget(second);
    QVERIFY(edit.isNull());
    QCOMPARE(button->widget(), second.data());
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the test to link.
QTEST_MAIN(tst_NavigationButtons)
#include "tst_navigationbuttons.moc"
