/*
 * Drives the grid's in-place editors through the view and keyboard with Qt Test. Tests build a
 * fixture holding a filled model, let the view pick or be told an editor for each column, open a
 * cell, change its widget and compare what reaches the model. One helper names the editor
 * repository, one performs the user's change and returns the expected value, and one compares
 * values whose stored form differs. The model must be filled and bound before columns are
 * configured, and the window shown before a cell is opened. The tests also cover keyboard focus,
 * display texts and painting of a very large model.
 */
#include "kindstestsupport.h"

#include "gridcheckbox.h"
#include "gridcheckboxeditor.h"
#include "gridcomboboxeditor.h"
#include "griddatetimeeditor.h"
#include "gridmemoeditor.h"
#include "gridnumericeditor.h"
#include "gridpictureeditor.h"
#include "gridprogressbar.h"
#include "gridstringeditor.h"
#include "picturecombobox.h"
#include "pictureeditorwidget.h"
#include "textcombobox.h"

#include "colorbutton.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>
#include <QtTest/QSignalSpy>

namespace {

// Model column numbers, counted from 0, with ColumnCount last so that it equals the number of
// columns (14). The order matters: the Tab tests expect focus to land on the neighbour in this
// list, for example from RelationCol (9) on ProgressCol (10), or on MemoCol (8) with Backtab.
enum Col
{
    IntCol,
    DoubleCol,
    BoolCol,
    DateCol,
    TimeCol,
    DateTimeCol,
    ColorCol,
    PictureCol,
    MemoCol,
    RelationCol,
    ProgressCol,
    ItemsCol,
    BlobCol,
    PictureComboCol,
    ColumnCount
};

// The tests use rows 1 and 2, so this must stay at 3 or more.
const int Rows = 6;

// Columns without a setEditorType call below test the choice made from the value's type. The
// picture, blob and picture combo columns all hold a QByteArray, so the value's type cannot tell
// them apart and their editors are set explicitly.
struct Fixture : KindsFixture
{
    Fixture()
        : KindsFixture(Rows, ColumnCount)
        , towns(4, 2)
    {
        // Keys are 100 to 103 and rows 0 to 3, so a row number stored in place of a key shows up
        // as a wrong value.
        for (int r = 0; r < 4; ++r) {
            towns.setData(towns.index(r, 0), 100 + r);
            towns.setData(towns.index(r, 1), QStringLiteral("town %1").arg(r));
        }
        towns.setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Name")});
        for (int r = 0; r < Rows; ++r) {
            model.setData(model.index(r, IntCol), 5 + r);
            model.setData(model.index(r, DoubleCol), 5.0 + r);
            // Even rows are true and odd rows false. The round trip relies on row 1 being false,
            // since one click must then give true.
            model.setData(model.index(r, BoolCol), r % 2 == 0);
            model.setData(model.index(r, DateCol), QDate(2021, 3, 4).addDays(r));
            model.setData(model.index(r, TimeCol), QTime(10, 15, 42).addSecs(r * 60));
            model.setData(model.index(r, DateTimeCol), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)).addDays(r));
            model.setData(model.index(r, ColorCol), QColor(Qt::blue));
            // The copy test checks for this 20x10 size, so the two have to change together.
            model.setData(model.index(r, PictureCol), pngBytes(testImage(20, 10)));
            model.setData(model.index(r, MemoCol), QStringLiteral("line one\nline two of row %1").arg(r));
            // Key 101 is the second town, so one step down in the combo box gives 102.
            model.setData(model.index(r, RelationCol), 101);
            model.setData(model.index(r, ProgressCol), 40);
            model.setData(model.index(r, ItemsCol), QStringLiteral("b"));
            // The choices are stored under their own role beside the cell's value "b". As "b" is
            // the second of three, one step down gives "c".
            model.setData(model.index(r, ItemsCol), QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                                QStringLiteral("c")},
                          GridComboBoxItemsRole);
            model.setData(model.index(r, BlobCol), QByteArray("blob text"));
            model.setData(model.index(r, PictureComboCol), pngBytes(testImage(8, 8)));
        }
        bind();
        column(PictureCol)->setEditorType(GridEditor::Picture);
        column(MemoCol)->setEditorType(GridEditor::Memo);
        GridModelDataBinding *relation = column(RelationCol)->dataBinding();
        relation->setRelationModel(&towns);
        // Column 0 of the towns is the key matched with the cell's value, and column 1 supplies
        // the display text, so the stored 101 stands for "town 1".
        relation->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        relation->setRoleMapping(Qt::DisplayRole, 1);
        column(RelationCol)->setEditorType(GridEditor::ComboBox);
        column(ProgressCol)->setEditorType(GridEditor::ProgressBar);
        column(ItemsCol)->setEditorType(GridEditor::ComboBox);
        column(BlobCol)->setEditorType(GridEditor::ComboBoxBlob);
        column(PictureComboCol)->setEditorType(GridEditor::ComboBoxPicture);
    }

    // Opens an editor the way a user does, with Return on the focused cell. Takes a model column
    // and converts it to the view's own column index. Answers false if the cell refuses the focus
    // or no edit starts, so callers wrap it in QVERIFY.
    bool open(int row, int col)
    {
        if (!view->setCellFocus(row, columnIndex(col)))
            return false;
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Return);
        return view->isEditing();
    }

    // The relation binding is given a pointer to this model, which is why it is a member and not a
    // local of the constructor.
    QStandardItemModel towns;
};

