/*
 * Works out the sums, averages, counts and extremes of a grid's footer and group rows and keeps
 * them right as cells change. Settings say which column is summarised how, and changing them marks
 * the values stale. calculate() then reads the columns into caches held by node id and fills the
 * values, unless waiting row changes can be applied to the old ones. rowValuesChanged() corrects
 * single cells in place and returns false where it can't. Signals may run code that changes all
 * this, so a stamp on the controller is compared after them.
 */
#include "gridsummary.h"
#include "gridsummary_p.h"

#include "autooverridecursor.h"
#include "io/documentnames_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridmodelrecords_p.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"
#include "gridviewinterface.h"
#include "ixmlstreamreader.h"
#include "ixmlstreamwriter.h"
#include "numberreading_p.h"

#include <cmath>
#include <functional>

namespace {

// Invalid, or null as an SQL NULL of any type is; an empty string is a value.
bool isEmptyValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Getters that return a reference hand out this one shared value when there is nothing at the
// place asked for, so no caller gets a reference to a temporary.
const GridSummary::SummaryValue &emptyValue()
{
    static const GridSummary::SummaryValue value;
    return value;
}

// A summarised value as a number, read as every reader of numbers held as
// text reads it ("7,5" in German). A display text that gives none, as a
// formatted one ("$12.50") does, is read from the edit role while the summary
// reads the display role; a role the application chose is read as it is.
// No number adds 0.
double summaryNumber(const GridModelDataBinding *binding, const QModelIndex &record, Qt::ItemDataRole role,
                     bool readable, const QVariant &value)
{
    // An unreadable cell may come with a null binding, as readCaches() can pass one, so this
    // return has to stand before any use of the binding.
    if (!readable)
        return 0.0;
    bool ok = false;
    const double number = orv_numberFromValue(value, &ok);
    if (ok || role != Qt::DisplayRole || binding->editRole() == role)
        return number;
    QVariant edit;
    if (!binding->getValue(record, binding->editRole(), edit))
        return 0.0;
    return orv_numberFromValue(edit);
}

bool isText(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QString || v.metaType().id() == QMetaType::QByteArray;
}

// These three are worked out from the column caches alone. Min and Max need the values themselves
// and the record that holds them, which a cached number can't give.
bool usesCache(GridSummary::SummaryType type)
{
    return type == GridSummary::Sum || type == GridSummary::Avg || type == GridSummary::Count;
}

// Counts the records gone through by accumulate() and reports whole percents. After advance(),
// look at stopped before using the summary, the settings or the groups again, since a receiver of
// the signal may have removed them.
struct Progress
{
    QPointer<GridModelController> controller;
    qint64 total;
    // Whether the records, groups, bindings or settings changed since the start.
    std::function<bool()> changedMeanwhile;
    qint64 done = 0;
    int last = -1;
    // Set once a receiver deleted the controller or changed the records, the
    // groups, the bindings or the settings: the calculation then ends at once.
    bool stopped = false;

    void advance(qint64 steps)
    {
        if (stopped)
            return;
        done += steps;
        // total must be at least 1, as calculate() makes sure. With 1000 of 5000 steps done this
        // gives 20.
        const int percent = int(qMin<qint64>(100, done * 100 / total));
        // A percent is sent once and only upwards, so many small groups don't cause a signal each.
        if (percent > last) {
            last = percent;
            Q_EMIT controller->summaryProgress(percent);
            // The controller is tested first because changedMeanwhile() reads through the summary,
            // which may have gone with it.
            stopped = !controller || changedMeanwhile();
        }
    }
};

} // namespace

// Reads a value for Min and Max and returns false for an unreadable or empty one. A display text
// that is no number gives way to the edit value if that is one: "$12.50" with an edit value of
// 12.5 becomes 12.5, while "Anna" stays and is compared as text.
bool orv_readExtremeValue(const GridModelDataBinding *binding, const QModelIndex &record, Qt::ItemDataRole role,
                          QVariant &value)
{
    if (!binding->getValue(record, role, value) || isEmptyValue(value))
        return false;
    if (!isText(value) || role != Qt::DisplayRole || binding->editRole() == role)
        return true;
    bool ok = false;
    orv_numberFromValue(value, &ok);
    if (ok)
        return true;
    QVariant edit;
    if (binding->getValue(record, binding->editRole(), edit) && !isEmptyValue(edit)) {
        orv_numberFromValue(edit, &ok);
        if (ok)
            value = edit;
    }
    return true;
}

// Negative, zero or positive as a comes before, with or after b. Texts that both read as numbers
// are compared as numbers, so "10" comes after "9"; if either gives no number, both go to the
// general comparison.
int orv_compareExtremeValues(const QVariant &a, const QVariant &b)
{
    if (isText(a) || isText(b)) {
        bool okA = false;
        bool okB = false;
        const double x = orv_numberFromValue(a, &okA);
        const double y = orv_numberFromValue(b, &okB);
        if (okA && okB)
            return x < y ? -1 : (y < x ? 1 : 0);
    }
    return orv_compareVariants(a, b, false, false);
}

GridSummary::GridSummary(GridModelController *controller)
    : QObject(nullptr)
    , m_controller(controller)
    , m_columnCount(0)
    , m_changed(false)
{
}

GridSummary::~GridSummary() = default;

GridModelController *GridSummary::controller() const
{
    return m_controller;
}

// --- Settings ----------------------------------------------------------------------

