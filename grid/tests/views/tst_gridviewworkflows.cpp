/*
 * Drives a grid's table view through user workflows (actions, context menu, clipboard, row removal
 * and, where print support is built in, printing) and then checks the model, the clipboard, the
 * signals or the pages. The tests build a Fixture, which owns a model and a shown grid, and reach
 * a feature by triggering an action, calling the view or opening a menu at a point found by hit
 * testing. The clipboard is shared by the whole process, so it is emptied after each test. A test
 * that hands the view a local model must detach it before that model goes out of scope, unless the
 * grid is already gone.
 */
#include "viewstestsupport.h"

#include "commonstyle.h"
#include "graphiccontrol.h"
#include "graphicprimitive.h"
#include "gridcellprimitive.h"
#include "gridcolumn.h"
#include "grideditoreventargs.h"
#include "grideventargs.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "gridhitinfo.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridselection.h"
#include "gridviewprimitivebase.h"
#include "gridviewprinter.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtCore/QMimeData>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#ifdef ORVANE_GRID_TEST_PRINTSUPPORT
#  include <QtPrintSupport/QPrinter>
#endif

namespace {

// A table view that lets the test reach the removal of model indexes.
class ExposingTableView : public GridTableView
{
public:
    // The constructor is protected, so a test gets its view through this function. It calls
    // initialize() on the finished object rather than from a constructor, where virtual calls
    // would not yet reach the derived class.
    static ExposingTableView *make(GridBase *grid)
    {
        auto *view = new ExposingTableView(grid);
        view->initialize();
        return view;
    }
    using GridViewBase::removeModelIndexes;

protected:
    explicit ExposingTableView(GridBase *grid) : GridTableView(grid) {}
};

// Makes the exposing view through the grid's own createView hook, so the view is set up by the
// grid as in normal use. Fixture's static_cast depends on this override.
class ExposingGrid : public Grid
{
protected:
    GridViewBase *createView(GridViewType type) override
    {
        // Other view types fall through to the base class. A test that switches to
        // TableViewVertical therefore no longer has an ExposingTableView as its root view.
        return type == TableView ? ExposingTableView::make(this) : Grid::createView(type);
    }
};

// One shown grid over one model. The view pointer does not own anything: it dangles once a test
// resets the grid or changes the view type, so such tests watch the objects through a QPointer or
// ask the grid again.
struct Fixture
{
    // Declared before the grid on purpose: members are destroyed in reverse order, so the grid and
    // its view go first and never see a freed model.
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<ExposingGrid> grid;
    ExposingTableView *view = nullptr;
    // The default cells hold texts such as "r1c0" for row 1, column 0, which many expected values
    // below rely on.
    explicit Fixture(int rows = 5, int columns = 3)
        : model(makeModel(rows, columns))
        , grid(std::make_unique<ExposingGrid>())
    {
        // The type is set before rootView() is read, because the cast on the next line is valid
        // only for a view made by ExposingGrid::createView for TableView.
        grid->setViewType(Grid::TableView);
        view = static_cast<ExposingTableView *>(grid->rootView());
        view->setModel(model.get());
        grid->resize(500, 400);
        grid->show();
        // Lets the pending show and layout events run. Without a laid-out viewport the hit tests
        // in find() would have nothing to meet.
        QCoreApplication::processEvents();
    }
    // The index is the view's own column index, not a model column. The result is null when there
    // is no such GridColumn, and callers use it without a test, so i must be in range.
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    // Looks the action up by type; a type missing from the map gives a null pointer.
    QAction *action(GridViewBase::ActionType type) const { return view->actions().value(type); }
    // The first point of the viewport whose primitive passes the test.
    template <typename Test>
    QPoint find(Test test) const
    {
        // Probes a lattice with a step of 3 pixels, starting at (1, 1), then (4, 1), (7, 1) and so
        // on, row by row from the top. The result is the topmost match, then the leftmost. A
        // primitive less than 3 pixels wide or high can fall between the probes.
        GraphicControl *viewport = grid->gridViewport();
        for (int y = 1; y < viewport->height(); y += 3) {
            for (int x = 1; x < viewport->width(); x += 3) {
                if (GraphicPrimitive *p = viewport->hitTest(QPoint(x, y)); p && test(p))
                    return QPoint(x, y);
            }
        }
        // No match gives (-1, -1), so a caller can tell by x() >= 0 whether the point was found.
        return QPoint(-1, -1);
    }
    // Both the id and the column must match: the id tells that the hit is a column header, the
    // cast gives access to the column it stands for.
    QPoint headerOf(int columnIndex) const
    {
        return find([this, columnIndex](GraphicPrimitive *p) {
            auto *header = dynamic_cast<GridColumnPrimitive *>(p);
            return p->id() == GridHitInfo::ColumnHeader && header && header->column() == view->getColumn(columnIndex);
        });
    }
    // Finds cells inside the viewport only. A row or column outside the visible part gives (-1,
    // -1), so keep the fixture small or the cell near the top left.
    QPoint cellOf(int row, int columnIndex) const
    {
        return find([row, columnIndex](GraphicPrimitive *p) {
            auto *cell = dynamic_cast<GridTableCellPrimitiveAbstract *>(p);
            return p->id() == GridHitInfo::Cell && cell && cell->columnIndex() == columnIndex
                   && cell->gridRow().rowIndex() == row;
        });
    }
    // Accepts the bare rows area as well as a primitive without a known id. It needs a fixture
    // with few enough rows to leave space in the viewport.
    QPoint emptyArea() const
    {
        return find([](GraphicPrimitive *p) {
            return p->id() == GridHitInfo::RowsArea || p->id() == GridHitInfo::Unknown;
        });
    }
    // Opens the context menu at pos; a receiver takes it, so no menu runs.
    void contextMenuAt(const QPoint &pos) const
    {
        // Marking the event handled keeps showContextMenu from running the menu, which would block
        // the test. The enabled and checked states of the actions can be read after the call, and
        // a triggered action then works on the column at pos.
        auto handler = QObject::connect(view, &GridViewBase::contextMenu, [](ContextMenuEventArgs *args) {
            args->setHandled(true);
        });
        view->showContextMenu(pos);
        // Drops the receiver again, so a later menu in the same test is not silently taken by this
        // one.
        QObject::disconnect(handler);
    }
};

// An order's lines with typed columns: Name, Qty (int), Price (double), Due (date).
std::unique_ptr<QStandardItemModel> makeTypedModel(const QStringList &headers = {QStringLiteral("Name"),
                                                                                  QStringLiteral("Qty"),
                                                                                  QStringLiteral("Price"),
                                                                                  QStringLiteral("Due")})
{
    // The model is always two rows by four columns; the headers are the part a caller may change.
    // Tests use that to get a model with the same types under other column names.
    auto model = std::make_unique<QStandardItemModel>(2, 4);
    // QStringList::value gives an empty string past the end, so a short list of headers leaves the
    // last captions empty instead of failing.
    for (int c = 0; c < 4; ++c)
        model->setHeaderData(c, Qt::Horizontal, headers.value(c));
    // The values keep their C++ types inside QVariant: string, int, double and QDate. The paste
    // tests compare these types, so a 4.0 written as 4 here would change what they check.
    const QVariantList rows[] = {{QStringLiteral("Ann"), 1, 2.5, QDate(2026, 1, 2)},
                                 {QStringLiteral("Bob"), 2, 4.0, QDate(2026, 3, 4)}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c)
            model->setData(model->index(r, c), rows[r].at(c));
    }
    return model;
}

