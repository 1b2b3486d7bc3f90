#ifndef NAVIGATIONBAR_P_H
#define NAVIGATIONBAR_P_H

// Not part of the public API; may change without notice.

#include "customlayout.h"
#include "navigationbar.h"
#include "navigationbutton.h"
#include "popupmenu.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidgetAction>

class NavigationBarOverflowMenu;

// The button at the far end of a bar in Menu overflow mode.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationBarOverflowMenuButton : public NavigationButton
{
    Q_OBJECT
public:
    explicit NavigationBarOverflowMenuButton(NavigationBar *bar);
    ~NavigationBarOverflowMenuButton() override;

    NavigationBarOverflowMenu *overflowMenu() const { return m_menu; }

public Q_SLOTS:
    void overflowClicked(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    NavigationBar *m_bar;
    // A child of the bar, which may delete it before this button.
    QPointer<NavigationBarOverflowMenu> m_menu;
};

// The popup list of the buttons that no longer fit into the bar.
class ORVANE_NAVIGATION_AUTOTEST_EXPORT NavigationBarOverflowMenu : public PopupMenu
{
public:
    explicit NavigationBarOverflowMenu(QWidget *parent);

    // Guarded: a button deleted between layout passes drops out by itself.
    QList<QPointer<NavigationToolButton>> overflowList;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;
};

// Lends a bar button to the overflow menu while it is open.
class NavigationOverflowAction : public QWidgetAction
{
public:
    NavigationOverflowAction(QWidget *button, QObject *parent);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    QPointer<QWidget> m_button;
    QMetaObject::Connection m_closing;
};

class NavigationBarPrivate
{
public:
    // Made for Menu mode, and in Popup mode once collapsed buttons still
    // overrun the bar: those past its end are listed in its menu.
    NavigationBarOverflowMenuButton *overflowButton = nullptr;
    bool menuMode = false;
    QList<NavigationToolButton *> buttons;
    QPointer<QWidget> watchedParent;
    QAction *systemAction = nullptr;
    QAction *helpAction = nullptr;
    int separator1 = 0;
    int separator2 = 0;
    QPointer<QWidget> currentMenu;
    int leftSidePaneWidth = 0;
    int rightSidePaneWidth = 0;
    bool secondPass = false;
    bool placingPosted = false; // buttons changed on a shown bar wait for one layout
    // The orientation the size policy was last set for; 0 before the first.
    int policyOrientation = 0;
};

// Helpers shared by the bar, its buttons and its menus.
ORVANE_NAVIGATION_AUTOTEST_EXPORT Orvane::LayoutArea barLayoutArea(const QWidget *widget);
ORVANE_NAVIGATION_AUTOTEST_EXPORT int lengthAlong(Qt::Orientation orientation, const QSize &size);
ORVANE_NAVIGATION_AUTOTEST_EXPORT QRect adjacentRect(Orvane::LayoutArea area, const QRect &r, const QSize &s);
ORVANE_NAVIGATION_AUTOTEST_EXPORT QRect clientAreaRect(const QWidget *window);

#endif // NAVIGATIONBAR_P_H
