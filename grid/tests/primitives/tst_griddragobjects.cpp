// Cell drags (moves inside the grid, moves to other applications, drops from
// outside), column and row sizing, and selecting by dragging over the rows.
#include "primitivestestsupport.h"

#include "graphiccontrol.h"
#include "gridcelldragobject.h"
#include "gridcolumndragindicators.h"
#include "gridcolumnsizingobjects.h"
#include "grideventargs.h"
#include "gridrowprimitives.h"
#include "gridselection.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QStringListModel>
#include <QtGui/QDrag>

namespace {

// Refuses one call of moveRows (its number, from 1), or every call (0); -1 refuses none.
class MoveRefusingModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    // Matched against a single call number, so calls after the refused one go through again. With
    // 2, the first move works, the second fails and a third, such as an undo, succeeds.
    int refuseFrom = -1;
    // Counts refused calls too.
    int calls = 0;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override
    {
        // Counted before the comparison, which is what makes the numbers start at 1. With -1 the
        // comparison never matches.
        ++calls;
        if (refuseFrom == 0 || calls == refuseFrom)
            return false;
        return QStringListModel::moveRows(sourceParent, sourceRow, count, destinationParent, destinationChild);
    }
};

// The data row the last layout pass placed for the row index.
GraphicPrimitive *placedDataRow(GridViewBase *view, int rowIndex)
{
    // Searches what is placed at the moment, so the result depends on the scroll position: a row
    // that was not laid out gives nullptr. Items of NoneKind are skipped. The pointer should be
    // fetched again after a new layout.
    GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
    for (int i = 0; i < engine->itemCount(); ++i) {
        GridRowLayoutItem *item = engine->item(i);
        if (item->kind() != GridRowLayoutItem::NoneKind && item->rowIndex() == rowIndex)
            return item->dataRow();
    }
    return nullptr;
}

// Presses on a cell of the row and moves past the start distance: the drag runs.
void dragRow(GridViewBase *view, QWidget *viewport, int rowIndex)
{
    GraphicPrimitive *row = placedDataRow(view, rowIndex);
    // This leaves dragRow() but not the calling test, which goes on to its own checks.
    QVERIFY(row);
    // Near the left edge and halfway down the row, away from the bottom edge where a press starts
    // row sizing.
    const QPoint start = row->mapToSite(QPoint(20, row->height() / 2));
    // Becomes null when the viewport is deleted, which a plain pointer would not show.
    QPointer<QWidget> target = viewport;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, start);
    // 30 pixels are beyond the usual start distance. The drag begins inside this call and, with an
    // executor set, needs no real drag loop.
    QTest::mouseMove(target, start + QPoint(0, 30));
    // A receiver may have deleted the grid during the drag.
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 30));
}

// A grid over a list of eight one-letter rows, set up for moves inside the grid. The model is
// declared before the grid and so outlives it. A test may reset the grid during a drag and still
// look at the model afterwards.
struct ListFixture
{
    MoveRefusingModel model;
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();

    explicit ListFixture(int refuseFrom = -1)
    {
        model.setStringList({"a", "b", "c", "d", "e", "f", "g", "h"});
        // Set after the list is filled. Zero refuses all moves, a positive number refuses that one
        // call.
        model.refuseFrom = refuseFrom;
        grid->resize(400, 400);
        // Must come before the first use of view(), which casts the root view to a table view
        // without checking.
        grid->setViewType(Grid::TableView);
        // These are defaults for the drag tests; tests for drags to or from outside switch the
        // mode to DragDrop.
        view()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        view()->options().setDragDropMode(QAbstractItemView::InternalMove);
        view()->setModel(&model);
        grid->show();
        settle();
    }
    ~ListFixture() { grid.reset(); }

    // Dereferences the grid, so it must not be called once a test has deleted it. The same holds
    // for viewport().
    GridTableView *view() const { return static_cast<GridTableView *>(grid->rootView()); }
    GraphicControl *viewport() const { return grid->gridViewport(); }
    // Events first, as they may ask for a new layout, then the layout itself and the rows, so
    // positions read afterwards are final.
    void settle() const
    {
        QCoreApplication::processEvents();
        view()->layout()->updateLayout();
        view()->layout()->updateRowsLayout(true);
    }
    GraphicPrimitive *dataRow(int rowIndex) const { return placedDataRow(view(), rowIndex); }
    // Starts from an empty selection and selects in the order of the list, so a test can select
    // rows backwards.
    void selectRows(const QList<int> &rows) const
    {
        view()->deselectAll();
        for (int r : rows)
            view()->selectRow(r, Orvane::Select);
    }
    void dragFromRow(int rowIndex) const { dragRow(view(), viewport(), rowIndex); }
};

