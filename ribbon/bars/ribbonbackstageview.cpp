/*
 * Shows a full-window panel with a column of entries at one side and the chosen page beside it.
 * The view owns the actions; the private part keeps the page of each, the scroll offsets and the
 * open page, and the menu widget turns the actions into cached rectangles that painting and hit
 * testing share. Mouse, keyboard and wheel input ends in setActivePage(), activateEntry() or
 * setVerticalOffset(). A change of size, direction or font leads to relayout(), where layoutView()
 * must run before updateScrollBars(), which reads the sizes it leaves. Opening and closing are
 * announced once each, with two flags shared by open(), close(), event(), showEvent() and
 * hideEvent().
 */
#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonfontfollow_p.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "paintinghelpers_p.h"
#include "ribbonbackstagestyleoption.h"

#include <QtGui/QActionEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

namespace {

const int MinimumMenuWidth = 132;
// Qt gives wheel angles in eighths of a degree, so the usual notch of 15 degrees comes as 120.
const int WheelNotch = 120;

// The hint is the style's own number, cast to the type styleHint() takes. A non-zero answer makes
// the view start at the top of its parent and gives the column a back arrow; at zero the view
// starts below the ribbon's tabs and has no arrow.
QStyle::StyleHint coversRibbonHint()
{
    return QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs);
}

// The frame with the menu column's ground, which styles draw at the left
// edge: right to left it is drawn mirrored, the column at the right. It
// holds no text.
void drawMirroredFrame(QPainter *painter, QStyleOption *option, const QWidget *widget, int width)
{
    // Shifting by the width and scaling by -1 sends x to width - x: in a view 800 wide, a column
    // drawn at 0 to 130 lands at 670 to 800. The option is then set to left to right, or a style
    // that mirrors by itself would turn the frame back. The caller's option keeps that change.
    painter->save();
    if (option->direction == Qt::RightToLeft) {
        painter->translate(width, 0);
        painter->scale(-1, 1);
        option->direction = Qt::LeftToRight;
    }
    widget->style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), option, painter,
                                   widget);
    painter->restore();
}

} // namespace

// --- RibbonBackstageCloseButton ---

RibbonBackstageCloseButton::RibbonBackstageCloseButton(QWidget *parent)
    : QToolButton(parent)
{
}

// Taken from the first size the icon offers, or from 16 by 16 for an icon that names none, and
// scaled for the screen. placeCloseButton() works out the position from this size as well.
QSize RibbonBackstageCloseButton::sizeHint() const
{
    const QList<QSize> sizes = icon().availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    return QSize(CommonStylePrivate::dpiScaled(size.height(), this), CommonStylePrivate::dpiScaled(size.width(), this));
}

// A press while Qt does not count the pointer as over the button is dropped: the base class never
// sees it, so pressed(), the signal that closes the view, is not emitted.
void RibbonBackstageCloseButton::mousePressEvent(QMouseEvent *event)
{
    if (testAttribute(Qt::WA_UnderMouse))
        QToolButton::mousePressEvent(event);
}

