/*
 * Copies the selected cells to the clipboard as plain text and as an HTML table, and removes rows
 * from the model. Copying filters the selection, lets the controller create the mime data, then
 * measures and writes both text forms in two passes. The various ways to remove rows narrow down
 * to a list of model indexes, which is grouped by parent and removed in runs from the last row to
 * the first. Both paths run outside receivers that may delete the view, so they hold a QPointer to
 * it and stop once it is null.
 */
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodeldatabinding.h"
#include "gridselection.h"
#include "gridviewbase.h"
#include "gridviews_p.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QMetaMethod>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace {

// These pieces frame the cells: two cells in one row give head, text, cell piece, text, tail. A
// cell on a new line has the line piece before it instead.
constexpr char16_t orvClipboardHtmlHead[] = u"<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>";
constexpr char16_t orvClipboardHtmlCell[] = u"</td><td>";
constexpr char16_t orvClipboardHtmlLine[] = u"</td></tr><tr><td>";
constexpr char16_t orvClipboardHtmlTail[] = u"</td></tr>";

// The array size N counts the terminating null, so 1 is taken off. This must agree with what
// orvClipboardPut() writes, because the buffers are sized with it.
template <size_t N>
constexpr qsizetype orvClipboardLength(const char16_t (&)[N])
{
    return qsizetype(N - 1);
}

// Copies the literal without its terminating null and returns the position just behind it, so that
// calls can be chained. The caller must have made room, as nothing is checked here.
template <size_t N>
QChar *orvClipboardPut(QChar *at, const char16_t (&literal)[N])
{
    memcpy(static_cast<void *>(at), literal, (N - 1) * sizeof(char16_t));
    return at + (N - 1);
}

// The characters toHtmlEscaped() replaces, and the line break kept in its cell.
constexpr quint64 orvClipboardHtmlReplaced =
    (quint64(1) << '<') | (quint64(1) << '>') | (quint64(1) << '&') | (quint64(1) << '"') | (quint64(1) << '\n');

// Tests one bit of the 64-bit mask, where bit n stands for character code n. The comparison with
// 64 must come first, since shifting a 64-bit value by 64 or more is undefined. For example '<'
// has code 60 and hits its bit, while 'a' with code 97 is turned away before the shift.
inline bool orvClipboardTakesEntity(QChar c)
{
    return c.unicode() < 64 && (orvClipboardHtmlReplaced >> c.unicode()) & 1;
}

// Call it only for characters that orvClipboardTakesEntity() accepts. The default branch then
// means the line break, the one accepted character without a case of its own.
QLatin1String orvClipboardHtmlEntity(QChar c)
{
    switch (c.unicode()) {
    case '<':
        return QLatin1String("&lt;");
    case '>':
        return QLatin1String("&gt;");
    case '&':
        return QLatin1String("&amp;");
    case '"':
        return QLatin1String("&quot;");
    default:
        return QLatin1String("<br>");
    }
}

// Notes whether the model's rows, columns or layout changed, which leaves the
// indexes being read stale.
class OrvClipboardModelWatch
{
public:
    // With a null model nothing is connected and changed() stays false. The signals used announce
    // a change before it happens, so the flag is already set while the change is under way.
    explicit OrvClipboardModelWatch(const QAbstractItemModel *model)
    {
        if (!model)
            return;
        const auto changed = [this] { m_changed = true; };
        m_connections = {
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, changed),
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, changed),
            QObject::connect(model, &QAbstractItemModel::rowsAboutToBeMoved, changed),
            QObject::connect(model, &QAbstractItemModel::columnsAboutToBeInserted, changed),
            QObject::connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, changed),
            QObject::connect(model, &QAbstractItemModel::columnsAboutToBeMoved, changed),
            QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, changed),
            QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, changed),
            QObject::connect(model, &QObject::destroyed, changed),
        };
    }
    // The lambdas hold this object's address and the connections have no context object to end
    // them, so they must be cut here, or a later model signal would write to a dead object.
    ~OrvClipboardModelWatch()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }
    // A copy would share the connections, while the lambdas still wrote to the first object's
    // flag.
    Q_DISABLE_COPY_MOVE(OrvClipboardModelWatch)

    bool changed() const { return m_changed; }

