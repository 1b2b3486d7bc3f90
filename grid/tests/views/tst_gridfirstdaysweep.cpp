// The first days of a small time-keeping application over each kind of model:
// an SQLite table still empty or already filled (through QSqlTableModel), the
// same table at the application's next start after its first start added
// the entries, a QStandardItemModel and a model of the application's own
// that writes only its edit role. The application sets its columns up as
// soon as the model is set, before any row exists; then the user enters a
// value each way the grid offers, in an English and a German locale. Right
// after each action, before the row is left, the model holds the value in
// its type (or the refusal is shown), the settings made before the first row
// still hold, and the footer's Sum and Avg read what the values add up to.
#include "viewstestsupport.h"

#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridsqlsupport.h"
#include "gridsummaryprimitives.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"
#include "editorpopup.h"
#include "griddatetimeeditor.h"
#include "grideditorrepository.h"
#include "grideventargs.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QValidator>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolTip>

#include <cmath>
#include <memory>

namespace {

// The values travel as plain ints through the test's data table and index its Models array, so a
// new kind needs a name at the same position there and a case in makeModel. ModelKindCount stays
// last because it ends the loop that builds the rows.
enum ModelKind
{
    SqlEmpty,
    SqlFilled,
    SqlNextStart,
    ItemModel,
    EditRoleModel,
    ModelKindCount
};

// Like ModelKind, this runs in step with an array of names, Routes in userEntersAValue_data, and
// each value has its case in the switch of userEntersAValue. RouteCount stays last as the loop's
// bound.
enum Route
{
    TypedIntoCell,
    TypedIntoNewRow,
    TypedBeyondValidator,
    Pasted,
    PastedFromSpreadsheet,
    SpaceAfterArrow,
    ChosenInLookupByKeys,
    EscapeInLookup,
    RouteCount
};

// The model columns of an entry.
enum Field
{
    // The order is the column order of each model: the CREATE TABLE statement, FieldNames, the
    // value lists in makeModel, TimesheetModel's rows and the tab-separated text pasted by the
    // test all follow it. Id has to stay last, since the copy check loops up to Id to leave the
    // key out.
    Title,
    Hours,
    Minutes,
    Severity,
    Done,
    Room,
    Day,
    Id,
    FieldCount
};

// Indexed by Field. The names serve as headers of the two models without a database and as labels
// in failure messages.
const char *const FieldNames[] = {"title", "hours", "minutes", "severity", "done", "room", "day", "id"};

// An entry of the filled tables. Minutes 1, 2, 2, 2 average 1.75. The day is
// one of December 2026, none for the plan.
struct Entry
{
    // The members up to day follow Field. There is no id, which each model numbers in its own way,
    // and a day of 0 stands for no day.
    const char *title;
    double hours;
    int minutes;
    const char *severity;
    bool done;
    int room;
    int day;
};
// Several cases lean on these rows. The second one, where workRow sends the user, must be not done
// so that Space can tick it, and its room 13 must have another room after it in RoomKeys. The last
// row has no day, so a record pasted below it cannot take the type of its day from a neighbour's
// value. The hours add up to 8.25.
const Entry Entries[] = {
    {"Fix crash", 2.5, 1, "High", false, 13, 18},
    {"Write docs", 1.25, 2, "Normal", false, 13, 17},
    {"Review", 4.0, 2, "Low", true, 20, 16},
    {"Plan", 0.5, 2, "Normal", false, 20, 0},
};

// Gives an invalid QVariant for a day of 0, not a null date. The loop that fills the first start's
// model skips such a value with isValid.
QVariant dayOf(const Entry &e)
{
    return e.day ? QVariant(QDate(2026, 12, e.day)) : QVariant();
}
constexpr int EntryCount = int(sizeof(Entries) / sizeof(Entries[0]));
// The order is the row order of the lookup's drop-down, and the lookup cases count on it: one
// press of Down from room 13 has to reach 20.
const int RoomKeys[] = {13, 20, 31};

// A table model as an application writes one: setData takes the edit role
// only, and a new row starts with the application's defaults, one of which
// ("Normal") is a value the user also enters.
class TimesheetModel : public QAbstractTableModel
{
public:
    // The id is worked out before append runs, so size() + 1 counts the rows already there and the
    // four entries get ids 1 to 4.
    TimesheetModel()
    {
        for (const Entry &e : Entries)
            m_rows.append({QString::fromLatin1(e.title), e.hours, e.minutes, QString::fromLatin1(e.severity), e.done,
                           e.room, dayOf(e), int(m_rows.size() + 1)});
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A cell has no children, so a valid parent has no rows. The model tester attached in open
        // checks this kind of consistency.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : FieldCount; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Display and edit role answer with the same typed value, so value() in TimesheetApp sees
        // exactly what setData stored.
        return m_rows.at(index.row()).at(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        // A write through any other role, such as Qt::CheckStateRole for a tick, is refused and
        // changes nothing. The grid therefore has to write a check box's value as edit data.
        if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return false;
        // The value is kept as it comes, without conversion to the column's type. If the grid
        // wrote "7.5" as text, it would stay text and the test's type checks would catch it.
        m_rows[index.row()][index.column()] = value;
        // Both roles are named because data() serves both from the one stored value.
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FieldCount)
            return QString::fromLatin1(FieldNames[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index, which stands for the table itself, also accepts drops, while only
        // real cells can be edited or dragged.
        const Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
        return index.isValid() ? flags | Qt::ItemIsEditable | Qt::ItemIsDragEnabled : flags;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // A row equal to the row count is allowed and appends; workRow and the grid's new rows may
        // ask for that. A bad range is refused before beginInsertRows, so no begin is left without
        // its end.
        if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
            return false;
        beginInsertRows(parent, row, row + count - 1);
        // Each pass inserts at the same position, which is fine because the new rows are all
        // alike. Room and day start as invalid QVariants, hours as a double and minutes as an int,
        // so the number cells have their type before the user enters anything.
        for (int i = 0; i < count; ++i)
            m_rows.insert(row, {QString(), 0.0, 0, QStringLiteral("Normal"), false, QVariant(), QVariant(), 0});
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // The range must lie wholly inside the table: with 4 rows, removing 2 from row 3 is
        // refused, because 3 + 2 is more than 4.
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QList<QVariantList> m_rows;
};

// Minutes and room keys may come back as int or as a 64-bit integer depending on the model, so the
// test accepts any of these. What it must rule out is a double or a text in a whole-number column.
bool isWhole(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The application: a main window with File › New on Ctrl+N, a grid with a
// footer, a lookup of rooms and its own settings of the columns' editors.
class TimesheetApp
{
public:
    // Minutes may run from 0 to 40, so the 3 and 4 the test enters are accepted and the 99 typed
    // beyond the validator is not.
    TimesheetApp(ModelKind kind)
        : m_kind(kind)
        , m_minutesValidator(0, 40)
    {
    }
    // The order matters. The window goes first because its grid still shows the model, then the
    // tester that watches the model, then the models. The SQL model must be gone before the
    // connection is removed, since Qt warns about a connection still in use and the test turns
    // warnings into failures.
    ~TimesheetApp()
    {
        window.reset();
        m_tester.reset();
        m_sql.reset();
        m_items.reset();
        m_own.reset();
        if (!m_connection.isEmpty())
            QSqlDatabase::removeDatabase(m_connection);
    }

    // Builds everything in the order an application would: model, lookup rows, window and grid,
    // the view's model, the columns' settings, and only then the first show. It is called once per
    // object, and false from any step means the test cannot go on.
    bool open()
    {
        if (!makeModel())
            return false;
        // Attached before the view gets the model, so it follows each change the grid makes. In
        // Fatal mode a wrong signal or index ends the test program at once.
        m_tester = std::make_unique<QAbstractItemModelTester>(model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        m_rooms.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("room")});
        for (int key : RoomKeys) {
            // The key is set afterwards through setData, so that the item holds an int. An item
            // constructed from a string would hold the key as text, and a chosen room could then
            // not be checked as a whole number.
            m_rooms.appendRow({new QStandardItem, new QStandardItem(QStringLiteral("Room %1").arg(key))});
            m_rooms.setData(m_rooms.index(m_rooms.rowCount() - 1, 0), key);
        }

        window = std::make_unique<QMainWindow>();
        QMenu *file = window->menuBar()->addMenu(QStringLiteral("&File"));
        QAction *newEntry = file->addAction(QStringLiteral("&New"));
        // On the test's platform this is the Ctrl+N that the new-row case presses, so the shortcut
        // travels through the menu action to showNewRowEditor.
        newEntry->setShortcut(QKeySequence::New);
        grid = new Grid;
        grid->setViewType(Grid::TableView);
        window->setCentralWidget(grid);
        window->resize(1000, 400);
        QObject::connect(newEntry, &QAction::triggered, grid, [this] { view()->showNewRowEditor(); });

        GridViewBase *view = this->view();
        view->setModel(model());
        view->options().setNewRowPlace(Orvane::AtBeginning);
        view->options().setFooterSummaryVisible(true);
        // Errors are collected and marked as handled here instead of being left to the view. The
        // test expects the list to be empty at its end, so an error reported during any step fails
        // the case.
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        if (!setUpColumns())
            return false;
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        // Key presses are sent to the application's focus widget, and there is one only while a
        // window is active. Without this wait the first keys could go to the fallback widget.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        // Painting into a picture that is thrown away makes the grid lay itself out before the
        // first key arrives.
        grid->grab();
        return true;
    }

    // makeModel fills just one of the three pointers, according to the kind, so the first one set
    // is the model in use. Before makeModel has succeeded the result is null.
    QAbstractItemModel *model() const
    {
        if (m_sql)
            return m_sql.get();
        if (m_items)
            return m_items.get();
        return m_own.get();
    }
    GridViewBase *view() const { return grid->rootView(); }
    GridColumn *column(Field field) const
    {
        // The result is null when the view has no such column or it is of another class.
        // setUpColumns checks that for Room and Done before it uses them.
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(int(field)));
    }
    // Reads the edit role, since the display role may be formatted for the eye while the tests
    // compare values and their types.
    QVariant value(int row, Field field) const { return model()->index(row, int(field)).data(Qt::EditRole); }
    bool isSql() const { return bool(m_sql); }

    // What the database file holds for the entry of a title, read without the
    // model: each value of the statement's columns as text ("NULL" for none).
    QString stored(const QString &columns, const QString &title) const
    {
        // For the SQL kinds only, as the others have no connection. The column list is pasted into
        // the statement as it stands, so callers pass fixed SQL expressions, while the title is
        // bound. With several entries of one title, the first found is read.
        QSqlQuery q(QSqlDatabase::database(m_connection));
        q.prepare(QStringLiteral("SELECT %1 FROM entries WHERE title = ?").arg(columns));
        q.addBindValue(title);
        if (!q.exec() || !q.next())
            return QStringLiteral("<no entry %1>").arg(title);
        QStringList values;
        // The values are joined by a bar, for example "real|integer|1". A null is spelt out
        // because its text would be empty, just like that of an empty string.
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return values.join(QLatin1Char('|'));
    }

    // The row the user works in: a filled table's second row, or the record
    // that "New" (the application's own command for an empty table) adds.
    int workRow()
    {
        // Call this once per case. On an empty table it adds a row and returns 0, but a second
        // call would find one row and return 1, which does not exist.
        if (model()->rowCount() > 0)
            return 1;
        const int row = model()->rowCount();
        if (!model()->insertRow(row))
            return -1;
        return row;
    }

    // The grid's keyboard focus on a cell, as the user gives it.
    bool focusCell(int row, Field field)
    {
        // The view may order rows and columns differently from the model, so both are translated
        // to the view's own positions. An empty table has no row 0 to translate, and the result is
        // false.
        const GridRow gridRow = view()->modelController()->getGridRowByModelIndex(model()->index(row, 0));
        if (!gridRow.isValid() || !view()->setCellFocus(gridRow.rowIndex(), view()->getColumnIndex(column(field))))
            return false;
        grid->setFocus(Qt::TabFocusReason);
        // Focus may rest on the grid or on a child such as an open editor; either will receive the
        // keys.
        return QTest::qWaitFor([this] { return grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()); },
                               2000);
    }

    // What the settings made before the first row have become; empty while all hold.
    QString settingsLost() const
    {
        QStringList lost;
        // Two losses are told apart: the column now has a different repository, or has lost the
        // one remembered, and the repository is the same but no longer has its setting.
        const auto check = [&lost, this](Field field, const QPointer<GridEditorRepository> &kept, bool holds) {
            const GridColumn *c = column(field);
            if (!kept || !c || const_cast<GridColumn *>(c)->editorRepository() != kept)
                lost << QStringLiteral("%1: another repository").arg(QLatin1String(FieldNames[field]));
            else if (!holds)
                lost << QStringLiteral("%1: setting gone").arg(QLatin1String(FieldNames[field]));
        };
        // The activation policy may have gained other flags meanwhile. Only the bits of this one
        // are compared, and all of them must still be set.
        const auto typing = [](const QPointer<GridEditorRepository> &r) {
            return r && (r->editorActivationPolicy() & GridEditor::ActivateByKeyPress_WithEating)
                            == GridEditor::ActivateByKeyPress_WithEating;
        };
        // The arguments are worked out before check looks at the pointer, so each must survive a
        // deleted repository. typing returns false for null, which stops the && before the pointer
        // is used; the Id line tests its pointer for the same reason.
        check(Title, m_title, typing(m_title) && (m_title->editorActivationPolicy() & GridEditor::ActivateByKeyPress_F2));
        check(Hours, m_hours, typing(m_hours));
        check(Minutes, m_minutes, typing(m_minutes) && m_minutes->validator() == &m_minutesValidator);
        check(Id, m_id, m_id && !m_id->isEditable());
        return lost.join(QStringLiteral("; "));
    }

    // The footer's text under a column.
    QString footerText(Field field) const
    {
        auto *footer = static_cast<GridFooterSummaryPrimitive *>(view()->layout()->footerSummary());
        // A missing footer or cell gives a text that no expected value equals, so the comparison
        // fails with a readable message instead of a crash.
        GridSummaryCellPrimitive *cell = footer ? footer->engine()->cell(column(field)) : nullptr;
        return cell ? cell->text() : QStringLiteral("<no footer cell>");
    }

    // What the footer ought to read: the sum of the hours and the average of
    // the minutes the rows hold, a number kept as text read as the user
    // meant it. Hours show two decimals; minutes, where the grid chose their
    // editor from whole numbers, none unless the average has a fraction.
    QString expectedSum() const
    {
        // Worked out from the model's present rows, so it suits every route. After 7.5 is typed
        // over the second entry's 1.25, the hours are 2.5, 7.5, 4 and 0.5, and the text is
        // "SUM=14.50", or "SUM=14,50" in German.
        double sum = 0;
        for (const double v : numbers(Hours))
            sum += v;
        return QStringLiteral("SUM=") + QLocale().toString(sum, 'f', 2);
    }
    QString expectedAverage() const
    {
        const QList<double> values = numbers(Minutes);
        // With no minutes entered there is nothing to divide by, and the footer is expected to
        // show its prefix alone.
        if (values.isEmpty())
            return QStringLiteral("AVG=");
        double sum = 0;
        for (const double v : values)
            sum += v;
        // The filled table's 1, 2, 2, 2 give 1.75 and so "AVG=1.75". A new entry with 3 minutes
        // makes it 10 / 5 and "AVG=2", while one with 4 makes it 11 / 5 and "AVG=2.20" in English.
        const double average = sum / values.size();
        // A whole-number column, SQLite's INTEGER among them at every start, shows a mean without a fraction plainly.
        const int decimals = average == std::trunc(average) ? 0 : 2;
        return QStringLiteral("AVG=") + QLocale().toString(average, 'f', decimals);
    }

    // Owns the grid, which became its central widget, so the plain grid pointer below is valid
    // only as long as this window lives.
    std::unique_ptr<QMainWindow> window;
    Grid *grid = nullptr;
    QStringList errors;

private:
    QList<double> numbers(Field field) const
    {
        QList<double> values;
        for (int r = 0; r < model()->rowCount(); ++r) {
            // Empty cells are left out rather than counted as 0, which would pull the average
            // down.
            const QVariant v = value(r, field);
            if (!v.isValid() || v.isNull())
                continue;
            bool ok = false;
            // Text is read in the default locale, where "7,5" is 7.5 in German. Text that is no
            // number is skipped.
            const double d = v.metaType().id() == QMetaType::QString ? QLocale().toDouble(v.toString(), &ok)
                                                                      : v.toDouble(&ok);
            if (ok)
                values << d;
        }
        return values;
    }

    bool makeModel()
    {
        switch (m_kind) {
        case SqlEmpty:
        case SqlFilled:
        case SqlNextStart: {
            // Qt keeps connections by name for the whole program, so each app object takes a name
            // of its own: timesheet-1, timesheet-2 and so on.
            static int serial = 0;
            m_connection = QStringLiteral("timesheet-%1").arg(++serial);
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
            // The directory is new for each object, so the file starts without tables and CREATE
            // TABLE cannot meet one left by an earlier case.
            db.setDatabaseName(m_dir.filePath(QStringLiteral("timesheet.db")));
            if (!m_dir.isValid() || !db.open())
                return false;
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("CREATE TABLE entries(title TEXT, hours REAL, minutes INTEGER, severity TEXT, "
                                       "done BOOLEAN, room INTEGER, day DATE, id INTEGER PRIMARY KEY)")))
                return false;
            if (m_kind == SqlFilled) {
                // The last value is NULL for the id. In SQLite an INTEGER PRIMARY KEY given as
                // NULL receives the next free number.
                q.prepare(QStringLiteral("INSERT INTO entries VALUES(?, ?, ?, ?, ?, ?, ?, NULL)"));
                for (const Entry &e : Entries) {
                    q.addBindValue(QString::fromLatin1(e.title));
                    q.addBindValue(e.hours);
                    q.addBindValue(e.minutes);
                    q.addBindValue(QString::fromLatin1(e.severity));
                    q.addBindValue(e.done);
                    q.addBindValue(e.room);
                    // A missing day is bound as a null of the date type, unlike dayOf, which gives
                    // a value with no type at all.
                    q.addBindValue(e.day ? QVariant(QDate(2026, 12, e.day)) : QVariant(QMetaType::fromType<QDate>()));
                    if (!q.exec())
                        return false;
                }
            }
            if (m_kind == SqlNextStart) {
                // The first start: the application adds the entries through its model, in their own types.
                const std::unique_ptr<QSqlTableModel> first(
                    GridSQLSupport::createSQLModel(db, QStringLiteral("entries"), nullptr));
                if (!first)
                    return false;
                // The rows are held in the model until submitAll writes them together, so a row is
                // not sent to the database while its fields are still being filled.
                first->setEditStrategy(QSqlTableModel::OnManualSubmit);
                for (const Entry &e : Entries) {
                    const int row = first->rowCount();
                    // Seven values for eight columns: the id is left unset so that the database
                    // gives it.
                    const QVariantList values{QString::fromLatin1(e.title), e.hours, e.minutes,
                                              QString::fromLatin1(e.severity), e.done, e.room, dayOf(e)};
                    if (!first->insertRow(row))
                        return false;
                    for (int f = 0; f < values.size(); ++f) {
                        // A missing day is not written at all, so its field stays as insertRow
                        // left it.
                        if (values.at(f).isValid() && !first->setData(first->index(row, f), values.at(f)))
                            return false;
                    }
                }
                if (!first->submitAll())
                    return false;
            }
            // Made after the first start's model has gone out of scope, so this one knows the
            // entries only from what the table holds.
            m_sql.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("entries"), nullptr));
            return bool(m_sql);
        }
        case ItemModel: {
            // The columns must exist before the headers are set, because setHeaderData refuses a
            // section beyond the column count.
            m_items = std::make_unique<QStandardItemModel>(0, FieldCount);
            for (int f = 0; f < FieldCount; ++f)
                m_items->setHeaderData(f, Qt::Horizontal, QString::fromLatin1(FieldNames[f]));
            for (int r = 0; r < EntryCount; ++r) {
                const Entry &e = Entries[r];
                const QVariantList values{QString::fromLatin1(e.title), e.hours, e.minutes,
                                          QString::fromLatin1(e.severity), e.done, e.room, dayOf(e), r + 1};
                QList<QStandardItem *> items;
                for (const QVariant &v : values) {
                    auto *item = new QStandardItem;
                    // Storing the QVariant itself keeps the double, int, bool or date. An entry
                    // without a day still gets an item, so the row has all its columns.
                    item->setData(v, Qt::EditRole);
                    items << item;
                }
                m_items->appendRow(items);
            }
            return true;
        }
        case EditRoleModel:
            m_own = std::make_unique<TimesheetModel>();
            return true;
        case ModelKindCount:
            break;
        }
        return false;
    }

    // The application's set-up, made as soon as the model is set: for the
    // empty table, before any row exists.
    bool setUpColumns()
    {
        // Runs after setModel, when the view has columns to set up. The lookups for Room and Done
        // are checked first, and the test cannot start if either fails.
        GridColumn *room = column(Room);
        GridColumn *done = column(Done);
        if (!room || !done)
            return false;
        GridModelDataBinding *lookup = room->dataBinding();
        lookup->setRelationModel(&m_rooms);
        // Column 0 of the rooms holds the key and column 1 the text, so the user reads "Room 20"
        // while the cell holds 20. The spreadsheet case needs the way back as well, from the
        // pasted text to the key.
        lookup->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
        lookup->setRoleMapping(Qt::DisplayRole, 1);
        room->setEditorType(GridEditor::Table);
        // SQLite keeps a BOOLEAN as an integer: the application names the column's kind.
        if (m_sql)
            done->setEditorType(GridEditor::CheckBox);

        // The flag is added to the policy already there, so the other ways of opening the editor
        // still work.
        const auto typeToEdit = [](GridEditorRepository *r) {
            r->setEditorActivationPolicy(r->editorActivationPolicy() | GridEditor::ActivateByKeyPress_WithEating);
        };
        // These are remembered so that settingsLost can tell later whether the columns still use
        // the same objects that were configured here.
        m_title = column(Title)->editorRepository();
        m_hours = column(Hours)->editorRepository();
        m_minutes = column(Minutes)->editorRepository();
        m_id = column(Id)->editorRepository();
        if (!m_title || !m_hours || !m_minutes || !m_id)
            return false;
        typeToEdit(m_title);
        m_title->setEditorActivationPolicy(m_title->editorActivationPolicy() | GridEditor::ActivateByKeyPress_F2);
        typeToEdit(m_hours);
        typeToEdit(m_minutes);
        // The repository is handed a pointer to a member of this object. The member is destroyed
        // after the window, which the destructor closes first.
        m_minutes->setValidator(&m_minutesValidator);
        m_id->setEditable(false);
        GridSQLSupport::setPrimaryKey(model(), column(Id));
        column(Hours)->setFooterSummary(GridSummary::Sum);
        column(Minutes)->setFooterSummary(GridSummary::Avg);
        return true;
    }

    ModelKind m_kind;
    // Deleted with its contents when the object goes, after the destructor's body has already
    // closed the database file inside it.
    QTemporaryDir m_dir;
    QString m_connection;
    std::unique_ptr<QSqlTableModel> m_sql;
    std::unique_ptr<QStandardItemModel> m_items;
    std::unique_ptr<TimesheetModel> m_own;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QStandardItemModel m_rooms;
    QIntValidator m_minutesValidator;
    // A QPointer turns null when its repository is deleted. A plain pointer could match a new
    // repository that happens to be created at the same address.
    QPointer<GridEditorRepository> m_title;
    QPointer<GridEditorRepository> m_hours;
    QPointer<GridEditorRepository> m_minutes;
    QPointer<GridEditorRepository> m_id;
};

