// Column drags in table views: moving headers with their indicators, hiding
// by dragging off the view, grouping through the group panel and its tabs.
#include "columndragfixture.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcardviewprimitive.h"
#include "gridcolumndragindicators.h"
#include "gridcolumndragobject.h"
#include "gridgrouppanelprimitive.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"

#include <QtGui/QPainter>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOptionHeader>

namespace {

// Lists column indexes by screen position. Visual indexes 3, 0, 1, 2 for columns 0 to 3 give {1,
// 2, 3, 0}. A column whose visual index lies outside the range is left out, and a shared one adds
// two entries for one position, so comparing with a full list also shows that the visual indexes
// are a permutation.
QList<int> visualOrder(GridViewBase *view)
{
    QList<int> order;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        for (int c = 0; c < view->getColumnCount(); ++c) {
            if (view->getColumn(c)->visualIndex() == i)
                order.append(c);
        }
    }
    return order;
}

// Records the header state the style is asked to draw.
class HeaderStateStyle : public QProxyStyle
{
public:
    // Holds the state of the latest header drawn, so it means something only once headers is above
    // zero.
    QStyle::State lastState;
    int headers = 0;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header) {
            // The override has to be const, so recording goes through a const_cast; this is valid
            // because the style object itself is created non-const.
            auto *self = const_cast<HeaderStateStyle *>(this);
            self->lastState = option->state;
            ++self->headers;
        }
        // Forwarding keeps the real drawing, so the widget under test still paints as usual.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Two root bands: columns 0 and 1 in the first, 2 and 3 in the second.
struct TwoBands : BandedFixture
{
    // Settles in the constructor, so a test can take points on band and column headers as soon as
    // the fixture exists.
    TwoBands()
        : BandedFixture(8, 4, QSize(700, 400), {QStringLiteral("Second")}, {2, 3})
    {
        settle();
    }
};

// A card view of three fields.
struct ThreeFields : CardFixture
{
    ThreeFields()
        : CardFixture(6, 3, QSize(700, 500))
    {
        settle();
    }
};

} // namespace

