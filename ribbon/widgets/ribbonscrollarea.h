#ifndef RIBBONSCROLLAREA_H
#define RIBBONSCROLLAREA_H

#include "orvaneribbon_global.h"

#include "abstractscrollarea.h"

#include <QtWidgets/QMdiArea>

// The ribbon's scroll area: scroll bars kept in step with a virtual content
// size, background painted as the ribbon workspace.
class ORVANE_RIBBON_EXPORT RibbonScrollArea : public AbstractScrollArea
{
    Q_OBJECT
public:
    explicit RibbonScrollArea(QWidget *parent = nullptr);
    ~RibbonScrollArea() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QSize viewportSizeHint() const override;
    // Subclasses call this after their content size changed.
    void updateScrollBars();

private:
    Q_DISABLE_COPY(RibbonScrollArea)
};

// A ribbon scroll area with transparent scroll bars, meant as the central
// widget of a ribbon main window.
class ORVANE_RIBBON_EXPORT RibbonWorkspace : public RibbonScrollArea
{
    Q_OBJECT
public:
    explicit RibbonWorkspace(QWidget *parent = nullptr);
    ~RibbonWorkspace() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(RibbonWorkspace)
};

// An MDI area that keeps its document tab bar inside its frame.
class ORVANE_RIBBON_EXPORT RibbonMdiArea : public QMdiArea
{
public:
    explicit RibbonMdiArea(QWidget *parent = nullptr);
    ~RibbonMdiArea() override;

protected:
    bool event(QEvent *event) override;
    static void fixupTabBar(RibbonMdiArea *area);

private:
    Q_DISABLE_COPY(RibbonMdiArea)
};

#endif // RIBBONSCROLLAREA_H
