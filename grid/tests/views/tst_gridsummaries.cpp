/*
 * Drives real grids over small in-memory models and checks what their footer and group summary
 * cells compute, store, draw and where they lie. A paint gives a cell its own text and leaves it
 * pending; the event loop then hands that text to a signal whose receiver may replace the text,
 * colour or alignment. Tests therefore paint, let events run, and then read the stored text or
 * record a fresh paint. The remaining tests cover caption width, cells following moved columns,
 * the summary menu, and keyboard focus beside the find panel.
 */
#include "viewstestsupport.h"
#include "../textrecorder.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridcolumnheaderlayout.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfilterhistory.h"
#include "gridfindpanelprimitive.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridnumericeditor.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridsummaryprimitives.h"
#include "gridviewprimitivebase.h"

#include <QtCore/QBuffer>
#include <QtCore/QIdentityProxyModel>
#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtTest/QTest>

// Footer and group summary cells: their texts, the text signals delivered
// after paint, receivers that change the grid under them, the summary menu.
class tst_GridSummaries : public QObject
{
    Q_OBJECT

private:
    // Column 0: a text group key ("a", "b"), column 1: numbers 1.25, 2.5, ...
    static std::unique_ptr<QStandardItemModel> numbers(int rows)
    {
        // Multiples of 1.25 are exact in binary, so totals can be compared without a tolerance:
        // four rows hold 1.25, 2.5, 3.75 and 5.0, which add up to 12.5. With zero rows the three
        // columns and their headers are still there, so a test can ask for a column of an empty
        // model.
        auto model = std::make_unique<QStandardItemModel>(rows, 3);
        for (int c = 0; c < 3; ++c)
            model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
        for (int r = 0; r < rows; ++r) {
            model->setData(model->index(r, 0), r % 2 ? QStringLiteral("b") : QStringLiteral("a"));
            model->setData(model->index(r, 1), 1.25 * (r + 1));
            model->setData(model->index(r, 2), QStringLiteral("t%1").arg(r));
        }
        return model;
    }

    // A shown grid over the numbers() model with its footer switched on. The destructor body
    // deletes the grid before the members go, so the model outlives the view that points to it.
    // Tests that need other data call setModel() on the view afterwards, with a model declared
    // before the fixture so that it too outlives the grid.
    struct Fixture
    {
        std::unique_ptr<QStandardItemModel> model;
        // Guarded because a test may delete the grid itself, even from inside one of its signals.
        // It then reads null, and the destructor's delete does nothing.
        QPointer<Grid> grid = new Grid;
        // A plain pointer that dangles once the grid is gone, so test grid before using view or
        // the helpers below, which go through it.
        GridViewBase *view = nullptr;
        explicit Fixture(int rows = 4, Grid::GridViewType type = Grid::TableView)
        {
            // The view is fetched after setViewType(), so it is the view of the requested type,
            // and the model and options are set on that one.
            model = numbers(rows);
            grid->resize(600, 400);
            grid->setViewType(type);
            view = grid->rootView();
            view->setModel(model.get());
            view->options().setFooterSummaryVisible(true);
            grid->show();
        }
        ~Fixture() { delete grid.data(); }
        GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
        GridSummary *summary() const { return view->modelController()->summary(); }
        // Writes the setting straight to the summary, under the binding's summary role as it is at
        // the time of the call. A test that wants another role has to set it on the binding first.
        void setFooter(int column, GridSummary::SummaryType type)
        {
            GridModelDataBinding *binding = this->column(column)->dataBinding();
            summary()->setFooterSetting(binding, binding->summaryRole(), type);
        }
        // The cast is unchecked, and a null footer stays null, which footerCell() relies on.
        GridFooterSummaryPrimitive *footer() const
        {
            return static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
        }
        // Looks the cell up by the column now at this index. Indexes shift when a column is
        // removed, so a cell pointer fetched earlier may belong to another index afterwards.
        GridSummaryCellPrimitive *footerCell(int column) const
        {
            return footer() ? footer()->engine()->cell(view->getColumn(column)) : nullptr;
        }
        // Paints the grid now, as the window system would.
        void paint() const { grid->grab(); }
        // The group summary cells of every laid-out row item.
        QList<GridSummaryCellPrimitive *> groupCells(int column) const
        {
            // Visibility is asked of the cell's parent, not of the cell, so a hidden cell in a
            // visible row is still returned and the caller has to check the cell itself. Items
            // without a summary engine, and those of kind NoneKind, are passed over. Without a
            // layout engine the list is empty.
            QList<GridSummaryCellPrimitive *> cells;
            GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
            for (int i = 0; engine && i < engine->itemCount(); ++i) {
                GridRowLayoutItem *item = engine->item(i);
                GridSummaryLayoutEngine *summary = item->summaryLayoutEngine();
                GridSummaryCellPrimitive *cell = summary ? summary->cell(view->getColumn(column)) : nullptr;
                if (cell && item->kind() != GridRowLayoutItem::NoneKind && cell->parentGP()
                    && cell->parentGP()->visibility())
                    cells.append(cell);
            }
            return cells;
        }
    };

    // While it lives, the offscreen platform's notes that it lacks what a
    // popup window asks for (raise, grabs, masks) are dropped; every other
    // message goes on to the test's own handler.
    struct PlatformNotesDropped
    {
        // Static because a Qt message handler is a plain function with no object to hold state.
        // One guard may live at a time: a second would save drop() itself as the previous handler,
        // and drop() would then call itself without end on the first message it passes on.
        static inline QtMessageHandler previous = nullptr;
        PlatformNotesDropped() { previous = qInstallMessageHandler(&drop); }
        ~PlatformNotesDropped() { qInstallMessageHandler(previous); }
        static void drop(QtMsgType type, const QMessageLogContext &context, const QString &message)
        {
            // Both the type and the start of the text have to match. The filter is needed because
            // init() makes a test fail on a warning, and these notes depend on the platform, not
            // on the grid.
            if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
                return;
            previous(type, context, message);
        }
    };

    // The texts a summary cell draws when it paints.
    static QStringList printedTexts(GridSummaryCellPrimitive *cell, const QFont &font)
    {
        // A missing cell gives an empty list, so the caller's comparison fails with a message
        // instead of crashing here. The recorder has the cell's own size and the painter the
        // caller's font, since both decide whether a text fits or is shortened.
        if (!cell)
            return {};
        TextRecorder recorder(cell->size());
        QPainter painter(&recorder);
        painter.setFont(font);
        cell->print(painter);
        painter.end();
        return recorder.texts();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The C locale as a fixed start keeps expected texts independent of the machine. Tests
        // that need another default put C back through a scope guard.
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        // Set before each test function because Qt Test forgets these patterns when a function
        // ends. A test that provokes a warning has to announce it with ignoreMessage() or filter
        // it with PlatformNotesDropped.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void summaryText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // A fraction is written with the repository's two decimals and the group separator of its
        // locale, so 1234.5 becomes 1,234.50.
        QTest::newRow("sum") << int(GridSummary::Sum) << 3 << QVariant(1234.5) << QStringLiteral("SUM=1,234.50");
        // A whole number held as an integer stays 7, although the repository asks for two
        // decimals.
        QTest::newRow("min") << int(GridSummary::Min) << 3 << QVariant(7) << QStringLiteral("MIN=7");
        QTest::newRow("max") << int(GridSummary::Max) << 3 << QVariant(QStringLiteral("z")) << QStringLiteral("MAX=z");
        // Count has no label and drops the fraction of the double that carries it: 3.0 reads 3.
        QTest::newRow("count alone") << int(GridSummary::Count) << 3 << QVariant(3.0) << QStringLiteral("3");
        // For Avg the value is the running sum, and the division happens when the text is made:
        // 10.0 over a count of 4 gives 2.50.
        QTest::newRow("average") << int(GridSummary::Avg) << 4 << QVariant(10.0) << QStringLiteral("AVG=2.50");
        // A count of zero leaves the label with nothing behind it, so there is no division by zero
        // to show.
        QTest::newRow("average of nothing") << int(GridSummary::Avg) << 0 << QVariant(0.0) << QStringLiteral("AVG=");
        QTest::newRow("none") << int(GridSummary::None) << 3 << QVariant(1.0) << QString();
    }

