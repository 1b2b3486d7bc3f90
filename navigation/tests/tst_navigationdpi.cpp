// The navigation widgets on a 144-DPI screen without Qt's own scaling: the
// bar's thickness, the view's thresholds, widths and item sizes are scaled
// by the suite's DPI helper.
#include "navigationtesthelpers.h"

#include "customlayout.h"
#include "navigationview.h"

#include <QtCore/QByteArray>

using namespace NavigationTest;

// Runs on an offscreen 144-DPI screen with Qt's scaling off, so the expected numbers are device
// pixels, 1.5 times the sizes at 96 DPI. main() sets the environment before it creates the
// application, initTestCase() checks the factor, and the test functions then compare fixed sizes
// that hold for that factor only.
class tst_NavigationDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void barThickness();
    void viewThresholds_data();
    void viewThresholds();
    void viewSizes();
};

void tst_NavigationDpi::initTestCase()
{
    // 100 * 144 / 96 = 150. A failure here makes QtTest skip the test functions, so a wrong screen
    // gives one clear failure.
    QWidget probe;
    QCOMPARE(orv_DPIScaled(100, &probe), 150);
}

void tst_NavigationDpi::init()
{
    failOnUnexpectedWarnings();
}

void tst_NavigationDpi::barThickness()
{
    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *bar = new NavigationBar(&window);
    layout->setCustomBar(bar, Orvane::TopArea);
    // At factor 1 this is 250 by 50; moving the bar to a side area swaps length and thickness.
    QCOMPARE(bar->sizeHint(), QSize(375, 75));
    layout->setCustomBarArea(Orvane::RightArea);
    QCOMPARE(bar->sizeHint(), QSize(75, 375));
    NavigationToolButton loose;
    QCOMPARE(loose.sizeHint(), QSize(75, 75));
}

void tst_NavigationDpi::viewThresholds_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("mode");
    // 1080 * 1.5 = 1620 and 640 * 1.5 = 960; each limit is tested at its value and one pixel
    // below.
    QTest::newRow("1620") << 1620 << int(Orvane::ExpandingFull);
    QTest::newRow("1619") << 1619 << int(Orvane::ExpandingCompact);
    QTest::newRow("960") << 960 << int(Orvane::ExpandingCompact);
    QTest::newRow("959") << 959 << int(Orvane::ExpandingMinimal);
}

void tst_NavigationDpi::viewThresholds()
{
    QFETCH(int, width);
    QFETCH(int, mode);
    NavigationView view;
    view.resize(width, 600);
    view.show();
    QCOMPARE(int(view.expandingMode()), mode);
    QCOMPARE(view.frame()->y(), 78);
}

void tst_NavigationDpi::viewSizes()
{
    NavigationView view;
    NavigationViewPageItem *item = view.addPageItem(squareIcon(16), QStringLiteral("Inbox"), nullptr);
    view.resize(800, 600);
    view.show();
    QCOMPARE(view.expandingMode(), Orvane::ExpandingMinimal);
    // 800 is below 960, hence minimal mode: the menu, 320 * 1.5 = 480 wide, is parked just left of
    // the view.
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(-480, 0, 480, 600));
    QCOMPARE(view.backButton()->size(), QSize(72, 72));
    QCOMPARE(item->sizeHint(), QSize(480, 72));
    // 1200 lies between 960 and 1620, hence compact mode: menu and item shrink to 48 * 1.5 = 72.
    view.resize(1200, 600);
    QCOMPARE(view.viewMenuItems()->geometry(), QRect(0, 0, 72, 600));
    QCOMPARE(item->sizeHint(), QSize(72, 72));
}

int main(int argc, char *argv[])
{
    // The screen must be chosen before the application exists.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORVANE_TEST_DATA_DIR "/screens_144.json");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    tst_NavigationDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_navigationdpi.moc"
