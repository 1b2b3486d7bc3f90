// The Photoshop and Visual Studio 2019 looks: a docking window with tabbed
// panels and documents, a ribbon, a menu and input controls, pictured under
// each style in each of its themes. Each style is installed for the
// application while its picture is taken, since its palettes are
// application-wide.
#include "../gallery.h"
#include "stylesamples.h"

#include "adobephotoshopstyle.h"
#include "commonstyle.h"
#include "dockdocumentpanel.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "visualstudio2019style.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// Makes a ribbon with a system button, two ordinary pages and one context page, so that each
// theme's colours for these parts can be compared. As a Qt::Widget it can be placed in the layout
// of picture().
QWidget *ribbonWindow()
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    bar->beginUpdate();
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    RibbonGroup *view = home->addGroup(QStringLiteral("View"));
    view->addAction(QIcon(), QStringLiteral("Zoom"), Qt::ToolButtonTextBesideIcon);
    bar->addPage(QStringLiteral("Build"));
    RibbonPage *debug = bar->addPage(QStringLiteral("Debug"));
    // The title, group name and colour mark Debug as a context page, with "Run" as the heading and
    // orange as its colour.
    debug->setContextTitle(QStringLiteral("Run"));
    debug->setContextGroupName(QStringLiteral("run"));
    debug->setContextColor(Orvane::ContextColorOrange);
    bar->endUpdate();
    return window;
}

// Makes a small development environment: menu bar, editor, status bar, panels at the left and
// bottom, and two documents. The panels are added between beginUpdate and endUpdate, which have to
// stay paired.
QWidget *dockWindow()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    auto *menuBar = window->menuBar();
    // The menus stay empty because only their titles are seen; an open menu is pictured separately
    // by menuPicture().
    for (const char *title : { "File", "Edit", "View", "Window" })
        menuBar->addMenu(QString::fromLatin1(title));
    auto *editor = new QPlainTextEdit(QStringLiteral("int main()\n{\n    return 0;\n}\n"));
    window->setCentralWidget(editor);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    auto *manager = new DockPanelManager(window);
    manager->beginUpdate();
    DockWidgetPanel *solution =
        manager->addDockPanel(QStringLiteral("Solution"), QSize(150, 200), Orvane::LeftDockPanelArea);
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    // Passing the tree as parent makes this a top-level item owned by the tree; the files below
    // are owned by the project item in the same way.
    auto *project = new QTreeWidgetItem(tree, { QStringLiteral("Project") });
    for (const char *file : { "main.cpp", "window.cpp", "window.h" })
        new QTreeWidgetItem(project, { QString::fromLatin1(file) });
    // Items start collapsed, so without this the files, and the selected one among them, would be
    // missing from the picture.
    project->setExpanded(true);
    // Counted from 0, so window.cpp is the current item and shows the selection colour.
    tree->setCurrentItem(project->child(1));
    solution->setWidget(tree);
    // Placed inside the Solution panel, so the two share one place as tabs. Solution therefore has
    // to be added first.
    DockWidgetPanel *classes = manager->addDockPanel(QStringLiteral("Classes"), Orvane::InsideDockPanelArea, solution);
    classes->setWidget(new QListWidget);
    DockWidgetPanel *output = manager->addDockPanel(QStringLiteral("Output"), QSize(200, 70), Orvane::BottomDockPanelArea);
    output->setWidget(new QPlainTextEdit(QStringLiteral("Build succeeded.")));
    manager->addDocumentPanel(QStringLiteral("main.cpp"));
    manager->addDocumentPanel(QStringLiteral("window.cpp"));
    manager->endUpdate();
    return window;
}

// Fills the side column under the menu with two columns of inputs; the slider spans both.
QWidget *controls()
{
    auto *box = new QWidget;
    auto *layout = new QGridLayout(box);
    auto *edit = new QLineEdit(QStringLiteral("Search"));
    layout->addWidget(edit, 0, 0);
    auto *combo = new QComboBox;
    combo->addItems({ QStringLiteral("Debug"), QStringLiteral("Release") });
    layout->addWidget(combo, 0, 1);
    auto *spin = new QSpinBox;
    // Within the default range of 0 to 99; a value beyond it would be clamped.
    spin->setValue(12);
    layout->addWidget(spin, 1, 0);
    layout->addWidget(new QPushButton(QStringLiteral("Build")), 1, 1);
    auto *check = new QCheckBox(QStringLiteral("Optimize"));
    check->setChecked(true);
    layout->addWidget(check, 2, 0);
    auto *radio = new QRadioButton(QStringLiteral("x64"));
    radio->setChecked(true);
    layout->addWidget(radio, 2, 1);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setTickPosition(QSlider::TicksAbove);
    slider->setValue(40);
    layout->addWidget(slider, 3, 0, 1, 2);
    return box;
}

