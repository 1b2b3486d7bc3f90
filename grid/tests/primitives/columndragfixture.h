// Shared fixture of the column drag, field chooser and quick customization
// tests: header points, a drag begun with the mouse, and banded and card
// views over a generated model, shown offscreen.
#ifndef COLUMNDRAGFIXTURE_H
#define COLUMNDRAGFIXTURE_H

#include "primitivestestsupport.h"

#include "graphiccontrol.h"
#include "gridbandedtableview.h"
#include "gridcardrowprimitives.h"
#include "gridcardview.h"
#include "gridcolumndragobject.h"

inline QPoint headerPoint(GridColumnBase *column, double fx, double fy = 0.5)
{
    GraphicPrimitive *p = column->columnPrimitive();
    return p->mapToSite(QPoint(int(p->width() * fx), int(p->height() * fy)));
}

// Presses at from, passes the start distance and moves to to; the button stays down.
inline void beginDrag(QWidget *w, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w, from + QPoint(0, 12));
    QTest::mouseMove(w, to);
}

inline GridTableDragColumnObject *columnDrag(TableFixture &f)
{
    return qobject_cast<GridTableDragColumnObject *>(f.viewport()->getDragDropObject());
}

// Runs the layout pass the event loop would run before the next paint.
inline void settleLayout(GridViewBase *view)
{
    QCoreApplication::processEvents();
    view->layout()->updateLayout();
    QCoreApplication::processEvents();
}

// Root bands after the first, by caption, and the columns moved into the
// second; shown, not yet laid out, so that a test may change it first.
struct BandedFixture
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid = std::make_unique<Grid>();
    GridBandedTableView *view = nullptr;
    BandedFixture(int rows, int columns, const QSize &size, const QStringList &bands, const QList<int> &inSecond)
        : model(makeModel(rows, columns))
    {
        grid->resize(size);
        grid->setViewType(Grid::BandedTableView);
        view = static_cast<GridBandedTableView *>(grid->rootView());
        view->setModel(model.get());
        for (const QString &band : bands)
            view->addBand(band);
        for (int c : inSecond)
            column(c)->setBandIndex(1);
        grid->show();
    }
    ~BandedFixture() { grid.reset(); }
    void settle() const { settleLayout(view); }
    GridBandedTableColumn *column(int i) const { return qobject_cast<GridBandedTableColumn *>(view->getColumn(i)); }
    GraphicControl *viewport() const { return grid->gridViewport(); }
};

// A card view, shown, not yet laid out.
struct CardFixture
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<CardGrid> grid = std::make_unique<CardGrid>();
    GridCardView *view = nullptr;
    CardFixture(int rows, int columns, const QSize &size)
        : model(makeModel(rows, columns))
    {
        grid->resize(size);
        grid->setViewType(CardGrid::CardView);
        view = qobject_cast<GridCardView *>(grid->rootView());
        view->setModel(model.get());
        grid->show();
    }
    ~CardFixture() { grid.reset(); }
    void settle() const { settleLayout(view); }
    GraphicControl *viewport() const { return grid->gridViewport(); }
    // The caption of a field on the first card.
    GridColumnPrimitive *caption(int column) const
    {
        GridRowLayoutItem *item = view->layout()->rowsLayoutEngine()->findItem(0, false);
        auto *card = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRow()) : nullptr;
        return card ? card->caption(view->getColumn(column)) : nullptr;
    }
    QPoint captionPoint(int column, double fy) const
    {
        GridColumnPrimitive *p = caption(column);
        return p->mapToSite(QPoint(p->width() / 2, int(p->height() * fy)));
    }
};

#endif // COLUMNDRAGFIXTURE_H
