/*
 * Opens the grid's popup at a position, storing the primitive before the menu shows.
 */
#include "gridcontextmenu.h"

GridContextMenu::GridContextMenu(QWidget *parent) : PopupMenu(parent), m_primitive(nullptr) {}

GridContextMenu::~GridContextMenu() = default;

void GridContextMenu::show(int x, int y, GraphicPrimitive *primitive)
{
    m_primitive = primitive;
    move(x, y);
    PopupMenu::show();
}
