/*
 * A tab is a widget that keeps its own text, icon, shortcut and close button state but asks the
 * bar for its index and whether it is current. A press outside the close button selects the tab
 * and is then handed to the bar, which tracks it for dragging; a press on the close button is
 * remembered and acted on at release. For painting, initStyleOption() gathers the state of tab and
 * bar, paint() draws the tab, and paintCloseButton() draws the button on top. Size hints use the
 * same option, so measuring and drawing agree.
 */
#include "abstracttabbar_p.h"

#include "paintinghelpers.h"
#include "styleoptiontab.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

// --- AbstractTab ---

AbstractTab::AbstractTab(AbstractTabBar *bar, const QIcon &icon, const QString &text)
    : QWidget(bar)
    , orv_d_ptr(new AbstractTabPrivate)
{
    AbstractTabPrivate &d = orv_d();
    d.tabBar = bar;
    d.icon = icon;
    d.text = text;
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive just while a button is held, and the close button would not
    // react to the pointer.
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    // Comes last, as it needs both the bar and the text.
    updateShortcut();
}

AbstractTab::~AbstractTab()
{
    delete orv_d().animation;
    delete orv_d_ptr;
}

AbstractTabBar *AbstractTab::tabBar() const { return orv_d().tabBar; }
QString AbstractTab::text() const { return orv_d().text; }
QIcon AbstractTab::icon() const { return orv_d().icon; }
QString AbstractTab::toolTipText() const { return orv_d().toolTip; }
QObject *AbstractTab::object() const { return orv_d().object; }
void AbstractTab::setObject(QObject *object) { orv_d().object = object; }
int AbstractTab::dragOffset() const { return orv_d().dragOffset; }
QSize AbstractTab::cachedSizeHint() const { return orv_d().sizeHint; }
QSize AbstractTab::cachedMinimumSize() const { return orv_d().minimumSize; }
int AbstractTab::shortcutId() const { return orv_d().shortcutId; }

// Looked up on each call instead of stored, so it stays right when tabs are moved or closed; -1
// without a bar.
int AbstractTab::index() const
{
    const AbstractTabBar *bar = orv_d().tabBar;
    return bar != nullptr ? bar->tabIndex(this) : -1;
}

bool AbstractTab::isCurrent() const
{
    const AbstractTabBar *bar = orv_d().tabBar;
    return bar != nullptr && bar->currentTab() == this;
}

void AbstractTab::setText(const QString &text)
{
    AbstractTabPrivate &d = orv_d();
    if (d.text == text)
        return;
    d.text = text;
    // The new text may carry another mnemonic, and it may need another width, hence the layout
    // below.
    updateShortcut();
    if (d.tabBar != nullptr)
        d.tabBar->updateLayout(true);
}

void AbstractTab::updateShortcut()
{
    AbstractTabPrivate &d = orv_d();
    if (d.tabBar == nullptr)
        return;
    // The old key is given up before a new one is taken, or it would stay grabbed; id 0 stands for
    // no shortcut. The bar does the grabbing, so the shortcut event goes to the bar. A text such
    // as "&File" gives Alt+F.
    if (d.shortcutId != 0)
        d.tabBar->releaseShortcut(d.shortcutId);
    d.shortcutId = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(d.text);
    if (!mnemonic.isEmpty()) {
        d.shortcutId = d.tabBar->grabShortcut(mnemonic, Qt::WindowShortcut);
        d.tabBar->setShortcutEnabled(d.shortcutId, isEnabled());
    }
}

// Lets a dragged tab glide from its present offset back to 0. The animation object is made on
// first use and kept for later drags.
void AbstractTab::startAnimation(AbstractTabBar *bar, int duration)
{
    AbstractTabPrivate &d = orv_d();
    if (bar == nullptr)
        return;
    // The style asks for no animations, so the bar is told at once that the move has ended.
    if (bar->style()->styleHint(QStyle::SH_Widget_Animation_Duration, nullptr, bar) <= 0) {
        bar->orv_d().moveTabStopped(bar->tabIndex(this));
        return;
    }
    if (d.animation == nullptr)
        d.animation = new DragTabAnimation(this, bar);
    d.animation->stop();
    d.animation->setStartValue(d.dragOffset);
    d.animation->setEndValue(0);
    d.animation->setDuration(qMax(0, duration));
    d.animation->start();
}

