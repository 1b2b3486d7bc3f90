// Data bindings: values of a row at the binding's column, relation models,
// names and identifiers; and the sort and group rules.
#include "gridmodeltestsupport.h"

#include <QtCore/QRegularExpression>

#include <array>

// Apart from the two rule tests, which work on bare bindings, each test builds its own Fixture,
// sets up columns with bind() and then questions the binding of one column. A slot ending in _data
// supplies the rows for the slot of the same name. No fixture outlives its slot, so the tests can
// run in any order.
class tst_GridDataBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void freshBinding();
    void valuesOfOtherColumns();
    void writesMarkDataModified();
    void relationByRowNumber();
    void relationByKey_data();
    void relationByKey();
    void relationKeysAnswerAsMatch_data();
    void relationKeysAnswerAsMatch();
    void relationWrites();
    void relationModelFromView();
    void masterDetailsIgnoresRelation();
    void unboundBinding();
    void rulePositions();
    void ruleLookup();
};

// QtTest drops this setting at the end of each test function, so it is renewed here, before every
// function and every data row. The pattern matches any text: one warning printed by Qt or by the
// grid is enough to fail a test.
void tst_GridDataBinding::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

namespace {

// Towns by key: column 0 the key, column 1 the name.
void fillTowns(QStandardItemModel &towns)
{
    // Row numbers and keys differ on purpose: key 20 is in row 1 and key 40 in row 3. A test can
    // therefore tell a lookup by row number from a lookup by key.
    towns.setColumnCount(2);
    towns.setHorizontalHeaderLabels({"Key", "Name"});
    const QList<QPair<int, QString>> rows{{10, "Oslo"}, {20, "Bergen"}, {30, "Tromsø"}, {40, "Bodø"}};
    for (const auto &row : rows) {
        auto *key = new QStandardItem;
        // The key is stored as an int, not as text, so that a cell holding the int 20 is compared
        // with a value of its own type.
        key->setData(row.first, Qt::DisplayRole);
        towns.appendRow({key, new QStandardItem(row.second)});
    }
}

} // namespace

void tst_GridDataBinding::freshBinding()
{
    Fixture f;
    f.fillTable(1, 1);
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(0);
    // Without a relation model the display role maps to a stand-by role and to column -1. Setting
    // a relation model below is enough to change both: the role then maps to itself and the column
    // becomes 0, with no call to setRoleMapping().
    QCOMPARE(int(b->getRoleMapping(Qt::DisplayRole)), Qt::UserRole + 1000);
    QCOMPARE(b->getColumnMapping(Qt::DisplayRole), -1);
    QCOMPARE(b->relationMode(), GridModelDataBinding::NoRelation);
    QCOMPARE(b->displayRole(), Qt::DisplayRole);
    QCOMPARE(b->editRole(), Qt::EditRole);
    QCOMPARE(b->sortRole(), Qt::DisplayRole);
    QCOMPARE(b->foreignKeyColumn(), -1);
    QVERIFY(!b->isAutoValue());
    QVERIFY(!b->defaultValue(Qt::EditRole).isValid());
    QStandardItemModel towns;
    fillTowns(towns);
    b->setRelationModel(&towns);
    QCOMPARE(b->getRoleMapping(Qt::DisplayRole), Qt::DisplayRole);
    QCOMPARE(b->getColumnMapping(Qt::DisplayRole), 0);
    QCOMPARE(b->relationMode(), GridModelDataBinding::Relation);
    QCOMPARE(b->getColumnNameMapping(Qt::DisplayRole), QStringLiteral("Key"));
    // The default is valid for the edit role only until removeDefaultValues() empties the whole
    // map, whatever role it was set for.
    b->setDefaultValue(7, Qt::EditRole);
    b->removeDefaultValues();
    QVERIFY(b->defaultValues().isEmpty());
}

