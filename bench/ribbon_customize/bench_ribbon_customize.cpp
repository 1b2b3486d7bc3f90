// The ribbon's customization document: saving, and loading with its apply,
// a customization of 50 custom pages of 10 custom groups of 20 commands,
// against building the same ribbon from code; filling the quick access bar
// with 500 actions against 50, which should grow linearly; and adding pages
// to a shown ribbon, against QTabWidget::addTab of as many pages, which in an
// update batch should grow linearly too, as loading a customization of as
// many custom pages as a document may hold should.
#include "orvanebench.h"
#include "ribbonbar.h"
#include "ribboncustomizeengine_p.h"
#include "ribboncustomizemanager.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <memory>

class BenchRibbonCustomize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveAndLoad();
    void quickAccessBarGrowth();
    void pageInsertion();
    void loadManyPages();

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

namespace {

double median3(const std::function<double()> &fn)
{
    std::vector<double> samples;
    for (int s = 0; s < 3; ++s)
        samples.push_back(fn());
    std::nth_element(samples.begin(), samples.begin() + 1, samples.end());
    return samples[1];
}

// Prints how a time grows from the small count to the large one, against
// the growth of the count itself.
void reportGrowth(const QString &name, double smallNs, double largeNs, int small, int large,
                  const QString &goal = QStringLiteral("<= 1.5"))
{
    const double growth = largeNs / smallNs;
    const double linear = double(large) / double(small);
    QTextStream out(stdout);
    out << "RESULT " << name << ", growth from " << small << " to " << large << ": ours " << QString::number(growth, 'f', 2)
        << "x, linear " << QString::number(linear, 'f', 2) << "x, ratio ours/linear "
        << QString::number(growth / linear, 'f', 3);
    if (!goal.isEmpty())
        out << " (goal " << goal << ')';
    out << Qt::endl;
}

struct ShownRibbon
{
    QMainWindow window;
    RibbonBar *bar = new RibbonBar(&window);

