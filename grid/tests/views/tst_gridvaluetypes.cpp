// The values of the types a model commonly returns, in every kind of view:
// the text a cell paints, what an editor opened and left alone keeps, and
// the type a typed value is stored in.
#include "viewstestsupport.h"

#include "../textrecorder.h"
#include "graphiccontrol.h"
#include "gridcardview.h"
#include "grideditor.h"
#include "grideventargs.h"
#include "gridtreeview.h"
#include "gridviewbase.h"

#include <QtCore/QDateTime>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QToolTip>

#include <limits>
#include <memory>
#include <optional>

// Exists so that moc registers Tender with its key names. With Q_ENUM the grid can turn a value
// into a name and back, which is why the samples expect the text "Card" here and only a number for
// PlainStatus below.
class ValueKinds : public QObject
{
    Q_OBJECT
public:
    enum Tender
    {
        Cash,
        Card,
        Voucher
    };
    Q_ENUM(Tender)
};

// An enumeration known only as a meta type, as a model's own header declares one.
enum PlainStatus
{
    Draft,
    Booked,
    Voided
};
// Lets a QVariant hold the enumeration but registers no key names. A cell holding Booked is
// therefore expected to paint "1", and typing "2" has to store Voided as a PlainStatus, not as an
// int.
Q_DECLARE_METATYPE(PlainStatus)

