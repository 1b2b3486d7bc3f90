/*
 * Drives a ribbon's application menu, its recent file list and the button that opens them, and
 * checks what a user would see or trigger. Most tests build a window with a ribbon, fill the menu,
 * open it and send mouse or key events, then read signal spies, geometry or visibility. Those on
 * the list's texts and counts, and the one on a button without a ribbon, need no window. The
 * button holds either a menu or a backstage view, and several tests follow who deletes which of
 * them. Results that may arrive through the event loop are awaited with the QTRY macros, while
 * plain checks demand the effect at once.
 */
#include "ribbonbackstageview.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemmenu.h"
#include "ribbontitlebarwidget_p.h"

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "ribbontestutils.h"
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

// Qt Test runs the private slots as tests in the order they are declared. A slot whose name ends
// in _data fills the table for the slot of the same name, which then runs once per row, so both
// names must change together.
class tst_RibbonSystemMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recentFileTexts();
    void recentFileNames_data();
    void recentFileNames();
    void recentFileCount_data();
    void recentFileCount();
    void recentFileDigitKey();
    void recentFileArrowKeys();
    void recentFileHoveredTakesKeys_data();
    void recentFileHoveredTakesKeys();
    void menuPageCreatedOnce();
    void popupBarButtonsRightToLeft();
    void splitItemDeadZone();
    void setSystemMenuReplaces();
    void backstageReplacesMenu();
    void buttonOpensBackstageByClickAndKeyboard();
    void buttonOpensMenuByKeyboard();
    void titleAreaPressReachesButton();
    void plainButton();
    void commandDeletesWindow_data();
    void commandDeletesWindow();
};

void tst_RibbonSystemMenu::recentFileTexts()
{
    // The braces matter: with parentheses this line would declare a function instead of creating a
    // list.
    RibbonPageSystemRecentFileList list{ QString() };
    QCOMPARE(list.windowTitle(), QStringLiteral("Recent Documents"));
    list.updateRecentFileActions({ QStringLiteral("/tmp/a.txt"), QStringLiteral("/x/b.doc"), QStringLiteral("c") });
    QCOMPARE(list.getSize(), 3);
    const QList<QAction *> entries = list.actions();
    QCOMPARE(entries.size(), 3);
    // An entry's text is an ampersand, its number, two spaces and the name without its folder. The
    // full path stays in the action's data, so "/x/b.doc" reads "&2  b.doc" but still identifies
    // the file.
    QCOMPARE(entries.at(0)->text(), QStringLiteral("&1  a.txt"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("&2  b.doc"));
    QCOMPARE(entries.at(2)->text(), QStringLiteral("&3  c"));
    QCOMPARE(entries.at(1)->data().toString(), QStringLiteral("/x/b.doc"));
    QVERIFY(entries.at(2)->isVisible());

    // A second update replaces the first one: the size drops from 3 to 1 and numbering starts
    // again at 1. An empty list is valid input and brings the size to 0.
    list.updateRecentFileActions({ QStringLiteral("/tmp/d.txt") });
    QCOMPARE(list.getSize(), 1);
    QCOMPARE(list.actions().at(0)->text(), QStringLiteral("&1  d.txt"));
    list.updateRecentFileActions({});
    QCOMPARE(list.getSize(), 0);
}

// Each row gives the paths passed in, the texts expected and the paths expected in the entries'
// data. The last two can be shorter than the first, since some input gets no entry.
void tst_RibbonSystemMenu::recentFileNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("paths");
    const QString report = QStringLiteral("/docs/R&D report.txt");
    // In an action's text a single ampersand marks a mnemonic, so one that belongs to the file
    // name has to be doubled to show as itself. "R&D" becomes "R&&D", and two ampersands become
    // four.
    QTest::newRow("ampersand") << QStringList{ report } << QStringList{ QStringLiteral("&1  R&&D report.txt") }
                               << QStringList{ report };
    QTest::newRow("two ampersands") << QStringList{ QStringLiteral("/docs/a&&b.txt") }
                                    << QStringList{ QStringLiteral("&1  a&&&&b.txt") }
                                    << QStringList{ QStringLiteral("/docs/a&&b.txt") };
    // The root has no name after its last slash, so the path itself is shown.
    QTest::newRow("root") << QStringList{ QStringLiteral("/") } << QStringList{ QStringLiteral("&1  /") }
                          << QStringList{ QStringLiteral("/") };
    // A trailing slash is dropped before the name is taken, so the entry reads "Projects" and not
    // an empty name, while the data keeps the slash.
    QTest::newRow("folder") << QStringList{ QStringLiteral("/home/user/Projects/") }
                            << QStringList{ QStringLiteral("&1  Projects") }
                            << QStringList{ QStringLiteral("/home/user/Projects/") };
    // An empty path is left out and uses up no number: the file after it becomes entry 1, not 2.
    QTest::newRow("empty path") << QStringList{ QString(), QStringLiteral("/tmp/a.txt") }
                                << QStringList{ QStringLiteral("&1  a.txt") }
                                << QStringList{ QStringLiteral("/tmp/a.txt") };
}

