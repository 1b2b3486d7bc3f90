/*
 * Public settings of the legend, with the values kept in a private object that the legend owns.
 * The settings only describe the legend: ChartLegendItem reads them through these getters when it
 * measures, places and paints the entries.
 */
#ifndef CHARTLEGEND_H
#define CHARTLEGEND_H

#include "chartobject.h"

#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QFont>

class ChartLegendPrivate;

// The chart's legend: one entry per visible series (or point), in columns.
class ORVANE_CHART_EXPORT ChartLegend : public ChartObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
public:
    // The outside values cut a strip off the chart area for the legend; the other three leave the
    // area as it is, so the legend lies over it.
    enum LegendAlignment {
        LegendNearOutside = 0,
        LegendNear = 1,
        LegendCenter = 2,
        LegendFar = 3,
        LegendFarOutside = 4
    };
    Q_ENUM(LegendAlignment)
    enum LegendDirection { LegendTopToBottom = 0, LegendLeftToRight = 1 };
    Q_ENUM(LegendDirection)

    explicit ChartLegend(QObject *parent);
    ~ChartLegend() override;

    bool isVisible() const;
    void setVisible(bool visible);
    bool antialiasing() const;
    void setAntialiasing(bool antialiasing);
    bool isMarkerVisible() const;
    void setMarkerVisible(bool visible);
    // The reference stays valid as long as the legend lives, but its contents may change with the
    // next call while no font is set.
    const QFont &font() const;
    void setFont(const QFont &font);
    QSize markerSize() const;
    void setMarkerSize(const QSize &size);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    int borderRounded() const;
    // 0 or less picks a default from direction(): one column from top to bottom, one row from left
    // to right.
    int columnCount() const;
    void setColumnCount(int columnCount);
    LegendAlignment horizontalAlignment() const;
    void setHorizontalAlignment(LegendAlignment alignment);
    LegendAlignment verticalAlignment() const;
    void setVerticalAlignment(LegendAlignment alignment);
    LegendDirection direction() const;
    void setDirection(LegendDirection direction);

Q_SIGNALS:
    void fontChanged(QFont font);
    void visibleChanged(bool visible);

private:
    ChartLegendPrivate *d_ptr;
    ORV_CHART_DECLARE_PRIVATE(ChartLegend)
    Q_DISABLE_COPY_MOVE(ChartLegend)
};

#endif // CHARTLEGEND_H
