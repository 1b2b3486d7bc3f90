// Floating windows: floating a panel into a window of its own, the caption
// rules, docking back, closing from the window and the order in which the
// window, the manager and the host may be deleted. Built twice: offscreen and
// under a virtual X server with a window manager.
#include "docktesthelpers.h"

#include "dockpaneloptions.h"

#include "dockwindow.h"
#include "dockwindow_p.h"
#include "docktitlebar.h"
#include "styleoptionwindowtitlebar.h"
#include "adobephotoshopstyle.h"
#include "office2013style.h"
#include "office2016style.h"
#include "visualstudio2019style.h"
#include "windowtitlebar.h"
#include "x11windows.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QTextEdit>
#include <QtGui/QPainter>

namespace {

DockWindow *windowOf(const DockWidgetPanel *panel)
{
    return qobject_cast<DockWindow *>(panel->topDockWindow());
}

bool titleShown(DockWidgetPanel *panel)
{
    return panel->titleBar() != nullptr && !panel->orv_d().titleWrapper->isHidden();
}

DockWidgetPanel *addPanel(DockPanelManager &manager, const QString &caption, Orvane::DockPanelArea area,
                          DockPanelBase *target = nullptr)
{
    DockWidgetPanel *panel = manager.addDockPanel(caption, area, target);
    panel->setWidget(new QTextEdit);
    return panel;
}

// An editor that counts how often it is asked to close and may refuse.
class Editor : public QTextEdit
{
public:
    int asked = 0;
    bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++asked;
        event->setAccepted(!refuse);
    }
};

void installStyle(const QString &style)
{
    if (style == QLatin1String("vs2019"))
        QApplication::setStyle(new VisualStudio2019Style);
    else if (style == QLatin1String("photoshop"))
        QApplication::setStyle(new AdobePhotoshopStyle);
    else if (style == QLatin1String("office2013"))
        QApplication::setStyle(new Office2013Style);
    else if (style == QLatin1String("office2016"))
        QApplication::setStyle(new Office2016Style);
    else
        QApplication::setStyle(QStyleFactory::create(style));
}

// The horizontal extent of the caption's title as the style draws it into
// a caption width wide: what the title adds to the same caption without it.
int drawnTitleWidth(QWidget *window, int width)
{
    WindowTitleBar *frame = WindowTitleBar::find(window);
    if (frame == nullptr)
        return -1;
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    const int grow = width - option.rect.width();
    option.rect.setWidth(width);
    option.titleRect.setWidth(option.titleRect.width() + grow);
    option.windowSize.setWidth(option.windowSize.width() + grow);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    option.activeSubControls = QStyle::SC_None;
    const auto draw = [&](const QString &text) {
        StyleOptionWindowTitleBar copy = option;
        copy.text = text;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setFont(window->font());
        window->style()->drawComplexControl(QStyle::CC_TitleBar, &copy, &painter, window);
        return image;
    };
    const QImage with = draw(option.text);
    const QImage without = draw(QString());
    int left = width;
    int right = -1;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return right < left ? 0 : right - left + 1;
}

void addStyleRows(const QStringList &styles)
{
    QTest::addColumn<QString>("style");
    for (const QString &style : styles)
        QTest::newRow(qPrintable(style)) << style;
}

// Installs a style for a scope and puts the application's back after it.
class StyleScope
{
public:
    explicit StyleScope(const QString &style)
        : m_before(QApplication::style()->name())
    {
        installStyle(style);
    }
    ~StyleScope() { QApplication::setStyle(QStyleFactory::create(m_before)); }

private:
    QString m_before;
    Q_DISABLE_COPY(StyleScope)
};

// An "Output" panel floated from a shown host; window is null when
// something failed.
struct FloatingOutput
{
    FloatingOutput()
    {
        host.setGeometry(40, 40, 600, 400);
        panel = addPanel(manager, QStringLiteral("Output"), Orvane::LeftDockPanelArea);
        panel->widget()->setMinimumSize(10, 10);
        host.show();
        if (!X11Windows::waitForShown(&host, &why))
            return;
        manager.setDockPanelFloat(panel, true);
        window = windowOf(panel);
        if (window == nullptr)
            why = QStringLiteral("the panel did not float");
        else if (!X11Windows::waitForShown(window, &why))
            window = nullptr;
    }

