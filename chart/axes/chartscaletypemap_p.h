// Turning arguments into axis values and axis values into label text.
//
// Not part of the public API; may change without notice.
#ifndef CHARTSCALETYPEMAP_P_H
#define CHARTSCALETYPEMAP_P_H

#include "orvanechart_global.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class ChartAxisItem;
class ChartDataPoint;
class ChartDataTablePrivate;

// Significant digits of a number written for the user: the digits a
// double holds for sure, so that a sum such as 0.1 + 0.2 reads "0,3" and
// not the binary tail that reads back exactly ("0,30000000000000004").
constexpr int ChartNumberDigits = 15;

// A number as the user's locale writes it ("1.234,5" in German), rounded to
// precision significant digits, trailing zeros dropped; the C locale writes
// six, plain, as it always has.
ORVANE_CHART_AUTOTEST_EXPORT QString orv_localeNumber(double value, int precision = ChartNumberDigits);

// A number written in the C form ("-1.659", "2.5e-05"), with the default
// locale's decimal sign and minus sign: nothing else changes, no groups
// come in, and in the C and English locales it stays as it is.
ORVANE_CHART_AUTOTEST_EXPORT QString orv_withLocaleSigns(QString number);

// A QString::arg() pattern filled with a value as arg(value, 0, 'g', -1)
// fills it, except that "%1" writes the value with the locale's decimal and
// minus sign (orv_withLocaleSigns); "%L1" is the locale's full form, groups
// too, as ever.
ORVANE_CHART_AUTOTEST_EXPORT QString orv_argWithLocaleSigns(const QString &pattern, double value);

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
    // What a category stands for: the text of points given a text as
    // argument, or the number of points given a number (a date too), so
    // that distinct numbers whose texts read alike stay apart.
    struct Key
    {
        QString text;
        double value = 0.0;
        bool isText = true;
        bool operator==(const Key &other) const;
        bool operator!=(const Key &other) const { return !(*this == other); }
    };
    static Key keyOf(const ChartDataPoint *point);

    using ChartScaleTypeMap::ChartScaleTypeMap;
    void collectCategories(ChartDataTablePrivate *points) override;
    void mapPoint(ChartDataPoint *point) override;
    bool mapsPoints() const override { return true; }
    QString valueToText(const QString &format, double value) const override;
    // The place of the first category that shows the text.
    double textToValue(const QString &text) const override;
    // The texts shown for the categories, in their order.
    const QStringList &categories() const { return m_categories; }

private:
    struct Pending
    {
        Key key;
        QString text;
    };
    int findInsertPosition(ChartDataTablePrivate *points, int i, QList<Pending> &pending,
                           const Key &key) const;
    void append(const Key &key, const QString &text);
    void rebuildIndex();

    QStringList m_categories;
    QList<Key> m_keys;
    // Position of each category, so that lookups stay constant-time.
    QHash<Key, int> m_index;
    QHash<QString, int> m_textIndex;
};

ORVANE_CHART_AUTOTEST_EXPORT size_t qHash(const ChartQualitativeScaleTypeMap::Key &key, size_t seed = 0);

#endif // CHARTSCALETYPEMAP_P_H
