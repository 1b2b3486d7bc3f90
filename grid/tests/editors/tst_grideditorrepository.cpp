/*
 * Checks how an editor repository keeps its settings, tells its live editors about a change, and
 * turns values into text. Editors are tied to a repository with initEditor, and the updates
 * counter of a CountingEditor shows how often the repository reached it. Settings of the base kind
 * are swept from one table, in which a row says what writing the held value and then another value
 * must cost in notifications. The remaining tests pass a view or a data binding to initialize,
 * after which text can come from the view's signal and default values are kept in the binding.
 */
#include "editortestsupport.h"

#include "gridbase.h"
#include "grideditoreventargs.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridstringeditor.h"
#include "gridviewbase.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QIntValidator>
#include <QtTest/QTest>

#include <functional>

namespace {

// A repository of the plain base kind: converts with QVariant::toString.
class PlainRepository : public GridEditorRepository
{
public:
    // A new object comes back from each call; the repository's editors() list is filled by
    // initEditor, which the tests call themselves.
    GridEditor *createEditor() override { return new CountingEditor; }
    using GridEditorRepository::setDefaultDisplayValue;
    using GridEditorRepository::setDefaultEditValue;
};

// One setting of the table: a write of the value already held, a write of a different one, and the
// updates each of them must cause in an attached editor.
struct Setter
{
    const char *name;
    // Some rows write back what the getter returns, others write a literal such as
    // setEnabled(true). The literals count as "same" because they equal the defaults checked in
    // defaults(); if a default changes, its row must change with it.
    std::function<void(GridEditorRepository &)> same;
    std::function<void(GridEditorRepository &)> other;
    // 0 means that writing the held value tells nobody, 1 that the setter notifies even though
    // nothing changed.
    int notificationsForSame;
    // Counted apart from the first write: the test adds the two numbers.
    int notificationsForOther;
};

// The repositories get a bare pointer, so the validator is a function static that outlives each
// repository built in a test.
QValidator *sharedValidator()
{
    static QIntValidator validator;
    return &validator;
}

// Built once at the first call and constant afterwards, so an index handed out by
// notifications_data() still finds the same row in notifications().
const QList<Setter> &setters()
{
    // Icon, validationEnabled and locale notify on the same value too, so their rows hold even if
    // the theme has no such icon or German is already the default locale. For immediatePost both
    // numbers are 0: the editors are not told of it at all.
    static const QList<Setter> list = {
        {"alignment", [](GridEditorRepository &r) { r.setAlignment(r.alignment()); },
         [](GridEditorRepository &r) { r.setAlignment(Qt::AlignCenter); }, 0, 1},
        {"icon", [](GridEditorRepository &r) { r.setIcon(r.icon()); },
         [](GridEditorRepository &r) { r.setIcon(QIcon::fromTheme(QStringLiteral("edit-copy"))); }, 1, 1},
        {"iconAlignment", [](GridEditorRepository &r) { r.setIconAlignment(r.iconAlignment()); },
         [](GridEditorRepository &r) { r.setIconAlignment(Qt::AlignRight); }, 0, 1},
        {"enabled", [](GridEditorRepository &r) { r.setEnabled(true); },
         [](GridEditorRepository &r) { r.setEnabled(false); }, 0, 1},
        {"editable", [](GridEditorRepository &r) { r.setEditable(true); },
         [](GridEditorRepository &r) { r.setEditable(false); }, 0, 1},
        {"transparentBackground", [](GridEditorRepository &r) { r.setTransparentBackground(true); },
         [](GridEditorRepository &r) { r.setTransparentBackground(false); }, 0, 1},
        {"editorActivationPolicy",
         [](GridEditorRepository &r) { r.setEditorActivationPolicy(r.editorActivationPolicy()); },
         [](GridEditorRepository &r) { r.setEditorActivationPolicy(GridEditor::ActivateByKeyPress); }, 0, 1},
        {"autoSelect", [](GridEditorRepository &r) { r.setAutoSelect(true); },
         [](GridEditorRepository &r) { r.setAutoSelect(false); }, 0, 1},
        {"hintVisible", [](GridEditorRepository &r) { r.setHintVisible(true); },
         [](GridEditorRepository &r) { r.setHintVisible(false); }, 0, 1},
        {"validateOnEnter", [](GridEditorRepository &r) { r.setValidateOnEnter(true); },
         [](GridEditorRepository &r) { r.setValidateOnEnter(false); }, 0, 1},
        {"validationEnabled", [](GridEditorRepository &r) { r.setValidationEnabled(true); },
         [](GridEditorRepository &r) { r.setValidationEnabled(false); }, 1, 1},
        {"validator", [](GridEditorRepository &r) { r.setValidator(nullptr); },
         [](GridEditorRepository &r) { r.setValidator(sharedValidator()); }, 0, 1},
        {"locale", [](GridEditorRepository &r) { r.setLocale(r.locale()); },
         [](GridEditorRepository &r) { r.setLocale(QLocale(QLocale::German)); }, 1, 1},
        {"immediatePost", [](GridEditorRepository &r) { r.setImmediatePost(false); },
         [](GridEditorRepository &r) { r.setImmediatePost(true); }, 0, 0},
    };
    return list;
}

} // namespace

