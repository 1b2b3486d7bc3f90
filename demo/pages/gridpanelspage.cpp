// The grid's panels: grouped rows, the filter panel with an active filter,
// the find panel with a highlighted match, and a page with a column filter
// popup open.
#include "../gallery.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "gridfindpanelprimitive.h"
#include "gridtableview.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// Each region and product pair comes up once in 12 rows, so the 36 rows hold each pair three
// times. Row 5 is South (5 % 4 = 1), Coffee (5 / 4 = 1), Bridge (5 % 6 = 5) with sales of 120 +
// 185 = 305.
QStandardItemModel *createModel(QObject *parent)
{
    const char *const regions[] = {"North", "South", "East", "West"};
    const char *const products[] = {"Tea", "Coffee", "Cocoa"};
    const char *const shops[] = {"Harbour", "Market", "Station", "Garden", "Square", "Bridge"};
    auto *model = new QStandardItemModel(36, 4, parent);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Region"), QStringLiteral("Product"), QStringLiteral("Shop"), QStringLiteral("Sales")});
    for (int r = 0; r < 36; ++r) {
        model->setData(model->index(r, 0), QLatin1String(regions[r % 4]));
        model->setData(model->index(r, 1), QLatin1String(products[(r / 4) % 3]));
        model->setData(model->index(r, 2), QLatin1String(shops[r % 6]));
        // The remainder keeps sales between 120 and 519; row 11 gives 407 % 400 = 7 and so 127.
        model->setData(model->index(r, 3), 120 + (r * 37) % 400);
    }
    return model;
}

// Builds the same grid for both pages; the timer then either opens a filter popup and mirrors it,
// or groups, filters and searches the rows.
QWidget *createPage(bool popup)
{
    auto *page = new QWidget;
    page->setMinimumHeight(560);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(popup ? QStringLiteral("A column's filter popup: the distinct values of the column "
                                                    "with a box each; OK makes the ticked ones the filter.")
                                   : QStringLiteral("Rows grouped by two columns, a filter with its panel below "
                                                    "the rows, and the find panel with a match highlighted."));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *grid = new Grid(page);
    grid->setViewType(Grid::TableView);
    GridViewBase *view = grid->rootView();
    view->setModel(createModel(grid));
    // Columns are right-aligned unless told otherwise: the names of regions,
    // products and shops read from the left; the sales stay right-aligned.
    for (int column = 0; column < 3; ++column) {
        if (GridColumnBase *text = view->getColumnByModelColumn(column))
            text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    layout->addWidget(grid, 1);

    QPointer<Grid> guard(grid);
    // Runs after the page has had time to be shown and laid out: the popup's place is computed
    // from the grid's width and its position on screen.
    QTimer::singleShot(50, grid, [guard, popup, page]() {
        if (!guard)
            return;
        GridViewBase *view = guard->rootView();
        auto *region = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0));
        auto *product = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        auto *shop = qobject_cast<GridColumn *>(view->getColumnByModelColumn(2));
        // Both branches need these columns, so a missing one stops the work before anything has
        // been changed.
        if (!region || !product || !shop)
            return;
        if (popup) {
            // The popup is placed in screen coordinates, halfway across the grid and 40 pixels
            // below its top: for a grid 900 wide that is the local point (450, 40).
            shop->showFilterPopup(guard->mapToGlobal(QPoint(guard->width() / 2, 40)));
            auto *filterPopup = qobject_cast<GridColumnFilterPopup *>(shop->filterPopup());
            if (!filterPopup)
                return;
            // The boxes are ticked before the popup is grabbed, since the picture doesn't follow
            // later changes. OK is not clicked in this branch, so the ticks appear as a choice
            // still being made.
            filterPopup->setValueChecked(QStringLiteral("Harbour"), true);
            filterPopup->setValueChecked(QStringLiteral("Market"), true);
            // A page snapshot holds no top-level popup: the page mirrors it where it lies.
            auto *mirror = new QLabel(page);
            mirror->setPixmap(filterPopup->grab());
            mirror->setGeometry(QRect(page->mapFromGlobal(filterPopup->geometry().topLeft()), filterPopup->size()));
            mirror->show();
            mirror->raise();
            return;
        }
        {
            // The lock lasts until the closing brace, so both group levels are in place before the
            // filter popup is opened. Without the inner braces it would last to the end of the
            // lambda.
            GridViewUpdateLocker lock(view);
            // Region is the outer level and product is nested inside it.
            region->setGroupIndex(0);
            product->setGroupIndex(1);
        }
        shop->showFilterPopup(guard->mapToGlobal(QPoint(10, 10)));
        if (auto *filterPopup = qobject_cast<GridColumnFilterPopup *>(shop->filterPopup())) {
            // The filter is set the way a user would do it, by ticking values and pressing OK.
            // Harbour and Station are the rows where r % 6 is 0 or 2: twelve of the 36, all of
            // them in North or East.
            filterPopup->setValueChecked(QStringLiteral("Harbour"), true);
            filterPopup->setValueChecked(QStringLiteral("Station"), true);
            filterPopup->okClick();
        }
        // The groups open, so that the matches in the shop column show highlighted.
        view->expandAll();
        // The panel is opened before it is looked up, and the search is skipped if none is found.
        // "Sta" occurs in "Station" alone among the model's texts, so the highlights fall in the
        // shop column.
        view->showFindPanel();
        if (GridFindPanelPrimitive *find = orv_findPanel(view))
            find->find(QStringLiteral("Sta"), Qt::CaseInsensitive, false);
    });
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("grid-panels", "Grid panels", 47, []() { return createPage(false); });
ORVANE_GALLERY_PAGE("grid-panels-popup", "Grid column filter popup", 48, []() { return createPage(true); });