    QWidget host;
    DockPanelManager manager{ &host };
    DockWidgetPanel *panel = nullptr;
    DockWindow *window = nullptr;
    // What did not arrive when window is null.
    QString why;
};

} // namespace

class tst_DockWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void floatingMakesATopLevelWindow();
    void captionsForOneAndTwoGroups();
    void docksBackWhereItCameFrom();
    void closeFromTheWindowClosesClosablePanels();
    void frameCloseClosesPanels_data();
    void frameCloseClosesPanels();
    void fixedSizeRemovesMaximize();
    void fixedSizePanelJoiningKeepsTheWindowShown();
    void titleFallsBackToApplicationName();
    void deletionOrder_data();
    void deletionOrder();
    void vetoedFloatMakesNoWindow();
    void narrowestWindowShowsItsCaption_data();
    void narrowestWindowShowsItsCaption();
    void captionLeftEndIsCaption_data();
    void captionLeftEndIsCaption();
    void narrowestWindowShowsItsTitleWhole_data();
    void narrowestWindowShowsItsTitleWhole();
    // Installs styles: last, and puts the application's style back.
    void frameCaptionButtons_data();
    void frameCaptionButtons();
};

void tst_DockWindow::initTestCase()
{
    qRegisterMetaType<DockPanelRequestedArgs *>();
}

// Offscreen top-level windows cannot pass size hints on; any other warning fails.
void tst_DockWindow::init()
{
    QTest::failOnWarning(
        QRegularExpression(QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)).*")));
}

void tst_DockWindow::cleanup()
{
    QStringList left;
    for (QWidget *widget : QApplication::topLevelWidgets())
        left.append(QString::fromLatin1(widget->metaObject()->className()));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void tst_DockWindow::floatingMakesATopLevelWindow()
{
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    X11_WAIT_FOR_SHOWN(&host);
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QVERIFY(!a->isFloat());
    manager.setDockPanelFloat(a, true);
    QVERIFY(a->isFloat());
    QVERIFY(manager.isDockPanelFloat(a));
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr);
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &host);
    QVERIFY(manager.orv_d().layoutEngine->dockWindows.contains(window));
    QTRY_VERIFY(window->isVisible());
    X11_WAIT_FOR_SHOWN(window);
    QTRY_VERIFY(a->isVisible());
    // The group it left stays in the docked tree as the place to return to.
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[],C]"));
    QCOMPARE(DockTest::dump(window->layoutPanel()), QStringLiteral("V[T[A*]]"));
    QVERIFY(window->layoutPanel()->geometry().width() > 0);
    DOCK_CHECK(manager);
}

void tst_DockWindow::captionsForOneAndTwoGroups()
{
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager.setDockPanelFloat(a, true);
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    // One group: the window frame carries the caption.
    QVERIFY(!titleShown(a));
    QCOMPARE(window->windowTitle(), QStringLiteral("A"));
    QVERIFY(window->orv_d().titleBar->isHidden());
    // A second group beside it: both groups show theirs, and so does the
    // window's own title bar.
    DockWidgetPanel *b = addPanel(manager, QStringLiteral("B"), Orvane::RightDockPanelArea, a);
    QCOMPARE(windowOf(b), window);
    QCOMPARE(DockTest::dump(window->layoutPanel()), QStringLiteral("V[H[T[A*],T[B*]]]"));
    QVERIFY(titleShown(a));
    QVERIFY(titleShown(b));
    QVERIFY(!window->orv_d().titleBar->isHidden());
    // Back to one group.
    manager.closeDockPanel(b);
    QVERIFY(!titleShown(a));
    QVERIFY(window->orv_d().titleBar->isHidden());
    DOCK_CHECK(manager);
}

