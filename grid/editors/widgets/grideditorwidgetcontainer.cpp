/*
 * Hosts the cell editor of a grid column in a free-standing widget, with no row behind it.
 * setColumn() ends the previous editor, creates one from the column's repository and fits its
 * widget to the container; value() validates and reads the result; dropEditor() is the single way
 * an editor ends. The editor receives the container as its host and gets its geometry, state and
 * style option from the small methods further down. Two free functions fill combo boxes with
 * columns and filter operators.
 */
#include "grideditorwidgetcontainer.h"

#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorrepository.h"
#include "gridfiltercondition.h"
#include "gridmodeldatabinding.h"
#include "gridprimitivehelpers.h"
#include "gridrow.h"
#include "gridviewbase.h"

#include "grideditorstyleoption.h"

#include <QtGui/QResizeEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>

GridEditorWidgetContainer::GridEditorWidgetContainer(QWidget *parent)
    : QWidget(parent)
    , m_editor(nullptr)
{
}

// Done in the destructor body, while the container that the editor holds as its host is still
// whole.
GridEditorWidgetContainer::~GridEditorWidgetContainer()
{
    dropEditor();
}

GridColumn *GridEditorWidgetContainer::column() const { return m_column; }

GridEditorRepository *GridEditorWidgetContainer::repository() const { return m_repository; }

// Can be called with no editor open. The connections go first, so a later destroyed() of the old
// column or repository does not end a newer editor. The members are cleared before edit mode ends,
// so a call back into the container no longer finds the editor, while repository() still answers
// until the editor is deleted. The container owns the editor.
void GridEditorWidgetContainer::dropEditor()
{
    QObject::disconnect(m_columnGone);
    QObject::disconnect(m_repositoryGone);
    GridEditor *editor = m_editor;
    m_editor = nullptr;
    m_editorWidget = nullptr;
    if (editor) {
        if (editor->isEditMode())
            editor->setEditMode(false);
        delete editor;
    }
    m_repository = nullptr;
}

void GridEditorWidgetContainer::setColumn(GridColumn *column)
{
    dropEditor();
    m_column = column;
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    if (!repository)
        return;
    m_repository = repository;
    // The column and its repository may go while the editor is open: the
    // editor is ended first, so that it never reaches either after they are gone.
    m_columnGone = connect(column, &QObject::destroyed, this, [this]() {
        dropEditor();
        m_column = nullptr;
        update();
    });
    m_repositoryGone = connect(repository, &QObject::destroyed, this, [this]() {
        dropEditor();
        update();
    });
    m_editor = repository->createEditor();
    // The column and both connections stay in place without an editor; value() then returns true
    // and leaves its argument alone.
    if (!m_editor)
        return;
    m_editor->initEditor(repository, this);
    m_editor->setEditMode(true);
    GridModelDataBinding *binding = column->dataBinding();
    // There is no cell to read from, so editing starts from the binding's default value, or from
    // an invalid QVariant if the column has no binding.
    m_editor->updateContext(binding ? binding->defaultValue(binding->editRole()) : QVariant());
    QWidget *widget = m_editor->getCellWidget();
    m_editorWidget = widget;
    if (widget) {
        widget->setAttribute(Qt::WA_NoSystemBackground, false);
        widget->setEnabled(true);
        widget->show();
        widget->setGeometry(0, 0, width(), height());
        // The container takes over the widget's size limits, so a layout treats it like the editor
        // itself: a widget fixed at 24 high fixes the container at 24. m_editorWidget is already
        // set, so a resize caused by the limits refits the widget through resizeEvent().
        setMinimumSize(widget->minimumSize());
        setMaximumSize(widget->maximumSize());
        updateGeometry();
    }
}

// Returns false only if the editor rejects its input. Without an editor or a binding it returns
// true and does not touch out, so the caller has to initialise it.
bool GridEditorWidgetContainer::value(QVariant &out)
{
    GridModelDataBinding *binding = dataBinding();
    if (!m_editor || !binding)
        return true;
    if (!m_editor->validate())
        return false;
    out = m_editor->getContextValue();
    // For a relation the editor's value is looked up in the relation model and replaced by the
    // data found there, or by an invalid QVariant if nothing matches. Without a relation model the
    // editor's value is kept.
    if (binding->relationMode() == GridModelDataBinding::Relation) {
        if (QAbstractItemModel *relation = binding->relationModel()) {
            Qt::ItemDataRole role = binding->displayRole();
            const QModelIndex found = binding->findRelationModelIndex(out, binding->displayRole(), role);
            out = found.isValid() ? relation->data(found, role) : QVariant();
        }
    }
    return true;
}