// Each entry shows its file's name as it is written, under its own number.
void tst_RibbonSystemMenu::recentFileNames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, paths);
    RibbonPageSystemRecentFileList list{ QString() };
    list.updateRecentFileActions(files);
    QStringList shown;
    QStringList data;
    for (QAction *entry : list.actions()) {
        // The list may keep actions that it hides, so hidden ones are left out of the comparison.
        if (!entry->isVisible())
            continue;
        // The text is added before the mnemonic check, so the size of shown is already this
        // entry's number: 1 for the first entry, which gives Alt+1.
        shown << entry->text();
        data << entry->data().toString();
        // The number is the entry's only mnemonic.
        QCOMPARE(QKeySequence::mnemonic(entry->text()), QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + shown.size())));
    }
    QCOMPARE(shown, texts);
    QCOMPARE(data, paths);
}

// The list holds at most nine entries. The rows start from a full, a partly filled and an empty
// list, so that the second update has to stay at, grow to or shrink to the expected size.
void tst_RibbonSystemMenu::recentFileCount_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("expected");
    QTest::newRow("12 after 9") << 9 << 12 << 9;
    QTest::newRow("12 after 3") << 3 << 12 << 9;
    QTest::newRow("10 after 0") << 0 << 10 << 9;
    QTest::newRow("5 after 9") << 9 << 5 << 5;
}

void tst_RibbonSystemMenu::recentFileCount()
{
    QFETCH(int, before);
    QFETCH(int, files);
    QFETCH(int, expected);
    RibbonPageSystemRecentFileList list(QStringLiteral("Recent"));
    QStringList paths;
    for (int i = 0; i < files; ++i)
        paths << QStringLiteral("/docs/file%1.txt").arg(i);
    // The first update only sets the starting size. With before at 0 it passes an empty list.
    list.updateRecentFileActions(paths.mid(0, before));
    list.updateRecentFileActions(paths);
    QCOMPARE(list.getSize(), expected);
    int visible = 0;
    for (QAction *action : list.actions())
        visible += action->isVisible() ? 1 : 0;
    QCOMPARE(visible, expected);
    // The files kept are the first ones given. With 12 paths and 9 expected, the last entry holds
    // paths.at(8), which is "/docs/file8.txt".
    QCOMPARE(list.actions().last()->data().toString(), paths.at(expected - 1));
    // Sizes outside 0..9 are refused.
    list.setSize(10);
    QCOMPARE(list.getSize(), expected);
    list.setSize(-1);
    QCOMPARE(list.getSize(), expected);
}

