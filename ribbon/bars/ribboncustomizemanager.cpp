/*
 * Keeps a working state of a ribbon bar's pages, groups and tool bars that can be edited apart
 * from the bar, applied to it, and written to or read from XML. The reading and editing methods go
 * through engine(), which ensures that state exists, then look up the entry of a page, group or
 * tool bar. Each editing method calls edited(), which raises the modified flag; apply() and
 * clear() lower it. Categories, ids, defaults and documents use m_engine directly, without that
 * step. A receiver of changed() may delete the bar and, as its child, this manager, so no member
 * is touched after the emit.
 */
#include "ribboncustomizemanager.h"
#include "ribboncustomizemanager_p.h"

#include "ribboncustomizeengine_p.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"

#include "io/documentinput_p.h"
#include "io/documentoutput_p.h"
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

using PageState = RibbonBarCustomizeEngine::PageState;
using GroupState = RibbonBarCustomizeEngine::GroupState;

namespace {

// Declared on the saved document only; loadStateFromXML() checks the root's name and version, not
// this namespace.
const char storageNamespace[] = "urn:orvane:ribbon-customization";

} // namespace

// m_engine is not set here: the manager's constructor assigns it once this object exists, and
// nothing may call engine() before that.
RibbonCustomizeManagerPrivate::RibbonCustomizeManagerPrivate(RibbonCustomizeManager *manager, RibbonBar *bar)
    : orv_q_ptr(manager)
    , m_bar(bar)
{
}

RibbonBarCustomizeEngine *RibbonCustomizeManagerPrivate::engine() const
{
    // Runs on every call, so the list a caller takes from the returned engine is already filled,
    // also after clear() has dropped the working state.
    m_engine->ensureWorkingState();
    return m_engine;
}

void RibbonCustomizeManagerPrivate::edited()
{
    // Goes through setModified(), so a run of edits emits changed(true) once, on the first of
    // them, until the flag is lowered again.
    orv_q_ptr->setModified(true);
}

// ---------------------------------------------------------------------------

RibbonCustomizeManager::RibbonCustomizeManager(RibbonBar *ribbonBar)
    : QObject(ribbonBar)
    , orv_d_ptr(new RibbonCustomizeManagerPrivate(this, ribbonBar))
{
    // Made in the body because it is stored in the private object, which the initializer list has
    // just created.
    orv_d().m_engine = new RibbonBarCustomizeEngine(this, ribbonBar);
}

