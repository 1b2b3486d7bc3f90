/*
 * Exercises DockMainWindow through its public calls: managers, layout, menu and status bars, saved
 * state, the sub-window buttons in the menu bar, and the captions and lifetime of panels. A test
 * builds its own widgets, changes them and compares what they then report; a slot ending in _data
 * supplies the rows for the slot of the same name. Captions are judged by what the user would
 * read: asDrawn applies the mnemonic rule to tab and menu texts, while TitleRecorder, installed as
 * the application style, notes title texts during painting for drawnTitles to collect. Because
 * layout, painting and deferred deletion run through the event loop, many checks wait or flush
 * events first.
 */
#include "docktesthelpers.h"
#include "dockstylehelpers.h"

#include "dockautohidelayoutpanel.h"
#include "dockbarmanager.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "dockmainwindow_p.h"
#include "dockmainwindowlayout.h"
#include "dockpanelmanager.h"
#include "docktoolbar.h"
#include "docktitlebar.h"
#include "dockwidgetpanel.h"
#include "fastinfosetstreamreader.h"
#include "fastinfosetstreamwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>

#include <memory>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QStatusTipEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleOptionComplex>
#include <QtWidgets/QToolButton>

// Qt Test runs these slots in the order declared, and a slot with a _data partner once for each
// row. The class has no fields, so nothing passes between slots but application-wide state such as
// the style, which captionsDrawnAsWritten puts back.
class tst_DockMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void managersAndVersion();
    void menuBarMadeOnce();
    void statusTips();
    void layoutPlacesTheParts();
    void loadNeedsDevices();
    void barsDocumentThroughTheWindow();
    void bothDocuments_data();
    void bothDocuments();
    void controllerFollowsMaximizedSubWindow();
    void controllerButtonsFollowFlags_data();
    void controllerButtonsFollowFlags();
    void controllerButtons_data();
    void controllerButtons();
    void neverShownWindowLoadsAndPaints_data();
    void neverShownWindowLoadsAndPaints();
    void controllerLeavesWithItsArea_data();
    void controllerLeavesWithItsArea();
    void captionsReadAsWritten_data();
    void captionsReadAsWritten();
    void removedPanelIsDetachedNotDeleted();
    void captionsDrawnAsWritten_data();
    void captionsDrawnAsWritten();
    void removedPanelStaysTheCallers_data();
    void removedPanelStaysTheCallers();
};

namespace {

// Builds the arrangement that both the saving and the loading window of
// neverShownWindowLoadsAndPaints start from. That test picks the panel at index 2 of the manager's
// list in each window, so a change in the number or order of panels here changes which one it
// looks at.
void addPanels(DockMainWindow &window)
{
    // Kept in a variable because B is inserted inside it, which puts the two in one tabbed group.
    DockWidgetPanel *a = window.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    window.addDockPanel(QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    window.addDockPanel(QStringLiteral("C"), Orvane::BottomDockPanelArea);
    window.addDockPanel(QStringLiteral("D"), Orvane::RightDockPanelArea);
}

// A tab's or a menu entry's text as Qt draws it: "&&" reads "&", a single
// "&" marks the next character and is not drawn.
QString asDrawn(const QString &text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the ampersand and then appending whatever follows covers both cases: "Q&&A"
        // gives "Q&A" and "R&D" gives "RD". An ampersand at the very end has no character to mark,
        // so the loop stops there and "Sales &" gives "Sales " with its trailing space.
        if (text.at(i) == QLatin1Char('&')) {
            if (++i == text.size())
                break;
        }
        drawn.append(text.at(i));
    }
    return drawn;
}

// A null bar gives an empty list, so a missing tab bar shows up as a failed comparison in the
// caller and not as a crash.
QStringList drawnTabs(const QTabBar *bar)
{
    QStringList texts;
    for (int i = 0; bar != nullptr && i < bar->count(); ++i)
        texts.append(asDrawn(bar->tabText(i)));
    return texts;
}


// Notes, for each title bar drawn, the text the style is given to draw and
// what of it shows: the text handed to drawItemText when the style uses it,
// else the option's title.
class TitleRecorder : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // Holds the latest text per widget, as insert() replaces the one from an earlier paint. The
    // widgets serve as keys only and are not dereferenced through this map. Mutable because the
    // drawing functions of a style are const.
    mutable QHash<const QWidget *, QString> drawn;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *title = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
        // Other controls go straight to the base style without touching the recording. The widget
        // has to be known because it is the key under which the text is stored.
        if (element != CE_DockWidgetTitle || title == nullptr || widget == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // From here until m_widget is reset, drawItemText records. Clearing the text and the flag
        // first keeps a previous bar's title from being credited to this one when the style draws
        // its text some other way.
        m_widget = widget;
        m_text.clear();
        m_given = false;
        QProxyStyle::drawControl(element, option, painter, widget);
        // Read after the base style has drawn, when m_given tells whether the text went through
        // drawItemText. Either source passes through asDrawn, so "Output && Errors" handed to the
        // style is stored as "Output & Errors", and an unescaped single "&" is lost here just as
        // it would be on screen.
        drawn.insert(widget, asDrawn(m_given ? m_text : title->title));
        // Ends the recording, so that item texts drawn later for buttons or menus are not taken
        // for titles.
        m_widget = nullptr;
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        // Empty texts are passed on but not noted, so they cannot replace a real title. If several
        // texts are drawn for one title, the last one stays.
        if (m_widget != nullptr && !text.isEmpty()) {
            m_text = text;
            m_given = true;
        }
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

private:
    // Non-null only while drawControl is drawing a title; drawItemText uses it as the switch for
    // recording.
    mutable const QWidget *m_widget = nullptr;
    mutable QString m_text;
    // Separates "no text came through drawItemText" from the text itself, and so decides whether
    // the option's title is used instead.
    mutable bool m_given = false;
};

// The texts the title bars inside root were last drawn with.
QStringList drawnTitles(const TitleRecorder &recorder, QWidget *root)
{
    QStringList texts;
    // The search is recursive, so bars nested in groups are found. A hidden bar can still have a
    // record from when it was visible, and a bar not yet painted has none; both are left out.
    for (DockTitleBar *bar : root->findChildren<DockTitleBar *>()) {
        if (bar->isVisible() && recorder.drawn.contains(bar))
            texts.append(recorder.drawn.value(bar));
    }
    return texts;
}

// The sub-window becomes a child of the area and the new widget a child of the sub-window, so
// callers delete neither. It is activated explicitly, since callers go on to wait for the menu bar
// buttons that belong to the maximized, active sub-window.
QMdiSubWindow *maximizedSubWindow(QMdiArea *area)
{
    QMdiSubWindow *sub = area->addSubWindow(new QWidget);
    sub->show();
    sub->showMaximized();
    area->setActiveSubWindow(sub);
    return sub;
}

} // namespace

