/*
 * Tests the backstage view of a ribbon bar: its geometry, painting, scrolling, keyboard and mouse
 * handling, and how it hides and gives back the ribbon's tabs and application button. Most tests
 * build a fixture holding a window with a ribbon and a backstage, add pages and commands to the
 * view, open it, then send events and compare geometry, visibility, focus or recorded signals. A
 * proxy style decides whether the view covers the tabs or starts below them. The keyboard tests
 * use a richer fixture that is already open when its constructor ends, with the focus having been
 * in a document field before. The window must be shown before the view is opened, and styles and
 * signal recorders are declared before the fixture so that they outlive its widgets.
 */
#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonbackstagewidgets.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"

#include "commonstyle.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "cuttextfinder.h"
#include "ribbontestutils.h"
#include <QtCore/QPointer>
#include <memory>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Answers whether the backstage covers the ribbon.
class CoverStyle : public QProxyStyle
{
public:
    // QWidget::setStyle neither takes ownership nor reaches child widgets. A test therefore keeps
    // this object on the stack ahead of its fixture, so it is destroyed last, and sets it on the
    // window, the bar and the view one by one.
    explicit CoverStyle(bool covers)
        : m_covers(covers)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        // Only this hint is answered here. Everything else goes on to the proxied style, so
        // metrics and drawing stay those of the normal style and the tests differ in the covering
        // alone.
        if (hint == StyleHint(CommonStyle::SH_RibbonBackstageHideTabs))
            return m_covers ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    bool m_covers;
};

// A page that asks for more room than the view has.
class TallPage : public QWidget
{
public:
    // The default of 3000 pixels is for scrolling tests; tests that need a page to fit pass 100.
    explicit TallPage(const QString &title, int height = 3000)
        : m_height(height)
    {
        setWindowTitle(title);
    }
    QSize sizeHint() const override { return QSize(400, m_height); }

private:
    int m_height;
};

// Window, ribbon and backstage wired together, but with the view still empty and nothing shown.
// The view is a child of the window, which deletes it unless a test deletes it or takes it out
// first; after that the raw pointer must not be used.
struct BackstageFixture
{
    RibbonWindow w;
    RibbonBackstageView *view;

    BackstageFixture()
    {
        // The system button has to exist before setBackstage is called on it below.
        w.bar->addSystemButton(QStringLiteral("File"));
        w.bar->addPage(QStringLiteral("Home"));
        view = new RibbonBackstageView(&w.window);
        w.bar->systemButton()->setBackstage(view);
    }

    // Looked up anew on each call, so it follows whatever the view holds at that moment. Entry
    // rectangles from actionGeometry are in this widget's coordinates, which is why mouse events
    // for entries are sent to it and not to the view.
    RibbonBackstageViewMenu *menu() const { return view->findChild<RibbonBackstageViewMenu *>(); }
    // The first window row below the tab bar. The bar's geometry is in its parent's coordinates,
    // so the parent does the mapping; QRect::bottomLeft names the last row inside, hence the + 1.
    // A tab bar covering rows 30 to 53 of the window gives 54.
    int tabBottom() const
    {
        QWidget *tabs = RibbonBarPrivate::get(w.bar)->tabBar();
        return tabs->parentWidget()->mapTo(&w.window, tabs->geometry().bottomLeft()).y() + 1;
    }
};

// A document window whose backstage has an Info page with a field and a
// button, an Open page with the recent files (no minimum size), Save and
// Print; the focus starts in the document.
struct KeyboardBackstage : BackstageFixture
{
    QLineEdit *document = new QLineEdit;
    QWidget *info = new QWidget;
    // Built with info as its parent, so info has to stay declared above it: members are
    // initialised in declaration order.
    QLineEdit *author = new QLineEdit(info);
    QWidget *open = new QWidget;
    RibbonPageSystemRecentFileList *recent = new RibbonPageSystemRecentFileList(QStringLiteral("Recent"));
    QAction *save = nullptr;
    QAction *print = nullptr;

    KeyboardBackstage()
    {
        w.window.setCentralWidget(document);
        info->setWindowTitle(QStringLiteral("Info"));
        auto *infoLayout = new QVBoxLayout(info);
        infoLayout->addWidget(author);
        infoLayout->addWidget(new QPushButton(QStringLiteral("Protect"), info));
        infoLayout->addStretch(1);
        open->setWindowTitle(QStringLiteral("Open"));
        auto *openLayout = new QVBoxLayout(open);
        openLayout->addWidget(recent);
        openLayout->addStretch(1);
        // The order matters to the tests: Report.docx is entry 0 and Plan.txt entry 1, reached by
        // two Down presses from a freshly focused list or by actions().at(1).
        recent->updateRecentFileActions({ QStringLiteral("/home/ann/Report.docx"), QStringLiteral("/home/ann/Plan.txt") });
        // The entries end up as Info, Open, separator, Save, Print. The key sequences in
        // menuFromKeyboard count on this order, so an entry added here shifts their results.
        view->addPage(info);
        view->addPage(open);
        view->addSeparator();
        // The ampersand makes S the mnemonic that menuFromKeyboard types. It is also part of
        // action->text(), so that test expects "&Save" and not "Save".
        save = view->addAction(QIcon(), QStringLiteral("&Save"));
        print = view->addAction(QIcon(), QStringLiteral("Print"));
        w.show();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // The document must own the focus before the view opens; otherwise there would be nothing
        // for the closing view to give back, and typingReachesDocument could not tell a restored
        // focus from a lost one.
        document->setFocus();
        QTRY_VERIFY(document->hasFocus());
        view->open();
        QTRY_VERIFY(view->isVisible());
    }

