/*
 * Lays out a group's items as a grid of cells, scrolls and paints them, and turns mouse and
 * keyboard input into a highlight, a checked item and click signals. The item rectangles in
 * m_entries are logical: unscrolled and left to right; painting and hit testing subtract the
 * offset and then mirror them. A layout runs in a fixed order, since the items give the content
 * height, the height the scroll range, and the range the state of the scroll buttons. Galleries
 * that share a group copy highlight and check to one another through the group's m_galleries.
 * Signal receivers may delete a gallery or change its group, so code that goes on after a signal
 * first checks a guarded pointer.
 */
#include "ribbongallery.h"
#include "ribbongallery_p.h"

#include "officepopupmenu.h"
#include "ribbongallerygroup.h"
#include "ribbongallerygroup_p.h"
#include "ribbonbar.h"

#include "commonstyle.h"
#include "dpihelpers.h"

#include <QtCore/QMimeData>
#include <QtCore/QVariantAnimation>
#include <QtGui/QDrag>
#include <QtGui/QPainter>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

#include <cmath>

namespace {

// The columns a gallery without a column count asks for: as many as a ribbon
// gallery shows at its largest.
const int FreeColumnCount = 6;

} // namespace

// ---------------------------------------------------------------------------
// RibbonGalleryButton

RibbonGalleryButton::RibbonGalleryButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonGalleryButton::~RibbonGalleryButton() = default;

// The style draws the whole button as one custom complex control, which is why the enumerator has
// to be cast. The three buttons of a gallery differ only by the dynamic property setPopupMenu
// gives each of them.
void RibbonGalleryButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(static_cast<QStyle::ComplexControl>(CommonStyle::CC_RibbonGalleryButton), &option,
                                &painter, this);
}

// ---------------------------------------------------------------------------
// RibbonGalleryPrivate

RibbonGalleryPrivate::RibbonGalleryPrivate(RibbonGallery *gallery)
    : orv_q_ptr(gallery)
{
    m_animation = new QVariantAnimation(this);
}

// Takes the gallery off its group's list. This runs from the gallery's destructor, before the base
// classes clear guarded pointers to it, so the pointer built here still compares equal to the
// stored one.
RibbonGalleryPrivate::~RibbonGalleryPrivate()
{
    if (m_group != nullptr)
        RibbonGalleryGroupPrivate::get(m_group)->m_galleries.removeAll(QPointer<RibbonGallery>(orv_q_ptr));
}

// Zero means that no labels are drawn, and labelWidth and itemSizeHint rely on that. The height is
// measured from a fixed sample, not from the texts, so cells are equally high; -1 marks it as not
// measured, which each layout and setShortRow restore.
int RibbonGalleryPrivate::labelHeight() const
{
    // A short row has no room for labels under its pictures.
    if (!m_labelsVisible || isShortRow())
        return 0;
    if (m_labelHeight == -1)
        m_labelHeight = QFontMetrics(orv_q_ptr->font()).boundingRect(QStringLiteral("XX")).height();
    return m_labelHeight;
}

// Returns the width of the widest label, found step by step: m_labelWidthItems says how many
// leading items m_labelWidth covers already. With 10 items measured and 2 appended, only items 10
// and 11 are read. Separators and hidden items do not count.
int RibbonGalleryPrivate::labelWidth() const
{
    if (labelHeight() == 0 || m_group == nullptr)
        return 0;
    // Items added at the end are measured as they come; any other change
    // of the items lays them out, and measures them, from the start.
    const int count = m_group->itemCount();
    // With fewer items than were measured, the cached maximum may come from an item that is gone,
    // so measuring starts over.
    if (m_labelWidthItems > count) {
        m_labelWidth = 0;
        m_labelWidthItems = 0;
    }
    if (m_labelWidthItems == count)
        return m_labelWidth;
    const RibbonGallery *q = orv_q_ptr;
    const QFontMetrics fm(q->font());
    for (int i = m_labelWidthItems; i < count; ++i) {
        const RibbonGalleryItem *item = m_group->item(i);
        if (item == nullptr || item->isSeparator() || !item->isVisible())
            continue;
        QString text = item->data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            text = RibbonBar::tr_compatible("Item %1").arg(i);
        m_labelWidth = qMax(m_labelWidth, fm.horizontalAdvance(text) + 2 * orv_DPIScaled(2, q));
    }
    m_labelWidthItems = count;
    return m_labelWidth;
}

// Mirrors a logical rectangle within the viewport when the layout runs right to left, and returns
// it unchanged otherwise. In a viewport 200 wide, a cell at x 0 with width 40 moves to x 160.
// Subtract the scroll offset first; mirroring leaves y alone.
QRect RibbonGalleryPrivate::visualRect(const QRect &logical) const
{
    const RibbonGallery *q = orv_q_ptr;
    return QStyle::visualRect(q->layoutDirection(), q->viewport()->rect(), logical);
}

void RibbonGalleryPrivate::setShortRow(int itemHeight, int buttonWidth)
{
    // Both values are normalized before they are compared: a height of zero or less is stored as 0
    // and takes the button width with it. So (-5, 12) and (0, 0) are the same state, and going
    // from one to the other causes no new layout.
    itemHeight = qMax(0, itemHeight);
    buttonWidth = itemHeight > 0 ? qMax(0, buttonWidth) : 0;
    if (itemHeight == m_shortRowHeight && buttonWidth == m_shortRowButtonWidth)
        return;
    m_shortRowHeight = itemHeight;
    m_shortRowButtonWidth = buttonWidth;
    m_labelHeight = -1;
    RibbonGallery *q = orv_q_ptr;
    q->updateLayout();
    q->updateGeometry();
    q->viewport()->update();
}

// The width the buttons take from the items, part of the end margin. In a short row it comes from
// the stored button width, which is known before the buttons are placed; otherwise it is read from
// the up button's present geometry.
int RibbonGalleryPrivate::buttonsWidth() const
{
    if (m_scrollUp == nullptr)
        return 0;
    return isShortRow() ? 3 * m_shortRowButtonWidth : m_scrollUp->width();
}

// Returns the margins to use for an item drawn lower than its natural, DPI-scaled height. With a
// natural height of 64 and margins of 4, an item drawn 32 high gets margins of 2. A natural height
// of zero returns the plain margins, which also keeps the division below defined.
QMargins RibbonGalleryPrivate::drawnItemMargins(int itemHeight) const
{
    const RibbonGallery *q = orv_q_ptr;
    const int natural = orv_DPIScaled(m_itemSize.height(), q);
    if (!isShortRow() || natural <= 0 || itemHeight >= natural)
        return m_itemMargins;
    // Scaled with the item, so that its picture keeps its share.
    const auto scaled = [&](int m) { return int(std::lround(double(m) * itemHeight / natural)); };
    return QMargins(scaled(m_itemMargins.left()), scaled(m_itemMargins.top()), scaled(m_itemMargins.right()),
                    scaled(m_itemMargins.bottom()));
}

