/*
 * Tests a cell editor that offers the rows of a related model as a grid in a drop-down. The
 * fixture binds a one-column grid to a small table of towns, either as a lookup, where the cell
 * stores a town's key, or as master and details. A test sets the cell, shows the view, opens the
 * editor with open() and works in the popup. What counts is the value in the model after
 * closeEditor(), since accepting the popup alone is not the end of the path.
 */
#include "kindstestsupport.h"

#include "gridtableeditor.h"
#include "tablecombobox.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>

namespace {

// Towns: id, name, picture; orders refer to a town by id.
struct Fixture : KindsFixture
{
    explicit Fixture(GridModelDataBinding::RelationMode mode)
        : KindsFixture(3, 1)
        , towns(4, 3)
    {
        towns.setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("picture")});
        for (int r = 0; r < 4; ++r) {
            // The keys run from 10 to 13 and so differ from the row numbers 0 to 3; mixing up the
            // two would show at once.
            towns.setData(towns.index(r, 0), 10 + r);
            towns.setData(towns.index(r, 1), QStringLiteral("town %1").arg(r));
            towns.setData(towns.index(r, 2), pngBytes(testImage(4, 4)));
        }
        for (int r = 0; r < 3; ++r)
            model.setData(model.index(r, 0), 11);
        bind();
        binding = column(0)->dataBinding();
        binding->setRelationModel(&towns);
        binding->setRelationMode(mode);
        // Column 0 of the towns is the key matched with the cell's value. The two role mappings
        // that follow make the cell show the town's name and picture in place of that key.
        binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        binding->setRoleMapping(Qt::DisplayRole, 1);
        binding->setRoleMapping(Qt::DecorationRole, 2);
        column(0)->setEditorType(GridEditor::Table);
    }

    TableComboBox *open(int row)
    {
        // Returns null when the cell cannot take the focus, the editor does not open or its widget
        // is of another type, so callers check the result first.
        if (!view->setCellFocus(row, columnIndex(0)) || !view->showEditor(GridEditor::ActivateByEnter))
            return nullptr;
        return qobject_cast<TableComboBox *>(view->activeEditor()->getCellWidget());
    }

    QStandardItemModel towns;
    GridModelDataBinding *binding = nullptr;
};

} // namespace

