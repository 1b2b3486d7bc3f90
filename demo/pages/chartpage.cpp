// The chart: a titled chart with its legend, every theme selectable, a point
// series, a line of points bound to a model, and a zoomed view; below, every
// series kind in a theme of its own.
#include "../gallery.h"

#include "chart.h"
#include "chartareaseries2d.h"
#include "chartbarseries2d.h"
#include "chartbubbleseries2d.h"
#include "chartlineseries2d.h"
#include "chartopenhighlowcloseseries.h"
#include "charttrenddataformula.h"
#include "chartaxis.h"
#include "chartaxisobjects.h"
#include "chartlegend.h"
#include "chartmodelcontroller.h"
#include "chartpointseries.h"
#include "charttitle.h"
#include "chartview2d.h"

#include <QtCore/QMetaEnum>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Creates a title without attaching it; the caller hands it to a chart. Only the size of the
// default font is replaced, so its family and weight stay.
ChartTitle *makeTitle(const QString &text, ChartTitle::DockPosition dock = ChartTitle::TopDock,
                      int pointSize = 12)
{
    auto *title = new ChartTitle;
    title->setText(text);
    title->setDockPosition(dock);
    QFont font = title->font();
    font.setPointSize(pointSize);
    title->setFont(font);
    return title;
}

// Builds the main chart from a series with points added in code and one read from a model. The
// model is a child of modelParent, so that object has to live as long as the chart uses the model;
// the page passes itself.
Chart *scatterChart(QObject *modelParent)
{
    auto *chart = new Chart;
    chart->appendTitle(makeTitle(QStringLiteral("Measurements")));
    chart->legend()->setVisible(true);

    auto *samples = new ChartPointSeries;
    samples->setName(QStringLiteral("Samples"));
    samples->setXScaleType(ChartSeries2D::ScaleNumerical);
    // A sine wave with a small sawtooth of 0, 0.4 and 0.8 from i % 3. For i = 1 the point is x =
    // 0.8 and y = 3 + 2.5 * sin(0.7) + 0.4, about 5.01, which the "%.1f" label format writes as
    // 5.0.
    for (int i = 0; i < 12; ++i)
        samples->addXY(i * 0.8, 3 + 2.5 * std::sin(i * 0.7) + (i % 3) * 0.4);
    samples->label()->setVisible(true);
    samples->label()->setFormat(QStringLiteral("%.1f"));
    samples->label()->setLineLength(12);
    chart->appendSeries(samples);

    // A line of points read from a model: column 0 is x, column 1 is y.
    auto *model = new QStandardItemModel(10, 2, modelParent);
    // Fills the rows before the series sees the model. The points lie on a straight line from (0,
    // 1.0) to (9, 6.4).
    for (int row = 0; row < 10; ++row) {
        model->setData(model->index(row, 0), row * 1.0);
        model->setData(model->index(row, 1), 1.0 + row * 0.6);
    }
    auto *trend = new ChartPointSeries;
    trend->setName(QStringLiteral("Model rows"));
    trend->setXScaleType(ChartSeries2D::ScaleNumerical);
    trend->setMarkerType(ChartMarker::Diamond);
    trend->setMarkerSize(10);
    trend->setModel(model);
    chart->appendSeries(trend);

    // Needs a chart that already holds a view, with a ChartView2D as the first: first() requires a
    // non-empty list, and another view type would make the cast null.
    auto *view = qobject_cast<ChartView2D *>(chart->views().first());
    view->axisX()->title()->setText(QStringLiteral("Time (s)"));
    view->axisX()->title()->setVisible(true);
    view->axisY()->title()->setText(QStringLiteral("Level"));
    view->axisY()->title()->setVisible(true);
    view->axisY()->setMinorGridLinesVisible(true);
    return chart;
}

