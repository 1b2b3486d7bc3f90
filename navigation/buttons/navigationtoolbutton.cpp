/*
 * Draws and operates a button on a navigation bar that can carry a side menu, shrink step by step,
 * collapse to an icon tile with a popup, or host another widget. The bar, the stored expanding
 * mode and overflow membership decide orientation and content size, and the size and paint methods
 * share the same rectangle calculations, so they have to agree. Mouse moves and presses record
 * which part is hit; a completed click then reaches acceptClick(), which picks the menu, the popup
 * or the action. Whether a menu is open is read from the bar's current menu, not stored in the
 * button.
 */
#include "navigationtoolbutton.h"
#include "navigationtoolbutton_p.h"

#include "dpihelpers.h"
#include "navigationbar.h"
#include "navigationbar_p.h"
#include "navigationhelpers_p.h"
#include "navigationsidepane.h"
#include "paintinghelpers.h"

#include <QtCore/QHash>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

// The split part and the strip before it; fixed pixel sizes, not scaled.
constexpr int SplitPartLength = 26;
// Together the two add 29 pixels to a split button's length in calcSizeHint(), and buttonRect()
// takes the same 29 off again. Change one place without the other and the label is clipped or
// leaves a gap.
constexpr int SplitterLength = 3;

// The images are used as they are for the top area; the other sides get a turned copy, with
// positive angles clockwise.
QImage rotatedFor(const QImage &image, Orvane::LayoutArea area)
{
    int angle = 0;
    switch (area) {
    case Orvane::LeftArea: angle = -90; break;
    case Orvane::RightArea: angle = 90; break;
    case Orvane::BottomArea: angle = 180; break;
    default: break;
    }
    if (angle == 0 || image.isNull())
        return image;
    return image.transformed(QTransform().rotate(angle));
}

QImage recoloured(const QImage &image, const QColor &color)
{
    // The pixels changed belong to this copy. QImage detaches on write, so the image in the cache
    // keeps its own colours for the next caller.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    orv_set_shadecolor(result, color, Qt::white);
    return result;
}

} // namespace

const QImage &orv_navigationImage(const QString &name)
{
    // Images are loaded on first use and kept until the program ends; a name that fails to load is
    // kept as a null image and not tried again. The hash has no lock, so call this from the GUI
    // thread.
    static QHash<QString, QImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.insert(name, QImage(QStringLiteral(":/res/NavigationBar/") + name));
    // The reference points into the hash, and a later call that inserts another name may move the
    // entries. Use or copy the image before asking for the next one.
    return it.value();
}

// NavigationToolButtonPopup

NavigationToolButtonPopup::NavigationToolButtonPopup(NavigationToolButton *button)
    : QWidget(button, Qt::Popup)
    , m_button(button)
{
    setAttribute(Qt::WA_MouseTracking);
    // A popup is a window and does not inherit font or palette from its parent, so both are
    // copied. This happens once, when the popup is created.
    setFont(button->font());
    setPalette(button->palette());
}

QSize NavigationToolButtonPopup::sizeHint() const
{
    const int height = m_button->heightHint();
    if (m_button->isSeparator())
        return QSize(3, height);
    const QSize content = m_button->calcIconAndContentSize(Orvane::ExpandingFull, Qt::Horizontal);
    // With a bar 50 high, content 100 wide gives 120x50, while content 20 wide gives 50x50: the
    // popup is at least square.
    return QSize(qMax(20 + content.width(), height), height);
}

void NavigationToolButtonPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (NavigationBar *bar = m_button->navigationBar())
        painter.fillRect(rect(), bar->palette().brush(QPalette::Current, m_button->backgroundRole()));
    // The hover state is the popup's own, while text, icon and checked state come from the button.
    // Mode and orientation are fixed, so even a button on a vertical bar reads horizontally here.
    m_button->paintContent(&painter, rect(), Orvane::ExpandingFull, Qt::Horizontal, underMouse());
}

void NavigationToolButtonPopup::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    update();
}

void NavigationToolButtonPopup::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    update();
}

void NavigationToolButtonPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (rect().contains(event->position().toPoint())) {
        // The popup shows the button's full content, so a click on it
        // carries out the button's action (the popup mode's own click only
        // opens this popup).
        hide();
        // The action may delete the button, and the popup is the button's child and dies with it.
        // The guard therefore also tells whether this popup still exists.
        QPointer<NavigationToolButton> guard(m_button);
        m_button->NavigationItem::acceptClick();
        if (guard)
            update();
    } else {
        // Letting go outside the popup closes it without running the action.
        hide();
    }
}

// NavigationToolButton

