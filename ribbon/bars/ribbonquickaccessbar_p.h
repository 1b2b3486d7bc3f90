#ifndef RIBBONQUICKACCESSBAR_P_H
#define RIBBONQUICKACCESSBAR_P_H

// Not part of the public API; may change.

#include "ribbonquickaccessbar.h"

#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidgetAction>

class ActionGroupCustomization;

// The action whose widget is the customize button.
class RibbonQuickButtonAction : public QWidgetAction
{
public:
    explicit RibbonQuickButtonAction(ActionGroupCustomization *customization);
    ~RibbonQuickButtonAction() override;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;

private:
    ActionGroupCustomization *m_customization;
};

// A narrow button that draws the style's customize glyph.
class RibbonQuickAccessCustomizeButton : public QToolButton
{
public:
    explicit RibbonQuickAccessCustomizeButton(QWidget *parent);
    ~RibbonQuickAccessCustomizeButton() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonQuickAccessBarPrivate : public QObject
{
    Q_OBJECT
public:
    ORV_DECLARE_PUBLIC(RibbonQuickAccessBar)
    explicit RibbonQuickAccessBarPrivate(RibbonQuickAccessBar *bar);
    ~RibbonQuickAccessBarPrivate() override;

    static RibbonQuickAccessBarPrivate *get(RibbonQuickAccessBar *bar) { return bar->orv_d_ptr; }

    void init();

    RibbonQuickAccessBar *orv_q_ptr;
    RibbonQuickButtonAction *m_customizeAction = nullptr;
    ActionGroupCustomization *m_customization = nullptr;
};

#endif // RIBBONQUICKACCESSBAR_P_H
