/*
 * Checks the argument objects that a grid view hands to its signals, and the error path that uses
 * one of them. The first tests build the objects directly, often with null columns or invalid
 * rows, and read back defaults and stored values. One test compares the view's signal list with a
 * fixed one. The last two send an error through ErrorGrid and ErrorView, where a connected handler
 * either marks it handled or lets a message box appear.
 */
#include "viewstestsupport.h"

#include "gridcolumn.h"
#include "grideventargs.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtTest/QTest>

// Exposes the protected error report.
class ErrorView : public GridTableView
{
public:
    // Construction and initialize() are separate steps, and the protected constructor steers
    // callers here so that they get a view with both done.
    static ErrorView *make(GridBase *grid)
    {
        ErrorView *view = new ErrorView(grid);
        view->initialize();
        return view;
    }
    void report(const QString &error, const QString &description) { raiseError(error, description); }

protected:
    explicit ErrorView(GridBase *grid) : GridTableView(grid) {}
};

// Returns an ErrorView whatever view type is asked for, which is what makes the static_cast of
// rootView() in the error tests valid.
class ErrorGrid : public Grid
{
protected:
    GridViewBase *createView(GridViewType) override { return ErrorView::make(this); }
};

// Qt Test runs each private slot as a test of its own. The class has no fields, so no test depends
// on what another left behind.
class tst_GridEventArgs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragArguments()
    {
        QMimeData data;
        DragDropArgs drop(&data, 3, 1, QModelIndex());
        QCOMPARE(drop.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
        QCOMPARE(drop.defaultDropAction(), Qt::CopyAction);
        // Accepted and handled are separate flags: a new drop starts accepted but not yet handled.
        QVERIFY(drop.isAccepted());
        QVERIFY(!drop.isHandled());
        QCOMPARE(drop.row(), 3);
        QCOMPARE(drop.column(), 1);
        // Built from the mime data alone, the arguments name no cell: row and column are -1 and
        // the parent index is invalid.
        DragArgs drag(&data);
        QCOMPARE(drag.row(), -1);
        QCOMPARE(drag.column(), -1);
        QVERIFY(!drag.parentIndex().isValid());
        QVERIFY(drag.indexes().isEmpty());
        QVERIFY(drag.pixmap().isNull());
        // Compares addresses, so the arguments must hand back the caller's own object and not a
        // copy.
        QCOMPARE(drag.mimeData(), &data);
    }

    void summaryTextArguments()
    {
        SummaryTextEventArgs args(nullptr, GridSummary::Sum, QVariant(12), QStringLiteral("12"));
        QCOMPARE(args.textColor(), QColor(Qt::transparent));
        QCOMPARE(args.backgroundColor(), QColor(Qt::transparent));
        QCOMPARE(args.textAlignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(args.text(), QStringLiteral("12"));
        SummaryGroupTextEventArgs group(nullptr, GridSummary::Count, QVariant(3), 2, QStringLiteral("3"));
        QCOMPARE(group.modelGroupColumn(), 2);
        QCOMPARE(int(group.type()), int(GridSummary::Count));
    }

    void rowAndEditorArguments()
    {
        PreviewRowArgs preview(GridRow(), nullptr);
        QVERIFY(!preview.index().isValid());
        // A null column is allowed and yields a null data binding, while the activation policy is
        // still kept.
        EditorEventArgs none(nullptr, GridRow(), GridEditor::ActivateByEnter);
        QVERIFY(!none.dataBinding());
        QCOMPARE(int(none.activationPolicy()), int(GridEditor::ActivateByEnter));
        // This constructor takes no activation policy, so the inherited value has to read as 0.
        EditorLinkEventArgs link(nullptr, GridRow(), QStringLiteral("a"));
        QCOMPARE(int(link.activationPolicy()), 0);
        QCOMPARE(link.anchor(), QStringLiteral("a"));
        NewRowEventArgs newRow;
        QVERIFY(!newRow.isModified());
        // Different numbers for column and button make swapped arguments show up.
        CellButtonEventArgs button(GridRow(), 2, 1);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.columnIndex(), 2);
        QCOMPARE(button.buttonIndex(), 1);
        GridCellButtonStyleOption option;
        QCOMPARE(option.version, 1);
        QCOMPARE(option.type, 0);
    }

    void editorArgumentsOfADataColumn()
    {
        Grid grid;
        grid.setViewType(Grid::TableView);
        auto model = makeModel(3, 2);
        grid.rootView()->setModel(model.get());
        GridColumnBase *column = grid.rootView()->getColumn(1);
        EditorEventArgs args(column, grid.rootView()->getRow(0), GridEditor::NotActivate);
        QVERIFY(args.dataBinding());
        QCOMPARE(args.dataBinding(), qobject_cast<GridColumn *>(column)->dataBinding());
        // The order given is kept: position 0 means model row 2, not the lowest row. With two
        // entries, position 2 is past the end and gives an invalid index.
        QList<int> rows{2, 0};
        RowRemovingEventArgs removing(grid.rootView(), rows);
        QCOMPARE(removing.count(), 2);
        QCOMPARE(removing.index(0), model->index(2, 0));
        QVERIFY(!removing.index(2).isValid());
        // The model is declared after the grid and so is destroyed first; detaching it here keeps
        // the view from holding a dead model.
        grid.rootView()->setModel(nullptr);
    }

    void viewSignalsInPublishedOrder()
    {
        // Signatures are in moc's normalized form and in declaration order, so adding, renaming or
        // moving a signal in GridViewBase means changing this list too. The spelling must match
        // the code exactly, as in "editorStoping".
        const QStringList expected = {
            "columnClicked(ColumnClickEventArgs*)", "rowClicked(RowClickEventArgs*)",
            "rowDblClicked(RowClickEventArgs*)", "cellClicked(CellClickEventArgs*)",
            "cellDblClicked(CellClickEventArgs*)", "summaryCalculated()", "contextMenu(ContextMenuEventArgs*)",
            "error(ErrorEventArgs*)", "columnsUpdated()", "columnMoved(const GridColumnBase*,int)",
            "columnVisibleChanged(GridColumnBase*,bool)", "groupExpanding(GridModelGroup*,bool&)",
            "groupExpanded(GridModelGroup*)", "groupCollapsing(GridModelGroup*,bool&)",
            "groupCollapsed(GridModelGroup*)", "rowRemoving(RowRemovingEventArgs*)", "filterActivated()",
            "filterDeactivated()", "columnFilterMenuUpdating(ColumnFilterMenuArgs*)",
            "columnFilterMenuUpdated(ColumnFilterMenuArgs*)", "focusRowChanged(int,int)",
            "focusColumnChanged(int,int)", "editorRepositoryCreated(const GridColumn*,GridEditorRepository*)",
            "editorCreated(GridEditor*)", "editorDestroying(GridEditor*)", "editorModifying(GridEditor*)",
            "editorEditModeChanged(GridEditor*)", "editorUpdated(GridEditor*)", "editorStarting(EditorEventArgs*)",
            "editorStarted(EditorEventArgs*)", "editorStoping(EditorEventArgs*)", "editorStoped(EditorEventArgs*)",
            "editorValidating(EditorValidationEventArgs*)", "editorPosting(EditorEventArgs*)",
            "editorPosted(EditorEventArgs*)", "editorValueToText(EditorValueToTextEventArgs*)",
            "relationConnecting(RelationEventArgs*)", "startDragDrop(DragArgs*)", "endDragDrop(DragArgs*)",
            "checkDragDrop(DragDropArgs*)", "dragDrop(DragDropArgs*)", "newRowEditorClicked(NewRowEventArgs*)",
            "startGrouping(ColumnGroupArgs*)", "groupingChanged()", "sortingChanged()",
            "selectionChanged(GridSelection*,GridSelection*)", "zoomChanged(int)",
            "summaryFooterTextChanging(SummaryTextEventArgs*)",
            "summaryGroupTextChanging(SummaryGroupTextEventArgs*)",
            "previewLinkActivated(PreviewRowLinkEventArgs*)", "columnLinkActivated(ColumnLinkEventArgs*)",
            "editorLinkActivated(EditorLinkEventArgs*)", "previewRowChanged(PreviewRowArgs*)"};
        const QMetaObject &meta = GridViewBase::staticMetaObject;
        // This variable name compiles only with Qt's keyword macros turned off, since "signals" is
        // otherwise a macro.
        QStringList signals;
        // Starting at methodOffset() leaves out the signals inherited from base classes such as
        // QObject.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            if (meta.method(i).methodType() == QMetaMethod::Signal)
                signals << QString::fromLatin1(meta.method(i).methodSignature());
        }
        QCOMPARE(signals, expected);
        QCOMPARE(QString::fromLatin1(meta.className()), QStringLiteral("GridViewBase"));
    }

    void handledErrorShowsNoMessageBox()
    {
        ErrorGrid grid;
        grid.setViewType(Grid::TableView);
        ErrorView *view = static_cast<ErrorView *>(grid.rootView());
        int received = 0;
        connect(view, &GridViewBase::error, this, [&received](ErrorEventArgs *args) {
            ++received;
            args->setHandled(true);
        });
        int boxes = 0;
        // A modal box runs its own event loop inside report(), and the timer fires there. An
        // unexpected box is therefore counted and closed instead of blocking the test.
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&boxes]() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxes;
                box->done(QMessageBox::Ok);
            }
        });
        watcher.start(10);
        view->report(QStringLiteral("Data Error"), QStringLiteral("Can't remove row."));
        QCOMPARE(received, 1);
        QCOMPARE(boxes, 0);
    }

    void unhandledErrorShowsOneMessageBox()
    {
        ErrorGrid grid;
        grid.setViewType(Grid::TableView);
        ErrorView *view = static_cast<ErrorView *>(grid.rootView());
        // Changes the description but leaves the error unhandled, so the box must show the text as
        // it stands after the handlers have run.
        connect(view, &GridViewBase::error, this,
                [](ErrorEventArgs *args) { args->setDescription(QStringLiteral("changed")); });
        QStringList seen;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&seen]() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen << box->windowTitle() + QLatin1Char('|') + box->text();
                box->done(QMessageBox::Ok);
            }
        });
        // Has to run before report(), which does not return until the box is closed.
        watcher.start(10);
        // The offscreen platform says so whenever a dialog is shown.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support propagateSizeHints()");
        view->report(QStringLiteral("Data Error"), QStringLiteral("Can't remove row."));
        // Comparing the whole list checks the count as well: one box, titled with the error and
        // showing the replaced description.
        QCOMPARE(seen, QStringList{QStringLiteral("Data Error|changed")});
    }
};

// Supplies main() with the application object that widgets need.
QTEST_MAIN(tst_GridEventArgs)
#include "tst_grideventargs.moc"
