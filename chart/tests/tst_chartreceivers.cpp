// Receivers of the chart's signals that delete the chart, its window or what
// it shows, while the user works with it.
#include "chart.h"
#include "chartaxis.h"
#include "chartlegend.h"
#include "chartpointseries.h"
#include "chartserieslabel.h"
#include "chartseries2d.h"
#include "chartview2d.h"
#include "charttitle.h"

#include "receiversweep.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

using namespace ReceiverSweep;

// Runs the chart through three scenarios of user and application actions while receivers disturb
// it. The order of the slots matters, since Qt Test calls them as declared.
class tst_ChartReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sweep_data();
    void sweep();
    // Last: it accounts for what the sweeps above reached.
    void signalCoverage();
};

namespace {

// Six rows of two columns: X runs from 0 to 50 in tens, and Y is 0, 7, 3, 10, 6, 2, so no two
// points share a value.
QStandardItemModel *makeModel(QObject *parent)
{
    auto *model = new QStandardItemModel(6, 2, parent);
    for (int r = 0; r < 6; ++r) {
        model->setData(model->index(r, 0), r * 10);
        model->setData(model->index(r, 1), (r * 7) % 11);
    }
    return model;
}

Fixture chartFixture()
{
    Fixture fixture;
    // Captures nothing and creates each object anew, so one run cannot leave anything behind for
    // the next.
    fixture.setUp = [](Run &run) {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        auto *chart = new Chart(window);
        layout->addWidget(chart);
        auto *title = new ChartTitle;
        title->setText(QStringLiteral("Sales"));
        chart->appendTitle(title);
        // Without a parent the model does not die with the window. It is handed to the run
        // instead, so model and chart can go away separately.
        auto *model = makeModel(nullptr);
        run.own(model);
        auto *bound = new ChartPointSeries;
        bound->setModel(model);
        chart->appendSeries(bound);
        auto *series = new ChartPointSeries;
        // The points of this series carry real X values from 0 to 50, which need a numerical
        // scale.
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < 6; ++i)
            series->addXY(i * 10, i);
        chart->appendSeries(series);
        chart->legend()->setVisible(true);
        // The mouse scenario lists chartMouseTrack among its signals and depends on this mode.
        chart->enableMouseTrackingMode();
        window->resize(500, 360);
        window->show();
        // The steps compute their positions from the chart's geometry, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // What is registered here is what the steps and disruptions get back from window(),
        // component() and model().
        run.setWindow(window);
        run.setComponent(chart);
        run.setModel(model);
        // The legend, the title and the labels emit signals of their own. Together with the chart
        // they cover the classes listed in signalCoverage().
        run.addObject(chart->legend());
        run.addObject(title);
        run.addObject(bound->label());
        run.addObject(series->label());
    };
    fixture.disruptions = {
        resetModel(),
        deleteModel(),
        {QStringLiteral("remove series"), [](Run &run, const Emission &) {
             // The chart may already be gone when a disruption runs, so each one asks for it again
             // and does nothing on null.
             if (auto *chart = run.component<Chart>()) {
                 const QList<ChartSeries *> series = chart->series();
                 // The list is a local copy and keeps the pointer after the removal. The series is
                 // deleted only when removeSeries() reports success.
                 if (!series.isEmpty() && chart->removeSeries(series.first()))
                     delete series.first();
             }
         }},
        {QStringLiteral("clear series"), [](Run &run, const Emission &) {
             if (auto *chart = run.component<Chart>())
                 chart->clearSeries();
         }},
        {QStringLiteral("clear views"), [](Run &run, const Emission &) {
             if (auto *chart = run.component<Chart>())
                 chart->clearViews();
         }},
    };
    return fixture;
}

// Turns fractions of the plot into a point in the chart's coordinates, truncated to whole pixels.
// In a plot at (10, 20) of 200 by 100, the fractions 0.4 and 0.5 give (90, 70). The chart must
// still exist.
QPoint plotPoint(Run &run, double fx, double fy)
{
    auto *chart = run.component<Chart>();
    // Without a valid view rectangle the whole widget serves as the plot, so the point still lands
    // on the chart.
    const QRect r = chart->viewRect().isValid() ? chart->viewRect() : chart->rect();
    return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
}

} // namespace

void tst_ChartReceivers::sweep_data()
{
    QTest::addColumn<QString>("scenario");
    // sweep() compares these names as strings and treats an unknown one as the model scenario, so
    // a new row needs a branch of its own there.
    QTest::newRow("mouse") << QStringLiteral("mouse");
    QTest::newRow("model") << QStringLiteral("model");
    QTest::newRow("settings") << QStringLiteral("settings");
}

