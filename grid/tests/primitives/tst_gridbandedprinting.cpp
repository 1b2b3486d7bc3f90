// Printing banded views: the band tree over the columns, split into parts
// side by side when the columns do not fit the page.
#include "primitivestestsupport.h"

#include "gridbandedtableview.h"
#include "gridbandedtableviewprimitive.h"
#include "gridviewprinter.h"
#include "gridheaderstyleoption.h"
#include "commonstyle.h"

#include <QtCore/QBuffer>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace {

// Counts the pages begun after the first.
class CountingWriter : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    // The painter begins the first page without this call, so the counter reads 0 there, 1 on the
    // second page and so on. It rises before the base class acts, whatever that call then returns.
    bool newPage() override
    {
        ++page;
        return QPdfWriter::newPage();
    }
    int page = 0;
};

struct PrintedSection
{
    int page;
    QString text;
    int x; // on the page
};

// Records every header section drawn while printing: its caption and where it lands on the page.
class RecordingStyle : public CommonStyle
{
public:
    // Set by print() for the length of one run. While it is null nothing is recorded, which keeps
    // ordinary screen painting out of the list.
    CountingWriter *writer = nullptr;
    QList<PrintedSection> sections;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        // The device is compared as well, so a header drawn to the screen or into a pixmap during
        // the run is not taken for one on the page.
        if (control == ComplexControl(CC_GridHeaderSection) && writer && painter->device() == writer) {
            auto *header = static_cast<const GridHeaderStyleOption *>(option);
            if (!header->text.isEmpty()) {
                // The option's rectangle is in the painter's own coordinates. Mapping it through
                // the world transform adds any shift the painter carries for the current part,
                // which gives x as measured from the page's left edge.
                const QPoint at = painter->worldTransform().map(option->rect.topLeft());
                // QStyle declares this method const, so the list is reached through a cast. The
                // style object itself is created non-const, which makes the write legal.
                const_cast<RecordingStyle *>(this)->sections.append({writer->page, header->text, at.x()});
            }
        }
        CommonStyle::drawComplexControl(control, option, painter, widget);
    }
    // Matches on the caption text alone, in drawing order, so the bands and columns of a test need
    // distinct captions. A section drawn on two pages comes back twice.
    QList<PrintedSection> of(const QString &text) const
    {
        QList<PrintedSection> result;
        for (const PrintedSection &s : sections) {
            if (s.text == text)
                result.append(s);
        }
        return result;
    }
};

// Two root bands 360 pixels wide, of three columns each.
struct BandedPrintFixture
{
    std::unique_ptr<QStandardItemModel> model = makeModel(6, 6);
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    GridBandedTableView *view = nullptr;
    // QWidget::setStyle takes no ownership. The constructor makes the grid the parent of the
    // style, so the style is deleted with the grid.
    RecordingStyle *style = new RecordingStyle;
    BandedPrintFixture()
    {
        grid->resize(900, 400);
        grid->setViewType(Grid::BandedTableView);
        view = static_cast<GridBandedTableView *>(grid->rootView());
        view->setModel(model.get());
        view->rootBands().first()->setCaption(QStringLiteral("First"));
        view->addBand(QStringLiteral("Second"));
        // Columns 0 to 2 stay in the first root band and 3 to 5 move to the second. At 360 pixels
        // each the bands take 720 pixels, which a 400 pixel page cannot hold.
        for (int c = 3; c < 6; ++c)
            column(c)->setBandIndex(1);
        band(0)->setWidth(360);
        band(1)->setWidth(360);
        grid->show();
        settle();
        style->setParent(grid.get());
        grid->setStyle(style);
        settle();
    }
    ~BandedPrintFixture() { grid.reset(); }
    void settle() const
    {
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        view->layout()->updateRowsLayout(true);
        QCoreApplication::processEvents();
    }
    GridBandedTableColumn *column(int i) const { return qobject_cast<GridBandedTableColumn *>(view->getColumn(i)); }
    GridTableBand *band(int i) const { return view->rootBands().at(i); }
    int left(GridColumnBase *c) const { return c->columnPrimitive()->rect().left(); }
    int width(GridColumnBase *c) const { return c->columnPrimitive()->width(); }

    // Prints on pages pageWidth pixels wide and tall enough for every row; the number of pages.
    int print(int pageWidth, int *printedWidth)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CountingWriter writer(&buffer);
        // At 96 dots per inch one device unit matches one pixel of the size asked for, so the
        // printed x positions can be compared directly with the header geometry on screen.
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The page size is given in millimetres: 400 pixels become 400 * 25.4 / 96, about 105.8.
        // The width is then read back from the page layout, because the conversion may round, and
        // the tests compare against that figure.
        writer.setPageSize(QPageSize(QSizeF(pageWidth * 25.4 / 96.0, 600 * 25.4 / 96.0), QPageSize::Millimeter));
        *printedWidth = writer.pageLayout().paintRectPixels(writer.logicalDpiX()).width();
        style->writer = &writer;
        style->sections.clear();
        const int pages = GridViewPrinter(view->layout()).print(&writer);
        // The writer is a local of this method, so the style must drop its pointer before the
        // return; a later paint would otherwise compare against a dead object.
        style->writer = nullptr;
        return pages;
    }
};

} // namespace