// A menu as it opens, rendered into a label beside the controls.
QLabel *menuPicture()
{
    // A popup is a window of its own and would not appear in a grab of the scene. So the menu is
    // drawn here into a pixmap without being opened, and the label keeps that after the local menu
    // is gone.
    QMenu menu;
    // The tab splits the text: what follows it is drawn in the shortcut column. No shortcut is
    // registered.
    menu.addAction(QStringLiteral("New Project\tCtrl+N"));
    QAction *checked = menu.addAction(QStringLiteral("Show Output"));
    checked->setCheckable(true);
    checked->setChecked(true);
    menu.addSeparator();
    menu.addMenu(QStringLiteral("Recent Files"));
    menu.addAction(QStringLiteral("Exit"));
    // Draws this entry highlighted as if the pointer were on it, so the picture shows the
    // highlight and the check mark together.
    menu.setActiveAction(checked);
    // A widget is normally polished when first shown, which doesn't happen here. Polishing comes
    // before sizeHint() so that the size is worked out with the fonts and metrics of the installed
    // style.
    menu.ensurePolished();
    // Nothing else sizes a menu that is not popped up; without this the grab would have the size
    // of a fresh widget.
    menu.resize(menu.sizeHint());
    auto *label = new QLabel;
    label->setPixmap(menu.grab());
    return label;
}

// Builds a whole scene under the style now installed and returns its image: the ribbon across the
// top, below it the docking window with the menu and controls at its right. The scene and its
// children end with the function.
QPixmap picture()
{
    QWidget scene;
    auto *layout = new QVBoxLayout(&scene);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *ribbon = ribbonWindow();
    // Of the 440 pixels in height, 280 less the layout's spacing remain for the row below, which
    // takes them through its stretch.
    ribbon->setFixedHeight(160);
    layout->addWidget(ribbon);
    auto *row = new QHBoxLayout;
    row->addWidget(dockWindow(), 1);
    auto *side = new QVBoxLayout;
    // Created within the scene, after the style was installed, so menu and surroundings are
    // pictured in the same theme.
    side->addWidget(menuPicture());
    side->addWidget(controls());
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row, 1);
    scene.resize(700, 440);
    scene.setAttribute(Qt::WA_DontShowOnScreen);
    scene.show();
    // Lets the posted layout work finish before the grab, at the price of also running other
    // events that wait.
    QApplication::processEvents();
    return scene.grab();
}

// Takes 3 + 4 = 7 pictures, each with a newly made style, restores the gallery's style and returns
// the grid of pictures itself as the page.
QWidget *createPsVsStylesPage()
{
    QList<StyleShot> shots;
    const auto restore = styleRestorer();
    // The names are captions only. The loop index picks both the caption and the Theme value, so
    // their order must match the enumeration, and the loop bound must match the number of names.
    const char *const vsThemes[] = { "Blue", "Dark", "Light" };
    for (int theme = 0; theme < 3; ++theme) {
        auto *style = new VisualStudio2019Style;
        // The theme is chosen before installing, because setStyle polishes the application and its
        // widgets at once and should do so with the final colours.
        style->setTheme(VisualStudio2019Style::Theme(theme));
        QApplication::setStyle(style);
        shots.append({ QStringLiteral("Visual Studio 2019 - %1").arg(QLatin1String(vsThemes[theme])), picture() });
    }
    const char *const psThemes[] = { "LightGray", "Gray", "DarkGray", "Black" };
    for (int theme = 0; theme < 4; ++theme) {
        // A new object for each theme: the application owns the installed style and deletes it
        // when the next one replaces it.
        auto *style = new AdobePhotoshopStyle;
        style->setTheme(AdobePhotoshopStyle::Theme(theme));
        QApplication::setStyle(style);
        shots.append({ QStringLiteral("Photoshop - %1").arg(QLatin1String(psThemes[theme])), picture() });
    }
    // Put back before the grid is created, so the page itself is made under the gallery's style
    // and only the pixmaps keep the pictured ones.
    QApplication::setStyle(restore());

    return styleShotGrid(shots);
}

} // namespace

ORVANE_GALLERY_PAGE("styles-ps-vs", "Photoshop and Visual Studio styles", 73, createPsVsStylesPage);
