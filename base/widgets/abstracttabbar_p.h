#ifndef ABSTRACTTABBAR_P_H
#define ABSTRACTTABBAR_P_H

//
// Not part of the public API; may change from one version to the next.
//

#include "abstractscrollwidgetbar.h"
#include "abstracttabbar.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantAnimation>
#include <QtGui/QPixmap>

class QHBoxLayout;
class QKeyEvent;

// Holds the tabs while the bar is scrollable; its columns are the visible tabs.
class ScrollContainer : public AbstractScrollWidgetBar
{
public:
    explicit ScrollContainer(AbstractTabBar *bar);

    int getColumnCount() const override;
    QSize getColumnSize(int column) const override;
    void updateLayout() override;

protected:
    void updateItemsLayout() override {}
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateDirection();

    AbstractTabBar *m_bar;
};

// The floating picture of a dragged tab.
class MovableTabWidget : public QWidget
{
public:
    explicit MovableTabWidget(QWidget *parent) : QWidget(parent) {}
    void setPixmap(const QPixmap &pixmap)
    {
        m_pixmap = pixmap;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

// Slides a tab's drag offset back to 0.
class DragTabAnimation : public QVariantAnimation
{
public:
    DragTabAnimation(AbstractTab *tab, AbstractTabBar *bar);

protected:
    void updateCurrentValue(const QVariant &value) override;
    void updateState(State newState, State oldState) override;

private:
    AbstractTab *m_tab;
    AbstractTabBar *m_bar;
};

struct SideEntry
{
    int stretch = 0;
    QWidget *widget = nullptr;
    bool rightSide = false;
    Qt::Alignment alignment;
};

class ORVANE_BASE_AUTOTEST_EXPORT AbstractTabBarPrivate
{
public:
    explicit AbstractTabBarPrivate(AbstractTabBar *bar) : q(bar) {}

    AbstractTabBar *q;
    int currentIndex = -1;
    int pressedIndex = -1;
    int pressOriginIndex = -1;
    int firstVisible = 0;
    int lastVisible = -1;
    bool layoutDirty = false;
    bool layoutHeld = false;
    QList<AbstractTab *> tabs;
    QList<AbstractTab *> visibleTabs;
    QSize iconSize;
    Qt::TextElideMode elideMode = Qt::ElideNone;
    bool tabsClosable = false;
    QPoint pressPoint;
    bool movable = false;
    bool dragging = false;
    AbstractTabBar::SelectionBehavior selectionBehavior = AbstractTabBar::SelectRightTab;
    MovableTabWidget *movableTab = nullptr;
    ScrollContainer *scrollContainer = nullptr;
    QBoxLayout::Direction rightSideDirection = QBoxLayout::RightToLeft;
    QHBoxLayout *sideLayout = nullptr;
    QList<SideEntry *> sideWidgets;

    int leftSideCount() const;
    int indexAtPos(const QPoint &pos) const;
    int visibleIndexOf(int index) const;
    void calcFirstLastVisible();
    void setCurrentNextEnabledIndex(int step);
    // The next shown, enabled tab from `from` by step; -1 if none.
    int nextEnabledIndex(int from, int step, bool wrap) const;
    AbstractTab *focusedTab() const;
    // The strip's keys, from the bar or a tab; focused is the tab holding
    // the keyboard focus, if any. True when the key was used.
    bool handleKey(QKeyEvent *event, AbstractTab *focused);
    int selectNewCurrentIndexFrom(int start) const;
    void refresh();
    // Lays a marked strip out before its geometry is read.
    void ensureLaidOut() const;
    void finishPendingPress();
    void moveTabPosition(int from, int to);
    bool stopAnimation();
    void moveTabStopped(int index);
    // Ends a drag or a pending press at once: no slide back, nothing moved.
    void abandonDrag();
    bool isAnimated() const;
    void createMovableTab();
    void adopt(QWidget *widget, QWidget *parent);
    // Side widgets deleted by their owner leave the bar instead of dangling.
    int sideEntryCount(const QObject *widget) const;
    void watchSideWidget(QWidget *widget);
    void sideWidgetDestroyed(QObject *object);
    static int calcPosition(int from, int to, int index);
    // Whether the tab's close button lies under pos (the tab's coordinates);
    // the tab shows it hovered or not accordingly.
    static bool hoverClose(AbstractTab *tab, const QPoint &pos);
    static void setCloseHovered(AbstractTab *tab, bool hovered);
    // Tabs moved under a pointer that stays (a tab closed, the strip laid
    // out again): the close button now under it shows hovered, and a click
    // there closes that tab.
    void refreshCloseHover();
};

class AbstractTabPrivate
{
public:
    int shortcutId = 0;
    QString text;
    QString toolTip;
    QIcon icon;
    QSize minimumSize;
    QSize sizeHint;
    bool closeHovered = false;
    bool closePressed = false;
    // Click focus set aside while the close button is hovered.
    bool clickFocusKept = false;
    int previousIndex = -1;
    // Where tabIndex() found the tab last: checked first, so that asking
    // every tab of a long bar for its place stays linear.
    mutable int placeHint = -1;
    int dragOffset = 0;
    DragTabAnimation *animation = nullptr;
    AbstractTabBar *tabBar = nullptr;
    QPointer<QObject> object;
};

#endif // ABSTRACTTABBAR_P_H
