/*
 * Keeps the ids, categories and arrangement lists of actions, toolbars, pages and groups, and
 * writes an edited arrangement to the live ribbon. The base engine holds ids and action
 * categories, the toolbar engine adds an action list per toolbar, and the ribbon engine adds page
 * and group states. Those states come from snapshots of the bar: the built and default ones serve
 * resets, the working one is edited and then applied. The lists hold plain pointers, so stored
 * objects are watched and forget() drops a destroyed one by its address. What a reset returns must
 * be captured before the first apply changes the bar.
 */
#include "ribboncustomizeengine_p.h"

#include "actiongroupcustomization_p.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonquickaccessbar.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <algorithm>
#include <utility>

namespace {

// Pages and groups share this one dynamic property and differ only in its value. The mark decides
// ownership: deletePage(), deleteGroup() and apply() delete or remove only what carries it, so
// losing it would turn a custom page into an application's page.
const char customProperty[] = "WidgetCustom";
const char customPageValue[] = "__orv_Page_Custom";
const char customGroupValue[] = "__orv_Group_Custom";
const char invisibleProperty[] = "__orv_Action_Invisible";

// An id made from a title keeps every letter and digit of any script, so
// that titles that differ give ids that differ; the rest becomes '_'.
QString cleanText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character outside the basic plane comes as two halves, and neither half alone counts
        // as a letter, number or mark. The pair is therefore judged as one code point; otherwise
        // such letters would be lost from the id.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t ucs4 = QChar::surrogateToUcs4(c, text.at(i + 1));
            const bool kept = QChar::isLetterOrNumber(ucs4) || QChar::isMark(ucs4);
            // A pair that is not kept gives one '_', not two, since the low half is skipped below.
            result += kept ? text.mid(i, 2) : QStringLiteral("_");
            ++i;
            continue;
        }
        // An unpaired surrogate ends up here and becomes '_' as well. For example "Zoom 50%" gives
        // "Zoom_50_".
        result += (c.isLetterOrNumber() || c.isMark() || c == u'_') ? c : QChar(u'_');
    }
    return result;
}

// The id rule shared by actions, pages and groups.
// Objects the customization creates itself (new pages and groups) are
// numbered quietly: only an application's duplicate is worth a warning.
template<typename Map>
QString uniqueId(const Map &registry, const QString &base, const char *kind, bool warn = true)
{
    // A free base is returned unchanged. Otherwise the first free number is added: with "Edit" and
    // "Edit_1" registered, "Edit" gives "Edit_2". Nothing is registered here, so the caller must
    // insert the result before it asks for the next id.
    if (registry.isEmpty() || !registry.contains(base))
        return base;
    if (warn)
        qWarning("A duplicate %s ID '%s' has been detected.", kind, qPrintable(base));
    for (int i = 1; i <= 65534; ++i) {
        const QString candidate = QStringLiteral("%1_%2").arg(base).arg(i);
        if (!registry.contains(candidate))
            return candidate;
    }
    // With every suffix taken the base comes back although it is in use. The setters refuse an id
    // that is already registered, so the object then stays without one.
    return base;
}

// The match is exact and case-sensitive, and the result keeps the order in which the objects were
// filed. An unknown category gives an empty list.
template<typename T>
QList<T *> objectsByCategory(const QList<QPair<T *, QString>> &list, const QString &category)
{
    QList<T *> result;
    for (const auto &entry : list) {
        if (entry.second == category)
            result.append(entry.first);
    }
    return result;
}

// Toolbars, pages and groups have one category each: their addToCategory() overloads ask this
// first and ignore a second filing, even under another name.
template<typename T>
bool isFiled(const QList<QPair<T *, QString>> &list, const T *object)
{
    return std::any_of(list.cbegin(), list.cend(), [object](const auto &entry) { return entry.first == object; });
}

// Compares addresses only. It runs from forget(), when the object is already being destroyed and
// must not be read or cast to its former type. The addresses agree because moc requires QObject to
// be the first base.
template<typename T>
void removeAddress(QList<T *> &list, const void *object)
{
    list.removeIf([object](T *entry) { return static_cast<const void *>(entry) == object; });
}

} // namespace

// ---------------------------------------------------------------------------
// CustomizeEngine

CustomizeEngine::CustomizeEngine(QObject *parent)
    : QObject(parent)
{
}

CustomizeEngine::~CustomizeEngine() = default;

QList<QString> CustomizeEngine::categories() const
{
    return m_categories.keys();
}

// An action that was never given an id, such as a separator, gives an empty string.
QString CustomizeEngine::actionId(QAction *action) const
{
    return m_idOfAction.value(action);
}

// The registered id wins. Only when it fails is the second index asked, which setActionId() fills
// with the raw text of actions whose id was made from their title.
QAction *CustomizeEngine::findAction(const QString &id) const
{
    if (QAction *action = m_actionIds.value(id))
        return action;
    return m_collapsedActionIds.find(id);
}

// Remembers that an id rests on a title and not on an object name or a given id.
// takeTitleIdWarning() reads this set.
void CustomizeEngine::registerTitleId(QObject *object, bool fromTitle)
{
    if (fromTitle)
        m_titleIds.insert(object);
}

// Answers true at most once for an object, and only if its id came from its title: asking uses up
// the warning. forget() clears both sets, so a new object at the same address starts afresh.
bool CustomizeEngine::takeTitleIdWarning(const QObject *object)
{
    if (!m_titleIds.contains(object) || m_titleIdsWarned.contains(object))
        return false;
    m_titleIdsWarned.insert(object);
    return true;
}

// The object name goes before the text. An action with neither gives an empty id, which
// setActionId() refuses, so it stays unregistered.
QString CustomizeEngine::generateActionId(QAction *action)
{
    const QString base = !action->objectName().isEmpty() ? action->objectName() : cleanText(action->text());
    return uniqueId(m_actionIds, base, "QAction");
}

