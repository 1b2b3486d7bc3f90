/*
 * Shows small frameless alert windows that animate in, stay for a while, then animate out and
 * close. A show call finds a free spot among the alerts already up, emits aboutToShow, lays out
 * the children and starts the expanding timer; the display timer follows, then the collapsing
 * timer and closePopup(). The window receives events and timer ticks, while its private object
 * holds the state, rectangles and opacity they share. Positions name the alert's bottom right
 * corner, so a larger alert reaches further up and left. One manager for the process lists the
 * alerts on screen.
 */
#include "officepopupwindow.h"
#include "officepopupwindow_p.h"

#include "popupdrawhelper.h"

#include "dpihelpers.h"
#include "styleoptionpopuptitlebar.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyleOption>

namespace {

// The alerts now shown, in the order they were shown.
class ManagerPopup
{
public:
    virtual ~ManagerPopup() = default;

    static ManagerPopup &instance()
    {
        static ManagerPopup manager;
        return manager;
    }

    void append(OfficePopupWindow *window)
    {
        // Removing first keeps one entry per alert: an alert shown again moves to the end of the
        // list.
        removeAll(window);
        m_windows.append(window);
    }
    void removeAll(OfficePopupWindow *window)
    {
        // Entries whose alert has been deleted are dropped in the same pass, so each show or hide
        // also tidies the list.
        m_windows.removeIf([window](const QPointer<OfficePopupWindow> &w) { return w.isNull() || w == window; });
    }
    QPoint findFreePosition(OfficePopupWindow *window);

    // Guarded: an alert may be deleted without hiding first.
    QList<QPointer<OfficePopupWindow>> m_windows;
    // (-1, -1) means that no alert has been dragged yet. mouseMoved() sets it during a drag, and
    // from then on it is the starting corner for alerts shown without a position.
    QPoint m_lastDragPosition{ -1, -1 };
};

// Returns the corner at which the alert overlaps no other listed alert, or the starting corner
// when there is no room left. With an available area of 1920 by 1040 at the origin and alerts of
// 200 by 100, the first anchor is (1919, 1039), covering rows 939 to 1038; the second alert gets
// (1919, 939).
QPoint ManagerPopup::findFreePosition(OfficePopupWindow *window)
{
    if (m_lastDragPosition != QPoint(-1, -1))
        window->setPosition(m_lastDragPosition);
    const QSize size = window->sizeHint();
    const QRect avail = orv_availableGeometry(window);
    // The anchor lies one pixel outside the rectangle: anchor x 1000 with width 200 covers columns
    // 800 to 999.
    auto rectFor = [](const QPoint &p, const QSize &s) { return QRect(p.x() - s.width(), p.y() - s.height(), s.width(), s.height()); };
    // The anchor is the alert's bottom right corner, kept where the alert
    // lies on the screen.
    QPoint start = window->getPosition();
    // QRect::right() is the last column inside, so the furthest anchor is one beyond it. The lower
    // bound is applied last: an alert wider than the screen keeps its left edge visible. The next
    // line does the same for the height.
    start.setX(qMax(qMin(start.x(), avail.right() + 1), avail.left() + size.width()));
    start.setY(qMax(qMin(start.y(), avail.bottom() + 1), avail.top() + size.height()));
    QList<QRect> shown;
    for (const QPointer<OfficePopupWindow> &other : std::as_const(m_windows)) {
        // Uses the final place of the other alerts, not their geometry, which may still be small
        // while they slide or unfold.
        if (!other.isNull() && other != window)
            shown.append(rectFor(other->getPosition(), other->sizeHint()));
    }
    // Up the column above the anchor past the alerts in the way; an alert
    // that does not fit there goes into a further column beside it, toward
    // the middle of the screen, as long as the screen has room for one.
    const bool leftward = start.x() - size.width() / 2 > avail.center().x();
    QPoint anchor = start;
    for (;;) {
        QRect candidate = rectFor(anchor, size);
        bool moved = true;
        // Each hit lifts the anchor to the top of the alert in the way, so the candidate only
        // moves up and the loop ends. The scan is repeated after a move because the new place may
        // touch an alert already passed over.
        while (moved && candidate.top() >= avail.top()) {
            moved = false;
            for (const QRect &r : std::as_const(shown)) {
                if (r.intersects(candidate)) {
                    anchor.setY(r.top());
                    candidate = rectFor(anchor, size);
                    moved = true;
                }
            }
        }
        if (candidate.top() >= avail.top())
            return anchor;
        // The next column starts beyond every alert that reaches into this one.
        const QRect column(candidate.left(), avail.top(), candidate.width(), avail.height());
        // The edge is the anchor of the next column when going left, but its left side when going
        // right, hence the added width below. Going left from anchor 1919 with width 200, the edge
        // is 1719 and the next alert covers columns 1519 to 1718.
        int edge = leftward ? column.left() : column.right() + 1;
        for (const QRect &r : std::as_const(shown)) {
            if (r.intersects(column))
                edge = leftward ? qMin(edge, r.left()) : qMax(edge, r.right() + 1);
        }
        anchor = QPoint(leftward ? edge : edge + size.width(), start.y());
        const QRect next = rectFor(anchor, size);
        if (next.left() < avail.left() || next.right() > avail.right())
            break;
    }
    // Every column is full: the alert goes to the anchor's own place, on the
    // screen, over the ones shown there.
    return start;
}

} // namespace