// A window with a ribbon, one page and a "File" button, plus the menu that the button starts with.
// The menu pointer is borrowed: giving the button another menu or a backstage deletes the menu and
// leaves this pointer dangling, so tests that do so watch it through a QPointer.
struct MenuFixture
{
    RibbonWindow w;
    RibbonSystemMenu *menu = nullptr;

    MenuFixture()
    {
        // The system button has to be added first, because the menu is fetched through it below.
        w.bar->addSystemButton(QStringLiteral("File"));
        w.bar->addPage(QStringLiteral("Home"));
        menu = w.bar->systemButton()->systemMenu();
    }
};

// The digit is sent to the menu, not to the list, so the test passes only if the menu hands it on.
// Neither "New" nor "Open" has a mnemonic that could take it.
void tst_RibbonSystemMenu::recentFileDigitKey()
{
    MenuFixture f;
    f.w.show();
    RibbonPageSystemRecentFileList *list = f.menu->addPageRecentFile(QStringLiteral("Recent"));
    f.menu->addAction(QStringLiteral("New"));
    f.menu->addAction(QStringLiteral("Open"));
    list->updateRecentFileActions({ QStringLiteral("/docs/first.txt"), QStringLiteral("/docs/second.txt") });
    QSignalSpy opened(list, &RibbonPageSystemRecentFileList::openRecentFile);
    f.menu->popup(QPoint(10, 10));
    QTRY_VERIFY(f.menu->isVisible());
    // Opening the menu must also lay out the list beside it; an entry without a rectangle could
    // not be drawn or clicked.
    QVERIFY(list->width() > 0);
    QVERIFY(!list->actionRect(list->actions().at(1)).isNull());
    QTest::keyClick(f.menu, Qt::Key_2);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/docs/second.txt"));
    QTRY_VERIFY(!f.menu->isVisible());
}

// Here the keys go straight to the list. The first Down selects entry 0, two more reach entry 2,
// and Up goes back to entry 1, so "/b.txt" is the file opened. Return and the keypad's Enter are
// separate key codes, and the test uses both.
void tst_RibbonSystemMenu::recentFileArrowKeys()
{
    MenuFixture f;
    f.w.show();
    RibbonPageSystemRecentFileList *list = f.menu->addPageRecentFile(QStringLiteral("Recent"));
    f.menu->addAction(QStringLiteral("New"));
    list->updateRecentFileActions({ QStringLiteral("/a.txt"), QStringLiteral("/b.txt"), QStringLiteral("/c.txt") });
    f.menu->popup(QPoint(10, 10));
    QTRY_VERIFY(list->isVisible());
    QSignalSpy opened(list, &RibbonPageSystemRecentFileList::openRecentFile);
    // Enter without a current entry chooses nothing.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(opened.count(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->getCurrentAction(), list->actions().at(0));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->getCurrentAction(), list->actions().at(2));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->getCurrentAction(), list->actions().at(1));
    QTest::keyClick(list, Qt::Key_Enter);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/b.txt"));
}

void tst_RibbonSystemMenu::recentFileHoveredTakesKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("file");
    // In the keys column "v" stands for Down and "\r" for Return; other characters are typed as
    // they are. The pointer rests on the first file, so one Down leads to "/b.txt". The digit
    // picks its file by number, wherever the pointer is.
    QTest::newRow("arrows") << QStringLiteral("v\r") << QStringLiteral("/b.txt");
    QTest::newRow("digit") << QStringLiteral("3") << QStringLiteral("/c.txt");
}

