// Years typed with two digits into the date and date-time editors, in the
// locale's short format, and the edit ended by every key and click a user
// ends one with: the year stored is the one typed.

#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "griddatetimeeditor.h"
#include "grideditorrepository.h"
#include "gridmodelcontroller.h"
#include "gridsqlsupport.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlTableModel>
#include <QtTest/QTest>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace {

// The ways a user leaves a cell of a record already there; Down is the date
// box's own step there, as in Qt's views.
enum Ender { Enter, Tab, Backtab, Click, FocusOut };

const char *enderName(int ender)
{
    static const char *const Names[] = {"Enter", "Tab", "Shift+Tab", "click", "focus out"};
    return Names[ender];
}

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

// A window as an application has one: the grid and a search field below it.
struct Window
{
    QWidget window;
    Grid *grid = new Grid;
    QLineEdit *search = new QLineEdit;

    Window()
    {
        grid->setParent(&window);
        search->setParent(&window);
        grid->setGeometry(0, 0, 900, 360);
        search->setGeometry(0, 370, 900, 30);
        grid->setViewType(Grid::TableView);
    }

    GridViewBase *view() const { return grid->rootView(); }

    bool show()
    {
        window.resize(900, 400);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        grid->grab();
        return true;
    }

    bool focusCell(const QModelIndex &record, int modelColumn)
    {
        GridViewBase *v = view();
        const GridRow row = v->modelController()->getGridRowByModelIndex(record);
        if (!row.isValid()
            || !v->setCellFocus(row.rowIndex(), v->getColumnIndex(v->getColumnByModelColumn(modelColumn))))
            return false;
        grid->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return grid->isAncestorOf(QApplication::focusWidget()); }, 2000);
    }

    GridDateTimeEditorRepository *dateRepository(int modelColumn) const
    {
        auto *column = qobject_cast<GridColumn *>(view()->getColumnByModelColumn(modelColumn));
        return column ? qobject_cast<GridDateTimeEditorRepository *>(column->editorRepository()) : nullptr;
    }

    // Ends the open edit on the focused cell as the user does.
    bool end(int ender, int otherRowIndex)
    {
        switch (ender) {
        case Enter: keyClickFocused(grid, Qt::Key_Return); break;
        case Tab: keyClickFocused(grid, Qt::Key_Tab); break;
        case Backtab: keyClickFocused(grid, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Click: {
            const QRect rect = shownCellRect(grid, otherRowIndex, 0);
            if (rect.isEmpty())
                return false;
            clickAt(grid->gridViewport(), rect.center());
            break;
        }
        case FocusOut:
            QTest::mouseClick(search, Qt::LeftButton, Qt::NoModifier, QPoint(5, search->height() / 2));
            if (!QTest::qWaitFor([this] { return search->hasFocus(); }, 2000))
                return false;
            break;
        }
        return true;
    }
};

// What the user types for a date in the locale's short format, the year in two digits.
QString shortDate(const QString &locale, const QDate &date)
{
    const QString year = QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'));
    if (locale.startsWith(QLatin1String("de")))
        return QStringLiteral("%1.%2.%3")
            .arg(date.day(), 2, 10, QLatin1Char('0'))
            .arg(date.month(), 2, 10, QLatin1Char('0'))
            .arg(year);
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(year);
}

int currentCentury() { return QDate::currentDate().year() / 100 * 100; }

} // namespace

class tst_GridDateYears : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A date of birth or of the years 2000-2009 typed with its year in two
    // digits, whatever the first digit: the year lies in this century, and
    // the cell's date and time, and every other cell, are what was typed.
    void twoDigitYearsOfEveryFirstDigit_data() { rows(false); }
    void twoDigitYearsOfEveryFirstDigit() { run(); }

    // The day and month typed as the cell shows them and only the year
    // changed, or an empty cell given the day and month its editor shows
    // first: the year is stored however the edit ends.
    void yearChangedAloneIsStored_data() { rows(true); }
    void yearChangedAloneIsStored() { run(); }

    // An SQLite table's empty DATE field given a date with a two-digit year,
    // left by every key and click that ends the edit.
    void emptySqliteDateTakesTwoDigitYear_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("ender");
        for (const char *locale : {"de_DE", "en_US"}) {
            for (int ender = Enter; ender <= FocusOut; ++ender) {
                QTest::addRow("%s, %s", locale, enderName(ender)) << QString::fromLatin1(locale) << ender;
            }
        }
    }

    void emptySqliteDateTakesTwoDigitYear()
    {
        QFETCH(QString, locale);
        QFETCH(int, ender);
        QLocale::setDefault(QLocale(locale));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString connection = QStringLiteral("years");
        struct Connection
        {
            QString name;
            ~Connection() { QSqlDatabase::removeDatabase(name); }
        } remover{connection};
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("members.db")));
        QVERIFY(db.open());
        QSqlQuery create(db);
        QVERIFY(create.exec(QStringLiteral("CREATE TABLE members(name TEXT, born DATE)")));
        QVERIFY(create.exec(QStringLiteral("INSERT INTO members VALUES('Ada', NULL), ('Bert', NULL)")));
        create.finish();
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, QStringLiteral("members"), nullptr));
        QVERIFY(model);
        Window w;
        w.view()->setModel(model.get());
        GridDateTimeEditorRepository *born = w.dateRepository(1);
        QVERIFY(born);
        born->setEditorActivationPolicy(born->editorActivationPolicy() | GridEditor::ActivateByKeyPress_WithEating);
        QVERIFY(w.show());
        QVERIFY(w.focusCell(model->index(0, 0), 1));
        const QDate typed(currentCentury() + 26, 1, 1);
        keyClicksFocused(w.grid, shortDate(locale, typed));
        QVERIFY(w.view()->isEditing());
        QVERIFY(w.end(ender, 1));
        QTRY_VERIFY_WITH_TIMEOUT(!model->index(0, 1).data(Qt::EditRole).isNull(), 1000);
        QVERIFY(model->submitAll());
        QSqlQuery stored(db);
        QVERIFY(stored.exec(QStringLiteral("SELECT born FROM members WHERE name = 'Ada'")));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), typed.toString(Qt::ISODate));
    }

