/*
 * Exercises a column's filter popup from opening it to the rows the grid shows afterwards. Most
 * tests build a fresh FilterFixture, open the popup through the column, tick values or press
 * links, and then compare the popup, the column's own condition and the grid's filter with what is
 * expected. A popup that has applied a change may be deleted once the event loop runs, so tests
 * fetch it again after each apply and use QPointer where its lifetime is the point. Checks that
 * depend on deferred work use the QTRY macros. Slots ending in _data supply the rows for the test
 * of the same name.
 */
#include "filteruitestsupport.h"

#include "filterdialog.h"
#include "gridcolumnfilterpopup.h"
#include "grideventargs.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>

namespace {

// Many rows whose first column holds row / repeat distinct numbers, without storing them.
class CountingModel : public QAbstractTableModel
{
public:
    // The repeat count is the divisor in data(), so it must not be zero.
    CountingModel(int rows, int repeat) : m_rows(rows), m_repeat(repeat) {}
    // A flat table has no children, so a valid parent reports no rows; the same holds for the
    // columns.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Roles other than display and edit get an invalid QVariant, so no number turns up as a
        // colour, an alignment or a check state.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Integer division makes runs of equal values: with a repeat of 3, rows 0 to 2 give 0 and
        // rows 3 to 5 give 1. With a repeat of 1 the value is the row number.
        return index.row() / m_repeat;
    }

private:
    int m_rows;
    int m_repeat;
};

} // namespace

