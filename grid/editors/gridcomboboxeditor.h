#ifndef GRIDCOMBOBOXEDITOR_H
#define GRIDCOMBOBOXEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

QT_BEGIN_NAMESPACE
class QComboBox;
QT_END_NAMESPACE

// The model role of a cell's item list: a string list, a variant list (the
// cell holds the position) or a variant map (item text = key).
enum : int
{
    GridComboBoxItemsRole = Qt::UserRole + 100
};

// Columns whose value is picked from a list or from a lookup relation.
class ORVANE_GRID_EXPORT GridComboBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridComboBoxEditorRepository();
    ~GridComboBoxEditorRepository() override;

    GridEditor *createEditor() override;
    // Also gives the column an empty item list as its default.
    void initialize(GridViewBase *view, GridModelDataBinding *binding) override;

    bool isComboBoxEditable() const { return m_editable; }
    void setComboBoxEditable(bool editable) { m_editable = editable; }

private:
    bool m_editable;
};

// Picks the cell's value in a QComboBox filled from the cell's item list or
// from the column's relation model.
class ORVANE_GRID_EXPORT GridComboBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridComboBoxEditor();
    ~GridComboBoxEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void currentIndexChanged(int index);

private:
    void resolveValue(int index, QVariant &value);
    void watchLookup(QAbstractItemModel *lookup);

    QComboBox *m_comboBox;
    // Raised while the lookup model changes under the box.
    int m_lookupChanging = 0;
    QList<QMetaObject::Connection> m_lookupConnections;
};

#endif // GRIDCOMBOBOXEDITOR_H
