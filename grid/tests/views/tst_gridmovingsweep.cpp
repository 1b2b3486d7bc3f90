// The invariants of moving through a grid, swept over every view (table,
// banded, cards, tree, grouped), every editor kind and every way of moving
// (arrows, page keys, Home and End, Tab, Enter, a click elsewhere, a
// collapse, a filter, a sort, a scroll), in a main window whose menu bar
// holds the usual Edit and View commands, and once over a model that was
// empty when the window showed:
// - moving changes no value in the model;
// - what the user typed is stored (for a scroll or a sort the edit may also
//   stay open on its own record);
// - the keyboard focus stays in the grid, and the window's commands do not run;
// - no editor is left open over another record, or with no row showing it.
// An editor opened and left without a change (Enter and Enter, F2 and Escape,
// a click in and out) leaves the value as the model holds it, also where that
// is empty or of another type than the editor's, in an SQLite table too.
#include "applicationwindowsupport.h"
#include "gridsqlsupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>
#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>

#include <functional>

namespace {

enum Way
{
    ByDown,
    ByUp,
    ByLeft,
    ByRight,
    ByPageDown,
    ByPageUp,
    ByHome,
    ByEnd,
    ByTab,
    ByEnter,
    ByClickElsewhere,
    ByCollapse,
    ByFilter,
    BySort,
    ByScroll,
    WayCount
};

const char *wayName(Way way)
{
    static const char *const Names[] = {"Down", "Up",  "Left",  "Right",          "PageDown", "PageUp",
                                        "Home", "End", "Tab",   "Enter",          "click elsewhere",
                                        "collapse", "filter", "sort", "scroll"};
    return Names[way];
}

// The runs: the five views, and a table over a model filled after the window showed, whose columns
// choose their editors by their values.
enum Run
{
    TableRun,
    BandedRun,
    CardsRun,
    TreeRun,
    GroupedRun,
    FilledLaterRun,
    RunCount
};

const char *runName(Run run)
{
    static const char *const Names[] = {"table", "banded", "cards", "tree", "grouped", "empty, filled later"};
    return Names[run];
}

std::map<int, std::unique_ptr<AppWindow>> &windows()
{
    static std::map<int, std::unique_ptr<AppWindow>> open;
    return open;
}

AppWindow *windowFor(Run run)
{
    std::unique_ptr<AppWindow> &window = windows()[run];
    if (!window) {
        window = run == FilledLaterRun ? std::make_unique<AppWindow>(AppTable, true, true)
                                       : std::make_unique<AppWindow>(AppView(run));
        if (!window->open()) {
            window.reset();
            return nullptr;
        }
        if (run == FilledLaterRun)
            window->fillLater();
    }
    return window.get();
}

bool hasCollapse(Run run)
{
    return run == TreeRun || run == GroupedRun;
}

// The kinds whose columns choose their editor by the type of their values.
bool choosesByValue(EditorKind kind)
{
    return kind == TextEditor || kind == NumberEditor || kind == DateEditor || kind == TimeEditor
           || kind == DateTimeEditor || kind == CheckEditor || kind == ColourEditor;
}

// The kinds a user types a new value into, and what they type.
bool typeable(EditorKind kind)
{
    switch (kind) {
    case TextEditor:
    case NumberEditor:
    case DateEditor:
    case TimeEditor:
    case DateTimeEditor:
    case MemoEditor:
    case ComboEditor:
    case CheckEditor:
    case ProgressEditor:
    case LookupEditor:
    case DelegateEditor:
        return true;
    default:
        return false;
    }
}

void type(EditorKind kind, QWidget *focus)
{
    switch (kind) {
    case NumberEditor: QTest::keyClicks(focus, QStringLiteral("42")); break;
    case DateEditor: QTest::keyClicks(focus, QStringLiteral("17/04/2025")); break;
    case TimeEditor: QTest::keyClicks(focus, QStringLiteral("17:45")); break;
    case DateTimeEditor: QTest::keyClicks(focus, QStringLiteral("17/04/2025 17:45")); break;
    case ComboEditor: QTest::keyClick(focus, Qt::Key_G); break;
    case CheckEditor: QTest::keyClick(focus, Qt::Key_Space); break;
    case ProgressEditor: QTest::keyClick(focus, Qt::Key_Up); break;
    case LookupEditor: QTest::keyClick(focus, Qt::Key_C); break;
    default: QTest::keyClicks(focus, QStringLiteral("Typed")); break;
    }
}

QVariant typedValue(EditorKind kind, const QVariant &old)
{
    switch (kind) {
    case NumberEditor: return 42.0;
    case DateEditor: return QDate(2025, 4, 17);
    case TimeEditor: return QTime(17, 45);
    case DateTimeEditor: return QDateTime(QDate(2025, 4, 17), QTime(17, 45));
    // The memo puts the cursor after its text; a delegate's line keeps its text too.
    case MemoEditor:
    case DelegateEditor: return QString(old.toString() + QLatin1String("Typed"));
    case ComboEditor: return QStringLiteral("Green");
    case CheckEditor: return !old.toBool();
    case ProgressEditor: return old.toDouble() + 1;
    case LookupEditor: return 3;
    default: return QStringLiteral("Typed");
    }
}

// A value as the comparison reads it: its type and text, so that a date kept as text differs.
QString valueText(EditorKind kind, const QVariant &value)
{
    QString text;
    switch (kind) {
    case NumberEditor:
    case ProgressEditor: text = QString::number(value.toDouble(), 'f', 2); break;
    case DateEditor: text = value.toDate().toString(Qt::ISODate); break;
    case TimeEditor: text = value.toTime().toString(QStringLiteral("HH:mm")); break;
    case DateTimeEditor: text = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")); break;
    case LookupEditor: return QString::number(value.toInt());
    // The memo takes Enter and Tab as text: they may follow what was typed.
    case MemoEditor: text = value.toString().trimmed(); break;
    default: text = value.toString(); break;
    }
    return QString::fromLatin1(value.metaType().name()) + QLatin1Char(' ') + text;
}

void press(Way way)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    switch (way) {
    case ByDown: QTest::keyClick(focus, Qt::Key_Down); break;
    case ByUp: QTest::keyClick(focus, Qt::Key_Up); break;
    case ByLeft: QTest::keyClick(focus, Qt::Key_Left); break;
    case ByRight: QTest::keyClick(focus, Qt::Key_Right); break;
    case ByPageDown: QTest::keyClick(focus, Qt::Key_PageDown); break;
    case ByPageUp: QTest::keyClick(focus, Qt::Key_PageUp); break;
    case ByHome: QTest::keyClick(focus, Qt::Key_Home); break;
    case ByEnd: QTest::keyClick(focus, Qt::Key_End); break;
    case ByTab: QTest::keyClick(focus, Qt::Key_Tab); break;
    case ByEnter: QTest::keyClick(focus, Qt::Key_Return); break;
    default: break;
    }
}

