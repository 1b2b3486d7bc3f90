// The suite's own components beside standard widgets under every style and
// theme of the suite, looked at as a user reads them: text against what lies
// under it, a progress bar's done part against its groove, icons beside
// their text, and menu items drawn as wide as they were measured.
#include "gridbase.h"
#include "gridcheckbox.h"
#include "gridfindpanelprimitive.h"
#include "gridtableview.h"
#include "legibilitysupport.h"
#include "navigationviewitems.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "ribbonsystembutton.h"
#include "toggleswitch.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

namespace {

using namespace LegibilitySupport;

QIcon blankIcon(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}

QIcon discIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2060c0));
    painter.drawEllipse(1, 1, 14, 14);
    return QIcon(pixmap);
}

// How many pixels the button's icon and its text share: each is drawn alone
// by making the other invisible in place, so that nothing moves.
int iconOverText(QAbstractButton *button)
{
    const QIcon icon = button->icon();
    const QPalette palette = button->palette();
    const bool ownPalette = button->testAttribute(Qt::WA_SetPalette);
    QPalette hidden = palette;
    for (QPalette::ColorRole role : { QPalette::ButtonText, QPalette::WindowText, QPalette::Text, QPalette::BrightText,
                                      QPalette::HighlightedText })
        hidden.setColor(role, Qt::transparent);
    const auto draw = [&](bool withIcon, bool withText) {
        button->setIcon(withIcon ? icon : blankIcon(button->iconSize()));
        if (withText) {
            if (ownPalette)
                button->setPalette(palette);
            else
                button->setPalette(QPalette());
        } else {
            button->setPalette(hidden);
        }
        return grabbed(button);
    };
    const QImage none = draw(false, false);
    const QList<QPoint> iconPixels = changed(draw(true, false), none);
    const QList<QPoint> textPixels = changed(draw(false, true), none);
    draw(true, true);
    int shared = 0;
    for (const QPoint &point : textPixels)
        shared += iconPixels.contains(point) ? 1 : 0;
    return shared;
}

struct Window
{
    RibbonMainWindow window;
    Grid *grid = nullptr;
    GridTableView *view = nullptr;
    QStandardItemModel *model = nullptr;
    RibbonGroup *group = nullptr;
    QToolButton *paste = nullptr;
    QProgressBar *horizontal = nullptr;
    QProgressBar *vertical = nullptr;
    QPushButton *push = nullptr;
    QLabel *label = nullptr;
    QMenu *menu = nullptr;
    RibbonBackstageView *backstage = nullptr;
    QAction *save = nullptr;

    Window()
    {
        RibbonBar *bar = window.ribbonBar();
        bar->addSystemButton(QStringLiteral("File"));
        backstage = new RibbonBackstageView(&window);
        bar->systemButton()->setBackstage(backstage);
        save = backstage->addAction(QIcon(), QStringLiteral("Save"));
        backstage->addAction(QIcon(), QStringLiteral("Print the document"));
        RibbonPage *home = bar->addPage(QStringLiteral("Home"));
        group = home->addGroup(QStringLiteral("Clipboard"));
        QAction *pasteAction = group->addAction(discIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
        group->addAction(discIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
        for (QToolButton *button : group->findChildren<QToolButton *>()) {
            if (button->defaultAction() == pasteAction)
                paste = button;
        }

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        grid = new Grid;
        grid->setViewType(Grid::TableView);
        model = new QStandardItemModel(6, 2, grid);
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 2; ++column)
                model->setData(model->index(row, column), QStringLiteral("Row %1").arg(row));
        }
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(model);
        view->options().setGroupsHeader(true);
        view->options().setFilterEnabled(true);
        view->options().setFieldChooserEnabled(true);
        layout->addWidget(grid, 1);
        auto *row = new QHBoxLayout;
        horizontal = new QProgressBar;
        horizontal->setTextVisible(false);
        vertical = new QProgressBar;
        vertical->setOrientation(Qt::Vertical);
        vertical->setTextVisible(false);
        vertical->setFixedHeight(80);
        push = new QPushButton(discIcon(), QStringLiteral("Open file"));
        label = new QLabel(QStringLiteral("Label"));
        row->addWidget(horizontal);
        row->addWidget(vertical);
        row->addWidget(push);
        row->addWidget(label);
        layout->addLayout(row);
        window.setCentralWidget(central);
        menu = new QMenu(&window);
        menu->addAction(QStringLiteral("About this program"));
        menu->addAction(QStringLiteral("Quit"));
        window.resize(560, 460);
    }

    // The backstage's column of commands.
    QWidget *backstageMenu() const
    {
        for (QWidget *child : backstage->findChildren<QWidget *>()) {
            if (child->inherits("RibbonBackstageViewMenu"))
                return child;
        }
        return nullptr;
    }

    QList<QPushButton *> panelButtons() const
    {
        QList<QPushButton *> buttons;
        for (QPushButton *button : grid->findChildren<QPushButton *>()) {
            if (button->isVisible() && !button->text().isEmpty())
                buttons.append(button);
        }
        return buttons;
    }
};

// The strongest colour of a text: the pixel that changes most when it is
// drawn, and how much.
QRgb textColor(QWidget *widget, const std::function<void(bool)> &showText)
{
    return textContrast(widget, showText).text;
}

// A progress bar whose style option a test can read.
class OptionProgressBar : public QProgressBar
{
public:
    using QProgressBar::initStyleOption;
};

// The controls whose chosen, faint or embedded parts a user reads, in one
// window that lives through every style switch of a sweep.
struct StatesWindow
{
    QWidget window;
    QComboBox *combo = nullptr;
    QLineEdit *placeholder = nullptr;
    QProgressBar *progress = nullptr;
    QSpinBox *spin = nullptr;
    QListWidget *list = nullptr;
    Grid *grid = nullptr;
    GridTableView *view = nullptr;
    QStandardItemModel *model = nullptr;
    QMenu *menu = nullptr;
    QAction *current = nullptr;
    // A colour of the application's own, set on the list alone.
    const QColor listBase = QColor(0xff, 0xc0, 0xcb);

    StatesWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        combo = new QComboBox;
        combo->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
        combo->setCurrentIndex(1);
        placeholder = new QLineEdit;
        placeholder->setPlaceholderText(QStringLiteral("Search"));
        progress = new QProgressBar;
        progress->setValue(100);
        progress->setTextVisible(true);
        spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        list = new QListWidget;
        list->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
        list->setFixedHeight(90);
        QPalette own = list->palette();
        own.setColor(QPalette::Base, listBase);
        list->setPalette(own);
        grid = new Grid;
        grid->setViewType(Grid::TableView);
        model = new QStandardItemModel(4, 2, grid);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 2; ++column)
                model->setData(model->index(row, column), QStringLiteral("Row %1").arg(row));
        }
        view = static_cast<GridTableView *>(grid->rootView());
        view->setModel(model);
        view->options().setFindEnabled(true);
        for (QWidget *control : std::initializer_list<QWidget *>{ combo, placeholder, progress, spin, list })
            layout->addWidget(control);
        layout->addWidget(grid, 1);
        menu = new QMenu(&window);
        menu->addAction(QStringLiteral("About this program"));
        current = menu->addAction(QStringLiteral("Quit"));
        window.resize(520, 460);
    }

    GridFindPanelWidget *findPanel() const { return grid->findChild<GridFindPanelWidget *>(); }
};

// The strongest contrast between a spin box's up arrow and the face of its
// button, in the middle of the button, where the arrow lies and no frame.
TextContrast spinArrowContrast(QSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin->hasFrame();
    const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    const QImage image = grabbed(spin);
    // The picture is in device pixels.
    const qreal ratio = image.devicePixelRatio();
    const QRect middle = QTransform::fromScale(ratio, ratio)
                                 .mapRect(up.adjusted(up.width() / 4, up.height() / 5, -up.width() / 4, -up.height() / 5));
    QHash<QRgb, int> counts;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    TextContrast best;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(best.background))
            best.background = it.key();
    }
    best.text = best.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrast(it.key(), best.background);
        if (ratio > best.ratio)
            best = { ratio, best.background, it.key() };
    }
    return best;
}


// The bounds of where two pictures of one size differ at a contrast of at
// least 1.5 within area (device pixels): the ink that came and went. A line
// across the whole area (a frame a title interrupts) is not ink.
QRect inkBetween(const QImage &a, const QImage &b, const QRect &area)
{
    const QRect within = area.intersected(a.rect()).intersected(b.rect());
    QList<QPoint> points;
    QHash<int, int> rows;
    QHash<int, int> columns;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && contrast(a.pixel(x, y), b.pixel(x, y)) >= 1.5) {
                points.append(QPoint(x, y));
                ++rows[y];
                ++columns[x];
            }
        }
    }
    QRect ink;
    for (const QPoint &point : std::as_const(points)) {
        if (rows.value(point.y()) < within.width() * 0.9 && columns.value(point.x()) < within.height() * 0.9)
            ink |= QRect(point, QSize(1, 1));
    }
    return ink;
}

// A tab bar whose tab keeps one size whatever its text.
class FixedTabBar : public QTabBar
{
public:
    QSize fixed;

protected:
    QSize tabSizeHint(int index) const override
    {
        return fixed.isValid() ? fixed : QTabBar::tabSizeHint(index);
    }
};

// The ink of a text drawn plainly in a font, in device pixels of a ratio.
QRect plainInk(const QString &text, const QFont &font, qreal ratio)
{
    const QFontMetricsF metrics(font);
    const QSize size((metrics.horizontalAdvance(text) + 2 * metrics.height()) * ratio, 2 * metrics.height() * ratio);
    QImage blank(size, QImage::Format_ARGB32_Premultiplied);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(metrics.height(), metrics.height() + metrics.ascent() / 2), text);
    painter.end();
    return inkBetween(blank, drawn, blank.rect());
}

} // namespace

class tst_StyleLegibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyStyleAndTheme();
    void busyBarMoves();
    void progressLabelOverWholeBar_data();
    void progressLabelOverWholeBar();
    void menuItemsDrawnAsMeasured_data();
    void menuItemsDrawnAsMeasured();
    void keyboardFocusShows_data();
    void keyboardFocusShows();
    void disabledToldApart_data();
    void disabledToldApart();
    void linksRead_data();
    void linksRead();
    void applicationFontKept_data();
    void applicationFontKept();
    void suiteControlsDrawn_data();
    void suiteControlsDrawn();
    void chosenAndFaintRead_data();
    void chosenAndFaintRead();
    void userFontDrawn_data();
    void userFontDrawn();
    void findPanelAfterSwitch_data();
    void findPanelAfterSwitch();
    void cleanup();
    void cleanupTestCase();

private:
    // Kept through every row: each row switches the style of a running window.
    std::unique_ptr<StatesWindow> m_states;
};

// Each test leaves the application as it found it.
void tst_StyleLegibility::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleLegibility::cleanupTestCase()
{
    m_states.reset();
}

void tst_StyleLegibility::keyboardFocusShows_data()
{
    addStyleRows(true);
}

