// The Office 2016 style: what it changes over the Office 2013 drawing, most
// of it by theme (0 Colorful, 1 White, 2 DarkGray, 3 Black).
#include "office2016style.h"
#include "office2016style_p.h"

#include "officedrawing_p.h"
#include "ribboncontextualtaboption.h"
#include "ribbonoptionheaderstyleoption.h"
#include "ribbonstyleoption.h"
#include "titlebarstyleoption.h"

#include <QtWidgets/QStyleOption>

#include <cmath>
#include <functional>

using namespace OfficeDrawing;

namespace {

// Walks the QObject parent chain starting at the widget itself, so the widget, its parent and
// deeper ancestors all count as a match. A null widget skips the loop and gives false, which lets
// standardPixmap() pass its widget on unchecked. Classes are named by string, so no ribbon header
// is needed here.
bool inheritsUpwards(const QWidget *widget, const char *className)
{
    for (const QObject *object = widget; object != nullptr; object = object->parent()) {
        if (object->inherits(className))
            return true;
    }
    return false;
}

// Tests the direct parent only, not the object itself or anything higher up. Passing
// widget->parent() instead of the widget therefore tests the grandparent, as
// buttonHighlightColor() does for buttons of the quick access bar.
bool parentInherits(const QObject *object, const char *className)
{
    return object != nullptr && object->parent() != nullptr && object->parent()->inherits(className);
}

} // namespace

Office2016StylePrivate::Office2016StylePrivate() = default;

Office2016StylePrivate::~Office2016StylePrivate() = default;

// Turns the theme number into the word that setStyleConfig() receives along with the resource root
// and the full list of theme words. The order of the array is the meaning of m_theme: 2 picks
// "DarkGray", and reordering the words would load another theme's data.
void Office2016StylePrivate::updateTheme()
{
    static const char *const words[] = { "Colorful", "White", "DarkGray", "Black" };
    QStringList bundleThemes;
    for (const char *w : words)
        bundleThemes.append(QString::fromLatin1(w));
    // The range check keeps at() from reading past the list; a number outside 0 to 3 gives an
    // empty word.
    const QString word = (m_theme >= 0 && m_theme < 4) ? bundleThemes.at(m_theme) : QString();
    OfficeDrawing::setStyleConfig(*this, QStringLiteral(":/res/Office2016/"), word, bundleThemes);
}

// The two dark themes go straight to the common palette and skip the Office 2013 one, which themes
// 0 and 1 still use.
void Office2016StylePrivate::initStandardPalette(QPalette &palette) const
{
    if (m_theme == 2 || m_theme == 3)
        CommonStylePrivate::initStandardPalette(palette);
    else
        Office2013StylePrivate::initStandardPalette(palette);
}

// Starts from the common list rather than the Office 2013 one and then edits single entries by
// class name. Each edit changes only the roles it names, so the other colours of an entry stay as
// the common list set them.
QMap<QString, QPalette> Office2016StylePrivate::getPaletteList() const
{
    QMap<QString, QPalette> list = CommonStylePrivate::getPaletteList();
    const QColor a = m_accentColor;
    // Copies the entry out, edits the copy and puts it back under the same key. If the list has no
    // such key, value() yields a default QPalette, so the edit then creates the entry instead of
    // failing.
    const auto change = [&list](const char *key, const std::function<void(QPalette &)> &edit) {
        const QString name = QString::fromLatin1(key);
        QPalette palette = list.value(name);
        edit(palette);
        list.insert(name, palette);
    };
    // Sets the Active and Inactive groups alike, so the colour does not change when the window
    // loses focus. The Disabled group is left alone.
    const auto both = [](QPalette &p, QPalette::ColorRole role, const QColor &c) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
    };
    const bool dark = m_theme == 2 || m_theme == 3;
    change("RibbonPageSystemRecentFileList", [&](QPalette &p) {
        p.setColor(QPalette::Active, QPalette::Highlight, dark ? lighter(a, 0.5) : QColor(0xCA, 0xCA, 0xCA));
    });
    if (m_theme == 0 || m_theme == 1) {
        change("RibbonBackstageViewMenu", [&](QPalette &p) {
            both(p, QPalette::Midlight, a);
            both(p, QPalette::Light, a.lighter(130));
        });
    }
    change("StatusSeparator", [&](QPalette &p) { both(p, QPalette::Dark, a.lighter(115)); });
    // The bar and its buttons get the same edits so that they match. Themes 0 and 3 go through the
    // loop without changing a colour; theme 2 changes only the button text.
    for (const char *key : { "StatusButton", "QStatusBar" }) {
        change(key, [&](QPalette &p) {
            if (m_theme == 2) {
                both(p, QPalette::ButtonText, Qt::white);
            } else if (m_theme == 1) {
                both(p, QPalette::ButtonText, Qt::white);
                // In the White theme the accent fills the button, light and dark roles, which is
                // why the text roles need their own colours here.
                for (const QPalette::ColorRole role : { QPalette::Button, QPalette::Light, QPalette::Dark })
                    both(p, role, a);
                // Labels on the accent-coloured bar.
                both(p, QPalette::WindowText, isDarkColor(a) ? Qt::white : Qt::black);
            }
        });
    }
    return list;
}

