// The points of one series.
//
// Not part of the public API; may change without notice.
#ifndef CHARTDATATABLE_P_H
#define CHARTDATATABLE_P_H

#include "chartdatapoint.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>

#include <functional>
#include <memory>
#include <vector>

class ChartSeries;

class ChartDataTablePrivate;

// Points in blocks of a fixed size: appending never moves a point, and a
// million points take a thousand allocations rather than one per point or two.
// A block whose points all carry only an argument and a value (as a bound
// model's do) keeps just those two numbers until one of its points is asked
// for; then the block's points are made, once, and stay where they are.
//
// Insertions and removals leave a gap of free slots where they happened, and
// the next one nearby only moves the points between the two places: a model
// that drops or adds every other row of thousands, one row at a time, costs a
// pass over the points rather than one per row. Any read closes the gap first,
// so that a point's place in the blocks is its index again, as it was before.
class ORVANE_CHART_AUTOTEST_EXPORT ChartPointBlocks
{
public:
    explicit ChartPointBlocks(ChartDataTablePrivate *table) : m_table(table) { }

    int size() const { return m_size; }
    ChartDataPoint &operator[](int i)
    {
        closeGap();
        return slot(i);
    }
    const ChartDataPoint &operator[](int i) const
    {
        closeGap();
        return slot(i);
    }

    // The argument, first value and number of values of point i, read
    // without making the point.
    void values(int i, double *x, double *y, int *numValue) const
    {
        closeGap();
        const Block &b = m_blocks[size_t(i >> Shift)];
        if (b.points) {
            const ChartDataPoint &p = b.points[i & Mask];
            *x = p.valueX();
            *y = p.valueY();
            *numValue = p.numValue();
            return;
        }
        const Plain &p = b.plain[i & Mask];
        *x = p.x;
        *y = p.y;
        *numValue = 1;
    }

    // A new last slot, as a default-constructed point. A block of plain
    // points gets its points made first, of the points it holds.
    ChartDataPoint &appendSlot()
    {
        closeGap();
        if ((m_size >> Shift) == int(m_blocks.size()))
            m_blocks.emplace_back().points.reset(new ChartDataPoint[BlockSize]);
        ChartDataPoint &s = slot(m_size);
        ++m_size;
        return s;
    }
    // A new last point of an argument and a value only; made into a point of
    // the table when first asked for.
    void appendPlain(double x, double y)
    {
        closeGap();
        const size_t block = size_t(m_size >> Shift);
        if (block < m_blocks.size() && !m_blocks[block].points) {
            m_blocks[block].plain[m_size & Mask] = { x, y };
            ++m_size;
            return;
        }
        appendPlainSlow(x, y);
    }
    ChartDataPoint &append(const ChartDataPoint &point)
    {
        ChartDataPoint &s = appendSlot();
        s = point;
        return s;
    }
    // Moves the points from index on one place up. Taken by value: the
    // point may be one of those that move.
    ChartDataPoint &insert(int index, ChartDataPoint point);
    // n points of an argument and a value each at index, in one step; they
    // stay plain while the table's points are.
    void insertPlain(int index, const double *x, const double *y, int n);
    void erase(int index, int n);
    void clear()
    {
        m_blocks.clear();
        m_size = 0;
        m_gapStart = 0;
        m_gapSize = 0;
    }
    // The position of a point stored here, -1 for any other point.
    int indexOf(const ChartDataPoint *point) const
    {
        closeGap();
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            const ChartDataPoint *first = m_blocks[b].points.get();
            if (!first)
                continue;
            // Compared as addresses: std::less orders any two pointers.
            if (std::less<const ChartDataPoint *>()(point, first)
                || !std::less<const ChartDataPoint *>()(point, first + BlockSize))
                continue;
            const int index = int(b << Shift) + int(point - first);
            return index < m_size ? index : -1;
        }
        return -1;
    }

private:
    static constexpr int Shift = 10;
    static constexpr int BlockSize = 1 << Shift;
    static constexpr int Mask = BlockSize - 1;
    struct Plain
    {
        double x;
        double y;
    };
    struct Block
    {
        std::unique_ptr<ChartDataPoint[]> points;
        std::unique_ptr<Plain[]> plain;
    };

    ChartDataPoint *points(int block) const
    {
        Block &b = m_blocks[size_t(block)];
        if (!b.points)
            makePoints(block);
        return b.points.get();
    }
    // The slot at a place in the blocks, gap or not.
    ChartDataPoint &slot(int place) const { return points(place >> Shift)[place & Mask]; }
    Plain &plainSlot(int place) const
    {
        return m_blocks[size_t(place >> Shift)].plain[place & Mask];
    }
    void closeGap() const
    {
        if (m_gapSize != 0)
            closeGapSlow();
    }
    void closeGapSlow() const;
    // Brings the gap to index, moving the points between; all plain or all made.
    void moveGapTo(int index) const;
    // A gap of at least n slots at index.
    void openGap(int index, int n);
    bool allPlain() const;
    void appendPlainSlow(double x, double y);
    void makePoints(int block) const;
    void makeAllPoints() const;

    ChartDataTablePrivate *m_table;
    // Mutable: reading a point makes its block's points and closes the gap.
    mutable std::vector<Block> m_blocks;
    int m_size = 0;
    // Free slots at places m_gapStart .. m_gapStart + m_gapSize - 1; the
    // points from index m_gapStart on lie m_gapSize places further.
    mutable int m_gapStart = 0;
    mutable int m_gapSize = 0;
};