// Every focusable control given the focus by Tab shows it: its focused and
// unfocused pictures differ in an unbroken line at a contrast of 3 or more.
void tst_StyleLegibility::keyboardFocusShows()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *sink = new QWidget;
    sink->setFocusPolicy(Qt::StrongFocus);
    sink->setFixedSize(4, 4);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(40);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("First item"), QStringLiteral("Second item") });
    list->setCurrentRow(0);
    list->setFixedHeight(80);
    const QList<QWidget *> controls = { new QPushButton(QStringLiteral("Push button")),
                                        new QCheckBox(QStringLiteral("Check box")),
                                        new QRadioButton(QStringLiteral("Radio button")),
                                        combo,
                                        slider,
                                        list };
    layout->addWidget(sink);
    for (QWidget *control : controls)
        layout->addWidget(control);
    window.resize(260, 320);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const int length = QFontMetricsF(window.font()).height() * 0.75;
    // The suite's styles show it at 3:1; plain Fusion, Qt's own, is only
    // checked to show it.
    const double minimum = style < 0 ? 1.15 : 3.0;
    // A Tab key press tells the window that the keyboard moves the focus.
    sink->setFocus();
    QTRY_VERIFY(sink->hasFocus());
    QTest::keyClick(sink, Qt::Key_Tab);
    QVERIFY(window.testAttribute(Qt::WA_KeyboardFocusChange));
    QStringList faults;
    for (QWidget *control : controls) {
        sink->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(sink->hasFocus());
        const QImage unfocused = grabbed(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const QImage focused = grabbed(control);
        const QList<QPoint> points = changedAt(unfocused, focused, minimum);
        if (!holdsOutline(points, length)) {
            faults << QStringLiteral("%1: focus shows in %2 pixels at %5:1 and %3 at 1.15:1, no line of %4")
                          .arg(QLatin1String(control->metaObject()->className()))
                          .arg(points.size())
                          .arg(changed(unfocused, focused).size())
                          .arg(length)
                          .arg(minimum);
        }
    }
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void tst_StyleLegibility::everyStyleAndTheme()
{
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Every fault of every theme is listed, not only the first.
    QStringList faults;
    for (const auto &factory : factories()) {
        QStyle *style = factory();
        QApplication::setStyle(style);
        for (int theme : themesOf(style)) {
            style->setProperty("theme", theme);
            const QString where = themeName(style, theme);
            w.view->selectRow(1);
            QCoreApplication::processEvents();

            // Text where the user reads it: the grid's selected row and its
            // group panel hint, the ribbon's captions, a standard label.
            const QString hint = w.view->options().groupsHeaderText();
            const struct
            {
                const char *name;
                QWidget *widget;
                std::function<void(bool)> show;
            } texts[] = {
                { "selected grid row", w.grid,
                  [&](bool on) { w.model->setData(w.model->index(1, 0), on ? QStringLiteral("Selected") : QString()); } },
                { "group panel hint", w.grid,
                  [&](bool on) { w.view->options().setGroupsHeaderText(on ? hint : QString()); } },
                { "ribbon button caption", w.paste,
                  [&](bool on) { w.paste->setText(on ? QStringLiteral("Paste") : QString()); } },
                { "ribbon group caption", w.group,
                  [&](bool on) { w.group->setTitle(on ? QStringLiteral("Clipboard") : QString()); } },
                { "label", w.label, [&](bool on) { w.label->setText(on ? QStringLiteral("Label") : QString()); } },
            };
            for (const auto &text : texts) {
                const TextContrast measured = textContrast(text.widget, text.show);
                if (measured.ratio < 3.0) {
                    faults << QStringLiteral("%1: %2 text contrast %3 (%4 on %5)")
                                      .arg(where, QLatin1String(text.name))
                                      .arg(measured.ratio, 0, 'f', 2)
                                      .arg(QColor(measured.text).name(), QColor(measured.background).name());
                }
            }

            // A progress bar's done part can be told from its groove.
            for (QProgressBar *bar : { w.horizontal, w.vertical }) {
                bar->setValue(0);
                const QImage empty = grabbed(bar);
                bar->setValue(100);
                const QImage full = grabbed(bar);
                const QPoint centre(empty.width() / 2, empty.height() / 2);
                const double ratio = contrast(empty.pixel(centre), full.pixel(centre));
                if (ratio < 1.5) {
                    faults << QStringLiteral("%1: %2 progress fill %3 on its groove %4 (%5)")
                                      .arg(where, bar == w.horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"),
                                           QColor(full.pixel(centre)).name(), QColor(empty.pixel(centre)).name())
                                      .arg(ratio, 0, 'f', 2);
                }
            }

            // A command of the backstage's menu, on the menu's ground.
            w.backstage->open();
            QTRY_VERIFY(w.backstage->isVisible());
            QWidget *backstageMenu = w.backstageMenu();
            QVERIFY(backstageMenu != nullptr);
            const TextContrast command = textContrast(
                    backstageMenu, [&](bool on) { w.save->setText(on ? QStringLiteral("Save") : QString()); });
            if (command.ratio < 3.0) {
                faults << QStringLiteral("%1: backstage command text contrast %2 (%3 on %4)")
                                  .arg(where)
                                  .arg(command.ratio, 0, 'f', 2)
                                  .arg(QColor(command.text).name(), QColor(command.background).name());
            }
            w.backstage->close();
            QTRY_VERIFY(!w.backstage->isVisible());

            // No icon over its text: the grid panel's buttons and a push button.
            QList<QAbstractButton *> buttons = { w.push };
            for (QPushButton *button : w.panelButtons())
                buttons.append(button);
            if (buttons.size() < 3)
                faults << where + QStringLiteral(": the grid panel shows no buttons");
            for (QAbstractButton *button : std::as_const(buttons)) {
                const int shared = iconOverText(button);
                if (shared > 0) {
                    faults << QStringLiteral("%1: %2 pixels of the icon of \"%3\" lie over its text")
                                      .arg(where)
                                      .arg(shared)
                                      .arg(button->text());
                }
            }
        }
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Each on a line of its own: a failure message is cut short.
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void tst_StyleLegibility::busyBarMoves()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *busy = new QProgressBar;
    busy->setRange(0, 0);
    auto *empty = new QProgressBar;
    empty->setTextVisible(false);
    layout->addWidget(busy);
    layout->addWidget(empty);
    window.resize(300, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const auto &factory : factories()) {
        QStyle *style = factory();
        QApplication::setStyle(style);
        const QString where = QLatin1String(style->metaObject()->className());
        empty->resize(busy->size());
        const QImage groove = empty->grab().toImage();
        const QImage first = busy->grab().toImage();
        // A busy bar does not read as nearly done: most of it is groove.
        int columns = 0;
        for (int x = 0; x < groove.width(); ++x) {
            const int y = groove.height() / 2;
            if (contrast(groove.pixel(x, y), first.pixel(x, y)) > 1.15)
                ++columns;
        }
        QVERIFY2(columns > 0 && columns <= groove.width() / 2,
                 qPrintable(QStringLiteral("%1: %2 of %3 columns filled").arg(where).arg(columns).arg(groove.width())));
        // And it moves while animations are on.
        QTRY_VERIFY2(busy->grab().toImage() != first, qPrintable(where + QStringLiteral(": the busy bar stands still")));
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleLegibility::progressLabelOverWholeBar_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("withoutDesign");
    QTest::addColumn<int>("value");
    // The styles whose bars the common engine draws: the Office, Visual
    // Studio and Photoshop looks in each theme, and a design style whose
    // design failed to load.
    const QList<std::function<QStyle *()>> all = factories();
    for (int value : { 30, 70 })
        QTest::addRow("design style without a design %d%%", value) << 0 << -1 << true << value;
    for (int i = 3; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get())) {
            for (int value : { 30, 70 }) {
                QTest::addRow("%s %d%%", qPrintable(themeName(style.get(), theme)), value)
                    << i << theme << false << value;
            }
        }
    }
}

// A progress bar's text is laid over the whole bar, whole, and reads both
// over the done part and over the groove. The bar is only a little wider
// than its text, so that the text lies over both parts at 30% and at 70%.
void tst_StyleLegibility::progressLabelOverWholeBar()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    QFETCH(bool, withoutDesign);
    QFETCH(int, value);
    QStyle *installed = installRow(style, theme);
    if (withoutDesign) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!static_cast<DCStyle *>(installed)->loadDesign(QStringLiteral(":/no/such/design")));
    }
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new OptionProgressBar;
    bar->setRange(0, 100);
    bar->setValue(value);
    layout->addWidget(bar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QFontMetricsF metrics(bar->font());
    const QString text = bar->text();
    const qreal textWidth = metrics.horizontalAdvance(text);
    bar->setFixedWidth(qCeil(textWidth * 1.3) + 4);
    QCoreApplication::processEvents();

    QStyleOptionProgressBar option;
    bar->initStyleOption(&option);
    const QRect groove = installed->subElementRect(QStyle::SE_ProgressBarGroove, &option, bar);
    const QRect contents = installed->subElementRect(QStyle::SE_ProgressBarContents, &option, bar);
    const QRect label = installed->subElementRect(QStyle::SE_ProgressBarLabel, &option, bar);
    const auto rects = [&] {
        QString out;
        QDebug(&out) << "groove" << groove << "contents" << contents << "label" << label;
        return out;
    };
    QVERIFY2(!groove.isEmpty() && !contents.isEmpty() && label.contains(groove) && label.contains(contents),
             qPrintable(QStringLiteral("the label is not laid over the bar: ") + rects()));
    QVERIFY2(label.width() >= textWidth,
             qPrintable(QStringLiteral("%1 wide text in a label: ").arg(textWidth) + rects()));

    // The text's pixels, told apart by drawing it with and without its
    // format; the done part, by drawing the bar empty. Neither moves the
    // bar's parts: the text stays shown.
    bar->setFormat(QString());
    const QImage plain = grabbed(bar);
    bar->setValue(0);
    const QImage empty = grabbed(bar);
    bar->setValue(value);
    bar->setFormat(QStringLiteral("%p%"));
    const QImage drawn = grabbed(bar);
    QList<QPoint> textPixels;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != drawn.pixel(x, y) && contrast(plain.pixel(x, y), drawn.pixel(x, y)) > 1.15)
                textPixels.append(QPoint(x, y));
        }
    }
    QVERIFY2(!textPixels.isEmpty(), "no text drawn");
    const auto overDone = [&](const QPoint &p) { return contrast(plain.pixel(p), empty.pixel(p)) > 1.15; };

    // Whole: as wide as its glyphs' ink, but for a faint edge on each side.
    int left = INT_MAX;
    int right = INT_MIN;
    for (const QPoint &p : std::as_const(textPixels)) {
        left = qMin(left, p.x());
        right = qMax(right, p.x());
    }
    const qreal ink = metrics.tightBoundingRect(text).width();
    QVERIFY2(right - left + 1 >= ink - 3,
             qPrintable(QStringLiteral("%1 px of text drawn, its ink is %2 px wide: ").arg(right - left + 1).arg(ink)
                        + rects()));

    // Readable over each part: every glyph lying over one part only reads
    // on it, and some of the text lies over each.
    double best[2] = { 1.0, 1.0 };
    QStringList faults;
    for (const QList<QPoint> &piece : connectedPieces(textPixels)) {
        int done = 0;
        double strongest = 1.0;
        for (const QPoint &p : piece) {
            done += overDone(p) ? 1 : 0;
            const double ratio = contrast(plain.pixel(p), drawn.pixel(p));
            strongest = qMax(strongest, ratio);
            double &partBest = best[overDone(p) ? 1 : 0];
            partBest = qMax(partBest, ratio);
        }
        const bool whollyOnePart = done == 0 || done == piece.size();
        if (whollyOnePart && piece.size() >= 4 && strongest < 3.0) {
            const QPoint &p = piece.first();
            faults << QStringLiteral("a glyph at (%1, %2) over the %3: contrast %4 (%5 on %6)")
                          .arg(p.x())
                          .arg(p.y())
                          .arg(done > 0 ? QStringLiteral("done part") : QStringLiteral("groove"))
                          .arg(strongest, 0, 'f', 2)
                          .arg(QColor(drawn.pixel(p)).name(), QColor(plain.pixel(p)).name());
        }
    }
    if (best[0] < 3.0)
        faults << QStringLiteral("the text over the groove: contrast %1").arg(best[0], 0, 'f', 2);
    if (best[1] < 3.0)
        faults << QStringLiteral("the text over the done part: contrast %1").arg(best[1], 0, 'f', 2);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; ")) + QStringLiteral("; ") + rects()));
}