// In the Colorful theme this paints a flat fill for status bar buttons, meaning a StatusButton or
// a direct child of a QStatusBar. Other buttons, other themes and a null option or widget go to
// the Office 2013 drawing.
bool Office2016StylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    if (m_theme == 0 && option != nullptr && widget != nullptr
        && (widget->inherits("StatusButton") || parentInherits(widget, "QStatusBar"))) {
        QColor color = option->palette.color(QPalette::Active, QPalette::Button);
        const QStyle::State state = option->state;
        if (state & (QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_Raised | QStyle::State_On)) {
            // Sunken is tested before hover, so a pressed button under the mouse takes 0.1 and not
            // 0.01. A button that is only On or Raised also takes 0.1. With none of these states
            // the plain Button colour set above is kept.
            const double f = (state & QStyle::State_Sunken) ? 0.1 : (state & QStyle::State_MouseOver) ? 0.01 : 0.1;
            color = darker(option->palette.color(QPalette::Shadow), f);
        }
        painter->fillRect(option->rect, color);
        return true;
    }
    return Office2013StylePrivate::drawPanelButtonTool(option, painter, widget);
}

// Colorful uses the common drawing, the dark themes fill the whole rectangle with one colour, and
// White keeps the Office 2013 bar. The dark fill comes from statusBarColor(), so anything that
// asks for that colour gets the one painted here.
bool Office2016StylePrivate::drawPanelStatusBar(const QStyleOption *option, QPainter *painter,
                                                const QWidget *widget) const
{
    if (m_theme == 0)
        return CommonStylePrivate::drawPanelStatusBar(option, painter, widget);
    if (m_theme == 2 || m_theme == 3) {
        if (option == nullptr)
            return false;
        painter->fillRect(option->rect, statusBarColor(option->palette));
        return true;
    }
    return Office2013StylePrivate::drawPanelStatusBar(option, painter, widget);
}

QColor Office2016StylePrivate::statusBarColor(const QPalette &palette) const
{
    // Colorful draws no status bar: the window shows through it.
    if (m_theme == 0 || m_theme == 2 || m_theme == 3)
        return palette.color(QPalette::Window);
    return Office2013StylePrivate::statusBarColor(palette);
}

bool Office2016StylePrivate::drawSizeGrip(const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (m_theme != 0 || option == nullptr)
        return Office2013StylePrivate::drawSizeGrip(option, painter, widget);
    const QColor color = option->palette.color(QPalette::Dark).darker(110);
    const QRect &r = option->rect;
    // Builds a triangle of six 2 by 2 squares, 4 pixels apart, in the bottom right corner: three
    // in the lowest row, then two, then one. With right() 99 and bottom() 19 the lowest row starts
    // at x 97, 93 and 89 with y 17, and the single top square is at 97, 9.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j <= 2 - i; ++j)
            painter->fillRect(QRect(r.right() - 2 - 4 * j, r.bottom() - 2 - 4 * i, 2, 2), color);
    }
    return true;
}

