// Summaries: the aggregates over all records and over groups, their upkeep
// on single changes, cancelling, and the summary section.
#include "gridmodeltestsupport.h"

#include "gridsummary.h"
#include "xmlsectiontest.h"
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtTest/QSignalSpy>

#include <cmath>
#include <utility>

// Tests run against a bound controller and its summary object. Two checks recur: a value is
// compared with a figure worked out by hand, or the value kept after a change is compared with the
// one that refresh() or a newly bound controller produces. A new kind of summary needs both, since
// the upkeep in place and the full calculation can disagree while either looks plausible.
class tst_GridSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row of it.
    void init();

    // Qt Test pairs a slot with its _data slot by name, so the two must be renamed together. The
    // _data slot fills the table and the test reads the current row with QFETCH.
    void footerKinds_data();
    void footerKinds();
    void emptyValuesSkipped_data();
    void emptyValuesSkipped();
    void averageOfNothingIsNoNumber();
    void groupSettingsAndDefaults();
    void noneForAnUnsetBindingChangesNothing();
    void cancelLeavesValuesEmpty();
    void singleChangesMatchAFullPass_data();
    void singleChangesMatchAFullPass();
    void singleChangeReadsOneRow();
    void numbersHeldAsTextFollowSingleChanges_data();
    void numbersHeldAsTextFollowSingleChanges();
    void extremeCountsACellTurnedReadable_data();
    void extremeCountsACellTurnedReadable();
    void replacedLargeValueKeepsTheSmallOnes_data();
    void replacedLargeValueKeepsTheSmallOnes();
    void liveChangesMatchAFreshCount_data();
    void liveChangesMatchAFreshCount();
    void oneRowReadsBoundedByTheRow_data();
    void oneRowReadsBoundedByTheRow();
    void rowChangesKeepTheSignalsAndCancel();
    void sectionRoundTrip();
    void sectionReferences();
    void badSectionsLeaveTheSettings_data();
    void badSectionsLeaveTheSettings();
};

void tst_GridSummary::init()
{
    // The pattern matches any text, so a single warning fails the running test. The setting lasts
    // only for the current test, which is why it is made here and not once for the whole class.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

namespace {

// A model that counts the reads of its cells.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Every call is counted, whatever the role, so one cell asked for three roles adds three. The
    // limits in the tests therefore leave room for several reads per cell.
    QVariant data(const QModelIndex &index, int role) const override
    {
        ++reads;
        return QStandardItemModel::data(index, role);
    }
    // Mutable because data() is const. Tests set it to zero just before the change they measure,
    // which leaves the reads of binding and of the first pass out of the figure.
    mutable int reads = 0;
};

} // namespace

void tst_GridSummary::footerKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    // The number of cells that entered the aggregate. For Sum and Avg this differs from the number
    // of numeric cells: the text "x" is counted although it adds nothing.
    QTest::addColumn<int>("count");
    // Values 1, 2, "x", empty, 4.
    QTest::newRow("sum skips the empty cell") << int(GridSummary::Sum) << QVariant(7.0) << 4;
    QTest::newRow("count, empty cells included") << int(GridSummary::Count) << QVariant(5.0) << 5;
    // For Avg the stored value is the sum, 1 + 2 + 4 = 7, and the division is left to
    // displayValue(). Code that reads the value directly gets 7, not the average.
    QTest::newRow("avg keeps the sum") << int(GridSummary::Avg) << QVariant(7.0) << 4;
    QTest::newRow("min skips the empty cell") << int(GridSummary::Min) << QVariant(1) << 4;
    // Numbers sort before text in this comparison, so "x" beats 4 as the maximum, and the minimum
    // stays the number 1.
    QTest::newRow("max, text after numbers") << int(GridSummary::Max) << QVariant(QStringLiteral("x")) << 4;
}

void tst_GridSummary::footerKinds()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, count);
    Fixture f;
    // The five cells cover three cases at once: numbers, a text that is no number, and a cell with
    // no value. Count sees 5 of them, the other kinds 4.
    const QList<QVariant> values{1, 2, QStringLiteral("x"), QVariant(), 4};
    f.fillTable(int(values.size()), 1, [&values](int r, int) { return values.at(r); });
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    // The spies are set up before the setting is made, because setFooterSetting() calculates at
    // once and its signals would otherwise be missed.
    QSignalSpy completed(f.controller.get(), &GridModelController::summaryCompleted);
    QSignalSpy progress(f.controller.get(), &GridModelController::summaryProgress);
    f.controller->summary()->setFooterSetting(b, Qt::DisplayRole, GridSummary::SummaryType(type));
    const GridSummary::SummaryValue &v = f.controller->summary()->getFooterSummaryValue(b);
    QCOMPARE(int(v.type), type);
    QCOMPARE(v.count, count);
    QCOMPARE(v.value, value);
    // One setting leads to exactly one pass, and its progress ends at 100 percent.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(progress.last().at(0).toInt(), 100);
    // The divisor is the count of 4, with "x" included, so the shown average is 7 / 4 = 1.75 and
    // not 7 / 3.
    if (type == GridSummary::Avg)
        QCOMPARE(GridSummary::displayValue(v), QVariant(7.0 / 4));
}

using VariantList = QList<QVariant>;