namespace {

// The values run from 0 without gaps, because viewName() uses them as array indexes and the data
// function counts from TableKind to TreeKind. A new kind needs a name in viewName(), a case in
// Sheet::open() and, if it goes last, a new end for that loop.
enum ViewKind
{
    TableKind,
    BandedKind,
    CardKind,
    TreeKind
};

const char *viewName(ViewKind kind)
{
    static const char *const Names[] = {"table", "banded", "card", "tree"};
    return Names[kind];
}

// One value with what is expected of it at each step: painted, then edited and left alone, then
// typed over. A null string in shown or typed switches to another check or ends the test early, so
// it must not be swapped for an empty one.
struct ValueSample
{
    const char *name;
    QVariant value;
    QString shown; // null: the cell paints no text (a check box)
    QString typed; // null: not typed into
    // Compared by type as well as by value, so it has to be built in the model's exact type. It is
    // not read when typed is null.
    QVariant stored;
};

// Builds the list anew on each call. The data function passes only an index into it and the test
// looks the sample up again, so the order must be the same in both calls.
QList<ValueSample> samples()
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{6f1c2a4e-3b5d-4c7e-9a8f-0123456789ab}"));
    const QUuid other = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    const QDate date(2024, 3, 15);
    const QTime time(9, 30);
    const QDateTime dateTime(date, time);
    // Takes the application's default locale at the time of the call, the one initTestCase() sets.
    // The expected texts follow it: 36.5 with two decimals becomes "36.50".
    const QLocale locale;
    return {
        {"bool", QVariant(true), QString(), QString(), QVariant()},
        {"int", QVariant(int(-42)), QStringLiteral("-42"), QStringLiteral("17"), QVariant(int(17))},
        {"uint", QVariant(uint(42)), QStringLiteral("42"), QStringLiteral("17"), QVariant(uint(17))},
        {"qlonglong", QVariant(qlonglong(-420)), QStringLiteral("-420"), QStringLiteral("17"),
         QVariant(qlonglong(17))},
        {"qulonglong", QVariant(qulonglong(420)), QStringLiteral("420"), QStringLiteral("17"),
         QVariant(qulonglong(17))},
        {"short", QVariant::fromValue(short(-42)), QStringLiteral("-42"), QStringLiteral("17"),
         QVariant::fromValue(short(17))},
        {"ushort", QVariant::fromValue(ushort(42)), QStringLiteral("42"), QStringLiteral("17"),
         QVariant::fromValue(ushort(17))},
        {"char", QVariant::fromValue(char(7)), QStringLiteral("7"), QStringLiteral("17"), QVariant::fromValue(char(17))},
        {"signed char", QVariant::fromValue((signed char)(-7)), QStringLiteral("-7"), QStringLiteral("17"),
         QVariant::fromValue((signed char)(17))},
        {"quint8", QVariant::fromValue(quint8(7)), QStringLiteral("7"), QStringLiteral("17"),
         QVariant::fromValue(quint8(17))},
        {"qint8", QVariant::fromValue(qint8(-7)), QStringLiteral("-7"), QStringLiteral("17"),
         QVariant::fromValue(qint8(17))},
        {"long", QVariant::fromValue(long(-42)), QStringLiteral("-42"), QStringLiteral("17"),
         QVariant::fromValue(long(17))},
        {"ulong", QVariant::fromValue(ulong(42)), QStringLiteral("42"), QStringLiteral("17"),
         QVariant::fromValue(ulong(17))},
        {"float", QVariant(2.5f), locale.toString(2.5, 'f', 2), QStringLiteral("3.25"), QVariant(3.25f)},
        {"double", QVariant(36.5), locale.toString(36.5, 'f', 2), QStringLiteral("3.25"), QVariant(3.25)},
        {"QString", QVariant(QStringLiteral("Espresso")), QStringLiteral("Espresso"), QStringLiteral("Latte"),
         QVariant(QStringLiteral("Latte"))},
        {"QByteArray", QVariant(QByteArray("till 4")), QStringLiteral("till 4"), QStringLiteral("till 5"),
         QVariant(QByteArray("till 5"))},
        {"QDate", QVariant(date), date.toString(locale.dateFormat(QLocale::ShortFormat)), QString(), QVariant()},
        {"QTime", QVariant(time), time.toString(locale.timeFormat(QLocale::ShortFormat)), QString(), QVariant()},
        {"QDateTime", QVariant(dateTime), dateTime.toString(locale.dateTimeFormat(QLocale::ShortFormat)), QString(),
         QVariant()},
        {"QUrl", QVariant(QUrl(QStringLiteral("https://example.org/receipt/1"))),
         QStringLiteral("https://example.org/receipt/1"), QStringLiteral("https://example.org/receipt/2"),
         QVariant(QUrl(QStringLiteral("https://example.org/receipt/2")))},
        {"QUuid", QVariant(uuid), uuid.toString(), other.toString(), QVariant(other)},
        {"enum", QVariant::fromValue(ValueKinds::Card), QStringLiteral("Card"), QStringLiteral("Voucher"),
         QVariant::fromValue(ValueKinds::Voucher)},
        {"enum, value without a name", QVariant::fromValue(ValueKinds::Tender(7)), QStringLiteral("7"),
         QStringLiteral("Cash"), QVariant::fromValue(ValueKinds::Cash)},
        {"plain enum", QVariant::fromValue(Booked), QStringLiteral("1"), QStringLiteral("2"), QVariant::fromValue(Voided)},
        {"invalid", QVariant(), QString(QLatin1String("")), QStringLiteral("note"), QVariant(QStringLiteral("note"))},
        {"NULL int", QVariant(QMetaType::fromType<int>()), QString(QLatin1String("")), QStringLiteral("17"),
         QVariant(int(17))},
        {"NULL double", QVariant(QMetaType::fromType<double>()), QString(QLatin1String("")), QStringLiteral("3.25"),
         QVariant(3.25)},
        {"QStringList", QVariant(QStringList{QStringLiteral("salt"), QStringLiteral("pepper")}),
         QStringLiteral("salt, pepper"), QString(), QVariant()},
    };
}

// The same type and the same value, byte for byte as far as QVariant tells.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Equality alone is too weak: QVariant compares numbers across types, so an int 17 equals a
    // qlonglong 17, and a null int equals a plain 0. Checking the type and the null state first
    // catches a store that changed either one.
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

