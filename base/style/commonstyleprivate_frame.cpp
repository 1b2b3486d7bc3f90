// Window frame and title bar.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

bool CommonStylePrivate::drawFrameWindow(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawTitleBar(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawMdiControls(const QStyleOptionComplex *, QPainter *, const QWidget *) const
{
    return false;
}

QColor CommonStylePrivate::titleBarWindowColor(const QPalette &, bool, bool) const
{
    return QColor();
}

QColor CommonStylePrivate::titleBarFrameColor(const QPalette &, bool, bool) const
{
    return QColor();
}
