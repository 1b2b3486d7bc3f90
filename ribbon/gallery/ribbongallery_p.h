#ifndef RIBBONGALLERY_P_H
#define RIBBONGALLERY_P_H

// Not part of the public API; may change.

#include "ribbongallery.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QVariantAnimation;

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonGalleryPrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonGallery)
    explicit RibbonGalleryPrivate(RibbonGallery *gallery);
    ~RibbonGalleryPrivate() override;

    static RibbonGalleryPrivate *get(RibbonGallery *gallery) { return gallery->orv_d_ptr; }
    static const RibbonGalleryPrivate *get(const RibbonGallery *gallery) { return gallery->orv_d_ptr; }

    struct Entry
    {
        RibbonGalleryItem *item = nullptr;
        QRect rect;
        bool beginsRow = false;
    };

    int labelHeight() const;
    // The widest label under the items (none when labels are not shown):
    // an item is never narrower, so that no label is cut.
    int labelWidth() const;
    // An entry's place as shown: the entries are laid out left to right,
    // and right to left they are mirrored within the viewport.
    QRect visualRect(const QRect &logical) const;
    // A gallery shown in one short row (the simplified ribbon's row or its
    // overflow menu): its items scaled to the row's height, its buttons side
    // by side at a usable width. A height of 0 gives the usual layout.
    void setShortRow(int itemHeight, int buttonWidth);
    bool isShortRow() const { return m_shortRowHeight > 0; }
    // The width the buttons take at the right edge.
    int buttonsWidth() const;
    // The item margins drawn around an item of this height.
    QMargins drawnItemMargins(int itemHeight) const;
    void layoutItems();
    // Lays out the entries from this one on, continuing where the last
    // layout stopped when nothing it used has changed; from the start
    // otherwise.
    void layoutItemsFrom(int first);
    void layoutScrollButtons();
    void updateScrollButtons();
    void closePopup();
    // Checks the item, then announces it chosen (by a click or a key).
    void chooseItem(int index);
    // Gives the keyboard back to where it was before the gallery took it.
    void restoreFocus();
    int verticalOffset() const;
    void startScroll(int action);
    void deleteButtons();
    // The group's items changed: check and highlight go, layout again.
    void groupChanged();
    // An item was added at the end: the same, laid out from that item on.
    void groupAppended();
    void groupDestroyed();

public Q_SLOTS:
    void setScrollPos(int nScrollPos);
    void actionTriggered(int action);
    void pressedScrollUp();
    void pressedScrollDown();
    void scrollValueChanged(const QVariant &value);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

public:
    RibbonGallery *orv_q_ptr;
    RibbonGalleryButton *m_scrollUp = nullptr;
    RibbonGalleryButton *m_scrollDown = nullptr;
    RibbonGalleryButton *m_popupButton = nullptr;
    QPointer<OfficePopupMenu> m_popupMenu;
    QPointer<QWidget> m_focusBefore;
    QList<Entry> m_entries;
    // Where the last layout stopped, for one that continues it.
    struct LayoutCursor
    {
        QRect rect;
        QSize hint;
        int x = 0;
        int y = 0;
        int rowHeight = 0;
        bool rowStart = true;
        bool valid = false;
    };
    LayoutCursor m_layoutCursor;
    QSize m_itemSize = QSize(64, 48);
    QMargins m_itemMargins = QMargins(4, 4, 4, 4);
    mutable int m_labelHeight = -1;
    // The widest label of the first m_labelWidthItems items.
    mutable int m_labelWidth = 0;
    mutable int m_labelWidthItems = 0;
    bool m_borderVisible = false;
    bool m_labelsVisible = false;
    bool m_transparent = false;
    bool m_pressed = false;
    bool m_autoWidth = false;
    bool m_scrollAnimated = true;
    int m_contentHeight = 0;
    int m_shortRowHeight = 0;
    int m_shortRowButtonWidth = 0;
    int m_selected = -1;
    QPoint m_pressPos;
    int m_minimumColumns = -1;
    int m_maximumColumns = -1;
    int m_columns = -1;
    int m_rows = -1;
    QVariantAnimation *m_animation = nullptr;
    RibbonGalleryItem *m_checked = nullptr;
    RibbonGalleryGroup *m_group = nullptr;
};

#endif // RIBBONGALLERY_P_H
