/*
 * Implements the top-level window that holds one tree of dock panels under a root layout panel. A
 * small two-slot layout gives the root and the window's own title bar their places, while the
 * private part chooses captions, geometry and window flags from what the tree holds. Tree changes
 * arrive through relayout(), which refreshes captions, then placement, then the maximize hint;
 * checkEmpty() hides the window and lets go of a root without children. Docking a panel or closing
 * one may delete the window, so work that can lead there is queued behind a guarded pointer or
 * done last. The engine may be null, and while it is being destroyed the tree is not reshaped.
 */
#include "dockwindow.h"
#include "dockwindow_p.h"

#include "dockdocumentdevice_p.h"
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentpanel.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "dockshortcutrelay_p.h"
#include "docksplitlayoutpanel_p.h"
#include "docktabbedlayoutpanel_p.h"
#include "docktitlebar.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwidgetpanel_p.h"
#include "dpihelpers.h"
#include "styleoptionwindowtitlebar.h"
#include "windowtitlebar.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTitleBar>

// --- Layout ---

DockWindowLayout::DockWindowLayout(QWidget *parent)
    : QLayout(parent)
{
    setSpacing(0);
    setContentsMargins(0, 0, 0, 0);
    // Makes Qt apply minimumSize() and maximumSize() to the window itself, so the panels' limits
    // bound what the user can drag the window to.
    setSizeConstraint(QLayout::SetMinAndMaxSize);
}

DockWindowLayout::~DockWindowLayout()
{
    // Only the layout items are deleted here; the widgets they wrap are not theirs to delete.
    delete m_items[0];
    delete m_items[1];
}

void DockWindowLayout::addItem(QLayoutItem *)
{
}

QLayoutItem *DockWindowLayout::itemAt(int) const
{
    // Together with count() and takeAt() this presents an empty layout, so Qt's generic walks over
    // layout items leave the two slots alone. Code that needs a slot's widget asks widgetAt().
    return nullptr;
}

QLayoutItem *DockWindowLayout::takeAt(int)
{
    return nullptr;
}

int DockWindowLayout::count() const
{
    return 0;
}

QSize DockWindowLayout::sizeHint() const
{
    // No size is preferred: placeWindow(), showAt() or the user sets it, within the limits given
    // below.
    return QSize(0, 0);
}

QSize DockWindowLayout::minimumSize() const
{
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (auto *panel = qobject_cast<DockPanelBase *>(widgetAt(0)))
        panel->orv_d().sizeLimits(minimum, maximum);
    QWidget *title = widgetAt(1);
    // Asks isHidden() rather than isVisible(), because the title bar must count before the window
    // itself is on screen.
    if (title != nullptr && !title->isHidden())
        minimum.rheight() += title->sizeHint().height();
    // Wide enough for the frame's caption, which lies outside the contents.
    if (const QWidget *window = parentWidget()) {
        const QMargins margins = window->contentsMargins();
        // The layout's minimum covers the contents only, so the margins come off the caption's
        // width. With a caption needing 166 and margins of 4 on each side, the contents must be at
        // least 158 wide.
        minimum.setWidth(
            qMax(minimum.width(), DockWindowPrivate::captionMinimumWidth(window) - margins.left() - margins.right()));
    }
    return minimum;
}

QSize DockWindowLayout::maximumSize() const
{
    auto *panel = qobject_cast<DockPanelBase *>(widgetAt(0));
    // Without a panel in slot 0 the window's present maximum is handed back, so the size
    // constraint changes nothing.
    if (panel == nullptr)
        return parentWidget() != nullptr ? parentWidget()->maximumSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize minimum(0, 0);
    QSize maximum(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    panel->orv_d().sizeLimits(minimum, maximum);
    return maximum;
}

void DockWindowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QWidget *title = widgetAt(1);
    m_titleRect = QRect();
    if (title != nullptr && !title->isHidden()) {
        m_titleRect = QRect(rect.topLeft(), QSize(rect.width(), title->sizeHint().height()));
        m_items[1]->setGeometry(m_titleRect);
    }
    QWidget *content = widgetAt(0);
    if (content == nullptr)
        return;
    QRect r = rect;
    // bottom() is the last row inside the title: a title 24 high at top 0 covers rows 0 to 23, and
    // the content starts at 24. Without a visible title the content takes the whole rectangle.
    if (!m_titleRect.isEmpty())
        r.setTop(m_titleRect.bottom() + 1);
    // A panel is placed through its private part instead of the layout item; other content is
    // placed by its item.
    if (auto *panel = qobject_cast<DockPanelBase *>(content))
        panel->orv_d().setPanelGeometry(r);
    else
        m_items[0]->setGeometry(r);
}

