/*
 * Shows a strip of columns in a view widget that is slid along the bar by animating its geometry.
 * The current column is the scroll position: moveNext(), movePrev() and moveTo() change it and
 * then call startScrollAnimation(), which works out the new offset. updateLayout() derives the
 * rest from that column: the visible range, the view's place and size, and which buttons show. It
 * runs on a resize, when a slide starts and again when the slide ends. While a slide runs the
 * animation owns the view's geometry, and updateLayout() leaves it alone.
 */
#include "abstractscrollwidgetbar_p.h"

#include <QtCore/QPropertyAnimation>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionMenuItem>

// --- ScrollWidgetBarButton ---

ScrollWidgetBarButton::ScrollWidgetBarButton(QWidget *parent, bool next)
    : QAbstractButton(parent)
    , m_next(next)
{
    setMouseTracking(true);
    // Clicking a button must not take the keyboard focus from the bar, which handles the arrow
    // keys.
    setFocusPolicy(Qt::NoFocus);
}

QSize ScrollWidgetBarButton::sizeHint() const
{
    // Square, so the same hint serves both orientations; pageIndent() also falls back on its
    // height.
    const int side = style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, this);
    return QSize(side, side);
}

void ScrollWidgetBarButton::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractButton::mouseMoveEvent(event);
    update();
}

void ScrollWidgetBarButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void ScrollWidgetBarButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void ScrollWidgetBarButton::paintEvent(QPaintEvent *)
{
    // The arrow's orientation comes from the bar, so under a parent of another kind nothing is
    // painted.
    auto *bar = qobject_cast<AbstractScrollWidgetBar *>(parentWidget());
    if (bar == nullptr)
        return;
    QPainter painter(this);
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.menuItemType = QStyleOptionMenuItem::Scroller;
    option.maxIconWidth = 0;
    // Replaces the state that initFrom() filled in: the style sees just the flags set from here
    // on.
    option.state = QStyle::State_Enabled;
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (m_next)
        option.state |= QStyle::State_DownArrow;
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_MenuScroller, &option, &painter, this);
}

// --- AbstractScrollWidgetBar ---

AbstractScrollWidgetBar::AbstractScrollWidgetBar(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , orv_d_ptr(new AbstractScrollWidgetBarPrivate)
{
    init(orientation);
}

AbstractScrollWidgetBar::AbstractScrollWidgetBar(AbstractScrollWidgetBarPrivate &d, QWidget *parent,
                                                 Qt::Orientation orientation)
    : QWidget(parent)
    , orv_d_ptr(&d)
{
    init(orientation);
}

void AbstractScrollWidgetBar::init(Qt::Orientation orientation)
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    d.orv_q_ptr = this;
    d.orientation = orientation;
    d.prevButton = new ScrollWidgetBarButton(this, false);
    d.nextButton = new ScrollWidgetBarButton(this, true);
    d.prevButton->hide();
    d.nextButton->hide();
    connect(d.prevButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::movePrev);
    connect(d.nextButton, &QAbstractButton::clicked, this, &AbstractScrollWidgetBar::moveNext);
    // Has no parent, so the destructor deletes it, and no target until viewWidget() makes the
    // view.
    d.animation = new QPropertyAnimation;
    d.animation->setPropertyName("geometry");
    d.animation->setDuration(150);
    d.animation->setEasingCurve(QEasingCurve::InOutExpo);
    connect(d.animation, &QAbstractAnimation::finished, this, &AbstractScrollWidgetBar::scrollAnimationFinished);
    setFocusPolicy(Qt::WheelFocus);
}

AbstractScrollWidgetBar::~AbstractScrollWidgetBar()
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    // The animation goes before the view it moves. Deleting the child widgets here takes them off
    // the bar's child list, so QWidget's destructor does not delete them again. The private data
    // goes last, because the pointers are read from it.
    delete d.animation;
    delete d.viewWidget;
    delete d.prevButton;
    delete d.nextButton;
    delete orv_d_ptr;
}

