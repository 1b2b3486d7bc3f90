// The suite's components under the design styles in both themes: each draws
// without a warning and something is drawn.
#include "../office/componenttestsupport.h"
#include "../office/officetestsupport.h"

#include "chart.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "fluentcolorizedstyle.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "microsoft365style.h"
#include "navigationbar.h"
#include "navigationmainwindow.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonmainwindow.h"
#include "ribbonpage.h"
#include "toggleswitch.h"
#include "windowsuistyle.h"
#include "windowtitlebar.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRubberBand>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Returns a window without a parent, and whoever calls a builder owns the result: both tests hold
// it in a unique_ptr, which deletes the window with its children. Two rows of
// componentsComeFromDesign share this builder, so it needs a tab and a group with actions. The
// View page adds a second tab and stays empty.
QWidget *ribbonWindow()
{
    auto *window = new RibbonMainWindow(nullptr, Qt::Widget);
    RibbonBar *bar = window->ribbonBar();
    bar->addSystemButton(QStringLiteral("File"));
    RibbonPage *home = bar->addPage(QStringLiteral("Home"));
    RibbonGroup *clipboard = home->addGroup(QStringLiteral("Clipboard"));
    clipboard->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    clipboard->addAction(QIcon(), QStringLiteral("Copy"), Qt::ToolButtonTextBesideIcon);
    bar->addPage(QStringLiteral("View"));
    window->setCentralWidget(new QPlainTextEdit);
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    return window;
}

QWidget *dockWindow()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    window->setCentralWidget(new QPlainTextEdit);
    auto *manager = new DockPanelManager(window);
    // The panel is added and given its list between beginUpdate and endUpdate. Keep the pair
    // balanced around any panel added later.
    manager->beginUpdate();
    DockWidgetPanel *solution =
        manager->addDockPanel(QStringLiteral("Solution"), QSize(160, 200), Orvane::LeftDockPanelArea);
    auto *list = new QListWidget;
    list->addItems({ QStringLiteral("main.cpp"), QStringLiteral("window.cpp") });
    solution->setWidget(list);
    manager->endUpdate();
    return window;
}

QWidget *navigationWindow()
{
    auto *window = new NavigationMainWindow(nullptr, Qt::Widget);
    NavigationBar *bar = window->navigationBar();
    bar->addAction(NavigationBar::Home, QStringLiteral("Home"));
    window->setCentralWidget(new QLabel(QStringLiteral("Page")));
    return window;
}

QWidget *chartWidget()
{
    // The chart gets no data, so what is checked is how the style copes with an empty one.
    return new Chart;
}

QWidget *framedWindow()
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("Framed")));
    WindowTitleBar::get(window)->show();
    return window;
}

// Puts many stock widgets on one form so that a single grab draws them all. States are chosen to
// bring out extra parts: a checked box, an expanded tree, a checkable group.
QWidget *qtWidgets()
{
    auto *form = new QWidget;
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(new QPushButton(QStringLiteral("Button")));
    auto *check = new QCheckBox(QStringLiteral("Check"));
    check->setChecked(true);
    layout->addWidget(check);
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Item"));
    layout->addWidget(combo);
    auto *tabs = new QTabWidget;
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size") });
    // Constructing an item with a tree or another item as parent inserts it there and hands over
    // ownership, so the bare new on the child leaks nothing. expandAll follows once both items
    // exist, which makes the child row visible.
    auto *item = new QTreeWidgetItem(tree, { QStringLiteral("Folder"), QStringLiteral("1") });
    new QTreeWidgetItem(item, { QStringLiteral("File"), QStringLiteral("2") });
    tree->expandAll();
    tabs->addTab(tree, QStringLiteral("Tree"));
    layout->addWidget(tabs);
    layout->addWidget(new QSpinBox);
    auto *box = new QGroupBox(QStringLiteral("Group"));
    box->setCheckable(true);
    (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("Inside")));
    layout->addWidget(box);
    auto *toolBar = new QToolBar;
    toolBar->addAction(QStringLiteral("Tool"));
    layout->addWidget(toolBar);
    auto *toggle = new ToggleSwitch;
    toggle->setText(QStringLiteral("Toggle"));
    layout->addWidget(toggle);
    return form;
}

QWidget *spinBox()
{
    auto *spin = new QSpinBox;
    spin->setValue(42);
    return spin;
}

QWidget *groupBox()
{
    auto *box = new QGroupBox(QStringLiteral("Group"));
    // A checkable group box draws an indicator beside its title, so the grab covers the frame, the
    // title and the check mark's box.
    box->setCheckable(true);
    (new QVBoxLayout(box))->addWidget(new QLabel(QStringLiteral("Inside")));
    return box;
}

// The dock has no title bar widget of its own, so Qt asks the style to draw the title. Setting a
// custom title bar widget here would take the component out of the picture.
QWidget *dockTitle()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    window->setCentralWidget(new QLabel(QStringLiteral("Centre")));
    auto *dock = new QDockWidget(QStringLiteral("Dock"));
    dock->setWidget(new QLabel(QStringLiteral("Inside")));
    window->addDockWidget(Qt::LeftDockWidgetArea, dock);
    return window;
}

