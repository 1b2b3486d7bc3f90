/*
 * A button painted as a swatch of its brush, and a subclass that lets the user pick the colour in
 * a dialog. Both setters end in the virtual setBrush(), which the subclass extends to keep the
 * button's text in step with the brush; only setColor() emits colorChanged(). The mouse handlers
 * add repaints and a click light to the base behaviour, and paintEvent() works out the hover state
 * afresh. Signal receivers may delete the button, so code that runs after a signal checks a
 * QPointer first.
 */
#include "colorbutton.h"

#include "dpihelpers.h"
#include "paintinghelpers.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

ColorButton::ColorButton(const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_brush(color)
{
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events arrive only while a mouse button is held, and a hovering
    // pointer would cause no repaints.
    setAttribute(Qt::WA_MouseTracking);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Light, QBrush(Qt::white));
    setPalette(pal);
}

ColorButton::~ColorButton() = default;

const QBrush &ColorButton::brush() const
{
    return m_brush;
}

QColor ColorButton::color() const
{
    return m_brush.color();
}

QSize ColorButton::sizeHint() const
{
    return orv_DPIScaled(QSize(40, 40), this);
}

void ColorButton::setColor(const QColor &color)
{
    // Compared as a brush, not by colour: a gradient or pattern never equals a solid brush, so it
    // is replaced even when color() already returns this colour.
    const QBrush brush(color);
    if (brush == m_brush)
        return;
    setBrush(brush);
    update();
    // Last: a receiver may delete the button.
    Q_EMIT colorChanged(color);
}

void ColorButton::setBrush(const QBrush &brush)
{
    if (brush == m_brush)
        return;
    m_brush = brush;
    update();
}

void ColorButton::mousePressEvent(QMouseEvent *event)
{
    // Receivers of pressed() and released() may delete the button.
    const QPointer<ColorButton> self(this);
    QAbstractButton::mousePressEvent(event);
    if (self && event->button() == Qt::LeftButton)
        orv_clickLight(this);
}

void ColorButton::mouseMoveEvent(QMouseEvent *event)
{
    // While a mouse button is held, crossing the button's edge makes the base class emit pressed()
    // or released(), whose receivers may delete this.
    const QPointer<ColorButton> self(this);
    QAbstractButton::mouseMoveEvent(event);
    if (!self)
        return;
    update();
}

void ColorButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ColorButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void ColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r(0, 0, width(), height());
    painter.fillRect(r, m_brush);
    painter.setPen(orv_isColorLight(m_brush.color()) ? Qt::black : Qt::white);
    painter.drawText(r, Qt::AlignCenter, text());
    const bool hovered = underMouse();
    if (hovered)
        orv_paintLight(this, &painter, r);
    // Keeps the text pen's style but not its width or colour. darker(150) divides the brightness
    // by 1.5, so a grey of 150 gets a border of 100.
    QPen pen = painter.pen();
    pen.setWidth(orv_DPIScaled(1, this));
    pen.setColor(m_brush.color().darker(150));
    painter.setPen(pen);
    orv_drawRect(&painter, r);
    if (hovered)
        orv_paintLightFrame(this, &painter, r);
}

// --- ColorPickerButton ---

ColorPickerButton::ColorPickerButton(const QColor &color, QWidget *parent)
    : ColorButton(color, parent)
{
    setMinimumWidth(50);
    connect(this, &QAbstractButton::clicked, this, &ColorPickerButton::selectColor);
}

ColorPickerButton::~ColorPickerButton() = default;

QSize ColorPickerButton::sizeHint() const
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text().isEmpty() ? QStringLiteral("XXXX") : text();
    const QSize contents = option.fontMetrics.size(Qt::TextShowMnemonic, option.text);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

void ColorPickerButton::setBrush(const QBrush &brush)
{
    if (brush == this->brush())
        return;
    const Qt::BrushStyle style = brush.style();
    // The styles up to DiagCrossPattern are no brush, solid and the one-colour patterns. Pure red
    // reads #ff0000; name() leaves out the alpha.
    if (style <= Qt::DiagCrossPattern)
        setText(brush.color().name());
    else if (style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern
             || style == Qt::ConicalGradientPattern)
        setText(tr("[Gradient]"));
    else if (style == Qt::TexturePattern)
        setText(tr("[Texture]"));
    ColorButton::setBrush(brush);
}

void ColorPickerButton::selectColor()
{
    // A receiver may delete the button while the dialog runs, and the dialog with it: neither is used
    // after that (a dialog on the stack would be freed twice).
    const QPointer<ColorPickerButton> guard(this);
    const QPointer<QColorDialog> dialog = new QColorDialog(color(), this);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // An invalid colour stands for a cancelled or destroyed dialog, so the check below covers
    // both.
    const QColor chosen = accepted && dialog ? dialog->selectedColor() : QColor();
    delete dialog.data();
    if (guard.isNull() || !chosen.isValid() || chosen == color())
        return;
    setColor(chosen);
    if (!guard.isNull())
        Q_EMIT colorSelected(chosen);
}

void ColorPickerButton::paintEvent(QPaintEvent *event)
{
    ColorButton::paintEvent(event);
}