// The first id an action gets is final: later calls return early, which lets other methods call
// this with an empty id just to make sure there is one. Both maps are filled together and must
// stay in step, as forget() goes from the action to the id and from there to the other map.
void CustomizeEngine::setActionId(QAction *action, const QString &id)
{
    if (action == nullptr || action->isSeparator() || m_idOfAction.contains(action))
        return;
    // A given id is registered as setGroupId registers one; an empty one is
    // generated.
    const QString value = id.isEmpty() ? generateActionId(action) : id;
    // A given id that is already in use is refused, not numbered, and the action is left without
    // an id. Only generated ids pass through uniqueId().
    if (value.isEmpty() || m_actionIds.contains(value))
        return;
    m_actionIds.insert(value, action);
    m_idOfAction.insert(action, value);
    const bool fromTitle = id.isEmpty() && action->objectName().isEmpty();
    registerTitleId(action, fromTitle);
    if (fromTitle)
        m_collapsedActionIds.add(action, action->text());
    // The string form is used with a real slot because Qt::UniqueConnection cannot recognise a
    // repeated lambda. An action that is also watched reaches forget() twice, and the second pass
    // finds nothing left to remove.
    connect(action, SIGNAL(destroyed()), this, SLOT(actionDestroyed()), Qt::UniqueConnection);
}

// An action may be filed under several categories, and filing it twice under one lists it twice.
// The id is generated on the way, so an action that is filed normally also turns up in
// actionsAll().
void CustomizeEngine::addToCategory(const QString &category, QAction *action)
{
    if (category.isEmpty() || action == nullptr || action->isSeparator())
        return;
    m_categories[category].append(action);
    setActionId(action, QString());
    watch(action);
}

void CustomizeEngine::removeFromCategory(const QString &category, QAction *action)
{
    auto it = m_categories.find(category);
    if (it == m_categories.end())
        return;
    // Takes out repeated entries of the action too. Its id stays registered, so findAction() and
    // actionsAll() still know it.
    it->removeAll(action);
    // A category exists only while it holds an action; an empty one would still be named by
    // categories().
    if (it->isEmpty())
        m_categories.erase(it);
}

QList<QAction *> CustomizeEngine::actionsAll() const
{
    return m_actionIds.values();
}

// An empty name and the name held in m_allCategoryName both mean every action that has an id. Any
// other unknown name gives an empty list.
QList<QAction *> CustomizeEngine::actionsByCategory(const QString &category) const
{
    if (category.isEmpty() || category == m_allCategoryName)
        return actionsAll();
    return m_categories.value(category);
}

// The slot takes no argument, so the object comes from sender(), which is null when the slot is
// called directly. Only its address may be used, as the action part is already destroyed.
void CustomizeEngine::actionDestroyed()
{
    if (QObject *object = sender())
        forget(object);
}

// May be called for the same object any number of times, and ignores null, so callers can pass
// separators. The set is needed because Qt would accept the same lambda connection again and
// forget() would run once for each.
void CustomizeEngine::watch(QObject *object)
{
    if (object == nullptr || m_watched.contains(object))
        return;
    m_watched.insert(object);
    // With this engine as the context the connection ends with the engine, so an object that
    // outlives it does not call into a dead one.
    connect(object, &QObject::destroyed, this, [this](QObject *gone) { forget(gone); });
}

// Observers that are gone are swept out here, not when they die. The same observer added twice is
// called twice.
void CustomizeEngine::addObserver(QObject *observer, const std::function<void()> &changed)
{
    m_observers.removeIf([](const Observer &entry) { return entry.object.isNull(); });
    if (observer != nullptr && changed)
        m_observers.append({ QPointer<QObject>(observer), changed });
}

// Merges a burst of changes into one notification: five watched actions destroyed in a row call
// this five times but queue one round. Without observers nothing is queued, so one that is added
// later hears nothing of earlier changes.
void CustomizeEngine::recordsChanged()
{
    if (m_notifyPending || m_observers.isEmpty())
        return;
    m_notifyPending = true;
    // Queued because the caller may be in the middle of an object's destruction or of changing its
    // lists. The observers run once control is back in the event loop and see the finished
    // records.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the observers run, so that a change one of them makes queues a new
            // round and is not swallowed.
            m_notifyPending = false;
            // An observer may go away while another one refills.
            const QList<Observer> observers = m_observers;
            for (const Observer &observer : observers) {
                if (!observer.object.isNull())
                    observer.changed();
            }
        },
        Qt::QueuedConnection);
}

// Runs while the object is being destroyed: the pointer serves as a key and is never dereferenced.
// Every index must drop it, since a new object may later get the same address and would inherit
// the old id or be taken as already watched.
void CustomizeEngine::forget(const void *object)
{
    recordsChanged();
    m_watched.remove(object);
    const auto idIt = m_idOfAction.find(object);
    if (idIt != m_idOfAction.end()) {
        // The id is free again from here on, and another action may take it.
        m_actionIds.remove(idIt.value());
        m_idOfAction.erase(idIt);
    }
    m_collapsedActionIds.remove(object);
    m_titleIds.remove(object);
    m_titleIdsWarned.remove(object);
    // erase() returns the next entry, so the iterator moves on by itself only when nothing was
    // erased.
    for (auto it = m_categories.begin(); it != m_categories.end();) {
        removeAddress(*it, object);
        if (it->isEmpty())
            it = m_categories.erase(it);
        else
            ++it;
    }
}

// ---------------------------------------------------------------------------
// ToolBarCustomizeEngine

ToolBarCustomizeEngine::ToolBarCustomizeEngine(QObject *parent)
    : CustomizeEngine(parent)
{
}

ToolBarCustomizeEngine::~ToolBarCustomizeEngine() = default;

int ToolBarCustomizeEngine::indexOfToolBar(const QList<ToolBarActions> &list, const QToolBar *toolBar)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toolBar == toolBar)
            return i;
    }
    return -1;
}

bool ToolBarCustomizeEngine::hasDefaultActions(const QToolBar *toolBar) const
{
    return indexOfToolBar(m_defaultToolBars, toolBar) != -1;
}

// A null result means the toolbar has no working list, which is not the same as an empty list:
// apply() leaves the bar alone in the first case and empties it in the second. The pointer goes
// into m_workingToolBars and is good only until an entry is added to or removed from that list.
QList<QAction *> *ToolBarCustomizeEngine::workingActions(QToolBar *toolBar, bool create)
{
    const int index = indexOfToolBar(m_workingToolBars, toolBar);
    if (index != -1)
        return &m_workingToolBars[index].actions;
    if (!create || toolBar == nullptr)
        return nullptr;
    watch(toolBar);
    m_workingToolBars.append(ToolBarActions{ toolBar, {} });
    return &m_workingToolBars.last().actions;
}