void GridSummary::setFooterSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role,
                                   SummaryType type)
{
    // Tells a calculate() that is waiting for a signal to return that its settings have changed,
    // so it stops instead of going on with a list altered here.
    ++m_controller->m_recordsStamp;
    m_controller->beginUpdate();
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_footerSettings.size(); ++i) {
        if (m_footerSettings.at(i).dataBinding == dataBinding)
            at = i;
    }
    // A binding has one footer setting, so a new one replaces the old and keeps its position. None
    // is not stored here: it removes the setting, and marks no change when there was none.
    if (type != None) {
        Setting setting;
        setting.dataBinding = dataBinding;
        setting.role = role;
        setting.type = type;
        if (at >= 0)
            m_footerSettings[at] = setting;
        else
            m_footerSettings.append(setting);
        markChanged();
    } else if (at >= 0) {
        m_footerSettings.removeAt(at);
        markChanged();
    }
    m_controller->endUpdate();
}

// A null groupDataBinding finds the default settings, which are held in the same list. The pointer
// goes stale as soon as m_groupSettings grows or shrinks.
GridSummary::GroupSettings *GridSummary::groupSettingsOf(GridModelDataBinding *groupDataBinding)
{
    for (GroupSettings &g : m_groupSettings) {
        if (g.groupDataBinding == groupDataBinding)
            return &g;
    }
    return nullptr;
}

const GridSummary::GroupSettings *GridSummary::groupSettingsOf(GridModelDataBinding *groupDataBinding) const
{
    return const_cast<GridSummary *>(this)->groupSettingsOf(groupDataBinding);
}

void GridSummary::setGroupSetting(GridModelDataBinding *groupDataBinding,
                                  GridModelDataBinding *dataBinding, Qt::ItemDataRole role,
                                  SummaryType type)
{
    ++m_controller->m_recordsStamp;
    m_controller->beginUpdate();
    GroupSettings *group = groupSettingsOf(groupDataBinding);
    // None means two things. Among the defaults it removes the entry; for a given grouping it is
    // stored, because it hides the default of the same column. With a default Sum on a price
    // column and None stored for one grouping, that grouping shows no sum while others still do.
    if (!groupDataBinding && type == None) {
        if (group) {
            for (qsizetype i = 0; i < group->settings.size(); ++i) {
                if (group->settings.at(i).dataBinding == dataBinding) {
                    group->settings.removeAt(i);
                    markChanged();
                    m_controller->m_changes |= GridModelController::ControllerDataChanged;
                    break;
                }
            }
            // An empty default entry is dropped so that it alone doesn't keep m_groupSettings from
            // being empty, which calculate() and clearValues() test before they work for the
            // groups. After the removal group points nowhere, hence the break and the return.
            if (group->settings.isEmpty()) {
                for (qsizetype i = 0; i < m_groupSettings.size(); ++i) {
                    if (&m_groupSettings[i] == group) {
                        m_groupSettings.removeAt(i);
                        break;
                    }
                }
            }
        }
        m_controller->endUpdate();
        return;
    }
    if (!group) {
        GroupSettings fresh;
        fresh.groupDataBinding = groupDataBinding;
        m_groupSettings.append(fresh);
        // Taken after the append, since growing the list may move its entries.
        group = &m_groupSettings.last();
    }
    GroupSetting setting;
    setting.dataBinding = dataBinding;
    setting.role = role;
    setting.type = type;
    setting.groupDataBinding = groupDataBinding;
    bool replaced = false;
    for (GroupSetting &s : group->settings) {
        if (s.dataBinding == dataBinding) {
            s = setting;
            replaced = true;
        }
    }
    if (!replaced)
        group->settings.append(setting);
    markChanged();
    // The group rows are laid out again: in-row summaries place the group's
    // caption by the columns that show a value.
    m_controller->m_changes |= GridModelController::ControllerDataChanged;
    m_controller->endUpdate();
}

void GridSummary::setDefaultGroupSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role,
                                         SummaryType type)
{
    setGroupSetting(nullptr, dataBinding, role, type);
}

int GridSummary::footerSettingsCount() const
{
    return int(m_footerSettings.size());
}

int GridSummary::groupSettingsCount(GridModelDataBinding *groupDataBinding) const
{
    const GroupSettings *group = groupSettingsOf(groupDataBinding);
    return group ? int(group->settings.size()) : 0;
}

int GridSummary::defaultGroupSettingsCount() const
{
    return groupSettingsCount(nullptr);
}

// index runs from 0 to footerSettingsCount() - 1, and the reference holds until the footer
// settings change.
const GridSummary::Setting &GridSummary::footerSetting(int index) const
{
    return m_footerSettings.at(index);
}

const GridSummary::GroupSetting &GridSummary::groupSetting(GridModelDataBinding *groupDataBinding,
                                                           int index) const
{
    // The grouping must have an entry, so index has to be below its groupSettingsCount(), which is
    // 0 for a grouping without one.
    return groupSettingsOf(groupDataBinding)->settings.at(index);
}

const GridSummary::GroupSetting &GridSummary::defaultGroupSetting(int index) const
{
    return groupSetting(nullptr, index);
}

bool GridSummary::footerSettingsExists(GridModelDataBinding *dataBinding) const
{
    for (const Setting &s : m_footerSettings) {
        if (s.dataBinding == dataBinding)
            return true;
    }
    return false;
}

bool GridSummary::groupSettingsExists(GridModelDataBinding *dataBinding) const
{
    for (const GroupSettings &g : m_groupSettings) {
        for (const GroupSetting &s : g.settings) {
            if (s.dataBinding == dataBinding)
                return true;
        }
    }
    return false;
}

