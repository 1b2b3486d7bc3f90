// Receivers of the views' signals that delete the grid, its window or what it
// shows, while the user moves the focus, selects, scrolls, clicks and types in
// the table, card and tree views.
#include "viewstestsupport.h"

#include "commonstyle.h"
#include "graphiccontrol.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridfilterhistory.h"
#include "gridheaderpanelprimitive.h"
#include "gridheaderstyleoption.h"
#include "editorpopup.h"
#include "gridcellprimitive.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridmodelcontroller.h"
#include "gridrowprimitives.h"
#include "gridrowslayoutengine.h"
#include "gridshadebuttonprimitive.h"
#include "gridtreeview.h"
#include "gridprimitivehelpers.h"
#include "gridrowsprimitive.h"
#include "gridviewprimitivebase.h"
#include "pictureeditorwidget.h"

#include "gridsweepsupport.h"
#include "receiversweep.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QTextDocument>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>

using namespace ReceiverSweep;

// Data-driven slots that let the sweep engine disturb a live grid. Each _data function turns a
// list of SweepRow into test rows, and the slot then looks the row up again by name in runRow(),
// which builds a Sweep from viewFixture() and the row's cases. The fixture shows one grid in a
// window; the point helpers lay the view out and find a spot in its viewport, and the steps click,
// type or drag there. A record check on the model belongs to the fixture. QtTest runs slots in the
// order of declaration, so signalCoverage() has to stay at the end.
class tst_GridViewSweep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void cards_data();
    void cards();
    void tree_data();
    void tree();
    // Last: counts what the sweeps above reached.
    void signalCoverage();
};

namespace {

// Picks the grid class, the window's width and the shape of the model; only Tree gets child rows.
enum class Kind { Table, Cards, Tree };

// Top-level records, numbered 0 to 7. The cases address rows up to 4 and the tree's parents sit at
// 0 and 2, so fewer than five would leave steps without a target.
const int Rows = 8;

// What a fixture adds to the plain view, for the scenarios that need it.
enum Extra {
    // Each extra has a bit of its own, so that viewFixture() can test them one by one.
    NoExtras = 0,
    NewRowLine = 0x1,
    PreviewRows = 0x2, // each holding a link
    CaptionLink = 0x4, // on the first column's caption
    CellButtons = 0x8, // in the second column
    // Also puts a CommonStyle on the grid and its viewport, which headerCheckBoxPoint() then asks
    // for the box's place.
    CheckColumn = 0x10, // the third column's header check box
    Zoom = 0x20,
    RefusedRemoval = 0x40, // a model that keeps its rows
};
// No operators are declared for the flags, so two bare enumerators joined with | give an int that
// does not convert to Extras. Write Extras(Zoom) | PreviewRows to combine them.
Q_DECLARE_FLAGS(Extras, Extra)

// A model that refuses to remove rows, as a read-only source would.
class KeepingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Returns false without touching a row. The "refused removal" row of the cards depends on this
    // to get its error signal. Columns can still be removed, since only rows are held back.
    bool removeRows(int, int, const QModelIndex & = QModelIndex()) override { return false; }
};

// Every record carries its number in each field, so that a value written into
// another record shows: "r3", "v3", 3.
void fillRecord(QStandardItemModel *model, int row, int number, const QModelIndex &parent = QModelIndex())
{
    // The three fields derive from the number, not from the row, so a record can still be checked
    // after sorting or a removal has moved it. The second child of row 2 has the number 121 and
    // holds "r121", "v121" and 121.
    model->setData(model->index(row, 0, parent), QStringLiteral("r%1").arg(number));
    model->setData(model->index(row, 1, parent), QStringLiteral("v%1").arg(number));
    // Stored as an int, while checkRecords() compares its text: 121 reads back as "121".
    model->setData(model->index(row, 2, parent), number);
}

// The model comes back without a parent, so its lifetime is the caller's business; viewFixture()
// hands it to run.own().
QStandardItemModel *makeRecords(Kind kind, Extras extras)
{
    auto *model = extras.testFlag(RefusedRemoval) ? new KeepingModel(Rows, 3) : new QStandardItemModel(Rows, 3);
    for (int c = 0; c < 3; ++c)
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
    for (int r = 0; r < Rows; ++r) {
        fillRecord(model, r, r);
        // The preview shows the first field's "what's this" text: a link across its first line.
        if (extras.testFlag(PreviewRows))
            model->setData(model->index(r, 0), QStringLiteral("<a href=\"r%1\">LINKLINKLINKLINK</a>").arg(r),
                           Qt::WhatsThisRole);
    }
    if (kind == Kind::Tree) {
        // Rows 0 and 2 have two children each, numbered from 100.
        for (int parentRow : {0, 2}) {
            // Children hang on column 0, which is also where checkRecords() looks for them.
            const QModelIndex parent = model->index(parentRow, 0);
            // A fresh item has neither rows nor columns. Both must be inserted before index()
            // gives valid children for fillRecord(). They get the numbers 100 and 101 under row 0,
            // 120 and 121 under row 2, apart from the top level's 0 to 7.
            model->insertRows(0, 2, parent);
            model->insertColumns(0, 3, parent);
            for (int r = 0; r < 2; ++r)
                fillRecord(model, r, 100 + parentRow * 10 + r, parent);
        }
    }
    return model;
}