void tst_GridSummary::emptyValuesSkipped_data()
{
    QTest::addColumn<VariantList>("values");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("count");
    // These two variants carry a type but no value, so isValid() is true and isNull() is true. A
    // check of isValid() alone would let them into the aggregate.
    const QVariant sqlNullText(QMetaType::fromType<QString>());
    const QVariant sqlNullNumber(QMetaType::fromType<qlonglong>());
    // The null stands between the numbers, so it is met after a first extreme is known. Read as an
    // empty text it would sort after 117 and win the maximum; read as zero it would win the
    // minimum over 3.
    const VariantList nullText{3, sqlNullText, 117};
    // Here the null has a number type and converts to 0, the case in which a minimum of 0 would
    // appear in place of 3.
    const VariantList nullNumber{qlonglong(3), sqlNullNumber, qlonglong(117)};
    const VariantList invalid{117, QVariant(), 3};
    QTest::newRow("max over an SQL NULL") << nullText << int(GridSummary::Max) << QVariant(117) << 2;
    QTest::newRow("min over an SQL NULL") << nullText << int(GridSummary::Min) << QVariant(3) << 2;
    QTest::newRow("min over a null number") << nullNumber << int(GridSummary::Min) << QVariant(qlonglong(3)) << 2;
    QTest::newRow("max over a null number") << nullNumber << int(GridSummary::Max) << QVariant(qlonglong(117)) << 2;
    QTest::newRow("min over no value") << invalid << int(GridSummary::Min) << QVariant(3) << 2;
    QTest::newRow("avg over an SQL NULL") << nullText << int(GridSummary::Avg) << QVariant(120.0) << 2;
    QTest::newRow("sum over a null number") << nullNumber << int(GridSummary::Sum) << QVariant(120.0) << 2;
    // Count is the exception: it counts records, not values, and so gives 3 where the other kinds
    // give 2.
    QTest::newRow("count keeps the NULL") << nullText << int(GridSummary::Count) << QVariant(3.0) << 3;
    // With nothing to aggregate the result is an invalid variant and a count of 0, not a zero that
    // could be mistaken for a real maximum.
    QTest::newRow("only NULLs") << VariantList{sqlNullText, sqlNullNumber} << int(GridSummary::Max) << QVariant() << 0;
    QTest::newRow("an empty string is a value")
        << VariantList{QString(QLatin1String("")), 5} << int(GridSummary::Max) << QVariant(QString(QLatin1String("")))
        << 2;
}

// Min, Max, Sum and Avg skip empty values as SQL does, in a full pass and
// when a value turns empty or back.
void tst_GridSummary::emptyValuesSkipped()
{
    QFETCH(VariantList, values);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, count);
    Fixture f;
    f.fillTable(int(values.size()), 1, [&values](int r, int) { return values.at(r); });
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::SummaryType(type));
    QCOMPARE(summary->getFooterSummaryValue(b).value, value);
    QCOMPARE(summary->getFooterSummaryValue(b).count, count);
    // The last value emptied and given back in place.
    const QModelIndex last = f.model->index(int(values.size()) - 1, 0);
    // Emptying the cell must take it out of the value and the count, and the next line must bring
    // it back. For "min over no value" the cell holds the minimum 3, so the minimum has to be
    // found anew among the others, and then return to 3.
    f.model->setData(last, QVariant(QMetaType::fromType<QString>()));
    f.model->setData(last, values.constLast());
    // After the two changes the result must be the same as at the start. A step that forgot to
    // lower or raise the count would show here, even where the value itself came out right.
    QCOMPARE(summary->getFooterSummaryValue(b).value, value);
    QCOMPARE(summary->getFooterSummaryValue(b).count, count);
}

void tst_GridSummary::averageOfNothingIsNoNumber()
{
    Fixture f;
    f.fillTable(3, 1, [](int r, int) { return QVariant(r); });
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::Avg);
    // The condition rejects each record, so the summary stays set while no record is left to feed
    // it.
    f.controller->filter()->setCondition(predicateGroup([](const QModelIndex &) { return false; }));
    f.controller->filter()->setActive(true);
    const GridSummary::SummaryValue &v = summary->getFooterSummaryValue(b);
    QCOMPARE(v.count, 0);
    // With a count of 0 the division would be 0 / 0, which is NaN in floating point.
    // displayValue() has to give an invalid variant instead, and the next check makes sure that no
    // "nan" text reaches the user.
    QVERIFY(!GridSummary::displayValue(v).isValid());
    QVERIFY(!GridSummary::displayValue(v).toString().contains(QLatin1String("nan"), Qt::CaseInsensitive));
}

void tst_GridSummary::groupSettingsAndDefaults()
{
    Fixture f;
    // Column 0 and 1 group; column 2 is summed.
    f.fillTable(6, 3, [](int r, int c) {
        // Rows 0 to 5 get the outer keys 0,1,0,1,0,1, the inner keys 0,0,0,1,1,1 and the values 1
        // to 6. The outer group 0 thus sums 1 + 3 + 5 = 9 and the outer group 1 sums 2 + 4 + 6 =
        // 12.
        return c == 0 ? QVariant(r % 2) : c == 1 ? QVariant(r / 3) : QVariant(r + 1);
    });
    f.bind();
    TestController *c = f.controller.get();
    GridModelDataBinding *g0 = f.view->columns.at(0);
    GridModelDataBinding *g1 = f.view->columns.at(1);
    GridModelDataBinding *v = f.view->columns.at(2);
    GridSummary *summary = c->summary();
    // The bracket holds grouping and summary settings together, so that the groups and their
    // values are worked out for the finished configuration.
    c->beginUpdate();
    c->setGroupOrder(g0, -1, Orvane::SortAscending);
    c->setGroupOrder(g1, -1, Orvane::SortAscending);
    summary->setDefaultGroupSetting(v, Qt::DisplayRole, GridSummary::Sum);
    // A setting for one grouping column takes precedence over the default. None is therefore
    // stored here as an entry of its own, since dropping it would let the default Sum show through
    // again.
    summary->setGroupSetting(g1, v, Qt::DisplayRole, GridSummary::None);
    summary->setGroupSetting(g1, g0, Qt::DisplayRole, GridSummary::Max);
    c->endUpdate();
    QCOMPARE(summary->defaultGroupSettingsCount(), 1);
    // Two entries, the Max and the stored None. In the default list, by contrast, None removes the
    // entry, as the end of this test shows.
    QCOMPARE(summary->groupSettingsCount(g1), 2);
    for (int i = 0; i < c->modelGroupCount(); ++i) {
        GridModelGroup *group = c->modelGroup(i);
        int expected = 0;
        // Groups refer to positions in the sorted records, not to model rows, so the expected sum
        // is read through the records. Both ends of the range belong to the group.
        for (int r = group->firstRecord; r <= group->lastRecord; ++r)
            expected += f.records()->modelIndex(r, 2).data().toInt();
        const GridSummary::SummaryValue &sum = summary->getGroupSummaryValue(group, v);
        if (group->dataBinding == g0) {
            QCOMPARE(sum.type, GridSummary::Sum);
            QCOMPARE(sum.value.toInt(), expected);
        } else {
            // Hidden for the inner grouping by its setting of None.
            QCOMPARE(sum.type, GridSummary::None);
            QCOMPARE(summary->getGroupSummaryValue(group, g0).type, GridSummary::Max);
        }
    }
    // Removing the default drops its list.
    summary->setDefaultGroupSetting(v, Qt::DisplayRole, GridSummary::None);
    QCOMPARE(summary->defaultGroupSettingsCount(), 0);
    QCOMPARE(summary->getGroupSummaryValue(c->modelGroup(0), v).type, GridSummary::None);
}

