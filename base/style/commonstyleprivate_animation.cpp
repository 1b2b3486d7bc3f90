// State-transition animation of styled elements.
// A declining hook (false, an empty value, -23576) hands the request back to
// the entry point, which asks the next hook or falls back to the base style.
#include "commonstyle_p.h"

bool CommonStylePrivate::paintAnimation(CommonStylePrivate::TypePaint, int, const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}
