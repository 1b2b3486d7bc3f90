// Feeds arbitrary documents to the layout reader of a table view and of a
// banded view, from a buffer, in pieces or as Fast Infoset; a refused
// document must leave the layout byte for byte as it was, an accepted one
// must lay the view out and save again.
#include "gridbandedtableview.h"
#include "gridfuzzsupport.h"

#include <gridbase.h>
#include <gridcolumn.h>
#include <grideventargs.h>
#include <gridtableview.h>

#include <QtWidgets/QApplication>

namespace {

QStandardItemModel *model = nullptr;

QByteArray saveLayout(Grid &grid)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grid.saveLayoutToDevice(&buffer);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    new QApplication(*argc, *argv);
    model = fuzzModel();
    return 0;
}

static void checkDocument(Grid::GridViewType type, const uint8_t *data, size_t size)
{
    Grid grid;
    grid.setViewType(type);
    GridViewBase *view = grid.rootView();
    // A reported problem would otherwise open a modal box no one closes; the
    // application here reports its own way, as applications that load
    // layouts unattended do.
    QObject::connect(view, &GridViewBase::error, [](ErrorEventArgs *args) { args->setHandled(true); });
    view->setModel(model);
    grid.resize(400, 300);
    if (auto *banded = qobject_cast<GridBandedTableView *>(view)) {
        banded->addBand(QStringLiteral("B1"));
        banded->addBand(QStringLiteral("B2"));
        banded->getBand(2)->setBandIndex(1);
    }
    view->setColumnSortOrder(view->getColumn(1), Orvane::SortDescending, false, false);
    view->setColumnGroupIndex(view->getColumn(2), 0, false, false);
    view->getColumn(0)->setWidth(90);
    const QByteArray before = saveLayout(grid);

    FuzzReader input(data, size);
    const bool loaded = input.isFastInfoset() ? grid.loadLayoutFromXML(&input.reader)
                                              : grid.loadLayoutFromDevice(input.device());
    if (!loaded) {
        if (saveLayout(grid) != before)
            std::abort();
        return;
    }
    view->getRowCount();
    grid.grab();
    QByteArray after = saveLayout(grid);
    // What the grid wrote it must read back to the same layout.
    QBuffer again(&after);
    again.open(QIODevice::ReadOnly);
    if (!grid.loadLayoutFromDevice(&again) || saveLayout(grid) != after)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkDocument(Grid::TableView, data, size);
    checkDocument(Grid::BandedTableView, data, size);
    return 0;
}
