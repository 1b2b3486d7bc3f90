/*
 * Puts the ribbon's own tooltip in place of Qt's for widgets of the ribbon's window. The manager
 * filters the events of the whole application, picks tooltip events sent to widgets whose parent
 * chain reaches the bar's window, and asks toolTipContent for a position, title, text and icon. A
 * true result swallows the event, whether or not something was drawn; a false one lets Qt go on
 * with its own tooltip. The output values must start out empty, because the closing test reads all
 * of them while a branch may write just some.
 */
#include "ribbontooltipmanager_p.h"

#include "ribbonbar.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbontoolbarcontrol.h"

#include "commonstyle.h"
#include "commonstyle_p.h"
#include "tooltip.h"

#include <QtCore/QMetaObject>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

namespace {

// In screen coordinates. QRect::bottom() is top + height - 1, so a group at y 100 that is 90 high
// ends at 189.
QRect tipGlobalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// The search starts with the widget itself, so a group passed in is its own result.
template <typename T>
T *ancestorOf(QWidget *widget)
{
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *found = qobject_cast<T *>(w))
            return found;
    }
    return nullptr;
}

} // namespace

RibbonToolTipManager::RibbonToolTipManager(RibbonBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    qApp->installEventFilter(this);
}

RibbonToolTipManager::~RibbonToolTipManager()
{
    qApp->removeEventFilter(this);
}

bool RibbonToolTipManager::inheritsName(const QObject *object, const char *name)
{
    if (object == nullptr)
        return false;
    const QLatin1String wanted(name);
    // Comparing names along the meta-object chain recognizes a class without including its header.
    for (const QMetaObject *meta = object->metaObject(); meta != nullptr; meta = meta->superClass()) {
        const QLatin1String className(meta->className());
        if (className == wanted)
            return true;
        // "Ns::RibbonStatusBar" has 19 characters and the wanted name 15, so index 3 must be a
        // colon, and it is. "OldRibbonStatusBar" has a 'd' there and is refused.
        if (className.endsWith(wanted) && className.size() > wanted.size() + 2
            && className.at(className.size() - wanted.size() - 1) == QLatin1Char(':'))
            return true;
    }
    return false;
}

