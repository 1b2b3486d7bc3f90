#ifndef DOCKWIDGETPANEL_P_H
#define DOCKWIDGETPANEL_P_H

// Not part of the public API; may change without notice.

#include "dockpanelbase_p.h"
#include "dockwidgetpanel.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>

class QWidgetItem;
class DockTitleBar;

// Two slots: 0 the content widget, 1 the title bar wrapper.
class DockWidgetPanelLayout : public QLayout
{
    Q_OBJECT

public:
    explicit DockWidgetPanelLayout(QWidget *parent);
    ~DockWidgetPanelLayout() override;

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

    bool verticalTitle = false;

private:
    QSize sizeFromContent(const QSize &content, bool maximum) const;
    QLayoutItem *m_items[2] = { nullptr, nullptr };
};

// Holds the title bar widget (owned) and routes its mouse events to the panel.
class TitleBarWrapper : public QWidget
{
    Q_OBJECT

public:
    TitleBarWrapper(DockWidgetPanel *panel, DockPanelManager *manager);
    ~TitleBarWrapper() override;

    QWidget *titleWidget() const { return m_title; }
    void setTitleWidget(QWidget *widget);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    DockWidgetPanel *m_panel;
    DockPanelManager *m_manager;
    // The application may delete a title widget it set.
    QPointer<QWidget> m_title;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockWidgetPanelPrivate : public DockPanelBasePrivate
{
    Q_OBJECT

public:
    explicit DockWidgetPanelPrivate(DockLayoutEngine *engine);
    ~DockWidgetPanelPrivate() override;

    bool isAutoHide() const override;
    void sizeLimits(QSize &minimum, QSize &maximum) const override;
    void init() override;
    void setId(const QString &id) override;
    virtual int allowedAreas() const;
    // The layout, actions and title bar; run by the panel's constructor once
    // the panel is complete.
    void initPanel();

    DockWidgetPanel *panel() const { return static_cast<DockWidgetPanel *>(owner); }
    // Whether the panel is made with a title bar of its own. Without one
    // (a document: its group's tab carries the caption) the wrapper is made
    // only when a title widget is set: every widget made costs again when
    // the panel goes.
    virtual bool madeWithTitleBar() const { return true; }
    TitleBarWrapper *ensureTitleWrapper();
    // Where the keyboard goes when the panel is given the focus: the widget
    // of the content that last had it, else the first widget of the
    // content's focus chain that takes Tab focus, else the content itself
    // (the panel, without one). A container as content takes no typing.
    QWidget *focusTarget() const;
    // Gives the panel the focus by that rule; with activate, the window that
    // holds the panel (the main window, a floating or another top-level
    // window) becomes the active one, so that the next key reaches it.
    void focusContent(bool activate = false);
    // Remembered by every route the focus takes into a content.
    static void noteFocus(QWidget *widget);
    DockTitleBar *createTitleBar();
    QMenu *ensureMenu();

    QAction *closeAction = nullptr;
    QAction *positionAction = nullptr;
    QAction *pinAction = nullptr;
    QAction *autoHideAction = nullptr;
    QAction *floatAction = nullptr;
    QAction *dockAction = nullptr;
    QAction *hideAction = nullptr;
    QAction *visibleAction = nullptr;
    QPointer<QMenu> menu;
    // Made once: a menu the application deleted is not rebuilt behind its back.
    bool menuMade = false;
    QIcon icon;
    QString caption;
    int frameStyle = 22;
    int features = 0xB7;
    int allowedAreaBits = 255;
    QRect floatingRect;
    // Where the application put the panel (an Orvane::DockPanelArea edge, or
    // the document area for a document); 0 until it is put anywhere. A panel
    // without a remembered place goes back there rather than floating.
    int defaultArea = 0;
    QPoint pressPoint = QPoint(-100, -100);
    DockWidgetPanelLayout *layout = nullptr;
    // Null for a panel made without a title bar until one is set.
    TitleBarWrapper *titleWrapper = nullptr;
    QPointer<QWidget> content;
    // The widget of the content that had the focus last.
    QPointer<QWidget> lastFocus;
    DockPanelManager *ownerManager = nullptr;

public Q_SLOTS:
    void updateActions();
    void checkActions();
    void autoHideChanged(bool checked);
    void floatingChanged(bool checked);
    void dockableChanged(bool checked);
    void hideChanged(bool checked);
    void visibleChanged(bool checked);
};

#endif // DOCKWIDGETPANEL_P_H
