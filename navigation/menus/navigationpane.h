#ifndef NAVIGATIONPANE_H
#define NAVIGATIONPANE_H

#include "customlayout.h"
#include "materialwidget.h"
#include "navigationbutton.h"
#include "orvanenavigation_global.h"
#include "scrollwidgetbar.h"
#include "windowscolor.h"

class QPropertyAnimation;
class NavigationBar;
class NavigationMenuItem;
class NavigationPanePrivate;

// The material-background base of the navigation panes and the view's column.
class ORVANE_NAVIGATION_EXPORT NavigationMaterialWidget : public MaterialWidget
{
    Q_OBJECT
public:
    explicit NavigationMaterialWidget(QWidget *parent = nullptr);
};

// Shows a snapshot at an opacity; the panes fade with it and the page frame
class NavigationOpacityWidgetPrivate;
// animates its transitions with it.
class ORVANE_NAVIGATION_EXPORT NavigationOpacityWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    explicit NavigationOpacityWidget(QWidget *parent = nullptr);
    ~NavigationOpacityWidget() override;

    double opacity() const;
    void setOpacity(double opacity);
    const QPixmap &pixmap() const;
    // Also sets the opacity back to 1, without repainting.
    void setPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationOpacityWidgetPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationOpacityWidget)
};

// A panel that a navigation bar opens beside itself over the window's
// content: it slides out when shown and fades out when hidden.
class ORVANE_NAVIGATION_EXPORT NavigationPane : public NavigationMaterialWidget
{
    Q_OBJECT
public:
    explicit NavigationPane(NavigationBar *navigationBar);
    ~NavigationPane() override;

    NavigationBar *navigationBar() const;
    void showPanel();
    void hidePanel();
    const QColor &backgroundColor() const;

    // The animations and the snapshot overlay; exposed so that the owner
    // (and tests) can drive them to their end.
    QPropertyAnimation *geometryAnimation() const;
    QPropertyAnimation *opacityAnimation() const;
    NavigationOpacityWidget *overlay() const;
    int flyoutSize() const;

Q_SIGNALS:
    // After the change, once Qt is done with it: from showPanel() and
    // hidePanel() as they return, from the event loop for a plain show() or
    // hide(), a popup closed by Qt or the window shown or hidden. A receiver
    // may delete the pane or its window.
    void visibleChanged(bool visible);

protected:
    virtual void startShowAnimation();
    virtual void startHideAnimation();
protected Q_SLOTS:
    virtual void moveAnimationFinished();
    virtual void opacityAnimationFinished();

protected:
    void setFlyoutSize(int size);
    // The side of the pane away from the bar in area, and the image turned for it.
    QRect contentRect(Orvane::LayoutArea area) const;
    void paintBackground(QPainter *painter, Orvane::LayoutArea area);
    // The overlay, made a child of parent, showing a snapshot of source at rect.
    void showOverlay(QWidget *parent, const QRect &rect, QWidget *source);

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Escape closes the pane.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Announces a change made outside showPanel() and hidePanel() once Qt is
    // done with it.
    void announceLater(bool visible);
    NavigationPanePrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationPane)
    Q_DISABLE_COPY(NavigationPane)
};

// The scrolling strip of items of a navigation menu. A horizontal strip in
// a right-to-left menu runs from the right: its items, its view and its
// scroll buttons are mirrored.
class ORVANE_NAVIGATION_EXPORT NavigationMenuBar : public ScrollWidgetBar
{
public:
    explicit NavigationMenuBar(QWidget *parent);

    void updateLayout() override;

protected:
    void updateItemsLayout() override;
    void changeEvent(QEvent *event) override;
    // Left and Right scroll the way the strip reads.
    void keyPressEvent(QKeyEvent *event) override;
    // Past either end the menu's own walk goes on.
    bool focusNextPrevChild(bool next) override;
    // Mirrors the items laid out from the left within the strip's content,
    // when the strip reads right to left.
    void mirrorItems();

private:
    void followDirection();
};

// A pane listing one item per action in a scrolling item bar. Concrete
class NavigationMenuPrivate;
// menus make the item bar and the items.
class ORVANE_NAVIGATION_EXPORT NavigationMenu : public NavigationPane
{
    Q_OBJECT
public:
    explicit NavigationMenu(NavigationBar *navigationBar);
    ~NavigationMenu() override;

    void addItem(NavigationMenuItem *item);
    void removeItem(NavigationMenuItem *item);
    NavigationMenuItem *itemByAction(QAction *action) const;
    void beginUpdate();
    void endUpdate();
    bool autoClose() const;
    void setAutoClose(bool autoClose);
    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
    // Null until a concrete menu makes it.
    NavigationMenuBar *itemBar() const;

    // Added virtual operations; subclasses rely on this order.
    virtual NavigationMenuItem *createItem(const QIcon &icon, const QString &text) = 0;
    virtual void updateLayout();

    void startShowAnimation() override;
    void startHideAnimation() override;

protected:
    // Takes ownership of the bar.
    void setItemBar(NavigationMenuBar *bar);
    Orvane::LayoutArea barArea() const;
    void closeAfterClick();

    // Tab runs round the open menu's stops.
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    // A shown menu grows or shrinks with its items, where whoever showed it
    // placed it.
    void fitToItems();

    friend class NavigationMenuItem;
    friend class NavigationMenuBar;
    NavigationMenuPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationMenu)
    Q_DISABLE_COPY(NavigationMenu)
};

class NavigationMenuItemPrivate;

// An item of a navigation menu, a child of the menu's item bar.
class ORVANE_NAVIGATION_EXPORT NavigationMenuItem : public NavigationItem
{
    Q_OBJECT
public:
    NavigationMenuItem(NavigationMenu *parentMenu, const QIcon &icon, const QString &text, const QColor &color);
    ~NavigationMenuItem() override;

    NavigationMenu *parentMenu() const;
    // WindowsColor::DefaultColor stands for the palette's background colour.
    QColor color() const;
    void setColor(const QColor &color);

    void actionChanged() override;
    void acceptClick() override;

    // Added virtual operation.
    virtual void updateLayout() = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    NavigationMenuItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationMenuItem)
};

#endif // NAVIGATIONPANE_H
