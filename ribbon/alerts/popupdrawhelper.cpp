/*
 * Paints the alert's frame and caption as Qt proxy styles, with derived classes for the different
 * looks. The frame comes from drawPrimitive and the caption from drawComplexControl, which asks
 * subControlRect where the text and close button lie. Hit testing asks the same function, so the
 * drawn and the clickable button agree. refreshColors has to run before painting, because the
 * constructors only copy the application palette. Requests that don't concern an alert end up at
 * the wrapped style.
 */
#include "popupdrawhelper.h"

#include "styleoptionpopuptitlebar.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

namespace {

const int CloseButtonSize = 13;
// Used in two directions: as the height of the shaded band in the base frame and as the width of
// the dark stripe in the 2000 frame, where bodyIndent depends on it too.
const int GradientBand = 31;

// Covers the active, inactive and disabled groups together, so the painted colour stays the same
// when the alert's window is not the active one.
void setAllGroups(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    palette.setColor(QPalette::All, role, color);
}

void fillVertical(QPainter *painter, const QRect &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter->fillRect(r, gradient);
}

// Top and left edges in one colour, bottom and right in another.
void outline(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // QRect::bottom() and right() are the last pixels inside the rectangle, so these strips stay
    // within r. They are drawn after the other two and therefore own the bottom-left and top-right
    // corner pixels.
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

// Tells an alert caption from an ordinary title bar by its version: Qt's own title bar option has
// a low version number and lacks the alert's extra fields. The cast has no further check, so an
// option of this type with a version above 100 must really be a StyleOptionPopupTitleBar. Null or
// a foreign option gives null.
const StyleOptionPopupTitleBar *popupCaption(const QStyleOption *option)
{
    if (option == nullptr || option->type != QStyleOption::SO_TitleBar || option->version <= 100)
        return nullptr;
    return static_cast<const StyleOptionPopupTitleBar *>(option);
}

} // namespace

// --- PopupDrawHelper ---

PopupDrawHelper::PopupDrawHelper()
    : QProxyStyle()
    , m_palette(QApplication::palette())
    , m_secondPalette(QApplication::palette())
{
}

PopupDrawHelper::~PopupDrawHelper() = default;

bool PopupDrawHelper::isPopupCaption(const QStyleOption *option)
{
    return popupCaption(option) != nullptr;
}

void PopupDrawHelper::refreshColors()
{
    m_boldCaption = true;
    m_captionTextColor = QColor(255, 255, 255);
    setAllGroups(m_palette, QPalette::Window, QColor(116, 116, 116));
    // The base drawPrimitive fills the body with this role, so changing it recolours the whole
    // panel and not just text.
    setAllGroups(m_palette, QPalette::WindowText, QColor(255, 255, 255));
}

int PopupDrawHelper::bodyIndent() const
{
    return 0;
}

// Fixes the two sizes that the painting code depends on and drops option and widget for the rest,
// so those answers can't vary with them. Code here asks for PM_TitleBarHeight through this virtual
// method, so a derived theme moves its layout by overriding that one number.
int PopupDrawHelper::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    if (metric == PM_DefaultFrameWidth)
        return 2;
    if (metric == PM_TitleBarHeight)
        return 25;
    return QProxyStyle::pixelMetric(metric, nullptr, nullptr);
}

// Places the caption parts inside option->rect. A null rectangle means that this layout has no
// answer, and subControlRect then asks the wrapped style.
QRect PopupDrawHelper::baseSubControlRect(const QStyleOptionComplex *option, SubControl subControl) const
{
    const auto *caption = popupCaption(option);
    const QRect &r = option->rect;
    const int h = pixelMetric(PM_TitleBarHeight);
    switch (subControl) {
    case SC_TitleBarSysMenu:
        return QRect(r.left() + 2, r.top() + 2, r.height() - 2, r.height() - 2);
    case SC_TitleBarCloseButton:
        // For a caption 200 wide at x 0, right() is 199, so the button covers x 184 to 196 and
        // leaves three pixels free. With a height of 25 it starts at y (25 - 13) / 2 = 6.
        return QRect(r.right() - 15, (h - CloseButtonSize) / 2, CloseButtonSize, CloseButtonSize);
    case SC_TitleBarLabel: {
        const QFontMetrics &fm = option->fontMetrics;
        const QString text = caption != nullptr ? caption->text : QString();
        // The rectangle is relative to the text's baseline, so only its size is of use here.
        // Centring it on the strip supplies the vertical place.
        QRect label = fm.boundingRect(text);
        const QRect strip(r.left(), r.top(), r.width(), h);
        label.moveCenter(strip.center());
        label.moveLeft(0);
        label.setWidth(qMax(strip.width(), label.width()));
        // setLeft and setRight move one edge and leave the other, so the label shrinks instead of
        // shifting. In a caption 200 wide and 25 high, with icon, button and short text, it runs
        // from x 25 to 199 - 13 = 186.
        label.setLeft(label.left() + ((option->subControls & SC_TitleBarSysMenu) ? r.height() : 2));
        label.setRight(label.right() + ((option->subControls & SC_TitleBarCloseButton) ? -CloseButtonSize : 2));
        label.setBottom(label.bottom() + 2);
        return label;
    }
    default:
        return QRect();
    }
}