void tst_StyleLegibility::menuItemsDrawnAsMeasured_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("withoutDesign");
    for (int i = 0; i < 7; ++i)
        QTest::addRow("style %d", i) << i << false;
    QTest::newRow("design style after a failed load") << 0 << true;
}

void tst_StyleLegibility::menuItemsDrawnAsMeasured()
{
    QFETCH(int, style);
    QFETCH(bool, withoutDesign);
    QStyle *installed = factories().at(style)();
    QApplication::setStyle(installed);
    if (withoutDesign) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!static_cast<DCStyle *>(installed)->loadDesign(QStringLiteral(":/no/such/design")));
    }
    QMenu menu;
    const QString text = QStringLiteral("About this program");
    QAction *about = menu.addAction(text);
    menu.addAction(QStringLiteral("Quit"));
    menu.popup(QPoint(10, 10));
    QTRY_VERIFY(menu.isVisible());
    // The text's extent: the columns of the item that differ from its own
    // background at its far end, in device pixels as the grab holds them at
    // any scale.
    const QImage image = menu.grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QRectF logical = menu.actionGeometry(about);
    const QRect item(QPoint(qCeil(logical.left() * dpr), qCeil(logical.top() * dpr)),
                     QPoint(qFloor((logical.right() + 1) * dpr) - 1, qFloor((logical.bottom() + 1) * dpr) - 1));
    const QRgb background = image.pixel(item.right() - 2, item.center().y());
    int left = INT_MAX;
    int right = -1;
    for (int y = item.top(); y <= item.bottom(); ++y) {
        for (int x = item.left(); x < item.right() - 2; ++x) {
            if (contrast(image.pixel(x, y), background) > 1.5) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    if (withoutDesign) {
        // No component draws the item: the base style that draws it measures it.
        QStyleOptionMenuItem option;
        option.initFrom(&menu);
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.text = text;
        option.maxIconWidth = 16;
        const QSize contents = menu.fontMetrics().size(Qt::TextShowMnemonic, text);
        const QStyle *base = static_cast<QProxyStyle *>(installed)->baseStyle();
        QCOMPARE(installed->sizeFromContents(QStyle::CT_MenuItem, &option, contents, &menu),
                 base->sizeFromContents(QStyle::CT_MenuItem, &option, contents, &menu));
    }
    menu.hide();
    const double full = QFontMetricsF(menu.font()).horizontalAdvance(text);
    const qreal drawn = (right - left + 1) / dpr;
    QVERIFY2(right >= left && drawn >= 0.9 * full,
             qPrintable(QStringLiteral("%1: the item's text drawn %2 pixels wide of %3")
                            .arg(QLatin1String(installed->metaObject()->className()))
                            .arg(drawn)
                            .arg(full)));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_StyleLegibility::disabledToldApart_data()
{
    addStyleRows(true);
}

// A disabled control's text is told from an enabled one's.
void tst_StyleLegibility::disabledToldApart()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    const QString text = QStringLiteral("Text");
    auto *push = new QPushButton(text);
    auto *label = new QLabel(text);
    auto *check = new QCheckBox(text);
    const QList<QWidget *> controls = { push, label, check };
    for (QWidget *control : controls)
        layout->addWidget(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList faults;
    for (QWidget *control : controls) {
        const auto show = [&](bool on) {
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->setText(on ? text : QString());
            else
                static_cast<QLabel *>(control)->setText(on ? text : QString());
        };
        control->setEnabled(true);
        const QRgb enabled = textColor(control, show);
        control->setEnabled(false);
        const QRgb disabled = textColor(control, show);
        const double ratio = contrast(enabled, disabled);
        if (ratio < 1.5) {
            faults << QStringLiteral("%1: enabled text %2, disabled %3 (%4)")
                          .arg(QLatin1String(control->metaObject()->className()), QColor(enabled).name(),
                               QColor(disabled).name())
                          .arg(ratio, 0, 'f', 2);
        }
    }
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void tst_StyleLegibility::linksRead_data()
{
    addStyleRows(true);
}

// Links read where they are drawn: a label's on the window, a text view's on
// its base; visited links too, in the palette they are drawn with.
void tst_StyleLegibility::linksRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    // In a plain window, a main window and a dialog: a style may give these
    // classes a window or base of their own.
    QWidget plain;
    QMainWindow mainWindow;
    mainWindow.setCentralWidget(new QWidget);
    QDialog dialog;
    const struct
    {
        const char *name;
        QWidget *window;
        QWidget *content;
    } windows[] = {
        { "window", &plain, &plain },
        { "main window", &mainWindow, mainWindow.centralWidget() },
        { "dialog", &dialog, &dialog },
    };
    const QString link = QStringLiteral("<a href=\"https://example.com\">A link to follow</a>");
    QStringList faults;
    for (const auto &window : windows) {
        auto *layout = new QVBoxLayout(window.content);
        auto *label = new QLabel(link);
        auto *browser = new QTextBrowser;
        browser->setOpenLinks(false);
        browser->setHtml(link);
        browser->setFixedHeight(60);
        layout->addWidget(label);
        layout->addWidget(browser);
        window.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.window));
        const struct
        {
            const char *name;
            QWidget *widget;
            std::function<void(bool)> show;
            QPalette::ColorRole ground;
        } links[] = {
            { "label link", label, [&](bool on) { label->setText(on ? link : QString()); }, QPalette::Window },
            { "text view link", browser->viewport(), [&](bool on) { browser->setHtml(on ? link : QString()); },
              QPalette::Base },
        };
        // One palette colour serves both grounds. Where none reads on both at
        // 4.5 (black or white would, if any did), a link on the window is held
        // to 3:1 while the text view's keeps 4.5.
        const QPalette shown = label->palette();
        const QRgb windowColor = shown.color(QPalette::Window).rgb();
        const QRgb baseColor = shown.color(QPalette::Base).rgb();
        const auto onBoth = [&](QRgb color) { return qMin(contrast(color, windowColor), contrast(color, baseColor)); };
        const bool oneReadsOnBoth = qMax(onBoth(qRgb(0, 0, 0)), onBoth(qRgb(255, 255, 255))) >= 4.5;
        for (const auto &entry : links) {
            const TextContrast measured = textContrast(entry.widget, entry.show);
            const double minimum = entry.ground == QPalette::Window && !oneReadsOnBoth ? 3.0 : 4.5;
            if (measured.ratio < minimum) {
                faults << QStringLiteral("%1, %2: %3").arg(QLatin1String(window.name), QLatin1String(entry.name),
                                                          measured.describe());
            }
            const QPalette palette = entry.widget->palette();
            const QColor ground = palette.color(entry.ground);
            const QColor visited = palette.color(QPalette::LinkVisited);
            // Plain Fusion's visited links are Qt's own.
            if (style >= 0 && ground.alpha() == 255 && contrast(visited.rgb(), ground.rgb()) < minimum) {
                faults << QStringLiteral("%1, %2: visited %3 on %4 (%5)")
                              .arg(QLatin1String(window.name), QLatin1String(entry.name), visited.name(), ground.name())
                              .arg(contrast(visited.rgb(), ground.rgb()), 0, 'f', 2);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(listFaults(faults)));
}

void tst_StyleLegibility::applicationFontKept_data()
{
    addStyleRows(false);
}

// A font the application chose before the style was installed stays, and
// so does one it chooses while the style is in, through ten theme
// switches, and so does a font it set on a class.
void tst_StyleLegibility::applicationFontKept()
{
    QFETCH(int, style);
    const QFont before = QApplication::font();
    QFont chosen = before;
    chosen.setPointSizeF(16);
    QFont edit = before;
    edit.setPointSizeF(11);
    edit.setItalic(true);
    QFont first = before;
    first.setPointSizeF(13);
    QApplication::setFont(first);
    QStyle *installed = installRow(style, -1);
    QCOMPARE(QApplication::font().pointSizeF(), 13.0);
    QApplication::setFont(chosen);
    QApplication::setFont(edit, "QLineEdit");
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *push = new QPushButton(QStringLiteral("Push"));
    auto *label = new QLabel(QStringLiteral("Label"));
    auto *line = new QLineEdit(QStringLiteral("Edit"));
    layout->addWidget(push);
    layout->addWidget(label);
    layout->addWidget(line);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<int> themes = style < 0 ? QList<int>() : themesOf(installed);
    for (int i = 0; i < 10 && !themes.isEmpty(); ++i)
        installed->setProperty("theme", themes.at((i + 1) % themes.size()));
    QCoreApplication::processEvents();
    const QFontInfo shown(QApplication::font());
    const QFontInfo chosenInfo(chosen);
    QCOMPARE(shown.pixelSize(), chosenInfo.pixelSize());
    QCOMPARE(QFontInfo(label->font()).pixelSize(), chosenInfo.pixelSize());
    QCOMPARE(QFontInfo(push->font()).pixelSize(), chosenInfo.pixelSize());
    QCOMPARE(QFontInfo(line->font()).pixelSize(), QFontInfo(edit).pixelSize());
    QVERIFY(line->font().italic());
    QApplication::setFont(QFont(), "QLineEdit");
    QApplication::setFont(before);
}

void tst_StyleLegibility::suiteControlsDrawn_data()
{
    addStyleRows(false);
}

// The suite's own controls draw under whatever style the application uses,
// a plain one included.
void tst_StyleLegibility::suiteControlsDrawn()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *toggle = new ToggleSwitch;
    toggle->setOn(true);
    auto *labelled = new ToggleSwitch;
    labelled->setText(QStringLiteral("Wireless"));
    auto *back = new NavigationViewBackButton(nullptr);
    back->setFixedSize(back->sizeHint());
    layout->addWidget(toggle);
    layout->addWidget(labelled);
    layout->addWidget(back);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QPair<const char *, QWidget *>> controls = { { "toggle switch", toggle },
                                                               { "labelled toggle switch", labelled },
                                                               { "back button", back } };
    for (const auto &control : controls) {
        QVERIFY2(!control.second->size().isEmpty(), control.first);
        const QImage image = grabbed(control.second);
        // What lies under the control shows in its corner.
        const QRgb ground = image.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += contrast(image.pixel(x, y), ground) > 1.2 ? 1 : 0;
        }
        // At least a stroke half across the control.
        QVERIFY2(drawn >= qMin(image.width(), image.height()) / 2,
                 qPrintable(QStringLiteral("the %1 draws %2 pixels").arg(QLatin1String(control.first)).arg(drawn)));
    }
}

