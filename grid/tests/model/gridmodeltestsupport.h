// Shared fixture of the grid data model tests: a view double that records what
// the controller tells it, a model that traps invalid index use, and the
// invariant checks that tests run after each step.
#ifndef GRIDMODELTESTSUPPORT_H
#define GRIDMODELTESTSUPPORT_H

#include "gridcellselectionrange.h"
#include "gridfilter.h"
#include "gridfiltercondition.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelrecords_p.h"
#include "gridrecordspinnedrowsrule_p.h"
#include "gridselection.h"
#include "gridsortcolumnrules.h"
#include "gridviewinterface.h"
#include "relationeventargs.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>

// Exposes the protected parts the tests look at.
class TestController : public GridModelController
{
public:
    using GridModelController::GridModelController;
    using GridModelController::collapseGroup;
    using GridModelController::destroyDataBinding;
    using GridModelController::expandGroup;
    using GridModelController::groups;
    using GridModelController::loadFromXML;
    using GridModelController::saveToXML;
    using GridModelController::modelGroup;
    using GridModelController::modelGroupCount;
};

// A view that keeps one column per model column, like a grid with automatic
// columns, and records every call of the controller.
class TestView : public GridViewInterface
{
public:
    // Null until Fixture has built the controller, whose constructor needs the view first. The
    // overrides that ask for or destroy bindings depend on it.
    TestController *controller = nullptr;

    // From here to relationModel the fields are inputs that steer what the overrides answer or do;
    // the fields from columns on are written by the overrides.
    bool treeMode = false;
    bool waitCursor = false;
    bool autoColumns = true;
    bool destroying = false;
    bool vetoExpand = false;
    bool vetoCollapse = false;
    int keepLevel = -1;
    QAbstractItemModel *relationModel = nullptr;

    // The bindings shown, in view column order. Each removal takes the pointer out of this list
    // first and then passes it to destroyDataBinding(), so the list does not keep a binding that
    // was given up.
    QList<GridModelDataBinding *> columns;
    QList<GridModelController::Changes> changedCalls;
    int changingCount = 0;
    QList<bool> resetCalls;
    int columnsChangedCount = 0;
    QList<int> insertedColumns;
    QList<GridModelDataBinding *> removedBindings;
    QList<QPair<GridModelDataBinding *, QVariant>> headerChanges;
    int selectionChangedCount = 0;
    // Unlike the other lists, these two are overwritten by each selection change. A test that
    // expects several changes has to read them in between.
    QList<QModelIndex> lastOldSelection;
    QList<QModelIndex> lastNewSelection;
    QList<GridModelGroup *> expanded;
    QList<GridModelGroup *> collapsed;
    int filterActivatedCount = 0;
    int filterDeactivatedCount = 0;
    // Stays true once an override cursor was seen; a test that measures a second time has to clear
    // it first.
    bool cursorSeen = false;

