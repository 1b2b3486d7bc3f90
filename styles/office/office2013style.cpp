// The Office 2013 style: themes, configuration, palettes and colour rules.
#include "office2013style.h"
#include "office2013style_p.h"

#include "officedrawing_p.h"

#include <QtGui/QGuiApplication>

#include <functional>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOption>

using namespace OfficeDrawing;

// Starts at White without loading its configuration; the Office2013Style constructor does that
// through updateTheme.
Office2013StylePrivate::Office2013StylePrivate()
    : m_theme(0)
{
}

Office2013StylePrivate::~Office2013StylePrivate() = default;

void Office2013StylePrivate::init()
{
    CommonStylePrivate::init();
}

// Setting the current theme again does nothing, which spares a reload. Otherwise m_theme has to
// change before updateTheme, which reads it, and the begin/end pair encloses both.
void Office2013StylePrivate::changeTheme(int theme)
{
    if (theme == m_theme)
        return;
    beginUpdate(true);
    m_theme = theme;
    updateTheme();
    endUpdate(true);
}

void Office2013StylePrivate::updateTheme()
{
    // The order must follow Office2013Style::Theme, since m_theme is the index: 2 picks "Dark".
    static const char *const words[] = { "White", "Gray", "Dark" };
    QStringList bundleThemes;
    for (const char *w : words)
        bundleThemes.append(QString::fromLatin1(w));
    // A theme outside 0 to 2 gives an empty word instead of an index past the list.
    const QString word = (m_theme >= 0 && m_theme < 3) ? bundleThemes.at(m_theme) : QString();
    OfficeDrawing::setStyleConfig(*this, QStringLiteral(":/res/Office2013/"), word, bundleThemes);
}

// An invalid colour means that there is no fill of its own; drawTitleBar then takes the Window
// colour.
QColor Office2013StylePrivate::titleBarBackgroundColor(const QPalette &palette, bool backstageVisible) const
{
    Q_UNUSED(palette);
    return backstageVisible ? QColor(Qt::white) : QColor();
}

QColor Office2013StylePrivate::ribbonTabTextColor(const QStyleOption *option) const
{
    Q_UNUSED(option);
    return m_accentColor;
}

// Without an option there is no palette to read, so even the dark theme falls back to the accent
// here.
QColor Office2013StylePrivate::systemButtonColor(const QStyleOption *option, const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (m_theme == 2 && option != nullptr)
        return option->palette.color(QPalette::Button);
    return m_accentColor;
}

QColor Office2013StylePrivate::backstageFrameColor(const QPalette &palette) const
{
    return m_theme == 2 ? palette.color(QPalette::Dark) : m_accentColor;
}

QColor Office2013StylePrivate::ribbonBackstageMenuColor(const QPalette &palette) const
{
    return backstageFrameColor(palette);
}

QBrush Office2013StylePrivate::titleBarBrushSubControl(const QString &className, const QString &subControl,
                                                       QPalette::ColorGroup group, QPalette::ColorRole role,
                                                       QStyle::State state, bool backstageVisible) const
{
    Q_UNUSED(state);
    Q_UNUSED(backstageVisible);
    return brushSubControl(className, subControl, group, role);
}

// Picks the factor by which the accent is lightened. A selected menu row, for example, asks for a
// fill with both flags false (1.4) and then for a border (1.2). The smaller factors apply to the
// backstage view widget itself, not to its children, and its border factor ignores highlightDn.
QColor Office2013StylePrivate::buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                                    const QWidget *widget) const
{
    Q_UNUSED(palette);
    double factor;
    if (widget != nullptr && widget->inherits("RibbonBackstageView"))
        factor = border ? 0.2 : (highlightDn ? 0.11 : 0.19);
    else if (border)
        factor = highlightDn ? 1.0 : 1.2;
    else
        factor = highlightDn ? 1.3 : 1.4;
    return lighter(m_accentColor, factor);
}

QColor Office2013StylePrivate::darkBackgroundLight(const QPalette &palette) const
{
    return palette.color(QPalette::Window);
}

