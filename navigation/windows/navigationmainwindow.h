#ifndef NAVIGATIONMAINWINDOW_H
#define NAVIGATIONMAINWINDOW_H

#include "customlayout.h"
#include "orvanenavigation_global.h"

#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStatusBar>

class QMenuBar;
class NavigationBar;
class WindowTitleBar;

// A top-level window laid out by a CustomLayout: the navigation bar on one
// side around a central widget, an optional menu bar on top and a status bar.
class ORVANE_NAVIGATION_EXPORT NavigationMainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NavigationMainWindow() override;

    QWidget *centralWidget() const;
    // The window takes the widget. A central widget replaced (or removed
    // with nullptr) is hidden and deleted later (deleteLater): keep it by
    // taking it out of the window (setParent) before replacing it.
    void setCentralWidget(QWidget *widget);
    // Created at the top on first request; null when the layout's bar is
    // some other widget.
    NavigationBar *navigationBar() const;
    // Always placed at the top. The window takes the bar; the bar replaced
    // is hidden and deleted later (deleteLater), like a central widget.
    void setNavigationBar(NavigationBar *bar);
    Orvane::LayoutArea navigationBarArea() const;
    void setNavigationBarArea(Orvane::LayoutArea area);
    // Created on first request; null when the menu widget is no QMenuBar.
    QMenuBar *menuBar() const;
    QWidget *menuWidget() const;
    // The window takes the menu bar; the one replaced is hidden and deleted
    // later, as in a QMainWindow.
    void setMenuBar(QMenuBar *menuBar);
    void setMenuWidget(QWidget *widget);
    // A NavigationStatusBar created on first request.
    QStatusBar *statusBar() const;
    void setStatusBar(QStatusBar *statusBar);
    WindowTitleBar *titleBar() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CustomLayout *windowLayout() const;
    Q_DISABLE_COPY(NavigationMainWindow)
};

class NavigationMainWindowQtPrivate;

// A QMainWindow with the navigation bar across its top, below the menu bar:
// the menu-bar place stays the application's (menuBar(), setMenuBar() and
// setMenuWidget() work as in any QMainWindow), and the bar keeps its row
// whatever menu bar comes or goes. The row is a fixed tool bar at the top
// of the tool-bar area, before a break, over which the bar lies.
class ORVANE_NAVIGATION_EXPORT NavigationMainWindowQt : public QMainWindow
{
    Q_OBJECT
public:
    explicit NavigationMainWindowQt(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~NavigationMainWindowQt() override;

    // Created on first request.
    NavigationBar *navigationBar() const;
    // The window takes the bar; the bar replaced is hidden and deleted later.
    void setNavigationBar(NavigationBar *bar);
    WindowTitleBar *titleBar() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeNavigationBar();
    NavigationMainWindowQtPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationMainWindowQt)
    Q_DISABLE_COPY(NavigationMainWindowQt)
};

// The status bar that a navigation main window creates; paints its background.
class ORVANE_NAVIGATION_EXPORT NavigationStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit NavigationStatusBar(QWidget *parent = nullptr);
};

// The navigation window's own layout class.
class ORVANE_NAVIGATION_EXPORT NavigationMainWindowLayout : public CustomLayout
{
public:
    explicit NavigationMainWindowLayout(QWidget *parent = nullptr);
};

// Makes the library's images available; safe to call often.
ORVANE_NAVIGATION_EXPORT void orv_initializeNavigationResources();

#endif // NAVIGATIONMAINWINDOW_H
