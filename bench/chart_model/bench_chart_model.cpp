// A series bound to a model while the model's rows come and go:
//  - a line series over a QSortFilterProxyModel whose filter keeps every
//    other row, the filter applied and cleared, at 10,000 and 40,000 rows,
//    against the same proxy with nothing bound to it (goal: within 2x at each
//    size);
//  - half the rows of the model removed, then inserted again, directly, at n
//    and 4n rows: the growth at four times the rows (goal: at most 5x), with
//    the model alone printed as the peer.
#include "orvanebench.h"

#include "chart.h"
#include "chartlineseries2d.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>

#include <memory>

using namespace OrvaneBench;

namespace {

// Rows of (x, y, "even"/"odd"): the filter keeps the even ones.
std::unique_ptr<QStandardItemModel> rowsModel(int n)
{
    auto model = std::make_unique<QStandardItemModel>(n, 3);
    for (int r = 0; r < n; ++r) {
        model->setData(model->index(r, 0), r);
        model->setData(model->index(r, 1), (r * 37) % 1009);
        model->setData(model->index(r, 2), r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    }
    return model;
}

// A filter proxy over the rows, optionally feeding a line series in a chart.
struct FilterSetup
{
    std::unique_ptr<QStandardItemModel> source;
    std::unique_ptr<QSortFilterProxyModel> proxy;
    std::unique_ptr<Chart> chart;

    void make(int n, bool bound)
    {
        chart.reset();
        proxy.reset();
        source = rowsModel(n);
        proxy = std::make_unique<QSortFilterProxyModel>();
        proxy->setFilterKeyColumn(2);
        proxy->setSourceModel(source.get());
        if (bound) {
            chart = std::make_unique<Chart>();
            auto *series = new ChartLineSeries2D;
            series->setXScaleType(ChartSeries2D::ScaleNumerical);
            chart->appendSeries(series);
            series->setModel(proxy.get());
        }
    }
    void applyAndClear()
    {
        proxy->setFilterFixedString(QStringLiteral("even"));
        proxy->setFilterFixedString(QString());
    }
};

} // namespace

class bench_ChartModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filterProxy_data();
    void filterProxy();
    void removeInsertHalf();
};

void bench_ChartModel::filterProxy_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("10000 rows") << 10000;
    QTest::newRow("40000 rows") << 40000;
}

void bench_ChartModel::filterProxy()
{
    QFETCH(int, rows);
    FilterSetup setup;
    const double proxyAlone = nsOnceAfter([&] { setup.make(rows, false); },
                                          [&] { setup.applyAndClear(); });
    const double bound = nsOnceAfter([&] { setup.make(rows, true); },
                                     [&] { setup.applyAndClear(); });
    QCOMPARE(setup.proxy->rowCount(), rows);
    report(QStringLiteral("filter applied and cleared, bound line series, %1 rows").arg(rows),
           bound, QStringLiteral("QSortFilterProxyModel alone"), proxyAlone,
           QStringLiteral("<= 2"));
}

void bench_ChartModel::removeInsertHalf()
{
    const auto time = [](int n, bool bound) {
        std::unique_ptr<QStandardItemModel> model;
        std::unique_ptr<Chart> chart;
        ChartLineSeries2D *series = nullptr;
        const double ns = nsOnceAfter(
                [&] {
                    chart.reset();
                    model = rowsModel(n);
                    if (!bound)
                        return;
                    chart = std::make_unique<Chart>();
                    series = new ChartLineSeries2D;
                    chart->appendSeries(series);
                    series->setModel(model.get());
                },
                [&] {
                    model->removeRows(0, n / 2);
                    model->insertRows(0, n / 2);
                });
        if (bound && series->count() != n)
            qFatal("the bound series holds %d points for %d rows", series->count(), n);
        return ns;
    };
    const int n = 20000;
    const double small = time(n, true);
    const double large = time(4 * n, true);
    const double modelSmall = time(n, false);
    const double modelLarge = time(4 * n, false);
    report(QStringLiteral("half the rows removed and inserted, bound line series, %1 rows").arg(n),
           small, QStringLiteral("QStandardItemModel alone"), modelSmall);
    report(QStringLiteral("half the rows removed and inserted, bound line series, %1 rows").arg(4 * n),
           large, QStringLiteral("QStandardItemModel alone"), modelLarge);
    QTextStream(stdout) << "RESULT growth at 4x the rows: bound series "
                        << QString::number(large / small, 'f', 2) << "x (goal <= 5x), model alone "
                        << QString::number(modelLarge / modelSmall, 'f', 2) << 'x' << Qt::endl;
}

QTEST_MAIN(bench_ChartModel)
#include "bench_chart_model.moc"
