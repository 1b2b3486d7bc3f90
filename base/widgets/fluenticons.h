#ifndef FLUENTICONS_H
#define FLUENTICONS_H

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

class FluentIconsPrivate;

// The resizable rounded-style icon font, family "FluentSystemIcons-Resizable", from the library's
// resources. An implicitly shared value holding the icon font at the
// requested size.
class ORVANE_BASE_EXPORT FluentIcons
{
public:
    // Values 0 to 5331 are the font's symbols in the order of its icon
    // names; the ones the suite names are listed, any other value in the
    // range may be used by number.
    enum IconSymbol : int {
        AccessTime20Filled = 0,
        AccessTime20Regular = 1,
        Checkmark20Filled = 1059,
        ChevronDown20Regular = 1096,
        ChevronUp20Regular = 1104,
        DismissSquare20Filled = 1652,
        Filter20Filled = 2098,
        FilterAdd20Filled = 2100,
        FilterDismiss20Filled = 2102,
        MoreVertical20Regular = 2990,
        Prohibited20Filled = 3598,
        Tag20Filled = 4462,
        TextSortAscending20Filled = 4872,
        TextSortDescending20Filled = 4874,
        ZoomIn20Regular = 5329,
        ZoomOut20Regular = 5331
    };

    FluentIcons();
    // Takes over the point or pixel size of font (when positive) and its
    // weight, rounded to normal or bold.
    explicit FluentIcons(const QFont &font);
    FluentIcons(const FluentIcons &other);
    FluentIcons(FluentIcons &&other) noexcept;
    FluentIcons &operator=(const FluentIcons &other);
    FluentIcons &operator=(FluentIcons &&other) noexcept;
    ~FluentIcons();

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
    const FluentIconsPrivate &orv_d() const;
    QSharedDataPointer<FluentIconsPrivate> orv_d_ptr;
};

#endif // FLUENTICONS_H
