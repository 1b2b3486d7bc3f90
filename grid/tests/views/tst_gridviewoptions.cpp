/*
 * Checks the options objects of a grid's table view: starting values, clamping, fallbacks between
 * settings, style-sheet precedence and signals. Tests build their own Fixture, so a changed option
 * doesn't leak from one test function into the next. They act through the setters on the view's
 * options, then read the result back through the getters, the view or a signal spy. Two tests are
 * data driven: a _data slot fills a table and its partner runs once per row.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "gridthememanager.h"
#include "paintinghelpers.h"

#include <QtWidgets/QApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Qt Test runs the private slots as test functions through the meta-object, so a new test has to
// stay under Q_SLOTS. A slot ending in _data isn't a test itself; it supplies rows to the slot of
// the same name.
class tst_GridViewOptions : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        // Declared before grid because members are destroyed in reverse order: the grid and its
        // view go first, while the model they refer to still exists.
        std::unique_ptr<QStandardItemModel> model;
        Grid grid;
        GridTableView *view = nullptr;
        Fixture()
        {
            grid.setViewType(Grid::TableView);
            // The static_cast has no run-time check and relies on the TableView type having been
            // set just before. The pointer is taken after that call so that it refers to the table
            // view.
            view = static_cast<GridTableView *>(grid.rootView());
            model = makeModel(4, 3);
            view->setModel(model.get());
        }
        GridViewOptions &options() { return view->options(); }
    };

private Q_SLOTS:
    // Reads the options once from a single untouched fixture and copies the results into
    // QVariants, so the rows stay valid after the fixture is gone. Enums and flags are cast to int
    // on both sides so that the variants hold the same type when compared.
    void defaults_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");
        Fixture f;
        GridViewOptions &o = f.options();
        GridTableViewOptions &t = f.view->tableOptions();
        QTest::newRow("zoomFactor") << QVariant(o.zoomFactor()) << QVariant(1.0);
        QTest::newRow("gridLines") << QVariant(int(o.gridLines())) << QVariant(2);
        QTest::newRow("gridLineWidth") << QVariant(o.gridLinePen().width()) << QVariant(1);
        QTest::newRow("selectionPolicy") << QVariant(int(o.selectionPolicy())) << QVariant(int(GridViewOptions::RowSelection));
        QTest::newRow("newRowPlace") << QVariant(int(o.newRowPlace())) << QVariant(0);
        QTest::newRow("previewRowHeight") << QVariant(o.previewRowHeight()) << QVariant(50);
        QTest::newRow("newRowFlashInterval") << QVariant(o.newRowFlashInterval()) << QVariant(170);
        QTest::newRow("newRowOpacity") << QVariant(o.newRowOpacity()) << QVariant(0.7);
        QTest::newRow("selectedDecorationOpacity") << QVariant(o.selectedDecorationOpacity()) << QVariant(0.5);
        QTest::newRow("supportedDropActions") << QVariant(int(o.supportedDropActions()))
                                              << QVariant(int(Qt::CopyAction | Qt::MoveAction));
        QTest::newRow("dragDropMode") << QVariant(int(o.dragDropMode())) << QVariant(int(QAbstractItemView::NoDragDrop));
        QTest::newRow("dragEnabled") << QVariant(o.dragEnabled()) << QVariant(true);
        QTest::newRow("showWaitCursor") << QVariant(o.showWaitCursor()) << QVariant(true);
        QTest::newRow("groupsHeader") << QVariant(o.groupsHeader()) << QVariant(true);
        QTest::newRow("columnHeight") << QVariant(o.columnHeight()) << QVariant(-1);
        QTest::newRow("cellHeight") << QVariant(o.cellHeight()) << QVariant(-1);
        QTest::newRow("cellWidth") << QVariant(o.cellWidth()) << QVariant(-1);
        QTest::newRow("alternatingRowColors") << QVariant(o.alternatingRowColors()) << QVariant(true);
        QTest::newRow("autoCreateColumns") << QVariant(o.autoCreateColumns()) << QVariant(true);
        QTest::newRow("keepFocusedRow") << QVariant(o.keepFocusedRow()) << QVariant(true);
        QTest::newRow("keepGroupLevelExpanded") << QVariant(o.keepGroupLevelExpanded()) << QVariant(-1);
        QTest::newRow("lastColumnMoving") << QVariant(o.isLastColumnMovingEnabled()) << QVariant(false);
        QTest::newRow("footerSummaryVisible") << QVariant(o.isFooterSummaryVisible()) << QVariant(false);
        QTest::newRow("rowAutoHeight") << QVariant(o.rowAutoHeight()) << QVariant(false);
        QTest::newRow("groupsHeaderText") << QVariant(o.groupsHeaderText())
                                          << QVariant(QStringLiteral("Drag a column header here to group by that column"));
        QTest::newRow("newRowText") << QVariant(o.newRowText()) << QVariant(QStringLiteral("Click here to add a new row"));
        QTest::newRow("previewRowText") << QVariant(o.previewRowText()) << QVariant(QStringLiteral("PREVIEW"));
        QTest::newRow("findPlaceholder") << QVariant(o.findPanelPlaceholderText())
                                         << QVariant(QStringLiteral("Type here to find a text"));
        QTest::newRow("columnAutoWidth") << QVariant(t.columnAutoWidth()) << QVariant(false);
        QTest::newRow("columnsHeader") << QVariant(t.columnsHeader()) << QVariant(true);
        QTest::newRow("maxDropDownCount") << QVariant(t.columnsQuickCustomizationMaxDropDownCount()) << QVariant(15);
        QTest::newRow("fixedSeparatorWidth") << QVariant(t.fixedSeparatorWidth()) << QVariant(2);
        QTest::newRow("fixedSeparatorColor") << QVariant(t.fixedSeparatorColor()) << QVariant(QColor(Qt::black));
        QTest::newRow("rowSizingEnabled") << QVariant(t.rowSizingEnabled()) << QVariant(false);
    }

    void defaults()
    {
        QFETCH(QVariant, actual);
        QFETCH(QVariant, expected);
        QCOMPARE(actual, expected);
    }

    void groupsHeaderBrush()
    {
        Fixture f;
        // A texture brush answers opaque black as its colour.
        QCOMPARE(f.options().groupsHeaderColor(), QColor(Qt::black));
        // The texture pattern shows that the default is an image brush; setting a colour must
        // replace it entirely, giving a solid red brush.
        QCOMPARE(f.options().groupsHeaderBrush().style(), Qt::TexturePattern);
        f.options().setGroupsHeaderColor(Qt::red);
        QCOMPARE(f.options().groupsHeaderBrush(), QBrush(Qt::red));
    }

    void zoomFactor()
    {
        Fixture f;
        QSignalSpy zoom(f.view, &GridViewBase::zoomChanged);
        // 0.1 lies below the lower limit and is raised to 0.25. The signal carries the clamped
        // factor as a whole percentage, hence 25 and not 10.
        f.options().setZoomFactor(0.1);
        QCOMPARE(f.options().zoomFactor(), 0.25);
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom.at(0).at(0).toInt(), 25);
        f.options().setZoomFactor(1.0);
        // Clears the signals recorded so far, so that the next count covers only the tiny change.
        // A difference of 1e-14 must count as no change and emit nothing.
        zoom.clear();
        f.options().setZoomFactor(1.0 + 1e-14);
        QCOMPARE(zoom.count(), 0);
        // While zoom is disabled, a new factor is still stored and announced as 200, but the
        // getter answers 1.0. Enabling zoom again brings the stored 2.0 back without another set
        // call.
        f.options().setZoomEnabled(false);
        f.options().setZoomFactor(2.0);
        QCOMPARE(zoom.count(), 1);
        QCOMPARE(zoom.at(0).at(0).toInt(), 200);
        QCOMPARE(f.options().zoomFactor(), 1.0);
        f.options().setZoomEnabled(true);
        QCOMPARE(f.options().zoomFactor(), 2.0);
    }

    // A step is 0.25 but stops at the limits. From 1.0 it gives 1.25; from 2.9 a full step would
    // reach 3.15, yet 3.0 is expected; from 0.3 it would fall to 0.05, yet 0.25 is expected.
    void zoomActionsStep()
    {
        Fixture f;
        f.view->zoomIn();
        QCOMPARE(f.options().zoomFactor(), 1.25);
        f.options().setZoomFactor(2.9);
        f.view->zoomIn();
        QCOMPARE(f.options().zoomFactor(), 3.0);
        f.options().setZoomFactor(0.3);
        f.view->zoomOut();
        QCOMPARE(f.options().zoomFactor(), 0.25);
    }

    void dragDropMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("drag");
        QTest::addColumn<bool>("drop");
        // A fresh view already reports NoDragDrop while dragEnabled is true, as the defaults table
        // shows. Setting the same mode explicitly must still turn dragging off, so the setter
        // can't return early merely because the mode is unchanged.
        QTest::newRow("none") << int(QAbstractItemView::NoDragDrop) << false << false;
        QTest::newRow("drag") << int(QAbstractItemView::DragOnly) << true << false;
        QTest::newRow("drop") << int(QAbstractItemView::DropOnly) << false << true;
        QTest::newRow("both") << int(QAbstractItemView::DragDrop) << true << true;
        QTest::newRow("internal") << int(QAbstractItemView::InternalMove) << true << true;
    }

    void dragDropMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, drag);
        QFETCH(bool, drop);
        Fixture f;
        f.options().setDragDropMode(QAbstractItemView::DragDropMode(mode));
        QCOMPARE(f.options().dragEnabled(), drag);
        QCOMPARE(f.options().dropEnabled(), drop);
    }

    // The visibility flag and the expand style are linked. Showing the button on a fresh view
    // selects the text button style, and hiding it switches to PreviewKeepExpanded even after
    // another button style was chosen.
    void previewExpandButton()
    {
        Fixture f;
        f.options().setPreviewExpandButtonVisible(true);
        QCOMPARE(int(f.options().previewRowExpandStyle()), int(GridViewOptions::PreviewExpandTextButton));
        f.options().setPreviewRowExpandStyle(GridViewOptions::PreviewExpandButton);
        f.options().setPreviewExpandButtonVisible(false);
        QCOMPARE(int(f.options().previewRowExpandStyle()), int(GridViewOptions::PreviewKeepExpanded));
    }

    void groupRowFontFallsBack()
    {
        Fixture f;
        QFont cell = f.options().cellFont();
        // With no group font set, level 3 answers the cell font.
        QCOMPARE(f.options().groupRowFont(3), cell);
        QFont bold;
        bold.setBold(true);
        // A negative level addresses the font shared by all levels: what is stored under -5 is
        // read back under -1, and level 3, having no font of its own, now picks it up as well.
        f.options().setGroupRowFont(bold, -5);
        QVERIFY(f.options().groupRowFont(-1).bold());
        QVERIFY(f.options().groupRowFont(3).bold());
        QCOMPARE(f.options().groupRowFont(3).family(), cell.family());
    }

    void groupPalette()
    {
        Fixture f;
        // Precondition for the expected colour below: with a shade colour in the theme, the
        // derivation from the window colour couldn't be assumed.
        QVERIFY(!GridBase::themeManager()->hasShadeColor());
        const QColor window = f.grid.palette().color(QPalette::Window);
        // The factor 160 divides or multiplies the HSV brightness by 1.6, so a light window with
        // value 240 gives 150. Light windows get a darker shade and dark ones a lighter shade,
        // keeping the group colour distinct from the background.
        const QColor expected = orv_isColorLight(window) ? window.darker(160) : window.lighter(160);
        QCOMPARE(f.options().groupPalette(2).color(QPalette::Dark), expected);
        // Level colours are addressed by offset from GroupColorLevel0. The property is set after
        // the first comparison because it overrides the derived colour of level 2 from here on.
        f.grid.setStyleSheetProperty(GridStyleSheetInfo::GroupColorLevel0 + 2, QColor(Qt::green));
        // Level 12 uses k = 2 and no style-sheet colour.
        QCOMPARE(f.options().groupPalette(12).color(QPalette::Dark), expected);
        QCOMPARE(f.options().groupPalette(2).color(QPalette::Dark), QColor(Qt::green));
        QCOMPARE(f.options().groupPalette(2).color(QPalette::BrightText),
                 f.grid.palette().color(QPalette::ButtonText));
    }

    void styleSheetValuesComeFirst()
    {
        Fixture f;
        f.grid.setStyleSheetProperty(GridStyleSheetInfo::GridLineWidth, 4);
        f.grid.setStyleSheetProperty(GridStyleSheetInfo::ColumnHeight, 40);
        f.grid.setStyleSheetProperty(GridStyleSheetInfo::ViewBackgroundColor, QColor(Qt::cyan));
        f.grid.setStyleSheetProperty(GridStyleSheetInfo::FixedSeparatorColor, QColor(Qt::magenta));
        f.grid.setStyleSheetProperty(GridStyleSheetInfo::ColumnAutoWidth, true);
        QCOMPARE(f.options().gridLineWidth(), 4);
        // The style sheet sets only the line width here, so the line colour must still come from
        // the pen.
        QCOMPARE(f.options().gridLineColor(), f.options().gridLinePen().color());
        QCOMPARE(f.options().columnHeight(), 40);
        QCOMPARE(f.options().backgroundColor(), QColor(Qt::cyan));
        // A colour set in code doesn't displace the one from the style sheet: the getter keeps
        // answering magenta after blue is set.
        f.view->tableOptions().setFixedSeparatorColor(Qt::blue);
        QCOMPARE(f.view->tableOptions().fixedSeparatorColor(), QColor(Qt::magenta));
        QVERIFY(f.view->tableOptions().columnAutoWidth());
    }

    void forwardedToTheGridWidget()
    {
        Fixture f;
        f.options().setBorderStyled(false);
        QVERIFY(!f.options().borderStyled());
        f.options().setBorderWidth(3);
        QCOMPARE(f.options().borderWidth(), 3);
        f.options().setBackgroundColor(Qt::darkRed);
        QCOMPARE(f.options().backgroundColor(), QColor(Qt::darkRed));
        // Four different values, so that swapped sides would make the comparison fail.
        f.options().setBorderMargins(QMargins(1, 2, 3, 4));
        QCOMPARE(f.options().borderMargins(), QMargins(1, 2, 3, 4));
    }

    void disablingSortingAndGrouping()
    {
        Fixture f;
        QSignalSpy sorting(f.view, &GridViewBase::sortingChanged);
        f.options().setSortEnabled(false);
        // Disabling sorting emits the signal once even though no column was sorted. The count is
        // checked before sorting is enabled again, so that call can't affect it.
        QCOMPARE(sorting.count(), 1);
        f.options().setSortEnabled(true);

        GridColumn *column = qobject_cast<GridColumn *>(f.view->getColumn(1));
        // Group index 0 makes the column the first grouping level. Disabling grouping must then
        // remove it from the group columns, taking the count from 1 to 0, and clear the grouping
        // in the model controller too.
        column->setGroupIndex(0);
        QCOMPARE(f.view->groupColumnCount(), 1);
        f.options().setGroupingEnabled(false);
        QCOMPARE(f.view->groupColumnCount(), 0);
        QVERIFY(!f.view->modelController()->hasGrouping());
    }

    void tableOptionsOfAView()
    {
        Fixture f;
        // Compares addresses, so get must return the view's own options object and not an equal
        // copy. A null view gives a null result.
        QCOMPARE(GridTableViewOptions::get(f.view), &f.view->tableOptions());
        QVERIFY(!GridTableViewOptions::get(nullptr));
    }
};

// Creates the QApplication that the grid widgets need before any test runs. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_GridViewOptions)
#include "tst_gridviewoptions.moc"
