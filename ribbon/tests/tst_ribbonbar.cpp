#include <QtTest/QtTest>

#include "ribbonbar.h"
#include "ribbonbar_p.h"

class tst_RibbonBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construct();
};

void tst_RibbonBar::construct()
{
    RibbonBar bar;
    QCOMPARE(bar.pageCount(), 0);
}

QTEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
