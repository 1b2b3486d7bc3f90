/*
 * Implements a chart point as a value type that defers its costly parts: label, legend text and
 * tooltip sit in one shared block made on the first write, and the text of a numeric argument is
 * made on the first read. The constructors store values and label, run init() and set the colour
 * last. Changes that need a new picture go through a weak link to the table, which passes them on
 * to its series.
 */
#include "chartdatapoint.h"
#include "chartdatatable_p.h"
#include "chartseries.h"

#include <atomic>

class ChartDataPointTexts : public QSharedData
{
public:
    QString label;
    QString legendText;
    QString tooltip;
};

namespace {

// The text getters return references, so a point without texts needs an empty string that outlives
// the call.
const QString &noText()
{
    static const QString empty;
    return empty;
}

} // namespace

quint64 ChartDataPoint::nextSerial()
{
    // Points are made on any thread that builds a series.
    static std::atomic<quint64> last { 0 };
    // fetch_add returns the old value, so the first serial is 1. Relaxed order is enough, because
    // the numbers have to be distinct but order no other data.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

ChartDataPoint::ChartDataPoint()
{
    init();
}

ChartDataPoint::ChartDataPoint(double xvalue, double yvalue, const QString &label,
                               const QColor &color)
    : m_valueX(xvalue), m_valueY(yvalue), m_numValue(1)
{
    // A null label makes no texts block, so a point without texts carries just a null pointer.
    if (!label.isNull())
        texts().label = label;
    init();
    // Set after init(), which resets the colour.
    m_color = color;
}

ChartDataPoint::ChartDataPoint(double xvalue, double yvalue, double yvalue1, const QString &label,
                               const QColor &color)
    : m_valueX(xvalue), m_valueY(yvalue), m_valueY1(yvalue1), m_numValue(2)
{
    if (!label.isNull())
        texts().label = label;
    init();
    m_color = color;
}

ChartDataPoint::ChartDataPoint(const QString &argX, double yvalue, double yvalue1, double yvalue2,
                               double yvalue3, const QString &label, const QColor &color)
    : m_axisLabelX(argX),
      m_valueY(yvalue),
      m_valueY1(yvalue1),
      m_valueY2(yvalue2),
      m_valueY3(yvalue3),
      m_numValue(4)
{
    if (!label.isNull())
        texts().label = label;
    init();
    m_color = color;
}

// Defined here rather than in the header because copying, assigning and destroying m_texts need
// the complete ChartDataPointTexts.
ChartDataPoint::ChartDataPoint(const ChartDataPoint &other) = default;

ChartDataPoint &ChartDataPoint::operator=(const ChartDataPoint &other) = default;

ChartDataPoint::~ChartDataPoint() = default;

ChartDataPointTexts &ChartDataPoint::texts()
{
    if (!m_texts)
        m_texts = new ChartDataPointTexts;
    // Non-const access detaches: if a copy of the point shares the block, this point gets its own
    // before the caller writes to it.
    return *m_texts;
}

const QString &ChartDataPoint::label() const
{
    return m_texts ? m_texts->label : noText();
}

const QString &ChartDataPoint::legendText() const
{
    return m_texts ? m_texts->legendText : noText();
}

const QString &ChartDataPoint::tooltip() const
{
    return m_texts ? m_texts->tooltip : noText();
}

void ChartDataPoint::setTooltip(const QString &tooltip)
{
    texts().tooltip = tooltip;
}

// Measures the longest numeric prefix by hand and converts just that part. "12.5e3 kg" gives
// 12500. The scans need no length check, as the terminating zero of the byte array stops them.
double ChartDataPoint::leadingNumber(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const char *s = utf8.constData();
    int i = 0;
    while (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))
        ++i;
    const int start = i;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    int digits = 0;
    while (s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (s[i] == '.') {
        ++i;
        while (s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // The exponent is taken only when a digit follows it: in "7em" the scan stays before the "e"
    // and the result is 7.
    if (s[i] == 'e' || s[i] == 'E') {
        int j = i + 1;
        if (s[j] == '+' || s[j] == '-')
            ++j;
        if (s[j] >= '0' && s[j] <= '9') {
            while (s[j] >= '0' && s[j] <= '9')
                ++j;
            i = j;
        }
    }
    bool ok = false;
    // QByteArray::toDouble reads the C locale whatever the process locale is.
    const double value = QByteArray(s + start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

// Resets link, index, colour and argument state but keeps the values, m_numValue and the texts.
// Whether m_axisLabelX is empty decides if the argument is a number or a text, so that member has
// to be right before the call.
void ChartDataPoint::init()
{
    m_table = nullptr;
    m_paletteIndex = 0;
    m_index = -1;
    m_special = false;
    m_color = QColor();
    m_argumentPlaced = false;
    if (m_axisLabelX.isEmpty()) {
        m_axisLabelPending = true;
        m_textArgument = false;
    } else {
        m_axisLabelPending = false;
        m_textArgument = true;
        // A text argument also gets a number: "12 May" gives 12, and a text that starts with no
        // number gives 0.
        m_valueX = leadingNumber(m_axisLabelX);
    }
}

const QString &ChartDataPoint::axisLabelX() const
{
    if (m_axisLabelPending) {
        // Six significant digits: 1234567 becomes "1.23457e+06". The text is then kept, so later
        // calls return the same string.
        m_axisLabelX = QString::number(m_valueX, 'g', 6);
        m_axisLabelPending = false;
    }
    return m_axisLabelX;
}

double ChartDataPoint::valueY() const
{
    return m_numValue >= 1 ? m_valueY : 0.0;
}

void ChartDataPoint::setValueY(double value)
{
    if (m_numValue <= 1) {
        m_valueY = value;
        requestUpdate();
    }
}

double ChartDataPoint::valueY1() const
{
    return m_numValue >= 1 ? m_valueY1 : 0.0;
}

void ChartDataPoint::setValueY1(double value)
{
    if (m_numValue <= 2) {
        m_valueY1 = value;
        requestUpdate();
    }
}

double ChartDataPoint::valueY2() const
{
    return m_numValue >= 3 ? m_valueY2 : 0.0;
}

void ChartDataPoint::setValueY2(double value)
{
    if (m_numValue <= 3) {
        m_valueY2 = value;
        requestUpdate();
    }
}

double ChartDataPoint::valueY3() const
{
    return m_numValue >= 4 ? m_valueY3 : 0.0;
}

void ChartDataPoint::setValueY3(double value)
{
    if (m_numValue <= 4) {
        m_valueY3 = value;
        requestUpdate();
    }
}

void ChartDataPoint::setAxisLabelY(const QString &axisLabel)
{
    Q_UNUSED(axisLabel);
}

// Does nothing while the point has no table or once the table is gone. A copy of a table's point
// keeps the link, so changing the copy also asks for an update.
void ChartDataPoint::requestUpdate()
{
    if (m_table)
        m_table->requestUpdate();
}

void ChartDataPoint::setLabel(const QString &label)
{
    texts().label = label;
    requestUpdate();
}

void ChartDataPoint::setLegendText(const QString &legendText)
{
    texts().legendText = legendText;
    requestUpdate();
}

void ChartDataPoint::setColor(const QColor &clr)
{
    m_color = clr;
    requestUpdate();
}

ChartSeries *ChartDataPoint::series() const
{
    return m_table ? m_table->series() : nullptr;
}
