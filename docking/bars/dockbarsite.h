#ifndef DOCKBARSITE_H
#define DOCKBARSITE_H

#include "orvanedocking_global.h"

#include <QtWidgets/QWidget>

class DockBarSitePrivate;

// One of the four strips along the edges of a dock main window in which
// toolbars dock, in rows (columns for the left and right sites). The bar
// manager creates the sites and gives them their rectangles.
class ORVANE_DOCKING_EXPORT DockBarSite : public QWidget
{
    Q_OBJECT

public:
    DockBarSite(int area, QWidget *parent);
    ~DockBarSite() override;

    // Puts bar into this site: as a new last row without a target, else at
    // the drop position given by target (global coordinates).
    void placeBar(QWidget *bar, const QRect *target = nullptr);
    // Removes the bar's entry, skipping the entry at skipIndex.
    bool takeBar(QWidget *bar, int skipIndex = -1);
    int insertionIndex(QWidget *bar, const QPoint &point);
    QSize layoutRows(int length);
    void setSiteGeometry(const QRect &rect);
    QWidget *barAt(int index) const;
    Qt::Orientation siteOrientation() const;
    int siteArea() const;

    QSize sizeHint() const override;

    DockBarSitePrivate &orv_d() { return *orv_d_ptr; }
    const DockBarSitePrivate &orv_d() const { return *orv_d_ptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int layoutLine(const QList<QWidget *> &bars, QPoint origin, int length, bool horizontal, int commonHeight);

    DockBarSitePrivate *orv_d_ptr;
    Q_DISABLE_COPY(DockBarSite)
};

#endif // DOCKBARSITE_H
