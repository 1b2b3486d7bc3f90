// What a card shows around its values: the column editors over the field
// captions, and the summary lines of the footer as the settings change.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcardviewprimitive.h"
#include "gridcolumn.h"
#include "gridcolumneditorprimitive.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridprimitivehelpers.h"
#include "gridrowslayoutengine.h"
#include "gridsummaryprimitives.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

namespace {

// Makes a line edit per caption and counts them.
class LineEditColumnEditor : public GridColumnEditor
{
public:
    QWidget *createEditorWidget(GridColumnBase *column) override
    {
        ++created;
        return new QLineEdit(column ? column->caption() : QString());
    }
    int created = 0;
};

struct Cards
{
    std::unique_ptr<QStandardItemModel> model = makeModel(6, 3);
    CardGrid grid;
    GridCardView *view = nullptr;
    Cards()
    {
        for (int r = 0; r < model->rowCount(); ++r)
            model->setData(model->index(r, 1), r + 1);
        grid.resize(900, 600);
        grid.setViewType(CardGrid::CardView);
        view = qobject_cast<GridCardView *>(grid.rootView());
        view->setModel(model.get());
        grid.show();
    }
    GridCardViewPrimitive *layout() const { return qobject_cast<GridCardViewPrimitive *>(view->layout()); }
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    // What the event loop would run before the next paint, and no more: no resize, no forced relayout.
    void settle() const
    {
        QCoreApplication::processEvents();
        grid.gridViewport()->grab();
    }
    QList<GridColumnPrimitive *> captions(GridColumnBase *column) const
    {
        QList<GridColumnPrimitive *> found;
        GridRowsLayoutEngine *engine = layout()->rowsLayoutEngine();
        for (int i = 0; i < engine->itemCount(); ++i) {
            auto *card = dynamic_cast<GridCardDataRowPrimitive *>(engine->item(i)->dataRow());
            if (card && card->visibility() && card->caption(column))
                found.append(card->caption(column));
        }
        return found;
    }
};

} // namespace

class tst_GridCardFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QPixmapCache::clear(); }

    // Every card's caption of the column hosts the editor's widget, over the
    // caption; the other captions keep their text.
    void captionsHostTheColumnEditor()
    {
        Cards f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.settle();
        auto *editor = new LineEditColumnEditor;
        f.column(1)->setColumnEditor(editor);
        f.settle();
        const QList<GridColumnPrimitive *> captions = f.captions(f.column(1));
        QCOMPARE(captions.size(), 6);
        for (GridColumnPrimitive *caption : captions) {
            GridColumnEditorPrimitive *hosted = caption->editorPrimitive();
            QVERIFY(hosted);
            QCOMPARE(hosted->parentGP(), caption);
            QVERIFY(qobject_cast<QLineEdit *>(hosted->widget()));
            QCOMPARE(hosted->rect(), caption->captionRect());
            QVERIFY(!hosted->rect().isEmpty());
        }
        // One widget per caption of the column, kept while nothing changes.
        GridRowsLayoutEngine *engine = f.layout()->rowsLayoutEngine();
        int hosts = 0;
        for (int i = 0; i <= engine->itemCount(); ++i) {
            GridRowLayoutItem *item = i < engine->itemCount() ? engine->item(i) : engine->newRowItem();
            auto *card = item ? dynamic_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
            if (card && card->caption(f.column(1)) && card->caption(f.column(1))->editorPrimitive())
                ++hosts;
        }
        QCOMPARE(editor->created, hosts);
        f.grid.grab();
        QCOMPARE(editor->created, hosts);
        for (GridColumnPrimitive *caption : f.captions(f.column(0)))
            QVERIFY(!caption->editorPrimitive());

        // Cards that come later (a new record) have it too.
        f.model->insertRow(6);
        f.settle();
        QCOMPARE(f.captions(f.column(1)).size(), 7);
        for (GridColumnPrimitive *caption : f.captions(f.column(1)))
            QVERIFY(caption->editorPrimitive());

        // Without the editor the captions show their text again.
        f.column(1)->setColumnEditor(nullptr);
        f.settle();
        for (GridColumnPrimitive *caption : f.captions(f.column(1)))
            QVERIFY(!caption->editorPrimitive());
        delete editor;
    }

    // A summary line added or removed shows at once, without a resize.
    void footerFollowsTheSummarySettings()
    {
        Cards f;
        f.view->options().setFooterSummaryVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.settle();
        auto *footer = dynamic_cast<GridCardFooterSummaryPrimitive *>(f.layout()->footerSummary());
        QVERIFY(footer);
        const int e = orv_summaryItemHeight(&f.grid, &f.view->options(), false);
        GridSummaryCellPrimitive *sum = footer->engine()->cell(f.column(1));
        GridSummaryCellPrimitive *count = footer->engine()->cell(f.column(2));
        QVERIFY(sum && count);
        QVERIFY(!sum->visibility());

        f.column(1)->setFooterSummary(GridSummary::Sum);
        f.settle();
        QVERIFY(sum->visibility());
        QCOMPARE(sum->rect().height(), e);
        QCOMPARE(footer->height(), e + 4 + 4);

        f.column(2)->setFooterSummary(GridSummary::Count);
        f.settle();
        QVERIFY(count->visibility());
        QCOMPARE(footer->height(), 2 * (e + 4) + 4);
        QVERIFY(count->rect().bottom() < footer->height());

        f.column(1)->setFooterSummary(GridSummary::None);
        f.settle();
        QVERIFY(!sum->visibility());
        QVERIFY(count->visibility());
        QCOMPARE(count->rect().top(), 4);
        QCOMPARE(footer->height(), e + 4 + 4);
    }
};

QTEST_MAIN(tst_GridCardFields)
#include "tst_gridcardfields.moc"
