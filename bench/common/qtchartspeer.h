// Shared by the Qt Charts peers of the chart benchmarks, each a program of
// its own (Qt Charts and the chart library cannot share a process).
#ifndef QTCHARTSPEER_H
#define QTCHARTSPEER_H

#include <QtCharts/QChartView>
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

namespace OrvaneBench {

// A view that was never shown has no size and no layout when it renders:
// its chart draws nothing. Shown off screen with updates held back, it lays
// the chart out without painting it, and render() paints it once.
inline void layOutChartView(QChartView *view)
{
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setUpdatesEnabled(false);
    view->show();
    QCoreApplication::processEvents();
    view->setUpdatesEnabled(true);
}

// Whether the chart drew its data: more than a few axis lines' worth of
// pixels differ from the white the image started as.
inline bool drewData(const QImage &image)
{
    qint64 inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            inked += line[x] != 0xFFFFFFFFu;
    }
    return inked > qint64(image.width()) * image.height() / 100;
}

} // namespace OrvaneBench

#endif // QTCHARTSPEER_H
