// The Photoshop look: buttons, indicators, input fields, menus, tool tips
// and item views.
#include "adobephotoshopstyle_p.h"

#include "dpihelpers.h"
#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"
#include "ribbongalleryitemstyleoption.h"
#include "stylehelper.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/qdrawutil.h>

#include <cmath>

using namespace PhotoshopDrawing;

namespace {

// Both flags are needed: a control focused by a mouse click has State_HasFocus without
// State_KeyboardFocusChange and gets no focus colour from the helpers and panels that ask here.
bool keyboardFocus(const QStyleOption *option)
{
    return (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_KeyboardFocusChange);
}

// The order of the tests decides which state wins: disabled beats pressed, and pressed beats
// checked, so a checked box held down shows the Light face until it is released.
QBrush indicatorBrush(const QStyleOption *option)
{
    const QPalette &pal = option->palette;
    if (!(option->state & QStyle::State_Enabled))
        return pal.brush(QPalette::Window);
    if (option->state & QStyle::State_Sunken)
        return pal.brush(QPalette::Light);
    if (option->state & QStyle::State_On)
        return pal.brush(QPalette::ButtonText);
    // The plain face is the Light colour with its brightness raised by 26 percent, so an HSV value
    // of 100 becomes 126. It converts to a solid brush, which indicatorPen relies on when it
    // measures the face.
    return pal.color(QPalette::Light).lighter(126);
}

// Starts from Highlight for a pressed or keyboard-focused indicator, else from the window colour
// made a tenth brighter. That second shade is close to the window by design of the numbers, and
// for a black window it is still black, so the contrast test below usually decides the outline.
QColor indicatorPen(const QStyleOption *option)
{
    const QColor window = option->palette.color(QPalette::Window);
    const QColor pen = ((option->state & QStyle::State_Sunken) || keyboardFocus(option))
        ? option->palette.color(QPalette::Highlight)
        : window.lighter(110);
    // An enabled indicator's outline stands out from the window at 3:1, as
    // a control's boundary needs, unless its face already does; the round
    // one is smoothed into the window, so the shade has room to spare.
    const QBrush face = indicatorBrush(option);
    // A disabled indicator keeps its faint pen. The face is measured only when its brush is solid,
    // because a gradient or texture has no single colour to compare; such a face leaves the
    // decision to the pen's own contrast.
    if (!(option->state & QStyle::State_Enabled)
        || (face.style() == Qt::SolidPattern && colorContrast(face.color(), window) >= 3.0)
        || colorContrast(pen, window) >= 3.0)
        return pen;
    return legibleShadeOn(pen, { window }, 3.5);
}

// Takes the colour by value, so the palette's own colour is untouched. The alpha is replaced, not
// multiplied, on the 0 to 255 scale.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

// Draws nothing and still returns true when focus did not come from the keyboard. Otherwise there
// are two forms: a glow plus the base class's frame, or for a push button a single rounded
// outline.
bool AdobePhotoshopStylePrivate::drawFrameFocusRect(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    if (focus == nullptr || !(focus->state & QStyle::State_KeyboardFocusChange))
        return true;
    // The ground is what both the glow and the contrast check are measured against. Options that
    // carry no background colour fall back to the painter's background brush.
    const QColor ground = focus->backgroundColor.isValid() ? focus->backgroundColor : painter->background().color();
    if (widget == nullptr || !widget->inherits("QPushButton")) {
        // The look's soft glow under the frame; the frame itself is the
        // suite's unbroken line that stands out from the ground.
        QColor glow = ground;
        // Set before the gradient is built, because darker() and lighter() keep the alpha: both
        // stops inherit 50 of 255 and what lies beneath shows through.
        glow.setAlpha(50);
        QLinearGradient gradient(focus->rect.topLeft(), focus->rect.bottomLeft());
        // The top of the glow moves away from the ground: on a light ground its brightness is
        // halved, on a dark one it is raised by half. The bottom stop is the ground colour itself.
        gradient.setColorAt(0, orv_isColorLight(ground) ? glow.darker(200) : glow.lighter(150));
        gradient.setColorAt(1, glow);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRoundedRect(QRectF(focus->rect), 2, 2);
        painter->restore();
        // Called after restore(), so the base class starts with the caller's pen, brush and render
        // hints, not with the glow's.
        return CommonStylePrivate::drawFrameFocusRect(option, painter, widget);
    }
    // A push button's frame follows its rounded ends, in the same colour.
    const QColor color = legibleTextColor(option->palette.color(QPalette::Highlight), ground,
                                          { option->palette.color(QPalette::WindowText),
                                            option->palette.color(QPalette::Text) },
                                          3.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBackgroundMode(Qt::TransparentMode);
    const QPen pen(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Half the height turns the short sides into half circles, for example radius 12 for a height
    // of 24. drawPanelButtonCommand rounds a QPushButton by the same rule, so the two must change
    // together or the outline will cut across the button's ends.
    const double radius = focus->rect.height() * 0.5;
    painter->drawRoundedRect(orv_adjustRectF(pen, QRectF(focus->rect)), radius, radius);
    painter->restore();
    return true;
}

// The shared button face. drawPanelButtonTool, drawComboBox and the checked icons of drawMenuItem
// ask for this primitive through the proxy, so a change here reaches them too. The option need not
// be a QStyleOptionButton; with another type the default and flat handling is skipped.
bool AdobePhotoshopStylePrivate::drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    const QStyle::State state = option->state;
    // For a QMdiArea widget the face appears just while hovered or held down; at rest nothing is
    // painted.
    if (widget != nullptr && widget->inherits("QMdiArea") && !(state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        return true;
    // A checked button counts as pressed, so both get the same dark face, and a flat button that
    // is checked still gets a full panel.
    const bool pressed = state & (QStyle::State_Sunken | QStyle::State_On);
    const QPalette &pal = option->palette;
    bool isDefault = false;
    if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
        // The default mark needs the button to be enabled, so a disabled default button has
        // neither the highlight border nor the tinted fill.
        isDefault = (button->features & QStyleOptionButton::DefaultButton) && (state & QStyle::State_Enabled);
        // A flat button that is not pressed has no face, even under the mouse. If it is the
        // default one it gets a bare outline instead.
        if ((button->features & QStyleOptionButton::Flat) && !pressed) {
            if (!isDefault)
                return true;
            const QPen saved = painter->pen();
            painter->setPen(Qt::black);
            // The outline is built from four lines and four points, which gives cut corners
            // without antialiasing. For a 10 by 10 rect at the origin, r spans y 1 to 8: the top
            // line runs from (2,1) to (7,1), the left one from (0,3) to (0,6), and the point (1,2)
            // joins them.
            const QRect r = button->rect.adjusted(0, 1, 0, -1);
            painter->drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
            painter->drawLine(r.left(), r.top() + 2, r.left(), r.bottom() - 2);
            painter->drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
            painter->drawLine(r.left() + 2, r.bottom(), r.right() - 2, r.bottom());
            painter->drawPoint(r.left() + 1, r.top() + 1);
            painter->drawPoint(r.right() - 1, r.top() + 1);
            painter->drawPoint(r.left() + 1, r.bottom() - 1);
            painter->drawPoint(r.right() - 1, r.bottom() - 1);
            painter->setPen(saved);
            return true;
        }
    }
    QColor fill = pal.color(QPalette::Button);
    QColor border = pal.color(QPalette::Mid);
    // Default and keyboard-focused buttons share the highlight border; what sets the default one
    // apart is its tinted fill.
    if (keyboardFocus(option) || isDefault)
        border = pal.color(QPalette::Highlight);
    if (isDefault)
        fill = mixColors(fill, pal.color(QPalette::Highlight).lighter(130), 90);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(border);
    if (state & QStyle::State_Enabled) {
        // Hover is looked at only once pressed has been ruled out, so a held button does not
        // change shade as the mouse moves over it.
        const bool hovered = state & QStyle::State_MouseOver;
        if (pressed) {
            // As dark as the look has it while the button's text still reads
            // on it (a light theme's dark text on a checked tool button).
            const QColor text = pal.color(QPalette::ButtonText);
            // Starts at the darkest face and steps back towards the plain fill. With a fill of
            // value 150 the first try is 100; if the text does not reach 4.5:1 the factor drops by
            // 5 each round, down to 100, which is the fill unchanged. The loop ends there whether
            // or not the ratio was met.
            QColor down = fill.darker(150);
            for (int factor = 145; factor >= 100 && colorContrast(down, text) < 4.5; factor -= 5)
                down = fill.darker(factor);
            painter->setBrush(down);
        }
        else if (widget != nullptr && widget->inherits("QDockWidgetTitleButton") && isDarkTheme())
            painter->setBrush(hovered ? pal.color(QPalette::Highlight) : fill);
        else
            painter->setBrush(hovered ? fill.darker(120) : fill);
    } else {
        painter->setBrush(fill);
        // A lighter() factor below 100 darkens: 80 is the same as darker(125), so a border value
        // of 100 becomes 80.
        pen.setColor(border.lighter(80));
    }
    painter->setPen(pen);
    // Push buttons get fully rounded ends; tool buttons, combo boxes and menu icons that come
    // through here get corners of radius 2.
    const double radius = (widget != nullptr && widget->inherits("QPushButton")) ? option->rect.height() / 2.0 : 2.0;
    painter->drawRoundedRect(orv_adjustRectF(pen, QRectF(option->rect)), radius, radius);
    painter->restore();
    return true;
}

// A panel is wanted when the button is enabled or checked, or when it does not auto-raise. What
// remains bare is an auto-raise button that is both disabled and unchecked.
bool AdobePhotoshopStylePrivate::drawPanelButtonTool(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    if (option == nullptr)
        return true;
    const QStyle::State state = option->state;
    if ((state & (QStyle::State_Enabled | QStyle::State_On)) || !(state & QStyle::State_AutoRaise)) {
        // A dock title button shows its panel only under the mouse, whatever its other states are.
        const bool quietDockButton = widget != nullptr && widget->inherits("QDockWidgetTitleButton")
            && !(state & QStyle::State_MouseOver);
        // Goes through the proxy rather than calling drawPanelButtonCommand directly, so a style
        // wrapped around this one can still replace the panel.
        if (!quietDockButton)
            q->proxy()->drawPrimitive(QStyle::PE_PanelButtonCommand, option, painter, widget);
    }
    return true;
}

// Draws the box first and then at most one mark on top. The third state is tested before the
// checked one, so an option carrying both flags shows the square and not the tick.
bool AdobePhotoshopStylePrivate::drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel moves the outline onto pixel centres; without it an antialiased one-pixel line
    // would spread over two rows and look blurred.
    painter->translate(0.5, 0.5);
    const QRectF r = QRectF(option->rect.adjusted(1, 1, -1, -1));
    painter->setBrush(indicatorBrush(option));
    painter->setPen(indicatorPen(option));
    painter->drawRoundedRect(r, 2, 2);
    const QColor mark = option->palette.color(QPalette::Base).darker(120);
    // The mark's inset grows with the box. A box 11 wide gives 1 + 0.13 * 11 = 2.43, cut to 2 for
    // the third-state square, which is then 7 wide; the tick uses the uncut value.
    const double p = 1 + 0.13 * r.width();
    if (option->state & QStyle::State_NoChange) {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, withAlpha(mark, 80));
        gradient.setColorAt(1, withAlpha(mark, 140));
        painter->setPen(QPen(withAlpha(mark, 180), 1));
        painter->setBrush(gradient);
        const int inset = int(p);
        painter->drawRect(r.adjusted(inset, inset, -inset, -inset));
    } else if (option->state & QStyle::State_On) {
        const double h = r.height();
        // The stroke is 13 percent of the height, but not thinner than the scaled 1.5 and not
        // thicker than a fifth of the height. At height 11 and an unscaled 1.5 that is max(1.43,
        // 1.5) = 1.5, under the cap of 2.2. The cap takes over when a large scale meets a small
        // box and would otherwise clog the tick.
        painter->setPen(QPen(mark, qMin(qMax(0.13 * h, dpiScaledF(1.5, widget)), 0.2 * h)));
        painter->setBrush(Qt::NoBrush);
        // Nudges the tick left and down within the box. The box is already painted by now, and
        // restore() drops the shift.
        painter->translate(dpiScaledF(-0.8, widget), dpiScaledF(0.5, widget));
        painter->drawPath(OfficeDrawing::checkMarkPath(h, p).translated(r.topLeft()));
    }
    painter->restore();
    return true;
}

// The circle is sized from the width alone, so the option's rect is expected to be square.
bool AdobePhotoshopStylePrivate::drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                                          const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    painter->save();
    painter->setBrush(indicatorBrush(option));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // QRect::center() rounds down to whole pixels, and the added 1 has to be read together with
    // the radius below: a rect of 13 or of 14 pixels at the origin gives the centre 7 in both
    // cases.
    const QPointF centre = QPointF(option->rect.center()) + QPointF(1, 1);
    const double w = option->rect.width();
    // The fmod term rounds an even width up, so the radius always ends in .5 and the outline falls
    // on pixel centres. Width 13 gives 5.5 and an edge from 1.5 to 12.5; width 14 gives 6.5 and an
    // edge from 0.5 to 13.5.
    const double radius = (w + std::fmod(w + 1, 2.0)) / 2.0 - 1;
    painter->setPen(indicatorPen(option));
    painter->drawEllipse(centre, radius, radius);
    if (option->state & QStyle::State_On) {
        const QColor mark = option->palette.color(QPalette::Base).darker(120);
        painter->setPen(mark);
        painter->setBrush(mark);
        // The dot keeps its proportion to the ring: radius 5.5 gives about 2.4, and the one-pixel
        // pen in the same colour adds half a pixel around it.
        painter->drawEllipse(centre, radius / 2.32, radius / 2.32);
    }
    painter->restore();
    return true;
}

