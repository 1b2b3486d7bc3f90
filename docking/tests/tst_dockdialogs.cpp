// What users meet around the docking rather than in it: a dialog opened
// over it, the font changed while it shows, and panels the application
// moves while the user types elsewhere. A fuel station's till as an
// application writes it: a shift log and a stock list as documents, a Pumps
// panel docked at the right, a Prices panel floating, a Fill-up form pinned
// at the left edge and a Notes panel holding a plain label, each form with a
// field and a button that asks the user something; a menu bar on the
// standard keys. Every dialog it opens (its own, a message box, a file
// dialog), from every place (the main window, a docked, a floating and a
// slid-out panel), worked with Alt, mnemonics, typing and Escape and
// answered by mouse and keys: nothing behind it runs, a slid-out panel stays
// out under it, and the keyboard is back where it was once it closes. The
// font changed while it shows, under every style of the suite: every
// caption takes it. Every command that moves a panel, given while the user
// types elsewhere: the keyboard stays there. Built twice: on the offscreen
// platform, and under an X server with a window manager for the panels
// moved, whose windows the window system activates or not.
#include "docktesthelpers.h"
#include "dockstylehelpers.h"
#include "dockkeyboardhelpers.h"

#include "dockautohidelayoutpanel.h"
#include "dockautohidelayoutpanel_p.h"
#include "dockautohidewindow.h"
#include "dockautohidewindow_p.h"
#include "dockdocumentpanel.h"
#include "dockmainwindow.h"
#include "docktabbedlayoutpanel.h"
#include "docktitlebar.h"
#include "docktoolbar.h"
#include "dockwindow.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>


namespace {

using namespace DockKeyboard;

// A panel's form: a field and the button that asks about it.
struct Form
{
    QWidget *widget = nullptr;
    QLineEdit *field = nullptr;
    QPushButton *button = nullptr;
};

Form makeForm(const QString &name, const QString &buttonText)
{
    Form form;
    form.widget = new QWidget;
    auto *rows = new QFormLayout(form.widget);
    form.field = new QLineEdit;
    form.field->setObjectName(name);
    form.button = new QPushButton(buttonText);
    form.button->setObjectName(name + QStringLiteral(" button"));
    rows->addRow(QStringLiteral("Amount"), form.field);
    rows->addRow(form.button);
    return form;
}

class Till
{
public:
    Till()
    {
        main.setWindowTitle(QStringLiteral("Till"));
        QMenu *file = main.menuBar()->addMenu(QStringLiteral("&File"));
        view = main.menuBar()->addMenu(QStringLiteral("&View"));
        QMenu *options = main.menuBar()->addMenu(QStringLiteral("&Options"));
        menus = { file, view, options };
        for (QMenu *menu : std::as_const(menus))
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { ++behind; });
        // The window's own command on the standard keys.
        ask = file->addAction(QStringLiteral("&Discount..."));
        ask->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        QObject::connect(ask, &QAction::triggered, ask, [this] { open(&main); });
        QAction *save = file->addAction(QStringLiteral("&Save shift"));
        save->setShortcut(QKeySequence::Save);
        QObject::connect(save, &QAction::triggered, save, [this] { ++behind; });
        options->addAction(QStringLiteral("&Prices"));

        DockPanelManager *m = manager();
        // Sliding back is driven by the tests, never by the clock.
        m->options().setAutoHideInactiveInterval(60 * 60 * 1000);
        m->options().setAutoHideAnimationEnabled(false);

        shiftLog = document(QStringLiteral("shift.log"), QStringLiteral("shift log"));
        stock = document(QStringLiteral("stock.csv"), QStringLiteral("stock"));
        shiftLog->activate();

        pumps = panel(QStringLiteral("Pumps"), Orvane::RightDockPanelArea, QStringLiteral("pump"),
                      QStringLiteral("&Reset"));
        prices = panel(QStringLiteral("Prices"), Orvane::RightDockPanelArea, QStringLiteral("price"),
                       QStringLiteral("&Update"));
        fillUp = panel(QStringLiteral("Fill-up"), Orvane::LeftDockPanelArea, QStringLiteral("litres"),
                       QStringLiteral("&Save"));
        fillUp->setFeatures(fillUp->features() | DockWidgetPanel::DockPanelHoverShow);
        notes = m->addDockPanel(QStringLiteral("Notes"), QSize(260, 120), Orvane::BottomDockPanelArea);
        notes->setId(QStringLiteral("notes"));
        notes->setWidget(new QLabel(QStringLiteral("Pump 2 out of order")));
        view->addAction(notes->visibleAction());
        main.setGeometry(40, 40, 960, 640);
    }

    DockPanelManager *manager() const { return main.dockPanelManager(); }