// The arrow is drawn into an image of its own first, so that its pixels can be examined: an empty
// image gets the icon, and one too faint on the column is recoloured. Only then is it copied to
// the screen.
void RibbonBackstageCloseButton::paintEvent(QPaintEvent *)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.iconSize = sizeHint();
    // The arrow as the style draws it, apart, to be told from its ground.
    const qreal ratio = devicePixelRatio();
    // The image is made in device pixels and told its ratio, so the painters below keep using the
    // button's logical coordinates: a button of 32 by 32 at ratio 2 gets 64 by 64 pixels.
    QImage glyph(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    {
        QPainter painter(&glyph);
        style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageCloseButton), &option,
                               &painter, this);
    }
    // True as soon as one pixel is not fully transparent. It is asked twice: after the style has
    // drawn, to choose the icon instead, and again before the contrast test, which has nothing to
    // measure in an empty image.
    const auto drawnAt = [&glyph] {
        for (int y = 0; y < glyph.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
            for (int x = 0; x < glyph.width(); ++x) {
                if (qAlpha(line[x]) != 0)
                    return true;
            }
        }
        return false;
    };
    // A style with no drawing of its own for it leaves the icon.
    if (!option.icon.isNull() && !drawnAt()) {
        QPainter painter(&glyph);
        option.icon.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    // It stands alone on the menu column, which a theme may fill in the
    // colour of the arrow: it reads there at 3:1 or takes a text colour that
    // reads there.
    QWidget *column = parentWidget();
    if (column != nullptr && drawnAt()) {
        // What lies behind the button, painted apart. The palette's colour goes in first, for a
        // column that paints no background of its own. The flag leaves out the children, or the
        // column would ask this button to paint itself amid its own painting.
        QImage under(glyph.size(), QImage::Format_ARGB32_Premultiplied);
        under.setDevicePixelRatio(ratio);
        under.fill(column->palette().color(column->backgroundRole()));
        column->render(&under, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        // The corner pixel stands for the whole ground in the measurement below.
        const QColor ground = under.pixelColor(0, 0);
        double strongest = 1.0;
        for (int y = 0; y < glyph.height(); ++y) {
            for (int x = 0; x < glyph.width(); ++x) {
                const QColor ink = glyph.pixelColor(x, y);
                if (ink.alpha() == 0)
                    continue;
                // A half-transparent pixel is seen mixed with the ground, so it is blended before
                // it is measured: black at alpha 0.5 on white gives 0 * 0.5 + 1 * 0.5 = 0.5 in
                // each channel, a middle grey. The strongest pixel decides, since the soft edges
                // of a good arrow are faint too.
                const double a = ink.alphaF();
                const QColor seen = QColor::fromRgbF(ink.redF() * a + ground.redF() * (1 - a),
                                                     ink.greenF() * a + ground.greenF() * (1 - a),
                                                     ink.blueF() * a + ground.blueF() * (1 - a));
                strongest = qMax(strongest, colorContrast(seen, ground));
            }
        }
        if (strongest < 3.0) {
            const QPalette &palette = column->palette();
            const QColor text = legibleTextColor(palette.color(QPalette::WindowText), ground,
                                                 { palette.color(QPalette::ButtonText), palette.color(QPalette::Text) });
            QPainter painter(&glyph);
            // SourceIn keeps the alpha already in the image and replaces just the colour, so the
            // arrow keeps its shape and its smooth edges.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(rect(), text);
        }
    }
    QPainter painter(this);
    // Right to left the arrow points back to the right.
    painter.drawImage(QPoint(0, 0), isRightToLeft() ? glyph.mirrored(true, false) : glyph);
}

// --- RibbonBackstageViewMenu ---

RibbonBackstageViewMenu::RibbonBackstageViewMenu(RibbonBackstageView *view)
    : QWidget(view)
    , m_view(view)
{
    // Without tracking, moves would arrive only while a button is held, and mouseMoveEvent() could
    // not mark the entry under a resting hand. Mouse events the column leaves alone stop here
    // instead of going on to the view.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

RibbonBackstageViewMenu::~RibbonBackstageViewMenu() = default;

// Not a plain query: it throws the cached rectangles away and measures again, so the answer fits
// the present actions and font. Through updateEntries() it may also open a first page when none is
// open.
QSize RibbonBackstageViewMenu::sizeHint() const
{
    auto *self = const_cast<RibbonBackstageViewMenu *>(this);
    self->m_dirty = true;
    self->updateEntries();
    return QSize(m_width, m_contentHeight);
}

// Makes the arrow exist exactly when the style wants the ribbon covered. layoutView() calls this
// at each layout, so a new style takes effect there. The arrow is deleted at once, not later, so a
// pointer to it must not be kept across a layout.
void RibbonBackstageViewMenu::updateCloseButton()
{
    if (m_view->style()->styleHint(coversRibbonHint(), nullptr, m_view) == 0) {
        delete m_closeButton;
        m_closeButton = nullptr;
    } else if (m_closeButton == nullptr) {
        m_closeButton = new RibbonBackstageCloseButton(this);
        auto *action = new QAction(this);
        action->setIcon(QIcon(QStringLiteral(":/res/ribbonbackstageback_icon.png")));
        m_closeButton->setDefaultAction(action);
        placeCloseButton();
        m_closeButton->show();
        // The arrow acts on the press, without waiting for the release. It goes through close() of
        // the private part, so aboutToHide() is sent first, and it closes the view even when
        // isClosePrevented() is true.
        connect(m_closeButton, &QAbstractButton::pressed, m_view,
                [view = m_view] { RibbonBackstageViewPrivate::get(view)->close(); });
    }
    m_dirty = true;
    update();
}

// The arrow stands half its width from the edge and its own height from the top: a hint of 32 by
// 32 puts it at (16, 32). Right to left, in a column with m_width 200, the same arrow starts at x
// = 153. It has to be placed again whenever m_width changes, as layoutView() does.
void RibbonBackstageViewMenu::placeCloseButton()
{
    if (m_closeButton == nullptr)
        return;
    const QSize hint = m_closeButton->sizeHint();
    const QRect place(QPoint(hint.width() / 2, hint.height()), hint);
    m_closeButton->setGeometry(QStyle::visualRect(layoutDirection(), QRect(0, 0, m_width + 1, 1), place));
}

// Rebuilds the cached rectangles if setDirty() was called since the last pass. The first loops
// find the icon column, the common entry height and the width; the next one stacks the entries
// downwards from there. Callers that read m_rects call this first.
void RibbonBackstageViewMenu::updateEntries()
{
    if (!m_dirty)
        return;
    m_contentHeight = 0;
    // Polishing may change the font, through a style sheet for example, so it comes before the
    // metrics are read.
    ensurePolished();
    const QList<QAction *> actions = m_view->actions();
    // One rectangle for each action, at the same index as in the view's list. Hidden actions keep
    // a null one, which painting and hit testing skip.
    m_rects = QList<QRect>(actions.size());
    QStyleOption plain;
    plain.initFrom(this);
    const int small = style()->pixelMetric(QStyle::PM_SmallIconSize, &plain, this);
    const QFontMetrics fm = fontMetrics();
    m_iconWidth = 0;
    int entryHeight = 26;
    const int pageHeight = qMax(37, fm.height() + 10);
    for (QAction *action : actions) {
        // One entry with an icon is enough to reserve the icon column for all of them, so that
        // their texts can line up. It needs a loop of its own, as the widths below already add it.
        if (action->isVisible() && !action->isSeparator() && !action->icon().isNull())
            m_iconWidth = qMax(m_iconWidth, small + 4);
    }
    for (QAction *action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        QStyleOptionMenuItem option;
        initItemOption(&option, action);
        const QFontMetrics ofm(option.font);
        const bool hasIcon = !action->icon().isNull();
        // With an icon column of 20 and a text 80 wide on an entry with an icon, w is 137 and the
        // column must be at least 157 wide. The text is measured without its shortcut, which
        // paintEvent() does not draw either.
        const int w = ofm.boundingRect(action->text()).width() + (hasIcon ? 57 : 27);
        const int candidate = qMax(fm.height() + 2 * fm.descent(), ofm.height() + 2 * ofm.descent());
        // The tallest entry sets the height for all plain ones. A font 16 high with a descent of 3
        // asks for 22, so the starting 26 stands; one 24 high with a descent of 5 raises it to 34.
        entryHeight = qMax(entryHeight, candidate);
        if (hasIcon)
            entryHeight = qMax(entryHeight, small);
        m_width = qMax(m_width, m_iconWidth + w);
    }
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this);
    // The first entry starts below the arrow, or near the top without one. The scroll offset is
    // part of the rectangles: with a spacing of 6 and no arrow, y starts at 6 + 3 = 9, and at -91
    // once scrolled by 100.
    int y = spacing + (m_closeButton != nullptr ? m_closeButton->geometry().bottom() : spacing / 2);
    y -= m_offset;
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    for (int i = 0; i < actions.size(); ++i) {
        QAction *action = actions.at(i);
        if (!action->isVisible())
            continue;
        if (qobject_cast<QWidgetAction *>(action) != nullptr) {
            // A rectangle made from two points includes both. A page entry at y = 9 with a height
            // of 37 covers rows 9 to 46 and the next begins at 48, which leaves one free row
            // between them.
            m_rects[i] = QRect(QPoint(0, y), QPoint(m_width, y + pageHeight));
            y += pageHeight + 2;
        } else if (action->isSeparator()) {
            m_rects[i] = QRect(QPoint(-6, y), QPoint(m_width - 12, y + entryHeight - 3));
            y += entryHeight - 3;
        } else {
            m_rects[i] = QRect(QPoint(6, y), QPoint(m_width - 6, y + entryHeight));
            y += entryHeight + 2;
        }
    }
    // Right to left the entries are mirrored in the column.
    if (layoutDirection() == Qt::RightToLeft) {
        // One wider than m_width, because the entries reach up to and including that column of
        // pixels.
        const QRect column(0, 0, m_width + 1, 1);
        for (QRect &r : m_rects) {
            if (!r.isNull())
                r = QStyle::visualRect(Qt::RightToLeft, column, r);
        }
    }
    // The offset is added back so that the height is that of the whole content however far it is
    // scrolled: an end at 400 after scrolling by 100 still means 500. The scroll range depends on
    // this.
    m_contentHeight = y + m_offset;
    m_dirty = false;

    // With no page open, the first enabled one is opened, or the first at all if none is enabled.
    // setActivePage() comes back into this method through layoutView(), but it sets m_activePage
    // before that, so the inner pass does not get here again.
    if (d->m_activePage == nullptr) {
        QWidget *first = nullptr;
        QWidget *firstEnabled = nullptr;
        for (QAction *action : actions) {
            auto *page = qobject_cast<QWidgetAction *>(action);
            if (page == nullptr || page->defaultWidget() == nullptr)
                continue;
            if (first == nullptr)
                first = page->defaultWidget();
            if (page->isEnabled()) {
                firstEnabled = page->defaultWidget();
                break;
            }
        }
        if (QWidget *page = firstEnabled != nullptr ? firstEnabled : first)
            m_view->setActivePage(page);
    }
}

// In the column's own coordinates, scrolling included. An action that is hidden or not in the view
// gives a null rectangle, which makes an update() with it harmless.
QRect RibbonBackstageViewMenu::entryRect(const QAction *action)
{
    updateEntries();
    const int index = m_view->actions().indexOf(const_cast<QAction *>(action));
    return index >= 0 ? m_rects.value(index) : QRect();
}

// Separators and disabled entries are returned as well, so callers test for them. Null means the
// point lies in a gap or beyond the entries.
QAction *RibbonBackstageViewMenu::actionAt(const QPoint &pos)
{
    updateEntries();
    const QList<QAction *> actions = m_view->actions();
    for (int i = 0; i < actions.size() && i < m_rects.size(); ++i) {
        if (!m_rects.at(i).isNull() && m_rects.at(i).contains(pos))
            return actions.at(i);
    }
    return nullptr;
}

// Describes one entry to the style, for measuring and for painting. Two values carry a meaning of
// their own here: SubMenu marks an entry that opens a page, and State_HasFocus marks the page now
// open, whichever widget has the keyboard focus.
void RibbonBackstageViewMenu::initItemOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    option->initFrom(this);
    option->palette = palette();
    // initFrom() has filled in the state of the whole column; the entry's own is built up from
    // nothing.
    option->state = QStyle::State_None;
    const bool active = m_view->window()->isActiveWindow();
    if (active)
        option->state |= QStyle::State_Active;
    // An action with a menu also counts as disabled while that menu is.
    const bool enabled = m_view->isEnabled() && action->isEnabled()
        && (action->menu<QMenu *>() == nullptr || action->menu<QMenu *>()->isEnabled());
    if (enabled)
        option->state |= QStyle::State_Enabled;
    option->palette.setCurrentColorGroup(enabled ? (active ? QPalette::Active : QPalette::Inactive)
                                                 : QPalette::Disabled);
    // What the action's font sets itself wins; the rest comes from the column's font.
    option->font = action->font().resolve(font());
    option->fontMetrics = QFontMetrics(option->font);
    if (action == d->m_hoveredAction && !action->isSeparator()) {
        option->state |= QStyle::State_Selected;
        if (m_pressed)
            option->state |= QStyle::State_Sunken;
    }
    if (const auto *page = qobject_cast<const QWidgetAction *>(action)) {
        option->menuItemType = QStyleOptionMenuItem::SubMenu;
        if (page->defaultWidget() != nullptr && page->defaultWidget() == d->m_activePage)
            option->state |= QStyle::State_HasFocus;
    } else if (action->isSeparator()) {
        option->menuItemType = QStyleOptionMenuItem::Separator;
    } else {
        option->menuItemType = QStyleOptionMenuItem::Normal;
    }
    if (action->isIconVisibleInMenu())
        option->icon = action->icon();
    QString text = action->text();
    // The shortcut follows a tab, the usual menu convention, unless the application has already
    // put a tab in the text.
    if (!text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    option->text = text;
    option->maxIconWidth = m_iconWidth;
    option->menuRect = rect();
}

// The one place the mark moves, for the mouse and for menuKey() alike. The old entry's rectangle
// is marked for repainting before the pointer changes, then the new one's. A separator can be
// hovered but needs no repaint, as initItemOption() never shows it selected.
void RibbonBackstageViewMenu::setHoveredAction(QAction *action)
{
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    if (d->m_hoveredAction == action)
        return;
    if (d->m_hoveredAction != nullptr)
        update(entryRect(d->m_hoveredAction));
    d->m_hoveredAction = action;
    if (action != nullptr && !action->isSeparator())
        update(entryRect(action));
}

// Pages open on the press, while plain entries wait for the release. A disabled page, or an action
// without a widget, does nothing here.
void RibbonBackstageViewMenu::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    auto *page = qobject_cast<QWidgetAction *>(actionAt(event->position().toPoint()));
    if (page != nullptr && !page->isSeparator() && page->isEnabled() && page->defaultWidget() != nullptr) {
        // The column a page was chosen in takes the keys, as a clicked list
        // does; the page left may have held them.
        setFocus(Qt::MouseFocusReason);
        m_view->setActivePage(page->defaultWidget());
    }
}

