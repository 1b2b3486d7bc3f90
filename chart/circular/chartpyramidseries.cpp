/*
 * Serves four chart kinds, flat and 3D pyramids and funnels, through one private class whose kind
 * value decides which view and which series item are created. A concrete series constructor builds
 * that private object and hands it up to ChartPyramidSeries, which attaches the data table,
 * border, fill and label; funnels then add a second border and fill. Series setters change this
 * shared state and then request UpdateView. The four view classes share one private class as well,
 * so the compatibility test tells them apart by their type alone.
 */
#include "chartpyramidseries.h"
#include "chartborder.h"
#include "chartdatatable_p.h"
#include "chartfilldrawhelper_p.h"
#include "chartgeometry_p.h"
#include "chartpyramidseries_p.h"

// The table has to exist as soon as this object does, because the ChartPyramidSeries constructor
// calls table->setSeries as its first step.
ChartPyramidSeriesPrivate::ChartPyramidSeriesPrivate(Kind k)
    : kind(k), table(new ChartDataTablePrivate)
{
    alternateColor = true;
}

ChartPyramidSeriesPrivate::~ChartPyramidSeriesPrivate()
{
    // The table was created by this object and goes with it, so a pointer obtained from
    // ChartPyramidSeries::data() must not outlive the series' private data.
    delete table;
}

// Each kind has to yield a view that isCompatibleView accepts for it, so a new kind needs a case
// in both switches. The nullptr at the end is reached only by a value outside the four cases.
ChartView *ChartPyramidSeriesPrivate::createView(QObject *parent)
{
    switch (kind) {
    case Pyramid2D: return new ChartPyramidView2D(parent);
    case Pyramid3D: return new ChartPyramidView3D(parent);
    case Funnel2D: return new ChartFunnelView2D(parent);
    case Funnel3D: return new ChartFunnelView3D(parent);
    }
    return nullptr;
}

// qobject_cast gives null for a null view as well as for an unrelated class, so both count as
// incompatible. The four views derive directly from ChartView and not from each other: a Pyramid3D
// series refuses a ChartPyramidView2D, while a subclass of ChartPyramidView3D passes.
bool ChartPyramidSeriesPrivate::isCompatibleView(ChartView *view) const
{
    switch (kind) {
    case Pyramid2D: return qobject_cast<ChartPyramidView2D *>(view) != nullptr;
    case Pyramid3D: return qobject_cast<ChartPyramidView3D *>(view) != nullptr;
    case Funnel2D: return qobject_cast<ChartFunnelView2D *>(view) != nullptr;
    case Funnel3D: return qobject_cast<ChartFunnelView3D *>(view) != nullptr;
    }
    return false;
}

ChartSeriesItem *ChartPyramidSeriesPrivate::createSeriesItem(ChartDataTablePrivate *data,
                                                             ChartViewItem *viewItem)
{
    // Only the shape matters for the item class; the 2D and 3D kinds of one shape share it.
    if (isFunnel())
        return new ChartFunnelSeriesItem(data, viewItem);
    return new ChartPyramidSeriesItem(data, viewItem);
}

ChartSeriesLabelItem *ChartPyramidSeriesLabelPrivate::createLabelItem(
        ChartSeriesPointItem *pointItem, GraphicsItem *parent)
{
    return new ChartPyramidSeriesLabelItem(q_ptr, pointItem, parent);
}

// Pyramid and funnel views both install this private class and so get the same type of view item;
// the shapes part ways in createSeriesItem.
ChartViewItem *ChartPyramidViewPrivate::createViewItem(GraphicsItem *parent)
{
    return new ChartPyramidViewItem(q_ptr, parent);
}

// Label

ChartPyramidSeriesLabel::ChartPyramidSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartPyramidSeriesLabelPrivate, parent)
{
}

ChartPyramidSeriesLabel::~ChartPyramidSeriesLabel() = default;

ChartPyramidSeriesLabel::Position ChartPyramidSeriesLabel::position() const
{
    // The unchecked cast holds because the constructor above always installs a
    // ChartPyramidSeriesLabelPrivate.
    return static_cast<const ChartPyramidSeriesLabelPrivate *>(d_ptr)->position;
}

void ChartPyramidSeriesLabel::setPosition(Position position)
{
    static_cast<ChartPyramidSeriesLabelPrivate *>(d_ptr)->position = position;
    chartUpdate(UpdateView);
}

bool ChartPyramidSeriesLabel::isInside() const
{
    return position() == Center;
}

// Series

ChartPyramidSeries::ChartPyramidSeries(ChartPyramidSeriesPrivate &d, QObject *parent)
    : ChartSeries(d, parent)
{
    d.table->setSeries(this);
    d.border = new ChartBorder(this);
    d.fill = new ChartFillDrawHelper(this);
    d.fill->setFillStyle(Qt::LinearGradientPattern);
    // label() casts to this type, so it returns null if a label of another class ever takes this
    // one's place.
    d.setLabel(new ChartPyramidSeriesLabel);
}

