/*
 * Turns the rows or columns of an item model into the points of a series and keeps the two in
 * step. setModel fetches, builds the points and then connects; from there the model's signals
 * either patch the points concerned or have all of them rebuilt. The orientation picks the
 * settings in force: with Qt::Vertical each row is a point and the bound columns give X and Y.
 * Point p belongs to model line firstIndex() + p, and the patching code relies on that.
 */
#include "chartmodelcontroller.h"
#include "chartaxis.h"
#include "chartaxis_p.h"
#include "chartaxisrange_p.h"
#include "chartdatatable_p.h"
#include "chartmodelcontroller_p.h"
#include "chartseries.h"
#include "chartview2d.h"

#include <QtCore/QAbstractItemModel>

#include <cmath>
#include <limits>

ChartModelControllerPrivate::ChartModelControllerPrivate() = default;

ChartModelControllerPrivate::~ChartModelControllerPrivate() = default;

// Null without a series; code that changes points checks for this first.
ChartDataTablePrivate *ChartModelControllerPrivate::table() const
{
    return series ? series->data() : nullptr;
}

// Reads the Y cell only and gives the point an X of 0.0. Chart2DModelControllerPrivate has its own
// form that reads both cells.
void ChartModelControllerPrivate::insertModelPoint(int pointIndex, const QModelIndex &xIndex,
                                                   const QModelIndex &yIndex)
{
    Q_UNUSED(xIndex);
    ChartDataTablePrivate *t = table();
    if (!t)
        return;
    t->insertPoint(pointIndex, ChartDataPoint(0.0, modelNumber(yIndex)));
}

// An empty cell comes back as NaN from scaledValue, while a missing model gives 0.0. With no
// category passed on, text is read as a number even on a qualitative scale.
double ChartModelControllerPrivate::modelNumber(const QModelIndex &index) const
{
    if (!model)
        return 0.0;
    const int scale = valueScaleType();
    return scaledValue(cellData(index, model->data(index, Qt::DisplayRole), scale, false), scale, nullptr);
}

// Tells cellData whether a role's value is usable. Values that are neither empty nor text pass
// without being converted; only text is actually parsed, as a date or number on a date scale and
// as a number on the others.
bool ChartModelControllerPrivate::givesNumber(const QVariant &v, int scaleType)
{
    if (isEmptyValue(v))
        return false;
    if (v.metaType().id() != QMetaType::QString)
        return true;
    if (scaleType == ChartSeries2D::ScaleDateTime)
        return !std::isnan(dateTimeTextValue(*static_cast<const QString *>(v.constData())));
    bool ok = false;
    numberValue(v, &ok);
    return ok;
}

// Chooses the role a cell is read from. The argument of a qualitative scale keeps its display
// text, which is the category itself. Otherwise the edit role is asked for only when the display
// cannot be read, and if neither can, the display goes back for scaledValue to deal with.
QVariant ChartModelControllerPrivate::cellData(const QModelIndex &index, const QVariant &display, int scaleType,
                                               bool argument) const
{
    // Models that show formatted text (currency, a long date) hold the value
    // in the edit role; what the display gives stays as it reads.
    if (!model || (argument && scaleType == ChartSeries2D::ScaleQualitative) || givesNumber(display, scaleType))
        return display;
    const QVariant edit = model->data(index, Qt::EditRole);
    return givesNumber(edit, scaleType) ? edit : display;
}

// A stored -1 means "not set" and turns into the fallback once the model has enough lines. For Y
// (needed 2, fallback 1) a model of two columns gives 1; with one column the result stays -1,
// which positionsAsValues() takes as no Y column.
int ChartModelControllerPrivate::defaultedIndex(int stored, int available, int needed,
                                                int fallback) const
{
    return (stored == -1 && available >= needed) ? fallback : stored;
}

// Serves the public getters; the points themselves go by pointRange(). A default range over 10
// lines is reported as 0 and 10, but over an empty model as the stored DEFAULT_RANGE values.
void ChartModelControllerPrivate::range(int storedBegin, int storedEnd, int available, int &begin,
                                        int &end) const
{
    // The default range covers the model: begin 0, end the count itself.
    if (storedBegin == ChartModelController::DEFAULT_RANGE
        && storedEnd == ChartModelController::DEFAULT_RANGE && available > 0) {
        begin = 0;
        end = available;
        return;
    }
    begin = storedBegin;
    end = storedEnd;
}

