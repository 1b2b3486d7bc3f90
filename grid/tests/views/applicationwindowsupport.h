// A grid as an application shows it: in a main window whose menu bar holds
// the usual Edit and View commands, between a search field and a button,
// over a model with a column of every editor kind, in each kind of view.
#ifndef APPLICATIONWINDOWSUPPORT_H
#define APPLICATIONWINDOWSUPPORT_H

#include "editorkeyssupport.h"

#include "graphiccontrol.h"
#include "gridcellprimitive.h"
#include "griddatetimeeditor.h"
#include "gridfilter.h"
#include "gridfiltergroupcondition.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

enum AppView
{
    AppTable,
    AppBanded,
    AppCards,
    AppTree,
    AppGrouped,
    AppViewCount
};

inline const char *appViewName(AppView view)
{
    static const char *const Names[] = {"table", "banded", "cards", "tree", "grouped"};
    return Names[view];
}

// Every primitive under the grid's viewport, parents first.
inline QList<GraphicPrimitive *> allPrimitives(GridBase *grid)
{
    QList<GraphicPrimitive *> all;
    GraphicPrimitive *root = grid && grid->gridViewport() ? grid->gridViewport()->rootPrimitive() : nullptr;
    if (root)
        all.append(root);
    for (int i = 0; i < all.size(); ++i)
        all.append(all.at(i)->childrenGP());
    return all;
}

class AppWindow
{
public:
    static constexpr int Rows = 40;
    // In the tree this row has children, one of which is the edited record.
    static constexpr int ParentRow = 2;
    static constexpr int Children = 3;
    static constexpr int EditedRow = 5;
    static constexpr int EditedChild = 1;
    // The model column of each editor kind; the name and the group come first.
    static int kindColumn(EditorKind kind) { return int(kind) + 2; }

    // With automatic, the kind columns are left to choose their editors by their values (the kinds that
    // the type of a value names); with empty the model has no rows when the window is shown.
    explicit AppWindow(AppView view, bool automatic = false, bool empty = false)
        : m_kind(view)
        , m_automatic(automatic)
        , m_empty(empty)
        , m_model(0, EditorKindCount + 3)
    {
    }
    ~AppWindow()
    {
        window.reset();
        m_tester.reset();
    }

