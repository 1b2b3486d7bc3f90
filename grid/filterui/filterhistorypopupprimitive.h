#ifndef FILTERHISTORYPOPUPPRIMITIVE_H
#define FILTERHISTORYPOPUPPRIMITIVE_H

#include "gridshadebuttonprimitive.h"
#include "orvanegrid_global.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>

class GridFilterHistory;
class GridViewBase;

// The close cross of the filter history balloon: hides the balloon.
class ORVANE_GRID_EXPORT GridFilterHistoryCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridFilterHistoryCloseButtonPrimitive(GraphicPrimitive *parent);
    void click(QMouseEvent *event) override;
};

// The balloon above the filter panel that lists the filter's earlier
// conditions; clicking one makes it the current filter again.
class ORVANE_GRID_EXPORT FilterHistoryPopupPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    FilterHistoryPopupPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridFilterHistory *history);
    ~FilterHistoryPopupPrimitive() override;

    const QList<GridPushButtonPrimitive *> &items() const { return m_items; }
    GridFilterHistoryCloseButtonPrimitive *closeButton() const { return m_closeButton; }
    void setPopupVisible(bool visible);
    int headerHeight() const;
    // What a click on the entry does.
    void activateItem(int index);

    QSize sizeHint() const override;
    void updateLayout() override;
    void paintEvent(QPainter &painter) override;

private Q_SLOTS:
    void itemClicked();
    void fillItems();

private:
    QList<GridPushButtonPrimitive *> m_items;
    QPointer<GridFilterHistory> m_history;
    QPointer<GridViewBase> m_view;
    GridFilterHistoryCloseButtonPrimitive *m_closeButton;
    QSize m_contentSize;
};

#endif // FILTERHISTORYPOPUPPRIMITIVE_H