    void columnInserted(int modelColumn) override
    {
        // The new binding goes to the end whatever its model column is: a column inserted at model
        // position 1 of a three-column table becomes view column 3. Only modelColumnsChanged()
        // restores model order.
        insertedColumns.append(modelColumn);
        columns.append(controller->getDataBinding(modelColumn));
    }
    // A null or unknown binding is recorded as well, but then answered with false and left alone.
    // Pointers in removedBindings are meant for comparing identity, since a known binding is given
    // to destroyDataBinding() right afterwards.
    bool columnRemoved(GridModelDataBinding *binding) override
    {
        removedBindings.append(binding);
        const int i = binding ? columns.indexOf(binding) : -1;
        if (i < 0)
            return false;
        columns.removeAt(i);
        controller->destroyDataBinding(binding);
        return true;
    }
    void controllerChanged(GridModelController::Changes changes) override
    {
        changedCalls.append(changes);
    }
    void controllerChanging() override { ++changingCount; }
    void filterActivated() override { ++filterActivatedCount; }
    void filterDeactivated() override { ++filterDeactivatedCount; }
    int firstColumnIndex() const override { return columns.isEmpty() ? -1 : 0; }
    QString getColumnCaption(int modelColumn) const override
    {
        return QStringLiteral("Column %1").arg(modelColumn);
    }
    GridModelDataBinding *getDataBinding(int columnIndex) const override
    {
        // value() rather than at(), so that an index outside the list gives null instead of an
        // assertion.
        return columns.value(columnIndex, nullptr);
    }
    QString getDisplayText(int, const QVariant &value) const override { return value.toString(); }
    void groupCollapsed(GridModelGroup *group) override { collapsed.append(group); }
    // The flag is only ever cleared, so without a veto the value the controller passed in stands.
    // groupExpanding() works the same way.
    void groupCollapsing(GridModelGroup *, bool *allow) override
    {
        if (vetoCollapse)
            *allow = false;
    }
    void groupExpanded(GridModelGroup *group) override { expanded.append(group); }
    void groupExpanding(GridModelGroup *, bool *allow) override
    {
        if (vetoExpand)
            *allow = false;
    }
    void headerDataChanged(GridModelDataBinding *binding, Qt::Orientation orientation,
                           const QVariant &value) override
    {
        // Vertical header changes are dropped, which keeps headerChanges to column headers.
        if (orientation == Qt::Horizontal)
            headerChanges.append(qMakePair(binding, value));
    }
    bool isDestroying() const override { return destroying; }
    bool isTreeMode() const override { return treeMode; }
    int keepGroupLevelExpanded() const override
    {
        // Called by every grouping pass, inside the span of the wait cursor.
        const_cast<TestView *>(this)->cursorSeen |= QGuiApplication::overrideCursor() != nullptr;
        return keepLevel;
    }
    // Rebuilds the list from nothing, so binding pointers a test kept from before no longer belong
    // to the view. With autoColumns off the call is merely counted and the columns stay as they
    // were.
    void modelColumnsChanged() override
    {
        ++columnsChangedCount;
        if (!autoColumns)
            return;
        removeAllColumns();
        for (int c = 0; c < controller->getModelColumnCount(); ++c)
            columns.append(controller->getDataBinding(c));
    }
    // A full reset leaves the view without columns until modelColumnsChanged() or columnInserted()
    // adds them again; a partial one keeps the bindings.
    void modelReset(bool full) override
    {
        resetCalls.append(full);
        if (full)
            removeAllColumns();
    }
    void relationConnecting(RelationEventArgs *args) override
    {
        // Without a relation model the arguments go back as they came.
        if (relationModel)
            args->setModel(relationModel);
    }
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection) override
    {
        ++selectionChangedCount;
        // The index lists are read out during the call and the selection objects are not kept, so
        // nothing here depends on how long those live.
        lastNewSelection = selection->selectedIndexes();
        lastOldSelection = oldSelection->selectedIndexes();
    }
    bool showWaitCursor() const override { return waitCursor; }

    void removeAllColumns()
    {
        // Looping until the list is empty, with the binding taken out before it is destroyed,
        // keeps the list valid even if destroying calls back into the view.
        while (!columns.isEmpty()) {
            GridModelDataBinding *binding = columns.takeLast();
            controller->destroyDataBinding(binding);
        }
    }
};

// A standard item model that complains when it is handed an index that is not
// one of its own live indexes (another model's, or one left stale by a row
// change); the tests fail on any warning.
class TrapModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // An invalid index passes silently here, since the standard model answers it with an empty
        // value; setData() warns about that one too. checkIndex() compares the model and the
        // bounds, so an index kept for row 4 fails once the table has shrunk to four rows.
        if (index.isValid() && !checkIndex(index))
            qWarning("TrapModel: data() of a foreign or stale index");
        return QStandardItemModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            qWarning("TrapModel: setData() of an invalid index");
        return QStandardItemModel::setData(index, value, role);
    }
    // A reset that changes everything at once, as a model reloading its data does.
    void resetWith(const std::function<void()> &change)
    {
        beginResetModel();
        {
            // The blocker silences the single signals of the change, which listeners would
            // otherwise receive in the middle of a reset. It has to be gone before
            // endResetModel(), or the modelReset signal would be swallowed as well; hence the
            // inner block.
            const QSignalBlocker blocker(this);
            change();
        }
        endResetModel();
    }

    // Counts the calls and answers with submitResult, so a test can both notice a submit and play
    // a model that refuses it.
    bool submit() override
    {
        ++submitCount;
        return submitResult;
    }

    int submitCount = 0;
    bool submitResult = true;
};

