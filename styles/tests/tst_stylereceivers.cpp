// Receivers of palette and style changes that delete or create widgets
// while a style is installed or its theme switched.
#include "adobephotoshopstyle.h"
#include "fluentcolorizedstyle.h"
#include "microsoft365style.h"
#include "office2013style.h"
#include "office2016style.h"
#include "officestyle.h"
#include "visualstudio2019style.h"
#include "windowsuistyle.h"
#include "dcstyle_p.h"

#include "receiversweep.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

using StyleFactory = std::function<QStyle *()>;

// Every style of the suite, by row name.
const QList<QPair<const char *, StyleFactory>> &allStyles()
{
    static const QList<QPair<const char *, StyleFactory>> styles = {
        { "WindowsUI", [] { return new WindowsUIStyle; } },
        { "Microsoft365", [] { return new Microsoft365Style; } },
        { "colourised", [] { return new FluentColorizedStyle; } },
        { "Office2013", [] { return new Office2013Style; } },
        { "Office2016", [] { return new Office2016Style; } },
        { "VisualStudio2019", [] { return new VisualStudio2019Style; } },
        { "Photoshop", [] { return new AdobePhotoshopStyle; } },
    };
    return styles;
}

// A row for each named style (every style when none is named). The sweeps
// are split into functions of a few styles each, so that no test function
// runs much longer than half a minute under the sanitizers.
void addStyleRows(const QStringList &names = {})
{
    QTest::addColumn<StyleFactory>("factory");
    for (const auto &style : allStyles()) {
        if (names.isEmpty() || names.contains(QLatin1String(style.first)))
            QTest::newRow(style.first) << style.second;
    }
}

// Every style of the suite has a "theme" property; any other value than the current one.
void switchTheme(QStyle *style)
{
    const QMetaObject *meta = style->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty("theme"));
    QVERIFY(property.isValid());
    const int current = property.read(style).toInt();
    QVERIFY(property.write(style, current == 1 ? 0 : 1));
}

// Ordinary controls of an application window, in a panel the tests replace.
QWidget *makeControls()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    auto *menuBar = new QMenuBar;
    menuBar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Open"));
    layout->setMenuBar(menuBar);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three") });
    layout->addWidget(list);
    auto *model = new QStandardItemModel(3, 2, panel);
    for (int row = 0; row < 3; ++row)
        model->setData(model->index(row, 0), QStringLiteral("Row %1").arg(row));
    auto *tree = new QTreeView;
    tree->setModel(model);
    layout->addWidget(tree);
    auto *table = new QTableView;
    table->setModel(model);
    layout->addWidget(table);
    layout->addWidget(new QPushButton(QStringLiteral("Push")));
    auto *tool = new QToolButton;
    tool->setText(QStringLiteral("Tool"));
    layout->addWidget(tool);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(30);
    layout->addWidget(slider);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Alpha"), QStringLiteral("Beta") });
    layout->addWidget(combo);
    auto *progress = new QProgressBar;
    progress->setValue(40);
    layout->addWidget(progress);
    layout->addWidget(new QScrollBar(Qt::Horizontal));
    return panel;
}

// An application's handler of one widget's change events: calls back for
// each palette change once armed.
class ChangeHandler : public QObject
{
public:
    ChangeHandler(QWidget *watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched), m_type(type), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }
    bool armed = false;
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (armed && event->type() == m_type) {
            ++calls;
            m_handler();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

// Tells an application's receivers of one widget's palette, style and font
// changes, as they arrive.
class ChangeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ChangeWatcher(QWidget *watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }

Q_SIGNALS:
    void paletteChanged();
    void styleChanged();
    void fontChanged();

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Emitted last: a receiver may delete this watcher.
        switch (event->type()) {
        case QEvent::PaletteChange:
            Q_EMIT paletteChanged();
            break;
        case QEvent::StyleChange:
            Q_EMIT styleChanged();
            break;
        case QEvent::FontChange:
            Q_EMIT fontChanged();
            break;
        default:
            break;
        }
        return false;
    }
};