OfficePopupTitleBar::OfficePopupTitleBar(QWidget *parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(this))
{
    // Mouse events pass through the bar to the alert, whose event() does the dragging and the
    // close button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QHBoxLayout;
    inner->setSpacing(6);
    inner->addWidget(m_icon);
    inner->addWidget(m_text, 1);
    outer->addLayout(inner);
    // Hidden labels take no room in the layout, so a bar with neither icon nor text has a size
    // hint of 0 by 0, which the layout code tests for.
    m_icon->hide();
    m_text->hide();
}

// --- OfficePopupWindowPrivate ---

OfficePopupWindowPrivate::OfficePopupWindowPrivate(OfficePopupWindow *window)
    : QObject(nullptr)
    , q(window)
    , m_palette(QApplication::palette())
{
}

OfficePopupWindowPrivate::~OfficePopupWindowPrivate() = default;

// Must use the same anchor arithmetic as findFreePosition(), or alerts would appear beside the
// spot found for them.
QRect OfficePopupWindowPrivate::windowRect(const QPoint &anchor, const QSize &size) const
{
    return QRect(anchor.x() - size.width(), anchor.y() - size.height(), size.width(), size.height());
}

// A body without a valid size hint, such as a plain widget with no layout, counts with its present
// size; no body counts as empty.
QSize OfficePopupWindowPrivate::centralSize() const
{
    if (m_centralWidget == nullptr)
        return QSize(0, 0);
    const QSize hint = m_centralWidget->sizeHint();
    return hint.isValid() ? hint : m_centralWidget->size();
}

// The indent comes from the alert's own theme. Under another style, or with a negative value, it
// is zero.
int OfficePopupWindowPrivate::bodyIndent() const
{
    const auto *theme = qobject_cast<const PopupDrawHelper *>(q->style());
    return theme != nullptr ? qMax(0, theme->bodyIndent()) : 0;
}

// Describes the caption for painting, hit testing and layout alike, so the close button is found
// where it is drawn.
void OfficePopupWindowPrivate::initTitleBarOption(StyleOptionPopupTitleBar *option) const
{
    option->initFrom(q);
    option->palette = m_palette;
    option->fontMetrics = QFontMetrics(q->font());
    // The title is shown by the title bar's label, so the style gets no text to draw.
    option->text = QString();
    option->subControls = QStyle::SC_None;
    if (m_closeButtonVisible)
        option->subControls |= QStyle::SC_TitleBarCloseButton;
    if (!m_titleIcon.isNull()) {
        option->subControls |= QStyle::SC_TitleBarSysMenu;
        option->icon = m_titleIcon;
    }
    if (!m_closePixmap.isNull())
        option->pixmap = m_closePixmap;
    option->activeSubControls = m_hotControl != 0 ? QStyle::SC_TitleBarCloseButton : QStyle::SC_None;
    if (m_pressed)
        option->state |= QStyle::State_Sunken;
    QStyle *style = q->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q);
    // initFrom() has set the rectangle to the whole window; here it is cut to the caption strip,
    // keeping its top left corner.
    option->rect.setHeight(style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q));
    // 2 * frame + 4 is twice the line width of frame + 2 that initFrameOption() uses. With frame
    // 1, no indent and a body 200 wide, both give 206 unless the title needs more.
    option->rect.setWidth(
        qMax(m_titleBar->sizeHint().width(), centralSize().width() + bodyIndent() + 2 * frame + 4));
}

