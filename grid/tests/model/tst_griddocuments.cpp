// The group-rows section, drag-and-drop data and the SQL table helper.
#include "gridmodeltestsupport.h"

#include "griddragdrop.h"
#include "gridsqlsupport.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridtableview.h"
#include "xmlsectiontest.h"
#include "xmlstreamreader.h"
#include "xmlstreamwriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>

// The tests fall into three sets: group rows are saved and loaded as XML, item lists pass through
// mime data, and SQL tables are opened through GridSQLSupport. Most need a Fixture with its
// controller; the SQL ones also open a SQLite connection of their own and remove it at the end.
class tst_GridDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void groupRowsWriteTextsOnce();
    void groupRowsRoundTrip();
    void openSubGroupsKeepTheirParents_data();
    void openSubGroupsKeepTheirParents();
    void groupRowsReading_data();
    void groupRowsReading();
    void badGroupRowsLeaveTheGroups_data();
    void badGroupRowsLeaveTheGroups();
    void columnReferencePreference();

    void indexListOctets();
    void mimeDataRewritesTheItemList();
    void mimeDataOfBoundColumnsIsTheModelsOwnList();
    void mimeDataListComesFromTheRolesWhateverTheModelWrites();
    void internalListOnlyForOwnDrags();
    void dropReportsInsertedRows();

    void sqlModel_data();
    void sqlModel();
    void sqlModelRefusals();
    void sqlPrimaryKey();
    void sqlTableNamedInAnotherCase_data();
    void sqlTableNamedInAnotherCase();
    void sqlPrimaryKeyOfAColumn();
};

// Set before each test function because QtTest forgets it after each one. It matters most for the
// SQL tests: removing a connection that is still in use makes Qt print a warning, which then
// counts as a failure.
void tst_GridDocuments::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

namespace {

// The cast is not checked at run time, so the controller has to be a TestController, as the one in
// a Fixture is.
QByteArray groupRows(GridModelController *c)
{
    return savedSection(static_cast<TestController *>(c));
}

bool loadGroupRows(GridModelController *c, const QByteArray &bytes)
{
    return loadSection(static_cast<TestController *>(c), bytes);
}

// Lists the open groups in group order as "depth:value", such as "0:5". A null value leaves
// nothing after the colon. The enclosing group is not part of the text, so tests that depend on it
// use openGroupPaths() instead.
QStringList openGroups(TestController *c)
{
    QStringList open;
    for (const GridModelGroup &g : c->groups()) {
        if (g.expanded)
            open.append(QStringLiteral("%1:%2").arg(g.depth).arg(g.value.toString()));
    }
    return open;
}

// Puts the given elements inside the root and the groups element. The root declares the prefix,
// without which a namespace-aware reader would reject the elements.
QByteArray rowsDocument(const QByteArray &groups)
{
    return "<?xml version=\"1.0\"?><Orvane:GridRows xmlns:Orvane=\"urn:x\"><Orvane:Groups>" + groups
           + "</Orvane:Groups></Orvane:GridRows>";
}

} // namespace

