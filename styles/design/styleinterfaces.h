#ifndef DC_STYLEINTERFACES_H
#define DC_STYLEINTERFACES_H

#include "styledefs.h"

#include <QtCore/QList>
#include <QtCore/QMarginsF>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

namespace dc {

class StyleConstraints;
class StyleFill;
class StyleStroke;
class StyleShape;
class StyleShapeEffect;

using StyleShapeEffects = QList<StyleShapeEffect *>;

// Geometry, placement and constraints of every shape.
class ORVANE_STYLE_EXPORT IStyleShape
{
public:
    virtual ~IStyleShape();
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual double rotation() const = 0;
    virtual void setRotation(double degrees) = 0;
    virtual double centerRatioX() const = 0;
    virtual void setCenterRatioX(double ratio) = 0;
    virtual double centerRatioY() const = 0;
    virtual void setCenterRatioY(double ratio) = 0;
    virtual QPointF center() const = 0;
    virtual void setCenter(const QPointF &center) = 0;
    virtual QPointF translate() const = 0;
    virtual void setTranslate(const QPointF &offset) = 0;
    virtual QMarginsF margins() const = 0;
    virtual void setMargins(const QMarginsF &margins) = 0;
    virtual int scaleAlgorithmX() const = 0;
    virtual void setScaleAlgorithmX(int algorithm) = 0;
    virtual int scaleAlgorithmY() const = 0;
    virtual void setScaleAlgorithmY(int algorithm) = 0;
    virtual const StyleConstraints &constraints() const = 0;
    virtual void setConstraints(const StyleConstraints &constraints) = 0;
    virtual QSizeF minimumSize() const = 0;
    virtual void setMinimumSize(const QSizeF &size) = 0;
    virtual QSizeF maximumSize() const = 0;
    virtual void setMaximumSize(const QSizeF &size) = 0;
    virtual QRectF geometry() const = 0;
    virtual void setGeometry(const QRectF &rect, int flags) = 0;
};

// Composition, opacity, fill, stroke and effects.
class ORVANE_STYLE_EXPORT IStyleShapeAppearance
{
public:
    virtual ~IStyleShapeAppearance();
    virtual int composition() const = 0;
    virtual void setComposition(int composition) = 0;
    virtual double opacity() const = 0;
    virtual void setOpacity(double opacity) = 0;
    virtual const StyleFill &fill() const = 0;
    virtual void setFill(const StyleFill &fill) = 0;
    virtual const StyleStroke &stroke() const = 0;
    virtual void setStroke(const StyleStroke &stroke) = 0;
    virtual const StyleShapeEffects &effects() const = 0;
    // The caller keeps its list; the shape stores clones.
    virtual void setEffects(const StyleShapeEffects &effects) = 0;
};

// Per-corner radii and per-side border widths.
class ORVANE_STYLE_EXPORT IStyleRoundedShape
{
public:
    virtual ~IStyleRoundedShape();
    virtual const StyleCornerRadii &radius() const = 0;
    virtual void setRadius(const StyleCornerRadii &radius) = 0;
    virtual QMarginsF border() const = 0;
    virtual void setBorder(const QMarginsF &border) = 0;
};

// The child list of a container. These operations change the list only;
// StyleObject::setParent keeps parents and hooks consistent.
class ORVANE_STYLE_EXPORT IStyleObjectContainer
{
public:
    virtual ~IStyleObjectContainer();
    // Null for an index outside 0..childCount()-1.
    virtual StyleObject *childAt(int index) const = 0;
    virtual int childCount() const = 0;
    virtual int indexOf(const StyleObject *child) const = 0;
    virtual int append(StyleObject *child) = 0;
    virtual bool remove(StyleObject *child) = 0;
    virtual int insert(int index, StyleObject *child) = 0;
    virtual int move(int from, int to) = 0;
};

// The frame around the children of a container.
class ORVANE_STYLE_EXPORT IStyleFrame
{
public:
    virtual ~IStyleFrame();
    virtual bool isClipping() const = 0;
    virtual void setClipping(bool clipping) = 0;
    virtual bool isFixedSize() const = 0;
    virtual void setFixedSize(bool fixed) = 0;
    virtual QSizeF frameSize() const = 0;
    virtual void setFrameSize(const QSizeF &size) = 0;
    virtual QMarginsF padding() const = 0;
    virtual void setPadding(const QMarginsF &padding) = 0;
    virtual bool isAspectRatio() const = 0;
    virtual void setAspectRatio(bool aspectRatio) = 0;
    virtual Qt::Alignment contentAlignment() const = 0;
    virtual void setContentAlignment(Qt::Alignment alignment) = 0;
};

// The client rectangle of a container (the central area of its layout).
class ORVANE_STYLE_EXPORT IStyleClient
{
public:
    virtual ~IStyleClient();
    virtual QRectF clientRect() const = 0;
    virtual void setClientRect(const QRectF &rect, int flags) = 0;
};

// What the object model asks of the layout that a container, a component
// state (and so a component) owns. The layout engine implements it; until a
// tree has a layout engine no object has a layout and every setter applies
// its value directly.
class ORVANE_STYLE_EXPORT IStyleObjectLayout
{
public:
    virtual ~IStyleObjectLayout();

