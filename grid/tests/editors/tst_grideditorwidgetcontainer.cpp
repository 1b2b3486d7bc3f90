/*
 * Hosts the editor of a grid column in a GridEditorWidgetContainer and checks what becomes of it
 * as the column changes. setColumn() brings up the column's editor with its cell widget as a child
 * of the container, and value() reads back what was entered. Other tests switch, remove or
 * re-equip the column while the editor is open, and one covers the helpers that fill combo boxes
 * with columns and filter operators. The fixture is declared before the container, so the
 * container is destroyed while the grid still exists.
 */
#include "kindstestsupport.h"

#include "gridcheckbox.h"
#include "grideditorwidgetcontainer.h"
#include "gridfiltercondition.h"
#include "gridnumericeditor.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>

// A column's editor hosted outside the grid.
class tst_GridEditorWidgetContainer : public QObject
{
    Q_OBJECT

private:
    // Two rows of text, floating point and boolean cells. The tests rely on column 1 giving a spin
    // box and column 2 a check box.
    struct Fixture : KindsFixture
    {
        Fixture()
            : KindsFixture(2, 3)
        {
            for (int r = 0; r < 2; ++r) {
                model.setData(model.index(r, 0), QStringLiteral("name %1").arg(r));
                model.setData(model.index(r, 1), 1.5 + r);
                model.setData(model.index(r, 2), r == 0);
            }
            bind();
        }
    };

private Q_SLOTS:
    void hostsTheColumnsEditor()
    {
        Fixture f;
        GridEditorWidgetContainer container;
        // Without a column the container takes the size hint of an ordinary line edit.
        QCOMPARE(container.sizeHint(), QLineEdit().sizeHint());
        container.setColumn(f.column(1));
        QVERIFY(container.editor());
        // Hosting starts the edit at once; no key or click is needed.
        QVERIFY(container.editor()->isEditMode());
        auto *spin = qobject_cast<QDoubleSpinBox *>(container.editor()->getCellWidget());
        QVERIFY(spin);
        QCOMPARE(spin->parentWidget(), &container);
        container.resize(180, 30);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        // A hidden widget gets its resize event when it is shown, so the geometry is read after
        // the window is exposed.
        QCOMPARE(spin->geometry(), QRect(0, 0, 180, 30));
        spin->setValue(8.5);
        QVariant value;
        QVERIFY(container.value(value));
        QCOMPARE(value.toDouble(), 8.5);
    }

    void switchingColumnsReplacesTheEditor()
    {
        Fixture f;
        GridEditorWidgetContainer container;
        container.setColumn(f.column(1));
        // The guarded pointer turns null when the widget is deleted, which lets the test watch a
        // deletion it does not control.
        QPointer<QWidget> first = container.editor()->getCellWidget();
        container.setColumn(f.column(2));
        // The old widget leaves at once and is deleted once the event loop runs.
        QVERIFY(first.isNull() || (first->isHidden() && first->parentWidget() != &container));
        QTRY_VERIFY(first.isNull());
        QVERIFY(qobject_cast<GridCheckBox *>(container.editor()->getCellWidget()));
        container.setColumn(nullptr);
        QVERIFY(!container.editor());
        QVariant untouched(42);
        // With no column value() still returns true but does not write to its argument: 42 stays
        // 42. A caller has to give the variable a meaningful value beforehand.
        QVERIFY(container.value(untouched));
        QCOMPARE(untouched, QVariant(42));
    }

    void columnRemovedWhileOpen()
    {
        Fixture f;
        GridEditorWidgetContainer container;
        container.setColumn(f.column(1));
        QVERIFY(container.editor());
        // The container must let go of both editor and column here, as it would otherwise keep
        // pointers to a removed column.
        QVERIFY(f.view->removeColumn(f.columnIndex(1)));
        QCOMPARE(container.editor(), nullptr);
        QCOMPARE(container.column(), nullptr);
        QVariant value(1);
        QVERIFY(container.value(value));
        QCOMPARE(value, QVariant(1));
    }

    void repositoryReplacedWhileOpen()
    {
        Fixture f;
        GridEditorWidgetContainer container;
        container.setColumn(f.column(1));
        QVERIFY(container.editor());
        // A new repository ends the hosted edit; the container does not open an editor of the new
        // kind by itself.
        f.column(1)->setEditorRepository(new GridNumericEditorRepository);
        QCOMPARE(container.editor(), nullptr);
        container.resize(100, 20);
        // Forces a paint while there is no editor to draw.
        container.grab();
    }

    // The spin box edits the key, and value() returns the text found for it: 8 matches row 1 of
    // the towns and gives "eight".
    void relationValueIsLookedUp()
    {
        Fixture f;
        QStandardItemModel towns(2, 2);
        towns.setData(towns.index(0, 0), 7);
        towns.setData(towns.index(0, 1), QStringLiteral("seven"));
        towns.setData(towns.index(1, 0), 8);
        towns.setData(towns.index(1, 1), QStringLiteral("eight"));
        GridModelDataBinding *binding = f.column(1)->dataBinding();
        binding->setRelationModel(&towns);
        binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        binding->setRoleMapping(Qt::DisplayRole, 1);
        // Set before the container gets the column, so that the key is edited in a spin box.
        f.column(1)->setEditorType(GridEditor::Numeric);
        GridEditorWidgetContainer container;
        container.setColumn(f.column(1));
        auto *spin = qobject_cast<QDoubleSpinBox *>(container.editor()->getCellWidget());
        QVERIFY(spin);
        spin->setValue(8);
        QVariant value;
        QVERIFY(container.value(value));
        QCOMPARE(value.toString(), QStringLiteral("eight"));
        spin->setValue(9);
        // No town has key 9: the call still succeeds, but the old "eight" is overwritten with an
        // invalid value.
        QVERIFY(container.value(value));
        QVERIFY(!value.isValid());
    }

    void listBuilders()
    {
        Fixture f;
        // A column without a filter button is left out of the list, so two of the three remain.
        f.column(1)->setFilterButtonVisible(false);
        QComboBox columns;
        fillColumnComboBox(f.view, &columns);
        QCOMPARE(columns.count(), 2);
        QCOMPARE(columns.itemData(0).toInt(), 0);
        // The item data is the column's index in the view, not the position in the list: position
        // 1 stands for column 2.
        QCOMPARE(columns.itemData(1).toInt(), 2);
        QComboBox operators;
        fillOperatorComboBox(&operators);
        QCOMPARE(operators.count(), 8);
        QCOMPARE(operators.itemText(2), QStringLiteral("Like"));
        QCOMPARE(operators.itemData(2).toInt(), int(GridFilterCondition::FilterLike));
        QCOMPARE(operators.itemData(7).toInt(), int(GridFilterCondition::FilterGreaterEqual));
    }
};

QTEST_MAIN(tst_GridEditorWidgetContainer)
#include "tst_grideditorwidgetcontainer.moc"