class tst_GridEditorRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Reads a repository on which initialize was never called, so there is neither a view nor a
    // binding behind the getters.
    void defaults()
    {
        PlainRepository r;
        // Comparing the raw number also catches a change in the value of the combined flags, not
        // just a different choice of flags.
        QCOMPARE(int(r.alignment()), 0x82);
        QVERIFY(r.icon().isNull());
        QCOMPARE(int(r.iconAlignment()), 0x81);
        QVERIFY(r.isEnabled());
        QVERIFY(r.isEditable());
        QVERIFY(r.transparentBackground());
        QCOMPARE(int(r.editorActivationPolicy()), 0x138);
        QVERIFY(r.autoSelect());
        QVERIFY(r.isHintVisible());
        QVERIFY(r.validateOnEnter());
        QVERIFY(r.isValidationEnabled());
        QCOMPARE(r.validator(), nullptr);
        // A default-constructed QLocale is the application's default locale, so the check does not
        // depend on the machine's language.
        QCOMPARE(r.locale(), QLocale());
        QVERIFY(!r.immediatePost());
        QCOMPARE(r.view(), nullptr);
        QCOMPARE(r.dataBinding(), nullptr);
        QVERIFY(r.editors().isEmpty());
        // The plain kind answers -1 even for a text that is not empty, whereas widthForHeight
        // measures its text.
        QCOMPARE(r.heightForWidth(100, QFont(), QStringLiteral("x")), -1);
        // Before initialize there is no binding to keep default values.
        r.setDefaultValue(5, Qt::DisplayRole);
        QVERIFY(!r.defaultValue(Qt::DisplayRole).isValid());
        r.changed(); // neither editors nor a view: nothing to tell
    }

    void notifications_data()
    {
        // The column carries an index because a Setter holds function objects and is not a
        // registered meta type.
        QTest::addColumn<int>("setter");
        for (int i = 0; i < setters().size(); ++i)
            QTest::newRow(setters().at(i).name) << i;
    }

    // Two editors on two sites share one repository, so a notification that stops at the first
    // editor shows up in the second counter.
    void notifications()
    {
        QFETCH(int, setter);
        const Setter &s = setters().at(setter);
        PlainRepository r;
        TestSite siteA;
        TestSite siteB;
        CountingEditor a;
        CountingEditor b;
        a.initEditor(&r, &siteA);
        b.initEditor(&r, &siteB);
        // initEditor itself updates the editor once. The counters are cleared next, so that the
        // table's numbers cover the setters alone.
        QCOMPARE(a.updates, 1);
        a.updates = b.updates = 0;
        // The same value has to be written first: after other() has run setEnabled(false), for
        // instance, setEnabled(true) would be a real change.
        s.same(r);
        QCOMPARE(a.updates, s.notificationsForSame);
        QCOMPARE(b.updates, s.notificationsForSame);
        s.other(r);
        // The counters are not cleared between the two writes, so the sums are compared: icon
        // gives 1 + 1 = 2, alignment 0 + 1 = 1.
        QCOMPARE(a.updates, s.notificationsForSame + s.notificationsForOther);
        QCOMPARE(b.updates, s.notificationsForSame + s.notificationsForOther);
    }

    // An editor joins the list in initEditor, in order of the calls, and leaves it when it is
    // deleted.
    void liveEditorList()
    {
        auto *r = new PlainRepository;
        TestSite site;
        auto *a = new CountingEditor;
        auto *b = new CountingEditor;
        a->initEditor(r, &site);
        b->initEditor(r, &site);
        QCOMPARE(r->editors(), QList<GridEditor *>({a, b}));
        delete a;
        QCOMPARE(r->editors(), QList<GridEditor *>({b}));
        // The deleted editor must be off the list by now, or this call would go through a dangling
        // pointer.
        r->changed();
        // One update came from initEditor and one from changed(); deleting the other editor caused
        // none.
        QCOMPARE(b->updates, 2);
        delete b;
        QVERIFY(r->editors().isEmpty());
        delete r;
    }

    // With no view to ask, the text is the plain QVariant conversion, and an invalid value gives
    // an empty text.
    void valueToTextWithoutView()
    {
        PlainRepository r;
        QCOMPARE(r.valueToText(42), QStringLiteral("42"));
        QCOMPARE(r.valueToText(QVariant()), QString());
    }

    // The handled flag decides, not the text: a handled empty text replaces "42", while a text set
    // without the flag is dropped.
    void valueToTextThroughTheView_data()
    {
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("receiverText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not handled") << false << QString() << QStringLiteral("42");
        QTest::newRow("handled without a text") << true << QString() << QString();
        QTest::newRow("handled with a text") << true << QStringLiteral("forty-two") << QStringLiteral("forty-two");
        QTest::newRow("text without handled") << false << QStringLiteral("ignored") << QStringLiteral("42");
    }

    void valueToTextThroughTheView()
    {
        QFETCH(bool, handled);
        QFETCH(QString, receiverText);
        QFETCH(QString, expected);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        QVERIFY(view);
        PlainRepository r;
        // The view alone is enough for the signal; the binding may be null.
        r.initialize(view, nullptr);
        QVariant seenValue;
        GridEditorRepository *seenRepository = nullptr;
        connect(view, &GridViewBase::editorValueToText, this, [&](EditorValueToTextEventArgs *args) {
            seenValue = args->value();
            seenRepository = args->repository();
            // Skipped for an empty text, so the row "handled without a text" leaves the arguments'
            // text as the repository made it.
            if (!receiverText.isEmpty())
                args->setText(receiverText);
            args->setHandled(handled);
        });
        QCOMPARE(r.valueToText(42), expected);
        QCOMPARE(seenValue, QVariant(42));
        QCOMPARE(seenRepository, &r);
        // The width hint takes its text from the same place.
        const QFont font = QApplication::font();
        const QFontMetrics metrics(font);
        const int width = r.widthForHeight(20, font, 42);
        // An empty text yields -1 instead of a width. Otherwise the width is that of the text plus
        // one font height, so the row "text without handled" measures "42", not "ignored".
        if (expected.isEmpty())
            QCOMPARE(width, -1);
        else
            QCOMPARE(width, metrics.size(Qt::TextSingleLine, expected).width() + metrics.height());
    }

    void initializeGivesTheBindingTheKindsDefaults_data()
    {
        QTest::addColumn<bool>("autoValue");
        QTest::newRow("plain binding") << false;
        QTest::newRow("auto-value binding") << true;
    }

    // A plain binding receives the repository's display and edit defaults during initialize; a
    // binding with auto values receives none.
    void initializeGivesTheBindingTheKindsDefaults()
    {
        QFETCH(bool, autoValue);
        GridModelDataBinding binding(nullptr, 0);
        binding.setAutoValue(autoValue);
        PlainRepository r;
        // Both defaults have to be set before initialize, which is the step that hands them to the
        // binding.
        r.setDefaultDisplayValue(QStringLiteral("shown"));
        r.setDefaultEditValue(7);
        r.initialize(nullptr, &binding);
        QCOMPARE(r.dataBinding(), &binding);
        if (autoValue) {
            QVERIFY(binding.defaultValues().isEmpty());
        } else {
            QCOMPARE(binding.defaultValue(Qt::DisplayRole), QVariant(QStringLiteral("shown")));
            QCOMPARE(binding.defaultValue(Qt::EditRole), QVariant(7));
        }
        // After initialize the repository reads and writes default values through the binding,
        // with auto values or without. The tool tip role is used because initialize put nothing
        // there.
        r.setDefaultValue(9, Qt::ToolTipRole);
        QCOMPARE(r.defaultValue(Qt::ToolTipRole), QVariant(9));
        r.removeDefaultValue(Qt::ToolTipRole);
        // Removed through the repository but read from the binding, which shows that both look at
        // the same store.
        QVERIFY(!binding.defaultValue(Qt::ToolTipRole).isValid());
    }

    void stringRepositoryDefaults()
    {
        GridModelDataBinding binding(nullptr, 0);
        GridStringEditorRepository r;
        QCOMPARE(r.inputMask(), QString());
        QCOMPARE(r.echoMode(), QLineEdit::Normal);
        // The same limit as the default of QLineEdit.
        QCOMPARE(r.maxLength(), 32767);
        QVERIFY(!r.isHLink());
        r.initialize(nullptr, &binding);
        QCOMPARE(binding.defaultValue(Qt::DisplayRole), QVariant(QString()));
        QCOMPARE(binding.defaultValue(Qt::EditRole), QVariant(QString()));
        // The caller owns the editor it gets, hence the delete below.
        GridEditor *editor = r.createEditor();
        QVERIFY(dynamic_cast<GridStringEditor *>(editor));
        delete editor;
    }

    // The setters of the string kind do not compare with the held value: four writes that change
    // nothing still give four updates, where alignment in the base kind gives none.
    void stringSettersAlwaysNotify()
    {
        GridStringEditorRepository r;
        TestSite site;
        CountingEditor editor;
        editor.initEditor(&r, &site);
        editor.updates = 0;
        r.setInputMask(r.inputMask());
        r.setEchoMode(r.echoMode());
        r.setMaxLength(r.maxLength());
        r.setHLink(r.isHLink());
        QCOMPARE(editor.updates, 4);
    }
};

QTEST_MAIN(tst_GridEditorRepository)
#include "tst_grideditorrepository.moc"