    virtual void invalidate() = 0;
    virtual void invalidateStructure() = 0;
    virtual void invalidateGeometry() = 0;
    virtual void activate(bool propagate) = 0;

    virtual QSizeF sizeForSize(const QSizeF &size) = 0;
    virtual QSizeF minimumSize() = 0;
    virtual QSizeF maximumSize() = 0;
    // Places the children inside rect; answers the rectangle they take.
    virtual QRectF layoutChildren(const QRectF &rect, int flags) = 0;
    virtual QRectF layoutClientRect() = 0;
    virtual QRectF layoutChildRectForSize(StyleShape *child, const QSizeF &size, StyleShape *origin) = 0;

    // Requests of the children and of the owner.
    virtual void requestVisible(StyleShape *child, bool visible) = 0;
    virtual void requestTranslate(StyleShape *child, const QPointF &offset) = 0;
    virtual void requestMargins(StyleShape *child, const QMarginsF &margins) = 0;
    virtual void requestConstraints(StyleShape *child, const StyleConstraints &constraints) = 0;
    virtual QRectF requestGeometry(StyleShape *child, const QRectF &rect, int flags) = 0;
    virtual void requestActiveState(StyleShape *component, int index) = 0;
    virtual void requestFixedSize(bool fixed) = 0;
    virtual void requestContentAlignment(Qt::Alignment alignment) = 0;
    virtual QRectF requestClientRect(const QRectF &rect, int flags) = 0;
};

// Makes the layouts of one tree.
class ORVANE_STYLE_EXPORT IStyleLayoutEngine
{
public:
    virtual ~IStyleLayoutEngine();
    // A new layout for the owner; the owner keeps and deletes it.
    virtual IStyleObjectLayout *createLayout(StyleObject *owner) = 0;
};

// Cross-fades the states of animated components.
class ORVANE_STYLE_EXPORT IStyleAnimationEngine
{
public:
    virtual ~IStyleAnimationEngine();
    virtual void startTransition(StyleObject *object) = 0;
    virtual void stopTransition(StyleObject *object) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled(StyleObject *object) const = 0;
};

// Optional observer of StyleObjectTree::cloneObject.
class ORVANE_STYLE_EXPORT IStyleCloneObserver
{
public:
    virtual ~IStyleCloneObserver();
    virtual void copied(StyleObject *source, StyleObject *copy) = 0;
    virtual void copying(StyleObject *source, StyleObject *copy) = 0;
    virtual void finished(StyleObject *source, StyleObject *copy) = 0;
};

} // namespace dc

#endif // DC_STYLEINTERFACES_H
