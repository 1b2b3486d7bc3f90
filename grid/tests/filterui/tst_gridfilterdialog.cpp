/*
 * Exercises the custom filter dialog, mostly through showFilterDialog, which runs it modally and
 * returns only when it has ended. Tests therefore register a whenModal callback first; it fills in
 * and closes the dialog, and the test then checks the filter, the shown rows and whether the view
 * kept the dialog. A few tests build the dialog directly on the stack to look at its widgets or at
 * its working condition without installing a filter. The last tests cover focus and Tab order, and
 * a column or grid that disappears while the dialog runs.
 */
#include "filteruitestsupport.h"

#include "filterdialog.h"
#include "graphiccontrol.h"
#include "grideditoreventargs.h"
#include "grideditorwidgetcontainer.h"
#include "gridcolumnfilterpopup.h"

#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

#include <algorithm>

// The custom filter dialog and the view's entry point that runs it.
class tst_GridFilterDialog : public QObject
{
    Q_OBJECT

private:
    // Types into the widget of the row's editor as a user would. A failed QVERIFY leaves only this
    // helper; the test is marked as failed, but its caller carries on.
    static void setValue(FilterDialog *dialog, int row, const QString &text)
    {
        GridEditorWidgetContainer *container = dialog->valueContainer(row);
        QVERIFY(container->editor());
        typeInto(container->editor()->getCellWidget(), text);
    }

    // Clicks the real button, so a press has an effect only while OK is enabled.
    static void pressOk(FilterDialog *dialog) { dialog->buttonBox()->button(QDialogButtonBox::Ok)->click(); }

    // Counts the value conditions directly in the group. Nested groups fail the cast and are not
    // entered: a group with one value and a subgroup of two gives 1.
    static int valueConditionCount(GridFilterGroupCondition *group)
    {
        int count = 0;
        for (int i = 0; i < group->count(); ++i) {
            if (dynamic_cast<GridFilterValueCondition *>(group->getCondition(i)))
                ++count;
        }
        return count;
    }

private Q_SLOTS:
    void oneConditionBecomesTheFilter()
    {
        FilterFixture f;
        // Registered before showFilterDialog, since that call does not return until the dialog has
        // ended.
        whenModal<FilterDialog>([](FilterDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Custom Filter"));
            // The second row is out of use until one of the operator buttons is chosen.
            QVERIFY(!dialog->columnBox(1)->isEnabled());
            setValue(dialog, 0, QStringLiteral("Rome"));
            pressOk(dialog);
        });
        f.view->showFilterDialog(0);
        GridFilterGroupCondition *root = f.filter()->condition();
        QVERIFY(root);
        QCOMPARE(root->count(), 1);
        auto *value = dynamic_cast<GridFilterValueCondition *>(root->getCondition(0));
        QVERIFY(value);
        QCOMPARE(value->modelColumn(), 0);
        QCOMPARE(value->values(), QList<QVariant>{QStringLiteral("Rome")});
        QVERIFY(f.filter()->isActive());
        QVERIFY(f.view->isFilterPanelVisible());
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome"), QStringLiteral("Rome")}));
        // Accepting the dialog once makes one history entry.
        QCOMPARE(f.filter()->history()->count(), 1);
        // The accepted dialog is not kept.
        QVERIFY(!f.view->filterDialog());
    }

    void twoConditionsJoinedByTheChosenOperator_data()
    {
        QTest::addColumn<int>("radio");
        QTest::addColumn<int>("groupOperator");
        QTest::addColumn<QStringList>("cities");
        // Rome has two rows and Oslo one, so Or gives three, in model order.
        QTest::newRow("or") << 0 << int(GridFilterCondition::FilterOr)
                            << QStringList({QStringLiteral("Rome"), QStringLiteral("Oslo"), QStringLiteral("Rome")});
        // No row holds both cities, so And leaves nothing.
        QTest::newRow("and") << 1 << int(GridFilterCondition::FilterAnd) << QStringList();
        // "Rome and not Oslo" keeps both Rome rows, because neither of them is Oslo.
        QTest::newRow("and not") << 2 << int(GridFilterCondition::FilterNot)
                                 << QStringList({QStringLiteral("Rome"), QStringLiteral("Rome")});
    }

