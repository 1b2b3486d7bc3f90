// Node of the chart's item tree.
//
// Not part of the public API; may change without notice.
#ifndef GRAPHICSITEM_P_H
#define GRAPHICSITEM_P_H

#include "orvanechart_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>

#include <algorithm>

class ChartHitInfo;
class QMouseEvent;
class QPainter;
class QWheelEvent;

class ORVANE_CHART_AUTOTEST_EXPORT GraphicsItem : public QObject
{
    Q_OBJECT
public:
    // A GraphicsItem parent takes the new item into its ordered child list.
    explicit GraphicsItem(QObject *parent);
    ~GraphicsItem() override;

    virtual void paint(QPainter *painter);
    virtual bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags);
    virtual void mousePressEvent(QMouseEvent *event);
    virtual void mouseReleaseEvent(QMouseEvent *event);
    virtual void mouseMoveEvent(QMouseEvent *event);
    virtual void wheelEvent(QWheelEvent *event);

    GraphicsItem *childItem(int index) const;
    int childCount() const { return int(m_childItems.size()); }
    GraphicsItem *parentItem() const;
    const QList<GraphicsItem *> &childItems() const { return m_childItems; }

    // Reorders the children (for sorted series). Stable: points of equal
    // argument keep their data order, as points kept without items do.
    template <typename LessThan>
    void sortChildItems(LessThan lessThan)
    {
        std::stable_sort(m_childItems.begin(), m_childItems.end(), lessThan);
    }

protected:
    QList<GraphicsItem *> m_childItems;

private:
    bool m_destroying = false;
};

#endif // GRAPHICSITEM_P_H