// Accepts view item options only and returns false for others. The size is asked of the proxy with
// the same metric as a stand-alone check box, so a wrapped style that changes it changes both.
bool AdobePhotoshopStylePrivate::drawIndicatorItemCheck(const QStyleOption *option, QPainter *painter,
                                                        const QWidget *widget) const
{
    if (qstyleoption_cast<const QStyleOptionViewItem *>(option) == nullptr)
        return false;
    return OfficeDrawing::drawItemViewCheck(option, painter,
                                            q->proxy()->pixelMetric(QStyle::PM_IndicatorWidth, option, widget), false);
}

// drawMenuItem asks for this mark with a button option whose rect is the 14 by 14 check area and
// whose state has State_On added.
bool AdobePhotoshopStylePrivate::drawIndicatorMenuCheckMark(const QStyleOption *option, QPainter *painter,
                                                            const QWidget *widget) const
{
    return OfficeDrawing::drawMenuCheckMark(*this, option, painter, widget);
}

// Returns false without painting for widgets that decline the arrow. drawComboBox and drawSpinBox
// call this method directly, not through the proxy, and do not look at the result.
bool AdobePhotoshopStylePrivate::drawIndicatorArrow(QStyle::PrimitiveElement element, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    if (OfficeDrawing::arrowDeclined(widget))
        return false;
    return drawIndicatorArrowDp(element, option, painter, widget);
}