// The engine is reached through the private object, so the working state has to be cleared before
// that object is deleted.
RibbonCustomizeManager::~RibbonCustomizeManager()
{
    // Pages and groups made by edits that were never applied have no owner
    // but the working state.
    orv_d().m_engine->clearWorkingState();
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

RibbonBar *RibbonCustomizeManager::ribbonBar() const
{
    return orv_d().m_bar;
}

// Categories ----------------------------------------------------------------

void RibbonCustomizeManager::addAllActionsCategory(const QString &category)
{
    // Only one name is kept: a second call replaces the first instead of adding another category.
    orv_d().m_engine->m_allCategoryName = category;
}

void RibbonCustomizeManager::addToCategory(const QString &category, QAction *action)
{
    // The qualified name picks the base class's overload for actions. Overloads of the same name
    // declared in the derived engine hide those of its bases, so an unqualified call would not
    // find this one.
    orv_d().m_engine->CustomizeEngine::addToCategory(category, action);
}

void RibbonCustomizeManager::addToCategory(const QString &category, QToolBar *toolBar)
{
    // Qualified for the same reason as the action overload; the tool bar version belongs to the
    // middle class of the engine's hierarchy.
    orv_d().m_engine->ToolBarCustomizeEngine::addToCategory(category, toolBar);
}

void RibbonCustomizeManager::addToCategory(const QString &category, RibbonPage *page)
{
    orv_d().m_engine->addToCategory(category, page);
}

void RibbonCustomizeManager::addToCategory(const QString &category, RibbonGroup *group)
{
    orv_d().m_engine->addToCategory(category, group);
}

void RibbonCustomizeManager::removeFromCategory(const QString &category, QAction *action)
{
    orv_d().m_engine->removeFromCategory(category, action);
}

QList<QString> RibbonCustomizeManager::categories() const
{
    return orv_d().m_engine->categories();
}

QList<QAction *> RibbonCustomizeManager::actionsAll() const
{
    return orv_d().m_engine->actionsAll();
}

QList<QAction *> RibbonCustomizeManager::actionsByCategory(const QString &category) const
{
    return orv_d().m_engine->actionsByCategory(category);
}

QList<QToolBar *> RibbonCustomizeManager::toolBarsByCategory(const QString &category) const
{
    return orv_d().m_engine->toolBarsByCategory(category);
}

QList<RibbonPage *> RibbonCustomizeManager::pagesByCategory(const QString &category) const
{
    return orv_d().m_engine->pagesByCategory(category);
}

QList<RibbonGroup *> RibbonCustomizeManager::groupsByCategory(const QString &category) const
{
    return orv_d().m_engine->groupsByCategory(category);
}

// Ids -----------------------------------------------------------------------

QString RibbonCustomizeManager::actionId(QAction *action) const
{
    // Ids are kept by the engine, not in the working state, so asking for one or setting one here
    // does not call for that state.
    return orv_d().m_engine->actionId(action);
}

void RibbonCustomizeManager::setActionId(QAction *action, const QString &id)
{
    orv_d().m_engine->setActionId(action, id);
}

QString RibbonCustomizeManager::pageId(RibbonPage *page) const
{
    return orv_d().m_engine->pageId(page);
}

void RibbonCustomizeManager::setPageId(RibbonPage *page, const QString &id)
{
    orv_d().m_engine->setPageId(page, id);
}

QString RibbonCustomizeManager::groupId(RibbonGroup *group) const
{
    return orv_d().m_engine->groupId(group);
}

void RibbonCustomizeManager::setGroupId(RibbonGroup *group, const QString &id)
{
    orv_d().m_engine->setGroupId(group, id);
}

// Default state -------------------------------------------------------------

void RibbonCustomizeManager::setDefaultState()
{
    // Taken from m_engine directly: the snapshot reads the pages that are on the bar, not the
    // entries being edited.
    RibbonBarCustomizeEngine *engine = orv_d().m_engine;
    engine->snapshotPages(engine->m_defaultPages, orv_d().m_bar->pages());
    engine->m_defaultPagesSet = true;
    // The pages on the bar now are the default; those added later join it.
    engine->m_pendingPages.clear();
    engine->m_laterPages.clear();
    // A bar may have no quick access bar; when it has one, it is registered with the engine like
    // any tool bar passed to addToolBar().
    if (RibbonQuickAccessBar *quickAccessBar = orv_d().m_bar->quickAccessBar())
        engine->addToolBar(quickAccessBar);
}

void RibbonCustomizeManager::addToolBar(QToolBar *toolBar)
{
    orv_d().m_engine->addToolBar(toolBar);
}

// With a tool bar, only that tool bar's actions go back; with null, all pages do and the tool bars
// are left alone. Neither branch calls edited(), so the modified flag keeps its value here.
void RibbonCustomizeManager::reset(QToolBar *toolBar)
{
    RibbonBarCustomizeEngine *engine = orv_d().m_engine;
    if (toolBar != nullptr) {
        *engine->workingActions(toolBar, true) = engine->resetActions(toolBar);
        // Looked up after workingActions() has returned the tool bar's list, so the entry is there
        // and the index is not -1.
        engine->m_workingToolBars[RibbonBarCustomizeEngine::indexOfToolBar(engine->m_workingToolBars, toolBar)].showAll = true;
        return;
    }
    // Pages go one by one through deletePage() rather than by clearing the list, since a page made
    // by an edit has no other owner. The loop takes the first entry each time and ends only
    // because deletePage() removes it from m_workingPages.
    while (!engine->m_workingPages.isEmpty())
        engine->deletePage(engine->m_workingPages.first().page);
    engine->m_workingPages = engine->resetPages();
}

// Reading -------------------------------------------------------------------

namespace {

// The result points into the list, so it holds only until the list is next changed. Callers choose
// the list with a conditional whose two sides are both members of the engine; that yields a
// reference to the member, not a temporary copy that would leave the pointer dangling.
const PageState *findPage(const QList<PageState> &list, const RibbonPage *page)
{
    for (const PageState &state : list) {
        if (state.page == page)
            return &state;
    }
    return nullptr;
}

// A group is looked for on all pages in order, so callers need not know its page. The same rule
// holds as for findPage(): use the result before the list changes.
const GroupState *findGroup(const QList<PageState> &list, const RibbonGroup *group)
{
    for (const PageState &page : list) {
        for (const GroupState &state : page.groups) {
            if (state.group == group)
                return &state;
        }
    }
    return nullptr;
}

} // namespace

QList<RibbonPage *> RibbonCustomizeManager::pages(bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    QList<RibbonPage *> result;
    // std::as_const keeps the loop from detaching the shared list, which would copy every entry
    // just to read it.
    for (const PageState &state : std::as_const(defaultState ? engine->m_defaultPages : engine->m_workingPages))
        result.append(state.page);
    return result;
}

// The position is that in the working state, which can differ from the tab order on the bar until
// apply(). It is the index movePage() expects; -1 means the page has no entry.
int RibbonCustomizeManager::pageIndex(RibbonPage *page) const
{
    const QList<PageState> &list = orv_d().engine()->m_workingPages;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).page == page)
            return i;
    }
    return -1;
}

