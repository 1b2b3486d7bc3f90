#ifndef RIBBONMENUCOMMAND_P_H
#define RIBBONMENUCOMMAND_P_H

// Not part of the public API; may change.

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

// Chooses the entries of a menu whose every entry is an application command.
// QMenu runs the chosen command inside its own handling of the click or key
// and writes into itself when the command returns; a command that removes
// the group holding the menu, or closes the window, would leave it writing
// into freed memory. Here the menu closes first and the command runs once
// the input has been handled. The menu calls pressed() after QMenu's press
// handling and offers its releases and keys to release() and key() first.
class RibbonMenuCommand
{
public:
    explicit RibbonMenuCommand(QMenu *menu)
        : m_menu(menu)
    {
    }

    void pressed(const QMouseEvent *event)
    {
        m_pressedInside = m_menu->isVisible() && m_menu->rect().contains(event->position().toPoint());
    }

    // True when the release chose a command.
    bool release(QMouseEvent *event)
    {
        const bool pressedInside = m_pressedInside;
        m_pressedInside = false;
        if (!pressedInside || event->button() != Qt::LeftButton)
            return false;
        QAction *action = m_menu->actionAt(event->position().toPoint());
        if (action == nullptr || action != m_menu->activeAction() || !isCommand(action))
            return false;
        event->accept();
        choose(m_menu, action);
        return true;
    }

    // True when the key chose a command: Return, Enter or (where the style
    // says so) Space on the active entry, or the mnemonic of a single entry.
    bool key(QKeyEvent *event)
    {
        QAction *chosen = nullptr;
        const int k = event->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Select
            || (k == Qt::Key_Space && m_menu->style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, m_menu))) {
            chosen = m_menu->activeAction();
        } else if ((event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::AltModifier
                    || event->modifiers() == Qt::ShiftModifier)
                   && event->text().size() == 1
                   && m_menu->style()->styleHint(QStyle::SH_Menu_KeyboardSearch, nullptr, m_menu) == 0) {
            const QChar c = event->text().at(0).toUpper();
            int matches = 0;
            const QList<QAction *> actions = m_menu->actions();
            for (QAction *action : actions) {
                if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
                    continue;
                const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
                if (!mnemonic.isEmpty() && QChar(ushort(mnemonic[0].toCombined() & 0xffff)) == c) {
                    ++matches;
                    chosen = action;
                }
            }
            if (matches != 1)
                chosen = nullptr;
        }
        if (chosen == nullptr || !isCommand(chosen))
            return false;
        event->accept();
        choose(m_menu, chosen);
        return true;
    }

    // Closes the menu and the menus it was opened from, then runs the
    // command after the current event, as the menus would have announced it.
    static void choose(QMenu *menu, QAction *action)
    {
        // The menus it was opened from: by the entry that opens it, or as
        // its parent (the pages of a menu).
        QList<QPointer<QMenu>> chain;
        for (QMenu *m = menu; m != nullptr && !chain.contains(m);) {
            chain.append(m);
            QMenu *opener = nullptr;
            if (QAction *menuAction = m->menuAction()) {
                const QObjectList users = menuAction->associatedObjects();
                for (QObject *user : users) {
                    auto *candidate = qobject_cast<QMenu *>(user);
                    if (candidate != nullptr && candidate->isVisible()) {
                        opener = candidate;
                        break;
                    }
                }
            }
            if (opener == nullptr) {
                auto *parent = qobject_cast<QMenu *>(m->parentWidget());
                if (parent != nullptr && parent->isVisible())
                    opener = parent;
            }
            m = opener;
        }
        // The buttons whose menu the outermost one is: a tool button
        // announces the commands of its menu as well.
        QList<QPointer<QToolButton>> buttons;
        if (QMenu *root = chain.last(); root != nullptr && root->menuAction() != nullptr) {
            const QObjectList users = root->menuAction()->associatedObjects();
            for (QObject *user : users) {
                if (auto *button = qobject_cast<QToolButton *>(user))
                    buttons.append(button);
            }
        }
        const QPointer<QAction> command(action);
        for (const QPointer<QMenu> &m : std::as_const(chain)) {
            if (m != nullptr)
                m->hide();
        }
        if (command == nullptr)
            return;
        QMetaObject::invokeMethod(
            command.data(),
            [command, chain, buttons] {
                if (command == nullptr)
                    return;
                // The menus keep quiet while the command runs: Qt would
                // announce it from each and walk on through the parent menus
                // and bar, which a receiver may have deleted meanwhile. They
                // announce it here instead, each once, watched for deletion.
                QList<QPointer<QMenu>> quiet;
                for (const QPointer<QMenu> &m : chain) {
                    if (m != nullptr && !m->signalsBlocked()) {
                        m->blockSignals(true);
                        quiet.append(m);
                    }
                }
                command->activate(QAction::Trigger);
                for (const QPointer<QMenu> &m : std::as_const(quiet)) {
                    if (m != nullptr)
                        m->blockSignals(false);
                }
                // A tool button still running its menu passes the menu's
                // announcement on itself; the others are told here.
                QList<const QObject *> told;
                {
                    QObject listener;
                    for (const QPointer<QToolButton> &b : buttons) {
                        if (b == nullptr)
                            continue;
                        const QToolButton *button = b.data();
                        QObject::connect(b.data(), &QToolButton::triggered, &listener,
                                         [&told, button](QAction *) { told.append(button); });
                    }
                    for (const QPointer<QMenu> &m : chain) {
                        if (command == nullptr)
                            return;
                        if (m != nullptr)
                            Q_EMIT m->triggered(command);
                    }
                }
                for (const QPointer<QToolButton> &b : buttons) {
                    if (command == nullptr)
                        return;
                    if (b != nullptr && !told.contains(b.data()))
                        Q_EMIT b->triggered(command);
                }
            },
            Qt::QueuedConnection);
    }

private:
    bool isCommand(const QAction *action) const
    {
        if (!m_menu->isEnabled() || !action->isEnabled() || !action->isVisible() || action->isSeparator()
            || action->menu<QMenu *>() != nullptr)
            return false;
        // A widget action whose widget stands in the menu is no entry of its own.
        if (const auto *widgetAction = qobject_cast<const QWidgetAction *>(action)) {
            // createdWidgets() is protected: reached through a member pointer.
            struct Access : QWidgetAction
            {
                using QWidgetAction::createdWidgets;
            };
            QList<QWidget *> widgets = (widgetAction->*(&Access::createdWidgets))();
            widgets.append(widgetAction->defaultWidget());
            for (const QWidget *widget : std::as_const(widgets)) {
                if (widget != nullptr && m_menu->isAncestorOf(widget))
                    return false;
            }
        }
        return true;
    }

    QMenu *m_menu;
    bool m_pressedInside = false;
};

#endif // RIBBONMENUCOMMAND_P_H