    DockDocumentPanel *document(const QString &name, const QString &editorName)
    {
        DockDocumentPanel *doc = manager()->addDocumentPanel(name);
        doc->setId(name);
        auto *editor = new QPlainTextEdit;
        editor->setObjectName(editorName);
        doc->setWidget(editor);
        view->addAction(doc->visibleAction());
        return doc;
    }

    DockWidgetPanel *panel(const QString &caption, Orvane::DockPanelArea area, const QString &name,
                           const QString &buttonText)
    {
        DockWidgetPanel *p = manager()->addDockPanel(caption, QSize(240, 200), area);
        p->setId(caption.toLower());
        const Form form = makeForm(name, buttonText);
        p->setWidget(form.widget);
        forms.insert(p, form);
        QObject::connect(form.button, &QPushButton::clicked, form.button, [this, p] { open(p->window()); });
        QObject::connect(form.field, &QLineEdit::returnPressed, form.field, [this, p] { open(p->window()); });
        view->addAction(p->visibleAction());
        return p;
    }

    // Prices floats; Fill-up is pinned at the left edge.
    void arrange()
    {
        manager()->setDockPanelFloat(prices, true);
        if (QWidget *window = pricesWindow())
            window->setGeometry(120, 720, 320, 200);
        manager()->setDockPanelAutoHide(fillUp, true);
    }

    QWidget *pricesWindow() const { return qobject_cast<DockWindow *>(prices->topDockWindow()); }
    QPlainTextEdit *editorOf(DockWidgetPanel *doc) const { return qobject_cast<QPlainTextEdit *>(doc->widget()); }
    DockAutoHideLayoutPanel *leftEdge() const
    {
        return manager()->orv_d().layoutEngine->autoHidePanels[0];
    }
    DockAutoHideWindow *slide() const
    {
        DockAutoHideLayoutPanel *edge = leftEdge();
        return edge != nullptr ? edge->orv_d().slideWindow : nullptr;
    }
    bool fillUpOut() const
    {
        DockAutoHideWindow *window = slide();
        return window != nullptr && window->group() == fillUp->parentPanel() && !window->isAnimating()
            && fillUp->isVisible();
    }

    // The dialog the next command opens, and what it was answered.
    QString kind;
    QString answer;
    int opened = 0;
    QString directory;

    void open(QWidget *parent)
    {
        ++opened;
        if (kind == QLatin1String("own dialog")) {
            QDialog dialog(parent);
            dialog.setWindowTitle(QStringLiteral("Fill-up"));
            auto *rows = new QFormLayout(&dialog);
            auto *amount = new QLineEdit;
            amount->setObjectName(QStringLiteral("amount"));
            auto *note = new QLineEdit;
            note->setObjectName(QStringLiteral("note"));
            rows->addRow(QStringLiteral("&Litres"), amount);
            rows->addRow(QStringLiteral("N&ote"), note);
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            rows->addRow(buttons);
            QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
            QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
            answer = dialog.exec() == QDialog::Accepted
                ? QStringLiteral("accepted %1/%2").arg(amount->text(), note->text())
                : QStringLiteral("rejected");
        } else if (kind == QLatin1String("message box")) {
            const QMessageBox::StandardButton button =
                QMessageBox::question(parent, QStringLiteral("Fill-up"), QStringLiteral("Save 40 litres on pump 3?"));
            answer = button == QMessageBox::Yes ? QStringLiteral("yes")
                : button == QMessageBox::No     ? QStringLiteral("no")
                                                : QStringLiteral("other");
        } else {
            const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Receipt"), directory, QString(),
                                                              nullptr, QFileDialog::DontUseNativeDialog);
            answer = file.isEmpty() ? QStringLiteral("no file") : file;
        }
    }

    DockMainWindow main;
    QMenu *view = nullptr;
    QList<QMenu *> menus;
    QAction *ask = nullptr;
    QPointer<DockDocumentPanel> shiftLog;
    QPointer<DockDocumentPanel> stock;
    QPointer<DockWidgetPanel> pumps;
    QPointer<DockWidgetPanel> prices;
    QPointer<DockWidgetPanel> fillUp;
    QPointer<DockWidgetPanel> notes;
    QHash<DockWidgetPanel *, Form> forms;
    // Commands of the window behind that ran: menus opened, actions.
    int behind = 0;
};

void showTill(Till &till)
{
    till.main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&till.main, patience()));
    X11_WAIT_FOR_SETTLED(&till.main);
    till.arrange();
    QWidget *floating = till.pricesWindow();
    QVERIFY(floating != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(floating, patience()));
    X11_WAIT_FOR_SETTLED(floating);
    QVERIFY(till.fillUp->isAutoHide());
    QTRY_VERIFY(till.leftEdge() != nullptr && till.leftEdge()->isVisible());
    DOCK_CHECK(*till.manager());
}

