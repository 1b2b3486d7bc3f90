// Which axes a cartesian view shows and the room their labels take: a
// secondary axis shows while a series is drawn against it (unless the
// application decided), and the first and last labels of every axis lie
// whole inside the view, the axes still meeting the plot.
#include "chart.h"
#include "chart2ditem_p.h"
#include "chart2dviewaxisitem_p.h"
#include "chart2dviewitem_p.h"
#include "chart_p.h"
#include "chartaxis.h"
#include "chartaxisobjects.h"
#include "chartbarseries2d.h"
#include "chartlegend.h"
#include "chartlineseries2d.h"
#include "chartrecorder.h"
#include "chartserieslabel.h"
#include "chartview2d.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <cmath>

namespace {

Chart2DViewItem *laidOut(Chart &chart)
{
    QImage image(chart.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    chart.render(&image);
    Chart2DItem *root = ChartPrivate::get(&chart)->rootItem;
    return root ? qobject_cast<Chart2DViewItem *>(root->viewsItem()->childItem(0)) : nullptr;
}

Chart2DViewAxisItem *itemOf(Chart2DViewItem *view, ChartAxis *axis)
{
    for (Chart2DViewAxisItem *item : view->axisItems()) {
        if (item->axis() == axis)
            return item;
    }
    return nullptr;
}

// The texts the chart draws.
QStringList drawnTexts(Chart &chart)
{
    laidOut(chart);
    RecordingDevice device;
    {
        QPainter painter(&device);
        ChartPrivate::get(&chart)->rootItem->paint(&painter);
    }
    QStringList texts;
    for (const RecordedCall &c : device.callsOf(RecordedCall::Text))
        texts.append(c.text);
    return texts;
}

// Puts the default locale back.
struct Restore
{
    QLocale locale;
    ~Restore() { QLocale::setDefault(locale); }
};

} // namespace

class tst_ChartAxisRoom : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void secondaryAxisFollowsItsSeries_data();
    void secondaryAxisFollowsItsSeries();
    void edgeLabelsInsideTheView_data();
    void edgeLabelsInsideTheView();
};

void tst_ChartAxisRoom::secondaryAxisFollowsItsSeries_data()
{
    QTest::addColumn<bool>("values");
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<bool>("shown");
    const QList<QPair<const char *, bool>> scenarios = {
        { "bound", true },
        { "bound, then hidden", false },
        { "bound, then removed", false },
        { "bound, then moved to the primary axis", false },
        { "one of two removed", true },
        { "hidden by the application before binding", false },
        { "hidden by the application after binding", false },
        { "shown by the application, series removed", true },
        { "shown, then left to the series again", false },
    };
    for (bool values : { true, false }) {
        for (const auto &s : scenarios) {
            QTest::addRow("%s, %s", values ? "value axis" : "argument axis", s.first)
                    << values << QString::fromLatin1(s.first) << s.second;
        }
    }
}

