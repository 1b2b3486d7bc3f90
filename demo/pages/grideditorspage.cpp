// The grid's cell editors: one column per editor kind over a small model, a
// cell being edited, and a second page with a lookup drop-down open.
#include "../gallery.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcomboboxeditor.h"
#include "griddelegateadaptereditor.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridnumericeditor.h"
#include "gridtableview.h"
#include "tablecombobox.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

namespace {

// The values are the model's column numbers, and the header labels in createModels() follow the
// same order. A new column needs its label at the same position; ColumnCount must stay last, as it
// sizes the model.
enum Col
{
    TextCol,
    IntCol,
    PriceCol,
    ProgressCol,
    FlagCol,
    ColorCol,
    DateCol,
    TimeCol,
    StampCol,
    NoteCol,
    SizeCol,
    TownCol,
    PhotoCol,
    IconCol,
    BlobCol,
    DelegateCol,
    ColumnCount
};

// Draws a small picture and returns it as PNG bytes, the form in which the picture columns store
// it. The disc has the hue opposite the background: seed 8 gives 376 % 360 = 16 for the fill and
// 556 % 360 = 196 for the disc. Its centre moves between x = 16 and 31, so with a radius of 10 it
// stays inside the 48 pixels.
QByteArray photo(int seed)
{
    QImage image(48, 32, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before the disc.
    image.fill(QColor::fromHsv((seed * 47) % 360, 90, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((seed * 47 + 180) % 360, 160, 200));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(16 + seed % 16, 16), 10, 10);
    // Painting is ended before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Carries two models out of createModels(). It owns neither: both belong to the parent object
// passed there.
struct EditorsModels
{
    QStandardItemModel *items = nullptr;
    QStandardItemModel *towns = nullptr;
};

// Fills the town lookup first and then twelve rows with a value for each editor kind. Values are
// computed from the row number, so they are the same on each run.
EditorsModels createModels(QObject *parent)
{
    EditorsModels m;
    m.towns = new QStandardItemModel(5, 2, parent);
    m.towns->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Town")});
    const char *const towns[] = {"Bergen", "Lyon", "Porto", "Graz", "Turku"};
    for (int r = 0; r < 5; ++r) {
        // The keys run from 100 to 104 and differ from the row numbers, so a cell that showed the
        // bare key would be easy to spot.
        m.towns->setData(m.towns->index(r, 0), 100 + r);
        m.towns->setData(m.towns->index(r, 1), QLatin1String(towns[r]));
    }
    const int rows = 12;
    m.items = new QStandardItemModel(rows, ColumnCount, parent);
    m.items->setHorizontalHeaderLabels({QStringLiteral("Text"), QStringLiteral("Count"), QStringLiteral("Price"),
                                        QStringLiteral("Progress"), QStringLiteral("Flag"), QStringLiteral("Colour"),
                                        QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Stamp"),
                                        QStringLiteral("Note"), QStringLiteral("Size"), QStringLiteral("Town"),
                                        QStringLiteral("Picture"), QStringLiteral("Icon"), QStringLiteral("Blob"),
                                        QStringLiteral("Delegate")});
    const QStringList sizes{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")};
    for (int r = 0; r < rows; ++r) {
        m.items->setData(m.items->index(r, TextCol), QStringLiteral("Item %1").arg(r + 1));
        m.items->setData(m.items->index(r, IntCol), (r * 7) % 23);
        m.items->setData(m.items->index(r, PriceCol), 9.5 + r * 3.25);
        // The remainder by 101 keeps the progress between 0 and 100 with both ends possible; row 6
        // gives 102 % 101 = 1.
        m.items->setData(m.items->index(r, ProgressCol), (r * 17) % 101);
        m.items->setData(m.items->index(r, FlagCol), r % 3 != 0);
        m.items->setData(m.items->index(r, ColorCol), QColor::fromHsv((r * 31) % 360, 170, 220));
        m.items->setData(m.items->index(r, DateCol), QDate(2026, 1, 5).addDays(r * 9));
        // The last row adds 18,700 seconds and reaches 13:41:40, so the time doesn't wrap past
        // midnight.
        m.items->setData(m.items->index(r, TimeCol), QTime(8, 30).addSecs(r * 1700));
        // 86,000 seconds is 400 short of a day, so both parts of the stamp change from row to row:
        // row 1 is 2 March at 08:53:20.
        m.items->setData(m.items->index(r, StampCol), QDateTime(QDate(2026, 3, 1), QTime(9, 0)).addSecs(r * 86000));
        m.items->setData(m.items->index(r, NoteCol), QStringLiteral("Note %1: shipped in two parts").arg(r + 1));
        m.items->setData(m.items->index(r, SizeCol), sizes.at(r % sizes.size()));
        // The choices are stored per cell under a role of their own, beside the value and without
        // replacing it. Row 5 holds "M" (5 % 4 = 1) and the full list of four sizes.
        m.items->setData(m.items->index(r, SizeCol), sizes, GridComboBoxItemsRole);
        // Just the key is stored. Row 7 holds 102, which the relation set up in
        // createEditorsGrid() turns into "Porto".
        m.items->setData(m.items->index(r, TownCol), 100 + r % 5);
        m.items->setData(m.items->index(r, PhotoCol), photo(r));
        // The offset of 3 keeps the icon different from the picture in the same row; row 0's icon
        // equals row 3's picture.
        m.items->setData(m.items->index(r, IconCol), photo(r + 3));
        m.items->setData(m.items->index(r, BlobCol), QByteArray("stored text"));
        m.items->setData(m.items->index(r, DelegateCol), QStringLiteral("delegate %1").arg(r + 1));
    }
    return m;
}

// Sets up the grid in a fixed order: the view type, the model, then the columns, which are looked
// up by model column. The models and the delegate have the grid as parent and go when it goes.
Grid *createEditorsGrid(QWidget *page)
{
    auto *grid = new Grid(page);
    grid->setViewType(Grid::TableView);
    // The cast relies on the view type set just above; another type would need another class here.
    auto *view = static_cast<GridTableView *>(grid->rootView());
    const EditorsModels models = createModels(grid);
    view->setModel(models.items);
    view->beginUpdate();
    view->tableOptions().setColumnAutoWidth(true);
    // Finds a view column by its number in the model, so the settings below don't depend on the
    // order on screen. Results are used without a null test, so pass values of Col that the model
    // has.
    const auto column = [view](int c) { return qobject_cast<GridColumn *>(view->getColumnByModelColumn(c)); };
    column(ProgressCol)->setEditorType(GridEditor::ProgressBar);
    column(NoteCol)->setEditorType(GridEditor::Memo);
    column(SizeCol)->setEditorType(GridEditor::ComboBox);
    GridModelDataBinding *town = column(TownCol)->dataBinding();
    // The cell keeps the key while the display comes from the lookup: column 0 of the town model
    // is matched against the cell's value, and column 1 supplies the text.
    town->setRelationModel(models.towns);
    town->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
    town->setRoleMapping(Qt::DisplayRole, 1);
    column(TownCol)->setEditorType(GridEditor::Table);
    column(PhotoCol)->setEditorType(GridEditor::Picture);
    column(IconCol)->setEditorType(GridEditor::ComboBoxPicture);
    column(BlobCol)->setEditorType(GridEditor::ComboBoxBlob);
    column(DelegateCol)->setEditorType(GridEditor::DelegateAdapter);
    // The cast succeeds only for a repository of the adapter kind, so it comes after the editor
    // type is set. The delegate's parent is the grid, whether or not the adapter keeps hold of it.
    if (auto *adapter = qobject_cast<GridDelegateAdapterEditorRepository *>(column(DelegateCol)->editorRepository()))
        adapter->setDelegate(new QStyledItemDelegate(grid));
    // No editor type was set for the price, so the column's own choice of editor applies. Should
    // that not be numeric, the prefix is simply left out.
    if (auto *price = qobject_cast<GridNumericEditorRepository *>(column(PriceCol)->editorRepository()))
        price->setPrefix(QStringLiteral("€ "));
    // These columns show words and read from the left. The town is among them because it shows a
    // name although it stores a number.
    for (int c : {TextCol, NoteCol, TownCol, BlobCol, DelegateCol})
        column(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->endUpdate();
    return grid;
}

// Serves both pages. The widgets are built at once, while focus, editor and drop-down follow from
// a timer, because the page is not yet shown or laid out when this returns.
QWidget *createPage(bool dropDown)
{
    auto *page = new QWidget;
    page->setMinimumHeight(560);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(dropDown ? QStringLiteral("A lookup column's drop-down: a grid over the town model; "
                                                       "the cell stores the key and shows the town.")
                                      : QStringLiteral("One column per editor kind. Cells are painted by their "
                                                       "editor without widgets; the focused cell is being edited."));
    label->setWordWrap(true);
    layout->addWidget(label);
    Grid *grid = createEditorsGrid(page);
    layout->addWidget(grid, 1);

    QPointer<Grid> guard(grid);
    // The grid is the timer's context, so the call is dropped if the grid is destroyed first.
    QTimer::singleShot(50, grid, [guard, dropDown, page]() {
        if (!guard)
            return;
        GridViewBase *view = guard->rootView();
        // Focus is set by the column's index in the view, which need not equal the model column,
        // so the number is translated first.
        const auto index = [view](int c) { return view->getColumnIndex(view->getColumnByModelColumn(c)); };
        if (!dropDown) {
            // Rows count from 0: this edits the third row, whose price is 9.5 + 2 * 3.25 = 16.
            view->setCellFocus(2, index(PriceCol));
            view->showEditor(GridEditor::ActivateByEnter);
            return;
        }
        // The fourth row stores key 103, so the editor opens on "Graz".
        view->setCellFocus(3, index(TownCol));
        // A refusal ends the work here, since the next step uses the active editor without testing
        // it.
        if (!view->showEditor(GridEditor::ActivateByEnter))
            return;
        auto *box = qobject_cast<TableComboBox *>(view->activeEditor()->getCellWidget());
        if (!box)
            return;
        box->showPopup();
        // A page snapshot holds no top-level popup; the page mirrors the open
        // drop-down where it lies, so that what the user sees is in the picture.
        auto *poll = new QTimer(page);
        poll->setInterval(20);
        // The combo box belongs to an editor that can close while the timer runs, so it is held by
        // a guarded pointer and tested on each tick. If the box or its popup is gone, polling
        // stops without a picture; if the popup is still hidden, the next tick tries again.
        QObject::connect(poll, &QTimer::timeout, page, [page, poll, box = QPointer<TableComboBox>(box)]() {
            if (!box || !box->popup()) {
                poll->deleteLater();
                return;
            }
            EditorPopup *popup = box->popup();
            if (!popup->isVisible())
                return;
            // One picture is enough. deleteLater() takes effect back in the event loop, so the
            // timer object stays valid until this call has returned.
            poll->deleteLater();
            auto *mirror = new QLabel(page);
            mirror->setPixmap(popup->grab());
            // A top-level popup's geometry is in screen coordinates. With the page's corner at
            // (100, 80) on the screen, a popup at (300, 400) is mirrored at (200, 320).
            mirror->setGeometry(QRect(page->mapFromGlobal(popup->geometry().topLeft()), popup->size()));
            mirror->show();
            mirror->raise();
        });
        poll->start();
    });
    return page;
}

} // namespace

// The registered function takes no arguments, so a lambda fixes the flag for each page.
ORVANE_GALLERY_PAGE("grid-editors", "Grid editors", 45, []() { return createPage(false); });
ORVANE_GALLERY_PAGE("grid-editors-dropdown", "Grid editor drop-down", 46, []() { return createPage(true); });
