/*
 * Draws the cells of a grid column through one shared editor per column. A static map leads from a
 * column to its painter, which is a QObject child of that column and takes its own entry out when
 * it is destroyed. paint() points m_cell at the cell being drawn, loads the display value into the
 * editor and lets it draw; the editor's questions to its site are answered by that cell meanwhile,
 * and by neutral defaults between paints. ensureEditor() makes a new editor when the column's
 * repository has changed, and reset() gives the old one up.
 */
#include "gridcellpainter_p.h"

#include "gridcellprimitive.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "gridrow.h"
#include "gridviewbase.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>

namespace {

QHash<const GridColumn *, GridCellPainter *> &painters()
{
    static QHash<const GridColumn *, GridCellPainter *> map;
    return map;
}

} // namespace

// The constructor enters the new painter in the map, so the next call for the same column finds it
// instead of making a second one.
GridCellPainter *GridCellPainter::of(GridColumn *column)
{
    if (!column)
        return nullptr;
    if (GridCellPainter *painter = painters().value(column))
        return painter;
    return new GridCellPainter(column);
}

GridCellPainter *GridCellPainter::find(const GridColumn *column)
{
    // value() returns null for an unknown column and, unlike operator[], adds no entry.
    return painters().value(column);
}

GridCellPainter::GridCellPainter(GridColumn *column)
    : QObject(column)
    , m_column(column)
{
    painters().insert(column, this);
}

GridCellPainter::~GridCellPainter()
{
    // The entry goes first, so find() no longer returns this painter while reset() emits its
    // signal.
    painters().remove(m_column);
    reset();
}

void GridCellPainter::reset()
{
    if (!m_editor)
        return;
    GridEditor *editor = m_editor;
    // The members are cleared before the signal: a receiver that gets back to reset() finds no
    // editor and returns, so the editor is deleted once.
    m_editor = nullptr;
    m_repository = nullptr;
    if (GridViewBase *view = m_column->viewBase())
        Q_EMIT view->editorDestroying(editor);
    delete editor;
}

GridEditor *GridCellPainter::ensureEditor()
{
    GridEditorRepository *repository = m_column->editorRepository();
    // m_repository is a QPointer and reads null once its repository is deleted, so the editor is
    // rebuilt even if a new repository lands at the same address.
    if (m_editor && m_repository && repository == m_repository)
        return m_editor;
    reset();
    if (!repository)
        return nullptr;
    m_editor = repository->createEditor();
    if (!m_editor)
        return nullptr;
    // Set only when an editor exists. A repository that made none is asked again at the next
    // paint.
    m_repository = repository;
    m_editor->initEditor(repository, this);
    m_editor->setEditMode(false);
    // Made while a cell paints: a receiver may change the model, so it runs after this paint.
    QTimer::singleShot(0, m_editor, [view = QPointer<GridViewBase>(m_column->viewBase()), editor = m_editor]() {
        if (view)
            Q_EMIT view->editorCreated(editor);
    });
    return m_editor;
}

bool GridCellPainter::paint(GridTableCellPrimitive *cell, QPainter &painter, const GridEditorStyleOption &option)
{
    const GridRow row = cell->gridRow();
    if (!row.isValid())
        return false;
    GridEditor *editor = ensureEditor();
    if (!editor)
        return false;
    GridModelDataBinding *binding = cell->dataBinding();
    const QModelIndex index = binding ? row.modelIndex(binding->column()) : QModelIndex();
    const int flags = index.isValid() && index.model() ? int(index.model()->flags(index)) : 0;
    // A model hides a cell's value with this flag.
    if (flags & 0x10000)
        return true;
    // The previous cell is put back at the end, so a paint nested inside another one returns the
    // site to the outer cell.
    GridTableCellPrimitive *previous = m_cell;
    m_cell = cell;
    QPointer<GridCellPainter> alive(this);
    editor->setVisible(true);
    QVariant value;
    if (binding)
        binding->getValue(row, binding->displayRole(), value);
    editor->updateContext(value);
    // A receiver of the editor's update may have removed the column or replaced its repository.
    if (alive && m_editor == editor)
        editor->paintEvent(painter, option);
    if (alive)
        m_cell = previous;
    return true;
}

void GridCellPainter::invalidate(bool fullyViewUpdate)
{
    if (m_cell)
        static_cast<GridEditorSite *>(m_cell)->invalidate(fullyViewUpdate);
}

GridModelDataBinding *GridCellPainter::dataBinding()
{
    return m_cell ? static_cast<GridEditorSite *>(m_cell)->dataBinding() : nullptr;
}

QModelIndex GridCellPainter::modelIndex()
{
    return m_cell ? static_cast<GridEditorSite *>(m_cell)->modelIndex() : QModelIndex();
}

QWidget *GridCellPainter::parent()
{
    return nullptr;
}

QRect GridCellPainter::geometry()
{
    return m_cell ? static_cast<GridEditorSite *>(m_cell)->geometry() : QRect();
}

bool GridCellPainter::isEnabled()
{
    return m_cell && static_cast<GridEditorSite *>(m_cell)->isEnabled();
}

bool GridCellPainter::isSelected()
{
    return m_cell && static_cast<GridEditorSite *>(m_cell)->isSelected();
}

void GridCellPainter::initOption(GridEditorStyleOption &option)
{
    if (m_cell)
        static_cast<GridEditorSite *>(m_cell)->initOption(option);
}

void GridCellPainter::showHint(const QString &)
{
    // Hints belong to a cell under the mouse, which has its own editor.
}

void GridCellPainter::updateCursor(const QCursor &)
{
}

void GridCellPainter::linkActivated(const QString &)
{
}
