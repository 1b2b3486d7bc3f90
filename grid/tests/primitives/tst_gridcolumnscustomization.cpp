// The quick customization popup of the column header and the placement of the
// grid's popups on screens that do not start at (0, 0).
#include "columndragfixture.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridbandedtableviewprimitive.h"
#include "gridcolumnbuttons.h"
#include "gridcolumnsquickcustomization.h"
#include "gridheaderpanelprimitive.h"
#include "gridpopupgeometry.h"
#include "textlinkbutton.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QLayout>

namespace {

// Goes through layout and header panel without null checks, so it needs a grid whose header panel
// exists.
GridColumnQuickButtonPrimitive *quickButton(TableFixture &f)
{
    return f.layout()->headerPanel()->quickButton();
}

// The popup is reached through its button, so tests look at the same object that a press on the
// button opens.
GridColumnsQuickCustomization *popupOf(TableFixture &f)
{
    return quickButton(f)->popup();
}

// Keeps the order of the popup's boxes, which lets a test compare order and captions in one step.
QStringList boxTexts(GridColumnsQuickCustomization *popup)
{
    QStringList texts;
    for (GridColumnCheckBox *box : popup->checkBoxes())
        texts.append(box->text());
    return texts;
}

// Restores the real screens whatever a test does.
struct FakeScreens
{
    // The screen list is set through a free function and outlives any grid, so it has to be
    // undone. The destructor does that with an empty list, also when a failed check returns early
    // from the test.
    explicit FakeScreens(const QList<QRect> &areas) { orv_setPopupScreens(areas); }
    ~FakeScreens() { orv_setPopupScreens({}); }
};

} // namespace