bool AdobePhotoshopStylePrivate::drawIndicatorBranch(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    return OfficeDrawing::drawBranch(*this, option, painter, widget);
}

bool AdobePhotoshopStylePrivate::drawFrameGroupBox(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_UNUSED(widget);
    return OfficeDrawing::drawGroupBoxFrame(option, painter);
}

bool AdobePhotoshopStylePrivate::drawToolBoxTabShape(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *widget) const
{
    Q_UNUSED(widget);
    return OfficeDrawing::drawToolBoxTabShape(option, painter);
}

// Paints the field's background as well as its border, because drawPanelLineEdit paints nothing.
// Focus of any origin counts here, unlike for buttons, where it must come from the keyboard.
bool AdobePhotoshopStylePrivate::drawFrameLineEdit(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QPalette &pal = option->palette;
    const QColor outline = pal.color((option->state & QStyle::State_Enabled) ? QPalette::Mid : QPalette::Light);
    const bool focused = option->state & QStyle::State_HasFocus;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Works together with the rect shrunk by one on the right and bottom: a field 100 wide gets an
    // outline from 0.5 to 99.5, whose one-pixel pen fills exactly 0 to 100.
    painter->translate(0.5, 0.5);
    painter->setPen(focused ? pal.color(QPalette::Highlight) : outline);
    painter->setBrush(pal.brush(QPalette::Base));
    painter->drawRoundedRect(QRectF(option->rect.adjusted(0, 0, -1, -1)), 2, 2);
    if (focused) {
        // A second, mostly transparent ring one pixel further in softens the focus border. The
        // Base brush is still set, so this call fills the inside again with the same colour.
        painter->setPen(withAlpha(pal.color(QPalette::Highlight), 40));
        painter->drawRoundedRect(QRectF(option->rect.adjusted(1, 1, -2, -2)), 1.7, 1.7);
    }
    painter->restore();
    return true;
}

// Returns true for a line edit whose parent is a combo box, so that it gets no panel of its own:
// drawComboBox has already painted the field beneath it. A missing parent is fine, as qobject_cast
// passes null through.
bool AdobePhotoshopStylePrivate::drawPanelLineEdit(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_UNUSED(option);
    Q_UNUSED(painter);
    return widget != nullptr && qobject_cast<const QComboBox *>(widget->parentWidget()) != nullptr;
}