QColor Office2013StylePrivate::textGalleryItem(const QPalette &palette) const
{
    return palette.color(QPalette::WindowText);
}

// A highlighted caption takes the accent whether or not its window is active; the base decides the
// rest.
QColor Office2013StylePrivate::titleBarWindowColor(const QPalette &palette, bool isActive, bool isHighlighted) const
{
    if (!isHighlighted)
        return CommonStylePrivate::titleBarWindowColor(palette, isActive, isHighlighted);
    return m_accentColor;
}

QColor Office2013StylePrivate::titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const
{
    if (!isHighlighted)
        return CommonStylePrivate::titleBarFrameColor(palette, isActive, isHighlighted);
    // The override goes into a copy because the caller's palette is const. Only the Active group
    // changes, so an inactive window keeps the Dark colour its palette already had.
    QPalette copy = palette;
    if (isActive)
        copy.setColor(QPalette::Active, QPalette::Dark, m_theme == 2 ? QColor::fromRgb(0x0B) : m_accentColor);
    return copy.color(isActive ? QPalette::Active : QPalette::Inactive, QPalette::Dark);
}

int Office2013StylePrivate::ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option,
                                            const QWidget *widget, QStyleHintReturn *returnData) const
{
    // These hints come from CommonStyle's enum, not QStyle's, so they are compared as numbers.
    // drawDockWidgetTitle asks for the first one to decide whether it writes its title in
    // capitals.
    if (uint(hint) == CommonStyle::SH_RibbonItemUpperCase || uint(hint) == CommonStyle::SH_RibbonBackstageHideTabs)
        return 1;
    return CommonStylePrivate::ribbonStyleHint(hint, option, widget, returnData);
}

bool Office2013StylePrivate::drawToolBar(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool Office2013StylePrivate::drawPanelButtonBevel(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

void Office2013StylePrivate::initStandardPalette(QPalette &palette) const
{
    CommonStylePrivate::initStandardPalette(palette);
    // Set after the base has filled the palette, or the base's Highlight would win. Active and
    // Inactive share one colour, so a selection keeps its look when the window loses focus.
    const QColor highlight = pale(m_accentColor, 0.9);
    palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
}

QMap<QString, QPalette> Office2013StylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> list = CommonStylePrivate::getPaletteList();
    const QColor a = m_accentColor;
    const bool dark = m_theme == 2;
    const QPalette app = QGuiApplication::palette();
    // Edits one entry of the base's list. QMap::value returns a copy, or a default palette when
    // the key is missing, so the result must be inserted again to take effect.
    const auto change = [&list](const char *key, const std::function<void(QPalette &)> &edit) {
        const QString name = QString::fromLatin1(key);
        QPalette palette = list.value(name);
        edit(palette);
        list.insert(name, palette);
    };
    // Leaves the Disabled group as it was.
    const auto both = [](QPalette &p, QPalette::ColorRole role, const QColor &c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    };
    change("RibbonPageSystemRecentFileList",
           [&](QPalette &p) { p.setColor(QPalette::Active, QPalette::Highlight, lighter(a, 0.5)); });
    change("RibbonBackstageViewMenu", [&](QPalette &p) {
        const QColor c = dark ? app.color(QPalette::Dark) : a;
        both(p, QPalette::Midlight, c);
        both(p, QPalette::Light, c.lighter(130));
    });
    change("StatusSeparator", [&](QPalette &p) {
        // In the dark theme a Light of grey value 204 becomes 204 / 1.7 = 120 here, and the
        // lighter(115) below makes it 138.
        const QColor c = dark ? app.color(QPalette::Light).darker(170) : a;
        both(p, QPalette::Dark, c.lighter(115));
    });
    for (const char *key : { "StatusButton", "QStatusBar" }) {
        change(key, [&](QPalette &p) {
            // Returns before the accent rules below, so the dark theme leaves WindowText, Light
            // and Dark as the base set them.
            if (dark) {
                both(p, QPalette::ButtonText, Qt::white);
                both(p, QPalette::Button, a);
                return;
            }
            p.setColor(QPalette::Active, QPalette::ButtonText, isDarkColor(a) ? Qt::white : Qt::black);
            p.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
            // drawPanelButtonTool derives its hover and pressed shades from the Active Button
            // colour set here.
            for (const QPalette::ColorRole role : { QPalette::Button, QPalette::Light, QPalette::Dark })
                both(p, role, a);
            // The bar is drawn in the accent colour: its labels take the
            // text colour that stands out from it, not the window's.
            both(p, QPalette::WindowText, isDarkColor(a) ? Qt::white : Qt::black);
        });
    }
    return list;
}

// Returns the first descendant that is a RibbonBar, at any depth, or null. The widget itself is
// not tested, and the class is matched by name, so this code needs no ribbon header.
QWidget *Office2013StylePrivate::findRibbonBar(const QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    const QList<QWidget *> children = widget->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->inherits("RibbonBar"))
            return child;
    }
    return nullptr;
}

