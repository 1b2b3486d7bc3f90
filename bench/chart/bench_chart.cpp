// Chart benchmarks, each against a peer measured in the same run:
//  - a themed frame rebuilt and painted at 1920 x 1080 against the same frame
//    drawn with plain QPainter calls;
//  - 10,000 and 100,000 points bound from a model, rebuilt and painted, and
//    1,000 hit tests, against a QScatterSeries in a QChartView;
//  - label arrangement of 5,000 and 20,000 labelled points (scaling figure),
//    and of as many labelled bars and bars with a labelled line across them
//    (each label kept off the labels drawn before it and off the other
//    bars), against the points;
//  - a line of 10,000 and 40,000 points with its point labels shown (as
//    they are by default) painted into an image: the first paint, a paint
//    after a change of the series' colour and one after a change of a
//    point's value, each against the same line with its labels hidden
//    (goal: within 10x, for formatting, measuring and placing every label)
//    and against itself at a quarter of the points (goal: at most 5x); the
//    first paint also against a QLineSeries with its point labels visible
//    in a QChartView, which places none of them (goal: within 2x);
//  - a line series of 1,000,000 points bound from a model, rebuilt and
//    painted, against one QPainter::drawPolyline of the same points (the
//    floor) and against a QLineSeries in a QChartView.
#include "orvanebench.h"
#include "wavemodel.h"

#include "chart.h"
#include "chartaxis.h"
#include "chartbarseries2d.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartpointseries.h"
#include "charttitle.h"
#include "chartview2d.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace OrvaneBench;

namespace {

const QSize FrameSize(1920, 1080);

// A model of n rows of (x, y) numbers; QStandardItemModel is the common
// denominator both charts are fed from.
std::unique_ptr<QStandardItemModel> pointModel(int n)
{
    auto model = std::make_unique<QStandardItemModel>(n, 2);
    QRandomGenerator rng(42);
    for (int i = 0; i < n; ++i) {
        model->setData(model->index(i, 0), rng.bounded(1000.0));
        model->setData(model->index(i, 1), rng.bounded(1000.0));
    }
    return model;
}

void paintChart(Chart *chart, QImage &image)
{
    chart->updateView(); // the next paint rebuilds the whole item tree
    QPainter painter(&image);
    chart->render(&painter);
}

} // namespace

class bench_Chart : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void themedFrame();
    void points_data();
    void points();
    void labelArrangement();
    void barLabelArrangement();
    void labelledLine();
    void millionPointLine();
};

void bench_Chart::themedFrame()
{
    Chart chart;
    chart.resize(FrameSize);
    chart.setTheme(Chart::AzureOffice);
    auto *title = new ChartTitle;
    title->setText(QStringLiteral("Quarterly results"));
    chart.appendTitle(title);
    chart.legend()->setVisible(true);
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);
    const double ours = nsPerCall([&] { paintChart(&chart, image); });

    // The same frame with plain QPainter calls: gradient background with a
    // rounded border, and the title text.
    const QFont font(QStringLiteral("Tahoma"), 14);
    const double peer = nsPerCall([&] {
        QPainter p(&image);
        QLinearGradient g(0, FrameSize.height(), 0, 0);
        g.setColorAt(0, QColor(0xF8, 0xFC, 0xFC));
        g.setColorAt(1, QColor(0xC7, 0xE7, 0xFF));
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(g);
        p.setPen(QPen(QColor(0x6A, 0xC0, 0xFF), 1));
        p.drawRoundedRect(QRectF(0.5, 0.5, FrameSize.width() - 1, FrameSize.height() - 1), 5, 5);
        p.setFont(font);
        p.setPen(QColor(0x00, 0x94, 0xFF));
        p.drawText(QRect(0, 5, FrameSize.width(), 30), Qt::AlignCenter,
                   QStringLiteral("Quarterly results"));
    });
    report(QStringLiteral("themed frame rebuild+paint 1920x1080"), ours,
           QStringLiteral("plain QPainter"), peer);
}

void bench_Chart::points_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("10000") << 10000;
    QTest::newRow("100000") << 100000;
}