    // Sends the key to whichever widget has the focus rather than to a named one, so a test also
    // notices when the focus is somewhere it should not be. Some widget must have the focus when
    // this is called.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The focus back in the document, and typing reaches it.
    void typingReachesDocument()
    {
        QTRY_VERIFY(document->hasFocus());
        document->clear();
        // Typed through the focus widget, not into document directly: the text arrives only if the
        // keyboard really is back there. Clearing first keeps earlier contents out of the
        // comparison.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(document->text(), QStringLiteral("abc"));
    }
};

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data, where there is one. The class has no members, so tests share no state: each builds its
// own widgets and can run alone or in another order.
class tst_RibbonBackstage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometryByStyleHint_data();
    void geometryByStyleHint();
    void menuColumnWidth();
    void mirroredRightToLeft_data();
    void mirroredRightToLeft();
    void firstEnabledPageActive();
    void hiddenPageAction();
    void commandEntries();
    void separatorRect();
    void wheel_data();
    void wheel();
    void offsetClampedAfterResize();
    void ribbonPartsRestored();
    void ribbonPartsRestoredWhenViewGoes_data();
    void ribbonPartsRestoredWhenViewGoes();
    void removedEntryMovesTheOthers_data();
    void removedEntryMovesTheOthers();
    void deletedFromItsSignals_data();
    void deletedFromItsSignals();
    void backstageButton();
    void separatorOrientation();
    void menuFromKeyboard_data();
    void menuFromKeyboard();
    void tabStaysInside_data();
    void tabStaysInside();
    void recentFileClosesBackstage();
    void recentFileListSizeHint();
    void hoverTakesNoKeys_data();
    void hoverTakesNoKeys();
    void recentFileByMouseGivesFocusBack();
};

void tst_RibbonBackstage::geometryByStyleHint_data()
{
    QTest::addColumn<bool>("covers");
    QTest::newRow("below the tabs") << false;
    QTest::newRow("whole window") << true;
}

void tst_RibbonBackstage::geometryByStyleHint()
{
    QFETCH(bool, covers);
    CoverStyle style(covers);
    BackstageFixture f;
    f.w.window.setStyle(&style);
    f.w.bar->setStyle(&style);
    f.view->setStyle(&style);
    f.w.bar->setContextualTabsVisible(true);
    f.w.show();
    // Measured before opening, because a covering view hides the tabs. The window is already
    // shown, so the layout has settled, and the contextual tabs are on, so any height they add is
    // included.
    const int top = f.tabBottom();
    QVERIFY(top > 0);
    f.view->addPage(new TallPage(QStringLiteral("Info"), 100));
    f.view->open();
    QVERIFY(f.view->isVisible());
    // The view's geometry is relative to the window. Covering, it starts at row 0; otherwise it
    // starts right where the tabs end. In both cases it reaches the window's last row.
    QCOMPARE(f.view->geometry().top(), covers ? 0 : top);
    QCOMPARE(f.view->geometry().bottom(), f.w.window.rect().bottom());
    // The back arrow is the only tool button looked for in the menu column. It exists just when
    // the tabs are covered, since the application button that would close the view is then hidden.
    const bool hasBack = f.menu()->findChild<QToolButton *>() != nullptr;
    QCOMPARE(hasBack, covers);
    QVERIFY(f.view->activePage() != nullptr);
    // The page starts below the ribbon's tabs when the view covers them.
    QCOMPARE(f.view->activePage()->y(), covers ? top : 2);
    f.view->close();
}

// The column has a minimum width, grows for a long entry, and does not shrink again when that
// entry goes.
void tst_RibbonBackstage::menuColumnWidth()
{
    BackstageFixture f;
    f.w.show();
    f.view->addAction(QIcon(), QStringLiteral("Save"));
    f.view->open();
    // A short entry such as "Save" leaves the column at its minimum: 132 pixels for the entries
    // plus one more, 133 in all. separatorRect takes the same extra pixel off before it compares.
    QCOMPARE(f.view->menuGeometry().width(), 132 + 1);
    QAction *wide = f.view->addAction(QIcon(), QStringLiteral("A very long command that needs much more room"));
    // The width is read after closing and reopening, so the test asks only that opening the view
    // takes the new entry into account, not that an open view widens at once.
    f.view->close();
    f.view->open();
    const int grown = f.view->menuGeometry().width();
    QVERIFY(grown > 133);
    f.view->removeAction(wide);
    // QWidget::removeAction only detaches an action, so it is deleted here. With the long entry
    // gone entirely, the width compared below can only come from what the view remembered.
    delete wide;
    f.view->close();
    f.view->open();
    QCOMPARE(f.view->menuGeometry().width(), grown);
}

void tst_RibbonBackstage::mirroredRightToLeft_data()
{
    geometryByStyleHint_data();
}

