/*
 * Draws a ribbon button with a colour bar and lets a press on its arrow part choose a new colour.
 * The paint and press handlers both take their geometry from a freshly initialised style option. A
 * colour set by code only repaints, while one chosen by the user is also announced.
 */
#include "popupcolorbutton.h"

#include "commonstyle.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QStyleOptionToolButton>

PopupColorButton::PopupColorButton(QWidget *parent)
    : RibbonButton(parent)
{
    CommonStyle::ensureStyle();
    // Gives the button a separate arrow part; mousePressEvent() opens the dialog only in this
    // mode.
    setPopupMode(QToolButton::MenuButtonPopup);
    m_color = QColor(Qt::color0);
}

PopupColorButton::~PopupColorButton() = default;

const QColor &PopupColorButton::color() const
{
    return m_color;
}

void PopupColorButton::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QSize PopupColorButton::sizeHint() const
{
    return RibbonButton::sizeHint();
}

QColor PopupColorButton::chooseColor(const QColor &initial)
{
    return QColorDialog::getColor(initial, this, QString());
}

void PopupColorButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_RibbonButton), &option,
                                                    QStyle::SC_ToolButtonMenu, this);
        if (arrow.isValid() && arrow.contains(event->position().toPoint())) {
            event->accept();
            // The dialog runs its own event loop, in which the button may be destroyed, so no
            // member is touched until the guard has been tested.
            QPointer<PopupColorButton> guard(this);
            const QColor chosen = chooseColor(m_color);
            if (guard == nullptr)
                return;
            // A cancelled dialog returns an invalid colour, which leaves the current one in place.
            // The signal comes last, when the new colour is already stored.
            if (chosen.isValid() && chosen != m_color) {
                m_color = chosen;
                update();
                Q_EMIT colorChanged(m_color);
            }
            return;
        }
    }
    RibbonButton::mousePressEvent(event);
}

QRect PopupColorButton::colorBarRect() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (option.icon.isNull() || !m_color.isValid())
        return QRect();
    QRect bar = option.rect;
    // An icon 16 high gives a bar of 3 rows. In a button 40 by 22 with an arrow indicator of 12,
    // the bar spans columns 2 to 23 and, after the shift by 16, rows 16 to 18.
    bar.setHeight(option.iconSize.height() / 5);
    bar.setLeft(bar.left() + 2);
    bar.setRight(bar.right() - 4 - style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this));
    bar.translate(0, option.rect.bottom() - bar.height() - 2);
    return bar;
}

void PopupColorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonButton), &option, &painter,
                                this);
    // Filled after the style has drawn the button, since the button would otherwise cover the bar.
    const QRect bar = colorBarRect();
    if (!bar.isNull())
        painter.fillRect(bar, m_color);
}