// Rounds the scroll area's offset up to a whole pixel. Painting, hit testing and the comparison in
// setScrollPos all use this value, so they agree on where an item is.
int RibbonGalleryPrivate::verticalOffset() const
{
    return int(std::ceil(orv_q_ptr->verticalOffset()));
}

void RibbonGalleryPrivate::layoutItems()
{
    layoutItemsFrom(0);
}

// Places the items from the given index on and leaves the cursor after the last one, so appended
// items can be added without touching the earlier entries. It falls back to a full layout when the
// cursor cannot be continued. It sets m_contentHeight but not the scroll range, so
// layoutScrollButtons has to follow.
void RibbonGalleryPrivate::layoutItemsFrom(int first)
{
    RibbonGallery *q = orv_q_ptr;
    // Must be reset before the size hint is asked for below, as the hint includes the label
    // height.
    m_labelHeight = -1;
    if (first <= 0) {
        m_labelWidth = 0;
        m_labelWidthItems = 0;
    }
    QRect r = q->getItemsRect();
    const QSize hint = q->itemSizeHint();
    if (m_autoWidth && m_group != nullptr && m_group->itemCount() > 0 && m_columns != -1) {
        const QMargins m = q->margins();
        r.setWidth(m.left() + m_columns * hint.width() + m.right());
    }
    const int count = m_group != nullptr ? m_group->itemCount() : 0;
    LayoutCursor &c = m_layoutCursor;
    // Going on is right only if the new items start where the entries end and the area and cell
    // size are unchanged. An appended item with a wider label can raise the hint; the earlier
    // cells are then too narrow, and everything is placed afresh.
    const bool continues = first > 0 && c.valid && first == m_entries.size() && first <= count && c.rect == r
        && c.hint == hint;
    if (!continues) {
        first = 0;
        m_entries.clear();
        c = LayoutCursor();
        c.rect = r;
        c.hint = hint;
        c.x = r.left();
        c.y = r.top();
        m_entries.reserve(count);
    }
    // This font serves only to measure separator headings, which count as bold inside a popup
    // menu; ordinary cells take their size from the hint.
    QFont font = q->font();
    if (qobject_cast<OfficePopupMenu *>(q->parentWidget()) != nullptr)
        font.setWeight(QFont::Bold);
    const QFontMetrics fm(font);
    const int focusMargin = q->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nullptr);
    for (int i = first; i < count; ++i) {
        Entry entry;
        entry.item = m_group->item(i);
        if (!entry.item->isVisible()) {
            // A hidden item still gets an entry, so that an index into m_entries is also the
            // item's index in the group. Its rectangle is one pixel and not empty, so painting and
            // hit testing check isVisible as well.
            entry.rect = QRect(QPoint(0, 0), QPoint(0, 0));
        } else if (entry.item->isSeparator()) {
            QString text = entry.item->data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                text = QStringLiteral("XX");
            // A separator takes a row of its own across the full width, closing any row still
            // open. With y at 50, an open row 30 high and h at 18, it starts at 80 and the next
            // item at 98. The cursor stays at a row start, so that item does not move down again.
            const int h = fm.boundingRect(text).height() + 2 * focusMargin;
            if (!c.rowStart)
                c.y += c.rowHeight;
            entry.rect = QRect(QPoint(r.left(), c.y), QPoint(r.right(), c.y + h));
            entry.beginsRow = true;
            c.y += h;
            c.x = r.left();
            c.rowHeight = 0;
            c.rowStart = true;
        } else {
            QSize s = hint;
            // A hint without width means one item to a row, each as wide as the area.
            if (s.width() == 0)
                s.setWidth(r.width());
            // An item wraps when its right edge would pass the area's; an exact fit stays. With
            // cells 40 wide, an area of 120 holds three in a row, while in one of 100 the third
            // starts a new row. The first item of a row is placed without this test, so an item
            // wider than the area still gets a place.
            if (c.rowStart) {
                entry.beginsRow = true;
            } else if (c.x + s.width() > r.right() + 1) {
                c.y += c.rowHeight;
                c.x = r.left();
                c.rowHeight = 0;
                entry.beginsRow = true;
            }
            entry.rect = QRect(QPoint(c.x, c.y), s);
            c.rowHeight = qMax(c.rowHeight, s.height());
            c.x += s.width();
            c.rowStart = false;
        }
        m_entries.append(entry);
    }
    c.valid = true;
    // The height of a row still open is not yet part of y and is added here; after a separator y
    // has already moved past it. Two rows of 30, the second open, give 30 + 30 = 60.
    m_contentHeight = (c.y + (c.rowStart ? 0 : c.rowHeight)) - r.top();
}

// Updates the scroll range, then places the three buttons if the gallery has them. It needs the
// content height of a finished layout, so call it after layoutItems; the range matters even
// without buttons, hence the early return only after that step.
void RibbonGalleryPrivate::layoutScrollButtons()
{
    RibbonGallery *q = orv_q_ptr;
    q->updateScrollBars();
    if (m_scrollUp == nullptr)
        return;
    if (isShortRow()) {
        // Side by side, each as tall as the gallery: stacked in a short row
        // they would be a few pixels high.
        const int w = m_shortRowButtonWidth;
        // In a gallery 200 wide with buttons of 12, they start at 164, 176 and 188 and end at the
        // edge; visualRect moves them to the left for right to left.
        const QRect up(q->width() - 3 * w, 0, w, q->height());
        m_scrollUp->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), up));
        m_scrollDown->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), up.translated(w, 0)));
        m_popupButton->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), up.translated(2 * w, 0)));
        return;
    }
    QRect b = q->rect();
    b.setLeft(b.right() - q->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, q));
    // The popup button takes whatever height is left, so rounding leaves no gap. At a height of
    // 60, t is 20: up covers rows 0 to 20, down 21 to 40 and popup 41 to 59.
    const int t = qRound(b.height() / 3.0);
    const QRect up(QPoint(b.left(), b.top()), QPoint(b.right(), b.top() + t));
    const QRect down(QPoint(b.left(), up.bottom() + 1), QPoint(b.right(), up.bottom() + t));
    const QRect popup(QPoint(b.left(), down.bottom() + 1), QPoint(b.right(), b.bottom()));
    // At the end edge: right to left, at the left.
    m_scrollUp->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), up));
    m_scrollDown->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), down));
    m_popupButton->setGeometry(QStyle::visualRect(q->layoutDirection(), q->rect(), popup));
}

