// The navigation widgets under Qt's own scaling at a factor of 2: their
// sizes in logical pixels are those at a factor of 1, and what they draw
// fills the device pixels of those sizes.
#include "navigationtesthelpers.h"

#include "customlayout.h"

#include <QtCore/QByteArray>
#include <QtGui/QAction>

using namespace NavigationTest;

class tst_NavigationScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void iconKeepsToHalfTheBar_data();
    void iconKeepsToHalfTheBar();
};

void tst_NavigationScale::initTestCase()
{
    QWidget probe;
    QCOMPARE(probe.devicePixelRatioF(), 2.0);
}

void tst_NavigationScale::init()
{
    failOnUnexpectedWarnings();
}

void tst_NavigationScale::iconKeepsToHalfTheBar_data()
{
    QTest::addColumn<QSize>("pixmap");
    QTest::addColumn<QSize>("icon");
    // The bar is 50 pixels thick: icons taller than 25 shrink to it.
    QTest::newRow("square, taller than the room") << QSize(32, 32) << QSize(25, 25);
    QTest::newRow("wide, taller than the room") << QSize(100, 40) << QSize(62, 25);
    QTest::newRow("square, within the room") << QSize(16, 16) << QSize(16, 16);
    QTest::newRow("wide, within the room") << QSize(64, 16) << QSize(64, 16);
}

void tst_NavigationScale::iconKeepsToHalfTheBar()
{
    QFETCH(QSize, pixmap);
    QFETCH(QSize, icon);
    QWidget window;
    auto *layout = new CustomLayout(&window);
    auto *bar = new NavigationBar(&window);
    layout->setCustomBar(bar, Orvane::TopArea);
    setWhiteBackground(bar);
    window.resize(800, 100);
    bar->resize(800, 50);
    QPixmap picture(pixmap);
    const QColor blue(15, 108, 189);
    picture.fill(blue);
    QAction *action = bar->addAction(QIcon(picture), QStringLiteral("Inbox"));
    NavigationToolButton *button = bar->buttonByAction(action);
    QVERIFY(button);
    setWhiteBackground(button);
    const auto iconSize = &ToolButtonAccess::calcIconSize;
    QCOMPARE((button->*iconSize)(Orvane::ExpandingFull, Qt::Horizontal), icon);
    QCOMPARE(button->sizeHint(), QSize(20 + icon.width() + 10 + labelWidth(button, action->text()), 50));

    // The icon drawn covers the device pixels of its logical size.
    button->resize(button->sizeHint());
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == blue)
                drawn |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(drawn.size(), icon * 2);
}

int main(int argc, char *argv[])
{
    // The factor must be set before the application exists.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    tst_NavigationScale test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_navigationscale.moc"
