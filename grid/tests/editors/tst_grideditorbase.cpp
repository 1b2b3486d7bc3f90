/*
 * Tests what the editor base class does whatever the kind of editor: holding the loaded value and
 * the value being edited, creating and destroying the widget, validating, reporting to the view
 * and offering a tooltip for cut text. The fixture joins a table view, a repository, a test site
 * and a counting editor, so the view's signals and the site's records show what the editor
 * reported. A typical path is setEditMode(true), updateContext() with a model value, a change
 * through the widget or editingValueUpdated(), then validate(), which turns the editing value into
 * the context value unless a receiver rejects it.
 */
#include "editortestsupport.h"

#include "gridbase.h"
#include "grideditoreventargs.h"
#include "gridstringeditor.h"
#include "gridviewbase.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {

class PlainRepository : public GridEditorRepository
{
public:
    GridEditor *createEditor() override { return new CountingEditor; }
};

} // namespace

// The behaviour every editor kind shares, seen through an editor that adds
// nothing but a bare line edit.
class tst_GridEditorBase : public QObject
{
    Q_OBJECT

private:
    // A table view of an empty grid, so that the editors' signals have a receiver.
    struct Fixture
    {
        Fixture()
        {
            grid.setViewType(Grid::TableView);
            view = grid.rootView();
            // Gives the repository its view; the tests listen for the editor's reports on that
            // view.
            repository.initialize(view, nullptr);
            editor.initEditor(&repository, &site);
        }
        Grid grid;
        GridViewBase *view = nullptr;
        PlainRepository repository;
        TestSite site;
        // Last member, so it is destroyed before the site, the repository and the grid it works
        // with.
        CountingEditor editor;
    };

private Q_SLOTS:
    void initialState()
    {
        // Used without initEditor(): no repository, no site and no values, yet already visible.
        CountingEditor editor;
        QCOMPARE(editor.editorRepository(), nullptr);
        QCOMPARE(editor.site(), nullptr);
        QVERIFY(!editor.isEditMode());
        QVERIFY(!editor.getContextValue().isValid());
        QVERIFY(!editor.getEditingValue().isValid());
        QVERIFY(!editor.isValidated());
        QVERIFY(!editor.isContextModified());
        QVERIFY(editor.isVisible());
        QVERIFY(!editor.isContextUpdating());
        editor.setVisible(false);
        QVERIFY(!editor.isVisible());
    }

    void validationArguments()
    {
        TestSite site;
        CountingEditor editor;
        PlainRepository repository;
        editor.initEditor(&repository, &site);
        // The value being edited comes first, then the one shown before the edit. The repository
        // was never given a binding, so the arguments carry none and no model index.
        EditorValidationEventArgs args(&editor, QStringLiteral("typed"), QStringLiteral("shown"));
        QVERIFY(args.isValueValid());
        QVERIFY(!args.isHandled());
        QCOMPARE(args.errorHint(), QStringLiteral("Validation Error"));
        QCOMPARE(args.editingValue(), QVariant(QStringLiteral("typed")));
        QCOMPARE(args.editValue(), QVariant(QStringLiteral("shown")));
        QCOMPARE(args.editor(), static_cast<GridEditor *>(&editor));
        QCOMPARE(args.dataBinding(), nullptr);
        QVERIFY(!args.modelIndex().isValid());
        QVERIFY(!args.isEditingValueChanged());
        // Replacing counts even with an equal value.
        args.setEditingValue(QStringLiteral("typed"));
        QVERIFY(args.isEditingValueChanged());
        EditorValidationEventArgs orphan(nullptr, QVariant(), QVariant());
        QCOMPARE(orphan.dataBinding(), nullptr);
    }

    void editModeCreatesTheWidgetOnce()
    {
        Fixture f;
        // Leaving a mode that was never entered destroys nothing, and repeating either switch
        // changes nothing, so one round gives one creation and one destruction.
        f.editor.setEditMode(false);
        QCOMPARE(f.editor.destroyed, 0);
        f.editor.setEditMode(true);
        f.editor.setEditMode(true);
        QCOMPARE(f.editor.created, 1);
        QVERIFY(f.editor.getCellWidget());
        f.editor.setEditMode(false);
        f.editor.setEditMode(false);
        QCOMPARE(f.editor.destroyed, 1);
        QCOMPARE(f.editor.getCellWidget(), nullptr);
    }

