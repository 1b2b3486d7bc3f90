/*
 * Builds the ribbon's context menu on demand and controls whether simplified mode is offered. A
 * context menu event asks the private class for a fresh menu, lets receivers of
 * showRibbonContextMenu alter or veto it, then runs it modally. The entries are wired to the
 * customize dialog and to the private toggles for quick access position and minimizing. Mouse and
 * key input in the menu passes through a RibbonMenuCommand, which decides whether QMenu also
 * handles a release or key.
 */
#include "ribbonbar.h"
#include "ribbonbar_p.h"

#include "ribbonbackstageview.h"
#include "ribbonmenucommand_p.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

// Object names of the customization entries, by which the dialog opens on
// the matching page.
const char *const customizeQuickAccessName = "customizeQAToolBar";
const char *const customizeRibbonName = "customizeRibbonBar";

QString ribbonText(const char *text)
{
    return QCoreApplication::translate("Orvane::RibbonBar", text);
}

// The bar's context menu. A chosen entry changes the ribbon, and a receiver
// of that change may delete the ribbon with this menu: the entry runs once
// the menu has handled the click or key.
class RibbonContextMenu : public QMenu
{
public:
    explicit RibbonContextMenu(QWidget *parent)
        : QMenu(parent)
        , m_commands(this)
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The press is forwarded only if the menu outlives the base handler, since m_commands is a
        // member and dies with it.
        QPointer<QMenu> guard(this);
        QMenu::mousePressEvent(event);
        if (guard != nullptr)
            m_commands.pressed(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base class sees the release only when m_commands declines it; otherwise QMenu would
        // act on the same click too.
        if (!m_commands.release(event))
            QMenu::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!m_commands.key(event))
            QMenu::keyPressEvent(event);
    }

private:
    RibbonMenuCommand m_commands;
};

} // namespace

bool RibbonBar::simplifiedModeEnabled() const
{
    // The action's visibility is the only record of this setting, so without an action the mode
    // counts as disabled.
    const QAction *action = orv_d().m_simplifiedAction;
    return action != nullptr && action->isVisible();
}

void RibbonBar::setSimplifiedModeEnabled(bool enabled)
{
    RibbonBarPrivate &d = orv_d();
    if (d.m_simplifiedAction == nullptr)
        return;
    // Leave simplified mode before its action is hidden, or the ribbon would stay simplified with
    // the switch gone.
    if (!enabled && d.m_simplifiedMode)
        setSimplifiedMode(false);
    d.m_simplifiedAction->setVisible(enabled);
    d.relayout(true);
}

QMenu *RibbonBarPrivate::createContextMenu()
{
    RibbonBar *q = orv_q_ptr;
    // An open backstage suppresses the menu; callers must handle the null result.
    if (m_systemButton != nullptr && m_systemButton->backstage() != nullptr && m_systemButton->backstage()->isVisible())
        return nullptr;
    auto *menu = new RibbonContextMenu(q);
    if (m_quickAccessBar != nullptr && !m_quickAccessBar->isHidden()) {
        // The bar's own customize button is an action too; only the
        // application's actions count.
        const QList<QAction *> actions = m_quickAccessBar->actions();
        // Only the property's presence matters: an action marked with the value false is still
        // skipped.
        const bool hasActions = std::any_of(actions.cbegin(), actions.cend(), [](const QAction *action) {
            return !action->property("__orv_Action_Invisible").isValid();
        });
        if (hasActions) {
            QAction *customize = menu->addAction(ribbonText(OrvRibbonCustomizeQuickAccessToolBarDotString));
            customize->setObjectName(QLatin1String(customizeQuickAccessName));
            connect(customize, &QAction::triggered, orv_q_ptr, &RibbonBar::showCustomizeDialog);
            // The text names the move on offer: at TopPosition it is the "below" string, otherwise
            // the "above" one.
            QAction *position = menu->addAction(ribbonText(m_quickAccessBarPosition == RibbonBar::TopPosition
                                                               ? OrvRibbonShowQuickAccessToolBarBelowString
                                                               : OrvRibbonShowQuickAccessToolBarAboveString));
            connect(position, &QAction::triggered, this, &RibbonBarPrivate::toggledQuickAccessBarPos);
        }
        menu->addSeparator();
    }
    QAction *customize = menu->addAction(ribbonText(OrvRibbonCustomizeActionString));
    customize->setObjectName(QLatin1String(customizeRibbonName));
    connect(customize, &QAction::triggered, orv_q_ptr, &RibbonBar::showCustomizeDialog);
    QAction *minimize = menu->addAction(ribbonText(OrvRibbonMinimizeActionString));
    minimize->setCheckable(true);
    // setChecked() doesn't emit triggered, so showing the current state never toggles it.
    minimize->setChecked(m_minimized);
    minimize->setVisible(m_minimizationEnabled);
    connect(minimize, &QAction::triggered, this, &RibbonBarPrivate::toggledMinimized);
    return menu;
}

void RibbonBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = orv_d().createContextMenu();
    if (menu == nullptr)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
    // A receiver may delete the menu during the signal; the guard then turns null and nothing
    // below touches it.
    QPointer<QMenu> guard(menu);
    Q_EMIT showRibbonContextMenu(menu, event);
    if (guard == nullptr)
        return;
    // The event was accepted before the signal, so a receiver cancels the menu by calling
    // ignore().
    if (!event->isAccepted()) {
        // Never shown, so never closed: it would stay a child of the bar.
        delete menu;
        return;
    }
    menu->exec(event->globalPos());
}