// While the executor runs, drops on a row of this grid as the control would.
struct InternalDrop
{
    // Not owned: the fixture must live as long as the executor that holds this object.
    ListFixture *f;
    int row;
    int position;
    Qt::DropAction operator()(QDrag *, Qt::DropActions, Qt::DropAction) const
    {
        // The drag that is running hangs on the viewport. Without one nothing can be dropped, and
        // the answer is IgnoreAction, as for a cancelled drag.
        auto *drag = qobject_cast<GridCellDragObject *>(f->viewport()->getDragDropObject());
        if (!drag)
            return Qt::IgnoreAction;
        // Accepting the drop calls receivers, and one of them may delete the grid together with
        // this drag.
        QPointer<GridCellDragObject> guard(drag);
        // Names this grid as the source of the drag before the target check, as this drop stands
        // for one inside the same grid.
        drag->setSourceObject(f->grid.get());
        // The check has to come before acceptEvent(): it takes the target row and position, and a
        // refusal ends the drop here.
        if (!drag->checkDropTarget(position, false, f->dataRow(row)))
            return Qt::IgnoreAction;
        // Read ahead of acceptEvent(), because afterwards the drag may no longer exist to be
        // asked.
        const Qt::DropAction action = drag->defaultDropAction();
        drag->acceptEvent();
        // If the drag survived, its own action counts, since the drop may have changed it.
        // Otherwise the value saved above is returned.
        return guard ? guard->defaultDropAction() : action;
    }
};

// The executor is static and often a lambda holding references to a test's local variables.
// Clearing it in a destructor also covers tests that return early from a failed check.
struct ExecutorReset
{
    ~ExecutorReset() { GridCellDragObject::setDragExecutor({}); }
};

} // namespace

