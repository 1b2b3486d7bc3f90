#ifndef AUTOOVERRIDECURSOR_H
#define AUTOOVERRIDECURSOR_H

#include "orvanegrid_global.h"

#include <QtGui/QCursor>

// Sets the application's override cursor for the lifetime of the object when
// active, also when the scope is left by an exception.
class ORVANE_GRID_EXPORT AutoOverrideCursor
{
public:
    explicit AutoOverrideCursor(bool active, Qt::CursorShape shape = Qt::WaitCursor);
    ~AutoOverrideCursor();

private:
    Q_DISABLE_COPY(AutoOverrideCursor)
    bool m_active;
};

#endif // AUTOOVERRIDECURSOR_H
