// The Photoshop look: themes, configuration, fonts, contents sizes and the
// geometry of spin boxes, combo boxes, sliders, title bars and MDI controls.
#include "adobephotoshopstyle.h"
#include "adobephotoshopstyle_p.h"

#include "dpihelpers.h"
#include "officedrawing_p.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleOption>

#include <cmath>
#include <limits>

namespace PhotoshopDrawing {

// Supplies the Photoshop style's colour and pixmap helpers, its theme switching, and its sizes and
// sub-control rectangles. A theme is stored as a number in the private part; updateTheme() turns
// it into a configuration name and hands that to the style, both on construction and whenever
// setTheme() changes it. Sizes and rectangles start from what CommonStyle computes and are then
// adjusted or replaced per control. Rectangles built here are worked out left to right and, in
// many branches, flipped at the end for right-to-left layouts. Polishing a menu bar records its
// height, which sizeFromContents() later uses for the MDI buttons.
QColor mixColors(const QColor &first, const QColor &second, int percent)
{
    QColor result = first;
    // The percentage is the share of the first colour, and each product is cut to an integer
    // before adding: 200 and 100 at 25 percent give 50 + 75 = 125. Alpha is not mixed but taken
    // from the first colour.
    const auto mix = [percent](int a, int b) { return a * percent / 100 + b * (100 - percent) / 100; };
    result.setRgb(mix(first.red(), second.red()), mix(first.green(), second.green()), mix(first.blue(), second.blue()),
                  first.alpha());
    return result;
}

// Picks the largest of the sizes 9, 11, 13 and 18 that does not exceed the scaled width, with 9 as
// the floor. A scaled width of 12 yields 11, and 13 yields 13.
QSize standardImageSize(const QWidget *widget)
{
    const QSize s = orv_DPIScaled(QSize(9, 9), widget);
    if (s.width() + 1 > 18)
        return QSize(18, 18);
    if (s.width() + 1 > 13)
        return QSize(13, 13);
    if (s.width() + 1 > 11)
        return QSize(11, 11);
    return QSize(9, 9);
}

// Makes a pixmap with enough device pixels for a logical size: 120 at a ratio of 1.25 becomes 150.
// Its contents are uninitialised, so the caller has to fill or fully paint it.
QPixmap createDevicePixmap(const QSize &logicalSize)
{
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const auto side = [ratio](int v) {
        // Rounded and clamped as a double, because converting a value outside the range of int
        // would be undefined.
        const double scaled = std::round(double(v) * ratio);
        return int(qBound(double(std::numeric_limits<int>::min()), scaled, double(std::numeric_limits<int>::max())));
    };
    QPixmap pixmap(side(logicalSize.width()), side(logicalSize.height()));
    // With the ratio set, a painter on the pixmap works in logical coordinates.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace PhotoshopDrawing

// The height of 19 holds until polish() meets a menu bar.
AdobePhotoshopStylePrivate::AdobePhotoshopStylePrivate()
    : m_menuBarHeight(19)
    , m_theme(AdobePhotoshopStyle::LightGray)
{
}

AdobePhotoshopStylePrivate::~AdobePhotoshopStylePrivate() = default;

void AdobePhotoshopStylePrivate::init()
{
    CommonStylePrivate::init();
}

bool AdobePhotoshopStylePrivate::isOrvaneStyle() const
{
    return true;
}

QMap<QString, QFont> AdobePhotoshopStylePrivate::getFontList() const
{
    // The family is asked for by name only; Qt substitutes when it is missing.
    QFont font = QApplication::font("QMenuBar");
    font.setFamily(QStringLiteral("Roboto"));
    // A font set in pixels reports a point size of -1. It keeps its size, since subtracting from
    // that would give an invalid one.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() - 1.0);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    QMap<QString, QFont> fonts;
    for (const char *name : { "RibbonBar", "RibbonStatusBar", "RibbonMainWindow", "RibbonBackstageView" })
        fonts.insert(QString::fromLatin1(name), font);
    return fonts;
}

// Needs m_theme to be set already. The number indexes the table directly, so the order of the
// words has to follow the numbering of Theme; a number outside the table falls back to LightGray.
void AdobePhotoshopStylePrivate::updateTheme()
{
    static const char *const words[] = { "LightGray", "Gray", "DarkGray", "Black" };
    const char *word = (m_theme >= 0 && m_theme < 4) ? words[m_theme] : words[0];
    q->setStyleConfig(QStringLiteral(":/res/AdobePhotoshop/"), QString::fromLatin1(word));
}

QColor AdobePhotoshopStylePrivate::buttonHighlightColor(const QPalette &palette, bool highlightDn, bool border,
                                                        const QWidget *widget) const
{
    Q_UNUSED(widget);
    // The border request wins, and highlightDn then has no effect. Otherwise the highlight colour
    // is brightened, a little less for the down state (factor 1.55 against 1.7).
    if (border)
        return palette.color(QPalette::Light);
    return palette.color(QPalette::Highlight).lighter(highlightDn ? 155 : 170);
}

QColor AdobePhotoshopStylePrivate::titleBarFrameColor(const QPalette &palette, bool isActive,
                                                      bool isHighlighted) const
{
    Q_UNUSED(isHighlighted);
    // Only the active state matters: it selects the palette group from which Midlight is read.
    return palette.color(isActive ? QPalette::Active : QPalette::Inactive, QPalette::Midlight);
}

QColor AdobePhotoshopStylePrivate::textGalleryItem(const QPalette &palette) const
{
    return palette.color(QPalette::WindowText);
}

// ---------------------------------------------------------------- public

AdobePhotoshopStyle::AdobePhotoshopStyle()
    : CommonStyle(*new AdobePhotoshopStylePrivate)
{
    // Registered first, because updateTheme() asks for a configuration below the :/res/ resource
    // path.
    OfficeDrawing::registerStyleSetResources();
    orv_d().updateTheme();
}

AdobePhotoshopStyle::~AdobePhotoshopStyle() = default;

AdobePhotoshopStylePrivate &AdobePhotoshopStyle::orv_d()
{
    // The cast relies on the constructor having handed CommonStyle an AdobePhotoshopStylePrivate.
    return static_cast<AdobePhotoshopStylePrivate &>(CommonStyle::orv_d());
}

const AdobePhotoshopStylePrivate &AdobePhotoshopStyle::orv_d() const
{
    return static_cast<const AdobePhotoshopStylePrivate &>(CommonStyle::orv_d());
}

void AdobePhotoshopStyle::setTheme(Theme theme)
{
    AdobePhotoshopStylePrivate &d = orv_d();
    // Setting the current theme again costs nothing. The return stands before beginUpdate(), so
    // the begin and end calls stay paired.
    if (d.m_theme == int(theme))
        return;
    d.beginUpdate(true);
    // Stored before updateTheme(), which reads it.
    d.m_theme = int(theme);
    d.updateTheme();
    d.endUpdate(true);
}

AdobePhotoshopStyle::Theme AdobePhotoshopStyle::theme() const
{
    return Theme(orv_d().m_theme);
}

void AdobePhotoshopStyle::polish(QApplication *application)
{
    CommonStyle::polish(application);
}

void AdobePhotoshopStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    // Takes the height the menu bar has at this moment; later resizing is not followed, and with
    // several menu bars the one polished last counts.
    if (qobject_cast<QMenuBar *>(widget) != nullptr)
        orv_d().m_menuBarHeight = widget->height();
    // The tip margins apply only to a widget that polishViewsAndTabs() did not claim. The tip
    // label's class is private to Qt and is therefore matched by name.
    if (!OfficeDrawing::polishViewsAndTabs(widget) && widget != nullptr && widget->inherits("QTipLabel"))
        widget->setContentsMargins(3, 0, 4, 0);
}

int AdobePhotoshopStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                   QStyleHintReturn *returnData) const
{
    return CommonStyle::styleHint(hint, option, widget, returnData);
}