// A plain entry runs only if the release falls on the entry last marked by a move, so sliding out
// of the column calls it off. Page entries are left out because the press has dealt with them.
// activateEntry() may run application code that deletes the view, so nothing is touched after it.
void RibbonBackstageViewMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    RibbonBackstageViewPrivate *d = RibbonBackstageViewPrivate::get(m_view);
    QAction *action = actionAt(event->position().toPoint());
    if (action == nullptr || !action->isEnabled() || action->isSeparator() || d->isPageAction(action)
        || action != d->m_hoveredAction)
        return;
    d->activateEntry(action);
}

void RibbonBackstageViewMenu::mouseMoveEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    // The pointer marks the entry the keyboard would start from; it takes
    // no keys from a field of the open page.
    setHoveredAction(actionAt(event->position().toPoint()));
}

// QWidget ignores the key, which sends it on to the parent: RibbonBackstageView::event() then
// handles it and checks that the column has the focus.
void RibbonBackstageViewMenu::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void RibbonBackstageViewMenu::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // With no mark left, the keyboard starts again from the open page's entry.
    setHoveredAction(nullptr);
}

void RibbonBackstageViewMenu::paintEvent(QPaintEvent *event)
{
    updateEntries();
    QPainter painter(this);
    RibbonBackstageStyleOption option;
    // With an arrow the column draws a frame of its own size. Without one it draws the view's
    // frame, cut off at its own edge, so its ground continues that of the view behind it.
    if (m_closeButton != nullptr) {
        option.initFrom(this);
        option.rect.adjust(0, 0, -1, -1);
    } else {
        option.initFrom(m_view);
    }
    // This field carries the width of the menu column to the style here, not the number of an
    // entry.
    option.index = m_width;
    drawMirroredFrame(&painter, &option, m_view, width());
    const QList<QAction *> actions = m_view->actions();
    for (int i = 0; i < actions.size() && i < m_rects.size(); ++i) {
        const QRect &r = m_rects.at(i);
        if (r.isNull() || !r.intersects(event->rect()))
            continue;
        QStyleOptionMenuItem item;
        initItemOption(&item, actions.at(i));
        item.rect = r;
        // Drops the shortcut that initItemOption() has appended, because the column's width was
        // measured without it.
        item.text = actions.at(i)->text();
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageMenuItem), &item, &painter,
                             m_view);
    }
}

