#ifndef GRIDFILTERPANELPRIMITIVE_H
#define GRIDFILTERPANELPRIMITIVE_H

#include "filterhistorypopupprimitive.h"
#include "graphicprimitive.h"
#include "gridcheckbox.h"
#include "orvanegrid_global.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class EmbedGraphicPrimitive;
class FilterHistoryPopupPrimitive;
class GridCheckBox;
class GridCloseButtonPrimitive;
class GridPushButtonPrimitive;
class GridShadeButtonPrimitive;
class GridViewBase;

// The bar below the rows while a filter is set: the filter-active box, the
// filter's text (a button that opens the filter history), "Edit Filter", a
// close button, and a line of row statistics.
class ORVANE_GRID_EXPORT GridFilterPanelPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    GridFilterPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFilterPanelPrimitive() override;

    GridViewBase *view() const { return m_view; }
    GridCheckBox *checkBox() const;
    GridShadeButtonPrimitive *historyButton() const { return m_historyButton; }
    GridShadeButtonPrimitive *pinButton() const { return m_pinButton; }
    GridPushButtonPrimitive *editButton() const { return m_editButton; }
    GridCloseButtonPrimitive *closeButton() const { return m_closeButton; }
    FilterHistoryPopupPrimitive *historyPopup() const { return m_historyPopup; }
    const QString &infoText() const { return m_infoText; }
    void setHistoryVisible(bool visible);
    // Refreshes the filter's text, the box and the statistics.
    void updateInfo();

    void updateLayout() override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;

public Q_SLOTS:
    void checkFilterActive(bool checked);
    void filterTextClicked();
    void closeFilterClicked();
    void autoHideClicked();
    void editFilterClicked();

private:
    QPointer<GridViewBase> m_view;
    EmbedGraphicPrimitive *m_checkBoxPrimitive;
    QPointer<GridCheckBox> m_checkBox;
    GridShadeButtonPrimitive *m_historyButton;
    GridShadeButtonPrimitive *m_pinButton;
    GridPushButtonPrimitive *m_editButton;
    GridCloseButtonPrimitive *m_closeButton;
    QString m_infoText;
    QPointer<FilterHistoryPopupPrimitive> m_historyPopup;
    bool m_dying = false;
    friend void orv_deleteFilterPanel(GridViewBase *view);
    friend GridFilterPanelPrimitive *orv_filterPanel(const GridViewBase *view, bool create);
};

// The filter panel of a view, or null while it has none.
ORVANE_GRID_EXPORT GridFilterPanelPrimitive *orv_filterPanel(const GridViewBase *view, bool create = false);
// Removes the view's filter panel, if any.
ORVANE_GRID_EXPORT void orv_deleteFilterPanel(GridViewBase *view);

#endif // GRIDFILTERPANELPRIMITIVE_H