// Disables the button for a direction that has nothing more to show. It reads the scroll bar's
// maximum, so the range must be up to date; when the content fits, the maximum is 0 and both
// buttons are disabled.
void RibbonGalleryPrivate::updateScrollButtons()
{
    if (m_scrollUp == nullptr)
        return;
    RibbonGallery *q = orv_q_ptr;
    const int offset = verticalOffset();
    m_scrollUp->setEnabled(q->isEnabled() && offset > 0);
    m_scrollDown->setEnabled(q->isEnabled() && offset < q->verticalScrollBar()->maximum());
}

// Does nothing for a gallery outside a popup menu. Once its own menu is closed, another menu may
// still be the active popup, such as the one it was opened from, and that is hidden too.
void RibbonGalleryPrivate::closePopup()
{
    RibbonGallery *q = orv_q_ptr;
    if (auto *menu = qobject_cast<OfficePopupMenu *>(q->parentWidget())) {
        menu->close();
        if (auto *active = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            active->hide();
    }
}

// The animation, the step actions and ensureVisible all change the offset through here, which
// keeps the position in range and the button states in step with it. Callers may therefore pass a
// target beyond either end.
void RibbonGalleryPrivate::setScrollPos(int nScrollPos)
{
    RibbonGallery *q = orv_q_ptr;
    const int p = qBound(0, nScrollPos, q->verticalScrollBar()->maximum());
    if (p == verticalOffset())
        return;
    q->setVerticalOffset(p);
    updateScrollButtons();
    q->viewport()->update();
}

// Turns a slider action into a target offset. A single step is one item row: with rows of 30,
// stepping down from 45 gives 75. The target may lie outside the range, as setScrollPos bounds it.
void RibbonGalleryPrivate::actionTriggered(int action)
{
    RibbonGallery *q = orv_q_ptr;
    const int current = verticalOffset();
    const int row = q->itemSizeHint().height();
    const int page = q->getItemsRect().height();
    int p = current;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: p = current + row; break;
    case QAbstractSlider::SliderSingleStepSub: p = current - row; break;
    case QAbstractSlider::SliderPageStepAdd: p = current + page; break;
    case QAbstractSlider::SliderPageStepSub: p = current - page; break;
    case QAbstractSlider::SliderToMinimum: p = 0; break;
    case QAbstractSlider::SliderToMaximum: p = q->viewportSizeHint().height(); break;
    default: break;
    }
    if (m_scrollAnimated
        && (action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderSingleStepSub)) {
        // The target is bounded before the animation starts; otherwise the view would reach the
        // end early and the rest of the animation would run without visible effect. A step during
        // a running animation counts from the offset reached so far, not from the earlier target.
        p = qBound(0, p, q->verticalScrollBar()->maximum());
        m_animation->stop();
        m_animation->setStartValue(current);
        m_animation->setEndValue(p);
        m_animation->start();
    } else {
        setScrollPos(p);
    }
}

void RibbonGalleryPrivate::pressedScrollUp() { actionTriggered(QAbstractSlider::SliderSingleStepSub); }
void RibbonGalleryPrivate::pressedScrollDown() { actionTriggered(QAbstractSlider::SliderSingleStepAdd); }
void RibbonGalleryPrivate::scrollValueChanged(const QVariant &value) { setScrollPos(value.toInt()); }

// The pointers have to be cleared, because a null m_scrollUp is how the rest of the code knows
// that the gallery has no buttons.
void RibbonGalleryPrivate::deleteButtons()
{
    delete m_scrollUp;
    delete m_scrollDown;
    delete m_popupButton;
    m_scrollUp = m_scrollDown = m_popupButton = nullptr;
}

// Answers a change of the group's items with a full layout. The check and the highlight are
// dropped without signals, since an item or index from before the change may no longer stand for
// the same item.
void RibbonGalleryPrivate::groupChanged()
{
    RibbonGallery *q = orv_q_ptr;
    m_checked = nullptr;
    m_selected = -1;
    layoutItems();
    layoutScrollButtons();
    updateScrollButtons();
    q->viewport()->update();
}

void RibbonGalleryPrivate::groupAppended()
{
    RibbonGallery *q = orv_q_ptr;
    m_checked = nullptr;
    m_selected = -1;
    // The number of entries is the index of the first new item: with 20 entries and 23 items now,
    // only items 20 to 22 are placed, unless the layout has to start over.
    layoutItemsFrom(m_entries.size());
    layoutScrollButtons();
    updateScrollButtons();
    q->viewport()->update();
}

void RibbonGalleryPrivate::groupDestroyed()
{
    // The entries name the group's deleted items.
    m_group = nullptr;
    m_entries.clear();
    m_checked = nullptr;
    m_selected = -1;
    // No layout runs here, so the height is cleared by hand for the scroll range to shrink. The
    // layout cursor can keep its old values: with no entries left, the next layout starts at 0 and
    // resets it.
    m_contentHeight = 0;
    layoutScrollButtons();
    updateScrollButtons();
    orv_q_ptr->viewport()->update();
}

bool RibbonGalleryPrivate::eventFilter(QObject *object, QEvent *event)
{
    // The type first: while the menu is being destroyed it is no longer an
    // OfficePopupMenu, and the guarded pointer must not be read then.
    if (event->type() == QEvent::Show && object == m_popupMenu) {
        // The menu opens on top of the gallery, with their top left corners together, instead of
        // next to the button. The event is passed on, so the menu still handles being shown.
        RibbonGallery *q = orv_q_ptr;
        m_popupMenu->setGeometry(QRect(q->mapToGlobal(QPoint(0, 0)), m_popupMenu->sizeHint()));
    }
    return QObject::eventFilter(object, event);
}

// ---------------------------------------------------------------------------
// RibbonGallery

