#include "gridbase.h"
#include "gridmodelcontroller.h"
#include "gridviewbase.h"
#include "gridviewprimitivebase.h"
#include "gridviewprinter.h"

#ifdef ORVANE_GRID_HAS_PRINTSUPPORT
#  include <QtPrintSupport/QPrintPreviewDialog>
#  include <QtPrintSupport/QPrinter>
#endif

void GridViewBase::printAreaRequested(QPrinter *printer)
{
#ifdef ORVANE_GRID_HAS_PRINTSUPPORT
    if (!printer || !m_layout || !m_grid)
        return;
    // The printout shows every row of the model, not only those fetched so far.
    const QPointer<GridViewBase> self(this);
    if (m_controller && (!m_controller->fetchAllRows() || !self || !m_layout || !m_grid))
        return;
    // One printed unit is one screen pixel while the grid prints; the
    // printer is the caller's and gets its resolution back.
    struct ResolutionKept
    {
        QPrinter *printer;
        int resolution;
        ~ResolutionKept() { printer->setResolution(resolution); }
    } kept{printer, printer->resolution()};
    printer->setResolution(96);
    // Primitives that check for a paint event draw as they do on screen.
    const QPointer<GridBase> grid = m_grid;
    const bool inPaint = grid->testAttribute(Qt::WA_WState_InPaintEvent);
    grid->setAttribute(Qt::WA_WState_InPaintEvent, true);
    GridViewPrinter(m_layout).print(printer);
    // A receiver of what the printed cells emit may have deleted the grid.
    if (grid)
        grid->setAttribute(Qt::WA_WState_InPaintEvent, inPaint);
#else
    Q_UNUSED(printer);
#endif
}

void GridViewBase::print(QPrinter *printer)
{
    printAreaRequested(printer);
}

void GridViewBase::printPreview()
{
#ifdef ORVANE_GRID_HAS_PRINTSUPPORT
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintPreviewDialog dialog(&printer);
    QPointer<GridViewBase> guard(this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [guard](QPrinter *p) {
        if (guard)
            guard->printAreaRequested(p);
    });
    dialog.exec();
#endif
}
