#ifndef EMBEDGRAPHICPRIMITIVE_H
#define EMBEDGRAPHICPRIMITIVE_H

#include "graphicprimitive.h"

#include <QtCore/QMargins>

QT_BEGIN_NAMESPACE
class QMouseEvent;
class QWidget;
QT_END_NAMESPACE

class EmbededWidgetHolder;
class EmbedGraphicPrimitivePrivate;

// Hosts a real widget (an in-place editor, a line edit, a check box) inside
// the tree. The widget becomes a child widget of the control, placed and
// masked by the clip pass to where its primitive is visible; it never paints
// on screen itself: the primitive renders it during the tree's paint pass.
class ORVANE_GRID_EXPORT EmbedGraphicPrimitive : public GraphicPrimitive
{
public:
    explicit EmbedGraphicPrimitive(GraphicPrimitive *parent);
    ~EmbedGraphicPrimitive() override;

    void setVisibility(bool visible) override;
    QCursor cursor() const override;
    bool hasCursor() const override;
    bool embeded() const override;
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void showContextMenuEvent(const QPoint &point, QContextMenuEvent *e) override;
    void updateClip(const QRegion &region) override;

    // The widget stays the caller's: it is hidden, not deleted, when replaced.
    void setWidget(QWidget *widget);
    QWidget *widget() const;
    void setWidgetMargins(int left, int top, int right, int bottom);
    QMargins widgetMargins() const;
    QRect widgetRect() const;

    // Whether a press on the widget belongs to this primitive alone, and the
    // widget does not get it; false here.
    virtual bool takesWidgetPress(const QMouseEvent *event) const;

protected:
    EmbedGraphicPrimitive(EmbedGraphicPrimitivePrivate &dd, GraphicPrimitive *parent);

private:
    ORV_DECLARE_PRIVATE(EmbedGraphicPrimitive)
    void registerWithControl();
    // Moves a widget that has the keyboard focus out of view instead of hiding it; false when it has none.
    bool parkFocusedWidget(QWidget *widget);
};

#endif // EMBEDGRAPHICPRIMITIVE_H