void tst_GridDocuments::groupRowsWriteTextsOnce()
{
    Fixture f;
    // Outer groups by column 0 (5 or 7), inner by column 2 (5 or 7 too).
    f.fillTable(8, 3, [](int r, int c) {
        // Rows 0 to 3 have 5 in column 0 and rows 4 to 7 have 7; in column 2 even rows have 7 and
        // odd rows 5. This gives two outer groups with two inner groups each, and the same two
        // values on both levels.
        return c == 0 ? QVariant(r < 4 ? 5 : 7) : c == 2 ? QVariant(r % 2 ? 5 : 7) : QVariant(r);
    });
    f.bind();
    TestController *c = f.controller.get();
    c->beginUpdate();
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    c->setGroupOrder(f.view->columns.at(2), -1, Orvane::SortAscending);
    c->endUpdate();
    c->expandAllGroup();
    // The last of the six groups is the inner 7 under the outer 7. Once closed it is not written,
    // so the expected list ends with the inner 5 of that outer group.
    c->collapseGroup(c->modelGroup(c->modelGroupCount() - 1), false);
    const QByteArray bytes = groupRows(c);
    // Each inner group carries its enclosing group with the whole text,
    // outside the numbering of the texts.
    const QRegularExpression element(QStringLiteral("<Orvane:(Group|Parent) ([^/>]*)/?>"));
    // Attributes are compared as one string per element, so their order is part of what is
    // checked. Enclosing groups appear in the list right after the inner group they belong to.
    QStringList attributes;
    for (auto it = element.globalMatch(QString::fromUtf8(bytes)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        attributes.append(match.captured(1) + QLatin1Char(' ') + match.captured(2).trimmed());
    }
    // A value is written out the first time and referred to by its index afterwards, across both
    // columns. The outer 5 gets index 0 with its text, so the inner 5 has index 0 alone; the inner
    // 7 introduces index 1, which the outer 7 then reuses. Parent elements have no index and
    // always repeat the text.
    QCOMPARE(attributes, (QStringList{
                             "Group valueType=\"2\" column=\"0\" columnName=\"H0\" depth=\"0\" index=\"0\" value=\"5\"",
                             "Group valueType=\"2\" column=\"2\" columnName=\"H2\" depth=\"1\" index=\"0\"",
                             "Parent valueType=\"2\" column=\"0\" columnName=\"H0\" value=\"5\"",
                             "Group valueType=\"2\" column=\"2\" columnName=\"H2\" depth=\"1\" index=\"1\" value=\"7\"",
                             "Parent valueType=\"2\" column=\"0\" columnName=\"H0\" value=\"5\"",
                             "Group valueType=\"2\" column=\"0\" columnName=\"H0\" depth=\"0\" index=\"1\"",
                             "Group valueType=\"2\" column=\"2\" columnName=\"H2\" depth=\"1\" index=\"0\"",
                             "Parent valueType=\"2\" column=\"0\" columnName=\"H0\" value=\"7\""}));

    // Without grouping the groups element is still written, but empty. Both spellings of an empty
    // element mean the same in XML, so either is accepted.
    Fixture empty;
    empty.fillTable(2, 1);
    empty.bind();
    QVERIFY(groupRows(empty.controller.get()).contains("<Orvane:Groups/>")
            || groupRows(empty.controller.get()).contains("<Orvane:Groups></Orvane:Groups>"));
}

void tst_GridDocuments::groupRowsRoundTrip()
{
    Fixture f;
    // The values mix texts, a date, an invalid variant and a null string, so that values without
    // any text also have to survive saving and loading. "b" occurs twice and forms one group.
    const QList<QVariant> values{QStringLiteral("b"), QVariant(), QStringLiteral("a"), QString(),
                                 QStringLiteral("b"), QDate(2024, 5, 1)};
    f.fillTable(int(values.size()), 2, [&values](int r, int c) { return c == 0 ? values.at(r) : QVariant(r); });
    f.bind();
    TestController *c = f.controller.get();
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    c->expandAllGroup();
    // One group is closed so that the saved state differs from both everything open and everything
    // closed.
    c->collapseGroup(c->modelGroup(2), false);
    const QStringList open = openGroups(c);
    const QByteArray bytes = groupRows(c);

    Fixture g;
    g.fillTable(int(values.size()), 2, [&values](int r, int c) { return c == 0 ? values.at(r) : QVariant(r); });
    g.bind();
    QVERIFY(loadGroupRows(g.controller.get(), bytes));
    // No group rule yet: the keys wait for the first grouping.
    g.controller->setGroupOrder(g.view->columns.at(0), -1, Orvane::SortAscending);
    QCOMPARE(openGroups(g.controller.get()), open);
    // Saving the restored grid must give the same bytes, which also covers the order of the
    // elements and the numbering of the texts, not just which groups are open.
    QCOMPARE(groupRows(g.controller.get()), bytes);
    VERIFY_CONSISTENCY(g.controller.get());
}

namespace {

// Six rows over three days, each day with a rate of 0.1 and one of 0.2,
// grouped by day, then by rate.
void fillDaysAndRates(Fixture &f)
{
    // Rows 0 and 1 are on May 1st, 2 and 3 on May 2nd, 4 and 5 on May 3rd; even rows have the rate
    // 0.1 and odd rows 0.2. Every rate therefore occurs under every day, and a rate alone does not
    // identify a sub-group.
    f.fillTable(6, 2, [](int r, int c) {
        return c == 0 ? QVariant(QDate(2024, 5, 1).addDays(r / 2)) : QVariant(r % 2 ? 0.2 : 0.1);
    });
    f.bind();
    TestController *c = f.controller.get();
    c->beginUpdate();
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    c->setGroupOrder(f.view->columns.at(1), -1, Orvane::SortAscending);
    c->endUpdate();
}

} // namespace

void tst_GridDocuments::openSubGroupsKeepTheirParents_data()
{
    QTest::addColumn<QByteArray>("document"); // empty: the one the grid writes
    QTest::addColumn<QStringList>("open");
    // Only 0.2 under the first day is open. The second day is open too but its 0.2 is closed,
    // which shows whether the parent was taken into account.
    QTest::newRow("written with the parents")
        << QByteArray() << QStringList{"2024-05-01", "2024-05-01/0.2", "2024-05-02"};
    // Older documents name no parents: a sub-group opens under every day.
    QTest::newRow("older document")
        << rowsDocument("<Orvane:Group valueType=\"14\" column=\"0\" depth=\"0\" index=\"0\" value=\"2024-05-01\"/>"
                        "<Orvane:Group valueType=\"6\" column=\"1\" depth=\"1\" index=\"1\" value=\"0.2\"/>"
                        "<Orvane:Group valueType=\"14\" column=\"0\" depth=\"0\" index=\"2\" value=\"2024-05-02\"/>"
                        "<Orvane:Group valueType=\"14\" column=\"0\" depth=\"0\" index=\"3\" value=\"2024-05-03\"/>")
        << QStringList{"2024-05-01", "2024-05-01/0.2", "2024-05-02", "2024-05-02/0.2", "2024-05-03", "2024-05-03/0.2"};
}

void tst_GridDocuments::openSubGroupsKeepTheirParents()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, open);
    // An empty document means that the state is first produced by opening groups in a second grid
    // and saving it. Checking the paths there as well separates a mistake in the setup from one in
    // loading.
    if (document.isEmpty()) {
        Fixture source;
        fillDaysAndRates(source);
        TestController *c = source.controller.get();
        // Groups: 0 = May 1st, 1 and 2 its rates, 3 = May 2nd, 4 and 5 its rates.
        QVERIFY(c->expandGroup(c->modelGroup(0), false));
        QVERIFY(c->expandGroup(c->modelGroup(2), false));
        QVERIFY(c->expandGroup(c->modelGroup(3), false));
        QCOMPARE(openGroupPaths(c), open);
        document = groupRows(c);
    }
    Fixture f;
    fillDaysAndRates(f);
    TestController *c = f.controller.get();
    QVERIFY(loadGroupRows(c, document));
    QCOMPARE(openGroupPaths(c), open);
    // Regrouping keeps each group where it was open.
    c->refresh();
    QCOMPARE(openGroupPaths(c), open);
    VERIFY_CONSISTENCY(c);
}

