#include "ribbonkeytipcontroller_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribboncontrols_p.h"
#include "ribbongallery.h"
#include "ribbongallery_p.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonpopups_p.h"
#include "ribbonkeytip.h"
#include "ribbonmenucommand_p.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontooltipmanager_p.h"

#include "officepopupmenu.h"
#include "windowtitlebar.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

#include <algorithm>

namespace {

const char *const keyTipProperty = "Orvane::KeyTip";

QString keyTipOf(const QObject *object)
{
    return object != nullptr ? object->property(keyTipProperty).toString() : QString();
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The key tip of the group's widget action whose widget this is, else the
// action's text (not explicit).
QString widgetActionKeyTip(QWidget *group, QWidget *widget, bool *isExplicit)
{
    const QList<QAction *> actions = group->actions();
    for (QAction *action : actions) {
        auto *widgetAction = qobject_cast<QWidgetAction *>(action);
        if (widgetAction == nullptr || widgetAction->defaultWidget() != widget)
            continue;
        const QString tip = keyTipOf(action);
        if (!tip.isEmpty())
            return tip;
        *isExplicit = false;
        return action->text();
    }
    return QString();
}

// The editor a control hosts (a combo box, a spin box, a line edit): what a
// key tip on the control gives the focus to. Null for buttons and galleries,
// which run or open from their tips, and for content that takes no focus.
QWidget *editorOf(QWidget *widget)
{
    auto *control = qobject_cast<RibbonWidgetControl *>(widget);
    if (control == nullptr)
        return nullptr;
    QWidget *content =
        static_cast<RibbonWidgetControlPrivate *>(RibbonControlPrivate::get(control))->m_content.data();
    if (content == nullptr || qobject_cast<QAbstractButton *>(content) != nullptr
        || qobject_cast<RibbonGallery *>(content) != nullptr)
        return nullptr;
    if ((content->focusPolicy() & Qt::TabFocus) == 0 && content->focusProxy() == nullptr)
        return nullptr;
    return content;
}

// The gallery a tip's owner stands for: the gallery itself, or the control
// that hosts one (added with addControl or addWidget). Its tip gives it the
// keyboard, for the arrows and Return that follow.
RibbonGallery *galleryOf(QWidget *widget)
{
    if (auto *gallery = qobject_cast<RibbonGallery *>(widget))
        return gallery;
    auto *control = qobject_cast<RibbonWidgetControl *>(widget);
    if (control == nullptr)
        return nullptr;
    return qobject_cast<RibbonGallery *>(
        static_cast<RibbonWidgetControlPrivate *>(RibbonControlPrivate::get(control))->m_content.data());
}

// Whether an event shows that a pending Alt was used otherwise than alone:
// with the mouse, or across a change of the active window or of the focus.
// A window manager that takes Alt with the mouse for itself (a move by
// Alt+drag, a desktop switch by Alt+wheel) gives the window no mouse event;
// what reaches it is the pointer crossing its edge on the grab's end, its
// new place or size, or the keyboard taken away and given back. Other
// windows (a tooltip showing up meanwhile) say nothing of it. The menu
// bar's own Alt handling moves the focus to the bar as Alt is released;
// that move is the release's, not another use.
bool usesPendingAlt(const QObject *object, const QEvent *event, const QWidget *window)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Move:
    case QEvent::Resize:
        return object->isWindowType() && object == window->windowHandle();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return static_cast<const QFocusEvent *>(event)->reason() != Qt::MenuBarFocusReason;
    default:
        return false;
    }
}

} // namespace

RibbonKeyTipController::RibbonKeyTipController(RibbonBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    qApp->installEventFilter(this);
}

RibbonKeyTipController::~RibbonKeyTipController()
{
    qApp->removeEventFilter(this);
    for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips))
        delete tip.data();
}

QList<RibbonKeyTip *> RibbonKeyTipController::keyTips() const
{
    QList<RibbonKeyTip *> list;
    for (const QPointer<RibbonKeyTip> &tip : m_keyTips) {
        if (tip != nullptr)
            list.append(tip);
    }
    return list;
}

QList<QObject *> RibbonKeyTipController::levels() const
{
    QList<QObject *> list;
    for (const QPointer<QObject> &level : m_levels)
        list.append(level.data());
    return list;
}

QString RibbonKeyTipController::mnemonicKeyTip(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (i + 1 >= text.size())
            return QString();
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toUpper();
    }
    return QString();
}

QString RibbonKeyTipController::quickAccessKeyTip(int position)
{
    if (position < 0)
        return QString();
    if (position < 9)
        return QString::number(position + 1);
    if (position < 18)
        return QLatin1Char('0') + QString::number(18 - position);
    if (position < 18 + 26)
        return QLatin1Char('0') + QChar(QLatin1Char('A').unicode() + (position - 18));
    return QString();
}

