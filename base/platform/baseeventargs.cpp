/*
 * Stores the handled flag; it starts false and the last setHandled call wins.
 */
#include "baseeventargs.h"

BaseEventArgs::BaseEventArgs()
    : QObject(nullptr)
    , m_handled(false)
{
}

BaseEventArgs::~BaseEventArgs() = default;

bool BaseEventArgs::isHandled() const
{
    return m_handled;
}

void BaseEventArgs::setHandled(bool handled)
{
    m_handled = handled;
}
