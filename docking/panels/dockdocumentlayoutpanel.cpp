/*
 * Arranges documents as tab groups in a split area and decides where a dragged panel may dock
 * among them. The area answers for its emptiness and its drop rule, while each group gives its
 * current panel the room below the tab strip and hides the rest once the focus has moved. The tab
 * bar lends a pool of close buttons to the tabs in view, handing them out on repaint. A click
 * becomes tabCloseRequested, which the group turns into closing the panel stored in the tab's
 * data. Handlers run during placement may delete panels or the group, so that code holds them
 * through QPointer.
 */
#include "dockdocumentlayoutpanel.h"
#include "dockdocumentlayoutpanel_p.h"

#include "dockdocumentpanel.h"
#include "dockwidgetpanel_p.h"
#include "docklayoutengine_p.h"
#include "dockpanelmanager_p.h"
#include "dockwindowbase.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// Collects the documents, or the widget panels, that a dragged panel brings: the panel itself when
// it is of that class, else what findPanels reports for it. Null gives an empty list.
QList<DockWidgetPanel *> widgetPanelsOf(DockPanelBase *panel, bool documents)
{
    QList<DockWidgetPanel *> result;
    if (panel == nullptr)
        return result;
    // The classes are matched by name at run time and the results are then cast without a check,
    // so these strings must follow any renaming of the classes.
    const char *className = documents ? "DockDocumentPanel" : "DockWidgetPanel";
    if (panel->inherits(className)) {
        result.append(static_cast<DockWidgetPanel *>(panel));
        return result;
    }
    const QList<DockPanelBase *> found = panel->findPanels(className, false);
    for (DockPanelBase *p : found)
        result.append(static_cast<DockWidgetPanel *>(p));
    return result;
}

// Compares whole values, not bits: two edges combined, the inside area and 0 are all no edge.
bool isEdge(Orvane::DockPanelArea area)
{
    return area == Orvane::LeftDockPanelArea || area == Orvane::RightDockPanelArea
        || area == Orvane::TopDockPanelArea || area == Orvane::BottomDockPanelArea;
}

} // namespace

// --- Document area ---

DockDocumentLayoutPanelPrivate::DockDocumentLayoutPanelPrivate(DockLayoutEngine *engine)
    : DockSplitLayoutPanelPrivate(engine)
{
}

DockDocumentLayoutPanelPrivate::~DockDocumentLayoutPanelPrivate() = default;

// Docked, the area counts as empty by the manager's centralPanelVisible flag alone, so it keeps
// its place without a single document while that is set. In a floating window the contents decide.
bool DockDocumentLayoutPanelPrivate::isEmpty() const
{
    DockWindowBase *window = owner->topDockWindow();
    if (window == nullptr || !window->isFloatingWindow()) {
        const DockPanelManager *m = manager();
        return m == nullptr || !m->orv_d().centralPanelVisible;
    }
    DockLayoutPanel *root = window->layoutPanel();
    // A floating window without a root panel reports "not empty".
    if (root == nullptr)
        return false;
    if (!DockLayoutPanelPrivate::isEmpty())
        return false;
    // Even with nothing of its own, the area is not empty while the floating root still holds a
    // widget panel elsewhere.
    return root->findPanels("DockWidgetPanel", false).isEmpty();
}

DockDocumentLayoutPanel::DockDocumentLayoutPanel(DockLayoutEngine *engine)
    : DockSplitLayoutPanel(*new DockDocumentLayoutPanelPrivate(engine))
{
}

DockDocumentLayoutPanel::~DockDocumentLayoutPanel() = default;