void tst_StyleLegibility::chosenAndFaintRead_data()
{
    addStyleRows(true);
}

// What a user picks from, types into and reads at a glance, after the style
// or theme changed under a running window: the current item of a combo
// box's list and of a menu, placeholder text, a progress bar's text over its
// done part, a spin box's arrows, the base colour the application gave a
// list, and the grid's find panel, which the grid draws from a picture of
// the panel's widgets.
void tst_StyleLegibility::chosenAndFaintRead()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (!m_states) {
        m_states = std::make_unique<StatesWindow>();
        m_states->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_states->window));
        m_states->view->showFindPanel();
        QTRY_VERIFY(m_states->findPanel() != nullptr && m_states->findPanel()->isVisible());
        // The panel slides open.
        QTest::qWait(250);
    }
    StatesWindow &w = *m_states;
    installRow(style, theme);
    GridFindPanelWidget *find = w.findPanel();
    QVERIFY(find != nullptr);
    // A box keeps its size while its text comes and goes.
    for (QWidget *box : std::initializer_list<QWidget *>{ find->caseCheckBox(), find->filterCheckBox() })
        box->setFixedSize(box->size());
    w.combo->showPopup();
    QTRY_VERIFY(w.combo->view()->isVisible());
    w.combo->view()->setCurrentIndex(w.combo->model()->index(1, 0));
    w.menu->popup(w.window.mapToGlobal(QPoint(20, 20)));
    QTRY_VERIFY(w.menu->isVisible());
    w.menu->setActiveAction(w.current);

    // Plain Fusion is Qt's own: its standard controls are only checked to
    // show their text; the suite's find panel reads under it as under any.
    const double text = style < 0 ? 1.5 : 4.5;
    // Placeholder text stands back from typed text, by convention at 3:1.
    const double faint = style < 0 ? 1.5 : 3.0;
    const struct
    {
        const char *name;
        QWidget *widget;
        std::function<void(bool)> show;
        double minimum;
    } texts[] = {
        { "current item of a combo box's list", w.combo->view()->viewport(),
          [&](bool on) { w.combo->setItemText(1, on ? QStringLiteral("Second item") : QString()); }, text },
        { "current menu item", w.menu,
          [&](bool on) { w.current->setText(on ? QStringLiteral("Quit") : QString()); }, text },
        { "placeholder text", w.placeholder,
          [&](bool on) { w.placeholder->setPlaceholderText(on ? QStringLiteral("Search") : QString()); }, faint },
        { "progress text over its done part", w.progress,
          [&](bool on) { w.progress->setFormat(on ? QStringLiteral("%p%") : QString()); }, text },
        { "find panel's typed text", find->lineEdit(),
          [&](bool on) { find->lineEdit()->setText(on ? QStringLiteral("Row") : QString()); }, 4.5 },
        { "find panel's \"Match Case\"", find->caseCheckBox(),
          [&](bool on) { find->caseCheckBox()->setText(on ? QStringLiteral("Match Case") : QString()); }, 4.5 },
        { "find panel's \"Filter\"", find->filterCheckBox(),
          [&](bool on) { find->filterCheckBox()->setText(on ? QStringLiteral("Filter") : QString()); }, 4.5 },
    };
    QStringList faults;
    for (const auto &entry : texts) {
        const TextContrast measured = textContrast(entry.widget, entry.show);
        if (measured.ratio < entry.minimum) {
            faults << QStringLiteral("%1: %2 on %3 (%4)")
                          .arg(QLatin1String(entry.name), QColor(measured.text).name(), QColor(measured.background).name())
                          .arg(measured.ratio, 0, 'f', 2);
        }
    }
    w.menu->hide();
    w.combo->hidePopup();

    // Arrows are graphics: 3:1 against their button's face.
    const TextContrast arrow = spinArrowContrast(w.spin);
    if (arrow.ratio < (style < 0 ? 1.5 : 3.0)) {
        faults << QStringLiteral("spin box arrow: %1 on %2 (%3)")
                      .arg(QColor(arrow.text).name(), QColor(arrow.background).name())
                      .arg(arrow.ratio, 0, 'f', 2);
    }

    // The list shows the base colour the application gave it, below its items.
    const QImage list = grabbed(w.list->viewport());
    const QRgb shown = list.pixel(list.width() / 2, list.height() - 4);
    if (shown != w.listBase.rgb())
        faults << QStringLiteral("list base %1, set %2").arg(QColor(shown).name(), w.listBase.name());

    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void tst_StyleLegibility::userFontDrawn_data()
{
    addStyleRows(false);
}

