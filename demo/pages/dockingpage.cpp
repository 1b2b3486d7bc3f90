// Docking: a main window whose panels stand left, right and below the
// central editor, with one tab group and a split of three panels.
#include "../gallery.h"

#include "dockpanelmanager.h"
#include "docktabbedlayoutpanel.h"
#include "dockwidgetpanel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTreeWidget>

namespace {

QWidget *listOf(const QStringList &items)
{
    auto *list = new QListWidget;
    list->addItems(items);
    return list;
}

QWidget *createDockingPage()
{
    auto *window = new QMainWindow;
    window->setWindowFlags(Qt::Widget);
    auto *editor = new QPlainTextEdit;
    editor->setPlainText(QStringLiteral("// The central widget stays in the middle of the docked panels.\n"
                                        "int main(int argc, char *argv[])\n{\n    return 0;\n}\n"));
    window->setCentralWidget(editor);
    window->statusBar()->showMessage(QStringLiteral("Ready"));

    auto *manager = new DockPanelManager(window);
    manager->beginUpdate();
    DockWidgetPanel *solution = manager->addDockPanel(QStringLiteral("Solution"), QSize(200, 200),
                                                      Orvane::LeftDockPanelArea);
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto *project = new QTreeWidgetItem(tree, QStringList(QStringLiteral("Project")));
    for (const char *file : { "main.cpp", "window.cpp", "window.h", "resources.qrc" })
        new QTreeWidgetItem(project, QStringList(QString::fromLatin1(file)));
    project->setExpanded(true);
    solution->setWidget(tree);

    // One tab group on the right: properties and toolbox share a place.
    DockWidgetPanel *properties = manager->addDockPanel(QStringLiteral("Properties"), QSize(180, 200),
                                                        Orvane::RightDockPanelArea);
    properties->setWidget(listOf({ QStringLiteral("Name: window"), QStringLiteral("Width: 640"),
                                   QStringLiteral("Height: 480") }));
    DockWidgetPanel *toolbox = manager->addDockPanel(QStringLiteral("Toolbox"), Orvane::InsideDockPanelArea,
                                                     properties);
    toolbox->setWidget(listOf({ QStringLiteral("Button"), QStringLiteral("Label"), QStringLiteral("Edit") }));

    // A split of three panels along the bottom.
    DockWidgetPanel *output = manager->addDockPanel(QStringLiteral("Output"), QSize(200, 120),
                                                    Orvane::BottomDockPanelArea);
    output->setWidget(new QLabel(QStringLiteral("Build finished.")));
    DockWidgetPanel *errors = manager->addDockPanel(QStringLiteral("Errors"), QSize(200, 120),
                                                    Orvane::RightDockPanelArea, output);
    errors->setWidget(listOf({ QStringLiteral("No errors") }));
    DockWidgetPanel *find = manager->addDockPanel(QStringLiteral("Find Results"), QSize(200, 120),
                                                  Orvane::RightDockPanelArea, errors);
    find->setWidget(listOf({ QStringLiteral("window.cpp(12): resize") }));
    manager->endUpdate();
    return window;
}

} // namespace

ORVANE_GALLERY_PAGE("docking", "Docking", 60, createDockingPage);