// Gives the first model line and the number of points for the current orientation. A count of -1
// means no limit, so callers must test for it before calculating with the count.
void ChartModelControllerPrivate::pointRange(qint64 &begin, qint64 &count) const
{
    const bool vertical = orientation == Qt::Vertical;
    const int storedBegin = vertical ? rowRangeBegin : columnRangeBegin;
    const int storedEnd = vertical ? rowRangeEnd : columnRangeEnd;
    // The default range is the whole model whatever its size, also while it
    // is empty: the points are then exactly its rows (columns), and rows
    // arriving later are not measured against a range computed without them.
    if (storedBegin == ChartModelController::DEFAULT_RANGE
        && storedEnd == ChartModelController::DEFAULT_RANGE) {
        begin = 0;
        count = -1;
        return;
    }
    begin = storedBegin;
    // Both ends belong to the range: 2 to 5 gives 4 points. The sum is done in 64 bits because 0
    // to the largest int would overflow an int by one.
    count = qint64(storedEnd) - qint64(storedBegin) + 1;
}

int ChartModelControllerPrivate::firstIndex() const
{
    qint64 begin = 0, count = 0;
    pointRange(begin, count);
    return int(begin);
}

qint64 ChartModelControllerPrivate::pointCount() const
{
    qint64 begin = 0, count = 0;
    pointRange(begin, count);
    return count;
}

// A snapshot of range and bindings for loops over many points. Resolving a binding asks the model
// for its size, which such loops would otherwise repeat for each cell. It must be taken anew after
// a binding, the range or the orientation changes.
ChartModelControllerPrivate::Cells ChartModelControllerPrivate::cells() const
{
    Cells c;
    c.vertical = orientation == Qt::Vertical;
    pointRange(c.begin, c.count);
    if (model) {
        c.xLine = c.vertical ? q_ptr->axisXColumn() : q_ptr->axisXRow();
        c.yLine = c.vertical ? q_ptr->axisYColumn() : q_ptr->axisYRow();
    }
    return c;
}

// Takes a fresh snapshot on each call; fit for single cells, while block reads pass one Cells to
// the other overload.
QModelIndex ChartModelControllerPrivate::cellIndex(int i, bool x) const
{
    return cellIndex(cells(), i, x);
}

QModelIndex ChartModelControllerPrivate::xIndex(int i) const
{
    return cellIndex(i, true);
}

QModelIndex ChartModelControllerPrivate::yIndex(int i) const
{
    return cellIndex(i, false);
}

// Looks only at the bound line, not at the range, which updatePoints checks itself. An unset
// binding is -1 and so matches no valid index.
bool ChartModelControllerPrivate::isXIndex(const QModelIndex &index) const
{
    return orientation == Qt::Vertical ? index.column() == q_ptr->axisXColumn()
                                       : index.row() == q_ptr->axisXRow();
}

bool ChartModelControllerPrivate::isYIndex(const QModelIndex &index) const
{
    return orientation == Qt::Vertical ? index.column() == q_ptr->axisYColumn()
                                       : index.row() == q_ptr->axisYRow();
}

void ChartModelControllerPrivate::connectModel()
{
    if (!model)
        return;
    QAbstractItemModel *m = model;
    // Dropping old connections first keeps a second call from delivering each signal twice.
    disconnect(m, nullptr, this, nullptr);
    // These connections are matched by text at run time: renaming a slot or changing its
    // parameters still compiles, but the connection then fails with no more than a warning.
    connect(m, SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
            SLOT(modelUpdated(QModelIndex, QModelIndex)));
    connect(m, SIGNAL(rowsInserted(QModelIndex, int, int)), this,
            SLOT(modelRowsAdded(QModelIndex, int, int)));
    connect(m, SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
            SLOT(modelRowsRemoved(QModelIndex, int, int)));
    connect(m, SIGNAL(columnsInserted(QModelIndex, int, int)), this,
            SLOT(modelColumnsAdded(QModelIndex, int, int)));
    connect(m, SIGNAL(columnsRemoved(QModelIndex, int, int)), this,
            SLOT(modelColumnsRemoved(QModelIndex, int, int)));
    connect(m, SIGNAL(destroyed()), this, SLOT(modelDestroyed()));
    connect(m, SIGNAL(modelReset()), this, SLOT(modelWasReset()));
    connect(m, SIGNAL(layoutChanged()), this, SLOT(modelRestructured()));
    connect(m, SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int)), this,
            SLOT(modelRowsMoved(QModelIndex, int, int, QModelIndex, int)));
    connect(m, SIGNAL(columnsMoved(QModelIndex, int, int, QModelIndex, int)), this,
            SLOT(modelColumnsMoved(QModelIndex, int, int, QModelIndex, int)));
}