RibbonGallery::RibbonGallery(QWidget *parent)
    : RibbonScrollArea(parent)
    , orv_d_ptr(new RibbonGalleryPrivate(this))
{
    // A click chooses or scrolls and leaves the keyboard in the document;
    // key tips, Tab and the arrows still bring it here.
    setFocusPolicy(Qt::TabFocus);
    setScrollBarsTransparent(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setFrameShape(QFrame::NoFrame);
    setScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RibbonGalleryPrivate &d = orv_d();
    // Each animation step goes through setScrollPos, so the buttons follow while the view moves.
    connect(d.m_animation, &QVariantAnimation::valueChanged, &d, &RibbonGalleryPrivate::scrollValueChanged);
    d.m_animation->setDuration(500);
    d.m_animation->setEasingCurve(QEasingCurve::OutExpo);
    // Where the keyboard was before it came here, to hand it back once an
    // item is chosen or the user leaves with Escape.
    connect(qApp, &QApplication::focusChanged, &d, [this](QWidget *old, QWidget *now) {
        // Only a widget of the same window outside the gallery is remembered. Focus arriving from
        // one of the gallery's children or from another window leaves the stored widget as it was.
        if (now == this && old != nullptr && old != this && !isAncestorOf(old) && old->window() == window())
            orv_d().m_focusBefore = old;
    });
}

RibbonGallery::~RibbonGallery()
{
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

void RibbonGallery::setGalleryGroup(RibbonGalleryGroup *group)
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_group == group)
        return;
    if (d.m_group != nullptr) {
        // The entries point at items of the old group and must not outlive the switch.
        d.m_entries.clear();
        RibbonGalleryGroupPrivate::get(d.m_group)->m_galleries.removeAll(QPointer<RibbonGallery>(this));
    }
    // A check or highlight on the previous group's items means nothing now.
    d.m_checked = nullptr;
    d.m_selected = -1;
    d.m_pressed = false;
    d.m_group = group;
    if (group != nullptr) {
        RibbonGalleryGroupPrivate::get(group)->m_galleries.append(this);
        // setItemSize returns early when the size is unchanged, so that case needs its own layout.
        // With a different size it lays out itself and also replaces the item margins, so custom
        // margins have to be set after the group.
        if (group->size() == d.m_itemSize)
            d.layoutItems();
        else
            setItemSize(group->size());
    } else {
        d.layoutItems();
    }
    d.layoutScrollButtons();
    d.updateScrollButtons();
    viewport()->update();
}

RibbonGalleryGroup *RibbonGallery::galleryGroup() const { return orv_d().m_group; }

RibbonGalleryItem *RibbonGallery::item(int index) const
{
    return orv_d().m_group != nullptr ? orv_d().m_group->item(index) : nullptr;
}

int RibbonGallery::itemCount() const
{
    return orv_d().m_group != nullptr ? orv_d().m_group->itemCount() : 0;
}

// Runs the three layout steps in the order they depend on one another. Call it after a change to
// anything the cell size or the item area is computed from.
void RibbonGallery::updateLayout()
{
    RibbonGalleryPrivate &d = orv_d();
    d.layoutItems();
    d.layoutScrollButtons();
    d.updateScrollButtons();
}

QSize RibbonGallery::itemSize() const { return orv_d().m_itemSize; }

void RibbonGallery::setItemSize(const QSize &size)
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_itemSize == size)
        return;
    d.m_itemSize = size;
    // The margin is a twentieth of the longer side, rounded up: an item of 72 by 48 gets 4 on each
    // side. It is kept unscaled, like the item size.
    const int m = int(std::ceil(qMax(size.width(), size.height()) * 0.05));
    d.m_itemMargins = QMargins(m, m, m, m);
    d.layoutItems();
    viewport()->update();
}

QMargins RibbonGallery::itemMargins() const { return orv_d().m_itemMargins; }
void RibbonGallery::setItemMargins(const QMargins &margins) { orv_d().m_itemMargins = margins; }

// Returns the size of a cell in scaled pixels, including the label. A width of 0 is kept, as it
// tells the layout to give each item a full row. In a short row the cell is only ever shrunk, in
// proportion: 80 by 60 in a row with 32 pixels free becomes 43 by 32.
QSize RibbonGallery::itemSizeHint() const
{
    const RibbonGalleryPrivate &d = orv_d();
    QSize s(orv_DPIScaled(d.m_itemSize.width(), this), orv_DPIScaled(d.m_itemSize.height(), this));
    s.setHeight(s.height() + d.labelHeight());
    if (s.width() > 0)
        s.setWidth(qMax(s.width(), d.labelWidth()));
    if (d.isShortRow() && s.height() > 0) {
        const QMargins m = margins();
        const int h = qMax(1, d.m_shortRowHeight - m.top() - m.bottom());
        if (s.height() > h)
            s = QSize(s.width() > 0 ? qMax(1, int(std::lround(double(s.width()) * h / s.height()))) : 0, h);
    }
    return s;
}

// Logical margins around the items: the border, plus room at the right for whatever scrolls the
// gallery. With the scroll bar switched off that is the width of the popup buttons, or nothing if
// there are none.
QMargins RibbonGallery::margins() const
{
    const RibbonGalleryPrivate &d = orv_d();
    const int side = d.m_borderVisible ? orv_DPIScaled(5, this) : 0;
    QMargins m(side, side, side, side);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
        m.setRight(m.right() + d.buttonsWidth());
    } else {
        m.setRight(m.right() + verticalScrollBar()->sizeHint().width());
    }
    return m;
}

QRect RibbonGallery::getItemsRect() const
{
    const RibbonGalleryPrivate &d = orv_d();
    const QMargins m = margins();
    QRect r = rect().marginsRemoved(m);
    if (d.m_group != nullptr && d.m_group->itemCount() > 0 && (d.m_minimumColumns != -1 || d.m_maximumColumns != -1))
        r.setWidth(m.left() + d.m_columns * itemSizeHint().width() + m.right());
    // With neither width nor height the items get a practically unlimited area. In one of zero
    // width each item would wrap onto a row of its own.
    if (r.width() == 0 && r.height() == 0)
        r = QRect(0, 0, 32000, 32000);
    return r;
}

int RibbonGallery::columnCount() const { return orv_d().m_columns; }

// A count of -1 stands for no fixed number of columns. Limits apply only where they are set: with
// a minimum of 3 and a maximum of 6, 8 becomes 6, while 1 and -1 both become 3. The items are laid
// out again at once only with auto width.
void RibbonGallery::setColumnCount(int count)
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_maximumColumns != -1 && count > d.m_maximumColumns)
        count = d.m_maximumColumns;
    else if (d.m_minimumColumns != -1 && count < d.m_minimumColumns)
        count = d.m_minimumColumns;
    d.m_columns = count;
    if (d.m_autoWidth)
        updateLayout();
}

int RibbonGallery::rowCount() const { return orv_d().m_rows; }

void RibbonGallery::setRowCount(int count)
{
    // Smaller counts are ignored and leave the old value in place.
    if (count >= 1)
        orv_d().m_rows = count;
}

