#ifndef GRIDEDITORSTYLEOPTION_H
#define GRIDEDITORSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtWidgets/QStyleOption>

// Cells and cell editors of the grid.
// Copies go through the Qt base's own copy constructor and so carry its
// version (1), not the extended version.
class ORVANE_BASE_EXPORT GridEditorStyleOption : public QStyleOptionViewItem
{
public:
    enum StyleOptionType { Type = SO_ViewItem };
    enum StyleOptionVersion { Version = 101 };

    GridEditorStyleOption();
    GridEditorStyleOption(const GridEditorStyleOption &other);
    GridEditorStyleOption(GridEditorStyleOption &&other);
    GridEditorStyleOption &operator=(const GridEditorStyleOption &other);
    GridEditorStyleOption &operator=(GridEditorStyleOption &&other);
    ~GridEditorStyleOption();

    QSize decorationSize; // size of the cell's decoration
    QString findText; // text that the find panel highlights in this cell
    int findCaseSensitivity; // Qt::CaseSensitivity of that search
};

#endif // GRIDEDITORSTYLEOPTION_H
