// What the user sees of cells and editors: a check-box cell ticked with one
// click through the window, a new cell button usable at once, Escape on the
// new-item row going back where the user was, and a memo editor that types
// after its text, shows its text inside its cell and keeps its keys.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcellbutton.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtCore/QtMath>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// A table in a window of its own, as an application shows it.
struct Window
{
    std::unique_ptr<QStandardItemModel> model = makeModel(6, 3);
    QPointer<QWidget> window = new QWidget;
    Grid *grid = nullptr;
    GridViewBase *view = nullptr;

    Window()
    {
        auto *layout = new QVBoxLayout(window);
        grid = new Grid(window);
        grid->setViewType(Grid::TableView);
        layout->addWidget(grid);
        view = grid->rootView();
        view->setModel(model.get());
        window->resize(520, 320);
        window->show();
    }
    ~Window() { delete window.data(); }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    void settle() const
    {
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
    }
    GraphicPrimitive *cell(int row, int column) const
    {
        settle();
        GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(row, false);
        auto *data = item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
        return data ? data->cell(view->getColumn(column)) : nullptr;
    }
    // The cell's centre in the window's coordinates.
    QPoint windowPoint(int row, int column) const
    {
        GraphicPrimitive *c = cell(row, column);
        if (!c)
            return QPoint();
        const QPoint site = c->mapToSite(QPoint(c->width() / 2, c->height() / 2));
        return grid->gridViewport()->mapTo(window, site);
    }
};

} // namespace

