// Printing 10,000 rows of a table view to PDF, against QTextDocument printing
// the same table as HTML; copying 10,000 x 10 cells, against building the
// same tab-separated text from the model directly; pasting 20,000 lines of
// three cells, against the same rows inserted and written into a model that
// no view shows.
#include "orvanebench.h"

#include "gridbase.h"
#include "gridselection.h"
#include "gridtableview.h"
#include "gridviewprimitivebase.h"
#include "gridviewprinter.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QPageLayout>
#include <QtGui/QPdfWriter>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// Shared by the print and copy benchmarks: the model, the HTML table and the selection count
// follow it. The report titles spell out 10000 themselves and have to be changed along with it.
const int Rows = 10000;

// Odd columns hold numbers unless the text must equal DisplayRole's.
std::unique_ptr<QStandardItemModel> makeModel(int columns, bool numbers)
{
    // Sized in full at once, so that each index used below is valid; setData on an invalid index
    // would store nothing.
    auto model = std::make_unique<QStandardItemModel>(Rows, columns);
    for (int c = 0; c < columns; ++c)
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With numbers set, row 12 holds the integer 123 in column 3 and the text "Row 12 col
            // 2" in column 2. With five columns, columns 1 and 3 are numeric.
            if (numbers && c % 2)
                model->setData(model->index(r, c), r * 10 + c);
            else
                model->setData(model->index(r, c), QStringLiteral("Row %1 col %2").arg(r).arg(c));
        }
    }
    return model;
}

// Used for both PDF writers, so that the grid and the text document print to the same page. It
// must run before printing starts, as the layout of the first page is fixed by then.
void setUpPage(QPdfWriter *writer)
{
    // At 96 dots per inch, the 190 mm between the side margins of A4 come to about 718 pixels.
    writer->setResolution(96);
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// Serves both as the expected clipboard text and as the timed peer of the copy. Separators go
// before every row and cell but the first, so two rows of two cells give "a\tb\nc\td" with no
// newline at the end. Cells are not quoted, which suffices because makeModel puts no tabs or line
// breaks into them.
QString modelText(const QAbstractItemModel &model)
{
    QString text;
    for (int r = 0; r < model.rowCount(); ++r) {
        if (r > 0)
            text += QLatin1Char('\n');
        for (int c = 0; c < model.columnCount(); ++c) {
            if (c > 0)
                text += QLatin1Char('\t');
            text += model.index(r, c).data(Qt::DisplayRole).toString();
        }
    }
    return text;
}

} // namespace