// Works out the whole alert's size, which sizeHint() returns, as well as the frame to paint.
void OfficePopupWindowPrivate::initFrameOption(QStyleOptionFrame *option) const
{
    option->initFrom(q);
    option->palette = m_palette;
    QStyle *style = q->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q);
    option->lineWidth = frame + 2;
    option->midLineWidth = 1;
    const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q);
    StyleOptionPopupTitleBar caption;
    initTitleBarOption(&caption);
    const QSize titleHint = m_titleBar->sizeHint();
    int h = titleHint.height();
    if (m_closeButtonVisible && titleHint == QSize(0, 0))
        h = style->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarCloseButton, q).height();
    // A strip of 8 or more holds the title itself; a lower one is only a grip, with the title
    // below it. With a title 16 high, a strip of 20 gives a caption of 20, and a strip of 6 gives
    // 6 + 16 = 22.
    const int b = titleHeight >= 8 ? titleHeight : titleHeight + h;
    int captionHeight = titleHeight;
    if (titleHint.width() != 0)
        captionHeight = QRect(caption.rect.topLeft(), QSize(caption.rect.width(), titleHeight))
                            .united(QRect(0, 0, titleHint.width(), b))
                            .height();
    const QSize central = centralSize();
    const int lw = option->lineWidth;
    // With a body of 200 by 50, line width 3, no indent and a caption of 20, the alert is 206 by
    // 76.
    option->rect =
        QRect(0, 0, central.width() + bodyIndent() + 2 * lw, central.height() + 2 * lw + captionHeight);
}

// Places the title bar and the body for the final size. It runs once per show, after aboutToShow,
// so changes a receiver makes to the title or body are taken in.
void OfficePopupWindowPrivate::layoutChildren()
{
    QStyle *style = q->style();
    StyleOptionPopupTitleBar caption;
    initTitleBarOption(&caption);
    const QRect close = style->subControlRect(QStyle::CC_TitleBar, &caption, QStyle::SC_TitleBarCloseButton, q);
    const int titleHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, q);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q);
    int barHeight = m_titleBar->sizeHint().height();
    if (m_closeButtonVisible && m_titleBar->sizeHint() == QSize(0, 0))
        barHeight = close.height();
    // Same split as in initFrameOption(): a strip of 6 with frame 1 puts the title bar at 6 + 3 /
    // 2 = 7, while a high strip is shared with the title from row 0.
    const int top = titleHeight <= 7 ? titleHeight + (frame + 2) / 2 : 0;
    const int height = titleHeight <= 7 ? barHeight : titleHeight;
    m_titleBar->setGeometry(QRect(frame + 2, top, qMax(0, caption.rect.width() - 4 * (frame + 2) - close.width()),
                                  height));
    if (!m_titleIcon.isNull()) {
        // Needs the bar's geometry set above, since the bar's size limits the size of the icon.
        const QSize size = m_titleIcon.actualSize(m_titleBar->size());
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents; without the fill, the clear parts of the icon would
        // show them.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        m_titleIcon.paint(&painter, image.rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        painter.end();
        m_titleBar->m_icon->setPixmap(QPixmap::fromImage(image));
    }
    if (m_centralWidget != nullptr) {
        // With frame 1 and a title bar of height 20 at the top, bottom() is 19 and the body starts
        // at row 22. A title bar without height leaves the strip alone to clear.
        const int y = frame + 2 + (m_titleBar->height() > 0 ? m_titleBar->geometry().bottom() : titleHeight);
        m_centralWidget->move(frame + 2 + bodyIndent(), y);
        m_centralWidget->resize(centralSize());
    }
    // This is the resting state; startExpanding(), which showPopup() calls next, replaces it with
    // Expanding.
    m_state = Shown;
    m_currentRect = windowRect(q->getPosition(), q->sizeHint());
    m_currentAlpha = m_alpha;
}

// Covers one part in steps of the distance left, where steps counts the ticks still to come, this
// one included. A distance of 10 in 4 steps goes 2, 2, 3, 3 and lands exactly on the target. Zero
// steps jumps there at once.
void OfficePopupWindowPrivate::animateStep(int steps)
{
    if (steps > 0) {
        auto move = [steps](int current, int target) {
            if (current == target)
                return current;
            // At least one pixel per tick, as the division gives 0 for distances shorter than the
            // step count. Such an edge arrives early and then stays, thanks to the test for
            // equality.
            const int delta = qMax(qAbs(target - current) / steps, 1);
            return current < target ? current + delta : current - delta;
        };
        m_currentRect.setLeft(move(m_currentRect.left(), m_targetRect.left()));
        m_currentRect.setTop(move(m_currentRect.top(), m_targetRect.top()));
        m_currentRect.setRight(move(m_currentRect.right(), m_targetRect.right()));
        m_currentRect.setBottom(move(m_currentRect.bottom(), m_targetRect.bottom()));
        m_currentAlpha = move(m_currentAlpha, m_targetAlpha);
    } else {
        m_currentRect = m_targetRect;
        m_currentAlpha = m_targetAlpha;
    }
    applyCurrent();
}