    void twoConditionsJoinedByTheChosenOperator()
    {
        QFETCH(int, radio);
        QFETCH(int, groupOperator);
        QFETCH(QStringList, cities);
        FilterFixture f;
        whenModal<FilterDialog>([radio](FilterDialog *dialog) {
            // The order of this array gives the radio numbers of the data rows their meaning: 0 is
            // Or, 1 is And, 2 is And Not.
            QRadioButton *buttons[] = {dialog->orButton(), dialog->andButton(), dialog->andNotButton()};
            // This click has to come before the second value is typed, since it is what enables
            // the second row.
            buttons[radio]->click();
            QVERIFY(dialog->columnBox(1)->isEnabled());
            setValue(dialog, 0, QStringLiteral("Rome"));
            setValue(dialog, 1, QStringLiteral("Oslo"));
            pressOk(dialog);
        });
        f.view->showFilterDialog(0);
        GridFilterGroupCondition *root = f.filter()->condition();
        QVERIFY(root);
        QCOMPARE(int(root->groupOperator()), groupOperator);
        // Both conditions sit side by side in the root group; had one been wrapped in a subgroup,
        // the count would be 1.
        QCOMPARE(valueConditionCount(root), 2);
        QCOMPARE(f.shownCities(), cities);
    }

    // The dialog opens at the filter in force on the column; OK without a
    // change leaves that filter as it was.
    void opensAtTheColumnsCondition()
    {
        FilterFixture f;
        auto *root = new GridFilterGroupCondition(f.filter());
        root->addValue(1, Qt::DisplayRole, 30, GridFilterCondition::FilterGreater);
        f.filter()->setCondition(root, false);
        f.view->showFilterPanel();
        QCOMPARE(f.shownRows(), 3);
        // What the dialog shows is copied out into locals, because an accepted dialog is no longer
        // there after the call.
        QString shownOperator;
        QVariant shownValue;
        whenModal<FilterDialog>([&](FilterDialog *dialog) {
            shownOperator = dialog->operatorBox(0)->currentText();
            QVariant value;
            // value() fills in the variable passed to it, so the result is read from the argument.
            dialog->valueContainer(0)->value(value);
            shownValue = value;
            pressOk(dialog);
        });
        f.view->showFilterDialog(1);
        QCOMPARE(shownOperator, QStringLiteral("Greater"));
        QCOMPARE(shownValue.toInt(), 30);
        // The condition is read again from the filter and not through the old pointer, since
        // accepting may have installed another object.
        GridFilterGroupCondition *after = f.filter()->condition();
        QCOMPARE(valueConditionCount(after), 1);
        auto *value = dynamic_cast<GridFilterValueCondition *>(after->getCondition(0));
        QCOMPARE(int(value->valueOperator()), int(GridFilterCondition::FilterGreater));
        QCOMPARE(value->values().constFirst().toInt(), 30);
        QCOMPARE(f.shownRows(), 3);
    }

