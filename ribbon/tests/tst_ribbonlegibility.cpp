// The ribbon's own controls as a user reads them, under every style and
// theme of the suite, left to right and right to left, without and with an
// ordinary application style sheet (one that colours nothing): the current
// tab and another, a contextual tab and its caption, group captions, large
// and small buttons, a check box, switches on and off with their labels, the
// quick access bar and the status bar. Each text reads at 4.5:1 against
// what lies under it, and the status bar's zoom slider groove at 3:1.
//
// The window lives through every row, as an application's window lives
// through a user's style, theme, direction and sheet switches.
#include "../../styles/tests/legibilitysupport.h"

#include "ribbonbackstageview.h"
#include "ribbonbackstageview_p.h"
#include "ribbonbackstagewidgets.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsliderpane.h"
#include "ribbonstatusbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"
#include "toggleswitch.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOptionSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

using namespace LegibilitySupport;

constexpr double textMinimum = 4.5;
// A glyph without a text, an arrow alone on a button.
constexpr double glyphMinimum = 3.0;

// A sheet as applications set one: a few rules of spacing, no colours.
QString ordinaryStyleSheet()
{
    return QStringLiteral("QLineEdit { padding: 2px; } QStatusBar QLabel { margin: 0 4px; }");
}

QIcon squareIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(6, 6, 20, 20), QColor(0x2b, 0x7c, 0xd3));
    return QIcon(pixmap);
}

// A text told from the fill it stands on without drawing it again (a tab,
// laid out by its text): the strongest ink in the band across the middle
// of its place (logical pixels of the picture).
QString inkTextFault(const QString &name, const QImage &image, const QRect &logical, const QFont &font,
                     bool optional = false)
{
    const int height = QFontMetrics(font).height();
    QRect band = logical.adjusted(4, 0, -4, 0);
    band.setTop(logical.center().y() - height / 2);
    band.setHeight(height);
    const QRect area = devicePixels(band.intersected(logical), image);
    if (area.isEmpty())
        return name + QStringLiteral(": no place to draw in");
    const GlyphInk ink = inkIn(image, area);
    if (optional && ink.pixels == 0)
        return QString();
    if (ink.ratio < textMinimum)
        return QStringLiteral("%1: %2").arg(name, ink.describe());
    return QString();
}

template<typename Widget>
std::function<void(bool)> texted(Widget *widget, const QString &text)
{
    return [widget, text](bool on) { widget->setText(on ? text : QString()); };
}

struct Window
{
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    RibbonPage *home = nullptr;
    RibbonPage *insert = nullptr;
    RibbonPage *design = nullptr;
    RibbonGroup *clipboard = nullptr;
    RibbonGroup *view = nullptr;
    QToolButton *large = nullptr;
    QToolButton *small = nullptr;
    QCheckBox *check = nullptr;
    ToggleSwitch *on = nullptr;
    ToggleSwitch *off = nullptr;
    QToolButton *quick = nullptr;
    RibbonStatusBar *statusBar = nullptr;
    QLabel *status = nullptr;
    RibbonSliderPane *zoom = nullptr;
    // Plain widgets an application puts into a group of its own.
    RibbonGroup *font = nullptr;
    QLabel *label = nullptr;
    QCheckBox *bold = nullptr;
    QRadioButton *left = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QSpinBox *spin = nullptr;
    // A menu of the application's on the ribbon, and the button showing its title.
    QMenu *menu = nullptr;
    QToolButton *menuButton = nullptr;