Qt::Orientation AbstractScrollWidgetBar::orientation() const { return orv_d().orientation; }
// Stores the value without a new layout; the page range, view and buttons follow at the next
// updateLayout().
void AbstractScrollWidgetBar::setOrientation(Qt::Orientation orientation) { orv_d().orientation = orientation; }
AbstractScrollWidgetBar::MoveType AbstractScrollWidgetBar::moveType() const { return orv_d().moveType; }
void AbstractScrollWidgetBar::setMoveType(MoveType type) { orv_d().moveType = type; }
int AbstractScrollWidgetBar::itemIndent() const { return orv_d().itemIndent; }
void AbstractScrollWidgetBar::setItemIndent(int indent) { orv_d().itemIndent = indent; }
const QMargins &AbstractScrollWidgetBar::margins() const { return orv_d().margins; }
void AbstractScrollWidgetBar::setMargins(const QMargins &margins) { orv_d().margins = margins; }
int AbstractScrollWidgetBar::maxViewItemCount() const { return orv_d().maxViewItemCount; }
void AbstractScrollWidgetBar::setMaxViewItemCount(int count) { orv_d().maxViewItemCount = count; }
void AbstractScrollWidgetBar::setPageIndent(int indent) { orv_d().pageIndent = indent; }
int AbstractScrollWidgetBar::currentColumn() const { return orv_d().currentColumn; }
int AbstractScrollWidgetBar::firstVisibleColumn() const { return orv_d().firstVisible; }
int AbstractScrollWidgetBar::visibleEndColumn() const { return orv_d().visibleEnd; }
QAbstractButton *AbstractScrollWidgetBar::previousButton() const { return orv_d().prevButton; }
QAbstractButton *AbstractScrollWidgetBar::nextButton() const { return orv_d().nextButton; }

int AbstractScrollWidgetBar::pageIndent() const
{
    const AbstractScrollWidgetBarPrivate &d = orv_d();
    return d.pageIndent == -1 ? d.prevButton->sizeHint().height() : d.pageIndent;
}

bool AbstractScrollWidgetBar::scrollButtonsBeside() const
{
    return orv_d().scrollButtonsBeside;
}

void AbstractScrollWidgetBar::setScrollButtonsBeside(bool beside)
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    if (d.scrollButtonsBeside == beside)
        return;
    d.scrollButtonsBeside = beside;
    // Unlike the plain setters above, this one lays out at once, because the buttons change
    // places.
    updateLayout();
}

void AbstractScrollWidgetBar::setAmimationSettings(int duration, const QEasingCurve &curve)
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    // QVariantAnimation does not accept a negative duration. With 0 a slide ends as soon as it
    // starts.
    d.animation->setDuration(qMax(0, duration));
    d.animation->setEasingCurve(curve);
}

bool AbstractScrollWidgetBar::isScrollAnimationRunning() const
{
    return orv_d().animation->state() == QAbstractAnimation::Running;
}

QWidget *AbstractScrollWidgetBar::viewWidget() const
{
    // The view is made on first use, not in the constructor, where the virtual createViewWidget()
    // would not yet reach a subclass's override. Hence a const getter that changes the private
    // data.
    auto &d = const_cast<AbstractScrollWidgetBarPrivate &>(orv_d());
    if (d.viewWidget == nullptr) {
        d.viewWidget = const_cast<AbstractScrollWidgetBar *>(this)->createViewWidget();
        d.animation->setTargetObject(d.viewWidget);
        // The buttons stay above the sliding view.
        d.prevButton->raise();
        d.nextButton->raise();
    }
    return d.viewWidget;
}

QWidget *AbstractScrollWidgetBar::createViewWidget()
{
    auto *view = new QWidget(this);
    view->setAttribute(Qt::WA_NoSystemBackground);
    return view;
}

QColor AbstractScrollWidgetBar::getButtonColor() const
{
    return QColor();
}

int AbstractScrollWidgetBar::getColumnLength(int column) const
{
    const QSize size = getColumnSize(column);
    const int length = orv_d().orientation == Qt::Horizontal ? size.width() : size.height();
    // A column with an invalid size, such as QSize(-1, -1), counts as 0 instead of shortening the
    // sum.
    return qMax(0, length);
}

