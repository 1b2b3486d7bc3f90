#ifndef GRIDEDITORWIDGETCONTAINER_H
#define GRIDEDITORWIDGETCONTAINER_H

#include "grideditorsite.h"
#include "orvanegrid_global.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QComboBox;
QT_END_NAMESPACE

class GridColumn;
class GridEditor;
class GridEditorRepository;
class GridViewBase;

// Hosts a column's cell editor outside the grid (the filter dialogs' value
// box): the editor stays in edit mode and its widget fills the container.
class ORVANE_GRID_EXPORT GridEditorWidgetContainer : public QWidget, public GridEditorSite
{
public:
    explicit GridEditorWidgetContainer(QWidget *parent = nullptr);
    ~GridEditorWidgetContainer() override;

    GridColumn *column() const;
    // Replaces the hosted editor by one of the column's kind; null empties the container.
    void setColumn(GridColumn *column);
    GridEditor *editor() const { return m_editor; }
    // The edited value (the related display value for lookup columns);
    // false when the editor rejects it. Without an editor, true and out is untouched.
    bool value(QVariant &out);

    QSize sizeHint() const override;

    void invalidate(bool fullyViewUpdate = false) override;
    GridModelDataBinding *dataBinding() override;
    QModelIndex modelIndex() override;
    QWidget *parent() override;
    QRect geometry() override;
    bool isEnabled() override;
    bool isSelected() override;
    void initOption(GridEditorStyleOption &option) override;
    void showHint(const QString &text) override;
    void updateCursor(const QCursor &cursor) override;
    void linkActivated(const QString &anchor) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void dropEditor();
    GridEditorRepository *repository() const;

    QPointer<GridColumn> m_column;
    GridEditor *m_editor;
    QPointer<QWidget> m_editorWidget;
    QPointer<GridEditorRepository> m_repository;
    QMetaObject::Connection m_columnGone;
    QMetaObject::Connection m_repositoryGone;
};

// Fills a combo box with the view's columns that show a filter button; the
// item data is the view column index.
ORVANE_GRID_EXPORT void fillColumnComboBox(GridViewBase *view, QComboBox *box);
// Fills a combo box with the eight value operators of a filter condition.
ORVANE_GRID_EXPORT void fillOperatorComboBox(QComboBox *box);

#endif // GRIDEDITORWIDGETCONTAINER_H
