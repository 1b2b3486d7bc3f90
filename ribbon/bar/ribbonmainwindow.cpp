/*
 * A main window that keeps its ribbon bar in QMainWindow's menu widget slot rather than in a
 * pointer of its own. ribbonBar() reads that slot and fills it when empty, so even this const
 * getter can change the window.
 */
#include "ribbonmainwindow.h"

#include "ribbonbar.h"

RibbonMainWindow::RibbonMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    RibbonBar::loadTranslation(QString());
    setObjectName(QStringLiteral("RibbonMainWindow"));
}

RibbonMainWindow::~RibbonMainWindow() = default;

RibbonBar *RibbonMainWindow::ribbonBar() const
{
    if (QWidget *menu = menuWidget())
        return qobject_cast<RibbonBar *>(menu);
    auto *self = const_cast<RibbonMainWindow *>(this);
    auto *bar = new RibbonBar(self);
    self->setMenuWidget(bar);
    return bar;
}

void RibbonMainWindow::setRibbonBar(RibbonBar *bar)
{
    setMenuWidget(bar);
}

void RibbonMainWindow::setCentralWidget(QStyle *) {}

void RibbonMainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}