// Empty when every record still holds its own number in each field (or the
// text a scenario typed into its second field).
QString checkRecords(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    // Without a model there are no records to compare, so null passes as intact.
    if (!model)
        return QString();
    // Anchored at both ends, so a blank or retyped first field does not count as a record's name.
    // Static, so that the pattern is built once and not for each level of the recursion.
    static const QRegularExpression name(QStringLiteral("^r(\\d+)$"));
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex first = model->index(r, 0, parent);
        const QString id = first.data().toString();
        const QRegularExpressionMatch match = name.match(id);
        // Only a record with its three columns and its name can be judged. After "remove model
        // column" two columns are left and the first field reads "v3", so the row is passed over
        // instead of being reported as damaged.
        if (model->columnCount(parent) >= 3 && match.hasMatch()) {
            // The number as text, taken from the name: "r121" gives "121", and the other fields
            // must then read "v121" (or "typed") and "121".
            const QString n = match.captured(1);
            const QString value = model->index(r, 1, parent).data().toString();
            const QString number = model->index(r, 2, parent).data().toString();
            if ((value != QLatin1Char('v') + n && value != QLatin1String("typed")) || number != n)
                return QStringLiteral("record %1 holds \"%2\", \"%3\"").arg(id, value, number);
        }
        // Child records follow the same rule. The first mismatch ends the search, so the report
        // names one record even if several are wrong.
        if (model->hasChildren(first)) {
            const QString inner = checkRecords(model, first);
            if (!inner.isEmpty())
                return inner;
        }
    }
    return QString();
}

// Asked for anew at each use instead of being kept, because a receiver may delete the grid between
// two steps. Callers take null to mean that there is nothing left to act on.
GridBase *gridOf(Run &run)
{
    return run.component<GridBase>();
}

GridViewBase *viewOf(Run &run)
{
    GridBase *grid = gridOf(run);
    return grid ? grid->rootView() : nullptr;
}

// The widget that the steps send mouse and key events to. The point helpers return positions in
// its coordinates.
GraphicControl *viewportOf(Run &run)
{
    GridBase *grid = gridOf(run);
    return grid ? grid->gridViewport() : nullptr;
}

// Lays out what the next paint would, so that primitives are where the user sees them.
void settle(Run &run)
{
    // Pending events go first, since they may change the rows or delete the grid. The view is
    // looked up only afterwards for the same reason.
    run.processEvents();
    if (GridViewBase *view = viewOf(run)) {
        if (view->layout())
            view->layout()->updateLayout();
    }
}

// Does not lay anything out itself: the callers run settle() or paint() before it, or the item may
// be missing or stand at an old place. Null when the view, its layout or the row's item is not
// there.
GridRowLayoutItem *itemOf(Run &run, int row)
{
    GridViewBase *view = viewOf(run);
    GridRowsLayoutEngine *engine = view && view->layout() ? view->layout()->rowsLayoutEngine() : nullptr;
    return engine ? engine->findItem(row, false) : nullptr;
}

// The null point stands for "not on screen" in all the point helpers, and the steps do nothing
// with it. A primitive of 100 by 20 gives its local (50, 10), mapped to the viewport. Null, hidden
// and empty primitives are accepted.
QPoint centreOf(GraphicPrimitive *p)
{
    return p && p->visibility() && p->width() > 0 && p->height() > 0 ? p->mapToSite(QPoint(p->width() / 2, p->height() / 2))
                                                                     : QPoint();
}

// A group row has no data row of this type, so the cast fails and the result is the null point.
QPoint cellPoint(Run &run, int row, int column)
{
    settle(run);
    GridViewBase *view = viewOf(run);
    GridRowLayoutItem *item = itemOf(run, row);
    auto *data = item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
    return data && view ? centreOf(data->cell(view->getColumn(column))) : QPoint();
}

// The fraction fx says how far along the header the point lies: with a width of 200, 0.8 gives
// 160. The column move drops there, in the right part of the target header, and not on its middle.
QPoint headerPoint(Run &run, int column, double fx = 0.5)
{
    settle(run);
    GridViewBase *view = viewOf(run);
    GridColumnBase *c = view ? view->getColumn(column) : nullptr;
    GraphicPrimitive *p = c ? c->columnPrimitive() : nullptr;
    if (!p || !p->visibility())
        return QPoint();
    return p->mapToSite(QPoint(int(p->width() * fx), p->height() / 2));
}

// Settles first, so callers need not. Null for a row that is not laid out and for views whose rows
// are not cards.
GridCardDataRowPrimitive *cardOf(Run &run, int row)
{
    settle(run);
    GridRowLayoutItem *item = itemOf(run, row);
    return item ? dynamic_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
}

QPoint captionPoint(Run &run, int row, int column)
{
    // The card is fetched before the view because cardOf() handles events, and a view taken
    // earlier might be gone by then.
    GridCardDataRowPrimitive *card = cardOf(run, row);
    GridViewBase *view = viewOf(run);
    return card && view ? centreOf(card->caption(view->getColumn(column))) : QPoint();
}

QPoint removeButtonPoint(Run &run, int row)
{
    GridCardDataRowPrimitive *card = cardOf(run, row);
    return card ? centreOf(card->removeButton()) : QPoint();
}

// A first group row on screen.
QPoint groupRowPoint(Run &run)
{
    settle(run);
    GridViewBase *view = viewOf(run);
    if (!view)
        return QPoint();
    // Walks the view's rows from the top. A group row without a layout item is not laid out at the
    // moment, so the search goes on to the next one.
    for (int r = 0; r < view->getRowCount(); ++r) {
        if (view->getRow(r).type() != GridRow::GroupRow)
            continue;
        GridRowLayoutItem *item = itemOf(run, r);
        if (item && item->groupRow())
            return centreOf(item->groupRow());
    }
    return QPoint();
}

// Paints what the user would see: previews and cell buttons take their
// content after a paint.
void paint(Run &run)
{
    // Two passes: the first grab lets primitives pick up their content, settle() lays that out,
    // and the second pass paints and settles with the content in place. The window is asked for in
    // each pass, since handling events can delete it. The grabbed picture itself is thrown away.
    for (int i = 0; i < 2; ++i) {
        if (QWidget *window = run.window())
            window->grab();
        settle(run);
    }
}

// Expects an up-to-date layout, unlike cellPoint(); cellButtonPoint() paints before calling it.
GridTableCellPrimitive *tableCellOf(Run &run, int row, int column)
{
    GridViewBase *view = viewOf(run);
    GridRowLayoutItem *item = itemOf(run, row);
    auto *data = item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
    return data && view ? data->cell(view->getColumn(column)) : nullptr;
}

