// The application styles: one form of Qt widgets and suite components
// pictured under every style and theme of the table below, and a switcher
// that installs a style for the whole gallery. Each style is installed for
// the application while its picture is taken, since palettes are
// application-wide. Further styles join by adding a line to the table.
#include "../gallery.h"
#include "stylesamples.h"

#include "commonstyle.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "fluentcolorizedstyle.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "microsoft365style.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "windowsuistyle.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// A style of the switcher: its name, its themes and how to make it in one.
struct StyleEntry
{
    // Shown in the style box of the switcher and as the first half of a picture's caption, as in
    // "WindowsUI - Dark".
    QString name;
    // The position of a name in this list is the number handed to create, so the order has to
    // follow the Theme enumeration of the style; a name in the wrong place would label another
    // theme's picture.
    QStringList themes;
    // Makes a new style on each call and leaves it uninstalled. QApplication::setStyle takes
    // ownership and deletes the style it replaces, so an instance must not be kept and installed a
    // second time.
    std::function<QStyle *(int theme)> create;
};

// Builds the table afresh for each caller. The creators capture nothing, so the copies held by the
// page and by the switcher's connections don't depend on each other or on this function.
QList<StyleEntry> styleEntries()
{
    return {
        { QStringLiteral("WindowsUI"), { QStringLiteral("Light"), QStringLiteral("Dark") },
          [](int theme) {
              auto *style = new WindowsUIStyle;
              // The cast is unchecked: theme has to be an index into the themes of the same entry,
              // which both callers take care of.
              style->setTheme(WindowsUIStyle::Theme(theme));
              return style;
          } },
        { QStringLiteral("Microsoft365"), { QStringLiteral("Light"), QStringLiteral("Dark") },
          [](int theme) {
              auto *style = new Microsoft365Style;
              style->setTheme(Microsoft365Style::Theme(theme));
              return style;
          } },
        { QStringLiteral("Fluent colorized"),
          { QStringLiteral("Light"), QStringLiteral("Dark"), QStringLiteral("Blue"), QStringLiteral("LightBlue"),
            QStringLiteral("Red") },
          [](int theme) {
              auto *style = new FluentColorizedStyle;
              // With five themes the index runs from 0 to 4, so "Blue", third in the list, arrives
              // here as Theme(2).
              style->setTheme(FluentColorizedStyle::Theme(theme));
              return style;
          } },
    };
}

// Makes the ribbon part of the scene. The Qt::Widget flag lets a main window sit in a layout like
// a plain child instead of opening as a window of its own; it is returned without a parent, and
// the layout in picture() gives it one.
QWidget *ribbonWindow()
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->beginUpdate();
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    bar->addPage(QStringLiteral("View"));
    bar->endUpdate();
    return window;
}

// Makes the docking part of the scene: a grid in the centre and a file list docked at the left,
// again in a main window that can be embedded.
QWidget *dockWindow()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    // The window is the model's parent, so the model lives as long as the picture's window and
    // goes with it.
    auto *model = new QStandardItemModel(8, 2, window);
    model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Sales") });
    for (int row = 0; row < 8; ++row) {
        model->setData(model->index(row, 0), QStringLiteral("Customer %1").arg(row + 1));
        // Spreads the numbers without a random source, so the picture is the same on each run: row
        // 2 gives 74 and so 740, row 3 gives 111 % 100 = 11 and so 110. They are stored as
        // integers, not as text.
        model->setData(model->index(row, 1), (row * 37) % 100 * 10);
    }
    auto *grid = new Grid;
    // The view type is set before the root view is fetched, because the static_cast below relies
    // on that view being a GridTableView. Another view type here needs another cast there.
    grid->setViewType(Grid::TableView);
    static_cast<GridTableView *>(grid->rootView())->setModel(model);
    window->setCentralWidget(grid);
    auto *manager = new DockPanelManager(window);
    manager->beginUpdate();
    DockWidgetPanel *panel =
        manager->addDockPanel(QStringLiteral("Files"), QSize(120, 160), Orvane::LeftDockPanelArea);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("main.cpp"), QStringLiteral("window.cpp"), QStringLiteral("window.h") });
    list->setCurrentRow(1);
    panel->setWidget(list);
    manager->endUpdate();
    return window;
}

// Lays the input controls out in two columns, with a third for the vertical scroll bar. Values and
// check states are fixed so that one still picture shows both states, on and off, and partly
// filled tracks.
QWidget *controls()
{
    auto *form = new QWidget;
    auto *layout = new QGridLayout(form);
    auto *push = new QPushButton(QStringLiteral("Button"));
    auto *accent = new QPushButton(QStringLiteral("Default"));
    accent->setDefault(true);
    layout->addWidget(push, 0, 0);
    layout->addWidget(accent, 0, 1);
    auto *check = new QCheckBox(QStringLiteral("Checked"));
    check->setChecked(true);
    layout->addWidget(check, 1, 0);
    layout->addWidget(new QCheckBox(QStringLiteral("Unchecked")), 1, 1);
    auto *radio = new QRadioButton(QStringLiteral("Radio"));
    radio->setChecked(true);
    layout->addWidget(radio, 2, 0);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Combo box"), QStringLiteral("Second") });
    layout->addWidget(combo, 2, 1);
    auto *progress = new QProgressBar;
    // The default range of a progress bar is 0 to 100, so this fills 60 percent.
    progress->setValue(60);
    layout->addWidget(progress, 3, 0);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setValue(40);
    layout->addWidget(slider, 3, 1);
    auto *horizontal = new QScrollBar(Qt::Horizontal);
    horizontal->setRange(0, 100);
    horizontal->setValue(30);
    layout->addWidget(horizontal, 4, 0, 1, 2);
    auto *tabs = new QTabWidget;
    auto *items = new QListWidget;
    items->addItems({ QStringLiteral("First item"), QStringLiteral("Second item"), QStringLiteral("Third item") });
    items->setCurrentRow(0);
    tabs->addTab(items, QStringLiteral("List"));
    tabs->addTab(new QWidget, QStringLiteral("Other"));
    layout->addWidget(tabs, 5, 0, 1, 2);
    auto *vertical = new QScrollBar(Qt::Vertical);
    // The value is left at 0, so the handle is pictured at the top, where the horizontal bar shows
    // it away from its end.
    vertical->setRange(0, 50);
    // Spans rows 0 to 5, the full height of the form. A further row below the tabs needs a larger
    // span here.
    layout->addWidget(vertical, 0, 2, 6, 1);
    return form;
}