// Right to left the view mirrors as a layout does: the menu column at the
// right edge with the back arrow at its right, the page at its left, each
// entry's text at the entry's right, whole, clear of the edge.
void tst_RibbonBackstage::mirroredRightToLeft()
{
    QFETCH(bool, covers);
    CoverStyle style(covers);
    BackstageFixture f;
    // Set before the view is shown, so the first layout is already mirrored. Child widgets inherit
    // the direction from the window, unlike the style, which has to be set on each of them.
    f.w.window.setLayoutDirection(Qt::RightToLeft);
    f.w.window.setStyle(&style);
    f.w.bar->setStyle(&style);
    f.view->setStyle(&style);
    auto *info = new TallPage(QStringLiteral("Info"), 100);
    auto *options = new TallPage(QStringLiteral("Optionen"), 100);
    QAction *infoEntry = f.view->addPage(info);
    QAction *optionsEntry = f.view->addPage(options);
    f.view->addSeparator();
    QAction *save = f.view->addAction(QIcon(), QStringLiteral("Speichern"));
    f.w.show();
    f.view->open();
    QTRY_VERIFY(f.view->isVisible() && info->isVisible());
    const QRect menu = f.view->menuGeometry();
    QCOMPARE(menu.right(), f.view->rect().right());
    // The page takes the space from column 0 up to the menu. The message prints both ranges,
    // because a bare failed condition would not tell which edge was wrong.
    QVERIFY2(info->geometry().right() <= menu.left() && info->geometry().left() == 0,
             qPrintable(QStringLiteral("page %1..%2, column %3..%4")
                            .arg(info->geometry().left())
                            .arg(info->geometry().right())
                            .arg(menu.left())
                            .arg(menu.right())));
    if (covers) {
        auto *back = f.menu()->findChild<QToolButton *>();
        QVERIFY(back != nullptr);
        QVERIFY(back->geometry().center().x() > menu.width() / 2);
    }
    const QList<CutTextFinder::Run> runs = CutTextFinder::runsOf(&f.w.window);
    for (QAction *entry : { infoEntry, optionsEntry, save }) {
        // actionGeometry answers in menu coordinates while the text runs are compared in window
        // coordinates, so the rectangle is moved by the menu's offset in the window first.
        const QRect rect = f.view->actionGeometry(entry).translated(f.menu()->mapTo(&f.w.window, QPoint(0, 0)));
        // The same words may be drawn elsewhere in the window, so a run counts only when its text
        // matches and its centre lies inside the entry's rectangle.
        const auto run = std::find_if(runs.cbegin(), runs.cend(), [&](const CutTextFinder::Run &candidate) {
            return candidate.text == entry->text() && rect.contains(candidate.box.center().toPoint());
        });
        QVERIFY2(run != runs.cend(), qPrintable(entry->text()));
        const QRectF box = run->box;
        QVERIFY2(!run->cut && !run->elided, qPrintable(entry->text()));
        // The text has to lie inside the entry and end at least 4 pixels before its right edge.
        // With an entry spanning 500 to 631, the text may reach 627 at most.
        QVERIFY2(box.left() >= rect.left() && box.right() <= rect.right() - 4,
                 qPrintable(QStringLiteral("%1 at %2..%3 in %4..%5")
                                .arg(entry->text())
                                .arg(box.left())
                                .arg(box.right())
                                .arg(rect.left())
                                .arg(rect.right())));
        // Nearer the entry's right edge than its left.
        QVERIFY2(rect.right() - box.right() < box.left() - rect.left(),
                 qPrintable(QStringLiteral("%1 at %2..%3 in %4..%5")
                                .arg(entry->text())
                                .arg(box.left())
                                .arg(box.right())
                                .arg(rect.left())
                                .arg(rect.right())));
    }
    // The mirrored entries answer the mouse where they are drawn.
    QTest::mouseClick(f.menu(), Qt::LeftButton, Qt::NoModifier, f.view->actionGeometry(optionsEntry).center());
    QTRY_COMPARE(f.view->activePage(), options);
    QVERIFY(options->geometry().right() <= menu.left());
    f.view->close();
}

void tst_RibbonBackstage::firstEnabledPageActive()
{
    BackstageFixture f;
    f.w.show();
    auto *first = new TallPage(QStringLiteral("First"), 100);
    auto *second = new TallPage(QStringLiteral("Second"), 100);
    // Disabling the first page's action before opening makes the view pass over it when it picks
    // the page to start with.
    f.view->addPage(first)->setEnabled(false);
    f.view->addPage(second);
    f.view->open();
    QCOMPARE(f.view->activePage(), second);
    QVERIFY(second->isVisible());
    QVERIFY(!first->isVisible());
    // A foreign widget is not a page.
    QWidget stranger;
    f.view->setActivePage(&stranger);
    QCOMPARE(f.view->activePage(), second);
    // The disabled entry only rules the page out as the automatic choice; an explicit call still
    // activates it.
    f.view->setActivePage(first);
    QCOMPARE(f.view->activePage(), first);
}

void tst_RibbonBackstage::hiddenPageAction()
{
    BackstageFixture f;
    f.w.show();
    auto *first = new TallPage(QStringLiteral("First"), 100);
    auto *second = new TallPage(QStringLiteral("Second"), 100);
    QAction *firstAction = f.view->addPage(first);
    f.view->addPage(second);
    f.view->open();
    QCOMPARE(f.view->activePage(), first);
    // Hiding the action of the active page while the view is open must do three things at once:
    // hide the page, move on to the other page, and leave the action without a rectangle. All are
    // checked without running the event loop.
    firstAction->setVisible(false);
    QVERIFY(!first->isVisible());
    QCOMPARE(f.view->activePage(), second);
    QVERIFY(f.view->actionGeometry(firstAction).isNull());
}