private:
    std::vector<QMetaObject::Connection> m_connections;
    bool m_changed = false;
};

} // namespace

// Does nothing, and leaves the clipboard as it is, when there is no selection, no controller or no
// visible cell selected.
void GridViewBase::copy()
{
    GridSelection *selection = this->selection();
    if (!selection || !m_controller)
        return;
    // A copy of the list, so taking out hidden cells does not alter the selection itself.
    QList<QModelIndex> indexes = selection->selectedIndexes();
    // Cells selected before their column was hidden stay out: copy takes what the user sees.
    std::vector<signed char> hidden;
    const auto isHidden = [this, &hidden](int modelColumn) {
        if (modelColumn < 0)
            return false;
        if (size_t(modelColumn) >= hidden.size())
            hidden.resize(size_t(modelColumn) + 1, -1);
        // One entry per model column: -1 is not looked up yet, 0 is kept, 1 is hidden. With 500
        // cells selected in 3 columns the column lookup runs 3 times, not 500. The resize comes
        // before this reference is taken, since it may move the entries.
        signed char &known = hidden[size_t(modelColumn)];
        if (known < 0) {
            GridColumnBase *column = getColumnByModelColumn(modelColumn);
            // A model column without a grid column counts as not hidden, so its cells are still
            // copied.
            known = column && !isColumnVisible(column) ? 1 : 0;
        }
        return known == 1;
    };
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [&isHidden](const QModelIndex &index) { return isHidden(index.column()); }),
                  indexes.end());
    if (indexes.isEmpty())
        return;
    QMimeData *mimeData = m_controller->createItemMimeData(indexes);
    // A model without mime data of its own still gets the text forms.
    if (!mimeData)
        mimeData = new QMimeData;
    // A receiver that changed the model or deleted the grid while the texts
    // were read leaves nothing sound to copy: the clipboard keeps what it had.
    if (!addTextToMimeData(mimeData, indexes)) {
        delete mimeData;
        return;
    }
    // The clipboard takes ownership of the mime data here, which is why only the failing path
    // above deletes it.
    QGuiApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
}

