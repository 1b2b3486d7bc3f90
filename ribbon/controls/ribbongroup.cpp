/*
 * Lays out, sizes and paints one group of controls on a ribbon page. An action added to the group
 * arrives in actionEvent(), which makes or fetches a control for it and passes it to addControl().
 * The bar() found through the parent page supplies row count, row height and mode, and walk()
 * packs the controls into columns with them, either to measure or to place them. The size ladder
 * moves the group from large towards popup, or from simplified to overflow, skipping steps that
 * the last layoutControls() did not allow. When the group is reduced, its content belongs to a
 * popup created on first use.
 */
#include "ribbongroup.h"
#include "ribbongroup_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonbutton.h"
#include "ribbonbuttoncontrols.h"
#include "ribboncontrols_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpopups_p.h"
#include "ribbontoolbarcontrol.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "ribbongroupstyleoption.h"

#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <utility>

namespace {

// A font that a window takes as its own instead of the application's.
QFont resolvedFont(const QWidget *widget)
{
    QFont font = widget->font();
    // With every property marked as set, setFont() on the popup takes the font whole instead of
    // filling gaps from the application's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

// ---------------------------------------------------------------------------
// RibbonGroupPrivate: state, size ladder

RibbonGroupPrivate::RibbonGroupPrivate(RibbonGroup *group)
    : orv_q_ptr(group)
{
}

RibbonGroupPrivate::~RibbonGroupPrivate()
{
    // ~RibbonGroup deletes the controls before it deletes this object, so those the popup was
    // hosting are already gone when the popup goes.
    delete m_popup;
}

namespace {

// Gives the widget wrapped by a widget control, or null for other kinds of control and for a null
// control. The static_cast to the widget control's private class is valid only because the
// qobject_cast has already proved the type.
QWidget *contentOf(RibbonControl *control)
{
    if (qobject_cast<RibbonWidgetControl *>(control) == nullptr)
        return nullptr;
    return static_cast<RibbonWidgetControlPrivate *>(RibbonControlPrivate::get(control))->m_content.data();
}

} // namespace

// Qt makes auto-exclusive buttons exclude each other only among siblings of one parent. Here each
// button sits inside its own wrapping control, so radio buttons of one group would not see each
// other; a shared QButtonGroup joins them instead. A button that already belongs to a button group
// keeps it.
void RibbonGroupPrivate::adoptRadioButton(RibbonControl *control)
{
    auto *button = qobject_cast<QAbstractButton *>(contentOf(control));
    if (button == nullptr || !button->isCheckable() || !button->autoExclusive() || button->group() != nullptr)
        return;
    // Created with the first radio button, and owned by this object as its QObject parent.
    if (m_radioButtons == nullptr) {
        m_radioButtons = new QButtonGroup(this);
        m_radioButtons->setExclusive(true);
    }
    m_radioButtons->addButton(button);
}

// Undoes adoptRadioButton(). The test on button->group() leaves a button alone when it belongs to
// a button group other than this one, such as one the application set.
void RibbonGroupPrivate::releaseRadioButton(RibbonControl *control)
{
    auto *button = qobject_cast<QAbstractButton *>(contentOf(control));
    if (button != nullptr && m_radioButtons != nullptr && button->group() == m_radioButtons)
        m_radioButtons->removeButton(button);
}

// Null when the group's parent is not a RibbonPage; bar(), isSimplified() and requestLayout() all
// handle that case.
RibbonPage *RibbonGroupPrivate::page() const
{
    return qobject_cast<RibbonPage *>(orv_q_ptr->parentWidget());
}

RibbonBar *RibbonGroupPrivate::bar() const
{
    RibbonPage *p = page();
    return p != nullptr ? p->ribbonBar() : nullptr;
}

bool RibbonGroupPrivate::isSimplified() const
{
    RibbonBar *b = bar();
    return b != nullptr && b->simplifiedMode();
}

// Does nothing while the group has no bar, so the setters can be used before the group is put on a
// page.
void RibbonGroupPrivate::requestLayout()
{
    if (RibbonBar *b = bar()) {
        b->beginUpdate();
        RibbonUpdateGuard guard(b);
    }
}

// Tells whether an action changed in a way that can alter the layout, by comparing it with the
// look stored at the last call, and stores the new look. A change of the checked or enabled state
// alone gives false. The first call for an action finds nothing stored and gives true, which is
// why actionEvent() calls it once on adding just to record the starting look.
bool RibbonGroupPrivate::actionLooksChanged(QAction *action)
{
    ActionLook look;
    look.visible = action->isVisible();
    look.text = action->text();
    look.iconText = action->iconText();
    // Icons have no equality operator; the cache key stands for the icon's content.
    look.iconKey = action->icon().cacheKey();
    look.font = action->font();
    auto it = m_actionLooks.find(action);
    if (it != m_actionLooks.end() && *it == look)
        return false;
    m_actionLooks.insert(action, look);
    return true;
}

// A group holding a single control that does not stretch in the large size never turns into a
// popup button. Two controls, one stretchable control or no control at all leave it collapsible.
bool RibbonGroupPrivate::isCollapsible() const
{
    return !(m_controls.size() == 1
             && !m_controls.first()->sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->isStretchable());
}

// Gives the stored size after fitting it to the bar's mode, and writes the fitted value back. On
// entering simplified mode a ribbon size such as GroupSmall becomes GroupSimplified; on leaving it
// a simplified size becomes GroupLarge, so the ladder starts again from the top.
RibbonControlSizeDefinition::GroupSize RibbonGroupPrivate::currentSize()
{
    if (isSimplified()) {
        if (m_currentSize < RibbonControlSizeDefinition::GroupSimplified)
            m_currentSize = RibbonControlSizeDefinition::GroupSimplified;
    } else if (m_currentSize > RibbonControlSizeDefinition::GroupPopup) {
        m_currentSize = RibbonControlSizeDefinition::GroupLarge;
    }
    return m_currentSize;
}

// Passes a new size on to the controls. When the group already has that size the controls are not
// looked at, so a control that has drifted from the group is brought back by syncSizes(), not
// here.
void RibbonGroupPrivate::setCurrentSize(RibbonControlSizeDefinition::GroupSize size)
{
    if (m_currentSize == size)
        return;
    m_currentSize = size;
    for (RibbonControl *control : std::as_const(m_controls)) {
        if (control->currentSize() != size)
            control->sizeChanged(size);
    }
}

// Brings the controls in line with the group after a change of mode. currentSize() is called first
// because it also corrects the group's own stored size.
void RibbonGroupPrivate::syncSizes()
{
    const RibbonControlSizeDefinition::GroupSize size = currentSize();
    for (RibbonControl *control : std::as_const(m_controls)) {
        // A control's own finer step (simplified overflow) is kept; a stored
        // size that left the ribbon's mode is brought back.
        const RibbonControlSizeDefinition::GroupSize normalised = control->currentSize();
        // The control's stored size is compared with the one its currentSize() reports; a
        // difference means the stored one has to be replaced through sizeChanged(), so that the
        // control reacts to it. In the ribbon's normal mode the second branch then holds the
        // control to the group's size.
        if (control->orv_d().m_currentSize != normalised)
            control->sizeChanged(normalised);
        else if (size < RibbonControlSizeDefinition::GroupSimplified && normalised != size)
            control->sizeChanged(size);
    }
}

// Moves a single control one step and stops at the first that accepts, so a caller repeats it
// until it returns false. Reducing and expanding run through the list in opposite directions. With
// a right-to-left expand direction, or without a bar, reducing starts at the last control and
// expanding at the first; the other direction swaps the two.
bool RibbonGroupPrivate::adjustCurrentSize(bool expand)
{
    RibbonBar *b = bar();
    const bool r = b == nullptr || b->expandDirection() == Qt::RightToLeft;
    const bool backwards = expand ? !r : r;
    const int n = m_controls.size();
    for (int i = 0; i < n; ++i) {
        RibbonControl *control = m_controls.at(backwards ? n - 1 - i : i);
        if (control->adjustCurrentSize(expand))
            return true;
    }
    return false;
}

namespace {

// The next step down the ladder as GroupSize values, 0 when there is none. In normal mode it runs
// 1, 2, 4, 8 and ends; in simplified mode 8 leads on to 16 and then 32.
int nextSmaller(int size, bool simplified)
{
    switch (size) {
    case 1: return 2;
    case 2: return 4;
    case 4: return 8;
    case 8: return simplified ? 16 : 0;
    case 16: return 32;
    default: return 0;
    }
}

// The mirror of nextSmaller(). In simplified mode 16 is the top, so expanding cannot lead back
// into the sizes of the normal ribbon.
int nextLarger(int size, bool simplified)
{
    switch (size) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 4;
    case 16: return simplified ? 0 : 8;
    case 32: return 16;
    default: return 0;
    }
}

// Follows the ladder until it meets a size contained in the allowed bits, and gives 0 when the
// ladder ends first. With allowed 1|8|16 = 25, a step down from 1 tries 2 and 4, finds neither bit
// set, and returns 8. An allowed value of 0 means no restriction, so the first candidate is taken.
int stepAllowed(int size, bool simplified, int allowed, int (*next)(int, bool))
{
    int candidate = next(size, simplified);
    while (candidate != 0 && allowed != 0 && (allowed & candidate) == 0)
        candidate = next(candidate, simplified);
    return candidate;
}

} // namespace

// Relies on m_allowedSizes, which layoutControls() refreshes. reduce() computes the same step
// again, so calling it when this is false changes nothing.
bool RibbonGroupPrivate::canReduce() const
{
    return stepAllowed(m_currentSize, isSimplified(), m_allowedSizes, nextSmaller) != 0;
}

void RibbonGroupPrivate::reduce()
{
    const int size = stepAllowed(m_currentSize, isSimplified(), m_allowedSizes, nextSmaller);
    if (size != 0)
        setCurrentSize(static_cast<RibbonControlSizeDefinition::GroupSize>(size));
}

// The counterpart of canReduce(), with the same dependence on the last layoutControls().
bool RibbonGroupPrivate::canExpand() const
{
    return stepAllowed(m_currentSize, isSimplified(), m_allowedSizes, nextLarger) != 0;
}

void RibbonGroupPrivate::expand()
{
    const int size = stepAllowed(m_currentSize, isSimplified(), m_allowedSizes, nextLarger);
    if (size != 0)
        setCurrentSize(static_cast<RibbonControlSizeDefinition::GroupSize>(size));
}

// ---------------------------------------------------------------------------
// RibbonGroupPrivate: control layout

QWidget *RibbonGroupPrivate::contentWidget() const
{
    // The size test matches RibbonGroup::isReduced(); both have to agree, or the controls would be
    // placed in one widget while the other is painted as if it held them.
    if (isCollapsible() && m_currentSize == RibbonControlSizeDefinition::GroupPopup)
        return popup();
    return orv_q_ptr;
}

// Created on first demand, even from const code such as paintEvent(). event() repeats the font
// setting whenever the group's font changes, since the popup does not follow by itself.
RibbonGroupPopup *RibbonGroupPrivate::popup() const
{
    if (m_popup == nullptr) {
        m_popup = new RibbonGroupPopup(orv_q_ptr);
        // A popup is a window and would not inherit the ribbon's font; the
        // controls it hosts must measure as they do inside the group.
        m_popup->setFont(resolvedFont(orv_q_ptr));
    }
    return m_popup;
}

// Orders the controls by the visual index defined for the size each has in the current mode. A
// control without one (-1) uses its position in the list as key. Indexes 2, -1 and 0 give the keys
// 2, 1 and 0, so the third control comes first and the first last.
QList<RibbonControl *> RibbonGroupPrivate::sortedControls() const
{
    const bool simplified = isSimplified();
    QList<QPair<int, RibbonControl *>> keyed;
    keyed.reserve(m_controls.size());
    bool ordered = true;
    for (int i = 0; i < m_controls.size(); ++i) {
        RibbonControl *control = m_controls.at(i);
        int key = control->sizeDefinition(RibbonControlPrivate::get(control)->sizeInMode(simplified))->visualIndex();
        if (key == -1)
            key = i;
        // Checked while the keys are gathered, so that the common case needs no sort and no second
        // list.
        ordered = ordered && (keyed.isEmpty() || keyed.last().first <= key);
        keyed.append(qMakePair(key, control));
    }
    // Without visual indexes the list is in order already.
    if (ordered)
        return m_controls;
    std::sort(keyed.begin(), keyed.end(),
              [](const QPair<int, RibbonControl *> &a, const QPair<int, RibbonControl *> &b) { return a.first < b.first; });
    QList<RibbonControl *> result;
    result.reserve(keyed.size());
    for (const auto &entry : std::as_const(keyed))
        result.append(entry.second);
    return result;
}

// Decides visibility for a given size, which need not be the control's current one; walk() uses it
// to find out which sizes show anything at all. A column break asks for its separator and ignores
// its action's visibility, while other controls are hidden along with their action.
bool RibbonGroupPrivate::isControlShownAtSize(RibbonControl *control, bool columnBreak,
                                              RibbonControlSizeDefinition::GroupSize size)
{
    const RibbonControlSizeDefinition *def = control->sizeDefinition(size);
    if (!def->isVisible())
        return false;
    if (columnBreak)
        return def->showSeparator();
    QAction *action = control->defaultAction();
    return action == nullptr || action->isVisible();
}

// Ends a column of up to "rows" small controls: gives its width, the widest entry, and places the
// controls when there is a host. The column is emptied on the way out, so the caller can go on
// filling the same list.
int RibbonGroupPrivate::layoutColumn(QList<ColumnEntry> &column, int x, int y, int h, int rows, QWidget *host)
{
    const int n = column.size();
    // Shifts a column that is not full. With 3 rows of 22 pixels and 2 controls, centring moves
    // the column down by 11 and bottom alignment by 22; otherwise it stays at the top.
    int offset = 0;
    if (m_contentAlignment & Qt::AlignVCenter)
        offset = int((rows - n) * h * 0.5);
    else if (m_contentAlignment & Qt::AlignBottom)
        offset = (rows - n) * h;
    int width = 0;
    for (const ColumnEntry &entry : std::as_const(column))
        width = qMax(width, entry.second.width());
    if (host != nullptr) {
        for (int i = 0; i < n; ++i) {
            RibbonControl *control = column.at(i).first;
            const QRect cell(x, y + offset + i * h, width, h);
            QSize size = column.at(i).second;
            // A control is not allowed past its own row, and a stretchable one fills the column's
            // width. The others keep their hinted width and are aligned in the cell, with left and
            // right swapped in a right-to-left layout.
            size.setHeight(qMin(size.height(), h));
            if (control->sizeDefinition(control->currentSize())->isStretchable())
                size.setWidth(width);
            const QRect r = QStyle::alignedRect(orv_q_ptr->layoutDirection(), m_controlsAlignment, size, cell);
            // Setting only a changed geometry spares the control needless work when a layout pass
            // moves nothing.
            if (control->geometry() != r)
                control->setGeometry(r);
        }
    }
    column.clear();
    return width;
}

// The one pass behind both measuring and placing, so that the size hint and the actual layout
// cannot disagree about the columns. With a null host no control is moved, shown or reparented.
// The result's width is the x position where the content ends, including the x passed in, and its
// height is that of all rows. Without a bar the row metrics are unknown and the result is an
// invalid size.
QSize RibbonGroupPrivate::walk(QWidget *host, int x, int y, int *maskOut, bool *overflowOut) const
{
    RibbonBar *b = bar();
    if (b == nullptr)
        return QSize();
    // layoutColumn() is not const, but it changes only the controls and the list it is handed, not
    // this object's state.
    RibbonGroupPrivate *self = const_cast<RibbonGroupPrivate *>(this);
    const int rows = b->rowItemCount();
    const int h = b->rowItemHeight();
    // Collects the sizes in which at least one control shows. Large and simplified are included
    // from the start, as in setSizeDefinition(), so a group with nothing to show still has a valid
    // size in either mode.
    int mask = RibbonControlSizeDefinition::GroupLarge | RibbonControlSizeDefinition::GroupSimplified;
    bool overflow = false;
    static const RibbonControlSizeDefinition::GroupSize allSizes[] = {
        RibbonControlSizeDefinition::GroupLarge, RibbonControlSizeDefinition::GroupMedium,
        RibbonControlSizeDefinition::GroupSmall, RibbonControlSizeDefinition::GroupPopup,
        RibbonControlSizeDefinition::GroupSimplified, RibbonControlSizeDefinition::GroupSimplifiedOverflow
    };
    const bool simplified = b->simplifiedMode();
    const QList<RibbonControl *> ordered = sortedControls();
    // The last control in visual order, after which no spacing is added.
    RibbonControl *last = ordered.isEmpty() ? nullptr : ordered.last();
    QList<ColumnEntry> column;
    for (RibbonControl *control : ordered) {
        const bool columnBreak = qobject_cast<RibbonColumnBreakControl *>(control) != nullptr;
        const RibbonControlSizeDefinition::GroupSize s = RibbonControlPrivate::get(control)->sizeInMode(simplified);
        for (RibbonControlSizeDefinition::GroupSize size : allSizes) {
            if (isControlShownAtSize(control, columnBreak, size))
                mask |= size;
        }
        // Besides a control that was moved to the overflow menu, this covers one whose definition
        // hides it in the simplified row but shows it in the overflow. It never gets a place in
        // the row, so the overflow flag is what makes it reachable.
        const bool inOverflow =
            s == RibbonControlSizeDefinition::GroupSimplifiedOverflow
            || (s == RibbonControlSizeDefinition::GroupSimplified
                && !control->sizeDefinition(RibbonControlSizeDefinition::GroupSimplified)->isVisible()
                && control->sizeDefinition(RibbonControlSizeDefinition::GroupSimplifiedOverflow)->isVisible());
        overflow = overflow || inOverflow;
        const bool shown = isControlShownAtSize(control, columnBreak, s)
                           && s != RibbonControlSizeDefinition::GroupSimplifiedOverflow;
        // A control that belongs to the overflow menu stays where it is: the
        // menu may be showing it right now.
        if (host != nullptr && !inOverflow) {
            // setParent() hides a widget, so the visibility has to be set after it. This is also
            // where controls move between the group and its popup, as the host changes.
            if (control->parentWidget() != host)
                control->setParent(host);
            control->setVisible(shown);
        } else if (host != nullptr && control->parentWidget() == host) {
            // A control that is still a child of the host would stay on screen over the row, so it
            // is hidden until the overflow menu takes it.
            control->hide();
        }
        if (!shown)
            continue;
        if (host != nullptr) {
            // Comes before both the check of the tool bar's overflow menu and the size hint, as
            // either may depend on the control's updated layout.
            control->updateLayout();
            // Commands of a tool bar that did not fit in the simplified row
            // are offered by the page's overflow button.
            if (simplified && s == RibbonControlSizeDefinition::GroupSimplified) {
                if (auto *toolBar = qobject_cast<RibbonToolBarControl *>(control); toolBar != nullptr
                    && control->sizeDefinition(RibbonControlSizeDefinition::GroupSimplifiedOverflow)->isVisible()
                    && !toolBar->isOverflowMenuIsEmpty())
                    overflow = true;
            }
        }
        const QSize z = RibbonLayoutMemo::boundedSizeHint(control);
        int w = 0;
        // Controls no taller than a row are gathered in a column until it is full. With 3 rows and
        // a spacing of 3, small controls 40, 55 and 30 wide make one column of 55, and x moves on
        // by 58. Column breaks and taller controls stand alone instead.
        if (!columnBreak && z.height() <= h) {
            column.append(qMakePair(control, z));
            if (column.size() < rows)
                continue;
            w = self->layoutColumn(column, x, y, h, rows, host);
        } else {
            // A column begun before a tall control or a break is closed first, otherwise its
            // controls would end up to the right of something that follows them.
            if (!column.isEmpty())
                x += self->layoutColumn(column, x, y, h, rows, host);
            if (host != nullptr) {
                // Keeps the height between one row and all rows: with 3 rows of 22, a hint of 80
                // becomes 66, 50 stays, and a break hinting 10 is raised to 22.
                const int height = z.height() > rows * h ? rows * h : qMax(h, z.height());
                const QRect r(x, y, z.width(), height);
                if (control->geometry() != r)
                    control->setGeometry(r);
            }
            w = z.width();
        }
        x += w;
        if (control != last)
            x += m_spacing;
    }
    // The last column is usually not full and has not been laid out inside the loop.
    if (!column.isEmpty())
        x += self->layoutColumn(column, x, y, h, rows, host);
    *maskOut = mask;
    *overflowOut = overflow;
    return QSize(x, rows * h);
}

// Runs walk() and stores what it learned: whether the overflow button is needed, and which sizes
// reduce() and expand() may use. calcSizeHint() comes through here with a null host, so merely
// asking for a size hint refreshes both values.
QSize RibbonGroupPrivate::layoutControls(QWidget *host, int x, int y)
{
    // Reset before the walk, so that without a bar, when the walk gives an invalid size, no result
    // from an earlier bar remains.
    m_hasOverflowControls = false;
    m_allowedSizes = m_sizeDefinition;
    int mask = 0;
    bool overflow = false;
    const QSize result = walk(host, x, y, &mask, &overflow);
    if (!result.isValid())
        return result;
    m_hasOverflowControls = overflow;
    // A size that would show no control is dropped from the ladder. If nothing is visible in
    // GroupMedium, for example, reduce() goes from large straight to the next size allowed.
    m_allowedSizes = m_sizeDefinition & mask;
    return result;
}

// The caption is a fifth taller than the font, rounded down: a font height of 16 gives 19.
int RibbonGroupPrivate::titleHeightForFont(const QFont &font)
{
    return int(1.2 * QFontMetrics(font).height());
}

// Computes the two widths that depend on style and font again only when something they are made
// from has changed. A new input to either width has to be added to the comparison and to the
// stored key alike, or stale widths will be returned.
void RibbonGroupPrivate::refreshMetricCache() const
{
    const RibbonGroup *q = orv_q_ptr;
    const QFont font = q->titleFont();
    MetricCache &c = m_metricCache;
    if (c.valid && c.title == m_title && c.font == font && c.height == q->height() && c.style == q->style())
        return;
    c.valid = true;
    c.title = m_title;
    c.font = font;
    c.height = q->height();
    c.style = q->style();
    RibbonGroupStyleOption option;
    initStyleOption(&option);
    c.reducedWidth = q->style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonReducedGroupWidth),
                                             &option, q);
    const QFontMetrics fm(font);
    // The text is measured without its mnemonic ampersand, and four spaces are added as room
    // around it. A text 50 wide with 4 pixel spaces gives 66.
    c.titleWidth = fm.size(Qt::TextShowMnemonic, m_title).width() + 4 * orv_horizontalAdvanceFont(fm, QLatin1Char(' '));
}

