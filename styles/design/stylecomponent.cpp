/*
 * Implements a component as a shape holding an ordered list of states, of which the active one
 * supplies the look, frame and padding that the component reports. Property changes on the
 * component are passed down to that state, some of them by way of a layout when no update lock is
 * held. Geometry runs down from the component to the state and on to the state's own layout, while
 * content and bounding rects come back up through the state's paint info. Setters that write a
 * field themselves put notifyChanging before the write and notifyChanged after it.
 */
#include "stylecomponent.h"

#include "styleobjecttree.h"
#include "stylepaintinfo.h"
#include "styleshapeeffect.h"

namespace dc {

namespace {

// Takes the padding off the size only and leaves the top-left corner in place; the offset by the
// left and top padding is added where rects are handed out. A width of 100 with 10 and 15 of
// padding gives 75, and a size smaller than its padding gives 0 rather than a negative value.
QRectF shrunk(const QRectF &rect, const QMarginsF &padding)
{
    return QRectF(rect.topLeft(),
                  QSizeF(qMax(0.0, rect.width() - padding.left() - padding.right()),
                         qMax(0.0, rect.height() - padding.top() - padding.bottom())));
}

QRectF grown(const QRectF &rect, const QMarginsF &padding)
{
    return QRectF(rect.topLeft(), QSizeF(rect.width() + padding.left() + padding.right(),
                                         rect.height() + padding.top() + padding.bottom()));
}

// stateId and classId return references, so the uuid has to outlive the call.
const QUuid &nullUuid()
{
    static const QUuid uuid;
    return uuid;
}

} // namespace

// ---- StyleComponentState ----

StyleComponentState::StyleComponentState(StyleObjectTree *tree)
    : StyleObjectContainer(tree, ComponentState)
{
}

StyleComponentState::~StyleComponentState()
{
    delete m_layout;
    qDeleteAll(m_effects);
}

const QUuid &StyleComponentState::stateId() const
{
    return nullUuid();
}

// Takes ownership of layout and deletes the one held before. Setting the same layout again must
// return early, or the state would keep a pointer it has just deleted.
void StyleComponentState::setOwnLayout(IStyleObjectLayout *layout)
{
    if (layout == m_layout)
        return;
    delete m_layout;
    m_layout = layout;
}

// Called after the fill or stroke, and so possibly the colour links, have changed. A state without
// a tree has no theme to tell.
void StyleComponentState::updateThemeRegistration()
{
    if (tree())
        tree()->theme()->updateRegistration(this);
}

void StyleComponentState::setComposition(int composition)
{
    assignProperty(m_composition, composition, ChangedProperty::Composition);
}

void StyleComponentState::setOpacity(double opacity)
{
    assignProperty(m_opacity, opacity, ChangedProperty::Opacity);
}

void StyleComponentState::setFill(const StyleFill &fill)
{
    if (!assignProperty(m_fill, fill, ChangedProperty::Fill))
        return;
    updateThemeRegistration();
}

void StyleComponentState::setStroke(const StyleStroke &stroke)
{
    if (!assignProperty(m_stroke, stroke, ChangedProperty::Stroke))
        return;
    updateThemeRegistration();
}

// The state keeps copies, so the caller's effects stay the caller's. They are made before the old
// ones are deleted, because the list passed in may share objects with m_effects.
void StyleComponentState::setEffects(const StyleShapeEffects &effects)
{
    if (effectsEqual(m_effects, effects))
        return;
    notifyChanging(ChangedProperty::Effects);
    const StyleShapeEffects copies = cloneEffects(effects);
    qDeleteAll(m_effects);
    m_effects = copies;
    notifyChanged(ChangedProperty::Effects);
}

void StyleComponentState::setRadius(const StyleCornerRadii &radius)
{
    assignProperty(m_radius, radius, ChangedProperty::RadiusCorners);
}

void StyleComponentState::setBorder(const QMarginsF &border)
{
    if (fuzzyEqual(m_border, border))
        return;
    notifyChanging(ChangedProperty::BorderStrokeWeights);
    m_border = border;
    notifyChanged(ChangedProperty::BorderStrokeWeights);
}

void StyleComponentState::setClipping(bool clipping)
{
    if (isClipping() == clipping)
        return;
    notifyChanging(ChangedProperty::FrameClipping);
    m_frameFlags = static_cast<unsigned char>(clipping ? (m_frameFlags | ClippingBit) : (m_frameFlags & ~ClippingBit));
    notifyChanged(ChangedProperty::FrameClipping);
}

// A state that is no longer fixed has no frame size, so the size is reset to -1 by -1, which is
// announced as a change of its own. Turning the flag on leaves the size as it is until
// updateGeometry or setFrameSize fills it in.
void StyleComponentState::setFixedSize(bool fixed)
{
    if (isFixedSize() == fixed)
        return;
    notifyChanging(ChangedProperty::Frame);
    m_frameFlags = static_cast<unsigned char>(fixed ? (m_frameFlags | FixedSizeBit) : (m_frameFlags & ~FixedSizeBit));
    notifyChanged(ChangedProperty::Frame);
    if (!fixed)
        setFrameSize(QSizeF(-1, -1));
}

void StyleComponentState::setFrameSize(const QSizeF &size)
{
    if (fuzzyEqual(m_frameSize, size))
        return;
    notifyChanging(ChangedProperty::FrameRect);
    m_frameSize = size;
    notifyChanged(ChangedProperty::FrameRect);
}

void StyleComponentState::setPadding(const QMarginsF &padding)
{
    // Compared exactly, unlike border and frame size, so even a tiny change of padding is carried
    // through.
    if (exactEqual(m_padding, padding))
        return;
    notifyChanging(ChangedProperty::FramePaddings);
    m_padding = padding;
    notifyChanged(ChangedProperty::FramePaddings);
}

bool StyleComponentState::isAspectRatio() const
{
    if (tree() && tree()->usesAspectRatioFlags())
        return m_frameFlags & AspectRatioBit;
    return true;
}

void StyleComponentState::setAspectRatio(bool aspectRatio)
{
    // The stored bit is compared rather than isAspectRatio(), which answers true in a tree that
    // does not use the flags even while the bit is off.
    if (bool(m_frameFlags & AspectRatioBit) == aspectRatio)
        return;
    notifyChanging(ChangedProperty::FrameAspectRatio);
    m_frameFlags = static_cast<unsigned char>(aspectRatio ? (m_frameFlags | AspectRatioBit)
                                                          : (m_frameFlags & ~AspectRatioBit));
    notifyChanged(ChangedProperty::FrameAspectRatio);
}

void StyleComponentState::setContentAlignment(Qt::Alignment alignment)
{
    assignProperty(m_contentAlignment, alignment, ChangedProperty::FrameContentAlignment);
}

// The layout counts from inside the padding, so its rect is moved by the left and top padding:
// with 10 and 5, a rect at (0, 0) is reported at (10, 5). setClientRect undoes the same shift
// before it asks the layout.
QRectF StyleComponentState::clientRect() const
{
    IStyleObjectLayout *layout = layoutOf(const_cast<StyleComponentState *>(this), true);
    if (!layout)
        return QRectF();
    return layout->layoutClientRect().translated(m_padding.left(), m_padding.top());
}

void StyleComponentState::setClientRect(const QRectF &rect, int flags)
{
    if (IStyleObjectLayout *layout = layoutOf(this, true))
        layout->requestClientRect(rect.translated(-m_padding.left(), -m_padding.top()), flags);
}

bool StyleComponentState::hasColorLinks() const
{
    return !m_stroke.links().isEmpty() || !m_fill.links().isEmpty();
}

QList<QUuid> StyleComponentState::colorLinks() const
{
    return m_stroke.links() + m_fill.links();
}

// Detaches the link in a copy and hands that to the setter, which can then see a difference,
// announce it and renew the theme registration.
void StyleComponentState::updateColorLink(const QUuid &uid)
{
    if (m_fill.hasLink(uid)) {
        StyleFill copy = m_fill;
        copy.detachLink(tree(), uid);
        setFill(copy);
    } else if (m_stroke.hasLink(uid)) {
        StyleStroke copy = m_stroke;
        copy.detachLink(tree(), uid);
        setStroke(copy);
    }
}

// Lays out the children in rect less the padding. A fixed state takes the size that comes back as
// its frame size, so m_frameSize excludes the padding: a rect of 100 by 60 with 10 of padding all
// round gives 80 by 40 if the layout accepts it.
void StyleComponentState::updateGeometry(const QRectF &rect, int flags)
{
    const QRectF inner = shrunk(rect, m_padding);
    QRectF result = inner;
    if (IStyleObjectLayout *layout = layoutOf(this, true))
        result = layout->layoutChildren(inner, flags);
    if (isFixedSize() && !fuzzyEqual(result.size(), m_frameSize)) {
        notifyChanging(ChangedProperty::FrameRect);
        m_frameSize = result.size();
        notifyChanged(ChangedProperty::FrameRect);
    }
}

// Works inside the padding at first and adds it at the end. Clipping has to come before that,
// while bound and content still share one origin. With children covering 80 by 40 at the origin
// and 10 of padding all round, content becomes 100 by 60 and bound moves by 10 each way. The
// bounding pointer may be null.
QRectF StyleComponentState::calcRects(QRectF *bounding)
{
    QRectF bound;
    QRectF content = childrenBounds(children(), &bound);
    if (isFixedSize()) {
        content = QRectF(QPointF(0, 0), m_frameSize);
        m_stroke.outsetRect(bound);
    }
    if (isClipping())
        bound = bound.intersected(content);
    content = grown(content, m_padding);
    bound.translate(m_padding.left(), m_padding.top());
    if (bounding)
        *bounding = bound;
    return content;
}

void StyleComponentState::detach()
{
    // The pointer is cleared so that the destructor does not delete the layout a second time.
    delete m_layout;
    m_layout = nullptr;
    StyleObjectContainer::detach();
}

// Copies just the properties named in flags and writes the fields directly, without the
// notifications the setters send. For that reason the theme and the parent's layout are told
// explicitly at the end. If other is not a component state, only the base class part is assigned.
void StyleComponentState::assign(const StyleObject *other, quint64 flags)
{
    StyleObject::assign(other, flags);
    const StyleComponentState *o = style_cast<StyleComponentState>(other);
    if (!o)
        return;
    auto copyBit = [&](unsigned char bit) {
        m_frameFlags = static_cast<unsigned char>((m_frameFlags & ~bit) | (o->m_frameFlags & bit));
    };
    if (flags & ChangedProperty::Composition)
        m_composition = o->m_composition;
    if (flags & ChangedProperty::Opacity)
        m_opacity = o->m_opacity;
    if (flags & ChangedProperty::Fill)
        m_fill = o->m_fill;
    if (flags & ChangedProperty::Stroke)
        m_stroke = o->m_stroke;
    if (flags & ChangedProperty::Effects) {
        // Cloned, so that two states do not own the same effect objects.
        const StyleShapeEffects copies = cloneEffects(o->m_effects);
        qDeleteAll(m_effects);
        m_effects = copies;
    }
    if (flags & ChangedProperty::RadiusCorners)
        m_radius = o->m_radius;
    if (flags & ChangedProperty::BorderStrokeWeights)
        m_border = o->m_border;
    if (flags & ChangedProperty::FrameClipping)
        copyBit(ClippingBit);
    if (flags & ChangedProperty::FramePaddings)
        m_padding = o->m_padding;
    if (flags & ChangedProperty::FrameRect)
        m_frameSize = o->m_frameSize;
    if (flags & ChangedProperty::Frame)
        copyBit(FixedSizeBit);
    if (flags & ChangedProperty::FrameAspectRatio)
        copyBit(AspectRatioBit);
    if (flags & ChangedProperty::FrameContentAlignment)
        m_contentAlignment = o->m_contentAlignment;
    if (flags & (ChangedProperty::Fill | ChangedProperty::Stroke))
        updateThemeRegistration();
    if (flags & ChangedProperty::Frame) {
        if (IStyleObjectLayout *layout = layoutOf(parent(), false))
            layout->invalidateStructure();
    }
}

// Uses the same comparisons as the setters, exact for padding and fuzzy for border and frame size,
// so a difference that a setter would skip also counts as equal.
bool StyleComponentState::isEqual(const StyleObject *other) const
{
    if (!StyleObject::isEqual(other))
        return false;
    const StyleComponentState *o = style_cast<StyleComponentState>(other);
    return o && m_composition == o->m_composition && m_opacity == o->m_opacity && m_fill == o->m_fill
        && m_stroke == o->m_stroke && effectsEqual(m_effects, o->m_effects) && m_radius == o->m_radius
        && fuzzyEqual(m_border, o->m_border) && isClipping() == o->isClipping()
        && exactEqual(m_padding, o->m_padding) && fuzzyEqual(m_frameSize, o->m_frameSize)
        && (m_frameFlags & (FixedSizeBit | AspectRatioBit)) == (o->m_frameFlags & (FixedSizeBit | AspectRatioBit))
        && m_contentAlignment == o->m_contentAlignment;
}

// ---- StyleComponent ----

StyleComponent::StyleComponent(StyleObjectTree *tree)
    : StyleShape(tree, Component)
{
}

StyleComponent::~StyleComponent() = default;

const QUuid &StyleComponent::classId() const
{
    return nullUuid();
}

int StyleComponent::kind() const
{
    return 0;
}

void StyleComponent::setKind(int)
{
}

int StyleComponent::stateCount() const
{
    return int(m_states.size());
}

QString StyleComponent::stateName(int index) const
{
    const StyleComponentState *s = state(index);
    return s ? s->name() : QString();
}

// Gives null for an index outside the list, which is how activeState() reports that there is none
// while m_activeIndex is -1 or -2. The cast holds because append and insert accept nothing but
// ComponentState objects.
StyleComponentState *StyleComponent::state(int index) const
{
    if (index < 0 || index >= m_states.size())
        return nullptr;
    return static_cast<StyleComponentState *>(m_states.at(index));
}

int StyleComponent::stateIndex(const StyleObject *s) const
{
    if (!s)
        return -1;
    return int(m_states.indexOf(const_cast<StyleObject *>(s)));
}

bool StyleComponent::isDefaultState(const StyleObject *s) const
{
    return !m_states.isEmpty() && m_states.first() == s;
}

StyleComponentState *StyleComponent::defaultState() const
{
    for (StyleObject *s : m_states) {
        if (isDefaultState(s))
            return static_cast<StyleComponentState *>(s);
    }
    return nullptr;
}

bool StyleComponent::cloneActiveStateOnly() const
{
    return false;
}

StyleComponentState *StyleComponent::activeState() const
{
    return state(m_activeIndex);
}

int StyleComponent::activeStateIndex() const
{
    return stateIndex(activeState());
}

// Without an update lock, a parent layout gets the request and nothing is changed here; a call
// made under the lock performs the switch itself. The transition is started before the switch
// because it fades from the state painted until now. An index out of range is ignored.
void StyleComponent::setActiveState(int index)
{
    if (index == stateIndex(activeState()))
        return;
    if (index < 0 || index >= m_states.size())
        return;
    if (updateLock() == 0 && tree()) {
        if (IStyleObjectLayout *layout = tree()->parentLayout(this)) {
            layout->requestActiveState(this, index);
            return;
        }
    }
    if (isAnimated() && !isDetached() && tree()) {
        if (IStyleAnimationEngine *engine = tree()->animationEngine())
            engine->startTransition(this);
    }
    setActiveStateObject(state(index));
}

// A null s selects the first state, or index -1 when there are no states. The list methods also
// call this after a change, to find the new index of a state that has moved; that is announced as
// a change of the active state even if the state is the same.
void StyleComponent::setActiveStateObject(StyleObject *s)
{
    // While detach empties the list, no further state is to be made active and announced.
    if (isDestroying())
        return;
    if (!s)
        s = m_states.isEmpty() ? nullptr : m_states.first();
    const int newIndex = stateIndex(s);
    if (newIndex == m_activeIndex)
        return;
    notifyChanging(ChangedProperty::ActiveState);
    m_activeIndex = newIndex;
    notifyChanged(ChangedProperty::ActiveState);
}

void StyleComponent::setPublished(bool published)
{
    if (isPublished() == published)
        return;
    notifyChanging(ChangedProperty::Published);
    m_flags = static_cast<unsigned char>(published ? (m_flags | PublishedBit) : (m_flags & ~PublishedBit));
    notifyChanged(ChangedProperty::Published);
}

void StyleComponent::setAnimated(bool animated)
{
    if (isAnimated() == animated)
        return;
    notifyChanging(ChangedProperty::Animation);
    m_flags = static_cast<unsigned char>(animated ? (m_flags | AnimatedBit) : (m_flags & ~AnimatedBit));
    notifyChanged(ChangedProperty::Animation);
}

// Gives null without a tree, and also when the object the tree hands back is not a ComponentState.
StyleComponentState *StyleComponent::createState(const QUuid &uuid, const QUuid &classId, int index)
{
    if (!tree())
        return nullptr;
    return style_cast<StyleComponentState>(
        tree()->getObject(tree()->createObject(uuid, classId, ComponentState, this, index)));
}

StyleObject *StyleComponent::childAt(int index) const
{
    return state(index);
}

int StyleComponent::indexOf(const StyleObject *child) const
{
    return stateIndex(child);
}

// A child whose parent is already this component is refused, so the parent must not be set before
// the call. The first state added becomes the active one, since there is no active state to
// restore.
int StyleComponent::append(StyleObject *child)
{
    if (!child || child->type() != ComponentState || child->parent() == this)
        return -1;
    StyleObject *active = activeState();
    m_states.append(child);
    setActiveStateObject(active);
    return int(m_states.size()) - 1;
}

int StyleComponent::insert(int index, StyleObject *child)
{
    if (!child || child->type() != ComponentState || child->parent() == this || index < 0
        || index > m_states.size())
        return -1;
    // A state inserted at 0 becomes the default and takes over as the active one. Anywhere else
    // the active state is kept and just its index is looked up again: with the second state
    // active, inserting at 1 moves it from 1 to 2.
    StyleObject *active = index != 0 ? activeState() : nullptr;
    m_states.insert(index, child);
    setActiveStateObject(active);
    return index;
}

bool StyleComponent::remove(StyleObject *child)
{
    if (!child || child->type() != ComponentState)
        return false;
    const int at = int(m_states.indexOf(child));
    if (at < 0)
        return false;
    StyleObject *active = activeState();
    m_states.removeAt(at);
    if (active == child) {
        // The first remaining state takes over even when it now sits at the
        // removed state's index, so that the switch is announced and painted.
        active = nullptr;
        // stateIndex never returns less than -1, so -2 differs from the new index even when the
        // list is now empty, and setActiveStateObject does not return early.
        m_activeIndex = -2;
    }
    // If another state was active it stays so with its index corrected: removing the first of
    // three while the third is active changes 2 to 1.
    setActiveStateObject(active);
    return true;
}

int StyleComponent::move(int, int)
{
    return -1;
}

// The active state is laid out in the same rect as the component, and the other states are left
// alone. Its paint info is dropped before notifyChanged because calcRects takes the component's
// rects from it.
void StyleComponent::updateGeometry(const QRectF &rect, int flags)
{
    StyleShape::updateGeometry(rect, flags);
    StyleComponentState *s = activeState();
    if (!s)
        return;
    s->notifyChanging(ChangedProperty::Geometry);
    s->updateGeometry(rect, flags);
    s->invalidatePaintInfo();
    s->notifyChanged(ChangedProperty::Geometry);
}

QRectF StyleComponent::calcRects(QRectF *bounding)
{
    StyleComponentState *s = activeState();
    StyleObjectPaintInfo *info = s ? dc::updatedPaintInfo(s, GeometryPart) : nullptr;
    if (bounding)
        *bounding = info ? info->boundingRect : QRectF();
    return info ? info->contentRect : QRectF();
}

// Asks the state's layout what it makes of the size less the padding, then adds the padding back.
// A size of 120 by 60 with 10 of padding all round offers 100 by 40; if the layout answers 90 by
// 40, the result is 110 by 60. Without an active state the result is -1 by -1.
QSizeF StyleComponent::adjustedSize(const QSizeF &size)
{
    StyleComponentState *s = activeState();
    if (!s)
        return QSizeF(-1, -1);
    const QMarginsF p = s->padding();
    QSizeF inner(qMax(0.0, size.width() - p.left() - p.right()),
                 qMax(0.0, size.height() - p.top() - p.bottom()));
    if (IStyleObjectLayout *layout = layoutOf(s, true))
        inner = layout->sizeForSize(inner);
    return QSizeF(inner.width() + p.left() + p.right(), inner.height() + p.top() + p.bottom());
}

// Stops the transition first, since the engine keeps its record under this object's pointer. The
// destroying flag must be set before the states go, so that their removal does not activate the
// next one. With a tree the states are destroyed through it; without one the list is just emptied.
void StyleComponent::detach()
{
    if (tree()) {
        if (IStyleAnimationEngine *engine = tree()->animationEngine())
            engine->stopTransition(this);
    }
    m_flags |= DestroyingBit;
    if (tree()) {
        while (!m_states.isEmpty()) {
            StyleObject *s = m_states.first();
            tree()->destroyObject(s);
            // Makes sure the loop ends even if destroyObject left the pointer in the list; s is
            // only compared here, not dereferenced.
            m_states.removeAll(s);
        }
    } else {
        m_states.clear();
    }
    StyleShape::detach();
}

// The active state is copied as an index, so it stands for the state at the same position in this
// component's own list. The destroying flag is not taken over.
void StyleComponent::assign(const StyleObject *other, quint64 flags)
{
    StyleShape::assign(other, flags);
    const StyleComponent *o = style_cast<StyleComponent>(other);
    if (!o)
        return;
    if (flags & ChangedProperty::ActiveState)
        m_activeIndex = o->m_activeIndex;
    if (flags & ChangedProperty::Published)
        m_flags = static_cast<unsigned char>((m_flags & ~PublishedBit) | (o->m_flags & PublishedBit));
    if (flags & ChangedProperty::Animation)
        m_flags = static_cast<unsigned char>((m_flags & ~AnimatedBit) | (o->m_flags & AnimatedBit));
}

bool StyleComponent::isEqual(const StyleObject *other) const
{
    if (!StyleShape::isEqual(other))
        return false;
    const StyleComponent *o = style_cast<StyleComponent>(other);
    return o && m_activeIndex == o->m_activeIndex
        && (m_flags & (PublishedBit | AnimatedBit)) == (o->m_flags & (PublishedBit | AnimatedBit));
}

// Forwarding to the active state.

int StyleComponent::composition() const
{
    // Without an active state the getters fall back to neutral values, such as composition 0,
    // opacity 1 or empty margins, and the setters do nothing.
    const StyleComponentState *s = activeState();
    return s ? s->composition() : 0;
}

void StyleComponent::setComposition(int composition)
{
    if (StyleComponentState *s = activeState())
        s->setComposition(composition);
}

double StyleComponent::opacity() const
{
    const StyleComponentState *s = activeState();
    return s ? s->opacity() : 1.0;
}

void StyleComponent::setOpacity(double opacity)
{
    if (StyleComponentState *s = activeState())
        s->setOpacity(opacity);
}

const StyleFill &StyleComponent::fill() const
{
    static const StyleFill defaultFill;
    const StyleComponentState *s = activeState();
    return s ? s->fill() : defaultFill;
}

void StyleComponent::setFill(const StyleFill &fill)
{
    if (StyleComponentState *s = activeState())
        s->setFill(fill);
}

const StyleStroke &StyleComponent::stroke() const
{
    static const StyleStroke defaultStroke;
    const StyleComponentState *s = activeState();
    return s ? s->stroke() : defaultStroke;
}

void StyleComponent::setStroke(const StyleStroke &stroke)
{
    if (StyleComponentState *s = activeState())
        s->setStroke(stroke);
}

const StyleShapeEffects &StyleComponent::effects() const
{
    static const StyleShapeEffects none;
    const StyleComponentState *s = activeState();
    return s ? s->effects() : none;
}

void StyleComponent::setEffects(const StyleShapeEffects &effects)
{
    if (StyleComponentState *s = activeState())
        s->setEffects(effects);
}

const StyleCornerRadii &StyleComponent::radius() const
{
    static const StyleCornerRadii zero;
    const StyleComponentState *s = activeState();
    return s ? s->radius() : zero;
}

void StyleComponent::setRadius(const StyleCornerRadii &radius)
{
    if (StyleComponentState *s = activeState())
        s->setRadius(radius);
}

QMarginsF StyleComponent::border() const
{
    const StyleComponentState *s = activeState();
    return s ? s->border() : QMarginsF();
}

void StyleComponent::setBorder(const QMarginsF &border)
{
    if (StyleComponentState *s = activeState())
        s->setBorder(border);
}

bool StyleComponent::isClipping() const
{
    const StyleComponentState *s = activeState();
    return s && s->isClipping();
}

void StyleComponent::setClipping(bool clipping)
{
    if (StyleComponentState *s = activeState())
        s->setClipping(clipping);
}

bool StyleComponent::isFixedSize() const
{
    const StyleComponentState *s = activeState();
    return s && s->isFixedSize();
}

// Handed to the layout to carry out unless an update lock is held; under the lock, or without a
// layout, the state is written directly.
void StyleComponent::setFixedSize(bool fixed)
{
    StyleComponentState *s = activeState();
    if (!s || s->isFixedSize() == fixed)
        return;
    if (updateLock() == 0) {
        if (IStyleObjectLayout *layout = layoutOf(this, true)) {
            layout->requestFixedSize(fixed);
            return;
        }
    }
    s->setFixedSize(fixed);
}

QSizeF StyleComponent::frameSize() const
{
    const StyleComponentState *s = activeState();
    return s ? s->frameSize() : QSizeF(-1, -1);
}

void StyleComponent::setFrameSize(const QSizeF &size)
{
    if (StyleComponentState *s = activeState())
        s->setFrameSize(size);
}

QMarginsF StyleComponent::padding() const
{
    const StyleComponentState *s = activeState();
    return s ? s->padding() : QMarginsF();
}

// Keeps the inner area and lets the component grow or shrink around it. The inner rect has to be
// taken before the new padding is set: content 100 wide with 10 on each side leaves 80, and 20 on
// each side then asks for 120. Under an update lock the padding changes but the content rect is
// not set.
void StyleComponent::setPadding(const QMarginsF &padding)
{
    StyleComponentState *s = activeState();
    if (!s || exactEqual(s->padding(), padding))
        return;
    const bool unlocked = updateLock() == 0;
    QRectF inner;
    if (unlocked)
        inner = shrunk(contentRect(), s->padding());
    notifyChanging(ChangedProperty::FramePaddings);
    s->setPadding(padding);
    invalidatePaintInfo();
    notifyChanged(ChangedProperty::FramePaddings, false);
    if (unlocked)
        setContentRect(grown(inner, padding), 0);
}

bool StyleComponent::isAspectRatio() const
{
    const StyleComponentState *s = activeState();
    return s && s->isAspectRatio();
}

void StyleComponent::setAspectRatio(bool aspectRatio)
{
    if (StyleComponentState *s = activeState())
        s->setAspectRatio(aspectRatio);
}

Qt::Alignment StyleComponent::contentAlignment() const
{
    const StyleComponentState *s = activeState();
    return s ? s->contentAlignment() : Qt::Alignment();
}

// Takes the same route as setFixedSize, with the layout carrying out the change unless an update
// lock is held.
void StyleComponent::setContentAlignment(Qt::Alignment alignment)
{
    StyleComponentState *s = activeState();
    if (!s || contentAlignment() == alignment)
        return;
    if (updateLock() == 0) {
        if (IStyleObjectLayout *layout = layoutOf(this, true)) {
            layout->requestContentAlignment(alignment);
            return;
        }
    }
    s->setContentAlignment(alignment);
}

QRectF StyleComponent::clientRect() const
{
    const StyleComponentState *s = activeState();
    return s ? s->clientRect() : QRectF();
}

void StyleComponent::setClientRect(const QRectF &rect, int flags)
{
    if (StyleComponentState *s = activeState())
        s->setClientRect(rect, flags);
}

} // namespace dc
