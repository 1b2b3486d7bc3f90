/*
 * Splits a view into six bands: header, columns, top rows, central rows, bottom rows and footer.
 * updateLayout() fixes the band thicknesses, lets updateScrollBars() react, places the bands and
 * then has each one arrange its children; the central rows get whatever space is left. The footer
 * can hide itself to a thin strip, in which case mouse events on it start a timer that slides it
 * in and out. The slide state is shared by the timer, showFooter(), hideFooter() and the layout
 * pass.
 */
#include "gridviewlayoutprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>

// ---------------------------------------------------------------------------
// Layout items

GridViewLayoutItemPrimitive::GridViewLayoutItemPrimitive(GridViewLayoutPrimitive *layout,
                                                         const QColor &borderColor)
    : GraphicPrimitive(layout), m_layout(layout)
{
    setBorder(0);
    // An invalid colour, as the footer passes, leaves the border colour at its default.
    if (borderColor.isValid())
        setBorderColor(borderColor);
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

// Stacks the children: the width is the largest hint, the height the sum. Hints of 200x20 and
// 150x30 without borders give 200x50. Each child is laid out first so that its hint is current,
// which means this const method does change the children.
QSize GridViewLayoutItemPrimitive::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (GraphicPrimitive *child : childrenGP()) {
        child->updateLayout();
        const QSize hint = child->sizeHint();
        // Borders frame content: a child with nothing to show adds nothing, so an empty footer takes no strip.
        if (hint.width() > 0)
            width = qMax(width, hint.width() + borderLeft() + borderRight());
        if (hint.height() > 0)
            height += hint.height() + borderTop() + borderBottom();
    }
    return QSize(width, height);
}

void GridViewLayoutItemPrimitive::arrangeChildren()
{
    const QSize size = boundedRect().size();
    int y = 0;
    for (GraphicPrimitive *child : childrenGP()) {
        if (!child->visibility())
            continue;
        QSize hint = child->sizeHint();
        // A hint of 0 or less means no preference, and the child then takes the item's full extent
        // in that direction.
        if (hint.width() <= 0)
            hint.setWidth(size.width());
        if (hint.height() <= 0)
            hint.setHeight(size.height());
        child->setRect(QRect(0, y, hint.width(), hint.height()));
        y += hint.height();
    }
}

GridViewHeaderPrimitive::GridViewHeaderPrimitive(GridViewLayoutPrimitive *layout)
    : GridViewLayoutItemPrimitive(layout, Qt::green)
{
}

void GridViewHeaderPrimitive::paintEvent(QPainter &painter)
{
    viewLayout()->paintHeaderBackground(painter, boundedRect());
}

GridViewColumnsPrimitive::GridViewColumnsPrimitive(GridViewLayoutPrimitive *layout)
    : GridViewLayoutItemPrimitive(layout, Qt::magenta)
{
}

GridViewTopRowsPrimitive::GridViewTopRowsPrimitive(GridViewLayoutPrimitive *layout)
    : GridViewLayoutItemPrimitive(layout, Qt::darkCyan)
{
}

QSize GridViewTopRowsPrimitive::sizeHint() const
{
    // Reserves no space, whatever children the item has.
    return QSize(0, 0);
}

GridViewCentralRowsPrimitive::GridViewCentralRowsPrimitive(GridViewLayoutPrimitive *layout)
    : GridViewLayoutItemPrimitive(layout, Qt::red)
{
}

void GridViewCentralRowsPrimitive::arrangeChildren()
{
    // The first child fills the whole area instead of being stacked by its hint, because the rows
    // scroll inside it.
    if (!childrenGP().isEmpty())
        childrenGP().first()->setRect(QRect(QPoint(0, 0), boundedRect().size()));
}

GridViewBottomRowsPrimitive::GridViewBottomRowsPrimitive(GridViewLayoutPrimitive *layout)
    : GridViewLayoutItemPrimitive(layout, Qt::red)
{
}

GridViewFooterPrimitive::GridViewFooterPrimitive(GridViewLayoutPrimitive *layout)
    : GridViewLayoutItemPrimitive(layout, QColor())
{
    // Hidden at first, so updateLayout() counts its height as 0 until someone makes it visible.
    setVisibility(false);
}

void GridViewFooterPrimitive::paintEvent(QPainter &painter)
{
    viewLayout()->paintHeaderBackground(painter, boundedRect());
}

void GridViewFooterPrimitive::mouseOverEvent(const QPoint &)
{
    viewLayout()->showFooter();
}

void GridViewFooterPrimitive::mouseOutEvent()
{
    viewLayout()->hideFooter();
}

// ---------------------------------------------------------------------------
// GridViewLayoutPrimitive