    bool open()
    {
        QStringList headers{QStringLiteral("name"), QStringLiteral("group")};
        for (int kind = 0; kind < EditorKindCount; ++kind)
            headers << QString::fromLatin1(editorKindName(EditorKind(kind)));
        headers << QStringLiteral("note");
        m_model.setHorizontalHeaderLabels(headers);
        if (!m_empty)
            fill();
        m_tester.reset(new QAbstractItemModelTester(&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        const auto changed = [this] { m_changed = true; };
        QObject::connect(&m_model, &QAbstractItemModel::dataChanged, &m_model, changed);
        QObject::connect(&m_model, &QAbstractItemModel::rowsInserted, &m_model, changed);
        QObject::connect(&m_model, &QAbstractItemModel::rowsRemoved, &m_model, changed);
        QObject::connect(&m_model, &QAbstractItemModel::rowsMoved, &m_model, changed);
        QObject::connect(&m_model, &QAbstractItemModel::layoutChanged, &m_model, changed);
        QObject::connect(&m_model, &QAbstractItemModel::modelReset, &m_model, changed);
        m_suppliers.setHorizontalHeaderLabels({QStringLiteral("key"), QStringLiteral("name")});
        const char *const names[] = {"Amber", "Birch", "Cobalt", "Fjord"};
        for (int i = 0; i < 4; ++i) {
            m_suppliers.appendRow({new QStandardItem, new QStandardItem(QLatin1String(names[i]))});
            m_suppliers.setData(m_suppliers.index(i, 0), i + 1);
        }

        window = std::make_unique<QMainWindow>();
        QMenu *edit = window->menuBar()->addMenu(QStringLiteral("&Edit"));
        copyAction = addCommand(edit, QStringLiteral("Copy"), QKeySequence::Copy);
        pasteAction = addCommand(edit, QStringLiteral("Paste"), QKeySequence::Paste);
        deleteAction = addCommand(edit, QStringLiteral("Delete"), QKeySequence::Delete);
        findAction = addCommand(edit, QStringLiteral("Find"), QKeySequence::Find);
        QMenu *viewMenu = window->menuBar()->addMenu(QStringLiteral("&View"));
        refreshAction = addCommand(viewMenu, QStringLiteral("Refresh"), QKeySequence(Qt::Key_F5));

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        search = new QLineEdit;
        search->setObjectName(QStringLiteral("search"));
        layout->addWidget(search);
        switch (m_kind) {
        case AppTable:
        case AppBanded:
        case AppGrouped: {
            auto *table = new Grid;
            table->setViewType(m_kind == AppBanded ? Grid::BandedTableView : Grid::TableView);
            grid = table;
            break;
        }
        case AppCards: {
            auto *cards = new CardGrid;
            cards->setViewType(CardGrid::CardView);
            grid = cards;
            break;
        }
        case AppTree: {
            auto *tree = new TreeGrid;
            tree->setViewType(TreeGrid::TreeView);
            grid = tree;
            break;
        }
        case AppViewCount:
            return false;
        }
        layout->addWidget(grid, 1);
        button = new QPushButton(QStringLiteral("Delete done"));
        QObject::connect(button, &QPushButton::clicked, button, [this] { fired << QStringLiteral("button"); });
        layout->addWidget(button);
        window->setCentralWidget(central);
        window->resize(m_kind == AppCards ? 1000 : 1900, 520);

        GridViewBase *view = this->view();
        view->setModel(&m_model);
        view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        QObject::connect(view, &GridViewBase::editorStarted, view, [this](EditorEventArgs *args) {
            m_editedRecord = args->row().modelIndex(0);
            m_editedColumn = args->column();
        });
        QObject::connect(view, &GridViewBase::editorStoped, view, [this](EditorEventArgs *) {
            m_editedRecord = QPersistentModelIndex();
            m_editedColumn = nullptr;
        });
        // The application's own settings of each repository the grid makes, whenever it makes one.
        QObject::connect(view, &GridViewBase::editorRepositoryCreated, view,
                         [this](const GridColumn *column, GridEditorRepository *repository) {
                             configure(column, repository);
                         });
        for (int kind = 0; kind < EditorKindCount; ++kind) {
            if (!setUpColumn(EditorKind(kind)))
                return false;
        }
        if (auto *number = column(NumberEditor))
            number->setFooterSummary(GridSummary::Sum);
        view->options().setFooterSummaryVisible(true);
        if (m_kind == AppGrouped) {
            view->setColumnGroupIndex(view->getColumnByModelColumn(1), 0, false, false);
            view->expandAll();
        }
        expandParent();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        // Whatever a grid shown over an empty model chose, it chose while painting it.
        grid->grab();
        return true;
    }

    // Gives an empty model its rows, as an application loads them after showing the window.
    void fillLater()
    {
        fill();
        expandParent();
    }

    GridViewBase *view() const { return grid->rootView(); }
    QStandardItemModel &model() { return m_model; }
    GridColumn *column(EditorKind kind) const
    {
        return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(kindColumn(kind)));
    }
    int columnIndex(EditorKind kind) const { return view()->getColumnIndex(column(kind)); }
    GridColumn *nameColumn() const { return qobject_cast<GridColumn *>(view()->getColumnByModelColumn(0)); }

    // The record the scenarios edit: a child in the tree, a top-level row elsewhere.
    QModelIndex editedIndex() const
    {
        if (m_kind == AppTree)
            return m_model.index(EditedChild, 0, m_model.index(ParentRow, 0));
        return m_model.index(EditedRow, 0);
    }
    QModelIndex cellIndex(const QModelIndex &record, EditorKind kind) const
    {
        return record.sibling(record.row(), kindColumn(kind));
    }
    // The grid row that shows a record; -1 when none does (a collapsed group's row stands for it otherwise).
    int rowIndexOf(const QModelIndex &record) const
    {
        const GridRow row = view()->modelController()->getGridRowByModelIndex(record);
        return row.isValid() && row.type() == GridRow::DataRow ? row.rowIndex() : -1;
    }

    // Every row of the model, children after their parent, one line a row.
    QStringList records() const
    {
        QStringList lines;
        addRecords(QModelIndex(), QString(), lines);
        return lines;
    }

    // The model's values (edit role) cell by cell, children after their parent: what records() shows,
    // taken without writing each value as text.
    QVariantList values() const
    {
        QVariantList all;
        forEachCell([&all](const QModelIndex &index) { all.append(index.data(Qt::EditRole)); });
        return all;
    }
    // Values as text, one line a cell, to show where two takes differ.
    static QStringList describe(const QVariantList &values)
    {
        QStringList lines;
        for (const QVariant &value : values)
            lines << QString::fromLatin1(value.metaType().name()) + QLatin1Char(':')
                         + (value.metaType().id() == QMetaType::QByteArray
                                ? QString::fromLatin1(value.toByteArray().toHex().left(24))
                                : value.toString());
        return lines;
    }
    // Whether the model holds the values given, each of the same type.
    bool holds(const QVariantList &expected) const
    {
        const QVariantList now = values();
        if (now.size() != expected.size())
            return false;
        for (int i = 0; i < now.size(); ++i) {
            if (now.at(i).metaType() != expected.at(i).metaType() || now.at(i) != expected.at(i))
                return false;
        }
        return true;
    }

    // The sheet as it was opened: no editor, no filter or sort, the values it started with, the focus
    // on the first cell, nothing selected, no errors or commands run.
    void restore()
    {
        if (!window->isActiveWindow()) {
            window->activateWindow();
            static_cast<void>(QTest::qWaitFor([this] { return window->isActiveWindow(); }));
        }
        view()->hideEditor();
        if (view()->filter() && view()->filter()->isActive())
            view()->filter()->setActive(false);
        if (nameColumn() && nameColumn()->sortOrder() != Orvane::SortNone)
            nameColumn()->setSortOrder(Orvane::SortNone);
        // The cells a run changed get their values back one by one: reloading every row would lay the
        // whole sheet out again for each run.
        if (m_changed && !restoreCells()) {
            m_model.removeRows(0, m_model.rowCount());
            fill();
        }
        m_changed = false;
        if (m_kind == AppGrouped && anyGroupCollapsed())
            view()->expandAll();
        expandParent();
        if (QScrollBar *bar = view()->verticalScrollBar(); bar && bar->value() != 0)
            bar->setValue(0);
        view()->setCellFocus(0, 0);
        view()->deselectAll();
        errors.clear();
        fired.clear();
    }

    bool focusInGrid() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == grid || grid->isAncestorOf(focus));
    }

    // The record whose cell the open edit belongs to (as editorStarted announced it); invalid without one.
    QModelIndex editedRecord() const { return m_editedRecord; }
    const GridColumnBase *editedColumn() const { return m_editedColumn; }

    // Empty when no editor is open, or when the open one is shown over the record it edits; otherwise what
    // the user sees instead.
    QString editorPlacement() const
    {
        GridViewBase *view = this->view();
        if (!view->isEditing())
            return QString();
        if (!m_editedRecord.isValid())
            return QStringLiteral("an editor is open for no record");
        auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(view->editingPrimitive());
        if (!cell)
            return QStringLiteral("an editor is open without its cell");
        const QModelIndex shown = cell->gridRow().modelIndex(0);
        QWidget *widget = view->activeEditor() ? view->activeEditor()->getCellWidget() : nullptr;
        if (!shown.isValid()) {
            // The editor waits aside, out of view, while its record is out of view (scrolled away, sorted down).
            if (widget && widget->isVisible() && widget->parentWidget()
                && widget->geometry().intersects(widget->parentWidget()->rect()))
                return QStringLiteral("the editor of \"%1\" is shown for no record").arg(m_editedRecord.data().toString());
            if (rowIndexOf(m_editedRecord) < 0)
                return QStringLiteral("the editor of \"%1\" is open while no row shows it")
                    .arg(m_editedRecord.data().toString());
            if (!shownCellRect(grid, rowIndexOf(m_editedRecord), view->getColumnIndex(m_editedColumn)).isEmpty())
                return QStringLiteral("the editor of \"%1\" is hidden while its cell is shown")
                    .arg(m_editedRecord.data().toString());
            return QString();
        }
        if (shown != QModelIndex(m_editedRecord))
            return QStringLiteral("the editor of \"%1\" is over \"%2\"")
                .arg(m_editedRecord.data().toString(), shown.data().toString());
        if (rowIndexOf(m_editedRecord) < 0)
            return QStringLiteral("the editor of \"%1\" is open while no row shows it").arg(m_editedRecord.data().toString());
        if (widget && !widget->isVisible() && view->isRowShowing(view->getRow(rowIndexOf(m_editedRecord))))
            return QStringLiteral("the editor of a shown row is hidden");
        return QString();
    }

    // Where the tree's branch indicator of a record is, in viewport coordinates; null when not shown.
    QPoint branchPoint(const QModelIndex &record) const
    {
        const QList<GraphicPrimitive *> primitives = allPrimitives(grid);
        for (GraphicPrimitive *p : primitives) {
            auto *cell = dynamic_cast<GridTreeCellPrimitive *>(p);
            if (cell && cell->visibility() && cell->gridRow().modelIndex(0) == record && !cell->branchRect().isEmpty())
                return cell->mapToSite(cell->branchRect().center());
        }
        return QPoint();
    }

    // Where the expand button of the group row that holds a record is; null when not shown.
    QPoint groupButtonPoint(const QModelIndex &record) const
    {
        const QString group = record.sibling(record.row(), 1).data().toString();
        const QList<GraphicPrimitive *> primitives = allPrimitives(grid);
        for (GraphicPrimitive *p : primitives) {
            auto *row = dynamic_cast<GridGroupRowPrimitive *>(p);
            if (!row || !row->visibility() || !row->layoutItem() || !row->branchButton())
                continue;
            const GridRow gridRow = row->layoutItem()->row();
            if (gridRow.type() == GridRow::GroupRow && gridRow.modelIndex(1).data().toString() == group)
                return row->branchButton()->mapToSite(QRect(QPoint(), row->branchButton()->boundedRect().size()).center());
        }
        return QPoint();
    }

    // A filter that keeps every record but the one named.
    void filterOut(const QModelIndex &record)
    {
        auto *condition = new GridFilterGroupCondition(view()->filter());
        condition->addValue(0, Qt::DisplayRole, record.data(), GridFilterCondition::FilterNotEqual);
        view()->filter()->setCondition(condition, false);
        view()->filter()->setActive(true);
    }

    std::unique_ptr<QMainWindow> window;
    GridBase *grid = nullptr;
    QLineEdit *search = nullptr;
    QPushButton *button = nullptr;
    QAction *copyAction = nullptr;
    QAction *pasteAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *findAction = nullptr;
    QAction *refreshAction = nullptr;
    // The application's commands run, and the grid's error reports.
    QStringList fired;
    QStringList errors;