// Shows a window onto a longer series. The data run from 0 to 100 while the view range covers 40
// to 60, so a fifth of the length is visible and the remainder is there for panning.
Chart *zoomedChart()
{
    auto *chart = new Chart;
    chart->appendTitle(makeTitle(QStringLiteral("Zoomed 40 - 60"), ChartTitle::TopDock, 10));
    auto *series = new ChartPointSeries;
    series->setName(QStringLiteral("Signal"));
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setMarkerType(ChartMarker::Square);
    series->setMarkerSize(6);
    series->label()->setVisible(false);
    // The sine repeats about every 50 steps (2 * pi * 8), so the data hold two waves and the
    // visible 20 steps show less than half of one.
    for (int i = 0; i <= 100; ++i)
        series->addXY(i, 50 + 30 * std::sin(i / 8.0));
    chart->appendSeries(series);
    auto *view = qobject_cast<ChartView2D *>(chart->views().first());
    view->setZoomEnabled(true);
    // The automatic view range is turned off before the fixed one is set, as with the axis range
    // on the polar page.
    view->axisX()->setViewAutoRange(false);
    view->axisX()->setFixedViewRange(40, 60);
    return chart;
}

// Common start of the small charts. Their theme is fixed here; the page's selector leaves them
// out, so they go on showing different themes side by side.
Chart *kindChart(const QString &title, Chart::Theme theme)
{
    auto *chart = new Chart;
    chart->setTheme(theme);
    chart->appendTitle(makeTitle(title, ChartTitle::TopDock, 10));
    chart->setMinimumSize(380, 260);
    return chart;
}

// Category names shared by the charts below. The loops read them with at(), which requires a valid
// index, so none may count past six: the bars use four, the stacked bars five and the others six.
const QStringList Quarters{ QStringLiteral("Q1"), QStringLiteral("Q2"), QStringLiteral("Q3"),
                            QStringLiteral("Q4"), QStringLiteral("Q5"), QStringLiteral("Q6") };

