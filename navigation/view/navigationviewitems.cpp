/*
 * Builds the parts that make up a navigation view: the item column with its scrolling bar, the
 * title header, the back and menu buttons, and the kinds of item the column can hold. The parts
 * keep little state of their own and ask the view for its mode, frame and current item whenever
 * they lay out, paint or handle a key. A click runs an item's action or, for a page item, sends
 * the view's frame to the page, and then closes a pane that slid in over it. Tab inside the bar is
 * handed to the view, while arrow and paging keys are handled by the focused item. An item leaves
 * its view in its destructor, and page and widget items delete what they hold.
 */
#include "navigationviewitems.h"
#include "navigationhelpers_p.h"

#include "commonstyle.h"
#include "dpihelpers.h"
#include "nativehelpers.h"
#include "navigationview.h"
#include "segoemdl2font.h"
#include "windowtitlebar.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

// In unscaled units, so it goes through orv_DPIScaled before use as pixels. The width doubles as
// the icon column of an item, which the text and any hosted widget start after.
const QSize ItemSize(48, 48);

// Tells whether a widget counts as a keyboard stop. isVisibleTo() asks whether it would show if
// the given ancestor did, so items still count while the column itself is hidden. A widget with a
// focus proxy is left out because setFocus() on it would land on the proxy instead.
bool takesKeyboard(const QWidget *widget, const QWidget *within)
{
    return widget->isEnabled() && widget->isVisibleTo(within) && (widget->focusPolicy() & Qt::TabFocus)
        && widget->focusProxy() == nullptr;
}

// The items of a view's column that the keys stop at, top to bottom: those
// of the scrolling bar, then the settings item below it.
QList<NavigationViewItem *> columnStops(NavigationView *view, ScrollWidgetBar *bar)
{
    // Holds items alone, not the widgets inside them; stops() of the bar lists those as well. A
    // null bar leaves just the settings item.
    QList<NavigationViewItem *> stops;
    for (int i = 0; bar && i < bar->getWidgetCount(); ++i) {
        auto *item = qobject_cast<NavigationViewItem *>(bar->getWidget(i));
        if (item && takesKeyboard(item, bar))
            stops.append(item);
    }
    // The settings item lies outside the bar, so its visibility is judged against the view.
    if (view->hasSettingsItem() && takesKeyboard(view->settingsItem(), view))
        stops.append(view->settingsItem());
    return stops;
}

} // namespace

// NavigationViewMenuItems

class NavigationViewMenuItemsPrivate
{
public:
    NavigationView *view = nullptr;
    NavigationViewMenuItemBar *itemBar = nullptr;
};

NavigationViewMenuItemBar::NavigationViewMenuItemBar(QWidget *parent)
    : ScrollWidgetBar(parent, Qt::Horizontal)
{
    // Its items are the stops; the strip itself draws no focus. The wheel
    // and the scroll buttons need none.
    setFocusPolicy(Qt::NoFocus);
}

bool NavigationViewMenuItemBar::focusNextPrevChild(bool next)
{
    // The walk through the items belongs to the view, which knows what
    // comes before and after the column.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest enclosing view decides. Without one, or when tabOn() reports that it did not
        // move the focus, the bar falls back to the handling of its base class.
        if (auto *view = qobject_cast<NavigationView *>(w)) {
            if (view->tabOn(next))
                return true;
            break;
        }
    }
    return ScrollWidgetBar::focusNextPrevChild(next);
}

QList<QWidget *> NavigationViewMenuItemBar::stops() const
{
    // As the bar walks them: each item, then what inside it takes the focus.
    QList<QWidget *> stops;
    for (QWidget *entry : widgets()) {
        // A disabled or hidden entry is skipped together with everything inside it.
        if (!entry->isEnabled() || !entry->isVisibleTo(this))
            continue;
        if (takesKeyboard(entry, this))
            stops.append(entry);
        // The focus chain is a ring through the whole window, so the walk starts after the entry
        // and ends on coming back to it; the ancestor test drops the widgets that belong
        // elsewhere. What an entry holds is therefore listed in focus chain order.
        for (QWidget *w = entry->nextInFocusChain(); w != nullptr && w != entry; w = w->nextInFocusChain()) {
            if (entry->isAncestorOf(w) && takesKeyboard(w, this))
                stops.append(w);
        }
    }
    return stops;
}