// Builds the control from the shared button face, then the edit field if there is one, then the
// arrow. The face has to come first, since it covers the whole rect.
bool AdobePhotoshopStylePrivate::drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (combo == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRect arrowRect = proxy->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget);
    // Only these flags pass to the button face. Sunken and On are held back, and panelState below
    // puts the pressed look in on its own terms.
    const QStyle::State kept = QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver
        | QStyle::State_KeyboardFocusChange;
    // While the list is open, which Qt marks with State_On, the combo looks pressed and hover is
    // removed: On with MouseOver becomes Sunken alone.
    const auto panelState = [&](QStyle::State state) {
        if (combo->state & QStyle::State_On) {
            state &= ~QStyle::State_MouseOver;
            state |= QStyle::State_Sunken;
        }
        return state;
    };
    if (combo->editable) {
        QStyleOptionFrame frame;
        // Copies just the QStyleOption part and leaves the frame's own type in place, so
        // drawPanelButtonCommand does not take it for a button and the default and flat rules do
        // not apply.
        frame.QStyleOption::operator=(*combo);
        // The keyboard flag is forced on because an editable combo shows its focus border after a
        // click too. Without State_HasFocus the flag has no effect, as keyboardFocus needs both.
        frame.state = panelState((combo->state & kept) | QStyle::State_KeyboardFocusChange);
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &frame, painter, widget);
        const QRectF edit = proxy->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxEditField, widget);
        painter->setPen(Qt::NoPen);
        painter->setBrush(combo->palette.brush(QPalette::Base));
        // The field is painted over the button face one pixel larger on each side than the edit
        // area. The outline below grows by only half a pixel, so its one-pixel pen ends at the
        // same outer edge as this fill.
        painter->drawRoundedRect(edit.adjusted(-1, -1, 1, 1), 1.7, 1.7);
        painter->setPen(withAlpha(combo->palette.color((combo->state & QStyle::State_HasFocus) ? QPalette::Highlight
                                                                                               : QPalette::Mid),
                                  40));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(edit.adjusted(-0.5, -0.5, 0.5, 0.5), 1.7, 1.7);
    } else {
        QStyleOptionButton button;
        button.QStyleOption::operator=(*combo);
        // Here the keyboard flag is passed on as it came, so a combo that is not editable shows
        // the highlight border only for keyboard focus.
        button.state = panelState(combo->state & kept);
        proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, painter, widget);
    }
    // The caller can leave the arrow out by clearing this sub-control.
    if (combo->subControls & QStyle::SC_ComboBoxArrow) {
        QStyleOption arrow(*combo);
        const int side = dpiScaled(10, widget);
        // The arrow is a scaled 10-pixel square centred in the arrow area, so it does not stretch
        // with the height of the combo.
        arrow.rect = QStyle::alignedRect(combo->direction, Qt::AlignCenter, QSize(side, side), arrowRect);
        drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

// Everything is composed in a transparent pixmap and placed on the painter in one step at the end.
// Button shades go in first, then the frame, the dividers and the symbols, each over the one
// before.
bool AdobePhotoshopStylePrivate::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (spin == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    QPixmap pm = createDevicePixmap(spin->rect.size());
    pm.fill(Qt::transparent);
    const QRect r(0, 0, spin->rect.width(), spin->rect.height());
    const QRect frameRect = r.adjusted(0, 1, 0, -1);
    QPainter p(&pm);
    const QPalette &pal = spin->palette;
    const QColor outline = pal.color(QPalette::Mid);
    const QColor arrow = withAlpha(pal.color(QPalette::WindowText), 220);
    const bool hover = (spin->state & QStyle::State_Enabled) && (spin->state & QStyle::State_MouseOver);
    const bool focused = spin->state & QStyle::State_HasFocus;
    QStyleOptionSpinBox copy = *spin;
    // The option's rect is moved to the origin so that the button rects come back in the pixmap's
    // coordinates. With the original rect a spin box not at (0,0) would have its buttons drawn off
    // their place.
    copy.rect = r;
    const QRect up = proxy->subControlRect(QStyle::CC_SpinBox, &copy, QStyle::SC_SpinBoxUp, widget);
    const QRect down = proxy->subControlRect(QStyle::CC_SpinBox, &copy, QStyle::SC_SpinBoxDown, widget);
    const bool upEnabled = spin->stepEnabled & QAbstractSpinBox::StepUpEnabled;
    const bool downEnabled = spin->stepEnabled & QAbstractSpinBox::StepDownEnabled;
    if (spin->frame) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.translate(0.5, 0.5);
        const QColor b = pal.color(QPalette::Button);
        // Pressed is stronger than hover, and a button that is neither keeps no shade at all.
        // Hover was already limited to enabled spin boxes above.
        const auto shade = [&](const QRect &rect) {
            if (spin->state & QStyle::State_Sunken)
                p.fillRect(rect, b.darker(150));
            else if (hover)
                p.fillRect(rect, b.darker(120));
        };
        // The comparison is for equality, so a button is shaded only when it is the sole active
        // part. The extra pixel at the top, like the one at the bottom for the other button,
        // carries the shade out to the frame, which is drawn over it afterwards.
        if (upEnabled && spin->activeSubControls == QStyle::SC_SpinBoxUp)
            shade(up.adjusted(0, -1, 0, 0));
        if (downEnabled && spin->activeSubControls == QStyle::SC_SpinBoxDown)
            shade(down.adjusted(0, 0, 0, 1));
        p.setPen(focused ? pal.color(QPalette::Highlight) : outline);
        // Unlike in drawFrameLineEdit the frame is not filled: a brush here would cover the button
        // shades just painted.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(frameRect.adjusted(0, 0, -1, -1)), 2, 2);
        if (focused) {
            p.setPen(withAlpha(pal.color(QPalette::Highlight), 40));
            p.drawRoundedRect(QRectF(frameRect.adjusted(1, 1, -2, -2)), 1.7, 1.7);
        }
        p.restore();
    }
    // From here on the painting is outside the frame's save and restore, so the dividers are drawn
    // without antialiasing or the half-pixel shift, and also when the spin box has no frame.
    p.setPen(focused ? pal.color(QPalette::Highlight) : outline);
    // The upright divider sits on the side of the buttons that faces the text, which is their
    // right edge in a right-to-left layout.
    const int sx = spin->direction == Qt::RightToLeft ? up.right() : up.left();
    p.drawLine(sx, up.top() - 1, sx, down.bottom() + 1);
    p.drawLine(up.left(), r.height() / 2, up.right(), r.height() / 2);
    const QColor dim = mixColors(arrow, pal.color(QPalette::Button), 50);
    if (spin->buttonSymbols == QAbstractSpinBox::PlusMinus) {
        // Both strokes of the plus are centred on c.x() + 1: the flat one spans c.x() - 1 to c.x()
        // + 3 and the upright one two pixels either way, giving a 5 by 5 sign. The minus repeats
        // the flat stroke so that the two line up.
        QPoint c = up.center();
        p.setPen(upEnabled ? arrow : dim);
        p.drawLine(c.x() - 1, c.y(), c.x() + 3, c.y());
        p.drawLine(c.x() + 1, c.y() - 2, c.x() + 1, c.y() + 2);
        c = down.center();
        p.setPen(downEnabled ? arrow : dim);
        p.drawLine(c.x() - 1, c.y(), c.x() + 3, c.y());
    } else if (spin->buttonSymbols == QAbstractSpinBox::UpDownArrows) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        QStyleOption arrowOption(*spin);
        const QSize z = standardImageSize(widget);
        // The theme's arrow images are faint on the buttons: each is drawn as
        // a shape in a shade of the text that reads on them.
        const QColor legible = legibleShadeOn(pal.color(QPalette::WindowText),
                                              { pal.color(QPalette::Button), pal.color(QPalette::Base) }, 4.5);
        const auto place = [&](const QRect &button, double dy, bool enabled, QStyle::PrimitiveElement element) {
            const QPointF c = QRectF(button).center();
            // For a 16 by 16 image and a button centre of (10, 8) the up arrow starts at x = 10 -
            // 8 + 2 = 4 and y = 0, then shrinks to 14 by 14. Its middle is one pixel right of and
            // one above the centre; with dy = 2 the down arrow ends up one pixel below, so the
            // pair moves apart evenly.
            arrowOption.rect = QRectF(c.x() - z.width() / 2.0 + 2, c.y() - z.height() / 2.0 + dy, z.width(), z.height())
                                   .toRect()
                                   .adjusted(0, 0, -2, -2);
            arrowOption.state = spin->state;
            // Each arrow loses the enabled flag by itself, so at the end of the range one is
            // dimmed while the other stays live.
            if (!enabled)
                arrowOption.state &= ~QStyle::State_Enabled;
            // Each arrow gets a pixmap of its own because the tinting below works on the whole
            // surface; done in the shared pixmap it would recolour the frame and shades as well.
            QPixmap shape = createDevicePixmap(spin->rect.size());
            shape.fill(Qt::transparent);
            QPainter sp(&shape);
            drawIndicatorArrow(element, &arrowOption, &sp, widget);
            // SourceIn keeps the alpha already there and replaces the colour, so the fill lands
            // only where the arrow left pixels, smooth edges included.
            sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            sp.fillRect(r, enabled ? legible : mixColors(legible, pal.color(QPalette::Button), 50));
            // Painting on the pixmap must be finished before it is used as a source in the next
            // line.
            sp.end();
            p.drawPixmap(0, 0, shape);
        };
        place(up, 0, upEnabled, QStyle::PE_IndicatorArrowUp);
        place(down, 2, downEnabled, QStyle::PE_IndicatorArrowDown);
    }
    // The same holds for the composed pixmap: its painter is closed before the pixmap is drawn.
    p.end();
    painter->drawPixmap(spin->rect.topLeft(), pm);
    return true;
}

