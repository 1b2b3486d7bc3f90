#ifndef RIBBONGALLERYITEMSTYLEOPTION_H
#define RIBBONGALLERYITEMSTYLEOPTION_H

#include "orvanebase_global.h"

#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QStyleOption>

// Items of a ribbon gallery.
class ORVANE_BASE_EXPORT RibbonGalleryItemStyleOption : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_Default };
    enum StyleOptionVersion { Version = 101 };

    RibbonGalleryItemStyleOption();
    RibbonGalleryItemStyleOption(const RibbonGalleryItemStyleOption &other);
    RibbonGalleryItemStyleOption &operator=(const RibbonGalleryItemStyleOption &other);
    ~RibbonGalleryItemStyleOption();

    bool separator; // the item is a caption (separator) item
    QMargins margins; // the gallery's item margins
    int labelHeight; // height of the text band below an ordinary item
    QString text; // item text
    QIcon icon; // item icon
};

#endif // RIBBONGALLERYITEMSTYLEOPTION_H