// The first cast that succeeds names the kind, so a repository class has to be tested before any
// class it derives from; otherwise the base's name would be returned. A null pointer fails each
// cast and ends as "other".
QString kindOf(GridEditorRepository *r)
{
    if (dynamic_cast<GridProgressEditorRepository *>(r))
        return QStringLiteral("progress");
    if (dynamic_cast<GridNumericEditorRepository *>(r))
        return QStringLiteral("numeric");
    if (dynamic_cast<GridCheckBoxEditorRepository *>(r))
        return QStringLiteral("checkbox");
    if (dynamic_cast<GridDateEditorRepository *>(r))
        return QStringLiteral("date");
    if (dynamic_cast<GridTimeEditorRepository *>(r))
        return QStringLiteral("time");
    if (dynamic_cast<GridDateTimeEditorRepository *>(r))
        return QStringLiteral("datetime");
    if (dynamic_cast<GridColorEditorRepository *>(r))
        return QStringLiteral("color");
    if (dynamic_cast<GridPictureEditorRepository *>(r))
        return QStringLiteral("picture");
    if (dynamic_cast<GridPictureComboBoxEditorRepository *>(r))
        return QStringLiteral("picturecombo");
    if (dynamic_cast<GridBlobEditorRepository *>(r))
        return QStringLiteral("blob");
    if (dynamic_cast<GridMemoEditorRepository *>(r))
        return QStringLiteral("memo");
    if (dynamic_cast<GridComboBoxEditorRepository *>(r))
        return QStringLiteral("combo");
    if (dynamic_cast<GridStringEditorRepository *>(r))
        return QStringLiteral("string");
    return QStringLiteral("other");
}

