#ifndef RIBBONBACKSTAGEVIEW_H
#define RIBBONBACKSTAGEVIEW_H

#include "orvaneribbon_global.h"

#include <QtWidgets/QWidget>

class RibbonBackstageViewPrivate;

// The full-window backstage that the application button opens instead of a
// menu: a menu column of commands and pages on the left, the active page on
// the right. It covers its parent below the ribbon's title and tabs, or the
// whole parent when the style says the backstage covers the ribbon.
class ORVANE_RIBBON_EXPORT RibbonBackstageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool closePrevented READ isClosePrevented WRITE setClosePrevented)
public:
    explicit RibbonBackstageView(QWidget *parent = nullptr);
    ~RibbonBackstageView() override;

    using QWidget::addAction;
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *addSeparator();
    // The view owns the page's action; the page becomes the view's child.
    QAction *addPage(QWidget *page);

    void setActivePage(QWidget *page);
    QWidget *activePage() const;
    // In the menu column's coordinates; null for another action.
    QRect actionGeometry(QAction *action) const;
    QRect menuGeometry() const;

    bool isClosePrevented() const;
    void setClosePrevented(bool prevent);

public Q_SLOTS:
    void open();

Q_SIGNALS:
    void aboutToShow();
    void aboutToHide();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ORV_DECLARE_PRIVATE(RibbonBackstageView)
    RibbonBackstageViewPrivate *orv_d_ptr;
    Q_DISABLE_COPY(RibbonBackstageView)
};

#endif // RIBBONBACKSTAGEVIEW_H
