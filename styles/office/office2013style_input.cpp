// Office 2013: combo and spin boxes, line edits, check and radio
// indicators, push buttons, headers, scroll bars, the zoom slider and
// group-box frames. A Dark border turns to the accent on hover or focus.
#include "office2013style_p.h"

#include "officedrawing_p.h"
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStyleOption>

using namespace OfficeDrawing;

namespace {

// The field of a combo or spin box: Base where the palette leaves Base to the
// style and the field is active, else the Window colour.
QBrush fieldFill(const QStyleOption *option)
{
    // The order of the tests decides the result: disabled comes first, then a Base set in the
    // palette, then the active states.
    const QStyle::State state = option->state;
    // A disabled field takes Base at once, whether or not the palette sets it, so the tests below
    // deal with enabled fields.
    if (!(state & QStyle::State_Enabled))
        return option->palette.brush(QPalette::Base);
    // isBrushSet asks about the current colour group, so a Base set for another group does not
    // count here. Where Base is set for this group, the field stays on the Window colour even
    // under the mouse or with focus.
    const bool baseSet = option->palette.isBrushSet(option->palette.currentColorGroup(), QPalette::Base);
    if (!baseSet && (state & (QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_HasFocus)))
        return option->palette.brush(QPalette::Base);
    return QBrush(option->palette.color(QPalette::Window));
}

// The mark colour of check boxes and radio buttons.
QColor markColor(const QStyleOption *option, const QColor &accent)
{
    // The hover mark is the accent put through pixelAlpha at 75 and then made half as bright again
    // by lighter(150). Without the Enabled test a disabled box under the mouse would take the
    // accent too.
    const QStyle::State state = option->state;
    if ((state & QStyle::State_Enabled) && (state & QStyle::State_MouseOver))
        return pixelAlpha(accent, 75).lighter(150);
    const QColor text = option->palette.color(QPalette::Text);
    // The Text colour is pushed away from the window's brightness, darker on a light window and
    // lighter on a dark one, so that the mark stands out more than plain text would.
    return orv_isColorLight(option->palette.color(QPalette::Window)) ? darker(text, 0.4) : lighter(text, 0.4);
}

// Sets a pen for the length of a scope and puts the old one back in the destructor, on early
// returns as well. It restores the pen alone: code that changes the clip, brush, transform or
// render hints needs painter->save() and restore(). The painter must outlive the object.
class PenSaver
{
public:
    PenSaver(QPainter *painter, const QPen &pen)
        : m_painter(painter)
        , m_saved(painter->pen())
    {
        painter->setPen(pen);
    }
    ~PenSaver() { m_painter->setPen(m_saved); }

private:
    QPainter *m_painter;
    // Held by value, because QPainter::pen() returns a reference to the painter's current pen,
    // which the setPen call in the constructor replaces.
    QPen m_saved;
};

} // namespace

