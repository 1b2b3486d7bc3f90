/*
 * Drives a table view through a shown grid widget and checks what a user would meet: painted
 * cells, hit testing, scrolling, sorting, column order, focus and editing. Apart from the
 * placeholder and vertical-view tests, which build a bare Grid, each test makes its own Fixture,
 * asks the view for its layout and waits until the window is exposed before it looks at geometry.
 * Positions are not hard-coded for clicks: they come from the grid's hit list or a header
 * primitive, and are fed back as mouse events on the viewport. Results that depend on a later
 * layout or paint are polled with the QTRY macros, while plain comparisons demand that the effect
 * is there as soon as the call returns.
 */
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "graphicprimitive.h"
#include "gridviewprimitivebase.h"
#include "scrollablegraphicprimitive.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>

// A grid with a table view over a model, shown offscreen, with the primitives.
class tst_GridTableView : public QObject
{
    Q_OBJECT

private:
    // The shared setup for one test: model, grid and view, with helpers that turn the grid's hit
    // list into answers about columns and cells. The grid is shown in the constructor, but
    // exposure comes later, so a test has to wait for it before reading rectangles.
    struct Fixture
    {
        // Declared before the grid so that it is destroyed after it; the view never outlives the
        // model it was given, unless a test resets the model on purpose.
        std::unique_ptr<QStandardItemModel> model;
        Grid grid;
        // Points at the grid's root view, which the constructor fetches; the fixture does not
        // delete it.
        GridTableView *view = nullptr;
        explicit Fixture(int rows = 200, int columns = 4)
        {
            model = makeModel(rows, columns);
            grid.resize(640, 400);
            grid.setViewType(Grid::TableView);
            // The static_cast is unchecked and holds only because the view type was set to
            // TableView just before.
            view = static_cast<GridTableView *>(grid.rootView());
            view->setModel(model.get());
            grid.show();
        }
        // Takes the column's index, not its visual position, so column(0) stays the same column
        // after it is moved. The result is null if the cast fails, and callers dereference it
        // directly.
        GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
        // Filters a hit list fetched afresh on each call. Rectangles kept from an earlier call go
        // stale once the view scrolls or columns move, so call it again after such a change.
        QList<GridHitInfo> hits(GridHitInfo::Info info) const
        {
            QList<GridHitInfo> result;
            // Const, so that the range-based loop does not detach the list.
            const QList<GridHitInfo> all = grid.hitInfoAll();
            for (const GridHitInfo &hit : all) {
                if (hit.info() == info)
                    result.append(hit);
            }
            return result;
        }
        // Finds the topmost cell of a column by comparing the top edges of the hits, without
        // relying on the order of the list. If the column has no cell yet, a default hit comes
        // back, which is why callers poll until info() is Cell. After scrolling, its row index
        // tells which row is first on screen.
        GridHitInfo cellHit(int column) const
        {
            GridHitInfo top;
            for (const GridHitInfo &hit : hits(GridHitInfo::Cell)) {
                // An Unknown info in top means that nothing has been found yet, so the first match
                // is taken without comparing rectangles.
                if (hit.columnIndex() == column && (top.info() == GridHitInfo::Unknown || hit.rect().top() < top.rect().top()))
                    top = hit;
            }
            return top;
        }
    };

private Q_SLOTS:
    // A grid that was given no view type and no model must still paint something, yet report no
    // hits.
    void placeholderWithoutView()
    {
        Grid grid;
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage image = grid.grab().toImage();
        // Something is drawn inside the frame: the placeholder is not a flat fill.
        const QRgb corner = image.pixel(image.width() / 2, 5);
        // Samples every third pixel at least 10 pixels inside the image and stops at the first
        // that differs from the reference taken at the top centre.
        bool varied = false;
        for (int y = 10; y < image.height() - 10 && !varied; y += 3) {
            for (int x = 10; x < image.width() - 10 && !varied; x += 3)
                varied = image.pixel(x, y) != corner;
        }
        QVERIFY(varied);
        QCOMPARE(grid.hitInfoAll().size(), 0);
    }