QRect PopupDrawHelper::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                      SubControl subControl, const QWidget *widget) const
{
    if (control == CC_TitleBar && isPopupCaption(option)) {
        const QRect r = baseSubControlRect(option, subControl);
        if (!r.isNull())
            return r;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// Only the close button counts as a hit; the icon and the text give SC_None. The rectangle comes
// through proxy(), so a theme that moves its button moves the clickable area with it.
QStyle::SubControl PopupDrawHelper::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                          const QPoint &pos, const QWidget *widget) const
{
    if (control == CC_TitleBar) {
        const QRect close = proxy()->subControlRect(control, option, SC_TitleBarCloseButton, widget);
        return close.contains(pos) ? SC_TitleBarCloseButton : SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

// Draws nothing for an empty title. The width argument caps the text when the label rectangle came
// out wider than the caption, which happens with long titles.
void PopupDrawHelper::drawCaptionText(const QStyleOptionComplex *option, QPainter *painter, const QRect &label,
                                      int width, bool bold, const QColor &color) const
{
    const auto *caption = popupCaption(option);
    if (caption == nullptr || caption->text.isEmpty())
        return;
    const QFont saved = painter->font();
    QFont font = saved;
    if (bold)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    // Measured with the font that is about to be drawn: bold text is wider, and measuring with the
    // painter's earlier font would cut it in the wrong place.
    const QString text =
        QFontMetrics(font).elidedText(caption->text, Qt::ElideRight, qMin(width, label.width() - 2));
    painter->setPen(color);
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->setFont(saved);
}

// Draws the icon, the title and then the close button, leaving out the icon or button when its
// flag is missing from subControls.
void PopupDrawHelper::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    const auto *caption = popupCaption(option);
    if (control != CC_TitleBar || caption == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if ((caption->subControls & SC_TitleBarSysMenu) && !caption->icon.isNull()) {
        const QRect r = proxy()->subControlRect(control, option, SC_TitleBarSysMenu, widget);
        caption->icon.paint(painter, r, Qt::AlignCenter);
    }
    const QRect label = proxy()->subControlRect(control, option, SC_TitleBarLabel, widget);
    drawCaptionText(option, painter, label, option->rect.width(), m_boldCaption, m_captionTextColor);
    if (!(caption->subControls & SC_TitleBarCloseButton))
        return;
    const QRect closeRect = proxy()->subControlRect(control, option, SC_TitleBarCloseButton, widget);
    const bool active = caption->activeSubControls & SC_TitleBarCloseButton;
    // State_Sunken describes the caption as a whole, so it counts as a pressed button only while
    // the close button is the active part.
    const bool pressed = active && (caption->state & State_Sunken);
    QStyleOption button;
    button.rect = closeRect;
    button.palette = caption->palette;
    button.state = pressed ? State_Sunken : State_Raised;
    QPixmap pixmap;
    if (caption->pixmap.isNull()) {
        // Without a pixmap of its own the button gets the wrapped style's panel and close icon. A
        // custom pixmap is drawn with no panel behind it.
        baseStyle()->drawPrimitive(PE_PanelButtonTool, &button, painter, widget);
        pixmap = baseStyle()->standardIcon(SP_DockWidgetCloseButton, nullptr, widget).pixmap(QSize(10, 10));
    } else {
        // Three columns: normal, hover, pressed.
        const int w = caption->pixmap.width() / 3;
        // Pressed wins over hover. A pixmap 39 wide has columns of 13, so a pressed button copies
        // x 26 to 38 and a hovered one x 13 to 25.
        const int column = pressed ? 2 : (active && (caption->state & State_MouseOver)) ? 1 : 0;
        pixmap = caption->pixmap.copy(column * w, 0, w, caption->pixmap.height());
    }
    painter->save();
    proxy()->drawItemPixmap(painter, closeRect, Qt::AlignCenter, pixmap);
    painter->restore();
}

// Fills the whole rectangle with the window colour and lays the body panel over it, so the caption
// area and a three-pixel border remain visible. At 200 by 100 with a caption of 25, the body
// covers x 3 to 196 and y 25 to 96.
void PopupDrawHelper::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element != PE_FrameWindow || option == nullptr || option->type != QStyleOption::SO_Frame) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const int lw = frame != nullptr ? frame->lineWidth : 0;
    const QRect &r = option->rect;
    const int h = pixelMetric(PM_TitleBarHeight);
    painter->fillRect(r, m_palette.color(QPalette::Window));
    const QRect body = r.adjusted(3, h, -3, -3);
    const QColor text = m_palette.color(QPalette::WindowText);
    painter->fillRect(body, text);
    QRect band = body.adjusted(lw, lw, -lw, -lw);
    // The shading takes at most 31 rows and less in a low body. If nothing is left after the line
    // width is taken off, the rectangle is invalid and the gradient is skipped.
    band.setHeight(qMin(band.height(), GradientBand));
    if (band.isValid())
        fillVertical(painter, band, text.darker(111), text);
}

// --- 2000 and MSN ---

int PopupOffice2000DrawHelper::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                           const QWidget *widget) const
{
    if (metric == PM_TitleBarHeight)
        return 22;
    return PopupDrawHelper::pixelMetric(metric, option, widget);
}

