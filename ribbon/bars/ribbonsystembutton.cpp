/*
 * Implements a tool button that opens either a menu or a backstage view. Both hang on the button's
 * default action: the menu is set on it, and the view's open slot is connected to its triggered
 * signal, so attaching a view deletes the menu. A button built with a ribbon bar also filters the
 * application's events and, in icon-only style, takes presses and hovers over the bar's title area
 * as its own. Setting a menu creates the default action on demand, while attaching a view needs
 * one to exist already.
 */
#include "ribbonsystembutton.h"

#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include "commonstyle.h"
#include "ribbonsystembuttonstyleoption.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPointingDevice>
#include <QtWidgets/QApplication>

class RibbonSystemButtonPrivate
{
public:
    explicit RibbonSystemButtonPrivate(RibbonSystemButton *button)
        : orv_q_ptr(button)
    {
    }
    ORV_DECLARE_PUBLIC(RibbonSystemButton)

    QWidget *titleArea() const;
    void repaintTitleArea();

    RibbonSystemButton *orv_q_ptr;
    // Set only by the constructor that takes a bar. While it is null, or after the bar is
    // destroyed, the button sizes itself like a plain tool button and ignores the title area.
    QPointer<RibbonBar> m_bar;
    // Guarded: the application owns the view and may delete it while attached.
    QPointer<QObject> m_view;
};

QWidget *RibbonSystemButtonPrivate::titleArea() const
{
    if (m_bar == nullptr)
        return nullptr;
    return RibbonBarPrivate::get(m_bar.data())->titleBarWidget();
}

// Refreshes the button together with a patch of the same size at the title area's top left corner:
// a 32 by 24 button updates (0, 0, 32, 24) there. Does nothing without a bar or outside icon-only
// style.
void RibbonSystemButtonPrivate::repaintTitleArea()
{
    RibbonSystemButton &q = orv_p();
    if (m_bar == nullptr || q.toolButtonStyle() != Qt::ToolButtonIconOnly)
        return;
    if (QWidget *title = titleArea())
        title->update(QRect(0, 0, q.width(), q.height()));
    q.update();
}

RibbonSystemButton::RibbonSystemButton(QWidget *parent)
    : QToolButton(parent)
    , orv_d_ptr(new RibbonSystemButtonPrivate(this))
{
}

// The parent comes from ribbonBarView(), so the bar itself is remembered in m_bar instead of being
// read back from parent().
RibbonSystemButton::RibbonSystemButton(RibbonBar *bar)
    : QToolButton(RibbonBarPrivate::get(bar)->ribbonBarView())
    , orv_d_ptr(new RibbonSystemButtonPrivate(this))
{
    orv_d().m_bar = bar;
    // A filter on the application sees events of other objects too, so eventFilter first sorts out
    // those not meant for the title area.
    qApp->installEventFilter(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

RibbonSystemButton::~RibbonSystemButton()
{
    if (orv_d().m_bar != nullptr)
        qApp->removeEventFilter(this);
    delete orv_d_ptr;
}

RibbonBar *RibbonSystemButton::ribbonBar() const
{
    return orv_d().m_bar;
}

RibbonBackstageView *RibbonSystemButton::backstage() const
{
    return qobject_cast<RibbonBackstageView *>(orv_d().m_view.data());
}

// A null view, or a button without a default action, leaves the current view and menu as they are.
void RibbonSystemButton::setBackstage(RibbonBackstageView *backstage)
{
    RibbonSystemButtonPrivate &d = orv_d();
    QAction *action = defaultAction();
    if (backstage == nullptr || action == nullptr)
        return;
    // A shown view that stops being the ribbon's closes first, so that the
    // ribbon gets its tabs and this button back.
    if (RibbonBackstageView *old = this->backstage(); old != nullptr && old != backstage && old->isVisible()) {
        // Closing can run outside code. The button, the new view and the default action are
        // checked again before any of them is touched.
        QPointer<RibbonSystemButton> guard(this);
        QPointer<RibbonBackstageView> next(backstage);
        RibbonBackstageViewPrivate::get(old)->close();
        if (guard == nullptr || next == nullptr || defaultAction() != action)
            return;
    }
    // Attaching the same view twice must not leave two connections, or one trigger would call open
    // twice.
    if (d.m_view != nullptr)
        disconnect(action, &QAction::triggered, d.m_view.data(), nullptr);
    d.m_view = nullptr;
    if (QMenu *menu = action->menu<QMenu *>()) {
        // The action lets go of the menu before it is deleted, so it never refers to a dead one.
        action->setMenu(static_cast<QMenu *>(nullptr));
        delete menu;
    }
    d.m_view = backstage;
    connect(action, &QAction::triggered, backstage, &RibbonBackstageView::open);
}

RibbonSystemMenu *RibbonSystemButton::systemMenu() const
{
    QAction *action = defaultAction();
    return action != nullptr ? qobject_cast<RibbonSystemMenu *>(action->menu<QMenu *>()) : nullptr;
}

// Creates a default action owned by the button if there is none. A null menu removes and deletes
// the current one.
void RibbonSystemButton::setSystemMenu(RibbonSystemMenu *menu)
{
    QAction *action = defaultAction();
    if (action == nullptr) {
        action = new QAction(this);
        setDefaultAction(action);
    }
    QMenu *previous = action->menu<QMenu *>();
    // Setting the menu that is already there must not delete it.
    if (previous != nullptr && previous != menu) {
        action->setMenu(static_cast<QMenu *>(nullptr));
        delete previous;
    }
    action->setMenu(static_cast<QMenu *>(menu));
}

QColor RibbonSystemButton::backgroundColor() const
{
    return palette().color(QPalette::Button);
}

void RibbonSystemButton::setBackgroundColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Button, QBrush(color));
    setPalette(pal);
    update();
}

