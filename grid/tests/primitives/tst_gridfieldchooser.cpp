// The field chooser pane: what it lists, where it sits, how drags to and from
// it show and hide columns, and its card mode.
#include "columndragfixture.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridcardview.h"
#include "gridcheckbox.h"
#include "gridcheckboxprimitive.h"
#include "gridcolumndragobject.h"
#include "gridfieldchooserprimitive.h"
#include "gridgrouppanelprimitive.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QWheelEvent>
#include <QtTest/QSignalSpy>

namespace {

// The columns the panel shows, in their top-to-bottom order.
QList<GridColumnBase *> listed(GridFieldChooserPanel *panel)
{
    // Tabs whose visibility is off can still be in items(), so they are filtered out here.
    // Otherwise a column that has left the list would still be reported.
    QList<GridTabColumnPrimitiveBase *> items;
    for (GridTabColumnPrimitiveBase *item : panel->items()) {
        if (item->visibility())
            items.append(item);
    }
    // Sorting by top() makes the result depend on where the tabs are laid out and not on the order
    // in which the panel stores them.
    std::sort(items.begin(), items.end(),
              [](GridTabColumnPrimitiveBase *a, GridTabColumnPrimitiveBase *b) { return a->top() < b->top(); });
    QList<GridColumnBase *> columns;
    for (GridTabColumnPrimitiveBase *item : items)
        columns.append(item->column());
    return columns;
}

// Takes the middle in the item's own coordinates and maps it to the viewport coordinates that the
// simulated mouse events use. An item 80 wide and 20 high gives the local point (40, 10).
QPoint itemCentre(GridTabColumnPrimitiveBase *item)
{
    return item->mapToSite(QPoint(item->width() / 2, item->height() / 2));
}

// Puts a primitive's rectangle into the same coordinates as the geometry of the tool widgets, so
// the two can be compared. As with any QRect, right() and bottom() name the last pixel inside, one
// less than the edge.
QRect siteRect(const GraphicPrimitive *p)
{
    return QRect(p->mapToSite(QPoint(0, 0)), p->size());
}

} // namespace