// The tests share one pattern: build a fixture, press and move to a target with the button still
// down, inspect the live drag object, then release and check the view. The drag object belongs to
// the gesture, and the viewport no longer reports it after the release, so everything asked of it
// has to come before that.
class tst_GridColumnDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and data row. A failed check returns in the middle of a drag
    // and can leave override cursors on the application-wide stack, so the loop pops until none is
    // left and the next row starts with an empty stack.
    void cleanup()
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // fx is the fraction of the target header's width where the drop lands: above one half means
    // behind the target, below means in front. The resulting position counts with the dragged
    // column taken out.
    void dropOnHeaderMovesColumn_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("fx");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("order");
        // Where the short rule and the steps disagree the steps hold: the right half of the
        // right neighbour moves the column behind it.
        QTest::newRow("right half of right neighbour") << 0 << 1 << 0.75 << true << QList<int>{1, 0, 2, 3};
        // The edge in front of column 1 is also the rear edge of column 0, so the drop would leave
        // the order as it is and is refused.
        QTest::newRow("left half of own successor") << 0 << 1 << 0.25 << false << QList<int>{0, 1, 2, 3};
        // Mirror case: the edge behind column 1 is where column 2 already begins.
        QTest::newRow("right half of left neighbour") << 2 << 1 << 0.75 << false << QList<int>{0, 1, 2, 3};
        // Behind column 3 is slot 4 of the old order; taking column 0 out of the front shifts that
        // to visual index 3.
        QTest::newRow("to the end") << 0 << 3 << 0.75 << true << QList<int>{1, 2, 3, 0};
        QTest::newRow("to the front") << 3 << 0 << 0.25 << true << QList<int>{3, 0, 1, 2};
        // In front of column 2 is slot 2; with column 0 removed it becomes visual index 1, giving
        // 1, 0, 2, 3.
        QTest::newRow("left half of a later column") << 0 << 2 << 0.25 << true << QList<int>{1, 0, 2, 3};
    }

    void dropOnHeaderMovesColumn()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(double, fx);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, order);
        TableFixture f(10, 4, QSize(600, 300));
        QWidget *vp = f.viewport();
        // Both points are taken before the press, while the headers still stand in their original
        // order. The same point serves for the last move and the release, so the drop happens
        // exactly where the indicators were checked.
        const QPoint to = headerPoint(f.column(target), fx);
        beginDrag(vp, headerPoint(f.column(dragged), 0.5), to);
        GridTableDragColumnObject *drag = columnDrag(f);
        QVERIFY(drag);
        QCOMPARE(drag->state(), GridDragDropObject::DragDropStarted);
        QVERIFY(drag->dragWidget() && drag->dragWidget()->isVisible());
        // The image keeps the grab point under the cursor: its top left corner is the global
        // cursor position less the offset of the press.
        QCOMPARE(drag->dragWidget()->pos(), vp->mapToGlobal(to) - drag->pressOffset());
        QCOMPARE(drag->isAccepted(), accepted);
        // Columns sit side by side, so the insertion edge is vertical and only the up and down
        // arrows (3 and 4) may show. Arrows 1 and 2 mark horizontal edges and stay hidden even for
        // an accepted drop.
        QCOMPARE(drag->arrow(3)->isVisible(), accepted);
        QCOMPARE(drag->arrow(4)->isVisible(), accepted);
        QVERIFY(!drag->arrow(1)->isVisible());
        QVERIFY(!drag->arrow(2)->isVisible());
        if (accepted) {
            // The down arrow sits above the insertion edge, the up arrow below the header.
            GraphicPrimitive *header = f.column(target)->columnPrimitive();
            const QPoint origin = header->mapToGlobal(QPoint(0, 0));
            // For a header starting at x 100 and 150 wide, fx 0.75 gives the edge 250 and fx 0.25
            // gives 100.
            const int edge = fx > 0.5 ? origin.x() + header->width() : origin.x();
            ColumnArrowWidget *down = drag->arrow(4);
            QCOMPARE(down->direction(), 4);
            // Integer division matters here: an arrow 11 wide has 11 / 2 = 5, so for the edge 250
            // it starts at 250 - 5 - 1 = 244.
            QCOMPARE(down->geometry().x(), edge - down->width() / 2 - 1);
            // QRect::bottom() is the last row inside the rectangle, hence the 1 added to get the
            // row where the header starts.
            QCOMPARE(down->geometry().bottom() + 1, origin.y());
            QCOMPARE(drag->arrow(3)->geometry().top(), origin.y() + header->height());
        }
        // A guarded pointer, because the arrow is expected to be destroyed once the drag ends and
        // a plain pointer could not show that.
        QPointer<ColumnArrowWidget> arrow = drag->arrow(4);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(visualOrder(f.view()), order);
        QVERIFY(!f.viewport()->getDragDropObject());
        // The arrow may go only when the event loop runs, so this waits for it instead of checking
        // once.
        QTRY_VERIFY(!arrow);
        // A drop on a header may reorder columns but must not hide one, whether it was accepted or
        // refused.
        for (int c = 0; c < 4; ++c)
            QVERIFY(f.column(c)->isVisible());
    }

    void dropOnEmptyHeaderAreaMovesToTheEnd()
    {
        // With automatic width off the columns need not stretch over the 600 pixels, which leaves
        // bare header panel to the right of the last one.
        TableFixture f(5, 3, QSize(600, 300), [](GridTableView *v) { GridTableViewOptions::get(v)->setColumnAutoWidth(false); });
        GraphicPrimitive *last = f.column(2)->columnPrimitive();
        // 40 pixels past the last header's right edge but still at its mid height, so the point
        // stays within the header row without touching a header.
        const QPoint beyond = last->mapToSite(QPoint(last->width() + 40, last->height() / 2));
        beginDrag(f.viewport(), headerPoint(f.column(0), 0.5), beyond);
        GridTableDragColumnObject *drag = columnDrag(f);
        QVERIFY(drag && drag->isAccepted());
        // The index is the final position, not the insertion slot: three columns with the dragged
        // one taken out leave 2 as the last place, not 3.
        QCOMPARE(drag->targetVisualIndex(), 2);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, beyond);
        QCOMPARE(visualOrder(f.view()), (QList<int>{1, 2, 0}));
    }

    void dragOffTheViewHidesTheColumn_data()
    {
        QTest::addColumn<bool>("hidingEnabled");
        QTest::newRow("hiding allowed") << true;
        QTest::newRow("hiding refused") << false;
    }

    // The pointer leaves, returns and leaves again within one drag, which shows that the removing
    // state follows the position and is not latched by the first exit. Only the place of the
    // release decides whether the column is hidden.
    void dragOffTheViewHidesTheColumn()
    {
        QFETCH(bool, hidingEnabled);
        TableFixture f(5, 3, QSize(400, 300));
        f.column(1)->setHidingEnabled(hidingEnabled);
        QWidget *vp = f.viewport();
        // In viewport coordinates, 60 pixels below the bottom edge.
        const QPoint outside(vp->width() / 2, vp->height() + 60);
        beginDrag(vp, headerPoint(f.column(1), 0.5), outside);
        GridTableDragColumnObject *drag = columnDrag(f);
        QVERIFY(drag);
        QCOMPARE(drag->isRemoving(), hidingEnabled);
        // The override cursor is dereferenced, so the drag has to have set one in both rows; only
        // a drop that would hide the column gives it a bitmap shape.
        QCOMPARE(QGuiApplication::overrideCursor()->shape() == Qt::BitmapCursor, hidingEnabled);
        // Back inside restores the default cursor.
        QTest::mouseMove(vp, QPoint(vp->width() / 2, vp->height() / 2));
        QVERIFY(!drag->isRemoving());
        QCOMPARE(drag->cursor().shape(), Qt::ForbiddenCursor);
        // The drag has to be outside again before the release, since the move back inside cleared
        // the removing state.
        QTest::mouseMove(vp, outside);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, outside);
        QCOMPARE(f.column(1)->isVisible(), !hidingEnabled);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // One fixture passes through several drags, each starting from the grouping the previous one
    // left: column 1 alone, then columns 1 and 2, then the same after a refused drop, and finally
    // column 2 alone. The steps therefore cannot be reordered.
    void groupPanelGroupsAndTabsUngroup()
    {
        TableFixture f(12, 4, QSize(600, 400));
        // The values g0, g1 and g2 repeat down the rows, so grouping 12 rows by column 1 has three
        // distinct values with four rows each.
        for (int r = 0; r < 12; ++r)
            f.model->setData(f.model->index(r, 1), QStringLiteral("g%1").arg(r % 3));
        auto *panel = orv_groupPanel(f.view());
        QVERIFY(panel && panel->visibility() && panel->height() > 0);
        QWidget *vp = f.viewport();
        // The panel holds no tab yet, so any accepted drop in it can only mean group index 0.
        const QPoint inPanel = panel->mapToSite(QPoint(40, panel->height() / 2));
        beginDrag(vp, headerPoint(f.column(1), 0.5), inPanel);
        GridTableDragColumnObject *drag = columnDrag(f);
        QVERIFY(drag && drag->isAccepted());
        QCOMPARE(drag->targetGroupIndex(), 0);
        QVERIFY(drag->arrow(4)->isVisible() && drag->arrow(3)->isVisible());
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, inPanel);
        // The layout has to settle before the tabs are looked up and measured.
        f.settle();
        QCOMPARE(f.column(1)->groupIndex(), 0);
        QVERIFY(panel->tabForColumn(f.column(1)));

        // A second column dropped past the first tab's middle groups after it.
        GridTabColumnPrimitive *tab1 = panel->tabForColumn(f.column(1));
        // 20 pixels beyond the right edge of the only tab, so the new level comes after it, at
        // group index 1.
        const QPoint afterTab = tab1->mapToSite(QPoint(tab1->width() + 20, tab1->height() / 2));
        beginDrag(vp, headerPoint(f.column(2), 0.5), afterTab);
        QVERIFY(columnDrag(f) && columnDrag(f)->isAccepted());
        QCOMPARE(columnDrag(f)->targetGroupIndex(), 1);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, afterTab);
        f.settle();
        QCOMPARE(f.column(2)->groupIndex(), 1);
        QCOMPARE(panel->tabs().size(), 2);
        GridTabColumnPrimitive *tab2 = panel->tabForColumn(f.column(2));
        // Tabs form a staircase: each next level lies further right and exactly 7 pixels lower.
        QVERIFY(tab2->left() > tab1->left() && tab2->top() == tab1->top() + 7);

        // Dropping a tab beside its own place changes nothing.
        tab1 = panel->tabForColumn(f.column(1));
        // Near the right edge of the dragged tab itself, hence past its middle. Grouping behind
        // itself would give the same index once the tab is taken out, so the drop is refused.
        const QPoint ownPlace = tab1->mapToSite(QPoint(tab1->width() - 4, tab1->height() / 2));
        beginDrag(vp, tab1->mapToSite(QPoint(8, tab1->height() / 2)), ownPlace);
        QVERIFY(columnDrag(f));
        QVERIFY(!columnDrag(f)->isAccepted());
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, ownPlace);
        QCOMPARE(f.column(1)->groupIndex(), 0);

        // A tab dragged off the panel onto the rows ungroups its column.
        tab1 = panel->tabForColumn(f.column(1));
        // Checked first because the drop point is measured from the rows.
        QVERIFY(f.layout()->rowsPrimitive());
        const QPoint rows = f.layout()->rowsPrimitive()->mapToSite(QPoint(60, 30));
        beginDrag(vp, tab1->mapToSite(QPoint(8, tab1->height() / 2)), rows);
        QVERIFY(columnDrag(f) && columnDrag(f)->isAccepted());
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, rows);
        f.settle();
        QCOMPARE(f.column(1)->groupIndex(), -1);
        // Group indexes stay contiguous: when level 0 goes, column 2 moves up from 1 to 0. An
        // ungrouped column reports -1.
        QCOMPARE(f.column(2)->groupIndex(), 0);
        QCOMPARE(panel->tabs().size(), 1);
    }

    // Refusal shows at the target, not at the press: the header can still be picked up, but over
    // the panel the drop is not accepted, no arrow appears and the release leaves the column
    // ungrouped.
    void groupPanelRefusesColumnsThatCannotGroup()
    {
        TableFixture f(5, 3, QSize(500, 300));
        f.column(1)->setGroupingEnabled(false);
        auto *panel = orv_groupPanel(f.view());
        const QPoint inPanel = panel->mapToSite(QPoint(40, panel->height() / 2));
        beginDrag(f.viewport(), headerPoint(f.column(1), 0.5), inPanel);
        QVERIFY(columnDrag(f));
        QVERIFY(!columnDrag(f)->isAccepted());
        QVERIFY(!columnDrag(f)->arrow(4)->isVisible());
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, inPanel);
        QCOMPARE(f.column(1)->groupIndex(), -1);
    }

    // Grouping is set directly here, without a drag, so the tab and its button are tested apart
    // from the drop code.
    void tabCloseButtonUngroups()
    {
        TableFixture f(6, 3, QSize(500, 300));
        f.column(0)->setGroupIndex(0);
        f.settle();
        auto *panel = orv_groupPanel(f.view());
        GridTabColumnPrimitive *tab = panel->tabForColumn(f.column(0));
        QVERIFY(tab && tab->closeButton()->visibility());
        const QPoint close = tab->closeButton()->mapToSite(tab->closeButton()->boundedRect().center());
        // The pointer is moved onto the button before the click, as with a real mouse, so hover
        // handling has run by the time the press arrives.
        QTest::mouseMove(f.viewport(), close);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, close);
        f.settle();
        QCOMPARE(f.column(0)->groupIndex(), -1);
        QVERIFY(panel->tabs().isEmpty());
        // Turning grouping off ungroups the column, and its tab goes.
        f.column(1)->setGroupIndex(0);
        f.settle();
        QVERIFY(panel->tabForColumn(f.column(1)));
        f.column(1)->setGroupingEnabled(false);
        f.settle();
        QVERIFY(!panel->tabForColumn(f.column(1)));
    }

    void groupPanelGrowsForManyTabs()
    {
        TableFixture f(6, 10, QSize(900, 400));
        // Ascending order makes every index the next free level, so no call asks for a level with
        // a gap before it.
        for (int c = 0; c < 10; ++c)
            f.column(c)->setGroupIndex(c);
        f.settle();
        auto *panel = orv_groupPanel(f.view());
        QCOMPARE(panel->tabs().size(), 10);
        const int tabHeight = panel->tabs().first()->height();
        // Ten tabs overlap in a staircase, so the panel needs one full tab height, nine steps of 7
        // and a fixed 14. With tabs 20 high that is 20 + 63 + 14 = 97.
        QCOMPARE(panel->height(), tabHeight + 9 * 7 + 14);
        for (int i = 1; i < 10; ++i)
            QCOMPARE(panel->tabs().at(i)->top(), panel->tabs().at(i - 1)->top() + 7);
        // The first tab's width has to stay within 40 to 250 pixels, however many levels there
        // are.
        QVERIFY(panel->tabs().first()->width() >= 40 && panel->tabs().first()->width() <= 250);
    }

    void receiverDeletingTheGridDuringTheDrop_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("column moved") << QStringLiteral("move");
        QTest::newRow("column hidden") << QStringLiteral("hide");
        QTest::newRow("grouping changed") << QStringLiteral("group");
    }

    // The handler destroys the grid, and with it the view that is emitting, while the mouse
    // release is still on the call stack. Drop code must therefore touch neither view, viewport
    // nor column after a signal unless it has checked that they still exist. Each row takes a
    // different route through the drop: move, hide or group.
    void receiverDeletingTheGridDuringTheDrop()
    {
        QFETCH(QString, when);
        TableFixture f(5, 4, QSize(600, 300));
        QWidget *vp = f.viewport();
        QPointer<QWidget> guard(vp);
        // Captures the fixture by reference. That holds because the fixture outlives the view,
        // which is both sender and context of the connection.
        auto killGrid = [&f]() { f.grid.reset(); };
        QPoint to;
        // The drop point decides which signal fires, so each branch pairs its connection with a
        // matching target.
        if (when == QLatin1String("move")) {
            connect(f.view(), &GridViewBase::columnMoved, f.view(), killGrid);
            to = headerPoint(f.column(3), 0.75);
        } else if (when == QLatin1String("hide")) {
            connect(f.view(), &GridViewBase::columnVisibleChanged, f.view(), killGrid);
            to = QPoint(vp->width() / 2, vp->height() + 80);
        } else {
            connect(f.view(), &GridViewBase::groupingChanged, f.view(), killGrid);
            auto *panel = orv_groupPanel(f.view());
            to = panel->mapToSite(QPoint(40, panel->height() / 2));
        }
        beginDrag(vp, headerPoint(f.column(0), 0.5), to);
        QVERIFY(columnDrag(f));
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
        // Only the handler resets the grid, so an empty pointer proves that the expected signal
        // was emitted; the guard then shows that the viewport went with it.
        QVERIFY(!f.grid);
        QVERIFY(!guard);
        // Runs deletions that were posted during the drop while the fixture is still alive, so
        // that a fault in them shows up in this row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A milder variant of the case above: the view survives, but the column being dropped
    // disappears inside the signal that reports its move.
    void receiverRemovingTheColumnDuringTheDrop()
    {
        TableFixture f(5, 4, QSize(600, 300));
        GridTableView *view = f.view();
        // A move changes the visual index and not the column index, so 0 still names the dragged
        // column. The single shot connection keeps a further move signal from removing a second
        // column.
        connect(view, &GridViewBase::columnMoved, view, [view]() { view->removeColumn(0); }, Qt::SingleShotConnection);
        const QPoint to = headerPoint(f.column(3), 0.75);
        beginDrag(f.viewport(), headerPoint(f.column(0), 0.5), to);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(view->getColumnCount(), 3);
        f.settle();
    }

    void bandHeaderDragReordersBands()
    {
        TwoBands f;
        GridTableBand *first = f.view->getBand(0);
        GridTableBand *second = f.view->getBand(1);
        QVERIFY(first->columnPrimitive() && second->columnPrimitive());
        QCOMPARE(first->visualIndex(), 0);
        const QPoint to = headerPoint(second, 0.75);
        beginDrag(f.viewport(), headerPoint(first, 0.5), to);
        // The cast gives null when no drag is running or when it is of another class, so the next
        // check covers both.
        auto *drag = qobject_cast<GridBandedTableDragColumnObject *>(f.viewport()->getDragDropObject());
        QVERIFY(drag && drag->isAccepted());
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        f.settle();
        QCOMPARE(first->visualIndex(), 1);
        QCOMPARE(second->visualIndex(), 0);
        // Moving a band reorders bands only; its columns stay with it.
        QCOMPARE(f.column(0)->parentBand(), first);
    }

    // A hit on a band header names its band; a band dropped on the left half
    // of the band the hit names lands before it.
    void bandHitsNameTheirBand()
    {
        BandedFixture f(8, 6, QSize(900, 400), {QStringLiteral("Second"), QStringLiteral("Third")}, {2, 3});
        // The fixture put columns 2 and 3 into the second band; these two go to the third, which
        // leaves two columns in every band.
        for (int c : {4, 5})
            f.column(c)->setBandIndex(2);
        f.settle();
        for (int i = 0; i < 3; ++i) {
            GridTableBand *band = f.view->getBand(i);
            QVERIFY(band->columnPrimitive());
            const GridHitInfo hit = f.grid->hitInfo(headerPoint(band, 0.5));
            QCOMPARE(int(hit.info()), int(GridHitInfo::BandHeader));
            // For a band header the hit's column index carries the index of the band, so it must
            // be used with getBand() and not with getColumn().
            QCOMPARE(hit.columnIndex(), band->index());
            QVERIFY(!hit.row().isValid());
        }
        GridTableBand *second = f.view->getBand(1);
        GridTableBand *third = f.view->getBand(2);
        const QPoint to = headerPoint(second, 0.25);
        QCOMPARE(f.view->getBand(f.grid->hitInfo(to).columnIndex()), second);
        beginDrag(f.viewport(), headerPoint(third, 0.5), to);
        auto *drag = qobject_cast<GridBandedTableDragColumnObject *>(f.viewport()->getDragDropObject());
        QVERIFY(drag && drag->isAccepted());
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        f.settle();
        // In front of the second band is visual index 1, so the order becomes first, third, second
        // and the second band is pushed to 2.
        QCOMPARE(third->visualIndex(), 1);
        QCOMPARE(second->visualIndex(), 2);
        QCOMPARE(f.view->getBand(0)->visualIndex(), 0);
    }

    void columnMovesToAnotherBand()
    {
        TwoBands f;
        // Column 2 belongs to the second band, so its left half names both a place in front of it
        // and a new parent band.
        const QPoint to = headerPoint(f.column(2), 0.25);
        beginDrag(f.viewport(), headerPoint(f.column(0), 0.5), to);
        auto *drag = qobject_cast<GridBandedTableDragColumnObject *>(f.viewport()->getDragDropObject());
        QVERIFY(drag && drag->isAccepted());
        QCOMPARE(drag->targetBandIndex(), 1);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        f.settle();
        QCOMPARE(f.column(0)->bandIndex(), 1);
        // Two columns per band before; the drop takes one from the first and adds it to the
        // second, giving 1 and 3.
        QCOMPARE(f.view->getBand(1)->columns().size(), 3);
        QCOMPARE(f.view->getBand(0)->columns().size(), 1);
    }

    void bottomOfABandHeaderStartsANewColumnRow()
    {
        TwoBands f;
        GridTableBand *second = f.view->getBand(1);
        GraphicPrimitive *header = second->columnPrimitive();
        // Two pixels above the lower edge of the band header. At mid width neither side is meant,
        // so it is the height that turns the drop into a new column row.
        const QPoint to = header->mapToSite(QPoint(header->width() / 2, header->height() - 2));
        beginDrag(f.viewport(), headerPoint(f.column(0), 0.5), to);
        auto *drag = qobject_cast<GridBandedTableDragColumnObject *>(f.viewport()->getDragDropObject());
        QVERIFY(drag && drag->isAccepted());
        // Row 0 of the target band: the dragged column gets a row to itself above the columns
        // already there.
        QCOMPARE(drag->newColumnRow(), 0);
        QCOMPARE(drag->targetBandIndex(), second->index());
        // The insertion edge is horizontal here, so arrows 1 and 2 mark it, unlike a drop between
        // two headers.
        QVERIFY(drag->arrow(1)->isVisible() && drag->arrow(2)->isVisible());
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        f.settle();
        QCOMPARE(f.column(0)->bandIndex(), 1);
        QVERIFY(f.column(0)->rowIndex() != f.column(2)->rowIndex());
    }

    void arrowColourFollowsThePalette_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::darkRed);
        QTest::newRow("dark") << QColor(30, 30, 30) << QColor(Qt::red);
    }

    void arrowColourFollowsThePalette()
    {
        QFETCH(QColor, window);
        QFETCH(QColor, expected);
        Grid grid;
        // The palette is changed before the arrow is made, so the arrow finds the intended window
        // colour from the start.
        QPalette palette = grid.palette();
        palette.setColor(QPalette::Window, window);
        grid.setPalette(palette);
        // Declared after the grid it is given, so it is destroyed first.
        ColumnArrowWidget arrow(&grid, 3);
        QCOMPARE(arrow.color(), expected);
        QCOMPARE(arrow.sizeHint(), QSize(11, 11));
        QCOMPARE(arrow.size(), QSize(11, 11));
        QVERIFY(arrow.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(arrow.testAttribute(Qt::WA_TranslucentBackground));
        // The glyph is drawn in the arrow colour.
        arrow.show();
        const QImage image = arrow.grab().toImage();
        bool painted = false;
        // Stops at the first matching pixel. Dark red has a red value of 128 and red has 255, so a
        // threshold of 100 accepts the glyph in both rows.
        for (int y = 0; y < image.height() && !painted; ++y) {
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = image.pixelColor(x, y).alpha() > 0 && image.pixelColor(x, y).red() > 100;
        }
        QVERIFY(painted);
    }

    // fy is the fraction of the caption's height: above one half means behind the target. Field 0
    // dropped behind field 2 ends up last, giving 1, 2, 0, while dropping next to its own edge
    // changes nothing and is refused.
    void cardFieldDragMovesTheField_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("fy");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("lower half of the last field") << 0 << 2 << 0.75 << true << QList<int>{1, 2, 0};
        QTest::newRow("upper half of the first field") << 2 << 0 << 0.25 << true << QList<int>{2, 0, 1};
        QTest::newRow("upper half of own successor") << 0 << 1 << 0.25 << false << QList<int>{0, 1, 2};
        QTest::newRow("lower half of own predecessor") << 2 << 1 << 0.75 << false << QList<int>{0, 1, 2};
    }

    void cardFieldDragMovesTheField()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(double, fy);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, order);
        ThreeFields f;
        QVERIFY(f.caption(dragged) && f.caption(target));
        QWidget *vp = f.viewport();
        const QPoint from = f.captionPoint(dragged, 0.5);
        const QPoint to = f.captionPoint(target, fy);
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
        // Sideways by 12 pixels, more than Qt's default start distance of 10, so the drag begins
        // while the pointer is still at the height of its own caption.
        QTest::mouseMove(vp, from + QPoint(12, 0));
        QTest::mouseMove(vp, to);
        auto *drag = qobject_cast<GridCardColumnDragObject *>(f.viewport()->getDragDropObject());
        QVERIFY(drag);
        QCOMPARE(drag->state(), GridDragDropObject::DragDropStarted);
        QVERIFY(!drag->isHorizontal());
        QCOMPARE(drag->isAccepted(), accepted);
        if (accepted) {
            // Captions stack down the card: the markers sit left and right of the caption's edge.
            GridColumnPrimitive *over = f.caption(target);
            const QPoint topLeft = over->mapToGlobal(QPoint(0, 0));
            // For a caption starting at y 200 and 20 high, fy 0.75 gives the edge 220 and fy 0.25
            // gives 200.
            const int edge = topLeft.y() + (fy > 0.5 ? over->height() : 0);
            ColumnArrowWidget *right = drag->arrow(2);
            ColumnArrowWidget *left = drag->arrow(1);
            QVERIFY(right->isVisible() && left->isVisible());
            QVERIFY(!drag->arrow(3)->isVisible() && !drag->arrow(4)->isVisible());
            QCOMPARE(right->geometry().right() + 1, topLeft.x());
            QCOMPARE(left->x(), topLeft.x() + over->width());
            // Halving heights in integers can shift the centre, so one pixel of difference is
            // allowed.
            QVERIFY(qAbs(right->geometry().center().y() - edge) <= 1);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
        QVERIFY(!f.viewport()->getDragDropObject());
        QList<int> visual;
        for (int i = 0; i < 3; ++i) {
            for (int c = 0; c < 3; ++c) {
                if (f.view->getColumn(c)->visualIndex() == i)
                    visual.append(c);
            }
        }
        QCOMPARE(visual, order);
        for (int c = 0; c < 3; ++c)
            QVERIFY(f.view->getColumn(c)->isVisible());
    }

    void emptyHeaderPanelTargetsOnlyTableViews()
    {
        // A table's header panel without columns asks with no header: the column goes first.
        TableFixture table(3, 2, QSize(400, 200));
        // Built directly, without a mouse gesture, because only the target decision is asked for
        // and nothing is dropped.
        GridTableDragColumnObject tableDrag(QPoint(5, 5), table.column(1), table.column(1)->columnPrimitive());
        QVERIFY(tableDrag.checkColumnTarget(QPoint(), nullptr));
        QCOMPARE(tableDrag.targetVisualIndex(), 0);
        // Card views have no such panel.
        ThreeFields cards;
        QVERIFY(cards.caption(1));
        GridCardColumnDragObject cardDrag(QPoint(5, 5), cards.view->getColumn(1), cards.caption(1));
        QVERIFY(!cardDrag.checkColumnTarget(QPoint(), nullptr));
        // -1 means that there is no target.
        QCOMPARE(cardDrag.targetVisualIndex(), -1);
    }

    void dragImageIsRaisedWithoutHover()
    {
        TableFixture f(3, 2, QSize(400, 200));
        // A widget does not take ownership of a style set on it, so the grid is made its parent
        // and deletes it.
        auto *style = new HeaderStateStyle;
        style->setParent(f.grid.get());
        f.grid->setStyle(style);
        DragColumnWidget image(f.grid.get(), f.column(0), QSize(80, 24));
        // Opacity may come back rounded, so it is compared with a tolerance.
        QVERIFY(qAbs(image.windowOpacity() - 0.7) < 0.01);
        image.show();
        // Showing the image may already have painted it; resetting the count makes the check cover
        // only the grab.
        style->headers = 0;
        image.grab();
        // Has to pass before the state is examined, since the state is set only when a header was
        // drawn.
        QVERIFY(style->headers > 0);
        QVERIFY(style->lastState & QStyle::State_Raised);
        QVERIFY(!(style->lastState & QStyle::State_Sunken));
        QVERIFY(!(style->lastState & QStyle::State_MouseOver));
    }
};

// Supplies the application object that widgets need. The moc output is included below because the
// test class is declared in this source file.
QTEST_MAIN(tst_GridColumnDrag)
#include "tst_gridcolumndrag.moc"