void tst_RibbonBackstage::commandEntries()
{
    BackstageFixture f;
    f.w.show();
    f.view->addPage(new TallPage(QStringLiteral("Info"), 100));
    QAction *save = f.view->addAction(QIcon(), QStringLiteral("Save"));
    QSignalSpy triggered(save, &QAction::triggered);
    f.view->open();
    RibbonBackstageViewMenu *menu = f.menu();
    // Reused for all the clicks below, which works because the entries stay the same and the menu
    // widget survives closing and reopening.
    const QPoint center = f.view->actionGeometry(save).center();
    QTest::mouseMove(menu, center);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, center);
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!f.view->isVisible());

    f.view->setClosePrevented(true);
    f.view->open();
    // Each move in this test aims one pixel further right than the one before. The pointer
    // therefore really changes position before every click instead of being sent to where it
    // already is.
    QTest::mouseMove(menu, center + QPoint(1, 0));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, center);
    QCOMPARE(triggered.count(), 2);
    QVERIFY(f.view->isVisible());
    // Escape closes even a view that commands do not close.
    QTest::keyClick(f.view, Qt::Key_Escape);
    QVERIFY(!f.view->isVisible());

    // A handler that deletes the command does not bring the view down.
    f.view->setClosePrevented(false);
    // The command now destroys itself. deleteLater runs from the event loop, so the count of
    // remaining entries is polled; a destroyed QAction leaves the widgets it was added to, and
    // only the Info page's entry remains.
    QObject::connect(save, &QAction::triggered, save, &QObject::deleteLater);
    f.view->open();
    QTest::mouseMove(menu, center + QPoint(2, 0));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, center);
    QTRY_COMPARE(f.view->actions().size(), 1);
}

void tst_RibbonBackstage::separatorRect()
{
    BackstageFixture f;
    f.w.show();
    f.view->addAction(QIcon(), QStringLiteral("Save"));
    QAction *separator = f.view->addSeparator();
    f.view->open();
    const QRect r = f.view->actionGeometry(separator);
    const int width = f.view->menuGeometry().width() - 1;
    // The separator starts 6 pixels left of the column and stops 12 short of the entry width. At
    // the minimum column of 133 the entry width is 132, so it spans -6 to 120.
    QCOMPARE(r.left(), -6);
    QCOMPARE(r.right(), width - 12);
    // This action merely has the view as its parent and was never added to it, so it has no place
    // in the column and gets a null rectangle.
    QVERIFY(f.view->actionGeometry(new QAction(f.view)).isNull());
}

void tst_RibbonBackstage::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("steps");
    // One notch of a wheel is 120 units of angle delta, negative when scrolling down. -360 gives
    // three steps, while -119 falls just short of one and must not move the page.
    QTest::newRow("one notch") << -120 << 1;
    QTest::newRow("below a notch") << -119 << 0;
    QTest::newRow("three notches") << -360 << 3;
}

