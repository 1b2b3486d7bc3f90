// Docking elements: guide diamonds, dock markers, drop previews, auto-hide frames and dock title bars.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

#include "autohidewindowstyleoption.h"
#include "dockmarkerstyleoption.h"
#include "dockphantomstyleoption.h"
#include "docktitlebarstyleoption.h"
#include "stylehelper.h"
#include "styleoptionrecords_p.h"
#include "stylepixmaps_p.h"

#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {

// Guide sub-controls, one bit each, in drawing order.
constexpr uint GuideOuterLeft = 1;
constexpr uint GuideOuterTop = 2;
constexpr uint GuideOuterRight = 4;
constexpr uint GuideOuterBottom = 8;
constexpr uint GuideInnerLeft = 16;
constexpr uint GuideInnerTop = 32;
constexpr uint GuideInnerRight = 64;
constexpr uint GuideInnerBottom = 128;
constexpr uint GuideCentre = 256;
// Ends the loop in drawGuideDiamond, which doubles the bit at each step. A further guide would
// have to be 512, and this constant would have to move to it.
constexpr uint GuideLast = GuideCentre;

// The square a guide occupies inside its marker, and the marker sides, in dp.
constexpr int GuideSize = 40;
// Follows from the small column of guidePosition: the right guide starts at 72 and is 40 wide, 72
// + 40 = 112. Neighbouring squares start 36 apart and so overlap by 4.
constexpr int SmallDiamondSize = 112;
// The outer right guide of the large marker starts at 146, and 146 + 40 = 186. A change to the
// positions or to GuideSize has to be carried over here.
constexpr int LargeDiamondSize = 186;

// Gate for the casts to QStyleOptionComplex below. Stock Qt options have small version numbers and
// are declined, as is a null option.
bool isComplexOption(const QStyleOption *option)
{
    return option != nullptr && option->version > 100 && option->type >= QStyleOption::SO_Complex;
}

// The marker kind of a guide option. Only the marker record itself carries
// the field; the other complex records of the suite count as a single marker.
int markerKind(const QStyleOption *option)
{
    // Dereferences the option without a test, so callers run isComplexOption first. The cast below
    // is valid only after both checks here; 0 stands for a single marker with no diamond around
    // it.
    if (option->type != QStyleOption::SO_Complex || !StyleOptionRecords::holds<DockMarkerStyleOption>(option))
        return 0;
    return static_cast<const DockMarkerStyleOption *>(option)->markerKind;
}

// Top-left corner of a guide's square in its marker, in dp.
QPoint guidePosition(int kind, uint guide)
{
    struct Position
    {
        uint guide;
        QPoint small;
        QPoint large;
    };
    // In the small marker the outer and inner guides of a side share practically the same square,
    // as it has one arm per side. The large one has room for two in a row: left guides at 0 and
    // 36, the centre at 73, right guides at 110 and 146.
    static const Position positions[] = {
        { GuideOuterLeft, QPoint(0, 36), QPoint(0, 73) },
        { GuideOuterTop, QPoint(36, 0), QPoint(73, 0) },
        { GuideOuterRight, QPoint(72, 36), QPoint(146, 73) },
        { GuideOuterBottom, QPoint(36, 72), QPoint(73, 146) },
        { GuideInnerLeft, QPoint(0, 36), QPoint(36, 73) },
        { GuideInnerTop, QPoint(36, 0), QPoint(73, 36) },
        { GuideInnerRight, QPoint(73, 36), QPoint(110, 73) },
        { GuideInnerBottom, QPoint(36, 73), QPoint(73, 110) },
        { GuideCentre, QPoint(36, 36), QPoint(73, 73) },
    };
    // A single marker is no larger than its one guide, so that guide sits at the origin whichever
    // it is.
    if (kind != 1 && kind != 2)
        return QPoint(0, 0);
    for (const Position &position : positions) {
        if (position.guide == guide)
            return kind == 1 ? position.small : position.large;
    }
    // Reached when the value isn't exactly one listed bit, for example a combination of several
    // guides.
    return QPoint(0, 0);
}

// The arguments are edges, not a position and a size. The edges 8, 8, 19, 31 with k = 2 give a
// rectangle at (16, 16) that is 22 wide and 46 high.
QRectF scaledRect(double left, double top, double right, double bottom, double k)
{
    return QRectF(QPointF(left * k, top * k), QPointF(right * k, bottom * k));
}

