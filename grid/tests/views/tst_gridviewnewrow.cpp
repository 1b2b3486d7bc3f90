#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridviewoptions.h"
#include "gridviewport.h"
#include "gridviewprimitivebase.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// A model that stores text in upper case, as a model with its own rules would.
class UpperModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (value.userType() == QMetaType::QString)
            return QStandardItemModel::setData(index, value.toString().toUpper(), role);
        return QStandardItemModel::setData(index, value, role);
    }
};

} // namespace

// The editing flow of a view: posting, reading back, validating and the new-item row.
class tst_GridViewNewRow : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        std::unique_ptr<UpperModel> model;
        std::unique_ptr<Grid> grid;
        GridTableView *view = nullptr;
        explicit Fixture(int rows = 5)
            : model(std::make_unique<UpperModel>(rows, 2)), grid(std::make_unique<Grid>())
        {
            for (int r = 0; r < rows; ++r) {
                model->setData(model->index(r, 0), QStringLiteral("id%1").arg(r));
                model->setData(model->index(r, 1), QStringLiteral("v%1").arg(r));
            }
            grid->resize(500, 300);
            grid->setViewType(Grid::TableView);
            view = static_cast<GridTableView *>(grid->rootView());
            view->setModel(model.get());
            grid->show();
        }
        ~Fixture() { grid.reset(); }
        QLineEdit *lineEdit() const
        {
            GridEditor *editor = view->activeEditor();
            return editor ? qobject_cast<QLineEdit *>(editor->getCellWidget()) : nullptr;
        }
        bool type(const QString &text)
        {
            if (!view->showEditor())
                return false;
            QLineEdit *edit = lineEdit();
            if (!edit)
                return false;
            edit->selectAll();
            QTest::keyClicks(edit, text);
            return view->isModified();
        }
    };

