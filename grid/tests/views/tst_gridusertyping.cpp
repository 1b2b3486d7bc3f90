// Types into every kind of cell editor as a user does: each editor kind,
// opened each way the grid offers, given a new value of its kind and
// committed each way, over a QStandardItemModel, a table model that takes
// only the edit role and an SQLite table; what counts is what the model holds.
// Rows pasted and dropped into each of those models, spreadsheet text, the
// Delete key and the selection an opened editor makes are checked the same way.
// Then the keys a user gives an open editor of every kind, in every view: the
// rows stay as they were.

#include "editorkeyssupport.h"
#include "usertypingsupport.h"

#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridfiltervaluecondition.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QToolTip>
#include <QtCore/QRegularExpression>
#include <QtGui/QValidator>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QTest>

// Ways an edit ends besides the commits: the focus leaves the grid, a filter hides the row.
constexpr int FocusLeaves = CommitCount;
constexpr int Filtered = CommitCount + 1;

// How the user picks a value in an open editor, and what the model does elsewhere meanwhile.
enum PickWay
{
    PickByKeys,
    PickInOpenListByKeys,
    PickInOpenListByMouse
};

enum ChangeElsewhere
{
    NoChange,
    AppendRow,
    InsertRowAbove,
    RemoveRowAbove,
    RemoveRowBelow,
    OtherRowDataChanged,
    EditedRowSortedDown
};