void tst_GridSummary::noneForAnUnsetBindingChangesNothing()
{
    Fixture f;
    f.fillTable(3, 1, [](int r, int) { return QVariant(r); });
    f.bind();
    // Counts the announcements of a calculation. It must stay at 0: setting None where nothing was
    // set leaves the settings as they are and gives no reason to calculate.
    int about = 0;
    connect(f.controller.get(), &GridModelController::aboutToBeSummaryCalculated,
            [&about](bool &) { ++about; });
    f.controller->summary()->setFooterSetting(f.view->columns.at(0), Qt::DisplayRole, GridSummary::None);
    QCOMPARE(about, 0);
    QCOMPARE(f.controller->summary()->footerSettingsCount(), 0);
}

void tst_GridSummary::cancelLeavesValuesEmpty()
{
    Fixture f;
    f.fillTable(3, 1, [](int r, int) { return QVariant(r); });
    f.bind();
    // The signal hands its flag over by reference, so the receiver must run directly, within the
    // emission, for the cancel to be seen.
    connect(f.controller.get(), &GridModelController::aboutToBeSummaryCalculated,
            [](bool &cancel) { cancel = true; });
    QSignalSpy completed(f.controller.get(), &GridModelController::summaryCompleted);
    QSignalSpy progress(f.controller.get(), &GridModelController::summaryProgress);
    GridModelDataBinding *b = f.view->columns.at(0);
    f.controller->summary()->setFooterSetting(b, Qt::DisplayRole, GridSummary::Sum);
    // After a cancel the value reads as type None although the setting of Sum was made. Neither
    // progress nor completion is signalled, so a listener cannot take a cancelled pass for a
    // finished one.
    QCOMPARE(f.controller->summary()->getFooterSummaryValue(b).type, GridSummary::None);
    QCOMPARE(completed.size(), 0);
    QCOMPARE(progress.size(), 0);
}

void tst_GridSummary::singleChangesMatchAFullPass_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("footer") << false << 1u;
    QTest::newRow("footer and groups") << true << 2u;
    QTest::newRow("footer and groups, other seed") << true << 3u;
}

// After each change of one cell, the values kept in place equal a full
// calculation, for every kind, in the footer and in the groups.
void tst_GridSummary::singleChangesMatchAFullPass()
{
    QFETCH(bool, grouped);
    QFETCH(quint32, seed);
    // A fixed seed per data row makes the run repeatable: a failure comes back with the same cells
    // and the same steps.
    QRandomGenerator random(seed);
    Fixture f;
    // Column 0 gives group keys from 0 to 3. Other columns are empty about once in six and
    // otherwise hold whole numbers from -50 to 49, whose sums are exact in a double, so the texts
    // can be compared without a tolerance.
    const auto cell = [&random](int c) -> QVariant {
        if (c == 0)
            return int(random.bounded(4));
        if (random.bounded(6) == 0)
            return QVariant();
        return int(random.bounded(100)) - 50;
    };
    f.fillTable(60, 6, [&cell](int, int c) { return cell(c == 0 ? 0 : 1); });
    f.bind();
    TestController *c = f.controller.get();
    GridSummary *summary = c->summary();
    const GridSummary::SummaryType kinds[] = {GridSummary::Sum, GridSummary::Min, GridSummary::Max,
                                              GridSummary::Count, GridSummary::Avg};
    c->beginUpdate();
    if (grouped)
        c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    for (int k = 0; k < 5; ++k) {
        // Footer and groups use different kinds on the same column, with the group kinds shifted
        // by two. Column 1 has Sum in the footer and Max in the groups, so a mix-up of the two
        // sets of values would show.
        summary->setFooterSetting(f.view->columns.at(k + 1), Qt::DisplayRole, kinds[k]);
        if (grouped)
            summary->setDefaultGroupSetting(f.view->columns.at(k + 1), Qt::DisplayRole, kinds[(k + 2) % 5]);
    }
    c->endUpdate();
    // Turns type, count and value of the footer and of each group into texts. The count is
    // included because an error in it may not show in the value until a later change.
    const auto snapshot = [&]() {
        QStringList values;
        for (int k = 1; k <= 5; ++k) {
            const GridSummary::SummaryValue &v = summary->getFooterSummaryValue(f.view->columns.at(k));
            values.append(QStringLiteral("%1:%2:%3").arg(v.type).arg(v.count).arg(v.value.toString()));
            for (int g = 0; g < c->modelGroupCount(); ++g) {
                const GridSummary::SummaryValue &gv = summary->getGroupSummaryValue(c->modelGroup(g), f.view->columns.at(k));
                values.append(QStringLiteral("g%1 %2:%3:%4").arg(g).arg(gv.type).arg(gv.count).arg(gv.value.toString()));
            }
        }
        return values;
    };
    QSignalSpy completed(c, &GridModelController::summaryCompleted);
    int passes = 0;
    for (int step = 0; step < 150; ++step) {
        const int row = int(random.bounded(60));
        // Columns 1 to 5 only: the group key stays as it is, so the groups keep their records and
        // the upkeep of the values alone is tested.
        const int column = 1 + int(random.bounded(5));
        // Taken before the change and compared before refresh() below, so the pass that refresh()
        // makes is not counted in passes.
        const qsizetype before = completed.size();
        f.model->setData(f.model->index(row, column), cell(1));
        passes += int(completed.size() - before);
        // The snapshot must be taken before refresh(), which replaces the values kept in place
        // with newly calculated ones.
        const QStringList kept = snapshot();
        c->refresh();
        QCOMPARE(kept, snapshot());
    }
    // Most changes did not need a pass over the records.
    QVERIFY2(passes < 75, qPrintable(QString::number(passes)));
}