// The cast holds because the constructor hands the base a DockDocumentLayoutPanelPrivate; a
// subclass passing another private type would break it.
DockDocumentLayoutPanelPrivate &DockDocumentLayoutPanel::orv_d()
{
    return static_cast<DockDocumentLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

const DockDocumentLayoutPanelPrivate &DockDocumentLayoutPanel::orv_d() const
{
    return static_cast<const DockDocumentLayoutPanelPrivate &>(DockPanelBase::orv_d());
}

int DockDocumentLayoutPanel::tabSide() const
{
    return orv_d().tabSide;
}

DockDocumentTabbedLayoutPanel *DockDocumentLayoutPanel::targetDocumentGroup() const
{
    const DockPanelManager *m = dockManager();
    // Without a manager there is no active panel, and the search falls through to the first direct
    // group.
    DockWidgetPanel *active = m != nullptr ? m->activeDockPanel() : nullptr;
    if (active != nullptr && active->inherits("DockDocumentPanel")) {
        // A group inside a nested document area is passed over here, because its parent is that
        // area and not this one.
        auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(active->parentPanel());
        if (group != nullptr && group->parentPanel() == this)
            return group;
    }
    // Nested areas are not searched, so an area that holds nothing but further areas yields null.
    for (DockPanelBase *child : panels()) {
        if (auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(child))
            return group;
    }
    return nullptr;
}

bool DockDocumentLayoutPanel::isDocumentAreaEmpty() const
{
    // The qualified call bypasses the virtual override above, and with it both the manager's flag
    // and the floating window's rule.
    return orv_d().DockLayoutPanelPrivate::isEmpty();
}

DockDocumentLayoutPanel *DockDocumentLayoutPanel::documentAreaOf(DockPanelBase *panel)
{
    for (DockPanelBase *node = panel; node != nullptr; node = node->parentPanel()) {
        if (auto *area = qobject_cast<DockDocumentLayoutPanel *>(node))
            return area;
    }
    return nullptr;
}

DockLayoutPanel::LayoutType DockDocumentLayoutPanel::layoutType() const
{
    return Document;
}

// Gives no copy, so a caller has to cope with null.
DockLayoutPanel *DockDocumentLayoutPanel::createCopyInstance() const
{
    return nullptr;
}

// Applies the general rule first, then the documents' allowed areas, then the kind of panel
// dragged: documents go inside only, while widget panels without documents may take whichever area
// got this far.
bool DockDocumentLayoutPanel::canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center)
{
    if (!DockLayoutPanel::canDock(area, dragPanel, center))
        return false;
    const QList<DockWidgetPanel *> documents = widgetPanelsOf(dragPanel, true);
    // The shared rule's mask over the documents alone.
    int mask = 0x1f;
    // An area must be allowed by each dragged document. With masks 0x1f and 0x10 the result is
    // 0x10, so an area bit of 0x01 is refused. Without documents the mask stays 0x1f.
    for (const DockWidgetPanel *document : documents)
        mask &= document->allowedAreas();
    if (area != 0 ? (mask & int(area)) != int(area) : mask != 0)
        return false;
    if (area == 0)
        return false;
    if (!documents.isEmpty())
        return area == Orvane::InsideDockPanelArea;
    if (!widgetPanelsOf(dragPanel, false).isEmpty())
        return true;
    return area == Orvane::InsideDockPanelArea;
}

void DockDocumentLayoutPanel::paintEvent(QPaintEvent *event)
{
    // Calls QWidget directly, so painting done by the panel classes in between is left out.
    QWidget::paintEvent(event);
}

// --- Document group ---

DockDocumentTabbedLayoutPanelPrivate::DockDocumentTabbedLayoutPanelPrivate(DockLayoutEngine *engine)
    : DockTabbedLayoutPanelPrivate(engine, new DockDocumentAreaTabBar())
{
}

QTabBar *DockDocumentTabbedLayoutPanelPrivate::createTabBar()
{
    return new DockDocumentAreaTabBar(owner);
}

// Meant to run once for a bar: each call adds another connection, and a second one would run
// closePanel twice for a click. Either way of showing buttons reports through tabCloseRequested,
// so one connection serves both.
void DockDocumentTabbedLayoutPanelPrivate::configureTabBar()
{
    tabBar->setShape(QTabBar::RoundedNorth);
    if (auto *bar = qobject_cast<DockDocumentAreaTabBar *>(tabBar))
        bar->setCloseButtonsShown(true);
    else
        tabBar->setTabsClosable(true);
    connect(tabBar, &QTabBar::tabCloseRequested, this, &DockDocumentTabbedLayoutPanelPrivate::closePanel);
}

DockDocumentTabbedLayoutPanelPrivate::~DockDocumentTabbedLayoutPanelPrivate() = default;

