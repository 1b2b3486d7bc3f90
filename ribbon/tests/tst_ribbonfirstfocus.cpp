/*
 * Checks that the first key pressed in a newly shown window reaches the central widget and not the
 * ribbon, and that the ribbon's toggle switch can still be reached with Tab and worked with Space.
 * makeWindow() builds a window from a few strings and returns its parts in a Window, where the
 * pointers to parts it did not build stay null; the tests branch on those nulls to pick their
 * checks. The first test runs two rounds on one window, shown and shown again, so its expected
 * values grow with the round number. Keys go to whatever has the focus, which is why the window
 * must be active before a key is sent.
 */
#include <QtTest/QtTest>

#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonsliderpane.h"
#include "ribbonstatusbar.h"
#include "ribbonsystembutton.h"
#include "toggleswitch.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// A window opened with nothing focused by the application: its first key is
// the document's, never the ribbon's.
class tst_RibbonFirstFocus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs the slot with the _data suffix first and then calls the test once for each row
    // it added.
    void firstKeyReachesDocument_data();
    void firstKeyReachesDocument();
    void switchStaysReachableByTab_data();
    void switchStaysReachableByTab();
};

namespace {

class KeyRecorder : public QObject
{
public:
    QList<int> keys;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // The filter sits on the central widget and on its children, and Qt passes a key that a
        // child ignores on to its parent. Counting the press just at the focus widget keeps that
        // second delivery out of the list.
        if (event->type() == QEvent::KeyPress && object == QApplication::focusWidget())
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // False lets the event go on to its widget, so recording does not change what the key
        // does.
        return false;
    }
};

// The unique_ptr owns the window; the raw pointers own nothing and must not be used once the
// window is gone.
struct Window
{
    std::unique_ptr<QMainWindow> window;
    RibbonBar *bar = nullptr;
    QLineEdit *groupEdit = nullptr;
    QWidget *document = nullptr; // the widget that should take the first key
    // At most one of table, line, text and button is set, and document then points to that same
    // widget.
    QTableWidget *table = nullptr;
    QLineEdit *line = nullptr;
    QTextEdit *text = nullptr;
    QPushButton *button = nullptr;
    RibbonSliderPane *zoom = nullptr;
    RibbonBackstageView *backstage = nullptr;
};

