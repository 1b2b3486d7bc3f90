#ifndef GRAPHICPRIMITIVE_H
#define GRAPHICPRIMITIVE_H

#include "orvanebase_global.h"
#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QPen>
#include <QtGui/QRegion>

#include <memory>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QHelpEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPalette;
class QWheelEvent;
QT_END_NAMESPACE

class Effects;
class GraphicControl;
class GraphicPrimitive;
class GraphicPrimitivePrivate;
class GridDragDropObject;
struct OrvPainterBase;

// Clip rectangle that a primitive lends to those of its children that carry
// the masked flag, in the owner's inner coordinates.
class ORVANE_GRID_EXPORT GridGraphicMask
{
public:
    explicit GridGraphicMask(GraphicPrimitive *owner = nullptr) : m_owner(owner) {}
    GraphicPrimitive *owner() const { return m_owner; }
    const QRect &rect() const { return m_rect; }
    // Stores only: whoever moves the mask relayouts and repaints.
    void setRect(const QRect &rect) { m_rect = rect; }

private:
    GraphicPrimitive *m_owner;
    QRect m_rect;
};

// Painting state of one primitive during a paint pass.
struct OrvPaintData
{
    GraphicPrimitive *primitive = nullptr;
    double opacity = 1.0;
    int x = 0;
    int y = 0;
    QRegion clip;
};

// A light visual element of a retained-mode tree hosted by a GraphicControl.
// Not a QObject: a grid holds tens of thousands of them. A primitive owns its
// children; the last child is painted on top and wins hit tests.
//
// Coordinates: site = the control widget; local = the primitive's outer
// top-left corner (painting, boundedRect()); inner = inside the left and top
// borders (mapToSite(), masks); event = local plus the primitive's own scroll
// offsets (every handler point).
class ORVANE_GRID_EXPORT GraphicPrimitive
{
public:
    enum DropResult
    {
        DropUnhandled = 0,
        DropRejected = 1,
        DropAccepted = 2
    };

    // The primitive appends itself to parent's children; parent takes ownership.
    GraphicPrimitive(GraphicControl *control, GraphicPrimitive *parent);
    explicit GraphicPrimitive(GraphicPrimitive *parent);
    virtual ~GraphicPrimitive();

    // A copy would share the children and so delete them twice.
    GraphicPrimitive(const GraphicPrimitive &) = delete;
    GraphicPrimitive &operator=(const GraphicPrimitive &) = delete;

    virtual QRect clipRect() const;
    virtual int borderLeft() const;
    virtual int borderRight() const;
    virtual int borderTop() const;
    virtual int borderBottom() const;
    virtual const QPen &borderPen() const;
    virtual void setVisibility(bool visible);
    virtual QRect viewRect() const;
    virtual QCursor cursor() const;
    virtual bool hasCursor() const;
    virtual void updateLayout();
    virtual bool scrollable() const;
    virtual bool embeded() const;
    virtual QSize sizeHint() const;
    virtual void paintEvent(QPainter &painter);
    virtual void resizeEvent(const QRect &rect);
    virtual void wheelEvent(const QPoint &point, QWheelEvent *e);
    virtual void focusInEvent(QFocusEvent *e);
    virtual void focusOutEvent(QFocusEvent *e);
    virtual void mouseMoveEvent(const QPoint &point, QMouseEvent *e);
    virtual void mousePressEvent(const QPoint &point, QMouseEvent *e);
    virtual void mouseReleaseEvent(const QPoint &point, QMouseEvent *e);
    virtual void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e);
    virtual void mouseOverEvent(const QPoint &point);
    virtual void mouseOutEvent();
    virtual void keyPressEvent(QKeyEvent *e);
    virtual void keyReleaseEvent(QKeyEvent *e);
    virtual void shortcutOverrideEvent(QKeyEvent *e);
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    virtual void inputMethodEvent(QInputMethodEvent *e);
    virtual void windowBlockedEvent(QEvent *e);
    virtual void windowUnBlockedEvent(QEvent *e);
    virtual DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object);
    virtual void showContextMenuEvent(const QPoint &point, QContextMenuEvent *e);
    virtual void toolTipEvent(const QPoint &point, QHelpEvent *e);
    virtual void timeoutEvent();
    virtual void paintBorder(QPainter &painter);
    // The caller (the control) takes ownership of the object returned.
    virtual GridDragDropObject *createDragDropObject(const QPoint &point);
    virtual void updateClip(const QRegion &region);

    GraphicControl *control() const;
    int id() const;
    void setId(int id);

    // Tree.
    GraphicPrimitive *parentGP() const;
    void setParentGP(GraphicPrimitive *parent);
    const QList<GraphicPrimitive *> &childrenGP() const;
    void raise();
    void lower();

    // Geometry, in the parent's content coordinates.
    const QRect &rect() const;
    void setRect(const QRect &rect);
    void setWidth(int width);
    void setHeight(int height);
    int left() const;
    int top() const;
    int right() const;
    int bottom() const;
    int width() const;
    int height() const;
    QSize size() const;
    QRect boundedRect() const;

    void setBorder(int width);
    void setBorder(int left, int right, int top, int bottom);
    void setBorderLeft(int width);
    void setBorderRight(int width);
    void setBorderTop(int width);
    void setBorderBottom(int width);
    void setBorderPen(const QPen &pen);
    void setBorderBrush(const QBrush &brush);
    QBrush borderBrush() const;
    void setBorderColor(const QColor &color);
    QColor borderColor() const;

    double opacity() const;
    void setOpacity(double opacity);
    void setCursor(const QCursor &cursor);
    bool transparent() const;
    void setTransparent(bool transparent);
    bool isMasked() const;
    void setMasked(bool masked);
    GridGraphicMask &mask();
    const GridGraphicMask &mask() const;

    bool visibility() const;
    bool visibleOnScreen() const;
    bool isUpdating() const;
    bool isLeftButtonPressed() const;
    bool isLeftButtonDblClicked() const;

    // Repaint requests: one pending request per primitive until it is painted.
    void update();
    void update(const QRect &rect);
    void repaint();
    void repaint(const QRect &rect);

    bool hasFocus() const;
    void setFocus();
    void clearFocus();
    bool isMouseOver() const;
    bool isMouseOverRecursive() const;

    QPoint mapToSite(const QPoint &point) const;
    QPoint mapFromSite(const QPoint &point) const;
    QPoint mapToGlobal(const QPoint &point) const;
    QPoint mapFromGlobal(const QPoint &point) const;
    QPoint mapViewportToSite(const QPoint &point) const;
    QPoint mapViewportFromSite(const QPoint &point) const;
    QPoint mapViewportToGlobal(const QPoint &point) const;
    QPoint mapViewportFromGlobal(const QPoint &point) const;

    // A null painter runs the clip pass (embedded widgets are placed and masked).
    void paint(QPainter *painter, int offsetX, int offsetY, int scrollX, int scrollY, double opacity,
               const QRegion &clip);
    void print(QPainter &painter);

    static void paintData(QPainter *painter, const OrvPaintData &data);
    static void drawBorderPrimitive(QPainter &painter, const QPen &pen, const QRect &rect, const QRect &,
                                    int left, int right, int top, int bottom);

    // Expires when the primitive's life ends; GraphicPrimitivePointer holds it.
    std::weak_ptr<const void> lifeToken() const;