QPoint cellButtonPoint(Run &run, int row, int column)
{
    // The paint has to come before the button list is read, as an unpainted cell may have no
    // button graphics yet. An empty list gives the null point.
    paint(run);
    GridTableCellPrimitive *cell = tableCellOf(run, row, column);
    return cell && !cell->buttonGraphics().isEmpty() ? centreOf(cell->buttonGraphics().first()) : QPoint();
}

QPoint newRowPoint(Run &run)
{
    // Without the new row line there may be no primitive to aim at; centreOf() takes the null and
    // answers with the null point.
    settle(run);
    GridViewBase *view = viewOf(run);
    GridRowsPrimitiveAbstract *rows = view && view->layout() ? view->layout()->rowsPrimitive() : nullptr;
    return rows ? centreOf(rows->newRowPrimitive()) : QPoint();
}

// On the first characters of a preview's text, which is a link across its first line.
QPoint previewLinkPoint(Run &run, int row)
{
    // The preview's text is in place only after a paint, so this has to come before the item is
    // looked up.
    paint(run);
    GridRowLayoutItem *item = itemOf(run, row);
    auto *data = item ? dynamic_cast<GridDataRowPrimitive *>(item->dataRow()) : nullptr;
    GraphicPrimitive *preview = data ? data->previewRow() : nullptr;
    GraphicControl *viewport = viewportOf(run);
    if (!preview || !preview->visibility() || !viewport)
        return QPoint();
    // Measured with the viewport's font, so the estimate holds as long as the preview draws its
    // text in that font.
    const QFontMetricsF metrics(viewport->font());
    // The text starts inside a margin of three pixels, the document's own margin inside that.
    const int margin = 3 + qCeil(QTextDocument().documentMargin());
    return preview->mapToSite(QPoint(margin + qCeil(metrics.horizontalAdvance(QStringLiteral("LI"))),
                                     margin + qCeil(metrics.height() / 2)));
}

// Null unless the column has a visible header of this class, which spares the callers their own
// tests of visibility.
GridColumnPrimitive *headerOf(Run &run, int column)
{
    settle(run);
    GridViewBase *view = viewOf(run);
    GridColumnBase *c = view ? view->getColumn(column) : nullptr;
    auto *header = c ? dynamic_cast<GridColumnPrimitive *>(c->columnPrimitive()) : nullptr;
    return header && header->visibility() ? header : nullptr;
}

// The first point of the header, along its middle, that passes the test.
QPoint headerPointWhere(GridColumnPrimitive *header, const std::function<bool(const QPoint &)> &test)
{
    if (!header)
        return QPoint();
    // Steps one pixel at a time, so even a narrow target is hit. The test sees points in the
    // header's own coordinates, while the result is mapped to the viewport: a link from x = 30 to
    // 120 yields the point at 30.
    for (int x = 0; x < header->width(); ++x) {
        const QPoint p(x, header->height() / 2);
        if (test(p))
            return header->mapToSite(p);
    }
    return QPoint();
}

QPoint captionLinkPoint(Run &run, int column)
{
    GridColumnPrimitive *header = headerOf(run, column);
    if (!header)
        return QPoint();
    // Brings the caption's document up to date first; the document read below would otherwise not
    // have to match the caption just set.
    header->updateHtmlCaption();
    QTextDocument *caption = header->captionDocument();
    return caption ? headerPointWhere(header,
                                      [&](const QPoint &p) {
                                          // anchorAt() wants a point in the document, hence the
                                          // detour through mapToCaption(). It returns an empty
                                          // string where there is no link.
                                          return !caption->documentLayout()->anchorAt(header->mapToCaption(p)).isEmpty();
                                      })
                   : QPoint();
}

QPoint headerCheckBoxPoint(Run &run, int column)
{
    GridColumnPrimitive *header = headerOf(run, column);
    GraphicControl *viewport = viewportOf(run);
    if (!header || !viewport)
        return QPoint();
    // Filled in by the header itself, so that the style works out the box from the header's own
    // state and size.
    GridHeaderStyleOption option;
    header->initStyleOption(&option);
    // The middle of the check box's sub-control (its left edge borders on the
    // previous column's sizing grip).
    const QRect box = viewport->style()->subControlRect(GridHeaderSectionControl, &option, QStyle::SubControl(4), viewport);
    // An invalid rectangle becomes the null point, and the click is then left out.
    return box.isValid() ? header->mapToSite(box.center()) : QPoint();
}

// A click where the user sees the thing: after a move there, as the mouse comes.
void clickAt(Run &run, const QPoint &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Guarded, because the move alone can emit signals whose receiver deletes the grid. A null
    // position skips the click without a word: after a disruption the target may rightly be gone,
    // so a lost target shows only in the row's required signals.
    QPointer<GraphicControl> viewport = viewportOf(run);
    if (!viewport || pos.isNull())
        return;
    QTest::mouseMove(viewport, pos);
    if (!viewport)
        return;
    run.click(viewport, pos, Qt::LeftButton, modifiers);
}

void key(Run &run, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (GraphicControl *viewport = viewportOf(run))
        run.key(viewport, k, modifiers);
}

// Presses on from, moves past the start distance to to and releases there.
void dragTo(Run &run, const QPoint &from, const QPoint &to)
{
    // A receiver may delete the viewport at any stage of the drag, so each event is sent only
    // while it still exists. Both ends are worked out by the caller before the press, so columns
    // moving under the pointer do not shift the target.
    QPointer<GraphicControl> viewport = viewportOf(run);
    if (!viewport || from.isNull() || to.isNull())
        return;
    QTest::mouseMove(viewport, from);
    if (viewport)
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // A first short move of 12 pixels, just over Qt's default start distance of 10. It lets the
    // press turn into a drag before the pointer jumps to the target.
    if (viewport)
        QTest::mouseMove(viewport, from + QPoint(0, 12));
    if (viewport)
        QTest::mouseMove(viewport, to);
    if (viewport)
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    run.processEvents();
}