void OfficePopupWindowPrivate::applyCurrent()
{
    q->setGeometry(m_currentRect);
    q->update();
    // While the mouse is over the alert, mouseMoved() keeps it fully opaque, and the animation
    // must not undo that.
    if (!m_mouseOver)
        q->setWindowOpacity(m_currentAlpha / 255.0);
}

void OfficePopupWindowPrivate::startDisplayTimer()
{
    // Any negative time keeps the alert until it is closed.
    if (m_displayTime >= 0)
        m_displayTimer.start(m_displayTime);
}

// Common end of every way into the resting state: the last tick, a show without animation, a click
// during the expansion, and the mouse catching a fade. The display time starts from here.
void OfficePopupWindowPrivate::finishExpanding()
{
    m_expandingTimer.stop();
    m_state = Shown;
    m_currentRect = windowRect(q->getPosition(), q->size());
    m_currentAlpha = m_alpha;
    startDisplayTimer();
}

// With fromStart, begins a new show from the animation's first frame. Without it, a collapse is
// turned back from wherever the window has got to.
void OfficePopupWindowPrivate::startExpanding(bool fromStart)
{
    m_state = Expanding;
    const QPoint anchor = q->getPosition();
    const QSize size = q->sizeHint();
    m_targetRect = windowRect(anchor, size);
    m_targetAlpha = m_alpha;
    const bool animated = m_animation != OfficePopupWindow::PopupAnimationNone && m_animationSpeed != 0;
    const int total = int(uint(m_animationSpeed) / uint(m_stepInterval));
    if (fromStart) {
        m_currentRect = m_targetRect;
        m_currentAlpha = m_targetAlpha;
        if (!animated) {
            m_currentRect = m_targetRect;
            applyCurrent();
            finishExpanding();
            return;
        }
        switch (m_animation) {
        case OfficePopupWindow::PopupAnimationFade:
            m_currentAlpha = 0;
            break;
        case OfficePopupWindow::PopupAnimationSlide:
            // A flat rectangle along the bottom edge, from which the alert grows upward.
            m_currentRect = QRect(QPoint(anchor.x() - size.width(), anchor.y()), anchor);
            break;
        case OfficePopupWindow::PopupAnimationUnfold:
            // An empty rectangle at the corner, from which the alert grows up and to the left.
            m_currentRect = QRect(anchor, QSize(0, 0));
            break;
        default:
            break;
        }
        m_steps = total;
    } else {
        // m_steps still holds the ticks the collapse had left. With 25 in total and 10 left, 15
        // were taken, so 15 lead back.
        m_steps = total - m_steps;
    }
    // An animation time shorter than one interval divides to 0; it still gets one tick.
    m_steps = qMax(m_steps, 1);
    m_expandingTimer.start(m_stepInterval);
    // Applied before showPopup() makes the window visible, so it does not appear first at its full
    // size or opacity.
    applyCurrent();
}

// Runs the expansion backwards by setting its starting values as targets. A fade leaves the target
// rectangle alone, so the window stays in place.
void OfficePopupWindowPrivate::startCollapsing()
{
    m_state = Collapsing;
    if (m_animation == OfficePopupWindow::PopupAnimationNone || m_animationSpeed == 0) {
        // Receivers of aboutToHide may delete the alert in this call, so nothing here may be
        // touched after it.
        q->closePopup();
        return;
    }
    const QPoint anchor = q->getPosition();
    switch (m_animation) {
    case OfficePopupWindow::PopupAnimationFade:
        m_targetAlpha = 0;
        break;
    case OfficePopupWindow::PopupAnimationSlide:
        m_targetRect = QRect(QPoint(anchor.x() - q->width(), anchor.y()), anchor);
        break;
    case OfficePopupWindow::PopupAnimationUnfold:
        m_targetRect = QRect(anchor, QSize(0, 0));
        break;
    default:
        break;
    }
    m_steps = qMax(int(uint(m_animationSpeed) / uint(m_stepInterval)), 1);
    m_collapsingTimer.start(m_stepInterval);
    applyCurrent();
}

