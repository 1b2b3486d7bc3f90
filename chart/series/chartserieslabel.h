#ifndef CHARTSERIESLABEL_H
#define CHARTSERIESLABEL_H

#include "chartobject.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

class ChartDataPoint;
class ChartSeriesLabelPrivate;

// Settings of the point labels of one series.
class ORVANE_CHART_EXPORT ChartSeriesLabel : public ChartObject
{
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(bool showLines READ showLines WRITE setShowLines)
    Q_PROPERTY(int lineLength READ lineLength WRITE setLineLength)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
public:
    explicit ChartSeriesLabel(QObject *p = nullptr);
    ~ChartSeriesLabel() override;

    // The point's label text, or its value formatted by format(). A format is
    // used only when it is a printf format with exactly one floating-point
    // conversion (%f, %F, %e, %E, %g, %G, %a or %A, with printf's flags,
    // width and precision; "%%" writes "%"); any other format falls back to
    // the default text: the value as the user's locale writes it, rounded
    // to 15 significant digits with trailing zeros dropped (0.1 + 0.2 reads
    // "0,3" in German, 1234567 "1.234.567"); in the C locale six digits,
    // plain ("0.3"). The number of a %f, %e or %g conversion takes the
    // default locale's decimal sign and minus sign and no group separators
    // ("%.3f €/l" writes "1,659 €/l" in German, "1.659 €/l" in English);
    // %a and %A keep their C form.
    virtual QString pointLabel(ChartDataPoint *point, int valueIndex = -1) const;

    const QColor &textColor() const;
    void setTextColor(const QColor &color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    const QColor &lineColor() const;
    void setLineColor(const QColor &color);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    const QFont &font() const;
    void setFont(const QFont &font);
    const QString &format() const;
    void setFormat(const QString &format);
    bool antialiasing() const;
    void setAntialiasing(bool antialiasing);
    bool showLines() const;
    void setShowLines(bool show);
    int lineLength() const;
    void setLineLength(int length);
    bool isVisible() const;
    void setVisible(bool visible);

    // Whether a format holds exactly one floating-point conversion and
    // nothing else that printf would read an argument for.
    static bool isSafeValueFormat(const QString &format);

Q_SIGNALS:
    void fontChanged(QFont font);
    void visibleChanged(bool visible);

protected:
    ChartSeriesLabel(ChartSeriesLabelPrivate &d, QObject *parent);
    ChartSeriesLabelPrivate *d_ptr;

private:
    void applyDefaults();
    ORV_CHART_DECLARE_PRIVATE(ChartSeriesLabel)
    Q_DISABLE_COPY_MOVE(ChartSeriesLabel)
};

#endif // CHARTSERIESLABEL_H
