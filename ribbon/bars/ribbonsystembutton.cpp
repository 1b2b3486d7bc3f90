#include "ribbonsystembutton.h"

#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbonbar_p.h"

#include <QtWidgets/QApplication>

RibbonSystemMenu::RibbonSystemMenu(RibbonBar *bar)
    : PopupMenu(bar)
{
}

RibbonSystemMenu::~RibbonSystemMenu() = default;

RibbonSystemButton::RibbonSystemButton(RibbonBar *bar)
    : QToolButton(RibbonBarPrivate::get(bar)->ribbonBarView())
    , m_bar(bar)
{
    qApp->installEventFilter(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

RibbonSystemButton::~RibbonSystemButton()
{
    qApp->removeEventFilter(this);
}

RibbonBackstageView *RibbonSystemButton::backstage() const
{
    return m_backstage.data();
}

void RibbonSystemButton::setBackstage(RibbonBackstageView *backstage)
{
    m_backstage = backstage;
}

void RibbonSystemButton::setSystemMenu(RibbonSystemMenu *menu)
{
    QAction *action = defaultAction();
    if (action == nullptr) {
        action = new QAction(this);
        setDefaultAction(action);
    }
    QMenu *previous = action->menu<QMenu *>();
    action->setMenu(menu);
    if (previous != menu)
        delete previous;
}

bool RibbonSystemButton::eventFilter(QObject *object, QEvent *event)
{
    return QToolButton::eventFilter(object, event);
}