// Kind and extras are captured by value, because the sweep calls setUp after this function has
// returned. Each call of it builds a new window, grid and model.
Fixture viewFixture(Kind kind, Extras extras = NoExtras)
{
    Fixture fixture;
    fixture.setUp = [kind, extras](Run &run) {
        // Parent of the grid, the layout and the style, so that deleting the window takes them
        // along. The model stays outside this tree.
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        GridBase *grid = nullptr;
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
        QStandardItemModel *model = makeRecords(kind, extras);
        run.own(model);
        // Taken after setViewType(), so that the options below go to the view that is actually
        // shown.
        GridViewBase *view = grid->rootView();
        view->options().setSelectionPolicy(GridViewOptions::MultiRowSelection);
        // Makes the cards show the button that removeButtonPoint() looks for.
        if (kind == Kind::Cards)
            view->options().setRowRemoveEnabled(true);
        if (extras.testFlag(NewRowLine))
            view->options().setNewRowPlace(Orvane::AtEnd);
        if (extras.testFlag(PreviewRows)) {
            view->options().setPreviewRowEnabled(true);
            view->options().setPreviewRowHeight(40);
        }
        if (extras.testFlag(Zoom))
            view->options().setZoomEnabled(true);
        // The column settings below have to wait for this call: nothing else in the fixture gives
        // the view its columns.
        view->setModel(model);
        if (extras.testFlag(CaptionLink)) {
            // Gives the link caption room in the header, where captionLinkPoint() searches for it.
            view->getColumn(0)->setWidth(220);
            view->getColumn(0)->setHtmlCaption(QStringLiteral("<a href=\"caption\">LINKLINKLINK</a>"));
        }
        // If the second column is not a GridColumn the extra is silently dropped, and only the
        // row's required signal would tell.
        if (auto *column = qobject_cast<GridColumn *>(view->getColumn(1)); column && extras.testFlag(CellButtons))
            column->addButton(GridColumn::ClearButtonIcon);
        if (auto *column = qobject_cast<GridColumn *>(view->getColumn(2)); column && extras.testFlag(CheckColumn)) {
            column->setCheckable(true);
            // The header's check box comes with the suite's style.
            auto *style = new CommonStyle;
            // setStyle() does not take ownership, so the window has to. Children are deleted in
            // the order they were added, so the grid goes before the style it uses.
            style->setParent(window);
            grid->setStyle(style);
            // A style set on a widget does not reach its children, so the viewport, where the
            // headers are drawn, needs it as well.
            grid->gridViewport()->setStyle(style);
        }
        // As an application would, errors are answered without a message box.
        QObject::connect(view, &GridViewBase::error, view, [](ErrorEventArgs *args) { args->setHandled(true); });
        window->resize(kind == Kind::Cards ? 560 : 480, 260);
        window->show();
        // A failure leaves only this lambda, before the run has been told of the window, grid and
        // model.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Keyboard focus takes effect only in the active window, so activation comes before
        // setFocus().
        QApplication::setActiveWindow(window);
        grid->gridViewport()->setFocus();
        // A known starting cell: a first Down leads to row 1 and a first Tab to column 1, both
        // real changes of focus.
        view->setCellFocus(0, 0);
        run.setWindow(window);
        run.setComponent(grid);
        run.setModel(model);
        // The controller is neither window, component nor model, so it is added by itself; several
        // rows sweep its signals.
        run.addObject(view->modelController());
    };
    // Looks at the model the fixture made, also after "set other model" has given the view another
    // one.
    fixture.check = [](Run &run) { return checkRecords(run.model()); };
    // The grid owns its view and the view its controller: an application deletes the grid.
    fixture.ownedPart = [](const SignalInfo &info) { return !info.isWidget && !info.isModel; };
    fixture.disruptions = {
        resetModel(),
        GridSweep::removeFocusedRow(),
        GridSweep::removeFocusedColumn(),
        // The first model column: the one the rows are known by.
        {QStringLiteral("remove model column"),
         [](Run &run, const Emission &) {
             if (QAbstractItemModel *model = run.model())
                 model->removeColumn(0);
         },
         notFromModel},
        {QStringLiteral("set other model"),
         [](Run &run, const Emission &) {
             GridViewBase *view = viewOf(run);
             if (!view)
                 return;
             // Smaller than the first model, 3 by 2 against 8 by 3, so a row 4 or a column 2
             // remembered from before the switch is out of range. The run owns it, as it does the
             // first one.
             auto *other = new QStandardItemModel(3, 2);
             run.own(other);
             view->setModel(other);
         },
         notFromModel},
    };
    return fixture;
}

// The editing signals belong to the editors' sweeps; these sweeps are about
// the views' focus, selection, scrolling, columns and rows, their controller
// and model.
const char *const ViewSignals = "^(?!.*::(editor\\w*|relationConnecting)\\()"
                                "(Grid|CardGrid|TreeGrid|Grid\\w*View\\w*|GridModelController|"
                                "QStandardItemModel)::";

// The view is looked up when the step runs, not when the case is built, as no fixture exists at
// that time. If an earlier step lost the view, the call is left out and the scenario goes on.
Step api(std::function<void(GridViewBase *)> call)
{
    return [call](Run &run) {
        if (GridViewBase *view = viewOf(run)) {
            call(view);
            run.processEvents();
        }
    };
}

Step press(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [k, modifiers](Run &run) { key(run, k, modifiers); };
}

// After the action, the user goes on: the next field, and a paint.
QList<Step> goOn()
{
    // Tab makes the view work with whatever focus the disruption left behind, and the grab makes
    // it paint all its parts. State left stale by the action has a chance to show here instead of
    // going unnoticed.
    return {press(Qt::Key_Tab), [](Run &run) {
                if (QWidget *window = run.window())
                    window->grab();
            }};
}

// The steps of a case run in order on the same grid, so later ones build on the focus, selection
// and grouping of the earlier ones.
struct Case
{
    QString name;
    QList<Step> steps;
};

