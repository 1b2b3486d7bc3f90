// A long session of theme switches with a docking panel shown, alone or in an
// IDE's window with a ribbon and a grid: the time of a hundred switches late
// in the session against the first hundred, and the memory the session holds
// after them. ORVANE_THEME_SWITCHES sets the length
// (1000), ORVANE_PIXMAP_CACHE_KB the application's pixmap cache limit.
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "office2016style.h"
#include "orvanebench.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "windowsuistyle.h"

#include <QtCore/QFile>
#include <QtGui/QPixmapCache>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyleFactory>

#include <functional>

namespace {

// The resident set in kilobytes (Linux), 0 elsewhere.
qint64 residentKb()
{
    // The second field of statm counts resident pages, taken here at 4 kB each: 25,000 pages read
    // as 100,000 kB.
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    // A line with fewer than two fields gives 0, as a file that cannot be opened does.
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4 : 0;
}

} // namespace

class bench_StyleThemeSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchesWithDockPanel_data();
    void switchesWithDockPanel();
};

void bench_StyleThemeSwitch::switchesWithDockPanel_data()
{
    // The rows carry factories and not styles: the application deletes a style when another
    // replaces it, so each row has to make a fresh one.
    QTest::addColumn<std::function<QStyle *()>>("factory");
    QTest::addColumn<bool>("ide");
    QTest::newRow("WindowsUI") << std::function<QStyle *()>([] { return new WindowsUIStyle; }) << false;
    QTest::newRow("Office2016") << std::function<QStyle *()>([] { return new Office2016Style; }) << false;
    QTest::newRow("WindowsUI, IDE") << std::function<QStyle *()>([] { return new WindowsUIStyle; }) << true;
    QTest::newRow("Office2016, IDE") << std::function<QStyle *()>([] { return new Office2016Style; }) << true;
}

void bench_StyleThemeSwitch::switchesWithDockPanel()
{
    QFETCH(std::function<QStyle *()>, factory);
    QFETCH(bool, ide);
    // The application's pixmap cache holds Qt's icon pixmaps, keyed by the
    // application palette: each switch adds a theme's worth until the limit.
    if (qEnvironmentVariableIsSet("ORVANE_PIXMAP_CACHE_KB"))
        QPixmapCache::setCacheLimit(qEnvironmentVariableIntValue("ORVANE_PIXMAP_CACHE_KB"));
    QStyle *style = factory();
    // The application owns the style from here on. The raw pointer stays good until the setStyle()
    // at the end of this function, and nothing may replace the style in between.
    QApplication::setStyle(style);
    RibbonMainWindow window;
    if (ide) {
        // A ribbon with an option button and a split button, a grid of rows.
        RibbonGroup *group = window.ribbonBar()->addPage(QStringLiteral("Home"))->addGroup(QStringLiteral("Clipboard"));
        group->setOptionButtonVisible(true);
        // The window is the menu's parent and deletes it; likewise the model below belongs to the
        // grid.
        auto *menu = new QMenu(&window);
        menu->addAction(QStringLiteral("Paste special"));
        group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon, menu);
        group->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        auto *model = new QStandardItemModel(40, 3, grid);
        for (int row = 0; row < 40; ++row) {
            for (int column = 0; column < 3; ++column)
                model->setData(model->index(row, column), QStringLiteral("Row %1").arg(row));
        }
        grid->rootView()->setModel(model);
        window.setCentralWidget(grid);
    } else {
        window.setCentralWidget(new QPlainTextEdit);
    }
    auto *manager = new DockPanelManager(&window);
    // The panel is added and given its widget between beginUpdate() and endUpdate(), before the
    // window is sized and shown.
    manager->beginUpdate();
    DockWidgetPanel *panel = manager->addDockPanel(QStringLiteral("Solution"), QSize(160, 200), Orvane::LeftDockPanelArea);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("main.cpp"), QStringLiteral("window.cpp") });
    panel->setWidget(list);
    manager->endUpdate();
    window.resize(800, 600);
    window.show();
    // The timing starts only once the window is exposed, so that the switches have something on
    // screen to repaint.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The theme is reached by property name, so the same code drives both styles, which need share
    // no theme enum.
    const QMetaProperty property = style->metaObject()->property(style->metaObject()->indexOfProperty("theme"));
    const QMetaEnum themes = property.enumerator();
    int next = 0;
    // Times one hundred switches. The counter is captured by reference and runs on from one
    // hundred to the next.
    const auto hundred = [&] {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 100; ++i) {
            // The index goes 0, 1, 0, 1 through the first two values of the enum, so from the
            // second switch on each one asks for a different theme than the last.
            style->setProperty("theme", themes.value(next++ % 2));
            // Handling the events here puts the repaints and other queued work that a switch
            // causes inside the measured time.
            QCoreApplication::processEvents();
        }
        return double(timer.nsecsElapsed());
    };
    // The length is cut to whole hundreds: 1000 gives 10 rounds and 250 gives 2. A variable that
    // is unset, zero or not a number gives 10.
    const int rounds = qEnvironmentVariableIntValue("ORVANE_THEME_SWITCHES") > 0
            ? qEnvironmentVariableIntValue("ORVANE_THEME_SWITCHES") / 100
            : 10;
    const double first = hundred();
    // Read after the first hundred, so that what the first use of both themes loads and caches
    // does not count as growth.
    const qint64 memoryAfterFirst = residentKb();
    double last = first;
    // Each round overwrites the time before it, so only the final hundred is compared. Counting
    // starts at 1 because the first hundred was round 0.
    for (int round = 1; round < rounds; ++round)
        last = hundred();
    const qint64 memoryAtEnd = residentKb();
    OrvaneBench::report(QStringLiteral("%1: the last 100 of %2 theme switches with a dock panel shown")
                                .arg(QLatin1String(QTest::currentDataTag()))
                                .arg(rounds * 100),
                        last, QStringLiteral("the first 100"), first, QStringLiteral("<= 1.2"));
    QTextStream(stdout) << "RESULT " << QTest::currentDataTag() << ": resident memory grew "
                        << (memoryAtEnd - memoryAfterFirst) << " kB over switches 100 to " << rounds * 100
                        << " (goal: no steady growth)" << Qt::endl;
    // Replacing the style deletes the one under test, so the next row starts from Fusion and not
    // from a theme left behind.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QTEST_MAIN(bench_StyleThemeSwitch)
#include "bench_style_themeswitch.moc"
