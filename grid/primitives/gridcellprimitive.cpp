/*
 * Draws the cells of a grid and routes mouse, key, wheel, tooltip and drag input to them, their
 * editors and their buttons. A press makes a click handler that the view's layout keeps; release
 * and double click fetch it there, move the focus through it and pass the event to the editor,
 * with the click signals last. A cell holds an editor of its own only for input or editing:
 * prepareInputEditor() makes it and queueEditorRelease() gives it back, and without one the
 * column's shared painter draws the value. Receivers of signals may delete a cell, hence the
 * guarded self pointers.
 */
#include "gridcellprimitive.h"

#include "gridcellpainter_p.h"

#include "effects.h"
#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcellbutton.h"
#include "gridcelldragobject.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "grideditorstyleoption.h"
#include "grideventargs.h"
#include "gridhitinfo.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridprimitivehelpers.h"
#include "gridtableview.h"
#include "gridthememanager.h"
#include "gridrowslayoutengine.h"
#include "gridrowsprimitive.h"
#include "gridviewaccess_p.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtCore/QSet>
#include <QtCore/QPointer>
#include <utility>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolTip>

#include <cmath>
#include <memory>

namespace {

// A copy of a mouse event at a cell-local point, not yet accepted.
std::unique_ptr<QMouseEvent> localMouseEvent(QMouseEvent *e, const QPoint &point)
{
    auto copy = std::make_unique<QMouseEvent>(e->type(), QPointF(point), e->scenePosition(), e->globalPosition(),
                                              e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
    // The constructor used above takes no timestamp, so it is carried over by hand.
    copy->setTimestamp(e->timestamp());
    // A new event starts out accepted. Clearing that lets the caller see afterwards whether the
    // editor took it, as mouseMoveEvent() does.
    copy->setAccepted(false);
    return copy;
}

// isSelected() answers false for every other kind, the new row for example.
bool isDataKind(int kind)
{
    return kind == GridRowLayoutItem::PinnedRowKind || kind == GridRowLayoutItem::DataRowKind
           || kind == GridRowLayoutItem::GroupRowKind;
}


// A cell button's hit names the cell it sits in.
void resolveCellButtonHit(GraphicPrimitive *primitive, int *row, int *column)
{
    GridTableCellPrimitive *cell = static_cast<GridTableCellButtonGraphic *>(primitive)->cell();
    *row = cell ? cell->gridRow().rowIndex() : -1;
    *column = cell ? cell->columnIndex() : -1;
}

} // namespace

// ---------------------------------------------------------------------------
// GridTableCellPrimitiveAbstract

GridTableCellPrimitiveAbstract::GridTableCellPrimitiveAbstract(GridViewBase *view, GraphicPrimitive *parent,
                                                               GridRowLayoutItem *item, GridColumnBase *column)
    : EmbedGraphicPrimitive(parent), m_view(view), m_column(column), m_item(item)
{
}

GridTableCellPrimitiveAbstract::~GridTableCellPrimitiveAbstract()
{
    endLife();
}

GridRow GridTableCellPrimitiveAbstract::gridRow() const
{
    return m_item ? m_item->row() : GridRow::empty();
}

int GridTableCellPrimitiveAbstract::columnIndex() const
{
    // A cell without a column reports the focused column, so a press on it moves the focus to its
    // row and keeps the current column. The answer is -1 when there is no controller to ask
    // either.
    if (m_column)
        return m_column->index();
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    return controller ? controller->focusedColumnIndex() : -1;
}

void GridTableCellPrimitiveAbstract::paintBackground(QPainter &painter, const GridEditorStyleOption &option)
{
    if (!m_view || !m_view->grid())
        return;
    const int policy = int(m_view->options().selectionPolicy());
    // Policies 1 and 3 count as row-wise here; isSelected() treats 2 and 4 as cell-wise.
    const bool rowWise = policy == 1 || policy == 3;
    QWidget *widget = orv_styleOptionWidget(m_view->grid(), rowWise);
    orv_setNoAnimation(widget, true);
    widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, widget);
    GraphicControl *ctrl = control();
    const bool newRowEditing = m_view->isNewRowEditing();
    // The focus frame gives way to an open editor. While a new row is being edited, only cells of
    // that row may show the frame.
    if (m_view->options().focusFrameEnabled() && (option.state & QStyle::State_HasFocus) && ctrl
        && ctrl->hasFocus() && !m_view->isEditing()
        && (!newRowEditing || (m_item && m_item->kind() == GridRowLayoutItem::NewRowKind))) {
        orv_drawFocusFrame(&painter, orv_cellGround(option), option.rect, ctrl);
    }
}

// The background is drawn at every paint, the content only when no fade is about to begin. If the
// cell was invalidated while an effect ran, the effect is restarted, or removed when no fade is
// due. With no effect and a fade due, a new effect starts. In the remaining cases the content is
// drawn, with the progress of a running effect as its opacity.
void GridTableCellPrimitiveAbstract::paintEvent(QPainter &painter)
{
    GridEditorStyleOption option;
    initStyleOption(option);
    paintBackground(painter, option);

    GridRowsLayoutEngine *engine = m_item ? m_item->engine() : nullptr;
    const bool fade = m_effectAllowed && engine && engine->isFastScrollEffect() && m_contextStale;
    Effects *fx = control() ? control()->effects() : nullptr;
    SmoothEffect *effect = fx ? fx->smoothEffect(this) : nullptr;
    // invalidateContext() sets m_effectPending, so the running effect belongs to a value that has
    // since gone out of date.
    if (effect && m_effectPending) {
        if (fade) {
            effect->start(300);
            m_effectPending = false;
            return;
        }
        // No fade is due for the new value, so the old effect is dropped and the content below is
        // drawn at full opacity.
        fx->removeSmoothEffect(effect);
        effect = nullptr;
    } else if (!effect && fade && fx) {
        auto *created = new SmoothEffect(this);
        created->start(300);
        m_effectPending = false;
        fx->addSmoothEffect(created);
        // Only the background is drawn this time and the value stays stale. The next paint finds
        // the effect with m_effectPending cleared, falls through and loads and draws the value, so
        // a cell scrolled away before then never runs updateContext().
        return;
    }
    if (m_contextStale)
        updateContext();
    if (effect) {
        const QSize size = boundedRect().size();
        if (effect->size() != size)
            effect->setSize(size.width(), size.height());
        painter.setOpacity(effect->progress());
        paintContent(painter, option);
        // Put back so that nothing drawn later with the same painter fades along with this cell.
        painter.setOpacity(1.0);
    } else {
        paintContent(painter, option);
    }
}

// Looks again for the primitive under the mouse, because the focus move just made may have changed
// what lies there. If it is another cell, that cell becomes the pressed one and point is rewritten
// in its coordinates. Otherwise point keeps the value the caller gave it and the answer is false.
bool GridTableCellPrimitiveAbstract::updatePressedPrimitive(QMouseEvent *e, QPoint &point)
{
    GraphicControl *ctrl = control();
    if (!ctrl)
        return false;
    GraphicPrimitive *hit = ctrl->hitTest(e->position().toPoint());
    auto *cell = orv_primitive_cast<GridTableCellPrimitiveAbstract>(hit);
    if (!cell || hit == ctrl->pressedGP())
        return false;
    ctrl->setPressedGP(hit);
    point = hit->mapFromSite(e->position().toPoint());
    return true;
}