void RibbonBackstageViewMenu::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_closeButton != nullptr)
        m_closeButton->show();
}

void RibbonBackstageViewMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_closeButton != nullptr)
        m_closeButton->hide();
}

// --- RibbonBackstageViewPrivate ---

RibbonBackstageViewPrivate::RibbonBackstageViewPrivate(RibbonBackstageView *view)
    : QObject(nullptr)
    , orv_q_ptr(view)
{
}

void RibbonBackstageViewPrivate::init()
{
    RibbonBackstageView &q = orv_p();
    q.setAttribute(Qt::WA_NoMousePropagation);
    RibbonFontFollow::followApplication(&q);
    if (QWidget *parent = q.parentWidget()) {
        // A view with a parent fills it, so it has to hear of the parent's resizing. The parent is
        // remembered because the filter must be taken off that same object when the view moves or
        // is deleted.
        parent->installEventFilter(&q);
        m_filteredParent = parent;
    }
    // Read after the view has begun to follow the application's font. followFont() compares the
    // pages with this value to tell which still have the font they were given.
    m_fontBefore = q.font();
    m_menu = new RibbonBackstageViewMenu(&q);
    m_vScrollBar = new QScrollBar(Qt::Vertical, &q);
    m_vScrollBar->setGeometry(QRect());
    connect(m_vScrollBar, &QAbstractSlider::actionTriggered, this, &RibbonBackstageViewPrivate::scrollVertTriggered);
    m_hScrollBar = new QScrollBar(Qt::Horizontal, &q);
    m_hScrollBar->setGeometry(QRect());
    connect(m_hScrollBar, &QAbstractSlider::actionTriggered, this, &RibbonBackstageViewPrivate::scrollHorzTriggered);
    // Hidden explicitly, since Qt would otherwise show the view together with its parent.
    q.setVisible(false);
}

// Null unless the parent is a main window whose menu widget is a ribbon and whose system button
// has this very view as its backstage. It is looked up afresh each time, so callers must be ready
// for null, as with a view used alone.
RibbonBar *RibbonBackstageViewPrivate::ownerRibbonBar() const
{
    const RibbonBackstageView &q = orv_p();
    auto *window = qobject_cast<QMainWindow *>(q.parentWidget());
    auto *bar = window != nullptr ? qobject_cast<RibbonBar *>(window->menuWidget()) : nullptr;
    if (bar == nullptr || bar->systemButton() == nullptr || bar->systemButton()->backstage() != &q)
        return nullptr;
    return bar;
}

// The height from the top of the ribbon's parent down to the end of the tabs, or 0 without a
// visible ribbon. The bottom of a rectangle is its last row, hence the 1 added: tabs ending at row
// 61 give 62, which wins over a titleAndTabsHeight() of 54.
int RibbonBackstageViewPrivate::ribbonTopOffset() const
{
    RibbonBar *bar = ownerRibbonBar();
    if (bar == nullptr || !bar->isVisible())
        return 0;
    RibbonBarPrivate *bd = RibbonBarPrivate::get(bar);
    int offset = bd->titleAndTabsHeight();
    // The title row with its contextual titles stands above the tabs.
    if (QWidget *tabs = bd->tabBar(); tabs != nullptr && tabs->parentWidget() != nullptr) {
        const QPoint bottom = tabs->parentWidget()->mapTo(bar, tabs->geometry().bottomLeft());
        offset = qMax(offset, bar->mapTo(bar->parentWidget(), bottom).y() + 1);
    }
    return offset;
}

bool RibbonBackstageViewPrivate::coversRibbon() const
{
    const RibbonBackstageView &q = orv_p();
    return q.style()->styleHint(coversRibbonHint(), nullptr, &q) != 0;
}

// A page is known by the widget that actionEvent() stored for it, not by the action's type: a
// widget action that supplied no widget counts as a plain entry.
bool RibbonBackstageViewPrivate::isPageAction(const QAction *action) const
{
    return m_pageWidgets.contains(const_cast<QAction *>(action));
}

// Sends aboutToShow() before the view appears; the flag keeps showEvent() from sending it again.
// Slots may delete the view, and this object with it, so the guard is checked before any member is
// touched. False means it was already open, was deleted or did not become visible.
bool RibbonBackstageViewPrivate::open()
{
    RibbonBackstageView &q = orv_p();
    q.ensurePolished();
    if (q.isVisible())
        return false;
    const QPointer<RibbonBackstageView> guard(&q);
    m_showAnnounced = true;
    Q_EMIT q.aboutToShow();
    if (guard == nullptr)
        return false;
    q.setVisible(true);
    if (guard == nullptr)
        return false;
    m_showAnnounced = false;
    return q.isVisible();
}

// The counterpart of open(). With the flag set, neither the close event nor hideEvent() repeats
// aboutToHide(). It is cleared here too, because a refused close brings no hide event and the next
// hiding would go unannounced.
bool RibbonBackstageViewPrivate::close()
{
    RibbonBackstageView &q = orv_p();
    if (!q.isVisible())
        return false;
    const QPointer<RibbonBackstageView> guard(&q);
    m_hideAnnounced = true;
    Q_EMIT q.aboutToHide();
    if (guard == nullptr)
        return false;
    const bool closed = q.close();
    if (guard == nullptr)
        return false;
    m_hideAnnounced = false;
    return closed;
}