void tst_DockWindow::docksBackWhereItCameFrom()
{
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = addPanel(manager, QStringLiteral("B"), Orvane::InsideDockPanelArea, a);
    addPanel(manager, QStringLiteral("C"), Orvane::BottomDockPanelArea, a);
    const QString before = DockTest::dump(manager);
    QCOMPARE(before, QStringLiteral("H[V[T[A*,B],T[C*]],C]"));
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(a->parentPanel());
    group->setCurrentPanel(b, false, true);
    manager.setDockPanelFloat(b, true);
    QPointer<DockWindow> window = windowOf(b);
    QVERIFY(!window.isNull());
    // Floating a panel of a group floats the whole group.
    QCOMPARE(windowOf(a), window.data());
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[V[T[],T[C*]],C]"));
    manager.setDockPanelFloat(a, false);
    QVERIFY(!a->isFloat() && !b->isFloat());
    QCOMPARE(a->parentPanel(), group);
    QCOMPARE(DockTest::dump(manager).remove(QLatin1Char('*')), QString(before).remove(QLatin1Char('*')));
    // The emptied window hides and stays, remembered as the floating place.
    QVERIFY(!window.isNull());
    QTRY_VERIFY(!window->isVisible());
    DOCK_CHECK(manager);
    // Docking back a docked group returns it to that window.
    manager.orv_d().dockBack(group, true);
    QVERIFY(a->isFloat() && b->isFloat());
    QCOMPARE(windowOf(a), window.data());
    QTRY_VERIFY(window->isVisible());
    DOCK_CHECK(manager);
}

void tst_DockWindow::closeFromTheWindowClosesClosablePanels()
{
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager.setDockPanelFloat(a, true);
    DockWidgetPanel *b = addPanel(manager, QStringLiteral("B"), Orvane::RightDockPanelArea, a);
    manager.setDefaultPaneFeatures(DockWidgetPanel::NoDockPanelFeatures);
    a->setFeatures(DockWidgetPanel::DockPanelClosable);
    b->setFeatures(DockWidgetPanel::DockPanelFloatable);
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr && windowOf(b) == window);
    QCOMPARE(window->orv_d().closeAction->property("Type_Button").toInt(), 0);
    Q_EMIT window->orv_d().titleBar->closeClicked();
    QVERIFY(a->isClosed());
    QVERIFY(!b->isClosed());
    QCOMPARE(windowOf(b), window);
    DOCK_CHECK(manager);
}

void tst_DockWindow::frameCloseClosesPanels_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("both close") << 0;
    QTest::newRow("an editor refuses") << 1;
    QTest::newRow("a handler refuses") << 2;
}

// Closing the window by its frame (what the frame's close button and the
// window manager call) closes its panels as their own close buttons do:
// each content is asked, aboutToClose is told, and a refusal keeps that
// panel and the window shown.
void tst_DockWindow::frameCloseClosesPanels()
{
    QFETCH(int, refusal);
    QByteArray saved;
    {
        QWidget host;
        DockPanelManager manager(&host);
        host.resize(800, 600);
        host.show();
        auto *editA = new Editor;
        auto *editB = new Editor;
        DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
        a->setWidget(editA);
        manager.setDockPanelFloat(a, true);
        DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::RightDockPanelArea, a);
        b->setWidget(editB);
        QPointer<DockWindow> window = windowOf(a);
        QVERIFY(window != nullptr && windowOf(b) == window);
        QTRY_VERIFY(window->isVisible());
        QTRY_VERIFY(a->visibleAction()->isChecked() && b->visibleAction()->isChecked());
        editB->refuse = refusal == 1;
        QList<DockPanelBase *> told;
        connect(&manager, &DockPanelManager::aboutToClose, &manager, [&](DockPanelBase *panel, bool &handled) {
            told.append(panel);
            if (refusal == 2 && panel == b)
                handled = false;
        });
        window->close();
        QTRY_COMPARE(editA->asked, 1);
        QTRY_COMPARE(editB->asked, 1);
        QVERIFY(a->isClosed());
        QVERIFY(!a->isFloat());
        QTRY_VERIFY(!a->visibleAction()->isChecked());
        if (refusal == 1)
            QCOMPARE(told, QList<DockPanelBase *>({ a }));
        else
            QCOMPARE(told, QList<DockPanelBase *>({ a, b }));
        if (refusal == 0) {
            QVERIFY(b->isClosed());
            QTRY_VERIFY(!b->visibleAction()->isChecked());
            QVERIFY(window.isNull() || window->isHidden());
            // One click on the View entry brings it back.
            b->visibleAction()->trigger();
            QVERIFY(!b->isClosed());
            QTRY_VERIFY(b->isVisible());
            QTRY_VERIFY(b->visibleAction()->isChecked());
            manager.closeDockPanel(b);
        } else {
            QVERIFY(!b->isClosed());
            QVERIFY(b->isFloat());
            QCOMPARE(windowOf(b), window.data());
            QTRY_VERIFY(window->isVisible());
            QVERIFY(b->visibleAction()->isChecked());
        }
        DOCK_CHECK(manager);
        QBuffer buffer(&saved);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(manager.saveStateToDevice(&buffer));
    }
    // The next start shows what was left open, nothing more.
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    DockWidgetPanel *a = manager.addDockPanel(QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = manager.addDockPanel(QStringLiteral("B"), Orvane::LeftDockPanelArea);
    QBuffer buffer(&saved);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(manager.loadStateFromDevice(&buffer));
    QVERIFY(a->isClosed());
    QCOMPARE(b->isClosed(), refusal == 0);
    QCOMPARE(b->isFloat(), refusal != 0);
    DOCK_CHECK(manager);
}