// Gives the settings in force for one grouping: its own first, then each default whose column it
// doesn't set itself. The pointers lead into m_groupSettings and go stale when that list changes.
// A null groupDataBinding gives the defaults alone, without listing them twice.
void GridSummary::getGroupSummarySettings(GridModelDataBinding *groupDataBinding,
                                          QList<const GroupSetting *> &settings) const
{
    settings.clear();
    QList<const GridModelDataBinding *> seen;
    if (const GroupSettings *own = groupDataBinding ? groupSettingsOf(groupDataBinding) : nullptr) {
        for (const GroupSetting &s : own->settings) {
            seen.append(s.dataBinding);
            settings.append(&s);
        }
    }
    if (const GroupSettings *defaults = groupSettingsOf(nullptr)) {
        for (const GroupSetting &s : defaults->settings) {
            if (!seen.contains(s.dataBinding))
                settings.append(&s);
        }
    }
    // None entries go last of all, since they first had to be in seen to keep the default of their
    // column out.
    settings.erase(std::remove_if(settings.begin(), settings.end(),
                                  [](const GroupSetting *s) { return s->type == None; }),
                   settings.end());
}

// Drops settings, values and caches together but leaves m_changed as it is; loadFromXML() calls
// markChanged() itself afterwards.
void GridSummary::clear()
{
    ++m_controller->m_recordsStamp;
    m_footerSettings.clear();
    m_groupSettings.clear();
    m_footerValues.clear();
    m_groupValues.clear();
    m_footerExtremes.clear();
    m_groupExtremes.clear();
    m_footerSums.clear();
    m_groupSums.clear();
    m_caches.clear();
}

// Takes a column out of each place it may hold: as a summarised column of the footer or of a
// grouping, and as the grouping itself with all its settings. The old values stay until
// calculate() runs.
void GridSummary::clearForDataBinding(GridModelDataBinding *dataBinding)
{
    ++m_controller->m_recordsStamp;
    markChanged();
    m_footerSettings.erase(std::remove_if(m_footerSettings.begin(), m_footerSettings.end(),
                                          [dataBinding](const Setting &s) {
                                              return s.dataBinding == dataBinding;
                                          }),
                           m_footerSettings.end());
    m_groupSettings.erase(std::remove_if(m_groupSettings.begin(), m_groupSettings.end(),
                                         [dataBinding](const GroupSettings &g) {
                                             // The test for null matters because the defaults are
                                             // stored with a null grouping; without it, a call
                                             // with null would remove them all.
                                             return dataBinding && g.groupDataBinding == dataBinding;
                                         }),
                          m_groupSettings.end());
    for (GroupSettings &g : m_groupSettings) {
        g.settings.erase(std::remove_if(g.settings.begin(), g.settings.end(),
                                        [dataBinding](const GroupSetting &s) {
                                            return s.dataBinding == dataBinding;
                                        }),
                         g.settings.end());
    }
}

bool GridSummary::isChanged() const
{
    return m_changed;
}

// -1 marks everything stale without a look at the settings. Another column counts only if a
// setting summarises it or a grouping with an entry here uses it, so edits in unrelated columns
// cause no recount.
void GridSummary::markChanged(int modelColumn)
{
    if (modelColumn == -1) {
        m_changed = true;
        return;
    }
    const auto columnOf = [](const GridModelDataBinding *b) { return b ? b->column() : -2; };
    for (const Setting &s : std::as_const(m_footerSettings)) {
        if (columnOf(s.dataBinding) == modelColumn) {
            m_changed = true;
            return;
        }
    }
    for (const GroupSettings &g : std::as_const(m_groupSettings)) {
        if (g.groupDataBinding && columnOf(g.groupDataBinding) == modelColumn) {
            m_changed = true;
            return;
        }
        for (const GroupSetting &s : g.settings) {
            if (columnOf(s.dataBinding) == modelColumn) {
                m_changed = true;
                return;
            }
        }
    }
}

// --- Values --------------------------------------------------------------------------

QVariant GridSummary::displayValue(const SummaryValue &value)
{
    // Avg keeps the sum in value and divides only here, so a changed cell can be corrected by
    // taking off its old number and adding the new. A sum of 18 over 3 values shows 6; with no
    // values the result is invalid, not 0.
    if (value.type == Avg)
        return value.count > 0 ? QVariant(value.value.toDouble() / value.count) : QVariant();
    return value.value;
}

// Values are held by model column. The reference leads into m_footerValues and is good only until
// the values are cleared or worked out again.
const GridSummary::SummaryValue &GridSummary::getFooterSummaryValue(GridModelDataBinding *dataBinding) const
{
    const int column = dataBinding ? dataBinding->column() : -1;
    if (column < 0 || column >= m_footerValues.size())
        return emptyValue();
    return m_footerValues.at(column);
}

const GridSummary::SummaryValue &GridSummary::getGroupSummaryValue(GridModelGroup *group,
                                                                   GridModelDataBinding *dataBinding) const
{
    const int column = dataBinding ? dataBinding->column() : -1;
    if (!group || column < 0 || column >= m_columnCount || group->listIndex < 0)
        return emptyValue();
    // The groups lie one after another with a slot for each column: with 5 columns, group 2 and
    // column 3 are at 2 * 5 + 3 = 13. do_calculate_summary() and rowValuesChanged() work out the
    // same place and must stay in step.
    const qint64 at = qint64(group->listIndex) * m_columnCount + column;
    if (at >= m_groupValues.size())
        return emptyValue();
    return m_groupValues.at(at);
}

