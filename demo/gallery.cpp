/*
 * Keeps the registered pages in a function-local static, constructed on first use, so pages can
 * register during static initialisation in whatever order their files run.
 */
#include "gallery.h"

#include <algorithm>

static QList<GalleryPage> &pageRegistry()
{
    static QList<GalleryPage> pages;
    return pages;
}

bool registerGalleryPage(const GalleryPage &page)
{
    pageRegistry().append(page);
    return true;
}

QList<GalleryPage> galleryPages()
{
    QList<GalleryPage> pages = pageRegistry();
    // Pages with equal order stay in registration order.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const GalleryPage &a, const GalleryPage &b) { return a.order < b.order; });
    return pages;
}
