#ifndef ABSTRACTTABBAR_H
#define ABSTRACTTABBAR_H

#include "orvanebase_global.h"

#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

class QStyleOptionTabBarBase;
class StyleOptionTab;
class AbstractTab;
class AbstractTabBarPrivate;
class AbstractTabPrivate;

// The tab-strip base of the suite. Every tab is a child widget made by the
// subclass (createTab); the bar keeps the list, the current tab, the layout,
// scrolling, side widgets, closing and moving by drag.
class ORVANE_BASE_EXPORT AbstractTabBar : public QWidget
{
    Q_OBJECT

public:
    enum SelectionBehavior
    {
        SelectLeftTab = 0,
        SelectRightTab = 1,
        SelectPreviousTab = 2
    };

    explicit AbstractTabBar(QWidget *parent = nullptr);
    ~AbstractTabBar() override;

    int addTab(const QIcon &icon, const QString &text, QObject *object = nullptr);
    int addTab(const QString &text, QObject *object = nullptr);
    // An index outside [0, count) appends. Returns the index used.
    int insertTab(int index, const QIcon &icon, const QString &text, QObject *object = nullptr);
    int insertTab(int index, const QString &text, QObject *object = nullptr);
    // The tab is deleted once control returns to the event loop, so that a
    // receiver of tabCloseRequested may remove the tab that emitted it.
    void removeTab(int index);

    int count() const;
    int currentIndex() const;
    AbstractTab *currentTab() const;
    AbstractTab *tabAt(int index);
    const AbstractTab *tabAt(int index) const;
    int tabIndex(const AbstractTab *tab) const;
    bool isIndexValid(int index) const;
    const QList<AbstractTab *> &visibleTabs() const;

    void setTabEnabled(int index, bool enabled);
    bool isTabEnabled(int index) const;
    void setTabVisible(int index, bool visible);
    bool isTabVisible(int index) const;
    void setTabToolTip(int index, const QString &tip);
    QString tabToolTip(int index) const;
    // In the bar's coordinates; empty for an invalid index or a hidden tab.
    QRect tabRect(int index) const;

    QSize iconSize() const;
    void setIconSize(const QSize &size);
    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);
    // Closable tabs draw a close button; a click on it, or Ctrl+F4 while the
    // strip has the focus (for the current tab), emits tabCloseRequested.
    bool tabsClosable() const;
    void setTabsClosable(bool closable);
    bool isMovable() const;
    void setMovable(bool movable);
    // True from the start of a drag until it is released or stopped.
    bool isDragging() const;

    bool isScrollable() const;
    // Switch it on before tabs exist: re-parenting hides them.
    void setScrollable(bool scrollable);
    QWidget *scrollView() const;
    bool scrollButtonsBeside() const;
    void setScrollButtonsBeside(bool beside);

    // Side widgets become children of the bar; the bar never deletes them.
    void addWidgetToLeftSide(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void addWidgetToRightSide(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    int insertWidgetToLeftSide(int index, QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    int insertWidgetToRightSide(int index, QWidget *widget, int stretch = 0,
                                Qt::Alignment alignment = Qt::Alignment());
    void removeWidget(QWidget *widget);
    void setDirectionRightSide(QBoxLayout::Direction direction);

    QSize sizeHint() const override;

    // Added virtual operations; subclasses in other libraries rely on this order.
    virtual void moveTab(int from, int to);

protected:
    virtual AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) = 0;

public:
    // Pixels at the bottom of the bar that the side-widget area leaves out.
    virtual int overlapping() const;

protected:
    virtual void paintTabBarBase(QPainter *painter, const QStyleOptionTabBarBase *option) = 0;
    virtual void setLayoutDirty();

public Q_SLOTS:
    void setCurrentIndex(int index);

Q_SIGNALS:
    // A receiver sets changed to false to keep the current tab.
    void currentAboutToBeChanged(int index, bool &changed);
    void currentChanged(int index);
    void tabCloseRequested(int index);
    void tabMoved(int from, int to);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

    void updateLayout(bool force);
    // While held, a layout only marks the bar dirty; the owner lays it out
    // once after a batch of insertions, instead of once per tab.
    void setLayoutHeld(bool held);
    void updateLayoutWidgets();
    QSize calcSizeHint() const;
    QRect calcCenterRect() const;
    static QSize calcMinSize(QWidget *widget);
    int indexToLastRightWidget() const;
    void closeButtonPressed(int index);
    void moveTabOffset(int index, int offset);

    SelectionBehavior selectionBehaviorOnRemove() const;
    void setSelectionBehaviorOnRemove(SelectionBehavior behavior);

private:
    friend class AbstractTab;
    friend class AbstractTabBarPrivate;
    friend class DragTabAnimation;
    AbstractTabBarPrivate &orv_d() { return *orv_d_ptr; }
    const AbstractTabBarPrivate &orv_d() const { return *orv_d_ptr; }
    AbstractTabBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(AbstractTabBar)
};

// One tab of an AbstractTabBar, a child widget of the bar (or of its scroll
// view) made by the bar's createTab.
class ORVANE_BASE_EXPORT AbstractTab : public QWidget
{
    Q_OBJECT

public:
    AbstractTab(AbstractTabBar *bar, const QIcon &icon, const QString &text);
    ~AbstractTab() override;

    AbstractTabBar *tabBar() const;
    // -1 when the tab is no longer in its bar.
    int index() const;
    bool isCurrent() const;
    QString text() const;
    QIcon icon() const;
    QString toolTipText() const;
    // The attached object; the tab does not own it.
    QObject *object() const;
    void setObject(QObject *object);
    // Horizontal paint offset while the tab is dragged or slides home.
    int dragOffset() const;
    // What the bar's last size computation cached for the tab.
    QSize cachedSizeHint() const;
    QSize cachedMinimumSize() const;
    void startAnimation(AbstractTabBar *bar, int duration);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Added virtual operations; subclasses in other libraries rely on this order.
    virtual void setText(const QString &text);
    virtual void initStyleOption(StyleOptionTab *option) const;

public Q_SLOTS:
    virtual void clicked();
    virtual void dblClicked();

protected:
    virtual void paint(QPainter *painter, const StyleOptionTab *option);

    void initBasicStyleOption(StyleOptionTab *option) const;
    // The close button of a closable tab, over whatever paint() drew.
    void paintCloseButton(QPainter *painter, const StyleOptionTab &option);
    void updateShortcut();
    int shortcutId() const;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize sizeForText(const QString &text) const;

    friend class AbstractTabBar;
    friend class AbstractTabBarPrivate;
    AbstractTabPrivate &orv_d() { return *orv_d_ptr; }
    const AbstractTabPrivate &orv_d() const { return *orv_d_ptr; }
    AbstractTabPrivate *orv_d_ptr;
    Q_DISABLE_COPY(AbstractTab)
};

#endif // ABSTRACTTABBAR_H
