#include "tablecombobox.h"

#include "gridbase.h"
#include "gridrow.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

#include <QtWidgets/QStyleOptionComboBox>

TableComboBoxPopup::TableComboBoxPopup(TableComboBox *box)
    : CustomComboBoxPopup(box, true, true, true)
{
}

void TableComboBoxPopup::okClick() { close(); }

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
    connect(view, &GridViewBase::focusRowChanged, this, &TableComboBox::grid_focusRowChanged, Qt::UniqueConnection);
    connect(view, &GridViewBase::rowClicked, this, &TableComboBox::grid_rowClicked, Qt::UniqueConnection);
    view->setModel(model, QModelIndex());
    setModified(false);
}

void TableComboBox::createPopup()
{
    if (popup() || !m_grid)
        return;
    auto *p = new TableComboBoxPopup(this);
    p->setCentralWidget(m_grid);
    p->setMinimumSize(150, 100);
    p->setGeometry(0, 0, 400, 320);
    setPopup(p);
}

void TableComboBox::showPopup()
{
    CustomComboBox::showPopup();
    if (popup() && m_grid)
        m_grid->setFocus(Qt::PopupFocusReason);
}

void TableComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void TableComboBox::saveDefaultState()
{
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
    const GridRow row = view->getRow(view->focusedRowIndex());
    if (row.isValid())
        option->currentText = row.modelIndex(m_modelColumn).data(Qt::DisplayRole).toString();
}
