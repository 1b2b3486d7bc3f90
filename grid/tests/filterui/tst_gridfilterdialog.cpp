#include "filteruitestsupport.h"

#include "filterdialog.h"
#include "grideditoreventargs.h"
#include "grideditorwidgetcontainer.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

// The custom filter dialog and the view's entry point that runs it.
class tst_GridFilterDialog : public QObject
{
    Q_OBJECT

private:
    static void setValue(FilterDialog *dialog, int row, const QString &text)
    {
        GridEditorWidgetContainer *container = dialog->valueContainer(row);
        QVERIFY(container->editor());
        typeInto(container->editor()->getCellWidget(), text);
    }

    static void pressOk(FilterDialog *dialog) { dialog->buttonBox()->button(QDialogButtonBox::Ok)->click(); }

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
        whenModal<FilterDialog>([](FilterDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Custom Filter"));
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
        QCOMPARE(f.filter()->history()->count(), 1);
        // The accepted dialog is not kept.
        QVERIFY(!f.view->filterDialog());
    }

    void twoConditionsJoinedByTheChosenOperator_data()
    {
        QTest::addColumn<int>("radio");
        QTest::addColumn<int>("groupOperator");
        QTest::addColumn<QStringList>("cities");
        QTest::newRow("or") << 0 << int(GridFilterCondition::FilterOr)
                            << QStringList({QStringLiteral("Rome"), QStringLiteral("Oslo"), QStringLiteral("Rome")});
        QTest::newRow("and") << 1 << int(GridFilterCondition::FilterAnd) << QStringList();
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
            QRadioButton *buttons[] = {dialog->orButton(), dialog->andButton(), dialog->andNotButton()};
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
        QString shownOperator;
        QVariant shownValue;
        whenModal<FilterDialog>([&](FilterDialog *dialog) {
            shownOperator = dialog->operatorBox(0)->currentText();
            QVariant value;
            dialog->valueContainer(0)->value(value);
            shownValue = value;
            pressOk(dialog);
        });
        f.view->showFilterDialog(1);
        QCOMPARE(shownOperator, QStringLiteral("Greater"));
        QCOMPARE(shownValue.toInt(), 30);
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
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome"), QStringLiteral("Oslo"), QStringLiteral("Rome")}));
    }

    void resetDisablesTheSecondRowOnly()
    {
        FilterFixture f;
        FilterDialog dialog(f.view, nullptr);
        dialog.andButton()->click();
        QVERIFY(dialog.columnBox(1)->isEnabled());
        dialog.setColumn(1);
        dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->click();
        QVERIFY(!dialog.columnBox(1)->isEnabled());
        QVERIFY(!dialog.operatorBox(1)->isEnabled());
        QVERIFY(!dialog.andButton()->isChecked());
        QVERIFY(dialog.columnBox(0)->isEnabled());
        QCOMPARE(dialog.columnBox(0)->currentData().toInt(), 1);
        QCOMPARE(dialog.buttonBox()->button(QDialogButtonBox::RestoreDefaults)->text(), QStringLiteral("Reset"));
    }

    void hiddenFilterButtonsLeaveGapsInTheColumnList()
    {
        FilterFixture f;
        f.column(0)->setFilterButtonVisible(false);
        FilterDialog dialog(f.view, nullptr);
        QCOMPARE(dialog.columnBox(0)->count(), 1);
        QCOMPARE(dialog.columnBox(0)->itemData(0).toInt(), 1);
        QCOMPARE(dialog.valueContainer(0)->column(), f.column(1));
    }

    // A rejected second value leaves the working condition as it was, and
    // the retry with "Search in results" adds each condition once.
    void rejectedSecondValueChangesNothing()
    {
        FilterFixture f;
        f.column(0)->editorRepository()->setValidationEnabled(true);
        QObject::connect(f.view, &GridViewBase::editorValidating, f.view, [](EditorValidationEventArgs *args) {
            if (args->editingValue().toString() == QLatin1String("bad")) {
                args->setHandled(true);
                args->setValueValid(false);
            }
        });
        FilterDialog dialog(f.view, nullptr);
        dialog.show();
        dialog.searchInResultsBox()->setChecked(true);
        dialog.orButton()->click();
        setValue(&dialog, 0, QStringLiteral("Rome"));
        setValue(&dialog, 1, QStringLiteral("bad"));
        pressOk(&dialog);
        QVERIFY(dialog.isVisible());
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
        QCOMPARE(f.shownCities(), QStringList({QStringLiteral("Rome")}));
    }

    void cancelKeepsTheDialogOnlyWhileTheFilterIsActive()
    {
        FilterFixture f;
        whenModal<FilterDialog>([](FilterDialog *dialog) { dialog->reject(); });
        f.view->showFilterDialog(0);
        QVERIFY(!f.view->filterDialog());
        QVERIFY(!f.filter()->condition() || f.filter()->condition()->count() == 0);

        f.filter()->setActive(true);
        whenModal<FilterDialog>([](FilterDialog *dialog) {
            dialog->andButton()->click();
            dialog->reject();
        });
        f.view->showFilterDialog(1);
        QPointer<FilterDialog> kept = f.view->filterDialog();
        QVERIFY(kept);
        QVERIFY(kept->columnBox(1)->isEnabled());
        f.view->hideFilterPanel();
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
        whenModal<FilterDialog>([view](FilterDialog *dialog) {
            setValue(dialog, 0, QStringLiteral("Rome"));
            QVERIFY(view->removeColumn(0));
        });
        f.view->showFilterDialog(0);
        QVERIFY(!f.view->filterDialog());
        // The ended dialog installed nothing.
        QCOMPARE(f.filter()->history()->count(), 0);
        const GridFilterGroupCondition *root = f.filter()->condition();
        QVERIFY(!root || root->count() <= 1);
    }

    void gridDeletedWhileTheDialogRuns()
    {
        QStandardItemModel model(3, 2);
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        grid->rootView()->setModel(&model);
        QPointer<Grid> guard(grid);
        QPointer<FilterDialog> seen;
        whenModal<FilterDialog>([grid, &seen](FilterDialog *dialog) {
            seen = dialog;
            delete grid;
        });
        grid->rootView()->showFilterDialog(0);
        QVERIFY(!guard);
        QTRY_VERIFY(!seen);
    }
};

QTEST_MAIN(tst_GridFilterDialog)
#include "tst_gridfilterdialog.moc"
