#ifndef CHARTSERIES_H
#define CHARTSERIES_H

#include "chartobject.h"

#include <QtGui/QColor>

class ChartDataFormula;
class ChartDataTablePrivate;
class ChartSeriesLabel;
class ChartSeriesPrivate;
class ChartView;

// Base of every series kind.
class ORVANE_CHART_EXPORT ChartSeries : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool isAlternateColor READ isAlternateColor WRITE setAlternateColor)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool isShadow READ isShadow WRITE setShadow)
public:
    ~ChartSeries() override;

    virtual bool isShadow() const;
    // The series' point table (internal).
    virtual ChartDataTablePrivate *data() const = 0;

    QColor color() const;
    void setColor(const QColor &color);
    bool isAlternateColor() const;
    void setAlternateColor(bool alternate);
    bool isVisible() const;
    void setVisible(bool visible);
    void setShadow(bool shadow);
    int shadowAngle() const;
    int shadowTransparency() const;

    // Null for the price series (open-high-low-close and candlestick), which
    // draw no point labels, and once the application deleted the label;
    // every other kind answers its own label object.
    ChartSeriesLabel *label() const;
    ChartView *view() const;
    ChartDataFormula *dataFormula() const;
    // Takes ownership of the formula; the series' own points are cleared.
    void setDataFormula(ChartDataFormula *formula, bool update = true);
    void internalUpdate(ChartObject::UpdateOptions options);

protected:
    ChartSeries(ChartSeriesPrivate &d, QObject *parent);
    ChartSeriesPrivate *d_ptr;

private:
    ORV_CHART_DECLARE_PRIVATE(ChartSeries)
    Q_DISABLE_COPY_MOVE(ChartSeries)
};

#endif // CHARTSERIES_H