void bench_Chart::points()
{
    QFETCH(int, count);
    auto model = pointModel(count);
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);

    // Ours: bind, rebuild and paint.
    std::unique_ptr<Chart> chart;
    ChartPointSeries *series = nullptr;
    const double oursPaint = nsOnce([&] {
        chart = std::make_unique<Chart>();
        chart->resize(FrameSize);
        series = new ChartPointSeries;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(false);
        series->setModel(model.get());
        chart->appendSeries(series);
        paintChart(chart.get(), image);
    });
    QCOMPARE(series->count(), count);

    // Peer: the same points in a QScatterSeries of a QChartView, measured by
    // the helper process in this run.
    QProcess peer;
    peer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_chart_qtcharts"),
               { QString::number(count) });
    QVERIFY(peer.waitForFinished(600000));
    QCOMPARE(peer.exitCode(), 0);
    double peerPaint = 0, peerHit = 0;
    int peerHits = 0;
    for (const QByteArray &line : peer.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.value(0) == "PAINT")
            peerPaint = parts.value(1).toDouble();
        else if (parts.value(0) == "HIT") {
            peerHit = parts.value(1).toDouble();
            peerHits = parts.value(2).toInt();
        }
    }
    QVERIFY(peerPaint > 0);
    report(QStringLiteral("%1 points bind+rebuild+paint").arg(count), oursPaint,
           QStringLiteral("QtCharts QScatterSeries"), peerPaint, QStringLiteral("<= 1"));

    // 1,000 hit tests at the points' own positions, through mouse tracking.
    chart->enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
    QRandomGenerator rng(7);
    QList<QPointF> values;
    for (int i = 0; i < 1000; ++i) {
        const ChartDataPoint *pt = series->at(int(rng.bounded(count)));
        values.append(QPointF(pt->valueX(), pt->valueY()));
    }
    auto *x = qobject_cast<ChartView2D *>(chart->views().first())->axisX();
    auto *y = qobject_cast<ChartView2D *>(chart->views().first())->axisY();
    QList<QPointF> probes;
    for (const QPointF &v : values)
        probes.append(QPointF(x->valueToPoint(v.x()), y->valueToPoint(v.y())));
    int hits = 0;
    QObject::connect(chart.get(), &Chart::chartMouseTrack, chart.get(), [&hits](ChartHitInfo *info) {
        hits += info->hitInfo() == ChartHitInfo::HitDataPoint;
    });
    const double oursHit = nsOnce([&] {
        hits = 0;
        for (const QPointF &p : probes) {
            QMouseEvent move(QEvent::MouseMove, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(chart.get(), &move);
        }
    });
    QCOMPARE(hits, 1000);
    QVERIFY(peerHits > 0);
    report(QStringLiteral("%1 points, 1000 hit tests").arg(count), oursHit,
           QStringLiteral("QtCharts QChartView::items"), peerHit);
    Q_UNUSED(peerHits);
}

namespace {

enum LabelledKind { ScatteredPoints, Bars, BarsAndLine };

// Labelled series spread over the plot; a relayout lays the labels out and
// arranges them, so its time follows the arrangement. Each relayout is one
// pixel narrower or wider than the last, so that every label moves and none
// of the last places can be reused.
double labelRelayout(LabelledKind kind, int n)
{
    Chart chart;
    chart.resize(FrameSize);
    QRandomGenerator rng(11);
    if (kind == ScatteredPoints) {
        auto *series = new ChartPointSeries;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < n; ++i)
            series->addXY(rng.bounded(1000.0), rng.bounded(1000.0));
        chart.appendSeries(series);
    } else {
        auto *bars = new ChartBarSeries2D;
        bars->setXScaleType(ChartSeries2D::ScaleNumerical);
        const int count = kind == Bars ? n : n / 2;
        for (int i = 0; i < count; ++i)
            bars->addXY(i, rng.bounded(1000.0));
        chart.appendSeries(bars);
        if (kind == BarsAndLine) {
            auto *line = new ChartPointSeries;
            line->setXScaleType(ChartSeries2D::ScaleNumerical);
            for (int i = 0; i < count; ++i)
                line->addXY(i, rng.bounded(1000.0));
            chart.appendSeries(line);
        }
    }
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);
    paintChart(&chart, image);
    chart.updateView();
    QPainter p(&image);
    chart.render(&p);
    int turn = 0;
    return nsOnce([&] {
        chart.resize(FrameSize.width() - (++turn % 2), FrameSize.height());
        chart.updateLayout();
    });
}

} // namespace