// Values of a row's other columns are read at the row's own parent, and only
// for columns the model has.
void tst_GridDataBinding::valuesOfOtherColumns()
{
    Fixture f(true);
    f.model->setColumnCount(3);
    auto *top = new QStandardItem(QStringLiteral("top"));
    top->appendRow({new QStandardItem(QStringLiteral("child")), new QStandardItem(QStringLiteral("c1")),
                    new QStandardItem(QStringLiteral("c2"))});
    f.model->appendRow({top, new QStandardItem(QStringLiteral("t1")), new QStandardItem(QStringLiteral("t2"))});
    f.bind();
    GridModelDataBinding *third = f.view->columns.at(2);
    // This index is at column 0 of the child row, while the binding is for column 2. The value
    // must come from the sibling under the same parent, "c2"; a read at the top level would give
    // "t2" instead.
    const QModelIndex child = f.model->index(0, 0, top->index());
    QVariant value;
    QVERIFY(third->getValue(child, Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("c2"));
    // The child becomes grid row 1 only once its parent is open, so the expansion has to come
    // before getGridRow(1).
    f.controller->expand(top->index());
    QVERIFY(third->getValue(f.controller->getGridRow(1), Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("c2"));
    QCOMPARE(third->getFlags(f.controller->getGridRow(0)), f.model->flags(f.model->index(0, 2)));

    // A binding whose column the model lacks reads nothing and leaves the value.
    GridModelDataBinding stray(f.controller.get(), 5);
    // The old text works as a marker: if a failing getValue() cleared or overwrote its output
    // argument, the comparison below would show it.
    value = QStringLiteral("kept");
    QVERIFY(!stray.getValue(child, Qt::DisplayRole, value));
    QVERIFY(!stray.getValue(QModelIndex(), Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("kept"));
    QCOMPARE(stray.getFlags(f.controller->getGridRow(0)), Qt::NoItemFlags);
}

// A write through the binding goes to the binding's column in the given row, here cell (1, 1), and
// makes submitData() call the model's submit once. relationWrites() is the counterpart, where the
// write goes to another model and the count stays 0.
void tst_GridDataBinding::writesMarkDataModified()
{
    Fixture f;
    f.fillTable(2, 2);
    f.bind();
    GridModelDataBinding *second = f.view->columns.at(1);
    QVERIFY(second->setValue(f.controller->getGridRow(1), Qt::EditRole, QStringLiteral("new")));
    QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("new"));
    QVERIFY(f.controller->submitData());
    QCOMPARE(f.model->submitCount, 1);
    // An invalid index names no row, so the write is refused instead of falling back to some
    // default cell.
    QVERIFY(!second->setValue(QModelIndex(), Qt::EditRole, 1));
    // The span only refers to the array, so the array has to live as long as the span is used.
    // getMultiValue() puts its answer into these elements; row 0 at column 1 holds the text "0:1".
    std::array<QModelRoleData, 1> roles{QModelRoleData(Qt::DisplayRole)};
    QModelRoleDataSpan span(roles);
    QVERIFY(second->getMultiValue(f.controller->getGridRow(0), span));
    QCOMPARE(roles[0].data().toString(), QStringLiteral("0:1"));
}

// With a relation model but no foreign key, the cell's value is taken as a row number in the
// relation model. The cell holding 3 gives the fourth town, Bodø, and 9 lies past the last row.
void tst_GridDataBinding::relationByRowNumber()
{
    Fixture f;
    f.fillTable(2, 1, [](int r, int) { return QVariant(r == 0 ? 3 : 9); });
    f.bind();
    QStandardItemModel towns;
    fillTowns(towns);
    GridModelDataBinding *b = f.view->columns.at(0);
    b->setRelationModel(&towns);
    // The display role would otherwise read column 0 of the towns and return the key 40 instead of
    // the name.
    b->setRoleMapping(Qt::DisplayRole, 1);
    QVariant value;
    QVERIFY(b->getValue(f.controller->getGridRow(0), Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("Bodø"));
    // Row 9 of four: no relation row.
    value = QStringLiteral("kept");
    QVERIFY(!b->getValue(f.controller->getGridRow(1), Qt::DisplayRole, value));
    QCOMPARE(value.toString(), QStringLiteral("kept"));
}

void tst_GridDataBinding::relationByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("matching key") << 20 << true << "Bergen";
    QTest::newRow("no such key") << 25 << false << "";
}

// With a foreign key set, the cell's value is searched for in the key column and the answer is
// read from the mapped column of the row found. Key 20 is in row 1, so the name is "Bergen"; 25 is
// in no row, and getValue() returns false although the cell itself has a value.
void tst_GridDataBinding::relationByKey()
{
    QFETCH(int, key);
    QFETCH(bool, found);
    QFETCH(QString, name);
    Fixture f;
    f.fillTable(1, 1, [key](int, int) { return QVariant(key); });
    f.bind();
    QStandardItemModel towns;
    fillTowns(towns);
    GridModelDataBinding *b = f.view->columns.at(0);
    b->setRelationModel(&towns);
    // Both columns are given by header text here. The comparisons below check that the texts were
    // resolved to column numbers, "Key" to 0 and "Name" to 1.
    b->setForeignKey(QStringLiteral("Key"), Qt::DisplayRole, Qt::DisplayRole);
    b->setRoleMapping(Qt::DisplayRole, QStringLiteral("Name"));
    QCOMPARE(b->foreignKeyColumn(), 0);
    QCOMPARE(b->foreignKeyColumnName(), QStringLiteral("Key"));
    QCOMPARE(b->getColumnMapping(Qt::DisplayRole), 1);
    QVariant value;
    QCOMPARE(b->getValue(f.controller->getGridRow(0), Qt::DisplayRole, value), found);
    if (found)
        QCOMPARE(value.toString(), name);
    // Roles without a mapping read the binding's own model.
    QVERIFY(b->getValue(f.controller->getGridRow(0), Qt::EditRole, value));
    QCOMPARE(value.toInt(), key);
    // It starts with a different role, so the last comparison proves that the call wrote to it.
    // That holds for key 25 too: the role is set even when no row is found.
    Qt::ItemDataRole foreignRole = Qt::EditRole;
    QCOMPARE(b->findRelationModelIndex(key, Qt::DisplayRole, foreignRole).isValid(), found);
    QCOMPARE(foreignRole, Qt::DisplayRole);
}

using VariantList = QList<QVariant>;

// No expected rows are listed, because the test asks match() for them. The values mix types, nulls
// and near misses, since a faster lookup, for instance one by hash, could easily differ from
// QVariant's own comparison there.
void tst_GridDataBinding::relationKeysAnswerAsMatch_data()
{
    QTest::addColumn<VariantList>("keys");
    QTest::addColumn<VariantList>("values");
    // These have a type but no value, unlike QVariant(), which has neither. The three kinds of
    // null need not compare equal to each other or to 0 and empty text.
    const QVariant nullInt(QMetaType::fromType<int>());
    const QVariant nullLong(QMetaType::fromType<qlonglong>());
    const QVariant nullText(QMetaType::fromType<QString>());
    // 7 is in rows 0 and 2 and 3 is in rows 1 and 5, so the lookup has to give the first of
    // several equal keys. The uint 4294967295 has the same 32 bits as the int -1, which is also a
    // key.
    QTest::newRow("int keys, duplicates")
        << VariantList{7, 3, 7, 0, -1, 3}
        << VariantList{7, qlonglong(7), 3, qlonglong(3), 0, -1, qlonglong(-1), 9, nullInt, nullLong,
                       QVariant(), QStringLiteral("7"), 7.0, 7.5, true, uint(4294967295u), short(3)};
    // 5000000000 does not fit in 32 bits: cut down to them it becomes 5000000000 - 4294967296 =
    // 705032704. That number is among the values to reveal a lookup that narrows its keys to int.
    QTest::newRow("qlonglong keys from a database")
        << VariantList{qlonglong(1), qlonglong(2), qlonglong(5000000000LL), nullLong}
        << VariantList{1, qlonglong(2), qlonglong(5000000000LL), 5000000000.0, int(705032704), nullLong,
                       nullInt, 0, QVariant(), QStringLiteral("2"), 2.0};
    // Upper and lower case, null and empty text, a byte array with the same letter and the number
    // 12 against the text "12" are all places where text comparison and variant comparison may
    // part.
    QTest::newRow("text keys")
        << VariantList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b"), QString(),
                       QStringLiteral("12")}
        << VariantList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("B"), QString(),
                       QStringLiteral(""), nullText, QVariant(), 12, QByteArray("a"), QStringLiteral("c")};
    QTest::newRow("mixed keys")
        << VariantList{5, QStringLiteral("5"), 2.5, true, QVariant()}
        << VariantList{5, QStringLiteral("5"), 2.5, 1, QVariant(), qlonglong(5)};
    QTest::newRow("unsigned keys")
        << VariantList{uint(4294967295u), uint(1)}
        << VariantList{-1, 1, qlonglong(4294967295LL), uint(1)};
    QTest::newRow("no rows") << VariantList{} << VariantList{1, QStringLiteral("a"), QVariant()};
}