void tst_DockWindow::fixedSizeRemovesMaximize()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager.setDockPanelFloat(a, true);
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    a->setMaximumSize(300, 200);
    QVERIFY(window->orv_d().updateMaximizeHint());
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->orv_d().updateMaximizeHint());
}

// The window loses its maximize button when a panel of fixed size joins it,
// and stays on the screen.
void tst_DockWindow::fixedSizePanelJoiningKeepsTheWindowShown()
{
    QWidget host;
    DockPanelManager manager(&host);
    host.resize(800, 600);
    host.show();
    X11_WAIT_FOR_SHOWN(&host);
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    DockWidgetPanel *b = addPanel(manager, QStringLiteral("B"), Orvane::RightDockPanelArea);
    b->setMaximumSize(300, 200);
    manager.setDockPanelFloat(a, true);
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    X11_WAIT_FOR_SHOWN(window);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    manager.orv_d().joinGroupInBracket(b, a);
    QCOMPARE(windowOf(b), window);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCoreApplication::processEvents();
    QTRY_VERIFY(window->isVisible());
    X11_WAIT_FOR_SHOWN(window);
    QVERIFY(b->isVisible() || a->isVisible());
    DOCK_CHECK(manager);
}

void tst_DockWindow::titleFallsBackToApplicationName()
{
    QWidget host;
    host.setWindowTitle(QString());
    DockPanelManager manager(&host);
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    manager.setDockPanelFloat(a, true);
    DockWindow *window = windowOf(a);
    QVERIFY(window != nullptr);
    QCOMPARE(window->orv_d().titleBar->title(), QCoreApplication::applicationName());
    host.setWindowTitle(QStringLiteral("Host"));
    DockWidgetPanel *b = addPanel(manager, QStringLiteral("B"), Orvane::LeftDockPanelArea);
    manager.setDockPanelFloat(b, true);
    QCOMPARE(windowOf(b)->orv_d().titleBar->title(), QStringLiteral("Host"));
}

void tst_DockWindow::deletionOrder_data()
{
    QTest::addColumn<int>("first");
    QTest::newRow("manager, then host") << 0;
    QTest::newRow("host only") << 1;
    QTest::newRow("window, then manager") << 2;
}

