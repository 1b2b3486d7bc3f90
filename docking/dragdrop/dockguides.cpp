/*
 * Draws the feedback of a panel drag and decides which docking guides are on screen.
 * updateGuides() reads the hover state worked out for the current move, encodes the permitted
 * drops in a bit mask and fetches or creates the guide window for it; the same mask later tells
 * the style what to paint and the hit test what to look for. updatePhantom() comes after the hit
 * test, because it needs the final target to place the preview. In a preview drag the tracking
 * window feeds its own moves back into the controller.
 */
#include "dockguides_p.h"

#include "commonstyle.h"
#include "dockdocumentlayoutpanel.h"
#include "dockmarkerstyleoption.h"
#include "dockpanelmanager.h"
#include "dockphantomstyleoption.h"
#include "docktabbedlayoutpanel.h"
#include "dockwidgetdragdrop_p.h"
#include "dockwindow.h"
#include "dpihelpers.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>

namespace {

constexpr Qt::WindowFlags dragWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

QRect guideGlobalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

// --- Guide ---

DockGuideDiamond::DockGuideDiamond(DockWidgetDragDrop *owner, int kind, QWidget *parent)
    : QWidget(parent, dragWindowFlags)
    , guideKind(kind)
    , owner(owner)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // A guide shown under the pointer must not take the focus from the
    // application, whose handlers would run in the middle of a drag.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

DockGuideDiamond::~DockGuideDiamond() = default;

QSize DockGuideDiamond::sizeHint() const
{
    DockMarkerStyleOption option;
    initDockMarkerStyleOption(this, &option);
    return style()->sizeFromContents(QStyle::ContentsType(CommonStyle::CT_GuideDiamond), &option, QSize(-1, -1),
                                     this);
}

void DockGuideDiamond::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DockMarkerStyleOption option;
    initDockMarkerStyleOption(this, &option);
    style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, &painter, this);
}

// The mask depends on the size, so a visible guide rebuilds it here. updateGuides() sizes a new
// guide before showing it, and a hidden guide leaves the work to showEvent().
void DockGuideDiamond::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        updateMask();
}

void DockGuideDiamond::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateMask();
}

// Paints the guide a second time into a pixmap filled with a key colour. Pixels the style leaves
// alone still equal the key and drop out of the mask.
void DockGuideDiamond::updateMask()
{
    if (size().isEmpty())
        return;
    // Only the drawn pixels show and take input.
    QColor key(Qt::magenta);
    key.setAlpha(1);
    QPixmap pixmap(size());
    pixmap.fill(key);
    {
        // The painter must be finished before the pixmap is read for its mask, hence the scope.
        QPainter painter(&pixmap);
        DockMarkerStyleOption option;
        initDockMarkerStyleOption(this, &option);
        style()->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GuideDiamond), &option, &painter, this);
    }
    setMask(QRegion(pixmap.createMaskFromColor(key, Qt::MaskInColor)));
}

// Translates the bits of guideKind into style sub-controls, which number the sides differently:
// right is 0x2 in the kind but 0x4 here, top the other way round. Kind 0x33, a diamond with left,
// right and centre, gives marker kind 1 and 0x1 | 0x4 | 0x100 = 0x105. positionCode() in the
// controller is the reverse, so the two tables must change together.
void initDockMarkerStyleOption(const DockGuideDiamond *guide, DockMarkerStyleOption *option)
{
    if (guide == nullptr || option == nullptr)
        return;
    option->initFrom(guide);
    const int k = guide->guideKind;
    uint subControls = 0;
    if ((k & 0x20) != 0 || (k & 0x800) != 0) {
        option->markerKind = (k & 0x20) != 0 ? 1 : 2;
        // The centre has two bits, and updateGuides() can add 0x400 to a 0x20 diamond as well, so
        // both are tested whatever the marker kind.
        if ((k & 0x10) != 0 || (k & 0x400) != 0)
            subControls |= 0x100;
        if (k & 0x1)
            subControls |= 0x1;
        if (k & 0x4)
            subControls |= 0x2;
        if (k & 0x2)
            subControls |= 0x4;
        if (k & 0x8)
            subControls |= 0x8;
        if (k & 0x40)
            subControls |= 0x10;
        if (k & 0x100)
            subControls |= 0x20;
        if (k & 0x80)
            subControls |= 0x40;
        if (k & 0x200)
            subControls |= 0x80;
    } else {
        option->markerKind = 0;
        if (k & 0x1)
            subControls = 0x1;
        else if (k & 0x4)
            subControls = 0x2;
        else if (k & 0x2)
            subControls = 0x4;
        else if (k & 0x8)
            subControls = 0x8;
    }
    option->subControls = QStyle::SubControls(int(subControls));
    option->activeSubControls = QStyle::SubControls(guide->hotSubControl);
}

