#ifndef RIBBONBACKSTAGEWIDGETS_H
#define RIBBONBACKSTAGEWIDGETS_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>

class RibbonBackstageButtonPrivate;

// A large backstage button whose text wraps centred under its icon;
// optionally drawn as a tab.
class ORVANE_RIBBON_EXPORT RibbonBackstageButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool tabStyle READ tabStyle WRITE setTabStyle)
public:
    explicit RibbonBackstageButton(QWidget *parent = nullptr);
    ~RibbonBackstageButton() override;

    bool tabStyle() const;
    void setTabStyle(bool tabStyle);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonBackstageButton)
    RibbonBackstageButtonPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonBackstageButton)
};

// The background of a backstage page: a sunken styled panel.
class ORVANE_RIBBON_EXPORT RibbonBackstagePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstagePage(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A sunken line between parts of a backstage page; vertical at first.
class ORVANE_RIBBON_EXPORT RibbonBackstageSeparator : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
public:
    explicit RibbonBackstageSeparator(QWidget *parent = nullptr);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);
};

#endif // RIBBONBACKSTAGEWIDGETS_H