void tst_ChartReceivers::sweep()
{
    QFETCH(QString, scenario);
    Sweep sweep(QStringLiteral("chart"), chartFixture());
    if (scenario == QLatin1String("mouse")) {
        sweep.addScenario(scenario, {
            [](Run &run) { QTest::mouseMove(run.component<Chart>(), plotPoint(run, 0.5, 0.5)); },
            [](Run &run) {
                auto *chart = run.component<Chart>();
                QTest::mousePress(chart, Qt::LeftButton, Qt::NoModifier, plotPoint(run, 0.4, 0.5));
            },
            [](Run &run) {
                auto *chart = run.component<Chart>();
                // A move changes no button, so the button is NoButton, while the held left button
                // goes into the set of pressed ones. That makes it a drag from 0.4 to 0.45 of the
                // width.
                QMouseEvent move(QEvent::MouseMove, plotPoint(run, 0.45, 0.5), chart->mapToGlobal(plotPoint(run, 0.45, 0.5)),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                // sendEvent() delivers before it returns, so the event can live on the stack.
                QApplication::sendEvent(chart, &move);
            },
            [](Run &run) {
                QTest::mouseRelease(run.component<Chart>(), Qt::LeftButton, Qt::NoModifier, plotPoint(run, 0.45, 0.5));
            },
            [](Run &run) {
                auto *chart = run.component<Chart>();
                const QPoint p = plotPoint(run, 0.5, 0.5);
                // An angle delta of 120 is one notch of an ordinary wheel, turned away from the
                // user.
                QWheelEvent wheel(p, chart->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(chart, &wheel);
            },
            [](Run &run) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(run.component<Chart>(), &leave);
                run.processEvents();
            },
            // A real pointer over the chart, then out of it past its edge.
            [](Run &run) {
                // geometry() is relative to the chart's parent, which is the window, so its centre
                // is the right position for a move sent to the window.
                QTest::mouseMove(run.window(), run.component<Chart>()->geometry().center());
                run.processEvents();
            },
            [](Run &run) {
                // Two pixels in from the corner lies in the layout's margin, outside the chart.
                QTest::mouseMove(run.window(), QPoint(run.window()->width() - 2, run.window()->height() - 2));
                run.processEvents();
            },
            [](Run &run) { run.component<Chart>()->grab(); },
        });
        sweep.requireSignals({QStringLiteral("chartMouseTrack"), QStringLiteral("chartMouseUp")});
    } else if (scenario == QLatin1String("settings")) {
        // The application's own changes of what the chart shows.
        auto title = [](Run &run) -> ChartTitle * {
            auto *chart = run.component<Chart>();
            return chart && !chart->titles().isEmpty() ? chart->titles().first() : nullptr;
        };
        auto label = [](Run &run) -> ChartSeriesLabel * {
            auto *chart = run.component<Chart>();
            // The first series changes as series go: it is the one bound to the model until that
            // is removed, then the one with its own points.
            const QList<ChartSeries *> series = chart ? chart->series() : QList<ChartSeries *>();
            return series.isEmpty() ? nullptr : series.first()->label();
        };
        QFont bigger = QApplication::font();
        // Three points more than the application font, for instance 12 instead of 9, so that
        // setting it is a real change.
        bigger.setPointSize(bigger.pointSize() + 3);
        sweep.addScenario(scenario, {
            [title](Run &run) {
                if (ChartTitle *t = title(run))
                    t->setVisible(false);
            },
            [title](Run &run) {
                if (ChartTitle *t = title(run))
                    t->setVisible(true);
            },
            [](Run &run) {
                if (auto *chart = run.component<Chart>())
                    chart->legend()->setVisible(false);
            },
            [bigger](Run &run) {
                if (auto *chart = run.component<Chart>())
                    chart->legend()->setFont(bigger);
            },
            [label](Run &run) {
                // Toggling makes a change whatever the label's visibility was.
                if (ChartSeriesLabel *l = label(run))
                    l->setVisible(!l->isVisible());
            },
            [label, bigger](Run &run) {
                if (ChartSeriesLabel *l = label(run))
                    l->setFont(bigger);
            },
            [](Run &run) { run.component<Chart>()->grab(); },
        });
        sweep.requireSignals({QStringLiteral("visibleChanged"), QStringLiteral("fontChanged")});
    } else {
        sweep.addScenario(scenario, {
            // The application's own model edits, while it still has the model.
            [](Run &run) {
                // This cell starts as 3, so 40 is a real change; a standard item model emits no
                // dataChanged for an equal value. The model is null once a receiver has deleted
                // it.
                if (QAbstractItemModel *model = run.model())
                    model->setData(model->index(2, 1), 40);
            },
            [](Run &run) { run.component<Chart>()->grab(); },
            [](Run &run) {
                // Six rows become eight, with two empty ones after the first.
                if (QAbstractItemModel *model = run.model())
                    model->insertRows(1, 2);
            },
            [](Run &run) {
                // Undisturbed, this removes the first original row and the two empty ones, leaving
                // the five other originals.
                if (QAbstractItemModel *model = run.model())
                    model->removeRows(0, 3);
            },
            [](Run &run) { run.component<Chart>()->grab(); },
            [](Run &run) { run.component<Chart>()->setTheme(Chart::Office); },
            [](Run &run) { run.component<Chart>()->grab(); },
        });
        sweep.requireSignals({QStringLiteral("dataChanged"), QStringLiteral("rowsRemoved")});
    }
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    // A sweep that ran no pair at all would also report no failure, so an empty run must not pass.
    QVERIFY(sweep.pairsRun() > 0);
}

// The library's public classes that declare signals.
void tst_ChartReceivers::signalCoverage()
{
    // A class that gains signals has to be added to this list to be counted.
    SignalCoverage coverage(QStringLiteral("chart"), {&Chart::staticMetaObject, &ChartLegend::staticMetaObject,
                                                      &ChartTitle::staticMetaObject, &ChartSeriesLabel::staticMetaObject});
    // When the coverage declares itself not applicable, the test ends as skipped with the reason
    // given, and check() is not asked.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

QTEST_MAIN(tst_ChartReceivers)
#include "tst_chartreceivers.moc"
