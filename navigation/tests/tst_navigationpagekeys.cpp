// A newsroom planner on the navigation main window: stories open as pages
// of an edge view, each a headline and a body, with a menu bar on the
// standard keys and a status bar. A story is closed while the user types
// in it, by the application's Close command (which calls removePage, or the
// frame's closePage slot) or by Ctrl+F4 typed in the story: the keyboard passes to the story
// shown in its place, to where the user last typed there, else to its
// first field, and the next keys reach that story. An application that
// puts Ctrl+F4 on its own Close command keeps it, without an ambiguous
// shortcut.
#include "navigationtesthelpers.h"

#include "abstracttabbar.h"
#include "navigationedgeframe.h"
#include "navigationmainwindow.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

using namespace NavigationTest;

namespace {

enum Closing { ByRemovePage, ByClosePage, ByCtrlF4 };
enum Field { Headline, Body };

struct Story
{
    QPointer<QWidget> page;
    QLineEdit *headline = nullptr;
    QPlainTextEdit *body = nullptr;
    QWidget *field(Field f) const { return f == Headline ? static_cast<QWidget *>(headline) : body; }
};

// The planner; closeKey is the shortcut of its Close command, which removes
// the story shown or asks the frame to close its tab.
struct Planner
{
    NavigationMainWindow window;
    NavigationEdgeView *view = new NavigationEdgeView;
    QList<Story> stories;
    QAction *close = nullptr;
    int closes = 0;

    Planner(int count, const QKeySequence &closeKey, bool closeTab = false)
    {
        QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("&New Story"))->setShortcut(QKeySequence::New);
        close = file->addAction(QStringLiteral("&Close Story"));
        close->setShortcut(closeKey);
        QObject::connect(close, &QAction::triggered, &window, [this, closeTab] {
            ++closes;
            if (closeTab)
                QMetaObject::invokeMethod(frame(), "closePage", Q_ARG(int, frame()->tabBar()->currentIndex()));
            else if (QWidget *page = frame()->page())
                frame()->removePage(page);
        });
        window.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Copy"))->setShortcut(
                QKeySequence::Copy);
        window.statusBar()->showMessage(QStringLiteral("Ready"));
        window.setCentralWidget(view);
        for (int i = 0; i < count; ++i) {
            Story story;
            story.page = new QWidget;
            auto *layout = new QVBoxLayout(story.page);
            story.headline = new QLineEdit;
            story.body = new QPlainTextEdit;
            layout->addWidget(story.headline);
            layout->addWidget(story.body);
            stories.append(story);
            frame()->navigateTo(story.page, QStringLiteral("Story %1").arg(i + 1), QIcon(), Orvane::NoTransition);
        }
        window.resize(900, 600);
    }
    ~Planner()
    {
        for (const Story &story : std::as_const(stories))
            delete story.page.data();
    }
    NavigationEdgeFrame *frame() const { return view->frame(); }
    int storyShown() const
    {
        for (int i = 0; i < stories.size(); ++i) {
            if (stories.at(i).page && stories.at(i).page == frame()->page())
                return i;
        }
        return -1;
    }
    // Shows the story and types into its field, as the user does.
    void typeInto(int index, Field f, const QString &text)
    {
        frame()->navigateTo(stories.at(index).page, Orvane::NoTransition);
        finishAnimations(&window);
        QWidget *widget = stories.at(index).field(f);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(widget, text);
    }
};

QString fieldText(const Story &story, Field f)
{
    return f == Headline ? story.headline->text() : story.body->toPlainText();
}

QString describe(const QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
             : QStringLiteral("nothing");
}

} // namespace

Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Field)

class tst_NavigationPageKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The offscreen platform's word on the window's size hints is no fault.
    void init()
    {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
    }
    void keyboardPassesToThePageShown_data();
    void keyboardPassesToThePageShown();
    void applicationsCtrlF4Wins();
};

