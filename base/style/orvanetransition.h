#ifndef ORVANETRANSITION_H
#define ORVANETRANSITION_H

#include "orvaneanimation.h"

#include <QtGui/QImage>

// A cross-fade between two snapshots of an element, the one drawn in its
// old state and the one in its new state.
class ORVANE_BASE_EXPORT OrvaneTransition : public OrvaneAnimation
{
public:
    explicit OrvaneTransition(QObject *target);
    ~OrvaneTransition() override;

    // Blends the snapshots by progress() into the option's rectangle.
    void paint(QPainter *painter, const QStyleOption *option) override;

    QImage startImage() const;
    void setStartImage(const QImage &image);
    QImage endImage() const;
    void setEndImage(const QImage &image);
    // The last blended frame; kept so a frame allocates nothing.
    QImage currentImage() const;

private:
    Q_DISABLE_COPY(OrvaneTransition)
    QImage m_startImage;
    QImage m_endImage;
    QImage m_currentImage;
};

#endif // ORVANETRANSITION_H
