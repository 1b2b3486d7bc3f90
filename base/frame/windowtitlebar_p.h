#ifndef WINDOWTITLEBAR_P_H
#define WINDOWTITLEBAR_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API; it may change without notice.
//

#include "windowtitlebar.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtGui/QIcon>
#include <QtGui/QPaintEvent>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QInputMethodEvent;
class QMouseEvent;
class QPainter;
class QScreen;
QT_END_NAMESPACE

#include "backstagewidget.h"
class StyleOptionWindowFrame;
class StyleOptionWindowTitleBar;
class WindowTitleBarPrivate;

// The window frame as seen by the code that feeds it input and paints it.
class ORVANE_BASE_AUTOTEST_EXPORT WindowStyleHelperAbstract
{
public:
    WindowStyleHelperAbstract();
    virtual ~WindowStyleHelperAbstract();

    virtual void setWindow(QWidget *window);
    virtual void updateRegion(const QRegion &region) = 0;
    virtual void updateRect(const QRect &rect) = 0;
    virtual bool isActive() const = 0;
    virtual bool isUnderMouse() const = 0;
    virtual void showSystemMenu(const QPoint &globalPos) = 0;
    virtual void activationChanged(bool active) = 0;
    virtual void paintNonClientArea(QPainter *painter, const QRegion &region) = 0;
    virtual void paintFrameArea(QPainter *painter, int area) = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void mouseDoubleClickEvent(QMouseEvent *event) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mouseOverEvent(const QPoint &pos) = 0;
    virtual void mouseOutEvent(const QPoint &pos) = 0;
    virtual void contextMenuEvent(QContextMenuEvent *event) = 0;
    virtual void setWindowSize(const QSizeF &size) = 0;

    QWidget *window() const { return m_window; }
    const QMarginsF &frameMargins() const { return m_frameMargins; }
    const QSizeF &windowSize() const { return m_windowSize; }
    bool isWindowDestroyed() const { return m_windowDestroyed; }
    void setWindowDestroyed(bool destroyed) { m_windowDestroyed = destroyed; }

protected:
    QWidget *m_window = nullptr;
    QMarginsF m_frameMargins;
    QSizeF m_windowSize;
    bool m_windowDestroyed = false;
};

// Paints the caption and frame over the client widgets while the view
// extends into the title bar.
class ExendedView : public QWidget
{
public:
    ExendedView(WindowTitleBarPrivate *owner, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WindowTitleBarPrivate *m_owner;
};

// The client part of a paint event of a window with a drawn frame.
class PaintEventQt : public QPaintEvent
{
public:
    using QPaintEvent::QPaintEvent;
};

// Every setting of a WindowTitleBar, its hit testing, input handling,
// installation on the window, option filling and painting.
class ORVANE_BASE_AUTOTEST_EXPORT WindowTitleBarPrivate : public QObject, public WindowStyleHelperAbstract
{
    Q_OBJECT
public:
    // Flag bits.
    enum Flag : quint32
    {
        Installed = 1u << 0,
        VisibleRequested = 1u << 1,
        Resizable = 1u << 2,
        SystemBorder = 1u << 3,
        MouseOver = 1u << 4,
        StyledFrame = 1u << 5,
        ExtendView = 1u << 6,
        Maximized = 1u << 7,
        Minimized = 1u << 8,
        FullScreen = 1u << 9,
        DarkMode = 1u << 10,
        FrameCursor = 1u << 11,
        WizardSupport = 1u << 12,
        ForwardingToWindow = 1u << 13
    };

    // The caption sub-controls of this suite beside Qt's.
    enum : uint
    {
        SC_TitleBarBackButton = 0x200,
        SC_TitleBarDarkModeButton = 0x400,
        SC_TitleBarSettingsButton = 0x800
    };

    WindowTitleBarPrivate();
    ~WindowTitleBarPrivate() override;

    static WindowTitleBarPrivate *of(const WindowTitleBar *bar) { return bar != nullptr ? bar->orv_d_ptr : nullptr; }
    WindowTitleBar *owner() const { return m_owner; }
    void setOwner(WindowTitleBar *owner) { m_owner = owner; }

    // WindowStyleHelperAbstract
    void setWindow(QWidget *window) override;
    void updateRect(const QRect &rect) override;
    bool isUnderMouse() const override;
    void activationChanged(bool active) override;
    void paintNonClientArea(QPainter *painter, const QRegion &region) override;
    void paintFrameArea(QPainter *painter, int area) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent(const QPoint &pos) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void setWindowSize(const QSizeF &size) override;