// Handles a key for the menu column and returns true if it was used. Arrows only move the mark,
// Enter runs the marked entry, and a letter or digit runs the entry with that mnemonic.
bool RibbonBackstageViewPrivate::menuKey(QKeyEvent *event)
{
    RibbonBackstageView &q = orv_p();
    QList<QAction *> entries;
    const QList<QAction *> actions = q.actions();
    for (QAction *action : actions) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            entries.append(action);
    }
    if (entries.isEmpty())
        return false;
    // The keyboard starts from the entry under the mouse, else the open page's.
    QAction *current = entries.contains(m_hoveredAction) ? m_hoveredAction.data() : nullptr;
    for (int i = 0; current == nullptr && i < entries.size(); ++i) {
        if (m_activePage != nullptr && m_pageWidgets.value(entries.at(i)) == m_activePage)
            current = entries.at(i);
    }
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int step = key == Qt::Key_Down ? 1 : -1;
        int index = entries.indexOf(current);
        // Wraps round at both ends. With 5 entries, down from the last gives (4 + 1 + 5) % 5 = 0
        // and up from the first gives (0 - 1 + 5) % 5 = 4; adding the size keeps the remainder
        // from going negative. With no starting entry, down takes the first and up the last.
        index = index < 0 ? (step > 0 ? 0 : entries.size() - 1) : (index + step + entries.size()) % entries.size();
        m_menu->setHoveredAction(entries.at(index));
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (current != nullptr)
            activateEntry(current);
        return true;
    }
    const QString text = event->text();
    // Shift and Alt are let through, so the mnemonic works with or without them; other modifiers
    // leave the key to whoever handles shortcuts.
    if (text.size() != 1 || !text.at(0).isLetterOrNumber()
        || (event->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier)) != Qt::NoModifier)
        return false;
    for (QAction *action : std::as_const(entries)) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        // For "&Save" Qt gives the sequence Alt+S, whose key without modifiers is the code of the
        // capital S, so a typed s is raised to match. If two entries share a mnemonic, the first
        // one runs.
        if (!mnemonic.isEmpty() && QChar(char16_t(mnemonic[0].key() & 0xffff)).toUpper() == text.at(0).toUpper()) {
            m_menu->setHoveredAction(action);
            activateEntry(action);
            return true;
        }
    }
    return false;
}

// A page is opened and the view stays. For a plain entry the view closes first, so that what the
// action starts, such as a dialog, does not come up over the backstage. The action runs even if
// the close was refused.
void RibbonBackstageViewPrivate::activateEntry(QAction *action)
{
    RibbonBackstageView &q = orv_p();
    if (QWidget *page = m_pageWidgets.value(action)) {
        q.setActivePage(page);
        return;
    }
    QPointer<QAction> guard(action);
    if (!m_closePrevented)
        close();
    // Closing may have run application code that deleted the action.
    if (!guard.isNull())
        guard->activate(QAction::Trigger);
}

// Places the view, the column and the open page. The order counts: the arrow must exist before the
// entries are measured, as they start below it, and the column's width must be known before the
// page is put beside it.
void RibbonBackstageViewPrivate::layoutView()
{
    RibbonBackstageView &q = orv_p();
    m_menu->updateCloseButton();
    const QRect area = q.parentWidget() != nullptr ? q.parentWidget()->rect() : q.rect();
    const int menuLeft = area.left() - m_horizontalOffset;
    const int menuWidth = m_menu->sizeHint().width();
    const bool covers = coversRibbon();
    QRect viewRect = area;
    // With a ribbon offset of 62, a view that leaves the tabs visible begins at row 62 of the
    // parent, and its page just 2 below its own top. One that covers the ribbon begins at row 0
    // and moves the page down by 62 instead.
    if (!covers)
        viewRect.setTop(viewRect.top() + ribbonTopOffset());
    viewRect.setLeft(viewRect.left() - m_horizontalOffset);
    if (q.parentWidget() != nullptr)
        q.setGeometry(viewRect);

    // Laid out left to right and mirrored right to left, as a layout
    // mirrors: the menu column at the right, the page at its left.
    const Qt::LayoutDirection direction = q.layoutDirection();
    const QRect menu(QPoint(menuLeft, area.top()), QPoint(menuLeft + menuWidth, area.bottom()));
    m_menu->setGeometry(QStyle::visualRect(direction, q.rect(), menu));
    m_menu->placeCloseButton();
    m_menu->raise();
    if (m_menu->m_closeButton != nullptr)
        m_menu->m_closeButton->raise();

    if (QWidget *page = m_activePage) {
        m_contentHeight = 0;
        const int top = covers ? ribbonTopOffset() : 2;
        // Scrolling moves the top up, and the minimum size keeps the page whole: in a view 500
        // high with top 2, an offset of 100 puts the page's top at -98, and a minimum height of
        // 800 puts its bottom at 702 rather than 499.
        QRect r(QPoint(menuWidth, top - m_verticalOffset), QPoint(q.rect().right(), q.rect().bottom()));
        r.setRight(qMax(r.right(), r.left() + page->minimumSize().width()));
        r.setBottom(qMax(r.bottom(), r.top() + page->minimumSize().height()));
        page->setGeometry(QStyle::visualRect(direction, q.rect(), r));
        m_activePageSize = m_pageSizes.value(page, QSize());
    }
    // The column may be longer than the page, and the two scroll together, so the larger height
    // counts. The page's recorded height is taken in by updateScrollBars() and verticalLimit().
    m_contentHeight = qMax(m_contentHeight, m_menu->m_contentHeight);
}

// Shows the scroll bars the content needs and pulls the offsets back into range. It relies on the
// content height and page size that layoutView() has just stored.
void RibbonBackstageViewPrivate::updateScrollBars()
{
    RibbonBackstageView &q = orv_p();
    const int extent = q.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &q);
    const QRect r = q.rect();
    const int menuWidth = m_menu->sizeHint().width();
    const int contentWidth = m_activePageSize.width() + menuWidth;
    const int contentHeight = qMax(m_contentHeight, m_activePageSize.height());
    const int oldV = m_verticalOffset;
    const int oldH = m_horizontalOffset;
    bool vShown = false;
    if (contentHeight > r.height()) {
        vShown = true;
        // When both bars are needed, each is shortened by the other's thickness so that they do
        // not overlap in the corner.
        const int h = contentWidth > r.width() ? r.height() - extent : r.height();
        m_vScrollBar->setGeometry(QStyle::visualRect(q.layoutDirection(), r, QRect(r.right() - extent, r.top(), extent, h)));
        m_vScrollBar->show();
        m_vScrollBar->raise();
        // Content 900 high in a view of 500 gives a range of 0 to 400. The page step of 500 is
        // also what verticalLimit() takes for the visible height.
        m_vScrollBar->setRange(0, contentHeight - r.height());
        m_vScrollBar->setPageStep(r.height());
        // Never scrolled past the end of the content.
        m_verticalOffset = qBound(0, m_verticalOffset, contentHeight - r.height());
    } else {
        m_vScrollBar->hide();
        m_verticalOffset = 0;
    }
    if (contentWidth > r.width()) {
        const int w = vShown ? r.width() - extent : r.width();
        m_hScrollBar->setGeometry(QStyle::visualRect(q.layoutDirection(), r, QRect(r.left(), r.bottom() + 1 - extent, w, extent)));
        m_hScrollBar->show();
        m_hScrollBar->raise();
        m_hScrollBar->setRange(0, contentWidth - r.width());
        m_hScrollBar->setPageStep(r.width());
        m_horizontalOffset = qBound(0, m_horizontalOffset, contentWidth - r.width());
    } else {
        m_hScrollBar->hide();
        m_horizontalOffset = 0;
    }
    // An offset changes here when the view has grown or the content shrunk: at offset 400 with
    // content 900, growing from 500 to 700 leaves 200. Everything was laid out for the old offset,
    // so it is placed once more.
    if (oldV != m_verticalOffset || oldH != m_horizontalOffset) {
        m_vScrollBar->setSliderPosition(m_verticalOffset);
        m_hScrollBar->setSliderPosition(m_horizontalOffset);
        applyScroll();
    }
}