QString RibbonCustomizeManager::pageTitle(RibbonPage *page, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    const PageState *state = findPage(defaultState ? engine->m_defaultPages : engine->m_workingPages, page);
    // An empty string can mean an unknown page as well as an untitled one; pageIndex() tells them
    // apart for the working state.
    return state != nullptr ? state->title : QString();
}

bool RibbonCustomizeManager::isPageVisible(RibbonPage *page, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    const PageState *state = findPage(defaultState ? engine->m_defaultPages : engine->m_workingPages, page);
    // A page without an entry counts as hidden.
    return state != nullptr && state->visible;
}

QList<RibbonGroup *> RibbonCustomizeManager::pageGroups(RibbonPage *page, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    QList<RibbonGroup *> result;
    if (const PageState *state = findPage(defaultState ? engine->m_defaultPages : engine->m_workingPages, page)) {
        for (const GroupState &group : state->groups)
            result.append(group.group);
    }
    return result;
}

QString RibbonCustomizeManager::groupTitle(RibbonGroup *group, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    const GroupState *state = findGroup(defaultState ? engine->m_defaultPages : engine->m_workingPages, group);
    return state != nullptr ? state->title : QString();
}

bool RibbonCustomizeManager::isGroupVisible(RibbonGroup *group, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    const GroupState *state = findGroup(defaultState ? engine->m_defaultPages : engine->m_workingPages, group);
    return state != nullptr && state->visible;
}

QList<QAction *> RibbonCustomizeManager::actionsGroup(RibbonGroup *group, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    const GroupState *state = findGroup(defaultState ? engine->m_defaultPages : engine->m_workingPages, group);
    return state != nullptr ? state->actions : QList<QAction *>();
}

QList<QAction *> RibbonCustomizeManager::actionsToolBar(QToolBar *toolBar, bool defaultState) const
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    // Bound by reference, so neither list is copied; the index is valid for the list it was looked
    // up in and not for the other.
    const auto &list = defaultState ? engine->m_defaultToolBars : engine->m_workingToolBars;
    const int index = ToolBarCustomizeEngine::indexOfToolBar(list, toolBar);
    return index != -1 ? list.at(index).actions : QList<QAction *>();
}