// Paints the ground behind the ribbon's title and tabs for themes 0, 2 and 3; other themes use the
// common drawing. The option is checked first, so an unsuitable one returns false in every theme.
// The fill comes first and the strip for the quick access bar last, because they overlap.
bool Office2016StylePrivate::drawRibbonBarArea(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    const auto *ribbon = recordAs<RibbonStyleOption>(option);
    if (ribbon == nullptr)
        return false;
    if (m_theme != 0 && m_theme != 2 && m_theme != 3)
        return CommonStylePrivate::drawRibbonBarArea(option, painter, widget);
    const QPalette &p = ribbon->palette;
    // Leaves the last pixel row out of the fill. In the Colorful theme a minimized ribbon draws
    // its closing line in exactly that row, which is why the line uses ribbon->rect and not r.
    const QRect r = ribbon->rect.adjusted(0, 0, 0, -1);
    const bool backstage = ribbon->backstageVisible;
    // Colour of the strip painted at the end. The Colorful branch keeps Window; the two dark
    // branches replace it to suit their own ground.
    QPalette::ColorRole bottomRole = QPalette::Window;
    if (m_theme == 0) {
        if (backstage)
            painter->fillRect(r, p.brush(QPalette::Button));
        else
            painter->fillRect(r, m_accentColor);
        if (ribbon->minimized) {
            const QPen saved = painter->pen();
            painter->setPen(p.color(QPalette::Midlight));
            painter->drawLine(ribbon->rect.bottomLeft(), ribbon->rect.bottomRight());
            painter->setPen(saved);
        }
    } else if (m_theme == 2) {
        painter->fillRect(r, p.color(backstage ? QPalette::Midlight : QPalette::Dark));
        bottomRole = QPalette::Midlight;
    } else {
        painter->fillRect(r, p.color(backstage ? QPalette::Dark : QPalette::Window));
        bottomRole = QPalette::Button;
    }
    // At position 2 a strip along the bottom is repainted in the role chosen above. Both corner
    // points are inside the QRect, so it is one row taller than titleBarHeight: with bottom() 149
    // and a height of 30 it covers rows 119 to 149. It includes the last row and so covers the
    // minimized line drawn earlier.
    if (ribbon->quickAccessBarPosition == 2) {
        const QRect &o = ribbon->rect;
        painter->fillRect(QRect(QPoint(o.left(), o.bottom() - ribbon->titleBarHeight), o.bottomRight()),
                          p.color(bottomRole));
    }
    return true;
}

// Paints only the tab's ground, and for a tab that is neither selected nor hovered it paints
// nothing, so the bar behind shows through. White keeps the Office 2013 tab. An option of the
// wrong type returns true with nothing drawn.
bool Office2016StylePrivate::drawRibbonTab(const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    if (m_theme == 1)
        return Office2013StylePrivate::drawRibbonTab(option, painter, widget);
    const auto *tab = recordAs<RibbonOptionHeaderStyleOption>(option);
    if (tab == nullptr)
        return true;
    QRectF rf(tab->rect);
    const int ov = q->proxy()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabPageOverlap), option, widget);
    const bool selected = tab->state & QStyle::State_Selected;
    // Only the selected tab keeps its full height and reaches into the overlap with the page
    // below. Others are cut short, so a hover fill stays off the page: a height of 24 with an
    // overlap of 1 leaves 23.
    if (!selected)
        rf.adjust(0, 0, 0, -ov);
    if (selected) {
        drawSelectedRibbonTab(tab, rf, painter, 1);
    } else if (tab->state & QStyle::State_MouseOver) {
        // Black lightens the palette's button colour for hover, while the other themes that get
        // here lighten the accent.
        const QColor c = m_theme == 3 ? tab->palette.color(QPalette::Button) : m_accentColor;
        painter->fillRect(rf, lighter(c, 0.1));
    }
    return true;
}

namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by how
// bright the eye sees it. The result runs from 0 for black to 1 for white. Alpha plays no part.
double contextTitleLuminance(const QColor &color)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// WCAG contrast ratio. Putting the larger luminance on top makes the order of the arguments
// irrelevant, and the 0.05 keeps the divisor above zero. Equal colours give 1, and black with
// white gives 1.05 / 0.05 = 21.
double contextTitleContrast(const QColor &a, const QColor &b)
{
    const double la = contextTitleLuminance(a);
    const double lb = contextTitleLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The wanted colour where it reads on the ground at 4.5:1; else the same hue
// moved towards black or white, whichever reads better, until it does.
QColor readableContextTitle(const QColor &wanted, const QColor &ground)
{
    constexpr double legible = 4.5;
    if (contextTitleContrast(wanted, ground) >= legible)
        return wanted;
    // The direction is chosen by the ground and not by the wanted colour, since the text has to
    // move away from the ground. On a tie white wins.
    const QColor end = contextTitleContrast(Qt::white, ground) >= contextTitleContrast(Qt::black, ground) ? QColor(Qt::white)
                                                                                         : QColor(Qt::black);
    // Moves in tenths and stops at the first legible mix, so the text keeps as much of its colour
    // as it can. Yellow on white starts at about 1.07 and heads for black: half way it reaches
    // about 4.2, which is still too low, and step 6 gives about 6.1 and is returned.
    for (int step = 1; step <= 10; ++step) {
        const double t = step / 10.0;
        const QColor mixed = QColor::fromRgbF(float(wanted.redF() + (end.redF() - wanted.redF()) * t),
                                              float(wanted.greenF() + (end.greenF() - wanted.greenF()) * t),
                                              float(wanted.blueF() + (end.blueF() - wanted.blueF()) * t));
        if (contextTitleContrast(mixed, ground) >= legible)
            return mixed;
    }
    // Step 10 is already pure black or white, and the better of those two reaches at least about
    // 4.58 on any opaque ground. This return is a fallback for the compiler and for rounding.
    return end;
}

} // namespace

// Paints a context header: the ground, a 5 pixel band of the context colour along the top, then
// the centred caption. The ground has to be settled before the text colour, because legibility is
// measured against it. An option that is not a RibbonContextualTabOption goes to the Office 2013
// drawing.
bool Office2016StylePrivate::drawRibbonContextualTab(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    const auto *header = qstyleoption_cast<const RibbonContextualTabOption *>(option);
    if (header == nullptr)
        return Office2013StylePrivate::drawRibbonContextualTab(option, painter, widget);
    const QColor c = header->color;
    QColor fill;
    if (m_theme == 0) {
        fill = darker(m_accentColor, 0.1);
    } else {
        // Other themes take the ground from the style data. When that has no valid colour, a pale
        // tint of the context colour stands in.
        fill = colorSubControl(QStringLiteral("RibbonTitleBarWidget"), QStringLiteral("ContextTab"), QPalette::Active,
                               QPalette::Window);
        if (!fill.isValid())
            fill = pale(c, 0.97);
    }
    const QRect &r = header->rect;
    painter->fillRect(r, fill);
    const QFont savedFont = painter->font();
    const QPen savedPen = painter->pen();
    painter->setFont(header->font);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 5), c);
    QString caption = header->text;
    // Asked through the proxy, so a QProxyStyle wrapped around this style can override the answer
    // of ribbonStyleHint(). The change is made before eliding because capitals are usually wider
    // and the width must be measured on the final text.
    if (q->proxy()->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase), option, widget) != 0)
        caption = caption.toUpper();
    // The page's own text colour where it gives one; the context colour
    // otherwise. Either is kept only where it reads on the header.
    painter->setPen(readableContextTitle(header->textColor.isValid() ? header->textColor : c, fill));
    painter->drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(caption, Qt::ElideRight, r.width()));
    painter->setPen(savedPen);
    painter->setFont(savedFont);
    return true;
}

// Draws only the caption text here; no background is filled. White uses the common drawing
// instead.
bool Office2016StylePrivate::drawRibbonTitleBarWidget(const QStyleOptionComplex *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    if (m_theme == 1)
        return CommonStylePrivate::drawRibbonTitleBarWidget(option, painter, widget);
    const auto *title = recordAs<TitleBarStyleOption>(option);
    if (title == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    // A copy, so that the text colour can be changed below without touching the option, which is
    // const.
    QPalette palette = title->palette;
    // When the open backstage hides the tabs, the caption switches to BrightText. Both the Active
    // and Inactive groups are set so the caption keeps that colour when the window is not active.
    if (title->backstageVisible
        && proxy->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs), option, widget) != 0) {
        const QColor bright = palette.color(QPalette::BrightText);
        palette.setColor(QPalette::Active, QPalette::WindowText, bright);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, bright);
    }
    const QFont saved = painter->font();
    // The font must be set before eliding, because fontMetrics() measures with the painter's
    // current font. It is put back after drawing.
    painter->setFont(title->captionFont);
    const QString text =
        painter->fontMetrics().elidedText(title->text, Qt::ElideRight, title->captionRect.width());
    proxy->drawItemText(painter, title->captionRect, title->captionAlignment, palette, true, text,
                        QPalette::WindowText);
    painter->setFont(saved);
    return true;
}

