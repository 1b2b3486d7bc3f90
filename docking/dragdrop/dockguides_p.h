#ifndef DOCKGUIDES_P_H
#define DOCKGUIDES_P_H

// Not part of the public API; may change without notice.

#include "orvanedocking_global.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

class DockMarkerStyleOption;
class DockWidgetDragDrop;
class HighlightFrameMessages;

// One docking guide: an edge marker or a diamond, a tool window above
// everything that takes input only where it is drawn.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockGuideDiamond : public QWidget
{
    Q_OBJECT

public:
    DockGuideDiamond(DockWidgetDragDrop *owner, int kind, QWidget *parent);
    ~DockGuideDiamond() override;

    QSize sizeHint() const override;

    int guideKind;
    int hotSubControl = 0;
    DockWidgetDragDrop *owner;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateMask();
};

// Fills option for guide: the marker kind, the arrows it offers and the one
// under the cursor.
ORVANE_DOCKING_AUTOTEST_EXPORT void initDockMarkerStyleOption(const DockGuideDiamond *guide,
                                                              DockMarkerStyleOption *option);

// The drop preview: where the dragged panel would go.
class ORVANE_DOCKING_AUTOTEST_EXPORT DockWidgetPhantomWidget : public QWidget
{
    Q_OBJECT

public:
    // With tracking, the invisible window that the move loop drags is made
    // too; the preview owns it.
    DockWidgetPhantomWidget(DockWidgetDragDrop *owner, bool frameOnly, bool tracking, QWidget *parent);
    ~DockWidgetPhantomWidget() override;

    HighlightFrameMessages *trackingWindow() const;

    DockWidgetDragDrop *owner;
    bool frameOnly;
    bool tabShaped = false;
    int tabPosition = 3;
    QRect tabRect;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<HighlightFrameMessages> m_trackingWindow;
};

// The invisible window that the move loop drags in tracking mode: its moves
// drive the drag, Escape cancels it.
class ORVANE_DOCKING_AUTOTEST_EXPORT HighlightFrameMessages : public QWidget
{
    Q_OBJECT

public:
    HighlightFrameMessages(DockWidgetDragDrop *owner, QWidget *parent);
    ~HighlightFrameMessages() override;

    DockWidgetDragDrop *owner;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
};

#endif // DOCKGUIDES_P_H