NavigationToolButton::NavigationToolButton(NavigationBar *navigationBar)
    : NavigationItem(navigationBar, QIcon(), QString())
    , orv_d_ptr(new NavigationToolButtonPrivate)
{
    // The bar has to be stored before updateIcon(), which reads it through layoutArea() to choose
    // the rotation.
    orv_d().bar = navigationBar;
    setAttribute(Qt::WA_MouseTracking);
    updateIcon();
}

NavigationToolButton::~NavigationToolButton()
{
    delete orv_d_ptr;
}

NavigationBar *NavigationToolButton::navigationBar() const
{
    return orv_d().bar;
}

void NavigationToolButton::setNavigationBar(NavigationBar *navigationBar)
{
    if (orv_d().bar == navigationBar)
        return;
    orv_d().bar = navigationBar;
    // QWidget::setParent() hides a widget that it moves, so a visible button needs show() again in
    // its new bar.
    setParent(navigationBar);
}

Qt::ToolButtonStyle NavigationToolButton::buttonStyle() const
{
    return orv_d().style;
}

void NavigationToolButton::setButtonStyle(Qt::ToolButtonStyle style)
{
    orv_d().style = style;
}

Qt::Alignment NavigationToolButton::alignment() const
{
    return orv_d().alignment;
}

void NavigationToolButton::setAlignment(Qt::Alignment alignment)
{
    orv_d().alignment = alignment;
}

QWidget *NavigationToolButton::menu() const
{
    return orv_d().menu;
}

// The menu may be any widget. The string-based connect is resolved at run time, so asking the meta
// object first avoids a failed connection and its warning for a plain widget.
static bool hasVisibleChangedSignal(const QWidget *widget)
{
    return widget && widget->metaObject()->indexOfSignal("visibleChanged(bool)") >= 0;
}

void NavigationToolButton::setMenu(QWidget *menu)
{
    // The old menu is cut off before the pointer changes; otherwise its visibility would go on
    // toggling this button's action.
    if (QWidget *old = orv_d().menu; hasVisibleChangedSignal(old))
        disconnect(old, SIGNAL(visibleChanged(bool)), this, SLOT(menuVisibleChanged(bool)));
    // The button neither reparents nor deletes the menu, so ownership stays with the caller. Null
    // just detaches the old one.
    orv_d().menu = menu;
    if (menu) {
        if (hasVisibleChangedSignal(menu))
            connect(menu, SIGNAL(visibleChanged(bool)), this, SLOT(menuVisibleChanged(bool)));
        menu->hide();
    }
}

Orvane::ExpandingMode NavigationToolButton::getExpandingMode() const
{
    return orv_d().mode;
}

void NavigationToolButton::setExpandingMode(Orvane::ExpandingMode mode)
{
    if (orv_d().mode == mode)
        return;
    orv_d().mode = mode;
    // Does nothing for a plain button; NavigationWidgetButton moves its hosted widget here to suit
    // the new mode.
    layoutSizeChanged();
}

bool NavigationToolButton::isInOverflowMenu() const
{
    const NavigationBar *bar = orv_d().bar;
    if (!bar)
        return false;
    // In Menu mode being collapsed is the same as being listed in the overflow menu, so no list
    // has to be searched.
    if (bar->overflowMode() == NavigationBar::Menu)
        return orv_d().mode == Orvane::ExpandingCollapsed;
    // In Popup mode only the buttons past the bar's end are listed.
    const NavigationBarOverflowMenuButton *overflow = bar->orv_d().overflowButton;
    if (!overflow)
        return false;
    const QList<QPointer<NavigationToolButton>> &list = overflow->overflowMenu()->overflowList;
    // An entry whose button has been deleted reads as null and so cannot match.
    return std::any_of(list.cbegin(), list.cend(), [this](const QPointer<NavigationToolButton> &b) { return b.data() == this; });
}

Orvane::ExpandingMode NavigationToolButton::contentExpandingMode() const
{
    // A listed button shows its whole label whatever mode the bar left it in; the stored mode
    // stays untouched.
    return isInOverflowMenu() ? Orvane::ExpandingFull : orv_d().mode;
}

bool NavigationToolButton::canExpand() const
{
    return orv_d().mode > Orvane::ExpandingFull;
}

bool NavigationToolButton::canReduce() const
{
    // The last step, to collapsed, is open only where a collapsed button can still be reached:
    // through the overflow menu or as a tile with a popup. Otherwise it stops at minimal.
    return orv_d().mode < (isPopupModeSupported() ? Orvane::ExpandingCollapsed : Orvane::ExpandingMinimal);
}

void NavigationToolButton::expand()
{
    // Modes are stepped by their number, here and in reduce(), so the enumerators must stay
    // consecutive, running from the full mode to the collapsed one.
    if (orv_d().mode > Orvane::ExpandingFull)
        orv_d().mode = Orvane::ExpandingMode(orv_d().mode - 1);
    layoutSizeChanged();
}

