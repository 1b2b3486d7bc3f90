#ifndef VIEWSTESTSUPPORT_H
#define VIEWSTESTSUPPORT_H

#include "../gridtestmodels.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridcolumnfilterpopup.h"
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

// A left press and release at pos of widget, delivered straight to it.
inline void pressAndRelease(QWidget *widget, const QPoint &pos)
{
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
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