// Both ends are included, and gaps are not counted. An end below the start gives 0, as for the
// columns before column 0, where to is -1.
int AbstractScrollWidgetBar::calcColumnsLength(int from, int to) const
{
    int length = 0;
    for (int i = qMax(0, from); i <= to; ++i)
        length += getColumnLength(i);
    return length;
}

QPoint AbstractScrollWidgetBar::getViewOffset() const
{
    const AbstractScrollWidgetBarPrivate &d = orv_d();
    // Moves the view back by all that lies before the current column, which then starts right
    // after the page indent. With a page indent of 16, a gap of 20 and columns of 100 and 50
    // before current column 2, the offset is 16 - 40 - 150 = -174.
    const int offset = pageIndent() - d.currentColumn * d.itemIndent - calcColumnsLength(0, d.currentColumn - 1);
    return d.orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset);
}

// Tells whether the column lies before the current page, not whether it is the strip's first.
bool AbstractScrollWidgetBar::isColumnFirst(int column) const
{
    return column < orv_d().currentColumn;
}

bool AbstractScrollWidgetBar::isColumnLast(int column) const
{
    return column > orv_d().visibleEnd;
}

// Walks from column, taking each length plus a gap off the room between the page indents. Forward,
// the result is one past the last column that fits. With 300 of room, a gap of 20 and columns of
// 100, going on from 0 leaves 180, then 60, then too little, which gives 2; going back from 4 also
// gives 2.
int AbstractScrollWidgetBar::nextPageColumn(int column, bool back) const
{
    const AbstractScrollWidgetBarPrivate &d = orv_d();
    const int extent = d.orientation == Qt::Horizontal ? width() : height();
    int avail = extent - 2 * pageIndent();
    int i = column;
    if (back) {
        // If the bar is narrower than its two indents, the walk does not start and column itself
        // is returned; moveTo() relies on noticing this.
        while (avail >= 0 && i > 0) {
            avail -= getColumnLength(i) + d.itemIndent;
            if (avail < 0 && i != column)
                break;
            --i;
        }
    } else {
        const int count = getColumnCount();
        while (avail >= 0 && i < count) {
            avail -= getColumnLength(i) + d.itemIndent;
            // The starting column is passed even when it is longer than the page; otherwise a long
            // column could not be scrolled past.
            if (avail < 0 && i != column)
                break;
            ++i;
        }
    }
    return i;
}

// By column, the result stays within 0 and the last column. By page, the forward result is a page
// end and can equal the column count.
int AbstractScrollWidgetBar::nextColumn(int column, bool back) const
{
    if (orv_d().moveType == MoveByPage)
        return nextPageColumn(column, back);
    if (back)
        return column > 0 ? column - 1 : column;
    return column < getColumnCount() - 1 ? column + 1 : column;
}

void AbstractScrollWidgetBar::moveNext()
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    // Wheel and key moves come through here too, so a hidden button blocks them as well. Requests
    // during a slide are dropped, not queued. isHidden() looks at the button's own flag, so the
    // test also works while the bar itself is not on screen.
    if (d.nextButton->isHidden() || isScrollAnimationRunning())
        return;
    d.currentColumn = nextColumn(d.currentColumn, false);
    startScrollAnimation();
}

void AbstractScrollWidgetBar::movePrev()
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    if (d.prevButton->isHidden() || isScrollAnimationRunning())
        return;
    d.currentColumn = nextColumn(d.currentColumn, true);
    startScrollAnimation();
}

// Tries scroll positions from 0 until one shows the column. With two columns to a page and column
// 4 wanted, moving by page tries 0, 2 and stops at 4, while moving by column stops at 3, the first
// position from which 4 fits. A column out of range is ignored. A running slide does not block
// this; it is replaced.
void AbstractScrollWidgetBar::moveTo(int column)
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    const int count = getColumnCount();
    if (column < 0 || column >= count)
        return;
    int s = 0;
    for (;;) {
        const int e = nextPageColumn(s, false);
        if (s <= column && column < e)
            break;
        // A page that does not advance has no room for columns; without this return the loop would
        // not end.
        if (e <= s)
            return;
        s = d.moveType == MoveByPage ? e : qMin(s + 1, count - 1);
    }
    if (s != d.currentColumn) {
        d.currentColumn = s;
        startScrollAnimation();
    }
}

