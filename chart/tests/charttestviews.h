// Charts of one series, shown through the item of their first view.
#ifndef CHARTTESTVIEWS_H
#define CHARTTESTVIEWS_H

#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartlegend.h"

#include <QtGui/QImage>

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

#endif // CHARTTESTVIEWS_H
