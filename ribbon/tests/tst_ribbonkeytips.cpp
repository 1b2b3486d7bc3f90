/*
 * Sends Alt and letters to ribbon windows and checks which key tips appear, which level they
 * belong to, what they run and where the focus ends up. The tests of whole key sequences build a
 * KeyWindow or a DocumentWindow, which shows an active window with the focus in an editor, then
 * send keys to whatever widget has the focus at that moment. They read the results from the bar's
 * private controller, which holds the tips and a stack of levels: the bar first, then a page, a
 * menu or a collapsed group. Menus opened by a tip run modally, so those tests answer them from
 * timers.
 */
#include <QtTest/QtTest>

#include "ribbontestutils.h"

#include "ribbonkeytip.h"
#include "ribbonkeytipcontroller_p.h"
#include "ribbonmainwindow.h"
#include "ribbonquickaccessbar.h"
#include "ribbongallery.h"
#include "ribbongallerycontrol.h"
#include "ribbongallerygroup.h"
#include "ribbonbuttoncontrols.h"
#include "ribbonsystembutton.h"
#include "ribbonsystemmenu.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonwidgetcontrols.h"
#include "officepopupmenu.h"

#include "ribbontabbar_p.h"
#include "ribbongroup_p.h"
#include "ribbonpopups_p.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QToolButton>

#include <memory>

namespace standin {

// Stands for the application menu's page popup, which the key tips know by
// class name only.
class RibbonPageSystemPopup : public QMenu
{
    Q_OBJECT
public:
    using QMenu::QMenu;
};

} // namespace standin

// Qt Test finds its work through the meta-object. The private slots are the tests, except init,
// which runs before each test function and data row, and the slots ending in _data, which fill the
// table for the slot named without that ending. A new test has to be declared here to be run at
// all, and a table slot must match its partner's name exactly.
class tst_RibbonKeyTips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void mnemonics_data();
    void mnemonics();
    void quickAccessNumbersUnique();
    void tipWidget();
    void barTipsKeepClearOfEachOther_data();
    void barTipsKeepClearOfEachOther();

    void altShowsAndHides();
    void roundsKeepNothing();
    void tipsAtTabsJustAdded();
    void altWithOtherKey();
    void disabled();
    void typingNarrowsAndOpensPage();
    void complementOff();
    void onlyActiveWindowAnswers();
    void quickAccessButtonsNumbered();
    void menuLevels();
    void controlMenuGetsLevel();
    void narrowingDropsOtherLetters();
    void removedGroupTipsGo_data();
    void removedGroupTipsGo();
    void systemMenuPages();
    void focusGoesBack_data();
    void focusGoesBack();
    void keyStringsReachable_data();
    void keyStringsReachable();
    void menuClosedFromCode_data();
    void menuClosedFromCode();
    void collapsedGroupOpensByTip();
    void collapsedGroupEditorGivesFocusBack();
    void altUsedWithMouse_data();
    void altUsedWithMouse();
    void altAloneWhileATipShows();
    void tabKeyOpensOnlyThePage();
    void tipFocusesEditor_data();
    void tipFocusesEditor();
    void checkBoxTipKeepsPlace();
    void galleryTipGivesKeyboard_data();
    void galleryTipGivesKeyboard();
    void recentFileDigitAfterTips_data();
    void recentFileDigitAfterTips();
};

// The negative lookahead lets through warnings that begin with "This plugin does not support ",
// which a platform plugin prints for calls it lacks. Other warnings, such as one for a failed
// connect, fail the running test. The setting holds for one test function only, so it is made
// here, before each of them, and not once at the start.
void tst_RibbonKeyTips::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

namespace {

// Goes through the bar's private object, because the tests look at things behind the public calls:
// the tips themselves and the stack of levels, whose last entry is the page, menu or group whose
// tips are showing.
RibbonKeyTipController *controllerOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_keyTipController;
}

// Keeps the controller's own order, on which the exact list comparisons below depend: Alt on the
// pages Home and Help gives HO, HE in that order. Once a first letter is typed, the tips that no
// longer match are missing from the list, so it can be shorter than what was first shown.
QStringList keyStrings(RibbonBar *bar)
{
    QStringList list;
    for (RibbonKeyTip *tip : controllerOf(bar)->keyTips())
        list << tip->stringTip();
    return list;
}

// A window with Home and Help pages, shown and active, focus on an editor.
struct KeyWindow
{
    RibbonWindow w;
    // A child of the central widget, so Qt's parent ownership deletes it with the window.
    QLineEdit *editor;
    // Reached by typing H, E, A; the tests watch its triggered signal to see that a control's tip
    // ran it.
    QAction *about = nullptr;

    // The order matters: a window has to be active before a child of it can hold the application's
    // focus, and the editor has to hold it before a test presses Alt, since alt() sends its keys
    // to the focus widget and altShowsAndHides expects the focus back here. The captions Home and
    // Help share their first letter on purpose, so that their tips need two letters.
    KeyWindow()
    {
        RibbonPage *home = w.bar->addPage(QStringLiteral("Home"));
        home->addGroup(QStringLiteral("Clipboard"))->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
        RibbonPage *help = w.bar->addPage(QStringLiteral("Help"));
        about = help->addGroup(QStringLiteral("Support"))->addAction(testIcon(), QStringLiteral("About"), Qt::ToolButtonTextUnderIcon);
        editor = new QLineEdit(w.window.centralWidget());
        w.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
    }

    // Acts as a toggle: the first call shows the tips, the next one hides them. The target is
    // looked up again for the release, because the press may have moved the focus, and a real
    // keyboard sends the release to the widget that has the focus by then. Without a focus widget
    // the window itself gets the key.
    void alt()
    {
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
        QTest::keyPress(target, Qt::Key_Alt);
        target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
        QTest::keyRelease(target, Qt::Key_Alt);
    }

    // Looks up the focus widget at the time of the call, so an Escape sent after Alt reaches
    // whatever holds the keyboard while the tips show.
    void type(Qt::Key key, char text)
    {
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
        QTest::keyClick(target, key, Qt::NoModifier);
        Q_UNUSED(text);
    }
};

} // namespace

// The letter after a single & becomes the key tip, in upper case. A doubled && is a literal
// ampersand and is passed over as a pair, so "A && B &c" gives C. An & with nothing after it, a
// text without one and an empty text all give an empty string, meaning no tip.
void tst_RibbonKeyTips::mnemonics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("letter") << QStringLiteral("&file") << QStringLiteral("F");
    QTest::newRow("middle") << QStringLiteral("Pa&ste") << QStringLiteral("S");
    QTest::newRow("escaped") << QStringLiteral("A && B &c") << QStringLiteral("C");
    QTest::newRow("trailing") << QStringLiteral("Copy&") << QString();
    QTest::newRow("none") << QStringLiteral("Copy") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void tst_RibbonKeyTips::mnemonics()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(RibbonKeyTipController::mnemonicKeyTip(text), key);
}

void tst_RibbonKeyTips::quickAccessNumbersUnique()
{
    QSet<QString> seen;
    int position = 0;
    for (;; ++position) {
        // The loop has no bound of its own. It ends at the empty string that marks the end of the
        // numbers, or at the first repeated or overlapping tip, which fails the test.
        const QString tip = RibbonKeyTipController::quickAccessKeyTip(position);
        if (tip.isEmpty())
            break;
        // An equal tip would also fail the comparison of starts below; asked first, it puts the
        // repeated tip into the message.
        QVERIFY2(!seen.contains(tip), qPrintable(tip));
        // No tip is the start of another, so each can be typed to its end.
        for (const QString &other : std::as_const(seen))
            QVERIFY(!tip.startsWith(other) && !other.startsWith(tip));
        seen.insert(tip);
    }
    // Positions 0 to 8 leave room for nine single digits, and 0 alone is not among them, since it
    // starts the longer tips. Positions 9 to 17 run from 09 down to 01, and 0A follows at 18. That
    // leaves 44 - 18 = 26 positions, as many as there are letters from A to Z.
    QCOMPARE(position, 44);
    QCOMPARE(RibbonKeyTipController::quickAccessKeyTip(0), QStringLiteral("1"));
    QCOMPARE(RibbonKeyTipController::quickAccessKeyTip(9), QStringLiteral("09"));
    QCOMPARE(RibbonKeyTipController::quickAccessKeyTip(17), QStringLiteral("01"));
    QCOMPARE(RibbonKeyTipController::quickAccessKeyTip(18), QStringLiteral("0A"));
}