// Slides Fill-up out by a click on its tab at the left edge, as the user
// does: the panel takes the keyboard.
bool slideOutByClick(Till &till)
{
    QTabBar *strip = till.leftEdge()->sideBar();
    if (strip == nullptr || strip->count() != 1)
        return false;
    const QPoint at = strip->tabRect(0).center();
    QCursor::setPos(strip->mapToGlobal(at));
    if (!click(strip, at))
        return false;
    return QTest::qWaitFor([&till] { return till.fillUpOut(); }, patience());
}

// Slides Fill-up out by resting the pointer on its tab: the keyboard stays
// where the user types.
bool slideOutByHover(Till &till)
{
    QTabBar *strip = till.leftEdge()->sideBar();
    if (strip == nullptr || strip->count() != 1)
        return false;
    const QPoint at = strip->tabRect(0).center();
    QCursor::setPos(strip->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(strip->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    return QTest::qWaitFor([&till] { return till.fillUpOut(); }, patience());
}

// The countdown that slides a panel back once the keyboard has left it,
// run to its end as the clock would.
void runCountdown(Till &till)
{
    DockAutoHideWindow *window = till.slide();
    if (window != nullptr && window->orv_d().closeTimer.isActive())
        QMetaObject::invokeMethod(window, "closeTimeout");
}

// Keys pressed where the user presses them: in the window that has the
// keyboard.
void key(QWidget *window, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    windowSystemKey(window->windowHandle(), code, modifiers, text);
}

void tapAlt(QWidget *window)
{
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

void typeDigits(QWidget *window, const QString &digits)
{
    for (const QChar c : digits)
        key(window, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
}

// Keys that reach a widget of another window than the dialog's.
class KeysBehind : public QObject
{
public:
    explicit KeysBehind(QWidget *dialog)
        : m_dialog(dialog)
    {
        qApp->installEventFilter(this);
    }
    ~KeysBehind() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::Shortcut) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() != m_dialog)
            received.append(describe(static_cast<QWidget *>(watched)));
        return false;
    }

    QStringList received;

private:
    QPointer<QWidget> m_dialog;
};

QPushButton *buttonOf(QWidget *dialog, const QString &kind, const QString &answer)
{
    if (kind == QLatin1String("message box")) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        return box != nullptr ? qobject_cast<QPushButton *>(box->button(QMessageBox::Yes)) : nullptr;
    }
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    if (buttons == nullptr)
        return nullptr;
    const bool accept = kind == QLatin1String("own dialog") && answer == QLatin1String("mouse");
    return buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
}

QString expectedAnswer(const QString &kind, const QString &answer)
{
    if (kind == QLatin1String("own dialog"))
        return answer == QLatin1String("Escape") ? QStringLiteral("rejected") : QStringLiteral("accepted 40/ok");
    if (kind == QLatin1String("message box"))
        return answer == QLatin1String("Escape") ? QStringLiteral("no") : QStringLiteral("yes");
    return QStringLiteral("no file");
}

} // namespace

class tst_DockDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dialogsOverEveryPlace_data();
    void dialogsOverEveryPlace();
    void slidBackWithTheKeyboardElsewhere_data();
    void slidBackWithTheKeyboardElsewhere();
    void captionsFollowTheFont_data();
    void captionsFollowTheFont();
    void movesLeaveTheKeyboard_data();
    void movesLeaveTheKeyboard();
    void userActsStillGiveThePanelTheKeyboard_data();
    void userActsStillGiveThePanelTheKeyboard();
};

void tst_DockDialogs::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints\\(\\)|grabbing the (mouse|keyboard)|raise\\(\\))).*")));
}

void tst_DockDialogs::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names.append(QString::fromLatin1(widget->metaObject()->className()));
    }
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1Char(' '))));
}

void tst_DockDialogs::dialogsOverEveryPlace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("answer");
    for (const char *kind : { "own dialog", "message box", "file dialog" }) {
        for (const char *place : { "main window", "docked panel", "floating panel", "slid-out panel" }) {
            for (const char *answer : { "mouse", "keys", "Escape" }) {
                // A file dialog the user closes at once: by its Cancel
                // button or Escape.
                if (QByteArray(kind) == "file dialog" && QByteArray(answer) == "keys")
                    continue;
                QTest::addRow("%s from the %s, answered by %s", kind, place, answer)
                    << QString::fromLatin1(kind) << QString::fromLatin1(place) << QString::fromLatin1(answer);
            }
        }
    }
}

