/*
 * Implements a dockable panel: a widget holding one content widget and an optional title bar,
 * which its manager can dock, float, auto-hide or close. A two-slot layout places content (slot 0)
 * and title wrapper (slot 1), while the private part holds the actions, menu, caption and feature
 * bits. State changes are handed to the manager and layout engine rather than done here. A press
 * on the title is filtered by the wrapper, which stores the press point and has the panel grab the
 * mouse; the panel's own move and release handlers then start or end the drag. Many calls can
 * reach receivers that delete the panel, so code that goes on afterwards holds a QPointer or works
 * from locals.
 */
#include "dockwidgetpanel.h"
#include "dockwidgetpanel_p.h"
#include "dockcaption_p.h"

#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockpaneloptions.h"
#include "docktabbedlayoutpanel_p.h"
#include "docktitlebar.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwindow.h"
#include "dockwindow_p.h"
#include "dockwindowbase.h"

#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

// --- Layout ---

DockWidgetPanelLayout::DockWidgetPanelLayout(QWidget *parent)
    : QLayout(parent)
{
    // With this constraint Qt copies minimumSize() and maximumSize() onto the panel itself, so the
    // limits of the content and title become limits of the panel.
    setSizeConstraint(QLayout::SetMinAndMaxSize);
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass. Only the layout items go here; the widgets in them
// belong to their parent widget.
DockWidgetPanelLayout::~DockWidgetPanelLayout()
{
    delete m_items[0];
    delete m_items[1];
}

// QLayout demands this override, but an item arriving here does not say which of the two slots it
// is meant for, so nothing is stored.
void DockWidgetPanelLayout::addItem(QLayoutItem *)
{
    qWarning("DockWidgetPanelLayout::addItem(): please use DockWidgetPanelLayout::setWidget()");
}

// The index counts filled slots, not slot numbers: with a title but no content, itemAt(0) returns
// the title's item. Loops over the layout end on the nullptr returned past the last filled slot.
QLayoutItem *DockWidgetPanelLayout::itemAt(int index) const
{
    int filled = 0;
    for (QLayoutItem *item : m_items) {
        if (item == nullptr)
            continue;
        if (filled == index)
            return item;
        ++filled;
    }
    return nullptr;
}

// Uses the same filled-slot index as itemAt(). The slot is emptied and the item passes to the
// caller, who must delete it; the other slot keeps its number, so a title stays in slot 1 when the
// content is taken.
QLayoutItem *DockWidgetPanelLayout::takeAt(int index)
{
    int filled = 0;
    for (QLayoutItem *&item : m_items) {
        if (item == nullptr)
            continue;
        if (filled == index) {
            QLayoutItem *taken = item;
            item = nullptr;
            invalidate();
            return taken;
        }
        ++filled;
    }
    return nullptr;
}

int DockWidgetPanelLayout::count() const
{
    return (m_items[0] != nullptr ? 1 : 0) + (m_items[1] != nullptr ? 1 : 0);
}

// Takes a fixed slot, 0 for content or 1 for title, unlike the index of itemAt(). The slot is not
// range checked.
QWidget *DockWidgetPanelLayout::widgetAt(int slot) const
{
    return m_items[slot] != nullptr ? m_items[slot]->widget() : nullptr;
}

// Replaces what a slot holds. The old widget is hidden but neither deleted nor reparented, so its
// owner still decides its fate; a null widget just empties the slot.
void DockWidgetPanelLayout::setWidgetAt(int slot, QWidget *widget)
{
    if (QLayoutItem *old = m_items[slot]) {
        if (old->widget() != nullptr)
            old->widget()->hide();
        // Cleared before the item is deleted, so that itemAt() and takeAt() can never find a
        // dangling item.
        m_items[slot] = nullptr;
        delete old;
    }
    if (widget != nullptr) {
        addChildWidget(widget);
        m_items[slot] = new QWidgetItemV2(widget);
        widget->show();
    }
    invalidate();
}

// Turns a content size into a panel size by adding the frame on both sides and the title along one
// axis, then applies the panel's own limits. With content 200x100, frame 1 and a title hint 20
// high, a horizontal title gives 202x122. A negative width or height means "no value" and passes
// through the first steps unchanged.
QSize DockWidgetPanelLayout::sizeFromContent(const QSize &content, bool maximum) const
{
    QWidget *panel = parentWidget();
    QWidget *title = widgetAt(1);
    const QSize titleMin = title != nullptr ? title->minimumSizeHint() : QSize(0, 0);
    const QSize titleHint = title != nullptr ? title->sizeHint() : QSize(0, 0);
    QSize s = content;
    const int frame = panel != nullptr ? panel->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, panel)
                                       : 0;
    // Adds in 64 bits and caps the result, so an unlimited maximum stays at QWIDGETSIZE_MAX
    // instead of growing past it. A value of -1 stays -1.
    const auto grow = [](int value, int by) -> int {
        if (value < 0)
            return -1;
        return int(qMin<qint64>(QWIDGETSIZE_MAX, qint64(value) + by));
    };
    // Across the title, the content must be at least as wide as the title's minimum; along the
    // other axis the title's hint is added. A vertical title swaps the two axes.
    if (!verticalTitle) {
        if (s.width() >= 0)
            s.setWidth(qMax(s.width(), titleMin.width()));
        if (s.height() >= 0)
            s.setHeight(qMax(s.height(), 0));
        s = QSize(grow(s.width(), 2 * frame), grow(s.height(), 2 * frame + qMax(0, titleHint.height())));
    } else {
        if (s.height() >= 0)
            s.setHeight(qMax(s.height(), titleMin.height()));
        if (s.width() >= 0)
            s.setWidth(qMax(s.width(), 0));
        s = QSize(grow(s.width(), 2 * frame + qMax(0, titleHint.width())), grow(s.height(), 2 * frame));
    }
    if (panel != nullptr) {
        // The panel's limits include the layout margins, so these come off before the comparison.
        const QMargins m = contentsMargins();
        const QSize panelMax = panel->maximumSize() - QSize(m.left() + m.right(), m.top() + m.bottom());
        const QSize panelMin = panel->minimumSize() - QSize(m.left() + m.right(), m.top() + m.bottom());
        if (panel->maximumWidth() < QWIDGETSIZE_MAX && s.width() >= 0)
            s.setWidth(qMin(s.width(), panelMax.width()));
        if (panel->maximumHeight() < QWIDGETSIZE_MAX && s.height() >= 0)
            s.setHeight(qMin(s.height(), panelMax.height()));
        // Applied after the maximum, so the minimum wins when the two conflict. It also replaces a
        // -1: an empty panel with a minimum width of 50 and no margins gets 50 here.
        if (panel->minimumWidth() > 0)
            s.setWidth(qMax(s.width(), panelMin.width()));
        if (panel->minimumHeight() > 0)
            s.setHeight(qMax(s.height(), panelMin.height()));
    }
    Q_UNUSED(maximum)
    return s;
}