QWidget *DockWindowLayout::widgetAt(int slot) const
{
    return m_items[slot] != nullptr ? m_items[slot]->widget() : nullptr;
}

// Replaces the widget of a slot; null empties it. The previous widget is hidden but not deleted,
// unless it is the same widget being set again, which stays visible. The new widget becomes a
// child of the window and is shown at once, so a caller that wants it hidden must hide it
// afterwards.
void DockWindowLayout::setWidgetAt(int slot, QWidget *widget)
{
    if (QLayoutItem *old = m_items[slot]) {
        if (old->widget() != nullptr && old->widget() != widget)
            old->widget()->hide();
        m_items[slot] = nullptr;
        delete old;
    }
    if (widget != nullptr) {
        addChildWidget(widget);
        // This item drops its pointer when its widget is destroyed, so widgetAt() then returns
        // null for the slot instead of a dead widget.
        m_items[slot] = new QWidgetItemV2(widget);
        widget->show();
    }
    invalidate();
}

// --- Private part ---

DockWindowPrivate::DockWindowPrivate(DockWindow *window, DockLayoutEngine *engine)
    : window(window)
    , engine(engine)
{
}

DockWindowPrivate::~DockWindowPrivate()
{
    // The window's destructor has already unregistered it by the time it deletes this object, so
    // the engine must accept the call for a window that is no longer in its list.
    if (engine != nullptr)
        engine->unregisterWindow(window);
}

void DockWindowPrivate::init()
{
    static quint64 made = 0;
    // Counts up from 1 across all windows of the process, and a number is not given out twice,
    // even after its window is gone.
    serial = ++made;
    if (engine != nullptr)
        engine->registerWindow(window);
    // Neither the window nor its title bar takes the focus, so a click on them does not pull the
    // keyboard out of the content.
    window->setFocusPolicy(Qt::NoFocus);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    QStyle *style = window->style();
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, window);
    window->setMinimumHeight(style->pixelMetric(QStyle::PM_TitleBarHeight, &option, window) + frame + 8);

    layout = new DockWindowLayout(window);
    closeAction = new QAction(DockPanelManager::tr_compatible("Close"), window);
    closeAction->setProperty("Type_Button", 0);
    titleBar = new DockTitleBar(window);
    QString title;
    // Read once, as the window is made: a later change of the host's title does not reach
    // applicationTitle. The application's name serves when there is no host or its title is empty.
    if (engine != nullptr && engine->hostWidget() != nullptr)
        title = engine->hostWidget()->window()->windowTitle();
    if (title.isEmpty())
        title = QCoreApplication::applicationName();
    applicationTitle = title;
    titleBar->setTitle(title);
    titleBar->setFocusPolicy(Qt::NoFocus);
    titleBar->setCloseButtonVisible(true);
    titleBar->addAction(closeAction);
    layout->setWidgetAt(1, titleBar);
    // Has to follow setWidgetAt(), which shows what it is given. updateCaptions() brings the bar
    // back when the tree calls for it.
    titleBar->hide();
    titleBar->installEventFilter(this);
    connect(titleBar, SIGNAL(closeClicked()), this, SLOT(closeDockPanel()));
    layout->invalidate();
    WindowTitleBar *frame2 = WindowTitleBar::get(window);
    frame2->setSysMenuButtonVisible(false);
    // Drawn by the style, whatever it is: no window system draws this
    // frame's caption and buttons here.
    frame2->setStyledFrame(true);
    connect(frame2, &WindowTitleBar::captionDragStarted, this, &DockWindowPrivate::frameCaptionDragged);
    // From the event loop: docking deletes this window, whose frame is
    // still handling the click.
    const QPointer<DockWindow> guard(window);
    connect(
        frame2, &WindowTitleBar::captionDoubleClicked, this,
        [guard] {
            if (!guard.isNull() && guard->orv_d_ptr != nullptr)
                guard->orv_d_ptr->frameCaptionDoubleClicked();
        },
        Qt::QueuedConnection);
    frame2->setVisible(true);
    // Must come after the frame is made above, since captionMinimumWidth() returns 0 for a window
    // without one.
    window->setMinimumWidth(captionMinimumWidth(window));
}

