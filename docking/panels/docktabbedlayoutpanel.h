#ifndef DOCKTABBEDLAYOUTPANEL_H
#define DOCKTABBEDLAYOUTPANEL_H

#include "docklayoutpanel.h"

#include <QtCore/QHash>
#include <QtWidgets/QTabBar>

#include <memory>

class DockTabbedLayoutPanelPrivate;
class DockLayoutEngine;
class OrvTabBatch;
struct OrvTabLabels;

// A tab group: widget panels shown one at a time above a tab bar; the bar
// shows from two panels on.
class ORVANE_DOCKING_EXPORT DockTabbedLayoutPanel : public DockLayoutPanel
{
    Q_OBJECT

public:
    explicit DockTabbedLayoutPanel(DockLayoutEngine *engine);
    ~DockTabbedLayoutPanel() override;

    void addPanel(DockWidgetPanel *panel);
    void setCurrentPanel(DockWidgetPanel *panel, bool activate, bool layoutNow);
    DockWidgetPanel *currentPanel() const;
    void showPanel(DockWidgetPanel *panel, bool activate);
    void movePanel(DockPanelBase *panel, int index);
    void setCaptionShown(bool shown);
    void setEmpty(bool empty);
    void focusCurrentPanel();
    int captionHeight() const;
    QTabBar *tabBar() const;
    bool isActive() const;

    virtual bool isCaptionShown() const;
    virtual bool isOverCaptionOrTabs(QRect &rect, const QPoint &pos) const;
    virtual bool isTabBarShown() const;

    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() const override;
    bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) override;
    void updatePanelProperties(DockWidgetPanel *widgetPanel) override;
    void childLayoutChanged() override;
    void parentLayoutChanged() override;

    DockTabbedLayoutPanelPrivate &orv_d();
    const DockTabbedLayoutPanelPrivate &orv_d() const;

protected:
    explicit DockTabbedLayoutPanel(DockTabbedLayoutPanelPrivate &d);
    void focusChanged(QWidget *oldWidget, QWidget *newWidget) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;
    friend class DockPanelManagerPrivate;
    Q_DISABLE_COPY(DockTabbedLayoutPanel)
};

// The tab bar of a tab group; dragging a tab out of it arms a drag of the
// tab's panel.
class ORVANE_DOCKING_EXPORT DockAreaTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit DockAreaTabBar(QWidget *parent = nullptr);
    ~DockAreaTabBar() override;

    QPoint pressPosition() const { return m_pressPos; }

    // QTabBar measures every tab again on each layout, and lays all tabs out
    // for each tab added or made current; the sizes are kept by what they
    // depend on instead.
    QSize tabSizeHint(int index) const override;

    // The tabs this bar measured in its layout passes, for tests and
    // benchmarks.
    quint64 measuredTabs() const { return m_measured; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void tabInserted(int index) override;
    // Inside a batch of tab changes (see OrvTabBatch) the layout passes Qt
    // runs for each change measure nothing.
    bool inTabBatch() const { return m_batch > 0; }
    // Tabs elide while they all fit, each keeping enough to read unlike the
    // others; once the bar scrolls they are whole.
    QSize minimumTabSizeHint(int index) const override;
    void tabLayoutChange() override;
    void tabRemoved(int index) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class OrvTabBatch;
    friend class DockTabbedLayoutPanel;
    friend class DockTabbedLayoutPanelPrivate;
    // Qt lays out every tab for each tab added, but skips tabs that are not
    // visible. While the bar is hidden and panels join one by one, the tabs
    // behind the current one are taken out of Qt's view (folded) and come
    // back before the bar is shown, measured, painted or handed out.
    void foldAround(int previous, int added);
    void foldTab(int index);
    void unfold();
    QList<bool> m_folded;
    QPoint m_pressPos = QPoint(-100, -100);
    int m_batch = 0;
    mutable quint64 m_measured = 0;
    bool m_wholeTabs = false;
    bool m_checkingWhole = false;
    int m_removedSinceFlush = 0;
    std::unique_ptr<OrvTabLabels> m_labels;
    QSize leastTabSize(int index) const;
    struct SizeKey
    {
        QString text;
        qint64 icon = 0;
        int shape = 0;
        int state = 0;
        QSize iconSize;
        QSize left;
        QSize right;
        bool operator==(const SizeKey &other) const
        {
            return text == other.text && icon == other.icon && shape == other.shape && state == other.state
                && iconSize == other.iconSize && left == other.left && right == other.right;
        }
        friend size_t qHash(const SizeKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.icon, key.shape, key.state, key.iconSize.width(),
                              key.left.width(), key.right.width());
        }
    };
    mutable QHash<SizeKey, QSize> m_sizes;
    Q_DISABLE_COPY(DockAreaTabBar)
};

#endif // DOCKTABBEDLAYOUTPANEL_H