GridSummary::ColumnCache *GridSummary::cacheOf(int column, Qt::ItemDataRole role)
{
    for (ColumnCache &c : m_caches) {
        if (c.column == column && c.role == role)
            return &c;
    }
    return nullptr;
}

// Caches and extremes are held by node id, not by record number. In a full pass the id comes from
// m_recordIds, filled beforehand; at other times that table is empty and the records are asked.
// Returns -1 for a record without a node.
int GridSummary::nodeIdOf(int record) const
{
    if (record >= 0 && size_t(record) < m_recordIds.size())
        return m_recordIds[size_t(record)];
    const auto *records = static_cast<const GridModelRecords *>(m_controller->m_records);
    const GridModelRecords::Node *node = records->recordNode(record);
    return node ? node->id : -1;
}

// The way back from nodeIdOf(), which updateValue() needs to see which of two equal extremes
// stands first. A node without a recordChunk gives -1.
int GridSummary::recordOfNodeId(int node) const
{
    const auto *records = static_cast<const GridModelRecords *>(m_controller->m_records);
    const GridModelRecords::Node *n = records->nodeById(node);
    return n && n->recordChunk ? records->recordOfNode(n) : -1;
}

// Reads the cached columns of one record into the caches.
void GridSummary::readCaches(int node, const QModelIndex &index)
{
    const auto *records = static_cast<const GridModelRecords *>(m_controller->m_records);
    // node + 1 covers an id at or past the bound, so that the writes below stay inside the arrays.
    const size_t bound = size_t(qMax(records->nodeIdBound(), node + 1));
    for (ColumnCache &cache : m_caches) {
        if (cache.numbers.size() < bound) {
            // Room for the nodes to come as well, so that growing row by row costs no copy each time.
            const size_t room = qMax(bound, cache.numbers.size() * 2);
            // Both arrays grow together, since the size of one is taken for the other. From 1000
            // slots and a bound of 1001 they go to 2000; new slots count as unreadable until they
            // are read.
            cache.numbers.resize(room, 0.0);
            cache.readable.resize(room, Unreadable);
        }
        GridModelDataBinding *binding = m_controller->getDataBinding(cache.column);
        QVariant v;
        const QModelIndex record = index.sibling(index.row(), 0);
        const bool ok = binding && binding->getValue(record, cache.role, v);
        cache.readable[size_t(node)] = stateOf(ok, v);
        cache.numbers[size_t(node)] = summaryNumber(binding, record, cache.role, ok, v);
    }
}

// Reads once, for every record, the columns that the settings summarise;
// every Sum, Avg and Count of the footer and the groups is then a sum over
// that memory, and a later change of rows corrects it in place.
void GridSummary::buildCaches(void *progress)
{
    Q_UNUSED(progress)
    m_caches.clear();
    QList<const Setting *> wanted;
    for (const Setting &s : std::as_const(m_footerSettings))
        wanted.append(&s);
    // Settings of every grouping are gathered, whether or not a group rule uses that column at
    // present.
    for (const GroupSettings &g : std::as_const(m_groupSettings)) {
        for (const GroupSetting &s : g.settings)
            wanted.append(&s);
    }
    const auto *records = static_cast<const GridModelRecords *>(m_controller->m_records);
    const int n = records->count();
    const size_t bound = size_t(records->nodeIdBound());
    for (const Setting *s : std::as_const(wanted)) {
        // Min and Max read their values afresh, but an update in place needs
        // to know whether the changed cell was counted before.
        const bool wanted = usesCache(s->type) || s->type == GridSummary::Min || s->type == GridSummary::Max;
        // Settings with the same column and role share one cache, so a Sum in the footer and an
        // Avg in a group read the column once.
        if (!wanted || !s->dataBinding || cacheOf(s->dataBinding->column(), s->role))
            continue;
        ColumnCache cache;
        cache.column = s->dataBinding->column();
        cache.role = s->role;
        cache.numbers.assign(bound, 0.0);
        cache.readable.assign(bound, Unreadable);
        QVariant v;
        for (int r = 0; r < n; ++r) {
            // Slots go by node id, so ids that no record uses keep the 0.0 and Unreadable set
            // above.
            const size_t id = size_t(nodeIdOf(r));
            const QModelIndex record = records->modelIndex(r, 0);
            const bool ok = s->dataBinding->getValue(record, s->role, v);
            cache.readable[id] = stateOf(ok, v);
            cache.numbers[id] = summaryNumber(s->dataBinding, record, s->role, ok, v);
        }
        m_caches.push_back(std::move(cache));
    }
}

// Three states are kept rather than two because Count and the sums draw the line at different
// places, as counts() shows.
quint8 GridSummary::stateOf(bool readable, const QVariant &v)
{
    if (!readable)
        return Unreadable;
    return isEmptyValue(v) ? EmptyValue : HasValue;
}

// For the cells 4, NULL and 6, Count gives 3, since a NULL cell is still readable, while Sum and
// Avg take two values and give 10 and 5.
bool GridSummary::counts(quint8 state, SummaryType type)
{
    return type == Count ? state != Unreadable : state == HasValue;
}

