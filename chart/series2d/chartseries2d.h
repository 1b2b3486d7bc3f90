#ifndef CHARTSERIES2D_H
#define CHARTSERIES2D_H

#include "chartdatapoint.h"
#include "chartseries.h"

#include <QtCore/QPointF>
#include <QtCore/QVariant>

class ChartSeries2DPrivate;

// Base of the series shown in a cartesian view.
class ORVANE_CHART_EXPORT ChartSeries2D : public ChartSeries
{
    Q_OBJECT
public:
    enum ScaleType { ScaleQualitative = 0, ScaleNumerical = 1, ScaleDateTime = 2 };
    Q_ENUM(ScaleType)

    ~ChartSeries2D() override;

    ChartDataTablePrivate *data() const override;

    // The add operations return the stored point, which stays valid while
    // points are appended; none of them asks the chart for an update.
    //
    // addY appends a point at argument 0: the form of points that need no
    // argument, as pie, doughnut, funnel and pyramid series take theirs
    // (their add). Every point of a bar or line series built with it stands
    // at argument 0; give those their arguments with addXY, or use
    // addAxisPointY for points named by a category label.
    ChartDataPoint *addY(double value, const QString &label = QString(),
                         const QColor &color = QColor());
    // The variant forms read a value as a bound model's cell is read on the
    // series' scale as it is when adding (see setXScaleType): a QDate or
    // QDateTime is its time in milliseconds since the epoch on any scale,
    // ISO 8601 date text is its time on a date-time scale, a number held as
    // text reads in the C form ("2.49") or else as the user's locale writes
    // it ("2,49" in German), other text reads 0, and a null or invalid
    // variant leaves the value empty (NaN: the point is not drawn). On a
    // qualitative X scale a text argument is its category and a date shows
    // as its ISO text.
    ChartDataPoint *addY(const QVariant &value, const QString &label = QString(),
                         const QColor &color = QColor());
    ChartDataPoint *addXY(double xvalue, double yvalue, const QString &label = QString(),
                          const QColor &color = QColor());
    ChartDataPoint *addXY(const QPointF &value, const QString &label = QString(),
                          const QColor &color = QColor());
    ChartDataPoint *addXY(const QVariant &xvalue, const QVariant &yvalue,
                          const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addXYY1(double xvalue, double yvalue, double yvalue1,
                            const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint *addXYY1Y2Y3(const QString &argX, double yvalue, double yvalue1, double yvalue2,
                                double yvalue3, const QString &label = QString(),
                                const QColor &color = QColor());
    ChartDataPoint *addAxisPointY(double value, const QString &axisLabel = QString());
    QList<ChartDataPoint> addXY(const QList<double> &xvalues, const QList<double> &yvalues,
                                const QList<QString> &labels = {}, const QList<QColor> &colors = {});
    QList<ChartDataPoint> addXY(const QList<QPointF> &values, const QList<QString> &labels = {},
                                const QList<QColor> &colors = {});

    ChartDataPoint *at(int index) const;
    int count() const;
    void clear();
    // Out-of-range indexes are refused.
    void remove(int index);
    void removeRange(int index, int n);
    void reserve(int size);

    QString name() const;
    void setName(const QString &name);
    QString legendText() const;
    void setLegendText(const QString &legendText);
    QString pointLegendFormat() const;
    void setPointLegendFormat(const QString &strFormat);

    // A series on the secondary value axis (Y) is drawn against its own scale,
    // at the view's far side (right); on the secondary argument axis (X) the
    // same at the top. Such an axis, hidden in a new view, is shown while a
    // visible series of its view is bound to it and hidden again once none
    // is (the last removed or hidden); once the application calls the axis'
    // setVisible, shown or hidden, before or after binding, that call
    // decides from then on.
    bool isSecondaryAxisX() const;
    void setSecondaryAxisX(bool secondaryAxis);
    bool isSecondaryAxisY() const;
    void setSecondaryAxisY(bool secondaryAxis);
    // The X scale defaults to ScaleQualitative: the points' arguments are
    // categories, spaced evenly whatever their numbers; points of one
    // argument share its category. Numeric X values (from a model too) take
    // ScaleNumerical, dates and times ScaleDateTime. The Y scale defaults to
    // ScaleNumerical. A bound model's cells are read for the scale: on a
    // date-time scale dates, times and texts in ISO 8601 date or date-time
    // form ("2024-03-01", "2024-03-01 14:30:00" as SQLite writes them, "T"
    // between date and time too; local time unless a zone is given) are
    // milliseconds since the epoch; on a qualitative scale each distinct text
    // is a category, in the order the rows give them; numbers held as text
    // read in the C form or else in the user's locale ("2,49" in German);
    // other text reads as 0.
    // Numbers and dates make a category per distinct value (never merged by
    // a shortened text), shown as the model's display text of the cell
    // (QVariant::toString: ISO 8601 for dates and times); points given
    // numbers in code show the number's six-digit text.
    // Changing a scale type reads the model's points again.
    ScaleType xScaleType() const;
    void setXScaleType(ScaleType scaleType);
    ScaleType yScaleType() const;
    void setYScaleType(ScaleType scaleType);

protected:
    ChartSeries2D(ChartSeries2DPrivate &d, QObject *parent);

private:
    // Reads the points of a bound model again.
    void rereadModel();

private:
    ORV_CHART_DECLARE_PRIVATE(ChartSeries2D)
    Q_DISABLE_COPY_MOVE(ChartSeries2D)
};

#endif // CHARTSERIES2D_H
