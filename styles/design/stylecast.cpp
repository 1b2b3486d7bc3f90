/*
 * Turns a StyleObject pointer into one of its interfaces or concrete classes by looking at its
 * type tag, without RTTI. Each specialization returns null for a null object or a tag that does
 * not fit, so callers can cast and test in one step. The interface casts go down to a concrete
 * class first and let the compiler convert from there, because with several bases the interface
 * part can lie at a different address. The range tests rely on the numeric order of the tags.
 */
#include "styleobject.h"

#include "stylecomponent.h"
#include "styleobjectcontainer.h"
#include "styleprimitives.h"
#include "styleshapecontainer.h"

namespace dc {

namespace {

// The range takes in each tag numbered from Group to Mask, so a new tag placed between them is
// treated as a StyleShapeContainer and must derive from it.
bool isShapeContainerTag(int t)
{
    return t == ObjectLink || t == Artboard || (t >= Group && t <= Mask);
}

bool isObjectContainerTag(int t)
{
    return t == Root || t == Components || t == Artboards || t == ComponentState;
}

} // namespace

template <> IStyleFrame *style_cast<IStyleFrame>(StyleObject *o)
{
    if (!o)
        return nullptr;
    const int t = o->type();
    if (isShapeContainerTag(t))
        return static_cast<StyleShapeContainer *>(o);
    if (t == ComponentState)
        return static_cast<StyleComponentState *>(o);
    if (t == Component)
        return static_cast<StyleComponent *>(o);
    return nullptr;
}

template <> IStyleClient *style_cast<IStyleClient>(StyleObject *o)
{
    if (!o)
        return nullptr;
    const int t = o->type();
    if (isShapeContainerTag(t))
        return static_cast<StyleShapeContainer *>(o);
    if (t == ComponentState)
        return static_cast<StyleComponentState *>(o);
    if (t == Component)
        return static_cast<StyleComponent *>(o);
    return nullptr;
}

template <> IStyleObjectContainer *style_cast<IStyleObjectContainer>(StyleObject *o)
{
    if (!o)
        return nullptr;
    const int t = o->type();
    if (isObjectContainerTag(t))
        return static_cast<StyleObjectContainer *>(o);
    if (isShapeContainerTag(t))
        return static_cast<StyleShapeContainer *>(o);
    if (t == Component)
        return static_cast<StyleComponent *>(o);
    return nullptr;
}

template <> IStyleRoundedShape *style_cast<IStyleRoundedShape>(StyleObject *o)
{
    if (!o)
        return nullptr;
    const int t = o->type();
    if (t == ComponentState)
        return static_cast<StyleComponentState *>(o);
    if (t == Component)
        return static_cast<StyleComponent *>(o);
    // ObjectLink is a shape container too but is left out here, so a link yields null. The cast
    // goes to StyleShape first and from there to the rounded base.
    if (t == Artboard || t == Rect || (t >= Group && t <= Mask))
        return static_cast<StyleShapeRoundedObject *>(static_cast<StyleShape *>(o));
    return nullptr;
}

template <> IStyleShapeAppearance *style_cast<IStyleShapeAppearance>(StyleObject *o)
{
    if (!o)
        return nullptr;
    // ComponentState has to be numbered below Component; otherwise this test would catch a state
    // and cast it to StyleShape.
    if (o->type() >= Component)
        return static_cast<StyleShape *>(o);
    if (o->type() == ComponentState)
        return static_cast<StyleComponentState *>(o);
    return nullptr;
}

// The condition is pasted in after t is declared, so it can test t by name.
#define DC_TAG_CAST(Class, condition)                                   \
    template <> Class *style_cast<Class>(StyleObject *o)                \
    {                                                                   \
        if (!o)                                                         \
            return nullptr;                                             \
        const int t = o->type();                                        \
        return (condition) ? static_cast<Class *>(o) : nullptr;         \
    }

DC_TAG_CAST(StyleArtboard, t == Artboard)
DC_TAG_CAST(StyleArtboards, t == Artboards)
DC_TAG_CAST(StyleComponent, t == Component)
DC_TAG_CAST(StyleComponentState, t == ComponentState)
DC_TAG_CAST(StyleComponents, t == Components)
DC_TAG_CAST(StyleGroup, t == Group)
DC_TAG_CAST(StyleMask, t == Mask)
DC_TAG_CAST(StyleObjectContainer, isObjectContainerTag(t))
DC_TAG_CAST(StyleObjectLink, t == ObjectLink)
DC_TAG_CAST(StyleRect, t == Rect)
DC_TAG_CAST(StyleRoot, t == Root)
DC_TAG_CAST(StyleShape, t >= Component)
DC_TAG_CAST(StyleShapeContainer, isShapeContainerTag(t))
DC_TAG_CAST(StyleText, t == Text)

#undef DC_TAG_CAST

} // namespace dc
