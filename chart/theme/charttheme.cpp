/*
 * Keeps a tree of colour, fill and border values and fills it from XML theme documents, either a
 * built-in resource chosen by number or a given file. loadTheme checks size, syntax and root
 * element first, then resets the tree, and only then copies in what the document names, partly
 * through readFrame and readAreas. After a load, an invalid QColor therefore means that the
 * document gave no usable colour. The small parsers at the top treat missing, empty and malformed
 * text differently, so they are not interchangeable.
 */
#include "charttheme_p.h"
#include "chart.h"
#include "chart_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartpalette_p.h"

#include <QtCore/QFile>
#include <QtWidgets/QWidget>
#include <QtXml/QDomDocument>

namespace {

// Theme documents are small; anything larger is not one of ours.
constexpr qint64 MaxThemeDocumentSize = 4 * 1024 * 1024;

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Needs at + 1 to be inside the string, which the length checks in chartParseOwnColor ensure. "1f"
// gives 1 * 16 + 15 = 31; one bad digit makes the whole pair -1, which no valid pair can yield.
int hexPair(const QString &s, int at)
{
    const int hi = hexValue(s.at(at));
    const int lo = hexValue(s.at(at + 1));
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// An absent or empty attribute keeps the fallback, while text that is not a whole number becomes
// 0, because toInt returns 0 on failure.
int roundAttribute(const QDomElement &e, int fallback)
{
    const QString round = e.attribute(QStringLiteral("round"));
    if (round.isEmpty())
        return fallback;
    return round.toInt();
}

// A missing element has empty text too, so both cases keep the previous colour. Opacity comes from
// the alpha attribute, clamped to 0..255: "300" becomes 255, and no attribute means opaque even if
// the text carried its own alpha.
QColor alphaColor(const QDomElement &e, const QColor &previous)
{
    const QString text = e.text();
    if (text.isEmpty())
        return previous;
    QColor c(text);
    const QString alpha = e.attribute(QStringLiteral("alpha"));
    if (c.isValid())
        c.setAlpha(alpha.isEmpty() ? 255 : qBound(0, alpha.toInt(), 255));
    return c;
}

// Only a missing element keeps the previous colour here. An element that is present but empty
// gives an invalid QColor, which unsets the value; nonEmptyColor keeps the previous one in that
// case.
QColor textColor(const QDomElement &e, const QColor &previous)
{
    if (e.isNull())
        return previous;
    return QColor(e.text());
}

QColor nonEmptyColor(const QDomElement &e, const QColor &previous)
{
    const QString text = e.text();
    return text.isEmpty() ? previous : QColor(text);
}

} // namespace

// Accepts "#RRGGBB" and "#AARRGGBB" only, not colour names such as "red". An invalid QColor is
// returned for empty text, a missing '#', ten or more characters, or a bad digit in a string of
// the right length.
QColor chartParseOwnColor(const QString &text)
{
    if (text.isEmpty() || !text.startsWith(QLatin1Char('#')) || text.size() >= 10)
        return QColor();
    QString digits = text.mid(1);
    // The text counts only up to an embedded NUL, so the digit count below is taken after the cut:
    // six digits, a NUL and one more character still read as "#RRGGBB".
    const int nul = int(digits.indexOf(QChar(0)));
    if (nul >= 0)
        digits.truncate(nul);
    if (digits.size() == 6) {
        const int r = hexPair(digits, 0), g = hexPair(digits, 2), b = hexPair(digits, 4);
        if (r < 0 || g < 0 || b < 0)
            return QColor();
        return QColor(r, g, b, 255);
    }
    if (digits.size() == 8) {
        // Alpha comes first in the text but last in the QColor constructor: "#80FF0000" gives a =
        // 128, r = 255, g = 0, b = 0, a half-transparent red.
        const int a = hexPair(digits, 0), r = hexPair(digits, 2), g = hexPair(digits, 4),
                  b = hexPair(digits, 6);
        if (a < 0 || r < 0 || g < 0 || b < 0)
            return QColor();
        return QColor(r, g, b, a);
    }
    // Any other digit count gives opaque black, not an invalid colour, and the digits are not
    // examined: "#FFF" ends up here.
    return QColor(0, 0, 0, 255);
}

// Empty text or more than two parts leaves both colours alone, and a single part sets only the
// first. split keeps empty parts, so "#FF0000;" counts as two and makes the second colour invalid.
void chartParseColorPair(const QString &text, QColor &first, QColor &second)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(';'));
    if (parts.size() == 1) {
        first = chartParseOwnColor(parts.at(0));
    } else if (parts.size() == 2) {
        first = chartParseOwnColor(parts.at(0));
        second = chartParseOwnColor(parts.at(1));
    }
}

