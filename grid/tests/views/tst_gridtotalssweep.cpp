// The totals a user reads, after every step of a working session: a stock
// list over an SQLite file empty at the first start, the same list imported
// from a CSV file (C and German texts) and an application's own model whose
// amounts show as currency text. The session filters, widens and removes the
// filter in the same turn as a paint and at a user's pace, groups and
// collapses, and quits and starts again over the same file, typing a date.
// After each step the painted footer and group cells, and the texts the
// receivers were given, are compared with totals worked out from the model.
#include "viewstestsupport.h"
#include "../textrecorder.h"

#include "griddatetimeeditor.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridrowslayoutengine.h"
#include "gridsqlsupport.h"
#include "gridsummaryprimitives.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QDateTimeEdit>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Columns of every model: code, shelf, amount, done (and received, a date, in the table).
enum Column { Code = 0, Shelf = 1, Amount = 2, Done = 3, Received = 4 };

// The stock: twelve amounts, most with fractions, three of them done; the
// totals have fractions too (38.75, 7.5 done) but for one shelf's (18).
const double Amounts[] = {7.5, 0.25, 3, 1.75, 2.5, 4.5, 0.5, 6.25, 1, 2.75, 3.5, 5.25};
constexpr int StockRows = 12;

bool isDone(int row)
{
    return row % 4 == 1;
}

// An application's own model: the amount shows as currency text ("$12.50")
// and its edit role holds the number.
class LedgerModel : public QAbstractTableModel
{
public:
    struct Line
    {
        QString code;
        QString shelf;
        double amount = 0.0;
        QString done;
    };
    QList<Line> lines;

