// The walk a user who works without a mouse makes through a window, Tab and
// Shift+Tab: each control that takes the focus is visited once per round,
// the walk never stays put, and Shift+Tab goes the same round backwards.
// Widgets that take Tab themselves are left the way their users leave them.
#ifndef KEYBOARDWALK_H
#define KEYBOARDWALK_H

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace KeyboardWalk {

// Reaches the protected walk through a member pointer of an access class.
struct FocusAccess : QWidget
{
    using QWidget::focusNextPrevChild;
};

// The grid the widget is or lies in: a grid is one stop, whose own keys move
// between its cells and the editors and panels it embeds.
inline QWidget *gridOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->inherits("GridBase"))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Whether Tab may stop at the widget, as the window's own walk decides it.
inline bool isTabStop(QWidget *widget, const QWidget *window)
{
    QWidget *grid = gridOf(widget);
    if (grid && grid != widget)
        return false;
    return widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled()
        && (widget->focusPolicy() & Qt::TabFocus) && (grid || widget->focusProxy() == nullptr);
}

// A group of exclusive buttons is one stop (its arrow keys move within it):
// the group's first button stands for it.
inline QWidget *stopOf(QWidget *widget)
{
    if (QWidget *grid = gridOf(widget))
        return grid;
    auto *button = qobject_cast<QAbstractButton *>(widget);
    if (!button || !button->autoExclusive() || !button->isCheckable() || !button->parentWidget())
        return widget;
    for (QAbstractButton *b :
         button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (b->autoExclusive() && b->isCheckable())
            return b;
    }
    return widget;
}

// An open backstage keeps Tab to itself: its menu column (the view, which
// takes the focus for its arrow keys) and the controls of its open page.
inline QWidget *openBackstage(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->inherits("RibbonBackstageView") && w->isVisibleTo(window))
            return w;
    }
    return nullptr;
}

inline QList<QWidget *> tabStops(QWidget *window)
{
    QWidget *backstage = openBackstage(window);
    QWidget *area = backstage ? backstage : window;
    QList<QWidget *> stops;
    if (backstage)
        stops.append(backstage);
    QList<QWidget *> candidates = area->findChildren<QWidget *>();
    // A window may be a control itself (a grid shown alone).
    candidates.prepend(window);
    for (QWidget *w : std::as_const(candidates)) {
        if (isTabStop(w, window) && !stops.contains(stopOf(w)))
            stops.append(stopOf(w));
    }
    return stops;
}

// Widgets that use Tab themselves: a user leaves them otherwise.
inline bool takesTabItself(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->tabChangesFocus();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->tabChangesFocus();
    if (auto *view = qobject_cast<const QAbstractItemView *>(widget))
        return view->tabKeyNavigation();
    return false;
}

inline QString describe(const QWidget *widget)
{
    if (widget == nullptr)
        return QStringLiteral("(nothing)");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char('#') + widget->objectName();
    const QVariant label = widget->property("text");
    if (label.canConvert<QString>() && !label.toString().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(label.toString());
    if (const QWidget *parent = widget->parentWidget())
        text += QStringLiteral(" in %1").arg(QString::fromLatin1(parent->metaObject()->className()));
    return text;
}

// Walks one round each way from the window's first stop; returns what went
// wrong, or nothing.
inline QString walkRounds(QWidget *window)
{
    const QList<QWidget *> stops = tabStops(window);
    if (stops.isEmpty())
        return QStringLiteral("no control the keyboard reaches");
    QWidget *start = stops.contains(window) ? window : nullptr;
    for (QWidget *w = window->nextInFocusChain(); !start && w != window; w = w->nextInFocusChain()) {
        if (stops.contains(w))
            start = w;
    }
    if (start == nullptr)
        return QStringLiteral("no stop in the focus chain");
    start->setFocus(Qt::TabFocusReason);
    const auto focusAtStart = [start] {
        QWidget *focus = QApplication::focusWidget();
        return focus != nullptr && stopOf(focus) == start;
    };
    if (!QTest::qWaitFor(focusAtStart))
        return QStringLiteral("%1 takes no focus").arg(describe(start));

    // One round each way: as many presses as stops, each landing on a stop
    // not visited yet in the round, the last one back at the start.
    QList<QWidget *> forward;
    for (const bool next : { true, false }) {
        QList<QWidget *> visited { start };
        QStringList faults;
        for (int i = 0; i < stops.size(); ++i) {
            QWidget *from = QApplication::focusWidget();
            if (gridOf(from)) {
                // A grid moves between its cells with Tab and is left with Ctrl+Tab.
                QTest::keyClick(from, next ? Qt::Key_Tab : Qt::Key_Backtab,
                                next ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            } else if (takesTabItself(from)) {
                const auto walk = &FocusAccess::focusNextPrevChild;
                (from->parentWidget()->*walk)(next);
            } else if (next) {
                QTest::keyClick(from, Qt::Key_Tab);
            } else {
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            }
            QWidget *reached = QApplication::focusWidget();
            if (reached && stopOf(reached) == stopOf(from) && stops.size() > 1) {
                faults.append(QStringLiteral("stays at %1").arg(describe(reached)));
                break;
            }
            QWidget *to = reached ? stopOf(reached) : nullptr;
            if (!stops.contains(to))
                faults.append(QStringLiteral("stops at %1, which takes no focus").arg(describe(to)));
            else if (i + 1 < stops.size() && visited.contains(to))
                faults.append(QStringLiteral("visits %1 twice").arg(describe(to)));
            visited.append(to);
        }
        if (faults.isEmpty() && visited.last() != start)
            faults.append(QStringLiteral("ends the round at %1, not back at %2")
                              .arg(describe(visited.last()), describe(start)));
        for (QWidget *stop : stops) {
            if (!visited.contains(stop))
                faults.append(QStringLiteral("never reaches %1").arg(describe(stop)));
        }
        QStringList path;
        for (QWidget *w : std::as_const(visited))
            path.append(describe(w));
        if (!faults.isEmpty()) {
            qInfo().noquote() << "the walk:" << path.join(QStringLiteral(" > "));
            return QStringLiteral("%1: %2").arg(next ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"),
                                                faults.join(QStringLiteral("; ")));
        }
        if (next) {
            forward = visited;
        } else {
            // Shift+Tab walks the same round backwards.
            std::reverse(visited.begin(), visited.end());
            if (visited != forward)
                return QStringLiteral("Shift+Tab: the round is not Tab's backwards");
        }
    }
    return QString();
}

} // namespace KeyboardWalk

#endif // KEYBOARDWALK_H
