#ifndef DOCKSPLITLAYOUTPANEL_P_H
#define DOCKSPLITLAYOUTPANEL_P_H

// Not part of the public API; may change without notice.

#include "docklayoutpanel_p.h"
#include "docksplitlayoutpanel.h"

#include <QtCore/QPointer>

class ORVANE_DOCKING_AUTOTEST_EXPORT DockSplitLayoutPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT

public:
    explicit DockSplitLayoutPanelPrivate(DockLayoutEngine *engine);
    ~DockSplitLayoutPanelPrivate() override;

    int indexOfPanel(const DockPanelBase *panel) const override;
    void sizeLimits(QSize &minimum, QSize &maximum) const override;
    void setPanelGeometry(const QRect &rect) override;
    virtual void insertChild(DockPanelBase *child);

    void rebuildSplitters();
    void layoutPass(const QRect &rect, const QList<DockPanelBase *> &children);
    int splitterWidth() const;

    // Shares the length of rect among children (their assignedLength) from
    // their remembered sizes, limits and the central panel; with writeBack
    // the filler's remembered size is updated. Sums are 64-bit.
    static void computeSizes(DockPanelManager *manager, const QList<DockPanelBase *> &children, const QRect &rect,
                             bool horizontal, bool writeBack);

    QList<DockPanelSplitter *> splitters;
    DockPanelBase *anchor = nullptr;
    bool insertAfter = true;
    bool collapsing = false;
    bool horizontal = false;
    bool inLayout = false;
    bool splittersDirty = false;
};

class ORVANE_DOCKING_AUTOTEST_EXPORT DockPanelSplitterPrivate : public QObject
{
public:
    explicit DockPanelSplitterPrivate(DockPanelSplitter *owner)
        : owner(owner)
    {
    }

    bool computeLimits();
    void apply(const QRect &newRect);

    DockPanelSplitter *owner;
    QPointer<DockSplitLayoutPanel> split;
    QPointer<DockPanelBase> first;
    QPointer<DockPanelBase> second;
    DockPanelManager *manager = nullptr;
    QRect limits;
    QRect united;
    bool horizontalBar = false;
    QPoint pressPos = QPoint(-100, -100);
    QRect pressGeometry;
    bool hovered = false;
};

#endif // DOCKSPLITLAYOUTPANEL_P_H