// Checks how placement() turns a point and an alignment into a rectangle. With AlignHCenter alone
// the tip is centred on x and hangs down from y, so its top stays at 50. With AlignTopLeft the
// point is the corner itself, and with both centre flags the middle of the tip lies on the point
// in both directions.
void tst_RibbonKeyTips::tipWidget()
{
    // Declared before the tips so that it is destroyed after them; they are given pointers to it.
    QWidget bar;
    RibbonKeyTip disabled(&bar, &bar, QStringLiteral("X"), QPoint(100, 50), RibbonKeyTip::AlignHCenter, false);
    QVERIFY(!disabled.isEnabled());
    // QWidget stores the opacity in whole steps of 1/255, so 0.5 reads back as 127/255, about
    // 0.498. An exact comparison would fail.
    QVERIFY(qAbs(disabled.windowOpacity() - 0.5) < 0.01);
    // A narrow letter, so that the minimum size of 16 by 15 is put to the test and not just the
    // width of a wide text.
    disabled.setStringTip(QStringLiteral("I"));
    const QRect r = disabled.placement(&bar);
    QVERIFY(r.width() >= 16);
    QVERIFY(r.height() >= 15);
    QCOMPARE(r.top(), 50);
    // The division is done in floating point and the fraction cut off at the end. A width of 16
    // gives 100 - 8 = 92; a width of 17 gives 91.5 and so 91, where whole-number division of 17 by
    // 2 would give 92.
    QCOMPARE(r.left(), int(100 - r.width() / 2.0));
    RibbonKeyTip corner(&bar, &bar, QStringLiteral("X"), QPoint(10, 20), RibbonKeyTip::AlignTopLeft, true);
    QCOMPARE(corner.placement(&bar).topLeft(), QPoint(10, 20));
    RibbonKeyTip centred(&bar, &bar, QStringLiteral("X"), QPoint(10, 20),
                         RibbonKeyTip::AlignHCenter | RibbonKeyTip::AlignVCenter, true);
    const QRect c = centred.placement(&bar);
    QCOMPARE(c.top(), int(20 - c.height() / 2.0));
    // The rounded mask follows the size.
    corner.show();
    corner.resize(30, 20);
    QCOMPARE(corner.mask().boundingRect().size(), QSize(30, 20));
    // A second size shows that the mask is made anew with each resize; one made a single time
    // would pass the check above.
    corner.resize(40, 22);
    QCOMPARE(corner.mask().boundingRect().size(), QSize(40, 22));
}

// Four choices of two values each make 16 rows. The row name spells out the combination, so a
// failure tells at once which layout had overlapping tips.
void tst_RibbonKeyTips::barTipsKeepClearOfEachOther_data()
{
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<RibbonBar::BarPosition>("quickAccess");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QString>("style");
    for (const bool simplified : { false, true }) {
        for (const RibbonBar::BarPosition position : { RibbonBar::TopPosition, RibbonBar::BottomPosition }) {
            for (const bool embedded : { false, true }) {
                for (const char *style : { "", "Fusion" }) {
                    QTest::addRow("%s, quick access %s, %s, %s", simplified ? "simplified" : "classic",
                                  position == RibbonBar::TopPosition ? "above" : "below",
                                  embedded ? "in a page" : "own window", *style ? style : "suite style")
                        << simplified << position << embedded << QString::fromLatin1(style);
                }
            }
        }
    }
}

// The key tips of the quick access buttons, the tabs and the application
// button, as a document window or a window laid in a page shows them: each
// tip can be read whole.
void tst_RibbonKeyTips::barTipsKeepClearOfEachOther()
{
    QFETCH(bool, simplified);
    QFETCH(RibbonBar::BarPosition, quickAccess);
    QFETCH(bool, embedded);
    QFETCH(QString, style);
    // QWidget::setStyle() does not take the style over, so it is owned here, and it is declared
    // before the host and the window so that it is destroyed after the widgets that draw with it.
    std::unique_ptr<QStyle> ownStyle(style.isEmpty() ? nullptr : QStyleFactory::create(style));
    QWidget host;
    auto *window = new RibbonMainWindow(embedded ? &host : nullptr, embedded ? Qt::Widget : Qt::Window);
    // Exactly one owner in either case: an embedded window is a child of host and goes with it,
    // and a window of its own is deleted by this pointer. Holding the embedded one here too would
    // give it two owners.
    std::unique_ptr<RibbonMainWindow> owned(embedded ? nullptr : window);
    if (ownStyle != nullptr)
        window->setStyle(ownStyle.get());
    window->setWindowTitle(QStringLiteral("Document"));
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    for (const char *title : { "Home", "Insert", "View" }) {
        RibbonPage *page = bar->addPage(QString::fromLatin1(title));
        page->addGroup(QStringLiteral("Clipboard"))->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    }
    // A page with a context title adds a fourth tab next to Home, Insert and View, so its tip
    // takes part in the check as well.
    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextColor(Orvane::ContextColorGreen);
    bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
    bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Undo"));
    bar->setQuickAccessBarPosition(quickAccess);
    bar->setSimplifiedMode(simplified);
    window->setCentralWidget(new QLineEdit);
    if (embedded) {
        // Laid in a page as a gallery lays it.
        auto *layout = new QVBoxLayout(&host);
        layout->addWidget(new QLabel(QStringLiteral("Key tips:")));
        window->setFixedSize(1000, 260);
        layout->addWidget(window, 0, Qt::AlignLeft);
        window->show();
        host.show();
    } else {
        window->resize(1000, 260);
        window->show();
    }
    // Only a top-level window can be activated. The embedded ribbon window is an ordinary child
    // widget, so host is activated in its place.
    QWidget *top = embedded ? &host : window;
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    // Sent to the bar directly, so the outcome does not hang on which widget holds the focus in
    // the two kinds of window. The press carries the Alt modifier and the release does not, as Alt
    // is up by then. The same two events are sent once more at the end to take the tips away.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &release);
    QVERIFY(bar->isKeyTipsShowing());

    QList<RibbonKeyTip *> shown;
    for (RibbonKeyTip *tip : controllerOf(bar)->keyTips()) {
        if (tip->isVisible())
            shown.append(tip);
    }
    // Two quick access buttons, four tabs and the application button.
    QStringList strings;
    for (RibbonKeyTip *tip : std::as_const(shown))
        strings.append(tip->stringTip());
    // The number is checked before the overlaps, since a tip that is missing could not cover
    // another and the loop below would pass without it. On failure the message lists the tips that
    // were found.
    QVERIFY2(shown.size() == 7, qPrintable(strings.join(QLatin1Char(' '))));
    // Each pair is compared once, as j starts after i: seven tips make 21 pairs. Rectangles that
    // only touch along an edge do not intersect, so tips may stand directly side by side.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown.at(i)->geometry();
            const QRect b = shown.at(j)->geometry();
            QVERIFY2(!a.intersects(b), qPrintable(QStringLiteral("\"%1\" at %2,%3 %4x%5 covers \"%6\" at %7,%8 %9x%10")
                                                      .arg(shown.at(i)->stringTip()).arg(a.x()).arg(a.y())
                                                      .arg(a.width()).arg(a.height())
                                                      .arg(shown.at(j)->stringTip()).arg(b.x()).arg(b.y())
                                                      .arg(b.width()).arg(b.height())));
        }
    }
    QApplication::sendEvent(bar, &press);
    QApplication::sendEvent(bar, &release);
    QVERIFY(!bar->isKeyTipsShowing());
}

// The signal comes once on showing, with true, and once more on hiding. The controller's list has
// to be empty as soon as the second Alt is done, while the return of the focus to the editor may
// take a turn of the event loop and is waited for.
void tst_RibbonKeyTips::altShowsAndHides()
{
    KeyWindow k;
    QSignalSpy showed(k.w.bar, &RibbonBar::keyTipsShowed);
    k.alt();
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 1);
    QCOMPARE(showed.at(0).at(0).toBool(), true);
    // Both captions start with H, so a single letter could not tell them apart and each takes the
    // next letter of its own caption: HO for Home, HE for Help.
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("HO"), QStringLiteral("HE") }));
    for (RibbonKeyTip *tip : controllerOf(k.w.bar)->keyTips()) {
        QVERIFY(tip->isVisible());
        QVERIFY(tip->width() >= 16);
        QVERIFY(tip->height() >= 15);
    }
    k.alt();
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 2);
    QVERIFY(controllerOf(k.w.bar)->keyTips().isEmpty());
    QTRY_VERIFY(k.editor->hasFocus());
}

namespace {

// QObject::receivers is protected: reached through a pointer to it taken
// in a class derived from QObject, which is allowed to name it.
struct ReceiverCount : QObject
{
    // ReceiverCount does not declare receivers() itself, so the pointer taken through it has the
    // type of QObject's member and can be called on an object of any QObject class. The signal
    // must be written with SIGNAL(), because receivers() looks it up by that encoded text.
    static int of(const QObject *object, const char *signal)
    {
        int (QObject::*receivers)(const char *) const = &ReceiverCount::receivers;
        return (object->*receivers)(signal);
    }
};

} // namespace

