/*
 * Checks grid widgets through their public calls, with helper grids and views that count view
 * creations and record option notifications. Qt Test runs the private slots in declaration order,
 * and each slot builds its own grids as locals, so they are gone before the next slot starts. That
 * matters because the theme manager is shared by the live grids, and one slot expects to begin
 * with none. Slots ending in _data supply rows to the slot of the same name, which then runs once
 * per row.
 */
#include "viewstestsupport.h"

#include "gridthememanager.h"

#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtTest/QTest>

#include "dpihelpers.h"

class tst_GridWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newGridHasNoView()
    {
        Grid grid;
        QVERIFY(!grid.rootView());
        QCOMPARE(int(grid.viewType()), 0);
        QCOMPARE(int(grid.hitInfo(QPoint(5, 5)).info()), 0);
        // The expected size goes through the same DPI scaling as the grid, so the check does not
        // depend on the screen's scale.
        QCOMPARE(grid.sizeHint(), orv_DPIScaled(QSize(200, 200), &grid));
        QCOMPARE(grid.property("rootView").value<GridViewBase *>(), static_cast<GridViewBase *>(nullptr));
    }

    void viewTypeCreatesOneView()
    {
        CountingGrid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *first = grid.rootView();
        QVERIFY(first);
        QCOMPARE(grid.created, 1);
        // Setting the current type again must do nothing: the creation count stays at 1 and the
        // pointer is unchanged, so pointers to the view stay valid.
        grid.setViewType(Grid::TableView);
        QCOMPARE(grid.created, 1);
        QCOMPARE(grid.rootView(), first);
        QCOMPARE(int(grid.viewType()), int(Grid::TableView));
        QCOMPARE(int(grid.rootView()->options().scrollBars()), 4);
    }

    void undefinedViewRemovesTheView()
    {
        CountingGrid grid;
        grid.setViewType(Grid::TableView);
        // The zoom is moved off its default so that reading 1.0 from the second view shows that
        // nothing was carried over.
        grid.rootView()->options().setZoomFactor(2.0);
        grid.setViewType(Grid::UndefinedView);
        QVERIFY(!grid.rootView());
        QCOMPARE(int(grid.viewType()), 0);
        grid.setViewType(Grid::TableView);
        QCOMPARE(grid.created, 2);
        // A new view starts with default options.
        QCOMPARE(grid.rootView()->options().zoomFactor(), 1.0);
    }

    void viewsNeverShownDieWithTheGrid()
    {
        auto model = makeModel(3, 2);
        // QPointer turns null when its object is destroyed. The model is declared outside the
        // inner block too, so it outlives both the grid and the view that uses it.
        QPointer<GridViewBase> spare;
        {
            Grid grid;
            grid.setViewType(Grid::TableView);
            // This view is given the grid but is not its root view, so its deletion cannot come
            // from replacing or removing the root.
            spare = RecordingTableView::make(&grid);
            spare->setModel(model.get());
            QCOMPARE(spare->getColumnCount(), 2);
            QVERIFY(grid.rootView() != spare);
        }
        QVERIFY(!spare);
    }

    void otherGridKindsMakeTheirViews()
    {
        CardGrid cards;
        cards.setViewType(CardGrid::CardView);
        QCOMPARE(int(cards.viewType()), int(CardGrid::CardView));
        QVERIFY(cards.rootView());
        cards.setViewType(CardGrid::UndefinedView);
        QVERIFY(!cards.rootView());
        TreeGrid tree;
        tree.setViewType(TreeGrid::UndefinedView);
        QCOMPARE(int(tree.viewType()), 0);
    }

    void optionChangesReachTheView()
    {
        CountingGrid grid;
        grid.setViewType(Grid::TableView);
        RecordingTableView *view = grid.recordingView();
        // Comparing the whole list demands exactly one notification. The list is cleared before
        // each later step so that only that step's changes are seen.
        QCOMPARE(view->optionChanges, QList<int>{GridViewOptionsAbstract::All});

        view->optionChanges.clear();
        QPalette palette = grid.palette();
        palette.setColor(QPalette::Base, Qt::yellow);
        grid.setPalette(palette);
        QCOMPARE(view->optionChanges, QList<int>{GridViewOptionsAbstract::PaletteChanged});

        view->optionChanges.clear();
        QFont font = grid.font();
        font.setPointSize(font.pointSize() + 3);
        grid.setFont(font);
        QCOMPARE(view->optionChanges, QList<int>{GridViewOptionsAbstract::FontChanged});
        // The font change reaches the options as the new column and cell font.
        QCOMPARE(view->options().cellFont().pointSize(), font.pointSize());

        view->optionChanges.clear();
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
        grid.setStyle(style.get());
        // Here it is enough that the style flag is among the notifications; a style change may
        // bring others with it.
        QVERIFY(view->optionChanges.contains(GridViewOptionsAbstract::StyleChanged));
        // setStyle does not take ownership. The style is declared after the grid and so is
        // destroyed first, hence the grid must let go of it here.
        grid.setStyle(nullptr);
    }

    void styleChangeWithoutStyleSheetDropsSlots()
    {
        Grid grid;
        grid.setStyleSheetProperty(GridStyleSheetInfo::CellHeight, 33);
        QCOMPARE(grid.styleSheetProperty(GridStyleSheetInfo::CellHeight).toInt(), 33);
        // The indexes just outside both ends, -1 and SlotCount, must give an invalid QVariant.
        QVERIFY(!grid.styleSheetProperty(-1).isValid());
        QVERIFY(!grid.styleSheetProperty(GridStyleSheetInfo::SlotCount).isValid());
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
        grid.setStyle(style.get());
        QVERIFY(!grid.styleSheetProperty(GridStyleSheetInfo::CellHeight).isValid());
        grid.setStyle(nullptr);
    }

    void themeManagerLivesWithTheGrids()
    {
        // Holds only while no grid is alive, so a grid kept in static or member storage would
        // break this slot.
        QVERIFY(!GridThemeManager::existingInstance());
        QPixmap red(8, 8);
        red.fill(Qt::red);
        const QIcon custom(red);
        {
            Grid a;
            auto b = std::make_unique<Grid>();
            QVERIFY(GridThemeManager::existingInstance());
            GridBase::themeManager()->setIcon(GridThemeManager::ZoomInIcon, custom);
            // With one of two grids gone the manager must remain; it may go only with the last
            // one, at the end of the block.
            b.reset();
            QVERIFY(GridThemeManager::existingInstance());
        }
        QVERIFY(!GridThemeManager::existingInstance());
        Grid next;
        // The cache key identifies an icon's contents, so a different key shows that the new
        // manager did not inherit the custom icon.
        QVERIFY(GridBase::themeManager()->getIcon(GridThemeManager::ZoomInIcon).cacheKey() != custom.cacheKey());
    }

    void scaleFactorFollowsTheViewZoom()
    {
        CountingGrid grid;
        // The result tells whether the factor changed: false without a view, true for 1.5, then
        // false for 1.5 again.
        QVERIFY(!grid.setScaleFactor(2.0));
        grid.setViewType(Grid::TableView);
        QVERIFY(grid.setScaleFactor(1.5));
        QCOMPARE(grid.scaleFactor(), 1.5);
        QVERIFY(!grid.setScaleFactor(1.5));
        // Disabling zoom makes the factor read 1.0 although 1.5 was set, and a new value is
        // refused.
        grid.rootView()->options().setZoomEnabled(false);
        QCOMPARE(grid.scaleFactor(), 1.0);
        QVERIFY(!grid.setScaleFactor(2.5));
    }

    void imageBundleIsRegistered_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *name : {":res/grid_glass_bg.png", ":res/Grid/scroll_left_cursor.png",
                                 ":res/Grid/scroll_right_cursor.png", ":res/Grid/remove_cursor.png",
                                 ":res/Grid/combobox_text_icon.png", ":res/Grid/combobox_image_icon.png",
                                 ":res/Grid/combobox_table_icon.png", ":res/Grid/preview_row_button.png",
                                 ":res/Grid/widget_bar_arrow_next.png", ":res/Grid/widget_bar_arrow_prev.png",
                                 ":res/Grid/default_background_pattern.png", ":res/Grid/summaryMenuSum.png",
                                 ":res/Grid/summaryMenuMin.png", ":res/Grid/summaryMenuMax.png",
                                 ":res/Grid/summaryMenuAvg.png", ":res/Grid/summaryMenuCount.png"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void imageBundleIsRegistered()
    {
        QFETCH(QString, path);
        // QImage is null when the resource path is absent or cannot be decoded, and the row name
        // tells which image failed.
        QVERIFY(!QImage(path).isNull());
    }

    void versionString()
    {
        QCOMPARE(QByteArray(getGridVersion()), QByteArray("10.0.1"));
    }

    // The numbers of the keywords are this Qt's; the style sheet delivers them.
    void borderStyles_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("pen");
        QTest::newRow("dot") << QStringLiteral("dotted") << int(Qt::DotLine);
        QTest::newRow("dash") << QStringLiteral("dashed") << int(Qt::DashLine);
        QTest::newRow("dash dot") << QStringLiteral("dot-dash") << int(Qt::DashDotLine);
        QTest::newRow("dash dot dot") << QStringLiteral("dot-dot-dash") << int(Qt::DashDotDotLine);
        // This row passes a bare number in place of a keyword and expects a solid line.
        QTest::newRow("other") << QStringLiteral("3") << int(Qt::SolidLine);
    }

    void borderStyles()
    {
        QFETCH(QString, keyword);
        QFETCH(int, pen);
        Grid grid;
        grid.setStyleSheet(QStringLiteral("Grid { qproperty-fixedSeparatorStyle: %1; }").arg(keyword));
        // The grid is never shown, so it must be polished by hand; qproperty- values are applied
        // at that point. For example, "dashed" is stored in the property as an int, which the
        // conversion must turn into Qt::DashLine.
        grid.ensurePolished();
        QCOMPARE(int(borderStyleToPenStyle(grid.property("fixedSeparatorStyle").toInt())), pen);
    }
};

// Creates the QApplication that widgets and pixmaps need before running the slots. The moc include
// after it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_GridWidget)
#include "tst_gridwidget.moc"
