#ifndef SCROLLWIDGETBAR_H
#define SCROLLWIDGETBAR_H

#include "abstractscrollwidgetbar.h"

class ScrollWidgetBarPrivate;

// A scroll widget bar whose columns are child widgets, each as long as its
// size hint.
class ORVANE_BASE_EXPORT ScrollWidgetBar : public AbstractScrollWidgetBar
{
    Q_OBJECT

public:
    ScrollWidgetBar(QWidget *parent, Qt::Orientation orientation);
    ~ScrollWidgetBar() override;

    // Reparents the widget into the view widget and appends it.
    void addWidget(QWidget *widget);
    // Takes the widget out of the list; it keeps its parent and visibility.
    void removeWidget(QWidget *widget);
    int getWidgetCount() const;
    QWidget *getWidget(int index) const;

    // Batches suspend only the item layout, which runs when the last ends.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;

    int getColumnCount() const override;
    QSize getColumnSize(int column) const override;
    virtual int getColumnIndex(QWidget *widget) const;

protected:
    ScrollWidgetBar(ScrollWidgetBarPrivate &d, QWidget *parent, Qt::Orientation orientation);

    const QList<QWidget *> &widgets() const;
    void updateItemsLayout() override;
    // Tab walks the entries that take the focus (and what inside them
    // does) in strip order and leaves the strip at its ends.
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The widget Tab (next) or Shift+Tab moves to within the strip from the
    // current focus; null at the ends.
    QWidget *nextFocusWidget(bool next) const;

private:
    ORV_DECLARE_PRIVATE(ScrollWidgetBar)
    Q_DISABLE_COPY(ScrollWidgetBar)
};

#endif // SCROLLWIDGETBAR_H
