// Where the keyboard goes when what has it closes or hides and no panel of
// its group comes to the front in its place.
#include "dockpanelmanager_p.h"

#include "dockdocumentpanel.h"
#include "docklayoutengine_p.h"
#include "docklayoutpanel.h"
#include "docktitlebar.h"
#include "dockwidgetpanel_p.h"
#include "dockwindowbase.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>

#include <algorithm>

namespace {

bool within(const QWidget *widget, const QWidget *leaving)
{
    return widget == leaving || (leaving != nullptr && leaving->isAncestorOf(widget));
}

// The docking's own chrome (the panels themselves, their title bars, the tab
// strips of groups and auto-hide edges) takes no typing: the keyboard passes
// over it to what does.
bool isChrome(const QWidget *widget)
{
    if (qobject_cast<const DockPanelBase *>(widget) != nullptr)
        return true;
    if (qobject_cast<const QTabBar *>(widget) != nullptr
        && qobject_cast<const DockLayoutPanel *>(widget->parentWidget()) != nullptr)
        return true;
    for (const QWidget *w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const DockTitleBar *>(w) != nullptr)
            return true;
    }
    return false;
}

} // namespace

QWidget *DockPanelManagerPrivate::keyboardSuccessor(QWidget *leaving) const
{
    if (layoutEngine == nullptr || leaving == nullptr)
        return nullptr;
    QWidget *host = owner->managedWidget();
    const auto shown = [leaving](const DockWidgetPanel *panel) {
        return panel != nullptr && panel->parentPanel() != nullptr && panel->isVisible()
            && !panel->window()->isMinimized() && !within(panel, leaving);
    };
    // The document at hand: the one last active, else one shown, those of
    // the application's own window first.
    DockWidgetPanel *document = nullptr;
    if (activeDocument != nullptr && layoutEngine->panels.contains(activeDocument) && shown(activeDocument))
        document = activeDocument;
    for (int pass = 0; pass < 2 && document == nullptr; ++pass) {
        for (DockPanelBase *panel : std::as_const(layoutEngine->panels)) {
            auto *candidate = qobject_cast<DockDocumentPanel *>(panel);
            const bool inHost = candidate != nullptr && host != nullptr && candidate->window() == host->window();
            if (shown(candidate) && (pass == 1 || inHost)) {
                document = candidate;
                break;
            }
        }
    }
    if (document != nullptr)
        return document->orv_d().focusTarget();

    // Else the next widget of the window's Tab chain; a floating window left
    // without a panel to show goes, and the application's window takes over.
    QWidget *window = leaving->window();
    // Closed already (a loaded layout took it out of every window): the
    // application's window takes over.
    if (window == leaving && qobject_cast<DockWindowBase *>(window) == nullptr)
        window = host != nullptr ? host->window() : nullptr;
    if (auto *floating = qobject_cast<DockWindowBase *>(window); floating != nullptr) {
        bool others = false;
        if (DockLayoutPanel *root = floating->layoutPanel()) {
            const QList<DockPanelBase *> panels = root->findPanels("DockWidgetPanel", false);
            others = std::any_of(panels.cbegin(), panels.cend(), [&shown](DockPanelBase *p) {
                return shown(static_cast<DockWidgetPanel *>(p));
            });
        }
        if (!others || floating == leaving)
            window = host != nullptr ? host->window() : nullptr;
    }
    if (window == nullptr)
        return nullptr;
    QWidget *start = leaving->window() == window ? leaving : window;
    for (QWidget *w = start->nextInFocusChain(); w != nullptr && w != start; w = w->nextInFocusChain()) {
        if (w->isWindow() || w->window() != window || within(w, leaving) || (w->focusPolicy() & Qt::TabFocus) == 0
            || !w->isEnabled() || !w->isVisible() || isChrome(w))
            continue;
        return w;
    }
    return nullptr;
}

