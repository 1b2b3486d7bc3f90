// The suite's ribbon, docking, navigation and grid widgets under both Office
// styles in every theme: each draws without a warning, and the themed parts
// take the look's colours.
#include "componenttestsupport.h"
#include "office2013style.h"
#include "office2016style.h"
#include "officetestsupport.h"
#include "officethemetest.h"

#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "navigationbar.h"
#include "navigationmainwindow.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>

#include <functional>
#include <memory>

namespace {

// Builds a ribbon window with a system button, groups of actions, two ordinary pages and one
// contextual page. Like the other builders it returns a new widget without a parent, which the
// caller has to delete.
QWidget *ribbonWindow()
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    home->addGroup(QStringLiteral("Editing"))->addAction(QIcon(), QStringLiteral("Find"), Qt::ToolButtonTextUnderIcon);
    bar->addPage(QStringLiteral("View"));
    RibbonPage *design = bar->addPage(QStringLiteral("Design"));
    // The title and the colour make this a contextual page, so a contextual header is there to be
    // drawn next to the ordinary tabs.
    design->setContextTitle(QStringLiteral("Table Tools"));
    design->setContextColor(Orvane::ContextColorGreen);
    window->setCentralWidget(new QPlainTextEdit);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    return window;
}

QWidget *dockWindow()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    window->setCentralWidget(new QPlainTextEdit);
    auto *manager = new DockPanelManager(window);
    // The panels are added inside one update bracket. beginUpdate and endUpdate have to stay
    // paired around them.
    manager->beginUpdate();
    DockWidgetPanel *solution =
        manager->addDockPanel(QStringLiteral("Solution"), QSize(160, 200), Orvane::LeftDockPanelArea);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("main.cpp"), QStringLiteral("window.cpp") });
    solution->setWidget(list);
    DockWidgetPanel *output =
        manager->addDockPanel(QStringLiteral("Output"), QSize(200, 100), Orvane::BottomDockPanelArea);
    output->setWidget(new QLabel(QStringLiteral("Build finished.")));
    manager->endUpdate();
    return window;
}

QWidget *navigationWindow()
{
    auto *window = new NavigationMainWindow(nullptr, Qt::Widget);
    NavigationBar *bar = window->navigationBar();
    bar->addSystemButton(QStringLiteral("File"));
    bar->addAction(NavigationBar::Home, QStringLiteral("Home"));
    bar->addAction(NavigationBar::Settings, QStringLiteral("Settings"));
    window->setCentralWidget(new QLabel(QStringLiteral("Page")));
    return window;
}

} // namespace

// One test runs the builders under each style and theme. The style goes in first, then each window
// is built, shown, grabbed as an image and destroyed before the next one is made.
class tst_OfficeComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    void cleanup() { restoreFusion(); }

    void componentsDraw_data();
    void componentsDraw();
};

// Supplies the office2016 and theme columns that the test fetches.
void tst_OfficeComponents::componentsDraw_data()
{
    addEveryOfficeTheme();
}

void tst_OfficeComponents::componentsDraw()
{
    QFETCH(bool, office2016);
    QFETCH(int, theme);
    OfficeStyle *style = newOfficeStyle(office2016, theme);
    // Installed before a builder runs, so the widgets meet this style from the start. The
    // application owns it from here on, and the pointer is still used below for the accent colour.
    QApplication::setStyle(style);

    const std::function<QWidget *()> builders[] = { ribbonWindow, dockWindow, navigationWindow, gridWidget };
    for (const auto &build : builders) {
        // Owned per round, so the window is gone before the next is built and before cleanup
        // changes the application's style.
        std::unique_ptr<QWidget> widget(build());
        const QImage image = showAndGrab(widget.get());
        QVERIFY(!image.isNull());
        // A grab can be valid and still blank, which the null check alone would let through.
        QVERIFY(varied(image));
        // The cast picks out the ribbon window among the builders' results; it gives null for the
        // others, which skip the colour check.
        if (office2016 && theme == 0 && qobject_cast<RibbonMainWindow *>(widget.get()) != nullptr) {
            // Colorful: the ribbon's tab row is in the accent colour.
            RibbonBar *bar = static_cast<RibbonMainWindow *>(widget.get())->ribbonBar();
            // The probe is 4 pixels in from the bar's right edge and 4 down from its top. The
            // image covers the whole window, so the point is mapped from bar to window
            // coordinates: a bar 600 wide at the window's origin gives (596, 4).
            const QPoint probe = bar->mapTo(widget.get(), QPoint(bar->width() - 4, 4));
            QCOMPARE(pixelAt(image, probe.x(), probe.y()), style->accentColor());
        }
    }
}

QTEST_MAIN(tst_OfficeComponents)
#include "tst_officecomponents.moc"
