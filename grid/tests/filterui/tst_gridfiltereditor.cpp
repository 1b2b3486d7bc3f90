/*
 * Checks that a filter survives the trip from a condition tree to editor rows and back, and that
 * what the user does in the dialog reaches the view's filter. Each test builds its own
 * FilterFixture and then either loads conditions with setCondition() or adds rows through the
 * group's button or menu. The result is read from createCondition(), which leaves the live filter
 * alone, or from the filter and shown rows after an apply. Column identity runs through several
 * tests: conditions carry model columns, while the view's indexes may shift.
 */
#include "filteruitestsupport.h"

#include "filtereditor.h"
#include "gridcheckboxeditor.h"
#include "gridcheckbox.h"
#include "grideditorwidgetcontainer.h"
#include "textlinkbutton.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

// The visual filter editor, its dialog, and editors hosted outside the grid.
class tst_GridFilterEditor : public QObject
{
    Q_OBJECT

private:
    // Looks at the group's direct members and keeps their order; nested groups are skipped, not
    // searched. Callers take value(0), which gives null on an empty list, and check it before use.
    static QList<FilterEditorValueWidget *> rows(FilterEditorGroupWidget *group)
    {
        QList<FilterEditorValueWidget *> result;
        for (QWidget *member : group->members()) {
            if (auto *row = qobject_cast<FilterEditorValueWidget *>(member))
                result << row;
        }
        return result;
    }

private Q_SLOTS:
    void threeValuesLoadAsAnOrGroup()
    {
        FilterFixture f;
        GridFilterGroupCondition root(f.filter());
        // The two later values go onto this same condition, so root holds one condition with three
        // values, not three conditions.
        GridFilterValueCondition *value = root.addValue(0, Qt::DisplayRole, QStringLiteral("Paris"));
        value->addValue(QStringLiteral("Rome"));
        value->addValue(QStringLiteral("Oslo"));
        FilterEditor editor(f.view);
        editor.setCondition(&root);
        // Loading a tree must not count as a user's change.
        QVERIFY(!editor.isModified());
        QCOMPARE(editor.rootGroup()->members().size(), 1);
        auto *group = qobject_cast<FilterEditorGroupWidget *>(editor.rootGroup()->members().first());
        QVERIFY(group);
        QCOMPARE(group->groupOperator(), int(GridFilterCondition::FilterOr));
        QCOMPARE(group->operatorLink()->text(), QStringLiteral("OR"));
        QCOMPARE(rows(group).size(), 3);
        // The caller owns the tree that createCondition() returns. It is not the one loaded: the
        // single three-value condition comes back as a nested group of three conditions with one
        // value each.
        QScopedPointer<GridFilterGroupCondition> built(editor.rootGroup()->createCondition());
        QCOMPARE(built->count(), 1);
        auto *builtGroup = dynamic_cast<GridFilterGroupCondition *>(built->getCondition(0));
        QVERIFY(builtGroup);
        QCOMPARE(builtGroup->count(), 3);
        QStringList texts;
        for (int i = 0; i < 3; ++i) {
            auto *single = dynamic_cast<GridFilterValueCondition *>(builtGroup->getCondition(i));
            QVERIFY(single);
            QCOMPARE(single->values().size(), 1);
            QCOMPARE(single->modelColumn(), 0);
            texts << single->values().first().toString();
        }
        QCOMPARE(texts, QStringList({QStringLiteral("Paris"), QStringLiteral("Rome"), QStringLiteral("Oslo")}));
    }

    void unknownGroupOperatorKeepsTheLinkText()
    {
        FilterFixture f;
        FilterEditor editor(f.view);
        // The link has no text for 7, so it must go on reading AND.
        editor.rootGroup()->setGroupOperator(7);
        QCOMPARE(editor.rootGroup()->operatorLink()->text(), QStringLiteral("AND"));
    }

    // Conditions go back to the column they name, also when the view's column
    // order differs from the model's or the column is not listed.
    void conditionsKeepTheirModelColumn_data()
    {
        QTest::addColumn<bool>("removeFirstViewColumn");
        QTest::addColumn<bool>("hideFilterButton");
        QTest::newRow("view order differs") << true << false;
        QTest::newRow("column not listed") << false << true;
    }