void tst_RibbonSystemMenu::recentFileHoveredTakesKeys()
{
    // In the application menu the list under the pointer takes the menu's
    // keys as the platform delivers them: its arrows and digits.
    QFETCH(QString, keys);
    QFETCH(QString, file);
    MenuFixture f;
    // An editor that has the focus before the menu opens, so that the end of the test can check
    // that the focus comes back to it.
    auto *document = new QLineEdit(&f.w.window);
    f.w.window.setCentralWidget(document);
    f.w.show();
    f.w.window.activateWindow();
    // A widget has the keyboard focus only while its window is active, so the test waits for that
    // before it sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&f.w.window));
    document->setFocus();
    RibbonPageSystemRecentFileList *list = f.menu->addPageRecentFile(QStringLiteral("Recent"));
    f.menu->addAction(QStringLiteral("New"));
    f.menu->addAction(QStringLiteral("Open"));
    list->updateRecentFileActions({ QStringLiteral("/a.txt"), QStringLiteral("/b.txt"), QStringLiteral("/c.txt") });
    QSignalSpy opened(list, &RibbonPageSystemRecentFileList::openRecentFile);
    f.menu->popup(QPoint(10, 10));
    QTRY_VERIFY(list->isVisible());
    // Across the list, coming to rest on its first file.
    QTest::mouseMove(list, list->actionRect(list->actions().at(2)).center());
    // Ending on the first entry makes it the current one, which is where the Down key then starts
    // from.
    QTest::mouseMove(list, list->actionRect(list->actions().at(0)).center());
    for (const QChar c : keys) {
        // Where the platform sends keys while a menu is open.
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup != nullptr);
        // The target is looked up again for each key, because a key may move the focus or close
        // the popup. A popup without a focus widget gets the key itself.
        QWidget *target = popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        if (c == QLatin1Char('v'))
            QTest::keyClick(target, Qt::Key_Down);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, c.toLatin1());
    }
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), file);
    QTRY_VERIFY(!f.menu->isVisible());
    QTRY_VERIFY(document->hasFocus());
}

// A menu has one recent file page. A second request returns the existing page and ignores the new
// title, so callers share one list.
void tst_RibbonSystemMenu::menuPageCreatedOnce()
{
    MenuFixture f;
    RibbonPageSystemRecentFileList *first = f.menu->addPageRecentFile(QStringLiteral("One"));
    QCOMPARE(f.menu->addPageRecentFile(QStringLiteral("Two")), first);
    QCOMPARE(first->windowTitle(), QStringLiteral("One"));
    QCOMPARE(f.menu->previewWidget(), first);
    QCOMPARE(first->sizeHint().width(), 300);
}

void tst_RibbonSystemMenu::popupBarButtonsRightToLeft()
{
    MenuFixture f;
    f.w.show();
    f.menu->addAction(QStringLiteral("New"));
    QAction *options = f.menu->addPopupBarAction(QStringLiteral("Options"));
    QAction *exitAction = new QAction(QStringLiteral("Exit"), f.menu);
    f.menu->addPopupBarAction(exitAction, Qt::ToolButtonTextOnly);
    // This style is not accepted for the bottom row: four actions are passed in, but three buttons
    // are expected.
    f.menu->addPopupBarAction(new QAction(QStringLiteral("Ignored"), f.menu), Qt::ToolButtonTextUnderIcon);
    QAction *about = f.menu->addPopupBarAction(QStringLiteral("About"));
    f.menu->popup(QPoint(10, 10));
    QTRY_VERIFY(f.menu->isVisible());
    const QList<RibbonSystemMenuButton *> buttons = f.menu->findChildren<RibbonSystemMenuButton *>();
    QCOMPARE(buttons.size(), 3);
    // Buttons are matched by their action, so the test doesn't depend on the order in which
    // findChildren returns them.
    auto buttonOf = [&](QAction *action) {
        for (RibbonSystemMenuButton *b : buttons) {
            if (b->defaultAction() == action)
                return b;
        }
        // The cast gives both return statements the same type, which a lambda with a deduced
        // return type requires.
        return static_cast<RibbonSystemMenuButton *>(nullptr);
    };
    RibbonSystemMenuButton *first = buttonOf(options);
    RibbonSystemMenuButton *second = buttonOf(exitAction);
    RibbonSystemMenuButton *third = buttonOf(about);
    QVERIFY(first && second && third);
    // The action added first sits furthest right, and later ones follow to its left with a gap of
    // 6 pixels. QRect::right() is the last pixel inside the rectangle, hence the extra 1: if the
    // second button's right() is 193, the first starts at 193 + 1 + 6 = 200.
    QCOMPARE(second->geometry().right() + 1 + 6, first->geometry().left());
    QCOMPARE(third->geometry().right() + 1 + 6, second->geometry().left());
    QVERIFY(first->geometry().top() >= f.menu->scrollMenuRect().bottom());
    f.menu->hide();
}

