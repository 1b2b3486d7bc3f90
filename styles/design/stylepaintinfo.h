#ifndef DC_STYLEPAINTINFO_H
#define DC_STYLEPAINTINFO_H

#include "styledefs.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QRegion>
#include <QtGui/QTextDocument>

class QPainter;

namespace dc {

// What the painter needs of an object, computed on demand and kept until a
// property changes. Validity bits: GeometryPart, BrushPart, PathPart.
class ORVANE_STYLE_EXPORT StyleObjectPaintInfo
{
public:
    StyleObjectPaintInfo();
    virtual ~StyleObjectPaintInfo();
    virtual void paint(QPainter *painter, const QRegion &region);
    virtual void update(StyleObject *object, unsigned mask);

    // all: every part; otherwise the brush and pen only.
    void invalidate(bool all) { valid = all ? 0u : (valid & ~unsigned(BrushPart)); }

    QRectF boundingRect;
    QRectF contentRect;
    unsigned valid = 0;
};

// A component's: the running state transition, set by the animation engine.
class ORVANE_STYLE_EXPORT StyleComponentPaintInfo : public StyleObjectPaintInfo
{
public:
    void *transition = nullptr; // not owned
    int stateIndex = -1;
};

class ORVANE_STYLE_EXPORT StyleAppearancePaintInfo : public StyleObjectPaintInfo
{
public:
    void paint(QPainter *painter, const QRegion &region) override;
    void update(StyleObject *object, unsigned mask) override;

    QPainterPath outline;
    QPainterPath strokeOutline;
    QPen pen;
    QBrush brush;
    QRectF cacheRect;
    QImage cacheImage;
};

class ORVANE_STYLE_EXPORT StyleArtboardPaintInfo : public StyleAppearancePaintInfo
{
public:
    void update(StyleObject *object, unsigned mask) override;
};

class ORVANE_STYLE_EXPORT StyleTextPaintInfo : public StyleAppearancePaintInfo
{
public:
    StyleTextPaintInfo();
    ~StyleTextPaintInfo() override;
    void update(StyleObject *object, unsigned mask) override;
    void paint(QPainter *painter, const QRegion &region) override;

    // Asks for a new text layout at the next update.
    void resetLayout();

    QString text;
    QTextDocument document;
    QFont font;
    int alignment = 0;
    bool clip = false;
    bool needsLayout = true;
};

// The object's paint info, created by type tag on first demand; null for
// the components container and for tags without one.
ORVANE_STYLE_EXPORT StyleObjectPaintInfo *ensurePaintInfo(StyleObject *object);
// ensurePaintInfo, with the parts of mask brought up to date.
ORVANE_STYLE_EXPORT StyleObjectPaintInfo *updatedPaintInfo(StyleObject *object, unsigned mask);

// The outline of a shape and the area its stroke covers. Plain geometry of
// the primitive's own rectangle; the outline engine refines them.
ORVANE_STYLE_EXPORT QPainterPath objectOutline(StyleObject *object);
ORVANE_STYLE_EXPORT QPainterPath objectStrokeOutline(StyleObject *object, const QPainterPath &outline,
                                                     const QPen &pen);

} // namespace dc

#endif // DC_STYLEPAINTINFO_H
