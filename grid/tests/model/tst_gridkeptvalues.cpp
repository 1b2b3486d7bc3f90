// Values a program keeps from the grid while the grid changes under them:
// rows made before the model changed, filter conditions that cannot be
// copied, conditions whose group went, and a filter whose history's receiver
// deletes the grid.
#include "gridmodeltestsupport.h"

#include "filterdialog.h"
#include "gridfilterhistory.h"

#include <QtWidgets/QApplication>

namespace {

// A condition that gives no copy, as a condition written in another language
// does when its clone fails.
class UncopyableCondition : public GridFilterCondition
{
public:
    bool isTrue(const QModelIndex &) override { return true; }
    GridFilterCondition *clone() const override { return nullptr; }
    QString createPresentation() const override { return QStringLiteral("uncopyable"); }
    int conditionCount() const override { return 1; }
};

GridFilterGroupCondition *groupWithUncopyable()
{
    auto *group = new GridFilterGroupCondition;
    group->addValue(0, Qt::DisplayRole, QStringLiteral("0:0"));
    group->addCondition(new UncopyableCondition);
    return group;
}

} // namespace

class tst_GridKeptValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uncopyableChildRefusesTheCopy();
    void filterRefusesAnUncopyableTree();
    void historyEntryThatCannotBeCopied();
    void filterDialogStartsEmptyWithAnUncopyableTree();
    void historyReceiverDeletesTheController();
    void conditionKnowsWhenItWent();
    void keptRowAfterModelChange_data();
    void keptRowAfterModelChange();
    void keptTreeChildRowAfterItsParentWent();
};

void tst_GridKeptValues::uncopyableChildRefusesTheCopy()
{
    std::unique_ptr<GridFilterGroupCondition> group(groupWithUncopyable());
    QCOMPARE(group->count(), 2);
    QVERIFY(group->clone() == nullptr);

    // Nested one level down, the whole tree refuses.
    GridFilterGroupCondition outer;
    outer.addValue(1, Qt::DisplayRole, 1);
    outer.addCondition(groupWithUncopyable());
    QVERIFY(outer.clone() == nullptr);

    // Assignment leaves the target as it was.
    GridFilterGroupCondition target;
    target.addValue(0, Qt::DisplayRole, 5);
    target.setGroupOperator(GridFilterCondition::FilterOr);
    target = *group;
    QCOMPARE(target.count(), 1);
    QCOMPARE(target.groupOperator(), GridFilterCondition::FilterOr);

    // A copy made anyway holds only what could be copied.
    const GridFilterGroupCondition copy(*group);
    QCOMPARE(copy.count(), 1);
}

void tst_GridKeptValues::filterRefusesAnUncopyableTree()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    GridFilter *filter = f.controller->filter();
    auto *applied = new GridFilterGroupCondition;
    applied->addValue(0, Qt::DisplayRole, QStringLiteral("1:0"));
    QVERIFY(filter->setCondition(applied, true));
    filter->setActive(true);
    QCOMPARE(f.gridTexts(), QStringList{"1:0"});
    QCOMPARE(filter->history()->count(), 1);

    std::unique_ptr<GridFilterGroupCondition> refused(groupWithUncopyable());
    QVERIFY(!filter->setCondition(refused.get(), true));
    // Nothing changed, and the caller still owns the tree.
    QCOMPARE(filter->condition(), applied);
    QCOMPARE(filter->history()->count(), 1);
    QCOMPARE(f.gridTexts(), QStringList{"1:0"});
    QCOMPARE(refused->count(), 2);

    // Without the history no copy is needed: the tree is taken.
    QVERIFY(filter->setCondition(refused.release(), false));
    QCOMPARE(filter->condition()->count(), 2);
}

void tst_GridKeptValues::historyEntryThatCannotBeCopied()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    GridFilter *filter = f.controller->filter();
    auto *first = new GridFilterGroupCondition;
    first->addValue(0, Qt::DisplayRole, QStringLiteral("0:0"));
    QVERIFY(filter->setCondition(first, true));
    auto *second = new GridFilterGroupCondition;
    second->addValue(0, Qt::DisplayRole, QStringLiteral("2:0"));
    QVERIFY(filter->setCondition(second, true));
    filter->setActive(true);
    GridFilterHistory *history = filter->history();
    QCOMPARE(history->currentIndex(), 1);
    // An entry that came to hold a condition that cannot be copied.
    history->getCondition(0)->addCondition(new UncopyableCondition);
    history->setCurrentIndex(0);
    QCOMPARE(history->currentIndex(), 1);
    QCOMPARE(filter->condition(), second);
    QCOMPARE(f.gridTexts(), QStringList{"2:0"});
}

void tst_GridKeptValues::filterDialogStartsEmptyWithAnUncopyableTree()
{
    std::unique_ptr<GridFilterGroupCondition> group(groupWithUncopyable());
    FilterDialog dialog(nullptr, group.get());
    QVERIFY(dialog.condition() != nullptr);
    QCOMPARE(dialog.condition()->count(), 0);
}

