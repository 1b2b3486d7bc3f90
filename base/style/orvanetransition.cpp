/*
 * Fades from a start image to an end image, with a duration of 450 ms unless changed. The owner
 * sets both images and calls start(); each paint() blends them by progress() into m_currentImage
 * and draws that into the option's rectangle. Either image setter drops the blended image, so the
 * next paint builds a buffer that matches the new pair.
 */
#include "orvanetransition.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyleOption>

OrvaneTransition::OrvaneTransition(QObject *target)
    : OrvaneAnimation(target, 450, 0)
{
}

OrvaneTransition::~OrvaneTransition() = default;

void OrvaneTransition::paint(QPainter *painter, const QStyleOption *option)
{
    if (painter == nullptr || option == nullptr || m_startImage.isNull() || m_endImage.isNull())
        return;
    // The three images share size and format; a start image of another size
    // would let the blend run past the end one.
    if (m_startImage.size() != m_endImage.size() || m_startImage.format() != m_endImage.format())
        return;
    // The copy supplies the right size and format; at depths other than 32 it is drawn as it is,
    // without a blend.
    if (m_currentImage.isNull())
        m_currentImage = m_endImage.copy();

    if (m_startImage.depth() == 32) {
        // f is the end image's weight out of 256 and g the start image's. At progress 0.5 both are
        // 128, and a channel going from 0 to 255 becomes 255 * 128 >> 8 = 127.
        const uint f = uint(qRound(progress() * 256.0));
        const uint g = 256 - f;
        const int width = m_startImage.width();
        const int height = m_startImage.height();
        for (int y = 0; y < height; ++y) {
            const auto *start = reinterpret_cast<const quint32 *>(m_startImage.constScanLine(y));
            const auto *end = reinterpret_cast<const quint32 *>(m_endImage.constScanLine(y));
            // scanLine() detaches a shared image, so a copy handed out by currentImage() keeps its
            // earlier frame.
            auto *current = reinterpret_cast<quint32 *>(m_currentImage.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const quint32 s = start[x];
                const quint32 e = end[x];
                // Two channels at a time: the 0x00FF00FF lanes hold each
                // product (at most 255 * 256) without carrying into the next.
                const quint32 lo = ((((s & 0x00FF00FF) * g) + ((e & 0x00FF00FF) * f)) >> 8) & 0x00FF00FF;
                // The other two channels were moved down by 8 before the multiplication, so their
                // results already lie in the 0xFF00FF00 bytes and need no shift back.
                const quint32 hi = ((((s >> 8) & 0x00FF00FF) * g) + (((e >> 8) & 0x00FF00FF) * f)) & 0xFF00FF00;
                current[x] = hi | lo;
            }
        }
    }
    painter->drawPixmap(option->rect, QPixmap::fromImage(m_currentImage));
}

QImage OrvaneTransition::startImage() const
{
    return m_startImage;
}

void OrvaneTransition::setStartImage(const QImage &image)
{
    m_startImage = image;
    m_currentImage = QImage();
}

QImage OrvaneTransition::endImage() const
{
    return m_endImage;
}

void OrvaneTransition::setEndImage(const QImage &image)
{
    m_endImage = image;
    m_currentImage = QImage();
}

// Null before the first blend and again after either setter; otherwise the frame last painted.
QImage OrvaneTransition::currentImage() const
{
    return m_currentImage;
}