// An action attached to a page as a split item has two parts. A release near its right edge must
// not trigger the action, while one near its left edge must.
void tst_RibbonSystemMenu::splitItemDeadZone()
{
    MenuFixture f;
    f.w.show();
    auto *print = new QAction(QStringLiteral("Print"), f.menu);
    RibbonPageSystemPopup *page = f.menu->addPageSystemPopup(QStringLiteral("Preview and print"), print, true);
    page->addAction(QStringLiteral("Quick Print"));
    f.menu->addAction(print);
    QVERIFY(print->property("SplitActionPopup_").toBool());
    QSignalSpy triggered(print, &QAction::triggered);
    f.menu->popup(QPoint(10, 10));
    QTRY_VERIFY(f.menu->isVisible());
    const QRect r = f.menu->actionGeometry(print);
    // The width keeps the two test points apart. At 41 pixels, the smallest that passes, they lie
    // 10 and 30 pixels from the left edge.
    QVERIFY(r.width() > 40);
    QTest::mouseRelease(f.menu, Qt::LeftButton, Qt::NoModifier, QPoint(r.right() - 10, r.center().y()));
    QCOMPARE(triggered.count(), 0);
    QTest::mouseRelease(f.menu, Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 10, r.center().y()));
    QTRY_COMPARE(triggered.count(), 1);
    f.menu->hide();
}

void tst_RibbonSystemMenu::setSystemMenuReplaces()
{
    MenuFixture f;
    RibbonSystemButton *button = f.w.bar->systemButton();
    // The QPointer turns null when the menu is deleted, which shows that the button deletes the
    // menu it gives up. From then on f.menu must not be used.
    QPointer<RibbonSystemMenu> first = f.menu;
    auto *second = new RibbonSystemMenu(f.w.bar);
    button->setSystemMenu(second);
    QVERIFY(first.isNull());
    QCOMPARE(button->systemMenu(), second);
    // Setting the current menu again must change nothing; deleting the old menu without comparing
    // first would destroy the one being set.
    button->setSystemMenu(second);
    QCOMPARE(button->systemMenu(), second);
    button->setBackgroundColor(QColor(10, 20, 30));
    QCOMPARE(button->backgroundColor(), QColor(10, 20, 30));
}

void tst_RibbonSystemMenu::backstageReplacesMenu()
{
    MenuFixture f;
    RibbonSystemButton *button = f.w.bar->systemButton();
    QPointer<RibbonSystemMenu> menu = f.menu;
    // A null backstage is ignored, so the button keeps its menu.
    button->setBackstage(nullptr);
    QCOMPARE(button->systemMenu(), menu.data());
    {
        // The inner scope destroys the view while the button and the window are still alive, so
        // the checks after it can see how the button reacts.
        RibbonBackstageView view(&f.w.window);
        button->setBackstage(&view);
        QVERIFY(menu.isNull());
        QCOMPARE(button->systemMenu(), nullptr);
        QCOMPARE(button->backstage(), &view);
    }
    // The view was the application's; the button forgets it.
    QCOMPARE(button->backstage(), nullptr);
    QVERIFY(!f.w.bar->isBackstageVisible());
}

