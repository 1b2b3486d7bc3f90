/*
 * Builds the view's commands as QActions and runs them from keys and context menus.
 * createActions() stores them in m_actions by type, where the key functions, the icon setter and
 * the main menu look them up. showContextMenu() first records the columns and row under the
 * pointer, derives the actions' states from them and then runs the menu; the sort, hide, group and
 * alignment slots act on that recorded context. The summary menu is built afresh for each request
 * and works on the clicked summary cell instead. Receivers of a menu may delete the view, so
 * guarded pointers are tested after it has run.
 */
#include "gridbase.h"
#include "gridcellprimitive.h"
#include "gridcolumn.h"
#include "gridcolumnbase_p.h"
#include "gridcontextmenu.h"
#include "grideventargs.h"
#include "gridheaderpanelprimitive.h"
#include "gridhitinfo.h"
#include "gridprimitivehelpers.h"
#include "gridmodeldatabinding.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridsummaryprimitives.h"
#include "gridthememanager.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

#include "graphiccontrol.h"
#include "graphicprimitive.h"

#include <QtGui/QAction>
#include <QtGui/QBitmap>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>

#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// One row of the action table. The text is the untranslated source string, translated when the
// action is made. A literal shortcut wins over the standard key; UnknownKey together with a null
// shortcut means the action has no key.
struct ActionSpec
{
    GridViewBase::ActionType type;
    const char *text;
    QKeySequence::StandardKey standardKey;
    const char *shortcut;
};