// Builds ten charts, one after the other, and returns them without a parent. The caller has to
// place them in a layout, which then takes them over; their order in the list decides their place
// in the grid.
QList<Chart *> seriesKindCharts()
{
    QList<Chart *> charts;

    // Lines with a gap, and a linear trend through the points.
    Chart *lines = kindChart(QStringLiteral("Line and trend"), Chart::Office);
    auto *line = new ChartLineSeries2D;
    line->setName(QStringLiteral("Readings"));
    line->setXScaleType(ChartSeries2D::ScaleNumerical);
    line->label()->setVisible(false);
    // The NaN at index 3 makes the gap. Its x value is still used up, so the neighbours keep their
    // places at x = 2 and x = 4.
    const double values[] = { 3, 4.2, 3.8, std::nan(""), 5.6, 6.1, 5.2, 7.4, 8.0 };
    for (int i = 0; i < 9; ++i)
        line->addXY(i, values[i]);
    lines->appendSeries(line);
    auto *trend = new ChartLineSeries2D;
    trend->setName(QStringLiteral("Trend"));
    trend->setXScaleType(ChartSeries2D::ScaleNumerical);
    trend->setDashStyle(Qt::DashLine);
    lines->appendSeries(trend);
    // The trend series gets no points of its own. The formula takes the readings as its source,
    // which is why that series is created and filled first.
    trend->setDataFormula(new ChartTrendDataFormula(ChartTrendDataFormula::TrendLinear, line));
    lines->legend()->setVisible(true);
    charts << lines;

    Chart *splines = kindChart(QStringLiteral("Spline"), Chart::Fire);
    auto *spline = new ChartSplineSeries2D;
    spline->setName(QStringLiteral("Wave"));
    spline->setXScaleType(ChartSeries2D::ScaleNumerical);
    spline->setShadow(true);
    spline->label()->setVisible(false);
    // The last angle is 12 * 0.6 = 7.2 radians, slightly more than one full wave.
    for (int i = 0; i <= 12; ++i)
        spline->addXY(i, 5 + 3 * std::sin(i * 0.6));
    splines->appendSeries(spline);
    charts << splines;

    Chart *steps = kindChart(QStringLiteral("Step line"), Chart::Sunny);
    auto *step = new ChartStepLineSeries2D;
    step->setName(QStringLiteral("Tariff"));
    step->label()->setVisible(false);
    const double tariff[] = { 2, 2, 3.5, 3, 4.5, 4 };
    // addAxisPointY takes the value first and the category second, the reverse of addXY.
    for (int i = 0; i < 6; ++i)
        step->addAxisPointY(tariff[i], Quarters.at(i));
    steps->appendSeries(step);
    charts << steps;

    Chart *bars = kindChart(QStringLiteral("Bars side by side"), Chart::Blue);
    for (int s = 0; s < 2; ++s) {
        auto *bar = new ChartBarSeries2D;
        bar->setName(s == 0 ? QStringLiteral("North") : QStringLiteral("South"));
        bar->label()->setVisible(s == 0);
        // Adding s shifts the pattern by one category and subtracting it lowers the second series
        // by 1. North gets 3, 4.5, 6, 3 and South 3.5, 5, 2, 3.5, so the taller bar changes from
        // quarter to quarter.
        for (int i = 0; i < 4; ++i)
            bar->addAxisPointY(3 + ((i + s) % 3) * 1.5 - s, Quarters.at(i));
        bars->appendSeries(bar);
    }
    bars->legend()->setVisible(true);
    charts << bars;

    Chart *stackedBars = kindChart(QStringLiteral("Stacked bars"), Chart::Gray);
    for (int s = 0; s < 3; ++s) {
        auto *bar = new ChartStackedBarSeries2D;
        bar->setName(QStringLiteral("Part %1").arg(s + 1));
        bar->label()->setVisible(false);
        // The leading 1 keeps every segment visible, since the remainder can be 0. In Q2 the parts
        // are 2, 3 and 4, a stack of 9; in Q1 they are 1 each.
        for (int i = 0; i < 5; ++i)
            bar->addAxisPointY(1 + (i * (s + 1)) % 4, Quarters.at(i));
        stackedBars->appendSeries(bar);
    }
    charts << stackedBars;

    Chart *areas = kindChart(QStringLiteral("Area and spline area"), Chart::Green);
    auto *area = new ChartAreaSeries2D;
    area->setName(QStringLiteral("Area"));
    area->label()->setVisible(false);
    auto *splineArea = new ChartSplineAreaSeries2D;
    splineArea->setName(QStringLiteral("Spline area"));
    splineArea->label()->setVisible(false);
    // The value ranges do not overlap: the plain area moves between 4 and 6, while the spline
    // area's points stay between 0.5 and 3.5, below it.
    for (int i = 0; i < 6; ++i) {
        area->addAxisPointY(4 + (i % 3), Quarters.at(i));
        splineArea->addAxisPointY(2 + std::cos(i) * 1.5, Quarters.at(i));
    }
    areas->appendSeries(area);
    areas->appendSeries(splineArea);
    charts << areas;

    Chart *stackedAreas = kindChart(QStringLiteral("Stacked areas, 100 %"), Chart::AzureOffice);
    for (int s = 0; s < 3; ++s) {
        auto *stacked = new ChartStackedAreaSeries2D;
        stacked->setName(QStringLiteral("Share %1").arg(s + 1));
        // A stack height of 100 turns the values into shares of their category. In Q1 they are 1,
        // 3 and 1, a sum of 5, so the bands take 20, 60 and 20 percent.
        stacked->setStackHeight(100);
        stacked->setMarkerVisible(false);
        stacked->label()->setVisible(false);
        for (int i = 0; i < 6; ++i)
            stacked->addAxisPointY(1 + ((i + 2 * s) % 4), Quarters.at(i));
        stackedAreas->appendSeries(stacked);
    }
    charts << stackedAreas;

    Chart *bubbles = kindChart(QStringLiteral("Bubbles"), Chart::BlueSunny);
    auto *bubble = new ChartBubbleSeries2D;
    bubble->setXScaleType(ChartSeries2D::ScaleNumerical);
    // Each row holds x, y and the bubble's size.
    const double cells[][3] = { { 1, 3, 10 }, { 3, 6, 40 }, { 5, 4, 25 }, { 7, 7, 60 }, { 9, 2, 15 } };
    // addXYY1 returns the new point, so its legend text can be set at once. The legend then names
    // single bubbles, such as "Size 40", in place of the series.
    for (const auto &c : cells)
        bubble->addXYY1(c[0], c[1], c[2])->setLegendText(QStringLiteral("Size %1").arg(c[2]));
    bubbles->appendSeries(bubble);
    bubbles->legend()->setVisible(true);
    charts << bubbles;

    // In each row the first number is the lowest and the second the highest, with the last two
    // within that span. The last two rise in some rows (11 to 13) and fall in others (15 to 14),
    // so both directions appear.
    const double prices[][4] = { { 10, 14, 11, 13 }, { 12, 16, 13, 15 }, { 13, 17, 15, 14 },
                                 { 11, 15, 14, 12 }, { 12, 18, 12, 17 }, { 15, 19, 17, 18 } };
    Chart *candles = kindChart(QStringLiteral("Candlesticks"), Chart::GreenGreen);
    auto *candle = new ChartCandleStickSeries;
    Chart *ohlcChart = kindChart(QStringLiteral("Open-high-low-close"), Chart::GrayGray);
    auto *ohlc = new ChartOpenHighLowCloseSeries;
    // One loop feeds both series from the same rows, so the two charts show the same prices in
    // different drawing styles.
    for (int i = 0; i < 6; ++i) {
        const auto &p = prices[i];
        candle->addXYY1Y2Y3(Quarters.at(i), p[0], p[1], p[2], p[3]);
        ohlc->addXYY1Y2Y3(Quarters.at(i), p[0], p[1], p[2], p[3]);
    }
    candles->appendSeries(candle);
    ohlcChart->appendSeries(ohlc);
    charts << candles << ohlcChart;
    return charts;
}