void tst_RibbonKeyTips::roundsKeepNothing()
{
    // Alt shows the tips, Escape hides them, over and over as a user does
    // it all day: what a round creates goes with it. Counted after a few
    // rounds, when whatever is made once has been made: the widgets alive,
    // the objects under the bar, and the connections to each element that
    // had a tip (the tabs, a quick access button, the application button).
    KeyWindow k;
    k.w.bar->addSystemButton(QStringLiteral("File"));
    QAction *undo = k.w.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Undo"));
    k.w.bar->updateLayout();
    // Both have to be visible before the first Alt, as the checks further down require that each
    // of them had a tip.
    QTRY_VERIFY(k.w.bar->systemButton()->isVisible() && k.w.bar->quickAccessBar()->isVisible());
    // One full turn of showing and hiding. It has to end with no clean-up pending, so that the
    // counts taken afterwards hold only what is really still there.
    const auto round = [&k] {
        k.alt();
        QVERIFY(k.w.bar->isKeyTipsShowing());
        k.type(Qt::Key_Escape, 0);
        QVERIFY(!k.w.bar->isKeyTipsShowing());
        // As the event loop does between the user's keys.
        QCoreApplication::processEvents();
        // processEvents() leaves requests made with deleteLater() waiting, so they are carried out
        // here. Without this, objects already given up would be counted as kept and the totals
        // would rise from round to round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QList<QPointer<QObject>> owners;
    // Gives one line of text and not a list of numbers, so that a failed comparison shows which
    // count has moved. An element goes by its object name, or by its class name if it has none.
    const auto kept = [&] {
        QStringList counts;
        counts << QStringLiteral("widgets %1").arg(QApplication::allWidgets().size())
               << QStringLiteral("objects under the bar %1").arg(k.w.bar->findChildren<QObject *>().size());
        for (const QPointer<QObject> &owner : std::as_const(owners)) {
            // A connection to an element's destroyed() signal that was made anew with each showing
            // and never undone would raise this number by one a round.
            counts << QStringLiteral("%1 %2").arg(owner->objectName().isEmpty() ? QLatin1String(owner->metaObject()->className())
                                                                                 : owner->objectName())
                          .arg(ReceiverCount::of(owner, SIGNAL(destroyed(QObject*))));
        }
        return counts.join(QStringLiteral(", "));
    };
    // The owners are collected while the tips show, because the tips that name them are gone after
    // Escape.
    k.alt();
    for (RibbonKeyTip *tip : controllerOf(k.w.bar)->keyTips())
        owners.append(tip->owner());
    k.type(Qt::Key_Escape, 0);
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    // Every kind of element had its tip.
    bool quickAccess = false;
    bool tab = false;
    bool application = false;
    for (const QPointer<QObject> &owner : std::as_const(owners)) {
        auto *button = qobject_cast<QToolButton *>(owner.data());
        // The button is recognised by its action, since the quick access bar makes the button
        // itself and only the action is known here.
        quickAccess |= button != nullptr && button->defaultAction() == undo;
        tab |= qobject_cast<RibbonTab *>(owner.data()) != nullptr;
        application |= owner == k.w.bar->systemButton();
    }
    // Without these three checks an element that got no tip would simply be left out of the
    // counting, and the test would pass without having looked at it.
    QVERIFY(quickAccess);
    QVERIFY(tab);
    QVERIFY(application);
    for (int i = 0; i < 10; ++i)
        round();
    const QString before = kept();
    // With 100 rounds, a single object or connection left behind per round shows as a difference
    // of 100.
    for (int i = 0; i < 100; ++i)
        round();
    QCOMPARE(kept(), before);
}

void tst_RibbonKeyTips::tipsAtTabsJustAdded()
{
    // Pages added one call each and key tips asked for before the event loop
    // has run: each tab's tip stands under its tab as laid out.
    KeyWindow k;
    for (const char *title : { "Insert", "Design", "Layout" })
        k.w.bar->addPage(QString::fromLatin1(title));
    k.alt();
    QVERIFY(k.w.bar->isKeyTipsShowing());
    RibbonTabBar *tabs = RibbonBarPrivate::get(k.w.bar)->tabBar();
    int found = 0;
    for (RibbonKeyTip *tip : controllerOf(k.w.bar)->keyTips()) {
        auto *tab = qobject_cast<RibbonTab *>(tip->owner());
        if (tab == nullptr)
            continue;
        ++found;
        // tabRect() is relative to the tab bar, while the tip's point is compared in screen
        // coordinates, so the corner is mapped first and the size kept. QRect::center() rounds
        // down: a tab starting at 100 and 60 wide ends at pixel 159, and its tip is expected at
        // 129.
        const int index = tabs->tabIndex(tab);
        const QRect rect(tabs->mapToGlobal(tabs->tabRect(index).topLeft()), tabs->tabRect(index).size());
        QCOMPARE(tip->point().x(), rect.center().x());
    }
    // Home and Help from KeyWindow and the three pages added here. The count keeps the loop from
    // passing because no tip belonged to a tab.
    QCOMPARE(found, 5);
    k.alt();
    QVERIFY(!k.w.bar->isKeyTipsShowing());
}

// A key pressed between the press and the release of Alt makes Alt a modifier, so its release must
// not show the tips. The empty spy also rules out tips that appeared for a moment and went again.
void tst_RibbonKeyTips::altWithOtherKey()
{
    KeyWindow k;
    QSignalSpy showed(k.w.bar, &RibbonBar::keyTipsShowed);
    QTest::keyPress(k.editor, Qt::Key_Alt);
    QTest::keyPress(k.editor, Qt::Key_F4, Qt::AltModifier);
    QTest::keyRelease(k.editor, Qt::Key_F4, Qt::AltModifier);
    QTest::keyRelease(k.editor, Qt::Key_Alt);
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 0);
}

// With key tips switched off, Alt must do nothing at all: the spy would catch a mode that was
// entered and left again within the two key events.
void tst_RibbonKeyTips::disabled()
{
    KeyWindow k;
    k.w.bar->setKeyTipsEnable(false);
    QSignalSpy showed(k.w.bar, &RibbonBar::keyTipsShowed);
    k.alt();
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 0);
}

// Follows the levels down and back. H fits both HO and HE, so both stay; E completes HE, opens
// Help and puts that page on top of the bar, which makes two levels. On the page, About has the
// tip A. Each Escape takes one level off, and at the bar's own level it ends the mode.
void tst_RibbonKeyTips::typingNarrowsAndOpensPage()
{
    KeyWindow k;
    k.alt();
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QCOMPARE(keyStrings(k.w.bar).size(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    QCOMPARE(k.w.bar->currentPageIndex(), 1);
    RibbonKeyTipController *c = controllerOf(k.w.bar);
    QCOMPARE(c->levels().size(), 2);
    QCOMPARE(c->levels().last(), k.w.bar->page(1));
    QVERIFY(keyStrings(k.w.bar).contains(QStringLiteral("A")));
    // Escape goes back one level, then ends the mode.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QCOMPARE(c->levels().size(), 1);
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("HO"), QStringLiteral("HE") }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!k.w.bar->isKeyTipsShowing());

    // A control's tip runs it and ends the mode.
    QSignalSpy triggered(k.about, &QAction::triggered);
    k.alt();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    // The mode has to be over as soon as the key is handled, which the line above checks without
    // waiting; the action itself is given time to run.
    QTRY_COMPARE(triggered.count(), 1);
}

// With the complement off, no letters are made up from captions: a tip comes from a mnemonic or
// from setKeyTip() only. At first just "&Help" has one, so Home stays without a tip. Then Home's
// action is given "y", which shows as Y and comes first because the list follows the order of the
// pages.
void tst_RibbonKeyTips::complementOff()
{
    KeyWindow k;
    k.w.bar->setKeyTipsComplement(false);
    k.w.bar->page(1)->setTitle(QStringLiteral("&Help"));
    k.alt();
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("H") }));
    k.alt();
    // Set while no tips show, so the following Alt builds the list with the new text.
    RibbonBar::setKeyTip(k.w.bar->page(0)->defaultAction(), QStringLiteral("y"));
    k.alt();
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("Y"), QStringLiteral("H") }));
    k.alt();
}

void tst_RibbonKeyTips::onlyActiveWindowAnswers()
{
    // Built first, so that k, which is activated after it, is the active window when Alt is
    // pressed.
    KeyWindow other;
    KeyWindow k;
    QVERIFY(k.w.window.isActiveWindow());
    k.alt();
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QVERIFY(!other.w.bar->isKeyTipsShowing());
    // Keys typed in the window are taken only while its tips show.
    k.alt();
    // keyClick() with a key code and no Shift delivers the lower-case letter, hence the "h"
    // expected in the editor. With the tips hidden again, H is ordinary text and opens no page.
    QTest::keyClick(k.editor, Qt::Key_H);
    QCOMPARE(k.editor->text(), QStringLiteral("h"));
}

// Eleven numbered buttons go past the nine single digits, so the two-character tips starting with
// 0 are needed too. The twelfth button has a tip of its own, S, which it keeps in place of a
// number.
void tst_RibbonKeyTips::quickAccessButtonsNumbered()
{
    KeyWindow k;
    RibbonQuickAccessBar *quick = k.w.bar->quickAccessBar();
    for (int i = 0; i < 11; ++i)
        quick->addAction(testIcon(), QStringLiteral("Command %1").arg(i));
    QAction *saved = quick->addAction(testIcon(), QStringLiteral("Save"));
    RibbonBar::setKeyTip(saved, QStringLiteral("S"));
    k.w.bar->updateLayout();
    QTRY_VERIFY(quick->isVisible());
    k.alt();
    const QStringList keys = keyStrings(k.w.bar);
    QStringList numbered;
    for (const QString &key : keys) {
        // Looking at the first character is enough: the numbers are either a single digit or two
        // characters starting with 0, and no caption or explicit tip used here starts with a
        // digit.
        if (key.at(0).isDigit())
            numbered << key;
    }
    QCOMPARE(numbered.size(), 11);
    QCOMPARE(QSet<QString>(numbered.begin(), numbered.end()).size(), 11);
    QVERIFY(keys.contains(QStringLiteral("S")));
    k.alt();
}

