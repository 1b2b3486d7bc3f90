#ifndef LEGIBLEICONENGINE_P_H
#define LEGIBLEICONENGINE_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "orvanebase_global.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QIconEngine>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

// Whether the share of the picture's solid pixels, laid over each ground,
// reads on it at the minimum contrast.
ORVANE_BASE_EXPORT bool pixmapReadsOn(const QPixmap &pixmap, const QList<QColor> &grounds, double minimum,
                                      double share = 0.2);
// The picture in one colour, each pixel keeping its opacity.
ORVANE_BASE_EXPORT QPixmap tintedPixmap(const QPixmap &pixmap, const QColor &ink);
// Whether a quarter or more of the picture's solid pixels are in colour.
ORVANE_BASE_EXPORT bool pixmapIsColourful(const QPixmap &pixmap);
// The picture inside an outline of the ink one device pixel wide.
ORVANE_BASE_EXPORT QPixmap outlinedPixmap(const QPixmap &pixmap, const QColor &ink);
// The grounds an icon of the owner (none: of a window) stands on: the
// window and its buttons, a tool bar's panel.
ORVANE_BASE_EXPORT QList<QColor> iconGrounds(const QPalette &palette, const QWidget *owner = nullptr);
// The colour a glyph that does not read on the grounds takes instead: the
// window text shaded until it reads, highlighted text for a selected icon,
// a faint shade of it for a disabled one, still told from the ground.
ORVANE_BASE_EXPORT QColor legibleIconInk(const QPalette &palette, QIcon::Mode mode, const QWidget *owner = nullptr);

// An icon drawn as its source draws it where that reads on the grounds of
// the owner's palette (the application's without an owner) as it is when
// the icon is drawn, else in a legible ink: an icon a widget keeps follows
// every theme switch after. Keeps nothing in the application's pixmap cache;
// what it draws is kept in a bounded cache of its own, by palette, the kind
// of ground it stands on, size, mode and state, until the application's
// palette changes.
class ORVANE_BASE_EXPORT LegibleIconEngine final : public QIconEngine
{
public:
    LegibleIconEngine(const QIcon &source, const QWidget *owner);

    static QIcon icon(const QIcon &source, const QWidget *owner);

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;

private:
    QPixmap drawn(const QSize &logical, QIcon::Mode mode, QIcon::State state, qreal ratio) const;
    QPixmap draw(const QPalette &palette, const QSize &logical, QIcon::Mode mode, QIcon::State state,
                 qreal ratio) const;

    QIcon m_source;
    QPointer<const QWidget> m_owner;
};

#endif // LEGIBLEICONENGINE_P_H
