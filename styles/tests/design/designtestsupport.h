#ifndef DESIGNTESTSUPPORT_H
#define DESIGNTESTSUPPORT_H

#include "stylecomponent.h"
#include "styleobjectcontainer.h"
#include "styleobjecttree.h"
#include "stylepaintinfo.h"
#include "styleprimitives.h"
#include "styleshapecontainer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// A tree that writes down every hook it receives, in order.
class RecordingTree : public dc::StyleObjectTree
{
public:
    QStringList log;

    void objectAttached(dc::StyleObject *o) override { log << QStringLiteral("attached %1").arg(o->type()); }
    void objectDetaching(dc::StyleObject *o) override { log << QStringLiteral("detaching %1").arg(o->type()); }
    void objectDetached(dc::StyleObject *o, dc::StyleObject *) override
    {
        log << QStringLiteral("detached %1").arg(o->type());
    }
    void objectParentChanging(dc::StyleObject *o, dc::StyleObject *, int index) override
    {
        log << QStringLiteral("parentChanging %1 %2").arg(o->type()).arg(index);
    }
    void objectParentChanged(dc::StyleObject *o, dc::StyleObject *, dc::StyleObject *, int index) override
    {
        log << QStringLiteral("parentChanged %1 %2").arg(o->type()).arg(index);
    }
    void objectChanging(dc::StyleObject *o, quint64 bits) override
    {
        log << QStringLiteral("changing 0x%1").arg(bits, 0, 16);
        StyleObjectTree::objectChanging(o, bits);
    }
    void objectChanged(dc::StyleObject *o, quint64 bits) override
    {
        log << QStringLiteral("changed 0x%1").arg(bits, 0, 16);
        StyleObjectTree::objectChanged(o, bits);
    }
    void themeChanged(int newIndex, int oldIndex) override
    {
        log << QStringLiteral("themeChanged %1 %2").arg(newIndex).arg(oldIndex);
    }
};

// A tree without layout or animation engine: every setter applies its value
// directly, so that tests of the object model alone do not depend on how the
// layout places children.
class ModelOnlyTree : public dc::StyleObjectTree
{
public:
    void createLayoutEngine() override {}
    void createAnimationEngine() override {}
};

template <class T>
T *create(dc::StyleObjectTree &tree, int type, dc::StyleObject *parent, int index = -1)
{
    return static_cast<T *>(tree.getObject(tree.createObject(QUuid(), QUuid(), type, parent, index)));
}

// The invariants every tree keeps: parents and child lists agree, no object
// appears twice, depth stays bounded, components have a valid active index.
inline bool checkTree(const dc::StyleObject *object, int depth = 0)
{
    if (!object || depth > dc::MaximumTreeDepth)
        return false;
    const int count = dc::childCount(object);
    for (int i = 0; i < count; ++i) {
        const dc::StyleObject *child = dc::childAt(object, i);
        if (!child || child->parent() != object)
            return false;
        for (int j = i + 1; j < count; ++j) {
            if (dc::childAt(object, j) == child)
                return false;
        }
        if (!checkTree(child, depth + 1))
            return false;
    }
    if (const dc::StyleComponent *c = dc::style_cast<dc::StyleComponent>(object)) {
        if (c->stateCount() > 0 && !c->activeState())
            return false;
    }
    return true;
}

#endif // DESIGNTESTSUPPORT_H