// Returns the width the frame needs for its buttons and borders plus about eight characters of
// title, or 0 when there is no frame or the style gives no usable label. The style is asked to lay
// out a caption 4096 wide: if its label gets 4000, the other parts take 96. With an inset of 14
// and characters averaging 7, the result is 96 + 14 + 56 = 166.
int DockWindowPrivate::captionMinimumWidth(const QWidget *window)
{
    const WindowTitleBar *frame = WindowTitleBar::find(window);
    if (frame == nullptr)
        return 0;
    // What the frame's caption takes besides its label, asked of the style
    // at a width that leaves every part its room.
    const int probe = 4096;
    StyleOptionWindowTitleBar option;
    frame->initStyleOption(&option);
    option.rect.setWidth(probe);
    option.titleRect.setWidth(probe);
    option.windowSize.setWidth(probe);
    const QRect label = window->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, window);
    if (!label.isValid() || label.width() >= probe)
        return 0;
    // Styles draw the title inset in its label (Qt's own seven pixels in
    // from each end), elided to what is left.
    const int inset = 2 * orv_DPIScaled(7, window);
    return probe - label.width() + inset + 8 * QFontMetrics(window->font()).averageCharWidth();
}

bool DockWindowPrivate::holdsDocumentArea() const
{
    if (layoutPanel == nullptr)
        return false;
    // The root may itself be the document area, or have one anywhere below it, so both are tested.
    return layoutPanel->inherits("DockDocumentLayoutPanel")
        || !layoutPanel->findPanels("DockDocumentLayoutPanel", false).isEmpty();
}

bool DockWindowPrivate::rootReportsEmpty() const
{
    if (layoutPanel == nullptr)
        return true;
    if (layoutPanel->isEmpty())
        return true;
    const QList<DockPanelBase *> &children = layoutPanel->panels();
    if (!children.isEmpty()) {
        // A root whose first child is a document area without documents counts as empty, even if
        // the root's own isEmpty() says otherwise.
        if (auto *area = qobject_cast<DockDocumentLayoutPanel *>(children.constFirst()))
            return area->isEmpty();
    }
    return false;
}

void DockWindowPrivate::release()
{
    // A root that still has children, such as empty groups remembered as places to return to, is
    // kept; being empty of panels is not enough.
    if (layoutPanel == nullptr || layoutPanel->childCount() != 0)
        return;
    DockLayoutPanel *root = layoutPanel;
    // Cleared before the layout and the root are told, so whatever they call back already finds
    // the window without a root. The root is let go here, not deleted.
    layoutPanel = nullptr;
    layout->setWidgetAt(0, nullptr);
    root->setDockWindow(nullptr);
}

void DockWindowPrivate::layoutChanged()
{
    // Reset before placeWindow(), which sets it again if the panels supply the rectangle. showAt()
    // reads it later to decide whether its own rectangle still applies.
    geometryFromPanels = false;
    if (layoutPanel != nullptr && !rootReportsEmpty()) {
        updateCaptions(true);
        placeWindow();
    }
    updateMaximizeHint();
}

void DockWindowPrivate::setTitle(const QString &title)
{
    if (window->windowTitle() == title)
        return;
    {
        // Qt would emit windowTitleChanged at once from inside the relayout; the queued call below
        // emits it instead.
        const QSignalBlocker blocker(window);
        window->setWindowTitle(title);
    }
    // Told from the event loop, while the title holds: the title changes in
    // a relayout, which a receiver deleting this window, the manager or the
    // host would pull away from under itself.
    const QPointer<DockWindow> guard(window);
    QMetaObject::invokeMethod(
        window,
        [guard, title] {
            // Titles that were passed over are not announced: when B and then C are set before the
            // event loop runs, the call for B finds C and stays silent, and only C is emitted.
            if (!guard.isNull() && guard->windowTitle() == title)
                Q_EMIT guard->windowTitleChanged(title);
        },
        Qt::QueuedConnection);
}