// The watcher of an item view, whose palette the design styles set.
class ViewChangeWatcher : public ChangeWatcher
{
    Q_OBJECT
public:
    using ChangeWatcher::ChangeWatcher;
};

// Passes on the repaint requests of a design style's animations, the one
// signal a style object emits.
class RepaintRelay : public QObject
{
    Q_OBJECT
public:
    explicit RepaintRelay(QObject *resource)
    {
        connect(resource, SIGNAL(repaintWidget(QWidget*,QPointF,QRectF)), this, SLOT(relay()));
    }
    int relayed = 0;

Q_SIGNALS:
    void repaintRequested();

private Q_SLOTS:
    void relay()
    {
        // The first request only: how many steps an animation runs before the
        // scenario moves on depends on the clock, not on the scenario.
        if (relayed++ == 0)
            Q_EMIT repaintRequested();
    }
};

} // namespace

class tst_StyleReceivers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void themeChangeReceiverRecreatesWidgets_data();
    void themeChangeReceiverRecreatesWidgets();
    void sweepWindowsUIThemes_data();
    void sweepWindowsUIThemes();
    void sweepFluentThemes_data();
    void sweepFluentThemes();
    void sweepOfficeThemes_data();
    void sweepOfficeThemes();
    void sweepPhotoshopThemes_data();
    void sweepPhotoshopThemes();
    void sweepInstallWindowsUI_data();
    void sweepInstallWindowsUI();
    void sweepInstallOthers_data();
    void sweepInstallOthers();
    void sweepStyleSheetsWindowsUI_data();
    void sweepStyleSheetsWindowsUI();
    void sweepStyleSheetsMicrosoft365_data();
    void sweepStyleSheetsMicrosoft365();
    void sweepStyleSheetsColourised_data();
    void sweepStyleSheetsColourised();
    void sweepStyleSheetsOffice_data();
    void sweepStyleSheetsOffice();
    void sweepStyleSheetsPhotoshopVisualStudio_data();
    void sweepStyleSheetsPhotoshopVisualStudio();
    void plainQtFailsAlike();
    // Last: it reads what the sweeps above reached.
    void signalCoverage();

private:
    void themeSweep();
    void installSweep();
    void styleSheetSweep();
};

void tst_StyleReceivers::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void tst_StyleReceivers::themeChangeReceiverRecreatesWidgets_data()
{
    addStyleRows();
}

