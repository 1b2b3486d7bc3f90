// The user types in the document, clicks a control of the ribbon, its title
// row, its quick access bar or its status bar, and types on. After a click
// into an edit field the text is in that field; after a click on any other
// control it goes on in the document. What a control is when it is clicked
// decides, however and whenever it became so: a combo box made editable or
// plain before or after it was added, through the ribbon's control or as a
// widget of the application's, and a widget put into a composite later.
#include <QtTest/QtTest>

#include "ribbonbar.h"
#include "ribbonbuttoncontrols.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsearchbar.h"
#include "ribbonsliderpane.h"
#include "ribbonstatusbar.h"
#include "ribbontestutils.h"
#include "ribbontoolbarcontrol.h"
#include "ribbonwidgetcontrols.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace {

// When a step of the set-up runs, as an application does it in one order or
// another: before the control is added, after it is added, or once the
// window shows.
enum When { BeforeAdded, AfterAdded, AfterShown };

// A text editor with a ribbon, as an application builds one.
struct Editor
{
    // Declared first because members are initialised in order of declaration and bar is read from
    // this window. The document and the status bar are created without a parent; handing them to
    // the window in the constructor gives them an owner that deletes them.
    RibbonMainWindow window;
    RibbonBar *bar = window.ribbonBar();
    QPlainTextEdit *document = new QPlainTextEdit;
    RibbonGroup *group = nullptr;
    RibbonStatusBar *status = new RibbonStatusBar;

    // Builds the surroundings common to all rows. A row that needs a control of its own adds it to
    // group, to the status bar or to the quick access bar before it calls show().
    Editor()
    {
        window.setCentralWidget(document);
        window.setStatusBar(status);
        RibbonPage *home = bar->addPage(QStringLiteral("&Home"));
        RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
        clipboard->addAction(testIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
        group = home->addGroup(QStringLiteral("Format"));
        bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);
        status->addAction(QStringLiteral("Words: 1"));
    }

    // Call this once the control is in place. The verifying macros return from this function alone
    // when they fail, so the caller has to ask QTest::currentTestFailed() before it goes on.
    void show()
    {
        window.resize(1400, 500);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bar->updateLayout();
        document->setFocus();
        QTRY_VERIFY(document->hasFocus());
    }

    // An open popup comes first because it takes the keyboard while it is open; its focus widget
    // gets the key if it has one. With neither a popup nor a focus widget the key goes to the
    // window, which is const in this method, hence the cast.
    QWidget *keyTarget() const
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        return QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : const_cast<RibbonMainWindow *>(&window);
    }

    // The target is looked up anew for each character, so when one key moves the focus the next
    // key follows it. The text has to be Latin-1: toLatin1() gives 0 for any other character.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(keyTarget(), c.toLatin1());
    }
};

// A click where the pointer is: on the innermost widget at that place of
// the window, as the window system delivers it.
void clickAt(QWidget *widget, QPoint at)
{
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    // childAt() searches through all levels, so a click in the middle of an editable combo box
    // lands on the line edit inside it, not on the box. Where the window has no child it gives
    // null, and the window itself takes the click.
    QWidget *under = window->childAt(inWindow);
    if (under == nullptr)
        under = window;
    // The place is mapped back from the window because the events need the coordinates of the
    // widget that receives them, which may be a child of the one asked for.
    QTest::mouseMove(under, under->mapFrom(window, inWindow));
    QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, inWindow));
}

// The box has no parent, so the caller has to put it into a container. No entry contains 34, so
// finding those digits in the box later shows that the typing arrived there.
QComboBox *sizes(bool editable)
{
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14") });
    combo->setEditable(editable);
    return combo;
}

// What a row clicks: the widget, the place in it, and the text it holds.
struct Target
{
    QWidget *field = nullptr;
    // Only x counts, since clickThenType() overwrites y with half the height of the field.
    QPoint at;
    std::function<QString()> text;
    // Whether what the set-up left for the event loop has run, as it has by
    // the time a user can click.
    std::function<bool()> settled = [] { return true; };
};

