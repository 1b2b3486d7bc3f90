/*
 * Lays out, draws and hit-tests a chart title docked to one side of the chart. calcLayout must run
 * before paint and hitTest, because it stores the anchor from which both build their text painter.
 * It also shrinks the caller's area, so that whatever is laid out next there keeps clear of the
 * title. Font and angle are read from the title on each call, while the text is the one given at
 * construction.
 */
#include "charttitleitem_p.h"
#include "charthitinfo.h"
#include "charttextpainter_p.h"
#include "charttitle.h"
#include "charttitle_p.h"

ChartTitleItem::ChartTitleItem(ChartTitle *title, const QString &text, GraphicsItem *parent)
    : GraphicsItem(parent), m_text(text), m_title(title)
{
}

// Layout, drawing and hit test all pass this code to the painter; they must agree on it, or the
// box that is hit is not the one drawn.
int ChartTitleItem::placement() const
{
    switch (m_title->dockPosition()) {
    case ChartTitle::TopDock:
        return 3;
    case ChartTitle::BottomDock:
        return 2;
    case ChartTitle::LeftDock:
        return 1;
    default:
        return 0;
    }
}

void ChartTitleItem::calcLayout(const QRect &reference, QRect &area)
{
    const ChartTitlePrivate *d = ChartTitlePrivate::get(m_title);
    const ChartTitle::DockPosition dock = d->dockPosition;
    // Measured at the origin: only the size of the rotated text's box is used below, so the anchor
    // need not be known yet.
    ChartRotatedTextPainterNearLine painter(m_text, m_title->font(), d->antialiasing, QPoint(0, 0),
                                            placement(), float(m_title->textAngle()));
    const QRect B = painter.roundedBoundingRect();
    const bool side = dock == ChartTitle::LeftDock || dock == ChartTitle::RightDock;
    const int extent = side ? B.width() : B.height();
    const int m = d->margin;
    const int align = int(d->alignment);
    QPoint anchor;
    if (!side) {
        anchor.setY(dock == ChartTitle::TopDock ? area.top() + m : area.bottom() - m);
        // 0x84 is Qt::AlignCenter and 1 is Qt::AlignLeft. A centred title follows reference, so
        // room already taken from area does not push it aside. At the left, a margin of 5, an area
        // starting at 0 and a box 80 wide put the anchor at 45.
        if (align == 0x84)
            anchor.setX(int(reference.left() + reference.width() * 0.5));
        else if (align == 1)
            anchor.setX(int(m + area.left() + B.width() * 0.5));
        else
            anchor.setX(int(area.right() - B.width() * 0.5 - m));
    } else {
        anchor.setX(dock == ChartTitle::LeftDock ? area.left() + m : area.right() - m);
        const bool fromTop = (dock == ChartTitle::RightDock && align == 1)
            || (dock == ChartTitle::LeftDock && align != 0x84 && align != 1);
        if (align == 0x84)
            anchor.setY(int(reference.top() + reference.height() * 0.5));
        else if (fromTop)
            anchor.setY(int(m + area.top() + B.height() * 0.5));
        else
            anchor.setY(int(area.bottom() - B.height() * 0.5 - m));
    }
    m_anchor = anchor;
    switch (dock) {
    case ChartTitle::LeftDock:
        area.setLeft(area.left() + d->indent + extent);
        break;
    case ChartTitle::RightDock:
        area.setRight(area.right() + d->indent - extent);
        break;
    case ChartTitle::TopDock:
        area.setTop(area.top() + d->indent + extent);
        break;
    default:
        area.setBottom(area.bottom() + d->indent - extent);
        break;
    }
}

void ChartTitleItem::paint(QPainter *painter)
{
    const ChartTitlePrivate *d = ChartTitlePrivate::get(m_title);
    ChartRotatedTextPainterNearLine text(m_text, m_title->font(), d->antialiasing, m_anchor, placement(),
                                         float(m_title->textAngle()));
    text.draw(painter, m_title->textColor());
}

bool ChartTitleItem::hitTest(const QPoint &point, ChartHitInfo *hit, unsigned int flags)
{
    if (!(flags & ChartHitInfo::HitTitle))
        return false;
    const ChartTitlePrivate *d = ChartTitlePrivate::get(m_title);
    ChartRotatedTextPainterNearLine text(m_text, m_title->font(), d->antialiasing, m_anchor, placement(),
                                         float(m_title->textAngle()));
    if (!text.roundedBoundingRect().contains(point))
        return false;
    // Written only on a hit, so a caller's hit info stays untouched when false is returned.
    hit->m_hitInfo = ChartHitInfo::HitTitle;
    return true;
}
