#ifndef RIBBONTESTUTILS_H
#define RIBBONTESTUTILS_H

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbongroup.h"
#include "ribbonpage.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QMainWindow>

// A coloured square with a letter, so that buttons have a real icon.
inline QIcon testIcon(const QColor &color = Qt::darkBlue)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(color);
    return QIcon(pixmap);
}

inline int layoutPasses(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_layoutPassCount;
}

// A main window with a ribbon, shown offscreen.
struct RibbonWindow
{
    QMainWindow window;
    RibbonBar *bar;

    RibbonWindow()
        : bar(new RibbonBar(&window))
    {
        window.setMenuWidget(bar);
        window.setCentralWidget(new QWidget(&window));
    }

    void show(int width = 900)
    {
        window.resize(width, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Gives the bar a width and waits until the layout pass has run.
    void setBarWidth(int width)
    {
        window.resize(width, window.height());
        QTRY_COMPARE(bar->width(), width);
        bar->updateLayout();
    }
};

#endif // RIBBONTESTUTILS_H