// Qt Test runs each private slot as a test, apart from cleanup() and the _data() slot, which it
// calls around them. Each test builds its own fixture on the stack, so no grid state passes from
// one to the next.
class tst_GridFieldChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test, also after one that failed. A failed check returns from the test at
    // once, which can leave a drag unfinished and its cursor on the application-wide stack, so the
    // loop pops until that stack is empty.
    void cleanup()
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    void listsTheHiddenColumnsAlongTheRightEdge()
    {
        TableFixture f(10, 5, QSize(700, 400));
        // Column 3 is hidden before column 1, yet the list expected below is 1, 3. The order
        // therefore can't come from the order of hiding.
        f.column(3)->setVisible(false);
        f.column(1)->setVisible(false);
        QVERIFY(!f.view()->isFieldChooserVisible());
        f.view()->showFieldChooser();
        f.settle();
        QVERIFY(f.view()->isFieldChooserVisible());
        GridFieldChooserPrimitive *chooser = f.layout()->fieldChooser();
        QVERIFY(chooser && chooser->visibility());
        QCOMPARE(chooser->id(), int(GridHitInfo::FieldChooser));
        // A plain table view has no bands, so the accessor is expected to return null here.
        // Callers must check it before use.
        QVERIFY(!chooser->bandsPanel());
        GridFieldChooserPanel *panel = chooser->columnsPanel();
        QVERIFY(!panel->isEmpty());
        // The extra parentheses keep the comma inside the braces from being read by the
        // preprocessor as a separator between macro arguments. The one-element lists further down
        // don't need them.
        QCOMPARE(listed(panel), (QList<GridColumnBase *>{f.column(1), f.column(3)}));

        // Anchored at the group panel's right end, as tall as the view layout.
        auto *groupPanel = orv_groupPanel(f.view());
        const QRect panelSite = siteRect(groupPanel);
        const QRect chooserSite = siteRect(chooser);
        QCOMPARE(chooserSite.right(), panelSite.right());
        QCOMPARE(chooserSite.top(), panelSite.top());
        QCOMPARE(chooser->height(), f.layout()->boundedRect().height());
        // The "Fields" button sits in the chooser's header, so the close button is hidden.
        QWidget *fields = groupPanel->toolWidgets().first();
        QVERIFY(fields->isVisible());
        QVERIFY(chooserSite.contains(fields->geometry()));
        QVERIFY(!chooser->closeButton()->visibility());
        // panel->rect() is relative to the chooser while the button's geometry is relative to the
        // viewport, so the chooser's top is subtracted first. With the chooser at 4 and the
        // button's bottom at 30, the list must start at 26 or lower.
        QVERIFY(panel->rect().top() >= fields->geometry().bottom() - chooserSite.top());

        // Showing a column takes it out of the list; showing all leaves the placeholder.
        f.column(1)->setVisible(true);
        f.settle();
        QCOMPARE(listed(panel), QList<GridColumnBase *>{f.column(3)});
        f.column(3)->setVisible(true);
        f.settle();
        QVERIFY(panel->isEmpty());
        QVERIFY(listed(panel).isEmpty());
        QFont bold = f.grid->font();
        bold.setWeight(QFont::Bold);
        // The caption's text length is compared with the panel's height, not its width, because
        // the caption runs along the side of the panel.
        QVERIFY(panel->height() >= QFontMetrics(bold).horizontalAdvance(panel->provider()->caption()));
        // A zero-width rectangle with word wrap breaks the text at each opportunity, so the
        // resulting width is that of the longest unbreakable piece. That is the narrowest the
        // placeholder can be without cutting a word.
        const QRect text = QFontMetrics(f.grid->font())
                               .boundingRect(QRect(0, 0, 0, panel->height()), Qt::TextWordWrap,
                                             panel->provider()->emptyText());
        // The width has to hold the wrapped placeholder, 6 pixels and the caption strip, which is
        // one bold line high. A 50 pixel text and a 15 pixel bold line need at least 71.
        QVERIFY(panel->width() >= text.width() + 6 + QFontMetrics(bold).height());

        f.view()->hideFieldChooser();
        QVERIFY(!f.view()->isFieldChooserVisible());
        QVERIFY(!chooser->visibility());
    }

    void buttonEscapeAndCloseButtonToggleIt()
    {
        TableFixture f(10, 4, QSize(700, 400));
        auto *groupPanel = orv_groupPanel(f.view());
        // The test relies on the "Fields" button being the first tool widget. The cast gives null
        // if that widget isn't a button, and the next check then stops before it is clicked.
        auto *fields = qobject_cast<QAbstractButton *>(groupPanel->toolWidgets().first());
        QVERIFY(fields && fields->isVisible());
        fields->click();
        QVERIFY(f.view()->isFieldChooserVisible());
        fields->click();
        QVERIFY(!f.view()->isFieldChooserVisible());

        f.view()->showFieldChooser();
        f.layout()->setFocus();
        QTest::keyClick(f.viewport(), Qt::Key_Escape);
        QVERIFY(!f.view()->isFieldChooserVisible());

        // Without the "Fields" button the chooser hangs from the layout's right edge and closes itself.
        f.view()->options().setFieldChooserEnabled(false);
        // The option removes the button but doesn't block showFieldChooser(), so code can still
        // open the pane and the close button becomes the way out.
        f.view()->showFieldChooser();
        f.settle();
        QVERIFY(!fields->isVisible());
        GridFieldChooserPrimitive *chooser = f.layout()->fieldChooser();
        QVERIFY(chooser->visibility());
        // right() is the last pixel inside, so one is added to get the edge: in a layout 700 wide,
        // the chooser's right() is 699.
        QCOMPARE(chooser->rect().right() + 1, f.layout()->boundedRect().width());
        QCOMPARE(chooser->rect().top(), 0);
        GridFieldChooserCloseButtonPrimitive *close = chooser->closeButton();
        QVERIFY(close->visibility());
        // The button ends 5 pixels before the chooser's edge. In a chooser 120 wide its right() is
        // 114, and 114 + 1 equals 120 - 5.
        QCOMPARE(close->rect().right() + 1, chooser->width() - 5);
        const QPoint at = close->mapToSite(close->boundedRect().center());
        f.hover(at);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!f.view()->isFieldChooserVisible());
    }

    void droppingAHeaderOnTheChooserHidesIt()
    {
        TableFixture f(10, 4, QSize(700, 400));
        f.view()->showFieldChooser();
        f.settle();
        GridFieldChooserPrimitive *chooser = f.layout()->fieldChooser();
        QWidget *vp = f.viewport();
        // No column is hidden yet, so this point lies in an empty list. The pane has to accept a
        // drop there as well.
        const QPoint onChooser = chooser->columnsPanel()->mapToSite(QPoint(30, 20));
        // The button stays down after this call. The drag lives until the mouseRelease below,
        // which lets the test look at its state on the way.
        beginDrag(vp, headerPoint(f.column(1), 0.5), onChooser);
        GridTableDragColumnObject *drag = columnDrag(f);
        QVERIFY(drag);
        QVERIFY(chooser->dropHighlight());
        QVERIFY(drag->isRemoving());
        // Leaving the chooser clears its highlight and the remove state.
        const QPoint rows = f.layout()->rowsPrimitive()->mapToSite(QPoint(40, 40));
        QTest::mouseMove(vp, rows);
        QVERIFY(!chooser->dropHighlight());
        QVERIFY(!drag->isRemoving());
        // Moving back before the release shows that leaving the pane only suspends the removal and
        // doesn't cancel the drag.
        QTest::mouseMove(vp, onChooser);
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, onChooser);
        f.settle();
        QVERIFY(!f.column(1)->isVisible());
        QVERIFY(!chooser->dropHighlight());
        QCOMPARE(listed(chooser->columnsPanel()), QList<GridColumnBase *>{f.column(1)});
    }

    void draggingAnItemIntoTheHeaderShowsIt_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("fx");
        QTest::addColumn<int>("visualIndex");
        // Column 2 is hidden, so the header shows 0, 1, 3. A drop at a quarter of column 0 goes in
        // front of it, giving 2, 0, 1, 3 and visual index 0.
        QTest::newRow("before the first") << 0 << 0.25 << 0;
        // A drop at three quarters of column 3 goes behind it, giving 0, 1, 3, 2 and visual index
        // 3.
        QTest::newRow("after the last") << 3 << 0.75 << 3;
    }

    void draggingAnItemIntoTheHeaderShowsIt()
    {
        QFETCH(int, target);
        QFETCH(double, fx);
        QFETCH(int, visualIndex);
        TableFixture f(10, 4, QSize(700, 400));
        f.column(2)->setVisible(false);
        f.view()->showFieldChooser();
        f.settle();
        GridFieldChooserPanel *panel = f.layout()->fieldChooser()->columnsPanel();
        GridTabColumnPrimitiveBase *item = panel->itemForColumn(f.column(2));
        QVERIFY(item && item->visibility());
        QWidget *vp = f.viewport();
        // Worked out before the drag starts, while column 2 is still missing from the header, so
        // it matches the header the user would aim at.
        const QPoint to = headerPoint(f.column(target), fx);
        beginDrag(vp, itemCentre(item), to);
        GridTableDragColumnObject *drag = columnDrag(f);
        QVERIFY(drag && drag->isAccepted());
        QVERIFY(!drag->isRemoving());
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
        f.settle();
        QVERIFY(f.column(2)->isVisible());
        QCOMPARE(f.column(2)->visualIndex(), visualIndex);
        QVERIFY(panel->isEmpty());
    }

    void doubleClickShowsTheColumnAgain()
    {
        TableFixture f(10, 4, QSize(700, 400));
        f.column(2)->setVisible(false);
        f.column(1)->setVisible(false);
        f.view()->showFieldChooser();
        f.settle();
        GridFieldChooserPanel *panel = f.layout()->fieldChooser()->columnsPanel();
        QCOMPARE(listed(panel), (QList<GridColumnBase *>{f.column(1), f.column(2)}));
        // Connected after the two setVisible(false) calls, so their signals aren't counted and the
        // single one expected below comes from the double click.
        QSignalSpy shown(f.view(), &GridViewBase::columnVisibleChanged);
        QWidget *vp = f.viewport();
        const QPoint at = itemCentre(panel->itemForColumn(f.column(2)));
        QTest::mouseMove(vp, at);
        QTest::mouseDClick(vp, Qt::LeftButton, Qt::NoModifier, at);
        f.settle();
        QVERIFY(f.column(2)->isVisible());
        QCOMPARE(shown.size(), 1);
        // The second signal argument carries the new state, which is true for a column that was
        // just shown.
        QCOMPARE(shown.first().at(1).toBool(), true);
        QCOMPARE(listed(panel), QList<GridColumnBase *>{f.column(1)});
        QVERIFY(!f.column(1)->isVisible());
    }

    void droppingAnItemOutsideTheHeaderKeepsItHidden()
    {
        TableFixture f(10, 4, QSize(700, 400));
        f.column(2)->setVisible(false);
        f.view()->showFieldChooser();
        f.settle();
        GridFieldChooserPanel *panel = f.layout()->fieldChooser()->columnsPanel();
        QWidget *vp = f.viewport();
        // 50 pixels below the viewport, so the release hits neither the header nor the pane.
        const QPoint outside(vp->width() / 3, vp->height() + 50);
        beginDrag(vp, itemCentre(panel->itemForColumn(f.column(2))), outside);
        QVERIFY(columnDrag(f));
        // The column is already hidden, so dropping it nowhere isn't a removal, unlike a visible
        // header held over the pane.
        QVERIFY(!columnDrag(f)->isRemoving());
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, outside);
        f.settle();
        QVERIFY(!f.column(2)->isVisible());
        QCOMPARE(listed(panel), QList<GridColumnBase *>{f.column(2)});
    }

    void bandedViewsShowBandsLeftOfColumns()
    {
        BandedFixture f(5, 4, QSize(800, 500), {QStringLiteral("Second"), QStringLiteral("Third")}, {2});
        GridBandedTableView *view = f.view;
        GridTableBand *second = view->getBand(1);
        second->setVisible(false);
        view->getColumn(0)->setVisible(false);
        view->showFieldChooser();
        // Pending events are handled first and the layout is then brought up to date, so the
        // panels and their rectangles are current when read below.
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        GridFieldChooserPrimitive *chooser = view->layout()->fieldChooser();
        GridFieldChooserPanel *bands = chooser->bandsPanel();
        GridFieldChooserPanel *columns = chooser->columnsPanel();
        QVERIFY(bands && columns);
        // The provider at index 1 feeds the bands panel. The card mode test takes the first one
        // for the columns panel, so the order of fieldChooserProviders() matters.
        QCOMPARE(bands->provider(), view->fieldChooserProviders().at(1));
        QVERIFY(listed(bands).contains(second));
        QVERIFY(listed(columns).contains(view->getColumn(0)));
        // right() is the last pixel inside, so the strict comparison means the two panels don't
        // share even one pixel column.
        QVERIFY(bands->rect().right() < columns->rect().left());
        QCOMPARE(bands->height(), columns->height());
        QCOMPARE(bands->top(), columns->top());
    }

    void aTallListIsCutAndScrollsWithTheWheel()
    {
        TableFixture f(40, 30, QSize(500, 260));
        // Column 0 stays visible and the other 29 are hidden, which makes the list far taller than
        // a grid 260 pixels high.
        for (int c = 1; c < 30; ++c)
            f.column(c)->setVisible(false);
        f.view()->showFieldChooser();
        f.settle();
        GridFieldChooserPrimitive *chooser = f.layout()->fieldChooser();
        GridFieldChooserPanel *panel = chooser->columnsPanel();
        QCOMPARE(listed(panel).size(), 29);
        const int a = 5;
        // The list gets what the layout leaves after five gaps of 5 pixels and the header. With a
        // layout 258 high and a header of 30, that is 258 - 25 - 30 = 203.
        QCOMPARE(panel->height(), f.layout()->height() - 5 * a - chooser->headerSize().height());
        // viewSize() is the full extent of the content and height() the part on show. Scrolling is
        // needed just when the first is larger.
        QVERIFY(panel->viewSize().height() > panel->height());
        QVERIFY(panel->isVerScrollBarVisible());
        // The item column leaves room for the scroll bar.
        const QRect firstItem = panel->itemForColumn(f.column(1))->rect();
        const int bar = f.grid->verticalScrollBar()->sizeHint().width();
        // An item whose right() is 99 ends at 100, so with a bar 16 wide the panel must be at
        // least 116 wide or the bar would cover the tabs.
        QVERIFY2(panel->width() >= firstItem.right() + 1 + bar,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(panel->width()).arg(firstItem.right()).arg(bar)));

        const int rowsBefore = f.view()->verticalScrollBar()->value();
        const QPoint at = panel->mapToSite(QPoint(panel->width() / 2, panel->height() / 2));
        // An angle delta of -120 is one notch of a common mouse wheel turned towards the user,
        // which scrolls down. The pixel delta is left empty.
        QWheelEvent wheel(QPointF(at), QPointF(f.viewport()->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.viewport(), &wheel);
        QVERIFY(panel->scrollY() > 0);
        // The rows could scroll too, since there are 40 of them, so an unchanged value shows that
        // the pane kept the wheel event for itself.
        QCOMPARE(f.view()->verticalScrollBar()->value(), rowsBefore);
    }

    void cardModeListsEveryFieldWithACheckBox()
    {
        CardFixture f(6, 3, QSize(700, 500));
        GridCardView *view = f.view;
        // One field is hidden so that the loop below meets both ticked and unticked boxes.
        view->getColumn(1)->setVisible(false);
        view->showFieldChooser();
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        GridFieldChooserPrimitive *chooser = view->layout()->fieldChooser();
        QVERIFY(chooser->isCardMode());
        GridFieldChooserPanel *panel = chooser->columnsPanel();
        // In card mode the list holds the provider's full set, shown fields included, where a
        // table view lists only the hidden columns.
        QCOMPARE(listed(panel), view->fieldChooserProviders().first()->items());
        QCOMPARE(listed(panel).size(), 3);
        for (GridTabColumnPrimitiveBase *item : panel->items()) {
            auto *card = qobject_cast<GridCardColumnTabPrimitive *>(item);
            QVERIFY(card);
            QCOMPARE(card->checkBox()->checkBox()->isChecked(), item->column()->isVisible());
        }
        // Unticking hides the field; the box follows on the next layout.
        auto *first = qobject_cast<GridCardColumnTabPrimitive *>(panel->itemForColumn(view->getColumn(0)));
        // click() acts synchronously, so the column must be hidden by the next line, before any
        // event is processed.
        first->checkBox()->checkBox()->click();
        QVERIFY(!view->getColumn(0)->isVisible());
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        // The tab is looked up again, so the test doesn't depend on the old one surviving the
        // layout.
        first = qobject_cast<GridCardColumnTabPrimitive *>(panel->itemForColumn(view->getColumn(0)));
        QVERIFY(!first->checkBox()->checkBox()->isChecked());
        QCOMPARE(listed(panel).size(), 3);

        // A field tab dragged over the list is placed by the item under it.
        GridTabColumnPrimitiveBase *last = panel->itemForColumn(view->getColumn(2));
        // The drag object is built by hand and passed straight to checkDragDropEvent(), so the
        // placement rule is tested without mouse events or a real drag.
        GridTableDragColumnObject drag(QPoint(4, 4), view->getColumn(2), last);
        GridTabColumnPrimitiveBase *target = panel->itemForColumn(view->getColumn(0));
        // One pixel below the item's top, in the panel's coordinates. The upper part of an item
        // means "before it", so the target is that item's own visual index.
        const QPoint upper(target->left() + 4, target->top() + 1);
        QCOMPARE(panel->checkDragDropEvent(upper, &drag), GraphicPrimitive::DropAccepted);
        QCOMPARE(drag.targetVisualIndex(), view->getColumn(0)->visualIndex());
        // Near the bottom edge the drop means "after it", so the target is one higher: 1 if the
        // item's visual index is 0.
        const QPoint lower(target->left() + 4, target->bottom() - 1);
        QCOMPARE(panel->checkDragDropEvent(lower, &drag), GraphicPrimitive::DropAccepted);
        QCOMPARE(drag.targetVisualIndex(), view->getColumn(0)->visualIndex() + 1);
        // 10 pixels past the end of the content there is no item to place the field by, so the
        // drop is refused.
        QCOMPARE(panel->checkDragDropEvent(QPoint(4, panel->viewSize().height() + 10), &drag),
                 GraphicPrimitive::DropRejected);
        // Outside card mode the list takes no drops.
        chooser->setCardMode(false);
        // Same point and same drag as the first accepted check, so only the mode can account for
        // the different answer.
        QCOMPARE(panel->checkDragDropEvent(upper, &drag), GraphicPrimitive::DropRejected);
        chooser->setCardMode(true);
    }

    void narrowGridKeepsToolButtonsOffTheHint()
    {
        TableFixture f(5, 3, QSize(700, 300));
        // A resize lays the view out once: the buttons must take the new width at once.
        f.grid->resize(300, 300);
        // No updateLayout() follows, unlike in the other tests. Adding one would hide a button
        // that only reaches its place on a second pass.
        QCoreApplication::processEvents();
        auto *panel = orv_groupPanel(f.view());
        const QRect panelSite = siteRect(panel);
        QCOMPARE(panelSite.width(), f.layout()->boundedRect().width());
        // The tool widgets take the right end of the panel and the hint gets the rest. In a panel
        // 300 wide starting at 0, with 90 for the widgets, the hint ends at 210 and no button may
        // start left of that.
        const int hintRight = panelSite.left() + panel->width() - panel->toolWidgetsWidth();
        int shown = 0;
        for (QWidget *w : panel->toolWidgets()) {
            if (!w->isVisible())
                continue;
            ++shown;
            QVERIFY2(panelSite.contains(w->geometry()), "tool button outside the panel");
            QVERIFY2(w->geometry().left() >= hintRight, "tool button over the hint text");
        }
        // Hidden buttons are skipped above, so without this check the loop would pass with nothing
        // tested.
        QVERIFY(shown > 0);
        QWidget *fields = panel->toolWidgets().first();
        // Both sides are edges one past the last pixel. The "Fields" button is the rightmost
        // reference and ends 5 pixels before the panel does: at 295 in a panel that ends at 300.
        QCOMPARE(fields->geometry().right() + 1, panelSite.right() + 1 - 5);
    }
};

// Generates main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file, so its meta-object code has to be compiled in here.
QTEST_MAIN(tst_GridFieldChooser)
#include "tst_gridfieldchooser.moc"