void addCases(Sweep &sweep, const QList<Case> &cases)
{
    for (const Case &c : cases)
        sweep.addScenario(c.name, c.steps + goOn());
}

Step clickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The point is worked out at the moment of the click, since earlier steps may have scrolled or
    // moved the cell.
    return [=](Run &run) { clickAt(run, cellPoint(run, row, column), modifiers); };
}

QList<Case> apiCases()
{
    // Moving from cell 0, 0 to 3, 1 changes the row and the column at once, which serves both
    // focus signals in FocusSignals; the second case serves selectionChanged.
    return {
        {QStringLiteral("setCellFocus"), {api([](GridViewBase *v) { v->setCellFocus(3, 1); })}},
        {QStringLiteral("select"),
         {api([](GridViewBase *v) { v->selectRow(2); }), api([](GridViewBase *v) { v->selectRowRange(1, 4); }),
          api([](GridViewBase *v) { v->selectRange(0, 2, 0, 1, Orvane::Toggle); }),
          api([](GridViewBase *v) { v->selectAll(); })}},
    };
}

Case scrollCase()
{
    // The last row is found from the row count, 7 in the plain table. Tab and Backtab form a pair,
    // one step forward and one back.
    return {QStringLiteral("scroll and navigate"),
            {api([](GridViewBase *v) { v->scrollToRow(v->getRow(v->getRowCount() - 1)); }),
             api([](GridViewBase *v) { v->navigateDown(); }), api([](GridViewBase *v) { v->navigatePageDown(); }),
             api([](GridViewBase *v) { v->navigateTab(); }), api([](GridViewBase *v) { v->navigateBacktab(); })}};
}

// The third field holds a different number in each record, so the eight records of the table fall
// into eight groups of one. Index 0 makes the column the first grouping level. Nothing happens if
// the view or the column is gone.
void groupByLastColumn(Run &run)
{
    if (auto *column = qobject_cast<GridColumn *>(viewOf(run) ? viewOf(run)->getColumn(2) : nullptr))
        column->setGroupIndex(0);
    run.processEvents();
}

void doubleClickGroupRow(Run &run)
{
    const QPoint pos = groupRowPoint(run);
    GraphicControl *viewport = viewportOf(run);
    if (!viewport || pos.isNull())
        return;
    // The move comes before the double-click and may already cost the grid its life; the raw
    // pointer is used again only while the guard holds.
    QPointer<GraphicControl> guard(viewport);
    QTest::mouseMove(viewport, pos);
    if (guard)
        run.doubleClick(viewport, pos);
}

void doubleClickCell(Run &run)
{
    // Row 2, column 1 lies away from the starting cell, so the double-click also moves the focus.
    const QPoint pos = cellPoint(run, 2, 1);
    QPointer<GraphicControl> viewport = viewportOf(run);
    if (!viewport || pos.isNull())
        return;
    QTest::mouseMove(viewport, pos);
    if (viewport)
        run.doubleClick(viewport, pos);
}

// A right click on a cell; the menu it opens is closed as soon as it shows.
void contextMenuOnCell(Run &run)
{
    const QPoint pos = cellPoint(run, 1, 1);
    QPointer<GraphicControl> viewport = viewportOf(run);
    if (!viewport || pos.isNull())
        return;
    // Started before the press, because a menu that runs its own event loop keeps the call that
    // opened it from returning. The timer fires within that loop and closes the menu. It repeats
    // every 10 ms, so a popup that appears later is closed too, and it stops when this function
    // ends.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    closer.start();
    QTest::mouseMove(viewport, pos);
    if (viewport)
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, pos);
    // What the window system sends after the press (QTest's press goes
    // straight to the widget, without it).
    if (viewport) {
        // Built with both the local and the global position, as a real event would carry them.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &event);
    }
    if (viewport)
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
    run.processEvents();
}

// A turn of the wheel with Ctrl held, over the rows.
Step ctrlWheel(int delta)
{
    return [delta](Run &run) {
        const QPoint pos = cellPoint(run, 1, 1);
        GraphicControl *viewport = viewportOf(run);
        if (!viewport || pos.isNull())
            return;
        // Only the vertical angle is set. Qt counts it in eighths of a degree, so 120 is one notch
        // of 15 degrees, and the zoom case turns one notch up and one back.
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        run.processEvents();
    };
}

Step clickWhere(std::function<QPoint(Run &)> where)
{
    // The function is called when the step runs, so it finds the target as it stands then. Any of
    // the point helpers fits once its row and column are bound.
    return [where](Run &run) { clickAt(run, where(run)); };
}

// One test row: a few scenarios that together take some seconds under the sanitizers.
struct SweepRow
{
    // The key by which runRow() finds the row again. It must be unique within its list, because
    // the first match wins.
    QString name;
    QList<Case> cases;
    // Names of signals without class or arguments; the whole list is passed to the sweep for each
    // part of the row.
    QStringList required;
    // A single flag converts by itself; the plain fixture is the default.
    Extras extras = NoExtras;
    // When set, the row sweeps only these signals (alternatives of a regular
    // expression), in one part: the ones its fixture's extras add, which the
    // other rows do not reach.
    QString only = QString();
};

const QStringList FocusSignals{QStringLiteral("focusRowChanged"), QStringLiteral("focusColumnChanged"),
                               QStringLiteral("selectionChanged")};

