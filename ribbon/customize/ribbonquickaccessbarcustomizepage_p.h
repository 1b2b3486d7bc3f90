#ifndef RIBBONQUICKACCESSBARCUSTOMIZEPAGE_P_H
#define RIBBONQUICKACCESSBARCUSTOMIZEPAGE_P_H

// Not part of the public API; may change.

#include "ribbonquickaccessbarcustomizepage.h"
#include "ribboncustomizeforms_p.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QAction;
class QListWidgetItem;
class QToolBar;
class RibbonCustomizeManager;

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonQuickAccessBarCustomizePagePrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonQuickAccessBarCustomizePage)
    explicit RibbonQuickAccessBarCustomizePagePrivate(RibbonQuickAccessBarCustomizePage *page);

    static RibbonQuickAccessBarCustomizePagePrivate *get(RibbonQuickAccessBarCustomizePage *page) { return page->orv_d_ptr; }

    // The role under which a row of the bar's list keeps its entry's place in
    // the manager's list when the list was filled: rows and entries differ
    // where a command has no text.
    static constexpr int EntryRole = Qt::UserRole + 1;
    // Which of the list's entries of its command (or of the separators) the
    // row stands for. Edits find the entry by the command and this count,
    // never by the place kept above: the application may delete commands
    // listed before it while the dialog is open.
    static constexpr int OccurrenceRole = Qt::UserRole + 2;
    static constexpr int SeparatorRole = Qt::UserRole + 3;

    void init();
    void updateButtons();
    void fillCommands(const QList<QAction *> &actions);
    void fillQuickAccessList();
    RibbonCustomizeManager *manager() const;
    QToolBar *quickAccessBar() const;
    int entryOf(const QListWidgetItem *item) const;
    void selectEntry(int entry, int fallbackRow);
    // Up (-1) or Down (1) for the current entry.
    void moveCurrent(int step);
    // Both lists again from the manager, the current rows kept by what they
    // stand for; for a page that is shown.
    void refresh();
    // Whether the current command or entry stands for something that is gone.
    bool isStale() const;

public Q_SLOTS:
    void setCurrentCategoryText(const QString &text);
    void currentCommandChanged(QListWidgetItem *current);
    void currentQTCommandChanged(QListWidgetItem *current);
    void addClicked();
    void removeClicked();
    void resetClicked();
    void upClicked();
    void downClicked();
    void positionClicked();

public:
    RibbonQuickAccessBarCustomizePage *orv_q_ptr;
    RibbonQuickAccessBarCustomizePageForm m_form;
    QPointer<RibbonBar> m_ribbonBar;
    QStringList m_categories;
    QString m_separatorText;
    QString m_separatorCategoryText;
    QString m_currentCategoryText;
    QListWidgetItem *m_currentCommandItem = nullptr;
    QListWidgetItem *m_separatorItem = nullptr;
    // The user ticked or cleared "below the Ribbon": the tick is theirs until
    // the dialog applies or drops it.
    bool m_positionChosen = false;
    // Guarded: the application may delete a listed command while the dialog
    // is open; its row answers null until the lists are refilled.
    QHash<QListWidgetItem *, QPointer<QAction>> m_commandActions;
    QHash<QListWidgetItem *, QPointer<QAction>> m_entryActions;
};

#endif // RIBBONQUICKACCESSBARCUSTOMIZEPAGE_P_H