bool RibbonCustomizeManager::containsAction(QToolBar *toolBar, QAction *action) const
{
    const QList<QAction *> *actions = orv_d().engine()->workingActions(toolBar, true);
    return actions != nullptr && actions->contains(action);
}

bool RibbonCustomizeManager::containsAction(RibbonGroup *group, QAction *action) const
{
    const GroupState *state = findGroup(orv_d().engine()->m_workingPages, group);
    return state != nullptr && state->actions.contains(action);
}

// Editing -------------------------------------------------------------------

RibbonPage *RibbonCustomizeManager::createPage(const QString &title, int index)
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    // With three pages, 0 to 3 are kept, 3 being the place after the last; 4 or -2 is turned into
    // -1, the value the engine also gets when the caller asks for no particular place.
    if (index < -1 || index > engine->m_workingPages.size())
        index = -1;
    // A receiver of changed() may delete the bar, and the new page with the
    // working state.
    const QPointer<RibbonPage> page = engine->insertPageEntry(engine->m_workingPages, title, true, nullptr, index);
    orv_d().edited();
    // Null when a receiver of changed() has deleted the page during edited(); a plain pointer
    // would dangle here.
    return page;
}

void RibbonCustomizeManager::deletePage(RibbonPage *page)
{
    orv_d().engine()->deletePage(page);
    orv_d().edited();
}

void RibbonCustomizeManager::movePage(int from, int to)
{
    QList<PageState> &list = orv_d().engine()->m_workingPages;
    // The target is the index after the move: from 0 to 2, the list A, B, C becomes B, C, A.
    // Unlike in createPage(), the size itself is not a valid target. Equal or out-of-range indexes
    // leave the order alone, yet the state is still marked modified.
    if (from != to && from >= 0 && to >= 0 && from < list.size() && to < list.size())
        list.move(from, to);
    orv_d().edited();
}

void RibbonCustomizeManager::setPageTitle(RibbonPage *page, const QString &title)
{
    // Only the entry gets the title; the page itself is not touched here. An unknown page changes
    // nothing but still counts as an edit.
    if (PageState *state = RibbonBarCustomizeEngine::pageState(orv_d().engine()->m_workingPages, page))
        state->title = title;
    orv_d().edited();
}

void RibbonCustomizeManager::setPageVisible(RibbonPage *page, bool visible)
{
    if (PageState *state = RibbonBarCustomizeEngine::pageState(orv_d().engine()->m_workingPages, page))
        state->visible = visible;
    orv_d().edited();
}

RibbonGroup *RibbonCustomizeManager::createGroup(RibbonPage *page, const QString &title, int index)
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    // Stays null when the page has no entry, and turns null if a receiver of changed() deletes the
    // new group, so callers have to check the result.
    QPointer<RibbonGroup> group;
    if (PageState *state = RibbonBarCustomizeEngine::pageState(engine->m_workingPages, page)) {
        // The same rule as for pages, counted within this page: with two groups, 0 to 2 are kept
        // and 3 becomes -1.
        if (index < -1 || index > state->groups.size())
            index = -1;
        group = engine->insertGroupEntry(engine->m_workingPages, page, title, true, nullptr, index);
    }
    orv_d().edited();
    return group;
}

void RibbonCustomizeManager::deleteGroup(RibbonPage *page, int index)
{
    // The index is passed on as it came, without the range check that moveGroup() makes.
    orv_d().engine()->deleteGroup(page, index);
    orv_d().edited();
}

void RibbonCustomizeManager::moveGroup(RibbonPage *page, int from, int to)
{
    if (PageState *state = RibbonBarCustomizeEngine::pageState(orv_d().engine()->m_workingPages, page)) {
        // Both indexes count within this one page, so a group cannot be moved to another page this
        // way.
        if (from != to && from >= 0 && to >= 0 && from < state->groups.size() && to < state->groups.size())
            state->groups.move(from, to);
    }
    orv_d().edited();
}

