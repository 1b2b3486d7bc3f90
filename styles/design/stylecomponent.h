/*
 * Declares a component that keeps a list of state objects and the position of the one in force,
 * together with the state type that stores a look. Fill, stroke, effects, radii, border and frame
 * values are fields of a state; the component offers the same interfaces but has no such fields,
 * so its values depend on which state is active. States enter through createState or the container
 * operations, and setActiveState then picks one by index. Both types keep their on/off settings as
 * bits of a single byte.
 */
#ifndef DC_STYLECOMPONENT_H
#define DC_STYLECOMPONENT_H

#include "styleobjectcontainer.h"
#include "styleshape.h"

namespace dc {

// One look of a component; holds the parts drawn in that state.
class ORVANE_STYLE_EXPORT StyleComponentState : public StyleObjectContainer,
                                                public IStyleShapeAppearance,
                                                public IStyleRoundedShape,
                                                public IStyleFrame,
                                                public IStyleClient
{
public:
    explicit StyleComponentState(StyleObjectTree *tree);
    ~StyleComponentState() override;

    // Returns a reference, so an override must return an id that outlives the call, never a
    // temporary.
    virtual const QUuid &stateId() const;

    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
    void detach() override;
    bool hasColorLinks() const override;
    void updateColorLink(const QUuid &uid) override;
    QList<QUuid> colorLinks() const override;

    int composition() const override { return m_composition; }
    void setComposition(int composition) override;
    double opacity() const override { return m_opacity; }
    void setOpacity(double opacity) override;
    const StyleFill &fill() const override { return m_fill; }
    void setFill(const StyleFill &fill) override;
    const StyleStroke &stroke() const override { return m_stroke; }
    void setStroke(const StyleStroke &stroke) override;
    // Hands out the state's own list of raw pointers: callers borrow the effects and must not
    // delete them.
    const StyleShapeEffects &effects() const override { return m_effects; }
    void setEffects(const StyleShapeEffects &effects) override;

    const StyleCornerRadii &radius() const override { return m_radius; }
    void setRadius(const StyleCornerRadii &radius) override;
    QMarginsF border() const override { return m_border; }
    void setBorder(const QMarginsF &border) override;

    // The masked value converts to bool, so any nonzero result counts: flags 0x3 & 0x2 give 2,
    // which reads as true.
    bool isClipping() const override { return m_frameFlags & ClippingBit; }
    void setClipping(bool clipping) override;
    bool isFixedSize() const override { return m_frameFlags & FixedSizeBit; }
    void setFixedSize(bool fixed) override;
    QSizeF frameSize() const override { return m_frameSize; }
    void setFrameSize(const QSizeF &size) override;
    QMarginsF padding() const override { return m_padding; }
    // Stores only; the component adjusts its content rectangle.
    void setPadding(const QMarginsF &padding) override;
    bool isAspectRatio() const override;
    void setAspectRatio(bool aspectRatio) override;
    Qt::Alignment contentAlignment() const override { return m_contentAlignment; }
    void setContentAlignment(Qt::Alignment alignment) override;

    // This class has no field for the rectangle, unlike the frame values above, so it can't be
    // answered by a plain member read.
    QRectF clientRect() const override;
    void setClientRect(const QRectF &rect, int flags) override;

    // Null until a layout has been set, so test the result before calling through it.
    IStyleObjectLayout *ownLayout() const { return m_layout; }
    void setOwnLayout(IStyleObjectLayout *layout);

private:
    void updateThemeRegistration();

    // Each value is a separate bit, so settings combine without disturbing one another: fixed size
    // plus clipping is 0x1 | 0x2 = 0x3. A further flag needs an unused bit.
    enum : unsigned char { FixedSizeBit = 0x1, ClippingBit = 0x2, AspectRatioBit = 0x4 };

    IStyleObjectLayout *m_layout = nullptr;
    int m_composition = 0;
    QMarginsF m_padding;
    double m_opacity = 1.0;
    StyleFill m_fill;
    StyleStroke m_stroke;
    StyleShapeEffects m_effects;
    StyleCornerRadii m_radius;
    QMarginsF m_border;
    // A negative size is invalid to QSizeF, which keeps "no size given" distinct from a real size
    // of 0 x 0.
    QSizeF m_frameSize = QSizeF(-1, -1);
    unsigned char m_frameFlags = 0;
    Qt::Alignment m_contentAlignment = Qt::AlignCenter;
};

// A reusable element that looks different in each of its states; exactly one
// state (the active one) is drawn and answers appearance and frame values.
class ORVANE_STYLE_EXPORT StyleComponent : public StyleShape,
                                           public IStyleObjectContainer,
                                           public IStyleRoundedShape,
                                           public IStyleFrame,
                                           public IStyleClient
{
public:
    explicit StyleComponent(StyleObjectTree *tree);
    ~StyleComponent() override;

    // CloneProperties lacks the ActiveState bit (0x7FFFFFFFFFF - 0x7F7FFFFFFFF = 0x800000000), so
    // a copy made with that mask needs its index carried over separately, through
    // setActiveIndexDirect.
    void assign(const StyleObject *other, quint64 flags) override;
    bool isEqual(const StyleObject *other) const override;
    void updateGeometry(const QRectF &rect, int flags) override;
    QRectF calcRects(QRectF *bounding) override;
    void detach() override;
    QSizeF adjustedSize(const QSizeF &size) override;

    virtual const QUuid &classId() const;
    virtual int kind() const;
    virtual void setKind(int kind);
    // Virtual and separate from childCount(), which reports the size of m_states. Bound state
    // indexes by this count and child indexes by the other, since a subclass may override this
    // one.
    virtual int stateCount() const;
    // An empty name for an index outside 0..stateCount()-1.
    virtual QString stateName(int index) const;
    // Null for an index outside 0..stateCount()-1.
    virtual StyleComponentState *state(int index) const;
    virtual int stateIndex(const StyleObject *state) const;
    virtual bool isDefaultState(const StyleObject *state) const;
    virtual StyleComponentState *defaultState() const;
    virtual bool cloneActiveStateOnly() const;

    // While m_activeIndex has its initial -1 no state is chosen, so don't use the result without a
    // null test.
    StyleComponentState *activeState() const;
    int activeStateIndex() const;
    // Does nothing for an index outside 0..stateCount()-1.
    void setActiveState(int index);
    void setActiveStateObject(StyleObject *state);
    // Copies an index without notification (used by copies of the tree).
    void setActiveIndexDirect(int index) { m_activeIndex = index; }

    bool isPublished() const { return m_flags & PublishedBit; }
    void setPublished(bool published);
    bool isAnimated() const { return m_flags & AnimatedBit; }
    void setAnimated(bool animated);
    // There is no public setter: m_flags is private, so callers can only read this bit.
    bool isDestroying() const { return m_flags & DestroyingBit; }
    int userState() const { return m_userState; }
    // Stores the number as given, with no range check and no notification, and leaves
    // m_activeIndex alone.
    void setUserState(int state) { m_userState = state; }

    StyleComponentState *createState(const QUuid &uuid, const QUuid &classId, int index = -1);

    // Appearance, rounded shape and frame of the active state.
    int composition() const override;
    void setComposition(int composition) override;
    double opacity() const override;
    void setOpacity(double opacity) override;
    // The component has no fill of its own, so fetch this reference again after the active state
    // changes instead of keeping it.
    const StyleFill &fill() const override;
    void setFill(const StyleFill &fill) override;
    const StyleStroke &stroke() const override;
    void setStroke(const StyleStroke &stroke) override;
    const StyleShapeEffects &effects() const override;
    void setEffects(const StyleShapeEffects &effects) override;
    const StyleCornerRadii &radius() const override;
    void setRadius(const StyleCornerRadii &radius) override;
    QMarginsF border() const override;
    void setBorder(const QMarginsF &border) override;
    bool isClipping() const override;
    void setClipping(bool clipping) override;
    bool isFixedSize() const override;
    void setFixedSize(bool fixed) override;
    QSizeF frameSize() const override;
    void setFrameSize(const QSizeF &size) override;
    QMarginsF padding() const override;
    // Use this rather than the state's own setter when the content has to follow the new padding.
    void setPadding(const QMarginsF &padding) override;
    bool isAspectRatio() const override;
    void setAspectRatio(bool aspectRatio) override;
    Qt::Alignment contentAlignment() const override;
    void setContentAlignment(Qt::Alignment alignment) override;
    QRectF clientRect() const override;
    void setClientRect(const QRectF &rect, int flags) override;

    // The states.
    StyleObject *childAt(int index) const override;
    // Counts every state in the list, not just the drawn one. The cast fits the list's size type
    // to the int of the interface.
    int childCount() const override { return int(m_states.size()); }
    int indexOf(const StyleObject *child) const override;
    int append(StyleObject *child) override;
    bool remove(StyleObject *child) override;
    int insert(int index, StyleObject *child) override;
    // States keep their order: always -1.
    int move(int from, int to) override;

private:
    enum : unsigned char { PublishedBit = 0x1, AnimatedBit = 0x2, DestroyingBit = 0x4 };

    // Holds base pointers to match the container interface, so code that needs state members has
    // to cast an entry first.
    QList<StyleObject *> m_states;
    // The active state is remembered by position, not by pointer. With index 1, inserting a state
    // at 0 moves the former active one to 2, so a change to m_states must take this number into
    // account.
    int m_activeIndex = -1;
    int m_userState = -1;
    // A new component starts out published, not animated and not being destroyed.
    unsigned char m_flags = PublishedBit;
};

} // namespace dc

#endif // DC_STYLECOMPONENT_H