bool RibbonToolTipManager::isOwnWindow(const QWidget *widget) const
{
    // Popups opened from the window (menus, group popups) count as its own.
    const QWidget *window = m_bar->window();
    // parentWidget() also leads from a top-level popup to the widget it belongs to, which
    // widget->window() would not.
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

bool RibbonToolTipManager::toolTipContent(const QPoint &globalPos, QWidget *widget, QPoint *position, QString *title,
                                          QString *text, QIcon *icon) const
{
    if (widget == nullptr)
        return false;
    // A gallery is accepted wherever it sits, even in a dialog; other widgets must pass the walk
    // over their parents.
    auto *gallery = qobject_cast<RibbonGallery *>(widget);
    if (gallery == nullptr) {
        bool dialog = false;
        bool ribbon = false;
        for (QObject *o = widget; o != nullptr; o = o->parent()) {
            if (inheritsName(o, "RibbonSystemMenu")) {
                *position = globalPos;
                return true;
            }
            // The flags are gathered up to the root, so a dialog above the ribbon refuses the
            // tooltip just as one inside it does.
            dialog |= o->inherits("QDialog");
            ribbon |= o->inherits("RibbonQuickAccessBar") || o->inherits("RibbonBar")
                      || inheritsName(o, "RibbonStatusBar") || o->inherits("RibbonTitleBarWidget");
        }
        if (dialog || !ribbon)
            return false;
    }

    // Stays in force for widgets outside a group: a cursor at 300,200 gives 302,216.
    QPoint pos = globalPos + QPoint(2, 16);
    if (RibbonGroup *group = ancestorOf<RibbonGroup>(widget)) {
        pos.setX(tipGlobalRect(widget).left());
        if (widget != group) {
            QWidget *direct = widget;
            // The group was found among the widget's ancestors, so this loop meets it before the
            // chain ends.
            while (direct->parentWidget() != group)
                direct = direct->parentWidget();
            if (gallery != nullptr) {
                // The item rectangle is in the gallery's own coordinates.
                pos.setX(gallery->mapToGlobal(gallery->getDrawItemRect(gallery->selectedItem()).topLeft()).x());
            } else if (qobject_cast<RibbonToolBarControl *>(direct) == nullptr) {
                // Aligns with the group's direct child. Inside a toolbar control the hovered
                // widget's own left edge is kept, or its buttons would share one position.
                pos.setX(tipGlobalRect(direct).left());
            }
        }
        const int gap = CommonStylePrivate::dpiScaled(2, widget);
        if (group->isWindow())
            pos.setY(tipGlobalRect(group).bottom() + gap);
        else if (RibbonPage *page = ancestorOf<RibbonPage>(group))
            pos.setY(tipGlobalRect(page).bottom() + gap);
    }

    // The order of the branches matters: a tool button placed straight on a group is still treated
    // as a button.
    if (gallery != nullptr) {
        *text = gallery->toolTip();
        // The item's tooltip replaces the gallery's even when it is empty, which leaves nothing to
        // show.
        if (RibbonGalleryItem *item = gallery->item(gallery->selectedItem())) {
            if (item->toolTip() != *text)
                *text = item->toolTip();
        }
    } else if (auto *button = qobject_cast<QToolButton *>(widget)) {
        *text = button->toolTip();
        *icon = button->icon();
        // A tooltip equal to the button's text leaves the title empty, so the same words do not
        // appear twice.
        if (button->text() != *text)
            *title = button->text();
        if (QAction *action = button->defaultAction(); action != nullptr && !action->shortcuts().isEmpty()) {
            QStringList keys;
            for (const QKeySequence &shortcut : action->shortcuts())
                keys.append(shortcut.toString(QKeySequence::PortableText));
            // Gives, for example, "Copy (Ctrl+C, Ctrl+Ins)". The suffix goes to the title, or to
            // the text when there is no title.
            const QString suffix = QStringLiteral(" (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
            if (!title->isEmpty())
                *title += suffix;
            else
                *text += suffix;
        }
    } else if (qobject_cast<RibbonGroup *>(widget->parentWidget()) != nullptr) {
        // Widgets placed straight on a group keep Qt's tooltip.
    } else if (inheritsName(widget, "RibbonPageSystemRecentFileList")) {
        // The list is another part's class; its current entry is asked for by name.
        QAction *action = nullptr;
        // Without this check invokeMethod would print a warning for a class lacking the method;
        // the action then just stays null.
        if (widget->metaObject()->indexOfMethod("getCurrentAction()") != -1)
            QMetaObject::invokeMethod(widget, "getCurrentAction", Qt::DirectConnection,
                                      Q_RETURN_ARG(QAction *, action));
        if (action != nullptr) {
            *text = action->data().toString();
            *icon = action->icon();
            if (action->text() != *text)
                *title = action->text();
        }
    }
    *position = pos;
    return !title->isEmpty() || !text->isEmpty() || !icon->isNull();
}

bool RibbonToolTipManager::showRibbonToolTip(const QPoint &globalPos, QWidget *widget)
{
    QPoint position;
    QString title;
    QString text;
    QIcon icon;
    if (!toolTipContent(globalPos, widget, &position, &title, &text, &icon))
        return false;
    // Inside the application menu there is no tooltip at all.
    if (title.isEmpty() && text.isEmpty() && icon.isNull())
        return true;
    ToolTip::showToolTip(position, title, text, icon, widget);
    return true;
}

bool RibbonToolTipManager::eventFilter(QObject *object, QEvent *event)
{
    // The application's filter also sees objects that are not widgets, so the type check is what
    // makes the cast below valid.
    if (event->type() == QEvent::ToolTip && object->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(object);
        if (isOwnWindow(widget)
            && showRibbonToolTip(static_cast<QHelpEvent *>(event)->globalPos(), widget))
            return true;
    }
    return QObject::eventFilter(object, event);
}
