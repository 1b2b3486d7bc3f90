// A sheet with one column of each editor kind, over one of three models an
// application binds (a QStandardItemModel, a table model whose setData takes
// only the edit role, an SQLite table), and the user's way of typing into it.
#ifndef USERTYPINGSUPPORT_H
#define USERTYPINGSUPPORT_H

#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcomboboxeditor.h"
#include "griddatetimeeditor.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridnumericeditor.h"
#include "gridsqlsupport.h"
#include "grideventargs.h"
#include "gridviewoptions.h"

#include <QtGui/QAction>
#include <QtGui/QWindow>

#include <QtCore/QAbstractTableModel>
#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTime>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include <map>
#include <memory>

// A hand-written table model as Qt's documentation shows it: setData takes
// the edit role only and refuses every other.
class EditRoleTableModel : public QAbstractTableModel
{
public:
    // The rows start as invalid QVariants, one per header, so a cell reads as empty until setData
    // fills it. With 6 rows and 11 headers this makes 66 empty cells.
    EditRoleTableModel(int rows, const QStringList &headers)
        : m_headers(headers)
    {
        for (int r = 0; r < rows; ++r)
            m_rows.append(QVariantList(headers.size()));
    }
    // A valid parent is a cell, and cells of a flat table have no children, so both counts answer
    // 0 for one. The model tester checks this.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_headers.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        // checkIndex also refuses an index of another model or one out of range, so the at() calls
        // below stay within the lists.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return m_rows.at(index.row()).at(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return false;
        // The value is stored before the signal goes out, because receivers read the cell back
        // while handling it. Both roles are announced since data() answers them with the same
        // value.
        m_rows[index.row()][index.column()] = value;
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        // Row headers, other roles and sections out of range fall through to the base class, which
        // numbers the sections.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
            return m_headers.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index stands for the space outside the cells. It keeps the drop flag, so
        // rows can be dropped there, but it can be neither edited nor dragged.
        const Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
        return index.isValid() ? flags | Qt::ItemIsEditable | Qt::ItemIsDragEnabled : flags;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // A row equal to the current count is accepted and appends. With 6 rows, insertRows(6, 2)
        // announces rows 6 to 7, as the last argument of beginInsertRows is inclusive.
        if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
            return false;
        beginInsertRows(parent, row, row + count - 1);
        // Inserting each time at the same position gives the same result as counting upwards,
        // because the new rows are all equally empty.
        for (int i = 0; i < count; ++i)
            m_rows.insert(row, QVariantList(m_headers.size()));
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        // The whole range must exist, otherwise nothing is removed: with 6 rows, removeRows(5, 2)
        // is refused because 5 + 2 is more than 6.
        if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_rows.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QStringList m_headers;
    QList<QVariantList> m_rows;
};

// Chooses the model TypingSheet::open() builds. The last value is a count, and open() returns
// false for it.
enum SheetModel
{
    ItemModel,
    EditRoleModel,
    SqlModel,
    SheetModelCount
};

// The editor kinds, in the order of their columns after the key column.
enum SheetKind
{
    // Starts at 0, so the model column of a kind is kind + 1, after the id column. The names, the
    // sheet's headers and the editor types in setUpColumn follow the same order, so a new kind has
    // to go into each at the same place.
    TextKind,
    IntKind,
    DoubleKind,
    CurrencyKind,
    DateKind,
    TimeKind,
    ComboKind,
    CheckKind,
    ProgressKind,
    LookupKind,
    SheetKindCount
};

// How typeInto brings up the editor. ByDoubleClick sends the events straight to the viewport
// widget, while ByTypedKey spends the sample's first character or its key on the opening.
enum Opening
{
    ByEnter,
    ByF2,
    ByDoubleClick,
    ByTypedKey,
    // Through the window, as the platform delivers it: press, release, press
    // (Qt adds the double click) and release.
    ByWindowDoubleClick,
    OpeningCount
};

// How typeInto ends an edit. WithTab may leave the editor of a neighbouring cell open, and
// WithClick needs a row shown below the edited one.
enum Commit
{
    WithEnter,
    WithTab,
    WithClick,
    CommitCount
};