// A fetch already queued is not a connection and survives this; fetchQueuedRows looks at the model
// it finds when it runs.
void ChartModelControllerPrivate::disconnectModel()
{
    if (model)
        disconnect(model.data(), nullptr, this, nullptr);
}

void ChartModelControllerPrivate::modelUpdated(const QModelIndex &topLeft,
                                               const QModelIndex &bottomRight)
{
    updatePoints(topLeft, bottomRight);
}

void ChartModelControllerPrivate::modelRowsAdded(const QModelIndex &parent, int start, int finish)
{
    // Only top-level rows and columns are points or bindings, so changes below another index are
    // ignored, here and in the three slots that follow.
    if (!parent.isValid())
        structureChanged(start, finish, true, true);
}

void ChartModelControllerPrivate::modelRowsRemoved(const QModelIndex &parent, int start, int finish)
{
    if (!parent.isValid())
        structureChanged(start, finish, true, false);
}

void ChartModelControllerPrivate::modelColumnsAdded(const QModelIndex &parent, int start, int finish)
{
    if (!parent.isValid())
        structureChanged(start, finish, false, true);
}

void ChartModelControllerPrivate::modelColumnsRemoved(const QModelIndex &parent, int start,
                                                      int finish)
{
    if (!parent.isValid())
        structureChanged(start, finish, false, false);
}

void ChartModelControllerPrivate::modelDestroyed()
{
    model = nullptr;
}

// Rebuilds at once from the rows at hand, then queues a fetch for those the model still holds
// back. Passing false tells that the data is the same, so the axes are not marked as having new
// data.
void ChartModelControllerPrivate::modelRestructured()
{
    rebuildPoints();
    scheduleFetch(false);
}

void ChartModelControllerPrivate::modelRowsMoved(const QModelIndex &parent, int start, int end,
                                                 const QModelIndex &destination, int to)
{
    // In horizontal orientation rows are what X and Y are bound to, so the bindings follow the
    // move, and must do so before the rebuild reads them. In vertical orientation the rows are
    // points and the rebuild alone is enough.
    if (!parent.isValid() && !destination.isValid() && orientation == Qt::Horizontal)
        boundLinesMoved(start, end, to);
    modelRestructured();
}

void ChartModelControllerPrivate::modelColumnsMoved(const QModelIndex &parent, int start, int end,
                                                    const QModelIndex &destination, int to)
{
    if (!parent.isValid() && !destination.isValid() && orientation == Qt::Vertical)
        boundLinesMoved(start, end, to);
    modelRestructured();
}

// Follows Qt's meaning of a move: to is the line before which the block lands, counted before the
// move. It works on the stored bindings, since the public getters would hide an unset -1 behind
// its default.
void ChartModelControllerPrivate::boundLinesMoved(int start, int end, int to)
{
    const bool vertical = orientation == Qt::Vertical;
    const int count = end - start + 1;
    for (int *bound : { vertical ? &axisXColumn : &axisXRow, vertical ? &axisYColumn : &axisYRow }) {
        int &b = *bound;
        // A default binding names the first columns, whatever they hold.
        if (b < 0)
            continue;
        if (b >= start && b <= end)
            b = (to > end ? to - count : to) + (b - start);
        else if (to > end && b > end && b < to)
            b -= count;
        else if (to < start && b >= to && b < start)
            b += count;
    }
}

void ChartModelControllerPrivate::boundLinesShifted(int first, int last, bool inserted)
{
    const bool vertical = orientation == Qt::Vertical;
    const int count = last - first + 1;
    for (int *bound : { vertical ? &axisXColumn : &axisXRow, vertical ? &axisYColumn : &axisYRow }) {
        int &b = *bound;
        // A default binding names the first columns, whatever they hold; a
        // removed bound column leaves its place to the next one.
        if (b < 0)
            continue;
        if (inserted && b >= first)
            b += count;
        else if (!inserted && b > last)
            b -= count;
    }
}

void ChartModelControllerPrivate::modelWasReset()
{
    // A reset may bring other data altogether (another query), where a
    // layout change or a move only orders the same rows anew.
    dataReplaced();
    rebuildPoints();
    scheduleFetch(true);
}