QStyle::SubControl OfficePopupWindowPrivate::hitTest(const QPoint &pos) const
{
    // A close button that is not shown cannot be hit.
    if (!m_closeButtonVisible)
        return QStyle::SC_None;
    StyleOptionPopupTitleBar option;
    initTitleBarOption(&option);
    return q->style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, pos, q);
}

// The point is global during a drag and relative to the alert otherwise; event() chooses which.
// Outside a drag it updates the hover state, which holds the alert open and opaque.
void OfficePopupWindowPrivate::mouseMoved(const QPoint &pos)
{
    if (m_dragging) {
        // Moves by the distance since the last event; event() sets m_dragStart to the present
        // point after each call, or the movement would be counted again.
        QRect r = q->geometry().translated(pos - m_dragStart);
        const QRect avail = orv_availableGeometry(q);
        if (r.left() < avail.left())
            r.moveLeft(avail.left());
        if (r.top() < avail.top())
            r.moveTop(avail.top());
        if (r.right() > avail.right())
            r.moveRight(avail.right());
        if (r.bottom() > avail.bottom())
            r.moveBottom(avail.bottom());
        q->setGeometry(r);
        m_currentRect = r;
        m_targetRect = r;
        m_position = r.bottomRight();
        ManagerPopup::instance().m_lastDragPosition = q->getPosition();
        return;
    }
    const bool inside = q->rect().contains(pos);
    if (inside) {
        m_mouseOver = true;
        q->setWindowOpacity(1.0);
        if (m_state == Collapsing) {
            m_collapsingTimer.stop();
            // A fade has not moved the window, so restoring the opacity is enough. A slide or
            // unfold has shrunk it and must grow back step by step.
            if (m_animation == OfficePopupWindow::PopupAnimationFade) {
                m_currentAlpha = m_alpha;
                m_currentRect = m_targetRect;
                finishExpanding();
            } else {
                startExpanding(false);
            }
        }
    } else if (m_mouseOver) {
        m_mouseOver = false;
        q->setWindowOpacity(m_alpha / 255.0);
    }
    const int hot = hitTest(pos) == QStyle::SC_TitleBarCloseButton ? int(QStyle::SC_TitleBarCloseButton) : 0;
    // Repaints only when the pointer enters or leaves the close button, not on every move.
    if (hot != m_hotControl) {
        m_hotControl = hot;
        q->update();
    }
}

// --- OfficePopupWindow ---

OfficePopupWindow::OfficePopupWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , orv_d_ptr(new OfficePopupWindowPrivate(this))
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    // Hover needs move events with no button down. The body label gets tracking too, as it covers
    // most of the alert and moves over it must reach the window.
    setMouseTracking(true);
    setFont(QApplication::font("QDockWidgetTitle"));
    connect(&d.m_displayTimer, &QTimer::timeout, this, &OfficePopupWindow::showDelayTimer);
    connect(&d.m_collapsingTimer, &QTimer::timeout, this, &OfficePopupWindow::collapsingTimer);
    connect(&d.m_expandingTimer, &QTimer::timeout, this, &OfficePopupWindow::expandingTimer);
    d.m_titleBar = new OfficePopupTitleBar(this);
    auto *label = new QLabel(this);
    label->setMouseTracking(true);
    d.m_centralWidget = label;
    // Each alert has its own theme, owned by the private object: QWidget::setStyle() does not take
    // ownership.
    d.m_theme = std::make_unique<PopupDrawHelper>();
    setStyle(d.m_theme.get());
}

OfficePopupWindow::~OfficePopupWindow()
{
    OfficePopupWindowPrivate *d = orv_d_ptr;
    d->m_displayTimer.stop();
    d->m_collapsingTimer.stop();
    d->m_expandingTimer.stop();
    ManagerPopup::instance().removeAll(this);
    // The widget lets go of the theme before the theme goes.
    if (style() == d->m_theme.get())
        setStyle(nullptr);
    // Cleared before the delete, so that an event arriving meanwhile finds null in event() and
    // goes straight to QWidget.
    orv_d_ptr = nullptr;
    delete d;
}

