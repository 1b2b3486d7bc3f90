// Not part of the public API; may change without notice.
#ifndef CHARTMODELCONTROLLER_P_H
#define CHARTMODELCONTROLLER_P_H

#include "chartmodelcontroller.h"
#include "chartseries2d.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <cmath>
#include <limits>

class ChartDataTablePrivate;
class ChartDataPoint;
class ChartSeries;

class ORVANE_CHART_AUTOTEST_EXPORT ChartModelControllerPrivate : public QObject
{
    Q_OBJECT
public:
    ChartModelControllerPrivate();
    ~ChartModelControllerPrivate() override;

    static ChartModelControllerPrivate *get(const ChartModelController *c) { return c->d_ptr; }
    // A controller over d (which it takes) for a series of any kind; the
    // series becomes its parent.
    static ChartModelController *create(ChartModelControllerPrivate *d, ChartSeries *series);

    virtual void insertModelPoint(int pointIndex, const QModelIndex &xIndex, const QModelIndex &yIndex);
    // The points of count data items from pointIndex on, inserted there; stops
    // at the first item without both cells.
    virtual void insertModelPoints(int pointIndex, int count);
    // A cell's number; NaN for an empty cell (an SQL NULL, or a text cleared
    // to nothing), which leaves its point empty instead of at 0, still one
    // point per row.
    static bool isEmptyValue(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return true;
        return v.metaType().id() == QMetaType::QString && static_cast<const QString *>(v.constData())->isEmpty();
    }
    // A value cell (a bar's, a bubble's size, a price, a slice's value) read
    // as the 2D kinds read theirs, on the series' value scale.
    double modelNumber(const QModelIndex &index) const;
    // The scale types (ChartSeries2D::ScaleType) the series reads its
    // argument and value cells for; numerical for kinds without them.
    int argumentScaleType() const;
    int valueScaleType() const;
    // A text in ISO 8601 date or date-time form ("T" or a space between the
    // two, local time unless a zone is given) as milliseconds since the
    // epoch; NaN for any other text.
    static double isoDateValue(const QString &text);
    // A text naming a date, or a date and a time: ISO 8601 (isoDateValue),
    // else as the default locale writes dates: its short form with the year
    // in four or two digits (a two-digit year lies in this century, as the
    // grid's date editors read it), its long form, each alone or followed
    // by a time (short or long, "HH:mm:ss", "HH:mm:ss.zzz"); local time. NaN
    // for any other text.
    static double dateTextValue(const QString &text);
    // A text on a date-time scale: ISO 8601, else a number held as text (the
    // milliseconds since the epoch, read as numberValue reads them), else a
    // date in the locale's forms (dateTextValue). NaN for text none of them
    // reads: the point is left empty, as for an empty cell, never put at 1970.
    static double dateTimeTextValue(const QString &text);
    // A value as a number: a text in the C form ("2.49") or else as the
    // user's locale writes numbers ("2,49" in German); 0 for text that is no
    // number, and for values that convert to none (ok, when given, tells).
    static double numberValue(const QVariant &v, bool *ok = nullptr);
    // A cell's value read for a scale type: dates and times (on a date-time
    // scale also texts, as dateTimeTextValue reads them) as milliseconds
    // since the epoch, anything else as a number (numberValue; NaN for an
    // empty cell). On
    // a qualitative scale a text is its own category: category receives it;
    // any other value keeps its number as category, and text receives the
    // cell's display text, which the category shows.
    static double scaledValue(const QVariant &v, int scaleType, QString *category, QString *text = nullptr);
    // The value a cell gives the chart: its display data, or where that
    // gives no number (empty, or a text such as "1.234,50 €" that reads as
    // none) its edit data when that gives one. A text argument on a
    // qualitative scale is its category as shown.
    QVariant cellData(const QModelIndex &index, const QVariant &display, int scaleType, bool argument) const;
    static bool givesNumber(const QVariant &v, int scaleType);
    // The argument of a data item from its cell, as scaledValue reads it.
    double argumentValue(const QModelIndex &index, QString *category, QString *text = nullptr) const;
    // Gives a point the argument read from a cell: a category text, or a
    // number with the text shown for it.
    static void setArgument(ChartDataPoint &point, double value, const QString &category, const QString &text);
    virtual void updatePoints(const QModelIndex &topLeft, const QModelIndex &bottomRight) = 0;
    virtual void rebuildPoints() = 0;

    int defaultedIndex(int stored, int available, int needed, int fallback) const;
    void range(int storedBegin, int storedEnd, int available, int &begin, int &end) const;
    // The first row (column) and the number of points of the range in use;
    // -1 means no limit, as for the default range.
    void pointRange(qint64 &begin, qint64 &count) const;
    int firstIndex() const;
    qint64 pointCount() const;
    QModelIndex xIndex(int i) const;
    QModelIndex yIndex(int i) const;
    bool isXIndex(const QModelIndex &index) const;
    bool isYIndex(const QModelIndex &index) const;
    ChartDataTablePrivate *table() const;
    // Tells the axes of the series' view that its data was replaced.
    void dataReplaced();
    void connectModel();
    void disconnectModel();
    // Rows a model hands out on demand (an SQL query's, in batches of 256)
    // are fetched whole: the series shows the data, not its first batch.
    // The points are read again afterwards, so the rows arriving meanwhile
    // are not followed one batch at a time.
    void fetchAll();
    // After a reset or a layout change: fetching from inside the model's own
    // signal would hand its other views rows before they saw that signal.
    void scheduleFetch(bool replaced);

