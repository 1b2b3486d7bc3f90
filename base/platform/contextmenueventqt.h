#ifndef CONTEXTMENUEVENTQT_H
#define CONTEXTMENUEVENTQT_H

#include "orvanebase_global.h"

#include <QtGui/QContextMenuEvent>

// A full copy of a received context-menu event with its position replaced.
// The accepted flag is copied too; forwarding code clears it before sending.
class ORVANE_BASE_EXPORT ContextMenuEventQt : public QContextMenuEvent
{
public:
    ContextMenuEventQt(const QContextMenuEvent &source, const QPoint &pos);
    ~ContextMenuEventQt() override;

private:
    Q_DISABLE_COPY(ContextMenuEventQt)
};

#endif // CONTEXTMENUEVENTQT_H
