#ifndef CUSTOMLAYOUT_H
#define CUSTOMLAYOUT_H

#include "orvanebase_global.h"

#include <QtWidgets/QLayout>

class QStatusBar;
class QWidgetItem;
class QWidgetItemV2;
class CustomLayoutPrivate;

namespace Orvane {

// The side of a CustomLayout that its custom bar takes.
enum LayoutArea
{
    LeftArea = 1,
    RightArea = 2,
    TopArea = 3,
    BottomArea = 4
};

} // namespace Orvane

// The main-window layout of the suite: a central widget, one custom bar on
// one side and a status bar along the bottom. The status bar takes its height
// first, then the custom bar its side; the central widget gets the rest.
class ORVANE_BASE_EXPORT CustomLayout : public QLayout
{
    Q_OBJECT

public:
    explicit CustomLayout(QWidget *parent = nullptr);
    ~CustomLayout() override;

    // A previous, different central widget is hidden, removed and deleted
    // later; the layout owns only the items, never the other widgets.
    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;
    // An area outside the enumeration takes the top. The previous bar widget
    // leaves the layout untouched.
    void setCustomBar(QWidget *widget, Orvane::LayoutArea area);
    QWidget *customBar() const;
    Orvane::LayoutArea customBarArea() const;
    void setCustomBarArea(Orvane::LayoutArea area);
    // The previous status bar leaves the layout untouched.
    void setStatusBar(QStatusBar *statusBar);
    QStatusBar *statusBar() const;

    // Refuses every item with a warning; the caller keeps it.
    void addItem(QLayoutItem *item) override;
    // Only the central item is exposed, at index 0; count() stays 0 so that
    // QLayout's own bookkeeping never walks the bars.
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    // The standard height of single-line input controls in the widget's font.
    static int calcItemHeight(const QWidget *widget);

protected:
    CustomLayout(CustomLayoutPrivate &d, QWidget *parent);

    void deleteCentralWidgetItem();
    QWidgetItemV2 *centralWidgetItem() const;
    QWidgetItemV2 *customBarItem() const;
    QWidgetItem *statusBarItem() const;
    // What the last setGeometry left for the central widget.
    QRect centralRect() const;

    ORV_DECLARE_PRIVATE(CustomLayout)

private:
    CustomLayoutPrivate *orv_d_ptr;
    Q_DISABLE_COPY(CustomLayout)
};

#endif // CUSTOMLAYOUT_H