QString describe(const QVariant &value)
{
    // Gives texts such as "int(17)" for failure messages, so a mismatch in type alone can be seen.
    // An invalid type has no name to print, hence the literal. The arg() call with several
    // arguments replaces all markers in one pass, so a percent sign inside the value is not taken
    // for a marker.
    return QStringLiteral("%1(%2)%3")
        .arg(QLatin1String(value.metaType().isValid() ? value.metaType().name() : "invalid"), value.toString(),
             value.isNull() ? QStringLiteral(" null") : QString());
}

// Travels through the test data as an int column and is compared with Typed again in the test.
enum EntryKind
{
    Typed,
    Pasted
};

// The edges of an integer type and the numbers just and far past them, as
// the user types them (through an editor that works in doubles, which carries
// a 64-bit edge only as the nearest power of two) or pastes them.
template<typename T>
void addWholeNumberRows(const char *name, EntryKind entry, const char *localeName)
{
    using Limits = std::numeric_limits<T>;
    // Decided by size and not by type name, since long has 4 bytes on some platforms and 8 on
    // others.
    const bool wide = sizeof(T) == 8;
    const bool typed = entry == Typed;
    // 7 fits every integer type and is neither an edge nor zero, so a refused entry that left the
    // cell alone can be told from one that wrote a clamped or wrapped number.
    const QVariant held = QVariant::fromValue(T(7));
    // An invalid variant in the stored column marks the row as one the grid must refuse.
    const QVariant refused;
    // A whole number a double carries exactly.
    const qlonglong exact = qlonglong(1) << 53;
    // The largest qlonglong, 9223372036854775807, would turn into 9223372036854775808 as a double,
    // which is already out of range. Typed rows of 64-bit types therefore use 2^53 =
    // 9007199254740992 as their edge, while pasted rows use the real limit.
    const T max = wide && typed ? T(exact) : Limits::max();
    const T min = wide && typed ? (Limits::is_signed ? T(-exact) : T(0)) : Limits::min();
    QString above;
    QString below;
    if (!wide) {
        // Widened before the step past the edge, as adding 1 to the largest int would overflow.
        // For int this gives 2147483648 and -2147483649, for ushort 65536 and -1.
        above = QString::number(qlonglong(Limits::max()) + 1);
        below = QString::number(qlonglong(Limits::min()) - 1);
    } else if (Limits::is_signed) {
        // Written as text because 2^63 fits no qlonglong and cannot be computed in one.
        above = QStringLiteral("9223372036854775808");
        // One below the least qlonglong is no double: the next one below it is.
        below = typed ? QStringLiteral("-9223372036854777856") : QStringLiteral("-9223372036854775809");
    } else {
        // This is 2^64, one more than the largest qulonglong.
        above = QStringLiteral("18446744073709551616");
        below = QStringLiteral("-1");
    }
    // The tag joins locale, way of entry, type and edge, as in "en_US, typed, int, max+1", so a
    // failing row names its whole case.
    const auto row = [&](const char *edge, const QString &text, const QVariant &stored) {
        QTest::addRow("%s, %s, %s, %s", localeName, typed ? "typed" : "pasted", name, edge)
            << QString::fromLatin1(localeName) << int(entry) << held << text << stored;
    };
    // Widening makes the char types print as digits, and the signedness picks the wide type: sent
    // through qlonglong, the largest qulonglong would come out as -1.
    const auto number = [](T value) {
        return Limits::is_signed ? QString::number(qlonglong(value)) : QString::number(qulonglong(value));
    };
    row("max", number(max), QVariant::fromValue(max));
    row("min", number(min), QVariant::fromValue(min));
    row("max+1", above, refused);
    row("min-1", below, refused);
    // Too large for any 64-bit type, so this row also covers numbers that cannot even be read into
    // the widest integer.
    row("far above", QStringLiteral("99999999999999999999999"), refused);
    row("far below", QStringLiteral("-99999999999999999999999"), refused);
}

} // namespace