void tst_GridKeptValues::historyReceiverDeletesTheController()
{
    Fixture f;
    f.fillTable(3, 2);
    f.bind();
    GridFilter *filter = f.controller->filter();
    filter->setActive(true);
    QPointer<GridFilter> watched(filter);
    int changes = 0;
    QObject::connect(filter->history(), &GridFilterHistory::changed, [&] {
        ++changes;
        f.controller.reset();
    });
    auto *root = new GridFilterGroupCondition;
    root->addValue(0, Qt::DisplayRole, QStringLiteral("1:0"));
    QVERIFY(filter->setCondition(root, true));
    // Once for the entry, and again as the deleted history clears itself.
    QVERIFY(changes >= 1);
    QVERIFY(!watched);
}

void tst_GridKeptValues::conditionKnowsWhenItWent()
{
    Fixture f;
    f.fillTable(2, 2);
    f.bind();
    GridFilter *filter = f.controller->filter();
    auto *root = new GridFilterGroupCondition(filter);
    GridFilterValueCondition *value = root->addValue(0, Qt::DisplayRole, 1);
    GridFilterGroupCondition *inner = root->addGroup();
    const quint64 valueSerial = value->serial();
    const quint64 innerSerial = inner->serial();
    QVERIFY(valueSerial != innerSerial);
    QVERIFY(GridFilterCondition::isAlive(value, valueSerial));
    QVERIFY(filter->setCondition(root));
    QVERIFY(GridFilterCondition::isAlive(inner, innerSerial));
    filter->clear();
    QVERIFY(!GridFilterCondition::isAlive(value, valueSerial));
    QVERIFY(!GridFilterCondition::isAlive(inner, innerSerial));
    // A new condition, wherever it lands, has a serial of its own.
    GridFilterValueCondition fresh;
    QVERIFY(!GridFilterCondition::isAlive(&fresh, valueSerial));
    QVERIFY(!GridFilterCondition::isAlive(&fresh, innerSerial));
    QVERIFY(GridFilterCondition::isAlive(&fresh, fresh.serial()));
}

void tst_GridKeptValues::keptRowAfterModelChange_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("model replaced") << 0;
    QTest::newRow("model reset") << 1;
    QTest::newRow("its row removed") << 2;
    QTest::newRow("a row inserted before it") << 3;
    QTest::newRow("model deleted") << 4;
}

void tst_GridKeptValues::keptRowAfterModelChange()
{
    QFETCH(int, change);
    Fixture f;
    f.fillTable(4, 2);
    f.bind();
    const GridRow row = f.controller->getGridRow(1);
    QVERIFY(row.isValid());
    // The row caches its model index once asked.
    QCOMPARE(row.modelIndex(1).data().toString(), QStringLiteral("1:1"));
    auto other = std::make_unique<QStandardItemModel>(4, 2);
    switch (change) {
    case 0:
        f.controller->setModel(other.get());
        delete f.tester;
        f.tester = nullptr;
        f.model.reset();
        break;
    case 1:
        f.model->resetWith([&] { f.model->removeRows(0, 4); });
        break;
    case 2:
        f.model->removeRow(1);
        break;
    case 3:
        f.model->insertRow(0);
        break;
    case 4:
        delete f.tester;
        f.tester = nullptr;
        f.model.reset();
        break;
    }
    QVERIFY(!row.isValid());
    // Never the cached index: the model's row now at its place, if any.
    const QModelIndex now = f.controller->getGridRow(1).modelIndex(1);
    QCOMPARE(row.modelIndex(1), now);
    QCOMPARE(row.depth(), -1);
    QVERIFY(!row.groupRow().isValid());
    QVERIFY(!row.isPinned());
    // A row asked for now is valid again.
    if (f.controller->getGridRowCount() > 0)
        QVERIFY(f.controller->getGridRow(0).isValid());
}

void tst_GridKeptValues::keptTreeChildRowAfterItsParentWent()
{
    Fixture f(true);
    f.model->setColumnCount(2);
    auto *parent = new QStandardItem(QStringLiteral("p"));
    for (const char *name : {"c0", "c1"})
        parent->appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem(QStringLiteral("x"))});
    f.model->appendRow({parent, new QStandardItem(QStringLiteral("y"))});
    f.model->appendRow({new QStandardItem(QStringLiteral("q")), new QStandardItem(QStringLiteral("z"))});
    f.bind();
    QVERIFY(f.controller->expand(parent->index()));
    const GridRow child = f.controller->getGridRow(2);
    QCOMPARE(child.modelIndex(0).data().toString(), QStringLiteral("c1"));
    f.model->removeRow(0);
    QVERIFY(!child.isValid());
    QVERIFY(!child.modelIndex(0).isValid());
    QCOMPARE(f.gridTexts(), QStringList{"q"});
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_GridKeptValues test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridkeptvalues.moc"