// A tariff line on the secondary axis beside bars of kWh: its scale shows
// while it is drawn against it, as long as the application did not decide.
void tst_ChartAxisRoom::secondaryAxisFollowsItsSeries()
{
    QFETCH(bool, values);
    QFETCH(QString, scenario);
    QFETCH(bool, shown);
    Chart chart;
    chart.resize(640, 400);
    auto *bars = new ChartBarSeries2D;
    bars->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int i = 0; i < 5; ++i)
        bars->addXY(i, 200 + 25 * i);
    chart.appendSeries(bars);
    auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
    QVERIFY(view);
    ChartAxis *axis = values ? static_cast<ChartAxis *>(view->secondaryAxisY())
                             : static_cast<ChartAxis *>(view->secondaryAxisX());
    // A view without such a series reports its secondary axes hidden.
    QVERIFY(!axis->isVisible());
    QVERIFY(!view->secondaryAxisX()->isVisible() && !view->secondaryAxisY()->isVisible());

    const auto bind = [values](ChartSeries2D *s, bool secondary) {
        if (values)
            s->setSecondaryAxisY(secondary);
        else
            s->setSecondaryAxisX(secondary);
    };
    const auto makeTariff = [](double shift) {
        auto *line = new ChartLineSeries2D;
        line->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < 5; ++i)
            line->addXY(i + shift, 0.30 + 0.01 * i);
        return line;
    };
    if (scenario == QLatin1String("hidden by the application before binding"))
        axis->setVisible(false);
    ChartLineSeries2D *tariff = makeTariff(0.0);
    bind(tariff, true);
    chart.appendSeries(tariff);
    QCOMPARE(tariff->view(), view);
    ChartLineSeries2D *second = nullptr;
    if (scenario == QLatin1String("one of two removed")) {
        second = makeTariff(0.5);
        bind(second, true);
        chart.appendSeries(second);
    }
    if (scenario != QLatin1String("hidden by the application before binding")) {
        QVERIFY(axis->isVisible());
        QVERIFY(itemOf(laidOut(chart), axis)->depth() > 0);
    }

    QPointer<ChartLineSeries2D> removed;
    if (scenario == QLatin1String("bound, then hidden")) {
        tariff->setVisible(false);
    } else if (scenario == QLatin1String("bound, then removed") || scenario == QLatin1String("one of two removed")
               || scenario == QLatin1String("shown by the application, series removed")) {
        if (scenario.startsWith(QLatin1String("shown")))
            axis->setVisible(true);
        removed = tariff;
        QVERIFY(chart.removeSeries(tariff));
    } else if (scenario == QLatin1String("bound, then moved to the primary axis")) {
        bind(tariff, false);
    } else if (scenario == QLatin1String("hidden by the application after binding")) {
        axis->setVisible(false);
    } else if (scenario == QLatin1String("shown, then left to the series again")) {
        // Shown by the application and hidden by it again: its own choice
        // stands, though a series is bound to it.
        axis->setVisible(true);
        axis->setVisible(false);
    }
    QCOMPARE(axis->isVisible(), shown);

    // Drawn as reported: its labels beside the plot, or no room at all.
    Chart2DViewItem *item = laidOut(chart);
    QVERIFY(item);
    Chart2DViewAxisItem *axisItem = itemOf(item, axis);
    QVERIFY(axisItem);
    QCOMPARE(axisItem->depth() > 0, shown);
    QCOMPARE(!axisItem->labelRects().isEmpty(), shown);
    const QRect plot = item->plotRect();
    for (const QRectF &r : axisItem->labelRects()) {
        // At the far side: right of the plot, or above it.
        if (values)
            QVERIFY2(r.left() > plot.right(), qPrintable(QString::number(r.left())));
        else
            QVERIFY2(r.bottom() < plot.top(), qPrintable(QString::number(r.bottom())));
    }
    if (shown) {
        const QStringList texts = drawnTexts(chart);
        for (const ChartAxisLabelEntry &label : axisItem->labels())
            QVERIFY2(texts.contains(label.text), qPrintable(label.text));
    }
    if (removed) {
        // Taken out, the series stays the application's to delete.
        removed->setParent(nullptr);
        delete removed.data();
    }
}

void tst_ChartAxisRoom::edgeLabelsInsideTheView_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("points");
    for (const char *setup : { "daily line", "daily line, rotated", "numbers on both secondary axes" }) {
        for (int width : { 500, 640, 800 }) {
            for (int points : { 9, 11, 14 })
                QTest::addRow("%s, %d px, %d pt", setup, width, points) << QString::fromLatin1(setup) << width << points;
        }
    }
}