void tst_RibbonKeyTips::menuLevels()
{
    // A menu that opens while tips show gets a level of its own; closing it
    // returns to the level below, and its entries run their actions.
    KeyWindow k;
    QMenu menu(&k.w.window);
    QAction *copy = menu.addAction(QStringLiteral("&Copy"));
    menu.addAction(QStringLiteral("Cut"));
    QSignalSpy copied(copy, &QAction::triggered);
    k.alt();
    RibbonKeyTipController *c = controllerOf(k.w.bar);
    // popup() returns at once, unlike a menu run modally, so the test can go on from here and wait
    // for the new level.
    menu.popup(k.w.window.mapToGlobal(QPoint(20, 20)));
    QTRY_COMPARE(c->levels().size(), 2);
    QCOMPARE(c->levels().last(), &menu);
    // The mnemonic C of "&Copy" would be the start of a tip for Cut as well, so both get a second
    // letter from their captions.
    QCOMPARE(keyStrings(k.w.bar), QStringList({QStringLiteral("CO"), QStringLiteral("CU")}));
    menu.hide();
    // Checked without waiting: hiding the menu has to take its level off before hide() returns.
    QCOMPARE(c->levels().size(), 1);
    QCOMPARE(keyStrings(k.w.bar), QStringList({QStringLiteral("HO"), QStringLiteral("HE")}));

    menu.popup(k.w.window.mapToGlobal(QPoint(20, 20)));
    QTRY_COMPARE(c->levels().size(), 2);
    QTest::keyClick(&menu, Qt::Key_C);
    QTest::keyClick(&menu, Qt::Key_O);
    QTRY_COMPARE(copied.count(), 1);
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(menu.isHidden());
}

void tst_RibbonKeyTips::controlMenuGetsLevel()
{
    // The tip of a split button opens its menu, whose entries get tips of
    // their own; choosing one runs it and ends the mode.
    KeyWindow k;
    auto *menu = new QMenu(&k.w.window);
    QAction *zoomIn = menu->addAction(QStringLiteral("Zoom In"));
    menu->addAction(QStringLiteral("Zoom Out"));
    k.w.bar->page(0)->addGroup(QStringLiteral("View"))->addAction(testIcon(), QStringLiteral("Zoom"),
                                                                 Qt::ToolButtonTextUnderIcon, menu);
    k.w.bar->updateLayout();
    QSignalSpy zoomed(zoomIn, &QAction::triggered);
    RibbonKeyTipController *c = controllerOf(k.w.bar);
    k.alt();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O);
    QCOMPARE(c->levels().size(), 2);
    QVERIFY(keyStrings(k.w.bar).contains(QStringLiteral("Z")));

    // The menu runs modally: it is looked at and answered from a timer.
    bool seen = false;
    // Copied while the menu is open and compared once it has closed. The tips are gone by then,
    // and a QCOMPARE that failed inside the lambda would leave only the lambda and not the test.
    QList<QObject *> levelsWhileOpen;
    QStringList keysWhileOpen;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &poll, [&] {
        // Answers once only. The timer keeps firing while the menu's own loop runs, and a second
        // pass would send the letters again.
        if (seen || !menu->isVisible())
            return;
        seen = true;
        levelsWhileOpen = c->levels();
        keysWhileOpen = keyStrings(k.w.bar);
        QTest::keyClick(menu, Qt::Key_Z);
        QTest::keyClick(menu, Qt::Key_I);
        // If the letters did not choose an entry, the menu would stay open and its modal loop
        // would never return. Closing it here lets the checks below report the failure.
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    QTRY_VERIFY(seen);
    poll.stop();
    QCOMPARE(levelsWhileOpen.size(), 3);
    QCOMPARE(levelsWhileOpen.last(), menu);
    // Both entries begin with the word Zoom, whose letters cannot tell them apart, so the second
    // letter is taken from In and Out. The three levels are the bar, the page and the menu.
    QCOMPARE(keysWhileOpen, QStringList({ QStringLiteral("ZI"), QStringLiteral("ZO") }));
    QTRY_COMPARE(zoomed.count(), 1);
    QTRY_VERIFY(menu->isHidden());
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    QVERIFY(c->keyTips().isEmpty());
}

void tst_RibbonKeyTips::narrowingDropsOtherLetters()
{
    // Typing the first letter of some tips hides the tips that start with
    // another letter; the next letter is matched among those that stay.
    KeyWindow k;
    k.w.bar->insertPage(1, QStringLiteral("Insert"));
    // Given in lower case and shown as IE. It shares its second letter with Help's HE, which is
    // what the later step with E depends on.
    RibbonBar::setKeyTip(k.w.bar->page(1)->defaultAction(), QStringLiteral("ie"));
    k.alt();
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("HO"), QStringLiteral("IE"), QStringLiteral("HE") }));
    RibbonKeyTipController *c = controllerOf(k.w.bar);
    // A guarded pointer, because the controller may either delete or merely hide a tip that has
    // dropped out. The check after H accepts both.
    QPointer<RibbonKeyTip> insert = c->keyTips().at(1);
    QVERIFY(insert->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("HO"), QStringLiteral("HE") }));
    QVERIFY(insert.isNull() || !insert->isVisible());
    // E is the second letter of both IE and HE: only HE is still in play.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    // Help is at index 2 now that Insert stands between it and Home. If IE were still being
    // matched, E could lead to page 1.
    QCOMPARE(k.w.bar->currentPageIndex(), 2);
    QCOMPARE(c->levels().last(), k.w.bar->page(2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("HO"), QStringLiteral("IE"), QStringLiteral("HE") }));
    // Starting with the other letter leaves only its tip.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
    QCOMPARE(keyStrings(k.w.bar), QStringList({ QStringLiteral("IE") }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
    QCOMPARE(k.w.bar->currentPageIndex(), 1);
    QCOMPARE(c->levels().last(), k.w.bar->page(1));
    k.alt();
}

void tst_RibbonKeyTips::removedGroupTipsGo_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed") << QStringLiteral("remove");
    QTest::newRow("detached") << QStringLiteral("detach");
    QTest::newRow("hidden") << QStringLiteral("hide");
}

// Home shows P for Paste and N for Normal. Once the first group is gone, P must be missing from
// the list at once while N stays, and the mode must go on. A P typed after that matches nothing
// and leaves the tips showing, and Escape steps back to the bar's level as usual.
void tst_RibbonKeyTips::removedGroupTipsGo()
{
    // The application takes a group away while its tips show: they go with
    // it, and its letters no longer match.
    QFETCH(QString, how);
    KeyWindow k;
    RibbonPage *home = k.w.bar->page(0);
    RibbonGroup *clipboard = home->group(0);
    RibbonGroup *styles = home->addGroup(QStringLiteral("Styles"));
    styles->addAction(testIcon(), QStringLiteral("Normal"), Qt::ToolButtonTextUnderIcon);
    k.w.bar->updateLayout();
    k.alt();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O);
    RibbonKeyTipController *c = controllerOf(k.w.bar);
    QCOMPARE(c->levels().last(), home);
    QVERIFY(keyStrings(k.w.bar).contains(QStringLiteral("P")));
    QVERIFY(keyStrings(k.w.bar).contains(QStringLiteral("N")));
    QList<QPointer<RibbonKeyTip>> paste;
    for (RibbonKeyTip *tip : c->keyTips()) {
        if (tip->stringTip() == QLatin1String("P")) {
            QVERIFY(tip->isVisible());
            paste << tip;
        }
    }
    QCOMPARE(paste.size(), 1);

    // A detached group no longer belongs to the page, so the test has to delete it. Declared after
    // k, this pointer does so before the window is destroyed. After removeGroup() the pointer to
    // the group is not used again.
    std::unique_ptr<RibbonGroup> detached;
    if (how == QLatin1String("remove")) {
        home->removeGroup(clipboard);
    } else if (how == QLatin1String("detach")) {
        home->detachGroup(clipboard);
        detached.reset(clipboard);
    } else {
        clipboard->hide();
    }
    QVERIFY(paste.first().isNull() || !paste.first()->isVisible());
    QVERIFY(!keyStrings(k.w.bar).contains(QStringLiteral("P")));
    QVERIFY(keyStrings(k.w.bar).contains(QStringLiteral("N")));
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P);
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(c->levels().size(), 1);
    k.alt();
}