// The button is expected to open the backstage on a mouse click and on an animated click, and a
// press on it while the view shows must close the view without opening it again.
void tst_RibbonSystemMenu::buttonOpensBackstageByClickAndKeyboard()
{
    MenuFixture f;
    RibbonSystemButton *button = f.w.bar->systemButton();
    auto *view = new RibbonBackstageView(&f.w.window);
    button->setBackstage(view);
    f.w.show();
    QSignalSpy shown(view, &RibbonBackstageView::aboutToShow);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(shown.count(), 1);
    QVERIFY(f.w.bar->isBackstageVisible());
    // A press while it shows closes it and opens nothing.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QVERIFY(!view->isVisible());
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    // Events still queued get their chance to run here, so an opening put off until after the
    // release would show up in the checks below.
    QCoreApplication::processEvents();
    QVERIFY(!view->isVisible());
    QCOMPARE(shown.count(), 1);
    // Key tips activate the button with an animated click.
    button->animateClick();
    QTRY_VERIFY(view->isVisible());
    // Escape goes to the view itself and must close it before the call returns, since the next
    // check doesn't wait.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
}

void tst_RibbonSystemMenu::buttonOpensMenuByKeyboard()
{
    MenuFixture f;
    f.menu->addAction(QStringLiteral("New"));
    f.w.show();
    QSignalSpy shown(f.menu, &QMenu::aboutToShow);
    // Queued before the click, because opening the menu may block in an event loop of its own. The
    // callback then runs inside that loop and closes the menu, which lets the test go on.
    QTimer::singleShot(0, f.menu, [&f]() {
        QTRY_VERIFY(f.menu->isVisible());
        f.menu->close();
    });
    f.w.bar->systemButton()->animateClick();
    QTRY_COMPARE(shown.count(), 1);
    QTRY_VERIFY(!f.menu->isVisible());
}

// Where the button overlaps the title area, the title area receives the mouse events and has to
// pass them on to the button. The test sends them to the title widget at points worked out from
// the button's own coordinates.
void tst_RibbonSystemMenu::titleAreaPressReachesButton()
{
    // The ribbon sits inside a container, so that the window's, the title
    // area's and the button's coordinates all differ.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(40, 30, 0, 0);
    auto *bar = new RibbonBar(&window);
    layout->addWidget(bar);
    layout->addWidget(new QWidget(&window), 1);
    bar->addSystemButton(QStringLiteral("File"));
    bar->addPage(QStringLiteral("Home"));
    window.resize(800, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RibbonSystemButton *button = bar->systemButton();
    auto *view = new RibbonBackstageView(&window);
    button->setBackstage(view);
    QWidget *title = RibbonBarPrivate::get(bar)->titleBarWidget();
    QVERIFY(title != nullptr);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Let the button reach into the title area.
    const QPoint titleInParent = button->parentWidget()->mapFromGlobal(title->mapToGlobal(QPoint(0, 0)));
    // At 60 by 60 pixels the button covers its own point (50, 10) but not (80, 10); the presses
    // below use these two as inside and outside.
    button->setGeometry(QRect(titleInParent + QPoint(5, 2), QSize(60, 60)));
    view->open();
    QVERIFY(view->isVisible());

    // A press on the title area outside the button does nothing.
    const QPoint outside = title->mapFromGlobal(button->mapToGlobal(QPoint(80, 10)));
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, outside);
    QVERIFY(view->isVisible());
    // A press over the button is the button's: it closes the backstage.
    const QPoint inside = title->mapFromGlobal(button->mapToGlobal(QPoint(50, 10)));
    // The view has to close on the press already, as it is checked before the release is sent.
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, inside);
    QVERIFY(!view->isVisible());
    // Ends the press, so that no mouse button is left down.
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, inside);
}

