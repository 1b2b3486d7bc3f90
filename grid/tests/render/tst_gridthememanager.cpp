#include "gridthememanager.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>

class GridBase;

class TestThemeManager : public GridThemeManager
{
public:
    TestThemeManager() = default;
};

static QIcon colourIcon(const QColor &c)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(c);
    return QIcon(pixmap);
}

class tst_GridThemeManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        GridThemeManager::setBuiltInIconProvider({});
        GridThemeManager::setGridRefresher({});
    }

    void defaults()
    {
        TestThemeManager manager;
        QVERIFY(!manager.hasShadeColor());
        QVERIFY(!manager.hasGrid());
        QCOMPARE(manager.shadePalette(), QApplication::palette("Orvane::GridBase"));
        QVERIFY(manager.getIcon(GridThemeManager::SortAscendingIcon).isNull());
    }

    void iconsOverrideTheBuiltInOnes()
    {
        GridThemeManager::setBuiltInIconProvider([](GridThemeManager::IconKind kind, const GridThemeManager &) {
            return kind == GridThemeManager::ZoomInIcon ? colourIcon(Qt::blue) : QIcon();
        });
        TestThemeManager manager;
        QVERIFY(!manager.getIcon(GridThemeManager::ZoomInIcon).isNull());
        const QIcon red = colourIcon(Qt::red);
        manager.setIcon(GridThemeManager::ZoomInIcon, red);
        QCOMPARE(manager.getIcon(GridThemeManager::ZoomInIcon).cacheKey(), red.cacheKey());
        manager.setIcon(GridThemeManager::ZoomInIcon, QIcon());
        QVERIFY(manager.getIcon(GridThemeManager::ZoomInIcon).cacheKey() != red.cacheKey());
    }

    void copiesDetach()
    {
        TestThemeManager manager;
        const QIcon red = colourIcon(Qt::red);
        manager.setIcon(GridThemeManager::NewRowIcon, red);
        GridThemeManager copy(manager);
        copy.setIcon(GridThemeManager::NewRowIcon, colourIcon(Qt::green));
        QCOMPARE(manager.getIcon(GridThemeManager::NewRowIcon).cacheKey(), red.cacheKey());
        QVERIFY(copy.getIcon(GridThemeManager::NewRowIcon).cacheKey() != red.cacheKey());
    }

    void moveTakesTheListAndIcons()
    {
        TestThemeManager manager;
        auto *grid = reinterpret_cast<GridBase *>(quintptr(0x10));
        manager.addGrid(grid);
        manager.setIcon(GridThemeManager::NewRowIcon, colourIcon(Qt::red));
        manager.setShadeColor(Qt::darkCyan);
        GridThemeManager moved(std::move(manager));
        QVERIFY(moved.hasGrid());
        QVERIFY(!manager.hasGrid());
        QVERIFY(manager.getIcon(GridThemeManager::NewRowIcon).isNull());
        QVERIFY(!moved.getIcon(GridThemeManager::NewRowIcon).isNull());
        QCOMPARE(manager.shadeColor(), QColor(Qt::darkCyan));
        QCOMPARE(moved.shadeColor(), QColor(Qt::darkCyan));
    }

    void shadeColourBuildsThePalette()
    {
        TestThemeManager manager;
        const QColor c(40, 120, 200);
        manager.setShadeColor(c);
        QVERIFY(manager.hasShadeColor());
        const QPalette &p = manager.shadePalette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(p.color(group, QPalette::Mid), c);
            QCOMPARE(p.color(group, QPalette::Base), c);
            QCOMPARE(p.color(group, QPalette::Dark), c.darker(300));
            QCOMPARE(p.color(group, QPalette::Light), c.lighter(350));
            QCOMPARE(p.color(group, QPalette::ButtonText), c.darker(200));
            QCOMPARE(p.color(group, QPalette::WindowText), c.lighter(150));
            QCOMPARE(p.color(group, QPalette::BrightText), c.lighter(380));
        }
        const QGradient gradient = manager.shadeGradient(QRect(0, 0, 10, 20));
        QCOMPARE(gradient.stops().first().second, c.darker(200));
        QColor end = c;
        end.setAlpha(90);
        QCOMPARE(gradient.stops().last().second, end);
        manager.styleChanged();
        QVERIFY(!manager.hasShadeColor());
    }

    void changesRefreshEveryGrid()
    {
        QList<GridBase *> refreshed;
        GridThemeManager::setGridRefresher([&refreshed](GridBase *g) { refreshed << g; });
        TestThemeManager manager;
        auto *a = reinterpret_cast<GridBase *>(quintptr(0x10));
        auto *b = reinterpret_cast<GridBase *>(quintptr(0x20));
        manager.addGrid(a);
        manager.addGrid(b);
        QCOMPARE(refreshed, QList<GridBase *>({a, a, b}));
        refreshed.clear();
        manager.setShadeColor(Qt::red);
        QCOMPARE(refreshed, QList<GridBase *>({a, b}));
        manager.removeGrid(a);
        refreshed.clear();
        manager.updatePalette(QPalette(), QColor());
        QCOMPARE(refreshed, QList<GridBase *>({b}));
    }

    void lastGridTakesTheManagerAlong()
    {
        auto *a = reinterpret_cast<GridBase *>(quintptr(0x10));
        auto *b = reinterpret_cast<GridBase *>(quintptr(0x20));
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        GridThemeManager::registerGrid(a);
        GridThemeManager::registerGrid(b);
        GridThemeManager *first = GridThemeManager::existingInstance();
        QVERIFY(first);
        first->setIcon(GridThemeManager::ZoomOutIcon, colourIcon(Qt::red));
        GridThemeManager::releaseGrid(a);
        QCOMPARE(GridThemeManager::existingInstance(), first);
        GridThemeManager::releaseGrid(b);
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        GridThemeManager::registerGrid(a);
        QVERIFY(GridThemeManager::instance()->getIcon(GridThemeManager::ZoomOutIcon).isNull());
        QVERIFY(!GridThemeManager::instance()->hasShadeColor());
        GridThemeManager::releaseGrid(a);
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
    }
};

QTEST_MAIN(tst_GridThemeManager)
#include "tst_gridthememanager.moc"