void tst_RibbonKeyTips::systemMenuPages()
{
    // A page of the application menu opens in place and keeps the tips; an
    // entry of the page closes the page and the application menu.
    KeyWindow k;
    k.w.bar->addSystemButton(QStringLiteral("File"));
    // The application menu hangs on the default action of the button, and the cast makes sure that
    // it is of the ribbon's own menu class.
    auto *systemMenu = qobject_cast<RibbonSystemMenu *>(k.w.bar->systemButton()->defaultAction()->menu<QMenu *>());
    QVERIFY(systemMenu != nullptr);
    auto *page = new standin::RibbonPageSystemPopup(systemMenu);
    QAction *pdf = page->addAction(QStringLiteral("PDF"));
    page->addAction(QStringLiteral("Text"));
    // addMenu() returns the action that stands for the page in the menu. Its text is the entry's
    // caption, from which the tip S is made.
    QAction *saveAs = systemMenu->addMenu(page);
    saveAs->setText(QStringLiteral("Save As"));
    systemMenu->addAction(QStringLiteral("Close"));
    QSignalSpy exported(pdf, &QAction::triggered);

    k.alt();
    RibbonKeyTipController *c = controllerOf(k.w.bar);
    // Opened with popup() and not by its tip, so that the call returns and the steps below can run
    // one after another.
    systemMenu->popup(k.w.window.mapToGlobal(QPoint(10, 10)));
    QTRY_COMPARE(c->levels().size(), 2);
    QCOMPARE(keyStrings(k.w.bar), QStringList({QStringLiteral("S"), QStringLiteral("C")}));
    QTest::keyClick(systemMenu, Qt::Key_S);
    QVERIFY(k.w.bar->isKeyTipsShowing());
    QCOMPARE(systemMenu->activeAction(), saveAs);
    QTRY_VERIFY(page->isVisible());
    // The bar, the application menu and the page. S on the menu must neither end the mode nor
    // close the menu, because the page opens on top of it.
    QTRY_COMPARE(c->levels().size(), 3);
    QCOMPARE(keyStrings(k.w.bar), QStringList({QStringLiteral("P"), QStringLiteral("T")}));
    // P runs the entry PDF. That ends the mode and has to close both menus, though only the page
    // received the key.
    QTest::keyClick(page, Qt::Key_P);
    QTRY_COMPARE(exported.count(), 1);
    QVERIFY(!k.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(page->isHidden());
    QTRY_VERIFY(systemMenu->isHidden());
}

namespace {

// The Alt key as a platform delivers it: a shortcut override carrying the
// Alt modifier (which a menu bar watches for), the press, then the release.
void platformAlt()
{
    QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    // A new event counts as accepted, and an accepted shortcut override tells Qt that the widget
    // wants the key for itself. The flag is cleared so that only a real handler can set it.
    override.setAccepted(false);
    QApplication::sendEvent(target, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &press);
    // Looked up again, since the press may have moved the focus.
    target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Sends each character to the popup that is open, otherwise to the focus widget, otherwise to the
// active window, as Qt gives an open popup the keyboard first. The target is found anew for each
// character, because a letter may itself open or close a popup. If a letter opens a menu that runs
// modally, the call returns only after that menu has closed.
void typeKeys(const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *target = QApplication::activePopupWidget();
        if (target == nullptr)
            target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, c.toLatin1());
    }
}

// A document window: pages Home and View, an editor holding the focus.
struct DocumentWindow
{
    RibbonWindow w;
    // Becomes the central widget, so the window owns it and deletes it.
    QTextEdit *editor;
    QAction *cut;
    QAction *copy;

    // Cut and Copy share their first letter, so on the Home page they have the tips CU and CO,
    // while Home and View need just H and V on the bar. As in KeyWindow, the window is active and
    // the editor focused before a test starts.
    DocumentWindow()
    {
        editor = new QTextEdit;
        w.window.setCentralWidget(editor);
        RibbonGroup *clipboard = w.bar->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
        cut = clipboard->addAction(testIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextUnderIcon);
        copy = clipboard->addAction(testIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextUnderIcon);
        // With Cut tied to the editor, a command run by mistake changes the text as well as the
        // signal count. Copy is left without an effect.
        QObject::connect(cut, &QAction::triggered, editor, &QTextEdit::cut);
        w.bar->addPage(QStringLiteral("View"))->addGroup(QStringLiteral("Zoom"))->addAction(
            testIcon(), QStringLiteral("Zoom"), Qt::ToolButtonTextUnderIcon);
        w.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
    }
};

} // namespace

// The words alt, esc and click are actions of their own, and other steps are typed letter by
// letter. The column cuts says how often Cut must have run by the end.
void tst_RibbonKeyTips::focusGoesBack_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("cuts");
    QTest::newRow("Alt, Esc") << QStringList({ "alt", "esc" }) << 0;
    QTest::newRow("Alt, Alt") << QStringList({ "alt", "alt" }) << 0;
    QTest::newRow("Alt, H, Esc, Esc") << QStringList({ "alt", "H", "esc", "esc" }) << 0;
    QTest::newRow("Alt, H, C, U") << QStringList({ "alt", "H", "CU" }) << 1;
    QTest::newRow("Alt, click elsewhere") << QStringList({ "alt", "click" }) << 0;
    QTest::newRow("Alt, H, click elsewhere") << QStringList({ "alt", "H", "click" }) << 0;
}

void tst_RibbonKeyTips::focusGoesBack()
{
    // However key-tip mode ends, the keyboard is back where the user was
    // typing.
    QFETCH(QStringList, steps);
    QFETCH(int, cuts);
    DocumentWindow d;
    // All of the text is selected so that one final check fits each row. Where CU runs, Cut
    // removes the x; elsewhere the typed abc replaces it. Either way the editor holds exactly abc,
    // provided that both the focus and the selection survived the key-tip mode.
    d.editor->setPlainText(QStringLiteral("x"));
    d.editor->selectAll();
    QSignalSpy cut(d.cut, &QAction::triggered);
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("alt")) {
            platformAlt();
        } else if (step == QLatin1String("esc")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (step == QLatin1String("click")) {
            RibbonPage *page = d.w.bar->currentPage();
            // Aims near the right edge at half height, away from the group at the start of the
            // page, so that the click is one on the page and not on a command.
            QTest::mouseClick(page, Qt::LeftButton, Qt::NoModifier, QPoint(page->width() - 5, page->height() / 2));
        } else {
            typeKeys(step);
        }
        // Asked only where Alt occurs once in the row, since a second Alt hides the tips again.
        if (step == QLatin1String("alt") && steps.count(QStringLiteral("alt")) == 1)
            QVERIFY(d.w.bar->isKeyTipsShowing());
    }
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QTRY_COMPARE(cut.count(), cuts);
    QTRY_VERIFY(d.editor->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(d.editor->toPlainText(), QStringLiteral("abc"));
}

void tst_RibbonKeyTips::keyStringsReachable_data()
{
    // The first two columns run side by side, one entry per command, and a caption starting with
    // "-" stands for a hidden command. The expected strings are in the order of the controller's
    // list, with the gallery's menu last. The test takes a command's string by the command's own
    // index, so a hidden command has to come after the visible ones in its row.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("explicitTips");
    QTest::addColumn<bool>("galleryStyles");
    QTest::addColumn<QStringList>("expected");
    // A generated tip sharing its start with an explicit one.
    QTest::newRow("explicit and gallery menu title")
        << QStringList({ "Strikethrough" }) << QStringList({ "ST" }) << true << QStringList({ "ST", "SY" });
    // Explicit tips that collide are told apart as generated ones are.
    QTest::newRow("equal explicit") << QStringList({ "Bold", "Bullets" }) << QStringList({ "B", "B" }) << false
                                    << QStringList({ "B1", "B2" });
    // A alone would be the start of AL, so typing AL could never get past its first letter. The
    // shorter tip gets a digit and becomes A1, and AL stays as it is.
    QTest::newRow("explicit prefix of explicit")
        << QStringList({ "Align", "Align Left" }) << QStringList({ "A", "AL" }) << false << QStringList({ "A1", "AL" });
    // Explicit tips are cut to two characters here, which still tells FIND from FORMAT.
    QTest::newRow("long explicit cut") << QStringList({ "Find", "Format" }) << QStringList({ "FIND", "FORMAT" }) << false
                                       << QStringList({ "FI", "FO" });
    // Hidden tips take no part: a lone visible C stays one letter.
    QTest::newRow("hidden twin") << QStringList({ "Cut", "-Copy" }) << QStringList({ "", "" }) << false
                                 << QStringList({ "C" });
    // "Aa" offers no other pair of letters than AA, which the first command gets. The others fall
    // back to A and a digit, and so does the lone "A", since A by itself would be the start of all
    // the rest.
    QTest::newRow("many alike") << QStringList({ "Aa", "Aa", "Aa", "A" }) << QStringList({ "", "", "", "" }) << false
                                << QStringList({ "AA", "A1", "A2", "A3" });
}

