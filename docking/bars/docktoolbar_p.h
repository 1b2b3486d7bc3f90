#ifndef DOCKTOOLBAR_P_H
#define DOCKTOOLBAR_P_H

//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//

#include "docktoolbar.h"
#include "dockbarbase_p.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QPointer>

class QVBoxLayout;
class DockTitleBar;
class DockToolBarLayout;
class DockBarWindow;

class ORVANE_DOCKING_AUTOTEST_EXPORT DockToolBarPrivate : public DockBarBasePrivate
{
    Q_OBJECT

public:
    DockToolBarPrivate();
    ~DockToolBarPrivate() override;

    static DockToolBarPrivate *get(DockToolBar *bar) { return &bar->toolBarPrivate(); }

    void init();
    DockToolBar *toolBar() const { return static_cast<DockToolBar *>(owner); }
    QRect handleRect() const;
    void styleChanged();
    // The bar's floating window, made on first use.
    DockBarWindow *floatingWindow();
    void startDrag(const QPoint &pos, bool dragging);
    bool dragMove(QMouseEvent *event);
    void endDrag();
    void windowActivated();
    static bool waitForPopup(const QWidget *bar, const QWidget *popup);

    bool explicitIconSize = false;
    bool movable = true;
    Qt::ToolButtonStyle toolButtonStyle = Qt::ToolButtonIconOnly;
    QSize iconSize;
    DockToolBarLayout *layout = nullptr;
    // Held as a plain widget pointer: the window may be half destroyed while
    // it deletes this bar as its child.
    QPointer<QWidget> m_window;
    DockBarWindow *barWindow() const;
    bool dragging = false;
    QPoint pressPoint = QPoint(-100, -100);
    QBasicTimer popupTimer;

private:
    Q_DISABLE_COPY(DockToolBarPrivate)
};

// The small tool window a floating toolbar lives in: a title bar with a close
// button above the bar.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockBarWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DockBarWindow(DockBarManager *manager);
    ~DockBarWindow() override;

    void setBar(DockBarBase *bar);
    // Forgets the bar without reparenting it and hides the window.
    void releaseBar();
    DockBarBase *bar() const { return m_bar; }
    DockTitleBar *titleBar() const { return m_titleBar; }
    // The caption and the window title read the bar's name.
    void updateTitle();
    // Placed by a restore: the size it has until it shows.
    void setRestoredGeometry(const QRect &rect);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Closing the window hides the bar it holds, which takes the window along.
    void closeBar();

    DockBarManager *m_manager;
    QPointer<DockBarBase> m_bar;
    DockTitleBar *m_titleBar = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QAction *m_closeAction = nullptr;
    QSize m_lastSize; // as the last resize left it, for a hidden window's next one
    Q_DISABLE_COPY(DockBarWindow)
};

#endif // DOCKTOOLBAR_P_H
