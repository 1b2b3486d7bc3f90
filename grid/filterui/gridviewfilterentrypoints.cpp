// The view's entry points of the filter user interface: the custom filter
// dialog, the filter editor, the filter panel's show and hide, and the find panel.

#include "filterdialog.h"
#include "filtereditor.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridfilter.h"
#include "gridfilterpanelprimitive.h"
#include "gridfindpanelprimitive.h"
#include "gridfiltergroupcondition.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"
#include "gridviews_p.h"

#include <QtCore/QPointer>

namespace {

// The position that centres a dialog of the given size over the view.
QPoint centredOverView(GridViewBase *view, const QSize &size)
{
    GridViewPrimitiveBase *layout = view->layout();
    if (!layout)
        return view->grid() ? view->grid()->mapToGlobal(QPoint(0, 0)) : QPoint();
    const QRect r = layout->boundedRect();
    const QPoint origin = layout->mapToGlobal(QPoint(0, 0));
    return origin + QPoint((r.width() - size.width()) / 2, (r.height() - size.height()) / 2);
}

} // namespace

void GridViewBase::showFilterDialog(int column)
{
    GridFilter *currentFilter = filter();
    if (!currentFilter || !m_grid || m_filterDialogRunning)
        return;
    if (m_filterDialog && m_filterDialog->isStale())
        destroyFilterDialog();
    // The dialog has no parent widget: deleting the grid while it runs would
    // otherwise delete it inside its own event loop. It is modal all the same.
    if (!m_filterDialog) {
        m_filterDialog = new FilterDialog(this, currentFilter->condition(), nullptr);
        m_filterDialog->setWindowModality(Qt::ApplicationModal);
    } else {
        // The filter may have changed since (the column popups, the editor): the dialog starts from it as it is.
        m_filterDialog->setCondition(currentFilter->condition());
    }
    const QPointer<FilterDialog> dialog = m_filterDialog;
    dialog->setColumn(column);
    dialog->move(centredOverView(this, dialog->sizeHint()));
    const QPointer<GridViewBase> self(this);
    m_filterDialogRunning = true;
    const int result = dialog->exec();
    if (!self) {
        delete dialog.data();
        return;
    }
    m_filterDialogRunning = false;
    // Forgotten or stale while it ran (the view dropped it, a column went): it
    // ends here, without touching the filter.
    if (!dialog || m_filterDialog != dialog || dialog->isStale()) {
        if (m_filterDialog == dialog)
            m_filterDialog = nullptr;
        delete dialog.data();
        return;
    }
    if (result == QDialog::Accepted) {
        auto *copy = static_cast<GridFilterGroupCondition *>(dialog->condition()->clone());
        GridViewUpdateLocker lock(this);
        // Receivers of the filter's signals may delete the grid with this view.
        hideFilterPanel();
        GridFilter *f = self ? filter() : nullptr;
        // A tree that cannot be copied is refused and stays ours.
        if (!f || !copy || !f->setCondition(copy, true))
            delete copy;
        if (self)
            showFilterPanel();
        return;
    }
    if (!currentFilter->isActive())
        destroyFilterDialog();
}

FilterDialog *GridViewBase::filterDialog() const
{
    return m_filterDialog;
}

void GridViewBase::destroyFilterDialog()
{
    FilterDialog *dialog = m_filterDialog;
    m_filterDialog = nullptr;
    if (!dialog)
        return;
    // A running dialog is ended; whoever runs it deletes it once its loop returned.
    if (m_filterDialogRunning)
        dialog->reject();
    else
        delete dialog;
}

void GridViewBase::executeFilterDialog()
{
    showFilterDialog(focusedColumnIndex());
}

void GridViewBase::showFilterEditor()
{
    if (!m_grid || !filter())
        return;
    // On the heap and without a parent widget: a receiver may delete it, or
    // the grid, while it runs. It is modal all the same.
    const QPointer<FilterEditorDialog> dialog = new FilterEditorDialog(this, nullptr);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->move(centredOverView(this, dialog->sizeHint()));
    if (filter()->isActive())
        dialog->editor()->setCondition(filter()->condition());
    dialog->exec();
    delete dialog.data();
}

void GridViewBase::showFilterPanel()
{
    orv_showFooter(this);
    if (GridViewPrimitiveBase *l = layout()) {
        if (GridFilterPanelPrimitive *panel = orv_filterPanel(this, true))
            panel->setVisibility(true);
        l->footerItem()->setVisibility(true);
    }
    // A receiver of the filter's signal may delete the grid with this view.
    const QPointer<GridViewBase> self(this);
    if (GridFilter *f = filter())
        f->setActive(true);
    if (self && !isDestroying())
        requestUpdateLayout(false);
}

void GridViewBase::hideFilterPanel()
{
    destroyFilterDialog();
    orv_hideFooter(this);
    orv_deleteFilterPanel(this);
    if (GridViewPrimitiveBase *l = layout())
        l->footerItem()->setVisibility(false);
    const QPointer<GridViewBase> self(this);
    if (GridFilter *f = filter())
        f->setActive(false);
    if (self && !isDestroying())
        requestUpdateLayout(false);
}

bool GridViewBase::isFilterPanelVisible() const
{
    GridViewPrimitiveBase *l = layout();
    return l && l->footerItem()->visibility();
}

bool GridViewBase::isFindPanelVisible() const
{
    GridFindPanelPrimitive *panel = orv_findPanel(this);
    return panel && panel->isPanelVisible();
}

void GridViewBase::showFindPanel(bool filterActive)
{
    GridFindPanelPrimitive *panel = orv_findPanel(this, true);
    if (!panel)
        return;
    panel->setPanelVisible(true, false);
    if (filterActive)
        panel->setFilterActive(true);
}

void GridViewBase::hideFindPanel(bool cancel)
{
    if (GridFindPanelPrimitive *panel = orv_findPanel(this))
        panel->setPanelVisible(false, cancel);
}

void GridViewBase::findNext()
{
    if (GridFindPanelPrimitive *panel = orv_findPanel(this))
        panel->forwardClicked();
}

void GridViewBase::findPrevious()
{
    if (GridFindPanelPrimitive *panel = orv_findPanel(this))
        panel->backClicked();
}

void GridViewBase::find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter)
{
    if (GridFindPanelPrimitive *panel = orv_findPanel(this, true))
        panel->find(text, caseSensitivity, filter);
}

void GridViewBase::findClear()
{
    if (GridFindPanelPrimitive *panel = orv_findPanel(this))
        panel->findClear();
}