void NavigationToolButton::reduce()
{
    if (canReduce())
        orv_d().mode = Orvane::ExpandingMode(orv_d().mode + 1);
    layoutSizeChanged();
}

Qt::Orientation NavigationToolButton::orientation() const
{
    // Entries of the overflow menu lie horizontally even when their bar is vertical; layoutArea()
    // treats them as belonging to the top area for the same reason.
    if (!orv_d().bar || isInOverflowMenu())
        return Qt::Horizontal;
    return orv_d().bar->orientation();
}

Orvane::LayoutArea NavigationToolButton::layoutArea() const
{
    if (!orv_d().bar || isInOverflowMenu())
        return Orvane::TopArea;
    return barLayoutArea(orv_d().bar->parentWidget());
}

int NavigationToolButton::heightHint() const
{
    NavigationBar *bar = orv_d().bar;
    if (!bar)
        return orv_DPIScaled(50, this);
    // This is the thickness across the bar, hence the width of a vertical one. It asks the bar's
    // orientation, not the button's: a button in the overflow menu of a vertical bar 60 wide still
    // gets 60.
    return bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
}

QSize NavigationToolButton::calcIconSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const
{
    // The icon takes at most half the thickness: 25 pixels on a bar 50 high. The room is very wide
    // so that the height alone limits it.
    const int limit = qRound(heightHint() * 0.5);
    const QIcon icon = actualIcon();
    const QSize room(1000, limit);
    QSize size = icon.isNull() ? QSize(0, 0) : icon.actualSize(room, QIcon::Normal, QIcon::Off);
    // Above a device pixel ratio of 1 Qt answers a pixmap's own size for a
    // room much wider than tall, taller than the room: keep the icon in it.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    // Only the length along the bar goes to zero; the size across it stays, so the block keeps its
    // thickness.
    if (mode == Orvane::ExpandingCollapsed) {
        if (orientation == Qt::Horizontal)
            size.setWidth(0);
        else
            size.setHeight(0);
    }
    return size;
}

QSize NavigationToolButton::calcContentSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const
{
    // Measured as if horizontal and turned at the end. Without text the length is zero but the
    // thickness remains.
    QSize size(0, heightHint());
    const QString text = actualText();
    if (!text.isEmpty() && mode != Orvane::ExpandingCollapsed) {
        const int full = fontMetrics().boundingRect(text).width() + 2;
        int width = full;
        if (mode == Orvane::ExpandingCompact)
            width /= 2;
        else if (mode == Orvane::ExpandingMinimal)
            width /= 3;
        // A narrowed label keeps its first letter before the ellipsis: one
        // that showed only the ellipsis would name no command.
        const int leastNamed = fontMetrics().horizontalAdvance(text.left(1) + QChar(0x2026)) + 2;
        // With a least length of 20, a label 90 wide becomes 45 when compact and 30 when minimal;
        // one 24 wide becomes 20 instead of 8 when minimal; one 12 wide stays 12, as it never
        // grows past its full width.
        size.setWidth(qMin(full, qMax(width, leastNamed)));
    }
    if (orientation == Qt::Vertical)
        size.transpose();
    return size;
}

QSize NavigationToolButton::calcIconAndContentSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const
{
    const QSize icon = calcIconSize(mode, orientation);
    const QSize content = calcContentSize(mode, orientation);
    if (orientation == Qt::Horizontal) {
        QSize size(icon.width() + content.width(), qMax(icon.height(), content.height()));
        // The gap of 10 is added only between two visible parts: an icon 25 wide and a label 90
        // wide make 125, the icon alone 25.
        if (icon.width() > 0 && content.width() > 0)
            size.rwidth() += 10;
        return size;
    }
    QSize size(qMax(icon.width(), content.width()), icon.height() + content.height());
    if (icon.height() > 0 && content.height() > 0)
        size.rheight() += 10;
    return size;
}

QSize NavigationToolButton::calcSizeHint(Orvane::ExpandingMode mode, Qt::Orientation orientation,
                                         bool splitButtonEnabled) const
{
    const int thickness = heightHint();
    int along = 20;
    if (isSeparator()) {
        along = 3;
    } else {
        along += lengthAlong(orientation, calcIconAndContentSize(mode, orientation));
        // The minimum is applied before the split part is added, so the main part stays at least
        // square. On a bar 50 thick, content of 125 gives 145, or 174 with the split part; an icon
        // of 25 gives 50, or 79.
        along = qMax(along, thickness);
        if (splitButtonEnabled)
            along += SplitterLength + SplitPartLength;
    }
    return orientation == Qt::Horizontal ? QSize(along, thickness) : QSize(thickness, along);
}