void AbstractTab::initBasicStyleOption(StyleOptionTab *option) const
{
    const AbstractTabPrivate &d = orv_d();
    const AbstractTabBar *bar = d.tabBar;
    const int index = this->index();
    // A tab that is not in the bar leaves the option as it was.
    if (option == nullptr || index < 0)
        return;
    const AbstractTabBarPrivate &bd = bar->orv_d();
    option->initFrom(this);
    // initFrom() sets the focus flag from the widget; it is given back below for the current tab
    // alone.
    option->state &= ~QStyle::State_HasFocus;
    if (index == bd.pressedIndex)
        option->state |= QStyle::State_Sunken;
    if (index == bd.currentIndex) {
        option->state |= QStyle::State_Selected;
        if (hasFocus())
            option->state |= QStyle::State_HasFocus;
    }
    if (!isEnabled())
        option->state &= ~QStyle::State_Enabled;
    if (isActiveWindow())
        option->state |= QStyle::State_Active;
    option->shape = QTabBar::RoundedNorth;
    option->row = 0;
    option->text = d.text;
    option->icon = d.icon;
    option->iconSize = bar->iconSize();
    option->documentMode = false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    option->tabIndex = index;
#endif
    if (bd.tabsClosable) {
        int state = QStyle::State_Enabled;
        if (d.closeHovered)
            state |= QStyle::State_MouseOver;
        if (d.closePressed)
            state |= QStyle::State_Sunken;
        option->closeButtonState = state;
        option->rightButtonSize = QSize(style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, bar),
                                        style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, bar));
    } else {
        // An empty size means no close button: sizeForText() then reserves no room and
        // paintCloseButton() returns early.
        option->rightButtonSize = QSize();
    }
    // The check for 0 or more matters when no tab is current: with -1, tab 0 would pass for the
    // one after the current tab.
    if (bd.currentIndex >= 0 && index == bd.currentIndex + 1)
        option->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (bd.currentIndex >= 0 && index == bd.currentIndex - 1)
        option->selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        option->selectedPosition = QStyleOptionTab::NotAdjacent;
    // The pressed tab is lifted out during a drag, so the tabs beside it are drawn as ends of a
    // row. With tab 2 dragged, tab 3 is a beginning and tab 1 an end.
    const bool first = index == bd.firstVisible || (bd.dragging && index == bd.pressedIndex + 1);
    const bool last = index == bd.lastVisible || (bd.dragging && index == bd.pressedIndex - 1);
    if (first && last)
        option->position = QStyleOptionTab::OnlyOneTab;
    else if (first)
        option->position = QStyleOptionTab::Beginning;
    else if (last)
        option->position = QStyleOptionTab::End;
    else
        option->position = QStyleOptionTab::Middle;
}

void AbstractTab::initStyleOption(StyleOptionTab *option) const
{
    initBasicStyleOption(option);
}

void AbstractTab::clicked()
{
    if (AbstractTabBar *bar = orv_d().tabBar)
        bar->setCurrentIndex(index());
}

void AbstractTab::dblClicked()
{
}

void AbstractTab::paint(QPainter *painter, const StyleOptionTab *option)
{
    style()->drawControl(QStyle::CE_TabBarTab, option, painter, this);
    // A preview needs both a picture and a place for it.
    if (option->previewPixmap.isNull() || option->previewRect.isEmpty())
        return;
    painter->save();
    // Previews of tabs that are not selected are drawn faintly; restore() below undoes this, the
    // pen and the clipping.
    if (!(option->state & QStyle::State_Selected))
        painter->setOpacity(0.3);
    const QRect r = option->previewRect;
    painter->fillRect(r, option->palette.brush(QPalette::Window));
    painter->drawPixmap(r.adjusted(0, 3, 0, -3), option->previewPixmap);
    painter->setPen(option->palette.color(QPalette::Shadow));
    painter->setClipRect(r);
    orv_drawRect(painter, r.adjusted(0, 0, option->position == QStyleOptionTab::End ? -1 : 0, -1));
    painter->restore();
}

// Measures the tab as if it had the given text, so that sizeHint() and minimumSizeHint() share one
// calculation. With a close button and an icon 16 wide each and a text of 60, the width is 4 + 4 +
// 16 + 16 + 60 = 100 plus the style's spacing, before the style adjusts it.
QSize AbstractTab::sizeForText(const QString &text) const
{
    StyleOptionTab option;
    initStyleOption(&option);
    option.text = text;
    const AbstractTabBar *bar = orv_d().tabBar;
    const QSize iconSize = orv_d().icon.isNull() ? QSize(0, 0) : option.iconSize;
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, bar);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, bar);
    int pad = 0;
    int closeWidth = 0;
    if (!option.rightButtonSize.isEmpty()) {
        closeWidth = option.rightButtonSize.width();
        pad = 4;
    }
    const int iconPad = option.icon.isNull() ? 0 : 4;
    // The mnemonic's ampersand takes no width.
    const QSize textSize = option.fontMetrics.size(Qt::TextShowMnemonic, text);
    const QSize contents(pad + iconPad + closeWidth + iconSize.width() + textSize.width() + hspace,
                         qMax(qMax(textSize.height(), iconSize.height()), 0) + vspace);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, bar);
}

QSize AbstractTab::sizeHint() const
{
    return sizeForText(orv_d().text);
}

QSize AbstractTab::minimumSizeHint() const
{
    return sizeForText(QStringLiteral("XX..."));
}

bool AbstractTab::event(QEvent *event)
{
    return QWidget::event(event);
}

