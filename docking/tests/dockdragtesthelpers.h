// Input, geometry and the host window of the drag tests: events go through
// the window system layer with global positions, as the move loop and the
// window frame see the user's.
#ifndef DOCKDRAGTESTHELPERS_H
#define DOCKDRAGTESTHELPERS_H

#include "commonstyle.h"
#include "dockguides_p.h"
#include "dockmarkerstyleoption.h"
#include "dockpanelmanager.h"
#include "dockpanelmanager_p.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel.h"
#include "nativewindowhelpers_p.h"
#include "windowsysteminput.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace DockDragTest {

using WindowSystemInput::key;
using WindowSystemInput::mouse;

inline QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

inline DockWidgetPanel *addPanel(DockPanelManager &manager, const QString &caption, Orvane::DockPanelArea area,
                                 DockPanelBase *target = nullptr)
{
    DockWidgetPanel *panel = manager.addDockPanel(caption, QSize(160, 120), area, target);
    panel->setWidget(new QTextEdit);
    return panel;
}

// The global point of a sub-control of a guide.
inline QPoint guidePoint(DockGuideDiamond *guide, int subControl)
{
    DockMarkerStyleOption option;
    initDockMarkerStyleOption(guide, &option);
    const QRect r = guide->style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option,
                                                   QStyle::SubControl(subControl), guide);
    return r.isValid() ? guide->mapToGlobal(r.center()) : QPoint(-1, -1);
}

// A test case over a host with A above E at the left, the central panel
// and B at the right.
class HostTestCase : public QObject
{
protected:
    // What the offscreen platform cannot do is no failure; any other warning is.
    static void failOnUnexpectedWarnings()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(
            "^(?!This plugin does not support (propagateSizeHints\\(\\)|grabbing the mouse|raise\\(\\)"
            "|setting window masks)).*")));
    }

    // Ends a drag a failed test left running; no window and no override
    // cursor may outlive the host.
    void closeHost()
    {
        if (WindowMoveLoop::isRunning())
            WindowMoveLoop::cancel();
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        for (QWidget *widget : QApplication::topLevelWidgets())
            left.append(QString::fromLatin1(widget->metaObject()->className()));
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // Builds the host and waits until it is shown.
    void showHost(bool tracking)
    {
        m_host = std::make_unique<QWidget>();
        m_host->setGeometry(100, 100, 900, 640);
        m_manager = new DockPanelManager(m_host.get());
        m_manager->setDockPanelFullContentsWhileDraggingShown(!tracking);
        m_manager->setCentralWidget(new QTextEdit);
        m_a = addPanel(*m_manager, QStringLiteral("A"), Orvane::LeftDockPanelArea);
        // E keeps A's group off the middle of the left edge, where the edge
        // marker stands.
        addPanel(*m_manager, QStringLiteral("E"), Orvane::BottomDockPanelArea, m_a);
        m_b = addPanel(*m_manager, QStringLiteral("B"), Orvane::RightDockPanelArea);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    }

    // Presses at grip in window, runs steps once the drag's move loop turns
    // and moves through starts, past the start distance; returns once the
    // drag ended, when the window may be gone.
    void dragFrom(QWidget *window, const QPoint &grip, const QList<QPoint> &starts,
                  const std::function<void()> &steps)
    {
        mouse(window, QEvent::MouseMove, grip);
        mouse(window, QEvent::MouseButtonPress, grip);
        bool ran = false;
        bool outlived = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
            ran = true;
            steps();
            if (WindowMoveLoop::isRunning()) {
                outlived = true;
                WindowMoveLoop::cancel();
            }
        });
        timer.start(0);
        const QPointer<QWidget> alive(window);
        for (const QPoint &pos : starts) {
            if (alive.isNull())
                break;
            mouse(window, QEvent::MouseMove, pos);
        }
        QVERIFY2(ran, "the drag did not start");
        QVERIFY2(!outlived, "the drag did not end with the steps");
        if (m_manager != nullptr)
            QVERIFY(!dragDrop()->isActive());
    }

    // Moves the pointer during a drag and waits until the drag followed.
    bool moveTo(const QPoint &global)
    {
        mouse(m_host.get(), QEvent::MouseMove, global);
        return QTest::qWaitFor([&] { return m_manager == nullptr || dragDrop()->lastPos == global; });
    }

    DockWidgetDragDrop *dragDrop() const { return m_manager->orv_d().dragDrop; }

    std::unique_ptr<QWidget> m_host;
    QPointer<DockPanelManager> m_manager;
    QPointer<DockWidgetPanel> m_a;
    QPointer<DockWidgetPanel> m_b;
};

} // namespace DockDragTest

#endif // DOCKDRAGTESTHELPERS_H