// Built once for the data function and again for each run, so the names must come out the same
// each time. Rows that need an extra also name their signals in the last field, with | between
// alternatives.
QList<SweepRow> tableRows()
{
    // In the expand rows collapseAll() follows the grouping, so that there is a closed group to
    // open. Only then does the focus go to row 0, the first group row, for Right to open it and
    // Down to step inside.
    return {
        {QStringLiteral("api"), apiCases(), FocusSignals},
        {QStringLiteral("scroll"), {scrollCase()}, FocusSignals},
        {QStringLiteral("keys"),
         {{QStringLiteral("Down"), {press(Qt::Key_Down)}}, {QStringLiteral("Tab"), {press(Qt::Key_Tab)}}},
         FocusSignals},
        {QStringLiteral("page keys"),
         {{QStringLiteral("Page Down"), {press(Qt::Key_PageDown)}},
          {QStringLiteral("End"), {press(Qt::Key_End), press(Qt::Key_Home)}}},
         FocusSignals},
        {QStringLiteral("more keys"),
         {{QStringLiteral("Ctrl+Space"), {press(Qt::Key_Space, Qt::ControlModifier)}},
          {QStringLiteral("Shift+Down"), {press(Qt::Key_Down, Qt::ShiftModifier)}},
          {QStringLiteral("F2, Escape, Enter"),
           {press(Qt::Key_F2), press(Qt::Key_Escape), press(Qt::Key_Return), press(Qt::Key_Return)}}},
         {QStringLiteral("focusColumnChanged"), QStringLiteral("selectionChanged")}},
        {QStringLiteral("clicks"),
         {{QStringLiteral("click"), {clickCell(2, 1)}},
          {QStringLiteral("Shift-click"), {clickCell(4, 2, Qt::ShiftModifier)}},
          {QStringLiteral("Ctrl-click"), {clickCell(0, 0, Qt::ControlModifier), clickCell(3, 0, Qt::ControlModifier)}}},
         {QStringLiteral("focusRowChanged"), QStringLiteral("cellClicked"), QStringLiteral("rowClicked"),
          QStringLiteral("selectionChanged")}},
        {QStringLiteral("headers"),
         {{QStringLiteral("sort"),
           {[](Run &run) { clickAt(run, headerPoint(run, 1)); }, [](Run &run) { clickAt(run, headerPoint(run, 1)); }}},
          {QStringLiteral("move"),
           {[](Run &run) { dragTo(run, headerPoint(run, 0), headerPoint(run, 2, 0.8)); }}}},
         {QStringLiteral("sortingChanged"), QStringLiteral("columnMoved"), QStringLiteral("columnClicked")}},
        {QStringLiteral("grouping"),
         {{QStringLiteral("group"), {groupByLastColumn}}},
         {QStringLiteral("groupingChanged"), QStringLiteral("startGrouping")}},
        {QStringLiteral("expand by double-click"),
         {{QStringLiteral("expand by double-click"),
           {groupByLastColumn, api([](GridViewBase *v) { v->collapseAll(); }), doubleClickGroupRow}}},
         {QStringLiteral("groupExpanded"), QStringLiteral("groupCollapsed")}},
        {QStringLiteral("expand by key"),
         {{QStringLiteral("expand by key"),
           {groupByLastColumn, api([](GridViewBase *v) { v->collapseAll(); }),
            api([](GridViewBase *v) { v->setCellFocus(0, 0); }), press(Qt::Key_Right), press(Qt::Key_Down),
            press(Qt::Key_Left)}}},
         {QStringLiteral("groupExpanding"), QStringLiteral("groupExpanded")}},
        {QStringLiteral("double-click"),
         {{QStringLiteral("double-click cell"), {doubleClickCell}}},
         {QStringLiteral("cellDblClicked")},
         NoExtras,
         QStringLiteral("cellDblClicked")},
        {QStringLiteral("context menu"),
         {{QStringLiteral("right click"), {contextMenuOnCell}}},
         {QStringLiteral("contextMenu")},
         NoExtras,
         QStringLiteral("contextMenu")},
        {QStringLiteral("zoom"),
         {{QStringLiteral("Ctrl+wheel"), {ctrlWheel(120), ctrlWheel(-120)}}},
         {QStringLiteral("zoomChanged")},
         Zoom,
         QStringLiteral("zoomChanged")},
        {QStringLiteral("new row"),
         {{QStringLiteral("click new row"), {clickWhere(newRowPoint)}}},
         {QStringLiteral("newRowEditorClicked")},
         NewRowLine,
         QStringLiteral("newRowEditorClicked")},
        {QStringLiteral("preview"),
         {{QStringLiteral("click preview link"), {clickWhere([](Run &run) { return previewLinkPoint(run, 1); })}}},
         {QStringLiteral("previewRowChanged"), QStringLiteral("previewLinkActivated")},
         PreviewRows,
         QStringLiteral("previewRowChanged|previewLinkActivated")},
        {QStringLiteral("caption link"),
         {{QStringLiteral("click caption link"), {clickWhere([](Run &run) { return captionLinkPoint(run, 0); })}}},
         {QStringLiteral("columnLinkActivated")},
         CaptionLink,
         QStringLiteral("columnLinkActivated")},
        {QStringLiteral("cell buttons"),
         {{QStringLiteral("click cell button"), {clickWhere([](Run &run) { return cellButtonPoint(run, 1, 1); })}}},
         {QStringLiteral("buttonClicked"), QStringLiteral("buttonStateChanged")},
         CellButtons,
         QStringLiteral("buttonClicked|buttonStateChanged")},
        {QStringLiteral("check column"),
         {{QStringLiteral("click header check box"),
           {clickWhere([](Run &run) { return headerCheckBoxPoint(run, 2); })}}},
         {QStringLiteral("toggled")},
         CheckColumn,
         QStringLiteral("toggled")},
    };
}

