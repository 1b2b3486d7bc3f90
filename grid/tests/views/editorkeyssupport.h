// A sheet with a column of every editor kind, shown in each kind of view,
// for the keys a user gives an open editor: what the model holds afterwards
// is compared with what it held before.
#ifndef EDITORKEYSSUPPORT_H
#define EDITORKEYSSUPPORT_H

#include "viewstestsupport.h"

#include "gridbandedtableview.h"
#include "gridcardview.h"
#include "gridcomboboxeditor.h"
#include "griddelegateadaptereditor.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridmodeldatabinding.h"
#include "gridmodelcontroller.h"
#include "gridnumericeditor.h"
#include "gridselection.h"
#include "gridtreeview.h"
#include "gridviewoptions.h"

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyledItemDelegate>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include <memory>

// Each value indexes the names in keyViewName() and picks the grid class in
// EditorKeySheet::open(), so a new view needs an entry in both. KeyViewCount stands for no view:
// open() returns false for it.
enum KeyView
{
    KeyTableView,
    KeyBandedView,
    KeyCardView,
    KeyTreeView,
    KeyViewCount
};

// The editor kinds, in the order of their model columns after the name column.
enum EditorKind
{
    // The numbering is shared: a kind is the index into editorKindName() and into Types in
    // setUpColumn(), and its model column is kind + 1. DateEditor is 2, so its values are in
    // column 3. Reordering the kinds means reordering both tables with them.
    TextEditor,
    NumberEditor,
    DateEditor,
    TimeEditor,
    DateTimeEditor,
    MemoEditor,
    ComboEditor,
    CheckEditor,
    ProgressEditor,
    LookupEditor,
    TableEditor,
    ColourEditor,
    PictureEditor,
    BlobEditor,
    PictureComboEditor,
    DelegateEditor,
    EditorKindCount
};

inline const char *keyViewName(KeyView view)
{
    static const char *const Names[] = {"table", "banded", "cards", "tree"};
    return Names[view];
}

// The index isn't checked, so EditorKindCount must not be passed. open() also uses these names as
// the column headers.
inline const char *editorKindName(EditorKind kind)
{
    static const char *const Names[] = {"text",     "number", "date",  "time",    "date-time", "memo",
                                        "combo",    "check",  "progress", "lookup", "table",   "colour",
                                        "picture",  "blob",   "picture combo", "delegate"};
    return Names[kind];
}

// Owns the models, the delegate and the grid over them. The constructor only sizes the model;
// open() fills it and makes the grid, and has to succeed before the accessors that go through
// view() are used. restore() then lets several tests share one opened sheet.
class EditorKeySheet
{
public:
    // Top-level rows; in the tree the second one has two children.
    static constexpr int Rows = 5;
    // The children are made with the row numbers 10 and 11, so their numbered values differ from
    // those of top-level rows 0 to 4.
    static constexpr int Children = 2;
    // The model row whose editors are opened: the one with children in the tree.
    static constexpr int EditedRow = 1;

    // The two extra columns are the name, first, and the note, last: 16 kinds make 18 columns,
    // with the note in column 17.
    explicit EditorKeySheet(KeyView kind)
        : m_kind(kind)
        , m_model(0, EditorKindCount + 2)
    {
    }
    ~EditorKeySheet()
    {
        // As the first member declared, the grid would otherwise be destroyed last, after the
        // models and the delegate it uses.
        grid.reset();
        m_tester.reset();
    }

    // Call it once for a sheet, as it appends the rows and suppliers each time. False means that
    // the view kind, a column, its editor repository or the window could not be had.
    bool open()
    {
        QStringList headers{QStringLiteral("name")};
        for (int kind = 0; kind < EditorKindCount; ++kind)
            headers << QString::fromLatin1(editorKindName(EditorKind(kind)));
        headers << QStringLiteral("note");
        m_model.setHorizontalHeaderLabels(headers);
        fill();
        // Attached after the first fill, the tester watches the changes the tests and restore()
        // make; in Fatal mode a broken model rule ends the run.
        m_tester.reset(new QAbstractItemModelTester(&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        m_suppliers.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("name")});
        const char *const names[] = {"Amber", "Birch", "Cobalt", "Fjord"};
        for (int i = 0; i < 4; ++i) {
            m_suppliers.appendRow({new QStandardItem, new QStandardItem(QLatin1String(names[i]))});
            // The key is set as an integer, 1 to 4, to match the integers that makeRow() puts in
            // the two relation columns.
            m_suppliers.setData(m_suppliers.index(i, 0), i + 1);
        }

        switch (m_kind) {
        case KeyTableView:
        case KeyBandedView: {
            auto *table = new Grid;
            table->setViewType(m_kind == KeyTableView ? Grid::TableView : Grid::BandedTableView);
            grid.reset(table);
            break;
        }
        case KeyCardView: {
            auto *cards = new CardGrid;
            cards->setViewType(CardGrid::CardView);
            grid.reset(cards);
            break;
        }
        case KeyTreeView: {
            auto *tree = new TreeGrid;
            tree->setViewType(TreeGrid::TreeView);
            grid.reset(tree);
            break;
        }
        case KeyViewCount:
            return false;
        }
        grid->resize(m_kind == KeyCardView ? 900 : 1900, 800);
        GridViewBase *view = this->view();
        view->setModel(&m_model);
        // Every row command is on, so that a key that reaches one acts.
        view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        view->options().setRowRemoveEnabled(true);
        // With the view as context the connection ends with it, so the captured sheet isn't used
        // by a later signal.
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        // column() searches the view by model column, so the view needs its model before this
        // loop.
        for (int kind = 0; kind < EditorKindCount; ++kind) {
            if (!setUpColumn(EditorKind(kind)))
                return false;
        }
        expandEditedRow();
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return false;
        grid->activateWindow();
        // Key presses need an active window, not merely a visible one.
        return QTest::qWaitForWindowActive(grid.get());
    }