bool GridTableCellPrimitiveAbstract::forwardsClickToEditor(bool startedEditing) const
{
    // An event that itself opened the editor reaches the editor only when the policy eats mouse events.
    return !(startedEditing && !m_view->checkActivationEditorPolicy(GridEditor::EatingMouseEvents));
}

void GridTableCellPrimitiveAbstract::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    // The event stays ignored even if an editor takes the press: GridTableCellPrimitive hands its
    // editor a copy, so the editor's acceptance does not reach this event.
    e->ignore();
    if (!m_view)
        return;
    GridViewPrimitiveBase *layout = m_view->layout();
    if (!layout)
        return;
    // A fresh handler for each press. It holds the row as a persistent row, so the release and the
    // double click still find the same row when the model has changed in between.
    auto *handler = new CellMouseClickHandler(m_view, gridRow(), columnIndex());
    layout->setClickHandler(handler);
    OrvGridViewAccess::setEditorStartedMarker(m_view, false);
    // With Ctrl held, or in a cell without a column, the handler passes SelectCurrentEvent in
    // place of a policy that activates by mouse press.
    const bool noActivation = !m_column || (e->modifiers() & Qt::ControlModifier);
    // Compared with the state after the handler has run: only an edit begun by this very press
    // marks the handler as having opened the editor, which the release and the double click read
    // later.
    const bool wasEditing = m_view->isEditing();
    const GraphicPrimitivePointer<GridTableCellPrimitiveAbstract> self(this);
    if (!handler->mousePress(e, noActivation) || !self)
        return;
    handler->setOpenedEditor(!wasEditing && m_view->isEditing());
    QPoint target = point;
    updatePressedPrimitive(e, target);
    if (!forwardsClickToEditor(handler->hasOpenedEditor()))
        return;
    // The pressed primitive may by now be another cell than this one; target is already in its
    // coordinates.
    if (GraphicControl *ctrl = control()) {
        if (auto *pressed = orv_primitive_cast<GridTableCellPrimitiveAbstract>(ctrl->pressedGP()))
            pressed->editorMousePressEvent(target, e);
    }
}

void GridTableCellPrimitiveAbstract::mouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    e->ignore();
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    CellMouseClickHandler *handler = layout ? layout->clickHandler() : nullptr;
    // A release counts only after a press or a double click that this handler has seen.
    // mouseRelease() clears both flags, so a stray second release ends here.
    if (!handler || (!handler->isPressed() && !handler->isDoubleClicked()))
        return;
    OrvGridViewAccess::setEditorStartedMarker(m_view, false);
    const bool noActivation = !m_column || (e->modifiers() & Qt::ControlModifier);
    const bool wasEditing = m_view->isEditing();
    // The release of a press that opened the editor is part of that opening.
    const bool pressOpened = handler->hasOpenedEditor();
    // The click signals go out last: their receivers may change the model or the columns and so delete
    // this cell, the editor and the handler.
    const GraphicPrimitivePointer<GridTableCellPrimitiveAbstract> self(this);
    CellMouseClickHandler::Click click = handler->mouseRelease(e, noActivation);
    if (self) {
        QPoint target = point;
        updatePressedPrimitive(e, target);
        if (forwardsClickToEditor(pressOpened || (!wasEditing && m_view->isEditing()))) {
            if (GraphicControl *ctrl = control()) {
                if (auto *pressed = orv_primitive_cast<GridTableCellPrimitiveAbstract>(ctrl->pressedGP()))
                    pressed->editorMouseReleaseEvent(target, e);
            }
        }
    }
    // Runs even when this cell is gone, because the click carries its own view, row and column.
    click.emitSignals();
}

void GridTableCellPrimitiveAbstract::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e)
{
    e->ignore();
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    CellMouseClickHandler *handler = layout ? layout->clickHandler() : nullptr;
    if (!handler)
        return;
    OrvGridViewAccess::setEditorStartedMarker(m_view, false);
    const bool noActivation = !m_column || (e->modifiers() & Qt::ControlModifier);
    const bool wasEditing = m_view->isEditing();
    const GraphicPrimitivePointer<GridTableCellPrimitiveAbstract> self(this);
    // A double click whose first press opened the editor is the opening
    // gesture: the value stays selected whole, as opening by Enter leaves it,
    // rather than the editor's widget (under the mouse by then) selecting a
    // word of it. The widget gets neither the second press (takesWidgetPress)
    // nor the double click.
    const bool pressOpened = handler->hasOpenedEditor();
    // The handler refuses during a drag, for any button but the left one, for a row that no longer
    // exists and when the focus could not be moved.
    if (!handler->mouseDoubleClick(e, noActivation) || !self)
        return;
    QPoint target = point;
    updatePressedPrimitive(e, target);
    if (!forwardsClickToEditor(pressOpened || (!wasEditing && m_view->isEditing()))) {
        // The gesture was used up by opening the editor, so the event is marked as handled
        // although no editor received it.
        if (pressOpened && m_view->isEditing())
            e->accept();
        return;
    }
    if (GraphicControl *ctrl = control()) {
        if (auto *pressed = orv_primitive_cast<GridTableCellPrimitiveAbstract>(ctrl->pressedGP()))
            pressed->editorMouseDoubleClickEvent(target, e);
    }
}

// ---------------------------------------------------------------------------
// CellMouseClickHandler

CellMouseClickHandler::CellMouseClickHandler(GridViewBase *view, const GridRow &row, int columnIndex)
    : m_view(view), m_row(new GridPersistentRow(row)), m_columnIndex(columnIndex)
{
}

CellMouseClickHandler::~CellMouseClickHandler()
{
    delete m_row;
}

GridRow CellMouseClickHandler::row() const
{
    return m_row->row();
}

// The answer tells the cell whether it may go on and pass the press to an editor. The left button
// moves the focus with a policy that may open an editor, the right button moves it with
// NotActivate, and other buttons leave it alone.
bool CellMouseClickHandler::mousePress(QMouseEvent *e, bool noActivation)
{
    m_pressed = true;
    GridViewPrimitiveBase *layout = m_view->layout();
    // This is the state that mouseRelease() and mouseDoubleClick() call dragging. The focus stays
    // where it is, but m_pressed is already set, so the release is still handled.
    if (layout && layout->control() && int(layout->control()->dragDropState()) == 2)
        return false;
    const GridRow r = row();
    if (e->button() == Qt::LeftButton) {
        GridModelController *controller = m_view->modelController();
        // Kept for the whole gesture, because the press itself moves the focus here and a later
        // step could not tell how things stood before. Example: with the focus on row 2, a first
        // click on row 4 stores false and its release uses ActivateByClickNoFocused; a second
        // click on the same cell stores true and its release uses ActivateByClickFocused.
        m_wasFocused = controller && r.isValid() && r.rowIndex() == controller->focusedRowIndex()
                       && m_view->focusedColumnIndex() == m_columnIndex;
        GridEditor::ActivationPolicyFlag policy = noActivation ? GridEditor::SelectCurrentEvent
                                                  : m_wasFocused ? GridEditor::ActivateByMousePressFocused
                                                                 : GridEditor::ActivateByMousePressNoFocused;
        return m_view->setCellFocus(r.rowIndex(), m_columnIndex, e->modifiers(), policy);
    }
    if (e->button() == Qt::RightButton) {
        // The flag is held around this one call only, so that the right button moves the focus
        // without replacing the selection.
        OrvGridViewAccess::setKeepSelection(m_view, true);
        const bool result = m_view->setCellFocus(r.rowIndex(), m_columnIndex, Qt::NoModifier, GridEditor::NotActivate);
        OrvGridViewAccess::setKeepSelection(m_view, false);
        return result;
    }
    return false;
}