void tst_DockMainWindow::managersAndVersion()
{
    DockMainWindow window;
    QVERIFY(window.dockBarManager() != nullptr);
    QVERIFY(window.dockPanelManager() != nullptr);
    auto *layout = qobject_cast<DockMainWindowLayout *>(window.layout());
    QVERIFY(layout != nullptr);
    // Compared by address: the window and its layout have to share one manager of each kind, not
    // hold two that know different toolbars and panels.
    QCOMPARE(layout->dockBarManager(), window.dockBarManager());
    QCOMPARE(layout->dockPanelManager(), window.dockPanelManager());
    // The version is pinned as literal text, so this line has to change together with the version
    // the library reports.
    QCOMPARE(QByteArray(getDockingVersion()), QByteArray("6.0.1"));
    DockToolBar *bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    QVERIFY(bar != nullptr);
    QCOMPARE(window.dockBars().size(), 1);
    // Removing takes the toolbar off the window's list but leaves the object alive, which is why
    // the test deletes it afterwards.
    window.removeDockBar(bar);
    QVERIFY(window.dockBars().isEmpty());
    delete bar;
}

void tst_DockMainWindow::menuBarMadeOnce()
{
    DockMainWindow window;
    // The first call creates the bar and later calls return the same one. Counting the children as
    // well shows that no second bar was made and left lying in the window.
    QMenuBar *bar = window.menuBar();
    QVERIFY(bar != nullptr);
    QCOMPARE(window.menuBar(), bar);
    QCOMPARE(window.findChildren<QMenuBar *>().size(), 1);

    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    QCOMPARE(window.centralWidget(), area);
    auto *controller = qobject_cast<ControllerWidget *>(bar->cornerWidget(Qt::TopRightCorner));
    QVERIFY(controller != nullptr);
    // Turns null when the old bar is deleted, so the end of the test can wait for that without
    // touching a dangling pointer.
    QPointer<QMenuBar> old = bar;
    auto *replacement = new QMenuBar;
    window.setMenuBar(replacement);
    // The same controller object moves to the new bar. Had it stayed a child of the old one, it
    // would be deleted along with it.
    QCOMPARE(replacement->cornerWidget(Qt::TopRightCorner), controller);
    QCOMPARE(window.menuBar(), replacement);
    // The old bar has to be out of sight at once, while its deletion may come later through the
    // event loop, hence the retrying check after this one.
    QVERIFY(old->isHidden());
    QTRY_VERIFY(old.isNull());
}

void tst_DockMainWindow::statusTips()
{
    DockMainWindow window;
    QStatusTipEvent tip(QStringLiteral("Ready"));
    // Accepted beforehand, so that finding the flag cleared after sending shows that the window's
    // handling cleared it.
    tip.accept();
    QVERIFY(QCoreApplication::sendEvent(&window, &tip));
    QVERIFY(!tip.isAccepted());
    // Until this call the window had no status bar to show the tip, and the first sending only had
    // to pass without one. The same event is sent again now that there is a bar for the message.
    QStatusBar *status = window.statusBar();
    QCOMPARE(window.statusBar(), status);
    QVERIFY(QCoreApplication::sendEvent(&window, &tip));
    QCOMPARE(status->currentMessage(), QStringLiteral("Ready"));
}

