#ifndef GALLERY_H
#define GALLERY_H

#include <QtCore/QString>
#include <QtCore/QList>

#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// A page of the gallery. Pages register themselves from their own source file
// with ORVANE_GALLERY_PAGE, so adding a component touches no shared list.
struct GalleryPage
{
    QString name;   // used by --page
    QString title;  // shown in the page list
    int order = 0;  // position in the page list
    std::function<QWidget *()> create;
};

bool registerGalleryPage(const GalleryPage &page);
QList<GalleryPage> galleryPages();

#define ORVANE_GALLERY_CONCAT2(a, b) a##b
#define ORVANE_GALLERY_CONCAT(a, b) ORVANE_GALLERY_CONCAT2(a, b)
#define ORVANE_GALLERY_PAGE(name, title, order, factory)                                        \
    static const bool ORVANE_GALLERY_CONCAT(galleryPageRegistered_, __LINE__) =              \
        registerGalleryPage(GalleryPage { QStringLiteral(name), QStringLiteral(title), order, \
                                          factory })

#endif // GALLERY_H
