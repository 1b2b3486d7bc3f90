// Circular diagrams: flat and 3D pies and doughnuts with their slice labels,
// a pyramid, a funnel, and a polar chart with an area and a line.
#include "../gallery.h"

#include "chart.h"
#include "chartaxis.h"
#include "chartlegend.h"
#include "chartpieseries.h"
#include "chartpolarseries.h"
#include "chartpolarview2d.h"
#include "chartpyramidseries.h"
#include "charttitle.h"

#include <QtCore/QMetaEnum>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Common start of the charts on this page. The title's font is read, resized and set back, which
// keeps its family and other attributes. The chart has no parent yet; the page's grid takes it
// over later.
Chart *titledChart(const QString &text)
{
    auto *chart = new Chart;
    auto *title = new ChartTitle;
    title->setText(text);
    QFont font = title->font();
    font.setPointSize(10);
    title->setFont(font);
    chart->appendTitle(title);
    chart->setMinimumSize(300, 260);
    return chart;
}

struct Share
{
    const char *name;
    double value;
};

// The values are amounts, not percentages: they add up to 93, so North's 34 is about 36.6 percent
// of the whole.
const Share shares[] = { { "North", 34 }, { "East", 21 }, { "South", 17 }, { "West", 12 },
                         { "Online", 9 } };

// Adds the shares in array order. The flag is true for the first pass alone, so with explodeFirst
// set North is the one slice added as exploded.
void fill(ChartPieSeries *series, bool explodeFirst)
{
    bool first = true;
    for (const Share &s : shares) {
        series->add(s.value, explodeFirst && first, QString::fromLatin1(s.name));
        first = false;
    }
}

Chart *flatPie()
{
    Chart *chart = titledChart(QStringLiteral("Pie, outside labels"));
    auto *series = new ChartPieSeries2D;
    fill(series, true);
    series->label()->setLineLength(12);
    chart->appendSeries(series);
    return chart;
}

Chart *flatDoughnut()
{
    Chart *chart = titledChart(QStringLiteral("Doughnut, inside labels"));
    auto *series = new ChartDoughnutSeries2D;
    series->setHolePercent(45);
    series->setExplodeRelativeSizePercent(4);
    fill(series, false);
    // Labels inside the ring need no connecting lines, so no line length is set here, unlike in
    // flatPie.
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelInside);
    chart->appendSeries(series);
    chart->legend()->setVisible(true);
    return chart;
}

Chart *solidPie()
{
    Chart *chart = titledChart(QStringLiteral("3D pie"));
    auto *series = new ChartPieSeries3D;
    fill(series, true);
    series->setRotation(-30);
    chart->appendSeries(series);
    return chart;
}

Chart *solidDoughnut()
{
    Chart *chart = titledChart(QStringLiteral("3D doughnut"));
    auto *series = new ChartDoughnutSeries3D;
    series->setHolePercent(50);
    series->setAspectAngle(55);
    series->setExplodeRelativeSizePercent(0);
    fill(series, false);
    series->label()->setPosition(ChartPieSeriesLabel::PieLabelInside);
    chart->appendSeries(series);
    return chart;
}

Chart *pyramid()
{
    Chart *chart = titledChart(QStringLiteral("Pyramid"));
    auto *series = new ChartPyramidSeries3D;
    series->add(12, QStringLiteral("Leads"));
    series->add(26, QStringLiteral("Contacts"));
    series->add(41, QStringLiteral("Visitors"));
    series->add(7, QStringLiteral("Orders"));
    series->setRotation(20);
    chart->appendSeries(series);
    return chart;
}

Chart *funnel()
{
    Chart *chart = titledChart(QStringLiteral("Funnel"));
    auto *series = new ChartFunnelSeries2D;
    // The values fall from stage to stage, 100 to 62 to 35 to 14, whereas the pyramid's are added
    // unsorted.
    series->add(100, QStringLiteral("Visits"));
    series->add(62, QStringLiteral("Sign-ups"));
    series->add(35, QStringLiteral("Trials"));
    series->add(14, QStringLiteral("Sales"));
    series->setNeckHeightInPercents(30);
    series->label()->setPosition(ChartPyramidSeriesLabel::Left);
    chart->appendSeries(series);
    return chart;
}

