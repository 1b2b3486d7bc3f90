/*
 * Builds small card grids offscreen, changes their options, model or focus, and checks the
 * geometry, painting, summary values, scrolling and page counts that come out. Tests build a
 * fixture, change something, call relayout() and then read rectangles, because positions are
 * results of the layout pass and stay stale until it has run. Expected sizes are summed from the
 * default margin, padding and title height plus widths asked from the layout itself, so they hold
 * for different fonts. Tests that click, type or paint wait until the window is exposed before
 * they do so. Pixmaps live in a cache shared by the whole process, which is why it is emptied
 * after each test.
 */
#include "viewstestsupport.h"

#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcardviewprimitive.h"
#include "gridcolumnheaderlayout.h"
#include "gridmemoeditor.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridprimitivehelpers.h"
#include "gridsummaryprimitives.h"
#include "gridviewport.h"
#include "gridviewprinter.h"

#include <QtCore/QBuffer>
#include <QtGui/QPdfWriter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtTest/QTest>

// A card grid over a model, shown offscreen.
struct CardFixture
{
    // Declared before the grid, so it is destroyed after it: the view never outlives the model it
    // shows.
    std::unique_ptr<QStandardItemModel> model;
    CardGrid grid;
    // Taken once in the constructor. A later setViewType() does not refresh it, so a test that
    // switches the type has to ask the grid for its root view again.
    GridCardView *view = nullptr;
    // The view type must be set before the root view is fetched, since the cast to a card view
    // depends on it. The model comes last, and its columns become the fields of the cards.
    explicit CardFixture(int rows = 12, int columns = 3, CardGrid::GridViewType type = CardGrid::CardView)
    {
        model = makeModel(rows, columns);
        grid.resize(900, 600);
        grid.setViewType(type);
        view = qobject_cast<GridCardView *>(grid.rootView());
        view->setModel(model.get());
        grid.show();
    }
    // Asked from the view on each call instead of being stored, and null if the view's layout is
    // not a card layout.
    GridCardViewPrimitive *layout() const { return qobject_cast<GridCardViewPrimitive *>(view->layout()); }
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    GridSummary *summary() const { return view->modelController()->summary(); }
    // Column 1 holds the numbers 1, 2, 3, ... and column 0 the group keys "A" (first half) and "B".
    void numbersAndGroups()
    {
        // The split uses integer division, so an odd count gives "B" the extra row: 7 rows become
        // 3 of "A" and 4 of "B".
        const int rows = model->rowCount();
        for (int r = 0; r < rows; ++r) {
            model->setData(model->index(r, 0), r < rows / 2 ? QStringLiteral("A") : QStringLiteral("B"));
            model->setData(model->index(r, 1), r + 1);
        }
    }
    // Groups by column 0 and sums column 1 per group, shown at the given place.
    void sumNumbersPerGroup(GridViewOptions::GroupSummaryPlace place)
    {
        // The keys have to be written before the grouping is set, or each row's own text would
        // form a group of its own.
        numbersAndGroups();
        view->options().setGroupSummaryPlace(place);
        column(0)->setGroupIndex(0);
        // Cards of a collapsed group have no rows in the view; the callers count on group and card
        // rows at fixed positions.
        view->expandAll();
        GridModelDataBinding *numbers = column(1)->dataBinding();
        // The setting is keyed by the pair of group column and summed column, so columns without
        // such a setting get a cell that stays hidden.
        summary()->setGroupSetting(column(0)->dataBinding(), numbers, numbers->summaryRole(), GridSummary::Sum);
        relayout();
    }
    GridRowsLayoutEngine *engine() const { return layout()->rowsLayoutEngine(); }
    // The flag picks between two items of one group row: false gives the row itself, true its
    // summary footer. The result is null for a row that has no item in the layout.
    GridRowLayoutItem *item(int row) const { return engine()->findItem(row, false); }
    GridCardDataRowPrimitive *card(int row) const
    {
        // The cast is unchecked, so the row must be a data row. Callers that are not sure a row is
        // laid out test item() first.
        GridRowLayoutItem *it = item(row);
        return it ? static_cast<GridCardDataRowPrimitive *>(it->dataRow()) : nullptr;
    }
    // The card's rectangle (inside its margin) in the rows area's coordinates.
    QRect cardRect(int row) const
    {
        // The content rectangle is relative to the card, so it is moved by the card's own
        // position. A row without a card gives a null rectangle, which no area contains.
        GridCardDataRowPrimitive *c = card(row);
        return c ? c->contentRect(true).translated(c->rect().topLeft()) : QRect();
    }
    // Queued events run first, then the layout is updated directly, so rectangles can be read on
    // return without waiting for a paint.
    void relayout()
    {
        view->requestUpdateLayout(true);
        QCoreApplication::processEvents();
        layout()->updateLayout();
    }
    // Resizes the grid so that its rows area is exactly length pixels along the lines.
    void setRowsLength(int length)
    {
        // The difference below is measured on the laid out area, so pending changes of options
        // have to be applied first.
        relayout();
        // Resizing can make a scroll bar come or go, which changes the area by more or less than
        // the requested difference, so the result is measured again and corrected. After three
        // attempts the method returns whatever the length is; a test that needs the exact length
        // checks it itself.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const bool horizontal = layout()->orientation() == Qt::Horizontal;
            const QSize area = layout()->rowsAreaSize();
            // An area of 880 pixels and a wanted length of 1000 give 120, which is added to the
            // grid's own size, not to the area.
            const int delta = length - (horizontal ? area.width() : area.height());
            if (delta == 0)
                return;
            if (horizontal)
                grid.resize(grid.width() + delta, grid.height());
            else
                grid.resize(grid.width(), grid.height() + delta);
            relayout();
        }
    }
};