protected:
    // Turns every GraphicPrimitivePointer to this primitive null. The base
    // destructor calls it; a subclass whose destructor still runs outside
    // code (and so may be asked whether it lives) calls it first.
    void endLife();

    // Lets a subclass bring a derived private part; takes ownership of dd.
    GraphicPrimitive(GraphicPrimitivePrivate &dd, GraphicControl *control, GraphicPrimitive *parent);

    QRect translateToSiteRect(const QRect &rect) const;
    QRect translateFromSiteRect(const QRect &rect) const;
    bool checkClickEvent(QMouseEvent *e, bool dblClick, Qt::MouseButton button = Qt::LeftButton) const;
    Effects *effects() const;
    GraphicPrimitive *hitTest(const QPoint &pos, int offsetX, int offsetY, int scrollX, int scrollY,
                              const QRect &clip);

    GraphicPrimitivePrivate *orv_d_ptr;

private:
    ORV_DECLARE_PRIVATE(GraphicPrimitive)
    void deleteChildren();
    // The paint pass while the clip is one rectangle: no region arithmetic.
    void paintRect(QPainter *painter, int offsetX, int offsetY, int scrollX, int scrollY, double opacity,
                   const QRect &clip, const OrvPainterBase &base);
    friend class GraphicControl;
    friend class ScrollableGraphicPrimitive;
};

// Like QPointer, for primitives (which are not QObjects): null once the
// primitive is destroyed, and never revived by a later primitive that the
// allocator places at the same address.
template <class T>
class GraphicPrimitivePointer
{
public:
    GraphicPrimitivePointer() = default;
    GraphicPrimitivePointer(T *primitive)
        : m_primitive(primitive)
    {
        if (primitive)
            m_life = static_cast<const GraphicPrimitive *>(primitive)->lifeToken();
    }
    T *data() const { return m_life.expired() ? nullptr : m_primitive; }
    bool isNull() const { return m_life.expired(); }
    operator T *() const { return data(); }
    T *operator->() const { return data(); }

private:
    T *m_primitive = nullptr;
    std::weak_ptr<const void> m_life;
};

// The style's focus frame of a cell or row on the given ground, its edge a
// line that reads at 3:1 on that ground under any style.
ORVANE_GRID_EXPORT void orv_drawFocusFrame(QPainter *painter, const QColor &background, const QRect &rect,
                                           const QWidget *widget);
ORVANE_GRID_EXPORT void orv_printPrimitive(QPainter *painter, GraphicPrimitive *primitive);
ORVANE_GRID_EXPORT void orv_printPrimitiveImage(QPainter *painter, GraphicPrimitive *primitive);

#endif // GRAPHICPRIMITIVE_H
