// Where the lines of a cell's text lie inside the cell: a memo of several
// lines keeps the padding a one-line cell has above and below its text, in
// every kind of view and at every zoom.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcardview.h"
#include "grideditor.h"
#include "gridtreeview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <memory>
#include <optional>

namespace {

enum ViewKind
{
    TableKind,
    BandedKind,
    CardKind,
    TreeKind
};

const char *viewName(ViewKind kind)
{
    static const char *const Names[] = {"table", "banded", "card", "tree"};
    return Names[kind];
}

struct Ink
{
    int top;
    int bottom;
};

// The rows of a cell's picture that hold text: dark pixels that are no line
// across the cell (a grid line or a border).
std::optional<Ink> inkRows(const QImage &image, const QRect &cell)
{
    const QRect inner = cell.adjusted(2, 0, -2, 0) & image.rect();
    std::optional<Ink> ink;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        int dark = 0;
        for (int x = inner.left(); x <= inner.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 110)
                ++dark;
        }
        if (dark == 0 || dark > inner.width() * 8 / 10)
            continue;
        if (!ink)
            ink = Ink{y, y};
        ink->bottom = y;
    }
    return ink;
}

} // namespace

class tst_GridCellTextPlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void memoLinesKeepTheCellPadding_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("autoHeight");
        for (int kind = TableKind; kind <= TreeKind; ++kind) {
            for (const double zoom : {1.0, 2.0}) {
                for (const bool autoHeight : {true, false}) {
                    QTest::addRow("%s, zoom %g, %s", viewName(ViewKind(kind)), zoom,
                                  autoHeight ? "automatic row height" : "fixed row height")
                        << kind << zoom << autoHeight;
                }
            }
        }
    }

    void memoLinesKeepTheCellPadding()
    {
        QFETCH(int, kind);
        QFETCH(double, zoom);
        QFETCH(bool, autoHeight);
        // A till's receipts: a one-line article and a two-line memo.
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Article"), QStringLiteral("Memo")});
        for (int r = 0; r < 3; ++r) {
            model.appendRow({new QStandardItem(QStringLiteral("Espresso %1").arg(r)),
                             new QStandardItem(QStringLiteral("Receipt %1 paid\nPaid by card").arg(r))});
        }
        std::unique_ptr<GridBase> grid;
        switch (ViewKind(kind)) {
        case TableKind:
        case BandedKind: {
            auto *table = new Grid;
            table->setViewType(kind == TableKind ? Grid::TableView : Grid::BandedTableView);
            grid.reset(table);
            break;
        }
        case CardKind: {
            auto *cards = new CardGrid;
            cards->setViewType(CardGrid::CardView);
            grid.reset(cards);
            break;
        }
        case TreeKind: {
            auto *tree = new TreeGrid;
            tree->setViewType(TreeGrid::TreeView);
            grid.reset(tree);
            break;
        }
        }
        grid->resize(1000, 700);
        GridViewBase *view = grid->rootView();
        view->setModel(&model);
        view->options().setZoomFactor(zoom);
        auto *memo = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(memo);
        memo->setEditorType(GridEditor::Memo);
        memo->setWidth(400);
        view->getColumnByModelColumn(0)->setWidth(200);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));

        // The room above and below the text of a cell of the second row
        // (neither focused nor selected), as painted.
        struct Place
        {
            int above = -1;
            int below = -1;
            int inkHeight = 0;
            int cellHeight = 0;
        };
        const int row = 1;
        const auto place = [&](int modelColumn) -> std::optional<Place> {
            const int index = view->getColumnIndex(view->getColumnByModelColumn(modelColumn));
            QRect cell;
            if (!QTest::qWaitFor([&] { return !(cell = shownCellRect(grid.get(), row, index)).isEmpty(); }))
                return std::nullopt;
            const QImage image = grid->gridViewport()->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const QRect pixels = QRectF(QPointF(cell.topLeft()) * ratio, QSizeF(cell.size()) * ratio).toAlignedRect();
            const std::optional<Ink> ink = inkRows(image, pixels);
            if (!ink)
                return std::nullopt;
            return Place{ink->top - pixels.top(), pixels.bottom() - ink->bottom, ink->bottom - ink->top + 1,
                         pixels.height()};
        };
        // A one-line cell in a row of the default height: the padding a text has.
        view->options().setRowAutoHeight(false);
        const std::optional<Place> single = place(0);
        QVERIFY(single);

        view->options().setRowAutoHeight(autoHeight);
        const std::optional<Place> article = place(0);
        const std::optional<Place> lines = place(1);
        QVERIFY(article);
        QVERIFY(lines);
        const QString report =
            QStringLiteral("one line %1 above, %2 below in %3 px; article %4 above, %5 below in %6 px; "
                           "memo %7 above, %8 below in %9 px")
                .arg(single->above)
                .arg(single->below)
                .arg(single->cellHeight)
                .arg(article->above)
                .arg(article->below)
                .arg(article->cellHeight)
                .arg(lines->above)
                .arg(lines->below)
                .arg(lines->cellHeight);
        // A row of its own height shows both lines.
        if (autoHeight)
            QVERIFY2(lines->inkHeight > article->inkHeight * 3 / 2, qPrintable(report));
        // At least the padding of a one-line text above and below, and the
        // lines centred as the one-line text of the same row is, to a pixel
        // a zoom step of rounding.
        const int slack = qCeil(zoom * grid->devicePixelRatioF());
        QVERIFY2(lines->above >= single->above - slack, qPrintable(report));
        QVERIFY2(lines->below >= single->below - slack, qPrintable(report));
        // A card's field of several wrapped lines is taller than the table's
        // rows: there the padding above is what is asked.
        if (ViewKind(kind) != CardKind || !autoHeight) {
            QVERIFY2(qAbs((lines->above - lines->below) - (article->above - article->below)) <= 2 * slack + 1,
                     qPrintable(report));
        }
    }
};

QTEST_MAIN(tst_GridCellTextPlace)
#include "tst_gridcelltextplace.moc"
