// Not part of the public API; may change without notice.
//
// What the layout reads of and writes to the design objects, in one place.
#ifndef DC_STYLELAYOUT_P_H
#define DC_STYLELAYOUT_P_H

#include "stylelayout.h"
#include "stylevalues.h"

namespace dc {
namespace layout {

enum Align { AlignNone = 0, AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4 };

StyleShape *asShape(StyleObject *object);
int alignOf(const StyleShape *shape);
bool isDocked(const StyleShape *shape);
int constraintAlignOf(const StyleConstraints &constraints);
// Constraints holding only the alignment: every flag clear, no spacing.
StyleConstraints alignOnly(const StyleConstraints &constraints);
DCEffectiveConstraints constraintsOf(const StyleShape *shape);
DCCentralRecord canonicalOf(const StyleShape *shape);
void setCanonicalOf(StyleShape *shape, const DCCentralRecord &record);
IStyleFrame *frameOf(StyleObject *object);
IStyleObjectContainer *containerOf(StyleObject *object);
bool isWorkspaceArtboard(const StyleObject *object);
// The layout a shape owns (a component: its active state's); made when asked.
StyleObjectLayout *ownLayoutOf(StyleObject *object, bool create);
// The content rectangle of a shape, or of a component state from its paint info.
QRectF contentRectOf(StyleObject *object);
// The layout the object's parent places it with.
StyleObjectLayout *parentLayoutOf(StyleObject *object);

inline bool isZero(double v)
{
    return qAbs(v) <= 1e-12;
}

inline double mainOf(const QSizeF &s, bool vertical)
{
    return vertical ? s.height() : s.width();
}

inline double acrossOf(const QSizeF &s, bool vertical)
{
    return vertical ? s.width() : s.height();
}

inline void setMain(QSizeF &s, bool vertical, double v)
{
    if (vertical)
        s.setHeight(v);
    else
        s.setWidth(v);
}

inline void setAcross(QSizeF &s, bool vertical, double v)
{
    if (vertical)
        s.setWidth(v);
    else
        s.setHeight(v);
}

bool fuzzySame(double a, double b);
bool fuzzySame(const QSizeF &a, const QSizeF &b);

} // namespace layout
} // namespace dc

#endif // DC_STYLELAYOUT_P_H