// Without content both sides start at -1, so the title and frame add nothing and the hint stays
// invalid unless the panel has a minimum of its own.
QSize DockWidgetPanelLayout::sizeHint() const
{
    QWidget *content = widgetAt(0);
    return sizeFromContent(content != nullptr ? content->sizeHint() : QSize(-1, -1), false);
}

// Starts from 0x0 rather than -1 when there is no content, so the title and frame still count
// towards the minimum. For content, it is the minimum set on the widget that is used, not its
// minimumSizeHint().
QSize DockWidgetPanelLayout::minimumSize() const
{
    QWidget *content = widgetAt(0);
    return sizeFromContent(content != nullptr ? content->minimumSize() : QSize(0, 0), false);
}

// An empty panel is limited only by its own maximum; the title does not restrict it.
QSize DockWidgetPanelLayout::maximumSize() const
{
    QWidget *content = widgetAt(0);
    if (content == nullptr)
        return parentWidget() != nullptr ? parentWidget()->maximumSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return sizeFromContent(content->maximumSize(), true);
}

// Gives the title a strip as thick as its hint and the content the rest. For a 300x200 rect at the
// origin and a hint 20 high, the title gets 300x20 and the content the 180 rows below it.
void DockWidgetPanelLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (qobject_cast<DockWidgetPanel *>(parentWidget()) == nullptr)
        return;
    // The wrapper's hint is nothing while its title is hidden (a tool panel
    // among the documents, whose tab stands for its caption).
    QWidget *title = widgetAt(1);
    const QSize hint = title != nullptr && !title->isHidden() ? title->sizeHint() : QSize(0, 0);
    QRect titleRect;
    QRect contentRect = rect;
    if (!verticalTitle) {
        titleRect = QRect(0, 0, rect.width(), qMax(0, hint.height()));
        contentRect.setTop(contentRect.top() + titleRect.height());
    } else {
        titleRect = QRect(0, 0, qMax(0, hint.width()), rect.height());
        contentRect.setLeft(contentRect.left() + titleRect.width());
    }
    // A hidden title still gets its rectangle, with zero thickness, so the content fills the whole
    // area.
    if (m_items[1] != nullptr)
        m_items[1]->setGeometry(titleRect);
    if (m_items[0] != nullptr)
        m_items[0]->setGeometry(contentRect);
}

// --- Title bar wrapper ---

TitleBarWrapper::TitleBarWrapper(DockWidgetPanel *panel, DockPanelManager *manager)
    : QWidget(panel)
    , m_panel(panel)
    , m_manager(manager)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Deletes whichever title is installed at that moment. A title already swapped out is no longer
// known here.
TitleBarWrapper::~TitleBarWrapper()
{
    delete m_title;
}

// Installs a title widget and takes it as a child. The previous one loses its event filter and is
// hidden, but is not deleted: a caller that is done with it must delete it, as setFeatures() does.
void TitleBarWrapper::setTitleWidget(QWidget *widget)
{
    if (m_title != nullptr) {
        m_title->removeEventFilter(this);
        m_title->hide();
    }
    m_title = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        widget->installEventFilter(this);
        // Sized at once, because resizeEvent() only runs when the wrapper itself changes size.
        widget->setGeometry(rect());
        widget->show();
    }
    updateGeometry();
}

// Reports 0x0 when there is no title or when the title or wrapper is hidden. The layout adds this
// to the content's size, so a hidden title takes no room.
QSize TitleBarWrapper::minimumSizeHint() const
{
    if (m_title == nullptr || isHidden() || m_title->isHidden())
        return QSize(0, 0);
    return m_title->minimumSizeHint();
}

// The hint equals the minimum, which keeps the title strip at its least thickness even though the
// wrapper's size policy would let it expand.
QSize TitleBarWrapper::sizeHint() const
{
    return minimumSizeHint();
}

void TitleBarWrapper::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // A title widget deleted elsewhere gives its room back to the content.
    if (event->removed())
        updateGeometry();
}

void TitleBarWrapper::resizeEvent(QResizeEvent *)
{
    if (m_title != nullptr)
        m_title->setGeometry(rect());
}

