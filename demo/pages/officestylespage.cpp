// The Office styles: the same ribbon window with its backstage, dock panels
// and a grid, pictured under the Office 2013 and Office 2016 styles in each
// of their themes. Each style is installed for the application while its
// picture is taken, since the styles' palettes are application-wide.
#include "../gallery.h"
#include "stylesamples.h"

#include "commonstyle.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "office2013style.h"
#include "office2016style.h"
#include "ribbonbackstagestyleoption.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// The backstage's frame as the style draws it, with its menu panel.
class BackstagePreview : public QWidget
{
public:
    using QWidget::QWidget;
    // Leaves room for the four entries, the last of which ends at 104, and for the title to their
    // right.
    QSize sizeHint() const override { return QSize(180, 120); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        RibbonBackstageStyleOption option;
        option.initFrom(this);
        // The same 70 is the width of the entries' rectangles below, and the title starts at 80,
        // just right of them; change the three together.
        option.index = 70;
        // The suite's own elements are not members of Qt's enumeration, hence the cast. Only a
        // style that knows them can draw them.
        style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &option, &painter,
                               this);
        // The entries as the backstage's menu draws them, in a colour that
        // reads on the menu's ground.
        QStyleOptionMenuItem item;
        item.initFrom(this);
        // initFrom() copies the widget's state, so with the focus or the mouse on the preview the
        // entries would otherwise be drawn as focused or hovered.
        item.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        item.menuItemType = QStyleOptionMenuItem::Normal;
        int y = 20;
        for (const char *entry : { "Info", "New", "Open", "Save" }) {
            // One option serves all the entries; only its text and rectangle change. At a step of
            // 22 the tops are 20, 42, 64 and 86, which leaves 4 pixels between entries 18 high.
            item.text = QString::fromLatin1(entry);
            item.rect = QRect(0, y, 70, 18);
            style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonBackstageMenuItem), &item, &painter,
                                 this);
            y += 22;
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(80, 16, -6, -6), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Backstage"));
    }
};

QWidget *ribbonWindow()
{
    // Created without a parent and embedded through Qt::Widget; the layout in picture() gives it
    // its owner.
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    // Brackets the building of the pages; the matching endUpdate() comes after the last one, and
    // the two have to stay paired.
    bar->beginUpdate();
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Cut"), Qt::ToolButtonTextBesideIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    RibbonGroup *editing = home->addGroup(QStringLiteral("Editing"));
    editing->addAction(QIcon(), QStringLiteral("Find"), Qt::ToolButtonTextBesideIcon);
    editing->addAction(QIcon(), QStringLiteral("Replace"), Qt::ToolButtonTextBesideIcon);
    bar->addPage(QStringLiteral("Insert"));
    bar->addPage(QStringLiteral("View"));
    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextGroupName(QStringLiteral("table"));
    design->setContextColor(Orvane::ContextColorGreen);
    bar->endUpdate();
    return window;
}

QWidget *dockWindow()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    // The window is the model's parent, so the model lasts as long as the grid that shows it.
    auto *model = new QStandardItemModel(12, 3, window);
    model->setHorizontalHeaderLabels({ QStringLiteral("Name"), QStringLiteral("City"), QStringLiteral("Sales") });
    static const char *const cities[] = { "Oslo", "Lyon", "Porto", "Graz" };
    for (int row = 0; row < 12; ++row) {
        model->setData(model->index(row, 0), QStringLiteral("Customer %1").arg(row + 1));
        model->setData(model->index(row, 1), QString::fromLatin1(cities[row % 4]));
        // Evaluated from left to right, which gives varied multiples of 10 below 1000: row 3 gives
        // 111 % 100 * 10 = 110.
        model->setData(model->index(row, 2), (row * 37) % 100 * 10);
    }
    auto *grid = new Grid;
    grid->setViewType(Grid::TableView);
    // The cast is unchecked and relies on the setViewType() call above. With another view type it
    // would be undefined behaviour.
    static_cast<GridTableView *>(grid->rootView())->setModel(model);
    window->setCentralWidget(grid);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    auto *manager = new DockPanelManager(window);
    manager->beginUpdate();
    DockWidgetPanel *panel =
        manager->addDockPanel(QStringLiteral("Solution"), QSize(140, 200), Orvane::LeftDockPanelArea);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("main.cpp"), QStringLiteral("window.cpp"), QStringLiteral("window.h") });
    list->setCurrentRow(1);
    panel->setWidget(list);
    manager->endUpdate();
    return window;
}

// One picture: the ribbon window above, the backstage and the docked grid below.
QPixmap picture()
{
    // Lives on the stack and owns all that is laid out in it, so each picture builds fresh widgets
    // under the style installed at that moment and drops them on return.
    QWidget scene;
    auto *layout = new QVBoxLayout(&scene);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *ribbon = ribbonWindow();
    ribbon->setFixedHeight(170);
    layout->addWidget(ribbon);
    auto *row = new QHBoxLayout;
    row->addWidget(new BackstagePreview);
    row->addWidget(dockWindow(), 1);
    layout->addLayout(row, 1);
    scene.resize(620, 420);
    // Has to be set before show(): the scene then gets its layout and show events without a window
    // appearing on the screen.
    scene.setAttribute(Qt::WA_DontShowOnScreen);
    scene.show();
    // Delivers posted events such as layout requests, so that the grab sees the widgets in their
    // final places. Other pending events of the application run here too.
    QApplication::processEvents();
    return scene.grab();
}

QWidget *createOfficeStylesPage()
{
    QList<StyleShot> shots;
    // Taken before the first setStyle() call, while the application's own style is still in place.
    const auto restore = styleRestorer();
    const char *const themes2013[] = { "White", "Gray", "Dark" };
    for (int theme = 0; theme < 3; ++theme) {
        auto *style = new Office2013Style;
        // The loop counter is both the enumeration value and the index into the names, so the
        // names have to follow the enumeration's order; the cast checks nothing.
        style->setTheme(Office2013Style::Theme(theme));
        // QApplication takes ownership of the style and deletes the one it replaces, so nothing is
        // deleted here and no pointer may be kept past the next round. The call has to come before
        // picture(), which draws with whatever style is installed.
        QApplication::setStyle(style);
        shots.append({ QStringLiteral("Office 2013 - %1").arg(QLatin1String(themes2013[theme])), picture() });
    }
    const char *const themes2016[] = { "Colorful", "White", "DarkGray", "Black" };
    for (int theme = 0; theme < 4; ++theme) {
        auto *style = new Office2016Style;
        style->setTheme(Office2016Style::Theme(theme));
        QApplication::setStyle(style);
        shots.append({ QStringLiteral("Office 2016 - %1").arg(QLatin1String(themes2016[theme])), picture() });
    }
    // Runs after the last picture and before the grid below is built, so the page's own widgets
    // are created under the usual style. The shots are pixmaps and do not change with it.
    QApplication::setStyle(restore());

    return styleShotGrid(shots);
}

} // namespace

ORVANE_GALLERY_PAGE("office-styles", "Office styles", 72, createOfficeStylesPage);
