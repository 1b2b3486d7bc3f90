/*
 * Describes one button shown in the cells of a column: its icon, texts, side and activation
 * policy. All of this is fixed at construction; only the width changes afterwards, through
 * setWidth(). GridColumn creates the buttons, adds up their widths and deletes them.
 */
#ifndef GRIDCELLBUTTON_H
#define GRIDCELLBUTTON_H

#include "orvanegrid_global.h"
#include "gridcolumn.h"

#include <QtGui/QIcon>

// One button that a data column draws in each of its cells. The column owns
// it; the cells measure and draw it.
class ORVANE_GRID_EXPORT GridCellButton
{
public:
    GridCellButton(GridColumn *column, GridColumn::CellButtonIcon iconKind, const QIcon &icon, const QString &text,
                   const QString &toolTip, Orvane::ItemPosition position,
                   GridColumn::CellButtonActivatePolicy policy);

    GridColumn *column() const { return m_column; }
    GridColumn::CellButtonIcon iconKind() const { return m_iconKind; }
    const QIcon &icon() const { return m_icon; }
    const QString &text() const { return m_text; }
    const QString &toolTip() const { return m_toolTip; }
    Orvane::ItemPosition position() const { return m_position; }
    GridColumn::CellButtonActivatePolicy activatePolicy() const { return m_policy; }
    int width() const { return m_width; }
    // Until this is called the button counts as 0 wide in GridColumn::extraCellWidth().
    void setWidth(int width) { m_width = width; }

private:
    // Not owned. The column deletes its buttons in its destructor.
    GridColumn *m_column;
    GridColumn::CellButtonIcon m_iconKind;
    QIcon m_icon;
    QString m_text;
    QString m_toolTip;
    Orvane::ItemPosition m_position;
    GridColumn::CellButtonActivatePolicy m_policy;
    int m_width;
};

#endif // GRIDCELLBUTTON_H