int RibbonGroupPrivate::reducedGroupWidth() const
{
    refreshMetricCache();
    return m_metricCache.reducedWidth;
}

int RibbonGroupPrivate::titleTextWidth() const
{
    refreshMetricCache();
    return m_metricCache.titleWidth;
}

// Measures the group at its current size. Although const, it updates m_contentSize and, through
// layoutControls(), the allowed sizes and the overflow flag. Without a bar there are no metrics to
// work with, and a fixed size is given.
QSize RibbonGroupPrivate::calcSizeHint() const
{
    RibbonBar *b = bar();
    if (b == nullptr)
        return QSize(100, 100);
    const RibbonGroup *q = orv_q_ptr;
    const RibbonBarPrivate *bd = RibbonBarPrivate::get(b);
    const QMargins a = bd->pageMargins();
    const QMargins m = bd->groupMargins();
    const int t = bd->groupTitleHeight();
    const int rows = b->rowItemCount();
    const int h = b->rowItemHeight();

    // The added pixels keep the steps apart when the content is narrower than the minimum: with a
    // reduced width of 40 the group hints 43, 42 and 41 for large, medium and small, so reducing
    // still gains something.
    int minimum = reducedGroupWidth();
    switch (m_currentSize) {
    case RibbonControlSizeDefinition::GroupLarge: minimum += 3; break;
    case RibbonControlSizeDefinition::GroupMedium: minimum += 2; break;
    case RibbonControlSizeDefinition::GroupSmall: minimum += 1; break;
    default: break;
    }

    int contentHeight = rows * h + m.top() + m.bottom();
    QPoint start(m.left(), m.top());
    const bool collapsed = isCollapsible() && m_currentSize == RibbonControlSizeDefinition::GroupPopup;
    // A collapsed group shows its controls in the popup, which has the page's margins around the
    // group's own; start moves in by the left and top ones.
    if (collapsed) {
        contentHeight += a.top() + a.bottom();
        start += QPoint(a.left(), a.top());
    }
    RibbonGroupPrivate *self = const_cast<RibbonGroupPrivate *>(this);
    const QSize r = self->layoutControls(nullptr, start.x(), start.y());
    // layoutControls() returns end positions that include the start point, so that is taken off to
    // get the size of the content alone.
    m_contentSize = QSize(r.width() - start.x(), r.height() - start.y());
    // In the simplified row a group whose controls all went to the overflow
    // menu takes no room (the walk starts at the margin, so its end alone
    // never reads zero).
    if (b->simplifiedMode() && m_contentSize.width() <= 0)
        return QSize(0, r.height());

    int width = r.width() + m.right() + (collapsed ? a.right() : 0);
    width = qMax(width, minimum);

    int titleWidth = 0;
    if (b->isTitleGroupsVisible()) {
        titleWidth = titleTextWidth();
        if (q->isOptionButtonVisible())
            titleWidth += m_optionButton->sizeHint().width();
    } else if (m_currentSize == RibbonControlSizeDefinition::GroupSimplified && q->isOptionButtonVisible()) {
        width += q->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, q) / 2
                 + m_optionButton->sizeHint().width();
    }
    // The title widens the group only in the large size, or when it must not be elided. With a
    // title of 90 over content of 60, the large size is 90 wide and the medium one 60 with the
    // title elided. An explicit minimum width takes the title's place as the lower bound.
    if (q->minimumWidth() == 0) {
        if (m_currentSize == RibbonControlSizeDefinition::GroupLarge || m_titleElideMode == Qt::ElideNone)
            width = qMax(width, titleWidth);
    } else {
        width = qMax(width, q->minimumWidth());
    }
    if (q->isMinimized() && !q->isHidden())
        width = qMin(width, orv_availableGeometry(q).width());
    return QSize(width, contentHeight + t);
}