QSize NavigationToolButton::sizeHint() const
{
    // In popup mode the content counts as empty, so the hint falls back to the bar's thickness: a
    // square for the icon tile, plus the split part if there is one.
    const Orvane::ExpandingMode mode = isPopupMode() ? Orvane::ExpandingCollapsed : contentExpandingMode();
    return calcSizeHint(mode, orientation(), isSplitButton());
}

bool NavigationToolButton::isSplitButton() const
{
    // A checkable action opens and closes the menu through its checked state, so the whole button
    // serves as the switch and no separate part is needed.
    return orv_d().menu && !isCheckable();
}

bool NavigationToolButton::isSplitButtonChecked() const
{
    if (isCheckable())
        return isChecked();
    return isMenuVisible();
}

// The split part trails the button: at its right, at its left in a
// right-to-left bar.
QRect NavigationToolButton::splitButtonRect() const
{
    // QRect::right() is the last pixel inside, hence the +1: a button 200 wide has its split part
    // from 174 to 199.
    const QRect r = rect();
    if (orientation() == Qt::Horizontal)
        return orv_navigationVisualRect(this, QRect(r.right() - SplitPartLength + 1, r.top(), SplitPartLength, r.height()));
    return QRect(r.left(), r.bottom() - SplitPartLength + 1, r.width(), SplitPartLength);
}

QRect NavigationToolButton::buttonRect() const
{
    QRect r = rect();
    if (isSplitButton()) {
        if (orientation() == Qt::Horizontal) {
            // For the same 200 pixels the main part ends at 170, which leaves 171 to 173 for the
            // splitter strip.
            r.setRight(r.right() - SplitPartLength - SplitterLength);
            r = orv_navigationVisualRect(this, r);
        } else {
            r.setBottom(r.bottom() - SplitPartLength - SplitterLength);
        }
    }
    return r;
}

bool NavigationToolButton::isActionVisible() const
{
    return !defaultAction() || defaultAction()->isVisible();
}

bool NavigationToolButton::isMenuVisible() const
{
    // The bar shows one current menu, so opening another button's menu closes this one without the
    // button having to be told.
    return orv_d().bar && orv_d().menu && orv_d().bar->currentMenu() == orv_d().menu;
}

void NavigationToolButton::setMenuVisible(bool visible)
{
    NavigationBar *bar = orv_d().bar;
    QWidget *menu = orv_d().menu;
    if (!bar || !menu)
        return;
    // Hiding clears the bar's menu only if it is this button's; a menu opened by another button
    // stays.
    if (visible)
        bar->setCurrentMenu(menu);
    else if (bar->currentMenu() == menu)
        bar->setCurrentMenu(nullptr);
}

void NavigationToolButton::splitButtonClick()
{
    NavigationBar *bar = orv_d().bar;
    QWidget *menu = orv_d().menu;
    if (!bar || !menu)
        return;
    bar->setCurrentMenu(bar->currentMenu() == menu ? nullptr : menu);
}

bool NavigationToolButton::isPopupMode() const
{
    // In Menu mode a collapsed button moves into the overflow menu and is shown there in full, so
    // it has no tile or popup of its own.
    if (orv_d().bar && orv_d().bar->overflowMode() == NavigationBar::Menu)
        return false;
    return orv_d().mode == Orvane::ExpandingCollapsed && !isInOverflowMenu();
}

bool NavigationToolButton::isPopupModeSupported() const
{
    if (orv_d().bar && orv_d().bar->overflowMode() == NavigationBar::Menu)
        return true;
    // The tile needs an icon to be recognised by, and the popup needs a text to show.
    return !actualIcon().isNull() && !actualText().isEmpty();
}

NavigationToolButtonPopup *NavigationToolButton::buttonPopup()
{
    // Created on first use and kept. The button is its parent, so it is deleted with the button;
    // hasButtonPopup() asks without creating it.
    if (!orv_d().popup)
        orv_d().popup = new NavigationToolButtonPopup(this);
    return orv_d().popup;
}

bool NavigationToolButton::hasButtonPopup() const
{
    return orv_d().popup != nullptr;
}

void NavigationToolButton::showContentInPopup()
{
    // Size and position are set before show(), so that the popup does not appear in the wrong
    // place first.
    updatePopupLayout();
    buttonPopup()->show();
}

void NavigationToolButton::updatePopupLayout()
{
    NavigationToolButtonPopup *popup = buttonPopup();
    // A popup takes the application's direction, not the button's.
    popup->setLayoutDirection(layoutDirection());
    const QSize size = popup->sizeHint();
    // Below the button from its leading edge.
    QPoint position = mapToGlobal(QPoint(0, height() + 1));
    // Here the right edges line up: for a button 50 wide and a popup 120 wide the popup starts at
    // -70 and ends at the button's last pixel.
    if (isRightToLeft())
        position = mapToGlobal(QPoint(width() - size.width(), height() + 1));
    popup->setGeometry(QRect(position, size));
}