QMenu *RibbonKeyTipController::openSystemMenu() const
{
    // The application menu is another part's class, known here by name: the
    // active popup, or, while one of its pages is open over it, the bar's.
    QWidget *active = QApplication::activePopupWidget();
    if (RibbonToolTipManager::inheritsName(active, "RibbonSystemMenu"))
        return qobject_cast<QMenu *>(active);
    const QList<QMenu *> menus = m_bar->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    for (QMenu *menu : menus) {
        if (menu->isVisible() && RibbonToolTipManager::inheritsName(menu, "RibbonSystemMenu"))
            return menu;
    }
    return nullptr;
}

void RibbonKeyTipController::recordFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus != nullptr && focus != m_bar && !m_bar->isAncestorOf(focus) && qobject_cast<QMenu *>(focus) == nullptr)
        m_focusWidget = focus;
}

bool RibbonKeyTipController::isOwnWindow(QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    // A ribbon window standing inside a larger window answers for itself
    // only: two of them side by side would both take the same keys.
    QWidget *window = m_bar->window();
    for (QWidget *w = m_bar->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<QMainWindow *>(w) != nullptr) {
            window = w;
            break;
        }
    }
    // Popups (menus, tips) count when they were opened from the window.
    for (auto *w = static_cast<QWidget *>(object); w != nullptr; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

void RibbonKeyTipController::setShowing(bool show)
{
    if (show == m_showing)
        return;
    m_altPressed = false;
    if (show) {
        if (!m_enabled || m_bar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, m_bar) == 0)
            return;
    }
    m_showing = show;
    if (show) {
        // The bar (as a menu bar) may already have taken the focus on the Alt
        // release; the widget recorded at the Alt press is then the one to
        // give it back to.
        QWidget *focus = QApplication::focusWidget();
        if (focus != nullptr && focus != m_bar && !m_bar->isAncestorOf(focus))
            m_focusWidget = focus;
        m_bar->setFocus(Qt::MenuBarFocusReason);
        bool barShown = false;
        for (const QPointer<QObject> &level : std::as_const(m_levels))
            barShown |= level == m_bar;
        if (!barShown)
            showKeyTips(m_bar);
    } else {
        hideKeyTips();
        m_levels.clear();
        restoreFocus();
    }
    Q_EMIT m_bar->keyTipsShowed(show);
}

void RibbonKeyTipController::restoreFocus()
{
    const QPointer<QWidget> target = m_focusWidget;
    m_focusWidget = nullptr;
    if (target == nullptr || !target->isVisible() || !target->isEnabled())
        return;
    // Only a focus the ribbon holds goes back; a widget the user or the
    // command moved the focus to keeps it.
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || focus == m_bar || m_bar->isAncestorOf(focus))
        target->setFocus(Qt::MenuBarFocusReason);
}

void RibbonKeyTipController::hideKeyTips()
{
    if (m_keyTips.isEmpty())
        return;
    const QList<QPointer<RibbonKeyTip>> tips = m_keyTips;
    m_keyTips.clear();
    for (const QPointer<RibbonKeyTip> &tip : tips) {
        if (tip != nullptr)
            tip->hideAndDestroy();
    }
    m_typedKeyCount = 0;
}

void RibbonKeyTipController::backOneLevel()
{
    if (m_levels.isEmpty()) {
        setShowing(false);
        return;
    }
    m_levels.removeLast();
    if (!m_levels.isEmpty()) {
        QPointer<QObject> level = m_levels.takeLast();
        if (level != nullptr) {
            showKeyTips(level);
            return;
        }
    }
    setShowing(false);
}

void RibbonKeyTipController::showKeyTips(QObject *level)
{
    hideKeyTips();
    if (level == m_bar)
        createBarKeyTips();
    else if (qobject_cast<RibbonPage *>(level) != nullptr)
        createPageKeyTips();
    else if (auto *group = qobject_cast<RibbonGroup *>(level))
        createGroupPopupKeyTips(group);
    else if (auto *menu = qobject_cast<QMenu *>(level))
        createMenuKeyTips(menu);
    if (m_keyTips.isEmpty())
        return;
    completeKeyStrings();
    positionKeyTips();
    m_bar->setFocus(Qt::OtherFocusReason);
}

bool RibbonKeyTipController::acceptsCaption(const QString &caption, bool isExplicit) const
{
    if (caption.isEmpty())
        return false;
    return m_complement || isExplicit || !mnemonicKeyTip(caption).isEmpty();
}