// Carries new offsets into the layout. The entry rectangles contain the offset, so they are
// rebuilt when it differs from the column's copy. The bars are raised last, because layoutView()
// raises the column above them.
void RibbonBackstageViewPrivate::applyScroll()
{
    if (m_verticalOffset != m_menu->m_offset) {
        m_menu->m_offset = m_verticalOffset;
        m_menu->setDirty();
        m_menu->update();
        m_menu->updateEntries();
        m_menu->update();
    }
    layoutView();
    m_vScrollBar->raise();
    m_hScrollBar->raise();
}

// The full pass, in the order the steps depend on each other: entries, geometry, scroll bars, and
// last the text colours, which are chosen from the ground at the page's final place.
void RibbonBackstageViewPrivate::relayout()
{
    m_menu->setDirty();
    m_menu->update();
    layoutView();
    updateScrollBars();
    syncPageText();
}

void RibbonBackstageViewPrivate::followFont()
{
    RibbonBackstageView &q = orv_p();
    const QFont before = m_fontBefore;
    m_fontBefore = q.font();
    // The pages were given the view's font as they were added: they follow
    // it as long as they have it, and the widgets on them in turn.
    for (const QPointer<QWidget> &page : std::as_const(m_pageWidgets)) {
        if (page == nullptr)
            continue;
        // A page still in the old font takes the new one; a page the application has given another
        // font keeps it. Every page has its size read again either way, since the scroll ranges
        // are made from these sizes.
        if (page->parentWidget() == &q && page->font() == before)
            RibbonFontFollow::setFont(page, q.font());
        m_pageSizes.insert(page, page->sizeHint());
    }
    RibbonFontFollow::handDown(&q);
    m_menu->setDirty();
    m_menu->update();
    // Laid out once the change is over: a font change comes amid the
    // application's walk over every widget, which a back arrow taken away
    // by the layout would leave pointing at a deleted one.
    if (q.isVisible())
        QMetaObject::invokeMethod(this, [this] { if (orv_p().isVisible()) relayout(); }, Qt::QueuedConnection);
}

void RibbonBackstageViewPrivate::syncPageText()
{
    // The pages stand on the view's own ground, which a theme may paint
    // unlike the window its text colour is meant for: their texts take a
    // colour that reads there. A colour of their own, which the application
    // or a rule of its style sheet gave, stays.
    RibbonBackstageView &q = orv_p();
    QWidget *active = m_activePage;
    // The ground is sampled at the middle of the open page, so there must be a visible view and a
    // page that has been given a size. showEvent() makes up for calls skipped while hidden.
    if (active == nullptr || !q.isVisible() || active->size().isEmpty())
        return;
    const char *given = "_orv_pageText";
    const QPoint at = active->mapTo(&q, active->rect().center());
    QImage under(1, 1, QImage::Format_ARGB32_Premultiplied);
    under.fill(q.palette().color(q.backgroundRole()));
    // Paints a single pixel of the view's background without its children, so the page itself does
    // not hide the ground being looked for.
    q.render(&under, QPoint(), QRegion(QRect(at, QSize(1, 1))), QWidget::DrawWindowBackground);
    const QColor ground = under.pixelColor(0, 0);
    const QPalette view = q.palette();
    // Under a style sheet Qt hands a palette to none of a page's widgets:
    // each is given the colour itself.
    const bool handedDown = !q.testAttribute(Qt::WA_StyleSheet)
        || QCoreApplication::testAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    for (const QPointer<QWidget> &page : std::as_const(m_pageWidgets)) {
        if (page == nullptr)
            continue;
        QList<QWidget *> widgets = { page };
        if (!handedDown) {
            for (QWidget *child : page->findChildren<QWidget *>()) {
                if (child->testAttribute(Qt::WA_StyleSheet) && !child->isWindow())
                    widgets.append(child);
            }
        }
        for (QWidget *widget : std::as_const(widgets)) {
            QPalette palette = widget->palette();
            bool changed = false;
            for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
                const QColor base = view.color(group, QPalette::WindowText);
                const QColor wanted = legibleTextColor(
                    base, ground, { view.color(group, QPalette::Text), view.color(group, QPalette::ButtonText) });
                const QColor text = palette.color(group, QPalette::WindowText);
                // A colour counts as ours if it is the view's, the application's or the one set
                // here last time, kept in the property. Say black text is turned white on a dark
                // ground: when the ground becomes light, the white matches the property and goes
                // back to black. Any other colour is the application's and stays.
                const bool ours = text == base || text == QGuiApplication::palette().color(group, QPalette::WindowText)
                    || text == widget->property(given).value<QColor>();
                if (ours && text != wanted) {
                    palette.setColor(group, QPalette::WindowText, wanted);
                    changed = true;
                }
                if (group == QPalette::Active)
                    widget->setProperty(given, wanted);
            }
            if (changed)
                widget->setPalette(palette);
        }
    }
}

// The furthest the content can be scrolled: 900 of content with a page step of 500 gives 400. It
// is negative when everything fits.
int RibbonBackstageViewPrivate::verticalLimit() const
{
    return qMax(m_contentHeight, m_activePageSize.height()) - m_vScrollBar->pageStep();
}

void RibbonBackstageViewPrivate::setVerticalOffset(int offset)
{
    const int limit = verticalLimit();
    if (limit < 2)
        return;
    offset = qBound(0, offset, limit);
    // setSliderPosition() reports back as a SliderMove and leads here again. The offset is stored
    // before that call, so the second round finds it equal and ends.
    if (offset == m_verticalOffset)
        return;
    m_verticalOffset = offset;
    applyScroll();
    m_vScrollBar->setSliderPosition(offset);
}

// An arrow of the bar moves by a whole page step. For a drag the slider position is read, not the
// value: Qt sends actionTriggered before the value takes over the new position.
void RibbonBackstageViewPrivate::scrollVertTriggered(int action)
{
    const int step = m_vScrollBar->pageStep();
    int offset = m_verticalOffset;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        offset += step;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        offset -= step;
        break;
    case QAbstractSlider::SliderMove:
        offset = m_vScrollBar->sliderPosition();
        break;
    default:
        break;
    }
    setVerticalOffset(offset);
}

