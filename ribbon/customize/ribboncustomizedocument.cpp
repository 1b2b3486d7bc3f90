// The customization document: the engines' saveState and restoreState.
#include "ribboncustomizeengine_p.h"

#include "actiongroupcustomization_p.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonquickaccessbar.h"

#include "io/documentinput_p.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <utility>

namespace {

// A document read whole before anything of it is applied.
struct DocumentAction
{
    QString id;
    bool visible = true;
};

struct DocumentToolBar
{
    QString title;
    QList<DocumentAction> actions;
};

struct DocumentGroup
{
    QString id;
    QString title;
    bool custom = false;
    QStringList actionIds;
};

struct DocumentPage
{
    QString id;
    QString title;
    bool visible = true;
    // A contextual page the user took off the ribbon; its visible attribute
    // is only what its context showed at the save.
    bool hiddenByUser = false;
    bool custom = false;
    QList<DocumentGroup> groups;
};

// What a document may hold; counted as it is read.
struct DocumentBudget
{
    int toolBars = RibbonBarCustomizeEngine::MaximumDocumentToolBars;
    int pages = RibbonBarCustomizeEngine::MaximumDocumentPages;
    int groups = RibbonBarCustomizeEngine::MaximumDocumentGroups;
    int actions = RibbonBarCustomizeEngine::MaximumDocumentActions;
    int quickActions = RibbonBarCustomizeEngine::MaximumDocumentQuickActions;