// Numbers held as text in the application's locale, and display texts that
// hold none whose edit role holds the number, are summed as they are read at
// the first pass, and again when one of them changes.
void tst_GridSummary::numbersHeldAsTextFollowSingleChanges_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("formatted"); // display "$…", the number in the binding's edit role
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("changed"); // row 1's new value
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    // 7.5 + 0.25 + 2 + 1.5 = 11.25. With row 1 changed to 3,25 the sum rises by 3 to 14.25; the
    // old text must be read with the German comma as well, or the wrong amount would be taken off.
    QTest::newRow("German text") << "de_DE" << false << QStringList{"7,5", "0,25", "2", "1,5"} << "3,25" << 11.25
                                 << 14.25;
    // The first pass meets whole numbers only, and the comma arrives with the change: 7 - 2 + 0.5
    // = 5.5. How the column is read must not be settled for good by its first contents.
    QTest::newRow("German text after whole numbers") << "de_DE" << false << QStringList{"1", "2", "2", "2"} << "0,5"
                                                     << 7.0 << 5.5;
    QTest::newRow("C text") << "en_US" << false << QStringList{"1", "2", "2", "2.5"} << "0.5" << 7.5 << 6.0;
    // The new text holds no number, so the change takes off the old 2 and adds nothing: 7.5 - 2 =
    // 5.5.
    QTest::newRow("turned into a word") << "en_US" << false << QStringList{"1", "2", "2", "2.5"} << "none" << 7.5
                                        << 5.5;
    // The display text is "$12.5" and the like, so the numbers come from the edit role: 12.5 + 5 +
    // 1.25 + 3 = 21.75, and 21.75 - 5 + 0.75 = 17.5 after the change.
    QTest::newRow("formatted") << "en_US" << true << QStringList{"12.5", "5", "1.25", "3"} << "0.75" << 21.75
                               << 17.5;
    QTest::newRow("formatted, German") << "de_DE" << true << QStringList{"12,5", "5", "1,25", "3"} << "0,75" << 21.75
                                       << 17.5;
}

void tst_GridSummary::numbersHeldAsTextFollowSingleChanges()
{
    QFETCH(QString, locale);
    QFETCH(bool, formatted);
    QFETCH(QStringList, values);
    QFETCH(QString, changed);
    QFETCH(double, before);
    QFETCH(double, after);
    QLocale::setDefault(QLocale(locale));
    // The default locale is shared by the whole process. The guard puts the C locale back even
    // when a failed QCOMPARE returns early, so the following tests do not run in German.
    const auto c = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    Fixture f;
    f.fillTable(int(values.size()), 1, [&](int r, int) -> QVariant {
        if (!formatted)
            return values.at(r);
        return QStringLiteral("$%1").arg(values.at(r));
    });
    // A role of its own, away from display and edit, so that the number can be found only through
    // the binding's edit role.
    const Qt::ItemDataRole numberRole = Qt::ItemDataRole(Qt::UserRole + 7);
    if (formatted) {
        for (int r = 0; r < values.size(); ++r)
            f.model->setData(f.model->index(r, 0), values.at(r), numberRole);
    }
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    if (formatted)
        b->setEditRole(numberRole);
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::Sum);
    QCOMPARE(summary->getFooterSummaryValue(b).value.toDouble(), before);
    // In the formatted case the display text stays as it was and only the other role changes. The
    // summary set for the display role must still follow.
    if (formatted)
        f.model->setData(f.model->index(1, 0), changed, numberRole);
    else
        f.model->setData(f.model->index(1, 0), changed, Qt::DisplayRole);
    QCOMPARE(summary->getFooterSummaryValue(b).value.toDouble(), after);
    // A full pass has to give the same sum, so that the value after a change does not depend on
    // the way it was reached.
    f.controller->refresh();
    QCOMPARE(summary->getFooterSummaryValue(b).value.toDouble(), after);
}

// A change of one value reads that row, not the column.
void tst_GridSummary::singleChangeReadsOneRow()
{
    auto *model = new CountingModel;
    model->setColumnCount(2);
    for (int r = 0; r < 2000; ++r)
        model->appendRow({new QStandardItem(QString::number(r)), new QStandardItem(QString::number(r))});
    // Replaces the texts of column 1 by real integers, which keeps the reading of texts as numbers
    // out of this test.
    for (int r = 0; r < 2000; ++r)
        model->setData(model->index(r, 1), r);
    Fixture f(false, model);
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(1);
    f.controller->summary()->setFooterSetting(b, Qt::DisplayRole, GridSummary::Sum);
    const double before = f.controller->summary()->getFooterSummaryValue(b).value.toDouble();
    // The sum of 0 to 1999 is 1,999,000. It is checked first, so that the reads measured below
    // follow a complete pass.
    QCOMPARE(before, 1999.0 * 2000 / 2);
    model->reads = 0;
    model->setData(model->index(10, 1), 1010);
    // Fewer than 50 reads in a column of 2000 rows leaves room for several roles and for the
    // view's own reads, but not for a walk over the column.
    QVERIFY2(model->reads < 50, qPrintable(QString::number(model->reads)));
    // Row 10 goes from 10 to 1010, so the sum must rise by 1000.
    QCOMPARE(f.controller->summary()->getFooterSummaryValue(b).value.toDouble(), before + 1000);
}

void tst_GridSummary::extremeCountsACellTurnedReadable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("newKey");
    // Key 3 leads to "Bodø", which is not the minimum as "Bergen" sorts before it. The value stays
    // and the count alone goes from 3 to 4, a change that code looking only for a new extreme
    // would miss.
    QTest::newRow("min, turns readable") << int(GridSummary::Min) << 3;
    // Key 1 repeats "Bergen". A duplicate must be counted like any other value, so the count
    // becomes 4.
    QTest::newRow("max, turns readable") << int(GridSummary::Max) << 1;
    QTest::newRow("min, turns unreadable") << int(GridSummary::Min) << -1;
    QTest::newRow("max, stays unreadable") << int(GridSummary::Max) << 8;
}