// Ribbon captions are never put in capitals in this style; every other hint keeps its Office 2013
// answer.
int Office2016StylePrivate::ribbonStyleHint(QStyle::StyleHint hint, const QStyleOption *option,
                                            const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (uint(hint) == CommonStyle::SH_RibbonItemUpperCase)
        return 0;
    return Office2013StylePrivate::ribbonStyleHint(hint, option, widget, returnData);
}

// Tries this style's own image for the two ribbon glyphs and falls back to the common pixmap when
// there is none or it comes back null. A null option is treated like a disabled one and selects
// Gray.
QPixmap Office2016StylePrivate::ribbonStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                                     const QWidget *widget) const
{
    const ImageState state = (option == nullptr || !(option->state & QStyle::State_Enabled)) ? Gray : Black;
    QPixmap result;
    if (uint(pixmap) == CommonStyle::SP_RibbonButtonPopupMenu)
        result = standardPixmap(QStringLiteral("Image_RibbonButtonPopupMenu"), state, widget);
    else if (uint(pixmap) == CommonStyle::SP_RibbonGroupOption)
        result = standardPixmap(QStringLiteral("Image_GroupOption"), state, widget);
    if (!result.isNull())
        return result;
    return CommonStylePrivate::ribbonStandardPixmap(pixmap, option, widget);
}

// Goes directly to the common lookup and so passes over the Office 2013 layer.
QColor Office2016StylePrivate::colorSubControl(const QString &className, const QString &subControl,
                                               QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    return CommonStylePrivate::colorSubControl(className, subControl, group, role);
}

// Picks the fill or border colour for a highlighted or pressed button, going from the most
// specific place to the most general: backstage view, buttons lying on the Colorful accent,
// top-level windows, then everything else by theme. The first match returns, so the order of the
// blocks matters.
QColor Office2016StylePrivate::buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                                    const QWidget *widget) const
{
    const QColor &a = m_accentColor;
    if (widget != nullptr && widget->inherits("RibbonBackstageView"))
        return lighter(a, border ? 0.2 : (highlightDn ? 0.11 : 0.19));
    // These buttons sit directly on the accent-coloured bar in the Colorful theme, so their
    // highlight is a shade of the accent. A tool button counts only if its parent is the quick
    // access bar and its grandparent is the title bar.
    if (m_theme == 0 && widget != nullptr
        && ((widget->inherits("RibbonButton") && parentInherits(widget, "RibbonTabBar"))
            || (widget->inherits("QToolButton") && parentInherits(widget, "RibbonQuickAccessBar")
                && parentInherits(widget->parent(), "RibbonTitleBarWidget")))) {
        return highlightDn ? darker(a, 0.1) : lighter(a, 0.14);
    }
    // Covers top-level widgets other than the two button classes. The base colour is settled in
    // steps, each able to replace the one before, and only then shaded by theme. The border flag
    // has no effect in this block.
    if (widget != nullptr && widget->isWindow() && !widget->inherits("RibbonButton")
        && !widget->inherits("QToolButton")) {
        const bool backstage = isBackstageShown(widget);
        QColor c = (backstage && m_theme == 0) ? palette.color(QPalette::Shadow) : a;
        if (m_theme == 2 || m_theme == 3 || (m_theme == 0 && widget->inherits("QMenu")))
            c = palette.color(QPalette::Shadow);
        // Comes last among the choices of base colour, so an Active Highlight of pure red wins
        // over both accent and Shadow. White uses a red of half the brightness.
        if (palette.color(QPalette::Active, QPalette::Highlight) == QColor(Qt::red))
            c = m_theme == 1 ? QColor(Qt::red).darker(200) : QColor(Qt::red);
        switch (m_theme) {
        case 0:
            return highlightDn ? darker(c, 0.1) : lighter(c, backstage ? 0.05 : 0.14);
        case 1:
            return lighter(c, highlightDn ? 1.35 : 1.45);
        case 2:
            return lighter(c, highlightDn ? 0.5 : 0.0);
        case 3:
            return lighter(c, highlightDn ? 0.5 : 0.2);
        // A theme number outside 0 to 3 leaves the switch without a result and carries on to the
        // general rules below.
        default:
            break;
        }
    }
    if (m_theme == 1)
        return lighter(a, highlightDn ? 1.3 : (border ? 1.2 : 1.4));
    const QColor s = palette.color(QPalette::Shadow);
    if (m_theme == 3)
        return lighter(s, highlightDn ? 0.4 : 0.8);
    // Reached by Colorful and DarkGray. Borders are darkened more than fills so that they stand
    // out, and the pressed state more than hover: 0.3 and 0.2 for a border, 0.1 and 0.01 for a
    // fill.
    const double f = border ? (highlightDn ? 0.3 : 0.2) : (highlightDn ? 0.1 : 0.01);
    return darker(s, f);
}