// Must hold before an option is cast to DockTitleBarStyleOption. The type alone isn't enough,
// since Qt's own dock widget option has the same one.
bool isDockTitleBarOption(const QStyleOption *option)
{
    return option != nullptr && option->version > 100 && option->type == QStyleOption::SO_DockWidget
        && StyleOptionRecords::holds<DockTitleBarStyleOption>(option);
}

bool isPlainRecord(const QStyleOption *option)
{
    return option != nullptr && option->version >= 101 && option->type == QStyleOption::SO_Default;
}

} // namespace

// Paints the backdrop that the guides are drawn on: a cross for the two diamond kinds, otherwise
// the plain rectangle.
bool CommonStylePrivate::drawGuideDiamondFrameShape(const QStyleOption *option, QPainter *painter,
                                                    const QWidget *widget) const
{
    if (!isComplexOption(option) || painter == nullptr)
        return false;
    const QRectF r(option->rect);
    QPainterPath path;
    const int kind = markerKind(option);
    if (kind == 1 || kind == 2) {
        const QRectF inner = r.adjusted(0, 0, -1, -1);
        // The longer side is used for both directions, which keeps the cross symmetrical. A marker
        // of 112 by 112 gives 111 / 2 = 55.5.
        const double h = qMax(inner.width(), inner.height()) / 2.0;
        // Half the guide size, so at any scale an arm is about as wide as the guide square lying
        // on it. The next value, 30, sets where the cut corner starts: at scale 1 it runs from
        // (20, -30) to (30, -20).
        const double b = dpiScaled(20, widget);
        const double c = dpiScaled(30, widget);
        // A cross of arms 2b wide reaching h from the centre, its inner corners cut at 45 degrees.
        const QPointF points[] = {
            { b, -h }, { b, -c }, { c, -b }, { h, -b }, { h, b }, { c, b }, { b, c }, { b, h },
            { -b, h }, { -b, c }, { -c, b }, { -h, b }, { -h, -b }, { -c, -b }, { -b, -c }, { -b, -h },
        };
        QPolygonF polygon;
        for (const QPointF &point : points)
            polygon << point;
        path.addPolygon(polygon);
        path.closeSubpath();
        // The points were laid out around the origin. With a 112 pixel marker at (0, 0) the centre
        // is 56, so the cross runs from 0.5 to 111.5 and its one-pixel outline stays inside the
        // marker.
        path.translate(r.center());
    } else {
        path.addRect(r);
    }

    QColor fill = option->palette.color(QPalette::Window);
    // The fill alone is translucent, so whatever lies under the marker shows through; the outline
    // keeps the opacity of the Dark colour.
    fill.setAlphaF(0.6f);
    painter->save();
    painter->setPen(option->palette.color(QPalette::Dark));
    painter->fillPath(path, fill);
    painter->drawPath(path);
    painter->restore();
    return true;
}

// Draws one guide at its place in the marker. Whether it is active is expressed through the state
// and the colour group of a copied option, which the drawing methods below read.
bool CommonStylePrivate::drawGuideDiamondSubControl(QStyle::SubControl subControl, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    if (!isComplexOption(option) || painter == nullptr)
        return false;
    const auto *complex = static_cast<const QStyleOptionComplex *>(option);
    // Each guide gets its own copy: the caller's option stays as it was.
    DockMarkerStyleOption guide;
    // Assigns just the complex part, because the caller's option needn't be a marker record. The
    // kind is therefore filled in separately, by way of the checks in markerKind.
    static_cast<QStyleOptionComplex &>(guide) = *complex;
    guide.markerKind = markerKind(option);
    const bool active = (complex->activeSubControls & subControl) != 0;
    if (active)
        guide.state |= QStyle::State_Active;
    else
        guide.state &= ~QStyle::State_Active;
    // The drawing methods ask the palette for a role without naming a group, so the current group
    // set here is what gives an active guide its different colours.
    guide.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);

    painter->save();
    // Scaled without rounding: at a factor of 1.25 a guide at 73 is painted from 91.25, whereas
    // guideDiamondSubControlRect reports whole pixels.
    const QPointF position = QPointF(guidePosition(guide.markerKind, uint(subControl))) * dpiScaleFactor(widget);
    // From here on the guide's own corner is the origin, so the pictogram and the arrow can use
    // the same coordinates wherever the guide sits. The restore at the end takes the shift back.
    painter->translate(position);
    drawHighDpiWindowDockMarker(subControl, &guide, painter, widget);
    drawHighDpiArrowDockMarker(subControl, &guide, painter, widget);
    painter->restore();
    return true;
}