// Dock widgets get their close and normal buttons from the style's own images. Other icons, and
// other widgets, go to the base class.
QIcon AdobePhotoshopStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (widget != nullptr && widget->inherits("QDockWidget")) {
        const AdobePhotoshopStylePrivate &d = orv_d();
        if (icon == SP_TitleBarCloseButton)
            return QIcon(d.standardPixmap(QStringLiteral("Image_Close"), d.imageState(), widget));
        if (icon == SP_TitleBarNormalButton)
            return QIcon(d.standardPixmap(QStringLiteral("Image_Normal"), d.imageState(), widget));
    }
    return CommonStyle::standardIcon(icon, option, widget);
}

namespace {

// Counts how many of the three MDI buttons the option asks for; zero is possible, and callers that
// divide by the result have to check for it.
int countMdiButtons(const QStyleOptionComplex *option)
{
    int n = 0;
    for (const QStyle::SubControl sc : { QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton, QStyle::SC_MdiCloseButton })
        n += (option->subControls & sc) ? 1 : 0;
    return n;
}

} // namespace

QSize AdobePhotoshopStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                            const QWidget *widget) const
{
    const AdobePhotoshopStylePrivate &d = orv_d();
    // A ribbon size that is not empty is final and skips the rules below.
    QSize size = d.ribbonSizeFromContents(type, option, contentsSize, widget);
    if (!size.isEmpty())
        return size;
    const QSize base = CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    switch (type) {
    case CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            int w = base.width();
            int h = base.height();
            // Auto-default buttons reserve room for the default frame on both sides, hence twice
            // the metric.
            const int indicator = (button->features & QStyleOptionButton::AutoDefaultButton)
                ? 2 * proxy()->pixelMetric(PM_ButtonDefaultIndicator, option, widget)
                : 0;
            const int minimum = indicator + CommonStylePrivate::dpiScaled(75, widget);
            // The minimum width holds only for buttons with text, so an icon-only button may stay
            // narrow; the minimum height holds for both. Unscaled and with an indicator metric of
            // 1, a short text button comes out at least 77 by 25.
            if (w < minimum && !button->text.isEmpty())
                w = minimum;
            h = qMax(h, indicator + CommonStylePrivate::dpiScaled(23, widget));
            size = QSize(w, h);
        }
        break;
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            int w = base.width();
            int h = base.height();
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                // A separator without text is 9 high. With text it follows the font but is at
                // least 22: a font height of 14 gives 20 and is raised to 22.
                h = item->text.isEmpty() ? 9 : qMax(QFontMetrics(item->font).height() + 6, 22);
            } else if (item->icon.isNull()) {
                h -= 2;
                w -= 6;
            } else {
                // The row must hold the icon at the size it really has, plus 4 pixels; a 16 pixel
                // icon needs at least 20.
                const int small = proxy()->pixelMetric(PM_SmallIconSize, option, widget);
                h = qMax(h, 4 + item->icon.actualSize(QSize(small, small), QIcon::Normal, QIcon::Off).height());
            }
            // A tab separates the label from its shortcut. The tests form a chain, so an item with
            // a shortcut gets these 20 pixels and none of the later additions.
            if (item->text.contains(QLatin1Char('\t'))) {
                w += 20;
            } else if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
                w += 12;
            } else if (item->menuItemType == QStyleOptionMenuItem::DefaultItem) {
                // Adds the difference between the text's bold and normal widths, leaving room for
                // a default item in bold.
                QFont bold = item->font;
                bold.setWeight(QFont::Bold);
                w += orv_horizontalAdvanceFont(QFontMetrics(bold), item->text)
                    - orv_horizontalAdvanceFont(QFontMetrics(item->font), item->text);
            }
            // Adds the row height, an icon column of at least 12 and 15 more pixels. With w = 100,
            // h = 22 and a widest icon of 16 the item is 153 wide.
            size = QSize(w + h + qMax(item->maxIconWidth, 12) + 15, h);
        }
        break;
    case CT_MenuBarItem:
        if (!base.isEmpty())
            size = base + QSize(16, 5);
        break;
    case CT_MdiControls:
        // Each button gets 19 pixels, and the height stays one below the menu bar's: three buttons
        // at a bar height of 19 give 57 by 18. Without buttons the width is zero, and the check
        // after the switch takes the base size.
        if (const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(option))
            size = QSize(19 * countMdiButtons(complex), d.m_menuBarHeight - 1);
        else
            size = QSize(60, 19);
        break;
    case CT_ItemViewItem:
        size = base;
        // The header margin is added once above and once below the item.
        size.rheight() += 2 * proxy()->pixelMetric(PM_HeaderMargin, option, widget);
        break;
    default:
        break;
    }
    // Catches types without a rule here, as well as a case that left the size empty because the
    // option had another type.
    if (size.isEmpty())
        return CommonStyle::sizeFromContents(type, option, contentsSize, widget);
    return size;
}

