/*
 * Drives the editors' widgets with mouse and key events and checks their sizes, states and
 * signals. The drop-down tests share one path: a TextComboBox is shown in a plain window, its
 * popup is opened, the text edit inside is changed, and the popup is ended by accepting or
 * cancelling. The box's text and the number of its dataChanged signals then tell which of the two
 * happened. Showing and hiding may need the event loop, so the tests wait for the window to be
 * exposed and poll the popup's visibility before they go on.
 */
#include "editorpopup.h"
#include "gridbase.h"
#include "gridcheckbox.h"
#include "grideditorbutton.h"
#include "textcombobox.h"

#include "paintinghelpers.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTextEdit>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

// Reaches the protected measuring members of the check box.
class ProbeCheckBox : public GridCheckBox
{
public:
    using GridCheckBox::GridCheckBox;
    QSize indicator() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return checkSizeHint(option);
    }
    // In the box's own coordinates, so that a test can click at its centre directly.
    QRect clickArea() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return clickAreaRect(&option);
    }
};

// Stores the centre of the wanted part in point and returns the part that the style finds there.
// Callers compare the two first, so a later click at that point is known to meet the intended part
// in the current style.
QStyle::SubControl hitOf(CustomComboBox *box, QStyle::SubControl wanted, QPoint *point)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The style is asked about an editable combo box, since the layout of the edit field may
    // depend on it.
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect r = box->style()->subControlRect(QStyle::CC_ComboBox, &option, wanted, box);
    *point = r.center();
    return box->style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, *point, box);
}

} // namespace

