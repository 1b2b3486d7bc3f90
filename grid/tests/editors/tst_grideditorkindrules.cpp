/*
 * Pins down what the numeric, progress, check box, date, memo, combo box, blob and picture editors
 * show, load and write back. Single-editor tests use Host, which joins a repository, an editor
 * made by it and a stand-alone site; they load a value with updateContext(), act on the cell
 * widget, and read isContextModified() and getContextValue(). Painting is checked by comparing
 * images from the same style option. Tests that need a real view use KindsFixture: fill the model,
 * bind, show, focus a cell, open the editor, then see what reached the model.
 */
#include "editortestsupport.h"
#include "kindstestsupport.h"

#include "gridcheckbox.h"
#include "gridcheckboxeditor.h"
#include "gridcomboboxeditor.h"
#include "griddatetimeeditor.h"
#include "grideditoreventargs.h"
#include "gridmemoeditor.h"
#include "gridnumericeditor.h"
#include "gridpictureeditor.h"
#include "gridprogressbar.h"
#include "pictureeditorwidget.h"
#include "textcombobox.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <QtTest/QSignalSpy>

#include <climits>

namespace {

// A host with a binding and a model index.
class BoundSite : public TestSite
{
public:
    // Both overrides hand out the public fields, so a test can set them after the editor has been
    // initialised. Until then the editor finds a null binding and an invalid index.
    GridModelDataBinding *dataBinding() override { return binding; }
    QModelIndex modelIndex() override { return index; }
    GridModelDataBinding *binding = nullptr;
    QModelIndex index;
};

// Owns one repository, one site and the editor made from them. The editor is given the addresses
// of the other two, so they have to stay in place while it lives.
template <class Repository>
struct Host
{
    Host()
    {
        editor = repository.createEditor();
        editor->initEditor(&repository, &site);
    }
    // The editor is deleted in the destructor's body, before the site and the repository it was
    // initialised with are destroyed as members.
    ~Host() { delete editor; }
    // An unchecked cast, needed to reach getEditingValue(). It is valid only for repositories
    // whose editors derive from GridEditorBase.
    auto *typed() { return static_cast<GridEditorBase *>(editor); }
    Repository repository;
    BoundSite site;
    GridEditor *editor = nullptr;
};

} // namespace

