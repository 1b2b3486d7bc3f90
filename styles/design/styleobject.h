#ifndef DC_STYLEOBJECT_H
#define DC_STYLEOBJECT_H

#include "styleinterfaces.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

namespace dc {

class StyleObjectPaintInfo;

// The root of every design object. Objects are plain classes owned by their
// StyleObjectTree, which creates and destroys them; every setter announces
// its change flags to the tree before and after the change.
class ORVANE_STYLE_EXPORT StyleObject
{
public:
    StyleObject(StyleObjectTree *tree, int type);
    virtual ~StyleObject();

    StyleObject(const StyleObject &) = delete;
    StyleObject &operator=(const StyleObject &) = delete;

    virtual const QUuid &uuid() const;
    // Copies the properties selected by change flags from an object of the
    // same class.
    virtual void assign(const StyleObject *other, quint64 flags);
    virtual bool isEqual(const StyleObject *other) const;
    virtual void updateGeometry(const QRectF &rect, int flags) = 0;
    // Answers the content rectangle and writes the bounding one, both in the
    // object's own coordinates.
    virtual QRectF calcRects(QRectF *bounding) = 0;
    virtual void attach();
    virtual void detach();
    virtual bool hasColorLinks() const;
    virtual void updateColorLink(const QUuid &uid);
    virtual QList<QUuid> colorLinks() const;

    int type() const { return m_type; }
    StyleObjectTree *tree() const { return m_tree; }
    const QString &name() const { return m_name; }
    void setName(const QString &name);
    StyleObject *parent() const { return m_parent; }
    bool isDetached() const { return m_flags & DetachedBit; }

    // Moves the object into parent at index (-1 appends). False when the old
    // parent refuses to let it go, or when the move would put the object
    // into itself, into one of its descendants, twice into one container or
    // deeper than MaximumTreeDepth.
    bool setParent(StyleObject *parent, int index = -1);

    void beginUpdate() { ++m_updateLock; }
    void endUpdate() { --m_updateLock; }
    int updateLock() const { return m_updateLock; }

    quint64 pendingChanges() const { return m_pendingChanges; }
    void setPendingChanges(quint64 changes) { m_pendingChanges = changes; }

    StyleObjectPaintInfo *paintInfo() const { return m_paintInfo; }
    void deletePaintInfo();
    // Step 5 of the change protocol: clears the object's paint info and those
    // of its ancestors, stopping at the first one already invalid.
    void invalidatePaintInfo();

    // Number of ancestors.
    int depth() const;
    // Levels below the object (0 for an object without children).
    int subtreeHeight() const;
    bool isAncestorOf(const StyleObject *object) const;

    // Announce a change to the tree (not while detached); notifyChanged
    // first invalidates the paint info when asked to.
    void notifyChanging(quint64 mask);
    void notifyChanged(quint64 mask, bool invalidate = true);

protected:
    // Stores a property between the change announcements; false when it
    // already had that value.
    template <typename T, typename U>
    bool assignProperty(T &member, const U &value, quint64 mask)
    {
        if (member == value)
            return false;
        notifyChanging(mask);
        member = value;
        notifyChanged(mask);
        return true;
    }

private:
    friend StyleObjectPaintInfo *ensurePaintInfo(StyleObject *object);
    void setParentPointer(StyleObject *parent);

    enum : unsigned char { DetachedBit = 0x1 };

    StyleObjectTree *m_tree = nullptr;
    int m_type = 0;
    QString m_name;
    StyleObject *m_parent = nullptr;
    unsigned char m_flags = DetachedBit;
    int m_updateLock = 0;
    quint64 m_pendingChanges = 0;
    StyleObjectPaintInfo *m_paintInfo = nullptr;
};

// Holds an object's update lock for a scope.
class ORVANE_STYLE_EXPORT StyleObjectUpdateLocker
{
public:
    explicit StyleObjectUpdateLocker(StyleObject *object)
        : m_object(object), m_locked(object != nullptr)
    {
        if (m_object)
            m_object->beginUpdate();
    }
    ~StyleObjectUpdateLocker()
    {
        if (m_locked)
            m_object->endUpdate();
    }
    StyleObjectUpdateLocker(const StyleObjectUpdateLocker &) = delete;
    StyleObjectUpdateLocker &operator=(const StyleObjectUpdateLocker &) = delete;

private:
    StyleObject *m_object;
    bool m_locked;
};

// Casts by type tag: the object as a T, or null when its tag does not allow
// it. Defined for the classes and interfaces that have a cast.
template <class T> T *style_cast(StyleObject *object);
template <class T> const T *style_cast(const StyleObject *object)
{
    return style_cast<T>(const_cast<StyleObject *>(object));
}

class StyleArtboard;
class StyleArtboards;
class StyleComponent;
class StyleComponentState;
class StyleComponents;
class StyleGroup;
class StyleMask;
class StyleObjectContainer;
class StyleObjectLink;
class StyleRect;
class StyleRoot;
class StyleShapeContainer;
class StyleText;

template <> ORVANE_STYLE_EXPORT IStyleFrame *style_cast<IStyleFrame>(StyleObject *);
template <> ORVANE_STYLE_EXPORT IStyleObjectContainer *style_cast<IStyleObjectContainer>(StyleObject *);
template <> ORVANE_STYLE_EXPORT IStyleRoundedShape *style_cast<IStyleRoundedShape>(StyleObject *);
template <> ORVANE_STYLE_EXPORT IStyleShapeAppearance *style_cast<IStyleShapeAppearance>(StyleObject *);
template <> ORVANE_STYLE_EXPORT IStyleClient *style_cast<IStyleClient>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleArtboard *style_cast<StyleArtboard>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleArtboards *style_cast<StyleArtboards>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleComponent *style_cast<StyleComponent>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleComponentState *style_cast<StyleComponentState>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleComponents *style_cast<StyleComponents>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleGroup *style_cast<StyleGroup>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleMask *style_cast<StyleMask>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleObjectContainer *style_cast<StyleObjectContainer>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleObjectLink *style_cast<StyleObjectLink>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleRect *style_cast<StyleRect>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleRoot *style_cast<StyleRoot>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleShape *style_cast<StyleShape>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleShapeContainer *style_cast<StyleShapeContainer>(StyleObject *);
template <> ORVANE_STYLE_EXPORT StyleText *style_cast<StyleText>(StyleObject *);

// Whether the object has a container interface.
ORVANE_STYLE_EXPORT bool isContainer(const StyleObject *object);
// -1 for null or a non-container.
ORVANE_STYLE_EXPORT int childCount(const StyleObject *object);
// Null for null, a non-container or an index outside the children.
ORVANE_STYLE_EXPORT StyleObject *childAt(const StyleObject *object, int index);
// Depth-first, pre-order; descends into a component's active state only.
ORVANE_STYLE_EXPORT StyleObject *findChild(const StyleObject *parent, const QString &name,
                                           Qt::CaseSensitivity cs = Qt::CaseSensitive,
                                           bool recursive = true);
// isEqual of the two objects and, recursively, of their children in order.
// False beyond MaximumTreeDepth levels.
ORVANE_STYLE_EXPORT bool isEqualRecursive(const StyleObject *a, const StyleObject *b);

} // namespace dc

#endif // DC_STYLEOBJECT_H