// In all these cases the document as a whole loads successfully. A group that cannot be read is
// passed over, or ends the list, and just doesn't open.
void tst_GridDocuments::groupRowsReading_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QStringList>("open");
    const QByteArray five = "<Orvane:Group valueType=\"2\" column=\"0\" index=\"0\" value=\"5\"/>";
    QTest::newRow("one key") << five << QStringList{"0:5"};
    // The second element has no value and refers to the text with index 0, which the first one
    // supplied. Both name the same group, which is listed once.
    QTest::newRow("by index") << five + "<Orvane:Group valueType=\"2\" column=\"0\" index=\"0\"/>"
                              << QStringList{"0:5"};
    QTest::newRow("index past the texts")
        << QByteArray("<Orvane:Group valueType=\"2\" column=\"0\" index=\"1\"/>") << QStringList{};
    QTest::newRow("text that is no int")
        << QByteArray("<Orvane:Group valueType=\"2\" column=\"0\" value=\"abc\"/>") << QStringList{};
    QTest::newRow("no column")
        << QByteArray("<Orvane:Group valueType=\"2\" value=\"5\"/>") << QStringList{};
    // Letter case is ignored in element names but not in attribute names, as the next case shows:
    // there the type counts as missing.
    QTest::newRow("capitals in element names")
        << QByteArray("<Orvane:GROUP valueType=\"2\" column=\"0\" value=\"7\"/>") << QStringList{"0:7"};
    QTest::newRow("attribute in capitals is not found")
        << QByteArray("<Orvane:Group VALUETYPE=\"2\" column=\"0\" value=\"7\"/>") << QStringList{};
    // A readable group follows, and it is not opened either: a missing type stops the reading of
    // groups instead of skipping one element.
    QTest::newRow("group without type ends the groups")
        << QByteArray("<Orvane:Group column=\"0\" value=\"5\"/>") + five << QStringList{};
    QTest::newRow("type of the application is not read")
        << QByteArray("<Orvane:Group valueType=\"65536\" valueTypeName=\"QObject*\" column=\"0\" value=\"5\"/>")
        << QStringList{};
    // The number does not fit in a 32-bit int, so it must not be cut down to some other type
    // number.
    QTest::newRow("type by a large number")
        << QByteArray("<Orvane:Group valueType=\"99999999999\" column=\"0\" value=\"5\"/>") << QStringList{};
}

void tst_GridDocuments::groupRowsReading()
{
    QFETCH(QByteArray, groups);
    QFETCH(QStringList, open);
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r % 2 ? 5 : 7); });
    f.bind();
    TestController *c = f.controller.get();
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Everything is opened first, so the expected lists also prove that loading closes the groups
    // the document does not name. An empty list means that both 5 and 7 were closed.
    c->expandAllGroup();
    QVERIFY(loadGroupRows(c, rowsDocument(groups)));
    QCOMPARE(openGroups(c), open);
    VERIFY_CONSISTENCY(c);
}

void tst_GridDocuments::badGroupRowsLeaveTheGroups_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?><Orvane:Rows xmlns:Orvane=\"urn:x\"/>");
    const QByteArray good = rowsDocument("<Orvane:Group valueType=\"2\" column=\"0\" index=\"0\" value=\"5\"/>");
    // The cuts start inside the root's start tag and go on in steps of 11, so they fall within
    // tags, attributes and between elements. The upper limit leaves at least six characters
    // missing, so the root's end tag is never complete.
    for (int cut = 40; cut < good.size() - 5; cut += 11)
        QTest::addRow("cut at %d", cut) << good.left(cut);
}