ChartLegendTheme::ChartLegendTheme(QObject *parent)
    : QObject(parent), fill(new ChartFillDrawHelper(this))
{
}

ChartFrameTheme::ChartFrameTheme(QObject *parent)
    : QObject(parent),
      fill(new ChartFillDrawHelper(this)),
      m_title(new ChartTitleTheme(this)),
      m_legend(new ChartLegendTheme(this))
{
}

ChartAxisTheme::ChartAxisTheme(QObject *parent)
    : QObject(parent), fill(new ChartFillDrawHelper(this))
{
}

ChartAreas2DTheme::ChartAreas2DTheme(QObject *parent)
    : QObject(parent), fill(new ChartFillDrawHelper(this)), m_axis(new ChartAxisTheme(this))
{
}

ChartSeriesTheme::ChartSeriesTheme(QObject *parent)
    : QObject(parent), m_label(new ChartSeriesLabelTheme(this))
{
}

// Each part is a QObject child of its holder, so deleting the theme deletes the whole tree. All
// parts must exist before the body runs, since a successful load dereferences them in reset.
ChartTheme::ChartTheme(QObject *parent)
    : QObject(parent),
      m_areas(new ChartAreas2DTheme(this)),
      m_frame(new ChartFrameTheme(this)),
      m_series(new ChartSeriesTheme(this)),
      m_pie(new ChartPieSeriesTheme(this)),
      m_palette(new ChartPalette(this))
{
    // setTheme(0) would do nothing here, because m_theme already starts at 0, so the default
    // document is loaded directly.
    loadTheme(themeFileName(0));
}

QString ChartTheme::themeFileName(int theme)
{
    static const char *const names[12] = { "default",     "office",     "fire",      "sunny",
                                           "blue",        "gray",       "green",     "azureoffice",
                                           "bluesunny",   "greengreen", "graygray",  "blackblue" };
    // The bounds must match the twelve names above. Theme 2 gives ":/res/ChartTheme/fire.xml"; a
    // number outside 0..11 gives an empty string.
    if (theme < 0 || theme > 11)
        return QString();
    return QStringLiteral(":/res/ChartTheme/") + QLatin1String(names[theme])
        + QStringLiteral(".xml");
}

void ChartTheme::setTheme(int theme)
{
    if (theme == m_theme)
        return;
    // The number is stored even when it is outside 0..11; theme() then reports it while the values
    // of the earlier theme stay in effect.
    m_theme = theme;
    if (theme >= 0 && theme <= 11)
        loadTheme(themeFileName(theme));
}

// Puts the tree back to "unset", so that nothing from the earlier theme shows through where the
// new document is silent. A new value in one of the theme classes has to be cleared here as well.
// The palette is left out because readPalette clears its own list.
void ChartTheme::reset()
{
    ChartAxisTheme *axis = m_areas->axisTheme();
    m_areas->borderColor = QColor();
    axis->color = axis->interlacedColor = axis->interlacedColor2 = QColor();
    axis->gridLinesColor = axis->minorGridLinesColor = QColor();
    axis->labelTextColor = axis->titleTextColor = QColor();
    axis->constantLineColor = axis->constantLineTextColor = QColor();
    axis->stripColor = axis->stripColor2 = QColor();
    m_frame->borderColor = QColor();
    m_frame->titleTheme()->textColor = QColor();
    ChartLegendTheme *legend = m_frame->legendTheme();
    legend->textColor = legend->borderColor = QColor();
    ChartSeriesLabelTheme *label = m_series->labelTheme();
    label->backgroundColor = label->textColor = label->borderColor = label->connectorColor = QColor();
    m_pie->borderColor = QColor();
    axis->fill->reset();
    m_areas->fill->reset();
    legend->fill->reset();
    m_frame->fill->reset();
    m_frame->borderRounded = 0;
    legend->borderRounded = 0;
}