void DockDocumentTabbedLayoutPanelPrivate::layoutTabBar()
{
    // isHidden() is true only for a bar hidden explicitly, so a bar whose window is not yet on
    // screen is still laid out.
    if (tabBar == nullptr || tabBar->isHidden() || owner->size().isEmpty())
        return;
    tabBar->setGeometry(QRect(0, 0, owner->width(), tabBar->sizeHint().height()));
    // The panels are siblings of the bar and could otherwise cover it.
    tabBar->raise();
}

void DockDocumentTabbedLayoutPanelPrivate::placePanels(const QRect &rect, const QList<DockPanelBase *> &which)
{
    // A handler run by a panel that hides may delete this group.
    const QPointer<DockPanelBase> self(owner);
    // Only the size of rect is used; its position is dropped, since the children are placed in the
    // group's own coordinates.
    QRect r(QPoint(0, 0), rect.isValid() ? rect.size() : owner->size());
    // Moves the top edge and leaves the bottom: 300 high with a bar of 24 leaves 276 from y = 24.
    // The bar's present height counts, not its hint, so layoutTabBar must have sized it before.
    if (tabBar != nullptr && !tabBar->isHidden())
        r.setTop(r.top() + tabBar->height());
    // Guarded copies: a child deleted by a handler during the loop turns null instead of dangling.
    const QList<QPointer<DockPanelBase>> children(which.cbegin(), which.cend());
    // The current panel first: the focus moves to it before the others hide.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !moveFocusToCurrent(children))
            return;
        for (const QPointer<DockPanelBase> &child : children) {
            if (self.isNull())
                return;
            auto *panel = qobject_cast<DockWidgetPanel *>(child.data());
            // Pass 0 lets only the current panel through, pass 1 only the others. The parent is
            // checked again because a handler may have moved a panel to another group meanwhile.
            if (panel == nullptr || panel->parentPanel() != owner || (pass == 0) != (panel == currentPanel))
                continue;
            if (QWidget *title = panel->titleBar())
                title->hide();
            // An empty rectangle marks a panel as not current, and the visibility below follows
            // from it. A current panel is hidden too when the group has no room left under the
            // bar.
            const QRect given = panel == currentPanel ? r : QRect(0, 0, 0, 0);
            panel->orv_d().setPanelGeometry(given);
            // A tool panel among the documents shows with its tab as they do.
            if (!child.isNull() && !self.isNull() && panel->parentPanel() == owner)
                panel->setVisible(!given.isEmpty());
        }
    }
}

// Returns false only when the group was deleted on the way, in which case the caller must not
// touch any member again. "Nothing to move" counts as true.
bool DockDocumentTabbedLayoutPanelPrivate::moveFocusToCurrent(const QList<QPointer<DockPanelBase>> &children)
{
    // A document hidden with the keyboard would have Qt pass it along the
    // window's Tab chain (the tab strip, another panel's editor, the next
    // document's first editor) before the current one takes it back, and
    // that one would then remember the wrong widget.
    QWidget *focus = QApplication::focusWidget();
    DockWidgetPanel *current = currentPanel;
    // Nothing to do without a focus widget or a shown current panel, or when the focus is already
    // in it. isAncestorOf() is false for the widget itself, hence the separate comparison.
    if (focus == nullptr || current == nullptr || current->isHidden() || focus == current
        || current->isAncestorOf(focus))
        return true;
    // The focus moves only if it sits in a sibling about to hide; an editor outside these children
    // keeps it.
    for (const QPointer<DockPanelBase> &child : children) {
        if (child.isNull() || child == current || (focus != child && !child->isAncestorOf(focus)))
            continue;
        // Receivers of the focus may delete this group.
        const QPointer<DockPanelBase> self(owner);
        current->orv_d().focusContent();
        return !self.isNull();
    }
    return true;
}

void DockDocumentTabbedLayoutPanelPrivate::closePanel(int index)
{
    // The tab's data names the panel. An index out of range gives an invalid variant, thus a null
    // panel, and nothing happens.
    if (tabBar == nullptr)
        return;
    // The user's close: a document that is not closable stays.
    auto *panel = qobject_cast<DockWidgetPanel *>(tabBar->tabData(index).value<QObject *>());
    if (panel != nullptr && panel->features().testFlag(DockWidgetPanel::DockPanelClosable))
        panel->closePanel();
}