// The user works in a place, opens a dialog there (by a click on the form's
// button when answering by mouse, else by Return in the field or the
// window's Ctrl+D), taps Alt, types, presses the mnemonic of a button behind
// and one of the dialog's, and answers it. In the main window Fill-up is out
// by the pointer meanwhile, the dialog over its window.
void tst_DockDialogs::dialogsOverEveryPlace()
{
    QFETCH(QString, kind);
    QFETCH(QString, place);
    QFETCH(QString, answer);
    Till till;
    QTemporaryDir receipts;
    QVERIFY(receipts.isValid());
    till.directory = receipts.path();
    till.kind = kind;
    showTill(till);
    if (QTest::currentTestFailed())
        return;

    QWidget *before = nullptr;
    DockWidgetPanel *from = nullptr;
    if (place == QLatin1String("main window")) {
        before = till.editorOf(till.shiftLog);
        QVERIFY(workIn(before));
        QVERIFY(type(QStringLiteral("ab"), [before] { return textOf(before); }));
        QVERIFY(slideOutByHover(till));
        QCOMPARE(QApplication::focusWidget(), before);
    } else {
        from = place == QLatin1String("docked panel") ? till.pumps.data()
            : place == QLatin1String("floating panel") ? till.prices.data()
                                                         : till.fillUp.data();
        if (from == till.fillUp)
            QVERIFY(slideOutByClick(till));
        before = till.forms.value(from).field;
        QVERIFY(workIn(before));
        QVERIFY(type(QStringLiteral("ab"), [before] { return textOf(before); }));
    }
    QWidget *window = before->window();
    const QString textBefore = textOf(before);

    QStringList faults;
    bool ran = false;
    const auto script = [&] {
        ran = true;
        if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, patience())) {
            faults << QStringLiteral("no dialog opened");
            return;
        }
        QWidget *dialog = QApplication::activeModalWidget();
        const int behindBefore = till.behind;
        if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, patience()))
            faults << QStringLiteral("the dialog is not the active window: %1").arg(describe(QApplication::activeWindow()));
        KeysBehind keysBehind(dialog);
        // The user's eyes and pointer go to the dialog.
        const QPoint centre = dialog->rect().center();
        QCursor::setPos(dialog->mapToGlobal(centre));
        QTest::mouseMove(dialog, centre);
        tapAlt(dialog);
        typeDigits(dialog, QStringLiteral("40"));
        // The mnemonic of the button behind: the dialog's window takes it.
        key(dialog, Qt::Key_S, Qt::AltModifier);
        if (kind == QLatin1String("own dialog")) {
            key(dialog, Qt::Key_O, Qt::AltModifier);
            key(dialog, Qt::Key_O, Qt::NoModifier, QStringLiteral("o"));
            key(dialog, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
            const auto *amount = dialog->findChild<QLineEdit *>(QStringLiteral("amount"));
            const auto *note = dialog->findChild<QLineEdit *>(QStringLiteral("note"));
            if (amount == nullptr || amount->text() != QLatin1String("40") || note == nullptr
                || note->text() != QLatin1String("ok"))
                faults << QStringLiteral("the dialog's fields read \"%1\" and \"%2\"")
                              .arg(amount != nullptr ? amount->text() : QString(),
                                   note != nullptr ? note->text() : QString());
        } else if (kind == QLatin1String("file dialog")) {
            auto *name = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (name == nullptr || name->window() != dialog || name->text() != QLatin1String("40"))
                faults << QStringLiteral("the file name did not take the typing: the focus is on %1")
                              .arg(describe(QApplication::focusWidget()));
        }
        // The dialog is up for as long as the user reads it: a panel slid
        // out stays out.
        runCountdown(till);
        if (place == QLatin1String("main window") || place == QLatin1String("slid-out panel")) {
            if (!till.fillUpOut())
                faults << QStringLiteral("Fill-up slid back under the dialog");
        }
        if (till.behind != behindBefore)
            faults << QStringLiteral("%1 commands of the window behind ran").arg(till.behind - behindBefore);
        if (!keysBehind.received.isEmpty())
            faults << QStringLiteral("keys reached %1").arg(keysBehind.received.join(QStringLiteral(", ")));
        for (QMenu *menu : std::as_const(till.menus)) {
            if (menu->isVisible())
                faults << QStringLiteral("the menu %1 opened").arg(menu->title());
        }
        if (till.main.menuBar()->activeAction() != nullptr)
            faults << QStringLiteral("the menu bar behind took Alt");

        if (answer == QLatin1String("mouse")) {
            QPushButton *button = buttonOf(dialog, kind, answer);
            if (button == nullptr) {
                faults << QStringLiteral("no button to click");
            } else {
                QTest::mouseMove(button, button->rect().center());
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            }
        } else if (answer == QLatin1String("Escape")) {
            key(dialog, Qt::Key_Escape);
        } else if (kind == QLatin1String("message box")) {
            key(dialog, Qt::Key_Y, Qt::AltModifier);
        } else {
            key(dialog, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        }
        const QPointer<QWidget> guard(dialog);
        if (!QTest::qWaitFor([&guard] { return guard.isNull() || !guard->isVisible(); }, patience())) {
            faults << QStringLiteral("the answer did not close the dialog");
            if (auto *open = qobject_cast<QDialog *>(guard.data()))
                open->reject();
        }
    };
    QTimer::singleShot(0, &till.main, script);
    if (place == QLatin1String("main window")) {
        key(window, Qt::Key_D, Qt::ControlModifier);
    } else if (answer == QLatin1String("mouse")) {
        QPushButton *button = till.forms.value(from).button;
        QVERIFY(click(button, button->rect().center()));
        before = button;
    } else {
        key(window, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    QTRY_VERIFY(ran);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(till.opened, 1);
    QCOMPARE(till.answer, expectedAnswer(kind, answer));

    // The window the dialog was over has the keyboard back where it was,
    // once active again: a window manager activates it as the dialog goes.
    if (!onX11() && QApplication::activeWindow() == nullptr)
        window->activateWindow();
    if (place != QLatin1String("main window")) {
        QTRY_VERIFY(till.fillUp->isAutoHide());
        if (from == till.fillUp)
            QVERIFY2(till.fillUpOut(), "Fill-up slid back under the dialog");
    }
    QVERIFY2(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, patience()),
             qPrintable(QStringLiteral("the active window is %1").arg(describe(QApplication::activeWindow()))));
    QVERIFY2(QTest::qWaitFor([before] { return QApplication::focusWidget() == before; }, patience()),
             qPrintable(QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget()))));
    if (from == till.fillUp) {
        // With the keyboard in it again, it stays out.
        DockAutoHideWindow *slide = till.slide();
        QVERIFY(slide != nullptr && !slide->orv_d().closeTimer.isActive());
    }
    if (from != nullptr)
        QCOMPARE(textOf(till.forms.value(from).field), textBefore);
    if (qobject_cast<QLineEdit *>(before) != nullptr || qobject_cast<QPlainTextEdit *>(before) != nullptr) {
        typeDigits(window, QStringLiteral("40"));
        QTRY_COMPARE(textOf(before), textBefore + QStringLiteral("40"));
    }
    if (place == QLatin1String("main window")) {
        // The dialog gone and the keyboard in the log, Fill-up slides back
        // once its time is up, the keyboard left where it is.
        QVERIFY(till.fillUpOut());
        runCountdown(till);
        QTRY_VERIFY(!till.fillUp->isVisible());
        QCOMPARE(QApplication::focusWidget(), before);
    }
    DOCK_CHECK(*till.manager());
}

