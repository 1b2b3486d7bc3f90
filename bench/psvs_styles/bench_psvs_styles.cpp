// The Photoshop and Visual Studio 2019 looks against Fusion on the same
// widgets, in one run: painting a docking window with tabbed panels, a
// bottom panel, documents, a menu bar and a status bar.
#include "adobephotoshopstyle.h"
#include "dockpanelmanager.h"
#include "dockwidgetpanel.h"
#include "orvanebench.h"
#include "visualstudio2019style.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

namespace {

// The panels, editors and tree all end up as children of the returned window, so the caller's
// unique_ptr frees the lot. The window is returned hidden, and its widgets take whatever
// application style is set at the time of the call.
std::unique_ptr<QMainWindow> dockWindow()
{
    auto window = std::make_unique<QMainWindow>(nullptr, Qt::Widget);
    for (const char *title : { "File", "Edit", "View", "Window" })
        window->menuBar()->addMenu(QString::fromLatin1(title));
    window->setCentralWidget(new QPlainTextEdit(QStringLiteral("int main()\n{\n    return 0;\n}\n")));
    window->statusBar()->showMessage(QStringLiteral("Ready"));
    auto *manager = new DockPanelManager(window.get());
    manager->beginUpdate();
    DockWidgetPanel *solution =
        manager->addDockPanel(QStringLiteral("Solution"), QSize(180, 200), Orvane::LeftDockPanelArea);
    auto *tree = new QTreeWidget;
    auto *project = new QTreeWidgetItem(tree, { QStringLiteral("Project") });
    for (const char *file : { "main.cpp", "window.cpp", "window.h" })
        new QTreeWidgetItem(project, { QString::fromLatin1(file) });
    project->setExpanded(true);
    solution->setWidget(tree);
    // Given the Solution panel as its target, this panel joins it as a tab instead of taking a
    // dock area of its own.
    manager->addDockPanel(QStringLiteral("Classes"), Orvane::InsideDockPanelArea, solution)->setWidget(new QListWidget);
    manager->addDockPanel(QStringLiteral("Output"), QSize(200, 90), Orvane::BottomDockPanelArea)
        ->setWidget(new QPlainTextEdit(QStringLiteral("Build succeeded.")));
    manager->addDocumentPanel(QStringLiteral("main.cpp"));
    manager->addDocumentPanel(QStringLiteral("window.cpp"));
    manager->endUpdate();
    window->resize(900, 560);
    return window;
}

// Returns the time of one full render of the window. It takes a factory and not a style, because
// QApplication::setStyle owns the style it is given and deletes the one before, so each run needs
// a new object.
double paintNs(const std::function<QStyle *()> &makeStyle)
{
    // The style goes in before the window is built, so the cost of restyling existing widgets
    // never arises.
    QApplication::setStyle(makeStyle());
    std::unique_ptr<QMainWindow> window = dockWindow();
    // With this attribute show() still polishes and lays out the widgets, but nothing appears on
    // the screen.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    // Pending layout and first-show events are handled here, so they don't fall into the first
    // timed render.
    QApplication::processEvents();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    return OrvaneBench::nsPerCall([&]() {
        QPainter painter(&image);
        window->render(&painter);
    });
}

QStyle *fusion()
{
    return QStyleFactory::create(QStringLiteral("Fusion"));
}

} // namespace

class bench_PsVsStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row. Setting a new Fusion style also deletes the style
    // just measured.
    void cleanup() { QApplication::setStyle(fusion()); }
    void paintDockWindow_data();
    void paintDockWindow();
};

void bench_PsVsStyles::paintDockWindow_data()
{
    QTest::addColumn<bool>("photoshop");
    // The number is cast to the theme enum of the style chosen by the first column, so 0 is Blue
    // in one row and LightGray in another.
    QTest::addColumn<int>("theme");
    QTest::addRow("Visual Studio 2019, Blue") << false << 0;
    QTest::addRow("Visual Studio 2019, Dark") << false << 1;
    QTest::addRow("Photoshop, LightGray") << true << 0;
    QTest::addRow("Photoshop, Black") << true << 3;
}

void bench_PsVsStyles::paintDockWindow()
{
    QFETCH(bool, photoshop);
    QFETCH(int, theme);
    const double peer = paintNs(fusion);
    // The return type is spelled out because the two branches return different pointer types,
    // which a lambda can't deduce.
    const double ours = paintNs([&]() -> QStyle * {
        if (photoshop) {
            auto *style = new AdobePhotoshopStyle;
            style->setTheme(AdobePhotoshopStyle::Theme(theme));
            return style;
        }
        auto *style = new VisualStudio2019Style;
        style->setTheme(VisualStudio2019Style::Theme(theme));
        return style;
    });
    OrvaneBench::report(QStringLiteral("paint a docking window, %1").arg(QString::fromLatin1(QTest::currentDataTag())),
                        ours, QStringLiteral("Fusion"), peer, QStringLiteral("<= 1.5"));
}

QTEST_MAIN(bench_PsVsStyles)
#include "bench_psvs_styles.moc"