void RibbonCustomizeManager::setGroupTitle(RibbonGroup *group, const QString &title)
{
    if (GroupState *state = RibbonBarCustomizeEngine::groupState(orv_d().engine()->m_workingPages, group))
        state->title = title;
    orv_d().edited();
}

void RibbonCustomizeManager::setGroupVisible(RibbonGroup *group, bool visible)
{
    if (GroupState *state = RibbonBarCustomizeEngine::groupState(orv_d().engine()->m_workingPages, group))
        state->visible = visible;
    orv_d().edited();
}

void RibbonCustomizeManager::insertAction(RibbonGroup *group, QAction *action, int index)
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    if (GroupState *state = RibbonBarCustomizeEngine::groupState(engine->m_workingPages, group)) {
        // An index equal to the size appends: with two actions, 2 puts the new one last, while 3
        // or -1 is ignored rather than corrected as in createGroup().
        if (action != nullptr && index >= 0 && index <= state->actions.size()) {
            // A command of a group is saved by its id.
            engine->setActionId(action, QString());
            engine->watch(action);
            state->actions.insert(index, action);
        }
    }
    orv_d().edited();
}

void RibbonCustomizeManager::appendActions(RibbonGroup *group, const QList<QAction *> &actions)
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    if (GroupState *state = RibbonBarCustomizeEngine::groupState(engine->m_workingPages, group)) {
        // A null action is skipped and the rest are still added, in the order given.
        for (QAction *action : actions) {
            if (action == nullptr)
                continue;
            engine->setActionId(action, QString());
            engine->watch(action);
            state->actions.append(action);
        }
    }
    orv_d().edited();
}

void RibbonCustomizeManager::removeActionAt(RibbonGroup *group, int index)
{
    if (GroupState *state = RibbonBarCustomizeEngine::groupState(orv_d().engine()->m_workingPages, group)) {
        if (index >= 0 && index < state->actions.size())
            state->actions.removeAt(index);
    }
    orv_d().edited();
}

void RibbonCustomizeManager::clearActions(RibbonGroup *group)
{
    if (GroupState *state = RibbonBarCustomizeEngine::groupState(orv_d().engine()->m_workingPages, group))
        state->actions.clear();
    orv_d().edited();
}

void RibbonCustomizeManager::insertAction(QToolBar *toolBar, QAction *action, int index)
{
    RibbonBarCustomizeEngine *engine = orv_d().engine();
    // The pointer leads into the working state, so the insertion below takes effect without
    // writing the list back; null means there is no list to edit.
    if (QList<QAction *> *actions = engine->workingActions(toolBar, true)) {
        if (index >= 0 && index <= actions->size()) {
            // A null action is allowed here, unlike in a group: it is inserted as a null entry,
            // and only a real action gets an id and is watched. Code that walks a tool bar's
            // actions has to expect null.
            if (action != nullptr) {
                engine->setActionId(action, QString());
                engine->watch(action);
            }
            actions->insert(index, action);
        }
    }
    orv_d().edited();
}

void RibbonCustomizeManager::removeActionAt(QToolBar *toolBar, int index)
{
    if (QList<QAction *> *actions = orv_d().engine()->workingActions(toolBar, true)) {
        // The size itself is refused here, though insertAction() accepts it: with three actions, 2
        // is the last that can be removed.
        if (index >= 0 && index < actions->size())
            actions->removeAt(index);
    }
    orv_d().edited();
}

// Modified state and commit -------------------------------------------------

bool RibbonCustomizeManager::isModified() const
{
    return orv_d().m_modified;
}

void RibbonCustomizeManager::setModified(bool modified)
{
    // Without this test every edit would emit changed(), not just the first one after an apply()
    // or clear().
    if (orv_d().m_modified == modified)
        return;
    orv_d().m_modified = modified;
    // Must stay the last statement, since a receiver may have deleted this manager by the time it
    // returns.
    Q_EMIT changed(modified);
}