// Accepts the bar itself as well as a widget that contains one, so drawTitleBar can pass the
// result of findRibbonBar, null included. A bar without the property counts as not shown, since an
// invalid QVariant converts to false.
bool Office2013StylePrivate::isBackstageShown(const QWidget *widget)
{
    const QWidget *bar = (widget != nullptr && widget->inherits("RibbonBar")) ? widget : findRibbonBar(widget);
    return bar != nullptr && bar->property("backstageVisible").toBool();
}

Office2013Style::Office2013Style()
    : OfficeStyle(*new Office2013StylePrivate)
{
    // changeTheme(0) would return early, as m_theme already is 0, so the first configuration is
    // loaded by a direct call. The cast holds because the constructor passed an
    // Office2013StylePrivate to the base.
    static_cast<Office2013StylePrivate &>(orv_d()).updateTheme();
}

Office2013Style::~Office2013Style() = default;

void Office2013Style::setTheme(Theme theme)
{
    static_cast<Office2013StylePrivate &>(orv_d()).changeTheme(int(theme));
}

Office2013Style::Theme Office2013Style::theme() const
{
    return Theme(static_cast<const Office2013StylePrivate &>(orv_d()).m_theme);
}

int Office2013Style::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    // Without a mask the tool tip keeps the plain rectangle that drawPanelTipLabel frames.
    if (hint == SH_ToolTip_Mask)
        return 0;
    return CommonStyle::styleHint(hint, option, widget, returnData);
}

QRect Office2013Style::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                      SubControl subControl, const QWidget *widget) const
{
    // Captions of MDI sub-windows take Qt's own layout and skip the suite's.
    if (control == CC_TitleBar && widget != nullptr && widget->inherits("QMdiSubWindow"))
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    // The ribbon's slider starts from CommonStyle's rectangle, other controls from OfficeStyle's.
    // Both then pass through office2013SpinSliderRect, which hands back unchanged what is neither
    // a spin box nor a slider.
    if (control == CC_Slider && widget != nullptr && widget->inherits("RibbonSliderSlider")) {
        const QRect r = CommonStyle::subControlRect(control, option, subControl, widget);
        return office2013SpinSliderRect(this, control, option, subControl, widget, r, true);
    }
    const QRect r = OfficeStyle::subControlRect(control, option, subControl, widget);
    return office2013SpinSliderRect(this, control, option, subControl, widget, r, true);
}

