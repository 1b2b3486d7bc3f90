#ifndef GRIDCOLUMNFILTERPOPUP_H
#define GRIDCOLUMNFILTERPOPUP_H

#include "editorpopup.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "orvanegrid_global.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QPen>
#include <QtGui/QPixmap>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QPainterPath;
QT_END_NAMESPACE

class FilterValueModel;
class GridColumn;
class GridColumnFilterPopupWidget;
class GridEditor;
class GridSelection;
class GridViewBase;

// Fills a path with the brush and draws the pen's stroke inside it, so that
// the border lies within the shape; with shade, a veil of the theme's shade
// gradient goes over the fill.
ORVANE_GRID_EXPORT void drawShadedPath(QPainter *painter, const QPainterPath &path, const QBrush &brush,
                                       const QPen &pen, bool shade);

// The grid that lists the values of a column filter popup.
class ORVANE_GRID_EXPORT FilterValueGrid : public Grid
{
    Q_OBJECT
public:
    explicit FilterValueGrid(QWidget *parent = nullptr);
};

// The drop-down of a column header's filter button: the column's distinct
// values with a check box each, and links for blanks, select all and the
// custom filter dialog. OK turns the ticked values into the column's condition.
class ORVANE_GRID_EXPORT GridColumnFilterPopup : public EditorPopup
{
    Q_OBJECT
    Q_PROPERTY(bool styled READ isStyled WRITE setStyled)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderSize READ borderSize WRITE setBorderSize)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    // At most this many distinct values are listed.
    static const int MaxValueCount = 100000;

    GridColumnFilterPopup(QWidget *parent, GridColumn *column);
    ~GridColumnFilterPopup() override;

    GridColumn *column() const { return m_column; }
    GridViewBase *view() const { return m_view; }
    QAbstractItemModel *valueModel() const;
    FilterValueGrid *valueGrid() const;
    GridColumnFilterPopupWidget *popupWidget() const { return m_widget; }

    // Refills the list: rebuild gathers the column's values anew; otherwise only
    // which of the known values are shown follows the other columns' filters.
    void updateValues(bool rebuild);
    // The listed values in display order, and whether each is ticked.
    QList<QVariant> visibleValues() const;
    bool isValueChecked(const QVariant &value) const;
    // Ticks or unticks a listed value, as a click on its box does.
    bool setValueChecked(const QVariant &value, bool checked);
    void setAllChecked(bool checked);
    // Makes the ticked values the column's condition and combines the columns' conditions into the filter.
    void applyFilter();
    // A condition that matches the column's blank cells (or all others) becomes the column's condition.
    void applyBlanks(bool blanks);

    bool isStyled() const { return m_styled; }
    void setStyled(bool styled);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    int borderSize() const { return m_borderSize; }
    void setBorderSize(int size);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    QPen borderPen() const;
    const QPixmap &shapePixmap() const { return m_shape; }

    // The model's report of a changed tick.
    void entryChecked(int row, bool checked);

public Q_SLOTS:
    void okClick() override;
    void cancelClick() override;

private Q_SLOTS:
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection);

protected:
    QIcon getButtonIcon(Buttons button) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateOkButton();
    void updateShape(const QSize &size);
    // userTicks, when given, are the ticks to keep instead of the condition's; savedTicks those Cancel restores.
    void fill(bool rebuild, const QList<QVariant> *userTicks, const QList<QVariant> *savedTicks);
    void collect(bool rebuild, const QList<class GridFilterCondition *> &others, const QList<QVariant> *userTicks);
    bool tickValues(const class GridFilterValueCondition *list);
    // Lists the values of an open popup again after its model was refreshed.
    void refillOpen();

    QPointer<GridViewBase> m_view;
    QPointer<GridColumn> m_column;
    FilterValueModel *m_model;
    GridColumnFilterPopupWidget *m_widget;
    QPixmap m_shape;
    bool m_styled;
    QColor m_borderColor;
    int m_borderSize;
    int m_borderStyle;
    // The ticks as they were when the popup was filled, which Cancel restores.
    QList<bool> m_savedChecks;
    // The model was reset: the values listed may be gone.
    bool m_stale = false;
    bool m_refillPosted = false;
    // The filter in force has a condition on the column.
    bool m_hasCondition = false;
};

// The content of a column filter popup: the links above the value grid.
class ORVANE_GRID_EXPORT GridColumnFilterPopupWidget : public QWidget
{
    Q_OBJECT
public:
    GridColumnFilterPopupWidget(GridColumnFilterPopup *popup, GridColumn *column, QAbstractItemModel *model);

    FilterValueGrid *valueGrid() const { return m_grid; }
    QAbstractButton *link(int index) const;

public Q_SLOTS:
    void selectBlanksClicked();
    void selectNoBlanksClicked();
    void selectClicked();
    void unselectClicked();
    void customClicked();
    void editorCreated(GridEditor *editor);

private:
    GridColumnFilterPopup *m_popup;
    QPointer<GridColumn> m_column;
    FilterValueGrid *m_grid;
    QList<QAbstractButton *> m_links;
};

#endif // GRIDCOLUMNFILTERPOPUP_H