void AbstractScrollWidgetBar::ensureVisible(int column)
{
    const AbstractScrollWidgetBarPrivate &d = orv_d();
    // An empty range means that the last layout found no room, or no columns; then just the
    // current column counts as visible.
    const bool visible = d.visibleEnd == d.firstVisible ? column == d.firstVisible
                                                         : d.firstVisible <= column && column <= d.visibleEnd - 1;
    if (!visible)
        moveTo(column);
}

// The caller sets the current column first, as the end offset is computed from it. A slide already
// under way is cut short, and the new one starts from wherever the view has got to.
void AbstractScrollWidgetBar::startScrollAnimation()
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    // Fetched before the animation is used, since the first call also sets the animation's target.
    QWidget *view = viewWidget();
    const QRect from = view->geometry();
    d.animation->stop();
    d.animation->setStartValue(from);
    d.animation->setEndValue(QRect(getViewOffset(), from.size()));
    d.animation->start();
    // With the slide running, this refreshes the visible range and the buttons but not the view's
    // geometry.
    updateLayout();
}

void AbstractScrollWidgetBar::scrollAnimationFinished()
{
    // The animation has stopped by now, so this layout also sets the view's geometry, catching up
    // with size changes made during the slide.
    updateLayout();
}

void AbstractScrollWidgetBar::updateLayout()
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    const int count = getColumnCount();
    // The number of columns may have shrunk since the last layout; the strip then goes back to its
    // start. With no columns the position is 0 as well.
    if (d.currentColumn < 0 || d.currentColumn >= count)
        d.currentColumn = 0;
    const int e = nextPageColumn(d.currentColumn, false);
    d.firstVisible = d.currentColumn;
    d.visibleEnd = e;

    if (!isScrollAnimationRunning()) {
        // Columns without a size (hidden ones) take no place, nor a gap.
        int length = 0;
        for (int i = 0; i < count; ++i) {
            if (!getColumnSize(i).isValid())
                continue;
            // The gap goes between columns, not before the first: sizes 100, hidden and 50 with a
            // gap of 20 make 170.
            if (length > 0)
                length += d.itemIndent;
            length += getColumnLength(i);
        }
        QSize size;
        if (d.orientation == Qt::Horizontal)
            size = QSize(d.margins.left() + d.margins.right() + length, height());
        else
            size = QSize(width(), d.margins.top() + d.margins.bottom() + length);
        viewWidget()->setGeometry(QRect(getViewOffset(), size));
    }

    const bool hasPrev = d.currentColumn > 0;
    const bool hasNext = e < count;
    if (d.scrollButtonsBeside) {
        // Side by side, both buttons show as soon as one is needed, and the one without a way to
        // go is disabled. Otherwise each shows on its own.
        setTogetherButtonsVisible(hasPrev || hasNext, hasPrev, hasNext);
    } else {
        setPrevButtonVisible(hasPrev, hasPrev);
        setNextButtonVisible(hasNext, hasNext);
    }
}

namespace {

// Stretches the button across the bar and keeps the hint's size along the strip. The fixed
// left-to-right direction stops a right-to-left layout from swapping the ends.
void placeButton(QAbstractButton *button, QWidget *bar, Qt::Orientation orientation, Qt::Alignment alignment,
                 const QSize &hint, const QPoint &shift)
{
    QSize size = hint;
    if (orientation == Qt::Horizontal)
        size.setHeight(bar->height());
    else
        size.setWidth(bar->width());
    const QRect rect = QStyle::alignedRect(Qt::LeftToRight, alignment, size, bar->rect());
    button->setGeometry(rect.translated(shift));
    button->raise();
}

} // namespace

