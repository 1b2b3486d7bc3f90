/*
 * Checks how a grid column gets its editor repository and how that repository then behaves in a
 * shown table view. A test builds a Fixture, which wires a two-column model, a grid, its root view
 * and one column bound to the text data. The repository tests count editorRepositoryCreated
 * signals around calls to editorRepository(), setEditorType() and setEditorRepository(). The tests
 * that need cell geometry or a live editor show the grid first, look up the column's index, and
 * then drive the mouse or the line edit and read the model back.
 */
#include "gridbase.h"
#include "grideditoreventargs.h"
#include "gridcolumn.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridstringeditor.h"
#include "gridtableview.h"
#include "gridviewbase.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// A column's repository as the view makes it: on first use, by type, and
// replaced by the application.
class tst_GridEditorColumn : public QObject
{
    Q_OBJECT

private:
    // The members depend on their order: the grid is declared after the model, so it is destroyed
    // first and its view does not outlive the model it was given.
    struct Fixture
    {
        explicit Fixture(int rows)
            : model(rows, 2)
        {
            // Column 0 gets strings and column 1 gets ints, so row 1 holds "name 1" and 10. The
            // automatic editor type goes by this data. With zero rows the loop writes nothing.
            for (int row = 0; row < rows; ++row) {
                model.setData(model.index(row, 0), QStringLiteral("name %1").arg(row));
                model.setData(model.index(row, 1), row * 10);
            }
            grid.setViewType(Grid::TableView);
            // The root view is fetched after the view type is set, so that the pointer kept here
            // is the table view's.
            view = grid.rootView();
            view->setModel(&model);
            column = qobject_cast<GridColumn *>(view->addColumn(0, QStringLiteral("Name")));
        }
        QStandardItemModel model;
        Grid grid;
        GridViewBase *view = nullptr;
        GridColumn *column = nullptr;
    };

private Q_SLOTS:
    void createdOnce()
    {
        Fixture f(3);
        // The spy starts before the new column is added, so the count of 1 below covers adding the
        // column, reading its type and the first editorRepository() call together.
        QSignalSpy created(f.view, &GridViewBase::editorRepositoryCreated);
        auto *column = qobject_cast<GridColumn *>(f.view->addColumn(0, QStringLiteral("Again")));
        QVERIFY(column);
        QCOMPARE(column->editorType(), GridEditor::Auto);
        GridEditorRepository *repository = column->editorRepository();
        QVERIFY(qobject_cast<GridStringEditorRepository *>(repository));
        QCOMPARE(created.count(), 1);
        QCOMPARE(created.at(0).at(1).value<GridEditorRepository *>(), repository);
        // A second request returns the same object and leaves the count at 1. The signal's second
        // argument, checked above, is that object too.
        QCOMPARE(column->editorRepository(), repository);
        QCOMPARE(created.count(), 1);
        QCOMPARE(repository->view(), f.view);
        QCOMPARE(repository->dataBinding(), column->dataBinding());
        // Once the column holds it, the binding carries the kind's defaults.
        QCOMPARE(column->dataBinding()->defaultValue(Qt::DisplayRole), QVariant(QString()));
    }

    void setEditorTypeEmitsOnce()
    {
        Fixture f(3);
        // Makes the automatic repository before the spy exists, so its signal is not counted and
        // the 1 below belongs to the type change.
        f.column->editorRepository();
        QSignalSpy created(f.view, &GridViewBase::editorRepositoryCreated);
        f.column->setEditorType(GridEditor::Custom);
        QCOMPARE(created.count(), 1);
        QCOMPARE(f.column->editorType(), GridEditor::Custom);
        // The new repository was already made inside setEditorType(), so asking for it here leaves
        // the count at 1. Custom still gives a string repository for this text column.
        QVERIFY(qobject_cast<GridStringEditorRepository *>(f.column->editorRepository()));
        QCOMPARE(created.count(), 1);
    }