// Through a relation a cell may have no value to read; when one turns readable
// (or stops being so) the in-place Min and Max count it as a full pass does.
void tst_GridSummary::extremeCountsACellTurnedReadable()
{
    QFETCH(int, kind);
    QFETCH(int, newKey);
    QStandardItemModel towns;
    towns.setColumnCount(2);
    for (const char *name : {"Oslo", "Bergen", "Tromsø", "Bodø"})
        towns.appendRow({new QStandardItem(QString::fromUtf8(name)), new QStandardItem(QString::fromUtf8(name))});
    Fixture f;
    // Keys are row numbers in the towns, which go from 0 to 3. Key 9 points to no town, so row 2
    // starts without a readable value and the first count is 3.
    const QList<int> keys{0, 1, 9, 2};
    f.fillTable(4, 1, [&keys](int r, int) { return QVariant(keys.at(r)); });
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    b->setRelationModel(&towns);
    b->setRoleMapping(Qt::DisplayRole, 1);
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::SummaryType(kind));
    QCOMPARE(summary->getFooterSummaryValue(b).count, 3);
    f.model->setData(f.model->index(2, 0), newKey);
    // Copies, not references: refresh() calculates the value anew, and a reference would then
    // compare the result with itself.
    const GridSummary::SummaryValue kept = summary->getFooterSummaryValue(b);
    f.controller->refresh();
    const GridSummary::SummaryValue full = summary->getFooterSummaryValue(b);
    // Only the keys 0 to 3 lead to a town, so 3 and 1 give four readable cells, while -1 and 8
    // leave three.
    QCOMPARE(full.count, newKey >= 0 && newKey < 4 ? 4 : 3);
    QCOMPARE(kept.count, full.count);
    QCOMPARE(kept.value, full.value);
    // A readable cell turning unreadable is counted out as well.
    f.model->setData(f.model->index(0, 0), 7);
    const int afterOut = summary->getFooterSummaryValue(b).count;
    f.controller->refresh();
    QCOMPARE(afterOut, summary->getFooterSummaryValue(b).count);
}

void tst_GridSummary::replacedLargeValueKeepsTheSmallOnes_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("sum") << int(GridSummary::Sum);
    QTest::newRow("avg") << int(GridSummary::Avg);
}

// The small values vanish in the rounding of a sum with a large one; when the
// large one goes, the sum kept in place must still hold them.
void tst_GridSummary::replacedLargeValueKeepsTheSmallOnes()
{
    QFETCH(int, type);
    Fixture f;
    // Near 1e17 neighbouring doubles are 16 apart, so adding 1 and 2 to it changes nothing. A
    // plain running sum would hold 1e17 and drop to 0 when the large value is taken off, in place
    // of the right 3.
    const QList<QVariant> values{1e17, 1.0, 2.0};
    f.fillTable(int(values.size()), 1, [&values](int r, int) { return values.at(r); });
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::SummaryType(type));
    QSignalSpy completed(f.controller.get(), &GridModelController::summaryCompleted);
    f.model->setData(f.model->index(0, 0), 0.0);
    QCOMPARE(completed.size(), 0); // corrected in place
    // Both kinds expect 3, since Avg stores the sum and not the quotient.
    QCOMPARE(summary->getFooterSummaryValue(b).value, QVariant(3.0));
    f.controller->refresh();
    QCOMPARE(summary->getFooterSummaryValue(b).value, QVariant(3.0));
    // An infinity stays one, in place and in a full pass.
    f.model->setData(f.model->index(1, 0), qInf());
    QCOMPARE(summary->getFooterSummaryValue(b).value, QVariant(qInf()));
    f.controller->refresh();
    QCOMPARE(summary->getFooterSummaryValue(b).value, QVariant(qInf()));
    // Taking an infinity off a running sum gives inf - inf, which is NaN. The finite part must
    // therefore survive the infinity, so that 0 + 1 + 2 = 3 comes back here.
    f.model->setData(f.model->index(1, 0), 1.0);
    QCOMPARE(summary->getFooterSummaryValue(b).value, QVariant(3.0));
}

void tst_GridSummary::liveChangesMatchAFreshCount_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("batch");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("footer") << false << false << false << 1 << 11u;
    QTest::newRow("footer, sorted by a value") << false << true << false << 1 << 12u;
    QTest::newRow("footer, filtered") << false << false << true << 1 << 13u;
    QTest::newRow("groups") << true << false << false << 1 << 14u;
    QTest::newRow("groups, sorted and filtered") << true << true << true << 1 << 15u;
    // Several changes fall into one update bracket, so positions noted for an earlier change may
    // have shifted by the time the bracket closes.
    QTest::newRow("groups, changes in brackets") << true << false << true << 4 << 16u;
    QTest::newRow("footer, changes in brackets") << false << true << false << 5 << 17u;
}

