#ifndef BASEEVENTARGS_H
#define BASEEVENTARGS_H

#include "orvanebase_global.h"

#include <QtCore/QObject>

// Base of the event-argument objects that the components emit by pointer.
// The emitter builds one on its stack, emits, and reads the handled flag after
// the emit; receivers must not keep the pointer.
class ORVANE_BASE_EXPORT BaseEventArgs : public QObject
{
public:
    BaseEventArgs();
    ~BaseEventArgs() override;

    bool isHandled() const;
    void setHandled(bool handled);

private:
    Q_DISABLE_COPY(BaseEventArgs)
    bool m_handled;
};

#endif // BASEEVENTARGS_H