// The first and last labels of every axis, centred on the plot's ends,
// take their room from the view: none is cut at the chart's edge, none is
// dropped or shortened, and the axes still meet the plot as they do when
// nothing needs room.
void tst_ChartAxisRoom::edgeLabelsInsideTheView()
{
    QFETCH(QString, setup);
    QFETCH(int, width);
    QFETCH(int, points);
    Restore restore;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Chart chart;
    chart.resize(width, 400);
    chart.legend()->setVisible(false);
    QFont font = chart.font();
    font.setPointSize(points);
    chart.setFont(font);
    auto *line = new ChartLineSeries2D;
    line->label()->setVisible(false);
    const bool dates = setup.startsWith(QLatin1String("daily"));
    line->setXScaleType(dates ? ChartSeries2D::ScaleDateTime : ChartSeries2D::ScaleNumerical);
    for (int i = 0; i < 6; ++i) {
        const double x = dates ? double(QDate(2024, 3, 4).addDays(i).startOfDay().toMSecsSinceEpoch()) : 1000.0 * i;
        line->addXY(x, 5.0 + 3 * (i % 3));
    }
    chart.appendSeries(line);
    auto *view = qobject_cast<ChartView2D *>(chart.views().value(0));
    QVERIFY(view);
    if (setup.endsWith(QLatin1String("rotated")))
        view->setRotated(true);
    if (setup.startsWith(QLatin1String("numbers"))) {
        auto *other = new ChartLineSeries2D;
        other->label()->setVisible(false);
        other->setXScaleType(ChartSeries2D::ScaleNumerical);
        for (int i = 0; i < 6; ++i)
            other->addXY(250000.0 * i, 1500000.0 + 100000.0 * i);
        other->setSecondaryAxisX(true);
        other->setSecondaryAxisY(true);
        chart.appendSeries(other);
    }

    // Where the axes meet the plot when no label needs room.
    const auto meeting = [](Chart2DViewItem *item) {
        QList<int> gaps;
        const QRect plot = item->plotRect();
        for (Chart2DViewAxisItem *axis : item->axisItems()) {
            if (!axis->axis()->isVisible())
                continue;
            const QRect r = axis->axisRect();
            const bool near = axis->axis()->alignment() == ChartAxis::AxisNear;
            if (axis->isVertical())
                gaps.append(near ? plot.left() - r.right() : r.left() - plot.right());
            else
                gaps.append(near ? r.top() - plot.bottom() : plot.top() - r.bottom());
        }
        return gaps;
    };
    for (ChartAxis *axis : { static_cast<ChartAxis *>(view->axisX()), static_cast<ChartAxis *>(view->axisY()),
                             static_cast<ChartAxis *>(view->secondaryAxisX()),
                             static_cast<ChartAxis *>(view->secondaryAxisY()) })
        axis->label()->setVisible(false);
    Chart2DViewItem *item = laidOut(chart);
    QVERIFY(item);
    QCOMPARE(item->layoutPasses(), 1);
    const QList<int> expectedGaps = meeting(item);
    for (ChartAxis *axis : { static_cast<ChartAxis *>(view->axisX()), static_cast<ChartAxis *>(view->axisY()),
                             static_cast<ChartAxis *>(view->secondaryAxisX()),
                             static_cast<ChartAxis *>(view->secondaryAxisY()) })
        axis->label()->setVisible(true);

    item = laidOut(chart);
    QVERIFY(item);
    const QRect given = item->givenRect();
    QVERIFY(!given.isEmpty());
    QCOMPARE(meeting(item), expectedGaps);
    const QStringList texts = drawnTexts(chart);
    item = laidOut(chart);
    int checked = 0;
    for (Chart2DViewAxisItem *axis : item->axisItems()) {
        if (!axis->axis()->isVisible())
            continue;
        const QList<QRectF> rects = axis->labelRects();
        QCOMPARE(rects.size(), axis->labels().size());
        for (int i = 0; i < rects.size(); ++i) {
            const ChartAxisLabelEntry &label = axis->labels().at(i);
            QVERIFY2(QRectF(given).contains(rects.at(i)),
                     qPrintable(QStringLiteral("\"%1\" at (%2, %3)-(%4, %5) leaves the view (%6, %7)-(%8, %9)")
                                        .arg(label.text)
                                        .arg(rects.at(i).left())
                                        .arg(rects.at(i).top())
                                        .arg(rects.at(i).right())
                                        .arg(rects.at(i).bottom())
                                        .arg(given.left())
                                        .arg(given.top())
                                        .arg(given.right() + 1)
                                        .arg(given.bottom() + 1)));
            // Drawn whole, as the axis writes it.
            QVERIFY2(texts.contains(label.text), qPrintable(label.text));
            ++checked;
        }
    }
    QVERIFY(checked >= 4);
    if (dates && !view->isRotated() && width == 800 && points < 14) {
        // Where the days fit side by side every day has its label, the first
        // at the plot's start and the last ("09.03.24") at its end.
        const QList<ChartAxisLabelEntry> &days = itemOf(item, view->axisX())->labels();
        QCOMPARE(days.size(), 6);
        QCOMPARE(days.first().text, QStringLiteral("04.03.24"));
        QCOMPARE(days.last().text, QStringLiteral("09.03.24"));
    }
}

QTEST_MAIN(tst_ChartAxisRoom)
#include "tst_chartaxisroom.moc"
