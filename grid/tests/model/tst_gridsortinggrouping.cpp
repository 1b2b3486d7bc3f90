// Value comparison, sorting, grouping and group expansion.
#include "gridmodeltestsupport.h"
#include "gridsortkeys_p.h"
#include "gridvariantcompare.h"

#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>

#include <cmath>
#include <limits>

// The comparison and the sort keys are tested first on bare values, then through a Fixture whose
// controller sorts, groups and expands. Each slot has its own Fixture, so no sort order or group
// state carries over.
class tst_GridSortingGrouping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void compareVariants_data();
    void compareVariants();
    void nanKeepsTheOrderConsistent();
    void compareIsAStrictWeakOrder();
    void emptyCellsGroupApartFromZero();
    void keptGroupLevelOpensOnGrouping();
    void sortKeysAgreeWithCompareVariants_data();
    void sortKeysAgreeWithCompareVariants();

    void sortBothWays();
    void caseInsensitiveSort();
    void clearingSortRestoresModelOrder();
    void sortOrderOfBinding();

    void groupsOfOneColumn();
    void groupsOfTwoColumns();
    void collapsedOuterGroupSharesItsRow();
    void regroupKeepsExpandedGroups();
    void filteredAwayGroupsOpenAgain_data();
    void filteredAwayGroupsOpenAgain();
    void vetoedExpansion();
    void expandAllAndCollapseAll();
    void runSearchMatchesWalk();
    void expandAncestors();
    void expandToLevel();
};

void tst_GridSortingGrouping::init()
{
    // Set before every test function and data row, since QtTest forgets the pattern afterwards. A
    // test here can thus fail through a warning even if all its comparisons hold.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_GridSortingGrouping::compareVariants_data()
{
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");
    const QDate day(2024, 3, 1);
    QTest::newRow("invalid, invalid") << QVariant() << QVariant() << false << 0;
    // An invalid value is less than 0 and not equal to it. This is what gives empty cells a group
    // of their own in emptyCellsGroupApartFromZero().
    QTest::newRow("invalid before anything") << QVariant() << QVariant(0) << false << -1;
    QTest::newRow("anything after invalid") << QVariant(0) << QVariant() << false << 1;
    // A null QString still makes a valid QVariant, so it is text and comes after an invalid value.
    QTest::newRow("empty text after invalid") << QVariant(QString()) << QVariant() << false << 1;
    // Comparing as int would cut 1.5 to 1 and call the two equal.
    QTest::newRow("int and double by value") << QVariant(1) << QVariant(1.5) << false << -1;
    QTest::newRow("double and int by value") << QVariant(1.5) << QVariant(1) << false << 1;
    // Integer types of different width must compare equal for equal values, or the rows of one
    // number could split into two groups.
    QTest::newRow("int and long long equal") << QVariant(7) << QVariant(qlonglong(7)) << false << 0;
    QTest::newRow("false before true") << QVariant(false) << QVariant(true) << false << -1;
    // Subtracting one value from the other would overflow and could give the wrong sign, so the
    // comparison must not be built on a difference.
    QTest::newRow("int extremes") << QVariant(std::numeric_limits<int>::min())
                                  << QVariant(std::numeric_limits<int>::max()) << false << -1;
    QTest::newRow("long long extremes") << QVariant(std::numeric_limits<qlonglong>::max())
                                        << QVariant(std::numeric_limits<qlonglong>::min()) << false << 1;
    QTest::newRow("double equal") << QVariant(1.5) << QVariant(1.5) << false << 0;
    QTest::newRow("double after") << QVariant(2.5) << QVariant(-1.0) << false << 1;
    // The difference of two infinities is NaN, which is neither less than, greater than nor equal
    // to 0. Equality has to be found in another way.
    QTest::newRow("infinities equal") << QVariant(qInf()) << QVariant(qInf()) << false << 0;
    // Decided by kind and not by content: read as numbers, 10 would come after 9. A fixed order
    // between the kinds is needed for the comparison to stay transitive in mixed columns.
    QTest::newRow("number before text") << QVariant(10) << QVariant(QStringLiteral("9")) << false << -1;
    QTest::newRow("text after number") << QVariant(QStringLiteral("9")) << QVariant(10) << false << 1;
    QTest::newRow("char") << QVariant(QChar('a')) << QVariant(QChar('b')) << false << -1;
    QTest::newRow("text, any case") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("ABC")) << false << 0;
    // With case, the code of the letter decides, and "a" comes after "A". The row above has the
    // same texts without case and gets 0.
    QTest::newRow("text, case") << QVariant(QStringLiteral("abc")) << QVariant(QStringLiteral("ABC")) << true << 1;
    QTest::newRow("date") << QVariant(day) << QVariant(day.addDays(1)) << false << -1;
    // An invalid time is still a valid QVariant, so it does not sort before the others as an empty
    // cell does.
    QTest::newRow("time, invalid counts as midnight") << QVariant(QTime()) << QVariant(QTime(0, 0)) << false << 0;
    QTest::newRow("date time") << QVariant(QDateTime(day, QTime(12, 0)))
                               << QVariant(QDateTime(day, QTime(11, 0))) << false << 1;
    QTest::newRow("other type, equal") << QVariant(QSize(1, 2)) << QVariant(QSize(1, 2)) << false << 0;
    // QSize has no natural order, yet different sizes must not compare equal.
    // compareIsAStrictWeakOrder() holds the same two sizes and requires the opposite sign when
    // they are swapped.
    QTest::newRow("other type, unordered") << QVariant(QSize(1, 2)) << QVariant(QSize(3, 4)) << false << -1;
}

