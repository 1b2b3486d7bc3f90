#include "dockshortcutrelay_p.h"

#include <QtCore/QSet>
#include <QtGui/QAction>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QWidget>

namespace {

struct Binding
{
    QObject *owner = nullptr;
    QList<QKeySequence> keys;
    bool autoRepeat = true;
    // Set for a menu bar entry's Alt+letter: the key opens its menu.
    QMenuBar *menuBar = nullptr;
};

// The shortcuts of one window that the shortcut map would take now, with the
// focus where it is: as Qt decides it for the window's own widgets, and for
// a host seen from its floating window (window shortcuts only, none inside
// an MDI sub-window, whose shortcuts wait for the focus to be in it).
class BindingCollector
{
public:
    BindingCollector(bool host, const QSet<const QObject *> &skip)
        : m_host(host)
        , m_skip(skip)
        , m_focus(QApplication::focusWidget())
    {
    }

    QList<Binding> bindings;

    void walk(QWidget *widget, bool inOtherSubWindow = false)
    {
        if (!widget->isVisible() || !widget->isEnabled())
            return;
        if (widget->windowType() == Qt::SubWindow)
            inOtherSubWindow = inOtherSubWindow || m_host || !widget->isAncestorOf(m_focus);
        if (auto *bar = qobject_cast<QMenuBar *>(widget); bar != nullptr && !inOtherSubWindow)
            visitMenuBar(bar);
        else if (!m_host)
            noteMnemonics(widget);
        for (QAction *action : widget->actions())
            visit(action, widget, inOtherSubWindow);
        for (QObject *child : widget->children()) {
            if (auto *shortcut = qobject_cast<QShortcut *>(child)) {
                if (!m_skip.contains(shortcut) && shortcut->isEnabled() && !shortcut->keys().isEmpty()
                    && applies(shortcut->context(), widget, inOtherSubWindow))
                    bindings.append({ shortcut, shortcut->keys(), shortcut->autoRepeat() });
            } else if (auto *inner = qobject_cast<QWidget *>(child)) {
                // Other windows (dialogs, menus, floating windows) have
                // shortcuts of their own.
                if (!inner->isWindow())
                    walk(inner, inOtherSubWindow);
            }
        }
    }

    // Alt+letter keys the window's own widgets take through their texts.
    QList<QKeySequence> mnemonics;

private:
    void addMnemonic(const QString &text)
    {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            mnemonics.append(key);
    }

    // Qt binds a "&" in these widgets' texts to Alt+letter.
    void noteMnemonics(QWidget *widget)
    {
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            addMnemonic(button->text());
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->buddy() != nullptr)
                addMnemonic(label->text());
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            addMnemonic(box->title());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabEnabled(i))
                    addMnemonic(tabs->tabText(i));
            }
        }
    }

    // A menu bar's entries open their menus on Alt+letter.
    void visitMenuBar(QMenuBar *bar)
    {
        for (QAction *action : bar->actions()) {
            if (!action->isVisible() || !action->isEnabled() || action->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            if (key.isEmpty())
                continue;
            if (m_host)
                bindings.append({ action, { key }, false, bar });
            else
                mnemonics.append(key);
        }
    }

    // An action counts once, through the first widget that shows it; a
    // menu's actions through the widget that shows the menu.
    void visit(QAction *action, QWidget *widget, bool inOtherSubWindow)
    {
        if (!action->isVisible() || !action->isEnabled())
            return;
        if (QMenu *menu = action->menu(); menu != nullptr && !m_menus.contains(menu)) {
            m_menus.insert(menu);
            for (QAction *inner : menu->actions())
                visit(inner, widget, inOtherSubWindow);
        }
        if (m_added.contains(action) || action->shortcuts().isEmpty()
            || !applies(action->shortcutContext(), widget, inOtherSubWindow))
            return;
        m_added.insert(action);
        bindings.append({ action, action->shortcuts(), action->autoRepeat() });
    }

    bool applies(Qt::ShortcutContext context, const QWidget *widget, bool inOtherSubWindow) const
    {
        switch (context) {
        case Qt::WindowShortcut:
            return !inOtherSubWindow;
        case Qt::ApplicationShortcut:
            // Reachable from anywhere already.
            return !m_host;
        case Qt::WidgetShortcut:
            return !m_host && widget == m_focus;
        case Qt::WidgetWithChildrenShortcut: {
            if (m_host)
                return false;
            const QWidget *w = m_focus;
            while (w != nullptr && w != widget
                   && (w->windowType() == Qt::Widget || w->windowType() == Qt::Popup
                       || w->windowType() == Qt::SubWindow))
                w = w->parentWidget();
            return w == widget;
        }
        }
        return false;
    }

    const bool m_host;
    const QSet<const QObject *> &m_skip;
    QWidget *const m_focus;
    QSet<const QAction *> m_added;
    QSet<const QMenu *> m_menus;
};

} // namespace