    ChartModelController *q_ptr = nullptr;
    QPointer<QAbstractItemModel> model;
    ChartSeries *series = nullptr;
    Qt::Orientation orientation = Qt::Vertical;
    int axisXColumn = -1;
    int axisYColumn = -1;
    int columnRangeBegin = ChartModelController::DEFAULT_RANGE;
    int columnRangeEnd = ChartModelController::DEFAULT_RANGE;
    int axisXRow = -1;
    int axisYRow = -1;
    int rowRangeBegin = ChartModelController::DEFAULT_RANGE;
    int rowRangeEnd = ChartModelController::DEFAULT_RANGE;
    bool fetching = false;
    bool fetchQueued = false;
    bool fetchReplaces = false;

    // Where the cells of the points lie, asked of the model once: reading a
    // long model asks for millions of cells.
    struct Cells
    {
        qint64 begin = 0;
        qint64 count = 0;
        int xLine = 0;
        int yLine = 0;
        bool vertical = true;
    };
    Cells cells() const;
    // Inline: binding a long model asks for millions of cells.
    QModelIndex cellIndex(const Cells &c, int i, bool x) const
    {
        QAbstractItemModel *m = model.data();
        if (!m)
            return QModelIndex();
        if (c.count != -1 && i >= c.count)
            return QModelIndex();
        // Computed wide: a range at the edge of int must not overflow.
        const qint64 along = c.begin + i;
        if (along < 0 || along > std::numeric_limits<int>::max())
            return QModelIndex();
        if (c.vertical)
            return m->index(int(along), x ? c.xLine : c.yLine);
        return m->index(x ? c.xLine : c.yLine, int(along));
    }

protected Q_SLOTS:
    void modelUpdated(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void modelRowsAdded(const QModelIndex &parent, int start, int finish);
    void modelRowsRemoved(const QModelIndex &parent, int start, int finish);
    void modelColumnsAdded(const QModelIndex &parent, int start, int finish);
    void modelColumnsRemoved(const QModelIndex &parent, int start, int finish);
    void modelDestroyed();
    // A reset, layout change or move renumbers the rows: read them again.
    void modelRestructured();
    // Moves renumber the points (moved along them) or the bound columns
    // (moved across them): bound ones follow, then the points are read again.
    void modelRowsMoved(const QModelIndex &parent, int start, int end, const QModelIndex &destination, int to);
    void modelColumnsMoved(const QModelIndex &parent, int start, int end, const QModelIndex &destination,
                           int to);
    void modelWasReset();
    void fetchQueuedRows();

private:
    QModelIndex cellIndex(int i, bool x) const;
    // Whether the X or Y cells lie outside the model, so that points take
    // their position as that value.
    bool positionsAsValues() const;
    void structureChanged(int first, int last, bool rows, bool inserted);
    // The bound X and Y columns (rows, across horizontal points) renumbered
    // as the model's were.
    void boundLinesShifted(int first, int last, bool inserted);
    void boundLinesMoved(int start, int end, int to);
    void pointsInserted(int first, int last);
    void pointsRemoved(int first, int last);
    ORV_CHART_DECLARE_PUBLIC(ChartModelController)
};

class ORVANE_CHART_AUTOTEST_EXPORT Chart2DModelControllerPrivate : public ChartModelControllerPrivate
{
    Q_OBJECT
public:
    double modelValue(const QModelIndex &index, int scaleType, QString *category = nullptr,
                      QString *text = nullptr) const
    {
        QAbstractItemModel *m = model.data();
        if (!m)
            return 0.0;
        const QVariant v = m->data(index, Qt::DisplayRole);
        // Most models hold numbers as doubles: read without a conversion.
        if (v.metaType() == QMetaType::fromType<double>() && !v.isNull()
            && (!text || scaleType != ChartSeries2D::ScaleQualitative))
            return *static_cast<const double *>(v.constData());
        // A timestamp held as text (as SQLite holds them) read once.
        if (scaleType == ChartSeries2D::ScaleDateTime && v.metaType() == QMetaType::fromType<QString>()) {
            const double date = isoDateValue(*static_cast<const QString *>(v.constData()));
            if (!std::isnan(date))
                return date;
        }
        return scaledValue(cellData(index, v, scaleType, category != nullptr), scaleType, category, text);
    }
    void insertModelPoint(int pointIndex, const QModelIndex &xIndex, const QModelIndex &yIndex) override;
    void insertModelPoints(int pointIndex, int count) override;
    void updatePoints(const QModelIndex &topLeft, const QModelIndex &bottomRight) override;
    void rebuildPoints() override;
};

// Binding of a kind whose point is built from several cells of one data
// item: a changed cell reads its whole point again.
class ORVANE_CHART_AUTOTEST_EXPORT ChartRecordModelControllerPrivate : public ChartModelControllerPrivate
{
    Q_OBJECT
public:
    // The point of data item i, from its X and Y cells and their neighbours.
    virtual ChartDataPoint makePoint(int i, const QModelIndex &xIndex, const QModelIndex &yIndex) const = 0;
    // The cell k places after the Y cell, across the points' direction.
    QModelIndex cellAfter(const QModelIndex &cell, int k) const;
    double number(const QModelIndex &index) const;

    void insertModelPoint(int pointIndex, const QModelIndex &xIndex, const QModelIndex &yIndex) override;
    void updatePoints(const QModelIndex &topLeft, const QModelIndex &bottomRight) override;
    void rebuildPoints() override;
};

#endif // CHARTMODELCONTROLLER_P_H
