/*
 * Hosts widgets inside a menu and lets a drag on the corner grip change its size. addWidget()
 * decides whether the menu is resizable and reserves room for the grip, showEvent() works out the
 * smallest size from the entries, and the press, move and release handlers run the drag, sharing
 * the flags and limits kept in the private object. Input that is not part of a drag goes on to
 * QMenu and the command chooser. The override cursor is pushed at most once at a time and popped
 * on leaving the grip, on hiding and on destruction.
 */
#include "officepopupmenu.h"

#include "ribbongallery.h"
#include "ribbonmenucommand_p.h"

#include "commonstyle.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidgetAction>

class OfficePopupMenuPrivate
{
public:
    explicit OfficePopupMenuPrivate(OfficePopupMenu *menu)
        : orv_q_ptr(menu)
        , m_commands(menu)
    {
    }

    OfficePopupMenu *orv_q_ptr = nullptr;
    // The entries are the application's commands, chosen beside a gallery
    // whose group they may remove.
    RibbonMenuCommand m_commands;
    // Turns null by itself when the widget is destroyed, so the one test in showEvent() covers
    // both a bar never set and a bar already gone.
    QPointer<QWidget> m_widgetBar;
    bool m_resizable = false;
    bool m_resizing = false;
    bool m_gripVisible = true;
    bool m_cursorOverridden = false;
    int m_heightDelta = 0;
    int m_minimumHeight = -1;
    int m_minimumWidth = -1;
    int m_lastWidth = -1;

    int gripHeight() const
    {
        return orv_q_ptr->style()->pixelMetric(
            static_cast<QStyle::PixelMetric>(CommonStyle::PM_OfficePopupSizeGripHeight), nullptr, orv_q_ptr);
    }
    QRect gripBand() const
    {
        QRect r = orv_q_ptr->rect();
        // QRect edges are inclusive, so the band is one row taller than the grip height: a menu
        // 100 high with a grip of 10 gets rows 89 to 99.
        r.setTop(r.bottom() - gripHeight());
        return r;
    }
    QRect gripSquare() const
    {
        QRect band = gripBand();
        band.setLeft(band.right() - band.height());
        return band;
    }
    void restoreCursor()
    {
        // Override cursors form an application-wide stack; the flag keeps this menu from popping
        // an entry it did not push.
        if (m_cursorOverridden) {
            m_cursorOverridden = false;
            QApplication::restoreOverrideCursor();
        }
    }
    void setChildrenTransparent(bool transparent)
    {
        const QList<QWidget *> children = orv_q_ptr->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            // A transparent child lets mouse events through to the menu, which has to see the
            // whole drag. Clearing includes hidden children, since one may have been hidden after
            // it was marked.
            if (!child->isWindow() && (child->isVisible() || !transparent))
                child->setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
        }
    }
};

OfficePopupMenu::OfficePopupMenu(QWidget *parent)
    : QMenu(parent)
    , orv_d_ptr(new OfficePopupMenuPrivate(this))
{
    CommonStyle::ensureStyle();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_MouseTracking);
    setContentsMargins(1, 1, 1, 1);
}

OfficePopupMenu::~OfficePopupMenu()
{
    // The override cursor belongs to the application and would outlast the menu, so it is popped
    // while the flag recording it still exists.
    orv_d().restoreCursor();
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

OfficePopupMenu *OfficePopupMenu::createPopupMenu(QWidget *parent)
{
    return new OfficePopupMenu(parent);
}

QAction *OfficePopupMenu::addWidget(QWidget *widget)
{
    OfficePopupMenuPrivate &d = orv_d();
    auto *action = new QWidgetAction(this);
    // The action takes ownership of the widget, and the menu owns the action as its parent.
    action->setDefaultWidget(widget);
    addAction(action);
    if (auto *gallery = qobject_cast<RibbonGallery *>(widget))
        d.m_resizable = gallery->isResizable();
    // A grip height of 10 gives a margin of 12: 11 rows for the inclusive grip band and one spare
    // row above it.
    const int bottom = d.m_resizable ? d.gripHeight() + 2 : 1;
    setContentsMargins(1, 1, 1, bottom);
    return action;
}

bool OfficePopupMenu::isGripVisible() const { return orv_d().m_gripVisible; }
void OfficePopupMenu::setGripVisible(bool visible) { orv_d().m_gripVisible = visible; }
void OfficePopupMenu::setWidgetBar(QWidget *widget) { orv_d().m_widgetBar = widget; }

bool OfficePopupMenu::event(QEvent *event)
{
    OfficePopupMenuPrivate &d = orv_d();
    if (event->type() == QEvent::KeyPress && d.m_commands.key(static_cast<QKeyEvent *>(event)))
        return true;
    // This can only lower the minimum height, when the new size hint has dropped below a limit set
    // earlier; otherwise the old limit stands.
    if (event->type() == QEvent::ChildAdded && d.m_resizable) {
        const QSize hint = sizeHint();
        if (hint.isValid() && hint.height() < minimumHeight())
            setMinimumHeight(hint.height());
    }
    // QMenu handles the resize first; the hosted widgets are then fitted to the new width, so a
    // menu 200 wide gives each a width of 197 and the height of its entry.
    const bool result = QMenu::event(event);
    if (event->type() == QEvent::Resize) {
        const QList<QAction *> list = actions();
        for (QAction *action : list) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (widgetAction == nullptr || widgetAction->defaultWidget() == nullptr)
                continue;
            widgetAction->defaultWidget()->resize(width() - 3, actionGeometry(action).height());
        }
    }
    return result;
}