// The column filter popup: its value list, what its links and buttons make of
// the filter, and its life beside the column.
class tst_GridColumnFilterPopup : public QObject
{
    Q_OBJECT

private:
    // Opens the popup the way the column does it and then reads it back from the column. The
    // result is null when the column holds no popup of this class, so a caller that relies on it
    // checks it. Call it again after a popup has applied a change instead of keeping the old
    // pointer.
    static GridColumnFilterPopup *openPopup(FilterFixture &f, int modelColumn)
    {
        GridColumn *column = f.column(modelColumn);
        // showFilterPopup is given a position in global coordinates, hence the mapping from the
        // grid.
        column->showFilterPopup(f.grid.mapToGlobal(QPoint(100, 40)));
        return qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
    }

private Q_SLOTS:
    void listsTheDistinctValuesSorted()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        // One exact comparison covers both distinctness and order. The empty city is an invalid
        // QVariant and comes ahead of the strings; Paris and Rome each occur in two rows but are
        // listed once.
        QCOMPARE(popup->visibleValues(), QList<QVariant>({QVariant(), QStringLiteral("Oslo"), QStringLiteral("Paris"),
                                                          QStringLiteral("Rome")}));
        // In the value model, column 0 carries the tick and column 1 the value. Row 2 is Paris
        // because the blank and Oslo come before it.
        QAbstractItemModel *model = popup->valueModel();
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->data(model->index(2, 1)).toString(), QStringLiteral("Paris"));
        QCOMPARE(model->data(model->index(2, 0)).toBool(), false);
        // With no tick and no earlier condition there is nothing to apply, so OK starts out
        // disabled.
        QVERIFY(!popup->okButton()->isEnabled());
        popup->close();
    }

    void tickedValuesBecomeTheColumnsCondition()
    {
        // The two ticks go in by different routes, one through the model as the value list would
        // set it and one through the popup's own method, and both must end up in the same
        // condition.
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        QAbstractItemModel *model = popup->valueModel();
        // List row 1 is Oslo, since row 0 is the blank.
        QVERIFY(model->setData(model->index(1, 0), true));
        QVERIFY(popup->okButton()->isEnabled());
        QVERIFY(popup->setValueChecked(QStringLiteral("Rome"), true));
        popup->okButton()->click();
        QVERIFY(!popup->isVisible());
        GridFilterValueCondition *condition = f.column(0)->filterPopupCondition();
        QVERIFY(condition);
        QCOMPARE(condition->values(), QList<QVariant>({QStringLiteral("Oslo"), QStringLiteral("Rome")}));
        // The enum values are cast to int so that a failed comparison prints both numbers.
        QCOMPARE(int(condition->valueOperator()), int(GridFilterCondition::FilterEqual));
        QVERIFY(f.filter()->isActive());
        QVERIFY(f.view->isFilterPanelVisible());
        // Rows keep the order of the model, not that of the value list, so Rome comes first and
        // appears once for each of its two rows.
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome"), QStringLiteral("Oslo"), QStringLiteral("Rome")}));
        // The filter holds a copy inside an AND group, recorded in the history.
        QCOMPARE(f.filter()->condition()->count(), 1);
        QCOMPARE(int(f.filter()->condition()->groupOperator()), int(GridFilterCondition::FilterAnd));
        // Two ticks applied by one press of OK make one history entry, not one per value.
        QCOMPARE(f.filter()->history()->count(), 1);
    }

    void blankValueIsAValueToo()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        // An invalid QVariant stands for the blank entry, the same form in which visibleValues()
        // lists it.
        QVERIFY(popup->setValueChecked(QVariant(), true));
        popup->okClick();
        QCOMPARE(f.shownRows(), 1);
        // The blank city reads as an empty text. QString compares null and empty as equal, so this
        // holds for either.
        QCOMPARE(f.shownCities(), QStringList({QString()}));
    }

    void cancelChangesNothing()
    {
        // The first round puts a Paris filter in force, so that the cancelled second round has
        // something it could damage.
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        popup->setValueChecked(QStringLiteral("Paris"), true);
        popup->okClick();
        // The pointer is kept to compare identity later: replacing the condition with an equal
        // copy would also count as a change.
        GridFilterGroupCondition *before = f.filter()->condition();
        QCOMPARE(f.shownRows(), 2);

        popup = openPopup(f, 0);
        // The reopened popup takes its ticks from the condition in force.
        QVERIFY(popup->isValueChecked(QStringLiteral("Paris")));
        popup->setValueChecked(QStringLiteral("Paris"), false);
        popup->setValueChecked(QStringLiteral("Oslo"), true);
        // Both edits are given up here: the removed Paris tick and the added Oslo tick.
        popup->cancelClick();
        QCOMPARE(f.filter()->condition(), before);
        QCOMPARE(f.column(0)->filterPopupCondition()->values(), QList<QVariant>{QStringLiteral("Paris")});
        QCOMPARE(f.shownRows(), 2);
        // Cancel also puts the ticks themselves back, so the given-up edits do not linger in the
        // popup.
        QVERIFY(popup->isValueChecked(QStringLiteral("Paris")));
        QVERIFY(!popup->isValueChecked(QStringLiteral("Oslo")));
    }

    // The column filter popup is no editor's drop-down: Escape closes it as
    // Qt closes a popup, and what was ticked is not applied.
    void escapeClosesAndAppliesNothing()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        QVERIFY(popup);
        // Without a pending tick the test would prove nothing, because closing an untouched popup
        // has nothing to apply.
        QVERIFY(popup->setValueChecked(QStringLiteral("Oslo"), true));
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!popup->isVisible());
        // Either outcome will do: the column has no condition at all, or it has one without
        // values.
        QVERIFY(!f.column(0)->filterPopupCondition() || f.column(0)->filterPopupCondition()->values().isEmpty());
        QVERIFY(!f.filter()->isActive());
        QCOMPARE(f.shownRows(), f.model.rowCount());
    }

    void otherColumnsRestrictTheList()
    {
        // The filter is first set on the amounts, so that the list of cities is built while
        // another column hides rows.
        FilterFixture f;
        GridColumnFilterPopup *amounts = openPopup(f, 1);
        amounts->setValueChecked(10, true);
        amounts->setValueChecked(30, true);
        amounts->okClick();
        QCOMPARE(f.shownRows(), 2);
        // The amounts 10 and 30 both belong to Paris, so Oslo and Rome must be missing from this
        // list.
        GridColumnFilterPopup *cities = openPopup(f, 0);
        // Rows hidden by the amounts list their city as a blank.
        QCOMPARE(cities->visibleValues(), QList<QVariant>({QVariant(), QStringLiteral("Paris")}));
        cities->setValueChecked(QStringLiteral("Paris"), true);
        cities->okClick();
        // Each filtered column contributes its own condition to the group, so the city condition
        // joins the amounts condition and does not replace it.
        QCOMPARE(f.filter()->condition()->count(), 2);
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Paris"), QStringLiteral("Paris")}));
    }

    // Both links work on the blank value and differ only in the operator. One of the six rows has
    // no city, so Equal leaves 1 row and NotEqual leaves 5.
    void blanksLinks_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("op");
        QTest::newRow("blanks") << 0 << 1 << int(GridFilterCondition::FilterEqual);
        QTest::newRow("no blanks") << 1 << 5 << int(GridFilterCondition::FilterNotEqual);
    }

    void blanksLinks()
    {
        QFETCH(int, link);
        QFETCH(int, rows);
        QFETCH(int, op);
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        // These links apply at once: the popup closes and the filter is active without a press of
        // OK.
        popup->popupWidget()->link(link)->click();
        QVERIFY(!popup->isVisible());
        GridFilterValueCondition *condition = f.column(0)->filterPopupCondition();
        QVERIFY(condition);
        QCOMPARE(int(condition->valueOperator()), op);
        // The value is the same invalid QVariant for both links; "no blanks" is that value with
        // NotEqual, not a list of the other cities.
        QCOMPARE(condition->values(), QList<QVariant>{QVariant()});
        QCOMPARE(f.shownRows(), rows);
        QVERIFY(f.filter()->isActive());
    }

    void selectAndUnselectAll()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        // Links 2 and 3 only change the ticks. The popup stays open and nothing is applied, unlike
        // the blanks links.
        popup->popupWidget()->link(2)->click();
        for (const QVariant &value : popup->visibleValues())
            QVERIFY(popup->isValueChecked(value));
        QVERIFY(popup->okButton()->isEnabled());
        popup->popupWidget()->link(3)->click();
        for (const QVariant &value : popup->visibleValues())
            QVERIFY(!popup->isValueChecked(value));
        // With the last tick gone, OK must fall back to disabled, as it was when the popup opened.
        QVERIFY(!popup->okButton()->isEnabled());
        popup->close();
    }

    void okWithNothingTickedRemovesTheCondition()
    {
        // The filter is first set and then emptied through the popup, to see that the condition is
        // taken away and not left behind without values.
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        popup->setValueChecked(QStringLiteral("Rome"), true);
        popup->okClick();
        QVERIFY(f.filter()->isActive());
        popup = openPopup(f, 0);
        // The popup is deleted after it has applied the change, so a QPointer follows it; a plain
        // pointer could not tell.
        QPointer<GridColumnFilterPopup> guard(popup);
        popup->setValueChecked(QStringLiteral("Rome"), false);
        // The slot is called directly, so the enabled state of the button plays no part here.
        popup->okClick();
        QVERIFY(!f.column(0)->filterPopupCondition());
        QVERIFY(!f.filter()->isActive());
        // Removing the last condition also switches the filter off and hides its panel, and all
        // six rows are back.
        QVERIFY(!f.view->isFilterPanelVisible());
        QCOMPARE(f.shownRows(), 6);
        // The popup that ran the change goes once control is back in the event loop.
        QTRY_VERIFY(!guard);
    }

    void capsTheNumberOfValues()
    {
        // The model is declared before the grid and the grid before the popup. Locals are
        // destroyed in reverse order, so the popup goes first and the model outlives both of its
        // users. Each of the 150000 rows has its own number, so MaxValueCount must stay below that
        // for the cap to show.
        CountingModel model(150000, 1);
        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(&model);
        auto *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(0));
        GridColumnFilterPopup popup(&grid, column);
        // Fills the list without showing the popup.
        popup.updateValues(true);
        QCOMPARE(popup.valueModel()->rowCount(), GridColumnFilterPopup::MaxValueCount);
        // The numbers start at 0, so the last one kept is one less than the cap: a cap of 100
        // would end at 99. This also shows that the lowest values are the ones kept.
        QCOMPARE(popup.visibleValues().constLast(), QVariant(GridColumnFilterPopup::MaxValueCount - 1));
    }

    void staysOnTheScreen_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("bottom right") << QPoint(-2, -2);
        // This offset is never added to a point. It only marks the row, since an x below -1000
        // selects the top left corner.
        QTest::newRow("top left") << QPoint(-100000, -100000);
    }

    void staysOnTheScreen()
    {
        QFETCH(QPoint, offset);
        FilterFixture f;
        const QRect available = f.grid.screen()->availableGeometry();
        // For the first row the point lies two pixels in from the bottom right corner, where a
        // popup opening down and to the right would leave the screen.
        const QPoint point = offset.x() < -1000 ? available.topLeft() : available.bottomRight() + offset;
        GridColumn *column = f.column(0);
        column->showFilterPopup(point);
        QWidget *popup = column->filterPopup();
        QVERIFY(popup);
        // The whole rectangle has to fit, not just its corner. The message gives position and
        // size, since the screen differs from machine to machine.
        QVERIFY2(available.contains(popup->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(
            popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())));
        popup->close();
    }

    void columnRemovedWhileThePopupIsOpen()
    {
        FilterFixture f;
        // Removing the column ends the popup, so only a QPointer may be looked at afterwards.
        QPointer<GridColumnFilterPopup> popup = openPopup(f, 0);
        QVERIFY(popup->isVisible());
        QVERIFY(f.view->removeColumn(0));
        // Straight after the removal the popup may be hidden or already deleted, and both are
        // accepted. The next check lets the event loop run until it is really gone.
        QVERIFY(!popup || !popup->isVisible());
        QTRY_VERIFY(!popup);
    }

    void receiverRemovingTheColumnWhileFilling()
    {
        FilterFixture f;
        GridViewBase *view = f.view;
        // The receiver runs inside showFilterPopup and removes the very column whose popup is
        // being filled. The view serves as the context object, so the connection ends with it.
        QObject::connect(view, &GridViewBase::columnFilterMenuUpdating, view,
                         [view](ColumnFilterMenuArgs *) { view->removeColumn(0); });
        f.column(0)->showFilterPopup(f.grid.mapToGlobal(QPoint(10, 10)));
        // One column left shows that the receiver did run; without this the next check could pass
        // for the wrong reason.
        QCOMPARE(f.view->getColumnCount(), 1);
        // Popups that were being built must not stay behind among the grid's children.
        QTRY_COMPARE(f.grid.findChildren<GridColumnFilterPopup *>().size(), 0);
    }

    // The popup builds a grid of its own: a receiver of the shown grid's
    // actions that deletes the window or resets the model must not run while
    // the popup is being built.
    void shownGridsActionsStayQuietWhileThePopupIsBuilt_data()
    {
        QTest::addColumn<bool>("deleteWindow");
        QTest::newRow("delete window") << true;
        QTest::newRow("reset model") << false;
    }

    void shownGridsActionsStayQuietWhileThePopupIsBuilt()
    {
        QFETCH(bool, deleteWindow);
        QStandardItemModel model(3, 1);
        for (int r = 0; r < 3; ++r)
            model.setData(model.index(r, 0), QStringLiteral("City %1").arg(r));
        // The window is created on the heap so that the receiver can delete it, and the QPointer
        // tells whether it did. The grid is its child and goes with it.
        QPointer<QWidget> window = new QWidget;
        auto *grid = new Grid(window);
        grid->resize(600, 300);
        grid->setViewType(Grid::TableView);
        grid->rootView()->setModel(&model);
        window->show();
        // The window is exposed before the actions are connected, so changes caused by showing it
        // are not counted.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int fired = 0;
        for (QAction *action : grid->findChildren<QAction *>()) {
            // The window is the context object, so deleting it also drops these connections. The
            // captured QPointer is a copy that turns null with the window.
            connect(action, &QAction::changed, window.data(), [&fired, &model, window, deleteWindow] {
                // The count goes up on every signal, but only the first one acts, so the window is
                // not deleted twice nor the model cleared again.
                if (fired++)
                    return;
                if (deleteWindow)
                    delete window.data();
                else
                    model.clear();
            });
        }
        GridColumn *column = qobject_cast<GridColumn *>(grid->rootView()->getColumnByModelColumn(0));
        QVERIFY(column);
        column->showFilterPopup(grid->mapToGlobal(QPoint(50, 30)));
        // The count is read before any event loop runs, so it covers just the call that built and
        // showed the popup.
        QCOMPARE(fired, 0);
        QVERIFY(window);
        auto *popup = qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->visibleValues(), QList<QVariant>({QStringLiteral("City 0"), QStringLiteral("City 1"),
                                                          QStringLiteral("City 2")}));
        popup->close();
        // The window goes while the model on the stack still exists.
        delete window.data();
    }

    // The value grid is a real grid class: string and queued connections reach it.
    void valueGridKeepsItsMetaObject()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        FilterValueGrid *valueGrid = popup->valueGrid();
        QCOMPARE(valueGrid->objectName(), QStringLiteral("orv_filtervaluegrid"));
        // A class without its own Q_OBJECT would report the name of its base class here. The two
        // names are compared as text, not as pointers.
        QCOMPARE(valueGrid->metaObject()->className(), "FilterValueGrid");
        QCOMPARE(valueGrid->property("viewType").toInt(), int(Grid::TableView));
        // The SIGNAL macro makes Qt look the signal up by its text at run time, which goes through
        // the meta-object that is under test; isValid() is false if the lookup fails.
        QSignalSpy spy(valueGrid, SIGNAL(objectNameChanged(QString)));
        QVERIFY(spy.isValid());
        auto *receiver = new QObject;
        QPointer<QObject> receiverGuard(receiver);
        // deleteLater serves as a slot whose effect can be seen: the guard turns null once it has
        // run.
        QVERIFY(QObject::connect(valueGrid, SIGNAL(objectNameChanged(QString)), receiver, SLOT(deleteLater()),
                                 Qt::QueuedConnection));
        valueGrid->setObjectName(QStringLiteral("renamed"));
        // The spy is connected directly and has counted already, while the queued call still waits
        // in the event loop. That is why the receiver must be alive on the next line and gone
        // after the wait.
        QCOMPARE(spy.count(), 1);
        QVERIFY(receiverGuard);
        QTRY_VERIFY(!receiverGuard);
        popup->close();
    }

    void balloonShapeUnlessStyledOff()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        QVERIFY(popup->isStyled());
        const QPixmap shape = popup->shapePixmap();
        QCOMPARE(shape.size(), popup->size());
        // The balloon's arrow leaves the top corners outside the mask.
        QVERIFY(!popup->mask().contains(QPoint(0, 0)));
        // The centre inside the mask and the corner outside it together rule out both an empty
        // mask and a plain rectangle.
        QVERIFY(popup->mask().contains(popup->rect().center()));
        popup->close();
    }

    void customLinkOpensTheDialogForTheColumn()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 1);
        // -1 is no column, so the comparison fails if the dialog never appeared.
        int seenColumn = -1;
        // The callback must be in place before the click, because the dialog runs and ends within
        // that click.
        whenModal<FilterDialog>([&seenColumn](FilterDialog *dialog) {
            // The item data holds the number of the model column, which need not be the position
            // in the box.
            seenColumn = dialog->columnBox(0)->currentData().toInt();
            dialog->reject();
        });
        popup->popupWidget()->link(4)->click();
        QCOMPARE(seenColumn, 1);
    }

    // A popup shown again lists the column's values as they are then: edited,
    // appended and removed values included, the ticks kept with their values.
    void reopenedPopupListsTheValuesAsTheyAre()
    {
        FilterFixture f;
        GridColumnFilterPopup *popup = openPopup(f, 0);
        QVERIFY(popup);
        QVERIFY(popup->setValueChecked(QStringLiteral("Paris"), true));
        popup->okClick();
        QCOMPARE(f.shownRows(), 2);
        // Rome becomes Zagreb, Quito is appended, Oslo's row goes.
        f.model.setData(f.model.index(1, 0), QStringLiteral("Zagreb"));
        f.model.setData(f.model.index(5, 0), QStringLiteral("Zagreb"));
        f.model.appendRow({new QStandardItem(QStringLiteral("Quito")), new QStandardItem(QStringLiteral("70"))});
        // The new row went to the end, so Oslo is still at row 4 when it is removed.
        f.model.removeRow(4);
        popup = openPopup(f, 0);
        QVERIFY(popup && popup->isVisible());
        // Although the Paris filter hides the other rows, their values are listed: a column's own
        // condition does not shorten its list. Rome and Oslo no longer occur in the model and are
        // gone.
        QCOMPARE(popup->visibleValues(), QList<QVariant>({QVariant(), QStringLiteral("Paris"), QStringLiteral("Quito"),
                                                          QStringLiteral("Zagreb")}));
        QVERIFY(popup->isValueChecked(QStringLiteral("Paris")));
        QVERIFY(!popup->isValueChecked(QStringLiteral("Quito")));
        QVERIFY(popup->setValueChecked(QStringLiteral("Quito"), true));
        popup->okClick();
        QCOMPARE(f.column(0)->filterPopupCondition()->values(),
                 QList<QVariant>({QStringLiteral("Paris"), QStringLiteral("Quito")}));
        // Quito was appended, so its row comes after both Paris rows.
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Paris"), QStringLiteral("Paris"), QStringLiteral("Quito")}));
        // Shown again with nothing changed, the list stays as it was.
        popup = openPopup(f, 0);
        QCOMPARE(popup->visibleValues(), QList<QVariant>({QVariant(), QStringLiteral("Paris"), QStringLiteral("Quito"),
                                                          QStringLiteral("Zagreb")}));
        popup->close();
    }

    // Values a reset took away are not offered: the open popup stays and lists the new values, as the next one does.
    void modelResetRelistsTheOpenPopup()
    {
        // A small model whose whole content can be swapped in one reset. It adds no signals or
        // slots of its own, so it needs no Q_OBJECT, which a local class could not have anyway.
        struct Cities : QAbstractTableModel
        {
            QStringList names{QStringLiteral("Oslo"), QStringLiteral("Rome")};
            int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(names.size()); }
            int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }
            QVariant data(const QModelIndex &index, int role) const override
            {
                return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(names.at(index.row())) : QVariant();
            }
            QVariant headerData(int, Qt::Orientation, int role) const override
            {
                return role == Qt::DisplayRole ? QVariant(QStringLiteral("City")) : QVariant();
            }
            void replace(const QStringList &with)
            {
                // The names change between the begin and end calls, so that views drop their old
                // indexes before the rows behind them are replaced.
                beginResetModel();
                names = with;
                endResetModel();
            }
        };
        Cities model;
        Grid grid;
        grid.resize(800, 400);
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(&model);
        grid.show();
        GridColumn *column = qobject_cast<GridColumn *>(grid.rootView()->getColumnByModelColumn(0));
        column->showFilterPopup(grid.mapToGlobal(QPoint(100, 40)));
        // A QPointer, because the reset could take the popup away, and the test has to notice
        // that.
        QPointer<GridColumnFilterPopup> popup = qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->visibleValues(), QList<QVariant>({QStringLiteral("Oslo"), QStringLiteral("Rome")}));
        // The new names share none with the old ones, so a single value left over would show up in
        // the comparison.
        model.replace({QStringLiteral("Bern"), QStringLiteral("Kyiv")});
        // The list may be rebuilt only when events are handled, so the check is repeated for a
        // while.
        QTRY_COMPARE(popup->visibleValues(), QList<QVariant>({QStringLiteral("Bern"), QStringLiteral("Kyiv")}));
        QVERIFY(popup && popup->isVisible());
        popup->close();
        column->showFilterPopup(grid.mapToGlobal(QPoint(100, 40)));
        popup = qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->visibleValues(), QList<QVariant>({QStringLiteral("Bern"), QStringLiteral("Kyiv")}));
        popup->close();
    }
};

// Supplies main() with an application object. The moc output is included below because the test
// class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(tst_GridColumnFilterPopup)
#include "tst_gridcolumnfilterpopup.moc"