    static bool take(int &left) { return left-- > 0; }
};

bool textToBool(QStringView text)
{
    return !(text.isEmpty() || text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0);
}

// True when the loop over an element's children ended at its end tag and
// not at an error.
bool endedCleanly(IXmlStreamReader *reader)
{
    return reader->tokenType() == QXmlStreamReader::EndElement;
}

// The quick access bar's place, above or below the ribbon; a document
// without one leaves the place as it is.
enum class DocumentBarPosition { Unset, Top, Bottom };

bool readQuickAccessBar(IXmlStreamReader *reader, QList<DocumentToolBar> &toolBars, DocumentBudget &budget,
                        DocumentBarPosition *position = nullptr)
{
    if (!reader->readNextStartElement() || reader->name() != QLatin1String("QuickAccessBar"))
        return false;
    const QStringView place = reader->attributes().value(QStringLiteral("position"));
    DocumentBarPosition read = DocumentBarPosition::Unset;
    if (place == u"top")
        read = DocumentBarPosition::Top;
    else if (place == u"bottom")
        read = DocumentBarPosition::Bottom;
    else if (!place.isNull())
        return false;
    if (position != nullptr)
        *position = read;
    while (reader->readNextStartElement()) {
        const QXmlStreamAttributes itemAttributes = reader->attributes();
        if (reader->name() != QLatin1String("QuickAccessBarItem") || !itemAttributes.hasAttribute(QStringLiteral("title"))
            || !DocumentBudget::take(budget.toolBars))
            return false;
        DocumentToolBar toolBar;
        toolBar.title = itemAttributes.value(QStringLiteral("title")).toString();
        while (reader->readNextStartElement()) {
            const QXmlStreamAttributes attributes = reader->attributes();
            if (reader->name() != QLatin1String("RibbonAction") || !attributes.hasAttribute(QStringLiteral("nameId"))
                || !DocumentBudget::take(budget.quickActions))
                return false;
            DocumentAction action;
            action.id = attributes.value(QStringLiteral("nameId")).toString();
            const QStringView visible = attributes.value(QStringLiteral("visible"));
            action.visible = visible.isNull() || visible == u"true";
            toolBar.actions.append(action);
            reader->skipCurrentElement();
            if (!endedCleanly(reader))
                return false;
        }
        if (!endedCleanly(reader))
            return false;
        toolBars.append(toolBar);
    }
    return endedCleanly(reader);
}

bool readGroups(IXmlStreamReader *reader, DocumentPage &page, DocumentBudget &budget)
{
    while (reader->readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader->attributes();
        if (reader->name() != QLatin1String("RibbonGroup") || !attributes.hasAttribute(QStringLiteral("nameId"))
            || !attributes.hasAttribute(QStringLiteral("title")) || !DocumentBudget::take(budget.groups))
            return false;
        DocumentGroup group;
        group.id = attributes.value(QStringLiteral("nameId")).toString();
        group.title = attributes.value(QStringLiteral("title")).toString();
        group.custom = attributes.value(QStringLiteral("type")) == u"CustomGroup";
        if (group.custom) {
            while (reader->readNextStartElement()) {
                if (reader->name() != QLatin1String("RibbonAction") || !DocumentBudget::take(budget.actions))
                    return false;
                group.actionIds.append(reader->attributes().value(QStringLiteral("nameId")).toString());
                reader->skipCurrentElement();
                if (!endedCleanly(reader))
                    return false;
            }
        } else {
            reader->skipCurrentElement();
        }
        if (!endedCleanly(reader))
            return false;
        page.groups.append(group);
    }
    return endedCleanly(reader);
}

bool readRibbon(IXmlStreamReader *reader, QList<DocumentPage> &pages, DocumentBudget &budget)
{
    if (!reader->readNextStartElement() || reader->name() != QLatin1String("RibbonBar"))
        return false;
    while (reader->readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader->attributes();
        if (reader->name() != QLatin1String("RibbonPage") || !attributes.hasAttribute(QStringLiteral("nameId"))
            || !attributes.hasAttribute(QStringLiteral("title")) || !attributes.hasAttribute(QStringLiteral("visible"))
            || !DocumentBudget::take(budget.pages))
            return false;
        DocumentPage page;
        page.id = attributes.value(QStringLiteral("nameId")).toString();
        page.title = attributes.value(QStringLiteral("title")).toString();
        page.visible = textToBool(attributes.value(QStringLiteral("visible")));
        page.hiddenByUser = attributes.value(QStringLiteral("userHidden")) == u"true";
        page.custom = attributes.value(QStringLiteral("type")) == u"CustomPage";
        if (!readGroups(reader, page, budget))
            return false;
        pages.append(page);
    }
    return endedCleanly(reader);
}

// The toolbar each item names (null for none); false when two items name
// one toolbar, whose list and flags would then be a guess.
bool resolveToolBars(const ToolBarCustomizeEngine *engine, const QList<DocumentToolBar> &items,
                     QList<QToolBar *> &resolved)
{
    resolved.clear();
    for (const DocumentToolBar &item : items) {
        QToolBar *toolBar = engine->findDefaultToolBar(item.title);
        if (toolBar != nullptr && resolved.contains(toolBar))
            return false;
        resolved.append(toolBar);
    }
    return true;
}

// A document that names the application's own pages or groups and finds none
// of them was written by another program or for titles in another language:
// applying it would leave only its custom pages. One that names none (an
// empty ribbon, custom pages only) is taken as it is.
bool namesThisRibbon(const RibbonBarCustomizeEngine *engine, const QList<DocumentPage> &pages)
{
    bool named = false;
    for (const DocumentPage &page : pages) {
        if (!page.custom && !page.id.isEmpty()) {
            if (engine->findPage(page.id) != nullptr)
                return true;
            named = true;
        }
        for (const DocumentGroup &group : page.groups) {
            if (!group.custom && !group.id.isEmpty()) {
                if (engine->findGroup(group.id) != nullptr)
                    return true;
                named = true;
            }
        }
    }
    return !named;
}

} // namespace

// ---------------------------------------------------------------------------
// Writing

void CustomizeEngine::warnTitleId(const QObject *object, const char *where, const char *kind, const QString &title)
{
    if (takeTitleIdWarning(object))
        qWarning("%s: 'objectName' not set for %s '%s': its customization is found by its title and is lost when the "
                 "title changes", where, kind, qPrintable(title));
}