// Places the option button at the trailing end of the caption, or of the bottom edge in simplified
// size. The host is the group or its popup.
void RibbonGroupPrivate::updateOptionButtonLayout(QWidget *host)
{
    RibbonGroup *q = orv_q_ptr;
    // Reparenting hides the button, so this has to come before setVisible().
    if (host != nullptr && m_optionButton->parentWidget() != host)
        m_optionButton->setParent(host);
    const bool visible = q->isOptionButtonVisible();
    m_optionButton->setVisible(visible);
    if (!visible)
        return;
    RibbonGroupStyleOption option;
    initStyleOption(&option);
    QRect r = option.rect;
    // For a popup the size hint is used instead of the group's rectangle, which describes only the
    // reduced button on the page.
    if (host != nullptr && host != q)
        r = QRect(QPoint(0, 0), host->sizeHint());
    const QSize b = m_optionButton->sizeHint();
    const int hs = q->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, q);
    const int vs = q->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, q);
    QRect strip = r;
    if (m_currentSize == RibbonControlSizeDefinition::GroupSimplified)
        strip.setTop(r.bottom() - 2 * (vs / 2) - b.height());
    else
        strip.setTop(r.bottom() - option.captionHeight);
    const QRect button(strip.right() - hs / 2 - b.width(), strip.top() + (strip.height() - b.height()) / 2,
                       b.width(), b.height());
    // The rectangle is computed for left-to-right and mirrored within the strip, which puts the
    // button on the left in a right-to-left layout.
    m_optionButton->setGeometry(QStyle::visualRect(q->layoutDirection(), strip, button));
}

