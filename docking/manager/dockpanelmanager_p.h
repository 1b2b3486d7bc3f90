#ifndef DOCKPANELMANAGER_P_H
#define DOCKPANELMANAGER_P_H

// Not part of the public API; may change without notice.

#include "dockpanelmanager.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>

class DockAutoHideLayoutPanel;
class DockHiddenMdiGuard;
class QMainWindow;
class QTimer;
class DockLayoutEngine;
class DockTabbedLayoutPanel;
class DockWidgetDragDrop;
struct DockLayoutDocument;

class ORVANE_DOCKING_AUTOTEST_EXPORT DockPanelManagerPrivate : public QObject
{
    Q_OBJECT

public:
    explicit DockPanelManagerPrivate(DockPanelManager *owner);
    ~DockPanelManagerPrivate() override;

    void init();
    // Records the change at once; the signals follow once the event loop
    // runs again (see announceActivation).
    void setActivePanel(DockWidgetPanel *panel, bool active);
    QRect setGeometry(const QRect &rect);
    // The least room the docked panels, the auto-hide strips and the central
    // panel need, as setGeometry lays them out.
    QSize minimumSize() const;
    void relayout();
    void relayoutOnce();
    // Notes where panel sits now, for showing, docking back and floating it
    // again later; gives it an id when it has none.
    void recordPlace(DockPanelBase *panel);
    // A panel another manager let go of (removeDockPanel) becomes this one's.
    void adopt(DockWidgetPanel *panel);
    // The relayout owed by changes that did not need it at once (documents
    // joining a group that already shows its tabs): runs when the event loop
    // turns, or before the layout is read (the host's geometry, a paint, a
    // save); closing any other bracket runs it too.
    void relayoutLater();
    void flushLayout();
    // Marks a change whose relayout may wait (see relayoutLater), when it
    // does not run inside another operation's bracket.
    class DeferrableChange
    {
    public:
        explicit DeferrableChange(DockPanelManagerPrivate &d);
        ~DeferrableChange();
        bool atOutermost() const { return m_outermost; }

    private:
        // A handler of the change may delete the manager.
        QPointer<DockPanelManagerPrivate> m_d;
        bool m_outermost;
        Q_DISABLE_COPY(DeferrableChange)
    };
    DockLayoutPanel *centralPanel() const;
    int splitterWidth() const;

    // Placement.
    void insertWithSize(DockWidgetPanel *panel, const QSize &sizeHint, Orvane::DockPanelArea area,
                        DockPanelBase *target);
    void insertAt(DockPanelBase *panel, Orvane::DockPanelArea area, DockPanelBase *target);
    void joinGroup(DockPanelBase *panel, DockPanelBase *target);
    void joinGroupInBracket(DockPanelBase *panel, DockPanelBase *target);
    void dockAt(DockPanelBase *panel, Orvane::DockPanelArea area, DockPanelBase *target);
    void splitDocuments(DockPanelBase *panel, Orvane::DockPanelArea area, DockPanelBase *target);
    void showDropped(QObject *object);
    // Docks panel (a widget panel or a group) back where it was docked.
    // The keyboard in one of the panels moved stays in it; else the panel
    // in front takes it with takeKeyboard (the user's own act on the panel:
    // its pin, its Dock command, a double click on its caption), and is only
    // shown without.
    void dockBack(DockPanelBase *panel, bool takeKeyboard);
    // Docks a panel that has no remembered place where the application put
    // it: a document into the document area, another panel at its edge.
    void placeAtDefault(DockWidgetPanel *panel);
    bool returnOrFloat(DockWidgetPanel *panel, DockTabbedLayoutPanel *group);
    void autoHide(QWidget *panel);
    bool joinAutoHideGroup(DockAutoHideLayoutPanel *autoHidePanel, DockPanelBase *group);
    QRect previewRect(QWidget *dragged, Orvane::DockPanelArea area, QObject *target);

    // Hands the keyboard on when leaving (a panel, a group, a floating
    // window) closes or hides with it and no panel of its group comes to the
    // front in its place: to the document at hand where it was last typed
    // in, else to the next widget of the window's Tab chain; never to the
    // bare host window. The target's window becomes the active one when the
    // keyboard was in the window left. With always, also when the keyboard
    // is not in leaving (its window is gone, and the keyboard with it).
    void passKeyboard(QWidget *leaving, bool always = false);
    QWidget *keyboardSuccessor(QWidget *leaving) const;
    // Leaving hides while the keyboard is in another window: the focus its
    // own window keeps for when it is active again goes on as passKeyboard
    // would send the keyboard, and no window is activated.
    void moveWindowFocusOutOf(QWidget *leaving);
    // After a loaded layout that names no open panel to take the keyboard:
    // it stays where it is if that still shows, else goes to panel (the one
    // that had it, before being the widget it was on) if open, else on as
    // when panel closes.
    // Returns the widget the keyboard is left or put on, if any.
    QWidget *keyboardAfterLoad(QWidget *before, DockWidgetPanel *panel);
    static DockWidgetPanel *panelHolding(QWidget *widget);
    bool isOwnWindow(const QWidget *window) const;
    // Tells the groups and floating windows that the focus moved to
    // newWidget, which activates the panel holding it.
    void followFocus(QWidget *oldWidget, QWidget *newWidget);