// Serves both the tool bar row and the status bar row. Each row removes one component from the
// design and the other bar stays as it was, so a difference comes from the bar under test.
QWidget *toolAndStatusBars()
{
    auto *window = new QMainWindow(nullptr, Qt::Widget);
    window->setCentralWidget(new QLabel(QStringLiteral("Centre")));
    QToolBar *bar = window->addToolBar(QStringLiteral("Tools"));
    bar->addAction(QStringLiteral("Tool"));
    window->statusBar()->addWidget(new QLabel(QStringLiteral("Ready")));
    return window;
}

// Gives one expanded and one collapsed node, each with a child, because a node without children
// has no open or closed indicator by default.
QWidget *treeBranches()
{
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({ QStringLiteral("Name") });
    auto *open = new QTreeWidgetItem(tree, { QStringLiteral("Open") });
    new QTreeWidgetItem(open, { QStringLiteral("Inner") });
    auto *closed = new QTreeWidgetItem(tree, { QStringLiteral("Closed") });
    new QTreeWidgetItem(closed, { QStringLiteral("Inner") });
    open->setExpanded(true);
    return tree;
}

QWidget *toggleSwitch()
{
    auto *toggle = new ToggleSwitch;
    toggle->setText(QStringLiteral("Toggle"));
    toggle->setChecked(true);
    return toggle;
}

QWidget *sizeGrip()
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    // The stretch takes the free height, which leaves the grip in the bottom right corner of the
    // window.
    layout->addStretch();
    layout->addWidget(new QSizeGrip(window), 0, Qt::AlignBottom | Qt::AlignRight);
    return window;
}

QWidget *rubberBand()
{
    auto *area = new QWidget;
    // A rubber band stays hidden until it is shown itself, hence the explicit show. Its rectangle
    // spans x 40 to 240 and y 30 to 150, inside the 480 by 320 that the comparing test gives the
    // area.
    auto *band = new QRubberBand(QRubberBand::Rectangle, area);
    band->setGeometry(40, 30, 200, 120);
    band->show();
    return area;
}

// The shipped design without one component, in a file of its own.
QString designWithout(QTemporaryDir &dir, const QString &component)
{
    // Every failure in this function returns an empty path, which the caller checks before it
    // loads the design.
    QFile shipped(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.design"));
    if (!shipped.open(QIODevice::ReadOnly))
        return QString();
    QString xml = QString::fromUtf8(shipped.readAll());
    // The closing quote is part of the search text, so a component whose name merely begins with
    // the wanted one does not match.
    const int start = xml.indexOf(QStringLiteral("<Component name=\"%1\"").arg(component));
    const QString close = QStringLiteral("</Component>");
    // Takes the first closing tag after the start, which relies on Component elements not being
    // nested. A missing component leaves start at -1, and that is tested before anything is
    // removed.
    const int end = xml.indexOf(close, start);
    if (start < 0 || end < 0)
        return QString();
    // The length covers the closing tag too: with start 100 and end 180, the 12 characters of the
    // tag make it 180 + 12 - 100 = 92 characters.
    xml.remove(start, end + close.size() - start);
    const QString path = dir.filePath(QStringLiteral("without.design"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The QFile closes when the function returns, so the text has left its buffer before the
    // caller loads the path. The file lives as long as the caller's QTemporaryDir.
    file.write(xml.toUtf8());
    return path;
}

} // namespace

// Two approaches share the builders above. componentsDraw installs a style on the application and
// looks for a varied picture, while componentsComeFromDesign compares two pictures of the same
// widget, with and without one design component. Qt Test runs init and cleanup around every data
// row, not just once per function.
class tst_DesignComponents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnAnyWarning(); }
    void cleanup() { restoreFusion(); }

    void componentsDraw_data();
    void componentsDraw();
    void menuPopsUp();
    void componentsComeFromDesign_data();
    void componentsComeFromDesign();
};

// The kind selects the style class in componentsDraw and the theme is cast to that class's own
// enum, so the same number may mean different themes for different kinds. The loop gives four rows
// and the colourised style adds a fifth.
void tst_DesignComponents::componentsDraw_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("theme");
    for (int theme = 0; theme < 2; ++theme) {
        QTest::addRow("WindowsUI theme %d", theme) << 0 << theme;
        QTest::addRow("Microsoft365 theme %d", theme) << 1 << theme;
    }
    QTest::addRow("colorized red") << 2 << 4;
}

