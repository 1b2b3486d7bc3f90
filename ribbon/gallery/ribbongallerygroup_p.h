#ifndef RIBBONGALLERYGROUP_P_H
#define RIBBONGALLERYGROUP_P_H

// Not part of the public API; may change.

#include "ribbongallerygroup.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>

class RibbonGalleryItemPrivate : public QObject
{
public:
    RibbonGalleryItem *orv_q_ptr = nullptr;
    int m_index = -1;
    // A taken item keeps naming its group, which may go first.
    QPointer<RibbonGalleryGroup> m_group;
    bool m_separator = false;
    bool m_enabled = true;
    bool m_visible = true;
    QList<QPair<int, QVariant>> m_values;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonGalleryGroupPrivate : public QObject
{
public:
    static RibbonGalleryGroupPrivate *get(RibbonGalleryGroup *group) { return group->orv_d_ptr; }
    // An object that lives exactly as long as the item, for a guarded pointer.
    static QObject *lifetimeOf(RibbonGalleryItem *item) { return item->orv_d_ptr; }

    // Every gallery on the group drops its check and highlight and lays out
    // again; after an append, from the new item on.
    void refreshGalleries();
    void refreshGalleriesAppended();
    // The item's place in the list, -1 when not in it; without a search, so
    // that long lists are filled in linear time.
    int indexOf(const RibbonGalleryItem *item) const;
    void renumber(int from);
    // The item leaves the list without being deleted (an item deleted
    // directly).
    void forgetItem(RibbonGalleryItem *item);

    RibbonGalleryGroup *orv_q_ptr = nullptr;
    QSize m_size = QSize(64, 48);
    QList<RibbonGalleryItem *> m_items;
    QList<QPointer<RibbonGallery>> m_galleries;
    bool m_clearing = false;
};

#endif // RIBBONGALLERYGROUP_P_H