    // Makes the floating window of a float operation.
    virtual DockWindowBase *createDockWindow(DockPanelBase *panel, const QRect &rect);
    // The application floats a panel the keyboard is not in: its window
    // shows without taking the keyboard.
    bool floatingWithoutKeyboard = false;
    // Docks a pinned or floating panel back, as setDockPanelFloat(panel,
    // false) does; with takeKeyboard as the user's own act on it (its Dock
    // command), which gives it the keyboard.
    void dockPanelBack(DockWidgetPanel *panel, bool takeKeyboard);
    // Floats panel as the user's own act on it (its Float command) or on the
    // way to giving it the keyboard: its window is activated as it shows.
    void floatTakingKeyboard(DockWidgetPanel *panel);
    bool floatTakesKeyboard = false;

    // Layout documents: ids for every panel and layout panel before a save or
    // a load, and a read document applied through a new engine.
    void assignIds();
    bool applyLayoutDocument(const DockLayoutDocument &document);

    DockPanelManager *owner;
    DockLayoutEngine *layoutEngine = nullptr;
    DockWidgetDragDrop *dragDrop = nullptr;
    DockWidgetPanel *activePanel = nullptr;
    DockWidgetPanel *activeDocument = nullptr;
    QPointer<QWidget> focusWidget;
    QString dockWindowTitle;
    DockPanelOptions *options = nullptr;
    int ioState = 0;
    bool centralPanelVisible = true;
    bool geometryValid = false;
    int minimumPanelExtent = 22;
    bool closeWholeGroup = false;
    bool restoreWholeGroup = true;
    QSize centralMinimumSize = QSize(60, 60);
    int updateCount = 0;
    // Counts relayouts, for tests and benchmarks.
    int relayoutCount = 0;
    // What the host's layout was last told the panels need.
    QSize toldMinimumSize;
    // A relayout asked for while one runs (by a handler of the layout's own
    // events) is run after it instead of inside it.
    bool inRelayout = false;
    // The View entries (visibleAction) follow the tree from the event loop,
    // once per burst of relayouts: their receivers may delete panels, which
    // they cannot do inside the relayout or inside Qt's showing and hiding.
    bool visibleSyncPending = false;
    void scheduleVisibleSync();
    void syncVisibleActions();
    // A central widget that the host's layout holds beside a document area
    // (a start page kept by a restored layout) stays behind the documents:
    // hidden while the area holds one, shown again once the last has gone.
    void syncCentralWidget();
    QPointer<QWidget> hiddenCentralWidget;
    // A QMainWindow that had no central widget when the manager was made:
    // the one it is given later moves into the central panel, as if set
    // through the manager, and the host takes its place.
    // Held as a QObject: its filter sees events while the window is destroyed.
    QPointer<QObject> waitingWindow;
    QMetaObject::Connection hostFollowsWindow;
    bool adoptionPosted = false;
    void adoptLateCentralWidget();
    void adoptLateCentralWidgetLater();
    // The QMainWindow whose central widget the host became. Given another
    // central widget, the window drops the host for deletion: the manager
    // keeps it (and every panel), and takes the new widget instead, deleting
    // the one it replaces as the window would have.
    // Held as a QObject, as waitingWindow.
    QPointer<QObject> centralWindow;
    // The window's deferred deletion of the host, still to come after the
    // host was taken back.
    bool hostDeletionOwed = false;
    bool keepHostInWindow();
    // Keeps the MDI areas of the hidden central widget out of the menu bar.
    DockHiddenMdiGuard *mdiGuard = nullptr;
    void setHiddenCentralWidget(QWidget *widget);
    // The widget of a central panel that gives way to a document area: the
    // host's layout takes it, and it waits behind the documents (see
    // syncCentralWidget). The host stays its parent, as with any child.
    void keepCentralWidget(QWidget *widget);
    void replaceKeptCentralWidget(QWidget *widget);
    QWidget *takeKeptCentralWidget();
    bool relayoutAgain = false;
    // See relayoutLater: owed, and posted to the event loop. A bracket
    // opened outside a deferrable change wants its relayout at once.
    bool relayoutOwed = false;
    bool relayoutPosted = false;
    int deferrableChange = 0;
    bool deferWanted = false;
    bool immediateWanted = false;

    // Activation changes not yet told, in the order they happened, and the
    // panel the application was last told is active.
    struct ActivationChange
    {
        QPointer<DockWidgetPanel> panel;
        bool active = false;
    };
    QList<ActivationChange> pendingActivations;
    QPointer<DockWidgetPanel> announcedActive;
    bool activationPosted = false;

    // The panel a loaded layout gave the focus keeps it while the windows
    // show and the window system activates them one after another (or the
    // window the keyboard stays in, when no panel had it); the hold ends at
    // the first input, at a focus the application or the user moves, or once
    // everything has shown and a moment has passed.
    void holdRestoredFocus(QWidget *target);
    void releaseRestoredFocus();
    bool holdsRestoredFocus(const QWidget *widget) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QPointer<QWidget> restoredFocus;
    QTimer *restoredFocusTimer = nullptr;
    bool restoredFocusPosted = false;
    int restoredFocusClaims = 0;

public Q_SLOTS:
    void setCentralPanelVisible(bool visible);

private Q_SLOTS:
    void focusChanged(QWidget *oldWidget, QWidget *newWidget);
    void announceActivation();
    void runOwedRelayout();
    void reclaimRestoredFocus();
};

#endif // DOCKPANELMANAGER_P_H
