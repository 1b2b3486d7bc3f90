#ifndef RIBBONCUSTOMIZEENGINE_P_H
#define RIBBONCUSTOMIZEENGINE_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

class QAction;
class QToolBar;
class IXmlStreamReader;
class IXmlStreamWriter;
class RibbonBar;
class RibbonGroup;
class RibbonPage;

// The ids that documents written by earlier versions carry for objects
// without an object name: the title with every character outside
// [a-zA-Z0-9_] turned into '_', clashes numbered in the order the objects
// were met. Kept only so that such documents still find their objects.
template<typename T>
struct CollapsedTitleIds
{
    QMap<QString, T *> ids;
    QHash<const void *, QString> idOf;

    static QString collapsed(const QString &title);
    void add(T *object, const QString &title)
    {
        QString id = collapsed(title);
        for (int i = 1; ids.contains(id) && i <= 65534; ++i)
            id = QStringLiteral("%1_%2").arg(collapsed(title)).arg(i);
        if (id.isEmpty() || ids.contains(id))
            return;
        ids.insert(id, object);
        idOf.insert(object, id);
    }
    void remove(const void *object)
    {
        const auto it = idOf.find(object);
        if (it == idOf.end())
            return;
        ids.remove(it.value());
        idOf.erase(it);
    }
    T *find(const QString &id) const { return ids.value(id); }
};

template<typename T>
QString CollapsedTitleIds<T>::collapsed(const QString &title)
{
    QString result = title;
    for (QChar &c : result) {
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'))
            c = u'_';
    }
    return result;
}

// Actions: their ids and categories.
class ORVANE_RIBBON_AUTOTEST_EXPORT CustomizeEngine : public QObject
{
    Q_OBJECT
public:
    explicit CustomizeEngine(QObject *parent);
    ~CustomizeEngine() override;

    virtual QList<QString> categories() const;
    virtual void saveState(IXmlStreamWriter *writer) = 0;
    virtual bool restoreState(IXmlStreamReader *reader) = 0;

    QString actionId(QAction *action) const;
    void setActionId(QAction *action, const QString &id);
    QString generateActionId(QAction *action);
    void addToCategory(const QString &category, QAction *action);
    void removeFromCategory(const QString &category, QAction *action);
    QList<QAction *> actionsAll() const;
    QList<QAction *> actionsByCategory(const QString &category) const;
    QAction *findAction(const QString &id) const;
    // Connects the object's destroyed() once, so that no record outlives it.
    void watch(QObject *object);

    // Views of the records (the customize pages) are told when records were
    // dropped because what they named was destroyed, or when the working
    // state was cleared; the call comes from the event loop once per turn,
    // never from inside a destruction or an edit. Dropped with the observer.
    void addObserver(QObject *observer, const std::function<void()> &changed);

    QString m_allCategoryName;
    QMap<QString, QList<QAction *>> m_categories;
    QMap<QString, QAction *> m_actionIds;

protected Q_SLOTS:
    void actionDestroyed();

protected:
    // Drops every record of an object that is being destroyed; matched by
    // address only, since the object is no longer what it was.
    virtual void forget(const void *object);
    void recordsChanged();

    // An id made from the title is lost when the title changes (a
    // translation, a new version): a save says so once for each object.
    void registerTitleId(QObject *object, bool fromTitle);
    bool takeTitleIdWarning(const QObject *object);
    void warnTitleId(const QObject *object, const char *where, const char *kind, const QString &title);

    QHash<const void *, QString> m_idOfAction;
    CollapsedTitleIds<QAction> m_collapsedActionIds;
    QSet<const void *> m_titleIds;
    QSet<const void *> m_titleIdsWarned;
    QSet<const void *> m_watched;

private:
    struct Observer
    {
        QPointer<QObject> object;
        std::function<void()> changed;
    };
    QList<Observer> m_observers;
    bool m_notifyPending = false;
};

