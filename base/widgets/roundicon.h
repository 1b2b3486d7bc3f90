#ifndef ROUNDICON_H
#define ROUNDICON_H

#include "orvanebase_global.h"

#include <QtCore/QSharedDataPointer>
#include <QtGui/QIcon>

QT_BEGIN_NAMESPACE
class QPixmap;
QT_END_NAMESPACE

class RoundIconPrivate;

// An icon showing the centred square of a picture as a circle (or square),
// inset by a margin; usable wherever a QIcon is expected.
class ORVANE_BASE_EXPORT RoundIcon
{
public:
    RoundIcon(const QPixmap &picture, int margin, bool circle);
    RoundIcon(const RoundIcon &other);
    RoundIcon(RoundIcon &&other) noexcept;
    RoundIcon &operator=(const RoundIcon &other);
    RoundIcon &operator=(RoundIcon &&other) noexcept;
    ~RoundIcon();

    operator QIcon() const;

private:
    const RoundIconPrivate &orv_d() const;
    QSharedDataPointer<RoundIconPrivate> orv_d_ptr;
};

#endif // ROUNDICON_H