DockDocumentTabbedLayoutPanel::DockDocumentTabbedLayoutPanel(DockLayoutEngine *engine)
    : DockTabbedLayoutPanel(*new DockDocumentTabbedLayoutPanelPrivate(engine))
{
}

DockDocumentTabbedLayoutPanel::~DockDocumentTabbedLayoutPanel() = default;

int DockDocumentTabbedLayoutPanel::documentTabSide() const
{
    // A group without a bar answers as if its tabs were on top.
    const QTabBar *bar = DockTabbedLayoutPanel::orv_d().tabBar;
    switch (bar != nullptr ? bar->shape() : QTabBar::RoundedNorth) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return 3;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return 4;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return 1;
    default:
        return 2;
    }
}

bool DockDocumentTabbedLayoutPanel::isCaptionShown() const
{
    return false;
}

bool DockDocumentTabbedLayoutPanel::isTabBarShown() const
{
    // Holds for a single document as well: with no caption, the tab is what names it.
    return true;
}

DockLayoutPanel *DockDocumentTabbedLayoutPanel::createCopyInstance() const
{
    return nullptr;
}

// Edge drops depend on the parent split's direction and on this group's place among its siblings.
// Inside drops are accepted when the tab group's rule or center allows them, and otherwise for
// documents alone.
bool DockDocumentTabbedLayoutPanel::canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center)
{
    const bool documents = !widgetPanelsOf(dragPanel, true).isEmpty();
    const bool c = DockTabbedLayoutPanel::canDock(area, dragPanel, center);
    if (c || center) {
        auto *split = qobject_cast<DockSplitLayoutPanel *>(parentPanel());
        if (isEdge(area) && split != nullptr) {
            const bool horizontal = split->isHorizontal();
            // The edges at right angles to the split: top and bottom when it is horizontal, left
            // and right when it is vertical.
            const bool across = horizontal ? (area == Orvane::TopDockPanelArea || area == Orvane::BottomDockPanelArea)
                                           : (area == Orvane::LeftDockPanelArea || area == Orvane::RightDockPanelArea);
            // With center, only a drop across a split that already has several tab groups is
            // refused: two groups side by side refuse top and bottom but take left and right.
            if (center) {
                int groups = 0;
                for (DockPanelBase *child : split->panels())
                    groups += qobject_cast<DockTabbedLayoutPanel *>(child) != nullptr ? 1 : 0;
                return !(groups > 1 && across);
            }
            // Along the split only the outer ends accept. Of three groups side by side, the first
            // takes left, the last takes right and the middle one neither; all three take top and
            // bottom.
            QList<DockPanelBase *> groups;
            for (DockPanelBase *child : split->panels()) {
                if (qobject_cast<DockDocumentTabbedLayoutPanel *>(child) != nullptr)
                    groups.append(child);
            }
            const qsizetype p = groups.indexOf(this);
            if (p != -1) {
                const bool first = p == 0;
                const bool last = p == groups.size() - 1;
                if (horizontal) {
                    if (area == Orvane::LeftDockPanelArea)
                        return first;
                    if (area == Orvane::RightDockPanelArea)
                        return last;
                    return true;
                }
                if (area == Orvane::TopDockPanelArea)
                    return first;
                if (area == Orvane::BottomDockPanelArea)
                    return last;
                return true;
            }
            return !documents;
        }
        // A tool panel the tab group's rule lets in becomes a tab beside the
        // documents, as it may when it allows the inside area.
        if (area == Orvane::InsideDockPanelArea)
            return true;
    }
    // What arrives here was not settled above, such as an edge without a parent split. Documents
    // may still go inside where the tab group's rule said no; tool panels may not.
    if (area != Orvane::InsideDockPanelArea && !center)
        return false;
    return documents;
}

// --- Tab bar ---

DockDocumentAreaTabBar::DockDocumentAreaTabBar(QWidget *parent)
    : DockAreaTabBar(parent)
{
}

DockDocumentAreaTabBar::~DockDocumentAreaTabBar()
{
    // The buttons go with this bar; their destroyed signal must not reach a
    // half-destroyed set.
    for (QObject *button : std::as_const(m_buttons))
        disconnect(button, nullptr, this, nullptr);
}

