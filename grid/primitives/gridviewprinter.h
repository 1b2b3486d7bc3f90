#ifndef GRIDVIEWPRINTER_H
#define GRIDVIEWPRINTER_H

#include "orvanegrid_global.h"

#include <QtCore/QList>

QT_BEGIN_NAMESPACE
class QPainter;
class QPagedPaintDevice;
QT_END_NAMESPACE

class GridRowsLayoutEngine;
class GridViewPrimitiveBase;

// Prints a view through its primitives: the rows run down the pages, laid out
// by an engine of its own so that the screen stays as it is; a view wider
// than the page is printed in column parts side by side, the column headers
// on the first page only. Units are screen pixels at 96 dpi.
class ORVANE_GRID_EXPORT GridViewPrinter
{
public:
    explicit GridViewPrinter(GridViewPrimitiveBase *layout);
    virtual ~GridViewPrinter();

    // Prints every row; the device's resolution is set to 96 dpi. The number
    // of pages begun is returned (0 for a view without rows).
    int print(QPagedPaintDevice *device);

protected:
    // Prints the column headers from column (-1 for the start) on, moving the
    // painter along; free is the extent still free. False when the part ends
    // before the last column: column is then the first of the next part.
    virtual bool printHeader(QPainter *painter, int *free, int *column);

    GridViewPrimitiveBase *layout() const { return m_layout; }

private:
    // Banded views: the band tree over the columns, every header at its place
    // in the header panel shifted by the part's offset, as the rows are.
    bool printBandedHeader(QPainter *painter, int *free, int *column);
    void printPage(GridRowsLayoutEngine *engine, int rowsExtent, QPainter *painter, bool withHeader,
                   bool lastRows, bool *fitted, bool *footerPrinted);
    int printedExtent(GridRowsLayoutEngine *engine) const;
    void printFooter(GridRowsLayoutEngine *engine, QPainter *painter, int extent);
    void newPage();

    GridViewPrimitiveBase *m_layout;
    QPagedPaintDevice *m_device = nullptr;
    QList<int> m_columnOffsets;
    int m_pages = 0;
    bool m_horizontal = true;
    int m_headerWidth = 0;
    int m_headerHeight = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
};

#endif // GRIDVIEWPRINTER_H