// A font the user prefers is the font text is drawn in: chosen for the whole
// application after the style is installed, and set on one widget alone.
// Each text's ink must be as tall and as wide as the same text drawn plainly
// in the widget's font.
void tst_StyleLegibility::userFontDrawn()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    installRow(style, theme);
    const QFont before = QApplication::font();
    QFont chosen = before;
    chosen.setPointSizeF(16);
    QApplication::setFont(chosen);
    const QString text = QStringLiteral("HHxH");

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *menuBar = new QMenuBar;
    QAction *menuTitle = menuBar->addAction(text);
    layout->setMenuBar(menuBar);
    auto *push = new QPushButton(text);
    auto *check = new QCheckBox(text);
    auto *radio = new QRadioButton(text);
    auto *combo = new QComboBox;
    combo->addItem(text);
    auto *tabs = new FixedTabBar;
    tabs->addTab(text);
    auto *groupBox = new QGroupBox(text);
    groupBox->setMinimumHeight(60);
    auto *tool = new QToolButton;
    tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tool->setText(text);
    auto *list = new QListWidget;
    list->addItem(text);
    list->setFixedHeight(80);
    auto *table = new QTableWidget(1, 1);
    table->setHorizontalHeaderLabels({ text });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setFixedHeight(100);
    for (QWidget *widget : std::initializer_list<QWidget *>{ push, check, radio, combo, tabs, groupBox, tool, list,
                                                             table })
        layout->addWidget(widget);

    struct Kind
    {
        const char *name;
        QWidget *widget;
        std::function<void(const QString &)> setText;
        std::function<QRect()> area; // in the widget's logical pixels
    };
    const auto whole = [](QWidget *widget) { return [widget] { return widget->rect(); }; };
    const QList<Kind> kinds = {
        { "push button", push, [push](const QString &t) { push->setText(t); }, whole(push) },
        { "check box", check, [check](const QString &t) { check->setText(t); }, whole(check) },
        { "radio button", radio, [radio](const QString &t) { radio->setText(t); }, whole(radio) },
        // Left of the drop-down arrow.
        { "combo box", combo, [combo](const QString &t) { combo->setItemText(0, t); },
          [combo] { return QRect(0, 0, combo->width() * 2 / 3, combo->height()); } },
        { "tab", tabs, [tabs](const QString &t) { tabs->setTabText(0, t); }, whole(tabs) },
        { "group title", groupBox, [groupBox](const QString &t) { groupBox->setTitle(t); },
          [groupBox] {
              QStyleOptionGroupBox option;
              option.initFrom(groupBox);
              option.text = groupBox->title();
              option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
              option.textAlignment = groupBox->alignment();
              return groupBox->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                                       groupBox);
          } },
        { "tool button", tool, [tool](const QString &t) { tool->setText(t); }, whole(tool) },
        { "list item", list->viewport(), [list](const QString &t) { list->item(0)->setText(t); },
          [list] { return list->visualItemRect(list->item(0)); } },
        { "header", table->horizontalHeader(),
          [table](const QString &t) { table->horizontalHeaderItem(0)->setText(t); }, whole(table->horizontalHeader()) },
        { "menu bar", menuBar, [menuTitle](const QString &t) { menuTitle->setText(t); },
          [menuBar, menuTitle] { return menuBar->actionGeometry(menuTitle); } },
    };
    window.resize(420, 620);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Each widget keeps the size its text gave it while the text comes and goes.
    const QList<QWidget *> sized = { menuBar, push, check, radio, combo, tabs, groupBox, tool, list, table };
    const auto fixSizes = [&](bool fixed) {
        tabs->fixed = fixed ? tabs->tabRect(0).size() : QSize();
        for (QWidget *widget : sized) {
            if (fixed) {
                widget->setFixedSize(widget->size());
            } else {
                widget->setMinimumSize(0, 0);
                widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        }
    };
    fixSizes(true);

    QStringList faults;
    // Each kind's text drawn against what it is drawn without, in the font
    // the widget holds now.
    const auto measure = [&](const Kind &kind, const char *when) {
        QWidget *widget = kind.widget;
        const QRect area = kind.area();
        kind.setText(QString());
        QCoreApplication::processEvents();
        const QImage without = grabbed(widget);
        kind.setText(text);
        QCoreApplication::processEvents();
        const QImage with = grabbed(widget);
        const qreal ratio = with.devicePixelRatio();
        const QRect device = QTransform::fromScale(ratio, ratio).mapRect(area);
        const QRect ink = inkBetween(without, with, device);
        const QRect plain = plainInk(text, widget->font(), ratio);
        const auto off = [](int drawn, int expected) {
            return std::abs(drawn - expected) > qMax(2.0, expected * 0.15);
        };
        if (ink.isEmpty() || off(ink.height(), plain.height()) || off(ink.width(), plain.width())) {
            faults << QStringLiteral("%1 (%2): ink %3x%4 px, the font draws %5x%6")
                          .arg(QLatin1String(kind.name), QLatin1String(when))
                          .arg(ink.width())
                          .arg(ink.height())
                          .arg(plain.width())
                          .arg(plain.height());
        }
    };
    for (const Kind &kind : kinds)
        measure(kind, "application font");

    // One widget's own font, larger and bold, beside neighbours in the
    // application's font. The window lays out again for the larger text.
    QFont own = chosen;
    own.setPointSizeF(20);
    own.setBold(true);
    for (const Kind &kind : kinds) {
        QWidget *widget = kind.widget == list->viewport() ? list : kind.widget == table->horizontalHeader()
                ? static_cast<QWidget *>(table->horizontalHeader())
                : kind.widget;
        fixSizes(false);
        widget->setFont(own);
        window.adjustSize();
        window.resize(qMax(window.width(), 420), window.height());
        QCoreApplication::processEvents();
        fixSizes(true);
        measure(kind, "its own font");
        fixSizes(false);
        widget->setFont(QFont());
        QCoreApplication::processEvents();
    }
    QApplication::setFont(before);
    for (const QString &fault : std::as_const(faults))
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
}

