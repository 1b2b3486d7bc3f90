/*
 * Shows a tip with an optional title and icon, at most one at a time. showToolTip() reuses the
 * visible tip or builds a new one, sizes it and places it on the screen. Later an application-wide
 * event filter and two timers close it: the expire timer after a time that depends on the text's
 * length, the hide timer shortly after the mouse has left. sizeHint() and paintEvent() lay out the
 * same blocks separately, so a change to one usually needs the other.
 */
#include "tooltip.h"
#include "tooltip_p.h"

#include "commonstyle_p.h"
#include "dpihelpers.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/private/qeffects_p.h>

#include <climits>

namespace {

// The current tip, which may be hidden already and waiting for its deletion; it turns null when
// the tip is deleted.
QPointer<ToolTip> s_instance;
bool s_iconVisible = true;
// Read only when a tip is built: a tip that is reused keeps the mode it was built with.
ToolTip::WrapMode s_wrapMode = ToolTip::LabelWrap;

// In milliseconds.
constexpr int HideDelay = 300;
const int TextFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextHideMnemonic;
const int TitleFlags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextHideMnemonic;

} // namespace

// State behind a ToolTip.
class ToolTipPrivate
{
public:
    explicit ToolTipPrivate(ToolTip *tip) : q(tip) {}

    void update();
    // Size of the icon as drawn, and whether it counts as small.
    QSize iconSize(bool *small) const;

    ToolTip *q;
    int margin = 0;
    // Full width of the tip, margins included, that the text is wrapped to when there is no label.
    int textWidth = 160;
    // Exists only in the LabelWrap mode; without it the tip paints its text itself.
    QLabel *label = nullptr;
    // The widget the tip belongs to; it may be deleted while the tip is showing.
    QPointer<QWidget> tipWidget;
    // Area in tipWidget's coordinates that the mouse may move in without hiding the tip; null
    // means no such limit.
    QRectF tipRect;
    QString text;
    QString title;
    QIcon icon;
    QBasicTimer hideTimer;
    QBasicTimer expireTimer;
    int expireMsecs = 0;
};

// Brings the label, the size and the picture up to date after a change of content.
void ToolTipPrivate::update()
{
    if (label != nullptr) {
        // The painted text and title hide mnemonics through their drawing flags; the label gets
        // its text with them already removed.
        label->setText(ToolTip::removeMnemonics(text));
        label->setWordWrap(true);
        label->adjustSize();
    }
    q->adjustSize();
    q->updateGeometry();
    q->QWidget::update(q->contentsRect());
}

QSize ToolTipPrivate::iconSize(bool *small) const
{
    *small = true;
    if (icon.isNull())
        return QSize(0, 0);
    // For a tool button the tip's icon follows the button's style: large with the text under the
    // icon, small otherwise.
    if (auto *button = qobject_cast<QToolButton *>(tipWidget.data())) {
        const bool large = button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        *small = !large;
        const int side = q->style()->pixelMetric(large ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize,
                                                 nullptr, q);
        return QSize(side, side);
    }
    // A scalable icon answers any size it is asked for, and the tip grows
    // with its icon: ask for no more than a large icon.
    const int large = q->style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, q);
    // Asks for what fits inside the tip, at least 1 by 1. With a large icon size of 32, a tip of
    // 100 by 30 asks for 32 by 24. The answer thus depends on the tip's present size, and so does
    // sizeHint().
    const QSize room = q->rect().adjusted(3, 3, -3, -3).size().boundedTo(QSize(large, large));
    const QSize size = icon.actualSize(room.expandedTo(QSize(1, 1)), QIcon::Normal, QIcon::Off);
    *small = size.height() <= 16;
    return size;
}

