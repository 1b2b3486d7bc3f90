// A repaint of a window's caption (background, icon, title, system buttons)
// as the window title bar asks the suite's style for it, against Fusion
// drawing its own title bar of the same size.
#include "commonstyle.h"
#include "orvanebench.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <memory>

class BenchTitleBarRepaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionRepaint();

private:
    qint64 m_sink = 0;
};

void BenchTitleBarRepaint::captionRepaint()
{
    QApplication::setStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                         | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->setWindowTitle(QStringLiteral("Quarterly report"));
    window->resize(640, 400);
    window->show();
    WindowTitleBar *bar = WindowTitleBar::get(window.get());
    bar->show();
    QVERIFY(bar->isVisible());

    StyleOptionWindowTitleBar ours;
    bar->initStyleOption(&ours);
    QVERIFY(!ours.rect.isEmpty());
    QImage image(ours.rect.size(), QImage::Format_ARGB32_Premultiplied);
    QStyle *style = window->style();
    const double oursNs = OrvaneBench::nsPerCall([&]() {
        QPainter painter(&image);
        style->drawComplexControl(QStyle::CC_TitleBar, &ours, &painter, window.get());
        painter.end();
        m_sink += image.constBits()[0];
    });

    // Fusion's own title bar with the same size, flags, title and icon.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionTitleBar peer;
    peer.initFrom(window.get());
    peer.rect = ours.rect;
    peer.text = ours.text;
    peer.icon = ours.icon;
    peer.titleBarFlags = ours.titleBarFlags;
    peer.titleBarState = ours.titleBarState;
    peer.subControls = QStyle::SC_All;
    peer.activeSubControls = QStyle::SC_None;
    peer.state |= QStyle::State_Active;
    QWidget plain; // not a window with the suite's title bar
    const double peerNs = OrvaneBench::nsPerCall([&]() {
        QPainter painter(&image);
        fusion->drawComplexControl(QStyle::CC_TitleBar, &peer, &painter, &plain);
        painter.end();
        m_sink += image.constBits()[0];
    });
    OrvaneBench::report(QStringLiteral("title-bar repaint %1x%2").arg(ours.rect.width()).arg(ours.rect.height()),
                        oursNs, QStringLiteral("Fusion drawComplexControl(CC_TitleBar)"), peerNs,
                        QStringLiteral("<= 2"));
    QVERIFY(m_sink != -1);
}

QTEST_MAIN(BenchTitleBarRepaint)
#include "bench_titlebar_repaint.moc"