// Decides which of three places names the contents: the frame, the window's own title bar or each
// panel's title bar. It depends on the number of groups that are not empty and on whether there is
// a document area. With one group and no documents the frame shows the current panel's caption;
// otherwise the window's title bar is shown for several groups or for documents. With show set, a
// hidden window that has a group is also shown.
void DockWindowPrivate::updateCaptions(bool show)
{
    if (layoutPanel == nullptr) {
        titleBar->hide();
        return;
    }
    QList<DockPanelBase *> groups = layoutPanel->findPanels("DockTabbedLayoutPanel", false);
    // Empty remembered groups show nothing and count for nothing.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](DockPanelBase *g) { return static_cast<DockLayoutPanel *>(g)->isEmpty(); }),
                 groups.end());
    const qsizetype n = groups.size();
    const bool documents = holdsDocumentArea();
    for (DockPanelBase *g : std::as_const(groups)) {
        auto *group = static_cast<DockTabbedLayoutPanel *>(g);
        // Must be set before the panels are visited, as the loop below reads it back through
        // isCaptionShown().
        group->setCaptionShown(n != 1);
        for (DockPanelBase *child : group->panels()) {
            auto *panel = qobject_cast<DockWidgetPanel *>(child);
            if (panel == nullptr || qobject_cast<DockDocumentPanel *>(panel) != nullptr)
                continue;
            if (!documents) {
                if (auto *title = qobject_cast<DockTitleBar *>(panel->titleBar()))
                    title->setVisible(true);
            }
            // A single group takes its caption from the window frame.
            const bool caption = group->isCaptionShown() && panel->titleBar() != nullptr;
            QWidget *wrapper = panel->orv_d().titleWrapper;
            // True when the wrapper is not yet as wanted: hidden while a caption is due, or
            // showing while none is. Wrappers already right are left alone, which spares their
            // layouts.
            if (wrapper != nullptr && wrapper->isHidden() == caption) {
                wrapper->setVisible(caption);
                panel->orv_d().layout->invalidate();
            }
        }
        if (n == 1) {
            if (DockWidgetPanel *current = group->currentPanel())
                setTitle(current->caption());
        }
    }
    if (n != 1 && engine != nullptr && engine->dockManager() != nullptr) {
        const QString &title = engine->dockManager()->dockWindowTitle();
        setTitle(title.isEmpty() ? applicationTitle : title);
    }
    // Over a document area the window's own caption names the document at
    // hand: the current one of the group with the focus, else of the first.
    if (documents) {
        DockWidgetPanel *document = nullptr;
        for (DockPanelBase *g : std::as_const(groups)) {
            auto *group = static_cast<DockTabbedLayoutPanel *>(g);
            if (!group->inherits("DockDocumentTabbedLayoutPanel") || group->currentPanel() == nullptr)
                continue;
            // The first document group gives the fallback, and an active group found later
            // replaces it and ends the search.
            if (document == nullptr || group->isActive())
                document = group->currentPanel();
            if (group->isActive())
                break;
        }
        titleBar->setTitle(document != nullptr ? document->caption() : applicationTitle);
    } else {
        titleBar->setTitle(applicationTitle);
    }
    titleBar->setVisible(n > 1 || documents);
    // Without a title bar of its own the frame's caption is the only place
    // to take the window by, and it must dock as that title bar would.
    if (WindowTitleBar *frame = WindowTitleBar::find(window)) {
        const bool single = n == 1 && !documents;
        frame->setCaptionDragDelegated(single);
        const int height = single ? window->style()->pixelMetric(QStyle::PM_TitleBarHeight) : -1;
        // The height is passed on only when it differs from the last one given, since this runs on
        // every relayout. Here -1 stands for a window that is not in the single caption case.
        if (height != frameTitleHeight) {
            frameTitleHeight = height;
            frame->setTitleHeight(height);
            if (frame->isVisible())
                frame->show();
        }
    }
    if (n > 0) {
        layout->invalidate();
        // Laid out at once rather than on the next event, so placeWindow() works with minimum
        // sizes that match the captions just shown or hidden.
        layout->activate();
        // Inside the frame: the caption and border it draws lie in the
        // window's contents margins.
        layout->setGeometry(window->contentsRect());
        // While the frame's close button is closing the panels, each closed one may cause a
        // relayout, which must not bring the hidden window back. closeFromFrame() shows it again
        // if a panel stays.
        if (show && window->isHidden() && !closingFromFrame)
            QMetaObject::invokeMethod(window, "setVisible", Qt::QueuedConnection, Q_ARG(bool, true));
    }
}

// A left press on the window's own title bar starts a docking drag of the whole tree. Without a
// manager or a root the press takes its normal course; while a drag is already running it is
// swallowed.
bool DockWindowPrivate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != titleBar || event->type() != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    DockPanelManager *m = engine != nullptr ? engine->dockManager() : nullptr;
    if (mouse->button() != Qt::LeftButton || m == nullptr || layoutPanel.isNull())
        return QObject::eventFilter(watched, event);
    DockWidgetDragDrop *dragDrop = m->orv_d().dragDrop;
    if (dragDrop == nullptr || dragDrop->isActive())
        return true;
    const QPoint press = layoutPanel->mapFromGlobal(mouse->globalPosition().toPoint());
    // This window may be docked, and so deleted, by the drag.
    DockWidgetDragDrop::dragNow(m, layoutPanel, press);
    // Returns without touching a member, because the window and this object may be gone once the
    // drag ends.
    return true;
}