// The rules of each kind: display, loading, what counts as an edit.
class tst_GridEditorKindRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numericText_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("text");
        // The stored type decides on decimals: the int 5 gives "5", while the double 5.0 gives
        // "5.00".
        QTest::newRow("int ignores decimals") << QVariant(5) << QString() << QString() << QStringLiteral("5");
        QTest::newRow("double shows decimals") << QVariant(5.0) << QString() << QString() << QStringLiteral("5.00");
        QTest::newRow("prefix and suffix") << QVariant(3) << QStringLiteral("$") << QStringLiteral(" kg")
                                           << QStringLiteral("$3 kg");
        // Prefix and suffix contain place markers of QString::arg(). The expected text is plain
        // joining, "%2" + "7" + "%1"; filling them in by chained arg() calls would replace the
        // markers inside them.
        QTest::newRow("markers stay literal") << QVariant(7) << QStringLiteral("%2") << QStringLiteral("%1")
                                              << QStringLiteral("%27%1");
    }

    void numericText()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        QFETCH(QString, text);
        GridNumericEditorRepository repository;
        // The C locale fixes the decimal point, so the expected "5.00" does not depend on the
        // machine's settings.
        repository.setLocale(QLocale::c());
        repository.setPrefix(prefix);
        repository.setSuffix(suffix);
        QCOMPARE(repository.valueToText(value), text);
    }

    void numericEditsAreDoubles()
    {
        Host<GridNumericEditorRepository> h;
        h.editor->setEditMode(true);
        // An int goes in, but the edit comes out as the double 6.0, because the spin box works in
        // doubles. Loading the 4 is not an edit; setting 6 is.
        h.editor->updateContext(4);
        auto *spin = qobject_cast<QDoubleSpinBox *>(h.editor->getCellWidget());
        QVERIFY(spin);
        QVERIFY(!h.editor->isContextModified());
        spin->setValue(6);
        QVERIFY(h.editor->isContextModified());
        QVERIFY(h.editor->validate());
        QCOMPARE(h.editor->getContextValue().metaType().id(), int(QMetaType::Double));
        QCOMPARE(h.editor->getContextValue().toDouble(), 6.0);
    }

    void valueOutsideTheRangeIsLoadedAsItIs()
    {
        // A column whose minimum is 0: a negative value is shown, not clamped into an edit.
        Host<GridNumericEditorRepository> h;
        h.repository.setMinimum(0);
        h.editor->setEditMode(true);
        h.editor->updateContext(-12.5);
        auto *spin = qobject_cast<QDoubleSpinBox *>(h.editor->getCellWidget());
        QCOMPARE(spin->value(), -12.5);
        QVERIFY(!h.editor->isContextModified());
        // Changing the repository while the editor is open refreshes the widget. That refresh must
        // neither count as an edit nor alter the loaded -12.5.
        h.repository.setDecimals(1);
        QVERIFY(!h.editor->isContextModified());
        QCOMPARE(h.editor->getContextValue(), QVariant(-12.5));
        // Stepping still stays inside what the column allows.
        spin->stepDown();
        QCOMPARE(spin->value(), -12.5);
        // The step goes up by 1 from the loaded value, from -12.5 to -11.5, and does not jump to
        // the minimum of 0. Being a change by the user, it now counts as an edit.
        spin->stepUp();
        QCOMPARE(spin->value(), -11.5);
        QVERIFY(h.editor->isContextModified());
    }

    void negativeValueSurvivesOpeningInTheGrid()
    {
        KindsFixture f(3, 1);
        for (int r = 0; r < 3; ++r)
            f.model.setData(f.model.index(r, 0), -40.0 - r);
        f.bind();
        QVERIFY(f.show());
        // The spy is created after the model has been filled, so a count of 0 means that opening
        // and closing the editor wrote nothing, not even an equal value. Row 1 holds -40 - 1 =
        // -41.
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QVERIFY(f.view->setCellFocus(1, 0));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        QVERIFY(f.view->closeEditor());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.model.index(1, 0).data(), QVariant(-41.0));
    }

    void progressShowsTheBoundedValue_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // The repository keeps its default range here, and the results show its bounds: 150 is
        // shown as 100 and -5 as 0.
        QTest::newRow("inside") << 40 << 40;
        QTest::newRow("above") << 150 << 100;
        QTest::newRow("below") << -5 << 0;
    }

    void progressShowsTheBoundedValue()
    {
        QFETCH(int, value);
        QFETCH(int, shown);
        Host<GridProgressEditorRepository> h;
        h.editor->updateContext(value);
        // Loading a value makes no widget; entering edit mode does. That is why the value is
        // loaded a second time below, once the bar exists.
        QCOMPARE(h.editor->getCellWidget(), nullptr);
        h.editor->setEditMode(true);
        auto *bar = qobject_cast<GridProgressBar *>(h.editor->getCellWidget());
        QVERIFY(bar);
        h.editor->updateContext(value);
        QCOMPARE(bar->value(), shown);
        QCOMPARE(bar->editFieldKind(), GridProgressBar::emSpinBox);
        QVERIFY(!h.editor->isContextModified());
        // The bar outlives edit mode, so the same pointer is used from here on. Leaving the mode
        // takes its edit field away, and entering it again picks the dial or the spin box by the
        // repository's current setting.
        h.editor->setEditMode(false);
        QCOMPARE(bar->editFieldKind(), GridProgressBar::emNone);
        h.repository.setDialEdit(true);
        h.editor->setEditMode(true);
        QCOMPARE(bar->editFieldKind(), GridProgressBar::emDial);
    }

    void progressPaintsWithoutAWidget()
    {
        Host<GridProgressEditorRepository> h;
        // 150 lies above the range, so it has to paint exactly as 100 does. The value 10 is
        // painted as a counter-check: without it, a painter that ignored the value would pass too.
        h.editor->updateContext(150);
        const GridEditorStyleOption option = siteOption(h.site);
        const QImage full = paintEditor(h.editor, option);
        h.editor->updateContext(100);
        QCOMPARE(paintEditor(h.editor, option), full);
        h.editor->updateContext(10);
        QVERIFY(paintEditor(h.editor, option) != full);
        QCOMPARE(h.editor->getCellWidget(), nullptr);
    }

    // A range wider than ints shows the value's true fraction of it, painted,
    // in edit mode and in the percentage, as a range of ints does.
    void progressBeyondTheIntRange_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("percent");
        // The percentage is (value - minimum) / (maximum - minimum), bounded to 0..100: 2.5e9 /
        // 1e10 gives 25, and 0 in -4e9..4e9 gives 4e9 / 8e9, so 50. The limits and several of the
        // values do not fit into an int.
        QTest::newRow("2.5e9 of 1e10") << 0.0 << 1e10 << 2.5e9 << 25;
        QTest::newRow("1e9 of 1e10") << 0.0 << 1e10 << 1e9 << 10;
        QTest::newRow("7.5e8 of 3e9") << 0.0 << 3e9 << 7.5e8 << 25;
        QTest::newRow("past the maximum") << 0.0 << 5e9 << 6e9 << 100;
        QTest::newRow("below a negative minimum") << -4e9 << 4e9 << -5e9 << 0;
        QTest::newRow("middle of a range round zero") << -4e9 << 4e9 << 0.0 << 50;
    }

    void progressBeyondTheIntRange()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, value);
        QFETCH(int, percent);
        Host<GridProgressEditorRepository> h;
        h.repository.setRange(minimum, maximum);
        const GridEditorStyleOption option = siteOption(h.site);
        h.editor->updateContext(value);
        // The same fraction of an int range paints the same bar and text.
        Host<GridProgressEditorRepository> ints;
        ints.repository.setRange(0.0, 100.0);
        ints.editor->updateContext(double(percent));
        QCOMPARE(paintEditor(h.editor, option), paintEditor(ints.editor, option));
        h.editor->setEditMode(true);
        auto *bar = qobject_cast<GridProgressBar *>(h.editor->getCellWidget());
        QVERIFY(bar);
        h.editor->updateContext(value);
        // The bar counts in ints and may use a scale of its own, so its position is compared as a
        // fraction of its own range and not as a number of the column.
        const double shown = double(bar->value() - bar->minimum()) / double(bar->maximum() - bar->minimum());
        QCOMPARE(shown, percent / 100.0);
        QCOMPARE(bar->text(), QString::number(percent) + QLatin1Char('%'));
        // A value set on the widget comes back in the range's own numbers.
        bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) / 2);
        QCOMPARE(h.typed()->getEditingValue().toDouble(), minimum + (maximum - minimum) / 2);
    }

    // Cells of one column painted one after another, each with its own
    // fraction: the bar and the percentage of each are those of the same
    // fraction of 0..100, whatever was painted before it.
    void progressShowsEachValuesFraction_data()
    {
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("percents");
        // The two lists run in parallel and must have the same length, as the loop reads both by
        // one index. The order jumps, for example from 2 to 96 percent, so that something left
        // over from the previous value would show.
        QTest::newRow("tenths of 0..10") << 10.0 << QList<double>{2.5, 3.4, 0.4, 0.2, 9.6, 10.0}
                                         << QList<int>{25, 34, 4, 2, 96, 100};
        QTest::newRow("fractions of 0..1") << 1.0 << QList<double>{0.0, 0.25, 1.0, 0.95, 0.6}
                                           << QList<int>{0, 25, 100, 95, 60};
        QTest::newRow("quarters of 0..3") << 3.0 << QList<double>{1.5, 0.75, 3.0, 2.25} << QList<int>{50, 25, 100, 75};
    }

    void progressShowsEachValuesFraction()
    {
        QFETCH(double, maximum);
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, percents);
        Host<GridProgressEditorRepository> h;
        h.repository.setRange(0.0, maximum);
        Host<GridProgressEditorRepository> hundred;
        hundred.repository.setRange(0.0, 100.0);
        const GridEditorStyleOption option = siteOption(h.site);
        // One editor is used again for the whole list, as for the cells of a column. The second
        // editor paints the same fraction of 0..100 as the reference: 3.4 of 0..10 against 34 of
        // 0..100.
        for (int i = 0; i < values.size(); ++i) {
            h.editor->updateContext(values.at(i));
            hundred.editor->updateContext(double(percents.at(i)));
            QVERIFY2(paintEditor(h.editor, option) == paintEditor(hundred.editor, option),
                     qPrintable(QStringLiteral("%1 of 0..%2").arg(values.at(i)).arg(maximum)));
        }
    }

    void checkStates_data()
    {
        QTest::addColumn<bool>("tristate");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("state");
        QTest::newRow("zero") << false << QVariant(0) << int(Qt::Unchecked);
        // With two states a number is read as zero or not zero, so 3 is checked. With three states
        // the number is the Qt::CheckState itself: 1 is partial, 2 is checked, and numbers outside
        // 0..2 fall back to unchecked.
        QTest::newRow("non-zero number") << false << QVariant(3) << int(Qt::Checked);
        QTest::newRow("true") << false << QVariant(true) << int(Qt::Checked);
        QTest::newRow("tristate partial") << true << QVariant(1) << int(Qt::PartiallyChecked);
        QTest::newRow("tristate checked") << true << QVariant(2) << int(Qt::Checked);
        QTest::newRow("tristate out of range") << true << QVariant(7) << int(Qt::Unchecked);
        QTest::newRow("tristate negative") << true << QVariant(-1) << int(Qt::Unchecked);
    }

    void checkStates()
    {
        QFETCH(bool, tristate);
        QFETCH(QVariant, value);
        QFETCH(int, state);
        Host<GridCheckBoxEditorRepository> h;
        h.repository.setTristate(tristate);
        h.editor->setEditMode(true);
        auto *box = qobject_cast<GridCheckBox *>(h.editor->getCellWidget());
        QVERIFY(box);
        h.editor->updateContext(value);
        QCOMPARE(int(box->checkState()), state);
        QVERIFY(!h.editor->isContextModified());
        // Painting without the widget shows the same state: equal states paint alike.
        h.editor->setEditMode(false);
        GridEditorStyleOption option = siteOption(h.site);
        const QImage painted = paintEditor(h.editor, option);
        // Loads the plain form of the expected state: its int for three states, a bool for two.
        // The value 7 with tristate must therefore paint as 0 does, and 3 without it as true does.
        h.editor->updateContext(tristate ? QVariant(state) : QVariant(state == Qt::Checked));
        QCOMPARE(paintEditor(h.editor, option), painted);
    }

    void checkEditsByMode_data()
    {
        QTest::addColumn<bool>("tristate");
        QTest::addColumn<QVariant>("edited");
        QTest::newRow("two states write a bool") << false << QVariant(true);
        QTest::newRow("tristate writes the int state") << true << QVariant(int(Qt::PartiallyChecked));
    }

    void checkEditsByMode()
    {
        QFETCH(bool, tristate);
        QFETCH(QVariant, edited);
        Host<GridCheckBoxEditorRepository> h;
        h.repository.setTristate(tristate);
        h.editor->setEditMode(true);
        auto *box = qobject_cast<GridCheckBox *>(h.editor->getCellWidget());
        h.editor->updateContext(tristate ? QVariant(0) : QVariant(false));
        // A single click from the unchecked state: with two states it leads to true, with three to
        // the partial state, written as the int 1. The written type follows the mode.
        box->click();
        QVERIFY(h.editor->isContextModified());
        QVERIFY(h.editor->validate());
        QCOMPARE(h.editor->getContextValue(), edited);
    }

    void checkClickOutsideEditModeIsUndone()
    {
        Host<GridCheckBoxEditorRepository> h;
        // Edit mode is entered just to have the widget made. It stays after the mode ends, so it
        // can still receive a click, and that click must leave the state, the modified flag and
        // the value alone.
        h.editor->setEditMode(true);
        auto *box = qobject_cast<GridCheckBox *>(h.editor->getCellWidget());
        h.editor->setEditMode(false);
        h.editor->updateContext(false);
        box->click();
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QVERIFY(!h.editor->isContextModified());
        QCOMPARE(h.editor->getContextValue(), QVariant(false));
    }

    void checkBoxTexts()
    {
        GridCheckBoxEditorRepository repository;
        QCOMPARE(repository.valueToText(true), QStringLiteral("true"));
        QCOMPARE(repository.valueToText(0), QStringLiteral("false"));
        // 0xFFF has the twelve lowest flag bits set. A change to the default activation policy of
        // check boxes shows up here.
        QCOMPARE(int(repository.editorActivationPolicy()), 0xFFF);
        QCOMPARE(repository.alignment(), Qt::AlignCenter);
    }

    void dateLimits_data()
    {
        QTest::addColumn<QDate>("typed");
        QTest::addColumn<QDate>("kept");
        // Dates outside the editor's limits are moved to the nearest limit, 1752-09-14 or
        // 7999-12-31. The leap day 2000-02-29 lies inside and is kept.
        QTest::newRow("before the first day") << QDate(1700, 1, 1) << QDate(1752, 9, 14);
        QTest::newRow("after the last day") << QDate(9000, 1, 1) << QDate(7999, 12, 31);
        QTest::newRow("inside") << QDate(2000, 2, 29) << QDate(2000, 2, 29);
    }

    void dateLimits()
    {
        QFETCH(QDate, typed);
        QFETCH(QDate, kept);
        Host<GridDateEditorRepository> h;
        h.editor->setEditMode(true);
        h.editor->updateContext(QDate(2001, 1, 1));
        auto *edit = qobject_cast<QDateEdit *>(h.editor->getCellWidget());
        QVERIFY(edit);
        edit->setDate(typed);
        QCOMPARE(edit->date(), kept);
        // The value is read back after validate() and must be a QDate, not a QDateTime, even
        // though a date-time widget class lies beneath QDateEdit.
        QVERIFY(h.editor->validate());
        QCOMPARE(h.editor->getContextValue().metaType().id(), int(QMetaType::QDate));
        QCOMPARE(h.editor->getContextValue().toDate(), kept);
    }

    void rangeSettersNotifyPerLimit()
    {
        Host<GridDateEditorRepository> h;
        QSignalSpy dummy(&h.repository, &QObject::destroyed);
        int updates = 0;
        // A second editor on the same repository, which counts its notifications and then passes
        // them on to the base class. The pointer is null at first, so calls before it is set are
        // not counted.
        struct Counting : GridDateEditor
        {
            int *count = nullptr;
            void repositoryUpdated() override
            {
                if (count)
                    ++*count;
                GridDateEditor::repositoryUpdated();
            }
        } counting;
        counting.count = &updates;
        counting.initEditor(&h.repository, &h.site);
        // Set back after initEditor(), so that what is counted comes from setDateRange() alone:
        // one notification for the lower limit and one for the upper.
        updates = 0;
        h.repository.setDateRange(QDate(2000, 1, 1), QDate(2001, 1, 1));
        QCOMPARE(updates, 2);
        QDateTime min, max;
        h.repository.getDateTimeRange(min, max);
        // Date limits and date-time limits are kept apart. After a date range that starts in 2000,
        // the date-time minimum is still 1752-09-14.
        QCOMPARE(min.date(), QDate(1752, 9, 14));
    }

    void focusWithoutAutoSelectSelectsNoSection()
    {
        Host<GridDateTimeEditorRepository> h;
        h.repository.setAutoSelect(false);
        h.editor->setEditMode(true);
        h.editor->updateContext(QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3)));
        auto *edit = qobject_cast<QDateTimeEdit *>(h.editor->getCellWidget());
        // Selects the month beforehand, so that an empty selection at the end means that the focus
        // event cleared it. The event is handed to the editor directly, and the selection is read
        // from the line edit inside the date widget.
        edit->setSelectedSection(QDateTimeEdit::MonthSection);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        h.editor->focusInEvent(&in);
        QCOMPARE(edit->findChild<QLineEdit *>()->selectedText(), QString());
    }

    void memoHtml()
    {
        GridMemoEditorRepository repository;
        const QString markup = QStringLiteral("<b>bold</b>");
        // Without HTML the markup is the text itself. With it the tags are dropped, and "bold"
        // remains.
        QCOMPARE(repository.valueToText(markup), markup);
        repository.setHTML(true);
        QCOMPARE(repository.valueToText(markup), QStringLiteral("bold"));
        const QFont font = QApplication::font();
        // An empty text still needs some height, so that an empty row does not collapse. The -1
        // for the width means that a memo does not derive a width from a height.
        QVERIFY(repository.heightForWidth(100, font, QString()) > 0);
        QCOMPARE(repository.widthForHeight(20, font, QString()), -1);
    }

    void memoLinks()
    {
        Host<GridMemoEditorRepository> h;
        h.repository.setHTML(true);
        h.repository.setAlignment(Qt::AlignLeft);
        // The lines from the cell's top: the link's place is known.
        h.site.alignment = Qt::AlignLeft | Qt::AlignTop;
        h.site.rect = QRect(10, 20, 300, 60);
        h.editor->updateContext(QStringLiteral("<a href=\"https://example.org/x\">link</a> and plain words"));
        GridEditorStyleOption option = siteOption(h.site);
        QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        h.editor->paintEvent(painter, option);
        painter.end();
        const QFontMetrics metrics(option.font);
        // Aims at the middle of the word "link": past the width of "li" and half a line down, with
        // 4 pixels added in both directions. The other point, 250 to the right and 45 down, is
        // still in the 300 by 60 cell but away from the short text.
        const QPoint onLink = option.rect.topLeft() + QPoint(4 + metrics.horizontalAdvance(QStringLiteral("li")),
                                                              metrics.height() / 2 + 4);
        const QPoint offLink = option.rect.topLeft() + QPoint(250, 45);
        QMouseEvent moveOn(QEvent::MouseMove, onLink, QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        h.editor->mouseMoveEvent(&moveOn);
        QMouseEvent moveOff(QEvent::MouseMove, offLink, QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        h.editor->mouseMoveEvent(&moveOff);
        // The whole list is compared: one hand cursor on entering the link and one arrow on
        // leaving it, with no further changes in between.
        QCOMPARE(h.site.cursors, QList<Qt::CursorShape>({Qt::PointingHandCursor, Qt::ArrowCursor}));
        QMouseEvent clickOff(QEvent::MouseButtonRelease, offLink, QPointF(), Qt::LeftButton, Qt::NoButton,
                             Qt::NoModifier);
        // The click beside the link comes first, while the list of links is still empty.
        // Afterwards the click on the link must add exactly one entry.
        h.editor->mouseClickEvent(&clickOff);
        QVERIFY(h.site.links.isEmpty());
        QMouseEvent click(QEvent::MouseButtonRelease, onLink, QPointF(), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        h.editor->mouseClickEvent(&click);
        QCOMPARE(h.site.links, QStringList(QStringLiteral("https://example.org/x")));
    }

    void comboItemFormats_data()
    {
        QTest::addColumn<QVariant>("items");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("choose");
        QTest::addColumn<QVariant>("written");
        // What is written depends on the form of the items: a string list writes the text, a
        // variant list the position, and a map the value behind the key. The map is sorted by key,
        // so "one" is entry 0 and "two", with 20, is entry 1.
        QTest::newRow("string list")
            << QVariant(QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")})
            << QVariant(QStringLiteral("y")) << 1 << 2 << QVariant(QStringLiteral("z"));
        QTest::newRow("variant list") << QVariant(QVariantList{QStringLiteral("p"), 12, QStringLiteral("r")})
                                      << QVariant(2) << 2 << 0 << QVariant(0);
        QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("one"), 10}, {QStringLiteral("two"), 20}})
                             << QVariant(20) << 1 << 0 << QVariant(10);
        // A value that is not among the items leaves the box without a current entry, and this is
        // not an edit. Choosing an entry still works and writes its text.
        QTest::newRow("no match") << QVariant(QStringList{QStringLiteral("x")}) << QVariant(QStringLiteral("q"))
                                  << -1 << 0 << QVariant(QStringLiteral("x"));
    }

    void comboItemFormats()
    {
        QFETCH(QVariant, items);
        QFETCH(QVariant, value);
        QFETCH(int, current);
        QFETCH(int, choose);
        QFETCH(QVariant, written);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), value);
        // The items are stored in the cell itself under a role of their own. The editor reaches
        // them through the site's model index, which is therefore set before the value is loaded.
        model.setData(model.index(0, 0), items, GridComboBoxItemsRole);
        Host<GridComboBoxEditorRepository> h;
        h.site.index = model.index(0, 0);
        h.editor->setEditMode(true);
        h.editor->updateContext(value);
        auto *box = qobject_cast<QComboBox *>(h.editor->getCellWidget());
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), current);
        QVERIFY(!h.editor->isContextModified());
        box->setCurrentIndex(choose);
        QVERIFY(h.editor->validate());
        QCOMPARE(h.editor->getContextValue(), written);
    }

    void comboSkipsValuesItCannotShow()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringList{QStringLiteral("x")}, GridComboBoxItemsRole);
        Host<GridComboBoxEditorRepository> h;
        h.site.index = model.index(0, 0);
        h.editor->setEditMode(true);
        // A bool is not a value to look up in a list of strings, so the box is not filled at all,
        // although the cell does offer an item.
        h.editor->updateContext(true);
        auto *box = qobject_cast<QComboBox *>(h.editor->getCellWidget());
        QCOMPARE(box->count(), 0);
    }

    void comboLooksUpTheRelation()
    {
        KindsFixture f(2, 1);
        f.model.setData(f.model.index(0, 0), 11);
        f.model.setData(f.model.index(1, 0), 12);
        QStandardItemModel towns(3, 2);
        // The lookup table has the key in column 0 and the name in column 1: 10 is "town 0", 11 is
        // "town 1" and 12 is "town 2". The binding calls below name these two columns.
        for (int r = 0; r < 3; ++r) {
            towns.setData(towns.index(r, 0), 10 + r);
            towns.setData(towns.index(r, 1), QStringLiteral("town %1").arg(r));
        }
        f.bind();
        GridColumn *column = f.column(0);
        column->dataBinding()->setRelationModel(&towns);
        column->dataBinding()->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        column->dataBinding()->setRoleMapping(Qt::DisplayRole, 1);
        column->setEditorType(GridEditor::ComboBox);
        QVERIFY(f.show());
        QVERIFY(f.view->setCellFocus(1, f.columnIndex(0)));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        auto *box = qobject_cast<QComboBox *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(box);
        // The box works on the relation model itself, not on a copy of its rows, so later changes
        // to that model reach an open editor.
        QCOMPARE(box->model(), &towns);
        QCOMPARE(box->currentText(), QStringLiteral("town 2"));
        box->setCurrentIndex(0);
        // Closing the editor writes the choice. Entry 0 shows "town 0", but the cell receives its
        // key, 10.
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model.index(1, 0).data(), QVariant(10));
    }

    // The lookup's own changes move the box's current item: only the user's choice is an edit.
    void comboIgnoresLookupChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("current row removed") << QStringLiteral("remove current");
        QTest::newRow("row before removed") << QStringLiteral("remove before");
        QTest::newRow("row inserted before") << QStringLiteral("insert before");
        QTest::newRow("cleared") << QStringLiteral("clear");
        QTest::newRow("all rows removed") << QStringLiteral("remove all");
    }

    void comboIgnoresLookupChanges()
    {
        QFETCH(QString, change);
        KindsFixture f(2, 1);
        f.model.setData(f.model.index(0, 0), 11);
        // Both cells hold 11, which is row 1 of the lookup. Removing row 1 takes the current entry
        // away, while changes at row 0 or to the whole table shift or clear it.
        f.model.setData(f.model.index(1, 0), 11);
        QStandardItemModel towns(4, 2);
        for (int r = 0; r < 4; ++r) {
            towns.setData(towns.index(r, 0), 10 + r);
            towns.setData(towns.index(r, 1), QStringLiteral("town %1").arg(r));
        }
        f.bind();
        GridColumn *column = f.column(0);
        column->dataBinding()->setRelationModel(&towns);
        column->dataBinding()->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        column->dataBinding()->setRoleMapping(Qt::DisplayRole, 1);
        column->setEditorType(GridEditor::ComboBox);
        QVERIFY(f.show());
        QVERIFY(f.view->setCellFocus(1, f.columnIndex(0)));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        auto *box = qobject_cast<QComboBox *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("town 1"));
        QSignalSpy moved(box, &QComboBox::currentIndexChanged);
        // These strings must match the ones in the data function, because a text that fits no
        // branch ends in the last one and removes all rows.
        if (change == QLatin1String("remove current")) {
            towns.removeRow(1);
        } else if (change == QLatin1String("remove before")) {
            towns.removeRow(0);
        } else if (change == QLatin1String("insert before")) {
            towns.insertRow(0);
        } else if (change == QLatin1String("clear")) {
            towns.clear();
        } else {
            towns.removeRows(0, towns.rowCount());
        }
        // Makes sure that the change really moved the box's current index; otherwise the checks
        // that nothing was modified or written would prove nothing.
        QVERIFY(!moved.isEmpty());
        QVERIFY(!f.view->isModified());
        QVERIFY(f.view->closeEditor());
        QCOMPARE(f.model.index(1, 0).data(), QVariant(11));
        QCOMPARE(f.model.index(0, 0).data(), QVariant(11));
    }

    // An HTML blob keeps its formatting when the user types into the drop-down.
    void blobKeepsHtmlWhenTyping()
    {
        KindsFixture f(2, 1);
        f.model.setData(f.model.index(0, 0), QStringLiteral("<b>bold</b> plain"));
        f.model.setData(f.model.index(1, 0), QStringLiteral("other"));
        f.bind();
        GridColumn *column = f.column(0);
        column->setEditorType(GridEditor::ComboBoxBlob);
        auto *repository = qobject_cast<GridBlobEditorRepository *>(column->editorRepository());
        QVERIFY(repository);
        // Set on the repository before the editor opens, so that the drop-down edits formatted
        // text rather than the markup.
        repository->setHTML(true);
        QVERIFY(f.show());
        f.grid.activateWindow();
        // The keys below go to QApplication::focusWidget(), which is null while no window of the
        // application is active.
        QVERIFY(QTest::qWaitForWindowActive(&f.grid));
        QVERIFY(f.view->setCellFocus(0, f.columnIndex(0)));
        f.grid.setFocus();
        // The focus widget is asked for again before each key, since the focus moves from the grid
        // to the box and on into the drop-down.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *box = qobject_cast<TextComboBox *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QTRY_VERIFY(box->popup() && box->popup()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        // The button is enabled once the text has been changed. Clicking it closes the drop-down,
        // but the cell stays in edit mode until Return is pressed.
        QVERIFY(box->popup()->okButton()->isEnabled());
        QTest::mouseClick(box->popup()->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!box->popup()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!f.view->isEditing());
        QTextDocument stored;
        stored.setHtml(f.model.index(0, 0).data().toString());
        // The stored HTML is parsed and compared by text and format, because the document writes
        // its own markup and not the original string.
        QCOMPARE(stored.toPlainText(), QStringLiteral("bold plainx"));
        QTextCursor cursor(&stored);
        // charFormat() describes the character before the cursor: position 2 lies in "bold" and
        // position 8 in "plain".
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        cursor.setPosition(8);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Normal));
    }

    void pictureSizes()
    {
        GridPictureEditorRepository repository;
        const QVariant picture = pngBytes(testImage(200, 50));
        const QFont font = QApplication::font();
        // The proportions are kept: 100 * 50 / 200 gives a height of 25, and 25 * 200 / 50 a width
        // of 100. Bytes that are no picture give -1.
        QCOMPARE(repository.heightForWidth(100, font, picture), 25);
        QCOMPARE(repository.widthForHeight(25, font, picture), 100);
        QCOMPARE(repository.heightForWidth(100, font, QByteArray("garbage")), -1);
    }

    void pictureValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("picture");
        const QImage image = testImage(5, 5);
        QTest::newRow("png bytes") << QVariant(pngBytes(image)) << true;
        QTest::newRow("pixmap") << QVariant(QPixmap::fromImage(image)) << true;
        QTest::newRow("image") << QVariant(image) << true;
        QTest::newRow("icon") << QVariant(QIcon(QPixmap::fromImage(image))) << false;
        QTest::newRow("text") << QVariant(QStringLiteral("x")) << false;
        QByteArray truncated = pngBytes(image);
        // Cuts off the second half, so the header is readable but the pixel data ends early. A
        // picture that decodes only in part counts as none.
        truncated.chop(truncated.size() / 2);
        QTest::newRow("truncated png") << QVariant(truncated) << false;
        QByteArray noise(4096, '\0');
        for (char &c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        // The first 8 of the 4096 random bytes are overwritten, so the data passes as a PNG by its
        // start and has to fail later, in the decoder. The noise differs from run to run.
        noise.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
        QTest::newRow("png signature over noise") << QVariant(noise) << false;
    }

    void pictureValues()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, picture);
        QPixmap pixmap;
        QCOMPARE(orv_qvariant_to_pixmap(value, pixmap), picture);
        // On failure the pixmap must stay null, so that a caller who looks at the pixmap and not
        // at the result comes to the same conclusion.
        QCOMPARE(pixmap.isNull(), !picture);
        // Painting shows the picture or the empty text, never fails.
        Host<GridPictureEditorRepository> h;
        h.repository.setImageEmptyText(QStringLiteral("empty"));
        h.editor->updateContext(value);
        paintEditor(h.editor, siteOption(h.site));
    }

    void hugeImageIsRefused()
    {
        // A header that promises more pixels than the allocation limit allows is never decoded.
        const int before = QImageReader::allocationLimit();
        // The limit is in megabytes. At 4 bytes a pixel, 800 * 800 needs 2,560,000 bytes, which is
        // more than 1 MB. The setting is shared by the whole process, so the former value is kept
        // and put back.
        QImageReader::setAllocationLimit(1);
        const QVariant big = pngBytes(testImage(800, 800));
        QPixmap pixmap;
        QVERIFY(!orv_qvariant_to_pixmap(big, pixmap));
        QImageReader::setAllocationLimit(before);
        // The same bytes decode under the former limit, which shows that the refusal came from the
        // limit and not from the data.
        QVERIFY(orv_qvariant_to_pixmap(big, pixmap));
    }

    void pngRoundTrip()
    {
        const QImage image = testImage(17, 9);
        const QVariant bytes = GridPictureEditorRepository::convertToVariant(QMetaType::QByteArray, QPixmap::fromImage(image));
        QCOMPARE(bytes.metaType().id(), int(QMetaType::QByteArray));
        QImage decoded;
        QVERIFY(decoded.loadFromData(bytes.toByteArray(), "PNG"));
        // PNG loses nothing, so the pixels must match exactly. The format is converted first
        // because the decoder chooses its own, and images of different formats do not compare as
        // equal.
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), image);
        // A null pixmap turns into empty bytes, not into an encoded empty picture.
        QCOMPARE(GridPictureEditorRepository::convertToVariant(QMetaType::QByteArray, QPixmap()).toByteArray(), QByteArray());
        QCOMPARE(GridPictureEditorRepository::convertToVariant(QMetaType::QImage, QPixmap::fromImage(image)).metaType().id(),
                 int(QMetaType::QImage));
    }

    void pictureEditsFollowTheDefaultType_data()
    {
        QTest::addColumn<bool>("asPixmap");
        QTest::newRow("png bytes by default") << false;
        QTest::newRow("pixmaps once the default is one") << true;
    }

    void pictureEditsFollowTheDefaultType()
    {
        QFETCH(bool, asPixmap);
        KindsFixture f(2, 1);
        for (int r = 0; r < 2; ++r)
            f.model.setData(f.model.index(r, 0), pngBytes(testImage(4, 4)));
        f.bind();
        GridColumn *column = f.column(0);
        column->setEditorType(GridEditor::Picture);
        // The default value's type counts, not its content: a null pixmap is enough to have edits
        // written as pixmaps. It is set before the editor is opened.
        if (asPixmap)
            column->editorRepository()->setDefaultValue(QVariant(QPixmap()), Qt::EditRole);
        QVERIFY(f.show());
        QVERIFY(f.view->setCellFocus(1, 0));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        auto *widget = qobject_cast<PictureEditorWidget *>(f.view->activeEditor()->getCellWidget());
        QVERIFY(widget);
        const QImage pasted = testImage(3, 2);
        // The picture goes through the system clipboard, as it does for a user, and replaces what
        // was there. The written value is then compared by its type and by its pixels.
        QGuiApplication::clipboard()->setImage(pasted);
        widget->paste();
        QVERIFY(f.view->closeEditor());
        const QVariant written = f.model.index(1, 0).data(Qt::EditRole);
        QCOMPARE(written.metaType().id(), int(asPixmap ? QMetaType::QPixmap : QMetaType::QByteArray));
        QCOMPARE(orv_variant_to_pixmap(written).toImage().convertToFormat(QImage::Format_ARGB32), pasted);
    }

    void editorEndsWhenTheRepositoryIsReplaced()
    {
        KindsFixture f(3, 1);
        for (int r = 0; r < 3; ++r)
            f.model.setData(f.model.index(r, 0), 1.5 * r);
        f.bind();
        QVERIFY(f.show());
        QVERIFY(f.view->setCellFocus(1, 0));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        // Held in a QPointer, which becomes null by itself if replacing the repository deletes the
        // widget.
        QPointer<QWidget> widget = f.view->activeEditor()->getCellWidget();
        QVERIFY(widget);
        f.column(0)->setEditorRepository(new GridNumericEditorRepository);
        // Two outcomes are accepted: editing has ended, or the open editor already works with the
        // new repository. An editor that still refers to the replaced one is not.
        QVERIFY(!f.view->isEditing() || f.view->activeEditor()->editorRepository() == f.column(0)->editorRepository());
        // Paints the whole grid once after the change, so that a reference to the replaced
        // repository would be used here. The value 1.5 in row 1 must have survived.
        f.grid.grab();
        QCOMPARE(f.model.index(1, 0).data(), QVariant(1.5));
    }
};

QTEST_MAIN(tst_GridEditorKindRules)
#include "tst_grideditorkindrules.moc"
