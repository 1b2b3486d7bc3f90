/*
 * Creates a real check box as a child of the widget that holds the control, hands it to the
 * embedding base and takes it back before deletion.
 */
#include "gridcheckboxprimitive.h"

#include "graphiccontrol.h"
#include "gridbase.h"
#include "gridcheckbox.h"

GridCheckBoxPrimitive::GridCheckBoxPrimitive(GraphicPrimitive *parent, bool plainIndicator)
    : EmbedGraphicPrimitive(parent)
    , m_checkBox(nullptr)
{
    QWidget *host = control() ? control()->parentWidget() : nullptr;
    m_checkBox = new GridCheckBox(qobject_cast<GridBase *>(host), host);
    m_checkBox->setAttribute(Qt::WA_NoSystemBackground);
    if (!plainIndicator) {
        m_checkBox->setAppearance(GridCheckBox::CheckBoxAppearance);
        m_checkBox->setMouseOverPaintEnabled(false);
    }
    setWidget(m_checkBox);
}

GridCheckBoxPrimitive::~GridCheckBoxPrimitive()
{
    // The embedding base lets the widget go; it was made here, so it is deleted here.
    QPointer<GridCheckBox> box = m_checkBox;
    // Detach first, so the base no longer holds the box when it is deleted. If its Qt parent has
    // already deleted it, the guarded pointer is null and the delete does nothing.
    setWidget(nullptr);
    delete box.data();
}

GridCheckBox *GridCheckBoxPrimitive::checkBox() const
{
    return m_checkBox;
}

void GridCheckBoxPrimitive::mouseOverEvent(const QPoint &point)
{
    EmbedGraphicPrimitive::mouseOverEvent(point);
    // The point is local to this primitive, so it goes through site coordinates into the parent's.
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseOverEvent(parent->mapFromSite(mapToSite(point)));
}

void GridCheckBoxPrimitive::mouseOutEvent()
{
    EmbedGraphicPrimitive::mouseOutEvent();
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseOutEvent();
}
