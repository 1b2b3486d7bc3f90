/*
 * Turns the actions of a status bar into widgets: actionEvent makes a button or separator for an
 * added action, matches its visibility to the action's and deletes it on removal. To know which
 * widgets are normal and which permanent, rebuild reads them back from QStatusBar's layout into
 * two lists. Child and layout events mark these lists stale, and they are filled again when next
 * needed. A group keeps its own row of adjoining buttons in a similar way and numbers them after
 * each insertion or removal.
 */
#include "ribbonstatusbar.h"

#include "ribbonclickfocus_p.h"
#include "ribbonfontfollow_p.h"

#include <QtCore/QPointer>
#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QStyleOption>

namespace {

// Dynamic property that ties a widget to its action. It serves buttons and separators alike; a
// separator is given no default action to search by.
const char *const ActionWidgetProperty = "__orv_StatusBarAction";

// Null for a widget without the property, such as the size grip or a widget the application added
// itself.
QAction *actionOfWidget(const QWidget *widget)
{
    return qvariant_cast<QAction *>(widget->property(ActionWidgetProperty));
}

// The layout that holds the widget directly, searched depth first.
QLayout *layoutHolding(QLayout *layout, const QWidget *widget)
{
    if (layout == nullptr)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        // The items may sit in a layout nested inside the bar's own, so inner layouts are searched
        // as well and the innermost holder is returned.
        if (QLayout *inner = item->layout()) {
            if (QLayout *found = layoutHolding(inner, widget))
                return found;
        }
    }
    return nullptr;
}

} // namespace

// Caches which widgets stand in which section of the bar. The lists are valid only while m_stale
// is false, so call rebuild before reading them.
class RibbonStatusBarPrivate
{
public:
    ORV_DECLARE_PUBLIC(RibbonStatusBar)
    explicit RibbonStatusBarPrivate(RibbonStatusBar *bar)
        : orv_q_ptr(bar)
    {
    }

    QWidget *widgetFor(const QAction *action) const;
    void markStale();
    void rebuild();

    RibbonStatusBar *orv_q_ptr;
    bool m_stale = true;
    // Set only while addPermanentAction runs; actionEvent reads it to choose the section.
    bool m_addingPermanent = false;
    QPointer<QSizeGrip> m_sizeGrip;
    // Both lists run from the right end of the row to the left. The pointers are guarded, as the
    // widgets may be deleted while listed.
    QList<QPointer<QWidget>> m_normalWidgets;
    QList<QPointer<QWidget>> m_permanentWidgets;
};

// The action must not be null: a null one would match the first child that carries no action.
// Callers check event->before() for this reason.
QWidget *RibbonStatusBarPrivate::widgetFor(const QAction *action) const
{
    const QList<QWidget *> children = orv_p().findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (actionOfWidget(child) == action)
            return child;
    }
    return nullptr;
}

// Empties the lists at once, so that no outdated entry stays readable until the next rebuild. If
// already stale, they are empty and nothing is left to do.
void RibbonStatusBarPrivate::markStale()
{
    if (m_stale)
        return;
    m_stale = true;
    m_normalWidgets.clear();
    m_permanentWidgets.clear();
    m_sizeGrip = nullptr;
}

