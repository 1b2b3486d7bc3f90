// A chart of one view, laid out once, for the tests of the series kinds.
#ifndef CHARTKINDFIXTURE_H
#define CHARTKINDFIXTURE_H

#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewitem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartseries2d.h"
#include "chartseriesitem_p.h"
#include "chartview2d.h"

#include <QtGui/QImage>

struct KindFixture
{
    Chart chart;

    explicit KindFixture(QSize size = QSize(600, 400)) { chart.resize(size); }

    ChartView2D *view() const { return qobject_cast<ChartView2D *>(chart.views().value(0)); }
    ChartAxis *axisX() const { return view()->axisX(); }
    ChartAxis *axisY() const { return view()->axisY(); }

    // Lays the chart out and paints it into an image.
    QImage render()
    {
        QImage image(chart.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        chart.render(&image);
        return image;
    }
    Chart2DViewItem *viewItem()
    {
        Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
        if (!root)
            render();
        root = ChartPrivate::get(&chart)->rootItem;
        return root ? qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0)) : nullptr;
    }
    template <typename Item>
    Item *item(int n = 0)
    {
        Chart2DViewItem *v = viewItem();
        const QList<Item *> items = v ? v->findChildren<Item *>() : QList<Item *>();
        return items.value(n);
    }
    // Whether the chart has a rebuild or relayout pending.
    int updateState() const { return ChartPrivate::get(&chart)->updateState; }
    // Fixes both axes, so that the pixel mapping is known.
    void fixAxes(double x0, double x1, double y0, double y1)
    {
        axisX()->setAutoRange(false);
        axisX()->setFixedRange(x0, x1);
        axisY()->setAutoRange(false);
        axisY()->setFixedRange(y0, y1);
        axisX()->setSideMargins(false);
        axisY()->setSideMargins(false);
    }
    QPointF screen(double x, double y) const
    {
        return QPointF(axisX()->valueToPoint(x), axisY()->valueToPoint(y));
    }
};

// A series of the given kind over numerical arguments, without labels.
template <typename Series>
Series *addSeries(KindFixture &f, const QList<QPointF> &points)
{
    auto *s = new Series;
    s->setXScaleType(ChartSeries2D::ScaleNumerical);
    s->label()->setVisible(false);
    for (const QPointF &p : points)
        s->addXY(p.x(), p.y());
    f.chart.appendSeries(s);
    return s;
}

#endif // CHARTKINDFIXTURE_H
