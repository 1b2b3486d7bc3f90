#ifndef DC_STYLESHAPE_H
#define DC_STYLESHAPE_H

#include "styleobject.h"
#include "stylevalues.h"

#include <QtGui/QTransform>

namespace dc {

// Design-time geometry kept for the layout. Width and height -1 mean unset.
struct ORVANE_STYLE_EXPORT StyleCanonicalGeometry
{
    double width = -1;
    double height = -1;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// The base of every visual design object (type tags from Component up).
class ORVANE_STYLE_EXPORT StyleShape : public StyleObject, public IStyleShape, public IStyleShapeAppearance
{
public:
    StyleShape(StyleObjectTree *tree, int type);
    ~StyleShape() override;

    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    // The canonical capture of a top-level shape.
    void updateGeometry(const QRectF &rect, int flags) override;

    virtual QSizeF adjustedSize(const QSizeF &size);
    virtual bool hasText() const;
    virtual QSizeF minimumSizeHint();
    virtual QSizeF maximumSizeHint();

    // IStyleShape
    bool isVisible() const override { return m_flags & VisibleBit; }
    void setVisible(bool visible) override;
    double rotation() const override { return m_rotation; }
    void setRotation(double degrees) override;
    double centerRatioX() const override { return m_centerRatioX; }
    void setCenterRatioX(double ratio) override;
    double centerRatioY() const override { return m_centerRatioY; }
    void setCenterRatioY(double ratio) override;
    QPointF center() const override;
    void setCenter(const QPointF &center) override;
    QPointF translate() const override { return m_translate; }
    void setTranslate(const QPointF &offset) override;
    QMarginsF margins() const override { return m_margins; }
    void setMargins(const QMarginsF &margins) override;
    int scaleAlgorithmX() const override { return m_scaleAlgorithmX; }
    void setScaleAlgorithmX(int algorithm) override;
    int scaleAlgorithmY() const override { return m_scaleAlgorithmY; }
    void setScaleAlgorithmY(int algorithm) override;
    const StyleConstraints &constraints() const override { return m_constraints; }
    void setConstraints(const StyleConstraints &constraints) override;
    QSizeF minimumSize() const override { return m_minimumSize; }
    void setMinimumSize(const QSizeF &size) override;
    QSizeF maximumSize() const override { return m_maximumSize; }
    void setMaximumSize(const QSizeF &size) override;
    QRectF geometry() const override;
    void setGeometry(const QRectF &rect, int flags) override;

    QRectF contentRect() const;
    QRectF boundingRect() const;
    QRectF totalRect() const;

    const StyleCanonicalGeometry &canonical() const { return m_canonical; }
    void setCanonical(const StyleCanonicalGeometry &canonical);
    bool hasCanonicalSize() const;
    QSizeF canonicalSize() const;
    // The content rectangle moved by translate and grown by the margins.
    QRectF outerRect() const;

    void setContentRect(const QRectF &rect, int flags = 0);
    bool requestLayoutGeometry(const QRectF &rect, int flags);

    StyleObject *frameParent() const;
    QRectF childRectForSize(const QSizeF &size, StyleShape *origin = nullptr);

    StyleObjectPaintInfo *currentPaintInfo();
    StyleObjectPaintInfo *updatedPaintInfo(unsigned mask);

protected:
    // Hands the value to the parent layout when it decides; true when it did.
    IStyleObjectLayout *routingLayout() const;
    void invalidateOwnAndAncestorLayouts();

private:
    enum : unsigned char { VisibleBit = 0x1 };

    unsigned char m_flags = VisibleBit;
    double m_rotation = 0;
    double m_centerRatioX = 0.5;
    double m_centerRatioY = 0.5;
    QPointF m_translate;
    StyleConstraints m_constraints;
    StyleCanonicalGeometry m_canonical;
    int m_scaleAlgorithmX = 0;
    int m_scaleAlgorithmY = 0;
    QSizeF m_minimumSize = QSizeF(MinimumShapeSize, MinimumShapeSize);
    QSizeF m_maximumSize = QSizeF(MaximumShapeSize, MaximumShapeSize);
    QMarginsF m_margins;
};

// The object itself, or its component when it is a component state; null
// when that object has no frame.
ORVANE_STYLE_EXPORT StyleObject *frameOwner(StyleObject *object);

// The layout an object owns: a shape container's (not a workspace
// artboard's), a component state's, a component's active state's. With create
// a missing one is made through the tree's layout engine, when there is one.
ORVANE_STYLE_EXPORT IStyleObjectLayout *layoutOf(StyleObject *object, bool create);

// The transform that places a shape in its parent.
ORVANE_STYLE_EXPORT QTransform localTransform(const StyleObject *shape, bool withRotation);
// The accumulated transforms from the shape up to ancestor (null: the top).
ORVANE_STYLE_EXPORT QTransform sceneTransform(const StyleObject *shape, const StyleObject *ancestor);

// Content and bounding unions of a container's children, in its coordinates.
ORVANE_STYLE_EXPORT QRectF childrenBounds(const QList<StyleObject *> &children, QRectF *bounding);
// r changed to size s, its edges moved in proportion to how far they moved
// from current.
ORVANE_STYLE_EXPORT QRectF fitRectToSize(const QRectF &r, const QRectF &current, const QSizeF &s);

} // namespace dc

#endif // DC_STYLESHAPE_H
