//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//
#ifndef SCROLLABLEGRAPHICPRIMITIVE_P_H
#define SCROLLABLEGRAPHICPRIMITIVE_P_H

#include "graphicprimitive_p.h"
#include "scrollablegraphicprimitive.h"

class ORVANE_GRID_AUTOTEST_EXPORT ScrollableGraphicPrimitivePrivate : public GraphicPrimitivePrivate
{
public:
    ScrollableGraphicPrimitivePrivate() = default;
    ~ScrollableGraphicPrimitivePrivate() override = default;

    GraphicPrimitiveScrollBar *verBar = nullptr;
    GraphicPrimitiveScrollBar *horBar = nullptr;
    int scrollX = 0;
    int scrollY = 0;
    ScrollableGraphicPrimitive::ScrollOverflow overflowX = ScrollableGraphicPrimitive::OverflowHidden;
    ScrollableGraphicPrimitive::ScrollOverflow overflowY = ScrollableGraphicPrimitive::OverflowHidden;
    QSize viewSize;
    bool updateOnScrolling = false;
    bool verBarVisible = false;
    bool horBarVisible = false;
};

#endif // SCROLLABLEGRAPHICPRIMITIVE_P_H