// Fire and forget: the caller gets no pointer, and the alert deletes itself once closed. It stays
// for 7.5 seconds, fading in and out over a quarter of a second at an opacity of 200 / 255, about
// 0.78.
void OfficePopupWindow::showPopup(QWidget *parent, const QIcon &titleIcon, const QString &titleText,
                                  const QString &bodyText, bool closeButtonVisible)
{
    auto *window = new OfficePopupWindow(parent);
    window->setTitleIcon(titleIcon);
    window->setTitleText(titleText);
    window->setTitleCloseButtonVisible(closeButtonVisible);
    window->setBodyText(bodyText);
    if (auto *label = qobject_cast<QLabel *>(window->centralWidget()))
        label->setOpenExternalLinks(true);
    window->setDragDropEnabled(true);
    window->orv_d_ptr->m_alpha = 200;
    window->setDisplayTime(7500);
    window->setAnimationSpeed(250);
    window->setAnimation(PopupAnimationFade);
    // Turns the default corner into an explicit position. A corner remembered from a drag still
    // replaces it in findFreePosition().
    window->setPosition(window->getPosition());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showPopup();
}

bool OfficePopupWindow::showPopup()
{
    // Tested before the search too, because findFreePosition() may change the position of an alert
    // that is already up.
    if (orv_d_ptr->m_state != OfficePopupWindowPrivate::Closed)
        return false;
    return showPopup(ManagerPopup::instance().findFreePosition(this));
}

// The position is the bottom right corner. Returns false, changing nothing, unless the alert is
// closed.
bool OfficePopupWindow::showPopup(const QPoint &pos)
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    if (d.m_state != OfficePopupWindowPrivate::Closed)
        return false;
    d.m_position = pos;
    QPointer<OfficePopupWindow> guard(this);
    Q_EMIT aboutToShow();
    // A receiver may delete the alert, or show it already.
    if (guard == nullptr || d.m_state != OfficePopupWindowPrivate::Closed)
        return false;
    d.layoutChildren();
    d.startExpanding(true);
    setVisible(true);
    return true;
}

// May be called again while it runs, by a receiver of aboutToHide for instance; m_closing makes
// the inner call do nothing.
void OfficePopupWindow::closePopup()
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    if (d.m_closing)
        return;
    d.m_mouseOver = false;
    d.m_displayTimer.stop();
    d.m_collapsingTimer.stop();
    d.m_expandingTimer.stop();
    // Closed before close(), so that hiding does not start a collapse that
    // would close the alert a second time.
    d.m_state = OfficePopupWindowPrivate::Closed;
    d.m_closing = true;
    // Read before close(), where Qt itself acts on this attribute.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    QPointer<OfficePopupWindow> guard(this);
    if (isVisible()) {
        // Announced before hiding rather than from the hide event: a receiver
        // may delete the alert, and Qt's hiding reads it after that event.
        d.m_hideAnnounced = true;
        Q_EMIT aboutToHide();
        if (guard == nullptr)
            return;
    }
    close();
    if (guard == nullptr)
        return;
    d.m_hideAnnounced = false;
    d.m_closing = false;
    if (deleteOnClose)
        deleteLater();
}

// The alert owns its body and deletes the one replaced. Null is ignored, so this call cannot leave
// the alert without a body.
void OfficePopupWindow::setCentralWidget(QWidget *widget)
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    if (widget == nullptr || widget == d.m_centralWidget)
        return;
    // The new body may live inside the old one: it leaves it before the old
    // one goes.
    QWidget *old = d.m_centralWidget;
    widget->setParent(this);
    widget->setMouseTracking(true);
    d.m_centralWidget = widget;
    delete old;
}

QWidget *OfficePopupWindow::centralWidget() const { return orv_d_ptr->m_centralWidget; }
void OfficePopupWindow::setDragDropEnabled(bool enabled) { orv_d_ptr->m_dragEnabled = enabled; }
bool OfficePopupWindow::dragDropEnabled() const { return orv_d_ptr->m_dragEnabled; }
void OfficePopupWindow::setCloseButtonPixmap(const QPixmap &pixmap) { orv_d_ptr->m_closePixmap = pixmap; }
QPixmap OfficePopupWindow::closeButtonPixmap() const { return orv_d_ptr->m_closePixmap; }

// (-1, -1) stands for no position set. The default is then the bottom right of the available area,
// or, for the centre, the corner that centres the present size: around (959, 519), an alert of 200
// by 100 gets (1059, 569).
QPoint OfficePopupWindow::getPosition() const
{
    const OfficePopupWindowPrivate &d = *orv_d_ptr;
    if (d.m_position != QPoint(-1, -1))
        return d.m_position;
    const QRect avail = orv_availableGeometry(this);
    if (d.m_location == PopupLocationCenter)
        return QPoint(avail.center().x() + width() / 2, avail.center().y() + height() / 2);
    return avail.bottomRight();
}