void tst_DockDialogs::slidBackWithTheKeyboardElsewhere_data()
{
    QTest::addColumn<QString>("elsewhere");
    QTest::newRow("a floating panel") << QStringLiteral("a floating panel");
    QTest::newRow("a dialog that is not modal") << QStringLiteral("a dialog that is not modal");
    QTest::newRow("another window of the application") << QStringLiteral("another window of the application");
}

// The user types in the slid-out Fill-up, goes to another window and types
// there; Fill-up slides back meanwhile. The keyboard stays in the other
// window, and back in the till it is in the shift log, the document at
// hand, not on the document tab strip.
void tst_DockDialogs::slidBackWithTheKeyboardElsewhere()
{
    QFETCH(QString, elsewhere);
    Till till;
    showTill(till);
    if (QTest::currentTestFailed())
        return;
    QPlainTextEdit *log = till.editorOf(till.shiftLog);
    QVERIFY(workIn(log));
    QVERIFY(type(QStringLiteral("ab"), [log] { return log->toPlainText(); }));
    QVERIFY(slideOutByClick(till));
    QLineEdit *litres = till.forms.value(till.fillUp).field;
    QVERIFY(workIn(litres));
    QVERIFY(type(QStringLiteral("ab"), [litres] { return litres->text(); }));

    QDialog find(&till.main);
    QWidget other;
    QLineEdit *there = nullptr;
    if (elsewhere == QLatin1String("a floating panel")) {
        there = till.forms.value(till.prices).field;
    } else {
        QWidget *window = elsewhere == QLatin1String("a dialog that is not modal") ? static_cast<QWidget *>(&find)
                                                                                    : &other;
        window->setWindowTitle(elsewhere);
        there = new QLineEdit(window);
        auto *box = new QVBoxLayout(window);
        box->addWidget(there);
        window->setGeometry(600, 700, 300, 120);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, patience()));
    }
    QVERIFY(workIn(there));
    QCursor::setPos(there->mapToGlobal(there->rect().center()));
    QVERIFY(type(QStringLiteral("cd"), [there] { return there->text(); }));
    QVERIFY(till.fillUpOut());
    runCountdown(till);
    QTRY_VERIFY(!till.fillUp->isVisible());
    QCOMPARE(QApplication::focusWidget(), there);
    QVERIFY(type(QStringLiteral("ef"), [there] { return there->text(); }));

    // Back in the till, as a window manager activates it.
    till.main.activateWindow();
    QVERIFY(waitActive(&till.main));
    QVERIFY2(QTest::qWaitFor([log] { return QApplication::focusWidget() == log; }, patience()),
             qPrintable(QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget()))));
    QVERIFY(type(QStringLiteral("gh"), [log] { return log->toPlainText(); }));
    QCOMPARE(litres->text(), QStringLiteral("ab"));
    find.hide();
    other.hide();
    DOCK_CHECK(*till.manager());
}

