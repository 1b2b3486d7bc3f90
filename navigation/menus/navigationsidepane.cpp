/*
 * Slides a captioned panel with one hosted widget in and out of its window. containerRect() is the
 * geometry that layout and animation work from, and updateLayout() puts the container there with
 * the hosted widget below the caption. To show, the live container is parked outside the pane
 * while the overlay slides in a snapshot of it, and moveAnimationFinished() puts the container
 * back. To hide, the overlay fades out in the pane's parent. The alignment and the layout
 * direction together decide the edge.
 */
#include "navigationsidepane.h"
#include "navigationsidepane_p.h"
#include "navigationhelpers_p.h"

#include "segoemdl2font.h"

#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QPainter>

namespace {

constexpr int Margin = 25;
// Kept free above the hosted widget; the close button is centred in the same height, from the
// pane's top.
constexpr int CaptionHeight = 64;
constexpr int CloseButtonOffset = 5;
constexpr int MinimumWidth = 250;

// Whether the pane lies at the window's left edge: Qt::AlignLeft names the
// leading edge, the right one in a right-to-left window.
bool atLeftEdge(const QWidget *pane, Qt::Alignment alignment)
{
    // An exact comparison, so AlignLeft combined with a vertical flag counts as right. In a
    // right-to-left window AlignLeft gives false and AlignRight true.
    return (alignment == Qt::AlignLeft) != pane->isRightToLeft();
}

} // namespace

NavigationCloseButton::NavigationCloseButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Entering and leaving repaint the button, which paintEvent() needs to switch between full and
    // half opacity.
    setAttribute(Qt::WA_Hover);
}

QSize NavigationCloseButton::sizeHint() const
{
    return QSize(24, 24);
}

void NavigationCloseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QIcon icon = SegoeMDL2Font::icon(SegoeMDL2Font::IconSymbol(202), QColor());
    if (!underMouse())
        painter.setOpacity(0.5);
    // A fifth of the height on each side: 24 gives int(4.8) = 4, leaving the icon 16 by 16.
    const int m = int(height() * 0.2);
    painter.setPen(palette().color(foregroundRole()));
    icon.paint(&painter, rect().adjusted(m, m, -m, -m), Qt::AlignCenter,
               isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
}

NavigationPanelContainer::NavigationPanelContainer(QWidget *parent)
    : QWidget(parent)
{
}

QSize NavigationPanelContainer::sizeHint() const
{
    const QString text = caption.isEmpty() ? QStringLiteral("Ag") : caption;
    return fontMetrics().boundingRect(text).size() + QSize(2, 2);
}

void NavigationPanelContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The container has no background of its own: the pane's shows through.
    const QColor background = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                             : palette().color(backgroundRole());
    painter.setPen(orv_navigationTitleColor(palette(), background));
    painter.drawText(QRect(0, 0, width() - 1, height() - 1),
                     orv_navigationVisualAlignment(this, Qt::AlignLeft | Qt::AlignTop), caption);
}

class NavigationSidePanePrivate
{
public:
    NavigationCloseButton *closeButton = nullptr;
    NavigationPanelContainer *container = nullptr;
    QPointer<QWidget> widget; // the application may delete it first
    Qt::Alignment alignment = Qt::AlignRight;
};

NavigationSidePane::NavigationSidePane(NavigationBar *navigationBar)
    : NavigationPane(navigationBar)
    , orv_d_ptr(new NavigationSidePanePrivate)
{
    orv_d().container = new NavigationPanelContainer(this);
    orv_d().container->caption = tr("Untitled");
    orv_d().container->setAttribute(Qt::WA_NoSystemBackground);
    orv_d().closeButton = new NavigationCloseButton(this);
    connect(orv_d().closeButton, &QAbstractButton::clicked, this, &NavigationSidePane::closeClicked);
    // The strip that containerRect() leaves free on the side away from the window's edge.
    setFlyoutSize(6);
}

NavigationSidePane::~NavigationSidePane()
{
    // Null if already deleted elsewhere. Widgets set earlier and still in the container go with
    // it; the private object goes last because the other deletes read it.
    delete orv_d().widget;
    delete orv_d().container;
    delete orv_d().closeButton;
    delete orv_d_ptr;
}

const QString &NavigationSidePane::caption() const
{
    return orv_d().container->caption;
}

void NavigationSidePane::setCaption(const QString &caption)
{
    if (orv_d().container->caption == caption)
        return;
    orv_d().container->caption = caption;
    orv_d().container->update();
}

Qt::Alignment NavigationSidePane::alignment() const
{
    return orv_d().alignment;
}