// Drives the popup three ways: directly through its boxes and buttons, through mouse events on the
// viewport, and through showPopup() at a chosen point. The placement tests add made-up screens, so
// their results do not depend on the machine.
class tst_GridColumnsCustomization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The popup exists, hidden, before it is ever opened, so its boxes can be checked without
    // showing it.
    void popupHoldsABoxPerColumn()
    {
        TableFixture f(5, 4, QSize(600, 300));
        GridColumnsQuickCustomization *popup = popupOf(f);
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QStringLiteral("orv_columns_customization"));
        QVERIFY(popup->windowFlags().testFlag(Qt::Popup));
        QVERIFY(!popup->isVisible());
        // QCOMPARE needs both sides to have the same type, hence the cast to QWidget.
        QCOMPARE(popup->parentWidget(), static_cast<QWidget *>(f.grid.get()));
        QCOMPARE(boxTexts(popup), (QStringList{"H0", "H1", "H2", "H3"}));
        QCOMPARE(popup->selectButton()->text(), QStringLiteral("(Select All)"));
        QCOMPARE(popup->unselectButton()->text(), QStringLiteral("(Unselect All)"));

        // Boxes come and go with the columns.
        QVERIFY(f.view()->removeColumn(1));
        f.settle();
        QCOMPARE(boxTexts(popup), (QStringList{"H0", "H2", "H3"}));
        f.view()->addColumn(1, QStringLiteral("Again"));
        f.settle();
        // A new column's box goes to the end, not into the gap the removed one left.
        QCOMPARE(boxTexts(popup), (QStringList{"H0", "H2", "H3", "Again"}));
        popup->removeCheckBox(nullptr);
        // Removing the box of no column must change nothing: all four boxes remain.
        QCOMPARE(popup->checkBoxes().size(), 4);
    }

    void boxesFollowTheirColumns()
    {
        TableFixture f(5, 3, QSize(600, 300));
        f.column(0)->setHidingEnabled(false);
        f.column(1)->setVisible(false);
        f.column(2)->setCaption(QStringLiteral("Renamed"));
        GridColumnsQuickCustomization *popup = popupOf(f);
        // The columns were changed before this call, which brings the ticks, captions and enabled
        // states up to date.
        popup->updateContents();
        const QList<GridColumnCheckBox *> boxes = popup->checkBoxes();
        // A column that may not be hidden gets a disabled box, which still shows the tick of a
        // visible column. The hidden column next to it is the reverse: enabled and without a tick.
        QVERIFY(!boxes.at(0)->isEnabled());
        QVERIFY(boxes.at(0)->isChecked());
        QVERIFY(boxes.at(1)->isEnabled());
        QVERIFY(!boxes.at(1)->isChecked());
        QCOMPARE(boxes.at(2)->text(), QStringLiteral("Renamed"));
        QCOMPARE(popup->size(), popup->layout()->sizeHint() + QSize(2, 2));

        // Ticking a box shows its column; unticking hides it.
        boxes.at(1)->click();
        QVERIFY(f.column(1)->isVisible());
        boxes.at(2)->click();
        QVERIFY(!f.column(2)->isVisible());
        QVERIFY(!boxes.at(2)->isChecked());
    }

    void boxOfAColumnInAHiddenBandIsDisabled()
    {
        // Four rows, three columns and a second band. Column 2 sits in that band, which is why its
        // box is the one expected to be disabled below.
        BandedFixture f(4, 3, QSize(700, 400), {QStringLiteral("Second")}, {2});
        GridBandedTableView *view = f.view;
        GridTableBand *second = view->getBand(1);
        second->setVisible(false);
        auto *layout = dynamic_cast<GridTableViewPrimitive *>(view->layout());
        auto *panel = dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(layout->headerPanel());
        QVERIFY(panel);
        GridColumnsQuickCustomization *columns = panel->quickButton()->popup();
        GridColumnsQuickCustomization *bands = panel->bandsQuickButton()->popup();
        // Columns and bands have separate popups in the same header panel. The checks after this
        // one make sure a band has a box in the bands popup alone.
        QVERIFY(columns && bands && columns != bands);
        QVERIFY(bands->checkBoxFor(second));
        QVERIFY(!columns->checkBoxFor(second));
        columns->updateContents();
        // The column itself was not hidden; its band was. Ticking the box could not bring the
        // column into view, so the box is disabled.
        QVERIFY(!columns->checkBoxFor(view->getColumn(2))->isEnabled());
        QVERIFY(columns->checkBoxFor(view->getColumn(0))->isEnabled());
        bands->updateContents();
        QVERIFY(!bands->checkBoxFor(second)->isChecked());
        // The bands popup is reached through the view.
        view->showQuickBandsCustomization(f.grid->mapToGlobal(QPoint(10, 10)));
        // Waits with the event loop running, because the popup need not be visible as soon as the
        // call returns.
        QTRY_VERIFY(bands->isVisible());
        QVERIFY(!columns->isVisible());
        bands->close();
    }

    void unselectAllHidesInOneBracket()
    {
        TableFixture f(5, 4, QSize(600, 300));
        // One column that must not be hidden, to show that the button skips it instead of failing
        // as a whole.
        f.column(3)->setHidingEnabled(false);
        GridColumnsQuickCustomization *popup = popupOf(f);
        QSignalSpy updated(f.view(), &GridViewBase::columnsUpdated);
        popup->unselectButton()->click();
        // Three columns are hidden but the signal comes once: the changes are bracketed, and
        // listeners do not see the states in between.
        QCOMPARE(updated.count(), 1);
        for (int c = 0; c < 3; ++c) {
            QVERIFY(!f.column(c)->isVisible());
            QVERIFY(!popup->checkBoxes().at(c)->isChecked());
        }
        // A column that may not be hidden stays, and so does its tick.
        QVERIFY(f.column(3)->isVisible());
        QVERIFY(popup->checkBoxes().at(3)->isChecked());

        // Set back to zero, so the count below belongs to the select button alone.
        updated.clear();
        popup->selectButton()->click();
        QCOMPARE(updated.count(), 1);
        for (int c = 0; c < 4; ++c) {
            QVERIFY(f.column(c)->isVisible());
            QVERIFY(popup->checkBoxes().at(c)->isChecked());
        }
    }

    void quickButtonPressOpensThePopupBelowIt()
    {
        TableFixture f(5, 3, QSize(600, 300));
        GridColumnQuickButtonPrimitive *button = quickButton(f);
        QVERIFY(button->isMenuAvailable());
        QVERIFY(button->width() > 0 && button->height() > 0);
        // The press is sent to the viewport, so the middle of the button is converted to viewport
        // coordinates first.
        const QPoint at = button->mapToSite(QPoint(button->width() / 2, button->height() / 2));
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        GridColumnsQuickCustomization *popup = popupOf(f);
        QTRY_VERIFY(popup->isVisible());
        // The popup's top-left corner lies at the button's bottom-left corner, in global
        // coordinates.
        QCOMPARE(popup->pos(), button->mapToGlobal(QPoint(0, button->height())));
        QCOMPARE(popup->font(), f.view()->options().columnFont());
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        popup->close();
        QVERIFY(!popup->isVisible());

        // Without the menu a press opens nothing.
        f.view()->tableOptions().setColumnsQuickMenuVisible(false);
        // The same point as before, so the option is what makes the difference.
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(!popup->isVisible());
    }

    void popupsStayOnScreensAwayFromTheOrigin_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QPoint>("anchor");
        // Qt's coordinates go negative here: the left screen covers x from -1920 to -1. Code that
        // takes (0, 0) as the corner of every screen would push a popup onto the primary one.
        const QList<QRect> leftOfPrimary{QRect(-1920, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
        const QList<QRect> abovePrimary{QRect(0, -1080, 1920, 1080), QRect(0, 0, 1920, 1080)};
        // The anchor is 20 pixels from the edge, so a wider popup has to move left to avoid
        // reaching into the primary screen.
        QTest::newRow("left screen, right edge") << leftOfPrimary << QPoint(-20, 300);
        QTest::newRow("left screen, bottom right") << leftOfPrimary << QPoint(-5, 1075);
        QTest::newRow("left screen, left edge") << leftOfPrimary << QPoint(-1920, 100);
        QTest::newRow("upper screen, bottom edge") << abovePrimary << QPoint(600, -10);
        QTest::newRow("upper screen, top right") << abovePrimary << QPoint(1915, -1080);
        QTest::newRow("primary, bottom right") << leftOfPrimary << QPoint(1915, 1075);
    }

    void popupsStayOnScreensAwayFromTheOrigin()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QPoint, anchor);
        // Made before the grid, so the screens are in place when the popups are positioned and are
        // given back after the grid is gone.
        FakeScreens fake(screens);
        QRect screen;
        // Finds the screen that holds the anchor. If none does, the rectangle stays invalid and
        // the check below reports a faulty data row.
        for (const QRect &r : screens) {
            if (r.contains(anchor))
                screen = r;
        }
        QVERIFY(screen.isValid());
        TableFixture f(30, 3, QSize(600, 300));

        GridColumnsQuickCustomization *quick = popupOf(f);
        quickButton(f)->showPopup(anchor);
        QTRY_VERIFY(quick->isVisible());
        // The whole popup must lie inside, not just its corner. The message gives its position and
        // size.
        QVERIFY2(screen.contains(quick->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(quick->x())
                                .arg(quick->y())
                                .arg(quick->width())
                                .arg(quick->height())));
        quick->close();

        // The filter popup of a column goes through the same check, so both kinds of popup follow
        // one rule.
        f.column(1)->showFilterPopup(anchor);
        QWidget *filter = f.column(1)->filterPopup();
        QTRY_VERIFY(filter && filter->isVisible());
        QVERIFY2(screen.contains(filter->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(filter->x())
                                .arg(filter->y())
                                .arg(filter->width())
                                .arg(filter->height())));
        filter->close();
        f.column(1)->deleteFilterPopup();
    }

    void fitKeepsThePopupWhollyInside_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        const QRect left(-1920, 0, 1920, 1080);
        QTest::newRow("fits") << left << QPoint(-1000, 100) << QSize(200, 300) << QPoint(-1000, 100);
        // The area ends at x = 0. A popup at -50 would reach 150, so it is moved to 0 - 200 =
        // -200; y fits and stays.
        QTest::newRow("past the right edge") << left << QPoint(-50, 100) << QSize(200, 300) << QPoint(-200, 100);
        // The bottom is at 1080, which gives 1080 - 300 = 780.
        QTest::newRow("past the bottom") << left << QPoint(-1000, 1000) << QSize(200, 300) << QPoint(-1000, 780);
        // 2000 pixels do not fit into 1920. The left edge then wins, so the start of the popup
        // stays visible and the right side sticks out.
        QTest::newRow("wider than the area") << left << QPoint(-50, 100) << QSize(2000, 300) << QPoint(-1920, 100);
        // The bottom of this screen is at y = 0, so the popup goes up to 0 - 300 = -300.
        QTest::newRow("upper screen") << QRect(0, -1080, 1920, 1080) << QPoint(100, -20) << QSize(200, 300)
                                      << QPoint(100, -300);
        // Both directions at once: 1920 - 200 = 1720 and 1080 - 300 = 780.
        QTest::newRow("at the origin") << QRect(0, 0, 1920, 1080) << QPoint(1800, 900) << QSize(200, 300)
                                       << QPoint(1720, 780);
    }

    void fitKeepsThePopupWhollyInside()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QCOMPARE(orv_fitPopupPosition(pos, size, area), expected);
        // The button's function must give the same answer as the free one, so the two cannot drift
        // apart.
        QCOMPARE(GridColumnQuickButtonPrimitive::fitPopupPosition(pos, size, area), expected);
    }
};

// Builds main() with an application object, which the widgets of these tests require.
QTEST_MAIN(tst_GridColumnsCustomization)
#include "tst_gridcolumnscustomization.moc"
