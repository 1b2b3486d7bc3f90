#ifndef BACKSTAGEWIDGET_H
#define BACKSTAGEWIDGET_H

#include "orvanebase_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QCursor>
#include <QtGui/QRegion>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;
QT_END_NAMESPACE

class BackstageSharedWindow;

// A real widget shown and operated on a surface that is not its parent: the
// host paints it with paintContent() and forwards input through the send_*
// calls; changed() names the areas (in the host's coordinates) to repaint.
class ORVANE_BASE_EXPORT BackstageWidgetBase : public QObject
{
    Q_OBJECT
public:
    BackstageWidgetBase(QWidget *viewWidget, QObject *parent);
    ~BackstageWidgetBase() override;

    QWidget *viewWidget() const { return m_viewWidget; }
    virtual QWidget *widget() const = 0;

Q_SIGNALS:
    void changed(const QList<QRectF> &region);

protected:
    QPointer<QWidget> m_viewWidget;
    BackstageSharedWindow *m_sharedWindow = nullptr;
    friend class BackstageSharedWindow;
};

class ORVANE_BASE_EXPORT BackstageWidget : public BackstageWidgetBase
{
    Q_OBJECT
public:
    BackstageWidget(QWidget *viewWidget, QObject *parent);
    ~BackstageWidget() override;

    // Takes ownership of widget (deleted with this object); a replaced widget
    // is unparented, not deleted. An empty rect takes the widget's own.
    void setWidget(QWidget *widget, const QRect &rect);
    QWidget *widget() const override { return m_widget; }

    QRect geometry() const { return m_geometry; }
    void setGeometry(const QRect &rect) { m_geometry = rect; }

    void activate();
    void deactivate();

    void paintContent(QPainter &painter);

    // Positions of these events are in the host's coordinates.
    void send_mousePressEvent(QMouseEvent *event);
    void send_mouseReleaseEvent(QMouseEvent *event);
    void send_mouseDoubleClickEvent(QMouseEvent *event);
    void send_mouseMoveEvent(QMouseEvent *event);
    void send_mouseOverEvent(const QPoint &pos);
    void send_mouseOutEvent(const QPoint &pos);
    void send_wheelEvent(QWheelEvent *event);
    void send_keyPressEvent(QKeyEvent *event, const QPoint &globalOrigin);
    void send_keyReleaseEvent(QKeyEvent *event);
    void send_inputMethodEvent(QInputMethodEvent *event);
    void send_focusInEvent(Qt::FocusReason reason);
    void send_focusOutEvent(Qt::FocusReason reason);
    void send_contextMenuEvent(QContextMenuEvent *event);
    void send_shortcutEvent(QKeyEvent *event);
    void send_shortcutOverrideEvent(QKeyEvent *event);

    QCursor cursor() const;
    bool hasCursor() const { return m_cursorWidget != nullptr; }
    bool hasFocusItem() const;
    bool hasMouseGrabber() const { return false; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    bool isInputMethodSupported() const;
    void setGlobalPos(const QPointF &origin) const;

    // The window shared by the backstage widgets of one host window (null
    // until the first paint or focus-in attaches it).
    QWidget *sharedWindow() const;

protected Q_SLOTS:
    void widgetDestroyed();

private:
    friend class BackstageSharedWindow;
    void connectWidget(const QRect &rect);
    void disconnectWidget();
    void attach(BackstageSharedWindow *window);
    void detach(bool widgetAlive);
    QWidget *findWidgetByPos(const QPoint &pos) const;
    void checkCursor(const QPoint &pos);
    QGraphicsScene *scene() const;
    void syncToView();
    bool tryShortcut(QKeyEvent *event);
    void updateMousePressWidget(QWidget *widget, Qt::MouseButtons buttons);
    QPoint toLocal(QWidget *target, const QPoint &viewPos) const;
    void dispatchEnterLeave(QWidget *enter, const QPointF &globalPos);
    QWidget *keyTarget() const;

    QWidget *m_widget = nullptr;
    // Children of the widget may die between two events.
    QPointer<QWidget> m_cursorWidget;
    QPointer<QWidget> m_pressWidget;
    QGraphicsProxyWidget *m_proxy = nullptr;
    Qt::MouseButtons m_pressButtons;
    QRect m_geometry;
    QPointer<QWidget> m_hoverWidget;
    QRegion m_accumulated;
};

#endif // BACKSTAGEWIDGET_H
