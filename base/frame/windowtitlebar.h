#ifndef WINDOWTITLEBAR_H
#define WINDOWTITLEBAR_H

#include "orvanebase_global.h"
#include "orvanenamespace.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtGui/QPalette>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class StyleOptionWindowTitleBar;
class WindowTitleBarPrivate;

// The caption and frame of one top-level window, drawn by the application's
// style instead of the window system: height, border, colours, system
// buttons, a widget hosted in the caption and whether the client view extends
// up into the caption. One per window, a child of it; get() creates it.
class ORVANE_BASE_EXPORT WindowTitleBar : public QObject
{
    Q_OBJECT
public:
    enum SystemButton
    {
        SysMenuButton = 0x01,
        HelpButton = 0x02,
        BackButton = 0x04,
        DarkModeButton = 0x08,
        SettingsButton = 0x10
    };
    Q_DECLARE_FLAGS(SystemButtons, SystemButton)
    Q_FLAG(SystemButtons)

    enum WidgetAlign
    {
        WidgetAlignLeft = 0,
        WidgetAlignRight = 1,
        WidgetAlignClient = 2
    };

    ~WindowTitleBar() override;

    // The title bar among the window's direct children, or null.
    static WindowTitleBar *find(const QWidget *window);
    // find(), or a new title bar for the window.
    static WindowTitleBar *get(QWidget *window);
    // Whether title bars created from now on use the desktop's composition
    // (only where the desktop offers it).
    static void setCompositionEnabled(bool enabled);

    // Gives the window its own frame back and deletes the title bar, later
    // when called from within the title bar's own event handling.
    void removeAndDelete();

    void show();
    void hide();
    void setVisible(bool visible);
    bool isVisible() const;

    // Takes effect at the next restyle; -1 lets the style decide.
    void setTitleHeight(int height);
    int titleHeight() const;
    void setBorderThickness(int thickness);
    int borderThickness() const;

    void setStyledFrame(bool styled);
    bool styledFrame() const;
    void setResizible(bool resizible);
    bool isResizible() const;
    void setExtendViewIntoTitleBar(bool extend);
    bool extendViewIntoTitleBar() const;

    void setSysMenuButtonVisible(bool visible);
    bool isSysMenuButtonVisible() const;
    void setSystemButtonVisible(SystemButton button, bool visible);
    bool isSystemButtonVisible(SystemButton button) const;

    void setBackgroundColor(const QColor &color);
    const QColor &backgroundColor() const;
    void setTextColor(const QColor &color);
    const QColor &textColor() const;

    void setBackdropWindowEffect(Orvane::BackdropWindowEffect effect);
    Orvane::BackdropWindowEffect backdropWindowEffect() const;

    void setQWizardSupports(bool supports) const;
    bool isQWizardSupports() const;

    void setDarkMode(bool dark);
    bool isDarkMode() const;

    // The widget is shown inside the caption; the title bar keeps the caller's
    // ownership of it until it is replaced (then it is unparented).
    void setWidget(QWidget *widget, WidgetAlign align = WidgetAlignLeft);
    QWidget *widget() const;

    QColor frameColor() const;
    QPalette palette() const;
    void initStyleOption(StyleOptionWindowTitleBar *option) const;
    QRectF systemButtonsRect() const;

    // An empty rectangle repaints the whole caption and frame.
    void update(const QRect &rect = QRect());
    void updateLayout();

    // How startDrag() ended.
    enum DragResult
    {
        DragNotStarted = -1, // no window, one not shown, or a move already runs
        DragCompleted = 0, // the button was released
        DragCancelled = 1, // Escape: the window is back where it was
        DragInterrupted = 2 // the window was hidden or destroyed meanwhile
    };
    Q_ENUM(DragResult)

    // Moves the window with the mouse from globalPos until the button is
    // released (or Escape puts it back); blocks meanwhile.
    static DragResult startDrag(QWidget *window, const QPoint &globalPos);

    // Lets the window's owner run the move itself (to dock the window, say):
    // while set, dragging the caption past the start distance emits
    // captionDragStarted with the global press position instead of moving
    // the window, and a double click on the caption emits
    // captionDoubleClicked instead of maximizing it. The receivers may move,
    // hide or delete the window.
    void setCaptionDragDelegated(bool delegated);
    bool isCaptionDragDelegated() const;

Q_SIGNALS:
    void captionDragStarted(const QPoint &globalPressPos);
    void captionDoubleClicked();
    void backRequested();
    void darkModeActivated(bool darkMode);
    void showSettings();
    void showHelp();

protected Q_SLOTS:
    void windowDestroyed();

protected:
    explicit WindowTitleBar(QWidget *window);
    bool event(QEvent *event) override;

private:
    friend class WindowTitleBarPrivate;
    friend ORVANE_BASE_EXPORT void orv_updateTitleBarWidgetPosition(QWidget *window);
    WindowTitleBarPrivate *orv_d_ptr = nullptr;
    inline WindowTitleBarPrivate &orv_d() { return *orv_d_ptr; }
    inline const WindowTitleBarPrivate &orv_d() const { return *orv_d_ptr; }
    Q_DISABLE_COPY(WindowTitleBar)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WindowTitleBar::SystemButtons)

// Recomputes where the widget hosted in the window's caption lies on screen;
// the ribbon calls it when the window moves.
ORVANE_BASE_EXPORT void orv_updateTitleBarWidgetPosition(QWidget *window);

#endif // WINDOWTITLEBAR_H