// Watches the title widget for three things: its first need of a menu, its being hidden or shown,
// and left presses or double clicks, which become drags or docking commands. Returning true keeps
// the event from the title; other buttons go on to it.
bool TitleBarWrapper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The title shows the menu button: the menu must exist before a click.
    // Made from the event loop: handing the menu to its action tells of the
    // change, and a receiver deleting the panel inside Qt's show would pull
    // the title away from under it.
    if (watched == m_title && type == QEvent::Show) {
        const QPointer<DockWidgetPanel> guard(m_panel);
        QMetaObject::invokeMethod(
            &m_panel->orv_d(),
            [guard] {
                if (!guard.isNull())
                    guard->orv_d().ensureMenu();
            },
            Qt::QueuedConnection);
    }
    // A title hidden or shown again gives its room to the content, or takes it back.
    if (watched == m_title && (type == QEvent::HideToParent || type == QEvent::ShowToParent)) {
        updateGeometry();
        m_panel->orv_d().layout->invalidate();
    }
    if (watched != m_title || !isVisible() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
        return QWidget::eventFilter(watched, event);
    DockWidgetPanelPrivate &d = m_panel->orv_d();
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(m_panel->parentPanel());
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return QWidget::eventFilter(watched, event);
        if (group != nullptr)
            group->focusCurrentPanel();
        DockPanelManager *manager = m_panel->dockManager();
        DockWidgetDragDrop *dragDrop = manager != nullptr ? manager->orv_d().dragDrop : nullptr;
        if (dragDrop == nullptr)
            return true;
        // Stored in panel coordinates because the panel grabs the mouse below, and its
        // mouseMoveEvent() subtracts this point from positions in the same coordinates.
        const QPoint press = m_panel->mapFromGlobal(mouse->globalPosition().toPoint());
        // A caption that stands for its floating window moves the window
        // at once.
        if (auto *window = qobject_cast<DockWindow *>(m_panel->topDockWindow())) {
            // Slot 1 of the floating window's layout is its title. When that is missing or hidden,
            // this caption is the only handle for moving the window.
            QWidget *windowTitle = window->orv_d().layout != nullptr ? window->orv_d().layout->widgetAt(1) : nullptr;
            if (window->layoutPanel() != nullptr && (windowTitle == nullptr || windowTitle->isHidden())) {
                DockWidgetDragDrop::dragNow(manager, window->layoutPanel(), press);
                return true;
            }
        }
        if (dragDrop->isActive())
            return true;
        // Dragging starts only once the pointer leaves the start distance.
        d.pressPoint = press;
        // A tab group is dragged as a whole; a panel without a group is dragged alone.
        dragDrop->prepareDrag(group != nullptr ? static_cast<DockPanelBase *>(group) : m_panel);
        // With the grab, moves and the release reach the panel even when the pointer leaves the
        // title. mouseMoveEvent() or mouseReleaseEvent() gives it back.
        m_panel->grabMouse();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || group == nullptr || group->currentPanel() == nullptr
            || m_manager == nullptr)
            return QWidget::eventFilter(watched, event);
        // An auto-hide group leaves that state on a double click only if its current panel has
        // both features; with either missing, the event goes on to the title.
        if (group->orv_d().isAutoHide()) {
            const DockWidgetPanel::DockPanelFeatures f = group->currentPanel()->features();
            if (!f.testFlag(DockWidgetPanel::DockPanelHideable)
                || !f.testFlag(DockWidgetPanel::DockPanelFloatableByCaptionDoubleClick))
                return QWidget::eventFilter(watched, event);
        }
        m_manager->orv_d().dockBack(group, true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Private part ---

DockWidgetPanelPrivate::DockWidgetPanelPrivate(DockLayoutEngine *engine)
    : DockPanelBasePrivate(engine)
{
    // Taken from the engine once, so a private part made without an engine has no manager and its
    // title wrapper gets none either.
    ownerManager = engine != nullptr ? engine->dockManager() : nullptr;
}

DockWidgetPanelPrivate::~DockWidgetPanelPrivate() = default;

// Auto-hide is a state of the parent, not of the panel, so a closed panel is never auto-hidden.
bool DockWidgetPanelPrivate::isAutoHide() const
{
    return parentPanel != nullptr && parentPanel->orv_d().isAutoHide();
}

// Cleans the layout's limits for the caller: a negative minimum becomes 0, and a negative maximum,
// which means "no value", becomes QWIDGETSIZE_MAX.
void DockWidgetPanelPrivate::sizeLimits(QSize &minimum, QSize &maximum) const
{
    minimum = layout->minimumSize().expandedTo(QSize(0, 0));
    maximum = layout->maximumSize();
    if (maximum.width() < 0)
        maximum.setWidth(QWIDGETSIZE_MAX);
    if (maximum.height() < 0)
        maximum.setHeight(QWIDGETSIZE_MAX);
}

// Builds the standard title bar and installs it, which also gives it its parent. initPanel() must
// have made the three actions first. The bar gets the panel's own feature bits, without those that
// features() adds from the manager's options.
DockTitleBar *DockWidgetPanelPrivate::createTitleBar()
{
    auto *titleBar = new DockTitleBar(nullptr);
    panel()->setTitleBar(titleBar);
    titleBar->setIcon(icon);
    titleBar->addAction(positionAction);
    titleBar->addAction(pinAction);
    titleBar->addAction(closeAction);
    titleBar->setTitle(caption);
    titleBar->setFeatures(DockWidgetPanel::DockPanelFeatures(features));
    return titleBar;
}

void DockWidgetPanelPrivate::init()
{
    DockPanelBasePrivate::init();
    owner->setFocusPolicy(Qt::StrongFocus);
}

// Makes the wrapper on first need and puts it in slot 1, so panels without a title carry no extra
// widget. The layout must exist by then.
TitleBarWrapper *DockWidgetPanelPrivate::ensureTitleWrapper()
{
    if (titleWrapper == nullptr) {
        titleWrapper = new TitleBarWrapper(panel(), ownerManager);
        layout->setWidgetAt(1, titleWrapper);
    }
    return titleWrapper;
}

// Called from the constructor bodies of the panel, since the layout and actions need the panel as
// their parent. The order matters: the layout before the wrapper, and the actions before
// createTitleBar(), which adds them to the bar.
void DockWidgetPanelPrivate::initPanel()
{
    DockWidgetPanel *p = panel();
    layout = new DockWidgetPanelLayout(p);
    const bool withTitle = madeWithTitleBar();
    if (withTitle)
        ensureTitleWrapper();
    frameStyle = 22;

    const auto tr = [](const char *s) { return DockPanelManager::tr_compatible(s); };
    positionAction = new QAction(tr("Window Position"), p);
    positionAction->setProperty("Type_Button", 2);
    pinAction = new QAction(QObject::tr("Auto Hide"), p);
    pinAction->setProperty("Type_Button", 1);
    // The Window Position commands run once their menu has closed: their
    // handlers may delete the panel, and with it the menu.
    floatAction = new QAction(tr("&Float"), p);
    connect(floatAction, &QAction::triggered, this, &DockWidgetPanelPrivate::floatingChanged, Qt::QueuedConnection);
    dockAction = new QAction(tr("Doc&k"), p);
    connect(dockAction, &QAction::triggered, this, &DockWidgetPanelPrivate::dockableChanged, Qt::QueuedConnection);
    autoHideAction = new QAction(tr("&Auto Hide"), p);
    connect(autoHideAction, &QAction::triggered, this, &DockWidgetPanelPrivate::autoHideChanged, Qt::QueuedConnection);
    hideAction = new QAction(tr("&Hide"), p);
    connect(hideAction, &QAction::triggered, this, &DockWidgetPanelPrivate::hideChanged, Qt::QueuedConnection);
    closeAction = new QAction(tr("Close"), p);
    closeAction->setProperty("Type_Button", 0);
    visibleAction = new QAction(orvLiteralCaption(caption), p);
    visibleAction->setMenuRole(QAction::NoRole);
    visibleAction->setCheckable(true);
    visibleAction->setChecked(parentPanel != nullptr);
    // Connected to triggered, not toggled: checkActions() and event() call setChecked() to mirror
    // the state, and this must not be taken for a user's wish to show or close the panel. Unlike
    // the menu's commands, it runs directly.
    connect(visibleAction, &QAction::triggered, this, &DockWidgetPanelPrivate::visibleChanged);

    if (withTitle)
        createTitleBar();
}

QMenu *DockWidgetPanelPrivate::ensureMenu()
{
    // Built on first use: most panels never open it, and every widget made
    // up front costs again when the panel goes.
    if (menuMade)
        return menu;
    // A separate flag rather than a null test on the pointer: a menu that has been deleted since
    // is not rebuilt, and a menu given through setMenuButton() is not replaced.
    menuMade = true;
    DockWidgetPanel *p = panel();
    menu = new QMenu(p);
    menu->addAction(floatAction);
    menu->addAction(dockAction);
    menu->addAction(autoHideAction);
    menu->addAction(hideAction);
    // The enabled and visible states are worked out each time the menu opens, so state changes
    // need not keep these actions up to date.
    connect(menu.data(), &QMenu::aboutToShow, this, &DockWidgetPanelPrivate::updateActions);
    // Last: the action tells of its new menu (changed), and a receiver may
    // delete the panel, and the menu with it.
    const QPointer<QMenu> made = menu;
    // Works from the local pointer, because the member may be gone once setMenu() has told its
    // receivers. The returned pointer is then null.
    positionAction->setMenu(made);
    return made.data();
}

// Keeps the id and the object name equal. A panel known to the engine needs its consent to rename;
// before registration the id is simply taken. The signal blockers keep objectNameChanged quiet
// while the name follows the id.
void DockWidgetPanelPrivate::setId(const QString &newId)
{
    if (engine != nullptr && engine->panels.contains(owner) && !engine->renamePanelId(owner, id, newId)) {
        // A refused id leaves the object name equal to the id.
        if (owner->objectName() != id) {
            const QSignalBlocker blocker(owner);
            owner->setObjectName(id);
        }
        return;
    }
    DockPanelBasePrivate::setId(newId);
    if (owner->objectName() != newId) {
        const QSignalBlocker blocker(owner);
        owner->setObjectName(newId);
    }
}

int DockWidgetPanelPrivate::allowedAreas() const
{
    return allowedAreaBits;
}

// Features decide whether a command is visible, and the current state whether it is enabled. For a
// floating panel, docked is false, so Float and Auto Hide are greyed while Dock and Hide can be
// used; for a closed panel all four are disabled.
void DockWidgetPanelPrivate::updateActions()
{
    DockWidgetPanel *p = panel();
    const DockWidgetPanel::DockPanelFeatures f = p->features();
    const bool hasParent = parentPanel != nullptr;
    const bool docked = hasParent && !p->isAutoHide() && !p->isFloat();
    floatAction->setEnabled(docked);
    floatAction->setVisible(f.testFlag(DockWidgetPanel::DockPanelFloatable));
    dockAction->setEnabled(hasParent && (p->isFloat() || p->isAutoHide()));
    dockAction->setVisible(true);
    autoHideAction->setEnabled(docked);
    autoHideAction->setVisible(f.testFlag(DockWidgetPanel::DockPanelHideable));
    hideAction->setEnabled(hasParent);
    hideAction->setVisible(f.testFlag(DockWidgetPanel::DockPanelClosable));
}

void DockWidgetPanelPrivate::checkActions()
{
    visibleAction->setChecked(parentPanel != nullptr);
}

void DockWidgetPanelPrivate::autoHideChanged(bool)
{
    if (DockPanelManager *m = manager())
        m->setDockPanelAutoHide(panel(), true);
}

void DockWidgetPanelPrivate::floatingChanged(bool)
{
    if (DockPanelManager *m = manager())
        m->orv_d().floatTakingKeyboard(panel());
}

void DockWidgetPanelPrivate::dockableChanged(bool)
{
    DockPanelManager *m = manager();
    if (m != nullptr && (panel()->isFloat() || panel()->isAutoHide()))
        m->orv_d().dockPanelBack(panel(), true);
}

void DockWidgetPanelPrivate::hideChanged(bool)
{
    if (DockPanelManager *m = manager())
        m->closeDockPanel(panel());
}

// Here checked is the state after the click. An auto-hidden panel has a parent, so its entry is
// ticked and a click passes false; it is still shown rather than closed, and so is a panel that is
// placed but hidden.
void DockWidgetPanelPrivate::visibleChanged(bool checked)
{
    DockPanelManager *m = manager();
    if (m == nullptr)
        return;
    if (panel()->isAutoHide() || panel()->isHidden() || checked)
        m->showDockPanel(panel(), true);
    else
        m->closeDockPanel(panel());
}

// --- Panel ---

static DockLayoutEngine *engineOf(DockPanelManager *manager)
{
    return manager != nullptr ? manager->orv_d().layoutEngine : nullptr;
}

// The private part is made first, with the engine of the manager or none. Registration comes last,
// when the layout and actions exist.
DockWidgetPanel::DockWidgetPanel(DockPanelManager *manager)
    : DockPanelBase(*new DockWidgetPanelPrivate(engineOf(manager)))
{
    orv_d().initPanel();
    if (orv_d().engine != nullptr)
        orv_d().engine->registerPanel(this);
}

// Delegates first, because setCaption() uses the visible action and the title bar that initPanel()
// makes.
DockWidgetPanel::DockWidgetPanel(const QString &caption, DockPanelManager *manager)
    : DockWidgetPanel(manager)
{
    setCaption(caption);
}

// For subclasses with their own private part. That part already carries its engine, so the manager
// argument is not needed.
DockWidgetPanel::DockWidgetPanel(DockWidgetPanelPrivate &d, DockPanelManager *)
    : DockPanelBase(d)
{
    d.initPanel();
    if (d.engine != nullptr)
        d.engine->registerPanel(this);
}

DockWidgetPanel::~DockWidgetPanel()
{
    DockWidgetPanelPrivate &d = orv_d();
    DockPanelManager *m = dockManager();
    // While the engine (and so its manager) is being destroyed, nothing is
    // called back: the engine detaches and deletes its panels itself.
    if (d.engine != nullptr && !d.engine->destroying) {
        // Forgotten first, so that the relayout on leaving also drops the
        // group that only this panel remembered.
        d.engine->unregisterPanel(this);
        if (m != nullptr) {
            // The handlers run while it leaves must not be told about a panel
            // that is being destroyed.
            DockPanelManagerPrivate &md = m->orv_d();
            if (md.activePanel == this)
                md.activePanel = nullptr;
            if (md.activeDocument == this)
                md.activeDocument = nullptr;
            m->removeDockPanel(this);
        }
    } else if (d.parentPanel != nullptr) {
        // Reached without an engine or while the engine is being destroyed: the panel only leaves
        // its parent, with no manager call.
        d.parentPanel->removeChildPanel(this);
        d.parentPanel = nullptr;
    }
    // While the engine is being destroyed, this is the one place where the panel is unregistered;
    // on the ordinary path it has already been done above.
    if (d.engine != nullptr)
        d.engine->unregisterPanel(this);
}

DockWidgetPanelPrivate &DockWidgetPanel::orv_d()
{
    return static_cast<DockWidgetPanelPrivate &>(DockPanelBase::orv_d());
}

const DockWidgetPanelPrivate &DockWidgetPanel::orv_d() const
{
    return static_cast<const DockWidgetPanelPrivate &>(DockPanelBase::orv_d());
}

QWidget *DockWidgetPanel::widget() const
{
    return orv_d().content;
}

bool DockWidgetPanel::isValid() const
{
    return orv_d().content != nullptr;
}

// Makes the widget the panel's content and focus proxy. Null is ignored, so content cannot be
// removed this way. Previous content is hidden and remains a child of the panel.
void DockWidgetPanel::setWidget(QWidget *widget)
{
    DockWidgetPanelPrivate &d = orv_d();
    if (widget == nullptr)
        return;
    if (auto *frame = qobject_cast<QFrame *>(widget)) {
        // With 16 the shape bits (16 & 0x0f) are 0, so initStyleOption() adds no shape around
        // content that draws its own frame. A QFrame without a frame leaves the current value as
        // it is.
        if (frame->frameShape() != QFrame::NoFrame)
            d.frameStyle = 16;
    } else {
        d.frameStyle = 22;
    }
    if (d.content != nullptr && d.content != widget)
        d.content->hide();
    d.content = widget;
    widget->setParent(this);
    widget->show();
    setFocusProxy(widget);
    d.layout->setWidgetAt(0, widget);
}

// Picks the widget that should get the keyboard: the one that last had it, then the content
// itself, then the first Tab stop inside it, and finally the content regardless. Without content,
// or when the content has been moved to another parent, it is the panel.
QWidget *DockWidgetPanelPrivate::focusTarget() const
{
    QWidget *top = content.data();
    if (top == nullptr || top->parentWidget() != owner)
        return owner;
    const auto takes = [top](const QWidget *w) {
        // Uses isVisibleTo() rather than isVisible(), so a child counts even while the panel is
        // not on screen; only a child hidden within the content is passed over.
        return w->isEnabled() && w->focusPolicy() != Qt::NoFocus
            && (w == top || (top->isAncestorOf(w) && w->isVisibleTo(top)));
    };
    if (const QWidget *last = lastFocus.data(); last != nullptr && takes(last))
        return lastFocus.data();
    // Content that takes focus by click alone lacks the TabFocus bit, so a Tab stop inside it is
    // preferred.
    if ((top->focusPolicy() & Qt::TabFocus) != 0 && top->isEnabled())
        return top;
    // The chain runs through the whole window and back to the content.
    for (QWidget *w = top->nextInFocusChain(); w != nullptr && w != top; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && takes(w))
            return w;
    }
    return top;
}