// --- Preview ---

DockWidgetPhantomWidget::DockWidgetPhantomWidget(DockWidgetDragDrop *owner, bool frameOnly, bool tracking,
                                                 QWidget *parent)
    : QWidget(parent, dragWindowFlags)
    , owner(owner)
    , frameOnly(frameOnly)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (frameOnly)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setWindowOpacity(0.5);
    if (tracking)
        m_trackingWindow = new HighlightFrameMessages(owner, parent);
}

DockWidgetPhantomWidget::~DockWidgetPhantomWidget()
{
    // The tracking window is a child of the preview's parent, not of the preview, so it has to be
    // deleted here. The QPointer is null if that parent destroyed it first.
    delete m_trackingWindow.data();
}

HighlightFrameMessages *DockWidgetPhantomWidget::trackingWindow() const
{
    return m_trackingWindow;
}

void DockWidgetPhantomWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DockPhantomStyleOption option;
    option.initFrom(this);
    option.palette = palette();
    option.outlineOnly = frameOnly;
    option.tabPosition = tabPosition;
    option.frameWidth = orv_DPIScaled(5, this);
    option.tabRect = tabRect;
    style()->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_DockWidgetPhantom), &option, &painter, this);
}

// Gives a frame-only preview its window mask; a solid one needs none. The mask is computed on a
// resize alone, so tabShaped must be set before the geometry that changes the size.
void DockWidgetPhantomWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!frameOnly || !event->size().isValid() || event->size().isEmpty())
        return;
    // A hollow frame: the inner outline cut out of the outer one.
    const int inset = orv_DPIScaled(4, this);
    const auto outline = [this](const QRect &r) {
        QPolygon polygon;
        if (!tabShaped) {
            polygon << r.topLeft() << r.topRight() << r.bottomRight() << r.bottomLeft() << r.topLeft();
            return polygon;
        }
        // For a 300 by 200 rectangle at the origin and scale 1, the tab is 70 by 24, the body ends
        // at y = 199 - 24 = 175, and the tab hangs below it from x = 10 to 80.
        const QSize tab(qMin(orv_DPIScaled(70, this), r.width()), qMin(orv_DPIScaled(24, this), r.height() / 2));
        const int body = r.bottom() - tab.height();
        polygon << QPoint(r.left(), r.top()) << QPoint(r.left(), body) << QPoint(r.left() + 10, body)
                << QPoint(r.left() + 10, r.bottom()) << QPoint(r.left() + 10 + tab.width(), r.bottom())
                << QPoint(r.left() + 10 + tab.width(), body) << QPoint(r.right(), body)
                << QPoint(r.right(), r.top()) << QPoint(r.left(), r.top());
        return polygon;
    };
    const QRect outer = rect();
    const QRect inner = outer.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    // Odd-even filling turns the overlap of the two outlines into a hole. A preview too small for
    // an inner outline keeps its full shape.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(outline(outer));
    path.closeSubpath();
    if (inner.isValid()) {
        path.addPolygon(outline(inner));
        path.closeSubpath();
    }
    setMask(QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill));
}

// --- Tracking window ---

HighlightFrameMessages::HighlightFrameMessages(DockWidgetDragDrop *owner, QWidget *parent)
    : QWidget(parent, dragWindowFlags)
    , owner(owner)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

HighlightFrameMessages::~HighlightFrameMessages() = default;

void HighlightFrameMessages::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || owner == nullptr) {
        event->ignore();
        return;
    }
    event->accept();
    // Deletes the preview, and with it this window, once the event is done.
    owner->cancel();
}

// Turns the moves of this window into steps of the controller. isDragging() is false until
// beginDrag() has stored the preview, and again once deletePhantom() has let go of it.
void HighlightFrameMessages::moveEvent(QMoveEvent *)
{
    if (owner == nullptr || !owner->isDragging())
        return;
    owner->moveDrag(DockWidgetDragDrop::cursorPos());
    // If the step ended the drag, deletePhantom() has cleared owner, so it is tested again. A null
    // pendingStart tells drop() that a move was handled.
    if (owner != nullptr)
        owner->pendingStart = QPoint();
}

// --- The controller's guide layout ---

DockGuideDiamond *DockWidgetDragDrop::guide(int kind)
{
    if ((kind & ~0x20) == 0)
        return nullptr;
    DockGuideDiamond *g = guides.value(kind);
    if (g == nullptr) {
        g = new DockGuideDiamond(this, kind, managedWidget());
        guides.insert(kind, g);
    }
    return g;
}

