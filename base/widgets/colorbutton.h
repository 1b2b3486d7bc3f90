#ifndef COLORBUTTON_H
#define COLORBUTTON_H

#include "orvanebase_global.h"

#include <QtGui/QBrush>
#include <QtWidgets/QAbstractButton>

// A swatch showing a colour or brush, lit where the pointer is.
class ORVANE_BASE_EXPORT ColorButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ColorButton(const QColor &color = Qt::darkGray, QWidget *parent = nullptr);
    ~ColorButton() override;

    const QBrush &brush() const;
    QColor color() const;

    QSize sizeHint() const override;

public Q_SLOTS:
    // Added virtual operations; subclasses rely on this order.
    virtual void setColor(const QColor &color);
    virtual void setBrush(const QBrush &brush);

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush m_brush;
};

// A swatch that opens the colour dialog when clicked and names its colour.
class ORVANE_BASE_EXPORT ColorPickerButton : public ColorButton
{
    Q_OBJECT

public:
    explicit ColorPickerButton(const QColor &color = Qt::darkGray, QWidget *parent = nullptr);
    ~ColorPickerButton() override;

    QSize sizeHint() const override;
    // Shows the colour's #rrggbb name, "[Gradient]" or "[Texture]".
    void setBrush(const QBrush &brush) override;

public Q_SLOTS:
    // Runs the colour dialog modally; a cancelled or unchanged choice changes
    // nothing.
    void selectColor();

Q_SIGNALS:
    void colorSelected(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // COLORBUTTON_H