// The base class goes first, and its true means the panel is done. The plain rectangle below, Base
// with a Window-coloured edge, is the fallback when it declines.
bool AdobePhotoshopStylePrivate::drawPanelMenu(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (CommonStylePrivate::drawPanelMenu(option, painter, widget))
        return true;
    if (option == nullptr)
        return false;
    painter->save();
    const QPen pen(option->palette.color(QPalette::Window));
    painter->setPen(pen);
    painter->setBrush(option->palette.brush(QPalette::Base));
    painter->drawRect(orv_adjustRect(pen, option->rect));
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawMenuBarItem(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return true;
    painter->save();
    // Hover events must be switched on for the bar to be repainted as the mouse moves along it.
    // The widget arrives const, hence the cast; setting the attribute again on later paints
    // changes nothing.
    if (widget != nullptr)
        const_cast<QWidget *>(widget)->setAttribute(Qt::WA_Hover, true);
    QStyleOptionMenuItem copy = *item;
    // Used for the text only. Taking 1 from the top and 3 from the bottom lifts the text's centre
    // by one pixel; the highlight below is still placed by the full rect.
    copy.rect = item->rect.adjusted(0, 1, 0, -3);
    const bool highlighted = (item->state & QStyle::State_Enabled) && (item->state & QStyle::State_Selected);
    // Follows from highlighted, so a disabled item can be neither. An item whose menu is open gets
    // the Light fill and keeps the highlight-based border.
    const bool down = highlighted && (item->state & QStyle::State_Sunken);
    if (highlighted) {
        painter->save();
        painter->setBrush(item->palette.brush(down ? QPalette::Light : QPalette::Highlight));
        painter->setPen(item->palette.color(QPalette::Highlight).lighter(144));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, -0.5);
        painter->drawRoundedRect(QRectF(item->rect.adjusted(2, 2, -2, -2)), 2, 2);
        painter->restore();
    }
    // Text may run outside its rect, because clipping it to the reduced height above could cut
    // letters. The mnemonic is parsed in any case; when the style hint is off its underline is
    // hidden, not printed as an ampersand.
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (q->styleHint(QStyle::SH_UnderlineShortcut, item, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    // Text remains the role for disabled items; enabled ones use ButtonText, and highlighted ones
    // HighlightedText.
    QPalette::ColorRole role = QPalette::Text;
    if (highlighted || down)
        role = QPalette::HighlightedText;
    else if (item->state & QStyle::State_Enabled)
        role = QPalette::ButtonText;
    q->proxy()->drawItemText(painter, copy.rect, flags, item->palette, item->state & QStyle::State_Enabled, item->text,
                             role);
    painter->restore();
    return true;
}

// Paints back to front: highlight, check mark or dot, icon, text, submenu arrow. Positions are
// worked out for left-to-right and mirrored with visualRect inside the row, so new parts should be
// placed the same way. The same code draws combo box entries, which have no check column.
bool AdobePhotoshopStylePrivate::drawMenuItem(const QStyleOption *option, QPainter *painter,
                                              const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (item == nullptr)
        return true;
    const QStyle *proxy = q->proxy();
    const QRect &r = item->rect;
    const bool rtl = item->direction == Qt::RightToLeft;
    const QPalette &pal = item->palette;
    const QColor hl = pal.color(QPalette::Highlight);
    painter->save();
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        int w = 0;
        if (!item->text.isEmpty()) {
            painter->setFont(item->font);
            proxy->drawItemText(painter, r.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter, pal, true,
                                item->text, QPalette::Text);
            // The rule starts after the caption: a caption 40 wide gives w = 45, so in a row at x
            // 0 the line begins at 50. Without a caption w stays 0 and the line runs from margin
            // to margin.
            w = orv_horizontalAdvanceFont(QFontMetrics(item->font), item->text) + 5;
        }
        painter->setPen(pal.color(QPalette::Dark).lighter(106));
        const int y = r.center().y();
        if (rtl)
            painter->drawLine(r.left() + 5, y, r.right() - 5 - w, y);
        else
            painter->drawLine(r.left() + 5 + w, y, r.right() - 5, y);
        // The separator leaves early, so it has to balance the save() above by itself.
        painter->restore();
        return true;
    }
    const bool enabled = item->state & QStyle::State_Enabled;
    const bool selected = enabled && (item->state & QStyle::State_Selected);
    // The configured highlighted text is kept for other callers; drawn on
    // this highlight it must still read.
    const QColor selectedText = legibleTextColor(pal.color(QPalette::HighlightedText), hl, {});
    if (selected) {
        painter->fillRect(r, hl);
        const QPen pen(hl);
        painter->setPen(pen);
        painter->drawRect(orv_adjustRect(pen, r));
    }
    // An entry counts as a combo item when it is drawn for the combo itself or when its style
    // object carries this property, as the widget passed for a popup need not be a QComboBox.
    const bool comboItem = qobject_cast<const QComboBox *>(widget) != nullptr
        || (item->styleObject != nullptr && item->styleObject->property("_q_isComboBoxPopupItem").toBool());
    // The column left of the text is at least 20 wide in a menu, so texts line up with or without
    // icons. A combo entry without an icon gives it up: its text starts at 7 instead of 27.
    int checkcol = qMax(item->maxIconWidth, 20);
    if (comboItem)
        checkcol = item->icon.isNull() ? 0 : item->maxIconWidth;
    const bool checked = item->checked;
    if (!comboItem && item->checkType != QStyleOptionMenuItem::NotCheckable) {
        // A 14 by 14 area, 7 in from the leading edge and centred on the row.
        const QRect checkRect = QStyle::visualRect(item->direction, r, QRect(r.left() + 7, r.center().y() - 6, 14, 14));
        // Exclusive items get a dot, 6 pixels across after the inset of 4, and get it even beside
        // an icon. Other items show the tick only if they have no icon; with one, the sunken panel
        // further down marks them as checked.
        if (item->checkType & QStyleOptionMenuItem::Exclusive) {
            if (checked || (item->state & QStyle::State_Sunken)) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(Qt::NoPen);
                painter->setBrush(selected ? selectedText
                                           : pal.color(enabled ? QPalette::ButtonText : QPalette::Text));
                painter->drawEllipse(checkRect.adjusted(4, 4, -4, -4));
                painter->restore();
            }
        } else if (item->icon.isNull() && checked) {
            QStyleOptionButton mark;
            mark.QStyleOption::operator=(*item);
            mark.rect = checkRect;
            // The item's checked state is a separate field, so it is turned into State_On for the
            // primitive, which is handed a button option.
            mark.state |= QStyle::State_On;
            proxy->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, widget);
        }
    }
    if (!item->icon.isNull()) {
        const QRect iconRect = QStyle::visualRect(item->direction, r, QRect(r.x() + 4, r.y(), checkcol, r.height()));
        int size = proxy->pixelMetric(QStyle::PM_SmallIconSize, item, widget);
        // A combo box sets its own icon size, which takes the place of the style's small icon
        // size. The column width was fixed before and does not follow it.
        if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            size = combo->iconSize().width();
        QIcon::Mode mode = QIcon::Normal;
        if (!enabled)
            mode = QIcon::Disabled;
        else if (selected)
            mode = QIcon::Active;
        const QPixmap pixmap = preparePixmap(item->icon, QSize(size, size), mode, checked ? QIcon::On : QIcon::Off, widget);
        painter->setPen(pal.color(QPalette::Text));
        if (checked && !comboItem && item->checkType != QStyleOptionMenuItem::NotCheckable) {
            // The pressed panel stands in for the tick behind an icon. It is painted before the
            // pixmap, and on a selected row its Button colour is mixed with the highlight so that
            // it belongs to the row's fill.
            QStyleOption sunken(*item);
            sunken.rect = iconRect;
            sunken.state |= QStyle::State_Sunken;
            if (selected)
                sunken.palette.setColor(QPalette::Button, mixColors(pal.color(QPalette::Window), hl, 50));
            proxy->drawPrimitive(QStyle::PE_PanelButtonCommand, &sunken, painter, widget);
        }
        // Size and centring are in logical pixels: a pixmap of 32 device pixels at ratio 2
        // occupies 16. A ratio of zero or less is read as 1 to avoid the division.
        const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
        QRect pixmapRect(QPoint(0, 0), (QSizeF(pixmap.size()) / ratio).toSize());
        pixmapRect.moveCenter(iconRect.center());
        painter->drawPixmap(pixmapRect.topLeft(), pixmap);
    }
    const QColor textColor = selected ? selectedText
                                      : (enabled ? pal.color(QPalette::Text) : pal.color(QPalette::Disabled, QPalette::Text));
    const int tab = item->reservedShortcutWidth;
    // In a row 200 wide at x 0 with a column of 20 and 40 reserved for shortcuts, the text starts
    // at 27 and is 200 - 20 - 7 - 40 - 14 = 119 wide. The last 14 leaves room at the trailing
    // edge.
    const QRect textRect = QStyle::visualRect(
        item->direction, r, QRect(r.x() + checkcol + 7, r.y() + 2, r.width() - checkcol - 7 - tab - 14, r.height() - 4));
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    if (q->styleHint(QStyle::SH_UnderlineShortcut, item, widget) == 0)
        flags |= Qt::TextHideMnemonic;
    QFont font = item->font;
    // A font set in pixels has no point size of its own; QFontInfo gives the size it resolves to.
    font.setPointSizeF(QFontInfo(item->font).pointSizeF());
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setWeight(QFont::Bold);
    painter->setFont(font);
    // Etching applies only to disabled rows and only when the style hint asks for it. The light
    // copy is drawn one pixel down and right before the text, so the text lies over it.
    const bool etched = !enabled && !selected && proxy->styleHint(QStyle::SH_EtchDisabledText, item, widget) != 0;
    const auto drawPart = [&](const QRect &rect, const QString &part) {
        if (etched) {
            painter->setPen(pal.color(QPalette::Light));
            painter->drawText(rect.translated(1, 1), flags, part);
        }
        painter->setPen(textColor);
        painter->drawText(rect, flags, part);
    };
    QString text = item->text;
    // A tab separates the label from its shortcut. The part after it is drawn first and then cut
    // off, so the label below is drawn without it.
    const int tabIndex = text.indexOf(QLatin1Char('\t'));
    if (tabIndex >= 0) {
        // Mirroring a second time undoes the first, which gives back the left-to-right rect. The
        // shortcut begins at that rect's right edge and reaches to the end of the row, and is then
        // mirrored as a whole.
        const QRect logical = QStyle::visualRect(item->direction, r, textRect);
        drawPart(QStyle::visualRect(item->direction, r, QRect(logical.topRight(), QPoint(r.right(), logical.bottom()))),
                 text.mid(tabIndex + 1));
        text = text.left(tabIndex);
    }
    drawPart(textRect, text);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The arrow scales with the row: a height of 24 gives a square of 10, starting 13 before
        // the row's end and 7 below its top.
        const int d = (r.height() - 4) / 2;
        QStyleOptionMenuItem arrow = *item;
        arrow.rect = QStyle::visualRect(item->direction, r, QRect(r.left() + r.width() - d - 3, r.top() + r.height() / 2 - d / 2, d, d));
        // Only the enabled flag is kept, so hover or selection of the row cannot alter how the
        // arrow is drawn. Its colour on the highlight is passed through the copied palette
        // instead.
        arrow.state = item->state & QStyle::State_Enabled;
        if (item->state & QStyle::State_Selected)
            arrow.palette.setColor(QPalette::WindowText, selectedText);
        proxy->drawPrimitive(rtl ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    painter->restore();
    return true;
}