// Draws the field and its border first and the arrow button on top, each subject to its own flag.
// False means the option was no combo box and nothing was painted; true is returned even when the
// arrow is not asked for.
bool Office2013StylePrivate::drawComboBox(const QStyleOptionComplex *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (combo == nullptr)
        return false;
    const QStyle::State state = combo->state;
    const bool enabled = state & QStyle::State_Enabled;
    // This is an equality test, not a bit test: the arrow counts as active when it is the sole
    // active sub-control.
    const bool arrowActive = combo->activeSubControls == QStyle::SC_ComboBoxArrow;
    const bool arrowPressed = arrowActive && (state & (QStyle::State_On | QStyle::State_Sunken));
    const bool arrowHover = arrowActive && (state & QStyle::State_MouseOver);
    const bool focus = state & QStyle::State_HasFocus;
    if (combo->frame) {
        // The fill stops one pixel short on the right and at the bottom: a field of 100 by 22 gets
        // a fill of 99 by 21.
        painter->fillRect(combo->rect.adjusted(0, 0, -1, -1), fieldFill(combo));
        // arrowPressed is tested separately because it can also come from State_On, which is not
        // among the three states in the mask.
        const bool accent = enabled
            && ((state & (QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Selected)) || arrowPressed);
        // The saver lives to the end of this block, so the painter has its old pen back before the
        // arrow is drawn.
        PenSaver pen(painter, thinPen(accent ? m_accentColor : combo->palette.color(QPalette::Dark)));
        orv_drawRect(painter, combo->rect);
    }
    if (!(combo->subControls & QStyle::SC_ComboBoxArrow))
        return true;
    // The rectangle is asked of the proxy, so a style wrapped around this one can move the arrow.
    // The inset of one pixel at the top, right and bottom keeps the button fill off the border
    // there; the left edge stays as it is.
    const QRect r = q->proxy()->subControlRect(QStyle::CC_ComboBox, combo, QStyle::SC_ComboBoxArrow, widget)
                        .adjusted(0, 1, -1, -1);
    // A disabled combo box gets no button fill, and its arrow lies directly on the field.
    if (enabled) {
        QColor color = combo->palette.color(QPalette::Window);
        // Pressed wins over hover and focus. Focus alone is enough to highlight the button, even
        // with the mouse elsewhere.
        if (arrowPressed)
            color = buttonHighlightColor(combo->palette, true, false, nullptr);
        else if (arrowHover || focus)
            color = buttonHighlightColor(combo->palette, false, false, nullptr);
        painter->fillRect(r, color);
    }
    // The option is const and the arrow is drawn into the option's rect, so a copy carries the
    // small square. State and palette travel with it.
    QStyleOptionComboBox copy = *combo;
    // The square is 10 units scaled for the widget's screen, centred in the button, so the arrow
    // keeps its size however wide or tall the button is.
    const int side = dpiScaled(10, widget);
    copy.rect = QRect(0, 0, side, side);
    copy.rect.moveCenter(r.center());
    drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &copy, painter, widget);
    return true;
}

