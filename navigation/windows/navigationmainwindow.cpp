#include "navigationmainwindow.h"

#include "commonstyle.h"
#include "navigationbar.h"
#include "navigationtoolbutton.h"
#include "windowtitlebar.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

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
    setMenuWidget(menuBar);
}

void NavigationMainWindow::setMenuWidget(QWidget *widget)
{
    QWidget *old = windowLayout()->menuBar();
    if (old == widget)
        return;
    windowLayout()->setMenuBar(widget);
    // The one replaced leaves the window, as in a QMainWindow: left there,
    // it would lie over the new one.
    if (old) {
        old->hide();
        old->deleteLater();
    }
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

// The row of the navigation bar: a tool bar that cannot move, float or
// be closed from the keyboard, holding only room for the bar, which lies
// over it as a child of the window (its panes open over the window's
// content).
class NavigationBarRowSpacer : public QWidget
{
public:
    explicit NavigationBarRowSpacer(QWidget *parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override { return QSize(0, height); }
    QSize minimumSizeHint() const override { return QSize(0, height); }
    int height = 0;
};

class NavigationMainWindowQtPrivate
{
public:
    QPointer<NavigationBar> bar;
    QToolBar *row = nullptr;
    NavigationBarRowSpacer *spacer = nullptr;
};

NavigationMainWindowQt::NavigationMainWindowQt(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , orv_d_ptr(new NavigationMainWindowQtPrivate)
{
    orv_initializeNavigationResources();
    CommonStyle::ensureStyle();
    NavigationMainWindowQtPrivate &d = orv_d();
    d.row = new QToolBar(tr("Navigation Bar"), this);
    d.row->setObjectName(QStringLiteral("orvane_navigationbar_row"));
    d.row->setMovable(false);
    d.row->setFloatable(false);
    d.row->setAllowedAreas(Qt::TopToolBarArea);
    d.row->toggleViewAction()->setVisible(false);
    d.row->setContextMenuPolicy(Qt::PreventContextMenu);
    d.spacer = new NavigationBarRowSpacer(d.row);
    d.row->addWidget(d.spacer);
    addToolBar(Qt::TopToolBarArea, d.row);
    // The application's own tool bars go on the rows below.
    addToolBarBreak(Qt::TopToolBarArea);
    d.row->installEventFilter(this);
    d.row->hide();
}

NavigationMainWindowQt::~NavigationMainWindowQt()
{
    if (orv_d().row)
        orv_d().row->removeEventFilter(this);
    // The children go after this part of the window: none may call back.
    if (NavigationBar *bar = orv_d().bar)
        disconnect(bar, nullptr, this, nullptr);
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

NavigationBar *NavigationMainWindowQt::navigationBar() const
{
    if (NavigationBar *bar = orv_d().bar)
        return bar;
    auto *self = const_cast<NavigationMainWindowQt *>(this);
    self->setNavigationBar(new NavigationBar(self));
    return orv_d().bar;
}

void NavigationMainWindowQt::setNavigationBar(NavigationBar *bar)
{
    NavigationMainWindowQtPrivate &d = orv_d();
    NavigationBar *old = d.bar;
    if (old == bar && bar)
        return;
    d.bar = bar;
    if (bar) {
        if (bar->parentWidget() != this)
            bar->setParent(this);
        bar->show();
        // A bar its owner deletes gives up its row.
        connect(bar, &QObject::destroyed, this, [this](QObject *gone) {
            if (orv_d_ptr && (!orv_d().bar || static_cast<QObject *>(orv_d().bar.data()) == gone))
                orv_d().row->hide();
        });
    }
    d.row->setVisible(bar != nullptr);
    placeNavigationBar();
    // The bar replaced leaves the window later: it may be the one whose
    // command replaced it.
    if (old && old != bar) {
        old->hide();
        old->deleteLater();
    }
}

void NavigationMainWindowQt::placeNavigationBar()
{
    if (!orv_d_ptr)
        return;
    NavigationMainWindowQtPrivate &d = orv_d();
    NavigationBar *bar = d.bar;
    if (!bar)
        return;
    const int height = bar->sizeHint().height();
    if (d.spacer->height != height) {
        d.spacer->height = height;
        d.spacer->updateGeometry();
    }
    if (d.row->isVisibleTo(this))
        bar->setGeometry(d.row->geometry());
    bar->raise();
}

bool NavigationMainWindowQt::eventFilter(QObject *watched, QEvent *event)
{
    if (orv_d_ptr && watched == orv_d().row) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            placeNavigationBar();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

WindowTitleBar *NavigationMainWindowQt::titleBar() const
{
    return WindowTitleBar::get(const_cast<NavigationMainWindowQt *>(this));
}