void ToolBarCustomizeEngine::saveStateQuickAccessBar(IXmlStreamWriter *writer, const QString &position)
{
    writer->writeStartElement(QStringLiteral("QuickAccessBar"));
    if (!position.isEmpty())
        writer->writeAttribute(QStringLiteral("position"), position);
    const QList<QToolBar *> toolBars = documentToolBars();
    for (QToolBar *toolBar : toolBars) {
        auto *customization = toolBar->findChild<ActionGroupCustomization *>();
        if (customization == nullptr)
            continue;
        writer->writeStartElement(QStringLiteral("QuickAccessBarItem"));
        QString title = toolBar->objectName();
        if (title.isEmpty()) {
            qWarning("ToolBarCustomizeEngine::saveStateQuickAccessBar(): 'objectName' not set for QToolBar %p '%s', "
                     "using 'windowTitle' instead", static_cast<void *>(toolBar),
                     toolBar->windowTitle().toLocal8Bit().constData());
            title = toolBar->windowTitle();
        }
        writer->writeAttribute(QStringLiteral("title"), title);
        const QList<QAction *> actions = customization->actions();
        for (QAction *action : actions) {
            writer->writeStartElement(QStringLiteral("RibbonAction"));
            if (action == nullptr) {
                writer->writeAttribute(QStringLiteral("nameId"), QString());
            } else {
                // A command the user put on the bar is written by its
                // object name also when nothing gave it an id before.
                setActionId(action, QString());
                QString id = actionId(action);
                if (id.isEmpty()) {
                    qWarning("ToolBarCustomizeEngine::saveStateQuickAccessBar(): 'objectName' not set for QAction %p "
                             "'%s', using 'text' instead", static_cast<void *>(action), qPrintable(action->text()));
                    id = action->text();
                }
                warnTitleId(action, "ToolBarCustomizeEngine::saveStateQuickAccessBar()", "QAction", action->text());
                writer->writeAttribute(QStringLiteral("nameId"), id);
                writer->writeAttribute(QStringLiteral("visible"),
                                       customization->isActionVisible(action) ? QStringLiteral("true")
                                                                              : QStringLiteral("false"));
            }
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
}

void ToolBarCustomizeEngine::saveState(IXmlStreamWriter *writer)
{
    saveStateQuickAccessBar(writer);
}

void RibbonBarCustomizeEngine::saveState(IXmlStreamWriter *writer)
{
    saveStateQuickAccessBar(writer, m_bar->quickAccessBarPosition() == RibbonBar::BottomPosition
                                        ? QStringLiteral("bottom")
                                        : QStringLiteral("top"));
    writer->writeStartElement(QStringLiteral("RibbonBar"));
    saveStatePages(writer);
    writer->writeEndElement();
}

void RibbonBarCustomizeEngine::saveStatePages(IXmlStreamWriter *writer)
{
    const QList<RibbonPage *> pages = m_bar->pages();
    for (RibbonPage *page : pages) {
        if (page == nullptr)
            continue;
        const bool custom = isCustomPage(page);
        writer->writeStartElement(QStringLiteral("RibbonPage"));
        // Pages and groups are written by their object names also where no
        // default state or customization took their ids before.
        if (pageId(page).isEmpty())
            setPageId(page, QString());
        QString id = pageId(page);
        if (id.isEmpty()) {
            if (!custom)
                qWarning("RibbonBarCustomizeEngine::saveState(): 'pageId' not set for RibbonPage %p '%s', using "
                         "'text' instead", static_cast<void *>(page), qPrintable(page->title()));
            id = page->title();
        }
        warnTitleId(page, "RibbonBarCustomizeEngine::saveState()", "RibbonPage", page->title());
        writer->writeAttribute(QStringLiteral("nameId"), id);
        writer->writeAttribute(QStringLiteral("title"), page->title());
        writer->writeAttribute(QStringLiteral("visible"), page->isVisible() ? QStringLiteral("true")
                                                                            : QStringLiteral("false"));
        if (custom)
            writer->writeAttribute(QStringLiteral("type"), QStringLiteral("CustomPage"));
        if (RibbonPagePrivate::isContextual(page) && RibbonPagePrivate::get(page)->isHiddenByUser())
            writer->writeAttribute(QStringLiteral("userHidden"), QStringLiteral("true"));
        saveStateGroup(writer, page);
        writer->writeEndElement();
    }
}

void RibbonBarCustomizeEngine::saveStateGroup(IXmlStreamWriter *writer, RibbonPage *page)
{
    for (RibbonGroup *group : page->groups()) {
        if (group == nullptr)
            continue;
        const bool custom = isCustomGroup(group);
        writer->writeStartElement(QStringLiteral("RibbonGroup"));
        if (groupId(group).isEmpty())
            setGroupId(group, QString());
        QString id = groupId(group);
        if (id.isEmpty()) {
            if (!custom)
                qWarning("RibbonBarCustomizeEngine::saveStateGroup(): 'objectName' not set for RibbonGroup %p '%s', "
                         "using 'text' instead", static_cast<void *>(group), qPrintable(group->title()));
            id = group->title();
        }
        warnTitleId(group, "RibbonBarCustomizeEngine::saveStateGroup()", "RibbonGroup", group->title());
        writer->writeAttribute(QStringLiteral("nameId"), id);
        writer->writeAttribute(QStringLiteral("title"), group->title());
        if (custom) {
            writer->writeAttribute(QStringLiteral("type"), QStringLiteral("CustomGroup"));
            const QList<QAction *> actions = group->actions();
            for (QAction *action : actions) {
                const QString actionIdText = actionId(action);
                if (actionIdText.isEmpty())
                    continue;
                warnTitleId(action, "RibbonBarCustomizeEngine::saveStateGroup()", "QAction", action->text());
                writer->writeStartElement(QStringLiteral("RibbonAction"));
                writer->writeAttribute(QStringLiteral("nameId"), actionIdText);
                writer->writeEndElement();
            }
        }
        writer->writeEndElement();
    }
}

// ---------------------------------------------------------------------------
// Reading


bool ToolBarCustomizeEngine::restoreState(IXmlStreamReader *reader)
{
    QList<DocumentToolBar> toolBars;
    DocumentBudget budget;
    QList<QToolBar *> resolved;
    if (!readQuickAccessBar(reader, toolBars, budget) || !resolveToolBars(this, toolBars, resolved))
        return false;
    for (int i = 0; i < toolBars.size(); ++i) {
        const DocumentToolBar &item = toolBars.at(i);
        QToolBar *toolBar = resolved.at(i);
        if (toolBar == nullptr)
            continue;
        QList<QAction *> actions;
        for (const DocumentAction &action : item.actions) {
            if (action.id.isEmpty())
                actions.append(nullptr);
            else if (QAction *found = findAction(action.id))
                actions.append(found);
        }
        *workingActions(toolBar, true) = actions;
    }
    return true;
}

bool RibbonBarCustomizeEngine::restoreState(IXmlStreamReader *reader)
{
    // The whole document is read first; a refused one changes nothing, not
    // even the working state.
    QList<DocumentToolBar> toolBars;
    QList<DocumentPage> pages;
    DocumentBudget budget;
    DocumentBarPosition position = DocumentBarPosition::Unset;
    if (!readQuickAccessBar(reader, toolBars, budget, &position) || !readRibbon(reader, pages, budget))
        return false;
    reader->skipCurrentElement();
    if (!endedCleanly(reader) || !DocumentInput::readToEnd(reader))
        return false;
    // The ribbon as built is taken before the first document reaches it;
    // its pages and groups get their ids on the way, by which the document
    // finds them also where the application named no default state.
    keepBuiltState();
    QList<QToolBar *> resolved;
    if (!resolveToolBars(this, toolBars, resolved) || !namesThisRibbon(this, pages))
        return false;

    // Receivers of the bar's signals may delete the bar, and this with it,
    // while the document is applied.
    const QPointer<QObject> self(this);
    const QPointer<RibbonBar> bar = m_bar;
    bar->beginUpdate();
    const auto endBatch = qScopeGuard([bar] {
        if (!bar.isNull())
            bar->endUpdate();
    });

    // Pending edits are dropped, their never-applied pages and groups with them.
    clearWorkingState();
    m_workingFilled = true;
    // The custom pages and groups on the ribbon that the document names
    // again stay, rearranged: a load repeated leaves what one load leaves,
    // without a page, tab or button made anew. A group stays only on its
    // own page (the apply step deletes a custom group its page no longer
    // lists).
    QHash<QString, RibbonPage *> customPages;
    QHash<QString, RibbonGroup *> customGroups;
    const QList<RibbonPage *> barPages = m_bar->pages();
    for (RibbonPage *page : barPages) {
        if (isCustomPage(page) && m_idOfPage.contains(page))
            customPages.insert(m_idOfPage.value(page), page);
        for (RibbonGroup *group : page->groups()) {
            if (isCustomGroup(group) && m_idOfGroup.contains(group))
                customGroups.insert(m_idOfGroup.value(group), group);
        }
    }
    // The other custom pages and groups go; the new ones take their ids
    // from the document, so that a saved document reads back the same.
    releaseCustomIds();

    // A command the document names is found also where the application
    // files its commands only later (when the customize dialog is asked
    // for): it gets its id now.
    QHash<QString, QAction *> unfiled;
    bool unfiledTaken = false;
    const auto documentAction = [&](const QString &id) -> QAction * {
        if (QAction *found = findAction(id))
            return found;
        if (!std::exchange(unfiledTaken, true))
            unfiled = unfiledCommands();
        QAction *action = unfiled.take(id);
        if (action == nullptr)
            return nullptr;
        setActionId(action, QString());
        return actionId(action) == id ? action : nullptr;
    };

    // The flags are those of the quick access bar's own item, the one the
    // apply step puts into it.
    QList<QAction *> hidden;
    QList<QAction *> shown;
    QToolBar *quickAccessBar = m_bar->quickAccessBar();
    for (int i = 0; i < toolBars.size(); ++i) {
        QToolBar *toolBar = resolved.at(i);
        if (toolBar == nullptr)
            continue;
        QList<QAction *> actions;
        for (const DocumentAction &action : toolBars.at(i).actions) {
            if (action.id.isEmpty()) {
                actions.append(nullptr);
            } else if (QAction *found = documentAction(action.id)) {
                actions.append(found);
                if (toolBar == quickAccessBar)
                    (action.visible ? shown : hidden).append(found);
            }
        }
        *workingActions(toolBar, true) = actions;
    }

    QList<const void *> listedPages;
    QList<const void *> listedGroups;
    for (const DocumentPage &documentPage : std::as_const(pages)) {
        if (documentPage.id.isEmpty())
            continue;
        RibbonPage *page = nullptr;
        if (!documentPage.custom) {
            page = findPage(documentPage.id);
            // A page listed twice keeps its first place.
            if (page == nullptr || listedPages.contains(page))
                continue;
        } else if ((page = customPages.take(documentPage.id)) != nullptr) {
            setPageId(page, documentPage.id);
        }
        // A contextual page keeps its title, place and groups; whether its
        // tab shows is its context's, unless the user took it off.
        const bool visible =
            page != nullptr && RibbonPagePrivate::isContextual(page) ? !documentPage.hiddenByUser : documentPage.visible;
        page = insertPageEntry(m_workingPages, documentPage.title, visible, page, -1, documentPage.id);
        listedPages.append(page);
        for (const DocumentGroup &documentGroup : documentPage.groups) {
            if (documentGroup.id.isEmpty())
                continue;
            if (!documentGroup.custom) {
                RibbonGroup *group = findGroup(documentGroup.id);
                if (group != nullptr && !listedGroups.contains(group)) {
                    insertGroupEntry(m_workingPages, page, documentGroup.title, true, group, -1);
                    listedGroups.append(group);
                }
                continue;
            }
            RibbonGroup *kept = customGroups.value(documentGroup.id);
            if (kept != nullptr && kept->parentWidget() == page) {
                customGroups.remove(documentGroup.id);
                setGroupId(kept, documentGroup.id);
            } else {
                kept = nullptr;
            }
            RibbonGroup *group =
                insertGroupEntry(m_workingPages, page, documentGroup.title, true, kept, -1, documentGroup.id);
            listedGroups.append(group);
            // The apply step adds the commands once the group sits on its
            // page, which spares moving a full widget tree.
            QList<QAction *> actions;
            for (const QString &id : documentGroup.actionIds) {
                if (id.isEmpty())
                    continue;
                if (QAction *action = documentAction(id))
                    actions.append(action);
            }
            groupState(m_workingPages, group)->actions = actions;
        }
    }

    apply(hidden, shown);
    if (position != DocumentBarPosition::Unset && !bar.isNull())
        bar->setQuickAccessBarPosition(position == DocumentBarPosition::Bottom ? RibbonBar::BottomPosition
                                                                               : RibbonBar::TopPosition);
    if (!self.isNull())
        clearWorkingState();
    return true;
}
