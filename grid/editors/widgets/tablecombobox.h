#ifndef TABLECOMBOBOX_H
#define TABLECOMBOBOX_H

#include "editorpopup.h"
#include "gridbase.h"

#include "grideventargs.h"

#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

class TableComboBox;

class ORVANE_GRID_EXPORT TableComboBoxPopup : public CustomComboBoxPopup
{
public:
    explicit TableComboBoxPopup(TableComboBox *box);
    void okClick() override;

protected:
    // Return and Enter in the list accept its highlighted row, as OK does;
    // Escape is Cancel, whatever the list does with it.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Lets the user pick a row of another model in a grid in its drop-down; the
// box shows the focused row's text in the model column.
class ORVANE_GRID_EXPORT TableComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit TableComboBox(QWidget *parent = nullptr);
    ~TableComboBox() override;

    Grid *grid() const { return m_grid; }
    int modelColumn() const { return m_modelColumn; }
    void setModelColumn(int column) { m_modelColumn = column; }
    // Shows the model in a table view without automatic columns; the owner
    // adds them. The box is not modified afterwards.
    void setModel(QAbstractItemModel *model);

    void showPopup() override;
    void hidePopup() override;

protected:
    QWidget *editorWidget() override;
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;
    void initStyleOption(QStyleOptionComboBox *option) const override;

private Q_SLOTS:
    void grid_focusRowChanged(int oldRowIndex, int rowIndex);
    void grid_rowClicked(RowClickEventArgs *args);

private:
    QPointer<Grid> m_grid;
    int m_modelColumn;
    int m_savedRow;
};

#endif // TABLECOMBOBOX_H
