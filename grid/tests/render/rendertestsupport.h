// Shared fixture of the rendering framework tests: a primitive that records
// what reaches it and paints a flat colour, a control that counts its paints,
// and a scroll area that hands its viewport events on with the accepted flag
// cleared, as the grid widget does.
#ifndef RENDERTESTSUPPORT_H
#define RENDERTESTSUPPORT_H

#include "graphiccontrol.h"
#include "graphicprimitive.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtTest/QTest>

#include <functional>

// Input handlers append a word to log, so a test can compare the order of events as well as their
// kind. Events are accepted only where the matching accept flag is set; all flags start out false,
// which leaves the event as it was delivered.
class TestPrimitive : public GraphicPrimitive
{
public:
    explicit TestPrimitive(GraphicPrimitive *parent, const QRect &r = QRect(), const QColor &color = QColor())
        : GraphicPrimitive(parent), color(color)
    {
        // A null rectangle is not applied, so the primitive keeps the geometry the base class gave
        // it.
        if (!r.isNull())
            setRect(r);
    }
    // Creates a primitive without a parent directly on a control. Its colour stays invalid, so
    // painting it is counted but fills nothing.
    TestPrimitive(GraphicControl *control, const QRect &r) : GraphicPrimitive(control, nullptr)
    {
        if (!r.isNull())
            setRect(r);
    }

    void paintEvent(QPainter &painter) override
    {
        ++paints;
        // Keeps the opacity the painter arrives with, which shows what the caller has set up for
        // this primitive.
        paintedOpacity = painter.opacity();
        if (color.isValid())
            painter.fillRect(QRect(QPoint(0, 0), size()), color);
    }
    void mousePressEvent(const QPoint &p, QMouseEvent *e) override
    {
        log << QStringLiteral("press");
        lastPoint = p;
        if (acceptMouse)
            e->accept();
        // The hook runs last, when the log, the position and the accepted state are already set.
        if (onPress)
            onPress();
    }
    void mouseReleaseEvent(const QPoint &p, QMouseEvent *e) override
    {
        log << QStringLiteral("release");
        lastPoint = p;
        lastReleaseButton = e->button();
        if (acceptMouse)
            e->accept();
    }
    // Double clicks and moves ignore acceptMouse, so the accepted flag stays as it came.
    void mouseDoubleClickEvent(const QPoint &p, QMouseEvent *) override
    {
        log << QStringLiteral("dblclick");
        lastPoint = p;
    }
    void mouseMoveEvent(const QPoint &p, QMouseEvent *) override
    {
        log << QStringLiteral("move");
        lastPoint = p;
    }
    void mouseOverEvent(const QPoint &p) override
    {
        log << QStringLiteral("over");
        lastPoint = p;
    }
    void mouseOutEvent() override { log << QStringLiteral("out"); }
    void keyPressEvent(QKeyEvent *e) override
    {
        // The key code is logged in decimal: Qt::Key_A appears as "key:65".
        log << QStringLiteral("key:%1").arg(e->key());
        if (acceptKeys)
            e->accept();
        if (onKey)
            onKey();
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        log << QStringLiteral("keyup:%1").arg(e->key());
        if (acceptKeys)
            e->accept();
        if (onKey)
            onKey();
    }
    void focusInEvent(QFocusEvent *e) override
    {
        log << QStringLiteral("focusin");
        // The base handler still runs here, whereas focusOutEvent() only logs.
        GraphicPrimitive::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *) override { log << QStringLiteral("focusout"); }
    void wheelEvent(const QPoint &, QWheelEvent *e) override
    {
        log << QStringLiteral("wheel");
        if (acceptWheel)
            e->accept();
        if (onWheel)
            onWheel();
    }
    // Timeouts are counted and not logged, so they do not disturb comparisons of the input log.
    void timeoutEvent() override { ++timeouts; }
    void toolTipEvent(const QPoint &p, QHelpEvent *) override
    {
        log << QStringLiteral("tooltip");
        lastPoint = p;
    }
    void showContextMenuEvent(const QPoint &p, QContextMenuEvent *e) override
    {
        log << QStringLiteral("contextmenu");
        lastPoint = p;
        // An event that is not taken goes on to the base handler, which the mouse, key and wheel
        // handlers here do not call.
        if (acceptContextMenu)
            e->accept();
        else
            GraphicPrimitive::showContextMenuEvent(p, e);
    }
    // Shares acceptKeys with the key handlers. In Qt an accepted ShortcutOverride makes the key
    // arrive as a normal key press instead of triggering a shortcut.
    void shortcutOverrideEvent(QKeyEvent *e) override
    {
        log << QStringLiteral("shortcut:%1").arg(e->key());
        if (acceptKeys)
            e->accept();
    }
    GridDragDropObject *createDragDropObject(const QPoint &) override
    {
        // Without a factory there is no drag object, so by default the primitive offers nothing to
        // drag.
        return dragFactory ? dragFactory(this) : nullptr;
    }
    DropResult checkDragDropEvent(const QPoint &, GridDragDropObject *) override { return dropResult; }
    // Keeps only the latest region and does not pass it to the base class.
    void updateClip(const QRegion &region) override { lastClip = region; }

