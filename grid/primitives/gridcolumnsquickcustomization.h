#ifndef GRIDCOLUMNSQUICKCUSTOMIZATION_H
#define GRIDCOLUMNSQUICKCUSTOMIZATION_H

#include "orvanegrid_global.h"
#include "scrollwidgetbar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QWidget>

class GridColumnBase;
class GridFieldChooserProvider;
class GridViewBase;
class TextLinkButton;

// The check box of one column (or band) in the quick customization popup.
class ORVANE_GRID_EXPORT GridColumnCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    GridColumnCheckBox(GridColumnBase *column, QWidget *parent = nullptr);
    ~GridColumnCheckBox() override;

    GridColumnBase *column() const { return m_column; }

private:
    QPointer<GridColumnBase> m_column;
};

// The scrolling list of the popup's check boxes.
class ORVANE_GRID_EXPORT GridColumnCustomizationBar : public ScrollWidgetBar
{
    Q_OBJECT
public:
    explicit GridColumnCustomizationBar(QWidget *parent);
    ~GridColumnCustomizationBar() override;

    // Lays the boxes and the bar out again after texts or states changed.
    void relayout();

protected:
    QColor getButtonColor() const override;
};

// A popup with one check box per column (or band): ticking shows, unticking
// hides. Opened from the header's quick button or the column context menu.
class ORVANE_GRID_EXPORT GridColumnsQuickCustomization : public QWidget
{
    Q_OBJECT
public:
    GridColumnsQuickCustomization(GridFieldChooserProvider *provider, QWidget *parent);
    ~GridColumnsQuickCustomization() override;

    GridFieldChooserProvider *provider() const { return m_provider; }
    GridViewBase *view() const;
    GridColumnCustomizationBar *bar() const { return m_bar; }
    TextLinkButton *selectButton() const { return m_select; }
    TextLinkButton *unselectButton() const { return m_unselect; }
    // The boxes in bar order.
    QList<GridColumnCheckBox *> checkBoxes() const;
    GridColumnCheckBox *checkBoxFor(const GridColumnBase *column) const;

    void addCheckBox(GridColumnBase *column);
    void removeCheckBox(GridColumnBase *column);
    // Brings the boxes in line with their columns and resizes the popup.
    void updateContents();

public Q_SLOTS:
    void columnBoxClicked(bool checked);
    void selectClicked();
    void unselectClicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setAllVisible(bool visible);

    GridFieldChooserProvider *m_provider;
    GridColumnCustomizationBar *m_bar;
    TextLinkButton *m_select;
    TextLinkButton *m_unselect;
};

#endif // GRIDCOLUMNSQUICKCUSTOMIZATION_H