    Window()
    {
        bar = window.ribbonBar();
        home = bar->addPage(QStringLiteral("Home"));
        insert = bar->addPage(QStringLiteral("Insert"));
        design = bar->addPage(QStringLiteral("Design"));
        design->setContextTitle(QStringLiteral("Table Tools"));
        design->setContextGroupName(QStringLiteral("table"));
        design->setContextColor(Orvane::ContextColorGreen);
        clipboard = home->addGroup(QStringLiteral("Clipboard"));
        QAction *paste = clipboard->addAction(squareIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
        QAction *copy = clipboard->addAction(squareIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
        view = home->addGroup(QStringLiteral("View"));
        check = new QCheckBox(QStringLiteral("Ruler"));
        view->addWidget(check);
        on = new ToggleSwitch;
        on->setText(QStringLiteral("Grid"));
        on->setAnimated(false);
        on->setOn(true);
        view->addWidget(on);
        off = new ToggleSwitch;
        off->setText(QStringLiteral("Guides"));
        off->setAnimated(false);
        view->addWidget(off);
        for (QToolButton *button : clipboard->findChildren<QToolButton *>()) {
            if (button->defaultAction() == paste)
                large = button;
            else if (button->defaultAction() == copy)
                small = button;
        }
        font = home->addGroup(QStringLiteral("Font"));
        label = new QLabel(QStringLiteral("Size"));
        font->addWidget(label);
        bold = new QCheckBox(QStringLiteral("Bold"));
        font->addWidget(bold);
        left = new QRadioButton(QStringLiteral("Left"));
        left->setChecked(true);
        font->addWidget(left);
        edit = new QLineEdit(QStringLiteral("Arial"));
        font->addWidget(edit);
        combo = new QComboBox;
        combo->addItems({ QStringLiteral("Normal"), QStringLiteral("Heading") });
        font->addWidget(combo);
        spin = new QSpinBox;
        spin->setRange(12, 72);
        font->addWidget(spin);
        menu = bar->addMenu(QStringLiteral("Tools"));
        menu->addAction(QStringLiteral("Spelling"));
        menu->addAction(QStringLiteral("Word Count"));
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (button->defaultAction() == menu->menuAction())
                menuButton = button;
        }
        QAction *undo = bar->quickAccessBar()->addAction(QStringLiteral("Undo"));
        bar->quickAccessBar()->setVisible(true);
        for (QToolButton *button : bar->quickAccessBar()->findChildren<QToolButton *>()) {
            if (button->defaultAction() == undo)
                quick = button;
        }
        statusBar = new RibbonStatusBar;
        status = new QLabel(QStringLiteral("Page 1 of 3"));
        statusBar->addWidget(status);
        // The zoom slider at its least value: its handle at one end, the
        // groove alone beside it.
        zoom = new RibbonSliderPane;
        zoom->setRange(10, 400);
        zoom->setValue(10);
        zoom->setScrollButtons(true);
        statusBar->addPermanentWidget(zoom);
        window.setStatusBar(statusBar);
        window.setCentralWidget(new QWidget);
        window.resize(1200, 420);
    }

    RibbonTitleBarWidget *title() const { return bar->findChild<RibbonTitleBarWidget *>(); }
    ToggleSwitch *simplified() const
    {
        RibbonTitleBarWidget *widget = title();
        return widget != nullptr ? widget->findChild<ToggleSwitch *>() : nullptr;
    }
    RibbonTab *tabOf(RibbonPage *page) const
    {
        for (RibbonTab *tab : bar->findChildren<RibbonTab *>()) {
            if (tab->page() == page)
                return tab;
        }
        return nullptr;
    }
};

// A window with its backstage open on a page of texts and buttons, as an
// application shows its file commands.
struct BackstageWindow
{
    RibbonMainWindow window;
    RibbonBar *bar = nullptr;
    RibbonBackstageView *view = nullptr;
    QAction *infoTab = nullptr;
    QAction *openTab = nullptr;
    QAction *save = nullptr;
    QLabel *label = nullptr;
    RibbonBackstageButton *browse = nullptr;
    RibbonBackstageButton *recent = nullptr;

    BackstageWindow()
    {
        bar = window.ribbonBar();
        bar->addSystemButton(QStringLiteral("File"));
        bar->addPage(QStringLiteral("Home"));
        view = new RibbonBackstageView(&window);
        auto *info = new RibbonBackstagePage;
        info->setWindowTitle(QStringLiteral("Info"));
        auto *open = new RibbonBackstagePage;
        open->setWindowTitle(QStringLiteral("Open"));
        auto *layout = new QVBoxLayout(open);
        label = new QLabel(QStringLiteral("Report, 12 pages, last saved today"));
        layout->addWidget(label);
        browse = new RibbonBackstageButton;
        browse->setText(QStringLiteral("Browse"));
        browse->setIcon(squareIcon());
        browse->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        browse->setMinimumWidth(80);
        layout->addWidget(browse);
        recent = new RibbonBackstageButton;
        recent->setText(QStringLiteral("Recent"));
        recent->setTabStyle(true);
        recent->setIcon(squareIcon());
        recent->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        recent->setMinimumWidth(80);
        layout->addWidget(recent);
        layout->addStretch(1);
        infoTab = view->addPage(info);
        openTab = view->addPage(open);
        view->addSeparator();
        save = view->addAction(QIcon(), QStringLiteral("Save"));
        bar->systemButton()->setBackstage(view);
        view->setActivePage(open);
        window.setCentralWidget(new QWidget);
        window.resize(1000, 520);
    }