void RibbonBackstageViewPrivate::scrollHorzTriggered(int action)
{
    const int step = m_hScrollBar->pageStep();
    // The page and the column scroll sideways together, so both widths count: 1000 + 200 in a view
    // 900 wide leaves 300 to scroll.
    const int limit = m_activePageSize.width() + m_menu->sizeHint().width() - step;
    if (limit < 2)
        return;
    int offset = m_horizontalOffset;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        offset += step;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        offset -= step;
        break;
    case QAbstractSlider::SliderMove:
        offset = m_hScrollBar->sliderPosition();
        break;
    default:
        break;
    }
    offset = qBound(0, offset, limit);
    if (offset == m_horizontalOffset)
        return;
    m_horizontalOffset = offset;
    applyScroll();
    m_hScrollBar->setSliderPosition(offset);
}

// --- RibbonBackstageView ---

RibbonBackstageView::RibbonBackstageView(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new RibbonBackstageViewPrivate(this))
{
    orv_d().init();
}

RibbonBackstageView::~RibbonBackstageView()
{
    RibbonBackstageViewPrivate &d = orv_d();
    // Deleted while shown: no hide event reaches this class any more, and
    // the ribbon would keep its tabs and application button hidden.
    if (isVisible()) {
        if (RibbonBar *bar = d.ownerRibbonBar())
            RibbonBarPrivate::get(bar)->setBackstageVisible(false);
    }
    if (d.m_filteredParent != nullptr)
        d.m_filteredParent->removeEventFilter(this);
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QAction *RibbonBackstageView::addAction(const QIcon &icon, const QString &text)
{
    // The action is a child of the view. Adding it sends an ActionAdded event, and actionEvent()
    // then has the column measured again.
    auto *action = new QAction(icon, text, this);
    addAction(action);
    return action;
}

QAction *RibbonBackstageView::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    addAction(action);
    return action;
}

// The page must not be null. The action takes ownership of it, and its window title is read once,
// as the text of the entry. Giving it the view's font is what lets followFont() recognise it
// later.
QAction *RibbonBackstageView::addPage(QWidget *page)
{
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(page);
    page->setFont(font());
    action->setText(page->windowTitle());
    orv_d().m_pageSizes.insert(page, page->sizeHint());
    addAction(action);
    return action;
}

// Opens a page of this view. A widget that belongs to no action here, or whose action is hidden,
// changes nothing; a disabled action does not stop it. The other pages are hidden in the same
// pass.
void RibbonBackstageView::setActivePage(QWidget *page)
{
    RibbonBackstageViewPrivate &d = orv_d();
    QWidgetAction *target = nullptr;
    const QList<QAction *> list = actions();
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction != nullptr && page != nullptr && widgetAction->defaultWidget() == page) {
            target = widgetAction;
            break;
        }
    }
    if (target == nullptr || !target->isVisible())
        return;
    if (d.m_activePage != nullptr) {
        for (QAction *action : list) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (widgetAction != nullptr && widgetAction->defaultWidget() == d.m_activePage)
                d.m_menu->update(d.m_menu->entryRect(widgetAction));
        }
    }
    for (QAction *action : list) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction == nullptr || widgetAction->defaultWidget() == nullptr)
            continue;
        if (widgetAction == target) {
            // Set before the layout, which places the page it finds here; updateEntries() would
            // also look for a first page while this is null. The page is shown after that, so that
            // it appears at its final place.
            d.m_activePage = page;
            d.m_menu->setDirty();
            d.m_menu->update();
            d.layoutView();
            d.updateScrollBars();
            page->show();
        } else {
            widgetAction->defaultWidget()->hide();
        }
    }
    d.m_menu->update(d.m_menu->entryRect(target));
}

QWidget *RibbonBackstageView::activePage() const
{
    return orv_d().m_activePage;
}

// In the coordinates of the menu column; menuGeometry() tells where the column stands in the view.
QRect RibbonBackstageView::actionGeometry(QAction *action) const
{
    if (action == nullptr || !actions().contains(action))
        return QRect();
    return orv_d().m_menu->entryRect(action);
}

QRect RibbonBackstageView::menuGeometry() const
{
    return orv_d().m_menu->geometry();
}

bool RibbonBackstageView::isClosePrevented() const
{
    return orv_d().m_closePrevented;
}

// Concerns only plain entries, which then run with the view left open. Escape and the back arrow
// still close it.
void RibbonBackstageView::setClosePrevented(bool prevent)
{
    orv_d().m_closePrevented = prevent;
}

void RibbonBackstageView::open()
{
    orv_d().open();
}

bool RibbonBackstageView::event(QEvent *event)
{
    RibbonBackstageViewPrivate *d = orv_d_ptr;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            if (d != nullptr)
                d->close();
            return true;
        }
        // The menu column works from the keyboard while it holds the focus;
        // keys a page's widget leaves alone are not its.
        if (d != nullptr && (hasFocus() || d->m_menu->hasFocus()) && d->menuKey(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::Close:
        // Closed by the application: announced before the hiding too, as Qt
        // reads the view after the close event only while it still exists.
        if (d != nullptr && isVisible() && !d->m_hideAnnounced) {
            const QPointer<RibbonBackstageView> guard(this);
            d->m_hideAnnounced = true;
            Q_EMIT aboutToHide();
            if (guard == nullptr)
                return true;
            const bool result = QWidget::event(event);
            // A refused close brings no hide event, so the flag is cleared here; after an accepted
            // one hideEvent() clears it.
            if (!event->isAccepted())
                d->m_hideAnnounced = false;
            return result;
        }
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange: {
        // The base class goes first, so that the colours are chosen with the new style or palette
        // in force.
        const bool result = QWidget::event(event);
        if (d != nullptr)
            d->syncPageText();
        return result;
    }
    case QEvent::FontChange: {
        const bool result = QWidget::event(event);
        if (d != nullptr)
            d->followFont();
        return result;
    }
    case QEvent::LayoutDirectionChange: {
        const bool result = QWidget::event(event);
        if (d != nullptr)
            d->relayout();
        return result;
    }
    // The filter moves along with the view in two steps: it comes off while the old parent is
    // still known, and goes onto the new one once that is set.
    case QEvent::ParentAboutToChange:
        if (d != nullptr && d->m_filteredParent != nullptr) {
            d->m_filteredParent->removeEventFilter(this);
            d->m_filteredParent = nullptr;
        }
        break;
    case QEvent::ParentChange:
        if (d != nullptr && parentWidget() != nullptr) {
            parentWidget()->installEventFilter(this);
            d->m_filteredParent = parentWidget();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool RibbonBackstageView::eventFilter(QObject *object, QEvent *event)
{
    // A hidden view is left alone, as showEvent() lays it out anyway.
    if (orv_d_ptr != nullptr && object == parentWidget() && event->type() == QEvent::Resize && isVisible())
        orv_d().relayout();
    return QWidget::eventFilter(object, event);
}

bool RibbonBackstageView::focusNextPrevChild(bool next)
{
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);
    // While open, Tab goes round the menu column (the view itself) and the
    // open page: the widgets the view covers must not take keys.
    QWidget *start = QApplication::focusWidget();
    // A focus outside the view counts as if the view had it, so Tab leads in from wherever it was.
    if (start == nullptr || (start != this && !isAncestorOf(start)))
        start = this;
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    QWidget *w = start;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // The focus chain is a ring. Coming back to the start means nothing else can take the
        // focus, and true is still returned, or Qt would take the key for unused.
        if (w == nullptr || w == start)
            return true;
        if (w == this) {
            setFocus(reason);
            return true;
        }
        // A widget with a focus proxy is passed over, since setting the focus on it would send it
        // to another widget.
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0
            && w->focusProxy() == nullptr) {
            w->setFocus(reason);
            return true;
        }
    }
}