// Refreshes the captions of the window the panel sits in. Panels outside a dock window, windows
// without contents and an engine being destroyed are passed over.
void DockWindowPrivate::captionsMayHaveChanged(const DockPanelBase *panel)
{
    auto *window = qobject_cast<DockWindow *>(panel->topDockWindow());
    if (window == nullptr)
        return;
    DockWindowPrivate &d = window->orv_d();
    if (d.engine == nullptr || d.engine->destroying || d.layoutPanel.isNull() || d.rootReportsEmpty())
        return;
    d.updateCaptions(true);
}

void DockWindowPrivate::frameCaptionDragged(const QPoint &globalPressPos)
{
    DockPanelManager *m = engine != nullptr ? engine->dockManager() : nullptr;
    DockWidgetDragDrop *dragDrop = m != nullptr ? m->orv_d().dragDrop : nullptr;
    if (dragDrop == nullptr || layoutPanel.isNull() || titleBar->isVisibleTo(window)) {
        // Nothing to dock into, or the window's own title bar docks it:
        // the caption moves the window as any frame would.
        WindowTitleBar::startDrag(window, globalPressPos);
        return;
    }
    if (dragDrop->isActive())
        return;
    const QPoint press = layoutPanel->mapFromGlobal(globalPressPos);
    // This window may be docked, and so deleted, by the drag.
    DockWidgetDragDrop::dragNow(m, layoutPanel, press);
}

void DockWindowPrivate::frameCaptionDoubleClicked()
{
    DockPanelManager *m = engine != nullptr ? engine->dockManager() : nullptr;
    // Everything is looked up afresh, as this runs from the event loop after the click and the
    // tree may have changed. With the window's own title bar showing, a double click on the frame
    // does not dock.
    if (m == nullptr || layoutPanel.isNull() || titleBar->isVisibleTo(window))
        return;
    DockTabbedLayoutPanel *group = nullptr;
    for (DockPanelBase *p : layoutPanel->findPanels("DockTabbedLayoutPanel", false)) {
        if (static_cast<DockLayoutPanel *>(p)->isEmpty())
            continue;
        // A second group that is not empty ends it: the frame's caption stands for one group only,
        // and its current panel must also carry the feature flag.
        if (group != nullptr)
            return;
        group = static_cast<DockTabbedLayoutPanel *>(p);
    }
    DockWidgetPanel *current = group != nullptr ? group->currentPanel() : nullptr;
    if (current == nullptr || !current->features().testFlag(DockWidgetPanel::DockPanelFloatableByCaptionDoubleClick))
        return;
    m->orv_d().dockBack(group, true);
}

