/*
 * Drives real grids through options, model edits, scroll bars and simulated input, then reads back
 * item geometry, pool contents, controller state and rendered pixels. Except for the placeholder,
 * edge zone and vertical view tests, a test builds its own TableFixture, so no grid or model is
 * shared between them. After a change, a test calls settle(), or updateRowsScrollTimeout() for a
 * single scroll pass, before it reads the placed items, because layout follows a change in a later
 * pass. Qt Test runs a slot once per row of its matching _data slot, and a failed QVERIFY or
 * QCOMPARE returns from the slot at once, so null checks protect the lines after them.
 */
#include "primitivestestsupport.h"

#include "gridcellbutton.h"
#include "gridcellprimitive.h"
#include "gridcolumnbuttons.h"
#include "grideventargs.h"
#include "gridheaderpanelprimitive.h"
#include "gridprimitivehelpers.h"
#include "gridrowheaderprimitive.h"
#include "gridrowprimitives.h"
#include "gridviewport.h"

#include <QtGui/QImage>

#include <algorithm>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

namespace {

// Reaches the new-row pulse of an engine, which otherwise runs only while a new row is edited.
class PulseEngine : public GridTableRowsLayoutEngine
{
public:
    using GridTableRowsLayoutEngine::GridTableRowsLayoutEngine;
    // Starts the pulse at full opacity, so the first step() falls from a known 1.0. The item is
    // set directly and the steps are called by hand, so the test does not depend on elapsed time.
    void pulseOn(GridRowLayoutItem *item)
    {
        m_pulseItem = item;
        item->setOpacity(1.0);
    }
    void step() { pulseStep(); }
};

} // namespace