    void anApplicationRepositoryEmitsNothing()
    {
        Fixture f(3);
        QSignalSpy created(f.view, &GridViewBase::editorRepositoryCreated);
        auto *own = new GridStringEditorRepository;
        own->setMaxLength(5);
        f.column->setEditorRepository(own);
        QCOMPARE(f.column->editorRepository(), own);
        QCOMPARE(own->view(), f.view);
        QCOMPARE(created.count(), 0);
        // Taking the repository away makes no replacement at once. The count stays at 0 until
        // editorRepository() is called again, which raises it to 1.
        f.column->setEditorRepository(nullptr);
        QCOMPARE(created.count(), 0);
        // The next use makes one by type again.
        GridEditorRepository *made = f.column->editorRepository();
        QVERIFY(made);
        QCOMPARE(created.count(), 1);
    }

    void integerColumnOffersEverySummary()
    {
        Fixture f(2);
        auto *numbers = qobject_cast<GridColumn *>(f.view->addColumn(1, QStringLiteral("Number")));
        QVERIFY(numbers);
        // Called for its effect: the column gets its repository before the binding's summary types
        // are read. The result 31 has the five lowest flag bits set (1 + 2 + 4 + 8 + 16).
        numbers->editorRepository();
        QCOMPARE(int(numbers->dataBinding()->supportedSummaryTypes()), 31);
    }

    void emptyModelGivesCountOnly()
    {
        // Without rows there is no value to tell the type by. The column still gets a string
        // repository, but its binding offers counting alone.
        Fixture f(0);
        GridEditorRepository *repository = f.column->editorRepository();
        QVERIFY(qobject_cast<GridStringEditorRepository *>(repository));
        QCOMPARE(int(f.column->dataBinding()->supportedSummaryTypes()), int(GridSummary::Count));
    }

    void hyperlinkCursorOverAShownCell()
    {
        Fixture f(5);
        f.grid.resize(400, 300);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        auto *repository = qobject_cast<GridStringEditorRepository *>(f.column->editorRepository());
        QVERIFY(repository);
        repository->setHLink(true);
        // The index is found by comparing pointers. It stays -1 if the column is not in the view,
        // which the check after the loop catches.
        int columnIndex = -1;
        for (int i = 0; i < f.view->getColumnCount(); ++i) {
            if (f.view->getColumn(i) == f.column)
                columnIndex = i;
        }
        QVERIFY(columnIndex >= 0);
        QRect cellRect;
        // The lambda runs again until it returns true or the wait times out, because the cell may
        // have no rectangle right after the window is exposed. An empty rectangle is passed over,
        // since its centre would be no place to hover.
        QTRY_VERIFY([&] {
            const QList<GridHitInfo> hits = f.grid.hitInfoAll();
            for (const GridHitInfo &hit : hits) {
                if (hit.info() == GridHitInfo::Cell && hit.row().rowIndex() == 1 && hit.columnIndex() == columnIndex
                    && !hit.rect().isEmpty()) {
                    cellRect = hit.rect();
                    return true;
                }
            }
            return false;
        }());
        QWidget *viewport = f.grid.viewport();
        // The first move only enters the viewport; the second one hovers the cell.
        QTest::mouseMove(viewport, cellRect.center() - QPoint(1, 0));
        QTest::mouseMove(viewport, cellRect.center());
        QTRY_VERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        // Leaving the cell gives the pointer back.
        QTest::mouseMove(viewport, QPoint(viewport->width() - 2, viewport->height() - 2));
        QTRY_COMPARE(QApplication::overrideCursor(), nullptr);
    }

    void immediatePostWritesEveryEdit_data()
    {
        QTest::addColumn<bool>("immediatePost");
        QTest::newRow("immediate") << true;
        QTest::newRow("on posting only") << false;
    }