// A style with a fixed header margin, so that geometry does not depend on the platform style.
class tst_GridCardView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row. Without it, images painted by an earlier
    // test could be found by those that look into the cache.
    void cleanup() { QPixmapCache::clear(); }

    void cardGridCreatesCardViews_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("orientation");
        QTest::newRow("cards") << int(CardGrid::CardView) << int(Qt::Horizontal);
        QTest::newRow("vertical cards") << int(CardGrid::CardViewVertical) << int(Qt::Vertical);
    }

    void cardGridCreatesCardViews()
    {
        QFETCH(int, type);
        QFETCH(int, orientation);
        CardGrid grid;
        grid.setViewType(CardGrid::GridViewType(type));
        auto *view = qobject_cast<GridCardView *>(grid.rootView());
        QVERIFY(view);
        // Both casts have to succeed for the vertical type, so the vertical view is also a
        // GridCardView, while the plain card view must fail the second cast.
        QCOMPARE(qobject_cast<GridCardViewVertical *>(view) != nullptr, type == int(CardGrid::CardViewVertical));
        // The addresses are compared: the lookup has to return the view's own options, so that
        // changes made through it take effect.
        QCOMPARE(GridCardViewOptions::get(view), &view->cardOptions());
        QCOMPARE(int(view->orientation()), orientation);
        QVERIFY(qobject_cast<GridCardViewPrimitive *>(view->layout()));
        auto model = makeModel(3, 2);
        view->setModel(model.get());
        QCOMPARE(view->getColumnCount(), 2);
        QVERIFY(qobject_cast<GridCardColumn *>(view->getColumn(0)));
        QCOMPARE(view->cardOptions().itemTitleText(), QStringLiteral("Record"));
    }

    void otherViewsHaveNoCardOptions()
    {
        Grid grid;
        grid.setViewType(Grid::TableView);
        // The lookup can be called with a view of another kind, or with none, and answers null in
        // both cases.
        QVERIFY(!GridCardViewOptions::get(grid.rootView()));
        QVERIFY(!GridCardViewOptions::get(nullptr));
    }

    void optionsClampTheCounts()
    {
        CardGrid grid;
        grid.setViewType(CardGrid::CardView);
        GridCardViewOptions &options = qobject_cast<GridCardView *>(grid.rootView())->cardOptions();
        QCOMPARE(options.minimumItemCount(), 1);
        QCOMPARE(options.maximumItemCount(), 10);
        // Counts out of range are corrected instead of refused. The minimum never drops below one
        // card, whether 0 or -3 is passed.
        options.setMinimumItemCount(0);
        QCOMPARE(options.minimumItemCount(), 1);
        options.setMinimumItemCount(-3);
        QCOMPARE(options.minimumItemCount(), 1);
        // -5 is stored as -1. That value is accepted as a maximum and leads to one card per line,
        // as the "maximum -1" row of cardsPerLine() shows.
        options.setMaximumItemCount(-5);
        QCOMPARE(options.maximumItemCount(), -1);
        options.setMaximumItemCount(4);
        QCOMPARE(options.maximumItemCount(), 4);
        options.setItemTitleText(QStringLiteral("Card"));
        QCOMPARE(options.itemTitleText(), QStringLiteral("Card"));
    }

    void cardGeometryFollowsTheOptions()
    {
        CardFixture f;
        GridCardViewPrimitive *layout = f.layout();
        GridCardViewOptions &options = f.view->cardOptions();
        const int caption = layout->captionWidth();
        QVERIFY(caption > 0);
        // Padding 5 and margin 10 apply on both sides, so a card is 30 pixels wider than its
        // caption and value together.
        QCOMPARE(layout->cardWidth(), 2 * (5 + 10) + caption + layout->valueWidth());
        // The product is cut to whole pixels once per field and then multiplied. Rounding the sum
        // of three fields instead could differ by a pixel or two.
        const int cell = int(layout->metrics().cellSize.height() * layout->metrics().zoomFactor);
        // An empty GridRow asks for the height that does not depend on a row's content: title 30,
        // three fields, and 10 + 20 for padding and margin.
        QCOMPARE(layout->cardHeight(GridRow()), 30 + 3 * cell + 2 * 5 + 2 * 10);
        options.setItemMargin(4);
        options.setItemPadding(2);
        options.setItemTitleHeight(20);
        QCOMPARE(layout->cardWidth(), 2 * (2 + 4) + caption + layout->valueWidth());
        // With the smaller values the part around the fields shrinks from 60 to 20 + 4 + 8 = 32
        // pixels.
        QCOMPARE(layout->cardHeight(GridRow()), 20 + 3 * cell + 2 * 2 + 2 * 4);
        // The caption column is as wide as the widest caption.
        f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("A much longer caption than the others"));
        qobject_cast<GridCardColumn *>(f.view->getColumn(1))->setCaption(QStringLiteral("A much longer caption than the others"));
        // Fitting one column is enough to widen the caption part for the whole layout, since all
        // cards share one caption width.
        qobject_cast<GridCardColumn *>(f.view->getColumn(1))->bestFit();
        QVERIFY(layout->captionWidth() > caption);
    }

    void cardsPerLine_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("fitting");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("scrollsAlongLines");
        QTest::newRow("defaults, room for 4") << 1 << 10 << 4 << 4 << false;
        // The room allows five cards, but the maximum cuts the line to three.
        QTest::newRow("min 2 max 3, room for 5") << 2 << 3 << 5 << 3 << false;
        // The minimum wins over the room: two cards stay on the line although one fits, and the
        // line has to scroll.
        QTest::newRow("min 2 max 3, room for 1") << 2 << 3 << 1 << 2 << true;
        // A fitting count of 0 stands for an area half a card wide. One card is still placed.
        QTest::newRow("narrower than one card") << 1 << 10 << 0 << 1 << true;
        QTest::newRow("maximum -1") << 1 << -1 << 4 << 1 << false;
    }

    void cardsPerLine()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, fitting);
        QFETCH(int, expected);
        QFETCH(bool, scrollsAlongLines);
        CardFixture f(30);
        f.view->cardOptions().setMinimumItemCount(minimum);
        f.view->cardOptions().setMaximumItemCount(maximum);
        // The full pitch of a card, margins included, so card i of a line starts at i * S.
        const int S = f.layout()->cardWidth();
        // Half a card is added so that a pixel more or less cannot change the count: room for 4 is
        // 4.5 cards wide.
        f.setRowsLength(fitting > 0 ? fitting * S + S / 2 : S / 2);
        QCOMPARE(f.layout()->calculateCardsPerLine(), expected);
        // The stored count has to agree with the freshly calculated one, or items would be placed
        // by another number than the scroll range assumes.
        QCOMPARE(f.layout()->cardsPerLine(), expected);
        int min = 0, max = 0, page = 0, step = 0;
        QCOMPARE(f.layout()->columnsScrollRange(&min, &max, &page, &step), scrollsAlongLines);
        // The range is what sticks out of the page: two cards in a page of 1.5 S leave S / 2 to
        // scroll. When the cards fit, the difference is negative and the range is 0.
        QCOMPARE(max, qMax(0, expected * S - page));
        QCOMPARE(f.grid.horizontalScrollBar()->maximum(), max);
        // The cards of one line share a top, the next card starts the next line.
        for (int i = 0; i < expected; ++i) {
            QVERIFY(f.item(i));
            QCOMPARE(f.item(i)->rect().top(), f.item(0)->rect().top());
            QCOMPARE(f.item(i)->rect().left(), i * S);
        }
        // The first card past the count goes back to the left edge, directly under the line above
        // with no gap.
        QCOMPARE(f.item(expected)->rect().left(), 0);
        QCOMPARE(f.item(expected)->rect().top(), f.item(0)->rect().bottom() + 1);
        // Row blocks are the lines.
        int count = 0;
        // Row 2 * expected - 1 is the last card of the second line, so its block starts at
        // expected and holds a full line.
        QCOMPARE(f.layout()->rowBlock(expected + expected - 1, &count), expected);
        QCOMPARE(count, expected);
        // The last block may be short. With 4 per line, row 29 lies in the block from 28, which
        // holds 2 of the 30 cards; with 3 per line the block starts at 27 and is full.
        QCOMPARE(f.layout()->rowBlock(29, &count), 29 - 29 % expected);
        QCOMPARE(count, 30 - (29 - 29 % expected));
    }

    void everyVisibleCardIsShown()
    {
        // Short cards, many to a line: far more cards than rows of the smallest height fit the area.
        CardFixture f(400, 1);
        f.view->cardOptions().setItemTitleHeight(4);
        f.view->cardOptions().setItemMargin(1);
        f.view->cardOptions().setItemPadding(1);
        f.view->options().setCellWidth(20);
        f.relayout();
        const int perLine = f.layout()->calculateCardsPerLine();
        // Guards the setup: with few cards on a line the test would not reach the case it is
        // about. The default maximum of 10 still applies.
        QVERIFY(perLine >= 6);
        const int lineHeight = f.layout()->cardHeight(GridRow());
        // The division drops a line cut off at the bottom, so the rows checked below are those of
        // lines that fit the area completely.
        const int lines = f.layout()->rowsAreaSize().height() / lineHeight;
        for (int row = 0; row < lines * perLine; ++row) {
            GridRowLayoutItem *item = f.item(row);
            QVERIFY2(item && item->dataRow()->visibility(), qPrintable(QString::number(row)));
        }
    }

    void modelColumnsComeAndGo()
    {
        CardFixture f(8, 3);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QCOMPARE(f.card(0)->captions().size(), 3);
        // The cards already exist at this point, so their captions and cells for the column have
        // to go with it.
        f.model->removeColumn(1);
        f.relayout();
        QCOMPARE(f.view->getColumnCount(), 2);
        QCOMPARE(f.card(0)->captions().size(), 2);
        QCOMPARE(f.card(0)->cells().size(), 2);
        f.model->insertColumn(0);
        f.model->setHeaderData(0, Qt::Horizontal, QStringLiteral("New"));
        f.relayout();
        QCOMPARE(f.view->getColumnCount(), 3);
        QCOMPARE(f.card(0)->captions().size(), 3);
        f.grid.gridViewport()->grab();
        // Another model, none, and back: the cards follow without stale primitives.
        auto other = makeModel(4, 5);
        f.view->setModel(other.get());
        f.relayout();
        QCOMPARE(f.card(0)->captions().size(), 5);
        // The new model has rows 0 to 3. An item for row 4 would be left over from the eight rows
        // of the model before.
        QVERIFY(!f.item(4));
        f.view->setModel(nullptr);
        // Painting with no model at all has to work as well, before the fixture's model returns.
        f.grid.gridViewport()->grab();
        f.view->setModel(f.model.get());
        f.relayout();
        QCOMPARE(f.card(0)->captions().size(), 3);
    }

    void switchingTheViewTypeRebuildsTheCards()
    {
        CardFixture f(8);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.grid.gridViewport()->grab();
        f.grid.setViewType(CardGrid::CardViewVertical);
        // The fixture's view pointer belongs to the first type, so the new root view is fetched
        // and handed the model here.
        auto *vertical = qobject_cast<GridCardViewVertical *>(f.grid.rootView());
        QVERIFY(vertical);
        vertical->setModel(f.model.get());
        QCOMPARE(int(vertical->orientation()), int(Qt::Vertical));
        f.grid.gridViewport()->grab();
        f.grid.setViewType(CardGrid::CardView);
        // Nothing is set on the view after switching back; the type of the new root view is all
        // that is checked.
        QVERIFY(qobject_cast<GridCardView *>(f.grid.rootView()));
    }

    void removingFromARowRemovingHandler()
    {
        // A handler that removes another row while the remove button's row goes.
        CardFixture f(6);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.view->options().setRowRemoveEnabled(true);
        f.relayout();
        bool handled = false;
        // The view is the context object, so the connection ends with it.
        QObject::connect(f.model.get(), &QAbstractItemModel::rowsRemoved, f.view, [&]() {
            if (!handled) {
                // Set before the nested removal: removeRow() emits rowsRemoved again, and the
                // handler would otherwise call itself until the model is empty.
                handled = true;
                f.model->removeRow(0);
            }
        });
        GridCardRowRemoveButtonPrimitive *button = f.card(3)->removeButton();
        // The centre is given in the button's own coordinates and mapped to the viewport, where
        // the click is sent.
        clickAt(f.grid.gridViewport(), button->mapToSite(QPoint(button->width() / 2, button->height() / 2)));
        // Row 3 goes through the button and row 0 through the handler, so 6 rows become 4, and the
        // view has to agree with the model after the nested change.
        QCOMPARE(f.model->rowCount(), 4);
        QCOMPARE(f.view->getRowCount(), 4);
        f.relayout();
        f.grid.gridViewport()->grab();
        // The title has to follow the row's present index, not the one it had before the two
        // removals.
        QCOMPARE(f.card(2)->titleText(), QStringLiteral("Record 2"));
    }

    void lineAlignment_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QList<int>>("lefts");
        QTest::newRow("left") << int(Qt::AlignLeft) << QList<int>{0, 0, 0};
        // 40 free pixels: four gaps of 10 around three cards.
        QTest::newRow("centre") << int(Qt::AlignHCenter) << QList<int>{10, 20, 30};
        // All free pixels go in front of the first card, so the three cards move by the same 40.
        QTest::newRow("far") << int(Qt::AlignRight) << QList<int>{40, 40, 40};
    }

    void lineAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(QList<int>, lefts);
        CardFixture f(7);
        f.view->cardOptions().setMaximumItemCount(3);
        f.view->cardOptions().setItemAlignment(Qt::Alignment(alignment));
        const int S = f.layout()->cardWidth();
        f.setRowsLength(3 * S + 40);
        // The offsets in the table hold for exactly 40 free pixels, and setRowsLength() does not
        // report when it misses its target.
        QCOMPARE(f.layout()->rowsAreaSize().width(), 3 * S + 40);
        const int M = f.view->cardOptions().itemMargin();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.cardRect(i).left(), M + i * S + lefts.at(i));
        // The short last line is aligned on its own: one card and 2 S + 40 free pixels.
        const int free = 2 * S + 40;
        // A single card has two gaps around it, so centring gives half of the free space. With S =
        // 200 that is 440 / 2 = 220, against 10 for the first card of a full line.
        const int expected = alignment == Qt::AlignHCenter ? free / 2 : alignment == Qt::AlignRight ? free : 0;
        QCOMPARE(f.cardRect(6).left(), M + expected);
    }

    void groupRowsTakeALineOfTheirOwn()
    {
        CardFixture f(6);
        for (int r = 0; r < 6; ++r)
            f.model->setData(f.model->index(r, 0), r < 4 ? QStringLiteral("A") : QStringLiteral("B"));
        f.view->cardOptions().setMaximumItemCount(3);
        qobject_cast<GridColumn *>(f.view->getColumn(0))->setGroupIndex(0);
        f.relayout();
        GridModelController *controller = f.view->modelController();
        QCOMPARE(controller->groupingDepth(), 1);
        const int S = f.layout()->cardWidth();
        const int W = f.layout()->headerContentWidth();
        // Rows: group A, 4 cards, group B (collapsed groups are expanded first).
        f.view->expandAll();
        f.relayout();
        QCOMPARE(f.view->getRow(0).type() != GridRow::DataRow, true);
        GridRowLayoutItem *group = f.engine()->findItem(0, false);
        QVERIFY(group);
        QCOMPARE(group->rect().left(), 0);
        // The group row spans the whole content width, however many cards fit beside each other.
        QCOMPARE(group->rect().width(), W);
        // The first card of each line takes the group indent; only it draws indent bands.
        QCOMPARE(f.item(1)->rect().left(), 0);
        QCOMPARE(f.item(1)->rect().top(), group->rect().bottom() + 1);
        // The indent of 15 is added to the item's width, not taken from the card, so the following
        // cards of the line shift by the same amount.
        QCOMPARE(f.item(1)->rect().width(), S + 15);
        QVERIFY(f.item(1)->isIndented());
        QCOMPARE(f.item(2)->rect().left(), S + 15);
        QVERIFY(!f.item(2)->isIndented());
        // Three cards per line put rows 1 to 3 on the first line, so row 4 is alone on the second
        // and starts at the edge again.
        QCOMPARE(f.item(4)->rect().left(), 0);
        // The item starts at 0, but the card inside it is drawn after the indent and its own
        // margin.
        QCOMPARE(f.cardRect(4).left(), 15 + f.view->cardOptions().itemMargin());
        // The next group starts a new line, and so does the card after it.
        GridRowLayoutItem *second = f.engine()->findItem(5, false);
        QVERIFY(second);
        QCOMPARE(second->rect().left(), 0);
        QVERIFY(second->rect().top() > f.item(4)->rect().top());
        QCOMPARE(f.item(6)->rect().left(), 0);
        // Blocks of data rows count from their group's first record.
        int count = 0;
        // Group A's records start at row 1, so its blocks are rows 1 to 3 and row 4. Counting from
        // row 0 would put row 4 in a block starting at 3.
        QCOMPARE(f.layout()->rowBlock(4, &count), 4);
        QCOMPARE(count, 1);
        QCOMPARE(f.layout()->rowBlock(3, &count), 1);
        QCOMPARE(count, 3);
        // A group row is a block of its own and never shares one with cards.
        QCOMPARE(f.layout()->rowBlock(0, &count), 0);
        QCOMPARE(count, 1);
    }

    void verticalCardsRunTopToBottom()
    {
        CardFixture f(10, 3, CardGrid::CardViewVertical);
        f.view->cardOptions().setMaximumItemCount(2);
        f.relayout();
        GridCardViewPrimitive *layout = f.layout();
        const int H = layout->cardHeight(GridRow());
        // In this orientation a line is a column of cards, so the maximum limits how many stand
        // above each other.
        QCOMPARE(layout->calculateCardsPerLine(), 2);
        QCOMPARE(f.item(0)->rect().topLeft(), QPoint(0, 0));
        QCOMPARE(f.item(1)->rect().topLeft(), QPoint(0, H));
        // The third card opens the second column, back at the top and one card width to the right.
        QCOMPARE(f.item(2)->rect().topLeft(), QPoint(layout->cardWidth(), 0));
        // The fields stack top to bottom in both orientations.
        GridCardDataRowPrimitive *card = f.card(0);
        const QRect a = card->cell(f.view->getColumn(0))->rect();
        const QRect b = card->cell(f.view->getColumn(1))->rect();
        QCOMPARE(a.left(), b.left());
        QCOMPARE(b.top(), a.bottom() + 1);
    }

    void newRowBand()
    {
        CardFixture f;
        QCOMPARE(f.layout()->newRowHeight(), 50);
        f.view->options().setNewRowPlace(Orvane::AtBeginning);
        f.relayout();
        auto *rows = f.layout()->rowsPrimitive();
        // The fixed part at the top is 5 pixels more than the band's own 50, and the scrolling
        // cards have to start below all of it.
        QCOMPARE(rows->fixedTopExtent(), 50 + 5);
        // The first card starts below the band.
        QCOMPARE(f.item(0)->rect().top(), 55);
    }

    void titleShowsTheRowIndex()
    {
        CardFixture f;
        QCOMPARE(f.card(3)->titleText(), QStringLiteral("Record 3"));
        f.view->cardOptions().setItemTitleText(QStringLiteral("Card"));
        // Read without a relayout: a new title text has to show on cards that already exist.
        QCOMPARE(f.card(5)->titleText(), QStringLiteral("Card 5"));
        const QRect title = f.card(0)->titleRect();
        QCOMPARE(title.height(), 30);
        // The title starts at the padding of 5 inside the card's margin, and its position is
        // relative to the card.
        QCOMPARE(title.topLeft(), f.card(0)->contentRect(true).topLeft() + QPoint(5, 5));
    }

    void fieldsStackUnderTheTitle()
    {
        CardFixture f;
        GridCardDataRowPrimitive *card = f.card(0);
        // Takes the padding off the content rectangle, which leaves the space that title and
        // fields share.
        const QRect inner = card->contentRect(true).adjusted(5, 5, -5, -5);
        const int cell = int(f.layout()->metrics().cellSize.height() * f.layout()->metrics().zoomFactor);
        for (int c = 0; c < 3; ++c) {
            GridColumnBase *column = f.view->getColumn(c);
            const QRect caption = card->caption(column)->rect();
            const QRect value = card->cell(column)->rect();
            // Fields follow each other without gaps: the third one, c = 2, starts 30 + 2 * cell
            // below the inner top.
            QCOMPARE(caption.topLeft(), QPoint(inner.left(), inner.top() + 30 + c * cell));
            QCOMPARE(caption.width(), f.layout()->captionWidth());
            // QRect::right() is the last pixel inside, so adding 1 means that caption and value
            // touch.
            QCOMPARE(value.left(), caption.right() + 1);
            QCOMPARE(value.width(), f.layout()->valueWidth());
            QCOMPARE(value.height(), cell);
        }
        // A hidden field leaves no gap.
        f.view->getColumn(1)->setVisible(false);
        f.relayout();
        QVERIFY(!f.card(0)->cell(f.view->getColumn(1))->visibility());
        // The third column moves up into the place of the second, one cell below the title instead
        // of two.
        QCOMPARE(f.card(0)->caption(f.view->getColumn(2))->rect().top(), inner.top() + 30 + cell);
        // The height counts visible fields only, so the card loses exactly one cell.
        QCOMPARE(f.layout()->cardHeight(GridRow()), 30 + 2 * cell + 2 * 5 + 2 * 10);
    }

    void autoHeightEqualisesTheLine()
    {
        CardFixture f(6);
        f.model->setData(f.model->index(1, 2), QStringLiteral("one\ntwo\nthree\nfour\nfive"));
        f.view->cardOptions().setMaximumItemCount(3);
        // The column gets a memo editor, so that the five lines of the text can count towards the
        // height.
        qobject_cast<GridColumn *>(f.view->getColumn(2))->setEditorRepository(new GridMemoEditorRepository);
        f.view->options().setRowAutoHeight(true);
        f.relayout();
        // cardHeight() answers for the single row, not for its line, so row 0 still reports its
        // plain height below although it is laid out taller.
        const int tall = f.layout()->cardHeight(f.view->getRow(1));
        const int plain = f.layout()->cardHeight(f.view->getRow(0));
        QVERIFY2(tall > plain, qPrintable(QStringLiteral("%1 %2").arg(tall).arg(plain)));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.item(i)->rect().height(), tall);
        QCOMPARE(f.item(3)->rect().height(), plain);
        // The second line starts where the tallest card of the first one ends. A card placed by
        // its own row's height would overlap it.
        QCOMPARE(f.item(3)->rect().top(), tall);
    }

    void arrowKeysMoveBetweenCardsAndFields()
    {
        CardFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Starts away from the edges, at row 2 and the first field, so that a step left or right
        // stays on existing cards.
        QVERIFY(f.view->setCellFocus(2, 0));
        f.grid.setFocus();
        // Left and right change the card and keep the field; up and down change the field and keep
        // the card. Each step therefore checks both indexes.
        QTest::keyClick(&f.grid, Qt::Key_Right);
        QTRY_COMPARE(f.view->focusedRowIndex(), 3);
        QCOMPARE(f.view->focusedColumnIndex(), 0);
        QTest::keyClick(&f.grid, Qt::Key_Down);
        QTRY_COMPARE(f.view->focusedColumnIndex(), 1);
        QCOMPARE(f.view->focusedRowIndex(), 3);
        QTest::keyClick(&f.grid, Qt::Key_Left);
        QTRY_COMPARE(f.view->focusedRowIndex(), 2);
        QTest::keyClick(&f.grid, Qt::Key_Up);
        QTRY_COMPARE(f.view->focusedColumnIndex(), 0);
        QCOMPARE(f.view->focusedRowIndex(), 2);
    }

    void pressOnACaptionFocusesItsValue()
    {
        CardFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        GridColumnBase *column = f.view->getColumn(2);
        GridColumnPrimitive *caption = f.card(4)->caption(column);
        QVERIFY(caption && caption->visibility());
        QWidget *viewport = f.grid.gridViewport();
        // The caption belongs to card 4 and column 2, so a press on it has to name both the row
        // and the column for the focus.
        clickAt(viewport, caption->mapToSite(QPoint(caption->width() / 2, caption->height() / 2)));
        QCOMPARE(f.view->focusedRowIndex(), 4);
        QCOMPARE(f.view->focusedColumnIndex(), 2);
        QVERIFY(!f.view->isEditing());
        // The click did not sort.
        QCOMPARE(int(qobject_cast<GridColumn *>(column)->sortOrder()), 0);
        // Row 0 of the view still maps to row 0 of the model, which shows that the order is
        // untouched as well as the sort flag.
        QCOMPARE(f.view->getRow(0).modelIndex(0).row(), 0);
    }

    void removeButtonRemovesItsRow()
    {
        CardFixture f(5);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.view->options().setRowRemoveEnabled(false);
        f.relayout();
        // The button primitive exists even while removing is disabled; it is just hidden, so it
        // can be asked for its state.
        QVERIFY(!f.card(2)->removeButton()->visibility());
        f.view->options().setRowRemoveEnabled(true);
        f.relayout();
        GridCardRowRemoveButtonPrimitive *button = f.card(2)->removeButton();
        QVERIFY(button->visibility());
        QVERIFY(f.card(2)->titleRect().contains(button->rect()));
        clickAt(f.grid.gridViewport(), button->mapToSite(QPoint(button->width() / 2, button->height() / 2)));
        QCOMPARE(f.model->rowCount(), 4);
        // The former row 3 has moved to index 2 and row 1 is unchanged, so exactly the clicked
        // card's row was removed.
        QCOMPARE(f.model->index(2, 0).data().toString(), QStringLiteral("r3c0"));
        QCOMPARE(f.model->index(1, 0).data().toString(), QStringLiteral("r1c0"));
    }

    void fieldChooserListsTheCardOrder()
    {
        CardFixture f;
        GridFieldChooserProvider *provider = f.view->fieldChooserProviders().value(0);
        QVERIFY(dynamic_cast<GridFieldChooserCardColumnProvider *>(provider));
        QCOMPARE(provider->caption(), QStringLiteral("Columns"));
        // Moves the last column to the front, so that the visual order 2, 0, 1 differs from the
        // model's order and the list below can tell the two apart.
        f.view->setVisualIndex(f.view->getColumn(2), 0);
        const QList<GridColumnBase *> items = provider->items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), f.view->getColumn(2));
        QCOMPARE(items.at(1), f.view->getColumn(0));
    }

    // The body pixel just inside the card's top-left corner, as the viewport shows it.
    static QColor bodyPixel(CardFixture &f, int row)
    {
        GridCardDataRowPrimitive *card = f.card(row);
        // Two pixels in from the corner lie within the default padding of 5, where neither title
        // nor fields cover the card's background.
        const QPoint site = card->mapToSite(card->contentRect(true).topLeft() + QPoint(2, 2));
        const QImage image = f.grid.gridViewport()->grab().toImage();
        // The grab holds device pixels.
        return image.pixelColor((QPointF(site) * image.devicePixelRatio()).toPoint());
    }

    static void setAlternateBase(QWidget *widget, const QColor &color)
    {
        // Works on a copy of the widget's palette, so the other colour roles stay as they are. The
        // card body is painted in this role, which bodyPixel() reads back.
        QPalette palette = widget->palette();
        palette.setColor(QPalette::AlternateBase, color);
        widget->setPalette(palette);
    }

    void cardsOfOneSizeShareOneBackground()
    {
        CardFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // The background images are made while painting, so there are no keys to read before the
        // grab.
        f.grid.gridViewport()->grab();
        const QSet<QString> keys = f.layout()->backgroundCacheKeys();
        // Twelve cards of equal size yield a single key.
        QCOMPARE(keys.size(), 1);
        QPixmap cached;
        QVERIFY(QPixmapCache::find(*keys.cbegin(), &cached));
        const int M = f.view->cardOptions().itemMargin();
        // Under row selection the painted area is the card; the image adds the margin for the shadow.
        QCOMPARE(int(f.view->options().selectionPolicy()), 1);
        // The image is as sharp as the screen; its size in logical pixels.
        QCOMPARE(cached.devicePixelRatio(), f.grid.gridViewport()->devicePixelRatioF());
        // The margin is added on both sides. At a pixel ratio of 2 the stored image has twice
        // these numbers, hence the division first.
        QCOMPARE((QSizeF(cached.size()) / cached.devicePixelRatio()).toSize(),
                 f.card(0)->contentRect(true).size() + QSize(2 * M, 2 * M));
        // Another margin is another size, and another image.
        f.view->cardOptions().setItemMargin(6);
        f.relayout();
        f.grid.gridViewport()->grab();
        // The key of the first size is still listed next to the new one, so the set grows to two.
        QCOMPARE(f.layout()->backgroundCacheKeys().size(), 2);
    }

    void paletteChangeRenewsOnlyTheGridsOwnImages()
    {
        CardFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        QPixmap foreign(4, 4);
        foreign.fill(Qt::green);
        // Put there under a key the grid does not know. Clearing the whole cache on a palette
        // change would lose it.
        QVERIFY(QPixmapCache::insert(QStringLiteral("application entry"), foreign));
        setAlternateBase(&f.grid, QColor(250, 200, 200));
        f.grid.gridViewport()->grab();
        // Read after the grab, when the image painted with the first colour is in the cache.
        const QString first = *f.layout()->backgroundCacheKeys().cbegin();
        QPixmap cached;
        QVERIFY(QPixmapCache::find(first, &cached));
        // A font change keeps the images.
        QFont font = f.grid.font();
        font.setPointSize(font.pointSize() + 1);
        f.grid.setFont(font);
        // Card images hold no text, so a new font gives no reason to paint them again.
        QVERIFY(QPixmapCache::find(first, &cached));
        // A palette change drops them, and only them.
        setAlternateBase(&f.grid, QColor(200, 200, 250));
        // Checked directly after setting the palette: the entry has to be gone before the next
        // paint could reuse the old colour.
        QVERIFY(!QPixmapCache::find(first, &cached));
        QVERIFY(QPixmapCache::find(QStringLiteral("application entry"), &cached));
        // Row 1 is used because row 0 holds the focus and is painted in the selection's colours.
        // The grab is repeated until the new colour shows.
        QTRY_COMPARE(bodyPixel(f, 1), QColor(200, 200, 250));
    }

    void gridsWithOtherPalettesPaintTheirOwnCards()
    {
        CardFixture a;
        CardFixture b;
        setAlternateBase(&a.grid, QColor(250, 210, 210));
        setAlternateBase(&b.grid, QColor(210, 210, 250));
        QVERIFY(QTest::qWaitForWindowExposed(&a.grid));
        QVERIFY(QTest::qWaitForWindowExposed(&b.grid));
        // Equal widths rule out size as the reason for different keys, so the colours have to be
        // part of them. With a shared key the second grid would paint the first one's cards.
        QCOMPARE(a.layout()->cardWidth(), b.layout()->cardWidth());
        // Row 0 is focused and painted selected: look at the next card.
        QCOMPARE(bodyPixel(a, 1), QColor(250, 210, 210));
        QCOMPARE(bodyPixel(b, 1), QColor(210, 210, 250));
        QVERIFY(a.layout()->backgroundCacheKeys() != b.layout()->backgroundCacheKeys());
    }

    void footerSummaryLinesStackAtTheRightEdge()
    {
        CardFixture f(12);
        f.numbersAndGroups();
        f.view->options().setFooterSummaryVisible(true);
        auto *footer = dynamic_cast<GridCardFooterSummaryPrimitive *>(f.layout()->footerSummary());
        QVERIFY(footer);
        GridModelDataBinding *numbers = f.column(1)->dataBinding();
        GridModelDataBinding *texts = f.column(2)->dataBinding();
        f.summary()->setFooterSetting(numbers, numbers->summaryRole(), GridSummary::Sum);
        f.summary()->setFooterSetting(texts, texts->summaryRole(), GridSummary::Count);
        f.relayout();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        const int e = orv_summaryItemHeight(&f.grid, &f.view->options(), false);
        // Each line takes its height and a gap of 4, and one more gap closes the stack: with e =
        // 20 that is 2 * 24 + 4 = 52. The width of 0 leaves the width to the layout.
        QCOMPARE(footer->sizeHint(), QSize(0, 2 * (e + 4) + 4));
        QCOMPARE(footer->height(), 2 * (e + 4) + 4);
        GridSummaryLayoutEngine *engine = footer->engine();
        GridSummaryCellPrimitive *none = engine->cell(f.view->getColumn(0));
        GridSummaryCellPrimitive *sum = engine->cell(f.view->getColumn(1));
        GridSummaryCellPrimitive *count = engine->cell(f.view->getColumn(2));
        QVERIFY(none && sum && count);
        QCOMPARE(sum->parentGP(), footer);
        // The first column has a cell like the others, but without a summary setting it stays
        // hidden and takes no line.
        QVERIFY(!none->visibility());
        QVERIFY(sum->visibility() && count->visibility());
        // One 170-pixel line per summary, 4 pixels from the right edge and 4 apart.
        for (GridSummaryCellPrimitive *cell : {sum, count}) {
            // 170 for the line plus the gap of 4 at the edge.
            QCOMPARE(cell->rect().left(), footer->width() - 174);
            QCOMPARE(cell->rect().width(), 170);
            QCOMPARE(cell->rect().height(), e);
        }
        // Compared as a set: the two lines must fill both places, but which summary comes first is
        // left open.
        QCOMPARE(QSet<int>({sum->rect().top(), count->rect().top()}), QSet<int>({4, e + 8}));

        // What is painted: the values of the whole view, each in its own line.
        const QImage before = f.grid.grab().toImage();
        // The numbers 1 to 12 add up to 78. The value is read after the grab, once the footer has
        // been painted.
        QCOMPARE(sum->summaryValue().value.toDouble(), 78.0);
        QCOMPARE(sum->text(), orv_summaryText(sum->summaryValue(), f.column(1)->editorRepository()));
        QVERIFY(sum->text().endsWith(QStringLiteral("78")));
        QCOMPARE(count->text(), QStringLiteral("12"));
        const qreal dpr = before.devicePixelRatio();
        // The grab shows the whole grid, so the cell's position is mapped from the viewport to the
        // grid and then scaled to device pixels.
        const QRect line(f.grid.gridViewport()->mapTo(&f.grid, sum->mapToSite(QPoint(0, 0))), sum->size());
        const QRect pixels(line.topLeft() * dpr, line.size() * dpr);
        // Hiding the cell and grabbing again shows that the pixels in its rectangle come from this
        // cell: if both images were equal there, nothing was painted for the value.
        sum->setVisibility(false);
        const QImage without = f.grid.grab().toImage();
        QVERIFY(before.copy(pixels) != without.copy(pixels));
        sum->setVisibility(true);

        // A column without summary shows no line: the other lines move up.
        f.summary()->setFooterSetting(numbers, numbers->summaryRole(), GridSummary::None);
        f.relayout();
        QVERIFY(!sum->visibility());
        QVERIFY(count->visibility());
        QCOMPARE(count->rect().top(), 4);
        QCOMPARE(footer->sizeHint(), QSize(0, e + 8));
        // The footer cells follow the view's columns.
        const GraphicPrimitivePointer<GridSummaryCellPrimitive> countGuard(count);
        // The cell has to be deleted together with its column, which the guarded pointer shows by
        // becoming null. The plain pointer count must not be used after this line.
        f.model->removeColumn(2);
        QVERIFY(!countGuard);
        f.view->options().setFooterSummaryVisible(false);
        // The hint drops to zero as soon as the option is off, with no relayout in between.
        QCOMPARE(footer->sizeHint(), QSize(0, 0));
    }

    void groupSummariesInCards_data()
    {
        QTest::addColumn<int>("place");
        QTest::newRow("footer rows") << int(GridViewOptions::SummaryRowFooter);
        QTest::newRow("in the group row") << int(GridViewOptions::SummaryRow);
        QTest::newRow("below the caption") << int(GridViewOptions::SummaryRowPlus);
    }

    void groupSummariesInCards()
    {
        QFETCH(int, place);
        CardFixture f(6);
        f.sumNumbersPerGroup(GridViewOptions::GroupSummaryPlace(place));
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Rows: group A, 3 cards, group B, 3 cards.
        QCOMPARE(f.view->getRowCount(), 8);
        const bool footerRows = place == int(GridViewOptions::SummaryRowFooter);
        // The flag is true for group summaries, where the view's footer is measured with false.
        const int e = orv_summaryItemHeight(&f.grid, &f.view->options(), true);
        QList<double> sums;
        QList<int> tops;
        // With three cards per group the group rows are 0 and 4, and their cards are rows 1 to 3
        // and 5 to 7.
        for (int groupRow : {0, 4}) {
            // In footer mode the summary has an item of its own; in the other two modes the group
            // row's item carries the cells.
            GridRowLayoutItem *item = f.engine()->findItem(groupRow, footerRows);
            QVERIFY(item);
            GraphicPrimitive *host = footerRows ? item->summaryRow() : item->groupRow();
            QVERIFY(host && host->visibility());
            if (footerRows) {
                QVERIFY(dynamic_cast<GridCardSummaryRowPrimitive *>(host));
                QCOMPARE(item->rect().height(), f.layout()->summaryRowHeight(f.view->getRow(groupRow)));
                // A footer takes a whole line, after the group's last card.
                QCOMPARE(item->rect().left(), 0);
                // groupRow + 3 is the last card of the group, so the footer must not start before
                // that card's line ends.
                QVERIFY(item->rect().top() >= f.item(groupRow + 3)->rect().bottom());
            }
            GridSummaryLayoutEngine *engine = item->summaryLayoutEngine();
            QVERIFY(dynamic_cast<GridCardSummaryLayoutEngine *>(engine));
            GridSummaryCellPrimitive *cell = engine->cell(f.view->getColumn(1));
            QCOMPARE(cell->parentGP(), host);
            QVERIFY(cell->visibility());
            QVERIFY(!engine->cell(f.view->getColumn(2))->visibility());
            // The caption offset moves the line below the group's caption where the place asks for
            // it. The rectangle is relative to the host, as the translation in the next check
            // shows.
            QCOMPARE(cell->rect(), QRect(host->width() - 174, engine->captionOffset() + 4, 170, e));
            QVERIFY(host->rect().contains(cell->rect().translated(host->rect().topLeft())));
            tops.append(cell->rect().top());
            // Painted before the value is read, as in the footer test.
            f.grid.grab();
            sums.append(cell->summaryValue().value.toDouble());
            QCOMPARE(cell->text(), orv_summaryText(cell->summaryValue(), f.column(1)->editorRepository()));
        }
        // Group A sums 1 + 2 + 3, group B 4 + 5 + 6.
        QCOMPARE(sums, QList<double>({6.0, 15.0}));
        const int caption = orv_groupRowHeight(-1, &f.grid, &f.view->options());
        // Only the place below the caption adds the caption's height; footer rows and the plain
        // group row both start 4 pixels from the top.
        QCOMPARE(tops.first(), place == int(GridViewOptions::SummaryRowPlus) ? caption + 4 : 4);
    }

    void groupSummaryFitsANarrowFooter()
    {
        CardFixture f(6, 3, CardGrid::CardViewVertical);
        f.sumNumbersPerGroup(GridViewOptions::SummaryRowFooter);
        GridRowLayoutItem *item = f.engine()->findItem(0, true);
        QVERIFY(item);
        GraphicPrimitive *host = item->summaryRow();
        QVERIFY(host && host->visibility());
        // The vertical footer is narrower than a line of the horizontal one.
        QVERIFY(host->width() < 178);
        GridSummaryCellPrimitive *cell = item->summaryLayoutEngine()->cell(f.view->getColumn(1));
        QVERIFY(cell && cell->visibility());
        QCOMPARE(cell->rect().left(), 4);
        // The line shrinks instead of running out at the left. The last pixel at width - 5 leaves
        // 4 free, so the cell is 8 pixels narrower than its host.
        QCOMPARE(cell->rect().right(), host->width() - 5);
        QVERIFY(cell->rect().width() > 0);
    }

    void groupSummaryCellsFollowTheColumns()
    {
        CardFixture f(6);
        f.sumNumbersPerGroup(GridViewOptions::SummaryRowFooter);
        GridRowLayoutItem *item = f.engine()->findItem(0, true);
        QVERIFY(item);
        const GraphicPrimitivePointer<GridSummaryCellPrimitive> cell = item->summaryLayoutEngine()->cell(f.view->getColumn(2));
        QVERIFY(cell);
        f.model->removeColumn(2);
        // Checked before any relayout: a cell that outlived its column would still refer to it.
        QVERIFY(!cell);
        f.model->insertColumn(2);
        f.relayout();
        QCOMPARE(f.view->getColumnCount(), 3);
        // Items of cards and of group rows alike need a cell for the new column, since any of them
        // can be asked for it.
        for (int i = 0; i < f.engine()->itemCount(); ++i)
            QVERIFY(f.engine()->item(i)->summaryLayoutEngine()->cell(f.view->getColumn(2)));
        // Switching the place moves the cells into the group row.
        f.view->options().setGroupSummaryPlace(GridViewOptions::SummaryRow);
        f.relayout();
        GridRowLayoutItem *groupItem = f.engine()->findItem(0, false);
        QVERIFY(groupItem);
        QCOMPARE(groupItem->summaryLayoutEngine()->cell(f.view->getColumn(1))->parentGP(), groupItem->groupRow());
    }

    void sizeHintIsOneLineOfCards()
    {
        CardFixture f(200);
        f.view->cardOptions().setMinimumItemCount(2);
        f.relayout();
        // The limits of the hint are counted in text lines of the viewport's font, so they grow
        // with it.
        const int line = f.grid.gridViewport()->fontMetrics().height();
        const QSize hint = f.grid.sizeHint();
        QVERIFY(hint.height() <= 24 * line);
        QVERIFY(hint.width() <= 36 * line);
        const int oneLine = f.layout()->cardHeight(GridRow());
        // One line of cards is shown completely unless the limit of 24 text lines is smaller.
        QVERIFY(hint.height() >= qMin(oneLine, 24 * line));
        QVERIFY(hint.height() < 2 * oneLine + f.layout()->columnsItem()->height() + f.layout()->headerItem()->height());
        // The minimum count decides the width. Two cards of 300 pixels with a 16 pixel text line
        // give min(600, 576) = 576.
        QCOMPARE(hint.width(), qMin(2 * f.layout()->cardWidth(), 36 * line));
        // In a splitter beside a table the card grid does not take the space of all its cards.
        QSplitter splitter(Qt::Vertical);
        // The splitter owns both grids and is declared after the fixture, so they are destroyed
        // before the model they share.
        auto *table = new Grid(&splitter);
        auto *cards = new CardGrid(&splitter);
        cards->setViewType(CardGrid::CardView);
        cards->rootView()->setModel(f.model.get());
        table->setViewType(Grid::TableView);
        table->rootView()->setModel(f.model.get());
        splitter.resize(800, 900);
        splitter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splitter));
        // With 200 cards in the model, a hint for all of them would push the table to a small
        // strip.
        QVERIFY(cards->height() < 2 * table->height());
    }

    // A window made smaller pushes the focused card's line out of the rows
    // area, or onto a later line: the card is scrolled back into view.
    void focusedCardStaysInViewOnResize_data()
    {
        // A shorter window hides the lines at the bottom, while a narrower one puts fewer cards on
        // a line and moves the same card to a later line.
        QTest::addColumn<QSize>("size");
        QTest::newRow("shorter") << QSize(900, 260);
        QTest::newRow("narrower") << QSize(420, 600);
        QTest::newRow("both") << QSize(420, 260);
    }

    void focusedCardStaysInViewOnResize()
    {
        QFETCH(QSize, size);
        CardFixture f(60);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.relayout();
        const QRect area(QPoint(0, 0), f.layout()->rowsAreaSize());
        // The last card wholly shown.
        int focused = -1;
        // Later matches overwrite earlier ones, so the loop ends with the last card that is
        // completely inside the area.
        for (int row = 0; row < f.view->getRowCount(); ++row) {
            GridRowLayoutItem *item = f.item(row);
            if (item && item->dataRow() && item->dataRow()->visibility() && area.contains(f.cardRect(row)))
                focused = row;
        }
        QVERIFY(focused > 0);
        QVERIFY(f.view->setFocusedRowIndex(focused));
        f.relayout();
        // The view has not scrolled yet, so a later change of position is the answer to the resize
        // and not to the focusing above.
        QCOMPARE(f.engine()->firstScrollingRowIndex(), 0);
        f.grid.resize(size);
        // Waits until the new size has reached the rows area. Otherwise the check below could pass
        // on the old layout, where the card was visible anyway.
        QTRY_VERIFY(f.layout()->rowsAreaSize().width() < area.width() || f.layout()->rowsAreaSize().height() < area.height());
        const auto shown = [&] {
            // Measured anew on each call, because the area and the card's position can both change
            // while the check is repeated.
            const QRect now(QPoint(0, 0), f.layout()->rowsAreaSize());
            GridRowLayoutItem *item = f.item(focused);
            return item && item->dataRow() && item->dataRow()->visibility() && now.contains(f.cardRect(focused));
        };
        QTRY_VERIFY(shown());
        QCOMPARE(f.view->focusedRowIndex(), focused);
    }

    void rowsScrollByLines()
    {
        CardFixture f(60);
        f.view->cardOptions().setMaximumItemCount(3);
        f.relayout();
        QScrollBar *bar = f.grid.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Each card counts for 24 units of the bar, so one step over a line of three is 72,
        // whatever the card's real height.
        QCOMPARE(bar->singleStep(), 3 * 24);
        bar->setValue(3 * 24);
        QTRY_COMPARE(f.engine()->firstScrollingRowIndex(), 3);
        QCOMPARE(f.item(3)->rect().top(), 0);
        // A position inside a line shows that line from its first card.
        bar->setValue(7 * 24);
        // 7 * 24 points at card 7, which stands in the line of cards 6 to 8, so the view starts at
        // card 6.
        QTRY_COMPARE(f.engine()->firstScrollingRowIndex(), 6);
        QCOMPARE(f.item(6)->rect().left(), 0);
    }

    void printingSplitsALine_data()
    {
        QTest::addColumn<double>("cardsAcrossPage");
        QTest::addColumn<int>("pages");
        // Three cards to a line fit a page 3.5 cards wide. At 2.5 the third card goes to a second
        // page beside the first.
        QTest::newRow("whole line") << 3.5 << 1;
        QTest::newRow("two and a half cards") << 2.5 << 2;
    }

    void printingSplitsALine()
    {
        QFETCH(double, cardsAcrossPage);
        QFETCH(int, pages);
        CardFixture f(9);
        f.view->cardOptions().setMaximumItemCount(3);
        f.relayout();
        const int S = f.layout()->cardWidth();
        QBuffer buffer;
        // The buffer has to be open before the writer uses it, and it is declared first so that it
        // outlives the writer.
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 96 dots per inch a dot equals a layout pixel in the conversion to millimetres below:
        // 600 pixels are 600 * 25.4 / 96 = 158.75 mm.
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const double width = S * cardsAcrossPage * 25.4 / 96.0;
        // Nine cards in threes make three lines, and the page has room for four, so a second page
        // can only come from the width.
        const double height = (f.layout()->cardHeight(GridRow()) * 4) * 25.4 / 96.0;
        writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter));
        GridViewPrinter printer(f.layout());
        QCOMPARE(printer.print(&writer), pages);
    }

    void printHeaderCountsCardsPerPart()
    {
        CardFixture f;
        f.view->cardOptions().setMaximumItemCount(3);
        f.setRowsLength(3 * f.layout()->cardWidth() + 10);
        const int S = f.layout()->cardWidth();
        // Room for two and a half cards, passed by pointer: the call reduces it by what it places.
        int free = S * 5 / 2;
        int column = -1;
        // False means that cards of the line are left for another part; column then holds how many
        // have been placed so far.
        QVERIFY(!f.layout()->printHeader(&free, &column));
        QCOMPARE(column, 2);
        // Two whole cards are taken off. With S = 200, 500 becomes 100; the bracket comes to 0 for
        // odd widths too.
        QCOMPARE(free, S / 2 + (S * 5 / 2 - S * 2 - S / 2));
        // A new part starts with full room, while column keeps its value so that the call
        // continues with the third card.
        free = S * 5 / 2;
        QVERIFY(f.layout()->printHeader(&free, &column));
        QCOMPARE(column, 3);
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(tst_GridCardView)
#include "tst_gridcardview.moc"
