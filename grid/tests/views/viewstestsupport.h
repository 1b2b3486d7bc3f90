#ifndef VIEWSTESTSUPPORT_H
#define VIEWSTESTSUPPORT_H

#include "../gridtestmodels.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
#include "gridhitinfo.h"
#include "gridtableview.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>

#include <memory>

// A table view that records what reaches updateOptions.
class RecordingTableView : public GridTableView
{
public:
    static RecordingTableView *make(GridBase *grid)
    {
        RecordingTableView *view = new RecordingTableView(grid);
        view->initialize();
        return view;
    }
    QList<int> optionChanges;
    void markDestroying() { setStates(ViewDestroying); }
    static void destroy(GridViewBase *view) { destroyView(view); }
    void clearDestroying() { setStates(NoChanges); }

protected:
    explicit RecordingTableView(GridBase *grid) : GridTableView(grid) {}
    void updateOptions(GridViewOptionsAbstract::Changes changes) override
    {
        optionChanges.append(int(changes));
        GridTableView::updateOptions(changes);
    }
};

// A grid that counts the views it creates and makes recording table views.
class CountingGrid : public Grid
{
public:
    using Grid::scaleFactor;
    using Grid::setScaleFactor;
    int created = 0;
    RecordingTableView *recordingView() const { return static_cast<RecordingTableView *>(rootView()); }

protected:
    GridViewBase *createView(GridViewType type) override
    {
        if (type != TableView)
            return Grid::createView(type);
        ++created;
        return RecordingTableView::make(this);
    }
};

// A left press (or the second press of a double click) and release at pos of
// widget, delivered straight to it.
inline void pressAndRelease(QWidget *widget, const QPoint &pos, QEvent::Type pressType = QEvent::MouseButtonPress)
{
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    QMouseEvent press(pressType, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A left click at pos of widget, after a move there: the primitives take a click only where the mouse is.
inline void clickAt(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    pressAndRelease(widget, pos);
}

// A double click at pos of widget, as the mouse gives it: a click, then the second press and its release.
inline void doubleClickAt(QWidget *widget, const QPoint &pos)
{
    clickAt(widget, pos);
    pressAndRelease(widget, pos, QEvent::MouseButtonDblClick);
}

// Where the grid shows the data cell of a view row and column index, in the
// grid viewport's coordinates; empty when it is not shown.
inline QRect shownCellRect(GridBase *grid, int rowIndex, int columnIndex)
{
    const QList<GridHitInfo> hits = grid->hitInfoAll();
    for (const GridHitInfo &hit : hits) {
        if (hit.info() == GridHitInfo::Cell && hit.cell().rowIndex() == rowIndex && hit.columnIndex() == columnIndex
            && !hit.rect().isEmpty())
            return hit.rect();
    }
    return QRect();
}

// Drags data over widget at pos and drops it there as a copy; false when the widget refuses the drag.
inline bool dropCopyAt(QWidget *widget, const QPoint &pos, const QMimeData *data)
{
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return true;
}

// Picks values in a column's filter popup as a user does (checked, then
// unchecked) and presses OK; false when the popup or a value is missing.
inline bool pickFilterValues(GridColumn *column, QWidget *grid, const QStringList &checked,
                             const QStringList &unchecked = QStringList())
{
    column->showFilterPopup(grid->mapToGlobal(QPoint(100, 40)));
    auto *popup = qobject_cast<GridColumnFilterPopup *>(column->filterPopup());
    if (!popup)
        return false;
    for (const QString &value : unchecked) {
        if (!popup->setValueChecked(value, false))
            return false;
    }
    for (const QString &value : checked) {
        if (!popup->setValueChecked(value, true))
            return false;
    }
    popup->okClick();
    return true;
}

// The first column's text of every row the view shows, in order.
inline QStringList shownTexts(GridViewBase *view)
{
    QStringList shown;
    for (int i = 0; i < view->getRowCount(); ++i)
        shown << view->getRow(i).modelIndex(0).data().toString();
    return shown;
}

#endif // VIEWSTESTSUPPORT_H
