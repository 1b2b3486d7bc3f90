/*
 * Stores a series' points in blocks of 1024 with one movable gap of free slots, and builds the
 * table's operations on them. A block holds either bare argument and value pairs or made points;
 * pairs become points when one is asked for, and a made block does not turn back. Reads and
 * appends close the gap first, while insertions and removals move it and leave it open. Inserting
 * and replacing ask the series for an update; appending, removing and clearing leave that to the
 * caller.
 */
#include "chartdatatable_p.h"
#include "chart.h"
#include "chartseries.h"
#include "chartmodelcontroller_p.h"
#include "chartseries2d.h"

#include <QtCore/QVariant>

#include <cmath>

#include <limits>

// Reached when the last block is full or already holds made points. With 1024 points stored,
// m_size >> Shift is 1, one past the only block, so a new block of pairs is added and the point
// takes its slot 0.
void ChartPointBlocks::appendPlainSlow(double x, double y)
{
    const int block = m_size >> Shift;
    if (block == int(m_blocks.size()))
        m_blocks.emplace_back().plain.reset(new Plain[BlockSize]);
    Block &b = m_blocks[size_t(block)];
    if (b.points)
        m_table->linkPlain(b.points[m_size & Mask], x, y, m_size);
    else
        b.plain[m_size & Mask] = { x, y };
    ++m_size;
}

void ChartPointBlocks::makePoints(int block) const
{
    Block &b = m_blocks[size_t(block)];
    b.points.reset(new ChartDataPoint[BlockSize]);
    const int first = block << Shift;
    // Pairs past the last used place were never written, so they must not be read. With 1500
    // points and no gap, block 1 starts at 1024 and has 476 to convert.
    const int n = qMin(BlockSize, m_size + m_gapSize - first);
    for (int i = 0; i < n; ++i) {
        const int place = first + i;
        if (place >= m_gapStart && place < m_gapStart + m_gapSize)
            continue; // a free slot stays a default point
        // Points behind the gap lie m_gapSize places above their index: with a gap of 10 at 1000,
        // place 1010 holds point 1000.
        const int index = place < m_gapStart ? place : place - m_gapSize;
        m_table->linkPlain(b.points[i], b.plain[i].x, b.plain[i].y, index);
    }
    // Dropping the pairs leaves one representation per block; the rest of the class tells the two
    // kinds apart by whether points is set.
    b.plain.reset();
}

void ChartPointBlocks::makeAllPoints() const
{
    for (int block = 0; block < int(m_blocks.size()); ++block) {
        if (!m_blocks[size_t(block)].points)
            makePoints(block);
    }
}

// Also true when there are no blocks, so the first insertion of pairs into an empty table creates
// blocks of pairs.
bool ChartPointBlocks::allPlain() const
{
    for (const Block &b : m_blocks) {
        if (b.points)
            return false;
    }
    return true;
}

void ChartPointBlocks::moveGapTo(int index) const
{
    // An empty gap can be put anywhere without moving a point.
    if (m_gapSize == 0 || index == m_gapStart) {
        m_gapStart = index;
        return;
    }
    // A pair cannot be copied into a made slot or back, so a mix of blocks is first turned into
    // points throughout.
    const bool plain = allPlain();
    if (!plain)
        makeAllPoints();
    const int g = m_gapSize;
    if (index < m_gapStart) {
        // From the top down: the places written may be ones still to read.
        for (int place = m_gapStart - 1; place >= index; --place) {
            if (plain)
                plainSlot(place + g) = plainSlot(place);
            else
                slot(place + g) = slot(place);
        }
    } else {
        // Here the sources lie above the targets, so going upwards reads a place before it is
        // overwritten.
        for (int place = m_gapStart; place < index; ++place) {
            if (plain)
                plainSlot(place) = plainSlot(place + g);
            else
                slot(place) = slot(place + g);
        }
    }
    m_gapStart = index;
}

// Const reads end up here too, so reading one table from two threads at once can change the blocks
// under both.
void ChartPointBlocks::closeGapSlow() const
{
    moveGapTo(m_size);
    // Rounds up to whole blocks: 1024 points keep one block, 1025 keep two. Blocks that held
    // nothing but free slots are freed.
    m_blocks.resize(size_t((m_size + Mask) >> Shift));
    // Slots past the end hold no texts or links.
    const int kept = qMin(m_size + m_gapSize, int(m_blocks.size()) << Shift);
    if (!allPlain()) {
        // Moved and removed points leave their old contents in the free slots. A later append
        // relies on a default slot: linkPlain() does not clear texts, and init() would take a
        // leftover argument text for a text argument.
        for (int place = m_size; place < kept; ++place)
            slot(place) = ChartDataPoint();
    }
    // Cleared last, because slot() above may still make a block's points, and makePoints() needs
    // the gap to skip the free places.
    m_gapSize = 0;
}

