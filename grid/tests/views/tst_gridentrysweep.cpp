// Data-entry sessions as keyboard users work them: a stock-taking window
// (File › New on Ctrl+N, a status bar) whose grid is set up as the README
// shows, typing opening the editors, over an SQLite table empty at the first
// start, a QStandardItemModel filled from a CSV file's text as an import
// fills it, and a table model of the application's own that shows formatted
// text (quantities as "3 pcs"). The user enters several records in a row
// into the new-item row at the top or the bottom, going on to the next one
// with New, with Enter and New, with Tab after the last field, or with Down
// at the bottom; the first column is a field, a key the application keeps
// read-only or the table's numbered key, and the rows may be sorted by name
// meanwhile. After every step the model's rows (and the database file's)
// hold what was typed, each record once, and the keyboard is in the grid.
// The last field may be a text, a number, a date or a check box: Up and
// Down are the row's keys in every one of them.
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridsqlsupport.h"
#include "gridviewoptions.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtGui/QAction>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>

#include <memory>

namespace {

enum ModelKind
{
    SqlTable,
    CsvItems,
    OwnModel,
    ModelKindCount
};

// What the first column is, and whether the rows are sorted by name.
enum Layout
{
    CodeFirst,
    KeyFirst,
    KeyFirstSortedByName,
    LayoutCount
};

// How the user goes on from a record to the next one.
enum Route
{
    EnterThenNew,
    New,
    TabAfterLastField,
    DownAtTheBottom,
    EnterThenDown,
    RouteCount
};

const char *const ModelNames[] = {"SQLite table", "CSV items", "own model"};
const char *const LayoutNames[] = {"code first", "key first", "key first, sorted by name"};
const char *const RouteNames[] = {"Enter, New", "New", "Tab after the last field", "Down", "Enter, Down"};

// The fields the user types, in the order of the columns after the key.
enum Field
{
    Code,
    Name,
    Qty,
    Shelf,
    FieldCount
};

const char *const FieldNames[] = {"code", "name", "qty", "shelf"};

// Records as code|name|qty|shelf.
const char *const Imported[] = {"4000000000017|Cherries|4|D1", "4000000000024|Lemons|9|D2"};
const char *const Typed[] = {"4006381333931|Apples|3|A1", "4006381333948|Pears|5|B2", "4006381333955|Plums|12|C3",
                             "4006381333962|Figs|7|A2"};

// The application's own stock list: its edit role holds the values, its
// display writes a quantity as "3 pcs" and a key as "#1"; setData takes the
// edit role only. With a key, the model numbers each row it adds and keeps
// the key read-only.
class StockModel : public QAbstractTableModel
{
public:
    explicit StockModel(bool withKey)
        : m_withKey(withKey)
    {
        for (const char *line : Imported) {
            const QStringList values = QString::fromLatin1(line).split(QLatin1Char('|'));
            m_rows.append({++m_lastKey, values.at(Code), values.at(Name), values.at(Qty).toInt(), values.at(Shelf)});
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : FieldCount + offset();
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        const QVariant value = m_rows.at(index.row()).at(index.column() + 1 - offset());
        if (role == Qt::EditRole)
            return value;
        if (index.column() == 0 && m_withKey)
            return QStringLiteral("#%1").arg(value.toInt());
        if (index.column() - offset() == Qty)
            return QStringLiteral("%1 pcs").arg(value.toInt());
        return value;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || (m_withKey && index.column() == 0))
            return false;
        m_rows[index.row()][index.column() + 1 - offset()] = value;
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
            return QAbstractTableModel::headerData(section, orientation, role);
        if (m_withKey && section == 0)
            return QStringLiteral("id");
        return QString::fromLatin1(FieldNames[section - offset()]);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (!index.isValid() || (m_withKey && index.column() == 0))
            return flags;
        return flags | Qt::ItemIsEditable;
    }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
            return false;
        beginInsertRows(parent, row, row + count - 1);
        for (int i = 0; i < count; ++i)
            m_rows.insert(row + i, {++m_lastKey, QString(), QString(), 0, QString()});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    int offset() const { return m_withKey ? 1 : 0; }