// Fills the option used for painting, for the option button's layout and for the cached metrics.
// It must not call reducedGroupWidth() or titleTextWidth(), since refreshMetricCache() calls it
// and would recurse.
void RibbonGroupPrivate::initStyleOption(RibbonGroupStyleOption *option) const
{
    const RibbonGroup *q = orv_q_ptr;
    option->initFrom(q);
    if (RibbonPage *p = page())
        option->color = p->contextColor();
    option->captionHeight = 0;
    option->text = m_title;
    option->fontMetrics = QFontMetrics(q->titleFont());
    // isVisible() is also false while the group itself is not shown, so the indent is 0 until
    // then.
    option->captionIndent = m_optionButton->isVisible() ? m_optionButton->width() : 0;
    option->textAlignment = Qt::AlignCenter;
    option->textElideMode = m_titleElideMode;
    const int m = q->style()->pixelMetric(QStyle::PM_SmallIconSize, option, q);
    option->iconSize = QSize(m, m);
    if (m_titleColor.isValid())
        option->palette.setBrush(QPalette::WindowText, m_titleColor);
    // The caption height stays 0 without a bar or with group titles switched off; paintEvent()
    // takes that as the sign to draw no caption.
    RibbonBar *b = bar();
    if (b != nullptr && b->isTitleGroupsVisible())
        option->captionHeight = titleHeightForFont(q->titleFont());
}

