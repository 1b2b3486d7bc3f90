// Item models the table, tree and primitive tests of the grid fill their
// views with.
#ifndef GRIDTESTMODELS_H
#define GRIDTESTMODELS_H

#include <QtGui/QStandardItemModel>

#include <memory>

// rows x columns of "r<row>c<column>" with headers "H<column>".
inline std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c)
        model->setHeaderData(c, Qt::Horizontal, QStringLiteral("H%1").arg(c));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            model->setData(model->index(r, c), QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    return model;
}

// Three top-level rows of two columns; the first has two children, the
// second a child with a grandchild.
inline std::unique_ptr<QStandardItemModel> makeTreeModel()
{
    auto model = std::make_unique<QStandardItemModel>();
    model->setColumnCount(2);
    for (int r = 0; r < 3; ++r)
        model->appendRow({new QStandardItem(QStringLiteral("top%1").arg(r)), new QStandardItem(QStringLiteral("v%1").arg(r))});
    QStandardItem *first = model->item(0);
    first->appendRow({new QStandardItem(QStringLiteral("a")), new QStandardItem(QStringLiteral("1"))});
    first->appendRow({new QStandardItem(QStringLiteral("b")), new QStandardItem(QStringLiteral("2"))});
    QStandardItem *second = model->item(1);
    second->appendRow({new QStandardItem(QStringLiteral("c")), new QStandardItem(QStringLiteral("3"))});
    second->child(0)->appendRow({new QStandardItem(QStringLiteral("d")), new QStandardItem(QStringLiteral("4"))});
    return model;
}

#endif // GRIDTESTMODELS_H