// Takes the Office 2013 colour first and replaces it only for highlighted frames in the two dark
// themes. Colorful and White keep the base in every state.
QColor Office2016StylePrivate::titleBarFrameColor(const QPalette &palette, bool isActive, bool isHighlighted) const
{
    const QColor base = Office2013StylePrivate::titleBarFrameColor(palette, isActive, isHighlighted);
    if (!isHighlighted)
        return base;
    if (m_theme == 2) {
        if (isActive)
            return palette.color(QPalette::Active, QPalette::Dark);
        return palette.color(QPalette::Shadow);
    }
    if (m_theme == 3)
        return isActive ? palette.color(QPalette::Light) : QColor(Qt::black);
    return base;
}

QColor Office2016StylePrivate::titleBarBackgroundColor(const QPalette &palette, bool backstageVisible) const
{
    switch (m_theme) {
    case 0:
        return backstageVisible ? palette.color(QPalette::Window) : m_accentColor;
    case 2:
        return palette.color(backstageVisible ? QPalette::Midlight : QPalette::Dark);
    case 3:
        // With the backstage open, Black reads its colour from the style data rather than from the
        // palette passed in. The lookup asks for the Window role, so the text role swap in
        // titleBarBrushSubControl() does not affect it.
        if (backstageVisible) {
            return titleBarBrushSubControl(QStringLiteral("QMainWindow"), QStringLiteral("BackstageTitleBar"),
                                           QPalette::Active, QPalette::Window, QStyle::State_None, true)
                .color();
        }
        return Office2013StylePrivate::titleBarBackgroundColor(palette, backstageVisible);
    default:
        return Office2013StylePrivate::titleBarBackgroundColor(palette, backstageVisible);
    }
}

QBrush Office2016StylePrivate::titleBarBrushSubControl(const QString &className, const QString &subControl,
                                                       QPalette::ColorGroup group, QPalette::ColorRole role,
                                                       QStyle::State state, bool backstageVisible) const
{
    Q_UNUSED(state);
    // Only the text role is swapped, and only in Colorful and DarkGray while the backstage is
    // open. All other requests reach the common lookup unchanged, and the state is not used.
    if (backstageVisible && (m_theme == 0 || m_theme == 2) && role == QPalette::WindowText)
        role = QPalette::BrightText;
    return CommonStylePrivate::brushSubControl(className, subControl, group, role);
}

// A null option gives the accent in every theme, because hover and selected are then both false or
// the case tests for null itself.
QColor Office2016StylePrivate::ribbonTabTextColor(const QStyleOption *option) const
{
    const bool hover = option != nullptr && (option->state & QStyle::State_MouseOver);
    const bool selected = option != nullptr && (option->state & QStyle::State_Selected);
    switch (m_theme) {
    case 0:
        // Selection beats hover: a selected tab keeps the plain accent even under the mouse, and
        // only an unselected one brightens.
        return (hover && !selected) ? m_accentColor.lighter(240) : m_accentColor;
    case 2:
        if (option == nullptr)
            return m_accentColor;
        return option->palette.color(selected ? QPalette::Text : QPalette::WindowText);
    // In Black the accent marks an idle tab, while hover and selection switch to the window text
    // colour.
    case 3:
        if (option != nullptr && (hover || selected))
            return option->palette.color(QPalette::WindowText);
        return m_accentColor;
    default:
        return m_accentColor;
    }
}

// The tests run from pressed to hover to idle, so a pressed menu part keeps its pressed colour
// although the mouse is over it.
QColor Office2016StylePrivate::systemButtonColor(const QStyleOption *option, const QWidget *widget) const
{
    Q_UNUSED(widget);
    const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option);
    if (complex != nullptr && (complex->activeSubControls & QStyle::SC_ToolButtonMenu)
        && (complex->state & QStyle::State_Sunken))
        return m_accentColor.lighter(70);
    if (option != nullptr && (option->state & QStyle::State_MouseOver))
        return m_accentColor.lighter(125);
    if ((m_theme == 2 || m_theme == 3) && option != nullptr)
        return option->palette.color(QPalette::Button);
    return m_accentColor;
}

