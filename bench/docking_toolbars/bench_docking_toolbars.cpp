// 30 toolbars of 30 actions each, docked along the four edges, through 100
// window sizes, against a QMainWindow with 30 QToolBars of the same actions
// in the same areas and at the same sizes, measured in the same run.
#include "orvanebench.h"

#include "dockmainwindow.h"
#include "docktoolbar.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolBar>

using namespace OrvaneBench;

namespace {

const int Bars = 30;
const int Actions = 30;
const int Steps = 100;

// The five-entry cycle names the top edge twice, so of 30 bars 12 go to the top and 6 each to the
// left, bottom and right. The entries must keep the same order as in peerArea, or bar i would sit
// on different edges in the two windows.
Orvane::DockBarArea ourArea(int i)
{
    static const Orvane::DockBarArea areas[] = {Orvane::TopDockBarArea, Orvane::TopDockBarArea,
                                                Orvane::LeftDockBarArea, Orvane::BottomDockBarArea,
                                                Orvane::RightDockBarArea};
    return areas[i % 5];
}

Qt::ToolBarArea peerArea(int i)
{
    static const Qt::ToolBarArea areas[] = {Qt::TopToolBarArea, Qt::TopToolBarArea, Qt::LeftToolBarArea,
                                            Qt::BottomToolBarArea, Qt::RightToolBarArea};
    return areas[i % 5];
}

// Step 0 gives 1800 x 1000, step 50 the smallest size, 600 x 600, and step 99 has phase 1, so 1776
// x 992. Neighbouring steps differ in size, and so do the last step and the first, so a repeated
// pass starts with a real resize too.
QSize stepSize(int step)
{
    // Narrowing then widening again, so bars wrap and unwrap.
    const int phase = step < Steps / 2 ? step : Steps - step;
    return QSize(1800 - phase * 24, 1000 - phase * 8);
}

void resizeThrough(QWidget *window)
{
    for (int step = 0; step < Steps; ++step) {
        window->resize(stepSize(step));
        // This loop runs no event loop, so a layout request posted by the resize would wait until
        // after it; activating here keeps that work inside the step.
        window->layout()->activate();
    }
}

} // namespace

class bench_DockingToolBars : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resizeSteps();
};

void bench_DockingToolBars::resizeSteps()
{
    DockMainWindow ours;
    ours.setCentralWidget(new QPlainTextEdit);
    QMainWindow peer;
    peer.setCentralWidget(new QPlainTextEdit);
    for (int b = 0; b < Bars; ++b) {
        DockToolBar *bar = ours.addToolBar(QStringLiteral("Bar %1").arg(b), ourArea(b));
        auto *peerBar = new QToolBar(QStringLiteral("Bar %1").arg(b));
        peer.addToolBar(peerArea(b), peerBar);
        for (int a = 0; a < Actions; ++a) {
            const QString text = QStringLiteral("A%1").arg(a);
            bar->addAction(text);
            peerBar->addAction(text);
        }
    }
    ours.resize(stepSize(0));
    peer.resize(stepSize(0));
    ours.show();
    peer.show();
    // Both windows are exposed before timing starts, which keeps the cost of first showing them
    // out of the figures.
    QVERIFY(QTest::qWaitForWindowExposed(&ours));
    QVERIFY(QTest::qWaitForWindowExposed(&peer));

    const double oursNs = nsOnce([&] { resizeThrough(&ours); }, 5);
    const double peerNs = nsOnce([&] { resizeThrough(&peer); }, 5);
    const double ratio = report(QStringLiteral("30 bars x 30 actions, 100 resize steps"), oursNs,
                                QStringLiteral("QMainWindow with QToolBars"), peerNs, QStringLiteral("<= 1"));
    QVERIFY(ratio > 0);
}

QTEST_MAIN(bench_DockingToolBars)
#include "bench_docking_toolbars.moc"