CellMouseClickHandler::Click CellMouseClickHandler::mouseRelease(QMouseEvent *e, bool noActivation)
{
    const GridRow r = row();
    GridViewPrimitiveBase *layout = m_view->layout();
    const bool dragging = layout && layout->control() && int(layout->control()->dragDropState()) == 2;
    // After a double click mouseDoubleClick() has already dealt with the focus; a drag, Ctrl,
    // another button or a lost row leaves it alone too. The click is returned in all these cases.
    const bool focus = r.isValid() && !dragging && e->button() == Qt::LeftButton && !m_doubleClicked && !noActivation;
    // This handler belongs to the view's layout: a receiver of the focus move
    // (or of the editor it opens) may delete the view and the handler with it.
    Click click(m_view, *m_row, m_columnIndex, m_doubleClicked);
    // Both flags are reset before the focus moves, since the handler may not exist afterwards. The
    // click above has already copied m_doubleClicked.
    m_pressed = false;
    m_doubleClicked = false;
    const QPointer<GridViewBase> view(m_view);
    if (focus) {
        view->setCellFocus(r.rowIndex(), m_columnIndex, e->modifiers(),
                           m_wasFocused ? GridEditor::ActivateByClickFocused : GridEditor::ActivateByClickNoFocused);
    }
    // Fetched anew through the guarded pointer; the layout read at the top may have gone with its
    // view.
    layout = view ? view->layout() : nullptr;
    if (layout && layout->rowsPrimitive())
        layout->rowsPrimitive()->update();
    return click;
}

// Takes its own copy of the persistent row, so the click can outlive the handler that made it.
CellMouseClickHandler::Click::Click(GridViewBase *view, const GridPersistentRow &row, int columnIndex,
                                    bool doubleClicked)
    : m_view(view), m_row(std::make_unique<GridPersistentRow>(row)), m_columnIndex(columnIndex),
      m_doubleClicked(doubleClicked)
{
}

CellMouseClickHandler::Click::Click(Click &&) noexcept = default;
CellMouseClickHandler::Click::~Click() = default;

void CellMouseClickHandler::Click::emitSignals()
{
    // A click that was moved from has no row left and emits nothing.
    if (!m_view || !m_row)
        return;
    // The row is read again for each signal: a receiver of the first may have removed it.
    RowClickEventArgs rowArgs(m_row->row());
    if (m_doubleClicked)
        Q_EMIT m_view->rowDblClicked(&rowArgs);
    else
        Q_EMIT m_view->rowClicked(&rowArgs);
    // A receiver of the row signal may have deleted the view.
    if (!m_view)
        return;
    CellClickEventArgs cellArgs(GridCell(m_row->row(), m_columnIndex));
    if (m_doubleClicked)
        Q_EMIT m_view->cellDblClicked(&cellArgs);
    else
        Q_EMIT m_view->cellClicked(&cellArgs);
}

bool CellMouseClickHandler::mouseDoubleClick(QMouseEvent *e, bool noActivation)
{
    // Set ahead of the checks that can fail, so the release reports a double click even when the
    // focus was not moved.
    m_doubleClicked = true;
    GridViewPrimitiveBase *layout = m_view->layout();
    const bool dragging = layout && layout->control() && int(layout->control()->dragDropState()) == 2;
    const GridRow r = row();
    if (dragging || e->button() != Qt::LeftButton || !r.isValid())
        return false;
    // True without a focus move: the cell may still hand the double click to an editor that is
    // there.
    if (noActivation)
        return true;
    return m_view->setCellFocus(r.rowIndex(), m_columnIndex, e->modifiers(),
                                m_wasFocused ? GridEditor::ActivateByDblClickFocused
                                             : GridEditor::ActivateByDblClickNoFocused);
}

// ---------------------------------------------------------------------------
// GridTableCellPrimitive

GridTableCellPrimitive::GridTableCellPrimitive(GridViewBase *view, GraphicPrimitive *parent,
                                               GridRowLayoutItem *item, GridColumnBase *column)
    : GridTableCellPrimitiveAbstract(view, parent, item, column)
{
    setId(GridHitInfo::Cell);
    createButtonGraphics();
}

GridTableCellPrimitive::~GridTableCellPrimitive()
{
    endLife();
    setWidget(nullptr);
    // Goes through resetEditor() rather than a plain delete, so the view ends editing and
    // receivers of editorDestroying hear of the editor while it still exists.
    resetEditor();
    qDeleteAll(m_buttons);
    m_buttons.clear();
}

// Only a GridColumn has buttons; a cell of another column kind gets none. The graphics keep the
// order of the column's list, because the position in m_buttons is the button number that
// buttonStateChanged and buttonClicked report.
void GridTableCellPrimitive::createButtonGraphics()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    auto *column = qobject_cast<GridColumn *>(m_column);
    if (!column)
        return;
    for (GridCellButton *button : column->buttons())
        m_buttons.append(new GridTableCellButtonGraphic(this, button));
}

void GridTableCellPrimitive::paintEvent(QPainter &painter)
{
    // Tells createEditor() and emitButtonStates(), both reached from inside the paint, to put
    // their signals off until it is over.
    m_painting = true;
    GridTableCellPrimitiveAbstract::paintEvent(painter);
    m_painting = false;
}

void GridTableCellPrimitive::emitButtonStates()
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    if (!column || m_buttons.isEmpty())
        return;
    if (m_painting) {
        // A receiver may change the model: it runs after this paint, never inside it.
        if (m_buttonStatesQueued)
            return;
        // Further paints before the timer fires queue nothing more. One timer is enough because
        // the states are asked for when it runs, not now.
        m_buttonStatesQueued = true;
        QTimer::singleShot(0, column, [this, self = GraphicPrimitivePointer<GridTableCellPrimitive>(this)]() {
            if (!self)
                return;
            m_buttonStatesQueued = false;
            emitButtonStates();
            // The receivers of the states may have deleted the grid, this cell with it.
            if (self)
                update();
        });
        return;
    }
    const GridRow row = gridRow();
    const int index = columnIndex();
    // The loop runs over a copy, since a receiver may rebuild m_buttons while it is under way.
    const QList<GridTableCellButtonGraphic *> buttons = m_buttons;
    const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
    for (int i = 0; i < buttons.size(); ++i) {
        CellButtonEventArgs args(row, index, i);
        Q_EMIT column->buttonStateChanged(&args);
        if (!self)
            return;
        // args comes back with the state the receiver chose. The position is checked against the
        // current list, which may have become shorter.
        if (i < m_buttons.size())
            m_buttons.at(i)->setEnabled(args.isEnabled());
    }
}

void GridTableCellPrimitive::resetEditor()
{
    if (!m_editor)
        return;
    // The view must not keep an editor that goes away (its column removed, its repository replaced):
    // editing ends first.
    if (m_view && m_view->activeEditor() == m_editor)
        m_view->cancelEditing();
    // The widget came from the editor's getCellWidget(), so the cell lets go of it before the
    // editor is deleted.
    setWidget(nullptr);
    GridEditor *editor = m_editor;
    // Cleared before the signal, so a receiver that gets back here finds nothing to delete.
    m_editor = nullptr;
    // Receivers may delete the grid (and this cell) or change its model or columns.
    const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
    if (m_view)
        Q_EMIT m_view->editorDestroying(editor);
    // Deleted through the local pointer, and also when a receiver has deleted this cell, because
    // the cell had given up the editor before the signal.
    delete editor;
    if (!self)
        return;
    // The next paint makes the column's new editor and loads the value into it.
    m_contextStale = true;
    update();
}