// Gives the keyboard to focusTarget() and, if asked, activates the window. A hidden or minimized
// window is left alone, as is one behind a modal dialog. If the modal widget is in the panel's own
// window, activation goes ahead.
void DockWidgetPanelPrivate::focusContent(bool activate)
{
    // Receivers of the focus may delete the panel.
    const QPointer<QWidget> self(owner);
    QWidget *target = focusTarget();
    target->setFocus(Qt::OtherFocusReason);
    if (!activate || self.isNull())
        return;
    QWidget *window = owner->window();
    // A modal dialog of the application keeps the keyboard until it closes.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->window() != window)
        return;
    if (window->isVisible() && !window->isMinimized() && QApplication::activeWindow() != window)
        window->activateWindow();
}

// Remembers the focused widget in the innermost panel around it, for focusTarget() to use later.
// For an edit inside a form that is a panel's content, the walk goes from edit to form, finds the
// panel as parent and stores the edit. Focus in the title part is not stored, and the walk stops
// at a window, so a dialog opened from the content does not count.
void DockWidgetPanelPrivate::noteFocus(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        auto *panel = qobject_cast<DockWidgetPanel *>(w->parentWidget());
        if (panel == nullptr)
            continue;
        DockWidgetPanelPrivate &d = panel->orv_d();
        if (w == d.content)
            d.lastFocus = widget;
        return;
    }
}