// Toolbars: their default and working action lists; null stands for a
// separator.
class ORVANE_RIBBON_AUTOTEST_EXPORT ToolBarCustomizeEngine : public CustomizeEngine
{
public:
    explicit ToolBarCustomizeEngine(QObject *parent);
    ~ToolBarCustomizeEngine() override;

    void saveState(IXmlStreamWriter *writer) override;
    bool restoreState(IXmlStreamReader *reader) override;

    void addToolBar(QToolBar *toolBar);
    QList<QAction *> toolBarActions(QToolBar *toolBar);
    QToolBar *findDefaultToolBar(const QString &name) const;
    // The toolbars a document holds the commands of, in the order written.
    virtual QList<QToolBar *> documentToolBars() const;
    void addToCategory(const QString &category, QToolBar *toolBar);
    QList<QToolBar *> toolBarsByCategory(const QString &category) const;

    // Kept in the order the toolbars arrived, so that documents are
    // written in a stable order.
    struct ToolBarActions
    {
        QToolBar *toolBar;
        QList<QAction *> actions;
        // Set by a reset: the next apply shows every entry, as the default does.
        bool showAll = false;
    };
    static int indexOfToolBar(const QList<ToolBarActions> &list, const QToolBar *toolBar);
    QList<QAction *> *workingActions(QToolBar *toolBar, bool create);
    bool hasDefaultActions(const QToolBar *toolBar) const;

    QList<QPair<QToolBar *, QString>> m_toolBarCategories;
    QList<ToolBarActions> m_defaultToolBars;
    QList<ToolBarActions> m_workingToolBars;
    // What a reset gives a toolbar that has no default list: its actions as
    // the application built them. Kept apart, so that a default list set
    // later still wins and no document shows it.
    QList<ToolBarActions> m_builtToolBars;

protected:
    void forget(const void *object) override;
    // A position given ("top", "bottom") is written on the bar's element.
    void saveStateQuickAccessBar(IXmlStreamWriter *writer, const QString &position = QString());
};

