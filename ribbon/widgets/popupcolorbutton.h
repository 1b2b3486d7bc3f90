#ifndef POPUPCOLORBUTTON_H
#define POPUPCOLORBUTTON_H

#include "orvaneribbon_global.h"

#include "ribbonbutton.h"

#include <QtGui/QColor>

// A split tool button showing a colour in a bar under its icon; its arrow
// opens the colour dialog. A ribbon button, so that the style draws and
// splits it as one.
class ORVANE_RIBBON_EXPORT PopupColorButton : public RibbonButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit PopupColorButton(QWidget *parent = nullptr);
    ~PopupColorButton() override;

    const QColor &color() const;
    // Repaints; emits nothing.
    void setColor(const QColor &color);
    // Where the colour bar is painted in the button; empty without an icon
    // or a valid colour.
    QRect colorBarRect() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The dialog the arrow opens; tests and applications may replace it.
    virtual QColor chooseColor(const QColor &initial);

private:
    QColor m_color;
    Q_DISABLE_COPY(PopupColorButton)
};

#endif // POPUPCOLORBUTTON_H