GridViewLayoutPrimitive::GridViewLayoutPrimitive(GraphicControl *control)
    : QObject(nullptr), ScrollableGraphicPrimitive(control),
      m_footerTimer(new QTimer(this)), m_footerSlideStart(QTime::currentTime())
{
    m_headerItem = new GridViewHeaderPrimitive(this);
    m_columnsItem = new GridViewColumnsPrimitive(this);
    m_topRowsItem = new GridViewTopRowsPrimitive(this);
    m_bottomRowsItem = new GridViewBottomRowsPrimitive(this);
    m_centralRowsItem = new GridViewCentralRowsPrimitive(this);
    m_footerItem = new GridViewFooterPrimitive(this);
    // Single shot: each step of the slide must start the timer again, and the slide ends when
    // updateFooterPosition() no longer does.
    m_footerTimer->setSingleShot(true);
    connect(m_footerTimer, &QTimer::timeout, this, &GridViewLayoutPrimitive::footerUpdateTimeout);
}

GridViewLayoutPrimitive::~GridViewLayoutPrimitive() = default;

void GridViewLayoutPrimitive::setOrientation(Qt::Orientation orientation)
{
    // Only stores the value; the bands move at the next updateLayout().
    if (m_orientation != orientation)
        m_orientation = orientation;
}

void GridViewLayoutPrimitive::paintHeaderBackground(QPainter &painter, const QRect &rect)
{
    if (control())
        painter.fillRect(rect, control()->palette().brush(QPalette::AlternateBase));
}

void GridViewLayoutPrimitive::resizeEvent(const QRect &rect)
{
    ScrollableGraphicPrimitive::resizeEvent(rect);
    updateLayout();
}

// Places the bands from the outside in. Header and footer span the full width in both
// orientations; between them the column and row bands follow each other downwards in horizontal
// views and from left to right in vertical ones.
void GridViewLayoutPrimitive::updateLayout()
{
    const QRect bounds = boundedRect();
    const int W = bounds.width();
    const int H = bounds.height();
    const int headerH = m_headerItem->visibility() ? m_headerItem->sizeHint().height() : 0;
    const int footerH = m_footerItem->visibility() ? m_footerItem->sizeHint().height() : 0;
    // An auto-hiding footer reserves just its strip of 5 scaled pixels. The item keeps its full
    // height and slides over the rows when shown.
    m_footerExtent = (footerH > 0 && m_footerAutoHide) ? orv_DPIScaled(5, control()) : footerH;
    m_headerItem->setHeight(headerH);
    m_footerItem->setHeight(footerH);
    const bool horizontal = m_orientation == Qt::Horizontal;
    if (horizontal) {
        m_topRowsItem->setHeight(m_topRowsItem->visibility() ? m_topRowsItem->sizeHint().height() : 0);
        m_bottomRowsItem->setHeight(m_bottomRowsItem->visibility() ? m_bottomRowsItem->sizeHint().height() : 0);
    } else {
        m_topRowsItem->setWidth(m_topRowsItem->visibility() ? m_topRowsItem->sizeHint().width() : 0);
        m_bottomRowsItem->setWidth(m_bottomRowsItem->visibility() ? m_bottomRowsItem->sizeHint().width() : 0);
    }

    // Runs before the column band is measured, because an override may change the size of header
    // parts and with it the size hint read below.
    updateScrollBars();

    m_headerItem->setRect(QRect(0, 0, W, headerH));
    m_footerBase = H - m_footerExtent;
    // Keeps the present top so that a layout in the middle of a slide does not make the footer
    // jump; updateFooterPosition() below sets the final place.
    if (m_footerAutoHide)
        m_footerItem->setRect(QRect(0, m_footerItem->top(), W, footerH));
    else
        m_footerItem->setRect(QRect(0, H - m_footerExtent, W, footerH));

    if (horizontal) {
        const int columnsH = m_columnsItem->sizeHint().height();
        m_columnsItem->setRect(QRect(0, headerH, W, columnsH));
        const int topH = m_topRowsItem->height();
        const int bottomH = m_bottomRowsItem->height();
        m_topRowsItem->setRect(QRect(0, headerH + columnsH, W, topH));
        m_bottomRowsItem->setRect(QRect(0, H - bottomH - m_footerExtent, W, bottomH));
        const QRect top = m_topRowsItem->rect();
        const QRect bottom = m_bottomRowsItem->rect();
        // QRect::bottom() is top + height - 1, hence the extra 1. With H = 400, columns 24, bottom
        // rows 30, footer 20 and no header or top rows, this is 350 - 23 - 1 = 326.
        m_centralRowsItem->setRect(
            QRect(0, headerH + columnsH + topH, W, qMax(0, bottom.top() - top.bottom() - 1)));
    } else {
        const int rowsH = qMax(0, H - headerH - m_footerExtent);
        const int columnsW = m_columnsItem->sizeHint().width();
        m_columnsItem->setRect(QRect(0, headerH, columnsW, rowsH));
        const int topW = m_topRowsItem->width();
        const int bottomW = m_bottomRowsItem->width();
        m_topRowsItem->setRect(QRect(columnsW, headerH, topW, rowsH));
        m_bottomRowsItem->setRect(QRect(W - bottomW, headerH, bottomW, rowsH));
        const int gap = qMax(0, m_bottomRowsItem->rect().left() - m_topRowsItem->rect().right() - 1);
        m_centralRowsItem->setRect(QRect(columnsW + topW, headerH, gap, rowsH));
    }

    // Done after all bands have their rectangles, since children without a size hint fill their
    // band.
    for (GraphicPrimitive *item : {m_headerItem, m_columnsItem, m_footerItem, m_centralRowsItem, m_topRowsItem,
                                   m_bottomRowsItem})
        static_cast<GridViewLayoutItemPrimitive *>(item)->arrangeChildren();

    updateFooterPosition(false);
    if (control())
        control()->geometryChanged();
}

