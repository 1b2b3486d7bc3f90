/*
 * Gives a controller fixed answers where a view would otherwise respond. Notices have empty
 * bodies, and queries return false, -1, a null pointer or an empty string whatever their
 * arguments. The class adds no state of its own, so its methods can be called in any order and do
 * not affect each other.
 */
#include "gridnullviewinterface_p.h"

GridNullViewInterface::GridNullViewInterface() = default;
GridNullViewInterface::~GridNullViewInterface() = default;

void GridNullViewInterface::columnInserted(int) {}
bool GridNullViewInterface::columnRemoved(GridModelDataBinding *) { return false; }
void GridNullViewInterface::controllerChanged(GridModelController::Changes) {}
void GridNullViewInterface::controllerChanging() {}
void GridNullViewInterface::filterActivated() {}
void GridNullViewInterface::filterDeactivated() {}
int GridNullViewInterface::firstColumnIndex() const { return -1; }
QString GridNullViewInterface::getColumnCaption(int) const { return QString(); }
GridModelDataBinding *GridNullViewInterface::getDataBinding(int) const { return nullptr; }
QString GridNullViewInterface::getDisplayText(int, const QVariant &) const { return QString(); }
void GridNullViewInterface::groupCollapsed(GridModelGroup *) {}
// The allow flag is not written, so the value the caller put there before the call decides whether
// the group collapses.
void GridNullViewInterface::groupCollapsing(GridModelGroup *, bool *) {}
void GridNullViewInterface::groupExpanded(GridModelGroup *) {}
// As with collapsing, the caller's initial value of allow stands.
void GridNullViewInterface::groupExpanding(GridModelGroup *, bool *) {}
void GridNullViewInterface::headerDataChanged(GridModelDataBinding *, Qt::Orientation,
                                              const QVariant &) {}
bool GridNullViewInterface::isDestroying() const { return false; }
bool GridNullViewInterface::isTreeMode() const { return false; }
int GridNullViewInterface::keepGroupLevelExpanded() const { return -1; }
void GridNullViewInterface::modelColumnsChanged() {}
void GridNullViewInterface::modelReset(bool) {}
void GridNullViewInterface::relationConnecting(RelationEventArgs *) {}
void GridNullViewInterface::selectionChanged(GridSelection *, GridSelection *) {}
bool GridNullViewInterface::showWaitCursor() const { return false; }