// Needs a mime data object that is not null. Replaces its HTML and text forms and leaves its other
// formats alone. On false nothing has been written to it, and the view may already be deleted, so
// the caller must not touch members afterwards.
bool GridViewBase::addTextToMimeData(QMimeData *mimeData, const QList<QModelIndex> &indexes)
{
    // The only outside code the reading runs is the editors' text signal;
    // watch for what its receivers may do only when there are some.
    static const QMetaMethod textSignal = QMetaMethod::fromSignal(&GridViewBase::editorValueToText);
    // An empty list has no first index to take the model from, hence the second condition.
    const bool receivers = isSignalConnected(textSignal) && !indexes.isEmpty();
    const QPointer<GridViewBase> guard(this);
    std::optional<OrvClipboardModelWatch> watch;
    if (receivers)
        watch.emplace(indexes.constFirst().model());
    QList<QModelIndex> cells = indexes;
    const bool horizontal = orv_layoutOrientation(this) == Qt::Horizontal;
    if (!horizontal) {
        // When the layout is not horizontal, each model column becomes one line of text. Cells
        // given as (row 0, column 0), (0, 1), (1, 0) are reordered to (0, 0), (1, 0), (0, 1),
        // which gives two cells on the first line and one on the second.
        const auto columnFirst = [](const QModelIndex &a, const QModelIndex &b) {
            return a.column() != b.column() ? a.column() < b.column() : a.row() < b.row();
        };
        // Sorting through begin() would detach the list from the caller's data, so a list already
        // in order is left shared.
        if (!std::is_sorted(cells.cbegin(), cells.cend(), columnFirst))
            std::stable_sort(cells.begin(), cells.end(), columnFirst);
    }
    // Looked up once per model column rather than once per cell.
    struct ColumnText
    {
        bool known = false;
        bool bound = false;
        int role = Qt::DisplayRole;
        // A lookup column gives the looked-up value the user sees, not its key.
        QPointer<GridModelDataBinding> binding;
        bool hasRepository = false;
        // A receiver of the text signal may remove the column with it.
        QPointer<GridEditorRepository> repository;
    };
    std::vector<ColumnText> columns;
    // Each cell's text is read once and both forms are then written into
    // buffers of their final size.
    enum Separator : char { NoSeparator, CellSeparator, LineSeparator };
    // The result of the measuring pass for one cell, kept so that the writing pass need not ask
    // the model or the editors again.
    struct CopiedCell
    {
        QString text;
        // Length of the text once escaped. It equals the size of the text exactly when nothing
        // needs escaping, as each replacement is longer than one character.
        qsizetype htmlLength;
        Separator separator;
    };
    std::vector<CopiedCell> copied;
    copied.reserve(size_t(cells.size()));
    qsizetype textLength = 0;
    // Head and tail are written once whatever the number of cells, so they are counted before the
    // loop.
    qsizetype htmlLength = orvClipboardLength(orvClipboardHtmlHead) + orvClipboardLength(orvClipboardHtmlTail);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QModelIndex &cell = cells.at(i);
        Separator separator = NoSeparator;
        if (i > 0) {
            const QModelIndex &previous = cells.at(i - 1);
            // Separators come from comparing neighbours, so the order of the list decides the
            // shape of the table. A change of line wins over a change of cell: going from row 0,
            // column 2 to row 1, column 0 writes one line break and no tab.
            const bool newLine = horizontal ? cell.row() != previous.row() : cell.column() != previous.column();
            const bool newCell = horizontal ? cell.column() != previous.column() : cell.row() != previous.row();
            if (newLine) {
                separator = LineSeparator;
                htmlLength += orvClipboardLength(orvClipboardHtmlLine);
                ++textLength;
            } else if (newCell) {
                separator = CellSeparator;
                htmlLength += orvClipboardLength(orvClipboardHtmlCell);
                ++textLength;
            }
        }
        // Stands in for cells with a negative column, which have no place in the vector. It is
        // made anew for each cell, so nothing is remembered between them.
        ColumnText unbound;
        ColumnText *info = &unbound;
        const int modelColumn = cell.column();
        if (modelColumn >= 0) {
            if (size_t(modelColumn) >= columns.size())
                columns.resize(size_t(modelColumn) + 1);
            // Taken after the resize and fetched again for each cell, because growing the vector
            // moves its entries.
            info = &columns[size_t(modelColumn)];
        }
        if (!info->known) {
            info->known = true;
            GridColumn *column = qobject_cast<GridColumn *>(getColumnByModelColumn(modelColumn));
            if (column && column->dataBinding()) {
                info->bound = true;
                info->role = column->dataBinding()->displayRole();
                if (column->dataBinding()->relationMode() == GridModelDataBinding::Relation)
                    info->binding = column->dataBinding();
                info->repository = column->editorRepository();
                info->hasRepository = info->repository != nullptr;
            }
        }
        QString cellText;
        if (info->bound) {
            QVariant value;
            if (info->binding)
                info->binding->getValue(cell, Qt::ItemDataRole(info->role), value);
            else
                value = cell.data(info->role);
            if (info->hasRepository) {
                // The repository was there when the column was looked up, so a null pointer now
                // means it was deleted since. Without hasRepository this could not be told from a
                // column that never had one.
                if (!info->repository)
                    return false;
                cellText = info->repository->valueToText(value);
                // The order matters: the watch exists only when there are receivers, and this
                // check must come before the next index is read, as that index may be stale by
                // now.
                if (receivers && (!guard || watch->changed()))
                    return false;
            } else {
                cellText = value.toString();
            }
        } else {
            cellText = cell.data(Qt::DisplayRole).toString();
        }
        // Starts from the plain size and adds what each replacement grows by. The text a&b has 3
        // characters, the entity for & has 5, so the result is 3 + 5 - 1 = 7.
        qsizetype cellHtml = cellText.size();
        for (const QChar c : std::as_const(cellText)) {
            if (orvClipboardTakesEntity(c))
                cellHtml += orvClipboardHtmlEntity(c).size() - 1;
        }
        textLength += cellText.size();
        htmlLength += cellHtml;
        copied.push_back({std::move(cellText), cellHtml, separator});
    }

    // Both buffers start uninitialized, so the loop below must write exactly the lengths counted
    // above. A change to a separator or an entity has to be made in both passes.
    QString text(textLength, Qt::Uninitialized);
    QString html(htmlLength, Qt::Uninitialized);
    QChar *t = text.data();
    QChar *h = orvClipboardPut(html.data(), orvClipboardHtmlHead);
    for (const CopiedCell &cell : copied) {
        if (cell.separator == LineSeparator) {
            *t++ = QLatin1Char('\n');
            h = orvClipboardPut(h, orvClipboardHtmlLine);
        } else if (cell.separator == CellSeparator) {
            *t++ = QLatin1Char('\t');
            h = orvClipboardPut(h, orvClipboardHtmlCell);
        }
        const qsizetype size = cell.text.size();
        if (size > 0)
            memcpy(static_cast<void *>(t), cell.text.constData(), size_t(size) * sizeof(QChar));
        t += size;
        if (cell.htmlLength == size) {
            // Most cells hold nothing to escape.
            if (size > 0)
                memcpy(static_cast<void *>(h), cell.text.constData(), size_t(size) * sizeof(QChar));
            h += size;
            continue;
        }
        // Reached only when at least one character is replaced; the others are copied one by one.
        for (const QChar c : cell.text) {
            if (!orvClipboardTakesEntity(c)) {
                *h++ = c;
                continue;
            }
            for (const char e : orvClipboardHtmlEntity(c))
                *h++ = QLatin1Char(e);
        }
    }
    orvClipboardPut(h, orvClipboardHtmlTail);
    mimeData->setHtml(html);
    mimeData->setText(text);
    return true;
}

