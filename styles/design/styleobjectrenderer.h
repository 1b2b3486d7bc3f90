#ifndef DC_STYLEOBJECTRENDERER_H
#define DC_STYLEOBJECTRENDERER_H

#include "styleinterfaces.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace dc {

class StyleObjectPainter;
class StyleObjectTree;

class ORVANE_STYLE_EXPORT IStyleObjectRenderer
{
public:
    virtual ~IStyleObjectRenderer();
    virtual void render(QPainter *painter, const QRegion &region) = 0;
    virtual int stateCount() const = 0;
    virtual QString stateName(int index) const = 0;
    virtual int activeState() = 0;
    virtual void setActiveState(int index) = 0;
    virtual QPointF position() const = 0;
    virtual QSizeF size() const = 0;
    virtual void setSize(const QSizeF &size) = 0;
    virtual QSizeF canonicalSize() const = 0;
};

// Draws one design object independently of its document: a private tree
// holds a deep copy of the object and the source's current theme values.
class ORVANE_STYLE_EXPORT StyleObjectRenderer : public IStyleObjectRenderer
{
public:
    // The source keeps its own tree; later changes to it are not seen.
    explicit StyleObjectRenderer(StyleObject *source);
    ~StyleObjectRenderer() override;

    // Draws into the painter at its origin, scaled by `scale`; the painter's
    // transform is left as it was found. An empty region draws everything.
    void render(QPainter *painter, const QRegion &region) override;
    int stateCount() const override;
    QString stateName(int index) const override;
    int activeState() override;
    void setActiveState(int index) override;
    QPointF position() const override;
    QSizeF size() const override;
    void setSize(const QSizeF &size) override;
    QSizeF canonicalSize() const override;

    // A new painter for the private tree; the renderer owns it.
    virtual StyleObjectPainter *createPainter();

    // The copy, or the private tree's root without one.
    StyleObjectHandle object() const;
    StyleObjectTree *tree() const { return m_tree; }

    double scale = 1.0;

private:
    StyleObject *rendered() const;

    StyleObjectPainter *m_painter = nullptr;
    StyleObjectTree *m_tree = nullptr;
    StyleObjectHandle m_object = nullptr;
    StyleObject *m_current = nullptr;
    Q_DISABLE_COPY_MOVE(StyleObjectRenderer)
};

} // namespace dc

#endif // DC_STYLEOBJECTRENDERER_H