// For a box whose editable state a row may change. It is settled when the state and the child line
// edit agree, both there or both gone. A box just made plain that still holds its line edit
// compares false with true, so the test waits.
Target comboTarget(QComboBox *combo)
{
    // The line edit of a combo box made plain goes once the loop runs.
    return { combo, QPoint(), [combo] { return combo->currentText(); },
             [combo] { return combo->isEditable() == (combo->findChild<QLineEdit *>() != nullptr); } };
}

} // namespace

// QtTest runs the private slots. clickThenType() runs once for each row of clickThenType_data(),
// with init() before and cleanup() after it, and each run builds its own Editor, so no row sees
// the controls or the text of another.
class tst_RibbonClickType : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void clickThenType_data();
    void clickThenType();
};

void tst_RibbonClickType::init()
{
    // The negative lookahead matches any warning that does not start with the quoted words, so
    // every other warning fails the row. A platform plugin's note that it does not support some
    // window operation passes.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
}

void tst_RibbonClickType::cleanup()
{
    // A popup left open would take the keys of the next row, as keyTarget() prefers it to the
    // focus widget.
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

void tst_RibbonClickType::clickThenType_data()
{
    QTest::addColumn<QString>("control");
    // The time travels as an int, which QtTest can store without the enum being made known to the
    // meta-type system; clickThenType() casts it back.
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("editField");
    // clickThenType() picks its set-up by comparing the whole, the start or the end of the control
    // text, so a new row has to keep to that wording or bring a branch of its own. BeforeAdded has
    // an effect only in the branches that call at(BeforeAdded, change). For a control without a
    // change step the time just completes the name of the row.
    const struct
    {
        const char *control;
        When when;
        bool editField;
    } rows[] = {
        // Edit fields.
        { "combo box control made editable", BeforeAdded, true },
        { "combo box control made editable", AfterAdded, true },
        { "combo box control made editable", AfterShown, true },
        { "combo box control given a line edit", AfterAdded, true },
        { "combo box made editable", BeforeAdded, true },
        { "combo box made editable", AfterAdded, true },
        { "combo box made editable", AfterShown, true },
        { "font combo box control", AfterAdded, true },
        { "combo box in a tool bar control made editable", AfterAdded, true },
        { "combo box in a tool bar control made editable", AfterShown, true },
        { "combo box in the status bar made editable", AfterAdded, true },
        { "combo box in the status bar made editable", AfterShown, true },
        { "combo box in the quick access bar made editable", AfterAdded, true },
        { "combo box in the quick access bar made editable", AfterShown, true },
        { "spin box control", AfterAdded, true },
        { "spin box", AfterAdded, true },
        { "line edit control", AfterAdded, true },
        { "line edit", AfterAdded, true },
        { "line edit enabled", AfterShown, true },
        { "line edit put into a composite", AfterShown, true },
        { "line edit in the status bar", AfterAdded, true },
        { "search field", AfterAdded, true },
        // Controls worked by the mouse.
        { "combo box control", AfterAdded, false },
        { "combo box control made plain", AfterAdded, false },
        { "combo box control made plain", AfterShown, false },
        { "combo box made plain", AfterAdded, false },
        { "combo box made plain", AfterShown, false },
        { "combo box in the status bar made plain", AfterAdded, false },
        { "combo box in the status bar made plain", AfterShown, false },
        { "check box control", AfterAdded, false },
        { "check box", AfterAdded, false },
        { "check box put into a composite", AfterAdded, false },
        { "check box put into a composite", AfterShown, false },
        { "slider", AfterAdded, false },
        { "slider in the status bar", AfterAdded, false },
    };
    // Indexed by When, so the order has to be that of the enum.
    const char *whenNames[] = { "before it is added", "after it is added", "once the window shows" };
    // The time is part of the name because the same control may occur with several times: "combo
    // box made plain" with AfterShown becomes "combo box made plain once the window shows".
    for (const auto &row : rows)
        QTest::addRow("%s %s", row.control, whenNames[row.when]) << QString::fromLatin1(row.control) << int(row.when)
                                                                 << row.editField;
}

void tst_RibbonClickType::clickThenType()
{
    QFETCH(QString, control);
    QFETCH(int, when);
    QFETCH(bool, editField);
    Editor e;
    Target target;
    // The step the row makes at its time.
    std::function<void()> change;
    // Called at each point where a step could run, it runs the step only at the row's own time.
    // With when at 1 the call for AfterAdded acts, and those for BeforeAdded and AfterShown do
    // nothing. An empty step is skipped, as calling an empty std::function would throw.
    const auto at = [&](When time, const std::function<void()> &step) {
        if (time == When(when) && step)
            step();
    };

    if (control.startsWith(QLatin1String("combo box control"))) {
        auto *combo = new RibbonComboBoxControl(e.group);
        combo->widget()->addItems({ QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14") });
        const bool plain = control.endsWith(QLatin1String("made plain"));
        // A box that is to become plain has to be editable first, otherwise the change would have
        // nothing to take away.
        if (plain)
            combo->widget()->setEditable(true);
        // The row named just "combo box control" matches none of these endings, so its change
        // stays empty and the box keeps its default, plain state.
        if (control.endsWith(QLatin1String("made editable")))
            change = [combo] { combo->widget()->setEditable(true); };
        else if (plain)
            change = [combo] { combo->widget()->setEditable(false); };
        else if (control.endsWith(QLatin1String("given a line edit")))
            change = [combo] { combo->widget()->setLineEdit(new QLineEdit); };
        at(BeforeAdded, change);
        e.group->addControl(combo);
        at(AfterAdded, change);
        target = comboTarget(combo->widget());
    } else if (control.startsWith(QLatin1String("combo box made"))) {
        const bool plain = control.endsWith(QLatin1String("made plain"));
        QComboBox *combo = sizes(plain);
        // The box starts in the opposite state to the one it ends in: "made plain" creates it
        // editable and sets false here, "made editable" creates it plain and sets true.
        change = [combo, plain] { combo->setEditable(!plain); };
        at(BeforeAdded, change);
        e.group->addWidget(testIcon(), QStringLiteral("Size"), combo);
        at(AfterAdded, change);
        target = comboTarget(combo);
    } else if (control == QLatin1String("font combo box control")) {
        auto *fonts = new RibbonFontComboBoxControl(e.group);
        e.group->addControl(fonts);
        QFontComboBox *combo = fonts->widget();
        // A font combo box is editable from the start and this row does not change it, so the
        // default settled, which is true at once, is enough.
        target = { combo, QPoint(), [combo] { return combo->currentText(); } };
    } else if (control == QLatin1String("combo box in a tool bar control made editable")) {
        auto *toolBar = new RibbonToolBarControl(e.group);
        toolBar->addAction(testIcon(), QStringLiteral("Bold"));
        QComboBox *combo = sizes(false);
        toolBar->addWidget(combo);
        e.group->addControl(toolBar);
        change = [combo] { combo->setEditable(true); };
        at(AfterAdded, change);
        target = comboTarget(combo);
    } else if (control.startsWith(QLatin1String("combo box in the status bar"))) {
        const bool plain = control.endsWith(QLatin1String("made plain"));
        QComboBox *combo = sizes(plain);
        e.status->addPermanentWidget(combo);
        change = [combo, plain] { combo->setEditable(!plain); };
        at(AfterAdded, change);
        target = comboTarget(combo);
    } else if (control == QLatin1String("combo box in the quick access bar made editable")) {
        QComboBox *combo = sizes(false);
        e.bar->quickAccessBar()->addAction(testIcon(), QStringLiteral("Save"));
        e.bar->quickAccessBar()->addWidget(combo);
        // The bar has to be visible for the combo box in it to be so, and the test waits for that
        // before it clicks.
        e.bar->quickAccessBar()->setVisible(true);
        change = [combo] { combo->setEditable(true); };
        at(AfterAdded, change);
        target = comboTarget(combo);
    } else if (control == QLatin1String("spin box control")) {
        auto *spin = new RibbonSpinBoxControl(e.group);
        e.group->addControl(spin);
        QSpinBox *box = spin->widget();
        // The range leaves room for the typed digits beside the 1: 134 and 341 both fit. With the
        // default maximum of 99 the third digit would be refused.
        box->setRange(0, 10000);
        box->setValue(1);
        // Four pixels from the left the click meets the text, away from the step buttons at the
        // other end.
        target = { box, QPoint(4, 0), [box] { return box->text(); } };
    } else if (control == QLatin1String("spin box")) {
        auto *box = new QSpinBox;
        box->setRange(0, 10000);
        box->setValue(1);
        e.group->addWidget(testIcon(), QStringLiteral("Spacing"), box);
        target = { box, QPoint(4, 0), [box] { return box->text(); } };
    } else if (control == QLatin1String("line edit control")) {
        auto *line = new RibbonLineEditControl(e.group);
        e.group->addControl(line);
        QLineEdit *edit = line->widget();
        target = { edit, QPoint(), [edit] { return edit->text(); } };
    } else if (control.startsWith(QLatin1String("line edit"))) {
        auto *edit = new QLineEdit;
        if (control == QLatin1String("line edit in the status bar")) {
            e.status->addPermanentWidget(edit);
        } else if (control == QLatin1String("line edit put into a composite")) {
            auto *composite = new QWidget;
            auto *layout = new QHBoxLayout(composite);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new QCheckBox(QStringLiteral("Match case")));
            e.group->addWidget(testIcon(), QStringLiteral("Find"), composite);
            // The edit has no parent until this runs. The layout then makes it a child of the
            // composite and shows it from the event loop, so the test has to wait until it is
            // visible.
            change = [layout, edit] { layout->addWidget(edit); };
        } else {
            e.group->addWidget(testIcon(), QStringLiteral("Find"), edit);
            if (control == QLatin1String("line edit enabled")) {
                edit->setEnabled(false);
                change = [edit] { edit->setEnabled(true); };
            }
        }
        target = { edit, QPoint(), [edit] { return edit->text(); } };
    } else if (control == QLatin1String("search field")) {
        RibbonSearchBar *search = e.bar->searchBar();
        target = { search, QPoint(), [search] { return search->text(); } };
    } else if (control == QLatin1String("check box control")) {
        auto *check = new RibbonCheckBoxControl(QStringLiteral("Ruler"), e.group);
        e.group->addControl(check);
        QCheckBox *box = check->widget();
        // Eight pixels from the left is on the box's indicator. It starts unticked, so one click
        // turns "off" into "on".
        target = { box, QPoint(8, 0), [box] { return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); } };
    } else if (control == QLatin1String("check box")) {
        auto *box = new QCheckBox(QStringLiteral("Gridlines"));
        e.group->addWidget(box);
        target = { box, QPoint(8, 0), [box] { return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); } };
    } else if (control == QLatin1String("check box put into a composite")) {
        auto *composite = new QWidget;
        auto *layout = new QHBoxLayout(composite);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *zoom = new QSlider(Qt::Horizontal);
        zoom->setMinimumWidth(60);
        layout->addWidget(zoom);
        auto *box = new QCheckBox(QStringLiteral("Gridlines"));
        change = [layout, box] { layout->addWidget(box); };
        e.group->addWidget(testIcon(), QStringLiteral("Grid"), composite);
        at(AfterAdded, change);
        target = { box, QPoint(8, 0), [box] { return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"); } };
    } else if (control == QLatin1String("slider")) {
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setMinimumWidth(80);
        e.group->addWidget(testIcon(), QStringLiteral("Zoom"), slider);
        // Eight pixels from the right end is far from the handle, which rests at the left with the
        // initial value 0. A click on the handle itself would leave the value as it was.
        target = { slider, QPoint(-8, 0), [slider] { return QString::number(slider->value()); } };
    } else if (control == QLatin1String("slider in the status bar")) {
        auto *pane = new RibbonSliderPane;
        pane->setRange(10, 400);
        // At 100 in a range of 10 to 400 the handle stands at 90 of 390 steps, less than a quarter
        // of the way, so the click near the right end misses it and changes the value.
        pane->setValue(100);
        e.status->addPermanentWidget(pane);
        QSlider *slider = pane->slider();
        target = { slider, QPoint(-8, 0), [slider] { return QString::number(slider->value()); } };
    } else {
        QFAIL(qPrintable(control));
    }

    e.show();
    if (QTest::currentTestFailed())
        return;
    // The change comes after show(), so it meets a window that is already laid out and a document
    // that has the focus.
    at(AfterShown, change);
    QWidget *field = target.field;
    // This runs the event loop until the work a change has left there is done; clicking earlier
    // could meet a hidden field or a line edit about to be deleted.
    QTRY_VERIFY2(field->isVisible() && field->isEnabled() && target.settled(), qPrintable(control));
    // Letters before the click and digits after it tell the two apart, and this first check shows
    // that the document was receiving the keys beforehand.
    e.type(QStringLiteral("ab"));
    QCOMPARE(e.document->toPlainText(), QStringLiteral("ab"));

    // The place clicked: given from the left or, when negative, from the
    // right; the middle by default.
    QPoint place = target.at;
    // The width is read only now, when the layout is done. A field 80 wide with x at -8 is clicked
    // at 72; with x at 0 it is clicked at 40.
    if (place.x() == 0)
        place.setX(field->width() / 2);
    else if (place.x() < 0)
        place.setX(field->width() + place.x());
    place.setY(field->height() / 2);
    const QString before = target.text();
    clickAt(field, place);
    // A list the click opened is closed again from the keyboard.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        // Escape closes the list without choosing an entry, which the later comparison with the
        // text from before the click depends on.
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        if (!e.window.isActiveWindow()) {
            // The offscreen platform leaves no window active once a popup
            // has closed: the window is activated again, as the system would.
            e.window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e.window));
        }
    }
    e.type(QStringLiteral("34"));
    if (editField) {
        // The focus may be on a child, such as the line edit inside an editable combo box or a
        // spin box, so a descendant counts as well as the field itself.
        QVERIFY2(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QStringLiteral("the focus is on %1").arg(QApplication::focusWidget() != nullptr
                                                                          ? QString::fromLatin1(QApplication::focusWidget()->metaObject()->className())
                                                                          : QStringLiteral("nothing"))));
        // It is enough that the digits stand together somewhere, because where they go in depends
        // on the cursor position the click has set.
        QVERIFY2(target.text().contains(QStringLiteral("34")), qPrintable(target.text()));
        QCOMPARE(e.document->toPlainText(), QStringLiteral("ab"));
    } else {
        // The digits follow the letters directly, so the click has neither swallowed a key nor
        // moved the document's cursor.
        QCOMPARE(e.document->toPlainText(), QStringLiteral("ab34"));
        QVERIFY(e.document->hasFocus());
        // The click did its work: a box is ticked, a slider moved, a list
        // closed without a choice keeps its entry.
        if (control.contains(QLatin1String("check box")))
            QCOMPARE(target.text(), QStringLiteral("on"));
        else if (control.contains(QLatin1String("slider")))
            QVERIFY(target.text() != before);
        else
            QCOMPARE(target.text(), before);
    }
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_RibbonClickType)
#include "tst_ribbonclicktype.moc"
