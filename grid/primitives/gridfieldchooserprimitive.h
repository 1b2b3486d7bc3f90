#ifndef GRIDFIELDCHOOSERPRIMITIVE_H
#define GRIDFIELDCHOOSERPRIMITIVE_H

#include "gridgrouppanelprimitive.h"
#include "gridshadebuttonprimitive.h"
#include "gridwinshadowedprimitive.h"
#include "scrollablegraphicprimitive.h"

#include <QtCore/QList>

class GridCheckBoxPrimitive;
class GridFieldChooserPanel;
class GridFieldChooserPrimitive;
class GridFieldChooserProvider;
class GridTableColumnFilterButton;

// A field in the field chooser of a card view: every field is listed, and its
// check box shows or hides the field on the cards.
class ORVANE_GRID_EXPORT GridCardColumnTabPrimitive : public GridTabColumnPrimitiveBase
{
    Q_OBJECT
public:
    GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column);
    ~GridCardColumnTabPrimitive() override;

    GridCheckBoxPrimitive *checkBox() const { return m_checkBox; }
    GridTableColumnFilterButton *filterButton() const { return m_filterButton; }
    void updateCheckBox();

    QSize buttonsSize(int margin) const override;
    int leadingButtonsWidth(int margin) const override;
    int trailingButtonsWidth(int margin) const override;
    void updateLayout() override;

public Q_SLOTS:
    void checkBoxClicked(bool checked);

private:
    // The filter button follows the column's option; sizing asks for it first.
    void syncFilterButton() const;

    GridCheckBoxPrimitive *m_checkBox;
    mutable GridTableColumnFilterButton *m_filterButton = nullptr;
};

// Hides the field chooser.
class ORVANE_GRID_EXPORT GridFieldChooserCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridFieldChooserCloseButtonPrimitive(GridFieldChooserPrimitive *chooser);
    void click(QMouseEvent *event) override;
};

// One list of the field chooser (columns or bands) with its caption running
// up the left edge; it scrolls when it is taller than the view.
class ORVANE_GRID_EXPORT GridFieldChooserPanel : public ScrollableGraphicPrimitive
{
public:
    GridFieldChooserPanel(GridFieldChooserPrimitive *chooser, GridFieldChooserProvider *provider);
    ~GridFieldChooserPanel() override;

    GridFieldChooserProvider *provider() const { return m_provider; }
    GridFieldChooserPrimitive *chooser() const { return m_chooser; }
    bool isEmpty() const { return m_isEmpty; }
    const QList<GridTabColumnPrimitiveBase *> &items() const { return m_items; }
    GridTabColumnPrimitiveBase *itemForColumn(const GridColumnBase *column) const;

    void updateItems();
    // Lays the items out for a chooser header of that size; returns the panel size.
    QSize calculateLayout(const QSize &headerSize);

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void wheelEvent(const QPoint &point, QWheelEvent *e) override;
    DropResult checkDragDropEvent(const QPoint &point, GridDragDropObject *object) override;

private:
    GridFieldChooserPrimitive *m_chooser;
    GridFieldChooserProvider *m_provider;
    QList<GridTabColumnPrimitiveBase *> m_items;
    bool m_isEmpty = true;
};

// The pane that lists the hidden columns (and bands) along the view's right
// edge; columns are dragged from it back into the header and onto it to hide
// them. Owned by the group panel, a child of the view layout.
class ORVANE_GRID_EXPORT GridFieldChooserPrimitive : public GridWinShadowedPrimitive
{
public:
    GridFieldChooserPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridFieldChooserPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridFieldChooserCloseButtonPrimitive *closeButton() const { return m_closeButton; }
    GridFieldChooserPanel *columnsPanel() const { return m_columnsPanel; }
    GridFieldChooserPanel *bandsPanel() const { return m_bandsPanel; }
    QSize layoutSize() const { return m_layoutSize; }
    // The chooser's header: room for the group panel's field chooser button or the close button.
    QSize headerSize() const;
    // The group panel's field chooser button; null without one.
    QWidget *chooserButton() const;

    void setPanelVisible(bool visible);
    void updateItems();
    bool dropHighlight() const { return m_dropHighlight; }
    void setDropHighlight(bool highlight);
    bool isCardMode() const { return m_cardMode; }
    void setCardMode(bool cardMode);

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;

protected:
    void paintContent(QPainter *painter) override;

private:
    QSize computeLayout();

    GridViewBase *m_view;
    GridFieldChooserCloseButtonPrimitive *m_closeButton;
    GridFieldChooserPanel *m_columnsPanel = nullptr;
    GridFieldChooserPanel *m_bandsPanel = nullptr;
    QSize m_layoutSize;
    bool m_dropHighlight = false;
    bool m_cardMode = false;
};

// The field chooser of a view; null when its layout has none.
ORVANE_GRID_EXPORT GridFieldChooserPrimitive *orv_fieldChooser(const GridViewBase *view);

#endif // GRIDFIELDCHOOSERPRIMITIVE_H
