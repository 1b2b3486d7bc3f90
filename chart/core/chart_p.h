// Not part of the public API; may change without notice.
#ifndef CHART_P_H
#define CHART_P_H

#include "chart.h"

#include <QtCore/QPointer>
#include <QtGui/QBrush>

#include <functional>
#include <memory>

class Chart2DItem;
class ChartTheme;
class ChartBorder;

class ORVANE_CHART_AUTOTEST_EXPORT ChartPrivate : public QObject
{
public:
    explicit ChartPrivate(Chart *chart);
    ~ChartPrivate() override;

    static ChartPrivate *get(const Chart *chart) { return chart->d_ptr; }

    // Counts leave events and moves, so that a leave reported later is
    // dropped once the pointer has moved in again.
    int leaveSerial = 0;
    Chart *q_ptr;
    bool transparentBackground = false;
    Chart2DItem *rootItem = nullptr;
    ChartTheme *theme = nullptr;
    ChartBorder *border = nullptr;
    // Guarded: the application may delete the legend; legend() then makes
    // a new one and the tree that read the old one is dropped.
    QPointer<ChartLegend> legend;
    QList<ChartView *> views;
    QList<ChartTitle *> titles;
    std::unique_ptr<QBrush> backgroundBrush;
    int areasSpacing = 10;
    int updateState = 0;
    bool inInputHandler = false;
    // A layout asked for by the input handler running now.
    bool layoutRequestedInHandler = false;
    // Set once a tree has been built: input arriving while the tree is
    // dropped rebuilds it rather than report an empty chart.
    bool hadTree = false;
    unsigned long hitInfoFlags = 0;
    ChartHitInfo hitInfo;
    Qt::Orientation areasOrientation = Qt::Horizontal;

    void requestRebuild();
    void assignPaletteIndexes();
    void buildTree();
    void dropTree();
    // Makes sure input and hit tests never reach a tree built from objects
    // that have changed or gone since.
    void ensureTree();
    void fillHitInfo(const QPoint &pos, Qt::MouseButton button);
    // Take a view or title out of the lists when it is deleted behind the
    // chart's back or moves to another chart.
    void forgetView(ChartView *view);
    void forgetTitle(ChartTitle *title);
    // Runs an input handler of the item tree inside the in-handler flag.
    void dispatch(const std::function<void()> &handler, bool relayout);
    void layoutRoot();
    ORV_CHART_DECLARE_PUBLIC(Chart)
};

#endif // CHART_P_H