void tst_DockMainWindow::layoutPlacesTheParts()
{
    DockMainWindow window;
    window.resize(800, 600);
    auto *central = new QWidget;
    window.setCentralWidget(central);
    QStatusBar *status = window.statusBar();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(central->isVisible() && status->isVisible());
    // Invalidating drops the cached sizes and activating lays out at once, so the geometry read
    // below does not depend on a layout request still waiting in the event queue.
    window.layout()->invalidate();
    window.layout()->activate();
    // With no toolbar shown, the central area is all above the status bar.
    QCOMPARE(status->geometry().bottom(), 599);
    // Mapped to the window because the central widget need not be its direct child, in which case
    // its own y would be relative to something else. As for the 599 above, QRect::bottom() is top
    // + height - 1, which is the last pixel row of a window 600 high.
    QCOMPARE(central->mapTo(&window, QPoint(0, 0)).y(), 0);
    // The point at y = height lies one row below the central widget, so equality with the top of
    // the status bar means that the two meet with neither gap nor overlap.
    QCOMPARE(central->mapTo(&window, QPoint(0, central->height())).y(), status->y());

    DockToolBar *bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("New"));
    window.layout()->activate();
    QTRY_VERIFY(bar->isVisible());
    window.layout()->invalidate();
    window.layout()->activate();
    // The offset of the central area has to be exactly the toolbar's height, where it was 0 before
    // the toolbar came.
    QCOMPARE(central->mapTo(&window, QPoint(0, 0)).y(), bar->height());
}

void tst_DockMainWindow::loadNeedsDevices()
{
    DockMainWindow window;
    // Without a toolbar device the load reports failure. A null panel device on its own is
    // allowed, and barsDocumentThroughTheWindow relies on that.
    QVERIFY(!window.loadStateFromDevice(nullptr, nullptr));
    QByteArray junk("<nothing/>");
    QBuffer bars(&junk);
    bars.open(QIODevice::ReadOnly);
    // The content does not matter, because only the read position is looked at later: it stays 0
    // as long as nobody reads.
    QByteArray panelData("untouched");
    QBuffer panels(&panelData);
    panels.open(QIODevice::ReadOnly);
    QVERIFY(!window.loadStateFromDevice(&bars, &panels));
    // The panels are not read when the toolbars failed.
    QCOMPARE(panels.pos(), 0);
}