// A failed load must change nothing, even when the cut comes after a complete group element. So
// the groups may only be applied once the whole document has been read.
void tst_GridDocuments::badGroupRowsLeaveTheGroups()
{
    QFETCH(QByteArray, text);
    Fixture f;
    f.fillTable(4, 1, [](int r, int) { return QVariant(r % 2 ? 5 : 7); });
    f.bind();
    TestController *c = f.controller.get();
    c->setGroupOrder(f.view->columns.at(0), -1, Orvane::SortAscending);
    // Ascending order puts 5 at group 0 and 7 at group 1. The document names 5, so a partly
    // applied load would be visible as a change from 7 to 5.
    c->expandGroup(c->modelGroup(1), false);
    const QStringList before = openGroups(c);
    QVERIFY(!loadGroupRows(c, text));
    QCOMPARE(openGroups(c), before);
    // Guards the comparison above: if no group had been open to begin with, two empty lists would
    // be equal and prove nothing.
    QCOMPARE(before, QStringList{"0:7"});
}

// A document can refer to a column in several ways at once. The checks set them against each other
// in pairs and show the order: the identifier wins over the name, the name over groupColumn, and
// groupColumn over column.
void tst_GridDocuments::columnReferencePreference()
{
    Fixture f;
    f.fillTable(2, 3);
    f.model->setHeaderData(2, Qt::Horizontal, QStringLiteral("key"), Qt::UserRole + 101);
    f.bind();
    GridSummary *summary = f.controller->summary();
    // Loads a summary with a single footer setting and returns the number of the column that
    // received it, or -1. All calls share one summary object, so a result of -1 also means that
    // the setting from the call before was cleared.
    const auto footerOf = [&](const QByteArray &attributes) {
        const QByteArray text = "<?xml version=\"1.0\"?><Orvane:Summary xmlns:Orvane=\"urn:x\"><Orvane:FooterSetting type=\"1\" "
                                + attributes + "/></Orvane:Summary>";
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        XmlStreamReader reader(&buffer);
        // readNext() takes the reader past the start of the document and readNextStartElement() to
        // the summary element, which is where loadFromXML() is called.
        reader.readNext();
        reader.readNextStartElement();
        // QVERIFY contains a plain return, which does not compile in a lambda that returns int.
        // The inner lambda returns nothing and makes it possible; a failure is recorded, but the
        // loop below still runs.
        [&] { QVERIFY(summary->loadFromXML(&reader)); }();
        for (int i = 0; i < 3; ++i) {
            if (summary->getFooterSummaryValue(f.view->columns.at(i)).type == GridSummary::Sum)
                return i;
        }
        return -1;
    };
    QCOMPARE(footerOf("columnId=\"key\" columnName=\"H0\""), 2);
    QCOMPARE(footerOf("columnName=\"H1\" groupColumn=\"0\""), 1);
    QCOMPARE(footerOf("groupColumn=\"0\" column=\"1\""), 0);
    QCOMPARE(footerOf("column=\"1\""), 1);
    // -1 names no column, and the capitals in the next check make the attribute unknown. Neither
    // falls back to the first column.
    QCOMPARE(footerOf("column=\"-1\""), -1);
    QCOMPARE(footerOf("COLUMN=\"1\""), -1);
}

void tst_GridDocuments::indexListOctets()
{
    Fixture f;
    f.fillTable(3, 3);
    f.bind();
    QCOMPARE(orv_indexListToData(f.model.get(), {}), QByteArray());
    QCOMPARE(orv_dataToIndexList(f.model.get(), QByteArray()), QList<QModelIndex>());
    TreeModel tree(3);
    tree.append({1, 2, 3});
    tree.append({4, 5, 6});
    const QModelIndex index = tree.index(1, 2);
    // One index takes 16 octets: 4 for the row, 4 for the column and 8 for the internal id, with
    // the high octet first. Only the first 8 can be compared here, since the test does not choose
    // the id this tree gives its indexes.
    const QByteArray bytes = orv_indexListToData(&tree, {index});
    QCOMPARE(bytes.left(8), QByteArray::fromHex("0000000100000002"));
    QCOMPARE(bytes.size(), 16);
    // With an internal id of 3 the record is exactly these octets.
    struct Ids : QAbstractTableModel
    {
        int rowCount(const QModelIndex & = QModelIndex()) const override { return 5; }
        int columnCount(const QModelIndex & = QModelIndex()) const override { return 5; }
        QVariant data(const QModelIndex &, int) const override { return QVariant(); }
        QModelIndex index(int r, int c, const QModelIndex & = QModelIndex()) const override
        {
            // The fixed id makes the last 8 octets predictable, so the whole record can be
            // compared.
            return createIndex(r, c, quintptr(3));
        }
    } ids;
    QCOMPARE(orv_indexListToData(&ids, {ids.index(1, 2)}),
             QByteArray::fromHex("00000001000000020000000000000003"));
    // 16 + 2 octets hold one record and a remainder of 2. Reading has to stop at the last whole
    // record.
    const QList<QModelIndex> back = orv_dataToIndexList(&tree, bytes + QByteArray::fromHex("0000"));
    QCOMPARE(back, QList<QModelIndex>{index}); // the incomplete record is dropped
    // Three indexes in two rows give one index per row, each at column 0, even where the input had
    // another column. The checks use contains() because the order of the result is left open.
    const QList<QModelIndex> rows = orv_getRowsFromIndexList({tree.index(1, 0), tree.index(1, 2), tree.index(0, 1)});
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows.contains(tree.index(1, 0)));
    QVERIFY(rows.contains(tree.index(0, 0)));
}

