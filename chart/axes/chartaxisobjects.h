#ifndef CHARTAXISOBJECTS_H
#define CHARTAXISOBJECTS_H

#include "chartobject.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

class ChartLineDrawHelper;

// Grid line settings of an axis.
class ORVANE_CHART_EXPORT ChartAxisGridLines : public ChartObject
{
    Q_OBJECT
public:
    explicit ChartAxisGridLines(QObject *parent);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isMinorVisible() const { return m_minorVisible; }
    void setMinorVisible(bool visible);
    QColor color() const;
    void setColor(const QColor &color);
    QColor minorColor() const;
    void setMinorColor(const QColor &color);
    ChartLineDrawHelper *lineStyle() const { return m_lineStyle; }
    ChartLineDrawHelper *minorLineStyle() const { return m_minorLineStyle; }

private:
    bool m_visible = true;
    bool m_minorVisible = false;
    QColor m_color;
    QColor m_minorColor;
    ChartLineDrawHelper *m_lineStyle;
    ChartLineDrawHelper *m_minorLineStyle;
};

// Label settings of an axis.
class ORVANE_CHART_EXPORT ChartAxisLabel : public ChartObject
{
    Q_OBJECT
public:
    explicit ChartAxisLabel(QObject *parent);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    // The chart's font (the application's) until one is set here.
    const QFont &font() const;
    void setFont(const QFont &font);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    // Degrees the labels turn by; labels are never turned or dropped on their
    // own, so crowded category labels overlap until they are turned (90).
    int angle() const { return m_angle; }
    void setAngle(int angle);
    bool antialiasing() const { return m_antialiasing; }
    void setAntialiasing(bool antialiasing);
    // A numerical axis fills the format as QString::arg() fills its lowest
    // marker with the value (six significant digits): "%1" writes it with the
    // default locale's decimal sign and minus sign and no group separators
    // ("%1 €/l" reads "0,3 €/l" in German), "%L1" in the locale's full form,
    // groups too ("1.234,5"). A date-time axis (values in milliseconds since
    // the epoch) takes it as a QDateTime format and without one shows the
    // date, and the time where it has one.
    const QString &format() const { return m_format; }
    void setFormat(const QString &format);

private:
    QColor m_textColor;
    mutable QFont m_font;
    bool m_fontSet = false;
    bool m_visible = true;
    bool m_antialiasing = false;
    int m_angle = 0;
    QString m_format;
};

// Title settings of an axis.
class ORVANE_CHART_EXPORT ChartAxisTitle : public ChartObject
{
    Q_OBJECT
public:
    explicit ChartAxisTitle(QObject *parent);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    // Half as large again as the chart's font until one is set here.
    const QFont &font() const;
    void setFont(const QFont &font);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool antialiasing() const { return m_antialiasing; }
    void setAntialiasing(bool antialiasing);

private:
    QString m_text;
    QColor m_textColor;
    bool m_visible = false;
    mutable QFont m_font;
    bool m_fontSet = false;
    bool m_antialiasing = true;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

// Tick mark settings of an axis.
class ORVANE_CHART_EXPORT ChartAxisTickMarks : public ChartObject
{
    Q_OBJECT
public:
    explicit ChartAxisTickMarks(QObject *parent);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isMinorVisible() const { return m_minorVisible; }
    void setMinorVisible(bool visible);
    bool isCrossAxis() const { return m_crossAxis; }
    void setCrossAxis(bool cross);
    int thickness() const { return m_thickness; }
    void setThickness(int thickness);
    int minorThickness() const { return m_minorThickness; }
    void setMinorThickness(int thickness);
    int length() const { return m_length; }
    void setLength(int length);
    int minorLength() const { return m_minorLength; }
    void setMinorLength(int length);

private:
    bool m_visible = true;
    bool m_minorVisible = true;
    bool m_crossAxis = false;
    int m_thickness = 1;
    int m_minorThickness = 1;
    int m_length = 5;
    int m_minorLength = 2;
};

#endif // CHARTAXISOBJECTS_H