QWidget *DockWidgetPanel::titleBar() const
{
    const TitleBarWrapper *wrapper = orv_d().titleWrapper;
    return wrapper != nullptr ? wrapper->titleWidget() : nullptr;
}

// Removing a title from a panel that never had one must not create the wrapper, hence the early
// return. The old title is not deleted here.
void DockWidgetPanel::setTitleBar(QWidget *widget)
{
    DockWidgetPanelPrivate &d = orv_d();
    if (widget == nullptr && d.titleWrapper == nullptr)
        return;
    d.ensureTitleWrapper()->setTitleWidget(widget);
    d.layout->invalidate();
}

QString DockWidgetPanel::caption() const
{
    return orv_d().caption;
}

// The new text is stored before anyone is told, so receivers that ask for the caption read the new
// one. Title bars that are not a DockTitleBar are left unchanged.
void DockWidgetPanel::setCaption(const QString &caption)
{
    DockWidgetPanelPrivate &d = orv_d();
    if (caption == d.caption)
        return;
    d.caption = caption;
    // The View menu's entry reads the caption; a receiver told of its new
    // text may delete the panel.
    const QPointer<DockWidgetPanel> self(this);
    d.visibleAction->setText(orvLiteralCaption(caption));
    if (self.isNull())
        return;
    if (auto *titleBar = qobject_cast<DockTitleBar *>(this->titleBar()))
        titleBar->setTitle(caption);
    if (auto *parent = qobject_cast<DockLayoutPanel *>(parentPanel()))
        parent->updatePanelProperties(this);
}

