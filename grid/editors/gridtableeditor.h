#ifndef GRIDTABLEEDITOR_H
#define GRIDTABLEEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include "tablecombobox.h"

#include <QtCore/QPointer>

// Lookup and master-details columns, edited with a grid in a drop-down over
// the relation model of the column's binding.
class ORVANE_GRID_EXPORT GridTableEditorRepository : public GridEditorRepository
{
public:
    GridTableEditorRepository();
    ~GridTableEditorRepository() override;

    GridEditor *createEditor() override;
};

// Lookup: the user picks a relation row, the cell stores its foreign key and
// shows its display column. Master-details: the drop-down shows the detail
// rows of the cell's key and new detail rows get that key.
class ORVANE_GRID_EXPORT GridTableEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridTableEditor();
    ~GridTableEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

    TableComboBox *comboBox() const { return m_comboBox; }

private Q_SLOTS:
    void focusChanged();

private:
    void resolveValue(int row, QVariant &value);

    QPointer<TableComboBox> m_comboBox;
    QVariant m_masterValue;
};

#endif // GRIDTABLEEDITOR_H
