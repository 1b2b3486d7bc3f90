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
    // the manager's list: rows and entries differ where a command has no text.
    static constexpr int EntryRole = Qt::UserRole + 1;

    void init();
    void updateButtons();
    void fillCommands(const QList<QAction *> &actions);
    void fillQuickAccessList();
    RibbonCustomizeManager *manager() const;
    QToolBar *quickAccessBar() const;
    int entryOf(const QListWidgetItem *item) const;
    void selectEntry(int entry, int fallbackRow);

public Q_SLOTS:
    void setCurrentCategoryText(const QString &text);
    void currentCommandChanged(QListWidgetItem *current);
    void currentQTCommandChanged(QListWidgetItem *current);
    void addClicked();
    void removeClicked();
    void resetClicked();
    void upClicked();
    void downClicked();

public:
    RibbonQuickAccessBarCustomizePage *orv_q_ptr;
    RibbonQuickAccessBarCustomizePageForm m_form;
    QPointer<RibbonBar> m_ribbonBar;
    QStringList m_categories;
    QString m_separatorText;
    QString m_separatorCategoryText;
    QString m_currentCategoryText;
    QListWidgetItem *m_currentCommandItem = nullptr;
    QHash<QListWidgetItem *, QAction *> m_commandActions;
};

#endif // RIBBONQUICKACCESSBARCUSTOMIZEPAGE_P_H