void tst_DockDialogs::captionsFollowTheFont_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("change");
    for (const char *style : { "Fusion", "VisualStudio2019", "Office2016", "Photoshop", "Microsoft365", "WindowsUI" }) {
        for (const char *change : { "application font", "dock title font", "application font, one caption's own" }) {
            QTest::addRow("%s, %s", style, change) << QString::fromLatin1(style) << QString::fromLatin1(change);
        }
    }
}

// The user sets a larger font while the till shows, and again a smaller
// one: every caption (docked, tabbed, floating, slid out, and of panels
// made after) takes it as the tabs do, whole, and a caption the application
// gave a font of its own keeps it.
void tst_DockDialogs::captionsFollowTheFont()
{
    QFETCH(QString, style);
    QFETCH(QString, change);
    const QString styleBefore = QApplication::style()->name();
    const QFont fontBefore = QApplication::font();
    const auto restore = qScopeGuard([styleBefore, fontBefore] {
        QApplication::setStyle(QStyleFactory::create(styleBefore));
        QApplication::setFont(fontBefore);
    });
    QApplication::setStyle(DockTest::createStyle(style));
    Till till;
    // Stock and Pumps tabbed together with the till's own caption.
    DockWidgetPanel *tanks = till.manager()->addDockPanel(QStringLiteral("Tanks"), Orvane::InsideDockPanelArea,
                                                          till.pumps);
    tanks->setWidget(new QLineEdit);
    // Tool bars floating in windows of their own, with captions too: one
    // floated before the first change, one between the changes.
    DockToolBar *receipts = till.main.addToolBar(QStringLiteral("Receipts"), Orvane::FloatingDockBarArea);
    QVERIFY(receipts != nullptr);
    receipts->addAction(QStringLiteral("Print"));
    DockToolBar *pumpBar = till.main.addToolBar(QStringLiteral("Pump tools"), Orvane::TopDockBarArea);
    QVERIFY(pumpBar != nullptr);
    pumpBar->addAction(QStringLiteral("Stop all"));
    showTill(till);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(receipts->isVisible());
    QVERIFY(slideOutByClick(till));
    const QFont ownFont = [] {
        QFont font = QApplication::font();
        font.setPointSizeF(11);
        font.setBold(true);
        return font;
    }();
    QPointer<DockTitleBar> own;
    if (change.endsWith(QLatin1String("own"))) {
        own = qobject_cast<DockTitleBar *>(till.notes->titleBar());
        QVERIFY(own != nullptr);
        own->setFont(ownFont);
    }
    const auto titleBars = [] {
        QList<DockTitleBar *> bars;
        for (QWidget *window : QApplication::topLevelWidgets())
            bars += window->findChildren<DockTitleBar *>();
        return bars;
    };
    QVERIFY(titleBars().size() >= 6);
    auto *documents = qobject_cast<DockTabbedLayoutPanel *>(till.shiftLog->parentPanel());
    QVERIFY(documents != nullptr && documents->tabBar() != nullptr);

    for (const qreal size : { 14.0, 10.0 }) {
        QFont font = QApplication::font();
        font.setPointSizeF(size);
        if (change == QLatin1String("dock title font"))
            QApplication::setFont(font, "QDockWidgetTitle");
        else
            QApplication::setFont(font);
        // A panel made after the change has the same caption.
        DockWidgetPanel *late = till.manager()->addDockPanel(QStringLiteral("Receipts %1").arg(size),
                                                             QSize(200, 120), Orvane::BottomDockPanelArea);
        late->setWidget(new QLineEdit);
        const auto wrong = [&] {
            QStringList faults;
            for (DockTitleBar *bar : titleBars()) {
                const QFont expected = bar == own ? ownFont : font;
                if (bar->font().pointSizeF() != expected.pointSizeF() || bar->font().bold() != expected.bold())
                    faults << QStringLiteral("%1 at %2 pt").arg(bar->title()).arg(bar->font().pointSizeF());
                else if (bar->isVisible() && bar->height() < QFontMetrics(bar->font()).boundingRect(QLatin1Char('X')).height())
                    faults << QStringLiteral("%1 cut at %2 px").arg(bar->title()).arg(bar->height());
            }
            if (change != QLatin1String("dock title font") && documents->tabBar()->font().pointSizeF() != size)
                faults << QStringLiteral("the document tabs at %1 pt").arg(documents->tabBar()->font().pointSizeF());
            return faults;
        };
        const bool followed = QTest::qWaitFor([&] { return wrong().isEmpty(); }, patience());
        QVERIFY2(followed, qPrintable(QStringLiteral("at %1 pt: %2").arg(size).arg(wrong().join(QStringLiteral(", ")))));
        if (pumpBar->dockBarArea() != Orvane::FloatingDockBarArea) {
            QVERIFY(pumpBar->setDockBarArea(Orvane::FloatingDockBarArea));
            QTRY_VERIFY(pumpBar->isVisible());
        }
    }
    DOCK_CHECK(*till.manager());
}

