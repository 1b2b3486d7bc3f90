// Item of a chart title.
//
// Not part of the public API; may change without notice.
#ifndef CHARTTITLEITEM_P_H
#define CHARTTITLEITEM_P_H

#include "graphicsitem_p.h"

#include <QtCore/QRect>

class ChartTitle;
class ChartRotatedTextPainterNearLine;

class ORVANE_CHART_AUTOTEST_EXPORT ChartTitleItem : public GraphicsItem
{
    Q_OBJECT
public:
    ChartTitleItem(ChartTitle *title, const QString &text, GraphicsItem *parent);

    // Places the title against reference and takes its room from area.
    void calcLayout(const QRect &reference, QRect &area);
    void paint(QPainter *painter) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags) override;

    QPoint anchor() const { return m_anchor; }
    ChartTitle *title() const { return m_title; }

private:
    int placement() const;

    QString m_text;
    ChartTitle *m_title;
    QPoint m_anchor;
};

#endif // CHARTTITLEITEM_P_H