QIcon DockWidgetPanel::icon() const
{
    return orv_d().icon;
}

void DockWidgetPanel::setIcon(const QIcon &icon)
{
    DockWidgetPanelPrivate &d = orv_d();
    d.icon = icon;
    if (auto *titleBar = qobject_cast<DockTitleBar *>(this->titleBar()))
        titleBar->setIcon(icon);
    if (auto *parent = qobject_cast<DockLayoutPanel *>(parentPanel()))
        parent->updatePanelProperties(this);
}

// Combines the panel's own bits with the manager's options. A feature switched on in the options
// therefore cannot be switched off for a single panel, and a panel without a manager has no
// features.
DockWidgetPanel::DockPanelFeatures DockWidgetPanel::features() const
{
    const DockPanelManager *m = dockManager();
    if (m == nullptr)
        return NoDockPanelFeatures;
    return DockPanelFeatures(orv_d().features) | m->options().features();
}

// Stores the panel's own bits and adds or removes the title bar to match DockPanelNoCaption. The
// signal carries these own bits, not the combined set that features() returns.
void DockWidgetPanel::setFeatures(DockPanelFeatures features)
{
    DockWidgetPanelPrivate &d = orv_d();
    const int f = int(features) & DockPanelFeatureMask;
    if (f == d.features)
        return;
    d.features = f;
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(parentPanel());
    auto *titleBar = qobject_cast<DockTitleBar *>(this->titleBar());
    if ((f & DockPanelNoCaption) != 0 && this->titleBar() != nullptr) {
        // The group is disconnected while titleBar() still returns the old bar. The bar then
        // leaves the wrapper before it is deleted.
        if (group != nullptr)
            group->orv_d().connectTitleBar(this, false);
        QWidget *old = this->titleBar();
        setTitleBar(nullptr);
        delete old;
        titleBar = nullptr;
    } else if ((f & DockPanelNoCaption) == 0 && this->titleBar() == nullptr && !inherits("DockDocumentPanel")) {
        // A document's tab stands for its title bar: it gets none.
        titleBar = d.createTitleBar();
        if (group != nullptr)
            group->orv_d().connectTitleBar(this, true);
        const DockPanelManager *m = dockManager();
        // A new bar knows nothing of the current state, so it is told whether its panel is the
        // active one.
        titleBar->setTitleActive(m != nullptr && m->activeDockPanel() == this);
    }
    if (titleBar != nullptr)
        titleBar->setFeatures(DockPanelFeatures(f));
    update();
    // The group's tab shows whether the panel closes.
    const QPointer<DockWidgetPanel> self(this);
    if (auto *parent = qobject_cast<DockLayoutPanel *>(parentPanel()))
        parent->updatePanelProperties(this);
    if (self.isNull())
        return;
    // Last: a receiver may delete this panel.
    Q_EMIT featuresChanged(DockPanelFeatures(f));
}