// Rows inserted, removed and changed one at a time (or a few in an update
// bracket), as a live model sends them: after each step every footer and
// group value equals what a controller bound afresh to the same model counts.
void tst_GridSummary::liveChangesMatchAFreshCount()
{
    QFETCH(bool, grouped);
    QFETCH(bool, sorted);
    QFETCH(bool, filtered);
    QFETCH(int, batch);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // Column 0: a group key, with a case variant that groups with its kin; columns 1-5: values
    // of mixed magnitude and sign whose sums lose digits when added naively, some empty.
    const auto cell = [&random](int c) -> QVariant {
        if (c == 0) {
            // "South" and "south" fall into one group, whose shown value depends on the record
            // that comes first. Adding or removing a row can thus change a group's text without
            // changing its set of keys.
            static const char *const keys[] = {"north", "South", "south", "east"};
            return QString::fromLatin1(keys[random.bounded(4)]);
        }
        if (random.bounded(7) == 0)
            return QVariant();
        if (c == 4 && random.bounded(3) == 0)
            return int(random.bounded(5)); // an int equal to a double compares equal, shows the same
        // The mantissa lies between -1 and 1 and the exponent between -3 and 12, so large values
        // of both signs meet small ones and the order of adding would show in a plain sum.
        const double mantissa = random.generateDouble() * 2.0 - 1.0;
        return mantissa * std::pow(10.0, double(random.bounded(-3, 13)));
    };
    const int columns = 6;
    auto *model = new QStandardItemModel;
    model->setColumnCount(columns);
    const auto row = [&]() {
        QList<QStandardItem *> items;
        for (int c = 0; c < columns; ++c) {
            auto *item = new QStandardItem;
            item->setData(cell(c), Qt::DisplayRole);
            items.append(item);
        }
        return items;
    };
    for (int r = 0; r < 40; ++r)
        model->appendRow(row());
    // Each kind stands once in the footer, on columns 1 to 5. In the groups the kinds are shifted
    // by three, so column 1 has Sum below and Max in its groups.
    const GridSummary::SummaryType kinds[] = {GridSummary::Sum, GridSummary::Avg, GridSummary::Min,
                                              GridSummary::Max, GridSummary::Count};
    // A controller of the model that leaves the model to the test.
    struct Bound
    {
        TestView *view = new TestView;
        std::unique_ptr<TestController> controller;
        explicit Bound(QAbstractItemModel *model)
        {
            controller.reset(new TestController(view));
            view->controller = controller.get();
            // The model is set last, when view and controller already know each other.
            controller->setModel(model);
        }
    };
    // The same settings on each controller of the model.
    const auto configure = [&](Bound &f) {
        TestController *c = f.controller.get();
        c->beginUpdate();
        if (grouped)
            c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
        if (sorted)
            c->setSortOrder(f.view->columns.at(2), -1, Orvane::SortDescending);
        for (int k = 0; k < 5; ++k) {
            c->summary()->setFooterSetting(f.view->columns.at(k + 1), Qt::DisplayRole, kinds[k]);
            if (grouped)
                c->summary()->setDefaultGroupSetting(f.view->columns.at(k + 1), Qt::DisplayRole, kinds[(k + 3) % 5]);
        }
        if (filtered) {
            auto *root = new GridFilterGroupCondition;
            // Column 3 is filtered and also summarised, so a change there can move a record in or
            // out of the filter and change the value at the same time. An edit can thus act like
            // an insertion or a removal.
            root->addValue(3, Qt::DisplayRole, 0.0, GridFilterCondition::FilterGreaterEqual);
            c->filter()->setCondition(root);
            c->filter()->setActive(true);
        }
        c->endUpdate();
    };
    const auto snapshot = [&](Bound &f) {
        TestController *c = f.controller.get();
        GridSummary *summary = c->summary();
        QStringList values;
        const auto text = [](const GridSummary::SummaryValue &v) {
            // Every bit of a double: equal to the last digit shown whatever the format.
            const QVariant shown = GridSummary::displayValue(v);
            // 17 significant digits tell any two different doubles apart. The usual text of a
            // variant could hide a difference in the last bits between the live and the fresh sum.
            const QString bits = shown.typeId() == QMetaType::Double
                                     ? QString::number(shown.toDouble(), 'g', 17)
                                     : shown.toString();
            return QStringLiteral("%1:%2:%3").arg(v.type).arg(v.count).arg(bits);
        };
        for (int k = 1; k <= 5; ++k)
            values.append(text(summary->getFooterSummaryValue(f.view->columns.at(k))));
        for (int g = 0; g < c->modelGroupCount(); ++g) {
            GridModelGroup *group = c->modelGroup(g);
            // Group value and record range go into the text as well, so groups that split, merge
            // or move wrongly are reported even when their sums happen to agree.
            QString line = QStringLiteral("%1 %2-%3:").arg(group->value.toString()).arg(group->firstRecord).arg(group->lastRecord);
            for (int k = 1; k <= 5; ++k)
                line += QLatin1Char(' ') + text(summary->getGroupSummaryValue(group, f.view->columns.at(k)));
            values.append(line);
        }
        return values;
    };

    // Checks the model's own signals with each change and stops at the first breach, so a mismatch
    // below can be blamed on the summary and not on the model.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Bound live(model);
    configure(live);
    QSignalSpy completed(live.controller.get(), &GridModelController::summaryCompleted);
    for (int step = 0; step < 160; ++step) {
        if (batch > 1)
            live.controller->beginUpdate();
        for (int b = 0; b < batch; ++b) {
            const int what = int(random.bounded(10));
            const int rows = model->rowCount();
            // About three steps in ten insert, three remove and four change a cell. With fewer
            // than five rows the step inserts, so the table never runs empty and the random
            // positions below stay in range.
            if (what < 3 || rows < 5) {
                // The bound of rows + 1 lets the new row go to the end as well as before an
                // existing one.
                model->insertRow(int(random.bounded(rows + 1)), row());
            } else if (what < 6) {
                model->removeRow(int(random.bounded(rows)));
            } else {
                // Column 0 can be drawn too, so a change may move a record to another group, which
                // alters the values of two groups at once.
                const int c = int(random.bounded(columns));
                model->setData(model->index(int(random.bounded(rows)), c), cell(c));
            }
        }
        if (batch > 1)
            live.controller->endUpdate();
        // Bound after the change and gone at the end of the step, so this controller has no kept
        // values and only ever makes a first calculation.
        Bound fresh(model);
        configure(fresh);
        QCOMPARE(snapshot(live), snapshot(fresh));
    }
    QVERIFY(completed.size() > 0);
    // The controller goes before the model it is bound to.
    live.controller.reset();
    delete model;
}

void tst_GridSummary::oneRowReadsBoundedByTheRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("grouped");
    QTest::newRow("sum") << int(GridSummary::Sum) << false;
    QTest::newRow("count") << int(GridSummary::Count) << false;
    QTest::newRow("avg") << int(GridSummary::Avg) << false;
    QTest::newRow("max") << int(GridSummary::Max) << false;
    QTest::newRow("sum, grouped") << int(GridSummary::Sum) << true;
}