    // QObject
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual bool handleNonClientPress(Qt::MouseButton button, const QPointF &globalPos, int area) = 0;
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    virtual void inputMethodEvent(QInputMethodEvent *event);
    virtual bool install();
    virtual void uninstall();
    virtual bool hasGlow() const;
    virtual bool extendViewIntoTitleBar() const;
    virtual QRectF subControlRect(QStyle::SubControl subControl) const;
    virtual QStyle::SubControl hitTestSubControl(const QPointF &pos) const;
    virtual void updateStyle();
    virtual void updateSystemButtonsRect();
    virtual QStyle::SubControl nativeHitTest(const QPointF &pos) const;
    virtual void paintIcon(QPainter *painter, const StyleOptionWindowTitleBar &option);
    virtual void paintTitleText(QPainter *painter, const StyleOptionWindowTitleBar &option);
    virtual QPointF mapFromGlobal(const QPointF &pos) const = 0;
    virtual QPointF mapToGlobal(const QPointF &pos) const = 0;
    virtual QPointF mapFromClient(const QPointF &pos) const = 0;
    virtual QMarginsF systemFrameMargins() const;
    virtual void updateWindowState(bool updateMargins);
    virtual void updateBackdropEffect();
    virtual bool filterMouseEvent(QObject *watched, QEvent *event);
    virtual void checkContextMenuEvent(QMouseEvent *event);
    virtual QRect windowRect() const;

    // State.
    bool testFlag(Flag flag) const { return (m_flags & flag) != 0; }
    void setFlag(Flag flag, bool on = true) { m_flags = on ? (m_flags | flag) : (m_flags & ~quint32(flag)); }
    int backdropWindowEffect() const { return m_backdropEffect; }
    double effectiveBorderThickness() const;
    double effectiveTitleHeight() const;
    // The title height the style or the system gives, grown so that the caption's text
    // at a font the application chose and the hosted widget at its least
    // size fit the label.
    double grownTitleHeight(double fixed) const;
    // The label's height when the caption is t high.
    double labelHeightAt(double t) const;
    // Grows or shrinks a caption whose height the style gives when what it
    // holds changed size; at once, or once the posted events are through.
    void updateTitleHeight();
    void scheduleTitleHeightUpdate();
    bool isFullScreen() const { return testFlag(FullScreen); }
    bool isMaximized() const { return testFlag(Maximized); }
    bool isMinimized() const { return testFlag(Minimized); }
    bool isResizable() const { return testFlag(Resizable); }
    bool isTitleBarVisible() const;
    bool isFrameShown() const;
    bool isStyledFrame() const;

    // Geometry, in frame coordinates (the window's own).
    QRectF clientRect() const;
    QRegion nonClientRegion() const;
    QMarginsF maximizedMargins() const;
    // Whether the window system places a maximised window's frame off screen.
    virtual bool frameOffScreenWhenMaximized() const { return true; }
    bool isNonClientArea(const QPointF &pos) const;

    // Hit testing and hover.
    int hitTestArea(const QPointF &pos) const;
    QStyle::SubControl hitTest(const QPointF &pos, int *area) const;
    void updateHover(const QPointF &pos);
    void setPressedSubControl(int subControl);
    void updateCursor();
    static Qt::CursorShape cursorForArea(int area);
    static bool isDoubleClick(QElapsedTimer &timer, QPointF &lastPosition, const QPointF &globalPos);

    // Actions and layout.
    void subControlClicked(QMouseEvent *event);
    void updateLayout();
    void updateExtendedViewGeometry();
    void updateContentsMargins();
    void updateWizardMargins();
    void repaintMaterialWidgets();

    // Options.
    void initTitleBarOption(StyleOptionWindowTitleBar *option) const;
    void initFrameOption(StyleOptionWindowFrame *option) const;
    QString windowTitle() const;

    // Hosted widget.
    void setHostedWidget(QWidget *widget);
    void updateTitleWidgetLayout();
    BackstageWidget *hostedWidget() const { return m_hostedWidget; }

