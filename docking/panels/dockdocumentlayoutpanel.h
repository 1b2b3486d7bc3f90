#ifndef DOCKDOCUMENTLAYOUTPANEL_H
#define DOCKDOCUMENTLAYOUTPANEL_H

#include "docksplitlayoutpanel.h"
#include "docktabbedlayoutpanel.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

class QAbstractButton;

class DockDocumentLayoutPanelPrivate;
class DockDocumentTabbedLayoutPanel;
class DockDocumentTabbedLayoutPanelPrivate;

// The document area: a split whose children are document groups, or further
// document areas when it is split both ways.
class ORVANE_DOCKING_EXPORT DockDocumentLayoutPanel : public DockSplitLayoutPanel
{
    Q_OBJECT

public:
    explicit DockDocumentLayoutPanel(DockLayoutEngine *engine);
    ~DockDocumentLayoutPanel() override;

    // Where the document groups show their tabs: 1 left, 2 right, 3 top,
    // 4 bottom.
    int tabSide() const;
    // The group a new document goes into: the active document's group when
    // it is a direct child, else the first direct document group, else null.
    DockDocumentTabbedLayoutPanel *targetDocumentGroup() const;
    // The area's own emptiness rule, without the floating-window case.
    bool isDocumentAreaEmpty() const;
    // panel itself when it is a document area, else the nearest one above it.
    static DockDocumentLayoutPanel *documentAreaOf(DockPanelBase *panel);

    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() const override;
    bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) override;

    DockDocumentLayoutPanelPrivate &orv_d();
    const DockDocumentLayoutPanelPrivate &orv_d() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(DockDocumentLayoutPanel)
};

// A group of documents: a tab group with closable tabs on top and no caption.
class ORVANE_DOCKING_EXPORT DockDocumentTabbedLayoutPanel : public DockTabbedLayoutPanel
{
    Q_OBJECT

public:
    explicit DockDocumentTabbedLayoutPanel(DockLayoutEngine *engine);
    ~DockDocumentTabbedLayoutPanel() override;

    // The side the tab bar's shape stands for, in the side code.
    int documentTabSide() const;

    bool isCaptionShown() const override;
    bool isTabBarShown() const override;
    DockLayoutPanel *createCopyInstance() const override;
    bool canDock(Orvane::DockPanelArea area, DockPanelBase *dragPanel, bool center) override;

private:
    Q_DISABLE_COPY(DockDocumentTabbedLayoutPanel)
};

// The tab bar of a document group.
class ORVANE_DOCKING_EXPORT DockDocumentAreaTabBar : public DockAreaTabBar
{
    Q_OBJECT

public:
    explicit DockDocumentAreaTabBar(QWidget *parent = nullptr);
    ~DockDocumentAreaTabBar() override;

    // A close button on every tab, emitting tabCloseRequested. QTabBar's own
    // closable tabs give each tab a button widget and lay every tab out again
    // for each button placed, which makes many tabs quadratic; here only the
    // tabs in view carry a button, and the others keep its room.
    void setCloseButtonsShown(bool shown);
    bool closeButtonsShown() const { return m_closeButtons; }

    QSize tabSizeHint(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ButtonPosition closeSide() const;
    // A tab whose document the user may not close carries no button.
    bool isTabClosable(int index) const;
    QSize closeRoom(int index) const;
    void makeCloseButtons(int count);
    void placeCloseButtons();
    void closeButtonClicked();

    bool m_closeButtons = false;
    bool m_placing = false;
    // The size a button adds to a tab, measured when one is first placed.
    QSize m_room;
    QTabBar::Shape m_roomShape = QTabBar::RoundedNorth;
    bool m_roomMeasured = false;
    mutable QSize m_estimate;
    mutable int m_estimateShape = -1;
    mutable int m_side = -1;
    QSet<QObject *> m_buttons;
    QList<QPointer<QAbstractButton>> m_spare;
    Q_DISABLE_COPY(DockDocumentAreaTabBar)
};

#endif // DOCKDOCUMENTLAYOUTPANEL_H
