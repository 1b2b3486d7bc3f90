/*
 * Shows a RibbonGalleryGroup's items as a grid, with state kept in the RibbonGalleryPrivate behind
 * orv_d_ptr. The group keeps the items and, when its list changes, calls into that private object,
 * which keeps its own entries for layout. RibbonGalleryControl drives the same class from the
 * ribbon: it sets the column count for each group size, steps it while the page is fitted, and
 * calls updateLayout() on resize. Highlight and check are separate states, each with its own
 * accessors and its own virtual to override.
 */
#ifndef RIBBONGALLERY_H
#define RIBBONGALLERY_H

#include "orvaneribbon_global.h"
#include "ribbonscrollarea.h"

#include <QtCore/QMargins>
#include <QtWidgets/QToolButton>

class QMimeData;
class OfficePopupMenu;
class RibbonGalleryGroup;
class RibbonGalleryItem;
class RibbonGalleryPrivate;

// A button on the right edge of a gallery: scroll up, scroll down or popup.
class ORVANE_RIBBON_EXPORT RibbonGalleryButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonGalleryButton(QWidget *parent = nullptr);
    ~RibbonGalleryButton() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The items of a gallery group as a grid flowing left to right, separators
// as captioned rows; one item highlighted, one checked; scrolls by rows.
class ORVANE_RIBBON_EXPORT RibbonGallery : public RibbonScrollArea
{
    Q_OBJECT
    Q_PROPERTY(bool borderVisible READ isBorderVisible WRITE setBorderVisible)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(bool showLabels READ isLabelsVisible WRITE setLabelsVisible)
    Q_PROPERTY(int minimumColumnCount READ minimumColumnCount WRITE setMinimumColumnCount)
    Q_PROPERTY(int maximumColumnCount READ maximumColumnCount WRITE setMaximumColumnCount)
    Q_PROPERTY(Qt::ScrollBarPolicy scrollBarPolicy READ scrollBarPolicy WRITE setScrollBarPolicy)
    Q_PROPERTY(bool resizable READ isResizable)
    Q_PROPERTY(bool autoWidth READ autoWidth WRITE setAutoWidth)
public:
    explicit RibbonGallery(QWidget *parent = nullptr);
    ~RibbonGallery() override;

    // The gallery keeps the group as a plain pointer. The group's destructor calls
    // groupDestroyed() on the galleries registered with it, so that pointer need not outlast the
    // group.
    void setGalleryGroup(RibbonGalleryGroup *group);
    RibbonGalleryGroup *galleryGroup() const;
    RibbonGalleryItem *item(int index) const;
    int itemCount() const;
    // RibbonGalleryControl calls this after it sets the gallery's geometry and again on each
    // resize of its own.
    void updateLayout();

    QSize itemSize() const;
    void setItemSize(const QSize &size);
    QMargins itemMargins() const;
    void setItemMargins(const QMargins &margins);
    QSize itemSizeHint() const;
    virtual QMargins margins() const;
    QRect getItemsRect() const;

    int columnCount() const;
    // Callers must read columnCount() back: RibbonGalleryControl takes an unchanged count as "no
    // step made" and reads a count below 1 as none set.
    void setColumnCount(int count);
    int rowCount() const;
    void setRowCount(int count);
    void bestFit();
    int minimumColumnCount() const;
    void setMinimumColumnCount(int count);
    int maximumColumnCount() const;
    void setMaximumColumnCount(int count);
    bool autoWidth() const;
    void setAutoWidth(bool width);

    bool isBorderVisible() const;
    void setBorderVisible(bool visible);
    bool isTransparent() const;
    void setTransparent(bool transparent);
    bool isLabelsVisible() const;
    void setLabelsVisible(bool visible);
    bool isResizable() const;

    // The highlight, not the check; the stored index starts at -1, for none.
    int selectedItem() const;
    bool isItemSelected() const;
    void setSelectedItem(int index);
    void hideSelection();
    RibbonGalleryItem *checkedItem() const;
    int checkedIndex() const;
    void setCheckedIndex(int index);
    // Null clears the check.
    void setCheckedItem(const RibbonGalleryItem *item);

    void ensureVisible(int index);
    int hitTestItem(QPoint point, QRect *rect = nullptr) const;
    QRect getDrawItemRect(int index);

    bool isScrollAnimated() const;
    void setScrollAnimated(bool animated);
    Qt::ScrollBarPolicy scrollBarPolicy() const;
    void setScrollBarPolicy(Qt::ScrollBarPolicy policy);
    // Tracked through a QPointer, which turns null by itself if the menu is deleted elsewhere.
    OfficePopupMenu *popupMenu() const;
    QAction *setPopupMenu(OfficePopupMenu *menu);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // An ordinary virtual, not a signal: a subclass reacts by overriding it, while other objects
    // connect to the signals below.
    virtual void selectedItemChanged();
    virtual void checkedItemChanged();

Q_SIGNALS:
    void itemPressed(RibbonGalleryItem *item);
    // The slot answers through the reference, so it must be connected directly; the bool is only
    // good while the signal is being emitted.
    void itemClicking(RibbonGalleryItem *item, bool &handled);
    void itemClicked(RibbonGalleryItem *item);
    void currentItemChanged(RibbonGalleryItem *current, RibbonGalleryItem *previous);
    void selectionChanged(int index);

protected:
    virtual bool dragItem(RibbonGalleryItem *item);
    virtual QMimeData *mimeData(RibbonGalleryItem *item);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QSize viewportSizeHint() const override;

private:
    friend class RibbonGalleryItem;
    friend class RibbonGalleryGroupPrivate;
    ORV_DECLARE_PRIVATE(RibbonGallery)
    RibbonGalleryPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonGallery)
};

#endif // RIBBONGALLERY_H