// The kind indexes the array directly, so it must be below SheetKindCount.
inline const char *sheetKindName(SheetKind kind)
{
    static const char *const Names[] = {"text",  "integer", "double", "currency", "date",
                                        "time",  "combo",   "check",  "progress", "lookup"};
    return Names[kind];
}

// What the user types into a cell holding old: text, or one key; expected is
// the stored value as TypingSheet::storedText writes it.
struct TypingSample
{
    QString name;
    // Written to the cell before the user's input, so the outcome does not depend on what earlier
    // samples left there.
    QVariant old;
    QString text;
    // Zero means that text is to be typed; otherwise this one key is pressed and text is empty.
    int key;
    QString expected;
};

// Besides the typing cases, the lists supply the sheet's data: open() fills each row with the
// first sample's old value and setOtherValues() uses the last one's. Each list for a real kind
// must therefore have at least one entry.
inline QList<TypingSample> typingSamples(SheetKind kind)
{
    const auto typed = [](const char *name, const QVariant &old, const char *text, const char *expected) {
        return TypingSample{QString::fromLatin1(name), old, QString::fromLatin1(text), 0,
                            QString::fromLatin1(expected)};
    };
    const auto pressed = [](const char *name, const QVariant &old, int key, const char *expected) {
        return TypingSample{QString::fromLatin1(name), old, QString(), key, QString::fromLatin1(expected)};
    };
    switch (kind) {
    case TextKind:
        return {typed("longer", QStringLiteral("Widget 0"), "Gadget Deluxe", "Gadget Deluxe"),
                typed("shorter", QStringLiteral("Widget 0"), "Nut", "Nut")};
    // Typed numbers are expected with two decimals because storedText formats them so: "7" in an
    // integer cell reads back as "7.00".
    case IntKind:
        return {typed("negative", 36, "-5", "-5.00"), typed("longer", 36, "1234", "1234.00"),
                typed("shorter", 36, "7", "7.00")};
    case DoubleKind:
        return {typed("negative", 36.75, "-135.6", "-135.60"), typed("decimal", 36.75, "0.5", "0.50"),
                typed("longer", 36.75, "4236.75", "4236.75"), typed("shorter", 36.75, "42", "42.00")};
    case CurrencyKind:
        return {typed("negative", 1250.5, "-40", "-40.00"), typed("decimal", 1250.5, "99.99", "99.99")};
    // Input follows the column's dd/MM/yyyy format while the expected value is in ISO form.
    // 17/04/2025 has a day above 12, so swapping day and month could not go unnoticed.
    case DateKind:
        return {typed("later day", QDate(2024, 3, 15), "17/04/2025", "2025-04-17"),
                typed("earlier day", QDate(2024, 3, 15), "01/12/2023", "2023-12-01")};
    case TimeKind:
        return {typed("later", QTime(9, 30), "17:45", "17:45"), typed("earlier", QTime(9, 30), "08:05", "08:05")};
    // One letter is enough to tell the items apart, as Red, Green and Blue begin differently.
    case ComboKind:
        return {typed("G", QStringLiteral("Red"), "g", "Green"), typed("B", QStringLiteral("Red"), "b", "Blue")};
    case CheckKind:
        return {pressed("tick", false, Qt::Key_Space, "checked"), pressed("untick", true, Qt::Key_Space, "unchecked")};
    // The expected text includes the variant's type name, so a step up from 3.0 that stored an int
    // 4 would read "int 4.00" and fail the comparison.
    case ProgressKind:
        return {pressed("up", 3.0, Qt::Key_Up, "double 4.00"), pressed("down", 3.0, Qt::Key_Down, "double 2.00")};
    // The user types a letter of the customer's name, but the cell stores the key: "c" is for
    // Cobalt, key 3, and "f" for Fjord, key 4.
    case LookupKind:
        return {typed("C", 1, "c", "3"), typed("F", 1, "f", "4")};
    case SheetKindCount:
        break;
    }
    // Reached for SheetKindCount, which has no samples. Callers that take constFirst() or
    // constLast() must stay below it.
    return {};
}

// Call open() once and go on only if it returns true, then use typeInto() and compare storedText()
// with the sample's expected text. A second open() would append the customers and connect the
// error handler again.
class TypingSheet
{
public:
    static constexpr int Rows = 6;