ChartPyramidSeries::~ChartPyramidSeries() = default;

ChartDataTablePrivate *ChartPyramidSeries::data() const
{
    return orv_d()->table;
}

// Appends a point and returns it for further setup. The text is set on the point itself instead of
// being passed to appendAxisPoint, and the update comes last, once value and label are both in
// place.
ChartDataPoint *ChartPyramidSeries::add(double value, const QString &label)
{
    ChartDataPoint *point = orv_d()->table->appendAxisPoint(value, QString());
    point->setLabel(label);
    internalUpdate(ChartObject::UpdateView);
    return point;
}

ChartDataPoint *ChartPyramidSeries::at(int index) const
{
    return orv_d()->table->at(index);
}

int ChartPyramidSeries::count() const
{
    return orv_d()->table->count();
}

void ChartPyramidSeries::clear()
{
    orv_d()->table->clear();
    internalUpdate(ChartObject::UpdateView);
}

ChartPyramidSeriesLabel *ChartPyramidSeries::label() const
{
    return qobject_cast<ChartPyramidSeriesLabel *>(ChartSeries::label());
}

int ChartPyramidSeries::transparency() const
{
    return orv_d()->transparency;
}

void ChartPyramidSeries::setTransparency(int transparency)
{
    // Setting the present value again ends here and causes no update.
    if (orv_d()->transparency == transparency)
        return;
    orv_d()->transparency = transparency;
    internalUpdate(ChartObject::UpdateView);
}

int ChartPyramidSeries::gapSize() const
{
    return orv_d()->gapSize;
}

void ChartPyramidSeries::setGapSize(int gap)
{
    if (orv_d()->gapSize == gap)
        return;
    orv_d()->gapSize = gap;
    internalUpdate(ChartObject::UpdateView);
}

QColor ChartPyramidSeries::borderColor() const
{
    return orv_d()->border->color();
}

void ChartPyramidSeries::setBorderColor(const QColor &color)
{
    orv_d()->border->setColor(color);
    internalUpdate(ChartObject::UpdateView);
}

bool ChartPyramidSeries::isBorderVisible() const
{
    return orv_d()->border->isVisible();
}

void ChartPyramidSeries::setBorderVisible(bool visible)
{
    orv_d()->border->setVisible(visible);
    // Only the ChartFunnelSeries constructor creates this second border, so the test skips it for
    // pyramids. In funnels both borders are shown or hidden together.
    if (orv_d()->funnelBorder)
        orv_d()->funnelBorder->setVisible(visible);
    internalUpdate(ChartObject::UpdateView);
}

// The kind chosen here later steers createView, isCompatibleView and createSeriesItem; no setter
// changes it.
ChartPyramidSeries2D::ChartPyramidSeries2D()
    : ChartPyramidSeries(*new ChartPyramidSeriesPrivate(ChartPyramidSeriesPrivate::Pyramid2D),
                         nullptr)
{
}

ChartPyramidSeries2D::~ChartPyramidSeries2D() = default;

ChartPyramidSeries3D::ChartPyramidSeries3D()
    : ChartPyramidSeries(*new ChartPyramidSeriesPrivate(ChartPyramidSeriesPrivate::Pyramid3D),
                         nullptr)
{
}

ChartPyramidSeries3D::~ChartPyramidSeries3D() = default;

bool ChartPyramidSeries3D::isCircular() const
{
    return ChartPyramidSeriesPrivate::get(this)->circular;
}

void ChartPyramidSeries3D::setCircular(bool circular)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    if (d->circular == circular)
        return;
    d->circular = circular;
    // Turning the cone on overwrites the depth. Turning it off does not bring the earlier depth
    // back: 30 becomes 10 with setCircular(true) and is still 10 after setCircular(false).
    if (circular)
        d->depthPercent = 10;
    internalUpdate(ChartObject::UpdateView);
}

int ChartPyramidSeries3D::depthPercent() const
{
    return ChartPyramidSeriesPrivate::get(this)->depthPercent;
}

void ChartPyramidSeries3D::setDepthPercent(int percent)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    // A cone ignores the argument, so call setCircular(false) before choosing a depth. For a
    // four-sided pyramid the value is held to 1..45: 60 is stored as 45 and 0 as 1.
    d->depthPercent = d->circular ? 10 : boundValue(percent, 1, 45);
    internalUpdate(ChartObject::UpdateView);
}

double ChartPyramidSeries3D::rotation() const
{
    return ChartPyramidSeriesPrivate::get(this)->rotation;
}