void AbstractTab::mousePressEvent(QMouseEvent *event)
{
    AbstractTabPrivate &d = orv_d();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Found from the press itself: the tab may have moved under a pointer
    // that stayed where it was (the tab before it closed).
    if (AbstractTabBarPrivate::hoverClose(this, event->position().toPoint())) {
        // The press is just noted: the tab is not selected, and closing waits for the release.
        d.closePressed = true;
    } else {
        // A receiver of the change of tab may delete the bar and this tab.
        const QPointer<AbstractTab> guard(this);
        clicked();
        if (guard.isNull())
            return;
        // The bar tracks the press for dragging.
        if (AbstractTabBar *bar = d.tabBar) {
            // The event holds positions within this tab, while the bar expects its own: a press at
            // 5 in a tab that starts at 100 becomes 105.
            const QPointF pos = mapTo(bar, event->position());
            QMouseEvent forwarded(event->type(), pos, event->globalPosition(), event->button(), event->buttons(),
                                  event->modifiers(), event->pointingDevice());
            bar->mousePressEvent(&forwarded);
        }
    }
    event->accept();
    update();
}

void AbstractTab::mouseReleaseEvent(QMouseEvent *event)
{
    AbstractTabPrivate &d = orv_d();
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Closing needs both the press and the release on the button, so a user can still back out by
    // moving away.
    if (d.closeHovered && d.closePressed) {
        // Cleared before the bar is called, since closing may end this tab; after the call just
        // the event is touched.
        d.closePressed = false;
        if (AbstractTabBar *bar = d.tabBar)
            bar->closeButtonPressed(index());
        event->accept();
        return;
    }
    d.closePressed = false;
    update();
    // Passed on to the parent widgets, so that the bar can learn that the button was let go.
    event->ignore();
}

void AbstractTab::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The second press of two quick ones on close buttons closes too: the
    // tab under the pointer may be another one since the first closed.
    if (AbstractTabBarPrivate::hoverClose(this, event->position().toPoint())) {
        // Qt sends a double click in place of the second press, so the press is noted here and the
        // release then closes as usual.
        orv_d().closePressed = true;
        event->accept();
        update();
        return;
    }
    dblClicked();
    event->accept();
}

void AbstractTab::keyPressEvent(QKeyEvent *event)
{
    // Before the scroll container, which would only scroll on arrows.
    AbstractTabBar *bar = orv_d().tabBar;
    // The bar gets the first try at a key; what it does not take goes the usual way through
    // QWidget.
    if (bar != nullptr && bar->orv_d().handleKey(event, this))
        return;
    QWidget::keyPressEvent(event);
}

void AbstractTab::mouseMoveEvent(QMouseEvent *event)
{
    AbstractTabBarPrivate::hoverClose(this, event->position().toPoint());
    // QWidget's handler ignores the event, which lets it travel on to the parent widgets.
    QWidget::mouseMoveEvent(event);
}

void AbstractTab::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Entering carries a position, so the close button responds even if the pointer comes to rest
    // right on it.
    AbstractTabBarPrivate::hoverClose(this, event->position().toPoint());
    update();
}

void AbstractTab::leaveEvent(QEvent *event)
{
    // A leave event has no position to test, so the state is set directly.
    AbstractTabBarPrivate::setCloseHovered(this, false);
    QWidget::leaveEvent(event);
    update();
}

void AbstractTab::paintEvent(QPaintEvent *)
{
    const AbstractTabBar *bar = orv_d().tabBar;
    if (bar == nullptr || index() < 0)
        return;
    // While it is dragged, the current tab leaves its own place unpainted.
    if (bar->isDragging() && isCurrent())
        return;
    QPainter painter(this);
    // The preview picture is scaled to its rectangle in paint().
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    StyleOptionTab option;
    initStyleOption(&option);
    paint(&painter, &option);
    paintCloseButton(&painter, option);
}

void AbstractTab::paintCloseButton(QPainter *painter, const StyleOptionTab &option)
{
    // Drawn here, not by the style's tab label: every style then shows it,
    // also one whose label draws only text and icon. Its state follows Qt's
    // tab close buttons: raised while hovered, selected on the current tab.
    if (option.rightButtonSize.isEmpty())
        return;
    const AbstractTabPrivate &d = orv_d();
    // The copy brings along basics such as palette and direction; the rectangle and the state are
    // replaced below.
    QStyleOption close(option);
    close.rect = style()->subElementRect(QStyle::SE_TabBarTabRightButton, &option, this);
    if (close.rect.isEmpty())
        return;
    close.state = QStyle::State_AutoRaise;
    if (option.state & QStyle::State_Enabled)
        close.state |= QStyle::State_Enabled;
    if (option.state & QStyle::State_Active)
        close.state |= QStyle::State_Active;
    if (option.state & QStyle::State_Selected)
        close.state |= QStyle::State_Selected;
    // A press moved off the button shows it neither sunken nor raised, which tells that letting go
    // will not close the tab.
    if (d.closePressed && d.closeHovered)
        close.state |= QStyle::State_Sunken;
    else if (d.closeHovered)
        close.state |= QStyle::State_Raised | QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &close, painter, this);
}
