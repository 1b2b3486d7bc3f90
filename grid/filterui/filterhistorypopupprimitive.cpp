/*
 * Shows the entries of a filter history as push buttons in a balloon-shaped popup. The history's
 * changed() signal makes fillItems rebuild the buttons, updateLayout places them and paintEvent
 * draws the balloon and title behind them. A click goes through itemClicked to activateItem, which
 * makes the entry current in the history, hides the popup and shows the view's filter panel.
 * Making an entry current can itself rebuild the list, so the clicked button may already be on its
 * way out when that call returns.
 */
#include "filterhistorypopupprimitive.h"

#include "dpihelpers.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumnfilterpopup.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridthememanager.h"
#include "gridviewbase.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

GridFilterHistoryCloseButtonPrimitive::GridFilterHistoryCloseButtonPrimitive(GraphicPrimitive *parent)
    : GridCloseButtonPrimitive(parent)
{
}

// Only hides the popup; the object and its entries stay and can be shown again.
void GridFilterHistoryCloseButtonPrimitive::click(QMouseEvent *)
{
    if (auto *popup = dynamic_cast<FilterHistoryPopupPrimitive *>(parentGP()))
        popup->setPopupVisible(false);
}

FilterHistoryPopupPrimitive::FilterHistoryPopupPrimitive(GraphicPrimitive *parent, GridViewBase *view,
                                                         GridFilterHistory *history)
    : QObject(nullptr), GraphicPrimitive(parent), m_history(history), m_view(view), m_closeButton(nullptr)
{
    // Must exist before fillItems runs, because a visible popup is laid out from there and the
    // layout places this button.
    m_closeButton = new GridFilterHistoryCloseButtonPrimitive(this);
    if (history)
        connect(history, SIGNAL(changed()), this, SLOT(fillItems()));
    fillItems();
}

// The automatic disconnect happens in the QObject base, which is destroyed last. Disconnecting
// here keeps changed() from reaching fillItems while the other parts are being torn down.
FilterHistoryPopupPrimitive::~FilterHistoryPopupPrimitive()
{
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
}

int FilterHistoryPopupPrimitive::headerHeight() const
{
    QFont bold = control() ? control()->font() : QFont();
    bold.setWeight(QFont::Bold);
    return QFontMetrics(bold).height() + 2 * orv_DPIScaled(10, control());
}

void FilterHistoryPopupPrimitive::fillItems()
{
    const QList<GridPushButtonPrimitive *> old = m_items;
    m_items.clear();
    // An entry may be the caller (its click installed an entry, which refills
    // the list): the old entries go once control is back in the event loop.
    for (GridPushButtonPrimitive *item : old) {
        // Until they are really deleted, the old entries must neither show nor report clicks, so
        // they are hidden and disconnected at once.
        item->setVisibility(false);
        disconnect(item, nullptr, this, nullptr);
        item->deleteLater();
    }
    const int margin = orv_DPIScaled(10, control());
    int y = headerHeight();
    int width = 0;
    GridFilter *filter = m_history ? m_history->filter() : nullptr;
    // The buttons follow the history's order, so a position in m_items is also an index into the
    // history. Without a history or filter the list stays empty.
    for (int i = 0; m_history && filter && i < m_history->count(); ++i) {
        auto *item = new GridPushButtonPrimitive(this);
        connect(item, SIGNAL(clicked()), this, SLOT(itemClicked()));
        item->setText(filter->getPresentation(m_history->getCondition(i)));
        m_items.append(item);
        const QSize hint = item->sizeHint();
        width = qMax(width, hint.width());
        y += hint.height();
    }
    // A second header height is added as room at the bottom. With a header of 36 and three entries
    // 20 high, y is 96 and the height 132.
    m_contentSize = QSize(width + 2 * margin, y + headerHeight());
    if (visibility())
        updateLayout();
    update();
}

