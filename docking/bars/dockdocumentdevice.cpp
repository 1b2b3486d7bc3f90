#include "dockdocumentdevice_p.h"

#include <QtCore/QList>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <utility>

// A damaged document's rectangle made sound: edges given in the wrong order
// are swapped, and a rectangle without width or height takes one pixel that
// way (the window's contents then size it).
static QRect soundRect(const QRect &rect)
{
    int left = rect.left();
    int right = rect.right();
    int top = rect.top();
    int bottom = rect.bottom();
    // An empty rectangle's right edge lies one before its left.
    if (right < left - 1)
        std::swap(left, right);
    if (bottom < top - 1)
        std::swap(top, bottom);
    right = qMax(left, right);
    bottom = qMax(top, bottom);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect orvRestoredWindowRect(const QRect &saved, int titleHeight)
{
    // Made sound before anything else, so that a damaged rectangle is
    // placed at its first load where its own save will put it again.
    const QRect rect = soundRect(saved);
    QList<QRect> screens;
    QRect all;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        if (available.isEmpty())
            continue;
        screens.append(available);
        all |= available;
    }
    if (screens.isEmpty())
        return rect;
    QRect r = rect;
    r.setWidth(qMin(r.width(), all.width()));
    r.setHeight(qMin(r.height(), all.height()));
    const QRect title(r.topLeft(), QSize(r.width(), qMax(1, qMin(titleHeight, r.height()))));
    qint64 covered = 0;
    for (const QRect &screen : std::as_const(screens)) {
        const QRect part = screen & title;
        covered += qint64(part.width()) * part.height();
    }
    if (covered >= qint64(title.width()) * title.height())
        return r;
    // The screen it overlaps most, else the one nearest to its centre.
    const QRect *best = nullptr;
    qint64 bestArea = 0;
    for (const QRect &screen : std::as_const(screens)) {
        const QRect part = screen & r;
        const qint64 area = qint64(part.width()) * part.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (best == nullptr) {
        qint64 bestDistance = -1;
        for (const QRect &screen : std::as_const(screens)) {
            const QPoint d = screen.center() - r.center();
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = &screen;
            }
        }
    }
    r.setWidth(qMin(r.width(), best->width()));
    r.setHeight(qMin(r.height(), best->height()));
    r.moveLeft(qBound(best->left(), r.left(), best->right() - r.width() + 1));
    r.moveTop(qBound(best->top(), r.top(), best->bottom() - r.height() + 1));
    return r;
}

void orvKeepGrownTitleOnScreen(QWidget *window, QSize oldSize, QSize &lastSize, int titleHeight)
{
    if (!oldSize.isValid())
        oldSize = lastSize;
    const QRect now = window->geometry();
    lastSize = now.size();
    // Grown, and to its minimum: the contents made it so, not the user.
    if (!oldSize.isValid() || (now.width() <= oldSize.width() && now.height() <= oldSize.height())
        || (now.width() != window->minimumWidth() && now.height() != window->minimumHeight()))
        return;
    const QRect before(now.topLeft(), oldSize);
    if (orvRestoredWindowRect(before, titleHeight) != before)
        return;
    const QRect bounded = orvRestoredWindowRect(now, titleHeight);
    if (bounded.topLeft() != now.topLeft())
        window->move(window->pos() + bounded.topLeft() - now.topLeft());
}