    void opensAtBothJoinedConditions()
    {
        FilterFixture f;
        // The first run creates "Rome or Oslo"; the second only reads what it is shown and accepts
        // it unchanged.
        whenModal<FilterDialog>([](FilterDialog *dialog) {
            dialog->orButton()->click();
            setValue(dialog, 0, QStringLiteral("Rome"));
            setValue(dialog, 1, QStringLiteral("Oslo"));
            pressOk(dialog);
        });
        f.view->showFilterDialog(0);
        QCOMPARE(f.shownRows(), 3);
        QStringList seen;
        bool orChecked = false;
        bool secondEnabled = false;
        whenModal<FilterDialog>([&](FilterDialog *dialog) {
            // Collects operator and value row by row, which gives the flat list Equal, Rome,
            // Equal, Oslo.
            for (int row = 0; row < 2; ++row) {
                QVariant value;
                dialog->valueContainer(row)->value(value);
                seen << dialog->operatorBox(row)->currentText() << value.toString();
            }
            orChecked = dialog->orButton()->isChecked();
            secondEnabled = dialog->columnBox(1)->isEnabled();
            pressOk(dialog);
        });
        f.view->showFilterDialog(0);
        QCOMPARE(seen, QStringList({QStringLiteral("Equal"), QStringLiteral("Rome"), QStringLiteral("Equal"),
                                    QStringLiteral("Oslo")}));
        QVERIFY(orChecked);
        QVERIFY(secondEnabled);
        // Accepting the same two conditions again must neither drop one nor change how they are
        // joined.
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome"), QStringLiteral("Oslo"), QStringLiteral("Rome")}));
    }