// Chooses as many columns as fit between the margins: a width of 300 with 10 of margins and cells
// of 60 gives 290 / 60 = 4. If the cell is not narrower than the space, or has no width, it asks
// for -1, which setColumnCount raises to the minimum when there is one.
void RibbonGallery::bestFit()
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_group == nullptr || d.m_group->itemCount() == 0)
        return;
    const QMargins m = margins();
    const int w = itemSizeHint().width();
    const int a = width() - m.left() - m.right();
    setColumnCount(w > 0 && w < a ? a / w : -1);
}

int RibbonGallery::minimumColumnCount() const { return orv_d().m_minimumColumns; }

void RibbonGallery::setMinimumColumnCount(int count)
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_minimumColumns == count)
        return;
    d.m_minimumColumns = count;
    // Also replaces a column count of -1, so a gallery given only a minimum starts with that many
    // columns.
    if (count > d.m_columns)
        d.m_columns = count;
    updateLayout();
}

int RibbonGallery::maximumColumnCount() const { return orv_d().m_maximumColumns; }

void RibbonGallery::setMaximumColumnCount(int count)
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_maximumColumns == count)
        return;
    d.m_maximumColumns = count;
    // Without a column count the maximum becomes the count, so the size hint asks for the largest
    // width.
    if (count < d.m_columns || d.m_columns == -1)
        d.m_columns = count;
    updateLayout();
}

bool RibbonGallery::autoWidth() const { return orv_d().m_autoWidth; }
void RibbonGallery::setAutoWidth(bool width) { orv_d().m_autoWidth = width; }
bool RibbonGallery::isBorderVisible() const { return orv_d().m_borderVisible; }

void RibbonGallery::setBorderVisible(bool visible)
{
    if (orv_d().m_borderVisible == visible)
        return;
    orv_d().m_borderVisible = visible;
    viewport()->update();
}

bool RibbonGallery::isTransparent() const { return orv_d().m_transparent; }

void RibbonGallery::setTransparent(bool transparent)
{
    if (orv_d().m_transparent == transparent)
        return;
    orv_d().m_transparent = transparent;
    viewport()->update();
}

bool RibbonGallery::isLabelsVisible() const { return orv_d().m_labelsVisible; }

void RibbonGallery::setLabelsVisible(bool visible)
{
    if (orv_d().m_labelsVisible == visible)
        return;
    orv_d().m_labelsVisible = visible;
    updateLayout();
}

// Whether the user may resize the gallery is read from the horizontal size policy; there is no
// separate flag. sizeHint depends on it.
bool RibbonGallery::isResizable() const
{
    const QSizePolicy::Policy policy = sizePolicy().horizontalPolicy();
    return policy == QSizePolicy::Expanding || policy == QSizePolicy::MinimumExpanding;
}

int RibbonGallery::selectedItem() const { return orv_d().m_selected; }
bool RibbonGallery::isItemSelected() const { return orv_d().m_selected != -1; }

// Moves the highlight, which is separate from the check; -1 removes it. The new index is stored
// before the signal, so receivers see it and a repeated call from one of them ends at once. Any
// press in progress is cancelled even if the index stays the same.
void RibbonGallery::setSelectedItem(int index)
{
    RibbonGalleryPrivate &d = orv_d();
    d.m_pressed = false;
    if (d.m_selected == index)
        return;
    d.m_selected = index;
    QPointer<RibbonGallery> guard(this);
    Q_EMIT selectionChanged(index);
    if (guard == nullptr)
        return;
    // While another gallery is copying its highlight here, updates are switched off; that keeps a
    // change made by a receiver from being passed back around the group.
    if (updatesEnabled()) {
        selectedItemChanged();
        if (guard != nullptr)
            viewport()->update();
    }
}

void RibbonGallery::hideSelection()
{
    RibbonGalleryPrivate &d = orv_d();
    d.m_pressed = false;
    if (d.m_selected != -1)
        setSelectedItem(-1);
}

// Gives the other galleries of the group the same highlight. The index is written straight into
// them instead of through setSelectedItem, which would send it on again.
void RibbonGallery::selectedItemChanged()
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_group == nullptr)
        return;
    // A copy of the list, because receivers may add or remove galleries of this group during the
    // loop.
    const QList<QPointer<RibbonGallery>> galleries = RibbonGalleryGroupPrivate::get(d.m_group)->m_galleries;
    const int selected = d.m_selected;
    // A receiver of another gallery's signal may delete this gallery or
    // the other one.
    QPointer<RibbonGallery> guard(this);
    for (const QPointer<RibbonGallery> &other : galleries) {
        if (guard == nullptr)
            return;
        if (other == nullptr || other == this)
            continue;
        other->setUpdatesEnabled(false);
        RibbonGalleryPrivate *od = RibbonGalleryPrivate::get(other);
        od->m_pressed = false;
        if (od->m_selected != selected) {
            od->m_selected = selected;
            Q_EMIT other->selectionChanged(selected);
        }
        // Switching updates back on also schedules the repaint that shows the new highlight.
        if (other != nullptr)
            other->setUpdatesEnabled(true);
    }
}

RibbonGalleryItem *RibbonGallery::checkedItem() const { return orv_d().m_checked; }

// The index is asked from the item each time and not stored, so it follows the item when
// neighbours are inserted or removed.
int RibbonGallery::checkedIndex() const
{
    const RibbonGalleryItem *checked = orv_d().m_checked;
    return checked != nullptr ? checked->getIndex() : -1;
}

// Checks the item at the index and passes the check on to the other galleries of the group. They
// call back into this one, but it already holds the index by then, so the early return ends the
// exchange.
void RibbonGallery::setCheckedIndex(int index)
{
    RibbonGalleryPrivate &d = orv_d();
    const int old = checkedIndex();
    if (index == old)
        return;
    RibbonGalleryItem *previous = old != -1 ? item(old) : nullptr;
    RibbonGalleryItem *current = item(index);
    // Stored before the signal, so a receiver that asks for the checked item gets the new one.
    d.m_checked = current;
    QPointer<RibbonGallery> guard(this);
    Q_EMIT currentItemChanged(current, previous);
    if (guard == nullptr)
        return;
    if (updatesEnabled()) {
        ensureVisible(index);
        checkedItemChanged();
        if (guard != nullptr)
            viewport()->update();
    }
}

// Null clears the check. An item that reports no index is ignored, and the current check stays.
void RibbonGallery::setCheckedItem(const RibbonGalleryItem *item)
{
    if (item == nullptr) {
        setCheckedIndex(-1);
        return;
    }
    if (item->getIndex() != -1)
        setCheckedIndex(item->getIndex());
}