void tst_RibbonBackstage::wheel()
{
    QFETCH(int, delta);
    QFETCH(int, steps);
    BackstageFixture f;
    f.w.show();
    auto *page = new TallPage(QStringLiteral("Tall"));
    f.view->addPage(page);
    f.view->open();
    const int top = page->y();
    // One notch scrolls by a whole view height. Since the offset stops at page height minus view
    // height, three notches fit into 3000 pixels only while the view is at most 750 high: 3 * 750
    // = 3000 - 750.
    const int pageStep = f.view->height();
    QWheelEvent event(QPointF(200, 100), f.view->mapToGlobal(QPointF(200, 100)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the page's position can be compared on the next line
    // without waiting.
    QCoreApplication::sendEvent(f.view, &event);
    QCOMPARE(page->y(), top - steps * pageStep);
    // Back up again.
    QWheelEvent up(QPointF(200, 100), f.view->mapToGlobal(QPointF(200, 100)), QPoint(), QPoint(0, -delta),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.view, &up);
    QCOMPARE(page->y(), top);
}

void tst_RibbonBackstage::offsetClampedAfterResize()
{
    BackstageFixture f;
    f.w.show();
    auto *page = new TallPage(QStringLiteral("Tall"), 1500);
    f.view->addPage(page);
    f.view->open();
    const int top = page->y();
    // Twenty notches, far more than a page of 1500 pixels can use, so the offset has to stop where
    // the page's end meets the view's.
    QWheelEvent event(QPointF(200, 100), f.view->mapToGlobal(QPointF(200, 100)), QPoint(), QPoint(0, -120 * 20),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.view, &event);
    QCOMPARE(page->y(), top - (1500 - f.view->height()));
    // A taller window shows more: the page may not stay scrolled past its end.
    f.w.window.resize(f.w.window.width(), 900);
    // The new height reaches the view through the window's layout, so it is polled before the
    // position is compared. If the tabs ended at row 100, the view would be 800 high and the
    // largest offset 700; a larger one kept from before would leave a gap under the page.
    QTRY_COMPARE(f.view->height(), 900 - f.tabBottom());
    QCOMPARE(page->y(), top - (1500 - f.view->height()));
    // Tall enough for everything: no scrolling at all.
    f.w.window.resize(f.w.window.width(), 1700);
    // With tabs ending at row 100 the view would now be 1600 high, more than the 1500 of the page,
    // so the offset must fall to 0 and not go negative.
    QTRY_COMPARE(f.view->height(), 1700 - f.tabBottom());
    QCOMPARE(page->y(), top);
}

void tst_RibbonBackstage::ribbonPartsRestored()
{
    CoverStyle style(true);
    BackstageFixture f;
    f.w.window.setStyle(&style);
    f.w.bar->setStyle(&style);
    f.view->setStyle(&style);
    f.w.show();
    QWidget *tabs = RibbonBarPrivate::get(f.w.bar)->tabBar();
    QVERIFY(tabs->isVisible());
    // Counts the closings: the back arrow must lead to exactly one aboutToHide, not one from the
    // button and another from the view hiding.
    QSignalSpy hidden(f.view, &RibbonBackstageView::aboutToHide);
    f.view->open();
    QVERIFY(!tabs->isVisible());
    QVERIFY(!f.w.bar->systemButton()->isVisible());
    QVERIFY(f.w.bar->isBackstageVisible());
    // The back button closes it.
    QToolButton *back = f.menu()->findChild<QToolButton *>();
    QVERIFY(back != nullptr);
    // The view reacts to pressed, not to clicked. Emitting it directly leaves out the mouse
    // handling, which deletedFromItsSignals covers with a real press.
    Q_EMIT back->pressed();
    QVERIFY(!f.view->isVisible());
    QCOMPARE(hidden.count(), 1);
    QVERIFY(tabs->isVisible());
    QVERIFY(f.w.bar->systemButton()->isVisible());
}

void tst_RibbonBackstage::ribbonPartsRestoredWhenViewGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("deleted") << QStringLiteral("delete");
    QTest::newRow("deleted later") << QStringLiteral("deleteLater");
    QTest::newRow("replaced") << QStringLiteral("replace");
    QTest::newRow("taken out of the window") << QStringLiteral("reparent");
}

// The shown backstage stops being the ribbon's without being closed: the
// tabs and the application button come back all the same.
void tst_RibbonBackstage::ribbonPartsRestoredWhenViewGoes()
{
    QFETCH(QString, how);
    CoverStyle style(true);
    BackstageFixture f;
    f.w.window.setStyle(&style);
    f.w.bar->setStyle(&style);
    f.view->setStyle(&style);
    f.w.show();
    QWidget *tabs = RibbonBarPrivate::get(f.w.bar)->tabBar();
    RibbonSystemButton *button = f.w.bar->systemButton();
    f.view->open();
    QVERIFY(!tabs->isVisible());
    QVERIFY(!button->isVisible());

    // Turns null when the view is destroyed, so the deleteLater case can wait for the destruction.
    // f.view itself is left dangling by the deleting cases.
    QPointer<RibbonBackstageView> old = f.view;
    // Owns the view in the reparent case, where it no longer has a parent to delete it. Null in
    // the other cases.
    std::unique_ptr<QWidget> taken;
    RibbonBackstageView *other = nullptr;
    if (how == QLatin1String("delete")) {
        delete f.view;
    } else if (how == QLatin1String("deleteLater")) {
        f.view->deleteLater();
        QTRY_VERIFY(old.isNull());
    } else if (how == QLatin1String("replace")) {
        other = new RibbonBackstageView(&f.w.window);
        // The style of the first view does not carry over to this one; without it the new view
        // would start below the tabs and have nothing to hide.
        other->setStyle(&style);
        button->setBackstage(other);
        QVERIFY(!old->isVisible());
    } else {
        f.view->setParent(nullptr);
        taken.reset(f.view);
    }
    // Checked right after each way of losing the view, with no event loop in between: the ribbon
    // has to give its parts back by the time the call returns.
    QVERIFY(tabs->isVisible());
    QVERIFY(button->isVisible());
    QVERIFY(!f.w.bar->isBackstageVisible());
    if (other != nullptr) {
        // The new view hides and gives back the parts as the first one did.
        other->open();
        QVERIFY(!tabs->isVisible());
        other->close();
        QVERIFY(tabs->isVisible());
        QVERIFY(button->isVisible());
    }
}

void tst_RibbonBackstage::removedEntryMovesTheOthers_data()
{
    // The number is an index into the list that fill returns: 0 Info page, 1 Save, 2 separator, 3
    // Close, 4 Options page.
    QTest::addColumn<int>("removed");
    QTest::newRow("page") << 0;
    QTest::newRow("separator") << 2;
    QTest::newRow("command") << 1;
}

// An entry leaves the shown view: the entries below it move up to where a
// view built without it puts them.
void tst_RibbonBackstage::removedEntryMovesTheOthers()
{
    QFETCH(int, removed);
    // Builds the five entries, leaving out the one at skip; -1 leaves out none. A skipped entry
    // still takes a null slot in the list, so index 3 is Close and index 4 is Options in both
    // views.
    const auto fill = [](RibbonBackstageView *view, int skip) {
        QList<QAction *> entries;
        if (skip != 0)
            entries << view->addPage(new TallPage(QStringLiteral("Info"), 100));
        else
            entries << nullptr;
        entries << (skip != 1 ? view->addAction(QIcon(), QStringLiteral("Save")) : nullptr);
        entries << (skip != 2 ? view->addSeparator() : nullptr);
        entries << view->addAction(QIcon(), QStringLiteral("Close"));
        entries << view->addPage(new TallPage(QStringLiteral("Options"), 100));
        return entries;
    };
    BackstageFixture f;
    f.w.show();
    const QList<QAction *> entries = fill(f.view, -1);
    f.view->open();
    QVERIFY(f.view->isVisible());
    const QRect before = f.view->actionGeometry(entries.at(3));
    // Removed while the view is open and without reopening it, so the view has to lay out its
    // remaining entries by itself.
    f.view->removeAction(entries.at(removed));

    BackstageFixture reference;
    reference.w.show();
    const QList<QAction *> expected = fill(reference.view, removed);
    reference.view->open();
    QVERIFY(reference.view->isVisible());
    // Only Close and Options are compared, as they lie below every entry that can be removed.
    // actionAt is asked as well, so that the place where an entry answers the mouse moves together
    // with its rectangle.
    for (int i : { 3, 4 }) {
        QCOMPARE(f.view->actionGeometry(entries.at(i)), reference.view->actionGeometry(expected.at(i)));
        const QPoint inside = f.view->actionGeometry(entries.at(i)).center();
        QCOMPARE(f.menu()->actionAt(inside), entries.at(i));
    }
    // Guards against a comparison that holds only because nothing moved in either view.
    QVERIFY(f.view->actionGeometry(entries.at(3)).top() < before.top());
}

void tst_RibbonBackstage::deletedFromItsSignals_data()
{
    QTest::addColumn<bool>("showing");
    QTest::addColumn<QString>("how");
    QTest::newRow("opened by the button") << true << QStringLiteral("button");
    QTest::newRow("opened by the application") << true << QStringLiteral("open");
    QTest::newRow("closed by the back arrow") << false << QStringLiteral("back");
    QTest::newRow("closed by Escape") << false << QStringLiteral("escape");
    QTest::newRow("closed by the button") << false << QStringLiteral("button");
    QTest::newRow("closed by a tab") << false << QStringLiteral("tab");
    QTest::newRow("closed by a command") << false << QStringLiteral("command");
    QTest::newRow("closed by the application") << false << QStringLiteral("close");
}

// The application deletes the view from aboutToShow or aboutToHide: the ribbon
// keeps working with its tabs and application button.
void tst_RibbonBackstage::deletedFromItsSignals()
{
    QFETCH(bool, showing);
    QFETCH(QString, how);
    CoverStyle style(true);
    BackstageFixture f;
    f.w.window.setStyle(&style);
    f.w.bar->setStyle(&style);
    f.view->setStyle(&style);
    // A second ribbon page, so that the tab at index 1 exists for the row that closes the view by
    // clicking a tab.
    f.w.bar->addPage(QStringLiteral("View"));
    QAction *exit = f.view->addAction(QIcon(), QStringLiteral("Exit"));
    f.w.show();
    QWidget *tabs = RibbonBarPrivate::get(f.w.bar)->tabBar();
    RibbonSystemButton *button = f.w.bar->systemButton();
    QPointer<RibbonBackstageView> view = f.view;
    int emitted = 0;
    // Deletes the view from inside its own signal. Because it goes through the QPointer, a second
    // emission would delete null, which does nothing, and show up as a count of 2 instead of a
    // crash.
    const auto deleteView = [&view, &emitted] {
        ++emitted;
        delete view.data();
    };
    // Serves as the connections' context object, so they do not depend on a widget that is being
    // deleted. Declared after view and emitted, it is destroyed before them, and the lambda cannot
    // run on dead references.
    QObject receiver;
    if (showing) {
        connect(f.view, &RibbonBackstageView::aboutToShow, &receiver, deleteView);
        if (how == QLatin1String("open"))
            f.view->open();
        else
            QTest::mouseClick(button, Qt::LeftButton);
    } else {
        f.view->open();
        QVERIFY(f.view->isVisible());
        QVERIFY(!tabs->isVisible());
        connect(f.view, &RibbonBackstageView::aboutToHide, &receiver, deleteView);
        if (how == QLatin1String("back")) {
            QToolButton *back = f.menu()->findChild<QToolButton *>();
            QVERIFY(back != nullptr);
            // The arrow answers a press only under the pointer.
            back->setAttribute(Qt::WA_UnderMouse);
            // The arrow sits inside the view, so it is destroyed while its own press is still
            // being delivered. Nothing on that path may touch the button or the view once the
            // signal has returned.
            QTest::mousePress(back, Qt::LeftButton);
        } else if (how == QLatin1String("escape")) {
            QTest::keyClick(f.view, Qt::Key_Escape);
        } else if (how == QLatin1String("button")) {
            // QTest hands the event to the widget itself, so the click arrives although the
            // covering view has hidden the button. The same goes for the tab below.
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (how == QLatin1String("tab")) {
            RibbonTab *tab = RibbonBarPrivate::get(f.w.bar)->tabBar()->ribbonTabAt(1);
            QTest::mouseClick(tab, Qt::LeftButton);
        } else if (how == QLatin1String("command")) {
            RibbonBackstageViewMenu *menu = f.menu();
            const QPoint pos = f.view->actionGeometry(exit).center();
            // A hand-made move sent straight to the menu makes the entry current before the click,
            // without relying on where the real pointer is.
            QMouseEvent move(QEvent::MouseMove, pos, menu->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &move);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, pos);
        } else {
            f.view->close();
        }
    }
    // Both checks come before any event processing: the signal was emitted once, within the
    // triggering call, and the view was gone when that call returned. Only the tabs' return may
    // take a turn of the event loop.
    QCOMPARE(emitted, 1);
    QVERIFY(view.isNull());
    QTRY_VERIFY(tabs->isVisible());
    QVERIFY(button->isVisible());
    QVERIFY(!f.w.bar->isBackstageVisible());
}

void tst_RibbonBackstage::backstageButton()
{
    RibbonBackstageButton button;
    button.setText(QStringLiteral("Save"));
    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button.minimumSizeHint(), button.sizeHint());
    const QFontMetrics fm(button.font());
    const int large = button.style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, &button);
    // One line reserves the height of two.
    QVERIFY(button.sizeHint().height() >= fm.height() / 2 + 2 * fm.height() + large - 2);
    const QSize oneLine = button.sizeHint();
    QFont big = button.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    button.setFont(big);
    QVERIFY(button.sizeHint().height() > oneLine.height());
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A QToolButton shows only its icon by default, so with the same text and font it is the
    // yardstick: in that style the backstage button must not add anything of its own to the size.
    QToolButton plain;
    plain.setText(QStringLiteral("Save"));
    plain.setFont(big);
    QCOMPARE(button.sizeHint(), plain.sizeHint());
    button.setTabStyle(true);
    QVERIFY(button.tabStyle());
}

