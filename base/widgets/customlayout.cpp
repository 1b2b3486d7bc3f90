/*
 * Lays out a central widget, a custom bar on one side and a status bar at the bottom, each held
 * through its own layout item. Setters swap the items and call invalidate(), which drops the two
 * cached sizes; sizeHint() and minimumSize() rebuild them on demand. setGeometry() cuts the status
 * bar and then the custom bar off the rectangle and gives the rest to the central widget. Only the
 * central item is visible to QLayout, so the bars' items are deleted by hand, and prune() must run
 * before a bar item is used, since its widget may be gone.
 */
#include "customlayout.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QLayoutItem>

class CustomLayoutPrivate
{
public:
    // Virtual because the protected constructor accepts a derived object, which the layout deletes
    // through this base type.
    virtual ~CustomLayoutPrivate() = default;

    Orvane::LayoutArea customBarArea = Orvane::LeftArea;
    QWidgetItemV2 *customBarItem = nullptr;
    QWidgetItemV2 *centralItem = nullptr;
    QWidgetItem *statusBarItem = nullptr;
    // A plain widget item is not told when its widget dies; this is.
    QPointer<QWidget> statusBar;
    QRect centralRect;
    mutable QSize sizeHint;
    mutable QSize minimumSize;

    // Forgets the items of bars deleted behind the layout's back (only the
    // central item is reachable through QLayout's own bookkeeping).
    void prune() const
    {
        // Called from const getters, hence the cast. The cached sizes include the bars, so they
        // are dropped together with a dead item.
        auto *self = const_cast<CustomLayoutPrivate *>(this);
        if (customBarItem != nullptr && customBarItem->widget() == nullptr) {
            delete customBarItem;
            self->customBarItem = nullptr;
            sizeHint = minimumSize = QSize();
        }
        // Tested through the QPointer, as the item's own widget pointer would dangle here and must
        // not be followed.
        if (statusBarItem != nullptr && statusBar.isNull()) {
            delete statusBarItem;
            self->statusBarItem = nullptr;
            sizeHint = minimumSize = QSize();
        }
    }
};

CustomLayout::CustomLayout(QWidget *parent)
    : QLayout(parent)
    , orv_d_ptr(new CustomLayoutPrivate)
{
}

// Takes ownership of d, which must come from new: the destructor deletes it.
CustomLayout::CustomLayout(CustomLayoutPrivate &d, QWidget *parent)
    : QLayout(parent)
    , orv_d_ptr(&d)
{
}

CustomLayout::~CustomLayout()
{
    // QLayout's destructor does not delete items, so all three go here, before the private object
    // that holds their pointers. The widgets themselves are not deleted.
    CustomLayoutPrivate &d = orv_d();
    delete d.customBarItem;
    delete d.statusBarItem;
    delete d.centralItem;
    delete orv_d_ptr;
}

void CustomLayout::setCentralWidget(QWidget *widget)
{
    CustomLayoutPrivate &d = orv_d();
    if (d.centralItem != nullptr) {
        QWidget *old = d.centralItem->widget();
        if (old == widget && widget != nullptr)
            return;
        if (old != nullptr) {
            old->hide();
            // Reaches takeAt(0) through QLayout, which clears centralItem and deletes the item.
            removeWidget(old);
            old->deleteLater();
        }
        // Does nothing after removeWidget(), as the pointer is already null; it is needed when the
        // old widget died first and left an item without a widget.
        deleteCentralWidgetItem();
    }
    if (widget != nullptr) {
        addChildWidget(widget);
        d.centralItem = new QWidgetItemV2(widget);
    }
    invalidate();
}

QWidget *CustomLayout::centralWidget() const
{
    const CustomLayoutPrivate &d = orv_d();
    return d.centralItem != nullptr ? d.centralItem->widget() : nullptr;
}

void CustomLayout::setCustomBar(QWidget *widget, Orvane::LayoutArea area)
{
    CustomLayoutPrivate &d = orv_d();
    // Values outside 1 to 4 become the top, so 0 or 5 gives TopArea.
    if (area < Orvane::LeftArea || area > Orvane::BottomArea)
        area = Orvane::TopArea;
    if (d.customBarItem != nullptr) {
        removeItem(d.customBarItem);
        delete d.customBarItem;
        d.customBarItem = nullptr;
    }
    if (widget != nullptr) {
        addChildWidget(widget);
        d.customBarItem = new QWidgetItemV2(widget);
    }
    d.customBarArea = area;
    invalidate();
}