    // Desktop background of material widgets.
    void paintDesktopBackground(QPainter *painter, QWidget *widget);

public Q_SLOTS:
    void backstageWidgetUpdate(const QList<QRectF> &region);
    void screenChanged(QScreen *screen);

public:
    quint32 m_flags;
    int m_backdropEffect = 0;
    Qt::WindowFlags m_windowFlags;
    QPointer<BackstageWidget> m_hostedWidget;
    int m_widgetAlign = 0;
    QRect m_labelRect;
    int m_area = 0;
    int m_hovered = 0;
    int m_pressed = 0;
    QRectF m_systemButtonsRect;
    double m_borderThickness = -1;
    double m_titleHeight = -1;
    double m_requestedBorderThickness = -1;
    double m_requestedTitleHeight = -1;
    // What the style or the system gave before the caption grew; -1 when
    // the height was requested.
    double m_fixedTitleHeight = -1;
    bool m_titleHeightPending = false;
    QIcon m_icon;
    int m_systemButtons = WindowTitleBar::SysMenuButton;
    QElapsedTimer m_clickTimer;
    QPointF m_lastPressPos;
    QColor m_backgroundColor;
    QColor m_textColor;
    QPalette m_palette;
    QMarginsF m_nativeBorder;
    QPointer<ExendedView> m_extendedView;
    QMargins m_savedContentsMargins;
    QPixmap m_desktopPixmap;
    int m_filterDepth = 0;
    // The title bar was asked to go while its own event handling ran; it is
    // deleted when that handling has unwound (nested loops such as the system
    // menu or the move loop may run deferred deletions before then).
    bool m_deletePending = false;
    // The bar was deleted while this handled an event: this goes when the event is done.
    bool m_deleteSelfPending = false;
    // Set while the frame itself changes the window's flags or reinstalls
    // after the native window was replaced, so that the window-id changes
    // this causes are not taken for new ones.
    bool m_changingFlags = false;
    bool m_reinstalling = false;
    // Dragging the caption emits captionDragStarted instead of moving.
    bool m_captionDragDelegated = false;

protected:
    void setFrameCursor(const QCursor &cursor);
    void unsetFrameCursor();
    void removeApplicationFilter();
    void installApplicationFilter();

    WindowTitleBar *m_owner = nullptr;
    QMetaObject::Connection m_screenConnection;
    bool m_filterInstalled = false;
};

// The variant in which Qt paints the caption and frame inside the window.
// The window loses the window system's frame (Qt::FramelessWindowHint) while
// the title bar is installed.
class ORVANE_BASE_AUTOTEST_EXPORT WindowTitleBarPrivateQt : public WindowTitleBarPrivate
{
    Q_OBJECT
public:
    WindowTitleBarPrivateQt();
    ~WindowTitleBarPrivateQt() override;

    void updateRegion(const QRegion &region) override;
    bool isActive() const override;
    void showSystemMenu(const QPoint &globalPos) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool handleNonClientPress(Qt::MouseButton button, const QPointF &globalPos, int area) override;
    bool install() override;
    void uninstall() override;
    void updateStyle() override;
    QPointF mapFromGlobal(const QPointF &pos) const override;
    QPointF mapToGlobal(const QPointF &pos) const override;
    QPointF mapFromClient(const QPointF &pos) const override;
    QMarginsF systemFrameMargins() const override;
    void updateWindowState(bool updateMargins) override;
    bool filterMouseEvent(QObject *watched, QEvent *event) override;
    virtual bool updateWindowSize();

    bool frameOffScreenWhenMaximized() const override { return false; }

    // Whether the window system frame was taken off by this title bar.
    bool addedFramelessHint() const { return m_addedFrameless; }

private:
    void paintWindow(QPaintEvent *event);
    void ensureFrameless();
    void restoreFrame();
    void setWindowFlagsGuarded(Qt::WindowFlags flags);

    bool m_addedFrameless = false;
    bool m_forwardingPaint = false;
    // A press on the caption moves the window only once the mouse is
    // dragged: a window manager that takes the pointer at once would
    // swallow the second press of a double click.
    bool m_movePending = false;
    QPointF m_movePressPos;
};

// Counts the nesting of the title bar's own event handling; the outermost
// level deletes a title bar whose deletion waited for it.
struct FilterDepthGuard
{
    explicit FilterDepthGuard(WindowTitleBarPrivate *d)
        : m_d(d)
    {
        ++m_d->m_filterDepth;
    }
    ~FilterDepthGuard()
    {
        if (--m_d->m_filterDepth != 0)
            return;
        if (m_d->m_deleteSelfPending)
            delete m_d;
        else if (m_d->m_deletePending)
            delete m_d->owner();
    }
    FilterDepthGuard(const FilterDepthGuard &) = delete;
    FilterDepthGuard &operator=(const FilterDepthGuard &) = delete;
    WindowTitleBarPrivate *m_d;
};

// Whether title bars use the desktop's composition (never on this desktop).
ORVANE_BASE_AUTOTEST_EXPORT bool orv_isTitleBarCompositionActive();

// Whether the desktop can show what lies behind a window (its system backdrop).
ORVANE_BASE_AUTOTEST_EXPORT bool orv_blurBehindSupported();

#endif // WINDOWTITLEBAR_P_H