    void summaryText()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        GridNumericEditorRepository repository;
        repository.setDecimals(2);
        repository.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        // The value is filled in by hand, so this checks the formatting alone, with no model, grid
        // or paint involved.
        GridSummary::SummaryValue v;
        v.type = GridSummary::SummaryType(type);
        v.count = count;
        v.value = value;
        QCOMPARE(orv_summaryText(v, &repository), text);
        // Without a numeric repository a fraction shows two decimals.
        if (type == GridSummary::Sum)
            QCOMPARE(orv_summaryText(v, nullptr), QStringLiteral("SUM=1234.50"));
    }

    // The least and greatest values of a column read as its cells do: numbers
    // held as text (an import's, in the user's locale) and amounts shown as
    // currency with the number in the edit role are weighed as numbers, and
    // the footer writes them in the column's locale and format. A value
    // changed afterwards is weighed the same way.
    void extremesReadAsTheCellsRead_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("currency");
        QTest::addColumn<QString>("min");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QVariant>("changedTo");
        QTest::addColumn<QString>("maxAfterChange");
        const QLocale german(QLocale::German, QLocale::Germany);
        // Compared as text, 1.234,50 would be the least and 9,50 the greatest. Read as German
        // numbers they are 1234.5 and 9.5, so the least is 2,5 and the greatest 1.234,50. Both
        // come out as they were held: 2,5 gains no second decimal.
        QTest::newRow("German amounts held as text")
            << german << QVariantList{QStringLiteral("9,50"), QStringLiteral("1.234,50"), QStringLiteral("10,00"),
                                      QStringLiteral("2,5")}
            << false << QStringLiteral("MIN=2,5") << QStringLiteral("MAX=1.234,50")
            << QVariant(QStringLiteral("20.000")) << QStringLiteral("MAX=20.000");
        // The same trap with a decimal point: as text 10 would be the least and 9.5 the greatest,
        // as numbers they are 2.5 and 1234.5.
        QTest::newRow("C amounts held as text")
            << QLocale::c() << QVariantList{QStringLiteral("9.5"), QStringLiteral("1234.5"), QStringLiteral("10"),
                                            QStringLiteral("2.5")}
            << false << QStringLiteral("MIN=2.5") << QStringLiteral("MAX=1234.5") << QVariant(QStringLiteral("99"))
            << QStringLiteral("MAX=99");
        // The cells read like 7,00 with a currency sign, but the footer writes the number from the
        // edit role: a whole 7 without decimals, and 1234.56 with German separators.
        QTest::newRow("German currency text over numbers")
            << german << QVariantList{7.0, 1234.56, 10.0, 9.5} << true << QStringLiteral("MIN=7")
            << QStringLiteral("MAX=1.234,56") << QVariant(20000.25) << QStringLiteral("MAX=20.000,25");
        // Doubles with a fraction are filled up to two decimals, so 2.5 reads 2,50 here, unlike
        // the 2,5 held as text above.
        QTest::newRow("German fractions")
            << german << QVariantList{2.5, 83.25, 10.0, 11.0} << false << QStringLiteral("MIN=2,50")
            << QStringLiteral("MAX=83,25") << QVariant(100.5) << QStringLiteral("MAX=100,50");
        // Dates are weighed as dates. As text 31.01.25 would be the greatest of the four because
        // of its leading 31, yet it is the earliest day.
        QTest::newRow("German dates")
            << german
            << QVariantList{QDate(2026, 4, 7), QDate(2026, 12, 1), QDate(2025, 1, 31), QDate(2026, 5, 1)} << false
            << QStringLiteral("MIN=31.01.25") << QStringLiteral("MAX=01.12.26") << QVariant(QDate(2027, 2, 3))
            << QStringLiteral("MAX=03.02.27");
        // Words that are no number in the locale fall back to text order.
        QTest::newRow("words")
            << german << QVariantList{QStringLiteral("pear"), QStringLiteral("apple"), QStringLiteral("plum"),
                                      QStringLiteral("fig")}
            << false << QStringLiteral("MIN=apple") << QStringLiteral("MAX=plum") << QVariant(QStringLiteral("quince"))
            << QStringLiteral("MAX=quince");
    }

    void extremesReadAsTheCellsRead()
    {
        QFETCH(QLocale, locale);
        QFETCH(QVariantList, values);
        QFETCH(bool, currency);
        QFETCH(QString, min);
        QFETCH(QString, max);
        QFETCH(QVariant, changedTo);
        QFETCH(QString, maxAfterChange);
        // Set before the model, the grid and the columns are made, because the currency model
        // formats with the default locale and the column's format is expected in it. The guard
        // below restores C even when a failed comparison leaves the function early.
        QLocale::setDefault(locale);
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });

        QStandardItemModel items(int(values.size()), 1);
        items.setHeaderData(0, Qt::Horizontal, QStringLiteral("Amount"));
        // QStandardItem keeps display and edit text as one value, so the plain model cannot show
        // one thing and hold another. The proxy below adds that difference.
        for (int r = 0; r < values.size(); ++r)
            items.setData(items.index(r, 0), values.at(r));
        // An application's model that shows its amounts as currency.
        class Currency : public QIdentityProxyModel
        {
        public:
            QVariant data(const QModelIndex &index, int role) const override
            {
                // Display text is built from the edit value, while other roles pass through
                // untouched, so the bare number can still be read under the edit role. An invalid
                // value is returned as it is, which keeps an empty cell empty instead of showing a
                // zero amount.
                const QVariant v = QIdentityProxyModel::data(index, role == Qt::DisplayRole ? Qt::EditRole : role);
                if (role != Qt::DisplayRole || !v.isValid())
                    return v;
                return QLocale().toString(v.toDouble(), 'f', 2) + QStringLiteral(" \u20ac");
            }
        } shown;
        shown.setSourceModel(&items);

        Grid grid;
        grid.resize(600, 300);
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        // Both cases read the same items. The proxy sits in between only for the currency row.
        view->setModel(currency ? static_cast<QAbstractItemModel *>(&shown) : &items);
        view->options().setFooterSummaryVisible(true);
        auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
        QVERIFY(column);
        // Wide enough for the longest expected text, since a shortened one would not match.
        column->setWidth(260);
        GridModelDataBinding *binding = column->dataBinding();
        GridSummary *summary = view->modelController()->summary();
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // Sets the footer type, paints so that the footer is laid out for it, and fetches the cell
        // after that paint. Joining the drawn texts with a bar makes a second text run show up as
        // a mismatch. An empty result means no cell, or a cell that drew nothing.
        const auto footerText = [&](GridSummary::SummaryType type) {
            summary->setFooterSetting(binding, binding->summaryRole(), type);
            grid.grab();
            auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
            GridSummaryCellPrimitive *cell = footer ? footer->engine()->cell(column) : nullptr;
            const QStringList texts = printedTexts(cell, grid.font());
            return texts.isEmpty() ? QString() : texts.join(QLatin1Char('|'));
        };
        QCOMPARE(footerText(GridSummary::Min), min);
        // Max has to be asked last: the footer keeps this setting, and the check after the change
        // below reads a greatest value.
        QCOMPARE(footerText(GridSummary::Max), max);
        // Counted on from the change, not again from the start.
        items.setData(items.index(1, 0), changedTo);
        // The changed row 1 held the greatest value in the number and date cases, so the summary
        // has to give up its old maximum and take the new one. With the words it held the least,
        // apple, and quince has to pass plum.
        QCoreApplication::processEvents();
        grid.grab();
        auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
        GridSummaryCellPrimitive *cell = footer ? footer->engine()->cell(column) : nullptr;
        QTRY_COMPARE(printedTexts(cell, grid.font()).join(QLatin1Char('|')), maxAfterChange);
    }

    void footerSumIsAskedAfterThePaint()
    {
        Fixture f;
        // A column whose values are doubles gets a numeric repository, and its decimals and locale
        // decide the footer's format.
        auto *numeric = dynamic_cast<GridNumericEditorRepository *>(f.column(1)->editorRepository());
        QVERIFY(numeric);
        numeric->setDecimals(2);
        f.setFooter(1, GridSummary::Sum);
        QList<QPair<QString, QVariant>> asked;
        // True while the grid is painting. The receiver checks it, so a signal sent from inside
        // the paint fails the test.
        bool painting = false;
        connect(f.view, &GridViewBase::summaryFooterTextChanging, this, [&](SummaryTextEventArgs *args) {
            QVERIFY(!painting);
            if (args->dataBinding() != f.column(1)->dataBinding())
                return;
            // The pair is taken before setText() replaces the text, so it holds what the grid
            // offered and not the receiver's answer.
            asked.append({args->text(), args->value()});
            args->setText(QStringLiteral("Total ") + args->text());
            args->setTextColor(Qt::red);
        });
        GridSummaryCellPrimitive *cell = f.footerCell(1);
        QVERIFY(cell);
        // Until a receiver sets a colour the style sheet's holds.
        f.grid->setProperty("summaryItemTextColor", QColor(Qt::blue));
        QCOMPARE(cell->textColor(), QColor(Qt::blue));
        // The flag spans the grab() and nothing else. It has to be cleared before the event loop
        // runs, or the delivery that is wanted would count as one during a paint.
        painting = true;
        f.paint();
        painting = false;
        QVERIFY(asked.isEmpty());
        // After the paint the cell already shows its own text and waits for the receiver. The next
        // checks see it as 12.50 without the word Total.
        QVERIFY(cell->isTextPending());
        const QString sum = numeric->locale().toString(1.25 + 2.5 + 3.75 + 5.0, 'f', 2);
        QCOMPARE(cell->text(), QStringLiteral("SUM=") + sum);
        // Waiting runs the event loop, and that is where the signal arrives.
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first, QStringLiteral("SUM=") + sum);
        QCOMPARE(asked.first().second.toDouble(), 12.5);
        QCOMPARE(cell->text(), QStringLiteral("Total SUM=") + sum);
        QCOMPARE(cell->textColor(), QColor(Qt::red));
        // The same value is not asked again on the next paints.
        f.paint();
        // Time for a second, unwanted request to arrive, which checking the size at once would
        // miss.
        QTest::qWait(20);
        QCOMPARE(asked.size(), 1);
        // A changed value is, and the footer repaints for it by itself.
        f.model->setData(f.model->index(0, 1), 101.25);
        QTRY_COMPARE(asked.size(), 2);
        // Row 0 went from 1.25 to 101.25, so the sum is 101.25 + 2.5 + 3.75 + 5.0 = 112.5.
        QCOMPARE(asked.last().second.toDouble(), 112.5);
    }

    // Twelve jobs, three of them done: a footer Sum of their weights and a
    // Count of the jobs, and group sums by shift. A filter to the done jobs
    // painted, then widened again in the same turn of the event loop by each
    // route an application or a user has: once the call returned and one turn
    // ran, the text given to the receivers and the text painted are the
    // totals of the rows shown.
    void summariesFollowAFilterWidenedInTheSameTurn_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("pinned");
        const QStringList routes{QStringLiteral("popup"), QStringLiteral("inactive"), QStringLiteral("empty condition"),
                                 QStringLiteral("history"), QStringLiteral("find panel"),
                                 QStringLiteral("two conditions")};
        // Six routes in three settings give eighteen rows. Grouping and pinning are tried
        // separately, not together.
        for (const QString &route : routes) {
            QTest::addRow("%s", qPrintable(route)) << route << false << false;
            QTest::addRow("%s, grouped", qPrintable(route)) << route << true << false;
            QTest::addRow("%s, pinned row", qPrintable(route)) << route << false << true;
        }
    }

    void summariesFollowAFilterWidenedInTheSameTurn()
    {
        QFETCH(QString, route);
        QFETCH(bool, grouped);
        QFETCH(bool, pinned);
        // The popup route opens a real popup, whose platform notes would otherwise fail the test.
        // The guard is declared first and so outlasts the grid.
        const PlatformNotesDropped notes;
        // Declared before the fixture, so it is destroyed after the grid that shows it.
        QStandardItemModel model(0, 4);
        model.setHorizontalHeaderLabels({QStringLiteral("Job"), QStringLiteral("Weight"), QStringLiteral("Done"),
                                         QStringLiteral("Shift")});
        for (int r = 0; r < 12; ++r) {
            // Rows 1, 5 and 9 are done. Their weights 4.5, 13.5 and 22.5 add up to 40.5, against
            // 175.5 for the twelve, so a total left over from the narrow filter cannot pass for
            // the full one.
            const bool done = r % 4 == 1;
            QList<QStandardItem *> items{new QStandardItem(QStringLiteral("job %1").arg(r + 1)), new QStandardItem,
                                         new QStandardItem(done ? QStringLiteral("yes") : QStringLiteral("no")),
                                         new QStandardItem(r < 6 ? QStringLiteral("early") : QStringLiteral("late"))};
            // Stored as a double under the edit role, not as text, because the test needs the
            // column to get a numeric repository.
            items[1]->setData(2.25 * (r + 1), Qt::EditRole);
            model.appendRow(items);
        }
        Fixture f;
        // Room for every row, group row and group footer.
        f.grid->resize(600, 720);
        f.view->setModel(&model);
        auto *numeric = dynamic_cast<GridNumericEditorRepository *>(f.column(1)->editorRepository());
        QVERIFY(numeric);
        numeric->setDecimals(2);
        f.column(1)->setFooterSummary(GridSummary::Sum);
        f.column(0)->setFooterSummary(GridSummary::Count);
        f.column(1)->setWidth(200);
        // Two groups of six: early adds up to 47.25 and late to 128.25. Summaries get rows of
        // their own below the groups, and expandAll() keeps the data rows in the row count.
        if (grouped) {
            f.view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
            f.column(3)->setGroupIndex(0);
            f.view->expandAll();
            GridModelDataBinding *binding = f.column(1)->dataBinding();
            f.summary()->setGroupSetting(f.column(3)->dataBinding(), binding, binding->summaryRole(),
                                         GridSummary::Sum);
        }
        // The pinned row is job 2, one of the done jobs, so it is shown under both filters. The
        // row counts below still expect 3 and 12, which means it is counted once.
        if (pinned)
            f.view->modelController()->setIndexPinnedPosition(model.index(1, 0), Orvane::AtBeginning);
        // Overwritten by each delivery, so at the end it holds the last text the grid offered for
        // the weights.
        QString footerAsked;
        connect(f.view, &GridViewBase::summaryFooterTextChanging, this, [&](SummaryTextEventArgs *args) {
            if (args->dataBinding() != f.column(1)->dataBinding())
                return;
            footerAsked = args->text();
            args->setText(QStringLiteral("Total ") + args->text());
        });
        // Keeps the whole list instead, since a single outdated group total among the deliveries
        // has to be noticed.
        QStringList groupsAsked;
        connect(f.view, &GridViewBase::summaryGroupTextChanging, this, [&](SummaryTextEventArgs *args) {
            if (args->dataBinding() != f.column(1)->dataBinding())
                return;
            groupsAsked << args->text();
            args->setText(QStringLiteral("Group ") + args->text());
        });
        // A first paint and a turn of the loop settle the unfiltered totals, so what follows
        // starts from cells that already hold answers.
        QVERIFY(QTest::qWaitForWindowExposed(f.grid));
        f.paint();
        QCoreApplication::processEvents();

        GridFilter *filter = f.view->filter();
        // Built afresh on each call and handed straight to setCondition(). Column 2 is the Done
        // column.
        const auto doneOnly = [&] {
            auto *group = new GridFilterGroupCondition(filter);
            group->addValue(2, Qt::DisplayRole, QStringLiteral("yes"));
            return group;
        };
        // Puts a condition into the history that every job meets, weights being 2.25 and up. The
        // narrow condition goes in after it, so stepping back to index 0 later widens the filter
        // again.
        if (route == QLatin1String("history")) {
            auto *all = new GridFilterGroupCondition(filter);
            all->addValue(1, Qt::DisplayRole, 0.0, GridFilterCondition::FilterGreater);
            QVERIFY(filter->setCondition(all, true));
            filter->setActive(true);
        }
        // The narrow filter, painted at once.
        if (route == QLatin1String("popup")) {
            QVERIFY(pickFilterValues(f.column(2), f.grid, {QStringLiteral("yes")}));
        } else if (route == QLatin1String("find panel")) {
            f.view->find(QStringLiteral("yes"), Qt::CaseInsensitive, true);
        } else {
            QVERIFY(filter->setCondition(doneOnly(), route == QLatin1String("history")));
            filter->setActive(true);
        }
        // Counts data rows alone, because the view's row count also covers group rows.
        const auto dataRows = [&f] {
            int rows = 0;
            for (int i = 0; i < f.view->getRowCount(); ++i)
                rows += f.view->getRow(i).type() == GridRow::DataRow ? 1 : 0;
            return rows;
        };
        QCOMPARE(dataRows(), 3);
        // This paint works with the narrow totals, a sum of 40.50, and can leave requests for them
        // waiting. The widening follows with no processEvents() here in between, so those requests
        // must not be answered with the old total.
        f.paint();
        // Texts offered before this point belong to earlier filters and are not judged.
        groupsAsked.clear();
        // Widened again before the turn ends.
        if (route == QLatin1String("popup")) {
            // Picking no in addition to yes lets the other nine jobs in as well.
            QVERIFY(pickFilterValues(f.column(2), f.grid, {QStringLiteral("no")}));
        } else if (route == QLatin1String("inactive")) {
            // The condition stays in place and is merely switched off.
            filter->setActive(false);
        } else if (route == QLatin1String("empty condition")) {
            // A group with no conditions in it holds nothing back.
            QVERIFY(filter->setCondition(new GridFilterGroupCondition(filter)));
        } else if (route == QLatin1String("history")) {
            filter->history()->setCurrentIndex(0);
        } else if (route == QLatin1String("find panel")) {
            f.view->findClear();
        } else {
            // Another command right after the first, which every job meets.
            auto *wide = new GridFilterGroupCondition(filter);
            // The smallest weight is 2.25, so a weight above 0 is true of every job.
            wide->addValue(1, Qt::DisplayRole, 0.0, GridFilterCondition::FilterGreater);
            QVERIFY(filter->setCondition(wide));
            filter->setActive(true);
        }
        // One turn and one paint, with plain comparisons after them. Retrying here would hide a
        // total that arrives a turn too late.
        QCoreApplication::processEvents();
        f.paint();
        QCOMPARE(dataRows(), 12);

        // The totals of the rows shown, from the model.
        double total = 0.0;
        // The expected totals are added up from the model itself, not asked of the grid's summary.
        QMap<QString, double> groupTotals;
        int shown = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            const double weight = model.index(r, 1).data().toDouble();
            total += weight;
            groupTotals[model.index(r, 3).data().toString()] += weight;
            ++shown;
        }
        const QLocale locale = numeric->locale();
        const QString sum = QStringLiteral("SUM=") + locale.toString(total, 'f', 2);
        // Read as SUM=175.50 with a point as decimal sign. The narrow filter's SUM=40.50 here
        // would mean that an outdated request was delivered last.
        QCOMPARE(footerAsked, sum);
        // The receiver's answer for the current total is what is shown.
        QCOMPARE(f.footerCell(1)->text(), QStringLiteral("Total ") + sum);
        // The stored text and the drawn text are checked separately, since a cell could hold the
        // new answer and still draw the old one.
        QCOMPARE(printedTexts(f.footerCell(1), f.view->getColumnFont(f.column(1))),
                 QStringList{QStringLiteral("Total ") + sum});
        QCOMPARE(f.footerCell(0)->text(), QString::number(shown));
        if (grouped) {
            QStringList expected;
            for (auto it = groupTotals.cbegin(); it != groupTotals.cend(); ++it)
                expected << QStringLiteral("SUM=") + locale.toString(it.value(), 'f', 2);
            expected.sort();
            // Gives the texts of the group cells in sorted order, either as they are drawn or as
            // the cells store them. Sorting takes the order of the rows out of the comparison.
            const auto shownTexts = [&f](bool painted) {
                QStringList texts;
                for (GridSummaryCellPrimitive *cell : f.groupCells(1)) {
                    if (painted)
                        texts << printedTexts(cell, f.view->getColumnFont(f.column(1)));
                    else
                        texts << cell->text();
                }
                texts.sort();
                return texts;
            };
            // A group cell the last layout gave another group shows its total at once, and asks
            // its receivers after that paint.
            QStringList painted = shownTexts(true);
            // At this moment a cell may hold the receiver's answer or still its own text, so the
            // prefix is removed before the totals are compared.
            for (QString &text : painted)
                text.remove(QRegularExpression(QStringLiteral("^Group ")));
            // Sorted again because the prefix changes the order: Group SUM=47.25 comes before
            // SUM=128.25, but without the prefix it comes after.
            painted.sort();
            QCOMPARE(painted, expected);
            // No receiver is handed a total of the filter undone.
            for (const QString &asked : std::as_const(groupsAsked))
                QVERIFY2(expected.contains(asked), qPrintable(asked));
            // The receivers' answers for the current totals are what is shown.
            for (QString &text : expected)
                text.prepend(QStringLiteral("Group "));
            // The group cells may need further turns for their answers, so this one is retried.
            // The paint after it has to draw those answers.
            QTRY_COMPARE(shownTexts(false), expected);
            f.paint();
            QCOMPARE(shownTexts(true), expected);
            // Checked a second time because the wait above may have added deliveries. The expected
            // texts carry the prefix by now, so it is put in front of the offered ones.
            for (const QString &asked : std::as_const(groupsAsked))
                QVERIFY2(expected.contains(QStringLiteral("Group ") + asked), qPrintable(asked));
        }
    }

    void averageOverNoRowsShowsNoNan()
    {
        Fixture f(0);
        f.setFooter(1, GridSummary::Avg);
        // Starts as a valid value, so finding it invalid below proves that the receiver was handed
        // an invalid one for an average of no rows.
        QVariant value = QStringLiteral("unset");
        QString text;
        connect(f.view, &GridViewBase::summaryFooterTextChanging, this, [&](SummaryTextEventArgs *args) {
            if (args->dataBinding() != f.column(1)->dataBinding())
                return;
            value = args->value();
            text = args->text();
        });
        f.paint();
        // The label is still there without a number, which makes the text non-empty and shows that
        // the signal has come.
        QTRY_VERIFY(!text.isEmpty());
        QVERIFY(!value.isValid());
        QVERIFY(!text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
        QCOMPARE(f.footerCell(1)->text(), text);
    }

    // A footer value wider than its column is elided at the end, as the
    // column's cells are, its start kept; best fit makes room for all of it.
    void footerTooWideIsElided_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("summary");
        QTest::newRow("sum") << int(Grid::TableView) << int(GridSummary::Sum);
        QTest::newRow("max") << int(Grid::TableView) << int(GridSummary::Max);
        QTest::newRow("banded, sum") << int(Grid::BandedTableView) << int(GridSummary::Sum);
    }

    void footerTooWideIsElided()
    {
        QFETCH(int, type);
        QFETCH(int, summary);
        Fixture f(4, Grid::GridViewType(type));
        // The values are multiples of 15740735.625. The four add up to 157407356.25 and the
        // greatest is 62962942.5, both too long for the 100 pixels set below.
        for (int r = 0; r < 4; ++r)
            f.model->setData(f.model->index(r, 1), 39351839.0625 * (r + 1) / 2.5);
        f.setFooter(1, GridSummary::SummaryType(summary));
        f.column(1)->setWidth(100);
        f.paint();
        GridSummaryCellPrimitive *cell = f.footerCell(1);
        QVERIFY(cell && cell->visibility());
        const QString full = cell->text();
        const QFont font = f.view->getColumnFont(f.column(1));
        // A precondition: if the full text fitted, the checks for an ellipsis would say nothing
        // about shortening.
        QVERIFY2(QFontMetricsF(font).horizontalAdvance(full) > cell->width(), qPrintable(full));
        // Captures the cell pointer by reference, so after the pointer is fetched again below it
        // paints the new cell at its new width.
        const auto drawn = [&] {
            TextRecorder recorder(cell->size());
            QPainter painter(&recorder);
            painter.setFont(font);
            cell->print(painter);
            painter.end();
            return recorder.texts();
        };
        const QStringList texts = drawn();
        QCOMPARE(texts.size(), 1);
        // More than one character is demanded, so an ellipsis alone does not count as the start of
        // the value.
        const QString shown = texts.first();
        // The start of the value, then the ellipsis.
        QVERIFY2(shown.size() > 1 && shown.endsWith(QChar(0x2026)) && full.startsWith(shown.chopped(1)),
                 qPrintable(shown));
        QVERIFY(QFontMetricsF(font).horizontalAdvance(shown) <= cell->width());

        f.view->bestFit();
        // Best fit may take effect later, so the wait looks the cell up afresh on each try until
        // it is wider than the 100 set before.
        QTRY_VERIFY(f.footerCell(1) && f.footerCell(1)->width() > 100);
        f.paint();
        // Fetched again after the new layout instead of trusting the earlier pointer. The stored
        // text is the same as before; only the room for it has changed.
        cell = f.footerCell(1);
        QVERIFY(cell);
        QCOMPARE(cell->text(), full);
        QCOMPARE(drawn(), QStringList{full});
    }

    void footerHiddenTakesNoSpace()
    {
        Fixture f;
        // The footer has to have a height first, or the empty size after hiding it would prove
        // nothing.
        QVERIFY(f.footer()->sizeHint().height() > 0);
        f.view->options().setFooterSummaryVisible(false);
        QCOMPARE(f.footer()->sizeHint(), QSize(0, 0));
    }

    void footerCellsFollowTheirColumns_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("table") << int(Grid::TableView);
        QTest::newRow("banded") << int(Grid::BandedTableView);
    }

    void footerCellsFollowTheirColumns()
    {
        QFETCH(int, type);
        Fixture f(4, Grid::GridViewType(type));
        f.setFooter(1, GridSummary::Sum);
        f.paint();
        GridSummaryCellPrimitive *cell = f.footerCell(1);
        QVERIFY(cell && cell->visibility());
        GraphicPrimitive *header = f.column(1)->columnPrimitive();
        QVERIFY(header);
        // Right edges are compared, x plus width in site coordinates, because header and footer
        // are different parents and local positions would not match. Left edges are left out,
        // since a first cell may begin further left than its header.
        QCOMPARE(cell->mapToSite(QPoint(0, 0)).x() + cell->width(), header->mapToSite(QPoint(0, 0)).x() + header->width());
        f.column(1)->setVisible(false);
        f.paint();
        // The cell of a hidden column still exists and is merely not visible, so it can be asked
        // here.
        QVERIFY(!f.footerCell(1)->visibility());
        // A column removed takes its cell with it; a new one gets its own.
        QVERIFY(f.view->removeColumn(2));
        // The engine has to hold as many cells as the view has columns, with none kept for the
        // column just removed.
        QCOMPARE(f.footer()->engine()->cells().size(), f.view->getColumnCount());
    }

    // Footer and group footer cells lie under their columns' header items
    // once a call that moves columns has returned and the event loop has run
    // one turn, in every view with columns in a row, whichever way the
    // columns moved: by a layout another grid saved, into another band, by
    // hiding or showing one, by a new visual place, a drag in the header or
    // a new width.
    void summaryCellsFollowColumnsThatMove_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("place");
        const QList<int> types = {int(Grid::TableView), int(Grid::BandedTableView), int(Grid::BandedTableViewVertical)};
        const QStringList names = {QStringLiteral("table"), QStringLiteral("banded"), QStringLiteral("vertical banded")};
        for (int t = 0; t < types.size(); ++t) {
            QStringList moves = {QStringLiteral("layout load"), QStringLiteral("hide"), QStringLiteral("show"),
                                 QStringLiteral("visual index"), QStringLiteral("width")};
            // A plain table has no bands to move a column between.
            if (types.at(t) != int(Grid::TableView))
                moves << QStringLiteral("band index");
            // The drag aims at the left half of a header, so it is tried where the headers stand
            // side by side.
            if (types.at(t) != int(Grid::BandedTableViewVertical))
                moves << QStringLiteral("header drag");
            // Each move is tried with group values in footer rows and below the caption, because
            // the two place their cells in different rows.
            for (const QString &move : std::as_const(moves)) {
                QTest::addRow("%s, %s", qPrintable(names.at(t)), qPrintable(move))
                    << types.at(t) << move << int(GridViewOptions::SummaryRowFooter);
                QTest::addRow("%s, %s, group values below the caption", qPrintable(names.at(t)), qPrintable(move))
                    << types.at(t) << move << int(GridViewOptions::SummaryRowPlus);
            }
        }
    }

    void summaryCellsFollowColumnsThatMove()
    {
        QFETCH(int, viewType);
        QFETCH(QString, move);
        QFETCH(int, place);
        // Sales lines: region, quantity, price, note, amount.
        QStandardItemModel model(8, 5);
        model.setHorizontalHeaderLabels({QStringLiteral("Region"), QStringLiteral("Qty"), QStringLiteral("Price"),
                                         QStringLiteral("Note"), QStringLiteral("Amount")});
        for (int r = 0; r < 8; ++r) {
            model.setData(model.index(r, 0), r % 2 ? QStringLiteral("North") : QStringLiteral("South"));
            model.setData(model.index(r, 1), r + 1);
            model.setData(model.index(r, 2), 2.5 + r);
            model.setData(model.index(r, 3), QStringLiteral("n%1").arg(r));
            model.setData(model.index(r, 4), (r + 1) * (2.5 + r));
        }
        // Builds a grid over the shared model without showing it. The layout load case needs two
        // alike, one to save an arrangement and one to load it.
        const auto make = [viewType, &model]() {
            auto grid = std::make_unique<Grid>();
            grid->resize(900, 520);
            grid->setViewType(Grid::GridViewType(viewType));
            GridViewBase *view = grid->rootView();
            view->setModel(&model);
            // Null for a plain table, which then skips the bands. In banded views Region and Qty
            // stay in band 0, and Price, Note and Amount move to band 1.
            if (auto *banded = qobject_cast<GridBandedTableView *>(view)) {
                banded->getBand(0)->setCaption(QStringLiteral("Item"));
                banded->addBand(QStringLiteral("Money"));
                for (int c = 2; c < 5; ++c)
                    qobject_cast<GridBandedTableColumn *>(view->getColumn(c))->setBandIndex(1);
            }
            return grid;
        };
        std::unique_ptr<Grid> grid = make();
        GridViewBase *view = grid->rootView();
        // Goes by column index and not by visual place, so column(4) is still Amount after it has
        // been moved.
        const auto column = [view](int i) { return qobject_cast<GridColumn *>(view->getColumn(i)); };
        view->options().setFooterSummaryVisible(true);
        view->options().setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(place));
        GridSummary *summary = view->modelController()->summary();
        for (int c = 1; c < 5; ++c) {
            GridModelDataBinding *binding = column(c)->dataBinding();
            // The note column holds text, so it gets a count in the footer and no group sum. Its
            // group cells are still checked for their place below.
            summary->setFooterSetting(binding, binding->summaryRole(), c == 3 ? GridSummary::Count : GridSummary::Sum);
            if (c != 3)
                summary->setGroupSetting(column(0)->dataBinding(), binding, binding->summaryRole(), GridSummary::Sum);
        }
        column(0)->setGroupIndex(0);
        view->expandAll();
        // To be shown later, the column has to be hidden now, before the first layout is made.
        if (move == QLatin1String("show"))
            column(2)->setVisible(false);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        // Lets a first layout and its paint settle, so the cells have old places from which they
        // have to move.
        grid->grab();
        QCoreApplication::processEvents();

        QByteArray document;
        if (move == QLatin1String("layout load")) {
            // Another grid of the same kind, arranged otherwise.
            std::unique_ptr<Grid> other = make();
            GridViewBase *otherView = other->rootView();
            const auto otherColumn = [otherView](int i) { return qobject_cast<GridColumn *>(otherView->getColumn(i)); };
            otherView->options().setFooterSummaryVisible(true);
            otherView->options().setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(place));
            otherColumn(0)->setGroupIndex(0);
            // In banded views Amount and Qty also change bands, so loading has to move columns
            // across bands as well as reorder and resize them.
            if (qobject_cast<GridBandedTableView *>(otherView)) {
                qobject_cast<GridBandedTableColumn *>(otherColumn(4))->setBandIndex(0);
                qobject_cast<GridBandedTableColumn *>(otherColumn(1))->setBandIndex(1);
            }
            otherView->setVisualIndex(otherColumn(4), 0);
            other->show();
            QVERIFY(QTest::qWaitForWindowExposed(other.get()));
            otherColumn(2)->setWidth(170);
            otherColumn(1)->setWidth(45);
            QBuffer out(&document);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The summary settings are left out of the saved layout: the other grid has no sums
            // set, and the checks need those of the grid that loads it.
            QVERIFY(other->saveLayoutToDevice(&out, GridBase::SaveOptions(GridBase::SaveAll)
                                                        .setFlag(GridBase::SaveSummary, false)));
        }
        // A primitive's stretch along the columns, in site coordinates.
        const auto siteSpan = [view](GraphicPrimitive *p) {
            // Both ends are inclusive: an origin of 100 and a width of 60 give 100 to 159. Where
            // columns run downwards, as orientation() tells, y and height are used instead.
            const QPoint origin = p->mapToSite(QPoint(0, 0));
            return view->layout()->orientation() == Qt::Horizontal ? qMakePair(origin.x(), origin.x() + p->width() - 1)
                                                                    : qMakePair(origin.y(), origin.y() + p->height() - 1);
        };

        if (move == QLatin1String("layout load")) {
            QBuffer in(&document);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QVERIFY(grid->loadLayoutFromDevice(&in));
        } else if (move == QLatin1String("hide")) {
            column(2)->setVisible(false);
        } else if (move == QLatin1String("show")) {
            column(2)->setVisible(true);
        } else if (move == QLatin1String("visual index")) {
            // Amount goes to visual place 1, ahead of columns it followed before.
            view->setVisualIndex(column(4), 1);
        } else if (move == QLatin1String("width")) {
            column(1)->setWidth(160);
        } else if (move == QLatin1String("band index")) {
            // Amount and Qty change places between the bands, so both bands get a new set of
            // columns.
            qobject_cast<GridBandedTableColumn *>(column(4))->setBandIndex(0);
            qobject_cast<GridBandedTableColumn *>(column(1))->setBandIndex(1);
        } else if (move == QLatin1String("header drag")) {
            // The drag's window and grabs, which the offscreen platform does not have.
            for (int i = 0; i < 3; ++i)
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            // Each ignoreMessage() covers one message, and one that does not come fails the test,
            // so the counts have to match the drag exactly: three for raise() and two of each kind
            // here.
            for (int i = 0; i < 2; ++i) {
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
                QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the mouse");
                QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MouseMove\" not accepted by receiving widget");
            }
            // Amount dropped on the left half of Qty.
            QWidget *viewport = grid->gridViewport();
            GraphicPrimitive *from = column(4)->columnPrimitive();
            GraphicPrimitive *to = column(1)->columnPrimitive();
            // Starts at the centre of Amount and ends a quarter of the way into Qty, so on a
            // header 100 wide the drop is at 25, inside the left half.
            const QPoint start = from->mapToSite(QPoint(from->width() / 2, from->height() / 2));
            const QPoint end = to->mapToSite(QPoint(to->width() / 4, to->height() / 2));
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
            // A move of 12 pixels, more than Qt's default start drag distance of 10, comes before
            // the move to the target.
            QTest::mouseMove(viewport, start + QPoint(0, 12));
            QTest::mouseMove(viewport, end);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
            // Shows that the drag took effect, with Amount now directly before Qty. Otherwise the
            // checks below would pass on columns that had not moved.
            QCOMPARE(view->getVisualIndex(column(4)), view->getVisualIndex(column(1)) - 1);
        }
        // One turn of the loop and no grab(), so the cells have to be in place without the test
        // asking for a paint.
        QCoreApplication::processEvents();

        GridColumnHeaderLayout *header = view->layout()->columnHeaderLayout();
        // Returns the fault as text, empty when the cell lies under its header. Faults are
        // gathered this way over the columns and rows and reported together, not just the first.
        const auto checkUnder = [&](GridSummaryCellPrimitive *cell, GridColumn *c, const QString &where) {
            if (!cell)
                return QStringLiteral("%1: no cell for %2").arg(where, c->caption());
            if (!cell->visibility())
                return QStringLiteral("%1: the cell of %2 is hidden").arg(where, c->caption());
            const auto own = siteSpan(cell);
            const auto under = siteSpan(c->columnPrimitive());
            // The header item tells whether the column is the first one, whose cell is held to its
            // far edge alone.
            GridColumnHeaderItem *item = header->findItem(c);
            // The first cell reaches back over the indent to the start of the row.
            if (own.second != under.second || (!item->isFirst() && own.first != under.first))
                return QStringLiteral("%1: the cell of %2 spans %3..%4, its header %5..%6")
                    .arg(where, c->caption())
                    .arg(own.first)
                    .arg(own.second)
                    .arg(under.first)
                    .arg(under.second);
            return QString();
        };
        QStringList faults;
        auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->footerSummary());
        GridRowsLayoutEngine *rows = view->layout()->rowsLayoutEngine();
        int groupRows = 0;
        for (int c = 0; c < 5; ++c) {
            // Columns without a visible header have nothing to lie under, as Price after it was
            // hidden.
            if (!column(c)->isVisible() || !column(c)->columnPrimitive() || !column(c)->columnPrimitive()->visibility())
                continue;
            const QString fault = checkUnder(footer->engine()->cell(column(c)), column(c), QStringLiteral("footer"));
            if (!fault.isEmpty())
                faults << fault;
            for (int i = 0; rows && i < rows->itemCount(); ++i) {
                GridRowLayoutItem *item = rows->item(i);
                GridSummaryLayoutEngine *engine = item->summaryLayoutEngine();
                GraphicPrimitive *host = engine ? engine->parentPrimitive() : nullptr;
                // Rows that have no summary, or whose summary is not visible, are not measured.
                if (!host || !host->visibility())
                    continue;
                // Counted during the pass for column 0 alone, so a row counts once and not once
                // per column. This needs the grouped column to keep its visible header.
                if (c == 0)
                    ++groupRows;
                const QString groupFault = checkUnder(engine->cell(column(c)), column(c),
                                                      QStringLiteral("group summary of row item %1").arg(i));
                if (!groupFault.isEmpty())
                    faults << groupFault;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
        // Without this check a layout with no group summaries at all would pass, having produced
        // no faults.
        QVERIFY(groupRows > 0);
    }

    void receiverChangesTheGrid_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("set data") << QStringLiteral("setData");
        QTest::newRow("reset model") << QStringLiteral("reset");
        QTest::newRow("other model") << QStringLiteral("setModel");
        QTest::newRow("remove column") << QStringLiteral("removeColumn");
        QTest::newRow("footer off") << QStringLiteral("footerOff");
        QTest::newRow("delete grid") << QStringLiteral("deleteGrid");
    }

    void receiverChangesTheGrid()
    {
        QFETCH(QString, change);
        Fixture f;
        // Two footer cells ask for their text, so when the first call changes the grid there can
        // be a second request still waiting for a cell, column or grid that is gone.
        f.setFooter(1, GridSummary::Sum);
        f.setFooter(2, GridSummary::Count);
        std::unique_ptr<QStandardItemModel> other = numbers(2);
        int calls = 0;
        connect(f.view, &GridViewBase::summaryFooterTextChanging, this, [&](SummaryTextEventArgs *) {
            // Acts on the first call alone. Changing data makes the grid ask again, and a second
            // change from here would keep that going.
            if (++calls > 1)
                return;
            // Each change runs while the grid is still delivering the signal, so the code that
            // sent it comes back to altered data, a missing column or, in the last case, no grid.
            if (change == QLatin1String("setData"))
                f.model->setData(f.model->index(1, 1), 50.0);
            else if (change == QLatin1String("reset"))
                f.model->clear();
            else if (change == QLatin1String("setModel"))
                f.view->setModel(other.get());
            else if (change == QLatin1String("removeColumn"))
                f.view->removeColumn(1);
            else if (change == QLatin1String("footerOff"))
                f.view->options().setFooterSummaryVisible(false);
            else if (change == QLatin1String("deleteGrid"))
                delete f.grid.data();
        });
        f.paint();
        QTRY_VERIFY(calls >= 1);
        // Leaves time for requests that were queued before the change and arrive after it.
        QTest::qWait(20);
        // The delete case leaves grid null and view dangling, so further paints are made only
        // while the grid lives. Getting through them without a crash or a warning is what the
        // other cases check.
        if (f.grid) {
            f.paint();
            QTest::qWait(20);
            f.paint();
        }
        QCOMPARE(bool(f.grid), change != QLatin1String("deleteGrid"));
    }

    void groupFooters_data()
    {
        QTest::addColumn<int>("place");
        QTest::newRow("footer rows") << int(GridViewOptions::SummaryRowFooter);
        QTest::newRow("in the group row") << int(GridViewOptions::SummaryRow);
        QTest::newRow("below the caption") << int(GridViewOptions::SummaryRowPlus);
    }

    void groupFooters()
    {
        QFETCH(int, place);
        // Six rows put three into each of the two groups.
        Fixture f(6);
        f.view->options().setGroupSummaryPlace(GridViewOptions::GroupSummaryPlace(place));
        f.column(0)->setGroupIndex(0);
        f.view->expandAll();
        GridModelDataBinding *group = f.column(0)->dataBinding();
        GridModelDataBinding *binding = f.column(1)->dataBinding();
        f.summary()->setGroupSetting(group, binding, binding->summaryRole(), GridSummary::Sum);
        QStringList texts;
        QList<int> groupColumns;
        connect(f.view, &GridViewBase::summaryGroupTextChanging, this, [&](SummaryTextEventArgs *args) {
            if (args->dataBinding() != binding)
                return;
            texts.append(args->text());
            // The signal passes the base type, but for group texts the object is a
            // SummaryGroupTextEventArgs, which also knows the column grouped by.
            groupColumns.append(static_cast<SummaryGroupTextEventArgs *>(args)->modelGroupColumn());
        });
        f.paint();
        // As with the footer, the paint itself sends no signal. The two requests, one for each
        // group, arrive from the event loop.
        QCOMPARE(texts.size(), 0);
        QTRY_COMPARE(texts.size(), 2);
        texts.sort();
        // "a" rows 0, 2, 4: 1.25 + 3.75 + 6.25; "b" rows 1, 3, 5: 2.5 + 5 + 7.5.
        const QLocale locale = f.column(1)->editorRepository()->locale();
        QCOMPARE(texts, QStringList({QStringLiteral("SUM=") + locale.toString(11.25, 'f', 2),
                                     QStringLiteral("SUM=") + locale.toString(15.0, 'f', 2)}));
        // Both groups come from model column 0, so the two entries are 0.
        QCOMPARE(groupColumns, QList<int>({0, 0}));
        const QList<GridSummaryCellPrimitive *> cells = f.groupCells(1);
        QCOMPARE(cells.size(), 2);
        for (GridSummaryCellPrimitive *cell : cells) {
            // groupCells() looks at the parent's visibility alone, so the cell's own is checked
            // here.
            QVERIFY(cell->visibility());
            QCOMPARE(cell->showsCaption(), false);
            QVERIFY(cell->id() == GridHitInfo::GroupSummaryCell);
        }
        // The first column's cell of an in-row summary shows the group caption.
        const QList<GridSummaryCellPrimitive *> first = f.groupCells(0);
        QVERIFY(!first.isEmpty());
        // A caption in the first cell is expected just for summaries inside the group row. In the
        // other two places that cell shows none.
        for (GridSummaryCellPrimitive *cell : first)
            QCOMPARE(cell->showsCaption(), place == int(GridViewOptions::SummaryRow));
    }

    // Sum and Avg over numbers held as text, as an import fills a model, in
    // the application's locale, and over a display text an application
    // formats ("$12.50") whose edit role holds the number; a summary role the
    // application set is read as it is set. Rows of group "a" come first,
    // then those of "b".
    void numbersHeldAsTextAreTotalled_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("held"); // "text", "formatted", "own role"
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QStringList>("groups"); // sorted
        const int sum = int(GridSummary::Sum);
        const int avg = int(GridSummary::Avg);
        // The first two values are group a and the last two group b: 1 + 2 gives a whole 3, and 2
        // + 2.5 gives 4.50. Totals that come out whole are written without decimals.
        QTest::newRow("import") << "en_US" << "text" << QStringList{"1", "2", "2", "2.5"} << sum
                                << QStringLiteral("SUM=7.50") << QStringList{"SUM=3", "SUM=4.50"};
        // The sum 6.75 over 4 is 1.6875, shown as 1.69. The group averages are 1.25 and 2.125, the
        // latter shown as 2.13.
        QTest::newRow("import, average") << "en_US" << "text" << QStringList{"0.5", "2", "2.25", "2"} << avg
                                         << QStringLiteral("AVG=1.69") << QStringList{"AVG=1.25", "AVG=2.13"};
        // Values are read with a comma as decimal sign and the totals written the same way: 7,5 +
        // 0,25 gives 7,75 and 2 + 1,5 gives 3,50.
        QTest::newRow("import, German") << "de_DE" << "text" << QStringList{"7,5", "0,25", "2", "1,5"} << sum
                                        << QStringLiteral("SUM=11,25") << QStringList{"SUM=3,50", "SUM=7,75"};
        // Text written with a decimal point is still read as a number under the German locale: 7.5
        // + 0.25 adds up to 7.75 and is shown as 7,75.
        QTest::newRow("import, C text under German") << "de_DE" << "text" << QStringList{"7.5", "0.25", "3", "1.75"}
                                                     << sum << QStringLiteral("SUM=12,50")
                                                     << QStringList{"SUM=4,75", "SUM=7,75"};
        // Spaces around a number are ignored, and the empty text and the word add nothing. Group b
        // therefore shows SUM=0, not an empty cell.
        QTest::newRow("import, spaces and words") << "en_US" << "text" << QStringList{" 1.5 ", "2", "", "n/a"} << sum
                                                  << QStringLiteral("SUM=3.50") << QStringList{"SUM=0", "SUM=3.50"};
        QTest::newRow("whole numbers as text") << "en_US" << "text" << QStringList{"1", "2", "3", "4"} << sum
                                               << QStringLiteral("SUM=10") << QStringList{"SUM=3", "SUM=7"};
        // The sums come from the numbers in the edit role, 12.5 + 5 and 1.25 + 3, since the
        // displayed text with its dollar sign is not a plain number.
        QTest::newRow("formatted") << "en_US" << "formatted" << QStringList{"12.5", "5", "1.25", "3"} << sum
                                   << QStringLiteral("SUM=21.75") << QStringList{"SUM=17.50", "SUM=4.25"};
        // The sum 21.75 over 4 is 5.4375, shown as 5.44. The group averages are 8.75 and 2.125.
        QTest::newRow("formatted, average") << "en_US" << "formatted" << QStringList{"12.5", "5", "1.25", "3"} << avg
                                            << QStringLiteral("AVG=5.44") << QStringList{"AVG=2.13", "AVG=8.75"};
        QTest::newRow("formatted, German") << "de_DE" << "formatted" << QStringList{"12.5", "5", "1.25", "3"} << sum
                                           << QStringLiteral("SUM=21,75") << QStringList{"SUM=17,50", "SUM=4,25"};
        // A word in the role the application chose adds nothing, whatever the edit role holds.
        QTest::newRow("own role") << "de_DE" << "own role" << QStringList{"1,5", "x", "2", "2"} << sum
                                  << QStringLiteral("SUM=5,50") << QStringList{"SUM=1,50", "SUM=4"};
    }

    void numbersHeldAsTextAreTotalled()
    {
        QFETCH(QString, locale);
        QFETCH(QString, held);
        QFETCH(QStringList, values);
        QFETCH(int, type);
        QFETCH(QString, footer);
        QFETCH(QStringList, groups);
        // Set before the model and the grid exist, so that reading the texts and writing the
        // totals use the same locale. The guard puts C back however the test ends.
        QLocale::setDefault(QLocale(locale));
        const auto c = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        // Display text formatted from the number in the edit role.
        class FormattedModel : public QStandardItemModel
        {
        public:
            using QStandardItemModel::QStandardItemModel;
            bool formatted = false;
            QVariant data(const QModelIndex &index, int role) const override
            {
                // Column 1 alone is reformatted, and only for display. The override is needed
                // because QStandardItem stores display and edit data as one value.
                if (formatted && index.column() == 1 && role == Qt::DisplayRole)
                    return QStringLiteral("$%1").arg(QStandardItemModel::data(index, Qt::EditRole).toDouble(), 0, 'f', 2);
                return QStandardItemModel::data(index, role);
            }
        };
        FormattedModel model(0, 2);
        // Also true for the own role case, so there the cell shows $100.00, the edit role holds
        // 100 and the number to be summed sits under the user role.
        model.formatted = held != QLatin1String("text");
        model.setHorizontalHeaderLabels({QStringLiteral("group"), QStringLiteral("amount")});
        for (int r = 0; r < values.size(); ++r) {
            auto *amount = new QStandardItem;
            if (held == QLatin1String("text")) {
                amount->setText(values.at(r));
            } else if (held == QLatin1String("formatted")) {
                amount->setData(values.at(r).toDouble(), Qt::EditRole);
            } else {
                // The 100 is a decoy: were the edit role read instead of the chosen one, the four
                // rows would give 400 and not 5,50.
                amount->setData(QStringLiteral("100"), Qt::EditRole);
                amount->setData(values.at(r), Qt::UserRole);
            }
            model.appendRow({new QStandardItem(r < values.size() / 2 ? QStringLiteral("a") : QStringLiteral("b")),
                             amount});
        }
        Fixture f;
        f.view->setModel(&model);
        // Confirms that the column did not get a numeric repository, so the totals have to come
        // from reading the values as text.
        QVERIFY(!dynamic_cast<GridNumericEditorRepository *>(f.column(1)->editorRepository()));
        f.column(1)->setWidth(200);
        // The role has to be set before the footer setting is made and before summaryRole() is
        // read for the group setting, so that both sum the role the application chose.
        if (held == QLatin1String("own role"))
            f.column(1)->dataBinding()->setSummaryRole(Qt::UserRole);
        f.column(1)->setFooterSummary(GridSummary::SummaryType(type));
        f.view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
        f.column(0)->setGroupIndex(0);
        f.view->expandAll();
        GridModelDataBinding *binding = f.column(1)->dataBinding();
        f.summary()->setGroupSetting(f.column(0)->dataBinding(), binding, binding->summaryRole(),
                                     GridSummary::SummaryType(type));
        QStringList footerAsked;
        connect(f.view, &GridViewBase::summaryFooterTextChanging, this, [&](SummaryTextEventArgs *args) {
            if (args->dataBinding() == binding)
                footerAsked << args->text();
        });
        f.paint();
        // One delivery and no more is expected, holding the final text. A first delivery with an
        // unfinished total would leave two entries.
        QTRY_COMPARE(footerAsked, QStringList{footer});
        QCOMPARE(f.footerCell(1)->text(), footer);
        f.paint();
        // The receiver here changes nothing, so after another paint the cell has to draw the same
        // text it offered.
        QCOMPARE(printedTexts(f.footerCell(1), f.view->getColumnFont(f.column(1))), QStringList{footer});
        const auto groupTexts = [&f] {
            QStringList texts;
            for (GridSummaryCellPrimitive *cell : f.groupCells(1))
                texts << cell->text();
            texts.sort();
            return texts;
        };
        QTRY_COMPARE(groupTexts(), groups);
    }

    // Sum and Avg over a column the grid chose from a first value that is an
    // integer show a fraction with two decimals, as its cells show one;
    // decimals the application set, and a column of doubles, keep their own.
    void wholeNumberColumnTotals_data()
    {
        QTest::addColumn<QVariantList>("values"); // groups "a" and "b" take two rows each
        QTest::addColumn<int>("decimals"); // -1: the grid's choice
        QTest::addColumn<QString>("footerAvg");
        QTest::addColumn<QString>("footerSum");
        QTest::addColumn<QStringList>("groupAvgs");
        // The integers add up to 7, and 7 over 4 is 1.75. Group a averages 1.50 and group b
        // exactly 2, which is shown without decimals.
        const QVariantList minutes{1, 2, 2, 2};
        QTest::newRow("minutes") << minutes << -1 << QStringLiteral("AVG=1.75") << QStringLiteral("SUM=7")
                                 << QStringList{QStringLiteral("AVG=1.50"), QStringLiteral("AVG=2")};
        // With zero decimals set by the application the averages 1.75 and 1.5 are both rounded to
        // 2.
        QTest::newRow("minutes, decimals set") << minutes << 0 << QStringLiteral("AVG=2") << QStringLiteral("SUM=7")
                                               << QStringList{QStringLiteral("AVG=2"), QStringLiteral("AVG=2")};
        // The first value is an integer, the second is not. The sum 25.754 is shown as 25.75, its
        // quarter 6.4385 as 6.44, and group a's 12.377 as 12.38.
        QTest::newRow("a fraction after an integer")
            << QVariantList{12, 12.754, 0.5, 0.5} << -1 << QStringLiteral("AVG=6.44") << QStringLiteral("SUM=25.75")
            << QStringList{QStringLiteral("AVG=12.38"), QStringLiteral("AVG=0.50")};
        // In a column that starts with a double a whole total keeps its decimals, so the sum reads
        // 7.00 and not 7.
        QTest::newRow("doubles") << QVariantList{1.0, 2.0, 2.0, 2.0} << -1 << QStringLiteral("AVG=1.75")
                                 << QStringLiteral("SUM=7.00")
                                 << QStringList{QStringLiteral("AVG=1.50"), QStringLiteral("AVG=2.00")};
    }

    void wholeNumberColumnTotals()
    {
        QFETCH(QVariantList, values);
        QFETCH(int, decimals);
        QFETCH(QString, footerAvg);
        QFETCH(QString, footerSum);
        QFETCH(QStringList, groupAvgs);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto c = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        QStandardItemModel model(0, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("group"), QStringLiteral("minutes"), QStringLiteral("sum")});
        // The same values go into two columns, so one can carry the average and the other the sum
        // in its footer.
        for (int r = 0; r < values.size(); ++r) {
            QList<QStandardItem *> items{new QStandardItem(r < 2 ? QStringLiteral("a") : QStringLiteral("b")),
                                         new QStandardItem, new QStandardItem};
            items[1]->setData(values.at(r), Qt::EditRole);
            items[2]->setData(values.at(r), Qt::EditRole);
            model.appendRow(items);
        }
        Fixture f;
        f.view->setModel(&model);
        for (int c = 1; c <= 2; ++c) {
            auto *numeric = dynamic_cast<GridNumericEditorRepository *>(f.column(c)->editorRepository());
            // Both columns have to be numeric, unlike the text columns of the previous test. The
            // grid's own choice of decimals stays unless the row names one.
            QVERIFY(numeric);
            if (decimals >= 0)
                numeric->setDecimals(decimals);
        }
        f.column(1)->setFooterSummary(GridSummary::Avg);
        f.column(2)->setFooterSummary(GridSummary::Sum);
        f.view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowFooter);
        f.column(0)->setGroupIndex(0);
        f.view->expandAll();
        GridModelDataBinding *binding = f.column(1)->dataBinding();
        f.summary()->setGroupSetting(f.column(0)->dataBinding(), binding, binding->summaryRole(), GridSummary::Avg);
        f.paint();
        QTRY_COMPARE(f.footerCell(1)->text(), footerAvg);
        QTRY_COMPARE(f.footerCell(2)->text(), footerSum);
        const auto groupTexts = [&f] {
            QStringList texts;
            for (GridSummaryCellPrimitive *cell : f.groupCells(1))
                texts << cell->text();
            texts.sort();
            return texts;
        };
        QStringList expected = groupAvgs;
        expected.sort();
        // Retried because group cells may be filled in turns of the event loop after the paint.
        QTRY_COMPARE(groupTexts(), expected);
    }

    // Summaries in the group row: the group's caption runs up to the first
    // value after it, or across the row when none follows, and is drawn
    // whole where it has the room.
    void groupCaptionInTheRow_data()
    {
        QTest::addColumn<int>("valueColumn"); // -1: no group summary
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("whole");
        // The value stands in the last column, so the caption can run over Customer and Note.
        QTest::newRow("up to the value") << 3 << int(GridSummary::Sum) << true;
        QTest::newRow("across the row") << -1 << int(GridSummary::None) << true;
        // The count sits in the grouped column itself, so the caption has to share that one narrow
        // cell and is cut.
        QTest::newRow("value in its own column") << 0 << int(GridSummary::Count) << false;
    }

    void groupCaptionInTheRow()
    {
        QFETCH(int, valueColumn);
        QFETCH(int, type);
        QFETCH(bool, whole);
        // Sales by day: the day, the customer, a note and the amount.
        QStandardItemModel model(6, 4);
        model.setHorizontalHeaderLabels({QStringLiteral("Day"), QStringLiteral("Customer"), QStringLiteral("Note"),
                                         QStringLiteral("Amount")});
        for (int r = 0; r < 6; ++r) {
            // 12 + r % 3 gives three days with two rows each, hence three group rows.
            model.setData(model.index(r, 0), QStringLiteral("%1 March").arg(12 + r % 3));
            model.setData(model.index(r, 1), QStringLiteral("c%1").arg(r));
            model.setData(model.index(r, 2), QStringLiteral("n"));
            model.setData(model.index(r, 3), 2.5 * (r + 1));
        }
        Grid grid;
        grid.resize(700, 400);
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->options().setGroupSummaryPlace(GridViewOptions::SummaryRow);
        const auto column = [view](int i) { return qobject_cast<GridColumn *>(view->getColumn(i)); };
        // At 60 pixels the caption does not fit its own column, so it can be whole only by running
        // on over its neighbours.
        for (int i = 0; i < 4; ++i)
            column(i)->setWidth(60);
        column(0)->setGroupIndex(0);
        view->expandAll();
        if (valueColumn >= 0) {
            GridModelDataBinding *binding = column(valueColumn)->dataBinding();
            view->modelController()->summary()->setGroupSetting(column(0)->dataBinding(), binding,
                                                                binding->summaryRole(), GridSummary::SummaryType(type));
        }
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.grab();

        GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        int groupRows = 0;
        for (int i = 0; engine && i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->item(i);
            GridSummaryLayoutEngine *summary = item->summaryLayoutEngine();
            // Rows other than group rows, and group rows without a summary engine, are not looked
            // at.
            if (item->kind() != GridRowLayoutItem::GroupRowKind || !summary)
                continue;
            ++groupRows;
            GridSummaryCellPrimitive *caption = nullptr;
            int valueLeft = -1;
            int rowEnd = 0;
            for (GridSummaryCellPrimitive *cell : summary->cells()) {
                // Taken over hidden cells too, so it marks the end of the row even when the cells
                // at its end are covered by the caption.
                rowEnd = qMax(rowEnd, cell->rect().right());
                if (!cell->visibility())
                    continue;
                if (cell->showsCaption())
                    caption = cell;
                // With no value column, index -1 names no column. The null check keeps a cell
                // without a column from being taken for the value's cell.
                if (cell->column() == column(valueColumn) && cell->column() != nullptr)
                    valueLeft = cell->rect().left();
            }
            QVERIFY(caption);
            // Where it ends.
            if (valueColumn == 3) {
                // It reaches into the value's column, under the value's cell.
                QVERIFY(valueLeft > caption->rect().left());
                // It is the rectangles that overlap here, not the texts. The next test checks that
                // the drawn texts stay apart.
                QVERIFY(caption->rect().right() >= valueLeft);
            } else if (valueColumn < 0) {
                // With no value after it the caption takes the row up to its end, and the other
                // cells have to be hidden so that they do not paint over it.
                QCOMPARE(caption->rect().right(), rowEnd);
                for (GridSummaryCellPrimitive *cell : summary->cells())
                    QVERIFY(cell == caption || !cell->visibility());
            } else {
                // Caption and value share one cell, so the caption's cell is that of the value's
                // column.
                QCOMPARE(caption->column(), column(valueColumn));
            }
            // What it shows.
            auto *groupRow = dynamic_cast<GridGroupRowPrimitive *>(item->groupRow());
            QVERIFY(groupRow);
            // The full caption, to be compared with what the cell draws. Finding it among the
            // recorded texts means it was not shortened.
            const QString text = groupRow->captionText();
            QVERIFY2(text.contains(QLatin1String(" March")), qPrintable(text));
            TextRecorder recorder(caption->size());
            QPainter painter(&recorder);
            painter.setFont(grid.font());
            caption->print(painter);
            painter.end();
            QCOMPARE(recorder.texts().contains(text), whole);
        }
        // Also catches a loop that found no group row and so checked nothing.
        QCOMPARE(groupRows, 3);
    }

    // Twelve messages of three days grouped by day, with a summary in the
    // group row: each row's caption reads whole up to where the value's text
    // begins, not only up to the edge of the value's column.
    void groupCaptionRunsUpToTheValueText_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<int>("valueColumn");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("alignment"); // the application's, 0: the grid's own
        QTest::addColumn<int>("subjectWidth"); // 0: the grid's own
        QTest::addColumn<bool>("whole");
        // Twelve messages over three days make four per day, and a count is drawn as the bare
        // number, so the value's text is short and leaves the caption much of its column.
        const int count = int(GridSummary::Count);
        QTest::newRow("count of subjects") << int(Grid::TableView) << 1 << count << 0 << 0 << true;
        QTest::newRow("count of subjects, banded") << int(Grid::BandedTableView) << 1 << count << 0 << 0 << true;
        QTest::newRow("count of senders two columns on") << int(Grid::TableView) << 2 << count << 0 << 0 << true;
        // Centred text in a column 240 wide starts near its middle, so the caption has room to run
        // into that column.
        QTest::newRow("count centred by the application")
            << int(Grid::TableView) << 1 << count << int(Qt::AlignHCenter | Qt::AlignVCenter) << 240 << true;
        // Text that begins at the column's edge leaves the caption the day's column only.
        QTest::newRow("count set left by the application")
            << int(Grid::TableView) << 1 << count << int(Qt::AlignLeft | Qt::AlignVCenter) << 240 << false;
    }

    void groupCaptionRunsUpToTheValueText()
    {
        QFETCH(int, viewType);
        QFETCH(int, valueColumn);
        QFETCH(int, type);
        QFETCH(int, alignment);
        QFETCH(int, subjectWidth);
        QFETCH(bool, whole);
        QStandardItemModel model(12, 4);
        model.setHorizontalHeaderLabels({QStringLiteral("Day"), QStringLiteral("Subject"), QStringLiteral("From"),
                                         QStringLiteral("Size")});
        for (int r = 0; r < 12; ++r) {
            // Real dates and not text, so the caption holds a formatted date that would be cut in
            // a narrow space.
            model.setData(model.index(r, 0), QDate(2026, 3, 12 + r % 3));
            model.setData(model.index(r, 1), QStringLiteral("Message %1").arg(r));
            model.setData(model.index(r, 2), QStringLiteral("sender%1@example.org").arg(r % 5));
            model.setData(model.index(r, 3), 1200 + 37 * r);
        }
        Grid grid;
        grid.resize(800, 500);
        grid.setViewType(Grid::GridViewType(viewType));
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->options().setGroupSummaryPlace(GridViewOptions::SummaryRow);
        const auto column = [view](int i) { return qobject_cast<GridColumn *>(view->getColumn(i)); };
        column(0)->setGroupIndex(0);
        view->expandAll();
        GridModelDataBinding *binding = column(valueColumn)->dataBinding();
        view->modelController()->summary()->setGroupSetting(column(0)->dataBinding(), binding,
                                                            binding->summaryRole(), GridSummary::SummaryType(type));
        // The handler is connected just when the row asks for an alignment. With 0 the grid's own
        // alignment decides where the value begins.
        if (alignment) {
            connect(view, &GridViewBase::summaryGroupTextChanging, this, [alignment](SummaryTextEventArgs *args) {
                args->setTextAlignment(Qt::Alignment(alignment));
            });
        }
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        if (subjectWidth)
            column(1)->setWidth(subjectWidth);
        // The application's alignment is asked after the first paint.
        grid.grab();
        // Runs the requests left by the grab, so the alignment has been applied before the rows
        // are painted and measured below.
        QCoreApplication::processEvents();

        GridRowsLayoutEngine *engine = view->layout()->rowsLayoutEngine();
        QStringList captions;
        for (int i = 0; engine && i < engine->itemCount(); ++i) {
            GridRowLayoutItem *item = engine->item(i);
            auto *groupRow = dynamic_cast<GridGroupRowPrimitive *>(item->groupRow());
            if (item->kind() != GridRowLayoutItem::GroupRowKind || !groupRow || !groupRow->visibility())
                continue;
            GridSummaryCellPrimitive *value = item->summaryLayoutEngine()->cell(column(valueColumn));
            QVERIFY(value && value->visibility());
            const QString caption = groupRow->captionText().trimmed();
            const QString valueText = value->text();
            QVERIFY(!valueText.isEmpty());
            // The whole group row is recorded, not a single cell, so the caption's end and the
            // value's start are in the same coordinates and can be compared.
            TextRecorder recorder(groupRow->size());
            QPainter painter(&recorder);
            groupRow->print(painter);
            painter.end();
            const TextRecorder::Run *captionRun = nullptr;
            const TextRecorder::Run *valueRun = nullptr;
            // Kept in a local list because the two run pointers point into it.
            const QList<TextRecorder::Run> runs = recorder.runs();
            for (const TextRecorder::Run &run : runs) {
                // The caption is recognised by its start, which survives when the end is cut. The
                // value has to match in full.
                if (run.text.trimmed().startsWith(QLatin1String("Day:")))
                    captionRun = &run;
                else if (run.text == valueText)
                    valueRun = &run;
            }
            QVERIFY2(captionRun, qPrintable(recorder.texts().join(QLatin1Char('|'))));
            QVERIFY2(valueRun, qPrintable(recorder.texts().join(QLatin1Char('|'))));
            // Works both ways: a caption that should be whole must not be cut, and one that should
            // be cut must not be whole.
            QVERIFY2((captionRun->text.trimmed() == caption) == whole,
                     qPrintable(QStringLiteral("\"%1\" drawn for \"%2\", %3 at %4")
                                    .arg(captionRun->text, caption, valueText)
                                    .arg(valueRun->left)));
            // The caption ends before the value begins.
            QVERIFY2(captionRun->right <= valueRun->left,
                     qPrintable(QStringLiteral("%1 ends at %2, %3 begins at %4")
                                    .arg(captionRun->text).arg(captionRun->right).arg(valueText).arg(valueRun->left)));
            captions.append(captionRun->text);
        }
        // One caption for each day. If those drawn whole are as different as their days, they were
        // not cut down to a common beginning.
        QCOMPARE(captions.size(), 3);
        // Three days read as three days.
        if (whole)
            QCOMPARE(QSet<QString>(captions.cbegin(), captions.cend()).size(), 3);
    }

    void groupFootersActionToggles()
    {
        Fixture f;
        f.view->options().setGroupSummaryPlace(GridViewOptions::SummaryRowPlus);
        QAction *action = f.view->actions().value(GridViewBase::GroupFootersAction);
        action->trigger();
        QCOMPARE(f.view->options().groupSummaryPlace(), GridViewOptions::SummaryHidden);
        action->trigger();
        // Switching on again gives footer rows, not the place below the caption that was set
        // before. The action does not remember the earlier place.
        QCOMPARE(f.view->options().groupSummaryPlace(), GridViewOptions::SummaryRowFooter);
        QAction *footer = f.view->actions().value(GridViewBase::FooterAction);
        footer->trigger();
        QVERIFY(!f.view->options().isFooterSummaryVisible());
        // The footer action works on the same option as setFooterSummaryVisible(), so the hidden
        // footer takes no space here either.
        QCOMPARE(f.footer()->sizeHint(), QSize(0, 0));
    }

    void summaryMenuFollowsTheBinding_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("numbers") << 1 << int(GridSummary::Sum)
                                 << QStringList({"Sum", "Min", "Max", "Count", "Average", "None"});
        // This column supports Count alone. None stays enabled as well, so that a footer can be
        // removed.
        QTest::newRow("count only") << 2 << int(GridSummary::Count) << QStringList({"Count", "None"});
    }

    void summaryMenuFollowsTheBinding()
    {
        QFETCH(int, column);
        QFETCH(int, current);
        QFETCH(QStringList, enabled);
        Fixture f;
        // Supported types are set on the binding, and the menu has to read them from there. They
        // are given here instead of relying on what the grid derives from the data.
        f.column(column)->dataBinding()->setSupportedSummaryTypes(
            column == 2 ? GridSummary::SummaryTypes(GridSummary::Count)
                        : GridSummary::SummaryTypes(GridSummary::Sum | GridSummary::Min | GridSummary::Max
                                                    | GridSummary::Count | GridSummary::Avg));
        f.setFooter(column, GridSummary::SummaryType(current));
        f.paint();
        GridSummaryCellPrimitive *cell = f.footerCell(column);
        // The centre of the cell in site coordinates, used below as the viewport position of the
        // event, so the cell's place after the paint is what the menu goes by.
        const QPoint pos = cell->mapToSite(cell->boundedRect().center());
        QStringList seenEnabled;
        QString checked;
        bool menuDeleted = false;
        connect(f.view, &GridViewBase::contextMenu, this, [&](ContextMenuEventArgs *args) {
            // Six entries and a separator. Types that the binding does not support are expected to
            // be in the menu but disabled, so the number is the same for both columns.
            QCOMPARE(args->contextMenu()->actions().size(), 7);
            for (QAction *action : args->contextMenu()->actions()) {
                if (action->isSeparator())
                    continue;
                if (action->isEnabled())
                    seenEnabled.append(action->text());
                if (action->isChecked())
                    checked = action->text();
            }
            // The menu belongs to the view, and it has to be gone by the time the event has been
            // handled.
            connect(args->contextMenu(), &QObject::destroyed, this, [&]() { menuDeleted = true; });
            // Tells the view that the menu has been dealt with, so no popup opens that the test
            // would have to close.
            args->setHandled(true);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, f.grid->gridViewport()->mapToGlobal(pos));
        // Delivered synchronously, so the handler has run and its results can be read on the next
        // lines.
        QApplication::sendEvent(f.grid->gridViewport(), &event);
        QCOMPARE(seenEnabled, enabled);
        QCOMPARE(checked, current == GridSummary::Sum ? QStringLiteral("Sum") : QStringLiteral("Count"));
        QVERIFY(menuDeleted);
    }

    void summaryMenuChoiceSetsTheFooter()
    {
        Fixture f;
        f.setFooter(1, GridSummary::Sum);
        f.paint();
        GridSummaryCellPrimitive *cell = f.footerCell(1);
        const QPoint pos = cell->mapToSite(cell->boundedRect().center());
        // Opening the popup brings one of each of these notes. Both have to appear, or the test
        // fails.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        // Scheduled before the menu is shown because showSummaryContextMenu() does not return
        // while the menu is open. The timer fires inside the menu's own event loop and makes the
        // choice there.
        QTimer::singleShot(0, this, []() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The entry is found by its text and not by its place in the menu. The return key then
            // triggers whichever action is active.
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Average"))
                    menu->setActiveAction(action);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        f.view->showSummaryContextMenu(pos);
        // The choice changes the setting at once, while the cell keeps its old type Sum until the
        // grid is laid out and painted again.
        QCOMPARE(f.summary()->getFooterSummaryValue(f.column(1)->dataBinding()).type, GridSummary::Avg);
        QCOMPARE(f.footerCell(1)->summaryType(), GridSummary::Sum);
        f.paint();
        const QLocale locale = f.column(1)->editorRepository()->locale();
        // The average is 12.5 / 4 = 3.125. The expected text is made with the column's own locale,
        // so it is rounded the same way.
        QTRY_COMPARE(f.footerCell(1)->text(), QStringLiteral("AVG=") + locale.toString(12.5 / 4, 'f', 2));
        // Off the summary cells the menu does not open.
        f.view->showSummaryContextMenu(QPoint(1, 1));
        // No timer is waiting this time, so a menu opened here would keep the call from returning.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void summaryMenuDisabled()
    {
        Fixture f;
        f.setFooter(1, GridSummary::Sum);
        // The same right click as in the tests above, on a cell that has a summary, so the option
        // alone accounts for the missing menu.
        f.view->options().setSummaryMenuDisabled(true);
        f.paint();
        GridSummaryCellPrimitive *cell = f.footerCell(1);
        int menus = 0;
        connect(f.view, &GridViewBase::contextMenu, this, [&](ContextMenuEventArgs *args) {
            ++menus;
            // Marked as handled so that, were the menu to come after all, the test would fail on
            // the count and not wait in a popup.
            args->setHandled(true);
        });
        const QPoint pos = cell->mapToSite(cell->boundedRect().center());
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, f.grid->gridViewport()->mapToGlobal(pos));
        QApplication::sendEvent(f.grid->gridViewport(), &event);
        QCOMPARE(menus, 0);
    }

    void focusStaysInTheFindPanel()
    {
        Fixture f(20);
        // Focus changes take effect only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(f.grid));
        f.view->showFindPanel();
        GridFindPanelPrimitive *panel = orv_findPanel(f.view);
        QVERIFY(panel);
        QTRY_VERIFY(panel->isPanelVisible());
        panel->panelWidget()->lineEdit()->setFocus();
        // The panel has to report the focus before the cell is focused below, since the test is
        // about a panel that already holds it.
        QTRY_VERIFY(panel->hasEditFocus());
        GraphicPrimitive *before = f.grid->gridViewport()->focusedGP();
        // The call succeeds and the grid may move its focused cell, but the viewport's focused
        // primitive must stay as it was, so that typing still goes to the panel.
        QVERIFY(f.view->setCellFocus(5, 1));
        QCOMPARE(f.grid->gridViewport()->focusedGP(), before);
        // Without the find panel's focus the focused cell takes it.
        panel->panelWidget()->lineEdit()->clearFocus();
        QTRY_VERIFY(!panel->hasEditFocus());
        // Another row than before, so this is a real change of the focused cell and not a repeat
        // of the call above.
        QVERIFY(f.view->setCellFocus(6, 1));
        GraphicPrimitive *now = f.grid->gridViewport()->focusedGP();
        QVERIFY(now && now != before);
        // The newly focused primitive has to be a cell, not just something other than before.
        QCOMPARE(now->id(), int(GridHitInfo::Cell));
    }
};

QTEST_MAIN(tst_GridSummaries)
#include "tst_gridsummaries.moc"