    // typeToEdit adds F2 and typing into the cell to the ways that open an editor.
    explicit TypingSheet(SheetModel kind, bool typeToEdit = true)
        : m_kind(kind)
        , m_typeToEdit(typeToEdit)
        , m_connection(QStringLiteral("typing-sheet-%1").arg(++connections()))
    {
    }
    // Members are destroyed in reverse order of declaration, which would leave the grid, declared
    // first, alive after the models it shows. The resets take it down before them, and the tester
    // before the model it watches.
    ~TypingSheet()
    {
        grid.reset();
        m_tester.reset();
        m_model.reset();
        if (m_kind == SqlModel) {
            m_db.close();
            // removeDatabase wants no handle left on the connection, so the model is already gone
            // by now and m_db gives up its own copy before the name is removed.
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
        }
    }

    // Builds and fills the model, binds it to the grid, sets up the columns and waits for the
    // window. False means that some step failed and the sheet is not ready for typing.
    bool open()
    {
        const QStringList headers{QStringLiteral("id"),   QStringLiteral("name"),     QStringLiteral("qty"),
                                  QStringLiteral("price"), QStringLiteral("amount"),  QStringLiteral("due"),
                                  QStringLiteral("at"),    QStringLiteral("colour"),  QStringLiteral("done"),
                                  QStringLiteral("progress"), QStringLiteral("customer")};
        switch (m_kind) {
        case ItemModel: {
            auto *items = new QStandardItemModel(Rows, int(headers.size()));
            items->setHorizontalHeaderLabels(headers);
            m_model.reset(items);
            break;
        }
        case EditRoleModel:
            m_model.reset(new EditRoleTableModel(Rows, headers));
            break;
        case SqlModel:
            if (!openDatabase())
                return false;
            break;
        case SheetModelCount:
            return false;
        }
        // Every row gets the same values apart from its id, 1 to 6.
        for (int r = 0; r < Rows; ++r) {
            model()->setData(model()->index(r, 0), r + 1);
            for (int kind = 0; kind < SheetKindCount; ++kind)
                model()->setData(model()->index(r, kind + 1), typingSamples(SheetKind(kind)).constFirst().old);
        }
        // A table model may hold edits back until they are submitted. The cast gives null for the
        // other two models, which have nothing to submit.
        if (auto *table = qobject_cast<QSqlTableModel *>(model())) {
            if (!table->submitAll())
                return false;
        }
        // From here on a breach of the item model rules, such as a wrong row count during an
        // insert, ends the test run at once. Filling the model comes before that.
        m_tester.reset(new QAbstractItemModelTester(model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        m_customers.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("name")});
        const char *const names[] = {"Amber", "Birch", "Cobalt", "Fjord"};
        for (int i = 0; i < 4; ++i)
            m_customers.appendRow({new QStandardItem(QString::number(i + 1)), new QStandardItem(QLatin1String(names[i]))});
        // The items were created with text keys; this overwrites them with integers, the type of
        // the lookup column's values.
        for (int i = 0; i < 4; ++i)
            m_customers.setData(m_customers.index(i, 0), i + 1);

        // Wide enough to give eleven columns room side by side, since typeInto can click only on
        // cells that are on the screen.
        grid->resize(1500, 320);
        grid->setViewType(Grid::TableView);
        view()->setModel(model());
        view()->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        view()->options().setDragDropMode(QAbstractItemView::DragDrop);
        // Errors the view reports are collected for the test to inspect and marked as handled. The
        // view is the connection's context, so the handler goes away with it.
        QObject::connect(view(), &GridViewBase::error, view(), [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        // Columns are found by their model column, so this has to follow setModel.
        for (int kind = 0; kind < SheetKindCount; ++kind) {
            if (!setUpColumn(SheetKind(kind)))
                return false;
        }
        grid->show();
        // Typing goes to the widget that has the focus, and a widget gets it only in an active
        // window, so both waits must succeed before keys are sent.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        grid->activateWindow();
        return QTest::qWaitForWindowActive(grid.get());
    }

    // Asks the grid each time instead of keeping a pointer, so it gives the current view even
    // after setViewType.
    GridViewBase *view() const { return grid->rootView(); }
    QAbstractItemModel *model() const { return m_model.get(); }
    GridColumn *column(SheetKind kind) const
    {
        // Null when the view has no such column; setUpColumn relies on that to report failure.
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(kind + 1));
    }
    // The position in the view, which is what focus and hit tests take. It need not equal the
    // model column, kind + 1.
    int columnIndex(SheetKind kind) const { return view()->getColumnIndex(column(kind)); }

    // The value the model holds, written so that values of one kind compare
    // however the model keeps them (an SQLite date is text, a boolean a number).
    QString storedText(int row, SheetKind kind) const
    {
        // Reads the model and not the view, so the text shows what was stored, not what a cell or
        // an open editor displays. The row is a model row.
        const QVariant value = model()->index(row, kind + 1).data(Qt::EditRole);
        switch (kind) {
        case IntKind:
        case DoubleKind:
        case CurrencyKind:
            return QString::number(value.toDouble(), 'f', 2);
        case DateKind:
            // toDate accepts both a QDate and ISO text, so the SQLite column, which keeps
            // "2025-04-17" as text, gives the same result as the other models.
            return value.toDate().toString(Qt::ISODate);
        case TimeKind:
            return value.toTime().toString(QStringLiteral("HH:mm"));
        case CheckKind:
            return value.toBool() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        case ProgressKind:
            return QStringLiteral("%1 %2").arg(QString::fromLatin1(value.metaType().name()),
                                               QString::number(value.toDouble(), 'f', 2));
        default:
            // For the lookup column this is the key, such as "3", and not the customer's name.
            return value.toString();
        }
    }

    // Every row's values, one line a row, in the model's order.
    QStringList records() const
    {
        QStringList lines;
        for (int r = 0; r < model()->rowCount(); ++r)
            lines.append(record(r));
        return lines;
    }
    // The id is left out, so rows as open() fills them all read "Widget
    // 0|36.00|36.75|1250.50|2024-03-15|09:30|Red|unchecked|double 3.00|1".
    QString record(int row) const
    {
        QStringList values;
        for (int kind = 0; kind < SheetKindCount; ++kind)
            values.append(storedText(row, SheetKind(kind)));
        return values.join(QLatin1Char('|'));
    }
    // Gives a row the last sample's old value of each kind, so that it differs from the others.
    bool setOtherValues(int row)
    {
        // The first and last samples share their old value in every kind but the check box, so a
        // row filled by open() changes only from "unchecked" to "checked". Changing the samples
        // changes what sets the row apart.
        for (int kind = 0; kind < SheetKindCount; ++kind) {
            if (!model()->setData(model()->index(row, kind + 1), typingSamples(SheetKind(kind)).constLast().old))
                return false;
        }
        if (auto *table = qobject_cast<QSqlTableModel *>(model()))
            return table->submitAll();
        return true;
    }
    void trigger(GridViewBase::ActionType type) const { view()->actions().value(type)->trigger(); }
    // The lookup column's rows: keys 1 to 4 named Amber, Birch, Cobalt and Fjord.
    QStandardItemModel &customers() { return m_customers; }

    // Writes the sample's old value, then opens the cell's editor, types the
    // sample and commits it as the user does; false with a reason when a step
    // finds the grid other than the user would.
    bool typeInto(int row, SheetKind kind, const TypingSample &sample, Opening opening, Commit commit,
                  QString *failure)
    {
        // Closes an editor left from an earlier call, for instance the one Tab opened in the next
        // cell.
        view()->hideEditor();
        // A database table takes a value of another row once the pending one is stored.
        auto *table = qobject_cast<QSqlTableModel *>(model());
        if (table && !table->submitAll())
            return fail(failure, QStringLiteral("the last edit was not stored"));
        // The row serves as a model row here and as a view row below, so the view must show the
        // rows in the model's order.
        if (!model()->setData(model()->index(row, kind + 1), sample.old) || (table && !table->submitAll()))
            return fail(failure, QStringLiteral("the old value was refused"));
        const int columnIndex = this->columnIndex(kind);
        if (!view()->setCellFocus(row, columnIndex))
            return fail(failure, QStringLiteral("the cell took no focus"));
        // Focus may still be on another widget, and focused() sends the opening key to whichever
        // widget has it.
        grid->gridViewport()->setFocus();
        // A copy, because ByTypedKey takes off the first character and the sample must stay as it
        // is.
        QString text = sample.text;
        switch (opening) {
        case ByEnter:
            QTest::keyClick(focused(), Qt::Key_Return);
            break;
        case ByF2:
            QTest::keyClick(focused(), Qt::Key_F2);
            break;
        case ByDoubleClick: {
            const QRect rect = shownCellRect(grid.get(), row, columnIndex);
            if (rect.isEmpty())
                return fail(failure, QStringLiteral("the cell is not shown"));
            doubleClickAt(grid->gridViewport(), rect.center());
            break;
        }
        case ByTypedKey:
            if (sample.key)
                QTest::keyClick(focused(), Qt::Key(sample.key));
            else
                QTest::keyClick(focused(), text.at(0).toLatin1());
            // The first character has been sent already. For "-135.6" the minus sign opens the
            // editor and "135.6" is typed into it afterwards; for "g" nothing remains. A key
            // sample has no text, so nothing is removed.
            text.remove(0, 1);
            break;
        case ByWindowDoubleClick: {
            const QRect rect = shownCellRect(grid.get(), row, columnIndex);
            if (rect.isEmpty())
                return fail(failure, QStringLiteral("the cell is not shown"));
            QWindow *window = grid->window()->windowHandle();
            // The events go to the native window, so the cell's centre is converted from viewport
            // to window coordinates.
            const QPoint at = grid->gridViewport()->mapTo(grid->window(), rect.center());
            QTest::mouseMove(window, at);
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
        }
        case OpeningCount:
            break;
        }
        // A space on a check box stores the new state at once, as in item views;
        // a double click on one ticks it as a click does.
        const bool keyDone = (opening == ByTypedKey && sample.key) || ((opening == ByDoubleClick || opening == ByWindowDoubleClick) && kind == CheckKind);
        if (!keyDone && !QTest::qWaitFor([this]() { return view()->isEditing(); }, 1000))
            return fail(failure, QStringLiteral("no editor opened"));
        if (!keyDone) {
            if (sample.key)
                QTest::keyClick(focused(), Qt::Key(sample.key));
            else if (!text.isEmpty())
                QTest::keyClicks(focused(), text);
        }
        // Without an editor there is nothing left to commit. The result says only that the steps
        // went through; comparing the stored value is up to the caller.
        if (!view()->isEditing())
            return true;
        switch (commit) {
        case WithEnter:
            QTest::keyClick(focused(), Qt::Key_Return);
            break;
        case WithTab:
            QTest::keyClick(focused(), Qt::Key_Tab);
            break;
        case WithClick: {
            // The click lands one row down in another column, so the row must not be the last one
            // shown. Otherwise no rectangle is found and the call fails.
            const SheetKind other = kind == TextKind ? IntKind : TextKind;
            const QRect rect = shownCellRect(grid.get(), row + 1, this->columnIndex(other));
            if (rect.isEmpty())
                return fail(failure, QStringLiteral("the cell to click is not shown"));
            clickAt(grid->gridViewport(), rect.center());
            break;
        }
        case CommitCount:
            break;
        }
        // Tab may open the next cell's editor; the value typed is what counts.
        if (commit != WithTab && view()->isEditing())
            return fail(failure, QStringLiteral("the editor is still open"));
        return true;
    }

    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    // Descriptions of the errors the view reported, oldest first. They add up over the sheet's
    // life, as nothing here clears them.
    QStringList errors;

private:
    // Qt keeps connection names for the whole process, so the running count gives each sheet its
    // own, starting with typing-sheet-1. Sheets can then exist side by side.
    static int &connections()
    {
        static int count = 0;
        return count;
    }
    // Returns false so that a caller can record the reason and leave in one statement. A null
    // failure pointer is allowed and drops the reason.
    static bool fail(QString *failure, const QString &why)
    {
        if (failure)
            *failure = why;
        return false;
    }
    QWidget *focused() const
    {
        // While an editor is open this is normally the editor or a widget in it, so the same call
        // serves for opening, typing and committing.
        QWidget *widget = QApplication::focusWidget();
        return widget ? widget : grid->gridViewport();
    }
    bool openDatabase()
    {
        // The connection is registered even if a later step fails; the destructor removes it in
        // that case too.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(m_dir.filePath(QStringLiteral("sheet.db")));
        if (!m_dir.isValid() || !m_db.open())
            return false;
        QSqlQuery q(m_db);
        // SQLite has no date, time or boolean column type, so due and at are text and done is a
        // number. storedText converts them back.
        if (!q.exec(QStringLiteral("CREATE TABLE sheet(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER, price REAL, "
                                   "amount REAL, due TEXT, at TEXT, colour TEXT, done INTEGER, progress REAL, "
                                   "customer INTEGER)")))
            return false;
        for (int r = 0; r < Rows; ++r) {
            // Only the ids are inserted, leaving the other columns NULL. The rows must exist
            // before open() can set their values through the model.
            if (!q.exec(QStringLiteral("INSERT INTO sheet(id) VALUES(%1)").arg(r + 1)))
                return false;
        }
        QSqlTableModel *table = GridSQLSupport::createSQLModel(m_db, QStringLiteral("sheet"), nullptr);
        if (!table)
            return false;
        // The model was created without a parent, so m_model is its sole owner.
        m_model.reset(table);
        return true;
    }
    bool setUpColumn(SheetKind kind)
    {
        GridColumn *column = this->column(kind);
        if (!column)
            return false;
        GridSQLSupport::setPrimaryKey(model(), column);
        // Indexed by kind, so the order must match SheetKind. ComboBox appears twice: the colour
        // column offers a fixed list, the lookup column the rows of m_customers.
        static const GridEditor::Type Types[] = {GridEditor::String,   GridEditor::Numeric,  GridEditor::Numeric,
                                                 GridEditor::Numeric,  GridEditor::Date,     GridEditor::Time,
                                                 GridEditor::ComboBox, GridEditor::CheckBox, GridEditor::ProgressBar,
                                                 GridEditor::ComboBox};
        if (kind == LookupKind) {
            GridModelDataBinding *binding = column->dataBinding();
            binding->setRelationModel(&m_customers);
            // Column 0 of the customers holds the key that the cell stores, and column 1, mapped
            // below, the name that is shown for it.
            binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
            binding->setRoleMapping(Qt::DisplayRole, 1);
        }
        column->setEditorType(Types[kind]);
        // Fetched after the editor type is set, so that it belongs to that type. The static casts
        // below are unchecked and depend on the entry in Types for each kind.
        GridEditorRepository *repository = column->editorRepository();
        if (!repository)
            return false;
        if (m_typeToEdit)
            repository->setEditorActivationPolicy(repository->editorActivationPolicy()
                                                  | GridEditor::ActivateByKeyPress_F2
                                                  | GridEditor::ActivateByKeyPress_WithEating);
        if (kind == CurrencyKind)
            static_cast<GridNumericEditorRepository *>(repository)->setPrefix(QStringLiteral("$ "));
        if (kind == ProgressKind)
            static_cast<GridNumericEditorRepository *>(repository)->setRange(0, 10);
        if (kind == DateKind || kind == TimeKind)
            static_cast<GridDateTimeEditorRepository *>(repository)
                ->setDisplayFormat(kind == DateKind ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("HH:mm"));
        if (kind == ComboKind)
            repository->setDefaultValue(QStringList{QStringLiteral("Red"), QStringLiteral("Green"),
                                                    QStringLiteral("Blue")},
                                        Qt::ItemDataRole(GridComboBoxItemsRole));
        return true;
    }

    SheetModel m_kind;
    bool m_typeToEdit;
    QString m_connection;
    // Holds the SQLite file and deletes it along with the directory when the sheet goes. Being
    // declared before m_db, it is destroyed after it.
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    std::unique_ptr<QAbstractItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    // The grid's lookup column refers to this model without owning it, another reason for the
    // destructor to release the grid first.
    QStandardItemModel m_customers;
};

#endif // USERTYPINGSUPPORT_H