private:
    static void rows(bool sameDayAndMonth)
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("withTime");
        QTest::addColumn<QVariant>("shown"); // the cell's value before the edit
        QTest::addColumn<QDate>("typed");
        QTest::addColumn<int>("ender");
        const QTime nine(9, 0);
        for (const char *locale : {"de_DE", "en_US"}) {
            for (bool withTime : {false, true}) {
                const char *editor = withTime ? "date and time" : "date";
                for (int ender = Enter; ender <= FocusOut; ++ender) {
                    if (sameDayAndMonth) {
                        const QDate cell(2025, 3, 17);
                        const QVariant shown = withTime ? QVariant(QDateTime(cell, nine)) : QVariant(cell);
                        QTest::addRow("%s, %s, %s, 17.03.26", locale, editor, enderName(ender))
                            << QString::fromLatin1(locale) << withTime << shown
                            << QDate(currentCentury() + 26, 3, 17) << ender;
                        // An empty cell shows the editor's first day, 1 January.
                        const QVariant empty = withTime ? QVariant(QDateTime()) : QVariant(QDate());
                        QTest::addRow("%s, %s, %s, empty, 01.01.26", locale, editor, enderName(ender))
                            << QString::fromLatin1(locale) << withTime << empty
                            << QDate(currentCentury() + 26, 1, 1) << ender;
                        continue;
                    }
                    for (int digit = 0; digit <= 9; ++digit) {
                        const QDate cell(2020, 11, 5);
                        const QVariant shown = withTime ? QVariant(QDateTime(cell, nine)) : QVariant(cell);
                        const QDate typed(currentCentury() + digit * 10 + 7, 4, 12);
                        QTest::addRow("%s, %s, %s, %d7", locale, editor, enderName(ender), digit)
                            << QString::fromLatin1(locale) << withTime << shown << typed << ender;
                    }
                }
            }
        }
    }

    static void run()
    {
        QFETCH(QString, locale);
        QFETCH(bool, withTime);
        QFETCH(QVariant, shown);
        QFETCH(QDate, typed);
        QFETCH(int, ender);
        QLocale::setDefault(QLocale(locale));
        QStandardItemModel model(0, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Born"), QStringLiteral("Note")});
        const QTime nine(9, 0);
        const QDate other(2019, 6, 30);
        const QVariant otherValue = withTime ? QVariant(QDateTime(other, nine)) : QVariant(other);
        for (int r = 0; r < 3; ++r) {
            auto *born = new QStandardItem;
            born->setData(r == 0 ? shown : otherValue, Qt::EditRole);
            model.appendRow({new QStandardItem(QStringLiteral("P%1").arg(r)), born,
                             new QStandardItem(QStringLiteral("n%1").arg(r))});
        }
        Window w;
        w.view()->setModel(&model);
        GridDateTimeEditorRepository *repository = w.dateRepository(1);
        QVERIFY(repository);
        const QLocale shownIn(locale);
        QCOMPARE(repository->displayFormat(), withTime ? shownIn.dateTimeFormat(QLocale::ShortFormat)
                                                       : shownIn.dateFormat(QLocale::ShortFormat));
        repository->setEditorActivationPolicy(repository->editorActivationPolicy()
                                              | GridEditor::ActivateByKeyPress_WithEating);
        QVERIFY(w.show());
        QVERIFY(w.focusCell(model.index(0, 0), 1));
        keyClicksFocused(w.grid, shortDate(locale, typed));
        QVERIFY(w.view()->isEditing());
        auto *edit = qobject_cast<QDateTimeEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QVERIFY(w.end(ender, 2));
        // The time the cell had stays; an empty cell's editor starts at midnight.
        const QTime time = shown.toDateTime().isValid() ? nine : QTime(0, 0);
        const QVariant expected = withTime ? QVariant(QDateTime(typed, time)) : QVariant(typed);
        QTRY_COMPARE_WITH_TIMEOUT(model.index(0, 1).data(Qt::EditRole), expected, 1000);
        for (int r = 1; r < 3; ++r)
            QCOMPARE(model.index(r, 1).data(Qt::EditRole), otherValue);
        QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("P0"));
        QCOMPARE(model.index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("n0"));
    }
};

QTEST_MAIN(tst_GridDateYears)
#include "tst_griddateyears.moc"