// A tree model of plain items that supports moving rows, which the standard
// item model does not. Each item has one value per column.
class TreeModel : public QAbstractItemModel
{
public:
    // An item owns its children, so deleting it frees the whole subtree. The parent of a top-level
    // item is m_root, not null; only m_root itself has a null parent, which ends the upward walk
    // in moveRows().
    struct Item
    {
        Item *parent = nullptr;
        QList<Item *> children;
        QList<QVariant> values;
        ~Item() { qDeleteAll(children); }
    };

    explicit TreeModel(int columns = 2)
        : m_columns(columns)
    {
        m_root.values.resize(columns);
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (!hasIndex(row, column, parent))
            return QModelIndex();
        // The internal pointer is the row's own item, the same for every column. itemOf(),
        // parent() and reverseRows() all depend on this.
        return createIndex(row, column, itemOf(parent)->children.at(row));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid())
            return QModelIndex();
        Item *p = static_cast<Item *>(child.internalPointer())->parent;
        if (p == &m_root)
            return QModelIndex();
        // The row is searched in the grandparent's list: for a child of top-level row 2, p is that
        // row's item, p->parent is m_root and the result is (2, 0). Column 0 is the one that
        // rowCount() lets have children.
        return createIndex(int(p->parent->children.indexOf(p)), 0, p);
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Columns beyond the first have no children. An invalid parent has column -1 and so
        // reaches the root.
        return parent.column() > 0 ? 0 : int(itemOf(parent)->children.size());
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return m_columns; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // IndexIsValid makes an invalid index trip the warning too, where TrapModel::data() lets
        // it pass. Display and edit role read the same stored value; other roles are empty.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            qWarning("TreeModel: data() of an invalid, foreign or stale index");
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return itemOf(index)->values.value(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
            return false;
        itemOf(index)->values[index.column()] = value;
        // Sent without a role list, which stands for all roles, as one value serves both display
        // and edit.
        Q_EMIT dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? QAbstractItemModel::flags(index) | Qt::ItemIsEditable
                               : Qt::NoItemFlags;
    }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        Item *p = itemOf(parent);
        // A row equal to the number of children appends. A count of 0 is refused because the range
        // reported below would end before it starts.
        if (row < 0 || row > p->children.size() || count <= 0)
            return false;
        beginInsertRows(parent, row, row + count - 1);
        for (int i = 0; i < count; ++i) {
            auto *item = new Item;
            item->parent = p;
            item->values.resize(m_columns);
            p->children.insert(row + i, item);
        }
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        Item *p = itemOf(parent);
        if (row < 0 || count <= 0 || row + count > p->children.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        // The position stays at row, because the following items move up after each removal.
        for (int i = 0; i < count; ++i)
            delete p->children.takeAt(row);
        endRemoveRows();
        return true;
    }
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override
    {
        Item *from = itemOf(sourceParent);
        Item *to = itemOf(destinationParent);
        if (count <= 0 || sourceRow < 0 || sourceRow + count > from->children.size()
            || destinationChild < 0 || destinationChild > to->children.size())
            return false;
        // Walks from the destination up to the root. If a moved row lies on that path, the rows
        // would end up below themselves: moving row 1 under its own child reaches an item whose
        // parent is from and whose position 1 is in the moved range.
        for (Item *a = to; a; a = a->parent) {
            if (a->parent == from && from->children.indexOf(a) >= sourceRow
                && from->children.indexOf(a) < sourceRow + count)
                return false; // into its own subtree
        }
        // beginMoveRows() also refuses a destination inside the moved block or directly behind it,
        // where nothing would change. The lists must still be untouched at this point.
        if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent,
                           destinationChild))
            return false;
        QList<Item *> moved = from->children.mid(sourceRow, count);
        from->children.remove(sourceRow, count);
        // destinationChild counts positions before the move. Once the rows are taken out, what
        // follows them lies count lower: moving rows 0 and 1 in front of row 4 of the same parent
        // inserts at 4 - 2 = 2, so a b c d e becomes c d a b e.
        int at = destinationChild;
        if (from == to && destinationChild > sourceRow)
            at -= count;
        for (int i = 0; i < count; ++i) {
            moved[i]->parent = to;
            to->children.insert(at + i, moved[i]);
        }
        endMoveRows();
        return true;
    }

    // Appends a row of values below parent; returns its index.
    QModelIndex append(const QList<QVariant> &values, const QModelIndex &parent = QModelIndex())
    {
        const int row = rowCount(parent);
        insertRows(row, 1, parent);
        const QModelIndex first = index(row, 0, parent);
        Item *item = itemOf(first);
        // Surplus values are ignored, and cells without a value stay empty.
        for (int c = 0; c < values.size() && c < m_columns; ++c)
            item->values[c] = values.at(c);
        // insertRows() announced the row while its cells were still empty, so listeners need this
        // second signal to learn the real values.
        Q_EMIT dataChanged(first, index(row, m_columns - 1, parent));
        return first;
    }

    // Gives rows first..last below parent new values through value(row,
    // column) and reports them in one dataChanged, as a model that recomputes
    // a block of rows does.
    void changeRows(const QModelIndex &parent, int first, int last,
                    const std::function<QVariant(int, int)> &value)
    {
        // The rows first..last must already exist; nothing is inserted here.
        Item *p = itemOf(parent);
        for (int r = first; r <= last; ++r) {
            for (int c = 0; c < m_columns; ++c)
                p->children.at(r)->values[c] = value(r, c);
        }
        // Sent after the whole block is written, so a listener that reads any of these rows during
        // the signal finds the final values.
        Q_EMIT dataChanged(index(first, 0, parent), index(last, m_columns - 1, parent));
    }

    // Reverses the order of the rows below parent in one layout change, with
    // the persistent indexes moved along.
    void reverseRows(const QModelIndex &parent)
    {
        Item *p = itemOf(parent);
        // The top level has no valid index to name. An empty list tells listeners that the layout
        // of the whole model may change.
        const QList<QPersistentModelIndex> parents =
            parent.isValid() ? QList<QPersistentModelIndex>{parent} : QList<QPersistentModelIndex>();
        Q_EMIT layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
        // Read after layoutAboutToBeChanged, because listeners may create persistent indexes in
        // response to that signal, and those have to be moved along too.
        const QModelIndexList before = persistentIndexList();
        std::reverse(p->children.begin(), p->children.end());
        QModelIndexList after;
        for (const QModelIndex &old : before) {
            Item *item = static_cast<Item *>(old.internalPointer());
            // The item stays the same and only its row is looked up again: of three rows, row 0
            // becomes row 2. Indexes below other parents come out unchanged, as their lists were
            // not touched.
            after.append(createIndex(int(item->parent->children.indexOf(item)), old.column(), item));
        }
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
    }