void tst_StyleLegibility::findPanelAfterSwitch_data()
{
    QTest::addColumn<int>("fromStyle");
    QTest::addColumn<int>("fromTheme");
    QTest::addColumn<int>("toStyle");
    QTest::addColumn<int>("toTheme");
    // Every style and theme as the application starts in it, and reached
    // from the one after it in the sweep's order (a design style from the
    // configured ones, Fusion from them all) and from plain Fusion.
    struct Row
    {
        int style;
        int theme;
        QString name;
    };
    QList<Row> rows = { { -1, -1, QStringLiteral("Fusion") } };
    const QList<std::function<QStyle *()>> all = factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        for (int theme : themesOf(style.get()))
            rows.append({ i, theme, themeName(style.get(), theme) });
    }
    for (int i = 0; i < rows.size(); ++i) {
        const Row &to = rows.at(i);
        const Row &next = rows.at((i + 1) % rows.size());
        QTest::addRow("%s", qPrintable(to.name)) << to.style << to.theme << to.style << to.theme;
        QTest::addRow("%s to %s", qPrintable(next.name), qPrintable(to.name))
            << next.style << next.theme << to.style << to.theme;
        if (i > 0)
            QTest::addRow("Fusion to %s", qPrintable(to.name)) << -1 << -1 << to.style << to.theme;
    }
    // A design style's dark theme from another style's.
    const int windowsUI = 0;
    const int visualStudio = 5;
    QTest::newRow("VisualStudio2019Style Dark to WindowsUIStyle Dark")
        << visualStudio << int(VisualStudio2019Style::Dark) << windowsUI << int(WindowsUIStyle::Dark);
}