// Opening an editor or a drop-down moves the focus, so the receiver is looked up at the moment of
// the key press, as it would be for a real keyboard. The fallback serves when nothing has the
// focus.
void keyClickFocused(QWidget *fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : fallback, key, modifiers);
}

void keyClicksFocused(QWidget *fallback, const QString &text)
{
    // The receiver is looked up anew for each character. For "7.5", the 7 goes to the grid and
    // opens the editor, and the rest has to land in that editor.
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : fallback, QString(c));
    }
}

// The lookup's drop-down of the focused cell, opened from the keyboard.
EditorPopup *openLookup(TimesheetApp &app)
{
    // Return opens the cell's editor and Alt+Down its drop-down. The second key has to wait until
    // the view is editing, or no editor would be there to take it. The cell must already have the
    // focus; null means that one of the two did not open in time.
    keyClickFocused(app.grid, Qt::Key_Return);
    if (!QTest::qWaitFor([&app] { return app.view()->isEditing(); }, 2000))
        return nullptr;
    keyClickFocused(app.grid, Qt::Key_Down, Qt::AltModifier);
    EditorPopup *popup = nullptr;
    const bool shown = QTest::qWaitFor(
        [&popup] {
            // The cast leaves out popups of other kinds, such as a menu, and the wait then goes
            // on.
            popup = qobject_cast<EditorPopup *>(QApplication::activePopupWidget());
            return popup && popup->isVisible();
        },
        2000);
    return shown ? popup : nullptr;
}

} // namespace