RibbonKeyTip *RibbonKeyTipController::addTip(QWidget *owner, const QString &caption, bool isExplicit,
                                             const QPoint &point, uint align, bool enabled, QAction *action)
{
    auto *tip = new RibbonKeyTip(m_bar, owner, caption, point, align, enabled, action);
    // An explicit key tip is the key string as it stands.
    if (isExplicit)
        tip->setStringTip(caption.toUpper());
    m_keyTips.append(tip);
    // The application may take the element away while its tip shows. One
    // connection an element: the tips come and go with every Alt, the
    // element stays.
    if (owner != nullptr)
        connect(owner, &QObject::destroyed, this, &RibbonKeyTipController::ownerGone, Qt::UniqueConnection);
    return tip;
}

void RibbonKeyTipController::ownerGone(QObject *owner)
{
    dropTipsOf(owner);
}

void RibbonKeyTipController::dropTipsOf(const QObject *owner)
{
    for (int i = m_keyTips.size() - 1; i >= 0; --i) {
        RibbonKeyTip *tip = m_keyTips.at(i);
        if (tip == nullptr) {
            m_keyTips.removeAt(i);
        } else if (tip->owner() == owner || tip->owner() == nullptr) {
            m_keyTips.removeAt(i);
            tip->hideAndDestroy();
        }
    }
}

void RibbonKeyTipController::createBarKeyTips()
{
    // The tips are placed by the tabs' geometry.
    RibbonBarPrivate::get(m_bar)->ensureLaidOut();
    orv_updateTitleBarWidgetPosition(m_bar->window());
    m_levels.append(m_bar);
    if (RibbonQuickAccessBar *quick = m_bar->quickAccessBar(); quick != nullptr && quick->isVisible()) {
        // Numbered in the order shown, so that no two buttons share a tip.
        int position = 0;
        const QList<QToolButton *> buttons = quick->findChildren<QToolButton *>();
        for (QToolButton *button : buttons) {
            if (!button->isVisible() || button->objectName() == QLatin1String("OrvRibbonQuickAccessButton"))
                continue;
            QString caption = keyTipOf(button->defaultAction());
            const bool isExplicit = !caption.isEmpty();
            if (caption.isEmpty())
                caption = quickAccessKeyTip(position++);
            if (caption.isEmpty())
                continue;
            const QRect r = globalRect(button);
            // Under the icon, which the user reads the tip against.
            const int iconBottom = r.center().y() + (button->iconSize().height() + 1) / 2;
            const QPoint point(r.center().x(), qMax(r.bottom() - 11, iconBottom + 1));
            RibbonKeyTip *tip = addTip(button, caption, true, point, RibbonKeyTip::AlignHCenter, button->isEnabled());
            Q_UNUSED(isExplicit);
            tip->setStringTip(caption.toUpper());
        }
    }
    RibbonTabBar *tabBar = RibbonBarPrivate::get(m_bar)->tabBar();
    if (tabBar != nullptr && tabBar->isVisible()) {
        for (int i = 0; i < tabBar->count(); ++i) {
            RibbonTab *tab = tabBar->ribbonTabAt(i);
            if (tab == nullptr || !tabBar->isTabVisible(i) || !tab->isEnabled())
                continue;
            QString caption = keyTipOf(tab->defaultAction());
            bool isExplicit = true;
            if (caption.isEmpty()) {
                caption = tab->text();
                isExplicit = false;
            }
            if (!acceptsCaption(caption, isExplicit))
                continue;
            const QRect r = globalRect(tab);
            addTip(tab, caption, isExplicit, QPoint(r.center().x(), r.bottom() - 9), RibbonKeyTip::AlignHCenter, true);
        }
    }
    if (RibbonSystemButton *button = m_bar->systemButton(); button != nullptr && button->isVisible()) {
        QString caption = keyTipOf(button->defaultAction());
        const bool isExplicit = !caption.isEmpty();
        if (caption.isEmpty())
            caption = button->text();
        if (acceptsCaption(caption, isExplicit)) {
            addTip(button, caption, isExplicit, globalRect(button).center(),
                   RibbonKeyTip::AlignHCenter | RibbonKeyTip::AlignVCenter, button->isEnabled());
        }
    }
}

void RibbonKeyTipController::createPageKeyTips()
{
    RibbonPage *page = m_bar->currentPage();
    if (page == nullptr)
        return;
    m_levels.append(page);
    const QRect pageRect = globalRect(page);
    for (RibbonGroup *group : page->groups()) {
        const bool groupVisible = group->isVisible();
        if (group->isReduced()) {
            // A collapsed group's tip opens its popup, whose controls get a
            // level of their own.
            if (!groupVisible)
                continue;
            QString caption = keyTipOf(group);
            const bool isExplicit = !caption.isEmpty();
            if (!isExplicit)
                caption = group->title();
            if (!acceptsCaption(caption, isExplicit))
                continue;
            const QRect g = globalRect(group);
            RibbonKeyTip *tip = addTip(group, caption, isExplicit, QPoint(g.center().x(), pageRect.bottom() - 6),
                                       RibbonKeyTip::AlignHCenter, group->isEnabled());
            tip->setVisibleTip(pageRect.intersects(g));
            continue;
        }
        const QList<QWidget *> widgets = group->findChildren<QWidget *>();
        for (QWidget *widget : widgets)
            createControlKeyTip(group, widget, pageRect, groupVisible);
    }
}