// The plain remove button is not listed here: cards_data() adds it as a row of its own with a
// narrower filter. The refused removal fits in, since it sweeps only the error signal.
QList<SweepRow> cardRows()
{
    // Right and Left walk the cards, Down and Up the fields of a card.
    return {
        {QStringLiteral("api"), apiCases(), FocusSignals},
        {QStringLiteral("scroll"), {scrollCase()}, FocusSignals},
        {QStringLiteral("keys"),
         {{QStringLiteral("Right"), {press(Qt::Key_Right)}}, {QStringLiteral("Down"), {press(Qt::Key_Down), press(Qt::Key_Up)}}},
         FocusSignals},
        {QStringLiteral("more keys"),
         {{QStringLiteral("Ctrl+Space"), {press(Qt::Key_Space, Qt::ControlModifier)}},
          {QStringLiteral("End"), {press(Qt::Key_End)}}},
         FocusSignals},
        {QStringLiteral("captions"),
         {{QStringLiteral("caption"), {[](Run &run) { clickAt(run, captionPoint(run, 1, 2)); }}},
          {QStringLiteral("Ctrl-click caption"),
           {[](Run &run) { clickAt(run, captionPoint(run, 3, 0), Qt::ControlModifier); }}}},
         FocusSignals},
        {QStringLiteral("cells"),
         {{QStringLiteral("cell"), {clickCell(2, 1)}}},
         {QStringLiteral("focusRowChanged"), QStringLiteral("cellClicked")}},
        {QStringLiteral("refused removal"),
         {{QStringLiteral("remove button"), {[](Run &run) { clickAt(run, removeButtonPoint(run, 0)); }}}},
         {QStringLiteral("error")},
         RefusedRemoval,
         QStringLiteral("error")},
    };
}

QList<SweepRow> treeRows()
{
    // Right on the tree column opens the node, Left closes it.
    return {
        {QStringLiteral("api"), apiCases() + QList<Case>{scrollCase()}, FocusSignals},
        {QStringLiteral("expand"),
         {{QStringLiteral("expand"), {api([](GridViewBase *v) {
                                          // Row 0 has two children, so once it is open the next
                                          // step down lands on a child and not on the second
                                          // top-level record.
                                          if (auto *tree = qobject_cast<GridTreeView *>(v))
                                              tree->expandRow(v->getRow(0));
                                      }),
                                      api([](GridViewBase *v) { v->navigateDown(); })}}},
         {QStringLiteral("focusRowChanged")}},
        {QStringLiteral("keys"),
         {{QStringLiteral("Right"), {press(Qt::Key_Right), press(Qt::Key_Down), press(Qt::Key_Left)}},
          {QStringLiteral("Down"), {press(Qt::Key_Down), press(Qt::Key_Right)}},
          {QStringLiteral("Page Down"), {press(Qt::Key_PageDown), press(Qt::Key_Space, Qt::ControlModifier)}}},
         FocusSignals},
        {QStringLiteral("clicks"),
         {{QStringLiteral("click"), {clickCell(1, 1), clickCell(3, 2, Qt::ShiftModifier)}},
          {QStringLiteral("sort"), {[](Run &run) { clickAt(run, headerPoint(run, 2)); }}}},
         {QStringLiteral("focusRowChanged"), QStringLiteral("cellClicked"), QStringLiteral("sortingChanged")}},
    };
}

// Each row runs in parts that split its signals between them, so that a test
// function stays short: together the parts sweep every pair of the row once.
// Each row emits signals of every part.
struct SignalPart
{
    const char *name;
    // A look-ahead without a "^" of its own. It takes up no characters, so the views' filter can
    // follow it and still match from the start of the name.
    const char *pattern;
};
// For example, GridViewBase::focusRowChanged( belongs to the first part,
// GridViewBase::cellClicked( to the second, and GridModelController::aboutToBeChanged( to the
// third. A pattern changed here needs its counterpart's negative look-ahead changed too, or
// signals are swept twice or not at all.
const SignalPart SignalParts[] = {
    {"focus", "(?=\\w+::focus\\w*Changed\\()"},
    {"selection and more", "(?!\\w+::focus\\w*Changed\\()(?!GridModelController::)"},
    {"controller before", "(?=GridModelController::aboutToBeChanged\\()"},
    {"controller after", "(?=GridModelController::)(?!GridModelController::aboutToBeChanged\\()"},
};

void addRows(const QList<SweepRow> &rows)
{
    // The column names must match the QFETCH variables in table(), cards() and tree().
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("part");
    for (const SweepRow &row : rows) {
        // Such a row gets a single entry with a complete filter: "zoomChanged" becomes
        // ^\w+::(zoomChanged)\( and the parenthesis at the end keeps longer names out.
        if (!row.only.isEmpty()) {
            QTest::addRow("%s", qPrintable(row.name)) << row.name << QStringLiteral("^\\w+::(%1)\\(").arg(row.only);
            continue;
        }
        // A row named "keys" becomes "keys: focus", "keys: selection and more" and so on, one for
        // each part.
        for (const SignalPart &part : SignalParts)
            QTest::addRow("%s: %s", qPrintable(row.name), part.name) << row.name << QString::fromLatin1(part.pattern);
    }
}

bool runRow(Kind kind, const QString &component, const QList<SweepRow> &rows, const QString &name,
            const QString &part, QString *report)
{
    for (const SweepRow &row : rows) {
        if (row.name != name)
            continue;
        // A fresh fixture recipe for each call, so extras of one row do not carry over to another.
        Sweep sweep(component, viewFixture(kind, row.extras));
        // The part's look-ahead first, then the views' own filter after its "^";
        // a row of its own signals has its whole filter in the part.
        sweep.setSignalFilter(row.only.isEmpty() ? QLatin1Char('^') + part + QString::fromLatin1(ViewSignals + 1) : part);
        addCases(sweep, row.cases);
        // The list goes in whole for each part, although the part's filter may leave some of these
        // signals out.
        sweep.requireSignals(row.required);
        // A filter that matches nothing would let the sweep end without having tried anything, so
        // at least one pair must have run.
        const bool ok = sweep.exec() && sweep.pairsRun() > 0;
        *report = sweep.report();
        return ok;
    }
    *report = QStringLiteral("no such row");
    // A name that is in no row fails the test instead of passing with nothing done.
    return false;
}

} // namespace

void tst_GridViewSweep::table_data()
{
    addRows(tableRows());
}

void tst_GridViewSweep::table()
{
    QFETCH(QString, row);
    QFETCH(QString, part);
    QString report;
    QVERIFY2(runRow(Kind::Table, QStringLiteral("table view"), tableRows(), row, part, &report), qPrintable(report));
}

void tst_GridViewSweep::cards_data()
{
    // Has to come first, as it adds the two columns that the extra row below fills.
    addRows(cardRows());
    // The part stays empty because cards() sets this row's filter itself.
    QTest::newRow("remove button") << QStringLiteral("remove button") << QString();
}