// Strings that match no branch are not rejected: another kind gives a plain QMainWindow, another
// central gives a label, another around adds nothing. The rows named "no focus" rely on this to
// get the label.
Window makeWindow(const QString &kind, const QString &central, const QString &around = QString())
{
    Window w;
    if (kind == QLatin1String("RibbonMainWindow")) {
        auto *main = new RibbonMainWindow;
        w.window.reset(main);
        w.bar = main->ribbonBar();
    } else {
        // A plain main window hosts the bar as its menu widget.
        w.window.reset(new QMainWindow);
        w.bar = new RibbonBar(w.window.get());
        w.window->setMenuWidget(w.bar);
    }
    RibbonPage *home = w.bar->addPage(QStringLiteral("Home"));
    RibbonGroup *group = home->addGroup(QStringLiteral("Find"));
    // A line edit accepts the keyboard, so the ribbon holds a real candidate for the first focus
    // that the test wants to see elsewhere.
    w.groupEdit = new QLineEdit;
    group->addWidget(w.groupEdit);
    group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    // The second page gives the current page index somewhere to go. With one page, a key that
    // switched tabs would leave the index as it was and pass unnoticed.
    w.bar->addPage(QStringLiteral("View"))->addGroup(QStringLiteral("Show"))->addAction(QIcon(), QStringLiteral("Zoom"), Qt::ToolButtonTextUnderIcon);

    if (central == QLatin1String("table")) {
        w.table = new QTableWidget(3, 2);
        // A read-only list: a letter searches it.
        w.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The first letters differ, so typing C can match row 2 and no other.
        const char *names[] = {"apple", "banana", "cherry"};
        for (int row = 0; row < 3; ++row)
            w.table->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(names[row])));
        w.document = w.table;
        w.window->setCentralWidget(w.table);
    } else if (central == QLatin1String("line edit")) {
        w.line = new QLineEdit;
        w.document = w.line;
        w.window->setCentralWidget(w.line);
    } else if (central == QLatin1String("text edit")) {
        w.text = new QTextEdit;
        w.document = w.text;
        w.window->setCentralWidget(w.text);
    } else if (central == QLatin1String("start page")) {
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QStringLiteral("Recent recipes")));
        // A QLabel takes no focus by default, which makes this button the first widget on the page
        // that can.
        w.button = new QPushButton(QStringLiteral("New recipe"));
        layout->addWidget(w.button);
        layout->addWidget(new QPushButton(QStringLiteral("Open recipe")));
        layout->addWidget(new QPushButton(QStringLiteral("Import recipes")));
        w.document = w.button;
        w.window->setCentralWidget(page);
    } else {
        // The label takes no focus and document stays null, so a round ends after the checks on
        // the ribbon.
        w.window->setCentralWidget(new QLabel(QStringLiteral("Nothing to type into")));
    }
    if (around == QLatin1String("status bar zoom slider")) {
        // A viewer's status bar: its slider takes the keyboard only by Tab.
        auto *status = new RibbonStatusBar;
        w.zoom = new RibbonSliderPane;
        // The value 100 lies well inside 10 to 400, so a stray key stepping the slider either way
        // would change it.
        w.zoom->setRange(10, 400);
        w.zoom->setValue(100);
        w.zoom->setScrollButtons(true);
        status->addPermanentWidget(w.zoom);
        w.window->setStatusBar(status);
    } else if (around == QLatin1String("backstage at start")) {
        // The button has to exist before systemButton() is used below to attach the backstage.
        w.bar->addSystemButton(QStringLiteral("File"));
        w.backstage = new RibbonBackstageView(w.window.get());
        w.bar->systemButton()->setBackstage(w.backstage);
        w.backstage->addAction(QStringLiteral("Open"));
    }
    w.window->resize(900, 600);
    return w;
}

// The offscreen platform activates a window shown again only when another had
// the activation meanwhile, as under a window manager.
void showAgain(QWidget *window)
{
    window->hide();
    // A failing check macro returns from this function alone, so callers look at
    // QTest::currentTestFailed() to stop as well.
    QTRY_VERIFY(!window->isVisible());
    // The helper window is a local: it is still there when the tested window is shown and goes
    // away as the function returns. Waiting for the tested window to become active is left to the
    // caller.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window->show();
}

bool inRibbon(const Window &w, QWidget *widget)
{
    // A null widget counts as outside the ribbon, so a window with nothing focused passes this
    // check.
    return widget != nullptr && (widget == w.bar || w.bar->isAncestorOf(widget));
}

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("nothing")
                            : QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName();
}

} // namespace

void tst_RibbonFirstFocus::firstKeyReachesDocument_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("central");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("around");
    const QStringList kinds = {QStringLiteral("RibbonMainWindow"), QStringLiteral("QMainWindow")};
    const QStringList centrals = {QStringLiteral("table"), QStringLiteral("line edit"), QStringLiteral("text edit"),
                                  QStringLiteral("start page"), QStringLiteral("no focus")};
    const QList<QPair<const char *, int>> keys = {
        {"Space", Qt::Key_Space}, {"Down", Qt::Key_Down}, {"letter", Qt::Key_C}, {"Return", Qt::Key_Return}};
    // What else the window shows: a status bar with a zoom slider, or the
    // backstage the program opens on, closed by the user with Escape.
    const QStringList arounds = {QString(), QStringLiteral("status bar zoom slider"),
                                 QStringLiteral("backstage at start")};
    // 3 surroundings, 2 kinds, 5 central widgets and 4 keys give 120 rows, with names such as
    // "QMainWindow, table, Down, backstage at start".
    for (const QString &around : arounds)
        for (const QString &kind : kinds)
            for (const QString &central : centrals)
                for (const auto &key : keys)
                    QTest::addRow("%s, %s, %s%s%s", qPrintable(kind), qPrintable(central), key.first,
                                  around.isEmpty() ? "" : ", ", qPrintable(around))
                        << kind << central << key.second << around;
}

