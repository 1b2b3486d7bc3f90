#ifndef DC_STYLEOBJECTCONTAINER_H
#define DC_STYLEOBJECTCONTAINER_H

#include "styleobject.h"

namespace dc {

// An invisible holder of children. The list does not own them: they are
// destroyed through the tree when the container is detached.
class ORVANE_STYLE_EXPORT StyleObjectContainer : public StyleObject, public IStyleObjectContainer
{
public:
    StyleObjectContainer(StyleObjectTree *tree, int type);
    ~StyleObjectContainer() override;

    void detach() override;

    StyleObject *childAt(int index) const override;
    int childCount() const override { return int(m_children.size()); }
    int indexOf(const StyleObject *child) const override;
    // -1 for null, the container itself or an object already among the children.
    int append(StyleObject *child) override;
    bool remove(StyleObject *child) override;
    // Answers index + 1; -1 for a refused object or a position outside 0..count.
    int insert(int index, StyleObject *child) override;
    // Answers from; -1 for positions outside the list.
    int move(int from, int to) override;

    const QList<StyleObject *> &children() const { return m_children; }

protected:
    // Destroys the children through the tree, the components container last.
    void destroyChildren();

private:
    QList<StyleObject *> m_children;
};

class ORVANE_STYLE_EXPORT StyleRoot : public StyleObjectContainer
{
public:
    StyleRoot(StyleObjectTree *tree, int type = Root);
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
};

class ORVANE_STYLE_EXPORT StyleComponents : public StyleObjectContainer
{
public:
    explicit StyleComponents(StyleObjectTree *tree);
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
};

class ORVANE_STYLE_EXPORT StyleArtboards : public StyleObjectContainer
{
public:
    explicit StyleArtboards(StyleObjectTree *tree);
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
};

} // namespace dc

#endif // DC_STYLEOBJECTCONTAINER_H
