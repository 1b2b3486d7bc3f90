#include "ribbonscrollarea.h"

#include "commonstyle.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

// ---------------------------------------------------------------------------
// RibbonScrollArea

RibbonScrollArea::RibbonScrollArea(QWidget *parent)
    : AbstractScrollArea(parent)
{
    CommonStyle::ensureStyle();
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_MouseTracking);
}

RibbonScrollArea::~RibbonScrollArea() = default;

bool RibbonScrollArea::event(QEvent *event)
{
    // The base gives the viewport its new size while handling a resize; the
    // ranges are taken from that size, so only afterwards.
    const bool result = AbstractScrollArea::event(event);
    // A scroll bar shown or hidden lays the viewport out again later, on a
    // layout request.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Resize
        || event->type() == QEvent::LayoutRequest)
        updateScrollBars();
    return result;
}

void RibbonScrollArea::updateScrollBars()
{
    const QSize content = viewportSizeHint();
    const double x = horizontalOffset();
    const double y = verticalOffset();
    // A range that shows or hides a scroll bar resizes the viewport at once;
    // the ranges are taken again from the size it ends with.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize view = viewport()->size();
        horizontalScrollBar()->setRange(0, content.width() - view.width());
        horizontalScrollBar()->setPageStep(view.width());
        verticalScrollBar()->setRange(0, content.height() - view.height());
        verticalScrollBar()->setPageStep(view.height());
        if (viewport()->size() == view)
            break;
    }
    scrollTo(x, y);
}

void RibbonScrollArea::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    QStyleOption option;
    option.initFrom(viewport());
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_Workspace), &option, &painter, this);
}

QSize RibbonScrollArea::viewportSizeHint() const
{
    return QSize(0, 0);
}

// ---------------------------------------------------------------------------
// RibbonWorkspace

RibbonWorkspace::RibbonWorkspace(QWidget *parent)
    : RibbonScrollArea(parent)
{
    setScrollBarsTransparent(true);
}

RibbonWorkspace::~RibbonWorkspace() = default;

void RibbonWorkspace::paintEvent(QPaintEvent *event)
{
    RibbonScrollArea::paintEvent(event);
}

// ---------------------------------------------------------------------------
// RibbonMdiArea

RibbonMdiArea::RibbonMdiArea(QWidget *parent)
    : QMdiArea(parent)
{
}

RibbonMdiArea::~RibbonMdiArea() = default;

bool RibbonMdiArea::event(QEvent *event)
{
    const bool result = QMdiArea::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::LayoutRequest:
    case QEvent::StyleChange:
        fixupTabBar(this);
        break;
    default:
        break;
    }
    return result;
}

void RibbonMdiArea::fixupTabBar(RibbonMdiArea *area)
{
    QTabBar *tabBar = area->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (tabBar == nullptr)
        return;
    const QMargins m = area->contentsMargins();
    const QMargins v = area->viewportMargins();
    const int w = area->width();
    const int h = area->height();
    QRect r;
    switch (area->tabPosition()) {
    case QTabWidget::North:
        r = QRect(m.left(), 0, w - m.left() - m.right(), v.top());
        break;
    case QTabWidget::South:
        r = QRect(m.left(), h - v.bottom(), w - m.left() - m.right(), v.bottom());
        break;
    case QTabWidget::West:
        r = QRect(0, m.top(), v.left(), h - m.top() - m.bottom());
        break;
    case QTabWidget::East:
        r = QRect(w - v.right(), m.top(), v.right(), h - m.top() - m.bottom());
        break;
    }
    // Right to left, the area reserves its margin on the mirrored side: the
    // rectangle is taken in left-to-right terms and mirrored once.
    tabBar->setGeometry(QStyle::visualRect(area->layoutDirection(), area->contentsRect(), r));
}