void tst_RibbonFirstFocus::firstKeyReachesDocument()
{
    QFETCH(QString, kind);
    QFETCH(QString, central);
    QFETCH(int, key);
    QFETCH(QString, around);
    Window w = makeWindow(kind, central, around);
    // These three states are read once, before the window is shown, and both rounds are compared
    // with them.
    const bool simplified = w.bar->simplifiedMode();
    const int page = w.bar->currentPageIndex();
    const bool minimized = w.bar->isMinimized();
    KeyRecorder recorder;
    QWidget *centralPart = w.window->centralWidget();
    centralPart->installEventFilter(&recorder);
    // findChildren() searches recursively, so the buttons of the start page and the viewports of
    // the table and text edit get the filter too.
    for (QWidget *child : centralPart->findChildren<QWidget *>())
        child->installEventFilter(&recorder);
    // The counters are not reset between rounds, hence the expected value round + 1 further down.
    int activated = 0;
    int returned = 0;
    int clicked = 0;
    if (w.table != nullptr)
        QObject::connect(w.table, &QAbstractItemView::activated, [&activated] { ++activated; });
    if (w.line != nullptr)
        QObject::connect(w.line, &QLineEdit::returnPressed, [&returned] { ++returned; });
    if (w.button != nullptr)
        QObject::connect(w.button, &QAbstractButton::clicked, [&clicked] { ++clicked; });

    // The second round: the window hidden and shown again.
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            showAgain(w.window.get());
        } else {
            // The backstage is opened before the window is shown, so the window first appears with
            // it in front. The second round does not open it again.
            if (w.backstage != nullptr)
                w.backstage->open();
            w.window->show();
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QTRY_COMPARE(QApplication::activeWindow(), w.window.get());
        if (round == 0 && w.backstage != nullptr) {
            QTRY_VERIFY(w.backstage->isVisible());
            // Given no widget, QTest sends the key to the focused one, or to the active window
            // when nothing has the focus. That is how a key typed by the user would travel.
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
            QTRY_VERIFY(!w.backstage->isVisible());
        }
        const int zoom = w.zoom != nullptr ? w.zoom->value() : 0;
        const QString at = QStringLiteral(" (round %1, focus on %2)").arg(round).arg(focusName());
        QVERIFY2(!inRibbon(w, QApplication::focusWidget()), qPrintable(QStringLiteral("first focus in the ribbon") + at));
        // Shown again, the document keeps the control it had (a key may have
        // moved it on).
        if (w.document != nullptr)
            QVERIFY2(round == 0 ? QApplication::focusWidget() == w.document
                                : QApplication::focusWidget() != nullptr && (QApplication::focusWidget() == centralPart
                                                                               || centralPart->isAncestorOf(QApplication::focusWidget())),
                     qPrintable(QStringLiteral("document not focused") + at));

        const QModelIndex before = w.table != nullptr ? w.table->currentIndex() : QModelIndex();
        // The recorder's list runs on through both rounds, so the count before the press marks
        // where this round's keys begin.
        const int keysBefore = recorder.keys.size();
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(key));

        QCOMPARE(w.bar->simplifiedMode(), simplified);
        QCOMPARE(w.bar->currentPageIndex(), page);
        QCOMPARE(w.bar->isMinimized(), minimized);
        if (w.zoom != nullptr)
            QCOMPARE(w.zoom->value(), zoom);
        QVERIFY2(!inRibbon(w, QApplication::focusWidget()), qPrintable(QStringLiteral("focus went into the ribbon") + at));
        if (w.document == nullptr)
            continue;
        // Exactly one press with the same code must have arrived: a lost key or a doubled one
        // fails here.
        QCOMPARE(recorder.keys.mid(keysBefore), QList<int>{key});
        // What the user sees of the key in the document.
        if (w.table != nullptr) {
            // Down and Return need a current cell to work on, so the view must already have one
            // before the key.
            QVERIFY(before.isValid());
            // Down is measured from the row the previous round left: 0 to 1, then 1 to 2, if it
            // starts at the top. C expects row 2 in both rounds, since "cherry" stays the one
            // match even when it is already current.
            if (key == Qt::Key_Down)
                QCOMPARE(w.table->currentIndex().row(), before.row() + 1);
            else if (key == Qt::Key_C)
                QCOMPARE(w.table->currentIndex().row(), 2);
            else if (key == Qt::Key_Space)
                QVERIFY(w.table->selectionModel()->isSelected(w.table->currentIndex()));
            else
                QCOMPARE(activated, round + 1);
        } else if (w.line != nullptr) {
            // Text typed in the first round is still there in the second, so one space becomes two
            // and "c" becomes "cc". Down has no visible effect to check here.
            if (key == Qt::Key_Space)
                QCOMPARE(w.line->text(), round == 0 ? QStringLiteral(" ") : QStringLiteral("  "));
            else if (key == Qt::Key_C)
                QCOMPARE(w.line->text(), round == 0 ? QStringLiteral("c") : QStringLiteral("cc"));
            else if (key == Qt::Key_Return)
                QCOMPARE(returned, round + 1);
        } else if (w.text != nullptr) {
            // An empty document has one block, and each Return adds one: 2 blocks after round 0
            // and 3 after round 1, which is round + 2.
            if (key == Qt::Key_Space)
                QCOMPARE(w.text->toPlainText(), round == 0 ? QStringLiteral(" ") : QStringLiteral("  "));
            else if (key == Qt::Key_C)
                QCOMPARE(w.text->toPlainText(), round == 0 ? QStringLiteral("c") : QStringLiteral("cc"));
            else if (key == Qt::Key_Return)
                QCOMPARE(w.text->document()->blockCount(), round + 2);
        } else if (w.button != nullptr && key == Qt::Key_Space) {
            // Other keys are checked no further than their arrival; Down, for one, moves the focus
            // to another button instead of clicking.
            QCOMPARE(clicked, round + 1);
        }
    }
}

