// The values that chart elements use when their own are unset.
//
// Not part of the public API; may change without notice.
#ifndef CHARTTHEME_P_H
#define CHARTTHEME_P_H

#include "orvanechart_global.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

class ChartFillDrawHelper;
class ChartPalette;
class QDomElement;

// Colour syntaxes of the theme documents.
ORVANE_CHART_AUTOTEST_EXPORT QColor chartParseOwnColor(const QString &text);
ORVANE_CHART_AUTOTEST_EXPORT void chartParseColorPair(const QString &text, QColor &first,
                                                      QColor &second);

class ORVANE_CHART_AUTOTEST_EXPORT ChartTitleTheme : public QObject
{
public:
    using QObject::QObject;
    QColor textColor;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartLegendTheme : public QObject
{
public:
    explicit ChartLegendTheme(QObject *parent);
    QColor textColor;
    ChartFillDrawHelper *fill;
    QColor borderColor;
    int borderRounded = 0;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartFrameTheme : public QObject
{
public:
    explicit ChartFrameTheme(QObject *parent);
    ChartTitleTheme *titleTheme() const { return m_title; }
    ChartLegendTheme *legendTheme() const { return m_legend; }
    ChartFillDrawHelper *fill;
    QColor borderColor;
    int borderRounded = 0;

private:
    ChartTitleTheme *m_title;
    ChartLegendTheme *m_legend;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartAxisTheme : public QObject
{
public:
    explicit ChartAxisTheme(QObject *parent);
    QColor color;
    QColor interlacedColor;
    QColor interlacedColor2;
    ChartFillDrawHelper *fill;
    QColor gridLinesColor;
    QColor minorGridLinesColor;
    QColor labelTextColor;
    QColor titleTextColor;
    QColor constantLineColor;
    QColor constantLineTextColor;
    QColor stripColor;
    QColor stripColor2;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartAreas2DTheme : public QObject
{
public:
    explicit ChartAreas2DTheme(QObject *parent);
    ChartAxisTheme *axisTheme() const { return m_axis; }
    QColor borderColor;
    ChartFillDrawHelper *fill;

private:
    ChartAxisTheme *m_axis;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesLabelTheme : public QObject
{
public:
    using QObject::QObject;
    QColor backgroundColor;
    QColor textColor;
    QColor borderColor;
    QColor connectorColor;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartSeriesTheme : public QObject
{
public:
    explicit ChartSeriesTheme(QObject *parent);
    ChartSeriesLabelTheme *labelTheme() const { return m_label; }

private:
    ChartSeriesLabelTheme *m_label;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartPieSeriesTheme : public QObject
{
public:
    using QObject::QObject;
    QColor borderColor;
};

class ORVANE_CHART_AUTOTEST_EXPORT ChartTheme : public QObject
{
public:
    explicit ChartTheme(QObject *parent);

    int theme() const { return m_theme; }
    void setTheme(int theme);
    // Reads a theme document; false when it cannot be opened or parsed or is
    // no theme document, in which case the values in effect stay as they were.
    bool loadTheme(const QString &fileName);

    ChartAreas2DTheme *areasTheme() const { return m_areas; }
    ChartFrameTheme *frameTheme() const { return m_frame; }
    ChartSeriesTheme *seriesTheme() const { return m_series; }
    ChartPieSeriesTheme *pieTheme() const { return m_pie; }
    ChartPalette *palette() const { return m_palette; }

    static QString themeFileName(int theme);

private:
    void reset();
    void readFrame(const QDomElement &chart);
    void readAreas(const QDomElement &chart);

    int m_theme = 0;
    ChartAreas2DTheme *m_areas;
    ChartFrameTheme *m_frame;
    ChartSeriesTheme *m_series;
    ChartPieSeriesTheme *m_pie;
    ChartPalette *m_palette;
};

// The theme of the chart an object belongs to, or null outside a chart.
ORVANE_CHART_AUTOTEST_EXPORT ChartTheme *chartTheme(const QObject *object);

#endif // CHARTTHEME_P_H
