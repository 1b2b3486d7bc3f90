// Docking elements: guide diamonds, dock markers, drop previews, auto-hide frames and dock title bars.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

bool CommonStylePrivate::drawGuideDiamondFrameShape(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGuideDiamondSubControl(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHighDpiAreaDockMarker(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHighDpiWindowDockMarker(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHighDpiWindowClientDockMarker(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawHighDpiArrowDockMarker(QStyle::SubControl, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawDockWidgetPhantom(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawFrameDockWidget(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawDockWidgetTitle(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGuideDiamond(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

QRect CommonStylePrivate::guideDiamondSubControlRect(QStyle::ComplexControl, const QStyleOptionComplex *, QStyle::SubControl, const QWidget *) const
{
    return QRect();
}

QSize CommonStylePrivate::guideDiamondSizeFromContents(const QStyleOption *, const QSize &, const QWidget *) const
{
    return QSize();
}

QRect CommonStylePrivate::dockSubElementRect(QStyle::SubElement, const QStyleOption *, const QWidget *) const
{
    return QRect();
}

bool CommonStylePrivate::drawDockAutoHideFrameWindow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

QPixmap CommonStylePrivate::dockStandardPixmap(QStyle::StandardPixmap, const QStyleOption *, const QWidget *) const
{
    return QPixmap();
}