// Points live in blocks that never move while points are appended, so the
// pointers handed out by the append operations stay valid until a point is
// removed or inserted anywhere: either may shift the points on both sides.
class ORVANE_CHART_AUTOTEST_EXPORT ChartDataTablePrivate : public QObject
{
public:
    ChartDataTablePrivate();
    ~ChartDataTablePrivate() override;

    int count() const { return m_points.size(); }
    // The point's current position in the table, -1 when it is not one of
    // the table's points.
    int indexOf(const ChartDataPoint *point) const { return m_points.indexOf(point); }
    ChartDataPoint *at(int index);
    const ChartDataPoint *at(int index) const;

    ChartDataPoint *appendXY(double x, double y, const QString &label, const QColor &color);
    // Like appendXY without label or colour, for callers that need no
    // pointer: the point is made when first asked for.
    void appendValues(double x, double y) { m_points.appendPlain(x, y); }
    // The argument, first value and number of values of point index (inside
    // the table), read without making a point that was not asked for yet.
    void values(int index, double *x, double *y, int *numValue) const
    {
        m_points.values(index, x, y, numValue);
    }
    ChartDataPoint *appendXYY1(double x, double y, double y1, const QString &label,
                               const QColor &color);
    ChartDataPoint *appendXYY1Y2Y3(const QString &argX, double y, double y1, double y2, double y3,
                                   const QString &label, const QColor &color);
    ChartDataPoint *appendValue(double y, bool special, const QString &label, const QColor &color);
    ChartDataPoint *appendAxisPoint(double y, const QString &axisLabel);
    // Return the number of points added (0 when the lists do not match).
    int appendXYLists(const QList<double> &xvalues, const QList<double> &yvalues,
                      const QList<QString> &labels, const QList<QColor> &colors);
    int appendPointList(const QList<QPointF> &values, const QList<QString> &labels,
                        const QList<QColor> &colors);
    // False for an index outside 0 .. count().
    bool insertPoint(int index, const ChartDataPoint &point);
    // Like insertPoint, but keeps every value, label and colour of the point;
    // a point added at the end takes its position as index, like an append.
    bool insertCopy(int index, const ChartDataPoint &point);
    // Gives the stored point at index the values, labels and colour of point;
    // it keeps its place, link and index. False outside the table.
    bool replacePoint(int index, const ChartDataPoint &point);
    // False for indexes outside the table.
    bool removeAt(int index);
    bool removeRange(int index, int n);
    // n points of an argument and a value each at index, in one step, like n
    // appendValues there. False for an index outside 0 .. count().
    bool insertValues(int index, const double *x, const double *y, int n);
    void clear();
    void reserve(int size);
    QList<ChartDataPoint> points() const;

    void setName(const QString &name);
    const QString &name() const { return m_name; }
    void setLegendText(const QString &text);
    const QString &legendText() const { return m_legendText; }
    void setPointLegendFormat(const QString &format);
    const QString &pointLegendFormat() const { return m_pointLegendFormat; }

    void setPaletteIndex(int index) { m_paletteIndex = index; }
    int paletteIndex() const { return m_paletteIndex; }
    void setPointPaletteIndex(int index, int paletteIndex);

    void setSeries(ChartSeries *series);
    ChartSeries *series() const { return m_series; }
    void requestUpdate();
    // Points an application adds to a shown series show on the next picture;
    // a long run of adds asks the chart once until it builds its items again.
    void noteAdded()
    {
        if (m_addedSinceBuild)
            return;
        m_addedSinceBuild = true;
        requestUpdate();
    }
    void noteBuilt() { m_addedSinceBuild = false; }

    // The argument of a point read from a number (a date as milliseconds
    // since the epoch), with the text a qualitative axis shows for it; a
    // null text is made from the number when first asked for.
    static void setNumberArgument(ChartDataPoint &point, double value, const QString &text);
    // What the value setters store, without asking for a new picture: the
    // readers of a bound model store while the picture is being made.
    static void storeValueX(ChartDataPoint &point, double value)
    {
        if (point.m_axisLabelPending)
            point.axisLabelX();
        point.m_valueX = value;
        point.m_argumentPlaced = false;
    }
    static void storeValueY(ChartDataPoint &point, double value)
    {
        if (point.m_numValue <= 1)
            point.m_valueY = value;
    }
    // What a qualitative axis groups a point by: its text when it was given
    // one as argument, else its number.
    static bool hasTextArgument(const ChartDataPoint &point) { return point.m_textArgument; }
    static double numberArgument(const ChartDataPoint &point)
    {
        return point.m_argumentPlaced ? point.m_argument : point.m_valueX;
    }
    // Gives the point its category's place as argument value; its number
    // and its text stay for the next grouping.
    static void placeInCategory(ChartDataPoint &point, double place);
    // Reads the point's argument again for another scale: a number stands
    // where it was given, not at its category's place; a text argument is
    // read on a date-time scale as a text given there is (a date, a number,
    // or no value) and, as text, is the number it reads as on the others.
    static void rereadArgument(ChartDataPoint &point, int scaleType);

private:
    friend class ChartPointBlocks;
    ChartDataPoint *store(const ChartDataPoint &point);
    // Gives a default-made slot the values and link of a point appended with
    // an argument and a value only, at index.
    void linkPlain(ChartDataPoint &slot, double x, double y, int index);

    ChartSeries *m_series = nullptr;
    ChartPointBlocks m_points { this };
    QString m_name;
    QString m_legendText;
    QString m_pointLegendFormat;
    int m_paletteIndex = 0;
    bool m_addedSinceBuild = false;
};

#endif // CHARTDATATABLE_P_H