QWidget *NavigationViewMenuItemBar::edgeStop(bool last) const
{
    const QList<QWidget *> all = stops();
    return all.isEmpty() ? nullptr : (last ? all.last() : all.first());
}

void NavigationViewMenuItemBar::focusStop(QWidget *stop, Qt::FocusReason reason)
{
    stop->setFocus(reason);
    // The bar scrolls by index, while the stop may be a widget nested in an entry, so the entry
    // that is the stop or contains it is looked up first.
    for (int i = 0; i < getWidgetCount(); ++i) {
        if (getWidget(i) == stop || getWidget(i)->isAncestorOf(stop))
            ensureVisible(i);
    }
}

bool NavigationViewMenuItemBar::focusNeighbour(bool next)
{
    QWidget *to = nextFocusWidget(next);
    // The false result at the bar's end matters to NavigationViewItem::keyPressEvent(), which then
    // walks on past the bar to the settings item.
    if (!to)
        return false;
    focusStop(to, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

NavigationViewMenuItems::NavigationViewMenuItems(NavigationView *view)
    : NavigationMaterialWidget(view)
    , orv_d_ptr(new NavigationViewMenuItemsPrivate)
{
    orv_d().view = view;
    orv_d().itemBar = new NavigationViewMenuItemBar(this);
    // The bar's constructor sets it up as horizontal; the column needs it to run downwards.
    orv_d().itemBar->setOrientation(Qt::Vertical);
    orv_d().itemBar->setMargins(QMargins(0, 0, 0, 0));
    orv_d().itemBar->setItemIndent(0);
}

NavigationViewMenuItems::~NavigationViewMenuItems()
{
    delete orv_d_ptr;
}

ScrollWidgetBar *NavigationViewMenuItems::itemBar() const
{
    return orv_d().itemBar;
}

// Stacks the column by hand: a gap for the menu button, the bar, then the settings item at the
// foot. Call it when the menu button or the settings item changes without the column being
// resized, since within this class only resizeEvent() does so.
void NavigationViewMenuItems::updateLayout()
{
    // Parts made without a view lay out alone.
    NavigationView *view = orv_d().view;
    QWidget *menuButton = view ? view->menuButton() : nullptr;
    // Takes the button's size hint rather than its height, so the result does not depend on the
    // button having been sized yet. With a button at y 0 and a hint of 48, top is 58; in a column
    // 600 high with a settings item of 48, bottom is 552 and the bar gets 494.
    const int top = (menuButton ? menuButton->y() + menuButton->sizeHint().height() : 0) + 10;
    int bottom = height();
    if (view && view->hasSettingsItem()) {
        NavigationViewPageItem *settings = view->settingsItem();
        const QSize s = settings->sizeHint();
        bottom -= s.height();
        settings->setGeometry(orv_navigationVisualRect(this, QRect(QPoint(0, bottom), s)));
    }
    // In a column too short for all three the difference goes negative; the bar then gets a height
    // of 0.
    orv_d().itemBar->setGeometry(0, top, width(), qMax(0, bottom - top));
}

void NavigationViewMenuItems::paintEvent(QPaintEvent *event)
{
    NavigationMaterialWidget::paintEvent(event);
}

void NavigationViewMenuItems::resizeEvent(QResizeEvent *event)
{
    NavigationMaterialWidget::resizeEvent(event);
    updateLayout();
}

// NavigationViewHeader

class NavigationViewHeaderPrivate
{
public:
    NavigationView *view = nullptr;
    QString title;
};

NavigationViewHeader::NavigationViewHeader(NavigationView *view)
    : QWidget(view)
    , orv_d_ptr(new NavigationViewHeaderPrivate)
{
    orv_d().view = view;
}

NavigationViewHeader::~NavigationViewHeader()
{
    delete orv_d_ptr;
}

const QString &NavigationViewHeader::title() const
{
    return orv_d().title;
}

void NavigationViewHeader::setTitle(const QString &title)
{
    orv_d().title = title;
}

QString NavigationViewHeader::displayedTitle() const
{
    // The fallback is looked up on every call and not stored, so a changed page title shows at the
    // next repaint.
    if (!orv_d().title.isEmpty())
        return orv_d().title;
    NavigationView *view = orv_d().view;
    return view && view->frame() ? view->frame()->title() : QString();
}

QRect NavigationViewHeader::textRect() const
{
    // The same inset is taken off both sides, so the rectangle needs no mirroring in a
    // right-to-left view. In the minimal mode it also makes room for the buttons: with both shown
    // and 48 wide it is 12 + 51 + 51 = 114, which leaves 172 of a header 400 wide.
    int inset = 24;
    NavigationView *view = orv_d().view;
    if (view && view->expandingMode() == Orvane::ExpandingMinimal) {
        inset = 12;
        for (QWidget *button : { static_cast<QWidget *>(view->backButton()),
                                 static_cast<QWidget *>(view->menuButton()) }) {
            // isHidden() rather than !isVisible(), so the buttons are counted even before the
            // window is shown.
            if (button && !button->isHidden())
                inset += button->width() + 3;
        }
    }
    return QRect(0, 0, width(), height()).adjusted(inset, 0, -inset, 0);
}

void NavigationViewHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Current, QPalette::Window));
    const QRect r = textRect();
    QFont font = this->font();
    // The text follows the header's height: 48 gives 21 pixels. The lower bound is there because a
    // font's pixel size must be above zero.
    font.setPixelSize(qMax(1, qRound(r.height() / 2.3)));
    painter.setFont(font);
    painter.setPen(orv_navigationTitleColor(palette(), palette().color(QPalette::Window)));
    painter.drawText(r, orv_navigationVisualAlignment(this, Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                     displayedTitle());
}