// Reads the actions from the toolbar's ActionGroupCustomization child, not from the toolbar
// itself; without that child the list is empty. As a side effect the actions returned get an id
// and are watched.
QList<QAction *> ToolBarCustomizeEngine::toolBarActions(QToolBar *toolBar)
{
    QList<QAction *> result;
    if (toolBar == nullptr)
        return result;
    auto *customization = toolBar->findChild<ActionGroupCustomization *>();
    if (customization == nullptr)
        return result;
    const QList<QAction *> actions = customization->actions();
    for (QAction *action : actions) {
        // A null entry is a separator and keeps its place in the list.
        if (action == nullptr) {
            result.append(nullptr);
            continue;
        }
        // Marked actions are left out before they get an id, so no list or category made from this
        // result names them.
        if (action->property(invisibleProperty).toBool())
            continue;
        setActionId(action, QString());
        watch(action);
        result.append(action);
    }
    return result;
}

// The default list is taken once. A second call does not refresh it, so the toolbar should have
// its full set of actions before it is added.
void ToolBarCustomizeEngine::addToolBar(QToolBar *toolBar)
{
    if (toolBar == nullptr || hasDefaultActions(toolBar))
        return;
    watch(toolBar);
    m_defaultToolBars.append(ToolBarActions{ toolBar, toolBarActions(toolBar) });
}

QList<QToolBar *> ToolBarCustomizeEngine::documentToolBars() const
{
    QList<QToolBar *> result;
    for (const ToolBarActions &entry : m_defaultToolBars)
        result.append(entry.toolBar);
    return result;
}

// All object names are tried before any window title: a later toolbar with the right object name
// beats an earlier one that only has the title. The first warning tells that the fallback is in
// use, the second that it failed too.
QToolBar *ToolBarCustomizeEngine::findDefaultToolBar(const QString &name) const
{
    const QList<QToolBar *> toolBars = documentToolBars();
    for (QToolBar *toolBar : toolBars) {
        if (toolBar->objectName() == name)
            return toolBar;
    }
    qWarning("ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar named '%s', trying to match using "
             "'windowTitle' instead.", name.toLocal8Bit().constData());
    for (QToolBar *toolBar : toolBars) {
        if (toolBar->windowTitle() == name)
            return toolBar;
    }
    qWarning("ToolBarCustomizeEngine::findDefaultToolBar(): cannot find a QToolBar with matching 'windowTitle' "
             "(looking for '%s').", name.toLocal8Bit().constData());
    return nullptr;
}

void ToolBarCustomizeEngine::addToCategory(const QString &category, QToolBar *toolBar)
{
    if (category.isEmpty() || toolBar == nullptr || isFiled(m_toolBarCategories, toolBar))
        return;
    watch(toolBar);
    m_toolBarCategories.append({ toolBar, category });
}

QList<QToolBar *> ToolBarCustomizeEngine::toolBarsByCategory(const QString &category) const
{
    return objectsByCategory(m_toolBarCategories, category);
}

// The base drops the id and the categories first, then the toolbar lists follow. A toolbar takes
// its whole entry with it, while an action is taken out of each list that names it.
void ToolBarCustomizeEngine::forget(const void *object)
{
    CustomizeEngine::forget(object);
    m_toolBarCategories.removeIf([object](const auto &entry) { return static_cast<const void *>(entry.first) == object; });
    for (QList<ToolBarActions> *list : { &m_defaultToolBars, &m_workingToolBars, &m_builtToolBars }) {
        list->removeIf([object](const ToolBarActions &entry) { return static_cast<const void *>(entry.toolBar) == object; });
        // A separator is null and never matches a live address.
        for (ToolBarActions &entry : *list)
            removeAddress(entry.actions, object);
    }
}

// ---------------------------------------------------------------------------
// RibbonBarCustomizeEngine: ids, categories and states

RibbonBarCustomizeEngine::RibbonBarCustomizeEngine(QObject *parent, RibbonBar *bar)
    : ToolBarCustomizeEngine(parent)
    , m_bar(bar)
{
}

RibbonBarCustomizeEngine::~RibbonBarCustomizeEngine() = default;

QList<QToolBar *> RibbonBarCustomizeEngine::documentToolBars() const
{
    QList<QToolBar *> result = ToolBarCustomizeEngine::documentToolBars();
    // Written after the toolbars the application added, where a default
    // state would put it; no default list is taken for it here, so that
    // Reset and a default state named later are as they were.
    if (QToolBar *quickAccessBar = m_bar != nullptr ? m_bar->quickAccessBar() : nullptr;
        quickAccessBar != nullptr && !result.contains(quickAccessBar))
        result.append(quickAccessBar);
    return result;
}

// Null and an object without the mark both give false, so anything unmarked is treated as the
// application's own.
bool RibbonBarCustomizeEngine::isCustomPage(const QObject *page)
{
    return page != nullptr && page->property(customProperty).toString() == QLatin1String(customPageValue);
}

bool RibbonBarCustomizeEngine::isCustomGroup(const QObject *group)
{
    return group != nullptr && group->property(customProperty).toString() == QLatin1String(customGroupValue);
}

QString RibbonBarCustomizeEngine::pageId(RibbonPage *page) const
{
    return m_idOfPage.value(page);
}

QString RibbonBarCustomizeEngine::groupId(RibbonGroup *group) const
{
    return m_idOfGroup.value(group);
}

// Only proposes an id; setPageId() registers it. A page without an object name titled "Page
// Layout" gives "Page_Layout", or "Page_Layout_1" if that is taken.
QString RibbonBarCustomizeEngine::generatePageId(RibbonPage *page)
{
    const QString base = !page->objectName().isEmpty() ? page->objectName() : cleanText(page->title());
    return uniqueId(m_pageIds, base, "Orvane::RibbonPage");
}

QString RibbonBarCustomizeEngine::generateGroupId(RibbonGroup *group)
{
    const QString base = !group->objectName().isEmpty() ? group->objectName() : cleanText(group->title());
    return uniqueId(m_groupIds, base, "Orvane::RibbonGroup");
}

// Follows the rule of setActionId(): the first id stays, an empty one is generated and a given one
// in use is refused. Since a refusal is silent, insertPageEntry() calls this a second time with an
// empty id.
void RibbonBarCustomizeEngine::setPageId(RibbonPage *page, const QString &id)
{
    if (page == nullptr || m_idOfPage.contains(page))
        return;
    const QString value = id.isEmpty() ? generatePageId(page) : id;
    if (value.isEmpty() || m_pageIds.contains(value))
        return;
    m_pageIds.insert(value, page);
    m_idOfPage.insert(page, value);
    const bool fromTitle = id.isEmpty() && page->objectName().isEmpty();
    registerTitleId(page, fromTitle);
    if (fromTitle)
        m_collapsedPageIds.add(page, page->title());
    // Watched only once it is registered; forget() then gives the id back when the page is
    // destroyed.
    watch(page);
}