private:
    // An invalid index stands for the root. The cast lets the const readers and the changing
    // methods share this one lookup.
    Item *itemOf(const QModelIndex &index) const
    {
        return index.isValid() ? static_cast<Item *>(index.internalPointer())
                               : const_cast<Item *>(&m_root);
    }

    // Held by value, so destroying the model frees all items; its address is how parent()
    // recognises the top level.
    Item m_root;
    int m_columns;
};

// A filter condition given by a function of the column-0 index.
class PredicateCondition : public GridFilterCondition
{
public:
    explicit PredicateCondition(std::function<bool(const QModelIndex &)> predicate)
        : m_predicate(std::move(predicate))
    {
    }
    bool isTrue(const QModelIndex &index) override { return m_predicate(index); }
    // The clone gets its own copy of the function, but anything the function captured by reference
    // is shared by all copies and must outlive them.
    GridFilterCondition *clone() const override { return new PredicateCondition(m_predicate); }
    QString createPresentation() const override { return QStringLiteral("predicate"); }
    int conditionCount() const override { return 1; }

private:
    std::function<bool(const QModelIndex &)> m_predicate;
};

// A root group holding one predicate condition.
inline GridFilterGroupCondition *predicateGroup(std::function<bool(const QModelIndex &)> predicate)
{
    auto *group = new GridFilterGroupCondition;
    group->addCondition(new PredicateCondition(std::move(predicate)));
    return group;
}