// The grid's find panel, open with a search typed into it, through a style
// switch: it draws whole, its search box with the typed text legible, and
// every pixel of it painted.
void tst_StyleLegibility::findPanelAfterSwitch()
{
    QFETCH(int, fromStyle);
    QFETCH(int, fromTheme);
    QFETCH(int, toStyle);
    QFETCH(int, toTheme);
    installRow(fromStyle, fromTheme);
    Grid grid;
    grid.setViewType(Grid::TableView);
    QStandardItemModel model(20, 1);
    for (int row = 0; row < 20; ++row)
        model.setData(model.index(row, 0), QStringLiteral("Name %1").arg(row));
    auto *view = static_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    view->options().setFindEnabled(true);
    grid.resize(420, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    view->showFindPanel();
    GridFindPanelWidget *find = nullptr;
    QTRY_VERIFY((find = grid.findChild<GridFindPanelWidget *>()) != nullptr && find->isVisible());
    // The panel slides open.
    QVERIFY(waitUntilStill(&grid));
    const QString typed = QStringLiteral("Name 13");
    find->lineEdit()->setText(typed);

    installRow(toStyle, toTheme);
    QVERIFY(waitUntilStill(&grid));
    QVERIFY(find->isVisible());
    QLineEdit *edit = find->lineEdit();
    QVERIFY2(edit->isVisible() && !edit->geometry().isEmpty()
                 && find->rect().contains(edit->geometry()),
             "the search box is not laid out in the panel");
    // Every pixel of the panel is painted, by the grid under it or by it.
    const QImage panel = grabbed(find);
    int unpainted = 0;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x)
            unpainted += qAlpha(panel.pixel(x, y)) < 255 ? 1 : 0;
    }
    QCOMPARE(unpainted, 0);
    const TextContrast text = textContrast(edit, [&](bool on) { edit->setText(on ? typed : QString()); });
    QVERIFY2(text.ratio >= 4.5, qPrintable(QStringLiteral("typed text: ") + text.describe()));
    // The search box shows, empty too: its frame or its fill differs from
    // the panel's ground, at least as many pixels as a frame round it has.
    edit->clear();
    const QImage empty = grabbed(find);
    const QRect box = devicePixels(edit->geometry(), empty);
    const QRgb ground = mostCommonColor(empty, empty.rect());
    int drawn = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            drawn += empty.pixel(x, y) != ground ? 1 : 0;
    }
    QVERIFY2(drawn >= box.width() + box.height(),
             qPrintable(QStringLiteral("the search box shows %1 pixels on %2").arg(drawn).arg(QColor(ground).name())));
}

QTEST_MAIN(tst_StyleLegibility)
#include "tst_stylelegibility.moc"