void RibbonBarCustomizeEngine::setGroupId(RibbonGroup *group, const QString &id)
{
    if (group == nullptr || m_idOfGroup.contains(group))
        return;
    const QString value = id.isEmpty() ? generateGroupId(group) : id;
    if (value.isEmpty() || m_groupIds.contains(value))
        return;
    m_groupIds.insert(value, group);
    m_idOfGroup.insert(group, value);
    const bool fromTitle = id.isEmpty() && group->objectName().isEmpty();
    registerTitleId(group, fromTitle);
    if (fromTitle)
        m_collapsedGroupIds.add(group, group->title());
    watch(group);
}

// Goes from the strictest match to the loosest: the registered id, then the index of title-made
// ids, then the plain title. Pages without an id are not found, even by title, because the last
// pass walks the id registry.
RibbonPage *RibbonBarCustomizeEngine::findPage(const QString &text) const
{
    if (RibbonPage *page = m_pageIds.value(text))
        return page;
    if (RibbonPage *page = m_collapsedPageIds.find(text))
        return page;
    for (RibbonPage *page : m_pageIds) {
        if (page != nullptr && page->title() == text)
            return page;
    }
    return nullptr;
}

// Searches in the same order as findPage() and likewise knows only registered groups.
RibbonGroup *RibbonBarCustomizeEngine::findGroup(const QString &text) const
{
    if (RibbonGroup *group = m_groupIds.value(text))
        return group;
    if (RibbonGroup *group = m_collapsedGroupIds.find(text))
        return group;
    for (RibbonGroup *group : m_groupIds) {
        if (group != nullptr && group->title() == text)
            return group;
    }
    return nullptr;
}

// Gives a lookup from a would-be id to an action that has none yet, and registers nothing. Names
// are not numbered here: the first action to claim a name keeps it and later ones are left out.
QHash<QString, QAction *> RibbonBarCustomizeEngine::unfiledCommands() const
{
    QHash<QString, QAction *> result;
    const QList<RibbonPage *> pages = m_bar->pages();
    for (RibbonPage *page : pages) {
        for (RibbonGroup *group : page->groups()) {
            QList<QAction *> actions = group->actions();
            // The actions inside a toolbar control are added to the group's own list separately.
            // The check goes by class name, so the control's header is not needed.
            for (int i = 0; i < group->controlCount(); ++i) {
                RibbonControl *control = group->controlByIndex(i);
                if (control != nullptr && control->inherits("RibbonToolBarControl"))
                    actions += control->actions();
            }
            for (QAction *action : std::as_const(actions)) {
                // Actions that have an id are skipped, as findAction() already reaches them.
                if (action == nullptr || action->isSeparator() || m_idOfAction.contains(action))
                    continue;
                const QString id = !action->objectName().isEmpty() ? action->objectName() : cleanText(action->text());
                if (!id.isEmpty() && !result.contains(id))
                    result.insert(id, action);
            }
        }
    }
    // Commands in no group (a menu's, the backstage's) are found in the
    // window by their object name only: a title is no safe name there.
    QWidget *window = m_bar->window();
    if (window == nullptr)
        return result;
    // The ribbon's own groups were gone through before this, so on a clash of names an action in a
    // group wins over one found elsewhere in the window.
    const auto take = [&](QAction *action) {
        if (action == nullptr || action->isSeparator() || action->objectName().isEmpty() || m_idOfAction.contains(action))
            return;
        if (!result.contains(action->objectName()))
            result.insert(action->objectName(), action);
    };
    const QList<QAction *> owned = window->findChildren<QAction *>();
    for (QAction *action : owned)
        take(action);
    // An action can be attached to a widget while its parent is outside the window, so the search
    // by ownership above does not see it. Actions met in both searches are inserted once.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() does not return the object it is called on, so the window's own actions need
    // this.
    widgets.prepend(window);
    for (QWidget *widget : std::as_const(widgets)) {
        const QList<QAction *> actions = widget->actions();
        for (QAction *action : actions)
            take(action);
    }
    return result;
}

void RibbonBarCustomizeEngine::addToCategory(const QString &category, RibbonPage *page)
{
    if (category.isEmpty() || page == nullptr || isFiled(m_pageCategories, page))
        return;
    watch(page);
    m_pageCategories.append({ page, category });
}

// Files the group and also its actions, so the category shows up in categories() if at least one
// action qualifies. The actions are those present now; ones added to the group later are not
// filed, because a second call for the group stops early.
void RibbonBarCustomizeEngine::addToCategory(const QString &category, RibbonGroup *group)
{
    if (category.isEmpty() || group == nullptr)
        return;
    // Titles may carry a mnemonic mark: "&Edit" is filed as "Edit", and groupsByCategory() must be
    // asked for it without the '&'.
    const QString name = QString(category).remove(QLatin1Char('&'));
    if (isFiled(m_groupCategories, group))
        return;
    watch(group);
    m_groupCategories.append({ group, name });
    QList<QAction *> actions = group->actions();
    for (int i = 0; i < group->controlCount(); ++i) {
        RibbonControl *control = group->controlByIndex(i);
        if (control != nullptr && control->inherits("RibbonToolBarControl"))
            actions += control->actions();
    }
    for (QAction *action : std::as_const(actions)) {
        // An action without text stays out of the category and gets no id here.
        if (action->text().isEmpty() || action->isSeparator())
            continue;
        CustomizeEngine::addToCategory(name, action);
    }
}

QList<RibbonPage *> RibbonBarCustomizeEngine::pagesByCategory(const QString &category) const
{
    return objectsByCategory(m_pageCategories, category);
}

QList<RibbonGroup *> RibbonBarCustomizeEngine::groupsByCategory(const QString &category) const
{
    return objectsByCategory(m_groupCategories, category);
}

// The pointer goes into the given list and must not be kept across an insertion or removal there.
RibbonBarCustomizeEngine::PageState *RibbonBarCustomizeEngine::pageState(QList<PageState> &list, const RibbonPage *page)
{
    for (PageState &state : list) {
        if (state.page == page)
            return &state;
    }
    return nullptr;
}

// Looks through the groups of all pages in the list and returns the first match, so the caller
// need not know the page.
RibbonBarCustomizeEngine::GroupState *RibbonBarCustomizeEngine::groupState(QList<PageState> &list, const RibbonGroup *group)
{
    for (PageState &page : list) {
        for (GroupState &state : page.groups) {
            if (state.group == group)
                return &state;
        }
    }
    return nullptr;
}