void tst_NavigationPageKeys::keyboardPassesToThePageShown_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<Field>("typing");
    QTest::addColumn<bool>("typedBefore");
    QTest::addColumn<bool>("rightToLeft");
    const QList<QPair<Closing, const char *>> ways = { { ByRemovePage, "Close command removing the page" },
                                                       { ByClosePage, "Close command closing the tab" },
                                                       { ByCtrlF4, "Ctrl+F4 in the story" } };
    for (const auto &way : ways) {
        for (const Field typing : { Headline, Body }) {
            for (const bool typedBefore : { false, true }) {
                QTest::addRow("%s, typing in the %s, %s", way.second, typing == Headline ? "headline" : "body",
                              typedBefore ? "the next story's body typed in before" : "the next story untouched")
                    << way.first << typing << typedBefore << false;
            }
        }
        QTest::addRow("%s, right to left", way.second) << way.first << Body << true << true;
    }
}

void tst_NavigationPageKeys::keyboardPassesToThePageShown()
{
    QFETCH(Closing, closing);
    QFETCH(Field, typing);
    QFETCH(bool, typedBefore);
    QFETCH(bool, rightToLeft);
    Planner planner(4, QKeySequence(Qt::CTRL | Qt::Key_W), closing == ByClosePage);
    if (rightToLeft)
        planner.window.setLayoutDirection(Qt::RightToLeft);
    planner.window.show();
    planner.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&planner.window));
    NavigationEdgeFrame *frame = planner.frame();
    // The user worked in the third story before and now types in the fourth.
    if (typedBefore)
        planner.typeInto(2, Body, QStringLiteral("Council meets at nine."));
    planner.typeInto(3, typing, QStringLiteral("Storm warning"));
    QCOMPARE(planner.storyShown(), 3);
    QWidget *typedIn = planner.stories.at(3).field(typing);
    QTRY_COMPARE(QApplication::focusWidget(), typedIn);

    const QPointer<QWidget> closed = planner.stories.at(3).page;
    switch (closing) {
    case ByRemovePage:
    case ByClosePage:
        QTest::keyClick(typedIn, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(planner.closes, 1);
        break;
    case ByCtrlF4:
        QTest::keyClick(typedIn, Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(planner.closes, 0);
        break;
    }
    QCOMPARE(frame->tabBar()->count(), 3);
    QVERIFY(closed);
    QVERIFY(!closed->isVisible());
    finishAnimations(&planner.window);
    const int shown = planner.storyShown();
    QCOMPARE(shown, 2);
    const Story &next = planner.stories.at(shown);
    // Where the user last typed in that story, else its first field.
    QWidget *expected = typedBefore ? static_cast<QWidget *>(next.body) : next.headline;
    QVERIFY2(QApplication::focusWidget() == expected,
             qPrintable(QStringLiteral("the keyboard is on %1").arg(describe(QApplication::focusWidget()))));
    // The next keys reach that story.
    const Field field = typedBefore ? Body : Headline;
    const QString before = fieldText(next, field);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Update"));
    QCOMPARE(fieldText(next, field), before + QStringLiteral(" Update"));

    // Closing that one too passes the keyboard on again, to the second
    // story's first field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(frame->tabBar()->count(), 2);
    finishAnimations(&planner.window);
    QCOMPARE(planner.storyShown(), 1);
    QCOMPARE(QApplication::focusWidget(), planner.stories.at(1).headline);
}

// The application's own Close command on Ctrl+F4 is the one the key
// triggers, once, wherever the keyboard is in the window; Qt reports no
// ambiguous shortcut (a warning fails the test).
void tst_NavigationPageKeys::applicationsCtrlF4Wins()
{
    Planner planner(3, QKeySequence(Qt::CTRL | Qt::Key_F4));
    planner.window.show();
    planner.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&planner.window));
    planner.typeInto(2, Body, QStringLiteral("Election night"));
    QTest::keyClick(planner.stories.at(2).body, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(planner.closes, 1);
    QCOMPARE(planner.frame()->tabBar()->count(), 2);
    finishAnimations(&planner.window);
    QCOMPARE(planner.storyShown(), 1);
    // Removed by the application, the story hands the keyboard on too.
    QCOMPARE(QApplication::focusWidget(), planner.stories.at(1).headline);
    // From the strip as well: the application's command, not the strip's.
    AbstractTab *tab = planner.frame()->tabBar()->currentTab();
    tab->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tab->hasFocus());
    QTest::keyClick(tab, Qt::Key_F4, Qt::ControlModifier);
    QCOMPARE(planner.closes, 2);
    QCOMPARE(planner.frame()->tabBar()->count(), 1);
}

QTEST_MAIN(tst_NavigationPageKeys)
#include "tst_navigationpagekeys.moc"