// A controller bound to a trap model through a view double; the model is run
// through QAbstractItemModelTester unless a test sends malformed signals.
struct Fixture
{
    // Takes ownership of custom. When one is given, source() and bind() use it, while fillTable()
    // still fills the trap model.
    explicit Fixture(bool treeMode = false, QAbstractItemModel *custom = nullptr,
                     bool withTester = true)
        : model(new TrapModel)
        , custom(custom)
        , withTester(withTester)
    {
        view = new TestView;
        // Set before the controller exists, so that the view gives the right answer from the first
        // time it is asked.
        view->treeMode = treeMode;
        controller.reset(new TestController(view));
        view->controller = controller.get();
    }
    ~Fixture()
    {
        // The order matters: the controller goes first, and the view it owns with it, while the
        // models are still alive. Then the tester, which has no parent to delete it, and last the
        // models, as members.
        controller.reset();
        delete tester;
    }

    QAbstractItemModel *source() const
    {
        return custom ? custom.get() : static_cast<QAbstractItemModel *>(model.get());
    }

    // Table of rows × columns; cell (r, c) holds the text "r:c" unless a
    // value function says otherwise.
    void fillTable(int rows, int columns,
                   const std::function<QVariant(int, int)> &value = nullptr)
    {
        model->clear();
        // clear() also dropped the columns and headers, so both are set up again before the rows.
        model->setColumnCount(columns);
        for (int c = 0; c < columns; ++c)
            model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem *> items;
            for (int c = 0; c < columns; ++c) {
                auto *item = new QStandardItem;
                // Stored as a variant, not as text, so numbers or dates from the value function
                // keep their type.
                item->setData(value ? value(r, c) : QVariant(QStringLiteral("%1:%2").arg(r).arg(c)),
                              Qt::DisplayRole);
                items.append(item);
            }
            model->appendRow(items);
        }
    }

    // The tester is attached once the model is filled: its checks of every
    // single insertion would make filling large models slow.
    void bind(const QModelIndex &root = QModelIndex())
    {
        // Created by the first bind() and kept for later ones, for instance with another root. In
        // fatal mode a broken model rule aborts the test program at once.
        if (withTester && !tester)
            tester = new QAbstractItemModelTester(source(),
                                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
        controller->setModel(source(), root);
    }
    GridModelRecords *records() const { return GridModelRecords::recordsOf(controller.get()); }

    // Display text at column c of every record, in record order.
    QStringList recordTexts(int column = 0) const
    {
        QStringList texts;
        for (int i = 0; i < controller->getRecordCount(); ++i)
            texts.append(records()->modelIndex(i, column).data().toString());
        return texts;
    }

    // Display text at column c of every grid row; group rows read "[value]".
    QStringList gridTexts(int column = 0) const
    {
        QStringList texts;
        for (int i = 0; i < controller->getGridRowCount(); ++i) {
            const GridRow row = controller->getGridRow(i);
            // For a group row the group's value is shown whatever column was asked for; only the
            // other rows use the column.
            texts.append(row.type() == GridRow::GroupRow
                             ? QStringLiteral("[%1]").arg(row.groupValue().toString())
                             : row.modelIndex(column).data().toString());
        }
        return texts;
    }

    std::unique_ptr<TrapModel> model;
    std::unique_ptr<QAbstractItemModel> custom;
    bool withTester;
    QAbstractItemModelTester *tester = nullptr;
    TestView *view = nullptr; // owned by the controller
    std::unique_ptr<TestController> controller;
};