// Most drag tests replace the system's drag loop with an executor: dragFromRow() sends the mouse
// events, the grid starts its drag, and the executor plays the drop target and returns the action.
// Drags from outside are played with hand-made drag events sent to the viewport. Sizing and
// selecting need neither and use mouse events alone.
class tst_GridDragObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test function and every data row. Override cursors form a
    // stack, so the loop removes them until none is left; one left over would falsify the cursor
    // check of a later test.
    void cleanup()
    {
        GridCellDragObject::setDragExecutor({});
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void internalMoveKeepsTheRowsOrder_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("expected");
        // b and d leave rows 1 and 3 and land together before f. Each move shifts the rows in
        // between, so fixed source and target numbers would go wrong after the first one.
        QTest::newRow("down, before f") << QList<int>{1, 3} << 5 << int(PreviousRowPosition)
                                        << QStringList{"a", "c", "e", "b", "d", "f", "g", "h"};
        // The target is behind the last row, so the insert position equals the row count, 8.
        QTest::newRow("after the last row") << QList<int>{1, 3} << 7 << int(NextRowPosition)
                                            << QStringList{"a", "c", "e", "f", "g", "h", "b", "d"};
        // Moving up shifts the rows the other way: once e is at the top, the place for g is row 1.
        QTest::newRow("up, to the top") << QList<int>{4, 6} << 0 << int(PreviousRowPosition)
                                        << QStringList{"e", "g", "a", "b", "c", "d", "f", "h"};
        // The target d is itself dragged. The gap before it stays valid: b moves next to d, and d
        // need not move at all.
        QTest::newRow("before a dragged row") << QList<int>{1, 3} << 3 << int(PreviousRowPosition)
                                              << QStringList{"a", "c", "b", "d", "e", "f", "g", "h"};
        // Selected as g, then c, but dropped as c, g: the order in the model counts, not the order
        // of selection.
        QTest::newRow("selected in reverse") << QList<int>{6, 2} << 4 << int(PreviousRowPosition)
                                             << QStringList{"a", "b", "d", "c", "g", "e", "f", "h"};
    }

    void internalMoveKeepsTheRowsOrder()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(QStringList, expected);
        ExecutorReset reset;
        ListFixture f;
        f.selectRows(selected);
        int inserted = 0;
        // A move through moveRows() reports moved rows. An inserted row would mean that the drop
        // took the way through mime data.
        connect(&f.model, &QAbstractItemModel::rowsInserted, &f.model, [&inserted]() { ++inserted; });
        GridCellDragObject::MoveResult result = GridCellDragObject::NotMoved;
        // Wraps InternalDrop in order to read the result while the drag object still exists; after
        // the drag it is gone from the viewport.
        GridCellDragObject::setDragExecutor([&](QDrag *d, Qt::DropActions s, Qt::DropAction a) {
            auto *drag = qobject_cast<GridCellDragObject *>(f.viewport()->getDragDropObject());
            const Qt::DropAction r = InternalDrop{&f, row, position}(d, s, a);
            result = drag->lastMoveResult();
            return r;
        });
        // Starts on a selected row, so the press picks up the whole selection.
        f.dragFromRow(selected.first());
        QCOMPARE(f.model.stringList(), expected);
        QCOMPARE(result, GridCellDragObject::Moved);
        QCOMPARE(inserted, 0); // moved, never inserted through mime data
        // The finished drag must not stay behind as the viewport's current object.
        QVERIFY(!f.viewport()->getDragDropObject());
    }

    void refusedLaterMoveUndoesAndReports()
    {
        ExecutorReset reset;
        // Of the moves for b, d and f, the first succeeds before the refusal, so there is
        // something to undo.
        ListFixture f(2); // the second move is refused
        f.selectRows({1, 3, 5});
        QStringList errors;
        // The error is collected and marked as handled, which tells the view that a receiver has
        // dealt with it.
        connect(f.view(), &GridViewBase::error, f.view(),
                [&errors](ErrorEventArgs *args) {
                    errors << args->error();
                    args->setHandled(true);
                });
        GridCellDragObject::MoveResult result = GridCellDragObject::NotMoved;
        GridCellDragObject::setDragExecutor([&](QDrag *d, Qt::DropActions s, Qt::DropAction a) {
            auto *drag = qobject_cast<GridCellDragObject *>(f.viewport()->getDragDropObject());
            // The target is the end of the list, below all the selected rows, so every one of them
            // would have to move.
            const Qt::DropAction r = InternalDrop{&f, 7, int(NextRowPosition)}(d, s, a);
            result = drag->lastMoveResult();
            return r;
        });
        f.dragFromRow(1);
        QCOMPARE(result, GridCellDragObject::MoveFailed);
        // b had already moved when the second call failed, and it has to be back in its place: the
        // drop is all or nothing.
        QCOMPARE(f.model.stringList(), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}));
        // One error for the whole drop, not one for each row.
        QCOMPARE(errors.size(), 1);
    }

    void refusedMovesFallBackToMimeData()
    {
        ExecutorReset reset;
        ListFixture f(0); // every move is refused
        f.selectRows({1, 3});
        // No result is needed here, so InternalDrop serves as the executor by itself.
        GridCellDragObject::setDragExecutor(InternalDrop{&f, 5, int(PreviousRowPosition)});
        f.dragFromRow(1);
        // The same order as in a plain move before f. Because the very first move is refused,
        // nothing has to be undone, and the rows travel as mime data: inserted at the target and
        // removed at the source.
        QCOMPARE(f.model.stringList(), (QStringList{"a", "c", "e", "b", "d", "f", "g", "h"}));
    }

    void moveToAnotherApplication_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("removed");
        // The one case of the four that removes rows: the target reports a move and no receiver
        // has handled the end. A copy or a cancelled drag leaves the source as it was.
        QTest::newRow("target moved") << int(Qt::MoveAction) << false << true;
        QTest::newRow("target copied") << int(Qt::CopyAction) << false << false;
        QTest::newRow("cancelled") << int(Qt::IgnoreAction) << false << false;
        // The receiver takes over the end of the drag, so removing the rows is left to it although
        // the target reports a move.
        QTest::newRow("receiver handled the end") << int(Qt::MoveAction) << true << false;
    }

    void moveToAnotherApplication()
    {
        QFETCH(int, result);
        QFETCH(bool, handled);
        QFETCH(bool, removed);
        ExecutorReset reset;
        ListFixture f;
        // InternalMove keeps rows inside the grid; DragDrop lets them leave it.
        f.view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        f.selectRows({2, 4});
        QStringList carried;
        // Plays the other application: reads the text the drag carries and returns the action of
        // the data row, without any drop on this grid.
        GridCellDragObject::setDragExecutor([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
            carried = QString::fromUtf8(drag->mimeData()->data(QStringLiteral("text/plain"))).split(QLatin1Char('\n'));
            return Qt::DropAction(result);
        });
        // Runs after the executor has returned, and decides whether the grid still removes the
        // rows itself.
        connect(f.view(), &GridViewBase::endDragDrop, f.view(), [handled](DragArgs *args) { args->setHandled(handled); });
        f.dragFromRow(2);
        QVERIFY(carried.contains(QStringLiteral("c")));
        const QStringList rest{"a", "b", "d", "f", "g", "h"};
        const QStringList all{"a", "b", "c", "d", "e", "f", "g", "h"};
        // c and e, rows 2 and 4, are missing after a move; otherwise the list is unchanged.
        QCOMPARE(f.model.stringList(), removed ? rest : all);
    }

    void startHandlerCanRefuseTheDrag()
    {
        ExecutorReset reset;
        ListFixture f;
        f.selectRows({1});
        // Stays false if the refusal comes in time, before the executor, and with it any target,
        // is reached.
        bool ran = false;
        GridCellDragObject::setDragExecutor([&ran](QDrag *, Qt::DropActions, Qt::DropAction) {
            ran = true;
            return Qt::MoveAction;
        });
        // Both flags are set: handled makes the receiver's answer count, and not accepted makes
        // that answer a refusal.
        connect(f.view(), &GridViewBase::startDragDrop, f.view(), [](DragArgs *args) {
            args->setHandled(true);
            args->setAccepted(false);
        });
        f.dragFromRow(1);
        QVERIFY(!ran);
        QCOMPARE(f.model.rowCount(), 8);
    }

    // A receiver of the drag's start changes the source model: the rows the
    // user chose travel, wherever they are now; rows the receiver removed do
    // not, and rows it moved into their places stay.
    void startReceiverChangingTheModel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("carried");
        QTest::addColumn<QStringList>("left");
        // With a gone, b and c sit at rows 0 and 1. Removing the remembered numbers 1 and 2
        // instead would take c and d.
        QTest::newRow("row above removed") << QStringLiteral("remove a") << QStringList{"b", "c"}
                                           << QStringList{"d", "e", "f", "g", "h"};
        // The removed row is not replaced by its successor: d moves up to row 2 - 1 + 1 = 2, a
        // number the user chose, yet it neither travels nor disappears.
        QTest::newRow("chosen row removed") << QStringLiteral("remove b") << QStringList{"c"}
                                            << QStringList{"a", "d", "e", "f", "g", "h"};
        // The new row pushes b and c down to rows 2 and 3, and the move has to remove them there.
        QTest::newRow("row inserted above") << QStringLiteral("insert") << QStringList{"b", "c"}
                                            << QStringList{"x", "a", "d", "e", "f", "g", "h"};
    }

    void startReceiverChangingTheModel()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, carried);
        QFETCH(QStringList, left);
        ExecutorReset reset;
        ListFixture f;
        f.view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        f.selectRows({1, 2});
        QStringList texts;
        GridCellDragObject::setDragExecutor([&texts](QDrag *drag, Qt::DropActions, Qt::DropAction) {
            // Empty parts are dropped, so a line break at the end of the text does not count as a
            // row.
            texts = QString::fromUtf8(drag->mimeData()->data(QStringLiteral("text/plain")))
                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Reports a move, so the test also covers the removal after the drag and not just the
            // text carried.
            return Qt::MoveAction;
        });
        // Leaves the flags of the arguments alone, so the drag goes on after the model has
        // changed.
        connect(f.view(), &GridViewBase::startDragDrop, f.view(), [&f, change](DragArgs *) {
            if (change == QLatin1String("remove a"))
                f.model.removeRows(0, 1);
            else if (change == QLatin1String("remove b"))
                f.model.removeRows(1, 1);
            else {
                // The inserted row is empty at first and gets its text in a second step, so the
                // model changes twice within the receiver.
                f.model.insertRows(0, 1);
                f.model.setData(f.model.index(0), QStringLiteral("x"));
            }
        });
        f.dragFromRow(2);
        QCOMPARE(texts, carried);
        QCOMPARE(f.model.stringList(), left);
    }

    // A receiver of the drag's start empties the model, or deletes the grid:
    // nothing is dragged and nothing freed is read.
    void startReceiverEmptyingOrDeleting_data()
    {
        QTest::addColumn<bool>("deleteGrid");
        QTest::newRow("model cleared") << false;
        QTest::newRow("grid deleted") << true;
    }

    void startReceiverEmptyingOrDeleting()
    {
        QFETCH(bool, deleteGrid);
        ExecutorReset reset;
        TableFixture f(8, 2);
        f.view()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        f.view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        f.view()->selectRow(1, Orvane::Select);
        f.view()->selectRow(2, Orvane::Select);
        bool ran = false;
        // Would return a copy, so even a drag that ran by mistake would not remove rows; the flag
        // alone reveals it.
        GridCellDragObject::setDragExecutor([&ran](QDrag *, Qt::DropActions, Qt::DropAction) {
            ran = true;
            return Qt::CopyAction;
        });
        // Taken before the drag, as the grid cannot be asked for its viewport once it is deleted.
        QPointer<QWidget> viewport = f.viewport();
        // Deletes the grid in the middle of a signal of its own view. Whatever called the receiver
        // must check that the view still exists before it goes on.
        connect(f.view(), &GridViewBase::startDragDrop, f.view(), [&f, deleteGrid](DragArgs *) {
            if (deleteGrid)
                f.grid.reset();
            else
                f.model->clear();
        });
        dragRow(f.view(), f.viewport(), 2);
        QVERIFY(!ran);
        // Also checks the opposite case: clearing the model must leave the viewport alive.
        QCOMPARE(!viewport, deleteGrid);
        if (!deleteGrid) {
            QCOMPARE(f.view()->getRowCount(), 0);
            // Paints the emptied grid once, so that a reference to a removed row left in the
            // layout would be used here.
            f.grid->grab();
        }
    }

    // A drag from outside moves over the grid; a receiver of the drop check
    // deletes the grid, the target.
    void checkReceiverDeletingTheTarget()
    {
        ListFixture f;
        f.view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        QStringListModel other({QStringLiteral("x")});
        // mimeData() returns a new object that belongs to the caller, and drag events do not take
        // it over.
        std::unique_ptr<QMimeData> data(other.mimeData({other.index(0, 0)}));
        const QPoint pos = f.dataRow(2)->mapToSite(QPoint(20, 2));
        QPointer<QWidget> viewport = f.viewport();
        // The enter event goes first, while the receiver is not yet connected. The grid accepts
        // it, and the deletion then happens in the move event.
        QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QVERIFY(enter.isAccepted());
        connect(f.view(), &GridViewBase::checkDragDrop, f.view(), [&f](DragDropArgs *) { f.grid.reset(); });
        QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        QVERIFY(!f.grid);
        QVERIFY(!viewport);
        // With its target gone, the move must not be reported as accepted.
        QVERIFY(!move.isAccepted());
        QCOMPARE(f.model.rowCount(), 8);
    }

    // A drag from another grid moves over this one; a receiver of the drop
    // check or of the drop deletes that grid, whose drag owns the data: this
    // grid reads no more of it and inserts nothing.
    void receiverDeletingTheDragSource_data()
    {
        QTest::addColumn<bool>("onDrop");
        QTest::newRow("drop check") << false;
        QTest::newRow("drop") << true;
    }

    void receiverDeletingTheDragSource()
    {
        QFETCH(bool, onDrop);
        ListFixture f;
        f.view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        // Stands for the other grid and its drag, which own the data.
        auto source = std::make_unique<QObject>();
        QStringListModel other({QStringLiteral("x")});
        QMimeData *data = other.mimeData({other.index(0, 0)});
        data->setParent(source.get());
        const QPoint pos = f.dataRow(2)->mapToSite(QPoint(20, 2));
        QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        int emitted = 0;
        // Counts its calls, to prove that the grid does not ask again with data that no longer
        // exists.
        const auto deleteSource = [&source, &emitted](DragDropArgs *) {
            ++emitted;
            source.reset();
        };
        // The two cases differ in the moment of deletion: during the check the move event is still
        // in progress, during the drop the check has already passed.
        if (onDrop)
            connect(f.view(), &GridViewBase::dragDrop, f.view(), deleteSource);
        else
            connect(f.view(), &GridViewBase::checkDragDrop, f.view(), deleteSource);
        QDragMoveEvent move(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &move);
        // Accepted if the data survived the check, refused if the check deleted it.
        QCOMPARE(move.isAccepted(), onDrop);
        if (onDrop) {
            QDropEvent drop(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.viewport(), &drop);
        } else {
            // A leave event carries no data, so it can be sent although the data is already
            // deleted.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(f.viewport(), &leave);
        }
        // Exactly one call, for the check as well as for the drop.
        QCOMPARE(emitted, 1);
        QVERIFY(!source);
        QCOMPARE(f.model.stringList(), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}));
        QVERIFY(!f.viewport()->getDragDropObject());
    }

    void receiverDeletingTheGridDuringTheDrop()
    {
        ExecutorReset reset;
        ListFixture f;
        f.selectRows({1, 2});
        GridCellDragObject::setDragExecutor(InternalDrop{&f, 6, int(PreviousRowPosition)});
        QPointer<QWidget> viewport = f.viewport();
        // The receiver runs inside acceptEvent() of InternalDrop, so that function returns the
        // action it saved beforehand and does not touch the grid again.
        connect(f.view(), &GridViewBase::dragDrop, f.view(), [&f](DragDropArgs *) { f.grid.reset(); });
        f.dragFromRow(1);
        QVERIFY(!f.grid);
        QVERIFY(!viewport);
        // Objects handed to deleteLater() are destroyed now, so trouble in their destructors
        // appears in this test and not in a later one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No row was added or lost: the drop had not reached the model when the grid went away.
        QCOMPARE(f.model.rowCount(), 8);
    }

    void dropFromOutsideInsertsRows()
    {
        ListFixture f;
        f.view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        QStringListModel other({QStringLiteral("x")});
        std::unique_ptr<QMimeData> data(other.mimeData({other.index(0, 0)}));
        GraphicPrimitive *row = f.dataRow(2);
        const QPoint pos = row->mapToSite(QPoint(20, 2)); // the upper half: before row 2
        QDragEnterEvent enter(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        auto *drag = qobject_cast<GridCellDragObject *>(f.viewport()->getDragDropObject());
        // The enter event creates a drag object for the foreign drag as well. It is not started,
        // which distinguishes it from a drag that began in this grid.
        QVERIFY(drag && !drag->isStarted());
        QDragMoveEvent move(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(drag->dropRow(), 2);
        // Both arrows mark the gap before row 2 while the pointer is over it.
        QVERIFY(drag->arrow(1)->isVisible() && drag->arrow(2)->isVisible());
        QDropEvent drop(pos, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &drop);
        // x takes row 2, and the former row 2, c, moves down.
        QCOMPARE(f.model.stringList(), (QStringList{"a", "b", "x", "c", "d", "e", "f", "g", "h"}));
        QVERIFY(!f.viewport()->getDragDropObject());
        // The drop has to clean up after itself: neither the drag object nor a drag cursor may
        // remain.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void internalMoveModeRefusesOutsideMoves()
    {
        ListFixture f; // InternalMove
        QStringListModel other({QStringLiteral("x")});
        std::unique_ptr<QMimeData> data(other.mimeData({other.index(0, 0)}));
        const QPoint pos = f.dataRow(2)->mapToSite(QPoint(20, 2));
        // Offers a move, the action this mode allows inside the grid, to show that the foreign
        // source is what makes the difference.
        QDragEnterEvent enter(pos, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        // Refused on entering, so no drag object is created and there is nothing to clean up
        // later.
        QVERIFY(!f.viewport()->getDragDropObject());
        QCOMPARE(f.model.rowCount(), 8);
    }

    void badgeNamesTheCount()
    {
        ListFixture f;
        const QPixmap one = GridCellDragObject::badgePixmap(f.view(), 1);
        const QPixmap two = GridCellDragObject::badgePixmap(f.view(), 12);
        QVERIFY(one.width() >= 84 && one.height() >= 84);
        // Pixmaps have no comparison of their own, so they are turned into images. A difference
        // means the count is part of the picture.
        QVERIFY(one.toImage() != two.toImage());
    }

    void dragImageFollowsTheSelectionPolicy_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("imageRows"); // 0: the badge
        QTest::newRow("one row") << int(GridViewOptions::RowSelection) << QList<int>{3} << 1;
        QTest::newRow("rows apart") << int(GridViewOptions::MultiRowSelection) << QList<int>{2, 5} << 2;
        // Twelve rows are selected, but the picture stops after ten.
        QTest::newRow("at most ten") << int(GridViewOptions::MultiRowSelection)
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << 10;
        // A single cell has no row picture; the badge with the count is used instead.
        QTest::newRow("one cell") << int(GridViewOptions::CellSelection) << QList<int>{3} << 0;
    }

    void dragImageFollowsTheSelectionPolicy()
    {
        QFETCH(int, policy);
        QFETCH(QList<int>, rows);
        QFETCH(int, imageRows);
        ExecutorReset reset;
        // Policy and mode are passed in as a function that the fixture applies to its view.
        TableFixture f(30, 3, QSize(360, 500), [policy](GridTableView *view) {
            view->options().setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
            view->options().setDragDropMode(QAbstractItemView::DragDrop);
        });
        // Scrolled away from the top: the image is laid out from the top all the same.
        f.layout()->setViewScroll(Qt::Vertical, 40);
        f.settle();
        // Remembered because the picture is laid out from the top: doing so must not leave the
        // grid at another scroll position.
        const int scrolled = f.layout()->rowsScrollPosition();
        f.view()->deselectAll();
        if (policy == GridViewOptions::CellSelection) {
            // In cell mode the selection follows the focused cell. NotActivate keeps the editor
            // closed, which would otherwise get the mouse events.
            f.view()->setCellFocus(rows.first(), 1, Qt::NoModifier, GridEditor::NotActivate);
        } else {
            for (int r : rows)
                f.view()->selectRow(r, Orvane::Select);
        }
        f.settle();
        QImage image;
        QPoint hotSpot;
        int dragged = 0;
        // Collects everything while the drag exists, since pixmap and drag object are gone
        // afterwards. Returning IgnoreAction keeps the model unchanged.
        GridCellDragObject::setDragExecutor([&](QDrag *drag, Qt::DropActions, Qt::DropAction) {
            image = drag->pixmap().toImage();
            hotSpot = drag->hotSpot();
            auto *object = qobject_cast<GridCellDragObject *>(f.viewport()->getDragDropObject());
            // -1 marks a missing drag object, so the check for a positive count fails instead of
            // passing by chance.
            dragged = object ? int(object->indexes().size()) : -1;
            return Qt::IgnoreAction;
        });
        // Starts on the last selected row's cell, which is on screen below the scrolled rows.
        const int pressRow = rows.last() == 11 ? 10 : rows.last();
        // An item that is not placed comes back as null, which the next check catches before it is
        // used.
        GridRowLayoutItem *item = f.placedItems().value(pressRow);
        QVERIFY(item);
        GraphicPrimitive *row = item->dataRow();
        const QPoint start = row->mapToSite(QPoint(row->width() / 2, row->height() / 2));
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.viewport(), start + QPoint(0, 30));
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 30));
        QVERIFY(!image.isNull());
        QVERIFY(dragged > 0);
        // The picture is as sharp as the screen; its hot spot and sizes are logical.
        QCOMPARE(image.devicePixelRatio(), f.viewport()->devicePixelRatioF());
        // The image size is in device pixels: 720 pixels at a ratio of 2 are 360 logical ones, the
        // unit of the hot spot and the row heights.
        const QSize size = (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
        // The pointer holds the picture at the middle of its bottom edge.
        QCOMPARE(hotSpot, QPoint(size.width() / 2, size.height()));
        QCOMPARE(f.layout()->rowsScrollPosition(), scrolled);
        if (imageRows == 0) {
            // The badge is drawn again with the number of dragged indexes and must match pixel for
            // pixel.
            QCOMPARE(image, GridCellDragObject::badgePixmap(f.view(), dragged).toImage());
            return;
        }
        int expectedHeight = 0;
        // Sums the first rows of the selection in order. For twelve selected rows that is rows 0
        // to 9; for rows 2 and 5 the gap between them adds nothing.
        for (int i = 0; i < imageRows; ++i)
            expectedHeight += f.layout()->rowHeight(f.view()->getRow(rows.at(i)), false);
        QCOMPARE(size.height(), expectedHeight);
        // Never wider than the view: columns that are scrolled out do not widen the picture.
        QCOMPARE(size.width(), qMin(f.layout()->headerContentWidth(), f.layout()->width()));
        // Opaque where the rows start, faded to nothing at the bottom-right.
        QVERIFY(image.pixelColor(2, 2).alpha() > 100);
        // The very last pixel, where the fading has to end at zero.
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1).alpha(), 0);
    }

    void columnSizing_data()
    {
        QTest::addColumn<bool>("live");
        QTest::newRow("live") << true;
        QTest::newRow("preview line") << false;
    }

    void columnSizing()
    {
        QFETCH(bool, live);
        // Auto width is switched off because it would redistribute the widths and hide the exact
        // change of 40.
        TableFixture f(5, 3, QSize(600, 300), [live](GridTableView *v) {
            GridTableViewOptions::get(v)->setColumnAutoWidth(false);
            GridTableViewOptions::get(v)->setShowResizeContent(live);
        });
        GridColumn *column = f.column(0);
        const int start = column->width();
        GraphicPrimitive *header = column->columnPrimitive();
        // Two pixels inside the right edge of the header, which still counts as the sizing zone
        // and belongs to this column.
        const QPoint edge = header->mapToSite(QPoint(header->width() - 2, header->height() / 2));
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
        auto *sizing = qobject_cast<GridTableColumnSizingObject *>(f.viewport()->getDragDropObject());
        QVERIFY(sizing);
        // Sizing starts with the press itself; there is no start distance to overcome as there is
        // with cell drags.
        QCOMPARE(sizing->state(), GridDragDropObject::DragDropStarted);
        QTest::mouseMove(f.viewport(), edge + QPoint(40, 0));
        QCOMPARE(sizing->widthDelta(), 40);
        // In live mode the width follows at once. Otherwise it stays until the button is released,
        // and a preview stands in for it.
        QCOMPARE(column->width(), live ? start + 40 : start);
        QCOMPARE(bool(sizing->previewLayout()), !live);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(40, 0));
        // Both modes end with the same width.
        QCOMPARE(column->width(), start + 40);
        QVERIFY(!f.viewport()->getDragDropObject());
    }

    void rowSizingFollowsTheMouse()
    {
        TableFixture f(5, 3, QSize(600, 300));
        GridRowLayoutItem *item = f.placedItems().value(1);
        QVERIFY(item && item->dataRow());
        const int start = item->rect().height();
        GraphicPrimitive *row = item->dataRow();
        // The last pixel line of the row acts as the grip.
        const QPoint grip = row->mapToSite(QPoint(row->width() / 2, row->height() - 1));
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, grip);
        QVERIFY(qobject_cast<GridTableRowSizingObject *>(f.viewport()->getDragDropObject()));
        QTest::mouseMove(f.viewport(), grip + QPoint(0, 15));
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 15));
        f.settle();
        // The item is fetched again, because the new layout may have replaced the earlier one. The
        // row grows by exactly the distance of the mouse.
        QCOMPARE(f.placedItems().value(1)->rect().height(), start + 15);
    }

    void dragSelectsRows_data()
    {
        QTest::addColumn<bool>("rubberBand");
        QTest::newRow("follows the pointer") << false;
        QTest::newRow("rubber band") << true;
    }

    void dragSelectsRows()
    {
        QFETCH(bool, rubberBand);
        TableFixture f(20, 3, QSize(500, 400), [rubberBand](GridTableView *v) {
            v->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            v->options().setRubberBandSelection(rubberBand);
            // With cell drags enabled, the same press and move could start a drag of the row
            // instead of a selection.
            v->options().setDragEnabled(false);
        });
        // Kept for the whole test, which is possible because the view does not scroll here.
        const auto items = f.placedItems();
        auto middle = [&](int r) {
            GraphicPrimitive *row = items.value(r)->dataRow();
            return row->mapToSite(QPoint(row->width() / 3, row->height() / 2));
        };
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, middle(3));
        // A short move first, to get past the start distance within the pressed row; the second
        // move then extends the selection to row 6.
        QTest::mouseMove(f.viewport(), middle(3) + QPoint(0, 12));
        QTest::mouseMove(f.viewport(), middle(6));
        auto *selection = qobject_cast<GridTableViewSelectionObject *>(f.viewport()->getDragDropObject());
        QVERIFY(selection);
        QCOMPARE(selection->rubberBand()->visibility(), rubberBand);
        // Asks the selection for all 20 rows, so rows selected by mistake outside the range would
        // be found too.
        auto selected = [&f]() {
            QList<int> rows;
            for (int r = 0; r < 20; ++r) {
                if (f.controller()->isRowSelected(f.view()->getRow(r)))
                    rows << r;
            }
            return rows;
        };
        // When following the pointer, rows are selected during the move. With the rubber band row
        // 5 is still unselected although the band covers it: the selection is made on release.
        if (!rubberBand)
            QCOMPARE(selected(), (QList<int>{3, 4, 5, 6}));
        else
            QVERIFY(!selected().contains(5));
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, middle(6));
        // After the release both ways give the same rows.
        QCOMPARE(selected(), (QList<int>{3, 4, 5, 6}));
    }

    void dragBelowTheRowsScrolls()
    {
        TableFixture f(200, 3, QSize(500, 300), [](GridTableView *v) {
            v->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
            v->options().setDragEnabled(false);
        });
        QScrollBar *bar = f.view()->verticalScrollBar();
        QVERIFY(bar && bar->maximum() > 0);
        GraphicPrimitive *row = f.placedItems().value(2)->dataRow();
        const QPoint start = row->mapToSite(QPoint(30, row->height() / 2));
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(f.viewport(), start + QPoint(0, 12));
        // Read after the drag has begun but before the pointer leaves the viewport, so the steps
        // are counted from there.
        const int before = bar->value();
        // 20 pixels below the viewport. The move itself scrolls one step at once and starts the
        // timer for the following ones.
        QTest::mouseMove(f.viewport(), QPoint(start.x(), f.viewport()->height() + 20));
        auto *selection = qobject_cast<GridTableViewSelectionObject *>(f.viewport()->getDragDropObject());
        QVERIFY(selection);
        QCOMPARE(bar->value(), before + bar->singleStep());
        QVERIFY(selection->isScrolling());
        // Each tick of the timer scrolls one step more.
        QTimerEvent tick(selection->scrollTimerId());
        QCoreApplication::sendEvent(selection, &tick);
        QCOMPARE(bar->value(), before + 2 * bar->singleStep());
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(start.x(), f.viewport()->height() + 20));
        // Releasing outside the viewport must end the selecting as well, and the object that owns
        // the timer goes with it.
        QVERIFY(!f.viewport()->getDragDropObject());
    }
};

// Provides main() with an application object, needed for the widgets, cursors and drag events used
// above.
QTEST_MAIN(tst_GridDragObjects)
#include "tst_griddragobjects.moc"
