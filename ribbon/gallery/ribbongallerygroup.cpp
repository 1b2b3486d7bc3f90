/*
 * Stores gallery items, keeps them in order in a group, and tells the galleries showing that group
 * when something changes. An item holds its values as role and value pairs plus its group and
 * index; the group's list and those indices must agree, so each change to the list renumbers from
 * the changed place before any gallery hears of it. An item added at the end takes a cheaper
 * notice than other changes. For painting, an item turns its values into a style option and hands
 * that to the gallery's style. The group deletes the items it still holds.
 */
#include "ribbongallerygroup.h"
#include "ribbongallerygroup_p.h"

#include "ribbonbar.h"
#include "ribbongallery.h"
#include "ribbongallery_p.h"

#include "commonstyle.h"
#include "ribbongalleryitemstyleoption.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

// ---------------------------------------------------------------------------
// RibbonGalleryItem

RibbonGalleryItem::RibbonGalleryItem()
    : orv_d_ptr(new RibbonGalleryItemPrivate)
{
    orv_d_ptr->orv_q_ptr = this;
}

RibbonGalleryItem::~RibbonGalleryItem()
{
    // Deleted directly while still in a group: the group must not keep it.
    if (RibbonGalleryGroup *group = orv_d().m_group) {
        RibbonGalleryGroupPrivate *gd = RibbonGalleryGroupPrivate::get(group);
        // An item already out of the list gives -1 here. That is so during clear(), which empties
        // the list before it deletes the items.
        if (gd->indexOf(this) >= 0)
            gd->forgetItem(this);
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

// Display and edit text share one slot: a value set under Qt::EditRole is the one caption()
// returns.
static int storedRole(int role)
{
    return role == Qt::EditRole ? int(Qt::DisplayRole) : role;
}

QVariant RibbonGalleryItem::data(int role) const
{
    role = storedRole(role);
    for (const auto &pair : orv_d().m_values) {
        if (pair.first == role)
            return pair.second;
    }
    return QVariant();
}

// Keeps at most one pair per role. This only stores the value: no gallery is told, unlike in
// setEnabled() and setVisible().
void RibbonGalleryItem::setData(int role, const QVariant &value)
{
    role = storedRole(role);
    for (auto &pair : orv_d().m_values) {
        if (pair.first == role) {
            if (!(pair.second == value))
                pair.second = value;
            return;
        }
    }
    orv_d().m_values.append(qMakePair(role, value));
}

QString RibbonGalleryItem::caption() const { return data(Qt::DisplayRole).toString(); }
void RibbonGalleryItem::setCaption(const QString &caption) { setData(Qt::DisplayRole, caption); }

QIcon RibbonGalleryItem::icon() const
{
    const QVariant value = data(Qt::DecorationRole);
    if (value.typeId() == QMetaType::QIcon)
        return value.value<QIcon>();
    // Another stored type counts only if QVariant can convert it; with nothing stored the result
    // is a null icon.
    if (value.canConvert<QIcon>())
        return value.value<QIcon>();
    return QIcon();
}

void RibbonGalleryItem::setIcon(const QIcon &icon) { setData(Qt::DecorationRole, icon); }
QString RibbonGalleryItem::toolTip() const { return data(Qt::ToolTipRole).toString(); }
void RibbonGalleryItem::setToolTip(const QString &toolTip) { setData(Qt::ToolTipRole, toolTip); }
QString RibbonGalleryItem::statusTip() const { return data(Qt::StatusTipRole).toString(); }
void RibbonGalleryItem::setStatusTip(const QString &statusTip) { setData(Qt::StatusTipRole, statusTip); }
bool RibbonGalleryItem::isSeparator() const { return orv_d().m_separator; }
void RibbonGalleryItem::setSeparator(bool separator) { orv_d().m_separator = separator; }
bool RibbonGalleryItem::isEnabled() const { return orv_d().m_enabled; }

void RibbonGalleryItem::setEnabled(bool enabled)
{
    // An unchanged value must stop here, because a refresh runs groupChanged() on every gallery of
    // the group, which is declared to drop check and highlight.
    if (orv_d().m_enabled == enabled)
        return;
    orv_d().m_enabled = enabled;
    if (orv_d().m_group != nullptr)
        RibbonGalleryGroupPrivate::get(orv_d().m_group)->refreshGalleries();
}

bool RibbonGalleryItem::isVisible() const { return orv_d().m_visible; }

// A hidden item stays in the group's list and keeps its index; only the galleries are asked to lay
// out again.
void RibbonGalleryItem::setVisible(bool visible)
{
    if (orv_d().m_visible == visible)
        return;
    orv_d().m_visible = visible;
    if (orv_d().m_group != nullptr)
        RibbonGalleryGroupPrivate::get(orv_d().m_group)->refreshGalleries();
}

int RibbonGalleryItem::getIndex() const { return orv_d().m_index; }

void RibbonGalleryItem::initItemStyleOption(RibbonGalleryItemStyleOption &option, RibbonGallery *gallery,
                                            const QRect &rect, bool enabled, bool selected, bool pressed, bool checked)
{
    // Must come first: it fills state and rect from the whole gallery, and both are replaced below
    // with the item's own.
    option.initFrom(gallery);
    QStyle::State state = QStyle::State_None;
    if (enabled)
        state |= QStyle::State_Enabled;
    if (selected)
        state |= QStyle::State_MouseOver;
    if (pressed)
        state |= QStyle::State_Sunken;
    state |= checked ? QStyle::State_On : QStyle::State_Off;
    option.state = state;
    option.icon = icon();
    option.separator = isSeparator();
    option.labelHeight = option.separator ? 0 : RibbonGalleryPrivate::get(gallery)->labelHeight();
    // The label takes the bottom of the rect, the item the rest. A rect 66 high with a label of 18
    // leaves 48 for the item, and the margins below are worked out for 48, not 66.
    option.rect = rect.adjusted(0, 0, 0, -option.labelHeight);
    option.margins =
        option.separator ? QMargins() : RibbonGalleryPrivate::get(gallery)->drawnItemMargins(option.rect.height());
    option.text = data(Qt::DisplayRole).toString();
    // The index counts from 0, so an item without a caption in first place reads "Item 0".
    if (!option.separator && option.text.isEmpty())
        option.text = RibbonBar::tr_compatible("Item %1").arg(getIndex());
}

void RibbonGalleryItem::draw(QPainter *painter, RibbonGallery *gallery, QRect rect, bool enabled, bool selected,
                             bool pressed, bool checked)
{
    RibbonGalleryItemStyleOption option;
    initItemStyleOption(option, gallery, rect, enabled, selected, pressed, checked);
    QStyle *style = gallery->style();
    style->drawControl(static_cast<QStyle::ControlElement>(CommonStyle::CE_RibbonGalleryItem), &option, painter,
                       gallery);
    // The label starts where the item's part ends: with top 10, height 48 and a label of 18 it
    // covers 58 up to 76, the end of the full rect.
    if (option.labelHeight > 0 && !option.separator) {
        const QRect label(option.rect.left(), option.rect.top() + option.rect.height(), option.rect.width(),
                          option.labelHeight);
        style->drawItemText(painter, label, Qt::AlignHCenter | Qt::AlignVCenter, gallery->palette(), enabled,
                            option.text, QPalette::WindowText);
    }
}

// ---------------------------------------------------------------------------
// RibbonGalleryGroup

void RibbonGalleryGroupPrivate::refreshGalleries()
{
    // Loops over a copy, so a gallery that registers or leaves meanwhile does not disturb the
    // loop; one deleted meanwhile reads as null.
    const QList<QPointer<RibbonGallery>> galleries = m_galleries;
    for (const QPointer<RibbonGallery> &gallery : galleries) {
        if (gallery != nullptr)
            RibbonGalleryPrivate::get(gallery)->groupChanged();
    }
}

// Only for an item added at the end: the galleries may continue their last layout because no
// earlier item has moved.
void RibbonGalleryGroupPrivate::refreshGalleriesAppended()
{
    const QList<QPointer<RibbonGallery>> galleries = m_galleries;
    for (const QPointer<RibbonGallery> &gallery : galleries) {
        if (gallery != nullptr)
            RibbonGalleryPrivate::get(gallery)->groupAppended();
    }
}

int RibbonGalleryGroupPrivate::indexOf(const RibbonGalleryItem *item) const
{
    // Items in the list know their place (renumbered on every change); a
    // taken item keeps naming its group and an old place.
    if (item == nullptr || item->orv_d().m_group != orv_q_ptr)
        return -1;
    // Example: B is taken from A, B, C. B still says 1, but place 1 now holds C, so the result is
    // -1. A place past the end reads as null and gives -1 too.
    const int index = item->orv_d().m_index;
    return m_items.value(index) == item ? index : -1;
}

void RibbonGalleryGroupPrivate::renumber(int from)
{
    for (int i = qMax(0, from); i < m_items.size(); ++i)
        m_items.at(i)->orv_d().m_index = i;
}

// Takes the item out without deleting it. Both the item's destructor and a move to another group
// come through here.
void RibbonGalleryGroupPrivate::forgetItem(RibbonGalleryItem *item)
{
    const int index = indexOf(item);
    if (index < 0)
        return;
    m_items.removeAt(index);
    renumber(index);
    if (!m_clearing)
        refreshGalleries();
}

RibbonGalleryGroup::RibbonGalleryGroup(QObject *parent)
    : QObject(parent)
    , orv_d_ptr(new RibbonGalleryGroupPrivate)
{
    orv_d_ptr->orv_q_ptr = this;
    setObjectName(QStringLiteral("RibbonGalleryGroup"));
}

RibbonGalleryGroup::~RibbonGalleryGroup()
{
    // Runs while the galleries are still registered, so they are told that the items are gone
    // before they are told that the group is. The private object goes last, as both steps use it.
    clear();
    const QList<QPointer<RibbonGallery>> galleries = orv_d().m_galleries;
    orv_d().m_galleries.clear();
    for (const QPointer<RibbonGallery> &gallery : galleries) {
        if (gallery != nullptr)
            RibbonGalleryPrivate::get(gallery)->groupDestroyed();
    }
    delete orv_d_ptr;
    orv_d_ptr = nullptr;
}

QSize RibbonGalleryGroup::size() const { return orv_d().m_size; }
void RibbonGalleryGroup::setSize(const QSize &size) { orv_d().m_size = size; }
int RibbonGalleryGroup::itemCount() const { return orv_d().m_items.size(); }
// An index out of range gives null.
RibbonGalleryItem *RibbonGalleryGroup::item(int index) const { return orv_d().m_items.value(index, nullptr); }

void RibbonGalleryGroup::insertItem(int index, RibbonGalleryItem *item)
{
    RibbonGalleryGroupPrivate &d = orv_d();
    // An item already in this group stays where it is; inserting it again does not move it.
    if (item == nullptr || d.indexOf(item) >= 0)
        return;
    // An item still in another group leaves it first.
    if (RibbonGalleryGroup *other = item->orv_d().m_group; other != nullptr && other != this)
        RibbonGalleryGroupPrivate::get(other)->forgetItem(item);
    // With three items, -1, 3 and 9 all append at 3, while 2 inserts before the last one.
    const bool append = index < 0 || index >= d.m_items.size();
    if (append)
        index = d.m_items.size();
    d.m_items.insert(index, item);
    d.renumber(index);
    // Set before the galleries are told, since indexOf() gives -1 for the item until it names this
    // group.
    item->orv_d().m_group = this;
    if (append)
        d.refreshGalleriesAppended();
    else
        d.refreshGalleries();
}

void RibbonGalleryGroup::appendItem(RibbonGalleryItem *item)
{
    insertItem(-1, item);
}

RibbonGalleryItem *RibbonGalleryGroup::addItem(const QString &caption, const QIcon &icon)
{
    auto *item = new RibbonGalleryItem;
    item->setIcon(icon);
    // Without a caption the text stays unset and drawing falls back to the numbered one.
    // Everything is set before the item joins, so the galleries lay out a finished item.
    if (!caption.isEmpty()) {
        item->setCaption(caption);
        item->setToolTip(caption);
    }
    appendItem(item);
    return item;
}

RibbonGalleryItem *RibbonGalleryGroup::addItem(const QString &caption, const QPixmap &pixmap,
                                               const QColor &transparentColor)
{
    // A null pixmap still adds an item, only without an icon.
    if (pixmap.isNull())
        return addItem(caption, QIcon());
    QImage image = pixmap.toImage();
    if (transparentColor.isValid()) {
        // Every pixel of exactly that colour turns transparent.
        const QImage mask = image.createMaskFromColor(transparentColor.rgb(), Qt::MaskOutColor);
        image = image.convertToFormat(QImage::Format_ARGB32);
        image.setAlphaChannel(mask);
    }
    return addItem(caption, QIcon(QPixmap::fromImage(image)));
}

RibbonGalleryItem *RibbonGalleryGroup::addItemFromMap(const QString &caption, int mapIndex, const QPixmap &map,
                                                      const QSize &size, const QColor &transparentColor)
{
    if (mapIndex < 0 || size.isEmpty())
        return nullptr;
    // The map is one row of equal cells. With 16x16 cells, index 2 starts at x 32; a map 40 wide
    // leaves a cut 8 wide, and index 3 at x 48 lies outside, so no item is added.
    const QRect cut = QRect(mapIndex * size.width(), 0, size.width(), size.height()).intersected(map.rect());
    if (cut.isEmpty())
        return nullptr;
    return addItem(caption, map.copy(cut), transparentColor);
}

RibbonGalleryItem *RibbonGalleryGroup::addSeparator(const QString &caption)
{
    auto *item = new RibbonGalleryItem;
    // Caption and flag come before the append, because neither setter tells the galleries.
    item->setCaption(caption);
    item->setSeparator(true);
    appendItem(item);
    return item;
}

void RibbonGalleryGroup::remove(int index)
{
    // The item is out of the list before it is deleted, so its destructor sends no second refresh.
    // A bad index gives null, and deleting null does nothing.
    delete takeItem(index);
}

// The caller owns the returned item and must delete it or insert it again.
RibbonGalleryItem *RibbonGalleryGroup::takeItem(int index)
{
    RibbonGalleryGroupPrivate &d = orv_d();
    if (index < 0 || index >= d.m_items.size())
        return nullptr;
    RibbonGalleryItem *item = d.m_items.takeAt(index);
    d.renumber(index);
    d.refreshGalleries();
    return item;
}

void RibbonGalleryGroup::clear()
{
    RibbonGalleryGroupPrivate &d = orv_d();
    const QList<RibbonGalleryItem *> items = d.m_items;
    // Emptied first, so that the item destructors find nothing to remove from the list; the
    // galleries are told once, at the end.
    d.m_items.clear();
    d.m_clearing = true;
    qDeleteAll(items);
    d.m_clearing = false;
    d.refreshGalleries();
}
