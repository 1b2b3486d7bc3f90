// Style scaling of design sizes on a 144 DPI screen with Qt's own high-DPI
// scaling switched off (factor 1.5).
#include "basetestmain.h"
#include "dpihelpers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

class tst_DpiNoScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void scaled_data();
    void scaled();
    void overloads();
    void use96Dpi();
    void nativeConversionIsIdentity();
};

void tst_DpiNoScale::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(!orv_isDPIScalingActive());
    QCOMPARE(orv_getDPI(nullptr), 144.0);
}

void tst_DpiNoScale::cleanup()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
}

void tst_DpiNoScale::scaled_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("7.5 rounds up") << 5 << 8;
    QTest::newRow("-7.5 rounds down") << -5 << -8;
    QTest::newRow("exact") << 4 << 6;
    QTest::newRow("1.5 rounds up") << 1 << 2;
    QTest::newRow("zero") << 0 << 0;
}

void tst_DpiNoScale::scaled()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QWidget w;
    w.winId();
    QCOMPARE(orv_DPIScaleFactor(&w), 1.5);
    QCOMPARE(orv_DPIScaled(value, &w), expected);
    QCOMPARE(orv_DPIScaled(value, nullptr), expected);
}

void tst_DpiNoScale::overloads()
{
    QCOMPARE(orv_DPIScaled(QPoint(5, -5)), QPoint(8, -8));
    QCOMPARE(orv_DPIScaled(QSize(3, 10)), QSize(5, 15));
    QCOMPARE(orv_DPIScaledF(5.0), 7.5);
    QCOMPARE(orv_DPIScaledF(QPointF(1, -2)), QPointF(1.5, -3));
    QCOMPARE(orv_DPIScaledF(QSizeF(2, 4)), QSizeF(3, 6));
}

void tst_DpiNoScale::use96Dpi()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QCOMPARE(orv_getDPI(nullptr), 96.0);
    QCOMPARE(orv_DPIScaleFactor(nullptr), 1.0);
    QCOMPARE(orv_DPIScaled(5, nullptr), 5);
}

void tst_DpiNoScale::nativeConversionIsIdentity()
{
    // Native conversion follows Qt's scaling, which is off: DPI alone changes nothing.
    QWidget w;
    w.winId();
    QCOMPARE(orv_pixelRatioDPI(&w), 1.0);
    QCOMPARE(orv_toNativeDPI(QRect(1, 2, 3, 4), &w), QRect(1, 2, 3, 4));
    QCOMPARE(orv_fromNativeDPI(QSize(3, 3), &w), QSize(3, 3));
}

ORVANE_TEST_MAIN_WITH_SCREENS(tst_DpiNoScale, "screens_144.json", false)
#include "tst_dpinoscale.moc"