// A button without a ribbon has to behave like a plain QToolButton: it has the same size hint and
// no menu, and a backstage given to it is not taken.
void tst_RibbonSystemMenu::plainButton()
{
    RibbonSystemButton button(static_cast<QWidget *>(nullptr));
    QToolButton reference;
    QCOMPARE(button.ribbonBar(), nullptr);
    QCOMPARE(button.sizeHint(), reference.sizeHint());
    QCOMPARE(button.systemMenu(), nullptr);
    RibbonBackstageView view;
    button.setBackstage(&view);
    QCOMPARE(button.backstage(), nullptr);
}

// Seven inputs with three receivers each make 21 rows, and the recent file row makes 22. That one
// has a receiver of its own because a file is announced by the list's openRecentFile signal, not
// by a command's triggered signal.
void tst_RibbonSystemMenu::commandDeletesWindow_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("receiver");
    const QStringList inputs{ QStringLiteral("click"), QStringLiteral("return"), QStringLiteral("mnemonic"),
                              QStringLiteral("key tips"), QStringLiteral("page click"), QStringLiteral("page return"),
                              QStringLiteral("bottom row") };
    for (const QString &input : inputs) {
        for (const char *receiver : { "action", "menu", "button" })
            QTest::newRow(qPrintable(input + QLatin1String(", ") + QLatin1String(receiver))) << input << QString::fromLatin1(receiver);
    }
    QTest::newRow("recent file, list") << QStringLiteral("recent file") << QStringLiteral("list");
}

