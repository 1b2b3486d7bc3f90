#include "navigationmainwindow.h"

#include "commonstyle.h"
#include "navigationbar.h"
#include "navigationtoolbutton.h"
#include "windowtitlebar.h"

#include <QtWidgets/QMenuBar>

void orv_initializeNavigationResources()
{
    Q_INIT_RESOURCE(orvane_navigation_images);
}

NavigationMainWindowLayout::NavigationMainWindowLayout(QWidget *parent)
    : CustomLayout(parent)
{
}

NavigationStatusBar::NavigationStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setAutoFillBackground(true);
}

NavigationMainWindow::NavigationMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    orv_initializeNavigationResources();
    CommonStyle::ensureStyle();
    setLayout(new NavigationMainWindowLayout);
}

NavigationMainWindow::~NavigationMainWindow() = default;

CustomLayout *NavigationMainWindow::windowLayout() const
{
    return static_cast<CustomLayout *>(layout());
}

QWidget *NavigationMainWindow::centralWidget() const
{
    return windowLayout()->centralWidget();
}

void NavigationMainWindow::setCentralWidget(QWidget *widget)
{
    windowLayout()->setCentralWidget(widget);
}

NavigationBar *NavigationMainWindow::navigationBar() const
{
    CustomLayout *l = windowLayout();
    if (!l->customBar()) {
        auto *self = const_cast<NavigationMainWindow *>(this);
        auto *bar = new NavigationBar(self);
        l->setCustomBar(bar, Orvane::TopArea);
        bar->show();
        return bar;
    }
    return qobject_cast<NavigationBar *>(l->customBar());
}

void NavigationMainWindow::setNavigationBar(NavigationBar *bar)
{
    QWidget *old = windowLayout()->customBar();
    if (old == bar && bar)
        return;
    if (bar && bar->parentWidget() != this)
        bar->setParent(this);
    windowLayout()->setCustomBar(bar, Orvane::TopArea);
    if (bar)
        bar->show();
    // The bar replaced leaves the window, as a replaced central widget does;
    // later, since it may be the one whose command replaced it.
    if (old && old != bar) {
        old->hide();
        old->deleteLater();
    }
}

Orvane::LayoutArea NavigationMainWindow::navigationBarArea() const
{
    return windowLayout()->customBarArea();
}

void NavigationMainWindow::setNavigationBarArea(Orvane::LayoutArea area)
{
    windowLayout()->setCustomBarArea(area);
    // The buttons' images are turned for the bar's side; the bar's owner
    // renews them when the side changes.
    if (auto *bar = qobject_cast<NavigationBar *>(windowLayout()->customBar())) {
        for (int i = 0; i < bar->buttonCount(); ++i)
            bar->buttonByIndex(i)->updateIcon();
        bar->update();
    }
}

QMenuBar *NavigationMainWindow::menuBar() const
{
    CustomLayout *l = windowLayout();
    if (!l->menuBar()) {
        auto *menuBar = new QMenuBar(const_cast<NavigationMainWindow *>(this));
        l->setMenuBar(menuBar);
        return menuBar;
    }
    return qobject_cast<QMenuBar *>(l->menuBar());
}

QWidget *NavigationMainWindow::menuWidget() const
{
    return windowLayout()->menuBar();
}

void NavigationMainWindow::setMenuBar(QMenuBar *menuBar)
{
    windowLayout()->setMenuBar(menuBar);
}

void NavigationMainWindow::setMenuWidget(QWidget *widget)
{
    windowLayout()->setMenuBar(widget);
}

QStatusBar *NavigationMainWindow::statusBar() const
{
    CustomLayout *l = windowLayout();
    if (!l->statusBar()) {
        auto *statusBar = new NavigationStatusBar(const_cast<NavigationMainWindow *>(this));
        l->setStatusBar(statusBar);
        statusBar->show();
    }
    return l->statusBar();
}

void NavigationMainWindow::setStatusBar(QStatusBar *statusBar)
{
    windowLayout()->setStatusBar(statusBar);
}

WindowTitleBar *NavigationMainWindow::titleBar() const
{
    return WindowTitleBar::get(const_cast<NavigationMainWindow *>(this));
}

bool NavigationMainWindow::event(QEvent *event)
{
    return QWidget::event(event);
}

void NavigationMainWindow::paintEvent(QPaintEvent *)
{
}

NavigationMainWindowQt::NavigationMainWindowQt(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    orv_initializeNavigationResources();
    CommonStyle::ensureStyle();
}

NavigationMainWindowQt::~NavigationMainWindowQt() = default;

NavigationBar *NavigationMainWindowQt::navigationBar() const
{
    QLayout *l = layout();
    if (auto *bar = qobject_cast<NavigationBar *>(l->menuBar()))
        return bar;
    auto *bar = new NavigationBar(const_cast<NavigationMainWindowQt *>(this));
    l->setMenuBar(bar);
    bar->show();
    return bar;
}

void NavigationMainWindowQt::setNavigationBar(NavigationBar *bar)
{
    // QMainWindow hides the bar replaced and deletes it later.
    setMenuWidget(bar);
    if (bar)
        bar->show();
}

WindowTitleBar *NavigationMainWindowQt::titleBar() const
{
    return WindowTitleBar::get(const_cast<NavigationMainWindowQt *>(this));
}