namespace {

// Records of the item-model list as (row, column, roles).
QList<std::tuple<int, int, QMap<int, QVariant>>> itemRecords(const QByteArray &bytes)
{
    // The stream holds row, column and role map for each cell without a count in front, so reading
    // goes on until the data ends. The types must be exactly these, or every later record would be
    // read from the wrong place.
    QList<std::tuple<int, int, QMap<int, QVariant>>> records;
    QDataStream stream(bytes);
    while (!stream.atEnd()) {
        qint32 row;
        qint32 column;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        records.append({row, column, roles});
    }
    return records;
}

} // namespace

void tst_GridDocuments::mimeDataRewritesTheItemList()
{
    Fixture f;
    f.fillTable(2, 3);
    f.bind();
    f.view->autoColumns = false;
    GridModelController *c = f.controller.get();
    // A binding that makes its own values should not have its displayed value carried along by a
    // drag. For column 1 the list holds only the role Qt::UserRole + 1000, when the cell has it.
    c->getDataBinding(1)->setAutoValue(true);
    f.model->setData(f.model->index(0, 1), QStringLiteral("k"), Qt::UserRole + 1000);
    // The indexes cover an ordinary cell, an auto-value cell with a key and one without. Even the
    // last gets a record, so the number of records still equals the number of indexes.
    std::unique_ptr<QMimeData> mime(c->createMimeData({f.model->index(0, 0), f.model->index(0, 1),
                                                       f.model->index(1, 1)}));
    QVERIFY(mime);
    // The grid's internal index list is not offered by the data itself. The controller adds it for
    // the model during a drop, which internalListOnlyForOwnDrags() checks.
    QVERIFY(!mime->hasFormat(orvaneIndexListMimeType));
    const auto records = itemRecords(mime->data(QStringLiteral("application/x-qabstractitemmodeldatalist")));
    QCOMPARE(records.size(), 3);
    QCOMPARE(std::get<2>(records.at(0)).value(Qt::DisplayRole).toString(), QStringLiteral("0:0"));
    QCOMPARE(std::get<2>(records.at(1)), (QMap<int, QVariant>{{Qt::UserRole + 1000, QStringLiteral("k")}}));
    QCOMPARE(std::get<2>(records.at(2)), (QMap<int, QVariant>{})); // no key: an empty map
    Fixture none;
    // With no indexes there is nothing to carry, and the result is null rather than an empty
    // object.
    QVERIFY(!none.controller->createMimeData({}));
}

// Every column bound and none making its own values: the rewritten list holds, byte for byte, what the
// model's own encoding of the same indexes in the same order holds.
void tst_GridDocuments::mimeDataOfBoundColumnsIsTheModelsOwnList()
{
    Fixture f;
    f.fillTable(40, 4);
    f.bind();
    f.view->autoColumns = false;
    // Row 3 is one of the rows taken below (39, 36, down to 0), so one cell has a role more than
    // its neighbours and the role maps are not all alike.
    f.model->setData(f.model->index(3, 2), 7, Qt::UserRole + 5);
    QList<QModelIndex> indexes;
    // Columns out of order and rows from the bottom up: a list sorted on the way would differ from
    // the model's own. 14 rows in 4 columns make 56 indexes.
    for (int column : {2, 0, 3, 1}) {
        for (int row = 39; row >= 0; row -= 3)
            indexes.append(f.model->index(row, column));
    }
    const QString type = QStringLiteral("application/x-qabstractitemmodeldatalist");
    std::unique_ptr<QMimeData> own(f.model->mimeData(indexes));
    std::unique_ptr<QMimeData> mime(f.controller->createMimeData(indexes));
    QVERIFY(own && mime);
    // Without this check two empty byte arrays would pass the comparison that follows.
    QVERIFY(!own->data(type).isEmpty());
    QCOMPARE(mime->data(type), own->data(type));
    QCOMPARE(itemRecords(mime->data(type)).size(), indexes.size());
}

namespace {

// Writes a list of its own, much shorter than the roles of the cells, into the item-list format.
class ShortListModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // The base class fills in its formats first, then the item list is replaced by three octets
    // that are no valid record. Whoever copied or parsed this list instead of asking the cells
    // would be noticed.
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QMimeData *mime = QStandardItemModel::mimeData(indexes);
        if (mime)
            mime->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArrayLiteral("xyz"));
        return mime;
    }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        sawIndexList = data->hasFormat(orvaneIndexListMimeType);
        return true;
    }
    // canDropMimeData() is const, so the note it leaves has to be mutable. It is written on each
    // call and always describes the latest one.
    mutable bool sawIndexList = false;
};

} // namespace