// A gap that is already large enough is just moved; otherwise it is widened at the end first.
void ChartPointBlocks::openGap(int index, int n)
{
    if (m_gapSize < n) {
        // New blocks join the gap at the end; room for half as many points
        // again keeps a run of insertions from growing the blocks each time.
        moveGapTo(m_size);
        // Taken before blocks are added, so that new ones match: a table of pairs stays one, and
        // otherwise made points are added.
        const bool plain = allPlain();
        const qint64 needed = qint64(m_size) + n;
        // For one point added to 3000, needed is 3001 and roomy is 4501, which takes five blocks
        // and leaves a gap of 2120 slots.
        const qint64 roomy = needed + qMax(n, m_size / 2);
        // Held a block below the int range, because rounding up to whole blocks can add up to 1023
        // slots.
        const qint64 limit = qint64(std::numeric_limits<int>::max()) - BlockSize;
        const qint64 capacity = qMax(needed, qMin(roomy, limit));
        while (qint64(m_blocks.size()) * BlockSize < capacity) {
            if (plain)
                m_blocks.emplace_back().plain.reset(new Plain[BlockSize]);
            else
                m_blocks.emplace_back().points.reset(new ChartDataPoint[BlockSize]);
        }
        m_gapStart = m_size;
        // The new gap also takes in the unused tail of what was the last block.
        m_gapSize = int(m_blocks.size()) * BlockSize - m_size;
    }
    moveGapTo(index);
}

ChartDataPoint &ChartPointBlocks::insert(int index, ChartDataPoint point)
{
    // A full point needs a made slot, so the pairs are converted before the gap is opened.
    makeAllPoints();
    openGap(index, 1);
    ChartDataPoint &s = slot(m_gapStart);
    s = point;
    // The gap now starts right behind the new point, so inserting next at index + 1 moves nothing,
    // and closing the gap leaves this point where it is.
    ++m_gapStart;
    --m_gapSize;
    ++m_size;
    return s;
}

void ChartPointBlocks::insertPlain(int index, const double *x, const double *y, int n)
{
    if (n <= 0)
        return;
    openGap(index, n);
    const bool plain = allPlain();
    for (int i = 0; i < n; ++i) {
        const int place = m_gapStart + i;
        if (plain) {
            plainSlot(place) = { x[i], y[i] };
        } else {
            ChartDataPoint &s = slot(place);
            // The free slot may still hold a moved or removed point, and linkPlain() expects a
            // default one.
            s = ChartDataPoint();
            m_table->linkPlain(s, x[i], y[i], index + i);
        }
    }
    m_gapStart += n;
    m_gapSize -= n;
    m_size += n;
}

// Removal copies only the points between the old gap and the end of the removed run. After
// erase(5, 2) on a closed table the gap covers places 5 and 6; erase(6, 1) then moves two points
// down and leaves a gap of 3 at 6.
void ChartPointBlocks::erase(int index, int n)
{
    if (n <= 0)
        return;
    // The removed points join the gap; what they held goes when it closes.
    moveGapTo(index + n);
    m_gapStart = index;
    m_gapSize += n;
    m_size -= n;
}

ChartDataTablePrivate::ChartDataTablePrivate() = default;

ChartDataTablePrivate::~ChartDataTablePrivate() = default;

// Asking for a point closes the gap and makes the points of its whole block; values() reads the
// numbers without making any.
ChartDataPoint *ChartDataTablePrivate::at(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    return &m_points[index];
}

const ChartDataPoint *ChartDataTablePrivate::at(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &m_points[index];
}

ChartDataPoint *ChartDataTablePrivate::store(const ChartDataPoint &point)
{
    ChartDataPoint &stored = m_points.append(point);
    // Appending assigned the whole source point, its link and index included, so both are set
    // afterwards.
    stored.m_table = this;
    stored.m_index = count() - 1;
    return &stored;
}

ChartDataPoint *ChartDataTablePrivate::appendXY(double x, double y, const QString &label,
                                                const QColor &color)
{
    // Made in its slot, as the constructor would: long series are bound
    // point by point, and a temporary and its copy cost more than the values.
    ChartDataPoint &stored = m_points.appendSlot();
    stored.m_valueX = x;
    stored.m_valueY = y;
    if (!label.isNull())
        stored.setLabel(label); // not linked yet: asks for no update
    // init() keeps the label set above but clears colour, link and index, so those three have to
    // follow it.
    stored.init();
    stored.m_color = color;
    stored.m_table = this;
    stored.m_index = count() - 1;
    return &stored;
}