// ---------------------------------------------------------------------------
// RibbonGroup

RibbonGroup::RibbonGroup(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new RibbonGroupPrivate(this))
{
    RibbonGroupPrivate &d = orv_d();
    setAttribute(Qt::WA_MouseTracking);
    d.m_optionButton = new RibbonGroupOption(this);
    d.m_optionAction = new QAction(this);
    d.m_optionAction->setObjectName(QStringLiteral("__orv_Action_Option"));
    d.m_optionButton->setDefaultAction(d.m_optionAction);
    // Triggers of the option button are passed on as the group's own signal.
    connect(d.m_optionButton, SIGNAL(triggered(QAction*)), this, SIGNAL(actionTriggered(QAction*)));
    d.m_optionButton->hide();
}

RibbonGroup::RibbonGroup(RibbonPage *page, const QString &title)
    : RibbonGroup(static_cast<QWidget *>(page))
{
    setTitle(title);
}

RibbonGroup::~RibbonGroup()
{
    // Deleted by the application: the page must not keep it.
    if (auto *page = qobject_cast<RibbonPage *>(parentWidget())) {
        // Done first, while the group is still whole. If the page's QWidget destructor is deleting
        // its children, the page is no longer a RibbonPage to qobject_cast and this step is
        // skipped.
        if (RibbonPagePrivate *pd = RibbonPagePrivate::get(page))
            pd->removeGroupAt(pd->m_groups.indexOf(this), false, false);
    }
    RibbonGroupPrivate &d = orv_d();
    // Controls go first, also those living in the popup; nothing relays out.
    const QList<RibbonControl *> controls = d.m_controls;
    // The list is emptied and each control's link to the group cut before the control is deleted,
    // so nothing called during the deletion finds a half-destroyed control through the group.
    d.m_controls.clear();
    for (RibbonControl *control : controls) {
        control->orv_d().m_parentGroup = nullptr;
        delete control;
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonBar *RibbonGroup::ribbonBar() const
{
    return orv_d().bar();
}

bool RibbonGroup::isReduced() const
{
    const RibbonGroupPrivate &d = orv_d();
    return d.isCollapsible() && d.m_currentSize == RibbonControlSizeDefinition::GroupPopup;
}

const QString &RibbonGroup::title() const { return orv_d().m_title; }

void RibbonGroup::setTitle(const QString &title)
{
    RibbonGroupPrivate &d = orv_d();
    if (d.m_title == title)
        return;
    d.m_title = title;
    d.requestLayout();
    Q_EMIT titleChanged(d.m_title);
}

// Merges the properties set on the title font with the group's current font, at each call. A title
// font that sets only bold therefore keeps following the group's family and size.
QFont RibbonGroup::titleFont() const
{
    // What the title font leaves unset follows the group's font, which the
    // application may change at any time: a font kept whole from an earlier
    // moment would leave the caption at the size of then.
    const RibbonGroupPrivate &d = orv_d();
    return d.m_titleFont.resolveMask() == 0 ? font() : d.m_titleFont.resolve(font());
}

void RibbonGroup::setTitleFont(const QFont &font)
{
    RibbonGroupPrivate &d = orv_d();
    // A font that sets nothing (QFont()) has the title follow the group's.
    const bool follows = font.resolveMask() == 0;
    // The resolve masks are compared as well because two fonts can be equal in value and still
    // differ in which properties they set, and only the set ones withstand a later change of the
    // group's font.
    if (follows ? d.m_titleFont.resolveMask() == 0
                : d.m_titleFont == font && d.m_titleFont.resolveMask() == font.resolveMask())
        return;
    d.m_titleFont = follows ? QFont() : QFont(font, this);
    d.requestLayout();
    // Reports the merged font, not the one passed in, as that may leave properties open.
    Q_EMIT titleFontChanged(titleFont());
}

const QColor &RibbonGroup::titleColor() const { return orv_d().m_titleColor; }

void RibbonGroup::setTitleColor(const QColor &color)
{
    if (orv_d().m_titleColor == color)
        return;
    orv_d().m_titleColor = color;
    // The colour has no influence on any size, so a repaint is enough where other setters request
    // a layout.
    update();
}

const QIcon &RibbonGroup::icon() const { return orv_d().m_icon; }

void RibbonGroup::setIcon(const QIcon &icon)
{
    orv_d().m_icon = icon;
    orv_d().requestLayout();
}

// Says whether the button should be shown, as opposed to the flag alone. It lives in the caption,
// so it disappears when the bar hides group titles, except in simplified size, where it has a
// place of its own.
bool RibbonGroup::isOptionButtonVisible() const
{
    const RibbonGroupPrivate &d = orv_d();
    if (!d.m_optionButtonVisible)
        return false;
    if (d.m_currentSize == RibbonControlSizeDefinition::GroupSimplified)
        return true;
    RibbonBar *b = d.bar();
    return !(b != nullptr && !b->isTitleGroupsVisible());
}

void RibbonGroup::setOptionButtonVisible(bool visible)
{
    if (orv_d().m_optionButtonVisible == visible)
        return;
    orv_d().m_optionButtonVisible = visible;
    orv_d().requestLayout();
}

QAction *RibbonGroup::optionButtonAction() const { return orv_d().m_optionAction; }

// The group deletes the action it held before, including one passed in by an earlier call, so
// callers must not keep using that one. A new action without a parent becomes the group's child;
// one with a parent stays with it. Null leaves the button without an action.
void RibbonGroup::setOptionButtonAction(QAction *action)
{
    RibbonGroupPrivate &d = orv_d();
    if (d.m_optionAction == action)
        return;
    delete d.m_optionAction.data();
    d.m_optionAction = action;
    if (action != nullptr && action->parent() == nullptr)
        action->setParent(this);
    d.m_optionButton->setDefaultAction(action);
}

int RibbonGroup::spacing() const { return orv_d().m_spacing; }

void RibbonGroup::setSpacing(int spacing)
{
    if (orv_d().m_spacing == spacing)
        return;
    orv_d().m_spacing = spacing;
    orv_d().requestLayout();
}

Qt::Alignment RibbonGroup::contentAlignment() const { return orv_d().m_contentAlignment; }

void RibbonGroup::setContentAlignment(Qt::Alignment alignment)
{
    if (orv_d().m_contentAlignment == alignment)
        return;
    orv_d().m_contentAlignment = alignment;
    orv_d().requestLayout();
}

Qt::Alignment RibbonGroup::controlsAlignment() const { return orv_d().m_controlsAlignment; }

void RibbonGroup::setControlsAlignment(Qt::Alignment alignment)
{
    if (orv_d().m_controlsAlignment == alignment)
        return;
    orv_d().m_controlsAlignment = alignment;
    orv_d().requestLayout();
}

bool RibbonGroup::isControlsCentering() const
{
    return orv_d().m_contentAlignment & Qt::AlignVCenter;
}

void RibbonGroup::setControlsCentering(bool centering)
{
    // Replaces the whole content alignment: switching centring off leaves the columns at the top,
    // also when they were aligned to the bottom before.
    orv_d().m_contentAlignment = centering ? Qt::Alignment(Qt::AlignVCenter) : Qt::Alignment();
    orv_d().requestLayout();
}

Qt::TextElideMode RibbonGroup::titleElideMode() const { return orv_d().m_titleElideMode; }

void RibbonGroup::setTitleElideMode(Qt::TextElideMode mode)
{
    if (orv_d().m_titleElideMode == mode)
        return;
    orv_d().m_titleElideMode = mode;
    orv_d().requestLayout();
}

RibbonControlSizeDefinition::GroupSizes RibbonGroup::sizeDefinition() const
{
    return RibbonControlSizeDefinition::GroupSizes(orv_d().m_sizeDefinition);
}

void RibbonGroup::setSizeDefinition(RibbonControlSizeDefinition::GroupSizes sizes)
{
    // Large and simplified are always added, as each mode needs a size to start from.
    // m_allowedSizes is not touched here; the next layoutControls() takes the new definition over.
    orv_d().m_sizeDefinition = int(sizes) | RibbonControlSizeDefinition::GroupLarge
                               | RibbonControlSizeDefinition::GroupSimplified;
}

QAction *RibbonGroup::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    auto *action = new RibbonButtonAction(this, icon, text, style, menu, mode);
    // Sends an ActionAdded event at once, so the control exists by the time the call returns.
    // actionEvent() gets it from RibbonButtonAction::createWidget(), which applies the style, menu
    // and popup mode.
    QWidget::addAction(action);
    return action;
}

namespace {

// Applies settings that a plain QAction cannot carry to the button made for it. It has to run
// after the action was added, as no control exists before; a null control or one that is not a
// button is ignored.
void applyButtonSettings(RibbonControl *control, QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                         QToolButton::ToolButtonPopupMode mode)
{
    auto *button = qobject_cast<RibbonButtonControl *>(control);
    if (button == nullptr)
        return;
    button->setToolButtonStyle(style);
    // The popup mode matters only with a menu, either the one passed in or one the action already
    // has.
    if (menu == nullptr && action->menu<QMenu *>() == nullptr)
        return;
    button->setPopupMode(mode);
    if (menu != nullptr)
        button->setMenu(menu);
}

} // namespace

QAction *RibbonGroup::addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                QToolButton::ToolButtonPopupMode mode)
{
    QWidget::addAction(action);
    applyButtonSettings(controlByAction(action), action, style, menu, mode);
    return action;
}

