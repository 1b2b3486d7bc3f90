// An application that deletes the grid from a receiver of the views' focus,
// selection and row signals, while the user clicks and types: nothing reads
// the freed grid afterwards, and the key or mouse event that led to it counts
// as taken (Qt passes an ignored event on to the parents of the freed widget).
#include "viewstestsupport.h"

#include "graphiccontrol.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcolumn.h"
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridselection.h"
#include "gridtreeview.h"
#include "gridviewprimitivebase.h"
#include "commonstyle.h"
#include "gridcellprimitive.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridprimitivehelpers.h"
#include "gridrowsprimitive.h"

#include <QtCore/QPointer>
#include <QtGui/QTextDocument>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>

namespace {

enum class Kind { Table, Cards, Tree };

// A grid in a window of its own, as an application shows it.
struct Window
{
    std::unique_ptr<QStandardItemModel> model;
    QPointer<QWidget> window = new QWidget;
    QPointer<GridBase> grid;
    QPointer<GridViewBase> view;

    explicit Window(Kind kind)
    {
        auto *layout = new QVBoxLayout(window);
        if (kind == Kind::Table) {
            auto *table = new Grid(window);
            table->setViewType(Grid::TableView);
            grid = table;
        } else if (kind == Kind::Cards) {
            auto *cards = new CardGrid(window);
            cards->setViewType(CardGrid::CardView);
            grid = cards;
        } else {
            auto *tree = new TreeGrid(window);
            tree->setViewType(TreeGrid::TreeView);
            grid = tree;
        }
        layout->addWidget(grid);
        model = kind == Kind::Tree ? makeTreeModel() : makeModel(8, 3);
        view = grid->rootView();
        view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        view->setModel(model.get());
        window->resize(kind == Kind::Cards ? 900 : 480, 300);
        window->show();
    }
    ~Window() { delete window.data(); }

    GraphicControl *viewport() const { return grid->gridViewport(); }
    // Lays out what the next paint would.
    void settle() const
    {
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
    }
    GridDataRowPrimitive *dataRow(int row) const
    {
        settle();
        GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(row, false);
        return item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
    }
    static QPoint centre(GraphicPrimitive *p) { return p->mapToSite(QPoint(p->width() / 2, p->height() / 2)); }
    QPoint cellPoint(int row, int column) const
    {
        GridDataRowPrimitive *data = dataRow(row);
        GraphicPrimitive *cell = data ? data->cell(view->getColumn(column)) : nullptr;
        return cell ? centre(cell) : QPoint();
    }
    QPoint captionPoint(int row, int column) const
    {
        auto *card = dynamic_cast<GridCardDataRowPrimitive *>(dataRow(row));
        GraphicPrimitive *caption = card ? card->caption(view->getColumn(column)) : nullptr;
        return caption ? centre(caption) : QPoint();
    }
    QPoint removeButtonPoint(int row) const
    {
        auto *card = dynamic_cast<GridCardDataRowPrimitive *>(dataRow(row));
        return card ? centre(card->removeButton()) : QPoint();
    }
    // The receiver deletes the grid's window, the grid with it.
    template<class Signal>
    void deleteOn(Signal signal)
    {
        QObject::connect(view.data(), signal, view.data(), [this]() { delete window.data(); });
    }
};

// Sends a key press to the widget as the application would and answers whether it was taken.
bool keyTaken(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    return press.isAccepted();
}

bool mouseTaken(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The widget may be gone afterwards: the event lives here.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

enum Action { CtrlWheel, NewRowClick, HeaderCheckBox, PreviewPaint, CellButtonPaint, PreviewLink, ContextMenuRequest };

void moveTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class tst_GridViewReceivers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusMovedByTheProgram_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("table") << int(Kind::Table);
        QTest::newRow("cards") << int(Kind::Cards);
        QTest::newRow("tree") << int(Kind::Tree);
    }

    void focusMovedByTheProgram()
    {
        QFETCH(int, kind);
        Window w{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(0, 0));
        w.deleteOn(&GridViewBase::focusRowChanged);
        QPointer<GridViewBase> view = w.view;
        // The focus moved, but there is nothing left to tell the caller about.
        QVERIFY(!view->setCellFocus(2, 1));
        QVERIFY(!w.window);
        QVERIFY(!view);
    }