// NavigationViewBackButton

NavigationViewBackButton::NavigationViewBackButton(QWidget *parent)
    : NavigationButton(parent)
{
    // The arrow is drawn by the suite's style only.
    CommonStyle::ensureStyle();
}

QSize NavigationViewBackButton::sizeHint() const
{
    return orv_DPIScaled(ItemSize, this);
}

void NavigationViewBackButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Back points against the reading direction: to the right in a
    // right-to-left view.
    if (isRightToLeft()) {
        // Together these map x to width() - x, so in a button 48 wide x 10 lands at 38. The order
        // matters: scaling first would mirror the shift too and move the drawing out of the
        // button. The mapping also stays in force for the focus drawn below.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    QStyleOption option;
    option.initFrom(this);
    // initFrom() fills in general states such as enabled and focused but not the pressed one, so
    // that is added by hand.
    if (isDown())
        option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::ControlElement(CommonStyle::CE_NavigationBackButton), &option, &painter, this);
    paintFocus(&painter);
}

// NavigationViewMenuButton

class NavigationViewMenuButtonPrivate
{
public:
    QIcon icon;
};

NavigationViewMenuButton::NavigationViewMenuButton(QWidget *parent)
    : NavigationButton(parent)
    , orv_d_ptr(new NavigationViewMenuButtonPrivate)
{
}

NavigationViewMenuButton::~NavigationViewMenuButton()
{
    delete orv_d_ptr;
}

const QIcon &NavigationViewMenuButton::icon() const
{
    return orv_d().icon;
}

void NavigationViewMenuButton::setIcon(const QIcon &icon)
{
    // Stores the icon without asking for a repaint; the next one shows it. A null icon brings back
    // the font glyph that paintEvent() draws.
    orv_d().icon = icon;
}

QSize NavigationViewMenuButton::sizeHint() const
{
    return orv_DPIScaled(ItemSize, this);
}

void NavigationViewMenuButton::enterEvent(QEnterEvent *event)
{
    NavigationButton::enterEvent(event);
    update();
}

void NavigationViewMenuButton::leaveEvent(QEvent *event)
{
    NavigationButton::leaveEvent(event);
    update();
}

void NavigationViewMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLight(&painter, true, QRect());
    QRect r = rect();
    if (isDown())
        r.translate(2, 2);
    // Applies to a set icon alone; the glyph is sized by its font. A button of 48 by 48 gives 19.
    const int s = qRound(qMin(width(), height()) / 2.5);
    QPixmap pixmap;
    if (orv_d().icon.isNull()) {
        QFont font = this->font();
        font.setPointSize(12);
        pixmap = SegoeMDL2Font(font).pixmap(SegoeMDL2Font::IconSymbol(445), palette().color(foregroundRole()));
    } else {
        pixmap = orv_d().icon.pixmap(QSize(s, s), QIcon::Normal, QIcon::Off);
        if (pixmap.height() > r.height())
            pixmap = pixmap.scaledToHeight(r.height(), Qt::SmoothTransformation);
    }
    if (!pixmap.isNull()) {
        // A pixmap's size is in device pixels, while the painter works in logical ones: 38 by 38
        // at a ratio of 2 must be laid out as 19 by 19 to be centred.
        const QSize size = pixmap.size() / pixmap.devicePixelRatio();
        painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, r), pixmap);
    }
    paintFocus(&painter);
}

// NavigationViewItem

class NavigationViewItemPrivate
{
public:
    // Guarded, as an item may outlive its view; the pointer then reads as null, which is why its
    // users test it first.
    QPointer<NavigationView> view;
    QPointer<QWidget> menu; // the application's, which may delete it first
    bool destroying = false;
};

// Creating an item makes it a child of the column but does not enter it in the view's list of
// items. Without a view it has no parent, and whoever made it must delete it.
NavigationViewItem::NavigationViewItem(NavigationView *view, const QIcon &icon, const QString &text)
    : NavigationItem(view ? view->viewMenuItems() : nullptr, icon, text)
    , orv_d_ptr(new NavigationViewItemPrivate)
{
    orv_d().view = view;
}

NavigationViewItem::~NavigationViewItem()
{
    // Raised before removeItem() so that the view, and whatever it calls in turn, can tell through
    // isDestroying() that the item is going away. The private data must last until that call
    // returns.
    orv_d().destroying = true;
    // Leave the view while this is still an item.
    if (orv_d().view)
        orv_d().view->removeItem(this);
    delete orv_d_ptr;
}

QWidget *NavigationViewItem::menu() const
{
    return orv_d().menu;
}

void NavigationViewItem::setMenu(QWidget *menu)
{
    orv_d().menu = menu;
}

bool NavigationViewItem::isDestroying() const
{
    return orv_d().destroying;
}

NavigationView *NavigationViewItem::view() const
{
    return orv_d().view;
}

QSize NavigationViewItem::sizeHint() const
{
    const NavigationView *view = orv_d().view;
    // In the minimal mode the width stays full even with the pane closed, because the pane slides
    // in as a whole instead of growing from a strip of icons. In the other modes, with an open
    // length of 320, the hint is 320 by 48 when open and 48 by 48 when closed, before scaling.
    const bool wide = view && (view->expandingMode() == Orvane::ExpandingMinimal || view->isPaneOpen());
    return orv_DPIScaled(QSize(wide ? view->panelOpenLength() : ItemSize.width(), ItemSize.height()), this);
}

void NavigationViewItem::actionChanged()
{
    NavigationItem::actionChanged();
}

void NavigationViewItem::acceptClick()
{
    // Headers and groups carry no action: clicking them chooses nothing.
    if (!defaultAction())
        return;
    // The action's receivers may delete the item or its view.
    const QPointer<NavigationViewItem> self(this);
    NavigationItem::acceptClick();
    // Nothing of the item may be touched until this test has passed.
    if (self)
        closeMinimalPane();
}

// Does nothing in the other modes, where the column stays beside the pages after a choice.
void NavigationViewItem::closeMinimalPane()
{
    NavigationView *view = orv_d().view;
    if (view && view->expandingMode() == Orvane::ExpandingMinimal && view->isPaneOpen())
        view->setPaneOpen(false);
}

void NavigationViewItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect unshifted(0, 0, width(), height());
    // The pressed offset goes to the icon and text alone; the marker of the current item is placed
    // from the unshifted rectangle and stays put.
    QRect r = unshifted;
    paintLight(&painter, true, QRect());
    if (isDown())
        r.translate(2, 2);
    const int column = orv_DPIScaled(ItemSize.width(), this);
    // The icon column leads: at the right of a right-to-left item.
    const QRect iconColumn =
        QStyle::visualRect(layoutDirection(), unshifted, QRect(r.left(), r.top(), column, r.height()));
    // Since the offset is applied before mirroring, a pressed right-to-left item moves its content
    // left instead of right: in an item 320 wide, the icon column goes from x 272 to 270.
    const QRect textRect = QStyle::visualRect(
        layoutDirection(), unshifted, QRect(r.left() + column, r.top(), r.width() - column, r.height()));
    const int s = qRound(qMin(iconColumn.width(), r.height()) / 2.5);

    const QColor foreground = palette().color(foregroundRole());
    const QIcon icon = actualIcon();
    if (!icon.isNull()) {
        painter.setPen(foreground);
        icon.paint(&painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(s, s), iconColumn),
                   Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    const QString text = actualText();
    // In a closed column the item is as wide as its icon column, so no width is left here and just
    // the icon is drawn.
    if (!text.isEmpty() && textRect.width() > 0) {
        painter.setPen(foreground);
        painter.setFont(font());
        const QString elided = fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
        painter.drawText(textRect,
                         orv_navigationVisualAlignment(this, Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine,
                         elided);
    }
    // Marks the current item with a bar along its leading edge, half the item's height and
    // centred: in an item 48 high it runs from y 12 for 24 pixels. Its colour matches the frame of
    // the window's title bar when there is one.
    if (orv_d().view && orv_d().view->currentItem() == this) {
        const int barWidth = orv_DPIScaled(5, this);
        const int barHeight = int(height() * 0.5);
        const QRect bar = orv_navigationVisualRect(
            this, QRect(unshifted.left(), unshifted.top() + (unshifted.height() - barHeight) / 2, barWidth, barHeight));
        WindowTitleBar *titleBar = WindowTitleBar::find(window());
        painter.fillRect(bar, titleBar ? titleBar->frameColor() : orv_getColorizationColor());
    }
    paintFocus(&painter);
}

void NavigationViewItem::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out so that arrows and Enter on the keypad work like the main
    // ones. With Shift, Ctrl or Alt held the key goes to the base class.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            NavigationView *view = orv_d().view;
            ScrollWidgetBar *bar = view ? view->viewMenuItems()->itemBar() : nullptr;
            // NavigationViewMenuItemBar has no Q_OBJECT macro, so qobject_cast could not tell it
            // from its base class.
            auto *items = dynamic_cast<NavigationViewMenuItemBar *>(bar);
            const bool inBar = items && items->isAncestorOf(this);
            // An item in neither place, such as one taken out of the column, has no list to walk
            // and leaves the key to the base class.
            if (!inBar && !(view && view->hasSettingsItem() && view->settingsItem() == this))
                break;
            const int key = event->key();
            // Accepted before it is known whether the focus can move, so a key pressed at the end
            // of the list is used up here and does not travel on to a parent.
            event->accept();
            // Within the bar the arrows also stop at what its items hold.
            if (inBar && (key == Qt::Key_Up || key == Qt::Key_Down) && items->focusNeighbour(key == Qt::Key_Down))
                return;
            // Otherwise the keys walk the column as a list: on past the bar to
            // the settings item below it, to either end, or a page at a time.
            const QList<NavigationViewItem *> stops = columnStops(view, bar);
            // The item can have the focus without being a stop, for instance when its focus policy
            // lacks Tab; there is then no position to count from.
            const int at = int(stops.indexOf(this));
            if (at < 0 || stops.isEmpty())
                return;
            // A page is one item less than fits, so one stays in sight for orientation: a bar 494
            // high with items of 48 gives 10 - 1 = 9. The bounds keep the step at 1 or more and
            // avoid a division by zero for an item without height.
            const int page = qMax(1, (bar ? bar->height() : 0) / qMax(1, height()) - 1);
            int to = at;
            switch (key) {
            case Qt::Key_Up: to = at - 1; break;
            case Qt::Key_Down: to = at + 1; break;
            case Qt::Key_Home: to = 0; break;
            case Qt::Key_End: to = int(stops.size()) - 1; break;
            case Qt::Key_PageUp: to = at - page; break;
            default: to = at + page; break;
            }
            // Paging past the end stops at the last entry: from position 3 in a list of 10, a page
            // of 9 aims at 12 and lands on 9.
            to = qBound(0, to, int(stops.size()) - 1);
            if (to == at)
                return;
            NavigationViewItem *target = stops.at(to);
            target->setFocus(to > at ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // Finds nothing when the target is the settings item, which lies outside the scrolling
            // part.
            for (int i = 0; bar && i < bar->getWidgetCount(); ++i) {
                if (bar->getWidget(i) == target)
                    bar->ensureVisible(i);
            }
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            // Holding the key down chooses the item once; the repeats are accepted but ignored.
            // Nothing of the item is used after click(), as handlers it runs may delete the item.
            if (!event->isAutoRepeat())
                click();
            return;
        default:
            break;
        }
    }
    NavigationItem::keyPressEvent(event);
}

