/*
 * Puts a grid in a combo box's drop-down and turns its focused row into the box's text. setModel
 * prepares the grid's root view and connects it, so a focus change marks the box modified and a
 * row click accepts. createPopup hands the grid to the popup and lets the popup filter the grid's
 * keys. saveDefaultState and undoModified share m_savedRow, and hidePopup announces a modified box
 * through dataChanged.
 */
#include "tablecombobox.h"

#include "gridbase.h"
#include "gridrow.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"
#include "gridviewprimitivebase.h"

#include "graphiccontrol.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QStyleOptionComboBox>

TableComboBoxPopup::TableComboBoxPopup(TableComboBox *box)
    : CustomComboBoxPopup(box, true, true, true)
{
}

void TableComboBoxPopup::okClick() { close(); }

bool TableComboBoxPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isVisible()) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the keypad carries KeypadModifier; left in, it would fail the NoModifier test
        // below. Ctrl+Return still does, and goes on to the base class.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            key->accept();
            okClick();
            return true;
        }
        if (key->matches(QKeySequence::Cancel)) {
            key->accept();
            cancelClick();
            return true;
        }
    }
    return CustomComboBoxPopup::eventFilter(watched, event);
}

TableComboBox::TableComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , m_grid(new Grid(nullptr))
    , m_modelColumn(0)
    , m_savedRow(-1)
{
}

TableComboBox::~TableComboBox()
{
    // Without a popup the grid never got a parent.
    if (!popup())
        delete m_grid.data();
}

QWidget *TableComboBox::editorWidget() { return m_grid; }

void TableComboBox::setModel(QAbstractItemModel *model)
{
    if (!m_grid)
        return;
    // The type is set first, because the options and connections below go to the view that
    // rootView() returns afterwards.
    m_grid->setViewType(Grid::TableView);
    GridViewBase *view = m_grid->rootView();
    if (!view)
        return;
    view->options().setBorderWidth(0);
    view->options().setAutoCreateColumns(false);
    // A value the lookup does not hold leaves the list without a focused row.
    view->options().setKeepFocusedRow(false);
    if (GridTableViewOptions *table = GridTableViewOptions::get(view))
        table->setColumnAutoWidth(true);
    // UniqueConnection lets setModel run again on the same view without one click calling okClick
    // twice.
    connect(view, &GridViewBase::focusRowChanged, this, &TableComboBox::grid_focusRowChanged, Qt::UniqueConnection);
    connect(view, &GridViewBase::rowClicked, this, &TableComboBox::grid_rowClicked, Qt::UniqueConnection);
    view->setModel(model, QModelIndex());
    // Comes last: a focus change while the model is set goes through grid_focusRowChanged and
    // would leave the box modified.
    setModified(false);
}

void TableComboBox::createPopup()
{
    if (popup() || !m_grid)
        return;
    auto *p = new TableComboBoxPopup(this);
    p->setCentralWidget(m_grid);
    m_grid->installEventFilter(p);
    p->setMinimumSize(150, 100);
    p->setGeometry(0, 0, 400, 320);
    setPopup(p);
}

void TableComboBox::showPopup()
{
    CustomComboBox::showPopup();
    if (!popup() || !m_grid)
        return;
    m_grid->setFocus(Qt::PopupFocusReason);
    // A list that does not hold the cell's value has no focused row to take
    // the keys: the view takes them, so that Down highlights the first row.
    GridViewBase *view = m_grid->rootView();
    GraphicControl *control = m_grid->gridViewport();
    if (view && view->layout() && control && !control->focusedGP())
        view->layout()->setFocus();
}

void TableComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void TableComboBox::saveDefaultState()
{
    // m_grid is a QPointer and turns null if the grid is deleted first; -1 stands for no view.
    GridViewBase *view = m_grid ? m_grid->rootView() : nullptr;
    m_savedRow = view ? view->focusedRowIndex() : -1;
}

void TableComboBox::undoModified()
{
    GridViewBase *view = m_grid ? m_grid->rootView() : nullptr;
    if (view && m_savedRow != -1)
        view->setFocusedRowIndex(m_savedRow, Qt::NoModifier, GridEditor::NotActivate);
}

void TableComboBox::grid_focusRowChanged(int, int)
{
    setModified(true);
}

// Takes the same way out as Return in the list, through okClick.
void TableComboBox::grid_rowClicked(RowClickEventArgs *)
{
    if (popup())
        popup()->okClick();
}

void TableComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    CustomComboBox::initStyleOption(option);
    GridViewBase *view = m_grid ? m_grid->rootView() : nullptr;
    if (!view)
        return;
    // The base class has filled the option already, so without a valid focused row its text stays.
    // With model column 1 and row 3 focused, the box shows the display text of column 1 in row 3.
    const GridRow row = view->getRow(view->focusedRowIndex());
    if (row.isValid())
        option->currentText = row.modelIndex(m_modelColumn).data(Qt::DisplayRole).toString();
}