void RibbonKeyTipController::createGroupPopupKeyTips(RibbonGroup *group)
{
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->popup();
    if (popup == nullptr || !popup->isVisible())
        return;
    m_levels.append(group);
    const QRect popupRect = globalRect(popup);
    const QList<QWidget *> widgets = popup->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        createControlKeyTip(group, widget, popupRect, true);
}

void RibbonKeyTipController::createControlKeyTip(RibbonGroup *group, QWidget *widget, const QRect &pageRect,
                                                 bool groupVisible)
{
    QString caption;
    bool isExplicit = true;
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        caption = widgetActionKeyTip(group, widget, &isExplicit);
        if (caption.isEmpty()) {
            if (auto *toolButton = qobject_cast<QToolButton *>(widget)) {
                QAction *action = toolButton->defaultAction();
                caption = keyTipOf(action);
                if (caption.isEmpty() && action != nullptr) {
                    caption = action->text();
                    isExplicit = false;
                }
                auto *gallery = qobject_cast<RibbonGallery *>(widget->parentWidget());
                if (caption.isEmpty() && gallery != nullptr && widget->property("PopupButtonGallery").toBool()) {
                    if (gallery->popupMenu() != nullptr && gallery->popupMenu()->defaultAction() != nullptr) {
                        // The menu's own key tip when it has one; its title is a
                        // caption to derive a key string from, like any text.
                        QAction *popupAction = gallery->popupMenu()->defaultAction();
                        caption = keyTipOf(popupAction);
                        if (caption.isEmpty()) {
                            caption = popupAction->text();
                            isExplicit = false;
                        }
                    } else
                        caption = widgetActionKeyTip(group, gallery, &isExplicit);
                }
                if (caption.isEmpty() && gallery == nullptr)
                    caption = group->title();
            } else {
                // A check box's text is a caption to take the key from.
                caption = button->text();
                isExplicit = false;
            }
        }
    }
    auto *gallery = qobject_cast<RibbonGallery *>(widget);
    if (caption.isEmpty() && !(gallery != nullptr && gallery->popupMenu() != nullptr))
        caption = widgetActionKeyTip(group, widget, &isExplicit);
    if (caption.isEmpty() && (editorOf(widget) != nullptr || (gallery == nullptr && galleryOf(widget) != nullptr))) {
        // A control added as it is names itself by its default action.
        QAction *action = static_cast<RibbonWidgetControl *>(widget)->defaultAction();
        caption = keyTipOf(action);
        isExplicit = !caption.isEmpty();
        if (caption.isEmpty() && action != nullptr)
            caption = action->text();
    }
    if (!acceptsCaption(caption, isExplicit))
        return;
    const QRect w = globalRect(widget);
    if (w.isEmpty())
        return;
    QRect g = globalRect(group);
    const int titleHeight = RibbonBarPrivate::get(m_bar)->groupTitleHeight();
    const QRect strip(QPoint(g.left(), g.bottom() - titleHeight + 2), QPoint(g.right(), g.bottom()));
    g.setBottom(strip.top());
    const int half = QFontMetrics(m_bar->font()).boundingRect(QStringLiteral("X")).height() / 2;
    QPoint anchor;
    uint align = RibbonKeyTip::AlignVCenter;
    if (w.intersects(strip)) {
        anchor = QPoint(w.center().x(), pageRect.bottom() - 6);
        align = RibbonKeyTip::AlignHCenter;
    } else if (widget->property("toolButtonStyle").toInt() == Qt::ToolButtonTextUnderIcon && w.height() > g.height() / 2) {
        anchor = QPoint(w.center().x(), w.bottom() + half);
        align = RibbonKeyTip::AlignHCenter | RibbonKeyTip::AlignVCenter;
    } else if (gallery != nullptr) {
        anchor = QPoint(w.right(), g.bottom() - 2);
        align = RibbonKeyTip::AlignHCenter | RibbonKeyTip::AlignVCenter;
    } else {
        int y = g.center().y() - 1;
        if (w.center().y() < g.top() + g.height() / 3)
            y = g.top();
        else if (w.center().y() > g.top() + 2 * g.height() / 3)
            y = g.bottom();
        anchor = QPoint(w.left() + 11, y);
    }
    if (qobject_cast<QCheckBox *>(widget) != nullptr || qobject_cast<QRadioButton *>(widget) != nullptr)
        anchor.setX(w.left() + 6);
    RibbonKeyTip *tip = addTip(widget, caption, isExplicit, anchor, align, widget->isEnabled());
    tip->setVisibleTip(groupVisible && pageRect.contains(w) && widget->isVisible());
}