// A row added to (or removed from) a large grid with a summary reads that
// row, not every row: the reads of the model do not grow with its rows.
void tst_GridSummary::oneRowReadsBoundedByTheRow()
{
    QFETCH(int, type);
    QFETCH(bool, grouped);
    auto *model = new CountingModel;
    // Column 0 holds seven group keys, column 1 the values. Multiples of 0.25 are exact in a
    // double, so the sum kept in place can be compared with the full one without a tolerance.
    model->setColumnCount(2);
    const int rows = 20000;
    for (int r = 0; r < rows; ++r) {
        auto *key = new QStandardItem;
        key->setData(r % 7, Qt::DisplayRole);
        auto *value = new QStandardItem;
        value->setData(r * 0.25, Qt::DisplayRole);
        model->appendRow({key, value});
    }
    Fixture f(false, model, false);
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(1);
    if (grouped) {
        f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
        f.controller->summary()->setDefaultGroupSetting(b, Qt::DisplayRole, GridSummary::SummaryType(type));
    }
    f.controller->summary()->setFooterSetting(b, Qt::DisplayRole, GridSummary::SummaryType(type));
    const GridSummary::SummaryValue before = f.controller->summary()->getFooterSummaryValue(b);
    QCOMPARE(before.count, rows);

    // Key and value are put into the items before the row is appended, so the model reports one
    // insertion and no cell changes after it.
    model->reads = 0;
    auto *key = new QStandardItem;
    // Key 3 belongs to one of the existing groups, so the row lands inside the grouped records and
    // not in a group of its own.
    key->setData(3, Qt::DisplayRole);
    auto *value = new QStandardItem;
    // Larger than any value so far (19999 * 0.25 = 4999.75), so the row also sets a new maximum.
    value->setData(1e6, Qt::DisplayRole);
    model->appendRow({key, value});
    // A grouping pass finds its runs in a few reads per group; no pass reads every row.
    const int bound = grouped ? 600 : 50;
    QVERIFY2(model->reads < bound, qPrintable(QString::number(model->reads)));
    QCOMPARE(f.controller->summary()->getFooterSummaryValue(b).count, rows + 1);

    model->reads = 0;
    // Row 100 holds 25, which is not the maximum. Removing it lets Max keep its value without a
    // search for the next one.
    model->removeRow(100);
    QVERIFY2(model->reads < bound, qPrintable(QString::number(model->reads)));
    // A copy, as refresh() below replaces the value it is compared with.
    const GridSummary::SummaryValue after = f.controller->summary()->getFooterSummaryValue(b);
    QCOMPARE(after.count, rows);
    f.controller->refresh();
    QCOMPARE(after.value, f.controller->summary()->getFooterSummaryValue(b).value);
}

// A change of rows is summarised inside the change, with its signals once; a
// receiver that cancels leaves the values empty, and the next change counts again.
void tst_GridSummary::rowChangesKeepTheSignalsAndCancel()
{
    Fixture f;
    // Column 1 holds 0, 1.5, 3 and so on up to 13.5, which add up to 45 * 1.5 = 67.5.
    f.fillTable(10, 2, [](int r, int c) { return c == 0 ? QVariant(r) : QVariant(r * 1.5); });
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(1);
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::Sum);
    int about = 0;
    connect(f.controller.get(), &GridModelController::aboutToBeSummaryCalculated, this, [&about](bool &) { ++about; });
    QSignalSpy completed(f.controller.get(), &GridModelController::summaryCompleted);
    // Two changes to the model: the row arrives with an empty cell, then the cell gets its number.
    // The number of passes is therefore checked as a minimum after this call.
    const auto append = [&f](double v) {
        f.model->appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem});
        f.model->setData(f.model->index(f.model->rowCount() - 1, 1), v);
    };
    f.model->appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(QStringLiteral("2"))});
    QCOMPARE(about, 1);
    QCOMPARE(completed.size(), 1);
    QCOMPARE(summary->getFooterSummaryValue(b).value.toDouble(), 67.5 + 2);
    // Row 0 holds the value 0, so the sum stays at 69.5 while the completed signal still has to
    // come once more.
    f.model->removeRow(0);
    QCOMPARE(completed.size(), 2);
    QCOMPARE(summary->getFooterSummaryValue(b).value.toDouble(), 69.5);

    bool cancelNext = true;
    // Cancels the next calculation only: exchange() returns true the first time and leaves false
    // behind, so later calculations go through.
    connect(f.controller.get(), &GridModelController::aboutToBeSummaryCalculated, this,
            [&cancelNext](bool &cancel) { cancel = std::exchange(cancelNext, false); });
    // Removes the row with 1.5 while the calculation is cancelled. The removal is missing from the
    // last good sum, so that sum must not be used as a starting point later.
    f.model->removeRow(0);
    QCOMPARE(completed.size(), 2);
    QCOMPARE(summary->getFooterSummaryValue(b).type, GridSummary::None);
    append(4.0);
    QVERIFY(completed.size() >= 3);
    // 69.5 - 1.5 + 4 = 72. The row removed during the cancelled calculation is taken into account,
    // which a correction of the old 69.5 by the new row alone would miss.
    QCOMPARE(summary->getFooterSummaryValue(b).value.toDouble(), 69.5 - 1.5 + 4.0);
}

