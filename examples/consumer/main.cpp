// Uses one piece of each library through the installed headers, so that a
// header missing from the package, or a symbol left unexported, fails here.
#include <QtCore/QBuffer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>

#include <chart.h>
#include <chartpointseries.h>
#include <commonstyle.h>
#include <dockpanelmanager.h>
#include <dockwidgetpanel.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <gridbase.h>
#include <gridvariantcompare.h>
#include <gridviewbase.h>
#include <navigationbar.h>
#include <navigationedgeframe.h>
#include <navigationmainwindow.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <styledefs.h>

#include <cstdio>

// Drives one short scenario per library and judges each by a visible result, such as the sign of a
// comparison, a document read back, a painted pixel, a column count or a tab's title. The
// scenarios run one after another in main() and share only the application object. The first that
// goes wrong leaves main() through fail(), which prints the reason to stderr and gives exit code
// 1, so the later ones do not run.
static int fail(const char *what)
{
    std::fprintf(stderr, "orvane-consumer: %s\n", what);
    return 1;
}

int main(int argc, char **argv)
{
    // Widgets need a live application object, so it is created first; as the earliest local it is
    // also destroyed last, after the widgets below.
    QApplication app(argc, argv);

    if (!CommonStyle::ensureStyle())
        return fail("no common style");

    if (orv_compareVariants(QVariant(1), QVariant(2), true, false) >= 0)
        return fail("values compare wrongly");

    if (!dc::fuzzyEqual(QRectF(0, 0, 10, 10), QRectF(0, 1e-14, 10, 10)))
        return fail("design rectangles compare wrongly");

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        // The writer lives in its own scope, so it is gone before the buffer is rewound and handed
        // to the reader.
        FastInfosetStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("greeting"));
        writer.writeCharacters(QStringLiteral("hello"));
        writer.writeEndElement();
        writer.writeEndDocument();
        if (writer.hasError())
            return fail("the document could not be written");
    }
    // Writing left the position at the end of the data; without the rewind the reader would find
    // nothing.
    buffer.seek(0);
    FastInfosetStreamReader reader(&buffer);
    // Only the root element's name is checked here, not its text.
    if (!reader.readNextStartElement() || reader.name().toString() != QStringLiteral("greeting"))
        return fail("the document reads back wrongly");

    Chart chart;
    auto *series = new ChartPointSeries;
    for (int i = 0; i < 10; ++i)
        series->addXY(i, i * i);
    chart.appendSeries(series);
    chart.resize(320, 240);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. Starting from full transparency makes a non-zero alpha at
    // the centre, pixel (159, 119), proof that the chart painted there.
    image.fill(Qt::transparent);
    chart.render(&image);
    if (image.pixelColor(image.rect().center()).alpha() == 0)
        return fail("the chart painted nothing");

    Grid grid;
    grid.setViewType(Grid::TableView);
    QStandardItemModel model(3, 2);
    grid.rootView()->setModel(&model);
    if (grid.rootView()->getColumnCount() != 2)
        return fail("the grid made no columns for the model");

    RibbonMainWindow ribbonWindow;
    RibbonPage *page = ribbonWindow.ribbonBar()->addPage(QStringLiteral("Home"));
    page->addGroup(QStringLiteral("Clipboard"))->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    if (ribbonWindow.ribbonBar()->page(0) != page)
        return fail("the ribbon lost its page");

    QMainWindow dockWindow;
    DockPanelManager docking(&dockWindow);
    if (!docking.addDockPanel(QStringLiteral("Output"), Orvane::BottomDockPanelArea))
        return fail("no dock panel");
    // A handler of panelRequested fills in the arguments through this header alone.
    QObject::connect(&docking, &DockPanelManager::panelRequested, [&docking](DockPanelRequestedArgs *args) {
        // The lambda holds docking by reference, which is sound because docking is also the
        // sender: the connection ends with it.
        args->setPanel(new DockWidgetPanel(args->id(), &docking));
    });

    NavigationMainWindow navigationWindow;
    if (!navigationWindow.navigationBar()->addAction(NavigationBar::Home, QStringLiteral("Home")))
        return fail("no navigation action");

    // The edge frame's tab strip is readable through the installed headers,
    // and a title with "&" reads as written there.
    QWidget document;
    NavigationEdgeFrame edgeFrame;
    edgeFrame.navigateTo(&document, QStringLiteral("R&D plan"));
    NavigationTabBar *tabs = edgeFrame.tabBar();
    // The count is tested first, so the tab at index 0 is only dereferenced when it exists.
    if (tabs->count() != 1 || tabs->currentIndex() != 0
        || tabs->navigationTabAt(0)->title() != QStringLiteral("R&D plan"))
        return fail("the edge frame's tab does not read its title");

    std::puts("orvane-consumer: ok");
    return 0;
}
