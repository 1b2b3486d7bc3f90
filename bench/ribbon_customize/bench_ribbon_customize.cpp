// The ribbon's customization document: saving, and loading with its apply,
// a customization of 50 custom pages of 10 custom groups of 20 commands,
// against building the same ribbon from code; and filling the quick access
// bar with 500 actions against 50, which should grow linearly.
#include "orvanebench.h"
#include "ribbonbar.h"
#include "ribboncustomizemanager.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

class BenchRibbonCustomize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAndLoad();
    void quickAccessBarGrowth();

private:
    qint64 m_sink = 0;
};

namespace {

constexpr int pageCount = 50;
constexpr int groupCount = 10;
constexpr int actionCount = 20;

struct Host
{
    QWidget window;
    RibbonBar *bar = new RibbonBar(&window);
    QList<QAction *> commands;

    Host()
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        for (int i = 0; i < groupCount * actionCount; ++i) {
            auto *action = new QAction(QStringLiteral("Command %1").arg(i), &window);
            action->setObjectName(QStringLiteral("command%1").arg(i));
            commands.append(action);
        }
    }

    // The ribbon as an application builds it.
    void build()
    {
        bar->beginUpdate();
        for (int p = 0; p < pageCount; ++p) {
            RibbonPage *page = bar->addPage(QStringLiteral("Page %1").arg(p));
            for (int g = 0; g < groupCount; ++g) {
                RibbonGroup *group = page->addGroup(QStringLiteral("Group %1.%2").arg(p).arg(g));
                for (int a = 0; a < actionCount; ++a)
                    group->addAction(commands.at(g * actionCount + a));
            }
        }
        bar->endUpdate();
    }
};

} // namespace

void BenchRibbonCustomize::saveAndLoad()
{
    // The customization: the same arrangement made through the manager.
    Host source;
    RibbonCustomizeManager *manager = source.bar->customizeManager();
    for (QAction *action : std::as_const(source.commands))
        manager->addToCategory(QStringLiteral("All"), action);
    for (int p = 0; p < pageCount; ++p) {
        RibbonPage *page = manager->createPage(QStringLiteral("Page %1").arg(p), -1);
        for (int g = 0; g < groupCount; ++g) {
            RibbonGroup *group = manager->createGroup(page, QStringLiteral("Group %1.%2").arg(p).arg(g), -1);
            manager->appendActions(group, source.commands.mid(g * actionCount, actionCount));
        }
    }
    manager->apply();
    QByteArray document;
    auto save = [&] {
        document.clear();
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(manager->saveStateToDevice(&buffer, false));
    };
    const double saveNs = OrvaneBench::nsOnce(save, 5);
    QVERIFY(document.size() > 100000);

    // Each load goes to a ribbon of its own, built outside the timing, as
    // the peer's teardown is.
    std::vector<double> loads;
    std::unique_ptr<Host> target;
    for (int s = 0; s < 3; ++s) {
        target = std::make_unique<Host>();
        for (QAction *action : std::as_const(target->commands))
            target->bar->customizeManager()->addToCategory(QStringLiteral("All"), action);
        QBuffer buffer(&document);
        buffer.open(QIODevice::ReadOnly);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(target->bar->customizeManager()->loadStateFromDevice(&buffer));
        loads.push_back(double(timer.nsecsElapsed()));
    }
    std::nth_element(loads.begin(), loads.begin() + 1, loads.end());
    const double loadNs = loads[1];
    QCOMPARE(target->bar->pageCount(), pageCount);
    QCOMPARE(target->bar->page(pageCount - 1)->group(groupCount - 1)->actions().size(), actionCount);

    std::vector<double> builds;
    for (int s = 0; s < 3; ++s) {
        auto host = std::make_unique<Host>();
        QElapsedTimer timer;
        timer.start();
        host->build();
        builds.push_back(double(timer.nsecsElapsed()));
        m_sink += host->bar->pageCount();
    }
    std::nth_element(builds.begin(), builds.begin() + 1, builds.end());
    const double buildNs = builds[1];

    OrvaneBench::report(QStringLiteral("load and apply 50x10x20"), loadNs, QStringLiteral("build from code"), buildNs,
                        QStringLiteral("<= 2"));
    OrvaneBench::report(QStringLiteral("save 50x10x20"), saveNs, QStringLiteral("build from code"), buildNs);
}

void BenchRibbonCustomize::quickAccessBarGrowth()
{
    auto fill = [this](int count) {
        QWidget window;
        QList<QAction *> actions;
        for (int i = 0; i < count; ++i)
            actions.append(new QAction(QStringLiteral("Quick %1").arg(i), &window));
        auto *bar = new RibbonQuickAccessBar(&window);
        QElapsedTimer timer;
        timer.start();
        for (QAction *action : std::as_const(actions))
            bar->addAction(action);
        const qint64 ns = timer.nsecsElapsed();
        m_sink += bar->actions().size();
        return double(ns);
    };
    std::vector<double> small, large;
    for (int s = 0; s < 5; ++s) {
        small.push_back(fill(50));
        large.push_back(fill(500));
    }
    std::nth_element(small.begin(), small.begin() + 2, small.end());
    std::nth_element(large.begin(), large.begin() + 2, large.end());
    OrvaneBench::report(QStringLiteral("quick access bar, 500 actions"), large[2], QStringLiteral("50 actions"), small[2],
                        QStringLiteral("<= 15"));
}

QTEST_MAIN(BenchRibbonCustomize)
#include "bench_ribbon_customize.moc"
