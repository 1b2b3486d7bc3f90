#ifndef DC_STYLELAYOUT_H
#define DC_STYLELAYOUT_H

#include "styleobject.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSet>
#include <QtCore/QSizeF>

namespace dc {

class DCLayout;
class DCStyleShapeLayoutItem;
class StyleObjectLayout;
class StyleObjectTree;
class StyleShape;

// One layout request: the rectangles it reached, and every item that holds a
// pending rectangle until the request is cleared.
struct ORVANE_STYLE_EXPORT LayoutRequest
{
    StyleShape *origin = nullptr;
    QHash<StyleShape *, QRectF> results;
    QSet<class DCLayoutItem *> touched;
};

// The transient six-value record of central placement, laid out like a
// shape's canonical geometry.
struct ORVANE_STYLE_EXPORT DCCentralRecord
{
    double width = 0;
    double height = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// The constraints of a central child as placement sees them.
struct ORVANE_STYLE_EXPORT DCEffectiveConstraints
{
    bool fixedWidth = false;
    bool fixedHeight = false;
    bool anchorLeft = false;
    bool anchorTop = false;
    bool anchorRight = false;
    bool anchorBottom = false;
    double verticalSpacing = 0;
    double horizontalSpacing = 0;
};

class ORVANE_STYLE_EXPORT DCLayoutItem
{
public:
    DCLayoutItem() = default;
    virtual ~DCLayoutItem();

    virtual QRectF calculateGeometry(const QRectF &available, int *flags) = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isCentral() const { return false; }
    virtual bool isLayout() const { return false; }
    virtual DCLayoutItem *parentItem() const;
    virtual QSizeF sizeForSize(const QSizeF &size);
    virtual bool isObjectLayout() const { return false; }
    virtual bool isMaskContent() const { return false; }
    virtual void invalidate();
    virtual void resetGeometry();
    virtual void update(bool hintPass, bool force);
    virtual QSizeF calcSizeHint(bool force);
    virtual void calcSizeLimits();
    virtual QRectF rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags) = 0;
    virtual QRectF naturalRect(double *spacing, double *flexibleGap) = 0;
    virtual QRectF fitRect(const QRectF &r);

    // Measuring is cached by size; placing stores the result as geometry.
    QRectF doLayout(const QRectF &rect, int *flags);
    void invalidateMeasure();

    QSizeF measureRequest = QSizeF(-1, -1);
    QSizeF measureResult = QSizeF(-1, -1);
    // Rectangles proposed during a request, keyed by the child item that
    // proposed them (a shape item keys its own and its shape's layout).
    QHash<const DCLayoutItem *, QRectF> pendingRects;
    QRectF proposedRect;
    QSizeF minSize = QSizeF(-1, -1);
    QSizeF maxSize = QSizeF(-1, -1);
    bool hasText = false;
    bool dirty = false;
    DCLayout *parent = nullptr;
    QRectF geometry;
    double spacing = 0;
    double flexibleGap = 0;
    QSizeF sizeHint;

private:
    Q_DISABLE_COPY_MOVE(DCLayoutItem)
};

// The item standing for one child shape.
class ORVANE_STYLE_EXPORT DCStyleShapeLayoutItem : public DCLayoutItem
{
public:
    explicit DCStyleShapeLayoutItem(StyleShape *shape) : shape(shape) {}

    QRectF calculateGeometry(const QRectF &available, int *flags) override;
    bool isEmpty() const override;
    bool isMaskContent() const override;
    QSizeF calcSizeHint(bool force) override;
    void calcSizeLimits() override;
    QRectF rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags) override;
    QRectF naturalRect(double *spacing, double *flexibleGap) override;

    StyleShape *shape;
};

class ORVANE_STYLE_EXPORT DCLayout : public DCLayoutItem
{
public:
    DCLayout() = default;
    ~DCLayout() override;

    bool isEmpty() const override { return items.isEmpty(); }
    bool isLayout() const override { return true; }
    void invalidate() override;
    void update(bool hintPass, bool force) override;
    virtual void clear();

    // Takes ownership.
    void addItem(DCLayoutItem *item);

    QList<DCLayoutItem *> items;
};

struct DCRowSlot
{
    QSizeF size;
    bool fixed = false;
    double spacingAfter = 0;
};

// Items side by side along one orientation, sharing its extent by their hints.
class ORVANE_STYLE_EXPORT DCRowLayout : public DCLayout
{
public:
    explicit DCRowLayout(int orientation) : orientation(orientation) {}

    QRectF calculateGeometry(const QRectF &available, int *flags) override;
    QSizeF calcSizeHint(bool force) override;
    void calcSizeLimits() override;
    QRectF rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags) override;
    QRectF naturalRect(double *spacing, double *flexibleGap) override;

    bool isVertical() const { return orientation == Qt::Vertical; }
    // The row's content size for the available size; fills rowSlots.
    QSizeF distribute(const QSizeF &available, int *flags);

    int orientation;
    QList<DCRowSlot> rowSlots;

protected:
    QRectF placeRow(const QRectF &available, int *flags);
};

class ORVANE_STYLE_EXPORT DCHorizontalLayout : public DCRowLayout
{
public:
    DCHorizontalLayout() : DCRowLayout(Qt::Horizontal) {}
};

class ORVANE_STYLE_EXPORT DCVerticalLayout : public DCRowLayout
{
public:
    DCVerticalLayout() : DCRowLayout(Qt::Vertical) {}
};