// One picture of the form, the ribbon and the docked grid.
QPixmap picture()
{
    // The scene lives on the stack and becomes the parent of what its layouts hold, so the widgets
    // are destroyed on return and only the pixmap is left. The style to be pictured must be
    // installed before the call.
    QWidget scene;
    auto *layout = new QHBoxLayout(&scene);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls());
    auto *right = new QVBoxLayout;
    QWidget *ribbon = ribbonWindow();
    // The fixed height leaves the rest to the docked grid: 340 less the margins of 8 and the
    // ribbon's 150 is 182, less the layout's spacing.
    ribbon->setFixedHeight(150);
    right->addWidget(ribbon);
    right->addWidget(dockWindow(), 1);
    layout->addLayout(right, 1);
    scene.resize(640, 340);
    // Has to be set before show(): the widgets are then polished and laid out as if visible, but
    // no window flashes up on the screen.
    scene.setAttribute(Qt::WA_DontShowOnScreen);
    scene.show();
    // Delivers the layout and polish events that show() has posted; a grab before them could catch
    // parts not yet in place. Other pending events of the application run here as well.
    QApplication::processEvents();
    return scene.grab();
}

// Installs the chosen style and theme for the whole gallery.
QWidget *switcher()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    auto *styles = new QComboBox;
    auto *themes = new QComboBox;
    auto *apply = new QPushButton(QStringLiteral("Use for the gallery"));
    const QList<StyleEntry> entries = styleEntries();
    for (const StyleEntry &entry : entries)
        styles->addItem(entry.name);
    // Holds the entries by value because the connection outlives this function. Clearing comes
    // first so that themes of the previous style don't stay, and an index of -1, sent when nothing
    // is selected, leaves the box empty.
    auto fillThemes = [themes, entries](int index) {
        themes->clear();
        if (index >= 0 && index < entries.size())
            themes->addItems(entries.at(index).themes);
    };
    // The first style became current while the items were added, before the signal was connected,
    // so its themes are filled in by hand.
    fillThemes(0);
    QObject::connect(styles, qOverload<int>(&QComboBox::currentIndexChanged), themes, fillThemes);
    // With bar as context the connection ends when the bar is destroyed, and the two boxes
    // captured by pointer are its children, so the pointers don't outlive them.
    QObject::connect(apply, &QPushButton::clicked, bar, [styles, themes, entries] {
        const int index = styles->currentIndex();
        // An empty theme box reports -1, which qMax turns into the first theme. Third style with
        // fourth theme calls create(3) and installs "LightBlue".
        if (index >= 0 && index < entries.size())
            QApplication::setStyle(entries.at(index).create(qMax(0, themes->currentIndex())));
    });
    layout->addWidget(new QLabel(QStringLiteral("Style")));
    layout->addWidget(styles);
    layout->addWidget(new QLabel(QStringLiteral("Theme")));
    layout->addWidget(themes);
    layout->addWidget(apply);
    layout->addStretch(1);
    return bar;
}

// Takes the pictures first, puts the gallery's style back, and only then builds the widgets of the
// page. The pictures keep the look they were taken in, while the live widgets follow whatever the
// switcher installs.
QWidget *createStylesPage()
{
    QList<StyleShot> shots;
    // Fetched before the first setStyle below, while the gallery's own style is still the
    // installed one.
    const auto restore = styleRestorer();
    const QList<StyleEntry> entries = styleEntries();
    for (const StyleEntry &entry : entries) {
        // The first two themes of each style; the switcher reaches the others.
        for (int theme = 0; theme < qMin(2, int(entry.themes.size())); ++theme) {
            // The style must be in place before picture() creates its widgets. Each pass also
            // disposes of the style of the pass before; the table as it stands gives 3 x 2 = 6
            // pictures.
            QApplication::setStyle(entry.create(theme));
            shots.append({ QStringLiteral("%1 - %2").arg(entry.name, entry.themes.at(theme)), picture() });
        }
    }
    // Comes before any lasting widget is made, so the page isn't built under the last pictured
    // style.
    QApplication::setStyle(restore());

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(switcher());
    // The stretch of 1 gives spare height to the pictures and keeps the switcher at its own
    // height.
    pageLayout->addWidget(styleShotGrid(shots), 1);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("styles", "Styles", 73, createStylesPage);
