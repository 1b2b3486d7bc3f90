// A small application built on the chart as an application developer would
// write it: a line chart over a filtered, sortable model that the user
// filters from a line edit, hovers, zooms and exports. The checks are what
// the user sees: the points drawn, the point named under the pointer, the
// range shown, the file written.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartdatatable_p.h"
#include "chartlineseries2d.h"
#include "chartpointseriesitem_p.h"
#include "chartserieslabel.h"
#include "chartview2d.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// The application: a filter field above a chart of the filtered rows.
class SalesWindow : public QWidget
{
public:
    SalesWindow()
    {
        auto *layout = new QVBoxLayout(this);
        filter = new QLineEdit(this);
        layout->addWidget(filter);
        chart = new Chart(this);
        layout->addWidget(chart);
        fill(8);
        proxy.setSourceModel(&source);
        proxy.setFilterKeyColumn(2);
        QObject::connect(filter, &QLineEdit::textChanged, &proxy,
                         [this](const QString &text) { proxy.setFilterFixedString(text); });
        series = new ChartLineSeries2D;
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        series->label()->setVisible(false);
        series->setModel(&proxy);
        chart->appendSeries(series);
        chart->enableMouseTrackingMode(ChartHitInfo::HitDataPoint);
        view()->setZoomEnabled(true);
        resize(640, 480);
    }

    // Rows of (month, sales, region); the regions alternate.
    void fill(int rows)
    {
        source.clear();
        source.setColumnCount(3);
        for (int r = 0; r < rows; ++r) {
            source.appendRow({ new QStandardItem(QString::number(r)), new QStandardItem(QString::number(10 + (r * 7) % 13)),
                               new QStandardItem(r % 2 ? QStringLiteral("north") : QStringLiteral("south")) });
        }
    }
    ChartView2D *view() const { return qobject_cast<ChartView2D *>(chart->views().value(0)); }

    QStandardItemModel source;
    QSortFilterProxyModel proxy;
    QLineEdit *filter = nullptr;
    Chart *chart = nullptr;
    ChartLineSeries2D *series = nullptr;
};

// The rows the user expects to see, in the proxy's order.
QList<QPointF> expectedPoints(const QSortFilterProxyModel &proxy)
{
    QList<QPointF> result;
    for (int r = 0; r < proxy.rowCount(); ++r)
        result.append(QPointF(proxy.index(r, 0).data().toDouble(), proxy.index(r, 1).data().toDouble()));
    return result;
}

QList<QPointF> seriesPoints(const ChartLineSeries2D *series)
{
    QList<QPointF> result;
    for (int i = 0; i < series->count(); ++i)
        result.append(QPointF(series->at(i)->valueX(), series->at(i)->valueY()));
    return result;
}

// The point items the chart has drawn after a repaint.
int drawnPoints(SalesWindow &w)
{
    w.chart->repaint();
    const QList<ChartPointSeriesItem *> items =
        ChartPrivate::get(w.chart)->rootItem->findChildren<ChartPointSeriesItem *>();
    return items.size() == 1 ? items.first()->pointsItem()->childCount() : -1;
}

} // namespace

class tst_ChartApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filterSortResetHoverZoomExport();
};

void tst_ChartApp::filterSortResetHoverZoomExport()
{
    SalesWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 8);

    // The user types a region that no row has: the chart empties.
    QTest::keyClicks(w.filter, QStringLiteral("east"));
    QCOMPARE(w.proxy.rowCount(), 0);
    QCOMPARE(w.series->count(), 0);
    QCOMPARE(drawnPoints(w), 0);
    // Back to one letter short of a region, then to a region: its rows only.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w.filter, Qt::Key_Backspace);
    QTest::keyClicks(w.filter, QStringLiteral("north"));
    QCOMPARE(w.proxy.rowCount(), 4);
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 4);
    // Cleared: every row again, none twice.
    w.filter->clear();
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 8);

    // Sorted by sales: the points follow the rows' new order.
    w.proxy.sort(1, Qt::DescendingOrder);
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    // The data replaced wholesale.
    w.fill(5);
    QCOMPARE(seriesPoints(w.series), expectedPoints(w.proxy));
    QCOMPARE(drawnPoints(w), 5);

    // Hovering a point names it by its place in the series.
    QSignalSpy track(w.chart, &Chart::chartMouseTrack);
    ChartAxis *x = w.view()->axisX();
    ChartAxis *y = w.view()->axisY();
    for (int i = 0; i < w.series->count(); ++i) {
        const ChartDataPoint *point = w.series->at(i);
        const QPoint at(qRound(x->valueToPoint(point->valueX())), qRound(y->valueToPoint(point->valueY())));
        QTest::mouseMove(w.chart, at);
        QTRY_VERIFY(!track.isEmpty());
        const ChartHitInfo *hit = track.last().at(0).value<ChartHitInfo *>();
        QCOMPARE(hit->hitInfo(), ChartHitInfo::HitDataPoint);
        QCOMPARE(hit->pointIndex(), unsigned(i));
        QCOMPARE(hit->chartObject(), w.chart);
        track.clear();
    }

    // Zoomed in with the wheel: a narrower range of months shows.
    x->setViewAutoRange(false);
    x->setFixedViewRange(0, 4);
    w.chart->repaint();
    const QPoint centre(qRound(x->valueToPoint(2)), qRound(y->valueToPoint(14)));
    QWheelEvent wheel(centre, w.chart->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w.chart, &wheel);
    QVERIFY2(x->viewMaxValue() - x->viewMinValue() < 4.0,
             qPrintable(QStringLiteral("%1 .. %2").arg(x->viewMinValue()).arg(x->viewMaxValue())));

    // Exported: the file holds the picture on screen; a bad path says so.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("sales.png"));
    QVERIFY(w.chart->exportToFile(file));
    const QImage exported(file);
    QCOMPARE(exported.size(), w.chart->size() * w.chart->devicePixelRatio());
    QCOMPARE(exported.convertToFormat(QImage::Format_ARGB32), w.chart->grab().toImage().convertToFormat(QImage::Format_ARGB32));
    QVERIFY(!w.chart->exportToFile(dir.filePath(QStringLiteral("no/such/dir/sales.png"))));
}

QTEST_MAIN(tst_ChartApp)
#include "tst_chartapp.moc"