    bool m_withKey;
    int m_lastKey = 0;
    // Each row: key, code, name, quantity, shelf.
    QList<QVariantList> m_rows;
};

class EntryApp
{
public:
    EntryApp(ModelKind kind, Layout layout, Orvane::ItemPosition place)
        : m_kind(kind)
        , m_layout(layout)
        , m_place(place)
    {
    }
    ~EntryApp()
    {
        window.reset();
        m_tester.reset();
        m_model.reset();
        if (!m_connection.isEmpty()) {
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }

    bool open(QString *why)
    {
        if (!makeModel(why))
            return false;
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        window = std::make_unique<QMainWindow>();
        QMenu *file = window->menuBar()->addMenu(QStringLiteral("&File"));
        QAction *newRecord = file->addAction(QStringLiteral("&New"));
        newRecord->setShortcut(QKeySequence::New);
        grid = new Grid;
        grid->setViewType(Grid::TableView);
        window->setCentralWidget(grid);
        window->resize(900, 420);
        GridViewBase *view = this->view();
        QObject::connect(newRecord, &QAction::triggered, grid, [this] { this->view()->showNewRowEditor(); });
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        // Typing and F2 open the editors, for every column the grid makes one for.
        QObject::connect(view, &GridViewBase::editorRepositoryCreated, view,
                         [](const GridColumn *, GridEditorRepository *r) {
                             r->setEditorActivationPolicy(r->editorActivationPolicy()
                                                          | GridEditor::ActivateByKeyPress_WithEating
                                                          | GridEditor::ActivateByKeyPress_F2);
                         });
        view->setModel(m_model.get());
        view->options().setNewRowPlace(m_place);
        // The CSV file's running number is the application's to give.
        if (m_kind == CsvItems && hasKey())
            column(-1)->editorRepository()->setEditable(false);
        if (m_layout == KeyFirstSortedByName)
            column(Name)->setSortOrder(Orvane::SortAscending);
        QObject::connect(m_model.get(), &QAbstractItemModel::rowsInserted, window.get(), [this] { updateStatus(); });
        QObject::connect(m_model.get(), &QAbstractItemModel::rowsRemoved, window.get(), [this] { updateStatus(); });
        updateStatus();
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            *why = QStringLiteral("the window is not active");
            return false;
        }
        grid->gridViewport()->setFocus();
        return true;
    }

