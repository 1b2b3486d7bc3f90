/*
 * Tests the string editor in its two states: painting a cell without a widget, and editing through
 * a QLineEdit that exists only in edit mode. The repository holds the settings, the site supplies
 * cell geometry and alignment, and updateContext() loads the text. Painting is checked by
 * comparing images with those of a second, plainly configured editor, so the expected pixels
 * depend on neither font nor style. Override cursors are application-wide and are cleared after
 * each test.
 */
#include "editortestsupport.h"

#include "gridstringeditor.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QIntValidator>
#include <QtTest/QTest>

class tst_GridStringEditor : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        // The editor is given pointers to the other two members. It is declared last and therefore
        // destroyed first, while both still exist.
        Fixture() { editor.initEditor(&repository, &site); }
        GridStringEditorRepository repository;
        TestSite site;
        GridStringEditor editor;
    };

    // What a plain string editor paints for a text with the same option.
    static QImage plainPainting(const QString &text, const GridEditorStyleOption &option)
    {
        GridStringEditorRepository repository;
        TestSite site;
        GridStringEditor editor;
        editor.initEditor(&repository, &site);
        editor.updateContext(text);
        return paintEditor(&editor, option);
    }

    static int bluePixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The thresholds leave out the pale edge pixels of antialiased text and count only
                // strongly blue ones.
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60)
                    ++count;
            }
        return count;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Qt Test calls this after each test function, even a failed one. Override cursors form a
        // stack, hence the loop.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    void passwordKeepsTheLength_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Password") << int(QLineEdit::Password);
        QTest::newRow("PasswordEchoOnEdit") << int(QLineEdit::PasswordEchoOnEdit);
    }

    void passwordKeepsTheLength()
    {
        QFETCH(int, mode);
        Fixture f;
        f.site.rect = QRect(0, 0, 20, 24); // too narrow for the text
        f.repository.setEchoMode(QLineEdit::EchoMode(mode));
        f.editor.updateContext(QStringLiteral("secret12"));
        const GridEditorStyleOption option = siteOption(f.site);
        const QImage painted = paintEditor(&f.editor, option);
        // The mask character depends on the style, so it is asked for instead of written down.
        const QChar mask(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, nullptr));
        // "secret12" has eight characters, so the cell must look like eight mask characters drawn
        // as plain text.
        QCOMPARE(painted, plainPainting(QString(8, mask), option));
        // The cut masked text offers no tool tip that would reveal it.
        QCOMPARE(f.editor.getToolTipText(), QString());
    }

    void passwordLengthIsVisible()
    {
        Fixture f;
        // Wide enough to show the whole text. In a narrow cell, seven and eight mask characters
        // could look alike once cut, so equality there would not prove the length.
        f.site.rect = QRect(0, 0, 300, 24);
        f.repository.setEchoMode(QLineEdit::Password);
        f.editor.updateContext(QStringLiteral("secret12"));
        const GridEditorStyleOption option = siteOption(f.site);
        const QChar mask(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, nullptr));
        QVERIFY(paintEditor(&f.editor, option) != plainPainting(QString(7, mask), option));
        QVERIFY(paintEditor(&f.editor, option) != plainPainting(QStringLiteral("secret12"), option));
    }

    void noEchoPaintsNothing()
    {
        Fixture f;
        f.repository.setEchoMode(QLineEdit::NoEcho);
        f.editor.updateContext(QStringLiteral("hidden"));
        const GridEditorStyleOption option = siteOption(f.site);
        // Must match the result of paintEditor() in size, format and background; otherwise the
        // comparison would fail for reasons other than the text.
        QImage blank(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        QCOMPARE(paintEditor(&f.editor, option), blank);
    }

    void maximumLength()
    {
        Fixture f;
        f.repository.setMaxLength(3);
        f.editor.updateContext(QStringLiteral("abcdef"));
        const GridEditorStyleOption option = siteOption(f.site);
        // The limit applies to painting too: "abcdef" with a maximum of 3 is shown as "abc",
        // although the loaded text is longer.
        QCOMPARE(paintEditor(&f.editor, option), plainPainting(QStringLiteral("abc"), option));
        f.editor.setEditMode(true);
        auto *lineEdit = qobject_cast<QLineEdit *>(f.editor.getCellWidget());
        QVERIFY(lineEdit);
        QCOMPARE(lineEdit->maxLength(), 3);
    }

    void hyperlinkLook()
    {
        Fixture f;
        f.editor.updateContext(QStringLiteral("https://example.org"));
        const GridEditorStyleOption option = siteOption(f.site);
        // Shows that an ordinary text, even one that reads like a link, has no blue, so the count
        // below can come only from the link look.
        QCOMPARE(bluePixels(paintEditor(&f.editor, option)), 0);
        // The new look must appear on the next painting, without loading the text again.
        f.repository.setHLink(true);
        const QImage link = paintEditor(&f.editor, option);
        QVERIFY(bluePixels(link) > 0);
        // The link look is nothing more than an underlined font and blue text, so a plain editor
        // with these two changes has to paint the same image.
        GridEditorStyleOption underlined(option);
        underlined.font.setUnderline(true);
        underlined.palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::blue));
        QCOMPARE(link, plainPainting(QStringLiteral("https://example.org"), underlined));
    }

    void hyperlinkCursor()
    {
        Fixture f;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        f.editor.mouseOverEvent(&enter);
        // Without the link setting, entering the cell must not push a cursor at all.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        f.repository.setHLink(true);
        f.editor.mouseOverEvent(&enter);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        f.editor.mouseOutEvent();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // In edit mode the pointer stays as it is.
        f.editor.setEditMode(true);
        f.editor.mouseOverEvent(&enter);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // Nothing was pushed on entering, so leaving has nothing to take away.
        f.editor.mouseOutEvent();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void cursorIsPoppedOnceEvenWhenEditModeStartsMeanwhile()
    {
        Fixture f;
        f.repository.setHLink(true);
        QApplication::setOverrideCursor(Qt::WaitCursor); // the application's own
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        f.editor.mouseOverEvent(&enter);
        // Edit mode begins between entering and leaving. If mouseOutEvent() decided by the current
        // mode instead of by what was pushed, the hand would stay on the stack.
        f.editor.setEditMode(true);
        f.editor.mouseOutEvent();
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // A second leave must not pop again, or it would remove the wait cursor, which belongs to
        // someone else.
        f.editor.mouseOutEvent();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }

    void editWidgetFollowsTheRepository()
    {
        Fixture f;
        QIntValidator validator;
        // The alignment comes from the site, while the other settings come from the repository.
        // All are set before edit mode starts, so the new line edit must pick them up.
        f.site.alignment = Qt::AlignRight | Qt::AlignVCenter;
        f.repository.setValidator(&validator);
        f.repository.setInputMask(QStringLiteral("999"));
        f.repository.setEchoMode(QLineEdit::Password);
        f.repository.setTransparentBackground(false);
        f.editor.setEditMode(true);
        auto *lineEdit = qobject_cast<QLineEdit *>(f.editor.getCellWidget());
        QVERIFY(lineEdit);
        // The editor creates the line edit without a parent; placing it in a window is left to its
        // host.
        QCOMPARE(lineEdit->parentWidget(), nullptr);
        QCOMPARE(lineEdit->validator(), &validator);
        QCOMPARE(lineEdit->inputMask(), QStringLiteral("999"));
        QCOMPARE(lineEdit->echoMode(), QLineEdit::Password);
        QCOMPARE(lineEdit->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(!lineEdit->testAttribute(Qt::WA_NoSystemBackground));
        // From here on the line edit exists, and changes in the repository must reach it directly.
        f.repository.setValidator(nullptr);
        f.repository.setTransparentBackground(true);
        QCOMPARE(lineEdit->validator(), nullptr);
        QVERIFY(lineEdit->testAttribute(Qt::WA_NoSystemBackground));
        // Leaving edit mode gives up the widget, so the lineEdit pointer must not be used after
        // this.
        f.editor.setEditMode(false);
        QCOMPARE(f.editor.getCellWidget(), nullptr);
    }

    void loadingTheSameTextLeavesTheLineEditAlone()
    {
        Fixture f;
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("hello world"));
        auto *lineEdit = qobject_cast<QLineEdit *>(f.editor.getCellWidget());
        QVERIFY(lineEdit);
        QCOMPARE(lineEdit->text(), QStringLiteral("hello world"));
        // Selects three characters from position 2, "llo". Setting a line edit's text drops its
        // selection, so a selection that survives shows that equal text was not set again.
        lineEdit->setSelection(2, 3);
        f.editor.updateContext(QStringLiteral("hello world"));
        QCOMPARE(lineEdit->selectionStart(), 2);
        QCOMPARE(lineEdit->selectedText(), QStringLiteral("llo"));
        f.editor.updateContext(QStringLiteral("bye"));
        QCOMPARE(lineEdit->text(), QStringLiteral("bye"));
        // Loading, even of a different text, is not an edit by the user.
        QVERIFY(!f.editor.isContextModified());
    }

    void typingCountsOnlyOutsideTheGuard()
    {
        Fixture f;
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("a"));
        auto *lineEdit = qobject_cast<QLineEdit *>(f.editor.getCellWidget());
        QVERIFY(lineEdit);
        // Between begin and end, a change in the line edit is taken as loading. The "b" still
        // appears in the widget, but the editing value stays "a" and nothing is marked as
        // modified.
        f.editor.beginUpdateContext();
        QTest::keyClicks(lineEdit, QStringLiteral("b"));
        f.editor.endUpdateContext();
        QCOMPARE(f.editor.getEditingValue(), QVariant(QStringLiteral("a")));
        QVERIFY(!f.editor.isContextModified());
        QTest::keyClicks(lineEdit, QStringLiteral("c"));
        // The value is taken from the whole line edit, so the "b" typed under the guard now counts
        // as well: "abc", not "ac".
        QCOMPARE(f.editor.getEditingValue(), QVariant(QStringLiteral("abc")));
        QVERIFY(f.editor.isContextModified());
    }

    void autoSelectOnFocus_data()
    {
        QTest::addColumn<bool>("autoSelect");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("selected");
        QTest::newRow("off") << false << int(Qt::MouseFocusReason) << false;
        QTest::newRow("on") << true << int(Qt::MouseFocusReason) << true;
        // Coming back to the window is not a new entry into the field, so the selection is left as
        // it was.
        QTest::newRow("on, window activation") << true << int(Qt::ActiveWindowFocusReason) << false;
    }

    void autoSelectOnFocus()
    {
        QFETCH(bool, autoSelect);
        QFETCH(int, reason);
        QFETCH(bool, selected);
        Fixture f;
        f.repository.setAutoSelect(autoSelect);
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("text"));
        auto *lineEdit = qobject_cast<QLineEdit *>(f.editor.getCellWidget());
        // Starts from no selection, so any selection found later was made by the focus event.
        lineEdit->deselect();
        QFocusEvent focus(QEvent::FocusIn, Qt::FocusReason(reason));
        f.editor.focusInEvent(&focus);
        QCOMPARE(lineEdit->hasSelectedText(), selected);
    }
};

QTEST_MAIN(tst_GridStringEditor)
#include "tst_gridstringeditor.moc"