private Q_SLOTS:
    void cleanup() { QToolTip::hideText(); }

    void handledPostingStillWrites()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        int posting = 0;
        connect(f.view, &GridViewBase::editorPosting, this, [&posting](EditorEventArgs *args) {
            ++posting;
            args->setHandled(true);
        });
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(f.type(QStringLiteral("new")));
        QVERIFY(f.view->closeEditor());
        QCOMPARE(posting, 1);
        QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("NEW"));
    }

    void postReadsTheStoredValueBack()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        QVERIFY(f.view->setCellFocus(2, 1));
        QVERIFY(f.type(QStringLiteral("abc")));
        QVERIFY(f.view->postEditor());
        QVERIFY(f.view->isEditing());
        QCOMPARE(f.lineEdit()->text(), QStringLiteral("ABC"));
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("ABC"));
    }

    void validateEditorNeedsAnEditor()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        QVERIFY(!f.view->validateEditor());
        QVERIFY(f.view->setCellFocus(0, 1));
        QVERIFY(f.view->showEditor());
        QVERIFY(f.view->validateEditor());
    }

    void noNewRowPlaceNoNewRow()
    {
        Fixture f;
        QSignalSpy clicked(f.view, &GridViewBase::newRowEditorClicked);
        QCOMPARE(int(f.view->options().newRowPlace()), int(Orvane::NoPosition));
        QVERIFY(!f.view->showNewRowEditor());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(f.model->rowCount(), 5);
        QVERIFY(f.view->closeNewRowEditor());
    }

    void downOnTheLastRowOpensTheNewRow_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
    }

    void downOnTheLastRowOpensTheNewRow()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(f.view->setCellFocus(4, 0));
        QSignalSpy clicked(f.view, &GridViewBase::newRowEditorClicked);
        f.view->navigateDown(Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.view->isNewRowEditing(), opens);
        QCOMPARE(clicked.count(), opens ? 1 : 0);
        QCOMPARE(f.model->rowCount(), opens ? 6 : 5);
        if (opens)
            QCOMPARE(f.view->focusedRow().modelIndex(0), f.view->modelController()->newRowModelIndex());
    }

    void untouchedNewRowIsRemoved()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(f.view->setCellFocus(4, 0));
        QVERIFY(f.view->showNewRowEditor());
        QCOMPARE(f.model->rowCount(), 6);
        // Up leaves the new-item row at the bottom.
        f.view->navigateUp(Qt::NoModifier);
        QVERIFY(!f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 5);
        // So does a click elsewhere.
        QVERIFY(f.view->showNewRowEditor());
        QCOMPARE(f.model->rowCount(), 6);
        QVERIFY(f.view->setCellFocus(1, 1));
        QVERIFY(!f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 5);
        QCOMPARE(f.view->focusedRow().modelIndex(0).data().toString(), QStringLiteral("ID1"));
    }

    void filledNewRowIsKept()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        QVERIFY(f.view->setCellFocus(0, 0));
        QVERIFY(f.view->showNewRowEditor());
        const int newRow = f.view->focusedRowIndex();
        QVERIFY(f.view->setCellFocus(newRow, 1));
        QVERIFY(f.type(QStringLiteral("added")));
        QVERIFY(f.view->setCellFocus(0, 1));
        QVERIFY(!f.view->isNewRowEditing());
        QCOMPARE(f.model->rowCount(), 6);
        QCOMPARE(f.model->index(5, 1).data().toString(), QStringLiteral("ADDED"));
    }

    // A click on the row that shows the new record among the other rows leaves the new-item row, although
    // it focuses the same record; a click inside the new-item row keeps it.
    void pressOnTheNewRecordsOtherRowLeavesTheNewRow_data()
    {
        QTest::addColumn<bool>("inNewRowItem");
        QTest::newRow("other row of the record") << false;
        QTest::newRow("new-item row") << true;
    }

    void pressOnTheNewRecordsOtherRowLeavesTheNewRow()
    {
        QFETCH(bool, inNewRowItem);
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtBeginning);
        QVERIFY(f.view->setCellFocus(0, 0));
        QVERIFY(f.view->showNewRowEditor());
        const int newRow = f.view->focusedRowIndex();
        QCOMPARE(f.model->rowCount(), 6);
        f.view->layout()->updateLayout();
        GridRowsLayoutEngine *engine = f.view->layout()->rowsLayoutEngine();
        GridRowLayoutItem *item = inNewRowItem ? engine->newRowItem() : engine->findItem(newRow, false);
        QVERIFY(item);
        QVERIFY(item != engine->newRowItem() || inNewRowItem);
        auto *row = static_cast<GridDataRowPrimitive *>(item->dataRow());
        QVERIFY(row && row->visibility());
        GraphicPrimitive *cell = row->cell(f.view->getColumn(1));
        QVERIFY(cell && cell->visibility());
        QCOMPARE(item->rowIndex(), newRow);
        clickAt(f.grid->gridViewport(), cell->mapToSite(QPoint(cell->width() / 2, cell->height() / 2)));
        QCOMPARE(f.view->isNewRowEditing(), inNewRowItem);
        // The untouched new record goes with the new-item row.
        QCOMPARE(f.model->rowCount(), inNewRowItem ? 6 : 5);
        if (inNewRowItem)
            QCOMPARE(f.view->focusedColumnIndex(), 1);
    }

    void newRowStaysVisibleUnderAFilterThatRejectsAll()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.grid.get()));
        f.view->options().setNewRowPlace(Orvane::AtEnd);
        auto *root = new GridFilterGroupCondition;
        root->addValue(0, Qt::DisplayRole, QStringLiteral("no such id"));
        f.view->filter()->setCondition(root);
        f.view->filter()->setActive(true);
        QCOMPARE(f.view->getRowCount(), 0);
        QVERIFY(f.view->showNewRowEditor());
        QVERIFY(f.view->isNewRowEditing());
        QCOMPARE(f.view->getRowCount(), 1);
        QCOMPARE(f.view->focusedRow().modelIndex(0), f.view->modelController()->newRowModelIndex());
        f.view->hideNewRowEditor();
        QCOMPARE(f.model->rowCount(), 5);
        QCOMPARE(f.view->getRowCount(), 0);
    }
};

QTEST_MAIN(tst_GridViewNewRow)
#include "tst_gridviewnewrow.moc"