void ChartDataTablePrivate::linkPlain(ChartDataPoint &slot, double x, double y, int index)
{
    // What appendXY gives a point without label or colour.
    slot.m_valueX = x;
    slot.m_valueY = y;
    // Runs before the link and index are set, as it clears both. It leaves texts and m_numValue
    // alone, which is why the slot has to be a default point.
    slot.init();
    slot.m_table = this;
    slot.m_index = index;
}

ChartDataPoint *ChartDataTablePrivate::appendXYY1(double x, double y, double y1,
                                                  const QString &label, const QColor &color)
{
    return store(ChartDataPoint(x, y, y1, label, color));
}

ChartDataPoint *ChartDataTablePrivate::appendXYY1Y2Y3(const QString &argX, double y, double y1,
                                                      double y2, double y3, const QString &label,
                                                      const QColor &color)
{
    return store(ChartDataPoint(argX, y, y1, y2, y3, label, color));
}

ChartDataPoint *ChartDataTablePrivate::appendValue(double y, bool special, const QString &label,
                                                   const QColor &color)
{
    ChartDataPoint *point = store(ChartDataPoint(0.0, y, label, color));
    point->m_special = special;
    return point;
}

ChartDataPoint *ChartDataTablePrivate::appendAxisPoint(double y, const QString &axisLabel)
{
    ChartDataPoint *point = store(ChartDataPoint(0.0, y, QString(), QColor()));
    // Makes the text the argument but leaves the number at 0, even for a text that starts with a
    // number.
    point->setAxisLabelX(axisLabel);
    return point;
}

int ChartDataTablePrivate::appendXYLists(const QList<double> &xvalues,
                                         const QList<double> &yvalues,
                                         const QList<QString> &labels,
                                         const QList<QColor> &colors)
{
    const qsizetype n = xvalues.size();
    // Sizes are checked before anything is added, so lists that do not match leave the table as it
    // was.
    if (yvalues.size() != n || (!labels.isEmpty() && labels.size() != n)
        || (!colors.isEmpty() && colors.size() != n))
        return 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QString label = labels.isEmpty() ? QString() : labels.at(i);
        const QColor color = colors.isEmpty() ? QColor() : colors.at(i);
        // Points without label or colour stay pairs. Of 3000 points added to an empty table, one
        // label at 1500 makes points of block 1 alone; blocks 0 and 2 keep their pairs.
        if (label.isNull() && !color.isValid())
            appendValues(xvalues.at(i), yvalues.at(i));
        else
            appendXY(xvalues.at(i), yvalues.at(i), label, color);
    }
    return int(n);
}

int ChartDataTablePrivate::appendPointList(const QList<QPointF> &values,
                                           const QList<QString> &labels,
                                           const QList<QColor> &colors)
{
    const qsizetype n = values.size();
    if (n == 0 || (!labels.isEmpty() && labels.size() != n)
        || (!colors.isEmpty() && colors.size() != n))
        return 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QString label = labels.isEmpty() ? QString() : labels.at(i);
        const QColor color = colors.isEmpty() ? QColor() : colors.at(i);
        if (label.isNull() && !color.isValid())
            appendValues(values.at(i).x(), values.at(i).y());
        else
            appendXY(values.at(i).x(), values.at(i).y(), label, color);
    }
    return int(n);
}

bool ChartDataTablePrivate::insertPoint(int index, const ChartDataPoint &point)
{
    if (index < 0 || index > count())
        return false;
    // Takes over just the argument and the first value; the index stays at the -1 that init()
    // gives.
    ChartDataPoint p(point.valueX(), point.numValue() >= 1 ? point.valueY() : 0.0, QString(),
                     QColor());
    p.m_table = this;
    m_points.insert(index, p);
    requestUpdate();
    return true;
}

bool ChartDataTablePrivate::insertCopy(int index, const ChartDataPoint &point)
{
    if (index < 0 || index > count())
        return false;
    // Read before the insertion, which raises count().
    const bool atEnd = index == count();
    ChartDataPoint &stored = m_points.insert(index, point);
    stored.m_table = this;
    stored.m_index = atEnd ? index : -1;
    requestUpdate();
    return true;
}

bool ChartDataTablePrivate::replacePoint(int index, const ChartDataPoint &point)
{
    ChartDataPoint *stored = at(index);
    if (!stored)
        return false;
    // The assignment below overwrites index and palette index with those of the source, so they
    // are saved here and put back.
    const int storedIndex = stored->m_index;
    const int palette = stored->m_paletteIndex;
    *stored = point;
    stored->m_table = this;
    stored->m_index = storedIndex;
    stored->m_paletteIndex = palette;
    requestUpdate();
    return true;
}

