#ifndef ACTIONGROUPCUSTOMIZATION_P_H
#define ACTIONGROUPCUSTOMIZATION_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QAction>

class QMenu;

// Gives a toolbar a customize menu with one check entry per action it may
// show, keeps the actions it hides recorded in their order, and shows the
// toolbar's separators only between two shown actions.
class ORVANE_RIBBON_AUTOTEST_EXPORT ActionGroupCustomization : public QObject
{
    Q_OBJECT
public:
    // The menu entry standing for one toolbar action.
    class MenuAction : public QAction
    {
    public:
        explicit MenuAction(QAction *action);
        QAction *m_action;
    };

    explicit ActionGroupCustomization(QWidget *toolBar);
    ~ActionGroupCustomization() override;

    QMenu *menu() const;

    void addAction(QAction *action);
    void removeAction(QAction *action);
    bool isActionVisible(QAction *action) const;
    void setActionVisible(QAction *action, bool visible);
    // Null stands for every separator.
    QList<QAction *> actions() const;
    // Null entries become separators made here; the hidden ones are recorded
    // but left out of the toolbar.
    void setActions(const QList<QAction *> &actions, const QList<QAction *> &hidden);
    void clear();
    QAction *insertionPoint(QAction *action) const;
    void updateSeparators();

Q_SIGNALS:
    void showCustomizeMenu(QMenu *menu);

private Q_SLOTS:
    void actionTriggered(bool checked = false);
    void aboutToShowCustomizeMenu();
    void aboutToHideCustomizeMenu();
    void actionDestroyed();

private:
    struct Entry
    {
        QAction *action;
        MenuAction *menuAction;
    };
    int indexOf(QAction *action) const;
    bool isShown(QAction *action) const;
    void showAction(QAction *action, bool show);
    void appendEntry(QAction *action, bool checked);
    void dropEntry(int index);

    QWidget *m_toolBar;
    QList<Entry> m_entries;
    bool m_updating = false;
    QPointer<QMenu> m_menu;
    // Separators this object made; only these are ever deleted here.
    QList<QAction *> m_ownSeparators;
};

#endif // ACTIONGROUPCUSTOMIZATION_P_H
