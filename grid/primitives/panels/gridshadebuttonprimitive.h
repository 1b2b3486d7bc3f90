/*
 * Declares a clickable panel button and two variants of it that replace only its size, painting or
 * palette and inherit the rest. The base joins QObject, needed for the clicked() signal, with
 * GraphicPrimitive, whose layout, paint and mouse hooks it overrides. The inline setters here only
 * store their value and request neither repaint nor layout.
 */
#ifndef GRIDSHADEBUTTONPRIMITIVE_H
#define GRIDSHADEBUTTONPRIMITIVE_H

#include "graphicprimitive.h"
#include "orvanegrid_global.h"

#include <QtCore/QObject>
#include <QtGui/QIcon>
#include <QtGui/QPalette>

class GridViewBase;

// A flat button primitive of the panels: a text and an icon over a tinted
// glass texture that shows while hovered or pressed.
class ORVANE_GRID_EXPORT GridShadeButtonPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    explicit GridShadeButtonPrimitive(GraphicPrimitive *parent);
    ~GridShadeButtonPrimitive() override;

    // The reference points at the member itself: it follows later setText() calls and must not
    // outlive the button.
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const QIcon &icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    const QString &toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    bool transparentBackground() const { return m_transparentBackground; }
    // Stores the flag and nothing more, so a change made while the button is shown becomes visible
    // with the next repaint.
    void setTransparentBackground(bool transparent) { m_transparentBackground = transparent; }
    bool forwardToParent() const { return m_forwardToParent; }
    void setForwardToParent(bool forward) { m_forwardToParent = forward; }

    // Receives the mouse event, which clicked() does not carry; a subclass that needs the button
    // or modifiers overrides this.
    virtual void click(QMouseEvent *event);
    virtual void paintTexture(QPainter &painter, const QColor &color, const QRect &rect);
    // Virtual so that a subclass can recolour the button without painting it anew, as
    // GridPushButtonPrimitive does.
    virtual QPalette buttonPalette() const;

    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &point, QMouseEvent *e) override;
    void mousePressEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseReleaseEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseDoubleClickEvent(const QPoint &point, QMouseEvent *e) override;
    void mouseOverEvent(const QPoint &point) override;
    void mouseOutEvent() override;
    void toolTipEvent(const QPoint &point, QHelpEvent *e) override;

Q_SIGNALS:
    void clicked();

private:
    QString m_text;
    QIcon m_icon;
    QString m_toolTip;
    bool m_transparentBackground;
    bool m_forwardToParent;
};

// The small close cross of the panels.
class ORVANE_GRID_EXPORT GridCloseButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridCloseButtonPrimitive(GraphicPrimitive *parent);
    QSize sizeHint() const override;
    void paintEvent(QPainter &painter) override;
};

// A push button with white text on a glass background.
class ORVANE_GRID_EXPORT GridPushButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridPushButtonPrimitive(GraphicPrimitive *parent);
    QPalette buttonPalette() const override;
};

#endif // GRIDSHADEBUTTONPRIMITIVE_H
