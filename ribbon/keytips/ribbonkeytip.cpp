/*
 * Shows one key label as a small frameless window and holds what the controller needs to pick and
 * run it. The controller creates the tip with its anchor, settles the key string, asks for the
 * placement, then sets that geometry and shows it. Painting goes through the style. The setters
 * only store values, so a string changed after placement needs a new placement and a repaint.
 */
#include "ribbonkeytip.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "dpihelpers.h"
#include "textstyleoption.h"

#include <QtCore/QPointer>
#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QAction>

class RibbonKeyTipPrivate
{
public:
    QString m_stringTip;
    QString m_caption;
    QString m_prefix;
    // Guarded, because the application may delete the element while its tip shows; owner() is then
    // null and the controller drops the tip.
    QPointer<QWidget> m_owner;
    QPointer<QAction> m_action;
    QWidget *m_bar = nullptr;
    QPoint m_point;
    bool m_enabled = true;
    // Separate from the widget's own visibility: the controller discards tips with this false
    // before it resolves key strings, so they cannot lengthen the others.
    bool m_visible = true;
    uint m_align = 0;
    bool m_explicit = false;
};

RibbonKeyTip::RibbonKeyTip(QWidget *bar, QWidget *owner, const QString &caption, const QPoint &point, uint align,
                           bool enabled, QAction *action)
    // A tool-tip window rather than a popup: a popup would grab the keyboard
    // and eat the click that ends the mode.
    : QFrame(bar, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassGraphicsProxyWidget)
    , orv_d_ptr(new RibbonKeyTipPrivate)
{
    RibbonKeyTipPrivate &d = orv_d();
    d.m_owner = owner;
    d.m_caption = caption;
    d.m_point = point;
    d.m_align = align;
    d.m_enabled = enabled;
    d.m_action = action;
    d.m_bar = bar;
    // The bar must keep the focus and its window stay active: the controller ends the mode when
    // that window is deactivated.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setEnabled(enabled);
    if (!enabled)
        setWindowOpacity(0.5);
}

RibbonKeyTip::~RibbonKeyTip()
{
    delete orv_d_ptr;
}

QString RibbonKeyTip::stringTip() const { return orv_d().m_stringTip; }
void RibbonKeyTip::setStringTip(const QString &tip) { orv_d().m_stringTip = tip; }
QString RibbonKeyTip::caption() const { return orv_d().m_caption; }
void RibbonKeyTip::setCaption(const QString &caption) { orv_d().m_caption = caption; }
QString RibbonKeyTip::prefix() const { return orv_d().m_prefix; }
void RibbonKeyTip::setPrefix(const QString &prefix) { orv_d().m_prefix = prefix; }
QWidget *RibbonKeyTip::owner() const { return orv_d().m_owner; }
QAction *RibbonKeyTip::action() const { return orv_d().m_action; }
QPoint RibbonKeyTip::point() const { return orv_d().m_point; }
uint RibbonKeyTip::align() const { return orv_d().m_align; }
bool RibbonKeyTip::isEnabledTip() const { return orv_d().m_enabled; }
bool RibbonKeyTip::isVisibleTip() const { return orv_d().m_visible; }
void RibbonKeyTip::setVisibleTip(bool visible) { orv_d().m_visible = visible; }
bool RibbonKeyTip::isExplicit() const { return orv_d().m_explicit; }
void RibbonKeyTip::setExplicit(bool isExplicit) { orv_d().m_explicit = isExplicit; }

void RibbonKeyTip::hideAndDestroy()
{
    // Hidden at once but deleted later from the event loop. Guarded pointers stay set until then,
    // so callers take the tip off their list first.
    hide();
    deleteLater();
}

QRect RibbonKeyTip::placement(const QWidget *bar) const
{
    const QRect text = fontMetrics().boundingRect(stringTip());
    const int width = qMax(16, CommonStylePrivate::dpiScaled(6, bar) + text.width());
    const int height = qMax(15, CommonStylePrivate::dpiScaled(4, bar) + text.height());
    const uint a = align();
    double dx = 0;
    double dy = 0;
    // The flags say which part of the tip lies on the global anchor; centre wins over right or
    // bottom. A tip 26 wide and 17 high, centred both ways on (100, 50), starts at (87, 41): 41.5
    // is cut to 41.
    if (a & AlignHCenter)
        dx = width / 2.0;
    else if (a & AlignRight)
        dx = width;
    if (a & AlignVCenter)
        dy = height / 2.0;
    else if (a & AlignBottom)
        dy = height;
    const QPoint p = point();
    return QRect(int(p.x() - dx), int(p.y() - dy), width, height);
}

void RibbonKeyTip::setVisible(bool visible)
{
    QWidget::setVisible(visible);
}

void RibbonKeyTip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TextStyleOption option;
    option.initFrom(this);
    option.text = stringTip();
    // The tip's own flag overrides the state taken from the widget.
    if (orv_d().m_enabled)
        option.state |= QStyle::State_Enabled;
    else
        option.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonKeyTip), &option, &painter,
                           this);
}

void RibbonKeyTip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QBitmap mask(size());
    mask.fill(Qt::color0);
    {
        // The scope ends the painter before setMask() uses the bitmap. Painted bits stay visible;
        // corners left at color0 are cut away.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        const int r = orv_DPIScaled(2, this);
        painter.drawRoundedRect(QRect(0, 0, width(), height()), r, r, Qt::AbsoluteSize);
    }
    setMask(mask);
}