bool GridSummary::accumulate(SummaryValue &value, int &extreme, KeptSum &kept,
                             const Setting &setting, int first, int last, void *progress)
{
    // All outputs are reset first, so a return of false leaves an empty value rather than the
    // result of an earlier pass.
    kept = KeptSum();
    value.type = setting.type;
    value.role = setting.role;
    value.count = 0;
    value.value = QVariant();
    extreme = -1;
    if (!setting.dataBinding)
        return false;
    if (usesCache(setting.type)) {
        const ColumnCache *cache = cacheOf(setting.dataBinding->column(), setting.role);
        if (!cache)
            return false;
        for (int r = first; r <= last; ++r) {
            const int id = nodeIdOf(r);
            if (id < 0 || size_t(id) >= cache->readable.size() || !counts(cache->readable[size_t(id)], setting.type))
                continue;
            ++value.count;
            if (setting.type != Count)
                kept.add(cache->numbers[size_t(id)]);
        }
        // With nothing counted the value stays invalid, so a range without values gives no result
        // instead of 0.
        if (value.count > 0)
            value.value = setting.type == Count ? double(value.count) : kept.value();
    } else {
        GridModelRecordsAbstract *records = m_controller->m_records;
        QVariant v;
        for (int r = first; r <= last; ++r) {
            if (!orv_readExtremeValue(setting.dataBinding, records->modelIndex(r, 0), setting.role, v))
                continue;
            ++value.count;
            if (setting.type == Min) {
                // Of equal minimums the first record is kept, of equal maximums the last, through
                // < here and >= below. updateValue() breaks ties the same way, so a corrected
                // value names the same record as a recounted one.
                if (extreme < 0 || orv_compareExtremeValues(v, value.value) < 0) {
                    value.value = v;
                    extreme = nodeIdOf(r);
                }
            } else if (setting.type == Max) {
                if (extreme < 0 || orv_compareExtremeValues(v, value.value) >= 0) {
                    value.value = v;
                    extreme = nodeIdOf(r);
                }
            }
        }
    }
    // Comes after the last write to value, extreme and kept, because receivers of the progress
    // signal may clear the lists these refer to. An empty range, with last one less than first,
    // adds 0 steps.
    if (progress)
        static_cast<Progress *>(progress)->advance(qint64(last) - first + 1);
    return true;
}

// Sets up a slot per model column for the footer and one per group and column, with -1 for no
// extreme. Without group settings no group slots are made. m_columnCount is noted here as the row
// length for later lookups, and rowValuesChanged() compares it with the model's present count.
void GridSummary::clearValues()
{
    m_columnCount = m_controller->getModelColumnCount();
    const QList<GridModelGroup> &groups = m_controller->m_groups;
    m_footerValues.clear();
    m_footerExtremes.clear();
    m_groupValues.clear();
    m_groupExtremes.clear();
    m_footerSums.clear();
    m_groupSums.clear();
    if (!m_footerSettings.isEmpty()) {
        m_footerValues.resize(m_columnCount);
        m_footerExtremes.assign(size_t(m_columnCount), -1);
        m_footerSums.assign(size_t(m_columnCount), KeptSum());
    }
    if (!m_groupSettings.isEmpty()) {
        m_groupValues.resize(qsizetype(groups.size()) * m_columnCount);
        m_groupExtremes.assign(size_t(m_groupValues.size()), -1);
        m_groupSums.assign(size_t(m_groupValues.size()), KeptSum());
    }
}

void GridSummary::calculate()
{
    // Moved out at once, so no path below leaves the same changes to be applied twice.
    std::unique_ptr<Changes> pending = std::move(m_pending);
    if (!m_changed && !pending)
        return;
    // The changes of rows since the last calculation are applied to its values
    // where they account for every change; otherwise every record is counted.
    const bool follow = !m_changed && pending && m_whole && isFollowable(*pending);
    m_changed = false;
    // Stays false on every early return below, so the next run counts in full rather than
    // correcting unfinished values.
    m_whole = false;
    if (!follow) {
        m_caches.clear();
        clearValues();
    }
    if (m_footerSettings.isEmpty() && m_groupSettings.isEmpty())
        return;
    // Receivers may delete the controller (and this), or change what is
    // summarised; an outer calculation that this one interrupts stops.
    const QPointer<GridSummary> self(this);
    // Raised and remembered in one step. The setters raise it again, and so does a nested
    // calculate() that gets this far; either makes changedMeanwhile() true for this run.
    const quint64 stamp = ++m_controller->m_recordsStamp;
    const quint64 groupsGeneration = m_controller->m_groupsGeneration;
    const auto changedMeanwhile = [this, stamp, groupsGeneration]() {
        return m_controller->m_recordsStamp != stamp || m_controller->m_groupsGeneration != groupsGeneration;
    };
    bool cancel = false;
    Q_EMIT m_controller->aboutToBeSummaryCalculated(cancel);
    // Has to be tested before changedMeanwhile(), which reads members of this object.
    if (!self)
        return;
    if (changedMeanwhile()) {
        m_changed = true;
        return;
    }
    if (cancel) {
        // Nothing is worked out: the values stay empty, as a cancelled full calculation leaves them.
        if (follow) {
            m_caches.clear();
            clearValues();
        }
        return;
    }
    const int n = m_controller->m_records->count();
    Progress progress{m_controller, 1, changedMeanwhile};
    // If applyChanges() returns false, the full pass runs after all and starts from cleared
    // values, so nothing half corrected remains.
    if (!follow || !applyChanges(*pending)) {
        AutoOverrideCursor cursor(m_controller->m_viewInterface->showWaitCursor());
        m_caches.clear();
        clearValues();
        const GridSortColumnRules *rules = m_controller->sortRules();
        // The steps planned are records times settings. 1000 records with 2 footer settings and
        // one grouping with 3 make 5000, so the first footer setting ends at 20 percent. Settings
        // skipped below are counted too, so the pass may end short of 100.
        qint64 total = qint64(n) * m_footerSettings.size();
        QList<const GroupSetting *> effective;
        for (int i = 0; i < rules->groupRulesCount(); ++i) {
            getGroupSummarySettings(rules->groupRule(i)->dataBinding, effective);
            total += qint64(n) * effective.size();
        }
        // Without records or settings the total is 0, and Progress divides by it.
        progress.total = qMax<qint64>(1, total);
        m_recordIds.resize(size_t(n));
        const auto *records = static_cast<const GridModelRecords *>(m_controller->m_records);
        for (int r = 0; r < n; ++r)
            m_recordIds[size_t(r)] = records->recordNode(r)->id;
        // Must follow the filling of m_recordIds, since it asks nodeIdOf() for every record, and
        // come before accumulate(), which can't work out Sum, Avg or Count without a cache.
        buildCaches(&progress);

        for (const Setting &s : std::as_const(m_footerSettings)) {
            const int column = s.dataBinding ? s.dataBinding->column() : -1;
            if (s.type == None || column < 0 || column >= m_columnCount)
                continue;
            accumulate(m_footerValues[column], m_footerExtremes[size_t(column)],
                       m_footerSums[size_t(column)], s, 0, n - 1, &progress);
            // Leaves before the loop looks at m_footerSettings again, which a receiver may have
            // altered or deleted.
            if (progress.stopped)
                break;
        }
        for (int i = 0; !progress.stopped && i < rules->groupRulesCount(); ++i)
            do_calculate_summary(rules->groupRule(i)->dataBinding, &progress);
        // The table holds for this pass only. Kept longer, it would give old node ids once rows
        // move, so it is emptied even after a stopped pass.
        if (self) {
            m_recordIds.clear();
            m_recordIds.shrink_to_fit();
        }
        if (progress.stopped) {
            // What was changed is counted again by the next pass.
            if (self)
                m_changed = true;
            return;
        }
    }
    // Set before the signals, because the summary may be gone after them.
    m_whole = true;
    m_groupsGeneration = m_controller->m_groupsGeneration;

    Q_EMIT m_controller->summaryCompleted();
    if (!self || changedMeanwhile())
        return;
    // Receivers get a closing 100 even if only row changes were applied or some settings were
    // skipped.
    if (progress.last != 100)
        Q_EMIT m_controller->summaryProgress(100);
}