// Whatever goes first, nothing is reached after it is gone; a window deleted
// by the application lets its panels go closed instead of taking them along.
void tst_DockWindow::deletionOrder()
{
    QFETCH(int, first);
    auto *host = new QWidget;
    QPointer<DockPanelManager> manager = new DockPanelManager(host);
    host->resize(800, 600);
    host->show();
    QPointer<DockWidgetPanel> a = addPanel(*manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    QPointer<DockWidgetPanel> b = addPanel(*manager, QStringLiteral("B"), Orvane::LeftDockPanelArea);
    manager->setDockPanelFloat(a, true);
    manager->setDockPanelFloat(b, true);
    QPointer<DockWindow> window = windowOf(a);
    QVERIFY(!window.isNull());
    QTRY_VERIFY(window->isVisible());
    a->widget()->setFocus();
    switch (first) {
    case 0:
        delete manager;
        QVERIFY(window.isNull());
        QVERIFY(a.isNull() && b.isNull());
        delete host;
        break;
    case 1:
        delete host;
        QVERIFY(manager.isNull() && window.isNull() && a.isNull());
        break;
    default:
        delete window;
        QVERIFY(!a.isNull());
        QVERIFY(a->isClosed());
        QCOMPARE(a->parentWidget(), nullptr);
        QVERIFY(b->isFloat());
        DOCK_CHECK(*manager);
        manager->showDockPanel(a, false);
        QVERIFY(!a->isClosed());
        DOCK_CHECK(*manager);
        delete manager;
        QVERIFY(a.isNull());
        delete host;
        break;
    }
}

void tst_DockWindow::vetoedFloatMakesNoWindow()
{
    QWidget host;
    DockPanelManager manager(&host);
    DockWidgetPanel *a = addPanel(manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
    connect(&manager, &DockPanelManager::aboutToFloat, this, [](DockPanelBase *, bool &handled) { handled = false; });
    manager.setDockPanelFloat(a, true);
    QVERIFY(!a->isFloat());
    QVERIFY(manager.orv_d().layoutEngine->dockWindows.isEmpty());
    QCOMPARE(DockTest::dump(manager), QStringLiteral("H[T[A*],C]"));
}

void tst_DockWindow::frameCaptionButtons_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("styleWhileFloating");
    QTest::addColumn<bool>("doubleClickDocks");
    QTest::newRow("Fusion") << QStringLiteral("Fusion") << false << true;
    QTest::newRow("Visual Studio 2019 Blue") << QStringLiteral("vs2019") << false << true;
    QTest::newRow("Visual Studio 2019 Blue, installed while floating") << QStringLiteral("vs2019") << true << true;
    QTest::newRow("double click not allowed") << QStringLiteral("Fusion") << false << false;
}

// A window floating one closable panel takes its caption from the window
// frame: the caption has the window's buttons, a click on its close button
// closes the panel, and a double click on the caption docks the panel back
// when the panel allows it. Clicked as a user clicks: on the window.
void tst_DockWindow::frameCaptionButtons()
{
    QFETCH(QString, style);
    QFETCH(bool, styleWhileFloating);
    QFETCH(bool, doubleClickDocks);
    const QString before = QApplication::style()->name();
    const auto install = [&style] {
        installStyle(style);
    };
    if (!styleWhileFloating)
        install();
    {
        QWidget host;
        DockPanelManager manager(&host);
        host.setGeometry(40, 40, 600, 400);
        DockWidgetPanel *a = addPanel(manager, QStringLiteral("Output"), Orvane::LeftDockPanelArea);
        QVERIFY(a->features().testFlag(DockWidgetPanel::DockPanelClosable));
        if (!doubleClickDocks)
            a->setFeatures(a->features() & ~DockWidgetPanel::DockPanelFloatableByCaptionDoubleClick);
        host.show();
        X11_WAIT_FOR_SHOWN(&host);
        // Wholly on the screen, however small (scaled) it is: a window
        // manager moves a window that lies off it.
        const QRect available = host.screen()->availableGeometry();
        const QPoint at(qMax(available.left(), qMin(700, available.right() + 1 - 320)), 60);
        QString why;
        const auto floatIt = [&]() -> DockWindow * {
            manager.setDockPanelFloat(a, true);
            DockWindow *window = windowOf(a);
            if (window == nullptr) {
                why = QStringLiteral("the panel did not float");
                return nullptr;
            }
            window->setGeometry(QRect(at, QSize(320, 260)));
            if (!X11Windows::waitForShown(window, &why))
                return nullptr;
            return window;
        };
        DockWindow *window = floatIt();
        QVERIFY2(window != nullptr, qPrintable(why));
        if (styleWhileFloating)
            install();
        // A window manager may place the window before it takes the asked
        // size, and the caption's buttons follow the width: a click computed
        // before its configure arrives lands where the button is not.
        X11_WAIT_FOR_GEOMETRY(window, QRect(at, QSize(320, 260)));
        QTRY_COMPARE(window->geometry().topLeft(), at);
        QTRY_COMPARE(window->width(), 320);
        WindowTitleBar *frame = WindowTitleBar::find(window);
        QVERIFY(frame != nullptr);
        QTRY_VERIFY(frame->titleHeight() > 0);
        QTRY_COMPARE(window->contentsMargins().top(), frame->titleHeight());
        // The panel lies below the caption.
        QTRY_VERIFY(a->mapTo(window, QPoint(0, 0)).y() >= frame->titleHeight());
        const auto buttonRect = [&](QStyle::SubControl control) {
            StyleOptionWindowTitleBar option;
            frame->initStyleOption(&option);
            return window->style()->subControlRect(QStyle::CC_TitleBar, &option, control, window);
        };
        const QRect caption(0, 0, window->width(), frame->titleHeight());
        QRect close = buttonRect(QStyle::SC_TitleBarCloseButton);
        QVERIFY2(close.isValid() && caption.contains(close), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                            .arg(close.x())
                                                                            .arg(close.y())
                                                                            .arg(close.width())
                                                                            .arg(close.height())));
        const QRect maximize = buttonRect(QStyle::SC_TitleBarMaxButton);
        QVERIFY(maximize.isValid() && caption.contains(maximize));
        QVERIFY(!maximize.intersects(close));

        // Double click on the caption, clear of the buttons.
        QWindow *handle = window->windowHandle();
        QVERIFY(handle != nullptr);
        const QPoint title(qMin(12, maximize.left() / 2), frame->titleHeight() / 2);
        QTest::mouseMove(handle, title);
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, title);
        if (doubleClickDocks) {
            QTRY_VERIFY(!a->isFloat());
            QVERIFY(!a->isClosed());
            window = floatIt();
            QVERIFY2(window != nullptr, qPrintable(why));
            handle = window->windowHandle();
            // A window manager may show the new window before it takes the
            // asked width: click where its close button is then.
            X11_WAIT_FOR_GEOMETRY(window, QRect(at, QSize(320, 260)));
            QTRY_COMPARE(window->width(), 320);
            frame = WindowTitleBar::find(window);
            QVERIFY(frame != nullptr);
            QTRY_VERIFY(frame->titleHeight() > 0);
            close = buttonRect(QStyle::SC_TitleBarCloseButton);
        } else {
            // Whatever the double click set off has run.
            QCoreApplication::processEvents();
            X11_WAIT_FOR_SETTLED(window);
            QVERIFY(a->isFloat());
            QCOMPARE(windowOf(a), window);
            QVERIFY(!window->isMaximized());
        }

        // Hovered and clicked, the close button closes the panel.
        QTest::mouseMove(handle, close.center());
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, close.center());
        QTRY_VERIFY(a->isClosed());
        QTRY_VERIFY(!a->visibleAction()->isChecked());
        DOCK_CHECK(manager);
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

