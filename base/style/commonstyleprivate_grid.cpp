// Grid header sections, toggle switch and navigation back button.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

bool CommonStylePrivate::drawNavigationBackButton(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToggleSwitch(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawGridHeaderSection(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

QSize CommonStylePrivate::gridSizeFromContents(QStyle::ContentsType, const QStyleOption *, const QSize &, const QWidget *) const
{
    return QSize();
}

QSize CommonStylePrivate::toggleSwitchSizeFromContents(const QStyleOption *, const QSize &, const QWidget *) const
{
    return QSize();
}

QRect CommonStylePrivate::navigationEdgeSubElementRect(QStyle::SubElement, const QStyleOption *, const QWidget *) const
{
    return QRect();
}

int CommonStylePrivate::navigationEdgePixelMetric(QStyle::PixelMetric, const QStyleOption *, const QWidget *) const
{
    return NotHandled;
}

int CommonStylePrivate::gridPixelMetric(QStyle::PixelMetric, const QStyleOption *, const QWidget *) const
{
    return NotHandled;
}

QPixmap CommonStylePrivate::navigationStandardPixmap(QStyle::StandardPixmap, const QStyleOption *, const QWidget *) const
{
    return QPixmap();
}