    void conditionsKeepTheirModelColumn()
    {
        QFETCH(bool, removeFirstViewColumn);
        QFETCH(bool, hideFilterButton);
        FilterFixture f;
        // The third column keeps 1 a valid view index after the first view column is removed, so a
        // mix-up of view and model indexes lands on a wrong column instead of on none.
        f.model.insertColumn(2);
        for (int r = 0; r < f.model.rowCount(); ++r)
            f.model.setData(f.model.index(r, 2), r);
        QCOMPARE(f.view->getColumnCount(), 3);
        // Now model column 1 sits at view index 0, and view index 1 is model column 2. Reading the
        // condition's 1 as a view index would pick the wrong column.
        if (removeFirstViewColumn)
            QVERIFY(f.view->removeColumn(0));
        // Without its filter button the column is missing from the row's column list, so the link
        // has nothing to select and shows index -1. The condition built below must still name
        // model column 1.
        if (hideFilterButton)
            f.column(1)->setFilterButtonVisible(false);
        GridFilterGroupCondition root(f.filter());
        root.addValue(1, Qt::DisplayRole, 40, GridFilterCondition::FilterGreater);
        FilterEditor editor(f.view);
        editor.setCondition(&root);
        FilterEditorValueWidget *row = rows(editor.rootGroup()).value(0);
        QVERIFY(row);
        if (hideFilterButton)
            QCOMPARE(row->columnLink()->currentIndex(), -1);
        else
            QCOMPARE(row->valueContainer()->column(), f.column(1));
        QScopedPointer<GridFilterGroupCondition> built(editor.rootGroup()->createCondition());
        QCOMPARE(built->count(), 1);
        auto *single = dynamic_cast<GridFilterValueCondition *>(built->getCondition(0));
        QVERIFY(single);
        QCOMPARE(single->modelColumn(), 1);
        QCOMPARE(int(single->valueOperator()), int(GridFilterCondition::FilterGreater));
        QCOMPARE(single->values(), QList<QVariant>{QVariant(40)});
    }

    // A column that goes while the editor is open takes its entry's column
    // with it; the other entries keep theirs, whatever the view's indexes now.
    void linksKeepTheirColumnWhenOneGoes()
    {
        FilterFixture f;
        f.model.insertColumn(2);
        f.model.setHeaderData(2, Qt::Horizontal, QStringLiteral("Note"));
        for (int r = 0; r < f.model.rowCount(); ++r)
            f.model.setData(f.model.index(r, 2), QStringLiteral("n%1").arg(r));
        QCOMPARE(f.view->getColumnCount(), 3);
        FilterEditorDialog dialog(f.view);
        FilterEditorGroupWidget *root = dialog.editor()->rootGroup();
        root->addButton()->click();
        FilterEditorValueWidget *row = rows(root).value(0);
        QVERIFY(row);
        QCOMPARE(row->columnLink()->count(), 3);
        // The city column goes while the dialog is open.
        QVERIFY(f.view->removeColumn(f.view->getColumnIndex(f.column(0))));
        // Looked up by caption, because the list was filled before the removal: Amount has moved
        // from view index 1 to 0, but its entry must still lead to the same column object.
        const int amount = row->columnLink()->findText(QStringLiteral("Amount"));
        QVERIFY(amount >= 0);
        row->columnLink()->setCurrentIndex(amount);
        QCOMPARE(row->valueContainer()->column(), f.column(1));
        row->valueContainer()->editor()->updateContext(30);
        row->operatorLink()->setCurrentIndex(row->operatorLink()->findData(int(GridFilterCondition::FilterEqual)));
        QScopedPointer<GridFilterGroupCondition> built(root->createCondition());
        auto *single = dynamic_cast<GridFilterValueCondition *>(built->getCondition(0));
        QVERIFY(single);
        QCOMPARE(single->modelColumn(), 1);
        // The entry of the column that went has no column.
        row->columnLink()->setCurrentIndex(row->columnLink()->findText(QStringLiteral("City")));
        QVERIFY(!row->valueContainer()->column());
    }

