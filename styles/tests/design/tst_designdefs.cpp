/*
 * Checks three ways of comparing numbers: fuzzyEqual, which has a special case near zero,
 * relativeEqual, which has none, and exactEqual, which sees a difference the fuzzy form ignores.
 * Qt Test calls fuzzyEqual_data() first and then fuzzyEqual() once for each row of its table. The
 * tests share no state.
 */
#include <QtTest/QtTest>

#include "styledefs.h"

#include <limits>

class tst_DesignDefs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fuzzyEqual_data();
    void fuzzyEqual();
    void relativeEqualHasNoZeroCase();
    void compositeValues();
};

void tst_DesignDefs::fuzzyEqual_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << 1.5 << 1.5 << true;
    QTest::newRow("zero and tiny") << 0.0 << 1e-13 << true;
    QTest::newRow("zero and small") << 0.0 << 1e-11 << false;
    // This gap of 1e-7 is 1e-13 of the value and passes, while the smaller gap of 1e-9 in the next
    // row fails against 1.0.
    QTest::newRow("relative within") << 1e6 << 1e6 + 1e-7 << true;
    QTest::newRow("relative beyond") << 1.0 << 1.0 + 1e-9 << false;
    QTest::newRow("signs") << -1.0 << 1.0 << false;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0.0 << false;
}

void tst_DesignDefs::fuzzyEqual()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, equal);
    QCOMPARE(dc::fuzzyEqual(a, b), equal);
    QCOMPARE(dc::fuzzyEqual(b, a), equal);
    // The rule is the one Qt uses for points, sizes and rectangles.
    QCOMPARE(dc::fuzzyEqual(QPointF(a, 1), QPointF(b, 1)), QPointF(a, 1) == QPointF(b, 1));
}

void tst_DesignDefs::relativeEqualHasNoZeroCase()
{
    QVERIFY(dc::relativeEqual(0.0, 0.0));
    QVERIFY(!dc::relativeEqual(0.0, 1e-13));
    QVERIFY(dc::fuzzyEqual(0.0, 1e-13));
    QVERIFY(dc::relativeEqual(-1.0, -1.0));
}

void tst_DesignDefs::compositeValues()
{
    QVERIFY(dc::fuzzyEqual(QRectF(0, 0, 10, 10), QRectF(0, 1e-14, 10, 10)));
    QVERIFY(!dc::fuzzyEqual(QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 11)));
    QVERIFY(dc::fuzzyEqual(QMarginsF(1, 2, 3, 4), QMarginsF(1, 2, 3, 4 + 1e-15)));
    // Next to 4, adding 1e-15 still moves the double by one step, so the two margins really
    // differ.
    QVERIFY(!dc::exactEqual(QMarginsF(1, 2, 3, 4), QMarginsF(1, 2, 3, 4 + 1e-15)));
    QVERIFY(dc::StyleCornerRadii(1, 2, 3, 4) == dc::StyleCornerRadii(1, 2, 3, 4));
    QVERIFY(dc::StyleCornerRadii(1, 2, 3, 4) != dc::StyleCornerRadii(1, 2, 4, 3));
}

// Only value types are compared, so no GUI application object is needed.
QTEST_GUILESS_MAIN(tst_DesignDefs)
#include "tst_designdefs.moc"