// Only stores the corner: an alert on screen is not moved by this call.
void OfficePopupWindow::setPosition(const QPoint &pos) { orv_d_ptr->m_position = pos; }
OfficePopupWindow::PopupAnimation OfficePopupWindow::animation() const { return orv_d_ptr->m_animation; }
void OfficePopupWindow::setAnimation(PopupAnimation animation) { orv_d_ptr->m_animation = animation; }
double OfficePopupWindow::transparency() const { return orv_d_ptr->m_alpha / 255.0; }
// The value is an opacity, from 0 for invisible to 1 for solid. It is cut to a whole number of
// 255ths: 0.5 is stored as 127 and read back as about 0.498.
void OfficePopupWindow::setTransparency(double transparency) { orv_d_ptr->m_alpha = int(transparency * 255); }
int OfficePopupWindow::displayTime() const { return orv_d_ptr->m_displayTime; }

void OfficePopupWindow::setDisplayTime(int time)
{
    orv_d_ptr->m_displayTime = time;
    orv_d_ptr->m_keepOpen = time < 0;
}

int OfficePopupWindow::animationSpeed() const { return orv_d_ptr->m_animationSpeed; }
// Zero turns the animation off. Negative times must not get through, as the step count is computed
// unsigned and would become huge.
void OfficePopupWindow::setAnimationSpeed(int time) { orv_d_ptr->m_animationSpeed = qMax(0, time); }
QIcon OfficePopupWindow::titleIcon() const { return orv_d_ptr->m_titleIcon; }

void OfficePopupWindow::setTitleIcon(const QIcon &icon)
{
    orv_d_ptr->m_titleIcon = icon;
    orv_d_ptr->m_titleBar->m_icon->setVisible(!icon.isNull());
}

QString OfficePopupWindow::titleText() const { return orv_d_ptr->m_titleText; }

void OfficePopupWindow::setTitleText(const QString &text)
{
    orv_d_ptr->m_titleText = text;
    orv_d_ptr->m_titleBar->m_text->setText(text);
    // An empty title hides its label, so that it takes no room in the title bar's size hint.
    orv_d_ptr->m_titleBar->m_text->setVisible(!text.isEmpty());
}

QString OfficePopupWindow::bodyText() const { return orv_d_ptr->m_bodyText; }

// The text is kept in any case, but is displayed only while the body is a QLabel.
void OfficePopupWindow::setBodyText(const QString &text)
{
    orv_d_ptr->m_bodyText = text;
    if (auto *label = qobject_cast<QLabel *>(orv_d_ptr->m_centralWidget.data()))
        label->setText(text);
}

bool OfficePopupWindow::isTitleCloseButtonVisible() const { return orv_d_ptr->m_closeButtonVisible; }
void OfficePopupWindow::setTitleCloseButtonVisible(bool visible) { orv_d_ptr->m_closeButtonVisible = visible; }
OfficePopupWindow::PopupLocation OfficePopupWindow::location() const { return orv_d_ptr->m_location; }
void OfficePopupWindow::setLocation(PopupLocation location) { orv_d_ptr->m_location = location; }

QSize OfficePopupWindow::sizeHint() const
{
    QStyleOptionFrame option;
    orv_d_ptr->initFrameOption(&option);
    return option.rect.size();
}

void OfficePopupWindow::showDelayTimer()
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    // The timer is left running, so a repeating QTimer asks again after another display time, and
    // the alert stays as long as the mouse is on it.
    if (d.m_mouseOver)
        return;
    d.m_displayTimer.stop();
    d.startCollapsing();
}

void OfficePopupWindow::collapsingTimer()
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    // The step is taken before the count goes down: the last one runs with 1 left and so covers
    // the whole remaining distance.
    d.animateStep(d.m_steps);
    --d.m_steps;
    if (d.m_steps <= 0) {
        d.m_collapsingTimer.stop();
        if (!d.m_keepOpen)
            closePopup();
    }
}

void OfficePopupWindow::expandingTimer()
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    d.animateStep(d.m_steps);
    --d.m_steps;
    if (d.m_steps <= 0)
        d.finishExpanding();
}