void tst_DockWindow::narrowestWindowShowsItsCaption_data()
{
    addStyleRows({ QStringLiteral("Fusion"), QStringLiteral("Windows"), QStringLiteral("vs2019"),
                   QStringLiteral("photoshop") });
}

// Made as narrow as it goes, a floating window still shows its frame's
// caption buttons whole, side by side, and a short title beside them.
void tst_DockWindow::narrowestWindowShowsItsCaption()
{
    QFETCH(QString, style);
    const StyleScope scope(style);
    FloatingOutput output;
    DockWindow *window = output.window;
    QVERIFY2(window != nullptr, qPrintable(output.why));
    window->resize(1, 300);
    QTRY_COMPARE(window->width(), window->minimumWidth());
    // The window manager's answer may follow Qt's own view: measured at the
    // width the server holds.
    X11_WAIT_FOR_SETTLED(window);
    QCOMPARE(window->width(), window->minimumWidth());
    WindowTitleBar *frame = WindowTitleBar::find(window);
    QVERIFY(frame != nullptr);
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    const auto rectOf = [&](QStyle::SubControl control) {
        return window->style()->subControlRect(QStyle::CC_TitleBar, &option, control, window);
    };
    const QRect label = rectOf(QStyle::SC_TitleBarLabel);
    QVERIFY2(label.width() >= QFontMetricsF(window->font()).horizontalAdvance(QStringLiteral("Output")),
             qPrintable(QString::number(label.width())));
    // Each button lies whole in the window, beside the label, and a
    // press at its centre lands on it.
    for (const QStyle::SubControl control :
         { QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton }) {
        const QRect button = rectOf(control);
        QVERIFY(button.isValid());
        QVERIFY(button.left() >= 0 && button.right() < window->width());
        QVERIFY(!button.intersects(label));
        QCOMPARE(window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, button.center(), window),
                 control);
    }
    DOCK_CHECK(output.manager);
}