void tst_RibbonBackstage::separatorOrientation()
{
    RibbonBackstageSeparator separator;
    QCOMPARE(separator.orientation(), Qt::Vertical);
    // The orientation is kept in step with the frame shape, which is what QFrame draws: horizontal
    // gives HLine and vertical gives VLine.
    separator.setOrientation(Qt::Horizontal);
    QCOMPARE(separator.orientation(), Qt::Horizontal);
    QCOMPARE(separator.frameShape(), QFrame::HLine);
    separator.setOrientation(Qt::Vertical);
    QCOMPARE(separator.frameShape(), QFrame::VLine);
}

void tst_RibbonBackstage::menuFromKeyboard_data()
{
    // Keys: D Down, U Up, R Return, anything else typed as it is.
    QTest::addColumn<QString>("keys");
    // A row fills either ran or page. An empty ran means that no command may run and page names
    // the page to be open; otherwise the view must have closed and page is not looked at.
    QTest::addColumn<QString>("ran");
    QTest::addColumn<QString>("page");
    QTest::newRow("Down, Return opens the next page") << QStringLiteral("DR") << QString() << QStringLiteral("Open");
    // Starting at Info, Down goes to Open, then Save, passing over the separator, then Print.
    QTest::newRow("Down to a command, Return runs it") << QStringLiteral("DDDR") << QStringLiteral("Print") << QString();
    QTest::newRow("Up goes round to the last command") << QStringLiteral("UR") << QStringLiteral("Print") << QString();
    // Five presses go Open, Save, Print, round to Info, and Open again.
    QTest::newRow("Down past the end comes back to a page") << QStringLiteral("DDDDDR") << QString() << QStringLiteral("Open");
    QTest::newRow("a command's mnemonic runs it") << QStringLiteral("s") << QStringLiteral("&Save") << QString();
}

