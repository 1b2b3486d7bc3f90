#ifndef RIBBONBARCUSTOMIZEPAGE_P_H
#define RIBBONBARCUSTOMIZEPAGE_P_H

// Not part of the public API; may change.

#include "ribbonbarcustomizepage.h"
#include "ribboncustomizeforms_p.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QStyledItemDelegate>

class QAction;
class QTreeWidgetItem;
class RibbonCustomizeManager;
class RibbonGroup;
class RibbonPage;

// Draws the items whose text it lists from the view's left edge.
class RibbonCustomizeRibbonStyledItemDelegate : public QStyledItemDelegate
{
public:
    explicit RibbonCustomizeRibbonStyledItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}
    QStringList m_texts;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonBarCustomizePagePrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonBarCustomizePage)
    explicit RibbonBarCustomizePagePrivate(RibbonBarCustomizePage *page);

    static RibbonBarCustomizePagePrivate *get(RibbonBarCustomizePage *page) { return page->orv_d_ptr; }

    // The role under which a command item keeps its place in the group's
    // list of the manager when the tree was filled: commands without text
    // have no item.
    static constexpr int EntryRole = Qt::UserRole + 1;
    // Which of the group's entries of its command the item stands for (a
    // command may be listed twice). Edits find the entry by the command and
    // this count, never by the place kept above: the application may delete
    // commands listed before it while the dialog is open.
    static constexpr int OccurrenceRole = Qt::UserRole + 2;

    void init();
    void updateButtons();
    RibbonCustomizeManager *manager() const;
    void fillSourceActions(const QList<QAction *> &actions);
    void fillSourcePages(const QList<RibbonPage *> &pages);
    void fillSourcePageGroups(RibbonPage *page, QTreeWidgetItem *pageItem);
    void fillSourceGroupActions(RibbonGroup *group, QTreeWidgetItem *groupItem);
    void fillRibbonTree();
    void fillPageGroups(RibbonPage *page, QTreeWidgetItem *pageItem);
    void fillGroupActions(RibbonGroup *group, QTreeWidgetItem *groupItem);
    void insertCommand(RibbonGroup *group, QAction *command, int index);
    RibbonPage *createCustomPage(RibbonPage *sourcePage);
    void copyPageGroups(RibbonPage *sourcePage, RibbonPage *newPage);
    void finish();

    // The ribbon tree is rebuilt from the manager after each edit, and the
    // item of the page, group or command given here made current again.
    void refillRibbonTree(RibbonPage *page, RibbonGroup *group = nullptr, int entry = -1);
    QTreeWidgetItem *pageItem(const RibbonPage *page) const;
    QTreeWidgetItem *groupItem(const RibbonGroup *group) const;
    void makeSourceItemNext(QTreeWidgetItem *item);
    // Up (-1) or Down (1) for the current page, group or command.
    void moveCurrent(int step);
    RibbonPage *currentRibbonPage() const;
    RibbonGroup *currentRibbonGroup() const;
    int entryOf(const QTreeWidgetItem *item) const;
    // Both trees again from the manager, the current rows kept where their
    // objects are still listed; for a page that is shown.
    void refresh();
    // Whether a current row stands for an object that is gone or no longer
    // in the working state: the edit is not made, the trees are refilled.
    bool isStale() const;
    // A manager edit may make the manager emit changed(), whose receivers
    // may delete the bar, the dialog or this page: whether a handler may go
    // on after one.
    static bool survived(const QPointer<RibbonBarCustomizePagePrivate> &guard)
    {
        return !guard.isNull() && guard->manager() != nullptr;
    }
    QObject *sourceObject(QTreeWidgetItem *item) const;

public Q_SLOTS:
    void addClicked();
    void newTabClicked();
    void newGroupClicked();
    void removeClicked();
    void resetClicked();
    void upClicked();
    void downClicked();
    void renameClicked();
    void setCurrentCategoryText(const QString &text);
    void setCurrentTabsText(const QString &text);
    void currentSourceChanged(QTreeWidgetItem *itemPage);
    void currentPageChanged(QTreeWidgetItem *itemPage);
    void itemPageChanged(QTreeWidgetItem *itemPage, int column);

public:
    RibbonBarCustomizePage *orv_q_ptr;
    QPointer<RibbonBar> m_ribbonBar;
    RibbonBarCustomizePageForm m_form;
    QString m_separatorCategoryText;
    QString m_currentCategoryText;
    QStringList m_categories;
    QTreeWidgetItem *m_sourcePageItem = nullptr;
    QTreeWidgetItem *m_sourceGroupItem = nullptr;
    QTreeWidgetItem *m_sourceCommandItem = nullptr;
    // Guarded: the application may delete what a row stands for while the
    // dialog is open; the row answers null until the trees are refilled.
    QHash<QTreeWidgetItem *, QPointer<RibbonPage>> m_sourcePages;
    QHash<QTreeWidgetItem *, QPointer<RibbonGroup>> m_sourceGroups;
    QHash<QTreeWidgetItem *, QPointer<QAction>> m_sourceCommands;
    QTreeWidgetItem *m_ribbonPageItem = nullptr;
    QTreeWidgetItem *m_ribbonGroupItem = nullptr;
    QTreeWidgetItem *m_ribbonCommandItem = nullptr;
    QHash<QTreeWidgetItem *, QPointer<RibbonPage>> m_ribbonPages;
    QHash<QTreeWidgetItem *, QPointer<QAction>> m_ribbonCommands;
    QHash<QTreeWidgetItem *, QPointer<RibbonGroup>> m_ribbonGroups;
    QString m_customSuffix;
    RibbonCustomizeRibbonStyledItemDelegate *m_commandsDelegate = nullptr;
    RibbonCustomizeRibbonStyledItemDelegate *m_ribbonDelegate = nullptr;
};

#endif // RIBBONBARCUSTOMIZEPAGE_P_H