    void selectionChangedByTheProgram_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("selectRow") << QStringLiteral("selectRow");
        QTest::newRow("selectRange") << QStringLiteral("selectRange");
        QTest::newRow("selectAll") << QStringLiteral("selectAll");
        QTest::newRow("deselectAll") << QStringLiteral("deselectAll");
    }

    void selectionChangedByTheProgram()
    {
        QFETCH(QString, call);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.deleteOn(&GridViewBase::selectionChanged);
        GridViewBase *view = w.view;
        if (call == QLatin1String("selectRow"))
            view->selectRow(2);
        else if (call == QLatin1String("selectRange"))
            view->selectRange(1, 3, 0, 2);
        else if (call == QLatin1String("selectAll"))
            view->selectAll();
        else
            view->deselectAll();
        QVERIFY(!w.window);
    }

    // The key that moved the focus is taken although the grid is gone.
    void keyThatMovesTheFocus_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("columnSignal");
        QTest::newRow("Down, table") << int(Kind::Table) << int(Qt::Key_Down) << 0 << false;
        QTest::newRow("Tab, table") << int(Kind::Table) << int(Qt::Key_Tab) << 0 << true;
        QTest::newRow("Page Down, table") << int(Kind::Table) << int(Qt::Key_PageDown) << 0 << false;
        QTest::newRow("End, table") << int(Kind::Table) << int(Qt::Key_End) << 0 << false;
        QTest::newRow("Right, cards") << int(Kind::Cards) << int(Qt::Key_Right) << 0 << false;
        QTest::newRow("Down, cards") << int(Kind::Cards) << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("Right, tree") << int(Kind::Tree) << int(Qt::Key_Right) << 0 << true;
        QTest::newRow("Ctrl+Space, table") << int(Kind::Table) << int(Qt::Key_Space) << int(Qt::ControlModifier)
                                           << false;
    }

    void keyThatMovesTheFocus()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, columnSignal);
        Window w{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        // The tree's first row has children: Right on its tree column opens
        // it, so the focus starts in the second field there.
        QVERIFY(w.view->setCellFocus(0, Kind(kind) == Kind::Tree ? 1 : 0));
        w.viewport()->setFocus();
        w.settle();
        if (key == Qt::Key_Space)
            w.deleteOn(&GridViewBase::selectionChanged);
        else if (columnSignal)
            w.deleteOn(&GridViewBase::focusColumnChanged);
        else
            w.deleteOn(&GridViewBase::focusRowChanged);
        QVERIFY(keyTaken(w.viewport(), key, Qt::KeyboardModifiers(modifiers)));
        QVERIFY(!w.window);
    }

    // A press on a cell or a card caption moves the focus; the press is taken.
    void pressThatMovesTheFocus_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("caption");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("selection");
        QTest::newRow("table cell") << int(Kind::Table) << false << 0 << false;
        QTest::newRow("tree cell") << int(Kind::Tree) << false << 0 << false;
        QTest::newRow("card cell") << int(Kind::Cards) << false << 0 << false;
        QTest::newRow("card caption") << int(Kind::Cards) << true << 0 << false;
        QTest::newRow("Ctrl on a card caption") << int(Kind::Cards) << true << int(Qt::ControlModifier) << false;
        QTest::newRow("Shift on a table cell") << int(Kind::Table) << false << int(Qt::ShiftModifier) << true;
    }

    void pressThatMovesTheFocus()
    {
        QFETCH(int, kind);
        QFETCH(bool, caption);
        QFETCH(int, modifiers);
        QFETCH(bool, selection);
        Window w{Kind(kind)};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QVERIFY(w.view->setCellFocus(0, 0));
        const QPoint pos = caption ? w.captionPoint(2, 1) : w.cellPoint(2, 1);
        QVERIFY(!pos.isNull());
        moveTo(w.viewport(), pos);
        if (selection)
            w.deleteOn(&GridViewBase::selectionChanged);
        else
            w.deleteOn(&GridViewBase::focusRowChanged);
        QVERIFY(mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos, Qt::KeyboardModifiers(modifiers)));
        QVERIFY(!w.window);
    }

    // The click signals go out at the release, after the cell's own work.
    void releaseThatClicks_data()
    {
        QTest::addColumn<bool>("rowSignal");
        QTest::newRow("rowClicked") << true;
        QTest::newRow("cellClicked") << false;
    }

    void releaseThatClicks()
    {
        QFETCH(bool, rowSignal);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        const QPoint pos = w.cellPoint(3, 2);
        moveTo(w.viewport(), pos);
        mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos);
        if (rowSignal)
            w.deleteOn(&GridViewBase::rowClicked);
        else
            w.deleteOn(&GridViewBase::cellClicked);
        QVERIFY(mouseTaken(w.viewport(), QEvent::MouseButtonRelease, pos));
        QVERIFY(!w.window);
    }

    // Signals that go out at the end of what the user or a paint set going:
    // the receiver deletes the grid, and nothing of it is touched afterwards.
    void receiverOfTheLastStep_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("zoomChanged by Ctrl+wheel") << int(CtrlWheel);
        QTest::newRow("newRowEditorClicked by a click on the new-row line") << int(NewRowClick);
        QTest::newRow("toggled by the header check box") << int(HeaderCheckBox);
        QTest::newRow("previewRowChanged after a paint") << int(PreviewPaint);
        QTest::newRow("buttonStateChanged after a paint") << int(CellButtonPaint);
        QTest::newRow("previewLinkActivated left unhandled") << int(PreviewLink);
        QTest::newRow("contextMenu by the menu request") << int(ContextMenuRequest);
    }

    void receiverOfTheLastStep()
    {
        QFETCH(int, action);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        GridViewOptions &options = w.view->options();
        auto *checkColumn = qobject_cast<GridColumn *>(w.view->getColumn(2));
        auto *buttonColumn = qobject_cast<GridColumn *>(w.view->getColumn(1));
        switch (action) {
        case CtrlWheel:
            options.setZoomEnabled(true);
            w.deleteOn(&GridViewBase::zoomChanged);
            break;
        case NewRowClick:
            options.setNewRowPlace(Orvane::AtEnd);
            w.deleteOn(&GridViewBase::newRowEditorClicked);
            break;
        case HeaderCheckBox: {
            // The header's check box comes with the suite's style.
            auto *style = new CommonStyle;
            style->setParent(w.window);
            w.grid->setStyle(style);
            w.viewport()->setStyle(style);
            checkColumn->setCheckable(true);
            QObject::connect(checkColumn, &GridColumn::toggled, w.view.data(), [&w]() { delete w.window.data(); });
            break;
        }
        case PreviewLink:
            for (int r = 0; r < w.model->rowCount(); ++r)
                w.model->setData(w.model->index(r, 0), QStringLiteral("<a href=\"link\">LINKLINKLINKLINK</a>"),
                                 Qt::WhatsThisRole);
            options.setPreviewRowEnabled(true);
            options.setPreviewRowHeight(40);
            QObject::connect(w.view.data(), &GridViewBase::previewLinkActivated, w.view.data(),
                             [&w](PreviewRowLinkEventArgs *args) {
                                 args->setHandled(false);
                                 delete w.window.data();
                             });
            break;
        case ContextMenuRequest:
            w.deleteOn(&GridViewBase::contextMenu);
            break;
        case PreviewPaint:
            options.setPreviewRowEnabled(true);
            w.settle();
            w.deleteOn(&GridViewBase::previewRowChanged);
            break;
        case CellButtonPaint:
            buttonColumn->addButton(GridColumn::ClearButtonIcon);
            w.settle();
            QObject::connect(buttonColumn, &GridColumn::buttonStateChanged, w.view.data(),
                             [&w]() { delete w.window.data(); });
            // A change of the record's look: its cells take the new context at the next paint.
            w.model->setData(w.model->index(1, 1), QColor(Qt::red), Qt::ForegroundRole);
            break;
        }
        if (action == PreviewPaint || action == CellButtonPaint) {
            // The paint asks for the content; the signal goes out after it.
            w.window->repaint();
            QVERIFY(w.window);
            QTRY_VERIFY(!w.window);
            return;
        }
        QPoint pos;
        w.settle();
        if (action == CtrlWheel || action == ContextMenuRequest) {
            pos = w.cellPoint(1, 1);
        } else if (action == PreviewLink) {
            // On the first characters of the preview's text, inside its margins;
            // the previews take their text after a paint.
            for (int i = 0; i < 2; ++i) {
                w.window->grab();
                w.settle();
            }
            GridDataRowPrimitive *data = w.dataRow(1);
            GraphicPrimitive *preview = data ? data->previewRow() : nullptr;
            QVERIFY(preview && preview->visibility());
            const QFontMetricsF metrics(w.viewport()->font());
            const int margin = 3 + qCeil(QTextDocument().documentMargin());
            pos = preview->mapToSite(QPoint(margin + qCeil(metrics.horizontalAdvance(QStringLiteral("LI"))),
                                            margin + qCeil(metrics.height() / 2)));
        } else if (action == NewRowClick) {
            auto *rows = w.view->layout()->rowsPrimitive();
            pos = rows && rows->newRowPrimitive() ? Window::centre(rows->newRowPrimitive()) : QPoint();
        } else {
            auto *header = dynamic_cast<GridColumnPrimitive *>(checkColumn->columnPrimitive());
            QVERIFY(header);
            GridHeaderStyleOption option;
            header->initStyleOption(&option);
            const QRect box =
                w.viewport()->style()->subControlRect(GridHeaderSectionControl, &option, QStyle::SubControl(4), w.viewport());
            QVERIFY(box.isValid());
            pos = header->mapToSite(box.center());
        }
        QVERIFY(!pos.isNull());
        // As the mouse comes: the primitives under it learn that it is over them.
        QTest::mouseMove(w.viewport(), pos);
        if (action == CtrlWheel) {
            QWheelEvent wheel(pos, w.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::ControlModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w.viewport(), &wheel);
        } else if (action == ContextMenuRequest) {
            // What the window system sends after a right press; Qt offers an
            // unaccepted request to the widget's parents.
            QContextMenuEvent request(QContextMenuEvent::Mouse, pos, w.viewport()->mapToGlobal(pos));
            QApplication::sendEvent(w.viewport(), &request);
            QVERIFY(request.isAccepted());
        } else {
            mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos);
            QVERIFY(w.window);
            mouseTaken(w.viewport(), QEvent::MouseButtonRelease, pos);
        }
        QVERIFY(!w.window);
    }

    // A click on the focused cell opens its editor at the release; a receiver
    // of the opening deletes the grid while the cell's click is under way.
    void releaseThatOpensTheEditor()
    {
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        auto *column = qobject_cast<GridColumn *>(w.view->getColumn(1));
        column->editorRepository()->setEditorActivationPolicy(GridEditor::ActivateByClickFocused);
        QVERIFY(w.view->setCellFocus(3, 1));
        const QPoint pos = w.cellPoint(3, 1);
        moveTo(w.viewport(), pos);
        mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos);
        QVERIFY(w.window);
        QVERIFY(!w.view->isEditing());
        w.deleteOn(&GridViewBase::editorStarted);
        QVERIFY(mouseTaken(w.viewport(), QEvent::MouseButtonRelease, pos));
        QVERIFY(!w.window);
    }

    // The remove button's release handler runs the removal: a receiver of
    // rowRemoving deletes the grid while the control is still inside it.
    void removeButtonOfACard()
    {
        Window w{Kind::Cards};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.view->options().setRowRemoveEnabled(true);
        const QPoint pos = w.removeButtonPoint(1);
        QVERIFY(!pos.isNull());
        moveTo(w.viewport(), pos);
        mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos);
        QVERIFY(w.window);
        w.deleteOn(&GridViewBase::rowRemoving);
        QVERIFY(mouseTaken(w.viewport(), QEvent::MouseButtonRelease, pos));
        QVERIFY(!w.window);
        // The receiver asked for nothing to be removed before it deleted the grid.
        QCOMPARE(w.model->rowCount(), 8);
    }

    // A double click on a group row opens it; a receiver of the expansion deletes the grid.
    void doubleClickThatExpandsAGroup()
    {
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        qobject_cast<GridColumn *>(w.view->getColumn(2))->setGroupIndex(0);
        w.view->collapseAll();
        w.settle();
        GridRowLayoutItem *item = w.view->layout()->rowsLayoutEngine()->findItem(0, false);
        QVERIFY(item && item->groupRow());
        const QPoint pos = Window::centre(item->groupRow());
        moveTo(w.viewport(), pos);
        mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos);
        mouseTaken(w.viewport(), QEvent::MouseButtonRelease, pos);
        w.deleteOn(&GridViewBase::groupExpanded);
        QVERIFY(mouseTaken(w.viewport(), QEvent::MouseButtonDblClick, pos));
        QVERIFY(!w.window);
    }

    // Right on a collapsed group row opens it, Left closes it again: the
    // receivers of the expansion delete the grid, or remove the grouped
    // column (and so the groups).
    void keyThatExpandsAGroup_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("regroup");
        QTest::newRow("Right, deleted") << int(Qt::Key_Right) << false;
        QTest::newRow("Left, deleted") << int(Qt::Key_Left) << false;
        QTest::newRow("Right, column removed") << int(Qt::Key_Right) << true;
        QTest::newRow("Left, column removed") << int(Qt::Key_Left) << true;
    }

    void keyThatExpandsAGroup()
    {
        QFETCH(int, key);
        QFETCH(bool, regroup);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        auto *column = qobject_cast<GridColumn *>(w.view->getColumn(2));
        column->setGroupIndex(0);
        if (key == Qt::Key_Right)
            w.view->collapseAll();
        else
            w.view->expandAll();
        QVERIFY(w.view->setCellFocus(0, 0));
        QCOMPARE(w.view->focusedRow().type(), GridRow::GroupRow);
        w.viewport()->setFocus();
        w.settle();
        auto receiver = [&w, regroup]() {
            if (regroup)
                w.view->removeColumn(2);
            else
                delete w.window.data();
        };
        if (key == Qt::Key_Right)
            QObject::connect(w.view.data(), &GridViewBase::groupExpanding, w.view.data(), receiver);
        else
            QObject::connect(w.view.data(), &GridViewBase::groupCollapsing, w.view.data(), receiver);
        int done = 0;
        QObject::connect(w.view.data(), &GridViewBase::groupExpanded, w.view.data(), [&done]() { ++done; });
        QObject::connect(w.view.data(), &GridViewBase::groupCollapsed, w.view.data(), [&done]() { ++done; });
        QVERIFY(keyTaken(w.viewport(), key));
        QCOMPARE(!w.window, !regroup);
        if (regroup) {
            // Nothing was opened or closed in groups that are no more.
            QCOMPARE(done, 0);
            QCOMPARE(w.view->getColumnCount(), 2);
            QCOMPARE(w.view->groupColumnCount(), 0);
            QCOMPARE(w.view->getRowCount(), 8);
            w.window->grab();
        }
    }

    // A receiver of the header click's sorting deletes the grid.
    void headerClickThatSorts()
    {
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        w.settle();
        GraphicPrimitive *header = w.view->getColumn(1)->columnPrimitive();
        QVERIFY(header);
        const QPoint pos = Window::centre(header);
        moveTo(w.viewport(), pos);
        w.deleteOn(&GridViewBase::sortingChanged);
        mouseTaken(w.viewport(), QEvent::MouseButtonPress, pos);
        QVERIFY(w.window);
        QVERIFY(mouseTaken(w.viewport(), QEvent::MouseButtonRelease, pos));
        QVERIFY(!w.window);
    }

    // Grouping asks first; its receiver deletes the grid or removes the column.
    void startGroupingReceiver_data()
    {
        QTest::addColumn<bool>("removeColumn");
        QTest::newRow("grid deleted") << false;
        QTest::newRow("column removed") << true;
    }

    void startGroupingReceiver()
    {
        QFETCH(bool, removeColumn);
        Window w{Kind::Table};
        QVERIFY(QTest::qWaitForWindowExposed(w.window));
        QPointer<GridColumn> column = qobject_cast<GridColumn *>(w.view->getColumn(2));
        QObject::connect(w.view.data(), &GridViewBase::startGrouping, w.view.data(), [&w, removeColumn]() {
            if (removeColumn)
                w.view->removeColumn(2);
            else
                delete w.window.data();
        });
        column->setGroupIndex(0);
        QCOMPARE(!w.window, !removeColumn);
        if (removeColumn) {
            QVERIFY(!column);
            QCOMPARE(w.view->groupColumnCount(), 0);
            w.window->grab();
        }
    }
};

QTEST_MAIN(tst_GridViewReceivers)
#include "tst_gridviewreceivers.moc"
