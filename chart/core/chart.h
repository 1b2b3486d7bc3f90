#ifndef CHART_H
#define CHART_H

#include "orvanechart_global.h"
#include "charthitinfo.h"
#include "chartobject.h"

#include <QtWidgets/QWidget>

class ChartPrivate;
class ChartView;
class ChartSeries;
class ChartTitle;
class ChartLegend;

// The widget that shows diagrams. It owns views (and through them series),
// titles, the legend and the theme, and draws them through a tree of
// graphics items that it rebuilds after every change of the object model.
class ORVANE_CHART_EXPORT Chart : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation areasOrientation READ areasOrientation WRITE setAreasOrientation)
    Q_PROPERTY(int areasSpacing READ areasSpacing WRITE setAreasSpacing)
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme {
        Default = 0,
        Office = 1,
        Fire = 2,
        Sunny = 3,
        Blue = 4,
        Gray = 5,
        Green = 6,
        AzureOffice = 7,
        BlueSunny = 8,
        GreenGreen = 9,
        GrayGray = 10,
        BlackBlue = 11
    };
    Q_ENUM(Theme)

    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    Qt::Orientation areasOrientation() const;
    void setAreasOrientation(Qt::Orientation orientation);
    int areasSpacing() const;
    void setAreasSpacing(int spacing);
    bool transparentBackground() const;
    void setTransparentBackground(bool transparent);
    QBrush backgroundBrush() const;
    void setBackgroundBrush(const QBrush &brush);
    const QColor &borderColor() const;
    void setBorderColor(const QColor &color);
    int borderRounded() const;
    int borderThickness() const;
    bool isBorderVisible() const;
    Theme theme() const;
    void setTheme(Theme theme);
    ChartLegend *legend() const;

    // Takes ownership of the view.
    void appendView(ChartView *view);
    // Deletes the view and its series; a view of another chart is left alone.
    void removeView(ChartView *view);
    void clearViews();
    // Deletes every series and every view.
    void clearSeries();
    // Puts the series into the first view that fits it, or into a new view.
    void appendSeries(ChartSeries *series);
    // The series is not deleted, but it keeps its view as parent and dies
    // with the view: an application that keeps it for later takes it with
    // series->setParent(nullptr) (or another owner).
    // The view stays, empty, and keeps its share of the chart (a pie view
    // beside the next kind's). To switch a chart's kind, call clearSeries()
    // (series and views deleted) before appending the new series, or take
    // the series out with removeSeries, give it another parent, and remove
    // the emptied view with removeView (which would delete a series still
    // parented to it).
    bool removeSeries(ChartSeries *series);
    QList<ChartSeries *> series() const;
    const QList<ChartView *> &views() const;
    const QList<ChartTitle *> &titles() const;
    // Takes ownership of the title.
    void appendTitle(ChartTitle *title);
    void clearTitles();
    QRect viewRect() const;

    void updateView();
    void updateLayout();
    void updateRedraw();
    void internalUpdate(ChartObject::UpdateOptions opt);

    void enableMouseTrackingMode(unsigned long hitInfoFlags = ChartHitInfo::HitAllElements);
    // Writes the chart as an image in the format its extension names when Qt
    // can write that format (PNG for any other name; formats without
    // transparency get a white background); false when the file could not
    // be written (an unwritable path, a size the format cannot hold, a chart
    // of no size), and then a file already there is left as it was. A chart
    // without data is written as it shows: the empty frame and axes.
    bool exportToFile(const QString &fileName);

    QSize sizeHint() const override;

public Q_SLOTS:
    void setBorderVisible(bool visible);
    void setBorderThickness(int thickness);
    void setBorderRounded(int round);

Q_SIGNALS:
    void chartMouseTrack(ChartHitInfo *hit);
    void chartMouseUp(ChartHitInfo *hit);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A new font (the application's) or locale lays the texts out again.
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ChartPrivate *d_ptr;
    ORV_CHART_DECLARE_PRIVATE(Chart)
    Q_DISABLE_COPY_MOVE(Chart)
};

ORVANE_CHART_EXPORT const char *getChartVersion();

#endif // CHART_H
