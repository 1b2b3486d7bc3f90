/*
 * Drives the tree views of a tree grid through their public calls, the filter popup and the model,
 * then compares rows, columns, widths and totals with expected values. A slot with a partner
 * ending in _data runs once per row of that partner, which is how the same checks cover the plain
 * and the banded tree view. Each test builds its own grid and model, so no state passes from one
 * test to the next. The model with computed nodes counts which parents a view asks about, and the
 * proxy style fixes the indentation, so both can be checked as numbers.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "gridfilter.h"
#include "gridmodelcontroller.h"
#include "gridsummary.h"
#include "gridtreeview.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtTest/QTest>

#include <functional>
#include <utility>

namespace {

// A computed tree of fan^depth nodes that records which parents were asked for their rows.
class LazyTreeModel : public QAbstractItemModel
{
public:
    // With fan 10 and depth 5 the levels run from 0 to 4. No node is stored, so 111,110 nodes cost
    // no memory.
    LazyTreeModel(int fan, int depth) : m_fan(fan), m_depth(depth) {}
    // Filled from the const rowCount(), hence mutable. It is a set, so asking the same parent
    // twice counts once.
    mutable QSet<quintptr> askedParents;

    // Checking the row goes through rowCount(), so building a child index also records its parent
    // as asked. A test that counts requests must allow for this.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (row < 0 || row >= rowCount(parent) || column < 0 || column >= 1)
            return QModelIndex();
        // The id holds the path: level in the top byte, position inside its level below.
        const quintptr level = parent.isValid() ? (parent.internalId() >> 56) + 1 : 0;
        // Children of one parent get neighbouring positions. With fan 10, row 4 under the node at
        // position 3 gets 3 * 10 + 4 = 34, and parent() can undo this by division.
        const quintptr position = parent.isValid() ? (parent.internalId() & 0xFFFFFFFFFFFFFFull) * m_fan + row : row;
        return createIndex(row, column, (level << 56) | position);
    }
    // Works back from the id alone. With fan 10, position 34 on level 1 gives parent position 34 /
    // 10 = 3 on level 0, whose own row is 3 % 10 = 3.
    QModelIndex parent(const QModelIndex &child) const override
    {
        const quintptr level = child.internalId() >> 56;
        // Top-level nodes carry level 0, and so does an invalid index, whose id is 0. Both have
        // the invisible root as parent.
        if (!child.isValid() || level == 0)
            return QModelIndex();
        const quintptr parentPosition = (child.internalId() & 0xFFFFFFFFFFFFFFull) / m_fan;
        // The column is 0 because children hang on the first column, and the id must equal the one
        // index() made for the same node, or the two indexes would not compare equal.
        return createIndex(int(parentPosition % m_fan), 0, ((level - 1) << 56) | parentPosition);
    }
    // The inherited hasChildren() calls this too, so merely testing whether a node can be opened
    // leaves a record.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The root is answered before the recording, so it never appears in askedParents.
        if (!parent.isValid())
            return m_fan;
        if (parent.column() != 0)
            return 0;
        // Leaves are recorded as well, before their answer of 0. The count therefore shows how far
        // a view looked, not how many rows it found.
        askedParents.insert(parent.internalId());
        // A node on level L has children while L + 1 is below the depth. With depth 5, level 3
        // still has them and level 4 does not.
        return int(parent.internalId() >> 56) + 1 < quintptr(m_depth) ? m_fan : 0;
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The text is the position without the level, so nodes on different levels can show the
        // same number.
        return role == Qt::DisplayRole ? QVariant(QString::number(index.internalId() & 0xFFFFFFFF)) : QVariant();
    }

private:
    int m_fan;
    int m_depth;
};

// Replaces one metric and leaves the rest to Fusion, so the indentation is a known number whatever
// style the platform would choose.
class IndentStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the Fusion style created here. The proxy itself stays with
    // the caller, since QWidget::setStyle() does not take ownership.
    explicit IndentStyle(int indent) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), m_indent(indent) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return metric == PM_TreeViewIndentation ? m_indent : QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_indent;
};

} // namespace

// The tree views of the tree grid: their kinds, options and expanding.
class tst_GridTreeView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void treeGridCreatesTreeViews_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("tree") << int(TreeGrid::TreeView);
        QTest::newRow("banded tree") << int(TreeGrid::BandedTreeView);
    }

    void treeGridCreatesTreeViews()
    {
        // The enum travels through the data table as an int, because an int column needs no
        // metatype for the enum, and is cast back where it is used.
        QFETCH(int, type);
        TreeGrid grid;
        grid.setViewType(TreeGrid::GridViewType(type));
        GridViewBase *view = grid.rootView();
        QVERIFY(view);
        GridTreeViewOptions *options = GridTreeViewOptions::get(view);
        QVERIFY(options);
        QCOMPARE(options->view(), view);
        // Checks both directions: the banded type must give a banded view, and the plain type must
        // not.
        QCOMPARE(qobject_cast<GridBandedTreeView *>(view) != nullptr, type == int(TreeGrid::BandedTreeView));
        // A tree grid left-aligns the captions of its columns.
        auto model = makeTreeModel();
        view->setModel(model.get());
        QCOMPARE(int(view->getColumn(0)->textAlignment()), int(Qt::AlignLeft | Qt::AlignVCenter));
    }

    void tableViewHasNoTreeOptions()
    {
        Grid grid;
        grid.setViewType(Grid::TableView);
        // The options exist for tree views only. Asking a table view, or no view at all, gives
        // null instead of a failure, so callers can use get() as a test for a tree view.
        QVERIFY(!GridTreeViewOptions::get(grid.rootView()));
        QVERIFY(!GridTreeViewOptions::get(nullptr));
    }

    void indentationFollowsTheStyle()
    {
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        auto *view = qobject_cast<GridTreeView *>(grid.rootView());
        IndentStyle first(13);
        grid.setStyle(&first);
        // Read with the first style set and again with the second, so a value cached at the first
        // reading would fail the second comparison.
        QCOMPARE(view->treeOptions().indentation(), 13);
        IndentStyle second(31);
        grid.setStyle(&second);
        QCOMPARE(view->treeOptions().indentation(), 31);
        // The styles are declared after the grid and so are destroyed before it. The grid must let
        // go of them first, or it would be left with a dangling style pointer.
        grid.setStyle(nullptr);
    }

    void treeColumnHasRoomForThreeLevels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("caption");
        QTest::newRow("tree") << int(TreeGrid::TreeView) << 20 << QStringLiteral("Name");
        // Doubling the indentation and lengthening the caption makes the two parts of the width
        // grow separately, so a fixed default width is less likely to pass.
        QTest::newRow("tree, wide indentation, long caption")
            << int(TreeGrid::TreeView) << 40 << QStringLiteral("Name of the task in the plan");
        QTest::newRow("banded tree") << int(TreeGrid::BandedTreeView) << 20 << QStringLiteral("Name");
    }

    // A new tree grid shows names three levels down whole, and its header text.
    void treeColumnHasRoomForThreeLevels()
    {
        QFETCH(int, type);
        QFETCH(int, indent);
        QFETCH(QString, caption);
        TreeGrid grid;
        IndentStyle style(indent);
        grid.setStyle(&style);
        grid.setViewType(TreeGrid::GridViewType(type));
        GridViewBase *view = grid.rootView();
        auto model = makeTreeModel();
        // The captions and the style are in place before the model reaches the view, because the
        // width under test is the one a column gets at its start. The second caption is a single
        // letter, so its column has no need of a large width.
        model->setHeaderData(0, Qt::Horizontal, caption);
        model->setHeaderData(1, Qt::Horizontal, QStringLiteral("V"));
        view->setModel(model.get());
        GridColumnBase *tree = view->getColumn(0);
        GridColumnBase *other = view->getColumn(1);
        QVERIFY(tree && other);
        // Measured with the font the view reports for this column, not the grid's own, since the
        // two may differ.
        const qreal text = QFontMetricsF(view->getColumnFont(tree), &grid).horizontalAdvance(caption);
        // A lower bound, not an exact width, as margins may come on top. An indentation of 20 asks
        // for at least 60 plus the caption, one of 40 for 120 plus the caption.
        QVERIFY2(tree->width() >= 3 * indent + text, qPrintable(QString::number(tree->width())));
        // Only the tree column is widened.
        QVERIFY(other->width() < tree->width());
        // The application's width wins, also after the rows are laid out again.
        tree->setWidth(50);
        view->setFocusedRowIndex(1);
        grid.resize(400, 300);
        QCoreApplication::processEvents();
        QCOMPARE(tree->width(), 50);
        grid.setStyle(nullptr);
    }

    void expandAndCollapse_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("tree") << int(TreeGrid::TreeView);
        QTest::newRow("banded tree") << int(TreeGrid::BandedTreeView);
    }

    void expandAndCollapse()
    {
        QFETCH(int, type);
        auto model = makeTreeModel();
        TreeGrid grid;
        grid.setViewType(TreeGrid::GridViewType(type));
        GridViewBase *view = grid.rootView();
        view->setModel(model.get());
        // The call goes through the concrete class. The data rows name just two view kinds, so
        // whatever is not the plain tree view must be the banded one, and the second cast needs no
        // check.
        auto expand = [&](const QModelIndex &index) {
            if (auto *tree = qobject_cast<GridTreeView *>(view))
                tree->expand(index);
            else
                qobject_cast<GridBandedTreeView *>(view)->expand(index);
        };
        auto collapse = [&](const QModelIndex &index) {
            if (auto *tree = qobject_cast<GridTreeView *>(view))
                tree->collapse(index);
            else
                qobject_cast<GridBandedTreeView *>(view)->collapse(index);
        };
        QCOMPARE(view->getRowCount(), 3);
        expand(model->index(0, 0));
        // The three top rows plus the two children of the first. The children follow directly
        // below their parent, which puts "a" at row 1.
        QCOMPARE(view->getRowCount(), 5);
        QCOMPARE(view->getRow(1).modelIndex(0).data().toString(), QStringLiteral("a"));
        collapse(model->index(0, 0));
        QCOMPARE(view->getRowCount(), 3);
    }

    // A value picked in the column filter popup keeps the rows above the
    // rows that hold it: hosts, whose State is empty, stay for their running
    // processes, and a process stays for its running thread.
    void columnFilterKeepsTheParentsOfMatchingRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("tree") << int(TreeGrid::TreeView);
        QTest::newRow("banded tree") << int(TreeGrid::BandedTreeView);
    }

    void columnFilterKeepsTheParentsOfMatchingRows()
    {
        QFETCH(int, type);
        QStandardItemModel model;
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("State")});
        // Makes the two cells of one row. The items are handed to the model or to a parent item by
        // appendRow(), which then owns them.
        const auto row = [](const char *name, const char *state) {
            return QList<QStandardItem *>{new QStandardItem(QString::fromLatin1(name)),
                                          new QStandardItem(QString::fromLatin1(state))};
        };
        model.appendRow(row("alpha", ""));
        model.appendRow(row("beta", ""));
        model.appendRow(row("gamma", ""));
        // The tree is alpha with httpd running and cron stopped, beta with sshd stopped and its
        // worker running, and gamma with ntpd stopped. The worker is the one node on the third
        // level, under a parent with a different State.
        model.item(0)->appendRow(row("httpd", "running"));
        model.item(0)->appendRow(row("cron", "stopped"));
        model.item(1)->appendRow(row("sshd", "stopped"));
        model.item(1)->child(0)->appendRow(row("worker", "running"));
        model.item(2)->appendRow(row("ntpd", "stopped"));
        TreeGrid grid;
        grid.resize(600, 400);
        grid.setViewType(TreeGrid::GridViewType(type));
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        grid.show();
        // Looked up by model column, so the test does not depend on the position the view gives
        // the State column.
        auto *state = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(state);
        QVERIFY(pickFilterValues(state, &grid, {QStringLiteral("running")}));
        QVERIFY(view->filter()->isActive());
        // Ten is deeper than the three levels here, and the invalid index stands for the root, so
        // the whole filtered tree is opened before the rows are read.
        view->modelController()->expandToLevel(10, QModelIndex());
        // Gamma is missing because its one child is stopped, and cron because it neither matches
        // nor has a child that does. Beta stays although its match lies two levels down.
        QCOMPARE(shownTexts(view), QStringList({QStringLiteral("alpha"), QStringLiteral("httpd"), QStringLiteral("beta"),
                                                QStringLiteral("sshd"), QStringLiteral("worker")}));
        // Stopped: sshd is kept for itself, its running worker goes.
        QVERIFY(pickFilterValues(state, &grid, {QStringLiteral("stopped")}, {QStringLiteral("running")}));
        view->modelController()->expandToLevel(10, QModelIndex());
        // Keeping works upward only: a matching parent does not bring along children that fail the
        // filter. Httpd goes too, while alpha now stays for cron.
        QCOMPARE(shownTexts(view), QStringList({QStringLiteral("alpha"), QStringLiteral("cron"), QStringLiteral("beta"),
                                                QStringLiteral("sshd"), QStringLiteral("gamma"), QStringLiteral("ntpd")}));

        // The model changes under the filter: a host goes when its last
        // stopped process starts or is removed, and comes when one is added.
        model.item(0)->child(1, 1)->setText(QStringLiteral("running"));
        // Ntpd was gamma's only child, so gamma has nothing left to stay for. The edit above does
        // the same to alpha by changing a value instead of removing a row.
        model.item(2)->removeRow(0);
        // Delta arrives with an empty State and no children, so it does not match yet. The stopped
        // child appended next is what brings it in.
        model.appendRow(row("delta", ""));
        model.item(3)->appendRow(row("backup", "stopped"));
        // Backup is not listed, because delta has come in collapsed.
        QCOMPARE(shownTexts(view), QStringList({QStringLiteral("beta"), QStringLiteral("sshd"), QStringLiteral("delta")}));
        // sshd stops being kept for itself but stays for its stopped worker.
        model.item(1)->child(0)->child(0, 1)->setText(QStringLiteral("stopped"));
        // Done after the worker is stopped, so beta has a stopped row below it at each step. In
        // the other order it would briefly have none and leave the view.
        model.item(1)->child(0, 1)->setText(QStringLiteral("running"));
        // Opens sshd and delta again, so that the rows below them are part of the comparison.
        view->modelController()->expandToLevel(10, QModelIndex());
        QCOMPARE(shownTexts(view), QStringList({QStringLiteral("beta"), QStringLiteral("sshd"), QStringLiteral("worker"),
                                                QStringLiteral("delta"), QStringLiteral("backup")}));
    }

    void expandRowAndLevels()
    {
        auto model = makeTreeModel();
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        auto *view = qobject_cast<GridTreeView *>(grid.rootView());
        view->setModel(model.get());
        // Level 0 opens nothing, which leaves the top rows showing.
        view->expandToLevel(0);
        QCOMPARE(view->getRowCount(), 3);
        // Takes a row of the view where expand() takes a model index. The second top row has one
        // child, so the count goes from 3 to 4 and "c" lands at row 2.
        view->expandRow(view->getRow(1));
        QCOMPARE(view->getRowCount(), 4);
        QCOMPARE(view->getRow(2).modelIndex(0).data().toString(), QStringLiteral("c"));
        view->collapseRow(view->getRow(1));
        QCOMPARE(view->getRowCount(), 3);
        view->expandToLevel(5);
        // Asking for more levels than the tree has opens everything and is no error: seven nodes
        // in total.
        QCOMPARE(view->getRowCount(), 3 + 2 + 1 + 1);
    }

    void expandingOneNodeAsksOnlyItsLevel()
    {
        // 10 + 100 + 1,000 + 10,000 + 100,000 nodes below the root.
        LazyTreeModel model(10, 5);
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        auto *view = qobject_cast<GridTreeView *>(grid.rootView());
        view->setModel(&model);
        QCOMPARE(view->getRowCount(), 10);
        // Drops what was asked while the model was set and the first rows were made, so the count
        // below belongs to the one expansion.
        model.askedParents.clear();
        // Making this index records nothing, since its parent is the root.
        view->expand(model.index(3, 0));
        QCOMPARE(view->getRowCount(), 20);
        // At most the top level and the new children were asked: walking one level deeper asks 100 more.
        QVERIFY2(model.askedParents.size() <= 21, qPrintable(QString::number(model.askedParents.size())));
    }

    void keysExpandAndCollapseTheTreeColumn()
    {
        auto model = makeTreeModel();
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        auto *view = qobject_cast<GridTreeView *>(grid.rootView());
        view->setModel(model.get());
        QVERIFY(view->setCellFocus(0, 0));
        // Right on a collapsed node of the tree column expands it and keeps the focus.
        view->navigateRight(Qt::NoModifier);
        QCOMPARE(view->getRowCount(), 5);
        QCOMPARE(view->focusedColumnIndex(), 0);
        // Expanded already: Right moves on to the next column.
        view->navigateRight(Qt::NoModifier);
        QCOMPARE(view->focusedColumnIndex(), 1);
        // Right has moved the focus to column 1, and the collapse by Left is a matter of the tree
        // column, so the focus goes back first.
        QVERIFY(view->setCellFocus(0, 0));
        view->navigateLeft(Qt::NoModifier);
        QCOMPARE(view->getRowCount(), 3);
    }

    // Right on an open node and Left on a closed one move to the next column,
    // after the controller's change signals of the expansion or collapse that
    // changed nothing: a receiver there may change the model or the columns,
    // and the key ends on what is left.
    void keyExpansionWhoseReceiverChangesTheModel_data()
    {
        QTest::addColumn<bool>("expand");
        QTest::addColumn<QString>("change");
        // Two keys by three changes give six runs.
        for (const bool expand : {true, false}) {
            for (const char *change : {"reset model", "remove focused column", "set other model"})
                QTest::addRow("%s, %s", expand ? "Right" : "Left", change) << expand << QString::fromLatin1(change);
        }
    }

    void keyExpansionWhoseReceiverChangesTheModel()
    {
        QFETCH(bool, expand);
        QFETCH(QString, change);
        auto model = makeTreeModel();
        auto other = makeTreeModel();
        // Leaves one top row of three, so the row count alone tells this model from the first.
        other->removeRows(1, 2);
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        auto *view = qobject_cast<GridTreeView *>(grid.rootView());
        view->setModel(model.get());
        // Right must find the node open for its expansion to change nothing. For Left the node is
        // still closed, as it is after setModel().
        if (expand)
            view->expandRow(view->getRow(0));
        QVERIFY(view->setCellFocus(0, 0));
        const int rowsBefore = view->getRowCount();
        bool done = false;
        // The receiver acts in the middle of the key's handling, before the view has moved the
        // focus, which is where a stale index or column would do harm.
        connect(view->modelController(), &GridModelController::aboutToBeChanged, view, [&] {
            // The changes made below can send the same signal again. The flag is set before any of
            // them, so a nested call returns at once and does not recurse.
            if (std::exchange(done, true))
                return;
            if (change == QLatin1String("reset model"))
                model->clear();
            else if (change == QLatin1String("remove focused column"))
                view->removeColumn(view->focusedColumnIndex());
            else
                view->setModel(other.get());
        });
        if (expand)
            view->navigateRight(Qt::NoModifier);
        else
            view->navigateLeft(Qt::NoModifier);
        // Makes sure the signal came although nothing was expanded or collapsed. Without this
        // check a run in which the receiver never acted could be misread.
        QVERIFY(done);
        if (change == QLatin1String("reset model")) {
            QCOMPARE(view->getRowCount(), 0);
        } else if (change == QLatin1String("remove focused column")) {
            // One of the two columns is left. The rows must be as many as before: 5 for the open
            // node, 3 for the closed one.
            QCOMPARE(view->getColumnCount(), 1);
            QCOMPARE(view->getRowCount(), rowsBefore);
        } else {
            QCOMPARE(view->model(), other.get());
            QCOMPARE(view->getRowCount(), 1);
        }
    }

    // The whole-tree commands over a three-level ledger of accounts, from a
    // tree left all closed or all open, grouped by a column or not: the rows
    // shown are exactly those of the levels asked for.
    void treeCommandsShowTheLevelsAsked_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("depth"); // the deepest level of nodes shown
        // Levels count from 1 at the top nodes, so levels 0 and 1 both show just those, and level
        // 3 shows as much as expandAll.
        const struct
        {
            const char *name;
            int depth;
        } commands[] = {{"expandAll", 3},       {"collapseAll", 1},     {"expandToLevel 0", 1},
                        {"expandToLevel 1", 1}, {"expandToLevel 2", 2}, {"expandToLevel 3", 3}};
        // Two views, grouped or not, open or closed before, and six commands make 48 runs.
        // Starting from both states shows that a command also closes what lies too deep, and not
        // just opens.
        for (const auto type : {TreeGrid::TreeView, TreeGrid::BandedTreeView}) {
            for (const bool grouped : {false, true}) {
                for (const bool open : {false, true}) {
                    for (const auto &command : commands) {
                        QTest::addRow("%s, %s, from %s, %s", type == TreeGrid::TreeView ? "tree" : "banded tree",
                                      grouped ? "grouped" : "not grouped", open ? "open" : "closed", command.name)
                            << int(type) << grouped << open << QString::fromLatin1(command.name) << command.depth;
                    }
                }
            }
        }
    }

    void treeCommandsShowTheLevelsAsked()
    {
        QFETCH(int, type);
        QFETCH(bool, grouped);
        QFETCH(bool, openBefore);
        QFETCH(QString, command);
        QFETCH(int, depth);
        // Two kinds of account, each with two sub-accounts of one posting.
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Kind")});
        const auto row = [](const QString &name, const QString &kind) {
            return QList<QStandardItem *>{new QStandardItem(name), new QStandardItem(kind)};
        };
        const QStringList tops{QStringLiteral("Assets"), QStringLiteral("Expenses"), QStringLiteral("Income")};
        // Two of the three accounts share a kind, so one group holds a single tree and the other
        // holds two.
        const QStringList kinds{QStringLiteral("balance"), QStringLiteral("result"), QStringLiteral("result")};
        for (int t = 0; t < tops.size(); ++t) {
            const QList<QStandardItem *> top = row(tops.at(t), kinds.at(t));
            for (int c = 1; c <= 2; ++c) {
                const QString name = QStringLiteral("%1 %2").arg(tops.at(t)).arg(c);
                // Each sub-account and posting takes the kind of its top account, so a whole
                // subtree belongs to one group.
                const QList<QStandardItem *> child = row(name, kinds.at(t));
                // Rows hang on the first cell of their parent row, as children belong to column 0
                // in the model.
                child.first()->appendRow(row(name + QStringLiteral(" posting"), kinds.at(t)));
                top.first()->appendRow(child);
            }
            model.appendRow(top);
        }
        TreeGrid grid;
        grid.resize(600, 600);
        grid.setViewType(TreeGrid::GridViewType(type));
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        GridModelController *controller = view->modelController();
        QVERIFY(controller);
        auto *kindColumn = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(kindColumn);
        if (grouped) {
            kindColumn->setGroupIndex(0);
            QVERIFY(controller->hasGrouping());
        }
        // Every node of the model, its level with it, parents first.
        QList<QPair<QModelIndex, int>> nodes;
        // A std::function, because the lambda has to call itself by name. It reads the model and
        // not the view, so the expected rows do not depend on the code under test.
        const std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int level) {
            for (int r = 0; r < model.rowCount(parent); ++r) {
                const QModelIndex index = model.index(r, 0, parent);
                nodes.append({index, level});
                walk(index, level + 1);
            }
        };
        walk(QModelIndex(), 1);
        // The state before, made node by node.
        for (const auto &node : nodes) {
            // Postings have no children, so there is nothing to open or close. Parents come before
            // their children in the list.
            if (model.hasChildren(node.first)) {
                if (openBefore)
                    controller->expand(node.first);
                else
                    controller->collapse(node.first);
            }
        }
        // The row count is read again on each pass, since opening a group adds rows below it.
        // Without grouping the loop does not start.
        for (int i = 0; grouped && i < view->getRowCount(); ++i) {
            GridRow r = view->getRow(i);
            if (r.type() == GridRow::GroupRow && r.isGroupExpanded() != openBefore)
                r.setGroupExpanded(openBefore);
        }

        if (command == QLatin1String("expandAll")) {
            view->expandAll();
        } else if (command == QLatin1String("collapseAll")) {
            view->collapseAll();
        } else {
            // The number after the space is the level: "expandToLevel 2" gives 2.
            const int level = command.section(QLatin1Char(' '), 1).toInt();
            if (auto *tree = qobject_cast<GridTreeView *>(view))
                tree->expandToLevel(level);
            else
                qobject_cast<GridBandedTreeView *>(view)->expandToLevel(level);
        }

        // The groups: open after expandAll, closed after collapseAll, as
        // they were otherwise.
        const bool groupsOpen = command == QLatin1String("expandAll")
                                || (command != QLatin1String("collapseAll") && openBefore);
        // Grouped, open before and with expandToLevel 2, this lists two groups, three accounts and
        // six sub-accounts, 11 rows. After collapseAll it is the two group rows alone.
        QStringList expected;
        if (grouped) {
            for (const QString &kind : {QStringLiteral("balance"), QStringLiteral("result")}) {
                expected << QStringLiteral("group ") + kind;
                if (!groupsOpen)
                    continue;
                // Going through all nodes once per group keeps the model's order inside each
                // group. The kind is read from the node's second column.
                for (const auto &node : nodes) {
                    if (node.second <= depth && node.first.siblingAtColumn(1).data().toString() == kind)
                        expected << node.first.data().toString();
                }
            }
        } else {
            for (const auto &node : nodes) {
                if (node.second <= depth)
                    expected << node.first.data().toString();
            }
        }
        // The prefix keeps a group row from being taken for a node with the same text. Comparing
        // the lists checks the order of the rows as well as their number.
        QStringList shown;
        for (int i = 0; i < view->getRowCount(); ++i) {
            const GridRow r = view->getRow(i);
            shown << (r.type() == GridRow::GroupRow ? QStringLiteral("group ") + r.groupValue().toString()
                                                    : r.modelIndex(0).data().toString());
        }
        QCOMPARE(shown, expected);
    }

    // A tree grid's footer totals the rows the tree shows, its records being
    // the expanded rows: three phases of four tasks, whose phases leave the
    // days empty, total nothing collapsed and every task expanded.
    void footerTotalsTheRowsShown_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("tree") << int(TreeGrid::TreeView);
        QTest::newRow("banded tree") << int(TreeGrid::BandedTreeView);
    }

    void footerTotalsTheRowsShown()
    {
        QFETCH(int, type);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Task"), QStringLiteral("Days")});
        double all = 0.0;
        double firstPhase = 0.0;
        for (int p = 0; p < 3; ++p) {
            auto *phase = new QStandardItem(QStringLiteral("Phase %1").arg(p + 1));
            for (int t = 0; t < 4; ++t) {
                auto *days = new QStandardItem;
                // Runs from 0.5 to 11.5, a different value for each task. Halves are exact in a
                // double, so the sums carry no rounding: 72 in all, 8 of it in the first phase.
                const double value = 0.5 + p * 4 + t;
                days->setData(value, Qt::EditRole);
                phase->appendRow({new QStandardItem(QStringLiteral("Task %1.%2").arg(p + 1).arg(t + 1)), days});
                all += value;
                if (p == 0)
                    firstPhase += value;
            }
            // The phase has a Days cell without a value, so it adds nothing to the total itself.
            model.appendRow({phase, new QStandardItem});
        }
        TreeGrid grid;
        grid.resize(500, 500);
        grid.setViewType(TreeGrid::GridViewType(type));
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->options().setFooterSummaryVisible(true);
        auto *days = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(days);
        days->setFooterSummary(GridSummary::Sum);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        GridSummary *summary = view->modelController()->summary();
        // Asks the summary anew on each call, so every comparison sees the total after the step
        // just done.
        const auto total = [&] { return summary->getFooterSummaryValue(days->dataBinding()).value.toDouble(); };
        // The records are the three phases at this point, and none of them has a number.
        QCOMPARE(total(), 0.0);
        view->expandAll();
        QCOMPARE(total(), all);
        auto *tree = qobject_cast<GridTreeView *>(view);
        if (tree)
            tree->collapse(model.index(0, 0));
        else
            qobject_cast<GridBandedTreeView *>(view)->collapse(model.index(0, 0));
        // Collapsing the first phase takes its four tasks out of the records: 72 - 8 = 64.
        QCOMPARE(total(), all - firstPhase);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_GridTreeView)
#include "tst_gridtreeview.moc"