void tst_DockDialogs::movesLeaveTheKeyboard_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("keyboard");
    const char *const commands[] = { "pin",   "unpin",  "unpin by the panel's setAutoHide",
                                     "float", "dock",   "close",
                                     "load a layout" };
    for (const char *command : commands) {
        // The offscreen platform activates every window it shows: whether a
        // floating window takes the keyboard is the window system's to say.
        if (QByteArray(command) == "float" && !onX11())
            continue;
        for (const char *panel : { "form", "label" }) {
            for (const char *keyboard : { "shift log", "floating panel" }) {
                QTest::addRow("%s, %s panel, keyboard in the %s", command, panel, keyboard)
                    << QString::fromLatin1(command) << QString::fromLatin1(panel) << QString::fromLatin1(keyboard);
            }
        }
    }
}

// The application moves a panel (its own commands, a timer, a layout it
// loads) while the user types in the shift log or in the floating Prices:
// the keyboard stays there, and a panel docked back shows.
void tst_DockDialogs::movesLeaveTheKeyboard()
{
    QFETCH(QString, command);
    QFETCH(QString, panel);
    QFETCH(QString, keyboard);
    Till till;
    showTill(till);
    if (QTest::currentTestFailed())
        return;
    DockPanelManager *m = till.manager();
    QPointer<DockWidgetPanel> moved = panel == QLatin1String("form") ? till.pumps.data() : till.notes.data();
    QBuffer layout;
    if (command == QLatin1String("load a layout")) {
        // Saved with the panel pinned, naming no panel with the keyboard
        // (a layout the application ships); loaded while it is docked.
        m->setDockPanelAutoHide(moved, true);
        QVERIFY(layout.open(QIODevice::WriteOnly));
        QVERIFY(m->saveStateToDevice(&layout));
        layout.close();
        QByteArray saved = layout.data();
        layout.setData(saved.replace(QByteArrayLiteral(" Focused=\"True\""), QByteArray()));
        QVERIFY(!layout.data().contains("Focused=\"True\""));
        m->setDockPanelAutoHide(moved, false);
    } else if (command.startsWith(QLatin1String("unpin"))) {
        m->setDockPanelAutoHide(moved, true);
    } else if (command == QLatin1String("dock")) {
        m->setDockPanelFloat(moved, true);
    }
    QTRY_VERIFY(command.startsWith(QLatin1String("unpin")) || moved->isVisible());
    // The panel moved was the one in front last.
    if (!command.startsWith(QLatin1String("unpin"))) {
        moved->activate();
        QVERIFY(waitActive(moved->window()));
        X11_WAIT_FOR_ACTIVE(moved->window());
    }

    QWidget *typing = keyboard == QLatin1String("shift log") ? static_cast<QWidget *>(till.editorOf(till.shiftLog))
                                                             : till.forms.value(till.prices).field;
    QVERIFY(workIn(typing));
    QVERIFY(type(QStringLiteral("ab"), [typing] { return textOf(typing); }));
    int shown = 0;
    connect(m, &DockPanelManager::aboutToShow, this, [&shown, &moved](DockPanelBase *p, bool &) {
        if (p == moved)
            ++shown;
    });

    if (command == QLatin1String("pin")) {
        m->setDockPanelAutoHide(moved, true);
    } else if (command == QLatin1String("unpin")) {
        m->setDockPanelAutoHide(moved, false);
    } else if (command == QLatin1String("unpin by the panel's setAutoHide")) {
        moved->setAutoHide(false);
    } else if (command == QLatin1String("float")) {
        m->setDockPanelFloat(moved, true);
    } else if (command == QLatin1String("dock")) {
        m->setDockPanelFloat(moved, false);
    } else if (command == QLatin1String("close")) {
        m->closeDockPanel(moved);
    } else {
        QVERIFY(layout.open(QIODevice::ReadOnly));
        QVERIFY(m->loadStateFromDevice(&layout));
    }
    QVERIFY(!moved.isNull());
    if (command == QLatin1String("pin") || command == QLatin1String("load a layout"))
        QTRY_VERIFY(moved->isAutoHide());
    else if (command == QLatin1String("close"))
        QTRY_VERIFY(moved->isClosed());
    else
        QTRY_VERIFY(moved->isVisible());
    if (command.startsWith(QLatin1String("unpin")) || command == QLatin1String("dock")) {
        QVERIFY(!moved->isAutoHide() && !moved->isFloat());
        QVERIFY(shown > 0);
    }
    if (command == QLatin1String("float")) {
        QVERIFY(QTest::qWaitForWindowExposed(moved->window(), patience()));
        X11_WAIT_FOR_SETTLED(moved->window());
    }
    // A load makes the floating windows again: the field's window now.
    const auto holds = [typing] {
        return QApplication::activeWindow() == typing->window() && QApplication::focusWidget() == typing;
    };
    const auto where = [] {
        return QStringLiteral("the focus is on %1, the active window %2")
            .arg(describe(QApplication::focusWidget()), describe(QApplication::activeWindow()));
    };
    QVERIFY2(QTest::qWaitFor(holds, patience()), qPrintable(where()));
    // What the window system still had to deliver changes nothing.
    QTest::qWait(onX11() ? 300 : 0);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    QVERIFY2(holds(), qPrintable(where()));
    {
        QString why;
        QVERIFY2(X11Windows::waitForActive(typing->window(), &why, patience()), qPrintable(why));
    }
    QVERIFY(type(QStringLiteral("cd"), [typing] { return textOf(typing); }));
    if (command == QLatin1String("float")) {
        // Its window shows again as the user's View entry asks: with the
        // keyboard.
        moved->visibleAction()->trigger();
        QTRY_VERIFY(moved->isClosed());
        moved->visibleAction()->trigger();
        QWidget *floating = moved->window();
        QVERIFY2(QTest::qWaitFor(
                     [floating] {
                         return QApplication::activeWindow() == floating && QApplication::focusWidget() != nullptr
                             && QApplication::focusWidget()->window() == floating;
                     },
                     patience()),
                 qPrintable(where()));
        QString why;
        QVERIFY2(X11Windows::waitForActive(floating, &why, patience()), qPrintable(why));
    }
    DOCK_CHECK(*m);
}