void NavigationToolButton::layoutSizeChanged()
{
}

// Called on each resize. It is empty here because a plain button computes its rectangles while
// painting; NavigationWidgetButton places its widget in its own version.
void NavigationToolButton::updateLayout()
{
}

QBrush NavigationToolButton::getBackgroundBrush() const
{
    return palette().brush(QPalette::Current, backgroundRole());
}

QBrush NavigationToolButton::getCheckedBackgroundBrush() const
{
    // A checked button takes the menu's background, so that it looks joined to the open menu;
    // without a menu a dark shade marks it.
    if (QWidget *menu = orv_d().menu)
        return menu->palette().brush(QPalette::Current, menu->backgroundRole());
    return palette().brush(QPalette::Current, QPalette::Dark);
}

// The colour and rotation are fixed into the images here, so this has to run again when either
// changes. A palette change and actionChanged() both call it.
void NavigationToolButton::updateIcon()
{
    const Orvane::LayoutArea area = layoutArea();
    const QColor color = palette().color(foregroundRole());
    auto make = [&](const char *name) {
        return recoloured(rotatedFor(orv_navigationImage(QLatin1String(name)), area), color);
    };
    orv_d().separator = make("nav_separator.png");
    orv_d().splitter = make("nav_button_splitter.png");
    orv_d().arrowOn = make("nav_button_arrow_on.png");
    orv_d().arrowOff = make("nav_button_arrow_off.png");
}

void NavigationToolButton::actionChanged()
{
    updateToolTip();
    updateFocusPolicy();
    // Visibility is not passed on, because the bar decides which of its buttons are shown.
    followActionState(false);
    updateIcon();
    QAction *action = defaultAction();
    NavigationBar *bar = orv_d().bar;
    QWidget *menu = orv_d().menu;
    // For a checkable action the checked state drives the menu, and menuVisibleChanged() carries a
    // change the other way. Each side acts only on a difference, which keeps the two from calling
    // each other endlessly.
    if (action && action->isCheckable() && menu && bar) {
        if (action->isChecked())
            bar->setCurrentMenu(menu);
        else if (bar->currentMenu() == menu)
            bar->setCurrentMenu(nullptr);
    }
}

void NavigationToolButton::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is dropped because some platforms set it for arrow keys, and Alt+Down would
    // then not match.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool altDown = event->key() == Qt::Key_Down && modifiers == Qt::AltModifier;
    const bool f4 = event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier;
    NavigationBar *bar = orv_d().bar;
    QWidget *menu = orv_d().menu;
    if (!(altDown || f4) || !bar || !menu || !isEnabled()) {
        NavigationItem::keyPressEvent(event);
        return;
    }
    event->accept();
    // Both keys open the menu, but only F4 closes it again; Alt+Down on an open menu is accepted
    // and changes nothing. The event is accepted first, so the parent does not see the key.
    if (!isMenuVisible())
        bar->setCurrentMenu(menu);
    else if (f4)
        bar->setCurrentMenu(nullptr);
}

void NavigationToolButton::acceptClick()
{
    // The split part is tested before popup mode, so a collapsed button with a menu can open
    // either: the menu from its split part, the popup from its tile.
    if (orv_d().splitHovered && isSplitButton())
        splitButtonClick();
    else if (isPopupMode())
        showContentInPopup();
    else
        NavigationItem::acceptClick();
}

void NavigationToolButton::updateToolTip()
{
    NavigationItem::updateToolTip();
    // An empty brief leaves the application's caption.
    if (auto *pane = qobject_cast<NavigationSidePane *>(orv_d().menu.data()); pane && !brief().isEmpty())
        pane->setCaption(brief());
}

void NavigationToolButton::menuVisibleChanged(bool visible)
{
    QAction *action = defaultAction();
    // Comparing first prevents a needless change when the action itself opened or closed the menu.
    if (action && action->isCheckable() && action->isChecked() != visible)
        action->setChecked(visible);
    NavigationBar *bar = orv_d().bar;
    // A menu may be hidden without the bar, so the bar's current menu is cleared here. If the bar
    // has already moved on to another menu, that one is left alone.
    if (!visible && bar && orv_d().menu && bar->currentMenu() == orv_d().menu)
        bar->setCurrentMenu(nullptr);
}

