#ifndef RIBBONSYSTEMBUTTON_H
#define RIBBONSYSTEMBUTTON_H

#include "orvaneribbon_global.h"

#include "ribbonsystemmenu.h"

#include <QtWidgets/QToolButton>

class RibbonBar;
class RibbonBackstageView;
class RibbonSystemButtonPrivate;
class RibbonSystemButtonStyleOption;

// The application button at the left of the tab strip. It opens either the
// application menu, the menu of its default action, or a backstage view
// attached with setBackstage.
class ORVANE_RIBBON_EXPORT RibbonSystemButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonSystemButton(QWidget *parent);
    explicit RibbonSystemButton(RibbonBar *bar);
    ~RibbonSystemButton() override;

    RibbonBar *ribbonBar() const;
    // The backstage shown by the button, or null.
    RibbonBackstageView *backstage() const;
    // The button does not own the view; the application menu is deleted.
    void setBackstage(RibbonBackstageView *backstage);
    RibbonSystemMenu *systemMenu() const;
    // Replaces and deletes the previous menu; the menu's parent is the bar.
    void setSystemMenu(RibbonSystemMenu *menu);

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    void initButtonStyleOption(RibbonSystemButtonStyleOption *option) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonSystemButton)
    RibbonSystemButtonPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonSystemButton)
};

#endif // RIBBONSYSTEMBUTTON_H