QTabBar::ButtonPosition DockDocumentAreaTabBar::closeSide() const
{
    // Asked for every tab of every layout: kept until the style changes.
    if (m_side < 0)
        m_side = style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this);
    return ButtonPosition(m_side);
}

// Turning the buttons on creates none here: the repaint requested at the end does, through
// placeCloseButtons.
void DockDocumentAreaTabBar::setCloseButtonsShown(bool shown)
{
    if (m_closeButtons == shown)
        return;
    m_closeButtons = shown;
    if (!shown) {
        const ButtonPosition side = closeSide();
        for (int i = 0; i < count(); ++i) {
            // Widgets in that position which this bar did not make are left alone.
            if (QWidget *button = tabButton(i, side); button != nullptr && m_buttons.contains(button)) {
                setTabButton(i, side, nullptr);
                // setTabButton only hides the old button, so it must be deleted here. Deleting it
                // later lets a button whose click led here finish its own handler.
                button->deleteLater();
            }
        }
        for (const QPointer<QAbstractButton> &button : std::as_const(m_spare))
            delete button.data();
        m_spare.clear();
    }
    // The tabs' sizes change by the buttons' room: laid out again.
    setElideMode(elideMode());
    update();
}

void DockDocumentAreaTabBar::makeCloseButtons(int count)
{
    // The buttons Qt makes for closable tabs, taken over with their look
    // from a bar that lives only for this; their clicks are answered here.
    QTabBar factory;
    // Keeps the temporary bar silent while its tabs are added.
    factory.blockSignals(true);
    factory.setTabsClosable(true);
    for (int i = 0; i < count; ++i)
        factory.addTab(QString());
    for (int i = 0; i < factory.count(); ++i) {
        // The style decides which side carries the button, so both are looked at.
        for (ButtonPosition side : { RightSide, LeftSide }) {
            auto *button = qobject_cast<QAbstractButton *>(factory.tabButton(i, side));
            if (button == nullptr)
                continue;
            // Taken off the factory and given a new parent, or the button would be destroyed with
            // the factory when this function ends.
            factory.setTabButton(i, side, nullptr);
            disconnect(button, nullptr, &factory, nullptr);
            button->setParent(this);
            button->hide();
            button->resize(button->sizeHint());
            m_buttons.insert(button);
            connect(button, &QAbstractButton::clicked, this, &DockDocumentAreaTabBar::closeButtonClicked);
            // The set holds bare pointers, so a deleted button has to leave it; a later object at
            // the same address would otherwise pass for one of ours. The spare list clears itself
            // through QPointer.
            connect(button, &QObject::destroyed, this, [this](QObject *gone) { m_buttons.remove(gone); });
            m_spare.append(QPointer<QAbstractButton>(button));
        }
    }
}

bool DockDocumentAreaTabBar::isTabClosable(int index) const
{
    const auto *panel = qobject_cast<const DockWidgetPanel *>(tabData(index).value<QObject *>());
    // A tab whose data is no widget panel counts as closable.
    return panel == nullptr || panel->features().testFlag(DockWidgetPanel::DockPanelClosable);
}

QSize DockDocumentAreaTabBar::closeRoom(int index) const
{
    // A measured size wins over the estimate, but only for the tab shape it was measured with.
    if (m_roomMeasured && m_roomShape == shape())
        return m_room;
    // Until a button is placed, the room QTabBar gives one (kept for tabs
    // without an icon, the usual case, until the style or font changes).
    const bool icon = !tabIcon(index).isNull();
    if (!icon && m_estimateShape == int(shape()))
        return m_estimate;
    const int w = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
    const int h = style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this);
    const QSize iconSpace = icon ? iconSize() : QSize(0, 0);
    const int text = fontMetrics().height();
    QSize room;
    switch (shape()) {
    case RoundedWest:
    case RoundedEast:
    case TriangularWest:
    case TriangularEast:
        // The button adds its full extent along the tabs but only its excess across them. With a
        // 16 by 16 indicator and text 14 high, a vertical tab grows by 2 by 20, a horizontal one
        // by 20 by 2.
        room = QSize(qMax(0, w - qMax(text, iconSpace.width())), h + 4);
        break;
    default:
        room = QSize(w + 4, qMax(0, h - qMax(text, iconSpace.height())));
        break;
    }
    if (!icon) {
        m_estimate = room;
        m_estimateShape = int(shape());
    }
    return room;
}

