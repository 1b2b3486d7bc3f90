#include "docktitlebar.h"

#include "commonstyle.h"
#include "docktitlebarstyleoption.h"
#include "dpihelpers.h"

#include <QtGui/QAction>
#include <QtGui/QActionEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

namespace {

struct TitleItem
{
    QWidget *widget = nullptr;
    bool widgetAction = false;
    QAction *action = nullptr;
};

int typeOf(const QAction *action, bool *ok = nullptr)
{
    bool converted = false;
    int type = 0;
    if (action != nullptr) {
        const QVariant value = action->property("Type_Button");
        if (value.isValid())
            type = value.toInt(&converted);
    }
    if (ok != nullptr)
        *ok = converted;
    return type;
}

// What Qt's layouts give a widget as minimum height.
int smartMinimumHeight(const QWidget *widget)
{
    int height = widget->minimumHeight();
    if (height <= 0) {
        const QSizePolicy policy = widget->sizePolicy();
        height = (policy.verticalPolicy() & QSizePolicy::ShrinkFlag) != 0 ? widget->minimumSizeHint().height()
                                                                          : widget->sizeHint().height();
    }
    return qMin(qMax(height, 0), widget->maximumHeight());
}

} // namespace

class DockTitleBarPrivate : public QObject
{
public:
    explicit DockTitleBarPrivate(DockTitleBar *owner)
        : owner(owner)
    {
    }

    void layoutButtons();
    void updateButtonVisibility();
    QSize buttonsSize() const;

    DockTitleBar *owner;
    QIcon icon;
    QList<TitleItem> items;
    QString title;
    bool active = false;
    bool closeButtonVisible = false;
    bool dockable = false;
    bool autoHideButtonVisible = false;
    bool menuButtonVisible = false;
};

QSize DockTitleBarPrivate::buttonsSize() const
{
    QSize size(0, 0);
    for (const TitleItem &item : items) {
        if (item.widget->isHidden())
            continue;
        const QSize hint = item.widget->sizeHint();
        size.rwidth() += hint.width();
        size.setHeight(qMax(size.height(), hint.height()));
    }
    return size;
}

void DockTitleBarPrivate::layoutButtons()
{
    // A hidden bar is laid out when it is shown or resized.
    if (!owner->isVisible())
        return;
    int h = owner->fontMetrics().height();
    for (const TitleItem &item : std::as_const(items))
        h = qMax(h, smartMinimumHeight(item.widget));
    DockTitleBarStyleOption option;
    owner->initStyleOption(&option);
    const QRect area = owner->style()->subElementRect(QStyle::SubElement(CommonStyle::SE_DockTitleBarButtons),
                                                      &option, owner);
    QPoint start = area.topLeft();
    for (const TitleItem &item : std::as_const(items)) {
        if (item.widget->isHidden())
            continue;
        const int width = item.widget->sizeHint().width();
        item.widget->setGeometry(QRect(start, QSize(width, h)));
        start.rx() += width;
    }
    owner->update();
}

void DockTitleBarPrivate::updateButtonVisibility()
{
    const bool visible[3] = { closeButtonVisible, autoHideButtonVisible, menuButtonVisible };
    for (int type = 0; type < 3; ++type) {
        if (QToolButton *button = owner->button(type))
            button->setVisible(visible[type]);
    }
    layoutButtons();
}

DockTitleBar::DockTitleBar(QWidget *parent)
    : QWidget(parent)
    , orv_d_ptr(new DockTitleBarPrivate(this))
{
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(QApplication::font("QDockWidgetTitle"));
}

DockTitleBar::~DockTitleBar()
{
    delete orv_d_ptr;
}

QString DockTitleBar::title() const
{
    return orv_d_ptr->title;
}

void DockTitleBar::setTitle(const QString &title)
{
    orv_d_ptr->title = title;
    update();
}

QIcon DockTitleBar::icon() const
{
    return orv_d_ptr->icon;
}

void DockTitleBar::setIcon(const QIcon &icon)
{
    orv_d_ptr->icon = icon;
    update();
}

void DockTitleBar::setCloseButtonVisible(bool visible)
{
    if (orv_d_ptr->closeButtonVisible == visible)
        return;
    orv_d_ptr->closeButtonVisible = visible;
    orv_d_ptr->updateButtonVisibility();
}