    RibbonBackstageViewMenu *menu() const { return RibbonBackstageViewPrivate::get(view)->m_menu; }
};

// The zoom slider's groove in the status bar, beside the handle: a line
// alone, read on the bar's ground (the colour most of the bar shows).
QString grooveFault(Window &w)
{
    QSlider *slider = w.zoom->slider();
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    if (option.orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    // The longer stretch of the groove the handle leaves free.
    QRect before(QPoint(groove.left(), groove.top()), QPoint(handle.left() - 2, groove.bottom()));
    QRect after(QPoint(handle.right() + 2, groove.top()), QPoint(groove.right(), groove.bottom()));
    const QRect free = before.width() >= after.width() ? before : after;
    if (free.width() < 8)
        return QStringLiteral("zoom slider groove in the status bar: no stretch beside the handle");
    const QImage image = grabbed(w.statusBar);
    const QRgb ground = mostCommonColor(image, image.rect());
    const QRect area = devicePixels(free.translated(slider->mapTo(w.statusBar, QPoint(0, 0))), image);
    const GlyphInk ink = inkOn(image, area, ground);
    if (ink.ratio < glyphMinimum)
        return QStringLiteral("zoom slider groove in the status bar: %1").arg(ink.describe());
    return QString();
}

// Every text of the window, each read where it stands; QVERIFY fails
// return early, the faults found so far are kept.
void readRibbon(Window &w, const QString &where, QStringList &faults)
{
    // The pointer rests on the page, away from the controls read: a control
    // lit under it would hide how it reads at rest.
    QTest::mouseMove(&w.window, QPoint(w.window.width() / 2, w.window.height() - 60));
    ToggleSwitch *simplified = w.simplified();
    QVERIFY(simplified != nullptr);
    simplified->setAnimated(false);
    QTRY_VERIFY(simplified->isVisible() && w.quick->isVisible() && w.status->isVisible());
    QVERIFY(w.menuButton != nullptr);
    QTRY_VERIFY(w.menuButton->isVisible() && w.label->isVisible() && w.spin->isVisible());

    // The tabs and the contextual caption, read on the fill they stand on.
    const struct
    {
        const char *name;
        RibbonPage *page;
    } tabs[] = { { "current tab", w.home }, { "other tab", w.insert }, { "contextual tab", w.design } };
    for (const auto &entry : tabs) {
        RibbonTab *tab = w.tabOf(entry.page);
        QVERIFY2(tab != nullptr && tab->isVisible(), entry.name);
        const QImage image = grabbed(tab);
        const QString fault = inkTextFault(QLatin1String(entry.name), image, tab->rect(), tab->font());
        if (!fault.isEmpty())
            faults << where + QStringLiteral(": ") + fault;
    }
    RibbonTitleBarWidget *title = w.title();
    QVERIFY(title != nullptr && !title->contextualTabs().isEmpty());
    const QImage titleImage = grabbed(title);
    // Some themes draw no caption over the run of contextual tabs.
    const QString caption = inkTextFault(QStringLiteral("contextual tab caption"), titleImage,
                                         title->contextualTabs().first()->rect(), title->font(), true);
    if (!caption.isEmpty())
        faults << where + QStringLiteral(": ") + caption;

    // The texts that can be left out in place, each on what lies under it.
    const QString simplifiedText = simplified->text();
    const QList<TextSite> texts = {
        { QStringLiteral("group caption"), w.clipboard,
          [&w](bool on) { w.clipboard->setTitle(on ? QStringLiteral("Clipboard") : QStringLiteral(" ")); } },
        { QStringLiteral("large button"), w.large, texted(w.large, QStringLiteral("Paste")) },
        { QStringLiteral("small button"), w.small, texted(w.small, QStringLiteral("Copy")) },
        { QStringLiteral("check box"), w.check, texted(w.check, QStringLiteral("Ruler")) },
        { QStringLiteral("switch that is on"), w.on, texted(w.on, QStringLiteral("Grid")) },
        { QStringLiteral("switch that is off"), w.off, texted(w.off, QStringLiteral("Guides")) },
        { QStringLiteral("simplified layout switch"), simplified, texted(simplified, simplifiedText) },
        { QStringLiteral("quick access button"), w.quick, texted(w.quick, QStringLiteral("Undo")) },
        { QStringLiteral("status bar label"), w.status, texted(w.status, QStringLiteral("Page 1 of 3")) },
        { QStringLiteral("label in a group"), w.label, texted(w.label, QStringLiteral("Size")) },
        { QStringLiteral("check box in a group"), w.bold, texted(w.bold, QStringLiteral("Bold")) },
        { QStringLiteral("radio button in a group"), w.left, texted(w.left, QStringLiteral("Left")) },
        { QStringLiteral("line edit in a group"), w.edit, texted(w.edit, QStringLiteral("Arial")) },
        { QStringLiteral("combo box in a group"), w.combo,
          [&w](bool on) { w.combo->setItemText(0, on ? QStringLiteral("Normal") : QString()); } },
        // Its least value shows as a blank when the text is left out.
        { QStringLiteral("spin box in a group"), w.spin,
          [&w](bool on) { w.spin->setSpecialValueText(on ? QString() : QStringLiteral(" ")); } },
        { QStringLiteral("title of an application menu"), w.menuButton,
          texted(w.menuButton, QStringLiteral("Tools")) },
    };
    faults += readTexts(&w.window, texts, textMinimum, where);

    // The application menu's commands, popped up under its title (a click
    // on the title would wait in the menu's own loop).
    QCOMPARE(w.menuButton->defaultAction()->menu(), w.menu);
    w.menu->popup(w.menuButton->mapToGlobal(w.menuButton->rect().bottomLeft()));
    QTRY_VERIFY(w.menu->isVisible());
    QList<TextSite> commands;
    for (QAction *action : w.menu->actions()) {
        const QString text = action->text();
        commands.append({ QStringLiteral("command of an application menu"), w.menu,
                          [action, text](bool on) { action->setText(on ? text : QString()); },
                          w.menu->actionGeometry(action) });
    }
    faults += readTexts(w.menu, commands, textMinimum, where);
    w.menu->hide();
    QTRY_VERIFY(!w.menu->isVisible());

    // The labels inside the switches' tracks.
    const auto labelled = [](ToggleSwitch *toggle) {
        const QString onLabel = toggle->labelOn();
        const QString offLabel = toggle->labelOff();
        return [toggle, onLabel, offLabel](bool shown) {
            toggle->setLabelOn(shown ? onLabel : QString());
            toggle->setLabelOff(shown ? offLabel : QString());
            toggle->update();
        };
    };
    const QList<TextSite> labels = {
        { QStringLiteral("label of the switch that is on"), w.on, labelled(w.on), QRect(), true },
        { QStringLiteral("label of the switch that is off"), w.off, labelled(w.off), QRect(), true },
        { QStringLiteral("label of the simplified layout switch"), simplified, labelled(simplified), QRect(), true },
    };
    faults += readTexts(&w.window, labels, textMinimum, where);

    QTRY_VERIFY(w.zoom->isVisible());
    const QString groove = grooveFault(w);
    if (!groove.isEmpty())
        faults << where + QStringLiteral(": ") + groove;
}

// Faults found and not mended yet, each a control under a theme: they are
// reported as expected failures with their measured contrast, so that any
// other fault fails and a mended one shows as an unexpected pass.
const QStringList &knownFaults()
{
    static const QStringList known = {
        // The switch's label on its track under a style sheet.
        QStringLiteral("Office2016Style DarkGray: label of the simplified layout switch:"),
    };
    return known;
}

// As an application starts: left to right, the sheet set first, then the
// style (unanimated), which is answered.
QStyle *startUnderASheet(int style)
{
    QApplication::setLayoutDirection(Qt::LeftToRight);
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(ordinaryStyleSheet());
    QStyle *installed = factories().at(style)();
    installed->setProperty("animationEnabled", false);
    QApplication::setStyle(installed);
    return installed;
}

// New faults fail the row; known ones are expected failures.
void verifyFaults(const QStringList &faults)
{
    QStringList fresh;
    QStringList known;
    for (const QString &fault : faults) {
        const bool isKnown = std::any_of(knownFaults().cbegin(), knownFaults().cend(),
                                         [&fault](const QString &prefix) { return fault.startsWith(prefix); });
        (isKnown ? known : fresh) << fault;
    }
    QVERIFY2(fresh.isEmpty(), qPrintable(listFaults(fresh)));
    if (known.isEmpty())
        return;
    QEXPECT_FAIL("", qPrintable(known.join(QStringLiteral("; "))), Continue);
    QVERIFY(known.isEmpty());
}

} // namespace

class tst_RibbonLegibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textsRead_data();
    void textsRead();
    void sheetBeforeWindow_data();
    void sheetBeforeWindow();
    void styleSwitchedUnderASheet_data();
    void styleSwitchedUnderASheet();
    void backstageReads_data();
    void backstageReads();
    void cleanupTestCase();

private:
    std::unique_ptr<Window> m_window;
    std::unique_ptr<BackstageWindow> m_backstage;
};