ToolTip::ToolTip(const QString &title, const QString &text, const QIcon &icon, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    , orv_d_ptr(new ToolTipPrivate(this))
{
    // The former tip is deleted at once, before its pointer is overwritten, so two tips never
    // exist side by side.
    delete s_instance.data();
    s_instance = this;
    ToolTipPrivate &d = orv_d();
    const int frame = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 1;
    d.margin = frame;
    if (s_wrapMode == LabelWrap) {
        d.label = new QLabel(this);
        d.label->setForegroundRole(QPalette::ToolTipText);
        d.label->setBackgroundRole(QPalette::ToolTipBase);
        d.label->setPalette(QToolTip::palette());
        d.label->setFont(QToolTip::font());
        d.label->ensurePolished();
        d.label->setMargin(frame);
        d.label->setFrameStyle(QFrame::NoFrame);
    }
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    ensurePolished();
    setFrameStyle(QFrame::NoFrame);
    // On the application object the filter sees the events of other widgets too, which is how a
    // click elsewhere closes the tip.
    qApp->installEventFilter(this);
    // The style answers from 0 to 255, the window takes 0 to 1.
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setMouseTracking(true);
    d.icon = s_iconVisible ? icon : QIcon();
    // This comes last because it measures with the font, margin, label and icon set above.
    reuseTip(title, text);
}

ToolTip::~ToolTip()
{
    // Leaves the pointer alone if it already refers to another tip.
    if (s_instance == this)
        s_instance = nullptr;
    delete orv_d_ptr;
}

// An empty text means hide. A tip that is hidden but not yet deleted is not reused; the new one's
// constructor deletes it.
void ToolTip::showToolTip(const QPoint &globalPos, const QString &title, const QString &text, const QIcon &icon,
                          QWidget *widget)
{
    if (ToolTip *tip = s_instance.data(); tip != nullptr && tip->isVisible()) {
        if (text.isEmpty()) {
            tip->hideTip();
            return;
        }
        // tipRect is kept in the widget's coordinates, so the position is converted before the
        // comparison.
        const QPoint pos = widget != nullptr ? widget->mapFromGlobal(globalPos) : globalPos;
        if (!tip->tipChanged(pos, text, title, widget))
            return;
        tip->setIcon(s_iconVisible ? icon : QIcon());
        // The size has to be final before placeTip() reads it, so the content and the widget are
        // set first.
        tip->reuseTip(title, text);
        tip->setTipRect(widget, QRect());
        tip->placeTip(globalPos, widget);
        return;
    }
    if (text.isEmpty())
        return;
    auto *tip = new ToolTip(title, text, icon, widget);
    // Setting the widget can change the icon's size and with it the tip's, so it comes before the
    // placing. The empty rectangle means that mouse moves do not hide this tip.
    tip->setTipRect(widget, QRect());
    tip->placeTip(globalPos, widget);
    // The effects show the tip themselves, so each branch shows it once.
    if (QApplication::isEffectEnabled(Qt::UI_FadeTooltip))
        qFadeEffect(tip);
    else if (QApplication::isEffectEnabled(Qt::UI_AnimateTooltip))
        qScrollEffect(tip, QEffects::DownScroll);
    else
        tip->showNormal();
}

void ToolTip::hideToolTip()
{
    // The empty text makes a visible tip start its hide delay; without one nothing happens.
    showToolTip(QPoint(), QString(), QString(), QIcon(), nullptr);
}

ToolTip *ToolTip::instance()
{
    return s_instance.data();
}

bool ToolTip::isToolTipVisible()
{
    return s_instance != nullptr && s_instance->isVisible();
}

void ToolTip::setIconVisible(bool visible) { s_iconVisible = visible; }
bool ToolTip::isIconVisible() { return s_iconVisible; }
void ToolTip::setWrapMode(WrapMode mode) { s_wrapMode = mode; }
ToolTip::WrapMode ToolTip::wordWrap() { return s_wrapMode; }

void ToolTip::reuseTip(const QString &title, const QString &text)
{
    setText(text);
    setTitle(title);
    QSize extra(1, 0);
    const QFontMetrics metrics(font());
    // Fonts with this small descent get one more pixel of height.
    if (metrics.descent() == 2 && metrics.ascent() > 10)
        extra.rheight() += 1;
    resize(sizeHint() + extra);
    restartExpireTimer();
}

// Moves the tip to the other side of the point where it would leave the screen, then clamps it. On
// a screen of 1920 by 1080, a tip of 200 by 50 at (1800, 1050) goes to (1596, 976).
void ToolTip::placeTip(const QPoint &globalPos, QWidget *widget)
{
    const QRect screen = orv_screenGeometry(globalPos, widget);
    const int w = width();
    const int h = height();
    QPoint p = globalPos;
    if (p.x() + w > screen.x() + screen.width())
        p.rx() -= w + 4;
    if (p.y() + h > screen.y() + screen.height())
        p.ry() -= h + 24;
    if (p.y() < screen.y())
        p.setY(screen.y());
    if (p.x() + w > screen.x() + screen.width())
        p.setX(screen.x() + screen.width() - w);
    // Checked after the right edge, so a tip wider than the screen shows its left part.
    if (p.x() < screen.x())
        p.setX(screen.x());
    if (p.y() + h > screen.y() + screen.height())
        p.setY(screen.y() + screen.height() - h);
    move(p);
}

bool ToolTip::tipChanged(const QPoint &pos, const QString &text, const QString &title, QObject *widget)
{
    const ToolTipPrivate &d = orv_d();
    if (text != d.text || title != d.title || widget != d.tipWidget.data())
        return true;
    // Without an area the same content for the same widget is the same tip, wherever the mouse is.
    if (d.tipRect.isNull())
        return false;
    return !d.tipRect.contains(pos);
}

void ToolTip::setTipRect(QWidget *widget, const QRect &rect)
{
    ToolTipPrivate &d = orv_d();
    // An area is relative to a widget, so once one is set the widget cannot be taken away.
    if (d.tipRect.isNull() || widget != nullptr) {
        const bool changed = d.tipWidget.data() != widget;
        d.tipWidget = widget;
        d.tipRect = QRectF(rect);
        // The icon's size depends on the widget.
        if (changed)
            d.update();
    } else {
        qWarning("ToolTip::setTipRect: Cannot pass null widget if rect is set");
    }
}

void ToolTip::hideTip()
{
    ToolTipPrivate &d = orv_d();
    // A delay already running is not restarted, so repeated calls cannot put off the closing.
    if (!d.hideTimer.isActive())
        d.hideTimer.start(HideDelay, this);
}

void ToolTip::closeToolTip()
{
    close();
    // Deletion is deferred because this is called from the tip's own event handlers. Until then
    // the tip is hidden and no longer counts as visible.
    deleteLater();
}

int orv_toolTipExpireMsecs(qint64 textLength)
{
    // In 64 bits, so that a huge text cannot overflow; capped at what a timer takes.
    const qint64 extra = qBound(qint64(0), textLength - 100, qint64(INT_MAX));
    // Up to 100 characters give 250 * 40 = 10000 ms, and each further one adds 40: 150 characters
    // give 12000.
    return int(qMin((extra + 250) * 40, qint64(INT_MAX)));
}

void ToolTip::restartExpireTimer()
{
    ToolTipPrivate &d = orv_d();
    d.expireMsecs = orv_toolTipExpireMsecs(d.text.length());
    d.expireTimer.start(d.expireMsecs, this);
    // Fresh content also calls off a hide that was already under way.
    d.hideTimer.stop();
}

bool ToolTip::fadingOut() const
{
    return false;
}

int ToolTip::expireTimeout() const
{
    return orv_d().expireMsecs;
}

QString ToolTip::title() const { return orv_d().title; }
QString ToolTip::text() const { return orv_d().text; }
QIcon ToolTip::icon() const { return orv_d().icon; }
int ToolTip::margin() const { return orv_d().margin; }

void ToolTip::setTitle(const QString &title)
{
    ToolTipPrivate &d = orv_d();
    if (d.title == title)
        return;
    d.title = title;
    d.update();
}

void ToolTip::setText(const QString &text)
{
    ToolTipPrivate &d = orv_d();
    if (d.text == text)
        return;
    d.text = text;
    d.update();
}

void ToolTip::setIcon(const QIcon &icon)
{
    // QIcon has no comparison, so this updates even for the same icon.
    orv_d().icon = icon;
    orv_d().update();
}

void ToolTip::setMargin(int margin)
{
    ToolTipPrivate &d = orv_d();
    if (d.margin == margin)
        return;
    d.margin = margin;
    d.update();
}

// Turns "&Save && Exit (&X)" into "Save & Exit": a single & goes, a double one becomes one, and a
// bracketed mnemonic goes with the spaces before it.
QString ToolTip::removeMnemonics(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        // "(&&)" is not a mnemonic but an escaped ampersand in brackets, and becomes "(&)".
        if (c == u'(' && i + 3 < n && text.at(i + 1) == u'&' && text.at(i + 2) != u'&' && text.at(i + 3) == u')') {
            while (!out.isEmpty() && out.back().isSpace())
                out.chop(1);
            i += 4;
            continue;
        }
        if (c == u'&') {
            // A lone & at the very end is dropped.
            if (i + 1 >= n)
                break;
            if (text.at(i + 1) == u'&') {
                out.append(u'&');
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

// Adds up the blocks that paintEvent() draws: the title on top, below it the text with a large
// icon to its left. A small icon stands beside the title, or beside the text if there is no title.
QSize ToolTip::sizeHint() const
{
    const ToolTipPrivate &d = orv_d();
    const int m = d.margin;
    const QMargins cm = contentsMargins();
    // The 6 are the 3 pixels that paintEvent() takes off on each side besides the margin.
    const QSize extra(cm.left() + cm.right() + 2 * m + 6, cm.top() + cm.bottom() + 2 * m + 6);

    QSize titleBlock(0, 0);
    if (!d.title.isEmpty()) {
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(bold);
        const QRect box(0, 0, 80 * metrics.averageCharWidth(), 2000);
        const QRect bounds = metrics.boundingRect(box, TitleFlags, d.title);
        titleBlock = QSize(bounds.width(), bounds.height() + 15);
    }

    bool small = true;
    const QSize icon = d.iconSize(&small);
    QSize iconBlock(0, icon.height());
    if (!d.icon.isNull()) {
        if (!small)
            iconBlock.setWidth(icon.width() + 5);
        else if (d.title.isEmpty())
            iconBlock.setWidth(icon.height() + 3);
        else
            titleBlock.rwidth() += icon.width() + 1;
    }

    QSize textBlock;
    if (d.label != nullptr) {
        textBlock = d.label->sizeHint();
    } else {
        // At least 1, as wide margins could use up the whole text width.
        const QRect box(0, 0, qMax(1, d.textWidth - extra.width()), 2000);
        textBlock = fontMetrics().boundingRect(box, TextFlags, d.text).size();
    }

    QSize result(textBlock.width() + iconBlock.width(), qMax(textBlock.height(), iconBlock.height()));
    if (!d.title.isEmpty()) {
        // With a small icon size of 16 and extra of 10 by 10, a 120 by 30 text under a title block
        // of 77 by 30 gives 136 by 60, and 146 by 70 in all.
        result.setWidth(style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)
                        + qMax(result.width(), titleBlock.width()));
        result.rheight() += titleBlock.height();
    }
    return result + extra;
}

bool ToolTip::event(QEvent *event)
{
    const bool result = QFrame::event(event);
    // The label was given a palette of its own, so a new one has to be handed on to it.
    if (event->type() == QEvent::PaletteChange && orv_d_ptr != nullptr && orv_d().label != nullptr)
        orv_d().label->setPalette(palette());
    return result;
}

bool ToolTip::eventFilter(QObject *watched, QEvent *event)
{
    const ToolTipPrivate &d = orv_d();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        // A click, wheel turn or change of focus or active window anywhere in the application
        // closes the tip without delay.
        closeToolTip();
        break;
    case QEvent::MouseMove:
        // Only moves over the tip's own widget count, since their positions are in the coordinates
        // of tipRect.
        if (watched == d.tipWidget.data() && !d.tipRect.isNull()) {
            const QPointF pos = static_cast<QMouseEvent *>(event)->position();
            if (!d.tipRect.contains(pos))
                hideTip();
        }
        break;
    case QEvent::Leave:
        hideTip();
        break;
    default:
        break;
    }
    // The filter only watches; each event goes on to its receiver.
    return false;
}

void ToolTip::timerEvent(QTimerEvent *event)
{
    ToolTipPrivate &d = orv_d();
    if (event->timerId() == d.hideTimer.timerId() || event->timerId() == d.expireTimer.timerId()) {
        d.hideTimer.stop();
        d.expireTimer.stop();
        closeToolTip();
    }
}

// Handles moves over the tip itself, which are mapped to the widget before they are compared with
// its area.
void ToolTip::mouseMoveEvent(QMouseEvent *event)
{
    const ToolTipPrivate &d = orv_d();
    if (d.tipRect.isNull())
        return;
    QPointF pos = event->globalPosition();
    if (d.tipWidget != nullptr)
        pos = d.tipWidget->mapFromGlobal(pos);
    if (!d.tipRect.contains(pos))
        hideTip();
    QWidget::mouseMoveEvent(event);
}

// The order matters: a small icon shifts the title and text to the right, the title pushes the
// rest down, and a large icon then shifts only the text.
void ToolTip::paintEvent(QPaintEvent *)
{
    const ToolTipPrivate &d = orv_d();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawFrame(&painter);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &frame, &painter, this);

    const int m = d.margin;
    QRect r = contentsRect().adjusted(m, m, -m, -m).adjusted(3, 3, -3, -3);
    QRect t(r.left() + m, r.top() + m, r.right() - m, r.bottom());

    bool small = true;
    const QSize icon = d.iconSize(&small);
    if (!d.icon.isNull() && small) {
        const QPixmap pixmap = d.icon.pixmap(icon, QIcon::Normal, QIcon::On);
        style()->drawItemPixmap(&painter, QRect(QPoint(r.left(), t.top()), icon), Qt::AlignCenter, pixmap);
        t.setLeft(t.left() + icon.width() + 1);
        r.setLeft(r.left() + icon.width() + 3);
    }
    if (!d.title.isEmpty()) {
        const QFont regular = painter.font();
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        style()->drawItemText(&painter, t, TitleFlags, palette(), isEnabled(), d.title, QPalette::ToolTipText);
        painter.setFont(regular);
        r.setTop(r.top() + painter.fontMetrics().boundingRect(t, TitleFlags, d.title).height() + 12);
    }
    if (!d.icon.isNull() && !small) {
        const QPixmap pixmap = CommonStylePrivate::preparePixmap(d.icon, icon, QIcon::Normal, QIcon::On, this);
        style()->drawItemPixmap(&painter, QRect(r.topLeft(), icon), Qt::AlignCenter, pixmap);
        r.setLeft(r.left() + icon.width() + 4);
    }
    // The label draws its own text and only has to be put where the title and icon leave off.
    if (d.label != nullptr)
        d.label->move(r.topLeft());
    else
        style()->drawItemText(&painter, r, TextFlags, palette(), isEnabled(), d.text, QPalette::ToolTipText);
}

void ToolTip::resizeEvent(QResizeEvent *event)
{
    QStyleHintReturnMask mask;
    QStyleOption option;
    option.initFrom(this);
    // A style with shaped tips returns a region that fits one size, so the mask is fetched again
    // on each resize.
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
        setMask(mask.region);
    QWidget::resizeEvent(event);
}
