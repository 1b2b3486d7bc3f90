#include "ribbongallerycontrol.h"

#include "ribbonbar.h"
#include "ribboncontrols_p.h"
#include "ribbongallery.h"
#include "ribbongallery_p.h"
#include "ribbongroup.h"

using Size = RibbonControlSizeDefinition;

namespace {

// In the simplified row and in its overflow menu the control is one row
// high: the gallery shows its items scaled to that height, with buttons a
// small button's width, and is measured so by the page's width fitting.
void updateShortRow(const RibbonGalleryControl *control)
{
    RibbonGallery *gallery = control->widget();
    if (gallery == nullptr)
        return;
    int itemHeight = 0;
    int buttonWidth = 0;
    RibbonGroup *group = control->parentGroup();
    RibbonBar *bar = group != nullptr ? group->ribbonBar() : nullptr;
    if (bar != nullptr && bar->simplifiedMode() && control->currentSize() >= Size::GroupSimplified) {
        const auto *d = static_cast<const RibbonWidgetControlPrivate *>(
            RibbonControlPrivate::get(const_cast<RibbonGalleryControl *>(control)));
        const int row = bar->rowItemHeight();
        itemHeight = qMax(1, row - d->m_marginTop - d->m_marginBottom);
        buttonWidth = row;
    }
    RibbonGalleryPrivate::get(gallery)->setShortRow(itemHeight, buttonWidth);
}

} // namespace

RibbonGalleryControl::RibbonGalleryControl(RibbonGroup *parent, RibbonGallery *gallery)
    : RibbonWidgetControl(parent, true)
{
    setMargins(margin(), 3, margin(), 3);
    const struct
    {
        Size::GroupSize size;
        int minimum;
        int maximum;
    } counts[] = { { Size::GroupLarge, 6, 6 }, { Size::GroupMedium, 3, 5 }, { Size::GroupSmall, 2, 2 },
                   { Size::GroupPopup, 6, 6 } };
    for (const auto &entry : counts) {
        sizeDefinition(entry.size)->setMinimumItemCount(entry.minimum);
        sizeDefinition(entry.size)->setMaximumItemCount(entry.maximum);
    }
    // A gallery that leaves the simplified row is offered in the overflow
    // menu, as other controls are.
    if (gallery == nullptr)
        gallery = new RibbonGallery(this);
    setContentWidget(gallery);
    gallery->setGeometry(0, 0, 0, 0);
    gallery->updateLayout();
}

RibbonGalleryControl::~RibbonGalleryControl() = default;

RibbonGallery *RibbonGalleryControl::widget() const
{
    return qobject_cast<RibbonGallery *>(contentWidget());
}

void RibbonGalleryControl::setContentsMargins(int top, int bottom)
{
    setMargins(margin(), top, margin(), bottom);
}

void RibbonGalleryControl::sizeChanged(Size::GroupSize size)
{
    // In the overflow menu the gallery shows as in the simplified row, unless
    // the overflow size has counts of its own; the control itself takes the
    // overflow size, so that it leaves the row.
    const Size *overflow = sizeDefinition(Size::GroupSimplifiedOverflow);
    const Size::GroupSize counts =
        size == Size::GroupSimplifiedOverflow && overflow->minimumItemCount() == -1 ? Size::GroupSimplified : size;
    const Size *definition = sizeDefinition(counts);
    const bool smaller = int(currentSize()) < int(size);
    if (RibbonGallery *gallery = widget())
        gallery->setColumnCount(smaller ? definition->maximumItemCount() : definition->minimumItemCount());
    RibbonWidgetControl::sizeChanged(size);
    updateShortRow(this);
}

bool RibbonGalleryControl::adjustCurrentSize(bool grow)
{
    RibbonGallery *gallery = widget();
    if (gallery == nullptr)
        return RibbonControl::adjustCurrentSize(grow);
    const Size::GroupSize size = currentSize();
    const Size *definition = sizeDefinition(size);
    const int before = gallery->columnCount();
    if (size == Size::GroupSimplifiedOverflow && definition->isVisible() && definition->minimumItemCount() != -1) {
        gallery->setColumnCount(definition->minimumItemCount());
    } else if (before < 1) {
        // No column count to step from (the simplified sizes set none).
        return RibbonControl::adjustCurrentSize(grow);
    } else {
        int count = qMax(1, before + (grow ? 1 : -1));
        if (definition->maximumItemCount() != -1)
            count = qMin(count, definition->maximumItemCount());
        if (definition->minimumItemCount() != -1)
            count = qMax(count, definition->minimumItemCount());
        gallery->setColumnCount(count);
        if (gallery->columnCount() == before)
            return RibbonControl::adjustCurrentSize(grow);
    }
    // A step that leaves the count as it was is no step: the page repeats a
    // group's steps while they report a change.
    if (gallery->columnCount() == before)
        return false;
    RibbonLayoutMemo::forget(this);
    return true;
}

QSize RibbonGalleryControl::sizeHint() const
{
    // The ribbon's mode or row height may have changed since the last step.
    updateShortRow(this);
    QSize size = RibbonWidgetControl::sizeHint();
    RibbonGroup *group = parentGroup();
    if (widget() == nullptr || group == nullptr)
        return size;
    if (RibbonBar *bar = group->ribbonBar())
        size.setHeight(bar->rowItemHeight() * bar->rowItemCount());
    size = size.boundedTo(maximumSize()).expandedTo(minimumSize());
    return size;
}

void RibbonGalleryControl::resizeEvent(QResizeEvent *event)
{
    RibbonWidgetControl::resizeEvent(event);
    if (RibbonGallery *gallery = widget())
        gallery->updateLayout();
}