// The table view primitive end to end: painting, row metrics and scrolling,
// the item pool, header clicks and signals raised while painting.
class tst_GridTableViewPrimitive : public QObject
{
    Q_OBJECT

private:
    // Counts the different pixel values inside rect, which is in the image's own pixels. Callers
    // compare the result with 2: a flat background with one line colour gives at most 2, so a
    // higher count means that text or a picture was drawn.
    static int distinctColors(const QImage &image, const QRect &rect)
    {
        QSet<QRgb> colors;
        // Clipping keeps image.pixel() inside the image. A rect wholly outside becomes empty, the
        // loops do not run and the result is 0. QRect's bottom() and right() are the last pixels
        // inside, hence the <= in the loops.
        const QRect r = rect.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                colors.insert(image.pixel(x, y));
        }
        return int(colors.size());
    }
    // grab() paints the widget before it returns, so calls that discard the image still force a
    // full paint and would expose a crash in it. Format_RGB32 has no real alpha channel, so pixels
    // compare by colour alone.
    static QImage grabViewport(const TableFixture &f)
    {
        return f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private Q_SLOTS:
    void placeholderWithoutView_data()
    {
        // 0.0 is not a usable ratio: it marks the data row in which grab() picks the ratio itself.
        QTest::addColumn<qreal>("ratio");
        // The ratio of the screen the grid is on, and a picture of twice as many
        // device pixels as logical ones whatever the screen.
        QTest::newRow("screen") << 0.0;
        QTest::newRow("ratio 2") << 2.0;
    }

    void placeholderWithoutView()
    {
        QFETCH(qreal, ratio);
        // No view type is set on this grid, so it has no root view and the viewport paints its
        // placeholder instead of rows.
        Grid grid;
        grid.resize(400, 200);
        grid.show();
        auto *viewport = qobject_cast<GridViewport *>(grid.gridViewport());
        QVERIFY(viewport);
        QVERIFY(!viewport->rootView());
        QImage image;
        if (ratio == 0.0) {
            image = viewport->grab().toImage();
        } else {
            // The pixmap is sized in device pixels and told its ratio before rendering, so the
            // painter still works in logical coordinates. At ratio 2 one logical pixel of the
            // viewport fills 2 × 2 pixels of the picture.
            QPixmap picture(viewport->size() * ratio);
            picture.setDevicePixelRatio(ratio);
            viewport->render(&picture);
            image = picture.toImage();
        }
        image = image.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), viewport->size() * image.devicePixelRatio());
        // A gray frame one logical pixel wide along each edge: every device pixel
        // of that logical pixel, from the very edge inwards.
        const int thick = qRound(image.devicePixelRatio());
        const int w = image.width();
        const int h = image.height();
        // Samples the middle of the four edges, moving inwards one device pixel at a time. At
        // ratio 2, thick is 2, so the right edge is read at w - 1 and w - 2; a frame drawn one
        // device pixel wide would fail on the second turn.
        for (int i = 0; i < thick; ++i) {
            QCOMPARE(QColor(image.pixel(i, h / 2)), QColor(Qt::gray));
            QCOMPARE(QColor(image.pixel(w - 1 - i, h / 2)), QColor(Qt::gray));
            QCOMPARE(QColor(image.pixel(w / 2, i)), QColor(Qt::gray));
            QCOMPARE(QColor(image.pixel(w / 2, h - 1 - i)), QColor(Qt::gray));
        }
        // Something drawn in the middle (the logo and the text).
        QVERIFY(distinctColors(image, QRect(thick, thick, w - 2 * thick, h - 2 * thick)) > 2);
    }

    void grabShowsHeadersAndRows()
    {
        TableFixture f(50, 3);
        GridColumn *column = f.column(0);
        QVERIFY(column);
        GraphicPrimitive *header = column->columnPrimitive();
        QVERIFY(header);
        QVERIFY(header->visibility());
        QVERIFY(header->height() > 0);
        const QHash<int, GridRowLayoutItem *> items = f.placedItems();
        QVERIFY(items.contains(0));
        GraphicPrimitive *cell = items.value(0)->cellPrimitive(0);
        QVERIFY(cell && cell->visibility());
        // mapToSite() turns a primitive's own origin into viewport coordinates, which is what lets
        // the same rectangles be looked up in the grabbed image.
        const QRect headerRect(header->mapToSite(QPoint(0, 0)), header->size());
        const QRect cellRect(cell->mapToSite(QPoint(0, 0)), cell->size());
        QVERIFY(cellRect.top() >= headerRect.bottom());
        const QImage image = grabViewport(f);
        // The caption and the value are drawn: more than the panel colours in each.
        QVERIFY(distinctColors(image, headerRect) > 2);
        QVERIFY(distinctColors(image, cellRect) > 2);
    }

    // In row mode the scroll bar counts only the scrolling rows, while the row indexes the layout
    // reports also count the pinned rows before them.
    void rowModeScrollWithPinnedRows()
    {
        TableFixture f(40, 2);
        f.controller()->getGridRow(0).setPinned(true);
        f.controller()->getGridRow(1).setPinned(true);
        f.settle();
        QCOMPARE(f.controller()->getPinnedGridRowAtBeginningCount(), 2);
        // One row is 24 units of the scroll bar, so 48 scrolls two rows away. The pinned rows 0
        // and 1 come first, then rows 2 and 3 are passed, which leaves row 4 as the first visible
        // one with nothing left over.
        f.view()->verticalScrollBar()->setValue(48);
        f.settle();
        int remainder = -1;
        QCOMPARE(f.layout()->firstVisibleRow(&remainder), 4);
        QCOMPARE(remainder, 0);
        QCOMPARE(f.engine()->firstScrollingRowIndex(), 4);
        // The pinned rows stay placed above the scrolling ones.
        const QHash<int, GridRowLayoutItem *> items = f.placedItems();
        QCOMPARE(items.value(0)->kind(), int(GridRowLayoutItem::PinnedRowKind));
        QCOMPARE(items.value(1)->kind(), int(GridRowLayoutItem::PinnedRowKind));
        // Row 2 is the first scrolling row, so its absence shows that the scroll took effect and
        // that the pinned rows were not simply counted as scrolled.
        QVERIFY(!items.contains(2));
    }

    // The fixed area at the top stacks the new row, a splitter, the pinned rows and a second
    // splitter. Row heights are set by hand, so the expected offsets do not depend on the style's
    // font.
    void fixedTopExtentWithNewRowAndPinnedRows()
    {
        TableFixture f(10, 2, QSize(400, 300), [](GridTableView *view) {
            view->options().setGridLines(Orvane::LinesHorizontal);
            view->options().setGridLineWidth(1);
            view->options().setCellHeight(20);
            view->options().setNewRowPlace(Orvane::AtBeginning);
        });
        GridViewPrimitiveBase *layout = f.layout();
        f.controller()->getGridRow(0).setPinned(true);
        f.controller()->getGridRow(1).setPinned(true);
        layout->setRowState(f.controller()->getGridRow(0), GridViewPrimitiveBase::RowSizeRole, 20.0);
        layout->setRowState(f.controller()->getGridRow(1), GridViewPrimitiveBase::RowSizeRole, 22.0);
        f.settle();
        // The cell height of 20 plus the horizontal grid line of 1.
        QCOMPARE(layout->newRowHeight(), 21);
        GridRowsPrimitiveAbstract *rows = layout->rowsPrimitive();
        // The extents are recalculated explicitly before they are read, and updateLayout() then
        // places the splitters from them.
        rows->updateFixedExtents();
        // 73 in all: new row 21, splitter 5, pinned rows 20 and 22, splitter 5. The stored pinned
        // heights enter the sum as they are, with no grid line added.
        QCOMPARE(rows->fixedTopExtent(), 21 + 5 + 20 + 22 + 5);
        QCOMPARE(rows->fixedBottomExtent(), 0);
        rows->updateLayout();
        // The splitter under the pinned rows starts at 21 + 5 + 20 + 22 = 68 and is 5 high, so it
        // ends exactly at the fixed extent of 73.
        QCOMPARE(rows->topSplitter()->rect(), QRect(0, 68, rows->topSplitter()->width(), 5));
        QVERIFY(rows->topSplitter()->visibility());
        QVERIFY(!rows->bottomSplitter()->visibility());
        // The first pinned row starts below the new row and its splitter: 21 + 5 = 26.
        QCOMPARE(f.placedItems().value(0)->rect().top(), 26);
    }

    // In pixel mode the scroll offset is a distance in pixels, so the first visible row may be
    // cut. The remainder is how many of its pixels lie above the top of the area.
    void pixelModeFindsRowAndRemainder()
    {
        TableFixture f(3, 1, QSize(300, 60), [](GridTableView *view) {
            view->options().setScrollRowStyle(Orvane::ScrollByPixel);
        });
        GridViewPrimitiveBase *layout = f.layout();
        // Uneven heights make the result depend on summing the real row sizes; dividing the offset
        // by one common height could pass by chance if they were equal.
        const int heights[] = {20, 30, 20};
        for (int i = 0; i < 3; ++i)
            layout->setRowState(f.controller()->getGridRow(i), GridViewPrimitiveBase::RowSizeRole, heights[i]);
        // The offsets are the grid's scroll bar values: the bar needs its range first.
        f.settle();
        // The area must be low enough for the bar to reach 25, or the offset set next would be out
        // of its range.
        QVERIFY(f.grid->verticalScrollBar()->maximum() >= 25);
        layout->setViewScroll(Qt::Vertical, 25);
        int remainder = -1;
        // Row 0 covers offsets 0 to 19 and row 1 covers 20 to 49, so 25 falls 5 pixels into row 1.
        QCOMPARE(layout->firstVisibleRow(&remainder), 1);
        QCOMPARE(remainder, 5);
        layout->setViewScroll(Qt::Vertical, 0);
        QCOMPARE(layout->firstVisibleRow(&remainder), 0);
        QCOMPARE(remainder, 0);
    }

    void allRowsFitNeedNoRowsScrollBar()
    {
        TableFixture f(3, 2, QSize(400, 400));
        // Starting from -1 tells a value that was written as 0 apart from one that was never
        // written.
        int min = -1, max = -1, page = -1, step = -1;
        // A false result means no scroll bar is needed, yet the outputs are still filled in: an
        // empty range and page, with the step left at one row of 24.
        QVERIFY(!f.layout()->rowsScrollRange(&min, &max, &page, &step));
        QCOMPARE(min, 0);
        QCOMPARE(max, 0);
        QCOMPARE(page, 0);
        QCOMPARE(step, 24);
    }

    void poolSizeFollowsTheAreaNotTheModel_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("100 rows") << 100;
        QTest::newRow("100000 rows") << 100000;
    }
    // The pool is sized from the height asked for and the minimal row height, so both data rows
    // expect the same counts although one model is a thousand times larger.
    void poolSizeFollowsTheAreaNotTheModel()
    {
        QFETCH(int, rows);
        TableFixture f(rows, 2, QSize(400, 300), [](GridTableView *view) { view->options().setCellHeight(20); });
        QCOMPARE(int(f.layout()->metrics().cellSize.height()), 20);
        // 2000 / 20 is 100 rows, and the pool holds 4 items more than that.
        f.engine()->ensureItems(2000);
        QCOMPARE(f.engine()->itemCount(), 104);
        // 100000 / 20 would need 5000 items, so the upper limit of 700 applies instead.
        f.engine()->ensureItems(100000);
        QCOMPARE(f.engine()->itemCount(), 700);
    }

    // Same rule as above, but for the pool that a shown view builds by itself: two grids of equal
    // size must end up with equal pools, well under 100 items for a 600 pixel high window.
    void poolOfAShownViewDoesNotGrowWithTheModel()
    {
        TableFixture small(100, 2, QSize(400, 600));
        TableFixture large(100000, 2, QSize(400, 600));
        QCOMPARE(large.engine()->itemCount(), small.engine()->itemCount());
        QVERIFY(large.engine()->itemCount() < 100);
    }

    // Scrolling must reuse the items of rows that stay in view, because moving an item is cheaper
    // than binding it to another row. The comparison is by pointer: a row seen before and after
    // has to sit in the very same item.
    void scrollingOneRowKeepsItems()
    {
        TableFixture f(200, 3, QSize(400, 300));
        const QHash<int, GridRowLayoutItem *> before = f.placedItems();
        QVERIFY(before.size() > 5);
        // 24 units is one row, so row 0 leaves at the top and one new row enters at the bottom.
        f.view()->verticalScrollBar()->setValue(24);
        // One rows pass, as the scroll timer runs it: freshness describes the last pass only.
        f.layout()->updateRowsScrollTimeout();
        const QHash<int, GridRowLayoutItem *> after = f.placedItems();
        int fresh = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.contains(it.key())) {
                QCOMPARE(it.value(), before.value(it.key()));
                QVERIFY(!it.value()->isFresh());
            } else {
                QVERIFY(it.value()->isFresh());
                ++fresh;
            }
        }
        // Exactly one item was bound to another row. A higher count would mean that the pass
        // rebinds rows which had only moved.
        QCOMPARE(fresh, 1);
        QVERIFY(!after.contains(0));
    }

    // The item of the focused row is held back while the row is scrolled out, so the row gets the
    // same item and the same cell primitives again when it returns.
    void focusedRowKeepsItsItemOutOfView()
    {
        TableFixture f(300, 3);
        QVERIFY(f.view()->setCellFocus(2, 1));
        f.settle();
        GridRowLayoutItem *focused = f.placedItems().value(2);
        QVERIFY(focused);
        GraphicPrimitive *cell = focused->cellPrimitive(1);
        // 150 rows down, far enough that row 2 cannot be among the placed rows.
        f.view()->verticalScrollBar()->setValue(24 * 150);
        f.layout()->updateRowsScrollTimeout();
        // Out of view the item is kept back, showing nothing, so that no other row takes it.
        QVERIFY(!f.placedItems().contains(2));
        QCOMPARE(focused->kind(), int(GridRowLayoutItem::NoneKind));
        f.view()->verticalScrollBar()->setValue(0);
        f.layout()->updateRowsScrollTimeout();
        // Comparing the cell pointer as well shows that the cells inside the item were not rebuilt
        // either.
        QCOMPARE(f.placedItems().value(2), focused);
        QCOMPARE(focused->cellPrimitive(1), cell);
        QCOMPARE(f.engine()->focusedRowItem(), focused);
    }

    void fullyVisibleRows()
    {
        TableFixture f(100, 2, QSize(400, 300));
        GridRowsLayoutEngine *engine = f.engine();
        // -1 is a possible "no row" index and must give false instead of reaching into the items.
        QVERIFY(!engine->isRowFullyVisible(-1));
        QVERIFY(engine->isRowFullyVisible(0));
        // The last placed row reaches past the bottom of the rows area.
        int last = -1;
        for (int row : f.placedItems().keys())
            last = qMax(last, row);
        QVERIFY(last > 0);
        const QRect area(QPoint(0, 0), f.layout()->rowsAreaSize());
        const QRect lastRect = f.placedItems().value(last)->rect();
        // bottom() is the last pixel inside the rectangle, so a value below the area's height
        // means the last row fits whole. There is then no partly visible row to test, and the
        // check is skipped, not failed.
        if (lastRect.bottom() < area.height())
            QSKIP("The rows fit the area exactly at this style's row height");
        QVERIFY(!engine->isRowFullyVisible(last));
        // The row above the last one ends where the last one starts, which is inside the area, so
        // it has to count as fully visible. Row 99 below is far outside the placed rows.
        QVERIFY(engine->isRowFullyVisible(last - 1));
        QVERIFY(!engine->isRowFullyVisible(99));
    }

    // Steps the pulse by hand and records the opacity after each step, so the values form a zigzag
    // between 1.0 and the new-row opacity of 0.3.
    void newRowPulseFallsAndRises()
    {
        TableFixture f(5, 2);
        f.view()->options().setNewRowHighlightEffect(Orvane::FlashEffect);
        f.view()->options().setNewRowOpacity(0.3);
        f.view()->options().setNewRowFlashInterval(1000);
        // A second engine on the same view, separate from the one that lays out the shown rows. It
        // is declared after the fixture and so destroyed before the view it refers to.
        PulseEngine engine(f.view(), nullptr);
        engine.createNewRowItem();
        engine.pulseOn(engine.newRowItem());
        QList<double> seen;
        for (int i = 0; i < 20; ++i) {
            engine.step();
            seen << engine.newRowItem()->opacity();
        }
        // Down by 0.07 from 1.0 to the first value at or below 0.3, then up again by 0.07.
        QVERIFY(qAbs(seen.at(0) - 0.93) < 1e-9);
        int low = 0;
        // The tolerance is needed because ten subtractions of 0.07 need not land exactly on 0.3 in
        // floating point; without it the search could run one step too far. seen.at(0) is already
        // one step down, so index 9 holds 1.0 - 10 × 0.07 = 0.3.
        while (seen.at(low) > 0.3 + 1e-9)
            ++low;
        QCOMPARE(low, 9); // 1.0 - 10 × 0.07
        QVERIFY(qAbs(seen.at(low) - 0.3) < 1e-9);
        // The step after the lowest value goes up, to about 0.37, so the direction turns at the
        // limit and the opacity does not stay there.
        QVERIFY(qAbs(seen.at(low + 1) - (seen.at(low) + 0.07)) < 1e-9);
        for (int i = 1; i <= low; ++i)
            QVERIFY(qAbs(seen.at(i) - (seen.at(i - 1) - 0.07)) < 1e-9);

        // With another highlight effect the opacity stays at the new-row opacity.
        f.view()->options().setNewRowHighlightEffect(Orvane::NoHighlightEffect);
        // The effect is looked up at each step, so changing the option acts on a pulse that is
        // already running. Two steps are checked, as the value must also stay put.
        engine.step();
        QCOMPARE(engine.newRowItem()->opacity(), 0.3);
        engine.step();
        QCOMPARE(engine.newRowItem()->opacity(), 0.3);
    }

    // The pool size comes from dividing a height by the minimal row height, so a cell height of 0
    // has to be caught before the division. The result must still be a usable pool within the
    // limit of 700, and a layout and a paint must get through.
    void zeroMinimalRowHeightDoesNotDivide()
    {
        TableFixture f(50, 2, QSize(400, 300), [](GridTableView *view) { view->options().setCellHeight(0); });
        f.engine()->ensureItems(2000);
        QVERIFY(f.engine()->itemCount() > 0);
        QVERIFY(f.engine()->itemCount() <= 700);
        f.layout()->updateRowsLayout(true);
        (void)grabViewport(f);
    }

    // Sends a real mouse click through the viewport and checks both the sort order of the column
    // and the order of the rows.
    void headerClickSorts()
    {
        TableFixture f(30, 2);
        // The value sits in the first model row and sorts after the others, so an ascending sort
        // has to move it from row 0 to row 29, the last of 30.
        f.model->setData(f.model->index(0, 0), QStringLiteral("zzz"));
        f.settle();
        GraphicPrimitive *header = f.column(0)->columnPrimitive();
        QVERIFY(header);
        const QPoint center = header->mapToSite(QPoint(header->width() / 2, header->height() / 2));
        QTest::mouseMove(f.viewport(), center);
        // Hover state is updated through events, so the click waits until the header knows that
        // the mouse is over it. QTRY_VERIFY keeps the event loop running until the condition holds
        // or its time runs out.
        QTRY_VERIFY(header->isMouseOver());
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QCoreApplication::processEvents();
        QCOMPARE(int(f.view()->getColumnSortOrder(f.column(0))), int(Orvane::SortAscending));
        QVariant last;
        f.controller()->getModelValue(f.view()->getRow(29).modelIndex(0), Qt::DisplayRole, last);
        QCOMPARE(last.toString(), QStringLiteral("zzz"));
    }

    // The button state is asked for through a signal, and a handler may change the model. The
    // request must therefore be raised outside the paint, with the answer shown by a later one.
    void cellButtonStateIsNotRaisedInsidePaint()
    {
        TableFixture f(20, 2);
        GridColumn *column = f.column(1);
        column->addButton(GridColumn::ClearButtonIcon);
        f.settle();
        int calls = 0;
        bool insidePaint = false;
        QWidget *viewport = f.viewport();
        // paintingActive() is sampled on each call and collected with ||, so a single call during
        // a paint is enough to fail the test, whatever the later calls see.
        connect(column, &GridColumn::buttonStateChanged, this, [&](CellButtonEventArgs *args) {
            ++calls;
            insidePaint = insidePaint || viewport->paintingActive();
            args->setEnabled(false);
            // A handler that touches the model must not re-enter the paint that asked.
            f.model->setData(f.model->index(args->row().rowIndex() < 0 ? 0 : 0, 0), QStringLiteral("changed"));
        });
        // Refreshing the placed items makes them ask again, now that the handler is connected;
        // states fetched during settle() came before the connection.
        for (GridRowLayoutItem *item : f.placedItems())
            item->refresh();
        viewport->repaint();
        // The request need not have arrived when repaint() returns, so the check waits with the
        // event loop running.
        QTRY_VERIFY(calls > 0);
        QVERIFY(!insidePaint);
        auto *cell = static_cast<GridTableCellPrimitive *>(f.placedItems().value(2)->cellPrimitive(1));
        QVERIFY(cell);
        // The disabled state set by the handler reaches the button graphics of the cell with a
        // delay as well, so this also has to wait.
        QTRY_VERIFY(!cell->buttonGraphics().isEmpty() && !cell->buttonGraphics().first()->isEnabled());
    }

    // A preview row borrows the widget that a handler supplies. The grid must return it to its
    // former parent, hidden and not deleted, both when another widget replaces it and when the
    // grid goes away.
    void previewWidgetIsHandedBackWhenReplaced()
    {
        TableFixture f(10, 2, QSize(400, 400), [](GridTableView *view) {
            view->options().setPreviewRowEnabled(true);
            view->options().setPreviewRowHeight(40);
        });
        QWidget owner;
        // QPointer turns null when its object is deleted, so the later QVERIFY(first) and
        // QVERIFY(second) show whether the widgets are still alive.
        QPointer<QLabel> first = new QLabel(QStringLiteral("first"), &owner);
        QPointer<QLabel> second = new QLabel(QStringLiteral("second"), &owner);
        QLabel *handed = first;
        bool insidePaint = false;
        QWidget *viewport = f.viewport();
        // handed is captured by reference, so assigning to it later changes what the next request
        // receives. Only row 0 is given a widget, because a widget can have just one place in the
        // grid.
        connect(f.view(), &GridViewBase::previewRowChanged, this, [&](PreviewRowArgs *args) {
            insidePaint = insidePaint || viewport->paintingActive();
            if (args->row().rowIndex() == 0)
                args->setWidget(handed);
        });
        auto *row0 = static_cast<GridDataRowPrimitive *>(f.placedItems().value(0)->dataRow());
        GridTablePreviewRowPrimitive *preview = row0->previewRow();
        QVERIFY(preview->visibility());
        // Drops the preview's stored content so that the next paint asks for it again; without
        // this the handler would not be called for a row already laid out.
        preview->invalidateContext();
        viewport->repaint();
        QTRY_COMPARE(preview->widget(), static_cast<QWidget *>(first.data()));
        QVERIFY(!insidePaint);

        handed = second;
        preview->invalidateContext();
        viewport->repaint();
        QTRY_COMPARE(preview->widget(), static_cast<QWidget *>(second.data()));
        // The replaced widget is alive, hidden and back with its owner.
        QVERIFY(first);
        QVERIFY(!first->isVisible());
        QCOMPARE(first->parentWidget(), &owner);

        // Deleting the grid gives the current one back as well.
        f.grid.reset();
        // The grid is deleted while owner still exists, so a widget deleted along with the grid
        // would show up here as a null pointer.
        QVERIFY(second);
        QCOMPARE(second->parentWidget(), &owner);
    }

    // Takes the model through removal, emptying, refilling, column changes and a reset, painting
    // after each step so that an item still holding an old row or column would be used and found
    // out.
    void modelChangesWhileShown()
    {
        TableFixture f(200, 4);
        // Scrolls to about row 50, so the rows removed next, 40 to 139, include the ones on
        // screen.
        f.view()->verticalScrollBar()->setValue(24 * 50);
        f.layout()->updateRowsScrollTimeout();
        (void)grabViewport(f);
        // Rows removed under the shown ones, then the model emptied and refilled.
        f.model->removeRows(40, 100);
        f.settle();
        (void)grabViewport(f);
        // 100 rows are left, and the first scrolling row must be one of them, not an index kept
        // from the longer model.
        QVERIFY(f.engine()->firstScrollingRowIndex() < f.controller()->getGridRowCount());
        f.model->removeRows(0, f.model->rowCount());
        f.settle();
        (void)grabViewport(f);
        QCOMPARE(f.placedItems().size(), 0);
        f.model->insertRows(0, 5);
        for (int r = 0; r < 5; ++r)
            f.model->setData(f.model->index(r, 0), QStringLiteral("n%1").arg(r));
        f.settle();
        (void)grabViewport(f);
        QCOMPARE(f.placedItems().size(), 5);
        // A column removed and another added while rows are shown.
        QVERIFY(f.view()->removeColumn(1));
        f.settle();
        (void)grabViewport(f);
        // Three columns remain, so index 3 is one past the end and must give null: the items have
        // to drop the cell of the removed column.
        for (GridRowLayoutItem *item : f.placedItems())
            QVERIFY(item->cellPrimitive(f.view()->getColumnCount()) == nullptr);
        f.view()->addColumn(1, QStringLiteral("Again"));
        f.settle();
        const QImage image = grabViewport(f);
        QVERIFY(!image.isNull());
        GridRowLayoutItem *item = f.placedItems().value(0);
        // With four columns again, index 3 has to be filled in an item that was already in use
        // when the column was added.
        QVERIFY(item && item->cellPrimitive(f.view()->getColumnCount() - 1));
        // A model reset keeps nothing of the old rows.
        f.model->clear();
        f.settle();
        (void)grabViewport(f);
        QCOMPARE(f.placedItems().size(), 0);
    }

    // With quick selection on, the row header carries a button that selects the row, and the click
    // has to go through the viewport's own hit testing to reach it.
    void rowQuickSelectSelectsItsRow()
    {
        TableFixture f(20, 3, QSize(400, 300), [](GridTableView *view) {
            view->tableOptions().setRowsQuickSelection(true);
        });
        GridRowLayoutItem *item = f.placedItems().value(4);
        QVERIFY(item);
        auto *header = static_cast<GridTableRowHeaderPrimitive *>(item->rowHeader());
        QVERIFY(header && header->visibility());
        GridTableQuickSelectButtonPrimitive *button = header->quickSelectButton();
        QVERIFY(button->visibility());
        // The centre is worked out in the button's coordinates and then mapped to the viewport,
        // where the mouse events are sent.
        const QPoint center = button->mapToSite(QPoint(button->width() / 2, button->height() / 2));
        QTest::mouseMove(f.viewport(), center);
        QTRY_VERIFY(button->isMouseOver());
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTRY_VERIFY(f.controller()->isRowSelected(f.controller()->getGridRow(4)));
        // Single selection: the click cleared the rest.
        QVERIFY(!f.controller()->isRowSelected(f.controller()->getGridRow(0)));
    }

    // An engine created on its own lays out rows for printing with its own items, without touching
    // those of the live view. The calls must come in order: beginLayout(), addRow() for the rows,
    // endLayout(), then printRows().
    void standAloneEnginePrintsRows()
    {
        TableFixture f(30, 3);
        // The caller owns the engine, hence the unique_ptr. Being declared after the fixture, it
        // is destroyed before the view.
        std::unique_ptr<GridRowsLayoutEngine> engine(f.layout()->rowsPrimitive()->createLayoutEngine());
        QVERIFY(engine->isPrivateRows());
        QVERIFY(!engine->isFastScrollEffect());
        engine->beginLayout(f.layout()->headerContentWidth(), 200, 0, true);
        int added = 0;
        // addRow() returns false once it takes no more rows, and the bound of 30 keeps the index
        // inside the model in case the rows run out first.
        while (added < 30 && engine->addRow(f.controller()->getGridRow(added)))
            ++added;
        engine->endLayout();
        QVERIFY(added > 3);
        // The picture is higher than the 200 pixels laid out, so a last row that crosses the limit
        // is still drawn whole.
        QImage image(f.layout()->headerContentWidth(), 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        int extent = 0;
        engine->printRows(&painter, &extent);
        // The painter has to be ended before the image is destroyed, as it must not outlive the
        // device it paints on.
        painter.end();
        const int rowHeight = f.layout()->rowHeight(f.controller()->getGridRow(0), false);
        // The printed extent covers the entries in use one under the other. They have equal
        // heights here, so it is their count times the height of row 0.
        QCOMPARE(extent, engine->usedEntryCount() * rowHeight);
        // The live view is untouched.
        QVERIFY(f.placedItems().contains(0));
    }

    void optionsChangedWhileShown_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("zoom 2") << 0;
        QTest::newRow("zoom 0.5") << 1;
        QTest::newRow("2D lines") << 2;
        QTest::newRow("no lines") << 3;
        QTest::newRow("row auto height") << 4;
        QTest::newRow("office rows") << 5;
        QTest::newRow("new row at the end") << 6;
        QTest::newRow("preview rows") << 7;
        QTest::newRow("pixel scrolling") << 8;
        QTest::newRow("alternating colours") << 9;
    }
    // Changes one option on a grid that is already shown and slightly scrolled, then checks that
    // the rows still join up and that the view can be scrolled to its end.
    void optionsChangedWhileShown()
    {
        QFETCH(int, option);
        TableFixture f(300, 4, QSize(500, 300));
        // A value with a line break gives the auto height case a row that differs in height from
        // its neighbours, which makes a wrong offset show up as a gap or an overlap.
        f.model->setData(f.model->index(1, 1), QStringLiteral("a longer value\nover two lines"));
        f.view()->verticalScrollBar()->setValue(24);
        f.layout()->updateRowsScrollTimeout();
        GridViewOptions &options = f.view()->options();
        switch (option) {
        case 0: options.setZoomFactor(2.0); break;
        case 1: options.setZoomFactor(0.5); break;
        case 2: options.setGridLines(Orvane::LinesBoth2D); break;
        case 3: options.setGridLines(Orvane::LinesNone); break;
        case 4: options.setRowAutoHeight(true); break;
        case 5: options.setRowStyle(GridViewOptions::RowStyleOffice); break;
        case 6: options.setNewRowPlace(Orvane::AtEnd); break;
        case 7: options.setPreviewRowEnabled(true); break;
        case 8: options.setScrollRowStyle(Orvane::ScrollByPixel); break;
        default: options.setAlternatingRowColors(true); break;
        }
        f.settle();
        (void)grabViewport(f);
        const QHash<int, GridRowLayoutItem *> items = f.placedItems();
        QVERIFY(!items.isEmpty());
        // Rows follow one another without gaps or overlaps.
        QList<int> rows = items.keys();
        std::sort(rows.begin(), rows.end());
        // Starts at 1 because each row is compared with the one before it in the sorted list.
        for (int i = 1; i < rows.size(); ++i) {
            // Placed rows need not be consecutive, and only direct neighbours have to touch.
            if (rows.at(i) != rows.at(i - 1) + 1)
                continue;
            // QRect::bottom() is the last pixel inside, so the next row starts at bottom() + 1: a
            // row on 0 to 23 is followed by one at 24.
            QCOMPARE(items.value(rows.at(i))->rect().top(), items.value(rows.at(i - 1))->rect().bottom() + 1);
        }
        // And the view still scrolls.
        f.view()->verticalScrollBar()->setValue(f.view()->verticalScrollBar()->maximum());
        f.layout()->updateRowsScrollTimeout();
        (void)grabViewport(f);
        // Row 299 is the last of 300. Reaching it shows that the scroll range was worked out again
        // for the changed row heights or units.
        QVERIFY(f.placedItems().contains(299));
    }

    // A grid without area must still lay out and paint, and then recover at its new size with no
    // help beyond the resize.
    void resizedToNothingAndBack()
    {
        TableFixture f(100, 3);
        f.grid->resize(0, 0);
        f.settle();
        (void)grabViewport(f);
        QVERIFY(f.engine()->itemCount() <= 700);
        f.grid->resize(600, 500);
        f.settle();
        (void)grabViewport(f);
        QVERIFY(f.placedItems().contains(0));
        QVERIFY(f.placedItems().size() > 5);
        // Switching the view away shows the placeholder, and back shows rows again.
        f.grid->setViewType(Grid::UndefinedView);
        QVERIFY(!f.grid->rootView());
        (void)f.grid->gridViewport()->grab();
        f.grid->setViewType(Grid::TableView);
        // The model is given to the view again after the switch, as the earlier root view went
        // away with the undefined view type.
        f.view()->setModel(f.model.get());
        f.settle();
        QVERIFY(f.placedItems().contains(0));
    }

    // In the office style the row header is not a column of its own but a child of the first cell,
    // which makes room for it with an inset.
    void officeRowHeaderLivesInTheFirstCell()
    {
        TableFixture f(20, 3, QSize(400, 300), [](GridTableView *view) {
            view->tableOptions().setRowsQuickSelection(true);
            view->options().setRowStyle(GridViewOptions::RowStyleOffice);
        });
        GridRowLayoutItem *item = f.placedItems().value(3);
        QVERIFY(item);
        auto *header = static_cast<GridTableRowHeaderPrimitive *>(item->rowHeader());
        auto *firstCell = static_cast<GridTableCellPrimitive *>(item->cellPrimitive(0));
        QVERIFY(header && firstCell);
        // The parent is compared as a GraphicPrimitive, since parentGP() and the typed cell
        // pointer differ in type.
        QCOMPARE(header->parentGP(), static_cast<GraphicPrimitive *>(firstCell));
        // The first cell shifts its content by the header's full width; with a smaller inset the
        // value would be drawn under the header.
        QCOMPARE(firstCell->leadingInset(), f.layout()->rowHeaderWidth());
        // The data row starts at the row's leading edge.
        QCOMPARE(item->dataRow()->rect().left(), item->rect().left());
        GridTableQuickSelectButtonPrimitive *button = header->quickSelectButton();
        const QPoint center = button->mapToSite(QPoint(button->width() / 2, button->height() / 2));
        QTest::mouseMove(f.viewport(), center);
        QTRY_VERIFY(button->isMouseOver());
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTRY_VERIFY(f.controller()->isRowSelected(f.controller()->getGridRow(3)));
        // Removing the first column takes the header out before its cell goes; it moves into the new first cell.
        QVERIFY(f.view()->removeColumn(0));
        f.settle();
        (void)grabViewport(f);
        GridRowLayoutItem *after = f.placedItems().value(3);
        QVERIFY(after);
        // The header has to follow whichever cell is first now. Left with the removed cell, it
        // would point to a parent that no longer exists.
        QCOMPARE(after->rowHeader()->parentGP(), after->cellPrimitive(0));
    }

    // Key events are passed straight to the layout, so the result does not depend on which widget
    // has the keyboard focus.
    void homeEndAndSelectAllKeys()
    {
        TableFixture f(50, 2, QSize(400, 300), [](GridTableView *view) {
            view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        });
        // End moves the focus to the last of 50 rows, index 49, and Home afterwards back to 0.
        // Going to the end first makes the move to row 0 a visible change.
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        f.layout()->keyPressEvent(&end);
        QVERIFY(end.isAccepted());
        QCOMPARE(f.view()->focusedRowIndex(), 49);
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        f.layout()->keyPressEvent(&home);
        QCOMPARE(f.view()->focusedRowIndex(), 0);
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
        f.layout()->keyPressEvent(&all);
        QVERIFY(all.isAccepted());
        QVERIFY(f.controller()->isAllSelected());
        // Without multi-selection Ctrl+A is still taken but selects nothing more.
        f.view()->options().setSelectionPolicy(GridViewOptions::RowSelection);
        // Clears what the first Ctrl+A selected, so isAllSelected() below reflects only the second
        // key press.
        f.view()->deselectAll();
        QKeyEvent again(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
        f.layout()->keyPressEvent(&again);
        QVERIFY(again.isAccepted());
        QVERIFY(!f.controller()->isAllSelected());
    }

    void ctrlWheelZoomsAndEscapeIsNotConsumed()
    {
        TableFixture f(10, 2);
        const double before = f.view()->options().zoomFactor();
        // One wheel notch is 120 units of angle delta. It is given on the x axis with nothing on
        // y, so zooming has to take a horizontal turn into account too.
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(120, 0), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        f.layout()->wheelEvent(QPoint(10, 10), &wheel);
        QVERIFY(wheel.isAccepted());
        QVERIFY(f.view()->options().zoomFactor() > before);

        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        f.layout()->keyPressEvent(&escape);
        // A key event starts out accepted, so this holds only if the handler ignores it
        // explicitly. That lets Escape travel on to a parent, for example a dialog that closes on
        // it.
        QVERIFY(!escape.isAccepted());
    }

    void groupRowsShowCaptionsAndToggle()
    {
        TableFixture f(30, 3);
        // r % 3 spreads the 30 rows over the groups g0, g1 and g2 with ten rows each, and g0 sorts
        // first.
        for (int r = 0; r < 30; ++r)
            f.model->setData(f.model->index(r, 2), QStringLiteral("g%1").arg(r % 3));
        f.view()->setColumnGroupIndex(f.column(2), 0, false, false);
        f.settle();
        GridModelController *controller = f.controller();
        QVERIFY(controller->hasGrouping());
        // Once grouped, visible row 0 is the heading of the first group and no longer a data row.
        const GridRow first = controller->getGridRow(0);
        QVERIFY(first.type() != GridRow::DataRow);
        const QHash<int, GridRowLayoutItem *> items = f.placedItems();
        GridRowLayoutItem *groupItem = items.value(0);
        QVERIFY(groupItem);
        QCOMPARE(groupItem->kind(), int(GridRowLayoutItem::GroupRowKind));
        auto *groupRow = static_cast<GridGroupRowPrimitive *>(groupItem->groupRow());
        QVERIFY(groupRow->visibility());
        QCOMPARE(groupRow->captionText(), QStringLiteral(" H2: g0"));
        // Data rows are indented one level below their group.
        QCOMPARE(f.layout()->rowIndent(GridRow()), 15);

        // The state and the row count are noted before the click, so the test works whether groups
        // start expanded or collapsed.
        const bool expanded = first.isGroupExpanded();
        const int before = controller->getGridRowCount();
        GraphicPrimitive *button = groupRow->branchButton();
        const QPoint center = button->mapToSite(QPoint(button->width() / 2, button->height() / 2));
        QTest::mouseMove(f.viewport(), center);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, center);
        // The row is fetched from the controller again on each try, so that the check sees the
        // state after the click and not the copy taken earlier.
        QTRY_COMPARE(controller->getGridRow(0).isGroupExpanded(), !expanded);
        // Toggling a group shows or hides its data rows, so the number of visible rows has to
        // change as well.
        QVERIFY(controller->getGridRowCount() != before);
    }

    // With summaries placed in footers, an expanded group ends with an extra footer item after its
    // last data row.
    void groupFootersCloseExpandedGroups()
    {
        // The window is high enough for two group rows, twelve data rows and two footers, so the
        // last footer is placed and can be counted.
        TableFixture f(12, 3, QSize(400, 600), [](GridTableView *view) {
            view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
        });
        for (int r = 0; r < 12; ++r)
            f.model->setData(f.model->index(r, 2), QStringLiteral("g%1").arg(r % 2));
        f.view()->setColumnGroupIndex(f.column(2), 0, false, false);
        GridModelController *controller = f.controller();
        controller->expandAllGroup();
        f.settle();
        int footers = 0;
        // Footers are found by the kind of the pool items, since they are not rows of the model
        // and have no data row of their own to look up.
        for (int i = 0; i < f.engine()->itemCount(); ++i) {
            if (f.engine()->item(i)->kind() == GridRowLayoutItem::SummaryRowKind)
                ++footers;
        }
        // One footer after the last data row of each of the two groups.
        QCOMPARE(footers, 2);
    }

    // When an inner group is also the last one of its outer group, both end after the same data
    // row, so two footers follow it.
    void nestedGroupsCloseWithTwoFooters()
    {
        TableFixture f(12, 3, QSize(400, 900), [](GridTableView *view) {
            view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
        });
        // The remainders by 2 and by 3 combine into six pairs over 12 rows, two rows for each
        // pair: two outer groups with three inner ones in each, hence 6 inner and 2 outer footers.
        for (int r = 0; r < 12; ++r) {
            f.model->setData(f.model->index(r, 2), QStringLiteral("o%1").arg(r % 2));
            f.model->setData(f.model->index(r, 1), QStringLiteral("i%1").arg(r % 3));
        }
        f.view()->setColumnGroupIndex(f.column(2), 0, false, false);
        f.view()->setColumnGroupIndex(f.column(1), 1, false, false);
        GridModelController *controller = f.controller();
        controller->expandAllGroup();
        f.settle();
        QCOMPARE(controller->groupingDepth(), 2);
        int footers = 0;
        for (int i = 0; i < f.engine()->itemCount(); ++i) {
            if (f.engine()->item(i)->kind() == GridRowLayoutItem::SummaryRowKind)
                ++footers;
        }
        // Every inner group closes with a footer, and the last inner group of each outer one with a second.
        QCOMPARE(footers, 6 + 2);
        // Two grouping levels at 15 pixels each, against 15 for the single level in
        // groupRowsShowCaptionsAndToggle().
        QCOMPARE(f.layout()->rowIndent(GridRow()), 30);
    }

    // A stored height can enlarge a row but not shrink it below its natural height.
    void storedRowSizeKeepsTheNaturalMinimum()
    {
        TableFixture f(10, 2);
        GridViewPrimitiveBase *layout = f.layout();
        const GridRow row = f.controller()->getGridRow(3);
        const int natural = layout->rowHeight(row, false);
        layout->storeRowSize(row, natural + 30);
        QCOMPARE(layout->rowHeight(row, false), natural + 30);
        // 2 is far below the natural height, so the row falls back to that height, and the extra
        // 30 stored before is gone.
        layout->storeRowSize(row, 2);
        QCOMPARE(layout->rowHeight(row, false), natural);
        f.view()->options().setZoomFactor(2.0);
        f.settle();
        // The stored size is independent of the zoom: at factor 2 it still reads the natural
        // height measured at factor 1, neither doubled nor the 2 that was passed in.
        QCOMPARE(layout->rowState(row, GridViewPrimitiveBase::RowSizeRole).toDouble(), double(natural));
    }

    void edgeZones_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("backward");
        // The rectangle runs from 100 to 299 on both axes. x = 110 is 10 pixels from the leading
        // edge, and x = 289 in the next row is 10 from the trailing one, as 299 - 289 = 10.
        QTest::newRow("leading x") << 1 << QPoint(110, 150) << true << 10 << true;
        QTest::newRow("trailing x") << 1 << QPoint(289, 150) << true << 10 << false;
        QTest::newRow("middle x") << 1 << QPoint(200, 150) << false << 0 << false;
        // Direction 2 tests the y axis. 299 is the last pixel inside the rectangle, so it is a hit
        // at distance 0.
        QTest::newRow("trailing y") << 2 << QPoint(200, 299) << true << 0 << false;
        // 50 lies before the rectangle's start at 100, so being near an edge on the outer side is
        // not a hit.
        QTest::newRow("outside") << 1 << QPoint(50, 150) << false << 0 << false;
    }
    void edgeZones()
    {
        QFETCH(int, direction);
        QFETCH(QPoint, point);
        QFETCH(bool, hit);
        const QRect rect(100, 100, 200, 200);
        int distance = 0;
        bool backward = false;
        QCOMPARE(orv_edgeZone(direction, rect, point, &distance, &backward), hit);
        // Distance and side are compared only for a hit; in the rows without one their expected
        // values are mere fillers.
        if (hit) {
            QTEST(distance, "distance");
            QTEST(backward, "backward");
        }
    }

    // The expected steps follow (50 - distance) / 7 + 1 in whole numbers, so they grow from the
    // inner border of a 50 pixel zone towards the edge. The sign gives the direction.
    void dragNearAnEdgeScrollsFasterCloserToIt()
    {
        TableFixture f(100, 8, QSize(400, 300), [](GridTableView *view) {
            view->options().setColumnAutoScroll(true);
            view->options().setRowsAutoScroll(true);
        });
        const QRect area = f.layout()->rowsScreenRect();
        // More than 120 pixels each way puts the centre about 60 from any edge, outside the zones,
        // so a test of one axis does not set off the other.
        QVERIFY(area.width() > 120 && area.height() > 120);
        int columns = 0;
        int rows = 0;
        // Distance 10 from the trailing edge: (50 - 10) / 7 is 5 in whole numbers, plus 1 makes 6.
        f.layout()->autoScrollSteps(QPoint(area.right() - 10, area.center().y()), &columns, &rows);
        QCOMPARE(columns, 6);
        QCOMPARE(rows, 0);
        // On the leading edge itself the distance is 0: 50 / 7 is 7, plus 1 makes 8, negative
        // because it scrolls backwards.
        f.layout()->autoScrollSteps(QPoint(area.left(), area.center().y()), &columns, &rows);
        QCOMPARE(columns, -8);
        f.layout()->autoScrollSteps(QPoint(area.center().x(), area.bottom() - 1), &columns, &rows);
        QCOMPARE(columns, 0);
        QCOMPARE(rows, (50 - 1) / 7 + 1);
        f.layout()->autoScrollSteps(area.center(), &columns, &rows);
        QCOMPARE(columns, 0);
        QCOMPARE(rows, 0);
    }

    // In the vertical view the axes are swapped: records stand side by side and the columns are
    // listed from top to bottom.
    void verticalViewStacksRowsLeftToRight()
    {
        auto model = makeModel(30, 3);
        // Declared after the model, so the grid is destroyed first, while the model that its view
        // uses still exists. This holds for an early return from a failed check too.
        Grid grid;
        grid.resize(500, 300);
        grid.setViewType(Grid::TableViewVertical);
        GridViewBase *view = grid.rootView();
        QVERIFY(view);
        view->setModel(model.get());
        grid.show();
        GridViewPrimitiveBase *layout = view->layout();
        QCOMPARE(layout->orientation(), Qt::Vertical);
        QCoreApplication::processEvents();
        layout->updateLayout();
        layout->updateRowsLayout(true);
        GridRowsLayoutEngine *engine = layout->rowsLayoutEngine();
        GridRowLayoutItem *first = nullptr;
        GridRowLayoutItem *second = nullptr;
        for (int i = 0; i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->item(i);
            // Pool items that show nothing may still carry a row index, so the kind is checked as
            // well before an item counts as placed.
            if (item->rowIndex() == 0 && item->kind() != GridRowLayoutItem::NoneKind)
                first = item;
            if (item->rowIndex() == 1 && item->kind() != GridRowLayoutItem::NoneKind)
                second = item;
        }
        QVERIFY(first && second);
        // The second record starts on the pixel after the first one's last pixel and shares its
        // top, so the two touch along the horizontal axis.
        QCOMPARE(second->rect().left(), first->rect().right() + 1);
        QCOMPARE(second->rect().top(), first->rect().top());
        // The header item stays on top and the columns run down the leading edge.
        QCOMPARE(layout->headerItem()->rect().top(), 0);
        QCOMPARE(layout->columnsItem()->rect().left(), 0);
        QVERIFY(layout->centralRowsItem()->rect().left() >= layout->columnsItem()->rect().right());
        (void)grid.gridViewport()->grab();
        grid.setViewType(Grid::UndefinedView);
    }

    void fixedSeparatorDrawsNothingWithoutFixedColumns()
    {
        TableFixture f(10, 3);
        int left = 0;
        int right = 0;
        f.layout()->fixedSeparator()->lineOffsets(&left, &right);
        // -1 stands for no line on that side, as 0 would be a valid position.
        QCOMPARE(left, -1);
        QCOMPARE(right, -1);
        f.column(0)->setFixedPosition(Orvane::AtBeginning);
        f.settle();
        f.layout()->fixedSeparator()->lineOffsets(&left, &right);
        // Only the leading side gets a line, behind the fixed column; the trailing side stays at
        // -1 because nothing is fixed there.
        QVERIFY(left > 0);
        QCOMPARE(right, -1);
    }

    // A row's selected state is read once per pass, but a selection changed by a handler in the middle
    // of the pass must still show.
    void rowSelectionCachedPerPassFollowsSelectionChanges_data()
    {
        QTest::addColumn<bool>("paint");
        QTest::newRow("layout pass") << false;
        QTest::newRow("paint pass") << true;
    }
    void rowSelectionCachedPerPassFollowsSelectionChanges()
    {
        QFETCH(bool, paint);
        TableFixture f(10, 3);
        f.view()->options().setSelectionPolicy(GridViewOptions::RowSelection);
        f.settle();
        GridRowLayoutItem *item = f.placedItems().value(2);
        QVERIFY(item);
        QVERIFY(!item->isRowSelected());
        // Begin and end calls come in pairs, and the same flag picks the matching end below.
        paint ? orv_beginPaintPass() : orv_beginLayoutPass();
        // This read inside the pass gives the cache a value to keep. Without it, the selection
        // change that follows would meet an empty cache and prove nothing.
        QVERIFY(!item->isRowSelected());
        f.view()->selectRowRange(2, 2, Orvane::Select);
        // Kept in a local and checked after the pass has ended, because a failed QVERIFY returns
        // at once and would skip the end call.
        const bool selectedInPass = item->isRowSelected();
        f.view()->deselectAll();
        const bool deselectedInPass = item->isRowSelected();
        paint ? orv_endPaintPass() : orv_endLayoutPass();
        QVERIFY(selectedInPass);
        QVERIFY(!deselectedInPass);
        // Outside a pass the state must follow the selection too, with nothing left over from the
        // pass that has just ended.
        f.view()->selectRowRange(2, 2, Orvane::Select);
        QVERIFY(item->isRowSelected());
    }
};

// Supplies main() with an application object, which widgets need before they can be created. The
// moc include after it is required because a class with Q_OBJECT is defined in a source file, and
// it has to come after that definition.
QTEST_MAIN(tst_GridTableViewPrimitive)
#include "tst_gridtableviewprimitive.moc"
