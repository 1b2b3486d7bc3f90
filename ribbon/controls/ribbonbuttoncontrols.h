/*
 * Ribbon controls that each wrap one button-like Qt widget, created in the constructor and handed
 * to the base class as content. In the action's control, values are stored first and reach the
 * button through sizeChanged(), so a new caption or icon shows only after that call.
 */
#ifndef RIBBONBUTTONCONTROLS_H
#define RIBBONBUTTONCONTROLS_H

#include "ribboncontrols.h"

#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>

class QMenu;
class QCheckBox;
class QRadioButton;
class RibbonButtonControlPrivate;

// The control of a plain action: a RibbonButton whose look follows the size
// of its group.
class ORVANE_RIBBON_EXPORT RibbonButtonControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonButtonControl(RibbonGroup *parent = nullptr);
    ~RibbonButtonControl() override;

    // Null once the button has been deleted.
    QToolButton *widget() const;

    // Setting only stores; the button shows the value at the next size change.
    const QString &label() const;
    void setLabel(const QString &label);
    const QIcon &largeIcon() const;
    void setLargeIcon(const QIcon &icon);
    const QIcon &smallIcon() const;
    void setSmallIcon(const QIcon &icon);

    QMenu *menu() const;
    void setMenu(QMenu *menu);
    QToolButton::ToolButtonPopupMode popupMode() const;
    void setPopupMode(QToolButton::ToolButtonPopupMode mode);
    // Reads the button's present style, which follows the group's size and so may differ from the
    // one last set.
    Qt::ToolButtonStyle toolButtonStyle() const;
    // Takes Qt::ToolButtonFollowStyle as text under icon. It also rewrites image or label settings
    // in the size definitions, replacing ones made there earlier.
    void setToolButtonStyle(Qt::ToolButtonStyle style);

    void actionChanged() override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonButtonControl)
    Q_DISABLE_COPY(RibbonButtonControl)
};

class ORVANE_RIBBON_EXPORT RibbonCheckBoxControl : public RibbonWidgetControl
{
public:
    explicit RibbonCheckBoxControl(const QString &text = QString(), RibbonGroup *parent = nullptr);
    ~RibbonCheckBoxControl() override;
    QCheckBox *widget() const;
};

class ORVANE_RIBBON_EXPORT RibbonRadioButtonControl : public RibbonWidgetControl
{
public:
    explicit RibbonRadioButtonControl(const QString &text = QString(), RibbonGroup *parent = nullptr);
    ~RibbonRadioButtonControl() override;
    QRadioButton *widget() const;
};

#endif // RIBBONBUTTONCONTROLS_H
