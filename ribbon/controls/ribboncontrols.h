#ifndef RIBBONCONTROLS_H
#define RIBBONCONTROLS_H

#include "orvaneribbon_global.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

class QAction;
class QLabel;
class RibbonGroup;
class RibbonControl;
class RibbonControlPrivate;
class RibbonControlSizeDefinitionPrivate;
class RibbonWidgetControlPrivate;
class RibbonColumnBreakControlPrivate;

// How a control looks at one size of its group.
class ORVANE_RIBBON_EXPORT RibbonControlSizeDefinition : public QObject
{
    Q_OBJECT
public:
    // A larger number is a more reduced group.
    enum GroupSize
    {
        GroupLarge = 1,
        GroupMedium = 2,
        GroupSmall = 4,
        GroupPopup = 8,
        GroupSimplified = 16,
        GroupSimplifiedOverflow = 32
    };
    Q_ENUM(GroupSize)
    Q_DECLARE_FLAGS(GroupSizes, GroupSize)
    Q_FLAG(GroupSizes)

    enum ControlImageSize
    {
        ImageNone = 0,
        ImageLarge = 1,
        ImageSmall = 2
    };
    Q_ENUM(ControlImageSize)

    // parent is only a back reference: the definition is not its child.
    RibbonControlSizeDefinition(RibbonControl *parent, GroupSize size);
    ~RibbonControlSizeDefinition() override;

    ControlImageSize imageSize() const;
    bool isLabelVisible() const;
    bool isPopup() const;
    bool showSeparator() const;
    bool isVisible() const;
    bool isEnabled() const;
    bool isStretchable() const;
    bool wordWrap() const;
    int visualIndex() const;
    int minimumItemCount() const;
    int maximumItemCount() const;

    // These three re-form the control when the value changes.
    void setImageSize(ControlImageSize size);
    void setLabelVisible(bool visible);
    void setWordWrap(bool wrap);
    // These only store; the change shows at the next layout.
    void setPopup(bool popup);
    void setShowSeparator(bool show);
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    void setStretchable(bool stretchable);
    void setVisualIndex(int index);
    void setMinimumItemCount(int count);
    void setMaximumItemCount(int count);

private:
    RibbonControlSizeDefinitionPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonControlSizeDefinition)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(RibbonControlSizeDefinition::GroupSizes)

// Base of everything a ribbon group shows. A control is created without a
// parent; RibbonGroup::addControl adopts it and the group's layout parents it.
class ORVANE_RIBBON_EXPORT RibbonControl : public QWidget
{
    Q_OBJECT
public:
    // The argument is not used: the control joins a group through addControl.
    explicit RibbonControl(RibbonGroup *parent = nullptr);
    ~RibbonControl() override;

    RibbonGroup *parentGroup() const;
    QAction *defaultAction() const;
    // The control does not own the action.
    void setDefaultAction(QAction *action);
    // The stored size brought into the range of the ribbon's mode. Pure: the
    // group stores the normalised size when it lays the control out.
    RibbonControlSizeDefinition::GroupSize currentSize() const;
    // Any value other than the six sizes gives the GroupLarge definition.
    RibbonControlSizeDefinition *sizeDefinition(RibbonControlSizeDefinition::GroupSize size) const;

    // The widget's size hint raised to its minimum and cut to its maximum.
    static QSize getBoundedSizeHint(const QWidget *widget);

    // Added virtual operations; subclasses rely on this order.
    virtual bool adjustCurrentSize(bool grow);
    virtual void sizeChanged(RibbonControlSizeDefinition::GroupSize size);
    virtual void actionChanged();
    virtual void updateLayout();
    virtual void setDirty();

protected:
    RibbonControl(RibbonControlPrivate &d);
    void paintEvent(QPaintEvent *event) override;

    RibbonControlPrivate *orv_d_ptr;

private:
    ORV_DECLARE_PRIVATE(RibbonControl)
    friend class RibbonControlPrivate;
    friend class RibbonGroup;
    friend class RibbonGroupPrivate;
    Q_DISABLE_COPY(RibbonControl)
};

// A control that hosts one widget, with the default action's icon and label
// drawn to its left.
class ORVANE_RIBBON_EXPORT RibbonWidgetControl : public RibbonControl
{
    Q_OBJECT
public:
    RibbonWidgetControl(RibbonGroup *parent, bool ignoreActionSettings);
    ~RibbonWidgetControl() override;

    int margin() const;
    void setMargin(int margin);
    void setMargins(int left, int top, int right, int bottom);

    QSize sizeHint() const override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;

protected:
    RibbonWidgetControl(RibbonWidgetControlPrivate &d, bool ignoreActionSettings);
    QWidget *contentWidget() const;
    // Replacing deletes the previous widget at once; the control owns it.
    void setContentWidget(QWidget *widget);

    void childEvent(QChildEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void init(bool ignoreActionSettings);
    friend class RibbonGroup;
    ORV_DECLARE_PRIVATE(RibbonWidgetControl)
    Q_DISABLE_COPY(RibbonWidgetControl)
};

// A control that shows a QLabel.
class ORVANE_RIBBON_EXPORT RibbonLabelControl : public RibbonWidgetControl
{
public:
    explicit RibbonLabelControl(RibbonGroup *parent = nullptr);
    RibbonLabelControl(const QString &text, RibbonGroup *parent);
    ~RibbonLabelControl() override;

    // Null once the label is gone.
    QLabel *widget() const;
};

// The column break a separator action becomes inside a group.
class ORVANE_RIBBON_EXPORT RibbonColumnBreakControl : public RibbonWidgetControl
{
    Q_OBJECT
public:
    explicit RibbonColumnBreakControl(RibbonGroup *parent = nullptr);
    ~RibbonColumnBreakControl() override;

    Qt::Alignment alignmentText() const;
    // Only top, bottom and vertical centre are taken.
    void setAlignmentText(Qt::Alignment alignment);

    QSize sizeHint() const override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(RibbonColumnBreakControl)
};

#endif // RIBBONCONTROLS_H