// Chooses the guides for the hovered panel: a diamond over the panel and up to four markers along
// the edges of a layout. It depends on hoverRect and hoveredPanel from findTarget(); a null
// hoverRect hides everything.
void DockWidgetDragDrop::updateGuides()
{
    if (hoverRect.isNull()) {
        guidesPanel = nullptr;
        showGuides({});
        return;
    }
    // Moving within one panel keeps its guides as they are. Without a hovered panel guidesPanel is
    // null and they are worked out again.
    if (!guidesPanel.isNull() && guidesPanel == hoveredPanel)
        return;

    QList<DockGuideDiamond *> list;
    DockLayoutPanel *root = rootLayout();
    auto *hovered = qobject_cast<DockPanelBase *>(hoveredPanel.data());
    if (hovered != nullptr && hovered != root) {
        int sides = 0;
        for (const int a : { 1, 2, 8, 4 }) {
            // Asked as a diamond: a document group answers for its
            // neighbours in the document area.
            if (canDockAt(hovered, a, true))
                sides += a;
        }
        int kind = 0;
        if (DockDocumentLayoutPanel::documentAreaOf(hovered) != nullptr) {
            int outer = 0;
            const bool documents = draggingDocuments();
            if (qobject_cast<DockDocumentTabbedLayoutPanel *>(hovered) != nullptr) {
                // The outer arrows, new document groups, follow the same four
                // sides; a tool panel takes those its allowed areas permit.
                const int open = documents ? sides : sides & allowedAreas;
                // Moves the four sides to the outer bits. With documents dragged, all sides free
                // and the centre allowed, sides is 15 and outer 0x3c0; sides is then cleared and
                // the kind is 0x800 + 0x400 + 0x3c0 = 0xfc0. A tool panel with the same answers
                // keeps its sides and gets 0xfcf.
                outer = ((open & 1) ? 0x40 : 0) | ((open & 2) ? 0x80 : 0) | ((open & 4) ? 0x100 : 0)
                    | ((open & 8) ? 0x200 : 0);
            }
            // The inner arrows put what is dragged beside the document area,
            // into a tool-panel group, where documents never go.
            if (documents)
                sides = 0;
            const int centre = canDockInside(hovered) ? 0x400 : 0;
            // With no side and no outer arrow left, the centre alone gives 0x420. If the centre is
            // refused too, guide() returns null for 0x20 and no diamond appears.
            kind = sides == 0 && outer == 0 ? 0x20 + centre : 0x800 + centre + sides + outer;
        } else {
            kind = hovered != centralLayout() && canDockInside(hovered) ? sides + 0x30 : sides + 0x20;
        }
        if (DockGuideDiamond *g = guide(kind)) {
            g->resize(g->sizeHint());
            QRect geometry(QPoint(0, 0), g->size());
            geometry.moveCenter(hoverRect.center());
            g->setGeometry(geometry);
            g->show();
            g->raise();
            list.append(g);
        }
    }

    // Edge markers belong to the root layout by default. Over a floating window they move to that
    // window's layout for a document group and are left out for other panels.
    bool edges = true;
    DockLayoutPanel *edgeLayout = root;
    if (hovered != nullptr) {
        if (auto *window = qobject_cast<DockWindow *>(hovered->topDockWindow())) {
            if (qobject_cast<DockDocumentTabbedLayoutPanel *>(hovered) != nullptr)
                edgeLayout = window->layoutPanel();
            else
                edges = false;
        }
    }
    if (edges && edgeLayout != nullptr) {
        const QRect r = guideGlobalRect(edgeLayout);
        // Device pixels, unscaled: the markers keep to the edges at any scale.
        constexpr int gap = 16;
        for (const int a : { 4, 1, 8, 2 }) {
            if (!canDockAt(edgeLayout, a, false))
                continue;
            DockGuideDiamond *g = guide(a);
            if (g == nullptr)
                continue;
            const QSize s = g->sizeHint();
            QPoint at;
            switch (a) {
            case 4:
                at = QPoint(r.center().x() - s.width() / 2, r.top() + gap);
                break;
            case 1:
                at = QPoint(r.left() + gap, r.center().y() - s.height() / 2);
                break;
            case 8:
                at = QPoint(r.center().x() - s.width() / 2, r.bottom() - gap - s.height());
                break;
            default:
                at = QPoint(r.right() - gap - s.width(), r.center().y() - s.height() / 2);
                break;
            }
            g->setGeometry(QRect(at, s));
            g->show();
            g->raise();
            list.append(g);
        }
    }
    guidesPanel = hoveredPanel;
    showGuides(list);
}

