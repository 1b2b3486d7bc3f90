// Greedy placement of the point labels of a view (ChartViewItem::arrangeLabels).
#include "chart2dviewserieslabelitem_p.h"
#include "chartdatapoint.h"
#include "chartseries.h"
#include "chartseries2d.h"
#include "chartserieslabelitem_p.h"
#include "chartseriespointitem_p.h"
#include "chartview.h"
#include "chartviewitem_p.h"

#include <QtCore/QHash>
#include <QtCore/QRect>
#include <QtCore/QVarLengthArray>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Occupied rectangles bucketed by a uniform grid, so that each candidate
// position looks only at the rectangles near it. Every answer is the one a
// linear scan of the region's candidates would give.
class OccupiedIndex
{
public:
    void append(const QRect &r)
    {
        const int id = int(m_rects.size());
        m_rects.push_back(r);
        if (cellCount(r) > MaxCells) {
            m_oversized.push_back(id);
            return;
        }
        forCells(r, [&](quint64 key) { m_cells[key].append(id); });
    }

    // Whether a rectangle placed before meets both r and the label's search
    // region: exactly the test against the region's candidate list, without
    // walking that list.
    bool anyIntersecting(const QRect &r, const QRect &region) const
    {
        auto hits = [&](int id) {
            const QRect &o = m_rects[size_t(id)];
            return o.intersects(r) && o.intersects(region);
        };
        if (cellCount(r) > MaxCells) {
            for (int id = 0; id < int(m_rects.size()); ++id)
                if (hits(id))
                    return true;
            return false;
        }
        for (int id : m_oversized)
            if (hits(id))
                return true;
        bool found = false;
        forCells(r, [&](quint64 key) {
            if (found)
                return;
            const auto it = m_cells.constFind(key);
            if (it == m_cells.constEnd())
                return;
            for (int id : it.value()) {
                if (hits(id)) {
                    found = true;
                    return;
                }
            }
        });
        return found;
    }

private:
    static constexpr int CellSize = 64;
    static constexpr qint64 MaxCells = 4096;

    static qint64 cell(int v) { return qint64(std::floor(double(v) / CellSize)); }
    static qint64 cellCount(const QRect &r)
    {
        if (r.isEmpty())
            return 0;
        return (cell(r.right()) - cell(r.left()) + 1) * (cell(r.bottom()) - cell(r.top()) + 1);
    }
    template <typename F>
    static void forCells(const QRect &r, F f)
    {
        if (r.isEmpty())
            return;
        for (qint64 y = cell(r.top()); y <= cell(r.bottom()); ++y)
            for (qint64 x = cell(r.left()); x <= cell(r.right()); ++x)
                f((quint64(quint32(qint32(x))) << 32) | quint64(quint32(qint32(y))));
    }

    std::vector<QRect> m_rects;
    std::vector<int> m_oversized;
    QHash<quint64, QList<int>> m_cells;
};

qint64 clampWide(qint64 v, qint64 limit)
{
    return qBound(-limit, v, limit);
}

} // namespace

void ChartViewItem::arrangeLabels()
{
    if (!m_view || !m_labelsItem)
        return;
    bool any = false;
    for (ChartSeries *series : m_view->series()) {
        if (!series || !series->isVisible() || series->inherits("ChartBarSeries2D"))
            continue;
        any = true;
        break;
    }
    if (!any)
        return;

    QList<ChartLabelLayout *> records;
    for (GraphicsItem *item : m_labelsItem->childItems()) {
        auto *label = qobject_cast<ChartSeriesLabelItem *>(item);
        if (!label)
            continue;
        ChartLabelLayout *record = label->layoutRecord();
        ChartSeriesPointItem *pointItem = label->pointItem();
        if (!record || !pointItem || !pointItem->point())
            continue;
        if (auto *s2d = qobject_cast<ChartSeries2D *>(pointItem->point()->series())) {
            if (!s2d->isVisible())
                continue;
        }
        records.append(record);
    }

    OccupiedIndex occupied;
    for (ChartLabelLayout *r : std::as_const(records)) {
        const int k = int(r->markerSize.width() * 0.5 + 4.0);
        const int l = int(r->markerSize.height() * 0.5 + 4.0);
        occupied.append(QRect(r->anchor, r->anchor).adjusted(-k, -l, k, l));
    }

    for (ChartLabelLayout *r : std::as_const(records)) {
        const int L = r->lineLength;
        const int start = int(std::trunc(qBound(-1e9, r->startAngle, 1e9)));
        const int range = qBound(0, r->angleRange, 360);
        const int end = start + range;
        int angleStep = range / 20;
        if (angleStep == 0)
            angleStep = range;
        const qint64 lmax = r->distanceScaling
            ? qint64(qBound(100, r->maximumDistance, 1000)) * L / 100
            : L;
        const int Lmax = int(clampWide(lmax, std::numeric_limits<int>::max() / 8));
        int lengthStep = (Lmax - L) / 10;
        if (lengthStep == 0)
            lengthStep = Lmax - L;
        const int w2 = r->labelSize.width() / 2;
        const int h2 = r->labelSize.height() / 2;
        const qint64 reachX = 3 * qint64(Lmax) + w2;
        const qint64 reachY = 3 * qint64(Lmax) + h2;
        const qint64 lim = std::numeric_limits<int>::max() / 2;
        const QRect region(QPoint(int(clampWide(r->anchor.x() - reachX, lim)),
                                  int(clampWide(r->anchor.y() - reachY, lim))),
                           QPoint(int(clampWide(r->anchor.x() + reachX, lim)),
                                  int(clampWide(r->anchor.y() + reachY, lim))));

        // The directions are the same at every distance: work them out once.
        struct Direction
        {
            int angle;
            double c;
            double s;
        };
        QVarLengthArray<Direction, 48> directions;
        for (int a = start; a <= end; a += angleStep) {
            const double rad = a * 3.14159265358979323846 / 180.0;
            directions.append({ a, std::cos(rad), std::sin(rad) });
            if (angleStep == 0)
                break;
        }

        bool placed = false;
        const bool scaleDistance = r->distanceScaling && lengthStep != 0;
        for (int d = L; d <= Lmax && !placed; d += lengthStep) {
            for (const Direction &direction : std::as_const(directions)) {
                const int a = direction.angle;
                const double c = direction.c;
                const double s = direction.s;
                const int cx = int(std::trunc(d * c + r->anchor.x()));
                const int cy = int(std::trunc(r->anchor.y() - d * s));
                QRect R(QPoint(cx - w2, cy - h2), QPoint(cx + w2, cy + h2));
                R.translate(int(std::trunc(w2 * c)), int(std::trunc(-h2 * s)));
                if (!occupied.anyIntersecting(R, region)) {
                    occupied.append(R.adjusted(-4, -4, 4, 4));
                    r->angle = a;
                    r->placed = true;
                    if (r->distanceScaling)
                        r->distance = d;
                    placed = true;
                    break;
                }
            }
            if (!scaleDistance)
                break;
        }
        if (!placed) {
            r->angle = -1;
            r->placed = false;
            r->distance = std::numeric_limits<double>::max();
        }
    }
}
