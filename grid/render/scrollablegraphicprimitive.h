#ifndef SCROLLABLEGRAPHICPRIMITIVE_H
#define SCROLLABLEGRAPHICPRIMITIVE_H

#include "graphicprimitive.h"

QT_BEGIN_NAMESPACE
class QScrollBar;
QT_END_NAMESPACE

class GraphicPrimitiveScrollBar;
class ScrollableGraphicPrimitivePrivate;

// A primitive whose children live in a content area (the view size) larger
// than itself, scrolled by two offsets and up to two real scroll bars that
// are child widgets of the control. Children marked fixed on an axis do not
// move with that axis' offset.
class ORVANE_GRID_EXPORT ScrollableGraphicPrimitive : public GraphicPrimitive
{
public:
    enum ScrollOverflow : int
    {
        OverflowHidden = 0,
        OverflowScroll = 1,
        OverflowAuto = 2
    };

    // A root-level primitive without parent.
    explicit ScrollableGraphicPrimitive(GraphicControl *control);
    explicit ScrollableGraphicPrimitive(GraphicPrimitive *parent);
    ~ScrollableGraphicPrimitive() override;

    // A copy would share the owned scroll bars.
    ScrollableGraphicPrimitive(const ScrollableGraphicPrimitive &) = delete;
    ScrollableGraphicPrimitive &operator=(const ScrollableGraphicPrimitive &) = delete;

    virtual int scrollX() const;
    virtual int scrollY() const;
    virtual bool canScrollX() const;
    virtual bool canScrollY() const;
    virtual void updateScrollBars();
    virtual void scrollXEvent(int value);
    virtual void scrollYEvent(int value);

    QRect viewRect() const override;
    void updateLayout() override;
    bool scrollable() const override;
    void wheelEvent(const QPoint &point, QWheelEvent *e) override;

    void setScrollX(int value);
    void setScrollY(int value);
    void scrollHorChanged(int value);
    void scrollVerChanged(int value);

    QScrollBar *scrollHor();
    QScrollBar *scrollVer();
    bool isHorScrollBarVisible() const;
    bool isVerScrollBarVisible() const;
    void setHorScrollBarVisible(bool visible);
    void setVerScrollBarVisible(bool visible);

    ScrollOverflow overflowX() const;
    ScrollOverflow overflowY() const;
    void setOverflow(ScrollOverflow overflow);
    void setOverflowX(ScrollOverflow overflow);
    void setOverflowY(ScrollOverflow overflow);

    QSize viewSize() const;
    void setViewSize(const QSize &size);
    bool isUpdateOnScrolling() const;
    void setUpdateOnScrolling(bool update);

    // Hides GraphicPrimitive::boundedRect(): the inner area less the visible bars.
    QRect boundedRect() const;
    QSize minBoundedSize() const;

    static bool isGPFixedX(const GraphicPrimitive *primitive);
    static bool isGPFixedY(const GraphicPrimitive *primitive);
    static void setFixedGPX(GraphicPrimitive *primitive, bool fixed);
    static void setFixedGPY(GraphicPrimitive *primitive, bool fixed);

protected:
    ScrollableGraphicPrimitive(ScrollableGraphicPrimitivePrivate &dd, GraphicControl *control,
                               GraphicPrimitive *parent);
    void initGP();
    void setScrollBarsPosition();
    QSize scrollBarSizeHint(Qt::Orientation orientation) const;

private:
    ORV_DECLARE_PRIVATE(ScrollableGraphicPrimitive)
    friend class GraphicPrimitiveScrollBar;
    friend class GraphicPrimitivePrivate;
};

#endif // SCROLLABLEGRAPHICPRIMITIVE_H