void tst_StyleReceivers::themeChangeReceiverRecreatesWidgets()
{
    QFETCH(StyleFactory, factory);
    QStyle *style = factory();
    QApplication::setStyle(style);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The list whose palette the style sets and resets, and the panel of
    // controls its handler rebuilds.
    auto *watched = new QListWidget;
    watched->addItem(QStringLiteral("Watched"));
    layout->addWidget(watched);
    QPointer<QWidget> panel = makeControls();
    layout->addWidget(panel);
    ChangeHandler handler(watched, QEvent::PaletteChange, [&] {
        delete panel.data();
        panel = makeControls();
        layout->addWidget(panel);
        panel->show();
    });
    window.resize(400, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    handler.armed = true;
    switchTheme(style);
    QVERIFY(handler.calls > 0);
    QVERIFY(panel);
    window.grab();
    switchTheme(style);
    window.grab();
    QVERIFY(QApplication::style() == style);
}

namespace {

using namespace ReceiverSweep;

// The application window: ordinary controls in a panel (the component) that
// the receivers may delete or rebuild; a second window holds the widgets
// whose changes are watched, so that deleting the first never deletes the
// widget Qt is still telling.
// Relays the repaint requests of a design style's animations to the sweep.
void relayRepaints(Run &run, QStyle *style)
{
    if (auto *design = qobject_cast<DCStyle *>(style)) {
        auto *relay = new RepaintRelay(DCStylePrivate::get(design)->resource);
        run.own(relay);
        run.addObject(relay);
        run.state().insert(QStringLiteral("relay"), QVariant::fromValue<QObject *>(relay));
    }
}

// With installed set, the style is the application's before the scenario
// starts; otherwise the scenario installs it over Fusion.
enum SheetKind { NoSheet, ApplicationSheet, WidgetSheets };

Fixture styleFixture(const StyleFactory &factory, bool installed = true, SheetKind sheet = NoSheet)
{
    Fixture fixture;
    fixture.setUp = [factory, installed, sheet](Run &run) {
        const QString rules = QStringLiteral("QLabel { color: black; } QToolTip { padding: 2px; }");
        qApp->setStyleSheet(sheet == ApplicationSheet ? rules : QString());
        // Every run starts from the application's own palette and font,
        // whatever an earlier run of the process set.
        static const QFont initialFont = QApplication::font();
        QStyle *style = installed ? factory() : QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(style);
        // A palette that differs drops the per-class palettes as well.
        QApplication::setPalette(QPalette(Qt::red));
        QApplication::setPalette(QApplication::style()->standardPalette());
        QApplication::setFont(initialFont);
        auto *window = new QWidget;
        window->setObjectName(QStringLiteral("application window"));
        auto *layout = new QVBoxLayout(window);
        QWidget *panel = makeControls();
        layout->addWidget(panel);
        window->resize(320, 520);
        window->show();
        auto *tools = new QWidget;
        auto *toolsLayout = new QVBoxLayout(tools);
        auto *list = new QListWidget;
        list->addItems({ QStringLiteral("Watched"), QStringLiteral("List") });
        toolsLayout->addWidget(list);
        auto *button = new QPushButton(QStringLiteral("Watched"));
        toolsLayout->addWidget(button);
        // An item view (whose palette the design styles set themselves) and
        // the window (which the application palette and font reach first).
        new ViewChangeWatcher(list);
        new ChangeWatcher(tools);
        tools->resize(200, 160);
        if (sheet == WidgetSheets) {
            window->setStyleSheet(rules);
            tools->setStyleSheet(rules);
        }
        tools->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitForWindowExposed(tools));
        run.own(tools);
        run.setWindow(window);
        run.setComponent(panel);
        relayRepaints(run, style);
        run.state().insert(QStringLiteral("style"), QVariant::fromValue<QObject *>(style));
        // Under an application style sheet Qt's sheet style wraps the style.
        run.state().insert(QStringLiteral("application style"), QVariant::fromValue<QObject *>(QApplication::style()));
    };
    fixture.check = [](Run &run) -> QString {
        QObject *style = run.state().value(QStringLiteral("style")).value<QObject *>();
        QObject *wrapped = run.state().value(QStringLiteral("application style")).value<QObject *>();
        if (QApplication::style() != style && QApplication::style() != wrapped)
            return QStringLiteral("the application style changed");
        // Whatever the receivers left is drawn under the new theme.
        const QWidgetList tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops) {
            if (top->isVisible())
                top->grab();
        }
        return QString();
    };
    fixture.disruptions = {
        { QStringLiteral("delete and recreate the window's widgets"), [](Run &run, const Emission &) {
             QWidget *window = run.window();
             QWidget *panel = qobject_cast<QWidget *>(run.component());
             if (window == nullptr || panel == nullptr)
                 return;
             delete panel;
             QWidget *fresh = makeControls();
             window->layout()->addWidget(fresh);
             fresh->show();
             run.setComponent(fresh);
         } },
    };
    return fixture;
}

void switchThemeStep(Run &run)
{
    QStyle *style = qobject_cast<QStyle *>(run.state().value(QStringLiteral("style")).value<QObject *>());
    if (style != nullptr && style->metaObject()->indexOfProperty("theme") >= 0)
        switchTheme(style);
    run.processEvents();
}

Step installStep(const StyleFactory &factory)
{
    return [factory](Run &run) {
        QStyle *style = factory();
        run.state().insert(QStringLiteral("style"), QVariant::fromValue<QObject *>(style));
        relayRepaints(run, style);
        QApplication::setStyle(style);
        run.processEvents();
    };
}

void uninstallStep(Run &run)
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    run.state().insert(QStringLiteral("style"), QVariant::fromValue<QObject *>(fusion));
    QApplication::setStyle(fusion);
    run.processEvents();
}

} // namespace

