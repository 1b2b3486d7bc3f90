#ifndef GRIDCONTEXTMENU_H
#define GRIDCONTEXTMENU_H

#include "orvanegrid_global.h"
#include "popupmenu.h"

class GraphicPrimitive;

// The popup of the grid's context menus; it remembers the primitive it was
// opened for.
class ORVANE_GRID_EXPORT GridContextMenu : public PopupMenu
{
public:
    explicit GridContextMenu(QWidget *parent = nullptr);
    ~GridContextMenu() override;

    GraphicPrimitive *primitive() const { return m_primitive; }
    void show(int x, int y, GraphicPrimitive *primitive);

private:
    GraphicPrimitive *m_primitive;
};

#endif // GRIDCONTEXTMENU_H
