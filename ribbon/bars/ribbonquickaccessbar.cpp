#include "ribbonquickaccessbar.h"
#include "ribbonfontfollow_p.h"
#include "ribbonquickaccessbar_p.h"

#include "actiongroupcustomization_p.h"
#include "ribbonclickfocus_p.h"
#include "ribbonbar.h"

#include "ribbonquickaccessbarstyleoption.h"

#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionToolButton>

namespace {

const QStyle::ControlElement quickAccessBarElement = static_cast<QStyle::ControlElement>(QStyle::CE_CustomBase + 5);
const QStyle::PrimitiveElement customizeButtonElement = static_cast<QStyle::PrimitiveElement>(QStyle::PE_CustomBase + 0x13);

int smallIconSize(const QWidget *widget)
{
    return widget->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, widget);
}

} // namespace

RibbonQuickButtonAction::RibbonQuickButtonAction(ActionGroupCustomization *customization)
    : QWidgetAction(nullptr)
    , m_customization(customization)
{
}

RibbonQuickButtonAction::~RibbonQuickButtonAction() = default;

QWidget *RibbonQuickButtonAction::createWidget(QWidget *parent)
{
    auto *button = new RibbonQuickAccessCustomizeButton(parent);
    button->setObjectName(QStringLiteral("OrvRibbonQuickAccessButton"));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(m_customization->menu());
    return button;
}

void RibbonQuickButtonAction::deleteWidget(QWidget *widget)
{
    QWidgetAction::deleteWidget(widget);
}

RibbonQuickAccessCustomizeButton::RibbonQuickAccessCustomizeButton(QWidget *parent)
    : QToolButton(parent)
{
}

RibbonQuickAccessCustomizeButton::~RibbonQuickAccessCustomizeButton() = default;

QSize RibbonQuickAccessCustomizeButton::sizeHint() const
{
    const QSize size = QToolButton::sizeHint();
    return QSize(size.width() / 2, size.height());
}

void RibbonQuickAccessCustomizeButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawPrimitive(customizeButtonElement, &option, &painter, this);
}

RibbonQuickAccessBarPrivate::RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar)
    : orv_q_ptr(bar)
{
}

RibbonQuickAccessBarPrivate::~RibbonQuickAccessBarPrivate()
{
    // The customization first: it takes its actions out of the bar while the
    // bar is still whole.
    ActionGroupCustomization *customization = m_customization;
    m_customization = nullptr;
    delete customization;
    QAction *action = m_customizeAction;
    m_customizeAction = nullptr;
    delete action;
}

void RibbonQuickAccessBarPrivate::init()
{
    RibbonQuickAccessBar *q = orv_q_ptr;
    RibbonFontFollow::followApplication(q);
    q->setAutoFillBackground(false);
    q->setAttribute(Qt::WA_NoSystemBackground);
    q->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Computed for the first bar of the process; a style change recomputes
    // it per bar.
    static const int iconSize = smallIconSize(q);
    q->setIconSize(QSize(iconSize, iconSize));
    q->setMovable(false);
    q->setFloatable(false);

    m_customization = new ActionGroupCustomization(q);
    QObject::connect(m_customization, SIGNAL(showCustomizeMenu(QMenu*)), q, SIGNAL(showCustomizeMenu(QMenu*)));

    auto *action = new RibbonQuickButtonAction(m_customization);
    action->setProperty("__orv_Action_Invisible", true);
    action->setToolTip(RibbonBar::tr_compatible(OrvRibbonCustomizeQuickAccessToolBarDotString));
    q->addAction(action);
    m_customizeAction = action;
}

RibbonQuickAccessBar::RibbonQuickAccessBar(QWidget *parent)
    : QToolBar(parent)
    , orv_d_ptr(new RibbonQuickAccessBarPrivate(this))
{
    orv_d().init();
}

RibbonQuickAccessBar::~RibbonQuickAccessBar()
{
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QAction *RibbonQuickAccessBar::actionCustomizeButton() const
{
    return orv_d().m_customizeAction;
}

void RibbonQuickAccessBar::setActionVisible(QAction *action, bool visible)
{
    orv_d().m_customization->setActionVisible(action, visible);
}

bool RibbonQuickAccessBar::isActionVisible(QAction *action) const
{
    return orv_d().m_customization->isActionVisible(action);
}

int RibbonQuickAccessBar::visibleCount() const
{
    return actions().size() > 1 ? 1 : 0;
}

QSize RibbonQuickAccessBar::sizeHint() const
{
    return QWidget::sizeHint();
}

void RibbonQuickAccessBar::paintContent(QPainter *painter)
{
    RibbonQuickAccessBarStyleOption option;
    initStyleOption(&option);
    style()->drawControl(quickAccessBarElement, &option, painter, this);
}

bool RibbonQuickAccessBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (parentWidget() != nullptr)
            adjustSize();
        break;
    case QEvent::StyleChange: {
        const int size = smallIconSize(this);
        setIconSize(QSize(size, size));
        break;
    }
    case QEvent::ChildPolished:
        // A widget the application put on the bar, as on the rest of the row.
        RibbonClickFocus::keepKeyboard(static_cast<QChildEvent *>(event)->child());
        break;
    default:
        break;
    }
    return QToolBar::event(event);
}

void RibbonQuickAccessBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintContent(&painter);
}

void RibbonQuickAccessBar::resizeEvent(QResizeEvent *)
{
}

void RibbonQuickAccessBar::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    // The private part is gone while the bar's own destructor runs.
    if (orv_d_ptr == nullptr)
        return;
    RibbonQuickAccessBarPrivate &d = orv_d();
    if (d.m_customizeAction == nullptr || d.m_customization == nullptr || event->action() == d.m_customizeAction)
        return;
    if (event->type() == QEvent::ActionAdded) {
        d.m_customization->addAction(event->action());
        // The customize button stays last.
        removeAction(d.m_customizeAction);
        addAction(d.m_customizeAction);
    } else if (event->type() == QEvent::ActionRemoved) {
        d.m_customization->removeAction(event->action());
    }
}