// The creation order of the actions; the alignment sub-menu follows Center.
const ActionSpec actionSpecs[] = {
    {GridViewBase::FilterAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter"), QKeySequence::UnknownKey,
     "Ctrl+Shift+F"},
    {GridViewBase::FilterEditorAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Filter Editor..."),
     QKeySequence::UnknownKey, "Ctrl+Shift+E"},
    {GridViewBase::FindAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Show Find Panel"), QKeySequence::Find, nullptr},
    {GridViewBase::FindNextAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Show Find Panel"), QKeySequence::FindNext,
     nullptr},
    {GridViewBase::FindPreviousAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Show Find Panel"),
     QKeySequence::FindPrevious, nullptr},
    {GridViewBase::CopyAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Copy"), QKeySequence::Copy, nullptr},
    {GridViewBase::PasteAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Paste"), QKeySequence::Paste, nullptr},
    {GridViewBase::BestFitAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Best Fit"), QKeySequence::Refresh, nullptr},
    {GridViewBase::SortAscendingAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Sort Ascending"),
     QKeySequence::UnknownKey, nullptr},
    {GridViewBase::SortDescendingAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Sort Descending"),
     QKeySequence::UnknownKey, nullptr},
    {GridViewBase::SortNoneAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Clear Sorting"), QKeySequence::UnknownKey,
     nullptr},
    {GridViewBase::ZoomInAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Zoom In"), QKeySequence::ZoomIn, nullptr},
    {GridViewBase::ZoomOutAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Zoom Out"), QKeySequence::ZoomOut, nullptr},
    {GridViewBase::ExpandAllAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Expand All"), QKeySequence::UnknownKey,
     nullptr},
    {GridViewBase::CollapseAllAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Collapse All"), QKeySequence::UnknownKey,
     nullptr},
    {GridViewBase::GroupByColumnAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Group By This Column"),
     QKeySequence::UnknownKey, nullptr},
    {GridViewBase::GroupByBoxAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Group By Box"), QKeySequence::UnknownKey,
     nullptr},
    {GridViewBase::HideColumnAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Hide This Column"),
     QKeySequence::UnknownKey, nullptr},
    {GridViewBase::FieldChooserAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Field Chooser"),
     QKeySequence::UnknownKey, nullptr},
    {GridViewBase::FooterAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Footer"), QKeySequence::UnknownKey, nullptr},
    {GridViewBase::GroupFootersAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Group Footers"),
     QKeySequence::UnknownKey, nullptr},
    {GridViewBase::AlignLeftAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Left"), QKeySequence::UnknownKey, nullptr},
    {GridViewBase::AlignRightAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Right"), QKeySequence::UnknownKey,
     nullptr},
    {GridViewBase::AlignCenterAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Center"), QKeySequence::UnknownKey,
     nullptr},
    {GridViewBase::DeleteRowAction, QT_TRANSLATE_NOOP("Orvane::GridBase", "Remove Row"), QKeySequence::Delete,
     nullptr},
};

// The first data cell or data row at or above a primitive.
GraphicPrimitive *rowPrimitiveOf(GraphicPrimitive *primitive)
{
    // The walk starts at the primitive itself, so the nearest match wins and a null argument gives
    // null.
    for (GraphicPrimitive *p = primitive; p; p = p->parentGP()) {
        if (p->id() == GridHitInfo::Cell || p->id() == GridHitInfo::DataRowItem)
            return p;
    }
    return nullptr;
}

// Finds the grid row a primitive belongs to. An invalid GridRow is the answer when there is none,
// also for a row primitive that has no layout item, so callers test isValid().
GridRow rowOfPrimitive(GraphicPrimitive *primitive)
{
    GraphicPrimitive *p = rowPrimitiveOf(primitive);
    if (!p)
        return GridRow();
    if (auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(p))
        return cell->gridRow();
    if (auto *row = dynamic_cast<GridRowPrimitiveAbstract *>(p))
        return row->layoutItem() ? row->layoutItem()->row() : GridRow();
    return GridRow();
}

} // namespace

bool orv_keyMatchesShortcut(const QAction *action, const QKeyEvent *key)
{
    if (!action || !key)
        return false;
    // Qt's shortcut map tries a keypad key without its keypad modifier too (keypad Delete fires Delete).
    const QKeySequence pressed(key->keyCombination());
    // Just the keypad bit is dropped, the other modifiers stay. Keypad Delete arrives as
    // Keypad+Delete, which does not equal the shortcut Delete, but the plain form does; Ctrl with
    // keypad Plus becomes Ctrl+Plus.
    const QKeySequence plain(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    const QList<QKeySequence> shortcuts = action->shortcuts();
    for (const QKeySequence &shortcut : shortcuts) {
        // Only an exact match counts, so the first stroke of a multi-stroke shortcut does not fire
        // the action, and neither does an empty sequence.
        if (shortcut.matches(pressed) == QKeySequence::ExactMatch || shortcut.matches(plain) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

// Finds the action a key press stands for without triggering it, or null. The hash has no fixed
// order, so the answer is definite as long as no two enabled actions share a key.
QAction *orv_commandForKey(GridViewBase *view, const QKeyEvent *key)
{
    // Key 0 and Key_unknown name no key that a shortcut could match.
    if (!view || !key || view->isDestroying() || key->key() == 0 || key->key() == Qt::Key_unknown)
        return nullptr;
    const QHash<GridViewBase::ActionType, QAction *> &actions = view->actions();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        // The alignment entry is the menu action of a sub-menu: it opens a menu and runs no
        // command, so it is passed over.
        QAction *action = it.value();
        // A disabled or hidden action leaves its key to the application, as Qt's shortcut map does.
        if (it.key() == GridViewBase::AlignmentGroupAction || !action || !action->isEnabled()
            || !orv_keyMatchesShortcut(action, key))
            continue;
        // An open editor keeps its own copy, paste and delete keys, whether it uses them or not.
        if (view->isEditing()
            && (it.key() == GridViewBase::DeleteRowAction || it.key() == GridViewBase::CopyAction
                || it.key() == GridViewBase::PasteAction))
            return nullptr;
        // Reached during editing too for the other commands: Find, for instance, still works while
        // an editor is open.
        return action;
    }
    return nullptr;
}

bool orv_runCommandForKey(GridViewBase *view, QKeyEvent *key)
{
    QAction *action = orv_commandForKey(view, key);
    if (!action)
        return false;
    // The event is accepted before the trigger because the slots may open a dialog or delete the
    // view; after the trigger neither is touched. The result is true even if the slot finds
    // nothing to do.
    key->accept();
    action->trigger();
    return true;
}

void GridViewBase::createActions()
{
    // A second call leaves existing actions alone. After removeActions() the hash is empty and the
    // whole set can be built again.
    if (!m_actions.isEmpty() || !m_grid)
        return;
    // Maps each action type to the slot it runs. FindPreviousAction has no entry, so the lookup
    // below returns an empty function for it and no connection is made.
    const QHash<int, std::function<void()>> slots = {
        {FilterAction, [this]() { executeFilterDialog(); }},
        {FilterEditorAction, [this]() { showFilterEditor(); }},
        {FindAction, [this]() { showFindPanel(); }},
        {FindNextAction, [this]() { findNext(); }},
        {CopyAction, [this]() { copy(); }},
        {PasteAction, [this]() { paste(); }},
        {BestFitAction, [this]() { bestFit(); }},
        {SortAscendingAction, [this]() { sortAscending(); }},
        {SortDescendingAction, [this]() { sortDescending(); }},
        {SortNoneAction, [this]() { sortNone(); }},
        {ZoomInAction, [this]() { zoomIn(); }},
        {ZoomOutAction, [this]() { zoomOut(); }},
        {ExpandAllAction, [this]() { expandAll(); }},
        {CollapseAllAction, [this]() { collapseAll(); }},
        {GroupByColumnAction, [this]() { groupByColumn(); }},
        {GroupByBoxAction, [this]() { groupByBox(); }},
        {HideColumnAction, [this]() { hideColumn(); }},
        {FieldChooserAction, [this]() { showFieldChooser(); }},
        {FooterAction, [this]() { showHideFooter(); }},
        {GroupFootersAction, [this]() { showHideGroupFooters(); }},
        {AlignLeftAction, [this]() { alignLeftAct(); }},
        {AlignRightAction, [this]() { alignRightAct(); }},
        {AlignCenterAction, [this]() { alignCenterAct(); }},
        {DeleteRowAction, [this]() { slot_removeRow(); }},
    };
    for (const ActionSpec &spec : actionSpecs) {
        // The grid is the parent, while the view is the context of the connection below: an action
        // can outlive the view's slots, but a trigger never reaches a view that has been deleted.
        auto *action = new QAction(QIcon(), GridBase::tr_compatible(spec.text), m_grid);
        if (spec.standardKey != QKeySequence::UnknownKey || spec.shortcut) {
            // Filter has UnknownKey and the text "Ctrl+Shift+F", so its key is read from the text.
            // Copy has a null text, so it gets the platform's key for copying.
            action->setShortcut(spec.shortcut ? QKeySequence(QString::fromLatin1(spec.shortcut))
                                              : QKeySequence(spec.standardKey));
            // The key works while the focus is in the grid or one of its children. This needs
            // addAction() below, since a shortcut is tied to the widgets its action has been added
            // to.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        // The backward search belongs to the find panel and is connected with it.
        if (const std::function<void()> slot = slots.value(spec.type))
            connect(action, &QAction::triggered, this, slot);
        m_grid->addAction(action);
        m_actions.insert(spec.type, action);
        // Left and Right stand before Center in the table, so all three are in m_actions by now.
        // Moving Center ahead of them would put null actions into the menu.
        if (spec.type == AlignCenterAction) {
            auto *menu = new QMenu(GridBase::tr_compatible("Alignment"), m_grid);
            menu->addAction(m_actions.value(AlignLeftAction));
            menu->addAction(m_actions.value(AlignRightAction));
            menu->addAction(m_actions.value(AlignCenterAction));
            // The sub-menu's own menu action is stored like the others, so the context menu can
            // insert and disable the whole sub-menu through one entry.
            m_actions.insert(AlignmentGroupAction, menu->menuAction());
        }
    }
    setActionIcons();
}

void GridViewBase::removeActions()
{
    // The member is emptied before anything is deleted, so a lookup made during the deletes finds
    // no dangling pointer.
    const QHash<ActionType, QAction *> actions = std::exchange(m_actions, {});
    // The alignment menu deletes its own menu action; its three entries are
    // the grid's and go one by one.
    if (QAction *group = actions.value(AlignmentGroupAction))
        delete group->menu();
    // The group's pointer in this local copy is dangling once its menu is gone, so the entry is
    // recognised by its key and its value is not read.
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        if (it.key() != AlignmentGroupAction)
            delete it.value();
    }
}

// Sets the icons of the view's actions and then lets each data column refresh its own. The second
// part also runs when the view has no actions.
void GridViewBase::setActionIcons()
{
    if (m_grid && !m_actions.isEmpty()) {
    const QSize size(64, 64);
    // NoIcon clears the icon instead of asking the theme for one. A type without an action is
    // skipped.
    const auto setIcon = [this, &size](ActionType type, GridThemeManager::IconKind kind) {
        if (QAction *action = m_actions.value(type))
            action->setIcon(kind == GridThemeManager::NoIcon ? QIcon() : orv_getIcon(kind, size, m_grid));
    };
    setIcon(SortAscendingAction, GridThemeManager::SortAscendingIcon);
    setIcon(SortDescendingAction, GridThemeManager::SortDescendingIcon);
    setIcon(SortNoneAction, GridThemeManager::NoIcon);
    setIcon(ZoomInAction, GridThemeManager::ZoomInIcon);
    setIcon(ZoomOutAction, GridThemeManager::ZoomOutIcon);
    setIcon(DeleteRowAction, GridThemeManager::ClearButtonIcon);
    setIcon(FilterAction, GridThemeManager::ColumnFilterToolIcon);
    setIcon(FilterEditorAction, GridThemeManager::FilterEditorIcon);
    setIcon(FieldChooserAction, GridThemeManager::FieldChooserIcon);
    setIcon(GroupByBoxAction, GridThemeManager::GroupByBoxIcon);
    setIcon(GroupByColumnAction, GridThemeManager::GroupByColumnIcon);
    setIcon(AlignLeftAction, GridThemeManager::AlignLeftIcon);
    setIcon(AlignRightAction, GridThemeManager::AlignRightIcon);
    setIcon(AlignCenterAction, GridThemeManager::AlignCenterIcon);
    }
    // Each column's actions emit changed(): a receiver may change the model
    // (and with it the columns) or delete the view.
    const QPointer<GridViewBase> guard(this);
    // The loop runs over a copy, so changes to m_columns cannot upset it. A column deleted
    // meanwhile reads as null in its guarded pointer, fails the cast and is skipped.
    const QList<QPointer<GridColumnBase>> columns(m_columns.cbegin(), m_columns.cend());
    for (const QPointer<GridColumnBase> &column : columns) {
        if (!guard)
            return;
        if (GridColumn *data = qobject_cast<GridColumn *>(column.data()))
            data->updateActions();
    }
}

// The context menu.

void GridViewBase::setContext(const QPoint &pos)
{
    // Old targets go first, because the branches below set just the ones that the new position
    // hits.
    clearContext();
    // Set even when the position hits nothing: there is then a context, but one without a column
    // or row.
    m_hasContext = true;
    GraphicControl *viewport = m_grid ? m_grid->gridViewport() : nullptr;
    GraphicPrimitive *hit = viewport ? viewport->hitTest(pos) : nullptr;
    if (!hit)
        return;
    // A header sets both columns. A cell sets just the alignment column, so a menu opened on a
    // cell offers alignment but keeps sorting, grouping and hiding disabled.
    if (hit->id() == GridHitInfo::ColumnHeader) {
        if (auto *header = dynamic_cast<GridColumnPrimitive *>(hit))
            m_contextColumn = qobject_cast<GridColumn *>(header->column());
        m_contextAlignColumn = m_contextColumn;
    } else if (hit->id() == GridHitInfo::Cell) {
        if (auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(hit)) {
            const int index = cell->columnIndex();
            // An index outside the column list leaves the alignment column empty, which disables
            // the alignment sub-menu.
            if (index >= 0 && index < m_columns.size())
                m_contextAlignColumn = qobject_cast<GridColumn *>(m_columns.at(index));
        }
    }
    const GridRow row = rowOfPrimitive(hit);
    // Rows of other types leave the index invalid, and that disables Remove Row. The index is
    // persistent, so it follows rows inserted or removed above it while the menu is open.
    if (row.isValid() && row.type() == GridRow::DataRow)
        m_contextRow = row.modelIndex(0);
}

// Without a recorded column the sort, hide, group and alignment slots do nothing, so triggering
// them after this call has no effect on a column picked earlier.
void GridViewBase::clearContext()
{
    m_hasContext = false;
    m_contextColumn.clear();
    m_contextAlignColumn.clear();
    m_contextRow = QPersistentModelIndex();
}

// Shows the main menu at a viewport position. The menu lists the view's shared actions, whose
// visibility and enabled state are worked out anew for each request.
void GridViewBase::showContextMenu(const QPoint &pos)
{
    if (!m_grid || m_actions.isEmpty())
        return;
    QPointer<GridViewBase> guard(this);
    QPointer<GridContextMenu> menu = new GridContextMenu(m_grid);
    // Adds one group of entries, with a separator in front unless the menu is still empty.
    const auto add = [this, &menu](std::initializer_list<ActionType> types) {
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        for (ActionType type : types)
            menu->addAction(m_actions.value(type));
    };
    add({FindAction});
    add({FilterAction, FilterEditorAction});
    add({SortAscendingAction, SortDescendingAction, SortNoneAction});
    add({BestFitAction, ZoomInAction, ZoomOutAction});
    add({ExpandAllAction, CollapseAllAction, GroupByColumnAction, GroupByBoxAction});
    add({HideColumnAction, FieldChooserAction});
    add({FooterAction, GroupFootersAction, AlignmentGroupAction});
    add({DeleteRowAction});

    // Must come before the states below, which depend on the recorded columns and row.
    setContext(pos);
    GridColumn *column = qobject_cast<GridColumn *>(m_contextColumn.data());

    const GridViewOptions &o = *m_options;
    m_actions.value(FindAction)->setVisible(o.isFindEnabled());
    m_actions.value(FilterAction)->setVisible(o.isFilterEnabled());
    m_actions.value(FilterEditorAction)->setVisible(o.isFilterEnabled());
    m_actions.value(ZoomInAction)->setVisible(o.zoomEnabled());
    m_actions.value(ZoomOutAction)->setVisible(o.zoomEnabled());
    // The limits are exclusive: at a factor of 3.0 Zoom In is disabled and Zoom Out is not, at
    // 0.25 it is the other way round.
    m_actions.value(ZoomInAction)->setEnabled(o.zoomEnabled() && o.zoomFactor() < 3.0);
    m_actions.value(ZoomOutAction)->setEnabled(o.zoomEnabled() && o.zoomFactor() > 0.25);
    // Expanding and collapsing need grouping; a view without a controller counts as ungrouped.
    const bool grouped = m_controller && m_controller->hasGrouping();
    m_actions.value(ExpandAllAction)->setEnabled(grouped);
    m_actions.value(CollapseAllAction)->setEnabled(grouped);
    // Sorting has to be allowed by the view and by the column, and the menu has to have been
    // opened on a header.
    const bool sortable = column && o.isSortEnabled() && column->isSortEnabled();
    m_actions.value(SortNoneAction)->setEnabled(sortable);
    m_actions.value(SortAscendingAction)->setEnabled(sortable);
    m_actions.value(SortDescendingAction)->setEnabled(sortable);
    // A null column is tested first, so the check functions are called with a real column.
    m_actions.value(HideColumnAction)->setEnabled(column && checkRemove(column));
    m_actions.value(GroupByColumnAction)->setEnabled(column && checkGrouping(column));

    GridColumnBase *alignColumn = m_contextAlignColumn.data();
    m_actions.value(AlignmentGroupAction)->setEnabled(alignColumn != nullptr);
    const Qt::Alignment alignment = alignColumn ? alignColumn->textAlignment() : Qt::Alignment();
    const std::pair<ActionType, Qt::AlignmentFlag> alignments[] = {
        {AlignLeftAction, Qt::AlignLeft}, {AlignRightAction, Qt::AlignRight}, {AlignCenterAction, Qt::AlignHCenter}};
    // The check marks are set from the column at each request, so the toggling that a click causes
    // in a checkable action is not carried over. AlignLeft with AlignVCenter checks Left alone;
    // without a column none is checked.
    for (const auto &entry : alignments) {
        QAction *action = m_actions.value(entry.first);
        action->setCheckable(true);
        action->setChecked(alignColumn && alignment.testFlag(entry.second));
    }
    m_actions.value(DeleteRowAction)->setVisible(o.rowRemoveEnabled());
    m_actions.value(DeleteRowAction)->setEnabled(m_contextRow.isValid());

    // Receivers get the menu before it opens and can change it. Marking the event handled drops
    // the standard menu.
    ContextMenuEventArgs args(this, menu.data(), m_grid->hitInfo(pos));
    Q_EMIT contextMenu(&args);
    // With the view gone, the local guarded menu pointer is all that may still be used. It is null
    // if the menu died as well, and deleting null does nothing.
    if (!guard) {
        delete menu;
        return;
    }
    if (args.isHandled()) {
        delete menu;
        return;
    }
    // A receiver of an action may delete the view, the grid and the menu with it.
    menu->exec(m_grid->viewport()->mapToGlobal(pos));
    // exec() returns after the chosen action's slots have run, so the context they read can be
    // cleared now but not sooner.
    delete menu;
    if (guard)
        clearContext();
}

// The action slots.

void GridViewBase::setContextSortOrder(Orvane::SortOrder order)
{
    // Only the order changes: the column's case sensitivity and locale setting are passed back as
    // they are. Without a context column nothing happens.
    if (GridColumn *column = qobject_cast<GridColumn *>(m_contextColumn.data()))
        setColumnSortOrder(column, order, column->sortCaseSensitivity(), column->isSortLocaleAware());
}

void GridViewBase::sortNone()
{
    setContextSortOrder(Orvane::SortNone);
}

void GridViewBase::sortAscending()
{
    setContextSortOrder(Orvane::SortAscending);
}

void GridViewBase::sortDescending()
{
    setContextSortOrder(Orvane::SortDescending);
}

void GridViewBase::hideColumn()
{
    GridColumnBase *column = m_contextColumn.data();
    // A column that is already hidden is left alone, so the signal below reports real changes
    // only.
    if (!column || !column->isVisible())
        return;
    // The flag is written in the column's private data before the view is told, so both
    // setColumnVisible() and the receivers of the signal find the column hidden.
    column->orv_d().visible = false;
    setColumnVisible(column, false);
    Q_EMIT columnVisibleChanged(column, false);
}

void GridViewBase::groupByColumn()
{
    // The count of group columns serves as the new index, which puts the column after the existing
    // ones: with two at 0 and 1, it gets 2.
    if (GridColumn *column = qobject_cast<GridColumn *>(m_contextColumn.data()))
        setColumnGroupIndex(column, groupColumnCount(), column->sortCaseSensitivity(), column->isSortLocaleAware());
}

void GridViewBase::setContextAlignment(Qt::Alignment horizontal)
{
    GridColumnBase *column = m_contextAlignColumn.data();
    if (!column)
        return;
    // Covers the three horizontal flags the menu offers. The vertical flags lie outside it and
    // survive the change.
    const Qt::Alignment mask = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter;
    const Qt::Alignment current = column->textAlignment();
    // AlignRight with AlignVCenter, asked for AlignLeft: the masked part is AlignRight and
    // differs, so the value becomes AlignVCenter with AlignLeft. An equal part skips the write and
    // the notification.
    if ((current & mask) != horizontal) {
        column->orv_d().textAlignment = (current & ~mask) | horizontal;
        textAlignmentChanged(column);
    }
    // Runs whether or not the value changed.
    orv_layoutUpdateRowsLayout(this, true);
}

void GridViewBase::alignLeftAct()
{
    setContextAlignment(Qt::AlignLeft);
}

void GridViewBase::alignRightAct()
{
    setContextAlignment(Qt::AlignRight);
}

void GridViewBase::alignCenterAct()
{
    setContextAlignment(Qt::AlignHCenter);
}

void GridViewBase::groupByBox()
{
    // The new value is the opposite of what the option holds at the click, so no separate toggle
    // state can drift from it.
    m_options->setGroupsHeader(!m_options->groupsHeader());
}

void GridViewBase::showHideFooter()
{
    m_options->setFooterSummaryVisible(!m_options->isFooterSummaryVisible());
}

void GridViewBase::showHideGroupFooters()
{
    // Every visible place switches to hidden, but hidden always switches to SummaryRowFooter: a
    // different place used before is not remembered.
    m_options->setGroupSummaryPlace(m_options->groupSummaryPlace() != GridViewOptions::SummaryHidden
                                        ? GridViewOptions::SummaryHidden
                                        : GridViewOptions::SummaryRowFooter);
    // The option changes which group footers are shown, so the row items are reset before a new
    // layout is requested.
    if (GridViewPrimitiveBase *layout = m_layout) {
        if (GridRowsLayoutEngine *engine = layout->rowsLayoutEngine())
            engine->resetItems();
    }
    // A view being torn down requests no further layout.
    if (!isDestroying())
        requestUpdateLayout(true);
}


// The summary menu.

QMenu *GridViewBase::createSummaryContextMenu(QHash<GridSummary::SummaryType, QAction *> &summaryActions) const
{
    // The caller has to delete the returned menu and gets its actions by type in summaryActions.
    // No slots are connected here: the caller reads the choice from what exec() returns.
    auto *menu = new QMenu(m_grid ? static_cast<QWidget *>(m_grid->viewport()) : nullptr);
    const struct
    {
        GridSummary::SummaryType type;
        const char *text;
        const char *icon;
    } entries[] = {
        {GridSummary::Sum, QT_TRANSLATE_NOOP("Orvane::GridBase", "Sum"), ":/res/Grid/summaryMenuSum.png"},
        {GridSummary::Min, QT_TRANSLATE_NOOP("Orvane::GridBase", "Min"), ":/res/Grid/summaryMenuMin.png"},
        {GridSummary::Max, QT_TRANSLATE_NOOP("Orvane::GridBase", "Max"), ":/res/Grid/summaryMenuMax.png"},
        {GridSummary::Count, QT_TRANSLATE_NOOP("Orvane::GridBase", "Count"), ":/res/Grid/summaryMenuCount.png"},
        {GridSummary::Avg, QT_TRANSLATE_NOOP("Orvane::GridBase", "Average"), ":/res/Grid/summaryMenuAvg.png"},
    };
    for (const auto &entry : entries) {
        QPixmap pixmap(QString::fromLatin1(entry.icon));
        // Magenta pixels become transparent. An image that fails to load is a null pixmap, and its
        // entry then shows text alone.
        if (!pixmap.isNull())
            pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta));
        QAction *action = menu->addAction(QIcon(pixmap), GridBase::tr_compatible(entry.text));
        action->setCheckable(true);
        summaryActions.insert(entry.type, action);
    }
    menu->addSeparator();
    // None is entered in the map like the other types, so it can be checked and recognised in the
    // same way.
    QAction *none = menu->addAction(GridBase::tr_compatible("None"));
    none->setCheckable(true);
    summaryActions.insert(GridSummary::None, none);
    return menu;
}

void GridViewBase::showSummaryContextMenu(const QPoint &pos)
{
    GraphicControl *viewport = m_grid ? m_grid->gridViewport() : nullptr;
    GraphicPrimitive *hit = viewport ? viewport->hitTest(pos) : nullptr;
    if (!hit || (hit->id() != GridHitInfo::GroupSummaryCell && hit->id() != GridHitInfo::FooterSummaryCell))
        return;
    // The cast relies on the id test above. The guarded pointer becomes null if the cell goes away
    // while the menu is open, and is tested again before use.
    const GraphicPrimitivePointer<GridSummaryCellPrimitive> cell(static_cast<GridSummaryCellPrimitive *>(hit));
    QPointer<GridViewBase> guard(this);
    QHash<GridSummary::SummaryType, QAction *> summaryActions;
    QPointer<QMenu> menu = createSummaryContextMenu(summaryActions);
    auto *column = qobject_cast<GridColumn *>(cell->column());
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    // Without a data binding no type is supported, which leaves None as the one enabled choice.
    const GridSummary::SummaryTypes supported = binding ? binding->supportedSummaryTypes() : GridSummary::SummaryTypes();
    for (auto it = summaryActions.cbegin(); it != summaryActions.cend(); ++it) {
        // The cell's present type carries the check mark.
        it.value()->setChecked(it.key() == cell->summaryType());
        if (it.key() != GridSummary::None)
            it.value()->setEnabled(supported.testFlag(it.key()));
    }

    ContextMenuEventArgs args(this, menu.data(), m_grid->hitInfo(pos));
    Q_EMIT contextMenu(&args);
    if (!guard) {
        delete menu;
        return;
    }
    if (args.isHandled()) {
        delete menu;
        return;
    }
    // A dismissed menu gives null, which is not in the map, so the lookup returns -1 and no
    // summary changes. The action is turned into a type before the menu is deleted, because its
    // actions go with it.
    QAction *chosen = menu->exec(m_grid->viewport()->mapToGlobal(pos));
    // The menu's run may have removed the column, relaid the rows or deleted the view.
    const GridSummary::SummaryType type = menu ? summaryActions.key(chosen, GridSummary::SummaryType(-1))
                                               : GridSummary::SummaryType(-1);
    delete menu;
    if (!guard)
        return;
    // All three are needed: a real choice, a cell that still exists and a controller to bracket
    // the change.
    if (int(type) != -1 && cell && m_controller) {
        // Every path through the switch reaches endUpdate(), so the two calls stay paired.
        m_controller->beginUpdate();
        switch (type) {
        case GridSummary::None: summaryNone(cell); break;
        case GridSummary::Sum: summarySum(cell); break;
        case GridSummary::Min: summaryMin(cell); break;
        case GridSummary::Max: summaryMax(cell); break;
        case GridSummary::Count: summaryCount(cell); break;
        case GridSummary::Avg: summaryAvg(cell); break;
        }
        m_controller->endUpdate();
    }
    // The layout is updated even when nothing was chosen, provided the view is still there.
    if (guard && m_layout)
        m_layout->update();
}

// This slot and the five that follow differ in the type they set. They use the cell without a
// test, so the caller must pass a live one.
void GridViewBase::summaryNone(GridSummaryCellPrimitive *cell)
{
    cell->setSummaryType(GridSummary::None);
}

void GridViewBase::summarySum(GridSummaryCellPrimitive *cell)
{
    cell->setSummaryType(GridSummary::Sum);
}

void GridViewBase::summaryMin(GridSummaryCellPrimitive *cell)
{
    cell->setSummaryType(GridSummary::Min);
}

void GridViewBase::summaryMax(GridSummaryCellPrimitive *cell)
{
    cell->setSummaryType(GridSummary::Max);
}

void GridViewBase::summaryCount(GridSummaryCellPrimitive *cell)
{
    cell->setSummaryType(GridSummary::Count);
}

void GridViewBase::summaryAvg(GridSummaryCellPrimitive *cell)
{
    cell->setSummaryType(GridSummary::Avg);
}