void ChartPyramidSeries3D::setRotation(double rotation)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    if (d->rotation == rotation)
        return;
    // Shifts the angle by one half turn when it lies outside -90..90: 120 becomes -60 and -100
    // becomes 80, while exactly 90 or -90 stays as given. Input from -270 to 270 ends up in range,
    // so rotation() may return another number than the one passed in.
    if (rotation < -90.0)
        rotation += 180.0;
    else if (rotation > 90.0)
        rotation -= 180.0;
    d->rotation = rotation;
    internalUpdate(ChartObject::UpdateView);
}

ChartPyramidView2D::ChartPyramidView2D(QObject *parent)
    : ChartView(*new ChartPyramidViewPrivate, parent)
{
}

ChartPyramidView2D::~ChartPyramidView2D() = default;

ChartPyramidView3D::ChartPyramidView3D(QObject *parent)
    : ChartView(*new ChartPyramidViewPrivate, parent)
{
}

ChartPyramidView3D::~ChartPyramidView3D() = default;

// Funnel

ChartFunnelSeries::ChartFunnelSeries(ChartPyramidSeriesPrivate &d, QObject *parent)
    : ChartPyramidSeries(d, parent)
{
    // Runs after the ChartPyramidSeries constructor, so the table, label and first border and fill
    // are already set up.
    d.funnelBorder = new ChartBorder(this);
    d.funnelFill = new ChartFillDrawHelper(this);
    d.funnelFill->setFillStyle(Qt::LinearGradientPattern);
}

ChartFunnelSeries::~ChartFunnelSeries() = default;

double ChartFunnelSeries::neckHeight() const
{
    return ChartPyramidSeriesPrivate::get(this)->neckHeight;
}

bool ChartFunnelSeries::isNeckHeightValue() const
{
    return ChartPyramidSeriesPrivate::get(this)->neckHeightValue;
}

void ChartFunnelSeries::setNeckHeightInPercents(double percent)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    // Going through an int drops any fraction, and the limits then apply: 130 is stored as 100 and
    // -5 as 0.
    d->neckHeight = boundValue(boundedInt(percent), 0, 100);
    d->neckHeightValue = false;
    internalUpdate(ChartObject::UpdateView);
}

void ChartFunnelSeries::setNeckHeightInValues(double value)
{
    ChartPyramidSeriesPrivate *d = ChartPyramidSeriesPrivate::get(this);
    // Shares its field with the percent form, so the flag below must change along with it. The
    // number is in the units of the data points and therefore is not held to 0..100.
    d->neckHeight = value;
    d->neckHeightValue = true;
    internalUpdate(ChartObject::UpdateView);
}

int ChartFunnelSeries::neckWidth() const
{
    return ChartPyramidSeriesPrivate::get(this)->neckWidth;
}

void ChartFunnelSeries::setNeckWidth(int percent)
{
    // The lower limit keeps the neck from closing: 0 is stored as 10, and 150 as 100.
    ChartPyramidSeriesPrivate::get(this)->neckWidth = boundValue(percent, 10, 100);
    internalUpdate(ChartObject::UpdateView);
}

ChartFunnelSeries2D::ChartFunnelSeries2D()
    : ChartFunnelSeries(*new ChartPyramidSeriesPrivate(ChartPyramidSeriesPrivate::Funnel2D), nullptr)
{
}

ChartFunnelSeries2D::~ChartFunnelSeries2D() = default;

ChartFunnelSeries3D::ChartFunnelSeries3D()
    : ChartFunnelSeries(*new ChartPyramidSeriesPrivate(ChartPyramidSeriesPrivate::Funnel3D), nullptr)
{
}

ChartFunnelSeries3D::~ChartFunnelSeries3D() = default;

int ChartFunnelSeries3D::depthPercent() const
{
    return ChartPyramidSeriesPrivate::get(this)->depthPercent;
}

void ChartFunnelSeries3D::setDepthPercent(int percent)
{
    // Unlike the pyramid version there is no circular case, so the argument always counts, within
    // 1..45.
    ChartPyramidSeriesPrivate::get(this)->depthPercent = boundValue(percent, 1, 45);
    internalUpdate(ChartObject::UpdateView);
}

// Adds nothing to ChartView but its own type, which isCompatibleView needs to tell a funnel view
// from a pyramid view.
ChartFunnelView2D::ChartFunnelView2D(QObject *parent)
    : ChartView(*new ChartPyramidViewPrivate, parent)
{
}

ChartFunnelView2D::~ChartFunnelView2D() = default;

ChartFunnelView3D::ChartFunnelView3D(QObject *parent)
    : ChartView(*new ChartPyramidViewPrivate, parent)
{
}

ChartFunnelView3D::~ChartFunnelView3D() = default;