// Each test prints a fixture of its own and takes the column positions on screen as the expected
// positions on paper.
class tst_GridBandedPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsFollowTheColumns()
    {
        BandedPrintFixture f;
        int page = 0;
        const int pages = f.print(400, &page);
        // The first column that does not end on the first page starts the second part.
        int breakColumn = -1;
        // With columns of 120 pixels, say, and a page of 400, column 3 spans 360 to 480 and is the
        // first to cross the edge. The offset is then 360, the rest ends at 720 - 360 = 360, and
        // two pages are enough.
        for (int c = 0; c < 6 && breakColumn < 0; ++c) {
            if (f.left(f.column(c)) + f.width(f.column(c)) > page)
                breakColumn = c;
        }
        QVERIFY(breakColumn > 0);
        const int offset = f.left(f.column(breakColumn));
        const int lastColumnEnd = f.left(f.column(5)) + f.width(f.column(5));
        QCOMPARE(pages, lastColumnEnd - offset <= page ? 2 : 3);
        for (int c = 0; c < 6; ++c) {
            const QString caption = f.column(c)->caption();
            const QList<PrintedSection> printed = f.style->of(caption);
            QVERIFY2(!printed.isEmpty(), qPrintable(caption));
            // Every column shows whole on some page, where the rows put its cells.
            bool whole = false;
            for (const PrintedSection &s : printed) {
                // Page 0 shows columns at their screen position, page 1 shifted left by the
                // offset. A third page would start at another column, so positions are compared
                // only up to page 1.
                const int expected = f.left(f.column(c)) - (s.page == 0 ? 0 : offset);
                if (s.page <= 1)
                    QCOMPARE(s.x, expected);
                // A column cut by the edge may be drawn clipped on one page and again on the next,
                // so a single complete appearance is enough.
                whole = whole || (s.x >= 0 && s.x + f.width(f.column(c)) <= page);
            }
            QVERIFY2(whole, qPrintable(caption));
        }
        // The continued column opens the second page; its band starts at or before the page's edge.
        bool opens = false;
        for (const PrintedSection &s : f.style->of(f.column(breakColumn)->caption()))
            opens = opens || (s.page == 1 && s.x == 0);
        QVERIFY(opens);
        GridTableBand *continued = f.view->getRootBand(f.column(breakColumn));
        bool bandShown = false;
        for (const PrintedSection &s : f.style->of(continued->caption())) {
            if (s.page == 1) {
                // The band can begin left of the column that opens the page. Its x is then
                // negative, and only its remaining part shows.
                QCOMPARE(s.x, f.left(continued) - offset);
                QVERIFY(s.x <= 0);
                bandShown = true;
            }
        }
        QVERIFY(bandShown);
    }

    void overWideColumnPrintsClippedOnce()
    {
        BandedPrintFixture f;
        // Wider than a whole page, so no page break can make it fit. The upper bound on the page
        // count below catches a printer that fails to move on past such a column.
        f.column(1)->setWidth(700);
        f.settle();
        int page = 0;
        const int pages = f.print(400, &page);
        QVERIFY(f.width(f.column(1)) > page);
        QVERIFY(pages >= 3);
        QVERIFY(pages < 10);
        // The wide column opens exactly one part; the part after it opens with the column after it.
        int opened = 0;
        int openedOn = -1;
        for (const PrintedSection &s : f.style->of(f.column(1)->caption())) {
            if (s.x == 0) {
                ++opened;
                openedOn = s.page;
            }
        }
        QCOMPARE(opened, 1);
        bool nextOpens = false;
        for (const PrintedSection &s : f.style->of(f.column(2)->caption()))
            nextOpens = nextOpens || (s.page == openedOn + 1 && s.x == 0);
        QVERIFY(nextOpens);
        // Column 1 is left out because it cannot fit whole on any page.
        for (int c : {0, 2, 3, 4, 5}) {
            bool whole = false;
            for (const PrintedSection &s : f.style->of(f.column(c)->caption()))
                whole = whole || (s.x >= 0 && s.x + f.width(f.column(c)) <= page);
            QVERIFY2(whole, qPrintable(f.column(c)->caption()));
        }
    }

    void hiddenBandsAndColumnsTakeNoRoom()
    {
        BandedPrintFixture f;
        f.band(1)->setVisible(false);
        f.column(1)->setVisible(false);
        f.settle();
        int page = 0;
        QCOMPARE(f.print(400, &page), 1);
        QVERIFY(f.style->of(QStringLiteral("Second")).isEmpty());
        // Column 1 is hidden itself, while 3 to 5 disappear only through their band. What remains,
        // columns 0 and 2 under the first band, must fit on one page and be drawn exactly once.
        for (int c : {1, 3, 4, 5})
            QVERIFY(f.style->of(f.column(c)->caption()).isEmpty());
        QCOMPARE(f.style->of(QStringLiteral("First")).size(), 1);
        QCOMPARE(f.style->of(f.column(0)->caption()).size(), 1);
        QCOMPARE(f.style->of(f.column(2)->caption()).size(), 1);
    }
};

QTEST_MAIN(tst_GridBandedPrinting)
#include "tst_gridbandedprinting.moc"
