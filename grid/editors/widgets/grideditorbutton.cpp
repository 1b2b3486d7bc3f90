/*
 * Implements the buttons of the popups and panels in two ways. GridEditorButton paints everything
 * itself: paintEvent() picks a shade for the mouse state from getButtonPalette(), paintTexture()
 * spreads it under a glass image, and icon and text go on top. GridToolButton leaves the drawing
 * to the widget style and only adjusts the style option, which its painting and its size hint
 * share.
 */
#include "grideditorbutton.h"

#include "gridbase.h"
#include "gridprimitivehelpers.h"
#include "gridthememanager.h"

#include "paintinghelpers.h"

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

namespace {
const int IconSpacing = 5;
}

GridEditorButton::GridEditorButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_autoRaise(false)
{
    setAttribute(Qt::WA_MouseTracking);
}

GridEditorButton::~GridEditorButton() = default;

bool GridEditorButton::autoRise() const { return m_autoRaise; }
void GridEditorButton::setAutoRaise(bool autoRaise) { m_autoRaise = autoRaise; }

QSize GridEditorButton::sizeHint() const
{
    QSize size = orv_captionSizeHint(this, nullptr, font(), 1.0, text(), nullptr);
    // Room for a square icon as high as the caption, plus the gap: a caption of 60 by 20 becomes
    // 85 by 20.
    if (!icon().isNull())
        size.rwidth() += size.height() + IconSpacing;
    return size;
}

QPalette GridEditorButton::getButtonPalette() const
{
    QPalette result = palette();
    // Walks up the parents, across window borders too, so a button in a popup still finds the grid
    // it belongs to. Only the three background shades are replaced; the text colours stay those of
    // the widget.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<GridBase *>(w)) {
            const QPalette &shade = GridBase::themeManager()->shadePalette();
            for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark})
                result.setColor(role, shade.color(role));
            break;
        }
    }
    return result;
}

void GridEditorButton::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    // Loaded on the first call and shared by all buttons. If the image cannot be loaded, each call
    // falls back to a plain fill.
    static QImage glass(QStringLiteral(":/res/grid_glass_bg.png"));
    if (glass.isNull()) {
        painter.fillRect(rect, color);
        return;
    }
    QPixmap tinted(glass.size());
    tinted.fill(color);
    // The mask cuts the tint to the outline of the glass image. It has to be set before the
    // painter below opens, since a pixmap's mask must not change while it is being painted on; the
    // inner block closes that painter before the pixmap is used.
    tinted.setMask(QBitmap::fromImage(glass.createHeuristicMask()));
    {
        QPainter p(&tinted);
        p.drawImage(0, 0, glass);
    }
    orv_draw_pixmap_texture(&painter, rect, tinted, 6, 6, 5, 5);
}

void GridEditorButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette pal = getButtonPalette();
    painter.save();
    QColor color;
    // The pressed shade needs the pointer over the button as well, so one held down with the space
    // bar while the pointer is elsewhere keeps its idle look.
    if (isDown() && underMouse())
        color = pal.color(QPalette::Dark);
    else if (underMouse())
        color = pal.color(QPalette::Light);
    else if (m_autoRaise)
        color = Qt::transparent;
    else
        color = pal.color(QPalette::Mid);
    // A transparent shade must skip the texture, because paintTexture() would still draw the glass
    // image over it.
    if (color.alpha() != 0)
        paintTexture(painter, color, rect());
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    const QRect r = rect().adjusted(margin, margin, -margin, -margin);
    painter.setFont(font());
    painter.setOpacity(1.0);
    orv_drawIconText(&painter, Qt::LeftToRight, pal, r, icon(), QSize(r.height(), r.height()), true,
                     Qt::AlignLeft | Qt::AlignVCenter, text(), Qt::AlignHCenter | Qt::AlignVCenter, Qt::ElideRight,
                     IconSpacing);
    painter.restore();
}

GridToolButton::GridToolButton(QWidget *parent)
    : QPushButton(parent)
    , m_hasMenu(false)
{
    setFocusPolicy(Qt::NoFocus);
}

GridToolButton::~GridToolButton() = default;

void GridToolButton::setHasMenu(bool hasMenu) { m_hasMenu = hasMenu; }

// The base call fills the whole option and so must come first. HasMenu follows m_hasMenu, so the
// menu arrow can appear without a QMenu attached to the button.
void GridToolButton::initStyleOption(QStyleOptionButton *option) const
{
    QPushButton::initStyleOption(option);
    option->features |= QStyleOptionButton::Flat;
    if (m_hasMenu)
        option->features |= QStyleOptionButton::HasMenu;
}

void GridToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

// Sums the content width and lets the style add its frame: a 16 pixel icon gives 20, a text of 40
// makes it 60, and a menu indicator of 12 makes it 72.
QSize GridToolButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    int w = 0;
    int h = 0;
    if (!icon().isNull()) {
        w = option.iconSize.width() + 4;
        h = qMax(option.iconSize.height(), 0);
    }
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    w += textSize.width();
    h = qMax(h, textSize.height());
    if (m_hasMenu)
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(w, h), this);
}

GridGroupPanelToolButton::GridGroupPanelToolButton(QWidget *parent)
    : GridToolButton(parent)
{
}