void RibbonKeyTipController::createMenuKeyTips(QMenu *menu)
{
    if (menu == nullptr)
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return;
    m_levels.append(menu);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        QString caption = keyTipOf(action);
        bool isExplicit = true;
        if (caption.isEmpty()) {
            caption = action->text();
            isExplicit = false;
        }
        if (!action->isVisible() || action->isSeparator() || !acceptsCaption(caption, isExplicit))
            continue;
        const QRect r = menu->actionGeometry(action);
        addTip(menu, caption, isExplicit, menu->mapToGlobal(QPoint(r.left() + 12, r.bottom() - 11)),
               RibbonKeyTip::AlignTopLeft, action->isEnabled(), action);
    }
    const QList<QToolButton *> buttons = menu->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        QAction *action = button->defaultAction();
        if (action == nullptr || !button->isVisible())
            continue;
        QString caption = keyTipOf(action);
        bool isExplicit = true;
        if (caption.isEmpty()) {
            caption = button->text();
            isExplicit = false;
        }
        if (!acceptsCaption(caption, isExplicit))
            continue;
        addTip(button, caption, isExplicit, button->mapToGlobal(QPoint(12, button->height() - 11)),
               RibbonKeyTip::AlignTopLeft, button->isEnabled());
    }
}

void RibbonKeyTipController::completeKeyStrings()
{
    // Tips that do not show take no part: their letters would only make
    // the visible ones longer, and they cannot be chosen.
    for (int i = m_keyTips.size() - 1; i >= 0; --i) {
        RibbonKeyTip *tip = m_keyTips.at(i);
        if (tip == nullptr) {
            m_keyTips.removeAt(i);
            continue;
        }
        tip->setExplicit(!tip->stringTip().isEmpty());
        if (!tip->isVisibleTip() || (!tip->isExplicit() && tip->caption().isEmpty())) {
            m_keyTips.removeAt(i);
            tip->hideAndDestroy();
            continue;
        }
        if (tip->isExplicit())
            continue;
        const QString caption = tip->caption().toUpper();
        tip->setCaption(caption);
        if (tip->prefix().isEmpty()) {
            QString key = mnemonicKeyTip(caption);
            if (key.isEmpty())
                key = caption.left(1);
            tip->setStringTip(key);
        } else {
            tip->setStringTip(tip->prefix());
        }
    }
    // Every key string must be typeable to its end, so none may be the start
    // of another. Only strings with the same first character can collide;
    // when two or more share one, each gets exactly two characters, distinct
    // among them. Explicit strings keep their first two characters when
    // these are free, generated ones take a letter of their caption (a word
    // start first), then a digit or any letter.
    QStringList firsts;
    for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips)) {
        const QString first = tip->stringTip().left(1);
        if (!firsts.contains(first))
            firsts.append(first);
    }
    for (const QString &first : std::as_const(firsts)) {
        QList<RibbonKeyTip *> group;
        for (const QPointer<RibbonKeyTip> &tip : std::as_const(m_keyTips)) {
            if (tip->stringTip().left(1) == first)
                group.append(tip);
        }
        if (group.size() < 2)
            continue;
        QString used;
        QList<RibbonKeyTip *> open;
        // Explicit two-character strings first (in order), then longer
        // explicit ones cut to two: they are what the application asked for.
        for (int pass = 0; pass < 2; ++pass) {
            for (RibbonKeyTip *tip : std::as_const(group)) {
                const QString key = tip->stringTip();
                const bool candidate = tip->isExplicit() && (pass == 0 ? key.size() == 2 : key.size() > 2);
                if (!candidate)
                    continue;
                if (!used.contains(key.at(1))) {
                    used += key.at(1);
                    tip->setStringTip(key.left(2));
                } else {
                    open.append(tip);
                }
            }
        }
        for (RibbonKeyTip *tip : std::as_const(group)) {
            if (!tip->isExplicit() || tip->stringTip().size() < 2)
                open.append(tip);
        }
        for (RibbonKeyTip *tip : std::as_const(open)) {
            const QString caption = tip->caption().toUpper();
            QChar chosen;
            // A word start, then the caption's other characters after the
            // first, then digits and letters.
            for (int k = 0; k + 1 < caption.size() && chosen.isNull(); ++k) {
                const QChar c = caption.at(k + 1);
                if (caption.at(k) == QLatin1Char(' ') && c.isLetterOrNumber() && !used.contains(c))
                    chosen = c;
            }
            int s = caption.startsWith(QLatin1Char('&')) ? 1 : 0;
            if (s < caption.size() && caption.at(s) == first.at(0))
                ++s;
            for (int k = s; k < caption.size() && chosen.isNull(); ++k) {
                const QChar c = caption.at(k);
                if (c.isLetterOrNumber() && !used.contains(c))
                    chosen = c;
            }
            const QString spare = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
            for (int k = 0; k < spare.size() && chosen.isNull(); ++k) {
                if (!used.contains(spare.at(k)))
                    chosen = spare.at(k);
            }
            if (chosen.isNull()) {
                // More than the characters there are: this one cannot be
                // told apart and shows no tip.
                m_keyTips.removeOne(tip);
                tip->hideAndDestroy();
                continue;
            }
            used += chosen;
            tip->setStringTip(first + chosen);
        }
    }
}