// Reads the edit role, which keeps the stored type, of a top-level row. A cell that was never
// written comes back as an invalid QVariant, which is how the paste tests recognise an untouched
// cell.
QVariantList rowValues(const QAbstractItemModel *model, int row)
{
    QVariantList values;
    for (int c = 0; c < model->columnCount(); ++c)
        values.append(model->index(row, c).data(Qt::EditRole));
    return values;
}

struct State
{
    bool visible;
    bool enabled;
};

// A PDF writer that counts the pages begun after the first; past a limit it
// runs what it was given once (a test's way out of a printing that does not end).
class CountingWriter : public QPdfWriter
{
public:
    using QPdfWriter::QPdfWriter;
    // The test is for equality, so atLimit runs once even if printing goes on past the limit. With
    // limit 40 it runs on the 40th call, just before the 41st page begins. The callback comes
    // before the base call, so its changes are in place when the new page starts.
    bool newPage() override
    {
        if (++page == limit && atLimit)
            atLimit();
        return QPdfWriter::newPage();
    }
    // Works as the zero-based number of the current page, since the first page is begun without a
    // call to newPage().
    int page = 0;
    // The value -1 switches the limit off: page counts up from 0 and does not meet it.
    int limit = -1;
    std::function<void()> atLimit;
};

struct PrintedItem
{
    // Zero-based, taken from CountingWriter::page at the moment of drawing.
    int page;
    int column; // the model column of a cell; -1 for a header
    QString text; // a header's caption
    // The left edge in device pixels, after the painter's transform. It can lie outside the page
    // for a column that a page shows in part.
    int x;
};

// Records where headers and cell panels land on the pages of a writer.
class PrintRecordingStyle : public CommonStyle
{
public:
    // The style does not own the writer. While it is null nothing is recorded, and with a writer
    // set, painting on other devices, such as the screen, is still left out.
    CountingWriter *writer = nullptr;
    QList<PrintedItem> items;
    // Drawing functions of a QStyle are const, so recording needs the const_cast. It is legal here
    // because the style object itself is created non-const.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        // The control value decides the type of the option, so the static_cast to the header
        // option is made after this check and not before it.
        if (control == ComplexControl(CC_GridHeaderSection) && writer && painter->device() == writer) {
            auto *header = static_cast<const GridHeaderStyleOption *>(option);
            // The option's rectangle is in the painter's logical coordinates. Mapping it through
            // the world transform gives the place on the page, which makes headers and cells
            // comparable even if they are drawn under different translations.
            const QPoint at = painter->worldTransform().map(option->rect.topLeft());
            const_cast<PrintRecordingStyle *>(this)->items.append({writer->page, -1, header->text, at.x()});
        }
        // The base style still draws, so recording does not change what is printed.
        CommonStyle::drawComplexControl(control, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Cells arrive as item view items and carry their model index, from which the column is
        // taken. The caption stays empty, since a cell is matched by column and page, not by text.
        if (element == CE_ItemViewItem && writer && painter->device() == writer) {
            auto *item = static_cast<const QStyleOptionViewItem *>(option);
            const QPoint at = painter->worldTransform().map(option->rect.topLeft());
            const_cast<PrintRecordingStyle *>(this)->items.append({writer->page, item->index.column(), QString(),
                                                                     at.x()});
        }
        CommonStyle::drawControl(element, option, painter, widget);
    }
};

// A writer of pages pageWidth pixels wide at 96 dpi, tall enough for the rows.
void setUpWriter(QPdfWriter *writer, int pageWidth, int pageHeight)
{
    // With resolution 96 and no margins, one painter unit is one pixel of the requested page size,
    // so the tests can compare recorded x values directly with column widths.
    writer->setResolution(96);
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    // Pixels become millimetres by 25.4 / 96: a width of 600 gives 600 / 96 = 6.25 inches, or
    // 158.75 mm.
    writer->setPageSize(QPageSize(QSizeF(pageWidth * 25.4 / 96.0, pageHeight * 25.4 / 96.0), QPageSize::Millimeter));
}

int pdfPageCount(const QByteArray &pdf)
{
    // The lookahead keeps "/Type /Pages", the node of the page tree, out of the count. A file of
    // three pages has three matches, not four or more.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps every byte to one character, so binary streams in the file pass through without
    // decoding errors.
    return int(QString::fromLatin1(pdf).count(page));
}

} // namespace