bool AdobePhotoshopStylePrivate::drawPanelTipLabel(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QBrush background = option->palette.brush(QPalette::ToolTipBase);
    // rgb() drops any transparency, so the border derived from the text colour is opaque. It is
    // moved lighter on a light tip and darker on a dark one, which makes the edge quieter than the
    // text.
    const QRgb text = option->palette.color(QPalette::ToolTipText).rgb();
    const QColor border = QColor::fromRgb(orv_isColorLight(background.color()) ? StyleHelper::colorMakeLighter(text, 2.5)
                                                                               : StyleHelper::colorMakeDarker(text, 0.55));
    qDrawPlainRect(painter, option->rect, border, 1, &background);
    return true;
}

namespace {

// How an item of a view is filled: selected in the highlight, hovered in a
// lighter shade of it, else not at all.
struct ItemViewFill
{
    // Can be true together with selected; the colour then follows the selection.
    bool hover = false;
    bool selected = false;
    QPalette::ColorGroup group = QPalette::Active;
    // Left invalid when nothing is to be filled, and drawItemViewItem tests for exactly that.
    QColor color;
};

// Both the text and the panel of an item take their answer from here, which keeps the text colour
// matched to the fill that is actually painted.
ItemViewFill itemViewFill(const QStyleOptionViewItem *item, const QWidget *widget)
{
    ItemViewFill fill;
    // Without an item view to ask, the mode stays NoSelection and hover is off. A view that allows
    // no selection shows no hover either, though an item flagged as selected is still filled.
    QAbstractItemView::SelectionMode mode = QAbstractItemView::NoSelection;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        mode = view->selectionMode();
    fill.hover = mode != QAbstractItemView::NoSelection && (item->state & QStyle::State_MouseOver);
    fill.selected = item->state & QStyle::State_Selected;
    // Disabled is tested first, so a disabled item in an inactive window uses the disabled
    // colours.
    if (!(item->state & QStyle::State_Enabled))
        fill.group = QPalette::Disabled;
    else if (!(item->state & QStyle::State_Active))
        fill.group = QPalette::Inactive;
    const QColor highlight = item->palette.color(fill.group, QPalette::Highlight);
    if (fill.selected)
        fill.color = highlight;
    else if (fill.hover)
        fill.color = QColor::fromRgb(StyleHelper::colorMakeLighter(highlight.rgb(), 0.6));
    return fill;
}

} // namespace