void DockPanelManagerPrivate::passKeyboard(QWidget *leaving, bool always)
{
    if (leaving == nullptr || layoutEngine == nullptr || layoutEngine->destroying)
        return;
    QWidget *focus = QApplication::focusWidget();
    const QWidget *active = QApplication::activeWindow();
    if (!always && (focus == nullptr || !within(focus, leaving)))
        return;
    QWidget *target = keyboardSuccessor(leaving);
    if (target == nullptr) {
        // Nothing else takes typing: better no widget than a hidden one.
        if (focus != nullptr && within(focus, leaving))
            focus->clearFocus();
        return;
    }
    // Receivers of the focus may delete the target, what is left or this
    // manager.
    const QPointer<QWidget> guard(target);
    const QPointer<QWidget> left(leaving);
    target->setFocus(Qt::OtherFocusReason);
    if (guard.isNull())
        return;
    // Given in another window, the focus moves there only as that window
    // becomes active: what is left holds none meanwhile.
    QWidget *still = QApplication::focusWidget();
    if (!left.isNull() && still != nullptr && within(still, leaving)) {
        still->clearFocus();
        if (guard.isNull() || left.isNull())
            return;
    }
    // The window the keyboard was in keeps it unless it was the one left:
    // then the target's window takes it, as the keyboard's next place.
    QWidget *window = target->window();
    const bool keyboardLeft = active == nullptr || left.isNull() || active == leaving->window() || within(active, leaving);
    if (!keyboardLeft || QApplication::activeWindow() == window)
        return;
    // A modal dialog of the application keeps the keyboard until it closes.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->window() != window)
        return;
    if (window->isVisible() && !window->isMinimized())
        window->activateWindow();
}

void DockPanelManagerPrivate::moveWindowFocusOutOf(QWidget *leaving)
{
    if (leaving == nullptr || layoutEngine == nullptr || layoutEngine->destroying)
        return;
    QWidget *window = leaving->window();
    QWidget *kept = window->focusWidget();
    QWidget *focus = QApplication::focusWidget();
    if (kept == nullptr || !within(kept, leaving) || (focus != nullptr && within(focus, leaving)))
        return;
    QWidget *target = keyboardSuccessor(leaving);
    // Outside the active window, setFocus only records where the keyboard
    // goes once the window is active.
    if (target != nullptr && target->window() == window && !window->isActiveWindow())
        target->setFocus(Qt::OtherFocusReason);
}

DockWidgetPanel *DockPanelManagerPrivate::panelHolding(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *panel = qobject_cast<DockWidgetPanel *>(w))
            return panel;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool DockPanelManagerPrivate::isOwnWindow(const QWidget *window) const
{
    if (window == nullptr || layoutEngine == nullptr)
        return false;
    const QWidget *host = owner->managedWidget();
    if (host != nullptr && host->window() == window)
        return true;
    auto *floating = qobject_cast<DockWindowBase *>(const_cast<QWidget *>(window));
    return floating != nullptr && layoutEngine->dockWindows.contains(floating);
}

QWidget *DockPanelManagerPrivate::keyboardAfterLoad(QWidget *before, DockWidgetPanel *panel)
{
    if (before == nullptr || layoutEngine == nullptr || layoutEngine->destroying)
        return nullptr;
    QWidget *focus = QApplication::focusWidget();
    const auto open = [this](DockWidgetPanel *p) {
        if (p == nullptr || p->parentPanel() == nullptr || !layoutEngine->panels.contains(p))
            return false;
        if (p->isVisible())
            return true;
        // In a floating window of the load, which shows from the event loop.
        auto *floating = qobject_cast<DockWindowBase *>(p->window());
        return floating != nullptr && floating->isFloatingWindow() && layoutEngine->dockWindows.contains(floating)
            && p->isVisibleTo(floating);
    };
    // Kept unless the load moved it onto the docking's chrome (a tab strip
    // that takes no typing) or it is left in a panel the load closed.
    if (focus != nullptr && focus->isVisible() && (focus == before || !isChrome(focus))) {
        DockWidgetPanel *holder = panelHolding(focus);
        if (holder == nullptr || open(holder))
            return focus;
    }
    QWidget *target = nullptr;
    if (open(panel))
        target = panel->orv_d().focusTarget();
    else
        target = keyboardSuccessor(panel != nullptr ? static_cast<QWidget *>(panel) : before);
    if (target == nullptr)
        return nullptr;
    // Receivers of the focus may delete the target or this manager.
    const QPointer<QWidget> guard(target);
    const QPointer<DockPanelManagerPrivate> self(this);
    target->setFocus(Qt::OtherFocusReason);
    if (guard.isNull() || self.isNull())
        return nullptr;
    QWidget *window = target->window();
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->window() != window)
        return target;
    if (QApplication::activeWindow() != window && window->isVisible() && !window->isMinimized()
        && (QApplication::activeWindow() == nullptr || isOwnWindow(QApplication::activeWindow())
            || !QApplication::activeWindow()->isVisible()))
        window->activateWindow();
    return guard.data();
}