// Returns the cell's editor, made on first need; null when the column has no repository or the
// repository makes no editor. No value is loaded here: that is left to updateContext().
GridEditor *GridTableCellPrimitive::createEditor()
{
    if (m_editor)
        return m_editor;
    auto *column = qobject_cast<GridColumn *>(m_column);
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    if (!repository)
        return nullptr;
    m_editor = repository->createEditor();
    if (!m_editor)
        return nullptr;
    m_editor->initEditor(repository, this);
    m_editor->setEditMode(false);
    // prepareInputEditor() sets m_painting as well, so an editor made for an input event is also
    // announced later. The editor is the timer's context: if it is deleted before the timer fires,
    // it is not announced.
    if (m_view && m_painting) {
        // A receiver may change the model and so delete this cell: it runs after this paint, never inside it.
        QTimer::singleShot(0, m_editor, [view = QPointer<GridViewBase>(m_view), editor = m_editor]() {
            if (view)
                Q_EMIT view->editorCreated(editor);
        });
    } else if (m_view) {
        Q_EMIT m_view->editorCreated(m_editor);
    }
    return m_editor;
}

// Marks the value as out of date without reading it; a later paint loads it through
// updateContext(). m_effectAllowed permits paintEvent() to fade the new value in, which takes a
// fresh row item and a view whose applyingStates count is zero.
void GridTableCellPrimitive::invalidateContext()
{
    m_contextStale = true;
    m_effectPending = true;
    m_effectAllowed = m_view && OrvGridViewAccess::applyingStates(m_view) == 0 && m_item && m_item->isFresh();
    queueEditorRelease();
}

void GridTableCellPrimitive::queueEditorRelease()
{
    if (!m_editor || !m_view || m_releaseQueued || m_editor->isEditMode())
        return;
    // An editor made for input goes back once the cell is idle, so the column's shared editor paints it
    // again. Never now: this may run inside the editor's own signal.
    m_releaseQueued = true;
    // Whether the cell is idle is judged when the timer runs, so a cell the mouse has entered
    // again by then keeps its editor.
    QTimer::singleShot(0, m_view, [this, self = GraphicPrimitivePointer<GridTableCellPrimitive>(this)]() {
        if (!self)
            return;
        m_releaseQueued = false;
        releaseIdleEditor();
    });
}

// Idle means no edit mode, no embedded widget, no focus, no mouse over the cell or its buttons,
// and an editor that is not the view's active one. When a test fails nothing is queued again here;
// the next mouse-out, focus-out or invalidation makes a new attempt.
void GridTableCellPrimitive::releaseIdleEditor()
{
    if (!m_editor || m_editor->isEditMode() || widget() || hasFocus() || isMouseOverRecursive())
        return;
    if (m_view && m_view->activeEditor() == m_editor)
        return;
    GridEditor *editor = m_editor;
    m_editor = nullptr;
    // Receivers may delete the grid (and this cell) or change its model or columns.
    const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
    if (m_view)
        Q_EMIT m_view->editorDestroying(editor);
    delete editor;
    if (!self)
        return;
    // Makes the next paint run updateContext(), which finds no editor, asks for the button states
    // and leaves the value to the shared painter.
    m_contextStale = true;
    update();
}

// Answers whether the caller may pass input to m_editor, making and loading the editor first if
// there is none. It is false when an embedded widget covers the cell, when the row is invalid,
// when no editor could be made and when the model hides the value. After false the cell itself may
// be gone, so a caller that goes on to use members needs a guard of its own.
bool GridTableCellPrimitive::prepareInputEditor()
{
    if (widget())
        return false;
    if (!m_editor) {
        if (!gridRow().isValid())
            return false;
        // Receivers of the new editor's signals run after this event, never inside it.
        // Receivers of its loaded value (editorUpdated) may delete the grid, this cell with it.
        const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
        // m_painting is borrowed here as the switch that defers signals. The old value is
        // restored, not simply set to false, in case a paint is under way.
        const bool painting = m_painting;
        m_painting = true;
        createEditor();
        if (m_editor)
            updateContext();
        if (!self)
            return false;
        m_painting = painting;
    }
    // The widget is tested once more because updateContext() may just have embedded the editor's
    // own.
    return m_editor && !widget() && m_editor->isVisible();
}

int GridTableCellPrimitive::contentIndent() const
{
    return m_leadingInset;
}

// The same test as at the end of prepareInputEditor(), but without making an editor: a mouse that
// is leaving the cell is no reason for a new one.
bool GridTableCellPrimitive::editorAcceptsInput() const
{
    return m_editor && !widget() && m_editor->isVisible();
}

// A popup of the editor's widget (a drop-down list, a calendar, a memo) is open.
static bool popupOpen(const QWidget *widget)
{
    if (!widget)
        return false;
    // Goes from the active popup up through its parents. Meeting the cell's widget on the way
    // shows that the popup belongs to this editor and not to some other part of the program.
    for (const QWidget *popup = QApplication::activePopupWidget(); popup; popup = popup->parentWidget()) {
        if (popup == widget)
            return true;
    }
    return false;
}

// Brings the embedded widget, the loaded value and the button states in line with the model.
// Outside edit mode the display role is loaded each time. In edit mode the edit role is used, and
// only as long as the editor reports no change by the user.
void GridTableCellPrimitive::updateContext()
{
    // Cleared first, so an invalidation made by a receiver during the load is kept for the next
    // paint.
    m_contextStale = false;
    const GridRow row = gridRow();
    if (!row.isValid())
        return;
    // Without an editor of its own the column's shared editor loads the value as it paints.
    GridEditor *editor = m_editor;
    if (!editor) {
        setWidget(nullptr);
        emitButtonStates();
        return;
    }
    GridModelDataBinding *binding = dataBinding();
    const QModelIndex index = binding ? row.modelIndex(binding->column()) : QModelIndex();
    const int flags = index.isValid() && index.model() ? int(index.model()->flags(index)) : 0;
    // A model hides a cell's value with this flag.
    editor->setVisible(!(flags & 0x10000));
    if (!editor->isVisible()) {
        setWidget(nullptr);
        return;
    }
    setWidget(editor->getCellWidget());
    QVariant value;
    // Receivers of the loaded value may delete the grid, this cell with it.
    const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
    if (!editor->isEditMode()) {
        // Forgets what the last edit loaded, so the next edit loads its value even if it equals
        // the earlier one.
        m_editLoaded = false;
        if (binding)
            binding->getValue(row, binding->displayRole(), value);
        editor->updateContext(value);
    } else if (!editor->isContextModified()) {
        if (binding)
            binding->getValue(row, binding->editRole(), value);
        // The user works the open editor (a list or calendar opened, nothing picked yet): a change
        // elsewhere in the model leaves it alone, and even its own value does not tear an open popup down.
        const bool same = m_editLoaded && m_editLoadedIndex == index && m_editLoadedValue == value;
        // Example: editing opens on 5 and loads it. A model change elsewhere finds 5 again, so
        // same is true and the editor is left alone. When the model then holds 7, it is loaded,
        // unless the editor's popup is open; in that case 5 stays until a later call finds the
        // popup closed. The first load of an edit ignores the popup, because m_editLoaded is still
        // false.
        if (!same && !(m_editLoaded && popupOpen(editor->getCellWidget()))) {
            m_editLoaded = true;
            m_editLoadedIndex = index;
            m_editLoadedValue = value;
            editor->updateContext(value);
        }
    }
    if (!self)
        return;
    emitButtonStates();
}

