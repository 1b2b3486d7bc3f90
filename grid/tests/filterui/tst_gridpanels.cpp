/*
 * Drives a grid view's find panel, filter panel and filter history popup as a user would, then
 * checks the focused cell, the shown rows and the panel's own state. Each test builds its own
 * FilterFixture, so no grid, model or filter state passes from one to the next. A test opens a
 * panel through the view, fetches the primitive behind it, acts on that and reads the effect back
 * from the view or the filter. Effects that arrive through the event loop, such as a delayed
 * search or a panel's changing height, are awaited with the QTRY macros, while plain comparisons
 * demand the result at once.
 */
#include "filteruitestsupport.h"

#include "filterhistorypopupprimitive.h"
#include "graphiccontrol.h"
#include "gridcheckbox.h"
#include "grideditorstyleoption.h"
#include "gridfilterpanelprimitive.h"
#include "gridfindpanelprimitive.h"
#include "gridpersistentrow.h"
#include "gridprimitivehelpers.h"
#include "gridshadebuttonprimitive.h"
#include "gridviewprimitivebase.h"
#include "grideditoreventargs.h"

#include <QtWidgets/QLineEdit>

// The find panel and the filter panel with its history balloon.
class tst_GridPanels : public QObject
{
    Q_OBJECT

private:
    // Returns null both when the view has no find panel and when it has one that is not reported
    // visible, so one QVERIFY on the result covers both cases.
    static GridFindPanelPrimitive *openFindPanel(FilterFixture &f)
    {
        f.view->showFindPanel();
        GridFindPanelPrimitive *panel = orv_findPanel(f.view);
        return panel && panel->isPanelVisible() ? panel : nullptr;
    }

    // The column is x and the row is y, the reverse of setCellFocus, which takes the row first:
    // after setCellFocus(3, 1) this returns QPoint(1, 3).
    static QPoint focus(const FilterFixture &f)
    {
        return QPoint(f.view->focusedColumnIndex(), f.view->focusedRowIndex());
    }

private Q_SLOTS:
    // The window must be exposed first because the text is entered as real key events into the
    // panel's line edit, not passed to find().
    void typingSearchesOffTheKeystroke()
    {
        FilterFixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        GridFindPanelPrimitive *panel = openFindPanel(f);
        QVERIFY(panel);
        QVERIFY(f.view->setCellFocus(3, 1));
        QTest::keyClicks(panel->panelWidget()->lineEdit(), QStringLiteral("Rom"));
        // The keystrokes only scheduled the search.
        QVERIFY(panel->isSearchPending());
        // This must stay a plain comparison: it proves the focus has not moved yet. QTRY_COMPARE
        // would run the event loop and could let the pending search finish.
        QCOMPARE(focus(f), QPoint(1, 3));
        // The search starts from the top, not from the focused cell. From row 3 the next Rome
        // below is in row 5, yet row 1 is expected.
        QTRY_COMPARE(focus(f), QPoint(0, 1));
        QCOMPARE(panel->findText(), QStringLiteral("Rom"));
    }

    // Rome stands in rows 1 and 5, so two forward steps go 1, 5, 1 and two backward steps go 5, 1.
    // The second forward step wraps past the end and the first backward step wraps past the start.
    void forwardAndBackwardWrap()
    {
        FilterFixture f;
        GridFindPanelPrimitive *panel = openFindPanel(f);
        QVERIFY(panel);
        panel->find(QStringLiteral("Rome"), Qt::CaseInsensitive, false);
        QCOMPARE(focus(f), QPoint(0, 1));
        panel->forwardClicked();
        QCOMPARE(focus(f), QPoint(0, 5));
        panel->forwardClicked();
        QCOMPARE(focus(f), QPoint(0, 1));
        panel->backClicked();
        QCOMPARE(focus(f), QPoint(0, 5));
        panel->backClicked();
        QCOMPARE(focus(f), QPoint(0, 1));
        // Numbers are found by their displayed text.
        panel->find(QStringLiteral("50"), Qt::CaseInsensitive, false);
        QCOMPARE(focus(f), QPoint(1, 4));
    }

