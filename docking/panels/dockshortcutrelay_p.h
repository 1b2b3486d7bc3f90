#ifndef DOCKSHORTCUTRELAY_P_H
#define DOCKSHORTCUTRELAY_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>

class QMenuBar;
class QShortcut;
class QWidget;

// The host window's shortcuts, reachable from a floating window.
//
// Qt gives a window shortcut to the active window only (and to the parent of
// an active tool window, as a floating QDockWidget is); a floating dock
// window is a window of its own. Before the shortcut map reads a key that no
// widget of the floating window claimed, the relay mirrors the host's window
// shortcuts into the floating window as shortcuts of its own, which trigger
// the host's action or shortcut, or open a menu of the host's menu bar on
// its Alt+letter. A key sequence that the floating window's own widgets bind
// (their Alt+letter included) is left to them.
class DockShortcutRelay : public QObject
{
    Q_OBJECT

public:
    explicit DockShortcutRelay(QWidget *window);
    ~DockShortcutRelay() override;

    // The window the floating window belongs to; null when it has none.
    QWidget *hostWindow() const;
    // Brings the mirrors up to date; called on each ShortcutOverride that
    // reached the floating window itself.
    void sync();

private:
    struct Mirror
    {
        QPointer<QObject> owner;
        QPointer<QMenuBar> menuBar;
        QShortcut *proxy = nullptr;
    };

    void forward(const QShortcut *proxy, bool ambiguous);

    QWidget *m_window;
    QList<Mirror> m_mirrors;
};

#endif // DOCKSHORTCUTRELAY_P_H
