/*
 * Paints the glow, frame and focus effects that widgets share, and picks colours that stand out
 * from their background. The light effect keeps its state between calls in a ClickLightAnimation
 * that is a child of the widget: orv_clickLight creates or restarts it, and orv_paintLight reads
 * its value back to place the ring. Both light painters take their colour from the painter's pen,
 * which the caller must set first. The legibility functions and the keyboard focus ring measure
 * their choices with colorContrast, and orv_fillOutline draws the ring's lines.
 */
#include "paintinghelpers.h"
#include "paintinghelpers_p.h"

#include <cmath>

#include "clicklightanimation.h"
#include "dpihelpers.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

bool isLight(const QColor &color)
{
    // The weights add up to 1, so the sum stays between 0 and 255. Pure green gives 0.587 * 255 =
    // 149.7 and just counts as dark, while yellow gives about 226 and counts as light.
    return 0.299 * color.red() + 0.587 * color.green() + 0.114 * color.blue() > 150.0;
}

// The cursor in widget coordinates, and whether the left button holds the widget.
struct CursorState
{
    QPointF pos;
    bool pressed = false;
};

CursorState cursorState(const QWidget *widget)
{
    CursorState state;
    const QPoint local = widget->mapFromGlobal(orv_cursor(widget));
    state.pos = QPointF(local);
    // The position may lie outside the widget, but a press counts only while the cursor is inside
    // its rectangle: dragging out with the button held gives pressed = false.
    state.pressed = widget->rect().contains(local) && orv_getMouseButtons().testFlag(Qt::LeftButton);
    return state;
}

double clickValue(const QWidget *widget)
{
    const ClickLightAnimation *animation = widget->findChild<ClickLightAnimation *>();
    // 0.0 stands both for a widget without an animation and for the animation's start value;
    // orv_paintLight draws no ring for either.
    return animation != nullptr ? animation->currentValue().toDouble() : 0.0;
}

QColor withAlphaF(QColor color, double alpha)
{
    // The clamp matters to orv_paintLight, whose ring formulas leave the range: near the end of
    // the animation, at v = 0.9, the outer stop asks for a * (1 - 1.1), a negative alpha.
    color.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return color;
}

} // namespace

bool orv_isColorLight(const QColor &color)
{
    return isLight(color);
}

QPen orv_createPen(const QColor &color, double width)
{
    return QPen(QBrush(color, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void orv_drawRect(QPainter *painter, const QRect &rect)
{
    // A stroke is centred on its path, so the path moves in by half the pen width. With a 2-unit
    // pen a 10 by 10 rectangle is drawn from 1 to 9, and the stroke covers exactly 0 to 10.
    const double half = painter->pen().widthF() / 2.0;
    painter->drawRect(QRectF(rect).adjusted(half, half, -half, -half));
}

void orv_paint_keyboard_focus(QPainter *painter, const QRect &rect, const QColor &color)
{
    painter->setPen(orv_createPen(color, 3.0));
    // The inset of 1.5 is half the pen's width of 3.0, so the two numbers must change together.
    // The painter's current brush fills the rectangle as well.
    painter->drawRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5));
}

int orv_getPixelMetric(int metric, const QWidget *widget)
{
    // A widget is required; without one the application style answers.
    const QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    return style->pixelMetric(QStyle::PixelMetric(metric), nullptr, widget);
}

void orv_set_shadecolor(QImage &image, const QColor &color, const QColor &shade)
{
    if (image.isNull())
        return;
    // Pixels are compared and rewritten as straight ARGB values: an indexed
    // image cannot hold them, and in a premultiplied one a translucent
    // pixel's stored RGB is not its colour. A 32-bit image gets its own
    // format back afterwards.
    const QImage::Format format = image.format();
    // An image of another depth, an indexed one for instance, stays in Format_ARGB32, so callers
    // cannot count on getting back the format they passed in.
    const bool restore = image.depth() == 32 && format != QImage::Format_ARGB32;
    if (format != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    // The alpha of both arguments is masked off here and plays no part in the match or in the
    // result.
    const QRgb shadeRgb = shade.rgb() & 0x00FFFFFF;
    const QRgb colorRgb = color.rgb() & 0x00FFFFFF;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            // The pixel's own alpha is put back around the new RGB: with shade 808080 and colour
            // FF0000, the pixel 40808080 becomes 40FF0000. Fully transparent pixels are left alone
            // even when their hidden RGB matches.
            if (qAlpha(pixel) != 0 && (pixel & 0x00FFFFFF) == shadeRgb)
                image.setPixel(x, y, (pixel & 0xFF000000) | colorRgb);
        }
    }
    if (restore)
        image.convertTo(format);
}