    GridViewBase *view() const { return grid->rootView(); }
    QStandardItemModel &model() { return m_model; }
    GridColumn *column(EditorKind kind) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(kind + 1));
    }
    int columnIndex(EditorKind kind) const { return view()->getColumnIndex(column(kind)); }
    QModelIndex editedIndex() const { return m_model.index(EditedRow, 0); }
    // The controller translates the model index into a grid row, which callers need for the view's
    // row functions; the two numberings need not agree.
    int editedRowIndex() const
    {
        return view()->modelController()->getGridRowByModelIndex(editedIndex()).rowIndex();
    }

    // Every row of the model, children after their parent, one line a row.
    QStringList records() const
    {
        QStringList lines;
        addRecords(QModelIndex(), QString(), lines);
        return lines;
    }

    // The model rows of the selected grid rows, by their names.
    QStringList selectedNames() const
    {
        QStringList names;
        GridModelController *controller = view()->modelController();
        for (int r = 0; r < view()->getRowCount(); ++r) {
            const GridRow row = view()->getRow(r);
            if (controller->isRowSelected(row))
                names << row.modelIndex(0).data().toString();
        }
        return names;
    }

    // The sheet as it was opened: no editor, the rows and values it started
    // with, the focus on the first cell, nothing selected, no errors.
    void restore()
    {
        // Another test's window may have taken the activation.
        if (!grid->isActiveWindow()) {
            grid->activateWindow();
            QTest::qWaitForWindowActive(grid.get());
        }
        // The editor closes before the comparison, so that a value stored by the closing is
        // noticed and undone as well.
        view()->hideEditor();
        if (records() != m_initial) {
            // New rows come without the old expansion, so the tree's row is expanded again after
            // the refill. fill() also renews m_initial, with the same values.
            m_model.removeRows(0, m_model.rowCount());
            fill();
            expandEditedRow();
        }
        // The focus is set once the rows are final. Deselecting after it drops a selection the
        // move may make, and clearing the errors last drops those raised by the steps above.
        view()->setCellFocus(0, 0);
        view()->deselectAll();
        errors.clear();
    }

    // Null until open() has made the grid; the base type lets one pointer hold a Grid, a CardGrid
    // or a TreeGrid.
    std::unique_ptr<GridBase> grid;
    QStringList errors;