void bench_Chart::labelArrangement()
{
    const double small = labelRelayout(ScatteredPoints, 5000);
    const double large = labelRelayout(ScatteredPoints, 20000);
    report(QStringLiteral("label layout and arrangement, 20000 vs 5000 labels"), large,
           QStringLiteral("5000 labels (same algorithm)"), small, QStringLiteral("<= 5"));
}

void bench_Chart::barLabelArrangement()
{
    // A bar's label stands on its bar or is not drawn: checked against the
    // labels drawn before it and the other bars, as quickly per label as a
    // point's label is placed.
    const double points = labelRelayout(ScatteredPoints, 20000);
    const double small = labelRelayout(Bars, 5000);
    const double large = labelRelayout(Bars, 20000);
    const double mixed = labelRelayout(BarsAndLine, 20000);
    report(QStringLiteral("bar label layout and arrangement, 20000 vs 5000 labels"), large,
           QStringLiteral("5000 labels (same algorithm)"), small, QStringLiteral("<= 5"));
    report(QStringLiteral("bar label layout and arrangement, 20000 labels"), large,
           QStringLiteral("20000 scattered points' labels"), points, QStringLiteral("<= 2"));
    report(QStringLiteral("10000 bars and a line across them, 20000 labels"), mixed,
           QStringLiteral("20000 scattered points' labels"), points, QStringLiteral("<= 2"));
}

void bench_Chart::labelledLine()
{
    // Times of one chart: first paint, paint after a colour change, paint
    // after a value change.
    struct Times
    {
        double first = 0;
        double colour = 0;
        double data = 0;
    };
    const QSize size(1280, 800);
    auto measure = [&](int n, bool labels) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        std::unique_ptr<Chart> chart;
        ChartLineSeries2D *series = nullptr;
        auto paint = [&] {
            QPainter p(&image);
            chart->render(&p);
        };
        Times t;
        t.first = nsOnceAfter([&] { chart.reset(); }, [&] {
            chart = std::make_unique<Chart>();
            chart->resize(size);
            series = new ChartLineSeries2D;
            series->setXScaleType(ChartSeries2D::ScaleNumerical);
            series->label()->setVisible(labels);
            series->reserve(n);
            for (int i = 0; i < n; ++i)
                series->addXY(i, waveValue(i));
            chart->appendSeries(series);
            paint();
        });
        int turn = 0;
        t.colour = nsOnce([&] {
            series->setColor(++turn % 2 ? QColor(Qt::darkGreen) : QColor(Qt::darkRed));
            paint();
        });
        t.data = nsOnce([&] {
            ChartDataPoint *point = series->at((++turn * 7919) % n);
            point->setValueY(point->valueY() + 1);
            paint();
        });
        return t;
    };
    const int sizes[] = { 10000, 40000 };
    Times labelled[2];
    for (int k = 0; k < 2; ++k) {
        const int n = sizes[k];
        labelled[k] = measure(n, true);
        const Times hidden = measure(n, false);
        const QString name = QStringLiteral("%1-point labelled line, %2").arg(n);
        const QString peer = QStringLiteral("same line, labels hidden");
        report(name.arg(QStringLiteral("first paint")), labelled[k].first, peer, hidden.first,
               QStringLiteral("<= 10"));
        report(name.arg(QStringLiteral("paint after a colour change")), labelled[k].colour, peer,
               hidden.colour, QStringLiteral("<= 10"));
        report(name.arg(QStringLiteral("paint after a value change")), labelled[k].data, peer,
               hidden.data, QStringLiteral("<= 10"));

        QProcess qtCharts;
        qtCharts.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_chart_qtcharts"),
                       { QStringLiteral("labelledline"), QString::number(n) });
        QVERIFY(qtCharts.waitForFinished(600000));
        QCOMPARE(qtCharts.exitCode(), 0);
        double qtChartsNs = 0;
        for (const QByteArray &line : qtCharts.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "LABELLED")
                qtChartsNs = parts.value(1).toDouble();
        }
        QVERIFY(qtChartsNs > 0);
        report(name.arg(QStringLiteral("first paint")), labelled[k].first,
               QStringLiteral("QtCharts QLineSeries, point labels visible"), qtChartsNs, QStringLiteral("<= 2"));
    }
    const QString growth = QStringLiteral("labelled line, %1, 40000 vs 10000 points");
    const QString peer = QStringLiteral("10000 points (same chart)");
    report(growth.arg(QStringLiteral("first paint")), labelled[1].first, peer, labelled[0].first,
           QStringLiteral("<= 5"));
    report(growth.arg(QStringLiteral("paint after a colour change")), labelled[1].colour, peer,
           labelled[0].colour, QStringLiteral("<= 5"));
    report(growth.arg(QStringLiteral("paint after a value change")), labelled[1].data, peer,
           labelled[0].data, QStringLiteral("<= 5"));
}