void RibbonGallery::checkedItemChanged()
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_group == nullptr)
        return;
    const QList<QPointer<RibbonGallery>> galleries = RibbonGalleryGroupPrivate::get(d.m_group)->m_galleries;
    QPointer<RibbonGallery> guard(this);
    for (const QPointer<RibbonGallery> &other : galleries) {
        if (guard == nullptr)
            return;
        // The index is read again for each gallery, so if a receiver changes the check during the
        // loop, the remaining galleries get the newer one.
        if (other != nullptr && other != this)
            other->setCheckedIndex(checkedIndex());
    }
}

// Scrolls as little as needed to show an item; one that is partly visible already counts as shown.
// Entry rectangles are unscrolled, so E yields the target offset, while V is where the item
// appears now.
void RibbonGallery::ensureVisible(int index)
{
    RibbonGalleryPrivate &d = orv_d();
    if (d.m_group == nullptr || d.m_group->itemCount() == 0 || index < 0 || index >= d.m_group->itemCount()
        || index >= d.m_entries.size())
        return;
    const QRect R = getItemsRect();
    // No room to show anything yet (not laid out): nothing to scroll to.
    if (R.isEmpty())
        return;
    const QRect E = d.m_entries.at(index).rect;
    const QRect V = E.translated(0, -d.verticalOffset());
    int target = 0;
    if (V.intersects(R))
        return;
    if (V.top() < R.top()) {
        target = E.top() - R.top();
        // When scrolling up, the heading above the item is shown too if both fit. In an area 100
        // high, an item 30 high leaves 70: a separator 60 above it becomes the new top, while one
        // 80 above is out of reach and the item itself goes to the top.
        for (int i = index - 1; i >= 0; --i) {
            const RibbonGalleryPrivate::Entry &entry = d.m_entries.at(i);
            if (E.top() - entry.rect.top() > R.height() - V.height())
                break;
            if (entry.item->isSeparator()) {
                target = entry.rect.top() - R.top();
                break;
            }
        }
    } else {
        // Scrolling down puts the item at the lower edge: with its bottom at 209 and the area's at
        // 99, the offset becomes 110.
        target = E.bottom() - R.bottom();
    }
    d.setScrollPos(target);
}

// Returns the index of the enabled item under a viewport position, or -1. A separator also gives
// -1, although its rectangle is still reported through rect.
int RibbonGallery::hitTestItem(QPoint point, QRect *rect) const
{
    const RibbonGalleryPrivate &d = orv_d();
    if (!isEnabled())
        return -1;
    const QRect items = getItemsRect();
    const int offset = d.verticalOffset();
    for (int i = 0; i < d.m_entries.size(); ++i) {
        const RibbonGalleryPrivate::Entry &entry = d.m_entries.at(i);
        if (!entry.item->isEnabled() || !entry.item->isVisible())
            continue;
        const QRect r = d.visualRect(entry.rect.translated(0, -offset));
        // Visible entries run from top to bottom, so none after this one can be hit. Hidden ones
        // must be skipped before this test, as their rectangles do not follow that order.
        if (r.top() >= items.bottom())
            break;
        if (r.contains(point)) {
            if (rect != nullptr)
                *rect = r;
            return entry.item->isSeparator() ? -1 : i;
        }
    }
    return -1;
}

// Returns the part of an item that can be seen now, in viewport coordinates. It is empty for an
// index without an entry and for an item scrolled out of view.
QRect RibbonGallery::getDrawItemRect(int index)
{
    RibbonGalleryPrivate &d = orv_d();
    if (index < 0 || index >= d.m_entries.size())
        return QRect(0, 0, 0, 0);
    return d.visualRect(d.m_entries.at(index).rect.translated(0, -d.verticalOffset()))
        .intersected(d.visualRect(getItemsRect()));
}

bool RibbonGallery::isScrollAnimated() const { return orv_d().m_scrollAnimated; }
void RibbonGallery::setScrollAnimated(bool animated) { orv_d().m_scrollAnimated = animated; }
Qt::ScrollBarPolicy RibbonGallery::scrollBarPolicy() const { return verticalScrollBarPolicy(); }

void RibbonGallery::setScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    RibbonGalleryPrivate &d = orv_d();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(policy);
    if (policy == Qt::ScrollBarAlwaysOn) {
        // A permanent scroll bar replaces the popup buttons, so these and the link to the menu go.
        // The menu itself is not deleted, only no longer watched.
        d.deleteButtons();
        if (d.m_popupMenu != nullptr)
            d.m_popupMenu->removeEventFilter(&d);
        d.m_popupMenu = nullptr;
    }
}

OfficePopupMenu *RibbonGallery::popupMenu() const { return orv_d().m_popupMenu; }