class tst_GridCellInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One click on a check-box cell, as the window system delivers it, ticks
    // it, whether the cell had the focus or not; the next click clears it.
    void checkBoxTicksWithOneClick_data()
    {
        QTest::addColumn<bool>("focusedFirst");
        QTest::newRow("another cell focused") << false;
        QTest::newRow("the cell focused") << true;
    }

    void checkBoxTicksWithOneClick()
    {
        QFETCH(bool, focusedFirst);
        Window w;
        for (int r = 0; r < 6; ++r)
            w.model->setData(w.model->index(r, 1), false);
        w.column(1)->setEditorType(GridEditor::CheckBox);
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(focusedFirst ? 2 : 0, focusedFirst ? 1 : 0));
        const QPoint pos = w.windowPoint(2, 1);
        QVERIFY(!pos.isNull());
        QWindow *handle = w.window->windowHandle();
        QTest::mouseMove(handle, pos);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, pos);
        // The edit is the user's, as one made in the widget: it is kept when the editor closes.
        QVERIFY(w.view->isEditing());
        QVERIFY(w.view->isModified());
        QVERIFY(w.view->closeEditor());
        QCOMPARE(w.model->index(2, 1).data(Qt::EditRole).toBool(), true);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, pos, 300);
        QVERIFY(w.view->closeEditor());
        QCOMPARE(w.model->index(2, 1).data(Qt::EditRole).toBool(), false);
        // Only the cell clicked changed.
        QCOMPARE(w.model->index(1, 1).data(Qt::EditRole).toBool(), false);
        QCOMPARE(w.model->index(3, 1).data(Qt::EditRole).toBool(), false);
    }

    // A button added to a column has its size at once, not only after the
    // next zoom change: its cells can show it and be clicked on it.
    void addedButtonIsMeasured()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.settle();
        GridColumn *column = w.column(1);
        column->addButton(GridColumn::ClearButtonIcon, Orvane::AtEnd, GridColumn::FixedPolicy, QString(),
                          QString());
        QCOMPARE(column->buttons().size(), 1);
        const int measured = column->buttons().first()->width();
        QVERIFY(measured > 0);
        // A zoom pass measures it alike.
        w.view->layout()->updateZoomMetrics();
        QCOMPARE(column->buttons().first()->width(), measured);
        // A button with a caption is wider by its text.
        column->addButton(QIcon(), Orvane::AtEnd, GridColumn::FixedPolicy, QStringLiteral("Open the record"),
                          QString());
        QVERIFY(column->buttons().at(1)->width() > measured);
    }

    // Escape on the new-item row drops the new record and gives the focus
    // back to the cell the user came from.
    void escapeOnTheNewItemRowGoesBack_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("at the end, from the last row") << int(Orvane::AtEnd) << 5 << 2;
        QTest::newRow("at the beginning, from the first row") << int(Orvane::AtBeginning) << 0 << 1;
        QTest::newRow("at the end, opened from a middle row") << int(Orvane::AtEnd) << 3 << 1;
    }

    void escapeOnTheNewItemRowGoesBack()
    {
        QFETCH(int, place);
        QFETCH(int, row);
        QFETCH(int, column);
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.view->options().setNewRowPlace(Orvane::ItemPosition(place));
        QVERIFY(w.view->setCellFocus(row, column));
        const QString cameFrom = w.view->focusedRow().modelIndex(0).data().toString();
        QVERIFY(w.view->showNewRowEditor());
        QVERIFY(w.view->isNewRowEditing());
        QCOMPARE(w.model->rowCount(), 7);
        w.grid->gridViewport()->setFocus();
        QTest::keyClick(w.grid->gridViewport(), Qt::Key_Escape);
        QVERIFY(!w.view->isNewRowEditing());
        QCOMPARE(w.model->rowCount(), 6);
        QCOMPARE(w.view->focusedRow().modelIndex(0).data().toString(), cameFrom);
        QCOMPARE(w.view->focusedColumnIndex(), column);
    }

    // A memo editor opens with the cursor after its text: what the user
    // types goes at the end.
    void memoEditorTypesAfterItsText()
    {
        Window w;
        w.model->setData(w.model->index(2, 1), QStringLiteral("first line\nsecond"));
        w.column(1)->setEditorType(GridEditor::Memo);
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(2, 1));
        QVERIFY(w.view->showEditor());
        auto *edit = qobject_cast<QTextEdit *>(w.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QCOMPARE(edit->textCursor().position(), edit->document()->characterCount() - 1);
        QTest::keyClicks(edit, QStringLiteral("!"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("first line\nsecond!"));
    }

    // A memo cell's text lies inside its cell, where a text cell's lies: not
    // lower, and not cut at the bottom; of a text longer than the cell, the
    // lines that fit whole are shown, and no part of the next one.
    void memoTextLiesInItsCell_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("twoLines");
        for (int size : {9, 12, 16}) {
            QTest::addRow("%d pt, one line", size) << size << false;
            QTest::addRow("%d pt, two lines", size) << size << true;
        }
    }

    void memoTextLiesInItsCell()
    {
        QFETCH(int, pointSize);
        QFETCH(bool, twoLines);
        Window w;
        QFont font = w.grid->font();
        font.setPointSize(pointSize);
        w.grid->setFont(font);
        const QString line = QStringLiteral("Gadget Hg");
        for (int r = 0; r < w.model->rowCount(); ++r) {
            w.model->setData(w.model->index(r, 1), twoLines ? line + QStringLiteral("\nGadget Hg") : line);
            w.model->setData(w.model->index(r, 2), line);
        }
        w.column(1)->setEditorType(GridEditor::Memo);
        w.column(1)->setWidth(200);
        w.column(2)->setWidth(200);
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(0, 0));
        w.settle();
        const QImage image = w.grid->gridViewport()->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // The rows of a cell that hold ink: pixels much darker than the cell's background.
        const auto inkRows = [&image, ratio](const QRect &cell) {
            QList<int> rows;
            const QRect inner(QPoint(qCeil(cell.left() * ratio) + 2, qCeil(cell.top() * ratio) + 1),
                              QPoint(int(cell.right() * ratio) - 2, int(cell.bottom() * ratio) - 1));
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                for (int x = inner.left(); x <= inner.right(); ++x) {
                    if (qGray(image.pixel(x, y)) < 100) {
                        rows.append(y);
                        break;
                    }
                }
            }
            return rows;
        };
        for (int r = 1; r < 4; ++r) {
            const QRect memo = shownCellRect(w.grid, r, 1);
            const QRect text = shownCellRect(w.grid, r, 2);
            QVERIFY(!memo.isEmpty() && !text.isEmpty());
            const QList<int> memoInk = inkRows(memo);
            const QList<int> textInk = inkRows(text);
            QVERIFY(!textInk.isEmpty());
            QVERIFY2(!memoInk.isEmpty(), "the memo cell shows no text");
            // Where the row shows one line, the memo shows that line, where the text cell does.
            QCOMPARE(memoInk.constFirst(), textInk.constFirst());
            QCOMPARE(memoInk.constLast(), textInk.constLast());
        }
    }

    // The memo editor's keys: Enter adds a line, Ctrl+Enter commits the
    // text, and Ctrl+Tab leaves the grid with the text posted.
    void memoEditorKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true << QStringLiteral("first");
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false
                                    << QStringLiteral("first!");
        QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true << QStringLiteral("first!");
    }

    void memoEditorKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, editing);
        QFETCH(QString, stored);
        Window w;
        auto *after = new QLineEdit(w.window);
        w.window->layout()->addWidget(after);
        w.model->setData(w.model->index(2, 1), QStringLiteral("first"));
        w.column(1)->setEditorType(GridEditor::Memo);
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        QVERIFY(w.view->setCellFocus(2, 1));
        w.grid->gridViewport()->setFocus();
        QTest::keyClick(w.grid->gridViewport(), Qt::Key_Return);
        QVERIFY(w.view->isEditing());
        auto *edit = qobject_cast<QTextEdit *>(w.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("!"));
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.view->isEditing(), editing);
        if (key == Qt::Key_Return && !modifiers)
            QCOMPARE(edit->toPlainText(), QStringLiteral("first!\n"));
        if (key == Qt::Key_Tab)
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
        QCOMPARE(w.model->index(2, 1).data().toString(), stored);
    }
};

QTEST_MAIN(tst_GridCellInput)
#include "tst_gridcellinput.moc"