// Puts the selector and the two large charts above the grid of series kinds.
QWidget *createChartPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Theme:")));
    auto *themes = new QComboBox;
    const QMetaEnum themeEnum = QMetaEnum::fromType<Chart::Theme>();
    // Stores the enum value with the name, so the handler does not depend on the keys' positions.
    for (int i = 0; i < themeEnum.keyCount(); ++i)
        themes->addItem(QString::fromLatin1(themeEnum.key(i)), themeEnum.value(i));
    bar->addWidget(themes);
    bar->addStretch();
    layout->addLayout(bar);

    auto *grid = new QGridLayout;
    // The page becomes the owner of the chart's model, which is therefore deleted along with it.
    Chart *main = scatterChart(page);
    Chart *zoomed = zoomedChart();
    grid->addWidget(main, 0, 0);
    grid->addWidget(zoomed, 0, 1);
    // The stretch factors share the width 3 to 2, so of 1000 spare pixels the main chart gets
    // about 600.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // This grid alone has a stretch factor, so extra height goes to the large charts first.
    layout->addLayout(grid, 1);
    auto *kinds = new QGridLayout;
    const QList<Chart *> kindCharts = seriesKindCharts();
    // Fills rows of three: index 7 goes to row 2, column 1, and the tenth chart stands alone in
    // row 3.
    for (int i = 0; i < kindCharts.size(); ++i)
        kinds->addWidget(kindCharts.at(i), i / 3, i % 3);
    layout->addLayout(kinds);
    main->setMinimumSize(480, 360);
    zoomed->setMinimumSize(320, 360);

    // Made after the box is filled, so filling it does not set a theme. The lambda copies the two
    // chart pointers, and the connection ends with the page, which also owns the charts through
    // its layout.
    QObject::connect(themes, &QComboBox::currentIndexChanged, page, [=](int index) {
        const auto theme = Chart::Theme(themes->itemData(index).toInt());
        main->setTheme(theme);
        zoomed->setTheme(theme);
    });
    return page;
}

} // namespace

// The macro builds its variable name from the line number, so a second registration in this file
// would need a line of its own.
ORVANE_GALLERY_PAGE("chart", "Chart", 40, createChartPage);