void GridTableCellPrimitive::initStyleOption(GridEditorStyleOption &option)
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    const int alignment = repository ? int(repository->alignment()) : int(Qt::AlignCenter);
    if (m_item)
        m_item->initCellStyleOption(&option, dataBinding(), columnIndex(), isMouseOver(), isEnabled(),
                                    boundedRect(), alignment);
    option.index = modelIndex();
    option.viewItemPosition = QStyleOptionViewItem::Invalid;
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    // With grid lines the position stays Invalid. Without them the style learns whether the cell
    // begins, ends or fills the row, which lets it draw neighbouring cells as one bar.
    if (layout && m_column && layout->metrics().verticalLineWidth <= 0 && layout->metrics().horizontalLineWidth <= 0) {
        const bool first = m_column->isShowingFirst();
        const bool last = m_column->isShowingLast();
        option.viewItemPosition = first && last ? QStyleOptionViewItem::OnlyOne
                                  : first       ? QStyleOptionViewItem::Beginning
                                  : last        ? QStyleOptionViewItem::End
                                                : QStyleOptionViewItem::Middle;
    }
}

// There are three ways to draw: an embedded widget through the base class, the column's shared
// editor when the cell has none, or else the cell's own editor. Changing option.rect is harmless
// to the background, which has been painted already.
void GridTableCellPrimitive::paintContent(QPainter &painter, GridEditorStyleOption &option)
{
    if (widget()) {
        EmbedGraphicPrimitive::paintEvent(painter);
        return;
    }
    if (!m_editor) {
        option.rect = widgetRect();
        if (GridCellPainter *shared = GridCellPainter::of(qobject_cast<GridColumn *>(m_column)))
            shared->paint(this, painter, option);
        return;
    }
    // updateContext() clears the visibility when the model hides the value; the cell then shows
    // its background only.
    if (!m_editor->isVisible())
        return;
    // The option is this paint's own: the editor draws in the widget rectangle.
    option.rect = widgetRect();
    m_editor->paintEvent(painter, option);
}

// Lays out the buttons and the content and moves the button animation on by one step. The first
// loop decides which buttons show and how wide each one is now, the sums become the widget's
// margins, and the second loop places the buttons. As long as a width is still changing, a timer
// is started whose timeoutEvent() comes back here.
void GridTableCellPrimitive::updateCellLayout()
{
    m_laidOut = true;
    int leadingSum = contentIndent();
    int trailingSum = 0;
    bool animating = false;
    // A button under the mouse counts as the cell being hovered; otherwise a mouse-over button
    // would hide as soon as the mouse reached it.
    bool hovered = isMouseOver();
    for (GridTableCellButtonGraphic *graphic : std::as_const(m_buttons))
        hovered = hovered || graphic->isMouseOver();
    GridModelController *controller = m_view ? m_view->modelController() : nullptr;
    for (GridTableCellButtonGraphic *graphic : std::as_const(m_buttons)) {
        GridCellButton *button = graphic->button();
        const int full = button ? button->width() : 0;
        // -1 stands for a button that no longer exists. It matches no case, so its graphic is
        // hidden and takes no width.
        const int policy = button ? int(button->activatePolicy()) : -1;
        bool show = false;
        switch (policy) {
        case GridColumn::FixedPolicy:
        case GridColumn::FluentFixedPolicy:
            show = true;
            break;
        case GridColumn::MouseOverPolicy:
        case GridColumn::FluentMouseOverPolicy:
            show = hovered;
            break;
        case GridColumn::FocusPolicy:
        case GridColumn::FluentFocusPolicy:
            show = controller && controller->isCellFocused(gridRow(), columnIndex());
            break;
        default:
            break;
        }
        const bool fluent = policy == GridColumn::FluentFixedPolicy || policy == GridColumn::FluentMouseOverPolicy
                            || policy == GridColumn::FluentFocusPolicy;
        if (show) {
            graphic->setShown(true);
            // A fluent button grows by 2 pixels a call, any other jumps to its full width. With a
            // full width of 20 the steps are 2, 4 and so on up to 20, ten calls in all, and the
            // button becomes visible only at 20: the room opens first, then the button appears.
            graphic->setCurrentWidth(fluent ? qMin(full, graphic->currentWidth() + 2) : full);
            graphic->setVisibility(!fluent || graphic->currentWidth() >= full);
            if (graphic->currentWidth() < full)
                animating = true;
        } else {
            graphic->setShown(false);
            graphic->setVisibility(false);
            // The button disappears at once, but its room closes by 2 pixels a call whatever the
            // policy is, so the content slides back instead of jumping.
            graphic->setCurrentWidth(qMax(0, graphic->currentWidth() - 2));
            if (graphic->currentWidth() > 0)
                animating = true;
        }
        // Position 1 is the leading side; any other value, and a missing button, counts as
        // trailing. The second loop must make the same choice, or the margins would not match the
        // buttons.
        if (button && int(button->position()) == 1)
            leadingSum += graphic->currentWidth();
        else
            trailingSum += graphic->currentWidth();
    }
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    const int vertical = layout ? layout->metrics().verticalLineWidth : 0;
    const int horizontal = layout ? layout->metrics().horizontalLineWidth : 0;
    setBorder(0, vertical, 0, horizontal);
    if (m_view)
        setBorderPen(m_view->options().gridLinePen());
    const QRect b = boundedRect();
    GridEditorStyleOption option;
    if (m_item)
        m_item->initCellStyleOption(&option, dataBinding(), columnIndex(), isMouseOverRecursive(), true, b, 0);
    QRect t = b;
    if (control())
        t = control()->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, control());
    // Each margin adds the room for buttons and indent to the padding the style leaves around
    // text. Example: the cell spans x 0 to 99, the text rectangle 3 to 96, and the trailing
    // buttons take 20. The left margin is then 3 and the right one 20 + (99 - 96) = 23.
    setWidgetMargins(leadingSum + (t.left() - b.left()), t.top() - b.top(), trailingSum + (b.right() - t.right()),
                     b.bottom() - t.bottom());
    int leadingX = contentIndent() + t.left();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. With a right edge of
    // 96 and 20 pixels of trailing buttons the first one starts at 77, and a button 20 wide ends
    // exactly at 96.
    int trailingX = t.right() + 1 - trailingSum;
    for (GridTableCellButtonGraphic *graphic : std::as_const(m_buttons)) {
        GridCellButton *button = graphic->button();
        const int full = button ? button->width() : 0;
        if (button && int(button->position()) == 1) {
            // The rectangle gets the full width even while the animation has opened only part of
            // it. The button is invisible in that state, so it is never seen overlapping the
            // content.
            graphic->setRect(QRect(leadingX, t.top(), full, t.height()));
            leadingX += full;
        } else {
            graphic->setRect(QRect(trailingX, t.top(), full, t.height()));
            trailingX += full;
        }
    }
    if (animating && control() && control()->effects())
        control()->effects()->startTimeout(this, 10);
}

// Gives an embedded widget the font that the cell would be painted with, so that it matches the
// painted cells around it.
void GridTableCellPrimitive::updateWidgetFont()
{
    QWidget *w = widget();
    if (!w)
        return;
    GridEditorStyleOption option;
    initStyleOption(option);
    if (w->font() != option.font)
        w->setFont(option.font);
}

