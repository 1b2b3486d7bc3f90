// The title bar under a real X server and window manager: the window loses
// the manager's frame and shows ours, and real pointer input (xdotool)
// double-clicking the caption maximises it. Run by run_under_xvfb.sh.
#include "dpihelpers.h"
#include "windowtitlebar.h"
#include "windowtitlebar_p.h"
#include "x11windows.h"

#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <memory>

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QString number(int value)
{
    return QString::number(value);
}

// Counts the presses that reach the window, before the title bar takes them.
class PressCounter : public QObject
{
public:
    explicit PressCounter(QWindow *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }

private:
    QWindow *m_window;
};

} // namespace

class tst_FrameX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void framelessWithOurTitleBar();
    void doubleClickMaximizes();

private:
    std::unique_ptr<QWidget> m_window;
};

void tst_FrameX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_FrameX11::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QStringLiteral("Frame"));
    m_window->setGeometry(100, 100, 400, 300);
    WindowTitleBar::get(m_window.get())->show();
    m_window->show();
    // Exposed, and where the window manager put it, not where Qt first
    // believed it was: the clicks below aim at the screen.
    X11_WAIT_FOR_SHOWN(m_window.get());
    QVERIFY(WindowTitleBar::find(m_window.get())->isVisible());
}

void tst_FrameX11::cleanup()
{
    m_window.reset();
}

void tst_FrameX11::framelessWithOurTitleBar()
{
    WindowTitleBar *bar = WindowTitleBar::find(m_window.get());
    QVERIFY(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(bar->titleHeight() > 0);
    QCOMPARE(m_window->contentsMargins().top(), bar->titleHeight());
    // The caption is drawn by us: it is in the window's own pixels.
    const QImage image = m_window->grab().toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), m_window->size() * image.devicePixelRatio());
}

void tst_FrameX11::doubleClickMaximizes()
{
    PressCounter counter(m_window->windowHandle());
    const QSize normal = m_window->size();
    // The input tool moves in the X server's pixels, not in logical ones.
    const QPoint caption = orv_toNativeDPI(m_window->mapToGlobal(QPoint(200, 10)), m_window.get());
    QVERIFY(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), number(caption.x()), number(caption.y()) }));
    QVERIFY(xdotool({ QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                      QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1") }));
    // Both presses reach the window: the first moved nothing.
    // A loaded machine (tests run in parallel) may take its time; the window manager answers in turn.
    QTRY_COMPARE_WITH_TIMEOUT(counter.presses, 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isMaximized(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->width() > normal.width(), 30000);
    WindowTitleBarPrivate *d = WindowTitleBarPrivate::of(WindowTitleBar::find(m_window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(d->isMaximized(), 30000);
    // Maximised, the frame has no resize border: the corner is caption.
    QCOMPARE(d->hitTestArea(QPointF(0, 0)), 9);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Anywhere but on an X server this proves nothing: say so, as skipped.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "SKIP: needs an X server (run through run_under_xvfb.sh)\n");
        return 77;
    }
    tst_FrameX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_framex11.moc"