private:
    QAction *addCommand(QMenu *menu, const QString &text, const QKeySequence &key)
    {
        QAction *action = menu->addAction(text);
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, action, [this, text] { fired << text; });
        return action;
    }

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

    QList<QStandardItem *> makeRow(const QString &name, int r) const
    {
        QList<QStandardItem *> items{new QStandardItem(name), new QStandardItem(QString(QChar(QLatin1Char('A' + r % 3))))};
        for (int kind = 0; kind < EditorKindCount; ++kind)
            items << new QStandardItem;
        items << new QStandardItem(QStringLiteral("note %1").arg(r));
        const auto set = [&items](EditorKind kind, const QVariant &value, int role = Qt::EditRole) {
            items.at(kindColumn(kind))->setData(value, role);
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
        set(ProgressEditor, 3.0 + (r % 5));
        set(LookupEditor, 1 + r % 2);
        set(TableEditor, 1 + (r + 1) % 4);
        set(ColourEditor, QColor(Qt::blue));
        set(PictureEditor, png(Qt::red));
        set(BlobEditor, QByteArray("blob text ") + QByteArray::number(r));
        set(PictureComboEditor, png(Qt::green));
        set(DelegateEditor, QStringLiteral("delegated %1").arg(r));
        return items;
    }

    void fill()
    {
        for (int r = 0; r < Rows; ++r) {
            const QList<QStandardItem *> row = makeRow(QStringLiteral("part %1").arg(r, 2, 10, QLatin1Char('0')), r);
            if (m_kind == AppTree && r == ParentRow) {
                for (int c = 0; c < Children; ++c)
                    row.first()->appendRow(makeRow(QStringLiteral("part %1.%2").arg(r).arg(c), 20 + c));
            }
            m_model.appendRow(row);
        }
        m_initial = records();
        m_initialCells.clear();
        forEachCell([this](const QModelIndex &index) { m_initialCells.append(m_model.itemData(index)); });
    }

    // Every cell of the model, children after their parent.
    template<typename Visit>
    void forEachCell(Visit visit, const QModelIndex &parent = QModelIndex()) const
    {
        for (int r = 0; r < m_model.rowCount(parent); ++r) {
            for (int c = 0; c < m_model.columnCount(parent); ++c)
                visit(m_model.index(r, c, parent));
            forEachCell(visit, m_model.index(r, 0, parent));
        }
    }

    // Puts back the values of the cells that differ from those the sheet was filled with; false where the
    // rows themselves changed (added, removed, moved) or a value would not come back.
    bool restoreCells()
    {
        int cells = 0;
        forEachCell([&cells](const QModelIndex &) { ++cells; });
        if (cells != m_initialCells.size())
            return false;
        QList<QPersistentModelIndex> changed;
        QList<QMap<int, QVariant>> values;
        int i = 0;
        forEachCell([&](const QModelIndex &index) {
            const QMap<int, QVariant> &initial = m_initialCells.at(i++);
            if (m_model.itemData(index) != initial) {
                changed.append(index);
                values.append(initial);
            }
        });
        for (int c = 0; c < changed.size(); ++c) {
            if (!changed.at(c).isValid() || !m_model.clearItemData(changed.at(c))
                || !m_model.setItemData(changed.at(c), values.at(c)))
                return false;
        }
        return records() == m_initial;
    }

    bool anyGroupCollapsed() const
    {
        for (int r = 0; r < view()->getRowCount(); ++r) {
            const GridRow row = view()->getRow(r);
            if (row.type() == GridRow::GroupRow && !row.isGroupExpanded())
                return true;
        }
        return false;
    }

    void expandParent()
    {
        if (m_kind == AppTree && m_model.rowCount() > ParentRow
            && !view()->modelController()->isExpanded(m_model.index(ParentRow, 0)))
            static_cast<GridTreeView *>(view())->expand(m_model.index(ParentRow, 0));
    }

    void addRecords(const QModelIndex &parent, const QString &prefix, QStringList &lines) const
    {
        for (int r = 0; r < m_model.rowCount(parent); ++r) {
            QStringList values;
            for (int c = 0; c < m_model.columnCount(parent); ++c) {
                const QVariant value = m_model.index(r, c, parent).data(Qt::EditRole);
                values << QString::fromLatin1(value.metaType().name()) + QLatin1Char(':')
                              + (value.metaType().id() == QMetaType::QByteArray
                                     ? QString::fromLatin1(value.toByteArray().toHex().left(24))
                                     : value.toString());
            }
            lines << prefix + values.join(QLatin1Char('|'));
            addRecords(m_model.index(r, 0, parent), prefix + QLatin1String("  "), lines);
        }
    }

    void configure(const GridColumn *column, GridEditorRepository *repository)
    {
        if (!column || !repository || !column->dataBinding())
            return;
        const int modelColumn = column->dataBinding()->column();
        if (auto *dates = qobject_cast<GridDateTimeEditorRepository *>(repository)) {
            if (modelColumn == kindColumn(DateEditor))
                dates->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            else if (modelColumn == kindColumn(TimeEditor))
                dates->setDisplayFormat(QStringLiteral("HH:mm"));
            else if (modelColumn == kindColumn(DateTimeEditor))
                dates->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        }
        if (modelColumn == kindColumn(ProgressEditor))
            if (auto *numeric = qobject_cast<GridNumericEditorRepository *>(repository))
                numeric->setRange(0, 10);
        if (modelColumn == kindColumn(DelegateEditor))
            if (auto *delegate = qobject_cast<GridDelegateAdapterEditorRepository *>(repository))
                delegate->setDelegate(&m_delegate);
    }

    bool setUpColumn(EditorKind kind)
    {
        GridColumn *column = this->column(kind);
        if (!column)
            return false;
        static const GridEditor::Type Types[] = {
            GridEditor::String,  GridEditor::Numeric,     GridEditor::Date,         GridEditor::Time,
            GridEditor::DateTime, GridEditor::Memo,       GridEditor::ComboBox,     GridEditor::CheckBox,
            GridEditor::ProgressBar, GridEditor::ComboBox, GridEditor::Table,       GridEditor::Color,
            GridEditor::Picture, GridEditor::ComboBoxBlob, GridEditor::ComboBoxPicture, GridEditor::DelegateAdapter};
        if (kind == LookupEditor || kind == TableEditor) {
            GridModelDataBinding *binding = column->dataBinding();
            binding->setRelationModel(&m_suppliers);
            binding->setForeignKey(0, Qt::DisplayRole, Qt::EditRole);
            binding->setRoleMapping(Qt::DisplayRole, 1);
        }
        // The kinds a value's type names choose their editor by the model's values when automatic.
        const bool byValue = kind == TextEditor || kind == NumberEditor || kind == DateEditor || kind == TimeEditor
                             || kind == DateTimeEditor || kind == CheckEditor || kind == ColourEditor;
        if (!(m_automatic && byValue))
            column->setEditorType(Types[kind]);
        return true;
    }

    AppView m_kind;
    bool m_automatic;
    bool m_empty;
    QStandardItemModel m_model;
    QStandardItemModel m_suppliers;
    QStyledItemDelegate m_delegate;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QStringList m_initial;
    QList<QMap<int, QVariant>> m_initialCells;
    // The model changed since the sheet was last restored.
    bool m_changed = true;
    QPersistentModelIndex m_editedRecord;
    const GridColumnBase *m_editedColumn = nullptr;
};

#endif // APPLICATIONWINDOWSUPPORT_H