// Changes the open editor's widget as a user would; answers the value the model should receive.
QVariant editWidget(int col, QWidget *widget)
{
    // The column must be the one whose editor is open, because each case casts the widget to the
    // class expected for that column and uses the result at once.
    switch (col) {
    case IntCol:
        qobject_cast<QDoubleSpinBox *>(widget)->setValue(7);
        // The model keeps its column's type: the whole number the spin box gave.
        return QVariant(7);
    case DoubleCol:
        qobject_cast<QDoubleSpinBox *>(widget)->setValue(2.25);
        return QVariant(2.25);
    case BoolCol:
        // A click toggles, so the returned true holds only for a cell that was false, such as row
        // 1. The cancel tests ignore the returned value and may use other rows.
        qobject_cast<GridCheckBox *>(widget)->click();
        return QVariant(true);
    case DateCol:
        qobject_cast<QDateTimeEdit *>(widget)->setDate(QDate(2022, 5, 6));
        return QVariant(QDate(2022, 5, 6));
    case TimeCol:
        qobject_cast<QDateTimeEdit *>(widget)->setTime(QTime(8, 9, 10));
        return QVariant(QTime(8, 9, 10));
    case DateTimeCol: {
        const QDateTime dt(QDate(2023, 7, 8), QTime(9, 10, 11));
        qobject_cast<QDateTimeEdit *>(widget)->setDateTime(dt);
        return QVariant(dt);
    }
    case ColorCol:
        // Emits the button's signal directly, which stands in for picking a colour without opening
        // the picker.
        Q_EMIT qobject_cast<ColorPickerButton *>(widget)->colorSelected(QColor(Qt::red));
        return QVariant(QColor(Qt::red));
    case PictureCol: {
        const QImage image = testImage(6, 4);
        // Pasting reads the system clipboard, so the image has to be there first. The answer is
        // the image itself although the model stores PNG bytes; sameValue() bridges the two.
        QGuiApplication::clipboard()->setImage(image);
        qobject_cast<PictureEditorWidget *>(widget)->paste();
        return QVariant(image);
    }
    case MemoCol:
        qobject_cast<QTextEdit *>(widget)->setPlainText(QStringLiteral("new memo"));
        return QVariant(QStringLiteral("new memo"));
    case RelationCol:
        // Index 3 is the last town, whose key is 100 + 3 = 103. The model receives the key, not
        // the index or the name.
        qobject_cast<QComboBox *>(widget)->setCurrentIndex(3);
        return QVariant(103);
    case ProgressCol:
        qobject_cast<GridProgressBar *>(widget)->setValue(70);
        return QVariant(70);
    case ItemsCol:
        qobject_cast<QComboBox *>(widget)->setCurrentIndex(2);
        return QVariant(QStringLiteral("c"));
    case BlobCol: {
        auto *box = qobject_cast<TextComboBox *>(widget);
        box->showPopup();
        if (!QTest::qWaitFor([box]() { return box->popup()->isVisible(); }))
            return QVariant(); // nothing was edited: the caller's comparison fails
        // The text is typed in the popup and accepted with its OK button. That only changes the
        // open cell editor; the caller's Enter or Escape then decides whether the model gets it.
        box->textEdit()->setPlainText(QStringLiteral("new blob"));
        box->popup()->okButton()->click();
        // The model keeps its column's type: the bytes of the text typed.
        return QVariant(QByteArray("new blob"));
    }
    case PictureComboCol: {
        auto *box = qobject_cast<PictureComboBox *>(widget);
        const QImage image = testImage(3, 3);
        QGuiApplication::clipboard()->setImage(image);
        box->showPopup();
        if (!QTest::qWaitFor([box]() { return box->popup()->isVisible(); }))
            return QVariant(); // nothing was edited: the caller's comparison fails
        box->pictureEditor()->paste();
        box->popup()->okButton()->click();
        return QVariant(image);
    }
    }
    // Reached only for a number that has no case above, such as ColumnCount.
    return QVariant();
}