private:
    static QByteArray png(const QColor &colour)
    {
        QImage image(8, 6, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Builds one item for each column; the items belong to whoever appends them. For r = 1 the
    // number is 37.5, the date 2 March 2024, the time 09:31 and the progress 4. The lookup key is
    // 2 and the table key 3: the modulo keeps both within the supplier keys 1 to 4, also for the
    // children's 10 and 11.
    QList<QStandardItem *> makeRow(const QString &name, int r) const
    {
        QList<QStandardItem *> items{new QStandardItem(name)};
        for (int kind = 0; kind < EditorKindCount; ++kind)
            items << new QStandardItem;
        items << new QStandardItem(QStringLiteral("note %1").arg(r));
        const auto set = [&items](EditorKind kind, const QVariant &value, int role = Qt::EditRole) {
            items.at(kind + 1)->setData(value, role);
        };
        set(TextEditor, QStringLiteral("Widget %1").arg(r));
        set(NumberEditor, 36.5 + r);
        set(DateEditor, QDate(2024, 3, 1).addDays(r));
        set(TimeEditor, QTime(9, 30).addSecs(60 * r));
        set(DateTimeEditor, QDateTime(QDate(2024, 3, 1), QTime(8, 0)).addDays(r));
        set(MemoEditor, QStringLiteral("line one\nline two of %1").arg(r));
        set(ComboEditor, QStringLiteral("Red"));
        set(ComboEditor, QStringList{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")},
            GridComboBoxItemsRole);
        set(CheckEditor, r % 2 == 0);
        set(ProgressEditor, 3.0 + r);
        set(LookupEditor, 1 + r % 4);
        set(TableEditor, 1 + (r + 1) % 4);
        set(ColourEditor, QColor(Qt::blue));
        set(PictureEditor, png(Qt::red));
        set(BlobEditor, QByteArray("blob text ") + QByteArray::number(r));
        set(PictureComboEditor, png(Qt::green));
        set(DelegateEditor, QStringLiteral("delegated %1").arg(r));
        return items;
    }

    void expandEditedRow()
    {
        // The cast holds only for the tree, the one kind whose root view is a GridTreeView.
        if (m_kind == KeyTreeView)
            static_cast<GridTreeView *>(view())->expand(editedIndex());
    }

    void fill()
    {
        for (int r = 0; r < Rows; ++r) {
            const QList<QStandardItem *> row = makeRow(QStringLiteral("part %1").arg(r), r);
            if (m_kind == KeyTreeView && r == EditedRow) {
                // The children are attached before their parent enters the model, so the row
                // arrives complete in a single insertion.
                for (int c = 0; c < Children; ++c)
                    row.first()->appendRow(makeRow(QStringLiteral("part %1.%2").arg(r).arg(c), 10 + c));
            }
            m_model.appendRow(row);
        }
        // The snapshot restore() compares with, taken from the model so that both sides are
        // formatted alike.
        m_initial = records();
    }

    // Goes depth first through column 0, where the children hang, and indents each level by two
    // spaces; a row without children ends the recursion.
    void addRecords(const QModelIndex &parent, const QString &prefix, QStringList &lines) const
    {
        for (int r = 0; r < m_model.rowCount(parent); ++r) {
            QStringList values;
            for (int c = 0; c < m_model.columnCount(parent); ++c) {
                const QVariant value = m_model.index(r, c, parent).data(Qt::EditRole);
                // Bytes are written as hex, at most 24 digits or 12 bytes: "blob text 1" fits
                // whole, while a picture is represented by its beginning.
                values << (value.metaType().id() == QMetaType::QByteArray
                               ? QString::fromLatin1(value.toByteArray().toHex().left(24))
                               : value.toString());
            }
            lines << prefix + values.join(QLatin1Char('|'));
            addRecords(m_model.index(r, 0, parent), prefix + QLatin1String("  "), lines);
        }
    }

    bool setUpColumn(EditorKind kind)
    {
        GridColumn *column = this->column(kind);
        if (!column)
            return false;
        // In the order of EditorKind. ComboBox stands twice, for the plain combo box and for the
        // lookup, which differs by the relation set below.
        static const GridEditor::Type Types[] = {
            GridEditor::String,  GridEditor::Numeric,     GridEditor::Date,         GridEditor::Time,
            GridEditor::DateTime, GridEditor::Memo,       GridEditor::ComboBox,     GridEditor::CheckBox,
            GridEditor::ProgressBar, GridEditor::ComboBox, GridEditor::Table,       GridEditor::Color,
            GridEditor::Picture, GridEditor::ComboBoxBlob, GridEditor::ComboBoxPicture, GridEditor::DelegateAdapter};
        // These cells hold a supplier's key: column 0 of m_suppliers is matched with it and column
        // 1 gives the shown name, so key 2 reads Birch.
        if (kind == LookupEditor || kind == TableEditor) {
            GridModelDataBinding *binding = column->dataBinding();
            binding->setRelationModel(&m_suppliers);
            binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
            binding->setRoleMapping(Qt::DisplayRole, 1);
        }
        // The type comes before the repository is fetched, because the casts below count on the
        // repository belonging to that type.
        column->setEditorType(Types[kind]);
        GridEditorRepository *repository = column->editorRepository();
        if (!repository)
            return false;
        if (kind == ProgressEditor)
            static_cast<GridNumericEditorRepository *>(repository)->setRange(0, 10);
        if (kind == DelegateEditor)
            static_cast<GridDelegateAdapterEditorRepository *>(repository)->setDelegate(&m_delegate);
        return true;
    }

    KeyView m_kind;
    QStandardItemModel m_model;
    QStandardItemModel m_suppliers;
    QStyledItemDelegate m_delegate;
    // Held by pointer because it is made only in open(), after the model is filled.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QStringList m_initial;
};

#endif // EDITORKEYSSUPPORT_H