void orv_draw_pixmap_texture(QPainter *painter, const QRect &target, const QPixmap &pixmap, int left, int top,
                             int right, int bottom)
{
    if (pixmap.isNull())
        return;
    const int w = pixmap.width();
    const int h = pixmap.height();
    const int tx = target.x();
    const int ty = target.y();
    const int tw = target.width();
    const int th = target.height();

    painter->save();
    // The corners are not scaled, so in a target smaller than the borders they would reach past
    // its edge; the clip holds them in. Intersecting keeps the caller's own clip in force.
    painter->setClipRect(target, Qt::IntersectClip);

    const auto corner = [&](const QRect &source, const QPoint &at) {
        // QPainter reads a source width or height of zero as "up to the pixmap's edge", so a
        // border of 0 must be skipped rather than drawn.
        if (!source.isEmpty())
            painter->drawPixmap(at, pixmap, source);
    };
    corner(QRect(0, 0, left, top), QPoint(tx, ty));
    corner(QRect(0, h - bottom, left, bottom), QPoint(tx, ty + th - bottom));
    corner(QRect(w - right, 0, right, top), QPoint(tx + tw - right, ty));
    corner(QRect(w - right, h - bottom, right, bottom), QPoint(tx + tw - right, ty + th - bottom));

    // Borders that do not fit leave an empty piece; QPixmap::copy() of an
    // empty rectangle would copy the whole pixmap instead.
    const auto stretched = [&](const QRect &source, const QSize &size, const QPoint &at) {
        if (source.isEmpty() || size.isEmpty())
            return;
        painter->drawPixmap(at, pixmap.copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    };
    // The part between the borders is what stretches. A 30 by 30 pixmap with borders of 10 leaves
    // a middle of 10 by 10; in a target of 100 by 40 the centre becomes 80 by 20, the top and
    // bottom edges 80 by 10 and the side edges 10 by 20.
    const int midW = w - left - right;
    const int midH = h - top - bottom;
    stretched(QRect(left, 0, midW, top), QSize(tw - left - right, top), QPoint(tx + left, ty));
    stretched(QRect(0, top, left, midH), QSize(left, th - top - bottom), QPoint(tx, ty + top));
    stretched(QRect(w - right, top, right, midH), QSize(right, th - top - bottom), QPoint(tx + tw - right, ty + top));
    stretched(QRect(left, h - bottom, midW, bottom), QSize(tw - left - right, bottom),
              QPoint(tx + left, ty + th - bottom));
    stretched(QRect(left, top, midW, midH), QSize(tw - left - right, th - top - bottom), QPoint(tx + left, ty + top));

    painter->restore();
}

void orv_clickLight(const QWidget *widget)
{
    if (widget == nullptr)
        return;
    ClickLightAnimation *animation = widget->findChild<ClickLightAnimation *>();
    if (animation == nullptr) {
        // The animation is the widget's child: it lives in the widget's object
        // tree, not in its visible state.
        QWidget *target = const_cast<QWidget *>(widget);
        animation = new ClickLightAnimation(target);
        animation->setDuration(1000);
        animation->setEasingCurve(QEasingCurve::InCirc);
        // Connected only when the animation is created; later clicks reuse the object, and
        // connecting again would run each slot once more per click.
        QObject::connect(animation, SIGNAL(valueChanged(QVariant)), animation, SLOT(animationChanged(QVariant)));
        QObject::connect(animation, SIGNAL(finished()), animation, SLOT(animationFinished()));
    }
    // start() does nothing on an animation that is already running, so without stop() a second
    // click within the 1000 ms would not send the ring out again from 0.
    animation->stop();
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->start();
}

void orv_paintLight(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    if (widget == nullptr || painter == nullptr)
        return;
    // The pen supplies only the RGB; its own alpha is replaced by about one half. This has to be
    // read before the painter's state is changed below.
    const QColor light = withAlphaF(painter->pen().color(), 128.0 / 255.0);
    const CursorState cursor = cursorState(widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (isLight(light))
        painter->setOpacity(cursor.pressed ? 0.7 : 0.5);
    else
        painter->setOpacity(cursor.pressed ? 0.5 : 0.3);

    // The longer side, rounded down to an even number: a rectangle of 101 by 30 gives a radius of
    // 100.
    const int radius = 2 * qMax(rect.width() / 2, rect.height() / 2);
    QRadialGradient gradient(cursor.pos, radius, cursor.pos);
    gradient.setColorAt(0.0, light);
    const double v = clickValue(widget);
    if (v != 0.0) {
        const double a = light.alphaF();
        // The ring is three stops around v, fading as it travels. At v = 0.5, with a about 0.5,
        // they sit at 0.3, 0.5 and 0.7 with alphas of about 0.35, 0.30 and 0.15. Positions are
        // clamped because a gradient refuses stops outside 0 to 1; at v = 0.1 the inner stop lands
        // on 0 and replaces the centre colour set above.
        gradient.setColorAt(qBound(0.0, v - 0.2, 1.0), withAlphaF(light, a * (1.0 - (v - 0.2))));
        gradient.setColorAt(qBound(0.0, v, 1.0), withAlphaF(light, (a + 0.1) * (1.0 - v)));
        gradient.setColorAt(qBound(0.0, v + 0.2, 1.0), withAlphaF(light, a * (1.0 - (v + 0.2))));
    }
    // Must come after the ring's stops. From v = 0.8 on, the outer one is clamped to 1.0, and
    // setting that position again replaces it, so the glow still fades out fully at its rim.
    gradient.setColorAt(1.0, QColor(Qt::transparent));

    const int inset = orv_DPIScaled(1, widget);
    painter->fillRect(rect.adjusted(inset, inset, -inset, -inset), QBrush(gradient));
    painter->restore();
}

void orv_paintLightFrame(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    if (widget == nullptr || painter == nullptr)
        return;
    const CursorState cursor = cursorState(widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setOpacity(cursor.pressed ? 0.8 : 0.5);

    // Here the radius is the shorter side, so on a long button only the part of the frame near the
    // cursor lights up. The pen colour is used with its own alpha, unlike in orv_paintLight.
    QRadialGradient gradient(cursor.pos, qMin(rect.width(), rect.height()), cursor.pos);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setColorAt(0.0, painter->pen().color());
    gradient.setColorAt(1.0, QColor(Qt::transparent));

    const int ring = orv_DPIScaled(2, widget);
    // Leaves just a band of ring pixels along the edge to paint on. When rect is too small to hold
    // an inner rectangle, nothing is subtracted and the whole of rect is filled.
    painter->setClipRegion(QRegion(rect).subtracted(QRegion(rect.adjusted(ring, ring, -ring, -ring))),
                           Qt::ReplaceClip);
    painter->fillRect(rect, QBrush(gradient));
    painter->restore();
}

int pixmapSizeSide(const QWidget *widget, qreal ratio)
{
    // A ratio below 1 counts as 1. The result is then rounded down to the nearest variant, with 9
    // as the floor: a scaled size of 10 gives 9 at ratio 1, 11 at ratio 1.25 (12.5) and 18 at
    // ratio 2 (20).
    const qreal s = orv_DPIScaled(10, widget) * qMax(ratio, qreal(1));
    if (s >= 18)
        return 18;
    if (s >= 13)
        return 13;
    if (s >= 11)
        return 11;
    return 9;
}

QString pixmapSizeSuffix(const QWidget *widget, qreal ratio)
{
    const QString side = QString::number(pixmapSizeSide(widget, ratio));
    return side + QLatin1Char('x') + side + QStringLiteral(".png");
}

QColor scrollBarTransientColor(const QPalette &palette)
{
    QColor color = palette.color(QPalette::Current, QPalette::Button);
    const QRgb rgb = color.rgb();
    // The weights add up to 32, so the integer grey stays between 0 and 255.
    const int gray = (11 * qRed(rgb) + 16 * qGreen(rgb) + 5 * qBlue(rgb)) / 32;
    // The darker the button colour, the more it is lightened: grey 120 gives k = 10 and a factor
    // of 110 percent. From grey 175 up k is 0 or negative, and the qMax below holds the factor at
    // 101.
    const int k = (180 - gray) / 6;
    color = color.lighter(100 + qMax(1, k));
    // Saturation drops to three quarters and the colour is made opaque. A pure grey has hue -1,
    // which fromHsv accepts.
    return QColor::fromHsv(color.hsvHue(), int(color.hsvSaturation() * 0.75), color.value(), 255);
}

QString widgetClassName(const QWidget *widget)
{
    if (widget == nullptr)
        return QString();
    return QString::fromLatin1(widget->metaObject()->className());
}

QWidget *findChildWidget(const QObject *parent, const char *className)
{
    if (parent == nullptr || className == nullptr)
        return nullptr;
    const QObjectList &children = parent->children();
    for (QObject *child : children) {
        if (child->inherits(className))
            return child->isWidgetType() ? static_cast<QWidget *>(child) : nullptr;
    }
    // Reached only when no direct child matches. A null from one subtree moves the search on to
    // the next child, so a non-widget match deeper down ends the search of its own subtree alone.
    for (QObject *child : children) {
        if (QWidget *found = findChildWidget(child, className))
            return found;
    }
    return nullptr;
}

QBrush paletteTableBrush(const StyleConfig::PaletteTable &table, int group, int role)
{
    const auto roles = table.constFind(group);
    if (roles == table.cend())
        return QBrush();
    return roles->value(role);
}

QPixmap stateIconPixmap(const QIcon &icon, const QRect &rect, const QSize &iconSize, QStyle::State state,
                        const QWidget *widget)
{
    if (icon.isNull())
        return QPixmap();
    const QSize size = rect.size().boundedTo(iconSize);
    const qreal ratio = widget != nullptr ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    QIcon::Mode mode = QIcon::Normal;
    // Disabled wins over the mouse being over the item, and Active is given only to auto-raise
    // items under the mouse.
    if (!state.testFlag(QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (state.testFlag(QStyle::State_MouseOver) && state.testFlag(QStyle::State_AutoRaise))
        mode = QIcon::Active;
    const QIcon::State iconState = state.testFlag(QStyle::State_On) ? QIcon::On : QIcon::Off;

    QPixmap pixmap = icon.pixmap(size, ratio, mode, iconState);
    // Back to logical units, so that the comparison with iconSize holds on a scaled screen: 32 by
    // 32 device pixels at ratio 2 count as 16 by 16.
    const QSize logical = (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
    // The products are taken in 64 bits because the area of two large int sides can overflow an
    // int.
    if (qint64(logical.width()) * logical.height() < qint64(iconSize.width()) * iconSize.height())
        pixmap = pixmap.scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

namespace {
double relativeLuminanceOf(const QColor &color)
{
    // Undoes the sRGB gamma so that the channels can be added as light. Black comes out as 0 and
    // white as 1; alpha is not looked at.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}
} // namespace

double colorContrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminanceOf(a);
    const double lb = relativeLuminanceOf(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05
    // keeps the divisor above zero and sets the limit: black on white is 1.05 / 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor legibleTextColor(const QColor &text, const QColor &background, const QList<QColor> &alternatives,
                        double minimum)
{
    if (colorContrast(text, background) >= minimum)
        return text;
    for (const QColor &alternative : alternatives) {
        if (alternative.isValid() && colorContrast(alternative, background) >= minimum)
            return alternative;
    }
    // The contrasts of black and of white with one background multiply to 21, so the better of the
    // two is at least 4.58. That meets the default minimum of 4.5, but a higher minimum may be
    // missed.
    return colorContrast(Qt::black, background) >= colorContrast(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

QColor legibleShadeOn(const QColor &color, const QList<QColor> &grounds, double minimum)
{
    auto worst = [&](const QColor &candidate) {
        // Starts at the highest possible ratio, so an empty list of grounds leaves 21 and the
        // colour is returned unchanged.
        double ratio = 21.0;
        for (const QColor &ground : grounds)
            ratio = qMin(ratio, colorContrast(candidate, ground));
        return ratio;
    };
    if (!color.isValid() || worst(color) >= minimum)
        return color;
    // The nearest shade of the same hue, lighter or darker, that reads.
    const QColor hsl = color.toHsl();
    // Widens the search by 0.05 of lightness at a time, lighter before darker: from 0.40 it tries
    // 0.45, 0.35, 0.50, 0.30 and so on. Twenty steps reach both ends of the scale from any start;
    // values past an end are skipped.
    for (int step = 1; step <= 20; ++step) {
        for (const int sign : { 1, -1 }) {
            const double lightness = hsl.lightnessF() + sign * step * 0.05;
            if (lightness < 0.0 || lightness > 1.0)
                continue;
            const QColor shade = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF());
            if (worst(shade) >= minimum)
                return shade.toRgb();
        }
    }
    // None reads on all: the first ground comes first.
    const QColor first = grounds.value(0);
    return colorContrast(Qt::black, first) >= colorContrast(Qt::white, first) ? QColor(Qt::black) : QColor(Qt::white);
}

void orv_fillOutline(QPainter *painter, const QRect &r, const QColor &color)
{
    if (painter == nullptr || r.width() <= 0 || r.height() <= 0)
        return;
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    // QRect::bottom() and right() name the last pixel inside the rectangle, so these lines need no
    // further inset.
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), color);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), color);
}

void orv_drawKeyboardFocusRing(QPainter *painter, const QRect &rect, const QPalette &palette)
{
    // The three nested outlines take 2 pixels off each side before the last one, so 6 by 6 leaves
    // it a 2 by 2 square.
    if (painter == nullptr || rect.width() < 6 || rect.height() < 6)
        return;
    const QColor window = palette.color(QPalette::Window);
    const QColor outer = colorContrast(window, Qt::black) >= colorContrast(window, Qt::white) ? QColor(Qt::black)
                                                                                             : QColor(Qt::white);
    const QColor inner = outer == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    orv_fillOutline(painter, rect, outer);
    orv_fillOutline(painter, rect.adjusted(1, 1, -1, -1), inner);
    orv_fillOutline(painter, rect.adjusted(2, 2, -2, -2), outer);
    painter->restore();
}