// Every style and theme of the suite, each in both directions in turn (the
// order reversed at every other one, so that from one row to the next only
// one thing changes), first without a sheet and then with one.
void tst_RibbonLegibility::textsRead_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("sheet");
    const QList<std::function<QStyle *()>> all = factories();
    QList<QPair<QString, QPair<int, int>>> styles;
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get()))
            styles.append({ themeName(style.get(), theme), { i, theme } });
    }
    for (bool sheet : { false, true }) {
        for (qsizetype i = 0; i < styles.size(); ++i) {
            const bool leftFirst = i % 2 == 0;
            for (Qt::LayoutDirection direction : { leftFirst ? Qt::LeftToRight : Qt::RightToLeft,
                                                   leftFirst ? Qt::RightToLeft : Qt::LeftToRight }) {
                QString name = styles.at(i).first;
                if (direction == Qt::RightToLeft)
                    name += QStringLiteral(", right to left");
                if (sheet)
                    name += QStringLiteral(", style sheet");
                QTest::newRow(qPrintable(name))
                    << styles.at(i).second.first << styles.at(i).second.second << int(direction) << sheet;
            }
        }
    }
}

void tst_RibbonLegibility::textsRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    m_backstage.reset();
    if (!m_window) {
        m_window = std::make_unique<Window>();
        m_window->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window->window));
    }
    Window &w = *m_window;
    QStyle *installed = installRow(style, theme, direction, sheet, ordinaryStyleSheet());
    const QString where = themeName(installed, theme);
    w.bar->setCurrentPageIndex(0);
    QVERIFY(w.large != nullptr && w.small != nullptr && w.quick != nullptr && w.menuButton != nullptr);
    QStringList faults;
    readRibbon(w, where, faults);
    if (QTest::currentTestFailed())
        return;
    verifyFaults(faults);
}