namespace {

// The rectangle moved the least way (up, down, left or right) that takes it
// off other.
QRect movedOff(const QRect &r, const QRect &other)
{
    const QPoint moves[] = { QPoint(0, other.top() - r.bottom() - 1), QPoint(0, other.bottom() - r.top() + 1),
                             QPoint(other.left() - r.right() - 1, 0), QPoint(other.right() - r.left() + 1, 0) };
    QPoint best = moves[0];
    for (const QPoint &move : moves) {
        if (move.manhattanLength() < best.manhattanLength())
            best = move;
    }
    return r.translated(best);
}

} // namespace

void RibbonKeyTipController::positionKeyTips()
{
    // A tip is read whole: one that would cover another steps aside. The
    // quick access buttons' tips hang into the row of the tabs and the
    // application button, so they step aside, not the tips of that row.
    QList<RibbonKeyTip *> order;
    QList<RibbonKeyTip *> quickAccess;
    RibbonQuickAccessBar *quick = m_bar->quickAccessBar();
    for (RibbonKeyTip *tip : keyTips()) {
        if (!tip->isVisibleTip())
            continue;
        if (quick != nullptr && tip->owner() != nullptr && quick->isAncestorOf(tip->owner()))
            quickAccess.append(tip);
        else
            order.append(tip);
    }
    order += quickAccess;
    QList<QRect> placed;
    for (RibbonKeyTip *tip : std::as_const(order)) {
        QRect r = tip->placement(m_bar);
        // Each step clears one tip; as many steps as there are tips end
        // every chain of them.
        for (int step = 0; step <= placed.size(); ++step) {
            const auto covered = std::find_if(placed.cbegin(), placed.cend(),
                                              [&](const QRect &other) { return other.intersects(r); });
            if (covered == placed.cend())
                break;
            r = movedOff(r, *covered);
        }
        placed.append(r);
        tip->setGeometry(r);
        tip->show();
    }
}