void NavigationToolButton::calcContentRects(const QRect &rect, Orvane::ExpandingMode mode,
                                            Qt::Orientation orientation, QRect *iconRect,
                                            QRect *labelRect) const
{
    const QSize block = calcIconAndContentSize(mode, orientation);
    const QSize icon = calcIconSize(mode, orientation);
    const QSize label = calcContentSize(mode, orientation);
    // The block is centred, the icon placed at its start and the label at its end, so the gap
    // falls between them. In a rect of 145 a block of 125 starts at 10: icon 10 to 34, gap of 10,
    // label 45 to 134.
    const QRect b = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, block, rect);
    if (orientation == Qt::Horizontal) {
        *iconRect = QRect(b.left(), b.top() + (b.height() - icon.height()) / 2, icon.width(), icon.height());
        *labelRect = QRect(b.right() - label.width() + 1, b.top() + (b.height() - label.height()) / 2,
                           label.width(), label.height());
        // The icon leads: right of the label in a right-to-left button.
        if (isRightToLeft()) {
            *iconRect = QStyle::visualRect(Qt::RightToLeft, rect, *iconRect);
            *labelRect = QStyle::visualRect(Qt::RightToLeft, rect, *labelRect);
        }
    } else {
        *iconRect = QRect(b.left() + (b.width() - icon.width()) / 2, b.top(), icon.width(), icon.height());
        *labelRect = QRect(b.left() + (b.width() - label.width()) / 2, b.bottom() - label.height() + 1,
                           label.width(), label.height());
    }
}

void NavigationToolButton::paintContent(QPainter *painter, const QRect &rect, Orvane::ExpandingMode mode,
                                        Qt::Orientation orientation, bool underMouse)
{
    painter->setPen(palette().color(foregroundRole()));
    // A checked button gets no hover tint, so its background keeps matching the menu's. The
    // opacity goes back to 1.0 because icon and text are drawn with the same painter.
    if (underMouse && !isChecked()) {
        painter->setOpacity(0.3);
        painter->fillRect(rect, palette().brush(QPalette::Mid));
        painter->setOpacity(1.0);
    }
    if (isCheckable() && isChecked())
        painter->fillRect(rect, getCheckedBackgroundBrush());

    QRect iconRect, labelRect;
    calcContentRects(rect, mode, orientation, &iconRect, &labelRect);
    if (!iconRect.isEmpty())
        actualIcon().paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, isChecked() ? QIcon::On : QIcon::Off);

    const QString text = actualText();
    if (text.isEmpty() || labelRect.isEmpty())
        return;
    if (orientation == Qt::Horizontal) {
        const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, labelRect.width());
        // The label box is as tall as the bar: centre the line in it.
        painter->drawText(QRectF(labelRect), elided,
                          QTextOption(orv_navigationVisualAlignment(this, Qt::AlignLeft | Qt::AlignVCenter)));
    } else {
        // Read from bottom to top.
        painter->save();
        // The origin moves just below the label's bottom left corner; after the turn the x axis
        // runs up the bar. A label box 50 wide and 90 tall is therefore laid out as 90 by 50.
        painter->translate(labelRect.left(), labelRect.bottom() + 1);
        painter->rotate(-90);
        const QRect turned(0, 0, labelRect.height(), labelRect.width());
        const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, turned.width());
        painter->drawText(QRectF(turned), elided, QTextOption(Qt::AlignVCenter));
        painter->restore();
    }
}

void NavigationToolButton::paintPopupContent(QPainter *painter, const QRect &rect)
{
    // For a rect 50 high the pixmap is 35 square, the tile 27 and the arrow 14, starting at 21 in
    // both directions, so the arrow overlaps the tile's corner.
    const int side = int(0.7 * rect.height());
    if (side <= 0)
        return;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect tile = pixmap.rect().adjusted(0, 0, -8, -8);
        const int arrowSide = int(0.4 * pixmap.width());
        const QRect arrowRect(pixmap.width() - arrowSide, pixmap.height() - arrowSide, arrowSide, arrowSide);
        QRegion clip(pixmap.rect());
        // The cut is 2 pixels larger than the arrow on each side, which leaves a clear rim between
        // the arrow and the tile.
        clip -= QRegion(arrowRect.adjusted(-2, -2, 2, 2));
        p.setClipRegion(clip);
        p.fillRect(tile, palette().brush(QPalette::Mid));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(tile.adjusted(0, 0, -1, -1));
        // The icon shrinks to fit inside the tile's border but is never enlarged: in a tile of 27
        // the room is 21, so an icon of 25 is drawn at 21 and one of 16 stays 16.
        const QSize iconSize = calcIconSize(Orvane::ExpandingFull, Qt::Horizontal)
                                   .scaled(tile.adjusted(3, 3, -3, -3).size().boundedTo(
                                               calcIconSize(Orvane::ExpandingFull, Qt::Horizontal)),
                                           Qt::KeepAspectRatio);
        const QRect iconRect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, iconSize, tile);
        actualIcon().paint(&p, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        // The arrow lies in the corner just clipped out, so it would not show with the clip still
        // set.
        p.setClipping(false);
        static const QPixmap arrow =
            QPixmap::fromImage(orv_navigationImage(QStringLiteral("nav_button_popup_arrow.png")));
        if (!arrow.isNull())
            p.drawPixmap(arrowRect, arrow);
    }
    // The tile with its corner arrow faces the other way in a right-to-left bar.
    if (isRightToLeft())
        pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
    painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, pixmap.size(), rect), pixmap);
}

