/*
 * Declares the scroll buttons and the state behind the strip. The bar creates both buttons and
 * points back to itself through orv_q_ptr. A subclass may pass its own derived state to the bar's
 * protected constructor, and the bar then owns it.
 */
#ifndef ABSTRACTSCROLLWIDGETBAR_P_H
#define ABSTRACTSCROLLWIDGETBAR_P_H

//
// Not part of the public API; may change from one version to the next.
//

#include "abstractscrollwidgetbar.h"

#include <QtCore/QPointer>
#include <QtWidgets/QAbstractButton>

class QPropertyAnimation;

// The strip's previous and next scroll buttons, drawn as menu scrollers.
class ORVANE_BASE_EXPORT ScrollWidgetBarButton : public QAbstractButton
{
public:
    ScrollWidgetBarButton(QWidget *parent, bool next);

    QSize sizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_next;
};

class ORVANE_BASE_EXPORT AbstractScrollWidgetBarPrivate
{
public:
    AbstractScrollWidgetBarPrivate() = default;
    // Virtual because the bar deletes derived state through a pointer to this class.
    virtual ~AbstractScrollWidgetBarPrivate() = default;

    ScrollWidgetBarButton *prevButton = nullptr;
    ScrollWidgetBarButton *nextButton = nullptr;
    Qt::Orientation orientation = Qt::Horizontal;
    AbstractScrollWidgetBar::MoveType moveType = AbstractScrollWidgetBar::MoveByPage;
    int currentColumn = 0;
    int firstVisible = 0;
    // One past the last fitting column, stored by updateLayout().
    int visibleEnd = 0;
    // Null until viewWidget() is first called.
    QWidget *viewWidget = nullptr;
    int pageIndent = -1;
    QMargins margins;
    int itemIndent = 20;
    QPropertyAnimation *animation = nullptr;
    int maxViewItemCount = 0;
    bool scrollButtonsBeside = false;

    AbstractScrollWidgetBar *orv_q_ptr = nullptr;
    ORV_DECLARE_PUBLIC(AbstractScrollWidgetBar)
};

#endif // ABSTRACTSCROLLWIDGETBAR_P_H