void NavigationSidePane::setAlignment(const Qt::Alignment &alignment)
{
    // Only stored: nothing moves until the next layout, paint or show.
    orv_d().alignment = alignment;
}

QWidget *NavigationSidePane::widget() const
{
    return orv_d().widget;
}

QWidget *NavigationSidePane::container() const
{
    return orv_d().container;
}

QAbstractButton *NavigationSidePane::closeButton() const
{
    return orv_d().closeButton;
}

void NavigationSidePane::setWidget(QWidget *widget)
{
    // The font and palette copied below are settled only once the style has polished the pane.
    ensurePolished();
    orv_d().widget = widget;
    if (widget) {
        widget->setParent(orv_d().container);
        widget->setFont(font());
        widget->setPalette(palette());
    }
    updateLayout();
}

QSize NavigationSidePane::sizeHint() const
{
    int width = MinimumWidth;
    if (orv_d().widget)
        width = qMax(MinimumWidth, 2 * Margin + CloseButtonOffset + orv_d().widget->sizeHint().width());
    return QSize(width, 1);
}

QRect NavigationSidePane::containerRect() const
{
    const int w = width();
    const int h = height();
    const int s = flyoutSize();
    // With a width of 300 and a flyout of 6 both cases are 244 wide; x is 25 at the left edge and
    // 31 at the right.
    if (atLeftEdge(this, orv_d().alignment))
        return QRect(Margin, Margin, w - 2 * Margin - s, h - 2 * Margin);
    return QRect(s + Margin, Margin, w - s - 2 * Margin, h - 2 * Margin);
}

void NavigationSidePane::updateLayout()
{
    // Without a widget the container is not placed either, so the animation methods set its
    // geometry themselves.
    if (!orv_d().widget)
        return;
    const QSize button = orv_d().closeButton->sizeHint();
    // At the trailing end of the caption.
    orv_d().closeButton->setGeometry(orv_navigationVisualRect(
        this, QRect(QPoint(width() - CloseButtonOffset - button.width(), (CaptionHeight - button.height()) / 2),
                    button)));
    const QRect r = containerRect();
    orv_d().container->setGeometry(r);
    orv_d().widget->setGeometry(0, CaptionHeight, r.width(), r.height() - CaptionHeight);
}

void NavigationSidePane::startShowAnimation()
{
    // Laid out at the pane's present size, so that the snapshot shows the content.
    updateLayout();
    const QRect r = containerRect();
    const int shift = atLeftEdge(this, orv_d().alignment) ? -width() : width();
    const QRect s = r.translated(shift, 0);
    // Moved a full pane width aside, where the pane clips it, so that the live content does not
    // show under the sliding snapshot.
    orv_d().container->setGeometry(s);

    NavigationOpacityWidget *o = overlay();
    // An earlier hide leaves the overlay in the pane's parent.
    if (o->parentWidget() != this)
        o->setParent(this);
    o->setGeometry(r);
    o->setPixmap(orv_d().container->grab());
    o->show();
    o->raise();

    QPropertyAnimation *move = geometryAnimation();
    QPropertyAnimation *fade = opacityAnimation();
    // QPropertyAnimation refuses a new target while it is running.
    move->stop();
    fade->stop();
    move->setTargetObject(o);
    move->setDuration(450);
    move->setEasingCurve(QEasingCurve::OutExpo);
    move->setStartValue(s);
    move->setEndValue(r);
    move->start();
    fade->setTargetObject(o);
    fade->setDuration(450);
    fade->setEasingCurve(QEasingCurve::InCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start();
    // The raised overlay can cover the button: in a left-to-right pane 300 wide at the right edge
    // it reaches x 274, and the button starts at 271.
    orv_d().closeButton->raise();
}

void NavigationSidePane::startHideAnimation()
{
    // Shown in the parent because a child of the pane would vanish with it when the pane is
    // hidden.
    showOverlay(parentWidget(), geometry(), this);
    QPropertyAnimation *fade = opacityAnimation();
    fade->stop();
    fade->setTargetObject(overlay());
    fade->setDuration(200);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->start();
}

void NavigationSidePane::moveAnimationFinished()
{
    // The pane may have been resized while the content slid in.
    if (orv_d().widget)
        updateLayout();
    else
        orv_d().container->setGeometry(containerRect());
}

void NavigationSidePane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(&painter, atLeftEdge(this, orv_d().alignment) ? Orvane::LeftArea : Orvane::RightArea);
}

void NavigationSidePane::resizeEvent(QResizeEvent *event)
{
    NavigationPane::resizeEvent(event);
    updateLayout();
}

void NavigationSidePane::closeClicked(bool)
{
    // Nothing may follow this call: a receiver of visibleChanged() may delete the pane.
    hidePanel();
}