// The rewritten list holds each cell's roles, also where the model's own list is something else; the
// data made for the clipboard is the same but never taken for a drag of this grid.
void tst_GridDocuments::mimeDataListComesFromTheRolesWhateverTheModelWrites()
{
    auto *model = new ShortListModel(30, 3);
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 3; ++c)
            model->setData(model->index(r, c), QStringLiteral("cell %1 %2").arg(r).arg(c));
    }
    // A second role with a date in one cell shows that whole role maps are carried, not just the
    // texts.
    model->setData(model->index(4, 1), QDate(2001, 2, 3), Qt::UserRole);
    Fixture f(false, model);
    f.bind();
    QList<QModelIndex> indexes;
    for (int r = 29; r >= 0; --r) {
        for (int c = 0; c < 3; ++c)
            indexes.append(model->index(r, c));
    }
    // The expected bytes are built here from itemData() in the order of the indexes, bottom row
    // first, using the layout that itemRecords() reads.
    QByteArray expected;
    {
        QDataStream stream(&expected, QIODevice::WriteOnly);
        for (const QModelIndex &index : std::as_const(indexes))
            stream << qint32(index.row()) << qint32(index.column()) << model->itemData(index);
    }
    const QString type = QStringLiteral("application/x-qabstractitemmodeldatalist");
    GridModelController *c = f.controller.get();
    std::unique_ptr<QMimeData> drag(c->createMimeData(indexes));
    std::unique_ptr<QMimeData> copy(c->createItemMimeData(indexes));
    QVERIFY(drag && copy);
    QCOMPARE(drag->data(type), expected);
    QCOMPARE(copy->data(type), expected);
    QCOMPARE(copy->data(QStringLiteral("application/x-qstandarditemmodeldatalist")),
             drag->data(QStringLiteral("application/x-qstandarditemmodeldatalist")));
    // The model sees the index list for the drag but not for the copy, although both hold the same
    // item list. So a drag of this grid is not recognised by its contents.
    QVERIFY(c->canDropMimeData(drag.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QVERIFY(model->sawIndexList);
    QVERIFY(c->canDropMimeData(copy.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QVERIFY(!model->sawIndexList);
}

namespace {

// Records what a drop hands to it.
class DropModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        seen = data->data(orvaneIndexListMimeType);
        seenFormat = data->hasFormat(orvaneIndexListMimeType);
        return true;
    }
    // Inserts the chosen number of rows at the drop position, or at the end when the row is
    // negative. What it returns is independent of that: with accept off the rows are inserted all
    // the same, and the controller sees a refused drop.
    bool dropMimeData(const QMimeData *data, Qt::DropAction, int row, int, const QModelIndex &parent) override
    {
        seen = data->data(orvaneIndexListMimeType);
        seenFormat = data->hasFormat(orvaneIndexListMimeType);
        const int at = row < 0 ? rowCount(parent) : row;
        for (int i = 0; i < insert; ++i)
            insertRow(at + i, new QStandardItem(QStringLiteral("new")));
        return accept;
    }
    mutable QByteArray seen;
    mutable bool seenFormat = false;
    int insert = 0;
    bool accept = true;
};

} // namespace

void tst_GridDocuments::internalListOnlyForOwnDrags()
{
    auto *model = new DropModel;
    for (int r = 0; r < 3; ++r)
        model->appendRow(new QStandardItem(QString::number(r)));
    Fixture f(false, model);
    f.bind();
    GridModelController *c = f.controller.get();
    std::unique_ptr<QMimeData> own(c->createMimeData({model->index(2, 0)}));
    // For its own drag the controller lets the model see the index list, which decodes to the
    // dragged index. The list is shown to the model only, so the drag's data does not have the
    // format afterwards.
    QVERIFY(c->canDropMimeData(own.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    QVERIFY(model->seenFormat);
    QCOMPARE(orv_dataToIndexList(model, model->seen), QList<QModelIndex>{model->index(2, 0)});
    QVERIFY(!own->hasFormat(orvaneIndexListMimeType)); // the drag's data is left alone

    // A foreign drag claiming the format: the model never sees it.
    QMimeData foreign;
    // Sixteen octets are one complete record, so the length alone gives no reason to drop it. The
    // format has to be withheld because the data did not come from this controller.
    foreign.setData(orvaneIndexListMimeType, QByteArray::fromHex("000000ff000000000000dead0000beef"));
    foreign.setText(QStringLiteral("plain"));
    QVERIFY(c->canDropMimeData(&foreign, Qt::CopyAction, 0, 0, QModelIndex()));
    QVERIFY(!model->seenFormat);
    // The model notes the format in both functions, so the check is repeated after the drop
    // itself. No rows are inserted, as insert is still 0.
    c->dropMimeData(&foreign, Qt::CopyAction, 0, 0, QModelIndex());
    QVERIFY(!model->seenFormat);
    // Another grid's drag is foreign too.
    Fixture other(false);
    other.fillTable(3, 1);
    other.bind();
    // The data is well formed and made by a controller too, but its indexes belong to another
    // model and would mean nothing here.
    std::unique_ptr<QMimeData> theirs(other.controller->createMimeData({other.model->index(0, 0)}));
    c->dropMimeData(theirs.get(), Qt::CopyAction, 0, 0, QModelIndex());
    QVERIFY(!model->seenFormat);
}

void tst_GridDocuments::dropReportsInsertedRows()
{
    auto *model = new DropModel;
    model->appendRow(new QStandardItem(QStringLiteral("a")));
    Fixture f(false, model);
    f.bind();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    model->insert = 3;
    // Dropping at row 1 with three insertions gives rows 1, 2 and 3. The model only returns true
    // or false, so the controller must find out by itself which rows are new.
    const QList<QModelIndex> dropped = f.controller->dropMimeData(&data, Qt::CopyAction, 1, 0, QModelIndex());
    QCOMPARE(dropped, (QList<QModelIndex>{model->index(1, 0), model->index(2, 0), model->index(3, 0)}));
    // The model still inserts its rows, but a refused drop reports none of them.
    model->accept = false;
    QVERIFY(f.controller->dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()).isEmpty());
    Fixture none;
    QVERIFY(none.controller->dropMimeData(&data, Qt::CopyAction, 0, 0, QModelIndex()).isEmpty());
}

void tst_GridDocuments::sqlModel_data()
{
    QTest::addColumn<bool>("onDisk");
    QTest::newRow("in memory") << false;
    QTest::newRow("on disk") << true;
}

// Lists, edits and submits the rows of a real SQLite table.
void tst_GridDocuments::sqlModel()
{
    QFETCH(bool, onDisk);
    QTemporaryDir dir;
    const QString connection = QStringLiteral("tst_griddocuments_%1").arg(onDisk);
    {
        // The database handle, the query and the model live in this inner block. All of them must
        // be gone before removeDatabase() is called below, or Qt warns that the connection is in
        // use and the test fails.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(onDisk ? dir.filePath(QStringLiteral("grid.db")) : QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, age INTEGER)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO people (name, age) VALUES ('Ann', 31), ('Bob', 45)")));
        // Declared after the database and the query, so it is destroyed before them and takes the
        // model, its child, along while the connection is still open.
        QObject owner;
        QSqlTableModel *model = GridSQLSupport::createSQLModel(db, QStringLiteral("people"), &owner);
        QVERIFY(model);
        QCOMPARE(model->parent(), &owner);
        QCOMPARE(model->rowCount(), 2);
        Fixture f(false, nullptr);
        f.controller->setModel(model);
        QCOMPARE(f.controller->getRecordCount(), 2);
        GridModelDataBinding *name = f.controller->getDataBinding(1);
        GridModelDataBinding *id = f.controller->getDataBinding(0);
        QCOMPARE(id->columnName(), QStringLiteral("id"));
        // The key column becomes an auto-value column because SQLite numbers it. The same call for
        // the name column leaves it as it was, so callers can make it for any column.
        GridSQLSupport::setPrimaryKey(model, id);
        QVERIFY(id->isAutoValue());
        GridSQLSupport::setPrimaryKey(model, name);
        QVERIFY(!name->isAutoValue());
        // Sorted by age from high to low, Bob with 45 comes first in the grid, while the SQL model
        // keeps Ann in row 0. The edit below uses an index of the model and therefore changes Ann.
        f.controller->setSortOrder(f.controller->getDataBinding(2), -1, Orvane::SortDescending);
        QCOMPARE(f.records()->modelIndex(0, 1).data().toString(), QStringLiteral("Bob"));
        QVERIFY(f.controller->setModelValue(model->index(0, 1), Qt::EditRole, QStringLiteral("Anna")));
        QVERIFY(model->submitAll());
        f.controller->setModel(nullptr);
        // A query of its own reads the name back, so the check sees what was stored in the table
        // and not what the model still holds in memory.
        QVERIFY(query.exec(QStringLiteral("SELECT name FROM people ORDER BY id")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("Anna"));
    }
    QSqlDatabase::removeDatabase(connection);
}

void tst_GridDocuments::sqlModelRefusals()
{
    QTemporaryDir dir;
    const QString connection = QStringLiteral("tst_griddocuments_refusals");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // A file is needed here: the test closes and reopens the database, and a database in
        // memory would lose its table on closing.
        db.setDatabaseName(dir.filePath(QStringLiteral("r.db")));
        {
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (a INTEGER)")));
            db.close();
        }
        // A closed database is opened for the model, and left open with it.
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("t"), nullptr));
        QVERIFY(model);
        QVERIFY(db.isOpen());
        model.reset();
        db.close();
        // Failures leave a closed database closed and an open one open.
        QVERIFY(!GridSQLSupport::createSQLModel(db, QStringLiteral("missing"), nullptr));
        QVERIFY(!db.isOpen());
        QVERIFY(!GridSQLSupport::createSQLModel(db, QStringLiteral("t; DROP TABLE t"), nullptr));
        QVERIFY(!GridSQLSupport::createSQLModel(db, QString(), nullptr));
        QVERIFY(db.open());
        QVERIFY(!GridSQLSupport::createSQLModel(db, QStringLiteral("t\" --"), nullptr));
        QVERIFY(db.isOpen());
        // The names above contain a second statement, a quote and a comment mark. The table is
        // still there, so none of them had an effect as SQL.
        QVERIFY(db.tables().contains(QStringLiteral("t")));
        QSqlDatabase invalid;
        QVERIFY(!GridSQLSupport::createSQLModel(invalid, QStringLiteral("t"), nullptr));
    }
    QSqlDatabase::removeDatabase(connection);
}