void DockTitleBar::setFeatures(DockWidgetPanel::DockPanelFeatures features)
{
    DockTitleBarPrivate &d = *orv_d_ptr;
    bool changed = false;
    const auto store = [&changed](bool &field, bool value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    store(d.closeButtonVisible, features.testFlag(DockWidgetPanel::DockPanelClosable));
    store(d.autoHideButtonVisible, features.testFlag(DockWidgetPanel::DockPanelHideable));
    store(d.menuButtonVisible, features.testFlag(DockWidgetPanel::DockPanelMenuButton));
    if (changed)
        d.updateButtonVisibility();
    const bool dockable = features.testFlag(DockWidgetPanel::DockPanelDockable);
    if (d.dockable != dockable) {
        d.dockable = dockable;
        update();
    }
}

QToolButton *DockTitleBar::button(int type) const
{
    for (const TitleItem &item : orv_d_ptr->items) {
        auto *button = qobject_cast<QToolButton *>(item.widget);
        if (button == nullptr || item.widgetAction)
            continue;
        if (typeOf(button->defaultAction()) == type)
            return button;
    }
    return nullptr;
}

bool DockTitleBar::isTitleActive() const
{
    return orv_d_ptr->active;
}

void DockTitleBar::setAutoHideButtonVisible(bool visible)
{
    if (orv_d_ptr->autoHideButtonVisible == visible)
        return;
    orv_d_ptr->autoHideButtonVisible = visible;
    orv_d_ptr->updateButtonVisibility();
}

void DockTitleBar::setAutoHideButtonState(bool state)
{
    auto *pin = qobject_cast<DockWidgetTitleButton *>(button(1));
    if (pin == nullptr || pin->autoHideState() == state)
        return;
    pin->setAutoHideState(state);
    pin->update();
}

void DockTitleBar::setTitleActive(bool state)
{
    DockTitleBarPrivate &d = *orv_d_ptr;
    if (d.active == state)
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr) {
        QWidget *close = button(0);
        QWidget *pin = button(1);
        QWidget *under = childAt(mapFromGlobal(QCursor::pos()));
        const auto isTitleButton = [close, pin](QWidget *w) {
            return w != nullptr && (w == close || w == pin);
        };
        // Clicking a title button must not flip the caption.
        if (isTitleButton(focus) || isTitleButton(under))
            return;
    }
    d.active = state;
    update();
}

void DockTitleBar::initStyleOption(DockTitleBarStyleOption *option) const
{
    const DockTitleBarPrivate &d = *orv_d_ptr;
    option->initFrom(this);
    if (d.active) {
        option->state |= QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option->state &= ~QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
    if (parentWidget() != nullptr && parentWidget()->inherits("DockToolBar"))
        option->state &= ~QStyle::State_Active;
    option->icon = d.icon;
    option->title = d.title;
    option->movable = d.dockable;
    option->closable = false;
    option->floatable = false;
    option->buttonsSize = d.buttonsSize();
    if (d.dockable) {
        const QFontMetrics metrics = fontMetrics();
        const int start = 2 * metrics.horizontalAdvance(QLatin1Char('X')) + metrics.horizontalAdvance(d.title);
        int end = width();
        for (const TitleItem &item : d.items) {
            if (!item.widget->isHidden()) {
                end = item.widget->geometry().left();
                break;
            }
        }
        option->freeSpan = QRect(QPoint(start, 0), QPoint(end, 0));
    } else {
        option->freeSpan = QRect();
    }
}

QSize DockTitleBar::sizeHint() const
{
    return minimumSizeHint();
}

QSize DockTitleBar::minimumSizeHint() const
{
    if (parentWidget() == nullptr)
        return QSize(0, 0);
    const DockTitleBarPrivate &d = *orv_d_ptr;
    const int width = d.buttonsSize().width();
    int height = 2 * style()->pixelMetric(QStyle::PM_DockWidgetTitleBarButtonMargin, nullptr, this);
    height = qMax(height, QFontMetrics(parentWidget()->font()).boundingRect(QLatin1Char('X')).height());
    for (const TitleItem &item : d.items)
        height = qMax(height, smartMinimumHeight(item.widget));
    return QSize(width, height + 2 * orv_DPIScaled(2, this));
}

bool DockTitleBar::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Show)
        orv_d_ptr->layoutButtons();
    return result;
}

void DockTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DockTitleBarStyleOption option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, this);
}

void DockTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    orv_d_ptr->layoutButtons();
}

