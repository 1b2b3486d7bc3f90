// Filters, summaries and removals with a selection on a flat table of
// 1,000,000 rows (int, double, text), against QSortFilterProxyModel with the
// same test in filterAcceptsRow (or its own filter by a regular expression
// for a Like with wildcards), against a full summary pass, and against the
// same removal without a selection.
#include "orvanebench.h"

#include "gridcellselectionrange.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridselection.h"
#include "gridsummary.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSortFilterProxyModel>
#include <QtTest/QTest>

#include <memory>
#include <vector>

namespace {

const int Rows = 1000000;
enum Column { IntColumn, DoubleColumn, TextColumn, ColumnCount };

class BenchModel : public QAbstractTableModel
{
public:
    explicit BenchModel(int rows)
    {
        QRandomGenerator random(42);
        for (int r = 0; r < rows; ++r) {
            m_ints.push_back(int(random.bounded(100)));
            m_doubles.push_back(random.generateDouble() * 1000.0);
            m_texts.push_back(QStringLiteral("Item %1").arg(random.bounded(20000)));
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_ints.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        const size_t r = size_t(index.row());
        switch (index.column()) {
        case IntColumn:
            return m_ints[r];
        case DoubleColumn:
            return m_doubles[r];
        default:
            return m_texts[r];
        }
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role != Qt::EditRole)
            return false;
        const size_t r = size_t(index.row());
        switch (index.column()) {
        case IntColumn:
            m_ints[r] = value.toInt();
            break;
        case DoubleColumn:
            m_doubles[r] = value.toDouble();
            break;
        default:
            m_texts[r] = value.toString();
            break;
        }
        Q_EMIT dataChanged(index, index);
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_ints.erase(m_ints.begin() + row, m_ints.begin() + row + count);
        m_doubles.erase(m_doubles.begin() + row, m_doubles.begin() + row + count);
        m_texts.erase(m_texts.begin() + row, m_texts.begin() + row + count);
        endRemoveRows();
        return true;
    }

private:
    std::vector<int> m_ints;
    std::vector<double> m_doubles;
    std::vector<QString> m_texts;
};

const QString LikeText = QStringLiteral("item 1");
const double Low = 100.0;
const double High = 500.0;

// The same test as the grid's filter: the text contains the value without
// regard to case, and the number lies within the range.
class FilterProxy : public QSortFilterProxyModel
{
public:
    void refilter() { invalidateFilter(); }
    bool accepts(int row) const { return filterAcceptsRow(row, QModelIndex()); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QAbstractItemModel *m = sourceModel();
        if (!m->index(row, TextColumn, parent).data().toString().contains(LikeText, Qt::CaseInsensitive))
            return false;
        const double v = m->index(row, DoubleColumn, parent).data().toDouble();
        return v >= Low && v <= High;
    }
};

// The text matched by a regular expression.
class RegexProxy : public QSortFilterProxyModel
{
public:
    explicit RegexProxy(const QRegularExpression &pattern) : m_pattern(pattern) {}
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return m_pattern.match(sourceModel()->index(row, TextColumn, parent).data().toString()).hasMatch();
    }

private:
    QRegularExpression m_pattern;
};

// Times the controller's filter switched on against the proxy filtering
// again, checks that both keep the same rows, reports, and gives the proxy's time.
template <class Proxy>
double filterAgainst(BenchModel &model, GridModelController &controller, Proxy &proxy, const QString &what,
                     const QString &peerName)
{
    GridFilter *filter = controller.filter();
    const double ours = OrvaneBench::nsOnceAfter([&] { filter->setActive(false); }, [&] { filter->setActive(true); });
    proxy.setSourceModel(&model);
    proxy.rowCount();
    const double peer = OrvaneBench::nsOnce([&] {
        proxy.refilter();
        proxy.rowCount();
    });
    [&] {
        QCOMPARE(controller.getRecordCount(), proxy.rowCount());
        QVERIFY(proxy.rowCount() > 0);
    }();
    OrvaneBench::report(QStringLiteral("filter 1M rows, %1").arg(what), ours, peerName, peer,
                        QStringLiteral("<= 0.5"));
    return peer;
}

} // namespace

class BenchGridFilterSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterTwoConditions();
    void filterWildcard();
    void summaryOneChange();
    void removeHalfWithSelection();
};

