/*
 * Keeps the state behind one alert: its settings, the current and target geometry and alpha, and
 * three timers. The public window reaches this object through orv_d_ptr, and q leads back to the
 * window. The timers are plain members, so they stop when this object is destroyed.
 */
#ifndef OFFICEPOPUPWINDOW_P_H
#define OFFICEPOPUPWINDOW_P_H

// Not part of the public API; may change.

#include "officepopupwindow.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPalette>
#include <QtWidgets/QStyle>

#include <memory>

class QLabel;
class QStyleOptionFrame;
class StyleOptionPopupTitleBar;
class PopupDrawHelper;

// The caption strip: icon and title; mouse events pass to the window.
class OfficePopupTitleBar : public QWidget
{
public:
    explicit OfficePopupTitleBar(QWidget *parent);
    QLabel *m_icon;
    QLabel *m_text;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT OfficePopupWindowPrivate : public QObject
{
public:
    enum State { Closed = 0, Expanding = 1, Shown = 2, Collapsing = 3 };

    explicit OfficePopupWindowPrivate(OfficePopupWindow *window);
    // Needs its body where PopupDrawHelper is a complete type, because destroying m_theme deletes
    // the helper and this header only forward-declares it.
    ~OfficePopupWindowPrivate() override;

    // Works because the window names this class as a friend; orv_d_ptr is private there.
    static OfficePopupWindowPrivate *get(OfficePopupWindow *window) { return window->orv_d_ptr; }

    QRect windowRect(const QPoint &anchor, const QSize &size) const;
    void initTitleBarOption(StyleOptionPopupTitleBar *option) const;
    void initFrameOption(QStyleOptionFrame *option) const;
    QSize centralSize() const;
    int bodyIndent() const;
    void layoutChildren();
    void animateStep(int steps);
    void applyCurrent();
    void finishExpanding();
    void startExpanding(bool fromStart);
    void startCollapsing();
    void startDisplayTimer();
    void mouseMoved(const QPoint &pos);
    QStyle::SubControl hitTest(const QPoint &pos) const;

    OfficePopupWindow *q;
    int m_alpha = 255;
    int m_displayTime = 5000;
    int m_animationSpeed = 256;
    int m_stepInterval = 16;
    int m_steps = 0;
    bool m_mouseOver = false;
    bool m_dragEnabled = false;
    bool m_dragging = false;
    // The pair (-1, -1) means that no position is set. QPoint::isNull() can't test for this, as it
    // is true only for (0, 0).
    QPoint m_position{ -1, -1 };
    QPoint m_dragStart{ -1, -1 };
    OfficePopupWindow::PopupLocation m_location = OfficePopupWindow::PopupLocationNearTaskBar;
    OfficePopupWindow::PopupAnimation m_animation = OfficePopupWindow::PopupAnimationNone;
    // Holds a State value, but as an int, so the compiler won't object to a number outside the
    // enum.
    int m_state = Closed;
    QRect m_targetRect;
    int m_targetAlpha = 255;
    QRect m_currentRect;
    int m_currentAlpha = 255;
    QTimer m_displayTimer;
    QTimer m_collapsingTimer;
    QTimer m_expandingTimer;
    // Turns null by itself when the widget is deleted elsewhere, so test it before use.
    QPointer<QWidget> m_centralWidget;
    OfficePopupTitleBar *m_titleBar = nullptr;
    QIcon m_titleIcon;
    QString m_titleText;
    QString m_bodyText;
    QPixmap m_closePixmap;
    QPalette m_palette;
    int m_hotControl = 0;
    bool m_pressed = false;
    bool m_closeButtonVisible = false;
    bool m_keepOpen = false;
    bool m_closing = false;
    // closePopup announced the hiding before hiding.
    bool m_hideAnnounced = false;
    // The theme the window installed on itself; the window owns it.
    std::unique_ptr<PopupDrawHelper> m_theme;
};

#endif // OFFICEPOPUPWINDOW_P_H