void tst_DockMainWindow::barsDocumentThroughTheWindow()
{
    DockMainWindow window;
    window.resize(800, 600);
    DockToolBar *bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    // The id is written into the document, as the check for id="standard" below shows, so it has
    // to be set before saving.
    bar->setId(QStringLiteral("standard"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A null second device leaves the panels out, so the buffer holds the toolbar document alone.
    window.saveStateToDevice(&buffer, nullptr);
    // Closed because the buffer was opened for writing only; opening it again for reading also
    // starts at position 0, in front of the document.
    buffer.close();
    QVERIFY(buffer.data().contains("id=\"standard\""));
    // Gives the load something to undo. Without this move the last comparison would hold even if
    // loading did nothing.
    QVERIFY(bar->setDockBarArea(Orvane::LeftDockBarArea));
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(window.loadStateFromDevice(&buffer, nullptr));
    QCOMPARE(bar->dockBarArea(), Orvane::TopDockBarArea);
}

void tst_DockMainWindow::bothDocuments_data()
{
    QTest::addColumn<bool>("oneDevice");
    QTest::newRow("two devices") << false;
    // With a single device, reading the toolbars must stop exactly at the end of their document,
    // since the panels' document begins at the next byte.
    QTest::newRow("one device, one document after the other") << true;
}

void tst_DockMainWindow::bothDocuments()
{
    QFETCH(bool, oneDevice);
    DockMainWindow window;
    window.resize(900, 600);
    window.setCentralWidget(new QWidget);
    DockToolBar *bar = window.addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    bar->setId(QStringLiteral("standard"));
    bar->addAction(QStringLiteral("New"));
    DockWidgetPanel *left = window.addDockPanel(QStringLiteral("Left"), QSize(150, 100), Orvane::LeftDockPanelArea);
    DockWidgetPanel *bottom = window.addDockPanel(QStringLiteral("Bottom"), QSize(100, 120),
                                                  Orvane::BottomDockPanelArea);
    QVERIFY(left != nullptr && bottom != nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QBuffer bars;
    QBuffer panels;
    bars.open(QIODevice::ReadWrite);
    panels.open(QIODevice::ReadWrite);
    // In the one-device row both documents land in bars and the second buffer stays empty.
    QBuffer *panelDevice = oneDevice ? &bars : &panels;
    window.saveStateToDevice(&bars, panelDevice);
    // Joined in this order, the result is the toolbar document followed by the panel document in
    // both rows, so the comparison at the end needs no case for the number of devices. The two XML
    // declarations counted next show that both were written.
    const QByteArray first = bars.data() + panels.data();
    QVERIFY(first.count("<?xml") == 2);

    // One change for each document: the toolbar's area is restored from the first and the panel's
    // docked state from the second, so a load that skips either is noticed.
    QVERIFY(bar->setDockBarArea(Orvane::LeftDockBarArea));
    window.dockPanelManager()->setDockPanelFloat(left, true);
    QVERIFY(window.dockPanelManager()->isDockPanelFloat(left));

    // Saving left the positions behind the written data, and loading reads from the current
    // position.
    bars.seek(0);
    panels.seek(0);
    QVERIFY(window.loadStateFromDevice(&bars, panelDevice));
    QCOMPARE(bar->dockBarArea(), Orvane::TopDockBarArea);
    QVERIFY(!window.dockPanelManager()->isDockPanelFloat(left));

    // Saving again and comparing byte for byte catches whatever a round trip loses, not only the
    // two changes checked above. Writing both documents to one device gives the same order as in
    // the joined first save.
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    window.saveStateToDevice(&again, &again);
    QCOMPARE(again.data(), first);
}

void tst_DockMainWindow::controllerFollowsMaximizedSubWindow()
{
    DockMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *controller = qobject_cast<ControllerWidget *>(window.menuBar()->cornerWidget(Qt::TopRightCorner));
    QVERIFY(controller != nullptr);
    // The buttons exist as soon as the area is the central widget, but stay hidden while no
    // sub-window is maximized.
    QVERIFY(controller->isHidden());

    QMdiSubWindow *sub = area->addSubWindow(new QWidget);
    sub->show();
    sub->showMaximized();
    QTRY_VERIFY(controller->isVisible());
    // The visible buttons come back as one integer with a bit for each sub-control, so this also
    // fails if an extra button is shown.
    QCOMPARE(controller->visibleControls(),
             int(QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton));
    sub->showNormal();
    QTRY_VERIFY(controller->isHidden());

    // The close button closes the maximized sub-window through its signal.
    sub->showMaximized();
    area->setActiveSubWindow(sub);
    QTRY_COMPARE(controller->visibleControls() & QStyle::SC_MdiCloseButton, int(QStyle::SC_MdiCloseButton));
    // The spy keeps the count after the sub-window is gone, when sub itself may no longer be used.
    QSignalSpy closed(sub, &QObject::destroyed);
    // Closing a sub-window does not by itself delete it; with this attribute set the close does,
    // and destroyed() can be counted.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Emitting the signal stands in for the click. That a click on the right spot leads to the
    // signal is tested in controllerButtons.
    Q_EMIT controller->_orv_close();
    QTRY_COMPARE(closed.count(), 1);
}

void tst_DockMainWindow::controllerButtonsFollowFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("expected");
    // Three hints for three buttons: the system menu hint goes with close, the minimize hint with
    // minimize and the maximize hint with restore, as the rows below spell out.
    const int all = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    QTest::newRow("all") << all
                         << int(QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton);
    // The frameless flag outweighs the hints: all three are set, yet no button is expected.
    QTest::newRow("frameless") << (all | int(Qt::FramelessWindowHint)) << 0;
    QTest::newRow("close only") << int(Qt::WindowSystemMenuHint) << int(QStyle::SC_MdiCloseButton);
    QTest::newRow("minimize and restore") << int(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)
                                          << int(QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton);
}

void tst_DockMainWindow::controllerButtonsFollowFlags()
{
    QFETCH(int, flags);
    QFETCH(int, expected);
    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(new QWidget);
    // setWindowFlags replaces the window type along with the hints, so Qt::SubWindow has to be
    // passed again to keep it a sub-window.
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowFlags(flags));
    ControllerWidget controller(&area);
    // Close starts out visible, so the rows that expect it gone, such as "frameless", show that
    // updateButtons also takes buttons away and does not merely add them.
    controller.setControlVisible(QStyle::SC_MdiCloseButton, true);
    controller.updateButtons(sub);
    QCOMPARE(controller.visibleControls(), expected);
}

void tst_DockMainWindow::controllerButtons_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("released");
    QTest::addColumn<QString>("expected");
    QTest::newRow("minimize") << int(QStyle::SC_MdiMinButton) << int(QStyle::SC_MdiMinButton)
                              << QStringLiteral("min");
    QTest::newRow("restore") << int(QStyle::SC_MdiNormalButton) << int(QStyle::SC_MdiNormalButton)
                             << QStringLiteral("restore");
    QTest::newRow("close") << int(QStyle::SC_MdiCloseButton) << int(QStyle::SC_MdiCloseButton)
                           << QStringLiteral("close");
    // The empty string stands for no signal at all: a press on close that is let go over minimize
    // must trigger neither.
    QTest::newRow("released over another button") << int(QStyle::SC_MdiCloseButton)
                                                  << int(QStyle::SC_MdiMinButton) << QString();
}

void tst_DockMainWindow::controllerButtons()
{
    QFETCH(int, pressed);
    QFETCH(int, released);
    QFETCH(QString, expected);
    QMdiArea area;
    ControllerWidget controller(&area);
    controller.setControlVisible(QStyle::SC_MdiMinButton, true);
    controller.setControlVisible(QStyle::SC_MdiNormalButton, true);
    controller.setControlVisible(QStyle::SC_MdiCloseButton, true);
    // At its preferred size the widget has room for the three buttons, so the centres computed
    // below fall inside it.
    controller.resize(controller.sizeHint());
    controller.show();
    QStyleOptionComplex option;
    option.initFrom(&controller);
    option.subControls = QStyle::SubControls(controller.visibleControls());
    // Asks the style where a button lies, because order and size differ between styles. The option
    // must list the same visible controls as the widget, since a style leaves no room for those
    // that are not shown.
    auto centreOf = [&](int control) {
        return controller.style()
            ->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SubControl(control), &area)
            .center();
    };
    // Each signal appends its word, so one comparison catches a wrong, missing or repeated
    // emission; a close sent twice would read "closeclose".
    QString emitted;
    connect(&controller, &ControllerWidget::_orv_minimize, this, [&] { emitted += QStringLiteral("min"); });
    connect(&controller, &ControllerWidget::_orv_restore, this, [&] { emitted += QStringLiteral("restore"); });
    connect(&controller, &ControllerWidget::_orv_close, this, [&] { emitted += QStringLiteral("close"); });
    // Press and release are sent separately, so that a row can let the button go somewhere other
    // than where it was pressed.
    QTest::mousePress(&controller, Qt::LeftButton, {}, centreOf(pressed));
    QTest::mouseRelease(&controller, Qt::LeftButton, {}, centreOf(released));
    QCOMPARE(emitted, expected);
    // Other buttons do nothing.
    QTest::mouseClick(&controller, Qt::RightButton, {}, centreOf(pressed));
    // The text is not cleared before the right click, so finding it unchanged means that the click
    // added nothing.
    QCOMPARE(emitted, expected);
}