void bench_Chart::millionPointLine()
{
    const int n = 1000000;
    const int Runs = 3;
    WaveModel wave(n);
    QImage image(FrameSize, QImage::Format_ARGB32_Premultiplied);
    // Filled before timing, as the peer's image is: neither side pays for
    // the image's fresh memory.
    image.fill(Qt::white);

    // Ours: bind the model, build the item tree, lay out and paint; the
    // median of three runs, each chart torn down outside the timing (the
    // peer's runs are three processes of their own).
    std::unique_ptr<Chart> chart;
    ChartLineSeries2D *series = nullptr;
    std::vector<std::pair<double, double>> runs; // whole run, bind part
    for (int run = 0; run < Runs; ++run) {
        chart.reset();
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        chart = std::make_unique<Chart>();
        chart->resize(FrameSize);
        series = new ChartLineSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->setMarkerVisible(false);
        series->label()->setVisible(false);
        series->setModel(&wave);
        chart->appendSeries(series);
        const double bind = double(timer.nsecsElapsed());
        paintChart(chart.get(), image);
        runs.emplace_back(double(timer.nsecsElapsed()), bind);
    }
    std::sort(runs.begin(), runs.end());
    const double ours = runs[runs.size() / 2].first;
    const double bindNs = runs[runs.size() / 2].second;
    QCOMPARE(series->count(), n);
    QElapsedTimer repaint;
    repaint.start();
    {
        QPainter p(&image);
        chart->render(&p);
    }
    const double repaintNs = double(repaint.nsecsElapsed());
    QTextStream(stdout) << "INFO 1000000-point line: bind " << formatNs(bindNs)
                        << ", item tree and first paint " << formatNs(ours - bindNs)
                        << ", a further paint " << formatNs(repaintNs) << Qt::endl;

    // The floor: the same points, already in pixels, in one polyline with
    // the same pen.
    QPolygonF polyline;
    polyline.reserve(n);
    for (int i = 0; i < n; ++i)
        polyline.append(QPointF(i * (FrameSize.width() - 1.0) / (n - 1),
                                FrameSize.height() * (1.0 - waveValue(i) / 1000.0)));
    const double floor = nsOnce([&] {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QBrush(Qt::blue), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.drawPolyline(polyline);
    }, 1);
    report(QStringLiteral("1000000-point line bind+rebuild+paint"), ours,
           QStringLiteral("one QPainter::drawPolyline"), floor, QStringLiteral("<= 3"));

    std::vector<double> peerRuns;
    for (int run = 0; run < Runs; ++run) {
        QProcess peer;
        peer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_chart_qtcharts"),
                   { QStringLiteral("line"), QString::number(n) });
        QVERIFY(peer.waitForFinished(1800000));
        QCOMPARE(peer.exitCode(), 0);
        for (const QByteArray &line : peer.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "LINE")
                peerRuns.push_back(parts.value(1).toDouble());
        }
    }
    QCOMPARE(int(peerRuns.size()), Runs);
    std::sort(peerRuns.begin(), peerRuns.end());
    const double peerNs = peerRuns[peerRuns.size() / 2];
    QVERIFY(peerNs > 0);
    report(QStringLiteral("1000000-point line bind+rebuild+paint"), ours,
           QStringLiteral("QtCharts QLineSeries"), peerNs, QStringLiteral("<= 0.1"));
}

QTEST_MAIN(bench_Chart)
#include "bench_chart.moc"