// The small widgets of the editors: buttons, the grid check box, the editor
// popup and the combo box that opens one.
class tst_GridEditorWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, also when a failed check has left the test function
    // early with a popup still open.
    void cleanup()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *w : windows)
            w->close();
    }

    // Without a text the hint is the indicator alone. A text adds its own width and a margin on
    // both sides: with an indicator of 16, a text of 30 and a margin of 4 that is 16 + 30 + 8 =
    // 54.
    void checkBoxWidthFollowsItsIndicatorAndText()
    {
        Grid grid;
        ProbeCheckBox box(&grid);
        const QSize indicator = box.indicator();
        QCOMPARE(box.sizeHint().width(), indicator.width());
        box.setText(QStringLiteral("Label"));
        const int margin = orv_getPixelMetric(QStyle::PM_HeaderMargin, &grid);
        const int textWidth = QFontMetrics(box.font()).boundingRect(box.text()).width();
        QCOMPARE(box.sizeHint().width(), indicator.width() + textWidth + 2 * margin);
    }

    void checkBoxHitArea_data()
    {
        QTest::addColumn<bool>("anywhere");
        QTest::addColumn<bool>("toggled");
        QTest::newRow("indicator only") << false << false;
        QTest::newRow("anywhere") << true << true;
    }

    void checkBoxHitArea()
    {
        QFETCH(bool, anywhere);
        QFETCH(bool, toggled);
        Grid grid;
        ProbeCheckBox box(&grid);
        // Left alignment keeps the indicator away from the right part of the box, where the first
        // click goes.
        box.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        box.setHitAnywhereEnabled(anywhere);
        box.resize(200, 30);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const QRect area = box.clickArea();
        // Makes sure that the click at x = 180 falls outside the indicator's area; otherwise the
        // row "indicator only" would prove nothing.
        QVERIFY(area.right() < 150);
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(180, 15));
        QCOMPARE(box.isChecked(), toggled);
        // The indicator itself always toggles.
        QTest::mouseClick(&box, Qt::LeftButton, {}, area.center());
        // The second click flips whatever the first one left: unchecked becomes checked in the
        // first row, checked becomes unchecked in the second.
        QCOMPARE(box.isChecked(), !toggled);
    }

    void checkBoxPassesUnusedKeysOn()
    {
        Grid grid;
        GridCheckBox box(&grid);
        // A new event counts as accepted, so finding it unaccepted afterwards shows that it was
        // explicitly ignored.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&box, &key);
        QVERIFY(!key.isAccepted());
    }

    void toolButtonsTakeNoFocus()
    {
        GridGroupPanelToolButton button;
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
        // The long caption makes the text decide the width, so the room for the menu mark is not
        // swallowed by a minimum width.
        button.setText(QStringLiteral("A caption wider than any minimum width of a push button"));
        const int plain = button.sizeHint().width();
        button.setHasMenu(true);
        QVERIFY(button.sizeHint().width() > plain);
    }

    void popupButtonsFollowTheMask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("ok") << int(EditorPopup::OkButton);
        QTest::newRow("ok and cancel") << int(EditorPopup::OkButton | EditorPopup::CancelButton);
        QTest::newRow("cross") << int(EditorPopup::CrossButton);
    }

    // Each button follows its own bit: "ok and cancel" shows these two and leaves the cross
    // hidden.
    void popupButtonsFollowTheMask()
    {
        QFETCH(int, mask);
        QWidget window;
        window.resize(300, 200);
        auto *box = new TextComboBox(&window);
        box->setGeometry(10, 10, 200, 24);
        box->setPopupButtons(mask);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        EditorPopup *popup = box->popup();
        QVERIFY(popup);
        // A child reports itself visible only while its window is shown, so the buttons can be
        // compared only after this wait.
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->okButton()->isVisible(), bool(mask & EditorPopup::OkButton));
        QCOMPARE(popup->cancelButton()->isVisible(), bool(mask & EditorPopup::CancelButton));
        QCOMPARE(popup->crossButton()->isVisible(), bool(mask & EditorPopup::CrossButton));
        // OK waits for a change.
        QVERIFY(!popup->okButton()->isEnabled());
        // Typing into the drop-down's text is what enables OK; the popup was opened with it
        // disabled.
        box->textEdit()->insertPlainText(QStringLiteral("x"));
        QVERIFY(popup->okButton()->isEnabled());
        popup->close();
    }

    // Cancel, and Escape wherever the drop-down has the keyboard, undo what
    // was changed in it and report nothing.
    void cancelRestoresAndStaysSilent_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("cancel") << 0;
        QTest::newRow("escape on the popup") << 1;
        QTest::newRow("escape in its text") << 2;
    }

    void cancelRestoresAndStaysSilent()
    {
        QFETCH(int, way);
        QWidget window;
        auto *box = new TextComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A text set by the program does not count as modified, and it is the state that
        // cancelling has to bring back.
        box->setText(QStringLiteral("before"));
        QVERIFY(!box->isModified());
        // Watching starts after setText, so what is counted comes from the drop-down alone.
        QSignalSpy changed(box, &CustomComboBox::dataChanged);
        box->showPopup();
        QTRY_VERIFY(box->popup()->isVisible());
        box->textEdit()->setPlainText(QStringLiteral("after"));
        QVERIFY(box->isModified());
        switch (way) {
        case 0:
            box->popup()->cancelClick();
            break;
        case 1:
            QTest::keyClick(box->popup(), Qt::Key_Escape);
            break;
        default:
            // The key goes to the text edit inside the popup, which must not keep Escape to
            // itself.
            QTest::keyClick(box->textEdit(), Qt::Key_Escape);
            break;
        }
        QTRY_VERIFY(!box->popup()->isVisible());
        QCOMPARE(box->text(), QStringLiteral("before"));
        QVERIFY(!box->isModified());
        QCOMPARE(changed.count(), 0);
    }

    void acceptingReportsOncePerHiding_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("ok") << 0;
        QTest::newRow("close") << 1;
    }

    // The cross accepts just as OK does, unlike Cancel and Escape. Either way the change is
    // reported once, although the click and the hiding of the popup are separate steps.
    void acceptingReportsOncePerHiding()
    {
        QFETCH(int, way);
        QWidget window;
        auto *box = new TextComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changed(box, &CustomComboBox::dataChanged);
        box->showPopup();
        EditorPopup *popup = box->popup();
        QTRY_VERIFY(popup->isVisible());
        // The change has to come before the click: OK is disabled until then, and click() does
        // nothing on a disabled button.
        box->textEdit()->setPlainText(QStringLiteral("typed"));
        switch (way) {
        case 0:
            popup->okButton()->click();
            break;
        default:
            popup->crossButton()->click();
            break;
        }
        QTRY_VERIFY(!popup->isVisible());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(box->text(), QStringLiteral("typed"));
    }

    void autoHidingKeepsThePopupOpen()
    {
        QWidget window;
        auto *box = new TextComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        EditorPopup *popup = box->popup();
        QTRY_VERIFY(popup->isVisible());
        // While this flag is set close() leaves the popup on the screen. It has to be cleared
        // again before the popup can be closed.
        popup->setAutoHiding(true);
        popup->close();
        QVERIFY(popup->isVisible());
        popup->setAutoHiding(false);
        popup->close();
        QTRY_VERIFY(!popup->isVisible());
    }

    // A click in the field and a plain Down leave the drop-down shut; Alt+Down, F4 and a click on
    // the arrow open it.
    void onlyTheArrowAndItsKeysOpen()
    {
        QWidget window;
        auto *box = new TextComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPoint field;
        QCOMPARE(hitOf(box, QStyle::SC_ComboBoxEditField, &field), QStyle::SC_ComboBoxEditField);
        QTest::mouseClick(box, Qt::LeftButton, {}, field);
        // The popup may not have been made yet, so a null pointer counts as closed too.
        QVERIFY(!box->popup() || !box->popup()->isVisible());
        QTest::keyClick(box, Qt::Key_Down);
        QVERIFY(!box->popup() || !box->popup()->isVisible());
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->popup() && box->popup()->isVisible());
        box->popup()->close();
        // The popup must be gone before F4 is tried, or the next check could be met by the one
        // opened with Alt+Down.
        QTRY_VERIFY(!box->popup()->isVisible());
        QTest::keyClick(box, Qt::Key_F4);
        QTRY_VERIFY(box->popup()->isVisible());
        box->popup()->close();
        QPoint arrow;
        QCOMPARE(hitOf(box, QStyle::SC_ComboBoxArrow, &arrow), QStyle::SC_ComboBoxArrow);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow);
        QTRY_VERIFY(box->popup()->isVisible());
        box->popup()->close();
    }

    void popupIsCutAtTheScreenBottom()
    {
        QWidget window;
        const QRect screen = window.screen()->geometry();
        // The window starts 160 pixels above the bottom edge and the box takes the first 24, which
        // leaves about 136 pixels for the popup.
        window.setGeometry(screen.left(), screen.bottom() - 160, 300, 60);
        auto *box = new TextComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        EditorPopup *popup = box->popup();
        QTRY_VERIFY(popup->isVisible());
        const QPoint below = box->mapToGlobal(QPoint(0, box->height()));
        // The popup stays directly under the box and is not moved up to gain room.
        QCOMPARE(popup->geometry().top(), below.y());
        QVERIFY(popup->geometry().bottom() <= screen.bottom());
        // Shows that the height was really cut; this needs a size hint larger than the room left
        // below the box.
        QVERIFY(popup->height() < popup->sizeHint().height());
        popup->close();
    }

    void deletingTheBoxFromItsOwnSignal()
    {
        // A receiver may delete the box that reports the change.
        QWidget window;
        // The guarded pointer becomes null when the box is deleted. The box also leaves its parent
        // then, so the window does not delete it again.
        QPointer<TextComboBox> box = new TextComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // deleteLater() puts the deletion off until the event loop runs, so the click that led to
        // the signal can finish on a living box.
        connect(box, &CustomComboBox::dataChanged, box, [&box]() { box->deleteLater(); });
        box->showPopup();
        QTRY_VERIFY(box->popup()->isVisible());
        box->textEdit()->setPlainText(QStringLiteral("gone"));
        box->popup()->okButton()->click();
        QTRY_VERIFY(box.isNull());
    }
};

QTEST_MAIN(tst_GridEditorWidgets)
#include "tst_grideditorwidgets.moc"