// Moves the way given, from the focused cell of the record; false with a reason where the way cannot be
// taken in the window as it is.
bool move(AppWindow *w, Way way, const QModelIndex &record, QString *why)
{
    GridViewBase *view = w->view();
    switch (way) {
    case ByClickElsewhere: {
        // The name cell of the first other record shown.
        const int nameColumn = view->getColumnIndex(w->nameColumn());
        for (int r = 0; r < view->getRowCount(); ++r) {
            const GridRow row = view->getRow(r);
            if (row.type() != GridRow::DataRow || row.modelIndex(0) == record)
                continue;
            const QRect rect = shownCellRect(w->grid, r, nameColumn);
            if (rect.isEmpty())
                continue;
            clickAt(w->grid->gridViewport(), rect.center());
            return true;
        }
        *why = QStringLiteral("no other record is shown");
        return false;
    }
    case ByCollapse: {
        const QPoint point = record.parent().isValid() ? w->branchPoint(record.parent()) : w->groupButtonPoint(record);
        if (point.isNull()) {
            *why = QStringLiteral("the record's parent or group is not shown");
            return false;
        }
        clickAt(w->grid->gridViewport(), point);
        return true;
    }
    case ByFilter:
        w->filterOut(record);
        return true;
    case BySort:
        w->nameColumn()->setSortOrder(Orvane::SortDescending);
        return true;
    case ByScroll:
        if (QScrollBar *bar = view->verticalScrollBar())
            bar->setValue(bar->maximum());
        return true;
    default:
        press(way);
        return true;
    }
}