// The relation column finds each value's row as match(MatchExactly) does,
// after each kind of change of the lookup model too.
void tst_GridDataBinding::relationKeysAnswerAsMatch()
{
    QFETCH(VariantList, keys);
    QFETCH(VariantList, values);
    Fixture f;
    f.fillTable(1, 1);
    f.bind();
    // Column 0 takes the keys and column 1 a text for each row. The fixture's own table plays no
    // part in the results, as the values are handed directly to findRelationModelIndex().
    QStandardItemModel lookup(0, 2);
    for (int i = 0; i < keys.size(); ++i) {
        auto *key = new QStandardItem;
        key->setData(keys.at(i), Qt::DisplayRole);
        lookup.appendRow({key, new QStandardItem(QStringLiteral("row %1").arg(i))});
    }
    GridModelDataBinding *b = f.view->columns.at(0);
    b->setRelationModel(&lookup);
    b->setForeignKey(0, Qt::DisplayRole, Qt::DisplayRole);
    b->setRoleMapping(Qt::DisplayRole, 1);
    // The lambda below captures this by reference, so changing it later also changes which column
    // match() searches and which column the found index must have.
    int keyColumn = 0;
    // Empty when every value is found where match() finds it.
    const auto check = [&]() {
        QStringList wrong;
        for (const QVariant &value : std::as_const(values)) {
            // The search starts at row 0 and stops after one hit, so it yields the topmost equal
            // key.
            const QModelIndexList matches = lookup.match(lookup.index(0, keyColumn), Qt::DisplayRole,
                                                         value, 1, Qt::MatchExactly);
            const int expected = matches.isEmpty() ? -1 : matches.constFirst().row();
            Qt::ItemDataRole role = Qt::DisplayRole;
            const QModelIndex found = b->findRelationModelIndex(value, Qt::DisplayRole, role);
            // An invalid index has row -1, which is also the expected value for no match, so one
            // comparison covers both cases. A valid result must be in the mapped column next to
            // the key, not in the key column itself.
            if (found.row() != expected || (found.isValid() && found.column() != keyColumn + 1))
                wrong.append(QStringLiteral("%1 at row %2, match() %3")
                                 .arg(QDebug::toString(value))
                                 .arg(found.row())
                                 .arg(expected));
        }
        return wrong.join(QStringLiteral("; "));
    };
    QCOMPARE(check(), QString());
    // With no rows there is nothing to edit, and the steps below all begin with row 0.
    if (lookup.rowCount() == 0)
        return;
    // In the first data row this replaces the 7 in row 0 by 3. Remembered rows would now be wrong
    // twice: 7 is first found in row 2, and 3 already in row 0.
    lookup.setData(lookup.index(0, 0), values.constLast());
    QCOMPARE(check(), QString()); // key edited
    auto *inserted = new QStandardItem;
    inserted->setData(values.constFirst(), Qt::DisplayRole);
    lookup.insertRow(0, {inserted, new QStandardItem(QStringLiteral("inserted"))});
    QCOMPARE(check(), QString()); // row inserted before a duplicate
    // The first call takes out the inserted row, the second the edited one. The shortest list with
    // rows has two keys, so at least one row is left for the edit that follows.
    lookup.removeRow(0);
    lookup.removeRow(0);
    QCOMPARE(check(), QString()); // rows removed
    lookup.setData(lookup.index(0, 0), values.value(1));
    lookup.sort(0);
    QCOMPARE(check(), QString()); // rows sorted
    // The new column moves the keys from 0 to 1 and the texts from 1 to 2. The binding is told
    // both numbers again, because the test relies on explicit positions.
    lookup.insertColumn(0);
    keyColumn = 1;
    b->setForeignKey(1, Qt::DisplayRole, Qt::DisplayRole);
    b->setRoleMapping(Qt::DisplayRole, 2);
    QCOMPARE(check(), QString()); // key moved to another column
    lookup.clear();
    QCOMPARE(check(), QString()); // model reset
}

