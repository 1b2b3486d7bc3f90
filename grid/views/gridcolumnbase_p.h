/*
 * Holds the state of one column as plain fields, which GridColumnBase reads and writes directly,
 * so rules such as the order of the width limits are kept by its setters and not here.
 */
#ifndef GRIDCOLUMNBASE_P_H
#define GRIDCOLUMNBASE_P_H

#include "gridcolumnbase.h"

#include <QtCore/QPointer>

class GridColumnBasePrivate
{
public:
    explicit GridColumnBasePrivate(GridColumnBase *owner);
    ~GridColumnBasePrivate();

    GridColumnBase *orv_q_ptr;
    bool visible;
    // Mutable so that it can be updated through a const column.
    mutable int cachedIndex;
    int fixedPosition;
    GridViewBase *view;
    // Not owned at destruction, unlike actionGroup and columnEditor.
    GraphicPrimitive *headerPrimitive;
    QString caption;
    QString htmlCaption;
    bool captionVisible;
    QString toolTip;
    QIcon icon;
    QFont font;
    QPen pen;
    Qt::Alignment textAlignment;
    Qt::Alignment iconAlignment;
    Qt::TextElideMode textElideMode;
    Qt::Orientation textOrientation;
    QColor decorationColor;
    QList<QAction *> actionGroup;
    GridColumnEditor *columnEditor;
    bool hidingEnabled;
    bool movingEnabled;
    bool horSizingEnabled;
    bool autoWidth;
    int minWidth;
    int maxWidth;
    bool menuButtonVisible;
    ORV_DECLARE_PUBLIC(GridColumnBase)
};

#endif // GRIDCOLUMNBASE_P_H
