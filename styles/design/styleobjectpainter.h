#ifndef DC_STYLEOBJECTPAINTER_H
#define DC_STYLEOBJECTPAINTER_H

#include "styleinterfaces.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace dc {

class StyleObjectTree;

// The QPainter composition mode of a design composition value; 0 keeps the
// painter's mode (answered as -1).
ORVANE_STYLE_EXPORT int compositionModeFor(int composition);

// Draws design objects and everything below them into a QPainter. The style
// subclasses override drawObject to put a widget's own text and icons in
// place of the design's.
class ORVANE_STYLE_EXPORT StyleObjectPainter
{
public:
    explicit StyleObjectPainter(StyleObjectTree *tree);
    virtual ~StyleObjectPainter();

    // Draws the object (for a component its active state, cross-fading while
    // a transition runs), with its shadow.
    virtual void draw(QPainter *painter, StyleObject *object, const QRegion *clip);
    // Draws one object by its type; callers scope it with save and restore.
    virtual void drawObject(QPainter *painter, StyleObject *object, const QRegion *clip);

    void applyAppearance(QPainter *painter, IStyleShapeAppearance *appearance);
    // Children from the last to the first, so that the first ends on top.
    void drawChildren(QPainter *painter, IStyleObjectContainer *container, const QRegion *clip);

    StyleObjectTree *tree() const { return m_tree; }

protected:
    bool drawWithShadow(QPainter *painter, StyleObject *object, const QRegion *clip);

private:
    void drawContainer(QPainter *painter, StyleObject *object, const QRegion *clip, bool drawChildrenToo);
    void drawGridTiles(QPainter *painter, StyleObject *object, const QRegion *clip);

    StyleObjectTree *m_tree;
    int m_depth = 0;
    // Grid tiles painted since the outermost draw; nested grids share it.
    qint64 m_tiles = 0;
    Q_DISABLE_COPY_MOVE(StyleObjectPainter)
};

} // namespace dc

#endif // DC_STYLEOBJECTPAINTER_H