void tst_GridDocuments::sqlPrimaryKey()
{
    const QString connection = QStringLiteral("tst_griddocuments_key");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE k (id INTEGER PRIMARY KEY, v TEXT)")));
        QObject owner;
        QSqlTableModel *model = GridSQLSupport::createSQLModel(db, QStringLiteral("k"), &owner);
        QVERIFY(model);
        Fixture f(false, nullptr);
        f.controller->setModel(model);
        // A header renamed by the application no longer names the key field.
        model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Number"));
        GridModelDataBinding *id = f.controller->getDataBinding(0);
        // The same call on an unrenamed key column makes it an auto-value column in sqlModel().
        // Here only the header differs, so the key is found by the column's name and not by its
        // position.
        GridSQLSupport::setPrimaryKey(model, id);
        QVERIFY(!id->isAutoValue());
        GridSQLSupport::setPrimaryKey(f.model.get(), id);
        QVERIFY(!id->isAutoValue());
        f.controller->setModel(nullptr);
    }
    QSqlDatabase::removeDatabase(connection);
}

// SQLite takes a table name in any letter case; the model gets the name as the
// database lists it.
void tst_GridDocuments::sqlTableNamedInAnotherCase_data()
{
    // A null table name marks the cases in which no model may be returned. The prefix is among
    // them because ignoring letter case must not turn into accepting a partial name.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("table");
    QTest::newRow("as created") << "People" << "People";
    QTest::newRow("lower case") << "people" << "People";
    QTest::newRow("upper case") << "PEOPLE" << "People";
    QTest::newRow("another name") << "persons" << QString();
    QTest::newRow("a prefix of the name") << "peop" << QString();
}