// Doesn't call the base method, so both palettes keep the application's colours. The frame's
// background and shadow lines are drawn from them.
void PopupOffice2000DrawHelper::refreshColors()
{
    m_boldCaption = false;
    m_captionTextColor = QColor(255, 255, 255);
}

int PopupOffice2000DrawHelper::bodyIndent() const
{
    // The dark stripe at the left of the body, and a little air after it:
    // text drawn over it would be unreadable.
    return GradientBand + 2;
}

// Works from the outside in, as later fills cover earlier ones: background, outer line, caption
// gradient, body outline, stripe. At 200 by 100 the caption covers y 1 to 22, the body outline
// starts at y 23, and the stripe runs from x 3 to 33.
void PopupOffice2000DrawHelper::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                              QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameWindow || option == nullptr || option->type != QStyleOption::SO_Frame) {
        PopupDrawHelper::drawPrimitive(element, option, painter, widget);
        return;
    }
    const int h = pixelMetric(PM_TitleBarHeight);
    const QColor shadow = m_secondPalette.color(QPalette::Shadow);
    QRect r = option->rect;
    painter->fillRect(r, m_palette.color(QPalette::Window));
    outline(painter, r, shadow, shadow);
    r.adjust(1, 1, -1, -1);
    const QRect caption(r.left(), r.top(), r.width(), h);
    QLinearGradient gradient(caption.topLeft(), caption.topRight());
    gradient.setColorAt(0, QColor(0, 0, 128));
    gradient.setColorAt(1, QColor(24, 180, 192));
    painter->fillRect(caption, gradient);
    r.adjust(1, 1, -1, -1);
    QRect below = r;
    below.setTop(caption.bottom() + 1);
    outline(painter, below, shadow, shadow);
    const QRect inner = below.adjusted(1, 1, -1, -1);
    // The qMin keeps the stripe inside the outline when the alert is narrower than the stripe.
    painter->fillRect(QRect(inner.left(), inner.top(), qMin(GradientBand, inner.width()), inner.height()),
                      QColor(0, 0, 128));
}

// Sets only the caption text, since this theme's frame uses fixed colours and reads no palette.
void PopupMSNDrawHelper::refreshColors()
{
    m_boldCaption = false;
    m_captionTextColor = QColor(0, 0, 0);
}

// Goes back to zero because this frame has no dark stripe; the inherited indent would leave an
// empty gap.
int PopupMSNDrawHelper::bodyIndent() const
{
    return 0;
}