    void immediatePostWritesEveryEdit()
    {
        QFETCH(bool, immediatePost);
        Fixture f(5);
        f.grid.resize(400, 300);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        auto *repository = qobject_cast<GridStringEditorRepository *>(f.column->editorRepository());
        QVERIFY(repository);
        // Set before the editor opens. With it on, typing "Z" already turns the model's "name 1"
        // into "name 1Z"; with it off, the model changes at postEditor().
        repository->setImmediatePost(immediatePost);
        int columnIndex = -1;
        for (int i = 0; i < f.view->getColumnCount(); ++i) {
            if (f.view->getColumn(i) == f.column)
                columnIndex = i;
        }
        QVERIFY(f.view->setCellFocus(1, columnIndex));
        QVERIFY(f.view->showEditor());
        QVERIFY(f.view->activeEditor());
        auto *lineEdit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(lineEdit);
        QCOMPARE(lineEdit->text(), QStringLiteral("name 1"));
        // Moves the cursor to the end without keeping a selection, so the typed letter is appended
        // and does not replace selected text.
        lineEdit->end(false);
        QTest::keyClicks(lineEdit, QStringLiteral("Z"));
        QCOMPARE(f.model.data(f.model.index(1, 0)).toString(),
                 immediatePost ? QStringLiteral("name 1Z") : QStringLiteral("name 1"));
        QVERIFY(f.view->postEditor());
        QCOMPARE(f.model.data(f.model.index(1, 0)).toString(), QStringLiteral("name 1Z"));
    }

    void rejectedValueIsNotPosted()
    {
        Fixture f(5);
        f.grid.resize(400, 300);
        f.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
        // The handler decides alone: a text with "!" in it is invalid and other texts are valid.
        // It reads the value being edited, which the model does not hold yet.
        connect(f.view, &GridViewBase::editorValidating, this, [](EditorValidationEventArgs *args) {
            args->setHandled(true);
            args->setValueValid(!args->editingValue().toString().contains(QLatin1Char('!')));
        });
        int columnIndex = -1;
        for (int i = 0; i < f.view->getColumnCount(); ++i) {
            if (f.view->getColumn(i) == f.column)
                columnIndex = i;
        }
        QVERIFY(f.view->setCellFocus(2, columnIndex));
        QVERIFY(f.view->showEditor());
        auto *lineEdit = qobject_cast<QLineEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(lineEdit);
        lineEdit->end(false);
        QTest::keyClicks(lineEdit, QStringLiteral("!"));
        // The cell shows the default hint as a tool tip, which the offscreen platform cannot raise.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QVERIFY(!f.view->postEditor());
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Validation Error"));
        QCOMPARE(f.model.data(f.model.index(2, 0)).toString(), QStringLiteral("name 2"));
        // The user's text stays for correction; a valid one then posts.
        QVERIFY(f.view->isEditing());
        QCOMPARE(lineEdit->text(), QStringLiteral("name 2!"));
        // Backspace removes the "!", so the text goes from "name 2!" over "name 2" to "name 2?",
        // which the handler accepts.
        QTest::keyClick(lineEdit, Qt::Key_Backspace);
        QTest::keyClicks(lineEdit, QStringLiteral("?"));
        QVERIFY(f.view->postEditor());
        QCOMPARE(f.model.data(f.model.index(2, 0)).toString(), QStringLiteral("name 2?"));
    }

    void displayTextGoesThroughTheRepository()
    {
        Fixture f(2);
        // The handler is connected to the view, yet the call below goes to the repository, so this
        // also shows that the repository asks its view for the text.
        connect(f.view, &GridViewBase::editorValueToText, this, [](EditorValueToTextEventArgs *args) {
            args->setHandled(true);
        });
        // Handled without a text: the column shows nothing.
        QCOMPARE(f.column->editorRepository()->valueToText(QStringLiteral("x")), QString());
    }
};

QTEST_MAIN(tst_GridEditorColumn)
#include "tst_grideditorcolumn.moc"