    GridViewBase *view() const { return grid->rootView(); }
    bool hasKey() const { return m_layout != CodeFirst; }
    // The column of a field; -1 for the key.
    GridColumn *column(int field) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(field + (hasKey() ? 1 : 0)));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : grid->gridViewport(), Qt::Key(key), modifiers);
    }
    // Key by key to where the keyboard is: the first key of a field opens its editor.
    void type(const QString &text) const
    {
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClicks(focus ? focus : grid->gridViewport(), QString(c));
        }
    }
    bool keyboardInGrid() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    }
    // Whether the new-item row is open with the focus at the code field, where the next record starts.
    bool waitsForARecord() const
    {
        return view()->isNewRowEditing()
               && view()->focusedRow().modelIndex(0) == view()->modelController()->newRowModelIndex()
               && view()->focusedColumnIndex() == view()->getColumnIndex(column(Code));
    }

    // The model's records but the open new-item row's, as code|name|qty|shelf, sorted.
    QStringList records() const
    {
        const QModelIndex open = view()->modelController()->newRowModelIndex();
        QStringList lines;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (open.isValid() && open.row() == r)
                continue;
            QStringList values;
            for (int f = 0; f < FieldCount; ++f)
                values << m_model->index(r, f + (hasKey() ? 1 : 0)).data(Qt::EditRole).toString();
            lines << values.join(QLatin1Char('|'));
        }
        lines.sort();
        return lines;
    }
    // What the keys hold: empty where they are as the key's owner gave them (the database's or the own
    // model's numbers, the CSV's running numbers and nothing for the records added), else what is wrong.
    QString keysWrong() const
    {
        if (!hasKey())
            return QString();
        const QModelIndex open = view()->modelController()->newRowModelIndex();
        QStringList wrong;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (open.isValid() && open.row() == r)
                continue;
            const QVariant key = m_model->index(r, 0).data(Qt::EditRole);
            const bool imported = r < m_imported;
            bool fine = true;
            switch (m_kind) {
            case SqlTable:
                // The cache holds no number for a record inserted since the last select.
                fine = key.isNull() || key.toLongLong() > 0;
                break;
            case CsvItems:
                fine = imported ? key.toString() == QString::number(r + 1) : key.toString().isEmpty();
                break;
            case OwnModel:
                fine = key.toInt() > 0;
                break;
            case ModelKindCount:
                break;
            }
            if (!fine)
                wrong << QStringLiteral("row %1: %2").arg(r).arg(key.toString());
        }
        return wrong.join(QStringLiteral("; "));
    }
    // The records the database file holds, sorted; empty but for the SQLite table.
    QStringList stored(QString *why) const
    {
        QStringList lines;
        if (m_kind != SqlTable)
            return lines;
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        if (!q.exec(QStringLiteral("SELECT code, name, qty, shelf FROM stock"))) {
            *why = q.lastError().text();
            return lines;
        }
        while (q.next())
            lines << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
        lines.sort();
        if (hasKey()) {
            QSqlQuery keys(QSqlDatabase::database(m_connection, false));
            if (!keys.exec(QStringLiteral("SELECT COUNT(*) FROM stock WHERE id IS NULL")) || !keys.next()
                || keys.value(0).toInt() != 0)
                *why = QStringLiteral("a record without its key");
        }
        return lines;
    }
    bool isSql() const { return m_kind == SqlTable; }
    int imported() const { return m_imported; }

    std::unique_ptr<QMainWindow> window;
    Grid *grid = nullptr;
    QStringList errors;

private:
    void updateStatus()
    {
        window->statusBar()->showMessage(QStringLiteral("%1 items").arg(m_model->rowCount()));
    }

    bool makeModel(QString *why)
    {
        const QStringList fields{QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("qty"),
                                 QStringLiteral("shelf")};
        switch (m_kind) {
        case SqlTable: {
            static int serial = 0;
            m_connection = QStringLiteral("entry-sweep-%1").arg(++serial);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("stock.db")));
            if (!m_dir.isValid() || !db.open()) {
                *why = db.lastError().text();
                return false;
            }
            // The first start: the application makes its table, which holds no record yet.
            QSqlQuery q(db);
            const QString key = hasKey() ? QStringLiteral("id INTEGER PRIMARY KEY, ") : QString();
            if (!q.exec(QStringLiteral("CREATE TABLE stock(%1code TEXT, name TEXT, qty INTEGER, shelf TEXT)").arg(key))) {
                *why = q.lastError().text();
                return false;
            }
            m_model.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("stock"), nullptr));
            m_imported = 0;
            break;
        }
        case CsvItems: {
            // Read as an import reads a CSV file: every field a text.
            QString csv = (hasKey() ? QStringLiteral("no,") : QString()) + fields.join(QLatin1Char(',')) + QLatin1Char('\n');
            int line = 0;
            for (const char *record : Imported) {
                if (hasKey())
                    csv += QString::number(++line) + QLatin1Char(',');
                csv += QString::fromLatin1(record).replace(QLatin1Char('|'), QLatin1Char(',')) + QLatin1Char('\n');
            }
            auto items = std::make_unique<QStandardItemModel>();
            const QStringList lines = csv.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            items->setHorizontalHeaderLabels(lines.constFirst().split(QLatin1Char(',')));
            for (int i = 1; i < lines.size(); ++i) {
                QList<QStandardItem *> row;
                for (const QString &value : lines.at(i).split(QLatin1Char(',')))
                    row << new QStandardItem(value);
                items->appendRow(row);
            }
            m_imported = items->rowCount();
            m_model = std::move(items);
            break;
        }
        case OwnModel:
            m_model = std::make_unique<StockModel>(hasKey());
            m_imported = m_model->rowCount();
            break;
        case ModelKindCount:
            break;
        }
        if (!m_model && why->isEmpty())
            *why = QStringLiteral("no model");
        return bool(m_model);
    }

    ModelKind m_kind;
    Layout m_layout;
    Orvane::ItemPosition m_place;
    QTemporaryDir m_dir;
    QString m_connection;
    std::unique_ptr<QAbstractItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    int m_imported = 0;
};