// Replaces the list with the present state of the given pages, in their order; null pages are
// skipped. It is not a pure read: pages and groups get ids and are watched along with the actions,
// as the list keeps their plain pointers.
void RibbonBarCustomizeEngine::snapshotPages(QList<PageState> &list, const QList<RibbonPage *> &pages)
{
    list.clear();
    for (RibbonPage *page : pages) {
        if (page == nullptr)
            continue;
        // The index -1 appends, which is what makes last() below the entry of this page. As the
        // page is not null, no custom page is made.
        insertPageEntry(list, page->title(), isShownByCustomization(page), page, -1);
        PageState &state = list.last();
        for (RibbonGroup *group : page->groups()) {
            setGroupId(group, QString());
            watch(group);
            GroupState groupState;
            groupState.group = group;
            // The group's own hidden flag is asked, not isVisible(): for a Qt widget that is also
            // false while a parent is hidden, and such a group would be recorded as taken off.
            groupState.visible = !group->isHidden();
            groupState.title = group->title();
            groupState.actions = group->actions();
            for (int i = 0; i < group->controlCount(); ++i) {
                RibbonControl *control = group->controlByIndex(i);
                if (control != nullptr && control->inherits("RibbonToolBarControl"))
                    groupState.actions += control->actions();
            }
            for (QAction *action : std::as_const(groupState.actions))
                watch(action);
            state.groups.append(groupState);
        }
    }
}

bool RibbonBarCustomizeEngine::isShownByCustomization(RibbonPage *page)
{
    // Whether a contextual page shows at the moment is its context's doing.
    if (RibbonPagePrivate::isContextual(page))
        return !RibbonPagePrivate::get(page)->isHiddenByUser();
    return page->isVisible();
}

// A null page asks for a new custom one. It has no parent and belongs to the working list until
// the bar takes it, which is why deletePage() deletes a custom page without a parent. An existing
// page is only recorded; its own title and visibility do not change before apply().
RibbonPage *RibbonBarCustomizeEngine::insertPageEntry(QList<PageState> &list, const QString &title, bool visible,
                                                      RibbonPage *page, int index, const QString &id)
{
    if (page == nullptr) {
        page = new RibbonPage(nullptr);
        page->setTitle(title);
        page->setProperty(customProperty, QString::fromLatin1(customPageValue));
        setPageId(page, !id.isEmpty() ? id : uniqueId(m_pageIds, cleanText(title), "Orvane::RibbonPage", false));
    }
    // Does nothing if the page has an id by now. It serves an existing page that has none, and a
    // new one whose given id was refused because it is in use: that page gets an id made from its
    // title.
    setPageId(page, QString());
    watch(page);
    PageState state;
    state.page = page;
    state.visible = visible;
    state.title = title;
    // With three entries, index 3 still inserts, at the end, while -1 and 4 fall back to
    // appending.
    if (index < 0 || index > list.size())
        list.append(state);
    else
        list.insert(index, state);
    return page;
}

// The page must already have an entry in the list; if not, null is returned and no group is made.
// The new entry has no actions even for an existing group, so the caller has to fill them in.
RibbonGroup *RibbonBarCustomizeEngine::insertGroupEntry(QList<PageState> &list, RibbonPage *page, const QString &title,
                                                        bool visible, RibbonGroup *group, int index,
                                                        const QString &id)
{
    PageState *state = pageState(list, page);
    if (state == nullptr)
        return nullptr;
    if (group == nullptr) {
        group = new RibbonGroup(nullptr);
        group->setTitle(title);
        group->setProperty(customProperty, QString::fromLatin1(customGroupValue));
        setGroupId(group, !id.isEmpty() ? id : uniqueId(m_groupIds, cleanText(title), "Orvane::RibbonGroup", false));
    }
    setGroupId(group, QString());
    watch(group);
    GroupState groupState;
    groupState.group = group;
    groupState.visible = visible;
    groupState.title = title;
    if (index < 0 || index > state->groups.size())
        state->groups.append(groupState);
    else
        state->groups.insert(index, groupState);
    return group;
}

// Gives back the ids of the custom pages and groups on the bar while the objects live on, so that
// new ones can be made under the same ids. Both directions of each map are cleared together.
// Custom objects held only by the working state keep theirs.
void RibbonBarCustomizeEngine::releaseCustomIds()
{
    const QList<RibbonPage *> pages = m_bar->pages();
    for (RibbonPage *page : pages) {
        if (isCustomPage(page)) {
            m_pageIds.remove(m_idOfPage.take(page));
            m_collapsedPageIds.remove(page);
        }
        for (RibbonGroup *group : page->groups()) {
            if (isCustomGroup(group)) {
                m_groupIds.remove(m_idOfGroup.take(group));
                m_collapsedGroupIds.remove(group);
            }
        }
    }
}

void RibbonBarCustomizeEngine::deleteGroup(RibbonPage *page, int index)
{
    PageState *state = pageState(m_workingPages, page);
    if (state == nullptr || index < 0 || index >= state->groups.size())
        return;
    // The entry leaves the list before the group is deleted, because the deletion calls forget(),
    // which goes through these same lists.
    RibbonGroup *group = state->groups.takeAt(index).group;
    // A group with a parent has been placed on a page and is owned there, and one without the mark
    // is the application's. Only an unplaced custom group is deleted here.
    if (isCustomGroup(group) && group->parent() == nullptr)
        delete group;
}

// Works on the working state only; the bar is not touched until apply(). The groups go first, as
// the unplaced custom ones have no other owner once the entry is removed.
void RibbonBarCustomizeEngine::deletePage(RibbonPage *page)
{
    PageState *state = pageState(m_workingPages, page);
    if (state == nullptr)
        return;
    while (!state->groups.isEmpty())
        deleteGroup(page, 0);
    // As with groups, the entry is removed before the page is deleted and forget() runs.
    m_workingPages.removeIf([page](const PageState &entry) { return entry.page == page; });
    if (isCustomPage(page) && page->parent() == nullptr)
        delete page;
}

void RibbonBarCustomizeEngine::clearWorkingState()
{
    // Observers are told only if there was something to clear.
    if (m_workingFilled || !m_workingPages.isEmpty() || !m_workingToolBars.isEmpty())
        recordsChanged();
    m_workingToolBars.clear();
    while (!m_workingPages.isEmpty())
        deletePage(m_workingPages.first().page);
    // Lets the next ensureWorkingState() read the arrangement from the ribbon again.
    m_workingFilled = false;
}