// Qt Test runs the private slots as tests and feeds a test from the slot of the same name ending
// in _data, once per row. Fixtures are built inside the tests, so no grid is shared between rows.
class tst_GridViewWorkflows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. It keeps copied cells or the
    // "kept" marker from reaching the next paste test.
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
    }

    void actionsAreCreatedOnce()
    {
        Fixture f;
        QCOMPARE(f.view->actions().size(), 26);
        QCOMPARE(f.action(GridViewBase::CopyAction)->text(), QStringLiteral("Copy"));
        QCOMPARE(f.action(GridViewBase::CopyAction)->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(f.action(GridViewBase::CopyAction)->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        QCOMPARE(f.action(GridViewBase::FilterAction)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
        QCOMPARE(f.action(GridViewBase::FindNextAction)->text(), QStringLiteral("Show Find Panel"));
        QVERIFY(f.action(GridViewBase::SortAscendingAction)->shortcut().isEmpty());
        QVERIFY(!f.action(GridViewBase::SortAscendingAction)->icon().isNull());
        QVERIFY(f.action(GridViewBase::SortNoneAction)->icon().isNull());
        QMenu *alignment = f.action(GridViewBase::AlignmentGroupAction)->menu();
        QVERIFY(alignment);
        // The comparison covers the order too: left, right, centre is the order the user sees in
        // the submenu.
        QCOMPARE(alignment->actions(),
                 QList<QAction *>({f.action(GridViewBase::AlignLeftAction), f.action(GridViewBase::AlignRightAction),
                                   f.action(GridViewBase::AlignCenterAction)}));
        // A shortcut with a widget context works through the widget the action is added to, so the
        // row action must be in the grid's own list. The alignment group merely opens a submenu
        // and must stay out of it.
        QVERIFY(f.grid->actions().contains(f.action(GridViewBase::DeleteRowAction)));
        QVERIFY(!f.grid->actions().contains(f.action(GridViewBase::AlignmentGroupAction)));
        // A new view type replaces the actions; the old ones are gone.
        QPointer<QAction> old = f.action(GridViewBase::CopyAction);
        // After this line f.view is stale, because the grid has replaced its root view. The count
        // below is therefore read through rootView().
        f.grid->setViewType(Grid::TableViewVertical);
        QVERIFY(!old);
        QCOMPARE(f.grid->rootView()->actions().size(), 26);
    }

    void contextMenuEnabling_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QList<bool>>("enabled"); // sort, hide, group by column, alignment, remove row
        QTest::newRow("empty area") << QStringLiteral("empty") << QList<bool>({false, false, false, false, false});
        QTest::newRow("column header") << QStringLiteral("header") << QList<bool>({true, true, true, true, false});
        QTest::newRow("data cell") << QStringLiteral("cell") << QList<bool>({false, false, false, true, true});
    }

    void contextMenuEnabling()
    {
        QFETCH(QString, place);
        QFETCH(QList<bool>, enabled);
        // Three rows leave free space under the data in the 400 pixel high grid, which the "empty
        // area" row needs.
        Fixture f(3, 3);
        const QPoint pos = place == QLatin1String("empty") ? f.emptyArea()
                           : place == QLatin1String("header") ? f.headerOf(1)
                                                              : f.cellOf(1, 2);
        // Guards against a point that was not found: (-1, -1) would open the menu outside the
        // viewport and could make the disabled cases pass by accident.
        QVERIFY(pos.x() >= 0);
        f.contextMenuAt(pos);
        // The three sort actions share one expected flag, since they depend on the same thing: a
        // column header under the menu.
        for (GridViewBase::ActionType type :
             {GridViewBase::SortAscendingAction, GridViewBase::SortDescendingAction, GridViewBase::SortNoneAction})
            QCOMPARE(f.action(type)->isEnabled(), enabled.at(0));
        QCOMPARE(f.action(GridViewBase::HideColumnAction)->isEnabled(), enabled.at(1));
        QCOMPARE(f.action(GridViewBase::GroupByColumnAction)->isEnabled(), enabled.at(2));
        QCOMPARE(f.action(GridViewBase::AlignmentGroupAction)->isEnabled(), enabled.at(3));
        QCOMPARE(f.action(GridViewBase::DeleteRowAction)->isEnabled(), enabled.at(4));
        // Nothing is grouped in this fixture, so there is nothing to expand, whatever place was
        // clicked.
        QVERIFY(!f.action(GridViewBase::ExpandAllAction)->isEnabled());
        // Visibility follows the view's options, while the enabled state follows the place. The
        // two are checked separately for that reason.
        QCOMPARE(f.action(GridViewBase::FindAction)->isVisible(), f.view->options().isFindEnabled());
        QCOMPARE(f.action(GridViewBase::DeleteRowAction)->isVisible(), f.view->options().rowRemoveEnabled());
    }

    // Each action works on the column of the last menu opened. Sorting and grouping both go to
    // column 1 from one menu; the second menu moves the target to column 2.
    void contextActionsActOnTheirColumn()
    {
        Fixture f(3, 3);
        f.contextMenuAt(f.headerOf(1));
        f.action(GridViewBase::SortDescendingAction)->trigger();
        QCOMPARE(f.view->getColumnSortOrder(f.column(1)), Orvane::SortDescending);
        f.action(GridViewBase::GroupByColumnAction)->trigger();
        // Group index 0 is the first grouping level: column 1 is the only grouped column.
        QCOMPARE(f.view->columnGroupIndex(f.column(1)), 0);
        f.contextMenuAt(f.headerOf(2));
        // Column 1 is grouped by now, so expanding has become possible. This is the counterpart of
        // the ungrouped case in contextMenuEnabling.
        QVERIFY(f.action(GridViewBase::ExpandAllAction)->isEnabled());
        // The spy is set up after the earlier steps, so its count of one belongs to the hiding
        // alone.
        QSignalSpy hidden(f.view, &GridViewBase::columnVisibleChanged);
        f.action(GridViewBase::HideColumnAction)->trigger();
        QVERIFY(!f.column(2)->isVisible());
        QCOMPARE(hidden.count(), 1);
    }

    void alignmentActions()
    {
        Fixture f(3, 3);
        // A vertical flag other than the centre is set on purpose, so that losing it would show at
        // the end of the test.
        f.column(0)->setTextAlignment(Qt::AlignRight | Qt::AlignBottom);
        f.contextMenuAt(f.cellOf(0, 0));
        QVERIFY(f.action(GridViewBase::AlignRightAction)->isChecked());
        QVERIFY(!f.action(GridViewBase::AlignLeftAction)->isChecked());
        QVERIFY(!f.action(GridViewBase::AlignCenterAction)->isChecked());
        f.action(GridViewBase::AlignCenterAction)->trigger();
        // The action replaces the horizontal part alone: right and bottom becomes centre and
        // bottom.
        QCOMPARE(f.column(0)->textAlignment(), Qt::AlignHCenter | Qt::AlignBottom);
    }

    // The rows sit at both ends of the range from 0.25 to 3.0. A step that would leave the range
    // is cut to its end, as from 2.9 to 3.0 and from 0.3 to 0.25, and a step at the end changes
    // nothing.
    void zoomSteps_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("in");
        QTest::addColumn<double>("result");
        QTest::newRow("in at 2.9") << true << 2.9 << true << 3.0;
        QTest::newRow("in at 3.0") << true << 3.0 << true << 3.0;
        QTest::newRow("out at 0.3") << true << 0.3 << false << 0.25;
        QTest::newRow("out at 0.25") << true << 0.25 << false << 0.25;
        QTest::newRow("in, zoom off") << false << 1.0 << true << 1.0;
    }

    void zoomSteps()
    {
        QFETCH(bool, enabled);
        QFETCH(double, start);
        QFETCH(bool, in);
        QFETCH(double, result);
        Fixture f;
        // Zoom is switched on while the start factor is set, and only then put into the state the
        // row asks for. In this order the factor is set under the same conditions for each row.
        f.view->options().setZoomEnabled(true);
        f.view->options().setZoomFactor(start);
        f.view->options().setZoomEnabled(enabled);
        f.action(in ? GridViewBase::ZoomInAction : GridViewBase::ZoomOutAction)->trigger();
        QCOMPARE(f.view->options().zoomFactor(), result);
        // Reads the factor once more with zoom on. A step that was stored while zoom was off would
        // show up here.
        f.view->options().setZoomEnabled(true);
        QCOMPARE(f.view->options().zoomFactor(), enabled ? result : start);

        f.view->options().setZoomEnabled(enabled);
        // The menu brings the zoom actions up to date. After "in at 2.9" the factor is 3.0, so
        // zooming in is disabled and zooming out is enabled; after "out at 0.3" it is the other
        // way round.
        f.contextMenuAt(f.emptyArea());
        QCOMPARE(f.action(GridViewBase::ZoomInAction)->isVisible(), enabled);
        QCOMPARE(f.action(GridViewBase::ZoomInAction)->isEnabled(), enabled && result < 3.0);
        QCOMPARE(f.action(GridViewBase::ZoomOutAction)->isEnabled(), enabled && result > 0.25);
    }

    // The toggle does not remember where the summary was. From SummaryRow it goes to hidden, and
    // from hidden to SummaryRowFooter, not back to SummaryRow.
    void footerTogglesReturnToRowFooter()
    {
        Fixture f;
        f.view->options().setGroupSummaryPlace(GridViewOptions::SummaryRow);
        f.action(GridViewBase::GroupFootersAction)->trigger();
        QCOMPARE(f.view->options().groupSummaryPlace(), GridViewOptions::SummaryHidden);
        f.action(GridViewBase::GroupFootersAction)->trigger();
        QCOMPARE(f.view->options().groupSummaryPlace(), GridViewOptions::SummaryRowFooter);
        // The two plain toggles are compared with the state read just before, so the test does not
        // depend on the default options.
        const bool footer = f.view->options().isFooterSummaryVisible();
        f.action(GridViewBase::FooterAction)->trigger();
        QCOMPARE(f.view->options().isFooterSummaryVisible(), !footer);
        const bool box = f.view->options().groupsHeader();
        f.action(GridViewBase::GroupByBoxAction)->trigger();
        QCOMPARE(f.view->options().groupsHeader(), !box);
    }

    void unhandledMenuRunsAndIsDeleted()
    {
        Fixture f;
        // ignoreMessage also makes the test fail if the message does not come. The test thus
        // expects a platform plugin without these two window functions.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        QPointer<QMenu> seen;
        // The receiver just notes the menu and does not mark the event handled, so showContextMenu
        // goes on to run it.
        connect(f.view, &GridViewBase::contextMenu, f.view, [&seen](ContextMenuEventArgs *args) {
            seen = args->contextMenu();
        });
        // showContextMenu does not return while the menu is open, so the closing has to be queued
        // before the call. The timer fires inside the menu's own event loop, waits for the menu to
        // be visible and ends it.
        QTimer::singleShot(0, f.grid.get(), [&seen]() {
            QTRY_VERIFY(seen && seen->isVisible());
            seen->close();
        });
        f.view->showContextMenu(f.headerOf(0));
        // The QPointer is null once the menu is deleted, so the view must not leave the menu
        // behind after it returns.
        QVERIFY(!seen);
    }

    void receiverDeletingTheGridInTheMenu()
    {
        Fixture f;
        // The grid, and the view that sends the signal with it, are destroyed while the signal is
        // being delivered. After the emission showContextMenu may no longer touch the view.
        connect(f.view, &GridViewBase::contextMenu, f.grid.get(), [&f](ContextMenuEventArgs *) { f.grid.reset(); });
        f.view->showContextMenu(f.headerOf(0));
        QVERIFY(!f.grid);
    }

    void copyGivesTextAndEscapedHtml()
    {
        Fixture f(3, 3);
        // The cell holds characters that HTML must escape as well as a line break, so the text and
        // the HTML form have to treat it differently.
        f.model->setData(f.model->index(0, 1), QStringLiteral("<b>&\nx"));
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        // The arguments are first row, last row, first column, last column, here a block of two by
        // two cells.
        f.view->selectRange(0, 1, 0, 1, Orvane::Clear | Orvane::Select);
        f.action(GridViewBase::CopyAction)->trigger();
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        // The plain text is neither quoted nor escaped: a line break inside a cell looks the same
        // as the end of a row. In the HTML it becomes a br, and the style rule keeps a spreadsheet
        // from splitting the cell there.
        QCOMPARE(mime->text(), QStringLiteral("r0c0\t<b>&\nx\nr1c0\tr1c1"));
        QCOMPARE(mime->html(), QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>"
                                              "r0c0</td><td>&lt;b&gt;&amp;<br>x</td></tr><tr><td>r1c0</td><td>r1c1"
                                              "</td></tr>"));
    }

    void copyCarriesEveryFormatByteForByte_data()
    {
        QTest::addColumn<bool>("autoValue");
        QTest::newRow("bound columns") << false;
        QTest::newRow("a column making its own values") << true;
    }

    // Text and HTML as a spreadsheet reads them; the item list as the model's own encoding of each cell's
    // roles (only the row key for a column whose values the model makes); every other format the model's own.
    void copyCarriesEveryFormatByteForByte()
    {
        QFETCH(bool, autoValue);
        // The two copied rows mix the awkward cases: markup characters, a tab and a line break in
        // one cell, an empty string, a number beyond 32 bits, a UTC time and values in extra
        // roles. The third row is not selected and must not appear.
        Fixture f(3, 4);
        QStandardItemModel &m = *f.model;
        m.setData(m.index(0, 0), QStringLiteral("a\"b'<c>&d"));
        m.setData(m.index(0, 0), QStringLiteral("tip"), Qt::ToolTipRole);
        m.setData(m.index(0, 1), 42);
        m.setData(m.index(0, 1), 2.5, Qt::UserRole);
        m.setData(m.index(0, 2), QStringLiteral("\u00e9\n\u00df\tx\u20ac"));
        m.setData(m.index(0, 3), true);
        m.setData(m.index(0, 3), QStringLiteral("k0"), Qt::UserRole + 1000);
        m.setData(m.index(1, 0), QString());
        // An invalid value and a null value of type int are written differently by QDataStream, so
        // this role checks that the type of a null is kept.
        m.setData(m.index(1, 1), QVariant(QMetaType::fromType<int>()), Qt::UserRole);
        m.setData(m.index(1, 1), qlonglong(-5000000000));
        m.setData(m.index(1, 2), QDateTime(QDate(2020, 2, 29), QTime(13, 5), Qt::UTC));
        m.setData(m.index(1, 3), 0.1);
        m.setData(m.index(1, 3), QColor(Qt::red), Qt::ForegroundRole);
        if (autoValue)
            f.column(3)->dataBinding()->setAutoValue(true);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        f.view->selectRange(0, 1, 0, 3, Orvane::Clear | Orvane::Select);
        f.view->copy();
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);

        // Tabs separate cells and line feeds separate rows. The tab and the line break inside the
        // third cell stay as they are, and the empty cell that starts the second row leaves
        // nothing before its tab.
        QCOMPARE(mime->text(), QStringLiteral("a\"b'<c>&d\t42\t\u00e9\n\u00df\tx\u20ac\ttrue\n\t-5000000000\t"
                                              "2020-02-29T13:05:00.000Z\t0.1"));
        QCOMPARE(mime->html(),
                 QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>"
                                "a&quot;b'&lt;c&gt;&amp;d</td><td>42</td><td>\u00e9<br>\u00df\tx\u20ac</td><td>true"
                                "</td></tr><tr><td></td><td>-5000000000</td><td>2020-02-29T13:05:00.000Z</td><td>0.1"
                                "</td></tr>"));

        // Row by row, column by column: the byte comparison below depends on the order of the
        // cells, not merely on their set.
        QList<QModelIndex> indexes;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 4; ++column)
                indexes.append(m.index(row, column));
        }
        QByteArray list;
        {
            // Builds the expected bytes in the layout the item list uses: row, column, then the
            // map of roles, one cell after the other with no count in front.
            QDataStream stream(&list, QIODevice::WriteOnly);
            for (const QModelIndex &index : std::as_const(indexes)) {
                QMap<int, QVariant> roles = m.itemData(index);
                // For a column with automatic values only the key role survives. Row 0 has the key
                // "k0" there; row 1 has none, so its cell is written with an empty map.
                if (autoValue && index.column() == 3) {
                    const QVariant key = roles.value(Qt::UserRole + 1000);
                    roles.clear();
                    if (key.isValid())
                        roles.insert(Qt::UserRole + 1000, key);
                }
                stream << qint32(index.row()) << qint32(index.column()) << roles;
            }
        }
        const QString listType = QStringLiteral("application/x-qabstractitemmodeldatalist");
        QCOMPARE(mime->data(listType), list);
        const std::unique_ptr<QMimeData> own(m.mimeData(indexes));
        QVERIFY(own);
        // Checks both directions: bound columns give exactly the model's own list, and an
        // automatic column must make the list differ from it. Without the second half, a setting
        // without effect could go unnoticed.
        QCOMPARE(mime->data(listType) == own->data(listType), !autoValue);
        QStringList formats = own->formats();
        formats.removeAll(listType);
        // QStandardItemModel adds a format of its own beside the item list. If none were left, the
        // loop below would compare nothing and still pass.
        QVERIFY(!formats.isEmpty());
        for (const QString &format : std::as_const(formats))
            QCOMPARE(mime->data(format), own->data(format));
    }

    void copyOfAVerticalLayoutRunsColumnByColumn_data()
    {
        QTest::addColumn<int>("lastColumn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        // The cell really contains the four characters "&lt;". The text form keeps them, and the
        // HTML form must escape the ampersand once more to "&amp;lt;", or the cell would read as
        // "<" after pasting.
        QTest::newRow("two columns") << 1 << QStringLiteral("r0c0\tr1c0\tr2c0\n&lt;\tr1c1\tr2c1")
                                     << QStringLiteral("r0c0</td><td>r1c0</td><td>r2c0</td></tr><tr><td>&amp;lt;"
                                                       "</td><td>r1c1</td><td>r2c1");
        QTest::newRow("one column") << 0 << QStringLiteral("r0c0\tr1c0\tr2c0")
                                    << QStringLiteral("r0c0</td><td>r1c0</td><td>r2c0");
    }

    void copyOfAVerticalLayoutRunsColumnByColumn()
    {
        QFETCH(int, lastColumn);
        QFETCH(QString, text);
        QFETCH(QString, cells);
        Fixture f(4, 3);
        f.model->setData(f.model->index(0, 1), QStringLiteral("&lt;"));
        // In a vertical layout records run sideways, so a line of the copy holds one column across
        // the selected rows, and the line breaks fall between columns.
        f.view->layout()->setOrientation(Qt::Vertical);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        // Rows 0 to 2 of four are selected; a text with "r3c0" in it would mean that the copy went
        // past the selection.
        f.view->selectRange(0, 2, 0, lastColumn, Orvane::Clear | Orvane::Select);
        f.view->copy();
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QCOMPARE(mime->text(), text);
        QCOMPARE(mime->html(), QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>")
                                   + cells + QStringLiteral("</td></tr>"));
    }

    // The clipboard may hold a copy for the whole session: it must not keep every copied cell as a
    // persistent index, which the model then updates on each change of its rows.
    void copyLeavesNoPersistentIndexesBehind()
    {
        // persistentIndexList() is protected in QAbstractItemModel, so counting needs a derived
        // model.
        struct CountingModel : QStandardItemModel
        {
            using QStandardItemModel::QStandardItemModel;
            qsizetype persistentCount() const { return persistentIndexList().size(); }
        };
        Fixture f(20, 3);
        CountingModel model(20, 3);
        f.view->setModel(&model);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        f.view->selectAll();
        // Counted after the selection is made, because a selection model holds persistent indexes
        // itself. The copy alone must add none.
        const qsizetype before = model.persistentCount();
        f.view->copy();
        // Twenty rows joined by line feeds give 19 of them, which shows that the whole model was
        // really copied before the indexes are counted.
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->text().count(QLatin1Char('\n')), 19);
        QCOMPARE(model.persistentCount(), before);
        // The local model is destroyed before the fixture. Clearing the clipboard and detaching
        // the view first leaves neither with a hold on it.
        QGuiApplication::clipboard()->clear();
        f.view->setModel(nullptr);
    }

    void copyWithoutSelectionLeavesTheClipboard()
    {
        Fixture f;
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        f.view->deselectAll();
        // The marker text shows the difference between leaving the clipboard alone and replacing
        // it with an empty copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        f.view->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // A receiver of the text signal that pulls the rows or the grid away
    // while the copy reads the cells: no read of a stale index or a freed
    // view, and the clipboard keeps what it had.
    void copyUnderAReceiverThatChangesTheModel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("rows removed") << QStringLiteral("remove");
        QTest::newRow("model reset") << QStringLiteral("clear");
        QTest::newRow("model deleted") << QStringLiteral("model");
        QTest::newRow("grid deleted") << QStringLiteral("grid");
        QTest::newRow("column deleted") << QStringLiteral("column");
        QTest::newRow("value replaced") << QStringLiteral("data");
    }

    void copyUnderAReceiverThatChangesTheModel()
    {
        QFETCH(QString, change);
        Fixture f(6, 3);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        f.view->selectRange(0, 5, 0, 2, Orvane::Clear | Orvane::Select);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // The signal comes once for each copied cell, so an undisturbed copy of six rows by three
        // columns counts to 18.
        int calls = 0;
        connect(f.view, &GridViewBase::editorValueToText, this, [&](EditorValueToTextEventArgs *) {
            // The change is made on the second cell and once only: one cell has been read by then
            // and 16 are still to come. Later calls are just counted.
            if (++calls != 2)
                return;
            if (change == QLatin1String("remove"))
                f.model->removeRows(0, 4);
            else if (change == QLatin1String("clear"))
                f.model->clear();
            else if (change == QLatin1String("model"))
                f.model.reset();
            else if (change == QLatin1String("grid"))
                f.grid.reset();
            else if (change == QLatin1String("column"))
                f.view->removeColumn(0);
            else
                f.model->setData(f.model->index(5, 2), QStringLiteral("changed"));
        });
        // The local QPointer is used from here on, since f.view would keep its old address after
        // the grid is deleted.
        QPointer<GridViewBase> view(f.view);
        view->copy();
        if (change == QLatin1String("data")) {
            // A value changed in place leaves every index sound: the copy runs on.
            QCOMPARE(calls, 18);
            // Cell (5, 2) is the last one and is changed while the second is read, so the copy
            // must pick up the new value when it gets there.
            QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("changed")));
            return;
        }
        // Stopped once the change shows, well before the last of the 18 cells.
        QVERIFY2(calls >= 2 && calls < 18, QByteArray::number(calls).constData());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(bool(view), change != QLatin1String("grid"));
        // Where view and model both survive, a second copy must run without trouble too, which
        // shows that the aborted one left no bad state.
        if (view && f.model)
            view->copy();
    }

    void pasteInsertsOneRowPerLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("line feeds") << QStringLiteral("x\ty\nz\tw\n");
        QTest::newRow("carriage returns") << QStringLiteral("x\ty\r\nz\tw\r\n");
        QTest::newRow("no final line feed") << QStringLiteral("x\ty\nz\tw");
        QTest::newRow("lone carriage returns") << QStringLiteral("x\ty\rz\tw\r");
    }

    void pasteInsertsOneRowPerLine()
    {
        QFETCH(QString, text);
        Fixture f(3, 3);
        // The new rows go in after the focused row. With the focus on row 0, they become rows 1
        // and 2, and the old row 1 moves to 3.
        QVERIFY(f.view->setFocusedRowIndex(0));
        QGuiApplication::clipboard()->setText(text);
        f.action(GridViewBase::PasteAction)->trigger();
        // Three rows and two pasted lines make five. A final line break ends the last line and
        // must not count as a sixth, empty row.
        QCOMPARE(f.model->rowCount(), 5);
        QCOMPARE(f.model->index(1, 0).data().toString(), QStringLiteral("x"));
        QCOMPARE(f.model->index(1, 1).data().toString(), QStringLiteral("y"));
        QCOMPARE(f.model->index(2, 0).data().toString(), QStringLiteral("z"));
        QCOMPARE(f.model->index(2, 1).data().toString(), QStringLiteral("w"));
        QCOMPARE(f.model->index(3, 0).data().toString(), QStringLiteral("r1c0"));
    }

    // Text goes into the visible columns from the focused one on, in the order
    // the user sees, each value in its column's type; one that does not
    // convert is left unwritten and reported.
    void pasteOfTextFillsTheColumnsShown_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("expected");
        QTest::addColumn<int>("errors");
        // An invalid QVariant stands for a cell that the paste did not write at all.
        const QVariant none;
        QTest::newRow("spreadsheet line in Qty") << QString() << 1 << QStringLiteral("42\t3.5\t2026-12-24")
                                                << QVariantList{none, 42, 3.5, QDate(2026, 12, 24)} << 0;
        // The columns appear as Name, Price, Qty, Due. From the focus on Price, 3.5 goes to Price
        // and 42 to Qty; Due gets no part and stays unwritten.
        QTest::newRow("Price moved before Qty") << QStringLiteral("move") << 2 << QStringLiteral("3.5\t42")
                                               << QVariantList{none, 42, 3.5, none} << 0;
        QTest::newRow("hidden Price skipped") << QStringLiteral("hide") << 1 << QStringLiteral("42\t2026-12-24")
                                             << QVariantList{none, 42, none, QDate(2026, 12, 24)} << 0;
        QTest::newRow("word into Qty") << QString() << 1 << QStringLiteral("abc\t3.5")
                                      << QVariantList{none, none, 3.5, none} << 1;
        // The fraction is refused rather than rounded to 3 or 4. In the row before, the value next
        // to a refused one is still written.
        QTest::newRow("fraction into Qty") << QString() << 1 << QStringLiteral("3.5")
                                          << QVariantList{none, none, none, none} << 1;
        // An empty part is written as a null of the column's type, here int, which differs from
        // Due, for which the line has no part at all. The 7 arrives as the double 7.0.
        QTest::newRow("empty parts") << QString() << 0 << QStringLiteral("Cy\t\t7")
                                    << QVariantList{QStringLiteral("Cy"), QVariant(QMetaType::fromType<int>()), 7.0, none}
                                    << 0;
    }

    void pasteOfTextFillsTheColumnsShown()
    {
        QFETCH(QString, setup);
        QFETCH(int, focus);
        QFETCH(QString, text);
        QFETCH(QVariantList, expected);
        QFETCH(int, errors);
        Fixture f;
        const auto model = makeTypedModel();
        f.view->setModel(model.get());
        QStringList reported;
        connect(f.view, &GridViewBase::error, f.view, [&reported](ErrorEventArgs *args) {
            reported.append(args->description());
            // Marking the error handled keeps a message box from blocking the test; the
            // description is recorded to count the errors.
            args->setHandled(true);
        });
        if (setup == QLatin1String("move"))
            f.view->setVisualIndex(f.view->getColumnByModelColumn(2), 1);
        else if (setup == QLatin1String("hide"))
            f.view->getColumnByModelColumn(2)->setVisible(false);
        // The data rows name model columns, while setCellFocus takes the view's index. The two can
        // differ after a column is moved or hidden.
        QVERIFY(f.view->setCellFocus(0, f.view->getColumnByModelColumn(focus)->index()));
        QGuiApplication::clipboard()->setText(text);
        f.view->paste();
        QCOMPARE(model->rowCount(), 3);
        const QVariantList values = rowValues(model.get(), 1);
        QCOMPARE(values, expected);
        // QVariant compares numbers across types, so 7 equals 7.0. The types are compared on their
        // own to catch a value that was stored unconverted.
        for (int c = 0; c < 4; ++c) {
            QVERIFY2(values.at(c).metaType() == expected.at(c).metaType(),
                     qPrintable(QStringLiteral("column %1: %2").arg(c).arg(QLatin1String(values.at(c).metaType().name()))));
        }
        QCOMPARE(reported.size(), errors);
        f.view->setModel(nullptr);
    }

    // Cells the grid copied go back into the model columns they came from
    // when the target has them, wherever the focus is; over other columns
    // they fill the visible ones from the focused one on.
    void pasteOfCopiedCellsKeepsTheirColumns_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("hideName");
        QTest::addColumn<QVariantList>("expected");
        const QVariant none;
        QTest::newRow("same grid") << QStringLiteral("same") << false
                                   << QVariantList{none, 1, 2.5, QDate(2026, 1, 2)};
        QTest::newRow("same grid, Name hidden") << QStringLiteral("same") << true
                                                << QVariantList{none, 1, 2.5, QDate(2026, 1, 2)};
        QTest::newRow("grid over the same columns") << QStringLiteral("alike") << false
                                                    << QVariantList{none, 1, 2.5, QDate(2026, 1, 2)};
        // Over other columns the cells land as the text the user saw.
        QTest::newRow("grid over other columns") << QStringLiteral("other") << false << QVariantList();
    }

    void pasteOfCopiedCellsKeepsTheirColumns()
    {
        QFETCH(QString, target);
        QFETCH(bool, hideName);
        QFETCH(QVariantList, expected);
        Fixture f;
        const auto model = makeTypedModel();
        f.view->setModel(model.get());
        f.view->options().setSelectionPolicy(GridViewOptions::MultiCellSelection);
        if (hideName)
            f.view->getColumnByModelColumn(0)->setVisible(false);
        // Looked up on each use, after Name may have been hidden, so the range does not rely on
        // view indexes being equal to model columns.
        const auto index = [&f](int modelColumn) { return f.view->getColumnByModelColumn(modelColumn)->index(); };
        // Qty to Due of the first order.
        f.view->selectRange(0, 0, index(1), index(3));
        f.view->copy();
        // For the grid over other columns the expected texts are taken from the clipboard itself,
        // before anything is pasted. The three parts fill the first three columns, and the fourth
        // stays unwritten.
        if (expected.isEmpty()) {
            const QStringList texts = QGuiApplication::clipboard()->text().split(QLatin1Char('\t'));
            QCOMPARE(texts.size(), 3);
            expected = QVariantList{texts.at(0), texts.at(1), texts.at(2), QVariant()};
        }
        std::unique_ptr<Fixture> other;
        std::unique_ptr<QStandardItemModel> otherModel;
        QAbstractItemModel *pasted = model.get();
        GridViewBase *view = f.view;
        if (target != QLatin1String("same")) {
            other = std::make_unique<Fixture>();
            otherModel = target == QLatin1String("alike")
                             ? makeTypedModel()
                             : makeTypedModel({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                               QStringLiteral("D")});
            // Every column text, so that the text form lands as it is.
            for (int r = 0; r < 2; ++r) {
                for (int c = 0; target == QLatin1String("other") && c < 4; ++c)
                    otherModel->setData(otherModel->index(r, c), QStringLiteral("t"));
            }
            other->view->setModel(otherModel.get());
            pasted = otherModel.get();
            view = other->view;
        }
        // With matching columns the focus is put on Due deliberately. If the paste went by the
        // focus, the quantity would land there; the expected row shows it in Qty. With other
        // columns the focus on the first one decides.
        QVERIFY(view->setCellFocus(0, target == QLatin1String("other") ? 0 : view->getColumnByModelColumn(3)->index()));
        view->paste();
        QCOMPARE(pasted->rowCount(), 3);
        const QVariantList values = rowValues(pasted, 1);
        QCOMPARE(values, expected);
        for (int c = 0; c < 4; ++c) {
            QVERIFY2(values.at(c).metaType() == expected.at(c).metaType(),
                     qPrintable(QStringLiteral("column %1: %2").arg(c).arg(QLatin1String(values.at(c).metaType().name()))));
        }
        // In the "same" case both calls reach one view. In the others both are needed, since two
        // local models are about to be destroyed.
        view->setModel(nullptr);
        f.view->setModel(nullptr);
    }

    // Hiding a column through the view or the column is one state: the
    // column says it is hidden, and copy leaves it out.
    void hiddenColumnLeftOutOfCopy_data()
    {
        QTest::addColumn<bool>("throughView");
        QTest::newRow("column's setter") << false;
        QTest::newRow("view's setter") << true;
    }

    void hiddenColumnLeftOutOfCopy()
    {
        QFETCH(bool, throughView);
        Fixture f(3, 3);
        QSignalSpy changed(f.view, &GridViewBase::columnVisibleChanged);
        // Selecting before hiding makes the copy decide by the visibility at the time of copying,
        // not by what the selection contained when it was made.
        f.view->selectRow(0);
        if (throughView)
            f.view->setColumnVisible(f.column(1), false);
        else
            f.column(1)->setVisible(false);
        QVERIFY(!f.column(1)->isVisible());
        QVERIFY(!f.view->isColumnVisible(f.column(1)));
        // One change gives one signal by either route, so neither setter may pass the change on in
        // a way that announces it twice.
        QCOMPARE(changed.size(), 1);
        // Selected before the column went, copied after.
        f.view->copy();
        // The hidden column leaves no empty part behind: there is one tab between r0c0 and r0c2,
        // not two.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("r0c0\tr0c2"));
        if (throughView)
            f.view->setColumnVisible(f.column(1), true);
        else
            f.column(1)->setVisible(true);
        QVERIFY(f.column(1)->isVisible());
        QCOMPARE(changed.size(), 2);
    }

    void pasteReportsRefusedRows()
    {
        // A model that refuses insertion is the simplest way to make a paste fail after its text
        // has been read.
        struct Refusing : QStandardItemModel
        {
            using QStandardItemModel::QStandardItemModel;
            bool insertRows(int, int, const QModelIndex &) override { return false; }
        };
        Fixture f(2, 2);
        Refusing model(2, 2);
        f.view->setModel(&model);
        QStringList errors;
        connect(f.view, &GridViewBase::error, f.view, [&errors](ErrorEventArgs *args) {
            errors.append(args->description());
            args->setHandled(true);
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
        f.view->paste();
        // One line of text, one refused row, one error; the row count shows that the refusal left
        // the model as it was.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(model.rowCount(), 2);
        f.view->setModel(nullptr);
    }

    // A receiver that deletes the grid while the rows go: the removal ends without the view.
    void removalUnderAReceiverThatDeletesTheGrid_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("selection changed") << QStringLiteral("selectionChanged");
        QTest::newRow("rows about to be removed") << QStringLiteral("rowsAboutToBeRemoved");
        QTest::newRow("rows removed") << QStringLiteral("rowsRemoved");
        QTest::newRow("focus row changed") << QStringLiteral("focusRowChanged");
    }

    void removalUnderAReceiverThatDeletesTheGrid()
    {
        QFETCH(QString, signal);
        Fixture f(5, 2);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        // Row 1 is both focused and selected, so removing it changes the selection and the focus
        // as well as the rows. Each of the four signals therefore has a reason to be sent.
        QVERIFY(f.view->setFocusedRowIndex(1));
        f.view->selectRow(1, Orvane::Select);
        QPointer<GridBase> grid = f.grid.get();
        // The model stays alive in the fixture, so it can finish its removal and be checked after
        // the grid is gone.
        const auto deleteGrid = [&f]() { f.grid.reset(); };
        if (signal == QLatin1String("selectionChanged"))
            connect(f.view, &GridViewBase::selectionChanged, this, deleteGrid);
        else if (signal == QLatin1String("focusRowChanged"))
            connect(f.view, &GridViewBase::focusRowChanged, this, deleteGrid);
        else if (signal == QLatin1String("rowsAboutToBeRemoved"))
            connect(f.model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this, deleteGrid);
        else
            connect(f.model.get(), &QAbstractItemModel::rowsRemoved, this, deleteGrid);
        // The call returns false because the view did not live to complete it, although the row
        // does go from the model: five rows become four, and the old row 2 is now at index 1.
        QVERIFY(!f.view->removeRowByIndex(1));
        QVERIFY(!grid);
        QCOMPARE(f.model->rowCount(), 4);
        QCOMPARE(f.model->index(1, 0).data().toString(), QStringLiteral("r2c0"));
    }

    // A receiver of the error that deletes the grid: no message box is left over the freed grid.
    void errorReceiverDeletingTheGrid()
    {
        struct Refusing : QStandardItemModel
        {
            using QStandardItemModel::QStandardItemModel;
            bool insertRows(int, int, const QModelIndex &) override { return false; }
        };
        Fixture f(2, 2);
        Refusing model(2, 2);
        f.view->setModel(&model);
        int errors = 0;
        // The error is not marked handled, so the view would go on to its message box unless it
        // notices that it has been deleted.
        connect(f.view, &GridViewBase::error, this, [&f, &errors](ErrorEventArgs *) {
            ++errors;
            f.grid.reset();
        });
        // A modal box would block the test, so a timer looks for one every 10 milliseconds, counts
        // it and closes it. A mistake then shows as a count above zero and not as a hang.
        int boxes = 0;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&boxes]() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxes;
                box->reject();
            }
        });
        closer.start(10);
        QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
        f.view->paste();
        QCOMPARE(errors, 1);
        // With the grid gone there is no view left to detach, so the local model may go out of
        // scope as it is.
        QVERIFY(!f.grid);
        QCoreApplication::processEvents();
        QCOMPARE(boxes, 0);
        QCOMPARE(model.rowCount(), 2);
    }

    void removalRunsFromTheBottom()
    {
        Fixture f(10, 2);
        f.view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        f.view->deselectAll();
        // The rows are picked so that they form three runs: 2 to 4, 7 alone and 9 alone.
        for (int row : {2, 3, 4, 7, 9})
            f.view->selectRow(row, Orvane::Select);
        QList<QPair<int, int>> removed;
        connect(f.model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, f.view,
                [&removed](const QModelIndex &, int first, int last) { removed.append({first, last}); });
        QList<int> announced;
        connect(f.view, &GridViewBase::rowRemoving, f.view,
                [&announced](RowRemovingEventArgs *args) {
                    for (int i = 0; i < args->count(); ++i)
                        announced.append(args->index(i).row());
                });
        f.action(GridViewBase::DeleteRowAction)->trigger();
        QCOMPARE(announced, QList<int>({2, 3, 4, 7, 9}));
        // Neighbouring rows go in one removal and the runs go from the bottom up. Removing 9 and
        // then 7 does not move rows 2 to 4; from the top, taking 2 to 4 first would have moved row
        // 7 to 4.
        QCOMPARE(removed, (QList<QPair<int, int>>{{9, 9}, {7, 7}, {2, 4}}));
        QCOMPARE(f.model->rowCount(), 5);
    }

    void removalAnnouncedAndRefused()
    {
        Fixture f(4, 2);
        // A handled rowRemoving event is a veto: the call returns false and the model is left
        // untouched.
        connect(f.view, &GridViewBase::rowRemoving, f.view, [](RowRemovingEventArgs *args) { args->setHandled(true); });
        QVERIFY(!f.view->removeRowByIndex(1));
        QCOMPARE(f.model->rowCount(), 4);
    }

    void removalStopsAtTheLastRow()
    {
        Fixture f(4, 2);
        // Rows 2 to 6 are asked for, but the model ends at row 3. The range is cut to rows 2 and
        // 3, and the call still succeeds. A range that starts beyond the end, as row 7 below,
        // fails.
        QVERIFY(f.view->removeRowsByIndex(2, 5));
        QCOMPARE(f.model->rowCount(), 2);
        QVERIFY(!f.view->removeRowsByIndex(7, 1));
    }

    void removalKeepsParentsAcrossRemovals()
    {
        Fixture f(0, 1);
        // Two top-level items, R0 and R1, with the children c0, c1 and c2 each. The tree takes
        // ownership of the items as they are appended.
        QStandardItemModel tree;
        for (int r = 0; r < 2; ++r) {
            auto *item = new QStandardItem(QStringLiteral("R%1").arg(r));
            for (int c = 0; c < 3; ++c)
                item->appendRow(new QStandardItem(QStringLiteral("c%1").arg(c)));
            tree.appendRow(item);
        }
        f.view->setModel(&tree);
        int announcements = 0;
        connect(f.view, &GridViewBase::rowRemoving, f.view, [&announcements]() { ++announcements; });
        const QModelIndex r1 = tree.index(1, 0);
        // The two indexes have different parents. Removing R0 moves R1 from row 0's neighbour to
        // row 0 itself, so the second removal must follow its parent to the new row, or the wrong
        // child or none would go.
        QVERIFY(f.view->removeModelIndexes({tree.index(0, 0), tree.index(1, 0, r1)}));
        // Rows under different parents cannot go in one removal, so there is one announcement per
        // parent.
        QCOMPARE(announcements, 2);
        QCOMPARE(tree.rowCount(), 1);
        const QModelIndex left = tree.index(0, 0);
        QCOMPARE(left.data().toString(), QStringLiteral("R1"));
        QCOMPARE(tree.rowCount(left), 2);
        // R1 has kept c0 and c2: the child that went is c1, the one that was asked for.
        QCOMPARE(tree.index(1, 0, left).data().toString(), QStringLiteral("c2"));
        f.view->setModel(nullptr);
    }