bool NavigationToolButton::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    else if (event->type() == QEvent::HoverMove)
        update();
    return NavigationItem::event(event);
}

void NavigationToolButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The QWidget version passes the event on to mousePressEvent(), so the second press of a quick
    // pair counts as an ordinary press.
    QWidget::mouseDoubleClickEvent(event);
    update();
}

void NavigationToolButton::updateHovered(const QPoint &pos)
{
    // At most one flag is set. The strip between the parts sets neither, and a click there goes to
    // the main part because acceptClick() asks only about the split part.
    orv_d().mainHovered = buttonRect().contains(pos);
    orv_d().splitHovered = !orv_d().mainHovered && isSplitButton() && splitButtonRect().contains(pos);
}

void NavigationToolButton::mouseMoveEvent(QMouseEvent *event)
{
    updateHovered(event->position().toPoint());
    NavigationItem::mouseMoveEvent(event);
}

void NavigationToolButton::mousePressEvent(QMouseEvent *event)
{
    // A press that no move preceded (a touch, a synthesised click) still
    // has to know which part it hit.
    updateHovered(event->position().toPoint());
    NavigationItem::mousePressEvent(event);
}

void NavigationToolButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Leaving the button brings no mouse move, only a repaint, so the flags are cleared here. Left
    // set, a later click from the keyboard could still go to the split part.
    if (!underMouse()) {
        orv_d().mainHovered = false;
        orv_d().splitHovered = false;
    }
    if (isSeparator()) {
        const QImage &image = orv_d().separator;
        painter.setOpacity(0.3);
        const QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, image.size(), rect());
        painter.drawImage(r, image);
        return;
    }
    if (isSplitButton()) {
        const QRect split = splitButtonRect();
        if (isSplitButtonChecked())
            painter.fillRect(split, getCheckedBackgroundBrush());
        painter.setOpacity(0.3);
        // Between the split part and the rest of the button.
        QRect strip = orientation() == Qt::Horizontal
                          ? QRect(isRightToLeft() ? split.right() + 1 : split.left() - SplitterLength, 0,
                                  SplitterLength, height())
                          : QRect(0, split.top() - SplitterLength, width(), SplitterLength);
        painter.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, orv_d().splitter.size(), strip),
                          orv_d().splitter);
        // While hovered, the opacity stays at 0.3 for both the arrow and the tint laid over it;
        // otherwise the arrow is drawn in full.
        if (!orv_d().splitHovered)
            painter.setOpacity(1.0);
        const QImage &arrow = isSplitButtonChecked() ? orv_d().arrowOn : orv_d().arrowOff;
        painter.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, arrow.size(), split), arrow);
        if (orv_d().splitHovered && !isSplitButtonChecked())
            painter.fillRect(split, palette().brush(QPalette::Mid));
        painter.setOpacity(1.0);
    }
    if (isPopupMode()) {
        if (orv_d().mainHovered)
            painter.setOpacity(0.3);
        paintPopupContent(&painter, buttonRect());
        if (orv_d().mainHovered)
            painter.fillRect(buttonRect(), palette().brush(QPalette::Mid));
        painter.setOpacity(1.0);
    } else {
        // The hover flag of the main part is passed, not underMouse(), so pointing at the split
        // part does not light up the rest.
        paintContent(&painter, buttonRect(), contentExpandingMode(), orientation(), orv_d().mainHovered);
    }
    // Painted last so that the content does not cover the frame, and after the opacity is back at
    // 1.0.
    paintFocus(&painter);
}

void NavigationToolButton::resizeEvent(QResizeEvent *event)
{
    NavigationItem::resizeEvent(event);
    updateLayout();
}

bool NavigationToolButton::hitButton(const QPoint &pos) const
{
    // The whole rectangle counts, split part and strip included; which part was meant is settled
    // later in acceptClick().
    return NavigationItem::hitButton(pos);
}

// NavigationWidgetButton

class NavigationWidgetButtonPrivate
{
public:
    // Guarded: the application (or the widget action owning it) may delete
    // the hosted widget before the button.
    QPointer<QWidget> widget;
};

NavigationWidgetButton::NavigationWidgetButton(NavigationBar *navigationBar)
    : NavigationToolButton(navigationBar)
    , orv_d_ptr(new NavigationWidgetButtonPrivate)
{
}

