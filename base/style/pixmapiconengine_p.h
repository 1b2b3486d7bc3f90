#ifndef PIXMAPICONENGINE_P_H
#define PIXMAPICONENGINE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtGui/QPixmap>

// Hands out one pixmap, shrunk to fit when asked smaller, and keeps nothing
// in the application's pixmap cache. Qt's own pixmap engine files every
// pixmap it hands out under the application palette of the moment; an icon
// made anew from a style's pixmap for each paint, or painted again after
// every theme switch, would leave entries there that are never asked for
// again and push out what the application keeps.
class ORVANE_BASE_EXPORT PixmapIconEngine final : public QIconEngine
{
public:
    enum Modes {
        // The same pixmap in every mode and state.
        SameInEveryMode,
        // The disabled and selected pixmaps made by the application style
        // for each request, as Qt's engine makes them.
        GeneratedModes
    };

    explicit PixmapIconEngine(const QPixmap &pixmap, Modes modes = SameInEveryMode);

    // An icon of pixmap with this engine; a null icon for a null pixmap.
    static QIcon icon(const QPixmap &pixmap, Modes modes = SameInEveryMode);

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    QPixmap m_pixmap;
    Modes m_modes;
};

#endif // PIXMAPICONENGINE_P_H