QWidget *CustomLayout::customBar() const
{
    const CustomLayoutPrivate &d = orv_d();
    d.prune();
    return d.customBarItem != nullptr ? d.customBarItem->widget() : nullptr;
}

Orvane::LayoutArea CustomLayout::customBarArea() const
{
    return orv_d().customBarArea;
}

void CustomLayout::setCustomBarArea(Orvane::LayoutArea area)
{
    CustomLayoutPrivate &d = orv_d();
    if (d.customBarArea == area)
        return;
    // Stored unchecked, unlike in setCustomBar(); setGeometry() treats a value outside the
    // enumeration as the top.
    d.customBarArea = area;
    invalidate();
}

void CustomLayout::setStatusBar(QStatusBar *statusBar)
{
    CustomLayoutPrivate &d = orv_d();
    if (statusBar != nullptr)
        addChildWidget(statusBar);
    // Deletes just the item; the old status bar stays a child of its parent and keeps its
    // visibility.
    delete d.statusBarItem;
    d.statusBarItem = statusBar != nullptr ? new QWidgetItem(statusBar) : nullptr;
    d.statusBar = statusBar;
    invalidate();
}

QStatusBar *CustomLayout::statusBar() const
{
    const CustomLayoutPrivate &d = orv_d();
    d.prune();
    return d.statusBarItem != nullptr ? qobject_cast<QStatusBar *>(d.statusBarItem->widget()) : nullptr;
}

void CustomLayout::addItem(QLayoutItem *)
{
    qWarning("CustomLayout::addItem: Please do not use this function");
}

QLayoutItem *CustomLayout::itemAt(int index) const
{
    return index == 0 ? orv_d().centralItem : nullptr;
}

QLayoutItem *CustomLayout::takeAt(int index)
{
    if (index != 0)
        return nullptr;
    CustomLayoutPrivate &d = orv_d();
    // Ownership of the item passes to the caller, and the layout then has no central widget. The
    // cached sizes are not reset here.
    QLayoutItem *item = d.centralItem;
    d.centralItem = nullptr;
    return item;
}

int CustomLayout::count() const
{
    // Agrees with itemAt(): QLayout's callers walk 0..count() - 1.
    return orv_d().centralItem ? 1 : 0;
}

namespace {

// Puts size below total: the widths take the larger, the heights add up. 100x30 and 80x20 give
// 100x50.
QSize stack(const QSize &total, const QSize &size)
{
    return QSize(qMax(total.width(), size.width()), total.height() + size.height());
}

} // namespace

QSize CustomLayout::sizeHint() const
{
    const CustomLayoutPrivate &d = orv_d();
    d.prune();
    // A default QSize is invalid and means "not computed yet". The sum starts at 0x0, which is
    // valid, so even an empty layout is computed once and then cached.
    if (!d.sizeHint.isValid()) {
        QSize size(0, 0);
        size = stack(size, d.customBarItem != nullptr ? d.customBarItem->sizeHint() : QSize(0, 0));
        // The central item can outlive its widget, because prune() handles the bars only.
        const bool central = d.centralItem != nullptr && d.centralItem->widget() != nullptr;
        size = stack(size, central ? d.centralItem->sizeHint() : QSize(0, 0));
        size = stack(size, d.statusBarItem != nullptr ? d.statusBarItem->sizeHint() : QSize(0, 0));
        d.sizeHint = size;
    }
    return d.sizeHint;
}

QSize CustomLayout::minimumSize() const
{
    const CustomLayoutPrivate &d = orv_d();
    d.prune();
    if (!d.minimumSize.isValid()) {
        // As setGeometry lays them out: a bar on the left or right stands
        // beside the central widget, one at the top or bottom above or below
        // it, and the status bar under both.
        const bool central = d.centralItem != nullptr && d.centralItem->widget() != nullptr;
        QSize size = central ? d.centralItem->minimumSize() : QSize(0, 0);
        if (d.customBarItem != nullptr) {
            const QSize bar = d.customBarItem->minimumSize();
            if (d.customBarArea == Orvane::LeftArea || d.customBarArea == Orvane::RightArea)
                size = QSize(size.width() + bar.width(), qMax(size.height(), bar.height()));
            else
                size = stack(size, bar);
        }
        size = stack(size, d.statusBarItem != nullptr ? d.statusBarItem->minimumSize() : QSize(0, 0));
        d.minimumSize = size;
    }
    return d.minimumSize;
}