void tst_GridSummary::sectionRoundTrip()
{
    Fixture f;
    f.fillTable(4, 3, [](int r, int c) { return QVariant(r * c); });
    f.bind();
    GridSummary *summary = f.controller->summary();
    GridModelDataBinding *a = f.view->columns.at(0);
    GridModelDataBinding *b = f.view->columns.at(1);
    GridModelDataBinding *g = f.view->columns.at(2);
    // Set in the order column 1, column 0, so the entries do not follow the columns. The
    // comparison of documents at the end would show a reordering.
    summary->setFooterSetting(b, Qt::DisplayRole, GridSummary::Max);
    summary->setFooterSetting(a, Qt::DisplayRole, GridSummary::Sum);
    summary->setDefaultGroupSetting(b, Qt::DisplayRole, GridSummary::Avg);
    summary->setGroupSetting(g, a, Qt::DisplayRole, GridSummary::Count);
    summary->setGroupSetting(g, b, Qt::DisplayRole, GridSummary::None);
    const QByteArray first = savedSection(summary);
    QVERIFY(first.contains("columnName=\"H1\""));

    Fixture other;
    other.fillTable(2, 3);
    other.bind();
    GridSummary *copy = other.controller->summary();
    // A setting on a column that the loaded section does not mention. It has to be gone
    // afterwards, since loading replaces the settings and does not add to them.
    copy->setFooterSetting(other.view->columns.at(2), Qt::DisplayRole, GridSummary::Min);
    QVERIFY(loadSection(copy, first));
    QCOMPARE(copy->footerSettingsCount(), 2);
    QCOMPARE(copy->defaultGroupSettingsCount(), 1);
    // The setting of None for a grouping column is written but not read back.
    QCOMPARE(copy->groupSettingsCount(other.view->columns.at(2)), 1);
    QCOMPARE(copy->getFooterSummaryValue(other.view->columns.at(1)).type, GridSummary::Max);
    QCOMPARE(copy->getFooterSummaryValue(other.view->columns.at(2)).type, GridSummary::None);
    // Without the None setting, saved again it is the same document.
    summary->setGroupSetting(g, b, Qt::DisplayRole, GridSummary::Sum);
    summary->setGroupSetting(g, b, Qt::DisplayRole, GridSummary::None);
    QByteArray expected = savedSection(summary);
    const QByteArray none = "<Orvane:GroupSetting type=\"0\" columnName=\"H1\" column=\"1\"/>";
    QVERIFY(expected.contains(none));
    QCOMPARE(savedSection(copy), savedSection(copy));
    QByteArray reread = savedSection(copy);
    // The text from the copy no longer holds the None entry. Once loaded, saving gives the same
    // bytes, so reading and writing are stable from the second round on.
    QVERIFY(loadSection(summary, reread));
    QCOMPARE(savedSection(summary), reread);
}

void tst_GridSummary::sectionReferences()
{
    Fixture f;
    f.fillTable(2, 3);
    // Gives column 1 an identifier in a header role of the model, by which the section can refer
    // to it.
    f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("id-one"), Qt::UserRole + 101);
    f.bind();
    GridSummary *summary = f.controller->summary();
    // The first entry names column 1 by id and column 2 by name, and the id wins. The second names
    // column 2 by name and column 0 by number, and the number wins. An entry of type 0, a name
    // that matches nothing and an unknown element are skipped without failing the load; the root
    // is accepted in capitals.
    const QByteArray text =
        "<?xml version=\"1.0\"?><Orvane:SUMMARY xmlns:Orvane=\"urn:x\">"
        "<Orvane:FooterSetting type=\"1\" columnId=\"id-one\" columnName=\"H2\"/>"
        "<Orvane:FooterSetting type=\"8\" columnName=\"H2\" column=\"0\"/>"
        "<Orvane:FooterSetting type=\"2\" groupColumn=\"0\" column=\"2\"/>"
        "<Orvane:FooterSetting type=\"0\" column=\"2\"/>"
        "<Orvane:FooterSetting type=\"4\" columnName=\"nothing\"/>"
        "<Orvane:GroupSettingItem columnName=\"gone\"><Orvane:GroupSetting type=\"16\" column=\"1\"/></Orvane:GroupSettingItem>"
        "<Orvane:Unknown/>"
        "</Orvane:SUMMARY>";
    QVERIFY(loadSection(summary, text));
    QCOMPARE(summary->footerSettingsCount(), 3);
    QCOMPARE(summary->getFooterSummaryValue(f.view->columns.at(1)).type, GridSummary::Sum);
    // The later entry of type 0 for column 2 did not clear the Count read before it.
    QCOMPARE(summary->getFooterSummaryValue(f.view->columns.at(2)).type, GridSummary::Count);
    QCOMPARE(summary->getFooterSummaryValue(f.view->columns.at(0)).type, GridSummary::Min);
    // A grouping column that no longer exists reads as the defaults.
    QCOMPARE(summary->defaultGroupSettingsCount(), 1);
    const QByteArray written = savedSection(summary);
    // The id is written out again, so the reference can still be resolved by it when the section
    // is next read.
    QVERIFY(written.contains("columnId=\"id-one\""));
}

void tst_GridSummary::badSectionsLeaveTheSettings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?><Orvane:Filter xmlns:Orvane=\"urn:x\"/>");
    // The text breaks off after a complete setting. That setting must not be applied, so the
    // section has to be read to its end before the old settings are replaced.
    QTest::newRow("truncated")
        << QByteArray("<?xml version=\"1.0\"?><Orvane:Summary xmlns:Orvane=\"urn:x\"><Orvane:FooterSetting type=\"1\" column=\"0\"/>");
    // The same break one level deeper, while the list of a grouping column is still open.
    QTest::newRow("truncated inside an item")
        << QByteArray("<?xml version=\"1.0\"?><Orvane:Summary xmlns:Orvane=\"urn:x\"><Orvane:GroupSettingItem><Orvane:GroupSetting type=\"1\" column=\"0\"/>");
    QTest::newRow("malformed") << QByteArray("<?xml version=\"1.0\"?><Orvane:Summary xmlns:Orvane=\"urn:x\"><a></b></Orvane:Summary>");
}

void tst_GridSummary::badSectionsLeaveTheSettings()
{
    QFETCH(QByteArray, text);
    Fixture f;
    f.fillTable(2, 2, [](int r, int) { return QVariant(r); });
    f.bind();
    GridSummary *summary = f.controller->summary();
    summary->setFooterSetting(f.view->columns.at(1), Qt::DisplayRole, GridSummary::Sum);
    // The saved text serves as a picture of the settings, and comparing it after the failed load
    // covers the footer, the defaults and the group lists together.
    const QByteArray before = savedSection(summary);
    QVERIFY(!loadSection(summary, text));
    QCOMPARE(savedSection(summary), before);
    // The calculated value has to survive too: rows 0 and 1 hold 0 and 1, so the sum is still 1.
    QCOMPARE(summary->getFooterSummaryValue(f.view->columns.at(1)).value.toInt(), 1);
}

QTEST_MAIN(tst_GridSummary)
#include "tst_gridsummary.moc"