// Gives edits something to start from: the current ribbon, unless the working state has been
// filled already. Later calls do nothing until clearWorkingState(), so edits are not overwritten.
void RibbonBarCustomizeEngine::ensureWorkingState()
{
    if (m_workingFilled)
        return;
    m_workingFilled = true;
    // With both lists empty, the quick access bar and the pages are taken. With pages present,
    // everything is kept as it is. With only a toolbar list, that list stays and just the pages
    // are added.
    if (m_workingPages.isEmpty() && m_workingToolBars.isEmpty()) {
        if (RibbonQuickAccessBar *quickAccessBar = m_bar->quickAccessBar())
            *workingActions(quickAccessBar, true) = toolBarActions(quickAccessBar);
    } else if (!m_workingPages.isEmpty()) {
        return;
    }
    // A toolbar list made by a reset alone keeps what it holds; the pages
    // are still taken from the ribbon, so that an apply never empties it.
    snapshotPages(m_workingPages, m_bar->pages());
}

// Takes the ribbon as the application built it, once, so it has to run before the first change
// made by the customization. The calls in apply() and in the reset methods make sure of that;
// after the first one it returns at once.
void RibbonBarCustomizeEngine::keepBuiltState()
{
    if (m_builtTaken)
        return;
    m_builtTaken = true;
    snapshotPages(m_builtPages, m_bar->pages());
    if (RibbonQuickAccessBar *quickAccessBar = m_bar->quickAccessBar()) {
        watch(quickAccessBar);
        m_builtToolBars.append(ToolBarActions{ quickAccessBar, toolBarActions(quickAccessBar) });
    }
}

// Notes the page but does not read it yet. The snapshot waits for the next apply or reset, so
// groups added to the page in the meantime are included. Pages that apply() itself inserts are
// kept out by m_applying.
void RibbonBarCustomizeEngine::pageInserted(RibbonPage *page)
{
    // Before anything was taken the page is taken with the rest.
    if (m_applying > 0 || page == nullptr || isCustomPage(page) || (!m_builtTaken && !m_defaultPagesSet)
        || m_pendingPages.contains(page))
        return;
    watch(page);
    m_pendingPages.append(page);
}

void RibbonBarCustomizeEngine::takeLaterPages()
{
    if (m_pendingPages.isEmpty())
        return;
    const QList<RibbonPage *> pending = std::exchange(m_pendingPages, {});
    const QList<RibbonPage *> barPages = m_bar->pages();
    for (RibbonPage *page : pending) {
        const int index = int(barPages.indexOf(page));
        // The page may have left the bar since it was noted; it is then dropped, not given back by
        // a reset.
        if (index == -1)
            continue;
        // A page that was taken out and inserted again replaces its older record, so its latest
        // place counts.
        m_laterPages.removeIf([page](const LaterPage &entry) { return entry.state.page == page; });
        QList<PageState> taken;
        snapshotPages(taken, { page });
        if (taken.isEmpty())
            continue;
        LaterPage later;
        later.state = taken.first();
        // The place is kept as the left neighbour, not as an index, since the list a reset starts
        // from may differ from the bar. On a bar of A, X, B the page X is recorded as coming after
        // A.
        later.after = index > 0 ? barPages.at(index - 1) : nullptr;
        later.first = index == 0;
        // The neighbour is held by a plain pointer too, and forget() has to clear it.
        if (later.after != nullptr)
            watch(later.after);
        m_laterPages.append(later);
    }
}

// Starts from the default state if one was set, else from the built one, and merges in the pages
// the application inserted later. The result is a copy, so the stored states do not change.
QList<RibbonBarCustomizeEngine::PageState> RibbonBarCustomizeEngine::resetPages()
{
    keepBuiltState();
    takeLaterPages();
    QList<PageState> pages = m_defaultPagesSet ? m_defaultPages : m_builtPages;
    for (const LaterPage &later : std::as_const(m_laterPages)) {
        // A default state set after the insertion may already list the page, and it must not
        // appear twice.
        if (pageState(pages, later.state.page) != nullptr)
            continue;
        // Starts from the fallback, the end of the list, or 0 for a page that was first. With A,
        // B, C and a page that came after B, the loop stops at index 1 and the page goes to 2: A,
        // B, X, C. A later page recorded after X then finds X here, because the records are merged
        // one by one.
        int at = later.first ? 0 : int(pages.size());
        for (int i = 0; !later.first && later.after != nullptr && i < pages.size(); ++i) {
            if (pages.at(i).page == later.after) {
                at = i + 1;
                break;
            }
        }
        pages.insert(at, later.state);
    }
    return pages;
}

// The list taken by addToolBar() goes first. Without one the built state is asked, which holds
// only the quick access bar; any other toolbar gives an empty list.
QList<QAction *> RibbonBarCustomizeEngine::resetActions(QToolBar *toolBar)
{
    int index = indexOfToolBar(m_defaultToolBars, toolBar);
    if (index != -1)
        return m_defaultToolBars.at(index).actions;
    keepBuiltState();
    index = indexOfToolBar(m_builtToolBars, toolBar);
    return index != -1 ? m_builtToolBars.at(index).actions : QList<QAction *>();
}