    // Each row reaches "nothing found" in its own way: no text at all, a city that is not in the
    // data, and "rome", which differs from Rome only in case and so fails only when case counts.
    void noMatchAndEmptyTextMoveNoFocus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("no match") << QStringLiteral("Lyon") << false;
        QTest::newRow("case") << QStringLiteral("rome") << true;
    }

    void noMatchAndEmptyTextMoveNoFocus()
    {
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        FilterFixture f;
        GridFindPanelPrimitive *panel = openFindPanel(f);
        QVERIFY(f.view->setCellFocus(3, 1));
        panel->find(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, false);
        // The focus was set to row 3, column 1 beforehand, so a search that reset it or moved it
        // to the first cell would show here.
        QCOMPARE(focus(f), QPoint(1, 3));
        // The case setting passed to find() has to be kept by the panel and shown in its check box
        // even though the search itself found nothing.
        QCOMPARE(panel->caseSensitivity(), caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
        QCOMPARE(panel->panelWidget()->caseCheckBox()->isChecked(), caseSensitive);
    }

    void searchedCellsCarryTheFindText()
    {
        FilterFixture f;
        // Restricts the search to one column before the panel opens, so the Amount column can
        // serve as the counterexample below.
        f.view->options().setFindColumnList({QStringLiteral("City")});
        GridFindPanelPrimitive *panel = openFindPanel(f);
        panel->find(QStringLiteral("o"), Qt::CaseInsensitive, false);
        GridEditorStyleOption city;
        // Row 0 is used although its city has no "o", the first match being in row 1. The find
        // text therefore marks a cell of a searched column, whether or not that cell matches.
        orv_initCellStyleOption(f.view, &city, f.column(0)->dataBinding(), f.view->getRow(0), 0, false, false, true,
                                false, false, QRect(0, 0, 80, 20), Qt::AlignLeft);
        QCOMPARE(city.findText, QStringLiteral("o"));
        GridEditorStyleOption amount;
        orv_initCellStyleOption(f.view, &amount, f.column(1)->dataBinding(), f.view->getRow(0), 1, false, false,
                                true, false, false, QRect(0, 0, 80, 20), Qt::AlignLeft);
        QVERIFY(amount.findText.isEmpty());
        // Only the listed column is searched: "o" occurs first in row 1's city.
        QCOMPARE(focus(f), QPoint(0, 1));
    }

    void filterModeKeepsMatchingRows()
    {
        FilterFixture f;
        GridFindPanelPrimitive *panel = openFindPanel(f);
        // The last argument switches from moving the focus to filtering: only rows containing "ri"
        // stay, which leaves the two Paris rows out of six.
        panel->find(QStringLiteral("ri"), Qt::CaseInsensitive, true);
        QVERIFY(panel->isFilterChecked());
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Paris"), QStringLiteral("Paris")}));
        // Hiding the panel also ends the search: the text and the filter check are cleared, and
        // all six rows come back without a wait.
        f.view->hideFindPanel();
        QVERIFY(!panel->isPanelVisible());
        QVERIFY(panel->findText().isEmpty());
        QVERIFY(!panel->isFilterChecked());
        QCOMPARE(f.shownRows(), 6);
    }

    void openingRemembersTheFocus()
    {
        FilterFixture f;
        QVERIFY(f.view->setCellFocus(3, 1));
        GridFindPanelPrimitive *panel = openFindPanel(f);
        QVERIFY(panel);
        const GridPersistentRow *saved = panel->savedFocus();
        // The pointer is tested before isValid() is called, so a panel that saved nothing fails
        // the test instead of crashing it.
        QVERIFY(saved && saved->isValid());
        QCOMPARE(saved->rowIndex(), 3);
        QCOMPARE(saved->columnIndex(), 1);
        // A search moves the focus; the remembered place stays.
        panel->find(QStringLiteral("Rome"), Qt::CaseInsensitive, false);
        QCOMPARE(focus(f), QPoint(0, 1));
        QCOMPARE(panel->savedFocus()->rowIndex(), 3);
        // It follows its record when rows above it go.
        f.model.removeRow(0);
        // Removing row 0 shifts the saved record from row 3 to row 2. A stored plain row number
        // would still say 3.
        QCOMPARE(panel->savedFocus()->rowIndex(), 2);
        // Opening again, once closed, takes the focus of that moment.
        QTRY_COMPARE(panel->panelHeight(), panel->panelWidget()->sizeHint().height() + 6);
        f.view->hideFindPanel();
        // The panel stays visible for a while after hideFindPanel(). Reopening before it has gone
        // would not test a fresh opening, so the focus is set and the panel shown again only after
        // this wait.
        QTRY_VERIFY(!panel->visibility());
        // Five rows remain after the removal, so row 4 is now the last valid one. Both row and
        // column differ from the first saved place, which tells a newly saved focus from a stale
        // one.
        QVERIFY(f.view->setCellFocus(4, 0));
        QCOMPARE(focus(f), QPoint(0, 4));
        panel = openFindPanel(f);
        QVERIFY(panel);
        QCOMPARE(panel->savedFocus()->rowIndex(), 4);
        QCOMPARE(panel->savedFocus()->columnIndex(), 0);
    }

    // With the option off, showFindPanel() does nothing, and the same call works once the option
    // is on. The rest follows the height from its full value, the widget's hint plus 6, down to 0,
    // where the panel must also be invisible.
    void findPanelNeedsTheFeature()
    {
        FilterFixture f;
        f.view->options().setFindEnabled(false);
        f.view->showFindPanel();
        QVERIFY(!f.view->isFindPanelVisible());
        f.view->options().setFindEnabled(true);
        f.view->showFindPanel();
        QVERIFY(f.view->isFindPanelVisible());
        GridFindPanelPrimitive *panel = orv_findPanel(f.view);
        QTRY_COMPARE(panel->panelHeight(), panel->panelWidget()->sizeHint().height() + 6);
        f.view->hideFindPanel();
        QTRY_COMPARE(panel->panelHeight(), 0);
        QVERIFY(!panel->visibility());
    }

    // The layout's accessors answer the panels the view shows, and nothing once they go.
    void layoutAnswersThePanelsOnScreen()
    {
        FilterFixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        GridViewPrimitiveBase *layout = f.view->layout();
        QVERIFY(!layout->findPanel());
        QVERIFY(!layout->filterPanel());
        f.view->showFindPanel();
        GridFindPanelPrimitive *find = orv_findPanel(f.view);
        QVERIFY(find);
        QCOMPARE(layout->findPanel(), static_cast<GraphicPrimitive *>(find));
        QTRY_VERIFY(find->visibility() && find->height() > 0);
        auto *root = new GridFilterGroupCondition(f.filter());
        root->addValue(0, Qt::DisplayRole, QStringLiteral("Rome"));
        // The second argument makes the condition active as it is installed, so no separate call
        // to switch the filter on is needed.
        f.filter()->setCondition(root, true);
        f.view->showFilterPanel();
        GridFilterPanelPrimitive *filter = orv_filterPanel(f.view);
        QVERIFY(filter);
        QCOMPARE(layout->filterPanel(), static_cast<GraphicPrimitive *>(filter));
        QTRY_VERIFY(filter->visibility() && filter->height() > 0);
        f.view->hideFilterPanel();
        // Checked without a wait: the layout must stop answering the filter panel as soon as
        // hideFilterPanel() returns.
        QVERIFY(!layout->filterPanel());
    }

    // The filter panel is as tall as its first line (the history button) and
    // its statistics line ("Ag" at zoom 0.9 with its margins) need, and 9 more.
    void filterPanelHeightFollowsItsLines()
    {
        FilterFixture f;
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        f.view->showFilterPanel();
        GridFilterPanelPrimitive *panel = orv_filterPanel(f.view);
        QVERIFY(panel);
        QWidget *control = f.grid.gridViewport();
        const int statistics =
            orv_captionSizeHint(control, nullptr, control->font(), 0.9, QStringLiteral("Ag"), nullptr).height();
        // For example, a button hint of 24 and a statistics line of 16 give 24 + 16 + 9 = 49. Both
        // parts are measured at run time because they depend on the font and style.
        const int expected = panel->historyButton()->sizeHint().height() + statistics + 9;
        QCOMPARE(panel->sizeHint().height(), expected);
        // The size hint is right at once, but the actual height is awaited because the panel may
        // still be growing to it.
        QTRY_COMPARE(panel->height(), expected);
        // A height in the options is taken as it is.
        f.view->options().setFilterPanelHeight(60);
        QCOMPARE(panel->sizeHint().height(), 60);
    }

    // The find filter keeps the matching rows when the model's columns are replaced.
    void findFilterFollowsReplacedColumns()
    {
        FilterFixture f;
        GridFindPanelPrimitive *panel = openFindPanel(f);
        QVERIFY(panel);
        panel->find(QStringLiteral("ri"), Qt::CaseInsensitive, true);
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Paris"), QStringLiteral("Paris")}));
        // The columns go and come back with other cities: every column and binding is new.
        f.model.removeColumns(0, 2);
        QCOMPARE(f.view->getColumnCount(), 0);
        f.model.insertColumns(0, 2);
        f.model.setHorizontalHeaderLabels({QStringLiteral("City"), QStringLiteral("Amount")});
        // Ignoring case, "ri" occurs in Riga, Paris and Turin but not in Oslo, Bern or Lyon. Two
        // of the three matches are new cities, so a result left over from the old columns cannot
        // pass.
        const char *cities[] = {"Riga", "Oslo", "Paris", "Bern", "Turin", "Lyon"};
        for (int r = 0; r < 6; ++r) {
            f.model.setData(f.model.index(r, 0), QString::fromLatin1(cities[r]));
            f.model.setData(f.model.index(r, 1), r);
        }
        QCOMPARE(f.view->getColumnCount(), 2);
        // The filter has to survive the moment with no columns at all; find() is not called again
        // after the replacement.
        QVERIFY(f.view->modelController()->findFilter()->isActive());
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Riga"), QStringLiteral("Paris"), QStringLiteral("Turin")}));
        // The new column's cells carry the find text.
        QVERIFY(panel->isColumnSearched(f.column(0)->dataBinding()));
        // Exactly two: both new columns are searched, and the bindings of the removed ones are no
        // longer counted.
        QCOMPARE(panel->searchedBindingCount(), 2);
    }

    // A receiver of the editors' text signal removes a column while a search reads the cells.
    void searchUnderAReceiverRemovingAColumn()
    {
        FilterFixture f;
        GridFindPanelPrimitive *panel = openFindPanel(f);
        QVERIFY(panel);
        QVERIFY(f.view->setCellFocus(0, 0));
        int calls = 0;
        connect(f.view, &GridViewBase::editorValueToText, this, [&f, &calls](EditorValueToTextEventArgs *) {
            // The counter makes the removal happen once, on the second text request, when the
            // search is already under way. The last of the two columns goes, leaving the city
            // column in which Oslo has yet to be found.
            if (++calls == 2)
                f.view->removeColumn(f.view->getColumnCount() - 1);
        });
        panel->find(QStringLiteral("Oslo"), Qt::CaseInsensitive, false);
        // Guards the test itself: with fewer than two calls no column would have been removed
        // during the search and the checks below would prove nothing.
        QVERIFY(calls >= 2);
        QCOMPARE(f.view->getColumnCount(), 1);
        QCOMPARE(f.view->focusedRowIndex(), 4);
        QCOMPARE(f.view->focusedColumnIndex(), f.view->getColumnIndex(f.column(0)));
    }

    void filterPanelShowsAndSwitchesTheFilter()
    {
        FilterFixture f;
        auto *root = new GridFilterGroupCondition(f.filter());
        root->addValue(0, Qt::DisplayRole, QStringLiteral("Rome"));
        f.filter()->setCondition(root, true);
        f.view->showFilterPanel();
        QVERIFY(f.filter()->isActive());
        GridFilterPanelPrimitive *panel = orv_filterPanel(f.view);
        QVERIFY(panel);
        panel->updateInfo();
        QCOMPARE(panel->historyButton()->text(), f.filter()->getPresentation(f.filter()->condition()));
        QVERIFY(panel->checkBox()->isChecked());
        // The quantity counts all six rows although the active filter shows only two.
        QVERIFY(panel->infoText().contains(QStringLiteral("Quantity 6")));
        // The check box only switches the filter off and on. The condition is kept, so the second
        // click brings back the two Rome rows without building it again.
        panel->checkBox()->click();
        QVERIFY(!f.filter()->isActive());
        QVERIFY(f.filter()->condition());
        QCOMPARE(f.shownRows(), 6);
        panel->checkBox()->click();
        QCOMPARE(f.shownRows(), 2);
        // The QPointer turns null when the button is destroyed, so the test can watch its end
        // without touching a dangling pointer.
        QPointer<GridCloseButtonPrimitive> close = panel->closeButton();
        // Unlike the check box, closing drops the condition as well as switching the filter off,
        // and the view no longer has a filter panel afterwards, so panel must not be used past
        // this line.
        Q_EMIT close->clicked();
        QVERIFY(!f.filter()->isActive());
        QVERIFY(!f.filter()->condition());
        QVERIFY(!orv_filterPanel(f.view));
        QVERIFY(!f.view->isFilterPanelVisible());
        // The button outlives its own clicked signal and is destroyed later from the event loop,
        // hence the wait.
        QTRY_VERIFY(!close);
    }

    void historyReinstallsAnEarlierFilter()
    {
        FilterFixture f;
        // The order matters: Oslo is installed last and is the active filter, while Rome becomes
        // entry 0 of the history.
        for (const char *city : {"Rome", "Oslo"}) {
            auto *root = new GridFilterGroupCondition(f.filter());
            root->addValue(0, Qt::DisplayRole, QString::fromLatin1(city));
            f.filter()->setCondition(root, true);
        }
        f.view->showFilterPanel();
        GridFilterPanelPrimitive *panel = orv_filterPanel(f.view);
        QVERIFY(panel);
        QCOMPARE(f.shownCities(), QStringList{QStringLiteral("Oslo")});
        panel->setHistoryVisible(true);
        FilterHistoryPopupPrimitive *popup = panel->historyPopup();
        QVERIFY(popup->visibility());
        QCOMPARE(popup->items().size(), 2);
        QCOMPARE(popup->items().first()->text(), f.filter()->getPresentation(f.filter()->history()->getCondition(0)));
        // Choosing entry 0 closes the popup and installs Rome again, so the shown rows change from
        // the single Oslo to the two Romes.
        Q_EMIT popup->items().first()->clicked();
        QVERIFY(!popup->visibility());
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome"), QStringLiteral("Rome")}));
        QVERIFY(f.view->isFilterPanelVisible());
        // A change of the history rebuilds the entries at once.
        auto *third = new GridFilterGroupCondition(f.filter());
        third->addValue(1, Qt::DisplayRole, 10);
        f.filter()->setCondition(third, true);
        // The popup is closed at this point, so its entries must follow the history even while
        // hidden. The count is compared with the history's own rather than a fixed number.
        QCOMPARE(popup->items().size(), f.filter()->history()->count());
    }

    // With no condition ever set, the popup already exists but has no entries, and its size falls
    // back to a width of 20 and twice the header height. Hiding the panel must leave the filter
    // inactive.
    void emptyHistoryBalloon()
    {
        FilterFixture f;
        f.view->showFilterPanel();
        GridFilterPanelPrimitive *panel = orv_filterPanel(f.view);
        QVERIFY(panel);
        FilterHistoryPopupPrimitive *popup = panel->historyPopup();
        QVERIFY(popup->items().isEmpty());
        QCOMPARE(popup->sizeHint(), QSize(20, 2 * popup->headerHeight()));
        f.view->hideFilterPanel();
        QVERIFY(!f.filter()->isActive());
    }
};

// Generates main(), which runs the private slots as tests. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_GridPanels)
#include "tst_gridpanels.moc"