// Fills the values of every group made by one grouping column. The result is true once there are
// settings to work on, even after a stop, so the caller learns of a stop from progress.
bool GridSummary::do_calculate_summary(GridModelDataBinding *groupDataBinding, void *progress)
{
    QList<const GroupSetting *> settings;
    getGroupSummarySettings(groupDataBinding, settings);
    if (settings.isEmpty())
        return false;
    const QList<GridModelGroup> &groups = m_controller->m_groups;
    for (const GridModelGroup &group : groups) {
        if (group.dataBinding != groupDataBinding)
            continue;
        for (const GroupSetting *s : std::as_const(settings)) {
            const int column = s->dataBinding ? s->dataBinding->column() : -1;
            if (column < 0 || column >= m_columnCount)
                continue;
            const qsizetype at = qsizetype(group.listIndex) * m_columnCount + column;
            if (at < 0 || at >= m_groupValues.size())
                continue;
            accumulate(m_groupValues[at], m_groupExtremes[size_t(at)], m_groupSums[size_t(at)], *s,
                       group.firstRecord, group.lastRecord, progress);
            // The groups and the settings may be gone.
            if (progress && static_cast<Progress *>(progress)->stopped)
                return true;
        }
    }
    return true;
}

// One record's value of a setting changed: correct the value in place.
bool GridSummary::updateValue(SummaryValue &value, int &extreme, KeptSum &kept,
                              const Setting &setting, int record, double oldNumber, int oldReadable)
{
    // A value of another type was not worked out for this setting, so there is nothing to correct.
    if (value.type != setting.type)
        return false;
    const int node = nodeIdOf(record);
    if (usesCache(setting.type)) {
        const ColumnCache *cache = cacheOf(setting.dataBinding->column(), setting.role);
        if (!cache || node < 0 || size_t(node) >= cache->readable.size())
            return false;
        const bool readable = counts(cache->readable[size_t(node)], setting.type);
        if (oldReadable == ReadableUnknown)
            return false;
        // Adds 1, 0 or -1. A cell going from 5 to NULL takes 1 off the count of a Sum, and the 5
        // is removed below; for Count both states are counted and nothing moves.
        value.count += int(readable) - int(oldReadable == WasReadable);
        if (setting.type == Count) {
            value.value = value.count > 0 ? QVariant(double(value.count)) : QVariant();
        } else {
            if (oldReadable == WasReadable)
                kept.remove(oldNumber);
            if (readable)
                kept.add(cache->numbers[size_t(node)]);
            // With no values left the sum starts afresh, so no rounding rest of earlier additions
            // and removals lives on.
            if (value.count == 0)
                kept = KeptSum();
            value.value = value.count > 0 ? QVariant(kept.value()) : QVariant();
        }
        return true;
    }
    QVariant v;
    if (!orv_readExtremeValue(setting.dataBinding, m_controller->m_records->modelIndex(record, 0), setting.role, v))
        return false; // the count may change: count again
    // The extreme was counted; of another record it is known only when a
    // cache of the column says whether it was readable before.
    if (node != extreme) {
        if (oldReadable == ReadableUnknown)
            return false;
        if (oldReadable == WasUnreadable)
            ++value.count;
    }
    // With no extreme yet, this record's value is the first one and is taken without a comparison.
    const bool none = extreme < 0;
    const int c = none ? 0 : orv_compareExtremeValues(v, value.value);
    // The record of the present extreme settles ties; if its node has no record any more, only a
    // recount helps.
    const int extremeRecord = none ? -1 : recordOfNodeId(extreme);
    if (!none && extremeRecord < 0)
        return false;
    // Say the minimum is 2 among 2, 4 and 7. If the 2 becomes 1, it is still the minimum and is
    // replaced; if it becomes 5, the minimum is 4, which isn't known here, so false asks for a
    // recount.
    if (setting.type == Min) {
        if (node == extreme) {
            if (c > 0)
                return false; // the minimum may now be elsewhere
            value.value = v;
        } else if (none || c < 0 || (c == 0 && record < extremeRecord)) {
            value.value = v;
            extreme = node;
        }
    } else {
        // Here the later record wins a tie: in 5, 3, 5 the last 5 is the maximum, and it stays so
        // if the 3 becomes 5.
        if (node == extreme) {
            if (c < 0)
                return false;
            value.value = v;
        } else if (none || c > 0 || (c == 0 && record > extremeRecord)) {
            value.value = v;
            extreme = node;
        }
    }
    return true;
}

