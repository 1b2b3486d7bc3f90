// Turning arguments into axis values and axis values into label text.
//
// Not part of the public API; may change without notice.
#ifndef CHARTSCALETYPEMAP_P_H
#define CHARTSCALETYPEMAP_P_H

#include "orvanechart_global.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class ChartAxisItem;
class ChartDataPoint;
class ChartDataTablePrivate;

class ORVANE_CHART_AUTOTEST_EXPORT ChartScaleTypeMap : public QObject
{
public:
    explicit ChartScaleTypeMap(QObject *axis);
    virtual void collectCategories(ChartDataTablePrivate *points);
    virtual void update(ChartAxisItem *item);
    virtual void mapPoint(ChartDataPoint *point);
    // Whether mapPoint gives points new arguments.
    virtual bool mapsPoints() const { return false; }
    virtual QString valueToText(const QString &format, double value) const = 0;
    virtual double textToValue(const QString &text) const = 0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartNumericalScaleTypeMap : public ChartScaleTypeMap
{
public:
    using ChartScaleTypeMap::ChartScaleTypeMap;
    QString valueToText(const QString &format, double value) const override;
    double textToValue(const QString &text) const override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartDateTimeScaleTypeMap : public ChartScaleTypeMap
{
public:
    using ChartScaleTypeMap::ChartScaleTypeMap;
    QString valueToText(const QString &format, double value) const override;
    double textToValue(const QString &text) const override;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartQualitativeScaleTypeMap : public ChartScaleTypeMap
{
public:
    using ChartScaleTypeMap::ChartScaleTypeMap;
    void collectCategories(ChartDataTablePrivate *points) override;
    void mapPoint(ChartDataPoint *point) override;
    bool mapsPoints() const override { return true; }
    QString valueToText(const QString &format, double value) const override;
    double textToValue(const QString &text) const override;
    const QStringList &categories() const { return m_categories; }

private:
    int findInsertPosition(ChartDataTablePrivate *points, int i, QStringList &pending,
                           const QString &label) const;
    void rebuildIndex();

    QStringList m_categories;
    // Position of each category, so that lookups stay constant-time.
    QHash<QString, int> m_index;
};

#endif // CHARTSCALETYPEMAP_P_H