// The expanded groups, each named with the values of the groups it lies in
// ("outer/inner").
inline QStringList openGroupPaths(TestController *c)
{
    const QList<GridModelGroup> &groups = c->groups();
    QStringList open;
    for (const GridModelGroup &g : groups) {
        if (!g.expanded)
            continue;
        QString path = g.value.toString();
        // Follows parentListIndex, a position in the same list, outwards until it turns negative.
        // A group "inner" whose parent is "outer" starts as "inner" and becomes "outer/inner"; a
        // top-level group keeps its bare value.
        for (int p = g.parentListIndex; p >= 0; p = groups.at(p).parentListIndex)
            path.prepend(groups.at(p).value.toString() + QLatin1Char('/'));
        open.append(path);
    }
    return open;
}

// The invariants of the record list and of the grid rows over it.
inline void verifyConsistency(GridModelController *controller)
{
    GridModelRecords *records = GridModelRecords::recordsOf(controller);
    const QString error = records->checkConsistency();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // groups() is made public by TestController, so the controller passed in must really be one.
    const auto &groups = static_cast<TestController *>(controller)->groups();
    const int count = controller->getRecordCount();
    int previous = -1;
    int dataRows = 0;
    for (int i = 0; i < controller->getGridRowCount(); ++i) {
        const GridRow row = controller->getGridRow(i);
        QVERIFY2(row.isValid(), qPrintable(QStringLiteral("grid row %1 is empty").arg(i)));
        if (row.type() != GridRow::DataRow)
            continue;
        ++dataRows;
        const QModelIndex index = row.modelIndex(0);
        const int record = records->recordOf(index);
        // Records have to rise strictly from one data row to the next, though gaps are allowed: 0,
        // 1, 5 passes and 0, 2, 2 fails. Starting previous at -1 admits record 0 and rejects any
        // negative number.
        QVERIFY2(record > previous && record < count,
                 qPrintable(QStringLiteral("grid row %1 shows record %2 after %3").arg(i).arg(record).arg(previous)));
        previous = record;
    }
    // Gaps are acceptable only with grouping; without groups each record needs its own data row.
    if (groups.isEmpty())
        QCOMPARE(dataRows, count);
    for (int g = 0; g < groups.size(); ++g) {
        const GridModelGroup &group = groups.at(g);
        // Parent links are list positions, so a group that does not know its own position would
        // break them. A child's record range lies inside its parent's and its depth is one more: a
        // parent at depth 0 with records 0 to 9 may hold a child at depth 1 with 4 to 6.
        QCOMPARE(group.listIndex, g);
        QVERIFY(group.firstRecord <= group.lastRecord);
        if (group.parentListIndex >= 0) {
            const GridModelGroup &parent = groups.at(group.parentListIndex);
            QVERIFY(parent.firstRecord <= group.firstRecord && group.lastRecord <= parent.lastRecord);
            QCOMPARE(group.depth, parent.depth + 1);
        }
    }
}

// A failing QVERIFY returns only from verifyConsistency(), and the calling test would carry on.
// The macro therefore checks the failure flag and leaves the caller as well, so it fits only
// functions that return void. A failure recorded earlier in the same test ends it here too.
#define VERIFY_CONSISTENCY(controller)                                                            \
    do {                                                                                          \
        verifyConsistency(controller);                                                            \
        if (QTest::currentTestFailed())                                                           \
            return;                                                                               \
    } while (false)

#endif // GRIDMODELTESTSUPPORT_H