void RibbonBackstageView::wheelEvent(QWheelEvent *event)
{
    RibbonBackstageViewPrivate &d = orv_d();
    if (d.m_vScrollBar->isHidden() || QApplication::activePopupWidget() != nullptr)
        return;
    const QPoint angle = event->angleDelta();
    // The axis with the larger movement decides. A delta of -240 makes two steps down, each a full
    // page step, and setVerticalOffset() stops them at the end of the content.
    const int delta = qAbs(angle.x()) > qAbs(angle.y()) ? angle.x() : angle.y();
    const int steps = qAbs(delta) / WheelNotch;
    for (int i = 0; i < steps; ++i) {
        const int step = d.m_vScrollBar->pageStep();
        d.setVerticalOffset(d.m_verticalOffset + (delta < 0 ? step : -step));
    }
    event->accept();
}

void RibbonBackstageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonBackstageStyleOption option;
    option.initFrom(this);
    option.index = orv_d().m_menu->m_width;
    drawMirroredFrame(&painter, &option, this, width());
}

void RibbonBackstageView::resizeEvent(QResizeEvent *event)
{
    // With a parent, eventFilter() does this instead; layoutView() sets the geometry then, and
    // laying out again from the resize it causes would repeat the work.
    if (parentWidget() == nullptr)
        orv_d().relayout();
    QWidget::resizeEvent(event);
}

void RibbonBackstageView::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    RibbonBackstageViewPrivate &d = orv_d();
    auto *widgetAction = qobject_cast<QWidgetAction *>(event->action());
    switch (event->type()) {
    case QEvent::ActionAdded:
        if (widgetAction != nullptr) {
            // For a widget action with a default widget, this makes that widget a child of the
            // view and returns it. What it returns is what makes the entry a page for
            // isPageAction() and activateEntry().
            if (QWidget *widget = widgetAction->requestWidget(this))
                d.m_pageWidgets.insert(widgetAction, widget);
        }
        d.m_menu->setDirty();
        d.m_menu->update();
        break;
    case QEvent::ActionRemoved: {
        QAction *action = event->action();
        if (widgetAction != nullptr && d.m_pageWidgets.contains(action)) {
            QWidget *widget = d.m_pageWidgets.value(action);
            if (widget != nullptr)
                widgetAction->releaseWidget(widget);
            // With no open page left, the next pass of updateEntries() chooses another.
            if (widget == d.m_activePage)
                d.m_activePage = nullptr;
        }
        // Outside the condition on purpose: while an action is being destroyed the cast to
        // QWidgetAction already fails, yet its entry must not stay behind under a dead pointer.
        d.m_pageWidgets.remove(action);
        if (action == d.m_hoveredAction)
            d.m_hoveredAction = nullptr;
        // The entries below move up.
        d.m_menu->setDirty();
        d.m_menu->update();
        break;
    }
    case QEvent::ActionChanged:
        if (widgetAction != nullptr && !widgetAction->isVisible() && widgetAction->defaultWidget() != nullptr) {
            QWidget *page = widgetAction->defaultWidget();
            page->hide();
            if (page == d.m_activePage) {
                // Cleared before the search, so that no page counts as open if none of the others
                // is visible.
                d.m_activePage = nullptr;
                const QList<QAction *> list = actions();
                for (QAction *action : list) {
                    auto *other = qobject_cast<QWidgetAction *>(action);
                    if (other != nullptr && other->isVisible() && other->defaultWidget() != nullptr) {
                        setActivePage(other->defaultWidget());
                        break;
                    }
                }
            }
        }
        d.m_menu->setDirty();
        d.m_menu->update();
        break;
    default:
        break;
    }
}

void RibbonBackstageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    RibbonBackstageViewPrivate &d = orv_d();
    if (RibbonBar *bar = d.ownerRibbonBar()) {
        // The ribbon is told before the layout, since relayout() reads the height of its title row
        // and tabs.
        RibbonBarPrivate::get(bar)->setBackstageVisible(true);
        bar->update();
    }
    d.relayout();
    raise();
    QWidget *focus = QApplication::focusWidget();
    // Remembers who had the focus, for hideEvent() to give it back. A widget inside the view or in
    // another window is not taken.
    if (focus != nullptr && focus != this && !isAncestorOf(focus) && focus->window() == window())
        d.m_focusBefore = focus;
    setFocus(Qt::OtherFocusReason);
    // Reached when the application showed the view directly, not through open(); the signal then
    // comes with the view already visible.
    if (!d.m_showAnnounced)
        Q_EMIT aboutToShow();
}

void RibbonBackstageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    RibbonBar *bar = orv_d().ownerRibbonBar();
    if (bar != nullptr) {
        RibbonBarPrivate::get(bar)->setBackstageVisible(false);
        bar->update();
    }
    // Only a focus the view or the ribbon holds goes back; Qt would hand it
    // to the next widget in the chain, a ribbon tab.
    const QPointer<QWidget> target = orv_d().m_focusBefore;
    // Cleared before the focus moves, so a later opening does not inherit an old widget.
    orv_d().m_focusBefore = nullptr;
    QWidget *focus = QApplication::focusWidget();
    // No focus at all counts as held too, so it is handed on rather than left empty. If the user
    // has already moved to some other widget, it stays there.
    const bool held = focus == nullptr || focus == this || isAncestorOf(focus)
        || (bar != nullptr && (focus == bar || bar->isAncestorOf(focus)));
    if (held && target != nullptr && target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
    else if (held && bar != nullptr)
        // Shown before anything had the focus (a program that opens on its
        // backstage): the document takes it, as a window's first focus.
        RibbonBarPrivate::get(bar)->giveFirstFocusToDocument();
    // Tells a hiding by the application from one that close() or the close event has announced,
    // and uses up the flag so that the next hiding is judged afresh. Nothing follows the signal,
    // as a slot may delete the view.
    if (!orv_d().m_hideAnnounced)
        Q_EMIT aboutToHide();
    else
        orv_d().m_hideAnnounced = false;
}