void tst_DockMainWindow::neverShownWindowLoadsAndPaints_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// A window that loads its saved state before it was ever shown, over panels
// of the same ids, paints its title bars.
void tst_DockMainWindow::neverShownWindowLoadsAndPaints()
{
    QFETCH(bool, fastInfoset);
    // Lives outside the block below, at whose end the saving window is destroyed. These bytes are
    // all that reaches the loading window.
    QByteArray data;
    {
        DockMainWindow saved;
        addPanels(saved);
        saved.resize(800, 600);
        saved.show();
        QVERIFY(QTest::qWaitForWindowExposed(&saved));
        // Makes the saved state differ from what addPanels builds, so the check for isAutoHide()
        // after loading can tell a real load from one that changed nothing.
        saved.dockPanelManager()->setDockPanelAutoHide(saved.dockPanelManager()->widgetPanelList().at(2), true);
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (fastInfoset) {
            // The manager writes through a stream writer here, so the same state goes out in a
            // different encoding; the reader further down has to be the matching one.
            FastInfosetStreamWriter writer(&buffer);
            QVERIFY(saved.dockPanelManager()->saveStateToXML(&writer));
        } else {
            QVERIFY(saved.dockPanelManager()->saveStateToDevice(&buffer));
        }
    }
    DockMainWindow window;
    addPanels(window);
    // Given a size but deliberately not shown: loading and the first painting below have to work
    // without the layout pass that showing brings.
    window.resize(800, 600);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    if (fastInfoset) {
        FastInfosetStreamReader reader(&buffer);
        QVERIFY(window.dockPanelManager()->loadStateFromXML(&reader));
    } else {
        QVERIFY(window.dockPanelManager()->loadStateFromDevice(&buffer));
    }
    QVERIFY(window.dockPanelManager()->widgetPanelList().at(2)->isAutoHide());
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Paints while the window is still unshown. The picture is not examined; what counts is that
    // the painting comes through. The later grab repeats it for the shown window.
    window.render(&image);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    QVERIFY(!shown.isNull());
    for (DockWidgetPanel *panel : window.dockPanelManager()->widgetPanelList()) {
        // A panel behind another tab or hidden in a side strip is not on screen, and its title
        // need not be laid out.
        if (!panel->isVisible())
            continue;
        auto *title = panel->titleBar();
        QVERIFY(title != nullptr);
        // The title's close button sits inside the title, once the title is shown.
        const QList<QToolButton *> buttons = title->findChildren<QToolButton *>();
        QVERIFY(!buttons.isEmpty());
        // A widget's geometry is given in its parent's coordinates and title->rect() starts at 0,
        // 0, so for buttons placed directly on the title the two can be compared without mapping.
        for (QToolButton *button : buttons) {
            if (!button->isHidden())
                QVERIFY(title->rect().contains(button->geometry()));
        }
    }
}

void tst_DockMainWindow::controllerLeavesWithItsArea_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("area deleted") << QStringLiteral("delete");
    QTest::newRow("area replaced by a widget") << QStringLiteral("widget");
    QTest::newRow("area replaced by another area") << QStringLiteral("area");
}

