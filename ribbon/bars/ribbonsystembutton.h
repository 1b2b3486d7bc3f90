#ifndef RIBBONSYSTEMBUTTON_H
#define RIBBONSYSTEMBUTTON_H

#include "orvaneribbon_global.h"

#include "popupmenu.h"

#include <QtCore/QPointer>
#include <QtWidgets/QToolButton>

class RibbonBar;
class RibbonBackstageView;

// The application menu.
class ORVANE_RIBBON_EXPORT RibbonSystemMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemMenu(RibbonBar *bar);
    ~RibbonSystemMenu() override;
};

// The application button at the left of the tab strip.
class ORVANE_RIBBON_EXPORT RibbonSystemButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(RibbonBar *bar);
    ~RibbonSystemButton() override;

    RibbonBar *ribbonBar() const { return m_bar; }
    // The backstage shown by the button, or null.
    RibbonBackstageView *backstage() const;
    // The button does not own the view.
    void setBackstage(RibbonBackstageView *backstage);
    // Replaces and deletes the previous menu; the menu's parent is the bar.
    void setSystemMenu(RibbonSystemMenu *menu);

    bool eventFilter(QObject *object, QEvent *event) override;

private:
    RibbonBar *m_bar;
    QPointer<RibbonBackstageView> m_backstage;
};

#endif // RIBBONSYSTEMBUTTON_H
