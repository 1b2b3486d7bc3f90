// A table view over 1,000,000 rows x 8 columns against QTableView over the
// same model at the same size: scrolling by one page and repainting, and one
// full repaint of a 1920 x 1080 view. Both paint into an image of the same size.
#include "orvanebench.h"

#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridtableview.h"
#include "gridviewoptions.h"
#include "gridrowslayoutengine.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <memory>

namespace {

// Values computed on demand, so that a million rows cost no memory on either side.
class GeneratedModel : public QAbstractTableModel
{
public:
    GeneratedModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        switch (index.column() % 4) {
        case 0:
            return QStringLiteral("Name %1").arg(index.row());
        case 1:
            return index.row() * 7 % 1000;
        case 2:
            return (index.row() % 3) == 0;
        default:
            return QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QStringLiteral("Column %1").arg(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    int m_rows;
    int m_columns;
};

struct Views
{
    std::unique_ptr<GeneratedModel> model;
    std::unique_ptr<Grid> grid;
    std::unique_ptr<QTableView> table;

    // cellHeight: the cell height that makes the wanted number of rows fit (-1: the style's).
    Views(int rows, const QSize &size, int cellHeight = -1)
        : model(std::make_unique<GeneratedModel>(rows, 8)), grid(std::make_unique<Grid>()),
          table(std::make_unique<QTableView>())
    {
        grid->resize(size);
        grid->setViewType(Grid::TableView);
        if (cellHeight > 0)
            grid->rootView()->options().setCellHeight(cellHeight);
        grid->rootView()->setModel(model.get());
        grid->show();
        table->resize(size);
        table->setModel(model.get());
        table->show();
        QCoreApplication::processEvents();
        // Same row height on both sides, so both show the same rows.
        const int rowHeight = grid->rootView()->layout()->rowHeight(GridRow(), false);
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QCoreApplication::processEvents();
    }
    ~Views()
    {
        table.reset();
        grid.reset();
    }
};

void paintInto(QWidget *widget, QImage &image)
{
    image.fill(Qt::white);
    QPainter painter(&image);
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

// With ORVANE_BENCH_IMAGES set to a folder, both images of a case are saved there, to check that both
// sides paint the same cells.
void saveImages(const char *name, const QImage &ours, const QImage &theirs)
{
    const QString folder = qEnvironmentVariable("ORVANE_BENCH_IMAGES");
    if (folder.isEmpty())
        return;
    ours.save(QStringLiteral("%1/%2-ours.png").arg(folder, QLatin1String(name)));
    theirs.save(QStringLiteral("%1/%2-qtableview.png").arg(folder, QLatin1String(name)));
}

} // namespace

class bench_GridTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollPageAndRepaint()
    {
        Views views(1000000, QSize(800, 600));
        // Whole widgets: our viewport holds the column header, QTableView's header is a child of its own.
        QWidget *ourWidget = views.grid.get();
        QImage ours(views.grid->size(), QImage::Format_ARGB32_Premultiplied);
        QImage theirs(views.table->size(), QImage::Format_ARGB32_Premultiplied);
        GridViewPrimitiveBase *layout = views.grid->rootView()->layout();
        QScrollBar *ourBar = views.grid->rootView()->verticalScrollBar();
        QScrollBar *theirBar = views.table->verticalScrollBar();
        QVERIFY(ourBar->maximum() > 0 && theirBar->maximum() > 0);

        const double oursNs = OrvaneBench::nsPerCall([&]() {
            int next = ourBar->value() + ourBar->pageStep();
            if (next > ourBar->maximum())
                next = 0;
            ourBar->setValue(next);
            // The rows pass that the coalescing timer would run before the next paint.
            layout->updateRowsScrollTimeout();
            paintInto(ourWidget, ours);
        });
        const double theirsNs = OrvaneBench::nsPerCall([&]() {
            int next = theirBar->value() + theirBar->pageStep();
            if (next > theirBar->maximum())
                next = 0;
            theirBar->setValue(next);
            paintInto(views.table.get(), theirs);
        });
        saveImages("scroll", ours, theirs);
        OrvaneBench::report(QStringLiteral("scroll 1,000,000 x 8 by one page and repaint (800 x 600)"), oursNs,
                            QStringLiteral("QTableView"), theirsNs, QStringLiteral("<= 1"));
    }

    void fullRepaint1920x1080()
    {
        // 40 visible rows of 8 columns: 1080 pixels less the header over 40 rows of 26 pixels.
        Views views(1000000, QSize(1920, 1080), 25);
        // Whole widgets: our viewport holds the column header, QTableView's header is a child of its own.
        QWidget *ourWidget = views.grid.get();
        QImage ours(views.grid->size(), QImage::Format_ARGB32_Premultiplied);
        QImage theirs(views.table->size(), QImage::Format_ARGB32_Premultiplied);
        const double oursNs = OrvaneBench::nsPerCall([&]() { paintInto(ourWidget, ours); });
        const double theirsNs = OrvaneBench::nsPerCall([&]() { paintInto(views.table.get(), theirs); });
        const int rows = views.grid->rootView()->layout()->rowsLayoutEngine()
                             ? views.grid->rootView()->layout()->rowsLayoutEngine()->usedEntryCount()
                             : 0;
        saveImages("repaint", ours, theirs);
        OrvaneBench::report(QStringLiteral("full repaint 1920 x 1080, %1 visible rows x 8 columns").arg(rows), oursNs,
                            QStringLiteral("QTableView"), theirsNs, QStringLiteral("<= 1"));
    }
};

QTEST_MAIN(bench_GridTableView)
#include "bench_grid_tableview.moc"