// The kinds of editor a record's last field may have, by the value the column holds.
enum LastKind
{
    TextLast,
    IntegerLast,
    DecimalLast,
    DateLast,
    DateTimeLast,
    CheckLast,
    LastKindCount
};

const char *const LastKindNames[] = {"text", "whole number", "decimal number", "date", "date and time", "check box"};

// How the user ends a record whose last field is open.
enum LastEnder
{
    TabAfterIt,
    EnterThenDownAfterIt,
    DownAfterIt,
    NewAfterIt,
    LastEnderCount
};

const char *const LastEnderNames[] = {"Tab", "Enter, Down", "Down", "New"};

// The value a column of a kind holds in the record already there, and for two
// records, what the user types (a space ticks a box) and what is stored.
QVariant lastFieldSeed(int kind)
{
    switch (LastKind(kind)) {
    case TextLast: return QStringLiteral("Cherries");
    case IntegerLast: return 4;
    case DecimalLast: return 1.25;
    case DateLast: return QDate(2024, 1, 2);
    case DateTimeLast: return QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    case CheckLast: return false;
    case LastKindCount: break;
    }
    return QVariant();
}

QString lastFieldTyped(int kind, int record)
{
    switch (LastKind(kind)) {
    case TextLast: return record ? QStringLiteral("Pears") : QStringLiteral("Apples");
    case IntegerLast: return record ? QStringLiteral("2") : QStringLiteral("10");
    case DecimalLast: return record ? QStringLiteral("2.5") : QStringLiteral("7.5");
    // Two-digit years whose first digit the date box's own year section would refuse.
    case DateLast:
    case DateTimeLast: return record ? QStringLiteral("11/2/05") : QStringLiteral("3/17/87");
    case CheckLast: return QStringLiteral(" ");
    case LastKindCount: break;
    }
    return QString();
}

// The stored value as text, the date of a date and time only.
QString lastFieldStored(int kind, int record)
{
    const int century = QDate::currentDate().year() / 100 * 100;
    const QDate date = record ? QDate(century + 5, 11, 2) : QDate(century + 87, 3, 17);
    switch (LastKind(kind)) {
    case DateLast:
    case DateTimeLast: return date.toString(Qt::ISODate);
    case CheckLast: return QStringLiteral("true");
    default: return lastFieldTyped(kind, record);
    }
}

} // namespace