NavigationViewItemHeader::NavigationViewItemHeader(NavigationView *view)
    : NavigationViewItem(view)
{
    // Without a Tab focus policy takesKeyboard() turns the item down, so it appears neither in
    // stops() nor in columnStops().
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemSeparator::NavigationViewItemSeparator(NavigationView *view)
    : NavigationViewItem(view)
{
    setFocusPolicy(Qt::NoFocus);
}

// Replaces the base painting altogether, so a separator shows no light, icon, marker or focus. At
// a scale of 1 the line is 24 pixels long in a column 48 wide and 296 in one 320 wide; below 24
// its length is held at 0.
void NavigationViewItemSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int inset = orv_DPIScaled(12, this);
    const int y = height() / 2;
    painter.fillRect(QRect(inset, y, qMax(0, width() - 2 * inset), 1), palette().color(QPalette::Mid));
}

// Passed over by the keys as a header is, yet painted by NavigationViewItem with its icon and
// text.
NavigationViewItemGroup::NavigationViewItemGroup(NavigationView *view, const QIcon &icon, const QString &text)
    : NavigationViewItem(view, icon, text)
{
    setFocusPolicy(Qt::NoFocus);
}

NavigationViewItemGroup::NavigationViewItemGroup(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                                 const QString &text)
    : NavigationViewItem(view, QIcon(), text)
{
    setFocusPolicy(Qt::NoFocus);
    setSymbolIcon(symbol);
}

// NavigationViewPageItem

class NavigationViewPageItemPrivate
{
public:
    // Guarded: the application may delete the page before the item.
    QPointer<QWidget> page;
    Orvane::TransitionMode transition = Orvane::DrillIn;
};

NavigationViewPageItem::NavigationViewPageItem(NavigationView *view, const QIcon &icon, const QString &text,
                                               QWidget *page)
    : NavigationViewItem(view, icon, text)
    , orv_d_ptr(new NavigationViewPageItemPrivate)
{
    // The page is stored without being given a parent here; ownership rests on the destructor
    // deleting it.
    orv_d().page = page;
}

NavigationViewPageItem::NavigationViewPageItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                               const QString &text, QWidget *page)
    : NavigationViewItem(view, QIcon(), text)
    , orv_d_ptr(new NavigationViewPageItemPrivate)
{
    orv_d().page = page;
    setSymbolIcon(symbol);
}

NavigationViewPageItem::~NavigationViewPageItem()
{
    // Deletes the page held at this moment, or nothing if it is already gone. The base destructor
    // calls removeItem() only after this, when the object is no more than a NavigationViewItem: a
    // qobject_cast to NavigationViewPageItem gives null there.
    delete orv_d().page;
    delete orv_d_ptr;
}

QWidget *NavigationViewPageItem::page() const
{
    return orv_d().page;
}

// The former page is not deleted, and the item forgets it, so the caller must see to it from then
// on.
void NavigationViewPageItem::setPage(QWidget *page)
{
    orv_d().page = page;
}

Orvane::TransitionMode NavigationViewPageItem::transition() const
{
    return orv_d().transition;
}

void NavigationViewPageItem::setTransition(Orvane::TransitionMode transition)
{
    orv_d().transition = transition;
}