// The cell holds 30, which is the key in row 2 of the towns. As the edit role is mapped to column
// 1, the new text replaces the town's name there, and the cell keeps its key.
void tst_GridDataBinding::relationWrites()
{
    Fixture f;
    f.fillTable(1, 1, [](int, int) { return QVariant(30); });
    f.bind();
    QStandardItemModel towns;
    fillTowns(towns);
    GridModelDataBinding *b = f.view->columns.at(0);
    b->setRelationModel(&towns);
    b->setForeignKey(0, Qt::DisplayRole, Qt::DisplayRole);
    b->setRoleMapping(Qt::EditRole, 1, Qt::EditRole);
    QVERIFY(b->setValue(f.controller->getGridRow(0), Qt::EditRole, QStringLiteral("Tromsø city")));
    QCOMPARE(towns.index(2, 1).data().toString(), QStringLiteral("Tromsø city"));
    QCOMPARE(f.model->index(0, 0).data().toInt(), 30);
    QVERIFY(f.controller->submitData());
    QCOMPARE(f.model->submitCount, 0); // the bound model was not written
}

// A binding without a relation model of its own takes the one its view offers, and its mode
// follows. Nothing else is set, so the cell's 1 is a row number and the answer comes from column
// 0: the key 20.
void tst_GridDataBinding::relationModelFromView()
{
    Fixture f;
    f.fillTable(1, 1, [](int, int) { return QVariant(1); });
    f.bind();
    QStandardItemModel towns;
    fillTowns(towns);
    GridModelDataBinding *b = f.view->columns.at(0);
    QCOMPARE(b->relationModel(), nullptr);
    f.view->relationModel = &towns;
    QCOMPARE(b->relationModel(), &towns);
    QCOMPARE(b->relationMode(), GridModelDataBinding::Relation);
    QVariant value;
    QVERIFY(b->getValue(f.controller->getGridRow(0), Qt::DisplayRole, value));
    QCOMPARE(value.toInt(), 20);
}