    void append(const Line &line)
    {
        beginInsertRows(QModelIndex(), int(lines.size()), int(lines.size()));
        lines.append(line);
        endInsertRows();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(lines.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const names[] = {"Code", "Shelf", "Amount", "Done"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
            return QLatin1String(names[section]);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= lines.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        const Line &line = lines.at(index.row());
        switch (index.column()) {
        case Code:
            return line.code;
        case Shelf:
            return line.shelf;
        case Amount:
            if (role == Qt::EditRole)
                return line.amount;
            return QStringLiteral("$%1").arg(line.amount, 0, 'f', 2);
        case Done:
            return line.done;
        default:
            return QVariant();
        }
    }
};

// What the grid is filtered to: every row, or the done ones.
enum class Shown { All, DoneOnly };

// The texts a summary cell draws when it paints.
QStringList printedTexts(GridSummaryCellPrimitive *cell, const QFont &font)
{
    if (!cell)
        return {};
    TextRecorder recorder(cell->size());
    QPainter painter(&recorder);
    painter.setFont(font);
    cell->print(painter);
    painter.end();
    return recorder.texts();
}

// While it lives, the offscreen platform's notes that it lacks what a popup
// window asks for (raise, grabs, masks) are dropped; every other message goes
// on to the test's own handler.
struct PlatformNotesDropped
{
    static inline QtMessageHandler previous = nullptr;
    PlatformNotesDropped() { previous = qInstallMessageHandler(&drop); }
    ~PlatformNotesDropped() { qInstallMessageHandler(previous); }
    static void drop(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
            return;
        previous(type, context, message);
    }
};

// One start of the application: its model and grid, set up as it sets them up.
class Session
{
public:
    Session(const QString &kind, const QLocale &locale, const QString &connection)
        : m_kind(kind), m_locale(locale)
    {
        if (kind == QLatin1String("sqlite")) {
            QSqlDatabase db = QSqlDatabase::database(connection);
            m_sql.reset(GridSQLSupport::createSQLModel(db, QStringLiteral("stock"), nullptr));
            m_model = m_sql.get();
        } else if (kind == QLatin1String("csv")) {
            m_items = std::make_unique<QStandardItemModel>(0, 4);
            m_items->setHorizontalHeaderLabels(
                {QStringLiteral("Code"), QStringLiteral("Shelf"), QStringLiteral("Amount"), QStringLiteral("Done")});
            m_model = m_items.get();
        } else {
            m_ledger = std::make_unique<LedgerModel>();
            m_model = m_ledger.get();
        }
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model,
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
        grid = std::make_unique<Grid>();
        grid->resize(900, 640);
        grid->setViewType(Grid::TableView);
        view = grid->rootView();
        view->setModel(m_model);
        view->options().setFooterSummaryVisible(true);
        view->options().setGroupSummaryPlace(GridViewOptions::SummaryRow);
        column(Code)->setFooterSummary(GridSummary::Count);
        column(Amount)->setFooterSummary(GridSummary::Sum);
        for (int c = 0; c < 4; ++c)
            column(c)->setWidth(c == Amount ? 260 : 140);
        QObject::connect(view, &GridViewBase::summaryFooterTextChanging, view, [this](SummaryTextEventArgs *args) {
            if (args->dataBinding() != column(Amount)->dataBinding())
                return;
            footerAsked = args->text();
            args->setText(QStringLiteral("Total ") + args->text());
        });
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
    }
    ~Session()
    {
        grid.reset();
        m_tester.reset();
    }

    QAbstractItemModel *model() const { return m_model; }
    QSqlTableModel *sqlModel() const { return m_sql.get(); }
    GridColumn *column(int modelColumn) const
    {
        return qobject_cast<GridColumn *>(view->getColumnByModelColumn(modelColumn));
    }

    // The stock as the application brings it in: rows into the table, the
    // lines of a CSV file as text, or its own records.
    void load()
    {
        for (int r = 0; r < StockRows; ++r) {
            const QString code = QStringLiteral("C%1").arg(r + 1, 2, 10, QLatin1Char('0'));
            const QString shelf = r % 2 ? QStringLiteral("B") : QStringLiteral("A");
            const QString done = isDone(r) ? QStringLiteral("yes") : QStringLiteral("no");
            const QString amount = m_locale.toString(Amounts[r], 'f', QLocale::FloatingPointShortest);
            if (m_sql) {
                const int row = m_sql->rowCount();
                if (!m_sql->insertRow(row))
                    errors << QStringLiteral("insert %1: %2").arg(row).arg(m_sql->lastError().text());
                m_sql->setData(m_sql->index(row, Code), code);
                m_sql->setData(m_sql->index(row, Shelf), shelf);
                m_sql->setData(m_sql->index(row, Amount), amount);
                m_sql->setData(m_sql->index(row, Done), done);
                m_sql->setData(m_sql->index(row, Received), QDate(2026, 12, 18).addDays(-r));
                // Row by row, as the model's default strategy takes them.
                if (!m_sql->submitAll())
                    errors << m_sql->lastError().text();
            } else if (m_items) {
                const QString line = QStringList{code, shelf, amount, done}.join(QLatin1Char(';'));
                QList<QStandardItem *> items;
                for (const QString &field : line.split(QLatin1Char(';')))
                    items << new QStandardItem(field);
                m_items->appendRow(items);
            } else {
                m_ledger->append({code, shelf, Amounts[r], done});
            }
        }
    }

    // The amount of a model row, read from what the model holds.
    double amountOf(int row) const
    {
        const QVariant held = m_model->index(row, Amount).data(Qt::EditRole);
        if (held.typeId() == QMetaType::Double)
            return held.toDouble();
        const QString text = held.toString().trimmed();
        bool ok = false;
        const double c = QLocale::c().toDouble(text, &ok);
        if (ok)
            return c;
        const double local = m_locale.toDouble(text, &ok);
        return ok ? local : 0.0;
    }

    QString sumText(double sum) const
    {
        return QStringLiteral("SUM=") + m_locale.toString(sum, 'f', sum != std::trunc(sum) ? 2 : 0);
    }

    // What the grid should show for the rows the filter keeps.
    struct Totals
    {
        QString sum;
        QString count;
        QMap<QString, QString> groups; // shelf → its sum
    };
    Totals expected(Shown shown) const
    {
        double sum = 0.0;
        int count = 0;
        QMap<QString, double> groups;
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (shown == Shown::DoneOnly && m_model->index(r, Done).data().toString() != QLatin1String("yes"))
                continue;
            sum += amountOf(r);
            ++count;
            groups[m_model->index(r, Shelf).data().toString()] += amountOf(r);
        }
        Totals totals{sumText(sum), QString::number(count), {}};
        for (auto it = groups.cbegin(); it != groups.cend(); ++it)
            totals.groups.insert(it.key(), sumText(it.value()));
        return totals;
    }

    GridSummaryCellPrimitive *footerCell(int modelColumn) const
    {
        auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
        return footer ? footer->engine()->cell(column(modelColumn)) : nullptr;
    }

    // The group rows laid out, by their shelf, with their amount cell.
    QMap<QString, GridSummaryCellPrimitive *> groupCells() const
    {
        QMap<QString, GridSummaryCellPrimitive *> cells;
        GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        for (int i = 0; engine && i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->item(i);
            GridSummaryLayoutEngine *summary = item->summaryLayoutEngine();
            if (item->kind() != GridRowLayoutItem::GroupRowKind || !summary)
                continue;
            GridModelGroup *group = item->row().modelGroup();
            if (group)
                cells.insert(group->value.toString(), summary->cell(column(Amount)));
        }
        return cells;
    }

    // The faults of what the grid shows once the step's call returned and
    // one turn of the event loop ran, and of what the receivers were given.
    QStringList check(const QString &step, Shown shown, bool grouped)
    {
        QCoreApplication::processEvents();
        grid->grab();
        QStringList faults;
        const Totals totals = expected(shown);
        const QString total = QStringLiteral("Total ") + totals.sum;
        const QFont font = view->getColumnFont(column(Amount));
        // Painted at once: the current total, asked for or not yet.
        const QStringList painted = printedTexts(footerCell(Amount), font);
        if (painted != QStringList{totals.sum} && painted != QStringList{total})
            faults << QStringLiteral("%1: the footer painted %2, the rows total %3")
                          .arg(step, painted.join(QLatin1Char('|')), totals.sum);
        if (footerCell(Code) && footerCell(Code)->text() != totals.count)
            faults << QStringLiteral("%1: the footer counts %2 of %3 rows")
                          .arg(step, footerCell(Code)->text(), totals.count);
        if (grouped) {
            const QMap<QString, GridSummaryCellPrimitive *> cells = groupCells();
            if (cells.keys() != totals.groups.keys())
                faults << QStringLiteral("%1: group rows %2, expected %3")
                              .arg(step, cells.keys().join(QLatin1Char(',')),
                                   totals.groups.keys().join(QLatin1Char(',')));
            for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
                const QStringList drawn = printedTexts(it.value(), font);
                const QString want = totals.groups.value(it.key());
                if (drawn != QStringList{want})
                    faults << QStringLiteral("%1: group %2 painted %3, its rows total %4")
                                  .arg(step, it.key(), drawn.join(QLatin1Char('|')), want);
            }
        }
        // The receiver is given the current total after the paint, and its
        // answer is what shows: the signal waits for the next turn or two.
        const auto answeredNow = [&] {
            GridSummaryCellPrimitive *cell = footerCell(Amount);
            return footerAsked == totals.sum && cell && cell->text() == total;
        };
        for (int turn = 0; turn < 3 && !answeredNow(); ++turn)
            QCoreApplication::processEvents();
        const bool answered = answeredNow();
        if (!answered)
            faults << QStringLiteral("%1: the receiver was given %2 and the footer holds %3, the rows total %4")
                          .arg(step, footerAsked, footerCell(Amount) ? footerCell(Amount)->text() : QString(),
                               totals.sum);
        grid->grab();
        const QStringList repainted = printedTexts(footerCell(Amount), font);
        if (repainted != QStringList{total})
            faults << QStringLiteral("%1: the footer painted %2 after the receiver's answer %3")
                          .arg(step, repainted.join(QLatin1Char('|')), total);
        if (!errors.isEmpty())
            faults << QStringLiteral("%1: errors %2").arg(step, errors.join(QLatin1Char('|')));
        return faults;
    }