void BenchGridFilterSummary::filterTwoConditions()
{
    BenchModel model(Rows);
    GridModelController controller(nullptr);
    controller.setModel(&model);
    GridFilter *filter = controller.filter();
    auto *root = new GridFilterGroupCondition;
    root->addValue(TextColumn, Qt::DisplayRole, LikeText, GridFilterCondition::FilterLike);
    GridFilterGroupCondition *range = root->addGroup(GridFilterCondition::FilterAnd);
    range->addValue(DoubleColumn, Qt::DisplayRole, Low, GridFilterCondition::FilterGreaterEqual);
    range->addValue(DoubleColumn, Qt::DisplayRole, High, GridFilterCondition::FilterLessEqual);
    filter->setCondition(root);
    FilterProxy proxy;
    const double peer = filterAgainst(model, controller, proxy, QStringLiteral("text Like and number range"),
                                      QStringLiteral("QSortFilterProxyModel::filterAcceptsRow"));

    // The single-row test alone (what a changed row is checked with), row
    // by row, without building either list; a rebuild prepares the
    // conditions once instead.
    int oursAccepted = 0;
    const double oursTest = OrvaneBench::nsOnce([&] {
        oursAccepted = 0;
        for (int r = 0; r < Rows; ++r)
            oursAccepted += filter->validateIndex(model.index(r, 0));
    });
    int peerAccepted = 0;
    const double peerTest = OrvaneBench::nsOnce([&] {
        peerAccepted = 0;
        for (int r = 0; r < Rows; ++r)
            peerAccepted += proxy.accepts(r);
    });
    QCOMPARE(oursAccepted, peerAccepted);
    OrvaneBench::report(QStringLiteral("GridFilter::validateIndex row by row, 1M rows"), oursTest,
                        QStringLiteral("filterAcceptsRow alone"), peerTest);

    // What any filter behind the item-model interface pays: the cells it
    // reads (the text, and the number where the text matched), nothing done
    // with them. Most of the proxy's time is its case-insensitive search.
    int read = 0;
    const double floor = OrvaneBench::nsOnce([&] {
        read = 0;
        for (int r = 0; r < Rows; ++r) {
            read += model.index(r, TextColumn).data().isValid();
            if (r % 9 < 5)
                read += model.index(r, DoubleColumn).data().isValid();
        }
    });
    QVERIFY(read > Rows);
    OrvaneBench::report(QStringLiteral("reading the cells alone through the model, 1M rows"), floor,
                        QStringLiteral("filterAcceptsRow alone"), peerTest);

    // The least a filter behind the item-model interface spends on this
    // test: the cells read, the text searched by one shift-and pass (no
    // branch on the characters), the number compared, and no list built.
    const QString needle = LikeText.toLower();
    quint64 masks[128] = {};
    for (qsizetype j = 0; j < needle.size(); ++j) {
        const char16_t c = needle.at(j).unicode();
        masks[c] |= quint64(1) << j;
        if (c >= u'a' && c <= u'z')
            masks[c - (u'a' - u'A')] |= quint64(1) << j;
    }
    const quint64 last = quint64(1) << (needle.size() - 1);
    // Through the interface, as a filter that knows nothing of the model
    // reads it; the ASCII search stands only where the text is all ASCII.
    const QAbstractItemModel *source = &model;
    int least = 0;
    const double leastNs = OrvaneBench::nsOnce([&] {
        least = 0;
        for (int r = 0; r < Rows; ++r) {
            const QVariant text = source->data(source->index(r, TextColumn));
            const QString &s = *static_cast<const QString *>(text.constData());
            quint64 state = 0;
            quint64 seen = 0;
            char16_t any = 0;
            for (const QChar c : s) {
                any |= c.unicode();
                state = ((state << 1) | 1) & masks[c.unicode() & 0x7f];
                seen |= state;
            }
            if (any >= 0x80 || !(seen & last))
                continue;
            const double v = source->data(source->index(r, DoubleColumn)).toDouble();
            least += v >= Low && v <= High;
        }
    });
    QCOMPARE(least, peerAccepted);
    OrvaneBench::report(QStringLiteral("the least test through the model (reads, ASCII search, no list), 1M rows"),
                        leastNs, QStringLiteral("QSortFilterProxyModel::filterAcceptsRow"), peer);

    // The other half of a filter's work: the grid's record list rebuilt
    // with no test at all (every row listed).
    filter->setActive(false);
    const double listNs = OrvaneBench::nsOnce([&] { controller.refresh(); });
    QCOMPARE(controller.getRecordCount(), Rows);
    OrvaneBench::report(QStringLiteral("the record list rebuilt with no filter, 1M rows"), listNs,
                        QStringLiteral("QSortFilterProxyModel::filterAcceptsRow"), peer);
}