// A tab with a button already has it in the base hint; a closable one without gets the same room
// added. Tabs thus keep their size when buttons come and go while scrolling.
QSize DockDocumentAreaTabBar::tabSizeHint(int index) const
{
    // While a batch is on, no tab is measured at all.
    if (inTabBatch())
        return QSize(0, 0);
    QSize size = DockAreaTabBar::tabSizeHint(index);
    if (m_closeButtons && index >= 0 && index < count() && tabButton(index, closeSide()) == nullptr
        && isTabClosable(index))
        size += closeRoom(index);
    return size;
}

// Buttons circulate: those out of view are collected, the tabs lacking one are listed, and only
// the shortfall is made. If scrolling takes three tabs out of view and brings three in, the three
// buttons are reused and none is created.
void DockDocumentAreaTabBar::placeCloseButtons()
{
    if (!m_closeButtons || m_placing || !isVisible())
        return;
    // setTabButton lays the tabs out again, which can lead back here; the flag stops that nested
    // run.
    m_placing = true;
    const ButtonPosition side = closeSide();
    const QRect view = rect();
    // Tabs out of view, and those that may not close, give their buttons
    // back first, for the tabs in view.
    for (int i = 0; i < count(); ++i) {
        QWidget *button = tabButton(i, side);
        if (button == nullptr || !m_buttons.contains(button) || (tabRect(i).intersects(view) && isTabClosable(i)))
            continue;
        setTabButton(i, side, nullptr);
        m_spare.append(QPointer<QAbstractButton>(static_cast<QAbstractButton *>(button)));
    }
    QList<int> lacking;
    for (int i = 0; i < count(); ++i) {
        if (tabButton(i, side) == nullptr && tabRect(i).intersects(view) && isTabClosable(i))
            lacking.append(i);
    }
    // Deleted buttons go first, since they would count as spares and leave too few to hand out.
    m_spare.removeIf([](const QPointer<QAbstractButton> &button) { return button.isNull(); });
    if (m_spare.size() < lacking.size())
        makeCloseButtons(int(lacking.size() - m_spare.size()));
    for (int i : std::as_const(lacking)) {
        // Both are checked on each round, as placing a button can run other code that changes the
        // tabs.
        if (m_spare.isEmpty() || i >= count())
            break;
        QAbstractButton *button = m_spare.takeLast().data();
        const QSize without = DockAreaTabBar::tabSizeHint(i);
        setTabButton(i, side, button);
        if (!m_roomMeasured || m_roomShape != shape()) {
            // The base class's hint is used on both sides because this class's own would already
            // include the estimated room. From 80 by 24 to 100 by 26, the button's room is 20 by
            // 2.
            m_room = DockAreaTabBar::tabSizeHint(i) - without;
            m_roomShape = shape();
            m_roomMeasured = true;
        }
    }
    m_placing = false;
}

void DockDocumentAreaTabBar::closeButtonClicked()
{
    const QObject *button = sender();
    const ButtonPosition side = closeSide();
    // The index is looked up at the click, as tabs may have been moved or removed since the button
    // was placed.
    for (int i = 0; i < count(); ++i) {
        if (tabButton(i, side) == button) {
            Q_EMIT tabCloseRequested(i);
            // Receivers may remove the tab or delete the bar, so nothing is touched after the
            // signal.
            return;
        }
    }
}

void DockDocumentAreaTabBar::paintEvent(QPaintEvent *event)
{
    // Every change of what is in view (tabs added or removed, scrolling,
    // resizing) repaints, so the buttons follow here.
    placeCloseButtons();
    DockAreaTabBar::paintEvent(event);
}

void DockDocumentAreaTabBar::changeEvent(QEvent *event)
{
    // The cached values are dropped before the base class handles the event, because its new
    // layout asks for tab sizes and would get the old ones.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        m_roomMeasured = false;
        m_estimateShape = -1;
        m_side = -1;
    }
    DockAreaTabBar::changeEvent(event);
}
