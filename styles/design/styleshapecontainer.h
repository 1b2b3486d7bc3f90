/*
 * Declares a shape that combines an ordered child list, a frame and a layout of its own, together
 * with the more specific containers built on it. Fill, stroke, effects, radii and borders come
 * from StyleShapeRoundedObject, while callers that need just children, frame or client area can
 * work through the three interfaces. Subclasses with state of their own override assign and
 * isEqual to include it, and the grid, the mask and the link also take over parts of the rectangle
 * calculation.
 */
#ifndef DC_STYLESHAPECONTAINER_H
#define DC_STYLESHAPECONTAINER_H

#include "styleshapeobject.h"

namespace dc {

// A visible shape whose children are laid out inside a frame.
class ORVANE_STYLE_EXPORT StyleShapeContainer : public StyleShapeRoundedObject,
                                                public IStyleObjectContainer,
                                                public IStyleFrame,
                                                public IStyleClient
{
public:
    StyleShapeContainer(StyleObjectTree *tree, int type);
    ~StyleShapeContainer() override;

    // flags is a mask of ChangedProperty bits. The base classes copy their appearance fields only
    // when the matching bit is set, so an override has to honour the mask as well.
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
    void detach() override;
    QSizeF adjustedSize(const QSizeF &size) override;

    // IStyleObjectContainer
    StyleObject *childAt(int index) const override;
    int childCount() const override { return int(m_children.size()); }
    int indexOf(const StyleObject *child) const override;
    int append(StyleObject *child) override;
    bool remove(StyleObject *child) override;
    // Answers index; -1 for a refused object or a position outside 0..count.
    int insert(int index, StyleObject *child) override;
    // Answers to; -1 for positions outside the list.
    int move(int from, int to) override;
    // Hands out the live list, so a loop that adds, removes or moves children has to run over a
    // copy of it.
    const QList<StyleObject *> &children() const { return m_children; }

    // IStyleFrame
    bool isClipping() const override { return m_frameFlags & ClippingBit; }
    void setClipping(bool clipping) override;
    // Virtual and replaced by StyleArtboard, so the answer can differ from the stored bit;
    // storedFixedSize reads the bit itself.
    bool isFixedSize() const override;
    void setFixedSize(bool fixed) override;
    QSizeF frameSize() const override { return m_frameSize; }
    void setFrameSize(const QSizeF &size) override;
    QMarginsF padding() const override { return m_padding; }
    void setPadding(const QMarginsF &padding) override;
    bool isAspectRatio() const override;
    void setAspectRatio(bool aspectRatio) override;
    Qt::Alignment contentAlignment() const override { return m_contentAlignment; }
    void setContentAlignment(Qt::Alignment alignment) override;

    // IStyleClient
    QRectF clientRect() const override;
    void setClientRect(const QRectF &rect, int flags) override;

    // The layout the container owns (created by layoutOf); it is deleted by
    // detach.
    IStyleObjectLayout *ownLayout() const { return m_layout; }
    void setOwnLayout(IStyleObjectLayout *layout);

protected:
    // Steps 2..6 of the container's rectangles over the given children.
    QRectF frameRects(const QList<StyleObject *> &children, QRectF *bounding);
    // Lays the children out in rect less padding; keeps a fixed frame's size.
    void layoutInFrame(const QRectF &inner, int flags);
    bool storedFixedSize() const { return m_frameFlags & FixedSizeBit; }

private:
    // Distinct powers of two, so that the settings combine in m_frameFlags without touching each
    // other: fixed size plus clipping is 0x3, and clearing ClippingBit leaves 0x1. New bits must
    // fit an unsigned char.
    enum : unsigned char { FixedSizeBit = 0x1, ClippingBit = 0x2, AspectRatioBit = 0x4 };

    QList<StyleObject *> m_children;
    IStyleObjectLayout *m_layout = nullptr;
    QMarginsF m_padding;
    // QSizeF counts negative sides as invalid, which keeps a size that was not set apart from a
    // real 0 x 0.
    QSizeF m_frameSize = QSizeF(-1, -1);
    unsigned char m_frameFlags = 0;
    Qt::Alignment m_contentAlignment = Qt::AlignCenter;

    // Opens the private fields to the artboard, so a change to the frame bits or to the child list
    // has to be checked there too.
    friend class StyleArtboard;
};

class ORVANE_STYLE_EXPORT StyleGroup : public StyleShapeContainer
{
public:
    explicit StyleGroup(StyleObjectTree *tree);
};

class ORVANE_STYLE_EXPORT StyleCompound : public StyleShapeContainer
{
public:
    explicit StyleCompound(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    int operation() const { return m_operation; }
    void setOperation(int operation);

private:
    int m_operation = 0;
};

class ORVANE_STYLE_EXPORT StyleArtboard : public StyleShapeContainer
{
public:
    explicit StyleArtboard(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    bool isFixedSize() const override;
    void setFixedSize(bool fixed) override;
    bool isWorkspace() const { return m_workspace; }
    // Used by the reader; no notification.
    void setWorkspace(bool workspace) { m_workspace = workspace; }

private:
    bool m_workspace = false;
};

// Besides the frame it holds two kinds of data: the grid size and gaps are inputs with setters,
// while the cell rectangle, columns and rows have only getters and are results the class works out
// itself.
class ORVANE_STYLE_EXPORT StyleGrid : public StyleShapeContainer
{
public:
    explicit StyleGrid(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
    QSizeF adjustedSize(const QSizeF &size) override;

    QSizeF gridSize() const { return m_gridSize; }
    // Used by the reader; no notification.
    void setGridSize(const QSizeF &size) { m_gridSize = size; }
    double gridPaddingX() const { return m_gridPaddingX; }
    double gridPaddingY() const { return m_gridPaddingY; }
    // Stores the gaps only. Nothing is notified or recalculated here, so cellRect, columns and
    // rows keep their earlier values until the geometry is calculated again.
    void setGridPadding(double x, double y) { m_gridPaddingX = x; m_gridPaddingY = y; }
    QRectF cellRect() const { return m_cellRect; }
    // Both at most MaximumGridCells; 1 when the cell and the gap are empty.
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }

private:
    QSizeF m_gridSize = QSizeF(-1, -1);
    QRectF m_cellRect;
    double m_gridPaddingX = 0;
    double m_gridPaddingY = 0;
    int m_columns = 0;
    int m_rows = 0;
};

// Keeps just a number for the clip; which children clip and which are masked has to be worked out
// from it and the child list, through isClipChild and maskedChildren.
class ORVANE_STYLE_EXPORT StyleMask : public StyleShapeContainer
{
public:
    explicit StyleMask(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    QRectF calcRects(QRectF *bounding) override;
    void detach() override;

    int clipCount() const { return m_clipCount; }
    void setClipCount(int count);
    QList<StyleObject *> maskedChildren() const;
    bool isClipChild(const StyleObject *object) const;

private:
    int m_clipCount = 0;
};

class ORVANE_STYLE_EXPORT StyleObjectLink : public StyleShapeContainer
{
public:
    explicit StyleObjectLink(StyleObjectTree *tree);
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;

    const QUuid &targetUuid() const { return m_targetUuid; }
    // The handle belongs to the previous UUID. Without the reset, target() could go on answering
    // the old shape after the UUID has changed. No notification is sent.
    void setTargetUuid(const QUuid &uid) { m_targetUuid = uid; m_targetHandle = nullptr; }
    StyleShape *target();

private:
    QUuid m_targetUuid;
    StyleObjectHandle m_targetHandle = nullptr;
};

} // namespace dc

#endif // DC_STYLESHAPECONTAINER_H
