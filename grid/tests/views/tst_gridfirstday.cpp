// Columns an application sets up while its table is still empty, as it does
// on the first day: an SQLite bug tracker and time sheet started on an empty
// file, a file manager over QFileSystemModel (which always starts empty), a
// query model without rows and a model of the application's own. What the
// application gave the columns' editors holds once the first rows arrive.
#include "viewstestsupport.h"

#include "gridcheckboxeditor.h"
#include "griddatetimeeditor.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridnumericeditor.h"
#include "gridsqlsupport.h"
#include "gridstringeditor.h"
#include "gridsummaryprimitives.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QFileSystemModel>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtGui/QValidator>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QToolTip>

#include <memory>

namespace {

// An SQLite file of its own for one test, removed with it.
class Database
{
public:
    explicit Database(const QString &name)
        : m_connection(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_dir.filePath(name + QStringLiteral(".db")));
        m_open = m_dir.isValid() && db.open();
    }
    ~Database() { QSqlDatabase::removeDatabase(m_connection); }
    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection); }
    bool exec(const QString &statement) const
    {
        QSqlQuery q(db());
        return q.exec(statement);
    }
    QVariantList column(const QString &statement) const
    {
        QVariantList values;
        QSqlQuery q(db());
        if (!q.exec(statement))
            return {QStringLiteral("<%1>").arg(q.lastError().text())};
        while (q.next())
            values << q.value(0);
        return values;
    }
    // The first record a statement gives, each value as text ("NULL" for none).
    QStringList record(const QString &statement) const
    {
        QSqlQuery q(db());
        if (!q.exec(statement) || !q.next())
            return {QStringLiteral("<%1>").arg(q.lastError().text())};
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
        return values;
    }

private:
    QTemporaryDir m_dir;
    QString m_connection;
    bool m_open = false;
};

void keyClickFocused(QWidget *fallback, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : fallback, key, modifiers);
}

void keyClicksFocused(QWidget *fallback, const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClicks(focus ? focus : fallback, QString(c));
    }
}

// The grid's keyboard focus on a record's cell, as the user gives it.
bool focusCell(Grid *grid, const QModelIndex &record, int modelColumn)
{
    GridViewBase *view = grid->rootView();
    const GridRow row = view->modelController()->getGridRowByModelIndex(record);
    if (!row.isValid()
        || !view->setCellFocus(row.rowIndex(), view->getColumnIndex(view->getColumnByModelColumn(modelColumn))))
        return false;
    grid->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([grid] { return grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()); },
                           2000);
}

bool showGrid(Grid *grid)
{
    grid->resize(900, 400);
    grid->show();
    if (!QTest::qWaitForWindowExposed(grid))
        return false;
    grid->activateWindow();
    if (!QTest::qWaitForWindowActive(grid))
        return false;
    // The footer and the cells ask for the repositories as they paint.
    grid->grab();
    return true;
}

GridColumn *columnOf(Grid *grid, int modelColumn)
{
    return qobject_cast<GridColumn *>(grid->rootView()->getColumnByModelColumn(modelColumn));
}

} // namespace