void tst_GridDocuments::sqlTableNamedInAnotherCase()
{
    QFETCH(QString, asked);
    QFETCH(QString, table);
    const QString connection = QStringLiteral("tst_griddocuments_case");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE People (id INTEGER PRIMARY KEY, name TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO People (name) VALUES ('Ann')")));
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, asked, nullptr));
        QCOMPARE(model != nullptr, !table.isNull());
        if (model) {
            // Asked for "PEOPLE", the model must still report "People". The row count shows that
            // the data was loaded too, with no select() call in the test.
            QCOMPARE(model->tableName(), table);
            QVERIFY(model->rowCount() > 0);
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

// The column form, as the view uses it when it creates a column for a model.
void tst_GridDocuments::sqlPrimaryKeyOfAColumn()
{
    const QString connection = QStringLiteral("tst_griddocuments_column_key");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE k (id INTEGER PRIMARY KEY, v TEXT)")));
        // The model has no parent and belongs to the pointer. The grid is declared after it and so
        // is destroyed first, and the view is detached from the model before either goes.
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("k"), nullptr));
        QVERIFY(model);
        Grid grid;
        grid.setViewType(Grid::TableView);
        // The cast is valid only because the view type was set to a table view just before.
        auto *view = static_cast<GridTableView *>(grid.rootView());
        view->setModel(model.get());
        auto *id = qobject_cast<GridColumn *>(view->getColumn(0));
        auto *v = qobject_cast<GridColumn *>(view->getColumn(1));
        QVERIFY(id && v);
        // The view may already have marked the key column when it created it. Switching the mark
        // off first makes sure that the next check sees the effect of the call in this test.
        id->dataBinding()->setAutoValue(false);
        GridSQLSupport::setPrimaryKey(model.get(), static_cast<GridColumnBase *>(id));
        QVERIFY(id->dataBinding()->isAutoValue());
        GridSQLSupport::setPrimaryKey(model.get(), static_cast<GridColumnBase *>(v));
        QVERIFY(!v->dataBinding()->isAutoValue());
        // The cast picks the overload that takes a column, which a bare nullptr could not do. A
        // null column is accepted and ignored.
        GridSQLSupport::setPrimaryKey(model.get(), static_cast<GridColumnBase *>(nullptr));
        view->setModel(nullptr);
    }
    QSqlDatabase::removeDatabase(connection);
}

QTEST_MAIN(tst_GridDocuments)
#include "tst_griddocuments.moc"
