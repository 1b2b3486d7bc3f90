/*
 * Holds the settings of an axis's grid lines, labels, title and tick marks. Each setter stores its
 * value and then asks for a view update through chartUpdate(), even when the value has not
 * changed. Colours and fonts that were never set are worked out when read, colours from the axis
 * theme and fonts from the chart's font, so those getters follow a later change there.
 */
#include "chartaxisobjects.h"
#include "chartfont_p.h"
#include "chartlinedrawhelper_p.h"
#include "charttheme_p.h"

namespace {
// Gives null when the object has no theme, so callers have to check the result before reading a
// colour from it.
ChartAxisTheme *axisTheme(const QObject *object)
{
    ChartTheme *theme = chartTheme(object);
    return theme ? theme->areasTheme()->axisTheme() : nullptr;
}
} // namespace

// The two line helpers are made once here and never replaced; callers change the line style
// through the pointers that lineStyle() and minorLineStyle() return.
ChartAxisGridLines::ChartAxisGridLines(QObject *parent)
    : ChartObject(parent),
      m_lineStyle(new ChartLineDrawHelper(this)),
      m_minorLineStyle(new ChartLineDrawHelper(this))
{
}

void ChartAxisGridLines::setVisible(bool visible) { m_visible = visible; chartUpdate(UpdateView); }
// Independent of setVisible(): hiding the major lines leaves this flag as it was.
void ChartAxisGridLines::setMinorVisible(bool visible) { m_minorVisible = visible; chartUpdate(UpdateView); }

QColor ChartAxisGridLines::color() const
{
    // An invalid colour stands for "not set", so calling setColor(QColor()) brings the theme's
    // colour back.
    if (m_color.isValid())
        return m_color;
    ChartAxisTheme *t = axisTheme(this);
    // With neither an own colour nor a theme the caller receives an invalid QColor.
    return t ? t->gridLinesColor : QColor();
}

void ChartAxisGridLines::setColor(const QColor &color) { m_color = color; chartUpdate(UpdateView); }

QColor ChartAxisGridLines::minorColor() const
{
    if (m_minorColor.isValid())
        return m_minorColor;
    ChartAxisTheme *t = axisTheme(this);
    return t ? t->minorGridLinesColor : QColor();
}

void ChartAxisGridLines::setMinorColor(const QColor &color) { m_minorColor = color; chartUpdate(UpdateView); }

ChartAxisLabel::ChartAxisLabel(QObject *parent) : ChartObject(parent) { }

const QFont &ChartAxisLabel::font() const
{
    // The default is written into the mutable m_font on each call, because the method returns a
    // reference and needs a member to refer to. A reference kept by a caller therefore changes
    // when a later call refreshes the font.
    if (!m_fontSet)
        m_font = orv_chartTextFont(this, 1.0);
    return m_font;
}

void ChartAxisLabel::setVisible(bool visible) { m_visible = visible; chartUpdate(UpdateView); }
// A QFont has no invalid state to mean "not set" as a colour does, hence the flag. Nothing clears
// it, so even a default-constructed font stays in force from here on.
void ChartAxisLabel::setFont(const QFont &font) { m_font = font; m_fontSet = true; chartUpdate(UpdateView); }

QColor ChartAxisLabel::textColor() const
{
    if (m_textColor.isValid())
        return m_textColor;
    ChartAxisTheme *t = axisTheme(this);
    return t ? t->labelTextColor : QColor();
}

void ChartAxisLabel::setTextColor(const QColor &color) { m_textColor = color; chartUpdate(UpdateView); }
void ChartAxisLabel::setAngle(int angle) { m_angle = angle; chartUpdate(UpdateView); }
void ChartAxisLabel::setAntialiasing(bool antialiasing) { m_antialiasing = antialiasing; chartUpdate(UpdateView); }
void ChartAxisLabel::setFormat(const QString &format) { m_format = format; chartUpdate(UpdateView); }

ChartAxisTitle::ChartAxisTitle(QObject *parent) : ChartObject(parent) { }

const QFont &ChartAxisTitle::font() const
{
    // The same scheme as the label font, but scaled by 1.5: a chart font of 10 points gives a
    // title of 15.
    if (!m_fontSet)
        m_font = orv_chartTextFont(this, 1.5);
    return m_font;
}

void ChartAxisTitle::setVisible(bool visible) { m_visible = visible; chartUpdate(UpdateView); }
// Leaves m_visible alone. That starts as false for a title, so isVisible() stays false until
// setVisible(true) is called.
void ChartAxisTitle::setText(const QString &text) { m_text = text; chartUpdate(UpdateView); }
void ChartAxisTitle::setFont(const QFont &font) { m_font = font; m_fontSet = true; chartUpdate(UpdateView); }

QColor ChartAxisTitle::textColor() const
{
    if (m_textColor.isValid())
        return m_textColor;
    ChartAxisTheme *t = axisTheme(this);
    return t ? t->titleTextColor : QColor();
}

void ChartAxisTitle::setTextColor(const QColor &color) { m_textColor = color; chartUpdate(UpdateView); }
void ChartAxisTitle::setAlignment(Qt::Alignment alignment) { m_alignment = alignment; chartUpdate(UpdateView); }
void ChartAxisTitle::setAntialiasing(bool antialiasing) { m_antialiasing = antialiasing; chartUpdate(UpdateView); }

ChartAxisTickMarks::ChartAxisTickMarks(QObject *parent) : ChartObject(parent) { }

void ChartAxisTickMarks::setVisible(bool visible) { m_visible = visible; chartUpdate(UpdateView); }
// Major and minor marks keep separate flags, thicknesses and lengths, so changing one kind never
// alters the other.
void ChartAxisTickMarks::setMinorVisible(bool visible) { m_minorVisible = visible; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setCrossAxis(bool cross) { m_crossAxis = cross; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setThickness(int thickness) { m_thickness = thickness; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorThickness(int thickness) { m_minorThickness = thickness; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setLength(int length) { m_length = length; chartUpdate(UpdateView); }
void ChartAxisTickMarks::setMinorLength(int length) { m_minorLength = length; chartUpdate(UpdateView); }
