/*
 * Support for editor tests that need a real grid window: a fixture owning an item model and a
 * table view over it, plus helpers that draw a test image and encode an image as PNG. A test fills
 * the model, calls bind(), then show(). Column lookups come after bind(), because the view has no
 * model before it.
 */
#ifndef KINDSTESTSUPPORT_H
#define KINDSTESTSUPPORT_H

#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideditor.h"
#include "grideditorbutton.h"
#include "grideditorrepository.h"
#include "gridmodeldatabinding.h"
#include "grideditorstyleoption.h"
#include "gridviewbase.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollBar>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

// A shown grid over a model whose columns are given by the caller.
struct KindsFixture
{
    explicit KindsFixture(int rows, int columns)
        : model(rows, columns)
    {
        grid.resize(1000, 400);
        grid.setViewType(Grid::TableView);
        view = grid.rootView();
    }

    void bind()
    {
        // Attached before the view, so the model is already checked when the view first reads it;
        // Fatal makes an inconsistency abort the run.
        tester.reset(new QAbstractItemModelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        view->setModel(&model);
    }

    GridColumn *column(int modelColumn) const
    {
        return qobject_cast<GridColumn *>(view->getColumnByModelColumn(modelColumn));
    }

    int columnIndex(int modelColumn) const { return view->getColumnIndex(column(modelColumn)); }

    bool show()
    {
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }

    // The viewport's own widgets that are visible: the embedded edit widgets.
    int visibleCellWidgets() const
    {
        int count = 0;
        const QList<QWidget *> children =
            grid.gridViewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            // The group panel's tool buttons are children of the viewport too.
            if (child->isVisible() && !qobject_cast<GridGroupPanelToolButton *>(child))
                ++count;
        }
        return count;
    }

    // Declared first so that it is destroyed last, after the tester and the grid that use it.
    QStandardItemModel model;
    Grid grid;
    GridViewBase *view = nullptr;
    QScopedPointer<QAbstractItemModelTester> tester;
};

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QImage testImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The colour depends on the position, so a shifted or mirrored picture differs: pixel (2, 1)
    // has red 74, green 53 and blue 3.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x + y) % 256, 255));
    return image;
}

#endif // KINDSTESTSUPPORT_H