bool RibbonKeyTipController::handleKeyTipKey(QKeyEvent *event)
{
    const QString typed = event->text().toUpper();
    if (typed.isEmpty())
        return false;
    RibbonKeyTip *match = nullptr;
    for (RibbonKeyTip *tip : keyTips()) {
        const QString key = tip->stringTip();
        if (m_typedKeyCount < key.size() && key.at(m_typedKeyCount) == typed.at(0)) {
            match = tip;
            break;
        }
    }
    if (match == nullptr) {
        if (m_typedKeyCount == 0 && typed.at(0).isDigit())
            passDigitToRecentFiles(event);
        return false;
    }
    const QString key = match->stringTip();
    if (m_typedKeyCount + 1 < key.size()) {
        ++m_typedKeyCount;
        const QString start = key.left(m_typedKeyCount);
        for (int i = m_keyTips.size() - 1; i >= 0; --i) {
            RibbonKeyTip *tip = m_keyTips.at(i);
            if (tip != nullptr && tip->stringTip().startsWith(start))
                continue;
            m_keyTips.removeAt(i);
            if (tip != nullptr)
                tip->hideAndDestroy();
        }
        return false;
    }
    QWidget *owner = match->owner();
    const bool usable = match->isEnabledTip() && match->isVisibleTip();
    // What the tip runs reaches the application's receivers, which may delete
    // the ribbon and this controller with it; the key is then consumed.
    const QPointer<RibbonKeyTipController> alive(this);
    if (auto *tab = qobject_cast<RibbonTab *>(owner)) {
        RibbonBarPrivate *bd = RibbonBarPrivate::get(m_bar);
        const int index = bd->tabBar()->tabIndex(tab);
        if (index == -1)
            return false;
        {
            m_bar->beginUpdate();
            RibbonUpdateGuard guard(m_bar);
            m_bar->setCurrentPageIndex(index);
            if (alive == nullptr)
                return false;
            if (m_bar->isMinimized())
                bd->showPagePopup(m_bar->page(index));
        }
        if (alive == nullptr)
            return false;
        // The key is consumed: passed on, it would reach the page's new
        // tips on its way up to the window and run one of them.
        showKeyTips(m_bar->page(index));
        return false;
    }
    if (auto *group = qobject_cast<RibbonGroup *>(owner); group != nullptr && group->isReduced()) {
        if (!usable)
            return false;
        RibbonGroupPrivate::get(group)->popup()->popup(group->mapToGlobal(QPoint(0, group->height())));
        if (alive == nullptr)
            return false;
        showKeyTips(group);
        return false;
    }
    if (auto *menu = qobject_cast<QMenu *>(owner)) {
        QAction *action = match->action();
        if (!usable || action == nullptr)
            return false;
        QMenu *systemMenu = openSystemMenu();
        // A page of the application menu opens in place; the tips stay for its
        // entries, which get a level of their own when it shows.
        if (RibbonToolTipManager::inheritsName(action->menu(), "RibbonPageSystemPopup")) {
            if (systemMenu != nullptr)
                systemMenu->setActiveAction(action);
            return false;
        }
        const QPointer<QMenu> chosenFrom(menu);
        const QPointer<QAction> command(action);
        setShowing(false);
        // The menus close first and the command runs after this key: its
        // receivers may delete the window, the menus with it.
        if (chosenFrom != nullptr && command != nullptr)
            RibbonMenuCommand::choose(chosenFrom, command);
        return false;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(owner)) {
        if (!usable)
            return false;
        auto *toolButton = qobject_cast<QToolButton *>(button);
        const bool opensMenu = toolButton != nullptr && toolButton->popupMode() != QToolButton::DelayedPopup
            && (toolButton->menu() != nullptr
                || (toolButton->defaultAction() != nullptr && toolButton->defaultAction()->menu<QMenu *>() != nullptr));
        if (opensMenu) {
            // The menu opens while the tips show, so that its entries get a
            // level of their own; it runs modally, and the application may
            // delete the ribbon meanwhile.
            QPointer<RibbonKeyTipController> guard(this);
            toolButton->showMenu();
            if (guard != nullptr)
                setShowing(false);
        } else {
            const QPointer<QAbstractButton> target(button);
            const QPointer<QWidget> place = m_focusWidget;
            // A command chosen in a collapsed group's popup closes it, so
            // that the keyboard goes back to the document.
            QPointer<QWidget> popup;
            if (auto *group = qobject_cast<RibbonGroup *>(m_levels.isEmpty() ? nullptr : m_levels.last().data()))
                popup = RibbonGroupPrivate::get(group)->m_popup;
            setShowing(false);
            if (popup != nullptr && popup->isVisible())
                popup->close();
            if (target != nullptr) {
                target->animateClick();
                // A checkable button takes the focus as it is clicked; the
                // user's place keeps it.
                if (target != nullptr && target->hasFocus() && place != nullptr && place->isVisible()
                    && place->isEnabled())
                    place->setFocus(Qt::MenuBarFocusReason);
            }
        }
        return false;
    }
    if (owner != nullptr && usable) {
        if (RibbonGallery *gallery = galleryOf(owner)) {
            // The gallery takes the keyboard; it hands it back to the
            // user's place once an item is chosen or Escape pressed.
            const QPointer<QWidget> place = m_focusWidget;
            m_focusWidget = nullptr;
            gallery->setFocus(Qt::ShortcutFocusReason);
            if (gallery->window()->focusWidget() == gallery)
                RibbonGalleryPrivate::get(gallery)->m_focusBefore = place;
        } else if (QWidget *editor = editorOf(owner)) {
            // The user types into the editor next: it keeps the focus.
            m_focusWidget = nullptr;
            editor->setFocus(Qt::ShortcutFocusReason);
        } else {
            owner->setFocus(Qt::OtherFocusReason);
        }
        if (alive != nullptr)
            setShowing(false);
    }
    return false;
}

void RibbonKeyTipController::passDigitToRecentFiles(QKeyEvent *event)
{
    // In the application menu a digit that starts no tip is its recent-file
    // list's, as it is without the tips: the list opens that file.
    auto *menu = qobject_cast<QMenu *>(m_levels.isEmpty() ? nullptr : m_levels.last().data());
    if (menu == nullptr || !RibbonToolTipManager::inheritsName(menu, "RibbonSystemMenu"))
        return;
    const QList<QWidget *> children = menu->findChildren<QWidget *>();
    for (QWidget *list : children) {
        if (!list->isVisible() || !RibbonToolTipManager::inheritsName(list, "RibbonPageSystemRecentFileList"))
            continue;
        // Only a digit one of its files answers to: another goes nowhere,
        // as before.
        const QList<QAction *> entries = list->actions();
        const bool answers = std::any_of(entries.cbegin(), entries.cend(), [event](const QAction *entry) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
            return entry->isVisible() && entry->isEnabled() && !mnemonic.isEmpty()
                   && mnemonic[0].key() == Qt::Key(event->key());
        });
        if (!answers)
            return;
        // The tips close first: the key goes to the list past this filter,
        // and the file it opens may close the window.
        const QPointer<QWidget> target(list);
        setShowing(false);
        if (target != nullptr && target->isVisible()) {
            QKeyEvent key(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
            QCoreApplication::sendEvent(target, &key);
        }
        return;
    }
}