void tst_GridSortingGrouping::compareVariants()
{
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    const int result = orv_compareVariants(left, right, caseSensitive, false);
    // Only the sign of the result is part of the contract; callers must not rely on exactly -1 or
    // 1.
    QCOMPARE((result > 0) - (result < 0), expected);
}

// A NaN in the data must not make the order inconsistent: the sort and the
// binary searches of the record list rely on it.
void tst_GridSortingGrouping::nanKeepsTheOrderConsistent()
{
    const QVariant nan(qQNaN());
    // NaN equals NaN here, against the usual floating point rule, and comes after every number.
    // With the usual rule it would seem equal to all numbers at once and break the sort.
    QCOMPARE(orv_compareVariants(nan, nan, false, false), 0);
    QVERIFY(orv_compareVariants(nan, QVariant(1.0), false, false) > 0);
    QVERIFY(orv_compareVariants(QVariant(1.0), nan, false, false) < 0);

    Fixture f;
    const QList<double> values{3.0, qQNaN(), -1.0, qQNaN(), 2.0, qInf(), -qInf()};
    f.fillTable(int(values.size()), 1, [&values](int r, int) { return QVariant(values.at(r)); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Both NaN rows end up together behind infinity, so they can also be found as one run of equal
    // values.
    QCOMPARE(f.recordTexts(), (QStringList{"-inf", "-1", "2", "3", "inf", "nan", "nan"}));
    // With the sort active, one row turns from 3 into NaN and the next from NaN into 0.5, so rows
    // move both into and out of the NaN run.
    f.model->setData(f.model->index(0, 0), qQNaN());
    f.model->setData(f.model->index(1, 0), 0.5);
    VERIFY_CONSISTENCY(f.controller.get());
}

// Over values of every kind the comparison is antisymmetric and transitive,
// equality included, so sorting, grouping and searching may rely on it.
void tst_GridSortingGrouping::compareIsAStrictWeakOrder()
{
    const QDate day(2024, 3, 1);
    // Includes values that are equal across types, such as 0 and 0.0 or the two kinds of 3, since
    // equality between different types is where transitivity breaks most easily.
    const QList<QVariant> values{QVariant(),
                                 QVariant(0),
                                 QVariant(-1),
                                 QVariant(qlonglong(3)),
                                 QVariant(2.5),
                                 QVariant(0.0),
                                 QVariant(qQNaN()),
                                 QVariant(uint(3)),
                                 QVariant(true),
                                 QVariant(false),
                                 QVariant(QString()),
                                 QVariant(QStringLiteral("0")),
                                 QVariant(QStringLiteral("10")),
                                 QVariant(QStringLiteral("9")),
                                 QVariant(QStringLiteral("abc")),
                                 QVariant(QStringLiteral("ABC")),
                                 QVariant(QChar('x')),
                                 QVariant(day),
                                 QVariant(QDate()),
                                 QVariant(QTime(1, 2)),
                                 QVariant(QDateTime(day, QTime(1, 0))),
                                 QVariant(QSize(1, 2)),
                                 QVariant(QSize(3, 4)),
                                 QVariant(QByteArray("x"))};
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    // Works on positions in the list, so that a failure message can name the values by their
    // index.
    const auto cmp = [&](int a, int b) {
        return sign(orv_compareVariants(values.at(a), values.at(b), false, false));
    };
    const int n = int(values.size());
    for (int a = 0; a < n; ++a) {
        QCOMPARE(cmp(a, a), 0);
        for (int b = 0; b < n; ++b) {
            QVERIFY2(cmp(a, b) == -cmp(b, a), qPrintable(QStringLiteral("%1, %2").arg(a).arg(b)));
            for (int c = 0; c < n; ++c) {
                // If a <= b and b <= c then a <= c, and a equals c exactly when both steps were
                // equalities. The second half rules out chains where equal neighbours drift apart,
                // which would make groups depend on the order of the rows.
                if (cmp(a, b) <= 0 && cmp(b, c) <= 0)
                    QVERIFY2(cmp(a, c) <= 0 && (cmp(a, c) == 0) == (cmp(a, b) == 0 && cmp(b, c) == 0),
                             qPrintable(QStringLiteral("%1, %2, %3").arg(a).arg(b).arg(c)));
            }
        }
    }
}

// An int column with empty cells: the empty cells make a group of their own,
// before the group of 0, and a cleared cell lands where a rebuild puts it.
void tst_GridSortingGrouping::emptyCellsGroupApartFromZero()
{
    Fixture f;
    // Model rows 1 and 4 are empty and rows 0 and 3 hold 0, so each of the first two groups must
    // get two records.
    const QList<QVariant> values{0, QVariant(), 2, 0, QVariant(), 1};
    f.fillTable(int(values.size()), 2, [&values](int r, int c) {
        return c == 0 ? values.at(r) : QVariant(r);
    });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    QCOMPARE(f.gridTexts(), (QStringList{"[]", "[0]", "[1]", "[2]"}));
    // lastRecord is inclusive, so a difference of 1 means two records.
    QCOMPARE(f.controller->modelGroup(0)->lastRecord - f.controller->modelGroup(0)->firstRecord, 1);
    QCOMPARE(f.controller->modelGroup(1)->lastRecord - f.controller->modelGroup(1)->firstRecord, 1);
    f.controller->clearGrouping();
    // Column 1 must stop sorting before column 0 takes over, so that the position of the changed
    // row depends on column 0 alone.
    f.controller->setSortOrder(f.view->columns.at(1), -1, Orvane::SortNone);
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.model->setData(f.model->index(2, 0), QVariant());
    // Has to be read before refresh(). Afterwards both lists would come from the rebuild and the
    // comparison would prove nothing.
    const QStringList incremental = f.recordTexts(1);
    f.controller->refresh();
    QCOMPARE(incremental, f.recordTexts(1));
    // Column 1 holds the model row, so this shows the three empty rows first, in model order, with
    // the newly cleared row 2 between 1 and 4.
    QCOMPARE(incremental.mid(0, 3), (QStringList{"1", "2", "4"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

// The view's kept level opens the groups a new grouping makes; a group the
// user collapsed stays so when data changes regroup.
void tst_GridSortingGrouping::keptGroupLevelOpensOnGrouping()
{
    Fixture f;
    f.fillTable(6, 2, [](int r, int c) { return QVariant(c == 0 ? r % 3 : r % 2); });
    f.bind();
    // Level 0 means the outermost groups open and deeper ones stay closed, which the loop below
    // checks through the depth.
    f.view->keepLevel = 0;
    // Both grouping columns are set within one update, so the controller ends up with the two
    // levels together.
    f.controller->beginUpdate();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    f.controller->endUpdate();
    for (const GridModelGroup &g : f.controller->groups())
        QCOMPARE(g.expanded, g.depth == 0);
    QVERIFY(f.controller->collapseGroup(f.controller->modelGroup(0), false));
    // Changes the inner key of model row 5, which lies in outer group 2. Group 0 is not touched by
    // the data, but the regrouping rebuilds it as well, and it must not be opened by the kept
    // level again.
    f.model->setData(f.model->index(5, 1), 7);
    QVERIFY(!f.controller->modelGroup(0)->expanded);
    int open = 0;
    for (const GridModelGroup &g : f.controller->groups())
        open += g.expanded;
    // Outer groups 1 and 2 are open; outer group 0 was collapsed by hand and the inner groups were
    // never opened.
    QCOMPARE(open, 2);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::sortKeysAgreeWithCompareVariants_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("caseSensitive");
    // Direction and case change together, so each kind gives two data rows instead of four.
    for (const char *kind : {"int", "double", "text", "date", "bool", "mixed"}) {
        QTest::addRow("%s ascending", kind) << QString::fromLatin1(kind) << true << false;
        QTest::addRow("%s descending, case", kind) << QString::fromLatin1(kind) << false << true;
    }
}

// The precomputed sort keys order rows exactly as comparing their values does.
void tst_GridSortingGrouping::sortKeysAgreeWithCompareVariants()
{
    QFETCH(QString, kind);
    QFETCH(bool, ascending);
    QFETCH(bool, caseSensitive);
    QRandomGenerator random(11);
    const QList<double> specials{0.0, -0.0, qQNaN(), qInf(), -qInf(), -2.5};
    const QStringList texts{"alpha", "Alpha", "ALPHA", "beta", "", "Beta", "a", "ä"};
    const auto value = [&](quint32 pick) -> QVariant {
        // The cast comes before the subtraction: in unsigned arithmetic 0 - 3 would wrap to a huge
        // number. The result lies in -3..3, so 60 rows hold many equal values.
        if (kind == QLatin1String("int"))
            return int(pick % 7) - 3;
        if (kind == QLatin1String("double"))
            return pick % 3 == 0 ? specials.at(int(pick % specials.size())) : double(int(pick % 9)) / 4.0;
        if (kind == QLatin1String("text"))
            return texts.at(int(pick % texts.size()));
        // Invalid dates take part too, and four possible days leave plenty of ties.
        if (kind == QLatin1String("date"))
            return pick % 5 == 0 ? QDate() : QDate(2020, 1, 1).addDays(pick % 4);
        if (kind == QLatin1String("bool"))
            return bool(pick % 2);
        // The type follows pick % 4 and the content pick % 5, which are independent of each other:
        // the same digit turns up both as a number and as text.
        switch (pick % 4) { // mixed types compare as variants
        case 0:
            return int(pick % 5);
        case 1:
            return QString::number(pick % 5);
        case 2:
            return QVariant();
        default:
            // The half puts the doubles between the ints of case 0, so the two types have to be
            // compared by value.
            return double(pick % 5) + 0.5;
        }
    };
    std::vector<QVariant> values;
    for (int i = 0; i < 60; ++i)
        values.push_back(value(random.generate()));
    // Copied before the values are moved into the keys, because the comparison below needs the
    // original values.
    const std::vector<QVariant> original = values;
    GridSortKeys keys;
    keys.addColumn(std::move(values), ascending, caseSensitive, false);
    std::vector<qint64> order;
    const bool numeric = keys.orderKeys(0, order);
    // A column of mixed types cannot be turned into one integer per row. orderKeys() then returns
    // false, and only compare() may be used for it.
    QCOMPARE(numeric, kind != QLatin1String("mixed"));
    const auto sign = [](qint64 v) { return (v > 0) - (v < 0); };
    for (int a = 0; a < 60; ++a) {
        for (int b = 0; b < 60; ++b) {
            // Descending order turns the sign around, and equal values stay 0. The keys have the
            // direction built in, so neither compare() nor the integers are negated by the caller.
            const int expected = sign(orv_compareVariants(original[size_t(a)], original[size_t(b)],
                                                          caseSensitive, false))
                                 * (ascending ? 1 : -1);
            QCOMPARE(sign(keys.compare(a, b)), expected);
            if (numeric)
                QCOMPARE((order[size_t(a)] > order[size_t(b)]) - (order[size_t(a)] < order[size_t(b)]),
                         expected);
        }
    }
}

void tst_GridSortingGrouping::sortBothWays()
{
    Fixture f;
    const QList<int> values{3, 1, 3, 2, 1};
    f.fillTable(int(values.size()), 2, [&values](int r, int c) { return c == 0 ? QVariant(values.at(r)) : QVariant(r); });
    f.bind();
    GridModelDataBinding *key = f.view->columns.at(0);
    f.controller->setSortOrder(key, -1, Orvane::SortAscending);
    // Column 1 holds the model row: key 1 in rows 1 and 4, key 2 in row 3, key 3 in rows 0 and 2.
    QCOMPARE(f.recordTexts(1), (QStringList{"1", "4", "3", "0", "2"}));
    // Descending order is not the ascending list read backwards. That would give 2 0 3 4 1, with
    // the equal rows swapped.
    f.controller->setSortOrder(key, -1, Orvane::SortDescending);
    // Equal values keep model order either way.
    QCOMPARE(f.recordTexts(1), (QStringList{"0", "2", "3", "1", "4"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::caseInsensitiveSort()
{
    Fixture f;
    const QStringList texts{"b", "A", "a", "B"};
    f.fillTable(int(texts.size()), 1, [&texts](int r, int) { return QVariant(texts.at(r)); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending, false);
    // Without case "A" equals "a" and "b" equals "B", so each pair keeps its model order: rows 1,
    // 2 and then rows 0, 3.
    QCOMPARE(f.recordTexts(), (QStringList{"A", "a", "b", "B"}));
    // The binding and the direction are the same as before; only the case flag differs, and that
    // must be enough to sort again.
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending, true);
    QCOMPARE(f.recordTexts(), (QStringList{"A", "B", "a", "b"}));
}

void tst_GridSortingGrouping::clearingSortRestoresModelOrder()
{
    Fixture f;
    // The values fall from 5 to 1, so model order and ascending order are exact opposites and
    // cannot be mistaken for each other.
    f.fillTable(5, 1, [](int r, int) { return QVariant(5 - r); });
    f.bind();
    f.controller->setSortOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    QCOMPARE(f.recordTexts(), (QStringList{"1", "2", "3", "4", "5"}));
    f.controller->clearSorting();
    QCOMPARE(f.recordTexts(), (QStringList{"5", "4", "3", "2", "1"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::sortOrderOfBinding()
{
    Fixture f;
    f.fillTable(2, 2);
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    QCOMPARE(f.controller->getSortOrder(b), Orvane::SortNone);
    f.controller->setSortOrder(b, -1, Orvane::SortDescending);
    f.controller->setGroupOrder(b, -1, Orvane::SortAscending);
    // While a column is grouped, the order of the group hides its own sort order. Code that shows
    // a sort direction gets Ascending here although Descending was set.
    QCOMPARE(f.controller->getSortOrder(b), Orvane::SortAscending);
    QCOMPARE(f.controller->getGroupOrder(b), Orvane::SortAscending);
    QCOMPARE(f.controller->getGroupOrder(f.view->columns.at(1)), Orvane::SortNone);
    f.controller->clearGrouping();
    // The sort order was kept underneath and applies again once the grouping is gone.
    QCOMPARE(f.controller->getSortOrder(b), Orvane::SortDescending);
    QVERIFY(!f.controller->hasGrouping());
}

void tst_GridSortingGrouping::groupsOfOneColumn()
{
    Fixture f;
    const QList<int> values{1, 1, 2};
    f.fillTable(3, 1, [&values](int r, int) { return QVariant(values.at(r)); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    const QList<GridModelGroup> &groups = f.controller->groups();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).firstRecord, 0);
    // Records 0 and 1 belong to the first group; lastRecord names the last member and not the
    // position after it.
    QCOMPARE(groups.at(0).lastRecord, 1);
    QCOMPARE(groups.at(1).firstRecord, 2);
    QCOMPARE(groups.at(1).lastRecord, 2);
    // Both groups of the outermost level carry the flag, even though another one follows the
    // first. One level further down only the last group under a parent has it, as
    // groupsOfTwoColumns() shows.
    QVERIFY(groups.at(0).last);
    QVERIFY(groups.at(1).last);
    QCOMPARE(groups.at(1).value.toInt(), 2);
    // New groups start collapsed here, so only the group rows are in the grid.
    QCOMPARE(f.gridTexts(), (QStringList{"[1]", "[2]"}));
    const GridRow second = f.controller->getGridRow(1);
    QCOMPARE(second.type(), GridRow::GroupRow);
    QCOMPARE(second.groupValue().toInt(), 2);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::groupsOfTwoColumns()
{
    Fixture f;
    // (outer, inner) pairs: A/x A/y B/x
    const QList<QPair<QString, QString>> values{{"A", "x"}, {"B", "x"}, {"A", "y"}, {"A", "x"}};
    f.fillTable(int(values.size()), 3, [&values](int r, int c) {
        return c == 0 ? QVariant(values.at(r).first) : c == 1 ? QVariant(values.at(r).second) : QVariant(r);
    });
    f.bind();
    f.controller->beginUpdate();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    f.controller->endUpdate();
    const QList<GridModelGroup> &groups = f.controller->groups();
    QCOMPARE(groups.size(), 5);
    QStringList shape;
    // Writes a group as one text: a dot per level, the value, the first and last record, and "!"
    // for the last flag. ".y:2-2!" is an inner group y holding only record 2, the last one under
    // its parent.
    for (const GridModelGroup &g : groups)
        shape.append(QStringLiteral("%1%2:%3-%4%5").arg(QString(g.depth, QLatin1Char('.')), g.value.toString())
                         .arg(g.firstRecord).arg(g.lastRecord).arg(g.last ? "!" : ""));
    // Groups are listed with each parent directly before its children, and the records of a parent
    // span those of all its children: A covers 0-2, made of x with 0-1 and y with 2-2.
    QCOMPARE(shape, (QStringList{"A:0-2!", ".x:0-1", ".y:2-2!", "B:3-3!", ".x:3-3!"}));
    QCOMPARE(groups.at(1).parentListIndex, 0);
    f.controller->expandAllGroup();
    QCOMPARE(f.gridTexts(2), (QStringList{"[A]", "[x]", "0", "3", "[y]", "2", "[B]", "[x]", "1"}));
    // Grid row 3 is the data row with text "3", the second and last one in A/x. Grid row 2 is the
    // first one there and so not last.
    const GridRow dataRow = f.controller->getGridRow(3);
    QVERIFY(dataRow.last());
    QVERIFY(!f.controller->getGridRow(2).last());
    // A data row has the depth of its innermost group. groupRow() then gives that group, [x] in
    // grid row 1, and parentGroupRow() the one around it, [A] in grid row 0.
    QCOMPARE(dataRow.depth(), 1);
    QCOMPARE(dataRow.groupRow().rowIndex(), 1);
    QCOMPARE(dataRow.parentGroupRow().rowIndex(), 0);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::collapsedOuterGroupSharesItsRow()
{
    Fixture f;
    // Outer key 0, 0, 1, 1 and inner key 0, 1, 0, 1: two outer groups with two inner groups each,
    // and one record in each inner group.
    f.fillTable(4, 2, [](int r, int c) { return QVariant(c == 0 ? r / 2 : r % 2); });
    f.bind();
    f.controller->beginUpdate();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.controller->setGroupOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    f.controller->endUpdate();
    f.controller->expandAllGroup();
    f.controller->collapseGroup(f.controller->modelGroup(0), false);
    const QList<GridModelGroup> &groups = f.controller->groups();
    QCOMPARE(groups.at(0).rowIndex, 0);
    // Groups 1 and 2 are hidden inside the collapsed group 0 and take over its grid row. A
    // rowIndex therefore does not identify one group.
    QCOMPARE(groups.at(1).rowIndex, 0);
    QCOMPARE(groups.at(2).rowIndex, 0);
    const GridRow row = f.controller->getGridRow(0);
    QCOMPARE(row.type(), GridRow::GroupRow);
    // Of the three groups that share row 0, the lookup must find the outer one, the only one shown
    // there.
    QCOMPARE(row.modelGroup(), f.controller->modelGroup(0));
    // The collapsed outer group, the open outer group, its two inner group rows and their two data
    // rows: 6.
    QCOMPARE(f.controller->getGridRowCount(), 1 + 1 + 2 + 2);
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::regroupKeepsExpandedGroups()
{
    Fixture f;
    f.fillTable(6, 2, [](int r, int c) { return QVariant(c == 0 ? r % 3 : r); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    QVERIFY(f.controller->expandGroup(f.controller->modelGroup(1), false));
    // Group 1 holds model rows 1 and 4, and column 1 shows the model row.
    QCOMPARE(f.gridTexts(1), (QStringList{"[0]", "[1]", "1", "4", "[2]"}));
    // A data change that moves a row between groups regroups.
    f.model->setData(f.model->index(0, 0), 1);
    // Row 0 joined the open group, which stays open. Group 0 does not vanish, since model row 3 is
    // still in it.
    QCOMPARE(f.gridTexts(1), (QStringList{"[0]", "[1]", "0", "1", "4", "[2]"}));
    f.model->appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("6"))});
    // The row was appended with "1" as text, which compares after every number and so is not the
    // key 1. Only this change to an int brings it into the open group.
    f.model->setData(f.model->index(6, 0), 1);
    QCOMPARE(f.gridTexts(1), (QStringList{"[0]", "[1]", "0", "1", "4", "6", "[2]"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::filteredAwayGroupsOpenAgain_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("collapsed"); // the group the user closes
    // The filters keep values below 4 and then below 2. Group 6 is hidden by both, while group 1
    // in the next row stays visible all the time.
    QTest::newRow("one level, a group the filter hides closed") << 1 << QStringLiteral("6");
    QTest::newRow("one level, a group the filter leaves closed") << 1 << QStringLiteral("1");
    // Rate 1 stays open under every other parent.
    QTest::newRow("two levels, an inner group closed") << 2 << QStringLiteral("1/1");
    // Paths name the outer value and then the inner one. 5/0 disappears together with its parent,
    // so the closed state has to be remembered below a hidden group as well.
    QTest::newRow("two levels, a hidden inner group closed") << 2 << QStringLiteral("5/0");
}

// Eight groups (and two sub-groups in each) all opened, one closed by the
// user; two filters hide some groups, then the filter goes.
void tst_GridSortingGrouping::filteredAwayGroupsOpenAgain()
{
    QFETCH(int, levels);
    QFETCH(QString, collapsed);
    Fixture f;
    // Each outer value occurs twice, in rows r and r + 8, and those two rows differ in column 1.
    // With two levels each inner group holds exactly one row.
    f.fillTable(16, 2, [](int r, int c) { return QVariant(c == 0 ? r % 8 : r / 8); });
    f.bind();
    TestController *c = f.controller.get();
    c->beginUpdate();
    for (int level = 0; level < levels; ++level)
        c->setGroupOrder(f.view->columns.at(level), -1, Orvane::SortAscending);
    c->endUpdate();
    c->expandAllGroup();
    QStringList open = openGroupPaths(c);
    // Eight outer groups, or these and their sixteen inner groups.
    QCOMPARE(open.size(), levels == 1 ? 8 : 24);
    // Every group is open at this point, so a position in the list of open paths is also the index
    // of the group in the controller. This must be looked up before anything is collapsed.
    const int closing = int(open.indexOf(collapsed));
    QVERIFY(closing >= 0);
    QVERIFY(c->collapseGroup(c->modelGroup(closing), false));
    open.removeAt(closing);
    QCOMPARE(openGroupPaths(c), open);

    GridFilter *filter = c->filter();
    filter->setCondition(predicateGroup([](const QModelIndex &index) { return index.data().toInt() < 4; }));
    filter->setActive(true);
    QCOMPARE(c->groups().size(), levels == 1 ? 4 : 12);
    // A second, narrower filter follows without switching off the first. What the first one hid
    // must not be forgotten when more groups disappear.
    filter->setCondition(predicateGroup([](const QModelIndex &index) { return index.data().toInt() < 2; }));
    QCOMPARE(c->groups().size(), levels == 1 ? 2 : 6);
    filter->setActive(false);
    QCOMPARE(openGroupPaths(c), open);
    VERIFY_CONSISTENCY(c);

    // A change of the grouping forgets the groups a filter hides.
    filter->setActive(true);
    // The same column with the other direction already counts as a change of the grouping, so the
    // remembered state of hidden groups is dropped.
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortDescending);
    filter->setActive(false);
    // Values 4 to 7 were hidden by the filter when the grouping changed, so after the filter goes
    // none of those groups, outer or inner, may be open.
    QCOMPARE(openGroupPaths(c).filter(QRegularExpression(QStringLiteral("^[4-7]"))), QStringList());
}

void tst_GridSortingGrouping::vetoedExpansion()
{
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r % 2); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.view->vetoExpand = true;
    // Calls from binding and grouping are removed, so that the last entry looked at below comes
    // from the expansion.
    f.view->changedCalls.clear();
    // expandGroup() reports whether the group was opened, unlike setGroupExpanded() on a row,
    // which returns true as soon as the view was asked.
    QVERIFY(!f.controller->expandGroup(f.controller->modelGroup(0), false));
    QVERIFY(!f.controller->modelGroup(0)->expanded);
    QVERIFY(f.view->expanded.isEmpty());
    GridRow row = f.controller->getGridRow(0);
    QVERIFY(row.setGroupExpanded(true)); // asked, whatever the answer
    QVERIFY(!row.isGroupExpanded());
    f.view->vetoExpand = false;
    QVERIFY(row.setGroupExpanded(true));
    // The group is open already, so nothing is asked and the answer is false. The view has
    // recorded one expansion in total.
    QVERIFY(!row.setGroupExpanded(true));
    QCOMPARE(f.view->expanded.size(), 1);
    QVERIFY(f.view->changedCalls.constLast() & GridModelController::ControllerRowsChanged);
}

void tst_GridSortingGrouping::expandAllAndCollapseAll()
{
    Fixture f;
    f.fillTable(9, 2, [](int r, int c) { return QVariant(c == 0 ? r % 3 : r); });
    f.bind();
    f.controller->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    f.view->changedCalls.clear();
    f.controller->expandAllGroup();
    // One notification covers all three groups, instead of one for each group opened.
    QCOMPARE(f.view->changedCalls.size(), 1);
    // Three group rows and nine data rows.
    QCOMPARE(f.controller->getGridRowCount(), 12);
    f.controller->collapseAllGroup();
    QCOMPARE(f.view->changedCalls.size(), 2);
    QCOMPARE(f.controller->getGridRowCount(), 3);
    VERIFY_CONSISTENCY(f.controller.get());
}

// Groups found by searching sorted runs equal those of walking every record;
// a sort role other than the display role forces the walk.
void tst_GridSortingGrouping::runSearchMatchesWalk()
{
    // 17 outer and 5 inner values; since 17 and 5 have no common factor, 300 rows reach all 85
    // pairs, with 3 or 4 rows each. That makes 17 + 85 = 102 groups with runs longer than one
    // record.
    const auto value = [](int r, int c) { return QVariant(c == 0 ? (r * 31) % 17 : (r * 7) % 5); };
    Fixture a;
    a.fillTable(300, 2, value);
    a.bind();
    Fixture b;
    b.fillTable(300, 2, value);
    for (int r = 0; r < 300; ++r) {
        // The same values are stored under a second role, so both fixtures must reach the same
        // result although they read different data.
        b.model->setData(b.model->index(r, 0), value(r, 0), Qt::UserRole);
        b.model->setData(b.model->index(r, 1), value(r, 1), Qt::UserRole);
    }
    b.bind();
    b.view->columns.at(0)->setSortRole(Qt::ItemDataRole(Qt::UserRole));
    b.view->columns.at(1)->setSortRole(Qt::ItemDataRole(Qt::UserRole));
    for (Fixture *f : {&a, &b}) {
        f->controller->beginUpdate();
        // One level descends and the other ascends, so the search has to respect the direction of
        // each level.
        f->controller->setGroupOrder(f->view->columns.at(0), -1, Orvane::SortDescending);
        f->controller->setGroupOrder(f->view->columns.at(1), -1, Orvane::SortAscending);
        f->controller->endUpdate();
        f->controller->expandAllGroup();
    }
    // Checked first, so that the index in the loop below is valid for both lists.
    QCOMPARE(a.controller->modelGroupCount(), b.controller->modelGroupCount());
    QCOMPARE(a.gridTexts(1), b.gridTexts(1));
    for (int g = 0; g < a.controller->modelGroupCount(); ++g) {
        const GridModelGroup &x = a.controller->groups().at(g);
        const GridModelGroup &y = b.controller->groups().at(g);
        QCOMPARE(x.firstRecord, y.firstRecord);
        QCOMPARE(x.lastRecord, y.lastRecord);
        QCOMPARE(x.last, y.last);
        QCOMPARE(x.parentListIndex, y.parentListIndex);
    }
}

void tst_GridSortingGrouping::expandAncestors()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    // A single chain, a over b over c over d. The items belong to the model once they are
    // appended, but c can still be used below because the model stays alive.
    auto *a = new QStandardItem(QStringLiteral("a"));
    auto *b = new QStandardItem(QStringLiteral("b"));
    auto *c = new QStandardItem(QStringLiteral("c"));
    c->appendRow(new QStandardItem(QStringLiteral("d")));
    b->appendRow(c);
    a->appendRow(b);
    f.model->appendRow(a);
    f.bind();
    // Only c is named, yet d becomes visible, because a and b are opened along the way.
    QVERIFY(f.controller->expand(c->index()));
    QCOMPARE(f.recordTexts(), (QStringList{"a", "b", "c", "d"}));
    QVERIFY(f.controller->collapseRow(f.controller->getGridRow(0)));
    QCOMPARE(f.recordTexts(), QStringList{"a"});
    // A row that stands for nothing is refused with false.
    QVERIFY(!f.controller->expandRow(GridRow()));
    QVERIFY(f.controller->expandRow(f.controller->getGridRow(0)));
    // Collapsing a hid its descendants without closing them, so opening a alone brings back all
    // four records.
    QCOMPARE(f.recordTexts(), (QStringList{"a", "b", "c", "d"}));
    QVERIFY(f.controller->isRowExpanded(f.controller->getGridRow(2)));
    VERIFY_CONSISTENCY(f.controller.get());
}

void tst_GridSortingGrouping::expandToLevel()
{
    Fixture f(true);
    f.model->setColumnCount(1);
    for (int i = 0; i < 2; ++i) {
        auto *top = new QStandardItem(QStringLiteral("t%1").arg(i));
        auto *mid = new QStandardItem(QStringLiteral("m%1").arg(i));
        // The items are joined from the leaf upwards, so each tree is complete when it enters the
        // model.
        mid->appendRow(new QStandardItem(QStringLiteral("l%1").arg(i)));
        top->appendRow(mid);
        f.model->appendRow(top);
    }
    f.bind();
    // The number counts visible levels and not expanded ones: 1 shows just the top items and
    // expands nothing, and 3 reaches the leaves of this tree.
    f.controller->expandToLevel(1);
    QCOMPARE(f.recordTexts(), (QStringList{"t0", "t1"}));
    f.controller->expandToLevel(2);
    QCOMPARE(f.recordTexts(), (QStringList{"t0", "m0", "t1", "m1"}));
    f.controller->expandToLevel(3);
    // Each child follows its own parent, so the second tree starts only after the leaf of the
    // first.
    QCOMPARE(f.recordTexts(), (QStringList{"t0", "m0", "l0", "t1", "m1", "l1"}));
    VERIFY_CONSISTENCY(f.controller.get());
}

QTEST_MAIN(tst_GridSortingGrouping)
#include "tst_gridsortinggrouping.moc"