void GridTableCellPrimitive::wheelEvent(const QPoint &point, QWheelEvent *e)
{
    if (!prepareInputEditor())
        return;
    QWheelEvent copy(QPointF(point), e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(),
                     e->modifiers(), e->phase(), e->inverted(), e->source(), e->pointingDevice());
    copy.setTimestamp(e->timestamp());
    // The editor's answer stays in the copy and is not carried back to the original wheel event.
    copy.setAccepted(false);
    m_editor->wheelEvent(&copy);
}

void GridTableCellPrimitive::focusInEvent(QFocusEvent *e)
{
    EmbedGraphicPrimitive::focusInEvent(e);
    if (m_editor && m_editor->isVisible())
        m_editor->focusInEvent(e);
}

void GridTableCellPrimitive::focusOutEvent(QFocusEvent *e)
{
    EmbedGraphicPrimitive::focusOutEvent(e);
    if (m_editor && m_editor->isVisible())
        m_editor->focusOutEvent(e);
    // Without the focus the editor may now be idle; the timer behind this call decides.
    queueEditorRelease();
}

void GridTableCellPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *e)
{
    const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
    const bool input = prepareInputEditor();
    if (!self)
        return;
    if (input) {
        auto copy = localMouseEvent(e, point);
        m_editor->mouseMoveEvent(copy.get());
        // An editor that takes the move for itself keeps the focus from following the mouse.
        if (copy->isAccepted())
            return;
    }
    if (!m_view || !m_view->options().isFocusFollowsMouse() || !m_column)
        return;
    const GridRow row = gridRow();
    // Without this test each mouse move inside the focused cell would set the focus again.
    if (row.rowIndex() == m_view->focusedRowIndex() && columnIndex() == m_view->focusedColumnIndex())
        return;
    // While a new row is being edited only the column may follow the mouse, so that passing over
    // other rows does not move the focus out of the new one.
    if (m_view->isNewRowEditing())
        m_view->setFocusedColumnIndex(columnIndex(), Qt::NoModifier, GridEditor::OtherMouseEvents);
    else
        m_view->setCellFocus(row.rowIndex(), columnIndex(), Qt::NoModifier, GridEditor::OtherMouseEvents);
}

void GridTableCellPrimitive::mouseOverEvent(const QPoint &point)
{
    // Lets the mouse-over buttons appear, and comes before prepareInputEditor(), after which this
    // cell may be gone.
    updateCellLayout();
    const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
    const bool input = prepareInputEditor();
    if (!self)
        return;
    if (input) {
        const QPointF p(point);
        // The local point stands in for the scene and global positions as well, so an editor can
        // rely only on the local one.
        QEnterEvent enter(p, p, p);
        m_editor->mouseOverEvent(&enter);
    }
    if (m_item)
        m_item->updatePrimitives();
}

void GridTableCellPrimitive::mouseOutEvent()
{
    updateCellLayout();
    if (editorAcceptsInput())
        m_editor->mouseOutEvent();
    queueEditorRelease();
    if (m_item)
        m_item->updatePrimitives();
}

void GridTableCellPrimitive::keyPressEvent(QKeyEvent *e)
{
    if (widget())
        return;
    if (prepareInputEditor()) {
        // Ignored first, so that the event ends up accepted only if the editor takes the key.
        // Unlike the mouse handlers, this one passes the original event and not a copy.
        e->ignore();
        m_editor->keyPressEvent(e);
    }
}

void GridTableCellPrimitive::toolTipEvent(const QPoint &, QHelpEvent *e)
{
    if (!widget() && !prepareInputEditor())
        return;
    if (!m_editor || !m_editor->isVisible())
        return;
    QString tip;
    QVariant value;
    GridModelDataBinding *binding = dataBinding();
    // A tooltip from the model wins over the editor's. If it is valid but empty, the tooltip is
    // hidden and the editor is not asked.
    if (binding && binding->getValue(gridRow(), Qt::ToolTipRole, value) && value.isValid())
        tip = value.toString();
    else
        tip = m_editor->getToolTipText();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(e->globalPos(), tip, control());
    e->accept();
}

void GridTableCellPrimitive::timeoutEvent()
{
    // Moves the animation on by one step and starts the timer again if a width is still short of
    // its goal.
    updateCellLayout();
    invalidate(false);
}

// A selected cell of a data row drags the selection. During editing it drags nothing, and the rows
// primitive is not asked either; an unselected cell or another row kind leaves the decision to
// that primitive, with the point mapped into its coordinates.
GridDragDropObject *GridTableCellPrimitive::createDragDropObject(const QPoint &point)
{
    if (m_view && m_item && m_view->options().dragEnabled()) {
        const auto policy = m_view->options().selectionPolicy();
        const bool rowPolicy = policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection;
        const int kind = m_item->kind();
        // A range test, so it depends on the order of the enum values. isDataKind() names the
        // kinds one by one.
        const bool dataKind = kind >= GridRowLayoutItem::PinnedRowKind && kind <= GridRowLayoutItem::GroupRowKind;
        const bool selected = rowPolicy ? m_item->isRowSelected() : m_item->isCellSelected(columnIndex());
        if (dataKind && selected)
            return m_view->isEditing() ? nullptr : new GridCellDragObject(m_view, this, point);
    }
    // Elsewhere the rows primitive decides (a selection drag).
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    GridRowsPrimitiveAbstract *rows = layout ? layout->rowsPrimitive() : nullptr;
    return rows ? rows->createDragDropObject(rows->mapFromSite(mapToSite(point))) : nullptr;
}

GraphicPrimitive::DropResult GridTableCellPrimitive::checkDragDropEvent(const QPoint &point, GridDragDropObject *object)
{
    auto *drag = qobject_cast<GridCellDragObject *>(object);
    if (!drag || !m_view)
        return DropUnhandled;
    const auto policy = m_view->options().selectionPolicy();
    // Under the row policies the rows answer for the drop, not the cells, so it is left unhandled
    // here.
    if (policy == GridViewOptions::RowSelection || policy == GridViewOptions::MultiRowSelection)
        return DropUnhandled;
    GridViewPrimitiveBase *layout = m_view->layout();
    const Qt::Orientation orientation = layout ? layout->orientation() : Qt::Horizontal;
    const int position = orv_cellDropPosition(this, point, orientation, false);
    return drag->checkDropTarget(position, true, this) ? DropAccepted : DropRejected;
}

void GridTableCellPrimitive::editorMousePressEvent(const QPoint &point, QMouseEvent *e)
{
    // The flag lives from the press to its release, where editorMouseReleaseEvent() reads and
    // clears it. A press that opened nothing must not inherit it from an earlier gesture.
    m_openingPress = false;
    if (widget()) {
        // The press opened the editor, whose widget now covers the cell: the
        // click it begins is the editor's (one click ticks a check box).
        // Later presses reach the widget itself.
        m_openingPress = m_view && m_view->isEditorStartedMarker();
        return;
    }
    if (!prepareInputEditor())
        return;
    m_editor->mousePressEvent(localMouseEvent(e, point).get());
}

// Answers true to keep a press away from the embedded widget.
bool GridTableCellPrimitive::takesWidgetPress(const QMouseEvent *event) const
{
    // The second press of a double click whose first press opened this
    // cell's editor: part of the gesture that opened it, not a press in the
    // editor (a line edit would place its cursor, a drop-down open its list).
    if (!(event->flags() & Qt::MouseEventCreatedDoubleClick) || !m_view || m_view->editingPrimitive() != this)
        return false;
    GridViewPrimitiveBase *layout = m_view->layout();
    CellMouseClickHandler *handler = layout ? layout->clickHandler() : nullptr;
    // The handler still describes the first press, which may have hit another column, hence the
    // comparison. Under the EatingMouseEvents policy forwardsClickToEditor(true) holds, and the
    // widget gets the press after all.
    return handler && handler->hasOpenedEditor() && handler->columnIndex() == columnIndex()
           && !forwardsClickToEditor(true);
}

