#ifndef NAVIGATIONTOOLBUTTON_H
#define NAVIGATIONTOOLBUTTON_H

#include "customlayout.h"
#include "navigationbutton.h"
#include "navigationnamespace.h"

class NavigationBar;
class NavigationToolButtonPrivate;
class NavigationToolButtonPopup;

// The button of a navigation bar: icon and label of an action, shrinking in
// steps (see Orvane::ExpandingMode) when the bar runs out of room, with an
// optional menu opened through the bar and an optional split part.
class ORVANE_NAVIGATION_EXPORT NavigationToolButton : public NavigationItem
{
    Q_OBJECT
public:
    explicit NavigationToolButton(NavigationBar *navigationBar = nullptr);
    ~NavigationToolButton() override;

    NavigationBar *navigationBar() const;
    void setNavigationBar(NavigationBar *navigationBar);
    Qt::ToolButtonStyle buttonStyle() const;
    void setButtonStyle(Qt::ToolButtonStyle style);
    // Exactly Qt::AlignLeft joins the leading group, anything else the trailing one.
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    // The caller keeps the menu; a widget with a visibleChanged(bool)
    // signal keeps a checkable action in step with its visibility.
    QWidget *menu() const;
    void setMenu(QWidget *menu);

    QSize sizeHint() const override;

    // Added virtual operations; subclasses rely on this order.
    virtual void layoutSizeChanged();
    virtual void updateLayout();
    virtual void updatePopupLayout();
    virtual QSize calcContentSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const;
    virtual bool isPopupMode() const;
    virtual bool isPopupModeSupported() const;

    void actionChanged() override;
    void acceptClick() override;
    void updateToolTip() override;
    void updateIcon();

protected:
    Orvane::ExpandingMode getExpandingMode() const;
    void setExpandingMode(Orvane::ExpandingMode mode);
    Orvane::ExpandingMode contentExpandingMode() const;
    bool canExpand() const;
    bool canReduce() const;
    void expand();
    void reduce();
    Qt::Orientation orientation() const;
    Orvane::LayoutArea layoutArea() const;
    int heightHint() const;
    QSize calcIconSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const;
    QSize calcIconAndContentSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const;
    QSize calcSizeHint(Orvane::ExpandingMode mode, Qt::Orientation orientation, bool splitButtonEnabled) const;
    // The icon and label rectangles of the block centred in rect.
    void calcContentRects(const QRect &rect, Orvane::ExpandingMode mode, Qt::Orientation orientation,
                          QRect *iconRect, QRect *labelRect) const;
    QRect buttonRect() const;
    QRect splitButtonRect() const;
    bool isSplitButton() const;
    bool isSplitButtonChecked() const;
    bool isActionVisible() const;
    bool isMenuVisible() const;
    void setMenuVisible(bool visible);
    void splitButtonClick();
    void showContentInPopup();
    NavigationToolButtonPopup *buttonPopup();
    bool hasButtonPopup() const;
    bool isInOverflowMenu() const;
    QBrush getBackgroundBrush() const;
    QBrush getCheckedBackgroundBrush() const;
    void paintContent(QPainter *painter, const QRect &rect, Orvane::ExpandingMode mode,
                      Qt::Orientation orientation, bool underMouse);
    void paintPopupContent(QPainter *painter, const QRect &rect);

    bool event(QEvent *event) override;
    // Alt+Down opens the menu and F4 opens or closes it, as on a combo box.
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private Q_SLOTS:
    void menuVisibleChanged(bool visible);

private:
    void updateHovered(const QPoint &pos);
    friend class NavigationBar;
    friend class NavigationToolButtonPopup;
    NavigationToolButtonPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationToolButton)
    Q_DISABLE_COPY(NavigationToolButton)
};

// A bar button hosting any widget in place of the label. In a vertical bar
class NavigationWidgetButtonPrivate;
// the widget always goes into the popup: it is never rotated.
class ORVANE_NAVIGATION_EXPORT NavigationWidgetButton : public NavigationToolButton
{
    Q_OBJECT
public:
    explicit NavigationWidgetButton(NavigationBar *navigationBar = nullptr);
    ~NavigationWidgetButton() override;

    QWidget *widget() const;
    // Deletes the previous widget; takes ownership of the new one.
    void setWidget(QWidget *widget);
    // Gives the widget back to the caller, without parent and hidden.
    QWidget *takeWidget();

    QSize sizeHint() const override;
    void layoutSizeChanged() override;
    void updateLayout() override;
    void updatePopupLayout() override;
    QSize calcContentSize(Orvane::ExpandingMode mode, Qt::Orientation orientation) const override;
    bool isPopupMode() const override;
    bool isPopupModeSupported() const override;

private:
    void placeWidget(const QRect &rect, Orvane::ExpandingMode mode, Qt::Orientation orientation);
    NavigationWidgetButtonPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationWidgetButton)
    Q_DISABLE_COPY(NavigationWidgetButton)
};

#endif // NAVIGATIONTOOLBUTTON_H