Orvane::DockPanelAreas DockWidgetPanel::allowedAreas() const
{
    return Orvane::DockPanelAreas(orv_d().allowedAreas());
}

void DockWidgetPanel::setAllowedAreas(Orvane::DockPanelAreas areas)
{
    // Only the lowest eight bits are kept: 0x1ff is stored as 0xff, and setting 0x1ff again then
    // counts as no change and emits nothing.
    const int bits = int(areas) & 0xff;
    if (bits == orv_d().allowedAreaBits)
        return;
    orv_d().allowedAreaBits = bits;
    Q_EMIT allowedAreasChanged(Orvane::DockPanelAreas(bits));
}

// Every requested bit must be allowed. With 0x3 allowed, 0x1 passes, but 0x5 fails because only
// 0x1 of it remains. An empty request passes.
bool DockWidgetPanel::isAreaAllowed(Orvane::DockPanelAreas area) const
{
    const int allowed = orv_d().allowedAreas();
    return (allowed & int(area)) == int(area);
}

// Despite being const, this builds the menu on first use, hence the cast.
QMenu *DockWidgetPanel::menuButton() const
{
    return const_cast<DockWidgetPanelPrivate &>(orv_d()).ensureMenu();
}

// Replaces the menu; null is ignored. The old one is deleted later from the event loop, as it may
// still be open. The standard actions belong to the panel, so they outlive it.
void DockWidgetPanel::setMenuButton(QMenu *menu)
{
    DockWidgetPanelPrivate &d = orv_d();
    if (menu == nullptr)
        return;
    if (d.menu != nullptr && d.menu != menu) {
        d.menu->hide();
        d.menu->deleteLater();
    }
    d.menu = menu;
    d.menuMade = true;
    // The flags are passed along because setParent() with a parent alone clears the window flags,
    // and the menu would become a plain child widget instead of a popup.
    menu->setParent(this, menu->windowFlags());
    d.positionAction->setMenu(menu);
}

QAction *DockWidgetPanel::visibleAction() const
{
    return orv_d().visibleAction;
}

// Returns the engine's layout record for this panel, or null without an engine. The record is
// found by id, so a panel without one first gets a unique id made from its caption.
PanelLayoutInfo *DockWidgetPanel::layoutRecord()
{
    DockLayoutEngine *engine = orv_d().engine;
    if (engine == nullptr)
        return nullptr;
    if (id().isEmpty())
        orv_d().setId(engine->uniqueId(caption()));
    return &engine->infoFor(this, id());
}

// Returns the remembered place in the opposite state: a docked caller gets the floating layout,
// any other the docking layout.
DockLayoutPanel *DockWidgetPanel::otherStateLayout(bool docked)
{
    const PanelLayoutInfo *info = layoutRecord();
    if (info == nullptr)
        return nullptr;
    return docked ? info->floatingLayout : info->dockingLayout;
}

// Closed means having no parent panel. A panel that is placed but hidden is not closed.
bool DockWidgetPanel::isClosed() const
{
    return parentPanel() == nullptr;
}

bool DockWidgetPanel::isAutoHide() const
{
    return orv_d().isAutoHide();
}

// An auto-hidden panel does not count as floating, whichever window it is in.
bool DockWidgetPanel::isFloat() const
{
    if (parentPanel() == nullptr || isAutoHide())
        return false;
    DockWindowBase *window = topDockWindow();
    return window != nullptr && window->isFloatingWindow();
}

// True for the current panel of its tab group, so several panels can be active at once. The
// manager's activeDockPanel() is a different notion.
bool DockWidgetPanel::isActive() const
{
    auto *group = qobject_cast<DockTabbedLayoutPanel *>(parentPanel());
    return group != nullptr && group->currentPanel() == this;
}

void DockWidgetPanel::activate()
{
    if (DockPanelManager *m = dockManager())
        m->showDockPanel(this, true);
}

void DockWidgetPanel::showPanel()
{
    activate();
}

void DockWidgetPanel::closePanel()
{
    if (DockPanelManager *m = dockManager())
        m->closeDockPanel(this);
}

void DockWidgetPanel::deactivate()
{
    DockPanelManager *m = dockManager();
    if (m == nullptr)
        return;
    clearFocus();
    m->orv_d().setActivePanel(this, false);
}

void DockWidgetPanel::setFloat(bool set)
{
    if (DockPanelManager *m = dockManager())
        m->setDockPanelFloat(this, set);
}

void DockWidgetPanel::setAutoHide(bool set)
{
    if (DockPanelManager *m = dockManager())
        m->setDockPanelAutoHide(this, set);
}

