#ifndef DOCKWINDOW_P_H
#define DOCKWINDOW_P_H

// Not part of the public API; may change without notice.

#include "dockwindow.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>

class QAction;
class DockShortcutRelay;
class DockTitleBar;

// Two slots: 0 the content (the root layout panel), 1 the title bar. Qt's
// generic item handling sees neither.
class DockWindowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit DockWindowLayout(QWidget *parent);
    ~DockWindowLayout() override;

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    void setGeometry(const QRect &rect) override;

    QWidget *widgetAt(int slot) const;
    void setWidgetAt(int slot, QWidget *widget);

private:
    QLayoutItem *m_items[2] = { nullptr, nullptr };
    QRect m_titleRect;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockWindowPrivate : public QObject
{
    Q_OBJECT

public:
    explicit DockWindowPrivate(DockWindow *window, DockLayoutEngine *engine);
    ~DockWindowPrivate() override;

    void init();
    virtual void layoutChanged();
    virtual void updateCaptions(bool show);
    // The window's title; windowTitleChanged follows from the event loop.
    void setTitle(const QString &title);
    static int titleHeight();
    void placeWindow();
    // True when the window flags changed.
    bool updateMaximizeHint();
    bool holdsDocumentArea() const;
    // The least width of the window for its frame's caption: the frame,
    // the caption's buttons and about eight characters of title, with the
    // room styles leave around it.
    static int captionMinimumWidth(const QWidget *window);
    // After the current panel of a group below panel, or a caption there,
    // changed: the floating window holding it names what it now shows.
    static void captionsMayHaveChanged(const DockPanelBase *panel);
    // A press on the window's own caption drags the whole window.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool rootReportsEmpty() const;
    void release();
    // A drag of the window frame's caption: with one group (the window's
    // own title bar hidden) it drags the window's root, so that it docks.
    void frameCaptionDragged(const QPoint &globalPressPos);
    // A double click on the frame's caption, which then stands for the
    // caption of the window's one group: the group docks back when its
    // current panel allows it.
    void frameCaptionDoubleClicked();

    DockWindow *window;
    DockLayoutEngine *engine;
    QPointer<DockLayoutPanel> layoutPanel;
    DockWindowLayout *layout = nullptr;
    DockTitleBar *titleBar = nullptr;
    // What the window's own caption reads where no document names it.
    QString applicationTitle;
    QAction *closeAction = nullptr;
    // Made at the first key that reaches the window itself.
    DockShortcutRelay *shortcutRelay = nullptr;
    QRect pendingGeometry;
    QSize lastSize; // as the last resize left it, for a hidden window's next one
    QSize savedSize = QSize(100, 100);
    bool active = false;
    bool geometryFromPanels = false;
    // Made later, larger: the layout document keeps windows in this order,
    // which activation does not change.
    quint64 serial = 0;
    // While a close of the frame closes the panels: the window was hidden
    // by the close and is shown again only when a panel stays.
    bool closingFromFrame = false;
    // The caption height asked of the window frame: a caption to take the
    // window by while it holds one group, the style's thin edge otherwise.
    int frameTitleHeight = -1;

    // Closes what a close of the window frame closes: every panel that can
    // close, each asked as its own close button asks it. Shows the window
    // again when one of them stays. withKeyboard: the window was the active
    // one as it closed.
    void closeFromFrame(bool withKeyboard);

public Q_SLOTS:
    void closeDockPanel();
};

#endif // DOCKWINDOW_P_H
