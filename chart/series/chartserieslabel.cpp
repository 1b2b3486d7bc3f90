#include "chartserieslabel.h"
#include "chartfont_p.h"
#include "chartscaletypemap_p.h"
#include "chartborder.h"
#include "chartdatapoint.h"
#include "chartfilldrawhelper_p.h"
#include "chartaxis.h"
#include "chartdatatable_p.h"
#include "chartseries.h"
#include "chartseries2d.h"
#include "chartpolarview2d.h"
#include "chartview2d.h"
#include "chartseries_p.h"
#include "chartserieslabel_p.h"
#include "charttheme_p.h"

#include <cmath>
#include <cstring>

namespace {

bool inSet(char c, const char *set)
{
    return c != 0 && std::strchr(set, c) != nullptr;
}

// Where the one floating-point conversion of a safe value format lies
// ([start, end) of the format) and its letter; false for any other format.
bool valueConversion(const QString &f, qsizetype *start, qsizetype *end, char *letter)
{
    // Limits keep a format from asking printf for a huge field.
    constexpr int MaxField = 64;
    const auto at = [&f](qsizetype i) { return f.at(i).unicode() < 0x80 ? char(f.at(i).unicode()) : '\x7f'; };
    // Passes the digits from i on; false when they make more than MaxField.
    const auto field = [&f, &at](qsizetype &i) {
        int n = 0;
        for (; i < f.size() && at(i) >= '0' && at(i) <= '9'; ++i) {
            n = n * 10 + (at(i) - '0');
            if (n > MaxField)
                return false;
        }
        return true;
    };
    int conversions = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f.at(i) != QLatin1Char('%'))
            continue;
        const qsizetype from = i;
        ++i;
        if (i < f.size() && f.at(i) == QLatin1Char('%'))
            continue;
        while (i < f.size() && inSet(at(i), "-+ #0"))
            ++i;
        // The width, then the precision.
        if (!field(i))
            return false;
        if (i < f.size() && at(i) == '.' && !field(++i))
            return false;
        if (i < f.size() && at(i) == 'l')
            ++i;
        if (i >= f.size() || !inSet(at(i), "fFeEgGaA"))
            return false;
        *start = from;
        *end = i + 1;
        *letter = at(i);
        ++conversions;
    }
    return conversions == 1;
}

// Text of a value format around its conversion: "%%" is one "%".
QString literalText(QStringView text)
{
    return text.toString().replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The value written by a safe value format: its conversion in the user's
// locale, the text around it as written.
QString formattedValue(const QString &format, double value)
{
    qsizetype start = 0, end = 0;
    char letter = 0;
    if (!valueConversion(format, &start, &end, &letter))
        return QString();
    // The conversion alone, as printf writes it in the C locale; the text
    // around it stays as written.
    QString number = QString::asprintf(format.mid(start, end - start).toLatin1().constData(), value);
    // A decimal number reads with the user's decimal sign; a hexadecimal
    // one ("%a") is a C notation and keeps its point.
    if (letter != 'a' && letter != 'A')
        number = orv_withLocaleSigns(number);
    return literalText(QStringView(format).left(start)) + number + literalText(QStringView(format).mid(end));
}

} // namespace

ChartSeriesLabelPrivate::ChartSeriesLabelPrivate() = default;

ChartSeriesLabelPrivate::~ChartSeriesLabelPrivate() = default;

ChartSeriesLabelItem *ChartSeriesLabelPrivate::createLabelItem(ChartSeriesPointItem *pointItem,
                                                               GraphicsItem *parent)
{
    Q_UNUSED(pointItem);
    Q_UNUSED(parent);
    return nullptr;
}

ChartSeriesLabel::ChartSeriesLabel(QObject *p)
    : ChartObject(p), d_ptr(new ChartSeriesLabelPrivate)
{
    applyDefaults();
}

ChartSeriesLabel::ChartSeriesLabel(ChartSeriesLabelPrivate &d, QObject *parent)
    : ChartObject(parent), d_ptr(&d)
{
    applyDefaults();
}

ChartSeriesLabel::~ChartSeriesLabel()
{
    delete d_ptr;
}

void ChartSeriesLabel::applyDefaults()
{
    ChartSeriesLabelPrivate *d = d_ptr;
    d->q_ptr = this;
    d->visible = true;
    d->antialiasing = false;
    d->showLines = true;
    d->lineLength = 15;
    d->border = new ChartBorder(this);
    d->fill = new ChartFillDrawHelper(this);
    d->fill->setFillStyle(Qt::SolidPattern);
}

bool ChartSeriesLabel::isSafeValueFormat(const QString &format)
{
    qsizetype start = 0, end = 0;
    char letter = 0;
    return valueConversion(format, &start, &end, &letter);
}