// Empty when the window is as the invariants want it after a move.
QString brokenInvariant(AppWindow *w)
{
    if (!w->focusInGrid()) {
        QWidget *focus = QApplication::focusWidget();
        return QStringLiteral("the keyboard focus went to %1")
            .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                       : QStringLiteral("nothing"));
    }
    if (!w->fired.isEmpty())
        return QStringLiteral("the window's commands ran: %1").arg(w->fired.join(QLatin1String(", ")));
    const QString placement = w->editorPlacement();
    if (!placement.isEmpty())
        return placement;
    if (!w->errors.isEmpty())
        return QStringLiteral("errors: %1").arg(w->errors.join(QLatin1String(", ")));
    return QString();
}

// The ways of opening an editor and leaving it without a change.
enum Leave
{
    ByEnterEnter,
    ByF2Escape,
    ByClickInOut,
    LeaveCount
};

const char *leaveName(Leave leave)
{
    static const char *const Names[] = {"Enter, Enter", "F2, Escape", "click in and out"};
    return Names[leave];
}

// What the opened cell holds: nothing, an empty text, a number as text in a German locale, an integer.
enum Held
{
    HeldNull,
    HeldEmptyText,
    HeldLocaleText,
    HeldInteger,
    HeldCount
};

const char *heldName(Held held)
{
    static const char *const Names[] = {"null", "empty text", "\"2,49\" as text", "int"};
    return Names[held];
}

QVariant heldValue(Held held)
{
    switch (held) {
    case HeldNull: return QVariant();
    case HeldEmptyText: return QVariant(QString(QLatin1String("")));
    case HeldLocaleText: return QVariant(QStringLiteral("2,49"));
    default: return QVariant(3);
    }
}

// Opens the focused cell and leaves it the way given; false with a reason where it cannot be done.
bool openAndLeave(GridBase *grid, Leave leave, int row, int column, const std::function<bool()> &clickElsewhere,
                  QString *why)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus) {
        *why = QStringLiteral("nothing has the focus");
        return false;
    }
    switch (leave) {
    case ByEnterEnter:
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return true;
    case ByF2Escape:
        QTest::keyClick(focus, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return true;
    default: {
        const QRect rect = shownCellRect(grid, row, column);
        if (rect.isEmpty()) {
            *why = QStringLiteral("the cell is not shown");
            return false;
        }
        clickAt(grid->gridViewport(), rect.center());
        if (!clickElsewhere()) {
            *why = QStringLiteral("no other record is shown");
            return false;
        }
        return true;
    }
    }
}

// An SQLite table of a ledger whose cells hold what an application finds in one: NULLs, empty texts,
// numbers written as text, integers in real columns; shown in a table whose columns choose their editors.
class LedgerWindow
{
public:
    static constexpr int Columns = 7; // id, name, amount, qty, day, paid, note
    static constexpr int PaidColumn = 5;
    static const char *columnName(int column)
    {
        static const char *const Names[] = {"id", "name", "amount", "qty", "day", "paid", "note"};
        return Names[column];
    }

