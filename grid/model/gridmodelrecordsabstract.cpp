/*
 * Orders records by their model indexes and meters the progress of a sort. A comparison first
 * weighs pinned positions, then lifts the deeper index to the depth of the other, climbs to a
 * common parent and applies the sort rules there, with the model row as the last tie-breaker. The
 * progress counter turns steps into whole percents and emits them through the controller, whose
 * stamp it checks after each signal to learn whether the sort may go on. The record list owns its
 * two rule objects, while the controller and model are only borrowed.
 */
#include "gridmodelrecordsabstract_p.h"

#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridrecordspinnedrowsrule_p.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"

#include <cmath>

GridSortProgress::GridSortProgress(GridModelController *controller, int records)
    : controller(controller)
    , stamp(controller ? controller->m_recordsStamp : 0)
    , total(1)
    , done(0)
    , lastPercent(0)
    , nextReport(0)
{
    // The total estimates the work as n/3 + n·ln(n)/3 steps. For 300 records that is 100 + 570 =
    // 670, and the first report is due at step (670 + 99) / 100 = 7, the first where done * 100 /
    // total reaches 1.
    const double n = double(qMax(0, records));
    const double logTerm = n > 0 ? std::round(n * std::log(n) / 3.0) : 0.0;
    total = qMax<qint64>(1, qint64(records / 3) + qint64(logTerm));
    nextReport = (total + 99) / 100;
}

void GridSortProgress::report()
{
    if (stopped)
        return;
    // The total is only an estimate, so done can run past it; the cap keeps the percentage at 100.
    const int percent = int(qMin<qint64>(100, done * 100 / total));
    if (percent > lastPercent) {
        lastPercent = percent;
        if (controller) {
            Q_EMIT controller->sortProgress(percent);
            // A receiver that spins the event loop may have run anything.
            stopped = !controller || controller->m_recordsStamp != stamp;
        }
    }
    // Steps needed for the next whole percent.
    nextReport = (qint64(lastPercent + 1) * total + 99) / 100;
}

void GridSortProgress::advanceTo(double fraction)
{
    const qint64 target = qint64(qBound(0.0, fraction, 1.0) * double(total));
    // Progress never runs backwards: a fraction behind the steps already counted is ignored.
    if (target <= done)
        return;
    done = target;
    if (done >= nextReport)
        report();
}

void GridSortProgress::finish()
{
    // A sort that took fewer steps than estimated still ends with a 100 signal, sent once; a
    // stopped sort sends nothing more.
    if (!stopped && lastPercent != 100) {
        lastPercent = 100;
        if (controller) {
            Q_EMIT controller->sortProgress(100);
            stopped = !controller || controller->m_recordsStamp != stamp;
        }
    }
}

GridModelRecordsAbstract::GridModelRecordsAbstract()
    : m_controller(nullptr)
    , m_model(nullptr)
    , m_sortRules(new GridSortColumnRules)
    , m_pinnedRowsRule(nullptr)
{
}

GridModelRecordsAbstract::~GridModelRecordsAbstract()
{
    delete m_pinnedRowsRule;
    delete m_sortRules;
}

GridModelController *GridModelRecordsAbstract::controller() const
{
    return m_controller;
}

QAbstractItemModel *GridModelRecordsAbstract::model() const
{
    return m_model;
}

const QModelIndex &GridModelRecordsAbstract::root() const
{
    return m_root;
}

GridSortColumnRules *GridModelRecordsAbstract::sortRules() const
{
    return m_sortRules;
}

GridRecordsPinnedRowsRule *GridModelRecordsAbstract::pinnedRowsRule() const
{
    return m_pinnedRowsRule;
}

void GridModelRecordsAbstract::setup(GridModelController *controller, QAbstractItemModel *model,
                                     const QModelIndex &root)
{
    m_controller = controller;
    m_model = model;
    m_root = root;
}

void GridModelRecordsAbstract::setRoot(const QModelIndex &root)
{
    m_root = root;
}

int GridModelRecordsAbstract::compare(int a, int b) const
{
    return compareIndexes(modelIndex(a, 0), modelIndex(b, 0));
}

int GridModelRecordsAbstract::compareIndexes(const QModelIndex &left,
                                             const QModelIndex &right) const
{
    if (left == right)
        return 0;
    if (m_pinnedRowsRule && !m_pinnedRowsRule->isEmpty()) {
        const auto sign = [this](const QModelIndex &index) {
            switch (m_pinnedRowsRule->positionOf(index)) {
            case Orvane::AtBeginning:
                return -1;
            case Orvane::AtEnd:
                return 1;
            default:
                return 0;
            }
        };
        // Pinned rows compare by the difference of their signs: a row at the end against an
        // unpinned one gives 1 - 0, so it sorts later. Rows with equal signs fall through to the
        // normal order.
        const int l = sign(left);
        const int r = sign(right);
        if (l != r)
            return l - r;
    }
    const int a = depth(left);
    const int b = depth(right);
    QModelIndex x = left;
    QModelIndex y = right;
    for (int i = a; i > b; --i)
        x = x.parent();
    for (int i = b; i > a; --i)
        y = y.parent();
    const int c = compareSiblingIndexes(x, y);
    // A zero here means that one index is an ancestor of the other, so the shallower goes first:
    // depths 1 and 3 give -2.
    return c != 0 ? c : a - b;
}

int GridModelRecordsAbstract::compareSiblingIndexes(const QModelIndex &left,
                                                    const QModelIndex &right) const
{
    if (left == right)
        return 0;
    const QModelIndex lp = left.parent();
    const QModelIndex rp = right.parent();
    // The climb needs both indexes at the same depth, which compareIndexes() arranges, so that
    // they meet under one parent.
    if (lp != rp)
        return compareSiblingIndexes(lp, rp);
    // Group rules order only the direct children of the root. With two group rules, deeper rows
    // start at rule 2.
    const int start = lp == m_root ? 0 : m_sortRules->groupRulesCount();
    for (int i = start; i < m_sortRules->count(); ++i) {
        const GridSortColumnRule &rule = m_sortRules->rule(i);
        if (!rule.dataBinding)
            continue;
        QVariant l;
        QVariant r;
        rule.dataBinding->getValue(left, rule.dataBinding->sortRole(), l);
        rule.dataBinding->getValue(right, rule.dataBinding->sortRole(), r);
        const int e = orv_compareVariants(l, r, rule.caseSensitivity, rule.localeAware);
        if (e != 0)
            return rule.order == Orvane::SortAscending ? e : -e;
    }
    // Ties keep the model's row order, even under a descending rule, because this difference is
    // not negated.
    return left.row() - right.row();
}