void GridTableCellPrimitive::editorMouseDoubleClickEvent(const QPoint &point, QMouseEvent *e)
{
    if (!prepareInputEditor())
        return;
    m_editor->mouseDblClickEvent(localMouseEvent(e, point).get());
}

void GridTableCellPrimitive::editorMouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    // Read and cleared in one step, so an opening press leads to one click at most, whichever way
    // this method ends.
    const bool openingPress = std::exchange(m_openingPress, false);
    if (widget()) {
        // The widget, not this cell, is under the mouse now: the release ends
        // the click when it falls inside the cell.
        const bool inside = QRect(0, 0, width(), height()).contains(point);
        if (openingPress && inside && e->button() == Qt::LeftButton && m_editor && m_editor->isEditMode())
            m_editor->mouseClickEvent(localMouseEvent(e, point).get());
        return;
    }
    if (!prepareInputEditor())
        return;
    if (checkClickEvent(e, false, Qt::LeftButton)) {
        // Receivers of the link a click activates may delete the grid (this cell with it) or the editor.
        const GraphicPrimitivePointer<GridTableCellPrimitive> self(this);
        m_editor->mouseClickEvent(localMouseEvent(e, point).get());
        if (!self || !m_editor)
            return;
    }
    // The release follows the click, so an editor that handles both sees mouseClickEvent() first.
    m_editor->mouseReleaseEvent(localMouseEvent(e, point).get());
}

void GridTableCellPrimitive::invalidate(bool fullyViewUpdate)
{
    if (fullyViewUpdate && m_view && m_view->layout()) {
        m_view->layout()->update();
        return;
    }
    // The whole row item is refreshed and not just this cell; a cell without an item can only
    // repaint itself.
    if (m_item)
        m_item->updatePrimitives();
    else
        update();
}

GridModelDataBinding *GridTableCellPrimitive::dataBinding()
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    return column ? column->dataBinding() : nullptr;
}

QModelIndex GridTableCellPrimitive::modelIndex()
{
    GridModelDataBinding *binding = dataBinding();
    if (!binding || !m_view)
        return QModelIndex();
    return gridRow().modelIndex(binding->column());
}

QWidget *GridTableCellPrimitive::parent()
{
    return nullptr;
}

QRect GridTableCellPrimitive::geometry()
{
    return boundedRect();
}

// The repository and the model must both agree: a disabled repository or a missing ItemIsEnabled
// flag is enough for false, and so is a column without a repository or binding.
bool GridTableCellPrimitive::isEnabled()
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    const GridRow row = gridRow();
    if (!repository || !row.isValid() || !repository->isEnabled())
        return false;
    GridModelDataBinding *binding = dataBinding();
    return binding && (binding->getFlags(row) & Qt::ItemIsEnabled);
}

bool GridTableCellPrimitive::isSelected()
{
    if (!m_view || !m_item || !isDataKind(m_item->kind()))
        return false;
    const int policy = int(m_view->options().selectionPolicy());
    const GridRow row = gridRow();
    GridModelController *controller = m_view->modelController();
    // Any policy other than these two falls through to the row test below.
    if (policy == 2 || policy == 4)
        return controller->isCellSelected(row.cell(columnIndex()));
    return row.isValid() && controller->isRowSelected(row);
}

void GridTableCellPrimitive::initOption(GridEditorStyleOption &option)
{
    initStyleOption(option);
}

void GridTableCellPrimitive::showHint(const QString &text)
{
    QToolTip::showText(mapToGlobal(boundedRect().topLeft()), text, control());
}

void GridTableCellPrimitive::updateCursor(const QCursor &cursor)
{
    setCursor(cursor);
}

void GridTableCellPrimitive::linkActivated(const QString &anchor)
{
    if (!m_view)
        return;
    // The arguments live on the stack, so a receiver must not keep the pointer after it returns.
    EditorLinkEventArgs args(m_column, gridRow(), anchor);
    Q_EMIT m_view->editorLinkActivated(&args);
}

// ---------------------------------------------------------------------------
// GridTableCellButtonGraphic

GridTableCellButtonGraphic::GridTableCellButtonGraphic(GridTableCellPrimitive *cell, GridCellButton *button)
    : GraphicPrimitive(cell), m_cell(cell), m_button(button)
{
    setId(GridHitInfo::CellButton);
    // The initializer of a function-local static runs once, so the first button made registers the
    // resolver for all later ones.
    static const bool registered = [] {
        orv_setHitCellResolver(GridHitInfo::CellButton, resolveCellButtonHit);
        return true;
    }();
    Q_UNUSED(registered);
    // Hidden until updateCellLayout() finds that the button's policy shows it.
    setVisibility(false);
}

void GridTableCellButtonGraphic::paintEvent(QPainter &painter)
{
    GridViewBase *view = m_cell->view();
    QWidget *grid = view ? view->grid() : nullptr;
    if (!grid || !m_button)
        return;
    QStyleOptionToolButton option;
    option.initFrom(grid);
    option.subControls = QStyle::SC_ToolButton;
    option.activeSubControls = QStyle::SC_ToolButton;
    option.features = QStyleOptionToolButton::None;
    option.arrowType = Qt::NoArrow;
    const double zoom = view->options().zoomFactor();
    // Rounded to the nearest pixel: a 16 pixel icon becomes 20 at zoom 1.25 and 18 at zoom 1.1,
    // where the product is 17.6.
    const int iconSide = int(std::lround(grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid) * zoom));
    option.iconSize = QSize(iconSide, iconSide);
    if (!m_button->icon().isNull()) {
        option.icon = m_button->icon();
    } else {
        static const GridThemeManager::IconKind kinds[] = {GridThemeManager::ChoiceButtonIcon,
                                                           GridThemeManager::SelectButtonIcon,
                                                           GridThemeManager::ClearButtonIcon,
                                                           GridThemeManager::TextButtonIcon};
        // Clamped to the four entries of the table: 7 would give the last icon and -1 the first.
        // The table has to keep the numeric order of the button's icon kinds.
        const int kind = qBound(0, int(m_button->iconKind()), 3);
        option.icon = orv_getIcon(kinds[kind], option.iconSize, view->grid());
    }
    option.font = orv_scaledFont(view->options().cellFont(), zoom);
    option.text = m_button->text();
    option.toolButtonStyle = option.text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
    option.rect = boundedRect();
    option.state = QStyle::State_None;
    if (m_enabled)
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
    option.state |= isLeftButtonPressed() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (isMouseOver())
        option.state |= QStyle::State_MouseOver;
    if (view->options().cellButtonAutoRaise())
        option.state |= QStyle::State_AutoRaise;
    orv_setNoAnimation(grid, true);
    grid->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, grid);
}

void GridTableCellButtonGraphic::mousePressEvent(const QPoint &, QMouseEvent *e)
{
    if (m_enabled && e->button() == Qt::LeftButton)
        e->accept();
    // Repaints for the pressed look, which paintEvent() takes from isLeftButtonPressed().
    update();
}