class tst_GridEntrySweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void session_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("route");
        for (int model = 0; model < ModelKindCount; ++model) {
            for (int layout = 0; layout < LayoutCount; ++layout) {
                for (const int place : {int(Orvane::AtEnd), int(Orvane::AtBeginning)}) {
                    for (int route = 0; route < RouteCount; ++route) {
                        // Down goes on to the next record from the bottom only.
                        const bool down = route == DownAtTheBottom || route == EnterThenDown;
                        if (down && place != int(Orvane::AtEnd))
                            continue;
                        const QString name = QStringLiteral("%1, %2, %3, %4")
                                                 .arg(QLatin1String(ModelNames[model]), QLatin1String(LayoutNames[layout]),
                                                      place == int(Orvane::AtEnd) ? QStringLiteral("new row at the bottom")
                                                                                  : QStringLiteral("new row at the top"),
                                                      QLatin1String(RouteNames[route]));
                        QTest::newRow(qPrintable(name)) << model << layout << place << route;
                    }
                }
            }
        }
    }

    void session()
    {
        QFETCH(int, model);
        QFETCH(int, layout);
        QFETCH(int, place);
        QFETCH(int, route);
        EntryApp app{ModelKind(model), Layout(layout), Orvane::ItemPosition(place)};
        QString why;
        QVERIFY2(app.open(&why), qPrintable(why));
        QStringList expected;
        for (const char *record : Imported) {
            if (!app.isSql())
                expected << QString::fromLatin1(record);
        }
        expected.sort();
        QCOMPARE(app.records(), expected);
        QStringList typedSoFar;

        // File › New starts the first record.
        app.key(Qt::Key_N, Qt::ControlModifier);
        for (int i = 0; i < int(sizeof(Typed) / sizeof(Typed[0])); ++i) {
            const QString step = QStringLiteral("record %1").arg(i + 1);
            QVERIFY2(app.waitsForARecord(), qPrintable(step + QStringLiteral(": no new row waits at the code")));
            const QStringList values = QString::fromLatin1(Typed[i]).split(QLatin1Char('|'));
            for (int f = 0; f < FieldCount; ++f) {
                app.type(values.at(f));
                QVERIFY2(app.view()->isEditing(), qPrintable(step + QStringLiteral(": no editor for ")
                                                             + QLatin1String(FieldNames[f])));
                if (f + 1 < FieldCount)
                    app.key(Qt::Key_Tab);
            }
            switch (Route(route)) {
            case EnterThenNew:
                app.key(Qt::Key_Return);
                app.key(Qt::Key_N, Qt::ControlModifier);
                break;
            case New:
                app.key(Qt::Key_N, Qt::ControlModifier);
                break;
            case TabAfterLastField:
                app.key(Qt::Key_Tab);
                break;
            case DownAtTheBottom:
                app.key(Qt::Key_Down);
                break;
            case EnterThenDown:
                app.key(Qt::Key_Return);
                app.key(Qt::Key_Down);
                break;
            case RouteCount:
                break;
            }
            expected << QString::fromLatin1(Typed[i]);
            expected.sort();
            typedSoFar << QString::fromLatin1(Typed[i]);
            typedSoFar.sort();
            // Each record typed is in the model once, as typed, and the file holds it.
            QCOMPARE(app.records(), expected);
            QVERIFY2(app.keysWrong().isEmpty(), qPrintable(app.keysWrong()));
            if (app.isSql()) {
                QCOMPARE(app.stored(&why), typedSoFar);
                QVERIFY2(why.isEmpty(), qPrintable(why));
            }
            QVERIFY2(app.keyboardInGrid(), qPrintable(step + QStringLiteral(": the keyboard left the grid")));
            QCOMPARE(app.errors, QStringList());
        }
        // The row left waiting goes with Escape, and with it nothing typed.
        QVERIFY(app.waitsForARecord());
        app.key(Qt::Key_Escape);
        QVERIFY(!app.view()->isNewRowEditing());
        QCOMPARE(app.records(), expected);
        if (app.isSql())
            QCOMPARE(app.stored(&why), typedSoFar);
        QVERIFY(app.keyboardInGrid());
        QCOMPARE(app.errors, QStringList());
    }

    // Records whose last field is a text, a number, a date, a date and time or
    // a check box, each ended with Tab, Enter and Down, Down or New from the
    // new-item row at the bottom: each record is stored as typed, and the
    // next one starts at its first field, whatever the editor of the last
    // one would do with the key itself.
    void lastFieldOfEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ender");
        for (int kind = 0; kind < LastKindCount; ++kind) {
            for (int ender = 0; ender < LastEnderCount; ++ender)
                QTest::addRow("%s, %s", LastKindNames[kind], LastEnderNames[ender]) << kind << ender;
        }
    }

    void lastFieldOfEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(int, ender);
        const QLocale before;
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("code"), QStringLiteral("last")});
        auto *seed = new QStandardItem;
        seed->setData(lastFieldSeed(kind), Qt::EditRole);
        model.appendRow({new QStandardItem(QStringLiteral("C0")), seed});
        QMainWindow window;
        QAction *newRecord = window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&New"));
        newRecord->setShortcut(QKeySequence::New);
        auto *grid = new Grid;
        grid->setViewType(Grid::TableView);
        window.setCentralWidget(grid);
        window.resize(700, 360);
        GridViewBase *view = grid->rootView();
        QObject::connect(newRecord, &QAction::triggered, grid, [view] { view->showNewRowEditor(); });
        QStringList errors;
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        QObject::connect(view, &GridViewBase::editorRepositoryCreated, view,
                         [](const GridColumn *, GridEditorRepository *r) {
                             r->setEditorActivationPolicy(r->editorActivationPolicy()
                                                          | GridEditor::ActivateByKeyPress_WithEating);
                         });
        view->setModel(&model);
        view->options().setNewRowPlace(Orvane::AtEnd);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->gridViewport()->setFocus();
        const auto key = [grid](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : grid->gridViewport(), Qt::Key(k), modifiers);
        };
        const auto type = [grid](const QString &text) {
            for (const QChar c : text) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClicks(focus ? focus : grid->gridViewport(), QString(c));
            }
        };
        const auto codeColumn = view->getColumnIndex(view->getColumnByModelColumn(0));
        const auto waitsForARecord = [view, codeColumn] {
            return view->isNewRowEditing()
                   && view->focusedRow().modelIndex(0) == view->modelController()->newRowModelIndex()
                   && view->focusedColumnIndex() == codeColumn;
        };
        key(Qt::Key_N, Qt::ControlModifier);
        for (int record = 0; record < 2; ++record) {
            const QString step = QStringLiteral("record %1").arg(record + 1);
            QVERIFY2(waitsForARecord(), qPrintable(step + QStringLiteral(": no new row waits at the code")));
            type(QStringLiteral("R%1").arg(record + 1));
            key(Qt::Key_Tab);
            type(lastFieldTyped(kind, record));
            QVERIFY2(view->isEditing(), qPrintable(step + QStringLiteral(": no editor for the last field")));
            switch (LastEnder(ender)) {
            case TabAfterIt: key(Qt::Key_Tab); break;
            case EnterThenDownAfterIt:
                key(Qt::Key_Return);
                key(Qt::Key_Down);
                break;
            case DownAfterIt: key(Qt::Key_Down); break;
            case NewAfterIt: key(Qt::Key_N, Qt::ControlModifier); break;
            case LastEnderCount: break;
            }
            QVERIFY2(waitsForARecord(), qPrintable(step + QStringLiteral(": the next record does not start")));
        }
        key(Qt::Key_Escape);
        QVERIFY(!view->isNewRowEditing());
        QStringList records;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QVariant last = model.index(r, 1).data(Qt::EditRole);
            records << model.index(r, 0).data(Qt::EditRole).toString() + QLatin1Char('|')
                           + (last.metaType().id() == QMetaType::QDateTime ? last.toDate().toString(Qt::ISODate)
                                                                             : last.toString());
        }
        const QString seedText = kind == DateTimeLast ? QStringLiteral("2024-01-02")
                                 : kind == DateLast  ? QStringLiteral("2024-01-02")
                                                     : lastFieldSeed(kind).toString();
        QCOMPARE(records, QStringList({QStringLiteral("C0|") + seedText,
                                       QStringLiteral("R1|") + lastFieldStored(kind, 0),
                                       QStringLiteral("R2|") + lastFieldStored(kind, 1)}));
        QCOMPARE(errors, QStringList());
    }
};

QTEST_MAIN(tst_GridEntrySweep)
#include "tst_gridentrysweep.moc"