class tst_GridFirstDay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support ).*")));
    }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A bug tracker over bugs(id, title, severity, estimate): the key is not
    // editable, F2 and typing open the title, the estimate takes 0 to 40, and
    // the application keeps the title's repository for its edit-mode switch.
    // "New bug" inserts a record and selects it; the settings hold, whether
    // the table had a row before or not.
    void bugTrackerKeepsItsSettings_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty table") << true;
        QTest::newRow("one bug already") << false;
    }

    void bugTrackerKeepsItsSettings()
    {
        QFETCH(bool, empty);
        Database database(QStringLiteral("bugs"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(QStringLiteral(
            "CREATE TABLE bugs(id INTEGER PRIMARY KEY, title TEXT, severity TEXT, estimate INTEGER)")));
        if (!empty)
            QVERIFY(database.exec(QStringLiteral("INSERT INTO bugs VALUES(1, 'Old', 'Low', 3)")));
        QSqlDatabase db = database.db();
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("bugs"), nullptr));
        QVERIFY(model);
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(model.get());
        QStringList errors;
        connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        int created = 0;
        connect(view, &GridViewBase::editorRepositoryCreated, view, [&created] { ++created; });

        GridEditorRepository *id = columnOf(&grid, 0)->editorRepository();
        GridEditorRepository *title = columnOf(&grid, 1)->editorRepository();
        GridEditorRepository *estimate = columnOf(&grid, 3)->editorRepository();
        QVERIFY(id && title && estimate);
        const QPointer<GridEditorRepository> keptTitle(title);
        id->setEditable(false);
        title->setEditorActivationPolicy(title->editorActivationPolicy() | GridEditor::ActivateByKeyPress_F2
                                         | GridEditor::ActivateByKeyPress_WithEating);
        QIntValidator hours(0, 40);
        estimate->setValidator(&hours);
        QVERIFY(showGrid(&grid));
        // Every column has its repository now; none is made again below.
        created = 0;

        // New bug.
        const int row = model->rowCount();
        QVERIFY(model->insertRow(row));
        const QModelIndex record = model->index(row, 0);
        QVERIFY(focusCell(&grid, record, 0));
        // The key opens nothing: the column is not editable.
        keyClickFocused(&grid, Qt::Key_Return);
        keyClicksFocused(&grid, QStringLiteral("7"));
        keyClickFocused(&grid, Qt::Key_Return);
        QVERIFY(!view->isEditing());
        QVERIFY(model->index(row, 0).data(Qt::EditRole).toInt() != 7);

        QVERIFY(focusCell(&grid, record, 1));
        keyClickFocused(&grid, Qt::Key_F2);
        QTRY_VERIFY(view->isEditing());
        keyClicksFocused(&grid, QStringLiteral("Crash on save"));
        keyClickFocused(&grid, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QCOMPARE(model->index(row, 1).data(Qt::EditRole), QVariant(QStringLiteral("Crash on save")));

        QVERIFY(focusCell(&grid, record, 3));
        keyClickFocused(&grid, Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        keyClicksFocused(&grid, QStringLiteral("99"));
        keyClickFocused(&grid, Qt::Key_Return);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Validation Error"));
        QVERIFY(view->isEditing());
        QVERIFY(model->index(row, 3).data(Qt::EditRole).toInt() != 99);
        keyClickFocused(&grid, Qt::Key_Backspace);
        keyClickFocused(&grid, Qt::Key_Backspace);
        keyClicksFocused(&grid, QStringLiteral("8"));
        keyClickFocused(&grid, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QCOMPARE(model->index(row, 3).data(Qt::EditRole).toInt(), 8);

        // The repository the application kept is the column's still, and its switch works.
        QVERIFY(keptTitle);
        QCOMPARE(columnOf(&grid, 1)->editorRepository(), title);
        title->setEditable(false);
        QVERIFY(!columnOf(&grid, 1)->editorRepository()->isEditable());
        QCOMPARE(created, 0);
        QCOMPARE(errors, QStringList());
        QVERIFY(model->submitAll());
        QCOMPARE(database.column(QStringLiteral("SELECT typeof(estimate) FROM bugs WHERE title = 'Crash on save'")),
                 QVariantList{QStringLiteral("integer")});
    }

    // The first value of an own model's column asks for a repository of the
    // kind the column had, or of another. The same kind keeps the object and
    // announces nothing; another kind gets what the application changed that
    // the kinds share, then editorRepositoryCreated, whose receiver has the
    // last word, and keeps its own defaults for the rest.
    void firstValueChoosesAgain_data()
    {
        QTest::addColumn<QVariant>("first");
        QTest::addColumn<bool>("sameKind");
        QTest::newRow("text") << QVariant(QStringLiteral("Paris")) << true;
        QTest::newRow("a number") << QVariant(2.5) << false;
        QTest::newRow("a tick") << QVariant(true) << false;
        QTest::newRow("a null number") << QVariant(QMetaType::fromType<double>()) << false;
    }

    void firstValueChoosesAgain()
    {
        QFETCH(QVariant, first);
        QFETCH(bool, sameKind);
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("value")});
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        GridColumn *column = columnOf(&grid, 1);
        GridEditorRepository *before = column->editorRepository();
        QVERIFY(qobject_cast<GridStringEditorRepository *>(before));
        const QPointer<GridEditorRepository> kept(before);
        const GridEditor::ActivationPolicy stringPolicy = before->editorActivationPolicy();
        QIntValidator validator(0, 9);
        const QIcon icon(QPixmap(8, 8));
        const QLocale german(QLocale::German, QLocale::Germany);
        before->setEditable(false);
        before->setAutoSelect(false);
        before->setValidator(&validator);
        before->setValidateOnEnter(false);
        before->setImmediatePost(true);
        before->setLocale(german);
        before->setIcon(icon);
        before->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        before->setHintVisible(false);

        struct Announced
        {
            GridEditorRepository *repository;
            bool editable;
            bool autoSelect;
            QValidator *validator;
        };
        QList<Announced> announced;
        connect(view, &GridViewBase::editorRepositoryCreated, view,
                [&announced, column](const GridColumn *c, GridEditorRepository *repository) {
                    if (c != column)
                        return;
                    announced.append({repository, repository->isEditable(), repository->autoSelect(),
                                      repository->validator()});
                    // The application's own word on the new repository.
                    repository->setEditable(true);
                });
        QVERIFY(showGrid(&grid));
        model.appendRow({new QStandardItem(QStringLiteral("first")), new QStandardItem});
        model.setData(model.index(0, 1), first, Qt::EditRole);
        grid.grab();
        QTRY_VERIFY(sameKind || !announced.isEmpty());
        GridEditorRepository *after = column->editorRepository();
        if (sameKind) {
            QVERIFY(kept);
            QCOMPARE(after, before);
            QCOMPARE(announced.size(), 0);
            QVERIFY(!after->isEditable());
            return;
        }
        QVERIFY(!kept);
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.first().repository, after);
        // Carried over before the signal.
        QCOMPARE(announced.first().editable, false);
        QCOMPARE(announced.first().autoSelect, false);
        QCOMPARE(announced.first().validator, &validator);
        // The receiver had the last word.
        QVERIFY(after->isEditable());
        QVERIFY(!after->autoSelect());
        QCOMPARE(after->validator(), &validator);
        QVERIFY(!after->validateOnEnter());
        QVERIFY(after->immediatePost());
        QCOMPARE(after->locale(), german);
        QCOMPARE(after->icon().cacheKey(), icon.cacheKey());
        QCOMPARE(after->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(!after->isHintVisible());
        // Left alone: the new kind's own.
        if (qobject_cast<GridCheckBoxEditorRepository *>(after)) {
            GridCheckBoxEditorRepository fresh;
            QCOMPARE(after->editorActivationPolicy(), fresh.editorActivationPolicy());
            QVERIFY(after->editorActivationPolicy() != stringPolicy);
        } else {
            QVERIFY(qobject_cast<GridNumericEditorRepository *>(after));
            QCOMPARE(after->editorActivationPolicy(), stringPolicy);
        }
    }

    // A repository made while only the empty new-item row exists chooses
    // again from the first row with a value, as one made without rows does.
    void madeBesideTheEmptyNewRowChoosesAgain()
    {
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("project"), QStringLiteral("hours")});
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->options().setNewRowPlace(Orvane::AtBeginning);
        QVERIFY(view->showNewRowEditor());
        QCOMPARE(model.rowCount(), 1);
        GridColumn *hours = columnOf(&grid, 1);
        QVERIFY(qobject_cast<GridStringEditorRepository *>(hours->editorRepository()));
        QVERIFY(showGrid(&grid));
        view->cancelNewRowEditor();
        QTRY_COMPARE(model.rowCount(), 0);
        QStandardItem *value = new QStandardItem;
        value->setData(2.5, Qt::EditRole);
        model.appendRow({new QStandardItem(QStringLiteral("Alpha")), value});
        grid.grab();
        QTRY_VERIFY(qobject_cast<GridNumericEditorRepository *>(hours->editorRepository()));
    }

    // A query model without rows: a field declared REAL or INTEGER gets its
    // number editor at once and keeps it; one declared as text, or not at
    // all, chooses again from the first row with a value.
    void queryModelChoosesByTheDeclaredType()
    {
        Database database(QStringLiteral("query"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(QStringLiteral("CREATE TABLE entries(hours REAL, minutes INTEGER, note TEXT, extra)")));
        QSqlQueryModel model;
        const QString select = QStringLiteral("SELECT hours, minutes, note, extra FROM entries");
        model.setQuery(select, database.db());
        QVERIFY(!model.lastError().isValid());
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        QList<const GridColumn *> created;
        connect(view, &GridViewBase::editorRepositoryCreated, view,
                [&created](const GridColumn *column, GridEditorRepository *) { created << column; });
        QVERIFY(showGrid(&grid));
        auto *hours = qobject_cast<GridNumericEditorRepository *>(columnOf(&grid, 0)->editorRepository());
        auto *minutes = qobject_cast<GridNumericEditorRepository *>(columnOf(&grid, 1)->editorRepository());
        QVERIFY(hours);
        QVERIFY(minutes);
        QCOMPARE(minutes->decimals(), 0);
        QVERIFY(qobject_cast<GridStringEditorRepository *>(columnOf(&grid, 2)->editorRepository()));
        QVERIFY(qobject_cast<GridStringEditorRepository *>(columnOf(&grid, 3)->editorRepository()));
        created.clear();

        QVERIFY(database.exec(QStringLiteral("INSERT INTO entries VALUES(7.5, 3, 'Planning', 12)")));
        model.setQuery(select, database.db());
        grid.grab();
        QTRY_VERIFY(qobject_cast<GridNumericEditorRepository *>(columnOf(&grid, 3)->editorRepository()));
        QCOMPARE(columnOf(&grid, 0)->editorRepository(), hours);
        QCOMPARE(columnOf(&grid, 1)->editorRepository(), minutes);
        QCOMPARE(created, QList<const GridColumn *>{columnOf(&grid, 3)});
    }

    // A to-do list over todo(title TEXT, done BOOLEAN, minutes INTEGER):
    // SQLite hands back every stored BOOLEAN and INTEGER as a 64-bit number,
    // yet the columns are what the table declares at every start, the first
    // over the empty file and the next ones over the rows the user entered.
    void toDoListIsTheSameKindAtEveryStart()
    {
        Database database(QStringLiteral("todo"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(QStringLiteral("CREATE TABLE todo(title TEXT, done BOOLEAN, minutes INTEGER)")));
        for (int start = 1; start <= 2; ++start) {
            QSqlDatabase db = database.db();
            std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("todo"), nullptr));
            QVERIFY(model);
            Grid grid;
            grid.setViewType(Grid::TableView);
            GridViewBase *view = grid.rootView();
            view->setModel(model.get());
            QVERIFY(showGrid(&grid));
            if (start == 1) {
                QCOMPARE(model->rowCount(), 0);
                QVERIFY(model->insertRow(0));
                QVERIFY(model->setData(model->index(0, 0), QStringLiteral("Water the plants")));
                QVERIFY(model->setData(model->index(0, 1), false));
                QVERIFY(model->setData(model->index(0, 2), 15));
                QVERIFY(model->submitAll());
                grid.grab();
            } else {
                QCOMPARE(model->index(0, 1).data(Qt::EditRole).metaType().id(), int(QMetaType::LongLong));
            }
            QVERIFY2(qobject_cast<GridCheckBoxEditorRepository *>(columnOf(&grid, 1)->editorRepository()),
                     qPrintable(QStringLiteral("start %1").arg(start)));
            auto *minutes = qobject_cast<GridNumericEditorRepository *>(columnOf(&grid, 2)->editorRepository());
            QVERIFY2(minutes, qPrintable(QStringLiteral("start %1").arg(start)));
            QCOMPARE(minutes->decimals(), 0);
            // Space on the focused box ticks it and stores the tick.
            QVERIFY(focusCell(&grid, model->index(0, 0), 1));
            keyClickFocused(&grid, Qt::Key_Space);
            QTRY_COMPARE(model->index(0, 1).data(Qt::EditRole).toBool(), start == 1);
            QVERIFY(model->submitAll());
        }
    }

    // A file manager over QFileSystemModel, which starts empty at every
    // start: F2 renames the file under the focus.
    void fileManagerRenamesWithF2()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char *name : {"alpha.txt", "beta.txt"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFileSystemModel model;
        model.setReadOnly(false);
        const QModelIndex root = model.setRootPath(dir.path());
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model, root);
        QStringList errors;
        connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        GridEditorRepository *name = columnOf(&grid, 0)->editorRepository();
        QVERIFY(name);
        name->setEditorActivationPolicy(name->editorActivationPolicy() | GridEditor::ActivateByKeyPress_F2);
        QVERIFY(showGrid(&grid));
        QTRY_COMPARE(model.rowCount(root), 2);
        model.sort(0);
        const QModelIndex alpha = model.index(dir.filePath(QStringLiteral("alpha.txt")));
        QVERIFY(alpha.isValid());
        grid.grab();
        QVERIFY(focusCell(&grid, alpha, 0));
        keyClickFocused(&grid, Qt::Key_F2);
        QTRY_VERIFY(view->isEditing());
        keyClicksFocused(&grid, QStringLiteral("gamma.txt"));
        keyClickFocused(&grid, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("gamma.txt"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("alpha.txt"))));
        QCOMPARE(errors, QStringList());
    }

    // Dates typed with a four-digit year into a column shown in the locale's
    // short format, whose year has two digits ("dd.MM.yy" in German): the
    // year is stored as typed, a two-digit year as the two-digit section
    // reads it, and the cells keep the short format. A format the
    // application set is edited as it is set.
    void datesTypedWithTheirYearInFull_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QString>("ownFormat"); // empty: the locale's short format
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ender");
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QString>("widgetFormat");
        const QDateTime march17(QDate(2025, 3, 17), QTime(9, 0));
        const QDateTime afternoon(QDate(2025, 3, 17), QTime(14, 30));
        const int enter = Qt::Key_Return;
        const int tab = Qt::Key_Tab;
        QTest::newRow("German, year in full") << "de_DE" << false << QString() << "17.03.2025" << enter << march17
                                              << "dd.MM.yyyy";
        QTest::newRow("German, year in full, Tab") << "de_DE" << false << QString() << "17.03.2025" << tab << march17
                                                   << "dd.MM.yyyy";
        QTest::newRow("German, short year") << "de_DE" << false << QString() << "17.03.25" << enter << march17
                                            << "dd.MM.yyyy";
        QTest::newRow("German, short year, Tab") << "de_DE" << false << QString() << "17.03.25" << tab << march17
                                                 << "dd.MM.yyyy";
        // A Save command posts the open editor.
        QTest::newRow("German, short year, saved") << "de_DE" << false << QString() << "17.03.25" << 0 << march17
                                                   << "dd.MM.yyyy";
        QTest::newRow("German, date and time") << "de_DE" << true << QString() << "17.03.2025 14:30" << enter
                                               << afternoon << "dd.MM.yyyy HH:mm";
        QTest::newRow("German, date and time, short year") << "de_DE" << true << QString() << "17.03.25 14:30"
                                                           << enter << afternoon << "dd.MM.yyyy HH:mm";
        QTest::newRow("English, year in full") << "en_US" << false << QString() << "3/17/2025" << enter << march17
                                               << "M/d/yyyy";
        QTest::newRow("own format") << "de_DE" << false << "dd/MM/yy" << "17/03/25" << enter << march17
                                    << "dd/MM/yy";
    }

    void datesTypedWithTheirYearInFull()
    {
        QFETCH(QString, locale);
        QFETCH(bool, withTime);
        QFETCH(QString, ownFormat);
        QFETCH(QString, typed);
        QFETCH(int, ender);
        QFETCH(QDateTime, stored);
        QFETCH(QString, widgetFormat);
        QLocale::setDefault(QLocale(locale));
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("Sample"), QStringLiteral("Received")});
        for (int r = 0; r < 2; ++r) {
            auto *received = new QStandardItem;
            const QDateTime earlier(QDate(2024, 3, 15 + r), QTime(9, 0));
            received->setData(withTime ? QVariant(earlier) : QVariant(earlier.date()), Qt::EditRole);
            model.appendRow({new QStandardItem(QStringLiteral("S%1").arg(r)), received});
        }
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        auto *repository = qobject_cast<GridDateTimeEditorRepository *>(columnOf(&grid, 1)->editorRepository());
        QVERIFY(repository);
        const QLocale shown(locale);
        const QString shortFormat = withTime ? shown.dateTimeFormat(QLocale::ShortFormat)
                                             : shown.dateFormat(QLocale::ShortFormat);
        QCOMPARE(repository->displayFormat(), shortFormat);
        if (!ownFormat.isEmpty())
            repository->setDisplayFormat(ownFormat);
        const QString format = repository->displayFormat();
        // A scanner-fed window: typing opens the editor.
        repository->setEditorActivationPolicy(repository->editorActivationPolicy()
                                              | GridEditor::ActivateByKeyPress_WithEating);
        QVERIFY(showGrid(&grid));
        QVERIFY(focusCell(&grid, model.index(0, 0), 1));
        keyClicksFocused(&grid, typed);
        QVERIFY(view->isEditing());
        auto *edit = qobject_cast<QDateTimeEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        const QString edited = edit->displayFormat();
        if (ender)
            keyClickFocused(&grid, Qt::Key(ender));
        else
            QVERIFY(view->postEditor());
        const QVariant expected = withTime ? QVariant(stored) : QVariant(stored.date());
        QTRY_COMPARE(model.index(0, 1).data(Qt::EditRole), expected);
        QCOMPARE(edited, widgetFormat);
        const QVariant value = model.index(0, 1).data(Qt::EditRole);
        // The repository and the cell keep the format they had.
        QCOMPARE(repository->displayFormat(), format);
        QCOMPARE(repository->valueToText(value), withTime ? stored.toString(format) : stored.date().toString(format));
    }

    // A lab's sample table over an SQLite file empty at the first start, its
    // dates declared DATE, DATETIME and TIME: the columns get the date, the
    // date-time and the time editor at every start, empty or filled (SQLite
    // hands the values back as text), and what a German user types at any
    // start is stored in the form the application's first records have.
    void sampleDatesKeepTheirFormAtEveryStart_data()
    {
        QTest::addColumn<QString>("declared"); // the type the table declares for the taken column
        QTest::newRow("datetime") << "DATETIME";
        QTest::newRow("timestamp") << "TIMESTAMP";
        QTest::newRow("lower case") << "datetime";
    }

    void sampleDatesKeepTheirFormAtEveryStart()
    {
        QFETCH(QString, declared);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Database database(QStringLiteral("samples"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(
            QStringLiteral("CREATE TABLE samples(code TEXT, received DATE, taken %1, at TIME)").arg(declared)));
        const QRegularExpression dateForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QRegularExpression dateTimeForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));
        const QRegularExpression timeForm(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));
        const struct
        {
            const char *received;
            const char *taken;
            const char *at;
            QDate date;
            QDateTime dateTime;
            QTime time;
        } typedAt[] = {{"19.12.2026", "19.12.2026 14:30", "14:30", QDate(2026, 12, 19),
                        QDateTime(QDate(2026, 12, 19), QTime(14, 30)), QTime(14, 30)},
                       {"20.12.26", "20.12.2026 08:15", "08:15", QDate(2026, 12, 20),
                        QDateTime(QDate(2026, 12, 20), QTime(8, 15)), QTime(8, 15)},
                       {"21.12.2026", "21.12.26 17:05", "17:05", QDate(2026, 12, 21),
                        QDateTime(QDate(2026, 12, 21), QTime(17, 5)), QTime(17, 5)}};
        for (int start = 0; start < 3; ++start) {
            const QString at = QStringLiteral("start %1").arg(start + 1);
            QSqlDatabase db = database.db();
            std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("samples"), nullptr));
            QVERIFY(model);
            Grid grid;
            grid.setViewType(Grid::TableView);
            GridViewBase *view = grid.rootView();
            view->setModel(model.get());
            QStringList errors;
            connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
                errors << args->description();
                args->setHandled(true);
            });
            QVERIFY(showGrid(&grid));
            const auto kinds = [&grid] {
                return QStringList{
                    QLatin1String(columnOf(&grid, 1)->editorRepository()->metaObject()->className()),
                    QLatin1String(columnOf(&grid, 2)->editorRepository()->metaObject()->className()),
                    QLatin1String(columnOf(&grid, 3)->editorRepository()->metaObject()->className())};
            };
            const QStringList dateKinds{QStringLiteral("GridDateEditorRepository"),
                                        QStringLiteral("GridDateTimeEditorRepository"),
                                        QStringLiteral("GridTimeEditorRepository")};
            QVERIFY2(kinds() == dateKinds, qPrintable(at + QLatin1String(": ") + kinds().join(QLatin1Char(' '))));
            if (start == 0) {
                // The application's first record, as it makes it.
                QCOMPARE(model->rowCount(), 0);
                QVERIFY(model->insertRow(0));
                QVERIFY(model->setData(model->index(0, 0), QStringLiteral("S-0001")));
                QVERIFY(model->setData(model->index(0, 1), QDate(2026, 12, 18)));
                QVERIFY(model->setData(model->index(0, 2), QDateTime(QDate(2026, 12, 18), QTime(10, 5))));
                QVERIFY(model->setData(model->index(0, 3), QTime(10, 5)));
                QVERIFY(model->submitAll());
                grid.grab();
                QVERIFY2(kinds() == dateKinds, qPrintable(at + QLatin1String(", filled: ") + kinds().join(QLatin1Char(' '))));
            } else {
                QCOMPARE(model->index(0, 1).data(Qt::EditRole).metaType().id(), int(QMetaType::QString));
                // The editors show the first record's dates, which SQLite handed back as text.
                for (int c = 1; c <= 3; ++c) {
                    QVERIFY(focusCell(&grid, model->index(0, 0), c));
                    keyClickFocused(&grid, Qt::Key_F2);
                    QTRY_VERIFY(view->isEditing());
                    auto *edit = qobject_cast<QDateTimeEdit *>(QApplication::focusWidget());
                    QVERIFY(edit);
                    if (c == 1)
                        QCOMPARE(edit->date(), QDate(2026, 12, 18));
                    else if (c == 2)
                        QCOMPARE(edit->dateTime(), QDateTime(QDate(2026, 12, 18), QTime(10, 5)));
                    else
                        QCOMPARE(edit->time(), QTime(10, 5));
                    keyClickFocused(&grid, Qt::Key_Escape);
                    QTRY_VERIFY(!view->isEditing());
                }
                QCOMPARE(model->index(0, 3).data(Qt::EditRole), QVariant(QStringLiteral("10:05:00.000")));
            }
            // The user adds a sample: a copy of the first, then its dates typed.
            const int row = model->rowCount();
            QVERIFY(model->insertRow(row));
            QVERIFY(model->setData(model->index(row, 0), QStringLiteral("S-%1").arg(row + 1, 4, 10, QLatin1Char('0'))));
            QVERIFY(model->setData(model->index(row, 1), model->index(0, 1).data(Qt::EditRole)));
            QVERIFY(model->setData(model->index(row, 2), model->index(0, 2).data(Qt::EditRole)));
            QVERIFY(model->setData(model->index(row, 3), model->index(0, 3).data(Qt::EditRole)));
            QVERIFY(model->submitAll());
            grid.grab();
            for (int c = 1; c <= 3; ++c) {
                GridEditorRepository *r = columnOf(&grid, c)->editorRepository();
                r->setEditorActivationPolicy(r->editorActivationPolicy() | GridEditor::ActivateByKeyPress_WithEating);
            }
            const QModelIndex record = model->index(row, 0);
            const char *const texts[] = {typedAt[start].received, typedAt[start].taken, typedAt[start].at};
            for (int c = 1; c <= 3; ++c) {
                QVERIFY(focusCell(&grid, record, c));
                keyClicksFocused(&grid, QLatin1String(texts[c - 1]));
                keyClickFocused(&grid, Qt::Key_Return);
                QTRY_VERIFY(!view->isEditing());
            }
            QVERIFY(model->submitAll());
            QCOMPARE(errors, QStringList());
            // Every row in the form of the first, and the values typed.
            const QVariantList received = database.column(QStringLiteral("SELECT received FROM samples"));
            const QVariantList taken = database.column(QStringLiteral("SELECT taken FROM samples"));
            const QVariantList times = database.column(QStringLiteral("SELECT at FROM samples"));
            QCOMPARE(received.size(), start + 2);
            for (int r = 0; r < received.size(); ++r) {
                QVERIFY2(dateForm.match(received.at(r).toString()).hasMatch(), qPrintable(at + QLatin1String(": ")
                                                                                           + received.at(r).toString()));
                QVERIFY2(dateTimeForm.match(taken.at(r).toString()).hasMatch(), qPrintable(at + QLatin1String(": ")
                                                                                            + taken.at(r).toString()));
                QVERIFY2(timeForm.match(times.at(r).toString()).hasMatch(), qPrintable(at + QLatin1String(": ")
                                                                                       + times.at(r).toString()));
            }
            QCOMPARE(received.last().toString(), typedAt[start].date.toString(Qt::ISODate));
            QCOMPARE(taken.last().toString(), typedAt[start].dateTime.toString(Qt::ISODateWithMs));
            QCOMPARE(times.last().toString(), typedAt[start].time.toString(Qt::ISODateWithMs));
            // SQLite's own date functions read every row.
            QCOMPARE(database.column(QStringLiteral("SELECT count(*) FROM samples WHERE date(received) IS NULL "
                                                    "OR datetime(taken) IS NULL OR time(at) IS NULL")),
                     QVariantList{0});
        }
    }

    // A lab's samples pasted from a spreadsheet (Ctrl+V over the grid) into
    // samples(code TEXT, received DATE, taken DATETIME, at TIME, weight REAL,
    // units INTEGER, checked BOOLEAN) over an SQLite file: into the empty
    // table at the first start, after the application added a record in code,
    // and at the next start (new model, new grid), on a record whose fields
    // hold values or are empty (NULL, which SQLite hands back as text). Each
    // value is stored as the column's editor stores it: dates written in the
    // user's short form (year in full or in two digits), long form or ISO in
    // the form the first start's QDate, QDateTime and QTime have, numbers in
    // the user's notation as numbers, a tick as SQLite keeps a bool. The
    // columns get their declared kind's editor even where no record holds a
    // value in them.
    void samplesPastedFromASpreadsheet_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("form");
        static const char *const Stages[] = {"first start, empty table", "first start, a record added in code",
                                             "next start", "next start, on a record with empty fields"};
        static const char *const Forms[] = {"year in full", "two-digit year", "long form", "ISO"};
        for (const char *locale : {"en_US", "de_DE"}) {
            for (int stage = 0; stage < 4; ++stage) {
                for (int form = 0; form < 4; ++form)
                    QTest::addRow("%s, %s, %s", locale, Stages[stage], Forms[form]) << QString::fromLatin1(locale)
                                                                                    << stage << form;
            }
        }
    }

    void samplesPastedFromASpreadsheet()
    {
        enum Stage
        {
            EmptyTable,
            AddedInCode,
            NextStart,
            NextStartOnEmptyFields
        };
        enum Form
        {
            YearInFull,
            TwoDigitYear,
            LongForm,
            Iso
        };
        QFETCH(QString, locale);
        QFETCH(int, stage);
        QFETCH(int, form);
        QLocale::setDefault(QLocale(locale));
        const QLocale user;
        Database database(QStringLiteral("samples"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(QStringLiteral("CREATE TABLE samples(code TEXT, received DATE, taken DATETIME, at TIME, "
                                             "weight REAL, units INTEGER, checked BOOLEAN)")));
        QSqlDatabase db = database.db();
        // The application's first record, as it makes it in code: typed values, or only a code.
        const auto addRecord = [](QSqlTableModel *model, bool filled) {
            const int row = model->rowCount();
            if (!model->insertRow(row) || !model->setData(model->index(row, 0), QStringLiteral("S-0001")))
                return false;
            if (filled
                && !(model->setData(model->index(row, 1), QDate(2026, 12, 18))
                     && model->setData(model->index(row, 2), QDateTime(QDate(2026, 12, 18), QTime(10, 5)))
                     && model->setData(model->index(row, 3), QTime(10, 5))
                     && model->setData(model->index(row, 4), 1.5) && model->setData(model->index(row, 5), 3)
                     && model->setData(model->index(row, 6), false)))
                return false;
            return model->submitAll();
        };
        if (stage == NextStart || stage == NextStartOnEmptyFields) {
            std::unique_ptr<QSqlTableModel> first(GridSQLSupport::createSQLModel(db, QStringLiteral("samples"), nullptr));
            QVERIFY(first);
            Grid grid;
            grid.setViewType(Grid::TableView);
            grid.rootView()->setModel(first.get());
            QVERIFY(showGrid(&grid));
            QVERIFY(addRecord(first.get(), stage == NextStart));
            grid.grab();
        }
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("samples"), nullptr));
        QVERIFY(model);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(model.get());
        QStringList errors;
        connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        QVERIFY(showGrid(&grid));
        if (stage == AddedInCode) {
            QVERIFY(addRecord(model.get(), true));
            grid.grab();
        }
        const auto kinds = [&grid] {
            QStringList names;
            for (int c = 1; c <= 6; ++c)
                names << QLatin1String(columnOf(&grid, c)->editorRepository()->metaObject()->className());
            return names.join(QLatin1Char(' '));
        };
        QCOMPARE(kinds(), QStringLiteral("GridDateEditorRepository GridDateTimeEditorRepository "
                                         "GridTimeEditorRepository GridNumericEditorRepository "
                                         "GridNumericEditorRepository GridCheckBoxEditorRepository"));

        const QDate date(2026, 12, 19);
        const QDateTime dateTime(date, QTime(14, 30));
        const QString shortDate = user.dateFormat(QLocale::ShortFormat);
        const QString shortDateTime = user.dateTimeFormat(QLocale::ShortFormat);
        const auto yearInFull = [](QString format) { return format.replace(QStringLiteral("yy"), QStringLiteral("yyyy")); };
        QString received;
        QString taken;
        QString at = user.toString(dateTime.time(), QLocale::ShortFormat);
        QString checked = QStringLiteral("true");
        switch (Form(form)) {
        case YearInFull:
            received = user.toString(date, yearInFull(shortDate));
            taken = user.toString(dateTime, yearInFull(shortDateTime));
            break;
        case TwoDigitYear:
            received = user.toString(date, shortDate);
            taken = user.toString(dateTime, shortDateTime);
            checked = QStringLiteral("1");
            break;
        case LongForm:
            received = user.toString(date, QLocale::LongFormat);
            taken = user.toString(dateTime, yearInFull(shortDateTime));
            checked = QStringLiteral("True");
            break;
        case Iso:
            received = date.toString(Qt::ISODate);
            taken = dateTime.toString(Qt::ISODate);
            at = dateTime.time().toString(Qt::ISODate);
            break;
        }
        const QStringList fields{QStringLiteral("S-0002"), received, taken, at, user.toString(2.5),
                                 user.toString(1234), checked};
        QGuiApplication::clipboard()->setText(fields.join(QLatin1Char('\t')) + QLatin1Char('\n'));
        const int before = model->rowCount();
        if (before > 0) {
            QVERIFY(focusCell(&grid, model->index(0, 0), 0));
        } else {
            grid.setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
        }
        keyClickFocused(&grid, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(model->rowCount(), before + 1);
        QVERIFY(model->submitAll());
        QCOMPARE(errors, QStringList());
        const QStringList stored = database.record(
            QStringLiteral("SELECT received, date(received), taken, datetime(taken), at, time(at), weight, "
                           "typeof(weight), units, typeof(units), checked, typeof(checked) FROM samples "
                           "WHERE code = 'S-0002'"));
        QCOMPARE(stored.join(QLatin1Char('|')),
                 QStringLiteral("2026-12-19|2026-12-19|2026-12-19T14:30:00.000|2026-12-19 14:30:00|14:30:00.000|"
                                "14:30:00|2.5|real|1234|integer|1|integer"));
        // Every record in the same form: SQLite's date functions read them all, and they sort as dates.
        QCOMPARE(database.column(QStringLiteral("SELECT count(*) FROM samples WHERE (received IS NOT NULL AND "
                                                "date(received) IS NULL) OR (taken IS NOT NULL AND datetime(taken) "
                                                "IS NULL) OR (at IS NOT NULL AND time(at) IS NULL)")),
                 QVariantList{0});
        // The columns keep their kinds with the pasted record among them.
        grid.grab();
        QCOMPARE(kinds(), QStringLiteral("GridDateEditorRepository GridDateTimeEditorRepository "
                                         "GridTimeEditorRepository GridNumericEditorRepository "
                                         "GridNumericEditorRepository GridCheckBoxEditorRepository"));
    }

    // A clinic's visits pasted from a spreadsheet into
    // visits(id INTEGER PRIMARY KEY, patient TEXT, weight REAL) with the id
    // shown first and numbered by SQLite: records without a key land in the
    // patient and weight columns, whether the table is empty (no cell to put
    // the focus on) or the focus is on the id; rows copied with their key
    // (as wide as the columns) keep their fields under their columns.
    void recordsPastedBesideANumberedKey_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("withKeys");
        QTest::newRow("empty table, records without a key") << false << false;
        QTest::newRow("focus on the key, records without a key") << true << false;
        QTest::newRow("focus on the key, rows copied with their key") << true << true;
    }

    void recordsPastedBesideANumberedKey()
    {
        QFETCH(bool, filled);
        QFETCH(bool, withKeys);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Database database(QStringLiteral("visits"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(QStringLiteral("CREATE TABLE visits(id INTEGER PRIMARY KEY, patient TEXT, weight REAL)")));
        if (filled)
            QVERIFY(database.exec(QStringLiteral("INSERT INTO visits(patient, weight) VALUES ('Ada', 61.5)")));
        QSqlDatabase db = database.db();
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("visits"), nullptr));
        QVERIFY(model);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(model.get());
        GridSQLSupport::setPrimaryKey(model.get(), columnOf(&grid, 0));
        QStringList errors;
        connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        QVERIFY(showGrid(&grid));
        if (filled) {
            QVERIFY(focusCell(&grid, model->index(0, 0), 0));
        } else {
            grid.setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
        }
        const QString keys = withKeys ? QStringLiteral("7\t") : QString();
        const QString keys2 = withKeys ? QStringLiteral("8\t") : QString();
        QGuiApplication::clipboard()->setText(keys + QStringLiteral("Ben\t72,5\n") + keys2
                                              + QStringLiteral("Cleo\t80\n"));
        const int before = model->rowCount();
        keyClickFocused(&grid, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(model->rowCount(), before + 2);
        QVERIFY(model->submitAll());
        QCOMPARE(errors, QStringList());
        QCOMPARE(database.column(QStringLiteral("SELECT patient || '/' || weight FROM visits ORDER BY id")),
                 filled ? QVariantList({QStringLiteral("Ada/61.5"), QStringLiteral("Ben/72.5"),
                                        QStringLiteral("Cleo/80.0")})
                        : QVariantList({QStringLiteral("Ben/72.5"), QStringLiteral("Cleo/80.0")}));
    }

    // A time sheet over an empty entries table in a German locale, grouped by
    // project with a Sum of hours: File › New opens the new-item row, and the
    // hours typed with a decimal comma are stored as numbers, counted in the
    // totals and chosen as numbers again at the next start.
    void germanTimeSheetOfTheFirstDay()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Database database(QStringLiteral("timesheet"));
        QVERIFY(database.isOpen());
        QVERIFY(database.exec(QStringLiteral("CREATE TABLE entries(project TEXT, hours REAL, note TEXT)")));
        QSqlDatabase db = database.db();
        {
            std::unique_ptr<QSqlTableModel> model(
                GridSQLSupport::createSQLModel(db, QStringLiteral("entries"), nullptr));
            QVERIFY(model);
            Grid grid;
            grid.setViewType(Grid::TableView);
            GridViewBase *view = grid.rootView();
            view->setModel(model.get());
            view->options().setNewRowPlace(Orvane::AtBeginning);
            view->options().setFooterSummaryVisible(true);
            QStringList errors;
            connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
                errors << args->description();
                args->setHandled(true);
            });
            GridColumn *hours = columnOf(&grid, 1);
            hours->setFooterSummary(GridSummary::Sum);
            for (int c = 0; c < 3; ++c) {
                GridEditorRepository *r = columnOf(&grid, c)->editorRepository();
                r->setEditorActivationPolicy(r->editorActivationPolicy() | GridEditor::ActivateByKeyPress_WithEating);
            }
            columnOf(&grid, 0)->setGroupIndex(0);
            QVERIFY(showGrid(&grid));
            const struct
            {
                const char *project;
                const char *hours;
                const char *note;
            } entries[] = {{"Alpha", "7,5", "Planung"},
                           {"Alpha", "0,25", "Telefonat"},
                           {"Beta", "2", "Review"},
                           {"Beta", "1,5", "Tests"},
                           {"Alpha", "8", "Umsetzung"}};
            for (const auto &e : entries) {
                grid.setFocus(Qt::TabFocusReason);
                view->showNewRowEditor();
                QTRY_VERIFY(view->isNewRowEditing());
                keyClicksFocused(&grid, QLatin1String(e.project));
                keyClickFocused(&grid, Qt::Key_Tab);
                keyClicksFocused(&grid, QLatin1String(e.hours));
                keyClickFocused(&grid, Qt::Key_Tab);
                keyClicksFocused(&grid, QLatin1String(e.note));
                keyClickFocused(&grid, Qt::Key_Return);
                keyClickFocused(&grid, Qt::Key_Down);
                QTRY_VERIFY(!view->isNewRowEditing());
            }
            QVERIFY(model->submitAll());
            QCOMPARE(errors, QStringList());
            QCOMPARE(database.column(QStringLiteral("SELECT typeof(hours) FROM entries")),
                     QVariantList(5, QStringLiteral("real")));
            QCOMPARE(database.column(QStringLiteral("SELECT sum(hours) FROM entries")), QVariantList{19.25});
            grid.grab();
            auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
            QVERIFY(footer);
            QTRY_COMPARE(footer->engine()->cell(hours)->text(), QStringLiteral("SUM=19,25"));
        }
        // The next start chooses a number editor for the hours again.
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("entries"), nullptr));
        Grid grid;
        grid.setViewType(Grid::TableView);
        grid.rootView()->setModel(model.get());
        QVERIFY(qobject_cast<GridNumericEditorRepository *>(columnOf(&grid, 1)->editorRepository()));
    }
};

QTEST_MAIN(tst_GridFirstDay)
#include "tst_gridfirstday.moc"
