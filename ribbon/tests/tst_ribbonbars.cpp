#include <QtTest/QTest>
class tst_Y : public QObject { Q_OBJECT };
QTEST_MAIN(tst_Y)
#include "tst_ribbonbars.moc"