    void showsRowsAndHeaders()
    {
        Fixture f;
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(!f.hits(GridHitInfo::ColumnHeader).isEmpty());
        QCOMPARE(f.hits(GridHitInfo::ColumnHeader).size(), 4);
        // Takes the cell's rectangle from the hit list and then asks the grid what lies at its
        // centre, so the list and the point lookup must agree on row 0, column 1.
        const GridHitInfo cell = f.cellHit(1);
        QCOMPARE(int(cell.info()), int(GridHitInfo::Cell));
        QCOMPARE(cell.row().rowIndex(), 0);
        QCOMPARE(f.grid.hitInfo(cell.rect().center()).row().rowIndex(), 0);
        QCOMPARE(f.grid.hitInfo(cell.rect().center()).columnIndex(), 1);
        const GridHitInfo header = f.grid.hitInfo(f.hits(GridHitInfo::ColumnHeader).first().rect().center());
        QCOMPARE(int(header.info()), int(GridHitInfo::ColumnHeader));
        // A header belongs to no row, which shows as row index -1.
        QCOMPARE(header.row().rowIndex(), -1);
        const QImage image = f.grid.grab().toImage();
        QVERIFY(!image.isNull());
    }

    // Two separate clicks on the same header take the sort order from 1 to 2, and the second order
    // is then checked on the data itself.
    void headerClickSorts()
    {
        Fixture f(20);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(f.column(0)->columnPrimitive());
        GraphicPrimitive *header = f.column(0)->columnPrimitive();
        // mapToSite turns the header's own coordinates into those used for the mouse events on the
        // viewport.
        const QPoint centre = header->mapToSite(QPoint(header->width() / 3, header->height() / 2));
        int clicked = 0;
        connect(f.view, &GridViewBase::columnClicked, this, [&clicked](ColumnClickEventArgs *) { ++clicked; });
        // The pointer is moved first and the hover state awaited, so the press arrives on a header
        // that already knows the mouse is over it.
        QTest::mouseMove(f.grid.viewport(), centre);
        QTRY_VERIFY(header->isMouseOver());
        pressAndRelease(f.grid.viewport(), centre);
        QTRY_COMPARE(clicked, 1);
        QCOMPARE(int(f.column(0)->sortOrder()), 1);
        // Far enough apart not to count as a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        pressAndRelease(f.grid.viewport(), centre);
        QTRY_COMPARE(int(f.column(0)->sortOrder()), 2);
        // The values sort as text, not as numbers: among r0c0 to r19c0 the greatest is r9c0,
        // because the character 9 beats the 1 that starts r19c0. So in order 2 row 0 shows r9c0.
        QCOMPARE(f.view->getRow(0).modelIndex(0).data().toString(), QStringLiteral("r9c0"));
    }

    void scrolls()
    {
        Fixture f(500);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(f.cellHit(0).info() == GridHitInfo::Cell);
        QCOMPARE(f.cellHit(0).row().rowIndex(), 0);
        QScrollBar *bar = f.grid.verticalScrollBar();
        // The range is set once the content has been measured; until the maximum is above 0,
        // setValue would be clamped back to 0.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->singleStep() * 10);
        QTRY_VERIFY(f.cellHit(0).row().rowIndex() > 0);
        const int first = f.cellHit(0).row().rowIndex();
        // A loose lower bound: ten single steps must pass at least five rows, so the test does not
        // depend on the exact row height.
        QVERIFY(first >= 5);
    }