// A Like with wildcards against the regular expression the wildcards stand
// for, matched in filterAcceptsRow. (The proxy's own setFilterRegularExpression
// takes many seconds over a million rows, too long for a peer here.)
void BenchGridFilterSummary::filterWildcard()
{
    BenchModel model(Rows);
    GridModelController controller(nullptr);
    controller.setModel(&model);
    GridFilter *filter = controller.filter();
    auto *root = new GridFilterGroupCondition;
    root->addValue(TextColumn, Qt::DisplayRole, QStringLiteral("item 1*5"), GridFilterCondition::FilterLike);
    filter->setCondition(root);
    RegexProxy proxy(QRegularExpression(QStringLiteral("item 1.*5"), QRegularExpression::CaseInsensitiveOption));
    filterAgainst(model, controller, proxy, QStringLiteral("text Like with a wildcard"),
                  QStringLiteral("the same regular expression in filterAcceptsRow"));
}

void BenchGridFilterSummary::summaryOneChange()
{
    BenchModel model(Rows);
    GridModelController controller(nullptr);
    controller.setModel(&model);
    GridModelDataBinding *sum = controller.getDataBinding(DoubleColumn);
    GridModelDataBinding *count = controller.getDataBinding(IntColumn);
    GridSummary *summary = controller.summary();
    controller.beginUpdate();
    summary->setFooterSetting(sum, Qt::DisplayRole, GridSummary::Sum);
    summary->setFooterSetting(count, Qt::DisplayRole, GridSummary::Avg);
    controller.endUpdate();
    // A setting stored again marks the summary changed: one full pass.
    const double full = OrvaneBench::nsOnce([&] {
        summary->setFooterSetting(sum, Qt::DisplayRole, GridSummary::Sum);
    });
    QRandomGenerator random(3);
    const double one = OrvaneBench::nsPerCall([&] {
        const int row = int(random.bounded(quint32(Rows)));
        model.setData(model.index(row, DoubleColumn), random.generateDouble() * 1000.0);
    });
    // Still what a full pass gives.
    const double kept = summary->getFooterSummaryValue(sum).value.toDouble();
    summary->setFooterSetting(sum, Qt::DisplayRole, GridSummary::Sum);
    QVERIFY(qAbs(summary->getFooterSummaryValue(sum).value.toDouble() - kept) < 1e-3);
    OrvaneBench::report(QStringLiteral("summary after one changed value, 1M rows"), one,
                        QStringLiteral("a full summary pass"), full, QStringLiteral("< 0.001"));
}

void BenchGridFilterSummary::removeHalfWithSelection()
{
    double ours;
    {
        BenchModel model(Rows);
        GridModelController controller(nullptr);
        controller.setModel(&model);
        controller.setSortOrder(controller.getDataBinding(DoubleColumn), -1, Orvane::SortAscending);
        GridModelController *c = &controller;
        c->selectRanges({GridCellSelectionRange(c, GridCell(c, 0, 0), GridCell(c, Rows - 1, ColumnCount - 1))},
                        Orvane::Select | Orvane::Clear);
        ours = OrvaneBench::nsOnce([&] { model.removeRows(0, Rows / 2); }, 1);
        QCOMPARE(controller.getGridRowCount(), Rows - Rows / 2);
        QVERIFY(controller.isAllSelected());
        QCOMPARE(controller.selection()->ranges().size(), 1);
    }
    // A sorted proxy with a selection model over it takes minutes for the
    // same removal: the peer is our own removal without a selection.
    double peer;
    {
        BenchModel model(Rows);
        GridModelController controller(nullptr);
        controller.setModel(&model);
        controller.setSortOrder(controller.getDataBinding(DoubleColumn), -1, Orvane::SortAscending);
        peer = OrvaneBench::nsOnce([&] { model.removeRows(0, Rows / 2); }, 1);
        QCOMPARE(controller.getGridRowCount(), Rows - Rows / 2);
    }
    OrvaneBench::report(QStringLiteral("remove half of 1M sorted rows, everything selected"), ours,
                        QStringLiteral("the same removal without a selection"), peer,
                        QStringLiteral("< 2"));
}

QTEST_MAIN(BenchGridFilterSummary)
#include "bench_grid_filter_summary.moc"