// Paints nothing itself. The false doesn't stop the guide, because drawHighDpiWindowDockMarker
// ignores the result.
bool CommonStylePrivate::drawHighDpiAreaDockMarker(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHighDpiWindowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                                     QPainter *painter, const QWidget *widget) const
{
    if (!isComplexOption(option) || painter == nullptr)
        return false;
    // Style sets add to each guide through these two.
    drawHighDpiAreaDockMarker(subControl, option, painter, widget);
    // Both calls come before the pictogram, so whatever they paint lies under it.
    drawHighDpiWindowClientDockMarker(subControl, option, painter, widget);

    // The window pictogram of each guide, in dp: the outline and its title
    // strip as (left, top, right, bottom), and a dotted split for the inner guides.
    enum Split { NoSplit, Vertical, Horizontal };
    struct Pictogram
    {
        uint guide;
        double outline[4];
        double title[4];
        Split split;
    };
    // Edges within the 40 dp guide square. An outer guide shows about half a window on its side:
    // left covers 8 to 19 and right 20 to 31, together the full 8 to 31 of the inner guides. The
    // title strip is 3 high and starts at the top of the outline.
    static const Pictogram pictograms[] = {
        { GuideOuterLeft, { 8, 8, 19, 31 }, { 8, 8, 19, 11 }, NoSplit },
        { GuideOuterTop, { 8, 8, 31, 19 }, { 8, 8, 31, 11 }, NoSplit },
        { GuideOuterRight, { 20, 8, 31, 31 }, { 20, 8, 31, 11 }, NoSplit },
        { GuideOuterBottom, { 8, 20, 31, 31 }, { 8, 20, 31, 23 }, NoSplit },
        { GuideInnerLeft, { 8, 8, 31, 31 }, { 8, 8, 31, 11 }, Vertical },
        { GuideInnerRight, { 8, 8, 31, 31 }, { 8, 8, 31, 11 }, Vertical },
        { GuideInnerTop, { 8, 8, 31, 31 }, { 8, 8, 31, 11 }, Horizontal },
        { GuideInnerBottom, { 8, 8, 31, 31 }, { 8, 8, 31, 11 }, Horizontal },
        { GuideCentre, { 8, 8, 31, 31 }, { 8, 8, 31, 11 }, NoSplit },
    };
    const Pictogram *pictogram = nullptr;
    for (const Pictogram &entry : pictograms) {
        if (entry.guide == uint(subControl))
            pictogram = &entry;
    }
    // A value with no pictogram still counts as handled, since the two calls above may have
    // painted it.
    if (pictogram == nullptr)
        return true;

    const double k = dpiScaleFactor(widget);
    const auto scaled = [k](const double (&r)[4]) { return scaledRect(r[0], r[1], r[2], r[3], k); };
    const QRectF outline = scaled(pictogram->outline);
    const QRectF title = scaled(pictogram->title);
    // Stays a null line unless the guide has a split, and the null test further down then skips
    // the dotted pen.
    QLineF dotted;
    // The vertical split is halfway between the outline's edges, (8 + 31) / 2 = 19.5, and starts
    // at 11, under the title strip. The horizontal one is at 21, the middle of the space from 11
    // to 31 that the strip leaves free.
    if (pictogram->split == Vertical)
        dotted = QLineF(19.5 * k, 11 * k, 19.5 * k, 31 * k);
    else if (pictogram->split == Horizontal)
        dotted = QLineF(8 * k, 21 * k, 31 * k, 21 * k);

    const QColor highlight = option->palette.color(QPalette::Highlight);
    painter->save();
    painter->setPen(highlight);
    QPainterPath path;
    // Radii of 0 make this an ordinary rectangle with square corners.
    path.addRoundedRect(outline, 0, 0);
    painter->drawPath(path);
    painter->fillRect(title, highlight);
    if (!dotted.isNull()) {
        painter->setPen(QPen(QBrush(highlight), 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawLine(dotted);
    }
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawHighDpiWindowClientDockMarker(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

// Adds the small triangle to the four outer guides, pointing to the side they dock to. It expects
// the painter to be shifted to the guide's corner already.
bool CommonStylePrivate::drawHighDpiArrowDockMarker(QStyle::SubControl subControl, const QStyleOption *option,
                                                    QPainter *painter, const QWidget *widget) const
{
    if (!isComplexOption(option) || painter == nullptr)
        return false;
    const uint guide = uint(subControl);
    // Inner guides and the centre have no arrow. That is a complete answer, so it returns true and
    // not the false of a declined request.
    if (guide != GuideOuterLeft && guide != GuideOuterTop && guide != GuideOuterRight && guide != GuideOuterBottom)
        return true;

    const double t = dpiScaled(4, widget);
    // At scale 1 this is 8 * 5 / 4 = 10, so the triangle is 4 deep and 10 wide. The factors are
    // scaled one by one but divided as doubles, so the result needn't be a whole number.
    const double length = double(dpiScaled(8, widget)) * double(dpiScaled(5, widget)) / double(dpiScaled(4, widget));
    const double s = GuideSize * dpiScaleFactor(widget);
    const bool horizontalArrow = guide == GuideOuterLeft || guide == GuideOuterRight;
    // The depth runs along the pointing direction and the length across it, hence the swap between
    // horizontal and vertical arrows.
    const QSizeF size = horizontalArrow ? QSizeF(t, length) : QSizeF(length, t);

    QRectF box;
    QPolygonF triangle;
    switch (guide) {
    case GuideOuterLeft:
        // At scale 1 the box spans 26 to 30 across and 15 to 25 down, and the tip is at (26, 20).
        // That is clear of the pictogram, whose right edge is at 19.
        box = QRectF(QPointF(dpiScaled(26, widget), (s - size.height()) / 2.0), size);
        triangle << box.topRight() << box.bottomRight() << QPointF(box.left(), box.center().y());
        break;
    case GuideOuterRight:
        // On this side the arrow comes before the pictogram: the box spans 10 to 14 with the tip
        // at 14, and the outline starts at 20.
        box = QRectF(QPointF(dpiScaled(10, widget), (s - size.height()) / 2.0), size);
        triangle << box.topLeft() << box.bottomLeft() << QPointF(box.right(), box.center().y());
        break;
    case GuideOuterTop:
        // The same figures as for the left guide with the axes exchanged: the box spans 26 to 30
        // down, and the tip at its top edge points up.
        box = QRectF(QPointF((s - size.width()) / 2.0, dpiScaled(26, widget)), size);
        triangle << box.bottomLeft() << box.bottomRight() << QPointF(box.center().x(), box.top());
        break;
    default: // bottom
        box = QRectF(QPointF((s - size.width()) / 2.0, dpiScaled(10, widget)), size);
        triangle << box.topLeft() << box.topRight() << QPointF(box.center().x(), box.bottom());
        break;
    }
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(option->palette.color(QPalette::Mid));
    painter->drawPolygon(triangle);
    painter->restore();
    return true;
}

// Draws the preview of where a dragged panel would land, either as a patterned rectangle or as a
// filled shape whose outline may include a tab. The checks come before the cast to
// DockPhantomStyleOption.
bool CommonStylePrivate::drawDockWidgetPhantom(const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    if (!isPlainRecord(option) || painter == nullptr || !StyleOptionRecords::holds<DockPhantomStyleOption>(option))
        return false;
    const auto *phantom = static_cast<const DockPhantomStyleOption *>(option);

    if (phantom->outlineOnly) {
        if (option->rect.isEmpty())
            return true;
        // Puts a one-pixel outline just outside the rectangle on its four sides. For a rectangle
        // covering 10 to 29 the outline falls on 9 and 30, because Qt draws the right and bottom
        // lines one pixel past a QRect's last pixel.
        const QRect r = option->rect.adjusted(-1, -1, 0, 0);
        // The brush is the one painter setting changed on this path, so it is put back by hand
        // instead of with save and restore.
        const QBrush saved = painter->brush();
        painter->setBrush(QBrush(Qt::gray, Qt::Dense3Pattern));
        painter->drawRects(&r, 1);
        painter->setBrush(saved);
        return true;
    }

    // Taken from the Active group by name, so the preview looks the same whichever colour group
    // the option's palette currently uses.
    const QColor highlight = option->palette.color(QPalette::Active, QPalette::Highlight);
    const int w = phantom->frameWidth;
    const QRect tab = phantom->tabRect;
    const QRect bounds = option->rect;
    QRect r;
    // Position 3 leaves room for the tab above the body, position 4 below it. With bounds of 200
    // by 100, a frame width of 4 and a tab 20 high, the body covers rows 24 to 95 for position 3
    // and 4 to 79 for position 4.
    if (phantom->tabPosition == 3)
        r = bounds.adjusted(w, w + tab.height(), -w, -w);
    else if (phantom->tabPosition == 4)
        r = bounds.adjusted(w, w, -w, -tab.height());
    else
        r = bounds.adjusted(w, w, -w, -w);

    painter->save();
    if (tab.isValid()) {
        QRect tabArea;
        // The tab area reaches over the body by the frame width, so no gap shows between them. In
        // the same example position 3 fills rows 4 to 27 against a body from 24, and position 4
        // fills 76 to 95 against a body down to 79.
        if (phantom->tabPosition == 3)
            tabArea = QRect(QPoint(r.left(), bounds.top() + w), QSize(tab.width(), w + tab.height()));
        else if (phantom->tabPosition == 4)
            tabArea = QRect(QPoint(r.left(), bounds.bottom() - w - tab.height() + 1), tab.size());
        else
            tabArea = r;
        painter->fillRect(tabArea, highlight);
    }
    painter->fillRect(r, highlight);

    painter->setPen(QPen(QBrush(Qt::gray), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A pen paints half its width on either side of the line, so the line is moved in by that
    // half. With a width of 4 it is moved by 2, and the stroke stays within the bounds.
    const int f = qRound(w / 2.0);
    const QRect frame = bounds.adjusted(f, f, -f, -f);
    QPolygon line;
    // The outline takes a step at the tab's right edge, at the top for position 3 and at the
    // bottom for position 4. Each list repeats its first point at the end, because drawPolyline
    // doesn't close the shape itself.
    if (tab.isValid() && phantom->tabPosition == 3) {
        line << frame.topLeft() << QPoint(frame.left() + tab.width() + w, frame.top())
             << QPoint(frame.left() + tab.width() + w, frame.top() + tab.height())
             << QPoint(frame.right(), frame.top() + tab.height()) << frame.bottomRight() << frame.bottomLeft()
             << frame.topLeft();
    } else if (tab.isValid() && phantom->tabPosition == 4) {
        line << frame.topLeft() << frame.bottomLeft() << QPoint(frame.left() + tab.width(), frame.bottom())
             << QPoint(frame.left() + tab.width(), frame.bottom() + w - tab.height())
             << QPoint(frame.right(), frame.bottom() + w - tab.height()) << frame.topRight() << frame.topLeft();
    } else {
        line << frame.topLeft() << frame.bottomLeft() << frame.bottomRight() << frame.topRight() << frame.topLeft();
    }
    painter->drawPolyline(line);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawFrameDockWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (widget == nullptr || painter == nullptr || option == nullptr)
        return false;
    if (!widget->inherits("DockTabbedLayoutPanel") && !widget->inherits("DockBarSite"))
        return false;
    // Comes before the fill, so that any option of another type is declined even for the two panel
    // classes.
    if (option->version < 1 || option->type != QStyleOption::SO_Frame)
        return false;
    // A plain fill in the window colour takes the place of the frame: no border line is drawn, and
    // returning true reports the request as handled.
    painter->fillRect(option->rect, option->palette.color(QPalette::Window));
    return true;
}

// The one place where the title bar is divided up. drawDockWidgetTitle paints by it and
// dockSubElementRect reports its button area, so the caption and the buttons agree on where one
// ends and the other begins.
void CommonStylePrivate::dockWidgetTitleLayout(const DockTitleBarStyleOption *option, const QWidget *widget,
                                               QRect &iconRect, QRect &textRect, QRect &buttonsRect) const
{
    const int margin = dpiScaled(3, widget);
    const QRect r = option->rect;
    // With no icon this empty rectangle still marks where the text begins: its right() is one less
    // than the bar's left edge, so the text takes over the icon's room.
    iconRect = QRect(r.topLeft(), QSize(0, 0));
    textRect = QRect(0, 0, 0, 0);
    buttonsRect = QRect(0, 0, 0, 0);

    if (!option->icon.isNull()) {
        // This style's own metric, not the proxy's: a style set's larger
        // icons must not push the title out of the bar.
        const int i = q->pixelMetric(QStyle::PM_SmallIconSize, option, widget);
        // A column as wide as the icon, set in by the margin and as high as the bar, centres the
        // icon vertically. With a margin of 3 and an icon of 16 in a bar starting at 0, the icon
        // covers 3 to 18.
        iconRect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(i, i),
                                       QRect(r.left() + margin, r.top(), i, r.height()));
    }
    // A default QSize is -1 by -1; it is raised to 0 here, so that a bar without buttons doesn't
    // get an area of negative width.
    const QSize buttons(qMax(0, option->buttonsSize.width()), qMax(0, option->buttonsSize.height()));
    buttonsRect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, buttons,
                                      QRect(r.left() + r.width() - margin - buttons.width(), 0, buttons.width(),
                                            r.height()));
    // The text takes what is left between the icon and the buttons. In a bar 200 wide with a
    // margin of 3 and buttons 40 wide, the buttons start at 157, and after an icon ending at 18
    // the text is 139 wide.
    textRect = QRect(iconRect.right(), 0, buttonsRect.left() - iconRect.right(), r.height());
    // Laid out left to right, then turned over for a right-to-left bar.
    iconRect = QStyle::visualRect(option->direction, r, iconRect);
    textRect = QStyle::visualRect(option->direction, r, textRect);
    buttonsRect = QStyle::visualRect(option->direction, r, buttonsRect);
}

bool CommonStylePrivate::drawDockWidgetTitle(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (widget == nullptr || painter == nullptr || !widget->inherits("DockTitleBar") || !isDockTitleBarOption(option))
        return false;
    const auto *title = static_cast<const DockTitleBarStyleOption *>(option);

    painter->save();
    const QColor window = option->palette.color(QPalette::Window);
    // An active bar is filled lighter than the window colour and an inactive one darker, while the
    // border is the same darker shade in both states.
    const QColor fill = option->state.testFlag(QStyle::State_Active)
        ? QColor::fromRgb(StyleHelper::colorMakeLighter(window.rgb(), 0.5))
        : window.darker(110);
    const QPen pen(window.darker(130));
    painter->setPen(pen);
    painter->setBrush(fill);
    // Moves the border in by half a pen width, so that the stroke lies within the bar instead of
    // straddling its edge.
    const double half = pen.widthF() / 2.0;
    const QRectF frame = QRectF(option->rect).adjusted(half, half, -half, -half);
    painter->drawRects(&frame, 1);

    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    dockWidgetTitleLayout(title, widget, iconRect, textRect, buttonsRect);
    if (!title->icon.isNull())
        title->icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);

    // A gap where the text starts and a narrow one before the buttons: an
    // elided caption that fills its room must not touch them.
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    const QRect room = textRect.adjusted(rightToLeft ? 2 : 6, 0, rightToLeft ? -6 : -2, 0);
    // In a very narrow bar the insets make the room's width negative, so it is held at 0. Cutting
    // in the middle keeps the start and the end of a long title readable.
    const QString text = option->fontMetrics.elidedText(title->title, Qt::ElideMiddle, qMax(0, room.width()));
    // Goes through the proxy so that a style wrapped around this one can draw the caption its own
    // way.
    q->proxy()->drawItemText(painter, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option->palette,
                             true, text, QPalette::WindowText);
    painter->restore();
    return true;
}

// Draws the backdrop first and the requested guides over it. The order matters, because the
// backdrop's fill would otherwise tint the guides.
bool CommonStylePrivate::drawGuideDiamond(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (!isComplexOption(option) || painter == nullptr)
        return false;
    const auto *complex = static_cast<const QStyleOptionComplex *>(option);
    drawGuideDiamondFrameShape(option, painter, widget);
    // Doubling the bit visits 1, 2, 4 and so on up to 256, nine guides, with the centre last.
    for (uint guide = GuideOuterLeft; guide <= GuideLast; guide <<= 1) {
        if ((uint(complex->subControls) & guide) != 0)
            drawGuideDiamondSubControl(QStyle::SubControl(guide), option, painter, widget);
    }
    return true;
}

// The rectangle is relative to the marker's own corner; the option's position isn't added. The
// centre of a large marker at a scale of 2 is 80 by 80 at (146, 146).
QRect CommonStylePrivate::guideDiamondSubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *option,
                                                     QStyle::SubControl subControl, const QWidget *widget) const
{
    // A guide the marker doesn't offer gets a null rectangle, which contains no point and so can't
    // be hit.
    if (!isComplexOption(option) || (option->subControls & subControl) == 0)
        return QRect();
    const QPoint position = guidePosition(markerKind(option), uint(subControl));
    const int size = dpiScaled(GuideSize, widget);
    return QRect(dpiScaled(position.x(), widget), dpiScaled(position.y(), widget), size, size);
}

QSize CommonStylePrivate::guideDiamondSizeFromContents(const QStyleOption *option, const QSize &,
                                                       const QWidget *widget) const
{
    if (!isComplexOption(option))
        return QSize();
    // Stands for a single marker, which is as large as one guide. The two diamond kinds replace it
    // below, and the side is scaled once at the end.
    int side = GuideSize;
    switch (markerKind(option)) {
    case 2:
        side = LargeDiamondSize;
        break;
    case 1:
        side = SmallDiamondSize;
        break;
    default:
        break;
    }
    const int scaled = dpiScaled(side, widget);
    return QSize(scaled, scaled);
}

QRect CommonStylePrivate::dockSubElementRect(QStyle::SubElement element, const QStyleOption *option,
                                             const QWidget *widget) const
{
    // Just the button area is answered here. The option check has to pass before the cast below,
    // and a null rectangle declines the request.
    if (uint(element) != CommonStyle::SE_DockTitleBarButtons || !isDockTitleBarOption(option))
        return QRect();
    QRect iconRect;
    QRect textRect;
    QRect buttonsRect;
    dockWidgetTitleLayout(static_cast<const DockTitleBarStyleOption *>(option), widget, iconRect, textRect,
                          buttonsRect);
    return buttonsRect;
}

// Fills the frame, then draws one or two lines next to the edge named by side. A side other than 1
// to 4 gets the fill alone.
bool CommonStylePrivate::drawDockAutoHideFrameWindow(const QStyleOption *option, QPainter *painter,
                                                     const QWidget *) const
{
    if (!isPlainRecord(option) || painter == nullptr
        || !StyleOptionRecords::holds<AutoHideWindowStyleOption>(option))
        return false;
    const auto *window = static_cast<const AutoHideWindowStyleOption *>(option);
    const QRect r = option->rect;
    const QPalette &palette = option->palette;
    painter->fillRect(r, palette.color(QPalette::Window));
    // The edge facing the main window's interior gets the lines.
    const auto line = [painter](const QRect &rect, const QColor &color) {
        StyleHelper::draw3dRectEx(*painter, rect, color, color);
    };
    switch (window->side) {
    case 1:
        // QRect's right() is the last column inside, so in a frame covering columns 0 to 99 the
        // Shadow line is at 98 and the Dark line at 97. Column 99 keeps the window colour.
        line(QRect(r.right() - 1, r.top(), 1, r.height()), palette.color(QPalette::Shadow));
        line(QRect(r.right() - 2, r.top(), 1, r.height()), palette.color(QPalette::Dark));
        break;
    case 2:
        // The left and top edges get a single Light line, likewise one pixel in from the outermost
        // one.
        line(QRect(r.left() + 1, r.top(), 1, r.height()), palette.color(QPalette::Light));
        break;
    case 3:
        // The same pair as for side 1, turned to the bottom edge: Shadow one row in from the last
        // row and Dark two rows in.
        line(QRect(r.left(), r.bottom() - 1, r.width(), 1), palette.color(QPalette::Shadow));
        line(QRect(r.left(), r.bottom() - 2, r.width(), 1), palette.color(QPalette::Dark));
        break;
    case 4:
        line(QRect(r.left(), r.top() + 1, r.width(), 1), palette.color(QPalette::Light));
        break;
    default:
        break;
    }
    return true;
}

QPixmap CommonStylePrivate::dockStandardPixmap(QStyle::StandardPixmap pixmap, const QStyleOption *option,
                                               const QWidget *widget) const
{
    const uint id = uint(pixmap);
    // These ids are CommonStyle's own and lie outside QStyle::StandardPixmap, so the comparison is
    // made as uint. A null pixmap declines any other id.
    if (id != CommonStyle::SP_DockPin && id != CommonStyle::SP_DockPinned)
        return QPixmap();
    return glyphStandardPixmap(pixmap, option, widget);
}