void tst_RibbonLegibility::sheetBeforeWindow_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get()))
            QTest::newRow(qPrintable(themeName(style.get(), theme))) << i << theme;
    }
}

// As an application starts: the sheet first, then the style and its theme,
// then the window, which is polished under the sheet from the start and so
// has no palette of its own to fall back on. A window for each row, left to
// right.
void tst_RibbonLegibility::sheetBeforeWindow()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    m_window.reset();
    m_backstage.reset();
    QStyle *installed = startUnderASheet(style);
    installed->setProperty("theme", theme);
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QStringList faults;
    readRibbon(w, themeName(installed, theme), faults);
    if (QTest::currentTestFailed())
        return;
    verifyFaults(faults);
}

void tst_RibbonLegibility::styleSwitchedUnderASheet_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    const QList<std::function<QStyle *()>> all = factories();
    // From the next style in the list, and from the Office 2016 style, many
    // applications' first.
    const int office2016 = 4;
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        const std::unique_ptr<QStyle> next(all.at((i + 1) % all.size())());
        for (int theme : themesOf(style.get())) {
            QTest::newRow(qPrintable(QStringLiteral("%1 after %2").arg(themeName(style.get(), theme),
                                                                       QLatin1String(next->metaObject()->className()))))
                << (i + 1) % int(all.size()) << i << theme;
            if (i != office2016 && (i + 1) % all.size() != office2016)
                QTest::newRow(qPrintable(QStringLiteral("%1 after Office2016Style").arg(themeName(style.get(), theme))))
                    << office2016 << i << theme;
        }
    }
}