void tst_RibbonBackstage::menuFromKeyboard()
{
    // The menu column is worked from the keyboard: Up and Down through its
    // commands and pages, Return runs or opens the current one.
    QFETCH(QString, keys);
    QFETCH(QString, ran);
    QFETCH(QString, page);
    // Declared before the fixture so that it outlives the actions whose handlers append to it.
    QStringList triggered;
    KeyboardBackstage f;
    for (QAction *action : { f.save, f.print })
        connect(action, &QAction::triggered, f.view, [&triggered, action] { triggered << action->text(); });
    for (const QChar key : keys) {
        if (key == QLatin1Char('D'))
            f.press(Qt::Key_Down);
        else if (key == QLatin1Char('U'))
            f.press(Qt::Key_Up);
        else if (key == QLatin1Char('R'))
            f.press(Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
    }
    if (ran.isEmpty()) {
        QVERIFY(f.view->isVisible());
        QCOMPARE(f.view->activePage()->windowTitle(), page);
        QVERIFY(triggered.isEmpty());
        // The page rows leave the view open, so it is closed here; all rows can then check that
        // the focus returned to the document.
        f.press(Qt::Key_Escape);
    } else {
        QTRY_COMPARE(triggered, QStringList { ran });
        QVERIFY(!f.view->isVisible());
    }
    f.typingReachesDocument();
}

void tst_RibbonBackstage::tabStaysInside_data()
{
    QTest::addColumn<bool>("forward");
    QTest::newRow("Tab") << true;
    QTest::newRow("Shift+Tab") << false;
}

void tst_RibbonBackstage::tabStaysInside()
{
    // While the backstage is open, Tab goes round its menu and open page;
    // the widgets it covers take no keys.
    QFETCH(bool, forward);
    KeyboardBackstage f;
    QSet<QWidget *> visited;
    // Each step is checked, not just the last one, so a single hop to a covered widget fails the
    // test even if the next Tab would come back inside.
    for (int i = 0; i < 8; ++i) {
        if (forward)
            f.press(Qt::Key_Tab);
        else
            f.press(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget *focus = QApplication::focusWidget();
        // With no focus at all focus is null and isAncestorOf answers false, so that fails too;
        // the message must then avoid calling metaObject on it.
        QVERIFY2(focus == f.view || f.view->isAncestorOf(focus),
                 focus != nullptr ? focus->metaObject()->className() : "no focus");
        visited.insert(focus);
    }
    QVERIFY(visited.contains(f.author));
    // The view itself holds the focus for the menu column, so it has to be one of the stops on the
    // way round, next to the page's own field.
    QVERIFY(visited.contains(f.view));
    f.press(Qt::Key_Escape);
    f.typingReachesDocument();
}

void tst_RibbonBackstage::recentFileClosesBackstage()
{
    // A recent file chosen in a backstage page closes the backstage (the
    // page stays as it was), then announces the file; the keyboard goes back.
    QStringList events;
    KeyboardBackstage f;
    // Both handlers write into one list, so the order of the two signals can be compared and not
    // just their occurrence.
    connect(f.view, &RibbonBackstageView::aboutToHide, f.view, [&events] { events << QStringLiteral("close"); });
    connect(f.recent, &RibbonPageSystemRecentFileList::openRecentFile, f.view,
            [&events](const QString &file) { events << file; });
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Return);
    QCOMPARE(f.view->activePage(), f.open);
    // Tabs on until the list has the focus. The limit of eight keeps a list that cannot be reached
    // from hanging the test; the check after the loop reports it.
    for (int i = 0; i < 8 && !f.recent->hasFocus(); ++i)
        f.press(Qt::Key_Tab);
    QVERIFY(f.recent->hasFocus());
    // The list has no current entry when it gets the focus: the first Down picks Report.docx, the
    // second Plan.txt.
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Return);
    QTRY_COMPARE(events, QStringList({ QStringLiteral("close"), QStringLiteral("/home/ann/Plan.txt") }));
    QVERIFY(!f.view->isVisible());
    f.typingReachesDocument();
    f.view->open();
    QTRY_VERIFY(f.view->isVisible());
    // Reopening must keep the page that was open and not go back to the first one, and the chosen
    // file must not have hidden the page or the list.
    QCOMPARE(f.view->activePage(), f.open);
    QVERIFY(f.open->isVisible());
    QVERIFY(f.recent->isVisible());
}