// Replaces the scroll bar by up, down and popup buttons and ties the menu to the last one. The
// returned action is new on each call and belongs to the gallery. A null menu still gives the
// gallery its buttons.
QAction *RibbonGallery::setPopupMenu(OfficePopupMenu *menu)
{
    RibbonGalleryPrivate &d = orv_d();
    auto *action = new QAction(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (d.m_popupMenu != nullptr && d.m_popupMenu != menu)
        d.m_popupMenu->removeEventFilter(&d);
    d.m_popupMenu = menu;
    // Setting the same menu again does no harm, since Qt keeps a filter object only once per
    // watched object.
    if (menu != nullptr)
        menu->installEventFilter(&d);
    // A second menu replaces the first's buttons instead of stacking more.
    d.deleteButtons();
    d.m_scrollUp = new RibbonGalleryButton(this);
    d.m_scrollUp->setProperty("ScrollUpButtonGallery", true);
    d.m_scrollDown = new RibbonGalleryButton(this);
    d.m_scrollDown->setProperty("ScrollDownButtonGallery", true);
    d.m_popupButton = new RibbonGalleryButton(this);
    d.m_popupButton->setProperty("PopupButtonGallery", true);
    for (RibbonGalleryButton *button : { d.m_scrollUp, d.m_scrollDown, d.m_popupButton }) {
        // A click on a button must not take the keyboard focus away from where the user is
        // working.
        button->setFocusPolicy(Qt::NoFocus);
        button->show();
    }
    d.layoutScrollButtons();
    d.m_popupButton->setPopupMode(QToolButton::InstantPopup);
    d.m_popupButton->setMenu(menu);
    if (menu != nullptr) {
        menu->setWidgetBar(this);
        menu->setDefaultAction(action);
    }
    // Connected to the press and not the click, so the view moves as soon as the button goes down.
    // These connections end with the buttons when they are replaced.
    connect(d.m_scrollUp, &QToolButton::pressed, &d, &RibbonGalleryPrivate::pressedScrollUp);
    connect(d.m_scrollDown, &QToolButton::pressed, &d, &RibbonGalleryPrivate::pressedScrollDown);
    d.updateScrollButtons();
    return action;
}

QSize RibbonGallery::minimumSizeHint() const
{
    const RibbonGalleryPrivate &d = orv_d();
    const QMargins m = margins();
    const QSize s = itemSizeHint();
    const int w = d.m_minimumColumns != -1 ? s.width() * d.m_minimumColumns
                                           : qMax(s.width(), 16) + m.left() + m.right();
    // A short row is exempt from the minimum height of 32 applied below, as it may have to be
    // lower than that.
    if (d.isShortRow())
        return QSize(w, s.height() + m.top() + m.bottom());
    const int h = (d.m_rows != -1 ? s.height() * d.m_rows : s.height()) + m.top() + m.bottom();
    return QSize(w, qMax(h, 32));
}

QSize RibbonGallery::sizeHint() const
{
    const RibbonGalleryPrivate &d = orv_d();
    const QMargins m = margins();
    const QSize s = itemSizeHint();
    const QSize ms = minimumSizeHint();
    if (d.isShortRow()) {
        // One row of whole items; the rest are scrolled to.
        const int items = d.m_group != nullptr ? d.m_group->itemCount() : 0;
        // The number of items, held between 1 and 6: an empty gallery asks for one column, 4 items
        // for four and 20 items for six.
        const int columns = d.m_columns != -1 ? d.m_columns : qBound(1, items, FreeColumnCount);
        return QSize(qMax(m.left() + columns * s.width() + m.right(), ms.width()), ms.height());
    }
    if (d.m_columns != -1) {
        const int w = m.left() + d.m_columns * s.width() + m.right();
        // Without a row count, the height is that of the content as last laid out.
        const int h = d.m_rows != -1 ? ms.height() : d.m_contentHeight + m.top() + m.bottom();
        return QSize(w, h);
    }
    // Without a column count the hint is a row of the items, as many as a
    // gallery shows at its largest; never the current size, which a layout
    // would feed back into a gallery growing on every pass.
    const int items = d.m_group != nullptr ? d.m_group->itemCount() : 0;
    const int columns = qBound(1, items, FreeColumnCount);
    const int w = qMax(m.left() + columns * s.width() + m.right(), ms.width());
    // A gallery the user resizes in its popup keeps the height given to it.
    if (isResizable())
        return QSize(w, height() + m.top() + m.bottom());
    const int h = d.m_rows != -1 ? ms.height() : qMax(ms.height(), d.m_contentHeight + m.top() + m.bottom());
    return QSize(w, h);
}

QSize RibbonGallery::viewportSizeHint() const
{
    const QMargins m = margins();
    // The width is 0 because the gallery scrolls only vertically.
    return QSize(0, orv_d().m_contentHeight + m.top() + m.bottom());
}

// Starts a drag only if mimeData returns something. The result says whether a drag took place, not
// whether it was dropped anywhere. A popup is closed first, so that it does not cover the drop
// target while the drag runs.
bool RibbonGallery::dragItem(RibbonGalleryItem *item)
{
    QMimeData *data = mimeData(item);
    if (data == nullptr)
        return false;
    orv_d().closePopup();
    QPixmap pixmap(100, 100);
    pixmap.fill(Qt::transparent);
    {
        // The painter has its own block because it must be finished before the pixmap is copied
        // into the drag.
        QPainter painter(&pixmap);
        item->draw(&painter, this, QRect(0, 0, 100, 100), true, false, false, false);
    }
    data->setImageData(pixmap);
    auto *drag = new QDrag(this);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height()));
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    return true;
}

// Returns no data, so items cannot be dragged unless a subclass overrides this.
QMimeData *RibbonGallery::mimeData(RibbonGalleryItem *)
{
    return nullptr;
}

bool RibbonGallery::event(QEvent *event)
{
    // The font decides the label sizes and the direction the place of the buttons, so either
    // change needs a new layout.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange) && orv_d_ptr != nullptr)
        updateLayout();
    return RibbonScrollArea::event(event);
}

void RibbonGallery::mousePressEvent(QMouseEvent *event)
{
    RibbonGalleryPrivate &d = orv_d();
    const QPoint pos = event->position().toPoint();
    const int index = hitTestItem(pos);
    QPointer<RibbonGallery> guard(this);
    // No move need come first: the gallery may have appeared or scrolled
    // under a resting pointer. The press takes the item it lands on.
    if (index != -1 && index != d.m_selected) {
        setSelectedItem(index);
        if (guard == nullptr)
            return;
    }
    // With nothing highlighted there is nothing to press, and the base class gets the event.
    if (d.m_selected == -1) {
        RibbonScrollArea::mousePressEvent(event);
        return;
    }
    d.m_pressed = true;
    // Where the press began; mouseMoveEvent measures the drag distance from here.
    d.m_pressPos = pos;
    if (index != -1) {
        Q_EMIT itemPressed(item(index));
        if (guard == nullptr)
            return;
    }
    viewport()->update();
}