    GridFilter *filter() const { return view->filter(); }
    GridFilterGroupCondition *doneOnly() const
    {
        auto *group = new GridFilterGroupCondition(filter());
        group->addValue(Done, Qt::DisplayRole, QStringLiteral("yes"));
        return group;
    }
    GridFilterGroupCondition *everyRow() const
    {
        auto *group = new GridFilterGroupCondition(filter());
        group->addValue(Code, Qt::DisplayRole, QStringLiteral("none of them"), GridFilterCondition::FilterNotEqual);
        return group;
    }

    std::unique_ptr<Grid> grid;
    GridViewBase *view = nullptr;
    QString footerAsked;
    QStringList errors;

private:
    QString m_kind;
    QLocale m_locale;
    std::unique_ptr<QSqlTableModel> m_sql;
    std::unique_ptr<QStandardItemModel> m_items;
    std::unique_ptr<LedgerModel> m_ledger;
    QAbstractItemModel *m_model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace

class tst_GridTotalsSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void totalsAfterEachStep_data()
    {
        QTest::addColumn<QString>("kind"); // "sqlite", "csv", "formatted"
        QTest::addColumn<QString>("locale");
        QTest::newRow("SQLite, texts in C") << "sqlite" << "en_US";
        QTest::newRow("SQLite, German texts") << "sqlite" << "de_DE";
        QTest::newRow("CSV import, C") << "csv" << "en_US";
        QTest::newRow("CSV import, German") << "csv" << "de_DE";
        QTest::newRow("currency display") << "formatted" << "en_US";
        QTest::newRow("currency display, German") << "formatted" << "de_DE";
    }