void tst_RibbonSystemMenu::commandDeletesWindow()
{
    // A command of the application menu whose handler deletes the window:
    // the menu has finished with the click or key before it runs, and each
    // receiver hears it once.
    QFETCH(QString, input);
    QFETCH(QString, receiver);
    QPointer<QMainWindow> window = new QMainWindow;
    // Deletes the window when a failed check leaves the test early. It refers to the same QPointer
    // that the handler clears, so after a normal run it deletes null, which does nothing.
    struct Cleanup
    {
        QPointer<QMainWindow> &window;
        ~Cleanup() { delete window.data(); }
    } cleanup{ window };
    auto *bar = new RibbonBar(window);
    window->setMenuWidget(bar);
    window->setCentralWidget(new QWidget);
    bar->addPage(QStringLiteral("Home"));
    bar->addSystemButton(QStringLiteral("File"));
    RibbonSystemButton *button = bar->systemButton();
    RibbonSystemMenu *menu = button->systemMenu();
    QVERIFY(menu != nullptr);
    QAction *close = menu->addAction(QStringLiteral("&Close"));
    menu->addAction(QStringLiteral("&New"));
    auto *saveAs = new QAction(QStringLiteral("Save &As"), menu);
    RibbonPageSystemPopup *page = menu->addPageSystemPopup(QStringLiteral("Save a copy"), saveAs, false);
    QAction *pdf = page->addAction(QStringLiteral("&PDF"));
    page->addAction(QStringLiteral("&Text"));
    menu->addAction(saveAs);
    QAction *exitAction = menu->addPopupBarAction(QStringLiteral("Exit"));
    // Stays null except for the recent file input, which is also the only one whose receiver
    // connects to it.
    RibbonPageSystemRecentFileList *recent = nullptr;
    if (input == QLatin1String("recent file")) {
        recent = menu->addPageRecentFile(QStringLiteral("Recent"));
        recent->updateRecentFileActions({ QStringLiteral("/docs/first.txt") });
    }
    // The command is the action that the input will trigger. For the recent file input it stays at
    // close and isn't used.
    QAction *command = close;
    if (input.startsWith(QLatin1String("page")))
        command = pdf;
    else if (input == QLatin1String("bottom row"))
        command = exitAction;

    int ran = 0;
    // Deletes the window, and with it the menu, button and action that may be sending the signal.
    // The counter is a local of the test and outlives them.
    auto run = [&ran, &window] {
        ++ran;
        delete window.data();
    };
    if (receiver == QLatin1String("action")) {
        connect(command, &QAction::triggered, run);
    } else if (receiver == QLatin1String("menu")) {
        // The menu and the button report whichever action was triggered, so the handler has to
        // compare it with the command. The small run closure is copied, while the variables it
        // refers to stay in the test function.
        connect(menu, &QMenu::triggered, [&, run](QAction *a) {
            if (a == command)
                run();
        });
    } else if (receiver == QLatin1String("button")) {
        connect(button, &QToolButton::triggered, [&, run](QAction *a) {
            if (a == command)
                run();
        });
    } else {
        connect(recent, &RibbonPageSystemRecentFileList::openRecentFile, run);
    }

    window->resize(800, 400);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    bool driven = false;
    QTimer poll;
    poll.setInterval(5);
    // The call that opens the menu doesn't return until the menu has closed, so the input has to
    // come from a timer that runs inside the menu's event loop. It checks every 5 ms and acts once
    // the menu is visible.
    connect(&poll, &QTimer::timeout, &poll, [&] {
        // The window is tested before the menu because the menu is destroyed along with it; the
        // other order could read a deleted menu.
        if (driven || window.isNull() || !menu->isVisible())
            return;
        // Set before any input is sent. The timer keeps repeating, and a later tick that found the
        // menu still visible would otherwise send the input a second time.
        driven = true;
        if (input == QLatin1String("click") || input == QLatin1String("key tips")) {
            if (input == QLatin1String("key tips")) {
                // The menu's own key tips may appear after the menu does, so C is sent once they
                // are showing.
                QTRY_VERIFY(bar->isKeyTipsShowing());
                QTest::keyClick(menu, Qt::Key_C);
            } else {
                const QPoint p = menu->actionGeometry(close).center();
                QTest::mouseMove(menu, p);
                QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, p);
                QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, p);
            }
        } else if (input == QLatin1String("return")) {
            menu->setActiveAction(close);
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (input == QLatin1String("mnemonic")) {
            QTest::keyClick(menu, Qt::Key_C);
        } else if (input.startsWith(QLatin1String("page"))) {
            // Making "Save As" the active item opens its page. The input then goes to the page, so
            // the command triggered belongs to a nested menu.
            menu->setActiveAction(saveAs);
            QTRY_VERIFY(page->isVisible());
            if (input == QLatin1String("page return")) {
                page->setActiveAction(pdf);
                QTest::keyClick(page, Qt::Key_Return);
            } else {
                const QPoint p = page->actionGeometry(pdf).center();
                QTest::mouseMove(page, p);
                QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, p);
                QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, p);
            }
        } else if (input == QLatin1String("bottom row")) {
            for (RibbonSystemMenuButton *b : menu->findChildren<RibbonSystemMenuButton *>()) {
                if (b->defaultAction() == exitAction)
                    QTest::mouseClick(b, Qt::LeftButton);
            }
        } else {
            QTest::keyClick(menu, Qt::Key_1);
        }
    });
    // Has to start before the menu opens, since nothing after the opening call runs until the menu
    // has closed.
    poll.start();
    // Opened as the user does, modally from the button (or by its key tip).
    if (input == QLatin1String("key tips")) {
        // Pressing and releasing Alt shows the key tips, and F then opens the "File" button's
        // menu. The focus widget is looked up for each event because showing the tips may move the
        // focus.
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        QVERIFY(bar->isKeyTipsShowing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F);
    } else {
        button->showMenu();
    }
    // Only the timer sets this flag, so it also shows that an event loop ran while the menu was
    // open. Without this check, a menu that never appeared would be noticed only as a window that
    // wasn't deleted.
    QVERIFY(driven);
    QTRY_VERIFY(window.isNull());
    // A command delivered twice would find the window already gone, and deleting null does no
    // harm, so the count is what reveals it.
    QCOMPARE(ran, 1);
}

// Supplies a main function that creates the application object and runs the test class. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(tst_RibbonSystemMenu)
#include "tst_ribbonsystemmenu.moc"
