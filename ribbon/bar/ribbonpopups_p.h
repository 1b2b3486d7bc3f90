#ifndef RIBBONPOPUPS_P_H
#define RIBBONPOPUPS_P_H

// Not part of the public API; may change.

#include "orvaneribbon_global.h"
#include "ribbonbutton.h"

#include "popupmenu.h"

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>
#include <QtWidgets/QWidgetAction>

class RibbonBar;
class RibbonGroup;
class RibbonControl;

// Places a popup of the given rectangle inside the available geometry of
// the screen that holds it, whatever that screen's origin.
ORVANE_RIBBON_AUTOTEST_EXPORT QRect orv_ribbonPopupRect(const QRect &rect, const QRect &screen, int frame);

// Closes a popup of ribbon controls once a command chosen in it (a button,
// a menu entry, a gallery item) has run, and gives the focus back to where
// the user was typing. Combo boxes, edit fields, spin boxes and a gallery's
// scroll buttons run no command: the popup stays while the user works them.
class RibbonPopupCommands : public QObject
{
public:
    explicit RibbonPopupCommands(QWidget *popup);
    void shown(QWidget *ribbon);
    void hidden(QWidget *ribbon);

private:
    void chosen();
    void disconnectAll();

    QWidget *m_popup;
    QPointer<QWidget> m_focus;
    QList<QMetaObject::Connection> m_connections;
    bool m_closePending = false;
};

// The small button in a group's title strip.
class RibbonGroupOption : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonGroupOption(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
};

// Shows the content of a collapsed group.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonGroupPopup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonGroupPopup(RibbonGroup *group);
    QSize sizeHint() const override;
    void popup(const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    RibbonGroup *m_group;
    RibbonPopupCommands *m_commands;
};

// The left or right scroll button of pages and groups.
class RibbonGroupScrollButton : public QToolButton
{
    Q_OBJECT
public:
    RibbonGroupScrollButton(QWidget *parent, bool left);

Q_SIGNALS:
    void stopScrollTimer();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_left;
};

// Shows the current page while the ribbon is minimized.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonPagePopup : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonPagePopup(RibbonBar *bar);
    void popup(const QRect &rect);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RibbonBar *m_bar;
    RibbonPopupCommands *m_commands;
};

// The simplified ribbon's menu of controls that left the row.
class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonOverflowMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonOverflowMenu(QWidget *parent);
    void clearGroups();
    void addGroup(RibbonGroup *group);
    const QList<RibbonGroup *> &groups() const { return m_groups; }
    void fillMenu();

protected:
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

private:
    QList<RibbonGroup *> m_groups;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonOverflowMenuButton : public RibbonButton
{
    Q_OBJECT
public:
    explicit RibbonOverflowMenuButton(QWidget *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Shows a control itself inside the overflow menu; never deletes it.
class RibbonOverflowAction : public QWidgetAction
{
public:
    RibbonOverflowAction(RibbonControl *control, QObject *parent);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    RibbonControl *m_control;
};

#endif // RIBBONPOPUPS_P_H
