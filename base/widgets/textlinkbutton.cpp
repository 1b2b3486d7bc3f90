/*
 * Draws a button and a combo box as plain link text, without the frame or arrow a style would add.
 * In both, paintText() and paintFont() turn the current mode into the decorated text and its font,
 * and sizeHint() and paintEvent() use the same pair, so what is measured is what is painted. The
 * colour travels through the widget's own palette.
 */
#include "textlinkbutton.h"

#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>

namespace {

void setButtonTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    // The colour is set for all palette groups, so a disabled or inactive link keeps it too.
    pal.setBrush(QPalette::All, QPalette::ButtonText, QBrush(color));
    widget->setPalette(pal);
}

// Measured in the font it is painted in, so that bold text is not clipped.
QSize linkSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    // The 4 spare pixels are split between both sides, because the text is painted centred.
    return metrics.boundingRect(text).size() + QSize(4, 0);
}

void paintLink(QWidget *widget, const QFont &font, const QString &text)
{
    QPainter painter(widget);
    painter.setPen(widget->palette().color(QPalette::ButtonText));
    painter.setFont(font);
    painter.drawText(widget->rect(), Qt::AlignCenter, text);
}

} // namespace

TextLinkButton::TextLinkButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

TextLinkButton::~TextLinkButton() = default;

bool TextLinkButton::isWebStyle() const
{
    return m_webStyle;
}

void TextLinkButton::setWebStyle(bool webStyle)
{
    m_webStyle = webStyle;
    if (webStyle)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // The mode changes both the text and its font, so layouts have to ask for the size again.
    updateGeometry();
    update();
}

void TextLinkButton::setTextColor(const QColor &color)
{
    setButtonTextColor(this, color);
}

QString TextLinkButton::paintText() const
{
    // In plain mode "Help" is measured and painted as "[Help]".
    return m_webStyle ? text() : QStringLiteral("[%1]").arg(text());
}

QFont TextLinkButton::paintFont() const
{
    QFont f = font();
    if (m_webStyle)
        f.setUnderline(true);
    else
        f.setWeight(QFont::Bold);
    return f;
}

QSize TextLinkButton::sizeHint() const
{
    return linkSize(paintFont(), paintText());
}

bool TextLinkButton::event(QEvent *event)
{
    return QAbstractButton::event(event);
}

void TextLinkButton::paintEvent(QPaintEvent *)
{
    paintLink(this, paintFont(), paintText());
}

// --- TextLinkComboBox ---

TextLinkComboBox::TextLinkComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

TextLinkComboBox::~TextLinkComboBox() = default;

bool TextLinkComboBox::useQuotes() const
{
    return m_useQuotes;
}

void TextLinkComboBox::setUseQuotes(bool use)
{
    m_useQuotes = use;
    if (use)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    updateGeometry();
    update();
}

void TextLinkComboBox::setTextColor(const QColor &color)
{
    setButtonTextColor(this, color);
}

QString TextLinkComboBox::paintText() const
{
    return m_useQuotes ? QStringLiteral("'%1'").arg(currentText()) : currentText();
}

QFont TextLinkComboBox::paintFont() const
{
    QFont f = font();
    f.setUnderline(m_useQuotes);
    return f;
}

QSize TextLinkComboBox::sizeHint() const
{
    return linkSize(paintFont(), paintText());
}

void TextLinkComboBox::showPopup()
{
    // The parent of the view is the popup's container. A link 180 pixels wide gives it a minimum
    // width of 180, one of 400 pixels only 250. It is set before the popup is shown, so that it
    // counts in this opening.
    if (QWidget *container = view()->parentWidget())
        container->setMinimumWidth(qMin(sizeHint().width(), 250));
    QComboBox::showPopup();
}

void TextLinkComboBox::paintEvent(QPaintEvent *)
{
    paintLink(this, paintFont(), paintText());
}