class tst_GridUserTyping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase()
    {
        m_sheets.clear();
        m_keySheets.clear();
    }

    void typeLikeAUser_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("commit");
        QTest::addColumn<int>("sample");
        static const char *const ModelNames[] = {"items", "edit-role table", "SQLite"};
        static const char *const Openings[] = {"Enter", "F2", "double click", "typed key",
                                               "double click through the window"};
        static const char *const Commits[] = {"Enter", "Tab", "click"};
        for (int model = 0; model < SheetModelCount; ++model) {
            for (int kind = 0; kind < SheetKindCount; ++kind) {
                const QList<TypingSample> samples = typingSamples(SheetKind(kind));
                for (int opening = 0; opening < OpeningCount; ++opening) {
                    // An arrow key moves the focus: no typed key opens a progress cell.
                    if (opening == ByTypedKey && kind == ProgressKind)
                        continue;
                    // Through the window a double click on a check box is two clicks on it, as
                    // in Qt's item views: it ticks and unticks.
                    if (opening == ByWindowDoubleClick && kind == CheckKind)
                        continue;
                    for (int commit = 0; commit < CommitCount; ++commit) {
                        // The samples take turns, so that each is typed, opened and committed several ways.
                        const int sample = (opening + commit + model) % int(samples.size());
                        QTest::addRow("%s %s %s %s %s", ModelNames[model], sheetKindName(SheetKind(kind)),
                                      qPrintable(samples.at(sample).name), Openings[opening], Commits[commit])
                            << model << kind << opening << commit << sample;
                    }
                }
            }
        }
    }

    void typeLikeAUser()
    {
        QFETCH(int, model);
        QFETCH(int, kind);
        QFETCH(int, opening);
        QFETCH(int, commit);
        QFETCH(int, sample);
        TypingSheet *sheet = sheetFor(SheetModel(model));
        QVERIFY2(sheet, "the sheet could not be set up");
        const TypingSample typed = typingSamples(SheetKind(kind)).at(sample);
        // Each case edits its own row, so that a value one case left behind cannot pass for the next's.
        const int row = 1 + (opening * CommitCount + commit) % (TypingSheet::Rows - 2);
        QString failure;
        QVERIFY2(sheet->typeInto(row, SheetKind(kind), typed, Opening(opening), Commit(commit), &failure),
                 qPrintable(failure));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->storedText(row, SheetKind(kind)), typed.expected, 1000);
    }

    // A number outside a range the application set is refused, however the
    // edit is committed: the editor stays open with the typed text and its
    // hint, and the model keeps its value. One inside the range is stored.
    void typedOutsideTheRange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("commit");
        QTest::addColumn<QString>("stored");
        QTest::newRow("integer above, Enter") << int(IntKind) << QStringLiteral("150") << int(WithEnter) << QString();
        QTest::newRow("integer below, Tab") << int(IntKind) << QStringLiteral("-5") << int(WithTab) << QString();
        QTest::newRow("integer above, click") << int(IntKind) << QStringLiteral("150") << int(WithClick) << QString();
        QTest::newRow("double above, click") << int(DoubleKind) << QStringLiteral("100.5") << int(WithClick)
                                             << QString();
        QTest::newRow("double below, Enter") << int(DoubleKind) << QStringLiteral("-0.25") << int(WithEnter)
                                             << QString();
        QTest::newRow("integer at the end, Tab") << int(IntKind) << QStringLiteral("100") << int(WithTab)
                                                 << QStringLiteral("100.00");
        QTest::newRow("double inside, Enter") << int(DoubleKind) << QStringLiteral("42.5") << int(WithEnter)
                                              << QStringLiteral("42.50");
    }

    void typedOutsideTheRange()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, commit);
        QFETCH(QString, stored);
        TypingSheet sheet{ItemModel, false};
        QVERIFY(sheet.open());
        for (SheetKind number : {IntKind, DoubleKind})
            static_cast<GridNumericEditorRepository *>(sheet.column(number)->editorRepository())->setRange(0, 100);
        const TypingSample first = typingSamples(SheetKind(kind)).constFirst();
        const TypingSample sample{QString(), first.old, text, 0, stored};
        QString failure;
        const bool done = sheet.typeInto(1, SheetKind(kind), sample, ByEnter, Commit(commit), &failure);
        if (!stored.isEmpty()) {
            QVERIFY2(done, qPrintable(failure));
            QTRY_COMPARE(sheet.storedText(1, SheetKind(kind)), stored);
            return;
        }
        QVERIFY(sheet.view()->isEditing());
        QCOMPARE(sheet.view()->focusedRowIndex(), 1);
        QCOMPARE(sheet.view()->focusedColumnIndex(), sheet.columnIndex(SheetKind(kind)));
        auto *box = qobject_cast<QDoubleSpinBox *>(sheet.view()->activeEditor()->getCellWidget());
        QVERIFY(box);
        QCOMPARE(box->value(), text.toDouble());
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Validation Error")), qPrintable(QToolTip::text()));
        QCOMPARE(sheet.storedText(1, SheetKind(kind)), QString::number(first.old.toDouble(), 'f', 2));
        sheet.view()->cancelEditing();
        QToolTip::hideText();
    }

    // Input the column's validator does not accept once it is fixed up is
    // refused as a number out of range is: Enter, Tab, a click elsewhere in
    // the grid or the focus leaving it leave the editor open with the hint
    // and the model's value; where the edit cannot stay (a filter hides its
    // row) the value is dropped and reported. Empty input is judged as any
    // other.
    void typedPastTheValidator_data()
    {
        QTest::addColumn<bool>("fixing");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("commit"); // a Commit, FocusLeaves or Filtered
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("intermediate, Enter") << false << QStringLiteral("AB-") << int(WithEnter) << QString();
        QTest::newRow("intermediate, Tab") << false << QStringLiteral("AB-") << int(WithTab) << QString();
        QTest::newRow("intermediate, click") << false << QStringLiteral("AB-") << int(WithClick) << QString();
        QTest::newRow("empty, Enter") << false << QString() << int(WithEnter) << QString();
        QTest::newRow("intermediate, focus leaves") << false << QStringLiteral("AB-") << FocusLeaves << QString();
        QTest::newRow("intermediate, filtered out") << false << QStringLiteral("AB-") << Filtered << QString();
        QTest::newRow("acceptable, Enter") << false << QStringLiteral("AB-12") << int(WithEnter)
                                           << QStringLiteral("AB-12");
        QTest::newRow("fixed up, Enter") << true << QStringLiteral("ab-12") << int(WithEnter)
                                         << QStringLiteral("AB-12");
        QTest::newRow("fixed up, focus leaves") << true << QStringLiteral("ab-12") << FocusLeaves
                                                << QStringLiteral("AB-12");
    }

    void typedPastTheValidator()
    {
        QFETCH(bool, fixing);
        QFETCH(QString, text);
        QFETCH(int, commit);
        QFETCH(QString, stored);
        // Takes lower case letters while typed and makes them upper case.
        class KeyValidator : public QValidator
        {
        public:
            State validate(QString &input, int &) const override
            {
                static const QRegularExpression full(QStringLiteral("^[A-Z]{2,4}-\\d{1,5}$"));
                static const QRegularExpression partial(QStringLiteral("^[A-Za-z]{0,4}(-\\d{0,5})?$"));
                if (full.match(input).hasMatch())
                    return Acceptable;
                return partial.match(input).hasMatch() ? Intermediate : Invalid;
            }
            void fixup(QString &input) const override { input = input.toUpper(); }
        };
        KeyValidator fixingValidator;
        QRegularExpressionValidator plainValidator(QRegularExpression(QStringLiteral("[A-Z]{2,4}-\\d{1,5}")));
        QStandardItemModel model(0, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("title")});
        for (const char *key : {"AB-1", "CD-2", "EF-3"})
            model.appendRow({new QStandardItem(QLatin1String(key)), new QStandardItem(QStringLiteral("t"))});
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *search = new QLineEdit;
        layout->addWidget(search);
        auto *grid = new Grid;
        layout->addWidget(grid);
        grid->setViewType(Grid::TableView);
        GridViewBase *view = grid->rootView();
        view->setModel(&model);
        QStringList errors;
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        GridColumn *key = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0));
        QVERIFY(key);
        key->editorRepository()->setValidator(fixing ? static_cast<QValidator *>(&fixingValidator) : &plainValidator);
        window.resize(600, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const int keyColumn = view->getColumnIndex(key);
        QVERIFY(view->setCellFocus(1, keyColumn));
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        auto *line = qobject_cast<QLineEdit *>(view->activeEditor()->getCellWidget());
        QVERIFY(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        QCOMPARE(line->text(), text);
        const QString old = QStringLiteral("CD-2");
        switch (commit) {
        case WithEnter:
            QTest::keyClick(line, Qt::Key_Return);
            break;
        case WithTab:
            QTest::keyClick(line, Qt::Key_Tab);
            break;
        case WithClick: {
            const QRect other = shownCellRect(grid, 2, view->getColumnIndex(view->getColumnByModelColumn(1)));
            QVERIFY(!other.isEmpty());
            clickAt(grid->gridViewport(), other.center());
            break;
        }
        case FocusLeaves:
            QTest::mouseClick(search, Qt::LeftButton);
            QTRY_VERIFY(search->hasFocus());
            break;
        default:
            QVERIFY(pickFilterValues(qobject_cast<GridColumn *>(view->getColumnByModelColumn(0)), grid,
                                     {QStringLiteral("AB-1"), QStringLiteral("EF-3")}));
            QTRY_COMPARE(view->getRowCount(), 2);
            break;
        }
        if (!stored.isEmpty()) {
            QTRY_COMPARE(model.index(1, 0).data().toString(), stored);
            QCOMPARE(errors, QStringList());
            return;
        }
        if (commit == Filtered) {
            QTRY_VERIFY(!view->isEditing());
            QCOMPARE(errors.size(), 1);
        } else {
            QTRY_COMPARE(QToolTip::text(), QStringLiteral("Validation Error"));
            QVERIFY(view->isEditing());
            QCOMPARE(view->focusedRowIndex(), 1);
            QCOMPARE(line->text(), text);
            QCOMPARE(errors, QStringList());
            view->cancelEditing();
        }
        QCOMPARE(model.index(1, 0).data().toString(), old);
        QToolTip::hideText();
    }

    // A value typed so that its row leaves the active filter, committed with
    // Tab or Shift+Tab: the focus goes to the row shown next, which takes the
    // edited row's place, in the column the key heads for; the value is stored.
    void editedOutOfTheFilter_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expectedId");
        static const char *const ModelNames[] = {"items", "edit-role table", "SQLite"};
        for (int model = 0; model < SheetModelCount; ++model) {
            QTest::addRow("%s Tab", ModelNames[model]) << model << false << 2 << 4;
            QTest::addRow("%s Shift+Tab", ModelNames[model]) << model << true << 2 << 4;
        }
        // The last row shown gives way to the one before it.
        QTest::newRow("items Tab, last row") << int(ItemModel) << false << TypingSheet::Rows - 1 << TypingSheet::Rows - 1;
    }

    void editedOutOfTheFilter()
    {
        QFETCH(int, model);
        QFETCH(bool, back);
        QFETCH(int, row);
        QFETCH(int, expectedId);
        TypingSheet sheet{SheetModel(model), false};
        QVERIFY(sheet.open());
        GridViewBase *view = sheet.view();
        auto *condition = new GridFilterGroupCondition(view->filter());
        condition->addValue(TextKind + 1, Qt::DisplayRole, QStringLiteral("Out"), GridFilterCondition::FilterNotEqual);
        view->filter()->setCondition(condition, false);
        view->filter()->setActive(true);
        QCOMPARE(view->getRowCount(), TypingSheet::Rows);
        GridColumn *text = sheet.column(TextKind);
        GridColumn *heading = back ? view->getPrevColumn(text) : view->getNextColumn(text);
        QVERIFY(heading);
        QVERIFY(view->setCellFocus(row, sheet.columnIndex(TextKind)));
        sheet.grid->gridViewport()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(view->isEditing());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Out"));
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        QTRY_COMPARE(view->getRowCount(), TypingSheet::Rows - 1);
        QCOMPARE(sheet.storedText(row, TextKind), QStringLiteral("Out"));
        const int focused = view->focusedRowIndex();
        QVERIFY2(focused >= 0, qPrintable(QString::number(focused)));
        QCOMPARE(view->getRow(focused).modelIndex(0).data(Qt::EditRole).toInt(), expectedId);
        QCOMPARE(view->focusedColumnIndex(), heading->index());
    }

    // Rows copied and pasted, or dragged and dropped as a copy, come back whole in every model.
    void pasteAndDropRows_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("drop");
        static const char *const ModelNames[] = {"items", "edit-role table", "SQLite"};
        for (int model = 0; model < SheetModelCount; ++model) {
            QTest::addRow("%s paste", ModelNames[model]) << model << false;
            QTest::addRow("%s drop", ModelNames[model]) << model << true;
        }
    }

    void pasteAndDropRows()
    {
        QFETCH(int, model);
        QFETCH(bool, drop);
        TypingSheet sheet{SheetModel(model)};
        QVERIFY(sheet.open());
        QVERIFY(sheet.setOtherValues(2));
        QStringList expected = sheet.records();
        expected << sheet.record(1) << sheet.record(2);
        GridViewBase *view = sheet.view();
        if (drop) {
            QList<QModelIndex> dragged;
            for (int row : {1, 2}) {
                for (int c = 0; c < sheet.model()->columnCount(); ++c)
                    dragged.append(view->getRow(row).modelIndex(c));
            }
            std::unique_ptr<QMimeData> data(view->modelController()->createMimeData(dragged));
            QVERIFY(data);
            const QRect last = shownCellRect(sheet.grid.get(), TypingSheet::Rows - 1, sheet.columnIndex(TextKind));
            QVERIFY(!last.isEmpty());
            QVERIFY(dropCopyAt(sheet.grid->gridViewport(), last.center(), data.get()));
        } else {
            view->deselectAll();
            view->selectRowRange(1, 2);
            sheet.trigger(GridViewBase::CopyAction);
            QVERIFY(view->setCellFocus(TypingSheet::Rows - 1, sheet.columnIndex(TextKind)));
            sheet.trigger(GridViewBase::PasteAction);
        }
        QCOMPARE(sheet.errors, QStringList());
        QStringList records = sheet.records();
        records.sort();
        expected.sort();
        QCOMPARE(records, expected);
    }

    // A row copied and pasted in an application's own table model (setData
    // takes the edit role only) holds the copied values; a row whose values
    // the model refuses is taken out again and the refusal reported.
    void pasteRowIntoOwnTableModel_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("refusing");
        const struct
        {
            const char *name;
            GridViewOptions::SelectionPolicy policy;
        } policies[] = {{"row", GridViewOptions::RowSelection},
                        {"rows", GridViewOptions::MultiRowSelection},
                        {"cells", GridViewOptions::MultiCellSelection}};
        for (const auto &policy : policies) {
            QTest::addRow("%s selection", policy.name) << int(policy.policy) << false;
            QTest::addRow("%s selection, values refused", policy.name) << int(policy.policy) << true;
        }
    }

    void pasteRowIntoOwnTableModel()
    {
        QFETCH(int, policy);
        QFETCH(bool, refusing);
        // As an application writes one: rows of strings, setData for the
        // edit role only, rows inserted blank and removed; Qt's drop support.
        class Model : public QAbstractTableModel
        {
        public:
            int rowCount(const QModelIndex &parent = QModelIndex()) const override
            {
                return parent.isValid() ? 0 : int(rows.size());
            }
            int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
            QVariant data(const QModelIndex &index, int role) const override
            {
                if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
                    return QVariant();
                return rows.at(index.row()).at(index.column());
            }
            bool setData(const QModelIndex &index, const QVariant &value, int role) override
            {
                if (refuse || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
                    return false;
                rows[index.row()][index.column()] = value.toString();
                Q_EMIT dataChanged(index, index);
                return true;
            }
            QVariant headerData(int section, Qt::Orientation orientation, int role) const override
            {
                if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
                    return section == 0 ? QStringLiteral("name") : QStringLiteral("town");
                return QAbstractTableModel::headerData(section, orientation, role);
            }
            Qt::ItemFlags flags(const QModelIndex &index) const override
            {
                const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
                return index.isValid() ? flags | Qt::ItemIsEditable : flags;
            }
            bool insertRows(int row, int count, const QModelIndex &parent) override
            {
                if (parent.isValid() || row < 0 || row > rows.size() || count < 1)
                    return false;
                beginInsertRows(parent, row, row + count - 1);
                for (int i = 0; i < count; ++i)
                    rows.insert(row, QStringList{QString(), QString()});
                endInsertRows();
                return true;
            }
            bool removeRows(int row, int count, const QModelIndex &parent) override
            {
                if (parent.isValid() || row < 0 || count < 1 || row + count > rows.size())
                    return false;
                beginRemoveRows(parent, row, row + count - 1);
                rows.remove(row, count);
                endRemoveRows();
                return true;
            }
            QList<QStringList> rows{{QStringLiteral("Ann"), QStringLiteral("Oslo")},
                                    {QStringLiteral("Bob"), QStringLiteral("Lyon")}};
            bool refuse = false;
        };
        Model model;
        model.refuse = refusing;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->options().setSelectionPolicy(GridViewOptions::SelectionPolicy(policy));
        QStringList errors;
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(view->setCellFocus(0, 0));
        if (policy == GridViewOptions::MultiCellSelection)
            view->selectRowRange(0, 0);
        view->copy();
        view->paste();
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r)
            rows << model.index(r, 0).data().toString() + QLatin1Char('|') + model.index(r, 1).data().toString();
        if (refusing) {
            QCOMPARE(rows, (QStringList{QStringLiteral("Ann|Oslo"), QStringLiteral("Bob|Lyon")}));
            QCOMPARE(errors, QStringList{QStringLiteral("Can't set value to model.")});
        } else {
            QCOMPARE(rows, (QStringList{QStringLiteral("Ann|Oslo"), QStringLiteral("Ann|Oslo"), QStringLiteral("Bob|Lyon")}));
            QCOMPARE(errors, QStringList());
        }
    }

    // A row copied and pasted into a model whose new rows hold default values (a to-do list's blank
    // name and note, 0 and 0.0) and whose setData takes the edit role only: the new row holds the copied
    // values, also where the model keeps them converted (numbers as text) or rounded, and it is
    // pasted once.
    // A model whose setData takes the edit role only refuses Qt's own drop;
    // a copied value that equals the new row's default by chance ("Oslo")
    // does not make the row pass for written. A row the rewrite cannot write
    // whole is reported.
    void pasteRowIntoModelWithDefaults_data()
    {
        QTest::addColumn<int>("keeping");
        QTest::addColumn<QString>("defaultTown");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("reported");
        QTest::newRow("as given") << 0 << QString() << "Ann|Oslo|3|2.5" << false;
        QTest::newRow("numbers kept as text") << 1 << QString() << "Ann|Oslo|3|2.5" << false;
        QTest::newRow("prices rounded") << 2 << QString() << "Ann|Oslo|3|3" << false;
        QTest::newRow("a default equal to a copied value") << 0 << QStringLiteral("Oslo") << "Ann|Oslo|3|2.5" << false;
        QTest::newRow("price refused") << 3 << QStringLiteral("Oslo") << "Ann|Oslo|3|0" << true;
    }

    void pasteRowIntoModelWithDefaults()
    {
        QFETCH(int, keeping);
        QFETCH(QString, defaultTown);
        QFETCH(QString, expected);
        QFETCH(bool, reported);
        class Model : public QAbstractTableModel
        {
        public:
            int rowCount(const QModelIndex &parent = QModelIndex()) const override
            {
                return parent.isValid() ? 0 : int(rows.size());
            }
            int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
            QVariant data(const QModelIndex &index, int role) const override
            {
                if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
                    return QVariant();
                return rows.at(index.row()).at(index.column());
            }
            bool setData(const QModelIndex &index, const QVariant &value, int role) override
            {
                if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
                    return false;
                if (keeping == 3 && index.column() == 3)
                    return false;
                QVariant kept = value;
                if (keeping == 1 && index.column() >= 2)
                    kept = value.toString();
                else if (keeping == 2 && index.column() == 3)
                    kept = double(qRound(value.toDouble()));
                rows[index.row()][index.column()] = kept;
                Q_EMIT dataChanged(index, index);
                return true;
            }
            QVariant headerData(int section, Qt::Orientation orientation, int role) const override
            {
                static const char *const names[] = {"name", "town", "qty", "price"};
                if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
                    return QString::fromLatin1(names[section]);
                return QAbstractTableModel::headerData(section, orientation, role);
            }
            Qt::ItemFlags flags(const QModelIndex &index) const override
            {
                const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
                return index.isValid() ? flags | Qt::ItemIsEditable : flags;
            }
            bool insertRows(int row, int count, const QModelIndex &parent) override
            {
                if (parent.isValid() || row < 0 || row > rows.size() || count < 1)
                    return false;
                beginInsertRows(parent, row, row + count - 1);
                for (int i = 0; i < count; ++i)
                    rows.insert(row, QVariantList{QString(), defaultTown, 0, 0.0});
                endInsertRows();
                return true;
            }
            bool removeRows(int row, int count, const QModelIndex &parent) override
            {
                if (parent.isValid() || row < 0 || count < 1 || row + count > rows.size())
                    return false;
                beginRemoveRows(parent, row, row + count - 1);
                rows.remove(row, count);
                endRemoveRows();
                return true;
            }
            QList<QVariantList> rows{{QStringLiteral("Ann"), QStringLiteral("Oslo"), 3, 2.5},
                                     {QStringLiteral("Bob"), QStringLiteral("Lyon"), 1, 4.0}};
            int keeping = 0;
            QString defaultTown;
        };
        Model model;
        model.keeping = keeping;
        model.defaultTown = defaultTown;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        Grid grid;
        grid.setViewType(Grid::TableView);
        GridViewBase *view = grid.rootView();
        view->setModel(&model);
        view->options().setSelectionPolicy(GridViewOptions::RowSelection);
        QStringList errors;
        QObject::connect(view, &GridViewBase::error, view, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(view->setCellFocus(0, 0));
        grid.setFocus();
        QTRY_VERIFY(grid.hasFocus() || grid.isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QStringList rows;
        for (int r = 0; r < model.rowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < 4; ++c)
                values << model.index(r, c).data().toString();
            rows << values.join(QLatin1Char('|'));
        }
        const QString first = rows.value(0);
        QCOMPARE(rows, (QStringList{first, expected, QStringLiteral("Bob|Lyon|1|4")}));
        QCOMPARE(!errors.isEmpty(), reported);
    }

    // Spreadsheet text pasted from the text column on: a quoted field may hold
    // tabs, line ends and doubled quotes; anything else is read as it is.
    void pasteSpreadsheetText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("quantities");
        QTest::newRow("quoted line end") << QStringLiteral("\"Bolt\nM8\"\t12\t1,234.50\n")
                                         << QStringList{QStringLiteral("Bolt\nM8")} << QStringList{QStringLiteral("12.00")};
        QTest::newRow("quoted tab and quote")
            << QStringLiteral("\"a\tb \"\"c\"\"\"\t3\r\nNut\t4")
            << QStringList{QStringLiteral("a\tb \"c\""), QStringLiteral("Nut")}
            << QStringList{QStringLiteral("3.00"), QStringLiteral("4.00")};
        QTest::newRow("inch mark") << QStringLiteral("5\" pipe\t7") << QStringList{QStringLiteral("5\" pipe")}
                                   << QStringList{QStringLiteral("7.00")};
        QTest::newRow("quote not ending the field") << QStringLiteral("\"x\"y\t8")
                                                    << QStringList{QStringLiteral("\"x\"y")}
                                                    << QStringList{QStringLiteral("8.00")};
        QTest::newRow("unclosed quote") << QStringLiteral("\"open\t9\nNext\t10")
                                        << QStringList{QStringLiteral("\"open"), QStringLiteral("Next")}
                                        << QStringList{QStringLiteral("9.00"), QStringLiteral("10.00")};
    }

    void pasteSpreadsheetText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(QStringList, quantities);
        TypingSheet sheet{ItemModel};
        QVERIFY(sheet.open());
        QVERIFY(sheet.view()->setCellFocus(TypingSheet::Rows - 1, sheet.columnIndex(TextKind)));
        QGuiApplication::clipboard()->setText(text);
        sheet.trigger(GridViewBase::PasteAction);
        QCOMPARE(sheet.errors, QStringList());
        QCOMPARE(sheet.model()->rowCount(), TypingSheet::Rows + names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(sheet.storedText(TypingSheet::Rows + i, TextKind), names.at(i));
            QCOMPARE(sheet.storedText(TypingSheet::Rows + i, IntKind), quantities.at(i));
        }
    }

    // A lookup column copies the name it shows; a pasted name writes its key
    // (the first row's where two share it), a pasted key is kept, and a text
    // that is neither is reported and not written.
    void lookupCopyAndPaste_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        static const char *const ModelNames[] = {"items", "edit-role table", "SQLite"};
        for (int model = 0; model < SheetModelCount; ++model) {
            QTest::addRow("%s name", ModelNames[model]) << model << QStringLiteral("Cobalt") << QStringLiteral("3");
            QTest::addRow("%s shared name", ModelNames[model]) << model << QStringLiteral("Birch") << QStringLiteral("2");
            QTest::addRow("%s key", ModelNames[model]) << model << QStringLiteral("4") << QStringLiteral("4");
            QTest::addRow("%s unknown name", ModelNames[model]) << model << QStringLiteral("Zinc") << QString();
            QTest::addRow("%s unknown key", ModelNames[model]) << model << QStringLiteral("9") << QString();
        }
    }

    void lookupCopyAndPaste()
    {
        QFETCH(int, model);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        TypingSheet sheet{SheetModel(model)};
        QVERIFY(sheet.open());
        // A second customer named Birch, listed after the first.
        sheet.customers().appendRow({new QStandardItem(), new QStandardItem(QStringLiteral("Birch"))});
        sheet.customers().setData(sheet.customers().index(4, 0), 5);
        QVERIFY(sheet.model()->setData(sheet.model()->index(1, LookupKind + 1), 3));
        if (auto *table = qobject_cast<QSqlTableModel *>(sheet.model()))
            QVERIFY(table->submitAll());
        GridViewBase *view = sheet.view();
        view->deselectAll();
        view->selectRowRange(1, 1);
        sheet.trigger(GridViewBase::CopyAction);
        QCOMPARE(QGuiApplication::clipboard()->text().split(QLatin1Char('\t')).constLast(), QStringLiteral("Cobalt"));

        QGuiApplication::clipboard()->setText(text);
        QVERIFY(view->setCellFocus(TypingSheet::Rows - 1, sheet.columnIndex(LookupKind)));
        sheet.trigger(GridViewBase::PasteAction);
        if (stored.isEmpty()) {
            // An SQL table refuses a record left with no value at all as a whole.
            QCOMPARE(sheet.errors, QStringList{model == SqlModel ? QStringLiteral("Can't submit row data to model.")
                                                                 : QStringLiteral("Can't set value to model.")});
            for (int r = 0; r < sheet.model()->rowCount(); ++r)
                QVERIFY2(sheet.storedText(r, LookupKind) != text, qPrintable(QString::number(r)));
            return;
        }
        QCOMPARE(sheet.errors, QStringList());
        QCOMPARE(sheet.model()->rowCount(), TypingSheet::Rows + 1);
        QCOMPARE(sheet.storedText(TypingSheet::Rows, LookupKind), stored);
    }

    // Delete removes the focused row only while the view lets rows be removed.
    void deleteKeyFollowsRowRemoval_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("removal on") << true;
        QTest::newRow("removal off") << false;
    }

    void deleteKeyFollowsRowRemoval()
    {
        QFETCH(bool, enabled);
        TypingSheet sheet{ItemModel};
        QVERIFY(sheet.open());
        sheet.view()->options().setSelectionPolicy(GridViewOptions::RowSelection);
        sheet.view()->options().setRowRemoveEnabled(enabled);
        QVERIFY(sheet.view()->setCellFocus(2, sheet.columnIndex(TextKind)));
        sheet.grid->gridViewport()->setFocus();
        QTest::keyClick(sheet.grid->gridViewport(), Qt::Key_Delete);
        QCOMPARE(sheet.model()->rowCount(), enabled ? TypingSheet::Rows - 1 : TypingSheet::Rows);
    }

    // What opening an editor and typing gives with each selection setting:
    // the value selected whole unless the application asks for the caret, and
    // the opening key kept only by the eating kind of type-to-edit.
    void openingSelects_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<bool>("autoSelect");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        const int enter = int(GridEditor::ActivateByEnter);
        QTest::newRow("Enter") << enter << true << QStringLiteral("\rXY") << QStringLiteral("XY");
        QTest::newRow("Enter, caret kept") << enter << false << QStringLiteral("\rXY")
                                           << QStringLiteral("Widget 0XY");
        QTest::newRow("typed key dropped") << int(GridEditor::ActivateByKeyPress) << true << QStringLiteral("XY")
                                           << QStringLiteral("Y");
        QTest::newRow("typed key eaten") << int(GridEditor::ActivateByKeyPress_WithEating) << true
                                         << QStringLiteral("XY") << QStringLiteral("XY");
        QTest::newRow("typed key eaten, caret kept") << int(GridEditor::ActivateByKeyPress_WithEating) << false
                                                     << QStringLiteral("XY") << QStringLiteral("XY");
    }

    void openingSelects()
    {
        QFETCH(int, policy);
        QFETCH(bool, autoSelect);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TypingSheet sheet{ItemModel, false};
        QVERIFY(sheet.open());
        GridEditorRepository *repository = sheet.column(TextKind)->editorRepository();
        repository->setEditorActivationPolicy(GridEditor::ActivationPolicy(policy));
        repository->setAutoSelect(autoSelect);
        QVERIFY(sheet.view()->setCellFocus(1, sheet.columnIndex(TextKind)));
        sheet.grid->gridViewport()->setFocus();
        for (const QChar key : keys) {
            QWidget *to = QApplication::focusWidget();
            if (key == QLatin1Char('\r'))
                QTest::keyClick(to, Qt::Key_Return);
            else
                QTest::keyClick(to, key.toLatin1());
        }
        QVERIFY(sheet.view()->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(sheet.storedText(1, TextKind), expected);
    }

    // Space on a focused check-box cell ticks it and stores the tick, as in item views.
    void spaceTicksCheckBox_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("items") << int(ItemModel);
        QTest::newRow("edit-role table") << int(EditRoleModel);
        QTest::newRow("SQLite") << int(SqlModel);
    }

    void spaceTicksCheckBox()
    {
        QFETCH(int, model);
        TypingSheet sheet{SheetModel(model), false};
        QVERIFY(sheet.open());
        QVERIFY(sheet.view()->setCellFocus(1, sheet.columnIndex(CheckKind)));
        sheet.grid->gridViewport()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(sheet.storedText(1, CheckKind), QStringLiteral("checked"));
        QVERIFY(!sheet.view()->isEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(sheet.storedText(1, CheckKind), QStringLiteral("unchecked"));
    }

    // A combo column given one list serves each cell whose own data for the list is not one.
    void comboColumnList_data()
    {
        QTest::addColumn<QVariant>("cellItems");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QVariant() << QStringLiteral("Red,Green,Blue");
        QTest::newRow("a text") << QVariant(QStringLiteral("Amber")) << QStringLiteral("Red,Green,Blue");
        QTest::newRow("a number") << QVariant(7) << QStringLiteral("Red,Green,Blue");
        QTest::newRow("its own list") << QVariant(QStringList{QStringLiteral("Red"), QStringLiteral("Pink")})
                                      << QStringLiteral("Red,Pink");
    }

    void comboColumnList()
    {
        QFETCH(QVariant, cellItems);
        QFETCH(QString, expected);
        TypingSheet sheet{ItemModel};
        QVERIFY(sheet.open());
        if (cellItems.isValid())
            QVERIFY(sheet.model()->setData(sheet.model()->index(1, ComboKind + 1), cellItems, GridComboBoxItemsRole));
        QVERIFY(sheet.view()->setCellFocus(1, sheet.columnIndex(ComboKind)));
        QVERIFY(sheet.view()->showEditor(GridEditor::ActivateByEnter));
        auto *box = qobject_cast<QComboBox *>(sheet.view()->activeEditor()->getCellWidget());
        QVERIFY(box);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items.join(QLatin1Char(',')), expected);
        QCOMPARE(box->currentText(), QStringLiteral("Red"));
    }

    // The keys a user gives an open editor belong to the editor, whatever it
    // does with them: no row is removed, inserted, pasted over or selected by
    // them, in any view, keypad keys with them. Escape ends the edit and Tab moves to the next cell,
    // both on the same record.
    void keysGoToTheOpenEditor_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const struct
        {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{"Delete", Qt::Key_Delete, Qt::NoModifier},   {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
                    {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},    {"Escape", Qt::Key_Escape, Qt::NoModifier},
                    {"Tab", Qt::Key_Tab, Qt::NoModifier},
                    // The keypad with Num Lock off gives these keys with the keypad modifier.
                    {"Keypad Delete", Qt::Key_Delete, Qt::KeypadModifier},
                    {"Shift+Keypad Insert", Qt::Key_Insert, Qt::ShiftModifier | Qt::KeypadModifier},
                    {"Ctrl+Keypad Insert", Qt::Key_Insert, Qt::ControlModifier | Qt::KeypadModifier},
                    {"Keypad Insert", Qt::Key_Insert, Qt::KeypadModifier},
                    {"Keypad 5", Qt::Key_5, Qt::KeypadModifier}};
        for (int viewKind = 0; viewKind < KeyViewCount; ++viewKind) {
            for (int kind = 0; kind < EditorKindCount; ++kind) {
                for (const auto &key : keys) {
                    QTest::addRow("%s %s %s", keyViewName(KeyView(viewKind)), editorKindName(EditorKind(kind)),
                                  key.name)
                        << viewKind << kind << int(key.key) << int(key.modifiers);
                }
            }
        }
    }

    void keysGoToTheOpenEditor()
    {
        QFETCH(int, viewKind);
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        EditorKeySheet *sheet = keySheetFor(KeyView(viewKind));
        QVERIFY2(sheet, "the sheet could not be set up");
        sheet->restore();
        GridViewBase *view = sheet->view();
        // What a paste that reached the rows would insert.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted part\tpasted value"));
        const QStringList before = sheet->records();
        QVERIFY(view->setCellFocus(sheet->editedRowIndex(), sheet->columnIndex(EditorKind(kind))));
        sheet->grid->gridViewport()->setFocus();
        QTRY_VERIFY(sheet->grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        const QStringList selected = sheet->selectedNames();
        QCOMPARE(selected, QStringList{QStringLiteral("part 1")});
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && sheet->grid->isAncestorOf(focus));

        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(sheet->errors, QStringList());
        QCOMPARE(sheet->records(), before);
        if (key == Qt::Key_Tab) {
            QCOMPARE(view->focusedRow().modelIndex(0), sheet->editedIndex());
            return;
        }
        // A delegate's editor asks to be closed once its own handling of Escape is over.
        QTRY_COMPARE(view->isEditing(), key != Qt::Key_Escape);
        QCOMPARE(view->focusedRow().modelIndex(0), sheet->editedIndex());
        QCOMPARE(view->focusedColumnIndex(), sheet->columnIndex(EditorKind(kind)));
        QCOMPARE(sheet->selectedNames(), selected);
    }

    // A user works an open editor (its list or calendar open, or not) while the model changes elsewhere
    // (rows added, inserted above, removed, another row's value changed, the edited row moved by the
    // sort): the pick, by keys or by a click in the list, goes to the edited record as it does in a
    // still model, and nothing else changes but what the model did.

    void pickSurvivesModelChangesElsewhere_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("change");
        const struct
        {
            EditorKind kind;
            bool list;
            bool itemView;
        } kinds[] = {{TextEditor, false, false},     {NumberEditor, false, false}, {DateEditor, false, false},
                     {DateTimeEditor, false, false}, {ComboEditor, true, true},    {CheckEditor, false, false},
                     {ProgressEditor, false, false}, {LookupEditor, true, true}};
        const char *const ways[] = {"keys", "open list, keys", "open list, mouse"};
        const char *const changes[] = {"append",         "insert above", "remove above", "remove below",
                                       "other row data", "edited row sorted down"};
        for (const auto &kind : kinds) {
            for (int way = PickByKeys; way <= PickInOpenListByMouse; ++way) {
                if ((way != PickByKeys && !kind.list) || (way == PickInOpenListByMouse && !kind.itemView))
                    continue;
                for (int change = AppendRow; change <= EditedRowSortedDown; ++change) {
                    QTest::addRow("%s, %s, %s", editorKindName(kind.kind), ways[way], changes[change - 1])
                        << int(kind.kind) << way << change;
                }
            }
        }
    }

    void pickSurvivesModelChangesElsewhere()
    {
        QFETCH(int, kind);
        QFETCH(int, way);
        QFETCH(int, change);
        EditorKeySheet *sheet = keySheetFor(KeyTableView);
        QVERIFY2(sheet, "the sheet could not be set up");
        GridViewBase *view = sheet->view();
        GridColumn *nameColumn = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0));
        QVERIFY(nameColumn);
        const auto unsort = qScopeGuard([nameColumn] { nameColumn->setSortOrder(Orvane::SortNone); });
        sheet->restore();
        const QString original = sheet->records().at(EditorKeySheet::EditedRow);

        // The records after the pick in a still model, after the change alone, and after both.
        QStringList picked;
        pickWith(sheet, EditorKind(kind), PickWay(way), NoChange, &picked);
        if (QTest::currentTestFailed())
            return;
        const QString pickedRecord = picked.at(EditorKeySheet::EditedRow);
        QVERIFY2(pickedRecord != original, "the pick changes nothing: the test shows nothing");
        sheet->restore();
        nameColumn->setSortOrder(Orvane::SortAscending);
        applyChange(sheet, ChangeElsewhere(change));
        QStringList expected = sheet->records();
        QVERIFY(expected.contains(original));
        expected.replace(expected.indexOf(original), pickedRecord);
        QStringList result;
        pickWith(sheet, EditorKind(kind), PickWay(way), ChangeElsewhere(change), &result);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result, expected);
    }

    // The model removes the record whose cell a user is editing (the row alone, with its neighbours, or
    // every row, loaded anew): the edit ends unposted, no editor stays open over the row that took the
    // place, and what was typed goes to no other record.
    void editorClosesWhenItsRecordGoes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("how");
        const char *const hows[] = {"row removed", "rows around it removed", "rows loaded anew"};
        for (int kind : {int(TextEditor), int(NumberEditor), int(ComboEditor), int(CheckEditor), int(MemoEditor),
                         int(LookupEditor)}) {
            for (int how = 0; how < 3; ++how)
                QTest::addRow("%s, %s", editorKindName(EditorKind(kind)), hows[how]) << kind << how;
        }
    }

    void editorClosesWhenItsRecordGoes()
    {
        QFETCH(int, kind);
        QFETCH(int, how);
        EditorKeySheet *sheet = keySheetFor(KeyTableView);
        QVERIFY2(sheet, "the sheet could not be set up");
        sheet->restore();
        GridViewBase *view = sheet->view();
        QStandardItemModel &model = sheet->model();
        QVERIFY(view->setCellFocus(sheet->editedRowIndex(), sheet->columnIndex(EditorKind(kind))));
        sheet->grid->gridViewport()->setFocus();
        QTRY_VERIFY(sheet->grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        switch (EditorKind(kind)) {
        case CheckEditor:
            // A click ticks the box as an edit posted with the row; Space would store the tick at once.
            QTest::mouseClick(editor, Qt::LeftButton);
            break;
        case ComboEditor:
        case LookupEditor:
            QTest::keyClick(editor, Qt::Key_Down);
            break;
        default:
            QTest::keyClicks(editor, QStringLiteral("7"));
            break;
        }
        QVERIFY(view->activeEditor()->isContextModified());
        switch (how) {
        case 0:
            model.removeRow(EditorKeySheet::EditedRow);
            break;
        case 1:
            model.removeRows(EditorKeySheet::EditedRow - 1, 3);
            break;
        default: {
            // As a model that loads its rows anew: the same values, other records.
            QList<QList<QStandardItem *>> rows;
            for (int r = 0; r < model.rowCount(); ++r) {
                QList<QStandardItem *> items;
                for (int c = 0; c < model.columnCount(); ++c)
                    items << (model.item(r, c) ? model.item(r, c)->clone() : new QStandardItem);
                rows << items;
            }
            model.removeRows(0, model.rowCount());
            for (const QList<QStandardItem *> &items : std::as_const(rows))
                model.appendRow(items);
            break;
        }
        }
        const QStringList after = sheet->records();
        QTRY_VERIFY(!view->isEditing());
        QVERIFY(!view->activeEditor());
        QCOMPARE(sheet->records(), after);
        QCOMPARE(sheet->errors, QStringList());
    }

    // "Remove Row" chosen with the mouse from the grid's context menu (a
    // right click on the row's name) while an editor of the row is open ends
    // the edit first and removes the row, with its children in a tree, and
    // nothing else.
    void removeRowFromTheMenuWhileEditing_data()
    {
        QTest::addColumn<int>("viewKind");
        QTest::addColumn<int>("kind");
        for (int viewKind : {int(KeyTableView), int(KeyCardView), int(KeyTreeView)}) {
            for (int kind : {int(ComboEditor), int(CheckEditor), int(TextEditor)}) {
                QTest::addRow("%s, %s", keyViewName(KeyView(viewKind)), editorKindName(EditorKind(kind)))
                    << viewKind << kind;
            }
        }
    }

    void removeRowFromTheMenuWhileEditing()
    {
        QFETCH(int, viewKind);
        QFETCH(int, kind);
        EditorKeySheet *sheet = keySheetFor(KeyView(viewKind));
        QVERIFY2(sheet, "the sheet could not be set up");
        sheet->restore();
        GridViewBase *view = sheet->view();
        QStringList expected = sheet->records();
        const int edited = sheet->editedRowIndex();
        // The edited row and, in a tree, its children.
        const int gone = 1 + sheet->model().rowCount(sheet->editedIndex());
        expected.erase(expected.begin() + EditorKeySheet::EditedRow, expected.begin() + EditorKeySheet::EditedRow + gone);
        QVERIFY(view->setCellFocus(edited, sheet->columnIndex(EditorKind(kind))));
        sheet->grid->gridViewport()->setFocus();
        QTRY_VERIFY(sheet->grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(view->isEditing());
        const QRect cell = shownCellRect(sheet->grid.get(), edited, 0);
        QVERIFY(!cell.isEmpty());
        // Once the menu is up, Remove Row is clicked in it (or the menu closed, where it has none).
        bool chosen = false;
        QTimer chooser;
        chooser.setInterval(10);
        QObject::connect(&chooser, &QTimer::timeout, &chooser, [&chosen, &chooser]() {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            chooser.stop();
            const QList<QAction *> actions = menu->actions();
            for (QAction *action : actions) {
                if (action->text() == QLatin1String("Remove Row") && action->isEnabled() && action->isVisible()) {
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                    chosen = true;
                    return;
                }
            }
            menu->close();
        });
        chooser.start();
        QWindow *window = sheet->grid->window()->windowHandle();
        const QPoint at = sheet->grid->gridViewport()->mapTo(sheet->grid->window(), cell.center());
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
        QTRY_VERIFY(chosen);
        chooser.stop();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(sheet->errors, QStringList());
        QVERIFY(!view->isEditing());
        QCOMPARE(sheet->records(), expected);
    }

private:
    static void applyChange(EditorKeySheet *sheet, ChangeElsewhere change)
    {
        QStandardItemModel &model = sheet->model();
        const int rows = model.rowCount();
        switch (change) {
        case NoChange:
            break;
        case AppendRow:
            model.appendRow(new QStandardItem(QStringLiteral("part 9")));
            break;
        case InsertRowAbove:
            model.insertRow(0, new QStandardItem(QStringLiteral("part 0a")));
            break;
        case RemoveRowAbove:
            model.removeRow(EditorKeySheet::EditedRow - 1);
            break;
        case RemoveRowBelow:
            model.removeRow(rows - 1);
            break;
        case OtherRowDataChanged:
            model.setData(model.index(rows - 1, EditorKind::TextEditor + 1), QStringLiteral("changed"));
            break;
        case EditedRowSortedDown:
            // The row before the edited one sorts after it: the edited row moves up one place.
            model.setData(model.index(EditorKeySheet::EditedRow - 1, 0), QStringLiteral("part 8"));
            break;
        }
    }

    // Opens the edited row's editor of the kind, changes the model elsewhere (after opening the list
    // where the way opens it), picks the next value the way given, commits it; the records then.
    static void pickWith(EditorKeySheet *sheet, EditorKind kind, PickWay way, ChangeElsewhere change,
                         QStringList *records)
    {
        sheet->restore();
        GridViewBase *view = sheet->view();
        GridColumn *nameColumn = qobject_cast<GridColumn *>(view->getColumnByModelColumn(0));
        nameColumn->setSortOrder(Orvane::SortAscending);
        QVERIFY(view->setCellFocus(sheet->editedRowIndex(), sheet->columnIndex(kind)));
        sheet->grid->gridViewport()->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->grid->isAncestorOf(QApplication::focusWidget()), 5000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(view->isEditing(), 5000);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor);
        const auto settle = [sheet] {
            // The rows refill and repaint before the user's next input.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            sheet->grid->gridViewport()->repaint();
        };
        if (way == PickByKeys) {
            applyChange(sheet, change);
            settle();
            QWidget *focus = QApplication::focusWidget();
            switch (kind) {
            case TextEditor:
                QTest::keyClicks(focus, QStringLiteral("Z"));
                break;
            case CheckEditor:
                QTest::keyClick(focus, Qt::Key_Space);
                break;
            case ComboEditor:
            case LookupEditor:
                QTest::keyClick(focus, Qt::Key_Down);
                break;
            default:
                QTest::keyClick(focus, Qt::Key_Up);
                break;
            }
        } else {
            QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), 5000);
            applyChange(sheet, change);
            settle();
            QWidget *popup = QApplication::activePopupWidget();
            QVERIFY2(popup, "the change closed the open list");
            if (way == PickInOpenListByKeys) {
                QWidget *to = popup->focusWidget() ? popup->focusWidget() : popup;
                QTest::keyClick(to, Qt::Key_Down);
                QTest::keyClick(to, Qt::Key_Return);
            } else {
                auto *list = popup->findChild<QAbstractItemView *>();
                QVERIFY(list);
                const QModelIndex current = list->currentIndex();
                const QModelIndex target = list->model()->index(qMin(list->model()->rowCount() - 1,
                                                                     qMax(0, current.row()) + 1),
                                                                qMax(0, current.column()));
                // A list takes no click until it has been open a moment: the click is given again till it does.
                QTRY_VERIFY_WITH_TIMEOUT(
                    [&] {
                        if (QApplication::activePopupWidget() == popup)
                            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                              list->visualRect(target).center());
                        return QApplication::activePopupWidget() != popup;
                    }(),
                    5000);
            }
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 5000);
        }
        if (view->isEditing() && QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!view->isEditing(), 5000);
        QCOMPARE(sheet->errors, QStringList());
        *records = sheet->records();
    }

    EditorKeySheet *keySheetFor(KeyView kind)
    {
        std::unique_ptr<EditorKeySheet> &sheet = m_keySheets[kind];
        if (!sheet) {
            sheet = std::make_unique<EditorKeySheet>(kind);
            if (!sheet->open())
                sheet.reset();
        }
        return sheet.get();
    }

    TypingSheet *sheetFor(SheetModel model)
    {
        std::unique_ptr<TypingSheet> &sheet = m_sheets[model];
        if (!sheet) {
            sheet = std::make_unique<TypingSheet>(model);
            if (!sheet->open())
                sheet.reset();
        }
        return sheet.get();
    }

    std::map<SheetModel, std::unique_ptr<TypingSheet>> m_sheets;
    std::map<KeyView, std::unique_ptr<EditorKeySheet>> m_keySheets;
};

QTEST_MAIN(tst_GridUserTyping)
#include "tst_gridusertyping.moc"