// Follows a fixed order: the records of the base classes, the ids, then a search for groups left
// without an owner, then the lists, and the deletions at the very end. The search has to come
// before the lists are cut, since the entry of the dying page is the only place that names those
// groups.
void RibbonBarCustomizeEngine::forget(const void *object)
{
    ToolBarCustomizeEngine::forget(object);
    const auto pageIt = m_idOfPage.find(object);
    if (pageIt != m_idOfPage.end()) {
        m_pageIds.remove(pageIt.value());
        m_idOfPage.erase(pageIt);
    }
    const auto groupIt = m_idOfGroup.find(object);
    if (groupIt != m_idOfGroup.end()) {
        m_groupIds.remove(groupIt.value());
        m_idOfGroup.erase(groupIt);
    }
    m_collapsedPageIds.remove(object);
    m_collapsedGroupIds.remove(object);
    m_pageCategories.removeIf([object](const auto &entry) { return static_cast<const void *>(entry.first) == object; });
    m_groupCategories.removeIf([object](const auto &entry) { return static_cast<const void *>(entry.first) == object; });
    // The custom groups that the working state made for a page that is gone
    // have no owner but that state: they go with it.
    QList<QPointer<RibbonGroup>> orphans;
    for (const PageState &page : std::as_const(m_workingPages)) {
        if (static_cast<const void *>(page.page) != object)
            continue;
        for (const GroupState &group : page.groups) {
            if (isCustomGroup(group.group) && group.group->parent() == nullptr)
                orphans.append(group.group);
        }
    }
    // A page takes its entry with it, a group is taken out of the pages and an action out of the
    // groups, so that neither a reset nor an apply can hand on a dangling pointer.
    for (QList<PageState> *list : { &m_defaultPages, &m_workingPages, &m_builtPages }) {
        list->removeIf([object](const PageState &entry) { return static_cast<const void *>(entry.page) == object; });
        for (PageState &page : *list) {
            page.groups.removeIf([object](const GroupState &entry) { return static_cast<const void *>(entry.group) == object; });
            for (GroupState &group : page.groups)
                removeAddress(group.actions, object);
        }
    }
    removeAddress(m_pendingPages, object);
    m_laterPages.removeIf([object](const LaterPage &entry) { return static_cast<const void *>(entry.state.page) == object; });
    for (LaterPage &later : m_laterPages) {
        // A page whose neighbour is gone goes to the end.
        if (static_cast<const void *>(later.after) == object)
            later.after = nullptr;
        later.state.groups.removeIf([object](const GroupState &entry) { return static_cast<const void *>(entry.group) == object; });
        for (GroupState &group : later.state.groups)
            removeAddress(group.actions, object);
    }
    // Each deletion enters forget() again and changes the lists walked above, so it must wait
    // until those loops are done. The guards cover a group that was deleted in the meantime.
    for (const QPointer<RibbonGroup> &group : std::as_const(orphans))
        delete group.data();
}

// ---------------------------------------------------------------------------
// RibbonBarCustomizeEngine: apply

namespace {

// The working state as the apply step goes through it: guarded, since the
// bar's signals reach the application on the way.
struct GroupEntry
{
    QPointer<RibbonGroup> group;
    bool visible = true;
    QString title;
    // A separator held as null cannot be told here from an action that has been deleted, and
    // alive() drops both.
    QList<QPointer<QAction>> actions;
};

struct PageEntry
{
    QPointer<RibbonPage> page;
    bool visible = true;
    QString title;
    QList<GroupEntry> groups;
};

// Ends the bar's update batch, unless the bar is gone.
struct BatchEnd
{
    QPointer<RibbonBar> bar;
    ~BatchEnd()
    {
        if (!bar.isNull())
            bar->endUpdate();
    }
};

template<typename T>
QList<T *> alive(const QList<QPointer<T>> &list)
{
    QList<T *> result;
    for (const QPointer<T> &entry : list) {
        if (!entry.isNull())
            result.append(entry.data());
    }
    return result;
}

} // namespace