void tst_DockWindow::narrowestWindowShowsItsTitleWhole_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("title");
    for (const char *style : { "Fusion", "Windows", "vs2019", "photoshop", "office2013", "office2016" }) {
        for (const char *title : { "Layers", "Output", "History" })
            QTest::addRow("%s, %s", style, title) << QString::fromLatin1(style) << QString::fromLatin1(title);
    }
}

// Made as narrow as it goes, a floating window draws a short panel title
// whole in its caption, as it draws it in a wide window, in every style.
void tst_DockWindow::narrowestWindowShowsItsTitleWhole()
{
    QFETCH(QString, style);
    QFETCH(QString, title);
    const StyleScope scope(style);
    FloatingOutput output;
    DockWindow *window = output.window;
    QVERIFY2(window != nullptr, qPrintable(output.why));
    output.panel->setCaption(title);
    QTRY_COMPARE(window->windowTitle(), title);
    window->resize(1, 300);
    QTRY_COMPARE(window->width(), window->minimumWidth());
    // The window manager's answer may follow Qt's own view: measured at the
    // width the server holds.
    X11_WAIT_FOR_SETTLED(window);
    QCOMPARE(window->width(), window->minimumWidth());
    const int wide = drawnTitleWidth(window, 800);
    QVERIFY(wide > 0);
    // Centred in an odd or even width, the title may land half a pixel
    // apart; elided, it is a few characters shorter.
    const int narrow = drawnTitleWidth(window, window->width());
    QVERIFY2(qAbs(narrow - wide) <= 1, qPrintable(QStringLiteral("%1 drawn, %2 whole").arg(narrow).arg(wide)));
    DOCK_CHECK(output.manager);
}

void tst_DockWindow::captionLeftEndIsCaption_data()
{
    addStyleRows({ QStringLiteral("Fusion"), QStringLiteral("vs2019"), QStringLiteral("photoshop") });
}

// The floating window's frame shows no system menu: the left end of its
// caption, where a style may keep the menu's place, is caption like the
// rest, and a double click there docks the panel back (no menu pops up).
void tst_DockWindow::captionLeftEndIsCaption()
{
    QFETCH(QString, style);
    const StyleScope scope(style);
    FloatingOutput output;
    DockWindow *window = output.window;
    QVERIFY2(window != nullptr, qPrintable(output.why));
    DockWidgetPanel *a = output.panel;
    window->setGeometry(700, 60, 320, 260);
    X11_WAIT_FOR_GEOMETRY(window, QRect(700, 60, 320, 260));
    WindowTitleBar *frame = WindowTitleBar::find(window);
    QVERIFY(frame != nullptr);
    QTRY_VERIFY(frame->titleHeight() > 0);
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    QVERIFY(!option.subControls.testFlag(QStyle::SC_TitleBarSysMenu));
    const QPoint left(12, frame->titleHeight() / 2);
    QVERIFY(window->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, left, window)
            != QStyle::SC_TitleBarSysMenu);
    // A menu that pops up all the same is closed, and counted.
    bool popped = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&popped] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popped = true;
            popup->close();
        }
    });
    closer.start(10);
    QWindow *handle = window->windowHandle();
    QTest::mouseMove(handle, left);
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, left);
    QTRY_VERIFY(!a->isFloat());
    QVERIFY(!popped);
    DOCK_CHECK(output.manager);
}

QTEST_MAIN(tst_DockWindow)
#include "tst_dockwindow.moc"