// Draws everything out of a model that hands its rows over in batches, as Qt's SQL query model
// does. While fetching is set, structureChanged ignores the insertions this causes, so the caller
// must rebuild the points afterwards.
void ChartModelControllerPrivate::fetchAll()
{
    const QModelIndex root;
    fetching = true;
    while (model && model->canFetchMore(root)) {
        // Rows and columns are summed, so growth in either counts as progress.
        const qint64 before = qint64(model->rowCount(root)) + model->columnCount(root);
        model->fetchMore(root);
        // A model that says it has more but hands nothing out would hold
        // the chart in this loop for good.
        if (!model || qint64(model->rowCount(root)) + model->columnCount(root) == before)
            break;
    }
    fetching = false;
}

// Leaves the fetch to the event loop, so fetchMore is not called from inside the model's own
// signal, and several signals in a row cost one fetch. A request with replaced set is remembered:
// a layout change after a reset does not cancel it.
void ChartModelControllerPrivate::scheduleFetch(bool replaced)
{
    fetchReplaces = fetchReplaces || replaced;
    if (fetchQueued)
        return;
    fetchQueued = true;
    // As this object is the receiver, Qt drops the call if the object is destroyed before it runs.
    QMetaObject::invokeMethod(this, &ChartModelControllerPrivate::fetchQueuedRows,
                              Qt::QueuedConnection);
}

void ChartModelControllerPrivate::fetchQueuedRows()
{
    // The flags are taken and cleared before fetching, so that a signal arriving during the fetch
    // can queue another one.
    const bool replaced = fetchReplaces;
    fetchQueued = false;
    fetchReplaces = false;
    // Nothing left to fetch means that the rebuild done when this was queued still holds.
    if (!model || !series || !model->canFetchMore(QModelIndex()))
        return;
    fetchAll();
    // The fetched rows belong to the data the reset brought.
    if (replaced)
        dataReplaced();
    rebuildPoints();
}

// Marks the range of each axis the view has. It is called ahead of rebuildPoints, so the mark is
// in place when the new points update the series. A series without a ChartView2D has no such axes
// and is passed over.
void ChartModelControllerPrivate::dataReplaced()
{
    auto *view = series ? qobject_cast<ChartView2D *>(series->view()) : nullptr;
    if (!view)
        return;
    const ChartAxis *axes[] = { view->axisX(), view->axisY(), view->secondaryAxisX(), view->secondaryAxisY() };
    for (const ChartAxis *axis : axes) {
        if (axis)
            ChartAxisPrivate::get(axis)->range->dataReplaced = true;
    }
}

// Counts the lines across the points, which X and Y are bound to. A vertical model with a single
// column has X at 0 but Y at -1, so its points take their position as Y.
bool ChartModelControllerPrivate::positionsAsValues() const
{
    if (!model)
        return false;
    const bool vertical = orientation == Qt::Vertical;
    const int available = vertical ? model->columnCount() : model->rowCount();
    const int x = vertical ? q_ptr->axisXColumn() : q_ptr->axisXRow();
    const int y = vertical ? q_ptr->axisYColumn() : q_ptr->axisYRow();
    return x < 0 || x >= available || y < 0 || y >= available;
}

// Sorts a change by its direction. Rows in vertical orientation, or columns in horizontal, add or
// remove points; the other direction leaves the number of points alone but may shift the bound
// lines.
void ChartModelControllerPrivate::structureChanged(int first, int last, bool rows, bool inserted)
{
    if (!model || !series || fetching)
        return;
    const bool alongPoints = rows == (orientation == Qt::Vertical);
    if (alongPoints) {
        // Without an X or Y column every point carries its position as that
        // value, and any insertion or removal shifts them all.
        if (positionsAsValues()) {
            rebuildPoints();
            return;
        }
        if (inserted)
            pointsInserted(first, last);
        else
            pointsRemoved(first, last);
        return;
    }
    // A column the application bound ("Price") stays bound when others
    // arrive or leave before it. The kinds that read cells after the Y cell
    // read them anew: any change across the points may touch them.
    boundLinesShifted(first, last, inserted);
    rebuildPoints();
}

// Inserts point by point. It stops at the first line lacking an X or Y cell, and also once the
// table is shorter than the next index, since a point can go in at the end at most and not beyond
// it.
void ChartModelControllerPrivate::insertModelPoints(int pointIndex, int count)
{
    ChartDataTablePrivate *t = table();
    for (int i = 0; t && i < count; ++i) {
        const QModelIndex xi = xIndex(pointIndex + i);
        const QModelIndex yi = yIndex(pointIndex + i);
        if (!xi.isValid() || !yi.isValid() || pointIndex + i > t->count())
            break;
        insertModelPoint(pointIndex + i, xi, yi);
    }
}

