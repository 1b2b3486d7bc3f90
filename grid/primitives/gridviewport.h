#ifndef GRIDVIEWPORT_H
#define GRIDVIEWPORT_H

#include "graphiccontrol.h"

class GridViewBase;

// The viewport of a grid widget: shows the root view's layout primitive, or a
// placeholder while the grid has no view.
class ORVANE_GRID_EXPORT GridViewport : public GraphicControl
{
    Q_OBJECT
public:
    explicit GridViewport(QWidget *parent = nullptr);
    ~GridViewport() override;

    GridViewBase *rootView() const { return m_rootView; }
    // The control takes the view's layout primitive as its root; null clears the root.
    void setRootView(GridViewBase *view);

protected:
    GridNativeDragObject *createNativeDragDropObject(const QPoint &pos) override;
    bool isPaintLocked() const override;
    void ensureLayout() override;
    void paintEvent(QPaintEvent *e) override;

private:
    // True while the grid has the keyboard, reached by it, with no focused
    // cell or row to show it: the grid itself is ringed.
    bool showsKeyboardRing() const;
    void paintRing();

    GridViewBase *m_rootView = nullptr;
    bool m_ringShown = false;
};

#endif // GRIDVIEWPORT_H
