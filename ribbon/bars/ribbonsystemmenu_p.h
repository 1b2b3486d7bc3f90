/*
 * Holds the state behind the application menu and its side pages. Both classes extend the popup
 * menu's private part and override its margin step, and the page also overrides the step that lays
 * out its items. Each owns its command object, while the widgets around the menu are only watched.
 */
#ifndef RIBBONSYSTEMMENU_P_H
#define RIBBONSYSTEMMENU_P_H

// Not part of the public API; may change.

#include "ribbonsystemmenu.h"

#include "popupmenu_p.h"
#include "ribbonmenucommand_p.h"

#include <QtCore/QPointer>

#include <memory>

class RibbonSystemMenuPrivate : public PopupMenuPrivate
{
public:
    RibbonSystemMenuPrivate() = default;

    static RibbonSystemMenuPrivate *get(RibbonSystemMenu *menu) { return &menu->orv_d(); }

    void updateMargins() override;
    QMargins styleMargins() const { return styleFrameMargins(); }

    QPointer<RibbonPageSystemRecentFileList> m_recentFileList;
    // A QPointer turns null when its widget is deleted elsewhere, so entries need a null check and
    // the list's length is no count of living buttons.
    QList<QPointer<QWidget>> m_popupBarButtons;
    QList<QPointer<QWidget>> m_sidePages;
    // The entries are the application's commands, which may close the window.
    std::unique_ptr<RibbonMenuCommand> m_commands;
};

class RibbonPageSystemPopupPrivate : public PopupMenuPrivate
{
public:
    RibbonPageSystemPopupPrivate() = default;
    ~RibbonPageSystemPopupPrivate() override;

    QSize captionSize() const;
    void updateMargins() override;
    void updateActionRects() override;

    QString m_caption;
    std::unique_ptr<RibbonMenuCommand> m_commands;
};

#endif // RIBBONSYSTEMMENU_P_H
