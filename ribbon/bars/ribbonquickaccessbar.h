#ifndef RIBBONQUICKACCESSBAR_H
#define RIBBONQUICKACCESSBAR_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QToolBar>

class QMenu;
class RibbonQuickAccessBarPrivate;

// The quick access bar of the ribbon's title row: a fixed-size toolbar whose
// last button opens the customize menu. Actions hidden through that menu or
// setActionVisible stay recorded and come back at their place.
class ORVANE_RIBBON_EXPORT RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);
    ~RibbonQuickAccessBar() override;

    QAction *actionCustomizeButton() const;
    void setActionVisible(QAction *action, bool visible);
    bool isActionVisible(QAction *action) const;
    // 1 when the bar holds an action besides its customize action, else 0.
    int visibleCount() const;

    // Paints the bar's background through the style, on any painter.
    void paintContent(QPainter *painter);

    QSize sizeHint() const override;

Q_SIGNALS:
    void showCustomizeMenu(QMenu *menu);

protected:

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonQuickAccessBar)
    RibbonQuickAccessBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonQuickAccessBar)
};

#endif // RIBBONQUICKACCESSBAR_H