// Two data-driven tests share the Sheet fixture, which puts a small model into a real, active grid
// window. The first takes each sample through painting, an untouched edit and a typed edit in all
// four kinds of view. The second enters numbers at and past the range edges, and texts that fit or
// do not fit their type, into a table view, by keyboard or clipboard, and checks both the refusal
// message and what the model holds afterwards.
class tst_GridValueTypes : public QObject
{
    Q_OBJECT

private:
    // The model is declared before the grid so that it is destroyed after it: the view never
    // outlives the model it was given.
    struct Sheet
    {
        QStandardItemModel model{0, 2};
        std::unique_ptr<GridBase> grid;
        // Valid only once open() has created the grid.
        GridViewBase *view() const { return grid->rootView(); }

        // Fills three rows with the same value, so that the rows a test does not edit can show
        // whether an edit leaked. Returns false when the window is not exposed or activated in
        // time, and callers have to stop then, since all later key input depends on it.
        bool open(ViewKind kind, const QVariant &value)
        {
            model.setHorizontalHeaderLabels({QStringLiteral("item"), QStringLiteral("value")});
            for (int r = 0; r < 3; ++r) {
                QList<QStandardItem *> row{new QStandardItem(QStringLiteral("item %1").arg(r)), new QStandardItem};
                // QStandardItem keeps one value for the edit and display roles, so this is also
                // what the cell displays.
                row.at(1)->setData(value, Qt::EditRole);
                // In the tree the first row is a parent.
                if (kind == TreeKind && r == 0) {
                    // The child carries the value too, but the tests address the top-level row 0,
                    // which in the tree is the parent.
                    auto *childValue = new QStandardItem;
                    childValue->setData(value, Qt::EditRole);
                    row.first()->appendRow({new QStandardItem(QStringLiteral("item 0.0")), childValue});
                }
                model.appendRow(row);
            }
            switch (kind) {
            case TableKind:
            case BandedKind: {
                auto *table = new Grid;
                table->setViewType(kind == TableKind ? Grid::TableView : Grid::BandedTableView);
                grid.reset(table);
                break;
            }
            case CardKind: {
                auto *cards = new CardGrid;
                cards->setViewType(CardGrid::CardView);
                grid.reset(cards);
                break;
            }
            case TreeKind: {
                auto *tree = new TreeGrid;
                tree->setViewType(TreeGrid::TreeView);
                grid.reset(tree);
                break;
            }
            }
            grid->resize(900, 600);
            view()->setModel(&model);
            grid->show();
            if (!QTest::qWaitForWindowExposed(grid.get()))
                return false;
            // QApplication::focusWidget() is null while the application has no active window, and
            // the tests find the opened editor through it.
            grid->activateWindow();
            return QTest::qWaitForWindowActive(grid.get());
        }

        // Focus and cell geometry are asked for by the view's column index, so model column 1 is
        // translated through the column object.
        int valueColumn() const { return view()->getColumnIndex(view()->getColumnByModelColumn(1)); }

        // The texts the value cell of the first row paints.
        std::optional<QStringList> paintedTexts() const
        {
            // No result means the cell is not laid out yet, and the caller tries again. An empty
            // list is a real answer: the cell painted, but without text.
            const QRect rect = shownCellRect(grid.get(), 0, valueColumn());
            if (rect.isEmpty())
                return std::nullopt;
            GraphicPrimitive *cell = grid->gridViewport()->hitTest(rect.center());
            // The hit may land on a part inside the cell, so climb until the cell itself is found.
            while (cell && cell->id() != GridHitInfo::Cell)
                cell = cell->parentGP();
            if (!cell)
                return std::nullopt;
            // The cell prints into a recording device of its own size, so text is cut as in a cell
            // of that width. The painter is ended before the texts are read.
            TextRecorder recorder(cell->size());
            QPainter painter(&recorder);
            painter.setFont(grid->font());
            cell->print(painter);
            painter.end();
            return recorder.texts();
        }
    };

private Q_SLOTS:
    // QTest runs this before the data functions, so the texts expected by samples() and those
    // painted by the grid come from the same locale.
    void initTestCase()
    {
        // Digits and dates in one notation whatever the machine's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void valuesShowEditAndStoreInTheirType_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sample");
        const QList<ValueSample> all = samples();
        for (int kind = TableKind; kind <= TreeKind; ++kind) {
            for (int i = 0; i < all.size(); ++i)
                QTest::addRow("%s, %s", viewName(ViewKind(kind)), all.at(i).name) << kind << i;
        }
    }