void tst_RibbonBackstage::recentFileListSizeHint()
{
    // Outside the application menu the list asks for its caption and its
    // entries, so that a page's layout gives it room for all of them.
    KeyboardBackstage f;
    f.press(Qt::Key_Down);
    f.press(Qt::Key_Return);
    QTRY_VERIFY(f.recent->isVisible());
    QCOMPARE(f.recent->sizeHint().width(), 300);
    const QList<QAction *> entries = f.recent->actions();
    // Only the files are actions; the caption is drawn by the list and has no entry here.
    QCOMPARE(entries.size(), 2);
    const QRect last = f.recent->actionRect(entries.last());
    QVERIFY(last.isValid());
    // The rectangle is in the list's coordinates, so a height beyond its bottom means the last
    // file fits. The actual height is checked as well as the hint, because the layout has to grant
    // what the hint asks for.
    QTRY_VERIFY(f.recent->height() > last.bottom());
    QVERIFY(f.recent->sizeHint().height() > last.bottom());
    QVERIFY(f.recent->sizeHint().height() > QFontMetricsF(f.recent->font()).height() * 2);
}

void tst_RibbonBackstage::hoverTakesNoKeys_data()
{
    QTest::addColumn<QString>("hovered");
    QTest::newRow("recent files") << QStringLiteral("recent files");
    QTest::newRow("menu column") << QStringLiteral("menu column");
}

void tst_RibbonBackstage::hoverTakesNoKeys()
{
    // The user types a file name beside the recent files while the pointer
    // crosses the list or the menu column: the field keeps the keys.
    QFETCH(QString, hovered);
    KeyboardBackstage f;
    auto *name = new QLineEdit(f.open);
    // The fixture gives this page a QVBoxLayout, which makes the cast valid. Index 0 puts the
    // field above the list.
    static_cast<QVBoxLayout *>(f.open->layout())->insertWidget(0, name);
    QSignalSpy opened(f.recent, &RibbonPageSystemRecentFileList::openRecentFile);
    QSignalSpy saved(f.save, &QAction::triggered);
    f.view->setActivePage(f.open);
    QTRY_VERIFY(name->isVisible() && f.recent->isVisible());
    QTest::mouseClick(name, Qt::LeftButton);
    QTRY_VERIFY(name->hasFocus());
    // The first half of the name. The second half is typed after the hovering, so "report2027"
    // comes out only if the field still had the focus then.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("report"));
    QWidget *target = hovered == QLatin1String("recent files") ? static_cast<QWidget *>(f.recent) : f.menu();
    QList<QPoint> points;
    if (target == f.recent) {
        for (QAction *entry : f.recent->actions())
            points << f.recent->actionRect(entry).center();
    } else {
        // Includes the separator, so the pointer crosses each entry of the column and not only
        // those that can be chosen.
        for (QAction *entry : f.view->actions())
            points << f.view->actionGeometry(entry).center();
    }
    // Without any points the loop below would do nothing and the test would pass without having
    // hovered.
    QVERIFY(!points.isEmpty());
    for (const QPoint &point : std::as_const(points))
        QTest::mouseMove(target, point);
    QTest::mouseMove(name);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2027"));
    QCOMPARE(name->text(), QStringLiteral("report2027"));
    QVERIFY(name->hasFocus());
    // Hovering may mark an entry, but neither the moves nor the typed digits may open a file or
    // run Save.
    QCOMPARE(opened.count(), 0);
    QCOMPARE(saved.count(), 0);
    QVERIFY(f.view->isVisible());
}

void tst_RibbonBackstage::recentFileByMouseGivesFocusBack()
{
    // A recent file chosen with the mouse closes the backstage; the keyboard
    // is where the backstage gave it back, not in the search field.
    KeyboardBackstage f;
    // Turned on while the backstage is open, so that the ribbon has a second field that could
    // wrongly receive the focus when the view closes.
    f.w.bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
    QVERIFY(f.w.bar->searchBar() != nullptr);
    QSignalSpy opened(f.recent, &RibbonPageSystemRecentFileList::openRecentFile);
    f.view->setActivePage(f.open);
    QTRY_VERIFY(f.recent->isVisible());
    const QPoint entry = f.recent->actionRect(f.recent->actions().at(1)).center();
    QTest::mouseMove(f.recent, entry);
    QTest::mouseClick(f.recent, Qt::LeftButton, Qt::NoModifier, entry);
    QTRY_COMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("/home/ann/Plan.txt"));
    QVERIFY(!f.view->isVisible());
    // The pointer goes on elsewhere.
    QTest::mouseMove(f.document);
    QCoreApplication::processEvents();
    f.typingReachesDocument();
}

// Starts a QApplication, which the widgets need, and runs the slots. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_RibbonBackstage)
#include "tst_ribbonbackstage.moc"
