#ifndef GRIDCHECKBOX_H
#define GRIDCHECKBOX_H

#include "orvanegrid_global.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>

QT_BEGIN_NAMESPACE
class QStyleOptionButton;
QT_END_NAMESPACE

class GridBase;

// The check box (or radio button) of check-box cells and of the filter
// popup's value list. Its indicator is drawn as the grid draws its row check
// boxes, so the grid's style applies to it as well.
class ORVANE_GRID_EXPORT GridCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    enum Appearance
    {
        CheckBoxAppearance = 0,
        RadioButtonAppearance = 1
    };
    Q_ENUM(Appearance)

    explicit GridCheckBox(GridBase *gridBase, QWidget *parent = nullptr);
    ~GridCheckBox() override;

    Appearance appearance() const { return m_appearance; }
    void setAppearance(Appearance appearance);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    // When set, a click anywhere in the widget toggles it.
    bool hitAnywhereEnabled() const { return m_hitAnywhere; }
    void setHitAnywhereEnabled(bool enabled) { m_hitAnywhere = enabled; }
    bool isMouseOverPaintEnabled() const { return m_mouseOverPaint; }
    void setMouseOverPaintEnabled(bool enabled) { m_mouseOverPaint = enabled; }

    QSize sizeHint() const override;

protected:
    // The size of the indicator alone.
    QSize checkSizeHint(const QStyleOptionButton &option) const;
    // Where a click toggles the box.
    QRect clickAreaRect(QStyleOptionButton *option) const;
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *indicatorWidget() const;
    int spacing() const;
    QSize textSize() const;

    QPointer<GridBase> m_grid;
    Appearance m_appearance;
    Qt::Alignment m_alignment;
    bool m_hitAnywhere;
    bool m_mouseOverPaint;
};

#endif // GRIDCHECKBOX_H