bool ChartTheme::loadTheme(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Checked before parsing, so an oversized file is never built into a DOM tree. The limit is
    // 4194304 bytes, and a file of exactly that size still passes.
    if (file.size() > MaxThemeDocumentSize)
        return false;
    QDomDocument document(QStringLiteral("theme"));
    if (!document.setContent(&file))
        return false;

    // A well-formed document of another kind would only reset every value.
    const QDomElement root = document.firstChildElement(QStringLiteral("Theme"));
    if (root.isNull())
        return false;

    // The document is a theme: only now replace the values in effect.
    reset();
    // A missing Chart element needs no check here: looking up a child of a null element gives
    // another null element, and both readers return early on that.
    const QDomElement chart = root.firstChildElement(QStringLiteral("Chart"));
    readFrame(chart);
    readAreas(chart);
    const QDomElement seriesImpl = root.firstChildElement(QStringLiteral("SeriesImpl"));
    if (!seriesImpl.isNull()) {
        const QDomElement label = seriesImpl.firstChildElement(QStringLiteral("Label"));
        ChartSeriesLabelTheme *lt = m_series->labelTheme();
        // The values passed as "previous" are already invalid after reset, so a missing Label or a
        // missing child leaves its colour unset.
        lt->backgroundColor =
            alphaColor(label.firstChildElement(QStringLiteral("BackgroundColor")), lt->backgroundColor);
        lt->textColor = nonEmptyColor(label.firstChildElement(QStringLiteral("TextColor")), lt->textColor);
        lt->borderColor = alphaColor(label.firstChildElement(QStringLiteral("BorderColor")), lt->borderColor);
        lt->connectorColor =
            nonEmptyColor(label.firstChildElement(QStringLiteral("ConnectorColor")), lt->connectorColor);
    }
    const QDomElement pie = root.firstChildElement(QStringLiteral("PieSeries"));
    if (!pie.isNull()) {
        const QDomElement border = pie.firstChildElement(QStringLiteral("BorderColor"));
        // Pie borders go through the '#' parser, so a colour name that QColor would accept is
        // invalid here.
        if (!border.isNull())
            m_pie->borderColor = chartParseOwnColor(border.text());
    }
    // Called even when the element is missing: a null element empties the palette, which removes
    // the series colours of the earlier theme.
    m_palette->readPalette(root.firstChildElement(QStringLiteral("SeriePalette")));

    // A parent that is a widget is asked to repaint, as its drawing may depend on the replaced
    // values. update() only schedules the paint, so several loads in a row can share one.
    if (auto *widget = qobject_cast<QWidget *>(parent()))
        widget->update();
    return true;
}

// Works on values that reset has just cleared. The legend is read last because its absence ends
// the method; anything for the frame itself belongs above that check.
void ChartTheme::readFrame(const QDomElement &chart)
{
    if (chart.isNull())
        return;
    const QDomElement border = chart.firstChildElement(QStringLiteral("Border"));
    if (!border.isNull()) {
        m_frame->borderColor =
            textColor(border.firstChildElement(QStringLiteral("Color")), m_frame->borderColor);
        const QDomElement rounded = border.firstChildElement(QStringLiteral("Rounded"));
        if (!rounded.isNull())
            m_frame->borderRounded = roundAttribute(rounded, m_frame->borderRounded);
    }
    m_frame->fill->load(chart.firstChildElement(QStringLiteral("Background")));
    const QDomElement title = chart.firstChildElement(QStringLiteral("Title"));
    // The title colour is the text of the Title element itself, not of a Color or TextColor child
    // as elsewhere.
    if (!title.isNull() && !title.text().isEmpty())
        m_frame->titleTheme()->textColor = QColor(title.text());

    const QDomElement legend = chart.firstChildElement(QStringLiteral("Legend"));
    if (legend.isNull())
        return;
    ChartLegendTheme *lt = m_frame->legendTheme();
    lt->textColor = nonEmptyColor(legend.firstChildElement(QStringLiteral("TextColor")), lt->textColor);
    lt->fill->load(legend.firstChildElement(QStringLiteral("Background")));
    const QDomElement legendBorder = legend.firstChildElement(QStringLiteral("Border"));
    if (!legendBorder.isNull()) {
        lt->borderColor = textColor(legendBorder.firstChildElement(QStringLiteral("Color")), lt->borderColor);
        const QDomElement rounded = legendBorder.firstChildElement(QStringLiteral("Rounded"));
        if (!rounded.isNull())
            lt->borderRounded = roundAttribute(rounded, lt->borderRounded);
    }
}