// Replaces the base handling rather than adding to it: no default action is needed and none is
// triggered from here. Without a view or a frame the click has no effect.
void NavigationViewPageItem::acceptClick()
{
    if (!view() || !view()->frame())
        return;
    // Receivers of the navigation may delete the item or its view.
    const QPointer<NavigationViewPageItem> self(this);
    view()->frame()->navigateTo(orv_d().page, orv_d().transition);
    if (self)
        closeMinimalPane();
}

// NavigationViewWidgetItem

class NavigationViewWidgetItemPrivate
{
public:
    // Guarded: the application may delete the widget before the item.
    QPointer<QWidget> widget;
    // Hidden by the item while it has no room for it (an icon-only column).
    bool hiddenForRoom = false;
};

NavigationViewWidgetItem::NavigationViewWidgetItem(NavigationView *view, const QIcon &icon, QWidget *widget)
    : NavigationViewItem(view, icon, QString())
    , orv_d_ptr(new NavigationViewWidgetItemPrivate)
{
    setWidget(widget);
}

NavigationViewWidgetItem::NavigationViewWidgetItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol,
                                                   QWidget *widget)
    : NavigationViewItem(view, QIcon(), QString())
    , orv_d_ptr(new NavigationViewWidgetItemPrivate)
{
    setSymbolIcon(symbol);
    setWidget(widget);
}

NavigationViewWidgetItem::~NavigationViewWidgetItem()
{
    // The widget is normally a child of the item as well. Deleting it here takes it off the list
    // of children, so QWidget's destructor does not delete it a second time.
    delete orv_d().widget;
    delete orv_d_ptr;
}

QWidget *NavigationViewWidgetItem::widget() const
{
    return orv_d().widget;
}

void NavigationViewWidgetItem::setWidget(QWidget *widget)
{
    // Needed for more than speed: going on with the same widget would delete it and then store the
    // dead pointer.
    if (widget == orv_d().widget)
        return;
    // The item owns its widget, so the former one is destroyed and pointers to it held elsewhere
    // become invalid. Passing null just empties the item.
    delete orv_d().widget;
    orv_d().widget = widget;
    // The flag told of the former widget; left set, it could make placeWidget() show a new one
    // that the application had hidden.
    orv_d().hiddenForRoom = false;
    if (orv_d().widget) {
        orv_d().widget->setParent(this);
        // setParent() hides a widget, so it has to be shown again explicitly.
        orv_d().widget->show();
    }
}

QSize NavigationViewWidgetItem::sizeHint() const
{
    QSize size = NavigationViewItem::sizeHint();
    // The width still follows the pane, but the height is the widget's own: one with a hint of 32
    // makes a row 32 high instead of 48.
    if (orv_d().widget)
        size.setHeight(orv_d().widget->sizeHint().height());
    return size;
}

void NavigationViewWidgetItem::resizeEvent(QResizeEvent *event)
{
    NavigationViewItem::resizeEvent(event);
    placeWidget();
}

void NavigationViewWidgetItem::changeEvent(QEvent *event)
{
    NavigationViewItem::changeEvent(event);
    // A change of direction brings no resize, yet the widget has to move to the other side of the
    // item.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeWidget();
}

void NavigationViewWidgetItem::placeWidget()
{
    if (!orv_d().widget)
        return;
    QWidget *widget = orv_d().widget;
    const int a = orv_DPIScaled(ItemSize.width(), this);
    // Leaves the icon column free at the start and a fifth of its width at the end: with a column
    // of 48, an item 320 wide gives the widget 262 from x 48. In an icon-only item 48 wide the
    // result is -9, which counts as no room below.
    const QRect r(a, 0, int(width() - a - a * 0.2), height());
    widget->setGeometry(orv_navigationVisualRect(this, r));
    // A widget without room (the column shows icons only) would take the
    // focus and the keys unseen; it is out of the way until there is room.
    // One the application hid stays hidden.
    if (r.width() <= 0 && !widget->isHidden()) {
        // isHidden() tells of an explicit hide, not of a hidden parent, so this also works while
        // the window is not yet shown. The flag records that the hide came from here, which lets
        // the branch below undo this one and no other.
        orv_d().hiddenForRoom = true;
        widget->hide();
    } else if (r.width() > 0 && orv_d().hiddenForRoom) {
        orv_d().hiddenForRoom = false;
        widget->show();
    }
}
