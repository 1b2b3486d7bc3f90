#ifndef GRIDCELLPAINTER_P_H
#define GRIDCELLPAINTER_P_H

#include "grideditorsite.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

class GridColumn;
class GridEditor;
class GridEditorRepository;
class GridEditorStyleOption;
class GridTableCellPrimitive;
class GridViewBase;

// One editor per column draws the value of every cell of that column that has
// no editor of its own; a cell makes its own editor only for input or editing.
// While a cell is painted the shared editor's site answers for that cell.
class GridCellPainter : public QObject, private GridEditorSite
{
public:
    // The painter of the column, made on first use; it lives as a child of the column.
    static GridCellPainter *of(GridColumn *column);
    // Null when the column has none yet.
    static GridCellPainter *find(const GridColumn *column);
    ~GridCellPainter() override;

    // Loads the cell's display value into the shared editor and draws it in option.rect.
    // Answers false when the column has no editor.
    bool paint(GridTableCellPrimitive *cell, QPainter &painter, const GridEditorStyleOption &option);
    GridEditor *editor() const { return m_editor; }
    // Drops the shared editor; the next paint makes the repository's current one.
    void reset();

private:
    explicit GridCellPainter(GridColumn *column);
    GridEditor *ensureEditor();

    void invalidate(bool fullyViewUpdate) override;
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

    GridColumn *m_column;
    QPointer<GridEditorRepository> m_repository;
    GridEditor *m_editor = nullptr;
    GridTableCellPrimitive *m_cell = nullptr;
};

#endif // GRIDCELLPAINTER_P_H