    void resetDisablesTheSecondRowOnly()
    {
        FilterFixture f;
        // Declared after the fixture, so the dialog is destroyed before the view it works on.
        FilterDialog dialog(f.view, nullptr);
        dialog.andButton()->click();
        QVERIFY(dialog.columnBox(1)->isEnabled());
        // Column 1 is chosen so that the check below can tell a kept first row from one set back
        // to column 0.
        dialog.setColumn(1);
        dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->click();
        QVERIFY(!dialog.columnBox(1)->isEnabled());
        QVERIFY(!dialog.operatorBox(1)->isEnabled());
        // Clicking a checked exclusive radio button does not uncheck it, so this state can come
        // only from the reset.
        QVERIFY(!dialog.andButton()->isChecked());
        QVERIFY(dialog.columnBox(0)->isEnabled());
        QCOMPARE(dialog.columnBox(0)->currentData().toInt(), 1);
        QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->text(), QStringLiteral("Reset"));
    }

    void hiddenFilterButtonsLeaveGapsInTheColumnList()
    {
        FilterFixture f;
        // Column 0 is no longer offered. Entry 0 of the box then stands for model column 1, so the
        // position in the box must not be used as a column number.
        f.column(0)->setFilterButtonVisible(false);
        FilterDialog dialog(f.view, nullptr);
        QCOMPARE(dialog.columnBox(0)->count(), 1);
        QCOMPARE(dialog.columnBox(0)->itemData(0).toInt(), 1);
        // The value editor follows the item data too: it belongs to column 1 and not to the first
        // column of the grid.
        QCOMPARE(dialog.valueContainer(0)->column(), f.column(1));
    }

    // A rejected second value leaves the working condition as it was, and
    // the retry with "Search in results" adds each condition once.
    void rejectedSecondValueChangesNothing()
    {
        FilterFixture f;
        f.column(0)->editorRepository()->setValidationEnabled(true);
        // Rejects just the text "bad". Everything else is left alone, so the first value passes
        // and only the second one stops the dialog.
        QObject::connect(f.view, &GridViewBase::editorValidating, f.view, [](EditorValidationEventArgs *args) {
            if (args->editingValue().toString() == QLatin1String("bad")) {
                args->setHandled(true);
                args->setValueValid(false);
            }
        });
        FilterDialog dialog(f.view, nullptr);
        // Shown without a modal loop, so that pressOk returns here even when the dialog stays
        // open.
        dialog.show();
        dialog.searchInResultsBox()->setChecked(true);
        dialog.orButton()->click();
        setValue(&dialog, 0, QStringLiteral("Rome"));
        setValue(&dialog, 1, QStringLiteral("bad"));
        pressOk(&dialog);
        QVERIFY(dialog.isVisible());
        // Rome was valid but must not have been added yet. If it had been, the retry would add it
        // a second time and end with three conditions instead of two.
        QCOMPARE(dialog.condition()->count(), 0);
        setValue(&dialog, 1, QStringLiteral("Oslo"));
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.condition()->count(), 2);
        QCOMPARE(int(dialog.condition()->groupOperator()), int(GridFilterCondition::FilterOr));
    }

    void searchInResultsKeepsEarlierConditions()
    {
        FilterFixture f;
        // Puts "amount greater than 20" in force first; without it, there would be no earlier
        // condition to keep.
        auto *start = new GridFilterGroupCondition(f.filter());
        start->addValue(1, Qt::DisplayRole, 20, GridFilterCondition::FilterGreater);
        f.filter()->setCondition(start);
        f.filter()->setActive(true);
        whenModal<FilterDialog>([](FilterDialog *dialog) {
            dialog->searchInResultsBox()->setChecked(true);
            setValue(dialog, 0, QStringLiteral("Rome"));
            pressOk(dialog);
        });
        f.view->showFilterDialog(0);
        QCOMPARE(f.filter()->condition()->count(), 2);
        // Rome has two rows, but only one of them has an amount above 20, so a single row shows
        // that both conditions apply.
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome")}));
    }

    void cancelKeepsTheDialogOnlyWhileTheFilterIsActive()
    {
        FilterFixture f;
        // First round: the filter is inactive, so the cancelled dialog is dropped and no condition
        // is left.
        whenModal<FilterDialog>([](FilterDialog *dialog) { dialog->reject(); });
        f.view->showFilterDialog(0);
        QVERIFY(!f.view->filterDialog());
        QVERIFY(!f.filter()->condition() || f.filter()->condition()->count() == 0);

        f.filter()->setActive(true);
        whenModal<FilterDialog>([](FilterDialog *dialog) {
            // Leaves a mark on the dialog: the enabled second row shows later that it is the same
            // dialog and that its state was kept.
            dialog->andButton()->click();
            dialog->reject();
        });
        f.view->showFilterDialog(1);
        // Hiding the panel deletes the kept dialog, which a plain pointer would not show.
        QPointer<FilterDialog> kept = f.view->filterDialog();
        QVERIFY(kept);
        QVERIFY(kept->columnBox(1)->isEnabled());
        f.view->hideFilterPanel();
        // There is no wait here: the dialog must be gone by the time hideFilterPanel returns.
        QVERIFY(!kept);
        QVERIFY(!f.filter()->isActive());
    }

    void columnRemovedWhileTheDialogRuns()
    {
        FilterFixture f;
        auto *start = new GridFilterGroupCondition(f.filter());
        start->addValue(1, Qt::DisplayRole, 20, GridFilterCondition::FilterGreater);
        f.filter()->setCondition(start);
        f.filter()->setActive(true);
        GridViewBase *view = f.view;
        // The callback neither accepts nor rejects. Removing the column has to end the dialog by
        // itself, or showFilterDialog would not return.
        whenModal<FilterDialog>([view](FilterDialog *dialog) {
            setValue(dialog, 0, QStringLiteral("Rome"));
            QVERIFY(view->removeColumn(0));
        });
        f.view->showFilterDialog(0);
        QVERIFY(!f.view->filterDialog());
        // The ended dialog installed nothing.
        QCOMPARE(f.filter()->history()->count(), 0);
        // At most the condition set up above may remain. A count of 2 would mean that the Rome
        // typed into the ended dialog was added after all.
        const GridFilterGroupCondition *root = f.filter()->condition();
        QVERIFY(!root || root->count() <= 1);
    }

    // Opened from the keyboard (the grid's Filter action, Ctrl+Shift+F, the
    // Custom link of a column's filter popup), the dialog has the keyboard in
    // the first condition's value field; Tab goes through the dialog in its
    // reading order (the column, operator and value of each condition, then
    // the buttons), also once another column is chosen; Enter there applies
    // the value typed.
    void keyboardOnly_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<bool>("otherColumn");
        QTest::addColumn<bool>("secondCondition");
        // Each way of opening is run with the first column and with another one, which makes six
        // rows; the two below add the second condition for the shortcut alone.
        for (const char *opening : {"Filter action", "Ctrl+Shift+F", "Custom link"}) {
            QTest::newRow(opening) << QString::fromLatin1(opening) << false << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, other column").arg(QLatin1String(opening))))
                << QString::fromLatin1(opening) << true << false;
        }
        QTest::newRow("Ctrl+Shift+F, second condition") << QStringLiteral("Ctrl+Shift+F") << false << true;
        QTest::newRow("Ctrl+Shift+F, other column, second condition")
            << QStringLiteral("Ctrl+Shift+F") << true << true;
    }

    void keyboardOnly()
    {
        QFETCH(QString, opening);
        QFETCH(bool, otherColumn);
        QFETCH(bool, secondCondition);
        FilterFixture f;
        f.grid.show();
        f.grid.activateWindow();
        // Keyboard focus belongs to the active window, so without this wait focusWidget() could be
        // null.
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        // The focused cell is in the city column, so that the dialog opened by the action or the
        // shortcut starts there.
        QVERIFY(f.view->setCellFocus(0, f.view->getColumnIndex(f.column(0))));
        f.grid.gridViewport()->setFocus();
        // Looks the widget up on every call, so no pointer is held across a change of column. The
        // result is null when the row has no editor.
        const auto valueWidget = [](FilterDialog *dialog, int row) -> QWidget * {
            GridEditor *editor = dialog->valueContainer(row)->editor();
            return editor ? editor->getCellWidget() : nullptr;
        };
        const auto focused = [] {
            QWidget *w = QApplication::focusWidget();
            // A spin box's line edit stands for the spin box.
            if (w && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                w = w->parentWidget();
            return w;
        };
        // Failures are collected here because a QVERIFY inside the callback would only leave the
        // callback and keep the dialog running. They are reported after the dialog has ended.
        QStringList failures;
        const auto check = [&failures](bool ok, const QString &what) {
            if (!ok)
                failures << what;
            return ok;
        };
        // Capturing by reference is possible because the callback runs while this function is
        // still waiting for the dialog.
        whenModal<FilterDialog>([&](FilterDialog *dialog) {
            if (!check(QTest::qWaitFor([&] { return focused() == valueWidget(dialog, 0); }, 2000),
                       QStringLiteral("the value field has no keyboard focus")))
                return dialog->reject();
            if (secondCondition) {
                dialog->andButton()->click();
                // The walk below starts and ends at the first value field, so focus is put there
                // explicitly.
                valueWidget(dialog, 0)->setFocus();
            }
            if (otherColumn) {
                // Back to the column, the next column chosen, on to the value.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                // The first step back reaches the operator, the second the column.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                check(focused() == dialog->columnBox(0), QStringLiteral("Shift+Tab twice does not reach the column"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                check(dialog->columnBox(0)->currentIndex() == 1, QStringLiteral("Down chose no other column"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (!check(focused() == valueWidget(dialog, 0),
                           QStringLiteral("Tab twice from the column does not reach its value")))
                    return dialog->reject();
            }
            // The reading order, read round from the value field. Tab takes the exclusive radio buttons
            // as one stop, as Qt does.
            QList<QWidget *> expected{valueWidget(dialog, 0), dialog->orButton()};
            // Tab passes over disabled widgets, so the second row is expected only when an
            // operator button has enabled it.
            if (secondCondition)
                expected << dialog->columnBox(1) << dialog->operatorBox(1) << valueWidget(dialog, 1);
            expected << dialog->searchInResultsBox();
            QList<QAbstractButton *> buttons = dialog->buttonBox()->buttons();
            // The order of the buttons in the box depends on the platform's style, so the expected
            // order is taken from their positions on screen, left to right.
            std::sort(buttons.begin(), buttons.end(),
                      [](QAbstractButton *a, QAbstractButton *b) { return a->x() < b->x(); });
            for (QAbstractButton *button : buttons)
                expected << button;
            // After the buttons come the tab bar and then the column and operator of the first
            // row, which closes the circle at the value field.
            expected << dialog->findChild<QTabBar *>() << dialog->columnBox(0) << dialog->operatorBox(0);
            QList<QWidget *> walked{focused()};
            // The loop normally ends when focus is back at the start. The limit of twice the
            // expected stops ends it when focus gets caught somewhere else.
            for (int i = 0; i < 2 * expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (focused() == walked.constFirst())
                    break;
                QWidget *now = focused();
                // Whichever radio button takes the focus is recorded as the Or button, since the
                // group is one stop in the expected list.
                if (now == dialog->andButton() || now == dialog->andNotButton())
                    now = dialog->orButton();
                walked << now;
            }
            // Makes a failure readable: buttons appear by their text, other widgets by class name
            // and a missing one as "null".
            const auto names = [](const QList<QWidget *> &widgets) {
                QStringList list;
                for (QWidget *w : widgets) {
                    auto *button = qobject_cast<QAbstractButton *>(w);
                    list << (button ? button->text() : w ? QString::fromLatin1(w->metaObject()->className())
                                                         : QStringLiteral("null"));
                }
                return list.join(QStringLiteral(", "));
            };
            // The lists are compared as a whole, so a skipped stop, an extra one and a wrong order
            // are all caught.
            check(walked == expected, QStringLiteral("Tab went %1, not %2").arg(names(walked), names(expected)));
            // Round again at the value: the city typed, Enter.
            valueWidget(dialog, 0)->setFocus();
            if (!otherColumn)
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Rome"));
            else
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
            // The second condition has no value typed. Joined by Or, it cannot narrow the rows
            // that the first one lets through.
            if (secondCondition)
                dialog->orButton()->click();
            valueWidget(dialog, 0)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Enter did not accept the dialog, it is closed here so that the opening call can
            // return; the checks on the rows then tell the failure.
            if (dialog->isVisible())
                dialog->reject();
        });
        if (opening == QLatin1String("Filter action")) {
            // Each of the three ways of opening comes back only after the callback above has
            // finished with the dialog.
            f.view->actions().value(GridViewBase::FilterAction)->trigger();
        } else if (opening == QLatin1String("Ctrl+Shift+F")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            GridColumn *city = f.column(0);
            city->showFilterPopup(f.grid.mapToGlobal(QPoint(100, 40)));
            auto *popup = qobject_cast<GridColumnFilterPopup *>(city->filterPopup());
            QVERIFY(popup);
            QAbstractButton *custom = popup->popupWidget()->link(4);
            QVERIFY(custom);
            // The link is pressed with the space bar and not with the mouse, so that this way in
            // also uses only the keyboard.
            custom->setFocus();
            QTest::keyClick(custom, Qt::Key_Space);
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        // Enter applied the value typed, not an empty one that hides every row.
        if (!otherColumn)
            QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome"), QStringLiteral("Rome")}));
        else
            QCOMPARE(f.shownRows(), 1);
    }

    void gridDeletedWhileTheDialogRuns()
    {
        QStandardItemModel model(3, 2);
        // Created on the heap without a parent, because the callback deletes it while its own view
        // is still running the dialog.
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        grid->rootView()->setModel(&model);
        QPointer<Grid> guard(grid);
        QPointer<FilterDialog> seen;
        whenModal<FilterDialog>([grid, &seen](FilterDialog *dialog) {
            // Remembered before the grid is deleted, to check afterwards that the dialog went as
            // well.
            seen = dialog;
            delete grid;
        });
        // This call has to come back although the view it was made on no longer exists by then.
        grid->rootView()->showFilterDialog(0);
        QVERIFY(!guard);
        // The dialog may be deleted only once events are handled, unlike the grid, which the line
        // above expects to be gone already.
        QTRY_VERIFY(!seen);
    }
};

// Supplies main() with an application object; the include below brings in the moc output for the
// class defined in this source file.
QTEST_MAIN(tst_GridFilterDialog)
#include "tst_gridfilterdialog.moc"
