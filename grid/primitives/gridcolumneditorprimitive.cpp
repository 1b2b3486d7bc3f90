/*
 * Frames the widget embedded in a column header and handles the mouse on it: a press takes the
 * focus, and entering or leaving recolours the border and repaints.
 */
#include "gridcolumneditorprimitive.h"

#include "graphiccontrol.h"
#include "gridcolumnbase.h"
#include "gridheaderpanelprimitive.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

GridColumnEditorPrimitive::GridColumnEditorPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : EmbedGraphicPrimitive(parent), m_column(column)
{
    setBorderColor(Qt::white);
}

GridColumnEditorPrimitive::~GridColumnEditorPrimitive()
{
    // The pointer is read before the detach because the delete after it still needs it. Deleting
    // null does nothing, so an empty primitive needs no test.
    QWidget *hosted = widget();
    setWidget(nullptr);
    delete hosted;
}

GridColumnBase *GridColumnEditorPrimitive::column() const
{
    return m_column;
}

void GridColumnEditorPrimitive::mousePressEvent(const QPoint &, QMouseEvent *)
{
    setFocus();
}

void GridColumnEditorPrimitive::mouseReleaseEvent(const QPoint &, QMouseEvent *e)
{
    if (!e || e->isAccepted())
        return;
    // With a parent of another type the release goes no further.
    if (auto *header = dynamic_cast<GridColumnPrimitive *>(parentGP()))
        header->clickEvent(e);
}

void GridColumnEditorPrimitive::mouseOverEvent(const QPoint &)
{
    if (GraphicControl *ctrl = control())
        setBorderColor(ctrl->palette().color(QPalette::Highlight));
    update();
}

void GridColumnEditorPrimitive::mouseOutEvent()
{
    setBorderColor(Qt::transparent);
    update();
}