    ShownRibbon()
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.setMenuWidget(bar);
        window.setCentralWidget(new QWidget(&window));
        window.resize(1000, 400);
        window.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

void BenchRibbonCustomize::pageInsertion()
{
    // Each side in a shown window of its own; the pages are made and added
    // as an application adds them, each side laid out when the calls return.
    auto ribbon = [this](int count, bool batch) {
        ShownRibbon host;
        QElapsedTimer timer;
        timer.start();
        if (batch)
            host.bar->beginUpdate();
        for (int i = 0; i < count; ++i)
            host.bar->addPage(QStringLiteral("Page %1").arg(i));
        if (batch)
            host.bar->endUpdate();
        // One call each leaves the bar's pass to its layout request: that
        // pass is timed too. Painting a thousand tabs is left out.
        QCoreApplication::sendPostedEvents(host.bar, QEvent::LayoutRequest);
        const double ns = double(timer.nsecsElapsed());
        QCoreApplication::processEvents();
        m_sink += host.bar->pageCount();
        return ns;
    };
    auto tabs = [this](int count) {
        QMainWindow window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto *tabWidget = new QTabWidget(&window);
        window.setCentralWidget(tabWidget);
        window.resize(1000, 400);
        window.show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            tabWidget->addTab(new QWidget, QStringLiteral("Page %1").arg(i));
        const double ns = double(timer.nsecsElapsed());
        QCoreApplication::processEvents();
        m_sink += tabWidget->count();
        return ns;
    };
    constexpr int small = 250;
    constexpr int large = 1000;
    constexpr int huge = 4000;
    const double batchHuge = median3([&] { return ribbon(huge, true); });
    const double batchLarge = median3([&] { return ribbon(large, true); });
    const double batchSmall = median3([&] { return ribbon(small, true); });
    const double singleHuge = median3([&] { return ribbon(huge, false); });
    const double singleLarge = median3([&] { return ribbon(large, false); });
    const double singleSmall = median3([&] { return ribbon(small, false); });
    const double peerLarge = median3([&] { return tabs(large); });
    OrvaneBench::report(QStringLiteral("add 1000 pages to a shown ribbon in an update batch"), batchLarge,
                        QStringLiteral("QTabWidget::addTab of 1000 pages"), peerLarge, QStringLiteral("<= 1"));
    reportGrowth(QStringLiteral("ribbon pages added in an update batch"), batchSmall, batchLarge, small, large);
    reportGrowth(QStringLiteral("ribbon pages added in an update batch"), batchSmall, batchHuge, small, huge);
    // Outside a batch the bar is laid out once, on its layout request, not
    // at every call.
    OrvaneBench::report(QStringLiteral("add 1000 pages to a shown ribbon one call each"), singleLarge,
                        QStringLiteral("QTabWidget::addTab of 1000 pages"), peerLarge, QStringLiteral("<= 1"));
    reportGrowth(QStringLiteral("ribbon pages added one call each"), singleSmall, singleLarge, small, large);
    reportGrowth(QStringLiteral("ribbon pages added one call each"), singleSmall, singleHuge, small, huge);
}

void BenchRibbonCustomize::loadManyPages()
{
    // A customization of as many custom pages as a document may hold, each
    // with a group of two commands, loaded into a shown ribbon; against the
    // same pages built from code in one update batch.
    auto document = [](int count) {
        QByteArray xml = "<?xml version=\"1.0\"?><RibbonStorage type=\"storage\" version=\"3.0\"><QuickAccessBar/><RibbonBar>";
        for (int p = 0; p < count; ++p) {
            const QByteArray n = QByteArray::number(p);
            xml += "<RibbonPage nameId=\"page" + n + "\" title=\"Page " + n + "\" visible=\"true\" type=\"CustomPage\">"
                   "<RibbonGroup nameId=\"group" + n + "\" title=\"Group " + n + "\" type=\"CustomGroup\">"
                   "<RibbonAction nameId=\"command0\"/><RibbonAction nameId=\"command1\"/></RibbonGroup></RibbonPage>";
        }
        return xml + "</RibbonBar></RibbonStorage>";
    };
    double ns = 0;
    auto load = [&](int count, bool replacing) {
        ShownRibbon host;
        QList<QAction *> commands;
        for (int i = 0; i < 2; ++i) {
            auto *action = new QAction(QStringLiteral("Command %1").arg(i), &host.window);
            action->setObjectName(QStringLiteral("command%1").arg(i));
            host.bar->customizeManager()->addToCategory(QStringLiteral("All"), action);
            commands.append(action);
        }
        QByteArray bytes = document(count);
        if (replacing) {
            // The pages of an earlier load, which this one replaces.
            QByteArray earlier = bytes;
            QBuffer buffer(&earlier);
            buffer.open(QIODevice::ReadOnly);
            QVERIFY(host.bar->customizeManager()->loadStateFromDevice(&buffer));
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QElapsedTimer timer;
        timer.start();
        const bool loaded = host.bar->customizeManager()->loadStateFromDevice(&buffer);
        QCoreApplication::processEvents();
        ns = double(timer.nsecsElapsed());
        m_sink += loaded ? host.bar->pageCount() : -1;
    };
    auto build = [&](int count) {
        ShownRibbon host;
        QList<QAction *> commands;
        for (int i = 0; i < 2; ++i)
            commands.append(new QAction(QStringLiteral("Command %1").arg(i), &host.window));
        QElapsedTimer timer;
        timer.start();
        host.bar->beginUpdate();
        for (int p = 0; p < count; ++p) {
            RibbonGroup *group = host.bar->addPage(QStringLiteral("Page %1").arg(p))->addGroup(QStringLiteral("Group %1").arg(p));
            group->addAction(commands.at(0));
            group->addAction(commands.at(1));
        }
        host.bar->endUpdate();
        QCoreApplication::processEvents();
        const double ns = double(timer.nsecsElapsed());
        m_sink += host.bar->pageCount();
        return ns;
    };
    constexpr int small = 250;
    constexpr int large = RibbonBarCustomizeEngine::MaximumDocumentPages;
    auto timedLoad = [&](int count, bool replacing) {
        return median3([&] {
            load(count, replacing);
            return ns;
        });
    };
    const double loadLarge = timedLoad(large, false);
    const double loadSmall = timedLoad(small, false);
    const double replaceLarge = timedLoad(large, true);
    const double replaceSmall = timedLoad(small, true);
    const double buildLarge = median3([&] { return build(large); });
    QVERIFY(m_sink > 0);
    OrvaneBench::report(QStringLiteral("load a customization of %1 custom pages").arg(large), loadLarge,
                        QStringLiteral("build them from code"), buildLarge, QStringLiteral("<= 3"));
    reportGrowth(QStringLiteral("custom pages loaded"), loadSmall, loadLarge, small, large);
    OrvaneBench::report(QStringLiteral("load %1 custom pages over those of an earlier load").arg(large), replaceLarge,
                        QStringLiteral("build them from code"), buildLarge);
    // Without a goal: taking a thousand pages of widgets down costs Qt's
    // repaint manager and sibling clipping more per widget the more there are.
    reportGrowth(QStringLiteral("custom pages replaced"), replaceSmall, replaceLarge, small, large, QString());
}

QTEST_MAIN(BenchRibbonCustomize)
#include "bench_ribbon_customize.moc"