void CustomLayout::setGeometry(const QRect &r)
{
    CustomLayoutPrivate &d = orv_d();
    QLayout::setGeometry(r);
    // Has to come before the items are used: the status bar item would otherwise call into a
    // deleted widget.
    d.prune();
    QRect rect = r;

    if (d.statusBarItem != nullptr) {
        const int h = d.statusBarItem->heightForWidth(r.width());
        // heightForWidth() can answer -1; expandedTo() then lifts the height to the item's
        // minimum. In an 800x600 area at 0,0 with a minimum height of 22, the bar starts at y 578
        // and the rest keeps a height of 578.
        const QSize size = QSize(rect.width(), h).expandedTo(d.statusBarItem->minimumSize());
        d.statusBarItem->setGeometry(QRect(QPoint(rect.left(), rect.top() + rect.height() - size.height()), size));
        rect.setBottom(rect.bottom() - size.height());
    }

    if (QWidgetItemV2 *bar = d.customBarItem) {
        switch (d.customBarArea) {
        case Orvane::LeftArea:
        case Orvane::RightArea: {
            // A side bar takes its hinted width and the height left above the status bar. With a
            // width of 50 in 800, a left bar moves the rest's left edge to 50; a right bar starts
            // at x 750 and the rest ends at 749, since QRect's right edge is inclusive.
            const QSize size = QSize(bar->sizeHint().width(), rect.height()).expandedTo(bar->minimumSize());
            if (d.customBarArea == Orvane::LeftArea) {
                bar->setGeometry(QRect(rect.topLeft(), size));
                rect.setLeft(rect.left() + size.width());
            } else {
                bar->setGeometry(QRect(QPoint(rect.left() + rect.width() - size.width(), rect.top()), size));
                rect.setRight(rect.right() - size.width());
            }
            break;
        }
        default: {
            // Asks for a height at the full width where the bar supports that, so a bar whose
            // content wraps gets the rows it needs; otherwise the hint decides.
            const int h = bar->hasHeightForWidth() ? bar->heightForWidth(r.width()) : bar->sizeHint().height();
            const QSize size = QSize(rect.width(), h).expandedTo(bar->minimumSize());
            if (d.customBarArea == Orvane::BottomArea) {
                bar->setGeometry(QRect(QPoint(rect.left(), rect.top() + rect.height() - size.height()), size));
                rect.setBottom(rect.bottom() - size.height());
            } else {
                bar->setGeometry(QRect(rect.topLeft(), size));
                rect.setTop(rect.top() + size.height());
            }
            break;
        }
        }
    }

    // Stored even without a central widget, so centralRect() still tells subclasses which area is
    // free.
    d.centralRect = rect;
    if (d.centralItem != nullptr && d.centralItem->widget() != nullptr)
        d.centralItem->setGeometry(rect);
}

void CustomLayout::invalidate()
{
    QLayout::invalidate();
    CustomLayoutPrivate &d = orv_d();
    d.sizeHint = QSize();
    d.minimumSize = QSize();
}

void CustomLayout::deleteCentralWidgetItem()
{
    // Leaves the widget alone and does not invalidate; the caller has to do that.
    CustomLayoutPrivate &d = orv_d();
    delete d.centralItem;
    d.centralItem = nullptr;
}

// These accessors return the items as held, without pruning first as customBar() and statusBar()
// do. The layout keeps ownership.
QWidgetItemV2 *CustomLayout::centralWidgetItem() const { return orv_d().centralItem; }
QWidgetItemV2 *CustomLayout::customBarItem() const { return orv_d().customBarItem; }
QWidgetItem *CustomLayout::statusBarItem() const { return orv_d().statusBarItem; }
QRect CustomLayout::centralRect() const { return orv_d().centralRect; }

int CustomLayout::calcItemHeight(const QWidget *widget)
{
    const QFont font = widget != nullptr ? widget->font() : QFont();
    const QFontMetrics metrics(font);
    // An ascent of 12 and a descent of 4 give 16 + 16 / 3 = 21, plus 3 makes 24. The floor of 17
    // keeps tiny fonts at 20 or more.
    int h = qMax(metrics.height() + (metrics.ascent() + metrics.descent()) / 3, 17) + 3;

    QLineEdit edit;
    QComboBox combo;
    QComboBox editableCombo;
    editableCombo.setEditable(true);
    QSpinBox spin;
    // Real controls, never shown, are asked for their hints in the current style, and the tallest
    // one wins. Creating widgets requires a running QApplication and its main thread.
    QWidget *probes[] = { &edit, &combo, &editableCombo, &spin };
    for (QWidget *probe : probes) {
        probe->setAttribute(Qt::WA_MacSmallSize);
        probe->setFont(font);
        h = qMax(h, probe->sizeHint().height());
    }
    return h;
}