// Same pattern as readFrame: a missing Area2D or Axis ends the method, so the area's own fill and
// border are read before the axis.
void ChartTheme::readAreas(const QDomElement &chart)
{
    const QDomElement area = chart.firstChildElement(QStringLiteral("Area2D"));
    if (area.isNull())
        return;
    m_areas->fill->load(area.firstChildElement(QStringLiteral("Background")));
    const QDomElement border = area.firstChildElement(QStringLiteral("Border"));
    if (!border.isNull())
        m_areas->borderColor =
            textColor(border.firstChildElement(QStringLiteral("Color")), m_areas->borderColor);
    const QDomElement axis = area.firstChildElement(QStringLiteral("Axis"));
    if (axis.isNull())
        return;
    ChartAxisTheme *at = m_areas->axisTheme();
    at->color = textColor(axis.firstChildElement(QStringLiteral("Color")), at->color);
    const QDomElement interlaced = axis.firstChildElement(QStringLiteral("InterlacedColor"));
    // One element carries two colours separated by ';'. With a single colour the second stays
    // invalid from reset.
    if (!interlaced.isNull())
        chartParseColorPair(interlaced.text(), at->interlacedColor, at->interlacedColor2);
    const QDomElement grid = axis.firstChildElement(QStringLiteral("GridLines"));
    if (!grid.isNull()) {
        at->gridLinesColor = textColor(grid.firstChildElement(QStringLiteral("Color")), at->gridLinesColor);
        at->minorGridLinesColor =
            textColor(grid.firstChildElement(QStringLiteral("MinorColor")), at->minorGridLinesColor);
    }
    const QDomElement label = axis.firstChildElement(QStringLiteral("AxisLabel"));
    if (!label.isNull())
        at->labelTextColor = textColor(label.firstChildElement(QStringLiteral("TextColor")), at->labelTextColor);
    const QDomElement title = axis.firstChildElement(QStringLiteral("AxisTitle"));
    if (!title.isNull())
        at->titleTextColor = textColor(title.firstChildElement(QStringLiteral("TextColor")), at->titleTextColor);
    const QDomElement constant = axis.firstChildElement(QStringLiteral("ConstantLine"));
    if (!constant.isNull()) {
        at->constantLineColor =
            textColor(constant.firstChildElement(QStringLiteral("Color")), at->constantLineColor);
        at->constantLineTextColor =
            textColor(constant.firstChildElement(QStringLiteral("TextColor")), at->constantLineTextColor);
    }
    const QDomElement strip = axis.firstChildElement(QStringLiteral("StripColor"));
    if (!strip.isNull())
        chartParseColorPair(strip.text(), at->stripColor, at->stripColor2);
}

// The chart itself is tried first; for other objects findChart supplies the chart. The result
// belongs to that chart, so callers must not delete it.
ChartTheme *chartTheme(const QObject *object)
{
    if (!object)
        return nullptr;
    if (const Chart *chart = qobject_cast<const Chart *>(object))
        return ChartPrivate::get(chart)->theme;
    if (Chart *chart = ChartObject::findChart(object))
        return ChartPrivate::get(chart)->theme;
    return nullptr;
}