// Returns true when the values are corrected, were not affected or will be counted in full anyway,
// and false when they must be counted again. On false the caches and some values may already have
// changed, so the values can't be used as they are.
bool GridSummary::rowValuesChanged(const QModelIndex &index, int firstColumn, int lastColumn)
{
    if (m_changed)
        return true; // a full calculation follows anyway
    const auto inRange = [firstColumn, lastColumn](const GridModelDataBinding *b) {
        return b && b->column() >= firstColumn && b->column() <= lastColumn;
    };
    bool touched = false;
    for (const Setting &s : std::as_const(m_footerSettings))
        touched = touched || inRange(s.dataBinding);
    for (const GroupSettings &g : std::as_const(m_groupSettings)) {
        // A new value in a grouping column may move the record to another group, which correcting
        // a value can't express.
        if (inRange(g.groupDataBinding))
            return false;
        for (const GroupSetting &s : g.settings)
            touched = touched || inRange(s.dataBinding);
    }
    if (!touched)
        return true;
    // Changes of rows waiting for the regrouping: the groups do not name the records yet.
    if (m_pending || m_columnCount != m_controller->getModelColumnCount())
        return false;
    GridModelRecordsAbstract *records = m_controller->m_records;
    const int record = records->recordOf(index.sibling(index.row(), 0));
    if (record < 0)
        return true; // a row without a record is in no summary
    if (record >= records->count())
        return false;
    const int node = nodeIdOf(record);
    if (node < 0)
        return false;

    // New numbers of the cached columns, remembering the old ones.
    struct Old
    {
        const ColumnCache *cache;
        double number;
        quint8 state;
    };
    // Old numbers are put aside before the caches are overwritten, as a sum needs the old number
    // to take it off. The pointers into m_caches hold, since that list doesn't grow or shrink in
    // this method.
    std::vector<Old> olds;
    for (ColumnCache &cache : m_caches) {
        if (cache.column < firstColumn || cache.column > lastColumn)
            continue;
        if (size_t(node) >= cache.numbers.size())
            return false;
        GridModelDataBinding *binding = m_controller->getDataBinding(cache.column);
        if (!binding)
            return false;
        olds.push_back({&cache, cache.numbers[size_t(node)], cache.readable[size_t(node)]});
        QVariant v;
        const QModelIndex index = records->modelIndex(record, 0);
        const bool ok = binding->getValue(index, cache.role, v);
        cache.readable[size_t(node)] = stateOf(ok, v);
        cache.numbers[size_t(node)] = summaryNumber(binding, index, cache.role, ok, v);
    }
    // The old state is judged by the setting's type: an empty cell was counted by Count but not by
    // Sum. Without a cache the answer is ReadableUnknown, with which updateValue() can only go on
    // for the record that holds the extreme.
    const auto oldOf = [&olds](const Setting &s, double &number, int &readable) {
        for (const Old &o : olds) {
            if (o.cache->column == s.dataBinding->column() && o.cache->role == s.role) {
                number = o.number;
                readable = counts(o.state, s.type) ? WasReadable : WasUnreadable;
                return;
            }
        }
        number = 0.0;
        readable = ReadableUnknown;
    };

    for (const Setting &s : std::as_const(m_footerSettings)) {
        if (!inRange(s.dataBinding) || s.type == None)
            continue;
        const int column = s.dataBinding->column();
        if (column >= m_footerValues.size())
            return false;
        double number;
        int readable;
        oldOf(s, number, readable);
        if (!updateValue(m_footerValues[column], m_footerExtremes[size_t(column)],
                         m_footerSums[size_t(column)], s, record, number, readable))
            return false;
    }
    if (m_groupSettings.isEmpty())
        return true;
    QList<const GroupSetting *> settings;
    GridModelDataBinding *settingsOf = nullptr;
    bool settingsRead = false;
    // A record may lie in a group of each grouping level, so the search doesn't stop at the first
    // hit. Settings are read again only when the grouping column differs from that of the last
    // matching group.
    for (const GridModelGroup &group : std::as_const(m_controller->m_groups)) {
        if (record < group.firstRecord || record > group.lastRecord)
            continue;
        if (!settingsRead || settingsOf != group.dataBinding) {
            getGroupSummarySettings(group.dataBinding, settings);
            settingsOf = group.dataBinding;
            settingsRead = true;
        }
        for (const GroupSetting *s : std::as_const(settings)) {
            if (!inRange(s->dataBinding))
                continue;
            const qsizetype at = qsizetype(group.listIndex) * m_columnCount + s->dataBinding->column();
            if (at < 0 || at >= m_groupValues.size())
                return false;
            double number;
            int readable;
            oldOf(*s, number, readable);
            if (!updateValue(m_groupValues[at], m_groupExtremes[size_t(at)], m_groupSums[size_t(at)],
                             *s, record, number, readable))
                return false;
        }
    }
    return true;
}

