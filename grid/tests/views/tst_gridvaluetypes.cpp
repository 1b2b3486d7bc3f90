// The values of the types a model commonly returns, in every kind of view:
// the text a cell paints, what an editor opened and left alone keeps, and
// the type a typed value is stored in.
#include "viewstestsupport.h"

#include "../textrecorder.h"
#include "graphiccontrol.h"
#include "gridcardview.h"
#include "grideditor.h"
#include "gridtreeview.h"
#include "gridviewbase.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <memory>
#include <optional>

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
Q_DECLARE_METATYPE(PlainStatus)

namespace {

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

struct ValueSample
{
    const char *name;
    QVariant value;
    QString shown; // null: the cell paints no text (a check box)
    QString typed; // null: not typed into
    QVariant stored;
};

QList<ValueSample> samples()
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{6f1c2a4e-3b5d-4c7e-9a8f-0123456789ab}"));
    const QUuid other = QUuid::fromString(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    const QDate date(2024, 3, 15);
    const QTime time(9, 30);
    const QDateTime dateTime(date, time);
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
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

QString describe(const QVariant &value)
{
    return QStringLiteral("%1(%2)%3")
        .arg(QLatin1String(value.metaType().isValid() ? value.metaType().name() : "invalid"), value.toString(),
             value.isNull() ? QStringLiteral(" null") : QString());
}

} // namespace

class tst_GridValueTypes : public QObject
{
    Q_OBJECT

private:
    struct Sheet
    {
        QStandardItemModel model{0, 2};
        std::unique_ptr<GridBase> grid;
        GridViewBase *view() const { return grid->rootView(); }

        bool open(ViewKind kind, const QVariant &value)
        {
            model.setHorizontalHeaderLabels({QStringLiteral("item"), QStringLiteral("value")});
            for (int r = 0; r < 3; ++r) {
                QList<QStandardItem *> row{new QStandardItem(QStringLiteral("item %1").arg(r)), new QStandardItem};
                row.at(1)->setData(value, Qt::EditRole);
                // In the tree the first row is a parent.
                if (kind == TreeKind && r == 0) {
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
            grid->activateWindow();
            return QTest::qWaitForWindowActive(grid.get());
        }

        int valueColumn() const { return view()->getColumnIndex(view()->getColumnByModelColumn(1)); }

        // The texts the value cell of the first row paints.
        std::optional<QStringList> paintedTexts() const
        {
            const QRect rect = shownCellRect(grid.get(), 0, valueColumn());
            if (rect.isEmpty())
                return std::nullopt;
            GraphicPrimitive *cell = grid->gridViewport()->hitTest(rect.center());
            while (cell && cell->id() != GridHitInfo::Cell)
                cell = cell->parentGP();
            if (!cell)
                return std::nullopt;
            TextRecorder recorder(cell->size());
            QPainter painter(&recorder);
            painter.setFont(grid->font());
            cell->print(painter);
            painter.end();
            return recorder.texts();
        }
    };

private Q_SLOTS:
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
        const ValueSample s = samples().at(sample);
        Sheet sheet;
        QVERIFY(sheet.open(ViewKind(kind), s.value));
        GridViewBase *view = sheet.view();
        const QModelIndex held = sheet.model.index(0, 1);

        // What the user sees.
        std::optional<QStringList> texts;
        QTRY_VERIFY((texts = sheet.paintedTexts()).has_value());
        const QString painted = texts->join(QString());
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
        QTRY_VERIFY(view->isEditing() && QApplication::focusWidget() && QApplication::focusWidget() != sheet.grid.get());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QVERIFY2(sameValue(held.data(Qt::EditRole), before),
                 qPrintable(describe(held.data(Qt::EditRole)) + QLatin1String(" after ") + describe(before)));

        if (s.typed.isNull())
            return;
        // A new value typed: stored in the model's type.
        QVERIFY(view->showEditor());
        QTRY_VERIFY(view->isEditing() && QApplication::focusWidget() && QApplication::focusWidget() != sheet.grid.get());
        QWidget *editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, s.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->isEditing());
        QVERIFY2(sameValue(held.data(Qt::EditRole), s.stored),
                 qPrintable(describe(held.data(Qt::EditRole)) + QLatin1String(" for ") + describe(s.stored)));
        // The other rows are untouched.
        QVERIFY(sameValue(sheet.model.index(1, 1).data(Qt::EditRole), before));
    }
};

QTEST_MAIN(tst_GridValueTypes)
#include "tst_gridvaluetypes.moc"