// Draws two nested bevels, then a background that fades from blue to white and back. The caption
// height is the inherited 22, so the body outline starts at y 24 in a frame at the origin.
void PopupMSNDrawHelper::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    if (element != PE_FrameWindow || option == nullptr || option->type != QStyleOption::SO_Frame) {
        PopupOffice2000DrawHelper::drawPrimitive(element, option, painter, widget);
        return;
    }
    const int h = pixelMetric(PM_TitleBarHeight);
    QRect r = option->rect;
    outline(painter, r, QColor(166, 180, 207), QColor(69, 86, 144));
    r.adjust(1, 1, -1, -1);
    outline(painter, r, QColor(255, 255, 255), QColor(207, 222, 244));
    r.adjust(1, 1, -1, -1);
    const QColor blue(207, 221, 244);
    fillVertical(painter, QRect(r.left(), r.top(), r.width(), qMin(40, r.height())), blue, Qt::white);
    // The first 40 rows fade to white and the remainder fades back. In a frame 100 high, 96 rows
    // are left inside the bevels, so this part gets 56. Without the test a low alert would give it
    // an empty or negative height.
    if (r.height() > 40)
        fillVertical(painter, QRect(r.left(), r.top() + 40, r.width(), r.height() - 40), Qt::white, blue);
    QRect below = r;
    below.setTop(r.top() + h);
    outline(painter, below, QColor(114, 142, 184), QColor(185, 201, 239));
}

// --- 2003 family ---

PopupOffice2003DrawHelper::PopupOffice2003DrawHelper()
    : m_captionPalette(QApplication::palette())
{
}

void PopupOffice2003DrawHelper::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // Makes Qt repaint the widget when the mouse enters or leaves it, which the hover look needs.
    widget->setAttribute(Qt::WA_Hover);
}

int PopupOffice2003DrawHelper::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                           const QWidget *widget) const
{
    // The caption is only a thin grip strip in this theme. The title doesn't fit inside it, so
    // subControlRect places it underneath.
    if (metric == PM_TitleBarHeight)
        return 7;
    return PopupDrawHelper::pixelMetric(metric, option, widget);
}

// Light and Dark serve as the two ends of a pair: m_palette for the frame's gradient,
// m_captionPalette for the grip strip and m_secondPalette for the border. The border's two values
// are equal, so it comes out in one colour instead of looking raised.
void PopupOffice2003DrawHelper::applySchemeColors()
{
    setAllGroups(m_palette, QPalette::Light, QColor(196, 218, 250));
    setAllGroups(m_palette, QPalette::Dark, QColor(158, 190, 245));
    setAllGroups(m_captionPalette, QPalette::Light, QColor(89, 135, 214));
    setAllGroups(m_captionPalette, QPalette::Dark, QColor(0, 45, 150));
    setAllGroups(m_secondPalette, QPalette::Light, QColor(0, 45, 250));
    setAllGroups(m_secondPalette, QPalette::Dark, QColor(0, 45, 250));
    m_hoverFill = QColor(255, 238, 194);
    m_pressedFill = QColor(254, 128, 62);
    m_hoverBorder = QColor(0, 0, 128);
    m_pressedBorder = QColor(0, 0, 128);
}

void PopupOffice2003DrawHelper::refreshColors()
{
    PopupDrawHelper::refreshColors();
    applySchemeColors();
}

void PopupOffice2007DrawHelper::refreshColors()
{
    // These themes draw like the 2003 theme; without colours of their own
    // they take its colours rather than whatever palette was current (the
    // hover and pressed fills would otherwise be invalid).
    PopupOffice2003DrawHelper::refreshColors();
}

// Puts the close button and the title below the grip strip. Parts it doesn't place itself, such as
// the icon, go on to the base layout.
QRect PopupOffice2003DrawHelper::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                                SubControl subControl, const QWidget *widget) const
{
    const auto *caption = popupCaption(option);
    if (control != CC_TitleBar || caption == nullptr)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect &r = option->rect;
    const int h = pixelMetric(PM_TitleBarHeight);
    // With a strip of 7 and a frame width of 2, the button starts at y 7 + 2 * 2 = 11.
    if (subControl == SC_TitleBarCloseButton)
        return QRect(r.right() - 15, h + 2 * pixelMetric(PM_DefaultFrameWidth), CloseButtonSize, CloseButtonSize);
    if (subControl == SC_TitleBarLabel) {
        if (caption->text.isEmpty())
            return QRect();
        QRect label = option->fontMetrics.boundingRect(caption->text);
        label.moveTop(2);
        label.setHeight(2 + option->fontMetrics.height());
        // Moves the label below the caption's own rectangle. With a caption 7 high and a font 16
        // high, it covers y 9 to 26, and the later setBottom extends it to 28.
        label.translate(0, r.height());
        label.moveLeft(0);
        label.setWidth(qMax(r.width(), label.width()));
        label.setLeft(label.left() + 5);
        label.setRight(label.right() + ((caption->subControls & SC_TitleBarCloseButton) ? -CloseButtonSize : 2));
        label.setBottom(label.bottom() + 2);
        return label;
    }
    return PopupDrawHelper::subControlRect(control, option, subControl, widget);
}