// Takes the rectangle r that the caller has already worked out and returns it adjusted for
// sliders, or replaced for spin boxes when spinBoxes is true. An option of the wrong type also
// gets r back.
QRect office2013SpinSliderRect(const QStyle *style, QStyle::ComplexControl control, const QStyleOptionComplex *option,
                               QStyle::SubControl subControl, const QWidget *widget, QRect r, bool spinBoxes)
{
    if (control == QStyle::CC_SpinBox && spinBoxes) {
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        if (spin == nullptr)
            return r;
        // The parts are laid out from (0, 0). For a framed box of 60 by 22 and a button width of
        // 14, x is 60 - 3 - 14 + 2 = 45: the up button covers rows 3 to 10, the down button rows
        // 11 to 18, and the edit field columns 3 to 42, two short of the buttons.
        const int h = spin->rect.height();
        const int w = spin->rect.width();
        const int fw = spin->frame ? 3 : 0;
        const int bw = CommonStylePrivate::dpiScaled(14, widget);
        const int x = w - fw - bw + 2;
        const bool noButtons = spin->buttonSymbols == QAbstractSpinBox::NoButtons;
        QRect result;
        switch (subControl) {
        case QStyle::SC_SpinBoxUp:
            // With no buttons the result stays a null rectangle, and the edit field below takes
            // the whole inner width.
            if (!noButtons)
                result = QRect(x, fw, bw, h / 2 - fw);
            break;
        case QStyle::SC_SpinBoxDown:
            if (!noButtons)
                result = QRect(x, h / 2, bw, spin->rect.bottom() + 1 - fw - h / 2);
            break;
        case QStyle::SC_SpinBoxFrame:
            result = spin->rect;
            break;
        case QStyle::SC_SpinBoxEditField:
            if (noButtons)
                result = QRect(fw, fw, w - 2 * fw, h - 2 * fw);
            else
                result = QRect(fw, fw, spin->frame ? w - bw - 6 : w - bw + 2, h - 2 * fw);
            break;
        default:
            return r;
        }
        // Mirrors the part for right-to-left layouts: buttons at columns 45 to 58 of a 60 pixel
        // box move to 1 to 14.
        return QStyle::visualRect(spin->direction, spin->rect, result);
    }
    if (control != QStyle::CC_Slider)
        return r;
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (slider == nullptr)
        return r;
    const bool ribbon = widget != nullptr && widget->inherits("RibbonSliderSlider");
    const QStyle *proxy = style->proxy();
    const int off = proxy->pixelMetric(QStyle::PM_SliderTickmarkOffset, option, widget);
    QPoint c = slider->rect.center();
    // Shift of groove and handle away from the tick marks, down or to the right for ticks above or
    // left. With marks on both sides the two offsets cancel out.
    int s = 0;
    if (slider->tickPosition & QSlider::TicksAbove)
        s += off;
    if (slider->tickPosition & QSlider::TicksBelow)
        s -= off;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    // Length and thickness are asked with the slider's option and widget:
    // asked without them, the configured rows never apply.
    if (ribbon) {
        if (horizontal && subControl == QStyle::SC_SliderGroove) {
            r.setHeight(CommonStylePrivate::dpiScaled(7, widget));
        } else if (horizontal && subControl == QStyle::SC_SliderHandle) {
            const int thickness = proxy->pixelMetric(QStyle::PM_SliderThickness, option, widget);
            r.setHeight(thickness);
            r.setWidth(proxy->pixelMetric(QStyle::PM_SliderLength, option, widget));
            // Only the crosswise position is recomputed; the left edge from r stays, as it carries
            // the slider's value.
            r.moveTop(c.y() + s - thickness / 2);
        }
        return QStyle::visualRect(slider->direction, slider->rect, r);
    }
    if (subControl == QStyle::SC_SliderGroove) {
        const int k = CommonStylePrivate::dpiScaled(7, widget);
        if (horizontal) {
            r.setHeight(k);
            c.ry() += s;
        } else {
            r.setWidth(k);
            c.rx() += s;
        }
        // c already holds the tick shift, so the groove stays in line with the handle placed
        // below.
        r.moveCenter(c);
    } else if (subControl == QStyle::SC_SliderHandle) {
        const int thickness = proxy->pixelMetric(QStyle::PM_SliderThickness, option, widget);
        const int length = proxy->pixelMetric(QStyle::PM_SliderLength, option, widget);
        if (horizontal) {
            r.setHeight(thickness);
            r.setWidth(length);
            // For a slider 30 high the centre is 14; with a shift of 4 and a thickness of 18 the
            // top is 14 + 4 - 9 = 9. The position along the groove is left as r has it.
            r.moveTop(c.y() + s - thickness / 2);
        } else {
            r.setWidth(thickness);
            r.setHeight(length);
            r.moveLeft(c.x() + s - thickness / 2);
        }
    }
    return r;
}