    ~LedgerWindow()
    {
        grid.reset();
        model.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(Connection), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(Connection));
    }

    bool open()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(Connection));
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open())
            return false;
        QSqlQuery query(db);
        const QStringList statements{
            QStringLiteral("CREATE TABLE ledger (id INTEGER PRIMARY KEY, name TEXT, amount REAL, qty INTEGER, "
                           "day DATE, paid BOOLEAN, note TEXT)"),
            QStringLiteral("INSERT INTO ledger VALUES (1, 'Rent', 750.5, 1, '2024-05-01', 1, 'May')"),
            QStringLiteral("INSERT INTO ledger VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO ledger VALUES (3, '', '', '', '', '', '')"),
            QStringLiteral("INSERT INTO ledger VALUES (4, 'Bread', '2,49', '3,5', '11.05.2024', 'ja', 2)"),
            QStringLiteral("INSERT INTO ledger VALUES (5, 7, 3, 2, 20240511, 0, 4.5)"),
            QStringLiteral("INSERT INTO ledger VALUES (6, 'Milk', 1.19, 2, '2024-05-02', 0, 'last')")};
        for (const QString &statement : statements) {
            if (!query.exec(statement))
                return false;
        }
        model.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("ledger"), nullptr));
        if (!model)
            return false;
        model->setEditStrategy(QSqlTableModel::OnFieldChange);
        grid = std::make_unique<Grid>();
        grid->setViewType(Grid::TableView);
        grid->rootView()->setModel(model.get());
        grid->resize(900, 400);
        grid->show();
        grid->activateWindow();
        return QTest::qWaitForWindowActive(grid.get());
    }

    // The table as SQLite holds it, each cell quoted with its type showing ('2,49' is text, 2.49 a number).
    QStringList stored() const
    {
        QStringList cells;
        QSqlQuery query(QSqlDatabase::database(QLatin1String(Connection), false));
        if (!query.exec(QStringLiteral("SELECT quote(id), quote(name), quote(amount), quote(qty), quote(day), "
                                       "quote(paid), quote(note) FROM ledger ORDER BY id")))
            return {query.lastError().text()};
        while (query.next()) {
            for (int c = 0; c < Columns; ++c)
                cells << QStringLiteral("%1 %2: %3").arg(query.value(0).toString(), QLatin1String(columnName(c)),
                                                        query.value(c).toString());
        }
        return cells;
    }

    GridViewBase *view() const { return grid->rootView(); }
    int rowIndexOf(int modelRow) const
    {
        const GridRow row = view()->modelController()->getGridRowByModelIndex(model->index(modelRow, 0));
        return row.isValid() ? row.rowIndex() : -1;
    }

    static constexpr const char *Connection = "tst_gridmovingsweep_ledger";
    std::unique_ptr<QSqlTableModel> model;
    std::unique_ptr<Grid> grid;
};

std::unique_ptr<LedgerWindow> &ledger()
{
    static std::unique_ptr<LedgerWindow> window;
    return window;
}

} // namespace