void tst_GridViewSweep::cards()
{
    QFETCH(QString, row);
    QFETCH(QString, part);
    QString report;
    if (row == QLatin1String("remove button")) {
        // Swept on the signal the button itself emits: what the row removal
        // emits is swept with the removal.
        Sweep remove(QStringLiteral("card view"), viewFixture(Kind::Cards));
        // The row is not in cardRows(), so it brings its own filter, limited to one signal of the
        // card view.
        remove.setSignalFilter(QStringLiteral("^GridCardView::rowRemoving\\("));
        addCases(remove, {{QStringLiteral("remove button"), {[](Run &run) { clickAt(run, removeButtonPoint(run, 0)); }}}});
        remove.requireSignals({QStringLiteral("rowRemoving")});
        QVERIFY2(remove.exec(), qPrintable(remove.report()));
        // The same guard against an empty sweep that runRow() has, needed here because this branch
        // does not go through it.
        QVERIFY(remove.pairsRun() > 0);
        // Without this return runRow() would look for the name in cardRows() and fail with "no
        // such row".
        return;
    }
    QVERIFY2(runRow(Kind::Cards, QStringLiteral("card view"), cardRows(), row, part, &report), qPrintable(report));
}

void tst_GridViewSweep::tree_data()
{
    addRows(treeRows());
}

void tst_GridViewSweep::tree()
{
    QFETCH(QString, row);
    QFETCH(QString, part);
    QString report;
    QVERIFY2(runRow(Kind::Tree, QStringLiteral("tree view"), treeRows(), row, part, &report), qPrintable(report));
}

// The public grid classes that declare signals: these sweeps reach the views'
// and the controller's; the filter and editor sweeps run in executables of
// their own, so what only they reach is named with them.
void tst_GridViewSweep::signalCoverage()
{
    // Starts from the signals these classes declare. Those that the sweeps above do not reach are
    // then listed with a reason, grouped by where they are swept or why they cannot come.
    SignalCoverage coverage(QStringLiteral("grid"),
                            {&GridViewBase::staticMetaObject, &GridModelController::staticMetaObject,
                             &GridColumn::staticMetaObject, &GridFilterHistory::staticMetaObject,
                             &PictureEditorWidget::staticMetaObject, &CustomComboBox::staticMetaObject,
                             &GridShadeButtonPrimitive::staticMetaObject});
    const QString filterSweep = QStringLiteral("swept in tst_gridfilterreceivers");
    // The names are plain strings put together at run time, so the compiler does not notice when a
    // signal is renamed.
    for (const char *name : {"columnFilterMenuUpdating", "columnFilterMenuUpdated", "columnVisibleChanged",
                             "editorValueToText", "filterActivated", "filterDeactivated"})
        coverage.unreachable(QStringLiteral("GridViewBase::") + QLatin1String(name), filterSweep);
    coverage.unreachable(QStringLiteral("GridShadeButtonPrimitive::clicked"), filterSweep);
    const QString editorSweep = QStringLiteral("swept in tst_grideditorreceivers");
    for (const char *name : {"editorStarting", "editorStarted", "editorEditModeChanged", "editorModifying",
                             "editorValidating", "editorPosting", "editorPosted", "editorStoping", "editorStoped",
                             "editorLinkActivated", "relationConnecting", "editorRepositoryCreated", "editorCreated",
                             "editorDestroying", "editorUpdated"})
        coverage.unreachable(QStringLiteral("GridViewBase::") + QLatin1String(name), editorSweep);
    // These carry their class in the name, because the list mixes two classes and has no common
    // prefix to add.
    for (const char *name : {"PictureEditorWidget::pictureChanged", "CustomComboBox::dataChanged"})
        coverage.unreachable(QLatin1String(name), editorSweep);
    const QString dataSweep = QStringLiteral("swept in tst_griddatasweep");
    for (const char *name : {"summaryFooterTextChanging", "summaryGroupTextChanging", "startDragDrop", "checkDragDrop",
                             "dragDrop", "endDragDrop"})
        coverage.unreachable(QStringLiteral("GridViewBase::") + QLatin1String(name), dataSweep);
    for (const char *name : {"aboutToBeSummaryCalculated", "summaryCompleted", "summaryProgress"})
        coverage.unreachable(QStringLiteral("GridModelController::") + QLatin1String(name), dataSweep);
    coverage.unreachable(QStringLiteral("GridFilterHistory::changed"), dataSweep);
    coverage.unreachable(QStringLiteral("GridViewBase::summaryCalculated"),
                         QStringLiteral("never emitted by this build: the controller's summaryCompleted() "
                                        "tells the end of a calculation"));
    for (const char *name : {"aboutToBeFiltered", "filterCompleted", "filterProgress"})
        coverage.unreachable(QStringLiteral("GridModelController::") + QLatin1String(name),
                             QStringLiteral("never emitted by this build: filtering runs in one pass, without "
                                            "progress or a cancel point"));
    // Open: no sweep fixture reaches these yet; each names what it needs. A
    // fixture that reaches one makes this check fail until its line goes.
    const QList<std::pair<const char *, const char *>> open{
    };
    // Adds nothing while the list is empty. An entry pairs a full signal name with what it needs,
    // and the second half completes the sentence "not swept yet: needs ...".
    for (const auto &entry : open)
        coverage.unreachable(QString::fromLatin1(entry.first),
                             QStringLiteral("not swept yet: needs ") + QString::fromLatin1(entry.second));
    // When the count cannot be judged the test is skipped with the coverage's own reason, which is
    // neither a pass nor a failure.
    if (!coverage.applicable())
        QSKIP(qPrintable(coverage.skipReason()));
    QVERIFY2(coverage.check(), qPrintable(coverage.report()));
}

// Creates the QApplication that the widgets need and runs the slots. The generated code is
// included below it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(tst_GridViewSweep)
#include "tst_gridviewsweep.moc"