QColor Office2016StylePrivate::backstageFrameColor(const QPalette &palette) const
{
    return (m_theme == 2 || m_theme == 3) ? palette.color(QPalette::Window) : m_accentColor;
}

// The private object is created here and handed to the base class. Its own constructor loads
// nothing, so updateTheme() has to run here for the style to have its data before first use. The
// cast holds because this constructor supplied the object.
Office2016Style::Office2016Style()
    : OfficeStyle(*new Office2016StylePrivate)
{
    static_cast<Office2016StylePrivate &>(orv_d()).updateTheme();
}

Office2016Style::~Office2016Style() = default;

// The enum value is passed on as a plain number and later indexes the word list in updateTheme(),
// so the Theme enumerators must keep the same order as those words.
void Office2016Style::setTheme(Theme theme)
{
    static_cast<Office2013StylePrivate &>(orv_d()).changeTheme(int(theme));
}

Office2016Style::Theme Office2016Style::theme() const
{
    return Theme(static_cast<const Office2013StylePrivate &>(orv_d()).m_theme);
}

int Office2016Style::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    return CommonStyle::styleHint(hint, option, widget, returnData);
}

// MDI subwindow title bars take Qt's own geometry. For other controls the base rectangle is
// computed first and then handed to office2013SpinSliderRect() to adjust; the ribbon's slider
// differs only in starting from CommonStyle instead of OfficeStyle.
QRect Office2016Style::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                      SubControl subControl, const QWidget *widget) const
{
    if (control == CC_TitleBar && widget != nullptr && widget->inherits("QMdiSubWindow"))
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    if (control == CC_Slider && widget != nullptr && widget->inherits("RibbonSliderSlider")) {
        const QRect r = CommonStyle::subControlRect(control, option, subControl, widget);
        return office2013SpinSliderRect(this, control, option, subControl, widget, r, false);
    }
    const QRect r = OfficeStyle::subControlRect(control, option, subControl, widget);
    return office2013SpinSliderRect(this, control, option, subControl, widget, r, false);
}

QPixmap Office2016Style::standardPixmap(StandardPixmap pixmap, const QStyleOption *option,
                                        const QWidget *widget) const
{
    const auto &d = static_cast<const Office2013StylePrivate &>(orv_d());
    // A null option counts as enabled here and selects the White image, the reverse of
    // ribbonStandardPixmap().
    const CommonStylePrivate::ImageState state = (option == nullptr || (option->state & State_Enabled))
        ? CommonStylePrivate::White
        : CommonStylePrivate::Gray;
    QPixmap result;
    // Special images are used only inside the named bars, at any depth, and only in the themes
    // listed. Elsewhere, or when the image is null, the result stays null and OfficeStyle answers.
    if (uint(pixmap) == SP_RibbonButtonPopupMenu && d.m_theme == 2 && inheritsUpwards(widget, "RibbonQuickAccessBar"))
        result = d.standardPixmap(QStringLiteral("Image_RibbonButtonPopupMenu"), state, widget);
    else if (pixmap == SP_ArrowUp && (d.m_theme == 0 || d.m_theme == 2) && inheritsUpwards(widget, "RibbonTabBar"))
        result = d.standardPixmap(QStringLiteral("Image_ShadedArrowUp"), state, widget);
    if (!result.isNull())
        return result;
    return OfficeStyle::standardPixmap(pixmap, option, widget);
}

// Dock widgets get their close and normal buttons from this style's own images, in the Black state
// whatever the theme or option. The widget itself must be the QDockWidget; a child of one gets the
// common icon.
QIcon Office2016Style::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (widget != nullptr && widget->inherits("QDockWidget")) {
        const auto &d = static_cast<const Office2013StylePrivate &>(orv_d());
        if (icon == SP_TitleBarCloseButton)
            return QIcon(d.standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Black, widget));
        if (icon == SP_TitleBarNormalButton)
            return QIcon(d.standardPixmap(QStringLiteral("Image_Normal"), CommonStylePrivate::Black, widget));
    }
    return CommonStyle::standardIcon(icon, option, widget);
}