void AbstractScrollWidgetBar::setPrevButtonVisible(bool visible, bool enabled)
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    if (!visible) {
        d.prevButton->hide();
        return;
    }
    const bool horizontal = d.orientation == Qt::Horizontal;
    // Both buttons sit at the far end here, so this one is moved back by the next button's size.
    // In a bar 400 wide with hints of 16, next starts at 384 and this one at 368.
    if (d.scrollButtonsBeside) {
        const QSize hint = d.nextButton->sizeHint();
        const Qt::Alignment align = horizontal ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignBottom);
        QSize nextSize = hint;
        if (horizontal)
            nextSize.setHeight(height());
        else
            nextSize.setWidth(width());
        const QPoint shift = horizontal ? QPoint(-nextSize.width(), 0) : QPoint(0, -nextSize.height());
        placeButton(d.prevButton, this, d.orientation, align, hint, shift);
    } else {
        placeButton(d.prevButton, this, d.orientation, Qt::AlignLeft | Qt::AlignTop, d.prevButton->sizeHint(),
                    QPoint());
    }
    d.prevButton->setEnabled(enabled);
    d.prevButton->show();
}

void AbstractScrollWidgetBar::setNextButtonVisible(bool visible, bool enabled)
{
    AbstractScrollWidgetBarPrivate &d = orv_d();
    if (!visible) {
        d.nextButton->hide();
        return;
    }
    const Qt::Alignment align =
        d.orientation == Qt::Horizontal ? (Qt::AlignRight | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignBottom);
    placeButton(d.nextButton, this, d.orientation, align, d.nextButton->sizeHint(), QPoint());
    d.nextButton->setEnabled(enabled);
    d.nextButton->show();
}

void AbstractScrollWidgetBar::setTogetherButtonsVisible(bool visible, bool prevEnabled, bool nextEnabled)
{
    setNextButtonVisible(visible, nextEnabled);
    setPrevButtonVisible(visible, prevEnabled);
}

QSize AbstractScrollWidgetBar::sizeHint() const
{
    const AbstractScrollWidgetBarPrivate &d = orv_d();
    const bool horizontal = d.orientation == Qt::Horizontal;
    const int count = getColumnCount();
    int length = 0;
    int cross = 0;
    for (int i = 0; i < count; ++i) {
        const QSize size = getColumnSize(i);
        if (!size.isValid())
            continue;
        // Taken over all columns, also those past the limit, so that scrolling to a bigger one
        // does not need a thicker bar.
        cross = qMax(cross, horizontal ? size.height() : size.width());
        if (d.maxViewItemCount <= 0 || i < d.maxViewItemCount) {
            if (length > 0)
                length += d.itemIndent;
            length += horizontal ? size.width() : size.height();
        }
    }
    // Room for the indent at both ends. With three columns of 100, a limit of 2, a gap of 20 and a
    // page indent of 16 the length is 220 + 32 = 252, before margins.
    length += 2 * pageIndent();
    QSize result = horizontal ? QSize(length, cross) : QSize(cross, length);
    result += QSize(d.margins.left() + d.margins.right(), d.margins.top() + d.margins.bottom());
    return result;
}

void AbstractScrollWidgetBar::wheelEvent(QWheelEvent *event)
{
    const AbstractScrollWidgetBarPrivate &d = orv_d();
    const QPoint angle = event->angleDelta();
    int delta = 0;
    // The larger axis decides, and a tie counts as vertical. A horizontal strip disregards a
    // mainly vertical movement with some sideways part, such as (30, 120), but a plain wheel turn
    // of (0, -120) moves it on.
    if (qAbs(angle.x()) > qAbs(angle.y())) {
        delta = angle.x();
    } else {
        if (d.orientation == Qt::Horizontal && angle.x() != 0)
            return;
        delta = angle.y();
    }
    if (delta < 0)
        moveNext();
    else
        movePrev();
    if (!d.prevButton->isHidden() || !d.nextButton->isHidden())
        event->accept();
}

void AbstractScrollWidgetBar::keyPressEvent(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    const bool horizontal = orv_d().orientation == Qt::Horizontal;
    const int key = event->key();
    if (key == (horizontal ? Qt::Key_Left : Qt::Key_Up))
        movePrev();
    else if (key == (horizontal ? Qt::Key_Right : Qt::Key_Down))
        moveNext();
    else
        event->ignore();
}

// The bar draws nothing of its own; what shows is the view and the buttons.
void AbstractScrollWidgetBar::paintEvent(QPaintEvent *)
{
}

void AbstractScrollWidgetBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The number of columns to a page and the buttons' places depend on the bar's size.
    updateLayout();
}