// Guides stay cached while hidden, so a kind seen before is reused. The dragged panel's window is
// raised last, above the guides just shown.
void DockWidgetDragDrop::showGuides(const QList<DockGuideDiamond *> &list)
{
    for (auto it = guides.cbegin(); it != guides.cend(); ++it) {
        if (DockGuideDiamond *g = it.value())
            g->setVisible(list.contains(g));
    }
    if (!draggedPanel.isNull()) {
        if (DockWindowBase *window = draggedPanel->topDockWindow())
            window->raise();
    }
}

// The member map is emptied before the first delete, so nothing that runs during the deletions can
// find a dying guide in it.
void DockWidgetDragDrop::clearGuides()
{
    const QMap<int, QPointer<DockGuideDiamond>> old = guides;
    guides.clear();
    for (const QPointer<DockGuideDiamond> &g : old)
        delete g.data();
}

// Places the preview from targetPanel, dropRect and dropInside. In a full-contents drag without a
// target it is parked as a single pixel, and it comes back when there is a place to show.
void DockWidgetDragDrop::updatePhantom()
{
    if (phantom == nullptr)
        return;
    phantom->show();
    if (!fullContentsDrag) {
        const QRect r = !targetPanel.isNull() ? dropRect : dragRect;
        // Set before the geometry, because the resize that follows builds the mask from it.
        phantom->tabShaped = dropInside;
        HighlightFrameMessages *tracking = phantom->trackingWindow();
        if (tracking != nullptr && tracking->size() == r.size())
            phantom->setGeometry(tracking->geometry());
        else
            phantom->setGeometry(r);
        return;
    }
    if (targetPanel.isNull() && floatable && !dropInside && !dragRect.isEmpty()) {
        // The floating window itself shows where the panel goes.
        const QRect entry = dragRect;
        phantom->setGeometry(QRect(-1, -1, 1, 1));
        // When the rectangle has changed since the last step, the window's real geometry replaces
        // the computed one. lastDragRect keeps the value from before that, for the next
        // comparison.
        if (dragRect != lastDragRect && !dragWindow.isNull())
            dragRect = dragWindow->geometry();
        phantomInside = false;
        lastDragRect = entry;
        return;
    }
    QRect r = !targetPanel.isNull() ? dropRect : dragRect;
    lastDragRect = r;
    if (!floatable && targetPanel.isNull())
        r = QRect();
    // Shrinking to one pixel on a switch between inside and outside makes the size test below see
    // a change, so the tab data is refreshed even if both rectangles are equally large.
    if (dropInside != phantomInside) {
        phantomInside = dropInside;
        phantom->setGeometry(QRect(-1, -1, 1, 1));
    }
    int side = 1;
    QRect tab;
    if (dropInside) {
        const QSize tabExtent(qMin(tabSize.width(), r.width() - 10), qMin(tabSize.height(), r.height() / 2));
        side = 4;
        if (auto *area = qobject_cast<DockDocumentLayoutPanel *>(hoveredPanel.data()))
            side = area->tabSide();
        else if (auto *group = qobject_cast<DockDocumentTabbedLayoutPanel *>(hoveredPanel.data()))
            side = group->documentTabSide();
        // Side 3 puts the tab at the top, other values below. With r.top() at 100 and a tab height
        // of 24, a tabbed target with a 20 pixel caption moves the top to 123 and gets a tab from
        // 98 to 122; another target moves the top to 124 and gets a tab from 100 to 124.
        if (side == 3) {
            int bottom = 0;
            auto *tabbed = qobject_cast<DockTabbedLayoutPanel *>(targetPanel.data());
            if (tabbed != nullptr) {
                if (tabbed->isCaptionShown())
                    r.setTop(r.top() + tabbed->captionHeight() + 3);
                bottom = r.top() - 1;
            } else {
                r.setTop(r.top() + tabExtent.height());
                bottom = r.top();
            }
            tab = QRect(QPoint(r.left() + 10, bottom - tabExtent.height()),
                        QPoint(r.left() + 10 + tabExtent.width(), bottom));
        } else {
            tab = QRect(QPoint(r.left() + 10, r.bottom() + 1),
                        QPoint(r.left() + 10 + tabExtent.width(), r.bottom() + tabExtent.height()));
        }
    }
    // The tab is handed over relative to the preview's own corner, so a tab at the top has a
    // negative y.
    if (!dragRect.isNull()) {
        if (phantom->size() != r.size()) {
            phantom->tabPosition = dropInside ? side : 1;
            phantom->tabShaped = dropInside;
            if (dropInside)
                phantom->tabRect = tab.translated(-r.topLeft());
        }
        phantom->setGeometry(r);
    }
}