QAction *RibbonGroup::insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu,
                                   QToolButton::ToolButtonPopupMode mode)
{
    QWidget::insertAction(before, action);
    applyButtonSettings(controlByAction(action), action, style, menu, mode);
    return action;
}

QMenu *RibbonGroup::addMenu(const QIcon &icon, const QString &title, Qt::ToolButtonStyle style)
{
    // The menu is a child of the group and is deleted with it.
    auto *menu = new QMenu(title, this);
    addAction(icon, title, style, menu, QToolButton::InstantPopup);
    return menu;
}

QAction *RibbonGroup::addSeparator()
{
    // actionEvent() turns a separator action into a RibbonColumnBreakControl.
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonGroup::addWidget(QWidget *widget)
{
    return addWidget(QIcon(), QString(), widget);
}

QAction *RibbonGroup::addWidget(const QIcon &icon, const QString &text, QWidget *widget)
{
    auto *action = new QWidgetAction(this);
    action->setIcon(icon);
    action->setText(text);
    // The wrapping control is made and set as the action's default widget before the action is
    // added. actionEvent() then receives a ready RibbonControl from requestWidget() and does not
    // wrap the widget a second time.
    auto *control = new RibbonWidgetControl(this, false);
    control->setContentWidget(widget);
    control->setDefaultAction(action);
    action->setDefaultWidget(control);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonGroup::addWidget(const QIcon &icon, const QString &text, bool stretch, QWidget *widget)
{
    QAction *action = addWidget(icon, text, widget);
    if (stretch) {
        if (RibbonControl *control = controlByAction(action)) {
            // Only the sizes of the normal ribbon are made stretchable; the simplified ones keep
            // their definition.
            for (RibbonControlSizeDefinition::GroupSize size :
                 { RibbonControlSizeDefinition::GroupLarge, RibbonControlSizeDefinition::GroupMedium,
                   RibbonControlSizeDefinition::GroupSmall, RibbonControlSizeDefinition::GroupPopup })
                control->sizeDefinition(size)->setStretchable(true);
        }
    }
    return action;
}

// Takes a control into the group; null and a control already held are ignored. The control gets
// its parent widget later, when walk() runs with a host, as that may be the group or its popup.
void RibbonGroup::addControl(RibbonControl *control)
{
    RibbonGroupPrivate &d = orv_d();
    if (control == nullptr || d.m_controls.contains(control))
        return;
    // A control still in another group leaves it first, so that no group
    // lays out or deletes a control another one holds.
    if (RibbonGroup *other = control->parentGroup(); other != nullptr && other != this)
        other->removeControl(control);
    control->orv_d().m_parentGroup = this;
    d.m_controls.append(control);
    d.adoptRadioButton(control);
    // Gives the newcomer the group's present size, since setCurrentSize() would skip the controls
    // while the group's size stays the same.
    control->sizeChanged(d.m_currentSize);
    d.requestLayout();
}

// Detaches a control without deleting it: afterwards it has no parent, and whoever called is
// responsible for it. A control the group does not hold is left untouched.
void RibbonGroup::removeControl(RibbonControl *control)
{
    RibbonGroupPrivate &d = orv_d();
    if (d.m_controls.removeAll(control) == 0)
        return;
    d.releaseRadioButton(control);
    control->orv_d().m_parentGroup = nullptr;
    control->setParent(nullptr);
    d.requestLayout();
}

void RibbonGroup::remove(QWidget *widget)
{
    if (widget == nullptr)
        return;
    const QList<QAction *> list = actions();
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction != nullptr && widgetAction->defaultWidget() == widget) {
            removeAction(action);
            return;
        }
    }
}

