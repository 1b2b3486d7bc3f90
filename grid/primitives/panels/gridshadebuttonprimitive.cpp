/*
 * Draws buttons that are primitives within a graphic control, not widgets, and turns mouse
 * releases into a clicked signal. The mouse handlers call the base first and then ask for a
 * repaint, and painting derives the look from the current hover and press state. The variants
 * change only the appearance: one replaces the text color, the other the size and the whole
 * drawing. Hover events can also be passed on to the parent primitive.
 */
#include "gridshadebuttonprimitive.h"

#include "dpihelpers.h"
#include "fluenticons.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridprimitivehelpers.h"
#include "gridthememanager.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

GridShadeButtonPrimitive::GridShadeButtonPrimitive(GraphicPrimitive *parent)
    : QObject(nullptr), GraphicPrimitive(parent), m_transparentBackground(false), m_forwardToParent(false)
{
}

GridShadeButtonPrimitive::~GridShadeButtonPrimitive() = default;

void GridShadeButtonPrimitive::setText(const QString &text)
{
    m_text = text;
    update();
}

void GridShadeButtonPrimitive::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void GridShadeButtonPrimitive::click(QMouseEvent *)
{
    Q_EMIT clicked();
}

// The half-pixel inset puts the antialiased edge inside the rectangle: one 20 wide is filled from
// 0.5 to 19.5. The painter's state is restored, as the caller goes on drawing with it.
void GridShadeButtonPrimitive::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}

// Takes the control's palette and replaces only the four shade roles with the theme's, so the text
// color stays the control's own.
QPalette GridShadeButtonPrimitive::buttonPalette() const
{
    QPalette palette = control() ? control()->palette() : QPalette();
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark, QPalette::Button})
        palette.setBrush(QPalette::All, role, QBrush(shade.color(role)));
    return palette;
}

// Without text, "Ag" supplies a line height and the width falls back to zero. A text of 40 by 16
// gives 52 by 22 with the padding; an icon adds a square of that height and 6 more, making 80 by
// 22.
QSize GridShadeButtonPrimitive::sizeHint() const
{
    const QFont font = control() ? control()->font() : QFont();
    const QFontMetrics metrics(font);
    QSize size = metrics.size(Qt::TextSingleLine, m_text.isEmpty() ? QStringLiteral("Ag") : m_text);
    if (m_text.isEmpty())
        size.setWidth(0);
    size += QSize(12, 6);
    if (!m_icon.isNull())
        size.rwidth() += size.height() + 6;
    return size;
}

void GridShadeButtonPrimitive::paintEvent(QPainter &painter)
{
    const QPalette palette = buttonPalette();
    painter.save();
    const bool hovered = isMouseOverRecursive();
    // Dragging off the button with the mouse held down takes the pressed look away again.
    const bool pressed = isLeftButtonPressed() && hovered;
    QColor background;
    if (pressed)
        background = palette.color(QPalette::Dark);
    else if (hovered)
        background = palette.color(QPalette::Light);
    else if (!m_transparentBackground)
        background = palette.color(QPalette::Mid);
    const QRect r(0, 0, width(), height());
    // A transparent button that is neither hovered nor pressed has no valid color here, so what
    // lies beneath shows through.
    if (background.isValid())
        paintTexture(painter, background, r);
    const int margin = control() ? control()->style()->pixelMetric(QStyle::PM_HeaderMargin) : 4;
    QRect content = r.adjusted(margin, 0, -margin, 0);
    if (control())
        painter.setFont(control()->font());
    painter.setPen(palette.color(QPalette::Text));
    // The background is already painted, so only icon and text shift when pressed.
    if (pressed)
        painter.translate(1, 1);
    if (!m_icon.isNull()) {
        const QRect iconRect(content.left(), content.top(), content.height(), content.height());
        m_icon.paint(&painter, iconRect, m_text.isEmpty() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // QRect::right() is the last pixel inside, so 1 leads past the icon and 5 is the gap: an
        // icon 22 wide at 4 ends at 25, and the text area starts at 31.
        content.setLeft(iconRect.right() + 1 + 5);
    }
    if (!m_text.isEmpty()) {
        const QString elided = painter.fontMetrics().elidedText(m_text, Qt::ElideRight, content.width());
        painter.drawText(content, Qt::AlignCenter, elided);
    }
    painter.restore();
}

void GridShadeButtonPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *e)
{
    GraphicPrimitive::mouseMoveEvent(point, e);
    update();
    if (m_forwardToParent && parentGP())
        parentGP()->mouseMoveEvent(point, e);
}

void GridShadeButtonPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    GraphicPrimitive::mousePressEvent(point, e);
    update();
}

void GridShadeButtonPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    GraphicPrimitive::mouseReleaseEvent(point, e);
    update();
    // The click comes last, since a receiver may close or delete what holds the button; nothing
    // here touches it afterwards.
    if (checkClickEvent(e, false))
        click(e);
}

void GridShadeButtonPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e)
{
    GraphicPrimitive::mouseDoubleClickEvent(point, e);
    update();
}

void GridShadeButtonPrimitive::mouseOverEvent(const QPoint &point)
{
    GraphicPrimitive::mouseOverEvent(point);
    update();
    if (m_forwardToParent && parentGP())
        parentGP()->mouseOverEvent(point);
}

void GridShadeButtonPrimitive::mouseOutEvent()
{
    GraphicPrimitive::mouseOutEvent();
    update();
    if (m_forwardToParent && parentGP())
        parentGP()->mouseOutEvent();
}

void GridShadeButtonPrimitive::toolTipEvent(const QPoint &, QHelpEvent *e)
{
    // Hides a tip that may still be showing for another item.
    if (m_toolTip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(e->globalPos(), m_toolTip, control(), QRect(), -1);
    e->accept();
}

GridCloseButtonPrimitive::GridCloseButtonPrimitive(GraphicPrimitive *parent) : GridShadeButtonPrimitive(parent)
{
    setToolTip(GridBase::tr_compatible("Close"));
}

// A fixed size scaled for the control's DPI; text and icon don't count, as the painting below uses
// neither.
QSize GridCloseButtonPrimitive::sizeHint() const
{
    return orv_DPIScaled(QSize(13, 13), control());
}

void GridCloseButtonPrimitive::paintEvent(QPainter &painter)
{
    const bool hovered = isMouseOverRecursive();
    const bool pressed = isLeftButtonPressed() && hovered;
    painter.save();
    QRect r(0, 0, width(), height());
    if (pressed)
        painter.translate(orv_DPIScaled(1, control()), orv_DPIScaled(1, control()));
    // Half transparent at rest, so the cross stands out only under the mouse.
    painter.setOpacity(hovered || pressed ? 1.0 : 0.5);
    const QIcon icon = FluentIcons::icon(FluentIcons::IconSymbol(1652));
    // A centred square keeps the icon's proportions when the button is wider than it is high.
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(r.height(), r.height()), r);
    icon.paint(&painter, square, Qt::AlignCenter);
    painter.restore();
}

GridPushButtonPrimitive::GridPushButtonPrimitive(GraphicPrimitive *parent) : GridShadeButtonPrimitive(parent) {}

// The inherited painting draws its text with this role, so replacing it is enough to get white
// text on the theme's shades.
QPalette GridPushButtonPrimitive::buttonPalette() const
{
    QPalette palette = GridShadeButtonPrimitive::buttonPalette();
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::white));
    return palette;
}
