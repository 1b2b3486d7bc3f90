// The chart: a titled chart with its legend, every theme selectable, a point
// series, a line of points bound to a model, and a zoomed view.
#include "../gallery.h"

#include "chart.h"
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

Chart *scatterChart(QObject *modelParent)
{
    auto *chart = new Chart;
    chart->appendTitle(makeTitle(QStringLiteral("Measurements")));
    chart->legend()->setVisible(true);

    auto *samples = new ChartPointSeries;
    samples->setName(QStringLiteral("Samples"));
    samples->setXScaleType(ChartSeries2D::ScaleNumerical);
    for (int i = 0; i < 12; ++i)
        samples->addXY(i * 0.8, 3 + 2.5 * std::sin(i * 0.7) + (i % 3) * 0.4);
    samples->label()->setVisible(true);
    samples->label()->setFormat(QStringLiteral("%.1f"));
    samples->label()->setLineLength(12);
    chart->appendSeries(samples);

    // A line of points read from a model: column 0 is x, column 1 is y.
    auto *model = new QStandardItemModel(10, 2, modelParent);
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

    auto *view = qobject_cast<ChartView2D *>(chart->views().first());
    view->axisX()->title()->setText(QStringLiteral("Time (s)"));
    view->axisX()->title()->setVisible(true);
    view->axisY()->title()->setText(QStringLiteral("Level"));
    view->axisY()->title()->setVisible(true);
    view->axisY()->setMinorGridLinesVisible(true);
    return chart;
}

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
    for (int i = 0; i <= 100; ++i)
        series->addXY(i, 50 + 30 * std::sin(i / 8.0));
    chart->appendSeries(series);
    auto *view = qobject_cast<ChartView2D *>(chart->views().first());
    view->setZoomEnabled(true);
    view->axisX()->setViewAutoRange(false);
    view->axisX()->setFixedViewRange(40, 60);
    return chart;
}

QWidget *createChartPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Theme:")));
    auto *themes = new QComboBox;
    const QMetaEnum themeEnum = QMetaEnum::fromType<Chart::Theme>();
    for (int i = 0; i < themeEnum.keyCount(); ++i)
        themes->addItem(QString::fromLatin1(themeEnum.key(i)), themeEnum.value(i));
    bar->addWidget(themes);
    bar->addStretch();
    layout->addLayout(bar);

    auto *grid = new QGridLayout;
    Chart *main = scatterChart(page);
    Chart *zoomed = zoomedChart();
    grid->addWidget(main, 0, 0);
    grid->addWidget(zoomed, 0, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    layout->addLayout(grid, 1);
    main->setMinimumSize(480, 360);
    zoomed->setMinimumSize(320, 360);

    QObject::connect(themes, &QComboBox::currentIndexChanged, page, [=](int index) {
        const auto theme = Chart::Theme(themes->itemData(index).toInt());
        main->setTheme(theme);
        zoomed->setTheme(theme);
    });
    return page;
}

} // namespace

ORVANE_GALLERY_PAGE("chart", "Chart", 40, createChartPage);