void tst_GridDataBinding::masterDetailsIgnoresRelation()
{
    Fixture f;
    f.fillTable(1, 1, [](int, int) { return QVariant(2); });
    f.bind();
    QStandardItemModel towns;
    fillTowns(towns);
    GridModelDataBinding *b = f.view->columns.at(0);
    // The mode is set before the model to check that setRelationModel() does not change it to
    // Relation, as it does for a fresh binding. With a plain relation the cell's 2 would give 30,
    // the key in row 2; here it is returned unchanged.
    b->setRelationMode(GridModelDataBinding::MasterDetailsRelation);
    b->setRelationModel(&towns);
    QCOMPARE(b->relationMode(), GridModelDataBinding::MasterDetailsRelation);
    QVariant value;
    QVERIFY(b->getValue(f.controller->getGridRow(0), Qt::DisplayRole, value));
    QCOMPARE(value.toInt(), 2);
}

void tst_GridDataBinding::unboundBinding()
{
    Fixture f;
    f.fillTable(1, 2);
    // The identifier comes from header data under this role, separately from the header text that
    // columnName() returns.
    f.model->setHeaderData(1, Qt::Horizontal, QStringLiteral("id-1"), Qt::UserRole + 101);
    f.bind();
    GridModelDataBinding *b = f.view->columns.at(1);
    QCOMPARE(b->columnName(), QStringLiteral("H1"));
    QCOMPARE(b->id().toString(), QStringLiteral("id-1"));
    // Neither a column of -1 nor a missing controller is an error. Both give an empty name, and an
    // identifier that is a variant holding a string, not an invalid variant.
    GridModelDataBinding loose(f.controller.get(), -1);
    QCOMPARE(loose.columnName(), QString());
    QCOMPARE(loose.id(), QVariant(QString()));
    GridModelDataBinding detached(nullptr, 0);
    QCOMPARE(detached.columnName(), QString());
    QCOMPARE(detached.id(), QVariant(QString()));
}

