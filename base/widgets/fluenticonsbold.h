#ifndef FLUENTICONSBOLD_H
#define FLUENTICONSBOLD_H

#include "orvanebase_global.h"

#include <QtCore/QSharedDataPointer>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

QT_BEGIN_NAMESPACE
class QFont;
class QPainter;
class QRectF;
class QSize;
QT_END_NAMESPACE

class FluentIconsBoldPrivate;

// The filled rounded-style icon font, family "FluentSystemIcons-Filled", from the library's
// resources. An implicitly shared value holding the icon font at the
// requested size.
class ORVANE_BASE_EXPORT FluentIconsBold
{
public:
    // Values 0 to 9038 are the font's symbols in the order of its icon
    // names; the ones the suite names are listed, any other value in the
    // range may be used by number.
    enum IconSymbol : int {
        AccessTime20Filled = 0,
        AccessTime24Filled = 1,
        ChevronDoubleDown20Filled = 1908,
        ChevronDoubleLeft20Filled = 1910,
        ChevronDoubleRight20Filled = 1912,
        ChevronDoubleUp20Filled = 1914,
        ZoomOut24Filled = 9038
    };

    FluentIconsBold();
    // Takes over the point or pixel size of font (when positive) and its
    // weight, rounded to normal or bold.
    explicit FluentIconsBold(const QFont &font);
    FluentIconsBold(const FluentIconsBold &other);
    FluentIconsBold(FluentIconsBold &&other) noexcept;
    FluentIconsBold &operator=(const FluentIconsBold &other);
    FluentIconsBold &operator=(FluentIconsBold &&other) noexcept;
    ~FluentIconsBold();

    // An icon drawing the symbol; an invalid colour follows the painter's pen
    // when painted and the palette's text colour in pixmaps.
    static QIcon icon(IconSymbol symbol, const QColor &color = QColor());

    // Draws the symbol centred in rect at a pixel size equal to its height;
    // a value outside the font draws nothing.
    void paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const;
    static void paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color);

    // A square pixmap that fits the symbol at this font's size; null for value 0.
    QPixmap pixmap(IconSymbol symbol, const QColor &color) const;
    // A pixmap of the given size drawn with the default font; null when the
    // size is empty or for value 0.
    static QPixmap pixmap(IconSymbol symbol, const QSize &size, const QColor &color);

private:
    const FluentIconsBoldPrivate &orv_d() const;
    QSharedDataPointer<FluentIconsBoldPrivate> orv_d_ptr;
};

#endif // FLUENTICONSBOLD_H