// Finds the row by looking for the layout of the first child that has one, then sorts its widgets
// by the side of the stretch they are on. For a row A, B, stretch, C, D the walk from the right
// gives D, C as permanent and B, A as normal. Without such a child both lists stay empty.
void RibbonStatusBarPrivate::rebuild()
{
    if (!m_stale)
        return;
    RibbonStatusBar &q = orv_p();
    m_normalWidgets.clear();
    m_permanentWidgets.clear();
    m_sizeGrip = q.findChild<QSizeGrip *>(QString(), Qt::FindDirectChildrenOnly);
    QLayout *row = nullptr;
    const QList<QWidget *> children = q.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // The grip need not share a layout with the items, so finding its layout could lead to the
        // wrong row.
        if (child == m_sizeGrip)
            continue;
        row = layoutHolding(q.layout(), child);
        if (row != nullptr)
            break;
    }
    if (row != nullptr) {
        // QStatusBar puts a stretch between the two sections; fixed spacings
        // at the row's ends are not it.
        bool passedStretch = false;
        for (int i = row->count() - 1; i >= 0; --i) {
            QLayoutItem *item = row->itemAt(i);
            if (QSpacerItem *spacer = item->spacerItem()) {
                if (spacer->expandingDirections() & Qt::Horizontal)
                    passedStretch = true;
                continue;
            }
            QWidget *widget = item->widget();
            if (widget == nullptr || widget == m_sizeGrip)
                continue;
            // Lets the item fill the height of the bar. A changed policy can make Qt post a layout
            // request, which marks the lists stale again; the next pass finds the policy already
            // set, so this settles.
            QSizePolicy policy = widget->sizePolicy();
            policy.setVerticalPolicy(QSizePolicy::Expanding);
            widget->setSizePolicy(policy);
            if (passedStretch)
                m_normalWidgets.append(widget);
            else
                m_permanentWidgets.append(widget);
        }
    }
    m_stale = false;
}

RibbonStatusBar::RibbonStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , orv_d_ptr(new RibbonStatusBarPrivate(this))
{
    RibbonFontFollow::followApplication(this);
}

RibbonStatusBar::~RibbonStatusBar()
{
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QAction *RibbonStatusBar::addAction(const QString &text)
{
    // The bar is the parent, so the action is deleted with it at the latest.
    auto *action = new QAction(text, this);
    QWidget::addAction(action);
    return action;
}

QAction *RibbonStatusBar::addSeparator()
{
    auto *action = new QAction(this);
    action->setSeparator(true);
    QWidget::addAction(action);
    return action;
}

// QWidget::addAction sends ActionAdded before it returns, so the flag reaches actionEvent like an
// extra argument and must be reset right after. An action already in the bar is first removed,
// then added anew at the end.
void RibbonStatusBar::addPermanentAction(QAction *action)
{
    RibbonStatusBarPrivate &d = orv_d();
    d.m_addingPermanent = true;
    QWidget::addAction(action);
    d.m_addingPermanent = false;
}

QRect RibbonStatusBar::childrenPermanentRect() const
{
    // The method is const for callers, but the lists may have to be filled first.
    auto &d = const_cast<RibbonStatusBarPrivate &>(orv_d());
    // Built on demand, so the rectangle is right from the first show on.
    d.rebuild();
    // united ignores a null rectangle, so the result starts with the first widget. Widgets at x
    // 200, width 60, and x 260, width 40, give x 200, width 100. With no permanent widget and no
    // visible grip the result is null.
    QRect r;
    for (const QPointer<QWidget> &widget : std::as_const(d.m_permanentWidgets)) {
        if (widget != nullptr)
            r = r.united(widget->geometry());
    }
    if (d.m_sizeGrip != nullptr && d.m_sizeGrip->isVisible())
        r = r.united(d.m_sizeGrip->geometry());
    return r;
}

bool RibbonStatusBar::event(QEvent *event)
{
    // The base goes first, as QStatusBar may lay out its row anew on a layout request; the lists
    // must describe the row after that.
    const bool result = QStatusBar::event(event);
    if (orv_d_ptr == nullptr)
        return result;
    switch (event->type()) {
    case QEvent::ChildPolished:
        // The application's controls in the bar, once they show.
        RibbonClickFocus::keepKeyboard(static_cast<QChildEvent *>(event)->child());
        break;
    case QEvent::ChildRemoved:
    case QEvent::ChildAdded:
    case QEvent::LayoutRequest:
        // Only marked here: a child just added may not be in the layout yet, so reading the row
        // has to wait.
        orv_d().markStale();
        break;
    case QEvent::Show:
        orv_d().rebuild();
        break;
    case QEvent::FontChange:
        RibbonFontFollow::handDown(this);
        break;
    default:
        break;
    }
    return result;
}

void RibbonStatusBar::paintEvent(QPaintEvent *event)
{
    QStatusBar::paintEvent(event);
}

void RibbonStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    // Does nothing unless the lists are stale, so a series of resizes stays cheap.
    orv_d().rebuild();
}

