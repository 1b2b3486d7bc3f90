/*
 * Tests how a column's editor is chosen: decide() maps a type, the first value and the item flags
 * to a decision, and createRepository() gives the matching repository and adjusts the column's
 * data binding (summary types, default values, roles). Some tests call these two directly with a
 * model and a binding of their own; others show a whole grid and look at the repository its column
 * ended up with. Factories registered for a kind take the place of the library's repository and
 * are shared by the tests, so cleanup() removes them after each one.
 */
#include "grideditorchoice.h"
#include "gridcheckboxeditor.h"
#include "griddatetimeeditor.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridstringeditor.h"
#include "gridtreeview.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridmemoeditor.h"
#include "gridmodelcontroller.h"
#include "gridnumericeditor.h"
#include "gridviewbase.h"

#include <QtGui/QBitmap>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QStandardItemModel>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

// Lets the test tables use the enum as a column type.
Q_DECLARE_METATYPE(GridEditor::Type)

namespace {

using Types = GridSummary::SummaryTypes;
const int Count = GridSummary::Count;
const int Range = GridSummary::Min | GridSummary::Max | GridSummary::Count;
// Has the five lowest bits set; the 15 expected for check boxes below is this value without the
// bit worth 16.
const int All = 31;

// A repository standing for a kind whose own repository is not part of the
// library yet; it remembers the decision it was made for.
class KindRepository : public GridStringEditorRepository
{
public:
    // Declares no Q_OBJECT, so qobject_cast sees only its base; tests recognise it with
    // dynamic_cast.
    explicit KindRepository(const GridEditorChoice::Decision &d) : decision(d) {}
    GridEditorChoice::Decision decision;
};

// The kind of a library repository.
GridEditor::Type kindOf(GridEditorRepository *r)
{
    // The first cast that succeeds decides. Text is asked last, so a listed class that derives
    // from the text repository would be found under its own kind first. A KindRepository counts as
    // String, and null gives Custom.
    if (qobject_cast<GridNumericEditorRepository *>(r))
        return GridEditor::Numeric;
    if (qobject_cast<GridCheckBoxEditorRepository *>(r))
        return GridEditor::CheckBox;
    if (qobject_cast<GridDateEditorRepository *>(r))
        return GridEditor::Date;
    if (qobject_cast<GridTimeEditorRepository *>(r))
        return GridEditor::Time;
    if (qobject_cast<GridMemoEditorRepository *>(r))
        return GridEditor::Memo;
    if (qobject_cast<GridStringEditorRepository *>(r))
        return GridEditor::String;
    return GridEditor::Custom;
}

// The order matters: treeChoosesFromTheFirstRowWithAValue_data() uses these values to index its
// list of names.
enum GridKind
{
    TableGrid,
    BandedGrid,
    CardsGrid,
    TreeKind
};

// Builds a grid that the caller owns, with its view type already set so that rootView() can be
// asked for. Any value other than the first three gives a tree.
std::unique_ptr<GridBase> makeGrid(int kind)
{
    switch (kind) {
    case TableGrid:
    case BandedGrid: {
        auto grid = std::make_unique<Grid>();
        grid->setViewType(kind == TableGrid ? Grid::TableView : Grid::BandedTableView);
        return grid;
    }
    case CardsGrid: {
        auto grid = std::make_unique<CardGrid>();
        grid->setViewType(CardGrid::CardView);
        return grid;
    }
    default: {
        auto grid = std::make_unique<TreeGrid>();
        grid->setViewType(TreeGrid::TreeView);
        return grid;
    }
    }
}

// Categories over items: the categories leave the item columns empty (no value, or an empty text), the
// first category has no items, and the second's hold the values.
void fillCategories(QStandardItemModel &model, bool emptyText, const QVariant &value)
{
    // With the value 3 the model becomes Snacks, Drinks and Bakery at the top, column 1 of each
    // empty, and under Drinks the rows Water and Juice with 3 in column 1.
    model.setColumnCount(2);
    for (const char *name : {"Snacks", "Drinks", "Bakery"}) {
        QList<QStandardItem *> row{new QStandardItem(QString::fromLatin1(name)), new QStandardItem};
        // Without this the item holds no value at all and its edit role reads as an invalid
        // variant.
        if (emptyText)
            row.at(1)->setData(QString(QLatin1String("")), Qt::EditRole);
        model.appendRow(row);
    }
    // Row 1, so a search from the top passes Snacks, which has no children, and Drinks itself
    // before it meets a value.
    QStandardItem *drinks = model.item(1);
    for (const char *name : {"Water", "Juice"}) {
        auto *item = new QStandardItem;
        item->setData(value, Qt::EditRole);
        // The model owns the items from here on; appendRow() also widens the parent to two
        // columns.
        drinks->appendRow({new QStandardItem(QString::fromLatin1(name)), item});
    }
}

} // namespace