NavigationWidgetButton::~NavigationWidgetButton()
{
    // The button owns the hosted widget, whether it sits in the button or in the popup. If it has
    // been deleted already, the pointer is null and the delete does nothing.
    delete orv_d().widget;
    delete orv_d_ptr;
}

QWidget *NavigationWidgetButton::widget() const
{
    return orv_d().widget;
}

void NavigationWidgetButton::setWidget(QWidget *widget)
{
    // Needed for more than speed: without it, setting the same widget again would delete it and
    // then go on using it.
    if (widget == orv_d().widget)
        return;
    delete orv_d().widget;
    orv_d().widget = widget;
    if (orv_d().widget)
        orv_d().widget->setParent(this);
}

QWidget *NavigationWidgetButton::takeWidget()
{
    QWidget *widget = orv_d().widget;
    // From here the caller owns the widget, and the destructor no longer deletes it. It comes back
    // hidden and without a parent, or null if there was none.
    orv_d().widget = nullptr;
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
    }
    return widget;
}

QSize NavigationWidgetButton::calcContentSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const
{
    if (!orv_d().widget)
        return NavigationToolButton::calcContentSize(mode, orientation);
    // The size comes from the widget's own hint, not from the bar's thickness. A width of 150
    // becomes 75 when compact, 50 when minimal and 0 when collapsed; for a vertical bar the sides
    // are then swapped.
    QSize size = orv_d().widget->sizeHint();
    if (mode == Orvane::ExpandingCollapsed)
        size.setWidth(0);
    else if (mode == Orvane::ExpandingMinimal)
        size.setWidth(size.width() / 3);
    else if (mode == Orvane::ExpandingCompact)
        size.setWidth(size.width() / 2);
    if (orientation == Qt::Vertical)
        size.transpose();
    return size;
}

bool NavigationWidgetButton::isPopupMode() const
{
    const bool vertical = navigationBar() && orientation() == Qt::Vertical;
    // A hosted widget is not turned as a label is, so on a vertical bar it is shown in the popup
    // whatever the mode.
    if (vertical && !isInOverflowMenu())
        return true;
    return NavigationToolButton::isPopupMode();
}

bool NavigationWidgetButton::isPopupModeSupported() const
{
    // A hosted widget is enough content for the popup, even without an icon or a text.
    return orv_d().widget ? true : NavigationToolButton::isPopupModeSupported();
}

void NavigationWidgetButton::layoutSizeChanged()
{
    if (!orv_d().widget)
        return;
    // The widget lives in the popup in popup mode and in the button otherwise. setParent() hides
    // what it moves, hence the show() after it; inside a closed popup the widget appears when the
    // popup does.
    if (isPopupMode()) {
        NavigationToolButtonPopup *popup = buttonPopup();
        if (orv_d().widget->parentWidget() != popup)
            orv_d().widget->setParent(popup);
        orv_d().widget->show();
    } else if (orv_d().widget->parentWidget() != this) {
        orv_d().widget->setParent(this);
        updateLayout();
        orv_d().widget->show();
    }
}

QSize NavigationWidgetButton::sizeHint() const
{
    // Orientation and overflow membership can change without a call to setExpandingMode(), so the
    // widget's parent is brought up to date whenever the size is asked for.
    const_cast<NavigationWidgetButton *>(this)->layoutSizeChanged();
    return NavigationToolButton::sizeHint();
}

// The widget must not be null, and rect is in the coordinates of its current parent. The widget
// takes the place of the label, beside the icon.
void NavigationWidgetButton::placeWidget(const QRect &rect, Orvane::ExpandingMode mode, Qt::Orientation orientation)
{
    QRect iconRect, labelRect;
    calcContentRects(rect, mode, orientation, &iconRect, &labelRect);
    orv_d().widget->setGeometry(labelRect);
}

void NavigationWidgetButton::updateLayout()
{
    // A widget in the popup uses the popup's coordinates, so a resize of the button must leave it
    // alone; updatePopupLayout() places it there.
    if (orv_d().widget && orv_d().widget->parentWidget() == this)
        placeWidget(buttonRect(), contentExpandingMode(), orientation());
}

void NavigationWidgetButton::updatePopupLayout()
{
    // The base version goes first because it gives the popup the size that the widget is then
    // fitted into.
    NavigationToolButton::updatePopupLayout();
    if (orv_d().widget) {
        NavigationToolButtonPopup *popup = buttonPopup();
        if (orv_d().widget->parentWidget() != popup)
            orv_d().widget->setParent(popup);
        orv_d().widget->show();
        const QSize size = popup->rect().isEmpty() ? popup->sizeHint() : popup->size();
        // Mode and orientation match those the popup paints with, so the widget lands next to the
        // painted icon.
        placeWidget(QRect(QPoint(0, 0), size), Orvane::ExpandingFull, Qt::Horizontal);
    }
}
