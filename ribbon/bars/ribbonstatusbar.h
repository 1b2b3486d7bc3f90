#ifndef RIBBONSTATUSBAR_H
#define RIBBONSTATUSBAR_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>

class RibbonStatusBarPrivate;
class RibbonStatusBarGroupPrivate;

// A flat button of the status bar that follows its action.
class ORVANE_RIBBON_EXPORT RibbonStatusBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonStatusBarButton(QWidget *parent = nullptr);
    ~RibbonStatusBarButton() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ORVANE_RIBBON_EXPORT RibbonStatusBarSeparator : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonStatusBarSeparator(QWidget *parent = nullptr);
    ~RibbonStatusBarSeparator() override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A status bar filled with actions: each action becomes a flat button (or
// a separator); permanent actions go to the section at the right.
class ORVANE_RIBBON_EXPORT RibbonStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(QRect childrenPermanentRect READ childrenPermanentRect)
public:
    explicit RibbonStatusBar(QWidget *parent = nullptr);
    ~RibbonStatusBar() override;

    using QWidget::addAction;
    QAction *addAction(const QString &text);
    QAction *addSeparator();
    void addPermanentAction(QAction *action);
    // What the permanent widgets and a visible size grip cover.
    QRect childrenPermanentRect() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonStatusBar)
    RibbonStatusBarPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonStatusBar)
};

// Buttons laid edge to edge, numbered in "IndexGroup" with the count in the
// group's "SwitchCount", so that a style can draw them as one switch.
class ORVANE_RIBBON_EXPORT RibbonStatusBarGroup : public QWidget
{
    Q_OBJECT
public:
    RibbonStatusBarGroup();
    ~RibbonStatusBarGroup() override;

    void clear();

protected:
    void actionEvent(QActionEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonStatusBarGroup)
    RibbonStatusBarGroupPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonStatusBarGroup)
};

#endif // RIBBONSTATUSBAR_H