void tst_DockDialogs::userActsStillGiveThePanelTheKeyboard_data()
{
    QTest::addColumn<QString>("act");
    QTest::newRow("pin button of the slid-out panel") << QStringLiteral("pin");
    QTest::newRow("double click on the slid-out panel's caption") << QStringLiteral("double click");
    QTest::newRow("Dock command of the pinned panel") << QStringLiteral("Dock");
    QTest::newRow("Float command of a docked panel") << QStringLiteral("Float");
}

// The pin, a double click on the caption and the commands of the panel's
// menu are the user's own acts on the panel: moved, it has the keyboard.
void tst_DockDialogs::userActsStillGiveThePanelTheKeyboard()
{
    QFETCH(QString, act);
    Till till;
    showTill(till);
    if (QTest::currentTestFailed())
        return;
    QPlainTextEdit *log = till.editorOf(till.shiftLog);
    QVERIFY(workIn(log));
    DockWidgetPanel *panel = act == QLatin1String("Float") ? till.pumps.data() : till.fillUp.data();
    if (act == QLatin1String("pin") || act == QLatin1String("double click")) {
        QVERIFY(slideOutByClick(till));
        auto *title = qobject_cast<DockTitleBar *>(panel->titleBar());
        QVERIFY(title != nullptr);
        QTRY_VERIFY(title->isVisible());
        if (act == QLatin1String("pin")) {
            QToolButton *pin = title->button(1);
            QVERIFY(pin != nullptr);
            QTRY_VERIFY(pin->isVisible());
            QVERIFY(click(pin, pin->rect().center()));
        } else {
            const QPoint at(title->width() / 4, title->height() / 2);
            QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, at);
        }
    } else if (act == QLatin1String("Dock")) {
        panel->orv_d().dockAction->trigger();
    } else {
        panel->orv_d().floatAction->trigger();
    }
    // The menu's commands run from the event loop.
    QTRY_VERIFY(!panel->isAutoHide() && panel->isVisible() && panel->isFloat() == (act == QLatin1String("Float")));
    QLineEdit *field = till.forms.value(panel).field;
    QVERIFY2(QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, patience()),
             qPrintable(QStringLiteral("the focus is on %1").arg(describe(QApplication::focusWidget()))));
    QTRY_COMPARE(QApplication::activeWindow(), field->window());
    QTRY_COMPARE(till.manager()->activeDockPanel(), panel);
    DOCK_CHECK(*till.manager());
}

DOCK_KEYBOARD_TEST_MAIN(tst_DockDialogs)
#include "tst_dockdialogs.moc"