// Removing the actions first lets actionEvent() dispose of the controls made for them. What is
// left was added through addControl() and is only detached, not deleted. Both loops run over
// copies because each removal changes the original list.
void RibbonGroup::clear()
{
    const QList<QAction *> list = actions();
    for (QAction *action : list)
        removeAction(action);
    const QList<RibbonControl *> controls = orv_d().m_controls;
    for (RibbonControl *control : controls)
        removeControl(control);
}

RibbonControl *RibbonGroup::controlByAction(QAction *action) const
{
    for (RibbonControl *control : orv_d().m_controls) {
        if (control->defaultAction() == action)
            return control;
    }
    return nullptr;
}

RibbonWidgetControl *RibbonGroup::controlByWidget(QWidget *widget) const
{
    for (RibbonControl *control : orv_d().m_controls) {
        auto *widgetControl = qobject_cast<RibbonWidgetControl *>(control);
        if (widgetControl != nullptr && widgetControl->contentWidget() == widget)
            return widgetControl;
    }
    return nullptr;
}

RibbonControl *RibbonGroup::controlByIndex(int index) const
{
    const QList<RibbonControl *> &controls = orv_d().m_controls;
    return index >= 0 && index < controls.size() ? controls.at(index) : nullptr;
}

int RibbonGroup::controlCount() const
{
    return orv_d().m_controls.size();
}

// For a reduced group only the width is replaced. calcSizeHint() still runs, since it gives the
// height and refreshes the content size and allowed sizes.
QSize RibbonGroup::sizeHint() const
{
    const RibbonGroupPrivate &d = orv_d();
    QSize size = d.calcSizeHint();
    if (isReduced())
        size.setWidth(d.reducedGroupWidth());
    return size;
}

void RibbonGroup::currentIndexChanged(int)
{
    if (!isVisible())
        return;
    // A combo box counts only while its list is open, that is, when the user picks an entry from
    // it. A change made by code or by keys with the list closed does not emit released().
    if (auto *combo = qobject_cast<QComboBox *>(sender())) {
        QAbstractItemView *view = combo->view();
        if (view != nullptr && !view->isVisible())
            return;
    }
    Q_EMIT released();
}

bool RibbonGroup::event(QEvent *event)
{
    // The popup is a window with a fully set font, so it has to be told of each change. Before it
    // exists there is nothing to do, as popup() takes the current font on creation.
    if (event->type() == QEvent::FontChange && orv_d().m_popup != nullptr)
        orv_d().m_popup->setFont(resolvedFont(this));
    if (!isMinimized() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in a combo box or line edit finishes the input, so released() is emitted. The
            // key then still goes on to QWidget::event() as long as the group is alive.
            QWidget *focus = focusWidget();
            if (qobject_cast<QComboBox *>(focus) != nullptr || qobject_cast<QLineEdit *>(focus) != nullptr) {
                // A receiver may delete the group (or its window) for the
                // value entered: the key is then consumed here.
                QPointer<RibbonGroup> guard(this);
                Q_EMIT released();
                if (guard.isNull())
                    return true;
            }
        }
    }
    return QWidget::event(event);
}

void RibbonGroup::mousePressEvent(QMouseEvent *event)
{
    // A reduced group acts as a button: a left press opens the popup below its lower left corner.
    // The repaint then shows it pressed, as paintEvent() looks at whether the popup is hidden.
    if (isReduced() && event->button() == Qt::LeftButton) {
        orv_d().popup()->popup(mapToGlobal(QPoint(0, height())));
        event->accept();
        update();
        return;
    }
    QWidget::mousePressEvent(event);
}

void RibbonGroup::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // The hover state is read when the style option is filled, so entering and leaving each need a
    // repaint to show it.
    update();
}

void RibbonGroup::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    update();
}

void RibbonGroup::paintEvent(QPaintEvent *event)
{
    const RibbonGroupPrivate &d = orv_d();
    QPainter painter(this);
    // A reduced group is drawn by the style as a single button with title and icon, without frame
    // or caption. The sunken state lasts as long as the popup is open.
    if (isReduced()) {
        RibbonGroupStyleOption option;
        option.initFrom(this);
        option.text = d.m_title;
        option.icon = d.m_icon;
        const int m = style()->pixelMetric(QStyle::PM_SmallIconSize, &option, this);
        option.iconSize = QSize(m, m);
        if (RibbonPage *p = d.page())
            option.color = p->contextColor();
        if (!d.popup()->isHidden())
            option.state |= QStyle::State_Sunken;
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonReducedGroup), &option,
                             &painter, this);
        return;
    }
    painter.setClipRect(event->rect());
    RibbonGroupStyleOption option;
    d.initStyleOption(&option);
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonFrameGroup), &option, &painter, this);
    if (option.captionHeight > 0) {
        const QFont saved = painter.font();
        // The caption is drawn with the title font, which also determined its height in
        // initStyleOption().
        painter.setFont(titleFont());
        style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonGroupLabel), &option, &painter,
                             this);
        painter.setFont(saved);
    }
}

