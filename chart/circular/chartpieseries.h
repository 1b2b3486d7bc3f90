#ifndef CHARTPIESERIES_H
#define CHARTPIESERIES_H

#include "chartobject.h"
#include "chartseries.h"
#include "chartserieslabel.h"
#include "chartview.h"

#include <QtGui/QColor>

class QAbstractItemModel;
class ChartDataPoint;
class ChartModelController;
class ChartPieSeriesPrivate;
class ChartPieSeriesLabelPrivate;

// Texts of the slices of a pie or doughnut.
class ORVANE_CHART_EXPORT ChartPieSeriesLabel : public ChartSeriesLabel
{
    Q_OBJECT
    Q_PROPERTY(PieLabelPosition position READ position WRITE setPosition)
    Q_PROPERTY(bool isInside READ isInside)
public:
    enum PieLabelPosition { PieLabelOutside = 0, PieLabelInside = 1, PieLabelRadial = 2 };
    Q_ENUM(PieLabelPosition)

    explicit ChartPieSeriesLabel(QObject *parent = nullptr);
    ~ChartPieSeriesLabel() override;

    PieLabelPosition position() const;
    void setPosition(PieLabelPosition position);
    bool isInside() const;

private:
    Q_DISABLE_COPY_MOVE(ChartPieSeriesLabel)
};

// Common base of the pie kinds: one slice per point.
class ORVANE_CHART_EXPORT ChartPieSeries : public ChartSeries
{
    Q_OBJECT
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)
    Q_PROPERTY(bool isExploded READ isExploded)
    Q_PROPERTY(int explodeRelativeSizePercent READ explodeRelativeSizePercent WRITE
                       setExplodeRelativeSizePercent)
public:
    ~ChartPieSeries() override;

    ChartDataTablePrivate *data() const override;

    // A special point's slice is moved out of the pie.
    ChartDataPoint *add(double value, bool special = false, const QString &label = QString(),
                        const QColor &color = QColor());
    ChartDataPoint *at(int index) const;
    int count() const;
    void clear();
    void remove(int index);

    ChartPieSeriesLabel *label() const;
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    bool isBorderVisible() const;
    void setBorderVisible(bool visible);

    int rotation() const;
    void setRotation(int rotation);
    int explodeRelativeSizePercent() const;
    void setExplodeRelativeSizePercent(int percent);
    bool isExploded() const;
    // Thickness of a 3D pie; kept within 0..200.
    int heightPercent() const;
    void setHeightPercent(int percent);

    // Created on first use; a child of the series. The X cell of a row gives
    // the slice's value, the Y cell its label.
    ChartModelController *modelController();
    QAbstractItemModel *model();
    // The model stays the caller's; as ChartModelController::setModel (all
    // rows of an on-demand model are fetched; nullptr unbinds).
    void setModel(QAbstractItemModel *model);

protected:
    ChartPieSeries(ChartPieSeriesPrivate &d, QObject *parent);

private:
    ORV_CHART_DECLARE_PRIVATE(ChartPieSeries)
    Q_DISABLE_COPY_MOVE(ChartPieSeries)
};

class ORVANE_CHART_EXPORT ChartPieSeries2D : public ChartPieSeries
{
    Q_OBJECT
public:
    ChartPieSeries2D();
    ~ChartPieSeries2D() override;

protected:
    ChartPieSeries2D(ChartPieSeriesPrivate &d, QObject *parent);
};

class ORVANE_CHART_EXPORT ChartDoughnutSeries2D : public ChartPieSeries2D
{
    Q_OBJECT
    Q_PROPERTY(int holePercent READ holePercent WRITE setHolePercent)
public:
    ChartDoughnutSeries2D();
    ~ChartDoughnutSeries2D() override;

    int holePercent() const;
    void setHolePercent(int percent);

protected:
    ChartDoughnutSeries2D(ChartPieSeriesPrivate &d, QObject *parent);
};

class ORVANE_CHART_EXPORT ChartPieSeries3D : public ChartPieSeries2D
{
    Q_OBJECT
    Q_PROPERTY(int aspectAngle READ aspectAngle WRITE setAspectAngle)
public:
    ChartPieSeries3D();
    ~ChartPieSeries3D() override;

    int aspectAngle() const;
    void setAspectAngle(int angle);

protected:
    ChartPieSeries3D(ChartPieSeriesPrivate &d, QObject *parent);
};

class ORVANE_CHART_EXPORT ChartDoughnutSeries3D : public ChartDoughnutSeries2D
{
    Q_OBJECT
    Q_PROPERTY(int aspectAngle READ aspectAngle WRITE setAspectAngle)
public:
    ChartDoughnutSeries3D();
    ~ChartDoughnutSeries3D() override;

    int aspectAngle() const;
    void setAspectAngle(int angle);

protected:
    ChartDoughnutSeries3D(ChartPieSeriesPrivate &d, QObject *parent);
};

// The diagram of flat pies and doughnuts.
class ORVANE_CHART_EXPORT ChartPieView2D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPieView2D(QObject *parent = nullptr);
    ~ChartPieView2D() override;
};

// The diagram of 3D pies and doughnuts.
class ORVANE_CHART_EXPORT ChartPieView3D : public ChartView
{
    Q_OBJECT
public:
    explicit ChartPieView3D(QObject *parent = nullptr);
    ~ChartPieView3D() override;
};

#endif // CHARTPIESERIES_H
