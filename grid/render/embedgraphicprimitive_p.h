//
//  W A R N I N G
//  -------------
// This file is not part of the public API. It may change from version to
// version without notice, or even be removed.
//
#ifndef EMBEDGRAPHICPRIMITIVE_P_H
#define EMBEDGRAPHICPRIMITIVE_P_H

#include "embedgraphicprimitive.h"
#include "graphicprimitive_p.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// Watches the embedded widget and every child widget it gets: forwards
// presses to the control first, keeps the control's focus in step and
// suppresses the widgets' own painting.
class ORVANE_GRID_AUTOTEST_EXPORT EmbededWidgetHolder : public QObject
{
public:
    explicit EmbededWidgetHolder(EmbedGraphicPrimitive *primitive);
    ~EmbededWidgetHolder() override;

    void attachWidget(QWidget *widget);
    void detachWidget(QWidget *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;

    EmbedGraphicPrimitive *primitive;
    // Guarded: the widget belongs to whoever created it and may go first.
    QPointer<QWidget> widget;
    bool painting = false;
};

class ORVANE_GRID_AUTOTEST_EXPORT EmbedGraphicPrimitivePrivate : public GraphicPrimitivePrivate
{
public:
    EmbedGraphicPrimitivePrivate() = default;
    ~EmbedGraphicPrimitivePrivate() override = default;

    QMargins widgetMargins;
    EmbededWidgetHolder *holder = nullptr;
};

#endif // EMBEDGRAPHICPRIMITIVE_P_H
