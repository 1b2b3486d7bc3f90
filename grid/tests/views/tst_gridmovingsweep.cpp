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
#include "applicationwindowsupport.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>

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
    void cleanupTestCase() { windows().clear(); }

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
        // A delegate's widget keeps the value until the edit stops.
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
            QVERIFY(kind == DelegateEditor || view->activeEditor()->isContextModified());
            QVERIFY(view->closeEditor());
        }
        QCOMPARE(valueText(EditorKind(kind), cell.data(Qt::EditRole)), valueText(EditorKind(kind), expected));
    }
};

QTEST_MAIN(tst_GridMovingSweep)
#include "tst_gridmovingsweep.moc"