void GridTableCellButtonGraphic::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    GridViewBase *view = m_cell->view();
    // The mouse must still be over the button at the release, so moving off it first cancels the
    // click.
    if (view && m_enabled && e->button() == Qt::LeftButton && isMouseOver()) {
        e->accept();
        auto *column = qobject_cast<GridColumn *>(m_cell->column());
        auto *tableColumn = qobject_cast<GridTableColumn *>(view->getColumn(m_cell->columnIndex()));
        // The receiver may remove the row or the column, and so this button with its cell.
        const GraphicPrimitivePointer<GridTableCellButtonGraphic> self(this);
        if (column) {
            CellButtonClickEventArgs args(int(m_cell->buttonGraphics().indexOf(this)), tableColumn, m_cell->gridRow());
            Q_EMIT column->buttonClicked(&args);
        }
        if (!self)
            return;
        // A receiver may have moved the focus or the mouse may have left meanwhile, so which
        // buttons show is worked out again.
        m_cell->updateCellLayout();
    }
    update();
}

void GridTableCellButtonGraphic::mouseOverEvent(const QPoint &)
{
    // The cell's hover state includes its buttons, so the layout of the whole cell depends on this
    // change.
    m_cell->updateCellLayout();
    m_cell->update();
}

void GridTableCellButtonGraphic::mouseOutEvent()
{
    m_cell->updateCellLayout();
    m_cell->update();
}

void GridTableCellButtonGraphic::toolTipEvent(const QPoint &, QHelpEvent *e)
{
    const QString tip = m_button ? m_button->toolTip() : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(e->globalPos(), tip, control());
    e->accept();
}

// ---------------------------------------------------------------------------
// GridTreeCellPrimitive

GridTreeCellPrimitive::GridTreeCellPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item,
                                             GridColumnBase *column)
    : GridTableCellPrimitive(view, parent, item, column)
{
}

// Levels count from 1. Depth 0 means that this cell shows no tree: no indent, no expand indicator
// and no branch lines.
int GridTreeCellPrimitive::depth() const
{
    auto *column = qobject_cast<GridColumn *>(m_column);
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    if (!binding || !m_view || !m_view->modelController())
        return 0;
    return m_view->modelController()->treeDepth(gridRow(), binding->column());
}

int GridTreeCellPrimitive::indentation() const
{
    return m_view ? OrvGridViewAccess::treeIndentation(m_view) : 0;
}

// Example: depth 3 with an indentation of 20 and no leading inset gives 60. updateCellLayout()
// starts from this value, so buttons and content begin to the right of the branches.
int GridTreeCellPrimitive::contentIndent() const
{
    const int d = depth();
    return (d > 0 ? d * indentation() : 0) + GridTableCellPrimitive::contentIndent();
}

// The area of the expand indicator, or a null rectangle for a row without children. The mouse
// handlers below treat an empty rectangle as no indicator and behave like those of a plain cell.
QRect GridTreeCellPrimitive::branchRect() const
{
    const int d = depth();
    const GridRow row = gridRow();
    if (d == 0 || !m_view || !m_view->modelController()->hasChildren(row))
        return QRect();
    QStyleOption option(1, 0);
    if (control())
        option.initFrom(control());
    const int step = indentation();
    QRect r = boundedRect();
    r.setWidth(step);
    // The indicator sits in the last step before the content. With a step of 20, depth 3 and a
    // cell starting at 0 the rectangle moves by 40 and covers 40 to 59, while the content begins
    // at 60.
    r.translate(step * (d - 1), 0);
    option.rect = r;
    return control() ? control()->style()->subElementRect(QStyle::SE_TreeViewDisclosureItem, &option, control()) : r;
}

void GridTreeCellPrimitive::mouseMoveEvent(const QPoint &point, QMouseEvent *e)
{
    const QRect branch = branchRect();
    if (!branch.isEmpty()) {
        const bool hovered = branch.contains(point);
        // Repaints only when the mouse crosses the indicator's edge, and then only the indicator's
        // rectangle.
        if (hovered != m_branchHovered) {
            m_branchHovered = hovered;
            update(branch);
        }
    }
    GridTableCellPrimitive::mouseMoveEvent(point, e);
}

void GridTreeCellPrimitive::mousePressEvent(const QPoint &point, QMouseEvent *e)
{
    const QRect branch = branchRect();
    // A press on the indicator toggles the row and never reaches the base class, so it makes no
    // click handler and asks for no focus move or editor.
    if (!branch.isEmpty() && branch.contains(point)) {
        GridModelController *controller = m_view->modelController();
        const GridRow row = gridRow();
        if (controller->isRowExpanded(row))
            controller->collapseRow(row);
        else
            controller->expandRow(row);
        e->accept();
        return;
    }
    GridTableCellPrimitive::mousePressEvent(point, e);
}

void GridTreeCellPrimitive::mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e)
{
    const QRect branch = branchRect();
    if (!branch.isEmpty() && branch.contains(point)) {
        // Swallowed, so that a quick second click on the indicator does not open an editor in the
        // cell.
        e->accept();
        return;
    }
    GridTableCellPrimitive::mouseDoubleClickEvent(point, e);
}

void GridTreeCellPrimitive::mouseReleaseEvent(const QPoint &point, QMouseEvent *e)
{
    const QRect branch = branchRect();
    if (!branch.isEmpty() && branch.contains(point)) {
        // The press on the indicator toggled the row; its release starts no click of the cell.
        e->accept();
        return;
    }
    GridTableCellPrimitive::mouseReleaseEvent(point, e);
}

void GridTreeCellPrimitive::mouseOutEvent()
{
    // Moves outside the cell do not reach mouseMoveEvent() here, so the flag has to be cleared on
    // leaving.
    m_branchHovered = false;
    GridTableCellPrimitive::mouseOutEvent();
}

void GridTreeCellPrimitive::paintContent(QPainter &painter, GridEditorStyleOption &option)
{
    paintBranches(painter, option);
    GridTableCellPrimitive::paintContent(painter, option);
}

// Draws one indentation step per level from left to right. The steps before the last carry the
// lines of the levels above; the last one belongs to the row itself and shows its indicator.
void GridTreeCellPrimitive::paintBranches(QPainter &painter, const GridEditorStyleOption &option)
{
    const int d = depth();
    if (d == 0 || !m_view || !m_view->grid())
        return;
    GridModelController *controller = m_view->modelController();
    const GridRow row = gridRow();
    QStyleOptionViewItem branch(option);
    // The option carries the hover of the whole cell. It is taken out here and given back only to
    // the last step, when the mouse is over the indicator.
    branch.state &= ~QStyle::State_MouseOver;
    branch.state |= QStyle::State_Sibling;
    QRect r = boundedRect();
    const int step = indentation();
    QWidget *grid = m_view->grid();
    // Example for depth 3: steps 1 and 2 are drawn with State_Sibling but without Item and
    // Children. Step 3 adds State_Item, adds Children and Open as the row requires, and loses
    // State_Sibling when no sibling follows, so that the line can end at this row.
    for (int i = 1; i <= d; ++i) {
        r.setWidth(step);
        if (i < d) {
            branch.state &= ~(QStyle::State_Item | QStyle::State_Children);
        } else {
            branch.state |= QStyle::State_Item;
            if (m_branchHovered)
                branch.state |= QStyle::State_MouseOver;
            if (controller->hasChildren(row))
                branch.state |= QStyle::State_Children;
            if (controller->isRowExpanded(row))
                branch.state |= QStyle::State_Open;
            if (!controller->hasMoreSiblings(row))
                branch.state &= ~QStyle::State_Sibling;
        }
        branch.rect = r;
        orv_setNoAnimation(grid, true);
        grid->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, grid);
        r.translate(step, 0);
    }
}
