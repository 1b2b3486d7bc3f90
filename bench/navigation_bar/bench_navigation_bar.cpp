// The navigation bar's fitting against the Qt class it stands beside:
// a bar of 200 labelled buttons fitted to 50 successive widths (each resize
// runs one layout pass that steps buttons through their modes, those that
// do not fit going to the overflow menu), against
// QToolBar relaying out 200 actions (with its overflow extension) at the
// same widths.
#include "navigationbar.h"
#include "navigationtoolbutton.h"
#include "orvanebench.h"

#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>

namespace {

constexpr int ButtonCount = 200;
constexpr int WidthCount = 50;

QIcon benchIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

// Widths that jump back and forth, so that every pass both collapses and
// expands buttons.
QList<int> widths()
{
    QList<int> result;
    for (int i = 0; i < WidthCount; ++i)
        result.append(400 + (i * 37 % WidthCount) * 160);
    return result;
}

} // namespace

class BenchNavigationBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitting();
};

void BenchNavigationBar::fitting()
{
    const QIcon icon = benchIcon();
    const QList<int> sizes = widths();

    QWidget barWindow;
    barWindow.resize(10000, 100);
    auto *bar = new NavigationBar(&barWindow);
    for (int i = 0; i < ButtonCount; ++i)
        bar->addAction(icon, QStringLiteral("Command %1").arg(i));
    // Like QToolBar's extension, buttons that do not fit go to a menu.
    bar->setOverflowMode(NavigationBar::Menu);
    bar->setGeometry(0, 0, 400, 50);
    barWindow.show();

    QWidget toolWindow;
    toolWindow.resize(10000, 100);
    auto *toolBar = new QToolBar(&toolWindow);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (int i = 0; i < ButtonCount; ++i)
        toolBar->addAction(icon, QStringLiteral("Command %1").arg(i));
    toolBar->setGeometry(0, 0, 400, 50);
    toolWindow.show();

    const double ours = OrvaneBench::nsPerCall([&]() {
        for (int width : sizes)
            bar->resize(width, 50);
    });
    const double peer = OrvaneBench::nsPerCall([&]() {
        for (int width : sizes)
            toolBar->resize(width, 50);
    });
    // Really fitted: every button left in the bar sits inside its length.
    for (int i = 0; i < ButtonCount; ++i) {
        NavigationToolButton *button = bar->buttonByIndex(i);
        if (button->isVisibleTo(bar))
            QVERIFY(button->geometry().right() < bar->width());
    }
    OrvaneBench::report(QStringLiteral("fit 200 buttons to 50 widths"), ours, QStringLiteral("QToolBar"), peer,
                        QStringLiteral("<= 2"));
}

QTEST_MAIN(BenchNavigationBar)
#include "bench_navigation_bar.moc"