    void totalsAfterEachStep()
    {
        QFETCH(QString, kind);
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const PlatformNotesDropped notes;
        const bool sqlite = kind == QLatin1String("sqlite");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString connection = QStringLiteral("totals");
        const auto dropConnection = qScopeGuard([&connection] { QSqlDatabase::removeDatabase(connection); });
        if (sqlite) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(dir.filePath(QStringLiteral("stock.db")));
            QVERIFY(db.open());
            QSqlQuery create(db);
            QVERIFY2(create.exec(QStringLiteral(
                         "CREATE TABLE stock(code TEXT, shelf TEXT, amount TEXT, done TEXT, received DATE)")),
                     qPrintable(create.lastError().text()));
        }
        QStringList faults;
        {
            Session first(kind, QLocale(locale), connection);
            first.grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(first.grid.get()));
            if (sqlite)
                faults << first.check(QStringLiteral("empty table"), Shown::All, false);
            first.load();
            faults << first.check(QStringLiteral("loaded"), Shown::All, false);
            walk(first, faults);
        }
        if (sqlite) {
            // The next start over the same file, as the application sets itself up again.
            Session second(kind, QLocale(locale), connection);
            second.grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(second.grid.get()));
            faults << second.check(QStringLiteral("second start"), Shown::All, false);
            GridEditorRepository *received = second.column(Received)->editorRepository();
            if (!qobject_cast<GridDateEditorRepository *>(received))
                faults << QStringLiteral("second start: the date column has a %1")
                              .arg(QLatin1String(received->metaObject()->className()));
            received->setEditorActivationPolicy(received->editorActivationPolicy()
                                                | GridEditor::ActivateByKeyPress_WithEating);
            // A date typed in the user's short form with its year in full.
            const QDate typed(2026, 12, 19);
            GridViewBase *view = second.view;
            QVERIFY(view->setCellFocus(0, view->getColumnIndex(second.column(Received))));
            second.grid->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(second.grid->hasFocus() || second.grid->isAncestorOf(QApplication::focusWidget()));
            const QString text = typed.toString(QLocale(locale).dateFormat(QLocale::ShortFormat).replace(
                QStringLiteral("yy"), QStringLiteral("yyyy")));
            for (const QChar c : text) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClicks(focus ? focus : second.grid.get(), QString(c));
            }
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : second.grid.get(), Qt::Key_Return);
            QTRY_VERIFY(!view->isEditing());
            QVERIFY(second.sqlModel()->submitAll());
            QSqlQuery stored(QSqlDatabase::database(connection));
            QVERIFY(stored.exec(QStringLiteral("SELECT received FROM stock ORDER BY code")));
            QStringList dates;
            while (stored.next())
                dates << stored.value(0).toString();
            QCOMPARE(dates.size(), StockRows);
            if (dates.first() != typed.toString(Qt::ISODate))
                faults << QStringLiteral("second start: \"%1\" typed is stored as \"%2\"").arg(text, dates.first());
            for (const QString &date : std::as_const(dates)) {
                if (!QDate::fromString(date, Qt::ISODate).isValid())
                    faults << QStringLiteral("second start: the table holds the date \"%1\"").arg(date);
            }
            faults << second.check(QStringLiteral("date typed"), Shown::All, false);
            walk(second, faults);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    // The steps of one start, each followed by a look at the totals.
    static void walk(Session &s, QStringList &faults)
    {
        GridFilter *filter = s.filter();
        const auto atOnce = [&](const QString &step, const std::function<void()> &widen, bool grouped) {
            filter->setCondition(s.doneOnly(), true);
            filter->setActive(true);
            // Printed, or grabbed for a preview, before the filter is put back.
            s.grid->grab();
            widen();
            faults << s.check(step, Shown::All, grouped);
        };
        // At once, by each way back an application or a user has.
        atOnce(QStringLiteral("filtered and made inactive at once"), [&] { filter->setActive(false); }, false);
        atOnce(QStringLiteral("filtered and emptied at once"),
               [&] { filter->setCondition(new GridFilterGroupCondition(filter)); }, false);
        atOnce(QStringLiteral("filtered and widened at once"), [&] {
            filter->setCondition(s.everyRow());
            filter->setActive(true);
        }, false);
        // The history's first entry keeps every row.
        filter->history()->clear();
        filter->setCondition(s.everyRow(), true);
        atOnce(QStringLiteral("filtered and back in the history at once"), [&] {
            filter->history()->setCurrentIndex(0);
        }, false);
        filter->setActive(false);
        faults << s.check(QStringLiteral("filter off"), Shown::All, false);
        // At a user's pace, through the column's filter popup and the find panel.
        if (!pickFilterValues(s.column(Done), s.grid.get(), {QStringLiteral("yes")}))
            faults << QStringLiteral("no filter popup");
        faults << s.check(QStringLiteral("popup: done only"), Shown::DoneOnly, false);
        if (!pickFilterValues(s.column(Done), s.grid.get(), {QStringLiteral("no")}))
            faults << QStringLiteral("no filter popup");
        faults << s.check(QStringLiteral("popup: every value"), Shown::All, false);
        s.view->find(QStringLiteral("yes"), Qt::CaseInsensitive, true);
        faults << s.check(QStringLiteral("find panel: yes"), Shown::DoneOnly, false);
        s.view->findClear();
        faults << s.check(QStringLiteral("find panel cleared"), Shown::All, false);
        s.view->find(QStringLiteral("yes"), Qt::CaseInsensitive, true);
        s.grid->grab();
        s.view->findClear();
        faults << s.check(QStringLiteral("find panel searched and cleared at once"), Shown::All, false);
        // Grouped by shelf, each group's sum in its row.
        GridModelDataBinding *amount = s.column(Amount)->dataBinding();
        s.column(Shelf)->setGroupIndex(0);
        s.view->modelController()->summary()->setGroupSetting(s.column(Shelf)->dataBinding(), amount,
                                                              amount->summaryRole(), GridSummary::Sum);
        s.view->expandAll();
        faults << s.check(QStringLiteral("grouped"), Shown::All, true);
        filter->setCondition(s.doneOnly());
        filter->setActive(true);
        faults << s.check(QStringLiteral("grouped, done only"), Shown::DoneOnly, true);
        filter->setActive(false);
        faults << s.check(QStringLiteral("grouped, filter off"), Shown::All, true);
        atOnce(QStringLiteral("grouped, filtered and made inactive at once"), [&] { filter->setActive(false); },
               true);
        s.view->collapseAll();
        faults << s.check(QStringLiteral("collapsed"), Shown::All, true);
        atOnce(QStringLiteral("collapsed, filtered and emptied at once"),
               [&] { filter->setCondition(new GridFilterGroupCondition(filter)); }, true);
        s.view->expandAll();
        faults << s.check(QStringLiteral("expanded"), Shown::All, true);
        s.view->clearGrouping();
        faults << s.check(QStringLiteral("ungrouped"), Shown::All, false);
    }
};

QTEST_MAIN(tst_GridTotalsSweep)
#include "tst_gridtotalssweep.moc"
