/*
 * Checks GridThemeManager's icons, the palette and gradients it derives from one shade colour,
 * copying and moving, the refresh of registered grids and the life of the shared instance. Tests
 * of a manager's own state build a local one, while lifetime tests use registerGrid() and
 * releaseGrid(), which create the shared manager and end it with its last grid. Those tests must
 * finish without an instance, or the next one would inherit its grids and icons. Grid pointers are
 * made-up addresses that serve as identities, save in the last test, which uses real widgets.
 */
#include "gridthememanager.h"

#include "gridbase.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>

class GridBase;

// Gives a test a manager of its own on the stack, apart from the shared one behind instance(), so
// its shade and icons end with the test.
class TestThemeManager : public GridThemeManager
{
public:
    TestThemeManager() = default;
};

// Each call paints a new pixmap and so yields an icon with a cacheKey() of its own. The tests tell
// icons apart by that key, which copies of a QIcon keep, and not by their pixels.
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
    // Qt Test runs this after each test and data row. The refresher is static and some tests
    // install lambdas that capture locals by reference, so one left in place would write to
    // variables that no longer exist.
    void cleanup()
    {
        GridThemeManager::setGridRefresher({});
    }

    void defaults()
    {
        TestThemeManager manager;
        QVERIFY(!manager.hasShadeColor());
        QVERIFY(!manager.hasGrid());
        QCOMPARE(manager.shadePalette(), QApplication::palette("Orvane::GridBase"));
        QVERIFY(!manager.getIcon(GridThemeManager::SortAscendingIcon).isNull());
    }

    void noIconForNoKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("NoIcon") << int(GridThemeManager::NoIcon);
        // Must stay one past the last enumerator: a kind added after EditorPopupCross would take
        // this value, and the row would have to move behind it.
        QTest::newRow("past the last") << int(GridThemeManager::EditorPopupCross) + 1;
    }

    void noIconForNoKind()
    {
        QFETCH(int, kind);
        TestThemeManager manager;
        QVERIFY(manager.getIcon(GridThemeManager::IconKind(kind)).isNull());
    }

    void builtInIconColours_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("red");
        QTest::newRow("ClearButtonIcon") << int(GridThemeManager::ClearButtonIcon) << true;
        QTest::newRow("EditorPopupCancel") << int(GridThemeManager::EditorPopupCancel) << true;
        QTest::newRow("EditorPopupCross") << int(GridThemeManager::EditorPopupCross) << true;
        QTest::newRow("SortAscendingIcon") << int(GridThemeManager::SortAscendingIcon) << false;
        QTest::newRow("ZoomOutIcon") << int(GridThemeManager::ZoomOutIcon) << false;
    }

    void builtInIconColours()
    {
        QFETCH(int, kind);
        QFETCH(bool, red);
        TestThemeManager manager;
        const QColor shade(20, 160, 60);
        manager.setShadeColor(shade);
        const QImage image = manager.getIcon(GridThemeManager::IconKind(kind)).pixmap(QSize(32, 32)).toImage();
        QVERIFY(!image.isNull());
        // The most opaque pixel carries the icon's colour.
        QColor strongest(Qt::transparent);
        // Keeps the first pixel of the highest alpha, as the comparison is strict. The search
        // starts from alpha 0, so a fully transparent image fails the check for 255 below.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > strongest.alpha())
                    strongest = c;
            }
        QCOMPARE(strongest.alpha(), 255);
        strongest.setAlpha(255);
        QCOMPARE(strongest, red ? GridThemeManager::libraryColor() : shade);
    }

    void rubberBandGradientIgnoresTheManager()
    {
        TestThemeManager manager;
        manager.setShadeColor(Qt::green);
        // The rectangle starts at (5, 5) to show that only its size counts: the gradient runs from
        // (0, 0) to (30, 40), not to the corner at (35, 45).
        const QGradient gradient = rubberBandGradient(Qt::white, QRect(5, 5, 30, 40));
        QCOMPARE(gradient.type(), QGradient::LinearGradient);
        const auto &linear = static_cast<const QLinearGradient &>(gradient);
        QCOMPARE(linear.start(), QPointF(0, 0));
        QCOMPARE(linear.finalStop(), QPointF(30, 40));
        QCOMPARE(gradient.stops().first().second, QColor(Qt::white).darker(200));
        QCOMPARE(gradient.stops().last().second, QColor(255, 255, 255, 90));
    }

    void iconsOverrideTheBuiltInOnes()
    {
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
        // The address belongs to no object. It works as an identity only as long as neither the
        // manager nor the refresher dereferences it.
        auto *grid = reinterpret_cast<GridBase *>(quintptr(0x10));
        manager.addGrid(grid);
        const QIcon red = colourIcon(Qt::red);
        manager.setIcon(GridThemeManager::NewRowIcon, red);
        manager.setShadeColor(Qt::darkCyan);
        GridThemeManager moved(std::move(manager));
        QVERIFY(moved.hasGrid());
        // A moved-from manager must stay usable: its grids and icon overrides are gone, while its
        // shade colour remains, copied rather than taken over.
        QVERIFY(!manager.hasGrid());
        QVERIFY(manager.getIcon(GridThemeManager::NewRowIcon).cacheKey() != red.cacheKey());
        QCOMPARE(moved.getIcon(GridThemeManager::NewRowIcon).cacheKey(), red.cacheKey());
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
        // QPalette keeps colours per group, so a role set in one group only would show the wrong
        // colour in an inactive window or a disabled grid.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(p.color(group, QPalette::Mid), c);
            QCOMPARE(p.color(group, QPalette::Base), c);
            QCOMPARE(p.color(group, QPalette::Dark), c.darker(300));
            // lighter() multiplies the HSV value and, past 255, takes the excess off the
            // saturation. For c, 200 × 3.5 goes so far beyond it that no saturation is left and
            // the result is white.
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
        // A style change drops the shade set by hand. The reads of p come before it, since p may
        // refer into the manager.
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
        // A new grid is refreshed alone: the others' look has not changed.
        manager.addGrid(a);
        manager.addGrid(b);
        QCOMPARE(refreshed, QList<GridBase *>({a, b}));
        refreshed.clear();
        manager.setShadeColor(Qt::red);
        QCOMPARE(refreshed, QList<GridBase *>({a, b}));
        manager.removeGrid(a);
        refreshed.clear();
        manager.updatePalette(QPalette(), QColor());
        QCOMPARE(refreshed, QList<GridBase *>({b}));
    }

    // A refresh runs the views' receivers, which may delete grids: a grid gone
    // meanwhile is not refreshed, and the manager that lost its last grid
    // stays usable until the refresh is over.
    void refreshSkipsTheGridsReleasedMeanwhile_data()
    {
        QTest::addColumn<bool>("releaseAll");
        QTest::newRow("the next grid") << false;
        QTest::newRow("every grid") << true;
    }

    void refreshSkipsTheGridsReleasedMeanwhile()
    {
        QFETCH(bool, releaseAll);
        auto *a = reinterpret_cast<GridBase *>(quintptr(0x10));
        auto *b = reinterpret_cast<GridBase *>(quintptr(0x20));
        auto *c = reinterpret_cast<GridBase *>(quintptr(0x30));
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        GridThemeManager::registerGrid(a);
        GridThemeManager::registerGrid(b);
        GridThemeManager::registerGrid(c);
        QList<GridBase *> refreshed;
        // Installed after the three registrations, so that the list holds only the refreshes set
        // off by setShadeColor().
        GridThemeManager::setGridRefresher([&](GridBase *g) {
            refreshed << g;
            if (g != a)
                return;
            // b would be next. A loop over a plain copy of the list would still refresh it, and
            // iterators into the live list would not survive the removal.
            GridThemeManager::releaseGrid(b);
            if (releaseAll) {
                // a goes during its own refresh and c after it, so the shared manager loses its
                // last grid while its own setShadeColor() is still running.
                GridThemeManager::releaseGrid(a);
                GridThemeManager::releaseGrid(c);
            }
        });
        GridThemeManager::instance()->setShadeColor(Qt::blue);
        if (releaseAll) {
            QCOMPARE(refreshed, QList<GridBase *>({a}));
            QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        } else {
            QCOMPARE(refreshed, QList<GridBase *>({a, c}));
            QCOMPARE(GridThemeManager::existingInstance()->grids(), QList<GridBase *>({a, c}));
            // These releases end the shared manager, as a later test begins by requiring that
            // there is none.
            GridThemeManager::releaseGrid(a);
            GridThemeManager::releaseGrid(c);
        }
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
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
        const QIcon red = colourIcon(Qt::red);
        first->setIcon(GridThemeManager::ZoomOutIcon, red);
        GridThemeManager::releaseGrid(a);
        QCOMPARE(GridThemeManager::existingInstance(), first);
        GridThemeManager::releaseGrid(b);
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        GridThemeManager::registerGrid(a);
        // The new manager may sit at the address of the deleted one, so the icon set earlier, not
        // the pointer, shows whether the state is fresh.
        QVERIFY(GridThemeManager::instance()->getIcon(GridThemeManager::ZoomOutIcon).cacheKey() != red.cacheKey());
        QVERIFY(!GridThemeManager::instance()->hasShadeColor());
        GridThemeManager::releaseGrid(a);
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
    }

    // The binding learns of each manager's end, also of one retired during a
    // refresh and deleted after it.
    void deletionIsAnnounced()
    {
        // Static so that the lambdas can reach it without a capture. It outlives the test, hence
        // the clear() before use.
        static QList<GridThemeManager *> announced;
        announced.clear();
        GridThemeManager::setDeletionObserver([](GridThemeManager *manager) { announced.append(manager); });
        auto *a = reinterpret_cast<GridBase *>(quintptr(0x10));
        GridThemeManager::registerGrid(a);
        GridThemeManager *first = GridThemeManager::existingInstance();
        GridThemeManager::releaseGrid(a);
        QCOMPARE(announced, QList<GridThemeManager *>({ first }));

        GridThemeManager::registerGrid(a);
        GridThemeManager *second = GridThemeManager::existingInstance();
        // Releases the only grid from within its refresh: the manager is then retired but still in
        // use by updateViews(), so its end must not be announced yet. QVERIFY leaves just the
        // lambda, though a failure still counts for the test.
        GridThemeManager::setGridRefresher([](GridBase *grid) {
            GridThemeManager::releaseGrid(grid);
            QVERIFY(announced.size() == 1);
        });
        second->updateViews();
        QCOMPARE(announced, QList<GridThemeManager *>({ first, second }));
        GridThemeManager::setGridRefresher({});
        // cleanup() resets only the refresher, so the observer has to go here. A third manager
        // then comes and goes unannounced, which leaves the count at 2.
        GridThemeManager::setDeletionObserver(nullptr);
        GridThemeManager::registerGrid(a);
        GridThemeManager::releaseGrid(a);
        QCOMPARE(announced.size(), 2);
    }

    void theLastGridWidgetEndsTheManager()
    {
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        auto *first = new Grid;
        GridThemeManager *manager = GridThemeManager::existingInstance();
        QVERIFY(manager);
        QCOMPARE(GridBase::themeManager(), manager);
        auto *second = new TreeGrid;
        QCOMPARE(GridBase::themeManager(), manager);
        QCOMPARE(manager->grids(), QList<GridBase *>({first, second}));
        manager->setShadeColor(Qt::darkGreen);
        delete first;
        QCOMPARE(GridThemeManager::existingInstance(), manager);
        QCOMPARE(manager->grids(), QList<GridBase *>({second}));
        delete second;
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
        // Asking without a grid creates a fresh manager, without the old shade.
        GridThemeManager *fresh = GridBase::themeManager();
        QVERIFY(fresh);
        QVERIFY(!fresh->hasShadeColor());
        // A manager created by asking has no grid whose release would end it. The third grid joins
        // it and takes it along when deleted, so no instance is left over.
        auto *third = new Grid;
        QCOMPARE(GridThemeManager::existingInstance(), fresh);
        delete third;
        QCOMPARE(GridThemeManager::existingInstance(), nullptr);
    }
};

QTEST_MAIN(tst_GridThemeManager)
#include "tst_gridthememanager.moc"
