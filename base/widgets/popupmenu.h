#ifndef POPUPMENU_H
#define POPUPMENU_H

#include "orvanebase_global.h"

#include <QtWidgets/QMenu>

class QStyleOptionMenuItem;
class PopupMenuPrivate;
class PopupMenuBar;
class PopupMenuView;

// The popup-menu base of the suite. QMenu still lays out and hit-tests the
// items, but they are painted in a view that an item strip slides page by
// page, in one scrolling column (at most maxItemCount items tall) or in
// columns that scroll sideways; a preview widget may stand right of them.
class ORVANE_BASE_EXPORT PopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit PopupMenu(QWidget *parent = nullptr);
    ~PopupMenu() override;

    bool isMultiColumn() const;
    // Lays nothing out by itself.
    void setMultiColumn(bool multiColumn);
    // Items the size hint covers in one column; 0 covers all.
    int maxItemCount() const;
    void setMaxItemCount(int count);
    // The menu becomes the widget's parent.
    QWidget *previewWidget() const;
    void setPreviewWidget(QWidget *widget);
    // The item strip's geometry in menu coordinates.
    QRect scrollMenuRect() const;

    QSize sizeHint() const override;

    // Added virtual operations; subclasses in other libraries rely on this order.
    virtual void updateLayout();

protected:
    virtual void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option);

    PopupMenu(PopupMenuPrivate &d, QWidget *parent);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    PopupMenuPrivate &orv_d() { return *orv_d_ptr; }
    const PopupMenuPrivate &orv_d() const { return *orv_d_ptr; }

private:
    void init();

    friend class PopupMenuPrivate;
    friend class PopupMenuBar;
    friend class PopupMenuView;
    PopupMenuPrivate *orv_d_ptr;
    Q_DISABLE_COPY(PopupMenu)
};

#endif // POPUPMENU_H