void tst_RibbonKeyTips::keyStringsReachable()
{
    // On one level no key string is the start of another, and typing each
    // as shown runs its own command.
    QFETCH(QStringList, captions);
    QFETCH(QStringList, explicitTips);
    QFETCH(bool, galleryStyles);
    QFETCH(QStringList, expected);
    DocumentWindow d;
    RibbonPage *page = d.w.bar->addPage(QStringLiteral("Tools"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Tools"));
    QList<QAction *> actions;
    for (int i = 0; i < captions.size(); ++i) {
        QString caption = captions.at(i);
        const bool hidden = caption.startsWith(QLatin1Char('-'));
        if (hidden)
            caption.remove(0, 1);
        QAction *action = group->addAction(testIcon(), caption, Qt::ToolButtonTextBesideIcon);
        if (!explicitTips.at(i).isEmpty())
            RibbonBar::setKeyTip(action, explicitTips.at(i));
        if (hidden)
            action->setVisible(false);
        actions << action;
    }
    OfficePopupMenu *styles = nullptr;
    if (galleryStyles) {
        auto *control = new RibbonGalleryControl;
        auto *items = new RibbonGalleryGroup(control);
        items->setSize(QSize(40, 30));
        for (int i = 0; i < 4; ++i)
            items->addItem(QStringLiteral("Style %1").arg(i), testIcon());
        control->widget()->setGalleryGroup(items);
        styles = new OfficePopupMenu(control->widget());
        styles->addAction(QStringLiteral("Clear"));
        // setPopupMenu() returns the action that stands for the menu, and its text gives the menu
        // a tip. ST belongs to Strikethrough in this row, so Styles gets SY.
        control->widget()->setPopupMenu(styles)->setText(QStringLiteral("Styles"));
        group->addControl(control);
    }
    // Wide enough to keep the groups from collapsing; a collapsed group would show one tip of its
    // own in place of those of its commands.
    d.w.setBarWidth(1200);
    d.w.bar->setCurrentPageIndex(2);
    d.w.bar->updateLayout();

    platformAlt();
    typeKeys(QStringLiteral("T"));
    RibbonKeyTipController *c = controllerOf(d.w.bar);
    QCOMPARE(c->levels().last(), page);
    QStringList keys = keyStrings(d.w.bar);
    QCOMPARE(keys, expected);
    for (const QString &a : std::as_const(keys)) {
        // The addresses are compared and not the texts, so a string is excused only from itself.
        // Two equal tips at different places count as starting each other and fail.
        for (const QString &b : std::as_const(keys))
            QVERIFY2(&a == &b || !b.startsWith(a), qPrintable(a + QLatin1String(" starts ") + b));
    }
    // Alt ends the whole mode even from the page's level, where Escape would only go back to the
    // bar.
    platformAlt();
    QVERIFY(!d.w.bar->isKeyTipsShowing());

    // Each key string runs what its tip is over.
    for (int i = 0; i < actions.size(); ++i) {
        if (!actions.at(i)->isVisible())
            continue;
        QSignalSpy triggered(actions.at(i), &QAction::triggered);
        // Typed after T as one sequence from a fresh Alt, for example T, B, 1 for Bold in the row
        // of equal tips. If a tip ran at its first letter or led to the wrong command, this
        // command's count would not become 1.
        const QString key = expected.at(i);
        platformAlt();
        typeKeys(QStringLiteral("T") + key);
        QTRY_COMPARE(triggered.count(), 1);
        QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    }
    if (styles != nullptr) {
        bool shown = false;
        // The menu runs modally, so typeKeys() does not return while it is open. The timer set as
        // it is about to show fires in the menu's own loop and closes it.
        connect(styles, &QMenu::aboutToShow, styles, [&] {
            shown = true;
            QTimer::singleShot(0, styles, &QMenu::close);
        });
        platformAlt();
        typeKeys(QStringLiteral("T") + expected.last());
        QTRY_VERIFY(shown);
        QTRY_VERIFY(!styles->isVisible());
    }
}

void tst_RibbonKeyTips::menuClosedFromCode_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close") << QStringLiteral("close");
    QTest::newRow("hide") << QStringLiteral("hide");
    QTest::newRow("escape") << QStringLiteral("escape");
}

void tst_RibbonKeyTips::menuClosedFromCode()
{
    // A menu opened by a key tip runs modally; closed from the application
    // (or by one Escape), it returns, announces its hiding, and the tips
    // step back one level.
    QFETCH(QString, how);
    DocumentWindow d;
    auto *menu = new QMenu(&d.w.window);
    menu->addAction(QStringLiteral("Zoom In"));
    menu->addAction(QStringLiteral("Zoom Out"));
    d.w.bar->page(0)->addGroup(QStringLiteral("Extra"))->addAction(testIcon(), QStringLiteral("Magnify"),
                                                                  Qt::ToolButtonTextUnderIcon, menu);
    d.w.bar->updateLayout();
    QSignalSpy aboutToHide(menu, &QMenu::aboutToHide);
    RibbonKeyTipController *c = controllerOf(d.w.bar);
    // Zero means that the menu has not been seen open yet, and -1 that the level after closing was
    // never read, so a menu that failed to open cannot pass the comparisons below.
    int levelsWhileOpen = 0;
    int levelsAfterClose = -1;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &poll, [&] {
        // Works once only, since the timer goes on firing during the menu's modal loop.
        if (levelsWhileOpen != 0 || !menu->isVisible())
            return;
        levelsWhileOpen = c->levels().size();
        if (how == QLatin1String("close"))
            menu->close();
        else if (how == QLatin1String("hide"))
            menu->hide();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Read straight after the close, within the same call, so the step back has to happen
        // while the menu hides and not at some later turn of the event loop.
        levelsAfterClose = c->levels().size();
    });
    poll.start();
    platformAlt();
    typeKeys(QStringLiteral("H"));
    // The tip of the split button opens the menu, which runs modally here
    // and returns once closed.
    typeKeys(QStringLiteral("M"));
    poll.stop();
    // The bar, the page Home and the menu make three levels, and closing the menu leaves two. The
    // mode ends altogether once the modal menu has returned, which the wait further down checks.
    QCOMPARE(levelsWhileOpen, 3);
    QCOMPARE(levelsAfterClose, 2);
    QCOMPARE(aboutToHide.count(), 1);
    QVERIFY(menu->isHidden());
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    // The offscreen platform leaves no window active after a popup: the
    // window's own focus widget is what the user gets back.
    QTRY_COMPARE(d.w.window.focusWidget(), static_cast<QWidget *>(d.editor));
}

void tst_RibbonKeyTips::collapsedGroupOpensByTip()
{
    // At a narrow width a collapsed group has a tip of its own, which opens
    // its popup with the group's commands a level further in.
    DocumentWindow d;
    RibbonPage *home = d.w.bar->page(0);
    RibbonGroup *font = home->addGroup(QStringLiteral("Font"));
    QAction *bold = font->addAction(testIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextUnderIcon);
    font->addAction(testIcon(), QStringLiteral("Italic"), Qt::ToolButtonTextUnderIcon);
    font->addAction(testIcon(), QStringLiteral("Underline"), Qt::ToolButtonTextUnderIcon);
    // Straight from large to collapsed.
    font->setSizeDefinition(RibbonControlSizeDefinition::GroupLarge | RibbonControlSizeDefinition::GroupPopup);
    // The width at which the group collapses depends on the font and the style, so it is searched
    // for: 860, 820 and so on down to 100 at most. If the group has not collapsed by then, the
    // loop ends and the check after it reports so.
    int width = 900;
    while (width > 120 && !font->isReduced()) {
        width -= 40;
        d.w.setBarWidth(width);
    }
    QVERIFY(font->isReduced());
    QSignalSpy boldRan(bold, &QAction::triggered);
    RibbonKeyTipController *c = controllerOf(d.w.bar);
    platformAlt();
    typeKeys(QStringLiteral("H"));
    QString key;
    // The tip of a collapsed group belongs to the group itself, so it is found by its owner. The
    // letters are not fixed in the test, as other tips on the page have a say in them.
    for (RibbonKeyTip *tip : c->keyTips()) {
        if (tip->owner() == font)
            key = tip->stringTip();
    }
    QVERIFY(!key.isEmpty());
    typeKeys(key);
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(font)->popup();
    QTRY_VERIFY(popup->isVisible());
    // The level is the group, although what is on the screen is its popup.
    QCOMPARE(c->levels().last(), font);
    QVERIFY(keyStrings(d.w.bar).contains(QStringLiteral("B")));
    // Escape closes the popup and goes back to the page's tips.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(c->levels().last(), home);
    // The same key has to open the popup a second time, which shows that Escape put the page's
    // tips back as they were.
    typeKeys(key);
    QTRY_VERIFY(popup->isVisible());
    typeKeys(QStringLiteral("B"));
    QTRY_COMPARE(boldRan.count(), 1);
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(!popup->isVisible());
    QTRY_COMPARE(d.w.window.focusWidget(), static_cast<QWidget *>(d.editor));
}