void tst_DesignComponents::componentsDraw()
{
    QFETCH(int, kind);
    QFETCH(int, theme);
    // Each branch keeps a pointer of the concrete type because setTheme is not part of QStyle. The
    // theme is set before the style is installed, so the application is polished with it from the
    // start.
    QStyle *style = nullptr;
    if (kind == 0) {
        auto *s = new WindowsUIStyle;
        s->setTheme(WindowsUIStyle::Theme(theme));
        style = s;
    } else if (kind == 1) {
        auto *s = new Microsoft365Style;
        s->setTheme(Microsoft365Style::Theme(theme));
        style = s;
    } else {
        auto *s = new FluentColorizedStyle;
        s->setTheme(FluentColorizedStyle::Theme(theme));
        style = s;
    }
    // The application takes ownership of the style, so it must not be deleted here. Widgets are
    // built after this call and so start out under the style being tested.
    QApplication::setStyle(style);

    const std::function<QWidget *()> builders[] = { ribbonWindow, dockWindow, navigationWindow, gridWidget,
                                                    chartWidget, framedWindow, qtWidgets };
    // Each widget is destroyed at the end of its pass, before the next is built and while the
    // style is still installed.
    for (const auto &build : builders) {
        std::unique_ptr<QWidget> widget(build());
        const QImage image = showAndGrab(widget.get());
        QVERIFY(!image.isNull());
        // A plain, blank picture is not null either, so the image must also show variation.
        QVERIFY(varied(image, 5));
    }
}

void tst_DesignComponents::menuPopsUp()
{
    QApplication::setStyle(new WindowsUIStyle);
    QMenu menu;
    menu.addAction(QStringLiteral("First"));
    menu.addSeparator();
    QAction *checked = menu.addAction(QStringLiteral("Checked"));
    checked->setCheckable(true);
    checked->setChecked(true);
    menu.addMenu(QStringLiteral("More"))->addAction(QStringLiteral("Inner"));
    // The offscreen platform's own notes on popups.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    // Qt Test also fails a test when an ignored message never arrives. These expectations must
    // come before popup and tie the test to a platform plugin that prints both.
    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
    // popup returns at once, whereas exec would block in its own event loop until the menu closed.
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The test never sets this attribute itself; it has to be in place by the time the menu is
    // shown.
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!menu.grab().toImage().isNull());
    menu.close();
}

using Builder = QWidget *(*)();

void tst_DesignComponents::componentsComeFromDesign_data()
{
    QTest::addColumn<QString>("component");
    // A test column needs a type known to Qt's meta-type system, so the builder's address travels
    // as an integer and is cast back to Builder in the test.
    QTest::addColumn<quintptr>("build");
    auto row = [](const char *name, const char *component, Builder build) {
        QTest::newRow(name) << QString::fromLatin1(component) << quintptr(build);
    };
    row("spin box", "Qt / SpinBox", spinBox);
    row("group box", "Qt / GroupBox", groupBox);
    row("dock title", "Qt / DockWidgetTitleBar", dockTitle);
    row("tool bar", "Qt / ToolBar", toolAndStatusBars);
    row("status bar", "Qt / StatusBar", toolAndStatusBars);
    row("tree branch", "Qt / TreeBranch", treeBranches);
    row("ribbon tab", "Orvane / RibbonTab", ribbonWindow);
    row("ribbon group", "Orvane / RibbonGroup", ribbonWindow);
    row("grid header", "Orvane / GridHeaderSection", gridWidget);
    row("toggle switch", "Orvane / ToggleSwitch", toggleSwitch);
    row("size grip", "Qt / SizeGrip", sizeGrip);
    row("rubber band", "Qt / RubberBand", rubberBand);
}

// Each of these is drawn from the shipped design: taking the component out
// of the design gives another picture (the engine's).
void tst_DesignComponents::componentsComeFromDesign()
{
    QFETCH(QString, component);
    QFETCH(quintptr, build);
    QTemporaryDir dir;
    // Neither style is installed on the application, and QWidget::setStyle takes no ownership.
    // Both are declared ahead of grab and outlive the widgets, which are destroyed inside it.
    WindowsUIStyle shipped;
    WindowsUIStyle without;
    const QString path = designWithout(dir, component);
    QVERIFY2(!path.isEmpty(), "the shipped design has the component");
    QVERIFY(without.loadDesign(path));
    auto grab = [&](QStyle *style) {
        std::unique_ptr<QWidget> widget(reinterpret_cast<Builder>(build)());
        widget->setStyle(style);
        // Setting a style on a widget does not reach its children, so each descendant is given it
        // as well. Without the loop, children would keep the application's style and both pictures
        // could come out alike.
        const auto children = widget->findChildren<QWidget *>();
        for (QWidget *child : children)
            child->setStyle(style);
        // Both pictures need the same size, since images of different sizes compare unequal
        // whatever was drawn in them.
        widget->resize(480, 320);
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget.get()))
            return QImage();
        return widget->grab().toImage();
    };
    const QImage designed = grab(&shipped);
    const QImage engine = grab(&without);
    // Must come before the comparison: a single null image would differ from a good one and pass
    // as a change in drawing.
    QVERIFY(!designed.isNull() && !engine.isNull());
    QVERIFY(designed != engine);
}

// Provides main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_DesignComponents)
#include "tst_designcomponents.moc"