void tst_RibbonFirstFocus::switchStaysReachableByTab_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("central");
    // "no focus" covers a window whose central part offers Tab no stop.
    for (const char *kind : {"RibbonMainWindow", "QMainWindow"})
        for (const char *central : {"line edit", "no focus"})
            QTest::addRow("%s, %s", kind, central) << QString::fromLatin1(kind) << QString::fromLatin1(central);
}

void tst_RibbonFirstFocus::switchStaysReachableByTab()
{
    // Put there by the user, the switch keeps the keyboard: Space works it,
    // and it still has it after the window is shown again.
    QFETCH(QString, kind);
    QFETCH(QString, central);
    Window w = makeWindow(kind, central);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    auto *toggle = w.bar->findChild<ToggleSwitch *>();
    QVERIFY(toggle != nullptr);
    // The limit of 20 steps ends the loop when Tab does not lead to the switch; the comparison
    // below then fails instead of the test hanging.
    for (int step = 0; step < 20 && QApplication::focusWidget() != toggle; ++step)
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toggle);
    showAgain(w.window.get());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QTRY_COMPARE(QApplication::activeWindow(), w.window.get());
    QCOMPARE(QApplication::focusWidget(), toggle);
    // Read just before the key, so the check is that Space flips the mode, whichever mode the bar
    // was in.
    const bool simplified = w.bar->simplifiedMode();
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(w.bar->simplifiedMode(), !simplified);
}

// The moc output is included below because the class with Q_OBJECT is declared in this .cpp and
// not in a header.
QTEST_MAIN(tst_RibbonFirstFocus)
#include "tst_ribbonfirstfocus.moc"
