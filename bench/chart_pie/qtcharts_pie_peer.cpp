// The peer of bench_chart_pie: a QPieSeries doughnut of the same labelled
// slices in a QChartView, built, laid out and rendered at 1920 x 1080; exits
// with 2 when the chart drew nothing.
// Usage: bench_chart_pie_qtcharts COUNT; prints "PAINT <ns>".
#include "orvanebench.h"
#include "qtchartspeer.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTextStream>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    if (count <= 0)
        return 1;
    const QSize frame(1920, 1080);
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QRandomGenerator rng(5);
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values.append(1.0 + rng.bounded(9.0));
    const double paint = OrvaneBench::nsOnce([&] {
        auto *chart = new QChart;
        chart->legend()->setVisible(false);
        auto *series = new QPieSeries;
        series->setHoleSize(0.4);
        for (int i = 0; i < count; ++i)
            series->append(QStringLiteral("S%1").arg(i), values.at(i));
        series->setLabelsVisible(true);
        series->setLabelsPosition(QPieSlice::LabelOutside);
        chart->addSeries(series);
        QChartView view(chart);
        view.resize(frame);
        OrvaneBench::layOutChartView(&view);
        QPainter p(&image);
        view.render(&p);
    }, 3);
    if (!OrvaneBench::drewData(image))
        return 2;
    QTextStream out(stdout);
    out << "PAINT " << QString::number(paint, 'f', 0) << Qt::endl;
    return 0;
}