// Steps in only for items that will be filled; the rest return false and are left alone. It
// adjusts one text colour in a copy and hands the drawing on.
bool AdobePhotoshopStylePrivate::drawItemViewItem(const QStyleOption *option, QPainter *painter,
                                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    const ItemViewFill fill = itemViewFill(item, widget);
    if (!fill.color.isValid())
        return false;
    // The text of a filled item reads on the fill; the configured colours
    // are kept for other callers.
    QStyleOptionViewItem copy(*item);
    // The role must be the one the text is drawn with: HighlightedText on a selection, Text on a
    // hover fill. Changing the other one would have no visible effect.
    const QPalette::ColorRole role = fill.selected ? QPalette::HighlightedText : QPalette::Text;
    copy.palette.setColor(fill.group, role, legibleTextColor(item->palette.color(fill.group, role), fill.color, {}));
    // The class is named in the call to skip virtual dispatch; a plain drawControl could lead back
    // to this method and never end. Which base is used depends on whether this style draws by
    // itself or wraps another.
    if (isOrvaneStyle())
        q->QCommonStyle::drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);
    else
        q->QProxyStyle::drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);
    return true;
}

// Three layers in order: the alternate row colour, the hover or selection fill, and the item's own
// background brush. The fill is kept in the global pixmap cache and cut into slices so that
// neighbouring cells join up.
bool AdobePhotoshopStylePrivate::drawPanelItemViewItem(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return false;
    QAbstractItemView::SelectionBehavior behaviour = QAbstractItemView::SelectRows;
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
        behaviour = view->selectionBehavior();
    const ItemViewFill itemFill = itemViewFill(item, widget);
    const bool hover = itemFill.hover;
    const bool selected = itemFill.selected;
    const QPalette::ColorGroup group = itemFill.group;
    if (item->features & QStyleOptionViewItem::Alternate)
        painter->fillRect(item->rect, item->palette.brush(group, QPalette::AlternateBase));
    // The text area is widened by one pixel on each side and stretched to the item's full height.
    // For an item 20 high with an 80-wide focus rect the result is 82 by 20.
    QRect itemRect = q->proxy()->subElementRect(QStyle::SE_ItemViewItemFocusRect, option, widget).adjusted(-1, 0, 1, 0);
    itemRect.setTop(item->rect.top());
    itemRect.setBottom(item->rect.bottom());
    // The fill covers the whole item when the decoration is shown selected, else just the text
    // area. Row selection then forces the full width, which is also the assumption when the widget
    // is not an item view.
    QSize size = item->showDecorationSelected ? item->rect.size() : itemRect.size();
    if (behaviour == QAbstractItemView::SelectRows)
        size.setWidth(item->rect.width());
    // An empty size is excluded because no painter can be opened on an empty pixmap.
    if ((hover || selected) && !size.isEmpty()) {
        const QBrush highlight = item->palette.brush(group, QPalette::Highlight);
        const QColor fill = itemFill.color;
        // The fill colour is part of the key: a theme change, or another
        // style in the process, must not find a stale pixmap.
        const QString key = QStringLiteral("orvvdelegate-%1-%2-%3-%4-%5-%6")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(int(selected))
                                .arg(int(bool(item->state & QStyle::State_Active)))
                                .arg(int(hover))
                                .arg(fill.rgba(), 0, 16);
        QPixmap pixmap;
        // On a hit the painting below is skipped, so whatever affects the pixmap's look has to be
        // represented in the key.
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap(size);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            // A selection uses the palette brush, so a gradient or texture there is kept; hover is
            // a flat colour.
            if (selected)
                p.fillRect(QRect(QPoint(0, 0), size), highlight);
            else
                p.fillRect(QRect(QPoint(0, 0), size), fill);
            // The painter is closed before the pixmap is put in the cache, so what is stored is
            // finished.
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        if (!item->showDecorationSelected) {
            painter->drawPixmap(itemRect.topLeft(), pixmap);
        } else {
            const QRect &r = item->rect;
            const bool rtl = item->direction == Qt::RightToLeft;
            // Positions are logical, while the slices below are left and right on screen, so the
            // two ends swap in a right-to-left view.
            QStyleOptionViewItem::ViewItemPosition position = item->viewItemPosition;
            if (rtl && position == QStyleOptionViewItem::Beginning)
                position = QStyleOptionViewItem::End;
            else if (rtl && position == QStyleOptionViewItem::End)
                position = QStyleOptionViewItem::Beginning;
            const int w = pixmap.width();
            const int h = pixmap.height();
            // The source without its two outer columns on each side: 96 of 100 columns. At least
            // one column is kept, so a pixmap of 4 or fewer still has something to stretch.
            const QRect middle(2, 0, qMax(1, w - 4), h);
            switch (position) {
            case QStyleOptionViewItem::Beginning:
                // The first cell of a row copies the two left columns unscaled and stretches the
                // middle over the rest, leaving no edge on the side where the next cell follows.
                painter->drawPixmap(QRect(r.left(), r.top(), 2, r.height()), pixmap, QRect(0, 0, 2, h));
                painter->drawPixmap(QRect(r.left() + 2, r.top(), r.width() - 2, r.height()), pixmap, middle);
                break;
            case QStyleOptionViewItem::End:
                // The mirror image: in a cell from 0 to 99 the last two columns go to 98 and 99,
                // and the middle is stretched over the 98 before them.
                painter->drawPixmap(QRect(r.right() - 1, r.top(), 2, r.height()), pixmap, QRect(w - 2, 0, 2, h));
                painter->drawPixmap(QRect(r.left(), r.top(), r.width() - 2, r.height()), pixmap, middle);
                break;
            case QStyleOptionViewItem::Middle:
                painter->drawPixmap(r, pixmap, middle);
                break;
            default:
                painter->drawPixmap(r.topLeft(), pixmap);
                break;
            }
        }
    }
    // Painted last, over the fill. The brush origin is moved to the item's corner so that a
    // pattern starts there and not at the painter's origin, and is put back for the next item.
    if (item->backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(item->rect.topLeft());
        painter->fillRect(item->rect, item->backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

// Paints the alternate colour and nothing else, since hover and selection are filled item by item
// in drawPanelItemViewItem. Options of another type go to the base class.
bool AdobePhotoshopStylePrivate::drawPanelItemViewRow(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (item == nullptr)
        return CommonStylePrivate::drawPanelItemViewRow(option, painter, widget);
    if (item->features & QStyleOptionViewItem::Alternate)
        painter->fillRect(item->rect, item->palette.brush(QPalette::AlternateBase));
    return true;
}

// An option that is not a gallery item is answered with true and nothing drawn. Separators are
// drawn by the shared helper with this style's gallery text colour, items by drawGalleryItem.
bool AdobePhotoshopStylePrivate::drawRibbonGalleryItem(const QStyleOption *option, QPainter *painter,
                                                       const QWidget *widget) const
{
    const auto *item = OfficeDrawing::recordAs<RibbonGalleryItemStyleOption>(option);
    if (item == nullptr)
        return true;
    if (item->separator)
        OfficeDrawing::drawGallerySeparator(q->proxy(), item, painter, textGalleryItem(item->palette));
    else
        drawGalleryItem(item, painter, widget);
    return true;
}