// The ribbon: page and group ids and categories, the default and working
// arrangement, the apply step and the document.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonBarCustomizeEngine : public ToolBarCustomizeEngine
{
public:
    struct GroupState
    {
        RibbonGroup *group = nullptr;
        bool visible = true;
        QString title;
        QList<QAction *> actions;
    };
    struct PageState
    {
        RibbonPage *page = nullptr;
        bool visible = true;
        QString title;
        QList<GroupState> groups;
    };

    // Beyond these a document is refused rather than believed: no ribbon
    // holds this many pages, groups or commands, and its reading and apply
    // stay bounded in time and memory.
    static constexpr int MaximumDocumentToolBars = 64;
    static constexpr int MaximumDocumentPages = 1000;
    static constexpr int MaximumDocumentGroups = 10000;
    static constexpr int MaximumDocumentActions = 20000;
    static constexpr int MaximumDocumentQuickActions = 1000;
    static constexpr qint64 MaximumDocumentBytes = qint64(16) * 1024 * 1024;

    RibbonBarCustomizeEngine(QObject *parent, RibbonBar *bar);
    ~RibbonBarCustomizeEngine() override;

    void saveState(IXmlStreamWriter *writer) override;
    bool restoreState(IXmlStreamReader *reader) override;

    RibbonBar *ribbonBar() const { return m_bar; }
    // The quick access bar also where the application named no default
    // state: the user's commands on it are kept all the same.
    QList<QToolBar *> documentToolBars() const override;

    // Ids.
    QString pageId(RibbonPage *page) const;
    QString groupId(RibbonGroup *group) const;
    void setPageId(RibbonPage *page, const QString &id);
    void setGroupId(RibbonGroup *group, const QString &id);
    QString generatePageId(RibbonPage *page);
    QString generateGroupId(RibbonGroup *group);
    RibbonPage *findPage(const QString &text) const;
    RibbonGroup *findGroup(const QString &text) const;
    // The commands of the ribbon's groups that have no id yet, by the id
    // they would be given: a document read before the application filed
    // its commands finds them all the same.
    QHash<QString, QAction *> unfiledCommands() const;

    // Categories.
    void addToCategory(const QString &category, RibbonPage *page);
    void addToCategory(const QString &category, RibbonGroup *group);
    QList<RibbonPage *> pagesByCategory(const QString &category) const;
    QList<RibbonGroup *> groupsByCategory(const QString &category) const;

    // States.
    void snapshotPages(QList<PageState> &list, const QList<RibbonPage *> &pages);
    RibbonPage *insertPageEntry(QList<PageState> &list, const QString &title, bool visible, RibbonPage *page, int index,
                                const QString &id = QString());
    RibbonGroup *insertGroupEntry(QList<PageState> &list, RibbonPage *page, const QString &title, bool visible,
                                  RibbonGroup *group, int index, const QString &id = QString());
    // Unregisters the ids of the custom pages and groups on the ribbon, which
    // a document about to be applied replaces.
    void releaseCustomIds();
    static PageState *pageState(QList<PageState> &list, const RibbonPage *page);
    static GroupState *groupState(QList<PageState> &list, const RibbonGroup *group);
    void deletePage(RibbonPage *page);
    void deleteGroup(RibbonPage *page, int index);
    void ensureWorkingState();
    void clearWorkingState();
    // The arrangement as the application built it, taken once before the
    // first customization reaches the ribbon: what a reset gives back where
    // the application named no default state.
    void keepBuiltState();
    // Told of every page the application puts on the bar; such a page joins
    // what a reset gives back, at its place among its neighbours.
    void pageInserted(RibbonPage *page);
    // The page list a reset puts into the working state: the default state,
    // else the arrangement as built, with the pages added since.
    QList<PageState> resetPages();
    // The action list a reset puts into a toolbar's working list.
    QList<QAction *> resetActions(QToolBar *toolBar);
    bool isWorkingStateFilled() const { return m_workingFilled; }
    // Puts the working state into the quick access bar and the ribbon. The
    // actions listed in shown are shown in the quick access bar whatever
    // their state before.
    void apply(const QList<QAction *> &hidden = {}, const QList<QAction *> &shown = {});

    // A page's place in the arrangement shown (true) or taken off (false):
    // for a contextual page the user's choice, not whether its context shows
    // it now.
    static bool isShownByCustomization(RibbonPage *page);
    static bool isCustomPage(const QObject *page);
    static bool isCustomGroup(const QObject *group);

    RibbonBar *m_bar;
    QList<QPair<RibbonPage *, QString>> m_pageCategories;
    QList<QPair<RibbonGroup *, QString>> m_groupCategories;
    QMap<QString, RibbonPage *> m_pageIds;
    QMap<QString, RibbonGroup *> m_groupIds;
    QHash<const void *, QString> m_idOfPage;
    QHash<const void *, QString> m_idOfGroup;
    CollapsedTitleIds<RibbonPage> m_collapsedPageIds;
    CollapsedTitleIds<RibbonGroup> m_collapsedGroupIds;
    QList<PageState> m_defaultPages;
    QList<PageState> m_workingPages;
    bool m_defaultPagesSet = false;
    QList<PageState> m_builtPages;
    bool m_builtTaken = false;
    // Pages the application added since then: waiting to be taken (with the
    // groups they have by the time a customization reaches the ribbon), and
    // taken, each with the page it followed on the bar (null: the first).
    struct LaterPage
    {
        PageState state;
        RibbonPage *after = nullptr;
        bool first = false;
    };
    QList<RibbonPage *> m_pendingPages;
    QList<LaterPage> m_laterPages;
    int m_applying = 0;
    // Set once the working state was taken from the ribbon, so that an edit
    // that empties one of its parts does not make the next read take it again.
    bool m_workingFilled = false;

protected:
    void forget(const void *object) override;
    void saveStatePages(IXmlStreamWriter *writer);
    void saveStateGroup(IXmlStreamWriter *writer, RibbonPage *page);
    void takeLaterPages();
};

#endif // RIBBONCUSTOMIZEENGINE_P_H