void DockTitleBar::actionEvent(QActionEvent *event)
{
    DockTitleBarPrivate &d = *orv_d_ptr;
    QAction *action = event->action();
    if (event->type() == QEvent::ActionAdded) {
        TitleItem item;
        item.action = action;
        bool typed = false;
        const int type = typeOf(action, &typed);
        if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
            widgetAction->setParent(this);
            item.widget = widgetAction->requestWidget(this);
            item.widgetAction = true;
            if (item.widget != nullptr) {
                item.widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
                d.items.append(item);
                item.widget->setVisible(action->isVisible());
            }
        } else if (typed) {
            auto *button = new DockWidgetTitleButton(this);
            button->setFocusPolicy(Qt::ClickFocus);
            button->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            button->setDefaultAction(action);
            switch (type) {
            case 0:
                connect(button, &QToolButton::clicked, this, &DockTitleBar::closeClicked);
                break;
            case 1:
                connect(button, &QToolButton::clicked, this, &DockTitleBar::autoHideClicked);
                break;
            case 2:
                button->setPopupMode(QToolButton::InstantPopup);
                connect(button, &QToolButton::clicked, this, &DockTitleBar::menuClicked);
                break;
            default:
                break;
            }
            item.widget = button;
            d.items.append(item);
        } else {
            auto *button = new QToolButton(this);
            button->setDefaultAction(action);
            item.widget = button;
            d.items.append(item);
        }
        if (item.widget != nullptr) {
            if (!item.widget->isHidden() || !item.widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
                item.widget->show();
            d.updateButtonVisibility();
        }
    } else if (event->type() == QEvent::ActionRemoved) {
        for (qsizetype i = 0; i < d.items.size(); ++i) {
            if (d.items.at(i).action != action)
                continue;
            const TitleItem item = d.items.takeAt(i);
            if (item.widgetAction)
                static_cast<QWidgetAction *>(action)->releaseWidget(item.widget);
            else
                delete item.widget;
            d.layoutButtons();
            break;
        }
    }
    QWidget::actionEvent(event);
}

// --- Title button ---

DockWidgetTitleButton::DockWidgetTitleButton(QWidget *parent)
    : QToolButton(parent)
{
}

DockWidgetTitleButton::~DockWidgetTitleButton() = default;

int DockWidgetTitleButton::buttonType() const
{
    return typeOf(defaultAction());
}

QSize DockWidgetTitleButton::sizeHint() const
{
    ensurePolished();
    const int s = style()->pixelMetric(QStyle::PM_TitleBarButtonIconSize, nullptr, this);
    QStyleOptionToolButton option;
    initOption(&option, false);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(s, s), this);
}

QSize DockWidgetTitleButton::minimumSizeHint() const
{
    return sizeHint();
}

void DockWidgetTitleButton::enterEvent(QEnterEvent *event)
{
    if (isEnabled())
        update();
    QToolButton::enterEvent(event);
}

void DockWidgetTitleButton::leaveEvent(QEvent *event)
{
    if (isEnabled())
        update();
    QToolButton::leaveEvent(event);
}

void DockWidgetTitleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
}

void DockWidgetTitleButton::initStyleOption(QStyleOptionToolButton *option) const
{
    initOption(option, true);
}

void DockWidgetTitleButton::initOption(QStyleOptionToolButton *option, bool withIcon) const
{
    option->initFrom(this);
    option->subControls = QStyle::SC_ToolButton;
    option->activeSubControls = QStyle::SC_ToolButton;
    option->features = QStyleOptionToolButton::None;
    option->arrowType = Qt::NoArrow;
    option->state &= ~QStyle::State_HasFocus;
    option->state |= QStyle::State_AutoRaise;
    option->state &= ~QStyle::State_MouseOver;
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option->state |= QStyle::State_MouseOver;
    if (isChecked())
        option->state |= QStyle::State_On;
    if (isDown())
        option->state |= QStyle::State_Sunken;
    const auto *titleBar = qobject_cast<const DockTitleBar *>(parentWidget());
    if (titleBar != nullptr && titleBar->isTitleActive()) {
        option->state |= QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Active);
    } else {
        option->state &= ~QStyle::State_Active;
        option->palette.setCurrentColorGroup(QPalette::Inactive);
    }
    const int iconSize = int(0.75 * style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
    option->iconSize = QSize(iconSize, iconSize);
    // Measuring needs no pixmaps.
    if (!withIcon)
        return;
    switch (buttonType()) {
    case 0:
        option->icon = QIcon(style()->standardPixmap(QStyle::SP_TitleBarCloseButton, option, this));
        break;
    case 2:
        option->icon = QIcon(style()->standardPixmap(QStyle::SP_ArrowDown, option, this));
        break;
    case 1: {
        QIcon pin;
        pin.addPixmap(style()->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_DockPin), option, this),
                      QIcon::Active, QIcon::Off);
        pin.addPixmap(style()->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_DockPinned), option, this),
                      QIcon::Active, QIcon::On);
        const QSize actual = pin.actualSize(option->rect.size(), QIcon::Active,
                                            m_autoHideState ? QIcon::Off : QIcon::On);
        option->icon = QIcon(pin.pixmap(actual, QIcon::Active, m_autoHideState ? QIcon::Off : QIcon::On));
        break;
    }
    default:
        option->icon = QIcon();
        break;
    }
}