// Builds the polar view explicitly and appends the series to that view rather than to the chart.
// The typed pointer also gives direct access to the view's axes, without a lookup or cast.
Chart *polar()
{
    Chart *chart = titledChart(QStringLiteral("Polar: wind and gusts by direction"));
    chart->legend()->setVisible(true);
    auto *view = new ChartPolarView2D;
    chart->appendView(view);
    auto *area = new ChartPolarAreaSeries2D;
    area->setName(QStringLiteral("Mean wind"));
    auto *line = new ChartPolarSplineSeries2D;
    line->setName(QStringLiteral("Gusts"));
    // The casts give both elements the same type. Without them the pointers differ in type and the
    // braced list cannot be deduced.
    for (ChartSeries2D *s : { static_cast<ChartSeries2D *>(area), static_cast<ChartSeries2D *>(line) }) {
        // The x values are angles, so they have to count as numbers and not as category names.
        s->setXScaleType(ChartSeries2D::ScaleNumerical);
        s->label()->setVisible(false);
    }
    // Twelve points, from 0 to 330 degrees; 360 is left out because it is the same direction as 0.
    // The angle is stored in degrees, while std::cos and std::sin need the radians in a. At d = 0
    // the area gets about 8.48 and the line about 16.68. The swings, at most 4.5 around 6 and 6
    // around 11, keep every radius positive.
    for (int d = 0; d < 360; d += 30) {
        const double a = d * 3.14159265358979 / 180.0;
        area->addXY(d, 6 + 3 * std::cos(a - 0.6) + 1.5 * std::sin(2 * a));
        line->addXY(d, 11 + 4 * std::cos(a - 0.4) + 2 * std::cos(3 * a));
    }
    view->appendSeries(area);
    view->appendSeries(line);
    // Automatic range and spacing are switched off before fixed ones are set. The range ends at
    // the last point, and 330 / 30 gives 11 intervals, so the grid steps match the data points.
    view->axisX()->setAutoRange(false);
    view->axisX()->setFixedRange(0, 330);
    view->axisX()->setGridSpacingAuto(false);
    view->axisX()->setGridSpacing(30);
    return chart;
}

// Puts the seven charts under a theme selector that switches them together.
QWidget *createChartCircularPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Theme:")));
    auto *themes = new QComboBox;
    const QMetaEnum themeEnum = QMetaEnum::fromType<Chart::Theme>();
    // The enum value is stored as item data, so the selector also works where a key's position
    // differs from its value.
    for (int i = 0; i < themeEnum.keyCount(); ++i)
        themes->addItem(QString::fromLatin1(themeEnum.key(i)), themeEnum.value(i));
    bar->addWidget(themes);
    bar->addStretch();
    layout->addLayout(bar);

    auto *grid = new QGridLayout;
    // The order matters, as the grid picks charts by index: 0 to 3 fill the top row, 4 and 5 stand
    // below, and the polar chart at 6 spans two columns.
    const QList<Chart *> charts{ flatPie(), flatDoughnut(), solidPie(), solidDoughnut(),
                                 pyramid(), funnel(), polar() };
    for (int i = 0; i < 4; ++i)
        grid->addWidget(charts.at(i), 0, i);
    grid->addWidget(charts.at(4), 1, 0);
    grid->addWidget(charts.at(5), 1, 1);
    grid->addWidget(charts.at(6), 1, 2, 1, 2);
    layout->addLayout(grid, 1);

    // Connected after the box is filled, because adding the first item already changes the current
    // index from -1 to 0. The charts therefore keep their initial theme until the user picks
    // another. The lambda holds its own copy of the pointer list, and using the page as context
    // ends the connection with it.
    QObject::connect(themes, &QComboBox::currentIndexChanged, page, [=](int index) {
        const auto theme = Chart::Theme(themes->itemData(index).toInt());
        for (Chart *chart : charts)
            chart->setTheme(theme);
    });
    return page;
}

} // namespace

// Order 41 lists this page after the one registered with 40.
ORVANE_GALLERY_PAGE("chart-circular", "Chart: circular", 41, createChartCircularPage);