void RibbonStatusBar::actionEvent(QActionEvent *event)
{
    RibbonStatusBarPrivate &d = orv_d();
    QAction *action = event->action();
    switch (event->type()) {
    case QEvent::ActionAdded: {
        QWidget *widget = nullptr;
        // Decided once, when the action is added; a later change of the action only updates the
        // widget's visibility.
        if (action->isSeparator()) {
            widget = new RibbonStatusBarSeparator;
        } else {
            auto *button = new RibbonStatusBarButton;
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setDefaultAction(action);
            widget = button;
        }
        // Set before the widget joins the bar, so widgetFor can find it from then on.
        widget->setProperty(ActionWidgetProperty, QVariant::fromValue(action));
        const bool permanent = d.m_addingPermanent;
        // Needed before the lookup below, since an earlier insertion has left the lists stale and
        // empty.
        d.rebuild();
        QWidget *before = event->before() != nullptr ? d.widgetFor(event->before()) : nullptr;
        const QList<QPointer<QWidget>> &section = permanent ? d.m_permanentWidgets : d.m_normalWidgets;
        // The sections are kept in reverse row order.
        int index = -1;
        // Turns a list position back into a row position. For normal items A, B, C the list is C,
        // B, A; A is found at 2, and 3 - 1 - 2 gives 0, its place in the row. If the following
        // action has its widget in the other section, the index stays -1 and the new widget goes
        // to the end of its own.
        if (before != nullptr && section.contains(before))
            index = int(section.size()) - 1 - int(section.indexOf(before));
        if (permanent) {
            if (index >= 0)
                insertPermanentWidget(index, widget, 0);
            else
                addPermanentWidget(widget);
        } else {
            if (index >= 0)
                insertWidget(index, widget, 0);
            else
                addWidget(widget);
        }
        // A tool button does not follow its action's visibility; this one does.
        widget->setVisible(action->isVisible());
        break;
    }
    case QEvent::ActionChanged:
        // The two are equal exactly when widget and action disagree. isHidden is asked rather than
        // isVisible, which is also false for a shown widget in a bar that is not on screen yet.
        if (QWidget *widget = d.widgetFor(action); widget != nullptr && widget->isHidden() == action->isVisible())
            widget->setVisible(action->isVisible());
        break;
    case QEvent::ActionRemoved:
        if (QWidget *widget = d.widgetFor(action)) {
            // removeWidget only takes the widget out of the bar and hides it, so it must be
            // deleted as well. That removes a child and marks the lists stale, which makes the
            // rebuild take effect.
            removeWidget(widget);
            delete widget;
            d.rebuild();
        }
        break;
    default:
        break;
    }
    QStatusBar::actionEvent(event);
}

// --- Buttons ---

RibbonStatusBarButton::RibbonStatusBarButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonStatusBarButton::~RibbonStatusBarButton() = default;

// Draws the icon at the largest size it offers whose area is smaller than the button's. A 24 by 22
// button has an area of 528: of 16, 20 and 24 pixel squares (256, 400, 576) the 20 pixel one is
// taken. If no size qualifies, or the icon lists none, the size from initStyleOption stays.
void RibbonStatusBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const qint64 area = qint64(option.rect.width()) * option.rect.height();
    QSize best;
    const QList<QSize> sizes = option.icon.availableSizes(QIcon::Normal, QIcon::Off);
    for (const QSize &size : sizes) {
        const qint64 a = qint64(size.width()) * size.height();
        if (a < area && (!best.isValid() || a > qint64(best.width()) * best.height()))
            best = size;
    }
    if (best.isValid())
        option.iconSize = option.icon.actualSize(best);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