class tst_GridEditorChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Runs after each test and each data row. The factories are shared and some capture a
        // test's local list by reference, so none may outlive its test. An empty function takes a
        // registration away.
        for (int kind = GridEditor::Auto; kind <= GridEditor::Custom; ++kind)
            GridEditorChoice::registerFactory(GridEditor::Type(kind), {});
    }

    void autoByValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<GridEditor::Type>("kind");
        QTest::addColumn<int>("summaries");
        QTest::addColumn<bool>("integerDecimals");
        // No value gives plain text, which can only be counted.
        QTest::newRow("invalid") << QVariant() << GridEditor::String << Count << false;
        QTest::newRow("bool") << QVariant(true) << GridEditor::CheckBox << 15 << false;
        // Only int and uint ask for no decimals; the 64-bit integers and double are numeric
        // without that request.
        QTest::newRow("int") << QVariant(5) << GridEditor::Numeric << All << true;
        QTest::newRow("uint") << QVariant(5u) << GridEditor::Numeric << All << true;
        QTest::newRow("qlonglong") << QVariant(qlonglong(5)) << GridEditor::Numeric << All << false;
        QTest::newRow("qulonglong") << QVariant(qulonglong(5)) << GridEditor::Numeric << All << false;
        QTest::newRow("double") << QVariant(2.5) << GridEditor::Numeric << All << false;
        QTest::newRow("QChar") << QVariant(QChar('x')) << GridEditor::String << Range << false;
        // Empty containers here and null pictures further down: the type of the value decides, not
        // its content.
        QTest::newRow("QVariantMap") << QVariant(QVariantMap()) << GridEditor::ComboBox << Count << false;
        QTest::newRow("QVariantList") << QVariant(QVariantList()) << GridEditor::ComboBox << Count << false;
        QTest::newRow("QStringList") << QVariant(QStringList()) << GridEditor::ComboBox << Count << false;
        QTest::newRow("QString") << QVariant(QStringLiteral("s")) << GridEditor::String << Count << false;
        QTest::newRow("QDate") << QVariant(QDate(2020, 1, 2)) << GridEditor::Date << Range << false;
        QTest::newRow("QTime") << QVariant(QTime(1, 2)) << GridEditor::Time << All << false;
        QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2020, 1, 2), QTime(1, 2))) << GridEditor::DateTime
                                   << Range << false;
        QTest::newRow("QPixmap") << QVariant(QPixmap()) << GridEditor::ComboBoxPicture << Count << false;
        QTest::newRow("QIcon") << QVariant(QIcon()) << GridEditor::ComboBoxPicture << Count << false;
        QTest::newRow("QImage") << QVariant(QImage()) << GridEditor::ComboBoxPicture << Count << false;
        QTest::newRow("QBitmap") << QVariant(QBitmap()) << GridEditor::ComboBoxPicture << Count << false;
        QTest::newRow("QColor") << QVariant(QColor(Qt::red)) << GridEditor::Color << Count << false;
        QTest::newRow("QByteArray (other)") << QVariant(QByteArray("x")) << GridEditor::String << Count << false;
        QTest::newRow("QUrl (other)") << QVariant(QUrl()) << GridEditor::String << Count << false;
    }

    void autoByValue()
    {
        QFETCH(QVariant, value);
        QFETCH(GridEditor::Type, kind);
        QFETCH(int, summaries);
        QFETCH(bool, integerDecimals);
        // The flags hold no tristate bit, so even the bool row must come out without tristate.
        const auto d = GridEditorChoice::decide(GridEditor::Auto, value, Qt::ItemIsEnabled | Qt::ItemIsEditable);
        QCOMPARE(d.kind, kind);
        QCOMPARE(int(d.summaryTypes), summaries);
        QVERIFY(d.setsSummaryTypes);
        QCOMPARE(d.integerDecimals, integerDecimals);
        QVERIFY(!d.tristate);
    }

    void explicitTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<GridEditor::Type>("kind");
        QTest::addColumn<int>("summaries");
        QTest::addColumn<bool>("setsSummaries");
        // The types are written as plain numbers, which ties the enum's values to the test:
        // renumbering it would fail here.
        QTest::newRow("String") << 1 << GridEditor::String << Count << true;
        QTest::newRow("Memo") << 2 << GridEditor::Memo << Count << true;
        QTest::newRow("ComboBoxBlob") << 3 << GridEditor::ComboBoxBlob << Count << true;
        QTest::newRow("Numeric") << 4 << GridEditor::Numeric << All << true;
        // Leaves the binding's summaries alone, so the 0 is a filler that the test does not
        // compare.
        QTest::newRow("CheckBox") << 5 << GridEditor::CheckBox << 0 << false;
        QTest::newRow("Color") << 6 << GridEditor::Color << Count << true;
        QTest::newRow("ComboBox") << 7 << GridEditor::ComboBox << Count << true;
        QTest::newRow("Table") << 8 << GridEditor::Table << Count << true;
        QTest::newRow("DateTime") << 9 << GridEditor::DateTime << Range << true;
        QTest::newRow("Time") << 10 << GridEditor::Time << All << true;
        QTest::newRow("Date") << 11 << GridEditor::Date << Range << true;
        QTest::newRow("Picture") << 12 << GridEditor::Picture << Count << true;
        QTest::newRow("ComboBoxPicture") << 13 << GridEditor::ComboBoxPicture << Count << true;
        QTest::newRow("DelegateAdapter") << 14 << GridEditor::DelegateAdapter << Count << true;
        QTest::newRow("ProgressBar") << 15 << GridEditor::ProgressBar << All << true;
        // Custom and the number above it fall back to the text kind.
        QTest::newRow("Custom") << 16 << GridEditor::String << Count << true;
        QTest::newRow("above Custom") << 17 << GridEditor::String << Count << true;
    }

    void explicitTypes()
    {
        QFETCH(int, type);
        QFETCH(GridEditor::Type, kind);
        QFETCH(int, summaries);
        QFETCH(bool, setsSummaries);
        // The value of the first row does not matter once a type is given.
        const auto d = GridEditorChoice::decide(GridEditor::Type(type), QVariant(5), Qt::ItemIsEnabled);
        QCOMPARE(d.kind, kind);
        QCOMPARE(d.setsSummaryTypes, setsSummaries);
        if (setsSummaries)
            QCOMPARE(int(d.summaryTypes), summaries);
        // Left to the automatic choice, the value 5 would ask for whole numbers; a named Numeric
        // does not.
        QVERIFY(!d.integerDecimals);
    }

    void tristateOnlyForCheckBoxes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("tristate");
        QTest::newRow("Auto bool") << int(GridEditor::Auto) << QVariant(false) << true;
        // The text value does not matter; the named type makes it a check box.
        QTest::newRow("explicit CheckBox") << int(GridEditor::CheckBox) << QVariant(QStringLiteral("x")) << true;
        QTest::newRow("Auto int") << int(GridEditor::Auto) << QVariant(1) << false;
        QTest::newRow("String") << int(GridEditor::String) << QVariant(true) << false;
    }

    void tristateOnlyForCheckBoxes()
    {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(bool, tristate);
        // The two calls differ only in the tristate flag: without it no row may report tristate,
        // whatever its type and value.
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsAutoTristate;
        QCOMPARE(GridEditorChoice::decide(GridEditor::Type(type), value, flags).tristate, tristate);
        QVERIFY(!GridEditorChoice::decide(GridEditor::Type(type), value, Qt::ItemIsEnabled).tristate);
    }

    // With no row to look at, the choice is the text repository with its own defaults.
    void emptyModelGivesAStringRepository()
    {
        // With no rows, index(0, 0) is invalid, so the choice has no value to go by.
        QStandardItemModel model(0, 1);
        GridModelDataBinding binding(nullptr, 0);
        // Starts with all types set, so the later Count shows that the choice replaced them.
        binding.setSupportedSummaryTypes(Types(All));
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::Auto, &binding,
                                                                     model.index(0, 0), Qt::AlignCenter);
        QVERIFY(qobject_cast<GridStringEditorRepository *>(r));
        QCOMPARE(int(binding.supportedSummaryTypes()), Count);
        // Only the kind's own defaults, no typed ones.
        QCOMPARE(binding.defaultValue(Qt::DisplayRole), QVariant(QString()));
        QCOMPARE(binding.defaultValue(Qt::EditRole), QVariant(QString()));
        QCOMPARE(r->alignment(), Qt::AlignCenter);
        QCOMPARE(r->dataBinding(), &binding);
        // The test owns the repository that createRepository() returned.
        delete r;
    }

    // A grid shown over a model without rows has a text repository for each automatic column until the
    // first row arrives; that row then chooses each column's repository, announced again where it is of
    // another kind (a text stays the repository it was). A repository the application installed, or one
    // of a type it named, stays.
    void emptyModelChoosesAgainFromTheFirstRow_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<GridEditor::Type>("kind");
        QTest::addColumn<int>("column"); // 0 automatic, 1 an installed repository, 2 a type named
        QTest::newRow("double") << QVariant(12.5) << GridEditor::Numeric << 0;
        QTest::newRow("int") << QVariant(4) << GridEditor::Numeric << 0;
        QTest::newRow("bool") << QVariant(true) << GridEditor::CheckBox << 0;
        QTest::newRow("date") << QVariant(QDate(2024, 5, 11)) << GridEditor::Date << 0;
        QTest::newRow("time") << QVariant(QTime(9, 30)) << GridEditor::Time << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("x")) << GridEditor::String << 0;
        QTest::newRow("double, repository installed") << QVariant(12.5) << GridEditor::String << 1;
        QTest::newRow("double, type Memo named") << QVariant(12.5) << GridEditor::Memo << 2;
    }

    void emptyModelChoosesAgainFromTheFirstRow()
    {
        QFETCH(QVariant, value);
        QFETCH(GridEditor::Type, kind);
        QFETCH(int, column);
        QStandardItemModel model(0, 2);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        auto *first = qobject_cast<GridColumn *>(view->getColumn(0));
        QVERIFY(first);
        KindRepository *installed = nullptr;
        if (column == 1) {
            // Both cases settle the column before the grid is shown, so the application's choice
            // is in place when the first row arrives.
            installed = new KindRepository(GridEditorChoice::Decision());
            first->setEditorRepository(installed);
        } else if (column == 2) {
            first->setEditorType(GridEditor::Memo);
        }
        QList<GridEditorRepository *> created;
        // Connected before the grid is shown, so the list also holds what was announced for the
        // empty model; announcedEmpty later sets that apart.
        QObject::connect(view, &GridViewBase::editorRepositoryCreated, view,
                         [&created, first](const GridColumn *c, GridEditorRepository *r) {
                             if (c == first)
                                 created << r;
                         });
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        GridEditorRepository *before = first->editorRepository();
        QVERIFY(before);
        // The pointer turns null if the repository is deleted. That tells a kept one from a new
        // one that happens to have the same address.
        const QPointer<GridEditorRepository> keptBefore(before);
        if (column == 0)
            QVERIFY(qobject_cast<GridStringEditorRepository *>(before));
        const int announcedEmpty = int(created.size());
        // Rows come as an application adds them: inserted empty, then given their values.
        model.insertRow(0);
        model.setData(model.index(0, 0), value);
        model.insertRow(1);
        model.setData(model.index(1, 0), value);
        GridEditorRepository *after = first->editorRepository();
        QVERIFY(after);
        switch (column) {
        case 0:
            QCOMPARE(kindOf(after), kind);
            // A first text needs what is already there: the same object stays and nothing is
            // announced.
            if (kind == GridEditor::String) {
                QVERIFY(keptBefore);
                QCOMPARE(after, before);
                QCOMPARE(int(created.size()), announcedEmpty);
                break;
            }
            // Two rows were filled but only one new repository is announced, and it is the one the
            // column now has.
            QCOMPARE(int(created.size()), announcedEmpty + 1);
            QCOMPARE(created.constLast(), after);
            break;
        // The application's own repository is neither replaced nor announced, not even when the
        // grid is first shown.
        case 1:
            QCOMPARE(after, static_cast<GridEditorRepository *>(installed));
            QVERIFY(created.isEmpty());
            break;
        default:
            QCOMPARE(after, before);
            QCOMPARE(kindOf(after), kind);
            QVERIFY(created.isEmpty());
            break;
        }
        // Chosen once: later rows change nothing.
        const int announced = int(created.size());
        // Put above the others, this text is now the first row's value, but the choice has been
        // made.
        model.insertRow(0);
        model.setData(model.index(0, 0), QStringLiteral("text"));
        QCOMPARE(first->editorRepository(), after);
        QCOMPARE(int(created.size()), announced);
    }

    // An automatic column takes its editor from the first row that holds a value, the children of a row
    // before the next row: a column that parent rows leave empty does not fall back to text. Every kind
    // of view over the model chooses alike.
    void treeChoosesFromTheFirstRowWithAValue_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<bool>("emptyText");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<GridEditor::Type>("kind");
        const char *const grids[] = {"table", "banded", "cards", "tree"};
        const QList<std::pair<QVariant, GridEditor::Type>> values{
            {QVariant(1.99), GridEditor::Numeric},
            {QVariant(3), GridEditor::Numeric},
            {QVariant(QDate(2024, 5, 11)), GridEditor::Date},
            {QVariant(true), GridEditor::CheckBox}};
        // Four grids, two forms of an empty parent and four values give 32 rows; the type name in
        // the title keeps the titles apart.
        for (int grid = TableGrid; grid <= TreeKind; ++grid) {
            for (bool emptyText : {false, true}) {
                for (const auto &value : values) {
                    QTest::addRow("%s, parents %s, %s", grids[grid], emptyText ? "with empty text" : "without values",
                                  value.first.typeName())
                        << grid << emptyText << value.first << value.second;
                }
            }
        }
    }

    void treeChoosesFromTheFirstRowWithAValue()
    {
        QFETCH(int, grid);
        QFETCH(bool, emptyText);
        QFETCH(QVariant, value);
        QFETCH(GridEditor::Type, kind);
        QStandardItemModel model;
        fillCategories(model, emptyText, value);
        // Made after the model, so it is destroyed before it.
        std::unique_ptr<GridBase> widget = makeGrid(grid);
        GridViewBase *view = widget->rootView();
        QVERIFY(view);
        view->setModel(&model);
        widget->resize(500, 300);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        auto *column = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(column);
        // Text here would mean that the empty parent cells had decided; the value sits one level
        // down, under the second category.
        QCOMPARE(kindOf(column->editorRepository()), kind);
        // The values stay as the model holds them.
        QCOMPARE(model.item(0, 1)->data(Qt::EditRole), emptyText ? QVariant(QString()) : QVariant());
        QCOMPARE(model.item(1)->child(0, 1)->data(Qt::EditRole), value);
    }

    // What the user types into an item's number under a category without one is stored as a number,
    // read in the application's locale.
    void treeItemTakesATypedNumber()
    {
        // Copies the default locale in force now. The guard puts it back on any way out, including
        // a failed check that returns early, so the later tests are not run in German.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        QStandardItemModel model;
        fillCategories(model, false, 1.99);
        TreeGrid grid;
        grid.setViewType(TreeGrid::TreeView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        grid.resize(500, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto *tree = qobject_cast<GridTreeView *>(view);
        QVERIFY(tree);
        // Juice needs a grid row to take the focus, so its parent Drinks, row 1 of the model, is
        // opened first.
        tree->expand(model.index(1, 0));
        const QModelIndex juice = model.index(1, 0, model.index(1, 0));
        auto *column = qobject_cast<GridColumn *>(view->getColumnByModelColumn(1));
        QVERIFY(column);
        QTRY_VERIFY(view->modelController()->getGridRowByModelIndex(juice).isValid());
        // The focus needs a grid row number, while the model index only says row 1 under Drinks,
        // so the controller translates.
        const int row = view->modelController()->getGridRowByModelIndex(juice).rowIndex();
        QVERIFY(view->setCellFocus(row, view->getColumnIndex(column)));
        grid.activateWindow();
        grid.setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(QApplication::focusWidget());
        // Return opens the editor; the second one, further down, posts what was typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        QVERIFY(qobject_cast<GridNumericEditorRepository *>(column->editorRepository()));
        // Selects the old number so that the new one replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // The comma is the decimal sign in German, so this must be read as 2.49.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,49"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        const QVariant stored = model.index(1, 1, model.index(1, 0)).data(Qt::EditRole);
        QCOMPARE(stored.metaType(), QMetaType::fromType<double>());
        QCOMPARE(stored.toDouble(), 2.49);
    }

    void integersAskForNoDecimals()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), 5);
        GridModelDataBinding binding(nullptr, 0);
        QList<GridEditorChoice::Decision> made;
        // Takes the place of the library's numeric repository and keeps the decision, so that the
        // test can look at it afterwards.
        GridEditorChoice::registerFactory(GridEditor::Numeric, [&made](const GridEditorChoice::Decision &d) {
            made << d;
            return new KindRepository(d);
        });
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::Auto, &binding,
                                                                     model.index(0, 0), Qt::AlignRight);
        QCOMPARE(made.size(), 1);
        QVERIFY(made.first().integerDecimals);
        QVERIFY(dynamic_cast<KindRepository *>(r));
        QCOMPARE(int(binding.supportedSummaryTypes()), All);
        // The typed defaults of the first row's value replace the kind's.
        QCOMPARE(binding.defaultValue(Qt::DisplayRole), QVariant(0));
        // Checked on its own, because variants holding different number types can compare equal.
        QCOMPARE(binding.defaultValue(Qt::DisplayRole).metaType(), QMetaType::fromType<int>());
        delete r;
    }

    void autoTristateSwitchesTheBindingToCheckState()
    {
        QStandardItemModel model(1, 1);
        auto *item = new QStandardItem;
        item->setData(true, Qt::DisplayRole);
        // Flag and bool value work together: the value makes it a check box, the flag makes it
        // tristate.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsAutoTristate);
        model.setItem(0, 0, item);
        GridModelDataBinding binding(nullptr, 0);
        QList<GridEditorChoice::Decision> made;
        GridEditorChoice::registerFactory(GridEditor::CheckBox, [&made](const GridEditorChoice::Decision &d) {
            made << d;
            return new KindRepository(d);
        });
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::Auto, &binding,
                                                                     model.index(0, 0), Qt::AlignCenter);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().kind, GridEditor::CheckBox);
        QVERIFY(made.first().tristate);
        // A tristate column reads and writes the check state instead of the item's value, so both
        // roles move.
        QCOMPARE(binding.displayRole(), Qt::CheckStateRole);
        QCOMPARE(binding.editRole(), Qt::CheckStateRole);
        QCOMPARE(int(binding.supportedSummaryTypes()), 15);
        delete r;
    }

    void explicitCheckBoxKeepsTheSummaries()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("yes"));
        GridModelDataBinding binding(nullptr, 0);
        // This set matches none of those expected in the tables above, so finding it afterwards
        // shows that it was kept.
        binding.setSupportedSummaryTypes(Types(GridSummary::Sum | GridSummary::Avg));
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::CheckBox, &binding,
                                                                     model.index(0, 0), Qt::AlignCenter);
        QCOMPARE(int(binding.supportedSummaryTypes()), int(GridSummary::Sum | GridSummary::Avg));
        // The item lacks the tristate flag, so the roles stay on the value.
        QCOMPARE(binding.displayRole(), Qt::DisplayRole);
        delete r;
    }

    void libraryKindsComeWithoutFactory()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QDate(2021, 3, 4));
        GridModelDataBinding binding(nullptr, 0);
        // No factory is registered, so the library's own repository is made for the date.
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::Auto, &binding,
                                                                     model.index(0, 0), Qt::AlignLeft);
        QVERIFY(dynamic_cast<GridDateEditorRepository *>(r));
        QCOMPARE(int(binding.supportedSummaryTypes()), Range);
        // The default takes the type of the first row's value.
        QCOMPARE(binding.defaultValue(Qt::DisplayRole).metaType(), QMetaType::fromType<QDate>());
        delete r;
    }

    void everyNamedKindHasItsRepository_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("string");
        // Runs one past Custom; String, Custom and the number above it are expected to give the
        // text repository, the kinds between them are not.
        for (int type = GridEditor::String; type <= GridEditor::Custom + 1; ++type)
            QTest::addRow("type %d", type) << type
                                           << (type == GridEditor::String || type >= GridEditor::Custom);
    }

    void everyNamedKindHasItsRepository()
    {
        QFETCH(int, type);
        QFETCH(bool, string);
        GridModelDataBinding binding(nullptr, 0);
        // An invalid index is enough here, since a named type does not depend on a value.
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::Type(type), &binding,
                                                                     QModelIndex(), Qt::AlignLeft);
        QCOMPARE(qobject_cast<GridStringEditorRepository *>(r) != nullptr, string);
        delete r;
    }

    void tristateReachesTheCheckBoxRepository()
    {
        QStandardItemModel model(1, 1);
        auto *item = new QStandardItem;
        item->setData(true, Qt::DisplayRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsAutoTristate);
        model.setItem(0, 0, item);
        GridModelDataBinding binding(nullptr, 0);
        // The same item as in autoTristateSwitchesTheBindingToCheckState(), but with no factory,
        // so the flag must reach the library's check box repository itself.
        GridEditorRepository *r = GridEditorChoice::createRepository(nullptr, GridEditor::Auto, &binding,
                                                                     model.index(0, 0), Qt::AlignCenter);
        auto *checkBox = qobject_cast<GridCheckBoxEditorRepository *>(r);
        QVERIFY(checkBox);
        QVERIFY(checkBox->isTristate());
        delete r;
    }
};

QTEST_MAIN(tst_GridEditorChoice)
#include "tst_grideditorchoice.moc"