void FilterHistoryPopupPrimitive::itemClicked()
{
    auto *item = dynamic_cast<GridPushButtonPrimitive *>(sender());
    // A sender that is not in the current list gives -1, which activateItem ignores.
    activateItem(int(m_items.indexOf(item)));
}

void FilterHistoryPopupPrimitive::activateItem(int index)
{
    if (!m_history || index < 0)
        return;
    const QPointer<GridViewBase> view = m_view;
    const QPointer<FilterHistoryPopupPrimitive> self(this);
    // Installing the entry refills this list: the item that was clicked goes.
    // Receivers of the change the entry makes may delete the grid, and this popup with it.
    m_history->setCurrentIndex(index);
    if (!self || !view)
        return;
    setPopupVisible(false);
    if (view)
        view->showFilterPanel();
}

void FilterHistoryPopupPrimitive::setPopupVisible(bool visible)
{
    setVisibility(visible);
    update();
}

QSize FilterHistoryPopupPrimitive::sizeHint() const
{
    return m_contentSize;
}

// Works in the popup's own coordinates from its current width. At a width of 200 and a margin of
// 10, entries are 180 wide; with a header of 36 and entries 20 high they start at 36, 59 and 82.
void FilterHistoryPopupPrimitive::updateLayout()
{
    const int m = orv_DPIScaled(10, control());
    const QSize closeSize = m_closeButton->sizeHint();
    m_closeButton->setRect(QRect(QPoint(width() - m - closeSize.width(), m), closeSize));
    int y = headerHeight();
    for (GridPushButtonPrimitive *item : std::as_const(m_items)) {
        const int h = item->sizeHint().height();
        item->setRect(QRect(m, y, width() - 2 * m, h));
        y += h + 3;
    }
}

// Draws the body clockwise with corners of radius a, leaving a strip of height p below it for the
// pointer. arcTo joins each arc to the current point with a straight line, so the sides need no
// lineTo of their own.
void FilterHistoryPopupPrimitive::paintEvent(QPainter &painter)
{
    const QRect r(0, 0, width(), height());
    const int a = orv_DPIScaled(5, control());
    const int p = orv_DPIScaled(10, control());
    const QRectF body = QRectF(r).adjusted(0, 0, 0, -p);
    const qreal centre = body.center().x();
    QPainterPath path;
    path.moveTo(body.left() + a, body.top());
    path.arcTo(QRectF(body.right() - 2 * a, body.top(), 2 * a, 2 * a), 90, -90);
    path.arcTo(QRectF(body.right() - 2 * a, body.bottom() - 2 * a, 2 * a, 2 * a), 0, -90);
    // The pointer sits at the middle of the lower edge: for p = 10 its base is 15 wide, and its
    // tip touches the popup's last pixel row.
    path.lineTo(centre + 0.75 * p, body.bottom());
    path.lineTo(centre, r.bottom());
    path.lineTo(centre - 0.75 * p, body.bottom());
    path.arcTo(QRectF(body.left(), body.bottom() - 2 * a, 2 * a, 2 * a), -90, -90);
    path.arcTo(QRectF(body.left(), body.top(), 2 * a, 2 * a), 180, -90);
    path.closeSubpath();
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    const QBrush brush = m_view ? m_view->options().groupsHeaderBrush() : QBrush(Qt::white);
    drawShadedPath(&painter, path, brush, QPen(shade.color(QPalette::Light)), true);
    painter.save();
    QFont bold = control() ? control()->font() : QFont();
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    painter.setPen(shade.color(QPalette::Light));
    const QRect closeRect = m_closeButton->rect();
    // The title shares its top with the close button, so it depends on updateLayout having placed
    // that button. The width is kept from going negative, and a longer title is cut with an
    // ellipsis.
    const QRect title(p, closeRect.top(), qMax(0, closeRect.right() - p), QFontMetrics(bold).height());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(bold).elidedText(GridBase::tr_compatible("Filter History"), Qt::ElideRight,
                                                   title.width()));
    painter.restore();
}