// Row removal.

bool GridViewBase::removeRow(const GridRow &row)
{
    return removeRows(row, 1);
}

bool GridViewBase::removeRowByIndex(int rowIndex)
{
    return removeRowsByIndex(rowIndex, 1);
}

// A missing controller gives false, before a row is looked up.
bool GridViewBase::removeRowsByIndex(int rowIndex, int count)
{
    return m_controller && removeRows(m_controller->getGridRow(rowIndex), count);
}

// Turns a range of grid rows into model indexes before anything is removed, because grid row
// numbers shift once rows go. Returns false in new row mode or for an invalid row. A count of 0 or
// less collects nothing and returns true.
bool GridViewBase::removeRows(const GridRow &row, int count)
{
    if (!m_controller || m_controller->isNewRowMode() || !row.isValid())
        return false;
    QList<QModelIndex> indexes;
    const int rowCount = m_controller->getGridRowCount();
    // The range is cut at the last grid row: with 10 rows, starting at 8 with a count of 5 takes
    // rows 8 and 9.
    for (int i = row.rowIndex(), n = 0; n < count && i < rowCount; ++i, ++n)
        indexes.append(m_controller->getGridRow(i).modelIndex(0));
    return removeModelIndexes(indexes);
}

// The selection may hold several cells of one row; removeModelIndexes() reduces them to a single
// removal.
bool GridViewBase::removeSelectedRows()
{
    GridSelection *selection = this->selection();
    return selection && removeModelIndexes(selection->selectedIndexes());
}