class tst_GridMovingSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    }
    // The windows go while the application is still there.
    void cleanupTestCase()
    {
        windows().clear();
        ledger().reset();
    }

    // The focus comes to a cell from the keyboard, as the moving keys bring it (opening the editors that
    // open so), and moves on: no value changes, and nothing changed waits in an editor either.
    void moving_data()
    {
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("way");
        for (int run = 0; run < RunCount; ++run) {
            for (int kind = 0; kind < EditorKindCount; ++kind) {
                if (run == FilledLaterRun && !choosesByValue(EditorKind(kind)))
                    continue;
                for (int way = 0; way < WayCount; ++way) {
                    if (way == ByCollapse && !hasCollapse(Run(run)))
                        continue;
                    QTest::addRow("%s, %s, %s", runName(Run(run)), editorKindName(EditorKind(kind)), wayName(Way(way)))
                        << run << kind << way;
                }
            }
        }
    }

    void moving()
    {
        QFETCH(int, run);
        QFETCH(int, kind);
        QFETCH(int, way);
        AppWindow *w = windowFor(Run(run));
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        const QModelIndex record = w->editedIndex();
        const int column = w->columnIndex(EditorKind(kind));
        QVERIFY(view->setCellFocus(w->rowIndexOf(record), column));
        w->grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->focusInGrid());
        // As a moving key brings the focus.
        view->setCellFocus(w->rowIndexOf(record), column, Qt::NoModifier, GridEditor::ActivateByKeyboardFocus);
        QTRY_VERIFY(w->focusInGrid());
        const QVariantList before = w->values();
        QString why;
        if (!move(w, Way(way), record, &why))
            QFAIL(qPrintable(why));
        // The layout and clip pass that follow a change run once control is back in the event loop.
        QString broken;
        QTRY_VERIFY2_WITH_TIMEOUT((broken = brokenInvariant(w)).isEmpty(), qPrintable(broken), 1000);
        QVERIFY2(!view->activeEditor() || !view->activeEditor()->isContextModified(),
                 "moving changed the value of an open editor");
        view->hideEditor();
        if (!w->holds(before))
            QCOMPARE(AppWindow::describe(w->values()), AppWindow::describe(before));
        QVERIFY2(w->holds(before), "a value changed its type, its text reading the same");
    }

    // An editor opened and left without a change leaves the value as the model holds it: nothing stays
    // nothing, a text stays a text, an integer in a column of real numbers stays an integer.
    void openedAndLeft_data()
    {
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("leave");
        QTest::addColumn<int>("held");
        for (int run : {TableRun, CardsRun, TreeRun}) {
            for (int kind = 0; kind < EditorKindCount; ++kind) {
                for (int leave = 0; leave < LeaveCount; ++leave) {
                    // A click on a check box is a change, and so is Enter in a memo, which takes it as text.
                    if ((leave == ByClickInOut && kind == CheckEditor) || (leave == ByEnterEnter && kind == MemoEditor))
                        continue;
                    for (int held = 0; held < HeldCount; ++held) {
                        if (run != TableRun && held != HeldNull && held != HeldLocaleText)
                            continue;
                        QTest::addRow("%s, %s, %s, %s", runName(Run(run)), editorKindName(EditorKind(kind)),
                                      leaveName(Leave(leave)), heldName(Held(held)))
                            << run << kind << leave << held;
                    }
                }
            }
        }
    }

    void openedAndLeft()
    {
        QFETCH(int, run);
        QFETCH(int, kind);
        QFETCH(int, leave);
        QFETCH(int, held);
        const QLocale locale;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restoreLocale = qScopeGuard([&locale] { QLocale::setDefault(locale); });
        AppWindow *w = windowFor(Run(run));
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        const QModelIndex record = w->editedIndex();
        const QModelIndex cell = w->cellIndex(record, EditorKind(kind));
        QVERIFY(w->model().setData(cell, heldValue(Held(held)), Qt::EditRole));
        const int column = w->columnIndex(EditorKind(kind));
        QVERIFY(view->setCellFocus(w->rowIndexOf(record), column));
        w->grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->focusInGrid());
        const QVariantList before = w->values();
        QString why;
        const auto clickElsewhere = [w, record, &why] { return move(w, ByClickElsewhere, record, &why); };
        if (!openAndLeave(w->grid, Leave(leave), w->rowIndexOf(record), column, clickElsewhere, &why))
            QFAIL(qPrintable(why));
        QString broken;
        QTRY_VERIFY2_WITH_TIMEOUT((broken = brokenInvariant(w)).isEmpty(), qPrintable(broken), 1000);
        QVERIFY2(!view->activeEditor() || !view->activeEditor()->isContextModified(),
                 "an editor left unchanged holds a changed value");
        view->hideEditor();
        if (!w->holds(before))
            QCOMPARE(AppWindow::describe(w->values()), AppWindow::describe(before));
        QVERIFY2(w->holds(before), "a value changed its type, its text reading the same");
    }

    // The same over an SQLite table whose columns chose their editors: the database holds what it held.
    void openedAndLeftInADatabase_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("leave");
        const char *const records[] = {"values", "nulls", "empty texts", "texts", "other types"};
        for (int record = 0; record < 5; ++record) {
            for (int column = 1; column < LedgerWindow::Columns; ++column) {
                for (int leave = 0; leave < LeaveCount; ++leave) {
                    // The BOOLEAN column is a check box, on which a click is a change.
                    if (leave == ByClickInOut && column == LedgerWindow::PaidColumn)
                        continue;
                    QTest::addRow("%s, %s, %s", records[record], LedgerWindow::columnName(column),
                                  leaveName(Leave(leave)))
                        << record << column << leave;
                }
            }
        }
    }

    void openedAndLeftInADatabase()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(int, leave);
        const QLocale locale;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restoreLocale = qScopeGuard([&locale] { QLocale::setDefault(locale); });
        if (!ledger()) {
            ledger() = std::make_unique<LedgerWindow>();
            if (!ledger()->open()) {
                ledger().reset();
                QFAIL("the ledger could not be set up");
            }
        }
        LedgerWindow *w = ledger().get();
        GridViewBase *view = w->view();
        view->hideEditor();
        const QStringList before = w->stored();
        const int row = w->rowIndexOf(record);
        const int columnIndex = view->getColumnIndex(view->getColumnByModelColumn(column));
        QVERIFY(row >= 0 && columnIndex >= 0);
        QVERIFY(view->setCellFocus(row, columnIndex));
        w->grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(QApplication::focusWidget() && w->grid->isAncestorOf(QApplication::focusWidget()));
        const auto clickElsewhere = [w, view] {
            // The name of the last record, which no row of the sweep opens.
            const QRect rect = shownCellRect(w->grid.get(), w->rowIndexOf(5),
                                             view->getColumnIndex(view->getColumnByModelColumn(1)));
            if (rect.isEmpty())
                return false;
            clickAt(w->grid->gridViewport(), rect.center());
            return true;
        };
        QString why;
        if (!openAndLeave(w->grid.get(), Leave(leave), row, columnIndex, clickElsewhere, &why))
            QFAIL(qPrintable(why));
        QTRY_VERIFY(!view->activeEditor() || !view->activeEditor()->isContextModified());
        view->hideEditor();
        QVERIFY(w->model->submitAll());
        QCOMPARE(w->stored(), before);
    }

    // The user types a new value and moves: the value reaches the record; for a scroll or a sort the
    // edit may also stay open on its own record, and a memo keeps Enter and Tab as text.
    void typing_data()
    {
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("way");
        for (int run = 0; run < RunCount; ++run) {
            for (int kind = 0; kind < EditorKindCount; ++kind) {
                if (!typeable(EditorKind(kind)) || (run == FilledLaterRun && !choosesByValue(EditorKind(kind))))
                    continue;
                for (int way = 0; way < WayCount; ++way) {
                    if (way == ByCollapse && !hasCollapse(Run(run)))
                        continue;
                    // The arrows and page keys are the open editor's but in a text line or a check box.
                    const bool lineOrBox = kind == TextEditor || kind == CheckEditor || kind == DelegateEditor;
                    if (way <= ByEnd && !(lineOrBox && (way == ByUp || way == ByDown)))
                        continue;
                    QTest::addRow("%s, %s, %s", runName(Run(run)), editorKindName(EditorKind(kind)), wayName(Way(way)))
                        << run << kind << way;
                }
            }
        }
    }

    void typing()
    {
        QFETCH(int, run);
        QFETCH(int, kind);
        QFETCH(int, way);
        AppWindow *w = windowFor(Run(run));
        QVERIFY2(w, "the window could not be set up");
        w->restore();
        GridViewBase *view = w->view();
        const QModelIndex record = w->editedIndex();
        const QModelIndex cell = w->cellIndex(record, EditorKind(kind));
        const int column = w->columnIndex(EditorKind(kind));
        QVERIFY(view->setCellFocus(w->rowIndexOf(record), column));
        w->grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->focusInGrid());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        QCOMPARE(w->editedRecord(), record);
        const GridColumnBase *editedColumn = w->editedColumn();
        const QVariant expected = typedValue(EditorKind(kind), cell.data(Qt::EditRole));
        type(EditorKind(kind), QApplication::focusWidget());
        QVERIFY(view->isEditing());
        // A delegate's widget keeps the value until the edit stops; Space stores a tick at once.
        if (kind == CheckEditor)
            QCOMPARE(valueText(EditorKind(kind), cell.data(Qt::EditRole)), valueText(EditorKind(kind), expected));
        else
            QVERIFY(kind == DelegateEditor || view->activeEditor()->isContextModified());
        QString why;
        if (!move(w, Way(way), record, &why))
            QFAIL(qPrintable(why));
        QString broken;
        QTRY_VERIFY2_WITH_TIMEOUT((broken = brokenInvariant(w)).isEmpty(), qPrintable(broken), 1000);
        const bool stillOpen = view->isEditing() && w->editedRecord() == record && w->editedColumn() == editedColumn;
        if (stillOpen) {
            const bool mayStay = way == BySort || way == ByScroll
                                 || (kind == MemoEditor && (way == ByEnter || way == ByTab));
            QVERIFY2(mayStay, "the edit is still open after the move");
            QVERIFY(kind == DelegateEditor || kind == CheckEditor || view->activeEditor()->isContextModified());
            QVERIFY(view->closeEditor());
        }
        QCOMPARE(valueText(EditorKind(kind), cell.data(Qt::EditRole)), valueText(EditorKind(kind), expected));
    }
};

QTEST_MAIN(tst_GridMovingSweep)
#include "tst_gridmovingsweep.moc"