int DockWindowPrivate::titleHeight()
{
    return qMax(1, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

// Picks the rectangle in rising order of priority: the window's present one, a pending restored
// one, then a floating rectangle kept by the panels. The last is skipped when the manager's
// options show full contents while dragging.
void DockWindowPrivate::placeWindow()
{
    QRect geometry = pendingGeometry.isValid() ? pendingGeometry : window->geometry();
    if (pendingGeometry.isValid()) {
        // Restored: kept on a screen at the size the contents take, or a
        // window grown to its minimum could push its title bar off the
        // screen, and the next restore would move it.
        geometry.setSize(geometry.size().expandedTo(window->minimumSizeHint()));
        geometry = orvRestoredWindowRect(geometry, titleHeight());
    }
    const DockPanelManager *m = engine != nullptr ? engine->dockManager() : nullptr;
    if (layoutPanel != nullptr && (m == nullptr || !m->options().isDockPanelFullContentsWhileDraggingShown())) {
        QRect fromPanels;
        const QList<DockPanelBase *> found = layoutPanel->findPanels("DockWidgetPanel", false);
        for (DockPanelBase *p : found) {
            DockWidgetPanelPrivate &pd = static_cast<DockWidgetPanel *>(p)->orv_d();
            fromPanels = pd.floatingRect;
            // Used up once read, so a later relayout does not throw the window back to it after
            // the user has moved it.
            if (pd.floatingRect.isValid())
                pd.floatingRect = QRect();
        }
        if (fromPanels.isValid()) {
            geometry = fromPanels;
            geometryFromPanels = true;
        }
    }
    pendingGeometry = QRect();
    if (geometry != window->geometry())
        window->setGeometry(geometry);
    // Keeps the size the window has before it is shown; event() passes it on when a resize is
    // handled.
    if (!window->isVisible())
        lastSize = window->size();
}

// Takes away the maximize button as soon as one panel has a limited maximum size, and gives it
// back when none has. Returns whether the flags changed, so that the caller can show the window
// again if needed.
bool DockWindowPrivate::updateMaximizeHint()
{
    bool fixed = false;
    if (layoutPanel != nullptr) {
        const QList<DockPanelBase *> found = layoutPanel->findPanels("DockWidgetPanel", false);
        for (DockPanelBase *p : found) {
            const QSize max = p->maximumSize();
            // Both values mean "no limit" in Qt, the first for widgets and the second for layouts.
            // A panel with a maximum width of 400 counts as limited.
            const auto limited = [](int value) { return value != 0xFFFFFF && value != 0x7FFFF; };
            if (limited(max.width()) || limited(max.height())) {
                fixed = true;
                break;
            }
        }
    }
    const Qt::WindowFlags flags = window->windowFlags();
    Qt::WindowFlags wanted = flags;
    if (fixed)
        wanted &= ~Qt::WindowMaximizeButtonHint;
    else
        wanted |= Qt::WindowMaximizeButtonHint;
    if (wanted == flags)
        return false;
    // setWindowFlags would hide a shown window and map it again, which a
    // window manager may take for the user closing it: a shown window
    // takes its new hints in place.
    wanted |= Qt::CustomizeWindowHint;
    QWindow *handle = window->windowHandle();
    if (window->isVisible() && handle != nullptr) {
        window->overrideWindowFlags(wanted);
        handle->setFlags(wanted);
    } else {
        window->setWindowFlags(wanted);
    }
    return true;
}

void DockWindowPrivate::closeDockPanel()
{
    if (layoutPanel == nullptr)
        return;
    // Collected first: closing reshapes the tree.
    QList<QPointer<DockWidgetPanel>> panels;
    for (DockPanelBase *p : layoutPanel->findPanels("DockWidgetPanel", false))
        panels.append(static_cast<DockWidgetPanel *>(p));
    // Works on the local list alone, so it can finish even if closing a panel deletes this window.
    // Panels already gone, or without the closable flag, are passed over.
    for (const QPointer<DockWidgetPanel> &panel : std::as_const(panels)) {
        if (!panel.isNull() && panel->features().testFlag(DockWidgetPanel::DockPanelClosable))
            panel->closePanel();
    }
}

void DockWindowPrivate::closeFromFrame(bool withKeyboard)
{
    // Both guards are taken before closing: a handler may delete the window, after which no member
    // may be read.
    const QPointer<DockWindow> self(window);
    const QPointer<DockPanelManager> m(window->dockManager());
    closingFromFrame = true;
    closeDockPanel();
    if (self.isNull())
        return;
    closingFromFrame = false;
    if (!layoutPanel.isNull() && !rootReportsEmpty()) {
        // A panel refused or cannot close: the window stays with it.
        for (DockPanelBase *p : layoutPanel->findPanels("DockWidgetPanel", false)) {
            // One panel still in the tree is enough to keep the window, which the frame has hidden
            // and which is therefore shown again.
            if (static_cast<DockWidgetPanel *>(p)->parentPanel() != nullptr) {
                window->show();
                return;
            }
        }
    }
    // The keyboard went with the window as the frame hid it, before its
    // panels closed: it goes where closing them would have sent it.
    if (withKeyboard && !m.isNull())
        m->orv_d().passKeyboard(window, true);
}

// --- Window ---

static QWidget *hostOf(DockLayoutEngine *engine)
{
    // Runs for the base class initializer, before the private part exists. Without an engine the
    // window is made with no parent.
    return engine != nullptr ? engine->hostWidget() : nullptr;
}

DockWindow::DockWindow(DockLayoutEngine *engine)
    : DockWindowBase(hostOf(engine), Qt::Window)
    , orv_d_ptr(new DockWindowPrivate(this, engine))
{
    setWindowFlags(Qt::Window);
    setBackgroundRole(QPalette::Button);
    orv_d_ptr->init();
}

DockWindow::~DockWindow()
{
    DockWindowPrivate &d = *orv_d_ptr;
    DockLayoutEngine *engine = d.engine;
    // Out of the engine's list first: the relayout below must not reach a
    // window that is going.
    if (engine != nullptr)
        engine->unregisterWindow(this);
    if (DockLayoutPanel *root = d.layoutPanel) {
        if (engine != nullptr && !engine->destroying) {
            // Deleted by the application, the window lets its panels go
            // closed rather than taking them along, and its layout panels go
            // deepest first, so that none is left behind as a place to return
            // to.
            DockUpdateBracket bracket(engine->dockManager());
            QList<QPointer<DockWidgetPanel>> panels;
            for (DockPanelBase *p : root->findPanels("DockWidgetPanel", false))
                panels.append(static_cast<DockWidgetPanel *>(p));
            for (const QPointer<DockWidgetPanel> &panel : std::as_const(panels)) {
                // Setting no parent takes the panel out of the tree, so deleting the layouts below
                // does not delete it. The guarded list is needed because taking one out may have
                // effects on the others.
                if (!panel.isNull())
                    panel->setParentPanel(nullptr);
            }
            QList<QPointer<DockPanelBase>> layouts;
            // Asked again, because taking the panels out may have released or deleted the root.
            if (!d.layoutPanel.isNull()) {
                layouts.append(d.layoutPanel.data());
                for (DockPanelBase *p : d.layoutPanel->findPanels("DockLayoutPanel", false))
                    layouts.append(p);
                d.layoutPanel->orv_d().dockWindow = nullptr;
            }
            d.layoutPanel = nullptr;
            // The root was put in first and its descendants after it, so going from the back
            // deletes the root last. A layout that went along with an earlier one reads as null,
            // which delete ignores.
            for (qsizetype i = layouts.size() - 1; i >= 0; --i)
                delete layouts.at(i).data();
        } else if (!d.layoutPanel.isNull()) {
            d.layoutPanel->orv_d().dockWindow = nullptr;
        }
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

// Builds the levels the rest of the code expects around the panel. A document gets a document area
// and a document group, another widget panel gets a tabbed group, and a layout panel goes straight
// under the new split root. With null the window is left with an empty root.
void DockWindow::initializationWindow(DockPanelBase *panel)
{
    DockWindowPrivate &d = *orv_d_ptr;
    auto *root = new DockSplitLayoutPanel(d.engine);
    DockPanelBase *content = panel;
    if (auto *document = qobject_cast<DockDocumentPanel *>(panel)) {
        auto *area = new DockDocumentLayoutPanel(d.engine);
        auto *group = new DockDocumentTabbedLayoutPanel(d.engine);
        group->setParentPanel(area);
        group->addPanel(document);
        content = area;
    } else if (auto *widgetPanel = qobject_cast<DockWidgetPanel *>(panel)) {
        auto *group = new DockTabbedLayoutPanel(d.engine);
        group->addPanel(widgetPanel);
        content = group;
    }
    // The root is tied to the window before the content is hung into it, so the content joins a
    // tree that already has its window.
    setLayoutPanel(root);
    if (content != nullptr)
        content->setParentPanel(root);
}

void DockWindow::finalizationWindow()
{
    hide();
    orv_d_ptr->release();
}

DockPanelManager *DockWindow::dockManager() const
{
    return orv_d_ptr->engine != nullptr ? orv_d_ptr->engine->dockManager() : nullptr;
}

void DockWindow::showAt(const QRect &rect)
{
    // A rectangle kept by the panels and applied in the last relayout wins over the one passed in.
    if (!orv_d_ptr->geometryFromPanels && rect.isValid())
        setGeometry(rect);
    show();
}

void DockWindow::setPendingGeometry(const QRect &rect)
{
    // Held until the next placeWindow(), which applies it and clears it; an invalid rectangle
    // means there is none.
    orv_d_ptr->pendingGeometry = rect;
}

QSize DockWindow::savedSize() const
{
    return orv_d_ptr->savedSize;
}

void DockWindow::setSavedSize(const QSize &size)
{
    orv_d_ptr->savedSize = size;
}

quint64 DockWindow::serial() const
{
    return orv_d_ptr->serial;
}

bool DockWindow::isActive() const
{
    return orv_d_ptr->active;
}

DockLayoutPanel *DockWindow::layoutPanel() const
{
    return orv_d_ptr->layoutPanel;
}

void DockWindow::setLayoutPanel(DockLayoutPanel *panel)
{
    DockWindowPrivate &d = *orv_d_ptr;
    if (panel == d.layoutPanel)
        return;
    // The old root is let go and hidden, not deleted, so its owner must deal with it. Its link
    // back is cut only if it still names this window.
    if (DockLayoutPanel *old = d.layoutPanel) {
        d.layoutPanel = nullptr;
        d.layout->setWidgetAt(0, nullptr);
        if (old->dockWindow() == this)
            old->orv_d().dockWindow = nullptr;
    }
    if (panel == nullptr)
        return;
    panel->setParentPanel(nullptr);
    panel->setDockWindow(this);
    d.layoutPanel = panel;
    d.layout->setWidgetAt(0, panel);
}

void DockWindow::relayout()
{
    DockWindowPrivate &d = *orv_d_ptr;
    const DockPanelManager *m = dockManager();
    // Inside a bracket the manager's relayout comes back to every window.
    if (m != nullptr && m->orv_d().updateCount > 0)
        return;
    if (d.engine != nullptr && d.engine->destroying)
        return;
    d.layoutChanged();
}

void DockWindow::checkEmpty()
{
    DockWindowPrivate &d = *orv_d_ptr;
    if (d.engine != nullptr && d.engine->destroying)
        return;
    if (d.rootReportsEmpty()) {
        hide();
        d.release();
    }
    // With false the window is not shown from here. After a release there is no root, and the call
    // only hides the title bar.
    d.updateCaptions(false);
}

bool DockWindow::isFloatingWindow() const
{
    return true;
}

void DockWindow::focusChanged(QWidget *, QWidget *newWidget)
{
    DockWindowPrivate &d = *orv_d_ptr;
    // The second test is for a widget in a window of its own, such as a dialog opened from the
    // content: isAncestorOf() stops at window borders, so the widget's parent is tried as well.
    const bool active = newWidget != nullptr
        && (newWidget == this || isAncestorOf(newWidget)
            || (newWidget->parentWidget() != nullptr && isAncestorOf(newWidget->parentWidget())));
    if (active == d.active)
        return;
    d.active = active;
    if (d.layoutPanel == nullptr)
        return;
    const QList<DockPanelBase *> found = d.layoutPanel->findPanels("DockWidgetPanel", false);
    // Only a lone panel has its title bar marked with the window's state; with several, the
    // window's focus does not tell which one is meant.
    if (found.size() == 1) {
        if (auto *title = qobject_cast<DockTitleBar *>(static_cast<DockWidgetPanel *>(found.constFirst())->titleBar()))
            title->setTitleActive(active);
    }
}

bool DockWindow::event(QEvent *event)
{
    DockWindowPrivate *d = orv_d_ptr;
    if (d != nullptr) {
        if (event->type() == QEvent::Resize)
            orvKeepGrownTitleOnScreen(this, static_cast<QResizeEvent *>(event)->oldSize(), d->lastSize,
                                      d->titleHeight());
        if (event->type() == QEvent::Enter) {
            // Changing the flags may have hidden the window, so it is shown again, provided it
            // still holds a panel.
            if (d->updateMaximizeHint() && d->layoutPanel != nullptr
                && !d->layoutPanel->findPanels("DockWidgetPanel", false).isEmpty())
                show();
        } else if (event->type() == QEvent::WindowActivate && d->engine != nullptr) {
            d->engine->raiseWindow(this);
        } else if (event->type() == QEvent::ShortcutOverride) {
            // No widget here claimed the key: the shortcut map reads it next,
            // and finds the host's shortcuts here as well.
            if (d->shortcutRelay == nullptr)
                d->shortcutRelay = new DockShortcutRelay(this);
            d->shortcutRelay->sync();
        }
    }
    return DockWindowBase::event(event);
}

void DockWindow::closeEvent(QCloseEvent *event)
{
    // The frame hides the window as it closes; its panels are closed from
    // the event loop, out of Qt's close handling: the content and the
    // handlers asked may delete the panel, this window or its host.
    event->accept();
    DockWindowPrivate *d = orv_d_ptr;
    if (d == nullptr || d->layoutPanel.isNull())
        return;
    const QPointer<DockWindow> guard(this);
    // Noted now, because the window is hidden and no longer active by the time the queued call
    // runs.
    const bool withKeyboard = QApplication::activeWindow() == this;
    QMetaObject::invokeMethod(
        this,
        [guard, withKeyboard] {
            if (!guard.isNull() && guard->orv_d_ptr != nullptr)
                guard->orv_d_ptr->closeFromFrame(withKeyboard);
        },
        Qt::QueuedConnection);
}

void DockWindow::paintEvent(QPaintEvent *)
{
}

void DockWindow::moveEvent(QMoveEvent *event)
{
    DockWindowBase::moveEvent(event);
    DockPanelManager *m = dockManager();
    DockWidgetDragDrop *dragDrop = m != nullptr ? m->orv_d().dragDrop : nullptr;
    // While this is the window being dragged, its moves drive the drag: the cursor's position, not
    // the window's, is passed on.
    if (dragDrop != nullptr && dragDrop->isDragging() && dragDrop->dragWindow == this)
        dragDrop->moveDrag(DockWidgetDragDrop::cursorPos());
}