// Fills the option from frameStyle, whose low four bits are the shape and next four the shadow.
// For 22 (0x16) the shape is 6, StyledPanel, and the shadow 0x10, Plain, so neither the sunken nor
// the raised state is set.
void DockWidgetPanel::initStyleOption(QStyleOptionFrame *option) const
{
    if (option == nullptr)
        return;
    const DockWidgetPanelPrivate &d = orv_d();
    option->initFrom(this);
    const int shape = d.frameStyle & 0x0f;
    option->frameShape = QFrame::Shape(int(option->frameShape) | shape);
    option->rect = contentsRect().adjusted(1, 1, -1, -1);
    option->lineWidth = 1;
    switch (shape) {
    case QFrame::Box:
    case QFrame::Panel:
    case QFrame::HLine:
    case QFrame::VLine:
    case QFrame::StyledPanel:
        option->midLineWidth = 0;
        break;
    default:
        break;
    }
    const int shadow = d.frameStyle & 0xf0;
    if (shadow == QFrame::Sunken)
        option->state |= QStyle::State_Sunken;
    else if (shadow == QFrame::Raised)
        option->state |= QStyle::State_Raised;
}

bool DockWidgetPanel::event(QEvent *event)
{
    // Hidden by the application where it stays placed, the panel hands the
    // keyboard on before Qt passes it along the window's Tab chain (to
    // another panel's editor, a tab strip).
    if (event->type() == QEvent::Hide && isHidden() && parentPanel() != nullptr) {
        if (DockPanelManager *m = dockManager())
            m->orv_d().passKeyboard(this);
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // Told from the event loop: Qt shows and hides the panel inside
        // setParent and layout changes, which a receiver of the action's
        // toggled signal deleting the panel would pull away from under them.
        const QPointer<DockWidgetPanel> guard(this);
        QMetaObject::invokeMethod(
            &orv_d(),
            [guard] {
                // The parent is read when the call runs, not when it is queued, so a panel moved
                // from one parent to another ends with its final state and no flicker of the tick.
                if (!guard.isNull())
                    guard->orv_d().visibleAction->setChecked(guard->parentPanel() != nullptr);
            },
            Qt::QueuedConnection);
    }
    return DockPanelBase::event(event);
}

// Second step of a drag that the title wrapper prepared. The point (-100, -100) means that no
// press is pending, so ordinary moves are ignored.
void DockWidgetPanel::mouseMoveEvent(QMouseEvent *event)
{
    DockPanelBase::mouseMoveEvent(event);
    DockWidgetPanelPrivate &d = orv_d();
    if (d.pressPoint == QPoint(-100, -100))
        return;
    DockPanelManager *manager = dockManager();
    if (manager == nullptr || manager->orv_d().dragDrop == nullptr || !manager->orv_d().dragDrop->isActive())
        return;
    const QPoint delta = event->position().toPoint() - d.pressPoint;
    // The distance is the sum of both axes and must be exceeded. With a start distance of 10, a
    // move by (6, 4) does nothing, while (6, 5) starts the drag.
    if (qAbs(delta.x()) + qAbs(delta.y()) <= QApplication::startDragDistance())
        return;
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    // The point is copied and reset before the drag runs, so that no member is needed afterwards
    // and the release that follows finds no pending press.
    const QPoint press = d.pressPoint;
    d.pressPoint = QPoint(-100, -100);
    // This panel may not outlive the drag. Accepted, the event is not
    // passed on to parents when this handler returns, so Qt touches no
    // part of a panel that a handler deleted during the drag.
    event->accept();
    DockWidgetDragDrop::runStarted(manager, press);
}

// Handles a press that never became a drag: the grab is given back and the prepared drag ended.
// Once a drag has started the press point is already reset, and this returns early.
void DockWidgetPanel::mouseReleaseEvent(QMouseEvent *event)
{
    DockPanelBase::mouseReleaseEvent(event);
    DockWidgetPanelPrivate &d = orv_d();
    if (d.pressPoint == QPoint(-100, -100))
        return;
    d.pressPoint = QPoint(-100, -100);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (DockPanelManager *manager = dockManager()) {
        if (manager->orv_d().dragDrop != nullptr && manager->orv_d().dragDrop->isActive())
            manager->orv_d().dragDrop->endDrag();
    }
}

// Draws only while the panel has no content: a frame, a picture and a short notice, centred
// together.
void DockWidgetPanel::paintEvent(QPaintEvent *)
{
    if (isValid())
        return;
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.setFont(QFont(QStringLiteral("Arial")));
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);

    const QPixmap pixmap(QStringLiteral(":/res/orvanelogo32x32.png"));
    QString text = tr("The panel is not configured.");
    // The 15 extra pixels are the shift of 5 and the gap of 10 applied to the rectangle below.
    const QSize block(pixmap.width() + 15, pixmap.height());
    const QFontMetrics metrics = painter.fontMetrics();
    QSize textSize = metrics.boundingRect(text).size();
    textSize.rwidth() += 5;
    // Room left for the text. With a pixmap 32 wide the block takes 47, so a panel 150 wide leaves
    // 103 and a longer text is elided. In a panel narrower than the block this is negative, hence
    // the clamps to 0.
    const int room = width() - block.width();
    if (room < textSize.width()) {
        text = metrics.elidedText(text, Qt::ElideRight, qMax(0, room));
        textSize.setWidth(qMax(0, room));
    }
    const QSize total(textSize.width() + block.width(), qMax(block.height(), textSize.height()));
    QRect r = QStyle::alignedRect(layoutDirection(), Qt::AlignHCenter | Qt::AlignVCenter, total, rect());
    r.moveLeft(r.left() + 5);
    painter.drawPixmap(QRect(r.topLeft(), QSize(pixmap.width(), r.height())), pixmap);
    r.setLeft(r.left() + pixmap.width() + 10);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}