void RibbonCustomizeManager::apply()
{
    // The bar lays itself out before anybody hears of the change: a receiver
    // of changed() may delete the bar, its window or this manager.
    const QPointer<RibbonCustomizeManager> self(this);
    // Kept apart from the manager because the private object is gone once the manager is; reading
    // m_bar again after the engine's apply() could touch freed memory.
    const QPointer<RibbonBar> bar = orv_d().m_bar;
    bar->beginUpdate();
    orv_d().engine()->apply();
    // Closes the beginUpdate() above, and comes before setModified() so that receivers of
    // changed() see a bar that is no longer held in an update.
    if (!bar.isNull())
        bar->endUpdate();
    if (!self.isNull())
        setModified(false);
}

void RibbonCustomizeManager::clear()
{
    // Uses m_engine rather than engine(), which would first build the state that is about to be
    // dropped. The next read or edit has it built again.
    orv_d().m_engine->clearWorkingState();
    setModified(false);
}

// Documents -----------------------------------------------------------------

bool RibbonCustomizeManager::saveStateToDevice(QIODevice *device, bool autoFormatting)
{
    if (device == nullptr || !device->isWritable())
        return false;
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(autoFormatting);
    // The argument is evaluated first, so the whole document has been handed to the writer before
    // finish() sees the device and the writer's success flag.
    return DocumentOutput::finish(device, saveStateToXML(&writer));
}

bool RibbonCustomizeManager::saveStateToXML(IXmlStreamWriter *writer)
{
    if (writer == nullptr)
        return false;
    writer->writeStartDocument(QStringLiteral("1.0"));
    writer->writeNamespace(QString::fromLatin1(storageNamespace), QStringLiteral("Orvane"));
    // This name and the version below are what loadStateFromXML() tests for; a change to either
    // has to be made in both places. The attributes must follow the start element directly, before
    // saveState() writes any content.
    writer->writeStartElement(QStringLiteral("RibbonStorage"));
    writer->writeAttribute(QStringLiteral("type"), QStringLiteral("storage"));
    writer->writeAttribute(QStringLiteral("version"), QStringLiteral("3.0"));
    orv_d().m_engine->saveState(writer);
    // The root is not ended by a call of its own; closing the document closes it.
    writer->writeEndDocument();
    // Errors are not checked after each write but asked for once here, so a failure anywhere above
    // makes the result false.
    return !writer->hasError();
}

bool RibbonCustomizeManager::loadStateFromDevice(QIODevice *device)
{
    // One document is taken off the device, the rest left for the next
    // reader; it leaves only when it is accepted.
    DocumentInput::Bounds bounds;
    // Caps the size of the document taken off the device; the same constant also limits the
    // characters counted in loadStateFromXML().
    bounds.maximumBytes = RibbonBarCustomizeEngine::MaximumDocumentBytes;
    // The value the function returns tells load() whether the document was accepted, so a wrong
    // root or version refuses it just as a failed restore does.
    return DocumentInput::load(device, [this](QIODevice *document) {
        XmlStreamReader reader(document);
        return loadStateFromXML(&reader);
    }, bounds);
}

bool RibbonCustomizeManager::loadStateFromXML(IXmlStreamReader *reader)
{
    if (reader == nullptr)
        return false;
    // Characters that references and encoded values may deliver, the root's
    // attributes included: a short reference to a long value costs a copy at
    // every use.
    const DocumentReadBudget<IXmlStreamReader> budget(reader, int(RibbonBarCustomizeEngine::MaximumDocumentBytes));
    if (!reader->readNextStartElement())
        return false;
    // The version is compared as text, so "3" or "3.00" is refused, and so is a root without the
    // attribute. Both tests come before restoreState(), so a foreign document never reaches the
    // engine.
    if (reader->name() != QLatin1String("RibbonStorage")
        || reader->attributes().value(QStringLiteral("version")) != u"3.0")
        return false;
    return orv_d().m_engine->restoreState(reader);
}