void RibbonSystemButton::initButtonStyleOption(RibbonSystemButtonStyleOption *option) const
{
    initStyleOption(option);
}

// With text 40 wide, a 16 by 16 icon and a font height of 14, the contents are 40 + 16 + 4 = 60 by
// 16 before the style adds its part. Without an icon only the gap of 4 goes; the icon width still
// counts.
QSize RibbonSystemButton::sizeHint() const
{
    if (orv_d().m_bar == nullptr)
        return QToolButton::sizeHint();
    RibbonSystemButtonStyleOption option;
    initStyleOption(&option);
    const QFontMetrics fm = fontMetrics();
    int width = fm.size(Qt::TextShowMnemonic, option.text).width() + option.iconSize.width();
    if (!option.icon.isNull())
        width += 4;
    int height = qMax(option.iconSize.height(), fm.height());
    if (height <= 0)
        height = 0;
    return style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_RibbonSystemButton), &option,
                                     QSize(width, height), this);
}

bool RibbonSystemButton::event(QEvent *event)
{
    const bool result = QToolButton::event(event);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        orv_d().repaintTitleArea();
        break;
    default:
        break;
    }
    return result;
}

// Only watches the title area: each path ends in the base filter, which lets the event through, so
// the title area still gets it.
bool RibbonSystemButton::eventFilter(QObject *object, QEvent *event)
{
    RibbonSystemButtonPrivate &d = orv_d();
    if (d.m_bar == nullptr || toolButtonStyle() != Qt::ToolButtonIconOnly)
        return QToolButton::eventFilter(object, event);
    QWidget *title = d.titleArea();
    if (title == nullptr || object != title)
        return QToolButton::eventFilter(object, event);

    // Positions are taken from the event and compared in the button's own
    // coordinates, wherever the button and the title area sit.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF local = mapFromGlobal(mouse->globalPosition());
        if (rect().contains(local.toPoint())) {
            // The copy carries button coordinates and goes straight to event(), so it does not
            // pass through the application's filters again.
            QMouseEvent press(QEvent::MouseButtonPress, local, mouse->globalPosition(), mouse->button(),
                              mouse->buttons(), mouse->modifiers(), QPointingDevice::primaryPointingDevice());
            this->event(&press);
        }
        break;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        auto *hover = static_cast<QHoverEvent *>(event);
        const QPoint local = mapFrom(title, hover->position().toPoint());
        // Qt keeps this flag for the widget really under the pointer, here the title area, so the
        // button's is set by hand to give it the hover look.
        if (rect().contains(local))
            setAttribute(Qt::WA_UnderMouse, true);
        else if (event->type() == QEvent::HoverLeave)
            setAttribute(Qt::WA_UnderMouse, false);
        d.repaintTitleArea();
        break;
    }
    default:
        break;
    }
    return QToolButton::eventFilter(object, event);
}

// A press while the view is shown closes it and stops there. Passed on, it would start a click
// whose trigger opens the view again.
void RibbonSystemButton::mousePressEvent(QMouseEvent *event)
{
    RibbonSystemButtonPrivate &d = orv_d();
    if (RibbonBackstageView *view = backstage()) {
        if (view->isVisible()) {
            RibbonBackstageViewPrivate::get(view)->close();
            return;
        }
    }
    QPointer<RibbonSystemButton> guard(this);
    d.repaintTitleArea();
    QToolButton::mousePressEvent(event);
    // The menu ran modally; the application may have deleted the button.
    if (!guard.isNull())
        d.repaintTitleArea();
}

void RibbonSystemButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    RibbonSystemButtonStyleOption option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, &painter, this);
}
