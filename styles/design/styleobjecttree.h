/*
 * Declares the interface of an object tree and its base implementation, which creates, finds,
 * clones and destroys the objects of a document and offers hooks for a subclass. Objects are made
 * through createObject or a typed creator, which hand back a StyleObjectHandle, and getObject
 * turns that handle into a pointer. Around a batch of changes callers pair beginUpdate with
 * endUpdate, which only count. The engines start out null and come from two overridable factory
 * methods, and the notification methods let a subclass follow changes to themes, colors, fonts,
 * resources and objects.
 */
#ifndef DC_STYLEOBJECTTREE_H
#define DC_STYLEOBJECTTREE_H

#include "styleobjecttheme.h"
#include "styleobject.h"

#include <QtCore/QSet>

namespace dc {

// The owner, factory and registry of the objects of one design document.
class ORVANE_STYLE_EXPORT IStyleObjectTree
{
public:
    virtual ~IStyleObjectTree();
    virtual void clear() = 0;
    // The one creator that takes both a type tag and an index. The typed creators below have no
    // index parameter, so a caller that needs a certain position has to come through here.
    virtual StyleObjectHandle createObject(const QUuid &uuid, const QUuid &classId, int type,
                                           StyleObjectHandle parent, int index) = 0;
    virtual void destroyObject(StyleObject *object) = 0;
    virtual StyleObject *getObject(StyleObjectHandle handle) const = 0;
    virtual StyleObjectHandle findObject(const QUuid &uuid) const = 0;
    virtual StyleObjectHandle cloneObject(StyleObject *source, StyleObjectHandle parent, int index,
                                          bool deep, IStyleCloneObserver *observer) = 0;
    virtual void copyThemes(IStyleObjectTree *other) = 0;
    virtual StyleObjectHandle createArtboard(const QUuid &uuid) = 0;
    virtual StyleObjectHandle createGroup(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createCompound(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createGrid(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createComponent(const QUuid &uuid, StyleObjectHandle parent,
                                              const QUuid &classId) = 0;
    virtual StyleObjectHandle createLink(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createMask(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createRect(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createLine(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createPolygon(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createEllipse(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createPath(const QUuid &uuid, StyleObjectHandle parent) = 0;
    virtual StyleObjectHandle createText(const QUuid &uuid, StyleObjectHandle parent) = 0;
    // Not const, unlike theme(): code that holds a const tree cannot ask for the containers.
    virtual StyleObjectHandle root() = 0;
    virtual StyleObjectHandle components() = 0;
    virtual StyleObjectHandle artboards() = 0;
    virtual StyleObjectTheme *theme() const = 0;
    virtual StyleObject *hitTest(const QPointF &point, QPointF *localPoint, StyleObject *start,
                                 int type) = 0;
    virtual bool usesAspectRatioFlags() const = 0;
    virtual int defaultIndex() const = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    // Can be null, since the base tree makes no engine, so test the result before use.
    virtual IStyleLayoutEngine *layoutEngine() = 0;
    virtual IStyleAnimationEngine *animationEngine() = 0;
};

// Implements every pure method of the interface, so it can be used as it stands, without engines
// and with notifications that do nothing. A subclass adds behavior by overriding the virtual
// methods below.
class ORVANE_STYLE_EXPORT StyleObjectTree : public IStyleObjectTree
{
public:
    StyleObjectTree();
    ~StyleObjectTree() override;

    // The tree owns its objects through raw pointers in m_objects, so a copy would leave two
    // owners of the same objects.
    StyleObjectTree(const StyleObjectTree &) = delete;
    StyleObjectTree &operator=(const StyleObjectTree &) = delete;

    void clear() override;
    StyleObjectHandle createObject(const QUuid &uuid, const QUuid &classId, int type,
                                   StyleObjectHandle parent, int index) override;
    void destroyObject(StyleObject *object) override;
    // No search takes place: the handle converts to the pointer itself, so the cost does not grow
    // with the tree. Looking up by id is the job of findObject.
    StyleObject *getObject(StyleObjectHandle handle) const override { return handle; }
    StyleObjectHandle findObject(const QUuid &uuid) const override;
    // Null beyond MaximumTreeDepth levels of the source or of the target.
    StyleObjectHandle cloneObject(StyleObject *source, StyleObjectHandle parent, int index, bool deep,
                                  IStyleCloneObserver *observer) override;
    void copyThemes(IStyleObjectTree *other) override;
    StyleObjectHandle createArtboard(const QUuid &uuid) override;
    StyleObjectHandle createGroup(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createCompound(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createGrid(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createComponent(const QUuid &uuid, StyleObjectHandle parent,
                                      const QUuid &classId) override;
    StyleObjectHandle createLink(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createMask(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createRect(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createLine(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createPolygon(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createEllipse(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createPath(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle createText(const QUuid &uuid, StyleObjectHandle parent) override;
    StyleObjectHandle root() override;
    StyleObjectHandle components() override;
    StyleObjectHandle artboards() override;
    StyleObjectTheme *theme() const override { return m_theme; }
    StyleObject *hitTest(const QPointF &point, QPointF *localPoint, StyleObject *start,
                         int type) override;
    bool usesAspectRatioFlags() const override;
    int defaultIndex() const override;
    // Calls nest because this is a counter and not a flag: after two beginUpdate calls and one
    // endUpdate the value is 1 and the outer batch is still open.
    void beginUpdate() override { ++m_updateCounter; }
    // Lowers the counter and triggers nothing at zero. Each call has to match an earlier
    // beginUpdate, early returns included, or updateCounter() no longer tells whether a batch is
    // open.
    void endUpdate() override { --m_updateCounter; }
    IStyleLayoutEngine *layoutEngine() override;
    IStyleAnimationEngine *animationEngine() override;

    int updateCounter() const { return m_updateCounter; }

    // Makes the engines on first request. The base makes none, so that a
    // tree without them applies every change directly.
    virtual void createLayoutEngine();
    // An override stores its engine in m_animationEngine, which is protected and so within its
    // reach; leaving it null keeps the tree without one.
    virtual void createAnimationEngine();

    // Notifications; the base does nothing with them.
    virtual void themeAdded(const QString &name, int index);
    // Only the index tells which theme is meant, so an override that keeps data per theme has to
    // keep it in the same order as the themes.
    virtual void themeRemoved(int index);
    virtual void themeRenamed(int index);
    // The new index comes first here, while themeMoved takes the old position first; both are int,
    // so the compiler does not notice a swap.
    virtual void themeChanged(int newIndex, int oldIndex);
    virtual void themeMoved(int from, int to);
    virtual void colorAdded(const QString &name, const QUuid &uid, const QList<StyleColorValue> &values,
                            int index);
    virtual void colorRemoved(int index);
    virtual void colorRenamed(int index);
    virtual void colorChanged(int index);
    virtual void colorMoved(int from, int to);
    virtual void colorReplaced(int index);
    virtual void fontAdded(const QString &name, const QUuid &uid, const QList<StyleFontValue> &values,
                           int index);
    virtual void fontRemoved(int index);
    virtual void fontRenamed(int index);
    virtual void fontChanged(int index);
    virtual void fontMoved(int from, int to);
    virtual void fontReplaced(int index);
    virtual void resourceAdded(const StyleResource &resource, int index);
    virtual void resourceRemoved(int index);
    virtual void resourceRenamed(int index);
    virtual void resourceChanged(int index);
    virtual void resourceMoved(int from, int to);
    virtual void resourceReplaced(int index);
    virtual void objectAttached(StyleObject *object);
    virtual void objectDetaching(StyleObject *object);
    // The former parent is passed along because the object has already left it by now.
    virtual void objectDetached(StyleObject *object, StyleObject *formerParent);
    virtual void objectParentChanging(StyleObject *object, StyleObject *newParent, int index);
    virtual void objectParentChanged(StyleObject *object, StyleObject *oldParent, StyleObject *newParent,
                                     int index);
    virtual void objectChanging(StyleObject *object, quint64 bits);
    virtual void objectChanged(StyleObject *object, quint64 bits);
    virtual void objectCloned(StyleObject *source, StyleObject *copy);
    virtual void cloneFinished(StyleObject *source, StyleObject *copy);
    // Repaints what shows the object; false when it could not.
    virtual bool requestUpdate(StyleObject *object);
    // The layout the object's parent uses for its children, created when
    // missing; null without parent, under the root-level containers or a
    // workspace artboard, and while the tree has no layout engine.
    virtual IStyleObjectLayout *parentLayout(StyleObject *object);

    static const QUuid &artboardsUuid();
    static const QUuid &componentsUuid();

protected:
    // Takes ownership of an object a subclass made itself in createObject.
    void adopt(StyleObject *object);

    // Protected, so that an override of createLayoutEngine can set it. parentLayout gives null as
    // long as there is no engine.
    IStyleLayoutEngine *m_layoutEngine = nullptr;
    IStyleAnimationEngine *m_animationEngine = nullptr;

private:
    // The depth parameter serves the limit described at cloneObject; without a limit a very deep
    // source could exhaust the stack, as each level is one more call.
    StyleObjectHandle cloneRecursive(StyleObject *source, StyleObjectHandle parent, int index, bool deep,
                                     IStyleCloneObserver *observer, int depth);
    StyleObject *hitTestRecursive(const QPointF &point, QPointF *localPoint, StyleObject *start,
                                  int type, int depth);

    StyleObject *m_root = nullptr;
    StyleObject *m_artboards = nullptr;
    StyleObject *m_components = nullptr;
    StyleObjectTheme *m_theme = nullptr;
    // Zero means that no batch is open.
    int m_updateCounter = 0;
    // Every live object, so that objects left without parent are destroyed
    // with the tree as well.
    QSet<StyleObject *> m_objects;
};

} // namespace dc

#endif // DC_STYLEOBJECTTREE_H