DockShortcutRelay::DockShortcutRelay(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

DockShortcutRelay::~DockShortcutRelay() = default;

QWidget *DockShortcutRelay::hostWindow() const
{
    QWidget *parent = m_window->parentWidget();
    return parent != nullptr ? parent->window() : nullptr;
}

void DockShortcutRelay::sync()
{
    QSet<const QObject *> proxies;
    for (const Mirror &mirror : std::as_const(m_mirrors))
        proxies.insert(mirror.proxy);

    QList<Binding> wanted;
    QWidget *host = hostWindow();
    if (host != nullptr && host != m_window && host->isVisible() && host->isEnabled()) {
        BindingCollector own(false, proxies);
        own.walk(m_window);
        QSet<QKeySequence> taken;
        for (const Binding &binding : std::as_const(own.bindings)) {
            for (const QKeySequence &key : binding.keys)
                taken.insert(key);
        }
        for (const QKeySequence &key : std::as_const(own.mnemonics))
            taken.insert(key);
        BindingCollector theirs(true, proxies);
        theirs.walk(host);
        for (Binding &binding : theirs.bindings) {
            // On a clash the floating window's own shortcut wins.
            binding.keys.removeIf([&taken](const QKeySequence &key) { return taken.contains(key); });
            if (!binding.keys.isEmpty())
                wanted.append(binding);
        }
    }

    QList<Mirror> kept;
    for (const Binding &binding : std::as_const(wanted)) {
        Mirror mirror;
        for (qsizetype i = 0; i < m_mirrors.size(); ++i) {
            if (m_mirrors.at(i).owner == binding.owner && m_mirrors.at(i).menuBar == binding.menuBar) {
                mirror = m_mirrors.takeAt(i);
                break;
            }
        }
        if (mirror.proxy == nullptr) {
            mirror.owner = binding.owner;
            mirror.menuBar = binding.menuBar;
            mirror.proxy = new QShortcut(m_window);
            mirror.proxy->setContext(Qt::WindowShortcut);
            QShortcut *proxy = mirror.proxy;
            connect(proxy, &QShortcut::activated, this, [this, proxy] { forward(proxy, false); });
            connect(proxy, &QShortcut::activatedAmbiguously, this, [this, proxy] { forward(proxy, true); });
        }
        mirror.proxy->setKeys(binding.keys);
        mirror.proxy->setAutoRepeat(binding.autoRepeat);
        kept.append(mirror);
    }
    for (const Mirror &gone : std::as_const(m_mirrors))
        delete gone.proxy;
    m_mirrors = kept;
}

void DockShortcutRelay::forward(const QShortcut *proxy, bool ambiguous)
{
    QPointer<QObject> owner;
    QPointer<QMenuBar> menuBar;
    for (const Mirror &mirror : std::as_const(m_mirrors)) {
        if (mirror.proxy == proxy) {
            owner = mirror.owner;
            menuBar = mirror.menuBar;
        }
    }
    if (!menuBar.isNull()) {
        // Opens the entry's menu, as the host's own Alt+letter does.
        auto *action = qobject_cast<QAction *>(owner.data());
        if (!ambiguous && action != nullptr && action->isEnabled() && menuBar->isVisible()
            && menuBar->actions().contains(action))
            menuBar->setActiveAction(action);
        return;
    }
    if (auto *action = qobject_cast<QAction *>(owner.data())) {
        // Two host actions on one key trigger neither, as in the host.
        if (!ambiguous && action->isEnabled())
            action->trigger();
    } else if (auto *shortcut = qobject_cast<QShortcut *>(owner.data())) {
        if (!shortcut->isEnabled())
            return;
        // What the host's own key press would have emitted.
        if (ambiguous)
            Q_EMIT shortcut->activatedAmbiguously();
        else
            Q_EMIT shortcut->activated();
    }
}