    void loadingAValue_data()
    {
        QTest::addColumn<bool>("editMode");
        QTest::newRow("display") << false;
        QTest::newRow("editing") << true;
    }

    void loadingAValue()
    {
        QFETCH(bool, editMode);
        Fixture f;
        QSignalSpy updated(f.view, &GridViewBase::editorUpdated);
        f.editor.setEditMode(editMode);
        // Disabled after the widget was made, so it is the load that has to bring the state to the
        // widget.
        f.site.enabled = false;
        f.editor.updateContext(QStringLiteral("v"));
        QCOMPARE(f.editor.getContextValue(), QVariant(QStringLiteral("v")));
        // Outside edit mode only the context value is filled; the editing value stays invalid.
        QCOMPARE(f.editor.getEditingValue(), editMode ? QVariant(QStringLiteral("v")) : QVariant());
        QVERIFY(f.editor.isValidated());
        QVERIFY(!f.editor.isContextModified());
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0).at(0).value<GridEditor *>(), static_cast<GridEditor *>(&f.editor));
        if (editMode)
            QVERIFY(!f.editor.getCellWidget()->isEnabled());
    }

    void changesWhileUpdatingAreIgnored()
    {
        Fixture f;
        QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("model"));
        // Between begin and end a change is taken as an echo of the load, not as input: the value,
        // the modified flag, the site and the view stay untouched.
        f.editor.beginUpdateContext();
        f.editor.editingValueUpdated(QStringLiteral("typed"));
        f.editor.endUpdateContext();
        QCOMPARE(f.editor.getEditingValue(), QVariant(QStringLiteral("model")));
        QVERIFY(!f.editor.isContextModified());
        QVERIFY(f.site.invalidations.isEmpty());
        QCOMPARE(modifying.count(), 0);
    }

    void anEditIsMarkedModified()
    {
        Fixture f;
        QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
        int validating = 0;
        connect(f.view, &GridViewBase::editorValidating, this, [&validating] { ++validating; });
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("model"));
        // The x goes to the end of the loaded text, giving modelx. The change clears the validated
        // state, tells the view once and leaves one invalidation at the site.
        QTest::keyClicks(f.editor.widget, QStringLiteral("x"));
        QCOMPARE(f.editor.getEditingValue(), QVariant(QStringLiteral("modelx")));
        QVERIFY(f.editor.isContextModified());
        QVERIFY(!f.editor.isValidated());
        QCOMPARE(modifying.count(), 1);
        // Validated only when posted (validateOnEnter).
        QCOMPARE(validating, 0);
        QCOMPARE(f.site.invalidations, QList<bool>({false}));
        // No receiver marks the arguments handled, so the edited value passes and becomes the
        // context value.
        QVERIFY(f.editor.validate());
        QCOMPARE(validating, 1);
        QCOMPARE(f.editor.getContextValue(), QVariant(QStringLiteral("modelx")));
        // Leaving edit mode: nothing counts as modified any more.
        f.editor.setEditMode(false);
        QVERIFY(!f.editor.isContextModified());
    }

    void rejectedAtOnceWithoutValidateOnEnter()
    {
        Fixture f;
        // Now editingValueUpdated() validates on its own, without waiting for a call to
        // validate().
        f.repository.setValidateOnEnter(false);
        QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
        connect(f.view, &GridViewBase::editorValidating, this, [](EditorValidationEventArgs *args) {
            args->setHandled(true);
            args->setValueValid(false);
            args->setErrorHint(QStringLiteral("too long"));
        });
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("ok"));
        f.editor.editingValueUpdated(QStringLiteral("not ok"));
        // A rejected change does not count as one: no modified flag and no report to the view. The
        // rejected text stays as the editing value while the context value keeps the loaded one.
        QVERIFY(!f.editor.isContextModified());
        QCOMPARE(modifying.count(), 0);
        QCOMPARE(f.site.hints, QStringList({QStringLiteral("too long")}));
        QCOMPARE(f.editor.getEditingValue(), QVariant(QStringLiteral("not ok")));
        QCOMPARE(f.editor.getContextValue(), QVariant(QStringLiteral("ok")));
        QVERIFY(!f.editor.isValidated());
    }

    void validationPaths_data()
    {
        // The first five columns set up the case: whether the repository validates, and what the
        // receiver does with the arguments. The last four are the outcome: the result of
        // validate(), the context value after it, the number of signals and the hints the site
        // received.
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("context");
        QTest::addColumn<int>("signals");
        QTest::addColumn<QStringList>("hints");
        // The receiver would reject, but with validation off it is never asked.
        QTest::newRow("disabled") << false << true << false << QString() << QString() << true << "edited" << 0
                                  << QStringList();
        // The receiver looks at the value without marking it handled, so its verdict is not set
        // and the value passes.
        QTest::newRow("unhandled") << true << false << false << QString() << QString() << true << "edited" << 1
                                   << QStringList();
        QTest::newRow("handled valid") << true << true << true << QString() << QString() << true << "edited" << 1
                                       << QStringList();
        QTest::newRow("handled invalid, hint") << true << true << false << "bad" << QString() << false << "model"
                                               << 1 << QStringList({"bad"});
        QTest::newRow("handled invalid, no hint") << true << true << false << "" << QString() << false << "model"
                                                  << 1 << QStringList();
        QTest::newRow("replaced and valid") << true << true << true << QString() << "fixed" << true << "fixed" << 1
                                            << QStringList();
    }

    void validationPaths()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, handled);
        QFETCH(bool, valid);
        QFETCH(QString, hint);
        QFETCH(QString, replacement);
        QFETCH(bool, result);
        QFETCH(QString, context);
        QFETCH(int, signals);
        QFETCH(QStringList, hints);
        Fixture f;
        f.repository.setValidationEnabled(enabled);
        QVariant seenEditing;
        QVariant seenEdit;
        QString defaultHint;
        int calls = 0;
        // The check inside this receiver leaves only the lambda when it fails; the test function
        // goes on with the failure recorded.
        connect(f.view, &GridViewBase::editorValidating, this, [&](EditorValidationEventArgs *args) {
            ++calls;
            seenEditing = args->editingValue();
            seenEdit = args->editValue();
            defaultHint = args->errorHint();
            QVERIFY(!args->isEditingValueChanged());
            if (!replacement.isEmpty())
                args->setEditingValue(replacement);
            if (handled) {
                args->setHandled(true);
                args->setValueValid(valid);
                // A null hint leaves the default text standing; any other hint replaces it.
                if (!hint.isNull())
                    args->setErrorHint(hint);
            }
        });
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("model"));
        f.editor.setEditingValue(QStringLiteral("edited"));
        QCOMPARE(f.editor.validate(), result);
        QCOMPARE(calls, signals);
        QCOMPARE(f.editor.getContextValue(), QVariant(context));
        QCOMPARE(f.site.hints, hints);
        if (signals) {
            QCOMPARE(seenEditing, QVariant(QStringLiteral("edited")));
            QCOMPARE(seenEdit, QVariant(QStringLiteral("model")));
            QCOMPARE(defaultHint, QStringLiteral("Validation Error"));
        }
        if (!replacement.isEmpty()) {
            // The receiver's value is pushed back into the widget.
            QCOMPARE(f.editor.widget->text(), replacement);
            QCOMPARE(f.editor.getEditingValue(), QVariant(replacement));
        }
        // A value a receiver accepted is not asked about again.
        if (result && enabled && handled) {
            // An accepted value keeps its validated state, so the second validate() succeeds
            // without a signal and the count stays.
            QVERIFY(f.editor.isValidated());
            QVERIFY(f.editor.validate());
            QCOMPARE(calls, signals);
        }
    }

    void immediatePostAsksTheViewToPost()
    {
        Fixture f;
        f.repository.setImmediatePost(true);
        QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
        f.editor.setEditMode(true);
        f.editor.updateContext(QStringLiteral("model"));
        // Without an editing cell the view has nothing to post; the editor
        // still reports the change before asking for the post.
        f.editor.editingValueUpdated(QStringLiteral("new"));
        QCOMPARE(modifying.count(), 1);
        QVERIFY(f.editor.isContextModified());
    }

    void toolTipOnlyForCutText_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("hintVisible");
        // The same text is painted in 400 and in 30 pixels; only the narrow cell cuts it, and only
        // visible hints then give a tip.
        QTest::addColumn<bool>("tip");
        QTest::newRow("wide") << 400 << true << false;
        QTest::newRow("narrow") << 30 << true << true;
        QTest::newRow("narrow, hints off") << 30 << false << false;
    }

    void toolTipOnlyForCutText()
    {
        QFETCH(int, width);
        QFETCH(bool, hintVisible);
        QFETCH(bool, tip);
        GridStringEditorRepository repository;
        repository.setHintVisible(hintVisible);
        TestSite site;
        site.rect = QRect(0, 0, width, 24);
        GridStringEditor editor;
        editor.initEditor(&repository, &site);
        const QString text = QStringLiteral("a rather long cell text");
        editor.updateContext(text);
        // Whether the text is cut is found out while painting, so a fresh load has no tip before
        // the first paint.
        QVERIFY(editor.getToolTipText().isEmpty());
        paintEditor(&editor, siteOption(site));
        QCOMPARE(editor.getToolTipText(), tip ? text : QString());
    }

    void oneEditorPaintingManyCellsMeasuresEachText()
    {
        // One editor paints every cell of a column and keeps the widths it
        // measured; a text must still count as cut only by its own width, in
        // the font and at the resolution it is painted with now.
        GridStringEditorRepository repository;
        repository.setHintVisible(true);
        TestSite site;
        GridStringEditor editor;
        editor.initEditor(&repository, &site);
        const QString shortText = QStringLiteral("short cell text");
        const QString longText = QStringLiteral("a much longer cell text that cannot fit in the column");
        GridEditorStyleOption option = siteOption(site);
        // Gives the font metrics the resolution of an image, which is what the cells are painted
        // on.
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        // The short text fits with 40 pixels to spare; the check below makes sure that the long
        // one does not.
        const int width = QFontMetrics(option.font, &image).boundingRect(shortText).width() + 40;
        option.rect = QRect(0, 0, width, 24);
        QVERIFY(QFontMetrics(option.font, &image).boundingRect(longText).width() > width);
        // The resolution changes the width of a font sized in points only.
        QVERIFY(option.font.pointSizeF() > 0);
        QFont bigFont = option.font;
        bigFont.setPointSizeF(option.font.pointSizeF() * 4);
        QVERIFY(QFontMetrics(bigFont, &image).boundingRect(shortText).width() > width);

        // Loads a text, paints it once and returns the tip that painting decided. The resolution
        // is set before the painter is opened, because a painter takes the metrics of its device
        // as it begins.
        auto paintCell = [&](const QString &text, const GridEditorStyleOption &cellOption, int dotsPerMeter) {
            editor.updateContext(text);
            QImage cell(cellOption.rect.size(), QImage::Format_ARGB32_Premultiplied);
            cell.setDotsPerMeterX(dotsPerMeter);
            cell.setDotsPerMeterY(dotsPerMeter);
            cell.fill(Qt::white);
            QPainter painter(&cell);
            editor.paintEvent(painter, cellOption);
            return editor.getToolTipText();
        };
        const int normal = image.dotsPerMeterY();
        // The second round meets texts that were already measured, so a width kept for the wrong
        // text would show up.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(paintCell(shortText, option, normal), QString());
            QCOMPARE(paintCell(longText, option, normal), longText);
        }
        GridEditorStyleOption bigOption = option;
        bigOption.font = bigFont;
        // Same text, same cell, but a font four times as large: a width kept without its font
        // would miss the cut here or report one in the next call.
        QCOMPARE(paintCell(shortText, bigOption, normal), shortText);
        QCOMPARE(paintCell(shortText, option, normal), QString());
        // Four times the resolution makes the same point size four times as wide.
        QCOMPARE(paintCell(shortText, option, normal * 4), shortText);
        // Back at the normal resolution the text fits again, so the wide result must not have
        // replaced the normal one.
        QCOMPARE(paintCell(shortText, option, normal), QString());
    }
};

QTEST_MAIN(tst_GridEditorBase)
#include "tst_grideditorbase.moc"