// The menu bar's buttons act for the multiple-document area they were made
// for; without it they leave the menu bar.
void tst_DockMainWindow::controllerLeavesWithItsArea()
{
    QFETCH(QString, change);
    DockMainWindow window;
    auto *area = new QMdiArea;
    window.setCentralWidget(area);
    window.resize(800, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenuBar *bar = window.menuBar();
    // Held by a QPointer because the controller is expected to be deleted during the test, and its
    // turning null is what is waited for.
    QPointer<ControllerWidget> controller = qobject_cast<ControllerWidget *>(bar->cornerWidget(Qt::TopRightCorner));
    QVERIFY(!controller.isNull());
    // Maximized first, so that the buttons are visible and in use at the moment their area goes.
    maximizedSubWindow(area);
    QTRY_VERIFY(controller->isVisible());

    QPointer<QMdiArea> next;
    if (change == QLatin1String("delete")) {
        delete area;
    } else if (change == QLatin1String("widget")) {
        // Replacing the central widget leaves the old area to the caller, so it is deleted here,
        // after the window has let go of it.
        window.setCentralWidget(new QWidget);
        delete area;
    } else {
        next = new QMdiArea;
        window.setCentralWidget(next);
        delete area;
    }
    QTRY_VERIFY(controller.isNull());
    auto *now = qobject_cast<ControllerWidget *>(bar->cornerWidget(Qt::TopRightCorner));
    // next is set only when another area took over. In the other two rows the menu bar corner has
    // to be empty.
    if (next.isNull()) {
        QCOMPARE(now, nullptr);
        return;
    }
    // The new area's own buttons work.
    QVERIFY(now != nullptr);
    // The old area had a maximized sub-window but the new one has none yet, so its buttons must
    // not inherit the visible state.
    QVERIFY(now->isHidden());
    QMdiSubWindow *sub = maximizedSubWindow(next);
    QTRY_VERIFY(now->isVisible());
    QSignalSpy closed(sub, &QObject::destroyed);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    Q_EMIT now->_orv_close();
    QTRY_COMPARE(closed.count(), 1);
}

void tst_DockMainWindow::captionsReadAsWritten_data()
{
    QTest::addColumn<QString>("caption");
    // The rows put the ampersand where an unescaped caption would visibly change: "R&D" would read
    // "RD", "Q&&A" would read "Q&A", and "Sales &" would lose its last character. "Orders" must
    // come through unaltered either way.
    QTest::newRow("ampersand between words") << QStringLiteral("Smith & Sons");
    QTest::newRow("ampersand inside a word") << QStringLiteral("R&D");
    QTest::newRow("two ampersands") << QStringLiteral("Q&&A");
    QTest::newRow("ampersand last") << QStringLiteral("Sales &");
    QTest::newRow("no ampersand") << QStringLiteral("Orders");
}

// Wherever a caption is shown with Qt's mnemonic rule (tabs of panels, of
// documents and of the auto-hide strip; View and toolbar menu entries), it
// reads as written, also after a rename.
void tst_DockMainWindow::captionsReadAsWritten()
{
    QFETCH(QString, caption);
    const QString other = QStringLiteral("Log");
    DockMainWindow window;
    window.resize(900, 600);
    DockPanelManager *m = window.dockPanelManager();
    DockWidgetPanel *panel = window.addDockPanel(caption, Orvane::LeftDockPanelArea);
    DockWidgetPanel *log = window.addDockPanel(other, Orvane::InsideDockPanelArea, panel);
    DockWidgetPanel *hidden = window.addDockPanel(caption, Orvane::RightDockPanelArea);
    window.addDockPanel(other, Orvane::InsideDockPanelArea, hidden);
    DockDocumentPanel *document = window.addDocumentPanel(caption);
    window.addDocumentPanel(other);
    DockToolBar *bar = window.addToolBar(caption, Orvane::TopDockBarArea);
    bar->addAction(QStringLiteral("Run"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Moves the whole group to the side strip, which is why the strip is later expected to show
    // both the caption and "Log".
    m->setDockPanelAutoHide(hidden, true);
    QVERIFY(hidden->isAutoHide());

    // The parent of a tabbed panel is its group. With any other parent the result is null, which
    // drawnTabs turns into an empty list, and the comparison fails.
    const auto tabBarOf = [](DockWidgetPanel *p) {
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(p->parentPanel());
        return group != nullptr ? group->tabBar() : nullptr;
    };
    QCOMPARE(drawnTabs(tabBarOf(panel)), QStringList({ caption, other }));
    QCOMPARE(drawnTabs(tabBarOf(document)), QStringList({ caption, other }));
    DockAutoHideLayoutPanel *strip = nullptr;
    // An entry can be null or have no tabs. The strip in use is the one that has tabs, so the test
    // does not depend on which side the group went to.
    for (DockAutoHideLayoutPanel *side : m->orv_d().layoutEngine->autoHidePanels) {
        if (side != nullptr && side->sideBar() != nullptr && side->sideBar()->count() > 0)
            strip = side;
    }
    QVERIFY(strip != nullptr);
    QCOMPARE(drawnTabs(strip->sideBar()), QStringList({ caption, other }));

    // The View menu an application builds from the panels' entries.
    QMenu view;
    view.addAction(panel->visibleAction());
    view.addAction(log->visibleAction());
    view.addAction(document->visibleAction());
    QCOMPARE(asDrawn(panel->visibleAction()->text()), caption);
    QCOMPARE(asDrawn(document->visibleAction()->text()), caption);
    QCOMPARE(asDrawn(log->visibleAction()->text()), other);
    auto *layout = qobject_cast<DockMainWindowLayout *>(window.layout());
    QVERIFY(layout != nullptr);
    // The menu is handed to the caller, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QMenu> toolbars(layout->createToolBarsContextMenu());
    QVERIFY(toolbars != nullptr && !toolbars->actions().isEmpty());
    QCOMPARE(asDrawn(toolbars->actions().constFirst()->text()), caption);

    // Renamed, each place reads the new caption as written.
    const QString renamed = caption + QStringLiteral(" & Co");
    // The suffix adds a further ampersand, so "R&D" becomes "R&D & Co" and both have to survive.
    // The "Log" panels keep their names, which shows that a rename reaches only its own tab.
    panel->setCaption(renamed);
    document->setCaption(renamed);
    hidden->setCaption(renamed);
    QCOMPARE(drawnTabs(tabBarOf(panel)), QStringList({ renamed, other }));
    QCOMPARE(drawnTabs(tabBarOf(document)), QStringList({ renamed, other }));
    QCOMPARE(drawnTabs(strip->sideBar()), QStringList({ renamed, other }));
    QCOMPARE(asDrawn(panel->visibleAction()->text()), renamed);
    // Escaping belongs to the places that display the text; caption() itself returns exactly what
    // was set.
    QCOMPARE(panel->caption(), renamed);
    DOCK_CHECK(*m);
}

// removeDockPanel takes a panel out of the layout without asking it, and
// leaves it to the program: alive, with its content, known to the manager.
void tst_DockMainWindow::removedPanelIsDetachedNotDeleted()
{
    DockMainWindow window;
    window.resize(800, 600);
    // QPointers turn null on deletion, so the test can ask whether the panel, its content and the
    // document are still alive without touching freed memory.
    QPointer<DockWidgetPanel> panel = window.addDockPanel(QStringLiteral("Results"), Orvane::BottomDockPanelArea);
    QPointer<QWidget> content = new QLabel(QStringLiteral("42 rows"));
    panel->setWidget(content);
    QPointer<DockDocumentPanel> document = window.addDocumentPanel(QStringLiteral("orders.sql"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Counts the questions put through aboutToClose, where a listener could object. Removal is the
    // program's own decision, so the count has to stay 0.
    int asked = 0;
    connect(window.dockPanelManager(), &DockPanelManager::aboutToClose, this,
            [&asked](DockPanelBase *, bool &) { ++asked; });
    window.removeDockPanel(panel);
    window.removeDockPanel(document);
    // Carries out pending deleteLater() calls now. Otherwise a deferred deletion could strike
    // after the checks and go unnoticed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel.isNull() && !content.isNull() && !document.isNull());
    QCOMPARE(asked, 0);
    QCOMPARE(panel->parentPanel(), nullptr);
    QCOMPARE(document->parentPanel(), nullptr);
    QCOMPARE(panel->widget(), content.data());
    QVERIFY(window.dockPanelManager()->widgetPanelList().contains(panel));
    // The panel stays on the manager's list but no longer appears in the dumped layout: known, yet
    // placed nowhere.
    QVERIFY(!DockTest::dump(*window.dockPanelManager()).contains(QStringLiteral("Results")));
    DOCK_CHECK(*window.dockPanelManager());
    // Deleting it is the program's: nothing is left behind.
    delete panel.data();
    delete document.data();
    QVERIFY(!window.dockPanelManager()->widgetPanelList().contains(panel));
    DOCK_CHECK(*window.dockPanelManager());
}

void tst_DockMainWindow::captionsDrawnAsWritten_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("place");
    // Five styles by five places make 25 rows, each named after its pair.
    for (const char *style : { "Fusion", "Windows", "VisualStudio2019", "Office2016", "Photoshop" }) {
        for (const char *place : { "docked panel", "auto-hide slide-out", "floating panels", "floating document",
                                   "floating toolbar" })
            QTest::addRow("%s, %s", style, place) << QString::fromLatin1(style) << QString::fromLatin1(place);
    }
}

// A caption with "&" on a title bar reads as written, in every style and
// wherever a title bar shows it; what the style is handed to draw is checked.
void tst_DockMainWindow::captionsDrawnAsWritten()
{
    QFETCH(QString, style);
    QFETCH(QString, place);
    const QString caption = QStringLiteral("Output & Errors");
    // The name is copied before the style is changed, because QApplication::setStyle deletes the
    // style it replaces. The guard below makes a new one from this name.
    const QString before = QApplication::style()->name();
    // The proxy takes ownership of the style it wraps and the application takes ownership of the
    // recorder, so neither is deleted here.
    auto *recorder = new TitleRecorder(DockTest::createStyle(style));
    QApplication::setStyle(recorder);
    // Runs on each way out, including the early return of a failed check; without it the following
    // rows would start out with this recorder installed.
    const auto restore = qScopeGuard([&before] { QApplication::setStyle(QStyleFactory::create(before)); });
    {
        // The window lives in an inner block so that it is destroyed before the guard swaps the
        // style. The recorder thus outlives the widgets painted with it.
        DockMainWindow window;
        window.resize(1000, 700);
        DockPanelManager *m = window.dockPanelManager();
        DockWidgetPanel *panel = window.addDockPanel(caption, Orvane::BottomDockPanelArea);
        panel->setWidget(new QLabel(QStringLiteral("3 errors")));
        DockWidgetPanel *log = window.addDockPanel(QStringLiteral("Log"), Orvane::LeftDockPanelArea);
        DockDocumentPanel *document = window.addDocumentPanel(caption);
        window.addDocumentPanel(QStringLiteral("main.cpp"));
        DockToolBar *bar = window.addToolBar(caption, Orvane::TopDockBarArea);
        bar->addAction(QStringLiteral("Run"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The top-level window whose title bars are checked. The docked row leaves it at the main
        // window, while the others set it once the panel or toolbar has moved.
        QWidget *root = &window;
        if (place == QLatin1String("auto-hide slide-out")) {
            m->setDockPanelAutoHide(panel, true);
            QVERIFY(panel->isAutoHide());
            // An auto-hidden panel is only a tab on the strip until it is shown. Its window is
            // asked for after the wait, when the slide-out is on screen.
            m->showDockPanel(panel, true);
            QTRY_VERIFY(panel->isVisible() && panel->titleBar() != nullptr && panel->titleBar()->isVisible());
            root = panel->window();
        } else if (place == QLatin1String("floating panels")) {
            // Two groups in one floating window: each shows its title bar.
            m->setDockPanelFloat(panel, true);
            QVERIFY(panel->isFloat());
            m->insertDockPanel(log, Orvane::BottomDockPanelArea, panel);
            QTRY_VERIFY(log->window() == panel->window() && panel->window() != &window);
            root = panel->window();
        } else if (place == QLatin1String("floating document")) {
            m->setDockPanelFloat(document, true);
            QVERIFY(document->isFloat());
            root = document->window();
        } else if (place == QLatin1String("floating toolbar")) {
            // Wide enough for the whole caption.
            for (const char *text : { "Build Solution", "Rebuild Solution", "Clean Solution" })
                bar->addAction(QString::fromLatin1(text));
            QVERIFY(bar->setDockBarArea(Orvane::FloatingDockBarArea));
            QTRY_VERIFY(bar->window() != &window);
            root = bar->window();
        }
        QVERIFY(root != nullptr);
        QTRY_VERIFY(root->isVisible());
        QCoreApplication::processEvents();
        // Grabbing renders the window at once, so the recorder gets the titles of the visible bars
        // even if the platform has not painted them yet.
        root->grab();
        const QStringList drawn = drawnTitles(*recorder, root);
        QVERIFY2(drawn.contains(caption), qPrintable(drawn.join(QLatin1String(" | "))));
        for (const QString &text : drawn)
            QVERIFY2(!text.contains(QLatin1String("Output Errors")), qPrintable(text));
        // The title bar keeps the caption as set.
        if (place == QLatin1String("docked panel"))
            QCOMPARE(static_cast<DockTitleBar *>(panel->titleBar())->title(), caption);
    }
}

void tst_DockMainWindow::removedPanelStaysTheCallers_data()
{
    QTest::addColumn<bool>("document");
    QTest::addColumn<QString>("fate");
    // Two kinds of panel by three fates make six rows.
    for (bool document : { false, true }) {
        for (const char *fate : { "deleted before the window", "deleted after the window",
                                  "moved to a second window" })
            QTest::addRow("%s, %s", document ? "document" : "panel", fate) << document << QString::fromLatin1(fate);
    }
}

// After removeDockPanel the panel and its content are the program's: the
// window going deletes neither, the program deletes them once, and another
// window can take the panel in.
void tst_DockMainWindow::removedPanelStaysTheCallers()
{
    QFETCH(bool, document);
    QFETCH(QString, fate);
    // Held on the heap so that reset() decides when the window goes, before or after the panel as
    // the row demands.
    auto window = std::make_unique<DockMainWindow>();
    window->resize(800, 600);
    // The cast gives both branches of the conditional the same type; from here on a document is
    // handled through its base class, like an ordinary panel.
    DockWidgetPanel *made = document
        ? static_cast<DockWidgetPanel *>(window->addDocumentPanel(QStringLiteral("orders.sql")))
        : window->addDockPanel(QStringLiteral("Results"), Orvane::BottomDockPanelArea);
    window->addDocumentPanel(QStringLiteral("other.sql"));
    QPointer<DockWidgetPanel> panel(made);
    QPointer<QWidget> content = new QLabel(QStringLiteral("42 rows"));
    panel->setWidget(content);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->removeDockPanel(panel);
    QVERIFY(panel->parentPanel() == nullptr);
    if (fate == QLatin1String("deleted before the window")) {
        // The content goes with the panel, since the panel has been its owner from setWidget on.
        // The window is reset only afterwards and must cope with the panel being gone.
        delete panel.data();
        QVERIFY(content.isNull());
        DOCK_CHECK(*window->dockPanelManager());
        window.reset();
        return;
    }
    if (fate == QLatin1String("deleted after the window")) {
        window.reset();
        // A deletion that the window's end merely scheduled would otherwise slip past the two
        // checks that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel.isNull());
        QVERIFY(!content.isNull());
        QCOMPARE(panel->widget(), content.data());
        // The manager went with its window, so the panel's pointer to it must have been cleared
        // and not left dangling.
        QCOMPARE(panel->dockManager(), nullptr);
        delete panel.data();
        QVERIFY(content.isNull());
        return;
    }
    DockMainWindow second;
    second.resize(800, 600);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    // Documents have an insertion call of their own that takes no area. The cast back is valid
    // because made came from addDocumentPanel in this row.
    if (document)
        second.insertDocumentPanel(static_cast<DockDocumentPanel *>(panel.data()));
    else
        second.insertDockPanel(panel, Orvane::BottomDockPanelArea);
    QCOMPARE(panel->dockManager(), second.dockPanelManager());
    // The manager keeps documents and ordinary panels in separate lists, so the row decides which
    // one to search.
    const auto listed = [document, &panel](DockPanelManager *m) {
        return document ? m->documentPanelList().contains(static_cast<DockDocumentPanel *>(panel.data()))
                        : m->widgetPanelList().contains(panel);
    };
    // Taking the panel in moves its registration: it has to leave the first manager's list as well
    // as enter the second's, or the first window would still count it as its own when it goes.
    QVERIFY(!listed(window->dockPanelManager()));
    QVERIFY(listed(second.dockPanelManager()));
    // The first window ends while the panel lives in the second one. The checks after it show that
    // the panel, its content and its place on screen are not affected.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel.isNull() && !content.isNull());
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->window(), &second);
    QCOMPARE(panel->widget(), content.data());
    // Taken in, it is the second window's again and goes with it.
    second.dockPanelManager()->setDockPanelFloat(panel, true);
    QVERIFY(panel->isFloat());
    // Docked again, so that floating and returning both run under the new manager before its state
    // is checked.
    second.dockPanelManager()->setDockPanelFloat(panel, false);
    DOCK_CHECK(*second.dockPanelManager());
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_DockMainWindow)
#include "tst_dockmainwindow.moc"