// Lookup and master-details columns edited with a grid in a drop-down.
class tst_GridTableEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupShowsTheRelationAndWritesTheKey()
    {
        Fixture f(GridModelDataBinding::Relation);
        QVERIFY(f.show());
        TableComboBox *box = f.open(1);
        QVERIFY(box);
        GridViewBase *inner = box->grid()->rootView();
        // Two of the three town columns remain, name and picture. They are looked up by model
        // column, because leaving out the key shifts their positions in the grid.
        QVERIFY(inner);
        // The key column is left out; the picture column shows pictures and nothing is editable.
        QCOMPARE(inner->getColumnCount(), 2);
        auto *picture = qobject_cast<GridColumn *>(inner->getColumnByModelColumn(2));
        QVERIFY(picture);
        QCOMPARE(picture->editorType(), GridEditor::Picture);
        QVERIFY(!picture->editorRepository()->isEditable());
        QVERIFY(!qobject_cast<GridColumn *>(inner->getColumnByModelColumn(1))->editorRepository()->isEditable());
        // The cell's key focuses its town.
        QCOMPARE(inner->getRow(inner->focusedRowIndex()).modelIndex(0).row(), 1);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        box->showPopup();
        QTRY_VERIFY(box->popup()->isVisible());
        // Row 3 holds key 13, which OK has to bring into the cell in place of 11.
        QVERIFY(inner->setFocusedRowIndex(3));
        box->popup()->okButton()->click();
        QTRY_VERIFY(!box->popup()->isVisible());
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model.index(1, 0).data(), QVariant(13));
        // One write for one choice: neither moving the focus nor pressing OK may cause a further
        // change of the model.
        QCOMPARE(changed.count(), 1);
    }

    void closingWithoutChangeWritesNothing()
    {
        Fixture f(GridModelDataBinding::Relation);
        QVERIFY(f.show());
        TableComboBox *box = f.open(0);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        box->showPopup();
        QTRY_VERIFY(box->popup()->isVisible());
        // Closed without OK and without a new choice. The spy would also notice the old key being
        // written back, which a comparison of values would miss.
        box->popup()->close();
        QTRY_VERIFY(!box->popup()->isVisible());
        QVERIFY(f.view->closeEditor());
        QCOMPARE(changed.count(), 0);
    }

    void noFocusedRowPostsNothing()
    {
        // A key that matches no town leaves the drop-down without a focused row;
        // accepting it must not wipe the cell.
        Fixture f(GridModelDataBinding::Relation);
        f.model.setData(f.model.index(2, 0), 99);
        QVERIFY(f.show());
        TableComboBox *box = f.open(2);
        QVERIFY(box);
        GridViewBase *inner = box->grid()->rootView();
        // An invalid model index has row -1, which here means that no town is focused.
        QVERIFY(inner->getRow(inner->focusedRowIndex()).modelIndex(0).row() < 0);
        box->showPopup();
        QTRY_VERIFY(box->popup()->isVisible());
        // Marks the box as changed by hand; otherwise OK would have nothing to post and the case
        // of a missing row would not be reached.
        box->setModified(true);
        box->popup()->okButton()->click();
        QTRY_VERIFY(!box->popup()->isVisible());
        QVERIFY(!f.view->isModified());
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model.index(2, 0).data(), QVariant(99));
    }

    // The keys of the lookup's drop-down, given where the keyboard is (the
    // list): Return and Enter take the highlighted row as OK does, Escape is
    // Cancel. A list that does not hold the cell's key highlights its first
    // row on Down.
    void keysInTheDropDown_data()
    {
        QTest::addColumn<int>("cell"); // the key in the cell
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("stored");
        // Key 11 focuses row 1, so Down moves to row 2 with key 12. Key 99 is in no row, so Down
        // goes to row 0 with key 10.
        QTest::newRow("Return") << 11 << int(Qt::Key_Return) << int(Qt::NoModifier) << 12;
        QTest::newRow("Enter") << 11 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 12;
        QTest::newRow("Escape") << 11 << int(Qt::Key_Escape) << int(Qt::NoModifier) << 11;
        QTest::newRow("Return, key not in the list") << 99 << int(Qt::Key_Return) << int(Qt::NoModifier) << 10;
        QTest::newRow("Escape, key not in the list") << 99 << int(Qt::Key_Escape) << int(Qt::NoModifier) << 99;
    }

    void keysInTheDropDown()
    {
        QFETCH(int, cell);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, stored);
        Fixture f(GridModelDataBinding::Relation);
        f.model.setData(f.model.index(1, 0), cell);
        QVERIFY(f.show());
        TableComboBox *box = f.open(1);
        QVERIFY(box);
        // Counts acceptances by the box itself, separately from the value that reaches the model
        // later.
        QSignalSpy accepted(box, &CustomComboBox::dataChanged);
        box->setFocus();
        // Alt+Down opens the drop-down from the keyboard.
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->popup() && box->popup()->isVisible());
        // The popup takes the focus some time after it is shown. The keys go to whichever widget
        // has it, as they would for a user.
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!box->popup()->isVisible());
        // The box reports a change once when a row was taken, and not at all after Escape.
        QCOMPARE(accepted.count(), stored == cell ? 0 : 1);
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model.index(1, 0).data(), QVariant(stored));
    }

    void masterDetailsListsTheDetailRows()
    {
        Fixture f(GridModelDataBinding::MasterDetailsRelation);
        // Details: the town rows whose id equals the master key.
        QVERIFY(f.show());
        TableComboBox *box = f.open(1);
        QVERIFY(box);
        GridViewBase *inner = box->grid()->rootView();
        // The cell holds 11, and only one town has that id. The check is repeated until the detail
        // rows have been loaded.
        QTRY_COMPARE(inner->getRowCount(), 1);
        QCOMPARE(inner->getRow(0).modelIndex(1).data().toString(), QStringLiteral("town 1"));
        // Details are only listed, not chosen, so the popup has a cross to close it and no OK or
        // Cancel.
        QCOMPARE(box->popupButtons(), int(EditorPopup::CrossButton));
        f.view->cancelEditing();
    }
};

QTEST_MAIN(tst_GridTableEditor)
#include "tst_gridtableeditor.moc"
