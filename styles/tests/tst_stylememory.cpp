// What a style keeps while an application scrolls: a table of 100,000 rows
// showing its row numbers, scrolled from the top to the end page by page,
// grows the process under every style by little more than under Fusion.
#include "legibilitysupport.h"

#include <QtCore/QBitArray>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <climits>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_MEMORY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_MEMORY_ASAN 1
#endif
#endif

#if defined(ORV_MEMORY_ASAN)
#include <sanitizer/allocator_interface.h>
// The sanitizer's books count what waits in its quarantine of freed memory
// now and then, over some pages at a time: without a quarantine they count
// what the process holds. An ASAN_OPTIONS of the run that names one wins.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0";
}
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int rowCount = 100000;
constexpr qint64 megabyte = 1024 * 1024;
// What a style may keep beyond Fusion for a table scrolled to its end.
constexpr qint64 allowance = 20 * megabyte;
// How many pages in a row a growth shows for before it counts.
constexpr int settledPages = 4;
// The window's height: a page of some hundreds of rows.
constexpr int pageHeight = 6000;

// The bytes the process holds in live allocations, -1 where that cannot be
// told. Freed memory the allocator keeps aside does not count: only what
// something still holds does.
qint64 heapInUse()
{
#if defined(ORV_MEMORY_ASAN)
    return qint64(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
#else
    return -1;
#endif
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / megabyte, 'f', 1) + QStringLiteral(" MB");
}

struct Scroll
{
    // The most the process grew by from the first page on.
    qint64 growth = 0;
    // The last row shown when the scroll ended.
    int lastRow = -1;
    // The rows whose number was painted.
    QBitArray painted;
};

// A table's row numbers that note which of them were painted: the sweep
// paints only the header, and proves it reached every row.
class RowNumbers : public QHeaderView
{
public:
    explicit RowNumbers(QBitArray *painted)
        : QHeaderView(Qt::Vertical), m_painted(painted)
    {
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (logicalIndex >= 0 && logicalIndex < m_painted->size())
            m_painted->setBit(logicalIndex);
        QHeaderView::paintSection(painter, rect, logicalIndex);
    }

private:
    QBitArray *m_painted;
};

// The first row whose number the scroll did not paint, -1 when none.
int firstUnpainted(const Scroll &scroll)
{
    for (int row = 0; row < scroll.painted.size(); ++row) {
        if (!scroll.painted.testBit(row))
            return row;
    }
    return scroll.painted.isEmpty() ? 0 : -1;
}

} // namespace

class tst_StyleMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rowNumbersScrolledToTheEnd_data();
    void rowNumbersScrolledToTheEnd();

private:
    // Scrolls a fresh table from its top to its end, one page at a time,
    // painting each page; stops early once the growth passes the bound.
    Scroll scrollTable(qint64 bound);

    std::unique_ptr<QStandardItemModel> m_model;
    qint64 m_fusionGrowth = -1;
};

void tst_StyleMemory::initTestCase()
{
    if (heapInUse() < 0)
        QSKIP("the allocator does not tell what the process holds here");
    // The row numbers come from the header, as in any table whose model
    // names no rows. No columns: what a style keeps for cells does not grow
    // with the rows (it is kept per column), and the sweep paints only what
    // it measures.
    m_model = std::make_unique<QStandardItemModel>(rowCount, 0);
}

void tst_StyleMemory::cleanupTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    m_model.reset();
}

Scroll tst_StyleMemory::scrollTable(qint64 bound)
{
    Scroll result;
    result.painted.resize(rowCount);
    QTableView view;
    view.setVerticalHeader(new RowNumbers(&result.painted));
    view.setModel(m_model.get());
    // A tall window: many rows a page, few pages to the end.
    view.resize(160, pageHeight);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return result;
    // The first page: what the style keeps for any table, whatever its length.
    QCoreApplication::processEvents();
    const qint64 start = heapInUse();
    // What the process holds for a few pages in a row: a reading of one
    // page alone (the allocator's own books settling) is nothing kept.
    QList<qint64> recent;
    const auto note = [&] {
        recent.append(heapInUse() - start);
        if (recent.size() > settledPages)
            recent.removeFirst();
        if (recent.size() == settledPages)
            result.growth = qMax(result.growth, *std::min_element(recent.cbegin(), recent.cend()));
    };
    // Each page is painted as the window shows it once the event loop runs.
    QScrollBar *bar = view.verticalScrollBar();
    for (int value = bar->pageStep(); result.growth <= bound; value += bar->pageStep()) {
        bar->setValue(qMin(value, bar->maximum()));
        QCoreApplication::processEvents();
        note();
        if (bar->value() == bar->maximum())
            break;
    }
    // The last page shown on: what stays once the user reached the end.
    for (int i = 0; i < settledPages; ++i) {
        view.verticalHeader()->viewport()->update();
        QCoreApplication::processEvents();
        note();
    }
    result.lastRow = view.rowAt(view.viewport()->height() - 1);
    return result;
}

void tst_StyleMemory::rowNumbersScrolledToTheEnd_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("theme");
    const QList<std::function<QStyle *()>> all = LegibilitySupport::factories();
    for (int i = 0; i < all.size(); ++i) {
        const std::unique_ptr<QStyle> style(all.at(i)());
        QTest::newRow(style->metaObject()->className()) << i << -1;
    }
}

// Under every style a table scrolled from top to bottom keeps growing the
// process by no more than Fusion does, and 20 MB: what a style keeps for a
// table does not grow with the rows the user has seen.
void tst_StyleMemory::rowNumbersScrolledToTheEnd()
{
    QFETCH(int, style);
    QFETCH(int, theme);
    if (m_fusionGrowth < 0) {
        LegibilitySupport::installRow(-1, -1);
        const Scroll fusion = scrollTable(LLONG_MAX);
        QCOMPARE(fusion.lastRow, rowCount - 1);
        QCOMPARE(firstUnpainted(fusion), -1);
        m_fusionGrowth = fusion.growth;
    }
    LegibilitySupport::installRow(style, theme);
    const qint64 bound = m_fusionGrowth + allowance;
    const Scroll scroll = scrollTable(bound);
    QVERIFY2(scroll.growth <= bound,
             qPrintable(QStringLiteral("grew by %1 by row %2 of %3 (Fusion: %4 to the end)")
                                .arg(megabytes(scroll.growth))
                                .arg(scroll.lastRow + 1)
                                .arg(rowCount)
                                .arg(megabytes(m_fusionGrowth))));
    QCOMPARE(scroll.lastRow, rowCount - 1);
    // Every row number was drawn on the way down.
    QCOMPARE(firstUnpainted(scroll), -1);
}

QTEST_MAIN(tst_StyleMemory)
#include "tst_stylememory.moc"
