#ifndef GRIDCOLUMN_H
#define GRIDCOLUMN_H

#include "orvanegrid_global.h"
#include "gridcolumnbase.h"
#include "grideditor.h"
#include "gridsummary.h"

QT_BEGIN_NAMESPACE
class QPoint;
QT_END_NAMESPACE

class CellButtonClickEventArgs;
class CellButtonEventArgs;
class GridCellButton;
class GridEditorRepository;
class GridFilterValueCondition;
class GridModelDataBinding;
class GridTableColumn;

// A data column: bound to one model column, with its cell editor, sorting and
// grouping switches, header check box, filter button and cell buttons.
class ORVANE_GRID_EXPORT GridColumn : public GridColumnBase
{
    Q_OBJECT
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool filterButtonVisible READ isFilterButtonVisible WRITE setFilterButtonVisible)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY toggled)
public:
    enum CellButtonIcon
    {
        ChoiceButtonIcon = 0,
        SelectButtonIcon = 1,
        ClearButtonIcon = 2,
        TextButtonIcon = 3
    };
    enum CellButtonActivatePolicy
    {
        FixedPolicy = 0,
        FluentFixedPolicy = 1,
        MouseOverPolicy = 2,
        FluentMouseOverPolicy = 3,
        FocusPolicy = 4,
        FluentFocusPolicy = 5
    };

    ~GridColumn() override;

    GridModelDataBinding *dataBinding() const { return m_dataBinding; }
    GridEditor::Type editorType() const { return m_editorType; }
    void setEditorType(GridEditor::Type type);
    // The column's repository, made on first use. With the Auto type it suits
    // the value of the model's first row (over a QSqlQueryModel without rows,
    // the type its record declares for the field, where that is no text);
    // made while no row holds a value, it is chosen again by the first row
    // that arrives with one. Where that value asks for the same kind, the
    // repository stays as it is. Where it asks for another, the settings the
    // application changed that the kinds share go over to a repository of
    // the new kind, which then replaces this one, and editorRepositoryCreated
    // is emitted again: a pointer to the old one does not outlive that
    // choice. A repository the application installed is never replaced.
    GridEditorRepository *editorRepository();
    // Takes ownership.
    void setEditorRepository(GridEditorRepository *repository);

    Orvane::SortOrder sortOrder() const;
    void setSortOrder(Orvane::SortOrder order);
    int groupIndex() const;
    void setGroupIndex(int index);
    int sortIndex() const { return -1; }
    void setSortIndex(int) {}
    bool isSortEnabled() const { return m_sortEnabled; }
    void setSortEnabled(bool enabled);
    bool isGroupSortEnabled() const { return m_groupSortEnabled; }
    void setGroupSortEnabled(bool enabled);
    bool isGroupingEnabled() const { return m_groupingEnabled; }
    void setGroupingEnabled(bool enabled);
    bool isHidingOnGroupingEnabled() const { return m_hidingOnGroupingEnabled; }
    void setHidingOnGroupingEnabled(bool enabled) { m_hidingOnGroupingEnabled = enabled; }
    bool sortCaseSensitivity() const { return m_sortCaseSensitivity; }
    void setSortCaseSensitivity(bool sensitive) { m_sortCaseSensitivity = sensitive; }
    bool isSortLocaleAware() const { return m_sortLocaleAware; }
    void setSortLocaleAware(bool aware) { m_sortLocaleAware = aware; }
    const QString &filterButtonToolTip() const { return m_filterButtonToolTip; }
    void setFilterButtonToolTip(const QString &toolTip) { m_filterButtonToolTip = toolTip; }
    bool isFilterButtonVisible() const;
    void setFilterButtonVisible(bool visible);
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable);
    bool isChecked() const;
    int rowSpan() const;
    void setRowSpan(int span);

    void setFooterSummary(GridSummary::SummaryType type);
    void setDefaultGroupSummary(GridSummary::SummaryType type);
    void setGroupSummary(GridTableColumn *groupColumn, GridSummary::SummaryType type);

    int buttonCount() const { return int(m_buttons.size()); }
    const QList<GridCellButton *> &buttons() const { return m_buttons; }
    int addButton(const QIcon &icon, Orvane::ItemPosition position = Orvane::AtEnd,
                  CellButtonActivatePolicy policy = FixedPolicy, const QString &title = QString(),
                  const QString &toolTip = QString());
    int addButton(CellButtonIcon buttonIcon = SelectButtonIcon, Orvane::ItemPosition position = Orvane::AtEnd,
                  CellButtonActivatePolicy policy = FixedPolicy, const QString &title = QString(),
                  const QString &toolTip = QString());
    bool removeButton(int index);
    int extraCellWidth() const;

    GridFilterValueCondition *filterPopupCondition() const { return m_filterPopupCondition; }
    QWidget *filterPopup() const { return m_filterPopup; }
    void deleteFilterPopup();
    void showFilterPopup(const QPoint &globalPos);

    int extraWidth() const override;
    void initStyleOption(GridHeaderStyleOption *option) const override;
    void click(QMouseEvent *event) override;

public Q_SLOTS:
    void setChecked(bool checked);
    virtual void updateActions();

Q_SIGNALS:
    void buttonClicked(CellButtonClickEventArgs *args);
    void buttonStateChanged(CellButtonEventArgs *args);
    void toggled(bool checked);

protected:
    GridColumn(GridViewBase *view, int modelColumn, const QString &caption);

private:
    // The cell the Auto type chooses by; holdsValue tells whether it holds a value.
    QModelIndex choiceProbe(GridViewBase *view, bool *holdsValue = nullptr) const;
    bool chosenWithoutRows(GridViewBase *view) const;
    bool hasValueToChooseBy(GridViewBase *view) const;
    // Chooses the Auto type's repository again from the first row with a value.
    bool chooseEditorAgain(GridViewBase *view);
    void cellButtonsChanged();
    int appendButton(CellButtonIcon kind, const QIcon &icon, Orvane::ItemPosition position,
                     CellButtonActivatePolicy policy, const QString &title, const QString &toolTip);

    GridModelDataBinding *m_dataBinding;
    GridEditorRepository *m_editorRepository;
    GridEditor::Type m_editorType;
    bool m_filterButtonVisible;
    QString m_filterButtonToolTip;
    GridFilterValueCondition *m_filterPopupCondition;
    QWidget *m_filterPopup;
    QList<GridCellButton *> m_buttons;
    bool m_sortLocaleAware;
    bool m_sortCaseSensitivity;
    bool m_sortEnabled;
    bool m_groupSortEnabled;
    bool m_groupingEnabled;
    bool m_hidingOnGroupingEnabled;
    bool m_checkable;
    bool m_checked;
    // The repository was chosen by the column's Auto type while no row held a value: the first row that
    // arrives with one chooses it again.
    bool m_editorChosenWithoutRows = false;
    // The kind the repository was made as.
    GridEditor::Type m_editorKind = GridEditor::String;
    friend class GridViewBase;
    friend class GridColumnFilterPopup;
    Q_DISABLE_COPY(GridColumn)
};

#endif // GRIDCOLUMN_H