    void wheelScrollsRows()
    {
        Fixture f(500);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(f.grid.verticalScrollBar()->maximum() > 0);
        const QPoint pos = f.cellHit(1).rect().center();
        // An angle delta of -120 is one wheel notch towards the user, which scrolls down. The
        // pixel delta is left empty, so only the angle can drive the scrolling.
        QWheelEvent wheel(QPointF(pos), f.grid.viewport()->mapToGlobal(QPointF(pos)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.grid.viewport(), &wheel);
        QTRY_VERIFY(f.grid.verticalScrollBar()->value() > 0);
        QTRY_VERIFY(f.cellHit(0).row().rowIndex() > 0);
    }

    // Focusing row 300 by code, without naming an activation reason, must scroll until a cell of
    // that row appears among the hits.
    void focusScrollsIntoView()
    {
        Fixture f(500);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(f.view->setCellFocus(300, 0));
        QTRY_VERIFY(f.grid.verticalScrollBar()->value() > 0);
        // Collects the hits anew at each call, so the polling below sees the rows as they are
        // after the scroll.
        auto shown = [&f]() {
            for (const GridHitInfo &hit : f.hits(GridHitInfo::Cell)) {
                if (hit.row().rowIndex() == 300)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(shown());
    }

    // The counterpart of focusScrollsIntoView: with OtherMouseEvents as the reason, focus moves to
    // the same far row but the scroll bar stays at 0.
    void mousePolicyFocusDoesNotScroll()
    {
        Fixture f(500);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Starts at -1, so 300 can only have come from the signal, which has to be emitted before
        // setCellFocus returns.
        int reported = -1;
        connect(f.view, &GridViewBase::focusRowChanged, this, [&reported](int, int row) { reported = row; });
        QVERIFY(f.view->setCellFocus(300, 0, Qt::NoModifier, GridEditor::OtherMouseEvents));
        QCOMPARE(reported, 300);
        QCOMPARE(f.grid.verticalScrollBar()->value(), 0);
    }

    void fixingColumnsMovesThem()
    {
        Fixture f(10, 5);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Fixed at the right with none there: after the last visible column.
        f.column(1)->setFixedPosition(Orvane::AtEnd);
        // The visual order goes from 0 1 2 3 4 to 0 2 3 4 1: column 1 takes the last place, visual
        // index 4.
        QTRY_COMPARE(f.column(1)->visualIndex(), 4);
        QCOMPARE(f.view->getLastColumn(), f.column(1));
        // Fixed at the left: right after the last left-fixed column.
        f.column(3)->setFixedPosition(Orvane::AtBeginning);
        // The order is now 3 0 2 4 1. Fixing column 4 next puts it behind column 3 rather than in
        // front, giving 3 4 0 2 1.
        QCOMPARE(f.column(3)->visualIndex(), 0);
        f.column(4)->setFixedPosition(Orvane::AtBeginning);
        QCOMPARE(f.column(4)->visualIndex(), 1);
        QCOMPARE(f.view->getFirstColumn(), f.column(3));
        // Unfixing puts it back at the place of the remaining fixed column.
        f.column(3)->setFixedPosition(Orvane::NoPosition);
        QCOMPARE(int(f.column(3)->fixedPosition()), 0);
        QCOMPARE(f.view->getFirstColumn(), f.column(4));
    }

    // Moving column 0 to visual index 3 gives the order 1 2 3 0. The signal carries the old visual
    // index, 0, and not the new one.
    void movingAColumnReportsWhereItCameFrom()
    {
        Fixture f(5, 4);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QList<int> from;
        connect(f.view, &GridViewBase::columnMoved, this,
                [&from](const GridColumnBase *, int visual) { from.append(visual); });
        f.column(0)->setVisualIndex(3);
        // Comparing the whole list also checks that one move emits the signal exactly once.
        QCOMPARE(from, QList<int>{0});
        QCOMPARE(f.column(0)->visualIndex(), 3);
        // The index identifies the column and survives the move; only the visual index changes.
        QCOMPARE(f.column(0)->index(), 0);
        QCOMPARE(f.view->getFirstColumn(), f.column(1));
        QCOMPARE(f.view->getLastColumn(), f.column(0));
        QCOMPARE(f.view->getNextColumn(f.column(3)), f.column(0));
    }

    // Under automatic width the last column cannot be resized by hand, while the ones before it
    // still can unless their own sizing flag is off.
    void lastColumnKeepsItsWidthUnderAutoWidth()
    {
        Fixture f(10, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(f.column(2)->isShowingLast());
        // The last column is resizable as long as automatic width is off, so the change below is
        // due to that option alone.
        QVERIFY(f.view->isHorizontalResizable(f.column(2)));
        f.view->tableOptions().setColumnAutoWidth(true);
        QVERIFY(!f.view->isHorizontalResizable(f.column(2)));
        QVERIFY(f.view->isHorizontalResizable(f.column(1)));
        f.column(1)->setHorSizingEnabled(false);
        QVERIFY(!f.view->isHorizontalResizable(f.column(1)));
        // With sizing switched off on column 1, the search backwards lands on column 0, while the
        // search forwards from column 1 returns column 1 itself.
        QCOMPARE(f.view->getPreviousResizeColumn(f.column(1)), f.view->getColumn(0));
        QCOMPARE(f.view->getNextResizeColumn(f.column(1)), f.view->getColumn(1));
    }

    // Scrolling to a column that lies beyond the right edge goes just far enough to line up its
    // right edge with that of the layout.
    void scrollToColumnAlignsTheEnd()
    {
        Fixture f(10, 12);
        QVERIFY(f.view->layout());
        // Twelve columns of 120 make 1440 pixels against a grid 640 wide. Column 8 ends at least
        // 1080 pixels from the start, so it cannot be in full view without scrolling.
        for (int i = 0; i < 12; ++i)
            f.column(i)->setWidth(120);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(f.grid.horizontalScrollBar()->maximum() > 0);
        f.view->scrollToColumn(8, false);
        GraphicPrimitive *header = f.column(8)->columnPrimitive();
        QVERIFY(header);
        QTRY_VERIFY(f.grid.horizontalScrollBar()->value() > 0);
        // Read once, after the bar has moved; the retry below re-evaluates only the layout's edge,
        // so the header must already be in its final place here.
        const int right = header->mapToSite(QPoint(header->width(), 0)).x();
        GraphicPrimitive *layout = f.column(0)->columnPrimitive()->control()->rootPrimitive();
        QTRY_COMPARE(right, layout->mapToSite(QPoint(layout->width(), 0)).x());
    }

    void editingPostsToTheModel()
    {
        // Declared before the fixture so that it outlives the view, whose signals append to it
        // through a captured reference.
        QStringList events;
        Fixture f(20, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(f.view->setCellFocus(2, 1));
        connect(f.view, &GridViewBase::editorStarted, this, [&events](EditorEventArgs *args) {
            events << QStringLiteral("started %1").arg(args->row().rowIndex());
        });
        connect(f.view, &GridViewBase::editorStoped, this, [&events](EditorEventArgs *args) {
            events << QStringLiteral("stopped %1").arg(args->row().rowIndex());
        });
        QVERIFY(f.view->showEditor());
        QVERIFY(f.view->isEditing());
        QVERIFY(f.view->editingPrimitive());
        // The cast also checks the kind of editor: a text cell must be edited in a QLineEdit,
        // filled with the cell's current value.
        auto *edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("r2c1"));
        // Selecting everything makes the typed text replace r2c1 instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("edited"));
        QVERIFY(f.view->isModified());
        // Closing posts the value: the model is compared right afterwards, with no return to the
        // event loop.
        QVERIFY(f.view->closeEditor());
        QVERIFY(!f.view->isEditing());
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("edited"));
        QCOMPARE(events, QStringList({QStringLiteral("started 2"), QStringLiteral("stopped 2")}));

        // A cancelled edit leaves the model as it was.
        QVERIFY(f.view->showEditor());
        // Fetched again, because the widget of the first edit cannot be assumed to serve the
        // second one.
        edit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("dropped"));
        f.view->cancelEditing();
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("edited"));
    }

    // Keys sent to the grid itself must reach the view. Each step waits for its effect before the
    // next key, taking focus from row 0, column 0 to row 1 and then to column 1.
    void keysReachTheView()
    {
        Fixture f(30, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(f.view->setCellFocus(0, 0));
        f.grid.setFocus();
        QTest::keyClick(&f.grid, Qt::Key_Down);
        QTRY_COMPARE(f.view->focusedRowIndex(), 1);
        QTest::keyClick(&f.grid, Qt::Key_Right);
        QTRY_COMPARE(f.view->focusedColumnIndex(), 1);
        // The default activation policy opens editors on Enter (not on F2).
        QTest::keyClick(&f.grid, Qt::Key_F2);
        QVERIFY(!f.view->isEditing());
        QTest::keyClick(&f.grid, Qt::Key_Return);
        QTRY_VERIFY(f.view->isEditing());
        f.view->cancelEditing();
    }

    // In the vertical view records run sideways, so up and down change the column while left and
    // right change the row. From row 2, column 1 the four moves give column 2, row 3, column 1 and
    // row 2, ending where they began. The grid is never shown, as navigation needs no painted
    // cells.
    void verticalViewTurnsTheArrows()
    {
        auto model = makeModel(10, 4);
        Grid grid;
        grid.resize(500, 300);
        grid.setViewType(Grid::TableViewVertical);
        auto *view = static_cast<GridTableView *>(grid.rootView());
        QVERIFY(view->layout());
        view->setModel(model.get());
        QCOMPARE(view->orientation(), Qt::Vertical);
        QVERIFY(view->setCellFocus(2, 1));
        view->navigateDown(Qt::NoModifier);
        QCOMPARE(view->focusedColumnIndex(), 2);
        QCOMPARE(view->focusedRowIndex(), 2);
        view->navigateRight(Qt::NoModifier);
        QCOMPARE(view->focusedRowIndex(), 3);
        view->navigateUp(Qt::NoModifier);
        QCOMPARE(view->focusedColumnIndex(), 1);
        view->navigateLeft(Qt::NoModifier);
        QCOMPARE(view->focusedRowIndex(), 2);
        // Detaches the model while both objects are still alive.
        view->setModel(nullptr);
    }

    // A single click on a cell only moves the focus; the double click that follows opens the
    // editor.
    void doubleClickOpensTheEditor()
    {
        Fixture f(20, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_VERIFY(f.cellHit(2).info() == GridHitInfo::Cell);
        QRect cell;
        for (const GridHitInfo &hit : f.hits(GridHitInfo::Cell)) {
            if (hit.row().rowIndex() == 3 && hit.columnIndex() == 2)
                cell = hit.rect();
        }
        // The rectangle stays null, and so invalid, if no cell for row 3, column 2 was found.
        QVERIFY(cell.isValid());
        QWidget *viewport = f.grid.viewport();
        QTest::mouseMove(viewport, cell.center());
        pressAndRelease(viewport, cell.center());
        QTRY_COMPARE(f.view->focusedRowIndex(), 3);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        QVERIFY(!f.view->isEditing());
        const QPointF global = viewport->mapToGlobal(QPointF(cell.center()));
        // Built by hand to follow the click above with the order Qt delivers for a real double
        // click: press, release, double click, release. The left button counts as held in the
        // first event and no longer in the release.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(cell.center()), global, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(viewport, &dbl);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(cell.center()), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
        QTRY_VERIFY(f.view->isEditing());
        f.view->cancelEditing();
    }

    // The model is deleted while an editor is open on one of its cells. The view has to let go of
    // it during the deletion, since the checks run at once, without the event loop.
    void modelDeletedUnderTheGrid()
    {
        Fixture f(50, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(f.view->setCellFocus(4, 1));
        QVERIFY(f.view->showEditor());
        f.model.reset();
        QVERIFY(!f.view->isEditing());
        QCOMPARE(f.view->getRowCount(), 0);
        // Painting must also work with no model behind the view.
        const QImage image = f.grid.grab().toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(f.grid.hitInfo(QPoint(50, 60)).row().rowIndex(), -1);
    }

    // Removing the column under an open editor ends the edit, reported exactly once, and leaves no
    // modified state behind.
    void removingTheEditedColumnClosesTheEditor()
    {
        Fixture f(10, 3);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(f.view->showEditor());
        int stopped = 0;
        connect(f.view, &GridViewBase::editorStoped, this, [&stopped](EditorEventArgs *) { ++stopped; });
        QVERIFY(f.view->removeColumn(1));
        QVERIFY(!f.view->isEditing());
        QVERIFY(!f.view->isModified());
        QCOMPARE(stopped, 1);
        QVERIFY(!f.grid.grab().isNull());
    }

    // Two ways to get no editor, with different results: a handler that marks the start as handled
    // makes showEditor return true, while a cell that is not editable makes it return false.
    void refusedStartOpensNoEditor()
    {
        Fixture f(5, 2);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QVERIFY(f.view->setCellFocus(1, 0));
        connect(f.view, &GridViewBase::editorStarting, this, [](EditorEventArgs *args) { args->setHandled(true); });
        QVERIFY(f.view->showEditor());
        QVERIFY(!f.view->isEditing());
        f.model->item(1, 1)->setEditable(false);
        QVERIFY(f.view->setCellFocus(1, 1));
        // Drops the handler, so the refusal below can only come from the item's own flag.
        disconnect(f.view, &GridViewBase::editorStarting, this, nullptr);
        QVERIFY(!f.view->showEditor());
    }

    // Each header's hit names its own column; a cell's hit gives its row and model index.
    void hitsNameTheirColumnAndModelIndex()
    {
        Fixture f(20, 4);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QTRY_COMPARE(f.hits(GridHitInfo::ColumnHeader).size(), 4);
        QList<int> columns;
        for (const GridHitInfo &hit : f.hits(GridHitInfo::ColumnHeader)) {
            const GridHitInfo at = f.grid.hitInfo(hit.rect().center());
            QCOMPARE(int(at.info()), int(GridHitInfo::ColumnHeader));
            QVERIFY(!at.row().isValid());
            QVERIFY(!at.modelIndex().isValid());
            columns << at.columnIndex();
        }
        // Sorted because the order of the hits is not part of what is checked; each index from 0
        // to 3 must occur once.
        std::sort(columns.begin(), columns.end());
        QCOMPARE(columns, QList<int>({0, 1, 2, 3}));
        // Moved to the front, a column keeps its index.
        f.column(2)->setFixedPosition(Orvane::AtBeginning);
        // Finds the header furthest to the left by its rectangle and asks the grid which column is
        // there, so it tests what is on screen rather than the stored order.
        const auto leftmost = [&f] {
            QRect left;
            for (const GridHitInfo &hit : f.hits(GridHitInfo::ColumnHeader)) {
                if (left.isNull() || hit.rect().left() < left.left())
                    left = hit.rect();
            }
            return f.grid.hitInfo(left.center()).columnIndex();
        };
        QTRY_COMPARE(leftmost(), 2);
        const GridHitInfo cell = f.cellHit(3);
        QCOMPARE(cell.row().rowIndex(), 0);
        QCOMPARE(cell.row().type(), GridRow::DataRow);
        QCOMPARE(cell.modelIndex(), f.model->index(0, 3));
        // A hit can also be built by hand: its row and model index follow from the view, row 5 and
        // column 1, whatever the rectangle says.
        const GridHitInfo made(GridHitInfo::Cell, f.view, QRect(1, 2, 3, 4), 5, 1);
        QCOMPARE(made.row().rowIndex(), 5);
        QCOMPARE(made.columnIndex(), 1);
        QCOMPARE(made.modelIndex(), f.model->index(5, 1));
        QCOMPARE(made.view(), f.view);
    }

    // Cells of a column fixed at the right are painted, hit and selectable in every scrolling row.
    void columnFixedAtTheRightTakesClicks()
    {
        Fixture f(30, 20);
        QVERIFY(f.view->layout());
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.column(1)->setFixedPosition(Orvane::AtEnd);
        QTRY_VERIFY(f.hits(GridHitInfo::ColumnHeader).size() >= 2);
        // The other columns scroll under it.
        QScrollBar *hbar = f.grid.horizontalScrollBar();
        QTRY_VERIFY(hbar->maximum() > 0);
        // Halfway along, the scrolling columns have moved while the fixed one must keep its place
        // at the right.
        hbar->setValue(hbar->maximum() / 2);
        QRect cell;
        // The inner lambda runs again at each retry and assigns its result to cell, so the
        // rectangle used below is the one from the try that succeeded.
        QTRY_VERIFY((cell = [&] {
                        for (const GridHitInfo &hit : f.grid.hitInfoAll()) {
                            if (hit.info() == GridHitInfo::Cell && hit.row().rowIndex() == 3 && hit.columnIndex() == 1)
                                return hit.rect();
                        }
                        return QRect();
                    }()).isValid());
        QWidget *viewport = f.grid.viewport();
        // The cell must lie wholly inside the viewport and in its right half, which it would not
        // do if it scrolled along with its neighbours.
        QVERIFY(cell.right() < viewport->width());
        QVERIFY(cell.center().x() > viewport->width() / 2);
        const GridHitInfo at = f.grid.hitInfo(cell.center());
        QCOMPARE(int(at.info()), int(GridHitInfo::Cell));
        QCOMPARE(at.columnIndex(), 1);
        QCOMPARE(at.row().rowIndex(), 3);
        pressAndRelease(viewport, cell.center());
        QTRY_COMPARE(f.view->focusedRowIndex(), 3);
        QCOMPARE(f.view->focusedColumnIndex(), 1);
        // The cell's text is painted.
        const QImage image = f.grid.viewport()->grab().toImage();
        // The reference pixel is taken near the lower right corner of the cell, after the click,
        // so a focus colour affects both sides of the comparison. The loops stay two pixels inside
        // so that border lines do not pass for text.
        const QColor background = image.pixelColor(cell.right() - 2, cell.bottom() - 1);
        bool painted = false;
        for (int x = cell.left() + 2; x < cell.right() - 2 && !painted; ++x) {
            for (int y = cell.top() + 2; y < cell.bottom() - 2 && !painted; ++y)
                painted = image.pixelColor(x, y) != background;
        }
        QVERIFY(painted);
    }

    // Scrolling through the view's primitive and through the grid's scroll bars is one scrolling.
    void primitiveAndScrollBarsScrollAlike()
    {
        Fixture f(300, 12);
        GraphicPrimitive *root = f.view->layout();
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // The unchecked cast relies on the table view's layout being a scrollable primitive.
        auto *layout = static_cast<ScrollableGraphicPrimitive *>(f.view->layout());
        QScrollBar *bar = f.grid.verticalScrollBar();
        // Makes sure that an offset of eight steps fits in the range, or the bar would clamp it
        // and the comparisons would fail.
        QTRY_VERIFY(bar->maximum() > bar->singleStep() * 10);
        const int offset = bar->singleStep() * 8;
        // Gives the primitive an offset of its own, which the bar must then overwrite.
        layout->setScrollY(25);
        QCOMPARE(layout->scrollY(), 25);
        bar->setValue(offset);
        QCOMPARE(layout->scrollY(), offset);
        QTRY_VERIFY(f.cellHit(0).row().rowIndex() > 0);
        const int first = f.cellHit(0).row().rowIndex();
        bar->setValue(0);
        QCOMPARE(layout->scrollY(), 0);
        QTRY_COMPARE(f.cellHit(0).row().rowIndex(), 0);
        // Unlike setScrollY, this moves the bar as well, and must show the same first row as when
        // the bar was moved to that offset.
        layout->scrollVerChanged(offset);
        QCOMPARE(layout->scrollY(), offset);
        QCOMPARE(bar->value(), offset);
        QTRY_COMPARE(f.cellHit(0).row().rowIndex(), first);
        QScrollBar *hbar = f.grid.horizontalScrollBar();
        QTRY_VERIFY(hbar->maximum() > 0);
        hbar->setValue(hbar->maximum());
        QCOMPARE(layout->scrollX(), hbar->maximum());
        layout->scrollHorChanged(0);
        QCOMPARE(hbar->value(), 0);
        // Set on the primitive alone, the offset reaches the bar with the next layout.
        layout->setScrollY(12);
        f.view->layout()->updateLayout();
        QCOMPARE(bar->value(), 12);
        QCOMPARE(layout->scrollY(), 12);
    }
};

// Creates the application object, runs the private slots as tests and supplies main. The moc
// include after it is needed because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_GridTableView)
#include "tst_gridtableview.moc"