bool OfficePopupWindow::event(QEvent *event)
{
    OfficePopupWindowPrivate *d = orv_d_ptr;
    if (d == nullptr)
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton) {
            // Tested afresh, since a press may come without a move before it. On the button it
            // only marks it as pressed; closing waits for the release.
            d->m_hotControl = d->hitTest(pos) == QStyle::SC_TitleBarCloseButton ? int(QStyle::SC_TitleBarCloseButton) : 0;
            d->m_pressed = true;
            if (d->m_hotControl != 0) {
                update();
                break;
            }
        }
        // A click ends the expansion at once, so that a drag starts from the final geometry and no
        // tick moves the window during it.
        if (d->m_state == OfficePopupWindowPrivate::Expanding) {
            d->m_steps = 0;
            d->animateStep(0);
            d->finishExpanding();
        }
        const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        StyleOptionPopupTitleBar caption;
        d->initTitleBarOption(&caption);
        const QRect strip(caption.rect.topLeft(), QSize(caption.rect.width(), titleHeight));
        if (d->m_dragEnabled && mouse->button() == Qt::LeftButton && strip.contains(pos)) {
            d->m_dragging = true;
            // Global, because the window moves under the pointer and relative coordinates would
            // shift with it.
            d->m_dragStart = mouse->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            d->m_pressed = false;
            if (d->hitTest(mouse->position().toPoint()) == QStyle::SC_TitleBarCloseButton && d->m_hotControl != 0) {
                closePopup();
                // Returns at once, since the alert may have been deleted by a receiver while
                // closing.
                return true;
            }
        }
        if (d->m_dragging) {
            d->m_currentRect = geometry();
            d->m_targetRect = geometry();
            d->m_position = geometry().bottomRight();
            d->m_dragging = false;
            d->m_dragStart = QPoint(-1, -1);
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (d->m_dragging) {
            const QPoint global = mouse->globalPosition().toPoint();
            d->mouseMoved(global);
            d->m_dragStart = global;
        } else {
            d->mouseMoved(mouse->position().toPoint());
        }
        break;
    }
    case QEvent::Show:
        ManagerPopup::instance().append(this);
        break;
    case QEvent::Close:
        // Closed by the application: announced before the hiding, as Qt reads
        // the window after the close event only while it still exists.
        if (isVisible() && !d->m_hideAnnounced) {
            const QPointer<OfficePopupWindow> guard(this);
            d->m_hideAnnounced = true;
            Q_EMIT aboutToHide();
            if (guard == nullptr)
                return true;
            const bool result = QWidget::event(event);
            // A refused close leaves the alert up, so its next hiding must be announced again.
            if (!event->isAccepted())
                d->m_hideAnnounced = false;
            return result;
        }
        break;
    case QEvent::Hide:
        if (!d->m_hideAnnounced) {
            QPointer<OfficePopupWindow> guard(this);
            Q_EMIT aboutToHide();
            if (guard == nullptr)
                return true;
        }
        d->m_hideAnnounced = false;
        // closePopup() has set Closed by now, so Shown means that the application hid or closed
        // the window itself.
        if (d->m_state == OfficePopupWindowPrivate::Shown) {
            d->m_displayTimer.stop();
            d->startCollapsing();
        }
        // Gives up the alert's place, which findFreePosition() can then offer to the next one.
        ManagerPopup::instance().removeAll(this);
        break;
    case QEvent::StyleChange:
        if (auto *theme = qobject_cast<PopupDrawHelper *>(style())) {
            theme->refreshColors();
            // For this theme the colours painted come from the widget's palette; otherwise the
            // palette stored earlier stays in use.
            if (qobject_cast<PopupOffice2003DrawHelper *>(theme) != nullptr)
                d->m_palette = palette();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void OfficePopupWindow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Any point inside would do: it marks the alert as hovered before the first move event
    // arrives.
    orv_d_ptr->mouseMoved(QPoint(1, 1));
}

void OfficePopupWindow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A point outside the alert, which ends the hover and clears the highlight of the close
    // button.
    orv_d_ptr->mouseMoved(QPoint(-1, -1));
}

void OfficePopupWindow::paintEvent(QPaintEvent *)
{
    OfficePopupWindowPrivate &d = *orv_d_ptr;
    QPainter painter(this);
    QStyleOptionFrame frame;
    d.initFrameOption(&frame);
    // The frame goes first, as the caption is painted over its upper part.
    style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, this);
    StyleOptionPopupTitleBar caption;
    d.initTitleBarOption(&caption);
    style()->drawComplexControl(QStyle::CC_TitleBar, &caption, &painter, this);
}