QSize GridEditorWidgetContainer::sizeHint() const
{
    if (m_editorWidget)
        return m_editorWidget->sizeHint();
    // An empty container asks for the size of an ordinary line edit, so it does not collapse in a
    // layout.
    return QLineEdit().sizeHint();
}

void GridEditorWidgetContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the editor widget, so it has to follow each resize here.
    if (m_editorWidget)
        m_editorWidget->setGeometry(0, 0, width(), height());
}

void GridEditorWidgetContainer::invalidate(bool) { update(); }

GridModelDataBinding *GridEditorWidgetContainer::dataBinding()
{
    return m_column ? m_column->dataBinding() : nullptr;
}

QModelIndex GridEditorWidgetContainer::modelIndex() { return QModelIndex(); }
// Hides QObject::parent(): called on this class it returns the container itself. Use
// parentWidget() for the real parent.
QWidget *GridEditorWidgetContainer::parent() { return this; }
// Hides QWidget::geometry() and is relative to the container, so it starts at 0, 0 wherever the
// container stands in its parent.
QRect GridEditorWidgetContainer::geometry() { return QRect(0, 0, width(), height()); }
// Hides QWidget::isEnabled() and stays true even if the container is disabled.
bool GridEditorWidgetContainer::isEnabled() { return true; }
bool GridEditorWidgetContainer::isSelected() { return true; }

void GridEditorWidgetContainer::initOption(GridEditorStyleOption &option)
{
    GridEditorRepository *rep = repository();
    GridViewBase *view = m_column ? m_column->viewBase() : nullptr;
    const int alignment = rep ? int(rep->alignment()) : int(Qt::AlignCenter);
    // With a view the option is filled as for a grid cell, with an empty GridRow in place of a
    // real one. A column without a view gets only the container's own palette, font and state.
    if (view) {
        orv_initCellStyleOption(view, &option, dataBinding(), GridRow(), view->getColumnIndex(m_column), false,
                                false, rep && rep->isEnabled(), false, underMouse(), geometry(), alignment);
    } else {
        option.initFrom(this);
        option.rect = geometry();
        option.decorationAlignment = Qt::Alignment(alignment);
    }
}

void GridEditorWidgetContainer::showHint(const QString &text)
{
    QToolTip::showText(mapToGlobal(QPoint(0, 0)), text, this);
}

void GridEditorWidgetContainer::updateCursor(const QCursor &cursor) { setCursor(cursor); }
void GridEditorWidgetContainer::linkActivated(const QString &) {}

// Appends to the box without clearing it. The item data holds the column's index in the view,
// which can differ from the item's position because columns without a filter button are skipped:
// if column 1 of 0 to 2 has none, items 0 and 1 carry 0 and 2.
void fillColumnComboBox(GridViewBase *view, QComboBox *box)
{
    if (!view || !box)
        return;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
        if (!column || !column->isFilterButtonVisible())
            continue;
        box->addItem(QIcon(), column->caption(), i);
    }
}

// The operator is stored as an int in the item data, so read it from there and not from the item's
// position or text.
void fillOperatorComboBox(QComboBox *box)
{
    if (!box)
        return;
    static const struct
    {
        const char *text;
        GridFilterCondition::ValueOperator op;
    } operators[] = {
        {"Equal", GridFilterCondition::FilterEqual},
        {"Not Equal", GridFilterCondition::FilterNotEqual},
        {"Like", GridFilterCondition::FilterLike},
        {"Not Like", GridFilterCondition::FilterNotLike},
        {"Less", GridFilterCondition::FilterLess},
        {"Less or Equal", GridFilterCondition::FilterLessEqual},
        {"Greater", GridFilterCondition::FilterGreater},
        {"Greater or Equal", GridFilterCondition::FilterGreaterEqual},
    };
    for (const auto &entry : operators)
        box->addItem(GridBase::tr_compatible(entry.text), int(entry.op));
}
