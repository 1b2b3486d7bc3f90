// Docking toolbars: a dock main window with toolbars at the top and left, a
// floating toolbar, and beside it pictures of the floating window and of the
// customize menu as the user sees them.
#include "../gallery.h"

#include "docklayoutpanel.h"
#include "dockmainwindow.h"
#include "docktoolbar.h"
#include "dockwidgetpanel.h"
#include "segoemdl2font.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>

namespace {

using S = SegoeMDL2Font;

// Adds the entries in list order. A null label stands for a separator, and the icon of such an
// entry is ignored: the {S::Add, nullptr} in the standard bar gives a separator between Save and
// Undo, not another Add button. Labels are read as Latin-1, so other characters would come out
// wrong.
void fill(DockToolBar *bar, const QList<QPair<S::IconSymbol, const char *>> &actions)
{
    for (const auto &entry : actions) {
        if (entry.second == nullptr)
            bar->addSeparator();
        else
            bar->addAction(S::icon(entry.first), QString::fromLatin1(entry.second));
    }
}

// The label has no parent until a layout takes it in. The caption is seen only as a tooltip; the
// visible headings are separate labels added by the caller.
QLabel *picture(const QString &caption, const QPixmap &pixmap)
{
    auto *label = new QLabel;
    label->setPixmap(pixmap);
    label->setToolTip(caption);
    return label;
}

QWidget *createDockBarsPage()
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);

    auto *window = new DockMainWindow;
    window->setWindowTitle(QStringLiteral("Editor"));
    QMenuBar *menuBar = window->menuBar();
    for (const char *title : {"File", "Edit", "View", "Help"})
        menuBar->addMenu(QString::fromLatin1(title));
    auto *editor = new QPlainTextEdit;
    editor->setPlainText(QStringLiteral("Toolbars dock in rows along the four edges, float in windows of their "
                                        "own, and offer what does not fit through the extension button."));
    window->setCentralWidget(editor);
    window->statusBar()->showMessage(QStringLiteral("Ready"));

    DockToolBar *standard = window->addToolBar(QStringLiteral("Standard"), Orvane::TopDockBarArea);
    standard->setWindowTitle(QStringLiteral("Standard"));
    fill(standard, {{S::Add, "New"}, {S::Settings, "Open"}, {S::Accept, "Save"}, {S::Add, nullptr},
                    {S::Back, "Undo"}, {S::Forward, "Redo"}});
    DockToolBar *find = window->addToolBar(QStringLiteral("Find"), Orvane::TopDockBarArea);
    find->setWindowTitle(QStringLiteral("Find"));
    auto *scope = new QComboBox;
    scope->addItems({QStringLiteral("Current document"), QStringLiteral("Whole project")});
    find->addWidget(scope);
    fill(find, {{S::Search, "Find"}, {S::Filter, "Filter"}});
    window->moveDockBar(standard, find);
    DockToolBar *tools = window->addToolBar(QStringLiteral("Tools"), Orvane::LeftDockBarArea);
    tools->setWindowTitle(QStringLiteral("Tools"));
    fill(tools, {{S::Pin, "Pin"}, {S::HomeSolid, "Home"}, {S::Add, nullptr}, {S::Stopwatch, "Timer"},
                 {S::More, "More"}});

    DockWidgetPanel *outline = window->addDockPanel(QStringLiteral("Outline"), QSize(180, 200),
                                                    Orvane::RightDockPanelArea);
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("Introduction"), QStringLiteral("Toolbars"), QStringLiteral("Sites")});
    outline->setWidget(list);

    DockToolBar *drawing = window->addToolBar(QStringLiteral("Drawing"), Orvane::FloatingDockBarArea);
    drawing->setWindowTitle(QStringLiteral("Drawing"));
    fill(drawing, {{S::Add, "Line"}, {S::CheckMark, "Tick"}, {S::Cancel, "Erase"}});
    // Adding the window makes it a child of the page. The stretch of 1 gives it the spare width,
    // while the column of pictures, added with none, stays near its preferred width.
    row->addWidget(window, 1);

    // The floating window and the customize menu are windows of their own;
    // the page shows what they look like.
    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Floating toolbar")));
    // QWidget::window() gives the nearest ancestor that is a window, or the widget itself. A
    // result other than the bar therefore means that the bar sits inside another window, which is
    // then pictured whole; otherwise the bar is pictured alone.
    QWidget *floating = drawing->window();
    if (floating != nullptr && floating != drawing) {
        // Its bar lays its buttons out only once shown: grabbed before, the
        // window is an empty box.
        floating->show();
        // The order runs from the inside out: the bar's layout is settled and the bar resized
        // first, so that the window around it is then measured from the bar's final size.
        if (drawing->layout() != nullptr)
            drawing->layout()->activate();
        drawing->adjustSize();
        if (floating->layout() != nullptr)
            floating->layout()->activate();
        floating->adjustSize();
        // The grab is a still copy, so later changes to the toolbar do not reach the picture.
        side->addWidget(picture(QStringLiteral("Floating toolbar"), floating->grab()));
    } else {
        drawing->adjustSize();
        side->addWidget(picture(QStringLiteral("Floating toolbar"), drawing->grab()));
    }
    side->addWidget(new QLabel(QStringLiteral("Customize menu")));
    // The search covers all descendants of the standard bar, and the menu is picked by its exact
    // title. Should that title change, nothing matches and the heading stands without a picture.
    const QList<QMenu *> menus = standard->findChildren<QMenu *>();
    for (QMenu *menu : menus) {
        if (menu->title() == QStringLiteral("Add or Remove Buttons")) {
            // The menu is never shown here, so the styling and sizing that showing it would bring
            // have to be done by hand before the grab.
            menu->ensurePolished();
            menu->adjustSize();
            side->addWidget(picture(QStringLiteral("Customize menu"), menu->grab()));
            break;
        }
    }
    // Takes up the spare height, which keeps the headings and pictures together at the top.
    side->addStretch();
    row->addLayout(side);
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("docking-bars", "Docking toolbars", 61, createDockBarsPage);
