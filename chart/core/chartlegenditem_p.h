// Item of the chart legend.
//
// Not part of the public API; may change without notice.
#ifndef CHARTLEGENDITEM_P_H
#define CHARTLEGENDITEM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRect>
#include <QtCore/QSizeF>

class ChartLegend;
class ChartLegendInterface;

class ORVANE_CHART_AUTOTEST_EXPORT ChartLegendItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartLegendItem(ChartLegend *legend, GraphicsItem *parent);

    void appendEntry(ChartLegendInterface *entry);
    const QList<ChartLegendInterface *> &entries() const { return m_entries; }
    QSize sizeHint() const;
    void updateLayout(QRect &area);
    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;
    const QRect &rect() const { return m_rect; }

    // Grid of the entries: columns and rows, and the entry at a cell (-1 when empty).
    int columns() const;
    int rows() const;
    int entryAt(int column, int row) const;

private:
    QSizeF entrySize(const ChartLegendInterface *entry, QSizeF *textSize = nullptr) const;
    int borderWidth() const;

    ChartLegend *m_legend;
    QRect m_rect;
    QList<ChartLegendInterface *> m_entries;
};

#endif // CHARTLEGENDITEM_P_H
