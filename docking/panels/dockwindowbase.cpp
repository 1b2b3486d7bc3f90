/*
 * Forwards construction to QWidget and adds no state, leaving hosting to subclasses.
 */
#include "dockwindowbase.h"

DockWindowBase::DockWindowBase(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

DockWindowBase::~DockWindowBase() = default;

void DockWindowBase::focusChanged(QWidget *, QWidget *)
{
}