// Writes the working state to the bar in steps: the quick access bar, the order of the pages,
// their titles and visibility, the current page, then the groups. Both arguments concern the quick
// access bar alone. The bar must exist on entry; after each call that may reach a receiver, the
// guards are asked again.
void RibbonBarCustomizeEngine::apply(const QList<QAction *> &hidden, const QList<QAction *> &shown)
{
    // The bar's current page changes on the way, and receivers of its
    // signals may delete the bar, its pages or groups, or change the working
    // state: the work goes on from guarded copies and stops with the bar.
    const QPointer<RibbonBar> bar = m_bar;
    // What a reset gives back is taken before the ribbon changes; the pages
    // this step puts on the bar are no application's additions.
    keepBuiltState();
    takeLaterPages();
    // A receiver may delete this engine as well, and the guard below must then leave the counter
    // alone.
    const QPointer<RibbonBarCustomizeEngine> self(this);
    // A count and not a flag, so that an apply started from within another one does not end the
    // outer one's mark.
    ++m_applying;
    const auto applied = qScopeGuard([&self] {
        if (!self.isNull())
            --self->m_applying;
    });
    bar->beginUpdate();
    // Declared after the counter's guard and so destroyed before it: endUpdate() runs while
    // m_applying is still raised, and pages reported at that moment do not count as the
    // application's. It also covers each early return below.
    const BatchEnd end{ bar };

    if (RibbonQuickAccessBar *quickAccessBar = bar->quickAccessBar()) {
        auto *customization = quickAccessBar->findChild<ActionGroupCustomization *>();
        // A bar without a working list, such as one a document has no item
        // for, is left as it is rather than emptied.
        if (const QList<QAction *> *actions = workingActions(quickAccessBar, false); customization != nullptr && actions != nullptr) {
            customization->setActions(*actions, hidden);
            // After a reset the entries the user took off through the bar's
            // menu come back too; later applies keep the menu's ticks.
            QList<QAction *> showing = shown;
            const int index = indexOfToolBar(m_workingToolBars, quickAccessBar);
            // The flag is used up here even if hidden is not empty, because the exchange is
            // evaluated first. A reset that comes with hidden actions therefore does not show
            // everything, and neither does the apply after it.
            if (index != -1 && std::exchange(m_workingToolBars[index].showAll, false) && hidden.isEmpty())
                showing += m_workingToolBars.at(index).actions;
            if (!showing.isEmpty()) {
                // Never an action the customization does not hold: the bar
                // would show what neither its menu nor a save knows of.
                const QList<QAction *> list = customization->actions();
                const QSet<QAction *> held(list.cbegin(), list.cend());
                for (QAction *action : std::as_const(showing)) {
                    if (action != nullptr && held.contains(action))
                        customization->setActionVisible(action, true);
                }
                customization->updateSeparators();
            }
        }
    }

    // From this copy on the working list is not read again, so a receiver that edits it does not
    // disturb the loops below.
    QList<PageEntry> entries;
    entries.reserve(m_workingPages.size());
    for (const PageState &state : std::as_const(m_workingPages)) {
        PageEntry entry{ state.page, state.visible, state.title, {} };
        for (const GroupState &groupState : state.groups) {
            GroupEntry group{ groupState.group, groupState.visible, groupState.title, {} };
            for (QAction *action : groupState.actions)
                group.actions.append(action);
            entry.groups.append(group);
        }
        entries.append(entry);
    }

    // The current page is kept by the page, not by its place; a custom page
    // that leaves the arrangement is deleted on the way.
    const QPointer<RibbonPage> current = bar->currentPage();
    QList<QPointer<RibbonPage>> barPages;
    for (RibbonPage *page : bar->pages())
        barPages.append(page);
    // True only for the same pages in the same order. Then no page is moved, and only titles,
    // visibility and groups are gone through.
    bool samePages = barPages.size() == entries.size();
    for (int i = 0; samePages && i < barPages.size(); ++i)
        samePages = barPages.at(i) == entries.at(i).page;
    if (!samePages) {
        // The listed pages first, in their order: pages that stay are moved,
        // not taken out of the window and back (each such trip walks the
        // window's focus chain).
        int position = 0;
        // Brings the listed pages to the front one at a time. With A, B, C on the bar and C, A
        // listed, C moves from 2 to 0, which gives C, A, B; A is then in place at 1, and B is left
        // behind for the removal below.
        for (const PageEntry &entry : std::as_const(entries)) {
            if (bar.isNull())
                return;
            // A page that is gone does not advance the position, so no gap arises.
            if (entry.page.isNull())
                continue;
            const int index = bar->pageIndex(entry.page);
            if (index == -1)
                bar->insertPage(position, entry.page);
            else if (index != position)
                bar->movePage(index, position);
            ++position;
        }
        if (bar.isNull())
            return;
        // The pages that leave are behind them now. A current page among
        // them hands over once, not to each of its neighbours in turn.
        QSet<const RibbonPage *> listed;
        for (const PageEntry &entry : std::as_const(entries))
            listed.insert(entry.page);
        // With at least one page placed, index 0 is a listed page and can take over. With none
        // there is nothing to hand over to, and the bar is left to itself.
        if (position > 0 && !listed.contains(bar->currentPage()))
            bar->setCurrentPageIndex(0);
        for (const QPointer<RibbonPage> &page : std::as_const(barPages)) {
            if (bar.isNull())
                return;
            if (page.isNull() || listed.contains(page)) {
                continue;
            } else if (!isCustomPage(page)) {
                // An application's page is detached, not removed: the built and default states may
                // still name it, and a later reset can put it back.
                bar->detachPage(page);
            } else {
                // The application's groups that a document moved into the
                // custom page outlive it: the next arrangement places them.
                const QList<RibbonGroup *> groups = page->groups();
                for (RibbonGroup *group : groups) {
                    if (!isCustomGroup(group))
                        page->detachGroup(group);
                }
                bar->removePage(page);
            }
        }
    }
    for (const PageEntry &entry : std::as_const(entries)) {
        if (bar.isNull())
            return;
        if (entry.page.isNull())
            continue;
        // Setting a title can reach receivers too, hence the second check of the page right after
        // it.
        entry.page->setTitle(entry.title);
        if (entry.page.isNull())
            continue;
        // A contextual page's tab follows its context; the customization
        // only keeps it off when the user took it off.
        if (RibbonPagePrivate::isContextual(entry.page)) {
            // Two separate conditions decide about the tab: the context has asked for it and the
            // user has not taken it off. Asked true with a hidden entry gives false, and so does
            // asked false with a visible entry.
            RibbonPagePrivate *pd = RibbonPagePrivate::get(entry.page);
            pd->setHiddenByUser(!entry.visible);
            // A page put back on the bar gets a new tab: what its context
            // last asked holds for it too.
            if (!entry.page.isNull() && entry.page->isVisible() != (pd->m_askedVisible && entry.visible))
                entry.page->setVisible(pd->m_askedVisible);
        } else
            entry.page->setVisible(entry.visible);
    }
    if (bar.isNull())
        return;
    // The index is looked up anew because the page may have moved, say from 2 to 0. If it left the
    // bar or is hidden now, the page the bar chose itself stays current.
    if (!current.isNull()) {
        const int index = bar->pageIndex(current);
        if (index != -1 && current->isVisible() && bar->currentPageIndex() != index)
            bar->setCurrentPageIndex(index);
    }

    for (const PageEntry &entry : std::as_const(entries)) {
        if (bar.isNull())
            return;
        RibbonPage *page = entry.page;
        if (page == nullptr)
            continue;
        QList<GroupEntry> groups;
        // Groups that are gone are dropped first; otherwise the comparison below would see a
        // difference in a page that is unchanged.
        for (const GroupEntry &group : entry.groups) {
            if (!group.group.isNull())
                groups.append(group);
        }
        const QList<QPointer<RibbonGroup>> pageGroups = [page] {
            QList<QPointer<RibbonGroup>> list;
            for (RibbonGroup *group : page->groups())
                list.append(group);
            return list;
        }();
        // One difference in order or membership is enough to rebuild the whole page; an equal
        // sequence leaves the groups where they are.
        bool sameGroups = pageGroups.size() == groups.size();
        for (int i = 0; sameGroups && i < pageGroups.size(); ++i)
            sameGroups = pageGroups.at(i) == groups.at(i).group;
        if (!sameGroups) {
            // The page is used through a plain pointer below, and this guard tells after each step
            // whether it still exists.
            const QPointer<RibbonPage> guard(page);
            for (const QPointer<RibbonGroup> &group : pageGroups) {
                if (guard.isNull())
                    break;
                if (group.isNull())
                    continue;
                bool listed = false;
                // A group that stays on this page is detached as well and is added again below in
                // its new order.
                for (const GroupEntry &groupEntry : std::as_const(groups))
                    listed = listed || groupEntry.group == group;
                if (listed || !isCustomGroup(group))
                    page->detachGroup(group);
                else
                    page->removeGroup(group);
            }
            // The groups have left the page by now, so adding them in list order gives the listed
            // order: G1, G2 listed as G2, G1 are both taken off, then G2 is added before G1.
            for (const GroupEntry &groupEntry : std::as_const(groups)) {
                if (guard.isNull())
                    break;
                if (!groupEntry.group.isNull())
                    page->addGroup(groupEntry.group);
            }
        }
        for (const GroupEntry &groupEntry : std::as_const(groups)) {
            if (bar.isNull())
                return;
            RibbonGroup *group = groupEntry.group;
            if (group == nullptr)
                continue;
            group->setVisible(groupEntry.visible);
            if (groupEntry.group.isNull())
                continue;
            group->setTitle(groupEntry.title);
            const QList<QAction *> actions = alive(groupEntry.actions);
            // Only custom groups are filled from the state; an application's group keeps its own
            // actions, whatever the state lists. If the actions already match in order, the group
            // is not cleared and refilled.
            if (!groupEntry.group.isNull() && isCustomGroup(group) && group->actions() != actions) {
                group->clear();
                for (QAction *action : actions)
                    group->addAction(action);
            }
        }
    }
}