QRect AdobePhotoshopStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                          SubControl subControl, const QWidget *widget) const
{
    // The base rectangle serves as the fallback and, for sliders and title bars, as input to the
    // calculations below.
    QRect r = CommonStyle::subControlRect(control, option, subControl, widget);
    if (option == nullptr)
        return r;
    const QRect &o = option->rect;
    const auto mirrored = [option](const QRect &rect) { return visualRect(option->direction, option->rect, rect); };
    switch (control) {
    case CC_SpinBox: {
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        if (spin == nullptr)
            return r;
        // The buttons share the height at the middle line. For an unscaled box of 100 by 22 with a
        // frame, x is 85, the up button is (85, 3, 14, 8) and the down button (85, 11, 14, 8).
        const int c = o.height() / 2;
        const int fw = spin->frame ? 3 : 0;
        const int bw = CommonStylePrivate::dpiScaled(14, widget);
        const int x = o.width() + 2 - fw - bw;
        const bool none = spin->buttonSymbols == QAbstractSpinBox::NoButtons;
        switch (subControl) {
        case SC_SpinBoxUp:
            return none ? QRect() : mirrored(QRect(x, fw, bw, c - fw));
        case SC_SpinBoxDown:
            return none ? QRect() : mirrored(QRect(x, c, bw, o.bottom() - c + 1 - fw));
        case SC_SpinBoxFrame:
            return mirrored(o);
        case SC_SpinBoxEditField:
            if (none)
                return mirrored(QRect(fw, fw, o.width() - 2 * fw, o.height() - 2 * fw));
            // The text ends just before the buttons: in a box 100 wide with a frame the field
            // starts at 3 and is 80 wide, which leaves two columns free before x = 85.
            return mirrored(QRect(fw, fw, x - fw - qMax(fw - 1, 0), o.height() - 2 * fw));
        default:
            return mirrored(r);
        }
    }
    case CC_ComboBox: {
        const int m = CommonStylePrivate::dpiScaled(2, widget);
        const int a = CommonStylePrivate::dpiScaled(19, widget);
        if (subControl == SC_ComboBoxEditField) {
            // Takes the margin off all sides and the arrow's width off the right. Unscaled, a box
            // of 100 by 22 leaves a field of 77 by 18 at (2, 2).
            QRect edit(o.left() + m, o.top() + m, o.width() - 2 * m - a, o.height() - 2 * m);
            const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            if (combo != nullptr && !combo->editable) {
                // Only for a combo box that cannot be edited: setLeft() keeps the right edge, so
                // the field gets narrower. While pressed or open, the content moves one pixel
                // right and down.
                edit.setLeft(edit.left() + 2);
                if (combo->state & (State_Sunken | State_On))
                    edit.translate(1, 1);
            }
            return mirrored(edit);
        }
        if (subControl == SC_ComboBoxArrow)
            return mirrored(QRect(o.right() - a, o.top() - m, a, o.height() + 2 * m));
        return r;
    }
    case CC_Slider: {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (slider == nullptr)
            return r;
        const int t = proxy()->pixelMetric(PM_SliderTickmarkOffset, option, widget);
        // Ticks on one side push groove and handle towards the other by the tick offset. With
        // ticks on both sides the two shifts cancel out and the parts stay centred.
        const bool above = slider->tickPosition & QSlider::TicksAbove;
        const bool below = slider->tickPosition & QSlider::TicksBelow;
        const bool horizontal = slider->orientation == Qt::Horizontal;
        const QPoint centre = o.center();
        const bool ribbon = widget != nullptr && widget->inherits("RibbonSliderSlider");
        // The handle's size is asked with the slider, so a configured class
        // entry answers and the pointed handle keeps its width.
        const int thickness = proxy()->pixelMetric(PM_SliderThickness, option, widget);
        const int length = proxy()->pixelMetric(PM_SliderLength, option, widget);
        if (ribbon) {
            if (!horizontal)
                return mirrored(r);
            if (subControl == SC_SliderGroove)
                r.setHeight(CommonStylePrivate::dpiScaled(7, widget));
            else if (subControl == SC_SliderHandle) {
                // Only size and top are replaced; the left edge from the base class carries the
                // slider's value. With the centre at 15, a thickness of 20 and an offset of 4 for
                // ticks above, the top is 15 - 10 + 4 = 9.
                r.setSize(QSize(length, thickness));
                r.moveTop(centre.y() - thickness / 2 + (above ? t : 0) - (below ? t : 0));
            }
            return mirrored(r);
        }
        if (subControl == SC_SliderGroove) {
            const int g = CommonStylePrivate::dpiScaled(7, widget);
            if (horizontal) {
                r.setHeight(g);
                // The groove stays centred along the slider and moves only across it, by the same
                // shift as the handle.
                r.moveCenter(QPoint(r.center().x(), centre.y() + (above ? t : 0) - (below ? t : 0)));
            } else {
                r.setWidth(g);
                r.moveCenter(QPoint(centre.x() + (above ? t : 0) - (below ? t : 0), r.center().y()));
            }
        } else if (subControl == SC_SliderHandle) {
            if (horizontal) {
                r.setSize(QSize(length, thickness));
                r.moveTop(centre.y() - thickness / 2 + (above ? t : 0) - (below ? t : 0));
            } else {
                // For a vertical slider length and thickness change places, and the top edge from
                // the base class carries the value.
                r.setSize(QSize(thickness, length));
                r.moveLeft(centre.x() - thickness / 2 + (above ? t : 0) - (below ? t : 0));
            }
        }
        return mirrored(r);
    }
    case CC_TitleBar: {
        const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
        if (bar == nullptr)
            return r;
        const int rt = r.top();
        const int rh = r.height();
        // s is the side of a button, derived from the base rectangle of the requested part. A bar
        // 30 high with a part at top 4 and height 20 gives 30 - 9 - 4 = 17, and a step of 27.
        const int s = o.height() - rh * 46 / 100 - rt;
        const int step = s + 10;
        const Qt::WindowFlags flags = bar->titleBarFlags;
        const bool minimized = bar->titleBarState & Qt::WindowMinimized;
        const bool maximized = bar->titleBarState & Qt::WindowMaximized;
        if (subControl == SC_TitleBarSysMenu) {
            // Only where the caller draws one: a frame without it keeps the
            // hint for its close button, and the zone belongs to the caption.
            if ((flags & Qt::WindowSystemMenuHint) && (bar->subControls & SC_TitleBarSysMenu))
                return mirrored(QRect(o.left() + 8, o.top() + s / 2, s, s));
            return QRect();
        }
        // The engine's rectangles are laid out for the direction already.
        if (subControl == SC_TitleBarLabel) {
            if (!(flags & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint)))
                return r;
            QRect label = o;
            // Makes room for the menu icon on the left and the wide close button on the right.
            // With s = 17 the right edge moves in by 61, and the loop below takes another 27 for
            // each further button hint.
            if (flags & Qt::WindowSystemMenuHint) {
                label.setLeft(label.left() + step);
                label.setRight(label.right() - (3 * s + 10));
            }
            for (const Qt::WindowType hint : { Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                               Qt::WindowShadeButtonHint, Qt::WindowContextHelpButtonHint }) {
                if (flags & hint)
                    label.setRight(label.right() - step);
            }
            return mirrored(label);
        }
        struct Button
        {
            SubControl sc;
            bool shown;
        };
        // Listed from left to right as they stand in the bar, so the order is the layout. A
        // minimised or maximised window shows the normal button in place of the one that brought
        // it there, and shade and unshade exclude each other.
        const Button order[] = {
            { SC_TitleBarContextHelpButton, bool(flags & Qt::WindowContextHelpButtonHint) },
            { SC_TitleBarMinButton, !minimized && (flags & Qt::WindowMinimizeButtonHint) },
            { SC_TitleBarNormalButton,
              (minimized && (flags & Qt::WindowMinimizeButtonHint)) || (maximized && (flags & Qt::WindowMaximizeButtonHint)) },
            { SC_TitleBarMaxButton, !maximized && (flags & Qt::WindowMaximizeButtonHint) },
            { SC_TitleBarShadeButton, !minimized && (flags & Qt::WindowShadeButtonHint) },
            { SC_TitleBarUnshadeButton, minimized && (flags & Qt::WindowShadeButtonHint) },
            { SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint) },
        };
        int start = -1;
        for (int i = 0; i < int(std::size(order)); ++i) {
            if (order[i].sc == subControl)
                start = i;
        }
        // A part that is no button, or one that is not shown, keeps the base rectangle.
        if (start < 0 || !order[start].shown)
            return r;
        const auto widthOf = [&](SubControl sc) { return sc == SC_TitleBarCloseButton ? 2 * s + 10 : step; };
        int offset = 0;
        // Adds up the requested button and the shown ones to its right, which gives the distance
        // of its left edge from the bar's right end. With s = 17 the close button takes 44, so a
        // maximise button beside it starts 71 from there.
        for (int i = start; i < int(std::size(order)); ++i) {
            if (order[i].shown)
                offset += widthOf(order[i].sc);
        }
        QRect button(o.right() - 6 - offset, o.top() + rt, widthOf(subControl), s);
        // One column wider and one to the left, so neighbours overlap by a column. In a bar 300
        // wide with s = 17 the close button spans 248 to 292 and the maximise button beside it 221
        // to 248.
        button.setWidth(button.width() + 1);
        button.translate(-1, 0);
        return mirrored(button);
    }
    case CC_MdiControls: {
        const int n = countMdiButtons(option);
        // Returns before the divisions by n below.
        if (n == 0)
            return r;
        QRect cell = o;
        // Makes the cells square and centres them in the height. For 57 by 22 with three buttons
        // the cell height becomes 19 and the top (22 - 19) / 2 + 1 = 2.
        if (o.width() / n != o.height()) {
            cell.setTop((o.height() - o.width() / n) / 2 + 1);
            cell.setHeight(o.width() / n);
        }
        // A single button gives up two pixels of its cell, several give up one each: three in a
        // width of 57 are 18 wide.
        const int bw = n == 1 ? cell.width() / n - 2 : cell.width() / n - 1;
        const bool hasMin = option->subControls & SC_MdiMinButton;
        const bool hasNormal = option->subControls & SC_MdiNormalButton;
        int x = 0;
        if (subControl == SC_MdiNormalButton) {
            x = hasMin ? bw : 0;
        } else if (subControl == SC_MdiCloseButton) {
            // The close button comes last, so its place depends on which others are shown: third
            // after both, second after one, first when alone.
            if (n == 1)
                x = 0;
            else if (hasNormal && (n == 3 || hasMin))
                x = 2 * bw;
            else
                x = bw;
        }
        return QRect(x, 0, bw, cell.height()).translated(0, cell.top());
    }
    default:
        return r;
    }
}