// Left, central and right between the top and bottom docks.
class ORVANE_STYLE_EXPORT DCMiddleLayout : public DCHorizontalLayout
{
public:
    bool isCentral() const override { return true; }
};

// The children that are not docked, placed by their constraints.
class ORVANE_STYLE_EXPORT DCCentralLayout : public DCLayout
{
public:
    QRectF calculateGeometry(const QRectF &available, int *flags) override;
    bool isEmpty() const override { return false; }
    bool isCentral() const override { return true; }
    QSizeF calcSizeHint(bool force) override;
    void calcSizeLimits() override;
    QRectF rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags) override;
    QRectF naturalRect(double *spacing, double *flexibleGap) override;

    bool usePending = false;

private:
    void reanchor(const QRectF &nat, const QRectF &available);
};

// The root layout of one container, component state or component.
class ORVANE_STYLE_EXPORT StyleObjectLayout : public DCRowLayout, public IStyleObjectLayout
{
public:
    enum State { NeedsUpdate = 0x1, NeedsRebuild = 0x2, RecaptureCanonical = 0x4 };

    StyleObjectLayout(StyleObjectTree *tree, StyleObject *owner);
    ~StyleObjectLayout() override;

    // DCLayoutItem
    QRectF calculateGeometry(const QRectF &available, int *flags) override;
    DCLayoutItem *parentItem() const override;
    QSizeF sizeForSize(const QSizeF &size) override;
    bool isObjectLayout() const override { return true; }
    void update(bool hintPass, bool force) override;
    QRectF rectForChild(DCLayoutItem *child, const QRectF &childRect, int *flags) override;
    void clear() override;

    // IStyleObjectLayout
    void invalidate() override;
    void invalidateStructure() override;
    void invalidateGeometry() override;
    void activate(bool propagate) override;
    QSizeF minimumSize() override;
    QSizeF maximumSize() override;
    QRectF layoutChildren(const QRectF &rect, int flags) override;
    QRectF layoutClientRect() override;
    QRectF layoutChildRectForSize(StyleShape *child, const QSizeF &size, StyleShape *origin) override;
    void requestVisible(StyleShape *child, bool visible) override;
    void requestTranslate(StyleShape *child, const QPointF &offset) override;
    void requestMargins(StyleShape *child, const QMarginsF &margins) override;
    void requestConstraints(StyleShape *child, const StyleConstraints &constraints) override;
    QRectF requestGeometry(StyleShape *child, const QRectF &rect, int flags) override;
    void requestActiveState(StyleShape *component, int index) override;
    void requestFixedSize(bool fixed) override;
    void requestContentAlignment(Qt::Alignment alignment) override;
    QRectF requestClientRect(const QRectF &rect, int flags) override;

    void build();
    void normalizeCanonical();
    DCStyleShapeLayoutItem *findItem(StyleShape *shape);

    DCVerticalLayout *topLayout();
    DCVerticalLayout *bottomLayout();
    DCHorizontalLayout *leftLayout();
    DCHorizontalLayout *rightLayout();
    DCCentralLayout *centralLayout();
    bool hasTopLayout() const { return m_top; }
    bool hasBottomLayout() const { return m_bottom; }
    bool hasLeftLayout() const { return m_left; }
    bool hasRightLayout() const { return m_right; }
    bool hasCentralLayout() const { return m_central; }

    // The component for a state's layout, else the owner.
    StyleShape *frameOwner() const;
    IStyleFrame *ownerFrame() const;
    bool hasFixedFrame() const;

    StyleObjectTree *tree;
    StyleObject *owner;
    QRectF frameRect;
    int state = NeedsUpdate | NeedsRebuild;

private:
    void activateOnce();
    DCVerticalLayout *m_top = nullptr;
    DCVerticalLayout *m_bottom = nullptr;
    DCHorizontalLayout *m_left = nullptr;
    DCHorizontalLayout *m_right = nullptr;
    DCCentralLayout *m_central = nullptr;
};

// Makes the layouts of one tree.
class ORVANE_STYLE_EXPORT StyleLayoutEngine : public IStyleLayoutEngine
{
public:
    explicit StyleLayoutEngine(StyleObjectTree *tree) : m_tree(tree) {}
    IStyleObjectLayout *createLayout(StyleObject *owner) override;

private:
    StyleObjectTree *m_tree;
};

// The object layout an item belongs to: itself, or its first ancestor that is one.
ORVANE_STYLE_EXPORT StyleObjectLayout *objectLayoutOf(const DCLayoutItem *item);

// `rect` placed in the parent by the shape's translation, grown by its margins when asked.
ORVANE_STYLE_EXPORT QRectF outerRect(const StyleShape *shape, const QRectF &rect, bool withMargins);

// Propagates one proposed rectangle upward; answers the rectangle of the
// outermost item reached.
ORVANE_STYLE_EXPORT QRectF propose(DCLayoutItem *item, DCLayoutItem *child, const QRectF &rect, int *flags,
                                   LayoutRequest &request);
ORVANE_STYLE_EXPORT void apply(LayoutRequest &request);
ORVANE_STYLE_EXPORT void clearRequest(LayoutRequest &request);

// Central placement helpers.
ORVANE_STYLE_EXPORT DCCentralRecord distributeDelta(const DCCentralRecord &c, const DCEffectiveConstraints &k,
                                                    const QSizeF &delta);
ORVANE_STYLE_EXPORT DCCentralRecord marginsForSize(const DCCentralRecord &c, const DCEffectiveConstraints &k,
                                                   const QSizeF &change);

} // namespace dc

#endif // DC_STYLELAYOUT_H