void RibbonGallery::mouseMoveEvent(QMouseEvent *event)
{
    RibbonScrollArea::mouseMoveEvent(event);
    RibbonGalleryPrivate &d = orv_d();
    const QPoint pos = event->position().toPoint();
    const int index = hitTestItem(pos);
    QPointer<RibbonGallery> guard(this);
    if (index == -1) {
        hideSelection();
    } else if (index != d.m_selected) {
        // Moving onto another item ends the press, so a drag can only start from the item that was
        // pressed.
        d.m_pressed = false;
        setSelectedItem(index);
        if (guard != nullptr)
            viewport()->update();
    }
    if (guard == nullptr) {
        event->accept();
        return;
    }
    // A null press position means that this press has already tried a drag. It is set below
    // whether or not dragItem started one, so later moves of the same press do not try again.
    if (d.m_pressed && !d.m_pressPos.isNull() && d.m_selected != -1) {
        if ((pos - d.m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // The drag runs modally: the drop may delete the gallery.
            const bool dragged = dragItem(item(d.m_selected));
            if (guard == nullptr)
                return;
            if (dragged)
                hideSelection();
            if (guard != nullptr)
                d.m_pressPos = QPoint();
        }
    }
}

void RibbonGallery::mouseReleaseEvent(QMouseEvent *event)
{
    RibbonGalleryPrivate &d = orv_d();
    if (!d.m_pressed && d.m_selected == -1)
        return;
    // The press ends even when the button is released away from an item; in that case nothing is
    // chosen.
    d.m_pressed = false;
    const int index = hitTestItem(event->position().toPoint());
    if (index == -1)
        return;
    viewport()->update();
    d.chooseItem(index);
}

// Carries out a click, or Enter on the highlighted item: it checks the item, lets receivers of
// itemClicking claim the click, closes the popup, returns the focus and then reports the click. A
// claimed click stops before the popup closes. An item that was checked already is still reported
// as clicked.
void RibbonGalleryPrivate::chooseItem(int index)
{
    RibbonGallery *q = orv_q_ptr;
    QPointer<RibbonGallery> guard(q);
    RibbonGalleryItem *hit = q->item(index);
    if (hit == nullptr)
        return;
    // The item clicked, whatever the receivers of the click's signals do to
    // the group: the item moves with its neighbours, or goes.
    const QPointer<QObject> hitAlive = RibbonGalleryGroupPrivate::lifetimeOf(hit);
    // Tested after each step that can run foreign code. The item is found by its present index: if
    // a receiver inserts one before item 4, the item is now at 5 and the click goes on; if it was
    // removed, the click ends. The pointers are tested first, because hit may be dangling.
    const auto stillShown = [this, &guard, &hitAlive, hit] {
        return guard != nullptr && hitAlive != nullptr && m_group != nullptr && m_group->item(hit->getIndex()) == hit;
    };
    q->setCheckedIndex(index);
    if (!stillShown())
        return;
    bool handled = false;
    Q_EMIT q->itemClicking(hit, handled);
    if (handled || !stillShown())
        return;
    closePopup();
    if (!stillShown())
        return;
    restoreFocus();
    Q_EMIT q->itemClicked(hit);
}

void RibbonGalleryPrivate::restoreFocus()
{
    RibbonGallery *q = orv_q_ptr;
    const QPointer<QWidget> before = m_focusBefore;
    // Cleared before the focus moves, so the widget is used once at most and is forgotten even
    // when it can no longer take the focus.
    m_focusBefore = nullptr;
    if (q->hasFocus() && before != nullptr && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

// One wheel event scrolls by one row, however large its delta. The axis with the larger movement
// decides, so a sideways wheel scrolls the gallery as well; a positive value scrolls up.
void RibbonGallery::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    const int value = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    if (value == 0)
        return;
    orv_d().actionTriggered(value > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}

void RibbonGallery::keyPressEvent(QKeyEvent *event)
{
    RibbonGalleryPrivate &d = orv_d();
    // Key events arrive accepted. Ignoring it first lets the handled cases accept it explicitly,
    // and whatever is still ignored at the end goes to the base class.
    event->ignore();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The highlighted item is chosen as a click chooses it.
        event->accept();
        if (d.m_selected != -1)
            d.chooseItem(d.m_selected);
        return;
    case Qt::Key_Escape:
        // Escape is used only when there is a widget to return the focus to; otherwise it is
        // passed on, so that an enclosing popup can still react to it.
        if (d.m_focusBefore != nullptr && hasFocus()) {
            event->accept();
            d.restoreFocus();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Towards the start or the end of the items, which run from the
        // right right to left.
        const bool forward = (event->key() == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
        // Bounded at both ends. At the last item, a step forward leaves the index unchanged and
        // the key unhandled, so it reaches the base class. With no highlight, a step either way
        // starts at item 0.
        const int index = forward ? qMin(d.m_selected + 1, itemCount() - 1) : qMax(d.m_selected - 1, 0);
        if (index != d.m_selected) {
            event->accept();
            setSelectedItem(index);
            return;
        }
        break;
    }
    case Qt::Key_Up:
    // The page keys scroll by a single row here, like the arrows, and leave the highlight where it
    // is.
    case Qt::Key_PageUp:
        d.actionTriggered(QAbstractSlider::SliderSingleStepSub);
        event->accept();
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        d.actionTriggered(QAbstractSlider::SliderSingleStepAdd);
        event->accept();
        break;
    default:
        break;
    }
    if (!event->isAccepted())
        RibbonScrollArea::keyPressEvent(event);
}

void RibbonGallery::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
}

void RibbonGallery::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // The highlight follows the pointer, so it goes when the pointer leaves, in the other
    // galleries of the group too.
    if (orv_d().m_selected != -1)
        hideSelection();
}

void RibbonGallery::paintEvent(QPaintEvent *event)
{
    RibbonGalleryPrivate &d = orv_d();
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // The same width that margins() reserves for the border, so the frame does not run under the
    // items.
    frame.lineWidth = d.m_borderVisible ? orv_DPIScaled(5, this) : 0;
    if (!d.m_transparent)
        frame.features |= QStyleOptionFrame::Flat;
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonFrameGallery), &frame,
                           &painter, this);
    // The frame is drawn even without a group; the items are skipped when the area to repaint does
    // not touch them.
    if (d.m_group == nullptr || !event->region().intersects(d.visualRect(getItemsRect())))
        return;
    const int offset = d.verticalOffset();
    const int checked = checkedIndex();
    const QRegion region = event->region();
    for (int i = 0; i < d.m_entries.size(); ++i) {
        const RibbonGalleryPrivate::Entry &entry = d.m_entries.at(i);
        if (entry.rect.isEmpty() || !entry.item->isVisible())
            continue;
        const QRect r = d.visualRect(entry.rect.translated(0, -offset));
        // Entries above the view are passed over, while the first one below it ends the loop, as
        // the rows run downwards.
        if (r.bottom() < 0)
            continue;
        if (r.top() > viewport()->height())
            break;
        const QRegion part = region.intersected(r);
        if (part.isEmpty())
            continue;
        painter.save();
        // An item can paint only inside its own cell and the area being repainted, whatever its
        // draw does. The restore below removes this clip before the next item.
        painter.setClipRegion(part, Qt::IntersectClip);
        const bool selected = i == d.m_selected;
        entry.item->draw(&painter, this, r, entry.item->isEnabled() && isEnabled(), selected, selected && d.m_pressed,
                         i == checked);
        painter.restore();
    }
}

void RibbonGallery::resizeEvent(QResizeEvent *event)
{
    RibbonScrollArea::resizeEvent(event);
    // The column count depends on the new width and must be settled before the layout. The layout
    // below is still needed, as bestFit returns early for an empty gallery and is not called
    // without auto width.
    if (orv_d().m_autoWidth)
        bestFit();
    updateLayout();
}
