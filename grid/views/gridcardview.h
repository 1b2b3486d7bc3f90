#ifndef GRIDCARDVIEW_H
#define GRIDCARDVIEW_H

#include "orvanegrid_global.h"
#include "gridcolumn.h"
#include "gridtableview.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

class GridCardView;

// The settings of the card views: how many cards share a line and the card's
// margin, padding, title and alignment.
class ORVANE_GRID_EXPORT GridCardViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridCardViewOptions(GridViewBase *view);
    ~GridCardViewOptions() override;

    // The card options of a card view (vertical or not); null for any other view.
    static GridCardViewOptions *get(GridViewBase *view);

    int minimumItemCount() const { return m_minimumItemCount; }
    // Values of 0 or less are stored as 1.
    void setMinimumItemCount(int count);
    int maximumItemCount() const { return m_maximumItemCount; }
    // Negative values are stored as -1, which gives one card per line.
    void setMaximumItemCount(int count);
    Qt::Alignment itemAlignment() const { return m_itemAlignment; }
    void setItemAlignment(Qt::Alignment alignment);
    int itemMargin() const { return m_itemMargin; }
    void setItemMargin(int margin);
    int itemPadding() const { return m_itemPadding; }
    void setItemPadding(int padding);
    int itemWidth() const { return m_itemWidth; }
    void setItemWidth(int width);
    int itemTitleHeight() const { return m_itemTitleHeight; }
    void setItemTitleHeight(int height);
    QString itemTitleText() const { return m_itemTitleText; }
    void setItemTitleText(const QString &text);

    void updateOptions(GridViewOptionsAbstract::Changes changes) override;

private:
    int m_minimumItemCount;
    int m_maximumItemCount;
    Qt::Alignment m_itemAlignment;
    int m_itemMargin;
    int m_itemPadding;
    int m_itemWidth;
    int m_itemTitleHeight;
    QString m_itemTitleText;
};

// A field of the cards: its caption on the left, its value on the right.
class ORVANE_GRID_EXPORT GridCardColumn : public GridColumn
{
    Q_OBJECT
public:
    GridCardColumn(GridCardView *view, int modelColumn, const QString &caption);
    ~GridCardColumn() override;

    GridCardView *view() const;
    void initStyleOption(GridHeaderStyleOption *option) const override;
    QString getToolTipText() const override;
    void updateActions() override;

public Q_SLOTS:
    void bestFit(Orvane::BestFitModeFlags mode);
    void bestFit();
};

// Every record as a card: a title and one line per field, cards flowing in
// lines across the view.
class ORVANE_GRID_EXPORT GridCardView : public GridViewBase
{
    Q_OBJECT
public:
    static GridCardView *create(GridBase *grid);
    ~GridCardView() override;

    GridCardViewOptions &cardOptions() const { return *m_cardOptions; }
    GridCardColumn *addColumn(int modelColumn, const QString &caption = QString());
    GridCardColumn *addColumn(const QString &modelColumnName, const QString &caption = QString());
    Qt::Orientation orientation() const;

    void navigateUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateRight(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override;

protected:
    explicit GridCardView(GridBase *grid);
    void initialize() override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;

private:
    GridCardViewOptions *m_cardOptions;
};

// The card view whose lines run top to bottom and follow each other left to right.
class ORVANE_GRID_EXPORT GridCardViewVertical : public GridCardView
{
    Q_OBJECT
public:
    static GridCardViewVertical *create(GridBase *grid);

protected:
    explicit GridCardViewVertical(GridBase *grid);
};

// The field chooser's list of a card view: the fields in the order the cards show them.
class ORVANE_GRID_EXPORT GridFieldChooserCardColumnProvider : public GridFieldChooserColumnProvider
{
public:
    explicit GridFieldChooserCardColumnProvider(GridViewBase *view);
    QList<GridColumnBase *> items() const override;
};

#endif // GRIDCARDVIEW_H