// Position -1 appends a rule for a new binding but leaves an existing rule where it is. The sort
// rules start as a, b, c; the second call for b changes its order and case setting and keeps it at
// 1. Giving c position 0 then moves it to the front without adding a rule.
void tst_GridDataBinding::rulePositions()
{
    GridModelDataBinding a(nullptr, 0), b(nullptr, 1), c(nullptr, 2);
    GridSortColumnRules rules;
    rules.setSortRule(&a, -1, Orvane::SortAscending, false, false);
    rules.setSortRule(&b, -1, Orvane::SortAscending, true, false);
    rules.setSortRule(&c, -1, Orvane::SortAscending, false, true);
    rules.setSortRule(&b, -1, Orvane::SortDescending, false, false);
    QCOMPARE(rules.sortRule(1)->dataBinding, &b);
    QCOMPARE(rules.sortRule(1)->order, Orvane::SortDescending);
    QVERIFY(!rules.sortRule(1)->caseSensitivity);
    rules.setSortRule(&c, 0, Orvane::SortAscending, false, false);
    QCOMPARE(rules.sortRule(0)->dataBinding, &c);
    rules.setGroupRule(&b, -1, Orvane::SortDescending, false, false);
    // Removing the sorting of a grouped column leaves its group rule in place. That rule was given
    // a descending order and reads ascending afterwards, while two sort rules remain.
    rules.setSortRule(&b, -1, Orvane::SortNone, false, false);
    QCOMPARE(rules.sortRulesCount(), 2);
    QCOMPARE(rules.sortRuleByColumn(&b), nullptr);
    QCOMPARE(rules.groupRuleByColumn(&b)->order, Orvane::SortAscending);
    // An index past the end appends.
    rules.setGroupRule(&a, 9, Orvane::SortAscending, false, false);
    QCOMPARE(rules.groupRule(1)->dataBinding, &a);
    rules.clearGrouping();
    QCOMPARE(rules.count(), 2);
    rules.clear();
    QCOMPARE(rules.count(), 0);
}

// rule() numbers the group rules first and the sort rules after them, so with one of each the sort
// rule is number 1. The lookups by kind return null for -1, for an index equal to the count, and
// for a binding that only has a rule of the other kind.
void tst_GridDataBinding::ruleLookup()
{
    GridModelDataBinding grouped(nullptr, 0), sorted(nullptr, 1);
    GridSortColumnRules rules;
    rules.setGroupRule(&grouped, -1, Orvane::SortAscending, false, false);
    rules.setSortRule(&sorted, -1, Orvane::SortDescending, false, false);
    QCOMPARE(rules.count(), 2);
    QCOMPARE(rules.rule(0).dataBinding, &grouped);
    QCOMPARE(rules.rule(1).dataBinding, &sorted);
    QCOMPARE(rules.sortRule(-1), nullptr);
    QCOMPARE(rules.groupRule(rules.groupRulesCount()), nullptr);
    QCOMPARE(rules.groupRuleByColumn(&sorted), nullptr);
}

QTEST_MAIN(tst_GridDataBinding)
#include "tst_griddatabinding.moc"