// Paints the frame and then each requested button with its arrow. The buttons come second because
// the frame's fill covers the rectangle of the whole frame and would wipe them out.
bool Office2013StylePrivate::drawSpinBox(const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (spin == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const QStyle::State state = spin->state;
    const bool enabled = state & QStyle::State_Enabled;
    if (spin->frame && (spin->subControls & QStyle::SC_SpinBoxFrame)) {
        const QRect r = proxy->subControlRect(QStyle::CC_SpinBox, spin, QStyle::SC_SpinBoxFrame, widget);
        painter->fillRect(r, fieldFill(spin));
        QColor border = spin->palette.color(QPalette::Dark);
        // Disabled is tested first, so leftover hover or focus flags cannot bring the accent to a
        // disabled spin box.
        if (!enabled)
            border = spin->palette.color(QPalette::Shadow);
        else if (state & (QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus))
            border = m_accentColor;
        PenSaver pen(painter, thinPen(border));
        orv_drawRect(painter, r);
    }
    struct Button
    {
        QStyle::SubControl sc;
        QAbstractSpinBox::StepEnabledFlag step;
        QStyle::PrimitiveElement arrow;
    };
    // Each row ties a sub-control to the step flag that enables it and to its arrow, so one loop
    // body serves both buttons.
    const Button buttons[] = {
        { QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QStyle::PE_IndicatorArrowUp },
        { QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, QStyle::PE_IndicatorArrowDown },
    };
    for (const Button &button : buttons) {
        if (!(spin->subControls & button.sc))
            continue;
        // A fresh copy for each button keeps the changes made for Up from reaching Down.
        QStyleOptionSpinBox copy = *spin;
        copy.subControls = button.sc;
        // At the top of its range a box that does not wrap has just StepDownEnabled: the Up arrow
        // is then drawn as disabled while Down stays normal. Both the palette group and the state
        // flag are changed, so that colours and state agree.
        if (!(spin->stepEnabled & button.step)) {
            copy.palette.setCurrentColorGroup(QPalette::Disabled);
            copy.state &= ~QStyle::State_Enabled;
        }
        const bool pressed = spin->activeSubControls == button.sc && (state & QStyle::State_Sunken);
        if (pressed) {
            copy.state |= QStyle::State_Sunken | QStyle::State_On;
        } else {
            // Sunken belongs to the spin box as a whole. Without clearing it here, pressing Up
            // would make the Down button look pressed as well.
            copy.state &= ~QStyle::State_Sunken;
            copy.state |= QStyle::State_Raised;
        }
        copy.rect = proxy->subControlRect(QStyle::CC_SpinBox, spin, button.sc, widget);
        QColor color = spin->palette.color(QPalette::Base);
        // This looks at the whole spin box, not at the button's step flag, so the fill still
        // answers the mouse when the arrow is disabled at the end of the range.
        if (enabled) {
            // The darkened highlight needs focus as well as the press. A pressed button in a box
            // without focus falls through to the hover test and gets the plain Highlight if the
            // mouse is over it, else Base.
            if (pressed && (state & QStyle::State_HasFocus))
                color = darker(spin->palette.color(QPalette::Highlight), 0.14);
            else if (spin->activeSubControls == button.sc && (state & QStyle::State_MouseOver))
                color = spin->palette.color(QPalette::Highlight);
        }
        painter->fillRect(copy.rect, color);
        // Done after the fill, so it narrows the arrow's space and not the button: 3 pixels go on
        // the left and 4 on the right, and a button 18 wide leaves 11.
        copy.rect.adjust(3, 0, -4, 0);
        drawIndicatorArrow(button.arrow, &copy, painter, widget);
    }
    return true;
}

// Draws just the border and leaves the inside of the line edit untouched. The cast serves as a
// type check; the values used come from the base option.
bool Office2013StylePrivate::drawFrameLineEdit(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (qstyleoption_cast<const QStyleOptionFrame *>(option) == nullptr)
        return false;
    // A full save is needed because the clip changes along with the pen.
    painter->save();
    const QRect &r = option->rect;
    // The clip is a ring two pixels wide: for a rectangle of 100 by 22 the inner 96 by 18 is cut
    // out, so nothing here can paint over the contents.
    painter->setClipRegion(QRegion(r).subtracted(QRegion(r.adjusted(2, 2, -2, -2))));
    const bool accent = (option->state & QStyle::State_Enabled)
        && (option->state & (QStyle::State_MouseOver | QStyle::State_HasFocus));
    painter->setPen(thinPen(accent ? m_accentColor : option->palette.color(QPalette::Dark)));
    orv_drawRect(painter, r);
    painter->restore();
    return true;
}

// Paints the box, then one of two marks: a shaded square for the partial state or a tick for the
// checked one. An unchecked box gets no mark.
bool Office2013StylePrivate::drawIndicatorCheckBox(const QStyleOption *option, QPainter *painter,
                                                   const QWidget *widget) const
{
    if (qstyleoption_cast<const QStyleOptionButton *>(option) == nullptr)
        return false;
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // With antialiasing on, whole coordinates lie between pixels and a thin line would smear over
    // two of them. The half-pixel shift puts the lines on pixel centres.
    painter->translate(0.5, 0.5);
    // An outline covers one pixel more than the rectangle's width and height, so an indicator of
    // 13 by 13 is drawn from a rectangle of 12 by 12.
    const QRect r = option->rect.adjusted(0, 0, -1, -1);
    const QColor hl = option->palette.color(QPalette::Highlight);
    const QColor hd = darker(hl, 0.14);
    // Pressed wins over hover. Unlike the border below, the fill does not check State_Enabled.
    const QColor fill = (state & QStyle::State_Sunken)      ? hd
        : (state & QStyle::State_MouseOver)                 ? hl
                                                            : option->palette.color(QPalette::Window);
    painter->fillRect(r, fill);
    const QColor border = (enabled && (state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        ? hd
        : option->palette.color(QPalette::Text);
    painter->setPen(thinPen(border));
    // drawRects also fills with the current brush, so the brush is cleared to keep the fill
    // painted above.
    painter->setBrush(Qt::NoBrush);
    painter->drawRects(&r, 1);
    const QColor mc = markColor(option, m_accentColor);
    // The margin between box and mark grows with the box: a width of 12 gives 12 * 0.13 + 1 =
    // 2.56.
    const double m = r.width() * 0.13 + 1;
    // The partial state is tested before State_On, so it wins if both flags are set.
    if (state & QStyle::State_NoChange) {
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        QColor from = mc;
        from.setAlpha(80);
        QColor to = mc;
        to.setAlpha(140);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter->setBrush(gradient);
        QColor pen = mc;
        pen.setAlpha(180);
        painter->setPen(thinPen(pen));
        // The square needs whole pixels: the margin of 2.56 rounds to 3, which leaves a mark 6
        // wide in a box 12 wide.
        const int inset = qRound(m);
        const QRect mark = r.adjusted(inset, inset, -inset, -inset);
        painter->drawRects(&mark, 1);
    } else if (state & QStyle::State_On) {
        const double h = r.height();
        // The stroke is 13% of the height, but at least 1.5 scaled units and at most 20% of the
        // height. Unscaled, a height of 12 gives 1.56, a height of 8 is raised from 1.04 to 1.5,
        // and a height of 6 is capped at 1.2. The cap is applied last, so it wins on tiny boxes.
        const double width = qMin(qMax(h * 0.13, dpiScaledF(1.5, widget)), h * 0.2);
        painter->setPen(QPen(mc, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        // Nudges the tick left and down by scaled amounts. It adds to the half-pixel shift above,
        // and the restore at the end undoes both.
        painter->translate(dpiScaledF(-0.8, widget), dpiScaledF(0.5, widget));
        QPainterPath path;
        // All three points come from the height, so the tick fits a square box. With h = 12 and m
        // = 2.56 it runs from (3.88, 5.64) down to (6, 9.44) and up to (9.44, 2.56), measured from
        // the box's corner; the translate below moves it into place.
        path.moveTo(0.11 * h + m, 0.47 * h);
        path.lineTo(0.5 * h, h - m);
        path.lineTo(h - m, m);
        path.translate(r.topLeft());
        painter->drawPath(path);
    }
    painter->restore();
    return true;
}

// Draws the ring and, when on or pressed, a dot on the same centre. Just base option fields are
// read, so a null check replaces the type check of the check box.
bool Office2013StylePrivate::drawIndicatorRadioButton(const QStyleOption *option, QPainter *painter,
                                                      const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (option == nullptr)
        return false;
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // QRect::center() rounds down to whole pixels: a rectangle 13 or 14 wide starting at 0 gives
    // 6, and the added 1 makes it 7. No half-pixel shift is applied here, as the radius brings the
    // half.
    const QPointF c = QPointF(option->rect.center()) + QPointF(1, 1);
    const int w = option->rect.width();
    // An even width is first raised to the next odd one, so the radius ends in .5: 13 gives 5.5
    // and 14 gives 6.5. Around a whole-number centre this puts the ring's extremes on pixel
    // centres, where a thin line stays sharp.
    const double radius = (w + ((w + 1) % 2)) * 0.5 - 1;
    const QColor hl = option->palette.color(QPalette::Highlight);
    const QColor hd = darker(hl, 0.14);
    const QColor fill = (state & QStyle::State_Sunken)      ? hd
        : (state & QStyle::State_MouseOver)                 ? hl
                                                            : option->palette.color(QPalette::Window);
    const QColor border = (enabled && (state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        ? hd
        : option->palette.color(QPalette::Text);
    painter->setBrush(fill);
    painter->setPen(thinPen(border));
    painter->drawEllipse(c, radius, radius);
    // Sunken counts too, so the dot already appears while the button is held down, before it is
    // switched on.
    if (state & (QStyle::State_On | QStyle::State_Sunken)) {
        const QColor d = markColor(option, m_accentColor);
        QColor pen = d;
        pen.setAlpha(200);
        QColor brush = d;
        brush.setAlpha(180);
        painter->setPen(thinPen(pen));
        painter->setBrush(brush);
        // The dot scales with the ring: a radius of 5.5 gives a dot of about 2.4.
        painter->drawEllipse(c, radius / 2.32, radius / 2.32);
    }
    painter->restore();
    return true;
}

// Fills the drop-down area and draws neither border nor arrow. Pressed wins over hover, and a
// disabled one keeps the Button colour.
bool Office2013StylePrivate::drawIndicatorButtonDropDown(const QStyleOption *option, QPainter *painter,
                                                         const QWidget *widget) const
{
    if (option == nullptr)
        return false;
    QColor color = option->palette.color(QPalette::Button);
    if (option->state & QStyle::State_Enabled) {
        if (option->state & QStyle::State_Sunken)
            color = buttonHighlightColor(option->palette, true, false, widget);
        else if (option->state & QStyle::State_MouseOver)
            color = buttonHighlightColor(option->palette, false, false, widget);
    }
    painter->fillRect(option->rect, color);
    return true;
}

// Fill and border are chosen together, in the order pressed or checked, hover, focus, so a focused
// button under the mouse shows the hover colours.
bool Office2013StylePrivate::drawPanelButtonCommand(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    if (qstyleoption_cast<const QStyleOptionButton *>(option) == nullptr)
        return false;
    // A palette that sets Base for the current group turns this drawing off. The test comes before
    // any painting, so a false return leaves the painter's surface as it was.
    if (option->palette.isBrushSet(option->palette.currentColorGroup(), QPalette::Base))
        return false;
    const QStyle::State state = option->state;
    const bool enabled = state & QStyle::State_Enabled;
    QColor fill = option->palette.color(QPalette::Button);
    QColor border = option->palette.color(QPalette::Dark);
    if (enabled && (state & (QStyle::State_Sunken | QStyle::State_On))) {
        fill = buttonHighlightColor(option->palette, true, false, widget);
        border = buttonHighlightColor(option->palette, true, true, widget);
    } else if (enabled && (state & QStyle::State_MouseOver)) {
        fill = buttonHighlightColor(option->palette, false, false, widget);
        border = buttonHighlightColor(option->palette, false, true, widget);
    } else if (enabled && (state & QStyle::State_HasFocus)) {
        border = m_accentColor;
    }
    painter->fillRect(option->rect, fill);
    PenSaver pen(painter, QPen(border));
    orv_drawRect(painter, option->rect);
    return true;
}

bool Office2013StylePrivate::drawHeaderSection(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    if (qstyleoption_cast<const QStyleOptionHeader *>(option) == nullptr)
        return false;
    // A brush and not a colour, so a gradient or texture in the palette's Button role is kept
    // while the section is neither pressed nor hovered.
    QBrush brush = option->palette.brush(QPalette::Button);
    if (option->state & QStyle::State_Sunken)
        brush = buttonHighlightColor(option->palette, true, false, widget);
    else if (option->state & QStyle::State_MouseOver)
        brush = buttonHighlightColor(option->palette, false, false, widget);
    painter->fillRect(option->rect, brush);
    PenSaver pen(painter, thinPen(option->palette.color(QPalette::Light)));
    orv_drawRect(painter, option->rect);
    return true;
}

// Lays down the trough and then has the proxy draw the line buttons and the slider as separate
// control elements, which drawScrollBarAddSubLine and drawScrollBarSlider paint. With
// scrollBarsIgnored set, this method and the other scroll bar methods all return false before
// painting.
bool Office2013StylePrivate::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const
{
    if (scrollBarsIgnored)
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (bar == nullptr)
        return false;
    const QStyle *proxy = q->proxy();
    const bool horizontal = bar->state & QStyle::State_Horizontal;
    const QColor shadow = bar->palette.color(QPalette::Shadow);
    // The trough must come first: it covers the whole bar, and the page areas have no other fill.
    painter->fillRect(bar->rect, shadow);
    {
        PenSaver pen(painter, QPen(shadow));
        if (bar->subControls & QStyle::SC_ScrollBarSubLine) {
            const QRect s = proxy->subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarSubLine, widget);
            orv_drawRect(painter, horizontal ? bar->rect.adjusted(s.width() + 1, 0, 0, 0)
                                             : bar->rect.adjusted(0, s.height() + 1, 0, 0));
        }
        if (bar->subControls & QStyle::SC_ScrollBarAddLine) {
            const QRect a = proxy->subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarAddLine, widget);
            orv_drawRect(painter, horizontal ? bar->rect.adjusted(0, 0, -a.width(), 0)
                                             : bar->rect.adjusted(0, 0, 0, -a.height()));
        }
    }
    struct Part
    {
        QStyle::SubControl sc;
        QStyle::ControlElement element;
    };
    const Part parts[] = { { QStyle::SC_ScrollBarSubLine, QStyle::CE_ScrollBarSubLine },
                           { QStyle::SC_ScrollBarAddLine, QStyle::CE_ScrollBarAddLine },
                           { QStyle::SC_ScrollBarSlider, QStyle::CE_ScrollBarSlider } };
    // The rect alone changes from part to part. State and activeSubControls stay those of the
    // whole bar, so each part has to check for itself whether it is the active one.
    QStyleOptionSlider copy = *bar;
    for (const Part &part : parts) {
        if (!(bar->subControls & part.sc))
            continue;
        QRect r = proxy->subControlRect(QStyle::CC_ScrollBar, bar, part.sc, widget);
        // The parts are outlined with drawRects, which reaches one pixel past the rectangle on the
        // right and at the bottom. The add-line button ends the bar and gives up a pixel both
        // ways, so 17 by 17 becomes 16 by 16 and its outline covers 17 by 17 again. The other
        // parts give up a pixel across the bar and keep their length along it.
        if (part.sc == QStyle::SC_ScrollBarAddLine)
            r.adjust(0, 0, -1, -1);
        else
            r.adjust(0, 0, horizontal ? 0 : -1, horizontal ? -1 : 0);
        copy.rect = r;
        // A part without room has an invalid rectangle and is skipped.
        if (r.isValid())
            proxy->drawControl(part.element, &copy, painter, widget);
    }
    return true;
}

// Serves both line buttons; any element other than CE_ScrollBarAddLine is treated as the sub-line
// button.
bool Office2013StylePrivate::drawScrollBarAddSubLine(QStyle::ControlElement element, const QStyleOption *option,
                                                     QPainter *painter, const QWidget *widget) const
{
    if (scrollBarsIgnored)
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (bar == nullptr)
        return false;
    const bool add = element == QStyle::CE_ScrollBarAddLine;
    const bool active = (add && (bar->activeSubControls & QStyle::SC_ScrollBarAddLine))
        || (!add && (bar->activeSubControls & QStyle::SC_ScrollBarSubLine));
    const bool enabled = bar->state & QStyle::State_Enabled;
    // Sunken describes the whole bar, so it is combined with active; otherwise dragging the slider
    // would darken the buttons too. A disabled button shares the Shadow fill of a pressed one.
    const QPalette::ColorRole role = (active && (bar->state & QStyle::State_Sunken)) ? QPalette::Shadow
        : enabled                                                                   ? QPalette::Window
                                                                                    : QPalette::Shadow;
    painter->fillRect(bar->rect, bar->palette.color(role));
    {
        // darker(200) halves the brightness and darker(140) divides it by 1.4, so the active
        // button has the stronger outline. Being under the mouse is enough for that; no press is
        // needed.
        PenSaver pen(painter, QPen(bar->palette.color(QPalette::Shadow).darker(active ? 200 : 140)));
        // drawRects also applies the painter's current brush, so the fill above shows as long as
        // that brush is Qt::NoBrush, the default of a new painter.
        painter->drawRects(&bar->rect, 1);
    }
    QStyle::PrimitiveElement arrow;
    if (bar->state & QStyle::State_Horizontal) {
        const bool rtl = bar->direction == Qt::RightToLeft;
        // In a right-to-left layout the ends swap: add-line points right when left-to-right and
        // left when right-to-left, and sub-line does the opposite.
        const bool right = add != rtl;
        arrow = right ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
    } else {
        arrow = add ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp;
    }
    QStyleOptionSlider copy = *bar;
    copy.rect = bar->rect.adjusted(1, 1, -1, -1);
    // The arrow goes through the proxy's drawPrimitive, so a wrapping style can replace it.
    q->proxy()->drawPrimitive(arrow, &copy, painter, widget);
    return true;
}

// Returning true without painting reports the page areas as done. This relies on drawScrollBar
// having filled the trough beforehand.
bool Office2013StylePrivate::drawScrollBarAddSubPage(QStyle::ControlElement, const QStyleOption *, QPainter *,
                                                     const QWidget *) const
{
    // The page areas keep the scroll bar's Shadow fill.
    return !scrollBarsIgnored;
}

bool Office2013StylePrivate::drawScrollBarSlider(const QStyleOption *option, QPainter *painter,
                                                 const QWidget *widget) const
{
    Q_UNUSED(widget);
    if (scrollBarsIgnored)
        return false;
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (bar == nullptr)
        return false;
    // An empty slider counts as handled: there is nothing to draw, and true says so.
    if (bar->rect.isEmpty())
        return true;
    const bool active = bar->activeSubControls & QStyle::SC_ScrollBarSlider;
    // A pressed or disabled slider takes the trough's own Shadow colour, so its outline is what
    // sets it apart.
    const bool shaded = (active && (bar->state & QStyle::State_Sunken)) || !(bar->state & QStyle::State_Enabled);
    painter->fillRect(bar->rect, bar->palette.color(shaded ? QPalette::Shadow : QPalette::Window));
    PenSaver pen(painter, thinPen(bar->palette.color(QPalette::Shadow).darker(active ? 200 : 140)));
    painter->drawRects(&bar->rect, 1);
    return true;
}

// Draws the ribbon's zoom slider itself and passes other sliders on. It returns true on every
// path, also where an unsuitable option means that nothing is drawn.
bool Office2013StylePrivate::drawSlider(const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    if (widget == nullptr || !widget->inherits("RibbonSliderSlider")) {
        // The qualified call goes straight to the base class. An ordinary virtual call would enter
        // the style's own drawComplexControl again and could come back here without end.
        q->QProxyStyle::drawComplexControl(QStyle::CC_Slider, option, painter, widget);
        return true;
    }
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (slider == nullptr || slider->orientation != Qt::Horizontal)
        return true;
    const QStyle *proxy = q->proxy();
    const QRect groove = proxy->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = proxy->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
    // The groove, a line alone, reads at 3:1 on what it lies on: the status
    // bar's fill, or the window's.
    bool onStatusBar = false;
    // Climbs the parents until a status bar is found. The walk stops at the enclosing window
    // without testing it, so a status bar outside that window does not count.
    for (const QWidget *w = widget->parentWidget(); w != nullptr && !onStatusBar && !w->isWindow(); w = w->parentWidget())
        onStatusBar = w->inherits("QStatusBar");
    const QColor ground = onStatusBar ? statusBarColor(slider->palette) : slider->palette.color(QPalette::Window);
    // One pixel high at the top of the groove rectangle, whatever that rectangle's height, so the
    // groove's y sets where the line lies.
    painter->fillRect(QRect(groove.x(), groove.y(), groove.width(), 1),
                      legibleShadeOn(slider->palette.color(QPalette::Shadow), { ground }, 3.0));
    if (slider->subControls & QStyle::SC_SliderHandle) {
        QColor fill = slider->palette.color(QPalette::Base);
        QColor border = slider->palette.color(QPalette::Shadow);
        const QStyle::State state = slider->state;
        // A press anywhere on the slider lights the handle, while hover does so just when the
        // handle is the active sub-control.
        if ((state & QStyle::State_Enabled)
            && ((state & QStyle::State_Sunken)
                || ((slider->activeSubControls & QStyle::SC_SliderHandle) && (state & QStyle::State_MouseOver)))) {
            fill = pale(m_accentColor, 0.9);
            border = darker(m_accentColor, 0.14);
        }
        painter->fillRect(handle, fill);
        PenSaver pen(painter, QPen(border));
        orv_drawRect(painter, handle);
    }
    return true;
}

// The outcome is that of drawGroupBoxFrame, which gets no widget and must work from the option
// alone.
bool Office2013StylePrivate::drawFrameGroupBox(const QStyleOption *option, QPainter *painter,
                                               const QWidget *widget) const
{
    Q_UNUSED(widget);
    return drawGroupBoxFrame(option, painter);
}