void GridViewLayoutPrimitive::showFooter()
{
    if (m_footerShown)
        return;
    // Recorded even without auto-hide, so the flag follows the mouse in either mode.
    m_footerShown = true;
    if (!m_footerAutoHide)
        return;
    // The timer and the start time together encode the state: inactive is at rest, active with a
    // valid start time is sliding, and active with an invalid one is waiting out the hide delay.
    // Clearing the start time lets the first tick begin the slide.
    if (!m_footerTimer->isActive()) {
        m_footerSlideStart = QTime();
        m_footerTimer->start(10);
    } else if (m_footerSlideStart.isValid()) {
        m_footerTimer->start(10);
    } else {
        // The hide delay was pending: the footer stays where it is.
        m_footerSlideStart = QTime::currentTime();
        m_footerTimer->stop();
    }
}

void GridViewLayoutPrimitive::hideFooter()
{
    if (!m_footerShown)
        return;
    m_footerShown = false;
    if (!m_footerAutoHide)
        return;
    if (m_footerTimer->isActive()) {
        m_footerTimer->start(10);
    } else {
        // The invalid start time marks the 500 ms delay as pending, which is how showFooter() can
        // cancel it before anything moves.
        m_footerSlideStart = QTime();
        m_footerTimer->start(500);
    }
}

void GridViewLayoutPrimitive::setFooterAutoHide(bool autoHide)
{
    // Ends a running slide or delay; the new reserved height takes effect at the next
    // updateLayout().
    m_footerTimer->stop();
    m_footerAutoHide = autoHide;
}

bool GridViewLayoutPrimitive::isFooterTimerActive() const
{
    return m_footerTimer->isActive();
}

void GridViewLayoutPrimitive::footerUpdateTimeout()
{
    updateFooterPosition(true);
}

// Moves the footer linearly between two tops: m_footerBase when hidden and m_footerBase - travel
// when shown. With H = 400, a footer of 45 and a strip of 5, the base is 395 and the travel 40, so
// it is at 375 halfway and at 355 when fully shown, its lower edge then meeting the view's.
void GridViewLayoutPrimitive::updateFooterPosition(bool repaint)
{
    if (!m_footerAutoHide)
        return;
    // An invalid start time means that the slide begins with this call.
    if (!m_footerSlideStart.isValid())
        m_footerSlideStart = QTime::currentTime();
    const int strip = orv_DPIScaled(5, control());
    const int footerH = m_footerItem->height();
    const int travel = footerH - strip;
    const int elapsed = m_footerSlideStart.msecsTo(QTime::currentTime());
    int top;
    // Past the duration the exact end position is used and the timer is not started again, which
    // ends the slide.
    if (elapsed > m_footerSlideDuration) {
        top = m_footerShown ? m_footerBase - travel : m_footerBase;
    } else {
        m_footerTimer->start(10);
        const double part = double(elapsed) / m_footerSlideDuration * travel;
        top = m_footerShown ? int(m_footerBase - part) : int(m_footerBase - (travel - part));
    }
    QRect r = m_footerItem->rect();
    r.moveTop(top);
    m_footerItem->setRect(r);
    if (repaint && control()) {
        // The area spans the footer's whole travel, so both the place it left and the one it moved
        // to are repainted: in the example above, from 350 down to 400.
        const QPoint site = mapToSite(QPoint(0, m_footerBase - footerH));
        control()->update(QRect(site, QSize(m_footerItem->width(), footerH + strip)));
    }
}