// Example with the range 2 to 5 (b = 2, n = 4) and rows 0 to 2 inserted: start is 2 and stop is 4,
// so three points are read in at index 0. The table then holds seven, and the last three are cut
// off again.
void ChartModelControllerPrivate::pointsInserted(int first, int last)
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t)
        return;
    const qint64 b = firstIndex();
    const qint64 n = pointCount();
    // Lines inserted behind the range move none of its points.
    if (n != -1 && first >= b + n)
        return;
    qint64 added = qint64(last) - first + 1;
    if (n != -1)
        added = qMin(added, n);
    const qint64 start = qMax<qint64>(first, b);
    const int lastModel = orientation == Qt::Vertical ? model->rowCount() - 1 : model->columnCount() - 1;
    const qint64 stop = qMin<qint64>(start + added - 1, lastModel);
    // The new rows' points go in as one block: a bound series must not cost
    // a pass over its points per row when a filter lets thousands back in.
    const qint64 p = start - b;
    // If the table is behind the model, p lies past its end and nothing is inserted, which avoids
    // a gap in the points.
    if (stop >= start && p >= 0 && p <= t->count())
        insertModelPoints(int(p), int(stop - start + 1));
    if (n != -1) {
        if (t->count() > n)
            t->removeRange(int(n), int(t->count() - n));
        series->internalUpdate(ChartObject::UpdateView);
    }
}

// Removes the points of the lost lines, then refills a limited range from the lines that moved up.
// With the range 2 to 5 and rows 0 to 2 removed, points 0 to 2 go and one stays; if 7 rows are
// left, toAdd is min(7 - 2 - 1, 4 - 1) = 3, read from rows 3 to 5.
void ChartModelControllerPrivate::pointsRemoved(int first, int last)
{
    ChartDataTablePrivate *t = table();
    if (!model || !series || !t)
        return;
    const qint64 b = firstIndex();
    const qint64 n = pointCount();
    if (n != -1 && first >= b + n)
        return;
    const qint64 s = qMax<qint64>(first, b);
    const qint64 k = qMin<qint64>(t->count(), qint64(last) - first + 1);
    // The points of the removed rows go in one step.
    const qint64 from = s - b;
    const qint64 to = qMin<qint64>(s + k, b + t->count()) - b;
    if (to > from && t->removeRange(int(from), int(to - from)))
        series->internalUpdate(ChartObject::UpdateView);
    // Without a limit all remaining lines already have their points, so there is nothing to
    // refill.
    if (n == -1)
        return;
    const qint64 c = t->count();
    // The signal comes after the removal, so this is already the reduced size.
    const qint64 r = orientation == Qt::Vertical ? model->rowCount() : model->columnCount();
    const qint64 toAdd = qMin(r - b - c, n - c);
    qint64 addedCount = 0;
    for (qint64 i = c; addedCount < toAdd && i <= std::numeric_limits<int>::max(); ++i) {
        const QModelIndex xi = xIndex(int(i));
        const QModelIndex yi = yIndex(int(i));
        if (!xi.isValid() && !yi.isValid())
            break;
        if (xi.isValid() && yi.isValid())
            insertModelPoint(int(i), xi, yi);
        ++addedCount;
    }
}

ChartModelController *ChartModelControllerPrivate::create(ChartModelControllerPrivate *d,
                                                          ChartSeries *series)
{
    return new ChartModelController(*d, series);
}

// Takes over d, which must come from new and belong to no other controller, as the destructor
// deletes it. With a parent that is not a ChartSeries the series stays null and no points are ever
// built.
ChartModelController::ChartModelController(ChartModelControllerPrivate &d, QObject *parent)
    : QObject(parent), d_ptr(&d)
{
    d.q_ptr = this;
    d.series = qobject_cast<ChartSeries *>(parent);
}

ChartModelController::~ChartModelController()
{
    d_ptr->disconnectModel();
    delete d_ptr;
}

// The model is not owned and is never deleted here. Setting the same model again reads everything
// anew, but does not mark the axes as having new data.
void ChartModelController::setModel(QAbstractItemModel *model)
{
    ChartModelControllerPrivate *d = orv_d();
    // Only one model feeds the points: the previous one is let go. Without
    // a new one the points stay as they are, as when the model is deleted.
    d->disconnectModel();
    if (!model) {
        d->model = nullptr;
        return;
    }
    const bool replaced = d->model != model;
    d->model = model;
    if (replaced)
        d->dataReplaced();
    d->fetchAll();
    d->rebuildPoints();
    // Connected last: the signals raised while fetching need no answer, because rebuildPoints has
    // just read the result.
    d->connectModel();
}

