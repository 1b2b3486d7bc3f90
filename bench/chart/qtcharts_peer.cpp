// The peer of bench_chart: the same points in a QScatterSeries of a
// QChartView, rendered at 1920 x 1080, and 1,000 hit tests at the points.
// Usage: bench_chart_qtcharts COUNT; prints "PAINT <ns>" and "HIT <ns> <hits>".
// With "line COUNT": a QLineSeries of COUNT wave points rendered at 1920 x
// 1080; prints "LINE <ns>". With "labelledline COUNT": a QLineSeries of
// COUNT points (x = row, y = the wave) with its point labels shown, rendered
// at 1280 x 800; prints "LABELLED <ns>". Exits with 2 when the chart drew
// nothing.
#include "orvanebench.h"
#include "qtchartspeer.h"
#include "wavemodel.h"

#include <QtCharts/QLineSeries>

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTextStream>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>

#include <memory>

// Times Qt Charts on one of three workloads, picked by the first argument, and writes the result
// to stdout. Each workload builds its points, then inside a timed callable creates chart, series,
// axes and view and renders them into an off-screen image. The image is checked before a result is
// printed. The scatter path goes on to reuse its last view and series for the hit tests, so both
// must outlive the timed callable. A count that is zero, negative or not a number ends the run
// with 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Needs both words: "line" alone falls through to the scatter path, where toInt() gives 0 and
    // the run ends with 1.
    if (argc > 2 && QByteArray(argv[1]) == "line") {
        const int n = QByteArray(argv[2]).toInt();
        if (n <= 0)
            return 1;
        WaveModel wave(n);
        QImage image(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it is filled before anything is painted or
        // inspected.
        image.fill(Qt::white);
        std::unique_ptr<QChartView> view;
        const double ns = OrvaneBench::nsOnce([&] {
            auto *chart = new QChart;
            auto *line = new QLineSeries;
            QList<QPointF> points;
            points.reserve(n);
            for (int i = 0; i < n; ++i)
                points.append(QPointF(wave.data(wave.index(i, 0)).toDouble(),
                                      wave.data(wave.index(i, 1)).toDouble()));
            // replace() hands over the whole list with one change signal, where appending would
            // signal per point.
            line->replace(points);
            chart->addSeries(line);
            // Default axes are derived from the series already in the chart, so this must follow
            // addSeries().
            chart->createDefaultAxes();
            view = std::make_unique<QChartView>(chart);
            view->setRenderHint(QPainter::Antialiasing);
            view->resize(image.size());
            OrvaneBench::layOutChartView(view.get());
            // The painter ends with the callable, so painting is finished before drewData() reads
            // the image.
            QPainter p(&image);
            view->render(&p);
        }, 1);
        if (!OrvaneBench::drewData(image))
            return 2;
        QTextStream(stdout) << "LINE " << QString::number(ns, 'f', 0) << Qt::endl;
        return 0;
    }
    if (argc > 2 && QByteArray(argv[1]) == "labelledline") {
        const int n = QByteArray(argv[2]).toInt();
        if (n <= 0)
            return 1;
        QImage image(QSize(1280, 800), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        std::unique_ptr<QChartView> view;
        // The old view is dropped in a callable of its own, which keeps its destruction out of the
        // body that builds the next one.
        const double ns = OrvaneBench::nsOnceAfter([&] { view.reset(); }, [&] {
            auto *chart = new QChart;
            auto *line = new QLineSeries;
            QList<QPointF> points;
            points.reserve(n);
            for (int i = 0; i < n; ++i)
                points.append(QPointF(i, waveValue(i)));
            line->replace(points);
            line->setPointLabelsVisible(true);
            chart->addSeries(line);
            chart->createDefaultAxes();
            view = std::make_unique<QChartView>(chart);
            view->resize(image.size());
            OrvaneBench::layOutChartView(view.get());
            QPainter p(&image);
            view->render(&p);
        });
        if (!OrvaneBench::drewData(image))
            return 2;
        QTextStream(stdout) << "LABELLED " << QString::number(ns, 'f', 0) << Qt::endl;
        return 0;
    }
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    if (count <= 0)
        return 1;
    const QSize frame(1920, 1080);
    // The same model as the chart library is fed from.
    QStandardItemModel model(count, 2);
    // The fixed seed gives the same points on each run; x and y draw alternately from one
    // sequence, so the order of the calls matters.
    QRandomGenerator rng(42);
    for (int i = 0; i < count; ++i) {
        model.setData(model.index(i, 0), rng.bounded(1000.0));
        model.setData(model.index(i, 1), rng.bounded(1000.0));
    }
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    std::unique_ptr<QChartView> view;
    QScatterSeries *scatter = nullptr;
    // Qt Charts needs tens of seconds for 100,000 points: one sample then.
    const int samples = count >= 100000 ? 1 : 3;
    const double paint = OrvaneBench::nsOnce([&] {
        auto *chart = new QChart;
        // The chart owns the series and the view owns the chart, so this pointer is good only
        // while the view of the same pass lives.
        scatter = new QScatterSeries;
        scatter->setMarkerSize(8);
        QList<QPointF> points;
        points.reserve(count);
        for (int i = 0; i < count; ++i)
            points.append(QPointF(model.data(model.index(i, 0)).toDouble(),
                                  model.data(model.index(i, 1)).toDouble()));
        scatter->replace(points);
        chart->addSeries(scatter);
        chart->createDefaultAxes();
        view = std::make_unique<QChartView>(chart);
        view->resize(frame);
        OrvaneBench::layOutChartView(view.get());
        QPainter p(&image);
        view->render(&p);
    }, samples);
    if (!OrvaneBench::drewData(image))
        return 2;

    QRandomGenerator probeRng(7);
    QList<QPoint> probes;
    for (int i = 0; i < 1000; ++i) {
        // Rows are drawn with repeats: with 100 points, the 1,000 probes land on each about ten
        // times.
        const int row = int(probeRng.bounded(count));
        const QPointF value(model.data(model.index(row, 0)).toDouble(),
                            model.data(model.index(row, 1)).toDouble());
        // items() takes viewport pixels, so the value goes through the series' axes and then the
        // view's transform, rounded to whole pixels.
        probes.append(view->mapFromScene(view->chart()->mapToPosition(value, scatter)));
    }
    int hits = 0;
    const double hit = OrvaneBench::nsOnce([&] {
        // Reset on each pass, or three samples could report up to 3,000 hits for 1,000 probes.
        hits = 0;
        for (const QPoint &p : probes)
            hits += !view->items(p).isEmpty();
    }, samples);
    QTextStream out(stdout);
    // Format 'f' with no decimals keeps whole nanoseconds; the default would print 1234567890 as
    // 1.23457e+09.
    out << "PAINT " << QString::number(paint, 'f', 0) << Qt::endl;
    out << "HIT " << QString::number(hit, 'f', 0) << ' ' << hits << Qt::endl;
    return 0;
}