bool RibbonKeyTipController::eventFilter(QObject *object, QEvent *event)
{
    // Alt pressed and then used with the mouse (a window manager's Alt+drag,
    // an Alt+click), or the window losing or regaining the keyboard meanwhile,
    // is no request for key tips: its release must not take the next letters.
    if (m_altPressed && !m_showing && usesPendingAlt(object, event, m_bar->window())) {
        m_altPressed = false;
        m_focusWidget = nullptr;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        if (m_showing && (isOwnWindow(object) || object == m_bar->window()))
            setShowing(false);
        break;
    case QEvent::KeyPress: {
        // Only the window whose ribbon has the keyboard answers.
        if (!isOwnWindow(object))
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_showing) {
            if (key->key() == Qt::Key_Escape) {
                // A menu level closes its menu; its Hide steps back.
                QObject *top = m_levels.isEmpty() ? nullptr : m_levels.last().data();
                if (auto *group = qobject_cast<RibbonGroup *>(top)) {
                    // The popup of a collapsed group closes with its level.
                    RibbonGroupPopup *popup = RibbonGroupPrivate::get(group)->popup();
                    m_levels.removeLast();
                    if (popup != nullptr && popup->isVisible())
                        popup->close();
                    if (!m_levels.isEmpty()) {
                        QPointer<QObject> level = m_levels.takeLast();
                        if (level != nullptr) {
                            showKeyTips(level);
                            return true;
                        }
                    }
                    setShowing(false);
                    return true;
                }
                QPointer<QMenu> menu = qobject_cast<QMenu *>(top);
                if (menu != nullptr && menu->isVisible()) {
                    menu->close();
                    if (menu == nullptr || !menu->isVisible())
                        return true;
                }
                backOneLevel();
                return true;
            }
            return !handleKeyTipKey(key);
        }
        const bool alt = key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta;
        // A held Alt repeats: the repeat neither arms it again after the
        // mouse used it nor records the focus again.
        if (alt && key->isAutoRepeat())
            break;
        m_altPressed = alt;
        if (m_altPressed)
            recordFocus();
        break;
    }
    case QEvent::KeyRelease: {
        if (!isOwnWindow(object))
            break;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Alt && key->key() != Qt::Key_Meta)
            break;
        if (m_altPressed) {
            setShowing(!m_showing);
            return true;
        }
        if (m_showing) {
            setShowing(false);
            return true;
        }
        break;
    }
    case QEvent::Show:
        if (auto *menu = qobject_cast<QMenu *>(object); menu != nullptr && !m_levels.isEmpty()) {
            bool known = false;
            for (const QPointer<QObject> &level : std::as_const(m_levels))
                known |= level == menu;
            if (!known && isOwnWindow(menu)) {
                hideKeyTips();
                showKeyTips(menu);
                return true;
            }
        }
        break;
    case QEvent::Hide:
        if (auto *menu = qobject_cast<QMenu *>(object)) {
            for (int i = 1; i < m_levels.size(); ++i) {
                if (m_levels.at(i) == menu) {
                    // The Hide goes on to the menu: swallowed, a menu closed
                    // from code would leave its exec() waiting for ever.
                    // The tips step back to the level the menu opened from.
                    m_levels.resize(i + 1);
                    backOneLevel();
                    break;
                }
            }
        }
        if (auto *popup = qobject_cast<RibbonGroupPopup *>(object)) {
            for (int i = 1; i < m_levels.size(); ++i) {
                auto *group = qobject_cast<RibbonGroup *>(m_levels.at(i).data());
                if (group != nullptr && RibbonGroupPrivate::get(group)->m_popup == popup) {
                    m_levels.resize(i + 1);
                    backOneLevel();
                    break;
                }
            }
        }
        // An element hidden or taken out of the window loses its tip.
        if (m_showing && object->isWidgetType() && !m_keyTips.isEmpty() && qobject_cast<RibbonKeyTip *>(object) == nullptr)
            dropTipsOf(object);
        break;
    case QEvent::WindowStateChange:
        // A maximised sub-window lends its buttons to the bar's corner.
        if (qobject_cast<QMdiSubWindow *>(object) != nullptr
            && static_cast<QWindowStateChangeEvent *>(event)->isOverride() && !RibbonBarPrivate::get(m_bar)->isUpdating()
            && isOwnWindow(object))
            m_bar->updateLayout();
        break;
    case QEvent::ShortcutOverride: {
        // Sent before the press: the menu bar may take the focus from here on.
        auto *key = static_cast<QKeyEvent *>(event);
        if (!m_showing && (key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta) && isOwnWindow(object))
            recordFocus();
        break;
    }
    case QEvent::Shortcut:
        m_altPressed = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}