QAbstractItemModel *ChartModelController::model() const
{
    return orv_d()->model;
}

Qt::Orientation ChartModelController::orientation() const
{
    return orv_d()->orientation;
}

// Row and column settings are stored separately, so switching back brings the earlier bindings and
// range into force again.
void ChartModelController::setOrientation(Qt::Orientation orientation)
{
    if (orv_d()->orientation == orientation)
        return;
    orv_d()->orientation = orientation;
    orv_d()->rebuildPoints();
}

// Returns the column in effect, not the stored one: an unset binding reads as 0 once the model has
// a column, and as -1 before that.
int ChartModelController::axisXColumn() const
{
    const ChartModelControllerPrivate *d = orv_d();
    const int available = d->model ? d->model->columnCount() : 0;
    return d->defaultedIndex(d->axisXColumn, available, 1, 0);
}

// Setting 0 is not the same as leaving the default, though both read column 0. When a column is
// inserted in front, the set binding moves on to 1 with its data, while the default stays at 0.
void ChartModelController::setAxisXColumn(int column)
{
    if (orv_d()->axisXColumn == column)
        return;
    orv_d()->axisXColumn = column;
    orv_d()->rebuildPoints();
}

int ChartModelController::axisYColumn() const
{
    const ChartModelControllerPrivate *d = orv_d();
    const int available = d->model ? d->model->columnCount() : 0;
    return d->defaultedIndex(d->axisYColumn, available, 2, 1);
}

void ChartModelController::setAxisYColumn(int column)
{
    if (orv_d()->axisYColumn == column)
        return;
    orv_d()->axisYColumn = column;
    orv_d()->rebuildPoints();
}

// In force only with Qt::Horizontal, where each column is a point and rows are bound to X and Y.
int ChartModelController::axisXRow() const
{
    const ChartModelControllerPrivate *d = orv_d();
    const int available = d->model ? d->model->rowCount() : 0;
    return d->defaultedIndex(d->axisXRow, available, 1, 0);
}

void ChartModelController::setAxisXRow(int row)
{
    if (orv_d()->axisXRow == row)
        return;
    orv_d()->axisXRow = row;
    orv_d()->rebuildPoints();
}

int ChartModelController::axisYRow() const
{
    const ChartModelControllerPrivate *d = orv_d();
    const int available = d->model ? d->model->rowCount() : 0;
    return d->defaultedIndex(d->axisYRow, available, 2, 1);
}

// Setting -1 returns to the default, which is row 1 as soon as the model has two rows and does not
// follow rows that move.
void ChartModelController::setAxisYRow(int row)
{
    if (orv_d()->axisYRow == row)
        return;
    orv_d()->axisYRow = row;
    orv_d()->rebuildPoints();
}

void ChartModelController::rowRange(int &begin, int &end) const
{
    const ChartModelControllerPrivate *d = orv_d();
    d->range(d->rowRangeBegin, d->rowRangeEnd, d->model ? d->model->rowCount() : 0, begin, end);
}

// Rows 3 to 7 give five points, with row 3 as point 0. The whole model is restored only when both
// ends are DEFAULT_RANGE. In horizontal orientation the range is kept but has no effect on the
// points.
void ChartModelController::setRowRange(int begin, int end)
{
    ChartModelControllerPrivate *d = orv_d();
    if (d->rowRangeBegin == begin && d->rowRangeEnd == end)
        return;
    d->rowRangeBegin = begin;
    d->rowRangeEnd = end;
    d->rebuildPoints();
}

void ChartModelController::columnRange(int &begin, int &end) const
{
    const ChartModelControllerPrivate *d = orv_d();
    d->range(d->columnRangeBegin, d->columnRangeEnd, d->model ? d->model->columnCount() : 0, begin,
             end);
}

// The counterpart for horizontal orientation, where columns are the points; the same inclusive
// ends and default apply.
void ChartModelController::setColumnRange(int begin, int end)
{
    ChartModelControllerPrivate *d = orv_d();
    if (d->columnRangeBegin == begin && d->columnRangeEnd == end)
        return;
    d->columnRangeBegin = begin;
    d->columnRangeEnd = end;
    d->rebuildPoints();
}
