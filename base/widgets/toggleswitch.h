#ifndef TOGGLESWITCH_H
#define TOGGLESWITCH_H

#include "orvanebase_global.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWidgetAction>

class ToggleSwitchPrivate;

// An on/off button drawn by the style as a track with a sliding thumb,
// optional labels inside the track and the button text beside it.
class ORVANE_BASE_EXPORT ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn)

public:
    enum Shape
    {
        RectShape = 0,
        ThinRectShape = 1,
        RoundedRectShape = 2,
        ThinRoundedRectShape = 3,
        CircleShape = 4,
        ThinCircleShape = 5
    };

    explicit ToggleSwitch(QWidget *parent = nullptr);
    // Follows the action (see setDefaultAction).
    ToggleSwitch(QAction *action, QWidget *parent);
    ~ToggleSwitch() override;

    bool isOn() const;
    bool isAnimated() const;
    void setAnimated(bool animated);
    bool isVisibleLabels() const;
    void setVisibleLabels(bool visible);
    const QString &labelOn() const;
    void setLabelOn(const QString &label);
    const QString &labelOff() const;
    void setLabelOff(const QString &label);
    Shape shape() const;
    void setShape(Shape shape);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    // The switch follows the action's icon text, tips, checked and enabled
    // state, font and visibility, and checks it when switched. The switch
    // does not own the action.
    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);
    // The fraction of the thumb's travel still to go: 1 as a slide starts, 0
    // at rest.
    double animationValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setOn(bool on = true);

protected:
    bool event(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class ToggleSwitchPrivate;
    ToggleSwitchPrivate &orv_d() { return *orv_d_ptr; }
    const ToggleSwitchPrivate &orv_d() const { return *orv_d_ptr; }
    ToggleSwitchPrivate *orv_d_ptr;
    Q_DISABLE_COPY(ToggleSwitch)
};

// Puts a ToggleSwitch into menus and tool bars.
class ORVANE_BASE_EXPORT ToggleSwitchAction : public QWidgetAction
{
    Q_OBJECT

public:
    ToggleSwitchAction(const QString &text, QObject *parent);
    ~ToggleSwitchAction() override;

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;
};

#endif // TOGGLESWITCH_H
