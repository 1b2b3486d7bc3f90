#ifndef CHARTDATAPOINT_H
#define CHARTDATAPOINT_H

#include "orvanechart_global.h"

#include <QtGui/QColor>
#include <QtCore/QPointer>
#include <QtCore/QSharedDataPointer>
#include <QtCore/QString>

class ChartDataPointTexts;
class ChartDataTablePrivate;
class ChartSeries;

// One value of a chart: an argument, up to four values, texts and a colour.
class ORVANE_CHART_EXPORT ChartDataPoint
{
public:
    ChartDataPoint();
    ChartDataPoint(double xvalue, double yvalue, const QString &label = QString(),
                   const QColor &color = QColor());
    ChartDataPoint(double xvalue, double yvalue, double yvalue1, const QString &label = QString(),
                   const QColor &color = QColor());
    ChartDataPoint(const QString &argX, double yvalue, double yvalue1, double yvalue2,
                   double yvalue3, const QString &label = QString(), const QColor &color = QColor());
    ChartDataPoint(const ChartDataPoint &other);
    ChartDataPoint &operator=(const ChartDataPoint &other);
    virtual ~ChartDataPoint();

    void init();

    double valueX() const { return m_valueX; }
    // The argument text stays the one made from the first argument.
    void setValueX(double value)
    {
        if (m_axisLabelPending)
            axisLabelX();
        m_valueX = value;
        m_argumentPlaced = false;
        requestUpdate();
    }
    double valueY() const;
    void setValueY(double value);
    double valueY1() const;
    void setValueY1(double value);
    double valueY2() const;
    void setValueY2(double value);
    double valueY3() const;
    void setValueY3(double value);

    const QString &axisLabelX() const;
    // Makes the text the point's argument: on a qualitative axis the point
    // joins the category of that text (a point given a number joins the
    // category of its number, whatever its text reads).
    void setAxisLabelX(const QString &axisLabel)
    {
        m_axisLabelX = axisLabel;
        m_axisLabelPending = false;
        m_textArgument = true;
    }
    QString axisLabelY() const { return QString(); }
    void setAxisLabelY(const QString &axisLabel);

    const QString &label() const;
    void setLabel(const QString &label);
    const QString &legendText() const;
    void setLegendText(const QString &legendText);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &clr);
    const QString &tooltip() const;
    void setTooltip(const QString &tooltip);

    int index() const { return m_index; }
    int numValue() const { return m_numValue; }
    bool special() const { return m_special; }
    int paletteIndex() const { return m_paletteIndex; }
    ChartSeries *series() const;

    // A number no other point made in this process carries. It belongs to the
    // point's storage: assigning another point's values keeps it (a series'
    // points keep theirs while values move through them on an insertion or
    // removal), and a copy gets a new one. It tells a point from a later one
    // made at the same address once a series freed and refilled its storage.
    quint64 serial() const { return m_serial.value; }

    // The number a text starts with, read the same way in every locale
    // (leading blanks skipped, 0 when the text does not start with one).
    static double leadingNumber(const QString &text);

private:
    // Taken anew by every point made, copies included; assignment keeps it.
    struct Serial
    {
        Serial() : value(ChartDataPoint::nextSerial()) { }
        Serial(const Serial &) : value(ChartDataPoint::nextSerial()) { }
        Serial &operator=(const Serial &) { return *this; }
        quint64 value;
    };
    static quint64 nextSerial();

    void requestUpdate();
    friend class ChartDataTablePrivate;

    ChartDataPointTexts &texts();

    // Copies keep the link; held weakly so that a copy outliving its series
    // never reaches the freed table.
    QPointer<ChartDataTablePrivate> m_table;
    // A number's own text is made when first asked for: series of a million
    // points never show most of them.
    mutable QString m_axisLabelX;
    double m_valueX = 0.0;
    double m_valueY = 0.0;
    double m_valueY1 = 0.0;
    double m_valueY2 = 0.0;
    double m_valueY3 = 0.0;
    // The number the point was given as argument, kept while a qualitative
    // axis has put its category's place in m_valueX.
    double m_argument = 0.0;
    int m_numValue = 1;
    int m_paletteIndex = 0;
    int m_index = -1;
    bool m_special = false;
    mutable bool m_axisLabelPending = false;
    // The argument is the text (a category of its own), not a number.
    bool m_textArgument = false;
    // m_valueX holds a category's place and m_argument the argument.
    bool m_argumentPlaced = false;
    // Label, legend text and tooltip, shared between copies until one
    // changes; most points of long series have none.
    QSharedDataPointer<ChartDataPointTexts> m_texts;
    QColor m_color;
    Serial m_serial;
};

#endif // CHARTDATAPOINT_H
