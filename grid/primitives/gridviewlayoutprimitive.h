/*
 * Declares the layout that stacks six bands of a grid view and the band classes it stacks. A band
 * is a primitive built with a pointer to its layout, and its virtual sizeHint and arrangeChildren
 * let single bands measure or place their children differently. The layout keeps the orientation,
 * the six bands as plain GraphicPrimitive pointers, and the footer's state: auto-hide flag, shown
 * flag, extent, base and a timer. A derived view primitive fills the bands with content and reads
 * the protected footer extent in its own size calculations.
 */
#ifndef GRIDVIEWLAYOUTPRIMITIVE_H
#define GRIDVIEWLAYOUTPRIMITIVE_H

#include "orvanegrid_global.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QObject>
#include <QtCore/QTime>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

class GridViewLayoutPrimitive;

// One of the six bands that a view layout stacks (header, columns, top rows,
// central rows, bottom rows, footer); stacks its own children.
class ORVANE_GRID_EXPORT GridViewLayoutItemPrimitive : public GraphicPrimitive
{
public:
    GridViewLayoutItemPrimitive(GridViewLayoutPrimitive *layout, const QColor &borderColor);
    QSize sizeHint() const override;
    // Virtual because the central rows band places its children in its own way, while the other
    // five bands keep this version.
    virtual void arrangeChildren();
    GridViewLayoutPrimitive *viewLayout() const { return m_layout; }

private:
    GridViewLayoutPrimitive *m_layout;
};

class ORVANE_GRID_EXPORT GridViewHeaderPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewHeaderPrimitive(GridViewLayoutPrimitive *layout);
    void paintEvent(QPainter &painter) override;
};

class ORVANE_GRID_EXPORT GridViewColumnsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewColumnsPrimitive(GridViewLayoutPrimitive *layout);
};

class ORVANE_GRID_EXPORT GridViewTopRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewTopRowsPrimitive(GridViewLayoutPrimitive *layout);
    QSize sizeHint() const override;
};

class ORVANE_GRID_EXPORT GridViewCentralRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewCentralRowsPrimitive(GridViewLayoutPrimitive *layout);
    void arrangeChildren() override;
};

class ORVANE_GRID_EXPORT GridViewBottomRowsPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewBottomRowsPrimitive(GridViewLayoutPrimitive *layout);
};

class ORVANE_GRID_EXPORT GridViewFooterPrimitive : public GridViewLayoutItemPrimitive
{
public:
    explicit GridViewFooterPrimitive(GridViewLayoutPrimitive *layout);
    void paintEvent(QPainter &painter) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
};

// Stacks the six layout items along the view's orientation and slides the
// auto-hiding footer.
class ORVANE_GRID_EXPORT GridViewLayoutPrimitive : public QObject, public ScrollableGraphicPrimitive
{
    Q_OBJECT
public:
    explicit GridViewLayoutPrimitive(GraphicControl *control);
    ~GridViewLayoutPrimitive() override;

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    void showFooter();
    void hideFooter();
    void setFooterAutoHide(bool autoHide);
    bool footerAutoHide() const { return m_footerAutoHide; }
    bool isFooterShown() const { return m_footerShown; }
    int footerExtent() const { return m_footerExtent; }
    int footerBase() const { return m_footerBase; }
    // A footer slide or the delay before one is pending.
    bool isFooterTimerActive() const;

    // GridViewPrimitiveBase builds its group panel on the header item, its rows primitive on the
    // central rows item and its footer summary on the bottom rows item, so these must exist before
    // its initialize runs.
    GraphicPrimitive *headerItem() const { return m_headerItem; }
    GraphicPrimitive *columnsItem() const { return m_columnsItem; }
    GraphicPrimitive *footerItem() const { return m_footerItem; }
    GraphicPrimitive *topRowsItem() const { return m_topRowsItem; }
    GraphicPrimitive *bottomRowsItem() const { return m_bottomRowsItem; }
    GraphicPrimitive *centralRowsItem() const { return m_centralRowsItem; }

    void updateLayout() override;
    void resizeEvent(const QRect &rect) override;

    // GridViewPrimitiveBase calls this version first and then fills the same rect with its group
    // header brush, so what is painted here lies under that brush.
    virtual void paintHeaderBackground(QPainter &painter, const QRect &rect);

public Q_SLOTS:
    void footerUpdateTimeout();

protected:
    void updateFooterPosition(bool repaint);
    QTimer *footerTimer() const { return m_footerTimer; }

    int m_footerBase = -1;
    // Stays -1 until a layout has measured the footer. GridViewPrimitiveBase::sizeHint runs
    // updateLayout when it finds -1, and the size calculations clamp it with qMax(0, ...), so an
    // unmeasured footer takes no space.
    int m_footerExtent = -1;

private:
    GraphicPrimitive *m_headerItem;
    GraphicPrimitive *m_columnsItem;
    GraphicPrimitive *m_footerItem;
    GraphicPrimitive *m_topRowsItem;
    GraphicPrimitive *m_bottomRowsItem;
    GraphicPrimitive *m_centralRowsItem;
    Qt::Orientation m_orientation = Qt::Horizontal;
    bool m_footerAutoHide = false;
    QTimer *m_footerTimer;
    bool m_footerShown = false;
    int m_footerSlideDuration = 150;
    QTime m_footerSlideStart;
};

#endif // GRIDVIEWLAYOUTPRIMITIVE_H