    void valuesShowEditAndStoreInTheirType()
    {
        QFETCH(int, kind);
        QFETCH(int, sample);
        // Looked up by index in a fresh list, as the row carries only the number.
        const ValueSample s = samples().at(sample);
        Sheet sheet;
        QVERIFY(sheet.open(ViewKind(kind), s.value));
        GridViewBase *view = sheet.view();
        const QModelIndex held = sheet.model.index(0, 1);

        // What the user sees.
        std::optional<QStringList> texts;
        // The view may need some event loop turns to lay out. The assignment inside the condition
        // keeps the result of the last attempt for the checks below.
        QTRY_VERIFY((texts = sheet.paintedTexts()).has_value());
        // Joined without a separator, so a text painted in several pieces compares as one.
        const QString painted = texts->join(QString());
        // Catches a number painted as a character: the char sample holds 7, which would come out
        // as U+0007 and not as the digit.
        for (const QChar c : painted)
            QVERIFY2(c.isPrint(), qPrintable(QStringLiteral("control character U+%1 painted")
                                                 .arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        // A narrow cell may cut a long text: its start then, and the ellipsis.
        const QChar ellipsis(0x2026);
        if (!s.shown.isNull() && painted != s.shown)
            QVERIFY2(painted.size() > 1 && painted.endsWith(ellipsis) && s.shown.startsWith(painted.chopped(1)),
                     qPrintable(painted + QLatin1String(" for ") + s.shown));
        if (s.shown.isNull())
            QVERIFY2(texts->isEmpty(), qPrintable(texts->join(QLatin1Char('|'))));

        // Opened and left as it is: the model keeps what it held.
        const QVariant before = held.data(Qt::EditRole);
        QVERIFY(view->setCellFocus(0, sheet.valueColumn()));
        QVERIFY(view->showEditor());
        // Waits until the focus has moved from the grid into the editor, or the key below would go
        // to the grid.
        QTRY_VERIFY(view->isEditing() && QApplication::focusWidget() && QApplication::focusWidget() != sheet.grid.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        // Guards against a commit that writes back a converted value, for example a null int that
        // comes back as 0 or a short that comes back as an int.
        QVERIFY2(sameValue(held.data(Qt::EditRole), before),
                 qPrintable(describe(held.data(Qt::EditRole)) + QLatin1String(" after ") + describe(before)));

        if (s.typed.isNull())
            return;
        // A new value typed: stored in the model's type.
        QVERIFY(view->showEditor());
        QTRY_VERIFY(view->isEditing() && QApplication::focusWidget() && QApplication::focusWidget() != sheet.grid.get());
        QWidget *editor = QApplication::focusWidget();
        // Selects the old content so that the keys replace it. Without this, typing 17 into a cell
        // holding 42 could give a mix of both numbers.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, s.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QVERIFY2(sameValue(held.data(Qt::EditRole), s.stored),
                 qPrintable(describe(held.data(Qt::EditRole)) + QLatin1String(" for ") + describe(s.stored)));
        // The other rows are untouched.
        QVERIFY(sameValue(sheet.model.index(1, 1).data(Qt::EditRole), before));
    }
    // A value the cell's type holds no such value of (a number past the
    // range of its integer type, a text that is no UUID or no enumerator) is
    // refused as the model's own refusal is, typed or pasted; the edges of
    // the range are stored exactly.
    void valuesOutsideTheirTypeAreRefused_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QVariant>("held");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored"); // invalid: refused
        const QUuid uuid = QUuid::fromString(QStringLiteral("{6f1c2a4e-3b5d-4c7e-9a8f-0123456789ab}"));
        const QUuid other = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
        // The two notations swap the roles of point and comma, and plain digits must be read the
        // same way in both.
        for (const char *localeName : {"en_US", "de_DE"}) {
            for (const EntryKind entry : {Typed, Pasted}) {
                // Each call adds six rows: both edges, one step past each, and one far past each.
                addWholeNumberRows<int>("int", entry, localeName);
                addWholeNumberRows<uint>("uint", entry, localeName);
                addWholeNumberRows<qlonglong>("qlonglong", entry, localeName);
                addWholeNumberRows<qulonglong>("qulonglong", entry, localeName);
                addWholeNumberRows<short>("short", entry, localeName);
                addWholeNumberRows<ushort>("ushort", entry, localeName);
                addWholeNumberRows<char>("char", entry, localeName);
                addWholeNumberRows<signed char>("signed char", entry, localeName);
                addWholeNumberRows<uchar>("uchar", entry, localeName);
                addWholeNumberRows<long>("long", entry, localeName);
                addWholeNumberRows<ulong>("ulong", entry, localeName);
                const char *how = entry == Typed ? "typed" : "pasted";
                const auto row = [&](const char *name, const QVariant &held, const QString &text,
                                     const QVariant &stored) {
                    QTest::addRow("%s, %s, %s", localeName, how, name)
                        << QString::fromLatin1(localeName) << int(entry) << held << text << stored;
                };
                // This refusal is paired with rows for valid texts, so a grid that refused every
                // UUID would fail as well.
                row("QUuid, no UUID", QVariant(uuid), QStringLiteral("receipt 12"), QVariant());
                row("QUuid, another", QVariant(uuid), other.toString(), QVariant(other));
                // QUuid::fromString() also returns the null UUID for text it cannot parse. This
                // row makes sure that the text spelling the null UUID is stored and not mistaken
                // for a failure.
                row("QUuid, the null one", QVariant(uuid), QUuid().toString(), QVariant(QUuid()));
                row("enum, no enumerator", QVariant::fromValue(ValueKinds::Card), QStringLiteral("Bitcoin"),
                    QVariant());
                row("enum, an enumerator", QVariant::fromValue(ValueKinds::Card), QStringLiteral("Voucher"),
                    QVariant::fromValue(ValueKinds::Voucher));
                // Edited as its number, and stored as the enumeration.
                row("plain enum, a number", QVariant::fromValue(Booked), QStringLiteral("2"),
                    QVariant::fromValue(Voided));
            }
        }
        // Digits grouped in the application's notation are read as the number they show.
        const auto grouped = [](const char *name, const QVariant &held, const QString &text, const QVariant &stored) {
            QTest::addRow("de_DE, pasted, %s", name) << QStringLiteral("de_DE") << int(Pasted) << held << text << stored;
        };
        grouped("int, grouped max+1", QVariant(int(7)), QStringLiteral("2.147.483.648"), QVariant());
        grouped("int, grouped max", QVariant(int(7)), QStringLiteral("2.147.483.647"), QVariant(int(2147483647)));
        // Read as a decimal fraction, "65.536" would lie well within the range of ushort. Only
        // when the point counts as a group separator does it become 65536 and have to be refused.
        grouped("ushort, grouped max+1", QVariant::fromValue(ushort(7)), QStringLiteral("65.536"), QVariant());
    }

    void valuesOutsideTheirTypeAreRefused()
    {
        QFETCH(QString, localeName);
        QFETCH(int, entry);
        QFETCH(QVariant, held);
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        QLocale::setDefault(QLocale(localeName));
        // Runs on every way out, including the early return of a failed check, so a German row
        // cannot change the notation of later rows. The sheet is declared after it and is gone
        // before the locale changes back.
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        Sheet sheet;
        QVERIFY(sheet.open(TableKind, held));
        GridViewBase *view = sheet.view();
        QStringList errors;
        // Collects what the view reports, so the checks below can demand both the exact text and
        // the exact number of errors.
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        const int rowsBefore = sheet.model.rowCount();
        QVERIFY(view->setCellFocus(0, sheet.valueColumn()));
        // Both ways of entry must give this same text: typing shows it as a tooltip at the editor,
        // pasting sends it through the error signal.
        const QString refusal = QStringLiteral("Can't set value to model.");
        int at = 0; // the row the value goes to
        if (entry == Typed) {
            QVERIFY(view->showEditor());
            QTRY_VERIFY(view->isEditing() && QApplication::focusWidget()
                        && QApplication::focusWidget() != sheet.grid.get());
            QWidget *editor = QApplication::focusWidget();
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, text);
            // A hint left by an earlier row must not stand for this one's.
            QToolTip::hideText();
            // hideText() may hide the tip only after a short delay, hence the wait.
            QTRY_VERIFY(!QToolTip::isVisible());
            // Has to be registered before the key press that triggers the warning. QTest also
            // fails a test when an ignored message does not arrive, so it is registered for
            // refused rows only.
            if (!stored.isValid())
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            QTest::keyClick(editor, Qt::Key_Return);
            if (stored.isValid()) {
                QTRY_VERIFY(!view->isEditing());
            } else {
                // Refused: the editor stays with what the user typed and says why.
                QVERIFY(view->isEditing());
                QTRY_VERIFY(QToolTip::isVisible());
                QCOMPARE(QToolTip::text(), refusal);
                // Gives up the refused text, so the check further down can expect the held value
                // again.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!view->isEditing());
            }
            // A typed refusal is told at the editor alone. The error signal stays silent.
            QCOMPARE(errors, QStringList());
        } else {
            QGuiApplication::clipboard()->setText(text);
            view->paste();
            // The line goes in as a new row after the focused one.
            at = 1;
            // The row is inserted even when its value is refused. Only the cell stays without a
            // value, and exactly one error is reported.
            QCOMPARE(sheet.model.rowCount(), rowsBefore + 1);
            QCOMPARE(errors, stored.isValid() ? QStringList() : QStringList{refusal});
        }
        // Read through a new index, since a paste has shifted the rows below the focused one.
        const QVariant now = sheet.model.index(at, 1).data(Qt::EditRole);
        if (stored.isValid()) {
            QVERIFY2(sameValue(now, stored), qPrintable(describe(now) + QLatin1String(" for ") + describe(stored)));
        } else if (entry == Typed) {
            // The cell must still hold its first value in its first type, such as 7 as a ushort.
            QVERIFY2(sameValue(now, held), qPrintable(describe(now) + QLatin1String(" after ") + describe(held)));
        } else {
            // Nothing written into the new row's cell, no wrapped number.
            QVERIFY2(!now.isValid(), qPrintable(describe(now)));
        }
        // The rows the line did not go to keep their values.
        for (int r = 0; r < sheet.model.rowCount(); ++r) {
            // The count is read after the entry, so after a paste this covers row 0 and the old
            // rows 1 and 2, now at 2 and 3.
            if (r != at)
                QVERIFY2(sameValue(sheet.model.index(r, 1).data(Qt::EditRole), held), qPrintable(QString::number(r)));
        }
    }
};

// Creates the QApplication that the widgets, the clipboard and the tooltips need, then runs the
// slots. The moc output is included below because the Q_OBJECT classes are defined in this source
// file.
QTEST_MAIN(tst_GridValueTypes)
#include "tst_gridvaluetypes.moc"
