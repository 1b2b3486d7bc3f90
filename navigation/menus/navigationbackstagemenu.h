#ifndef NAVIGATIONBACKSTAGEMENU_H
#define NAVIGATIONBACKSTAGEMENU_H

#include "navigationpane.h"

#include <QtCore/QPointer>

class NavigationBackstageMenuItem;
class NavigationBackstageMenuBar;
class NavigationBackstageMenuItemGroup;

// A navigation menu whose items are grouped under bold titles: columns
// beside a horizontal bar, blocks one below the other beside a vertical bar.
class ORVANE_NAVIGATION_EXPORT NavigationBackstageMenu : public NavigationMenu
{
    Q_OBJECT
public:
    explicit NavigationBackstageMenu(NavigationBar *navigationBar);
    ~NavigationBackstageMenu() override;

    using NavigationMenu::addItem;
    NavigationBackstageMenuItem *addItem(const QString &groupName, const QIcon &icon, const QString &text,
                                         const QColor &color = WindowsColor(WindowsColor::DefaultColor));
    // Only QWidget's own form is kept: its templates would outbid the
    // overloads below for menus of derived types.
    void addAction(QAction *action) { QWidget::addAction(action); }
    QAction *addAction(const QString &groupName, const QIcon &icon, const QString &text,
                       const QColor &color = WindowsColor(WindowsColor::DefaultColor));

    NavigationBackstageMenuBar *backstageBar() const;
    QSize sizeHint() const override;
    NavigationMenuItem *createItem(const QIcon &icon, const QString &text) override;
    void updateLayout() override;

protected:
    void actionEvent(QActionEvent *event) override;
};

class NavigationBackstageMenuItemPrivate;
// An item of a backstage menu: a colour square with the icon, and the text.
class ORVANE_NAVIGATION_EXPORT NavigationBackstageMenuItem : public NavigationMenuItem
{
    Q_OBJECT
public:
    NavigationBackstageMenuItem(NavigationBackstageMenu *parentMenu, const QIcon &icon, const QString &text,
                                const QColor &color);
    ~NavigationBackstageMenuItem() override;

    NavigationBackstageMenu *parentMenu() const;
    const QString &groupName() const;
    // Rebuilds the menu's groups unless the name is non-empty and unchanged.
    void setGroupName(const QString &name);

    QSize sizeHint() const override;
    void updateLayout() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationBackstageMenuItemPrivate *orv_d_ptr;
    ORV_DECLARE_PRIVATE(NavigationBackstageMenuItem)
};

// The item bar of a backstage menu: groups its items by name.
class ORVANE_NAVIGATION_EXPORT NavigationBackstageMenuBar : public NavigationMenuBar
{
public:
    explicit NavigationBackstageMenuBar(QWidget *parent);
    ~NavigationBackstageMenuBar() override;

    void rebuildGroups();
    const QList<NavigationBackstageMenuItemGroup *> &groups() const { return m_groups; }

    QSize sizeHint() const override;
    int getColumnCount() const override;
    QSize getColumnSize(int column) const override;
    int getColumnIndex(QWidget *widget) const override;
    void updateLayout() override;

protected:
    void updateItemsLayout() override;

private:
    QList<NavigationBackstageMenuItemGroup *> m_groups;
};

#endif // NAVIGATIONBACKSTAGEMENU_H