void tst_RibbonKeyTips::collapsedGroupEditorGivesFocusBack()
{
    // An edit field in a collapsed group's popup, reached by key tips: the
    // user types into it, Escape closes the popup, and the keyboard is back
    // in the document.
    DocumentWindow d;
    RibbonGroup *font = d.w.bar->page(0)->addGroup(QStringLiteral("Font"));
    font->addAction(testIcon(), QStringLiteral("Bold"), Qt::ToolButtonTextUnderIcon);
    auto *size = new QLineEdit;
    font->addWidget(QIcon(), QStringLiteral("&Size"), size);
    font->setSizeDefinition(RibbonControlSizeDefinition::GroupLarge | RibbonControlSizeDefinition::GroupPopup);
    // Tries 900 first and goes down in steps of 40 to 140, stopping at the first width at which
    // the group collapses.
    for (int width = 900; width > 120 && !font->isReduced(); width -= 40)
        d.w.setBarWidth(width);
    QVERIFY(font->isReduced());
    // Text typed before the tips and text typed after the popup add up to "abcd" only if the
    // cursor kept its place and neither the tip letters nor the digits meant for the field went
    // into the document.
    QTest::keyClicks(d.editor, QStringLiteral("ab"));
    platformAlt();
    typeKeys(QStringLiteral("H"));
    QString groupKey;
    for (RibbonKeyTip *tip : controllerOf(d.w.bar)->keyTips()) {
        if (tip->owner() == font)
            groupKey = tip->stringTip();
    }
    QVERIFY(!groupKey.isEmpty());
    typeKeys(groupKey);
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(font)->popup();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY2(keyStrings(d.w.bar).contains(QStringLiteral("S")), qPrintable(keyStrings(d.w.bar).join(QLatin1Char(' '))));
    typeKeys(QStringLiteral("S"));
    QTRY_VERIFY(size->hasFocus());
    // The mode is over although the popup is still open. Otherwise the digits typed next would be
    // matched against the tips and would not reach the field.
    QVERIFY(!d.w.bar->isKeyTipsShowing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QCOMPARE(size->text(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.editor));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cd"));
    QCOMPARE(d.editor->toPlainText(), QStringLiteral("abcd"));
}

void tst_RibbonKeyTips::altUsedWithMouse_data()
{
    // What comes between the press of Alt and its release: the mouse used
    // with it (each as a window manager that leaves it to the window would
    // deliver it), or the window losing the keyboard for a while.
    QTest::addColumn<QString>("way");
    for (const char *way : { "click", "double click", "right click", "drag", "press, Alt up, release", "move",
                             "wheel", "non-client press", "window deactivated", "keyboard grabbed",
                             "window moved by the manager", "pointer back from the manager's grab",
                             "click, then Alt repeats" })
        QTest::newRow(way) << QString::fromLatin1(way);
}

void tst_RibbonKeyTips::altUsedWithMouse()
{
    // Alt used with the mouse is no request for key tips: its release shows
    // none, and the next letters go where the user was.
    QFETCH(QString, way);
    DocumentWindow d;
    QWidget *viewport = d.editor->viewport();
    const QPoint at(viewport->width() / 2, viewport->height() / 2);
    QSignalSpy showed(d.w.bar, &RibbonBar::keyTipsShowed);
    QSignalSpy cut(d.cut, &QAction::triggered);
    QSignalSpy copy(d.copy, &QAction::triggered);
    QWidget other;
    // Like platformAlt(), but without the release, so that something can happen while Alt is held.
    // With repeat set, both events are marked as auto-repeat, as a keyboard sends them for a key
    // kept down.
    const auto altDown = [&](bool repeat = false) {
        QWidget *target = QApplication::focusWidget();
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier, QString(), repeat);
        override.setAccepted(false);
        QApplication::sendEvent(target, &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, QString(), repeat);
        QApplication::sendEvent(target, &press);
    };
    const auto altUp = [&] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    };
    altDown();
    if (way == QLatin1String("click") || way == QLatin1String("click, then Alt repeats")) {
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::AltModifier, at);
        // A repeated press comes from the same long hold of Alt. It must not count as a new press
        // and bring back the request for tips that the click has called off.
        if (way != QLatin1String("click"))
            altDown(true);
    } else if (way == QLatin1String("double click")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::AltModifier, at);
    } else if (way == QLatin1String("right click")) {
        QTest::mouseClick(viewport, Qt::RightButton, Qt::AltModifier, at);
    } else if (way == QLatin1String("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::AltModifier, at);
        QTest::mouseMove(viewport, at + QPoint(20, 10));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::AltModifier, at + QPoint(40, 20));
    } else if (way == QLatin1String("press, Alt up, release")) {
        QTest::mousePress(viewport, Qt::LeftButton, Qt::AltModifier, at);
        // Here Alt goes up while the mouse button is still down, so the release shared by the
        // other ways is left out further below.
        altUp();
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    } else if (way == QLatin1String("move")) {
        QTest::mouseMove(viewport, at + QPoint(5, 5));
    } else if (way == QLatin1String("wheel")) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::AltModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    } else if (way == QLatin1String("non-client press")) {
        // A point above and to the left of the window's own area, where its frame would be. The
        // event is made by hand and sent to the window.
        const QPointF corner(-2, -2);
        QMouseEvent press(QEvent::NonClientAreaMouseButtonPress, corner, d.w.window.mapToGlobal(corner), Qt::LeftButton,
                          Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(&d.w.window, &press);
    } else if (way == QLatin1String("window deactivated")) {
        other.setGeometry(QRect(d.w.window.geometry().bottomRight() + QPoint(20, 20), QSize(100, 100)));
        other.show();
        other.activateWindow();
        // The window loses the keyboard for real and gets it back with the editor focused, so the
        // release of Alt arrives where the press did. Only the loss in between tells that this was
        // not Alt alone.
        QTRY_VERIFY(other.isActiveWindow());
        d.w.window.activateWindow();
        QTRY_VERIFY(d.w.window.isActiveWindow());
        QTRY_VERIFY(d.editor->hasFocus());
    } else if (way.startsWith(QLatin1String("window moved")) || way.startsWith(QLatin1String("pointer back"))) {
        // A window manager's Alt+drag: the window sees the pointer again as
        // the grab ends, and its new place.
        QWindow *window = d.w.window.windowHandle();
        // The events go to the window handle and not to a widget, since that is where the platform
        // delivers them.
        const QPointF inside(window->width() / 2.0, window->height() / 2.0);
        QEnterEvent enter(inside, inside, window->mapToGlobal(inside));
        QApplication::sendEvent(window, &enter);
        if (way.startsWith(QLatin1String("window moved"))) {
            QMoveEvent move(window->position() + QPoint(30, 20), window->position());
            QApplication::sendEvent(window, &move);
        }
    } else {
        // A window manager's keyboard grab: the window loses the keyboard
        // and gets it back, too briefly to be deactivated.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(d.w.window.windowHandle(), &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(d.w.window.windowHandle(), &in);
    }
    if (way != QLatin1String("press, Alt up, release"))
        altUp();
    // Gives tips that were put off to a later turn of the event loop the chance to appear before
    // they are ruled out.
    QCoreApplication::processEvents();
    QVERIFY(!d.w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 0);
    QTRY_VERIFY(d.editor->hasFocus());
    // The letters of Home's tip and of Cut's and Copy's.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("hcu"));
    // If the tips had been showing unnoticed, h would have opened Home and c, u would have run
    // Cut. The letters must be in the text instead, and neither command may have run.
    QVERIFY2(d.editor->toPlainText().contains(QStringLiteral("hcu")), qPrintable(d.editor->toPlainText()));
    QCOMPARE(cut.count(), 0);
    QCOMPARE(copy.count(), 0);
    // Alt alone still shows them.
    platformAlt();
    // Calling off one Alt must not carry over to the next: a clean press and release afterwards
    // works as usual.
    QVERIFY(d.w.bar->isKeyTipsShowing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(d.editor->hasFocus());
}

void tst_RibbonKeyTips::altAloneWhileATipShows()
{
    // A tooltip window that shows up and moves while Alt is down is not the
    // window manager at work: Alt alone still shows the tips.
    DocumentWindow d;
    QSignalSpy showed(d.w.bar, &RibbonBar::keyTipsShowed);
    QWidget *target = QApplication::focusWidget();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    override.setAccepted(false);
    QApplication::sendEvent(target, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(target, &press);
    // A top-level window of its own, without a parent. Its move and resize events pass through the
    // same application as those of the ribbon's window, so what matters is which window they
    // belong to.
    QLabel tip(QStringLiteral("Paste (Ctrl+V)"), nullptr, Qt::ToolTip);
    tip.move(d.w.window.geometry().bottomLeft() + QPoint(10, 10));
    tip.show();
    // Waits until it is really on the screen, so that the move and the resize below happen to a
    // window that is showing.
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    tip.move(tip.pos() + QPoint(20, 0));
    tip.resize(tip.width() + 10, tip.height());
    QCoreApplication::processEvents();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QVERIFY(d.w.bar->isKeyTipsShowing());
    QCOMPARE(showed.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(d.editor->hasFocus());
}

void tst_RibbonKeyTips::tabKeyOpensOnlyThePage()
{
    // The letter that opens a page is spent there: it does not go on to the
    // page's own tip of the same letter.
    DocumentWindow d;
    // Its tip is H, the same letter that opens Home from the bar. One key press carried on to the
    // next level would run it at once.
    QAction *highlight = d.w.bar->page(0)->addGroup(QStringLiteral("Font"))->addAction(
        testIcon(), QStringLiteral("Highlight"), Qt::ToolButtonTextBesideIcon);
    d.w.bar->updateLayout();
    QSignalSpy ran(highlight, &QAction::triggered);
    platformAlt();
    typeKeys(QStringLiteral("H"));
    RibbonKeyTipController *c = controllerOf(d.w.bar);
    QVERIFY(d.w.bar->isKeyTipsShowing());
    QCOMPARE(c->levels().last(), d.w.bar->page(0));
    QVERIFY(keyStrings(d.w.bar).contains(QStringLiteral("H")));
    // A command started by mistake might be waiting in the event queue, so the queue is emptied
    // before the count of zero is believed. The second H then runs it.
    QCoreApplication::processEvents();
    QCOMPARE(ran.count(), 0);
    typeKeys(QStringLiteral("H"));
    QTRY_COMPARE(ran.count(), 1);
}

void tst_RibbonKeyTips::tipFocusesEditor_data()
{
    // The number picks the case in the switch of the test, where 3 is handled by default. The keys
    // come from the mnemonic in the text, or from the action's explicit key tip in the last row.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keys");
    QTest::newRow("font combo box added as a widget") << 0 << QStringLiteral("F");
    QTest::newRow("spin box added as a widget") << 1 << QStringLiteral("S");
    QTest::newRow("combo box control, its action's text") << 2 << QStringLiteral("Z");
    QTest::newRow("line edit control, its action's key tip") << 3 << QStringLiteral("N");
}

void tst_RibbonKeyTips::tipFocusesEditor()
{
    // The tip of an edit control puts the keyboard into its editor and
    // leaves it there: what the user types next goes into the control.
    QFETCH(int, kind);
    QFETCH(QString, keys);
    DocumentWindow d;
    RibbonGroup *format = d.w.bar->page(0)->addGroup(QStringLiteral("Format"));
    QWidget *editor = nullptr;
    switch (kind) {
    case 0:
        editor = new QFontComboBox;
        format->addWidget(QIcon(), QStringLiteral("&Font"), editor);
        break;
    case 1:
        editor = new QSpinBox;
        format->addWidget(QIcon(), QStringLiteral("&Size"), editor);
        break;
    case 2: {
        auto *control = new RibbonComboBoxControl;
        // Only an editable combo box has a line edit inside, and the end of the test looks for one
        // to read the typed text from.
        control->widget()->setEditable(true);
        control->setDefaultAction(new QAction(QStringLiteral("&Zoom"), control));
        format->addControl(control);
        editor = control->widget();
        break;
    }
    default: {
        auto *control = new RibbonLineEditControl;
        auto *action = new QAction(QStringLiteral("Find"), control);
        // The explicit N takes the place of a letter from the caption "Find".
        RibbonBar::setKeyTip(action, QStringLiteral("N"));
        control->setDefaultAction(action);
        format->addControl(control);
        editor = control->widget();
        break;
    }
    }
    d.w.bar->updateLayout();
    platformAlt();
    typeKeys(QStringLiteral("H"));
    QVERIFY2(keyStrings(d.w.bar).contains(keys), qPrintable(keyStrings(d.w.bar).join(QLatin1Char(' '))));
    typeKeys(keys);
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(editor->hasFocus());
    // The focus is checked before and after the pending events are handled, so that a late return
    // of the keyboard to the document would be noticed.
    QCoreApplication::processEvents();
    QVERIFY(editor->hasFocus());
    // The control may be a line edit itself or, like the combo boxes and the spin box, hold one as
    // a child.
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line == nullptr)
        line = editor->findChild<QLineEdit *>();
    QVERIFY(line != nullptr);
    // A digit, because a spin box takes no letters. The check asks only whether the text contains
    // it, since the field may hold something already, such as the spin box's 0. The empty document
    // shows that no letter or digit went astray.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QVERIFY2(line->text().contains(QLatin1Char('7')), qPrintable(line->text()));
    QCOMPARE(d.editor->toPlainText(), QString());
}

void tst_RibbonKeyTips::checkBoxTipKeepsPlace()
{
    // A check box run by its tip toggles; the keyboard stays where the user
    // was typing.
    DocumentWindow d;
    auto *ruler = new RibbonCheckBoxControl(QStringLiteral("&Ruler"));
    d.w.bar->page(0)->addGroup(QStringLiteral("Show"))->addControl(ruler);
    d.w.bar->updateLayout();
    platformAlt();
    typeKeys(QStringLiteral("H"));
    QVERIFY2(keyStrings(d.w.bar).contains(QStringLiteral("R")), qPrintable(keyStrings(d.w.bar).join(QLatin1Char(' '))));
    typeKeys(QStringLiteral("R"));
    QTRY_VERIFY(ruler->widget()->isChecked());
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QVERIFY(d.editor->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QCOMPARE(d.editor->toPlainText(), QStringLiteral("abc"));
    // Asked again at the end: the box was toggled once, and neither the end of the mode nor the
    // typing has turned it back. Unlike an edit control, it must not keep the keyboard.
    QVERIFY(ruler->widget()->isChecked());
}

void tst_RibbonKeyTips::galleryTipGivesKeyboard_data()
{
    // The test picks the kind of gallery by the start of the text in how: "control" stands for a
    // gallery control with an action, and the other two for a plain gallery added as a widget with
    // the text "&Themes".
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("keys");
    QTest::newRow("gallery control, its action's key tip") << "control tip" << "Y";
    QTest::newRow("gallery control, its action's text") << "control text" << "L";
    QTest::newRow("gallery added as a widget with a text") << "widget" << "T";
    QTest::newRow("gallery added as a widget, with a menu") << "widget menu" << "T";
}

void tst_RibbonKeyTips::galleryTipGivesKeyboard()
{
    // A gallery's tip gives it the keyboard: the arrows and Return that
    // follow choose an item, and the typing goes on in the document.
    QFETCH(QString, how);
    QFETCH(QString, keys);
    DocumentWindow d;
    RibbonGroup *group = d.w.bar->page(0)->addGroup(QStringLiteral("Designs"));
    RibbonGallery *gallery = nullptr;
    auto *items = new RibbonGalleryGroup(group);
    items->setSize(QSize(40, 40));
    for (int i = 0; i < 6; ++i)
        items->addItem(QStringLiteral("Design %1").arg(i), testIcon(QColor::fromHsv(i * 50, 160, 220)));
    if (how.startsWith(QLatin1String("control"))) {
        auto *control = new RibbonGalleryControl;
        auto *action = new QAction(QStringLiteral("&Layouts"), control);
        // An explicit key tip goes before the mnemonic: Y is expected here, and L from "&Layouts"
        // where none is set.
        if (how == QLatin1String("control tip"))
            RibbonBar::setKeyTip(action, QStringLiteral("Y"));
        control->setDefaultAction(action);
        gallery = control->widget();
        group->addControl(control);
    } else {
        gallery = new RibbonGallery;
        gallery->setMinimumWidth(150);
        if (how == QLatin1String("widget menu")) {
            auto *menu = new OfficePopupMenu(gallery);
            menu->addAction(QStringLiteral("&Reset Designs"));
            // Even with a menu attached, T has to give the gallery the keyboard.
            gallery->setPopupMenu(menu);
        }
        group->addWidget(testIcon(), QStringLiteral("&Themes"), gallery);
    }
    gallery->setGalleryGroup(items);
    // Stays -1 if no item is chosen, which no item's index can be mistaken for.
    int chosen = -1;
    QObject::connect(gallery, &RibbonGallery::itemClicked, gallery,
                     [&chosen](RibbonGalleryItem *item) { chosen = item->getIndex(); });
    d.w.bar->updateLayout();
    QTRY_VERIFY(gallery->isVisible());
    QTest::keyClicks(d.editor, QStringLiteral("a"));
    platformAlt();
    typeKeys(QStringLiteral("H"));
    QVERIFY2(keyStrings(d.w.bar).contains(keys), qPrintable(keyStrings(d.w.bar).join(QLatin1Char(' '))));
    typeKeys(keys);
    QTRY_VERIFY(!d.w.bar->isKeyTipsShowing());
    QTRY_VERIFY(gallery->hasFocus());
    QCoreApplication::processEvents();
    QVERIFY(gallery->hasFocus());
    // The first Right goes to item 0, the second to item 1, and Return chooses that one, so the
    // index reported is 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(chosen, 1);
    // Choosing an item hands the keyboard back, so the b lands right after the a typed before Alt
    // and the document reads "ab".
    QTRY_VERIFY(d.editor->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QCOMPARE(d.editor->toPlainText(), QStringLiteral("ab"));
}

void tst_RibbonKeyTips::recentFileDigitAfterTips_data()
{
    // A digit counts the files from one, so 2 stands for the second path and 3 for the third. In
    // the last row the digit belongs to the tip of an entry, which goes first: the entry runs and
    // no file is opened.
    QTest::addColumn<QString>("digit");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("entryRuns");
    QTest::newRow("digit of a file") << "2" << "/home/ann/b.txt" << false;
    QTest::newRow("another digit of a file") << "3" << "/home/ann/c.txt" << false;
    QTest::newRow("digit that starts an entry's tip") << "9" << QString() << true;
}

void tst_RibbonKeyTips::recentFileDigitAfterTips()
{
    // Alt, F: the application menu shows with its tips; a digit that starts
    // no tip opens that file of the recent-file list, and the typing goes on
    // where it was.
    QFETCH(QString, digit);
    QFETCH(QString, file);
    QFETCH(bool, entryRuns);
    KeyWindow k;
    k.w.bar->addSystemButton(QStringLiteral("&File"));
    auto *systemMenu = qobject_cast<RibbonSystemMenu *>(k.w.bar->systemButton()->defaultAction()->menu<QMenu *>());
    QVERIFY(systemMenu != nullptr);
    RibbonPageSystemRecentFileList *list = systemMenu->addPageRecentFile(QStringLiteral("Recent Documents"));
    systemMenu->addAction(QStringLiteral("&New"));
    QAction *print = systemMenu->addAction(QStringLiteral("&Print"));
    // An explicit digit among the entries. The list holds three files, so 9 is not the number of
    // one of them.
    RibbonBar::setKeyTip(print, QStringLiteral("9"));
    list->updateRecentFileActions({ QStringLiteral("/home/ann/a.txt"), QStringLiteral("/home/ann/b.txt"),
                                    QStringLiteral("/home/ann/c.txt") });
    QSignalSpy opened(list, &RibbonPageSystemRecentFileList::openRecentFile);
    QSignalSpy printed(print, &QAction::triggered);
    QStringList tips;
    // The menu runs modally once opened from its tip.
    QTimer::singleShot(0, systemMenu, [&] {
        // Runs inside the menu's own loop, as the typing of F further down does not return while
        // the menu is open. The digit may be sent only when the menu's tips are there, that is,
        // with the bar and the menu as the two levels.
        QTRY_VERIFY(systemMenu->isVisible());
        QTRY_COMPARE(controllerOf(k.w.bar)->levels().size(), 2);
        // Read before the digit is typed, since the tips are gone once the menu has closed.
        tips = keyStrings(k.w.bar);
        typeKeys(digit);
        // A digit the menu keeps open leaves it to be closed here, so that
        // the checks below report it.
        if (!QTest::qWaitFor([&] { return !systemMenu->isVisible(); }))
            systemMenu->close();
    });
    k.alt();
    QVERIFY(k.w.bar->isKeyTipsShowing());
    typeKeys(QStringLiteral("F"));
    QTRY_VERIFY(!systemMenu->isVisible());
    // Makes sure that the menu really showed the tip 9; without it the rows with 2 and 3 would say
    // nothing about digits that start no tip.
    QVERIFY2(tips.contains(QStringLiteral("9")), qPrintable(tips.join(QLatin1Char(' '))));
    if (entryRuns) {
        QTRY_COMPARE(printed.count(), 1);
        QCOMPARE(opened.count(), 0);
    } else {
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), file);
        QCOMPARE(printed.count(), 0);
    }
    QTRY_VERIFY(!k.w.bar->isKeyTipsShowing());
    QTRY_COMPARE(k.w.window.focusWidget(), static_cast<QWidget *>(k.editor));
}

// Makes the main function with a QApplication, which the widgets in these tests need. The include
// after it brings in the meta-object code for the Q_OBJECT classes declared in this source file,
// so it has to stay below them.
QTEST_MAIN(tst_RibbonKeyTips)
#include "tst_ribbonkeytips.moc"