#ifdef ORVANE_GRID_TEST_PRINTSUPPORT
    void printingSplitsWideViewsIntoParts()
    {
        QTemporaryDir dir;
        // Prints a grid of the given shape to a file and counts its pages. A file that cannot be
        // opened gives -1, which the check for at least two pages would catch.
        const auto pages = [&dir](int columns, int width, const QString &name) {
            Fixture f(150, columns);
            for (int c = 0; c < columns; ++c)
                f.column(c)->setWidth(width);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(name));
            f.view->print(&printer);
            QFile file(dir.filePath(name));
            return file.open(QIODevice::ReadOnly) ? pdfPageCount(file.readAll()) : -1;
        };
        // Two columns of 100 pixels fit on one page width, while 150 rows need more than one page
        // in height, so this count is the number of vertical steps.
        const int narrow = pages(2, 100, QStringLiteral("narrow.pdf"));
        QVERIFY2(narrow >= 2, QByteArray::number(narrow).constData());
        const int wide = pages(8, 160, QStringLiteral("wide.pdf"));
        // Eight columns of 160 pixels are 1280 wide and need two parts. The rows are the same, so
        // each part takes as many pages as the narrow view.
        QCOMPARE(wide, 2 * narrow);
    }

    // A receiver of the cells' text signal removes rows while the rows print:
    // the printing ends with the rows that are left.
    void printingEndsWhenRowsGoWhilePrinting()
    {
        Fixture f(150, 2);
        // Declared before the writer, so that it is destroyed after it: the writer still holds the
        // device when it closes the document.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CountingWriter writer(&buffer);
        setUpWriter(&writer, 600, 800);
        // Without an end the printing would add empty pages for ever: the rows come back at a limit.
        writer.limit = 40;
        writer.atLimit = [&f]() { f.model->insertRows(f.model->rowCount(), 50); };
        bool removed = false;
        connect(f.view, &GridViewBase::editorValueToText, this, [&f, &removed](EditorValueToTextEventArgs *) {
            // The rows go at the first cell that asks for its text, when the printing has begun
            // with 150 rows in view. The flag keeps later cells from removing more.
            if (!removed) {
                removed = true;
                f.model->removeRows(100, 50);
            }
        });
        const int pages = GridViewPrinter(f.view->layout()).print(&writer);
        QVERIFY(removed);
        // A count of 100 also shows that atLimit did not run, since it would have put 50 rows
        // back.
        QCOMPARE(f.model->rowCount(), 100);
        QVERIFY2(pages > 1 && pages < writer.limit, QByteArray::number(pages).constData());
    }

    // A view wider than the page prints in parts side by side: on every page,
    // the cells of a column lie under that column's header.
    void printedCellsLieUnderTheirHeaders()
    {
        // QApplication takes ownership of the style, so it is not deleted here and stays in use
        // after this test.
        auto *style = new PrintRecordingStyle;
        QApplication::setStyle(style);
        Fixture f(6, 6);
        for (int c = 0; c < 6; ++c)
            f.column(c)->setWidth(150);
        // The new column widths have to be laid out before the layout is handed to the printer.
        QCoreApplication::processEvents();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CountingWriter writer(&buffer);
        // The columns are 900 pixels wide together and the page is 400, so the view has to be
        // split. The height of 1200 is ample for six rows, so new pages come from the width.
        setUpWriter(&writer, 400, 1200);
        style->writer = &writer;
        const int pages = GridViewPrinter(f.view->layout()).print(&writer);
        // The style outlives the local writer, so the pointer is cleared before the writer is
        // destroyed and later drawing would compare against it.
        style->writer = nullptr;
        QVERIFY2(pages >= 2, QByteArray::number(pages).constData());
        int secondPartCells = 0;
        for (int c = 0; c < 6; ++c) {
            const QString caption = f.column(c)->caption();
            // A header is matched by its caption and may be recorded on more than one page if its
            // column crosses a page edge. Each such record is checked against the cells of its own
            // page.
            for (const PrintedItem &header : std::as_const(style->items)) {
                if (header.column != -1 || header.text != caption)
                    continue;
                int cells = 0;
                for (const PrintedItem &cell : std::as_const(style->items)) {
                    if (cell.column != c || cell.page != header.page)
                        continue;
                    // Both positions are device pixels on the same page, so they must be equal and
                    // not merely close.
                    QCOMPARE(cell.x, header.x);
                    ++cells;
                }
                // A header wholly on the page has its column's six cells below it.
                if (header.x >= 0 && header.x + 150 <= 400)
                    QCOMPARE(cells, 6);
                if (header.page > 0)
                    secondPartCells += cells;
            }
        }
        // Makes sure that cells were compared beyond the first page. Without it the loops could
        // pass on the first part alone, where a wrong offset between header and cells need not
        // show.
        QVERIFY(secondPartCells > 0);
    }

    // The printer is the caller's: printing leaves its resolution as it was.
    void printingKeepsThePrinterResolution()
    {
        QTemporaryDir dir;
        Fixture f(3, 2);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("kept.pdf")));
        // A value set by the caller after construction, so that restoring the printer's default
        // would be noticed as well.
        printer.setResolution(300);
        f.view->print(&printer);
        QCOMPARE(printer.resolution(), 300);
    }

    void printingATallRowEnds()
    {
        QTemporaryDir dir;
        Fixture f(3, 2);
        GridViewPrimitiveBase *layout = f.view->layout();
        // The stored height makes row 1 taller than a page, so it cannot be moved to the next page
        // as a whole and has to be continued there.
        layout->storeRowSize(f.view->getRow(1), 2500);
        // Confirms that the layout uses the height as stored. If it were cut down, the printing
        // below would no longer meet a tall row.
        QCOMPARE(layout->rowHeight(f.view->getRow(1), false), 2500);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("tall.pdf")));
        f.view->print(&printer);
        QFile file(dir.filePath(QStringLiteral("tall.pdf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const int count = pdfPageCount(file.readAll());
        // The lower bound shows that the tall row runs over several pages, the upper one that the
        // printing moves on through it and does not repeat pages.
        QVERIFY2(count >= 3 && count <= 6, QByteArray::number(count).constData());
    }
#endif
};

// Creates the QApplication that widgets need before running the slots. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_GridViewWorkflows)
#include "tst_gridviewworkflows.moc"
