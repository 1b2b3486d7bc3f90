#ifndef NAVIGATIONMAINMENU_H
#define NAVIGATIONMAINMENU_H

#include "navigationpane.h"

#include <QtCore/QPointer>

class NavigationMainMenuItem;

// The menu of the bar's main-menu button: coloured tiles in a strip along
class NavigationMainMenuPrivate;
// the bar; a tile carries out its action or opens a further menu beside.
class ORVANE_NAVIGATION_EXPORT NavigationMainMenu : public NavigationMenu
{
    Q_OBJECT
public:
    explicit NavigationMainMenu(NavigationBar *navigationBar);
    ~NavigationMainMenu() override;

    using NavigationMenu::addItem;
    // The menu keeps the sub-menu only as a reference.
    NavigationMainMenuItem *addItem(const QIcon &icon, const QString &text,
                                    const QColor &color = WindowsColor(WindowsColor::DefaultColor),
                                    NavigationMenu *menu = nullptr);
    // Only QWidget's own form is kept: its templates would outbid the
    // overloads below for menus of derived types.
    void addAction(QAction *action) { QWidget::addAction(action); }
    QAction *addAction(const QIcon &icon, const QString &text,
                       const QColor &color = WindowsColor(WindowsColor::DefaultColor),
                       NavigationMenu *menu = nullptr);

    QWidget *currentMenu() const;
    QSize sizeHint() const override;
    NavigationMenuItem *createItem(const QIcon &icon, const QString &text) override;
    void updateLayout() override;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    friend class NavigationMainMenuItem;
    friend class NavigationMenu;
    void setCurrentMenu(QWidget *menu);
    void closeCurrentMenu();
    QRect calcMenuRect() const;
    void updateMenuGeometry();

    NavigationMainMenuPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationMainMenu)
};

class NavigationMainMenuItemPrivate;
// A tile of the main menu.
class ORVANE_NAVIGATION_EXPORT NavigationMainMenuItem : public NavigationMenuItem
{
    Q_OBJECT
public:
    NavigationMainMenuItem(NavigationMainMenu *parentMenu, const QIcon &icon, const QString &text,
                           const QColor &color);
    ~NavigationMainMenuItem() override;

    NavigationMainMenu *parentMenu() const;
    NavigationMenu *menu() const;
    void setMenu(NavigationMenu *menu);

    QSize sizeHint() const override;
    void acceptClick() override;
    void updateLayout() override;

protected:
    bool isMenuVisible() const;
    void setMenuVisible(bool visible);
    void paintEvent(QPaintEvent *event) override;
    // Return and Enter choose the tile as Space does, once however long
    // the key is held.
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void menuVisibleChanged(bool visible);

private:
    NavigationMainMenuItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationMainMenuItem)
};

#endif // NAVIGATIONMAINMENU_H
