#include "dockmainwindowlayout.h"

#include "dockbarmanager.h"
#include "dockbarmanager_p.h"
#include "dockcaption_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "docktoolbar.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidgetItem>

DockMainWindowLayout::DockMainWindowLayout(QWidget *parent)
    : CustomLayout(parent)
{
    setSpacing(0);
    setContentsMargins(0, 0, 0, 0);
}

DockMainWindowLayout::~DockMainWindowLayout()
{
    m_barManager = nullptr;
    m_panelManager = nullptr;
}

DockBarManager *DockMainWindowLayout::dockBarManager() const
{
    return m_barManager;
}

void DockMainWindowLayout::setDockBarManager(DockBarManager *manager)
{
    m_barManager = manager;
}

DockPanelManager *DockMainWindowLayout::dockPanelManager() const
{
    return m_panelManager;
}

void DockMainWindowLayout::setDockPanelManager(DockPanelManager *manager)
{
    m_panelManager = manager;
}

void DockMainWindowLayout::invalidate()
{
    m_minimum = QSize();
    CustomLayout::invalidate();
}

QSize DockMainWindowLayout::minimumSize() const
{
    // Asked several times for each layout pass, and on every step of a
    // resize; what it depends on invalidates this layout when it changes.
    if (m_minimum.isValid())
        return m_minimum;
    QSize size(0, 0);
    if (m_panelManager != nullptr && m_panelManager->orv_d().layoutEngine != nullptr
        && m_panelManager->orv_d().layoutEngine->rootPanel != nullptr) {
        size = m_panelManager->orv_d().minimumSize();
    } else if (QWidgetItemV2 *central = centralWidgetItem(); central != nullptr && central->widget() != nullptr) {
        size = central->minimumSize();
    }
    if (m_barManager != nullptr)
        size = m_barManager->orv_d().minimumSizeAround(size);
    if (QWidgetItem *status = statusBarItem()) {
        const QSize least = status->minimumSize();
        size = QSize(qMax(size.width(), least.width()), size.height() + least.height());
    }
    // A window larger than its screen cannot be seen whole: deep or many
    // panels share the screen instead of making the window (and what it
    // paints) grow with their sum.
    if (const QWidget *widget = parentWidget()) {
        if (const QScreen *screen = widget->screen())
            size = size.boundedTo(screen->availableSize());
    }
    m_minimum = size;
    return size;
}

void DockMainWindowLayout::setGeometry(const QRect &rect)
{
    // A relayout the panels still owe (documents opened since the event loop
    // last turned) runs before their room is handed out; it may ask this
    // layout again for the room its panels need.
    if (m_panelManager != nullptr && m_panelManager->orv_d().relayoutOwed) {
        const QPointer<DockMainWindowLayout> self(this);
        m_panelManager->orv_d().flushLayout();
        if (self.isNull())
            return;
    }
    QLayout::setGeometry(rect);
    updateGeometry();
}

void DockMainWindowLayout::updateGeometry()
{
    QWidget *parent = parentWidget();
    const bool updates = parent != nullptr && parent->updatesEnabled();
    if (updates)
        parent->setUpdatesEnabled(false);
    QRect r = geometry();
    if (QWidgetItem *status = statusBarItem()) {
        int height = status->hasHeightForWidth() ? status->heightForWidth(r.width()) : status->sizeHint().height();
        height = qMax(height, status->minimumSize().height());
        QRect statusRect(r.left(), r.bottom() - height + 1, r.width(), height);
        if (parent != nullptr)
            statusRect = QStyle::visualRect(parent->layoutDirection(), r, statusRect);
        status->setGeometry(statusRect);
        r.setBottom(statusRect.top() - 1);
    }
    // The bar sites take their edges and leave the rest.
    if (m_barManager != nullptr)
        r = m_barManager->updateLayoutGeometry(r);
    if (m_panelManager != nullptr)
        r = m_panelManager->orv_d().setGeometry(r);
    if (QWidgetItemV2 *central = centralWidgetItem()) {
        if (central->widget() != nullptr)
            central->setGeometry(r);
    }
    if (updates)
        parent->setUpdatesEnabled(true);
}

QMenu *DockMainWindowLayout::createToolBarsContextMenu() const
{
    if (m_barManager == nullptr)
        return nullptr;
    auto *menu = new QMenu();
    const QList<DockToolBar *> bars = m_barManager->toolBars();
    for (DockToolBar *bar : bars) {
        // Bars made by name carry it as their caption, not as a window title.
        QAction *action =
            menu->addAction(orvLiteralCaption(bar->windowTitle().isEmpty() ? bar->caption() : bar->windowTitle()));
        action->setCheckable(true);
        action->setChecked(!bar->isHidden());
        QObject::connect(action, &QAction::triggered, bar, &DockToolBar::setVisible);
    }
    return menu;
}