// Removes the rows of the given indexes, one parent after the other, and stops at the first group
// that fails. Groups removed before that stay removed. An empty list returns true.
bool GridViewBase::removeModelIndexes(const QList<QModelIndex> &indexes)
{
    // Persistent parents: removing rows under one parent moves the rows, and
    // so the parents, that follow it in a tree.
    std::map<QModelIndex, QList<int>> byParent;
    for (const QModelIndex &index : indexes) {
        if (index.row() < 0 || index.column() < 0 || !index.model())
            continue;
        // The row number is noted once for each parent, so three selected cells of row 4 ask for
        // one removal.
        QList<int> &rows = byParent[index.parent()];
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    struct Group
    {
        QPersistentModelIndex parent;
        // Noted before any removal, since an invalid parent has two meanings later: the root of
        // the model, or a parent that has been removed.
        bool topLevel;
        QList<int> rows;
    };
    QList<Group> groups;
    // Plain indexes are good only until the model changes, so all of them become persistent before
    // the first removal.
    for (auto &entry : byParent)
        groups.append({QPersistentModelIndex(entry.first), !entry.first.isValid(), entry.second});
    QPointer<GridViewBase> guard(this);
    for (Group &group : groups) {
        // A parent removed with an earlier group took its rows with it.
        if (!group.topLevel && !group.parent.isValid())
            continue;
        if (!removeModelRows(group.parent, group.rows))
            return false;
        if (!guard)
            return false;
    }
    return true;
}

// Removes rows of one parent and then submits the data. The list is sorted in place, must hold no
// duplicates, and may be empty, which counts as success. Returns false when a receiver handled the
// event, the view was deleted, or the model refused.
bool GridViewBase::removeModelRows(const QModelIndex &parent, QList<int> &modelRows)
{
    std::sort(modelRows.begin(), modelRows.end());
    if (modelRows.isEmpty() || !m_controller)
        return true;
    RowRemovingEventArgs args(this, modelRows);
    QPointer<GridViewBase> guard(this);
    // Emitted before the model is touched, so a receiver that handles the event leaves every row
    // of this group in place.
    Q_EMIT rowRemoving(&args);
    if (!guard || args.isHandled())
        return false;
    const QPersistentModelIndex persistentParent(parent);
    bool removed = true;
    beginUpdate();
    int first = modelRows.last();
    int count = 1;
    // Gathers neighbouring rows into runs, from the last row to the first, so a removal never
    // shifts rows still to go. Rows 2, 3, 4, 7 give removals (7, count 1) and then (2, count 3).
    // The extra turn at i = -1 removes the run still open when the list ends.
    for (int i = int(modelRows.size()) - 2; i >= -1 && removed; --i) {
        if (i >= 0 && modelRows.at(i) == first - 1) {
            first = modelRows.at(i);
            ++count;
            continue;
        }
        // The persistent parent is passed, as earlier removals may have moved it.
        removed = m_controller->removeModelRows(persistentParent, first, count);
        if (!guard)
            return false;
        // A model that removes one row per change (an SQL table model
        // submitting each removal) refuses a run: one row per call, from the
        // last, so that the rows still to go keep their numbers.
        if (!removed && count > 1) {
            removed = true;
            for (int r = first + count - 1; r >= first && removed; --r) {
                removed = m_controller->removeModelRows(persistentParent, r, 1);
                if (!guard)
                    return false;
            }
        }
        if (i >= 0) {
            first = modelRows.at(i);
            count = 1;
        }
    }
    // The bracket's end runs receivers of the removal, which may delete the grid with this view.
    endUpdate();
    if (!guard)
        return false;
    // Reported only after endUpdate(), which has to run on failure too so that the update bracket
    // is closed.
    if (!removed) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't remove row."));
        return false;
    }
    if (!m_controller->submitData()) {
        raiseError(GridBase::tr_compatible("Data Error"), GridBase::tr_compatible("Can't submit row data to model."));
        return false;
    }
    return true;
}

void GridViewBase::slot_removeRow()
{
    // The Delete shortcut reaches here whether or not a menu showed the action.
    if (!m_options->rowRemoveEnabled())
        return;
    // With these two policies the whole selection goes, even when a context row is set.
    if (m_options->selectionPolicy() == GridViewOptions::MultiRowSelection
        || m_options->selectionPolicy() == GridViewOptions::MultiCellSelection) {
        removeSelectedRows();
        return;
    }
    GridRow row;
    // With a context, only its own row may be removed. If that row is no longer valid, nothing
    // happens, rather than the focused row being removed in its place.
    if (m_hasContext) {
        if (!m_contextRow.isValid())
            return;
        row = m_controller->getGridRowByModelIndex(m_contextRow);
        if (!row.isValid())
            return;
    } else {
        row = m_controller->focusedRow();
    }
    removeRows(row, 1);
}
