#ifndef RIBBONGALLERYGROUP_H
#define RIBBONGALLERYGROUP_H

#include "orvaneribbon_global.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

class QPainter;
class RibbonGallery;
class RibbonGalleryGroup;
class RibbonGalleryItemPrivate;
class RibbonGalleryGroupPrivate;
class RibbonGalleryItemStyleOption;

// One cell of a gallery: values by item role, separator, enabled and visible
// flags, and its drawing through the style.
class ORVANE_RIBBON_EXPORT RibbonGalleryItem
{
public:
    RibbonGalleryItem();
    virtual ~RibbonGalleryItem();

    virtual QVariant data(int role) const;
    virtual void setData(int role, const QVariant &value);
    // Flags: enabled, selected (highlighted), pressed, checked.
    virtual void draw(QPainter *painter, RibbonGallery *gallery, QRect rect, bool enabled, bool selected,
                      bool pressed, bool checked);

    QString caption() const;
    void setCaption(const QString &caption);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    QString statusTip() const;
    void setStatusTip(const QString &statusTip);

    bool isSeparator() const;
    void setSeparator(bool separator);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);

    int getIndex() const;

protected:
    void initItemStyleOption(RibbonGalleryItemStyleOption &option, RibbonGallery *gallery, const QRect &rect,
                             bool enabled, bool selected, bool pressed, bool checked);

private:
    friend class RibbonGalleryGroup;
    friend class RibbonGalleryGroupPrivate;
    ORV_DECLARE_PRIVATE(RibbonGalleryItem)
    RibbonGalleryItemPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonGalleryItem)
};

// The ordered items several galleries may show at once, and the item size
// they adopt. Owns its items.
class ORVANE_RIBBON_EXPORT RibbonGalleryGroup : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGalleryGroup(QObject *parent = nullptr);
    ~RibbonGalleryGroup() override;

    QSize size() const;
    void setSize(const QSize &size);

    int itemCount() const;
    RibbonGalleryItem *item(int index) const;
    void insertItem(int index, RibbonGalleryItem *item);
    void appendItem(RibbonGalleryItem *item);
    RibbonGalleryItem *addItem(const QString &caption, const QIcon &icon = QIcon());
    RibbonGalleryItem *addItem(const QString &caption, const QPixmap &pixmap,
                               const QColor &transparentColor = QColor());
    // Cuts image mapIndex out of a horizontal strip of images of one size;
    // null when the cut lies outside the strip.
    RibbonGalleryItem *addItemFromMap(const QString &caption, int mapIndex, const QPixmap &map, const QSize &size,
                                      const QColor &transparentColor = QColor());
    RibbonGalleryItem *addSeparator(const QString &caption = QString());
    void remove(int index);
    // The caller owns the item again.
    RibbonGalleryItem *takeItem(int index);
    void clear();

private:
    friend class RibbonGallery;
    friend class RibbonGalleryPrivate;
    friend class RibbonGalleryItem;
    ORV_DECLARE_PRIVATE(RibbonGalleryGroup)
    RibbonGalleryGroupPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonGalleryGroup)
};

#endif // RIBBONGALLERYGROUP_H