class tst_GridFirstDaySweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The offscreen platform's notes on what it cannot do are no fault of the grid's; anything else is.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
    }
    // The locale is the program's default and outlives a test row. cleanup also runs when a failed
    // check has left the test early, so a German row cannot affect the next one.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void userEntersAValue_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("route");
        QTest::addColumn<bool>("german");
        static const char *const Models[] = {"empty SQLite table", "filled SQLite table",
                                             "SQLite table at the next start", "item model", "edit-role model"};
        static const char *const Routes[] = {"typed into a cell", "typed into the new-item row",
                                             "typed beyond the validator", "pasted", "pasted from a spreadsheet",
                                             "Space on a check box after an arrow key",
                                             "chosen in a lookup drop-down by keys", "Escape in a lookup drop-down"};
        // Two locales, five models and eight routes make 80 rows, each named after its three
        // parts, such as "item model, pasted, German".
        for (const bool german : {false, true}) {
            for (int kind = 0; kind < ModelKindCount; ++kind) {
                for (int route = 0; route < RouteCount; ++route) {
                    QTest::addRow("%s, %s, %s", Models[kind], Routes[route], german ? "German" : "English")
                        << kind << route << german;
                }
            }
        }
    }

    // Each row builds its own application, enters a value by one route, and then goes through the
    // same closing checks of errors, settings and footer. A failed check returns at once, and the
    // app object's destructor clears up.
    void userEntersAValue()
    {
        QFETCH(int, kind);
        QFETCH(int, route);
        QFETCH(bool, german);
        // The default has to change before the application is built and before the locale below is
        // created, as a QLocale takes over the default of the moment it is constructed.
        if (german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QLocale locale;
        TimesheetApp app{ModelKind(kind)};
        QVERIFY(app.open());
        QCOMPARE(app.settingsLost(), QString());
        // "7.5" in English and "7,5" in German; the number expected in the model is the same.
        const QString typedHours = locale.toString(7.5);
        QAbstractItemModel *model = app.model();

        switch (Route(route)) {
        case TypedIntoCell: {
            const int row = app.workRow();
            QVERIFY(row >= 0);
            QVERIFY(app.focusCell(row, Hours));
            // No key opens the editor first: the first character does that, thanks to the
            // activation policy set in setUpColumns.
            keyClicksFocused(app.grid, typedHours);
            keyClickFocused(app.grid, Qt::Key_Return);
            QTRY_VERIFY(!app.view()->isEditing());
            const QVariant hours = app.value(row, Hours);
            // Comparing 7.5 alone would not do, since text or another number type can convert to
            // the same double. The exact type is checked before the value.
            QCOMPARE(hours.metaType().id(), int(QMetaType::Double));
            QCOMPARE(hours.toDouble(), 7.5);
            break;
        }
        case TypedIntoNewRow: {
            const int before = model->rowCount();
            // On an empty table there is no cell to focus, so a failure is accepted there and the
            // grid itself takes the focus on the next line.
            QVERIFY(app.focusCell(0, Title) || before == 0);
            app.grid->setFocus(Qt::TabFocusReason);
            keyClickFocused(app.grid, Qt::Key_N, Qt::ControlModifier);
            // The record is expected in the model as soon as the new row opens, not only when the
            // user leaves it.
            QTRY_COMPARE(model->rowCount(), before + 1);
            QVERIFY(app.view()->isNewRowEditing());
            keyClicksFocused(app.grid, QStringLiteral("Alpha"));
            keyClickFocused(app.grid, Qt::Key_Tab);
            keyClicksFocused(app.grid, typedHours);
            keyClickFocused(app.grid, Qt::Key_Tab);
            keyClicksFocused(app.grid, QStringLiteral("3"));
            // This Tab leaves the minutes cell and so commits its value, but stays in the new row.
            // The next check makes sure of that, because the values must be in the model before
            // the row is left.
            keyClickFocused(app.grid, Qt::Key_Tab);
            QVERIFY(app.view()->isNewRowEditing());
            // Asked from the controller, since the row shown at the top of the grid may be at
            // another place in the model.
            const QModelIndex added = app.view()->modelController()->newRowModelIndex();
            QVERIFY(added.isValid());
            QCOMPARE(app.value(added.row(), Title), QVariant(QStringLiteral("Alpha")));
            const QVariant hours = app.value(added.row(), Hours);
            QCOMPARE(hours.metaType().id(), int(QMetaType::Double));
            QCOMPARE(hours.toDouble(), 7.5);
            const QVariant minutes = app.value(added.row(), Minutes);
            QVERIFY2(isWhole(minutes.metaType()), minutes.metaType().name());
            QCOMPARE(minutes.toInt(), 3);
            break;
        }
        case TypedBeyondValidator: {
            const int row = app.workRow();
            QVERIFY(row >= 0);
            // Taken after workRow, so for the empty table it is whatever the new record starts
            // with, a null included.
            const QVariant kept = app.value(row, Minutes);
            QVERIFY(app.focusCell(row, Minutes));
            keyClicksFocused(app.grid, QStringLiteral("99"));
            keyClickFocused(app.grid, Qt::Key_Return);
            // The tool tip is the sign that the value was refused. The editor must stay open with
            // the model untouched, and Escape then drops the text without writing it.
            QTRY_COMPARE(QToolTip::text(), QStringLiteral("Validation Error"));
            QVERIFY(app.view()->isEditing());
            QCOMPARE(app.value(row, Minutes), kept);
            keyClickFocused(app.grid, Qt::Key_Escape);
            QTRY_VERIFY(!app.view()->isEditing());
            QCOMPARE(app.value(row, Minutes), kept);
            break;
        }
        case Pasted: {
            if (model->rowCount() == 0) {
                // The first rows of an empty table come from a spreadsheet.
                QGuiApplication::clipboard()->setText(QStringLiteral("Alpha\t%1\t3\n").arg(typedHours));
                // With no row there is no cell for focusCell, so the paste is aimed at the grid
                // itself.
                app.grid->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(app.grid->hasFocus() || app.grid->isAncestorOf(QApplication::focusWidget()));
                keyClickFocused(app.grid, Qt::Key_V, Qt::ControlModifier);
                QTRY_COMPARE(model->rowCount(), 1);
                QCOMPARE(app.value(0, Title), QVariant(QStringLiteral("Alpha")));
                const QVariant hours = app.value(0, Hours);
                QCOMPARE(hours.metaType().id(), int(QMetaType::Double));
                QCOMPARE(hours.toDouble(), 7.5);
                const QVariant minutes = app.value(0, Minutes);
                QVERIFY2(isWhole(minutes.metaType()), minutes.metaType().name());
                QCOMPARE(minutes.toInt(), 3);
                break;
            }
            // Copy the "Normal" row and paste it: the copy holds what the row holds (but the key the
            // database gives), wherever the model puts it.
            const int row = 1;
            QVERIFY(app.focusCell(row, Title));
            // Read before the copy, because the paste may shift the rows. The loop ends before Id,
            // whose value the new row does not share.
            QVariantList copied;
            for (int f = 0; f < Id; ++f)
                copied << app.value(row, Field(f));
            keyClickFocused(app.grid, Qt::Key_C, Qt::ControlModifier);
            keyClickFocused(app.grid, Qt::Key_V, Qt::ControlModifier);
            QTRY_COMPARE(model->rowCount(), EntryCount + 1);
            int copy = -1;
            for (int r = 0; r < model->rowCount(); ++r) {
                if (r != row && app.value(r, Title) == copied.at(Title))
                    copy = r;
            }
            QVERIFY2(copy >= 0, "the pasted row lost its title");
            for (int f = 0; f < Id; ++f) {
                // The types are compared as well as the values, since QVariant treats numbers of
                // different types as equal: an int 2 equals a 64-bit 2.
                const QVariant pasted = app.value(copy, Field(f));
                QVERIFY2(pasted.metaType() == copied.at(f).metaType() && pasted == copied.at(f),
                         qPrintable(QStringLiteral("%1: %2 pasted as %3")
                                        .arg(QLatin1String(FieldNames[f]), copied.at(f).toString(), pasted.toString())));
            }
            break;
        }
        case PastedFromSpreadsheet: {
            // A record written in a spreadsheet in the user's notation, its day in the short form with the
            // year in full, pasted after the last entry (whose day is empty) or into the empty table.
            QVERIFY(qobject_cast<GridDateEditorRepository *>(app.column(Day)->editorRepository()));
            const QDate day(2026, 12, 19);
            // English "M/d/yy" becomes "M/d/yyyy" and gives 12/19/2026; German "dd.MM.yy" gives
            // 19.12.2026. The replacement relies on a short form with a two-digit year, as each
            // "yy" is doubled.
            const QString shortDay = locale.dateFormat(QLocale::ShortFormat).replace(QStringLiteral("yy"),
                                                                                     QStringLiteral("yyyy"));
            const QStringList fields{QStringLiteral("Beta"), typedHours, QStringLiteral("4"), QStringLiteral("Low"),
                                     QStringLiteral("true"), QStringLiteral("Room 20"), locale.toString(day, shortDay)};
            QGuiApplication::clipboard()->setText(fields.join(QLatin1Char('\t')) + QLatin1Char('\n'));
            const int before = model->rowCount();
            if (before > 0) {
                QVERIFY(app.focusCell(before - 1, Title));
            } else {
                app.grid->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(app.grid->hasFocus() || app.grid->isAncestorOf(QApplication::focusWidget()));
            }
            keyClickFocused(app.grid, Qt::Key_V, Qt::ControlModifier);
            QTRY_COMPARE(model->rowCount(), before + 1);
            // Found by its title, since the pasted record may be at any row. No entry of the
            // filled tables is called Beta.
            int added = -1;
            for (int r = 0; r < model->rowCount(); ++r) {
                if (app.value(r, Title) == QVariant(QStringLiteral("Beta")))
                    added = r;
            }
            QVERIFY2(added >= 0, "the pasted record lost its title");
            const QVariant hours = app.value(added, Hours);
            QCOMPARE(hours.metaType().id(), int(QMetaType::Double));
            QCOMPARE(hours.toDouble(), 7.5);
            const QVariant minutes = app.value(added, Minutes);
            QVERIFY2(isWhole(minutes.metaType()), minutes.metaType().name());
            QCOMPARE(minutes.toInt(), 4);
            QCOMPARE(app.value(added, Severity), QVariant(QStringLiteral("Low")));
            const QVariant room = app.value(added, Room);
            QVERIFY2(isWhole(room.metaType()), room.metaType().name());
            QCOMPARE(room.toInt(), 20);
            // The SQL kinds are checked in the table itself, where typeof shows the storage class
            // that the model's conversion would hide. date(day) returns the same text only if
            // SQLite can read the stored day as a date.
            if (app.isSql()) {
                // As the editors store them: a number, a tick as SQLite keeps a bool, the day as a QDate's.
                QCOMPARE(app.stored(QStringLiteral("typeof(hours), typeof(minutes), done, typeof(done), day, "
                                                   "date(day)"),
                                    QStringLiteral("Beta")),
                         QStringLiteral("real|integer|1|integer|2026-12-19|2026-12-19"));
            } else {
                QCOMPARE(app.value(added, Done), QVariant(true));
                QCOMPARE(app.value(added, Day), QVariant(day));
            }
            break;
        }
        case SpaceAfterArrow: {
            const int row = app.workRow();
            QVERIFY(row >= 0);
            // The box must start unticked, or Space would clear it. The null of a newly added
            // record also counts as false here.
            const QVariant before = app.value(row, Done);
            QVERIFY(!before.toBool());
            // Severity is the column just before Done, so a single press of Right brings the focus
            // to the check box without the mouse.
            QVERIFY(app.focusCell(row, Severity));
            keyClickFocused(app.grid, Qt::Key_Right);
            QTRY_COMPARE(app.view()->focusedColumnIndex(), app.view()->getColumnIndex(app.column(Done)));
            keyClickFocused(app.grid, Qt::Key_Space);
            QTRY_VERIFY(app.value(row, Done).toBool());
            const QVariant after = app.value(row, Done);
            // In the type the cell held: a typed NULL of the field's, 0 as SQLite keeps it, or a bool.
            if (before.isValid())
                QCOMPARE(after.metaType(), before.metaType());
            break;
        }
        case ChosenInLookupByKeys:
        case EscapeInLookup: {
            const int row = app.workRow();
            QVERIFY(row >= 0);
            const QVariant before = app.value(row, Room);
            // The position of the cell's present room in RoomKeys, or -1 for an empty cell. Down
            // moves one further: from 13, at position 0, to 20, and from an empty cell to 13. The
            // starting room must not be the last key, as there is none after it.
            int at = -1;
            for (int i = 0; i < 3; ++i) {
                if (before.isValid() && !before.isNull() && before.toInt() == RoomKeys[i])
                    at = i;
            }
            QVERIFY(app.focusCell(row, Room));
            EditorPopup *popup = openLookup(app);
            QVERIFY(popup);
            keyClickFocused(app.grid, Qt::Key_Down);
            if (route == EscapeInLookup) {
                // Escape is expected to close only the drop-down, leaving the editor open with the
                // old room, so the Return that follows writes back nothing new.
                keyClickFocused(app.grid, Qt::Key_Escape);
                QTRY_VERIFY(!popup->isVisible());
                // Return ends the edit in the cell.
                keyClickFocused(app.grid, Qt::Key_Return);
                QTRY_VERIFY(!app.view()->isEditing());
                QCOMPARE(app.value(row, Room), before);
            } else {
                // The first Return takes the highlighted room and closes the drop-down; the second
                // ends the edit and puts the key into the model.
                keyClickFocused(app.grid, Qt::Key_Return);
                QTRY_VERIFY(!popup->isVisible());
                keyClickFocused(app.grid, Qt::Key_Return);
                QTRY_VERIFY(!app.view()->isEditing());
                const QVariant chosen = app.value(row, Room);
                QVERIFY2(isWhole(chosen.metaType()), chosen.metaType().name());
                QCOMPARE(chosen.toInt(), RoomKeys[at + 1]);
            }
            break;
        }
        case RouteCount:
            break;
        }

        // This holds for the refused 99 too: a validator's refusal shows as a tool tip and must
        // not also arrive as an error of the view.
        QCOMPARE(app.errors, QStringList());
        QCOMPARE(app.settingsLost(), QString());
        // A fresh paint after the edit brings the footer up to date. The comparisons below retry,
        // working out both sides each time, so a summary that is recalculated a little later still
        // passes.
        app.grid->grab();
        QTRY_COMPARE(app.footerText(Hours), app.expectedSum());
        QTRY_COMPARE(app.footerText(Minutes), app.expectedAverage());
    }
};

// Creates the QApplication that widgets, clipboard and focus need, then runs the slots of the
// class.
QTEST_MAIN(tst_GridFirstDaySweep)
#include "tst_gridfirstdaysweep.moc"
