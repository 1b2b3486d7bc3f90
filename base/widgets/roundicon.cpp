/*
 * Wraps a new RoundIconEngine in a QIcon, which owns the engine, and keeps that icon in implicitly
 * shared data, so copying a RoundIcon or converting it to QIcon copies no pixels.
 */
#include "roundicon.h"
#include "roundiconengine_p.h"

class RoundIconPrivate : public QSharedData
{
public:
    explicit RoundIconPrivate(const QIcon &i)
        : icon(i)
    {
    }

    QIcon icon;
};

RoundIcon::RoundIcon(const QPixmap &picture, int margin, bool circle)
    : orv_d_ptr(new RoundIconPrivate(QIcon(new RoundIconEngine(picture, margin, circle))))
{
}

// A moved-from object may only be assigned to or destroyed.
RoundIcon::RoundIcon(const RoundIcon &other) = default;
RoundIcon::RoundIcon(RoundIcon &&other) noexcept = default;
RoundIcon &RoundIcon::operator=(const RoundIcon &other) = default;
RoundIcon &RoundIcon::operator=(RoundIcon &&other) noexcept = default;
// Defaulted here because QSharedDataPointer needs the complete RoundIconPrivate to delete it.
RoundIcon::~RoundIcon() = default;

const RoundIconPrivate &RoundIcon::orv_d() const
{
    return *orv_d_ptr;
}

RoundIcon::operator QIcon() const
{
    return orv_d().icon;
}
