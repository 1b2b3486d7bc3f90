// Charts of one series, shown through the item of their first view.
#ifndef CHARTTESTVIEWS_H
#define CHARTTESTVIEWS_H

#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartlegend.h"
#include "chartrecorder.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

// Paints the chart once, which lays it out; the item of its first view.
template <typename ViewItem>
ViewItem *renderedView(Chart *chart)
{
    QImage image(chart->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart->render(&image);
    Chart2DItem *root = ChartPrivate::get(chart)->rootItem;
    return root ? qobject_cast<ViewItem *>(root->viewsItem()->childItem(0)) : nullptr;
}

// The series alone in a chart without a legend.
inline Chart *makeChart(ChartSeries *series, QSize size = QSize(400, 300))
{
    auto *chart = new Chart;
    chart->resize(size);
    chart->legend()->setVisible(false);
    chart->appendSeries(series);
    return chart;
}

// What a chart shows: its image, and the texts it draws.
struct ChartShown
{
    QImage image;
    QStringList texts;
};

inline ChartShown shownBy(Chart *chart)
{
    ChartShown shown;
    shown.image = QImage(chart->size(), QImage::Format_ARGB32);
    shown.image.fill(Qt::white);
    chart->render(&shown.image);
    if (Chart2DItem *root = ChartPrivate::get(chart)->rootItem) {
        RecordingDevice device;
        {
            QPainter painter(&device);
            root->paint(&painter);
        }
        for (const RecordedCall &c : device.callsOf(RecordedCall::Text))
            shown.texts.append(c.text);
    }
    return shown;
}

#endif // CHARTTESTVIEWS_H