namespace {

// Below this share of the scale in use a value is what the arithmetic of
// doubles leaves of 0.
constexpr double ValueNoise = 1e-12;

// The size of the values a point is shown among: the range of the axis its
// value is measured on, or else the largest value of its series.
double valueScale(ChartDataPoint *point)
{
    ChartSeries *series = point->series();
    auto *s2d = qobject_cast<ChartSeries2D *>(series);
    ChartAxis *axis = nullptr;
    if (auto *view = s2d ? qobject_cast<ChartView2D *>(s2d->view()) : nullptr)
        axis = s2d->isSecondaryAxisY() ? view->secondaryAxisY() : view->axisY();
    else if (auto *polar = s2d ? qobject_cast<ChartPolarView2D *>(s2d->view()) : nullptr)
        axis = polar->axisY();
    const double range = axis ? qMax(std::fabs(axis->minValue()), std::fabs(axis->maxValue())) : 0.0;
    if (std::isfinite(range) && range > 0.0)
        return range;
    ChartDataTablePrivate *table = series ? series->data() : nullptr;
    double scale = 0.0;
    for (int i = 0; table && i < table->count(); ++i) {
        double x = 0, y = 0;
        int n = 0;
        table->values(i, &x, &y, &n);
        if (std::isfinite(y))
            scale = qMax(scale, std::fabs(y));
    }
    return scale;
}

} // namespace

QString ChartSeriesLabel::pointLabel(ChartDataPoint *point, int valueIndex) const
{
    if (!point)
        return QString();
    if (!point->label().isEmpty())
        return point->label();
    if (valueIndex == -1) {
        ChartSeries *series = point->series();
        valueIndex = series ? ChartSeriesPrivate::get(series)->labelValueIndex() : 0;
    }
    const double value = valueIndex == 1 ? point->valueY1() : point->valueY();
    const QString &fmt = orv_d()->format;
    if (!fmt.isEmpty() && isSafeValueFormat(fmt))
        return formattedValue(fmt, value);
    // What is left of a sum or difference of values near 0.3 (5.55e-17) is
    // 0 on their scale; a series of values near 1e-7 shows them.
    if (std::fabs(value) <= ValueNoise * valueScale(point))
        return QStringLiteral("0");
    // Without a format of the application's, as the user's locale writes it,
    // to the digits a double holds for sure: sums and averages carry no
    // binary tail.
    return orv_localeNumber(value);
}

const QColor &ChartSeriesLabel::textColor() const
{
    return orv_d()->textColor;
}

void ChartSeriesLabel::setTextColor(const QColor &color)
{
    orv_d()->textColor = color;
    chartUpdate(UpdateView);
}

QColor ChartSeriesLabel::backgroundColor() const
{
    if (orv_d()->backgroundColor.isValid())
        return orv_d()->backgroundColor;
    if (ChartTheme *theme = chartTheme(this))
        return theme->seriesTheme()->labelTheme()->backgroundColor;
    return QColor();
}

void ChartSeriesLabel::setBackgroundColor(const QColor &color)
{
    orv_d()->backgroundColor = color;
    chartUpdate(UpdateView);
}

const QColor &ChartSeriesLabel::lineColor() const
{
    return orv_d()->lineColor;
}

void ChartSeriesLabel::setLineColor(const QColor &color)
{
    orv_d()->lineColor = color;
    chartUpdate(UpdateView);
}

QColor ChartSeriesLabel::borderColor() const
{
    return orv_d()->border->color();
}

void ChartSeriesLabel::setBorderColor(const QColor &color)
{
    if (orv_d()->border->color() == color)
        return;
    orv_d()->border->setColor(color);
    chartUpdate(UpdateView);
}

const QFont &ChartSeriesLabel::font() const
{
    // The chart's font (the application's) until one is set here.
    if (!orv_d()->fontSet)
        orv_d()->font = orv_chartTextFont(this, 1.0);
    return orv_d()->font;
}

void ChartSeriesLabel::setFont(const QFont &font)
{
    // Set here, the font no longer follows the chart's, even when the same.
    const bool same = font == this->font();
    orv_d()->fontSet = true;
    if (same)
        return;
    orv_d()->font = font;
    // Last: a receiver may delete this object or its chart.
    chartUpdate(UpdateView);
    Q_EMIT fontChanged(font);
}

const QString &ChartSeriesLabel::format() const
{
    return orv_d()->format;
}

void ChartSeriesLabel::setFormat(const QString &format)
{
    orv_d()->format = format;
    chartUpdate(UpdateView);
}

bool ChartSeriesLabel::antialiasing() const
{
    return orv_d()->antialiasing;
}

void ChartSeriesLabel::setAntialiasing(bool antialiasing)
{
    orv_d()->antialiasing = antialiasing;
    chartUpdate(UpdateView);
}

bool ChartSeriesLabel::showLines() const
{
    return orv_d()->showLines;
}

void ChartSeriesLabel::setShowLines(bool show)
{
    orv_d()->showLines = show;
    chartUpdate(UpdateView);
}

int ChartSeriesLabel::lineLength() const
{
    return orv_d()->lineLength;
}

void ChartSeriesLabel::setLineLength(int length)
{
    orv_d()->lineLength = length;
    chartUpdate(UpdateView);
}

bool ChartSeriesLabel::isVisible() const
{
    return orv_d()->visible;
}

void ChartSeriesLabel::setVisible(bool visible)
{
    if (orv_d()->visible == visible)
        return;
    orv_d()->visible = visible;
    // Last: a receiver may delete this object or its chart.
    chartUpdate(UpdateView);
    Q_EMIT visibleChanged(visible);
}