void PopupOffice2003DrawHelper::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                              QPainter *painter, const QWidget *widget) const
{
    // A button that is neither pressed nor hovered gets no panel at all, so the frame's gradient
    // shows through behind the icon.
    if (element == PE_PanelButtonTool && option != nullptr) {
        const bool sunken = option->state & State_Sunken;
        const bool hover = option->state & State_MouseOver;
        if (sunken || hover) {
            // A one-pixel pen makes drawRect reach one pixel beyond the rectangle's right and
            // bottom edges. Taking off two keeps the border inside: a 13-pixel button gets a
            // 12-pixel box.
            const QRect r = option->rect.adjusted(0, 0, -2, -2);
            painter->fillRect(r, sunken ? m_pressedFill : m_hoverFill);
            const QPen saved = painter->pen();
            painter->setPen(sunken ? m_pressedBorder : m_hoverBorder);
            painter->drawRect(r);
            painter->setPen(saved);
        }
        return;
    }
    if (element != PE_FrameWindow || option == nullptr || option->type != QStyleOption::SO_Frame) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect &r = option->rect;
    fillVertical(painter, r, m_palette.color(QPalette::Light), m_palette.color(QPalette::Dark));
    outline(painter, r, m_secondPalette.color(QPalette::Dark), m_secondPalette.color(QPalette::Light));
}

void PopupOffice2003DrawHelper::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                   QPainter *painter, const QWidget *widget) const
{
    const auto *caption = popupCaption(option);
    if (control != CC_TitleBar || caption == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Inset by one pixel so that the strip doesn't paint over the frame's border line.
    const QRect r = option->rect.adjusted(1, 1, -1, -1);
    const int h = pixelMetric(PM_TitleBarHeight);
    const QRect strip(r.left(), r.top(), r.width(), h);
    fillVertical(painter, strip, m_captionPalette.color(QPalette::Light), m_captionPalette.color(QPalette::Dark));
    // Nine dots at a spacing of four take 36 pixels, centred in the strip. A strip 198 wide starts
    // them at x 81, and a very narrow one starts them at 2.
    int x = qMax((strip.width() - 36) / 2, 2);
    for (int i = 0; i < 9; ++i, x += 4) {
        painter->fillRect(QRect(x, strip.top() + 1, 2, 2), QColor(40, 50, 71));
        painter->fillRect(QRect(x + 1, strip.top() + 2, 2, 2), QColor(249, 249, 251));
        // The dark and the light square overlap in exactly this pixel, which gets a colour in
        // between. It has to be drawn last.
        painter->fillRect(QRect(x + 1, strip.top() + 2, 1, 1), QColor(97, 116, 152));
    }
    const QRect label = subControlRect(control, option, SC_TitleBarLabel, widget);
    // Takes bold and the text colour from here and from the option, so m_boldCaption and
    // m_captionTextColor have no effect on this title.
    drawCaptionText(option, painter, label, r.width(), true, caption->palette.color(QPalette::Text));
    if (!(caption->subControls & SC_TitleBarCloseButton))
        return;
    const QRect closeRect = subControlRect(control, option, SC_TitleBarCloseButton, widget);
    const bool active = caption->activeSubControls & SC_TitleBarCloseButton;
    QStyleOption button;
    button.rect = closeRect;
    button.palette = caption->palette;
    // Passes on a single state, with pressed before hover, because drawPrimitive chooses the fill
    // and border from these flags.
    if (active && (caption->state & State_Sunken))
        button.state = State_Sunken;
    else if (active && (caption->state & State_MouseOver))
        button.state = State_MouseOver;
    else
        button.state = State_Raised;
    // The panel comes before the icon, as its fill would otherwise cover it.
    drawPrimitive(PE_PanelButtonTool, &button, painter, widget);
    const QPixmap pixmap = standardIcon(SP_DockWidgetCloseButton, nullptr, widget).pixmap(QSize(10, 10));
    drawItemPixmap(painter, closeRect, Qt::AlignCenter, pixmap);
}