RibbonStatusBarSeparator::RibbonStatusBarSeparator(QWidget *parent)
    : QToolButton(parent)
{
    // A line between sections: nothing to press, so no stop for Tab.
    setFocusPolicy(Qt::NoFocus);
}

RibbonStatusBarSeparator::~RibbonStatusBarSeparator() = default;

// Takes the width from the style's tool bar separator and keeps the height of a tool button. The
// horizontal state describes the bar, not the line, and must match the one set in paintEvent.
QSize RibbonStatusBarSeparator::sizeHint() const
{
    QSize size = QToolButton::sizeHint();
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    size.setWidth(style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget()));
    return size;
}

void RibbonStatusBarSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, parentWidget());
}

// --- RibbonStatusBarGroup ---

class RibbonStatusBarGroupPrivate
{
public:
    ORV_DECLARE_PUBLIC(RibbonStatusBarGroup)
    explicit RibbonStatusBarGroupPrivate(RibbonStatusBarGroup *group)
        : orv_q_ptr(group)
    {
    }

    RibbonStatusBarButton *buttonFor(const QAction *action) const;
    void renumber();

    RibbonStatusBarGroup *orv_q_ptr;
    QHBoxLayout *m_layout = nullptr;
};

RibbonStatusBarButton *RibbonStatusBarGroupPrivate::buttonFor(const QAction *action) const
{
    const QList<RibbonStatusBarButton *> buttons =
        orv_p().findChildren<RibbonStatusBarButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (RibbonStatusBarButton *button : buttons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

// Run after each insertion or removal. If B is inserted between A (0) and C (1), the numbers
// become 0, 1, 2 and SwitchCount 3. Hidden buttons remain in the layout and are counted too.
void RibbonStatusBarGroupPrivate::renumber()
{
    // Numbered in row order, so that a button inserted before another one
    // takes its place in the switch.
    int index = 0;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget *widget = m_layout->itemAt(i)->widget()) {
            widget->setProperty("IndexGroup", index);
            ++index;
        }
    }
    orv_p().setProperty("SwitchCount", index);
}

RibbonStatusBarGroup::RibbonStatusBarGroup()
    : QWidget(nullptr)
    , orv_d_ptr(new RibbonStatusBarGroupPrivate(this))
{
    RibbonStatusBarGroupPrivate &d = orv_d();
    d.m_layout = new QHBoxLayout;
    d.m_layout->setContentsMargins(0, 0, 0, 0);
    d.m_layout->setSpacing(0);
    setLayout(d.m_layout);
}

RibbonStatusBarGroup::~RibbonStatusBarGroup()
{
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

// Works on a copy, since each removeAction changes the widget's own list. Going from the back, the
// buttons still left keep their numbers. The actions themselves are not deleted.
void RibbonStatusBarGroup::clear()
{
    const QList<QAction *> list = actions();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        removeAction(*it);
}

void RibbonStatusBarGroup::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    RibbonStatusBarGroupPrivate &d = orv_d();
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        // Unlike in the bar, a separator action gets an ordinary button here too.
        auto *button = new RibbonStatusBarButton(this);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setDefaultAction(action);
        RibbonStatusBarButton *before = event->before() != nullptr ? d.buttonFor(event->before()) : nullptr;
        // An index of -1 makes insertWidget append, which covers both no following action and one
        // without a button here.
        const int index = before != nullptr ? d.m_layout->indexOf(before) : -1;
        d.m_layout->insertWidget(index, button);
        button->setVisible(action->isVisible());
        d.renumber();
    } else if (event->type() == QEvent::ActionChanged) {
        RibbonStatusBarButton *button = d.buttonFor(action);
        if (button != nullptr && button->isHidden() == action->isVisible())
            button->setVisible(action->isVisible());
    } else if (event->type() == QEvent::ActionRemoved) {
        if (RibbonStatusBarButton *button = d.buttonFor(action)) {
            d.m_layout->removeWidget(button);
            delete button;
            // Closes the gap in the numbering that the deleted button leaves.
            d.renumber();
        }
    }
}
