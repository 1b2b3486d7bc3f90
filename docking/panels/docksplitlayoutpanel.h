#ifndef DOCKSPLITLAYOUTPANEL_H
#define DOCKSPLITLAYOUTPANEL_H

#include "docklayoutpanel.h"

class DockSplitLayoutPanelPrivate;
class DockPanelSplitterPrivate;
class DockLayoutEngine;

// Children side by side (horizontal) or stacked, with a splitter between
// every two neighbouring non-empty children.
class ORVANE_DOCKING_EXPORT DockSplitLayoutPanel : public DockLayoutPanel
{
    Q_OBJECT

public:
    explicit DockSplitLayoutPanel(DockLayoutEngine *engine);
    ~DockSplitLayoutPanel() override;

    bool isHorizontal() const;
    void setHorizontal(bool horizontal);
    // Wraps panel: sets the orientation, makes it a child and takes its
    // remembered size.
    void adoptPanel(DockPanelBase *panel, bool horizontal);
    // Where the next child goes: next to anchor (at an end without one).
    void setInsertAnchor(DockPanelBase *anchor, bool after);
    // The remembered sizes become the current ones.
    void captureSizes();
    // With a single child, inside a parent split that holds only this one,
    // hands the child to the parent.
    void foldIntoParent();
    QRect previewInsertRect(DockPanelBase *panel, Orvane::DockPanelArea area, DockPanelBase *target) const;
    static QRect previewSplitRect(DockPanelBase *target, DockPanelBase *panel, Orvane::DockPanelArea area);

    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() const override;
    bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) override;
    void childLayoutChanged() override;

    // The splitter handles, in order.
    QList<QWidget *> splitters() const;

    DockSplitLayoutPanelPrivate &orv_d();
    const DockSplitLayoutPanelPrivate &orv_d() const;

protected:
    explicit DockSplitLayoutPanel(DockSplitLayoutPanelPrivate &d);

private:
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;
    Q_DISABLE_COPY(DockSplitLayoutPanel)
};

// The handle between two panels of a split; dragging it trades length
// between them.
class ORVANE_DOCKING_EXPORT DockPanelSplitter : public QWidget
{
    Q_OBJECT

public:
    DockPanelSplitter(DockSplitLayoutPanel *split, DockPanelBase *first, DockPanelBase *second, QWidget *parent);
    ~DockPanelSplitter() override;

    // Re-aims the handle at two other neighbours.
    void setPanels(DockPanelBase *first, DockPanelBase *second);
    DockPanelBase *firstPanel() const;
    DockPanelBase *secondPanel() const;
    // The range the splitter may be moved in, in split coordinates; false
    // when there is no room.
    bool dragLimits(QRect &limits) const;

    DockPanelSplitterPrivate &orv_d() { return *orv_d_ptr; }

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class DockPanelSplitterPrivate;
    DockPanelSplitterPrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockPanelSplitter)
};

#endif // DOCKSPLITLAYOUTPANEL_H
