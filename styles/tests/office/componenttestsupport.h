// The suite's components under a style: a grid to draw and the check that
// a shown widget drew something.
#ifndef COMPONENTTESTSUPPORT_H
#define COMPONENTTESTSUPPORT_H

#include "gridbase.h"
#include "gridtableview.h"

#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

inline QWidget *gridWidget()
{
    auto *grid = new Grid;
    grid->setViewType(Grid::TableView);
    auto *model = new QStandardItemModel(20, 3, grid);
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 3; ++column)
            model->setData(model->index(row, column), QStringLiteral("R%1C%2").arg(row).arg(column));
    }
    static_cast<GridTableView *>(grid->rootView())->setModel(model);
    return grid;
}

// The widget at 640 x 400 as shown; null when it never got exposed.
inline QImage showAndGrab(QWidget *widget)
{
    widget->resize(640, 400);
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        return QImage();
    return widget->grab().toImage();
}

// Something was drawn: the pixels sampled every step are not all of one colour.
inline bool varied(const QImage &image, int step = 7)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += step) {
        for (int x = 0; x < image.width(); x += step) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

#endif // COMPONENTTESTSUPPORT_H