// The type of the expected value picks the comparison, so the arguments cannot be swapped: the
// actual value of a picture cell is a byte array, not an image.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    if (expected.metaType().id() == QMetaType::QImage) {
        // Pictures go back as PNG bytes; they must decode to the same pixels.
        QImage decoded;
        // Bytes that do not decode as an image count as a mismatch.
        if (!decoded.loadFromData(actual.toByteArray()))
            return false;
        // QImage's equality also compares the pixel format, and a decoded PNG may come back in
        // another format than the one painted. Converting both sides leaves only size and pixels
        // to differ.
        return decoded.convertToFormat(QImage::Format_ARGB32)
               == qvariant_cast<QImage>(expected).convertToFormat(QImage::Format_ARGB32);
    }
    // The stored value must really be a double; an integer fails even if it is numerically equal.
    // qFuzzyCompare works relative to the operands and is unsuitable for an expected value of 0,
    // which the tests here do not use.
    if (expected.metaType().id() == QMetaType::Double)
        return actual.metaType().id() == QMetaType::Double && qFuzzyCompare(actual.toDouble(), expected.toDouble());
    return actual == expected;
}

} // namespace

// Every editor kind over one model: chosen by type, painted without a
// widget, opened by the view, committed on Enter and left alone on Cancel.
class tst_GridEditorKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a column and the kind its repository must have. The enum values are cast to
    // int because QTest requires the type streamed in to match the type declared for the test
    // column.
    void roundTrip_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("kind");
        QTest::newRow("int") << int(IntCol) << QStringLiteral("numeric");
        QTest::newRow("double") << int(DoubleCol) << QStringLiteral("numeric");
        QTest::newRow("bool") << int(BoolCol) << QStringLiteral("checkbox");
        QTest::newRow("date") << int(DateCol) << QStringLiteral("date");
        QTest::newRow("time") << int(TimeCol) << QStringLiteral("time");
        QTest::newRow("datetime") << int(DateTimeCol) << QStringLiteral("datetime");
        QTest::newRow("color") << int(ColorCol) << QStringLiteral("color");
        QTest::newRow("image bytes") << int(PictureCol) << QStringLiteral("picture");
        QTest::newRow("long text") << int(MemoCol) << QStringLiteral("memo");
        QTest::newRow("relation") << int(RelationCol) << QStringLiteral("combo");
        QTest::newRow("progress") << int(ProgressCol) << QStringLiteral("progress");
        QTest::newRow("item list") << int(ItemsCol) << QStringLiteral("combo");
        QTest::newRow("blob") << int(BlobCol) << QStringLiteral("blob");
        QTest::newRow("picture combo") << int(PictureComboCol) << QStringLiteral("picturecombo");
    }

    // Runs three edits on the same cell: one without a change, one cancelled and one committed. A
    // new fixture for each data row keeps the kinds from affecting one another.
    void roundTrip()
    {
        QFETCH(int, col);
        QFETCH(QString, kind);
        Fixture f;
        QVERIFY(f.show());
        QCOMPARE(kindOf(f.column(col)->editorRepository()), kind);
        // grab() renders the grid, so the count after it covers cells that have really been
        // painted.
        f.grid.grab();
        QCOMPARE(f.visibleCellWidgets(), 0);

        const int row = 1;
        const QModelIndex index = f.model.index(row, col);
        const QVariant before = index.data(Qt::EditRole);
        // The spy starts after the model is filled and is never cleared. Its count is therefore a
        // running total over all three edits.
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);

        // Opening and closing without a change writes nothing.
        QVERIFY(f.open(row, col));
        QVERIFY(f.view->activeEditor()->getCellWidget());
        QTest::keyClick(&f.grid, Qt::Key_Return);
        // Polls while events are processed, so the edit may also end in a later event than the key
        // press itself.
        QTRY_VERIFY(!f.view->isEditing());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(index.data(Qt::EditRole), before);

        // Cancel drops an edit.
        QVERIFY(f.open(row, col));
        // The returned value is ignored, since the cell must still hold what it held before.
        editWidget(col, f.view->activeEditor()->getCellWidget());
        QTest::keyClick(&f.grid, Qt::Key_Escape);
        QTRY_VERIFY(!f.view->isEditing());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(index.data(Qt::EditRole), before);

        // Enter commits it, with one change report.
        QVERIFY(f.open(row, col));
        const QVariant expected = editWidget(col, f.view->activeEditor()->getCellWidget());
        QTest::keyClick(&f.grid, Qt::Key_Return);
        QTRY_VERIFY(!f.view->isEditing());
        // As the total was still 0 after the first two edits, a count of 1 means the commit wrote
        // exactly once. A second write of the same value would fail here.
        QCOMPARE(changed.count(), 1);
        QVERIFY2(sameValue(index.data(Qt::EditRole), expected),
                 qPrintable(index.data(Qt::EditRole).toString()));
        // Painting again after the edits must not leave a widget behind in the cell.
        f.grid.grab();
        QCOMPARE(f.visibleCellWidgets(), 0);
    }

    // The keys that end an edit reach the grid from every widget: Enter after
    // a combo box's list was used, Tab from widgets that would hand it round
    // the focus chain (back into the editor, through the grid's focus proxy).
    void keysEndTheEditFromTheWidget_data()
    {
        // Each expected value is one step down from the fixture's: "b" becomes "c", and key 101
        // becomes 102.
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("useList");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("item list, Enter after the list")
            << int(ItemsCol) << true << int(Qt::Key_Return) << QVariant(QStringLiteral("c"));
        QTest::newRow("relation, Enter after the list")
            << int(RelationCol) << true << int(Qt::Key_Return) << QVariant(102);
        QTest::newRow("item list, Tab") << int(ItemsCol) << false << int(Qt::Key_Tab) << QVariant(QStringLiteral("c"));
        QTest::newRow("relation, Tab") << int(RelationCol) << false << int(Qt::Key_Tab) << QVariant(102);
        QTest::newRow("relation, Backtab") << int(RelationCol) << false << int(Qt::Key_Backtab) << QVariant(102);
    }

    void keysEndTheEditFromTheWidget()
    {
        QFETCH(int, col);
        QFETCH(bool, useList);
        QFETCH(int, key);
        QFETCH(QVariant, expected);
        Fixture f;
        QVERIFY(f.show());
        // Keyboard focus exists only in the active window, and the keys below go to whichever
        // widget has the focus.
        f.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.open(1, col));
        auto *box = qobject_cast<QComboBox *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(box);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        if (useList) {
            // F4 opens the list of a QComboBox. While it is open the focus may lie in the list and
            // not in the box, so the next keys are sent to the current focus widget.
            QTest::keyClick(box, Qt::Key_F4);
            QTRY_VERIFY(box->view()->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // This Return only picks the list's current item. The edit must survive it, and the
            // key sent further down is the one that ends it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!box->view()->isVisible());
        } else {
            // With the list closed, Down is expected to select the next item directly.
            QTest::keyClick(box, Qt::Key_Down);
        }
        QVERIFY(f.view->isModified());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!f.view->isEditing());
        QCOMPARE(f.model.index(1, col).data(), expected);
        // Tab and Backtab must also move the focus by one column; for Return only the stored value
        // is checked. The neighbour is converted with columnIndex() because the view counts
        // columns by its own index.
        if (key == Qt::Key_Tab)
            QCOMPARE(f.view->focusedColumnIndex(), f.columnIndex(col + 1));
        else if (key == Qt::Key_Backtab)
            QCOMPARE(f.view->focusedColumnIndex(), f.columnIndex(col - 1));
    }

    // The picture's context menu is a window of its own: its clicks do not
    // reach the grid behind it (which would end the edit).
    void pictureMenuTakesItsClicks()
    {
        Fixture f;
        QVERIFY(f.show());
        f.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.open(1, PictureCol));
        auto *editor = qobject_cast<PictureEditorWidget *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(editor);
        const QImage image = testImage(6, 4);
        QGuiApplication::clipboard()->setImage(image);
        const QPoint pos = editor->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, editor->mapToGlobal(pos));
        // sendEvent() delivers at once and returns when the handler is done, which is why the
        // event can live on the stack. The menu must open without blocking, or the lines below
        // would not run until it was closed.
        QApplication::sendEvent(editor->viewport(), &event);
        QMenu *menu = editor->contextMenu();
        QTRY_VERIFY(menu->isVisible());
        // The action's rectangle is in the menu's coordinates, so the mouse events must go to the
        // menu.
        const QPoint item = menu->actionGeometry(editor->pasteAction()).center();
        QTest::mouseMove(menu, item);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, item);
        QTRY_VERIFY(!menu->isVisible());
        // The central check: the click on the menu item changed the picture, yet the edit is still
        // open and can be committed.
        QVERIFY(f.view->isEditing());
        QVERIFY(f.view->isModified());
        QTest::keyClick(&f.grid, Qt::Key_Return);
        QTRY_VERIFY(!f.view->isEditing());
        QVERIFY(sameValue(f.model.index(1, PictureCol).data(Qt::EditRole), image));
    }

    // The picture's Copy and Paste keys are its own while it has the focus,
    // although the grid around it has actions on the same keys.
    void pictureKeysInTheCell()
    {
        Fixture f;
        QVERIFY(f.show());
        f.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.open(1, PictureCol));
        auto *editor = qobject_cast<PictureEditorWidget *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        // Emptied first, so that the image read below can only have come from Ctrl+C in the cell.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(20, 10));
        const QImage image = testImage(6, 4);
        QGuiApplication::clipboard()->setImage(image);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(f.view->isModified());
        // Sent to the picture widget, not to the grid, so the key has to find its own way from the
        // widget to the grid.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!f.view->isEditing());
        QVERIFY(sameValue(f.model.index(1, PictureCol).data(Qt::EditRole), image));
    }

    // With immediate posting, what the user types goes on where the cursor is.
    void immediatePostKeepsTheTyping()
    {
        Fixture f;
        // Set before the editor is opened, so the whole edit runs with immediate posting.
        f.column(MemoCol)->editorRepository()->setImmediatePost(true);
        QVERIFY(f.show());
        f.grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.open(1, MemoCol));
        auto *edit = qobject_cast<QTextEdit *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(edit);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        // Ctrl+End puts the cursor behind the last character, so the typed letters must be
        // appended.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        // The model has the full text while the editor is still open. keyClicks() sends one letter
        // at a time; if a post reloaded the text and moved the cursor to the start, the following
        // letters would land there and this comparison would fail.
        QCOMPARE(f.model.index(1, MemoCol).data().toString(), QStringLiteral("line one\nline two of row 1xyz"));
        QVERIFY(f.view->isEditing());
        // The original text has 26 characters including the line break, so after "xyz" the cursor
        // must stand at 29.
        QCOMPARE(edit->textCursor().position(), edit->toPlainText().size());
    }

    void cancelThenReopenPostsNothing_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("bool") << int(BoolCol);
        QTest::newRow("int") << int(IntCol);
        QTest::newRow("long text") << int(MemoCol);
    }

    void cancelThenReopenPostsNothing()
    {
        // A cancelled edit must not come back when the cell is opened again
        // before it was repainted, and must not be posted by the next Enter.
        QFETCH(int, col);
        Fixture f;
        QVERIFY(f.show());
        const QModelIndex index = f.model.index(2, col);
        const QVariant before = index.data(Qt::EditRole);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QVERIFY(f.open(2, col));
        editWidget(col, f.view->activeEditor()->getCellWidget());
        // Cancels by a direct call and reopens without running the event loop in between, so no
        // repaint is waited for that could hide a leftover edit.
        f.view->cancelEditing();
        QVERIFY(f.view->setCellFocus(2, f.columnIndex(col)));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        QVERIFY(!f.view->isModified());
        // Closes by the accepting path, not by cancelling: an edit left over from the first
        // opening would be posted here and counted by the spy.
        QVERIFY(f.view->closeEditor());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(index.data(Qt::EditRole), before);
    }

    // The values go straight to the repository's text conversion and not through the model, so
    // they need not match the fixture's cells. The cases include bytes that are no image, which
    // give a 0x0 size, and an invalid date, which gives an empty text.
    void displayTexts_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("int") << int(IntCol) << QVariant(5) << QStringLiteral("5");
        QTest::newRow("double") << int(DoubleCol) << QVariant(5.0) << QStringLiteral("5.00");
        QTest::newRow("bool") << int(BoolCol) << QVariant(true) << QStringLiteral("true");
        QTest::newRow("color") << int(ColorCol) << QVariant(QColor(Qt::red)) << QStringLiteral("#ff0000");
        QTest::newRow("picture") << int(PictureCol) << QVariant(pngBytes(testImage(200, 50)))
                                 << QStringLiteral("[Picture 200x50]");
        QTest::newRow("not a picture") << int(PictureCol) << QVariant(QByteArray("nope"))
                                       << QStringLiteral("[Picture 0x0]");
        QTest::newRow("invalid date") << int(DateCol) << QVariant(QDate()) << QString();
    }

    void displayTexts()
    {
        QFETCH(int, col);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        // Number texts depend on the locale; the C locale makes "5.00" hold on any machine. The
        // default is process-wide and stays set for the tests that run afterwards.
        QLocale::setDefault(QLocale::c());
        Fixture f;
        QCOMPARE(f.column(col)->editorRepository()->valueToText(value), text);
    }

    void datesUseTheShortFormat()
    {
        Fixture f;
        const QDate date(2021, 3, 4);
        // The expected text is built from the current default locale, so the test holds whichever
        // locale is set.
        QCOMPARE(f.column(DateCol)->editorRepository()->valueToText(date),
                 date.toString(QLocale().dateFormat(QLocale::ShortFormat)));
    }

    // Uses the base fixture directly, without the small sample data. Only four columns get values;
    // the others stay empty but are painted too.
    void hundredThousandRowsPaintWithoutWidgets()
    {
        KindsFixture f(100000, ColumnCount);
        for (int r = 0; r < 100000; ++r) {
            f.model.setData(f.model.index(r, IntCol), r);
            f.model.setData(f.model.index(r, BoolCol), r % 3 == 0);
            f.model.setData(f.model.index(r, ColorCol), QColor(Qt::green));
            // Gives values from 0 to 119, so the progress bars are also painted with values above
            // 100.
            f.model.setData(f.model.index(r, ProgressCol), r % 120);
        }
        f.view->setModel(&f.model);
        f.column(ProgressCol)->setEditorType(GridEditor::ProgressBar);
        f.column(MemoCol)->setEditorType(GridEditor::Memo);
        f.column(PictureCol)->setEditorType(GridEditor::Picture);
        // Connected before the grid is shown, so editors made for the first paint are counted as
        // well.
        QSignalSpy created(f.view, &GridViewBase::editorCreated);
        QVERIFY(f.show());
        f.grid.grab();
        QScrollBar *bar = f.view->verticalScrollBar();
        QVERIFY(bar);
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing keeps the quarters exact to the integer, and step 4
            // lands on the maximum itself, so the last rows are painted too.
            bar->setValue(bar->maximum() * step / 4);
            f.grid.grab();
            QCOMPARE(f.visibleCellWidgets(), 0);
        }
        // Lets pending events run before the count is read. Even a single editor per row would
        // give 100000, far above the limit of 2000.
        QApplication::processEvents();
        // Editors are made for the cells on screen only, never per row.
        QVERIFY(created.count() < 2000);
    }
};

// Supplies main() with the application object and runs the test slots. The class is declared in a
// .cpp file, so its moc output has to be included below it.
QTEST_MAIN(tst_GridEditorKinds)
#include "tst_grideditorkinds.moc"
