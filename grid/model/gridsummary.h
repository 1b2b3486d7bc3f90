#ifndef GRIDSUMMARY_H
#define GRIDSUMMARY_H

#include "orvanegrid_global.h"

#include <QtCore/QFlags>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

class GridModelController;
class GridModelDataBinding;
struct GridModelGroup;
class IXmlStreamReader;
class IXmlStreamWriter;

// The aggregate values of a controller's records: one per column over all
// records (footer) and one per column and group. Which aggregate a column
// shows is a setting; the controller recalculates after every change that can
// alter the values, and a change of one row's values is applied to the values
// without a pass over the records where the aggregate allows it.
class ORVANE_GRID_EXPORT GridSummary : public QObject
{
public:
    enum SummaryType
    {
        None = 0,
        Sum = 1,
        Min = 2,
        Max = 4,
        Count = 8,
        Avg = 16
    };
    Q_DECLARE_FLAGS(SummaryTypes, SummaryType)

    struct Setting
    {
        GridModelDataBinding *dataBinding = nullptr;
        Qt::ItemDataRole role = Qt::DisplayRole;
        SummaryType type = None;
    };

    struct GroupSetting : Setting
    {
        GridModelDataBinding *groupDataBinding = nullptr; // nullptr for a default setting
    };

    // Min, Max, Sum and Avg skip empty values (invalid ones and those whose
    // isNull() is true, an SQL NULL of any type), as SQL does; an empty
    // string is a value. Count counts every readable value, empty ones too.
    // For Sum and Avg the sum as a double, for Count the count as a double,
    // for Min and Max the extreme value as read. An average is value / count.
    struct SummaryValue
    {
        SummaryType type = None;
        Qt::ItemDataRole role = Qt::DisplayRole;
        int count = 0;
        QVariant value;
    };

    explicit GridSummary(GridModelController *controller);
    ~GridSummary() override;

    GridModelController *controller() const;

    void setFooterSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role, SummaryType type);
    void setGroupSetting(GridModelDataBinding *groupDataBinding, GridModelDataBinding *dataBinding,
                         Qt::ItemDataRole role, SummaryType type);
    void setDefaultGroupSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role,
                                SummaryType type);
    int footerSettingsCount() const;
    int groupSettingsCount(GridModelDataBinding *groupDataBinding) const;
    int defaultGroupSettingsCount() const;

    // What a value shows: for Avg the sum divided by the count, and nothing
    // (not a NaN) when no record counted.
    static QVariant displayValue(const SummaryValue &value);

    const SummaryValue &getFooterSummaryValue(GridModelDataBinding *dataBinding) const;
    const SummaryValue &getGroupSummaryValue(GridModelGroup *group,
                                             GridModelDataBinding *dataBinding) const;

    // The summary section; settings are written in the order they were made.
    bool saveToXML(IXmlStreamWriter *xmlwriter);
    // A section that is truncated or malformed leaves the settings as they were.
    bool loadFromXML(IXmlStreamReader *xmlreader);

protected:
    const Setting &footerSetting(int index) const;
    const GroupSetting &groupSetting(GridModelDataBinding *groupDataBinding, int index) const;
    const GroupSetting &defaultGroupSetting(int index) const;
    bool footerSettingsExists(GridModelDataBinding *dataBinding) const;
    bool groupSettingsExists(GridModelDataBinding *dataBinding) const;
    void getGroupSummarySettings(GridModelDataBinding *groupDataBinding,
                                 QList<const GroupSetting *> &settings) const;
    void clear();
    void clearForDataBinding(GridModelDataBinding *dataBinding);
    bool isChanged() const;

