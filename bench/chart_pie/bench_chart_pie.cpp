// A 3D doughnut of 1,000 labelled slices, laid out and painted into a
// 1920 x 1080 image, against a QPieSeries of the same slices in a QChartView
// (measured by a helper process in the same run).
#include "orvanebench.h"

#include "chart.h"
#include "chartlegend.h"
#include "chartpieseries.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace OrvaneBench;

namespace {

const QSize FrameSize(1920, 1080);
const int Slices = 1000;

} // namespace

class bench_ChartPie : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void doughnut3D_data();
    void doughnut3D();
};

void bench_ChartPie::doughnut3D_data()
{
    QTest::addColumn<int>("explode");
    // The default explode distance draws every face of every slice; without
    // it the radial faces, which neighbouring slices hide, are left out.
    QTest::newRow("default") << 10;
    QTest::newRow("not exploded") << 0;
}

void bench_ChartPie::doughnut3D()
{
    QFETCH(int, explode);
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);
    Chart chart;
    chart.resize(FrameSize);
    chart.legend()->setVisible(false);
    auto *series = new ChartDoughnutSeries3D;
    series->setHolePercent(40);
    series->setExplodeRelativeSizePercent(explode);
    QRandomGenerator rng(5);
    for (int i = 0; i < Slices; ++i)
        series->add(1.0 + rng.bounded(9.0), false, QStringLiteral("S%1").arg(i));
    chart.appendSeries(series);
    const double ours = nsOnce([&] {
        chart.updateView(); // the next paint rebuilds, lays out and paints everything
        QPainter p(&image);
        chart.render(&p);
    }, 5);
    QCOMPARE(series->count(), Slices);

    QProcess peer;
    peer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_chart_pie_qtcharts"),
               { QString::number(Slices) });
    QVERIFY(peer.waitForFinished(600000));
    QCOMPARE(peer.exitCode(), 0);
    double peerNs = 0;
    for (const QByteArray &line : peer.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.value(0) == "PAINT")
            peerNs = parts.value(1).toDouble();
    }
    QVERIFY(peerNs > 0);
    report(QStringLiteral("3D doughnut (explode %2), %1 labelled slices, layout+paint 1920x1080")
                   .arg(Slices)
                   .arg(explode),
           ours, QStringLiteral("QtCharts QPieSeries"), peerNs, QStringLiteral("<= 0.5"));
}

QTEST_MAIN(bench_ChartPie)
#include "bench_chart_pie.moc"