    void applyInstallsTheTree()
    {
        FilterFixture f;
        FilterEditorDialog dialog(f.view);
        QVERIFY(!dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
        FilterEditorGroupWidget *root = dialog.editor()->rootGroup();
        root->addButton()->click();
        // Adding a row is a change in itself, even before it has a value.
        QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Apply)->isEnabled());
        FilterEditorValueWidget *row = rows(root).value(0);
        QVERIFY(row);
        QCOMPARE(row->valueContainer()->column(), f.column(0));
        row->valueContainer()->editor()->updateContext(QStringLiteral("Oslo"));
        dialog.buttonBox()->button(QDialogButtonBox::Apply)->click();
        QVERIFY(f.filter()->isActive());
        QVERIFY(f.view->isFilterPanelVisible());
        QCOMPARE(f.shownCities(), QStringList{QStringLiteral("Oslo")});
        // One apply makes one history entry.
        QCOMPARE(f.filter()->history()->count(), 1);
        // Apply leaves the dialog modified.
        QVERIFY(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    // An empty tree clears the filter.
    void applyingAnEmptyTreeClearsTheFilter()
    {
        FilterFixture f;
        // Made on the heap because the filter is given the tree to keep; the test does not delete
        // it.
        auto *start = new GridFilterGroupCondition(f.filter());
        start->addValue(0, Qt::DisplayRole, QStringLiteral("Rome"));
        f.filter()->setCondition(start);
        f.view->showFilterPanel();
        QCOMPARE(f.shownRows(), 2);
        FilterEditorDialog dialog(f.view);
        dialog.editor()->setCondition(f.filter()->condition());
        dialog.editor()->rootGroup()->triggerMenuAction(FilterEditorGroupWidget::ClearAll);
        // After the clear, an added group leaves the root with a member but without a single value
        // condition. Applying must treat that as empty too.
        dialog.editor()->rootGroup()->triggerMenuAction(FilterEditorGroupWidget::AddGroup);
        QVERIFY(dialog.editor()->isModified());
        dialog.apply();
        QVERIFY(!f.filter()->isActive());
        // Either form of "no filter" will do: no condition at all, or a tree that counts zero
        // conditions.
        QVERIFY(!f.filter()->condition() || f.filter()->condition()->conditionCount() == 0);
        QVERIFY(!f.view->isFilterPanelVisible());
        QCOMPARE(f.shownRows(), 6);
    }

    void removingARowHidesItAtOnce()
    {
        FilterFixture f;
        FilterEditor editor(f.view);
        editor.rootGroup()->triggerMenuAction(FilterEditorGroupWidget::AddCondition);
        // A QPointer, so that the test can see the row first hidden and later destroyed.
        QPointer<FilterEditorValueWidget> row = rows(editor.rootGroup()).value(0);
        QVERIFY(row);
        // Adding the row set the flag; it is reset so that the check below proves the removal sets
        // it again.
        editor.setModified(false);
        row->removeButton()->click();
        QVERIFY(editor.rootGroup()->members().isEmpty());
        QVERIFY(editor.isModified());
        QVERIFY(row && row->isHidden());
        // The row outlives the click of its own button and is deleted once the event loop runs,
        // which QTRY_VERIFY lets happen.
        QTRY_VERIFY(!row);
    }

    void showFilterEditorLoadsTheActiveFilter()
    {
        FilterFixture f;
        auto *start = new GridFilterGroupCondition(f.filter());
        start->addValue(0, Qt::DisplayRole, QStringLiteral("Rome"));
        f.filter()->setCondition(start);
        f.view->showFilterPanel();
        // Stays -1 if the dialog never comes up, so the comparison below fails then.
        int loaded = -1;
        // Has to be set up before showFilterEditor(), which does not return until the modal dialog
        // is closed; the reject() here ends it, and must leave the filter active.
        whenModal<FilterEditorDialog>([&loaded](FilterEditorDialog *dialog) {
            loaded = int(dialog->editor()->rootGroup()->members().size());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Filter Editor"));
            dialog->reject();
        });
        f.view->showFilterEditor();
        QCOMPARE(loaded, 1);
        QVERIFY(f.filter()->isActive());
    }

    // An immediate-post editor outside the grid never posts the grid's open cell.
    void hostedEditorDoesNotPostTheOpenCell()
    {
        FilterFixture f;
        f.model.insertColumn(2);
        for (int r = 0; r < f.model.rowCount(); ++r)
            f.model.setData(f.model.index(r, 2), false);
        GridColumn *flags = f.column(2);
        flags->setEditorType(GridEditor::CheckBox);
        flags->editorRepository()->setImmediatePost(true);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // Focus takes a view index, so the column's index is asked for instead of assumed.
        QVERIFY(f.view->setCellFocus(0, f.view->getColumnIndex(f.column(0))));
        QVERIFY(f.view->showEditor());
        GridEditor *open = f.view->activeEditor();
        QVERIFY(open);
        // The cell now holds typed text that is not yet posted: the editor has Lyon, the model
        // still has Paris.
        typeInto(open->getCellWidget(), QStringLiteral("Lyon"));
        QVERIFY(open->isContextModified());

        FilterEditorValueContainer container(nullptr);
        container.setColumn(flags);
        auto *box = qobject_cast<GridCheckBox *>(container.editor()->getCellWidget());
        QVERIFY(box);
        // The click changes the value and, with immediate post on, triggers a post. It must not
        // reach the grid: the open editor stays, row 0 keeps Paris, and its flag stays false.
        box->click();
        QCOMPARE(f.view->activeEditor(), open);
        QCOMPARE(f.model.data(f.model.index(0, 0)).toString(), QStringLiteral("Paris"));
        QCOMPARE(f.model.data(f.model.index(0, 2)).toBool(), false);
        // Drops the unposted Lyon before the fixture is torn down.
        f.view->cancelEditing();
    }
};

QTEST_MAIN(tst_GridFilterEditor)
#include "tst_gridfiltereditor.moc"