class bench_GridWorkflows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void print10000Rows()
    {
        // Kept in a local declared before the grid, so that the model is still alive when the grid
        // is destroyed.
        const auto model = makeModel(5, true);
        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(model.get());
        grid.resize(800, 600);
        grid.show();
        QCoreApplication::processEvents();

        int gridPages = 0;
        qint64 gridBytes = 0;
        const double ours = OrvaneBench::nsOnce([&] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            setUpPage(&writer);
            // As the view's own print does: primitives draw as in a paint event.
            grid.setAttribute(Qt::WA_WState_InPaintEvent, true);
            gridPages = GridViewPrinter(grid.rootView()->layout()).print(&writer);
            // Cleared as soon as printing ends; left set, the grid would go on counting as being
            // inside a paint event.
            grid.setAttribute(Qt::WA_WState_InPaintEvent, false);
            buffer.close();
            gridBytes = buffer.size();
        });
        // More than one page shows that the rows really were spread over pages; otherwise the time
        // would say little.
        QVERIFY(gridPages > 1);

        QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\"><tr>");
        // Escaping keeps a "<" or "&" in a header or cell from being read as markup.
        for (int c = 0; c < model->columnCount(); ++c)
            html += QLatin1String("<th>") + model->headerData(c, Qt::Horizontal).toString().toHtmlEscaped()
                + QLatin1String("</th>");
        html += QLatin1String("</tr>");
        for (int r = 0; r < Rows; ++r) {
            html += QLatin1String("<tr>");
            for (int c = 0; c < model->columnCount(); ++c)
                html += QLatin1String("<td>") + model->index(r, c).data().toString().toHtmlEscaped()
                    + QLatin1String("</td>");
            html += QLatin1String("</tr>");
        }
        html += QLatin1String("</table>");
        QTextDocument document;
        // Building and parsing the HTML stay outside the timed part, so the peer is charged for
        // printing the document and not for reading it.
        document.setHtml(html);
        const double peer = OrvaneBench::nsOnce([&] {
            // The buffer, writer and page setup are created inside the timed part, just as on the
            // grid's side.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            setUpPage(&writer);
            document.print(&writer);
            buffer.close();
            QVERIFY(buffer.size() > 0);
        });
        QTextStream(stdout) << "INFO grid pages " << gridPages << " (" << gridBytes << " bytes)" << Qt::endl;
        OrvaneBench::report(QStringLiteral("print 10000 rows to PDF"), ours, QStringLiteral("QTextDocument::print"),
                            peer, QStringLiteral("<= 1"));
    }

    void copy10000x10Cells()
    {
        const auto model = makeModel(10, false);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        // Set before selectAll, which is expected to select the whole table; the count below
        // checks that it did.
        view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        view->setModel(model.get());
        grid.resize(800, 600);
        grid.show();
        QCoreApplication::processEvents();
        view->selectAll();
        // Counts cells, not rows: 10,000 x 10 = 100,000 indexes. The cast gives both sides of
        // QCOMPARE the same type.
        QCOMPARE(view->selection()->selectedIndexes().size(), qsizetype(Rows) * 10);

        const QString expected = modelText(*model);
        const double ours = OrvaneBench::nsOnce([&] { view->copy(); }, 5);
        // A single newline at the end is accepted, since modelText writes none; any other
        // difference fails the comparison.
        QString copied = QGuiApplication::clipboard()->text();
        if (copied.endsWith(QLatin1Char('\n')))
            copied.chop(1);
        QCOMPARE(copied, expected);

        QString built;
        const double peer = OrvaneBench::nsOnce([&] { built = modelText(*model); }, 5);
        QCOMPARE(built, expected);
        // The copy carries the model's own mime data of the same indexes: building that alone is its floor.
        const QModelIndexList indexes = view->selection()->selectedIndexes();
        qsizetype floorBytes = 0;
        // The caller owns what mimeData returns, so the unique_ptr frees it within the timed part.
        // A null result leaves floorBytes at 0, which the check below turns into a failure.
        const double floor = OrvaneBench::nsOnce([&] {
            std::unique_ptr<QMimeData> mime(model->mimeData(indexes));
            floorBytes = mime ? mime->data(QStringLiteral("application/x-qabstractitemmodeldatalist")).size() : 0;
        }, 5);
        QVERIFY(floorBytes > 0);
        // Printed for information, with no goal attached. The ratio falls back to 0 when the peer
        // time is 0, to avoid dividing by it.
        QTextStream(stdout) << "INFO floor of the copy: the model's own mimeData of the same "
                            << indexes.size() << " indexes " << OrvaneBench::formatNs(floor)
                            << ", ratio floor/peer " << QString::number(peer > 0 ? floor / peer : 0.0, 'f', 3)
                            << Qt::endl;
        OrvaneBench::report(QStringLiteral("copy 10000 x 10 cells"), ours,
                            QStringLiteral("text built from the model"), peer, QStringLiteral("<= 2"));
    }

    void paste20000Lines()
    {
        const int lines = 20000;
        const int columns = 3;
        QString text;
        for (int r = 0; r < lines; ++r)
            text += QStringLiteral("r%1 a\tr%1 b\t%1\n").arg(r);
        // Starts with one empty row, which setUpGrid focuses before the paste. The pasted lines
        // come on top of it, hence the expected row count of lines + 1.
        const auto freshModel = [columns]() {
            auto model = std::make_unique<QStandardItemModel>(1, columns);
            for (int c = 0; c < columns; ++c)
                model->setHeaderData(c, Qt::Horizontal, QStringLiteral("Column %1").arg(c));
            return model;
        };

        // The model is declared before the grid, so the grid is destroyed first. Both are shared
        // by the lambdas below, which replace them before each run.
        std::unique_ptr<QStandardItemModel> model;
        std::unique_ptr<Grid> grid;
        const auto setUpGrid = [&] {
            // The old grid must go before the assignment on the next line deletes the model its
            // view is showing.
            grid.reset();
            model = freshModel();
            grid = std::make_unique<Grid>();
            grid->setViewType(Grid::TableView);
            grid->rootView()->setModel(model.get());
            grid->resize(800, 600);
            grid->show();
            QCoreApplication::processEvents();
            grid->rootView()->setFocusedRowIndex(0);
            QGuiApplication::clipboard()->setText(text);
        };
        const auto paste = [&] { grid->rootView()->paste(); };
        // The same lines split and written into a model that no view shows.
        const auto setUpModel = [&] {
            // Dropping the grid is what leaves the new model without a view.
            grid.reset();
            model = freshModel();
        };
        const auto write = [&] {
            QString body = text;
            // Without this, split would return an empty string after the last newline and one row
            // too many would be inserted. The chop works on a copy, so text stays whole for the
            // next run.
            body.chop(1);
            const QStringList rows = body.split(QLatin1Char('\n'));
            // Inserts all rows in one step after the empty row 0, so line r lands in row 1 + r.
            model->insertRows(1, int(rows.size()));
            for (int r = 0; r < rows.size(); ++r) {
                const QStringList parts = rows.at(r).split(QLatin1Char('\t'));
                for (int c = 0; c < parts.size(); ++c)
                    model->setData(model->index(1 + r, c), parts.at(c), Qt::EditRole);
            }
        };
        // One untimed run of each first: the allocator's first growth would
        // otherwise be charged to whichever runs first.
        setUpModel();
        write();
        setUpGrid();
        paste();
        const double ours = OrvaneBench::nsOnceAfter(setUpGrid, paste, 5);
        // Looks at the model left by the last paste, so it has to come before the peer is timed:
        // setUpModel replaces that model.
        QCOMPARE(model->rowCount(), lines + 1);
        // The last row, 20000, must hold the last line, number 19999, so its second cell reads
        // "r19999 b".
        QCOMPARE(model->index(lines, 1).data().toString(), QStringLiteral("r%1 b").arg(lines - 1));
        const double peer = OrvaneBench::nsOnceAfter(setUpModel, write, 5);
        QCOMPARE(model->rowCount(), lines + 1);
        OrvaneBench::report(QStringLiteral("paste 20000 lines of 3 cells"), ours,
                            QStringLiteral("insertRows and setData on a model without a view"), peer,
                            QStringLiteral("<= 3"));
    }
};

QTEST_MAIN(bench_GridWorkflows)
#include "bench_grid_workflows.moc"
