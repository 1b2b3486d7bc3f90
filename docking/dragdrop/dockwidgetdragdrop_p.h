#ifndef DOCKWIDGETDRAGDROP_P_H
#define DOCKWIDGETDRAGDROP_P_H

// Not part of the public API; may change without notice.

#include "dockdefines.h"
#include "orvanedocking_global.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>

class DockGuideDiamond;
class DockLayoutPanel;
class DockPanelBase;
class DockPanelManager;
class DockWidgetPanel;
class DockWidgetPhantomWidget;
class DockWindow;
class QWidget;

// Drags a panel, a tab group or a floating window's tree, shows where it would
// land and applies the drop through the manager. One per manager, made and
// deleted by it.
//
// Every panel it remembers is held weakly: handlers run during a drag (focus,
// activation, the manager's signals) may delete any of them.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockWidgetDragDrop
{
public:
    explicit DockWidgetDragDrop(DockPanelManager *manager);
    virtual ~DockWidgetDragDrop();

    // The panel side calls prepareDrag on a caption press, then startDrag
    // once the pointer left the start distance, drop() while isActive(), and
    // endDrag() last.
    void prepareDrag(DockPanelBase *panel);
    bool isActive() const;
    bool isDragging() const;
    // Runs the whole drag; returns when the button is released or the drag
    // ended otherwise (Escape, the moved window gone).
    void startDrag(const QPoint &pressPoint);
    void drop();
    void endDrag();
    // One drag step at the global cursor position.
    void moveDrag(const QPoint &pos);
    // Escape: ends the drag without a drop. Safe from inside the handlers of
    // the preview's own windows.
    void cancel();

    // Guides and preview.
    DockGuideDiamond *guide(int kind);
    void updateGuides();
    void showGuides(const QList<DockGuideDiamond *> &list);
    void clearGuides();
    void updatePhantom();

    // Runs prepareDrag, startDrag, drop and endDrag for panel at once, as a
    // press on a floating window's caption does. Survives the deletion of
    // the manager (and so of this controller) during the drag.
    static void dragNow(DockPanelManager *manager, DockPanelBase *panel, const QPoint &pressPoint);
    // The same after the start distance: startDrag, drop and endDrag.
    static void runStarted(DockPanelManager *manager, const QPoint &pressPoint);

    // The position the drag follows: the last pointer position Qt saw,
    // scripted input included.
    static QPoint cursorPos();

    DockPanelManager *manager;
    QPointer<QWidget> hoveredPanel;
    QPointer<QWidget> guidesPanel;
    QPointer<DockPanelBase> draggedPanel;
    QPointer<QWidget> targetPanel;
    QList<QPointer<DockWidgetPanel>> draggedPanels;
    QPointer<DockWidgetPhantomWidget> phantom;
    QMap<int, QPointer<DockGuideDiamond>> guides;
    bool active = false;
    bool phantomInside = false;
    bool dropInside = false;
    bool dropAtDocumentSide = false;
    bool floatable = true;
    bool dockable = true;
    bool useGuides = false;
    bool transparentDrag = false;
    bool fullContentsDrag = false;
    QSize tabSize;
    QRect dragRect;
    QRect dropRect;
    QRect hoverRect;
    QRect lastDragRect;
    QPoint lastPos;
    QPoint pendingStart;
    int dockArea = 0;
    // The areas every dragged panel allows (bits of Orvane::DockPanelArea).
    int allowedAreas = 0xff;
    // The floating window moved in native-window mode.
    QPointer<DockWindow> dragWindow;

    // Shows the preview (and in tracking mode the tracking window) for a
    // drag of panel from cursor; startDrag calls it.
    void beginDrag(DockPanelBase *panel, const QPoint &cursor, const QRect &rect);

private:
    void deletePhantom(bool later);
    void findTarget(const QPoint &pos);
    void hitTestGuides(const QPoint &pos);
    bool hitEdges(QRect rect, const QPoint &pos, DockLayoutPanel *target, bool inside);
    bool canDockAt(QWidget *target, int area, bool center) const;
    bool canDockInside(QWidget *target) const;
    bool canDockDocuments() const;
    // Documents are among the dragged panels.
    bool draggingDocuments() const;
    bool isInDraggedTree(const DockPanelBase *panel) const;
    bool isCoveredByFloatingWindow(const DockPanelBase *panel, const QPoint &pos) const;
    DockLayoutPanel *rootLayout() const;
    DockLayoutPanel *centralLayout() const;
    QWidget *managedWidget() const;

    // Set while startDrag runs; tells it that the controller was deleted.
    bool *m_deleted = nullptr;
    bool m_overrideCursor = false;
};

#endif // DOCKWIDGETDRAGDROP_P_H