private:
    Q_DISABLE_COPY(GridSummary)

    struct GroupSettings
    {
        GridModelDataBinding *groupDataBinding = nullptr;
        QList<GroupSetting> settings;
    };
    // Per record, what Sum, Avg and Count need of one column under one role,
    // kept so that a change of rows updates those values in place. Indexed by
    // the id of the record's node, which stays while rows come and go.
    struct ColumnCache
    {
        int column = -1;
        Qt::ItemDataRole role = Qt::DisplayRole;
        std::vector<double> numbers;
        std::vector<quint8> readable; // a ValueState
    };
    enum ValueState : quint8 { Unreadable = 0, EmptyValue = 1, HasValue = 2 };
    // Whether a record in that state counts for an aggregate of that type.
    static bool counts(quint8 state, SummaryType type);
    static quint8 stateOf(bool readable, const QVariant &value);

    // A sum of doubles kept exactly, as partial sums that do not overlap, and
    // rounded once when read: values taken out and put in leave the sum that
    // adding the values present afresh gives, in any order, to the last bit.
    struct KeptSum
    {
        std::vector<double> partials;
        int positiveInfinities = 0;
        int negativeInfinities = 0;
        int nans = 0;
        // Set when an addition of finite values overflowed: the sum is then
        // only that of the naive additions.
        bool overflowed = false;
        double naive = 0.0;

        void add(double x);
        void remove(double x);
        double value() const;
    };

    // Values of one change of the rows, applied after the next regrouping.
    struct Changes;
    struct Removed;

    void markChanged(int modelColumn = -1);
    void calculate();
    bool do_calculate_summary(GridModelDataBinding *groupDataBinding, void *progress);
    // Applies a change of the values of one model row in the columns
    // first..last; false when a full calculation is needed instead.
    bool rowValuesChanged(const QModelIndex &index, int firstColumn, int lastColumn);

    // Changes of the records counted in by what they change, not by a pass
    // over every record: rows about to go are counted out with the values
    // they were counted in with, inserted rows and rows whose values moved
    // them are counted in, and the groups keep their values across the
    // regrouping by their keys. What these cannot follow is counted again.
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowAboutToMove(const QModelIndex &index, int firstColumn, int lastColumn);
    void rowMoved(const QModelIndex &index);
    // The records changed: counts them again unless the changes above account for it.
    void recordsChanged();
    // Whether a setting or a group rule reads a column in first..last.
    bool touchesColumns(int firstColumn, int lastColumn) const;
    bool canFollowChanges() const;
    bool isFollowable(const Changes &changes) const;
    Changes *pendingChanges(int recordsBefore);
    bool removeRecordOf(const QModelIndex &index, bool byValues);
    bool applyChanges(const Changes &changes);
    bool takeOut(SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting,
                 const Removed &removed);
    bool putIn(SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting, int node);
    void clearValues();

    GroupSettings *groupSettingsOf(GridModelDataBinding *groupDataBinding);
    const GroupSettings *groupSettingsOf(GridModelDataBinding *groupDataBinding) const;
    ColumnCache *cacheOf(int column, Qt::ItemDataRole role);
    void buildCaches(void *progress);
    void readCaches(int node, const QModelIndex &index);
    int nodeIdOf(int record) const;
    int recordOfNodeId(int node) const;
    bool accumulate(SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting,
                    int first, int last, void *progress);
    // Whether a record's value was readable before a change, when known.
    enum OldReadable { WasUnreadable = 0, WasReadable = 1, ReadableUnknown = 2 };
    bool updateValue(SummaryValue &value, int &extreme, KeptSum &kept, const Setting &setting,
                     int record, double oldNumber, int oldReadable);

    GridModelController *m_controller;
    QList<Setting> m_footerSettings;
    QList<GroupSettings> m_groupSettings;
    QList<SummaryValue> m_footerValues;
    QList<SummaryValue> m_groupValues;
    std::vector<int> m_footerExtremes; // node id of the record of each Min or Max value
    std::vector<int> m_groupExtremes;
    std::vector<KeptSum> m_footerSums; // of each Sum, Avg or Count value
    std::vector<KeptSum> m_groupSums;
    std::vector<ColumnCache> m_caches;
    // Node id of each record, while a full calculation runs.
    std::vector<int> m_recordIds;
    int m_columnCount;
    bool m_changed;
    // The values are whole for the records and groups they were last worked
    // out for (a cancelled or stopped calculation leaves them empty).
    bool m_whole = false;
    quint64 m_groupsGeneration = 0;
    std::unique_ptr<Changes> m_pending;

    friend class GridModelController;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridSummary::SummaryTypes)

#endif // GRIDSUMMARY_H