void tst_StyleReceivers::sweepWindowsUIThemes_data()
{
    addStyleRows({ QStringLiteral("WindowsUI") });
}

void tst_StyleReceivers::sweepWindowsUIThemes()
{
    themeSweep();
}

void tst_StyleReceivers::sweepFluentThemes_data()
{
    addStyleRows({ QStringLiteral("Microsoft365"), QStringLiteral("colourised") });
}

void tst_StyleReceivers::sweepFluentThemes()
{
    themeSweep();
}

void tst_StyleReceivers::sweepOfficeThemes_data()
{
    addStyleRows({ QStringLiteral("Office2013"), QStringLiteral("Office2016"), QStringLiteral("VisualStudio2019") });
}

void tst_StyleReceivers::sweepOfficeThemes()
{
    themeSweep();
}

void tst_StyleReceivers::sweepPhotoshopThemes_data()
{
    addStyleRows({ QStringLiteral("Photoshop") });
}

void tst_StyleReceivers::sweepPhotoshopThemes()
{
    themeSweep();
}

// A theme switch, a repaint, a state animation and a click, for the row's style.
void tst_StyleReceivers::themeSweep()
{
    QFETCH(StyleFactory, factory);
    Sweep sweep(QStringLiteral("style"), styleFixture(factory));
    // The two other design styles change their themes through the same code
    // as WindowsUI: their item view and their animations are enough.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (row == QLatin1String("Microsoft365") || row == QLatin1String("colourised"))
        sweep.setSignalFilter(QStringLiteral("^(ViewChangeWatcher|RepaintRelay)::"));
    sweep.addScenario(QStringLiteral("theme"), {
        switchThemeStep,
        [](Run &run) { run.window()->grab(); },
        [](Run &run) {
            QPointer<QPushButton> button = run.component<QWidget>()->findChild<QPushButton *>();
            QPointer<QObject> relay = run.state().value(QStringLiteral("relay")).value<QObject *>();
            if (button == nullptr)
                return;
            // A state change starts a design style's state animation, whose
            // steps ask for repaints.
            button->setCheckable(true);
            button->toggle();
            if (button)
                button->repaint();
            if (relay != nullptr) {
                // The baseline requires nothing of it: a receiver may have
                // stopped the animation by rebuilding the window.
                const bool relayed = QTest::qWaitFor([&relay] {
                    return relay == nullptr || static_cast<RepaintRelay *>(relay.data())->relayed > 0;
                }, 2000);
                Q_UNUSED(relayed);
            }
            run.processEvents();
        },
        [](Run &run) {
            if (QSlider *slider = run.component<QWidget>()->findChild<QSlider *>())
                run.click(slider, slider->rect().center());
        },
    });
    sweep.requireSignals({ QStringLiteral("ChangeWatcher"), QStringLiteral("paletteChanged"),
                           QStringLiteral("styleChanged") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

namespace {

// Installing a style goes through Qt's own QApplication::setStyle, and a
// style sets the application palette and font through QApplication's
// setters: each walks a plain list of the application's widgets and reads
// the ones a receiver deleted on the way.
const char qtWalkSignals[] = "^\\w*ChangeWatcher::(styleChanged|paletteChanged|fontChanged)\\(\\)$";
const char qtWalkDisruptions[] = "^(delete window|delete component|delete and recreate the window's widgets)$";
const char qtWalkReason[] = "QApplication::setStyle, setPalette and setFont walk a plain list of the "
                            "application's widgets; the plain Qt sweep fails alike";

// The list view's watcher and the animations' repaints: the other watchers
// meet the same walks.
const char installSignals[] = "^(ViewChangeWatcher|RepaintRelay)::";

} // namespace

// One style of each family: the styles of a family install through the same
// code, and most of these pairs meet Qt's own walks.
void tst_StyleReceivers::sweepInstallWindowsUI_data()
{
    addStyleRows({ QStringLiteral("WindowsUI") });
}

void tst_StyleReceivers::sweepInstallWindowsUI()
{
    installSweep();
}

void tst_StyleReceivers::sweepInstallOthers_data()
{
    addStyleRows({ QStringLiteral("Office2013"), QStringLiteral("VisualStudio2019"), QStringLiteral("Photoshop") });
}

void tst_StyleReceivers::sweepInstallOthers()
{
    installSweep();
}

void tst_StyleReceivers::installSweep()
{
    QFETCH(StyleFactory, factory);
    Sweep sweep(QStringLiteral("style"), styleFixture(factory, false));
    sweep.addScenario(QStringLiteral("install"), {
        installStep(factory),
        [](Run &run) { run.window()->grab(); },
        switchThemeStep,
        uninstallStep,
        [](Run &run) { run.window()->grab(); },
    });
    sweep.setSignalFilter(QString::fromLatin1(installSignals));
    sweep.tolerate(QString::fromLatin1(qtWalkSignals), QString::fromLatin1(qtWalkDisruptions),
                   QString::fromLatin1(qtWalkReason));
    sweep.requireSignals({ QStringLiteral("paletteChanged"), QStringLiteral("styleChanged") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
}

namespace {

// Both kinds of style sheet for each named style.
void addSheetRows(const QStringList &names)
{
    QTest::addColumn<StyleFactory>("factory");
    QTest::addColumn<int>("sheet");
    for (const auto &style : allStyles()) {
        if (!names.contains(QLatin1String(style.first)))
            continue;
        QTest::addRow("%s, application sheet", style.first) << style.second << int(ApplicationSheet);
        QTest::addRow("%s, widget sheets", style.first) << style.second << int(WidgetSheets);
    }
}

} // namespace

void tst_StyleReceivers::sweepStyleSheetsWindowsUI_data()
{
    addSheetRows({ QStringLiteral("WindowsUI") });
}

void tst_StyleReceivers::sweepStyleSheetsWindowsUI()
{
    styleSheetSweep();
}

void tst_StyleReceivers::sweepStyleSheetsMicrosoft365_data()
{
    addSheetRows({ QStringLiteral("Microsoft365") });
}

void tst_StyleReceivers::sweepStyleSheetsMicrosoft365()
{
    styleSheetSweep();
}

void tst_StyleReceivers::sweepStyleSheetsColourised_data()
{
    addSheetRows({ QStringLiteral("colourised") });
}

void tst_StyleReceivers::sweepStyleSheetsColourised()
{
    styleSheetSweep();
}

void tst_StyleReceivers::sweepStyleSheetsOffice_data()
{
    addSheetRows({ QStringLiteral("Office2013"), QStringLiteral("Office2016") });
}

void tst_StyleReceivers::sweepStyleSheetsOffice()
{
    styleSheetSweep();
}

void tst_StyleReceivers::sweepStyleSheetsPhotoshopVisualStudio_data()
{
    addSheetRows({ QStringLiteral("VisualStudio2019"), QStringLiteral("Photoshop") });
}

void tst_StyleReceivers::sweepStyleSheetsPhotoshopVisualStudio()
{
    styleSheetSweep();
}

// Every style under a style sheet, with the popups an application shows: a
// menu of the window, a tool tip and a combo box's list; then a theme switch.
void tst_StyleReceivers::styleSheetSweep()
{
    QFETCH(StyleFactory, factory);
    QFETCH(int, sheet);
    Sweep sweep(QStringLiteral("style"), styleFixture(factory, true, SheetKind(sheet)));
    sweep.addScenario(QStringLiteral("popups"), {
        [](Run &run) {
            QPointer<QMenu> menu = new QMenu(run.window());
            menu->addAction(QStringLiteral("Open"));
            menu->popup(run.window()->mapToGlobal(QPoint(10, 10)));
            run.processEvents();
            if (menu)
                menu->grab();
            delete menu.data();
        },
        [](Run &run) {
            QToolTip::showText(run.window()->mapToGlobal(QPoint(5, 5)), QStringLiteral("Tip"), run.window());
            run.processEvents();
            QToolTip::hideText();
        },
        [](Run &run) {
            if (QComboBox *combo = run.component<QWidget>()->findChild<QComboBox *>()) {
                const QPointer<QComboBox> guard(combo);
                combo->showPopup();
                run.processEvents();
                if (guard)
                    guard->hidePopup();
            }
        },
        switchThemeStep,
        [](Run &run) { run.window()->grab(); },
    });
    // The list view's watcher: the window's watcher meets the same changes.
    sweep.setSignalFilter(QStringLiteral("^ViewChangeWatcher::"));
    // Widgets with a sheet of their own are re-polished by a theme switch too.
    sweep.requireSignals({ QStringLiteral("paletteChanged"), QStringLiteral("styleChanged") });
    QVERIFY2(sweep.exec(), qPrintable(sweep.report()));
    QVERIFY(sweep.pairsRun() > 0);
    qApp->setStyleSheet(QString());
}

void tst_StyleReceivers::plainQtFailsAlike()
{
    // Qt's own Windows style installed over Fusion, then an application
    // palette and font: the same receivers, no style of the suite.
    const StyleFactory windows = [] { return QStyleFactory::create(QStringLiteral("Windows")); };
    // Qt walks its widgets in the order of a hash of their addresses, so a
    // deleted widget is visited after its deletion in most runs, not all:
    // a pair counts as failing alike when one of a few runs fails.
    QStringList failures;
    const auto failedAlike = [&failures](const char *signal, const char *disruption) {
        for (const QString &line : std::as_const(failures)) {
            if (line.contains(QLatin1String(signal)) && line.contains(QLatin1String(disruption)))
                return true;
        }
        return false;
    };
    const char *const signalNames[] = { "styleChanged", "paletteChanged", "fontChanged" };
    const char *const disruptions[] = { "delete window", "delete component",
                                        "delete and recreate the window's widgets" };
    const auto allFailedAlike = [&] {
        for (const char *signal : signalNames) {
            for (const char *disruption : disruptions) {
                if (!failedAlike(signal, disruption))
                    return false;
            }
        }
        return true;
    };
    for (int attempt = 0; attempt < 4 && !allFailedAlike(); ++attempt) {
        Sweep sweep(QStringLiteral("plain Qt"), styleFixture(windows, false));
        sweep.addScenario(QStringLiteral("install"), {
            installStep(windows),
            // A palette and a font for one class of widgets, as styles install them.
            [](Run &run) {
                QPalette palette = QApplication::palette();
                palette.setColor(QPalette::Window, Qt::darkBlue);
                QApplication::setPalette(palette, "QListWidget");
                run.processEvents();
            },
            [](Run &run) {
                QFont font = QApplication::font();
                font.setPointSizeF(font.pointSizeF() + 2);
                QApplication::setFont(font, "QListWidget");
                run.processEvents();
            },
            uninstallStep,
        });
        sweep.setSignalFilter(QString::fromLatin1(installSignals));
        QVERIFY(!sweep.exec());
        failures += sweep.failures();
    }
    // Every signal and disruption the style sweeps tolerate fails here too.
    for (const char *signal : signalNames) {
        for (const char *disruption : disruptions)
            QVERIFY2(failedAlike(signal, disruption),
                     qPrintable(QStringLiteral("%1 / %2 passes with plain Qt").arg(QLatin1String(signal), QLatin1String(disruption))));
    }
}

// Every public class of the style set that is a QObject: the styles declare
// no signals of their own today (they emit CommonStyle's, which the base
// library's coverage counts), so a signal added to one of them must be
// reached by a scenario here or excused.
void tst_StyleReceivers::signalCoverage()
{
    SignalCoverage coverage(QStringLiteral("styles"),
                            { &DCStyle::staticMetaObject, &WindowsUIStyle::staticMetaObject,
                              &Microsoft365Style::staticMetaObject, &FluentColorizedStyle::staticMetaObject,
                              &OfficeStyle::staticMetaObject, &Office2013Style::staticMetaObject,
                              &Office2016Style::staticMetaObject, &VisualStudio2019Style::staticMetaObject,
                              &AdobePhotoshopStyle::staticMetaObject });
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

QTEST_MAIN(tst_StyleReceivers)
#include "tst_stylereceivers.moc"