bool ChartDataTablePrivate::insertValues(int index, const double *x, const double *y, int n)
{
    // The room left is found by subtracting, since count() + n could overflow.
    if (index < 0 || n < 0 || index > count() || n > std::numeric_limits<int>::max() - count())
        return false;
    m_points.insertPlain(index, x, y, n);
    requestUpdate();
    return true;
}

bool ChartDataTablePrivate::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    // Points behind the removed one keep their stored m_index; indexOf() finds the current
    // position.
    m_points.erase(index, 1);
    return true;
}

bool ChartDataTablePrivate::removeRange(int index, int n)
{
    if (n == 0)
        return true;
    // count() - n is negative when n exceeds the count, so the same test refuses that too: with 10
    // points and n = 12, index 0 is greater than -2.
    if (index < 0 || n < 0 || index > count() - n)
        return false;
    m_points.erase(index, n);
    return true;
}

void ChartDataTablePrivate::clear()
{
    m_points.clear();
}

void ChartDataTablePrivate::reserve(int size)
{
    // Blocks are allocated as points arrive; nothing to reserve up front.
    Q_UNUSED(size);
}

// Makes the points of every block in use. The copies share their texts with the table's points and
// keep the link to it.
QList<ChartDataPoint> ChartDataTablePrivate::points() const
{
    QList<ChartDataPoint> list;
    list.reserve(m_points.size());
    for (int i = 0; i < m_points.size(); ++i)
        list.append(m_points[i]);
    return list;
}

void ChartDataTablePrivate::setName(const QString &name)
{
    m_name = name;
    requestUpdate();
}

void ChartDataTablePrivate::setLegendText(const QString &text)
{
    m_legendText = text;
    requestUpdate();
}

void ChartDataTablePrivate::setPointLegendFormat(const QString &format)
{
    m_pointLegendFormat = format;
    requestUpdate();
}

void ChartDataTablePrivate::setPointPaletteIndex(int index, int paletteIndex)
{
    if (ChartDataPoint *point = at(index))
        point->m_paletteIndex = paletteIndex;
}

void ChartDataTablePrivate::setSeries(ChartSeries *series)
{
    if (!series)
        return;
    m_series = series;
    requestUpdate();
}

// Does nothing until setSeries() has given the table a series.
void ChartDataTablePrivate::requestUpdate()
{
    if (m_series)
        m_series->internalUpdate(ChartObject::UpdateView);
}

void ChartDataTablePrivate::setNumberArgument(ChartDataPoint &point, double value, const QString &text)
{
    point.m_valueX = value;
    // The new number replaces any category place; m_argument is read only while this flag is set.
    point.m_argumentPlaced = false;
    point.m_textArgument = false;
    point.m_axisLabelX = text;
    point.m_axisLabelPending = text.isNull();
}

void ChartDataTablePrivate::rereadArgument(ChartDataPoint &point, int scaleType)
{
    // Undone first, so that a number argument is back at its given value before the early return
    // below.
    if (point.m_argumentPlaced) {
        point.m_valueX = point.m_argument;
        point.m_argumentPlaced = false;
    }
    if (!point.m_textArgument)
        return;
    const QString &text = point.axisLabelX();
    // On a date-time scale the text is read as it is when added there: the
    // time it names, its number, or no value.
    if (scaleType == ChartSeries2D::ScaleDateTime) {
        point.m_valueX = ChartModelControllerPrivate::dateTimeTextValue(text);
        return;
    }
    // Back on a scale of numbers, a text read as a date or as none is its
    // number again.
    const double date = ChartModelControllerPrivate::dateTextValue(text);
    // A text that was read as its plain number, or whose value was set since to something else,
    // matches neither test and keeps its value.
    if (std::isnan(point.m_valueX) || (!std::isnan(date) && point.m_valueX == date))
        point.m_valueX = ChartModelControllerPrivate::numberValue(QVariant(text));
}

void ChartDataTablePrivate::placeInCategory(ChartDataPoint &point, double place)
{
    // The text of a number is made from the number, not from the place.
    if (point.m_axisLabelPending)
        point.axisLabelX();
    // Saved on the first placement only, or a second grouping would store a place as the argument.
    // A point given 2010, placed at 3 and then at 1, still has 2010 in m_argument.
    if (!point.m_argumentPlaced) {
        point.m_argument = point.m_valueX;
        point.m_argumentPlaced = true;
    }
    point.m_valueX = place;
}