    QColor color;
    QStringList log;
    QPoint lastPoint;
    Qt::MouseButton lastReleaseButton = Qt::NoButton;
    int paints = 0;
    int timeouts = 0;
    // Lies outside the 0 to 1 range of a painter's opacity, so it marks a primitive that has not
    // been painted yet.
    qreal paintedOpacity = -1;
    bool acceptMouse = false;
    bool acceptKeys = false;
    bool acceptWheel = false;
    bool acceptContextMenu = false;
    DropResult dropResult = DropUnhandled;
    QRegion lastClip;
    std::function<void()> onPress;
    // Run after the key (press or release) or wheel handler, which does not accept.
    std::function<void()> onKey;
    std::function<void()> onWheel;
    std::function<GridDragDropObject *(GraphicPrimitive *)> dragFactory;
};

// Counts paint events and unites their regions before the normal painting runs. Neither value is
// reset here, so a test that looks at one step clears them or compares with earlier values.
class CountingControl : public GraphicControl
{
public:
    using GraphicControl::GraphicControl;
    int paintCount = 0;
    QRegion paintedRegion;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        ++paintCount;
        paintedRegion += e->region();
        GraphicControl::paintEvent(e);
    }
};

// Hands viewport events on unaccepted, as the grid widget's scroll area does.
class TestScrollArea : public QAbstractScrollArea
{
public:
    TestScrollArea()
    {
        control = new CountingControl;
        // setViewport() takes ownership of the control; the member is just a pointer for the
        // tests.
        setViewport(control);
        // With neither scroll bars nor a frame the viewport fills the whole area, so positions in
        // both widgets agree.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
    }
    CountingControl *control;

protected:
    // Returning false lets the event travel on to the control, where the default handling would
    // give it to the scroll area. Clearing the flag matters because Qt events start out accepted:
    // otherwise a test could not tell whether a primitive accepted one.
    bool viewportEvent(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Paint:
        case QEvent::Resize:
        case QEvent::Wheel:
            e->setAccepted(false);
            return false;
        default:
            return QAbstractScrollArea::viewportEvent(e);
        }
    }
};

// The defaults describe a left press. For a release, pass the buttons still held afterwards,
// usually Qt::NoButton. sendEvent() delivers synchronously, so the log can be read as soon as this
// returns.
inline void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

inline void sendHover(QWidget *w, const QPoint &pos)
{
    // The old position equals the new one, so the event carries no movement of its own.
    QHoverEvent e(QEvent::HoverMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), QPointF(pos));
    QCoreApplication::sendEvent(w, &e);
}

#endif // RENDERTESTSUPPORT_H