// Keeps the controls in step with the widget's actions. Qt sends these events from addAction(),
// insertAction() and removeAction(), and when an action changes.
void RibbonGroup::actionEvent(QActionEvent *event)
{
    QAction *action = event->action();
    RibbonControl *control = controlByAction(action);
    switch (event->type()) {
    case QEvent::ActionChanged:
        if (control != nullptr) {
            control->actionChanged();
            // The control is told of every change, but a new layout is scheduled only if the look
            // changed; toggling a check mark or enabling a command does not lay out the bar again.
            if (orv_d().actionLooksChanged(action)) {
                if (RibbonBar *bar = orv_d().bar())
                    RibbonBarPrivate::get(bar)->scheduleLayout();
            }
        }
        break;
    case QEvent::ActionAdded: {
        // An action that already has a control in the group does not get a second one.
        if (control != nullptr)
            break;
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            // Gives the action's default widget or one made by its createWidget(). The result can
            // be null, for instance when the default widget is in use elsewhere; the action then
            // has no control here.
            QWidget *widget = widgetAction->requestWidget(this);
            if (widget == nullptr)
                break;
            control = qobject_cast<RibbonControl *>(widget);
            // The group lays out only RibbonControl objects, so any other widget is put into a
            // wrapping control.
            if (control == nullptr) {
                auto *wrapper = new RibbonWidgetControl(this, false);
                wrapper->setContentWidget(widget);
                wrapper->setDefaultAction(action);
                widgetAction->setDefaultWidget(wrapper);
                control = wrapper;
            }
        } else if (action->isSeparator()) {
            control = new RibbonColumnBreakControl(this);
        } else {
            control = new RibbonButtonControl(this);
        }
        control->setDefaultAction(action);
        addControl(control);
        orv_d().actionLooksChanged(action);
        break;
    }
    case QEvent::ActionRemoved: {
        // Done even without a control, so that an action added again later starts with a fresh
        // look.
        orv_d().forgetActionLook(action);
        if (control == nullptr)
            break;
        // Takes the control out of the group's list before it is released or deleted below, so no
        // layout can reach it afterwards.
        removeControl(control);
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction == nullptr) {
            control->hide();
            // The control was made here for a button or a separator, so it is deleted here.
            delete control;
        } else if (widgetAction->defaultWidget() == control) {
            // The control belongs to the action as its default widget and goes back to it, so the
            // action can be added again with the same control.
            widgetAction->releaseWidget(control);
        } else {
            auto *widgetControl = qobject_cast<RibbonWidgetControl *>(control);
            QWidget *content = widgetControl != nullptr ? widgetControl->contentWidget() : nullptr;
            if (content != nullptr && content == widgetAction->defaultWidget()) {
                // The wrapper made for a plain widget: the widget goes back to
                // its action, the wrapper goes.
                widgetAction->releaseWidget(content);
                delete control;
            } else {
                // Covers a control the action created for this group. releaseWidget() may already
                // have destroyed it, in which case the guard is null and the delete has no effect.
                QPointer<RibbonControl> guard(control);
                widgetAction->releaseWidget(control);
                delete guard.data();
            }
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// RibbonButtonAction

RibbonButtonAction::RibbonButtonAction(QObject *parent, const QIcon &icon, const QString &text,
                                       Qt::ToolButtonStyle style, QMenu *menu, QToolButton::ToolButtonPopupMode mode)
    : QWidgetAction(parent)
    , m_style(style)
    , m_popupMode(mode)
{
    setIcon(icon);
    setText(text);
    if (menu != nullptr)
        setMenu(menu);
}

RibbonButtonAction::~RibbonButtonAction() = default;

// Makes a separate button for each container. In a QToolBar it is a tool button that follows the
// bar's icon size and style; in a ribbon group it is a control whose size definitions are set from
// the action's style. Any other parent gets null.
QWidget *RibbonButtonAction::createWidget(QWidget *parent)
{
    if (auto *toolBar = qobject_cast<QToolBar *>(parent)) {
        auto *button = new RibbonButton(toolBar);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(toolBar->iconSize());
        button->setToolButtonStyle(toolBar->toolButtonStyle());
        QObject::connect(toolBar, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
        QObject::connect(toolBar, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
        button->setDefaultAction(this);
        // Triggers are reported through the tool bar's own signal, as for its ordinary buttons.
        QObject::connect(button, &QToolButton::triggered, toolBar, &QToolBar::actionTriggered);
        return button;
    }
    if (qobject_cast<RibbonGroup *>(parent) == nullptr)
        return nullptr;
    // Created without a parent; addControl() and the next layout connect it to the group.
    auto *control = new RibbonButtonControl(nullptr);
    // The style is translated into image size and label per group size, so the button keeps its
    // character as the group shrinks. Text under the icon means a large image in the large size
    // and a label in the medium one; the other two styles use small images in the large and popup
    // sizes, and icon-only also hides the label in all four ribbon sizes.
    switch (m_style) {
    case Qt::ToolButtonTextUnderIcon:
        control->sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setImageSize(RibbonControlSizeDefinition::ImageLarge);
        control->sizeDefinition(RibbonControlSizeDefinition::GroupMedium)->setLabelVisible(true);
        break;
    case Qt::ToolButtonTextBesideIcon:
        control->sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setImageSize(RibbonControlSizeDefinition::ImageSmall);
        control->sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setImageSize(RibbonControlSizeDefinition::ImageSmall);
        break;
    case Qt::ToolButtonIconOnly:
        control->sizeDefinition(RibbonControlSizeDefinition::GroupLarge)->setImageSize(RibbonControlSizeDefinition::ImageSmall);
        control->sizeDefinition(RibbonControlSizeDefinition::GroupPopup)->setImageSize(RibbonControlSizeDefinition::ImageSmall);
        for (RibbonControlSizeDefinition::GroupSize size :
             { RibbonControlSizeDefinition::GroupLarge, RibbonControlSizeDefinition::GroupMedium,
               RibbonControlSizeDefinition::GroupSmall, RibbonControlSizeDefinition::GroupPopup })
            control->sizeDefinition(size)->setLabelVisible(false);
        break;
    default:
        break;
    }
    control->setDefaultAction(this);
    control->setToolButtonStyle(m_style);
    // The popup mode is applied only with a menu. The action also becomes the menu's default
    // action.
    if (QMenu *actionMenu = menu<QMenu *>()) {
        control->setPopupMode(m_popupMode);
        control->setMenu(actionMenu);
        actionMenu->setDefaultAction(this);
    }
    return control;
}