// --- The summary section ---------------------------------------------------------------

namespace {

void writeColumnReference(IXmlStreamWriter *writer, GridModelDataBinding *binding)
{
    // A null binding gets a null string as its id, which is still a valid QVariant. An empty
    // columnId is then written, and the branch below that uses the binding isn't reached.
    const QVariant id = binding ? binding->id() : QVariant(QString());
    if (id.isValid()) {
        writer->writeAttribute(QStringLiteral("columnId"), id.toString());
    } else {
        DocumentNames::write(writer, QStringLiteral("columnName"), binding->columnName());
        // Tells apart the columns of a name that several share.
        writer->writeAttribute(QStringLiteral("column"), QString::number(binding->column()));
    }
}

} // namespace

// The role is not written; loadFromXML() takes it from the binding's summaryRole(). The result is
// true in every case.
bool GridSummary::saveToXML(IXmlStreamWriter *xmlwriter)
{
    xmlwriter->writeStartElement(QStringLiteral("Orvane:Summary"));
    for (const Setting &s : std::as_const(m_footerSettings)) {
        xmlwriter->writeStartElement(QStringLiteral("Orvane:FooterSetting"));
        xmlwriter->writeAttribute(QStringLiteral("type"), QString::number(int(s.type)));
        writeColumnReference(xmlwriter, s.dataBinding);
        xmlwriter->writeEndElement();
    }
    for (const GroupSettings &g : std::as_const(m_groupSettings)) {
        xmlwriter->writeStartElement(QStringLiteral("Orvane:GroupSettingItem"));
        // The default settings have no grouping column, so their item is written without a
        // reference.
        if (g.groupDataBinding)
            writeColumnReference(xmlwriter, g.groupDataBinding);
        for (const GroupSetting &s : g.settings) {
            xmlwriter->writeStartElement(QStringLiteral("Orvane:GroupSetting"));
            xmlwriter->writeAttribute(QStringLiteral("type"), QString::number(int(s.type)));
            writeColumnReference(xmlwriter, s.dataBinding);
            xmlwriter->writeEndElement();
        }
        xmlwriter->writeEndElement();
    }
    xmlwriter->writeEndElement();
    return true;
}

bool GridSummary::loadFromXML(IXmlStreamReader *xmlreader)
{
    // The reader must already stand on the opening element; otherwise nothing is read and the
    // settings stay.
    if (xmlreader->tokenType() != QXmlStreamReader::StartElement
        || xmlreader->qualifiedName() != QStringLiteral("Orvane:Summary"))
        return false;
    // Everything is read before anything changes.
    QList<Setting> footer;
    QList<GroupSetting> group;
    const auto typeOf = [xmlreader]() {
        return xmlreader->attributes().value(QStringLiteral("type")).toInt();
    };
    const auto known = [](int type) {
        return type == Sum || type == Min || type == Max || type == Count || type == Avg;
    };
    while (xmlreader->readNextStartElement()) {
        if (xmlreader->qualifiedName() == QStringLiteral("Orvane:FooterSetting")) {
            const int type = typeOf();
            GridModelDataBinding *binding = m_controller->readColumnReference(xmlreader);
            if (binding && known(type)) {
                Setting s;
                s.dataBinding = binding;
                s.role = binding->summaryRole();
                s.type = SummaryType(type);
                footer.append(s);
            }
            // Moves to the end of this element. Without it the next readNextStartElement() would
            // meet this element's end, return false and finish the loop early.
            xmlreader->skipCurrentElement();
        } else if (xmlreader->qualifiedName() == QStringLiteral("Orvane:GroupSettingItem")) {
            GridModelDataBinding *grouping = m_controller->readColumnReference(xmlreader);
            // Runs up to the closing tag of the item, so the item itself needs no
            // skipCurrentElement() afterwards.
            while (xmlreader->readNextStartElement()) {
                if (xmlreader->qualifiedName() == QStringLiteral("Orvane:GroupSetting")) {
                    const int type = typeOf();
                    GridModelDataBinding *binding = m_controller->readColumnReference(xmlreader);
                    if (binding && known(type)) {
                        GroupSetting s;
                        s.dataBinding = binding;
                        s.role = binding->summaryRole();
                        s.type = SummaryType(type);
                        s.groupDataBinding = grouping;
                        group.append(s);
                    }
                }
                xmlreader->skipCurrentElement();
            }
        } else {
            xmlreader->skipCurrentElement();
        }
    }
    // A document that breaks off or is malformed leaves the present settings in force.
    if (xmlreader->hasError())
        return false;
    // The setters' own begin and end pairs lie inside this one, which closes only after the last
    // setting is in place.
    m_controller->beginUpdate();
    clear();
    // A section without usable settings calls neither setter, so the change has to be marked here.
    markChanged();
    for (const Setting &s : std::as_const(footer))
        setFooterSetting(s.dataBinding, s.role, s.type);
    for (const GroupSetting &s : std::as_const(group))
        setGroupSetting(s.groupDataBinding, s.dataBinding, s.role, s.type);
    m_controller->endUpdate();
    return true;
}