void OfficePopupMenu::showEvent(QShowEvent *event)
{
    OfficePopupMenuPrivate &d = orv_d();
    QMenu::showEvent(event);
    d.m_heightDelta = 0;
    if (d.m_widgetBar == nullptr)
        return;
    if (d.m_resizable) {
        d.m_minimumWidth = d.m_widgetBar->width() + 4;
        int height = d.gripHeight();
        const QList<QAction *> list = actions();
        for (QAction *action : list) {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                if (QWidget *widget = widgetAction->defaultWidget()) {
                    // A minimum height of -1 means the widget recommends none, so its size hint
                    // stands in. With a grip of 10, a gallery minimum of 60 and a plain entry of
                    // 22, the limit is 92.
                    const QSize minimum = widget->minimumSizeHint();
                    height += minimum.height() == -1 ? widget->sizeHint().height() : minimum.height();
                }
            } else {
                height += actionGeometry(action).height();
            }
        }
        d.m_minimumHeight = height;
    }
    // Limits never computed (a menu that cannot be resized) are not applied.
    if (d.m_minimumHeight != -1)
        setMinimumHeight(d.m_minimumHeight);
    if (d.m_minimumWidth != -1)
        setMinimumWidth(d.m_minimumWidth);
}

void OfficePopupMenu::mousePressEvent(QMouseEvent *event)
{
    OfficePopupMenuPrivate &d = orv_d();
    if (d.m_resizable && event->buttons() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        if (d.gripSquare().contains(pos)) {
            d.setChildrenTransparent(true);
            d.m_resizing = true;
            d.m_heightDelta = 0;
            event->accept();
            return;
        }
        // The rest of the band starts no drag, but the press is swallowed so that QMenu does not
        // act on it.
        if (d.gripBand().contains(pos)) {
            event->accept();
            return;
        }
    }
    // QMenu's press handling can end with the menu deleted, which would leave the private
    // reference dangling; the guard is tested before it is used again.
    QPointer<QMenu> guard(this);
    QMenu::mousePressEvent(event);
    if (guard != nullptr)
        d.m_commands.pressed(event);
}

void OfficePopupMenu::mouseMoveEvent(QMouseEvent *event)
{
    OfficePopupMenuPrivate &d = orv_d();
    if (d.m_resizable) {
        const bool overGrip = d.gripSquare().contains(event->position().toPoint());
        if (d.m_resizing || overGrip) {
            if (!d.m_cursorOverridden) {
                d.m_cursorOverridden = true;
                QApplication::setOverrideCursor(Qt::SizeFDiagCursor);
            }
        } else {
            d.restoreCursor();
        }
        if (d.m_resizing) {
            // Screen coordinates match geometry() of a popup window. With the left edge at 100 and
            // a minimum width of 150, a pointer at 300 moves the right edge there, while one at
            // 220 is only 120 away and gives 150.
            const QPoint p = event->globalPosition().toPoint();
            QRect g = geometry();
            if (p.x() - g.left() > minimumWidth())
                g.setRight(p.x());
            else
                g.setWidth(minimumWidth());
            if (p.y() - g.top() > minimumHeight())
                g.setBottom(p.y());
            else
                g.setHeight(minimumHeight());
            // Old height minus new, so growing is negative: from 200 to 230 gives -30, and
            // subtracting it makes a gallery of 120 grow to 150.
            d.m_heightDelta = height() - g.height();
            const QList<RibbonGallery *> galleries = findChildren<RibbonGallery *>(QString(), Qt::FindDirectChildrenOnly);
            for (RibbonGallery *gallery : galleries) {
                if (!gallery->isResizable())
                    continue;
                gallery->resize(gallery->width(), gallery->height() - d.m_heightDelta);
                gallery->updateLayout();
            }
            // Resizing the menu sends the Resize event through which event() fits the hosted
            // widgets to the new width.
            resize(g.size());
            d.m_lastWidth = width();
            return;
        }
    } else if (d.m_resizing) {
        return;
    }
    QMenu::mouseMoveEvent(event);
}

void OfficePopupMenu::mouseReleaseEvent(QMouseEvent *event)
{
    OfficePopupMenuPrivate &d = orv_d();
    if (d.m_resizing) {
        d.m_resizing = false;
        d.m_heightDelta = 0;
        d.setChildrenTransparent(false);
    }
    if (!d.m_commands.release(event))
        QMenu::mouseReleaseEvent(event);
}

void OfficePopupMenu::moveEvent(QMoveEvent *event)
{
    QMenu::moveEvent(event);
    if (orv_d().m_resizing)
        setCursor(Qt::SizeFDiagCursor);
}

void OfficePopupMenu::hideEvent(QHideEvent *event)
{
    // A hidden menu gets no further mouse moves that would pop the cursor, so it is done here.
    orv_d().restoreCursor();
    QMenu::hideEvent(event);
}

void OfficePopupMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (windowOpacity() == 0.0)
        setWindowOpacity(0.99);
    OfficePopupMenuPrivate &d = orv_d();
    if (!d.m_resizable)
        return;
    // The grip is drawn after QMenu has painted, so it lies on top of the menu's own background.
    QPainter painter(this);
    QStyleOptionSizeGrip option;
    option.initFrom(this);
    option.rect.adjust(1, 0, -1, -1);
    option.rect.setTop(option.rect.bottom() - d.gripHeight());
    style()->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_OfficePopupSizeGrip), &option, &painter,
                         this);
}