// An application that sets its sheet at the start and lets the user pick
// styles: the window, made and shown under one style, is switched to the
// row's style, which is then given its theme, as a style menu does it, the
// sheet staying on throughout. A window for each row.
void tst_RibbonLegibility::styleSwitchedUnderASheet()
{
    QFETCH(int, from);
    QFETCH(int, style);
    QFETCH(int, theme);
    m_window.reset();
    m_backstage.reset();
    startUnderASheet(from);
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QStyle *installed = factories().at(style)();
    installed->setProperty("animationEnabled", false);
    QApplication::setStyle(installed);
    installed->setProperty("theme", theme);
    QStringList faults;
    readRibbon(w, themeName(installed, theme), faults);
    if (QTest::currentTestFailed())
        return;
    verifyFaults(faults);
}

void tst_RibbonLegibility::backstageReads_data()
{
    textsRead_data();
}

// The backstage open over the window: its back arrow, its tabs and
// commands, and the texts of the page shown, each on what lies under it.
void tst_RibbonLegibility::backstageReads()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(int, direction);
    QFETCH(bool, sheet);
    m_window.reset();
    if (!m_backstage) {
        m_backstage = std::make_unique<BackstageWindow>();
        m_backstage->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_backstage->window));
    }
    BackstageWindow &w = *m_backstage;
    QStyle *installed = installRow(style, theme, direction, sheet, ordinaryStyleSheet());
    const QString where = themeName(installed, theme);
    if (!w.view->isVisible())
        w.view->open();
    QTRY_VERIFY(w.view->isVisible() && w.label->isVisible() && w.menu()->isVisible());
    QTest::mouseMove(&w.window, QPoint(w.window.width() - 40, w.window.height() - 40));
    QCOMPARE(w.view->activePage(), w.label->parentWidget());

    const auto entry = [](QAction *action) {
        const QString text = action->text();
        return [action, text](bool on) { action->setText(on ? text : QString()); };
    };
    QList<TextSite> texts = {
        { QStringLiteral("backstage tab shown"), w.menu(), entry(w.openTab), w.view->actionGeometry(w.openTab) },
        { QStringLiteral("other backstage tab"), w.menu(), entry(w.infoTab), w.view->actionGeometry(w.infoTab) },
        { QStringLiteral("backstage command"), w.menu(), entry(w.save), w.view->actionGeometry(w.save) },
        { QStringLiteral("label on a backstage page"), w.label, texted(w.label, w.label->text()) },
        { QStringLiteral("backstage button"), w.browse, texted(w.browse, w.browse->text()) },
        { QStringLiteral("backstage tab button"), w.recent, texted(w.recent, w.recent->text()) },
    };
    for (const TextSite &site : std::as_const(texts))
        QVERIFY2(!site.area.isEmpty() || site.widget != w.menu(), qPrintable(site.name));
    QStringList faults = readTexts(&w.window, texts, textMinimum, where);

    // The back arrow, where the style shows one: a glyph alone.
    if (QToolButton *back = w.menu()->m_closeButton) {
        QTRY_VERIFY(back->isVisible());
        QAction *action = back->defaultAction();
        QVERIFY(action != nullptr);
        const QIcon icon = action->icon();
        const QList<TextSite> glyphs = {
            { QStringLiteral("backstage back button"), back, [action, icon](bool on) { action->setIcon(on ? icon : QIcon()); } },
        };
        faults += readTexts(&w.window, glyphs, glyphMinimum, where);
    }
    if (QTest::currentTestFailed())
        return;
    verifyFaults(faults);
}

void tst_RibbonLegibility::cleanupTestCase()
{
    m_window.reset();
    m_backstage.reset();
    qApp->setStyleSheet(QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QTEST_MAIN(tst_RibbonLegibility)
#include "tst_ribbonlegibility.moc"
