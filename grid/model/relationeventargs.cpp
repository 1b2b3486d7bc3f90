/*
 * Carries one lookup-model request: the controller and binding are fixed at construction, the
 * model starts as null, and setModel() only swaps the pointer, so a later answer replaces an
 * earlier one without deleting it.
 */
#include "relationeventargs.h"

RelationEventArgs::RelationEventArgs(GridModelController *controller,
                                     GridModelDataBinding *dataBinding)
    : m_controller(controller)
    , m_dataBinding(dataBinding)
    , m_model(nullptr)
{
}

RelationEventArgs::~RelationEventArgs() = default;

GridModelController *RelationEventArgs::controller() const
{
    return m_controller;
}

GridModelDataBinding *RelationEventArgs::dataBinding() const
{
    return m_dataBinding;
}

QAbstractItemModel *RelationEventArgs::model() const
{
    return m_model;
}

void RelationEventArgs::setModel(QAbstractItemModel *model)
{
    m_model = model;
}
