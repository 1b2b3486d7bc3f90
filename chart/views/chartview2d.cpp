/*
 * Sets up and owns the primary and secondary axes of a cartesian view and holds its rotation, zoom
 * and scroll bar settings. The constructor calls init once the base has linked the private object
 * to the view, and the destructor removes series, then axes, before the base finishes.
 * Chart2DViewItem reads the settings while it lays out the view and handles input.
 */
#include "chartview2d.h"
#include "chart.h"
#include "chart2dviewitem_p.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartview2d_p.h"
#include "chartviewitem_p.h"

ChartView2DPrivate::ChartView2DPrivate() = default;

ChartView2DPrivate::~ChartView2DPrivate() = default;

ChartViewItem *ChartView2DPrivate::createViewItem(GraphicsItem *parent)
{
    return new Chart2DViewItem(static_cast<ChartView2D *>(q_ptr), parent);
}

// Needs q_ptr, which the ChartView constructor sets, so it cannot run from the private class' own
// constructor.
void ChartView2DPrivate::init()
{
    auto *view = static_cast<ChartView2D *>(q_ptr);
    axisX = new ChartAxisX(view);
    axisY = new ChartAxisY(view);
    secondaryAxisX = new ChartAxisX(view);
    secondaryAxisY = new ChartAxisY(view);
    for (ChartAxis *axis : { static_cast<ChartAxis *>(secondaryAxisX),
                             static_cast<ChartAxis *>(secondaryAxisY) }) {
        ChartAxisPrivate *ad = ChartAxisPrivate::get(axis);
        ad->setSecondary(true);
        // Written to the field rather than through setVisible, which is the application's way to
        // take over the choice.
        ad->visible = false;
        ad->alignment = ChartAxis::AxisFar;
    }
    secondaryAxisX->setGridLinesVisible(false);
    ChartAxisPrivate::get(secondaryAxisX)->interlaced = false;
    secondaryAxisY->setGridLinesVisible(false);
}

// The new private object passes to the base class, which deletes it.
ChartView2D::ChartView2D(QObject *parent) : ChartView2D(*new ChartView2DPrivate, parent) { }

ChartView2D::ChartView2D(ChartView2DPrivate &d, QObject *parent) : ChartView(d, parent)
{
    d.init();
}

ChartView2D::~ChartView2D()
{
    // The series go first: their items and ranges refer to the axes.
    clearSeries();
    ChartView2DPrivate *d = orv_d();
    delete d->axisX;
    delete d->axisY;
    delete d->secondaryAxisX;
    delete d->secondaryAxisY;
    // The private object lives on until the base destructor ends, so the getters return null
    // rather than a deleted axis in the meantime.
    d->axisX = nullptr;
    d->axisY = nullptr;
    d->secondaryAxisX = nullptr;
    d->secondaryAxisY = nullptr;
}

ChartAxisX *ChartView2D::axisX() const { return orv_d()->axisX; }
ChartAxisY *ChartView2D::axisY() const { return orv_d()->axisY; }
ChartAxisX *ChartView2D::secondaryAxisX() const { return orv_d()->secondaryAxisX; }
ChartAxisY *ChartView2D::secondaryAxisY() const { return orv_d()->secondaryAxisY; }

// Returns null for an ID none of the axes has. a is tested because the pointers are null once the
// destructor has cleared them.
ChartAxis *ChartView2D::axis(uint axisID) const
{
    const ChartView2DPrivate *d = orv_d();
    for (ChartAxis *a : { static_cast<ChartAxis *>(d->axisX), static_cast<ChartAxis *>(d->axisY),
                          static_cast<ChartAxis *>(d->secondaryAxisX),
                          static_cast<ChartAxis *>(d->secondaryAxisY) }) {
        if (a && a->axisID() == axisID)
            return a;
    }
    return nullptr;
}

bool ChartView2D::isRotated() const { return orv_d()->rotated; }

void ChartView2D::setRotated(bool rotated)
{
    orv_d()->rotated = rotated;
    if (Chart *c = chart())
        c->updateView();
}

bool ChartView2D::isZoomEnabled() const { return orv_d()->zoomEnabled; }
// Needs no redraw, as the flag is read when a wheel event arrives.
void ChartView2D::setZoomEnabled(bool enabled) { orv_d()->zoomEnabled = enabled; }
bool ChartView2D::isScrollBarEnabled() const { return orv_d()->scrollBarEnabled; }

void ChartView2D::setScrollBarEnabled(bool enabled)
{
    orv_d()->scrollBarEnabled = enabled;
    if (Chart *c = chart())
        c->updateView();
}

QRect ChartView2D::boundingRect() const { return orv_d()->boundingRect; }

// Stores the item's own rectangle, which layoutPass has already set, once per pass; the last pass
// decides boundingRect. A null item keeps the previous value.
void ChartView2D::updateLayout(ChartViewItem *item, QRect rect)
{
    Q_UNUSED(rect);
    if (item)
        orv_d()->boundingRect = item->rect();
}
